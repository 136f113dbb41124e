/*
 * Reads input from a descriptor and remembers its status and its end, which spares system calls;
 * FileSource adds opening and closing.
 */
#include "scanner/Source.h"

#include <fcntl.h>

namespace Tavik {

long FdSource::read(char* buffer, long count)
{
    if (m_bEnded)
        return 0;
    const long placed = SysCall::read(m_Fd, buffer, count);
    // A short count ends a regular file, but a pipe may place 10 of 100 bytes and still have more
    // to come.
    m_bEnded = m_bRegular && placed >= 0 && placed < count;
    return placed;
}

long FdSource::size()
{
    if (m_ExpectedSize >= 0)
        return m_ExpectedSize;
    const FileInfo* info = status();
    return info ? info->size() : -1;
}

const FileInfo* FdSource::status(ErrorSink* sink)
{
    if (!m_Status) {
        FileInfo info;
        if (!SysCall::fstat(m_Fd, info, sink))
            return nullptr;
        m_Status = info;
        m_bRegular = info.is_file();
    }
    return &*m_Status;
}

FileSource::FileSource(const char* path, ErrorSink* sink)
{
    fd(SysCall::open(path, O_RDONLY, sink));
}

FileSource::~FileSource()
{
    SysCall::close(fd());
}

} // namespace Tavik
