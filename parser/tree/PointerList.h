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

    PointerList() = default;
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

    const_iterator begin() const { return m_bOnHeap ? m_Heap.items : m_InPlace; }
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
        m_Heap = {storage, capacity, true};
        m_bOnHeap = true;
    }

    /// New places are null.
    void resize(size_t size)
    {
        if (size > Capacity())
            MoveToHeap(std::max<size_t>(size, Capacity() + Capacity() / 2));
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

    std::uint32_t Capacity() const { return m_bOnHeap ? m_Heap.capacity : kInPlace; }
    T** data() { return m_bOnHeap ? m_Heap.items : m_InPlace; }

    void MoveToHeap(size_t capacity)
    {
        // The items always fit, but the optimiser cannot tell, and would warn of an overflow of the copy.
        capacity = std::max<size_t>(capacity, m_Size);
        T** items = new T*[capacity];
        std::copy(begin(), end(), items);
        FreeHeap();
        m_Heap = {items, static_cast<std::uint32_t>(capacity), false};
        m_bOnHeap = true;
    }

    void FreeHeap()
    {
        if (m_bOnHeap && !m_Heap.borrowed)
            delete[] m_Heap.items;
    }

    /// Where the items lie once they no longer fit in place. The capacity takes the place of the second item, so
    /// that the list ends in a few bytes that an owner which derives from it may use for its own small fields.
    struct Heap {
        T** items;
        std::uint32_t capacity;
        /// Whether `items` is the owner's storage rather than a heap block.
        bool borrowed;
    };

    union {
        T* m_InPlace[kInPlace] = {};
        Heap m_Heap;
    };
    std::uint32_t m_Size = 0;
    bool m_bOnHeap = false;
};
