/*
 * Checks how a text is cut into tokens, either at a single character, where neighbouring
 * separators enclose an empty token, or at runs of characters from a set, which yield none.
 * Bracketed makes empty tokens visible; the later tests take tokens one by one.
 */
#include "foundation/StringTokenizer.h"

#include <gtest/gtest.h>

namespace {

// Takes the tokenizer by value, since reading uses it up.
Str Bracketed(StringTokenizer tokens)
{
    Str text;
    while (tokens.HasMoreTokens())
        text << '[' << tokens.GetNextToken() << ']';
    return text;
}

} // namespace

TEST(StringTokenizer, CutsAtACharacterOrAtRunsOfASet)
{
    // By character, one separator at the start and one at the end are passed over: ",," leaves one
    // empty token.
    const struct {
        const char *text, *byCharacter, *bySet;
    } cases[] = {
        {"", "", ""},
        {",", "", ""},
        {",,", "[]", ""},
        {"a", "[a]", "[a]"},
        {",a,", "[a]", "[a]"},
        {",,a", "[][a]", "[a]"},
        {"a,,", "[a][]", "[a]"},
        {"a,,b", "[a][][b]", "[a][b]"},
        {" ab, c d", "[ ab][ c d]", "[ab][c][d]"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Bracketed({row.text, ','}), row.byCharacter) << row.text;
        EXPECT_EQ(Bracketed({row.text, ", "}), row.bySet) << row.text;
    }
}

TEST(StringTokenizer, HandsOutViewsAndTheRest)
{
    StringTokenizer tokens(",a,bc,d", ',');
    EXPECT_EQ(tokens.GetRemainingString(), "a,bc,d");
    tokens.GetNextToken();
    char* token = nullptr;
    int length = 0;
    ASSERT_TRUE(tokens.GetNextToken(token, length));
    EXPECT_EQ(Str(token, length), "bc");
    EXPECT_EQ(tokens.GetRemainingString(), "d");

    tokens.SetString("");
    EXPECT_FALSE(tokens.GetNextToken(token, length));
    // The failed call leaves the length of "bc".
    EXPECT_EQ(length, 2);
    EXPECT_EQ(tokens.GetNextToken(), "");
    EXPECT_EQ(tokens.GetRemainingString(), "");
}

TEST(CStringTokenizer, IsTrueWhileItHasTokens)
{
    CStringTokenizer parts("::a::b", "::");
    EXPECT_EQ(parts.GetNextToken(), "a");
    EXPECT_TRUE(parts);
    EXPECT_EQ(parts.GetNextToken(), "b");
    EXPECT_FALSE(parts);
}
