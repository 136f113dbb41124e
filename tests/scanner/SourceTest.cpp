/*
 * Checks when a source takes a short read for the end of its input. A regular file of known size
 * is finished once that many bytes have arrived, while a pipe may deliver more later.
 */
#include "scanner/Source.h"

#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Tavik;

namespace {

// What is written after a short read shows whether the source asked the system again.
TEST(FdSource, AShortReadEndsARegularFileButNotAPipe)
{
    TempFolder folder;
    char buffer[8];
    for (const bool sizeExpected : {true, false}) {
        // Writing the file anew undoes what the previous round appended.
        const std::string path = folder.Write("a.h", "abc");
        FileSource source(path.c_str());
        if (sizeExpected)
            source.expect_size(3);
        else
            ASSERT_NE(source.status(), nullptr);
        EXPECT_EQ(source.read(buffer, sizeof buffer), 3);
        // The temporary stream closes at the end of the statement, so the new bytes are in the
        // file before the next read.
        std::ofstream(path, std::ios::app) << "de";
        EXPECT_EQ(source.read(buffer, sizeof buffer), 0) << sizeExpected;
    }

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    FdSource pipe;
    pipe.fd(ends[0]);
    EXPECT_EQ(::write(ends[1], "ab", 2), 2);
    EXPECT_EQ(pipe.read(buffer, sizeof buffer), 2);
    EXPECT_EQ(::write(ends[1], "cd", 2), 2);
    EXPECT_EQ(pipe.read(buffer, sizeof buffer), 2);
    ::close(ends[1]);
    // With the writing end closed, an empty pipe reports its end; while it was open, this read
    // would have waited.
    EXPECT_EQ(pipe.read(buffer, sizeof buffer), 0);
    ::close(ends[0]);
}

} // namespace
