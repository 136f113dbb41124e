#pragma once

#include "scanner/CTokens.h"
#include "scanner/VordelRecognizer.h"

#include <string>

namespace Tavik {

/// Reads the rest of a raw string literal. No automaton can, since the literal chooses its own closer.
/// It looks at the bytes themselves: between the quotes there are no line continuations.
class RawStringRecognizer {
public:
    /// What the automaton of the literals reports for a prefix that ends in R, with its quote.
    static constexpr int kOpener = -1;

    /// Reads on from behind the opener, whose length is given. There is no match without a proper delimiter.
    /// A literal that is never closed takes the rest of the input, as a token of the kind TOK_UNKNOWN.
    template <class Buffer>
    static Outcome recognize(Buffer& buffer, int& kind, int& length)
    {
        buffer.more(length);
        std::string closer = ")";
        for (char c = read(buffer); c != '('; c = read(buffer)) {
            if (!fits_delimiter(c) || closer.size() > kMaxDelimiterLength)
                return buffer.state() == BufferState::Error ? Outcome::BufferError : Outcome::NoMatch;
            closer += c;
        }
        closer += '"';

        const std::size_t body = buffer.len();
        kind = TOK_UNKNOWN;
        while (kind == TOK_UNKNOWN && buffer.state() == BufferState::More) {
            const std::size_t end = buffer.len() + 1;
            if (buffer.next() == '"' && end >= body + closer.size() &&
                closer.compare(0, closer.size(), buffer.token() + end - closer.size(), closer.size()) == 0)
                kind = TOK_STRING_VAL;
        }
        length = buffer.len();
        return buffer.state() == BufferState::Error ? Outcome::BufferError : Outcome::Match;
    }

private:
    static constexpr std::size_t kMaxDelimiterLength = 16;

    static bool fits_delimiter(char c) { return c > ' ' && c <= '~' && c != ')' && c != '\\'; }

    template <class Buffer>
    static char read(Buffer& buffer)
    {
        return buffer.state() == BufferState::More ? static_cast<char>(buffer.next()) : '\0';
    }
};

} // namespace Tavik
