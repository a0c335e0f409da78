#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TCalvingPeriodList;
class TCalvingRecord;
class TCalvingRecordList;

// Which calves a figure counts, stored as one byte.
enum TSex1 : std::uint8_t
{
    sxFemale,
    sxMale,
    sxAll
};

// How a calving period list groups the days.
enum TCalvingGrouping : std::uint8_t
{
    cgDay,
    cgWeek,
    cgMonth,
    cgSubMonth
};

// Some days of calving (both ends included) and the records dated in them.
// The figures of one sex count only the records that match it.
class TCalvingPeriod
{
public:
    TCalvingPeriod(TCalvingPeriodList* AParent, int AStartDay, int AEndDay, int AIndex);

    TCalvingPeriodList* Parent() const { return FParent; }
    int StartDay() const { return FStartDay; }
    int EndDay() const { return FEndDay; }
    // The position number; 0 for the first of the grouping, negative for
    // weeks before the start of calving.
    int Index() const { return FIndex; }

    int Count() const { return static_cast<int>(FRecords.size()); }
    TCalvingRecord* Records(int Index) const { return FRecords.at(static_cast<std::size_t>(Index)); }
    void Add(TCalvingRecord* Record) { FRecords.push_back(Record); }
    bool HasDate(int Day) const { return FStartDay <= Day && Day <= FEndDay; }

    std::int32_t NumModel(TSex1 Sex) const;
    std::int32_t NumBest(TSex1 Sex) const;
    // Of the list's periods up to this one.
    std::int32_t NumToDate(TSex1 Sex) const;
    // Means weighted by each record's number; 0 without calves.
    float WtModel(TSex1 Sex) const;
    float WtBest(TSex1 Sex) const;
    float PriceModel(TSex1 Sex) const;
    float PriceBest(TSex1 Sex) const;
    bool AnyActualNums(TSex1 Sex) const;
    bool AnyActualWts(TSex1 Sex) const;
    bool AnyActualPrices(TSex1 Sex) const;
    // Each makes one change of the record list, then the mobs the calves
    // were born in run again.
    void ClearActualNums(TSex1 Sex);
    void ClearActualWts(TSex1 Sex);
    void ClearActualPrices(TSex1 Sex);
    void SetWtActual(TSex1 Sex, float Value);
    void SetPriceActual(TSex1 Sex, float Value);
    // The names of the mobs born in (Source) or gone to: none, one, or
    // "[n mobs]".
    QString OtherMobNames(TSex1 Sex, bool Source) const;

    // "Week 3", and "3".
    QString Caption() const;
    QString Caption2() const;
    // "01 Aug - 07 Aug", "01 - 07 Aug" within a month, "1-7".
    QString DateCaption() const;
    QString DateCaption1() const;
    QString DateCaption2() const;
    int MonthCode() const;
    int EndMonthCode() const;
    int MidDay() const { return (FStartDay + FEndDay) / 2; }

private:
    template<class TChange> void ChangeRecords(TSex1 Sex, TChange Change);
    template<class TValue> float Weighted(TSex1 Sex, TValue Value) const;

    TCalvingPeriodList* FParent;
    std::vector<TCalvingRecord*> FRecords;
    int FStartDay;
    int FEndDay;
    int FIndex;
};

// The periods of one grouping of a calving record list, rebuilt when read
// after a change of the records.
class TCalvingPeriodList
{
public:
    // Offset is the days from birth to the date the grouping goes by: 0, or
    // 4 for the sale date.
    TCalvingPeriodList(TCalvingRecordList* AOwner, TCalvingGrouping AGrouping, int AOffset);
    TCalvingPeriodList(const TCalvingPeriodList&) = delete;
    TCalvingPeriodList& operator=(const TCalvingPeriodList&) = delete;

    TCalvingRecordList* Owner() const { return FOwner; }
    TCalvingGrouping Grouping() const { return FGrouping; }
    int Offset() const { return FOffset; }
    // "Day", "Week", "Month", or empty for parts of months.
    QString Caption() const;
    bool Intact() const { return FIntact; }
    void SetIntact(bool Value) { FIntact = Value; }
    void Touch() { FIntact = false; }

    int Count() const { return static_cast<int>(FPeriods.size()); }
    TCalvingPeriod* Periods(int Index) const { return FPeriods.at(static_cast<std::size_t>(Index)).get(); }
    // nullptr for an empty list.
    TCalvingPeriod* First() const;
    TCalvingPeriod* Last() const;
    TCalvingPeriod* Add(int StartDay, int EndDay, int Index);
    void Clear() { FPeriods.clear(); }
    int IndexOf(const TCalvingPeriod* Period) const;
    // The calves of periods 0 to Index.
    std::int32_t ToDate(int Index) const;
    // The period of Length days that holds the day: periods are added before
    // the first and after the last until one does.
    TCalvingPeriod* FindOrCreateByDay(int Day, int Length);

private:
    TCalvingRecordList* FOwner;
    TCalvingGrouping FGrouping;
    int FOffset;
    bool FIntact = false;
    std::vector<std::unique_ptr<TCalvingPeriod>> FPeriods;
};
