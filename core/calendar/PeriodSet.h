#pragma once

#include "core/calendar/Period.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// The periods of one month code and sub-code (0 the whole month, 1 to 3 a
// third), or of a whole list or its display range (code 0). A set points at
// periods its list owns. Typed sets add summed data and clear it in Clear.
class TPeriodSet : public TPooledRecord
{
public:
    TPeriodSet() = default;
    virtual ~TPeriodSet() = default;
    TPeriodSet(const TPeriodSet&) = delete;
    TPeriodSet& operator=(const TPeriodSet&) = delete;

    int Code() const { return FCode; }
    void SetCode(int Value) { FCode = Value; }
    int Subcode() const { return FSubCode; }
    void SetSubcode(int Value) { FSubCode = Value; }

    virtual void Clear() { FList.clear(); }
    void AddPointer(TPeriod* Period) { FList.push_back(Period); }
    // The periods' records changed in place: a set that sums them sums them
    // again when next read.
    virtual void Rejoin() {}

    int Count() const { return static_cast<int>(FList.size()); }
    bool Any() const { return !FList.empty(); }
    // std::out_of_range outside 0 to Count - 1, as are the three readers of
    // dates below on an empty set.
    TPeriod* FPeriods(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    TPeriod* FirstPeriod() const { return FPeriods(0); }
    TPeriod* LastPeriod() const { return FPeriods(Count() - 1); }
    TDateTime StartDate() const { return FirstPeriod()->StartDate(); }
    TDateTime EndDate() const { return LastPeriod()->EndDate(); }
    int Days() const { return RoundDays(EndDate() - StartDate() + 1); }

private:
    int FCode = 0;
    int FSubCode = 0;
    std::vector<TPeriod*, TPoolAllocator<TPeriod*>> FList;
};

// The virtual constructor of a set class.
using TPeriodSetClass = std::unique_ptr<TPeriodSet> (*)();

template<class T> TPeriodSetClass PeriodSetClassOf()
{
    return []() -> std::unique_ptr<TPeriodSet> { return std::make_unique<T>(); };
}

// The sets of a list by month code and sub-code. Asking for a set that does
// not exist creates an empty one and keeps it, so views can read any month.
class TPeriodSets
{
public:
    explicit TPeriodSets(TPeriodSetClass AClass) : FClass(AClass) {}

    TPeriodSet* Items(int Code, int SubCode);
    int Count() const { return static_cast<int>(FList.size()); }
    void Clear();
    // Rejoin for every set.
    void Rejoin();

private:
    static std::int64_t Key(int Code, int SubCode) { return static_cast<std::int64_t>(Code) * 16 + SubCode; }

    TPeriodSetClass FClass;
    std::vector<std::unique_ptr<TPeriodSet>, TPoolAllocator<std::unique_ptr<TPeriodSet>>> FList;
    std::unordered_map<std::int64_t, TPeriodSet*, std::hash<std::int64_t>, std::equal_to<>,
                       TPoolAllocator<std::pair<const std::int64_t, TPeriodSet*>>>
        FByKey;
};
