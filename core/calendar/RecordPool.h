#pragma once

#include <cstddef>

// The store of the model's objects and run records (the farm's objects,
// events among them, and the periods, sets and stock classes of the runs).
// A run makes and frees tens of thousands of records of a few kilobytes
// each, sizes the C library's allocator serves from its sorted free lists,
// searching them longer the more blocks are free: here each thread has a
// pool of its own (TPagedPool, core/calendar/PagedPool.h) that keeps each
// size in pages of its own and hands out a size's free blocks in address
// order, finding them by the bits in a page's header rather than by a link
// in each freed block, so that reading a large farm again writes its
// records one after another instead of waiting on each cold block. Sizes
// above 8 KB are the library's. Under the address sanitizer every record is
// the library's own allocation, so that a record read after it was freed is
// still found.
namespace RecordPool {

void* Allocate(std::size_t Size);
void Release(void* Block, std::size_t Size) noexcept;

} // namespace RecordPool

// An allocator for the containers the farm's objects hold (an undoable
// value's history, a list's index): their blocks come from the record pool
// too, so that reading and freeing a farm asks the C library for none of
// them.
template<class T> class TPoolAllocator
{
public:
    using value_type = T;

    TPoolAllocator() noexcept = default;
    template<class U> TPoolAllocator(const TPoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t Count) { return static_cast<T*>(RecordPool::Allocate(Count * sizeof(T))); }
    void deallocate(T* Block, std::size_t Count) noexcept { RecordPool::Release(Block, Count * sizeof(T)); }

    template<class U> bool operator==(const TPoolAllocator<U>&) const noexcept { return true; }
};

// A base that makes a class's objects (and its derived classes') from the
// record pool. Deleting through a base needs a virtual destructor, as ever,
// so that the block goes back with the size it was made with.
class TPooledRecord
{
public:
    static void* operator new(std::size_t Size) { return RecordPool::Allocate(Size); }
    static void operator delete(void* Block, std::size_t Size) noexcept { RecordPool::Release(Block, Size); }
};
