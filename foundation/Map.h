#pragma once

#include "foundation/HashTable.h"
#include "foundation/Str.h"

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

/// Marks a place in the iteration over a map; null is the end.
struct __POSITION;

/// A hash map from texts or pointers (K, handed in as KA) to values (V, handed in as VA). It never deletes what a key
/// or a value points to. References to values hold as long as their entry.
///
/// Iteration runs bucket by bucket, the newest entry of a bucket first. Generated files are written in that order.
template <class K, class KA, class V, class VA = V>
class Map {
public:
    using HashValue = Hashing::HashValue<K, KA, V>;
    using HashList = Hashing::HashList<K, KA, V>;
    using HashTable = Hashing::HashTable<K, KA, V>;
    using Entry = Hashing::Entry<K, V>;

    /// Walks the entries and shows of each either all or, for a set, the key.
    template <class Shown>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Shown>;
        using difference_type = std::ptrdiff_t;
        using pointer = Shown*;
        using reference = Shown&;

        Iterator() = default;
        explicit Iterator(const HashTable& table) : m_pTable(&table), m_pEntry(table.GetFirst()) {}

        Shown& operator*() const
        {
            if constexpr (std::is_same_v<value_type, Entry>)
                return m_pEntry->GetEntry();
            else
                return *m_pEntry->GetKey();
        }
        Shown* operator->() const { return &**this; }
        Iterator& operator++()
        {
            m_pEntry = m_pTable->GetNext(m_pEntry);
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_pEntry == other.m_pEntry; }
        bool operator!=(const Iterator& other) const { return m_pEntry != other.m_pEntry; }

    private:
        const HashTable* m_pTable = nullptr;
        HashValue* m_pEntry = nullptr;
    };

    Map() = default;
    Map(Map&&) noexcept = default;
    Map& operator=(Map&&) noexcept = default;
    virtual ~Map() = default;

    /// Chooses another number of buckets than 29, before the first insertion.
    void InitHashTable(int bucketCount)
    {
        m_Table.SetHashTableSize(bucketCount);
        m_Table.InitHashTable();
    }

    int GetCount() const { return m_Table.GetCount(); }
    bool IsEmpty() const { return GetCount() == 0; }

    /// An absent key is entered with an empty, zero or null value.
    V& operator[](KA key)
    {
        const unsigned hash = Hash<KA>(key);
        HashValue* entry = m_Table.GetHashValue(hash, key);
        return *(entry ? entry : m_Table.Add(hash, key))->GetValue();
    }
    void SetAt(KA key, VA value) { (*this)[key] = std::forward<VA>(value); }

    /// The entry of a key, or null.
    HashValue* GetHashValue(KA key) const { return m_Table.GetHashValue(Hash<KA>(key), key); }
    /// The same with the key's `Hash`, for a key that is looked up in several maps.
    HashValue* GetHashValue(KA key, unsigned hash) const { return m_Table.GetHashValue(hash, key); }
    HashValue* PLookup(KA key) const { return GetHashValue(key); }
    bool Contains(KA key) const { return GetHashValue(key) != nullptr; }

    /// These leave `value` alone when the key is absent.
    bool Lookup(KA key, V& value) const { return GetAt(key, value); }
    bool GetAt(KA key, V& value) const
    {
        const HashValue* entry = GetHashValue(key);
        if (entry)
            value = *entry->GetValue();
        return entry != nullptr;
    }

    /// A copy of the key's value; empty, zero or null when the key is absent.
    V Get(KA key) const
    {
        const HashValue* entry = GetHashValue(key);
        return entry ? *entry->GetValue() : V();
    }

    /// False when the key is absent.
    bool RemoveKey(KA key)
    {
        HashValue* entry = GetHashValue(key);
        if (!entry)
            return false;
        m_Table.Remove(entry);
        return true;
    }
    void RemoveAll() { m_Table.RemoveAll(); }

    __POSITION* GetStartPosition() const { return reinterpret_cast<__POSITION*>(m_Table.GetFirst()); }
    /// Hands out the entry at the position and moves the position on; does nothing at the end.
    void GetNextAssoc(__POSITION*& position, K& key, V& value) const
    {
        const auto* entry = reinterpret_cast<const HashValue*>(position);
        if (!entry)
            return;
        key = *entry->GetKey();
        value = *entry->GetValue();
        position = reinterpret_cast<__POSITION*>(m_Table.GetNext(entry));
    }

    Iterator<Entry> begin() { return Iterator<Entry>(m_Table); }
    Iterator<Entry> end() { return {}; }
    Iterator<const Entry> begin() const { return Iterator<const Entry>(m_Table); }
    Iterator<const Entry> end() const { return {}; }

protected:
    const HashTable& GetTable() const { return m_Table; }

private:
    HashTable m_Table;
};

/// A map of which only the keys count; a range `for` yields them.
template <class K, class KA = K>
class Set : public Map<K, KA, bool, bool> {
public:
    using value_type = K;
    using const_iterator = typename Map<K, KA, bool, bool>::template Iterator<const K>;

    /// False when the key is a member already.
    bool Add(KA key) { return !std::exchange((*this)[key], true); }

    const_iterator begin() const { return const_iterator(this->GetTable()); }
    const_iterator end() const { return {}; }
};

/// A set of texts.
class StringSet : public Set<Str, const char*> {};

/// A map whose keys are texts.
template <class V, class VA = V>
class MapStringTo : public Map<Str, const char*, V, VA> {
};

/// A map from texts to texts.
class MapStringToString : public Map<Str, const char*, Str, const char*> {};
