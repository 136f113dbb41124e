/*
 * Compares parameter lists to tell whether two declarations mean the same method, and passes key
 * rewrites on to the type of each parameter. SameParams is the loose test and SameSpelling narrows
 * it, so both depend on the keys having been rewritten alike in the two lists beforehand.
 */
#include "parser/model/VarInfo.h"

#include "parser/tree/NodeVarDecl.h"

Tavik::Token* VarDeclInfo::GetNameToken() const
{
    return m_pVarNode ? m_pVarNode->GetIdNode()->GetToken() : nullptr;
}

void ParamListInfo::AddChild(LocalVarInfo& param)
{
    Info::AddChild(&param);
}

void ParamListInfo::SetObjectQualifiers(bool isVolatile, std::string_view referenceMark)
{
    // Any other mark, such as an empty one, clears both flags.
    m_bVolatile = isVolatile;
    m_bForLvalues = referenceMark == "&";
    m_bForRvalues = referenceMark == "&&";
}

bool ParamListInfo::SameParams(const ParamListInfo& other) const
{
    // Equal counts also make each index of the loop below valid in both lists.
    if (GetChildCount() != other.GetChildCount() || m_bVolatile != other.m_bVolatile)
        return false;
    // Only `&` against `&&` is refused. A list without a mark matches either, so two lists that
    // match a third need not match each other.
    if ((m_bForLvalues && other.m_bForRvalues) || (m_bForRvalues && other.m_bForLvalues))
        return false;
    for (int i = 0; i < GetChildCount(); ++i)
        if (!GetParam(i).SameType(other.GetParam(i)))
            return false;
    return true;
}

bool ParamListInfo::SameSpelling(const ParamListInfo& other) const
{
    if (!SameParams(other))
        return false;
    for (int i = 0; i < GetChildCount(); ++i) {
        const TypeInfo* type = GetParam(i).GetType();
        const TypeInfo* otherType = other.GetParam(i).GetType();
        if (type && otherType && !type->SameSpelling(*otherType))
            return false;
    }
    return true;
}

void ParamListInfo::KeyTemplateParamsByPlace(const std::vector<std::string_view>& names,
                                             const std::vector<std::string>& bounds)
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (TypeInfo* type = GetParam(i).GetType())
            type->KeyTemplateParamsByPlace(names, bounds);
}

void ParamListInfo::KeyOwnNames(const OwnNames& own)
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (TypeInfo* type = GetParam(i).GetType())
            type->KeyOwnNames(own);
}

Str ParamListInfo::TypesAsString() const
{
    Str text;
    for (int i = 0; i < GetChildCount(); ++i) {
        const TypeInfo* type = GetParam(i).GetType();
        if (!type)
            continue;
        // Asks the text, not the index, so that a skipped parameter leaves no stray separator.
        if (!text.IsEmpty())
            text += ", ";
        text += type->AsString();
    }
    return text;
}
