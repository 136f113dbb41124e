/*
 * Gives tokens their text and keeps the rarer data beside them. The fixed texts are gathered from
 * the word lists at compile time; a token made or reset with a plain C text takes the one of its
 * kind, unless kind and language let it keep its own spelling. Continuation lengths and output
 * conditions lie in one table keyed by the token's address, and m_bHasExtras tells whether a token
 * has an entry there.
 */
#include "scanner/Token.h"

#include "scanner/Vocabulary.h"

#include <array>
#include <ostream>
#include <unordered_map>

namespace Tavik {

namespace {

// A listed word of a higher kind would stop the build, since the table below is filled at compile
// time.
constexpr int kKindCount = TOK_HASH_HASH + 1;

// These are added first and so win over other spellings of their kinds.
constexpr Word kPlaceholders[] = {{"<bool_value>", TOK_BOOL_VAL},
                                  {"<char_value>", TOK_CHAR_VAL},
                                  {"<flt_value>", TOK_FLOAT_VAL},
                                  {"<ID>", TOK_ID},
                                  {"<int_value>", TOK_INT_VAL},
                                  {"<string_value>", TOK_STRING_VAL},
                                  {"<white_space>", TOK_WHITESPACE},
                                  {"<comment_text>", TOK_COMMENT_TEXT},
                                  {"0", TOK_ZERO_VAL},
                                  {"*/", TOK_CLOSE_COMMENT}};

// These also stand in the next list, so a given text is kept; without one the text is empty.
constexpr CTokens kKindsWithoutText[] = {TOK_RESTRICT, TOK_SIGNED,    TOK_TYPEOF,
                                         TOK_FASTCALL, TOK_IF_EXISTS, TOK_IF_NOT_EXISTS};

// A text given for one of these is kept. Without one, TOK_ID gets "<ID>".
constexpr CTokens kKindsOfManySpellings[] = {
    TOK_UNKNOWN,    TOK_ASM,       TOK_BOOL,          TOK_BOOL_VAL,   TOK_CHAR_VAL,    TOK_CONST,
    TOK_FLOAT_VAL,  TOK_ID,        TOK_INLINE,        TOK_INT_VAL,    TOK_RESTRICT,    TOK_SIGNED,
    TOK_STRING_VAL, TOK_TYPEOF,    TOK_VOLATILE,      TOK_WCHAR_T,    TOK_CDECL,       TOK_STDCALL,
    TOK_FASTCALL,   TOK_IF_EXISTS, TOK_IF_NOT_EXISTS, TOK_WHITESPACE, TOK_COMMENT_TEXT};

/// As keywords these have a second spelling: "and", "throws".
constexpr CTokens kKindsWithKeywordSpelling[] = {TOK_AND, TOK_AND_AND, TOK_AND_EQ, TOK_OR,     TOK_OR_OR, TOK_OR_EQ,
                                                 TOK_NOT, TOK_NOT_EQ,  TOK_XOR,    TOK_XOR_EQ, TOK_TILDE, TOK_THROW};

/// A kind's fixed text is its first spelling in these lists.
constexpr auto kStaticTexts = [] {
    std::array<const char*, kKindCount> texts{};
    const auto add = [&texts](const auto& words) {
        for (const Word& word : words) {
            if (!texts[word.kind])
                texts[word.kind] = word.text;
        }
    };
    add(kPlaceholders);
    add(kOperators);
    add(kCppKeywords);
    add(kCKeywords);
    add(kFeatureKeywords);
    add(kAspectKeywords);
    add(kCommentOpeners);
    add(kMacroOperators);
    add(kWildcardWords);
    for (const CTokens kind : kKindsWithoutText)
        texts[kind] = nullptr;
    return texts;
}();

template <std::size_t N>
bool contains(const CTokens (&kinds)[N], int kind)
{
    return std::find(kinds, kinds + N, kind) != kinds + N;
}

} // namespace

struct Token::ExtrasTable : std::unordered_map<const Token*, Extras> {};

Token::Token(int kind, LanguageID language, const char* text)
{
    reset(kind, text, language);
}

Token::Token(const Token& other)
    : ListElement(other), m_Text(other.m_Text), m_Place(other.m_Place), m_Kind(other.m_Kind),
      m_Language(other.m_Language), m_LineBreaks(other.m_LineBreaks)
{
    // The lengths have a single owner, so the copy needs an array of its own.
    if (const Array<int>* lengths = other.cont_lines())
        cont_lines(std::make_unique<Array<int>>(*lengths));
}

Token::~Token()
{
    // A later token may lie at the same address. A stale entry would lend it this token's
    // condition as soon as it got continuation lengths.
    if (m_bHasExtras)
        extras_table().erase(this);
}

void Token::reset(int kind, const char* text, LanguageID language)
{
    // The old lengths do not belong to the new text.
    cont_lines(nullptr);
    m_Language = language;
    SetType(kind);
    // Language and kind must be set by now, as has_static_text() looks at both.
    this->text(text && !has_static_text(kind) ? text : get_static_text(kind));
}

void Token::condition(const bool* flag)
{
    // Once set, the flag stays, so that a later null still reaches the entry and the destructor
    // erases it.
    m_bHasExtras |= flag != nullptr;
    if (m_bHasExtras)
        extras().condition = flag;
}

void Token::cont_lines(std::unique_ptr<Array<int>> lengths)
{
    m_bHasExtras |= lengths != nullptr;
    if (m_bHasExtras)
        extras().contLines = std::move(lengths);
}

const char* Token::get_static_text(int kind)
{
    return kind >= 0 && kind < kKindCount && kStaticTexts[kind] ? kStaticTexts[kind] : "";
}

bool Token::has_static_text(int kind) const
{
    if (is_preprocessor() || is_directive())
        return false;
    if (kind == TOK_NONE)
        kind = m_Kind;
    // For TOK_AND_AND, a keyword token keeps the spelling it is given, while an operator token
    // takes the fixed text.
    return !contains(kKindsOfManySpellings, kind) && !(is_keyword() && contains(kKindsWithKeywordSpelling, kind));
}

Token* Token::AddTokenAfter(Token* token)
{
    belonging_to()->insert(this, token);
    return token;
}

Token* Token::AddTokenBefore(Token* token)
{
    belonging_to()->insert(prev(), token);
    return token;
}

Token* Token::AddTokenAfter(const char* text, int kind, LanguageID language)
{
    return AddTokenAfter(new Token(kind, language, text));
}

Token* Token::AddTokenBefore(const char* text, int kind, LanguageID language)
{
    return AddTokenBefore(new Token(kind, language, text));
}

void Token::print(std::ostream& out) const
{
    std::string_view rest = view();
    if (const Array<int>* lengths = cont_lines()) {
        // Lengths 3 and 2 split "abcdefg" into "abc", "de" and "fg", on three lines.
        for (const int length : *lengths) {
            const std::string_view piece = rest.substr(0, length);
            out << piece << '\n' << std::flush;
            rest.remove_prefix(piece.size());
        }
        out << rest;
        return;
    }
    for (const char c : rest) {
        if (c != '\r')
            out << c;
    }
}

Token::ExtrasTable& Token::extras_table()
{
    // Never destroyed: static objects own tokens too.
    static auto* const table = new ExtrasTable;
    return *table;
}

Token::Extras& Token::extras() const
{
    // The lookup makes an entry where there is none, so callers test or set m_bHasExtras first.
    return extras_table()[this];
}

} // namespace Tavik
