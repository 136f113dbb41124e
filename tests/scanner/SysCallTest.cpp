/*
 * Checks the wrappers around system calls: what they return, what they report and how they treat
 * buffers. A failure shows in the return value, and a sink, where one is passed, may receive the
 * call's name, its subject and the system's error text.
 */
#include "scanner/SysCall.h"

#include "tests/scanner/ScanSupport.h"
#include "tests/support/TempFolder.h"

#include <cstring>
#include <gmock/gmock.h>

using namespace Tavik;
using namespace std::string_literals;

namespace {

TEST(SysCall, AFailureNamesTheCallAndItsSubject)
{
    Messages messages;
    char buffer[2];
    EXPECT_EQ(SysCall::readlink("/", buffer, sizeof buffer, &messages.sink), nullptr);
    EXPECT_EQ(SysCall::write(-1, "x", 1, &messages.sink), -1);
    EXPECT_EQ(SysCall::getcwd(buffer, 1, &messages.sink), nullptr);
    // This failure shows in the result alone; no message for it is expected below.
    EXPECT_FALSE(SysCall::createlink("/", "x", &messages.sink));
    EXPECT_EQ(messages.Take(), "fatal: SysCall::readlink(): /: "s + std::strerror(EINVAL) +
                                   "\nfatal: SysCall::write(): -1: " + std::strerror(EBADF) +
                                   "\nfatal: SysCall::getcwd(): : " + std::strerror(ERANGE) + "\n");
}

TEST(SysCall, ReadlinkStaysInsideTheBuffer)
{
    TempFolder folder;
    const std::string link = folder.Path("link");
    ASSERT_TRUE(SysCall::createlink(link.c_str(), "abcd"));
    char buffer[] = "......";
    // The size includes the closing zero: 4 leaves room for "abc", and the byte at index 4 stays
    // untouched, while 5 holds the whole target.
    EXPECT_STREQ(SysCall::readlink(link.c_str(), buffer, 4), "abc");
    EXPECT_EQ(buffer[4], '.');
    EXPECT_STREQ(SysCall::readlink(link.c_str(), buffer, 5), "abcd");
}

TEST(SysCall, SetFileTime)
{
    TempFolder folder;
    const std::string file = folder.Write("a", "");
    FileInfo info;
    ASSERT_TRUE(SysCall::SetFileTime(file.c_str(), 1000000) && SysCall::stat(file.c_str(), info));
    EXPECT_EQ(info.modi_time(), 1000000);

    ASSERT_TRUE(SysCall::remove(file.c_str()));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(SysCall::SetFileTime(file.c_str(), 1000000));
    // One million seconds is under twelve days, so the year is 1970 in any time zone. The 2 is
    // ENOENT, since the file has just been removed.
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::MatchesRegex("utime .* 1970\n failed: 2\n"));
}

} // namespace
