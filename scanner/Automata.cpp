// The scanner's fifteen automata. The word lists are in Vocabulary.h.

#include "scanner/AutomatonBuilder.h"
#include "scanner/CRecognizer.h"
#include "scanner/RawStringRecognizer.h"

#include <array>

namespace Tavik {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
constexpr std::string_view kLetters = "_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

/// The bytes of the characters beyond ASCII in UTF-8, which an identifier may hold as well.
constexpr auto kNonAsciiBytes = [] {
    std::array<char, kLastUtf8Byte - 0x80 + 1> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0x80 + i);
    return bytes;
}();
constexpr std::string_view kNonAscii(kNonAsciiBytes.data(), kNonAsciiBytes.size());

// The list is a template argument, so that each list makes a function of its own, which build can
// take as a template argument in turn.
template <const auto& list>
constexpr void word_list(AutomatonBuilder& a)
{
    a.words(kStartState, list);
}

constexpr void whitespace(AutomatonBuilder& a)
{
    const StateIndex space = a.final_state(TOK_WHITESPACE);
    for (const StateIndex from : {kStartState, space})
        a.on(from, " \t\n\f\r", space);
}

/// Leads from one state through a number of hexadecimal digits to another.
constexpr void hex_digits(AutomatonBuilder& a, StateIndex from, int count, StateIndex to)
{
    for (; count > 1; --count) {
        const StateIndex digit = a.state();
        a.on(from, kHexDigits, digit);
        from = digit;
    }
    a.on(from, kHexDigits, to);
}

/// Compilers take a '$' and a universal character name (\u00e9, \U0001F600) anywhere in an identifier.
constexpr void identifiers(AutomatonBuilder& a)
{
    const StateIndex name = a.final_state(TOK_ID);
    const StateIndex backslash = a.state();
    const StateIndex shortName = a.state();
    const StateIndex longName = a.state();
    a.alike(kNonAscii);
    // An escape may open a name as well as stand inside one. Digits are added below from name
    // alone, as a name cannot begin with one.
    for (const StateIndex from : {kStartState, name}) {
        a.on(from, kLetters, name);
        a.on(from, "$", name);
        a.on(from, kNonAscii, name);
        a.on(from, "\\", backslash);
    }
    a.on(name, kDigits, name);
    a.on(backslash, "u", shortName);
    a.on(backslash, "U", longName);
    hex_digits(a, shortName, 4, name);
    hex_digits(a, longName, 8, name);
}

/// Describes what follows an opening quote, and returns the state right behind it. A literal ends on its line, so
/// that the apostrophe in `#error don't` opens none.
constexpr StateIndex quoted(AutomatonBuilder& a, std::string_view quote, int kind, StateIndex closedEmpty)
{
    // opened stands for a literal without content so far, inside for one with some. They differ
    // only in where the closing quote leads, which lets the caller treat an empty literal in its
    // own way.
    const StateIndex opened = a.state();
    const StateIndex inside = a.state();
    const StateIndex escaped = a.state();
    // The order counts: these broad rules cover the quote and the backslash too, and the narrower
    // ones below replace them. escaped keeps the broad rule, so in "a\"b" the second quote is
    // content and the third closes.
    for (const StateIndex from : {opened, inside, escaped})
        a.on_all_but(from, "\n", inside);
    for (const StateIndex from : {opened, inside})
        a.on(from, "\\", escaped);
    a.on(inside, quote, a.final_state(kind));
    a.on(opened, quote, closedEmpty);
    return opened;
}

/// Java's string of several lines: from three quotes that end a line up to the next three. A backslash escapes the
/// byte behind it, so `\"""` holds three quotes.
constexpr void text_block(AutomatonBuilder& a, StateIndex twoQuotes)
{
    // The third quote leads to opened, where only blanks, carriage returns and then a line feed go
    // on. So """a" does not begin a text block.
    const StateIndex opened = a.state();
    const StateIndex inside = a.state();
    const StateIndex firstQuote = a.state();
    const StateIndex secondQuote = a.state();
    const StateIndex escaped = a.state();
    a.on(twoQuotes, "\"", opened);
    a.on(opened, " \t\r", opened);
    a.on(opened, "\n", inside);
    // Any other byte starts the count of quotes anew: in a""b""" the b leads back to inside, and
    // only the three quotes at the end close the block.
    for (const StateIndex from : {inside, firstQuote, secondQuote}) {
        a.on_all_but(from, "\"", inside);
        a.on(from, "\\", escaped);
    }
    a.on_all_but(escaped, "", inside);
    a.on(inside, "\"", firstQuote);
    a.on(firstQuote, "\"", secondQuote);
    a.on(secondQuote, "\"", a.final_state(TOK_STRING_VAL));
}

