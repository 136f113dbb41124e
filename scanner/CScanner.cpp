#include "scanner/CScanner.h"

#include "scanner/Source.h"

#include <algorithm>
#include <iterator>

namespace Tavik {

namespace {

/// A token's raw text, taken apart into its characters and the runs of them between its line continuations.
struct JoinedText {
    std::string text;
    std::unique_ptr<Array<int>> runLengths;
};

/// Two sorts of continuation stay in the text. Between the quotes of a raw string they are characters like any other.
/// And without one that follows a backslash, that backslash could continue the line in its turn.
JoinedText join_lines(std::string_view raw, const Array<int>& continuations, bool isRawString)
{
    JoinedText joined;
    if (continuations.length() > 0)
        joined.runLengths = std::make_unique<Array<int>>(continuations.length());
    const int firstQuote = isRawString ? static_cast<int>(raw.find('"')) : 0;
    const int lastQuote = isRawString ? static_cast<int>(raw.rfind('"')) : 0;
    int runStart = 0;
    for (const int offset : continuations) {
        if (offset >= static_cast<int>(raw.size()))
            break; // met while looking ahead
        if ((offset > firstQuote && offset < lastQuote) || (offset > 0 && raw[offset - 1] == '\\'))
            continue;
        joined.text += raw.substr(runStart, offset - runStart);
        joined.runLengths->append(offset - runStart);
        runStart = offset + continuation_length(raw.substr(offset));
    }
    joined.text += raw.substr(runStart);
    return joined;
}

/// Only tokens of these classes can hold a line feed; an unknown one does behind a zero byte. Most are a few bytes
/// long, too short to pay for a call of memchr.
int count_line_breaks(CRecognizer::Lang lang, std::string_view text)
{
    using Lang = CRecognizer::Lang;
    if (lang != Lang::Whitespace && lang != Lang::Comment && lang != Lang::Literal && lang != Lang::RawString &&
        lang != Lang::Unknown)
        return 0;
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

bool CScanner::fill_unit(Source& source, Unit& unit)
{
    if (source.size() < 1) {
        SB_Sequential buffer(source);
        return fill_from(buffer, unit);
    }
    SB_WholeFile buffer(source, m_Sink);
    return fill_from(buffer, unit);
}

bool CScanner::fill_unit(std::string_view text, Unit& unit)
{
    SB_String buffer(text);
    return fill_from(buffer, unit);
}

bool CScanner::fill_from(ScanBuffer& buffer, Unit& unit)
{
    setup(buffer);
    return scan_all(unit);
}

bool CScanner::scan_all(Unit& unit)
{
    m_Location.setup(Filename(unit.name() ? unit.name() : "<anonymous unit>"), -1);
    for (;;) {
        scan_plain_stretch(unit);
        std::unique_ptr<Token> token = scan();
        if (token->type() == TOK_END_OF_INPUT)
            return true;
        if (token->type() == TOK_SCAN_ERROR) {
            m_Sink << sev_error << token->location() << "Error while scanning tokens" << endMessage;
            return false;
        }
        append(std::move(token), unit);
    }
}

/// A shortcut past the filters that makes the same tokens as `scan`, up to those around the next line continuation.
void CScanner::scan_plain_stretch(Unit& unit)
{
    SB_PlainStretch stretch(m_ContLines.rest(), m_ContLines.splices_lines());
    const int firstLine = m_LocManager.line();
    int line = firstLine;
    move_to_line(line);
    if (new_line())
        start_line();
    for (Lexeme lexeme; recognize_plain(stretch, lexeme); stretch.accept(lexeme.length)) {
        const std::string_view text(stretch.token(), lexeme.length);
        const int lineBreaks = count_line_breaks(lexeme.lang, text);
        if (lineBreaks > 0) // only then does the place change
            m_Location.setup(m_Location.filename(), line += lineBreaks);
        append(new_token(lexeme, text, lineBreaks), unit);
        if (lineBreaks > 0)
            start_line();
    }
    if (const auto length = stretch.token() - m_ContLines.rest().data(); length > 0)
        m_ContLines.accept(static_cast<int>(length), line - firstLine);
}

std::unique_ptr<Token> CScanner::scan()
{
    const BufferState state = m_ContLines.state();
    Lexeme next;
    if (state == BufferState::More && recognize(next.lang, next.kind, next.length) != Outcome::BufferError)
        return make_token(next.lang, next.kind, next.length);
    return std::make_unique<Token>(state == BufferState::End ? TOK_END_OF_INPUT : TOK_SCAN_ERROR, LanguageID(),
                                   DString());
}

std::unique_ptr<Token> CScanner::make_token(Lang lang, int kind, int length)
{
    const std::string_view raw(m_ContLines.token(), length);
    JoinedText joined = join_lines(raw, m_ContLines.continuations(), lang == Lang::RawString);
    m_ContLines.accept(length);
    move_to_line(m_LocManager.line());
    std::unique_ptr<Token> token = new_token({lang, kind, length}, joined.text, count_line_breaks(lang, joined.text));
    token->cont_lines(std::move(joined.runLengths));
    return token;
}

inline std::unique_ptr<Token> CScanner::new_token(const Lexeme& lexeme, std::string_view text, int lineBreaks)
{
    const int kind = lexeme.lang == Lang::Unknown ? TOK_UNKNOWN : lexeme.kind;
    return std::make_unique<Token>(kind, language_of(lexeme), DString(text), lineBreaks, m_Location);
}

void CScanner::move_to_line(int line)
{
    if (line != m_Location.line())
        m_Location.setup(m_Location.filename(), line);
}

inline LanguageID CScanner::language_of(const Lexeme& lexeme) const
{
    if (on_directive_line() && lexeme.lang != Lang::Comment)
        return Token::dir_id;
    if (lexeme.lang != Lang::Core)
        return map_lang(lexeme.lang);
    switch (lexeme.kind) {
    case TOK_OPEN_ROUND: return Token::open_id;
    case TOK_COMMA: return Token::comma_id;
    case TOK_CLOSE_ROUND: return Token::close_id;
    default: return Token::cpp_id;
    }
}

LanguageID CScanner::map_lang(Lang lang)
{
    // In the order of the classes.
    static constexpr LanguageID kLanguages[] = {Token::comment_id,  Token::pre_id,      Token::dir_id,
                                                Token::white_id,    Token::macro_op_id, Token::cpp_id,
                                                Token::cpp_id,      Token::keyword_id,  Token::identifier_id,
                                                Token::wildcard_id, LanguageID(),       Token::cpp_id};
    static_assert(std::size(kLanguages) == static_cast<std::size_t>(Lang::RawString) + 1);
    return kLanguages[static_cast<int>(lang)];
}

inline void CScanner::append(std::unique_ptr<Token> token, Unit& unit)
{
    if (token->type() == TOK_UNKNOWN || token->type() == TOK_SCAN_WARNING)
        report(*token);
    unit.append(token.release());
}

/// Apart from the loop that appends every token, which it would slow down.
void CScanner::report(const Token& token)
{
    if (token.type() == TOK_UNKNOWN) // a raw string literal that is never closed, too, where it opens
        m_Sink << sev_error << Location(token.location().filename(), token.first_line()) << "Unknown token"
               << endMessage;
    else
        m_Sink << sev_warning << token.location() << "Warning while scanning tokens" << endMessage;
}

} // namespace Tavik
