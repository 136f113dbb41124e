/*
 * Implements the entries of the code model: their names, base lists and compact nodes, and the
 * search for member functions. GetDbNode and AddChildDbNodes work down the tree together, so one
 * request can also make the nodes of the entries below.
 */
#include "parser/model/Info.h"

#include "parser/model/FuncInfo.h"
#include "parser/tree/NodeFuncDecl.h"
#include "parser/tree/NodeFuncDef.h"

#include <algorithm>

void Info::SetName(Name& name)
{
    if (&name == m_pName)
        return;
    // The mark matters to an index that may still list this entry under its old name;
    // SetUnlistedName leaves it out.
    name.SetIsRenameTarget();
    m_pName = &name;
}

void Info::AddIsA(Info* info)
{
    if (!info)
        return;
    std::vector<Info*>& isA = GetExtras().isA;
    if (std::find(isA.begin(), isA.end(), info) == isA.end())
        isA.push_back(info);
}

DbNode* Info::GetDbNode()
{
    std::unique_ptr<DbNode>& node = GetExtras().dbNode;
    // A node that exists is not rebuilt, so a later change of the entry's name does not reach it.
    if (!node)
        node = CreateDbNode();
    return node.get();
}

void Info::AddChildDbNodes(DbNode& node)
{
    for (Info* child : GetChildren())
        if (DbNode* childNode = child ? child->GetDbNode() : nullptr)
            node.AddChild(childNode);
}

Info::Extras& Info::GetExtras()
{
    if (!m_pExtras)
        m_pExtras = std::make_unique<Extras>();
    return *m_pExtras;
}

FuncInfo* InfoWithMembers::FindFuncInfo(const Name& name, AOPInfo::AopTypes aopType, const ParamListInfo* params,
                                        bool isDestructor, bool isConst) const
{
    Info* found = m_MembersByName.FindByName<Info>(GetChildren(), &name, [&](Info* member) {
        const FuncInfo* func = member->GetFuncInfo();
        if (!func)
            return false;
        // Matches would take null parameters as "has no parameter list", so the looser search is
        // chosen here.
        return params ? func->Matches(aopType, params, isDestructor, isConst) : func->GetAOPInfo().SameType(aopType);
    });
    return found ? found->GetFuncInfo() : nullptr;
}

void InfoWithMembers::SetFuncDef(NodeFuncDef& def)
{
    Info* found = m_MembersByName.FindByName<Info>(GetChildren(), def.GetName(), [&](Info* member) {
        const FuncInfo* func = member->GetFuncInfo();
        // A function made by a builder has no node, so the node is tested before the declaration
        // is used.
        return func && func->GetNode() && func->GetNode()->IsDecl() && func->GetDecl()->IsSame(*def.GetDecl());
    });
    if (found)
        found->GetFuncInfo()->GetDecl()->SetDef(&def);
}

void InfoWithMembers::AddChildUnique(Info* member)
{
    if (!member || member->GetParent() == this)
        return;
    // A member that has a parent may have been added here before it was added there.
    const auto isMember = [member](const Info* other) { return other == member; };
    // An entry without a parent cannot be listed yet, which saves the lookup.
    if (!member->GetParent() || !m_MembersByName.FindByName<Info>(GetChildren(), member->GetName(), isMember))
        AddChild(member);
}
