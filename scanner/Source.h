#pragma once

#include "scanner/SysCall.h"

#include <optional>

namespace Tavik {

class ErrorSink;

/// Supplies the bytes of an input.
class Source {
public:
    virtual ~Source() = default;

    /// The number of bytes placed: 0 at the end of input, -1 on failure.
    virtual long read(char* buffer, long count) = 0;
    /// -1 when the size is not known.
    virtual long size() { return -1; }
};

/// Reads from a file descriptor that someone else opens and closes.
class FdSource : public Source {
public:
    long read(char* buffer, long count) override;
    long size() override;
    /// The file's status, asked of the system once; null when it cannot be had, which the sink is told.
    const FileInfo* status(ErrorSink* sink = nullptr);

    int fd() const { return m_Fd; }
    void fd(int fd)
    {
        m_Fd = fd;
        m_Status.reset();
    }

private:
    int m_Fd = -1;
    std::optional<FileInfo> m_Status;
};

/// Reads a file. One that cannot be opened is reported to the sink and leaves the descriptor at -1.
class FileSource : public FdSource {
public:
    explicit FileSource(const char* path, ErrorSink* sink = nullptr);
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    ~FileSource() override;
};

} // namespace Tavik
