/*
 * Holds the figures of a farm account, where an item gives either a typed figure or one read from
 * the plan's run. Groups create a fixed number of items and attach model readers to some of them;
 * TAccount joins the groups and streams them in a fixed order. The stream methods here store no
 * counts or tags, so a change to the number or order of items makes existing data read into the
 * wrong places.
 */
#include "finance/Account.h"

#include "core/app/NumberText.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"
#include "finance/records/PlanFinancialData.h"

TAccountItem::TAccountItem(TUndoObject* AParent)
    : TUndoObject(AParent), FAccountValue(this), FUseTavinell(this)
{
    TSuppressScope quiet(*this);
    // A new item starts on the model's figure, so without a reader it reports 0 until the flag is
    // cleared, even if a figure has been typed. The suppress scope lasts until the constructor
    // ends.
    FUseTavinell.SetValue(true);
}

void TAccountItem::SetAccountValueText(const QString& Text)
{
    // Kept in single precision, where whole numbers are exact only up to 16777216.
    SetAccountValue(static_cast<float>(ReadTypedNumber(Text)));
}

float TAccountItem::TavinellValue()
{
    // The callback fills this by reference; the zero stands when none is attached.
    float value = 0;
    if (FOnGetTavinell)
        FOnGetTavinell(this, value);
    return value;
}

float TAccountItem::Value()
{
    // Switching between the two loses nothing: the typed figure stays stored while the model's is
    // shown.
    return UseTavinell() ? TavinellValue() : AccountValue();
}

void TAccountItem::ReadStream(TStream& Stream)
{
    FAccountValue.ReadStream(Stream);
    FUseTavinell.ReadStream(Stream);
}

void TAccountItem::WriteStream(TStream& Stream)
{
    FAccountValue.WriteStream(Stream);
    FUseTavinell.WriteStream(Stream);
}

TAccountGroup::TAccountGroup(TUndoObject* AParent, int ACount) : TFarmObject(AParent)
{
    // The group owns its items, and their number, set by the derived class, also fixes how many
    // are streamed.
    for (int i = 0; i < ACount; ++i)
        FItems.push_back(std::make_unique<TAccountItem>(this));
}

TAccountItem* TAccountGroup::ByIndex(int Index, TAccountItem* Default) const
{
    return Index >= 0 && Index < Count() ? Item(Index) : Default;
}

void TAccountGroup::SetModel(int Index, std::function<float(const TPlanFinancialData&)> Read)
{
    // The callback keeps a plain pointer to the group, which holds while the group owns the item
    // and stays at its address. The figure is read afresh at each call.
    Item(Index)->SetOnGetTavinell([this, Read = std::move(Read)](TAccountItem*, float& AFloat) {
        // Reading the run's sum runs the plan's money when it is out of date.
        TPlan* plan = GetPlanOf(const_cast<TAccountGroup*>(this));
        AFloat = plan ? Read(plan->FinancialPeriods().All()->Data()) : 0;
    });
}

void TAccountGroup::ReadStream(TStream& Stream)
{
    for (const auto& item : FItems)
        item->ReadStream(Stream);
}

void TAccountGroup::WriteStream(TStream& Stream)
{
    for (const auto& item : FItems)
        item->WriteStream(Stream);
}

TAccountIncome::TAccountIncome(TUndoObject* AParent) : TAccountGroup(AParent, 7)
{
    // Items 0 to 5 have readers; item 6 has none and depends on a typed figure.
    SetModel(0, [](const TPlanFinancialData& D) { return D.Sheep().NetSales().Dollars(); });
    SetModel(1, [](const TPlanFinancialData& D) { return D.Beef().NetSales().Dollars(); });
    SetModel(2, [](const TPlanFinancialData& D) { return D.Deer().NetSales().Dollars(); });
    SetModel(3, [](const TPlanFinancialData& D) { return D.Stock().Wool().Dollars(); });
    SetModel(4, [](const TPlanFinancialData& D) { return D.Stock().Velvet().Dollars(); });
    SetModel(5, [](const TPlanFinancialData& D) {
        const TFeedFinancialData& feed = D.Feed();
        return feed.Conservation().Income().Dollars() + feed.CashCrop().Income().Dollars() +
               feed.FeedCrop().Income().Dollars() + feed.BoughtFeed().Income().Dollars();
    });
}

