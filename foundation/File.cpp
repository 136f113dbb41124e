/*
 * Reads and writes whole files through a raw descriptor and splits paths as plain text. The public
 * open methods differ only in the flags they pass to Open, and a descriptor of -1 makes later
 * reads and writes fail. The splitting functions build on the position of the last separator or
 * dot.
 */
#include "foundation/File.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr size_t kReadChunkSize = 65535;

/// Repeats a system call for as long as a signal interrupts it.
template <class Call>
auto Uninterrupted(Call call)
{
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

/// Cuts out the character at a position; nothing happens for -1. The results may be `text` itself.
bool SplitAt(const Str& text, int position, Str& before, Str& after)
{
    if (position < 0)
        return false;
    // Both parts are taken before `before` is assigned, since that may overwrite `text`.
    Str head = text.Left(position);
    after = text.From(position + 1);
    before = std::move(head);
    return true;
}

} // namespace

bool File::OpenForReading()
{
    return Open(O_RDONLY);
}

bool File::OpenForWriting(bool create, bool truncate)
{
    return Open(O_WRONLY | (create ? O_CREAT : 0) | (truncate ? O_TRUNC : 0));
}

bool File::CreateNew()
{
    return Open(O_WRONLY | O_CREAT | O_EXCL);
}

bool File::Open(int flags)
{
    Close();
    m_Descriptor = Uninterrupted([&] { return ::open(m_Path, flags, kNewFileMode); });
    return IsOpen();
}

bool File::Read(Str& content)
{
    char chunk[kReadChunkSize];
    for (;;) {
        const ssize_t count = Uninterrupted([&] { return ::read(m_Descriptor, chunk, sizeof chunk); });
        // Zero is the end of the file. After an error, the chunks read so far stay in `content`.
        if (count <= 0)
            return count == 0;
        content.AddDataLen(chunk, count);
    }
}

bool File::Write(std::string_view data)
{
    while (!data.empty()) {
        const ssize_t count = Uninterrupted([&] { return ::write(m_Descriptor, data.data(), data.size()); });
        if (count <= 0)
            return false;
        // A write may take only part of the data; the loop goes on with the rest.
        data.remove_prefix(count);
    }
    // Empty data skips the loop, so a closed file has to be caught here.
    return IsOpen();
}

bool File::Close()
{
    // The descriptor is given up before closing, so a failed close is not repeated.
    return IsOpen() && ::close(std::exchange(m_Descriptor, -1)) == 0;
}

int File::GetLastFileSepPos(const Str& path)
{
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

Str File::ExtractFilePath(const Str& path)
{
    return path.Left(std::max(GetLastFileSepPos(path), 0));
}

Str File::ExtractFileName(const Str& path)
{
    return path.From(GetLastFileSepPos(path) + 1);
}

bool File::SplitFilePath(const Str& path, Str& dir, Str& name)
{
    return SplitAt(path, GetLastFileSepPos(path), dir, name);
}

bool File::SplitFileName(const Str& file, Str& stem, Str& ext)
{
    return SplitAt(file, file.ReverseFind('.'), stem, ext);
}

bool File::SplitFilePath(const Str& path, Str& dir, Str& stem, Str& ext)
{
    if (!SplitFilePath(path, dir, stem))
        stem = path;
    // The folder is already cut off, so a dot in its name does not count: "a.b/c" has no
    // extension, while "a/b.c.d" gives "b.c" and "d".
    return SplitFileName(stem, stem, ext);
}
