#include "core/calendar/DateTime.h"
#include "livestock/MobPeriod.h"
#include "livestock/StockClassSchemeList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/StockPeriodSet.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

TDateTime Day(int Year, int Month, int Day)
{
    return EncodeDate(Year, Month, Day);
}

// A mob period whose figures are set directly: per head values, except the
// mob's daily DM, which is per head times the head count.
class TFakeMobPeriod : public TMobPeriod
{
public:
    TSpecies FSpecies = spSheep;
    int FNumber = 0;
    float FStartLiveWt = 0;
    float FEndLiveWt = 0;
    float FBodyWtGain = 0;
    std::array<float, 3> FDMPerHead{};
    std::array<float, 3> FWaste{};
    std::array<float, 3> FPot{};
    std::array<float, 3> FAccess{};
    std::array<float, 10> FMoved{};
    float FWoolShorn = 0;
    float FVelvet = 0;

    TSpecies Species() const override { return FSpecies; }
    int Number() const override { return FNumber; }
    float StartLiveWt() const override { return FStartLiveWt; }
    float EndLiveWt() const override { return FNumber > 0 ? FEndLiveWt : 0; }
    float MeanLiveWt() const override { return (StartLiveWt() + EndLiveWt()) / 2; }
    float BodyWtGain() const override { return FBodyWtGain; }
    float DailyDM(TPeriodPos Position) const override
    {
        return FDMPerHead[Position] * static_cast<float>(FNumber);
    }
    float DailyMEWastePerHead(TPeriodPos Position) const override { return FWaste[Position]; }
    float PotDailyDMForLWGPerHead(TPeriodPos Position) const override { return FPot[Position]; }
    float Accessibility(TPeriodPos Position) const override { return FAccess[Position]; }
    // n head of the transaction, 40 kg live, 20 kg carcass and 4 kg wool a
    // head.
    float TotalNumber(TStockTransaction Transaction) const override { return FMoved[Transaction]; }
    float TotalLiveWt(TStockTransaction Transaction) const override { return FMoved[Transaction] * 40; }
    float TotalCarcassWt(TStockTransaction Transaction) const override { return FMoved[Transaction] * 20; }
    float TotalWoolWt(TStockTransaction Transaction) const override { return FMoved[Transaction] * 4; }
    float WoolShorn() const override { return FWoolShorn; }
    float Velvet() const override { return FVelvet; }
};

// A sheep mob of 100 in a 10-day period, every transaction moving a few.
class StockData : public ::testing::Test
{
protected:
    TFakeMobPeriod Mob;
    TStockPeriod Period;

    void SetUp() override
    {
        for (TPeriod* p : std::initializer_list<TPeriod*>{&Mob, &Period}) {
            p->SetStartDate(Day(2012, 9, 1));
            p->SetEndDate(Day(2012, 9, 10));
        }
        Mob.FNumber = 100;
        Mob.FStartLiveWt = 40;
        Mob.FEndLiveWt = 42;
        Mob.FBodyWtGain = 0.2f;
        Mob.FDMPerHead = {1.0f, 1.2f, 1.4f};
        Mob.FWaste = {1.08f, 2.16f, 3.24f};
        Mob.FPot = {1.5f, 1.6f, 1.7f};
        Mob.FAccess = {2, 4, 0};
        for (std::size_t t = 0; t < Mob.FMoved.size(); ++t)
            Mob.FMoved[t] = static_cast<float>(t + 1);
        Mob.FWoolShorn = 300;
        Mob.FVelvet = 50;
    }
    const TStockData& Data() const { return Period.Data(); }
};

