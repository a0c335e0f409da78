#pragma once

#include "livestock/Species.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TCalendar;
class TFarmPeriodList;

// One line of a stock reconciliation: how a stock class's head count (or a
// species' total) went from the start of the displayed months to their end,
// and its closing count in every displayed month. Counts are 32-bit: a
// model figure beyond that range, or a sum that would pass it, raises
// std::overflow_error rather than wrapping.
class TStockRecRow
{
public:
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    // An empty separator between two species.
    bool IsBlank() const { return FIsBlank; }
    void SetIsBlank(bool Value) { FIsBlank = Value; }
    bool IsTotal() const { return FIsTotal; }
    void SetIsTotal(bool Value) { FIsTotal = Value; }
    TSpecies Species() const { return FSpecies; }
    void SetSpecies(TSpecies Value) { FSpecies = Value; }

    // The eleven counts, in their stored order.
    enum TCount
    {
        rcOpen,
        rcAgeIn,
        rcAgeOut,
        rcWean,
        rcDie,
        rcBuy,
        rcSell,
        rcTrIn,
        rcTrOut,
        rcAdjust,
        rcClose,
        rcCountTotal
    };
    std::int32_t Count(TCount Which) const { return FCounts.at(static_cast<std::size_t>(Which)); }
    void SetCount(TCount Which, std::int32_t Value) { FCounts.at(static_cast<std::size_t>(Which)) = Value; }
    std::int32_t Open() const { return Count(rcOpen); }
    std::int32_t AgeIn() const { return Count(rcAgeIn); }
    std::int32_t AgeOut() const { return Count(rcAgeOut); }
    std::int32_t Wean() const { return Count(rcWean); }
    std::int32_t Die() const { return Count(rcDie); }
    std::int32_t Buy() const { return Count(rcBuy); }
    std::int32_t Sell() const { return Count(rcSell); }
    std::int32_t TrIn() const { return Count(rcTrIn); }
    std::int32_t TrOut() const { return Count(rcTrOut); }
    std::int32_t Adjust() const { return Count(rcAdjust); }
    std::int32_t Close() const { return Count(rcClose); }

    // The closing count of a month (sub-code 0); 0 for a month not set.
    std::int32_t GetByMonth(int Code) const { return FByMonth.value(Code, 0); }
    void SetByMonth(int Code, std::int32_t Value) { FByMonth.insert(Code, Value); }

    // The counts 0 and no month set; caption, flags and species stay.
    void Clear();
    // Adds the other row's counts, and its count of every month of the
    // calendar's display range.
    void AddFrom(const TCalendar& Calendar, const TStockRecRow& Other);
    // Clear, AddFrom, and the other row's caption and total flag.
    void CopyFrom(const TCalendar& Calendar, const TStockRecRow& Other);

    // A model count as a head count: the nearest whole number, halves to the
    // even one; std::overflow_error beyond 32 bits.
    static std::int32_t HeadCount(double Value);

private:
    QString FCaption;
    bool FIsBlank = false;
    bool FIsTotal = false;
    TSpecies FSpecies = spSheep;
    std::array<std::int32_t, rcCountTotal> FCounts{};
    QHash<int, std::int32_t> FByMonth;
};

// The rows of a stock reconciliation in display order: per species its
// classes and a total, species joined with a separator row between them.
class TStockRecRowList
{
public:
    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0 to Count - 1.
    TStockRecRow* GetRow(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    TStockRecRow* Rows(int Index) const { return GetRow(Index); }
    void Clear() { FList.clear(); }
    // Copies of the other list's rows, after a separator row when this list
    // already holds rows; nothing when the other list is empty.
    void AddFrom(const TCalendar& Calendar, const TStockRecRowList& Other);
    // Rebuilds the list for one species from the display range of a farm
    // period list: a row per stock class of the species in scheme order,
    // then its total ("Total Sheep" ...), or no row at all without a class.
    // Without initial ageing the first display month's ageing counts as
    // opening stock.
    void Fill(const TCalendar& Calendar, TFarmPeriodList& Periods, TSpecies Species, bool IncludeOffFarm,
              bool IncludeInitialAgeing);

private:
    TStockRecRow* AddRow();

    std::vector<std::unique_ptr<TStockRecRow>> FList;
};
