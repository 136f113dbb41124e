#include "parser/project/ParseUnitInfo.h"

#include "scanner/SysCall.h"

#include <climits>
#include <cstdint>
#include <string>

namespace {

struct Header {
    std::int32_t id;
    std::uint32_t time;
    std::uint32_t pathLength;
};

bool Write(int descriptor, const void* data, size_t size)
{
    return Tavik::SysCall::write(descriptor, data, size) == static_cast<long>(size);
}

bool Read(int descriptor, void* data, size_t size)
{
    return Tavik::SysCall::read(descriptor, data, size) == static_cast<long>(size);
}

} // namespace

bool ParseUnitInfo::SaveToFile(int descriptor) const
{
    const Str& path = m_File.GetPath();
    const Header header{m_ID, static_cast<std::uint32_t>(m_Time), static_cast<std::uint32_t>(path.GetLength())};
    return Write(descriptor, &header, sizeof header) && Write(descriptor, path.c_str(), path.GetLength());
}

bool ParseUnitInfo::LoadFromFile(int descriptor)
{
    Header header{};
    if (!Read(descriptor, &header, sizeof header) || header.pathLength > PATH_MAX)
        return false;
    std::string path(header.pathLength, '\0');
    if (!Read(descriptor, path.data(), path.size()))
        return false;

    m_ID = header.id;
    m_Time = header.time;
    m_File = FileName(path.c_str());
    return true;
}
