#include "composer/transform/TransformedFuncs.h"

#include "composer/Layer.h"
#include "composer/VUDModule.h"
#include "parser/tree/NodeFuncDef.h"

#include <algorithm>

Str TransformedFuncs::GetFuncName(const FuncInfo& func)
{
    Str key;
    if (func.IsPointcut())
        key << "pointcut ";
    else if (func.GetAOPInfo().SameType(AOPInfo::AopTypes::Advice))
        key << "advice ";
    key << func.GetStrName() << '(' << (func.GetParams() ? func.GetParams()->TypesAsString() : Str("NULL")) << ')';
    return key;
}

bool TransformedFuncs::IsInlined(const VUDModule* module, const FuncInfo* func)
{
    return module && func && func->GetModule() &&
           module->GetLayer().GetDecorator() == func->GetModule()->GetLayer().GetDecorator();
}

void TransformedFuncs::Add(Str oldKey, Str newKey, NodeFuncDecl& decl)
{
    m_Entries.push_back({std::move(oldKey), std::move(newKey), &decl});
}

const TransformedFuncs::Entry* TransformedFuncs::Find(Str Entry::*which, const Str& key) const
{
    const auto found =
        std::find_if(m_Entries.rbegin(), m_Entries.rend(), [&](const Entry& entry) { return entry.*which == key; });
    return found == m_Entries.rend() ? nullptr : &*found;
}

NodeFuncDecl* TransformedFuncs::GetTransformed(const Str& key) const
{
    const Entry* entry = Find(&Entry::newKey, key);
    return entry ? entry->decl : nullptr;
}

NodeFuncDecl* TransformedFuncs::Get(const FuncInfo& func) const
{
    const Entry* entry = Find(&Entry::oldKey, GetFuncName(func));
    return entry ? entry->decl : nullptr;
}

void TransformedFuncs::GetName(const FuncInfo& func, Str& oldKey, Str& currentKey) const
{
    currentKey = GetFuncName(func);
    const Entry* entry = Find(&Entry::newKey, currentKey);
    oldKey = entry ? entry->oldKey : Str();
}

bool TransformedFuncs::Has(const FuncNode& node) const
{
    return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& entry) { return entry.decl == &node; });
}

void TransformedFuncs::GetMethodCount(int& methods, int& inlinedMethods, int& extensions, int& inlinedExtensions) const
{
    for (const Entry& entry : m_Entries) {
        const FuncInfo& func = *entry.decl->GetInfo();
        ++methods;
        if (const FuncInfo* refined = func.GetRefinedFunc()) {
            const bool inlined = IsInlined(func.GetModule(), refined);
            ++extensions;
            inlinedExtensions += inlined;
            inlinedMethods += inlined;
        } else {
            inlinedMethods += entry.decl->IsHead() && !func.IsVirtual() && !func.IsConstructor();
        }
    }
}
