/*
 * Finds UIDs by binary search, which works only while the pairs stay sorted by month code.
 */
#include "events/MonthUIDs.h"

#include <algorithm>

namespace {

bool BeforeCode(const std::pair<int, std::int32_t>& Entry, int Code)
{
    return Entry.first < Code;
}

} // namespace

std::int32_t TMonthUIDs::ByCode(int Code) const
{
    const auto found = std::lower_bound(FUIDs.begin(), FUIDs.end(), Code, BeforeCode);
    return found != FUIDs.end() && found->first == Code ? found->second : 0;
}

void TMonthUIDs::SetByCode(int Code, std::int32_t UID)
{
    const auto found = std::lower_bound(FUIDs.begin(), FUIDs.end(), Code, BeforeCode);
    // A known month has its UID replaced; a new one goes in at the lower bound, which keeps the
    // order.
    if (found != FUIDs.end() && found->first == Code)
        found->second = UID;
    else
        FUIDs.emplace(found, Code, UID);
}
