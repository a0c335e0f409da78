#include "core/calendar/RecordPool.h"

#include "core/calendar/PagedPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A record whose size the derived classes choose, filled with a mark that
// shows whether another record was ever laid over it.
class TMarkedRecord : public TPooledRecord
{
public:
    virtual ~TMarkedRecord() = default;
    virtual bool Intact() const = 0;
};

template<std::size_t Bytes> class TSizedRecord : public TMarkedRecord
{
public:
    explicit TSizedRecord(std::uint8_t AMark) : FMark(AMark) { FBytes.fill(AMark); }
    bool Intact() const override
    {
        for (std::uint8_t byte : FBytes)
            if (byte != FMark)
                return false;
        return true;
    }

private:
    std::uint8_t FMark;
    std::array<std::uint8_t, Bytes> FBytes{};
};

std::unique_ptr<TMarkedRecord> MakeRecord(int Kind, std::uint8_t Mark)
{
    switch (Kind % 5) {
    case 0:
        return std::make_unique<TSizedRecord<8>>(Mark);
    case 1:
        return std::make_unique<TSizedRecord<60>>(Mark);
    case 2:
        return std::make_unique<TSizedRecord<1900>>(Mark);
    case 3:
        return std::make_unique<TSizedRecord<5500>>(Mark);
    default:
        // Beyond the largest size the pool keeps.
        return std::make_unique<TSizedRecord<20000>>(Mark);
    }
}

// Records of many sizes made, freed through their base and made again in
// turns: none is laid over another, whatever block a freed one leaves.
TEST(RecordPool, RecordsOfManySizesFreedThroughTheirBaseNeverOverlap)
{
    std::vector<std::unique_ptr<TMarkedRecord>> records;
    for (int i = 0; i < 600; ++i)
        records.push_back(MakeRecord(i, static_cast<std::uint8_t>(i)));
    for (int round = 1; round <= 3; ++round) {
        for (std::size_t i = 0; i < records.size(); i += static_cast<std::size_t>(round + 1))
            records[i].reset();
        for (std::size_t i = 0; i < records.size(); ++i)
            if (!records[i])
                records[i] =
                    MakeRecord(static_cast<int>(i * 7 + round), static_cast<std::uint8_t>(i + round));
        for (const auto& record : records)
            ASSERT_TRUE(record->Intact());
    }
}

// Containers on the pool's allocator grow, shrink and free their blocks
// among records of the small sizes without laying one over another.
TEST(RecordPool, ContainersOnThePoolKeepTheirContents)
{
    std::vector<std::unique_ptr<TMarkedRecord>> records;
    std::vector<std::vector<std::uint32_t, TPoolAllocator<std::uint32_t>>> lists(40);
    std::unordered_map<int, int, std::hash<int>, std::equal_to<int>,
                       TPoolAllocator<std::pair<const int, int>>>
        index;
    for (std::uint32_t i = 0; i < 3000; ++i) {
        lists[i % lists.size()].push_back(i);
        index[static_cast<int>(i)] = static_cast<int>(i) * 3;
        if (i % 7 == 0)
            records.push_back(MakeRecord(static_cast<int>(i % 2), static_cast<std::uint8_t>(i)));
        if (i % 11 == 0)
            index.erase(static_cast<int>(i / 2));
        if (i % 13 == 0)
            lists[(i / 13) % lists.size()].shrink_to_fit();
    }
    for (std::size_t l = 0; l < lists.size(); ++l)
        for (std::size_t k = 0; k < lists[l].size(); ++k)
            ASSERT_EQ(lists[l][k], k * lists.size() + l);
    for (const auto& [key, value] : index)
        ASSERT_EQ(value, key * 3);
    for (const auto& record : records)
        ASSERT_TRUE(record->Intact());
}

// The pool itself, as every thread's record pool is one, tested here in
// every build (the sanitizer's build takes records from the library).

std::uintptr_t PageStart(const void* Block)
{
    return reinterpret_cast<std::uintptr_t>(Block) & ~(std::uintptr_t{TPagedPool::PageBytes} - 1);
}

std::vector<void*> AllocateBlocks(TPagedPool& Pool, std::size_t Size, std::size_t Count)
{
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < Count; ++i)
        blocks.push_back(Pool.Allocate(Size));
    return blocks;
}

