/*
 * Scans short texts into tokens, passes them to a statistics object and compares the shared tally
 * of code, preprocessor, comment and blank lines.
 */
#include "composer/FileStatistics.h"

#include "scanner/CScanner.h"
#include "scanner/ErrorCollector.h"
#include "scanner/Unit.h"

#include <gtest/gtest.h>

TEST(FileStatistics, SortsLinesByKind)
{
    struct Case {
        const char* text;
        int code, preprocessor, comment, blank;
    };
    // A line with code and a comment counts as code, a line of spaces as blank, and a directive
    // continued over three lines as one.
    const Case cases[] = {
        {"int a;\n\n// note\n#include <b>\n", 1, 1, 1, 1},
        {"int a; // note\n#define B 1 // note\n", 1, 1, 0, 0},
        {"int a;\n\n \n/* note */ int b;", 2, 0, 0, 2},
        {"#define A \\\n 1 \\\n + 2\n", 0, 1, 0, 0},
        {"", 0, 0, 0, 0},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        Tavik::ErrorCollector errors;
        Tavik::Unit unit;
        Tavik::CScanner(errors).fill_unit(expected.text, unit);

        // The tally is static and would otherwise keep the counts of the case before.
        FileStatistics::m_GlobalStat = {};
        int counter = 100;
        {
            // The object's life ends before the results are read, so work left to its destructor
            // is done by then.
            FileStatistics statistics(&counter);
            for (const Tavik::Token& token : unit)
                statistics.OnToken(token);
        }
        const CodeStatistic& tally = FileStatistics::m_GlobalStat;
        EXPECT_EQ(counter, 100 + expected.code + expected.preprocessor);
        EXPECT_EQ(std::tie(tally.m_Netto, tally.m_PreProc, tally.m_Comment, tally.m_Blank),
                  std::tie(expected.code, expected.preprocessor, expected.comment, expected.blank));
    }
}
