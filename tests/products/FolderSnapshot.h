#pragma once

#include "tests/support/TempFolder.h"

#include <map>
#include <string>

/// Every entry below a folder, by its relative path, with a file's content or a link's target.
inline std::map<std::string, std::string> Snapshot(const TempFolder& root, const std::string& folder = "")
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.Path(folder))) {
        std::string& content = entries[entry.path().lexically_relative(root.Path(folder))];
        if (entry.is_symlink())
            content = "link to " + std::filesystem::read_symlink(entry).string();
        else
            content = entry.is_directory() ? "folder" : root.Read(entry.path());
    }
    return entries;
}
