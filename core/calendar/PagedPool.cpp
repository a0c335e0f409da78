#include "core/calendar/PagedPool.h"

#include "core/calendar/Prefetch.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// The header at the start of every page: the bits of its free slots follow
// it, then its blocks. A page belongs to its pool for good; the size it
// serves changes only while it is wholly free.
struct TPagedPool::TPage
{
    TPagedPool* Owner;
    std::uint32_t Number;
    std::uint32_t Class;
    std::uint32_t FreeSlots;
    // No word of the bits below this one has a free slot.
    std::uint32_t Word;
};

namespace {

// Sizes up to 64 bytes in steps of 16 (the containers' small blocks: a
// history of one entry, a list's index node), then in steps of 64, one
// cache line.
constexpr std::size_t PagedSmallGrain = 16;
constexpr std::size_t PagedGrain = CacheLineBytes;
constexpr std::size_t PagedSmallClasses = PagedGrain / PagedSmallGrain;
constexpr std::size_t PagedClassCount = PagedSmallClasses - 1 + TPagedPool::Largest / PagedGrain;
constexpr std::size_t PagedHeaderBytes = 24;
// Blocks from this size up have every line asked for when handed out.
constexpr std::size_t PagedLargeBlock = 256;
// Blocks of one size are mostly handed out, and later freed, in the order of
// their slots: a farm is read record by record and freed in the same order.
// So a block's successors in its page are asked for ahead (up to this much
// of each): the next one when a block is handed out, for writing, and the
// one after next when a block is freed. A large farm is out of the cache
// by the time it is freed, and so are the pages it is read into.
constexpr std::size_t PagedAheadBytes = 4096;
constexpr std::size_t PagedFreeAhead = 2;

constexpr std::size_t PagedSizeClass(std::size_t Size)
{
    if (Size <= PagedGrain)
        return (Size + PagedSmallGrain - 1) / PagedSmallGrain - 1;
    return PagedSmallClasses - 1 + (Size + PagedGrain - 1) / PagedGrain - 1;
}

constexpr std::size_t PagedClassBytes(std::size_t Class)
{
    if (Class < PagedSmallClasses)
        return (Class + 1) * PagedSmallGrain;
    return (Class - PagedSmallClasses + 2) * PagedGrain;
}

// Where a size's blocks lie in a page: after the header and the bits, from
// a cache line on, as many as fit. A block's slot is its offset times the
// inverse, shifted: exact for the offsets of whole blocks in a page.
struct TPageLayout
{
    std::uint32_t Bytes = 0;
    std::uint32_t Slots = 0;
    std::uint32_t First = 0;
    std::uint32_t Words = 0;
    std::uint64_t Inverse = 0;
};

constexpr TPageLayout PagedLayoutOf(std::size_t Class)
{
    TPageLayout layout;
    const std::size_t bytes = PagedClassBytes(Class);
    for (std::size_t fit = TPagedPool::PageBytes / bytes;; --fit) {
        const std::size_t words = (fit + 63) / 64;
        const std::size_t first = (PagedHeaderBytes + words * 8 + PagedGrain - 1) / PagedGrain * PagedGrain;
        if (first + fit * bytes <= TPagedPool::PageBytes) {
            layout.Bytes = static_cast<std::uint32_t>(bytes);
            layout.Slots = static_cast<std::uint32_t>(fit);
            layout.First = static_cast<std::uint32_t>(first);
            layout.Words = static_cast<std::uint32_t>(words);
            layout.Inverse = ((std::uint64_t{1} << 32) + bytes - 1) / bytes;
            return layout;
        }
    }
}

constexpr std::array<TPageLayout, PagedClassCount> PagedLayouts = [] {
    std::array<TPageLayout, PagedClassCount> layouts{};
    for (std::size_t c = 0; c < layouts.size(); ++c)
        layouts[c] = PagedLayoutOf(c);
    return layouts;
}();

constexpr std::size_t NoPage = ~std::size_t{0};

void SetPageBit(std::vector<std::uint64_t>& Bits, std::size_t& LowestWord, std::size_t Number) noexcept
{
    const std::size_t word = Number / 64;
    Bits[word] |= std::uint64_t{1} << (Number % 64);
    if (word < LowestWord)
        LowestWord = word;
}

void ClearPageBit(std::vector<std::uint64_t>& Bits, std::size_t Number) noexcept
{
    Bits[Number / 64] &= ~(std::uint64_t{1} << (Number % 64));
}

// The lowest page number whose bit is set, taken out of the bits.
std::size_t TakeLowestPage(std::vector<std::uint64_t>& Bits, std::size_t& LowestWord) noexcept
{
    for (std::size_t word = LowestWord; word < Bits.size(); ++word)
        if (const std::uint64_t bits = Bits[word]) {
            LowestWord = word;
            Bits[word] = bits & (bits - 1);
            return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        }
    LowestWord = Bits.size();
    return NoPage;
}

std::uint64_t* SlotBits(void* Page)
{
    return reinterpret_cast<std::uint64_t*>(static_cast<char*>(Page) + PagedHeaderBytes);
}

// A slab is one huge page of the system, aligned to its size, so that the
// pages cut from it, touched for the first time, cost one page fault for
// 2 MB rather than one for every 4 KB.
void* MapSlab()
{
    constexpr std::size_t bytes = TPagedPool::SlabBytes;
#if defined(__linux__)
    void* mapped = mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto from = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (from + bytes - 1) & ~(std::uintptr_t{bytes} - 1);
    if (start > from)
        munmap(mapped, start - from);
    if (const std::size_t after = from + 2 * bytes - (start + bytes))
        munmap(reinterpret_cast<void*>(start + bytes), after);
    madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
#else
    void* slab = std::aligned_alloc(bytes, bytes);
    if (!slab)
        throw std::bad_alloc();
    return slab;
#endif
}

void UnmapSlab(void* Slab) noexcept
{
#if defined(__linux__)
    munmap(Slab, TPagedPool::SlabBytes);
#else
    std::free(Slab);
#endif
}

} // namespace

