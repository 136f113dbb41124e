#pragma once

#include "foundation/Chars.h"

#include <cstdarg>
#include <cstring>
#include <functional>
#include <string_view>

/// A growable byte string that is always NUL-terminated. Short texts live inside the object, so a pointer to the text
/// does not survive a move.
/// Whatever is given with a length (a count, a string_view, a copy) may hold zero bytes; whatever is given as a
/// C string ends at the first one, and so do the searches. Any argument may point into the string itself.
class Str {
public:
    Str() { InitBuf(); }
    /// Null counts as the empty text.
    Str(const char* text) { Buf_Str(text); }
    /// At most `count` bytes of a C string.
    Str(const char* text, size_t count);
    Str(std::string_view text);
    Str(const Str& other) : Str(other.View()) {}
    Str(Str&& other) noexcept { Take(other); }
    virtual ~Str() { SysFreeBuf(m_pBuffer); }

    Str& operator=(const Str& other);
    Str& operator=(Str&& other) noexcept;
    Str& operator=(const char* text);
    Str& operator=(std::string_view text);
    void SetData(const char* data, size_t count);
    void Empty() { SetLength(0); }
    /// Only ever shortens.
    void SetLength(size_t length);

    Str& AddData(const char* text) { return AddDataLen(text, Chars::len(text)); }
    Str& AddDataLen(const char* data, size_t count);
    /// Lengthens the text by `count` bytes, which the caller fills before the text is read, and gives the first of
    /// them. Growth is that of an append of as many bytes.
    char* Lengthen(size_t count);
    Str& operator+=(const char* text) { return AddData(text); }
    Str& operator+=(std::string_view text) { return *this << text; }
    Str& operator+=(char c) { return *this << c; }
    Str& operator<<(const char* text) { return AddData(text); }
    /// Appends up to the first zero byte; append `text.View()` to keep every byte.
    Str& operator<<(const Str& text) { return AddData(text.c_str()); }
    Str& operator<<(std::string_view text) { return AddDataLen(text.data(), text.size()); }
    Str& operator<<(char c) { return AddDataLen(&c, 1); }
    Str& operator<<(unsigned long value);
    Str& operator<<(long value);
    Str& operator<<(unsigned value) { return *this << static_cast<unsigned long>(value); }
    Str& operator<<(int value) { return *this << static_cast<long>(value); }

    Str operator+(char c) const;
    Str Left(size_t count) const { return {m_pBuffer, count}; }
    Str Right(size_t count) const;
    Str Mid(size_t position, size_t count) const;
    /// The text from an index on; the whole text for an index outside it.
    Str From(int index) const { return Right(m_Length - index); }

    const char* c_str() const { return m_pBuffer; }
    operator const char*() const { return m_pBuffer; }
    std::string_view View() const { return {m_pBuffer, m_Length}; }
    const char* GetBuffer() const { return m_pBuffer; }
    char* GetBuffer() { return GetBuffer(m_MinReallocSizeDefault - 1); }
    /// Room for `count` bytes and a NUL. Writing there does not change the length.
    char* GetBuffer(int count);
    char GetAt(size_t index) const { return m_pBuffer[index]; }
    size_t GetLength() const { return m_Length; }
    size_t Length() const { return m_Length; }
    size_t length() const { return m_Length; }
    bool IsEmpty() const { return m_Length == 0; }

