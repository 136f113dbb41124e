#include "parser/tree/NodeFuncDef.h"

using namespace Tavik;

NodeFuncDef::NodeFuncDef(NodeFuncDecl& decl, NodeInitDecl* init, NodeBlock* body) : FuncNode(NodeTypes::FuncDef)
{
    UseSlotStorage(m_Slots, kSlotCount);
    SetChildren({&decl, init, body});
    if (init)
        init->Func(*this);
    decl.SetDef(this);
    decl.GetInfo()->SetDef(*this);
}

Str NodeFuncDef::GetBodyText() const
{
    const TokenRange body = Body() ? Body()->GetTokens() : TokenRange();
    if (!body || body.first->next() == body.last)
        return {};
    return TextOf({body.first->next(), body.last->prev()});
}

void NodeFuncDef::OnScopeLeaved()
{
    SetLastToken(Body()->GetLastToken());
}

void NodeFuncDef::AddInitializer(NodeInitDecl& init)
{
    if (Init()) {
        Init()->AddInitializer(init);
        return;
    }
    if (!Body() || !Body()->GetFirstToken())
        return;
    init.CopyInitializerTokens(&init, Body()->GetFirstToken()->prev());
    init.Func(*this);
    AddChild(&init, kInitSlot);
}

void NodeFuncDef::MoveInitializer(NodeFuncDef* target)
{
    if (!target || target == this || !Init())
        return;
    target->AddInitializer(*Init());
    AddChild(nullptr, kInitSlot);
}

void NodeFuncDef::DeleteInitializer()
{
    if (Init())
        Init()->DeleteTokens();
    AddChild(nullptr, kInitSlot);
}
