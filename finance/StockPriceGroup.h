#pragma once

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthArray.h"
#include "core/calendar/UndoSingleArray.h"
#include "core/undo/FarmObject.h"
#include "finance/DefaultStockPrices.h"
#include "finance/SaleCharges.h"
#include "finance/StockPriceClass.h"
#include "livestock/SexObject.h"

#include <memory>
#include <vector>

class TOldSchedule;
class TStockPrices;

// The prices of one species group of a price schedule: an indicator price
// in dollars per kg by month (raw indicators, chained month to month by
// market factors, times seasonal factors), long-term tables by calendar month
// for the group that prices from them only, the group's sale charges, and its
// priced classes, works classes first; class 0 is the indicator class.
class TStockPriceGroup : public TFarmObject
{
public:
    explicit TStockPriceGroup(TUndoObject* AParent = nullptr);
    ~TStockPriceGroup() override;

    TStockPrices& StockPrices() const;
    // The schedule's price calendar.
    TCalendar& PriceCal() const;
    TSaleCharges& Charges() { return FCharges; }
    const TSaleCharges& Charges() const { return FCharges; }

    int Count() const { return static_cast<int>(FClasses.size()); }
    int WorksCount() const { return FWorksCount; }
    int StoreCount() const { return Count() - WorksCount(); }
    // std::out_of_range outside 0 to Count - 1.
    TStockPriceClass& ClassByIndex(int Index) const { return *FClasses.at(static_cast<std::size_t>(Index)); }
    // The works classes, then the store classes, each from 0.
    TStockPriceClass& WorksClass(int Index) const { return ClassByIndex(Index); }
    TStockPriceClass& StoreClass(int Index) const { return ClassByIndex(WorksCount() + Index); }
    // The classes as table rows: a heading row, the works classes, a
    // heading row, the store classes. RowClass is nullptr for a heading row
    // or a row outside the table.
    int RowCount() const { return WorksCount() + StoreCount() + 2; }
    TStockPriceClass* RowClass(int Row) const;
    TStockPriceClass& IndicatorClass() const { return ClassByIndex(0); }
    // The class of an animal of a sex, an age in months and an age class (1
    // R1, 2 R2, 3 MA) sold to the works or as store stock; nullptr for a sex
    // of another group or another age class.
    virtual TStockPriceClass* FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works) const = 0;
    // The schedule's calendar, then the group's built-in prices.
    virtual void InitialiseWithData();

    float BaseIndicator() const { return FBaseIndicator.Value(); }
    void SetBaseIndicator(float Value) { FBaseIndicator.SetValue(Value); }
    bool LongTermOnly() const { return FLongTermOnly.Value(); }
    void SetLongTermOnly(bool Value) { FLongTermOnly.SetValue(Value); }

    // By month code.
    float Indicators(int Code) const;
    float RawIndicators(int Code) const;
    // Clears the month's market factor.
    void SetRawIndicators(int Code, float Value);
    float RawMarket(int Code) const;
    void SetRawMarket(int Code, float Value) { FMarket.SetByCode(Code, Value); }
    float Seasonal(int Code) const;
    void SetSeasonal(int Code, float Value) { FSeasonal.SetByCode(Code, Value); }
    bool HasIndicator(int Code) const { return FIndicators.ByCode(Code) > 0; }
    bool HasMarket(int Code) const { return FMarket.ByCode(Code) > 0; }
    bool HasSeasonal(int Code) const { return FSeasonal.ByCode(Code) > 0; }
    // The raw indicator as a share of the initial one; written, the month's
    // market factor that gives that share after the month before (1 when
    // the month before has no raw indicator above 0).
    float Market(int Code) const;
    void SetMarket(int Code, float Value);
    // Stores the indicator without its seasonal factor (a factor of 0
    // counts as 1), as the month's raw indicator.
    void SetIndicators(int Code, float Value);
    // The indicator as a percentage of the initial month's; 100 when that
    // is not above 0.
    float IndicatorAdj(int Code) const;
    // The seasonal factors of the price calendar's display months; the
    // twelve long-term ones.
    float SeasonalTot() const;
    float LTSeasonalTot() const;
    // The earliest and latest month code with an indicator; with a
    // relativity of any class. 0 when none.
    int FirstIndicatorMonth() const { return FIndicators.EarliestNonEmptyCode(); }
    int LastIndicatorMonth() const { return FIndicators.LatestNonEmptyCode(); }
    int FirstRelativityMonth() const;
    int LastRelativityMonth() const;
    // Forgets the seasonal, market and indicator values (with Indicators)
    // and every class's relativities (with Relativities) after (before) a
    // month code.
    void DropAfter(int Code, bool Indicators, bool Relativities);
    void DropBefore(int Code, bool Indicators, bool Relativities);
    // By calendar month 1 to 12; stored as 1 - the factor.
    float LTSeasonal(int Month) const { return 1 - FLTSeasonal.Value(Month); }
    void SetLTSeasonal(int Month, float Value) { FLTSeasonal.SetValue(Month, 1 - Value); }

    // The month before the price calendar's display range.
    int InitialCode() const;
    // The stored indicator of the initial month, else the base indicator,
    // else 1.
    float InitialRawIndicator() const;
    void SetInitialRawIndicator(float Value) { SetRawIndicators(InitialCode(), Value); }
    // The earliest month code holding market or indicator data; 0 without
    // indicators.
    int EarliestDataMonth() const;
    // The base indicator with " (LT)", or the mean indicator of the price
    // calendar's display months, as "$0.00".
    QString QAString() const;
    float AvgIndicator1() const;

    // The charges and the base indicator; the monthly values stay.
    void Scale(float Proportion);
    // Writes every month of Run as its own raw indicator and relativities.
    void NormaliseMonths(const TMonthRange& Run);
    // The long-term tables of the monthly relativities of files before 6354.
    void ConvertToSeasonalFormat();
    void EstablishIndicatorPrice(const TOldSchedule& OldWorks);

    // See TStockPrices for the record of the groups.
    void ReadGroupStream(TStream& Stream, const TMonthRange& Run);
    void WriteStream(TStream& Stream) override;
    void ReadStream(TStream& Stream) override;

    // The indicator array, for copying between groups.
    TMonthSingleArray& IndicatorArray() { return FIndicators; }

