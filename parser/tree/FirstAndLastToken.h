#pragma once

#include "parser/tree/Tokens.h"

#include <memory>

class FirstAndLastToken;

/// Gives a node the token it begins with.
class FirstToken {
public:
    Tavik::Token* GetFirstToken() const { return m_pFirstToken; }
    void SetFirstToken(Tavik::Token* token) { m_pFirstToken = token; }

    /// The token after it becomes the first.
    void DelFirstToken();
    /// Puts a copy of the source's tokens in front; the node then begins with it.
    void CopyBefore(const FirstAndLastToken& source);

private:
    Tavik::Token* m_pFirstToken = nullptr;
};

/// Gives a node the token it ends with.
class LastToken {
public:
    Tavik::Token* GetLastToken() const { return m_pLastToken; }
    void SetLastToken(Tavik::Token* token) { m_pLastToken = token; }

private:
    Tavik::Token* m_pLastToken = nullptr;
};

/// Gives a node the stretch of tokens it covers.
class FirstAndLastToken : public FirstToken, public LastToken {
public:
    /// Empty unless both ends are set and in one list.
    TokenRange GetTokens() const;
    void SetTokens(TokenRange range);

    void DeleteAllTokens() const { RemoveTokens(GetTokens()); }
    /// Null for an empty stretch.
    std::unique_ptr<Tavik::List> GetTokenCopy() const;
};
