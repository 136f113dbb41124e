#pragma once

#include "parser/tree/Tokens.h"

/// A walk from a first to a last token, both included, that several users can advance in turn.
class TokenIterator {
public:
    TokenIterator() = default;
    /// A null `last` stands for the end of the list. Tokens of different lists make an empty walk.
    TokenIterator(Tavik::Token* first, Tavik::Token* last) : m_pCurrent(first), m_pLast(last)
    {
        if (first && last && first->belonging_to() != last->belonging_to())
            m_pCurrent = nullptr;
    }

    explicit operator bool() const { return m_pCurrent && !m_bDone; }

    /// Only while the iterator is true.
    Tavik::Token* Next()
    {
        Tavik::Token* token = m_pCurrent;
        m_bDone = token == m_pLast;
        m_pCurrent = token->next();
        return token;
    }

    /// The token that Next would return; null once the walk is done.
    Tavik::Token* Peek() const { return m_bDone ? nullptr : m_pCurrent; }

    /// The token returned last; null once the walk has run off the end of the list.
    Tavik::Token* GetLast() const { return m_pCurrent ? m_pCurrent->prev() : nullptr; }

    void DeleteLast() const
    {
        if (Tavik::Token* token = GetLast())
            RemoveToken(*token);
    }

    static Str TokenListToString(Tavik::Token* first, Tavik::Token* last)
    {
        return TokenIterator(first, last) ? TextOf({first, last}) : Str();
    }

private:
    Tavik::Token* m_pCurrent = nullptr;
    Tavik::Token* m_pLast = nullptr;
    bool m_bDone = false;
};
