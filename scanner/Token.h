#pragma once

#include "scanner/Array.h"
#include "scanner/CTokens.h"
#include "scanner/DString.h"
#include "scanner/LanguageID.h"
#include "scanner/List.h"
#include "scanner/Location.h"
#include "scanner/StrCol.h"

namespace Tavik {

/// One piece of source text with its kind and place, linked into the list of its unit.
/// A token is owned by its list, or else by whoever made or unlinked it.
class Token : public ListElement {
public:
    static constexpr LanguageID comment_id{LanguageID::Comment};
    /// The head of a preprocessor line, such as "#define". The rest of the line keeps its own languages.
    static constexpr LanguageID pre_id{LanguageID::Pre};
    static constexpr LanguageID macro_op_id{LanguageID::MacroOp};
    /// All but the comments of any other line that starts with "#", such as a pragma.
    static constexpr LanguageID dir_id{LanguageID::Dir};
    static constexpr LanguageID cpp_id{LanguageID::Cpp};
    static constexpr LanguageID keyword_id{LanguageID::Keyword};
    static constexpr LanguageID identifier_id{LanguageID::Identifier};
    static constexpr LanguageID white_id{LanguageID::White};
    static constexpr LanguageID wildcard_id{LanguageID::Wildcard};
    static constexpr LanguageID open_id{LanguageID::Open};
    static constexpr LanguageID comma_id{LanguageID::Comma};
    static constexpr LanguageID close_id{LanguageID::Close};

    /// A kind with a fixed text takes that, whatever text is given. A number that is no kind becomes TOK_NONE.
    Token(int kind, LanguageID language, const char* text = nullptr);
    /// Takes the text as it is, whatever the kind.
    Token(int kind, LanguageID language, DString text)
        : m_Text(text), m_Language(language), m_LineBreaks(count_line_breaks(text))
    {
        SetType(kind);
    }
    /// For a scanner that has counted the line feeds of the text already: most tokens are read for nothing else.
    Token(int kind, LanguageID language, DString text, int lineBreaks, const Location& place)
        : m_Text(text), m_Place(place), m_Language(language), m_LineBreaks(lineBreaks)
    {
        SetType(kind);
    }
    /// The copy has no output condition.
    Token(const Token& other);
    ~Token();

    static void* operator new(std::size_t size) { return FreeList<Token>::take(size); }
    static void operator delete(void* block, std::size_t size) { FreeList<Token>::give_back(block, size); }

    static Token* TokColon() { return new Token(TOK_COLON, cpp_id); }
    static Token* TokComma() { return new Token(TOK_COMMA, cpp_id); }
    static Token* TokTilde() { return new Token(TOK_TILDE, cpp_id); }
    static Token* Space() { return new Token(TOK_WHITESPACE, white_id, " "); }
    static Token* LineFeed() { return new Token(TOK_WHITESPACE, white_id, "\n"); }
    static Token* TokString(const char* text) { return new Token(TOK_STRING_VAL, cpp_id, text); }

    /// A new copy, owned by the caller.
    Token* duplicate() const { return new Token(*this); }
    /// Gives kind, text and language anew, as the constructor does. Place, links and output condition stay.
    void reset(int kind, const char* text, LanguageID language);

    int type() const { return m_Kind; }
    void SetType(int kind) { m_Kind = static_cast<std::int16_t>(is_kind(kind) ? kind : TOK_NONE); }
    /// Whether this is a token of that kind, and not a directive token that shares the number.
    bool is(CTokens kind) const { return m_Kind == kind && !is_preprocessor() && !is_directive(); }

    const DString& text() const { return m_Text; }
    /// The whole text, zero bytes included.
    std::string_view view() const { return m_Text.view(); }
    /// Kind and language stay as they are.
    void text(const char* text) { this->text(DString(text)); }
    void text(DString text)
    {
        m_Text = text;
        m_LineBreaks = count_line_breaks(text);
    }

    /// The place where the text ends; empty unless the token was scanned.
    Location location() const { return Location(static_cast<LocationInfo*>(m_Place.data())); }
    void location(const Location& location) { m_Place = location; }
    /// The record of that place without a handle to it, for a look that outlives no token; null when there is none.
    const LocationInfo* place() const { return static_cast<const LocationInfo*>(m_Place.data()); }
    /// The line on which the token begins; its location names the one on which it ends.
    int first_line() const { return location().line() - m_LineBreaks; }

    LanguageID language() const { return m_Language; }
    bool is_comment() const { return m_Language == comment_id; }
    /// An operator, punctuator, literal, keyword, identifier or wildcard word.
    bool is_code() const { return m_Language.m_Index >= LanguageID::Cpp; }
    bool is_preprocessor() const { return m_Language == pre_id; }
    bool is_directive() const { return m_Language == dir_id; }
    bool is_keyword() const { return m_Language == keyword_id; }
    bool is_identifier() const { return m_Language == identifier_id; }
    bool is_whitespace() const { return m_Language == white_id; }
    bool is_lineFeed() const { return is_whitespace() && m_LineBreaks > 0; }
    /// The line feeds in the text, which lacks those of removed line continuations.
    int get_line_breaks() const { return m_LineBreaks; }

    /// The flag that must be true for the token to be written; null when it is always written.
    const bool* condition() const { return m_bHasExtras ? extras().condition : nullptr; }
    void condition(const bool* flag);

    /// For each line continuation removed from the text, the number of characters since the one before; or null.
    const Array<int>* cont_lines() const { return m_bHasExtras ? extras().contLines.get() : nullptr; }
    void cont_lines(std::unique_ptr<Array<int>> lengths);

    /// Empty for a number without a fixed text.
    static const char* get_static_text(int kind);
    /// Whether that kind (TOK_NONE: the token's own) has a fixed text in this token's language.
    bool has_static_text(int kind = TOK_NONE) const;

    Token* next() const { return static_cast<Token*>(List::next(this)); }
    Token* prev() const { return static_cast<Token*>(List::prev(this)); }

    // These need this token to be in a list, which takes over the new one. They return the new token.
    Token* AddTokenAfter(Token* token);
    Token* AddTokenBefore(Token* token);
    Token* AddTokenAfter(const char* text, int kind, LanguageID language);
    Token* AddTokenBefore(const char* text, int kind, LanguageID language);
    Token* AddWhitespaceBefore() { return AddTokenBefore(Space()); }
    /// Only unlinks the token: the caller owns it afterwards.
    void delete_token() { belonging_to()->remove(this); }

    /// For display: a line break stands for each continuation, and carriage returns are left out.
    void print(std::ostream& out) const;

private:
    /// What few tokens have is kept in a table beside them.
    struct Extras {
        std::unique_ptr<Array<int>> contLines;
        const bool* condition = nullptr;
    };
    struct ExtrasTable;

    static constexpr bool is_kind(int kind)
    {
        return (kind >= TOK_SCAN_WARNING && kind <= TOK_LAST_RESERVED) || kind == TOK_WHITESPACE ||
               (kind >= TOK_LINE_COMMENT && kind <= TOK_COMMENT_TEXT) || kind == TOK_HASH || kind == TOK_HASH_HASH;
    }

    static ExtrasTable& extras_table();
    Extras& extras() const;
    /// Counted once, as the text is given: the statistics and every writer ask for it again.
    static int count_line_breaks(DString text) { return StrCol::count_line_feeds(text.view()); }

    DString m_Text;
    SmartPtr m_Place;
    std::int16_t m_Kind = TOK_NONE;
    LanguageID m_Language;
    bool m_bHasExtras = false;
    std::int32_t m_LineBreaks = 0;
};

} // namespace Tavik
