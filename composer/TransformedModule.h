#pragma once

#include "composer/ClassAccessGraphNode.h"
#include "composer/ClassDependencies.h"
#include "composer/MethodTable.h"
#include "composer/transform/ClassInterface.h"
#include "composer/transform/MethodDispatch.h"
#include "composer/transform/OutFile.h"
#include "foundation/Map.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

class LayerStack;
class MemberInfo;
class ModuleTransform;
class NodeBaseClass;
class NodeFuncDecl;
class NodeFuncDef;
class VUDModule;

/// One composed class: the modules of one name in layer order, grouped into one transformation unit for each binding
/// unit. With a single unit they merge into one ordinary class. With several the class is bound at run time: each
/// unit becomes a role, and an interface class stands for the whole.
class TransformedModule : CNoCopyObject {
public:
    /// The first module is added like the others, by Add.
    TransformedModule(LayerStack& stack, VUDModule& firstModule);
    virtual ~TransformedModule();

    TransformedModule* Add(VUDModule& module);
    /// Puts `module` directly below `above`; false when that is not of this class.
    bool InsertAbove(VUDModule& above, VUDModule& module);
    /// False when the class has that mixin already.
    bool AddMixin(const char* name) { return m_Mixins.Add(name); }

    // The phases of a build, in their order.

    void PrepareParse() { InitTransformation(); }
    /// Parses nothing, and succeeds, when the last run's output still holds.
    bool Parse();
    bool Transform();
    void SecondTransformStep();
    void OnTransformEnd();
    /// Gives the dependencies the includes that the class's files would have, before any circle is broken.
    void RecordDependencies();
    /// Declares forward, in place of its include, each class that the header names only in declarations and whose
    /// header includes this one's again, directly or through others. Call it when every class has recorded its
    /// dependencies.
    void BreakIncludeCircles();
    void SaveFiles();

    const Str& GetName() const { return m_Name; }
    /// The class's name as its first module writes it.
    const Str& GetOrigClassName() const;
    LayerStack& GetStack() const { return *m_pLayerStack; }
    const std::vector<VUDModule*>& GetModules() const { return m_Modules; }
    /// The module that the class was made for. Mixin copies may lie below it.
    VUDModule& GetFirstModule() const { return *m_pFirstModule; }
    const std::vector<std::unique_ptr<ModuleTransform>>& GetUnits() const { return m_Units; }
    ModuleTransform* GetTransformationUnit(const char* bindingUnitName) const;

    /// Whether the class has a single unit.
    bool IsPureVarizaz() const;
    /// Whether it has several, and so is bound at run time.
    bool HasDynamicLayer() const { return m_bHasDynamicLayer; }
    bool IsNonSplClass() const;
    bool IsParsed() const { return m_bParsed; }
    bool IsTransformed() const { return m_bTransformed; }
    /// An invalid class serves as a mixin and makes no sense alone. It is neither written nor included.
    bool IsInvalid() const { return m_bInvalid; }
    void SetInvalid() { m_bInvalid = true; }

    // What the parse found.

