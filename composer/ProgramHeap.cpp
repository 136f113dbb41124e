// The program's operators new and delete, which take their blocks from a SmallBlockHeap. They are linked into the
// program alone: the heap serves one thread, and some tests start others.

#include "foundation/SmallBlockHeap.h"
#include "scanner/Arena.h"

#include <new>

#ifndef VESK_ADDRESS_SANITIZER // the sanitizer keeps its own heap, to see each block

namespace {

/// Static objects allocate before main and free after it, so the heap is ready at compile time and never destroyed.
union ProgramHeap {
    constexpr ProgramHeap() : heap() {}
    ~ProgramHeap() {}
    SmallBlockHeap heap;
} g_Program;

/// What the standard asks of a failed request: the handler may free memory and have it tried again.
[[gnu::noinline, gnu::cold]] void* AllocateAfterFailure(std::size_t size)
{
    for (;;) {
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
        if (void* block = g_Program.heap.allocate(size))
            return block;
    }
}

} // namespace

void* operator new(std::size_t size)
{
    void* block = g_Program.heap.allocate(size);
    return block ? block : AllocateAfterFailure(size);
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t& /*unused*/) noexcept
{
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return ::operator new(size, tag);
}

void operator delete(void* block) noexcept
{
    g_Program.heap.deallocate(block);
}
void operator delete[](void* block) noexcept
{
    g_Program.heap.deallocate(block);
}
void operator delete(void* block, std::size_t size) noexcept
{
    g_Program.heap.deallocate(block, size);
}
void operator delete[](void* block, std::size_t size) noexcept
{
    g_Program.heap.deallocate(block, size);
}
void operator delete(void* block, const std::nothrow_t& /*unused*/) noexcept
{
    g_Program.heap.deallocate(block);
}
void operator delete[](void* block, const std::nothrow_t& /*unused*/) noexcept
{
    g_Program.heap.deallocate(block);
}

#endif
