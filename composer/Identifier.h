#pragma once

#include "foundation/Str.h"

#include <string_view>

/// Makes the name of a layer, binding unit, condition or equation fit for generated code: every character that a
/// C++17 identifier cannot hold, and every byte that is no UTF-8, becomes '_'; a name that is empty or begins with a
/// digit or a combining mark gets a '_' in front, and a keyword or `std` a '_' behind.
Str MakeIdentifier(const Str& name);

/// Spells any name as identifier characters from which the name can be read back: each '_' is doubled, and each byte
/// that the identifier cannot hold where it stands, a digit in front included, becomes '_' and two hexadecimal digits
/// (`net-util` gives `net_2Dutil`, `2d` gives `_32d`). So two names never give one spelling.
Str EscapeToIdentifier(const Str& name);

/// Whether the name is a word of C or C++, such as `int` or `bitand`.
bool IsKeyword(std::string_view name);
