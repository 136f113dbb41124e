#pragma once

#include "scanner/Array.h"
#include "scanner/ScanBuffer.h"

namespace Tavik {

/// A buffer that passes everything on to another one.
class SB_Filter : public ScanBuffer {
public:
    void attach(ScanBuffer& inner) { m_pInner = &inner; }

    int next() override { return m_pInner->next(); }
    const char* token() const override { return m_pInner->token(); }
    int len() const override { return m_pInner->len(); }
    void reset() override { m_pInner->reset(); }
    void retry() override { m_pInner->retry(); }
    void accept(int length) override { m_pInner->accept(length); }
    void more(int length) override { m_pInner->more(length); }
    BufferState state() const override { return m_pInner->state(); }
    std::string_view rest() const override { return m_pInner->rest(); }

private:
    ScanBuffer* m_pInner = nullptr;
};

/// Keeps the line and column of the first character that is not accepted yet.
class SBF_LocManager final : public SB_Filter {
public:
    void reset() override;
    void accept(int length) override;
    /// For a caller that has counted the line feeds of the text already.
    void accept(int length, int lineFeeds);

    int line() const { return m_Line; }
    int column() const { return m_Column; }

private:
    int m_Line = 1;
    int m_Column = 1;
};

/// Hides line continuations. They are skipped as soon as they come up, and so count to the length of the token
/// they follow.
class SBF_ContLines final : public SB_Filter {
public:
    void attach(SBF_LocManager& places)
    {
        SB_Filter::attach(places);
        m_pPlaces = &places;
    }
    /// Without splicing no line is continued, and the filter hides nothing.
    void splices_lines(bool splices) { m_bSplices = splices; }
    bool splices_lines() const { return m_bSplices; }

    int next() override;
    void reset() override;
    void retry() override;
    void accept(int length) override;
    /// Accepts text that holds no continuation, whose line feeds the caller has counted: the places need not count
    /// them again.
    void accept(int length, int lineFeeds);

    /// Where the backslashes of the continuations read so far stand, counted from the token start.
    const Array<int>& continuations() const { return m_Continuations; }
    /// Whether the token accepted last held a line break other than a continuation.
    bool new_line() const { return m_bNewLine; }

private:
    static constexpr int kNoLineBreak = -1;

    void check();
    bool read_continuation();
    void end_token(int length);
    void forget_token();

    SBF_LocManager* m_pPlaces = nullptr;
    Array<int> m_Continuations;
    bool m_bNewLine = true;
    bool m_bSplices = true;
    int m_FirstLineBreak = kNoLineBreak;
};

} // namespace Tavik
