/*
 * Checks how the records of a period are filled and derived: stock figures from a mob's period,
 * crop areas limited to the land, stock classes joined over several periods, and demand per grazed
 * hectare. The stock tests feed fixed energy and intake figures through a fake mob period, so each
 * expected value can be worked out by hand. Totals are kept as sums over the days of a period,
 * which is why the inputs are written as a daily figure times 10 for the ten-day periods used
 * here.
 */
#include "core/calendar/DateTime.h"
#include "core/tests/TestDates.h"
#include "livestock/MobPeriod.h"
#include "livestock/StockClassSchemeList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/StockPeriodSet.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// A period of a sheep mob whose energy and intake are set directly by
// position: DM per head, ME wasted per head, and the potential intake for
// gain and for minimum cover per head.
class TFakeMobPeriod : public TMobPeriod
{
public:
    using TMobPeriod::TMobPeriod;

    // Returned by Species(), so a test can pass the same figures off as those of another species.
    TSpecies FSpecies = spSheep;
    // These arrays are indexed by position: the start, the period as a whole, and the finish.
    std::array<float, 3> FDMPerHead{};
    std::array<float, 3> FWaste{};
    std::array<float, 3> FPot{};
    std::array<float, 3> FPotCover{};

    TSpecies Species() const override { return FSpecies; }

protected:
    // The demand is given as energy, at 10.8 for each kg of DM. With no energy for gain added
    // below, the record's DM demand comes back as exactly FDMPerHead.
    float GetMEMain(TPeriodPos Position) const override { return FDMPerHead[Position] * 10.8f; }
    float GetMEGain(TPeriodPos) const override { return 0; }
    float GetDailyMEWastePerHead(TPeriodPos Position) const override { return FWaste[Position]; }
    float GetMetabolicAge(TPeriodPos) const override { return 1; }
    float GetPotDailyDMForMinCoverPerHead(TPeriodPos Position) const override { return FPotCover[Position]; }
    float GetPotDailyDMForLWGPerHead(TPeriodPos Position) const override { return FPot[Position]; }
};

// A sheep mob of 100 in a 10-day period, starting at 40 kg and gaining
// 0.2 kg a day, every transaction moving a few head of 40 kg live, 20 kg
// carcass and 4 kg wool; one head to start with.
class StockData : public ::testing::Test
{
protected:
    // The order of these members matters: Periods is built on the address of Sheep, and Mob on
    // that of Periods.
    TSheep Sheep;
    TPeriodList Periods{&Sheep, PeriodSetClassOf<TPeriodSet>()};
    TFakeMobPeriod Mob{&Periods};
    TStockPeriod Period;

    void SetUp() override
    {
        // The mob and the record get the same dates. Both ends count, so 1 to 10 September is ten
        // days.
        for (TPeriod* p : std::initializer_list<TPeriod*>{&Mob, &Period}) {
            p->SetStartDate(Day(2012, 9, 1));
            p->SetEndDate(Day(2012, 9, 10));
        }
        Mob.SetNumber(100);
        Mob.SetStartLiveWt(40);
        Mob.SetBodyWtGain(0.2f);
        Mob.FDMPerHead = {1.0f, 1.2f, 1.4f};
        // At 10.8 a kg these are 0.1, 0.2 and 0.3 kg of wasted DM a head, which for 100 head gives
        // the 30 kg expected at the finish.
        Mob.FWaste = {1.08f, 2.16f, 3.24f};
        Mob.FPot = {1.5f, 1.6f, 1.7f};
        // Accessibility 2, 4 and 0 kg a head at the sheep's factor.
        Mob.FPotCover = {2 / Sheep.IParam(), 4 / Sheep.IParam(), 0};
        Mob.SetInitialNumber(1);
        Mob.SetInitialLiveWt(40);
        Mob.SetInitialFleeceWt(4);
        // Each transaction gets its own number of head, its position plus one, so one read in
        // place of another shows up. The weights follow from the head: 6 sold make 240 kg live,
        // 120 kg carcass and 24 kg wool.
        for (int t = stWeanIn; t <= stAdjust; ++t) {
            const auto transaction = static_cast<TStockTransaction>(t);
            Mob.SetTotalNumber(transaction, t + 1);
            Mob.SetTotalLiveWt(transaction, static_cast<float>(t + 1) * 40);
            Mob.SetTotalCarcassWt(transaction, static_cast<float>(t + 1) * 20);
            Mob.SetTotalWoolWt(transaction, static_cast<float>(t + 1) * 4);
        }
        Mob.SetWoolShorn(300);
        Mob.SetVelvet(50);
    }
    const TStockData& Data() const { return Period.Data(); }
};

