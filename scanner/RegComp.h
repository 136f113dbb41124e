#pragma once

#include <regex.h>
#include <string>

namespace Tavik {

class ErrorSink;

/// A compiled POSIX regular expression. One that did not compile matches nothing.
class RegComp {
public:
    explicit RegComp(const char* pattern, int flags = REG_EXTENDED | REG_NOSUB);
    RegComp(const RegComp& other) : RegComp(other.m_Pattern.c_str(), other.m_Flags) {}
    RegComp& operator=(const RegComp&) = delete;
    ~RegComp() { release(); }

    /// Replaces the expression. Copies are still made from the constructor's pattern.
    bool compile(const char* pattern, int flags);
    bool match(const char* text, int flags = 0) const;
    /// Reports what went wrong, if anything, in compiling or else in the last match.
    void comperror(ErrorSink& sink) const;

private:
    void release();

    std::string m_Pattern;
    int m_Flags;
    regex_t m_Expression = {};
    int m_CompileStatus;
    mutable int m_MatchStatus = 0;
};

} // namespace Tavik
