/*
 * Writes text through C's stdio with a flush after every write, reads the system clock and sleeps.
 */
#include "foundation/System.h"

#include <chrono>
#include <cstdio>
#include <ctime>

void PrintStream::print(const char* text) const
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void PrintStream::println(const char* text) const
{
    std::puts(text);
    std::fflush(stdout);
}

std::int64_t System::currentTimeMillis()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

int System::sleep(unsigned long milliseconds)
{
    timespec span{};
    span.tv_sec = static_cast<std::time_t>(milliseconds / 1000);
    // nanosleep wants less than a second here: 1500 milliseconds become 1 second and 500,000,000
    // nanoseconds.
    span.tv_nsec = static_cast<long>(milliseconds % 1000 * 1'000'000);
    return ::nanosleep(&span, nullptr);
}
