/*
 * Checks console output, clock and sleep of System against the real process, and the number
 * parsing of Integer.
 */
#include "foundation/System.h"

#include "foundation/Integer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <sys/time.h>

TEST(System, PrintsTextAsItIs)
{
    const Str text = "%s";
    testing::internal::CaptureStdout();
    // Used as a printf format, this text would end in an incomplete conversion.
    System::out.print("50%");
    System::out.println("");
    System::out.print(&text);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "50%\n%s");
}

TEST(System, CountsMillisecondsSinceTheEpoch)
{
    const std::int64_t before = System::currentTimeMillis();
    EXPECT_NEAR(before, std::time(nullptr) * 1000.0, 60'000);
    EXPECT_EQ(System::sleep(20), 0);
    EXPECT_GE(System::currentTimeMillis() - before, 20);
}

TEST(System, ALongSleepLastsUntilItIsInterrupted)
{
    struct sigaction interrupt = {}, previous = {};
    // Without a handler, SIGALRM would end the process.
    interrupt.sa_handler = [](int) {};
    sigaction(SIGALRM, &interrupt, &previous);
    // The timer repeats, so a signal that arrives before the sleep begins doesn't leave the test
    // waiting.
    const itimerval often = {{0, 50'000}, {0, 50'000}}, never = {};
    setitimer(ITIMER_REAL, &often, nullptr);
    EXPECT_EQ(System::sleep(4'294'968), -1); // as 32 bits of microseconds, this is less than a millisecond
    // The timer stops before the old handler returns.
    setitimer(ITIMER_REAL, &never, nullptr);
    sigaction(SIGALRM, &previous, nullptr);
}

TEST(Integer, ParsesAsFarAsTheDigitsGo)
{
    // Base 0 goes by the prefix. 4294967297 is 2^32 + 1 and must not wrap to 1.
    const struct {
        Str text;
        int base, value;
    } cases[] = {{"  -12ab", 10, -12}, {"ff", 16, 255}, {"0x10", 0, 16}, {"x", 10, 0}, {"4294967297", 10, INT_MAX}};
    for (const auto& row : cases)
        EXPECT_EQ(Integer::parseInt(&row.text, row.base), row.value) << row.text;
}
