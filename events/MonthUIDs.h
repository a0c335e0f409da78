#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The UID of one system event of each run month, by month code: run-time
// links, no data of the farm, so neither stored nor undone. A run holds a
// few dozen months, kept in code order.
class TMonthUIDs
{
public:
    // 0 for a month without one.
    std::int32_t ByCode(int Code) const;
    void SetByCode(int Code, std::int32_t UID);

private:
    std::vector<std::pair<int, std::int32_t>> FUIDs;
};
