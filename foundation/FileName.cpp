#include "foundation/FileName.h"

#include "foundation/Directory.h"
#include "foundation/File.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace {

/// A build names thousands of files in a few folders, and does not expect them to change while it runs. Only
/// absolute folders that exist are kept: a relative one depends on the working folder, and a missing one may be
/// made by the build.
std::unordered_map<std::string, Str>& ResolvedFolders()
{
    static std::unordered_map<std::string, Str> folders;
    return folders;
}

Str ResolveFolder(const Str& dir)
{
    if (!dir.StartsWith("/"))
        return Directory::MakeAbsPath(dir);
    std::string key(dir.View());
    if (const auto known = ResolvedFolders().find(key); known != ResolvedFolders().end())
        return known->second;
    Str absolute = Directory::MakeAbsPath(dir);
    if (!absolute.IsEmpty())
        ResolvedFolders().emplace(std::move(key), absolute);
    return absolute;
}

} // namespace

FileName::FileName(const char* path) : m_Path(path)
{
    File::SplitFilePath(m_Path, m_Dir, m_Name, m_Ext);
    if (Str absolute = ResolveFolder(m_Dir); !absolute.IsEmpty())
        m_Dir = std::move(absolute);
    m_Key << m_Dir << '/' << m_Name;
}

void FileName::ForgetFolders()
{
    ResolvedFolders().clear();
}

bool FileName::SetFile(const FileName& other, bool force)
{
    if (!force && !m_Name.IsEmpty())
        return false;
    *this = other;
    return true;
}
