#include "parser/tree/NodeBaseClass.h"

using namespace Tavik;

NodeBaseClass::NodeBaseClass(CTokens accessKind, Token* first, NodeID& name)
    : Node(NodeTypes::BaseClass), m_Access(ConvertToAccessType(accessKind))
{
    SetChildren({&name, nullptr});
    SetTokens({first, name.GetLastToken()});
}

bool NodeBaseClass::IsVirtual() const
{
    for (const Token& token : TokenRange{GetFirstToken(), GetID()->GetFirstToken()})
        if (token.is(TOK_VIRTUAL))
            return true;
    return false;
}

bool NodeBaseClass::HasAccessWord() const
{
    for (const Token& token : TokenRange{GetFirstToken(), GetID()->GetFirstToken()}) {
        if (HasText(&token, ConvertAccessTypeToString(m_Access)))
            return true;
    }
    return false;
}

void NodeBaseClass::DeleteTokens()
{
    Token* separator = PrevSignificant(GetFirstToken());
    Token* following = NextSignificant(GetLastToken());
    if (IsKind(following, TOK_COMMA))
        RemoveTokens({GetFirstToken(), following});
    else if (IsKind(separator, TOK_COLON, TOK_COMMA))
        RemoveTokens({separator, IsKind(following, TOK_OPEN_CURLY) ? following->prev() : GetLastToken()});
    else
        DeleteAllTokens();
}

NodeBaseClass* NodeBaseClassDecl::AddBaseClass(CTokens accessKind, Token* first, NodeID& name)
{
    auto& base = m_Pool.Make<NodeBaseClass>(accessKind, first, name);
    AddChild(&base);
    return &base;
}

int NodeBaseClassDecl::DeleteBase(NodeBaseClass& base)
{
    if (HasChild(&base)) {
        base.DeleteTokens();
        RemoveChild(&base);
    }
    return GetChildCount();
}
