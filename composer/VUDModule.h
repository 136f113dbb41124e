#pragma once

#include "composer/TextBalance.h"
#include "composer/transform/TransformedFuncs.h"
#include "foundation/Map.h"
#include "parser/grammar/CTokenListener.h"
#include "parser/model/AccessTypes.h"
#include "parser/project/Module.h"
#include "parser/tree/Tokens.h"

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class CodeWriter;
class FuncInfo;
class Layer;
class MemberInfo;
class MemberVarInfo;
class ModuleTransform;
class NodeBaseClass;
class NodeClassDef;
class NodeFuncDecl;
class NodeFuncDef;
class NodeTemplateDef;
class OutFile;
class TransformedModule;
class UsedClassScanner;

/// A method of a module's class with every place that declares it: in the class, at a definition outside it, and in
/// the other branches of a conditional.
struct ModuleMethod {
    std::vector<NodeFuncDef*> GetDefinitions() const;

    FuncInfo* info;
    std::vector<NodeFuncDecl*> decls;
};

/// The file in which one layer defines or refines one class. Each group of operations below has a source file of
/// its own.
class VUDModule : CNoCopyObject {
public:
    VUDModule(Module& module, Layer& layer);
    ~VUDModule();

    // Parsing and transforming (VUDModule.cpp).

    /// Prints the progress line, and expands the mixins that the class names.
    bool Parse();
    /// Marks const the methods that a macro of the class's modules makes const. Needs all of them parsed.
    void ReadConstSpeltByMacros() const;
    /// Links each method to the same method in the modules below and above. Needs all of them parsed, and their
    /// constness read.
    void LinkRefinements();
    /// Gives the methods that refine or are refined the bodies that their chain needs. Needs all modules linked.
    void OnParsed();
    /// Makes a definition after the class that the parse took for a method of its own the definition of the
    /// declaration in the class that it matches once the types are keyed by the class's own names.
    void JoinDefinitionsToDeclarations();
    bool Transform();

    Module& GetModule() const { return *m_pModule; }
    Layer& GetLayer() const { return *m_pLayer; }
    const Str& GetFilePath() const { return m_pModule->GetDeclFile().GetPath(); }
    Str GetBindingUnitName() const;
    bool IsMetaLayerModule() const;
    bool ForceStaticCompose() const;
    bool IsCppModule() const { return m_pModule->GetFileType() == FileTypes::Cpp; }
    /// C++ or a C++ aspect: a module with a header that other C++ files include.
    bool IsCppFamily() const { return IsCppModule() || m_pModule->GetFileType() == FileTypes::Aspect; }

    TransformedModule* GetTransformedClass() const { return m_pTransformedModule; }
    void SetTransformedClass(TransformedModule& composedClass) { m_pTransformedModule = &composedClass; }
    ModuleTransform* GetTransformationModule() const { return m_pTransformation; }
    void SetTransformationModule(ModuleTransform& unit) { m_pTransformation = &unit; }
    /// The module of the same class directly below, or null.
    VUDModule* GetRefinedModule() const { return m_pRefinedModule; }
    void SetRefinedModule(VUDModule* module) { m_pRefinedModule = module; }
    /// Whether this is the top module of its class.
    bool IsFinal() const;
    bool GenerateVarizaz() const;

