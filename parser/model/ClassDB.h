#pragma once

#include "parser/model/ListIndex.h"
#include "parser/model/SameNameObjectMap.h"

#include <vector>

class FuncInfo;
class MemberVarInfo;
class NodeClassDef;
class NodeFuncDecl;
class NodeFuncDef;
class NodeNSDef;

/// Lists what a parse found, in the order found. It owns none of it. Lookups give the first match, or null.
class ClassDB {
public:
    void AddFuncDecl(NodeFuncDecl& decl) { m_FuncDecls.push_back(&decl); }
    /// The definition's declaration is filed by a call of its own.
    void AddFuncDef(NodeFuncDef& def) { m_FuncDefs.push_back(&def); }
    void AddField(MemberVarInfo& field) { m_Fields.push_back(&field); }
    void AddClass(NodeClassDef& classDef);
    void AddNamespace(NodeNSDef& namespaceDef);
    /// Files all that another database lists.
    void Append(const ClassDB& other);

    const std::vector<NodeFuncDecl*>& GetFuncDecls() const { return m_FuncDecls; }
    const std::vector<NodeFuncDef*>& GetFuncDefs() const { return m_FuncDefs; }
    const std::vector<MemberVarInfo*>& GetFields() const { return m_Fields; }
    const CSameNameObjectMap<NodeClassDef>& GetClasses() const { return m_Classes; }
    const CSameNameObjectMap<NodeNSDef>& GetNamespaces() const { return m_Namespaces; }

    /// By the simple name that the declaration has now.
    NodeFuncDecl* GetFuncDecl(const char* name) const;
    /// The declaration of the same function as `func`, which may come from another file.
    NodeFuncDecl* GetFuncDecl(const FuncInfo& func) const;
    MemberVarInfo* GetField(const char* name) const;
    /// Whether a declaration holds this very entry.
    bool HasFuncObject(const FuncInfo& func) const;

    void Print() const;

private:
    std::vector<NodeFuncDef*> m_FuncDefs;
    std::vector<NodeFuncDecl*> m_FuncDecls;
    std::vector<MemberVarInfo*> m_Fields;
    CSameNameObjectMap<NodeClassDef> m_Classes;
    CSameNameObjectMap<NodeNSDef> m_Namespaces;
    ListIndex m_FuncDeclsByName;
    ListIndex m_FuncDeclsByInfo;
    ListIndex m_FieldsByName;
};
