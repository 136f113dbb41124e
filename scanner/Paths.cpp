/*
 * Splits, joins and resolves paths as text, asking the system only for the current folder, the
 * canonical form and link targets.
 */
#include "scanner/Paths.h"

#include "scanner/SysCall.h"

#include <climits>
#include <cstdlib>

namespace Tavik {

std::string_view folder_part(std::string_view path)
{
    // Without a "/", rfind gives npos, and npos + 1 wraps to 0: the folder part is empty and
    // name_part returns the whole path.
    return path.substr(0, path.rfind('/') + 1);
}

std::string_view name_part(std::string_view path)
{
    return path.substr(path.rfind('/') + 1);
}

std::string join_path(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    // An empty folder gets a "/" too, so "" and "x" give "/x".
    if (path.empty() || path.back() != '/')
        path += '/';
    return path.append(name);
}

OptionalText anchored_path(const std::string& path, ErrorSink* sink)
{
    if (path[0] == '/')
        return path;
    char folder[PATH_MAX];
    if (!SysCall::getcwd(folder, sizeof folder, sink))
        return {};
    return join_path(folder, path);
}

OptionalText canonical_path(const std::string& path)
{
    char canonical[PATH_MAX];
    return ::realpath(path.c_str(), canonical);
}

bool follow_link(std::string& path)
{
    char target[PATH_MAX];
    if (!SysCall::readlink(path.c_str(), target, sizeof target))
        return false;
    // A relative target starts from the link's own folder: "/a/l" with the target "../b" becomes
    // "/a/../b".
    path.resize(target[0] == '/' ? 0 : folder_part(path).size());
    path += target;
    return true;
}

} // namespace Tavik