TEST_F(StockData, FilledFromAMobPeriod)
{
    Period.Data().FillFromMobPeriod(Mob);
    const TStockData& data = Data();
    EXPECT_FLOAT_EQ(data.Number().Start().Daily(), 100);
    EXPECT_FLOAT_EQ(data.Number().Daily(), 100);
    // A weight is summed over the days like the other fields: 40 kg a head for ten days is 400.
    EXPECT_FLOAT_EQ(data.LiveWt().Start().PerHead(), 400) << "kg over the period's days";
    // Ten days at 0.2 kg a day add 2 kg to the 40, and the figure for the period is the mean of
    // start and finish, 41.
    EXPECT_FLOAT_EQ(data.LiveWt().Finish().DailyPerHead(), 42);
    EXPECT_FLOAT_EQ(data.LiveWt().DailyPerHead(), 41);
    // 0.2 kg for 100 head over ten days.
    EXPECT_FLOAT_EQ(data.BodyWtGain().Total(), 200);
    EXPECT_FLOAT_EQ(data.DM().Demand().Start().Daily(), 100);
    EXPECT_FLOAT_EQ(data.DM().Demand().Daily(), 120);
    EXPECT_FLOAT_EQ(data.DM().Demand().Finish().Daily(), 140);
    EXPECT_EQ(data.DM().Supp().Total(), 0) << "a plan without supplements feeds none out";
    EXPECT_FLOAT_EQ(data.DM().Net().Daily(), 120);
    EXPECT_FLOAT_EQ(data.DMWaste().Finish().Daily(), 30);
    EXPECT_FLOAT_EQ(data.DMPot().Daily(), 160);
    // The accessibility is the potential intake for minimum cover times the sheep's factor. The
    // fixture divided by that factor, so the plain 2 comes back.
    EXPECT_FLOAT_EQ(data.DMK().Start().DailyPerHead(), 2);
    // Net per head x the mob's DM over the accessibility: 1 x 100 / 2 at
    // the start, 1.2 x 120 / 4 over the period, none without access.
    EXPECT_FLOAT_EQ(data.MinCov().Start().Daily(), 50);
    EXPECT_FLOAT_EQ(data.MinCov().Daily(), 36);
    // An accessibility of 0 must give a cover of 0 instead of a division by zero.
    EXPECT_EQ(data.MinCov().Finish().Total(), 0);

    EXPECT_EQ(data.Initial().Count(), 1);
    EXPECT_EQ(data.WeanIn().Count(), 2);
    EXPECT_EQ(data.WeanOut().Count(), 3);
    EXPECT_EQ(data.Died().Count(), 4);
    EXPECT_EQ(data.Bought().Count(), 5);
    EXPECT_EQ(data.Sold().Count(), 6);
    EXPECT_EQ(data.TransferOut().Count(), 8);
    EXPECT_EQ(data.Adjust().Count(), 9);
    // SetUp gives no final head; the figure comes from the mob's number, not from a transaction.
    EXPECT_EQ(data.Final().Count(), 100) << "the head at the end";
    EXPECT_EQ(data.Sold().TotLiveWt(), 240);
    EXPECT_EQ(data.Sold().TotCarcassWt(), 120);
    EXPECT_EQ(data.TransferIn().Count(), 0) << "the mob's run adds transfers in";
    EXPECT_EQ(data.AgeIn().Count(), 0);
    EXPECT_EQ(data.AgeOut().Count(), 0);
    // Out: sold 6, transfer out 8, wean out 3 at 40 kg and the final 100 at
    // 42 kg; in: initial 1, bought 5, wean in 2 at 40 kg.
    EXPECT_FLOAT_EQ(data.LiveWtChange(), (6 + 8 + 3) * 40 + 100 * 42 - (1 + 5 + 2) * 40);
    EXPECT_TRUE(data.Any());
}

TEST_F(StockData, NoHeadGiveNoStockFigures)
{
    // Only the head is taken away. The weights, intakes and transactions of SetUp stay on the mob,
    // and still the listed fields must be 0 at all three positions and Any() must be false.
    Mob.SetNumber(0);
    Period.Data().FillFromMobPeriod(Mob);
    const TStockData& data = Data();
    for (const TCompoundField* field : {&data.Number(), &data.LiveWt(), &data.DM().Demand(), &data.DMWaste(),
                                        &data.DMPot(), &data.DMK(), &data.MinCov(), &data.DMSheep()}) {
        EXPECT_EQ(field->Start().Total(), 0);
        EXPECT_EQ(field->Total(), 0);
        EXPECT_EQ(field->Finish().Total(), 0);
    }
    EXPECT_EQ(data.BodyWtGain().Total(), 0);
    EXPECT_FALSE(data.Any());
}

