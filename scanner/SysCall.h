#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>

namespace Tavik {

class ErrorSink;

/// The status of a file, as SysCall::stat and SysCall::fstat fill it in.
class FileInfo {
public:
    std::time_t modi_time() const { return m_Status.st_mtime; }
    std::int64_t size() const { return m_Status.st_size; }
    bool is_dir() const { return S_ISDIR(m_Status.st_mode); }
    bool is_file() const { return S_ISREG(m_Status.st_mode); }
    const struct stat& status() const { return m_Status; }

private:
    friend class SysCall;

    struct stat m_Status = {};
};

/// The POSIX calls. Those that are given a sink report a failure to it as one fatal message.
class SysCall {
public:
    static int open(const char* path, int flags, ErrorSink* sink = nullptr);
    static bool close(int fd, ErrorSink* sink = nullptr);
    static long read(int fd, void* buffer, std::size_t count, ErrorSink* sink = nullptr);
    static long write(int fd, const void* buffer, std::size_t count, ErrorSink* sink = nullptr);
    static std::FILE* fopen(const char* path, const char* mode, ErrorSink* sink = nullptr);
    static bool fclose(std::FILE* stream, ErrorSink* sink = nullptr);

    static bool stat(const char* path, FileInfo& info, ErrorSink* sink = nullptr);
    static bool fstat(int fd, FileInfo& info, ErrorSink* sink = nullptr);
    static bool remove(const char* path);
    /// Sets the access and the modification time; a failure is printed on standard output. The flag has no effect.
    static bool SetFileTime(const char* path, std::time_t time, bool flag = false);
    static std::time_t time(std::time_t* result = nullptr, ErrorSink* sink = nullptr);

    /// The link's target, terminated and cut to size - 1 bytes.
    static char* readlink(const char* path, char* buffer, std::size_t size, ErrorSink* sink = nullptr);
    static bool createlink(const char* link, const char* target, ErrorSink* sink = nullptr);

    static bool chdir(const char* path, ErrorSink* sink = nullptr);
    static char* getcwd(char* buffer, std::size_t size, ErrorSink* sink = nullptr);
    static bool mkdir(const char* path, ErrorSink* sink = nullptr);
    static DIR* opendir(const char* path, ErrorSink* sink = nullptr);
    /// The next entry other than "." and "..", valid until the next call; null at the end.
    static const dirent* readdir(DIR* folder, ErrorSink* sink = nullptr);
    static bool closedir(DIR* folder, ErrorSink* sink = nullptr);

    static void MakeUnixPath(char* path);
    /// Changes nothing: this platform has no other separator.
    static void MakeDosPath(char* /*path*/) {}
};

} // namespace Tavik
