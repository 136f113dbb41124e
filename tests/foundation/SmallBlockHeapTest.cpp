/*
 * Checks a heap that serves small blocks from a reserved range, in pages that each hold one size
 * class, and leaves larger requests and those beyond the range to malloc. owns tells the two kinds
 * apart, and deallocate takes both, with or without the size. The tests cover alignment, overlap,
 * reuse, and the limits of the range.
 */
#include "foundation/SmallBlockHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

// The page counts below rest on this being the heap's own page size.
constexpr std::size_t kPage = std::size_t{64} << 10;

bool IsAligned(const void* block)
{
    return reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t) == 0;
}

} // namespace

TEST(SmallBlockHeap, BlocksOfEverySizeAreAlignedAndApart)
{
    SmallBlockHeap heap;
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    // The sizes run from 0 to just above kLargest, so both kinds of blocks are mixed.
    for (int round = 0; round < 3; ++round)
        for (std::size_t size = 0; size <= SmallBlockHeap::kLargest + 16; size += 7) {
            auto* block = static_cast<unsigned char*>(heap.allocate(size));
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(IsAligned(block)) << size;
            EXPECT_EQ(heap.owns(block), size <= SmallBlockHeap::kLargest) << size;
            // Each block is filled with its index modulo 251, so an overlap with a neighbour shows
            // as a wrong byte later.
            std::memset(block, static_cast<int>(blocks.size() % 251), size);
            blocks.emplace_back(block, size);
        }
    // Checking starts only when all blocks are filled, and each one is freed after its own check.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [block, size] = blocks[i];
        for (std::size_t at = 0; at < size; ++at)
            ASSERT_EQ(block[at], i % 251) << "block " << i << " of " << size << " bytes, byte " << at;
        heap.deallocate(block, size);
    }
}

TEST(SmallBlockHeap, AFreedBlockServesTheNextOfItsSizeClass)
{
    SmallBlockHeap heap;
    void* first = heap.allocate(40);
    heap.deallocate(first); // the table of pages tells its size
    // Requests of 33, 40 and 48 bytes share a class, while 32 belongs to a smaller one and must
    // not get this block.
    EXPECT_EQ(heap.allocate(48), first);
    heap.deallocate(first, 48);
    EXPECT_NE(heap.allocate(32), first);
    EXPECT_EQ(heap.allocate(33), first);

    void* none = heap.allocate(0);
    void* other = heap.allocate(0);
    EXPECT_NE(none, other);
    heap.deallocate(nullptr);
    heap.deallocate(nullptr, 8);
}

TEST(SmallBlockHeap, TurnsToMallocWhenItsRangeIsUsedUp)
{
    // The first page holds the table; fifteen are left, of 64 blocks of 1,024 bytes each.
    SmallBlockHeap heap(16 * kPage);
    std::set<void*> blocks;
    for (int i = 0; i < 15 * 64; ++i) {
        void* block = heap.allocate(1024);
        ASSERT_TRUE(heap.owns(block)) << i;
        blocks.insert(block);
    }
    // The set drops duplicates, so 960 entries mean that no block was handed out twice.
    EXPECT_EQ(blocks.size(), 15u * 64);
    void* outside = heap.allocate(1024);
    ASSERT_NE(outside, nullptr);
    EXPECT_FALSE(heap.owns(outside));
    void* small = heap.allocate(16); // no page is left for another size either
    EXPECT_FALSE(heap.owns(small));
    heap.deallocate(outside);
    heap.deallocate(small, 16);

    heap.deallocate(*blocks.begin(), 1024);
    // A freed block is used again even after the range has run out; 1,010 bytes fall in the class
    // of 1,024.
    EXPECT_EQ(heap.allocate(1010), *blocks.begin());
}

TEST(SmallBlockHeap, ReservesAtMostItsLargestRangeAndAtLeastAFewPages)
{
    SmallBlockHeap wide(std::size_t{1} << 62); // more than any system has
    void* block = wide.allocate(24);
    // The request was cut down to a range that could be reserved, rather than given up.
    EXPECT_TRUE(wide.owns(block));
    wide.deallocate(block, 24);

    SmallBlockHeap narrow(8 * kPage); // too little to be worth a range
    block = narrow.allocate(24);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(narrow.owns(block));
    narrow.deallocate(block, 24);
}
