#include "core/calendar/RecordPool.h"

#include <array>
#include <cstdlib>
#include <new>

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)

void* RecordPool::Allocate(std::size_t Size)
{
    return ::operator new(Size);
}

void RecordPool::Release(void* Block, std::size_t Size) noexcept
{
    ::operator delete(Block, Size);
}

#else

namespace {

// Sizes are rounded up to the grain; larger records go to the library. The
// first slabs are small enough to come from the heap, which the program
// grows at start by a step backed by huge pages; beyond what that step
// holds, a slab is one huge page of the system of its own, so that the
// records of a large farm, hundreds of megabytes touched for the first time,
// cost one page fault per slab rather than one per 4 KB.
constexpr std::size_t PoolGrain = 64;
// The containers' small blocks (a history of one entry, a list's index
// node) take a quarter of a grain rather than a whole one.
constexpr std::size_t PoolSmallGrain = 16;
constexpr std::size_t PoolSmallClasses = PoolGrain / PoolSmallGrain;
constexpr std::size_t PoolLargest = 8192;
constexpr std::size_t PoolHeapSlabBytes = std::size_t{120} << 10;
constexpr std::size_t PoolHeapBytes = std::size_t{32} << 20;
constexpr std::size_t PoolHugeSlabBytes = std::size_t{2} << 20;

struct TFreeBlock
{
    TFreeBlock* Next;
};

// Per thread, so that no lock is needed; a block freed on another thread
// than it was made on joins that thread's list, which is as good.
struct TRecordPoolState
{
    std::array<TFreeBlock*, PoolSmallClasses - 1 + PoolLargest / PoolGrain> Free{};
    char* Cursor = nullptr;
    char* End = nullptr;
    std::size_t SlabBytesTaken = 0;
};

thread_local TRecordPoolState PoolState;

// Sizes up to one grain in steps of the small grain, then in steps of the
// grain.
std::size_t SizeClass(std::size_t Size)
{
    if (Size <= PoolGrain)
        return (Size + PoolSmallGrain - 1) / PoolSmallGrain - 1;
    return PoolSmallClasses - 1 + (Size + PoolGrain - 1) / PoolGrain - 1;
}

std::size_t ClassBytes(std::size_t Index)
{
    if (Index < PoolSmallClasses)
        return (Index + 1) * PoolSmallGrain;
    return (Index - PoolSmallClasses + 2) * PoolGrain;
}

} // namespace

void* RecordPool::Allocate(std::size_t Size)
{
    if (Size == 0 || Size > PoolLargest)
        return ::operator new(Size);
    TRecordPoolState& pool = PoolState;
    const std::size_t index = SizeClass(Size);
    const std::size_t bytes = ClassBytes(index);
    if (TFreeBlock* block = pool.Free[index]) {
        pool.Free[index] = block->Next;
        // By the time a large farm is read again its freed records are out
        // of the cache, and each allocation would wait for its block, the
        // link to the next first and every line its constructor writes
        // after: the next block of the size is fetched whole while this
        // one is filled (the grain is one cache line).
        if (const char* next = reinterpret_cast<const char*>(block->Next))
            for (std::size_t line = 0; line < bytes; line += PoolGrain)
                __builtin_prefetch(next + line, 1);
        return block;
    }
    if (static_cast<std::size_t>(pool.End - pool.Cursor) < bytes) {
        // What is left of the old slab stays unused: less than one record.
        const bool fromHeap = pool.SlabBytesTaken < PoolHeapBytes;
        const std::size_t slabBytes = fromHeap ? PoolHeapSlabBytes : PoolHugeSlabBytes;
        void* slab = fromHeap ? ::operator new(slabBytes) : std::aligned_alloc(slabBytes, slabBytes);
        if (!slab)
            throw std::bad_alloc();
#if defined(__linux__)
        if (!fromHeap)
            madvise(slab, slabBytes, MADV_HUGEPAGE);
#endif
        pool.SlabBytesTaken += slabBytes;
        pool.Cursor = static_cast<char*>(slab);
        pool.End = pool.Cursor + slabBytes;
    }
    void* block = pool.Cursor;
    pool.Cursor += bytes;
    return block;
}

void RecordPool::Release(void* Block, std::size_t Size) noexcept
{
    if (!Block)
        return;
    if (Size == 0 || Size > PoolLargest) {
        ::operator delete(Block, Size);
        return;
    }
    TRecordPoolState& pool = PoolState;
    const std::size_t index = SizeClass(Size);
    auto* block = static_cast<TFreeBlock*>(Block);
    block->Next = pool.Free[index];
    pool.Free[index] = block;
}

#endif
