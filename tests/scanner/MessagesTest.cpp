/*
 * Checks how messages get their place and severity, and how they are printed at once or collected
 * for later. Parts are streamed into a sink in any order and become one message at endMessage,
 * which also clears the place and label for the next. The sink's own severity outlives the single
 * message until it is reset.
 */
#include "scanner/ErrorCollector.h"
#include "tests/scanner/ScanSupport.h"

#include <gtest/gtest.h>

using namespace Tavik;

namespace {

Location At(const char* file, int line)
{
    return {Filename(file), line};
}

TEST(Location, ComparesByFileAndLine)
{
    EXPECT_EQ(At("a.h", 1), At("a.h", 1));
    EXPECT_NE(At("a.h", 1), At("b.h", 1));
    EXPECT_NE(At("a.h", 0), Location());
    // A location without a file sorts before one that has a file, even at line -1.
    EXPECT_TRUE(At("a.h", 1) < At("a.h", 2) && Location() < At("a.h", -1));
    // Lines are ordered within one file only: a.h:1 is not less than b.h:2.
    EXPECT_FALSE(At("a.h", 1) < At("b.h", 2) || At("a.h", 1) < Location() || Location() < Location());
}

TEST(Location, SettingItAnewLeavesCopiesAlone)
{
    Location location = At("a.h", 1);
    // The file name handed in is the location's own, so it must survive the replacement of what it
    // came from.
    location.setup(location.filename(), 2);
    const Location copy = location;
    location.setup(Filename("b.h"), 3);
    EXPECT_EQ(copy, At("a.h", 2));
}

TEST(Filename, KnowsItsFolderAndWhetherItIsAbsolute)
{
    // A drive needs a letter and a separator to be absolute: "C:/x.h" is, "C:" and "1:/x" are not.
    // A leading backslash makes a name absolute but does not end a folder.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"a/b/c.h", "a/b", false}, {"/c.h", "/", true}, {"", "", false},      {"\\x.h", "", true},
        {"C:/x.h", "C:", true},    {"C:", "", false},   {"1:/x", "1:", false}};
    for (const auto& [name, folder, absolute] : cases) {
        EXPECT_STREQ(Filename(name).path(), folder);
        EXPECT_EQ(Filename(name).is_absolute(), absolute) << name;
    }
}

TEST(ErrorStream, PrintsEachMessageOnItsOwn)
{
    Messages messages;
    // The later severity labels the message, while the stream remembers the worst it was given,
    // here sev_error.
    messages.sink << sev_error << At("a.h", 12) << sev_warning << "x" << 1 << 'y' << Filename("b.h") << endMessage;
    messages.sink << "plain" << endMessage;
    messages.sink << Location() << sev_message << "nowhere" << endMessage;
    EXPECT_EQ(messages.Take(), "a.h:12: warning: x1yb.h\nplain\nmessage: nowhere\n");
    EXPECT_EQ(messages.sink.severity(), sev_error);
}

TEST(ErrorStream, WhileSilentItOnlyTracksTheSeverity)
{
    Messages messages;
    messages.sink.silent();
    messages.sink << sev_fatal << "hidden" << endMessage;
    messages.sink.loud();
    messages.sink << "shown" << endMessage;
    EXPECT_EQ(messages.Take(), "shown\n");
    EXPECT_EQ(messages.sink.severity(), sev_fatal);
    messages.sink.reset();
    EXPECT_EQ(messages.sink.severity(), sev_none);
}

TEST(ErrorCollector, KeepsEachMessageOnceInOrder)
{
    ErrorCollector collector;
    collector << sev_warning << At("a.h", 2) << "x" << endMessage;
    // Within one message the collector keeps the higher severity, so this is stored as an error
    // and is no duplicate of the warning before it.
    collector << sev_error << sev_warning << At("a.h", 2) << "x" << endMessage;
    collector << sev_warning << At("a.h", 2) << "x" << endMessage;
    collector << sev_warning << At("b.h", 2) << "x" << endMessage;
    collector << sev_fatal << "taken back" << endMessage;
    // Three messages were kept before the fatal one, as the repeated warning was dropped. Stepping
    // back by one removes the fatal one, and its severity with it.
    collector.index(collector.index() - 1);
    EXPECT_EQ(collector.severity(), sev_error);

    Messages messages;
    collector.Shift(messages.sink);
    EXPECT_EQ(messages.Take(), "a.h:2: warning: x\na.h:2: error: x\nb.h:2: warning: x\n");
    // Shifting also forgets what was seen, so the first message is accepted again.
    collector << sev_warning << At("a.h", 2) << "x" << endMessage;
    EXPECT_EQ(collector.index(), 1);
}

} // namespace
