#include "scanner/Arena.h"

#include <algorithm>
#include <new>
#include <sys/mman.h>

namespace Tavik {

namespace {

/// The first chunk: small enough to be still in the processor's cache when it is filled, and most arenas, such as
/// the parse of one file, need no other.
constexpr std::size_t kChunkSize = std::size_t{256} << 10;

/// The size and alignment of the further chunks: one large page each, where the system has them. A large page costs
/// the system one fault and one call where small ones cost 512, which took a seventh off a build of 15 MB of
/// source.
constexpr std::size_t kLargeChunkSize = std::size_t{2} << 20;

/// One system call is cheaper than a fault for each page.
void prefault([[maybe_unused]] char* memory, [[maybe_unused]] std::size_t size)
{
#ifdef MADV_HUGEPAGE
    ::madvise(memory, size, MADV_HUGEPAGE); // a hint: without large pages the chunk takes small ones
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(memory, size, MADV_POPULATE_WRITE);
#endif
}

} // namespace

void Arena::release()
{
    while (Chunk* chunk = m_pLastChunk) {
        m_pLastChunk = chunk->previous;
        if (chunk->isLarge)
            ::operator delete (chunk, std::align_val_t{kLargeChunkSize});
        else
            ::operator delete(chunk);
    }
    *this = {};
}

void Arena::add_chunk(std::size_t minimumSize)
{
    const bool isLarge = m_pLastChunk != nullptr; // a small run does not fill the first one
    const std::size_t needed = minimumSize + sizeof(Chunk);
    const std::size_t size =
        isLarge ? (needed + kLargeChunkSize - 1) / kLargeChunkSize * kLargeChunkSize : std::max(needed, kChunkSize);
    auto* memory =
        static_cast<char*>(isLarge ? ::operator new (size, std::align_val_t{kLargeChunkSize}) : ::operator new(size));
    if (isLarge)
        prefault(memory, size);
    m_pLastChunk = new (memory) Chunk{m_pLastChunk, isLarge};
    m_pFree = memory + sizeof(Chunk);
    m_Left = size - sizeof(Chunk);
}

} // namespace Tavik
