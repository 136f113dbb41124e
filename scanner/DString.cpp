#include "scanner/DString.h"

#include <algorithm>
#include <cstring>

namespace Tavik {

StrHashTable ___str_dict;

namespace {

template <class Word>
Word load(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

/// Compares a word at a time: texts that are found again are most often short, and a call to memcmp costs more.
bool same_bytes(const char* one, const char* other, std::size_t length)
{
    if (length >= sizeof(std::uint64_t)) {
        const std::size_t last = length - sizeof(std::uint64_t);
        for (std::size_t at = 0; at < last; at += sizeof(std::uint64_t)) {
            if (load<std::uint64_t>(one + at) != load<std::uint64_t>(other + at))
                return false;
        }
        return load<std::uint64_t>(one + last) == load<std::uint64_t>(other + last);
    }
    if (length >= sizeof(std::uint32_t)) {
        return load<std::uint32_t>(one) == load<std::uint32_t>(other) &&
               load<std::uint32_t>(one + length - 4) == load<std::uint32_t>(other + length - 4);
    }
    for (std::size_t at = 0; at < length; ++at) {
        if (one[at] != other[at])
            return false;
    }
    return true;
}

} // namespace

/// The top bits of the mix, which its last multiplication spreads best. No order depends on the values, as nothing
/// walks the buckets.
std::uint32_t StrHashTable::hash(const char* text, std::size_t length)
{
    return static_cast<std::uint32_t>(hash_text({text, length}) >> (64 - kBucketBits));
}

const StrHashKey* StrHashTable::find(std::uint32_t hash, const char* text, std::size_t length) const
{
    if (length == 0)
        return empty();
    const StrHashKey* key = m_Buckets[hash % kBucketCount];
    while (key && (key->view().size() != length || !same_bytes(key->c_str(), text, length)))
        key = key->next();
    return key;
}

void StrHashTable::clear()
{
    std::fill(std::begin(m_Buckets), std::end(m_Buckets), nullptr);
    std::fill(std::begin(m_SingleBytes), std::end(m_SingleBytes), nullptr);
    m_Arena.release();
}

const StrHashKey* StrHashTable::find_or_add(std::string_view text)
{
    const std::uint32_t bucket = hash(text.data(), text.size());
    if (const StrHashKey* key = find(bucket, text.data(), text.size()))
        return key;
    return add(bucket, text);
}

/// Apart from the search, which nearly always finds the text, and so is kept short.
const StrHashKey* StrHashTable::add(std::uint32_t bucket, std::string_view text)
{
    void* block = m_Arena.allocate(sizeof(StrHashKey) + text.size() + 1);
    char* copy = static_cast<char*>(block) + sizeof(StrHashKey);
    copy[text.copy(copy, text.size())] = '\0';
    m_Buckets[bucket] = new (block) StrHashKey(m_Buckets[bucket], bucket, {copy, text.size()});
    return m_Buckets[bucket];
}

} // namespace Tavik