TEST_F(StockData, EachSpeciesFillsItsOwnDemandAndHarvest)
{
    struct TCase
    {
        TSpecies Species;
        bool Sheep, Beef, Deer;
    };
    // Dairy is the case that belongs to none of the three: its demand goes into no species field,
    // and its wool and velvet are left out.
    for (const TCase& c : {TCase{spSheep, true, false, false}, TCase{spBeef, false, true, false},
                           TCase{spDeer, false, false, true}, TCase{spDairy, false, false, false}}) {
        SCOPED_TRACE(SpeciesAsString(c.Species).toStdString());
        // A new record for each species, so figures of the previous one cannot be mistaken for
        // this one's.
        TStockPeriod period;
        period.SetStartDate(Period.StartDate());
        period.SetEndDate(Period.EndDate());
        Mob.FSpecies = c.Species;
        period.Data().FillFromMobPeriod(Mob);
        const TStockData& data = period.Data();
        EXPECT_FLOAT_EQ(data.DMSheep().Daily(), c.Sheep ? 120 : 0);
        EXPECT_FLOAT_EQ(data.DMBeef().Finish().Daily(), c.Beef ? 140 : 0);
        EXPECT_FLOAT_EQ(data.DMDeer().Start().Daily(), c.Deer ? 100 : 0);
        EXPECT_EQ(data.WoolShorn().Total(), c.Sheep ? 300 : 0);
        EXPECT_EQ(data.Sold().TotWoolWt(), c.Sheep ? 24 : 0);
        EXPECT_EQ(data.Velvet().Total(), c.Deer ? 50 : 0);
    }
}

TEST(LandData, CropsShrinkToTheLandAndLeaveNoRoomForNitrogen)
{
    TFarmPeriod period;
    period.SetStartDate(Day(2012, 9, 1));
    period.SetEndDate(Day(2012, 9, 10));
    TLandData& land = period.Data().Land();
    land.TotalArea().SetAllTotals(50 * 10);
    land.CashCropArea().SetAllTotals(30 * 10);
    land.FeedCropArea().SetAllTotals(20 * 10);
    land.ConsCropArea().SetAllTotals(10 * 10);
    land.NGrowthArea().SetAllTotals(15 * 10);

    // The crops ask for 30 + 20 + 10 = 60 ha of the 50 there are, so they shrink by 50/60 and the
    // cash crop falls from 30 to 25 ha. They then fill the land, which leaves 0 of the 15 ha for
    // nitrogen. The effective area is the 50 ha less the 25 of the cash crop.
    land.ValidateAreas();
    EXPECT_FLOAT_EQ(land.CropArea(), 50);
    EXPECT_FLOAT_EQ(land.CashCropArea().Daily(), 25);
    EXPECT_EQ(land.CashCropArea().Start().Daily(), 30) << "only the totals change";
    EXPECT_NEAR(land.NGrowthArea().Daily(), 0, 1e-4);
    EXPECT_FLOAT_EQ(land.EffectiveArea(), 25);
}

