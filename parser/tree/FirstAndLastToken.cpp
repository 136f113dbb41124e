#include "parser/tree/FirstAndLastToken.h"

using Tavik::Token;

void FirstToken::DelFirstToken()
{
    if (!m_pFirstToken)
        return;
    RemoveToken(*m_pFirstToken);
    m_pFirstToken = m_pFirstToken->next();
}

void FirstToken::CopyBefore(const FirstAndLastToken& source)
{
    const std::unique_ptr<Tavik::List> copy = source.GetTokenCopy();
    if (!m_pFirstToken || !copy)
        return;
    auto* first = static_cast<Token*>(copy->first());
    m_pFirstToken->belonging_to()->move_before(m_pFirstToken, *copy);
    m_pFirstToken = first;
}

TokenRange FirstAndLastToken::GetTokens() const
{
    Token* first = GetFirstToken();
    Token* last = GetLastToken();
    if (!first || !last || !first->belonging_to() || first->belonging_to() != last->belonging_to())
        return {};
    return {first, last};
}

void FirstAndLastToken::SetTokens(TokenRange range)
{
    SetFirstToken(range.first);
    SetLastToken(range.last);
}

std::unique_ptr<Tavik::List> FirstAndLastToken::GetTokenCopy() const
{
    const TokenRange range = GetTokens();
    return range ? range.first->belonging_to()->copy(range.first, range.last) : nullptr;
}
