#pragma once

#include "scanner/Arena.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace Tavik {

/// A hash of the bytes of a text, for tables of texts: every bit of the result depends on every byte. It mixes a word
/// at a time, and reads a short text in one or two loads: a loop over the bytes costs several times as much. Inline,
/// as the tables that ask are in the scanner's and the parser's inner loops.
inline std::uint64_t hash_text(std::string_view text)
{
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
    const auto mix = [](std::uint64_t sum, std::uint64_t word) {
        sum = (sum ^ word) * kMultiplier;
        return sum ^ (sum >> 32);
    };
    const auto load = [](const char* at, std::size_t size) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, size);
        return word;
    };
    const char* data = text.data();
    const std::size_t length = text.size();
    std::uint64_t sum = length;
    if (length >= sizeof(std::uint64_t)) {
        const std::size_t last = length - sizeof(std::uint64_t);
        for (std::size_t at = 0; at < last; at += sizeof(std::uint64_t))
            sum = mix(sum, load(data + at, sizeof(std::uint64_t)));
        sum = mix(sum, load(data + last, sizeof(std::uint64_t)));
    } else if (length >= sizeof(std::uint32_t)) {
        sum = mix(sum, load(data, 4) | load(data + length - 4, 4) << 32);
    } else if (length > 0) {
        const auto byte = [data](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(data[at])}; };
        sum = mix(sum, byte(0) | byte(length / 2) << 8 | byte(length - 1) << 16);
    }
    return mix(sum, 0);
}

/// One text of the dictionary. It is terminated, and may hold zero bytes as well.
class StrHashKey {
public:
    constexpr StrHashKey(const StrHashKey* next, std::uint32_t hash, std::string_view text)
        : m_pNext(next), m_Hash(hash), m_Length(static_cast<std::uint32_t>(text.size())), m_pText(text.data())
    {
    }

    const char* c_str() const { return m_pText; }
    std::string_view view() const { return {m_pText, m_Length}; }
    std::uint32_t hash() const { return m_Hash; }
    const StrHashKey* next() const { return m_pNext; }

private:
    const StrHashKey* m_pNext;
    std::uint32_t m_Hash;
    std::uint32_t m_Length;
    const char* m_pText;
};

/// A dictionary that stores each text once. Its entries never move.
class StrHashTable {
public:
    static constexpr int kBucketBits = 16;
    static constexpr std::uint32_t kBucketCount = std::uint32_t{1} << kBucketBits;

    /// The text's bucket.
    static std::uint32_t hash(const char* text, std::size_t length);
    static constexpr const StrHashKey* empty() { return &kEmpty; }

    const StrHashKey* find(std::uint32_t hash, const char* text, std::size_t length) const;

    const StrHashKey* insert(std::string_view text)
    {
        if (text.size() != 1)
            return find_or_add(text);
        const StrHashKey*& key = m_SingleBytes[static_cast<unsigned char>(text[0])];
        if (!key)
            key = find_or_add(text);
        return key;
    }

    /// For a process that runs many builds. No entry, and so no token, may be in use any more.
    void clear();

private:
    const StrHashKey* find_or_add(std::string_view text);
    /// Out of line, so that the search that nearly always finds the text saves no registers for it.
    [[gnu::noinline]] const StrHashKey* add(std::uint32_t bucket, std::string_view text);

    static constexpr StrHashKey kEmpty{nullptr, 0, ""};

    const StrHashKey* m_Buckets[kBucketCount] = {};
    const StrHashKey* m_SingleBytes[256] = {}; // most tokens are one byte long
    Arena m_Arena;
};

/// The dictionary of all token texts.
extern StrHashTable ___str_dict;

/// A text interned in ___str_dict: one pointer, never null, compared with another DString by identity.
class DString {
public:
    constexpr DString() = default;
    explicit DString(std::string_view text) : m_pKey(___str_dict.insert(text)) {}
    explicit DString(const char* text) : DString(std::string_view(text ? text : "")) {}

    DString& operator=(const char* text) { return *this = DString(text); }

    const char* c_str() const { return m_pKey->c_str(); }
    operator const char*() const { return c_str(); }
    /// The whole text, zero bytes included.
    std::string_view view() const { return m_pKey->view(); }
    std::size_t length() const { return view().size(); }

    bool operator==(DString other) const { return m_pKey == other.m_pKey; }
    bool operator!=(DString other) const { return !(*this == other); }
    bool operator==(const char* text) const { return text && view() == text; }
    bool operator!=(const char* text) const { return !(*this == text); }

private:
    const StrHashKey* m_pKey = StrHashTable::empty();
};

} // namespace Tavik
