#include "foundation/System.h"

#include "foundation/Integer.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(System, PrintsTextAsItIs)
{
    const Str text = "%s";
    testing::internal::CaptureStdout();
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

TEST(Integer, ParsesAsFarAsTheDigitsGo)
{
    const struct {
        Str text;
        int base, value;
    } cases[] = {{"  -12ab", 10, -12}, {"ff", 16, 255}, {"0x10", 0, 16}, {"x", 10, 0}, {"4294967297", 10, INT_MAX}};
    for (const auto& row : cases)
        EXPECT_EQ(Integer::parseInt(&row.text, row.base), row.value) << row.text;
}
