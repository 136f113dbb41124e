/*
 * Checks how a C++ scanner cuts text into tokens: their kinds, spellings, languages, lines and
 * recorded continuations, and the errors it reports. Many checks pass through Each, which scans a
 * text into a fresh unit and gathers one property per token; Kinds, Pieces and Languages build on
 * it, and ExpectSplits and ExpectWords compare their results with tables. The scanner and the
 * message sink live as long as one test, so a switch stays set for later scans in that test, and
 * messages pile up until Take fetches them. Other tests call fill_unit with sources of their own
 * or drive the scanner token by token.
 */
#include "scanner/CScanner.h"

#include "scanner/Vocabulary.h"
#include "tests/scanner/ScanSupport.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <random>

using namespace Tavik;
using namespace std::string_literals;
using testing::ElementsAre;

namespace {

/// A text with "|" between its tokens, and their kinds.
struct Split {
    // ExpectSplits removes every bar to get the input, so a text that itself holds a "|" can't be
    // written here.
    std::string pieces;
    std::vector<int> kinds;
};

class Scanner : public testing::Test {
protected:
    /// What `property` says of each token of the text.
    template <class Property>
    auto Each(std::string_view text, Property property)
    {
        Unit unit;
        EXPECT_TRUE(scanner.fill_unit(text, unit));
        // The element type comes from an unevaluated call, so a unit without tokens is fine and
        // gives an empty vector.
        std::vector<decltype(property(*unit.first()))> values;
        for (const Token& token : unit)
            values.push_back(property(token));
        return values;
    }

    std::vector<int> Kinds(std::string_view text)
    {
        return Each(text, [](const Token& token) { return token.type(); });
    }

    std::string Pieces(std::string_view text)
    {
        std::string pieces;
        for (const std::string_view piece : Each(text, [](const Token& token) { return token.view(); }))
            pieces.append(pieces.empty() ? "" : "|").append(piece);
        return pieces;
    }

    std::vector<std::string> Languages(std::string_view text)
    {
        // A token may have no language; a std::string must not be built from a null pointer, hence
        // "none".
        return Each(text, [](const Token& token) { return std::string(token.language() ? token.language() : "none"); });
    }

    void ExpectSplits(const std::vector<Split>& splits)
    {
        // Each text is scanned twice, for its pieces and for its kinds, so an error in it is
        // reported twice.
        for (const Split& split : splits) {
            std::string text = split.pieces;
            text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
            EXPECT_EQ(Pieces(text), split.pieces);
            EXPECT_EQ(Kinds(text), split.kinds) << split.pieces;
        }
    }

    template <class Words>
    void ExpectWords(const Words& words)
    {
        for (const Word& word : words) {
            // ElementsAre with a single kind also demands that the word isn't cut into several
            // tokens.
            EXPECT_THAT(Kinds(word.text), ElementsAre(word.kind)) << word.text;
            EXPECT_EQ(Pieces(word.text), word.text);
        }
    }

