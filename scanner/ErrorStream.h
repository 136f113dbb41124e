#pragma once

#include "scanner/MessageBuilder.h"

namespace Tavik {

/// Prints each message as one line: "a.h:12: error: Unknown token".
class ErrorStream : public MessageBuilder {
public:
    explicit ErrorStream(std::ostream& out) : m_Out(out) {}

    using MessageBuilder::operator<<;
    /// The last severity streamed into a message holds.
    ErrorSink& operator<<(const ErrorSeverity& severity) override;
    void endMessage() override;

    /// The highest severity since the last reset, of silent messages too.
    ErrorSeverity severity() const { return m_Highest; }
    void reset();

    void silent() { m_bSilent = true; }
    void loud() { m_bSilent = false; }

private:
    void output();

    std::ostream& m_Out;
    ErrorSeverity m_Highest = sev_none;
    bool m_bSilent = false;
};

} // namespace Tavik
