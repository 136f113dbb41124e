#include "composer/transform/CodeText.h"

#include "foundation/Utf8.h"
#include "scanner/ScanBuffer.h"

#include <algorithm>
#include <cstdio>

Str EscapeForLiteral(const Str& text)
{
    const auto isSpecial = [](char character) {
        return character == '"' || character == '\\' || character == '\n' ||
               static_cast<unsigned char>(character) >= 0x80;
    };
    Str escaped;
    std::string_view rest = text.View();
    for (auto special = std::find_if(rest.begin(), rest.end(), isSpecial); special != rest.end();
         special = std::find_if(rest.begin(), rest.end(), isSpecial)) {
        escaped << rest.substr(0, special - rest.begin());
        rest.remove_prefix(special - rest.begin());
        const size_t length = DecodeUtf8(rest).second;
        if (length > 0) {
            escaped << rest.substr(0, length);
        } else if (rest[0] == '\n') {
            escaped << "\\n";
        } else if (rest[0] == '"' || rest[0] == '\\') {
            escaped << '\\' << rest[0];
        } else { // a compiler may refuse a byte of no UTF-8 character in a literal, but not its octal escape
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(rest[0]));
            escaped << octal;
        }
        rest.remove_prefix(std::max<size_t>(length, 1));
    }
    escaped << rest;
    return escaped;
}

Str& AppendLineDirective(Str& text, int line, std::string_view escapedPath)
{
    return text << "#line " << line << " \"" << escapedPath << '"';
}

Str LineDirective(int line, const Str& path)
{
    Str directive;
    AppendLineDirective(directive, line, EscapeForLiteral(path).View());
    return directive;
}

bool EndsInBackslash(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(Tavik::kSpliceBlanks);
    return last != std::string_view::npos && text[last] == '\\';
}

Str JoinLists(const Str& first, const Str& second)
{
    return first + (first.IsEmpty() || second.IsEmpty() ? "" : ", ") + second;
}

namespace {

/// The rest of the text after its blanks and comments.
std::string_view SkipBlanks(std::string_view text)
{
    for (;;) {
        text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
        if (text.substr(0, 2) == "//")
            text.remove_prefix(std::min(text.find('\n'), text.size()));
        else if (text.substr(0, 2) == "/*")
            text.remove_prefix(std::min(text.find("*/", 2) + 2, text.size()));
        else
            return text;
    }
}

/// The name after `#word` at the start of the text, and the text behind it; an empty name when it is not there.
std::string_view DirectiveName(std::string_view& text, std::string_view word)
{
    constexpr std::string_view kBlanks = " \t";
    std::string_view rest = SkipBlanks(text);
    if (rest.empty() || rest[0] != '#')
        return {};
    rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks, 1), rest.size()));
    if (rest.substr(0, word.size()) != word || rest.find_first_of(kBlanks) != word.size())
        return {};
    rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks, word.size()), rest.size()));
    const std::string_view name = rest.substr(0, rest.find_first_of(" \t\r\n/"));
    text = rest.substr(name.size());
    return name;
}

} // namespace

Str FindIncludeGuard(std::string_view text)
{
    const std::string_view tested = DirectiveName(text, "ifndef");
    return !tested.empty() && DirectiveName(text, "define") == tested ? Str(tested) : Str();
}
