/*
 * Checks the folder probes and path arithmetic of Directory and the entry walk of PathIterator.
 * The tests that touch the disk build a tree in a TempFolder first; where relative paths matter, a
 * WorkingFolder then makes a folder of that tree the current one, so results can be compared with
 * absolute paths below it. The test of path relations needs no disk and feeds each pair of texts
 * to two functions.
 */
#include "foundation/Directory.h"

#include "foundation/PathIterator.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <string>
#include <unistd.h>
#include <vector>

TEST(Directory, ProbesOnlyFoldersThatCanBeEntered)
{
    TempFolder folder;
    folder.Write("real/sub/file", "");
    folder.Link("alias", "real/sub");
    // A link to itself can't be resolved, so probing it has to end in a failure.
    folder.Link("loop", "loop");
    WorkingFolder here(folder.Path());

    EXPECT_TRUE(Directory::exists("alias"));
    EXPECT_EQ(Directory::MakeAbsPath("alias", ""), folder.Path("real/sub"));
    // The link is resolved before ".." is applied: alias leads to real/sub, whose parent is real.
    // Cutting the text alias/.. would give the working folder instead.
    EXPECT_EQ(Directory::MakeAbsPath("alias", ".."), folder.Path("real"));
    // An absolute second argument neither replaces the first nor serves as its base; either way an
    // existing folder would be found.
    EXPECT_EQ(Directory::MakeAbsPath("real", Str(folder.Path())), "");
    for (const char* path : {"", "missing", "loop", "alias/file"}) {
        EXPECT_FALSE(Directory::exists(path)) << path;
        EXPECT_EQ(Directory::MakeAbsPath(path), "") << path;
    }
    // The probes, failed ones included, must leave the process in the folder where it was.
    EXPECT_EQ(Directory::CurrentDir(), folder.Path());
}

TEST(Directory, AFolderWithoutSearchPermissionDoesNotCount)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root enters every folder";
    TempFolder folder;
    const Str locked(folder.MakeFolder("locked"));
    // Read permission lets the names be listed; entering the folder needs the execute bit.
    std::filesystem::permissions(locked.c_str(), std::filesystem::perms::owner_read);
    EXPECT_FALSE(Directory::exists(locked));
    EXPECT_EQ(Directory::MakeAbsPath(locked), "");
}

TEST(Directory, ProbesWorkInADeepWorkingFolder)
{
    TempFolder folder;
    std::string deep = "deep";
    // Each round adds 101 characters to the first 4, so the loop ends after 20 rounds at 2,024,
    // while each component stays short enough for a file name.
    while (deep.size() < 2000)
        deep += "/" + std::string(100, 'd');
    folder.MakeFolder(deep + "/sub");
    WorkingFolder here(folder.Path(deep));

    EXPECT_EQ(Directory::MakeAbsPath("sub"), folder.Path(deep + "/sub"));
    EXPECT_EQ(Directory::CurrentDir(), folder.Path(deep));
}

TEST(Directory, CreateRecursiveTellsWhetherTheLastFolderIsNew)
{
    TempFolder folder;
    const Str path(folder.Path("out\\a/b//")); // a back-slash belongs to the name
    EXPECT_TRUE(Directory::CreateRecursive(path));
    EXPECT_TRUE(folder.Has("out\\a/b"));
    // This folder would exist if the back-slash had been taken as a separator.
    EXPECT_FALSE(folder.Has("out"));
    EXPECT_FALSE(Directory::CreateRecursive(path));
    // One level is made at a time here, and the parent x is missing.
    EXPECT_FALSE(Directory::mkdir(folder.Path("x/y").c_str()));
}

TEST(Directory, RelatesPathsByWholeComponents)
{
    // A relative result starts from base as a folder: from /src/layerA, ".." is /src. Base and
    // BaseX share letters but no component, so only /src is common. The result can also be
    // absolute, as for /home/x.
    const struct {
        const char *base, *path, *relative, *common;
    } cases[] = {
        {"/src/layerA", "/src/layerB", "../layerB", "/src"},
        {"/src/Base", "/src/BaseX", "../BaseX", "/src"},
        {"/src/a", "/src/a/b/c", "../a/b/c", "/src"},
        {"\\p\\a\\b\\", "/p/long/x/", "../../long/x", "/p"},
        {"/src/a/", "/src/a", "./", "/src/a"},
        {"/x", "/y", "../y", ""},
        {"/home/u/src", "/home/x", "/home/x", "/home"},
        {"/", "/a/b", "./a/b", ""},
        {"/a", "/", "/", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Directory::MakeRelPath(row.base, row.path), row.relative) << row.base;
        EXPECT_EQ(Directory::GetCommonParrent(row.base, row.path), row.common) << row.base;
    }
}

TEST(Directory, AHandleThatFailedToOpenSaysSo)
{
    TempFolder folder;
    Directory handle;
    EXPECT_FALSE(handle.Open(folder.Write("file", "").c_str()));
    EXPECT_STREQ(handle.GetLastError(), "failed to open dir");
    EXPECT_EQ(handle.NextEntry(), nullptr);
    EXPECT_FALSE(handle.Close());
}

TEST(PathIterator, ListsTheEntriesThatCanBeExamined)
{
    TempFolder folder;
    // Only whole names "." and ".." may be passed over; a test of the leading dots would lose
    // these two files.
    folder.Write(".hidden", "");
    folder.Write("...", "");
    folder.Write("sub/inner", "");
    folder.Link("alias", "sub");
    folder.Link("dangling", "nowhere");

    std::vector<std::string> seen;
    for (PathIterator entries(folder.Path().c_str()); entries;) {
        // GetFullPath and IsDir speak of the entry that Next has just handed out.
        const std::string name = entries.Next();
        EXPECT_EQ(entries.GetFullPath(), folder.Path(name));
        seen.push_back(entries.IsDir() ? name + "/" : name);
    }
    // Links are followed, so alias counts as a folder and dangling drops out. Folders are read in
    // no fixed order.
    EXPECT_THAT(seen, testing::UnorderedElementsAre(".hidden", "...", "sub/", "alias/"));
    EXPECT_FALSE(PathIterator(folder.Path("missing").c_str()));
}
