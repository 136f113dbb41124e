#pragma once

#include "scanner/CRecognizer.h"
#include "scanner/ErrorSink.h"
#include "scanner/Tokenizer.h"
#include "scanner/Unit.h"

namespace Tavik {

/// The scanner for C, C++ and their feature and aspect dialects. The texts of an input's tokens, joined, are its
/// bytes, less a leading byte-order mark and the line continuations that can go without a change of meaning.
/// A byte that starts no token becomes an unknown token: that is reported, and the scan goes on. A zero byte there
/// begins binary data, and its unknown token takes the rest of the input.
class CScanner : public CRecognizer, public Tokenizer {
public:
    explicit CScanner(ErrorSink& sink) : m_Sink(sink) {}

    bool fill_unit(Source& source, Unit& unit) override;
    bool fill_unit(std::string_view text, Unit& unit);

    /// Fills the unit from the buffer given to `setup`.
    bool scan_all(Unit& unit);
    /// The next token, which may be of the kind TOK_END_OF_INPUT or TOK_SCAN_ERROR.
    std::unique_ptr<Token> scan();
    /// Accepts the text just recognised and makes its token.
    std::unique_ptr<Token> make_token(Lang lang, int kind, int length);

    static LanguageID map_lang(Lang lang);

private:
    bool fill_from(ScanBuffer& buffer, Unit& unit);
    void scan_plain_stretch(Unit& unit);
    /// The token takes the place of m_Location.
    std::unique_ptr<Token> new_token(const Lexeme& lexeme, std::string_view text, int lineBreaks);
    /// Gives m_Location a record of its own for another line; the tokens made so far keep theirs.
    void move_to_line(int line);
    LanguageID language_of(const Lexeme& lexeme) const;
    void append(std::unique_ptr<Token> token, Unit& unit);
    /// Of an unknown token or a warning of the scanner.
    [[gnu::noinline, gnu::cold]] void report(const Token& token);

    Location m_Location;
    ErrorSink& m_Sink;
};

} // namespace Tavik
