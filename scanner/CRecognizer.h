#pragma once

#include "scanner/CCommentRecognizer.h"
#include "scanner/KeywordRecognizers.h"
#include "scanner/ScanFilters.h"

#include <array>
#include <cstdint>

namespace Tavik {

/// Decides which token comes next by trying the automata in a fixed order, and follows comments and directive lines
/// from token to token.
class CRecognizer {
public:
    /// The classes of tokens.
    enum class Lang {
        Comment,
        PreDirective,
        Directive,
        Whitespace,
        MacroOperator,
        Literal,
        Core,
        Keyword,
        Identifier,
        Wildcard,
        Unknown,
        RawString
    };

    /// What is recognised. The feature and the aspect keywords bring those of C++ along, and these those of C.
    struct Switches {
        bool wildcards = false;
        bool aspectKeywords = false;
        bool featureKeywords = true;
        /// "#" and "##" are operators everywhere, and no line is a directive.
        bool macroOperators = false;
        bool cKeywords = true;
        bool cppKeywords = true;
        /// A backslash that ends a line joins the next line to it, as in C and C++. Java and C# have no such rule:
        /// there the backslash is a character like any other.
        bool lineSplicing = true;
    };

    /// One bit for each automaton that a token is tried with.
    enum Starter : std::uint16_t {
        StartsComment = 1 << 0,
        StartsPreDirective = 1 << 1,
        StartsDirective = 1 << 2,
        StartsWhitespace = 1 << 3,
        StartsLiteral = 1 << 4,
        StartsMacroOperator = 1 << 5,
        StartsWildcard = 1 << 6,
        StartsCore = 1 << 7,
        StartsCKeyword = 1 << 8,
        StartsCppKeyword = 1 << 9,
        StartsFeatureKeyword = 1 << 10,
        StartsAspectKeyword = 1 << 11,
        StartsIdentifier = 1 << 12,
    };
    /// For each byte, the automata that can take it first: a token that starts with it is tried only with those.
    static const std::array<std::uint16_t, 256> starters;
    /// For each byte, bit n stands for a keyword of any set that starts with it and is n bytes long.
    static const std::array<std::uint32_t, 256> keyword_lengths;

    static const VordelRecognizer pre_dir_recognizer;
    static const VordelRecognizer dir_recognizer;
    static const VordelRecognizer whitespace_recognizer;
    static const RunRecognizer blanks;
    static const VordelRecognizer string_recognizer;
    static const VordelRecognizer pre_token_recognizer;
    static const VordelRecognizer wildcard_recognizer;
    static const VordelRecognizer core_recognizer;
    static const ByteTokenRecognizer core_bytes;

    CRecognizer() = default;
    CRecognizer(const CRecognizer&) = delete;
    CRecognizer& operator=(const CRecognizer&) = delete;

    Switches& switches() { return m_Switches; }

    /// Starts on a new input, behind its byte-order mark if it has one. The buffer must outlive the scan.
    void setup(ScanBuffer& buffer);
    /// Needs more input. Without a match the token is one character of the class Unknown, or from a zero byte on the
    /// rest of the input.
    Outcome recognize(Lang& lang, int& kind, int& length);

    /// The position behind everything accepted.
    void location(long& line, long& column) const;
    bool new_line() const { return m_ContLines.new_line(); }

protected:
    /// A token that is recognised and not yet accepted.
    struct Lexeme {
        Lang lang = Lang::Unknown;
        int kind = TOK_NONE;
        int length = 0;
    };

    /// Recognises a token without the filters. False, with nothing changed, when the stretch is too short to tell.
    bool recognize_plain(SB_PlainStretch& stretch, Lexeme& lexeme);
    /// To be called behind a token with a line break that the filters did not see.
    void start_line();
    bool on_directive_line() const { return m_Context.line == LineKind::Directive; }

    SBF_ContLines m_ContLines;
    SBF_LocManager m_LocManager;

private:
    enum class LineKind : std::uint8_t { Ordinary, Directive, Preprocessor };

    /// What the tokens so far mean for the next one. Its bytes fill one word, which a copy moves at once: each token
    /// of a plain stretch keeps a copy.
    struct alignas(4) Context {
        CCommentRecognizer comments;
        LineKind line = LineKind::Ordinary;
        bool atLineStart = true;
    };

    template <class Buffer>
    class Search;

    Switches m_Switches;
    Context m_Context;
    /// The quotes of each sort before these places are known to open no literal.
    const char* m_pUnclosedString = nullptr;
    const char* m_pUnclosedCharacter = nullptr;
};

} // namespace Tavik
