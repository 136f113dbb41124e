#pragma once

#include "foundation/CNoCopyObject.h"

namespace Tavik {
class Token;
}

/// A tally of lines by kind, and of the output files opened.
struct CodeStatistic {
    int Print() const;

    int m_Blank = 0;
    int m_Netto = 0;
    int m_Comment = 0;
    int m_PreProc = 0;
    int m_Files = 0;
};

/// Sorts the lines of one text, fed token by token, into preprocessor, code, comment and blank lines.
/// When it is destroyed it adds the number of preprocessor and code lines to its counter.
class FileStatistics : CNoCopyObject {
public:
    /// The tally over all texts of a build.
    static CodeStatistic m_GlobalStat;

    /// The counter may be null.
    explicit FileStatistics(int* counter) : m_pCounter(counter) {}
    ~FileStatistics();

    void OnToken(const Tavik::Token& token);
    /// As OnToken for code tokens that end no line, any number of them.
    void OnCode() { m_bCode = true; }
    /// Closes a last line that has no line feed.
    void OnLastToken();

private:
    void OnLineBreaks(int count);

    bool m_bCode = false;
    bool m_bComment = false;
    bool m_bPreProc = false;
    int* m_pCounter;
    int m_Count = 0;
};
