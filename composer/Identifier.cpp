/*
 * Turns arbitrary names into identifier characters, in a readable way that may merge names and in
 * a reversible way that keeps them apart. Both walk the name front to back, handling ASCII by byte
 * and the rest by decoded UTF-8 character, and consult the same range tables. IsKeyword serves the
 * readable way, which must not yield a reserved word.
 */
#include "composer/Identifier.h"

#include "foundation/Utf8.h"
#include "scanner/Vocabulary.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>
#include <utility>

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

/// The characters beyond ASCII that a C++17 identifier may hold, and those of them that may not begin one.
constexpr CodeRange kIdentifierCharacters[] = {
    {0xA8, 0xA8},       {0xAA, 0xAA},       {0xAD, 0xAD},       {0xAF, 0xAF},       {0xB2, 0xB5},
    {0xB7, 0xBA},       {0xBC, 0xBE},       {0xC0, 0xD6},       {0xD8, 0xF6},       {0xF8, 0xFF},
    {0x100, 0x167F},    {0x1681, 0x180D},   {0x180F, 0x1FFF},   {0x200B, 0x200D},   {0x202A, 0x202E},
    {0x203F, 0x2040},   {0x2054, 0x2054},   {0x2060, 0x206F},   {0x2070, 0x218F},   {0x2460, 0x24FF},
    {0x2776, 0x2793},   {0x2C00, 0x2DFF},   {0x2E80, 0x2FFF},   {0x3004, 0x3007},   {0x3021, 0x302F},
    {0x3031, 0x303F},   {0x3040, 0xD7FF},   {0xF900, 0xFD3D},   {0xFD40, 0xFDCF},   {0xFDF0, 0xFE44},
    {0xFE47, 0xFFFD},   {0x10000, 0x1FFFD}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}, {0x40000, 0x4FFFD},
    {0x50000, 0x5FFFD}, {0x60000, 0x6FFFD}, {0x70000, 0x7FFFD}, {0x80000, 0x8FFFD}, {0x90000, 0x9FFFD},
    {0xA0000, 0xAFFFD}, {0xB0000, 0xBFFFD}, {0xC0000, 0xCFFFD}, {0xD0000, 0xDFFFD}, {0xE0000, 0xEFFFD},
};
constexpr CodeRange kNotInitialCharacters[] = {{0x300, 0x36F}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};

template <size_t N>
bool IsIn(const CodeRange (&ranges)[N], char32_t code)
{
    // Both ends of a range belong to it, so a single character is written as a range with equal
    // ends.
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
}

} // namespace

Str MakeIdentifier(const Str& name)
{
    Str identifier;
    std::string_view rest = name.View();
    // The cast matters: the character functions are undefined for negative values, which a plain
    // char above 0x7F can have.
    if (rest.empty() || std::isdigit(static_cast<unsigned char>(rest[0])))
        identifier << '_';
    while (!rest.empty()) {
        const auto byte = static_cast<unsigned char>(rest[0]);
        if (byte < 0x80) {
            // Different names can meet here: `a-b` and `a_b` both give `a_b`.
            identifier << (std::isalnum(byte) ? rest[0] : '_');
            rest.remove_prefix(1);
            continue;
        }
        // A character that no identifier may hold becomes one '_', as does each byte that is no UTF-8.
        const auto [code, length] = DecodeUtf8(rest);
        if (length > 0 && IsIn(kIdentifierCharacters, code)) {
            // Only a mark at the very front needs this; after any output the identifier is no
            // longer empty.
            if (identifier.IsEmpty() && IsIn(kNotInitialCharacters, code))
                identifier << '_';
            identifier << rest.substr(0, length);
        } else {
            identifier << '_';
        }
        // Bytes that do not decode have length 0; stepping over at least one keeps the loop from
        // running forever.
        rest.remove_prefix(std::max<size_t>(length, 1));
    }
    // The standard library's namespace, like a keyword, cannot name a class or namespace of the product.
    if (IsKeyword(identifier.View()) || identifier == "std")
        identifier << '_';
    // The suffix comes last because only the finished spelling can be compared with the keywords:
    // `int` gives `int_`.
    return identifier;
}

Str EscapeToIdentifier(const Str& name)
{
    Str identifier;
    const auto escape = [&identifier](std::string_view bytes) {
        constexpr char kHexDigits[] = "0123456789ABCDEF";
        for (const char character : bytes) {
            const auto byte = static_cast<unsigned char>(character);
            // A character of several bytes gives one group for each: U+00D7, the bytes C3 97,
            // becomes `_C3_97`.
            identifier << '_' << kHexDigits[byte >> 4] << kHexDigits[byte & 0xF];
        }
    };
    std::string_view rest = name.View();
    while (!rest.empty()) {
        const auto byte = static_cast<unsigned char>(rest[0]);
        // Every branch below writes something, so this holds for the first character only.
        const bool initial = identifier.IsEmpty();
        size_t length = 1;
        bool kept = std::isalpha(byte) || (std::isdigit(byte) && !initial);
        if (byte >= 0x80) {
            const auto [code, size] = DecodeUtf8(rest);
            length = std::max<size_t>(size, 1);
            // A byte that does not decode is escaped alone, with length 1, so that decoding can
            // resume at the next byte.
            kept = size > 0 && IsIn(kIdentifierCharacters, code) && !(initial && IsIn(kNotInitialCharacters, code));
        }
        // Doubling keeps a written `_` distinct from the start of an escape: `_2D` gives `__2D`,
        // while `-` gives `_2D`.
        if (byte == '_')
            identifier << "__";
        else if (kept)
            identifier << rest.substr(0, length);
        else
            escape(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    // An empty name stays empty and a keyword stays a keyword, unlike in MakeIdentifier.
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
    // Asked for the name of a layer with each method that it refines.
    static const std::unordered_set<std::string_view> keywords = [] {
        // The set stores views, not copies, so the keyword texts must live as long as it does.
        // Words that several tables share are kept once.
        std::unordered_set<std::string_view> words(std::begin(kLaterKeywords), std::end(kLaterKeywords));
        for (const Tavik::Word& word : Tavik::kCKeywords)
            words.emplace(word.text);
        for (const Tavik::Word& word : Tavik::kCppKeywords)
            words.emplace(word.text);
        return words;
    }();
    return keywords.count(name) > 0;
}
