/*
 * Checks tokens on their own and as members of a unit's list: how their text is chosen, what a
 * copy takes along, and how editing and printing treat the list. The scanner supplies units where
 * a test needs real places or line continuations. Tokens that are duplicated or taken out of a
 * list belong to the caller, who has to delete them.
 */
#include "scanner/Token.h"

#include "tests/scanner/ScanSupport.h"

#include <gtest/gtest.h>

using namespace Tavik;

namespace {

static_assert(sizeof(Token) <= 48, "tokens are most of a build's memory");

TEST(Token, KindAndLanguageDecideTheText)
{
    const struct {
        int kind;
        LanguageID language;
        const char* given;
        int expectedKind;
        const char* expectedText;
    } cases[] = {
        {TOK_OPEN_ROUND, Token::cpp_id, "", TOK_OPEN_ROUND, "("},
        {TOK_ID, Token::identifier_id, "name", TOK_ID, "name"},
        {TOK_ID, Token::identifier_id, nullptr, TOK_ID, "<ID>"},
        {TOK_BOOL, Token::keyword_id, "_Bool", TOK_BOOL, "_Bool"},
        {TOK_BOOL, Token::keyword_id, nullptr, TOK_BOOL, "bool"},
        {TOK_SIGNED, Token::keyword_id, nullptr, TOK_SIGNED, ""},
        {TOK_AND_EQ, Token::keyword_id, "and_eq", TOK_AND_EQ, "and_eq"},
        {TOK_AND_EQ, Token::cpp_id, "and_eq", TOK_AND_EQ, "&="},
        {TOK_THROW, Token::keyword_id, nullptr, TOK_THROW, "throw"},
        {TOK_PRE_INCLUDE, Token::pre_id, "# import", TOK_PRE_INCLUDE, "# import"},
        {TOK_UNKNOWN, LanguageID(), "$", TOK_UNKNOWN, "$"},
        {TOK_FIRST_WILDCARD, Token::wildcard_id, "x", TOK_NONE, "\\and"},
        {TOK_LAST_RESERVED + 1, Token::cpp_id, "x", TOK_NONE, ""},
        {TOK_HASH_HASH + 1, Token::cpp_id, "x", TOK_NONE, ""},
        {TOK_SCAN_WARNING - 1, Token::cpp_id, "x", TOK_NONE, ""},
    };
    for (const auto& row : cases) {
        const Token token(row.kind, row.language, row.given);
        EXPECT_EQ(token.type(), row.expectedKind) << row.kind;
        EXPECT_EQ(token.view(), row.expectedText) << row.kind;
    }
}

TEST(Token, DirectiveHeadsAreNotMistakenForTheKindsThatShareTheirNumbers)
{
    EXPECT_TRUE(Token(TOK_COMMA, Token::comma_id).is(TOK_COMMA));
    EXPECT_TRUE(Token(TOK_COMMA, Token::comma_id).is_code());
    // The two kinds have the same number, so is() must look at the language as well.
    EXPECT_FALSE(Token(TOK_PRE_WARNING, Token::pre_id, "#warning").is(TOK_COMMA));
    EXPECT_FALSE(Token(TOK_WHITESPACE, Token::white_id).is_code());
}

TEST(Token, ACopyHasPlaceAndContinuationsButNoListOrCondition)
{
    Unit unit;
    Scan("a\\\nb", unit);
    Token& original = *unit.first();
    const bool flag = true;
    original.condition(&flag);
    const std::unique_ptr<Token> copy(original.duplicate());

    // Resetting the original before the copy is examined shows that the copy does not depend on
    // it. The original loses its continuations but keeps its condition.
    original.reset(TOK_SEMI_COLON, "x", Token::cpp_id);
    EXPECT_EQ(original.view(), ";");
    EXPECT_EQ(original.cont_lines(), nullptr);
    EXPECT_EQ(original.condition(), &flag);

    EXPECT_EQ(copy->view(), "ab");
    EXPECT_EQ(copy->location().info(), original.location().info());
    EXPECT_EQ(copy->cont_lines()->length(), 1);
    EXPECT_EQ(copy->condition(), nullptr);
    EXPECT_EQ(copy->belonging_to(), nullptr);
}

TEST(Token, ARecycledBlockInheritsNothing)
{
    const bool flag = true;
    // The token is freed at the end of this statement, so the next one may be given the same
    // memory.
    std::unique_ptr<Token>(Token::Space())->condition(&flag);
    const std::unique_ptr<Token> token(Token::Space());
    // Giving the new token continuations must not bring back the condition set on the freed one.
    token->cont_lines(std::make_unique<Array<int>>());
    EXPECT_EQ(token->condition(), nullptr);
}

TEST(Token, EditsItsList)
{
    Unit unit;
    Scan("x;", unit);
    Token* x = unit.first();
    x->AddTokenBefore("int", TOK_INT, Token::keyword_id);
    x->AddWhitespaceBefore();
    // AddTokenAfter returns the token it added, so y lands behind the comma and not between x and
    // the comma.
    x->AddTokenAfter(Token::TokComma())->AddTokenAfter("y", TOK_ID, Token::identifier_id);
    EXPECT_TRUE(unit.last()->AddTokenAfter(Token::LineFeed())->is_lineFeed());
    EXPECT_EQ(unit.last()->get_line_breaks(), 1);
    EXPECT_EQ(Joined(unit), "int x,y;\n");

    x->delete_token();
    // delete_token takes x out of the list without freeing it, so it needs an owner here. The
    // space before it stays behind.
    const std::unique_ptr<Token> unlinked(x);
    EXPECT_EQ(Joined(unit), "int ,y;\n");
    EXPECT_TRUE(!x->next() && !x->prev() && !x->belonging_to());
}

TEST(Token, PrintsContinuationsAsLineBreaksAndNoCarriageReturns)
{
    Unit unit;
    Scan("a\\\nb;\r\nc", unit);
    std::ostringstream out;
    out << unit << '|';
    // Both ends of the range are printed: the semicolon and the line break, whose carriage return
    // is dropped.
    unit.print(out, unit.first()->next(), unit.last()->prev());
    EXPECT_EQ(out.str(), "a\nb;\nc|;\n");
}

} // namespace