    /// These are null, empty or false before the parse.
    bool IsParsed() const { return m_bParsed; }
    int GetLoc() const { return m_Loc; }
    SimpleTU* GetParseUnit() const { return m_pModule->GetTU(); }
    Tavik::Token* GetFirstToken() const;
    /// The class that starts first in the file. A module need not have one.
    NodeClassDef* GetMainClass() const { return m_pMainClass; }
    bool IsRefinement() const;
    /// Whether it holds more than comments and directives.
    bool HoldsCode() const;
    /// The access that its class body ends with: that of its last label, or else, in a refinement, that of the
    /// module below, whose text it follows, and in the lowest module that of its class word.
    AccessTypes GetAccessAtEnd() const;
    /// Whether one of its methods stands in front of the first label of a refinement's `class` body, and so takes
    /// the access that the module below ended with, which its own access, read from this module alone, does not say.
    bool TakesAccessOfModuleBelow(const FuncInfo& func) const;
    /// The access of one of its methods as the composed text gives it.
    AccessTypes GetAccessAsComposed(const FuncInfo& func) const;
    /// Reports a class whose name is not that of its module, or a refinement of another class than the module's.
    bool HasNameOfItsClass() const;
    std::vector<NodeBaseClass*> GetBases() const;
    /// The names of the types that the class body defines: enums, aliases, simple typedefs and nested classes.
    /// A declaration that only names one, such as `struct Node;`, defines none. The enumerators of its enums that are
    /// not scoped go to `enumerators` if given.
    std::vector<const Tavik::Token*> FindMemberTypes(std::vector<const Tavik::Token*>* enumerators = nullptr) const;
    /// Those of the class as it was parsed, found once: ask before the class is transformed.
    const std::vector<const Tavik::Token*>& GetParsedMemberTypes() const;
    /// A directive between the class's name and its body, such as an #ifdef around a base.
    const Tavik::Token* FindDirectiveInHead() const;
    /// The names of the macros that directives inside the class's body define.
    std::vector<const Tavik::Token*> FindMacrosInBody() const;
    /// The name of each macro that the module's directives define or undefine, in their order.
    struct Macro {
        const Tavik::Token* name;
        bool isUndefined;
        /// What follows the name on its line, its parameters included.
        Str definition;
        bool isUnderConditional;
    };
    const std::vector<Macro>& GetMacros() const { return m_Macros; }
    /// The macro of that name that the module defines, or null.
    const Macro* FindMacro(std::string_view name) const;
    /// The first base as it is written.
    bool GetBaseClass(Str& text) const;
    /// The main class's own: not those of nested classes, nor friends or free functions.
    const std::vector<ModuleMethod>& GetMethods() const { return m_Methods; }
    /// The friend functions that the class declares or defines, which belong to the namespace around it.
    std::vector<const NodeFuncDecl*> GetFriendFunctions() const;
    /// The names that the text after the class defines for its file alone, with `static` or in an unnamed namespace.
    std::vector<const Tavik::Token*> GetFileLocalNames() const;
    const std::vector<MemberVarInfo*>& GetFields() const { return m_Fields; }
    /// Enters both by name; of several with one name the last stays.
    void GetMembers(MapStringTo<MemberInfo*>& members) const;
    NodeFuncDecl* GetMethod(const FuncInfo& func) const;
    /// Whether the module defines the method after its class, which does not declare it.
    bool DefinesOnlyAfterTheClass(const FuncInfo& func) const;
    bool HasMethodObject(const FuncInfo& func) const;
    TransformedFuncs& GetTransformedFuncs() { return m_TransformedFuncs; }

    void PrintError(const Str& message, int line) const;
    void PrintWarning(const Str& message, int line) const;

    // Mixins (VUDModuleMixins.cpp).

    /// Whether this is a copy of a mixin class's module, made for a class that names the mixin.
    bool IsMixin() const { return m_bMixin; }
    const Str& GetMixinName() const { return m_MixinName; }
    void SetIsMixin(const char* mixinName);
    /// Whether some class has a copy of this module.
    bool IsMixinSource() const { return m_bMixinSource; }
    void SetIsMixinSource() { m_bMixinSource = true; }

    // Names and output (VUDModuleOutput.cpp).

    /// The stem of the file, under which the class is filed.
    const Str& GetName() const { return m_pModule->GetName(); }
    /// The name that the main class has now; "NULL" without one.
    Str GetClassName() const;
    const Str& GetOrigClassName() const { return m_ClassName; }
    /// Whether its first class bears its name: the module Account may hold the class CAccount.
    bool IsClassNamedAfterIt() const { return GetName() == m_ClassName || GetName() == m_ClassName.From(1); }
    Str GetPrintName() const;
    /// The class that this module's binding unit contributes to a class with several units, and its place.
    Str GetDelegationObjectName() const;
    Str GetDelegationObjectDir() const;
    Str GetDelegationObjectPath() const;
    Str GetDeclFilePath() const;
    Str GetGeneratedDeclFileExt() const;
    Str GetGeneratedImplFileExt() const;
    Str GetGeneratedDeclFileName(const Str& base) const { return base + "." + GetGeneratedDeclFileExt(); }
    Str GetGeneratedImplFileName(const Str& base) const { return base + "." + GetGeneratedImplFileExt(); }
    /// These are the unit's.
    OutFile* GetDeclFile() const;
    OutFile* GetImplFile() const;
    StringArray* GetIncludes() const;

