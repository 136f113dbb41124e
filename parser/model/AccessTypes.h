#pragma once

#include "scanner/CTokens.h"

#include <cstdint>

/// The access of a class member or of a base-list entry.
enum class AccessTypes : std::uint8_t { None = 0, Public = 1, Private = 2, Protected = 3, Mixin = 4 };

/// None for a token kind that is no access word.
AccessTypes ConvertToAccessType(int tokenKind);

/// Both write None as public.
const char* ConvertAccessTypeToString(AccessTypes access);
Tavik::CTokens ConvertAccessTypeToCToken(AccessTypes access);
