/*
 * Adds up the carcass, wool and velvet weights of a plan's mobs into rows by product and species,
 * with columns for opening, movements and closing. Build lays out the full set of rows, adds the
 * mobs, takes the overall totals and prunes last. Until then a TProductionRow value is also the
 * row's position in FList; pruning shifts the positions, so no row may be looked up by that enum
 * afterwards.
 */
#include "finance/dump/FarmProductionData.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Acquire.h"
#include "events/dispose/DisposeEvent.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"

#include <algorithm>

namespace {

// The rows Build makes, in order.
enum TProductionRow
{
    prSheep,
    prSheepCarcass,
    prWool,
    prSheepTotal,
    prBeef,
    prBeefCarcass,
    prBeefTotal,
    prDeer,
    prDeerCarcass,
    prVelvet,
    prDeerTotal,
    prDairy,
    prDairyCarcass,
    prMilk,
    prDairyTotal,
    prGrandTotal,
    // Not a row but the number of them, which sizes RowSpecs.
    prRowCount
};

struct TRowSpec
{
    const char* Caption;
    int Group;
    bool IsHeading;
};

// Entry i describes the row whose enum value is i, so a row added to one list needs its place in
// the other: entry 2, "Wool", is prWool.
constexpr TRowSpec RowSpecs[prRowCount] = {
    {"Sheep", 1, true},    {"Carcass", 1, false}, {"Wool", 1, false},  {"Total", 1, false},
    {"Beef", 2, true},     {"Carcass", 2, false}, {"Total", 2, false}, {"Deer", 3, true},
    {"Carcass", 3, false}, {"Velvet", 3, false},  {"Total", 3, false}, {"Dairy", 4, true},
    {"Carcass", 4, false}, {"Milk", 4, false},    {"Total", 4, false}, {"Total", 4, true},
};

// The carcass and total rows of each species.
constexpr TProductionRow CarcassRow[] = {prSheepCarcass, prBeefCarcass, prDeerCarcass, prDairyCarcass};
// AddMob indexes both arrays with the mob's species, so their entries must follow the order of the
// TSpecies values.
constexpr TProductionRow TotalRow[] = {prSheepTotal, prBeefTotal, prDeerTotal, prDairyTotal};

using TAmount = float TFarmProductionRow::*;

} // namespace

// Each column is tested by itself, so movements that cancel out, such as Buy 50 and Sell 50, still
// keep a row from being empty.
bool TFarmProductionRow::Empty() const
{
    return Open == 0 && WeanOut == 0 && WeanIn == 0 && Buy == 0 && Sell == 0 && TrOut == 0 && TrIn == 0 &&
           Close == 0;
}

void TFarmProductionData::Clear()
{
    FList.clear();
    FTotWool = 0;
    FTotVelvet = 0;
    FTotMeat = 0;
    FTotMilk = 0;
    FTotSheepMeat = 0;
    FTotBeefMeat = 0;
    FTotDeerMeat = 0;
}

// The row lives on the heap, so the returned reference stays good while FList grows; it ends when
// the row is cleared or pruned.
TFarmProductionRow& TFarmProductionData::AddRow(const QString& Caption, int Group, bool IsHeading)
{
    auto row = std::make_unique<TFarmProductionRow>();
    row->SetCaption(Caption);
    row->SetGroup(Group);
    row->SetIsHeading(IsHeading);
    FList.push_back(std::move(row));
    return *FList.back();
}

void TFarmProductionData::Build(TPlan& APlan)
{
    // Without this a second Build would append its rows behind the old ones, and the enum
    // positions would still point at the old.
    Clear();
    for (const TRowSpec& spec : RowSpecs)
        AddRow(QString::fromLatin1(spec.Caption), spec.Group, spec.IsHeading);
    TEnterpriseList& enterprises = APlan.Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m)
            if (mobs.Mobs(m)->Ownership() != osGrazedOff)
                AddMob(*mobs.Mobs(m));
    }
    // Net figures are read by enum position, so they must be taken before PruneRows.
    const auto net = [this](TProductionRow Row) { return FList[Row]->Net(); };
    FTotWool = net(prWool);
    FTotVelvet = net(prVelvet);
    FTotMeat = net(prSheepCarcass) + net(prBeefCarcass) + net(prDeerCarcass) + net(prDairyCarcass);
    FTotMilk = net(prMilk);
    FTotSheepMeat = net(prSheepCarcass);
    FTotBeefMeat = net(prBeefCarcass);
    FTotDeerMeat = net(prDeerCarcass);
    PruneRows();
}

