/*
 * Files what a parse found and answers lookups on it. Functions and fields go into plain lists in
 * the order they come, classes and namespaces into maps that group them by name. A lookup hands
 * its list, a key and a test to a ListIndex member, and each index serves one list with one kind
 * of key.
 */
#include "parser/model/ClassDB.h"

#include "parser/model/FuncInfo.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDecl.h"
#include "parser/tree/NodeFuncDef.h"
#include "parser/tree/NodeNSDef.h"

#include <cstdio>

namespace {

template <class Def>
void AddAll(const CSameNameObjectMap<Def>& from, CSameNameObjectMap<Def>& to)
{
    for (CSameNameObjectMapIterator<Def> names(from); names;)
        for (Def* def : names.GetNextList())
            to.Add(*def);
}

} // namespace

void ClassDB::AddClass(NodeClassDef& classDef)
{
    m_Classes.Add(classDef);
}

void ClassDB::AddNamespace(NodeNSDef& namespaceDef)
{
    m_Namespaces.Add(namespaceDef);
}

void ClassDB::Append(const ClassDB& other)
{
    // `other` must be a different database, since vector::insert does not accept a range of the
    // vector it inserts into. Just pointers are copied, so both databases then list the same
    // functions and fields.
    m_FuncDefs.insert(m_FuncDefs.end(), other.m_FuncDefs.begin(), other.m_FuncDefs.end());
    m_FuncDecls.insert(m_FuncDecls.end(), other.m_FuncDecls.begin(), other.m_FuncDecls.end());
    m_Fields.insert(m_Fields.end(), other.m_Fields.begin(), other.m_Fields.end());
    AddAll(other.m_Classes, m_Classes);
    AddAll(other.m_Namespaces, m_Namespaces);
}

NodeFuncDecl* ClassDB::GetFuncDecl(const char* name) const
{
    // The name alone decides here, so overloads are not told apart.
    return m_FuncDeclsByName.FindByName<NodeFuncDecl>(m_FuncDecls, Name::FindName(name), ListIndex::AcceptAny);
}

NodeFuncDecl* ClassDB::GetFuncDecl(const FuncInfo& func) const
{
    const NodeFuncDecl* wanted = func.GetDecl();
    if (!wanted)
        return nullptr;
    // The name narrows the search, and IsSame then picks the right one among overloads.
    const auto isSame = [wanted](const NodeFuncDecl* decl) { return decl->IsSame(*wanted); };
    return m_FuncDeclsByName.FindByName<NodeFuncDecl>(m_FuncDecls, wanted->GetName(), isSame);
}

MemberVarInfo* ClassDB::GetField(const char* name) const
{
    return m_FieldsByName.FindByName<MemberVarInfo>(m_Fields, Name::FindName(name), ListIndex::AcceptAny);
}

bool ClassDB::HasFuncObject(const FuncInfo& func) const
{
    // The key is the address of the entry, so an equal function with an entry of its own does not
    // count.
    const auto infoOf = [](const NodeFuncDecl* decl) { return decl->GetInfo(); };
    return m_FuncDeclsByInfo.Find<NodeFuncDecl>(m_FuncDecls, &func, infoOf, ListIndex::AcceptAny) != nullptr;
}

void ClassDB::Print() const
{
    printf("**** CLASSES ****\n\n");
    for (CSameNameObjectMapIterator<NodeClassDef> classes(m_Classes); classes;)
        printf("\t%s\n", classes.GetNextName()->c_str());

    printf("\n**** FUNCS ****\n\n");
    for (NodeFuncDecl* decl : m_FuncDecls)
        printf("\tdecl\t%s\n", decl->AsString().c_str());
    for (NodeFuncDef* def : m_FuncDefs)
        printf("\tdef\t%s%s\n", def->GetNameNode()->GetQualName()->c_str(), def->Params()->AsString().c_str());
    printf("***************\n\n");
    fflush(stdout);
}
