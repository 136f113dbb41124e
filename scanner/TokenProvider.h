#pragma once

#include "scanner/BCList.h"
#include "scanner/TokenStream.h"

namespace Tavik {

/// The parser's cursor over a token source. It remembers every token fetched; the end of input is a null token.
class TokenProvider {
public:
    /// Fetches the first token at once.
    explicit TokenProvider(TavikTokenSource& source) : m_Source(source), m_Current(m_Cache.add(source.next())) {}

    Token* current() const { return *m_Current; }

    Token* next()
    {
        if (++m_Current == m_Cache.end())
            m_Current = m_Cache.add(m_Source.next());
        return current();
    }

private:
    using Cache = BCList<Token*, 8192>;

    TavikTokenSource& m_Source;
    Cache m_Cache;
    Cache::Iterator m_Current;
};

} // namespace Tavik
