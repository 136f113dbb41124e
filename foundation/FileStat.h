#pragma once

#include <cstdint>
#include <sys/stat.h>

using PlatformStat = struct ::stat;

/// The platform's status record of a file; all zero until it has been read.
class FileStat : public PlatformStat {
public:
    FileStat() : PlatformStat() {}

    /// Follows symbolic links. A failure leaves the record zero.
    bool stat(const char* path)
    {
        if (::stat(path, this) == 0)
            return true;
        *this = FileStat();
        return false;
    }

    /// Does not follow a symbolic link. A failure leaves the record zero.
    bool lstat(const char* path)
    {
        if (::lstat(path, this) == 0)
            return true;
        *this = FileStat();
        return false;
    }

    bool is_dir() const { return S_ISDIR(st_mode); }

    /// The modification time in nanoseconds since the epoch; `st_mtime` has the whole seconds.
    /// Times beyond the 584 years that fit wrap around.
    std::int64_t GetModiTimeNs() const
    {
        constexpr std::uint64_t kNanosPerSecond = 1'000'000'000;
        return static_cast<std::int64_t>(st_mtim.tv_sec * kNanosPerSecond + st_mtim.tv_nsec);
    }
};
