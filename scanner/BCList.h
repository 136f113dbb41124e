#pragma once

#include <memory>

namespace Tavik {

/// An append-only sequence in a chain of buckets of N elements: adding never moves an element.
template <class T, int N>
class BCList {
public:
    /// N slots, filled from the front.
    class Bucket {
    public:
        explicit Bucket(Bucket* previous) : m_pPrev(previous) {}
        Bucket(const Bucket&) = delete;
        Bucket& operator=(const Bucket&) = delete;

        bool full() const { return m_pPos == m_Elements + N; }
        T* first() { return m_Elements; }
        /// The first free slot.
        T* pos() const { return m_pPos; }
        void add(const T& element) { *m_pPos++ = element; }

        Bucket* new_bucket()
        {
            m_pNext = std::make_unique<Bucket>(this);
            return m_pNext.get();
        }

    private:
        friend class BCList;

        Bucket* m_pPrev;
        std::unique_ptr<Bucket> m_pNext;
        T* m_pPos = m_Elements;
        T m_Elements[N];
    };

    /// Stands on one element, or on none at the end.
    class Iterator {
    public:
        Iterator() = default;
        Iterator(T* position, Bucket* bucket) : m_pPos(position), m_pBucket(bucket) {}

        T& operator*() const { return *m_pPos; }
        bool operator==(const Iterator& other) const { return m_pPos == other.m_pPos; }
        bool operator!=(const Iterator& other) const { return m_pPos != other.m_pPos; }

        Iterator& operator++()
        {
            if (++m_pPos == m_pBucket->pos()) {
                m_pBucket = m_pBucket->m_pNext.get();
                m_pPos = m_pBucket ? m_pBucket->first() : nullptr;
            }
            return *this;
        }

    private:
        T* m_pPos = nullptr;
        Bucket* m_pBucket = nullptr;
    };

    BCList() : m_First(nullptr) {}

    ~BCList()
    {
        // From the back, so that the buckets do not destroy each other recursively.
        for (Bucket* bucket = m_pLast->m_pPrev; bucket; bucket = bucket->m_pPrev)
            bucket->m_pNext.reset();
    }

    Iterator add(const T& element)
    {
        if (m_pLast->full())
            m_pLast = m_pLast->new_bucket();
        m_pLast->add(element);
        return {m_pLast->pos() - 1, m_pLast};
    }

    Iterator end() const { return {}; }

private:
    Bucket m_First;
    Bucket* m_pLast = &m_First;
};

} // namespace Tavik
