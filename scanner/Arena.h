#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VESK_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESK_ADDRESS_SANITIZER
#endif
#endif

namespace Tavik {

/// Memory for small objects, cut from large chunks.
/// It has no destructor and needs no set-up at run time, so other static objects can rely on a static arena.
class Arena {
public:
    /// The block is aligned like a pointer.
    void* allocate(std::size_t size)
    {
        size = (size + alignof(void*) - 1) & ~(alignof(void*) - 1);
        if (size > m_Left)
            add_chunk(size);
        void* block = m_pFree;
        m_pFree += size;
        m_Left -= size;
        return block;
    }

    /// Frees all blocks at once.
    void release();

    /// Calls `visit(begin, end)` with the used bytes of each chunk, the newest chunk first. In a chunk, each block
    /// lies right behind the one allocated before it, its size rounded up as `allocate` does.
    template <class Visit>
    void for_each_chunk(Visit visit)
    {
        char* end = m_pFree;
        for (Chunk* chunk = m_pLastChunk; chunk; chunk = chunk->previous) {
            visit(reinterpret_cast<char*>(chunk + 1), end);
            end = chunk->previousEnd;
        }
    }

private:
    struct Chunk {
        Chunk* previous;
        /// Where the used bytes of the previous chunk end.
        char* previousEnd;
    };

    void add_chunk(std::size_t minimumSize);

    Chunk* m_pLastChunk = nullptr;
    char* m_pFree = nullptr;
    std::size_t m_Left = 0;
};

/// The process-wide store behind the operators new and delete of a class with very many instances.
template <class T>
class FreeList {
public:
    static void* take(std::size_t size)
    {
        if (!serves(size))
            return ::operator new(size);
        if (!m_pFirst)
            return m_Arena.allocate(size);
        Block* block = m_pFirst;
        m_pFirst = block->next;
        return block;
    }

    static void give_back(void* block, std::size_t size)
    {
        if (serves(size))
            m_pFirst = new (block) Block{m_pFirst};
        else
            ::operator delete(block);
    }

private:
    struct Block {
        Block* next;
    };

    static constexpr bool serves([[maybe_unused]] std::size_t size)
    {
#ifdef VESK_ADDRESS_SANITIZER
        return false; // recycled blocks would hide leaks and dangling pointers
#else
        return size == sizeof(T);
#endif
    }

    static inline Arena m_Arena;
    static inline Block* m_pFirst = nullptr;
};

} // namespace Tavik
