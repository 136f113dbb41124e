/*
 * Checks a reader for lists of lines and the way it finds its file. ParseFile adds the significant
 * lines to those already there, and Load turns a given name into a path, trying the extension
 * handed to the constructor. The path, folder and name can be asked for afterwards, and
 * HasChangedSince compares the file's time with a given second.
 */
#include "foundation/StringListFile.h"

#include "foundation/FileStat.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(StringListFile, KeepsOnlySignificantLines)
{
    StringListFile file("equation");
    file.AddString("earlier");
    file.AddString(nullptr);
    // A line is dropped if it is blank or starts, after blanks, with #, ; or //. A single slash or
    // a later mark keeps it.
    file.ParseFile("\n   \r\n# c\n; c\n\t//x\n /x\t\r\na#b\n\nBase // note\rOld\r\rMac");
    Array<Str> lines{"replaced"};
    // The array's former content is replaced, not extended.
    file.GetStrings(lines);
    EXPECT_THAT(lines, ElementsAre("earlier", "/x", "a#b", "Base // note", "Old", "Mac"));
}

TEST(StringListFile, FindsTheFileWithOrWithoutItsExtension)
{
    // The name prod finds prod.equation although a file prod exists, while equations/both finds
    // the file without the extension although both.equation exists.
    const struct {
        const char *given, *found, *name;
    } cases[] = {
        {"prod", "prod.equation", "prod"},
        {"sub/../sub/prod.equation", "sub/prod.equation", "prod"},
        {"prod.EQUATION", "prod.EQUATION.equation", "prod.EQUATION"},
        {"equations/shop", "equations/shop.equation", "shop"},
        {"equations/both", "equations/both", "both"},
        {"equations/upper.EQUATION", "equations/upper.EQUATION", "upper"},
        {"equations", "equations.equation", "equations"},
    };
    TempFolder folder;
    folder.Write("prod", "passed over");
    folder.Write("equations/both.equation", "passed over");
    WorkingFolder here(folder.Path());
    for (const auto& row : cases) {
        // Each file holds its own path, so the lines tell which one was read.
        const std::filesystem::path path = folder.Write(row.found, row.found);
        StringListFile file("equation");
        EXPECT_TRUE(file.Load(row.given)) << row.given;
        EXPECT_THAT(file.GetLines(), ElementsAre(row.found));
        EXPECT_EQ(file.GetPath(), path.c_str());
        EXPECT_EQ(file.GetDir(), path.parent_path().c_str());
        EXPECT_EQ(file.GetName(), row.name);
    }
}

TEST(StringListFile, AFailedLoadStillNamesTheFile)
{
    TempFolder folder;
    folder.Write("vesk-only-here.equation", "Base");
    WorkingFolder here(folder.Path());
    StringListFile file("equation");

    EXPECT_FALSE(file.Load("missing.equation"));
    EXPECT_EQ(file.GetPath(), folder.Path("missing.equation"));

    // A file of this name lies in the working folder, but a path with a folder of its own must not
    // fall back on it.
    EXPECT_FALSE(file.Load("/vesk-only-here"));
    EXPECT_EQ(file.GetDir(), "/");
    EXPECT_EQ(file.GetPath(), "/vesk-only-here.equation");

    EXPECT_FALSE(file.Load("nowhere/vesk-only-here"));
    EXPECT_EQ(file.GetDir(), "");
    // With no file to ask, the answer is "changed", even for a time yet to come.
    EXPECT_TRUE(file.HasChangedSince(std::time(nullptr) + 1000));
}

TEST(StringListFile, AChangeInTheSameSecondCounts)
{
    TempFolder folder;
    StringListFile file("equation");
    ASSERT_TRUE(file.Load(folder.Write("a.equation", "").c_str()));
    FileStat status;
    ASSERT_TRUE(status.stat(file.GetPath()));
    // A write may follow within the same second, so an equal time counts as a change.
    EXPECT_TRUE(file.HasChangedSince(status.st_mtime));
    EXPECT_FALSE(file.HasChangedSince(status.st_mtime + 1));
}
