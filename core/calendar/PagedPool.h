#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// Blocks of up to 8 KB by size class, in pages of 64 KB that each serve one
// size. A page's header, found by masking a block's address, keeps a bit
// for each of its slots that is free: taking a block clears the lowest bit
// of the size's current page and freeing one sets its bit, so neither reads
// nor writes the block itself, and the blocks of a size are handed out in
// address order, a page at a time, whatever order they were freed in. A
// size that fills its page goes on to the lowest of its pages that have a
// free slot, then to a wholly free page of any size, then to a new one. New
// pages are cut from slabs of one huge page (2 MB) that the pool keeps until
// it is destroyed.
//
// A pool is used from one thread, its owner, without locks. A block may be
// freed on another thread: it is handed back to its own pool, which takes it
// in the next time one of its sizes needs another page.
class TPagedPool
{
public:
    static constexpr std::size_t Largest = 8192;
    static constexpr std::size_t PageBytes = std::size_t{64} << 10;
    static constexpr std::size_t SlabBytes = std::size_t{2} << 20;

    TPagedPool();
    ~TPagedPool();
    TPagedPool(const TPagedPool&) = delete;
    TPagedPool& operator=(const TPagedPool&) = delete;

    // Size is 1 to Largest; the block is aligned to 16 bytes.
    void* Allocate(std::size_t Size);
    // A block of this pool or of any other; on the pool's own thread.
    void Release(void* Block) noexcept;
    // A block of any pool, from a thread that has no pool of its own.
    static void ReleaseToOwner(void* Block) noexcept;

    // What a block of the size takes, and how many of them a page holds.
    static std::size_t BlockBytes(std::size_t Size);
    static std::size_t BlocksPerPage(std::size_t Size);

private:
    struct TPage;
    struct TRemoteBlock
    {
        TRemoteBlock* Next;
    };
    // Each size's current page, and a bit for every page of the pool that
    // is of the size, not current, and has a free slot.
    struct TSizeClass
    {
        TPage* Current = nullptr;
        std::vector<std::uint64_t> Open;
        std::size_t OpenWord = 0;
    };

    static constexpr std::size_t Classes = 131;

    static TPage* PageOf(void* Block) noexcept;
    static void Format(TPage* Page, std::size_t Class) noexcept;
    TPage* NextPage(std::size_t Class);
    TPage* NewPage();
    void ReleaseHere(TPage* Page, void* Block) noexcept;
    void TakeRemoteBlocks() noexcept;

    std::array<TSizeClass, Classes> FClasses;
    // Every page by its number, and the numbers of those wholly free and no
    // size's current page, the last freed on top: it is the likeliest to be
    // in the cache still, so a farm read after another is freed writes over
    // what the freeing last read.
    std::vector<TPage*> FPages;
    std::vector<std::uint32_t> FEmpty;
    std::vector<void*> FSlabs;
    char* FCursor = nullptr;
    char* FEnd = nullptr;
    std::atomic<TRemoteBlock*> FRemote{nullptr};
};
