/*
 * Checks how sales and purchases are gathered into groups by mob name and kind, summed, and closed
 * with a summary group. The first tests fill the data by hand with rows that have no event behind
 * them. The later ones build two linked farms, add sales, purchases and transfers to their mobs,
 * and rebuild the data from those. Transfers have to be resolved before the rebuild, and the
 * groups are then read by index in the order that the layout check has just confirmed.
 */
#include "views/stock/SaleData.h"

#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "livestock/Mob.h"
#include "livestock/tests/LinkedFarms.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

// A row of its own, not an event's.
TSaleRow* AddRow(TSaleData& Data, const QString& Mob, TSaleType Type, std::int32_t Ewes, float Weight,
                 float Income, std::int32_t Lambs = 0)
{
    // The kind is used twice: it picks the group together with the name, and it is set on the row
    // itself, which the summary test reads back.
    TSaleRow* row = Data.FindOrCreate(Mob, Type)->AddRow();
    row->SetRowType(Type);
    row->Ewes().SetNumber(Ewes);
    row->Ewes().SetWeight(Weight);
    row->Ewes().SetIncome(Income);
    row->Lambs().SetNumber(Lambs);
    return row;
}

// Writes each group as its name, a space and its kind, for example "Ewes works". The kind's enum
// value is the index into the table, so the table must keep the enum's order. The summary group
// has no mob name and comes out as " total".
QStringList Layout(const TSaleData& Data)
{
    static const char* const kinds[] = {"store", "works", "internal", "total"};
    QStringList groups;
    for (int g = 0; g < Data.Count(); ++g)
        groups << Data.Groups(g)->Mob() + QLatin1Char(' ') +
                      QLatin1String(kinds[Data.Groups(g)->GroupType()]);
    return groups;
}

TEST(SaleData, OnePassOfSortPutsAMobsKindsInOrder)
{
    TSaleData data;
    // Internal, works and store go in, and works, store, internal is expected: the internal group
    // moves behind the other two, which keep the order they were added in. The fifth row, a second
    // store sale of Ewes, joins an existing group, so there are four groups.
    for (const TSaleType type : {stInternal, stWorks, stStore})
        AddRow(data, QStringLiteral("Ewes"), type, 1, 1, 1);
    AddRow(data, QStringLiteral("Hoggets"), stWorks, 1, 1, 1);
    AddRow(data, QStringLiteral("Ewes"), stStore, 1, 1, 1);
    EXPECT_EQ(data.Count(), 4) << "a name and kind finds its group again";
    data.Sort();
    EXPECT_EQ(Layout(data), (QStringList{"Ewes works", "Ewes store", "Ewes internal", "Hoggets works"}));
    EXPECT_EQ(data.Groups(1)->RowCount(), 2);
    // This lookup adds an empty group to the data, so it comes after the checks on count and
    // layout.
    EXPECT_EQ(data.FindOrCreate(QStringLiteral("ewes"), stStore)->RowCount(), 0) << "names match exactly";
}

TEST(SaleData, TheSummaryHasARowPerKindAndATotalOnlyForSeveral)
{
    struct TCase
    {
        std::vector<TSaleType> Kinds;
        std::vector<TSaleType> Summary;
    };
    // One kind needs no total, since its own row would say the same. In the third case the kinds
    // go in as internal, store and the summary still lists store first. With no rows at all the
    // summary group is still there, but empty.
    const TCase cases[] = {
        {{stStore, stWorks}, {stStore, stWorks, stTotal}},
        {{stWorks}, {stWorks}},
        {{stInternal, stStore}, {stStore, stInternal, stTotal}},
        {{}, {}},
    };
    for (const TCase& c : cases) {
        TSaleData data;
        for (const TSaleType type : c.Kinds)
            AddRow(data, QStringLiteral("Ewes"), type, 1, 1, 1);
        data.AddSummary();
        const TSaleGroup& summary = *data.Groups(data.Count() - 1);
        ASSERT_EQ(summary.GroupType(), stTotal);
        std::vector<TSaleType> rows;
        for (int r = 0; r < summary.RowCount(); ++r)
            rows.push_back(summary.Rows(r)->RowType());
        EXPECT_EQ(rows, c.Summary);
        // The row count runs over all groups, the summary's included: two sales of different kinds
        // give 2 + 3 = 5 rows, one sale gives 1 + 1 = 2. The index just past the last row answers
        // null.
        EXPECT_EQ(data.RowCount(), static_cast<int>(c.Kinds.size() + c.Summary.size()));
        EXPECT_EQ(data.Rows(data.RowCount()), nullptr);
    }
}

