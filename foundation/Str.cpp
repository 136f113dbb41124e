#include "foundation/Str.h"

#include "foundation/MoveBytes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace {

template <class Number>
Str& AddNumber(Str& text, Number value)
{
    char digits[std::numeric_limits<Number>::digits10 + 2];
    const char* end = std::to_chars(digits, std::end(digits), value).ptr;
    return text.AddDataLen(digits, end - digits);
}

} // namespace

Str::Str(const char* text, size_t count) : Str(std::string_view(text, strnlen(text, count))) {}

Str::Str(std::string_view text)
{
    InitBuf();
    *this << text;
}

void Str::Buf_Str(const char* text)
{
    InitBuf();
    if (text)
        AddData(text);
}

void Str::Take(Str& other) noexcept
{
    m_pBuffer = other.IsInline() ? m_Inline : other.m_pBuffer;
    m_Length = other.m_Length;
    if (IsInline())
        std::memcpy(m_Inline, other.m_Inline, sizeof m_Inline);
    else
        m_HeapCapacity = other.m_HeapCapacity;
    other.InitBuf();
}

Str& Str::operator=(const Str& other)
{
    if (this != &other)
        SetData(other.m_pBuffer, other.m_Length);
    return *this;
}

Str& Str::operator=(Str&& other) noexcept
{
    if (this != &other) {
        SysFreeBuf(m_pBuffer);
        Take(other);
    }
    return *this;
}

Str& Str::operator=(const char* text)
{
    SetData(text, text ? Chars::len(text) : 0);
    return *this;
}

Str& Str::operator=(std::string_view text)
{
    SetData(text.data(), text.size());
    return *this;
}

void Str::SetData(const char* data, size_t count)
{
    ResetLength();
    AddDataLen(data, data ? count : 0);
}

void Str::SetLength(size_t length)
{
    if (length > m_Length)
        return;
    m_Length = length;
    m_pBuffer[length] = '\0';
}

void Str::AllocBuf(size_t size, bool freeOld)
{
    const size_t capacity = Capacity();
    if (capacity >= size)
        return;
    const size_t newCapacity = std::max({size, 2 * capacity, m_MinReallocSizeDefault});
    char* block = SysAllocBuf(newCapacity);
    std::memcpy(block, m_pBuffer, m_Length);
    block[m_Length] = '\0';
    if (freeOld)
        SysFreeBuf(m_pBuffer);
    m_pBuffer = block;
    m_HeapCapacity = newCapacity;
}

void Str::CheckGrowth(size_t count) const
{
    if (count >= std::numeric_limits<size_t>::max() / 2 - m_Length)
        throw std::length_error("text too long");
}

void Str::Buf_AddDataLen(const char* data, size_t count)
{
    CheckGrowth(count);
    if (m_Length + count >= Capacity()) {
        const std::less_equal<const char*> notAfter;
        const bool isOwnText = notAfter(m_pBuffer, data) && notAfter(data, m_pBuffer + m_Length);
        const size_t offset = isOwnText ? data - m_pBuffer : 0;
        AllocBuf(m_Length + count + 1);
        if (isOwnText)
            data = m_pBuffer + offset;
    }
    if (count > 0)
        std::memmove(m_pBuffer + m_Length, data, count);
    m_pBuffer[m_Length + count] = '\0';
}

Str& Str::AddDataLen(const char* data, size_t count)
{
    // Appends that fit are what output is made of, token by token: they skip the checks for growth.
    const size_t length = m_Length + count;
    if (length >= Capacity())
        return AddDataLenGrowing(data, count);
    char* end = m_pBuffer + m_Length;
    m_Length = length;
    MoveBytes(end, data, count);
    end[count] = '\0';
    return *this;
}

char* Str::Lengthen(size_t count)
{
    CheckGrowth(count);
    AllocBuf(m_Length + count + 1);
    char* end = m_pBuffer + m_Length;
    m_Length += count;
    m_pBuffer[m_Length] = '\0';
    return end;
}

Str& Str::AddDataLenGrowing(const char* data, size_t count)
{
    Buf_AddDataLen(data, count);
    m_Length += count;
    return *this;
}

Str& Str::operator<<(unsigned long value)
{
    return AddNumber(*this, value);
}

Str& Str::operator<<(long value)
{
    return AddNumber(*this, value);
}

Str Str::operator+(char c) const
{
    Str result = *this;
    result << c;
    return result;
}

Str operator+(const char* left, const Str& right)
{
    Str result = left;
    result << right;
    return result;
}

Str Str::Right(size_t count) const
{
    return View().substr(m_Length - std::min(count, m_Length));
}

Str Str::Mid(size_t position, size_t count) const
{
    return View().substr(std::min(position, m_Length), count);
}

char* Str::GetBuffer(int count)
{
    AllocBuf(static_cast<size_t>(std::max(count, 0)) + 1);
    return m_pBuffer;
}

bool Str::EndsWith(std::string_view suffix) const
{
    return m_Length >= suffix.size() && View().substr(m_Length - suffix.size()) == suffix;
}

int Str::Find(const char* pattern, size_t start) const
{
    return start < m_Length ? IndexOf(Chars::strstr(m_pBuffer + start, pattern)) : -1;
}

int Str::Find(char c, size_t start) const
{
    return start < m_Length ? IndexOf(Chars::strchr(m_pBuffer + start, c)) : -1;
}

Str& Str::TrimRight(const char* set)
{
    size_t end = m_Length;
    while (end > 0 && Chars::strchr(set, m_pBuffer[end - 1]))
        --end;
    SetLength(end);
    return *this;
}

Str& Str::TrimLeft(const char* set)
{
    size_t start = 0;
    while (start < m_Length && Chars::strchr(set, m_pBuffer[start]))
        ++start;
    return *this = View().substr(start);
}

Str& Str::Trim(const char* set)
{
    return TrimRight(set).TrimLeft(set);
}

Str& Str::TrimRight(char c)
{
    SetLength(View().find_last_not_of(c) + 1);
    return *this;
}

Str& Str::TrimLeft(char c)
{
    return *this = View().substr(std::min(View().find_first_not_of(c), m_Length));
}

Str& Str::MakeLower()
{
    std::transform(m_pBuffer, m_pBuffer + m_Length, m_pBuffer,
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return *this;
}

Str& Str::Replace(char from, char to)
{
    std::replace(m_pBuffer, m_pBuffer + Chars::len(m_pBuffer), from, to);
    return *this;
}

Str& Str::Replace(const char* from, const char* to)
{
    const std::string_view pattern = from;
    std::string_view rest = View();
    size_t found = rest.find(pattern);
    if (pattern.empty() || found == std::string_view::npos)
        return *this;

    Str result;
    for (; found != std::string_view::npos; found = rest.find(pattern)) {
        result << rest.substr(0, found) << to;
        rest.remove_prefix(found + pattern.size());
    }
    return *this = std::move(result << rest);
}

Str& Str::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatV(format, arguments);
    va_end(arguments);
    return *this;
}

Str& Str::FormatV(const char* format, va_list arguments)
{
    // The arguments may point into this string, so its buffer is left alone until they have been read.
    char shortText[256];
    va_list firstTry;
    va_copy(firstTry, arguments);
    const size_t length = std::max(std::vsnprintf(shortText, sizeof shortText, format, firstTry), 0);
    va_end(firstTry);
    if (length < sizeof shortText)
        return *this = std::string_view(shortText, length);

    Str longText;
    longText.AllocBuf(length + 1);
    std::vsnprintf(longText.m_pBuffer, length + 1, format, arguments);
    longText.m_Length = length;
    return *this = std::move(longText);
}
