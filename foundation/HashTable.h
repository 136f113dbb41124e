#pragma once

#include "foundation/Array.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

/// The hash of a key. It decides the order of iteration, which reaches generated files.
template <class KA>
unsigned Hash(KA key)
{
    static_assert(std::is_pointer_v<KA>, "a key is a text or a pointer");
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(key) >> 4);
}

template <>
inline unsigned Hash<const char*>(const char* key)
{
    unsigned hash = 0;
    for (; *key; ++key)
        hash = hash * 33 + static_cast<unsigned>(static_cast<signed char>(*key));
    return hash;
}

/// The storage behind Map, which names these classes Map::HashValue, Map::HashList and Map::HashTable.
namespace Hashing {

/// What a range `for` over a map sees.
template <class K, class V>
struct Entry {
    const K key;
    V value;
};

/// One entry with its links. It never moves.
template <class K, class KA, class V>
class HashValue {
public:
    HashValue(unsigned hash, KA key) : m_Entry{key, V()}, m_Hash(hash) {}

    unsigned GetHash() const { return m_Hash; }
    bool Matches(unsigned hash, KA key) const { return m_Hash == hash && m_Entry.key == key; }
    Entry<K, V>& GetEntry() { return m_Entry; }
    const K* GetKey() const { return &m_Entry.key; }
    V* GetValue() { return &m_Entry.value; }
    const V* GetValue() const { return &m_Entry.value; }
    HashValue* GetNext() const { return m_pNext; }
    void SetNext(HashValue* next) { m_pNext = next; }

private:
    template <class, class, class>
    friend class HashIndex;

    Entry<K, V> m_Entry;
    unsigned m_Hash;
    HashValue* m_pNext = nullptr;
    HashValue* m_pNextInIndex = nullptr;
};

/// One bucket: owns its entries, newest first.
template <class K, class KA, class V>
class HashList {
public:
    using Value = HashValue<K, KA, V>;

    HashList() = default;
    HashList(HashList&& other) noexcept : m_pHead(std::exchange(other.m_pHead, nullptr)) {}
    ~HashList() { RemoveAll(); }

    Value* GetHead() const { return m_pHead; }

    Value* Add(unsigned hash, KA key)
    {
        auto* entry = new Value(hash, key);
        entry->SetNext(m_pHead);
        return m_pHead = entry;
    }

    Value* GetHashValue(unsigned hash, KA key) const
    {
        Value* entry = m_pHead;
        while (entry && !entry->Matches(hash, key))
            entry = entry->GetNext();
        return entry;
    }

    void Remove(Value* entry)
    {
        if (entry == m_pHead) {
            m_pHead = entry->GetNext();
        } else {
            Value* previous = m_pHead;
            while (previous->GetNext() != entry)
                previous = previous->GetNext();
            previous->SetNext(entry->GetNext());
        }
        delete entry;
    }

    void RemoveAll()
    {
        while (m_pHead)
            delete std::exchange(m_pHead, m_pHead->GetNext());
    }

private:
    Value* m_pHead = nullptr;
};

/// A second set of chains through the entries of a crowded table. Unlike the buckets it can be resized at will, since
/// nobody iterates over it.
template <class K, class KA, class V>
class HashIndex {
public:
    using Value = HashValue<K, KA, V>;

    size_t GetSize() const { return m_Chains.size(); }
    /// Forgets all entries.
    void Reset(size_t size) { m_Chains.assign(size, nullptr); }

    void Add(Value* entry) { entry->m_pNextInIndex = std::exchange(m_Chains[ChainOf(entry->GetHash())], entry); }

    void Remove(const Value* entry)
    {
        Value** link = &m_Chains[ChainOf(entry->GetHash())];
        while (*link != entry)
            link = &(*link)->m_pNextInIndex;
        *link = entry->m_pNextInIndex;
    }

    Value* Find(unsigned hash, KA key) const
    {
        Value* entry = m_Chains[ChainOf(hash)];
        while (entry && !entry->Matches(hash, key))
            entry = entry->m_pNextInIndex;
        return entry;
    }

private:
    size_t ChainOf(unsigned hash) const
    {
        // The hashes of similar keys lie close together; the golden ratio spreads them over the whole range.
        constexpr std::uint32_t kGoldenRatio = 0x9E3779B9;
        const std::uint32_t spread = hash * kGoldenRatio;
        return static_cast<std::uint64_t>(spread) * m_Chains.size() >> 32;
    }