    /// What follows the class and its ";".
    TokenRange GetTrailingText() const;
    /// The first directive or declaration after the class that is not of a member; null when there is none.
    const Tavik::Token* FindFreeCodeAfterClass() const;
    /// The first definition after the class of one of its members, not under `#if 0`; null when there is none.
    const Tavik::Token* FindMemberDefinedAfterClass() const;
    /// The first definition before or after the class that is not one of a member; null when there is none.
    const Tavik::Token* FindDefinitionAroundClass() const;
    /// The declarations and definitions before and after the class that are not of its members, such as free
    /// functions, in their order, but for those under `#if 0`. Where one does not end, it reaches to the end of the
    /// module, with a null `last`.
    std::vector<TokenRange> FindFreeDeclarations() const;
    /// The names of the types that those declarations give: enums, aliases, typedefs and classes other than its own.
    std::vector<const Tavik::Token*> FindTypesAroundClass() const;
    /// The directives and declarations after the class that a unit above may hold a copy of, in their order: those
    /// of internal linkage, aliases, `using`, types, templates, and inline, `constexpr` and `extern` ones, but not the
    /// pragmas that end what the head began. The first other one that is not of a member, nor declared in front of the
    /// class, must exist once, and so stays in this unit alone: it goes to `unshared`, which is null when there is
    /// none.
    std::vector<TokenRange> FindTextForUnitsAbove(const Tavik::Token*& unshared) const;
    /// Whether that is more than blanks, comments and what the header takes. The first answer is kept.
    bool HasCppCode() const;
    /// The templates and `constexpr` functions in that text, which the header takes.
    const std::vector<TokenRange>& GetHeaderDefinitions() const;
    /// The definition with the comment lines right in front of it and the comment behind it on its last line, which
    /// go where it goes.
    static TokenRange WithItsComments(TokenRange definition);
    /// The heads of the explicit specializations of member templates that stay with that text in the source file,
    /// which the header declares, so that every caller finds them.
    const std::vector<TokenRange>& GetHeaderDeclarations() const;
    /// The definitions of those specializations, in the source file, are not inline; takes out what makes them so.
    void KeepSpecializationsOutOfLine() const;
    /// The lines in front of the class that begin a region, a `#pragma` that pushes with the pragmas behind it or a
    /// `#define`, which a line that goes to the source file ends, and those ends. The header ends such a region too,
    /// so that the files that include it are not packed, left without warnings or given the macro, and the source
    /// file begins it again.
    struct RegionsEndedInSource {
        std::vector<TokenRange> beginnings;
        std::vector<TokenRange> ends;
    };
    RegionsEndedInSource FindRegionsEndedInSource() const;
    /// Fails the run where the text after the class that the header takes, which stands in the namespace of
    /// `-namespace` there, declares a name of another scope, as `template <> struct std::hash<Key>` does.
    void ReportOtherScopesInNamespace(const Str& nameSpace) const;
    /// Warns of `class Node;` in front of the class, naming a class of the product: the text there stays outside the
    /// namespace of `-namespace`, where it declares a second, global class.
    void WarnOfForwardDeclarationsInFront(const Str& nameSpace) const;
    /// Fails the run where the class or the text after it that the header takes names a class of the product with
    /// the global scope, `::Item`: in the namespace of `-namespace` no such global class is.
    void ReportGlobalClassNamesInNamespace(const Str& nameSpace) const;
    static Tavik::Token* TakeClosingPragmas(TokenRange trailing, std::vector<TokenRange>& headerCode);
    void GetUsedClasses(UsedClassScanner& scanner) const;

