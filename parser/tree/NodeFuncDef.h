#pragma once

#include "parser/tree/NodeFuncDecl.h"
#include "parser/tree/NodeInitDecl.h"

/// A function with its body. It ends with the body's "}", or that of the last handler of a function-try-block.
class NodeFuncDef : public FuncNode, public LastToken {
public:
    NodeFuncDef(NodeFuncDecl& decl, NodeInitDecl* init, NodeBlock* body);

    NodeFuncDecl* GetDecl() const override { return Slot<NodeFuncDecl>(kDeclSlot); }
    NodeFuncDef* GetDef() const override { return const_cast<NodeFuncDef*>(this); }
    NodeID* GetNameNode() const override { return GetDecl()->GetNameNode(); }
    NodeFuncParams* Params() const { return GetDecl()->Params(); }
    FuncInfo* GetInfo() const { return GetDecl()->GetInfo(); }
    Tavik::Token* GetFirstToken() const { return GetDecl()->GetFirstToken(); }
    Tavik::Token* GetToken() const override { return GetFirstToken(); }

    /// Null without an initialiser list.
    NodeInitDecl* Init() const { return Slot<NodeInitDecl>(kInitSlot); }
    /// Never null in a file that parsed.
    NodeBlock* Body() const { return Slot<NodeBlock>(kBodySlot); }
    void Body(NodeBlock& body) { AddChild(&body, kBodySlot); }
    /// What now stands between the braces.
    Str GetBodyText() const;

    /// The parser has read the body.
    void OnScopeLeaved();

    /// Moves a list's entries here, in front of this definition's own.
    void AddInitializer(NodeInitDecl& init);
    /// Hands this definition's list to another, which may stand in another file.
    void MoveInitializer(NodeFuncDef* target);
    void DeleteInitializer();

private:
    enum { kDeclSlot, kInitSlot, kBodySlot, kSlotCount };

    Node* m_Slots[kSlotCount] = {};
};
