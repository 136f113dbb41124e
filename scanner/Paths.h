#pragma once

#include "scanner/OptionalText.h"

#include <string_view>

namespace Tavik {

class ErrorSink;

/// A longer chain of symbolic links is taken for a cycle.
constexpr int kMaxLinkChain = 64;

/// Everything up to and including the last "/".
std::string_view folder_part(std::string_view path);
/// Everything after the last "/": a back-slash is a character of the name.
std::string_view name_part(std::string_view path);

/// Puts a "/" between the two unless the folder ends with one.
std::string join_path(std::string_view folder, std::string_view name);

/// A relative path gets the current folder in front; none when that cannot be read.
OptionalText anchored_path(const std::string& path, ErrorSink* sink = nullptr);

/// The absolute path without links and dots; none when the path does not exist.
OptionalText canonical_path(const std::string& path);

/// Replaces the path of a symbolic link by the path of its target; false for any other path.
bool follow_link(std::string& path);

} // namespace Tavik