    /// False when the modules are plain headers, which are simply joined.
    bool HoldsClass() const { return m_bHoldsClass; }
    /// For a class that the run does not parse, what the record of the last run says.
    void RestoreHoldsClass(bool holdsClass) { m_bHoldsClass = holdsClass; }
    /// The first base as it is written; empty without one.
    const Str& GetBaseClass() const { return m_BaseClassText; }
    /// The base, as it is written, whose member a call through `super` in the lowest module reaches: of the bases of
    /// all layers the only class of the product that has such a member, or else the first base that is none, or else
    /// the first base. Empty without a base.
    Str GetBaseClassFor(const Tavik::Token& name) const;
    /// Whether a layer names a base that the class derives from; a mixin is none.
    bool HasBaseClass() const;
    /// The direct bases that are composed classes.
    const std::vector<TransformedModule*>& GetBaseClasses() const { return m_BaseClasses; }
    /// This class and the composed classes it derives from, nearest first. Needs all of them parsed.
    const std::vector<TransformedModule*>& GetLineage();
    /// Notes a class, other than the bases, whose composition a check of this one read, so that a rebuild composes
    /// this one again when that one changes.
    void NoteClassRead(const TransformedModule& other) { m_ClassesRead.insert(other.GetName()); }
    const std::set<Str>& GetClassesRead() const { return m_ClassesRead; }
    bool DeclaresVirtual(std::string_view name);
    bool HasMethodLike(const FuncInfo& func) const;
    /// Whether the two have the same name and parameters, by the types as the compiler reads them, so that
    /// `X const&` is `const X&`.
    static bool IsSameFunction(const FuncInfo& one, const FuncInfo& other);
    /// Whether a base may declare a method of that name: a base that is no class of the product, whose members are not
    /// known, or a layer of a composed class that this one derives from, directly or not.
    /// Given `overload`, a layer of a composed class counts only where it declares the method with its parameters and
    /// `const`.
    bool MayInheritMethod(const Name* name, const FuncInfo* overload = nullptr);
    /// Whether a class that it derives from, directly or not, is bound at run time.
    bool DerivesFromBoundClass() const;
    /// A field or method, constructors and destructors apart; of several the topmost.
    MemberInfo* GetMember(const char* name) const { return m_Members.Get(name); }
    /// The nearest class of the lineage that has such a member, or null.
    TransformedModule* FindMemberOwner(const char* name);
    bool IsStaticMember(const char* name) const;
    /// Whether the call that begins with this name reaches a static method. Where static and other overloads share the
    /// name, the argument count decides: a name alone says only which of them is topmost.
    bool IsStaticCall(const Tavik::Token& name) const;
    /// The nearest base's version of a function that was written with that name, or null.
    const FuncInfo* FindInheritedMethod(const Name* name, const FuncInfo& func);
    /// Whether an object can be made without arguments.
    bool HasDefaultConstructor() const { return m_bHasDefaultConstructor; }
    /// The composed class of which a field holds an object by value, or null.
    TransformedModule* GetHeldClass(const MemberInfo& field) const;
    MethodTable& GetMethodTable() { return m_MethodTable; }
    /// Whether a layer declares a method whose return type is deduced from its body, and whether one that is
    /// constexpr: the code in front of such a method in the composed class cannot use it.
    struct FrontMethods {
        bool hasDeduced;
        bool hasConstexpr;
    };
    /// Read once for all modules.
    const FrontMethods& GetFrontMethods() const;
    /// The same function in the nearest module below, or above, the function's own.
    NodeFuncDecl* GetRefinedMethod(const VUDModule& module, const FuncInfo& func) const;
    NodeFuncDecl* GetRefiningMethod(const VUDModule& module, const FuncInfo& func) const;

    // Binding at run time.

    /// Worked out at the first request, which must follow the parse of all classes.
    const MethodDispatch& GetDispatch();
    ClassInterface& GetInterface() { return m_Interface; }
    void AddBaseClass(const char* access, const char* name, const char* spelling);
    void AddInterfaceMethod(const char* line) { m_Interface.AddInterfaceMethod(line); }
    StringArray& GetDecoratorIncludes() { return m_Interface.GetIncludes().GetHeaderIncludes(); }
    /// Adds what the units need, but for those in shared libraries.
    void GetIncludesAndForwards(ModuleIncludes& includes) const;
    /// Appends the classes that its header and source files include.
    void GetIncludedClasses(std::vector<Str>& names) const;
    ClassAccessGraphNode& GetAccessNode() { return m_AccessNode; }
    void StoreClassAccess(TransformedModule* accessed) { m_AccessNode.StoreClassAccess(accessed); }
    /// Whether objects of the class know their product. It is settled after all transforms; code that
    /// depends on it is inserted under the condition of the flag.
    bool IsDynAccessed() const { return m_AccessNode.IsMarked(); }
    const bool* GetDynAccessFlag() const { return &m_bDynAccessed; }
    /// Whether the class's own code deals with products.
    bool NamesProduct();
    /// What the constructors of a dynamically accessed class take before their own parameters.
    Str GetProductParams() const;
    /// Members that are written in front of the modules' own.
    const Str& GetExtraCode() const { return m_ExtraCode; }

    // Output.

    /// Absolute, with a trailing slash.
    const Str& GetDestDir() const { return m_DestDir; }
    void SetDestDir(const Str& folder);
    const Str& GetDestBasePath() const { return m_DestBasePath; }
    Str GetMainDestFilePath() const;
    int GetLocWritten() const;
    static OutFile* GetOutFile(const char* path, const Str& origin) { return m_AllFiles.GetFileObject(path, origin); }
    static void CloseRemainingOpenFiles() { m_AllFiles.CloseAll(); }

    // The incremental rebuild (TransformedModuleRebuild.cpp).