TEST(PagedPool, SizesRoundUpToTheirClass)
{
    struct TCase
    {
        std::size_t Size;
        std::size_t Bytes;
    };
    const std::array<TCase, 9> cases{
        {{1, 16}, {16, 16}, {17, 32}, {48, 48}, {64, 64}, {65, 128}, {128, 128}, {129, 192}, {8192, 8192}}};
    for (const TCase& c : cases)
        EXPECT_EQ(TPagedPool::BlockBytes(c.Size), c.Bytes) << c.Size;
    EXPECT_EQ(TPagedPool::Largest, 8192u);
    // Sizes of one class share a page, sizes of two never do.
    TPagedPool pool;
    const std::array<std::array<std::size_t, 2>, 4> sameClass{{{17, 32}, {49, 64}, {65, 128}, {8129, 8192}}};
    for (const auto& sizes : sameClass)
        EXPECT_EQ(PageStart(pool.Allocate(sizes[0])), PageStart(pool.Allocate(sizes[1]))) << sizes[0];
    const std::array<std::array<std::size_t, 2>, 4> twoClasses{{{16, 17}, {48, 49}, {64, 65}, {128, 129}}};
    for (const auto& sizes : twoClasses)
        EXPECT_NE(PageStart(pool.Allocate(sizes[0])), PageStart(pool.Allocate(sizes[1]))) << sizes[0];
}

// Beyond the largest class a record is the library's; it is whole all the
// same.
TEST(PagedPool, RecordsAboveTheLargestClassAreWholeToo)
{
    for (std::size_t size : {std::size_t{8192}, std::size_t{8193}, std::size_t{20000}}) {
        auto* block = static_cast<std::uint8_t*>(RecordPool::Allocate(size));
        std::fill(block, block + size, std::uint8_t{0x5a});
        EXPECT_EQ(block[size - 1], 0x5a);
        RecordPool::Release(block, size);
    }
}

// Blocks freed in a scattered order come back in address order: first the
// size's current page, then its lowest page with a free slot, and so on.
TEST(PagedPool, FreedBlocksAreReusedInAddressOrder)
{
    constexpr std::size_t size = 200;
    const std::size_t perPage = TPagedPool::BlocksPerPage(size);
    TPagedPool pool;
    std::vector<void*> blocks = AllocateBlocks(pool, size, 3 * perPage);
    const std::uintptr_t current = PageStart(blocks.back());
    for (std::size_t i = 1; i < blocks.size(); ++i)
        ASSERT_LT(blocks[i - 1], blocks[i]);
    // Every page keeps a block, so that none is wholly free.
    std::vector<void*> freed;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (i % 3 != 0)
            freed.push_back(blocks[i]);
    std::mt19937 random(7);
    std::shuffle(freed.begin(), freed.end(), random);
    for (void* block : freed)
        pool.Release(block);
    std::vector<void*> expected = freed;
    std::sort(expected.begin(), expected.end(), [current](const void* a, const void* b) {
        const bool aCurrent = PageStart(a) == current;
        const bool bCurrent = PageStart(b) == current;
        return aCurrent != bCurrent ? aCurrent : a < b;
    });
    EXPECT_EQ(AllocateBlocks(pool, size, freed.size()), expected);
}

// A page whose blocks are all freed serves whatever size needs a page
// next, from its first slot; the current page of a size stays its own.
TEST(PagedPool, AWhollyFreedPageServesAnotherSize)
{
    TPagedPool pool;
    const std::size_t perPage = TPagedPool::BlocksPerPage(100);
    std::vector<void*> first = AllocateBlocks(pool, 100, perPage);
    void* onSecondPage = pool.Allocate(100);
    ASSERT_NE(PageStart(onSecondPage), PageStart(first.front()));
    std::reverse(first.begin(), first.end());
    for (void* block : first)
        pool.Release(block);
    void* large = pool.Allocate(3000);
    EXPECT_EQ(PageStart(large), PageStart(first.back()));
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(large), reinterpret_cast<std::uintptr_t>(first.back()) + 3000);
    std::fill_n(static_cast<char*>(large), TPagedPool::BlockBytes(3000), 'x');
    // The second page, current and now wholly free, is the size's still:
    // the larger size, its page full, takes a new one.
    pool.Release(onSecondPage);
    AllocateBlocks(pool, 3000, TPagedPool::BlocksPerPage(3000) - 1);
    EXPECT_NE(PageStart(pool.Allocate(3000)), PageStart(onSecondPage));
    EXPECT_EQ(pool.Allocate(100), onSecondPage);
}

