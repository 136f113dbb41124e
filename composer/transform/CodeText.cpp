#include "composer/transform/CodeText.h"

#include "foundation/Utf8.h"
#include "scanner/ScanBuffer.h"

#include <algorithm>
#include <cstdio>

Str EscapeForLiteral(const Str& text)
{
    Str escaped;
    return AppendEscapedForLiteral(escaped, text.View());
}

Str& AppendEscapedForLiteral(Str& escaped, std::string_view text)
{
    const auto isSpecial = [](char character) {
        return character == '"' || character == '\\' || character == '\n' ||
               static_cast<unsigned char>(character) >= 0x80;
    };
    std::string_view rest = text;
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

Str& AppendLineDirective(Str& text, int line, std::string_view path)
{
    text << "#line " << line << " \"";
    return AppendEscapedForLiteral(text, path) << '"';
}

Str LineDirective(int line, const Str& path)
{
    Str directive;
    AppendLineDirective(directive, line, path.View());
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

constexpr std::string_view kDirectiveBlanks = " \t";
constexpr std::string_view kIdentifierCharacters = "_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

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

/// The text behind `#word` and the blanks after it, at the start of the text; empty when it is not there.
std::string_view AfterDirective(std::string_view text, std::string_view word)
{
    std::string_view rest = SkipBlanks(text);
    if (rest.empty() || rest[0] != '#')
        return {};
    rest.remove_prefix(std::min(rest.find_first_not_of(kDirectiveBlanks, 1), rest.size()));
    if (rest.substr(0, word.size()) != word || rest.find_first_of(kDirectiveBlanks) != word.size())
        return {};
    return rest.substr(std::min(rest.find_first_not_of(kDirectiveBlanks, word.size()), rest.size()));
}

/// The name after `#word` at the start of the text, and the text behind it; an empty name when it is not there.
std::string_view DirectiveName(std::string_view& text, std::string_view word)
{
    const std::string_view rest = AfterDirective(text, word);
    const std::string_view name = rest.substr(0, rest.find_first_of(" \t\r\n/"));
    if (!name.empty())
        text = rest.substr(name.size());
    return name;
}

/// The name that `#ifndef NAME`, `#if !defined(NAME)` or `#if !defined NAME` at the start of the text tests, and the
/// text behind it; an empty name for any other start, a condition that tests more included.
std::string_view TestedName(std::string_view& text)
{
    if (const std::string_view name = DirectiveName(text, "ifndef"); !name.empty())
        return name;
    std::string_view rest = AfterDirective(text, "if");
    const auto skipBlanks = [&rest] {
        rest.remove_prefix(std::min(rest.find_first_not_of(kDirectiveBlanks), rest.size()));
    };
    const auto take = [&](std::string_view what) {
        skipBlanks();
        const bool found = rest.substr(0, what.size()) == what;
        if (found)
            rest.remove_prefix(what.size());
        return found;
    };
    if (!take("!") || !take("defined") || rest.empty() ||
        (rest[0] != '(' && kDirectiveBlanks.find(rest[0]) == std::string_view::npos))
        return {};
    const bool parenthesized = take("(");
    skipBlanks();
    const std::string_view name = rest.substr(0, std::min(rest.find_first_not_of(kIdentifierCharacters), rest.size()));
    rest.remove_prefix(name.size());
    if (name.empty() || (parenthesized && !take(")")))
        return {};
    skipBlanks();
    if (!rest.empty() && rest[0] != '\r' && rest[0] != '\n' && rest.substr(0, 2) != "//" && rest.substr(0, 2) != "/*")
        return {};
    text = rest;
    return name;
}

} // namespace

Str FindIncludeGuard(std::string_view text)
{
    // A `#pragma once` in front keeps the joined file from being included twice, and hides none of its parts.
    if (std::string_view rest = text; DirectiveName(rest, "pragma") == "once")
        text = rest;
    const std::string_view tested = TestedName(text);
    return !tested.empty() && DirectiveName(text, "define") == tested ? Str(tested) : Str();
}
