/*
 * Builds messages piece by piece and stores each distinct one in a set, while a vector of pointers
 * into that set remembers arrival order. Rehashing an unordered_set never moves its elements, so
 * the pointers hold until their message is erased.
 */
#include "scanner/ErrorCollector.h"

#include <algorithm>

namespace Tavik {

bool ErrorCollector::Msg::operator==(const Msg& other) const
{
    return m_Severity == other.m_Severity && m_Location == other.m_Location && m_Text == other.m_Text;
}

std::size_t ErrorCollector::Msg::hash() const
{
    // Severity and file name are left out; messages that differ only there collide, and operator==
    // separates them.
    return std::hash<std::string>()(m_Text) + (m_Location ? m_Location->line() : 0);
}

void ErrorCollector::Msg::Shift(ErrorSink& sink) const
{
    if (m_Location)
        sink << *m_Location;
    sink << m_Severity << m_Text.c_str() << Tavik::endMessage;
}

ErrorSink& ErrorCollector::operator<<(const ErrorSeverity& severity)
{
    m_Severity = std::max(m_Severity, severity);
    return *this;
}

void ErrorCollector::endMessage()
{
    const auto [message, isNew] = m_Distinct.emplace(m_Severity, m_Location, m_Text.str());
    if (isNew)
        m_Messages.push_back(&*message);
    // Needed for a duplicate too, or its pieces would run into the next message.
    clear();
}

ErrorSeverity ErrorCollector::severity() const
{
    ErrorSeverity highest = sev_none;
    for (const Msg* message : m_Messages)
        highest = std::max(highest, message->severity());
    return highest;
}

void ErrorCollector::index(int count)
{
    // The set entry goes first, while the last pointer can still be followed to it. A negative
    // count empties the collector.
    for (; index() > std::max(count, 0); m_Messages.pop_back())
        m_Distinct.erase(m_Distinct.find(*m_Messages.back()));
}

void ErrorCollector::Shift(ErrorSink& sink)
{
    for (const Msg* message : m_Messages)
        message->Shift(sink);
    index(0);
}

} // namespace Tavik