TEST_F(StockData, FilledFromAMobPeriod)
{
    Period.Data().FillFromMobPeriod(Mob);
    const TStockData& data = Data();
    EXPECT_FLOAT_EQ(data.Number().Start().Daily(), 100);
    EXPECT_FLOAT_EQ(data.Number().Daily(), 100);
    EXPECT_FLOAT_EQ(data.LiveWt().Start().PerHead(), 400) << "kg over the period's days";
    EXPECT_FLOAT_EQ(data.LiveWt().Finish().DailyPerHead(), 42);
    EXPECT_FLOAT_EQ(data.LiveWt().DailyPerHead(), 41);
    EXPECT_FLOAT_EQ(data.BodyWtGain().Total(), 200);
    EXPECT_FLOAT_EQ(data.DM().Demand().Start().Daily(), 100);
    EXPECT_FLOAT_EQ(data.DM().Demand().Daily(), 120);
    EXPECT_FLOAT_EQ(data.DM().Demand().Finish().Daily(), 140);
    EXPECT_EQ(data.DM().Supp().Total(), 0) << "a plan without supplements feeds none out";
    EXPECT_FLOAT_EQ(data.DM().Net().Daily(), 120);
    EXPECT_FLOAT_EQ(data.DMWaste().Finish().Daily(), 30);
    EXPECT_FLOAT_EQ(data.DMPot().Daily(), 160);
    EXPECT_FLOAT_EQ(data.DMK().Start().DailyPerHead(), 2);
    // Net per head x the mob's DM over the accessibility: 1 x 100 / 2 at
    // the start, 1.2 x 120 / 4 over the period, none without access.
    EXPECT_FLOAT_EQ(data.MinCov().Start().Daily(), 50);
    EXPECT_FLOAT_EQ(data.MinCov().Daily(), 36);
    EXPECT_EQ(data.MinCov().Finish().Total(), 0);

    EXPECT_EQ(data.Initial().Count(), 1);
    EXPECT_EQ(data.WeanIn().Count(), 2);
    EXPECT_EQ(data.WeanOut().Count(), 3);
    EXPECT_EQ(data.Died().Count(), 4);
    EXPECT_EQ(data.Bought().Count(), 5);
    EXPECT_EQ(data.Sold().Count(), 6);
    EXPECT_EQ(data.TransferOut().Count(), 8);
    EXPECT_EQ(data.Adjust().Count(), 9);
    EXPECT_EQ(data.Final().Count(), 10);
    EXPECT_EQ(data.Sold().TotLiveWt(), 240);
    EXPECT_EQ(data.Sold().TotCarcassWt(), 120);
    EXPECT_EQ(data.TransferIn().Count(), 0) << "the mob's run adds transfers in";
    EXPECT_EQ(data.AgeIn().Count(), 0);
    EXPECT_EQ(data.AgeOut().Count(), 0);
    // Out: sold 6, final 10, transfer out 8, wean out 3; in: initial 1,
    // bought 5, wean in 2: 19 head more out, 40 kg each.
    EXPECT_FLOAT_EQ(data.LiveWtChange(), 19 * 40);
    EXPECT_TRUE(data.Any());
}

TEST_F(StockData, NoHeadGiveNoStockFigures)
{
    Mob.FNumber = 0;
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
    for (const TCase& c : {TCase{spSheep, true, false, false}, TCase{spBeef, false, true, false},
                           TCase{spDeer, false, false, true}, TCase{spDairy, false, false, false}}) {
        SCOPED_TRACE(SpeciesAsString(c.Species).toStdString());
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
            if (scheme.IndexOf(name) == line * 100 + rule)
                names.push_back(name);
        }
    ASSERT_EQ(names.size(), 3u);
    const QString& a = names[0];
    const QString& b = names[1];
    const QString& c = names[2];

    std::array<std::unique_ptr<TFarmPeriod>, 2> periods;
    TFarmPeriodSet set;
    for (int i = 0; i < 2; ++i) {
        periods[i] = std::make_unique<TFarmPeriod>();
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
    EXPECT_EQ(first.Items(0)->Name(), a);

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
    EXPECT_NE(copy.Data().StockClasses1().Items(0), joined.Items(0));
    EXPECT_EQ(copy.Data().StockClasses1().Items(2)->Index(), joined.Items(2)->Index());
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
    data.StockOnFarm().DM().Demand().SetAllTotals(1600 * 10);
    TStockClassData& item = *data.StockClasses1().FindOrCreateByName(QStringLiteral("Nothing"));
    item.StockOnFarm().DM().Demand().SetAllTotals(400 * 10);
    EXPECT_FLOAT_EQ(data.StockOnFarm().DM().Demand().DailyPerGrazeHa(), 20);
    EXPECT_FLOAT_EQ(item.StockOnFarm().DM().Demand().DailyPerGrazeHa(), 5);
    EXPECT_EQ(item.Index(), 0) << "a class the scheme does not make";

    data.Denom().GrazeArea().SetAllTotals(160 * 10);
    data.Denom().SetSupplied(true);
    EXPECT_FLOAT_EQ(data.StockOnFarm().DM().Demand().DailyPerGrazeHa(), 10);
}

} // namespace
