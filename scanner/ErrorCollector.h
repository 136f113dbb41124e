#pragma once

#include "scanner/MessageBuilder.h"

#include <unordered_set>
#include <vector>

namespace Tavik {

/// Keeps messages, each once, until they are handed on to another sink.
class ErrorCollector : public MessageBuilder {
public:
    /// One finished message.
    class Msg {
    public:
        Msg(ErrorSeverity severity, std::string text) : Msg(severity, std::nullopt, std::move(text)) {}
        Msg(ErrorSeverity severity, std::optional<Location> location, std::string text)
            : m_Severity(severity), m_Location(std::move(location)), m_Text(std::move(text))
        {
        }

        ErrorSeverity severity() const { return m_Severity; }
        bool operator==(const Msg& other) const;
        std::size_t hash() const;
        void Shift(ErrorSink& sink) const;

    private:
        ErrorSeverity m_Severity;
        std::optional<Location> m_Location;
        std::string m_Text;
    };

    using MessageBuilder::operator<<;
    /// The highest severity streamed into a message holds.
    ErrorSink& operator<<(const ErrorSeverity& severity) override;
    void endMessage() override;

    /// The highest severity among the collected messages.
    ErrorSeverity severity() const;
    /// The number of collected messages.
    int index() const { return static_cast<int>(m_Messages.size()); }
    /// Drops all but the first `count` messages.
    void index(int count);
    /// Hands the messages on, in order, and forgets them.
    void Shift(ErrorSink& sink);

private:
    struct Hash {
        std::size_t operator()(const Msg& message) const { return message.hash(); }
    };

    std::unordered_set<Msg, Hash> m_Distinct;
    std::vector<const Msg*> m_Messages;
};

} // namespace Tavik
