#pragma once

#include "foundation/Map.h"
#include "parser/tree/Tokens.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

class LayerStack;

/// The other classes of the product that some code names, by how much of them it needs. A name may be in several sets.
struct UsedClasses {
    /// Named in code that goes into the source file.
    StringSet afterClass;
    /// Named in the header behind a pointer or reference.
    StringSet forward;
    /// Needed in full by the header.
    StringSet full;
    /// Of `full`, those that the header names only as the type, by value, of a parameter or the return of a member
    /// function that it declares and does not define, or behind a pointer or reference in a body that it holds,
    /// where no name declared of that type is seen to reach into it. A forward declaration serves them where an
    /// include would close a circle.
    StringSet declaredOnly;
};

/// Sorts the class names in the modules of one class into UsedClasses, from the tokens around each name.
class UsedClassScanner {
public:
    /// With `breaksCircles`, for the header of a class composed statically, which declares forward where an include
    /// would close a circle, a class that a body names behind a pointer is needed in full as well.
    UsedClassScanner(LayerStack& stack, Str ownName, bool breaksCircles)
        : m_Stack(stack), m_OwnName(std::move(ownName)), m_bBreaksCircles(breaksCircles)
    {
    }

    /// The type of a parameter or the return type of a member function that the header declares and does not define.
    /// Call it before the scan of the declarations that hold it.
    void AddSignatureType(TokenRange type);
    /// Text that goes into the header, and text that goes into the source file.
    void ScanDeclarations(TokenRange range);
    void ScanImplementation(TokenRange range);
    /// A definition with its body that goes into the header, such as a template's: what it names, it needs in full.
    void ScanHeaderDefinition(TokenRange range);

    /// Call it once, after the last scan.
    UsedClasses Finish();

private:
    /// A name declared as a pointer or reference to a class. Looking through it takes the class's whole declaration.
    /// A function that returns the class by value is one too: a call of it takes the whole declaration.
    struct Handle {
        const char* className;
        bool isPointer;
        bool isReturnedValue = false;
    };
    /// By the name's text, which tokens share: equal texts have one address.
    using Handles = std::unordered_map<const char*, Handle>;
    /// A token of the declarations that the search for dereferences looks at: a name, an `auto`, or a ";" or "}" that
    /// ends a member and the names declared inside it. A null token ends a scan, and with it those names too.
    struct Step {
        const Tavik::Token* token;
        bool isMemberLevel;
    };

    /// Most tokens are no names, and are told so without a call.
    bool IsClassName(const Tavik::Token& token) { return IsName(&token) && NamesClassOfProduct(token); }
    bool NamesClassOfProduct(const Tavik::Token& name);
    bool IsCppClassOfProduct(const char* name);
    bool IsDeclaredName(const Tavik::Token& name) const;
    void OnDeclarationUse(const Tavik::Token& className, bool isInBody);
    void FindDereferences(bool declareMembers);
    void AddAutoHandle(const Tavik::Token& autoWord, Handles& locals) const;
    void OnHandleUse(const Tavik::Token& name, const Handles& handles);
    const Tavik::Token* FindValueReturner(const Tavik::Token& className) const;
    void OnFullUse(const char* className);

    LayerStack& m_Stack;
    Str m_OwnName;
    bool m_bBreaksCircles;
    UsedClasses m_Used;
    /// Taken by the scans of the declarations, so that the searches after them, which need every scan done, pass over
    /// the tokens that name nothing.
    std::vector<Step> m_DeclarationSteps;
    Handles m_MemberHandles;
    /// The class names that make up a signature type on their own, such as `Order` in `const Order`.
    std::unordered_set<const Tavik::Token*> m_SignatureNames;
    /// The classes of `full` that some use needs defined.
    StringSet m_Defined;
    /// IsCppClassOfProduct by the name's text, which tokens share: a class names the same few words many times.
    std::unordered_map<const char*, bool> m_IsCppClassOfProduct;
};
