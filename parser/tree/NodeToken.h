#pragma once

#include "parser/tree/Node.h"

/// A node for one token. It prints as the fixed text of the token's kind, so an identifier is "<ID>".
class NodeToken : public Node {
public:
    explicit NodeToken(Tavik::Token* token) : NodeToken(NodeTypes::Token, token) {}
    NodeToken(NodeTypes kind, Tavik::Token* token) : Node(kind), m_pToken(token) {}

    Str AsString() const override { return GetKindText(); }
    Name* GetName() const override { return Name::GetName(GetKindText()); }
    NodeToken* GetNodeToken() override { return this; }
    Tavik::Token* GetToken() const override { return m_pToken; }
    void DeleteTokens() override { DeleteToken(); }

    int GetTokenType() const { return m_pToken ? m_pToken->type() : Tavik::TOK_NONE; }

    /// The node holds no token afterwards.
    void DeleteToken()
    {
        if (m_pToken)
            RemoveToken(*m_pToken);
        m_pToken = nullptr;
    }

private:
    const char* GetKindText() const { return m_pToken ? Tavik::Token::get_static_text(m_pToken->type()) : "unknown"; }

    Tavik::Token* m_pToken;
};

/// A word such as `const`, `static` or `virtual`.
class NodeModifier : public NodeToken {
public:
    explicit NodeModifier(Tavik::Token* token) : NodeToken(NodeTypes::Modifier, token) {}
};

using Modifiers = PointerList<NodeModifier>;

/// What a node that keeps its modifiers out of line gives when it has none.
inline const Modifiers& NoModifiers()
{
    static const Modifiers none{};
    return none;
}

/// The first of them whose token has the kind, or null.
inline NodeModifier* FindModifier(const Modifiers& modifiers, int kind)
{
    for (NodeModifier* modifier : modifiers) {
        if (modifier->GetToken() && modifier->GetTokenType() == kind)
            return modifier;
    }
    return nullptr;
}

/// An access word.
class NodeClassModifier : public NodeToken {
public:
    explicit NodeClassModifier(Tavik::Token* token) : NodeToken(NodeTypes::ClassModifier, token) {}
};

/// A literal.
class NodeValue : public NodeToken {
public:
    explicit NodeValue(Tavik::Token* token) : NodeToken(NodeTypes::Value, token) {}

    Str AsString() const override { return "Value"; }
};

/// The word `using`.
class NodeUsing : public NodeToken {
public:
    explicit NodeUsing(Tavik::Token* token) : NodeToken(NodeTypes::Using, token) {}
};

/// An operator, a destructor's "~" or a pointer mark.
class NodeOperator : public NodeToken {
public:
    explicit NodeOperator(Tavik::Token* token) : NodeToken(NodeTypes::Operator, token) {}
};

/// A structure keyword such as `class` or `namespace`, or one of `refines`, `super`, `asm` and `register`.
class NodeKeyword : public NodeToken {
public:
    explicit NodeKeyword(Tavik::Token* token, NodeKeyword* refines = nullptr)
        : NodeToken(NodeTypes::Keyword, token), m_pRefines(refines)
    {
    }

    /// The `refines` of the same class head, or null.
    NodeKeyword* GetRefinesKeyword() const { return m_pRefines; }
    bool IsRefinement() const { return m_pRefines != nullptr; }
    bool IsAspect() const { return GetTokenType() == Tavik::TOK_ASPECT; }
    bool IsClassSimilar() const
    {
        return IsKind(GetToken(), Tavik::TOK_CLASS, Tavik::TOK_STRUCT, Tavik::TOK_ASPECT, Tavik::TOK_INTERFACE);
    }

    void SetAccessType(NodeClassModifier* access) { m_pAccess = access; }

    /// Of the access word, `refines` and the keyword itself, the one that comes first.
    Tavik::Token* GetFirstToken() const
    {
        if (m_pAccess)
            return m_pAccess->GetToken();
        return m_pRefines ? m_pRefines->GetToken() : GetToken();
    }

private:
    NodeKeyword* m_pRefines;
    NodeClassModifier* m_pAccess = nullptr;
};
