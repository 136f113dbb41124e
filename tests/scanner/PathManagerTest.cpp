/*
 * Checks how source folders and their destinations are registered, walked, matched against paths
 * and set up from options. Each test works in a fresh temporary folder with a few files, using
 * paths relative to it. A walk hands out one path per call until it returns null, and problems met
 * on the way go to the message sink, where the tests read them.
 */
#include "scanner/PathManager.h"

#include "tests/scanner/ScanSupport.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

using namespace Tavik;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class Paths : public testing::Test {
protected:
    Paths()
    {
        for (const char* file : {"src/a.h", "src/.b.cpp", "src/sub/c.h", "src2/d.h"})
            folder.Write(file, "");
    }

    std::vector<std::string> Files(PathIterator iterator = PathIterator())
    {
        std::vector<std::string> paths;
        while (const char* path = manager.iterate(iterator))
            paths.emplace_back(path);
        return paths;
    }

    // Writes each pair as "source>destination", with nothing in place of a null, so that order and
    // pairing can be compared at once.
    static std::vector<std::string> Pairs(const PathManager& manager)
    {
        std::vector<std::string> pairs;
        for (const PathInfo& pair : manager.paths())
            pairs.push_back(std::string(pair.src() ? pair.src() : "") + ">" + (pair.dest() ? pair.dest() : ""));
        return pairs;
    }

    // The order matters: the folder must exist before it is entered and be left before it is
    // removed, and the sink must outlive the manager that is given it.
    TempFolder folder;
    WorkingFolder inside{folder.Path()};
    Messages messages;
    PathManager manager{messages.sink};
};

TEST_F(Paths, AFlatWalkListsTheFoldersOwnEntries)
{
    manager.addPath("src", nullptr, false, true);
    // Adding a folder below one already listed has no effect, even though the walk of src is flat,
    // so c.h stays out.
    manager.addPath("src/sub");
    EXPECT_THAT(Files(), UnorderedElementsAre("src/a.h", "src/.b.cpp"));
    EXPECT_THAT(Pairs(manager), ElementsAre("src/>"));

    PathIterator folders;
    EXPECT_STREQ(manager.iterate_dirs(folders), "src/sub");
    EXPECT_EQ(manager.iterate_dirs(folders), nullptr);
    // After the null that ends a walk, the same iterator starts over.
    EXPECT_STREQ(manager.iterate_dirs(folders), "src/sub");

    int statuses = 0;
    for (FileInfoIterator iterator; manager.iterate(iterator);)
        ++statuses;
    // The two files and the folder src/sub.
    EXPECT_EQ(statuses, 3);
}

TEST_F(Paths, ARecursiveWalkEntersEachFolderOnce)
{
    // This link leads from src/sub back up to src, so a walk that entered a folder twice would go
    // round in circles.
    folder.Link("src/sub/up", "..");
    folder.Link("src/other", "../src2");
    manager.addPath("src/");
    // The file already lies in src and must not be listed a second time.
    manager.addFile(Filename("src/a.h"));
    EXPECT_THAT(Files(PathIterator("\\.h$")), UnorderedElementsAre("src/a.h", "src/sub/c.h", "src/other/d.h"));
    EXPECT_EQ(messages.Take(), "");
}

TEST_F(Paths, WhatCannotBeReadIsReportedAndLeftOut)
{
    folder.Link("src2/broken", "nowhere");
    manager.addPath("missing");
    manager.addPath("src2");
    EXPECT_THAT(Files(), ElementsAre("src2/d.h"));
    EXPECT_EQ(messages.Take(), "fatal: SysCall::opendir(): missing: No such file or directory\n"
                               "error: Couldn't open directory `missing'.\n"
                               "fatal: SysCall::stat(): src2/broken: No such file or directory\n");

    testing::internal::CaptureStderr();
    // A pattern that does not compile matches nothing, rather than everything, and is reported on
    // standard error instead of the sink.
    EXPECT_THAT(Files(PathIterator("(")), ElementsAre());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::StartsWith("error: RegComp: "));
}

TEST_F(Paths, ContainmentGoesByWholeComponents)
{
    // The paths need not exist, and ".." is resolved first: "new/../src/x.h" is in src although
    // there is no folder new.
    for (const char* path : {"src", "src/a.h", "src/new/x.h", "./src2/../src/new.h", "new/../src/x.h"})
        EXPECT_TRUE(manager.isBelow(path, "src/")) << path;
    // "src2/d.h" begins with the same letters as src but is another folder, and
    // "src/new/../../x.h" climbs out of it.
    for (const char* path : {"src2/d.h", "src.h", "src/new/../../x.h", "/new.h"})
        EXPECT_FALSE(manager.isBelow(path, "src")) << path;
    EXPECT_TRUE(manager.isBelow(folder.Path("src/new.h").c_str(), "/"));
    // The containing folder itself has to exist.
    EXPECT_FALSE(manager.isBelow("missing/a.h", "missing"));
}

TEST_F(Paths, LinksAreFollowedToAnEnd)
{
    folder.Link("src2/dangling", "../src/new.h");
    folder.Link("ping", "pong");
    folder.Link("pong", "ping");
    // A pair without a source comes first in the list and must not disturb the search.
    manager.addPath(nullptr, "out");
    manager.addPath("src");
    std::string found;
    EXPECT_TRUE(manager.inPath("src2/dangling", &found));
    // The link's target is appended to the link's own folder and left unsimplified.
    EXPECT_EQ(found, "src2/../src/new.h");
    EXPECT_FALSE(manager.inPath("ping"));
}

TEST_F(Paths, OptionsArePairedInOrderAndSurviveAJoin)
{
    PathManager configured(messages.sink);
    // A destination completes the source before it, or opens a pair that a later source may fill.
    // So "two" stays alone once "three" opens the next pair, which src2 then fills. The "-p" with
    // two values adds nothing.
    configured.configure({{"-p", {"src"}},
                          {"-d", {"one"}},
                          {"-d", {"two"}},
                          {"-d", {"three"}},
                          {"-p", {"a", "b"}},
                          {"-w", {"cpp$"}},
                          {"-p", {"src2"}}});
    EXPECT_THAT(Pairs(configured), ElementsAre("src/>one/", ">two/", "src2/>three/"));

    manager.join(configured);
    manager.setDest("src2/", nullptr);
    EXPECT_THAT(Pairs(manager), ElementsAre("src/>one/", ">two/", "src2/>"));
    // A file is protected when it lies outside the sources or matches the "-w" pattern, which the
    // join has carried over.
    EXPECT_FALSE(manager.isProtected("src/a.h"));
    EXPECT_TRUE(manager.isProtected("src/.b.cpp"));
    EXPECT_TRUE(manager.isProtected("elsewhere.h"));
}

TEST_F(Paths, GlobActsOnEachMatch)
{
    // The recorder replaces the action that glob calls for each matching file, and inherits the
    // constructors to take the sink.
    struct Recorder : PathManager {
        using PathManager::PathManager;
        void action(PathIterator& match) override { seen.emplace_back(match.file()); }
        std::vector<std::string> seen;
    } recorder(messages.sink);
    recorder.addPath("src");
    recorder.glob("\\.h$");
    EXPECT_THAT(recorder.seen, UnorderedElementsAre("src/a.h", "src/sub/c.h"));
}

} // namespace
