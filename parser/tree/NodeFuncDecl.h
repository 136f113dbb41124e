#pragma once

#include <vector>

#include "parser/model/FuncInfo.h"
#include "parser/tree/FuncNode.h"
#include "parser/tree/NodeFuncParams.h"
#include "parser/tree/NodeTemplateDef.h"
#include "parser/tree/NodeType.h"
#include "parser/tree/ParsePool.h"

class NodeClassDef;

/// What follows the ")" of a function's parameters.
struct FuncSuffix {
    /// All of it, up to the ";", ":", "{" or `try`: `const noexcept override = 0`, `throws A, B`. May be empty.
    TokenRange tokens;
    /// The type after "->".
    TokenRange returnType;
    /// The `const` of a const method.
    Tavik::Token* constWord = nullptr;
    Tavik::Token* volatileWord = nullptr;
    /// The "&" or "&&" of a method for lvalues or rvalues only.
    Tavik::Token* referenceMark = nullptr;
    /// The `0`, `default` or `delete` after "=", or the ">" of C#'s `=> expression;`.
    Tavik::Token* definedAs = nullptr;
};

/// The pieces of a function's head.
struct FuncHead {
    Tavik::Token* first = nullptr;
    NodeType* returnType = nullptr;
    NodeOperator* tilde = nullptr;
    NodeID* name = nullptr;
    NodeFuncParams* params = nullptr;
    NodeModifier* constModifier = nullptr;
    FuncSuffix suffix;
    bool isTemplate = false;
    /// The "<" of a Java or C# method's type parameters: in front of the type in Java, behind the name in C#.
    Tavik::Token* typeParams = nullptr;
    bool isFriend = false;
};

/// A function declaration, or the head of a definition. It begins with its template header, attributes or first
/// word. A declaration ends with its ";", a head with its last token before the ":", "{" or `try`.
/// An edit changes the text of this one declaration, and the FuncInfo that it shares with the function's others.
class NodeFuncDecl : public FuncNode, public FirstAndLastToken {
public:
    /// Shares the entry that `owner` has for the function, or else makes one, which the caller files.
    NodeFuncDecl(ParsePool& pool, InfoWithMembers& owner, const FuncHead& head);

    /// Null for a constructor, a destructor and a conversion operator.
    NodeType* GetReturnType() const { return Slot<NodeType>(kReturnTypeSlot); }
    NodeID* GetNameNode() const override { return Slot<NodeID>(kNameSlot); }
    NodeFuncParams* Params() const { return Slot<NodeFuncParams>(kParamsSlot); }
    /// The trailing `const`, or null.
    NodeModifier* Modifier() const { return Slot<NodeModifier>(kModifierSlot); }
    const FuncSuffix& GetSuffix() const { return m_Suffix; }
    /// With the qualifiers, a destructor's "~" and all tokens of an operator.
    TokenRange GetNameTokens() const;
    QualName* GetQualName() const { return GetNameNode()->GetQualName(); }
    Tavik::Token* GetToken() const override { return GetFirstToken(); }

    /// Never null.
    FuncInfo* GetInfo() const { return m_pInfo; }
    /// Makes this declaration one of the function that `other` declares, as the parse does where their types agree as
    /// written; a definition becomes that function's, unless it has one.
    void JoinFunctionOf(const NodeFuncDecl& other);
    NodeFuncDecl* GetDecl() const override { return const_cast<NodeFuncDecl*>(this); }
    NodeFuncDef* GetDef() const override { return m_pDef; }
    void SetDef(NodeFuncDef* def) { m_pDef = def; }

    /// The class that the function is a member of, wherever this declaration stands. Null for a free function, a
    /// friend and a member of a class that the file does not define.
    NodeClassDef* GetClass() const { return m_pClass; }
    void SetClass(NodeClassDef* classDef);
    /// Whether a body follows this very declaration.
    bool IsHead() const { return IsKind(GetParent(), NodeTypes::FuncDef); }
    /// Whether this declaration stands in a class body.
    bool IsInClassBody() const;

    /// A word before the name, with or without a return type: TOK_VIRTUAL, TOK_EXPLICIT, TOK_OVERRIDE. Or null; a
    /// return type that the word names, `override make()`, is none.
    Tavik::Token* FindSpecifier(Tavik::CTokens kind) const;
    /// A word before the name that is no keyword of C++, such as Java's `final` or C#'s `sealed`. Or null.
    Tavik::Token* FindSpecifier(std::string_view word) const;
    /// A word after the parameters, outside any brackets: "override", "final", "noexcept". Or null.
    Tavik::Token* FindInSuffix(std::string_view word) const;

