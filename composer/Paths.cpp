#include "composer/Paths.h"

#include "foundation/File.h"
#include "foundation/TextFile.h"
#include "scanner/SysCall.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace fs = std::filesystem;

Str ResolvePath(const Str& path)
{
    std::error_code error;
    fs::path resolved = fs::absolute(path.c_str(), error);
    // The first pass takes "missing/../link" to "link"; only the second sees that this is a link. Without a ".." the
    // first pass leaves nothing for a second: what it did not resolve stands behind a part that is missing.
    const bool climbs =
        std::any_of(resolved.begin(), resolved.end(), [](const fs::path& part) { return part == ".."; });
    for (int pass = 0; pass < (climbs ? 2 : 1); ++pass)
        if (fs::path canonical = fs::weakly_canonical(resolved, error); !error)
            resolved = canonical;
    return (resolved.has_filename() ? resolved : resolved.parent_path()).c_str();
}

Str ReadSymbolicLink(const Str& path)
{
    char target[PATH_MAX];
    return Tavik::SysCall::readlink(path, target, sizeof target, nullptr);
}

Str ResolveLinkTarget(const Str& folder, const Str& target)
{
    return ResolvePath(target.StartsWith("/") ? target : folder + "/" + target);
}

bool IsRegularFile(const Str& path)
{
    FileStat status;
    return status.stat(path) && S_ISREG(status.st_mode);
}

bool IsPlainFile(const Str& path)
{
    FileStat status;
    return status.lstat(path) && S_ISREG(status.st_mode);
}

bool ReadRegularFile(const Str& path, Str& content)
{
    return IsRegularFile(path) && TextFile::GetFileContent(path, content);
}
