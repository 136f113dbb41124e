/*
 * Sends messages through the error log and compares the console output with the log file, which
 * gets the same texts with XML escapes. The failure mark is tested apart from the printing of
 * errors.
 */
#include "composer/ErrorLog.h"

#include "tests/composer/BuildFixture.h"

namespace {

using ErrorLogTest = BuildFixture;

TEST_F(ErrorLogTest, MessagesGoToTheConsoleAsTheyAreAndToTheLogEscaped)
{
    // The old log is longer than the new one, so any rest of it left behind would show in the
    // comparison.
    m_Folder.Write("log.xml", std::string(1000, 'x'));
    const std::string console = OutputOf([] {
        ErrorLog::OnUserInfo("before the log");
        ErrorLog::InitLogFile("log.xml", ".new.log.xml");
        // A log is already open, so this call has no effect and makes no second.xml.
        ErrorLog::InitLogFile("second.xml", ".new.second.xml");
        ErrorLog::OnWarning("List<T> & \"it's\"", "a&b.h", 12);
        ErrorLog::OnInfo("log only", "c.h");
        // The %s must come out unchanged, which shows that a message is not used as a format
        // string.
        ErrorLog::OnError("100%s");
        ErrorLog::CloseLogFile();
    });

    EXPECT_EQ(console, "vesk : info: before the log\n"
                       "a&b.h(12) : warning: List<T> & \"it's\"\n"
                       "vesk : error: 100%s\n");
    EXPECT_EQ(m_Folder.Read("log.xml"), R"(<log>
<MSG type="warning" file="a&amp;b.h" line="12" >List&lt;T&gt; &amp; &quot;it's&quot;</MSG>
<MSG type="info_ext" file="c.h" line="0" >log only</MSG>
<MSG type="error" file="" >100%s</MSG>
</log>
)");
    EXPECT_FALSE(m_Folder.Has("second.xml"));
    EXPECT_FALSE(m_Folder.Has(".new.log.xml"));
}

TEST_F(ErrorLogTest, OnlyFailMarksTheRunAsFailed)
{
    // OnError prints the same kind of line as Fail but leaves the run's result alone.
    OutputOf([] { ErrorLog::OnError("harmless"); });
    EXPECT_FALSE(ErrorLog::HasFailed());
    EXPECT_EQ(OutputOf([] { ErrorLog::Fail("fatal", "a.h"); }), "a.h : error: fatal\n");
    EXPECT_TRUE(ErrorLog::HasFailed());
}

} // namespace