TEST(SaleData, AggregatesSumByKindAndGuardTheirDivisions)
{
    TSaleData data;
    AddRow(data, QStringLiteral("Ewes"), stStore, 10, 40, 1000);
    AddRow(data, QStringLiteral("Ewes"), stStore, 10, 0, 500); // not weighed
    AddRow(data, QStringLiteral("Ewes"), stWorks, 5, 20, 600, 3);
    data.AddSummary();
    // Store has 20 head, of which 10 were weighed at 40, so the mean weight stays 40 and is not
    // halved by the unweighed row. Income is 1000 + 500 = 1500, or 75 a head over all 20. The
    // income per kg takes the mean weight for all 20 head: 1500 / (20 x 40) = 1.875.
    const TSaleTotals store = data.Totals(stStore, atEwe);
    EXPECT_EQ(store.Number, 20);
    EXPECT_EQ(store.NumberWithWt, 10);
    EXPECT_FLOAT_EQ(store.Weight, 40) << "weighed animals only";
    EXPECT_FLOAT_EQ(store.IncomePerHead, 75);
    EXPECT_FLOAT_EQ(store.IncomePerKg, 1500.0f / 800);
    EXPECT_EQ(data.Number(stTotal, atEwe), 25);
    EXPECT_EQ(data.Number(stTotal, atLamb), 3);
    EXPECT_FLOAT_EQ(data.Income(stTotal, atEwe), 2100) << "the summary rows add nothing";
    // No internal row was added, so head count and weight are both zero here; the averages must
    // come back as 0, not as the result of a division by zero.
    const TSaleTotals none = data.Totals(stInternal, atEwe);
    EXPECT_EQ(none.Weight, 0);
    EXPECT_EQ(none.IncomePerHead, 0);
    EXPECT_EQ(none.IncomePerKg, 0);
    EXPECT_TRUE(data.AnyCwt());
    EXPECT_TRUE(data.AnyLwt());
    EXPECT_TRUE(data.AnyLambs());
    EXPECT_TRUE(data.MeanDateAsString(stTotal).isEmpty()) << "rows without events have no date";

    TSaleData huge;
    // The largest 32-bit number plus one more head does not fit, and the sum has to throw instead
    // of wrapping round to a negative count.
    AddRow(huge, QStringLiteral("Ewes"), stStore, std::numeric_limits<std::int32_t>::max(), 1, 1);
    AddRow(huge, QStringLiteral("Ewes"), stStore, 1, 1, 1);
    EXPECT_THROW(huge.Totals(stStore, atEwe), std::overflow_error);
}

// Ewes of the farm Home, 100 head of 60 kg from July 2012, their trades
// run through the model.
class SaleCollection : public LinkedFarms
{
protected:
    SaleCollection()
    {
        Home = AddFarm(QStringLiteral("Home"));
        Ewes = AddMob(*Home, QStringLiteral("Ewes"));
        Open(*Ewes, 100, 60, 0);
        Hill = AddFarm(QStringLiteral("Hill"));
        Open(*AddMob(*Hill, QStringLiteral("Wethers")), 50, 40, 0);
        // Rams belong to a second enterprise in Home's own plan, so a transfer between them and
        // Ewes is internal, while one to Hill leaves the farm.
        TEnterprise* second =
            Home->Plans().Plan()->Enterprises().FindOrCreateEnterprise1(QStringLiteral("Sheep 2"), spSheep);
        Rams = second->Mobs().AddSpeciesItem(spSheep);
        Rams->Names().SetByCode(201207, QStringLiteral("Rams"));
        Open(*Rams, 20, 80, 0);
    }
    TSale* AddSale(TMob& Mob, TDateTime Date, TSaleDest Dest, std::int32_t Number)
    {
        // The event's sets are refreshed last, once date, destination and number are in place.
        auto* sale = Mob.Events().AddEvent<TSale>();
        sale->SetEventDate(Date);
        sale->SetDest(Dest);
        sale->Sell().SetVerb(svNumber);
        sale->Sell().SetNumber(Number);
        Mob.Events().RefreshSets();
        return sale;
    }
    TSaleData Collect(TMob* Mob, bool Purchases = false)
    {
        TSaleData data;
        // A mob is collected by itself; with a null mob Home's whole plan is passed instead. The
        // last argument switches from sales to purchases.
        data.Rebuild(Mob, nullptr, Mob ? nullptr : Home->Plans().Plan(), *Home->Cal(), Purchases);
        return data;
    }

    TFarm* Home = nullptr;
    TFarm* Hill = nullptr;
    TMob* Ewes = nullptr;
    TMob* Rams = nullptr;
};

