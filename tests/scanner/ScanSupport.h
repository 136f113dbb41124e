#pragma once

#include "scanner/CScanner.h"
#include "scanner/ErrorStream.h"
#include "scanner/Source.h"
#include "scanner/StrCol.h"

#include <sstream>
#include <string>
#include <string_view>

/// The text as the scanner sees it: each backslash that ends a line is gone, with its line break.
inline std::string WithoutContinuations(std::string_view text)
{
    std::string kept;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (Tavik::continuation_length(text.substr(at)) > 0)
            at = text.find('\n', at);
        else
            kept += text[at];
    }
    return kept;
}

/// A sink whose messages a test can read.
struct Messages {
    std::string Take()
    {
        std::string text = out.str();
        out.str({});
        return text;
    }

    std::ostringstream out;
    Tavik::ErrorStream sink{out};
};

/// A source that claims the given size, and answers `atEnd` once its text is used up.
class TextSource : public Tavik::Source {
public:
    explicit TextSource(std::string_view text, long size = -1, long atEnd = 0)
        : m_Text(text), m_Size(size), m_AtEnd(atEnd)
    {
    }

    long read(char* buffer, long count) override
    {
        if (m_Text.empty())
            return std::exchange(m_AtEnd, 0);
        const std::size_t copied = m_Text.copy(buffer, count);
        m_Text.remove_prefix(copied);
        return static_cast<long>(copied);
    }

    long size() override { return m_Size; }

private:
    std::string_view m_Text;
    long m_Size;
    long m_AtEnd;
};

inline std::string Joined(const Tavik::Unit& unit)
{
    return *Tavik::StrCol::buildString(&unit);
}

inline void Scan(std::string_view text, Tavik::Unit& unit)
{
    Messages messages;
    Tavik::CScanner(messages.sink).fill_unit(text, unit);
}
