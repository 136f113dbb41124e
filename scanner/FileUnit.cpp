/*
 * Anchors a file's name when it is set, and resolves links only when the absolute path is first
 * asked for, keeping the result until the next renaming.
 */
#include "scanner/FileUnit.h"

#include "scanner/Paths.h"

#include <unistd.h>

namespace Tavik {

void FileUnit::name(const char* name)
{
    m_AnchoredName = name ? anchored_path(name) : OptionalText();
    m_AbsolutePath = {};
    Unit::name(name);
}

const char* FileUnit::absolutePath() const
{
    if (!m_AbsolutePath)
        m_AbsolutePath = resolvePath(m_AnchoredName.c_str());
    if (!m_AbsolutePath)
        m_AbsolutePath = name();
    return m_AbsolutePath.c_str();
}

FileUnit* FileUnit::duplicate() const
{
    auto* copy = new FileUnit(*this);
    copy->name(name());
    return copy;
}

OptionalText FileUnit::resolvePath(const char* path)
{
    if (!path)
        return {};
    std::string reached = path;
    // The bound ends the walk when links form a circle.
    for (int links = 0; links < kMaxLinkChain; ++links) {
        if (!follow_link(reached))
            break;
    }
    return absolutePath(reached.c_str());
}

OptionalText FileUnit::absolutePath(const char* path)
{
    if (!path)
        return {};
    // With "src/a.h" the folder is "src/", looked up as "src/."; a bare "a.h" gives ".". The last
    // part is appended unresolved, which is why resolvePath follows its links first.
    const std::string folder(folder_part(path));
    const OptionalText canonical = canonical_path(folder + '.');
    if (!canonical || ::access(canonical.c_str(), X_OK) != 0)
        return {};
    return join_path(*canonical, path + folder.size());
}

} // namespace Tavik
