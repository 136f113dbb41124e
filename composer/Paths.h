#pragma once

#include "foundation/Str.h"

/// The absolute path, free of links, "." and "..", of something that need not exist yet.
Str ResolvePath(const Str& path);

/// The text that a symbolic link holds; empty for anything else.
Str ReadSymbolicLink(const Str& path);

/// Where a link in the folder leads: a relative target starts from there.
Str ResolveLinkTarget(const Str& folder, const Str& target);

bool IsRegularFile(const Str& path);

/// False for a pipe or a device too, whose reading might never end.
bool ReadRegularFile(const Str& path, Str& content);
