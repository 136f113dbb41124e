/*
 * Resolves paths in a temporary folder and checks that links are followed as far as the path
 * exists, with the rest kept as written.
 */
#include "composer/Paths.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

TEST(ResolvePath, FollowsLinksAlsoBehindMissingFoldersAndLeavesTheMissingRest)
{
    TempFolder folder;
    folder.MakeFolder("real/sub");
    folder.Link("link", "real");
    // The target does not exist, so the path keeps the link's own name instead of "gone".
    folder.Link("dangling", "gone");
    // The path to resolve, below the folder, and what it comes to.
    const std::pair<std::string, std::string> cases[] = {
        {"real/sub", "real/sub"},
        {"link/sub", "real/sub"},
        {"link/missing/file.h", "real/missing/file.h"},
        {"missing/../link", "real"},
        {"missing/../link/sub", "real/sub"},
        {"real/./sub/../sub", "real/sub"},
        {"dangling", "dangling"},
        {"dangling/file.h", "dangling/file.h"},
    };
    // A missing folder and the ".." behind it cancel out, and a link after them is still followed.
    for (const auto& [path, resolved] : cases)
        EXPECT_EQ(ResolvePath(folder.Path(path).c_str()).c_str(), folder.Path(resolved)) << path;
}
