/*
 * Wraps the POSIX regular expression calls, with the compile status as guard: only while it is 0
 * may the expression be matched or freed.
 */
#include "scanner/RegComp.h"

#include "scanner/ErrorSink.h"

namespace Tavik {

RegComp::RegComp(const char* pattern, int flags)
    : m_Pattern(pattern), m_Flags(flags), m_CompileStatus(::regcomp(&m_Expression, pattern, flags))
{
}

bool RegComp::compile(const char* pattern, int flags)
{
    release();
    m_CompileStatus = ::regcomp(&m_Expression, pattern, flags);
    // A status left by the old expression must not show up in comperror.
    m_MatchStatus = 0;
    return m_CompileStatus == 0;
}

bool RegComp::match(const char* text, int flags) const
{
    if (m_CompileStatus != 0)
        return false;
    m_MatchStatus = ::regexec(&m_Expression, text, 0, nullptr, flags);
    return m_MatchStatus == 0;
}

void RegComp::comperror(ErrorSink& sink) const
{
    // A text that does not match is an ordinary outcome, not an error to report.
    if (m_CompileStatus == 0 && (m_MatchStatus == 0 || m_MatchStatus == REG_NOMATCH))
        return;
    char reason[256];
    ::regerror(m_CompileStatus != 0 ? m_CompileStatus : m_MatchStatus, &m_Expression, reason, sizeof reason);
    sink << sev_error << "RegComp: " << reason << endMessage;
}

void RegComp::release()
{
    if (m_CompileStatus == 0)
        ::regfree(&m_Expression);
}

} // namespace Tavik
