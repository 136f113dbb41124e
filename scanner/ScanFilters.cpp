/*
 * Tracks positions and hides line continuations, as two layers over another buffer. SBF_ContLines
 * sits on SBF_LocManager and, after each character, reads ahead past any continuation, so that a
 * recognizer next sees the character behind it. An accepted token is passed down the chain, where
 * line and column move on over its whole text, continuations included.
 */
#include "scanner/ScanFilters.h"

#include "scanner/StrCol.h"

namespace Tavik {

void SBF_LocManager::reset()
{
    SB_Filter::reset();
    m_Line = m_Column = 1;
}

void SBF_LocManager::accept(int length)
{
    accept(length, StrCol::count_line_feeds(std::string_view(token(), length)));
}

void SBF_LocManager::accept(int length, int lineFeeds)
{
    // Taken before the inner buffer moves its token start.
    const std::string_view text(token(), length);
    const std::size_t lastBreak = lineFeeds > 0 ? text.rfind('\n') : std::string_view::npos;
    m_Line += lineFeeds;
    // With "ab\ncd" the last break is at 2 and the length is 5, so the next column is 3.
    m_Column = lastBreak == std::string_view::npos ? m_Column + length : length - static_cast<int>(lastBreak);
    SB_Filter::accept(length);
}

int SBF_ContLines::next()
{
    const int c = SB_Filter::next();
    // Line feeds of continuations do not come here, as read_continuation() calls the base
    // directly.
    if (c == '\n' && m_FirstLineBreak == kNoLineBreak)
        m_FirstLineBreak = len() - 1;
    check();
    return c;
}

void SBF_ContLines::reset()
{
    forget_token();
    SB_Filter::reset();
    m_bNewLine = true;
    check();
}

void SBF_ContLines::retry()
{
    forget_token();
    SB_Filter::retry();
    check(); // the first token of the input can start with continuations
}

void SBF_ContLines::accept(int length)
{
    end_token(length);
    SB_Filter::accept(length);
}

void SBF_ContLines::accept(int length, int lineFeeds)
{
    end_token(length);
    m_pPlaces->accept(length, lineFeeds);
}

void SBF_ContLines::check()
{
    int offset = len();
    for (; read_continuation(); offset = len()) {
        // After a move back, the same continuation can be read again; it is recorded once.
        if (m_Continuations.length() == 0 || m_Continuations.last() < offset)
            m_Continuations.append(offset);
    }
    // Gives back what the failed attempt has read.
    more(offset);
}

bool SBF_ContLines::read_continuation()
{
    const auto read = [this] { return state() == BufferState::More ? SB_Filter::next() : 0; };
    if (!m_bSplices || read() != '\\')
        return false;
    int c = read();
    while (c != 0 && kSpliceBlanks.find(static_cast<char>(c)) != std::string_view::npos)
        c = read();
    return (c == '\r' ? read() : c) == '\n';
}

void SBF_ContLines::end_token(int length)
{
    m_bNewLine = m_FirstLineBreak != kNoLineBreak && m_FirstLineBreak < length;
    forget_token();
}

void SBF_ContLines::forget_token()
{
    m_Continuations.clear();
    m_FirstLineBreak = kNoLineBreak;
}

} // namespace Tavik
