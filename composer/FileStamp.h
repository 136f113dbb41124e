#pragma once

#include "foundation/Str.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <utility>

/// What a file looked like at one moment: enough to tell later, as a rule without reading it, whether it changed.
class FileStamp {
public:
    /// Of a file not looked at yet.
    explicit FileStamp(Str path = {}) : m_Path(std::move(path)) {}

    /// Size and modification time.
    static FileStamp Of(const Str& path);
    /// For a file that users edit. The time of its last status change gives away a replacement that kept the old
    /// modification time. A file so new that a second edit could still get the same times is hashed as well.
    static FileStamp OfSource(const Str& path);
    /// The same, from the status that the system gave of the file at the path.
    static FileStamp OfSource(const Str& path, const struct stat& status);
    static std::optional<FileStamp> Parse(std::string_view text);
    /// Never 0.
    static uint64_t Hash(std::string_view data);
    static uint64_t HashFile(const Str& path);

    /// Whether the file is as it was at the earlier stamp.
    bool Matches(const FileStamp& earlier) const;
    const Str& GetPath() const { return m_Path; }
    uint64_t GetSize() const { return m_Size; }
    /// Four numbers and the path.
    Str AsString() const;

private:
    static FileStamp Take(const Str& path);
    static FileStamp Take(const Str& path, const struct stat& status);

    Str m_Path;
    /// All numbers are 0 for a missing file; times are in nanoseconds.
    uint64_t m_Size = 0;
    uint64_t m_Modified = 0;
    uint64_t m_StatusChanged = 0;
    uint64_t m_ContentHash = 0;
};
