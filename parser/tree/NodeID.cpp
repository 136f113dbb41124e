#include "parser/tree/NodeID.h"

#include <algorithm>

using Tavik::Token;

namespace {

bool IsOperatorName(std::string_view text)
{
    constexpr std::string_view kPrefix = "operator ";
    return text.substr(0, kPrefix.size()) == kPrefix;
}

Name* LastPart(const QualName& qualName)
{
    const Array<Name*>& parts = qualName.GetParts();
    return parts.IsEmpty() ? nullptr : parts[parts.GetSize() - 1];
}

/// An operator's name is the last part and stays whole, whatever colons or tildes it holds.
QualName* SplitName(std::string_view text)
{
    Array<Name*> parts;
    while (!text.empty()) {
        if (IsOperatorName(text)) {
            parts.Add(Name::GetName(text));
            break;
        }
        Str part = text.substr(0, text.find(':'));
        text.remove_prefix(std::min(part.GetLength() + 1, text.size()));
        if (!part.Replace("~", "").IsEmpty())
            parts.Add(Name::GetName(part.View()));
    }
    return QualName::GetName(parts);
}

} // namespace

NodeID::NodeID(QualName& qualName, const Modifiers& modifiers, Token* first, Token* last)
    : Node(NodeTypes::ID), m_pModifiers(modifiers.empty() ? nullptr : std::make_unique<const Modifiers>(modifiers)),
      m_pName(LastPart(qualName)), m_pQualName(&qualName)
{
    SetTokens({first, last});
}

const Modifiers& NodeID::GetModifiers() const
{
    return m_pModifiers ? *m_pModifiers : NoModifiers();
}

bool NodeID::IsOperator() const
{
    return IsOperatorName(m_pName->GetText());
}

bool NodeID::IsQualified() const
{
    return GetSimpleNameTokens().first != GetFirstToken();
}

TokenRange NodeID::GetSimpleNameTokens() const
{
    for (Token& token : GetTokens()) {
        if (token.is(Tavik::TOK_OPERATOR))
            return {&token, GetLastToken()};
    }
    return {GetLastToken(), GetLastToken()};
}

bool NodeID::Rename(const char* text, bool rewriteTokens)
{
    if (!text)
        return false;
    const Name* oldName = m_pName;
    m_pQualName = SplitName(text);
    if (Name* name = LastPart(*m_pQualName))
        m_pName = name;
    if (!rewriteTokens)
        return true;
    if (!GetLastToken())
        return false;

    std::vector<Token*> qualifiers = GetQualifierTokens();
    const Array<Name*>& parts = m_pQualName->GetParts();
    for (int i = parts.GetSize() - 2; i >= 0 && !qualifiers.empty(); --i) {
        qualifiers.back()->text(parts[i]->c_str());
        qualifiers.pop_back();
    }
    if (m_pName != oldName || !IsOperator())
        RewriteSimpleName();
    return true;
}

std::vector<Token*> NodeID::GetQualifierTokens() const
{
    std::vector<Token*> qualifiers;
    const Token* simpleName = GetSimpleNameTokens().first;
    for (Token* token = GetFirstToken(); token && token != simpleName; token = NextInBranch(EndOfGroup(token))) {
        if (IsName(token))
            qualifiers.push_back(token);
    }
    return qualifiers;
}

void NodeID::RewriteSimpleName()
{
    const TokenRange name = GetSimpleNameTokens();
    if (name.first == name.last) {
        name.first->text(m_pName->c_str());
        return;
    }
    RemoveTokens({name.first->next(), name.last});
    name.first->reset(Tavik::TOK_ID, m_pName->c_str(), Token::identifier_id);
    SetLastToken(name.first);
}
