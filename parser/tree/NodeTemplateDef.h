#pragma once

#include "parser/tree/NodeID.h"

#include <vector>

/// A parameter of a template header, `class T`, `int N = 2` or the unnamed `std::enable_if_t<...> = 0`.
struct TemplateParam {
    Tavik::Token* first;
    /// Null for a parameter without a name, which nothing can refer to.
    const Tavik::Token* name;
    bool isPack;
};

/// The parameters of the header that the `template` at `keyword` begins; none where no "<" follows it.
std::vector<TemplateParam> ReadTemplateParams(const Tavik::Token& keyword);
/// The type parameters of a Java or C# generic method from their "<": `<T extends Comparable<T>, U>`, where each
/// one's name comes first.
std::vector<TemplateParam> ReadTypeParams(Tavik::Token& open);

/// A template header, from `template` to its closing ">" or the end of its `requires` clause.
class NodeTemplateDef : public Node, public FirstAndLastToken {
public:
    explicit NodeTemplateDef(Tavik::Token* keyword) : Node(NodeTypes::TemplateDef) { SetFirstToken(keyword); }

    /// The names of the parameters, `T, N` for `template <class T, int N = 2>`; `?` for one without.
    Str GetParamNames() const;
    /// The header as the compiler reads it, unspaced and with `typename` spelt `class`: headers that say the same are
    /// spelt the same. Without defaults, `template <class T = int>` is spelt as `template <class T>`.
    Str GetSpelling(bool withDefaults = true) const;
    /// Whether a parameter has a default, as in `template <class T = int>`.
    bool HasDefault() const;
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
