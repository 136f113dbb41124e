#pragma once

#include "foundation/Str.h"

#include <string_view>

/// The text with each byte that a terminal or an XML file cannot show as it is written as "\xHH": the control bytes
/// but tab and line feed, and the bytes of no UTF-8 character that XML may hold. All other text stays as it is.
Str ShownText(std::string_view text);