TAccountExpenses::TAccountExpenses(TUndoObject* AParent) : TAccountGroup(AParent, 25)
{
    // Only 1, 5, 6 and 7 of the 25 items get a reader here.
    SetModel(1, [](const TPlanFinancialData& D) { return D.Stock().Health().Dollars(); });
    SetModel(5, [](const TPlanFinancialData& D) {
        const TFeedFinancialData& feed = D.Feed();
        return feed.Conservation().BuyCost().Dollars() + feed.CashCrop().BuyCost().Dollars() +
               feed.FeedCrop().BuyCost().Dollars() + feed.BoughtFeed().BuyCost().Dollars();
    });
    SetModel(6, [](const TPlanFinancialData& D) { return D.Stock().Shearing().Dollars(); });
    SetModel(7, [](const TPlanFinancialData& D) {
        float cropping = 0;
        const TFeedFinancialData& feed = D.Feed();
        // Bought feed is left out, as only its purchase cost is counted, under item 5.
        for (const TFeedClassFinancialData* kind : {&feed.Conservation(), &feed.CashCrop(), &feed.FeedCrop()})
            cropping += kind->ProdCost1().Dollars() + kind->RegrassingCost().Dollars();
        return cropping;
    });
}

TAccountCapital::TAccountCapital(TUndoObject* AParent, bool AIsOpen)
    : TAccountGroup(AParent, 8), FIsOpen(AIsOpen)
{
    // The flag is captured by value because the readers run long after the constructor's parameter
    // is gone. It selects the run's starting values for the opening group and its end values for
    // the closing one.
    const auto value = [AIsOpen](const TStockFinancialData& Stock) {
        return (AIsOpen ? Stock.CapValStart() : Stock.CapValEnd()).Dollars();
    };
    SetModel(2, [value](const TPlanFinancialData& D) { return value(D.Sheep()); });
    SetModel(3, [value](const TPlanFinancialData& D) { return value(D.Beef()); });
    SetModel(4, [value](const TPlanFinancialData& D) { return value(D.Deer()); });
    SetModel(5, [AIsOpen](const TPlanFinancialData& D) {
        return (AIsOpen ? D.Feed().CapValStartAll() : D.Feed().CapValEndAll()).Dollars();
    });
}

TAccountMisc::TAccountMisc(TUndoObject* AParent) : TAccountGroup(AParent, 6) {}

std::vector<TAccountItem*> TAccountMisc::StoredOrder() const
{
    // This order is the stored format and replaces the base class's order by index. Swapping the
    // first two would load owner labour as staff labour.
    return {OwnerLabour(), StaffLabour(), TotalArea(), LeaseHoldArea(), NumPaddocks(), WoolWt()};
}

void TAccountMisc::ReadStream(TStream& Stream)
{
    for (TAccountItem* item : StoredOrder())
        item->ReadStream(Stream);
}

void TAccountMisc::WriteStream(TStream& Stream)
{
    for (TAccountItem* item : StoredOrder())
        item->WriteStream(Stream);
}

TAccount::TAccount(TUndoObject* AParent)
    : TFarmObject(AParent), FStartMonth(this), FDuration(this), FIncome(this), FExpenses(this),
      FOpen(this, true), FClose(this, false), FMisc(this), FFutureExpansion1(this), FFutureExpansion2(this)
{}

void TAccount::ReadStream(TStream& Stream)
{
    // Must match WriteStream step for step, the two expansion parts at the end included.
    FStartMonth.ReadStream(Stream);
    FDuration.ReadStream(Stream);
    FIncome.ReadStream(Stream);
    FExpenses.ReadStream(Stream);
    FOpen.ReadStream(Stream);
    FClose.ReadStream(Stream);
    FMisc.ReadStream(Stream);
    FFutureExpansion1.ReadStream(Stream);
    FFutureExpansion2.ReadStream(Stream);
}

void TAccount::WriteStream(TStream& Stream)
{
    FStartMonth.WriteStream(Stream);
    FDuration.WriteStream(Stream);
    FIncome.WriteStream(Stream);
    FExpenses.WriteStream(Stream);
    FOpen.WriteStream(Stream);
    FClose.WriteStream(Stream);
    FMisc.WriteStream(Stream);
    FFutureExpansion1.WriteStream(Stream);
    FFutureExpansion2.WriteStream(Stream);
}