protected:
    TStockPriceClass& AddClass(const QString& Caption, float SampleWt, bool IsWorks);
    // Sets the charges, the long-term-only switch and the long-term tables:
    // Table holds a row per calendar month, the seasonal factor and each
    // class's relativity (with DairyMultiples, its multiple of the base
    // indicator).
    template<std::size_t N>
    void SetDefaults(const TDefaultGroupCharges& Defaults, const std::array<std::array<float, N>, 12>& Table,
                     bool DairyMultiples);

private:
    TSaleCharges FCharges;
    TMonthSingleArray FIndicators;
    TMonthSingleArray FSeasonal;
    TMonthSingleArray FMarket;
    TUndoSingleArray12 FLTSeasonal;
    TUndoSingle FBaseIndicator;
    TUndoBoolean FLongTermOnly;
    std::vector<std::unique_ptr<TStockPriceClass>> FClasses;
    int FWorksCount = 0;
};

class TBullPrices : public TStockPriceGroup
{
public:
    enum
    {
        WorksBullIndex,
        R1BullIndex,
        R2BullIndex,
        MABullIndex
    };
    explicit TBullPrices(TUndoObject* AParent = nullptr);
    TStockPriceClass* FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works) const override;
    void InitialiseWithData() override;
};

class TDairyPrices : public TStockPriceGroup
{
public:
    enum
    {
        WorksBullIndex,
        WorksHeiferIndex,
        WorksCowIndex,
        R1HeiferIndex,
        R2HeiferIndex,
        MACowIndex,
        R1BullIndex,
        R2BullIndex,
        MABullIndex,
        BobbyIndex
    };
    explicit TDairyPrices(TUndoObject* AParent = nullptr);
    TStockPriceClass& Bobby() const { return ClassByIndex(BobbyIndex); }
    TStockPriceClass* FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works) const override;
    void InitialiseWithData() override;
};

class TDeerPrices : public TStockPriceGroup
{
public:
    enum
    {
        WorksStagIndex,
        WorksHindIndex,
        R1HindIndex,
        R2HindIndex,
        MAHindIndex,
        R1StagIndex,
        R2StagIndex,
        MAStagIndex
    };
    explicit TDeerPrices(TUndoObject* AParent = nullptr);
    TStockPriceClass& MAStag() const { return ClassByIndex(MAStagIndex); }
    TStockPriceClass* FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works) const override;
    void InitialiseWithData() override;
};

// Beef cattle other than bulls.
class TPrimePrices : public TStockPriceGroup
{
public:
    enum
    {
        WorksSteerIndex,
        WorksHeiferIndex,
        WorksCowIndex,
        R1HeiferIndex,
        R2HeiferIndex,
        MACowIndex,
        R1SteerIndex,
        R2SteerIndex,
        MASteerIndex
    };
    explicit TPrimePrices(TUndoObject* AParent = nullptr);
    TStockPriceClass* FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works) const override;
    void InitialiseWithData() override;
};

class TSheepPrices : public TStockPriceGroup
{
public:
    enum
    {
        WorksLambIndex,
        WorksSheepIndex,
        EweLambIndex,
        EweHoggetIndex,
        MAEweIndex,
        RamLambIndex,
        RamHoggetIndex,
        MARamIndex,
        WetherLambIndex,
        WetherHoggetIndex,
        MAWetherIndex
    };
    explicit TSheepPrices(TUndoObject* AParent = nullptr);
    TStockPriceClass* FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works) const override;
    void InitialiseWithData() override;
};
