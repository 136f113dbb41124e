#pragma once

#include "foundation/Str.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

/// Reads numbers from text.
class Integer {
public:
    /// As `strtol`, within the range of an int; a malformed text is not reported.
    static int parseInt(const Str* text, int base)
    {
        return static_cast<int>(std::clamp<long>(std::strtol(text->c_str(), nullptr, base), INT_MIN, INT_MAX));
    }
};
