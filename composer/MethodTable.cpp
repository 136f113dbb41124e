#include "composer/MethodTable.h"

#include "composer/Layer.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/BaseTransform.h"
#include "parser/model/FuncInfo.h"
#include "parser/tree/NodeFuncDecl.h"
#include "parser/tree/Tokens.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::pair<char, const char*> kOperatorWords[] = {
    {'+', "plus"}, {'-', "minus"}, {'*', "star"},  {'/', "slash"}, {'%', "percent"}, {'^', "xor"},
    {'&', "and"},  {'|', "or"},    {'~', "tilde"}, {'!', "not"},   {'=', "eq"},      {'<', "less"},
    {'>', "more"}, {',', "comma"}, {'(', "call"},  {'[', "index"},
};

/// "operator +=" gives "operator_plus_eq".
Str SpellOperator(std::string_view name)
{
    Str spelled;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            spelled << c;
            continue;
        }
        if (!spelled.EndsWith("_"))
            spelled << '_';
        for (const auto& [symbol, word] : kOperatorWords)
            if (c == symbol)
                spelled << word << '_';
    }
    return spelled.TrimRight('_');
}

template <class Iterator>
FuncInfo* FindNext(Iterator begin, Iterator end, const FuncInfo& func)
{
    const Iterator next = std::find_if(std::find(begin, end, &func), end, [&](const FuncInfo* other) {
        return other->GetModule() != func.GetModule() && other->IsSame(func);
    });
    return next == end ? nullptr : *next;
}

} // namespace

void MethodTable::Add(const VUDModule& module)
{
    // A definition that its own module does not declare belongs to another module's declaration and refines nothing.
    for (const ModuleMethod& method : module.GetMethods())
        if (method.decls.front()->IsInClassBody())
            m_Methods[method.info->GetName()].push_back(method.info);
    // A name made for a method below joins the layer's name and the method's with '_'.
    for (const Tavik::Token& token : TokenRange{module.GetFirstToken(), nullptr})
        if (token.is_identifier() && token.view().find('_') != std::string_view::npos)
            m_UsedWords.insert(token.view());
}

const MethodTable::Methods& MethodTable::Find(const Name* name) const
{
    static const Methods kNone;
    const auto found = m_Methods.find(name);
    return found == m_Methods.end() ? kNone : found->second;
}

FuncInfo* MethodTable::FindRefined(const FuncInfo& func) const
{
    const Methods& methods = Find(func.GetName());
    return FindNext(methods.rbegin(), methods.rend(), func);
}

FuncInfo* MethodTable::FindRefining(const FuncInfo& func) const
{
    const Methods& methods = Find(func.GetName());
    return FindNext(methods.begin(), methods.end(), func);
}

const FuncInfo* MethodTable::FindTop(const Name* name, const FuncInfo& func) const
{
    const Methods& methods = Find(name);
    const auto top = std::find_if(methods.rbegin(), methods.rend(), [&](const FuncInfo* other) {
        return other->Matches(func.GetAOPInfo().GetType(), func.GetParams(), false, func.IsConst());
    });
    return top == methods.rend() ? nullptr : *top;
}

const Str& MethodTable::GetLayerStem(const VUDModule& module)
{
    const auto [found, isNew] = m_LayerStems.try_emplace(&module);
    if (isNew) {
        found->second = BaseTransform::GetTransformedLayerName(module.GetLayer().GetLayerName()) + "_";
        if (module.IsMixin())
            found->second << module.GetMixinName() << '_';
    }
    return found->second;
}

Str MethodTable::GetPerLayerName(const FuncInfo& func)
{
    const VUDModule& module = *func.GetModule();
    const Claim claim{&module, func.GetName(), func.IsDestructor()};

    Str stem = GetLayerStem(module);
    // In a class bound at run time the name may become virtual, and must not override that of a base; nor may a name
    // of a class derived from a bound one override those that the base's interface declares virtual.
    if ((m_Owner.HasDynamicLayer() && !m_Owner.GetBaseClasses().empty()) || m_Owner.DerivesFromBoundClass())
        stem << m_Owner.GetName() << '_';
    if (func.IsConstructor() || func.IsDestructor())
        stem << module.GetClassName()
             << (func.IsDestructor()                                       ? "_dtor"
                 : func.GetDecl() && func.GetDecl()->IsStaticConstructor() ? "_static"
                                                                           : "");
    else if (func.GetDecl()->GetNameNode()->IsOperator())
        stem << SpellOperator(claim.name->GetText());
    else
        stem << claim.name->c_str();

    for (int attempt = 1;; ++attempt) {
        Str name = stem;
        if (attempt > 1)
            name << '_' << attempt;
        if (m_Owner.FindMemberOwner(name) || m_UsedWords.count(name.View()))
            continue;
        const Claim& holder = m_PerLayerNames.emplace(name, claim).first->second;
        if (holder.module == claim.module && holder.name == claim.name && holder.isDestructor == claim.isDestructor)
            return name;
    }
}
