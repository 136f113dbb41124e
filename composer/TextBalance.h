#pragma once

#include "scanner/Token.h"

#include <string_view>
#include <vector>

/// Watches one module's tokens for what no product can compile: binary data, a comment that the file ends inside, a
/// string or character literal without its closing quote, a raw string literal without its closing delimiter, and a
/// conditional (#if, #else, #endif) that is opened and never closed, closed without being opened, or goes on behind its
/// #else.
/// Text inside a conditional and on directive lines may hold a lone quote, as compilers allow where they skip it.
class TextBalance {
public:
    struct Fault {
        const char* message = nullptr;
        const Tavik::Token* token = nullptr;
    };

    void OnToken(const Tavik::Token& token)
    {
        if (token.type() == Tavik::TOK_WHITESPACE && !token.is_comment()) {
            if (token.get_line_breaks() > 0) // on a directive line, of the directive's language
                m_bOnDirectiveLine = false, m_bAtLineStart = true, m_pHash = nullptr;
        } else if (!IsInert(token)) {
            OnActiveToken(token);
        }
    }
    /// The first fault, once the module's last token has been seen; its message is null when there is none.
    Fault Finish() const;

private:
    /// Comments within a line, and code inside one: most tokens, which change nothing.
    bool IsInert(const Tavik::Token& token) const
    {
        if (token.is_comment())
            return token.type() != Tavik::TOK_OPEN_COMMENT && token.type() != Tavik::TOK_CLOSE_COMMENT;
        return !m_pHash && !m_bAtLineStart && !token.is_preprocessor() && token.type() != Tavik::TOK_UNKNOWN;
    }
    void OnActiveToken(const Tavik::Token& token);
    /// The kind of the directive of that name, else TOK_NONE.
    static int DirectiveNamed(std::string_view name);
    void OnDirective(int kind, const Tavik::Token& head);
    void OnUnknown(const Tavik::Token& token);

    /// A conditional that is open, and whether its #else has come.
    struct Open {
        const Tavik::Token* head;
        bool inElse;
    };

    std::vector<Open> m_Open;
    const Tavik::Token* m_pOpenComment = nullptr;
    bool m_bOnDirectiveLine = false;
    bool m_bAtLineStart = true;
    const Tavik::Token* m_pHash = nullptr; // a directive's "#" whose name is still to come
    Fault m_First;
};
