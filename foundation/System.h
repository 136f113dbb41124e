#pragma once

#include "foundation/Str.h"

#include <cstdint>

/// Writes to standard output and flushes it at once. Write errors are ignored.
class PrintStream {
public:
    void print(const char* text) const;
    void print(const Str* text) const { print(text->c_str()); }
    void println(const char* text) const;
};

/// The process's console and clock.
class System {
public:
    static inline PrintStream out;

    /// Since the epoch.
    static std::int64_t currentTimeMillis();
    /// 0, or -1 when a signal ended the sleep early.
    static int sleep(unsigned long milliseconds);
};
