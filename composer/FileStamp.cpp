/*
 * Captures a file's size and times so that two captures can be compared later to see whether the
 * file changed. All the stamps taken from disk pass through Take; Of then drops the status time,
 * while OfSource adds a content hash when the file is very fresh. AsString and Parse share one
 * field order and must change together.
 */
#include "composer/FileStamp.h"

#include "composer/Paths.h"
#include "foundation/File.h"

#include <charconv>
#include <ctime>

namespace {

constexpr uint64_t kMillisecond = 1'000'000;
constexpr uint64_t kSecond = 1000 * kMillisecond;

uint64_t InNanoseconds(const timespec& time)
{
    return static_cast<uint64_t>(time.tv_sec) * kSecond + static_cast<uint64_t>(time.tv_nsec);
}

/// Whether a file changed right now might get the given time. File systems take their times from a coarse clock,
/// and some keep only every other second.
bool IsWithinClockTick(uint64_t fileTime)
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    // A time of exactly 7 s counts as fresh until 9 s, one of 7.5 s until 7.52 s. A time ahead of
    // the clock is fresh too.
    const uint64_t tick = fileTime % kSecond == 0 ? 2 * kSecond : 20 * kMillisecond;
    return InNanoseconds(now) <= fileTime + tick;
}

} // namespace

FileStamp FileStamp::Of(const Str& path)
{
    FileStamp stamp = Take(path);
    // With 0 here, a change of status alone, such as of permissions, does not count. Such a stamp
    // cannot match one from OfSource of an existing file.
    stamp.m_StatusChanged = 0;
    return stamp;
}

FileStamp FileStamp::OfSource(const Str& path)
{
    FileStat status;
    status.stat(path);
    return OfSource(path, status);
}

FileStamp FileStamp::OfSource(const Str& path, const struct stat& status)
{
    FileStamp stamp = Take(path, status);
    if (IsWithinClockTick(stamp.m_StatusChanged))
        stamp.m_ContentHash = HashFile(path);
    return stamp;
}

FileStamp FileStamp::Take(const Str& path)
{
    FileStat status;
    status.stat(path);
    return Take(path, status);
}

FileStamp FileStamp::Take(const Str& path, const struct stat& status)
{
    FileStamp stamp(path);
    stamp.m_Size = status.st_size;
    stamp.m_Modified = InNanoseconds(status.st_mtim);
    stamp.m_StatusChanged = InNanoseconds(status.st_ctim);
    return stamp;
}

bool FileStamp::Matches(const FileStamp& earlier) const
{
    // The cheap comparisons come first, so the file is read only when they all agree and the
    // earlier stamp has a hash. This stamp's own hash is not consulted.
    return m_Path == earlier.m_Path && m_Size == earlier.m_Size && m_Modified == earlier.m_Modified &&
           m_StatusChanged == earlier.m_StatusChanged &&
           (earlier.m_ContentHash == 0 || earlier.m_ContentHash == HashFile(m_Path));
}

Str FileStamp::AsString() const
{
    Str text;
    for (const uint64_t number : {m_Size, m_Modified, m_StatusChanged, m_ContentHash})
        text << number << ' ';
    return text << m_Path;
}

std::optional<FileStamp> FileStamp::Parse(std::string_view text)
{
    FileStamp stamp;
    for (uint64_t* number : {&stamp.m_Size, &stamp.m_Modified, &stamp.m_StatusChanged, &stamp.m_ContentHash}) {
        const size_t blank = text.find(' ');
        if (blank == std::string_view::npos ||
            std::from_chars(text.data(), text.data() + blank, *number).ec != std::errc())
            return std::nullopt;
        text.remove_prefix(blank + 1);
    }
    // The path is whatever follows the fourth blank, so it may itself contain blanks.
    stamp.m_Path = text;
    return stamp;
}

uint64_t FileStamp::Hash(std::string_view data)
{
    // Another build of the program may hash otherwise; it rebuilds everything anyway.
    return std::hash<std::string_view>()(data) | 1;
}

uint64_t FileStamp::HashFile(const Str& path)
{
    Str content;
    ReadRegularFile(path, content);
    return Hash(content.View());
}
