#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

/// A list of borrowed pointers that holds its first two in place. Most nodes have no more children than that, and a
/// heap block for each node would weigh as much as the node.
template <class T>
class PointerList {
public:
    using value_type = T*;
    using const_iterator = T* const*;

    PointerList() : m_Capacity(kInPlace), m_bBorrowed(false) {}
    PointerList(std::initializer_list<T*> items) : PointerList() { Assign(items); }
    PointerList(const PointerList& other) : PointerList() { Assign(other); }
    ~PointerList() { FreeHeap(); }

    PointerList& operator=(const PointerList& other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }

    template <class Items>
    void Assign(const Items& items)
    {
        clear();
        resize(items.size());
        std::copy(items.begin(), items.end(), data());
    }

    const_iterator begin() const { return IsOnHeap() ? m_pHeap : m_InPlace; }
    const_iterator end() const { return begin() + m_Size; }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    T* operator[](size_t index) const { return begin()[index]; }
    T*& operator[](size_t index) { return data()[index]; }

    void clear() { m_Size = 0; }

    /// Keeps the items in `storage` for as long as they fit, which spares a heap block to an owner that knows how
    /// many it holds. The owner keeps the storage as long as the list. Only for an empty list, and for more items than
    /// the list holds in place.
    void UseStorage(T** storage, std::uint32_t capacity)
    {
        FreeHeap();
        m_pHeap = storage;
        m_Capacity = capacity;
        m_bBorrowed = true;
    }

    /// New places are null.
    void resize(size_t size)
    {
        if (size > m_Capacity)
            MoveToHeap(std::max<size_t>(size, m_Capacity + m_Capacity / 2));
        for (; m_Size < size; ++m_Size)
            data()[m_Size] = nullptr;
        m_Size = static_cast<std::uint32_t>(size);
    }

    void push_back(T* item) { insert(m_Size, item); }

    void insert(size_t index, T* item)
    {
        resize(m_Size + 1);
        std::copy_backward(begin() + index, end() - 1, data() + m_Size);
        data()[index] = item;
    }

    bool contains(const T* item) const { return std::find(begin(), end(), item) != end(); }
    void remove(const T* item) { resize(std::remove(data(), data() + m_Size, item) - data()); }

private:
    static constexpr std::uint32_t kInPlace = 2;

    bool IsOnHeap() const { return m_Capacity > kInPlace; }
    T** data() { return IsOnHeap() ? m_pHeap : m_InPlace; }

    void MoveToHeap(size_t capacity)
    {
        T** items = new T*[capacity];
        std::copy(begin(), end(), items);
        FreeHeap();
        m_pHeap = items;
        m_Capacity = static_cast<std::uint32_t>(capacity);
        m_bBorrowed = false;
    }

    void FreeHeap()
    {
        if (IsOnHeap() && !m_bBorrowed)
            delete[] m_pHeap;
    }

    union {
        T* m_InPlace[kInPlace] = {};
        T** m_pHeap;
    };
    std::uint32_t m_Size = 0;
    std::uint32_t m_Capacity : 31;
    /// Whether the items beyond those in place lie in the owner's storage rather than on the heap.
    std::uint32_t m_bBorrowed : 1;
};
