#pragma once

#include <memory>
#include <string_view>

namespace Tavik {

class ErrorSink;
class Source;

/// What follows the characters read so far.
enum class BufferState { End = 0, Error = 1, More = 2 };

/// The input as the recognizers see it: the start of the current token, and a length read from there.
class ScanBuffer {
public:
    virtual ~ScanBuffer() = default;

    /// Reads one more character. Only allowed in the state More.
    virtual int next() = 0;
    virtual const char* token() const = 0;
    virtual int len() const = 0;
    /// Starts over at the beginning of the input.
    virtual void reset() = 0;
    /// Gives the characters read back.
    virtual void retry() = 0;
    /// Starts the next token behind that many characters.
    virtual void accept(int length) = 0;
    /// Sets the length to one reached before.
    virtual void more(int length) = 0;
    virtual BufferState state() const = 0;

    /// All input from the token start on; empty unless the buffer holds it whole.
    virtual std::string_view rest() const { return {}; }
};

/// Reads a text that someone else owns.
class SB_String : public ScanBuffer {
public:
    explicit SB_String(std::string_view text = {}) : m_Text(text), m_Rest(text) {}

    int next() final { return static_cast<signed char>(m_Rest[m_Length++]); }
    const char* token() const final { return m_Rest.data(); }
    int len() const final { return m_Length; }
    void reset() final { *this = SB_String(m_Text); }
    void retry() final { m_Length = 0; }
    void more(int length) final { m_Length = length; }
    BufferState state() const override { return at_end() ? BufferState::End : BufferState::More; }
    std::string_view rest() const final { return m_Rest; }

    void accept(int length) final
    {
        m_Rest.remove_prefix(length);
        m_Length = 0;
    }

protected:
    bool at_end() const { return static_cast<std::size_t>(m_Length) == m_Rest.size(); }

private:
    std::string_view m_Text;
    std::string_view m_Rest;
    int m_Length = 0;
};

/// Reads the front of a text as far as it is free of line continuations, and so needs no filter. Running into its end
/// is an error unless the text ends there too. Where no line is spliced, the whole text is such a stretch.
class SB_PlainStretch final : public SB_String {
public:
    SB_PlainStretch(std::string_view text, bool splicesLines);

    BufferState state() const override { return at_end() ? m_StateAtEnd : BufferState::More; }

private:
    BufferState m_StateAtEnd;
};

/// Reads a source that is loaded into memory at once.
class SB_WholeFile : public SB_String {
public:
    /// A failure is reported to the sink and leaves the buffer in the state Error.
    SB_WholeFile(Source& source, ErrorSink& sink);

    BufferState state() const override { return m_bFailed ? BufferState::Error : SB_String::state(); }

private:
    const char* load(Source& source);
    /// Makes room behind the first `size` bytes when they fill the buffer, or when there is none yet. False when no
    /// more memory is to be had, or a length would outgrow an int.
    bool grow(long size, long& capacity);

    std::unique_ptr<char[]> m_pText;
    bool m_bFailed = false;
};

/// Reads a source of unknown size byte by byte. A token that outgrows the window is an error.
class SB_Sequential : public ScanBuffer {
public:
    static constexpr int kWindowSize = 1024;

    explicit SB_Sequential(Source& source) : m_Source(source) {}

    int next() override;
    const char* token() const override { return m_Window; }
    int len() const override { return m_Length; }
    void reset() override;
    void retry() override { m_Length = 0; }
    void accept(int length) override;
    void more(int length) override { m_Length = length; }
    BufferState state() const override { return m_Length < m_Fill ? BufferState::More : m_ReadState; }

private:
    void fetch();

    char m_Window[kWindowSize] = {};
    int m_Length = 0;
    int m_Fill = 0;
    Source& m_Source;
    BufferState m_ReadState = BufferState::End;
};

/// What may stand between the backslash and the line break of a continuation: compilers continue the line, with a
/// warning, and so the scan must too, or it would see a directive end where the compiler does not.
constexpr std::string_view kSpliceBlanks = " \t\f\v";

/// The length of the line continuation that the text starts with; 0 when it starts with none.
int continuation_length(std::string_view text);

} // namespace Tavik
