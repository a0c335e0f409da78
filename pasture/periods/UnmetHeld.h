#pragma once

#include <cstdint>

// Which run of the pasture model's periods a list of stock periods (a
// mob's, an enterprise's or a plan's) holds the unmet demand of, and the
// list as it was then: the model's periods hand a later run's to such a
// list only where it may differ (TModelPeriodList::HandMovedUnmetDemand).
struct TUnmetHeld
{
    // The model periods handed from; compared, never read.
    const void* From = nullptr;
    // Their handing the list took (a count of the whole process: no two
    // handings of any model periods share one).
    std::uint64_t Handing = 0;
    // The list's stamp then: another stamp means its periods or records
    // have been made again since.
    std::uint64_t ListStamp = 0;
    // The areas were handed too.
    bool Areas = false;
    // Each of its periods lay over model periods of one month alone.
    bool WithinMonths = false;
};
