#include "core/calendar/RecordPool.h"

#include "core/calendar/PagedPool.h"

#include <new>

namespace {

// Frees what ::operator new(Size) gave: with its size where the compiler
// declares the sized form (Clang only with -fsized-deallocation), so that
// AddressSanitizer checks it.
void FreeRecordBlock(void* Block, [[maybe_unused]] std::size_t Size) noexcept
{
#if defined(__cpp_sized_deallocation)
    ::operator delete(Block, Size);
#else
    ::operator delete(Block);
#endif
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)

void* RecordPool::Allocate(std::size_t Size)
{
    return ::operator new(Size);
}

void RecordPool::Release(void* Block, std::size_t Size) noexcept
{
    FreeRecordBlock(Block, Size);
}

#else

namespace {

// Each thread's pool is made on its first use and kept for the process, as
// its slabs are: a block may be freed after the thread that made it has
// ended, or by a static object's destructor after the main thread's own
// objects are gone, and it still goes back to its pool.
thread_local TPagedPool* ThreadRecordPool = nullptr;

TPagedPool& RecordPoolOfThisThread()
{
    if (!ThreadRecordPool)
        ThreadRecordPool = new TPagedPool;
    return *ThreadRecordPool;
}

} // namespace

void* RecordPool::Allocate(std::size_t Size)
{
    if (Size == 0 || Size > TPagedPool::Largest)
        return ::operator new(Size);
    return RecordPoolOfThisThread().Allocate(Size);
}

void RecordPool::Release(void* Block, std::size_t Size) noexcept
{
    if (!Block)
        return;
    if (Size == 0 || Size > TPagedPool::Largest) {
        FreeRecordBlock(Block, Size);
        return;
    }
    if (TPagedPool* pool = ThreadRecordPool)
        pool->Release(Block);
    else
        TPagedPool::ReleaseToOwner(Block);
}

#endif
