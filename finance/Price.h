#pragma once

#include "core/calendar/Calendar.h"
#include "core/prices/LocalPrices.h"
#include "finance/OldSchedules.h"
#include "finance/StockPrices.h"

#include <memory>

class TFarm;

// One price schedule of a farm: the livestock sale and purchase prices and
// the schedule's own price calendar. One schedule may be the automatic one,
// with the built-in prices, named "Auto-Prices" and first in the list; it
// cannot be deleted, renamed or scaled.
class TPrice : public TFarmObject
{
public:
    explicit TPrice(TUndoObject* AParent = nullptr);
    ~TPrice() override;

    QChar Code() const override { return QLatin1Char('Z'); }
    bool CanDelete() override { return !IsInUse() && !Auto(); }
    bool CanRename() override { return !Auto(); }
    bool CanScale() override { return !Auto(); }
    // Some plan of the farm prices by this schedule: chosen, or first in the
    // list for a plan that chose none.
    bool IsInUse() override;

    bool Auto() const { return FAuto.Value(); }
    // Names the schedule again, whatever the value.
    void SetAuto(bool Value);
    TDateTime AutoLastUpdated() const { return FAutoLastUpdated.Value(); }
    // Names an automatic schedule again.
    void SetAutoLastUpdated(TDateTime Value);
    // Supplied by the program rather than made by the user.
    bool System() const { return FSystem.Value(); }
    void SetSystem(bool Value) { FSystem.SetValue(Value); }

    TStockPrices& StockPrices() { return *FStockPrices; }
    TCalendar& PriceCal() { return *FPriceCal; }
    TOldSchedules& OldSchedules() { return FOldSchedules; }
    TOldStorePrices& OldStorePrices() { return FOldStorePrices; }
    // The local prices that schedules of files before 6302 held; nullptr
    // otherwise.
    TLocalPrices* LocalPrices() const { return FLocalPrices.get(); }
    void CreateLocalPrices();
    void FreeLocalPrices();

    // The stock prices only.
    void Scale(float Proportion) { FStockPrices->Scale(Proportion); }
    void NormaliseMonths() { FStockPrices->NormaliseMonths(); }
    // "Auto-" and the name for an automatic schedule; otherwise the name
    // without "Auto-", moved on to its next free numbered form when another
    // schedule (or this one) bears it. Nothing for a schedule held by a farm.
    void RefreshName();

    // Unique identifier (files after 6302); name; automatic flag and date and
    // the price calendar (files after 6210); the older prices of files before
    // 6208 and 6302; the system flag; the stock prices (files of 6208 on,
    // else converted from the older prices).
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void SaveSnapshot() override;
    void Purge(TDateTime Before) override;
    void Undo(TDateTime BackTo) override;

private:
    std::unique_ptr<TLocalPrices> FLocalPrices;
    TUndoBoolean FAuto;
    TUndoDate FAutoLastUpdated;
    TOldSchedules FOldSchedules;
    TOldStorePrices FOldStorePrices;
    TUndoBoolean FSystem;
    // Made before the stock prices, which set it; it has no parent, so its
    // changes are not the schedule's.
    // Without a parent (its months are the schedule's own, not the farm's);
    // the schedule undoes it itself.
    std::unique_ptr<TCalendar> FPriceCal;
    std::unique_ptr<TStockPrices> FStockPrices;
};

// The farm's price schedules.
class TPriceList : public TFarmList
{
public:
    explicit TPriceList(TUndoObject* AParent = nullptr);

    TPrice* Prices(int Index) const { return static_cast<TPrice*>(Items(Index)); }
    TPrice* GetPrice(int Index) const { return Prices(Index); }
    // The first automatic schedule; nullptr when none.
    TPrice* AutoPrices() const;

    // A new schedule named "Schedule" in its next free numbered form.
    TPrice* AddItem() override;
    // Puts an automatic schedule with the built-in prices first, unless the
    // first schedule is automatic already.
    void EnsureAutoPriceExists();
    // Every schedule made not automatic, each named again.
    void RemoveAutoPrices();

    // A schedule before the one the general settings point to moves that
    // pointer down with it.
    void DeleteItem(int Index) override;
    // The farm's financial results are out of date first.
    void NotifyChange() override;

protected:
    qint64 MinItemBytes() const override { return 4 + 1; }
};

// The schedules of a new farm: the list emptied, then one schedule named
// "Schedule 1".
void LoadDefaultSchedules(TFarm& Farm);
