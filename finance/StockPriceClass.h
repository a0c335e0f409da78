#pragma once

#include "core/calendar/MonthArray.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/calendar/UndoSingleArray.h"
#include "core/undo/FarmObject.h"
#include "finance/ScheduleIncrement.h"

#include <memory>

class TOldSchedule;
class TOldStorePrices;
class TSaleCharges;
class TStockPriceGroup;

// Calls Action with the code of each month of Run, in order.
template<class F> void ForEachMonthCode(const TMonthRange& Run, F Action)
{
    int code = Run.Start1Code();
    for (int i = 0; i < Run.Count(); ++i, code = NextMonthCode(code))
        Action(code);
}

// One priced class of a species price group: sold to the works (priced on
// carcass weight, with carcass-weight increments and the works charges) or
// traded as store stock (priced on live weight). Its price per kg is a
// relativity to the group's indicator price, month by month, or, while the
// group prices from the long-term tables only, by calendar month.
class TStockPriceClass : public TFarmObject
{
public:
    TStockPriceClass(TUndoObject* AParent, const QString& Caption, float SampleWt, bool IsWorks);
    ~TStockPriceClass() override;

    const QString& Caption() const { return FCaption; }
    bool IsWorks() const { return FIsWorks; }
    // Carcass weight for a works class, live weight for a store class.
    float SampleWt() const { return FSampleWt; }
    // nullptr for a store class.
    TScheduleIncrementList* Increments() const { return FIncrements.get(); }
    TStockPriceGroup& Group() const;
    TSaleCharges& Charges() const;

    // By month code.
    float PricePerKg(int Code) const;
    float Relativity(int Code) const;
    void SetRelativity(int Code, float Value);
    bool HasRelativity(int Code) const { return FRelativity.ByCode(Code) > 0; }
    float PriceOverride(int Code) const { return FPriceOverride.ByCode(Code) - 1; }
    // Stored as the price + 1, so that a price of 0 is an override too.
    void SetPriceOverride(int Code, float Value) { FPriceOverride.SetByCode(Code, Value + 1); }
    bool HasPriceOverride(int Code) const { return FPriceOverride.ByCode(Code) > 0; }

    // By calendar month 1 to 12.
    float LTPricePerKg(int Month) const;
    float LTRelativity(int Month) const;
    void SetLTRelativity(int Month, float Value) { FLTRelativity.SetValue(Month, Value); }
    float LTPriceOverride(int Month) const { return FLTPriceOverride.Value(Month); }
    void SetLTPriceOverride(int Month, float Value) { FLTPriceOverride.SetValue(Month, Value); }
    // Counts only while the group prices from the long-term tables.
    bool HasLTPriceOverride(int Month) const;

    // The price per kg with the carcass-weight increment of a works class,
    // never below 0.
    float AdjustedPricePerKg(int Code, float Wt) const;
    // The net price per head of an animal bought, sold or transferred: the
    // gross value less the group's charges of the trade (a transfer takes
    // none). Wt is the carcass weight for a works class, else the live weight.
    float PricePerHead(int Code, float Wt, bool Purchase, bool Transfer) const;
    // The market value per head, without increments or charges.
    float CapitalValuePerHead(int Code, float Wt) const;
    // No monthly relativities or overrides; long-term relativity 1.
    void ResetRelativities();

    // Conversion of the prices of files before 6208, over the months of Run.
    void EstablishWorksRelativities(const TOldSchedule& OldWorks, const TMonthRange& Run);
    void EstablishStoreRelativities(const TOldStorePrices& OldStore, int StoreClass, const TMonthRange& Run);
    void EstablishScheduleIncrements(const TOldSchedule& OldWorks);

    // The earliest and latest month code with a relativity item; 0 when none.
    int FirstRelativityMonth() const { return FRelativity.EarliestNonEmptyCode(); }
    int LastRelativityMonth() const { return FRelativity.LatestNonEmptyCode(); }
    // Forgets the relativities before (after) a month code.
    void DropRelativitiesBefore(int Code) { FRelativity.DropBefore(Code); }
    void DropRelativitiesAfter(int Code) { FRelativity.DropAfter(Code); }

    // Relativity; price override and long-term relativity (files of 6354
    // on); long-term price override (6360 on); the increments of a works
    // class.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    QString FCaption;
    bool FIsWorks;
    float FSampleWt;
    std::unique_ptr<TScheduleIncrementList> FIncrements;
    TMonthSingleArray FRelativity;
    TMonthSingleArray FPriceOverride;
    TUndoSingleArray12 FLTRelativity;
    TUndoSingleArray12 FLTPriceOverride;
};