// Adds each weight to the product's row, the species' total and the grand total at once, so no
// later pass sums the rows. A beef sale of 500 raises Sell by 500 in prBeefCarcass, prBeefTotal
// and prGrandTotal.
void TFarmProductionData::AddMob(TMob& Mob)
{
    const TSpecies species = Mob.Species();
    const bool sheep = species == spSheep;
    TFarmProductionRow& carcass = *FList[CarcassRow[species]];
    TFarmProductionRow& total = *FList[TotalRow[species]];
    TFarmProductionRow& grand = *FList[prGrandTotal];
    // Column is a pointer to member, which lets one helper serve whichever column the event calls
    // for.
    const auto addMeat = [&](TAmount Column, float Kg) {
        carcass.*Column += Kg;
        total.*Column += Kg;
        grand.*Column += Kg;
    };
    const auto addTo = [&](TProductionRow Row, TAmount Column, float Kg) {
        // unique_ptr has no ->* operator, hence the get().
        FList[Row].get()->*Column += Kg;
        total.*Column += Kg;
        grand.*Column += Kg;
    };

    TMobPeriodSet& display = *Mob.MobPeriods().Display();
    // Opening comes from the first period's initial state and closing from the last one's final
    // state; with a single period both come from it, and with none the two columns gain nothing.
    if (display.Count() > 0) {
        const TMobPeriod& first = *display.Periods(0);
        const TMobPeriod& last = *display.Periods(display.Count() - 1);
        addMeat(&TFarmProductionRow::Open, first.TotalCarcassWt(stInitial));
        addMeat(&TFarmProductionRow::Close, last.TotalCarcassWt(stFinal));
        if (sheep) {
            addTo(prWool, &TFarmProductionRow::Open, first.TotalWoolWt(stInitial));
            addTo(prWool, &TFarmProductionRow::Close, last.TotalWoolWt(stFinal));
        }
    }

    const TMonthRange& range = Mob.Cal()->Display();
    TEventList& list = Mob.Events();
    // The display set is read just below, so stale sets are rebuilt first.
    if (list.SetsStale())
        list.RefreshSets();
    const TEventSet& events = list.Display();
    for (int i = 0; i < events.Count(); ++i) {
        TMobEvent* event = events.Events(i);
        // Being in the display set is not enough: null events and those dated outside the
        // displayed range add nothing.
        if (event->IsNull() || !range.DateInRange(event->EventDate()))
            continue;
        switch (event->EventType()) {
        case etSale:
        case etTransferOut: {
            auto& dispose = static_cast<TDisposeEvent&>(*event);
            const TAmount adults =
                event->EventType() == etSale ? &TFarmProductionRow::Sell : &TFarmProductionRow::TrOut;
            const TDisposeAge& main = dispose.Sold(saMain);
            addMeat(adults, main.TotalCarcWt());
            if (sheep)
                addTo(prWool, adults, main.TotalFleeceWt());
            // Offspring go to WeanOut for a sale and a transfer alike; only the main age group
            // follows the choice of Sell or TrOut.
            if (dispose.IsOffspring()) {
                const TDisposeAge& young = dispose.Sold(saMinor);
                addMeat(&TFarmProductionRow::WeanOut, young.TotalCarcWt());
                if (sheep)
                    addTo(prWool, &TFarmProductionRow::WeanOut, young.TotalFleeceWt());
            }
            break;
        }
        case etPurchase:
        case etWeanIn:
        case etTransferIn: {
            auto& acquire = static_cast<TAcquire&>(*event);
            const TAmount column = event->EventType() == etPurchase ? &TFarmProductionRow::Buy
                                   : event->EventType() == etWeanIn ? &TFarmProductionRow::WeanIn
                                                                    : &TFarmProductionRow::TrIn;
            addMeat(column, acquire.TotCarcWt());
            if (sheep)
                addTo(prWool, column, acquire.Adult().TotWoolWt());
            break;
        }
        // Shorn wool is entered under Sell, the column that also takes the fleeces of sheep sold,
        // so that figure is both together.
        case etShear:
            if (sheep)
                addTo(prWool, &TFarmProductionRow::Sell, static_cast<TShear&>(*event).TotalFleece());
            break;
        case etVelvet:
            if (species == spDeer)
                addTo(prVelvet, &TFarmProductionRow::Sell, static_cast<TVelvet&>(*event).TotalVelvet());
            break;
        default:
            break;
        }
    }
}

// The product rows decide: an empty one goes, and a species' heading and total go only when all
// its products have gone. Deer with carcass but no velvet lose just the velvet row. The grand
// total is never marked, so a plan without mobs ends with that single row.
void TFarmProductionData::PruneRows()
{
    const auto mark = [this](TProductionRow Row) { FList[Row]->SetDeleteMe(true); };
    const auto marked = [this](TProductionRow Row) { return FList[Row]->DeleteMe(); };
    for (const TProductionRow product :
         {prSheepCarcass, prWool, prBeefCarcass, prDeerCarcass, prVelvet, prDairyCarcass, prMilk})
        if (FList[product]->Empty())
            mark(product);
    if (marked(prSheepCarcass) && marked(prWool)) {
        mark(prSheep);
        mark(prSheepTotal);
    }
    if (marked(prDeerCarcass) && marked(prVelvet)) {
        mark(prDeer);
        mark(prDeerTotal);
    }
    if (marked(prDairyCarcass) && marked(prMilk)) {
        mark(prDairy);
        mark(prDairyTotal);
    }
    if (marked(prBeefCarcass))
        mark(prBeef);
    // It would repeat the carcass row.
    mark(prBeefTotal);
    // Rows are only marked up to here, because erasing one earlier would shift the others under
    // the enum positions that mark and marked use. The remaining rows keep their order.
    std::erase_if(FList, [](const std::unique_ptr<TFarmProductionRow>& Row) { return Row->DeleteMe(); });
}