    /// Whether an `#if`, `#ifdef` or `#ifndef` stands in the class's body. The first answer is kept.
    bool HasConditionalsInClass() const;
    /// The comments in the head of the class, kept before the first edit of the head. Later calls keep nothing.
    void KeepHeadComments();
    const Str& GetHeadComments() const { return m_HeadComments; }
    /// An annotation of a higher layer's head, which this module's head is written with.
    struct HeadAnnotation {
        Str text;
        /// `Deprecated` of `@Deprecated(since = "2")`, `Obsolete` of `[Obsolete("old")]`.
        Str type;
        Str layer;
    };
    void AddHeadAnnotation(HeadAnnotation annotation) { m_HeadAnnotations.push_back(std::move(annotation)); }
    const std::vector<HeadAnnotation>& GetHeadAnnotations() const { return m_HeadAnnotations; }
    /// The layer whose module wrote the Java superclass that the head of the composed class names.
    const Str& GetSuperclassLayer() const;
    void SetSuperclassLayer(Str layer) { m_SuperclassLayer = std::move(layer); }
    /// Writes the layer's name and what stands in front of the class, but for the `#pragma` lines right in front of
    /// it that begin to pack it.
    void InitDeclFile(OutFile& file) const;
    /// Writes those lines. The header writes them behind the text in front of the class of the layers above and its
    /// includes, which the layer's own file does not pack.
    void SavePackPragmas(OutFile& file) const;
    /// Warns where the text in front of the class leaves it packed from further in front, and something that the
    /// header writes behind that text, `isFollowed`, would be packed with it.
    void WarnOfPackInFront(bool isFollowed) const;
    /// Whether anything but blanks and comments stands in front of the class; in a module without a class, anywhere.
    bool HasCodeInFront() const;
    /// These two write the class head through its "{", and its "}" through the ";".
    void BeginClassDecl(OutFile& file) const;
    void CloseDeclFile(OutFile& file) const;
    /// Writes the variables of `} a, b;` for a module whose class end is not the one written.
    void SaveDeclarators(OutFile& file) const;
    std::unique_ptr<CodeWriter> CreateCodeWriter();
    bool Save();

private:
    /// The module of the class in the layer below, or null for the lowest.
    const VUDModule* GetModuleBelow() const;
    void ReportOverloadsAlike(const ModuleMethod& method) const;
    void ReportOverloadsBesideRefQualified() const;
    void LeaveDefaultAfterClassBelow(const ModuleMethod& top) const;
    /// Gives a mixin copy the name of the class it is copied into, and keeps the words that it renames.
    class TokenReplace : public CTokenListener {
    public:
        TokenReplace(Str from, Str to, std::vector<Tavik::Token*>& renamed)
            : m_From(std::move(from)), m_To(std::move(to)), m_Renamed(renamed)
        {
        }
        virtual ~TokenReplace() = default;
        void OnFile(const char* /*name*/) override {}
        void OnToken(Tavik::Token& token) override;

    private:
        Str m_From;
        Str m_To;
        std::vector<Tavik::Token*>& m_Renamed;
    };
    void KeepMixinNameInFrontOfClass();

    /// Where the `#pragma pack` lines in front of the class leave it packed: `pragmas` are the `#pragma` lines right in
    /// front of it where they begin to pack it, `opener` is the line that does. Empty where it is not packed.
    /// What the access labels of the class itself say, not those of the classes inside it nor under `#if 0`.
    struct AccessLayout {
        /// That of the last label, if there is one.
        std::optional<AccessTypes> atEnd;
        /// The declarations of methods in front of the first label.
        std::unordered_set<const NodeFuncDecl*> beforeFirstLabel;
    };
    struct PackInFront {
        TokenRange pragmas;
        const Tavik::Token* opener = nullptr;
    };
    PackInFront FindPackInFront() const;

