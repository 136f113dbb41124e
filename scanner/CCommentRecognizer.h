#pragma once

#include "scanner/CTokens.h"
#include "scanner/VordelRecognizer.h"

namespace Tavik {

/// Splits a comment into its opener, one text token for each line, and its closer.
class CCommentRecognizer {
public:
    /// What ml_comment_recognizer reports for text that may go on.
    static constexpr int kUnfinishedText = -1;

    static const VordelRecognizer comment_recognizer;
    static const VordelRecognizer sl_comment_recognizer;
    static const RunRecognizer sl_comment_text;
    static const VordelRecognizer ml_comment_recognizer;

    template <class Buffer>
    Outcome recognize(Buffer& buffer, int& kind, int& length)
    {
        if (m_State == State::InBlock)
            return recognize_in_block(buffer, kind, length);
        if (m_State == State::InLine) {
            m_State = State::Outside;
            if (sl_comment_text.recognize(buffer, kind, length))
                return Outcome::Match;
            return sl_comment_recognizer.recognize(buffer, kind, length);
        }
        const Outcome outcome = comment_recognizer.recognize(buffer, kind, length);
        if (outcome == Outcome::Match)
            m_State = kind == TOK_LINE_COMMENT ? State::InLine : State::InBlock;
        return outcome;
    }

    /// Whether the next token is a piece of a comment, whatever its first byte.
    bool inside() const { return m_State != State::Outside; }

private:
    enum class State : std::uint8_t { Outside, InLine, InBlock };

    template <class Buffer>
    Outcome recognize_in_block(Buffer& buffer, int& kind, int& length)
    {
        while (buffer.state() == BufferState::More) {
            const int textLength = buffer.len();
            const Outcome outcome = ml_comment_recognizer.recognize(buffer, kind, length);
            if (outcome == Outcome::BufferError)
                return outcome;
            if (outcome == Outcome::NoMatch)
                continue; // a byte that no automaton takes is text all the same
            if (kind == kUnfinishedText) {
                buffer.more(length);
            } else if (kind == TOK_CLOSE_COMMENT && textLength > 0) {
                buffer.more(textLength); // the closer is left for a token of its own
                break;
            } else {
                m_State = kind == TOK_CLOSE_COMMENT ? State::Outside : State::InBlock;
                return outcome;
            }
        }
        kind = TOK_COMMENT_TEXT;
        length = buffer.len();
        return buffer.state() == BufferState::Error ? Outcome::BufferError : Outcome::Match;
    }

    State m_State = State::Outside;
};

} // namespace Tavik
