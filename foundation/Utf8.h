#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

/// The character of well-formed UTF-8 that the text begins with, and its length; a length of 0 for any other byte,
/// ASCII included: a stray continuation byte, an encoding that is too long, a surrogate or what lies beyond U+10FFFF.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text);
