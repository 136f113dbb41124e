#pragma once

#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"
#include "parser/tree/NodeNSDef.h"

#include <unordered_map>
#include <vector>

enum class ScopeType { File = 0, Namespace = 1, Class = 2, Aspect = 3, Function = 4, Asm = 5 };

/// A region that the parser is inside, or has been. Named scopes form the tree in which qualifiers are looked up.
class Scope {
public:
    Scope(ScopeType type, Node& node) : m_Type(type), m_Node(node) {}
    virtual ~Scope() = default;

    ScopeType GetType() const { return m_Type; }
    bool IsFileScope() const { return m_Type == ScopeType::File; }
    bool IsNSScope() const { return m_Type == ScopeType::Namespace; }
    bool IsClassScope() const { return m_Type == ScopeType::Class || m_Type == ScopeType::Aspect; }
    bool IsFuncScope() const { return m_Type == ScopeType::Function; }
    bool IsAsmScope() const { return m_Type == ScopeType::Asm; }

    Node& GetNode() const { return m_Node; }
    virtual Info* GetInfo() const = 0;
    /// Where the functions found in the scope are filed; null where there can be none.
    virtual InfoWithMembers* GetInfoWithWembers() const { return nullptr; }
    virtual bool HasMembers() const { return false; }

    Scope* GetParent() const { return m_pParent; }

    /// Files a scope under its node's name; one without a name is not filed.
    void AddChild(Scope& child)
    {
        if (const Name* name = child.GetNode().GetName()) {
            m_Children[name].push_back(&child);
            child.m_pParent = this;
        }
    }

    Scope* GetFirstChild(const Name* name) const
    {
        const auto found = m_Children.find(name);
        return found == m_Children.end() ? nullptr : found->second.front();
    }

private:
    std::unordered_map<const Name*, std::vector<Scope*>> m_Children;
    ScopeType m_Type;
    Node& m_Node;
    Scope* m_pParent = nullptr;
};

/// A scope in which functions can be declared.
class ScopeWithFunctions : public Scope {
public:
    using Scope::Scope;

    InfoWithMembers* GetInfo() const override = 0;
    InfoWithMembers* GetInfoWithWembers() const override { return GetInfo(); }
    bool HasMembers() const override { return true; }
};

/// A whole file.
class FileScope : public ScopeWithFunctions {
public:
    explicit FileScope(NodeFile& file) : ScopeWithFunctions(ScopeType::File, file) {}

    NodeFile& File() const { return static_cast<NodeFile&>(GetNode()); }
    InfoWithMembers* GetInfo() const override { return File().GetInfo(); }
};

/// One block of a named namespace.
class NSScope : public ScopeWithFunctions {
public:
    explicit NSScope(NodeNSDef& space) : ScopeWithFunctions(ScopeType::Namespace, space) {}

    NodeNSDef& Namespace() const { return static_cast<NodeNSDef&>(GetNode()); }
    InfoWithMembers* GetInfo() const override { return Namespace().GetInfo(); }
};

/// A class body.
class ClassScope : public ScopeWithFunctions {
public:
    explicit ClassScope(NodeClassDef& classDef) : ClassScope(ScopeType::Class, classDef) {}
    ClassScope(ScopeType type, NodeClassDef& classDef) : ScopeWithFunctions(type, classDef) {}

    NodeClassDef& Class() const { return static_cast<NodeClassDef&>(GetNode()); }
    InfoWithMembers* GetInfo() const override { return Class().GetClassInfo(); }
};

/// The body of an aspect.
class AspectScope : public ClassScope {
public:
    explicit AspectScope(NodeClassDef& aspect) : ClassScope(ScopeType::Aspect, aspect) {}
};

/// A function body.
class FuncScope : public Scope {
public:
    explicit FuncScope(NodeFuncDef& func) : Scope(ScopeType::Function, func) {}

    NodeFuncDef& Func() const { return static_cast<NodeFuncDef&>(GetNode()); }
    Info* GetInfo() const override { return Func().GetInfo(); }
};

/// The block after `asm`.
class AsmScope : public Scope {
public:
    explicit AsmScope(Node& keyword) : Scope(ScopeType::Asm, keyword) {}

    Info* GetInfo() const override { return nullptr; }
};
