#pragma once

#include "parser/model/TypeInfo.h"
#include "parser/tree/NodeBrace.h"
#include "parser/tree/NodeID.h"

#include <memory>

class NodeVariableList;

/// The type of a declaration: its words, modifiers and pointer marks. It covers all that stands before the declared
/// name (`static const unsigned long*`) but for a template header, leading attributes and a leading access word.
class NodeType : public Node, public FirstAndLastToken {
public:
    NodeType(Tavik::Token& word, const Modifiers& modifiers);
    /// The same for a caller that knows the word's name.
    NodeType(Tavik::Token& word, Name& name, const Modifiers& modifiers);
    /// Takes the name's own modifiers.
    explicit NodeType(NodeID& name);

    TypeInfo* GetInfo() { return &m_Info; }
    Node* GetNode() const { return GetChildCount() > 0 ? GetChild(0) : nullptr; }
    Name* GetName() const override { return GetNode() ? GetNode()->GetName() : nullptr; }
    Tavik::Token* GetToken() const override { return GetFirstToken(); }

    /// As written, on one line.
    Str AsString() const override { return CodeOf(GetTokens()); }
    /// With the declared names and what follows the first of them: "int a[3]".
    Str AsString(const NodeVariableList& variables) const;

    /// A further word of the type (`unsigned long`, `API Shape`), which names it from now on.
    void AddWord(Node& word, Name& name);
    void AddModifiers(const Modifiers& modifiers);
    void SetPointerType(NodeOperator& mark);
    void SetArray(NodeSquareBrace& brackets) { AddChild(&brackets); }

    void SetIsConst() { m_Info.SetConst(true); }
    void SetIsStatic() { m_Info.SetStatic(true); }
    void SetIsInline() { m_Info.SetInline(true); }
    void SetIsVirtual() { m_Info.SetVirtual(true); }
    void SetIsAbstract() { m_Info.SetAbstract(true); }

    const Modifiers& GetModifiers() const;
    NodeModifier* GetModifier(int kind) const { return FindModifier(GetModifiers(), kind); }
    NodeModifier* GetModifier(const char* text) const;
    /// Whether the token is a word of the type's name, as the keyword is in `override make()`, not a modifier.
    bool IsNamedBy(const Tavik::Token& token) const;

    /// These take the word out of the text; the blanks around it stay.
    void DeleteModifier(NodeModifier* modifier);
    void DeleteModifier(int kind) { DeleteModifier(GetModifier(kind)); }
    void DeleteModifier(const char* text) { DeleteModifier(GetModifier(text)); }
    void DeleteChild(Node& child);
    /// Takes the whole type out of the text; blanks and comments stay.
    void Delete();

private:
    void Init(Node& word, const Modifiers& modifiers);

    TypeInfo m_Info;
    /// Null until the first modifier, as most types have none.
    std::unique_ptr<Modifiers> m_pModifiers;
    NodeToken m_Word; // unused in a type made from a name
};
