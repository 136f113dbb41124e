#pragma once

#include <cstdint>

namespace Tavik {

/// Tells which recognizer a token came from. There are only those that Token names, and the empty one.
class LanguageID {
public:
    constexpr LanguageID() = default;

    constexpr bool operator==(LanguageID other) const { return m_Index == other.m_Index; }
    constexpr bool operator!=(LanguageID other) const { return m_Index != other.m_Index; }
    /// The language's name; null for the empty one.
    constexpr operator const char*() const { return kNames[m_Index]; }

private:
    friend class Token;

    // From Cpp on, the languages are those of code tokens.
    enum Index : std::uint8_t {
        None,
        Comment,
        Pre,
        MacroOp,
        Dir,
        White,
        Cpp,
        Keyword,
        Identifier,
        Wildcard,
        Open,
        Comma,
        Close
    };
    static constexpr const char* kNames[] = {
        nullptr, "Comment",     "Preprocessor",   "Pre macro op", "Directive", "Whitespace",
        "C++",   "C++ keyword", "C++ identifier", "Wildcard",     "(",         ",",
        ")"};

    constexpr explicit LanguageID(Index index) : m_Index(index) {}

    Index m_Index = None;
};

} // namespace Tavik
