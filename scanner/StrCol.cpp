/*
 * Copies, compares and joins texts. Comparing goes word by word, with white space as isSpace()
 * defines it.
 */
#include "scanner/StrCol.h"

#include "scanner/Unit.h"

#include <cstring>

namespace Tavik {

namespace {

const char* skip_spaces(const char* text)
{
    while (StrCol::isSpace(*text))
        ++text;
    return text;
}

/// Takes the next word off the text; empty when there is none.
std::string_view take_word(const char*& text)
{
    const char* start = skip_spaces(text);
    for (text = start; *text && !StrCol::isSpace(*text);)
        ++text;
    return {start, static_cast<std::size_t>(text - start)};
}

} // namespace

std::unique_ptr<char[]> StrCol::dup(const char* text)
{
    return text ? dup(text, std::strlen(text)) : nullptr;
}

std::unique_ptr<char[]> StrCol::dup(const char* text, std::size_t length)
{
    // make_unique zeroes the array, so the extra byte is the terminator.
    auto copy = std::make_unique<char[]>(length + 1);
    std::memcpy(copy.get(), text, length);
    return copy;
}

bool StrCol::isSpace(char c)
{
    // The terminator is not in the list, so a loop over spaces stops at it.
    return std::string_view(" \n\t\f\v\b\r").find(c) != std::string_view::npos;
}

bool StrCol::onlySpaces(const char* text)
{
    return text && *skip_spaces(text) == '\0';
}

bool StrCol::effectivelyDifferent(const char* first, const char* second)
{
    // Two null texts count as different too.
    if (!first || !second)
        return true;
    while (*first || *second) {
        // "a  b" and " a b" give the same words, while "ab" and "a b" differ at the first. A text
        // that has run out gives an empty word.
        if (take_word(first) != take_word(second))
            return true;
    }
    return false;
}

OptionalText StrCol::buildString(const Unit* unit)
{
    if (!unit)
        return {};
    std::string text;
    for (const Token& token : *unit)
        text += token.view();
    return text;
}

} // namespace Tavik
