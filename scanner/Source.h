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
    /// The size that the input is expected to have; -1 when it is not known. A whole input is read to its end all
    /// the same, since a file may change before it is read.
    virtual long size() { return -1; }
};

/// Reads from a file descriptor that someone else opens and closes. Once a regular file places fewer bytes than were
/// asked for, it has ended, and the call that would find the end is spared.
class FdSource : public Source {
public:
    long read(char* buffer, long count) override;
    long size() override;
    /// The size of the regular file when it was last looked at; spares asking the system for it.
    void expect_size(long size)
    {
        m_ExpectedSize = size;
        m_bRegular = true;
    }
    /// The file's status, asked of the system once; null when it cannot be had, which the sink is told.
    const FileInfo* status(ErrorSink* sink = nullptr);

    int fd() const { return m_Fd; }
    void fd(int fd)
    {
        m_Fd = fd;
        m_Status.reset();
        m_ExpectedSize = -1;
        m_bRegular = false;
        m_bEnded = false;
    }

private:
    int m_Fd = -1;
    long m_ExpectedSize = -1;
    bool m_bRegular = false;
    bool m_bEnded = false;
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