    ClassDependencies& GetDependencies() { return m_Dependencies; }
    void LoadDependencies();
    void SaveDependencies();
    void ResetDependencies();
    bool Depends(const Str& name) const;
    long GetDestFileTime() const;
    bool ChangedSinceLastTransform() const;
    bool HasOutputChanged(bool declaration) const;
    bool DependensOnChangedModule();
    void SettleOutputTimes();
    void Touch();

protected:
    virtual void TransformModules();
    static void ReportRepeatedMembers(const std::vector<VUDModule*>& modules);
    static void ReportRepeatedTypes(const std::vector<VUDModule*>& modules);
    static void ReportRepeatedFields(const std::vector<VUDModule*>& modules);
    static void ReportFieldsNamedLikeMethods(const std::vector<VUDModule*>& modules);
    static void ReportRepeatedIndexers(const std::vector<VUDModule*>& modules);
    static void ReportRepeatedFriends(const std::vector<VUDModule*>& modules);
    static void WarnOfRepeatedFileLocalNames(const std::vector<VUDModule*>& modules);
    static void ReportMacrosDefinedAnew(const std::vector<VUDModule*>& modules);
    static void WarnOfRepeatedGuards(const std::vector<VUDModule*>& modules);
    static bool StandsUnderConditional(const Tavik::Token& token, const VUDModule& module);
    void ReportMethodsThatOverrideABoundBase();
    void ReportMemberTypesOfOtherUnits() const;
    void WarnOfMacrosThatCallRefinedMethods() const;
    void WarnOfOverridesOfBasesOutsideTheProduct();
    virtual void SaveModules();

private:
    void InitTransformation();
    bool HasMixedBinding() const;
    void InitSingleUnit();
    void InitDelegationTransformation();
    ModuleTransform* AddTransformationModule(const Str& bindingUnitName);

    void OnParsed();
    bool ReportDefaultGivenAbove() const;
    bool ReportFieldOfAnotherObject() const;
    const NodeFuncDecl* FindDestructorThatMayThrow() const;
    /// A field that a method reads of another object of the class that a parameter passes, `m_N` in `other.m_N`, and
    /// in `reader` that method; or null.
    const Tavik::Token* FindFieldOfAnotherObject(const NodeFuncDecl*& reader) const;
    const Tavik::Token* FindFieldRead(const NodeFuncDef& definition, std::vector<std::string_view> objects) const;
    void KeyOwnTypeNames() const;
    void FindBaseClasses();
    void ReportGlobalBaseInNamespace(const NodeBaseClass& entry) const;
    void FindDefaultConstructor();
    void InitModuleInstantiations();
    void WarnOfAccessTakenFromBelow() const;
    bool HasOneDefaultPerParameter() const;
    const Tavik::Token* FindDefaultGivenAbove(const FuncInfo*& constructor) const;
    bool HasOneLanguage() const;
    bool CheckRepeatedDefinitions() const;
    bool CanTransform() const;
    /// True when a layer below the refinement holds the class's header as plain C++, which is then reported.
    bool ReportPlainHeaderBelow(const VUDModule& refinement) const;
    bool CanBeBoundAtRunTime() const;
    const Tavik::Token& BaseWordOf(const Tavik::Token& word) const;
    TokenRange FindBaseInitializer() const;
    const VUDModule* FindDelegationAcrossUnits() const;
    void WarnOfUnreachableConstructors() const;
    void WarnOfFriendFunctions() const;
    void WarnOfBasesMadeAgain() const;
    void ReportBasesThatAreOnlyMixins() const;
    bool CanBeMadeByItsProduct() const;
    void AddSplPtr();

    void OpenOutputFiles();
    void CloseModules();
    void WriteDecorator();

    static OutFileList m_AllFiles;

    LayerStack* m_pLayerStack;
    VUDModule* m_pFirstModule;
    Str m_Name;
    Str m_DestDir;
    Str m_DestBasePath;
    std::vector<VUDModule*> m_Modules;
    std::vector<std::unique_ptr<ModuleTransform>> m_Units;
    StringSet m_Mixins;

    MapStringTo<MemberInfo*> m_Members;
    MethodTable m_MethodTable{*this};
    mutable std::optional<FrontMethods> m_FrontMethods;
    Str m_BaseClassText;
    std::vector<TransformedModule*> m_BaseClasses;
    std::vector<TransformedModule*> m_Lineage;
    std::set<Str> m_ClassesRead;

    std::unique_ptr<MethodDispatch> m_pDispatch;
    ClassInterface m_Interface{*this};
    ClassAccessGraphNode m_AccessNode{*this};
    ClassDependencies m_Dependencies{*this};
    Str m_ExtraCode;
    std::optional<bool> m_NamesProduct;

    bool m_bParsed = false;
    bool m_bTransformed = false;
    bool m_bInvalid = false;
    bool m_bHoldsClass = false;
    bool m_bHasDynamicLayer = false;
    bool m_bHasDefaultConstructor = true;
    bool m_bDynAccessed = false;
    bool m_bAsksForProduct = false;
};
