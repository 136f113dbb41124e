/*
 * Turns a chain of << calls into one pending message. Text, numbers and printables are appended to
 * a string stream, while severity and location are kept aside, the latest of each replacing the
 * one before. A manipulator is called with the sink itself, so it can act on what has been
 * gathered, and clear returns all three fields to their initial state.
 */
#pragma once

#include "scanner/ErrorSink.h"

#include <optional>
#include <sstream>

namespace Tavik {

/// A sink that gathers the pieces of the message under way. What becomes of it is left to the derived class.
class MessageBuilder : public ErrorSink {
public:
    // A null pointer must not reach a standard stream, so it adds nothing.
    ErrorSink& operator<<(const char* text) override { return append(text ? text : ""); }
    ErrorSink& operator<<(long number) override { return append(number); }
    ErrorSink& operator<<(unsigned number) override { return append(number); }
    ErrorSink& operator<<(int number) override { return append(number); }
    ErrorSink& operator<<(short number) override { return append(number); }
    ErrorSink& operator<<(char character) override { return append(character); }
    ErrorSink& operator<<(double number) override { return append(number); }
    ErrorSink& operator<<(const Printable& printable) override { return append(printable); }

    ErrorSink& operator<<(const ErrorSeverity& severity) override
    {
        m_Severity = severity;
        return *this;
    }

    ErrorSink& operator<<(const Location& location) override
    {
        m_Location = location;
        return *this;
    }

    ErrorSink& operator<<(void (*manipulator)(ErrorSink&)) override
    {
        manipulator(*this);
        return *this;
    }

    /// Drops the message under way.
    void clear()
    {
        m_Severity = sev_none;
        m_Location.reset();
        m_Text.str({});
    }

protected:
    ErrorSeverity m_Severity = sev_none;
    // Has no value until a location is sent, which tells "none given" from an empty location.
    std::optional<Location> m_Location;
    std::ostringstream m_Text;

private:
    template <class T>
    ErrorSink& append(const T& piece)
    {
        m_Text << piece;
        return *this;
    }
};

} // namespace Tavik
