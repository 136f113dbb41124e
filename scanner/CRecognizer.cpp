#include "scanner/CRecognizer.h"

#include "scanner/RawStringRecognizer.h"

namespace Tavik {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void skip_byte_order_mark(ScanBuffer& buffer)
{
    buffer.retry();
    for (const char expected : kByteOrderMark) {
        if (buffer.state() != BufferState::More || static_cast<char>(buffer.next()) != expected)
            return;
    }
    buffer.accept(buffer.len());
}

} // namespace

/// The search for one token. Each attempt returns true when it ends the search, with a match or a buffer error.
template <class Buffer>
class CRecognizer::Search {
public:
    Search(CRecognizer& owner, Buffer& buffer, Lexeme& lexeme)
        : m_Owner(owner), m_Context(owner.m_Context), m_Switches(owner.m_Switches), m_Buffer(buffer), m_Lexeme(lexeme),
          m_First(buffer.next()), m_Starters(starters[static_cast<unsigned char>(m_First)])
    {
    }

    Outcome run()
    {
        const bool plain = is_plain();
        const bool ended =
            (!plain &&
             (attempt(m_Context.comments, Lang::Comment, m_Context.comments.inside() || starts(StartsComment)) ||
              attempt_directive_head())) ||
            (starts(StartsWhitespace) &&
             (attempt_run(blanks, Lang::Whitespace) || attempt(whitespace_recognizer, Lang::Whitespace, true))) ||
            (!plain &&
             (attempt_literal() ||
              (takes_macro_operators() &&
               attempt(pre_token_recognizer, Lang::MacroOperator, starts(StartsMacroOperator))) ||
              (m_Switches.wildcards && attempt(wildcard_recognizer, Lang::Wildcard, starts(StartsWildcard))))) ||
            (starts(StartsCore) &&
             (attempt_run(core_bytes, Lang::Core) || attempt(core_recognizer, Lang::Core, true))) ||
            attempt_word();
        if (!ended) {
            m_Buffer.retry();
            m_Buffer.next();
            if (m_First == '\0')
                take_rest();
            m_Lexeme = {Lang::Unknown, TOK_NONE, m_Buffer.len()};
        }
        return m_Outcome;
    }

private:
    /// What a byte may start besides blanks, operators, numbers and words.
    static constexpr std::uint16_t kRareStarters = StartsComment | StartsLiteral | StartsMacroOperator | StartsWildcard;

    /// Where no line head can start and no comment goes on, a byte that starts none of the rare kinds starts blanks,
    /// an operator, a number or a word, and the attempts at anything else, which are skipped, would all fail.
    bool is_plain() const
    {
        return !m_Context.atLineStart && !m_Context.comments.inside() && (m_Starters & kRareStarters) == 0;
    }

    /// No text holds a zero byte outside its comments and literals: what follows one is binary data, such as the
    /// zeros that a crash can leave at the end of a file, and a token for each of its bytes would help nobody.
    void take_rest()
    {
        while (m_Buffer.state() == BufferState::More)
            m_Buffer.next();
        if (m_Buffer.state() == BufferState::Error)
            m_Outcome = Outcome::BufferError;
    }

    bool starts(Starter starter) const { return (m_Starters & starter) != 0; }

    bool takes_macro_operators() const { return m_Switches.macroOperators || m_Context.line == LineKind::Preprocessor; }

    /// Only a recognizer that may start here is tried.
    template <class Recognizer>
    bool attempt(Recognizer&& recognizer, Lang lang, bool mayStart)
    {
        if (!mayStart)
            return false;
        m_Buffer.retry();
        m_Lexeme.lang = lang;
        m_Outcome = recognizer.recognize(m_Buffer, m_Lexeme.kind, m_Lexeme.length);
        return m_Outcome != Outcome::NoMatch;
    }

    /// The commonest tokens are read in one loop; the automata see the others.
    template <class Shortcut>
    bool attempt_run(const Shortcut& run, Lang lang)
    {
        if (!run.recognize(m_Buffer, m_Lexeme.kind, m_Lexeme.length))
            return false;
        m_Lexeme.lang = lang;
        m_Outcome = Outcome::Match;
        return true;
    }

    /// A keyword is the whole of an identifier, and so an identifier read once tells which keyword it is, if any.
    bool attempt_word()
    {
        if (!starts(StartsIdentifier) || !attempt_run(IdentifierRecognizer::plain_names, Lang::Identifier))
            return attempt_keyword() ||
                   attempt(IdentifierRecognizer::recognizer, Lang::Identifier, starts(StartsIdentifier));
        if (spells_keyword(std::string_view(m_Buffer.token(), m_Lexeme.length)))
            m_Lexeme.lang = Lang::Keyword;
        return true;
    }

    bool attempt_directive_head()
    {
        if (!m_Context.atLineStart || m_Switches.macroOperators)
            return false;
        m_Context.atLineStart = false;
        if (!attempt(pre_dir_recognizer, Lang::PreDirective, starts(StartsPreDirective)) &&
            !attempt(dir_recognizer, Lang::Directive, starts(StartsDirective)))
            return false;
        m_Context.line = m_Lexeme.lang == Lang::PreDirective ? LineKind::Preprocessor : LineKind::Directive;
        return true;
    }

