#pragma once

#include "foundation/Str.h"
#include "parser/tree/Tokens.h"

#include <vector>

class NodeFuncDecl;

/// What the function's `noexcept` says: "true" for `noexcept`, `noexcept(true)` or `throw()`, the condition of a
/// `noexcept(condition)`, or nothing when it may throw.
Str NoexceptCondition(const NodeFuncDecl& decl);
/// The exception specification, such as `noexcept(false)` or `throw()`; empty without one.
TokenRange FindExceptionSpecification(const NodeFuncDecl& decl);
/// Whether the condition is "true".
bool NeverThrows(const NodeFuncDecl& decl);
/// What follows the parameters of a function whose return type a declarator in brackets splits around its name,
/// `)(int)` in `int (*Handler() const)(int)`; empty for any other.
TokenRange DeclaratorTail(const NodeFuncDecl& decl);
/// The parenthesised condition of `explicit(...)`, or nothing.
TokenRange ExplicitCondition(const NodeFuncDecl& decl);

/// The head of a method as text, taken before any transform edits it. Forwarding methods are written from it.
class MethodSignature {
public:
    /// An identifier in the head, which whatever declares the method has to know.
    struct Mention {
        Str name;
        bool isBehindPointer;
        /// As in `Other::Mode` or `::Node`: a name that a scope in front of it holds.
        bool isQualified;
        /// The scope in front as written, `Other` of `Other::Mode`, which transforms may rename; empty for `::Node`.
        Str scope;
        /// In the condition of `noexcept(...)` or in a default argument, where a field or constant may stand as well
        /// as a type.
        enum Place { kInType, kInCondition, kInDefault } place;
        const Tavik::Token* token;
    };

    explicit MethodSignature(const NodeFuncDecl& decl);
    /// Takes in a higher layer's declaration of the same method: its default values count, and it may throw.
    void Merge(const NodeFuncDecl& refining);

    /// "int name(firstParam, int a = 2) const", without specifiers but the `explicit` of a conversion of that name, and
    /// behind the template header of a template. `placesDefaults` puts each default argument behind the line directive
    /// of the layer that wrote it, so that a `__LINE__` or `__FILE__` in it, and the compiler, tell that place.
    Str Declare(const Str& name, const Str& firstParam = Str(), bool placesDefaults = false) const;
    /// "int name(int) const": what tells the method from any other.
    Str Describe(const Str& name) const;
    /// The arguments that hand the parameters on.
    const Str& GetArguments() const { return m_Arguments; }
    const std::vector<Mention>& GetMentions() const { return m_Mentions; }
    /// As the head spells it, without specifiers, and whole where a declarator in brackets splits it around the name
    /// (`int (*)(int)`); the type of a conversion.
    const Str& GetReturnType() const { return m_ReturnType; }
    bool IsStatic() const { return m_bStatic; }
    bool IsConst() const { return m_bConst; }

private:
    struct Param {
        Str declaration;
        Str value;
        /// Where the value is written; null without one.
        const Tavik::Token* valueStart;
    };

    Str Read(TokenRange code);
    /// A default argument of the declaration.
    Str ReadDefault(TokenRange value, const NodeFuncDecl& decl);
    void AddMention(const Tavik::Token& token, Mention::Place place);
    /// The names that the condition of the declaration's `noexcept(...)` takes from outside the head.
    void ReadCondition(const NodeFuncDecl& decl);

    /// `template <class T>` of a method template, which no forwarding method is.
    Str m_TemplateHeader;
    Str m_ReturnType;
    Str m_TrailingReturnType;
    std::vector<Param> m_Params;
    Str m_ParamTypes;
    Str m_Arguments;
    std::vector<Mention> m_Mentions;
    bool m_bConversion;
    /// The return type is written behind the head, as the declaration of a forwarder cannot split it.
    bool m_bTypeAfterHead = false;
    bool m_bStatic;
    bool m_bConst;
    Str m_NoexceptCondition;
    /// "explicit", "explicit(condition)" or nothing.
    Str m_Explicit;
};

/// A return type without the specifiers that a forwarding method does not share; they are removed as whole words.
Str GetDeclName(const Str& returnType);
