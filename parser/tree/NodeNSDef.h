#pragma once

#include "parser/model/ClassInfo.h"
#include "parser/tree/NodeBrace.h"
#include "parser/tree/NodeID.h"

/// The head of a named namespace.
class NodeNSDecl : public Node {
public:
    explicit NodeNSDecl(NodeID& name) : Node(NodeTypes::NSDecl) { AddChild(&name); }

    NodeID* GetNameNode() const { return Slot<NodeID>(0); }
    Name* GetName() const override { return GetNameNode()->GetName(); }
};

/// One block of a named namespace.
class NodeNSDef : public Node {
public:
    NodeNSDef(NodeNSDecl& decl, NodeBlock& body) : Node(NodeTypes::NSDef), m_Info(*decl.GetName())
    {
        SetChildren({&decl, &body});
    }

    NodeNSDecl* Decl() const { return Slot<NodeNSDecl>(0); }
    NodeBlock* Body() const { return Slot<NodeBlock>(1); }
    NodeID* GetNameNode() const { return Decl()->GetNameNode(); }
    Name* GetName() const override { return Decl()->GetName(); }
    NSInfo* GetInfo() { return &m_Info; }

private:
    NSInfo m_Info;
};
