/*
 * Checks the text class where its storage or its rules change: between the inline buffer and the
 * heap, with arguments that lie in the text itself, with zero bytes and with positions out of
 * range. The tests of copying, self-reference and growth run over kLengths with texts from
 * Letters. The rest use short literals, mostly in tables of an edited text and its expected
 * result.
 */
#include "foundation/Str.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

using namespace std::string_view_literals;

namespace {

/// On both sides of the inline buffer, the first heap buffer and the formatter's scratch buffer.
constexpr size_t kLengths[] = {0, 1, 8, 15, 16, 40, 47, 48, 63, 64, 127, 128, 255, 256, 5000};

// Repeats the alphabet, so that shifted or lost characters show; Letters(28) ends in "zab".
std::string Letters(size_t count)
{
    std::string text;
    while (text.size() < count)
        text += static_cast<char>('a' + text.size() % 26);
    return text;
}

} // namespace

TEST(Str, NullIsTheEmptyText)
{
    const char* null = nullptr;
    Str text = "old";
    EXPECT_STREQ(Str(null), "");
    EXPECT_STREQ(text = null, "");
    text = "old";
    // The length is ignored when the pointer is null.
    text.SetData(null, 3);
    EXPECT_EQ(text, "");
    EXPECT_EQ(null + Str("a"), "a");
}

TEST(Str, CopiesAndMovesAreIndependentAtEveryLength)
{
    for (size_t length : kLengths) {
        const std::string letters = Letters(length);
        Str original(letters);
        Str copy = original;
        Str moved = std::move(original);
        // A text that was moved from can be assigned again, without reaching the one that took its
        // content. Changing the copy on the next line shows that it shares nothing either.
        original = "reused";
        copy << '!';
        EXPECT_STREQ(moved, letters.c_str());
        moved = std::move(copy);
        copy = "reused";
        EXPECT_STREQ(moved, (letters + '!').c_str());
    }
}

TEST(Str, TakesItsOwnTextAsArgument)
{
    for (size_t length : kLengths) {
        const std::string letters = Letters(length);
        Str text(letters);
        // Growing may replace the buffer that the argument lies in, so the old characters are
        // needed until they have been copied.
        EXPECT_EQ(text << text, letters + letters);
        // The text is now doubled, so the pointer leads to its second half, which must survive
        // being copied over the first.
        EXPECT_EQ(text = text.c_str() + length, letters);
        // The arguments point into the very text that receives the result.
        EXPECT_EQ(text.Format("%s%s", text.c_str(), text.c_str()), letters + letters);
    }
    Str text = "ab";
    // The replacement is the text itself and must keep its old value meanwhile: "ab" for a, then
    // b, gives "abb".
    EXPECT_EQ(text.Replace("a", text), "abb");
}

TEST(Str, ShortTextsMoveWithinTheirOwnBuffer)
{
    for (size_t length = 0; length <= 20; ++length)
        for (size_t offset : {1, 3}) {
            const std::string letters = Letters(length + offset);
            const std::string moved = letters.substr(offset);
            Str text(letters);
            // Source and destination overlap once length exceeds offset, so the characters must be
            // moved as by memmove.
            text = std::string_view(text.c_str() + offset, length);
            EXPECT_EQ(text, moved) << length << ' ' << offset;
            // Rounded up: with length 5, half is 3 and the last two characters are appended.
            const size_t half = length - length / 2;
            EXPECT_EQ(text.AddDataLen(text.c_str() + half, length - half), moved + moved.substr(half));
        }
}

TEST(Str, ZeroBytesSurviveWhereALengthIsGiven)
{
    Str text;
    text.SetData("a\0b", 3);
    EXPECT_EQ(Str(text).AddDataLen("\0c", 2), "a\0b\0c"sv);
    EXPECT_EQ(Str() << text.View(), "a\0b"sv);
    EXPECT_EQ(Str(text).Replace("b", "c"), "a\0c"sv);
    // Comparison covers the full length, so the text differs from "a" although a C string would
    // end there.
    EXPECT_NE(text, "a");
    EXPECT_NE(text, Str("a\0c"sv));

    // Streaming a Str, unlike streaming its View, stops at the first zero byte. So do the
    // construction with a length and the search below.
    EXPECT_EQ(Str() << text, "a");
    EXPECT_EQ(Str(text, 3), "a");
    EXPECT_EQ(text.Find('b'), -1);
}

TEST(Str, AppendsNumbersWhole)
{
    // INT_MIN has no positive counterpart in an int, so its sign can't be removed by plain
    // negation.
    EXPECT_EQ(Str() << 0 << ' ' << INT_MIN << ' ' << 7U, "0 -2147483648 7");
    EXPECT_EQ(Str() << ULONG_MAX, std::to_string(ULONG_MAX));
    EXPECT_EQ(Str() << LONG_MIN, std::to_string(LONG_MIN));
}