    bool NameIsClassName() const;
    bool IsConstructor() const { return NameIsClassName() && !GetTilde(); }
    bool IsDestructor() const { return NameIsClassName() && GetTilde(); }
    /// C#'s `static Name()`, which runs once for the class: no overload of the instance constructor, nor refined by it.
    bool IsStaticConstructor() const { return IsConstructor() && FindSpecifier(Tavik::TOK_STATIC); }
    /// The type of `operator bool` and its like; empty for any other function.
    TokenRange GetConversionType() const;
    bool IsConst() const { return m_Suffix.constWord != nullptr; }
    bool IsPure() const { return IsKind(m_Suffix.definedAs, Tavik::TOK_ZERO_VAL); }
    bool IsDefaulted() const { return IsKind(m_Suffix.definedAs, Tavik::TOK_DEFAULT); }
    bool IsDeleted() const { return IsKind(m_Suffix.definedAs, Tavik::TOK_DELETE); }
    bool HasExpressionBody() const { return IsKind(m_Suffix.definedAs, Tavik::TOK_GREATER); }
    bool IsFriend() const { return m_bFriend; }
    /// Whether it has a template header, be it only that of its class, or type parameters, or is a template by a
    /// parameter whose type is a placeholder (`auto n`, `std::integral auto n`).
    bool IsTemplate() const { return m_bTemplate; }
    /// The parameters of its own template header, not of the class templates that its name stands in; none for a
    /// function without one.
    std::vector<TemplateParam> GetOwnTemplateParams() const;

    bool MatchesName(const char* text) const { return *GetName() == text; }
    bool MatchesQualName(const char* key) const { return *GetQualName() == key; }
    /// Whether both declare one function; they may come from different files.
    bool IsSame(const NodeFuncDecl& other) const;

    /// "int f(int a,char b)const"
    Str AsString() const override;

    /// As NodeID::Rename. An operator that gets a plain name also gets what its old name implied: a conversion its
    /// return type, `new` and `delete` the word `static`.
    bool Rename(const char* text);
    /// Writes `inline` and removes `virtual`, in C++ files and for functions with a return type only.
    void SetIsInline();
    /// Writes a word such as `virtual` in front of the type, or of the name where there is none.
    void AddSpecifier(Tavik::CTokens kind);
    /// The same for a word that is no keyword of C++; the text must outlive the token, as a literal does.
    void AddSpecifier(const char* word);
    /// Writes a word such as `final` at the end of the suffix, in front of a `= 0`.
    void AddToSuffix(Tavik::Token* word);
    /// The attributes in double brackets in front of the name, such as `[[nodiscard]]`, one range each.
    std::vector<TokenRange> GetAttributes() const;
    /// Writes an attribute in front of the declaration, behind its template header.
    void AddAttribute(const Str& text);
    /// Removes the `= 0`, if there is one.
    void DeletePureSpecifier();
    /// Removes the `= default`, if there is one, which leaves a declaration.
    void DeleteDefaultSpecifier();
    /// Writes `= 0` in front of the ";" of a declaration that has no body and no `= ...` yet.
    void AddPureSpecifier();
    /// Puts an empty body in place of `= default;`, which makes this the head of a definition.
    void DefineAsEmpty();
    /// Puts a body in braces in place of `=> expression;`, which makes this the head of a definition.
    void DefineByExpression();
    /// Replaces the whole type, words like `static` included. Without an old one, the text goes before the name.
    void SetReturnType(const char* text);
    /// With false, these make an ordinary method of the given return type.
    void SetIsConstructor(bool isConstructor, const char* returnType);
    void SetIsDestructor(bool isDestructor, const char* returnType);

    /// Only the function's first declaration gives it its return type.
    void SetReturnTypeInfo(TypeInfo& type);

private:
    enum { kReturnTypeSlot, kTildeSlot, kNameSlot, kParamsSlot, kModifierSlot, kSlotCount };

    NodeOperator* GetTilde() const { return Slot<NodeOperator>(kTildeSlot); }
    FuncInfo& GetInfo(const InfoWithMembers& owner);
    template <class Matches>
    Tavik::Token* FindBeforeName(Matches matches) const;
    void DeleteDefinedAs();
    /// Makes this the head of a definition whose body runs from `open` to `close`.
    void MakeDefinition(Tavik::Token& open, Tavik::Token& close);
    void InsertSpecifier(Tavik::Token* word);
    void LinkBefore(Tavik::Token& position, Tavik::Token* token);

    Node* m_Slots[kSlotCount] = {};
    ParsePool& m_Pool;
    NodeClassDef* m_pClass = nullptr;
    NodeFuncDef* m_pDef = nullptr;
    FuncInfo* m_pInfo = nullptr;
    FuncSuffix m_Suffix;
    Tavik::Token* m_pTypeParams;
    bool m_bTemplate;
    bool m_bFriend;
};
