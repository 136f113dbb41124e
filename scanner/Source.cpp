#include "scanner/Source.h"

#include "scanner/SysCall.h"

#include <fcntl.h>

namespace Tavik {

long FdSource::read(char* buffer, long count)
{
    return SysCall::read(m_Fd, buffer, count);
}

long FdSource::size()
{
    FileInfo info;
    return SysCall::fstat(m_Fd, info) ? info.size() : -1;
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
