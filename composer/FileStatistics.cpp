/*
 * Tokens set flags for the line being read, and a token with line breaks books that line by its
 * flags and clears them. Destruction closes an unfinished line before the count goes to the
 * counter.
 */
#include "composer/FileStatistics.h"

#include "scanner/Token.h"

#include <cstdio>

int CodeStatistic::Print() const
{
    return std::printf("%d files, %d LOC (%d netto + %d preproc + %d comment + %d blank)\n", m_Files,
                       m_Netto + m_PreProc + m_Comment + m_Blank, m_Netto, m_PreProc, m_Comment, m_Blank);
}

CodeStatistic FileStatistics::m_GlobalStat;

FileStatistics::~FileStatistics()
{
    OnLastToken();
    if (m_pCounter)
        *m_pCounter += m_Count;
}

void FileStatistics::OnToken(const Tavik::Token& token)
{
    if (const int lineBreaks = token.get_line_breaks(); lineBreaks > 0)
        OnLineBreaks(lineBreaks);
    else if (token.is_comment())
        m_bComment = true;
    else if (token.is_preprocessor())
        m_bPreProc = true;
    else if (!token.is_whitespace())
        m_bCode = true;
}

void FileStatistics::OnLastToken()
{
    if (m_bPreProc || m_bCode || m_bComment)
        OnLineBreaks(1);
}

void FileStatistics::OnLineBreaks(int count)
{
    if (m_bPreProc || m_bCode) {
        ++m_Count;
        ++(m_bPreProc ? m_GlobalStat.m_PreProc : m_GlobalStat.m_Netto);
        // The first break ends the line with code, the others are blank lines: 3 breaks add 1 to
        // m_Count and 2 to m_Blank. A preprocessor flag outranks a code flag.
        m_GlobalStat.m_Blank += count - 1;
    } else {
        (m_bComment ? m_GlobalStat.m_Comment : m_GlobalStat.m_Blank) += count;
    }
    m_bPreProc = m_bCode = m_bComment = false;
}
