#pragma once

#include "scanner/Arena.h"

#include <new>
#include <utility>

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
        m_Arena.release();
    }

    template <class T, class... Args>
    T& Make(Args&&... args)
    {
        static_assert(alignof(T) <= alignof(Header));
        auto* header = new (m_Arena.allocate(sizeof(Header) + sizeof(T))) Header;
        T* object = new (header + 1) T(std::forward<Args>(args)...);
        header->older = std::exchange(m_pNewest, header);
        header->destroy = [](const void* made) { static_cast<const T*>(made)->~T(); };
        return *object;
    }

private:
    /// Stands right before each object.
    struct Header {
        const Header* older;
        void (*destroy)(const void*);
    };

    Tavik::Arena m_Arena;
    const Header* m_pNewest = nullptr;
};