    bool ParseFile();
    bool VUD_ParseFile();
    /// Counts the lines of code, and in the same walk looks for text that no compiler takes.
    TextBalance::Fault CalcLoc();
    std::vector<NodeClassDef*> GetOwnClasses() const;
    void ReadAccessLayout();
    void FindMainClass();
    void FindMembers();
    bool ValidModule() const;
    bool ReportRefinesIn(const Tavik::Token* first) const;
    bool ReportRefinesBeforeMember() const;
    bool OnlyTheClassHeadRefines() const;
    const Tavik::Token* FindWhatEnclosesTheClass() const;
    const Tavik::Token* FindLoneMacroCall(const Tavik::Token* first, const Tavik::Token* end) const;
    void WarnOfMacrosAroundTheClass() const;
    /// What the head holds besides its keywords, name, bases, blanks and directives: `final`, `alignas(8)` or an
    /// attribute, each whole.
    std::vector<TokenRange> FindSpecifiersInHead() const;
    static std::vector<Str> SpecifierItems(TokenRange specifier);
    bool HasSpecifiersOf(const VUDModule& bearer) const;
    bool HasTemplateDefaultsOf(const VUDModule& bearer) const;
    bool NamesBasesAsBelow() const;
    const Tavik::Token* FindUnendedLastMember() const;
    bool BasesJoinTheClassWhole() const;
    void ReportSeveralClasses() const;
    bool DoTransformation();

    bool HasWellFormedMixins() const;
    bool ProcessMixins();
    bool AddMixinClass(NodeBaseClass& base, const NodeTemplateDef* header);
    bool FailMixinNotFound(const NodeBaseClass& base) const;
    bool IsOnlyRefinedBelow() const;
    bool HasTemplateParamsOf(const VUDModule& mixinHead, const NodeTemplateDef* header,
                             const NodeBaseClass& base) const;
    bool DefinesNoMemberAfterClass(const std::vector<const VUDModule*>& copies, const NodeTemplateDef* header,
                                   const VUDModule& mixinHead) const;
    /// The parsed copy, or null.
    const VUDModule* AddMixinRefinement(VUDModule& source);
    Str FindMixinCycle(const Str& mixinName) const;

    void ReportUndeclaredMethods() const;
    Tavik::Token* FindClassEnd() const;
    void FindTrailingCode() const;
    void FindSpecializationsInSource(Tavik::Token* rest) const;
    void WarnOfHeaderCodeInSource(TokenRange item) const;
    /// Whether the class's text, from its head to its end, holds the word as a name: a body's call, a friend.
    bool ClassNames(const Str& word) const;

    Module* m_pModule;
    Layer* m_pLayer;
    TransformedModule* m_pTransformedModule = nullptr;
    ModuleTransform* m_pTransformation = nullptr;
    VUDModule* m_pRefinedModule = nullptr;

    NodeClassDef* m_pMainClass = nullptr;
    Str m_ClassName;
    std::vector<ModuleMethod> m_Methods;
    std::vector<MemberVarInfo*> m_Fields;
    TransformedFuncs m_TransformedFuncs;
    int m_ClassCount = 0;
    int m_Loc = 0;
    /// A `super` in a macro's text, which no transform sees; or null.
    const Tavik::Token* m_pSuperInMacro = nullptr;
    std::vector<Macro> m_Macros;
    /// Each `refines` of the file as it was read, those under `#if 0` too.
    std::vector<const Tavik::Token*> m_RefinesWords;
    bool m_bRefinesWordsRead = false;
    bool m_bParsed = false;
    mutable bool m_bHasCppCode = false;
    mutable bool m_bHasCppCodeKnown = false;
    mutable std::vector<TokenRange> m_HeaderDefinitions;
    mutable std::vector<TokenRange> m_HeaderDeclarations;
    Str m_HeadComments;
    bool m_bHeadCommentsKept = false;
    std::vector<HeadAnnotation> m_HeadAnnotations;
    Str m_SuperclassLayer;
    mutable std::optional<bool> m_HasConditionalsInClass;
    mutable std::optional<std::vector<const Tavik::Token*>> m_ParsedMemberTypes;
    AccessLayout m_AccessLayout;

    bool m_bMixin = false;
    bool m_bMixinSource = false;
    /// Whether a definition around the class has been reported, for the first copy.
    bool m_bCopiesReported = false;
    Str m_MixinName;
    /// For a mixin copy: the words that named the mixin, until the class is found.
    std::vector<Tavik::Token*> m_RenamedWords;
    /// For a mixin copy: the module that names the mixin, and the parser's module, which no project holds.
    const VUDModule* m_pMixinUser = nullptr;
    std::unique_ptr<Module> m_pOwnModule;
};