TEST(DemandData, ClassesOfTwoRecordsJoinInSchemeOrder)
{
    // Three classes of the scheme, in its order.
    const TStockClassScheme& scheme = *StockClassSchemes.Current();
    std::vector<QString> names;
    for (int line = 0; line < scheme.Count() && names.size() < 3; ++line)
        for (int rule = 0; rule < scheme.Lines(line)->Count() && names.size() < 3; ++rule) {
            const QString& name = scheme.Lines(line)->Rules(rule)->NewStockClass();
            // A class's index is its line times 100 plus its rule. The test skips a name whose
            // index leads to another rule, so the three names are distinct and their indexes rise.
            if (scheme.IndexOf(name) == line * 100 + rule)
                names.push_back(name);
        }
    ASSERT_EQ(names.size(), 3u);
    const QString& a = names[0];
    const QString& b = names[1];
    const QString& c = names[2];

    // The array owns the periods, while the set is only handed their addresses. Declared first,
    // the periods outlive the set.
    std::array<std::unique_ptr<TFarmPeriod>, 2> periods;
    TFarmPeriodSet set;
    for (int i = 0; i < 2; ++i) {
        periods[i] = std::make_unique<TFarmPeriod>();
        // The second period starts the day after the first ends: 1 to 10 and 11 to 20 September.
        periods[i]->SetStartDate(Day(2012, 9, 1 + 10 * i));
        periods[i]->SetEndDate(Day(2012, 9, 10 + 10 * i));
        set.AddPointer(periods[i].get());
    }
    // Made in the order opposite to the scheme's.
    TStockClassDataList& first = periods[0]->Data().StockClasses1();
    first.FindOrCreateByName(b)->StockOnFarm().Number().SetAllTotals(10 * 10);
    first.FindOrCreateByName(a)->StockOnFarm().Number().SetAllTotals(20 * 10);
    TStockClassDataList& second = periods[1]->Data().StockClasses1();
    second.FindOrCreateByName(c)->StockOnFarm().Number().SetAllTotals(30 * 10);
    second.FindOrCreateByName(b)->StockOnFarm().Number().SetAllTotals(40 * 10);
    // The class made last stands first, so the list puts a new class in its scheme place as it is
    // added.
    EXPECT_EQ(first.Items(0)->Name(), a);

    // Only b is in both periods. Its totals add up, 100 + 400 = 500, and over the joined 20 days
    // that is 25 a day, the mean of 10 and 40.
    const TStockClassDataList& joined = set.Data().StockClasses1();
    ASSERT_EQ(joined.Count(), 3);
    EXPECT_EQ(joined.Items(0)->Name(), a);
    EXPECT_EQ(joined.Items(1)->Name(), b);
    EXPECT_EQ(joined.Items(2)->Name(), c);
    EXPECT_FLOAT_EQ(joined.Items(1)->StockOnFarm().Number().Total(), 500);
    EXPECT_FLOAT_EQ(joined.Items(1)->StockOnFarm().Number().Daily(), 25);
    EXPECT_EQ(joined.FindByName(b), joined.Items(1));

    // Copied, a record's classes are its own; cleared, it has none.
    TFarmPeriod copy;
    copy.Data().CopyFrom(set.Data());
    ASSERT_EQ(copy.Data().StockClasses1().Count(), 3);
    // The copy must hold objects of its own; sharing them would let the Clear() below reach into
    // the set's record.
    EXPECT_NE(copy.Data().StockClasses1().Items(0), joined.Items(0));
    EXPECT_EQ(copy.Data().StockClasses1().Items(2)->Index(), joined.Items(2)->Index());
    // Set only so that the check after Clear() can show that the flag is reset along with the
    // classes.
    copy.Data().Denom().SetSupplied(true);
    copy.Data().Clear();
    EXPECT_EQ(copy.Data().StockClasses1().Count(), 0);
    EXPECT_EQ(copy.Data().StockClasses1().FindByName(a), nullptr);
    EXPECT_FALSE(copy.Data().Denom().Supplied());
}

TEST(DemandData, StockRecordsTakeTheFarmRecordsAreas)
{
    TFarmPeriod period;
    period.SetStartDate(Day(2012, 9, 1));
    period.SetEndDate(Day(2012, 9, 10));
    TDemandData& data = period.Data();
    data.Land().GrazeArea().SetAllTotals(80 * 10);
    data.StockToWrite(false).DM().Demand().SetAllTotals(1600 * 10);
    TStockClassData& item = *data.StockClasses1().FindOrCreateByName(QStringLiteral("Nothing"));
    item.StockOnFarm().DM().Demand().SetAllTotals(400 * 10);
    // 1600 kg a day over the 80 ha of the land record is 20 a ha. The class has no area of its own
    // and divides its 400 kg by the same 80 ha, which gives 5.
    EXPECT_FLOAT_EQ(data.StockOnFarm().DM().Demand().DailyPerGrazeHa(), 20);
    EXPECT_FLOAT_EQ(item.StockOnFarm().DM().Demand().DailyPerGrazeHa(), 5);
    EXPECT_EQ(item.Index(), 0) << "a class the scheme does not make";

    data.Denom().GrazeArea().SetAllTotals(160 * 10);
    // Once marked as supplied, the 160 ha of this record take the place of the land record's 80 as
    // the divisor, and 1600 kg a day becomes 10 a ha.
    data.Denom().SetSupplied(true);
    EXPECT_FLOAT_EQ(data.StockOnFarm().DM().Demand().DailyPerGrazeHa(), 10);
}

} // namespace
