#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

/// Owns the nodes and code-model entries that parsing and later edits make. Nothing is freed before the pool is, so
/// a node that an edit takes out of the tree stays valid for all who still point at it.
class ParsePool {
public:
    ParsePool() = default;
    ParsePool(const ParsePool&) = delete;
    ParsePool& operator=(const ParsePool&) = delete;

    ~ParsePool()
    {
        for (const Header* header = m_pNewest; header; header = header->older)
            header->destroy(header + 1);
    }

    template <class T, class... Args>
    T& Make(Args&&... args)
    {
        static_assert(alignof(T) <= alignof(Header) && sizeof(Header) + sizeof(T) <= kChunkSize);
        auto* header = new (Allocate(sizeof(Header) + sizeof(T))) Header;
        T* object = new (header + 1) T(std::forward<Args>(args)...);
        header->older = std::exchange(m_pNewest, header);
        header->destroy = [](const void* made) { static_cast<const T*>(made)->~T(); };
        return *object;
    }

private:
    static constexpr size_t kChunkSize = 32 * 1024;

    /// Stands right before each object.
    struct Header {
        const Header* older;
        void (*destroy)(const void*);
    };
    struct Chunk {
        Chunk() {} // leaves the bytes untouched
        alignas(Header) std::byte bytes[kChunkSize];
    };

    void* Allocate(size_t size)
    {
        size = (size + alignof(Header) - 1) / alignof(Header) * alignof(Header);
        if (m_Used + size > kChunkSize) {
            m_Chunks.push_back(std::make_unique<Chunk>());
            m_Used = 0;
        }
        return m_Chunks.back()->bytes + std::exchange(m_Used, m_Used + size);
    }

    std::vector<std::unique_ptr<Chunk>> m_Chunks;
    size_t m_Used = kChunkSize;
    const Header* m_pNewest = nullptr;
};