/// The string of several lines in C#: @"...", where a quote is written twice.
constexpr void verbatim_string(AutomatonBuilder& a)
{
    const StateIndex at = a.state();
    const StateIndex inside = a.state();
    const StateIndex closed = a.final_state(TOK_STRING_VAL);
    a.on(kStartState, "@", at);
    a.on_all_but(inside, "\"", inside);
    a.on(inside, "\"", closed);
    // closed is final but can be left again: in @"a""b" the second quote closes for now, the third
    // leads back to inside, and the fourth closes for good.
    for (const StateIndex from : {at, closed})
        a.on(from, "\"", inside);
}

constexpr void literals(AutomatonBuilder& a)
{
    // Ends "" and is also where text_block sets out. Strings with content end in a state that
    // quoted makes itself, so a third quote goes on only behind an empty string.
    const StateIndex emptyString = a.final_state(TOK_STRING_VAL);
    const StateIndex string = quoted(a, "\"", TOK_STRING_VAL, emptyString);
    // An empty pair of apostrophes is no character, so the closing one leads to the dead state.
    const StateIndex character = quoted(a, "'", TOK_CHAR_VAL, kDeadState);
    const StateIndex u = a.state();
    const StateIndex encoding = a.state();
    const StateIndex raw = a.state();
    a.on(kStartState, "u", u);
    // This is a set of bytes, not a word: L or U alone is the prefix. u has a state to itself, as
    // it is complete but may still take the 8 of u8.
    a.on(kStartState, "LU", encoding);
    a.on(u, "8", encoding);
    for (const StateIndex from : {kStartState, u, encoding}) {
        a.on(from, "\"", string);
        a.on(from, "'", character);
        a.on(from, "R", raw);
    }
    // Stops at the opening quote, because a raw string is closed by the delimiter it names itself,
    // as in R"x(a)x", which a fixed set of states cannot remember.
    a.on(raw, "\"", a.final_state(RawStringRecognizer::kOpener));
    text_block(a, emptyString);
    verbatim_string(a);
}

/// Lets a run of digits go on in the state `run`, also behind a separator: 1'000.
constexpr void digit_run(AutomatonBuilder& a, StateIndex from, std::string_view digits, StateIndex run)
{
    // The separator is not final and takes no second apostrophe, so it must stand between digits:
    // neither 1' nor 1''0 is a number as a whole.
    const StateIndex separator = a.state();
    a.on(from, "'", separator);
    for (const StateIndex before : {from, separator})
        a.on(before, digits, run);
}

/// l, ll, u, ul, ull, lu, lul and llu, each letter in either case.
constexpr void integer_suffixes(AutomatonBuilder& a, std::initializer_list<StateIndex> integers)
{
    // both means one u and one l in either order, from which one more l completes ull as well as
    // lul. complete has no way on, so a suffix has three letters at most.
    const StateIndex l = a.final_state(TOK_INT_VAL);
    const StateIndex ll = a.final_state(TOK_INT_VAL);
    const StateIndex u = a.final_state(TOK_INT_VAL);
    const StateIndex both = a.final_state(TOK_INT_VAL);
    const StateIndex complete = a.final_state(TOK_INT_VAL);
    for (const StateIndex from : integers) {
        a.on(from, "lL", l);
        a.on(from, "uU", u);
    }
    a.on(l, "lL", ll);
    a.on(l, "uU", both);
    a.on(u, "lL", both);
    a.on(ll, "uU", complete);
    a.on(both, "lL", complete);
}