TPagedPool::TPagedPool()
{
    static_assert(sizeof(TPage) == PagedHeaderBytes);
    static_assert(PagedClassCount == Classes);
    static_assert(SlabBytes % PageBytes == 0);
}

TPagedPool::TPage* TPagedPool::PageOf(void* Block) noexcept
{
    return reinterpret_cast<TPage*>(reinterpret_cast<std::uintptr_t>(Block) &
                                    ~(std::uintptr_t{PageBytes} - 1));
}

TPagedPool::~TPagedPool()
{
    for (void* slab : FSlabs)
        UnmapSlab(slab);
}

std::size_t TPagedPool::BlockBytes(std::size_t Size)
{
    return PagedLayouts[PagedSizeClass(Size)].Bytes;
}

std::size_t TPagedPool::BlocksPerPage(std::size_t Size)
{
    return PagedLayouts[PagedSizeClass(Size)].Slots;
}

void* TPagedPool::Allocate(std::size_t Size)
{
    const std::size_t index = PagedSizeClass(Size);
    TPage* page = FClasses[index].Current;
    if (!page || page->FreeSlots == 0)
        page = NextPage(index);
    std::uint64_t* bits = SlotBits(page);
    std::uint32_t word = page->Word;
    while (bits[word] == 0)
        ++word;
    const std::uint64_t free = bits[word];
    bits[word] = free & (free - 1);
    page->Word = word;
    --page->FreeSlots;
    const TPageLayout& layout = PagedLayouts[index];
    const std::size_t slot = std::size_t{word} * 64 + static_cast<std::size_t>(std::countr_zero(free));
    char* block = reinterpret_cast<char*>(page) + layout.First + slot * layout.Bytes;
    // A large record's constructor writes all through it: its lines are
    // asked for at once instead of one cold miss after another.
    if (layout.Bytes >= PagedLargeBlock)
        PrefetchLines<TPrefetchIntent::Writing>(block, layout.Bytes);
    if (slot + 1 < layout.Slots)
        PrefetchLines<TPrefetchIntent::Writing>(block + layout.Bytes,
                                                std::min<std::size_t>(layout.Bytes, PagedAheadBytes));
    return block;
}

void TPagedPool::Release(void* Block) noexcept
{
    TPage* page = PageOf(Block);
    if (page->Owner == this)
        ReleaseHere(page, Block);
    else
        ReleaseToOwner(Block);
}

// The owner's fields of a page are not touched here: only its pool, which
// is fixed while the block is in use, and the pool's list of blocks handed
// back, which its owner empties in one exchange.
void TPagedPool::ReleaseToOwner(void* Block) noexcept
{
    TPagedPool* owner = PageOf(Block)->Owner;
    auto* block = new (Block) TRemoteBlock{owner->FRemote.load(std::memory_order_relaxed)};
    while (!owner->FRemote.compare_exchange_weak(block->Next, block, std::memory_order_release,
                                                 std::memory_order_relaxed)) {
    }
}