    // Must stay above the scanner, whose constructor takes the sink: members are built in the
    // order of their declaration.
    Messages messages;
    CScanner scanner{messages.sink};
};

// The lengths of the token's stretches of text that end in a line continuation, or a lone -1 if it
// has no such list. "i", "n" and "t" with one continuation behind "i" and two behind "n" give 1,
// 1, 0; what follows the last one isn't counted.
std::vector<int> Continuations(const Token& token)
{
    const Array<int>* lengths = token.cont_lines();
    return lengths ? std::vector<int>(lengths->begin(), lengths->end()) : std::vector<int>{-1};
}

// Puts location, kind, language, spelling and continuations of each token on a line, so that two
// scans can be compared as strings.
std::string Describe(const Unit& unit)
{
    std::ostringstream out;
    for (const Token& token : unit) {
        out << token.location() << ' ' << token.type() << ' ' << (token.language() ? token.language() : "") << " <"
            << token.view() << '>';
        for (const int length : Continuations(token))
            out << ' ' << length;
        out << '\n';
    }
    return out.str();
}

TEST_F(Scanner, EveryWordIsOneTokenThatKeepsItsSpelling)
{
    // Off by default; without it the aspect words would come out as identifiers.
    scanner.switches().aspectKeywords = true;
    ExpectWords(kOperators);
    ExpectWords(kCKeywords);
    ExpectWords(kCppKeywords);
    ExpectWords(kFeatureKeywords);
    ExpectWords(kAspectKeywords);
    EXPECT_EQ(messages.Take(), "");
}

TEST_F(Scanner, TakesTheLongestOperatorAndWholeWordsOnly)
{
    // Five dots become an ellipsis and two single dots, and ">>>" becomes ">>" and ">". A keyword
    // counts only as a whole word: "dou" and "int64" are identifiers. A form feed is whitespace
    // here, a vertical tab is unknown.
    ExpectSplits({
        {"a|->*|b|<<=|>>|>", {TOK_ID, TOK_ARROW_STAR, TOK_ID, TOK_LSHIFT_EQ, TOK_RSHIFT, TOK_GREATER}},
        {"...|.|.|;|.*", {TOK_ELLIPSIS, TOK_DOT, TOK_DOT, TOK_SEMI_COLON, TOK_DOT_STAR}},
        {"int64|;|doublex|;|dou|;|const_cast",
         {TOK_ID, TOK_SEMI_COLON, TOK_ID, TOK_SEMI_COLON, TOK_ID, TOK_SEMI_COLON, TOK_CONST_CAST}},
        {"do| \t\f\r\n|_1|\v", {TOK_DO, TOK_WHITESPACE, TOK_ID, TOK_UNKNOWN}},
        // UTF-8 letters belong to identifiers, also right behind a keyword
        {"gr\xC3\xB6\xC3\x9F"
         "e|;|int\xC3\xA4|;|\xCE\xA9"
         "1",
         {TOK_ID, TOK_SEMI_COLON, TOK_ID, TOK_SEMI_COLON, TOK_ID}},
        // and so do a '$' and universal character names, as compilers take them
        {"A\\u00e9|;|\\U0001F600x|;|read$x|;|$|;|int$|;|do\\u00e9",
         {TOK_ID, TOK_SEMI_COLON, TOK_ID, TOK_SEMI_COLON, TOK_ID, TOK_SEMI_COLON, TOK_ID, TOK_SEMI_COLON, TOK_ID,
          TOK_SEMI_COLON, TOK_ID}},
        {"A|\\|u00e|;", {TOK_ID, TOK_UNKNOWN, TOK_ID, TOK_SEMI_COLON}},
    });
}

TEST_F(Scanner, Numbers)
{
    // The shape decides, not the validity: "08" is an integer although 8 is no octal digit. A lone
    // "0" has a kind of its own and is checked below.
    for (const char* text :
         {"7", "08", "0x1F", "0XaBu", "0f", "0e5", "017L", "1ll", "1u", "1UL", "1ull", "1lu", "1lul", "1LLU", "0u"})
        EXPECT_THAT(Kinds(text), ElementsAre(TOK_INT_VAL)) << text;
    for (const char* text : {"1.", ".5", "0.5", "1f", "1.5L", "1e5", "1.E-5f", "0e+5", "012.5", "0x1p3", "0X1.8P-3f",
                             "0x.8p1", "0xFFp0'1"})
        EXPECT_THAT(Kinds(text), ElementsAre(TOK_FLOAT_VAL)) << text;
    // An exponent without digits is given back, so "5e+" is three tokens. In "0x1e+2" the "e" is a
    // hexadecimal digit, which leaves the "+" as an operator.
    ExpectSplits({
        {"0|x", {TOK_ZERO_VAL, TOK_ID}},
        {"5|e|+", {TOK_INT_VAL, TOK_ID, TOK_PLUS}},
        {"1ull|l", {TOK_INT_VAL, TOK_ID}},
        {"1u|u", {TOK_INT_VAL, TOK_ID}},
        {"0x1e|+|2", {TOK_INT_VAL, TOK_PLUS, TOK_INT_VAL}},
        {"0x1|p|;", {TOK_INT_VAL, TOK_ID, TOK_SEMI_COLON}},
    });
}

TEST_F(Scanner, DigitSeparatorsOpenNoCharacterLiteral)
{
    for (const char* text : {"1'000'000", "0xFF'FF", "0x1'e'Aull", "0'17", "0b1010'0101"})
        EXPECT_THAT(Kinds(text), ElementsAre(TOK_INT_VAL)) << text;
    for (const char* text : {"1'0.0'1", ".5'0f", "1e1'0"})
        EXPECT_THAT(Kinds(text), ElementsAre(TOK_FLOAT_VAL)) << text;
    // If a separator opened a literal, '0}{2' would be one token and swallow both braces. Below,
    // no digit follows the quote, so it does open one.
    EXPECT_EQ(Pieces("{1'0}{2'0}"), "{|1'0|}|{|2'0|}");
    EXPECT_EQ(Pieces("1'}'"), "1|'}'");
}

TEST_F(Scanner, Literals)
{
    // Where no literal can be completed, the quote alone is unknown and scanning goes on right
    // behind it: two quotes before "a'" give one unknown token and then 'a'. In the "@" form a
    // doubled quote stays inside and a backslash escapes nothing, so the quote behind "c:\" closes
    // it.
    ExpectSplits({
        {R"(""|L"a\"'//"|"\\")", {TOK_STRING_VAL, TOK_STRING_VAL, TOK_STRING_VAL}},
        {R"(L'c'|'\''|'"'|'ab')", {TOK_CHAR_VAL, TOK_CHAR_VAL, TOK_CHAR_VAL, TOK_CHAR_VAL}},
        {R"(u8"a"|u'b'|U"c"|u16|"d")", {TOK_STRING_VAL, TOK_CHAR_VAL, TOK_STRING_VAL, TOK_ID, TOK_STRING_VAL}},
        {"\"\xC3\xA4\"|L|;", {TOK_STRING_VAL, TOK_ID, TOK_SEMI_COLON}},
        {"\"\"\"\n{\"\" \"\n\"\"\"|;|\"\"|\"a\"", {TOK_STRING_VAL, TOK_SEMI_COLON, TOK_STRING_VAL, TOK_STRING_VAL}},
        {"@\"{\"\"\nc:\\\"|@|a", {TOK_STRING_VAL, TOK_AT, TOK_ID}},
        {"'|'a'", {TOK_UNKNOWN, TOK_CHAR_VAL}},
        {"L|\"|open|'c'", {TOK_ID, TOK_UNKNOWN, TOK_ID, TOK_CHAR_VAL}},
        {"\"|\\|\"|\n|\"b\"", {TOK_UNKNOWN, TOK_UNKNOWN, TOK_UNKNOWN, TOK_WHITESPACE, TOK_STRING_VAL}},
        {"\"\0\xFF\"|'\xFF'|'\0'"s, {TOK_STRING_VAL, TOK_CHAR_VAL, TOK_CHAR_VAL}}, // literals take any byte
    });
}

TEST_F(Scanner, ALoneQuoteTakesNothingWithIt)
{
    // Paired across the lines, the two apostrophes would hide the brace and the #warning between
    // them.
    EXPECT_EQ(Pieces("#error don't\n{\n#warning it's"), "#error| |don|'|t|\n|{|\n|#warning| |it|'|s");
    EXPECT_EQ(Pieces("#if 0\n5\"\n#endif\n}\"a\""), "#if| |0|\n|5|\"|\n|#endif|\n|}|\"a\"");
    EXPECT_EQ(Pieces("\"con\\\ntinued\""), "\"continued\"");
}

TEST_F(Scanner, ARawStringIsOneTokenWithAllItsBytes)
{
    // The last but one holds a ")" and a quote with a continuation between them. Were it removed
    // as elsewhere, the two would meet and close the literal too early. The last has a delimiter
    // of 16 characters, the longest allowed; with 17, further down, "R" is a mere identifier.
    for (const std::string& literal : {"R\"()\""s, "u8R\"(\\)\""s, "uR\"x(\")\" )y\" } // /*)x\""s,
                                       "UR\"\"(\"()\")\"\""s, "LR\"(a\r\n#if '\n\0\xFF)\""s,
                                       "R\"(\\\na\\\r\n)\\\n\"\\\n)\""s, "R\"0123456789abcdef()0123456789abcdef\""s}) {
        // The brace and the empty string behind the literal show that it ends where it should.
        EXPECT_EQ(Pieces("{" + literal + "}\"\""), "{|" + literal + "|}|\"\"");
        EXPECT_THAT(Kinds(literal), ElementsAre(TOK_STRING_VAL)) << literal;
    }
    EXPECT_EQ(Pieces("u\\\nR\\\n\"(\\\n)\"\\\n"), "uR\"(\\\n)\"") << "outside the quotes, lines are continued";
    ExpectSplits({
        {"xR|\"(\"|)", {TOK_ID, TOK_STRING_VAL, TOK_CLOSE_ROUND}},
        {"R|\"a b(\"|R|\"0123456789abcdefg(\"", {TOK_ID, TOK_STRING_VAL, TOK_ID, TOK_STRING_VAL}},
    });
    EXPECT_EQ(messages.Take(), "");

    ExpectSplits({{"a|=|R\"x(never\nclosed)\";", {TOK_ID, TOK_ASSIGN, TOK_UNKNOWN}}});
    EXPECT_THAT(messages.Take(), testing::StartsWith("<anonymous unit>:1: error: Unknown token\n")) << "where it opens";
}

TEST_F(Scanner, Comments)
{
    constexpr int open = TOK_OPEN_COMMENT;
    constexpr int text = TOK_COMMENT_TEXT;
    constexpr int close = TOK_CLOSE_COMMENT;
    ExpectSplits({
        {"//| x /* y|\n|z", {TOK_LINE_COMMENT, text, TOK_WHITESPACE, TOK_ID}},
        {"//|\n|z", {TOK_LINE_COMMENT, TOK_WHITESPACE, TOK_ID}},
        {"//| x|\r\n|z", {TOK_LINE_COMMENT, text, TOK_WHITESPACE, TOK_ID}},
        {"//| x|\r   |z", {TOK_LINE_COMMENT, text, TOK_WHITESPACE, TOK_ID}}, // an old Mac line end
        {"//| \0\xFF }|\n|z"s, {TOK_LINE_COMMENT, text, TOK_WHITESPACE, TOK_ID}},
        {"/*|*/|/", {open, close, TOK_DIV}},
        {"/*|*|*/", {open, text, close}},
        {"/*|/ a*b/ *c//**|*/", {open, text, close}},
        {"/*|a\n|\n|*\n|*/", {open, text, text, text, close}},
        {"/*|a\0b\xFF|*/|x"s, {open, text, close, TOK_ID}},
        {"/*|one\n|never closed *", {open, text, text}},
    });
    EXPECT_THAT(Kinds("x"), ElementsAre(TOK_ID)) << "the open comment must not reach the next input";
    EXPECT_EQ(messages.Take(), "");
}

TEST_F(Scanner, DirectiveHeadsAreFoundAtTheStartOfALineOnly)
{
    // Blanks before the "#" and behind it belong to the head, unless a whitespace token has
    // already taken them along with the newline. A comment in front doesn't hinder a head. Within
    // a #define, "#" and "##" are operators; behind other code a "#" is unknown.
    ExpectSplits({
        {" \t# define| |a|##|#|\n|a|#",
         {TOK_PRE_DEFINE, TOK_WHITESPACE, TOK_ID, TOK_HASH_HASH, TOK_HASH, TOK_WHITESPACE, TOK_ID, TOK_UNKNOWN}},
        {"#if|x|\n  |#ifdef|\n|#import",
         {TOK_PRE_IF, TOK_ID, TOK_WHITESPACE, TOK_PRE_IFDEF, TOK_WHITESPACE, TOK_PRE_INCLUDE}},
        {"/*|*/| #include_next", {TOK_OPEN_COMMENT, TOK_CLOSE_COMMENT, TOK_PRE_INCLUDE_NEXT}},
        {"# pragma|\n|# |lin", {TOK_DIR_PRAGMA, TOK_WHITESPACE, TOK_DIR_BARE, TOK_ID}},
    });
    // The continued line still belongs to the #define, so its "#" is an operator and not a bare
    // directive.
    EXPECT_THAT(Kinds("#define\\\n#"), ElementsAre(TOK_PRE_DEFINE, TOK_HASH));
}

TEST_F(Scanner, Languages)
{
    EXPECT_THAT(Languages("#define f(1,#)int`"), ElementsAre("Preprocessor", "Whitespace", "C++ identifier", "(", "C++",
                                                             ",", "Pre macro op", ")", "C++ keyword", "none"));
    // The newline that ends the directive still counts as part of it; C++ resumes behind it.
    EXPECT_THAT(Languages("#pragma(/**/\n\"\""),
                ElementsAre("Directive", "Directive", "Comment", "Comment", "Directive", "C++"));
}

TEST_F(Scanner, Switches)
{
    const char* words = "aspect;throws;class;int";
    const auto keywords = [&] {
        const auto flags = Each(words, [](const Token& token) { return token.is_keyword(); });
        // The odd places hold the semicolons.
        return std::vector<bool>{flags[0], flags[2], flags[4], flags[6]};
    };
    CRecognizer::Switches& switches = scanner.switches();
    EXPECT_THAT(keywords(), ElementsAre(false, true, true, true));
    // "int" stays a keyword because the C++ words include it; it takes cppKeywords as well to turn
    // it off.
    switches.featureKeywords = switches.cKeywords = false;
    EXPECT_THAT(keywords(), ElementsAre(false, false, true, true));
    switches.cppKeywords = false;
    EXPECT_THAT(keywords(), ElementsAre(false, false, false, false));
    // This brings back "class" and "int" too, though not "throws".
    switches.aspectKeywords = true;
    EXPECT_THAT(keywords(), ElementsAre(true, false, true, true));

    EXPECT_EQ(Pieces("\\do-expression-list"), "\\|do|-|expression|-|list");
    // With both set, "#if" is no longer a directive head but an operator and a keyword, and the
    // backslash word becomes a single token.
    switches.wildcards = switches.macroOperators = true;
    ExpectSplits({{"#|if|##|\\do-expression-list|x", {TOK_HASH, TOK_IF, TOK_HASH_HASH, TOK_NONE, TOK_ID}}});
}

TEST_F(Scanner, LineContinuationsLeaveTheTextAndAreRecorded)
{
    // Blanks may stand between the backslash and the newline, and a continuation right behind a
    // token is recorded with that token.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"in\\\nt", {2}}, {"int\\\n", {3}},        {"i\\\r\nn\\\n\\\nt", {1, 1, 0}},
        {"\\\nint", {0}}, {"in\\ \t\f\v\nt", {2}}, {"i\\ \r\nnt", {1}}};
    for (const auto& [text, lengths] : cases) {
        EXPECT_THAT(Kinds(text), ElementsAre(TOK_INT)) << text;
        EXPECT_EQ(Pieces(text), "int");
        EXPECT_THAT(Each(text, Continuations), ElementsAre(lengths)) << text;
    }
    EXPECT_EQ(Pieces("/\\\n*a*\\\n/// b\\\nc"), "/*|a|*/|//| bc");
    // A carriage return alone doesn't complete a continuation, so the backslash stays.
    EXPECT_EQ(Pieces("`\\\na\\\r"), "`|a|\\|\r");
}

TEST_F(Scanner, JoinedLinesMeanWhatTheContinuedOnesDid)
{
    EXPECT_EQ(Pieces("#define F(a) \\\n  {a\\\r\n  #a}\nb"), "#define| |F|(|a|)|   |{|a|  |#|a|}|\n|b");
    EXPECT_EQ(Pieces("// c:\\\nhidden\nb"), "//| c:hidden|\n|b");
    // Taking out the second backslash with its newline would leave the first one directly before
    // the next newline, where it would look like a continuation and pull "b" into the comment. So
    // the text keeps both.
    EXPECT_EQ(Pieces("// c:\\\\\n\nb"), "//| c:\\\\\n|\n|b") << "the first backslash must not come to end the line";
}

TEST_F(Scanner, ATokenCarriesTheLineOnWhichItEnds)
{
    const auto line = [](const Token& token) { return token.location().line(); };
    EXPECT_THAT(Each("a\n/*x\n*/b\\\nc \"\\\n\"\n\nd", line), ElementsAre(1, 2, 2, 3, 3, 4, 4, 5, 7, 7));
    EXPECT_THAT(Each("R\"(\n\n)\";R\"(\\\n\n)\";//\\\nx\ny", line), ElementsAre(3, 3, 5, 5, 6, 6, 7, 7));
}

TEST_F(Scanner, UnknownBytesAreReportedAndKept)
{
    Unit unit;
    unit.name("a.h");
    EXPECT_TRUE(scanner.fill_unit("`\n\xF5\xFE", unit));
    EXPECT_EQ(Joined(unit), "`\n\xF5\xFE");
    EXPECT_EQ(messages.Take(),
              "a.h:1: error: Unknown token\na.h:2: error: Unknown token\na.h:2: error: Unknown token\n");
    Kinds("`");
    EXPECT_EQ(messages.Take(), "<anonymous unit>:1: error: Unknown token\n");
}

TEST_F(Scanner, OnlyAWholeLeadingByteOrderMarkIsSkipped)
{
    EXPECT_THAT(Kinds("\xEF\xBB\xBF#if"), ElementsAre(TOK_PRE_IF));
    EXPECT_THAT(Kinds("\xEF\xBB\xBF"), ElementsAre());
    EXPECT_EQ(messages.Take(), "");
    // A cut-off mark is not skipped: its two bytes form an identifier.
    EXPECT_THAT(Kinds("\xEF\xBB+"), ElementsAre(TOK_ID, TOK_PLUS));
    EXPECT_EQ(Pieces(" \xEF\xBB\xBF"), " |\xEF\xBB\xBF");
}

TEST_F(Scanner, ReadsFiles)
{
    TempFolder folder;
    const std::string text = "/*" + std::string(5000, 'x') + "*/ int a;";
    Unit unit;
    // The unit isn't cleared between the files, as fill_unit appends; an empty file adds nothing.
    for (const std::string& content : {text, ""s, "b"s}) {
        FileSource source(folder.Write("a.h", content).c_str(), &messages.sink);
        EXPECT_TRUE(scanner.fill_unit(source, unit));
    }
    EXPECT_EQ(Joined(unit), text + "b");
    EXPECT_EQ(messages.Take(), "");

    FileSource missing("/no/such.h", &messages.sink);
    EXPECT_FALSE(scanner.fill_unit(missing, unit));
    EXPECT_EQ(messages.Take(),
              "fatal: SysCall::open(): /no/such.h: No such file or directory\nerror: Error while scanning tokens\n");
}

TEST_F(Scanner, ReadsASourceToItsEndWhateverSizeItExpects)
{
    const std::string text = "int a; /*" + std::string(300, 'x') + "*/";
    // Far too small, too small, exact and too large: the expected size must not limit what is
    // read.
    for (const long expected : {1L, 300L, static_cast<long>(text.size()), 5000L}) {
        TextSource source(text, expected);
        Unit unit;
        EXPECT_TRUE(scanner.fill_unit(source, unit));
        EXPECT_EQ(Joined(unit), text) << expected;
    }
    EXPECT_EQ(messages.Take(), "");
}

TEST_F(Scanner, AScanThatBreaksOffFails)
{
    // The run of "x" is a single token as long as the scanner's window, which is too long to be
    // scanned.
    const std::string overlong = "a " + std::string(SB_Sequential::kWindowSize, 'x');
    struct {
        TextSource source;
        const char* kept;
        std::string cause;
    } cases[] = {
        {TextSource("a b", -1, -1), "a ", ""},
        {TextSource("a;/*b", -1, -1), "a;/*", ""},
        {TextSource(overlong), "a ", ""},
        {TextSource("short", 6, -1), "", "error: can't load input file\n"},
        {TextSource("", 1L << 40), "", "error: Out of memory\n"},
    };
    // Tokens completed before the break stay in the unit and the one in progress is lost: "a b"
    // keeps "a ". A specific cause, if there is one, is reported before the general error.
    for (auto& [source, kept, cause] : cases) {
        Unit unit;
        EXPECT_FALSE(scanner.fill_unit(source, unit));
        EXPECT_EQ(Joined(unit), kept);
        EXPECT_EQ(messages.Take(), cause + "error: Error while scanning tokens\n");
    }
}

TEST_F(Scanner, EscapedQuotesInAnUnclosedLiteralTakeLinearTime)
{
    std::string text = "\"";
    for (int i = 0; i < 400000; ++i) // read again from each quote, these would run into the test's time limit
        text += "\\\" ";
    // The text yields a flood of unknown tokens, each with its message.
    messages.sink.silent();
    Unit unit;
    scanner.fill_unit(text, unit);
    // EXPECT_EQ would print both texts of 1.2 million bytes on failure.
    EXPECT_TRUE(Joined(unit) == text);
}

// A source of unknown size is scanned through the filters alone, which checks the shortcut past them.
TEST_F(Scanner, RandomInputLosesNoByteAndScansAlikeFromMemoryAndFromAStream)
{
    const std::vector<std::string> fragments = {
        "\\\n", "\\\r\n", "\\",     "\n",     "\r",     " ",  "/*",     "*/",      "//", "*",  "/", "\"", "'",
        "L",    "#",      "define", "pragma", "if",     "or", "throws", "x",       "0",  "1e", ".", "+",  "$",
        "\xFF", "\0"s,    "R\"(",   ")\"",    "\"\"\"", "@",  "int",    "\\u00e9", "(",  ";",  "\t"};
    // The fixed seed makes each run use the same texts, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        // Zero to 23 fragments, so the empty text is covered as well.
        for (auto count = random() % 24; count > 0; --count)
            text += fragments[random() % fragments.size()];
        SCOPED_TRACE(testing::PrintToString(text));

        Unit fromMemory;
        ASSERT_TRUE(scanner.fill_unit(text, fromMemory));
        const std::string reported = messages.Take();
        // Both sides are stripped because tokens drop some continuations and keep others, such as
        // those in raw strings.
        ASSERT_EQ(WithoutContinuations(Joined(fromMemory)), WithoutContinuations(text));

        Unit fromStream;
        TextSource stream(text);
        ASSERT_TRUE(scanner.fill_unit(stream, fromStream));
        ASSERT_EQ(Describe(fromStream), Describe(fromMemory));
        ASSERT_EQ(messages.Take(), reported);
    }
}

TEST_F(Scanner, KnowsThePositionBehindTheLastToken)
{
    SB_String buffer("ab\n  cd");
    scanner.setup(buffer);
    std::vector<std::tuple<long, long, bool>> positions;
    while (scanner.scan()->type() != TOK_END_OF_INPUT) {
        auto& [line, column, newLine] = positions.emplace_back();
        scanner.location(line, column);
        newLine = scanner.new_line();
    }
    // Lines and columns count from 1, and the column is the one behind the token: "ab" ends at 3,
    // and "cd", after two blanks, at 5. The flag is set just for the token that holds the newline.
    EXPECT_EQ(positions, (decltype(positions){{1, 3, false}, {2, 3, true}, {2, 5, false}}));
}

} // namespace