TEST(Str, AppendingRarelyMovesTheText)
{
    Str text;
    int moves = 0;
    for (int i = 0; i < 100'000; ++i) {
        const char* before = text;
        moves += (text << 'x').c_str() != before;
    }
    EXPECT_EQ(text.length(), 100'000U);
    // This needs growth by a factor: doubling from 16 bytes passes 100,000 after 13 steps, while a
    // fixed step would take far more.
    EXPECT_LT(moves, 20);
}

TEST(Str, LengthensByRoomThatTheCallerFills)
{
    for (size_t length : kLengths)
        for (size_t count : {0, 1, 17, 100}) {
            const std::string letters = Letters(length + count);
            Str text(letters.substr(0, length));
            // Points at the first new character. The caller writes count characters and no closing
            // zero, which must already be there.
            char* room = text.Lengthen(count);
            letters.copy(room, count, length);
            EXPECT_EQ(text.View(), letters) << length << ' ' << count;
            EXPECT_EQ(text.c_str()[text.length()], '\0');
        }
}

TEST(Str, SubstringsStayInsideTheText)
{
    const Str text = "abcdef";
    // From treats a position below zero or beyond the end as the whole text, whereas Mid gives
    // nothing beyond the end. From(6), right at the end, is empty.
    const std::pair<Str, const char*> cases[] = {
        {text.Left(0), ""},       {text.Left(2), "ab"},      {text.Left(100), "abcdef"}, {text.Right(0), ""},
        {text.Right(2), "ef"},    {text.Right(7), "abcdef"}, {text.Mid(1, 2), "bc"},     {text.Mid(2, 100), "cdef"},
        {text.Mid(7, 1), ""},     {text.From(4), "ef"},      {text.From(6), ""},         {text.From(7), "abcdef"},
        {text.From(0), "abcdef"}, {text.From(-1), "abcdef"}, {text + 'g', "abcdefg"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(Str, ShortensButNeverLengthens)
{
    Str text = "abcdef";
    text.SetLength(2);
    // Going back to 4 must not bring the characters that were cut off into view again.
    text.SetLength(4);
    EXPECT_STREQ(text, "ab");
    // Room for 100 characters includes one more for the closing zero, so index 100 may be written.
    // The text still ends at its old zero byte.
    text.GetBuffer(100)[100] = 'x';
    EXPECT_EQ(text, "ab");
}

TEST(Str, SearchesAndCompares)
{
    const Str text = "abcabc";
    EXPECT_EQ(text.Find("ca"), 2);
    EXPECT_EQ(text.Find(""), 0);
    // The closing zero can be found, at the index equal to the length.
    EXPECT_EQ(text.Find('\0'), 6);
    EXPECT_EQ(text.Find('a', 1), 3);
    EXPECT_EQ(text.Find('a', 60), -1);
    EXPECT_EQ(text.ReverseFind('b'), 4);
    EXPECT_EQ(text.ReverseFind('x'), -1);
    EXPECT_NE("ABCABC", text);
    EXPECT_EQ(text.CompareNoCase("ABCABC"), 0);
    EXPECT_EQ(text.CompareCaseLen("abX", 2), 0);
    EXPECT_TRUE(text.StartsWith("ab") && text.EndsWith("bc"));
    EXPECT_FALSE(text.StartsWith("abcabca") || text.EndsWith("cabcabc"));
    EXPECT_TRUE(text < Str("b") && !(Str("b") < text));
}

TEST(Str, EditsInPlace)
{
    // Replace goes from left to right and doesn't search what it has put in: "aaa" becomes "ba",
    // and "aa" doubles just once. An empty pattern changes nothing. MakeLower changes A to Z only,
    // so "[" and the byte C4 stay.
    const std::pair<Str, const char*> cases[] = {
        {Str(" \t x y\r\n").Trim(), "x y"},
        {Str("\r\n\t ").Trim(), ""},
        {Str("-+a-+").TrimLeft("+-"), "a-+"},
        {Str("-+a-+").TrimRight("+-"), "-+a"},
        {Str("//a/b/").Trim('/'), "a/b"},
        {Str("//").TrimLeft('/'), ""},
        {Str("//").TrimRight('/'), ""},
        {Str("@AbZ[\xC4").MakeLower(), "@abz[\xC4"},
        {Str("a\\b\\").Replace('\\', '/'), "a/b/"},
        {Str("aaa").Replace("aa", "b"), "ba"},
        {Str("aa").Replace("a", "aa"), "aaaa"},
        {Str("abab").Replace("ab", ""), ""},
        {Str("ab").Replace("", "x"), "ab"},
        {Str("old").Format("%s=%03d%%", "n", 7), "n=007%"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}
