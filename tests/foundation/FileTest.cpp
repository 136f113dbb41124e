/*
 * Checks how paths are taken apart, how a file's status is read and how FileName derives a folder
 * and a key from a path. Splitting is pure text work, but FileName needs real folders, because it
 * resolves a folder that can be entered and otherwise keeps it as written. Resolved absolute
 * folders are remembered across FileName objects, so the test that relies on this ends with
 * ForgetFolders, lest its entries reach later tests.
 */
#include "foundation/File.h"

#include "foundation/FileName.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>

TEST(File, TakesPathsApart)
{
    // "?" is a result that was left alone.
    const struct {
        // Both slashes separate, and only a dot in the last component starts an extension, so
        // a\x.y/b has none. The name b.c.d is cut at its last dot. An empty extension, as in
        // "/file.", still counts as one.
        const char *path, *folderPart, *namePart, *dir, *stem, *ext;
    } cases[] = {
        {"a/x\\b.c.d", "a/x", "b.c.d", "a/x", "b.c", "d"}, {"a\\x.y/b", "a\\x.y", "b", "a\\x.y", "b", "?"},
        {"/file.", "", "file.", "", "file", ""},           {"dir/", "dir", "", "dir", "", "?"},
        {".hidden", "", ".hidden", "?", "", "hidden"},     {"noext", "", "noext", "?", "noext", "?"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(File::ExtractFilePath(row.path), row.folderPart);
        EXPECT_EQ(File::ExtractFileName(row.path), row.namePart);
        Str dir = "?", stem = "?", ext = "?";
        const bool hasExtension = File::SplitFilePath(row.path, dir, stem, ext);
        EXPECT_EQ(hasExtension, ext != "?");
        EXPECT_EQ(dir, row.dir);
        EXPECT_EQ(stem, row.stem);
        EXPECT_EQ(ext, row.ext);
    }
}

TEST(FileStat, HasTheFullTimeAndIsZeroAfterAFailure)
{
    TempFolder folder;
    // The access time comes first, then the modification time: 1,000 s and 500,000 ns, together
    // 1,000,000,500,000 ns. st_mtime shows the whole seconds alone.
    const timespec times[] = {{1000, 500'000}, {1000, 500'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.Path().c_str(), times, 0), 0);

    FileStat status;
    ASSERT_TRUE(File::stat(folder.Path().c_str(), status));
    EXPECT_TRUE(status.is_dir());
    EXPECT_EQ(status.st_mtime, 1000);
    EXPECT_EQ(status.GetModiTimeNs(), 1'000'000'500'000);

    // The object still holds the folder's values; without a reset, is_dir would go on answering
    // true.
    EXPECT_FALSE(status.stat(folder.Path("missing").c_str()));
    EXPECT_FALSE(status.is_dir());
    EXPECT_EQ(status.GetModiTimeNs(), 0);
}

TEST(FileName, ResolvesTheFolderWhenItCanBeEntered)
{
    TempFolder folder;
    folder.MakeFolder("real");
    folder.Link("alias", "real");
    WorkingFolder here(folder.Path());

    const FileName file("alias/archive.tar.gz");
    EXPECT_EQ(file.GetDir(), folder.Path("real"));
    // The key joins the resolved folder and the name without its last extension, so .tar stays.
    EXPECT_EQ(file.GetKey(), folder.Path("real/archive.tar"));
    EXPECT_EQ(file.GetPath(), "alias/archive.tar.gz");
    EXPECT_EQ(file.NameWithExt(), "archive.tar.gz");

    // A folder that can't be entered isn't even shortened as text.
    EXPECT_EQ(FileName("missing/../a.h").GetKey(), "missing/../a");
    // With no folder in the path, the key still has its slash, and NameWithExt below its dot.
    EXPECT_EQ(FileName("noext").GetKey(), "/noext");
    EXPECT_EQ(FileName("noext").NameWithExt(), "noext.");
}

TEST(FileName, ResolvesAnAbsoluteFolderOnceUntilANewBuildForgetsIt)
{
    TempFolder folder;
    folder.MakeFolder("first");
    folder.MakeFolder("second");
    folder.Link("alias", "first");
    const std::string inAlias = folder.Path() + "/alias/a.h";
    const std::string inMissing = folder.Path() + "/later/a.h";
    EXPECT_EQ(FileName(inAlias.c_str()).GetDir(), folder.Path("first"));
    // The folder is missing, so the path comes back as written, and this answer must not be
    // remembered.
    EXPECT_EQ(FileName(inMissing.c_str()).GetDir(), folder.Path() + "/later");

    std::filesystem::remove(folder.Path() + "/alias");
    folder.Link("alias", "second");
    folder.MakeFolder("later");
    EXPECT_EQ(FileName(inAlias.c_str()).GetDir(), folder.Path("first")) << "one build sees its folders unchanged";
    EXPECT_EQ(FileName(inMissing.c_str()).GetDir(), folder.Path("later")) << "a folder that was missing is asked again";

    FileName::ForgetFolders();
    EXPECT_EQ(FileName(inAlias.c_str()).GetDir(), folder.Path("second"));
    FileName::ForgetFolders();
}

TEST(FileName, AcceptsASecondFileOnlyByForce)
{
    FileName file;
    EXPECT_TRUE(file.SetFile("a.h", false));
    EXPECT_FALSE(file.SetFile("b.cpp", false));
    // The refused call must leave the first path in place.
    EXPECT_EQ(file.GetPath(), "a.h");
    EXPECT_TRUE(file.SetFile("b.cpp", true));
    EXPECT_EQ(file.GetExt(), "cpp");
}
