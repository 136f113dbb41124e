/*
 * Checks links that come in two forms: a symbolic link, and a text file with the suffix .link that
 * holds the target. UpdateLink makes one missing form for each call, first the symbolic link and
 * then the text file. ReadOwnLink takes the text file back to an absolute folder, or to an empty
 * text if it leads nowhere. The fixture provides src as the usual home of the links and lib/x as
 * the usual target.
 */
#include "foundation/GenericFileLink.h"

#include "foundation/FileStat.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class FileLink : public testing::Test {
protected:
    FileLink()
    {
        m_Folder.MakeFolder("src");
        m_Folder.MakeFolder("lib/x");
    }

    Str Path(const std::string& name) const { return m_Folder.Path(name).c_str(); }

    TempFolder m_Folder;
};

} // namespace

TEST_F(FileLink, EachUpdateMakesOneMissingForm)
{
    GenericFileLink::UpdateLink(Path("src"), "Base", "../lib/./x");
    // The symbolic link takes the target as given, while the text file below gets it without the
    // "./".
    EXPECT_EQ(std::filesystem::read_symlink(m_Folder.Path("src/Base")).string(), "../lib/./x");
    EXPECT_FALSE(m_Folder.Has("src/Base.link"));

    GenericFileLink::UpdateLink(Path("src"), "Base", "../lib/./x");
    EXPECT_EQ(m_Folder.Read("src/Base.link"), "../lib/x");

    // Both forms exist by now, so another target changes neither.
    GenericFileLink::UpdateLink(Path("src"), "Base", "../lib");
    EXPECT_EQ(m_Folder.Read("src/Base.link"), "../lib/x");
}

TEST_F(FileLink, NoFileIsWrittenThatCouldNotBeFollowed)
{
    m_Folder.MakeFolder("lib/x y");
    // A reader takes one word, so "../lib/x y" would come back as ../lib/x, an existing but
    // different folder.
    for (const auto& [name, target] : {std::pair("Dangling", "nowhere"), std::pair("Blank", "../lib/x y")}) {
        // The symbolic link is there already, which brings UpdateLink to the step where the text
        // file would be written.
        m_Folder.Link("src/" + std::string(name), target);
        GenericFileLink::UpdateLink(Path("src"), name, target);
        EXPECT_FALSE(m_Folder.Has("src/" + std::string(name) + ".link")) << name;
    }
}

TEST_F(FileLink, AWrittenFileLeadsBackToItsTarget)
{
    // a/b leads to src, so "../lib/x" has to be followed from src; from a it would lead to
    // a/lib/x, which doesn't exist.
    m_Folder.Link("a/b", "../src");
    // A decoy: if an absolute target were joined to src, the result would be an existing folder
    // too, and the wrong one.
    m_Folder.MakeFolder("src" + m_Folder.Path("lib/x"));
    const struct {
        Str dir, target, resolved;
    } cases[] = {
        {Path("src"), Path("lib/x"), Path("lib/x")},
        {Path("src"), ".", Path("src")},
        {Path("lib/x"), "..", Path("lib")},
        {Path("a/b"), "../lib/x", Path("lib/x")},
    };
    for (const auto& row : cases) {
        // In the last row this is src/L.link again, so the earlier content must be replaced.
        GenericFileLink::CreateOwnLink(row.dir + "/L.link", row.dir, row.target);
        EXPECT_EQ(GenericFileLink::ReadOwnLink(row.dir + "/L.link"), row.resolved) << row.dir << " to " << row.target;
    }
}

TEST_F(FileLink, BothFormsLeadFromTheFolderSoThatACopyLeadsIntoTheCopy)
{
    // A target of a shorter path beside the folder, too.
    m_Folder.MakeFolder("li");
    // The first call makes the symbolic link, the second the text file; the absolute target
    // becomes "../li" in both.
    GenericFileLink::UpdateLink(Path("src"), "Near", Path("li"));
    GenericFileLink::UpdateLink(Path("src"), "Near", Path("li"));
    EXPECT_EQ(std::filesystem::read_symlink(m_Folder.Path("src/Near")).string(), "../li");
    EXPECT_EQ(m_Folder.Read("src/Near.link"), "../li");

    // Renaming the folder keeps the way of both forms.
    m_Folder.MakeFolder("src/net/deep");
    GenericFileLink::UpdateLink(Path("src"), "Net", Path("src/net/deep"));
    GenericFileLink::UpdateLink(Path("src"), "Net", Path("src/net/deep"));
    EXPECT_EQ(std::filesystem::read_symlink(m_Folder.Path("src/Net")).string(), "net/deep");
    EXPECT_EQ(m_Folder.Read("src/Net.link"), "net/deep");
    std::filesystem::rename(m_Folder.Path("src"), m_Folder.Path("moved"));
    // An absolute target would still name the old src, which is gone after the renaming.
    EXPECT_EQ(GenericFileLink::ReadOwnLink(Path("moved/Net.link")), Path("moved/net/deep"));
}

TEST_F(FileLink, ReadsTheFirstWord)
{
    // The bare name L.link has no folder part, so its target must be found from the working
    // folder.
    WorkingFolder here(m_Folder.Path("src"));
    const std::pair<const char*, Str> cases[] = {
        {"  ../lib/x more words", Path("lib/x")}, {"../lib\r\n", Path("lib")}, {" \n", ""}, {"../missing", ""}};
    for (const auto& [content, resolved] : cases) {
        m_Folder.Write("src/L.link", content);
        EXPECT_EQ(GenericFileLink::ReadOwnLink(Path("src/L.link")), resolved) << content;
        EXPECT_EQ(GenericFileLink::ReadOwnLink("L.link"), resolved) << content;
    }
    EXPECT_EQ(GenericFileLink::ReadOwnLink(Path("src/missing.link")), "");
}

TEST_F(FileLink, SetsTheModificationTime)
{
    FileStat status;
    EXPECT_TRUE(GenericFileLink::SetModiTime(Path("src"), 1234, false));
    EXPECT_TRUE(status.stat(Path("src")));
    EXPECT_EQ(status.st_mtime, 1234);
}
