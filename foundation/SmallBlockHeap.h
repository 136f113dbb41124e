#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

/// The store behind the program's operators new and delete. A build makes millions of small objects and frees most of
/// them soon, and the general allocator spends more on each than the object's own work does.
///
/// A block of up to `kLargest` bytes is cut from a page that holds blocks of one size only, and when it is freed it
/// waits in a list for the next block of that size. Pages come from one range of address space, reserved at the first
/// request and made usable a few megabytes at a time, so a block tells by its address whether it is the heap's and,
/// through a table of the pages, what size it has. Larger blocks, and every block once the range is used up or if it
/// cannot be had, come from malloc; whatever is not the heap's goes back to free.
///
/// The heap serves one thread.
class SmallBlockHeap {
public:
    static constexpr std::size_t kLargest = 1024;
    /// The most address space that a heap reserves; the table of its pages then takes a megabyte.
    static constexpr std::size_t kLargestRange = std::size_t{64} << 30;

    /// Reserves nothing yet, so that a heap can be ready before any other object of the program is made.
    constexpr explicit SmallBlockHeap(std::size_t range = kLargestRange) : m_Range(std::min(range, kLargestRange)) {}
    SmallBlockHeap(const SmallBlockHeap&) = delete;
    SmallBlockHeap& operator=(const SmallBlockHeap&) = delete;
    /// Gives the range back: its blocks, given out or not, are gone.
    ~SmallBlockHeap();

    /// Aligned for any object of a fundamental type; null when the system has no memory left.
    void* allocate(std::size_t size)
    {
        if (size <= kLargest) {
            const std::size_t sizeClass = class_of_size(size);
            if (Block* block = m_pFree[sizeClass]) {
                m_pFree[sizeClass] = block->next;
                return block;
            }
        }
        return allocate_new(size);
    }

    /// Takes a block of this heap or of malloc; null is nothing to do.
    void deallocate(void* block)
    {
        if (owns(block))
            give_back(block, m_pClassOfPage[page_of(block)]);
        else
            std::free(block);
    }

    /// The same, for a block of the size that was asked for it.
    void deallocate(void* block, std::size_t size)
    {
        if (owns(block))
            give_back(block, class_of_size(size));
        else
            std::free(block);
    }

    bool owns(const void* block) const
    {
        return reinterpret_cast<std::uintptr_t>(block) - reinterpret_cast<std::uintptr_t>(m_pBase) < m_PagesUsed;
    }

private:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kClasses = kLargest / kGrain;
    static constexpr std::size_t kPageSize = std::size_t{64} << 10;
    /// Where not even this much address space is to be had, every block comes from malloc.
    static constexpr std::size_t kSmallestRange = 16 * kPageSize;
    /// How much of the range is made usable at once.
    static constexpr std::size_t kCommitStep = std::size_t{4} << 20;

    struct Block {
        Block* next;
    };

    static constexpr std::size_t class_of_size(std::size_t size) { return (size + (size == 0) - 1) / kGrain; }
    std::size_t page_of(const void* block) const { return (static_cast<const char*>(block) - m_pBase) / kPageSize; }

    void give_back(void* block, std::size_t sizeClass) { m_pFree[sizeClass] = new (block) Block{m_pFree[sizeClass]}; }

    /// A block that no list holds. Apart from `allocate`, whose common case then needs no registers saved.
    [[gnu::noinline]] void* allocate_new(std::size_t size);
    /// Sets the next page of the range aside for blocks of that class; false when there is none.
    bool add_page(std::size_t sizeClass);
    bool reserve();
    bool commit(std::size_t end);

    std::size_t m_Range;
    char* m_pBase = nullptr;
    /// The size class of each page, at the start of the range.
    std::uint8_t* m_pClassOfPage = nullptr;
    /// Bytes from the base that hold the table and the pages given to a class.
    std::size_t m_PagesUsed = 0;
    std::size_t m_Committed = 0;
    bool m_bFailed = false;
    Block* m_pFree[kClasses] = {};
    /// The untouched rest of each class's newest page.
    char* m_pUnused[kClasses] = {};
    char* m_pPageEnd[kClasses] = {};
};
