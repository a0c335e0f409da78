/*
 * Keeps one set per code pair, made on first request; the list owns the sets, the map finds them.
 */
#include "core/calendar/PeriodSet.h"

TPeriodSet* TPeriodSets::Items(int Code, int SubCode)
{
    const auto found = FByKey.find(Key(Code, SubCode));
    if (found != FByKey.end())
        return found->second;
    std::unique_ptr<TPeriodSet> set = FClass();
    set->SetCode(Code);
    set->SetSubcode(SubCode);
    TPeriodSet* added = set.get();
    FList.push_back(std::move(set));
    FByKey.emplace(Key(Code, SubCode), added);
    return added;
}

// Destroys the sets, so pointers Items returned earlier become invalid.
void TPeriodSets::Clear()
{
    FByKey.clear();
    FList.clear();
}

void TPeriodSets::Rejoin()
{
    for (const auto& set : FList)
        set->Rejoin();
}
