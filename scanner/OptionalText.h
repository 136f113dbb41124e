#pragma once

#include <optional>
#include <string>

namespace Tavik {

/// An owned text that may be absent, for interfaces in which a null pointer stands for "none".
class OptionalText {
public:
    OptionalText() = default;
    OptionalText(const char* text)
    {
        if (text)
            m_Text = text;
    }
    OptionalText(std::string text) : m_Text(std::move(text)) {}

    /// Null when there is no text.
    const char* c_str() const { return m_Text ? m_Text->c_str() : nullptr; }
    const std::string& operator*() const { return m_Text.value(); } // NOLINT(bugprone-unchecked-optional-access)
    explicit operator bool() const { return m_Text.has_value(); }

private:
    std::optional<std::string> m_Text;
};

} // namespace Tavik
