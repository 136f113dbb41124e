/*
 * Forwards to the C library unchanged: the texts must not be null, and a search that finds nothing
 * gives null.
 */
#pragma once

#include <cstring>
#include <strings.h>

/// The C string functions that Str is built on.
class Chars {
public:
    static const char* strchr(const char* text, int c) { return std::strchr(text, c); }
    static const char* strrchr(const char* text, int c) { return std::strrchr(text, c); }
    static const char* strstr(const char* text, const char* pattern) { return std::strstr(text, pattern); }
    static int strcmp(const char* a, const char* b) { return std::strcmp(a, b); }
    static int CompareNoCase(const char* a, const char* b) { return ::strcasecmp(a, b); }
    // A negative count becomes a huge size_t, so the texts are then compared up to their ends.
    static int CompareCaseLen(const char* a, const char* b, int count) { return std::strncmp(a, b, count); }
    static size_t len(const char* text) { return std::strlen(text); }
};
