#pragma once

#include "foundation/Chars.h"
#include "foundation/Str.h"

#include <algorithm>

/// The absolute path, free of links, "." and "..", of something that need not exist yet.
Str ResolvePath(const Str& path);

/// The text that a symbolic link holds; empty for anything else.
Str ReadSymbolicLink(const Str& path);

/// Where a link in the folder leads: a relative target starts from there.
Str ResolveLinkTarget(const Str& folder, const Str& target);

/// Case does not matter.
template <size_t Count>
bool HasExtension(const Str& path, const char* const (&extensions)[Count])
{
    const int dot = path.ReverseFind('.');
    return dot >= 0 && std::any_of(extensions, extensions + Count, [&](const char* extension) {
               return Chars::CompareNoCase(path.c_str() + dot + 1, extension) == 0;
           });
}

/// Follows a symbolic link.
bool IsRegularFile(const Str& path);
/// A file of its own, not a link to one.
bool IsPlainFile(const Str& path);

/// False for a pipe or a device too, whose reading might never end.
bool ReadRegularFile(const Str& path, Str& content);
