/*
 * Checks that files are written and read whole, as one text or as lines, and what remains after a
 * failure. A successful read replaces a text but appends to an array of lines. Save's two flags
 * decide whether a missing file is created and whether an existing one is emptied first. The last
 * test sends a text through a named pipe, with a second thread as reader.
 */
#include "foundation/TextFile.h"

#include "foundation/File.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

TEST(TextFile, KeepsEveryByte)
{
    TempFolder folder;
    std::string bytes;
    // The pattern includes zero bytes and line ends, and its period of 251 shows chunks that were
    // swapped or lost.
    while (bytes.size() < 200'000)
        bytes += static_cast<char>(bytes.size() % 251);

    ASSERT_TRUE(TextFile::WriteFileContent(Str(bytes), Str(folder.Path("file"))));
    EXPECT_TRUE(folder.Read("file") == bytes);
    Str content = "old";
    ASSERT_TRUE(TextFile::GetFileContent(Str(folder.Path("file")), content));
    EXPECT_TRUE(content == bytes);
}

TEST(TextFile, AppendsItsLines)
{
    // Each line end closes a line, and what follows the last one is a line too, even if empty:
    // "x\r\r\n" gives x and two empty lines.
    const struct {
        const char* content;
        std::vector<Str> lines;
    } cases[] = {
        {"", {"old", ""}},
        {"x\r\r\n", {"old", "x", "", ""}},
        {"\n a\r\n\nb\r", {"old", "", " a", "", "b", ""}},
        {"Base\rLoud\rApp", {"old", "Base", "Loud", "App"}}, // the line ends of old Macs
    };
    TempFolder folder;
    for (const auto& row : cases) {
        Array<Str> lines{"old"};
        EXPECT_TRUE(TextFile::GetFileContent(Str(folder.Write("file", row.content)), lines));
        EXPECT_THAT(lines, testing::ElementsAreArray(row.lines));
    }
}

TEST(TextFile, AFailedReadLeavesTheResultAlone)
{
    TempFolder folder;
    // Linux can open a folder for reading but fails to read from it, so the second path fails at a
    // later step.
    for (const std::string& path : {folder.Path("missing"), folder.Path()}) {
        Str content = "old";
        Array<Str> lines;
        EXPECT_FALSE(TextFile::GetFileContent(Str(path), content));
        EXPECT_FALSE(TextFile::GetFileContent(Str(path), lines));
        EXPECT_EQ(content, "old");
        EXPECT_TRUE(lines.IsEmpty());
    }
    TextFile file;
    file.AddLine("old");
    EXPECT_FALSE(file.Load(folder.Path("missing").c_str()));
    EXPECT_EQ(file.GetContent(), "old\n");
}

TEST(TextFile, CreatesAndTruncatesOnlyWhenAsked)
{
    TempFolder folder;
    TextFile file(folder.Path("file").c_str());
    EXPECT_FALSE(file.Save("abcdef", false, true));
    EXPECT_FALSE(folder.Has("file"));
    // The failed save has kept "abcdef" as the content, which is written here.
    EXPECT_TRUE(file.Save(true, false));
    EXPECT_TRUE(file.Save("XY", false, false));
    // Without truncation, the two new bytes cover the first two and the rest stays.
    EXPECT_EQ(folder.Read("file"), "XYcdef");
    EXPECT_TRUE(file.SaveAs("", file.GetPath()));
    EXPECT_EQ(folder.Read("file"), "");
}

TEST(TextFile, AFullDiskFailsTheSave)
{
    // On Linux, writes to this device fail for want of space.
    EXPECT_FALSE(TextFile("/dev/full").Save("text", false, false));
}

TEST(TextFile, SavesThroughInterruptedAndPartialWrites)
{
    TempFolder folder;
    const Str pipe(folder.Path("pipe"));
    ASSERT_EQ(mkfifo(pipe, 0600), 0);
    struct sigaction interrupt = {}, previous = {};
    // With no SA_RESTART flag, a signal makes a blocked call return early instead of resuming.
    interrupt.sa_handler = [](int) {};
    sigaction(SIGUSR1, &interrupt, &previous);

    // The writer blocks, first for want of a reader and then on the full pipe, and is woken by signals.
    const auto interruptWriter = [writer = pthread_self()] {
        for (int i = 0; i < 5; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            pthread_kill(writer, SIGUSR1);
        }
    };
    Str received;
    std::thread reader([&] {
        interruptWriter();
        File file(pipe);
        file.OpenForReading();
        // The pipe is open but not yet read, and a million bytes don't fit in it.
        interruptWriter();
        file.Read(received);
    });
    const Str sent(std::string(1'000'000, 'x') + "end");
    EXPECT_TRUE(TextFile::WriteFileContent(sent, pipe));
    // The reader must be done before its result is compared, and before the handler goes, as a
    // late signal would end the process.
    reader.join();
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_TRUE(received == sent);
}
