#pragma once

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

/// The element slots under an Array. Each slot below the capacity holds a constructed element.
/// The capacity grows exactly as far as asked; the storage behind it is rounded up to a power of two, so that growing
/// slot by slot moves the elements only now and then.
template <class T>
class BlockAlloc {
public:
    BlockAlloc() { InitBuf(0); }
    BlockAlloc(const BlockAlloc&) = delete;
    BlockAlloc& operator=(const BlockAlloc&) = delete;
    ~BlockAlloc()
    {
        Destruct(0, m_Capacity);
        SysFreeBuf(m_pBuffer);
    }

    /// For constructors only: releases nothing.
    void InitBuf(int step)
    {
        m_pBuffer = nullptr;
        m_Capacity = 0;
        m_MinAllocSize = step;
    }
    void SetMinAllocSize(size_t step) { m_MinAllocSize = static_cast<unsigned>(step); }

    /// The capacity.
    size_t GetSize() const { return m_Capacity; }
    T* GetBuffer() { return m_pBuffer; }
    const T* GetBuffer() const { return m_pBuffer; }
    T& operator[](size_t slot) { return m_pBuffer[slot]; }
    const T& operator[](size_t slot) const { return m_pBuffer[slot]; }

    /// Grows to at least `needed` slots, of which the first `live` keep their elements and the others get fresh ones.
    /// Without `release` the old storage is the caller's to hand to SysFreeBuf.
    void AllocBuf(size_t needed, size_t live, bool release)
    {
        if (m_Capacity >= needed)
            return;
        const size_t capacity = std::max(needed, GetSize() + m_MinAllocSize);
        Destruct(live, m_Capacity);
        if (!release || capacity > StorageFor(m_Capacity))
            Relocate(StorageFor(capacity), live, release);
        Construct(m_pBuffer, live, capacity);
        m_Capacity = static_cast<unsigned>(capacity);
    }

    static void Construct(T* block, size_t from, size_t to)
    {
        if (from < to)
            std::uninitialized_value_construct(block + from, block + to);
    }
    void Destruct(size_t from, size_t to)
    {
        if (from < to)
            std::destroy(m_pBuffer + from, m_pBuffer + to);
    }
    void Copy(const T* source, size_t count) { Copy(0, source, count); }
    void Copy(size_t firstSlot, const T* source, size_t count) { std::copy_n(source, count, m_pBuffer + firstSlot); }

    void Swap(BlockAlloc& other) noexcept
    {
        std::swap(m_pBuffer, other.m_pBuffer);
        std::swap(m_Capacity, other.m_Capacity);
        std::swap(m_MinAllocSize, other.m_MinAllocSize);
    }

    static T* SysAllocBuf(size_t bytes) { return static_cast<T*>(::operator new(bytes)); }
    static void SysFreeBuf(void* block) { ::operator delete(block); }

private:
    /// The least power of two that holds the capacity; 0 for 0.
    static size_t StorageFor(size_t capacity)
    {
        size_t bits = capacity - 1;
        for (int shift : {1, 2, 4, 8, 16})
            bits |= bits >> shift;
        return bits + 1;
    }

    void Relocate(size_t slots, size_t live, bool release)
    {
        T* block = SysAllocBuf(slots * sizeof(T[1]));
        std::uninitialized_move_n(m_pBuffer, live, block);
        Destruct(0, live);
        if (release)
            SysFreeBuf(m_pBuffer);
        m_pBuffer = block;
    }

    T* m_pBuffer;
    unsigned m_Capacity;
    unsigned m_MinAllocSize;
};
