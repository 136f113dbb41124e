/*
 * Checks that a build record survives being written as text and parsed again, that parsing refuses
 * changed or cut text, and that stamps of a source file differ when its contents do, even if size
 * and time agree.
 */
#include "composer/BuildRecord.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(BuildRecord, SurvivesOddPathsButNoDamage)
{
    // The path holds a space, a percent sequence and line breaks, which a line-based text has to
    // escape to get them back unchanged.
    const char* oddPath = "/a b/100%0A\nend 1\n.h";
    BuildRecord record;
    record.setup = {oddPath};
    record.classes["A"] = {{FileStamp(oddPath)}, {"M"}, {"B"}, {"D"}, true, true, {FileStamp::Of("/")}};
    const std::string text = record.AsString().c_str();

    const std::optional<BuildRecord> read = BuildRecord::Parse(text);
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->classes.at("A").sources.at(0).GetPath(), oddPath);
    EXPECT_EQ(read->classes.at("A").bases, std::vector<Str>{"B"});
    EXPECT_EQ(read->classes.at("A").classesRead, std::vector<Str>{"D"});
    EXPECT_TRUE(read->classes.at("A").plain);
    EXPECT_EQ(read->AsString().c_str(), text);

    // Flips the lowest bit of each byte in turn and also cuts the text in front of it, which
    // includes the empty text at i = 0.
    for (size_t i = 0; i < text.size(); ++i) {
        std::string damaged = text;
        damaged[i] ^= 1;
        EXPECT_FALSE(BuildRecord::Parse(damaged)) << i;
        EXPECT_FALSE(BuildRecord::Parse(text.substr(0, i))) << i;
    }
}

TEST(FileStamp, NoticesAnEditThatKeepsSizeAndTime)
{
    const TempFolder folder;
    const std::string path = folder.Write("a.h", "0");
    const auto time = std::filesystem::last_write_time(path);
    // Many of these edits fall into one tick of the file system's clock.
    for (int i = 1; i < 100; ++i) {
        const FileStamp before = FileStamp::OfSource(path.c_str());
        ASSERT_TRUE(FileStamp::OfSource(path.c_str()).Matches(before));
        // Each content is one digit and differs from the one before, also at i = 10, where "9"
        // becomes "0".
        folder.Write("a.h", std::to_string(i % 10));
        std::filesystem::last_write_time(path, time);
        ASSERT_FALSE(FileStamp::OfSource(path.c_str()).Matches(before));
    }
}