constexpr void numbers(AutomatonBuilder& a)
{
    const StateIndex zero = a.final_state(TOK_ZERO_VAL);
    const StateIndex decimal = a.final_state(TOK_INT_VAL);
    const StateIndex octal = a.final_state(TOK_INT_VAL);
    const StateIndex octalE = a.final_state(TOK_INT_VAL); // a hex digit, unless a sign follows
    const StateIndex hexPrefix = a.state();
    const StateIndex hex = a.final_state(TOK_INT_VAL);
    const StateIndex dot = a.state();
    const StateIndex fraction = a.final_state(TOK_FLOAT_VAL);
    const StateIndex exponentMark = a.state();
    const StateIndex exponentSign = a.state();
    const StateIndex exponent = a.final_state(TOK_FLOAT_VAL);
    const StateIndex floatSuffix = a.final_state(TOK_FLOAT_VAL);

    a.on(kStartState, "0", zero);
    a.on(kStartState, "123456789", decimal);
    a.on(kStartState, ".", dot);
    digit_run(a, decimal, kDigits, decimal);
    a.on(decimal, ".", fraction);
    a.on(decimal, "eE", exponentMark);
    a.on(decimal, "fF", floatSuffix);

    // A leading zero leaves open what follows. All ten digits are let in, so that 09.5 can still
    // reach its point, and e is kept apart from the other hexadecimal letters, since in 0e+5 it
    // begins an exponent.
    for (const StateIndex from : {zero, octal}) {
        digit_run(a, from, kDigits, octal);
        a.on(from, "abcdfABCDF", hex);
        a.on(from, "eE", octalE);
        a.on(from, ".", fraction);
    }
    a.on(zero, "xX", hexPrefix);
    a.on(hexPrefix, kHexDigits, hex);
    for (const StateIndex from : {octalE, hex})
        digit_run(a, from, kHexDigits, hex);
    integer_suffixes(a, {zero, decimal, octal, octalE, hex});

    // A hexadecimal float, 0x1.8p3, has a binary exponent, which it cannot do without.
    const StateIndex hexDot = a.state();
    // None of these three states is final, so 0x1.8 is no number as a whole. hexDot needs a digit
    // next, as none came before the point, while 0x1.p3 may do without one.
    const StateIndex hexFraction = a.state();
    const StateIndex binaryExponentMark = a.state();
    a.on(hexPrefix, ".", hexDot);
    a.on(hexDot, kHexDigits, hexFraction);
    a.on(hex, ".", hexFraction);
    digit_run(a, hexFraction, kHexDigits, hexFraction);
    for (const StateIndex from : {hex, hexFraction})
        a.on(from, "pP", binaryExponentMark);

    a.on(dot, kDigits, fraction);
    digit_run(a, fraction, kDigits, fraction);
    a.on(fraction, "eE", exponentMark);
    // The kinds of exponent come together here: 0x1.8p-3 goes through zero, hexPrefix, hex,
    // hexFraction, binaryExponentMark and exponentSign to exponent. Behind a mark the sign can be
    // missing, but a digit cannot.
    for (const StateIndex from : {exponentMark, octalE, binaryExponentMark})
        a.on(from, "+-", exponentSign);
    for (const StateIndex from : {exponentMark, exponentSign, binaryExponentMark})
        a.on(from, kDigits, exponent);
    digit_run(a, exponent, kDigits, exponent);
    for (const StateIndex from : {fraction, exponent})
        a.on(from, "fFlL", floatSuffix);
}

constexpr void numbers_and_operators(AutomatonBuilder& a)
{
    numbers(a);
    a.words(kStartState, kOperators);
}

/// A "#" between blanks, which leads to the state `hash`, and then one of the words.
template <class Words>
constexpr void heads(AutomatonBuilder& a, StateIndex hash, const Words& words)
{
    // The start state loops on blanks, so an indentation becomes part of the head, as do the
    // blanks behind the "#".
    a.on(kStartState, kBlanks, kStartState);
    a.on(kStartState, "#", hash);
    a.on(hash, kBlanks, hash);
    a.words(hash, words);
}

constexpr void preprocessor_heads(AutomatonBuilder& a)
{
    // hash is not final here, so a "#" with no word from the list is no preprocessor head.
    heads(a, a.state(), kPreprocessorWords);
}

constexpr void directive_heads(AutomatonBuilder& a)
{
    // Here hash is final: a "#" that no word from the list follows is still a head, of kind
    // TOK_DIR_BARE.
    heads(a, a.final_state(TOK_DIR_BARE), kDirectiveWords);
}

/// A carriage return ends the comment too: a compiler reads one that no line feed follows as a line end.
constexpr void line_comment_text(AutomatonBuilder& a)
{
    const StateIndex text = a.final_state(TOK_COMMENT_TEXT);
    for (const StateIndex from : {kStartState, text})
        a.on_all_but(from, "\n\r", text);
}

