#include "core/calendar/RecordPool.h"

#include <array>
#include <new>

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
// slab stays below the size the C library maps on its own, so that slabs
// come from the heap the program grew at start rather than from fresh pages.
constexpr std::size_t PoolGrain = 64;
constexpr std::size_t PoolLargest = 8192;
constexpr std::size_t PoolSlabBytes = std::size_t{120} << 10;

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
        pool.Cursor = static_cast<char*>(::operator new(PoolSlabBytes));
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
