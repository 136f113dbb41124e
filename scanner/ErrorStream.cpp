#include "scanner/ErrorStream.h"

#include <algorithm>

namespace Tavik {

ErrorSink& ErrorStream::operator<<(const ErrorSeverity& severity)
{
    m_Highest = std::max(m_Highest, severity);
    return MessageBuilder::operator<<(severity);
}

void ErrorStream::endMessage()
{
    if (!m_bSilent)
        output();
    clear();
}

void ErrorStream::reset()
{
    m_Highest = sev_none;
    clear();
}

void ErrorStream::output()
{
    // Put together first: on an unbuffered stream every piece would be a system call.
    std::ostringstream line;
    if (m_Location && m_Location->filename().name())
        line << *m_Location << ": ";
    if (m_Severity != sev_none)
        line << m_Severity.name() << ": ";
    line << m_Text.str() << '\n';
    m_Out << line.str() << std::flush;
}

} // namespace Tavik
