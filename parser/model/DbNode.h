#pragma once

#include "foundation/Str.h"
#include "parser/tree/GraphNode.h"

#include <cstdint>

enum class DbNodeTypes : std::uint8_t {
    Type = 2,
    Class = 5,
    FuncParams = 11,
    FuncBody = 12,
    Func = 13,
    Namespace = 14
};

/// A node of the compact tree that mirrors the code model: a kind and one text. Its entry owns it.
class DbNode : public PrintableGraphNode<DbNode> {
public:
    explicit DbNode(DbNodeTypes type) : m_Type(type) {}

    DbNodeTypes GetType() const { return m_Type; }
    const Str& GetDbString() const { return m_DbString; }
    void SetDbString(const Str& text) { m_DbString = text; }

private:
    DbNodeTypes m_Type;
    Str m_DbString;
};

/// A node that its kind alone describes.
template <DbNodeTypes kType>
class SimpleNodeCreator : public DbNode {
public:
    SimpleNodeCreator() : DbNode(kType) {}
};

using DbNodeType = SimpleNodeCreator<DbNodeTypes::Type>;
using DbNodeFuncParams = SimpleNodeCreator<DbNodeTypes::FuncParams>;
using DbNodeFuncBody = SimpleNodeCreator<DbNodeTypes::FuncBody>;

/// A node whose text is the name of a class, a function or a namespace.
class DbNodeWithName : public DbNode {
public:
    DbNodeWithName(const Str& name, DbNodeTypes type) : DbNode(type) { SetDbString(name); }
};

class DbNodeClass : public DbNodeWithName {
public:
    explicit DbNodeClass(const Str& name) : DbNodeWithName(name, DbNodeTypes::Class) {}
};

class DbNodeFunc : public DbNodeWithName {
public:
    explicit DbNodeFunc(const Str& name) : DbNodeWithName(name, DbNodeTypes::Func) {}
};

class DbNodeNamespace : public DbNodeWithName {
public:
    explicit DbNodeNamespace(const Str& name) : DbNodeWithName(name, DbNodeTypes::Namespace) {}
};