void TPagedPool::ReleaseHere(TPage* Page, void* Block) noexcept
{
    const TPageLayout& layout = PagedLayouts[Page->Class];
    const auto offset = static_cast<std::uint64_t>(static_cast<char*>(Block) -
                                                   (reinterpret_cast<char*>(Page) + layout.First));
    const std::size_t slot = static_cast<std::size_t>((offset * layout.Inverse) >> 32);
    if (slot + PagedFreeAhead < layout.Slots)
        PrefetchLines(static_cast<const char*>(Block) + PagedFreeAhead * layout.Bytes,
                      std::min<std::size_t>(layout.Bytes, PagedAheadBytes));
    const auto word = static_cast<std::uint32_t>(slot / 64);
    SlotBits(Page)[word] |= std::uint64_t{1} << (slot % 64);
    if (word < Page->Word)
        Page->Word = word;
    const std::uint32_t free = ++Page->FreeSlots;
    TSizeClass& sizeClass = FClasses[Page->Class];
    // The current page stays its size's even when it is wholly free, so that
    // a size that takes and frees one block in turn keeps its page.
    if (Page == sizeClass.Current)
        return;
    if (free == layout.Slots) {
        ClearPageBit(sizeClass.Open, Page->Number);
        FEmpty.push_back(Page->Number);
    } else if (free == 1) {
        SetPageBit(sizeClass.Open, sizeClass.OpenWord, Page->Number);
    }
}

void TPagedPool::TakeRemoteBlocks() noexcept
{
    if (!FRemote.load(std::memory_order_relaxed))
        return;
    TRemoteBlock* block = FRemote.exchange(nullptr, std::memory_order_acquire);
    while (block) {
        TRemoteBlock* next = block->Next;
        ReleaseHere(PageOf(block), block);
        block = next;
    }
}

TPagedPool::TPage* TPagedPool::NextPage(std::size_t Class)
{
    TakeRemoteBlocks();
    TSizeClass& sizeClass = FClasses[Class];
    if (sizeClass.Current && sizeClass.Current->FreeSlots > 0)
        return sizeClass.Current;
    TPage* page = nullptr;
    if (const std::size_t open = TakeLowestPage(sizeClass.Open, sizeClass.OpenWord); open != NoPage) {
        page = FPages[open];
    } else if (!FEmpty.empty()) {
        page = FPages[FEmpty.back()];
        FEmpty.pop_back();
        // A page wholly free has every bit of its size set already.
        if (page->Class != Class)
            Format(page, Class);
    } else {
        page = NewPage();
        Format(page, Class);
    }
    sizeClass.Current = page;
    return page;
}

TPagedPool::TPage* TPagedPool::NewPage()
{
    if (FCursor == FEnd) {
        FSlabs.reserve(FSlabs.size() + 1);
        void* slab = MapSlab();
        FSlabs.push_back(slab);
        FCursor = static_cast<char*>(slab);
        FEnd = FCursor + SlabBytes;
    }
    // The bits of every page are there before it is, so that freeing a
    // block never has to grow them.
    const std::size_t number = FPages.size();
    if (number % 64 == 0) {
        const std::size_t words = number / 64 + 1;
        for (TSizeClass& sizeClass : FClasses)
            sizeClass.Open.resize(words);
    }
    // Room for every page among the free ones too, so that freeing a block
    // never has to grow them.
    if (number == FPages.capacity() || number == FEmpty.capacity()) {
        const std::size_t capacity = std::max<std::size_t>(64, 2 * number);
        FPages.reserve(capacity);
        FEmpty.reserve(capacity);
    }
    auto* page = new (FCursor) TPage{this, static_cast<std::uint32_t>(number), 0, 0, 0};
    FCursor += PageBytes;
    FPages.push_back(page);
    return page;
}

void TPagedPool::Format(TPage* Page, std::size_t Class) noexcept
{
    const TPageLayout& layout = PagedLayouts[Class];
    Page->Class = static_cast<std::uint32_t>(Class);
    Page->FreeSlots = layout.Slots;
    Page->Word = 0;
    std::uint64_t* bits = SlotBits(Page);
    for (std::uint32_t word = 0; word < layout.Words; ++word)
        bits[word] = ~std::uint64_t{0};
    if (const std::uint32_t rest = layout.Slots % 64)
        bits[layout.Words - 1] = (std::uint64_t{1} << rest) - 1;
}
