/*
 * Defines the severities and the interface through which messages are streamed. A sink gathers the
 * pieces it is given until endMessage closes the message, so a caller that omits it leaves the
 * message open.
 */
#pragma once

#include "scanner/Location.h"

#include <cstdint>

namespace Tavik {

/// How grave a message is. Severities compare by level.
class ErrorSeverity {
public:
    // Only the pointer to the name is kept, so the text must outlive every copy; the constants
    // below pass literals.
    constexpr ErrorSeverity(std::uint16_t level, const char* name) : m_Level(level), m_pName(name) {}

    constexpr std::uint16_t level() const { return m_Level; }
    constexpr const char* name() const { return m_pName; }

    // Names play no part: two severities of level 300 are equal whatever they are called.
    constexpr bool operator==(const ErrorSeverity& other) const { return m_Level == other.m_Level; }
    constexpr bool operator!=(const ErrorSeverity& other) const { return m_Level != other.m_Level; }
    constexpr bool operator<(const ErrorSeverity& other) const { return m_Level < other.m_Level; }
    constexpr bool operator>=(const ErrorSeverity& other) const { return m_Level >= other.m_Level; }

private:
    std::uint16_t m_Level;
    const char* m_pName;
};

inline constexpr ErrorSeverity sev_none{0, "none"};
inline constexpr ErrorSeverity sev_message{100, "message"};
inline constexpr ErrorSeverity sev_warning{200, "warning"};
inline constexpr ErrorSeverity sev_error{300, "error"};
inline constexpr ErrorSeverity sev_fatal{400, "fatal"};

/// Takes messages in pieces: `sink << sev_error << location << "text" << endMessage`.
class ErrorSink {
public:
    virtual ~ErrorSink() = default;

    virtual ErrorSink& operator<<(const char* text) = 0;
    // A std::size_t fits no number overload exactly and makes the call ambiguous, so cast it
    // first.
    virtual ErrorSink& operator<<(long number) = 0;
    virtual ErrorSink& operator<<(unsigned number) = 0;
    virtual ErrorSink& operator<<(int number) = 0;
    virtual ErrorSink& operator<<(short number) = 0;
    virtual ErrorSink& operator<<(char character) = 0;
    virtual ErrorSink& operator<<(double number) = 0;
    // Overriding a single overload hides the rest in the derived class, hence the using
    // declarations in the collectors and streams.
    virtual ErrorSink& operator<<(const ErrorSeverity& severity) = 0;
    virtual ErrorSink& operator<<(const Location& location) = 0;
    virtual ErrorSink& operator<<(const Printable& printable) = 0;
    virtual ErrorSink& operator<<(void (*manipulator)(ErrorSink&)) = 0;

    virtual void endMessage() = 0;
};

// Lets `sink << endMessage` pick the function pointer overload. Inside a sink's members the method
// of the same name hides it, so they write Tavik::endMessage.
inline void endMessage(ErrorSink& sink)
{
    sink.endMessage();
}

} // namespace Tavik
