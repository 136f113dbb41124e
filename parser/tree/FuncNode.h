#pragma once

#include "parser/tree/NodeID.h"

class NodeFuncDecl;
class NodeFuncDef;

/// What the declaration and the definition of a function have in common.
class FuncNode : public Node {
public:
    using Node::Node;

    virtual NodeID* GetNameNode() const = 0;
    /// A declaration gives itself, a definition its own head.
    virtual NodeFuncDecl* GetDecl() const = 0;
    /// Null for a function that the file does not define.
    virtual NodeFuncDef* GetDef() const = 0;

    Name* GetName() const override { return GetNameNode()->GetName(); }
    bool IsDecl() const { return GetKind() == NodeTypes::FuncDecl; }
};
