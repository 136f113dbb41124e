/*
 * Keeps names in shared records: renaming a handle attaches a fresh record and leaves its copies
 * untouched.
 */
#include "scanner/Filename.h"

#include <cctype>
#include <ostream>

namespace Tavik {

namespace {

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

void FilenameInfo::name(const char* name)
{
    m_Name = name;
    m_Path = {};
}

const char* FilenameInfo::path() const
{
    if (m_Name && !m_Path) {
        const std::size_t slash = (*m_Name).rfind('/');
        if (slash == std::string::npos)
            return "";
        // "src/a.h" gives "src", but "/a.h" gives "/", as cutting at 0 would leave an empty
        // folder.
        m_Path = (*m_Name).substr(0, slash == 0 ? 1 : slash);
    }
    return m_Path.c_str();
}

bool FilenameInfo::is_absolute() const
{
    const char* text = name();
    if (!text)
        return false;
    // An empty name stops at the isalpha test, so text[1] is not read past the terminator.
    // "C:/a.h" is judged by its third character, which makes "C:a.h" relative.
    const bool hasDrive = std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
    return is_separator(text[hasDrive ? 2 : 0]);
}

bool FilenameInfo::operator==(const FilenameInfo& other) const
{
    return m_Name && other.m_Name ? *m_Name == *other.m_Name : !m_Name && !other.m_Name;
}

void Filename::name(const char* name)
{
    auto* record = new FilenameInfo;
    record->name(name);
    data(record);
}

bool Filename::operator==(const Filename& other) const
{
    // An empty handle differs from one whose record has no name.
    return info() == other.info() || (info() && other.info() && *info() == *other.info());
}

void Filename::print(std::ostream& out) const
{
    // Streaming a null character pointer is undefined, so an unnamed file prints nothing.
    if (name())
        out << name();
}

} // namespace Tavik
