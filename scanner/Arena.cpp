#include "scanner/Arena.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace Tavik {

namespace {

/// Small enough to be still in the processor's cache when it is filled.
constexpr std::size_t kChunkSize = std::size_t{256} << 10;

/// One system call is cheaper than a fault for each page. Large pages would be cheaper still, but on virtual machines
/// they often take several times as long.
void prefault([[maybe_unused]] char* memory, [[maybe_unused]] std::size_t size)
{
#ifdef MADV_POPULATE_WRITE
    const std::size_t offsetInPage = reinterpret_cast<std::uintptr_t>(memory) % ::sysconf(_SC_PAGESIZE);
    ::madvise(memory - offsetInPage, size + offsetInPage, MADV_POPULATE_WRITE);
#endif
}

} // namespace

void Arena::release()
{
    while (Chunk* chunk = m_pLastChunk) {
        m_pLastChunk = chunk->previous;
        ::operator delete(chunk);
    }
    *this = {};
}

void Arena::add_chunk(std::size_t minimumSize)
{
    const std::size_t size = std::max(minimumSize + sizeof(Chunk), kChunkSize);
    auto* memory = static_cast<char*>(::operator new(size));
    if (m_pLastChunk) // a small run does not fill the first one
        prefault(memory, size);
    m_pLastChunk = new (memory) Chunk{m_pLastChunk, m_pFree};
    m_pFree = memory + sizeof(Chunk);
    m_Left = size - sizeof(Chunk);
}

} // namespace Tavik
