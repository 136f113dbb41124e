#include "foundation/SmallBlockHeap.h"

#include <algorithm>
#include <sys/mman.h>
#include <sys/resource.h>

SmallBlockHeap::~SmallBlockHeap()
{
    if (m_pBase)
        ::munmap(m_pBase, m_Range);
}

void* SmallBlockHeap::allocate_new(std::size_t size)
{
    const std::size_t sizeClass = class_of_size(size);
    if (size > kLargest || (m_pUnused[sizeClass] == m_pPageEnd[sizeClass] && !add_page(sizeClass)))
        return std::malloc(size);
    void* block = m_pUnused[sizeClass];
    m_pUnused[sizeClass] += (sizeClass + 1) * kGrain;
    return block;
}

bool SmallBlockHeap::add_page(std::size_t sizeClass)
{
    if ((!m_pBase && !reserve()) || m_PagesUsed + kPageSize > m_Range || !commit(m_PagesUsed + kPageSize))
        return false;
    char* page = m_pBase + m_PagesUsed;
    m_pClassOfPage[m_PagesUsed / kPageSize] = static_cast<std::uint8_t>(sizeClass);
    m_PagesUsed += kPageSize;
    // A page holds a whole number of blocks; the bytes behind the last one stay unused.
    const std::size_t blockSize = (sizeClass + 1) * kGrain;
    m_pUnused[sizeClass] = page;
    m_pPageEnd[sizeClass] = page + kPageSize / blockSize * blockSize;
    return true;
}

/// Address space costs nothing until it is made usable, which is where the system counts the memory. Under a limit
/// on address space, though, it counts at once, so the heap then takes no more than a quarter of what is allowed; and
/// where less is to be had than it asks for, it takes less.
bool SmallBlockHeap::reserve()
{
    if (m_bFailed)
        return false;
    if (rlimit limit{}; ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        m_Range = std::min<std::size_t>(m_Range, limit.rlim_cur / 4 / kPageSize * kPageSize);
    void* range = MAP_FAILED;
    for (; m_Range >= kSmallestRange; m_Range = m_Range / 2 / kPageSize * kPageSize) {
        range = ::mmap(nullptr, m_Range, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range != MAP_FAILED)
            break;
    }
    if (range == MAP_FAILED) {
        m_bFailed = true;
        return false;
    }
    m_pBase = static_cast<char*>(range);
    m_pClassOfPage = reinterpret_cast<std::uint8_t*>(m_pBase);
    const std::size_t tableSize = m_Range / kPageSize;
    m_PagesUsed = (tableSize + kPageSize - 1) / kPageSize * kPageSize;
    return true;
}

/// One system call makes a step usable and another fills it with pages, which is cheaper than a fault for each.
bool SmallBlockHeap::commit(std::size_t end)
{
    if (end <= m_Committed)
        return true;
    const std::size_t newEnd = std::min(m_Range, (end + kCommitStep - 1) / kCommitStep * kCommitStep);
    if (::mprotect(m_pBase + m_Committed, newEnd - m_Committed, PROT_READ | PROT_WRITE) != 0)
        return false;
#ifdef MADV_POPULATE_WRITE
    ::madvise(m_pBase + m_Committed, newEnd - m_Committed, MADV_POPULATE_WRITE);
#endif
    m_Committed = newEnd;
    return true;
}
