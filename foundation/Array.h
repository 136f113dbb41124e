#pragma once

#include "foundation/BlockAlloc.h"
#include "foundation/Str.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <utility>

/// A growable sequence of T, whose values are handed in as ARG. It never deletes what an element points to, and it
/// tests no index. Shrinking only lowers the count: the dropped elements stay behind as spares.
/// References to elements hold until the array grows; a value handed in may be one of its own elements.
template <class T, class ARG = const T&>
class Array {
public:
    Array() = default;
    Array(std::initializer_list<T> values)
    {
        SetSize(static_cast<int>(values.size()));
        m_Block.Copy(values.begin(), values.size());
    }
    Array(const Array& other) { Copy(other); }
    Array(Array&& other) noexcept { Swap(other); }
    Array& operator=(Array other) noexcept
    {
        Swap(other);
        return *this;
    }
    virtual ~Array() = default;

    int GetSize() const { return m_Count; }
    int length() const { return m_Count; }
    bool IsEmpty() const { return m_Count == 0; }
    int GetCapacity() const { return static_cast<int>(m_Block.GetSize()); }

    T& GetAt(int index) { return m_Block[index]; }
    const T& GetAt(int index) const { return m_Block[index]; }
    T& operator[](int index) { return m_Block[index]; }
    const T& operator[](int index) const { return m_Block[index]; }
    T* GetData() { return m_Block.GetBuffer(); }
    const T* GetData() const { return m_Block.GetBuffer(); }

    using value_type = T;
    using const_iterator = const T*;
    T* begin() { return GetData(); }
    T* end() { return GetData() + m_Count; }
    const T* begin() const { return GetData(); }
    const T* end() const { return GetData() + m_Count; }

    void SetAt(int index, ARG value) { m_Block[index] = value; }
    /// Makes the value the last element, whether that lengthens the array or shortens it.
    void SetAtGrow(int index, ARG value) { SetLast(index, T(value)); }

    /// Returns the index of the new element.
    int Add(ARG value) { return SetLast(m_Count, T(value)); }
    template <class U, class = std::enable_if_t<std::is_same_v<U, T>>>
    int Add(U&& value)
    {
        return SetLast(m_Count, std::forward<U>(value));
    }

    void InsertAt(int index, ARG value)
    {
        Add(value);
        std::rotate(begin() + index, end() - 1, end());
    }

    void RemoveAt(int index, int count = 1)
    {
        if (count == 0)
            return;
        std::move(begin() + index + count, end(), begin() + index);
        m_Block.Destruct(m_Count - count, m_Count);
        m_Block.Construct(GetData(), m_Count - count, m_Count);
        m_Count -= count;
    }
    void RemoveAll() { SetSize(0); }

    /// A step that is not negative becomes the least number of slots by which the capacity grows.
    void SetSize(int count, int step = -1)
    {
        if (step >= 0)
            m_Block.SetMinAllocSize(step);
        GrowBuf(count);
        m_Count = count;
    }

    void GrowBuf(int needed, bool release = true)
    {
        if (needed > 0)
            m_Block.AllocBuf(needed, m_Count, release);
    }

    void Copy(const Array& other)
    {
        if (this == &other)
            return;
        SetSize(other.m_Count);
        m_Block.Copy(other.GetData(), other.m_Count);
    }

    /// An array appended to itself stays as it is.
    void Append(const Array& other)
    {
        if (this == &other)
            return;
        const int oldCount = m_Count;
        SetSize(oldCount + other.m_Count);
        m_Block.Copy(oldCount, other.GetData(), other.m_Count);
    }

private:
    int SetLast(int index, T value)
    {
        SetSize(index + 1);
        m_Block[index] = std::move(value);
        return index;
    }

    void Swap(Array& other) noexcept
    {
        std::swap(m_Count, other.m_Count);
        m_Block.Swap(other.m_Block);
    }

    int m_Count = 0;
    BlockAlloc<T> m_Block;
};

/// An array of strings that is filled from C strings; null gives an empty one.
class StringArray : public Array<Str, const char*> {
public:
    using Array::Array;
};
