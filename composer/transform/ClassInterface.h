#pragma once

#include "composer/transform/MethodDispatch.h"
#include "composer/transform/ModuleIncludes.h"
#include "foundation/Map.h"
#include "parser/model/AccessTypes.h"
#include "parser/tree/Tokens.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ClassFile;
class MemberVarInfo;
class OutFile;

/// Generates the header of a class that is bound at run time: the interface class, which carries the class's name and
/// forwards each call to the object's top role, and the decorator, from which the roles derive. The transforms feed it
/// methods and bases.
class ClassInterface {
public:
    explicit ClassInterface(TransformedModule& composedClass) : m_Class(composedClass) {}

    void SetName(const Str& name) { m_Name = name; }
    ModuleIncludes& GetIncludes() { return m_Includes; }

    /// `spelling` is the base with its template arguments. Each base counts once.
    void AddBaseClass(const char* access, const char* name, const char* spelling);
    /// False when the signature was added before.
    bool AddSignature(const Str& signature) { return m_Signatures.Add(signature); }
    /// Adds the slot's forwarding method, and what happens to a call that no role takes.
    void AddSlot(const MethodDispatch::Slot& slot);
    /// Under the access label given; a line such as a friend declaration, which any label fits, gives None.
    void AddInterfaceMethod(const char* line, AccessTypes access = AccessTypes::None);

    /// The pointer expression, as a pointer to a const object if asked, which names the class even where a parameter
    /// hides its name.
    Str AsObject(const char* pointer, bool isConst) const;
    /// Whether each part refers to the whole object's field of a base that is no class bound at run time, as the
    /// field of the part's own copy of that base would be another.
    bool HoldsByReference(const MemberVarInfo& field, const TransformedModule& base);
    /// The name under which the product class forwards a static method.
    Str GetStaticForwardName(const MethodDispatch::Slot& slot) const { return m_Name + "__" + slot.name; }

    /// What the modules have in front of their class stands in this header, where the signatures need it, instead of in
    /// the roles'. A shared library keeps its own unless it brings a signature that may.
    bool TakesLeadingText(const ModuleTransform& unit) const;
    /// It has an include guard of its own.
    void WriteLeadingText(OutFile& file) const;
    /// Lets the product class know the types of the static methods that it forwards.
    void DeclareStaticMethodTypes(ClassFile& product) const;
    /// Appends the classes whose headers this header, or the product class for a static method, includes. Ask when
    /// the class is transformed.
    void GetIncludedClasses(std::vector<Str>& names) const;

    void SaveDecoratorAndInterface(const Str& path);

private:
    struct Base {
        Str access;
        TransformedModule* composedClass;
        Str spelling;
    };
    /// What stands around a method's copies in this header: the conditionals around its declaration in the class, and
    /// in front of it the line directive of its layer, so that the compiler's messages lead there.
    struct Frame {
        Str opening;
        Str closing;
    };
    /// The conditionals open at each token of a class body, as the lines that lead into its branch and their count.
    struct OpenConditionals {
        std::unordered_map<const Tavik::Token*, std::size_t> stateAt;
        std::vector<std::pair<Str, int>> states;
    };

    /// The interface stands in front of the class, so it cannot name the types that the class defines inside, nor, in a
    /// `noexcept` condition or a default argument, its fields and constants.
    void ReportMemberTypesNamed(const MethodDispatch::Slot& slot);
    /// The interface copies the head of each method, which must hold no directive, and keeps a conditional around it
    /// where no other branch declares the method again. Empty for a method that it cannot keep so, which is reported.
    std::optional<Frame> FrameHead(const MethodDispatch::Slot& slot) const;
    /// Read once for all methods of a body: a class bound at run time may hold thousands.
    const OpenConditionals& ConditionalsIn(const TokenRange& body) const;
    void WarnOfOverloadOfOtherUnit(const MethodDispatch::Slot& slot) const;
    void AddToSlots(const MethodDispatch::Slot& slot);
    bool IsOwnMember(const MethodSignature::Mention& word) const;
    bool TakesProduct(const MethodSignature::Mention& word) const;
    void AddForwarder(const Str& name, const MethodSignature& signature, AccessTypes access,
                      const Frame& frame = Frame());
    void AddFramedMethod(const Str& line, AccessTypes access, const Frame& frame);
    void AddDeletedMethods();
    Str FindFallback(const MethodDispatch::Slot& slot, Str& inheritedReturnType) const;
    void AddInheritedMembers();
    Str GetHeadAttributes() const;
    void FindIncludes();
    Str CreateInterface();

    TransformedModule& m_Class;
    Str m_Name;
    std::vector<Base> m_Bases;
    StringSet m_Signatures;
    std::vector<const MethodDispatch::Slot*> m_Slots;
    std::unordered_map<Str, std::vector<const MethodDispatch::Slot*>> m_SlotsByName;
    mutable std::unordered_map<const Tavik::Token*, OpenConditionals> m_Conditionals;
    Str m_InterfaceMethods;
    /// The label that the interface methods are under, which the template opens as public.
    AccessTypes m_InterfaceAccess = AccessTypes::Public;
    Str m_DecoratorMembers;
    Str m_FallbackMethods;
    ModuleIncludes m_Includes;
    std::optional<std::unordered_set<std::string_view>> m_MemberTypes;
    std::unordered_set<std::string_view> m_Enumerators;
    std::unordered_set<std::string_view> m_MemberMacros;
    std::unordered_set<std::string_view> m_ReportedTypes;
};
