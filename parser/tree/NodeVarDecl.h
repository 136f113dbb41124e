#pragma once

#include "parser/tree/NodeType.h"
#include "parser/tree/ParsePool.h"

class NodeVarDecl;

/// Where the pieces of a parameter or variable stand. In `void (*done)(int) = nullptr` they are `void (*`, `done`,
/// `)(int)` and `nullptr`.
struct Declarator {
    /// All of it, leading attributes and the value included.
    TokenRange tokens;
    /// What precedes the name. Where there is no name, one belongs after `type.last`.
    TokenRange type;
    /// Null for an unnamed parameter.
    Tavik::Token* name = nullptr;
    /// The part of the type that follows the name; mostly empty.
    TokenRange suffix;
    /// What follows the "="; empty without one.
    TokenRange value;

    /// The "..." of a function that takes any arguments.
    bool IsEllipsis() const { return type.first == type.last && IsKind(type.first, Tavik::TOK_ELLIPSIS); }
};

/// One declared name.
class NodeAssignment : public Node {
public:
    explicit NodeAssignment(NodeID& name) : Node(NodeTypes::Assignment) { AddChild(&name); }

    NodeID* GetIdNode() const { return Slot<NodeID>(0); }
};

/// The names of one declaration. It is part of the declaration, which is its parent.
class NodeVariableList : public Node {
public:
    NodeVariableList() : Node(NodeTypes::VariableList) { SetChildSeparator(','); }

    NodeVarDecl& GetDecl() const;

    NodeAssignment& AddVar(ParsePool& pool, NodeID& name)
    {
        auto& variable = pool.Make<NodeAssignment>(name);
        AddChild(&variable);
        return variable;
    }
};

/// A parameter, or the variables that one statement declares.
class NodeVarDecl : public Node {
public:
    explicit NodeVarDecl(NodeType& type) : Node(NodeTypes::VarDecl) { SetChildren({&type, &m_Variables}); }

    NodeType* GetType() const { return Slot<NodeType>(0); }
    NodeVariableList* GetVarList() const { return Slot<NodeVariableList>(1); }

    /// That of the first name.
    Declarator& GetDeclarator() { return m_Declarator; }

    using Node::PrintChilds;
    Str PrintChilds() const override { return GetType()->AsString(m_Variables); }

private:
    NodeVariableList m_Variables;
    Declarator m_Declarator;
};

inline NodeVarDecl& NodeVariableList::GetDecl() const
{
    return static_cast<NodeVarDecl&>(*GetParent());
}
