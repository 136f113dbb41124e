#include "scanner/Arena.h"

#include <algorithm>
#include <sys/mman.h>

namespace Tavik {

namespace {

constexpr std::size_t kFirstChunkSize = std::size_t{256} << 10;
constexpr std::size_t kLargePageSize = std::size_t{2} << 20;
constexpr std::size_t kChunkSize = 2 * kLargePageSize;

} // namespace

void Arena::release()
{
    while (Chunk* chunk = m_pLastChunk) {
        m_pLastChunk = chunk->previous;
        ::operator delete(chunk, chunk->alignment);
    }
    *this = {};
}

void Arena::add_chunk(std::size_t minimumSize)
{
    const std::size_t size = std::max(minimumSize + sizeof(Chunk), m_pLastChunk ? kChunkSize : kFirstChunkSize);
    const bool isLarge = size >= kLargePageSize;
    const std::align_val_t alignment{isLarge ? kLargePageSize : alignof(std::max_align_t)};
    void* memory = ::operator new(size, alignment);
#ifdef MADV_HUGEPAGE
    // Faulting in small pages one by one costs about as much as scanning the tokens that go into them.
    if (isLarge)
        ::madvise(memory, size, MADV_HUGEPAGE);
#endif
    m_pLastChunk = new (memory) Chunk{m_pLastChunk, alignment};
    m_pFree = static_cast<char*>(memory) + sizeof(Chunk);
    m_Left = size - sizeof(Chunk);
}

} // namespace Tavik
