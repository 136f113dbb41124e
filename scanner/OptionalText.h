#pragma once

#include <string>

namespace Tavik {

/// An owned text that may be absent, for interfaces in which a null pointer stands for "none".
class OptionalText {
public:
    OptionalText() = default;
    OptionalText(const char* text) : m_Text(text ? text : ""), m_bPresent(text != nullptr) {}
    OptionalText(std::string text) : m_Text(std::move(text)), m_bPresent(true) {}

    /// Null when there is no text.
    const char* c_str() const { return m_bPresent ? m_Text.c_str() : nullptr; }
    /// Empty when there is no text.
    const std::string& operator*() const { return m_Text; }
    explicit operator bool() const { return m_bPresent; }

private:
    std::string m_Text;
    bool m_bPresent = false;
};

} // namespace Tavik
