/*
 * Wraps calls of the system and the C library so that a failure shows in the result and, where a
 * sink is passed on, as a message. Most methods hand their outcome to check(), which builds the
 * message from errno and returns the outcome unchanged. No other call that could change errno may
 * therefore come between the system call and check().
 */
#include "scanner/SysCall.h"

#include "scanner/ErrorSink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <utime.h>

namespace Tavik {

namespace {

/// Passes `succeeded` through. The subject is the call's path or descriptor.
template <class Subject>
bool check(bool succeeded, const char* call, Subject subject, ErrorSink* sink)
{
    if (!succeeded && sink) {
        // Taken first, since writing to the sink can itself change errno.
        const char* reason = std::strerror(errno);
        *sink << sev_fatal << "SysCall::" << call << "(): " << subject << ": " << reason << endMessage;
    }
    return succeeded;
}

} // namespace

int SysCall::open(const char* path, int flags, ErrorSink* sink)
{
    // Without a mode, a file made by O_CREAT would get arbitrary permissions.
    const int fd = ::open(path, flags, 0666);
    check(fd != -1, "open", path, sink);
    return fd;
}

bool SysCall::close(int fd, ErrorSink* sink)
{
    return check(::close(fd) == 0, "close", fd, sink);
}

long SysCall::read(int fd, void* buffer, std::size_t count, ErrorSink* sink)
{
    // A count below the one asked for, 0 included, is no failure and comes back as it is.
    const long result = ::read(fd, buffer, count);
    check(result != -1, "read", fd, sink);
    return result;
}

long SysCall::write(int fd, const void* buffer, std::size_t count, ErrorSink* sink)
{
    const long result = ::write(fd, buffer, count);
    check(result != -1, "write", fd, sink);
    return result;
}

std::FILE* SysCall::fopen(const char* path, const char* mode, ErrorSink* sink)
{
    std::FILE* stream = std::fopen(path, mode);
    check(stream != nullptr, "fopen", path, sink);
    return stream;
}

bool SysCall::fclose(std::FILE* stream, ErrorSink* sink)
{
    // The stream is gone even when this fails, so it must not be closed again.
    return check(std::fclose(stream) == 0, "fclose", "", sink);
}

bool SysCall::stat(const char* path, FileInfo& info, ErrorSink* sink)
{
    return check(::stat(path, &info.m_Status) == 0, "stat", path, sink);
}

bool SysCall::fstat(int fd, FileInfo& info, ErrorSink* sink)
{
    return check(::fstat(fd, &info.m_Status) == 0, "fstat", fd, sink);
}

bool SysCall::remove(const char* path)
{
    return std::remove(path) == 0;
}

bool SysCall::SetFileTime(const char* path, std::time_t time, bool /*flag*/)
{
    const utimbuf times = {time, time};
    if (::utime(path, &times) == 0)
        return true;
    // Saved before ctime and printf, which may change it.
    const int error = errno;
    const char* timeText = std::ctime(&time);
    std::printf("utime %s failed: %d\n", timeText ? timeText : "", error);
    return false;
}

std::time_t SysCall::time(std::time_t* result, ErrorSink* sink)
{
    const std::time_t now = std::time(result);
    check(now != -1, "time", "", sink);
    return now;
}

char* SysCall::readlink(const char* path, char* buffer, std::size_t size, ErrorSink* sink)
{
    const long length = ::readlink(path, buffer, size);
    // With a size of 0, the index size - 1 below would wrap around.
    if (!check(length != -1, "readlink", path, sink) || size == 0)
        return nullptr;
    // readlink writes no terminator. With size 8 and a target of 10 bytes it places 8, and the
    // byte at index 7 is overwritten, which leaves 7 bytes of the target.
    buffer[std::min<std::size_t>(length, size - 1)] = '\0';
    return buffer;
}

bool SysCall::createlink(const char* link, const char* target, ErrorSink* /*sink*/)
{
    // symlink takes the target first, the reverse of this method's order.
    return ::symlink(target, link) == 0;
}

bool SysCall::chdir(const char* path, ErrorSink* sink)
{
    // The working directory belongs to the whole process, so relative paths change their meaning
    // everywhere in it.
    return check(::chdir(path) == 0, "chdir", path, sink);
}

char* SysCall::getcwd(char* buffer, std::size_t size, ErrorSink* sink)
{
    // Fails when the path and its terminator do not fit into size bytes.
    return check(::getcwd(buffer, size) != nullptr, "getcwd", "", sink) ? buffer : nullptr;
}

bool SysCall::mkdir(const char* path, ErrorSink* sink)
{
    // The process's umask takes its bits away from these permissions.
    return check(::mkdir(path, 0777) == 0, "mkdir", path, sink);
}

DIR* SysCall::opendir(const char* path, ErrorSink* sink)
{
    DIR* folder = ::opendir(path);
    check(folder != nullptr, "opendir", path, sink);
    return folder;
}

const dirent* SysCall::readdir(DIR* folder, ErrorSink* /*sink*/)
{
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            return entry;
    }
    return nullptr;
}

bool SysCall::closedir(DIR* folder, ErrorSink* sink)
{
    return check(::closedir(folder) == 0, "closedir", "", sink);
}

void SysCall::MakeUnixPath(char* path)
{
    if (path)
        std::replace(path, path + std::strlen(path), '\\', '/');
}

} // namespace Tavik
