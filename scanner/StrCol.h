#pragma once

#include "scanner/OptionalText.h"

#include <memory>
#include <string_view>

namespace Tavik {

class Unit;

/// Small operations on terminated texts.
class StrCol {
public:
    /// Null for a null text.
    static std::unique_ptr<char[]> dup(const char* text);
    static std::unique_ptr<char[]> dup(const char* text, std::size_t length);

    /// Looks for each line feed with memchr: a text is often a whole stretch of a file, long beside its lines.
    static int count_line_feeds(std::string_view text)
    {
        int count = 0;
        for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
            ++count;
        return count;
    }
    /// A backspace counts as white space.
    static bool isSpace(char c);
    static bool onlySpaces(const char* text);
    /// Whether the texts differ in more than the amount of white space between and around their words.
    static bool effectivelyDifferent(const char* first, const char* second);

    /// The texts of the unit's tokens, joined; none for a null unit.
    static OptionalText buildString(const Unit* unit);
};

} // namespace Tavik