constexpr void block_comment_pieces(AutomatonBuilder& a)
{
    // A piece that stops in one of these states gets the kind kUnfinishedText, as neither a line
    // feed nor the end of the comment has been read.
    constexpr StateRecord kMayGoOn{StateRecord::Final, true, CCommentRecognizer::kUnfinishedText};
    const StateIndex text = a.state(kMayGoOn);
    const StateIndex firstStar = a.state(kMayGoOn);
    const StateIndex starredText = a.state(kMayGoOn);
    const StateIndex laterStar = a.state();

    a.on_all_but(kStartState, "\n*", text);
    a.on(kStartState, "\n", a.final_state(TOK_COMMENT_TEXT));
    a.on(kStartState, "*", firstStar);
    a.on_all_but(text, "\n*", text);
    // A star at the start needs states of its own, since a slash right behind it closes the
    // comment. From starredText a slash leads nowhere, so the piece stops in front of it.
    for (const StateIndex from : {firstStar, starredText})
        a.on_all_but(from, "\n*/", starredText);
    for (const StateIndex from : {text, firstStar, starredText})
        a.on(from, "*", laterStar);
    a.on(firstStar, "/", a.final_state(TOK_CLOSE_COMMENT));
    a.on(laterStar, "/", a.state({StateRecord::FinalAtMark, false, TOK_COMMENT_TEXT}));
}

constexpr auto PreDirectiveTab = AutomatonBuilder::build<preprocessor_heads>();
constexpr auto CDirectiveTab = AutomatonBuilder::build<directive_heads>();
constexpr auto CWhitespaceTab = AutomatonBuilder::build<whitespace>();
constexpr auto CStringTab = AutomatonBuilder::build<literals>();
constexpr auto PreTokenTab = AutomatonBuilder::build<word_list<kMacroOperators>>();
constexpr auto CWildcardTab = AutomatonBuilder::build<word_list<kWildcardWords>>();
constexpr auto CCoreTab = AutomatonBuilder::build<numbers_and_operators>();
constexpr auto CIdentifierTab = AutomatonBuilder::build<identifiers>();
constexpr auto CCommentTab = AutomatonBuilder::build<word_list<kCommentOpeners>>();
constexpr auto CSLCommentTab = AutomatonBuilder::build<line_comment_text>();
constexpr auto CMLCommentTab = AutomatonBuilder::build<block_comment_pieces>();
constexpr auto CKeywordTab = AutomatonBuilder::build<word_list<kCKeywords>>();
constexpr auto CCKeywordTab = AutomatonBuilder::build<word_list<kCppKeywords>>();
constexpr auto VUDKeywordTab = AutomatonBuilder::build<word_list<kFeatureKeywords>>();
constexpr auto QAXKeywordTab = AutomatonBuilder::build<word_list<kAspectKeywords>>();

/// The shortcut that reads a keyword as an identifier relies on this: every keyword, and each of its beginnings, is an
/// identifier of letters and digits alone.
template <const auto& list>
constexpr bool are_plain_names()
{
    // Every plain name ends in the state behind "a". For a word such as int, the beginnings i, in
    // and int are each compared with it, and one that ends elsewhere stops the build.
    constexpr VordelRecognizer names(CIdentifierTab);
    for (const Word& word : list) {
        const std::string_view text(word.text);
        for (std::size_t length = 1; length <= text.size(); ++length) {
            if (names.state_after(text.substr(0, length)) != names.state_after("a"))
                return false;
        }
    }
    return true;
}
static_assert(are_plain_names<kCKeywords>() && are_plain_names<kCppKeywords>() && are_plain_names<kFeatureKeywords>() &&
              are_plain_names<kAspectKeywords>());

