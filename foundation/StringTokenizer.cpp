/*
 * Looks one token ahead, so that m_Start and m_End bound the next token and GetNextToken hands it
 * out before it searches for the following one.
 */
#include "foundation/StringTokenizer.h"

#include <algorithm>
#include <utility>

StringTokenizer::StringTokenizer(const Str& text, char delimiter) : m_Delimiter(delimiter), m_bDelimiterSet(false)
{
    SetString(text);
}

StringTokenizer::StringTokenizer(const Str& text, Str delimiters)
    : m_Delimiters(std::move(delimiters)), m_bDelimiterSet(true)
{
    SetString(text);
}

void StringTokenizer::InitDefaults()
{
    m_Text.Empty();
    m_Delimiters.Empty();
    m_Delimiter = '\0';
    m_Start = 0;
    m_End = kNone;
}

void StringTokenizer::SetString(const Str& text)
{
    m_Text = text;
    FindToken(0);
    // Only a single delimiter can end a token at 0; stepping past it lets ",a" begin with "a"
    // instead of an empty token.
    if (m_End == 0)
        FindNextToken();
}

Str StringTokenizer::GetNextToken()
{
    char* token = nullptr;
    int length = 0;
    GetNextToken(token, length);
    return std::string_view(token, length);
}

bool StringTokenizer::GetNextToken(char*& token, int& length)
{
    if (!HasMoreTokens())
        return false;
    token = m_Text.GetBuffer(0) + m_Start;
    length = static_cast<int>(std::min(m_End, m_Text.length()) - m_Start);
    FindNextToken();
    return true;
}

void StringTokenizer::FindToken(size_t from)
{
    const std::string_view text = m_Text.View();
    if (m_bDelimiterSet) {
        m_Start = text.find_first_not_of(m_Delimiters.View(), from);
        m_End = text.find_first_of(m_Delimiters.View(), m_Start);
    } else {
        // In "a,,b" a search from 2 lands on a delimiter and gives the empty token from 2 to 2; in
        // "a," 2 is the end, and no token is left.
        m_Start = from < text.size() ? from : kNone;
        m_End = text.find(m_Delimiter, m_Start);
    }
}

void StringTokenizer::FindNextToken()
{
    FindToken(m_End == kNone ? kNone : m_End + 1);
}
