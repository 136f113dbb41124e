#pragma once

#include "scanner/Arena.h"

#include <cstddef>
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
        // From the newest object to the oldest, so that a destructor may still use what was made before.
        m_Arena.for_each_chunk([](char* begin, char* end) {
            while (end != begin) {
                end -= sizeof(Footer);
                end -= std::launder(reinterpret_cast<Footer*>(end))->destroy(end);
            }
        });
        m_Arena.release();
    }

    template <class T, class... Args>
    T& Make(Args&&... args)
    {
        static_assert(alignof(T) <= alignof(Footer));
        char* block = static_cast<char*>(m_Arena.allocate(SpaceFor<T>() + sizeof(Footer)));
        auto* footer = new (block + SpaceFor<T>()) Footer{&Skip<T>}; // until the constructor has returned
        T* object = new (block) T(std::forward<Args>(args)...);
        footer->destroy = &Destroy<T>;
        return *object;
    }

private:
    /// Stands right behind each object, so that the pool can walk its blocks back from the end of a chunk.
    struct Footer {
        /// Destroys the object that ends where the footer begins, if there is one, and returns the bytes it takes.
        std::size_t (*destroy)(char* end);
    };

    template <class T>
    static constexpr std::size_t SpaceFor()
    {
        return (sizeof(T) + alignof(Footer) - 1) / alignof(Footer) * alignof(Footer);
    }

    template <class T>
    static std::size_t Skip(char* /*end*/)
    {
        return SpaceFor<T>();
    }

    template <class T>
    static std::size_t Destroy(char* end)
    {
        std::launder(reinterpret_cast<T*>(end - SpaceFor<T>()))->~T();
        return SpaceFor<T>();
    }

    Tavik::Arena m_Arena;
};
