#include "core/calendar/RecordPool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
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

} // namespace
