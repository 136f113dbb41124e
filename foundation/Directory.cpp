/*
 * Wraps the POSIX folder calls and works out paths. A listing runs from Open through NextEntry to
 * Close, which share one stream pointer that is null while nothing is open. MakeAbsPath asks the
 * file system, whereas MakeRelPath and GetCommonParrent only compare characters.
 */
#include "foundation/Directory.h"

#include "foundation/FileStat.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace {

constexpr mode_t kNewFolderMode = 0777;

void NormalizeSeparators(Str& path)
{
    path.Replace('\\', '/').TrimRight('/');
}

/// The length of the leading components that two paths share, with the '/' behind them.
size_t SharedFoldersLength(std::string_view first, std::string_view second)
{
    const auto* difference = std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first;
    // For "/a/bc" and "/a/bd" the texts part at 4, the last '/' before that is at 2, and the
    // result is 3. Without a '/', npos + 1 wraps to 0.
    return first.substr(0, difference - first.begin()).rfind('/') + 1;
}

} // namespace

bool Directory::Open(const char* path)
{
    Close();
    m_pStream = ::opendir(path);
    if (!m_pStream)
        m_pLastError = "failed to open dir";
    return m_pStream != nullptr;
}

const char* Directory::NextEntry()
{
    if (!m_pStream)
        return nullptr;
    while (const dirent* entry = ::readdir(m_pStream)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            m_EntryType = entry->d_type;
            return entry->d_name;
        }
    }
    return nullptr;
}

bool Directory::Close()
{
    if (!m_pStream)
        return false;
    // The pointer is cleared even when closing fails, so the destructor does not close the stream
    // twice.
    if (::closedir(std::exchange(m_pStream, nullptr)) == 0)
        return true;
    m_pLastError = "failed to close dir";
    return false;
}

char* Directory::getcwd(char* buffer, size_t size)
{
    return ::getcwd(buffer, size);
}

bool Directory::chdir(const char* path)
{
    return ::chdir(path) == 0;
}

bool Directory::mkdir(const char* path)
{
    return ::mkdir(path, kNewFolderMode) == 0;
}

/// A back-slash is part of a folder's name here: the callers have read those of the user's paths as slashes already.
bool Directory::CreateRecursive(Str path)
{
    path.TrimRight('/');
    // Starting at 1 skips the root's slash: "/a/b" makes "/a" here and "/a/b" below. Failures are
    // ignored, as a folder may exist already.
    for (int slash = path.Find('/', 1); slash >= 0; slash = path.Find('/', slash + 1))
        mkdir(path.Left(slash));
    return mkdir(path);
}

bool Directory::exists(const char* path)
{
    FileStat status;
    return status.stat(path) && status.is_dir() && ::faccessat(AT_FDCWD, path, X_OK, AT_EACCESS) == 0;
}

Str Directory::CurrentDir()
{
    std::error_code failure;
    return std::filesystem::current_path(failure).c_str();
}

Str Directory::MakeAbsPath(const Str& dir)
{
    char resolved[PATH_MAX];
    return exists(dir) && ::realpath(dir, resolved) ? resolved : "";
}

Str Directory::MakeAbsPath(const Str& dir, const Str& rel)
{
    return MakeAbsPath(dir + "/" + rel);
}

Str Directory::MakeRelPath(Str base, Str path)
{
    // Trimming empties "/", so the root has to be recognised first.
    const bool isRoot = path == "/";
    NormalizeSeparators(base);
    NormalizeSeparators(path);
    if (path.length() < base.length())
        return isRoot ? Str("/") : path;
    if (path == base)
        return "./";
    if (base.IsEmpty())
        return "./" + path.TrimLeft('/');

    // From "/a/b/c" to "/a/d/e", 3 characters are shared; the rest of the base, "b/c", holds one
    // '/', which adds a second "../" and gives "../../d/e".
    const size_t shared = SharedFoldersLength(base.View(), path.View());
    Str result = "../";
    for (const char c : base.View().substr(shared))
        if (c == '/')
            result << "../";
    return result << path.View().substr(shared);
}

Str Directory::GetCommonParrent(Str first, Str second)
{
    NormalizeSeparators(first);
    NormalizeSeparators(second);
    if (first == second)
        return first;
    const size_t shared = SharedFoldersLength(first.View(), second.View());
    // Drops the '/' behind the shared part; when only the root is shared, the result is empty.
    return first.Left(shared > 0 ? shared - 1 : 0);
}