TEST_F(SaleCollection, SalesAreListedByNameInForceAndKind)
{
    AddSale(*Ewes, Day(2012, 10, 5), sdWorks, 10);
    AddSale(*Ewes, Day(2012, 10, 6), sdStore, 11);
    AddSale(*Ewes, Day(2012, 10, 7), sdTransfer, 12);
    AddSale(*Ewes, Day(2012, 10, 8), sdStore, 4)->SetIsNull(true);
    AddSale(*Ewes, Day(2013, 8, 1), sdStore, 4);
    AddTransfer(*Ewes, Day(2012, 11, 1), QStringLiteral("[Hill] Sheep: Wethers"), 5);
    AddTransfer(*Ewes, Day(2012, 11, 2), QStringLiteral("Sheep 2: Rams"), 6);
    auto* death = Ewes->Events().AddEvent<TDeath>();
    death->SetEventDate(Day(2012, 11, 3));
    // The mob is called Old Ewes from March 2013, so its April sale falls into a group of its own
    // although the animals are the same.
    Ewes->Names().SetByCode(201303, QStringLiteral("Old Ewes"));
    AddSale(*Ewes, Day(2013, 4, 2), sdStore, 7);
    // Transfers name their target as text, such as "[Hill] Sheep: Wethers", and must be linked to
    // the real mobs before the data is collected.
    Root.ResolveAllTransfers();

    const TSaleData data = Collect(Ewes);
    EXPECT_EQ(Layout(data),
              (QStringList{"Ewes store", "Ewes works", "Ewes internal", "Old Ewes store", " total"}))
        << "works before store after the sort; the transfer to another farm is a store sale";
    const TSaleGroup& store = *data.Groups(0);
    ASSERT_EQ(store.RowCount(), 2);
    EXPECT_EQ(store.Rows(0)->Destination(), QStringLiteral("Store"));
    EXPECT_EQ(store.Rows(1)->Destination(), QStringLiteral("[Hill] Sheep: Wethers"));
    EXPECT_EQ(store.Rows(1)->Ewes().Number(), 5);
    EXPECT_EQ(data.Groups(1)->Rows(0)->Destination(), QStringLiteral("Works"));
    EXPECT_EQ(data.Groups(2)->Rows(0)->Destination(), QStringLiteral("Sheep 2: Rams"));
    EXPECT_EQ(data.Groups(3)->Rows(0)->Ewes().Number(), 7);
    EXPECT_EQ(data.Groups(4)->RowCount(), 4) << "store, works, internal and all";

    // A works sale weighs its carcasses, the others their live weight.
    const TSaleSubRow& works = data.Groups(1)->Rows(0)->Ewes();
    const TSaleSubRow& sold = store.Rows(0)->Ewes();
    EXPECT_GT(works.Weight(), 0);
    // Both sales come from one mob a day apart, so their live weights hardly differ; a works
    // weight under 0.7 of the store weight shows that it is the carcass.
    EXPECT_LT(works.Weight(), sold.Weight() * 0.7f);
    EXPECT_EQ(data.Groups(1)->Rows(0)->Mob(), Ewes);
    // The store count is the 11 sold, the 5 sent to Hill and the 7 sold under the later name. The
    // 4 switched off and the 4 of August 2013 are left out.
    EXPECT_EQ(data.Number(stStore, atEwe), 11 + 5 + 7);
}

TEST_F(SaleCollection, TheMeanDateWeighsTheAdultsOfEachEvent)
{
    AddSale(*Ewes, Day(2012, 10, 1), sdStore, 10);
    AddSale(*Ewes, Day(2012, 10, 31), sdStore, 30);
    const TSaleData data = Collect(Ewes);
    ASSERT_EQ(data.Number(stStore, atEwe), 40);
    // Three quarters of 30 days is 22.5; the half day is dropped, and 22 days after 1 October is
    // the 23rd.
    EXPECT_EQ(data.MeanDate(stStore), Day(2012, 10, 23)) << "1 Oct + 30 days x 3/4, whole days";
    EXPECT_EQ(data.MeanDateAsString(stStore), QStringLiteral("[23 Oct 12]"));
    EXPECT_TRUE(data.MeanDateAsString(stWorks).isEmpty());
}

TEST_F(SaleCollection, PurchasesAreTheBoughtAndTheTransfersInThatAreValued)
{
    auto* bought = Ewes->Events().AddEvent<TPurchase>();
    bought->SetEventDate(Day(2012, 9, 1));
    bought->SetBaseNumber(15);
    bought->Adult().SetLiveWt(50);
    // The transfer is entered on the Rams' side and must turn up among the purchases of Ewes, with
    // the Rams as the place it came from.
    AddTransfer(*Rams, Day(2012, 11, 2), QStringLiteral("Sheep: Ewes"), 6);
    AddTransferIn(*Ewes, Day(2012, 12, 4), QString(), 4);
    Root.ResolveAllTransfers();
    const TSaleData data = Collect(Ewes, true);
    EXPECT_EQ(Layout(data), (QStringList{"Ewes store", "Ewes internal", " total"}))
        << "an arrival from off the farm is not valued";
    EXPECT_EQ(data.Groups(0)->Rows(0)->Ewes().Number(), 15);
    EXPECT_FLOAT_EQ(data.Groups(0)->Rows(0)->Ewes().Weight(), 50);
    EXPECT_EQ(data.Groups(1)->Rows(0)->Destination(), QStringLiteral("Sheep 2: Rams"));

    // Rams have only sent animals away, so the plan's purchases come to the same rows as those of
    // Ewes alone.
    const TSaleData plan = Collect(nullptr, true);
    EXPECT_EQ(plan.RowCount(), data.RowCount()) << "the plan gathers every enterprise's mobs";
}

} // namespace
