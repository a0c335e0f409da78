#pragma once

#include "core/calendar/MonthArray.h"
#include "core/undo/FarmObject.h"

#include <array>
#include <cstdint>

// What a year's exclusion byte of an enterprise leaves out, as a bit.
// Scoped: its value names are also those of the mob event types.
enum class TExclusionType : std::uint8_t
{
    etAll,
    etFinancial,
    etScan,
    etBirth,
    etWean
};

// Months of one species excluded from its pregnancy, tailing, weaning and
// financial figures. Months are flagged by month code and edited by season
// year (July to June, named by the year in which it ends).
class TStockExclusions : public TFarmObject
{
public:
    explicit TStockExclusions(TUndoObject* AParent = nullptr);

    bool Preg(int Code) const { return FPreg.ByCode(Code); }
    void SetPreg(int Code, bool Value) { FPreg.SetByCode(Code, Value); }
    bool Tail(int Code) const { return FTail.ByCode(Code); }
    void SetTail(int Code, bool Value) { FTail.SetByCode(Code, Value); }
    bool Wean(int Code) const { return FWean.ByCode(Code); }
    void SetWean(int Code, bool Value) { FWean.SetByCode(Code, Value); }
    bool Financial(int Code) const { return FFinancial.ByCode(Code); }
    void SetFinancial(int Code, bool Value) { FFinancial.SetByCode(Code, Value); }

    // Any month of the season year flagged; writing sets or clears all
    // twelve.
    bool PregByYear(int Year) const;
    void SetPregByYear(int Year, bool Value);
    bool TailByYear(int Year) const;
    void SetTailByYear(int Year, bool Value);
    bool WeanByYear(int Year) const;
    void SetWeanByYear(int Year, bool Value);
    bool FinancialByYear(int Year) const;
    void SetFinancialByYear(int Year, bool Value);

    void Clear();

    TMonthBooleanArray& XmlPreg() { return FPreg; }
    TMonthBooleanArray& XmlTail() { return FTail; }
    TMonthBooleanArray& XmlWean() { return FWean; }
    TMonthBooleanArray& XmlFinancial() { return FFinancial; }

    // Pregnancy, tailing, weaning and financial months.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    std::array<TMonthBooleanArray*, 4> Arrays();

    TMonthBooleanArray FPreg;
    TMonthBooleanArray FTail;
    TMonthBooleanArray FWean;
    TMonthBooleanArray FFinancial;
};

// The farm's exclusions: months left out of its feed supply, feed demand and
// financial figures, and those of each species. The fifteen flags are also
// addressed by index: supply, demand, financial, then pregnancy, tailing,
// weaning and financial of sheep, beef and deer.
class TExclusions : public TFarmObject
{
public:
    static constexpr int FlagCount = 15;

    explicit TExclusions(TUndoObject* AParent = nullptr);

    bool Supply(int Code) const { return FSupply.ByCode(Code); }
    void SetSupply(int Code, bool Value) { FSupply.SetByCode(Code, Value); }
    bool Demand(int Code) const { return FDemand.ByCode(Code); }
    void SetDemand(int Code, bool Value) { FDemand.SetByCode(Code, Value); }
    bool Financial(int Code) const { return FFinancial.ByCode(Code); }
    void SetFinancial(int Code, bool Value) { FFinancial.SetByCode(Code, Value); }
    bool SupplyByYear(int Year) const;
    void SetSupplyByYear(int Year, bool Value);
    bool DemandByYear(int Year) const;
    void SetDemandByYear(int Year, bool Value);
    bool FinancialByYear(int Year) const;
    void SetFinancialByYear(int Year, bool Value);

    // An index outside 0 to 14 reads false and takes nothing.
    bool ByIndex(int Index, int Code) const;
    void SetByIndex(int Index, int Code, bool Value);
    bool ByIndexAndYear(int Index, int Year) const;
    void SetByIndexAndYear(int Index, int Year, bool Value);

    TStockExclusions& Sheep() { return FSheep; }
    TStockExclusions& Beef() { return FBeef; }
    TStockExclusions& Deer() { return FDeer; }

    void Clear();

    TMonthBooleanArray& XmlSupply() { return FSupply; }
    TMonthBooleanArray& XmlDemand() { return FDemand; }
    TMonthBooleanArray& XmlFinancial() { return FFinancial; }

    // Supply, demand and financial months, then sheep, beef and deer.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // The month array of a flag; nullptr outside 0 to 14.
    TMonthBooleanArray* Flag(int Index) const;

    TMonthBooleanArray FSupply;
    TMonthBooleanArray FDemand;
    TMonthBooleanArray FFinancial;
    TStockExclusions FSheep;
    TStockExclusions FBeef;
    TStockExclusions FDeer;
};

// An enterprise's exclusions: one byte of TExclusionType bits for each of
// the first four season years of the farm's run. Later years of a longer run
// have no byte: they read as not excluded and take nothing.
class TEntExclusions : public TFarmObject
{
public:
    static constexpr int YearCount = 4;

    explicit TEntExclusions(TUndoObject* AParent = nullptr);

    // TExclusionType::etAll excludes every type; false for a year outside the run.
    bool Exclusion(TExclusionType Type, int Year);
    // Sets or clears only the type's own bit.
    void SetExclusion(TExclusionType Type, int Year, bool Value);
    // The byte of the n-th year of the run.
    std::uint8_t Years(int Index) const;
    // The season year is one of the run's first four, which have a byte:
    // any other reads as not excluded and keeps nothing written to it.
    bool Keeps(int Year);

    // After the run grew by a year, its last year takes the exclusions of
    // the year before it. Only a whole year counts.
    void Extend(int Months);
    // After the run's first year was dropped, each year takes the next one's
    // byte; the last keeps its own.
    void Drop(int Months);

    // The four bytes.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // The season years of the farm's run, in order; none outside a farm.
    void RebuildYearList();
    // The byte of a season year; nullptr when it has none.
    TUndoByte* YearByte(int Year);

    std::array<TUndoByte, YearCount> FYears;
    std::vector<int> FYearList;
};