// Pages wholly freed serve again the last freed first, the likeliest to be
// in the cache still: a farm freed and another read reuse its pages in the
// reverse of the order they emptied in.
TEST(PagedPool, WhollyFreedPagesServeAgainLastFreedFirst)
{
    TPagedPool pool;
    const std::size_t perPage = TPagedPool::BlocksPerPage(100);
    // Three full pages and a fourth, current, that keeps a block.
    std::vector<void*> blocks = AllocateBlocks(pool, 100, 3 * perPage + 1);
    auto page = [&](std::size_t Index) { return PageStart(blocks[Index * perPage]); };
    for (std::size_t emptied : {0u, 2u, 1u})
        for (std::size_t i = 0; i < perPage; ++i)
            pool.Release(blocks[emptied * perPage + i]);
    const std::size_t largePerPage = TPagedPool::BlocksPerPage(3000);
    for (std::size_t expected : {1u, 2u, 0u}) {
        std::vector<void*> large = AllocateBlocks(pool, 3000, largePerPage);
        for (void* block : large)
            EXPECT_EQ(PageStart(block), page(expected));
    }
    EXPECT_NE(PageStart(pool.Allocate(3000)), page(3));
}

// Blocks of many sizes made and freed in a random order, against a record
// of the blocks in use: no block is handed out twice or laid over another,
// each lies in one page after its header, aligned to 16, and holds what was
// written over the whole of it until it is freed.
TEST(PagedPool, BlocksOfRandomSizesNeverOverlap)
{
    TPagedPool pool;
    std::mt19937 random(2024);
    const std::array<std::size_t, 10> edges{1, 16, 17, 48, 64, 65, 128, 129, 8191, 8192};
    std::map<std::uintptr_t, std::pair<std::size_t, std::uint8_t>> inUse;
    std::vector<std::uintptr_t> order;
    auto intact = [](std::uintptr_t Block, std::size_t Bytes, std::uint8_t Mark) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(Block);
        return std::all_of(bytes, bytes + Bytes, [Mark](std::uint8_t b) { return b == Mark; });
    };
    for (int step = 0; step < 60000; ++step) {
        if (order.empty() || random() % 100 < 55) {
            const std::size_t size = random() % 4 == 0 ? edges[random() % edges.size()]
                                                       : 1 + random() % (random() % 2 ? 256 : 8192);
            const std::size_t bytes = TPagedPool::BlockBytes(size);
            const auto block = reinterpret_cast<std::uintptr_t>(pool.Allocate(size));
            ASSERT_EQ(block % 16, 0u);
            // A page's header and bits lie before its first block.
            ASSERT_GE(block % TPagedPool::PageBytes, 64u);
            ASSERT_LE(block % TPagedPool::PageBytes + bytes, TPagedPool::PageBytes);
            const auto next = inUse.lower_bound(block);
            ASSERT_TRUE(next == inUse.end() || next->first >= block + bytes);
            if (next != inUse.begin()) {
                ASSERT_LE(std::prev(next)->first + std::prev(next)->second.first, block);
            }
            const auto mark = static_cast<std::uint8_t>(step);
            std::fill_n(reinterpret_cast<std::uint8_t*>(block), bytes, mark);
            inUse.emplace(block, std::make_pair(bytes, mark));
            order.push_back(block);
        } else {
            const std::size_t at = random() % order.size();
            const std::uintptr_t block = order[at];
            order[at] = order.back();
            order.pop_back();
            const auto found = inUse.find(block);
            ASSERT_TRUE(intact(block, found->second.first, found->second.second));
            inUse.erase(found);
            pool.Release(reinterpret_cast<void*>(block));
        }
    }
    for (const auto& [block, record] : inUse)
        ASSERT_TRUE(intact(block, record.first, record.second));
}

// A block freed on another thread goes back to the pool that made it,
// which takes it in when its size next needs a page.
TEST(PagedPool, ABlockFreedOnAnotherThreadReturnsToItsPool)
{
    TPagedPool pool;
    const std::vector<void*> blocks = AllocateBlocks(pool, 256, TPagedPool::BlocksPerPage(256));
    std::thread other([&blocks] {
        TPagedPool own;
        void* ownBlock = own.Allocate(256);
        own.Release(blocks[9]);
        TPagedPool::ReleaseToOwner(blocks[5]);
        // The other pool did not take them as its own.
        EXPECT_EQ(own.Allocate(256), static_cast<char*>(ownBlock) + TPagedPool::BlockBytes(256));
    });
    other.join();
    EXPECT_EQ(pool.Allocate(256), blocks[5]);
    EXPECT_EQ(pool.Allocate(256), blocks[9]);
    EXPECT_NE(PageStart(pool.Allocate(256)), PageStart(blocks[0]));
}

} // namespace
