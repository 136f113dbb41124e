#include "foundation/FileName.h"

#include "foundation/Directory.h"
#include "foundation/File.h"

#include <utility>

FileName::FileName(const char* path) : m_Path(path)
{
    File::SplitFilePath(m_Path, m_Dir, m_Name, m_Ext);
    if (Str absolute = Directory::MakeAbsPath(m_Dir); !absolute.IsEmpty())
        m_Dir = std::move(absolute);
    m_Key << m_Dir << '/' << m_Name;
}

bool FileName::SetFile(const FileName& other, bool force)
{
    if (!force && !m_Name.IsEmpty())
        return false;
    *this = other;
    return true;
}