// Holds for each byte a set of flags that tells which automata can begin with it. L sets both
// StartsLiteral and StartsIdentifier, as it may open L"a" or a name. The automata for the text
// inside comments have no flag.
constexpr auto kStarters = [] {
    std::array<std::uint16_t, 256> starters{};
    for (int byte = 0; byte < 256; ++byte) {
        const auto add = [&](const auto& tables, CRecognizer::Starter starter) {
            if (VordelRecognizer(tables).can_start_with(byte))
                starters[byte] |= starter;
        };
        add(CCommentTab, CRecognizer::StartsComment);
        add(PreDirectiveTab, CRecognizer::StartsPreDirective);
        add(CDirectiveTab, CRecognizer::StartsDirective);
        add(CWhitespaceTab, CRecognizer::StartsWhitespace);
        add(CStringTab, CRecognizer::StartsLiteral);
        add(PreTokenTab, CRecognizer::StartsMacroOperator);
        add(CWildcardTab, CRecognizer::StartsWildcard);
        add(CCoreTab, CRecognizer::StartsCore);
        add(CKeywordTab, CRecognizer::StartsCKeyword);
        add(CCKeywordTab, CRecognizer::StartsCppKeyword);
        add(VUDKeywordTab, CRecognizer::StartsFeatureKeyword);
        add(QAXKeywordTab, CRecognizer::StartsAspectKeyword);
        add(CIdentifierTab, CRecognizer::StartsIdentifier);
    }
    return starters;
}();

// Guards the shift in kKeywordLengths, where a length of 32 would be undefined for a 32-bit value.
// A further keyword list has to be added to both.
template <const auto& list>
constexpr bool are_shorter_than_32()
{
    for (const Word& word : list) {
        if (std::string_view(word.text).size() >= 32)
            return false;
    }
    return true;
}
static_assert(are_shorter_than_32<kCKeywords>() && are_shorter_than_32<kCppKeywords>() &&
              are_shorter_than_32<kFeatureKeywords>() && are_shorter_than_32<kAspectKeywords>());

// Bit n of an entry is set when a keyword of n bytes begins with that byte: a word such as int
// sets bit 3, the value 8, in the entry for i. A missing bit rules out all four lists, while a set
// one leaves open which word and list it is.
constexpr auto kKeywordLengths = [] {
    std::array<std::uint32_t, 256> lengths{};
    const auto add = [&lengths](const auto& words) {
        for (const Word& word : words) {
            const std::string_view text(word.text);
            lengths[static_cast<unsigned char>(text[0])] |= std::uint32_t{1} << text.size();
        }
    };
    add(kCKeywords);
    add(kCppKeywords);
    add(kFeatureKeywords);
    add(kAspectKeywords);
    return lengths;
}();

} // namespace

const std::array<std::uint16_t, 256> CRecognizer::starters = kStarters;
const std::array<std::uint32_t, 256> CRecognizer::keyword_lengths = kKeywordLengths;

const VordelRecognizer CRecognizer::pre_dir_recognizer{PreDirectiveTab};
const VordelRecognizer CRecognizer::dir_recognizer{CDirectiveTab};
const VordelRecognizer CRecognizer::whitespace_recognizer{CWhitespaceTab};
const VordelRecognizer CRecognizer::string_recognizer{CStringTab};
const VordelRecognizer CRecognizer::pre_token_recognizer{PreTokenTab};
const VordelRecognizer CRecognizer::wildcard_recognizer{CWildcardTab};
const VordelRecognizer CRecognizer::core_recognizer{CCoreTab};
const VordelRecognizer IdentifierRecognizer::recognizer{CIdentifierTab};
// 'a' leads from the start into the state where letters and digits loop. Likewise ' ' leads into
// the looping state for white space and, further down, for the text of a line comment.
const RunRecognizer IdentifierRecognizer::plain_names{VordelRecognizer(CIdentifierTab), 'a'};
const RunRecognizer CRecognizer::blanks{VordelRecognizer(CWhitespaceTab), ' '};
const ByteTokenRecognizer CRecognizer::core_bytes{VordelRecognizer(CCoreTab)};
const VordelRecognizer CCommentRecognizer::comment_recognizer{CCommentTab};
const VordelRecognizer CCommentRecognizer::sl_comment_recognizer{CSLCommentTab};
const RunRecognizer CCommentRecognizer::sl_comment_text{VordelRecognizer(CSLCommentTab), ' '};
const VordelRecognizer CCommentRecognizer::ml_comment_recognizer{CMLCommentTab};
const VordelRecognizer CKeywordRecognizer::keyword_recognizer{CKeywordTab};
const VordelRecognizer CCKeywordRecognizer::keyword_recognizer{CCKeywordTab};
const VordelRecognizer VUDKeywordRecognizer::keyword_recognizer{VUDKeywordTab};
const VordelRecognizer QAXKeywordRecognizer::keyword_recognizer{QAXKeywordTab};

} // namespace Tavik
