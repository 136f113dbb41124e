#pragma once

#include "parser/tree/NodeID.h"

/// A template header, from `template` to its closing ">" or the end of its `requires` clause.
class NodeTemplateDef : public Node, public FirstAndLastToken {
public:
    explicit NodeTemplateDef(Tavik::Token* keyword) : Node(NodeTypes::TemplateDef) { SetFirstToken(keyword); }

    /// The names of the parameters, `T, N` for `template <class T, int N = 2>`; `?` for one without.
    Str GetParamNames() const;
};

/// The template arguments of a base class. It covers the base's name too; its children are the names and type words
/// between the angle brackets.
class NodeTempleInstanceDef : public Node, public FirstAndLastToken {
public:
    explicit NodeTempleInstanceDef(const NodeID& name) : Node(NodeTypes::TempleInstanceDef)
    {
        SetFirstToken(name.GetFirstToken());
        SetChildSeparator(',');
    }

    void AddTemplateArgument(Node& argument) { AddChild(&argument); }
    Str AsString() const override { return Str("<") << Node::AsString() << '>'; }
};
