/*
 * Keeps its elements in one owned block, which gives way to a larger one when an index lies behind
 * its capacity. Both appending and writing go through get, which grows the block if needed, raises
 * the count and hands out the slot. The slots from the count up to the capacity hold T(), as new
 * blocks are value-initialized and removed elements are overwritten, so a slot that get skips
 * reads as T().
 */
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Tavik {

/// The scanner's growable array. Its increment doubles with every growth. An array of pointers allocates nothing
/// before its first element and never deletes what it points to.
template <class T>
class Array {
public:
    static constexpr int default_init_size = 5;
    static constexpr int default_increment = 5;

    explicit Array(int initialSize = default_init_size, int increment = default_increment)
        : m_Increment(std::max(increment, 1))
    {
        if (!std::is_pointer_v<T> && initialSize > 0)
            reallocate(initialSize);
    }

    // Takes over the capacity and the current increment too, so the copy grows as the original
    // would.
    Array(const Array& other) : m_Increment(other.m_Increment)
    {
        reallocate(other.m_Capacity);
        std::copy(other.begin(), other.end(), begin());
        m_Count = other.m_Count;
    }

    Array& operator=(const Array&) = delete;

    void append(T element) { get(m_Count) = std::move(element); }

    /// Extends the array when the index lies behind its end.
    T& get(int index)
    {
        // Growing moves the elements to a new block, so earlier references and pointers into the
        // array are no longer good.
        if (index >= m_Capacity)
            grow(index);
        m_Count = std::max(m_Count, index + 1);
        return m_pElements[index];
    }

    void remove(int index)
    {
        if (index < 0 || index >= m_Count)
            return;
        std::move(begin() + index + 1, end(), begin() + index);
        m_pElements[--m_Count] = T();
    }

    void clear()
    {
        while (m_Count > 0)
            m_pElements[--m_Count] = T();
    }

    int length() const { return m_Count; }
    int capacity() const { return m_Capacity; }

    const T& operator[](int index) const { return m_pElements[index]; }
    const T& last() const { return m_pElements[m_Count - 1]; }
    T* begin() { return m_pElements.get(); }
    T* end() { return begin() + m_Count; }
    const T* begin() const { return m_pElements.get(); }
    const T* end() const { return begin() + m_Count; }

private:
    void grow(int index)
    {
        int capacity = m_Capacity;
        // With capacity 5 and increment 5, get(12) passes 10 and stops at 20, leaving the
        // increment at 20.
        for (; capacity <= index; m_Increment *= 2)
            capacity += m_Increment;
        reallocate(capacity);
    }

    void reallocate(int capacity)
    {
        if (capacity < 0)
            throw std::length_error("array too long");
        auto elements = std::make_unique<T[]>(capacity);
        std::move(begin(), end(), elements.get());
        m_pElements = std::move(elements);
        m_Capacity = capacity;
    }

    std::unique_ptr<T[]> m_pElements;
    int m_Capacity = 0;
    int m_Count = 0;
    int m_Increment;
};

using VoidPtrArray = Array<void*>;

} // namespace Tavik