    bool equals(const char* data, size_t count) const { return View() == std::string_view(data, count); }
    bool operator==(const Str& other) const { return View() == other.View(); }
    bool operator==(const char* text) const { return View() == text; }
    bool operator==(std::string_view text) const { return View() == text; }
    bool operator!=(const Str& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator!=(std::string_view text) const { return !(*this == text); }
    friend bool operator==(const char* left, const Str& right) { return right == left; }
    friend bool operator==(std::string_view left, const Str& right) { return right == left; }
    friend bool operator!=(const char* left, const Str& right) { return right != left; }
    friend bool operator!=(std::string_view left, const Str& right) { return right != left; }
    bool operator<(const Str& other) const { return View() < other.View(); }
    int CompareNoCase(const char* text) const { return Chars::CompareNoCase(m_pBuffer, text); }
    int CompareCaseLen(const char* text, int count) const { return Chars::CompareCaseLen(m_pBuffer, text, count); }
    bool StartsWith(std::string_view prefix) const { return View().substr(0, prefix.size()) == prefix; }
    bool EndsWith(std::string_view suffix) const;

    /// These give an index, or -1.
    int Find(const char* pattern) const { return IndexOf(Chars::strstr(m_pBuffer, pattern)); }
    int Find(const char* pattern, size_t start) const;
    int Find(char c) const { return IndexOf(Chars::strchr(m_pBuffer, c)); }
    int Find(char c, size_t start) const;
    int ReverseFind(char c) const { return IndexOf(Chars::strrchr(m_pBuffer, c)); }

    Str& TrimRight(const char* set);
    Str& TrimLeft(const char* set);
    Str& Trim(const char* set = " \r\n\t");
    Str& TrimRight(char c);
    Str& TrimLeft(char c);
    Str& Trim(char c) { return TrimRight(c).TrimLeft(c); }
    Str& MakeLower();
    Str& Replace(char from, char to);
    /// Left to right, never searching inserted text again. An empty pattern changes nothing.
    Str& Replace(const char* from, const char* to);
    /// Replaces the text. A format that the C library refuses leaves it empty.
    [[gnu::format(printf, 2, 3)]] Str& Format(const char* format, ...);
    [[gnu::format(printf, 2, 0)]] Str& FormatV(const char* format, va_list arguments);

    /// Makes room for `size` bytes, the NUL included. Without `freeOld` the old buffer is the caller's to hand to
    /// SysFreeBuf.
    void AllocBuf(size_t size, bool freeOld = true);
    /// Writes bytes and a NUL behind the text without making them part of it.
    void Buf_AddDataLen(const char* data, size_t count);
    /// Forgets the text without touching the buffer.
    void ResetLength() { m_Length = 0; }
    static char* SysAllocBuf(size_t size) { return new char[size]; }
    void SysFreeBuf(void* block) const
    {
        if (block != m_Inline)
            delete[] static_cast<char*>(block);
    }

    /// For constructors only: these free nothing.
    void InitBuf()
    {
        ResetLength();
        Buf_InitBuf();
    }
    void Buf_InitBuf()
    {
        m_pBuffer = m_Inline;
        m_Inline[0] = m_EmptyStr;
    }
    void Buf_Str(const char* text);

    /// The least number of bytes by which a heap buffer grows.
    static constexpr size_t m_MinReallocSizeDefault = 64;
    static constexpr char m_EmptyStr = '\0';

private:
    bool IsInline() const { return m_pBuffer == m_Inline; }
    /// Throws where the text could not grow by `count` bytes.
    void CheckGrowth(size_t count) const;
    /// Out of line, so that an append that fits saves no registers for it.
    [[gnu::noinline]] Str& AddDataLenGrowing(const char* data, size_t count);
    size_t Capacity() const { return IsInline() ? sizeof m_Inline : m_HeapCapacity; }
    int IndexOf(const char* found) const { return found ? static_cast<int>(found - m_pBuffer) : -1; }
    void Take(Str& other) noexcept;

    char* m_pBuffer;
    size_t m_Length;
    /// Room for most names and paths, which then take no heap buffer of their own.
    union {
        char m_Inline[48];
        size_t m_HeapCapacity;
    };
};

/// Joins two texts, each up to its first zero byte; a null `left` counts as empty.
Str operator+(const char* left, const Str& right);

template <>
struct std::hash<Str> {
    size_t operator()(const Str& text) const noexcept { return std::hash<std::string_view>()(text.View()); }
};
