#include "composer/Identifier.h"

#include "scanner/Vocabulary.h"

#include <algorithm>
#include <cctype>

Str MakeIdentifier(const Str& name)
{
    Str identifier;
    if (name.IsEmpty() || std::isdigit(static_cast<unsigned char>(name.GetAt(0))))
        identifier << '_';
    for (const char c : name.View()) {
        const auto byte = static_cast<unsigned char>(c);
        identifier << (std::isalnum(byte) || Tavik::is_beyond_ascii(byte) ? c : '_');
    }
    // The standard library's namespace, like a keyword, cannot name a class or namespace of the product.
    if (IsKeyword(identifier.View()) || identifier == "std")
        identifier << '_';
    return identifier;
}

namespace {

/// The keywords of later standards, which the scanner reads as identifiers.
constexpr std::string_view kLaterKeywords[] = {"alignas",   "alignof",       "char8_t",     "char16_t", "char32_t",
                                               "co_await",  "co_return",     "co_yield",    "concept",  "consteval",
                                               "constexpr", "constinit",     "decltype",    "noexcept", "nullptr",
                                               "requires",  "static_assert", "thread_local"};

} // namespace

bool IsKeyword(std::string_view name)
{
    const auto spells = [name](const Tavik::Word& word) { return word.text == name; };
    return std::any_of(std::begin(Tavik::kCKeywords), std::end(Tavik::kCKeywords), spells) ||
           std::any_of(std::begin(Tavik::kCppKeywords), std::end(Tavik::kCppKeywords), spells) ||
           std::find(std::begin(kLaterKeywords), std::end(kLaterKeywords), name) != std::end(kLaterKeywords);
}
