/*
 * Follows a module's tokens and remembers the first fault that would keep the text from compiling.
 * OnToken filters out tokens that change nothing and passes the rest to OnActiveToken, which
 * tracks comments itself and hands directives to OnDirective and unreadable tokens to OnUnknown.
 * Finish is asked last, as only the end shows what was left open. Tokens are kept by pointer, so
 * they must outlive the use of the fault.
 */
#include "composer/TextBalance.h"

#include "parser/tree/Tokens.h"
#include "scanner/Vocabulary.h"

using namespace Tavik;

void TextBalance::OnActiveToken(const Token& token)
{
    // Comments return before the line-start flag is cleared, so a # behind a comment still counts
    // as the first token of its line.
    if (token.is_comment()) {
        if (token.type() == TOK_OPEN_COMMENT)
            m_pOpenComment = &token;
        else if (token.type() == TOK_CLOSE_COMMENT)
            m_pOpenComment = nullptr;
        return;
    }
    const bool atLineStart = std::exchange(m_bAtLineStart, false);
    if (m_pHash) {
        OnDirective(DirectiveNamed(token.view()), *std::exchange(m_pHash, nullptr));
    } else if (token.is_preprocessor()) {
        m_bOnDirectiveLine = true;
        OnDirective(token.type(), token);
    } else if (atLineStart && token.is_directive() && Str(token.view()).Trim() == "#") {
        m_bOnDirectiveLine = true; // as in `# /* note */ if`, whose name the scanner does not read behind a comment
        m_pHash = &token;
    } else if (token.type() == TOK_UNKNOWN) {
        OnUnknown(token);
    }
}

int TextBalance::DirectiveNamed(std::string_view name)
{
    for (const Word& word : kPreprocessorWords)
        if (name == word.text)
            return word.kind;
    // OnDirective ignores this kind, so an unknown name behind a lone # changes nothing.
    return TOK_NONE;
}

TextBalance::Fault TextBalance::Finish() const
{
    if (m_First.message)
        return m_First;
    // This goes before the conditionals because an open comment swallows the rest of the file,
    // including any #endif, whose absence is then only a consequence.
    if (m_pOpenComment)
        return {"file ends inside a comment", m_pOpenComment};
    if (!m_Open.empty()) {
        const Token& head = *m_Open.back().head;
        return {head.type() == TOK_PRE_IF      ? "#if without #endif"
                : head.type() == TOK_PRE_IFDEF ? "#ifdef without #endif"
                                               : "#ifndef without #endif",
                &head};
    }
    return {};
}

void TextBalance::OnDirective(int kind, const Token& head)
{
    const auto fault = [&](const char* message) {
        if (!m_First.message)
            m_First = {message, &head};
    };
    // A misplaced #else or #elif leaves the stack as it is, so the #endif that follows still
    // closes its conditional. In #if, #else, #elif, #endif the fault is the #elif, and the stack
    // ends empty.
    switch (kind) {
    case TOK_PRE_IF:
    case TOK_PRE_IFDEF:
    case TOK_PRE_IFNDEF: m_Open.push_back({&head, false}); break;
    case TOK_PRE_ELIF:
    case TOK_PRE_ELSE:
        if (m_Open.empty())
            fault(kind == TOK_PRE_ELSE ? "#else without #if" : "#elif without #if");
        else if (m_Open.back().inElse)
            fault(kind == TOK_PRE_ELSE ? "#else after #else" : "#elif after #else");
        else
            m_Open.back().inElse = kind == TOK_PRE_ELSE;
        break;
    case TOK_PRE_ENDIF:
        if (m_Open.empty())
            fault("#endif without #if");
        else
            m_Open.pop_back();
        break;
    default: break;
    }
}

/// A compiler lets a branch that it skips hold a lone quote, and which one it skips is known only to it. A raw string
/// literal that is never closed takes the rest of the file, wherever it opens, and a compiler refuses it anywhere.
void TextBalance::OnUnknown(const Token& token)
{
    if (m_First.message)
        return;
    if (token.view().front() == '\0') {
        m_First = {"zero byte outside comments and literals: the file holds binary data, such as the zeros that a "
                   "crash can leave at its end; restore its text",
                   &token};
        return;
    }
    // The check for a position above zero guards the look at the character before the quote. In
    // u8R"x( the quote is at 3 and the R at 2.
    if (const std::size_t quote = token.view().find('"');
        quote != std::string_view::npos && quote > 0 && token.view()[quote - 1] == 'R') {
        m_First = {"raw string literal without its closing delimiter", &token};
        return;
    }
    if (m_bOnDirectiveLine || !m_Open.empty())
        return;
    if (token.view() == "\"")
        m_First = {"string literal without its closing quote", &token};
    else if (token.view() == "'")
        m_First = {"character literal without its closing quote", &token};
}
