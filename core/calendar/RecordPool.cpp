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

// Sizes are rounded up to the grain; larger records go to the library. A
// slab is one huge page of the system, so that the records of a large farm,
// hundreds of megabytes touched for the first time, cost one page fault per
// slab rather than one per 4 KB.
constexpr std::size_t PoolGrain = 64;
constexpr std::size_t PoolLargest = 8192;
constexpr std::size_t PoolSlabBytes = std::size_t{2} << 20;

struct TFreeBlock
{
    TFreeBlock* Next;
};

// Per thread, so that no lock is needed; a block freed on another thread
// than it was made on joins that thread's list, which is as good.
struct TRecordPoolState
{
    std::array<TFreeBlock*, PoolLargest / PoolGrain> Free{};
    char* Cursor = nullptr;
    char* End = nullptr;
};

thread_local TRecordPoolState PoolState;

std::size_t SizeClass(std::size_t Size)
{
    return (Size + PoolGrain - 1) / PoolGrain - 1;
}

} // namespace

void* RecordPool::Allocate(std::size_t Size)
{
    if (Size == 0 || Size > PoolLargest)
        return ::operator new(Size);
    TRecordPoolState& pool = PoolState;
    const std::size_t index = SizeClass(Size);
    if (TFreeBlock* block = pool.Free[index]) {
        pool.Free[index] = block->Next;
        return block;
    }
    const std::size_t bytes = (index + 1) * PoolGrain;
    if (static_cast<std::size_t>(pool.End - pool.Cursor) < bytes) {
        // What is left of the old slab stays unused: less than one record.
        void* slab = std::aligned_alloc(PoolSlabBytes, PoolSlabBytes);
        if (!slab)
            throw std::bad_alloc();
#if defined(__linux__)
        madvise(slab, PoolSlabBytes, MADV_HUGEPAGE);
#endif
        pool.Cursor = static_cast<char*>(slab);
        pool.End = pool.Cursor + PoolSlabBytes;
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