    /// An unclosed literal is read to its end in vain, and so would be each of the escaped quotes in it. Passing over
    /// those keeps the scan linear.
    bool attempt_literal()
    {
        if (m_First != '"' && m_First != '\'')
            return attempt_prefixed_literal();
        const char*& unclosed = m_First == '"' ? m_Owner.m_pUnclosedString : m_Owner.m_pUnclosedCharacter;
        if (unclosed && m_Buffer.token() < unclosed)
            return false;
        if (attempt(string_recognizer, Lang::Literal, starts(StartsLiteral)))
            return true;
        const char* stop = m_Buffer.token() + m_Buffer.len();
        const bool tokensStayInPlace = !m_Buffer.rest().empty();
        if (tokensStayInPlace && !starts_with_two_quotes())
            unclosed = stop;
        return false;
    }

    bool attempt_prefixed_literal()
    {
        if (!attempt(string_recognizer, Lang::Literal, starts(StartsLiteral)))
            return false;
        if (m_Outcome == Outcome::Match && m_Lexeme.kind == RawStringRecognizer::kOpener) {
            m_Lexeme.lang = Lang::RawString;
            m_Outcome = RawStringRecognizer::recognize(m_Buffer, m_Lexeme.kind, m_Lexeme.length);
        }
        return m_Outcome != Outcome::NoMatch;
    }

    bool starts_with_two_quotes()
    {
        m_Buffer.retry();
        m_Buffer.next();
        return m_Buffer.state() == BufferState::More && m_Buffer.next() == m_First;
    }

    bool attempt_keyword()
    {
        const bool cpp = m_Switches.cppKeywords || m_Switches.featureKeywords || m_Switches.aspectKeywords;
        return ((m_Switches.cKeywords || cpp) &&
                attempt(CKeywordRecognizer(), Lang::Keyword, starts(StartsCKeyword))) ||
               (cpp && attempt(CCKeywordRecognizer(), Lang::Keyword, starts(StartsCppKeyword))) ||
               (m_Switches.featureKeywords &&
                attempt(VUDKeywordRecognizer(), Lang::Keyword, starts(StartsFeatureKeyword))) ||
               (m_Switches.aspectKeywords &&
                attempt(QAXKeywordRecognizer(), Lang::Keyword, starts(StartsAspectKeyword)));
    }

    /// The keyword sets in the order in which attempt_keyword tries them. Most names have no keyword's length, which
    /// tells them apart before any automaton runs.
    bool spells_keyword(std::string_view word)
    {
        if (word.size() >= 32 || (keyword_lengths[static_cast<unsigned char>(word[0])] >> word.size() & 1) == 0)
            return false;
        const bool cpp = m_Switches.cppKeywords || m_Switches.featureKeywords || m_Switches.aspectKeywords;
        int& kind = m_Lexeme.kind;
        return ((m_Switches.cKeywords || cpp) && starts(StartsCKeyword) && CKeywordRecognizer::spells(word, kind)) ||
               (cpp && starts(StartsCppKeyword) && CCKeywordRecognizer::spells(word, kind)) ||
               (m_Switches.featureKeywords && starts(StartsFeatureKeyword) &&
                VUDKeywordRecognizer::spells(word, kind)) ||
               (m_Switches.aspectKeywords && starts(StartsAspectKeyword) && QAXKeywordRecognizer::spells(word, kind));
    }

    CRecognizer& m_Owner;
    Context& m_Context;
    const Switches& m_Switches;
    Buffer& m_Buffer;
    Lexeme& m_Lexeme;
    int m_First;
    std::uint16_t m_Starters;
    Outcome m_Outcome = Outcome::NoMatch;
};

void CRecognizer::setup(ScanBuffer& buffer)
{
    m_Context = {};
    m_pUnclosedString = m_pUnclosedCharacter = nullptr;
    m_LocManager.attach(buffer);
    m_ContLines.attach(m_LocManager);
    m_ContLines.splices_lines(m_Switches.lineSplicing);
    m_ContLines.reset();
    skip_byte_order_mark(buffer);
    m_ContLines.retry();
}

Outcome CRecognizer::recognize(Lang& lang, int& kind, int& length)
{
    if (new_line())
        start_line();
    Lexeme lexeme;
    m_ContLines.retry();
    const Outcome outcome = Search<SBF_ContLines>(*this, m_ContLines, lexeme).run();
    lang = lexeme.lang;
    kind = lexeme.kind;
    length = lexeme.length;
    return outcome;
}

bool CRecognizer::recognize_plain(SB_PlainStretch& stretch, Lexeme& lexeme)
{
    const Context before = m_Context;
    if (stretch.state() == BufferState::More &&
        Search<SB_PlainStretch>(*this, stretch, lexeme).run() != Outcome::BufferError)
        return true;
    m_Context = before;
    return false;
}

void CRecognizer::start_line()
{
    m_Context.line = LineKind::Ordinary;
    m_Context.atLineStart = true;
}

void CRecognizer::location(long& line, long& column) const
{
    line = m_LocManager.line();
    column = m_LocManager.column();
}

} // namespace Tavik
