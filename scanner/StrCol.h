#pragma once

#include "scanner/OptionalText.h"

#include <memory>

namespace Tavik {

class Unit;

/// Small operations on terminated texts.
class StrCol {
public:
    /// Null for a null text.
    static std::unique_ptr<char[]> dup(const char* text);
    static std::unique_ptr<char[]> dup(const char* text, std::size_t length);

    /// A backspace counts as white space.
    static bool isSpace(char c);
    static bool onlySpaces(const char* text);
    /// Whether the texts differ in more than the amount of white space between and around their words.
    static bool effectivelyDifferent(const char* first, const char* second);

    /// The texts of the unit's tokens, joined; none for a null unit.
    static OptionalText buildString(const Unit* unit);
};

} // namespace Tavik
