#include "scanner/ScanBuffer.h"

#include "scanner/ErrorSink.h"
#include "scanner/Source.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Tavik {

namespace {

std::string_view plain_front(std::string_view text)
{
    for (std::size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at + 1)) {
        // A continuation is read together with the character before it, so that one is left out too.
        if (continuation_length(text.substr(at)) > 0)
            return text.substr(0, at > 0 ? at - 1 : 0);
    }
    return text;
}

} // namespace

int continuation_length(std::string_view text)
{
    if (text.empty() || text[0] != '\\')
        return 0;
    const std::size_t lineBreak = text.find_first_not_of(kSpliceBlanks, 1);
    if (lineBreak == std::string_view::npos)
        return 0;
    if (text[lineBreak] == '\n')
        return static_cast<int>(lineBreak) + 1;
    return text.substr(lineBreak, 2) == "\r\n" ? static_cast<int>(lineBreak) + 2 : 0;
}

SB_PlainStretch::SB_PlainStretch(std::string_view text, bool splicesLines)
    : SB_String(splicesLines ? plain_front(text) : text),
      m_StateAtEnd(rest().size() == text.size() ? BufferState::End : BufferState::Error)
{
}

SB_WholeFile::SB_WholeFile(Source& source, ErrorSink& sink)
{
    if (const char* failure = load(source)) {
        sink << sev_error << failure << endMessage;
        m_bFailed = true;
    }
}

/// Returns the message of a failure, or null.
const char* SB_WholeFile::load(Source& source)
{
    const long expected = source.size();
    if (expected < 0)
        return "can't determine size of input file";
    // A byte more than expected lets the first read take an input of that size whole, and the next one find the end.
    long capacity = expected + 1;
    long size = 0;
    for (;;) {
        if (!grow(size, capacity))
            return "Out of memory";
        const long count = source.read(m_pText.get() + size, capacity - size);
        if (count < 0)
            return "can't load input file";
        if (count == 0)
            break;
        size += count;
    }
    // A carriage return on its own ends a line for a compiler, and so it does here.
    char* const end = m_pText.get() + size;
    for (char* c = m_pText.get(); (c = static_cast<char*>(std::memchr(c, '\r', end - c))); ++c)
        if (c + 1 == end || c[1] != '\n')
            *c = '\n';
    SB_String::operator=(SB_String(std::string_view(m_pText.get(), size)));
    return nullptr;
}

bool SB_WholeFile::grow(long size, long& capacity)
{
    if (m_pText && size < capacity)
        return true;
    if (m_pText)
        capacity = std::min<long>(2 * capacity, INT_MAX);
    if (capacity > INT_MAX || capacity == size) // lengths and line numbers are ints
        return false;
    std::unique_ptr<char[]> larger(new (std::nothrow) char[capacity]);
    if (!larger)
        return false;
    std::copy_n(m_pText.get(), size, larger.get());
    m_pText = std::move(larger);
    return true;
}

int SB_Sequential::next()
{
    const char c = m_Window[m_Length++];
    // The end and a failure are final: asking again could make a failed read look like the end.
    if (m_Length == m_Fill && m_ReadState == BufferState::More)
        fetch();
    return static_cast<signed char>(c);
}

void SB_Sequential::reset()
{
    m_Length = m_Fill = 0;
    fetch();
}

void SB_Sequential::accept(int length)
{
    m_Length = 0;
    m_Fill -= length;
    std::memmove(m_Window, m_Window + length, m_Fill);
}

void SB_Sequential::fetch()
{
    const long count = m_Fill < kWindowSize ? m_Source.read(m_Window + m_Fill, 1) : -1;
    if (count > 0) {
        ++m_Fill;
        m_ReadState = BufferState::More;
    } else {
        m_ReadState = count == 0 ? BufferState::End : BufferState::Error;
    }
}

} // namespace Tavik
