#include "scanner/DString.h"

#include <algorithm>

namespace Tavik {

StrHashTable ___str_dict;

std::uint32_t StrHashTable::hash(const char* text, std::size_t length)
{
    std::uint32_t sum = 0;
    for (const char c : std::string_view(text, length)) {
        sum = (sum << 4) + static_cast<std::uint32_t>(static_cast<signed char>(c));
        const std::uint32_t top = sum & 0xF0000000;
        sum ^= (top >> 24) ^ top;
    }
    return sum % kBucketCount;
}

const StrHashKey* StrHashTable::find(std::uint32_t hash, const char* text, std::size_t length) const
{
    if (length == 0)
        return empty();
    const StrHashKey* key = m_Buckets[hash % kBucketCount];
    while (key && key->view() != std::string_view(text, length))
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

    void* block = m_Arena.allocate(sizeof(StrHashKey) + text.size() + 1);
    char* copy = static_cast<char*>(block) + sizeof(StrHashKey);
    copy[text.copy(copy, text.size())] = '\0';
    m_Buckets[bucket] = new (block) StrHashKey(m_Buckets[bucket], bucket, {copy, text.size()});
    return m_Buckets[bucket];
}

} // namespace Tavik