    std::vector<Value*> m_Chains;
};

/// A fixed number of buckets, all made at the first insertion, and an index once the entries outnumber them.
template <class K, class KA, class V>
class HashTable {
public:
    using Value = HashValue<K, KA, V>;
    using List = HashList<K, KA, V>;

    HashTable() = default;
    HashTable(HashTable&& other) noexcept { Swap(other); }
    HashTable& operator=(HashTable other) noexcept
    {
        Swap(other);
        return *this;
    }

    /// The number of buckets that exist.
    int GetSize() const { return m_Buckets.GetSize(); }
    int GetCount() const { return m_Count; }

    /// These have no effect once the buckets exist.
    void SetHashTableSize(int bucketCount) { m_BucketCount = std::max(bucketCount, 1); }
    void InitHashTable()
    {
        if (m_Buckets.IsEmpty())
            m_Buckets.SetSize(m_BucketCount);
    }

    /// These need the buckets to exist.
    int GetBucketIdx(unsigned hash) const { return static_cast<int>(hash % static_cast<unsigned>(GetSize())); }
    List* GetBucket(unsigned hash) { return &m_Buckets[GetBucketIdx(hash)]; }
    const List* GetBucket(unsigned hash) const { return &m_Buckets[GetBucketIdx(hash)]; }

    List* GetHashList(unsigned hash)
    {
        InitHashTable();
        return GetBucket(hash);
    }

    Value* GetHashValue(unsigned hash, KA key) const
    {
        if (HasIndex())
            return m_Index.Find(hash, key);
        return m_Buckets.IsEmpty() ? nullptr : GetBucket(hash)->GetHashValue(hash, key);
    }

    /// The first entry behind the bucket of the given one; the first of all for null.
    Value* GetNextHashListHead(const Value* entry) const
    {
        for (int i = entry ? GetBucketIdx(entry->GetHash()) + 1 : 0; i < GetSize(); ++i)
            if (Value* head = m_Buckets[i].GetHead())
                return head;
        return nullptr;
    }

    Value* GetFirst() const { return GetNextHashListHead(nullptr); }
    Value* GetNext(const Value* entry) const
    {
        return entry->GetNext() ? entry->GetNext() : GetNextHashListHead(entry);
    }

    /// The key must be new.
    Value* Add(unsigned hash, KA key)
    {
        Value* entry = GetHashList(hash)->Add(hash, key);
        ++m_Count;
        if (m_Count > (HasIndex() ? static_cast<int>(m_Index.GetSize()) : GetSize()))
            BuildIndex();
        else if (HasIndex())
            m_Index.Add(entry);
        return entry;
    }

    void Remove(Value* entry)
    {
        if (HasIndex())
            m_Index.Remove(entry);
        GetBucket(entry->GetHash())->Remove(entry);
        --m_Count;
    }

    void RemoveAll()
    {
        for (List& bucket : m_Buckets)
            bucket.RemoveAll();
        m_Index.Reset(0);
        m_Count = 0;
    }

private:
    static constexpr int kDefaultBucketCount = 29;
    static constexpr size_t kIndexChainsPerEntry = 3;

    bool HasIndex() const { return m_Index.GetSize() > 0; }

    void BuildIndex()
    {
        m_Index.Reset(kIndexChainsPerEntry * m_Count);
        for (Value* entry = GetFirst(); entry; entry = GetNext(entry))
            m_Index.Add(entry);
    }

    void Swap(HashTable& other) noexcept
    {
        std::swap(m_Buckets, other.m_Buckets);
        std::swap(m_Index, other.m_Index);
        std::swap(m_BucketCount, other.m_BucketCount);
        std::swap(m_Count, other.m_Count);
    }

    Array<List> m_Buckets;
    HashIndex<K, KA, V> m_Index;
    int m_BucketCount = kDefaultBucketCount;
    int m_Count = 0;
};

} // namespace Hashing
