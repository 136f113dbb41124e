#pragma once

#include "foundation/Str.h"

#include <string_view>

/// The text as it must be written between the quotes of a string literal, and of a line directive: a byte of no UTF-8
/// character becomes an octal escape, which compilers read back as the byte.
Str EscapeForLiteral(const Str& text);
/// The same, appended to `escaped`.
Str& AppendEscapedForLiteral(Str& escaped, std::string_view text);

/// The directive, without a line break, that makes the line after it count as `line` of the file `path`.
Str LineDirective(int line, const Str& path);
/// The same directive, appended to `text`.
Str& AppendLineDirective(Str& text, int line, std::string_view path);

/// Whether the text's last line ends in a backslash, blanks behind it aside, which would continue it into what is
/// written next.
bool EndsInBackslash(std::string_view text);
/// The name that a header's include guard tests, `#ifndef NAME` (or `#if !defined(NAME)`) and `#define NAME` in front
/// of all else but blanks, comments and a `#pragma once`; empty when the text begins otherwise.
Str FindIncludeGuard(std::string_view text);

/// Joins two lists of arguments, parameters or initialisers, either of which may be empty.
Str JoinLists(const Str& first, const Str& second);
