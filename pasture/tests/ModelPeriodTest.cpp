#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "core/tests/TestDates.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

#include <gtest/gtest.h>

namespace {

// Covers (kg DM/ha) of the three pools at one end of a period, on its
// grazed area.
void SetCovers(TModelPeriod& Period, TSimpleField& (TCoverField::*End)(), float Green, float Dead, float Stem)
{
    TPastureData& pasture = Period.Data().Pasture();
    const float area = Period.Data().GrazeArea(ppMean);
    (pasture.GreenCover().*End)().SetTotal(Green * area);
    (pasture.DeadCover().*End)().SetTotal(Dead * area);
    (pasture.StemCover().*End)().SetTotal(Stem * area);
}

// Ten-day model periods from 1 July 2012 on 10 ha grazed.
class ModelPeriods : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TModelPeriodList List{nullptr};

    TModelPeriod& Add(int Count = 1)
    {
        TModelPeriod* period = nullptr;
        for (int i = 0; i < Count; ++i) {
            const TDateTime start =
                List.ItemCount() == 0 ? Day(2012, 7, 1) : List.FPeriods(List.ItemCount() - 1)->EndDate() + 1;
            period = List.Add();
            period->SetStartDate(start);
            period->SetEndDate(start + 9);
            period->Data().Feed().GrazeArea().SetAllTotals(10 * 10);
        }
        return *period;
    }
    TModelPeriod& Period(int Index) { return *static_cast<TModelPeriod*>(List.FPeriods(Index)); }
    // Every period's covers, green only, at its start and finish.
    void SetCoverLine(std::initializer_list<std::pair<float, float>> Covers)
    {
        int i = 0;
        for (const auto& [start, finish] : Covers) {
            SetCovers(Period(i), &TCoverField::Start, start, 0, 0);
            SetCovers(Period(i), &TCoverField::Finish, finish, 0, 0);
            ++i;
        }
    }
    float StartCover(int Index) { return Period(Index).Data().Pasture().StartCover(); }
    float FinishCover(int Index) { return Period(Index).Data().Pasture().FinishCover(); }
};

TEST_F(ModelPeriods, CoversPerGrazedHectare)
{
    TModelPeriod& period = Add();
    SetCovers(period, &TCoverField::Start, 1000, 400, 100);
    TPastureData& pasture = period.Data().Pasture();
    pasture.GreenQuality().Start().SetTotal(11 * 10);
    pasture.DeadQuality().Start().SetTotal(8 * 10);
    pasture.StemQuality().Start().SetTotal(6 * 10);
    EXPECT_FLOAT_EQ(pasture.StartCover(), 1500);
    EXPECT_FLOAT_EQ(pasture.StartCoverTotal(), 15000);
    EXPECT_FLOAT_EQ(pasture.StartNonStem(), 1400);
    EXPECT_FLOAT_EQ(pasture.StartPctGreen(), 200.0f / 3);
    EXPECT_FLOAT_EQ(pasture.StartMD(), (11000.0f + 3200 + 600) / 1500);
    EXPECT_EQ(pasture.FinishMD(), 0) << "no finish cover";

    period.Data().Feed().GrazeArea().SetAllTotals(0);
    EXPECT_EQ(pasture.StartCover(), 0) << "no grazing area";
    EXPECT_EQ(pasture.StartPctGreen(), 0);
    EXPECT_EQ(pasture.StartMD(), 0);
}

TEST_F(ModelPeriods, WritingACoverScalesThePools)
{
    TModelPeriod& period = Add();
    TPastureData& pasture = period.Data().Pasture();
    pasture.SetStartCover(2000);
    EXPECT_EQ(pasture.StartCover(), 0) << "no cover to scale";

    SetCovers(period, &TCoverField::Start, 1000, 400, 100);
    pasture.SetStartCover(1500);
    EXPECT_FLOAT_EQ(pasture.GreenCover().Start().PerGrazeHa(), 1000) << "the cover it has";
    pasture.SetStartCover(3000);
    EXPECT_FLOAT_EQ(pasture.GreenCover().Start().PerGrazeHa(), 2000);
    EXPECT_FLOAT_EQ(pasture.StemCover().Start().PerGrazeHa(), 200);
    EXPECT_EQ(pasture.FinishCover(), 0);
}

TEST_F(ModelPeriods, NeighbouringCoversCloseTogetherMeetHalfWay)
{
    struct TCase
    {
        float Finish;
        float Start;
        float NewFinish;
        float NewStart;
        // The area of the crops that end with the first period.
        float Returned = 0;
    };
    // A step where a crop hands its area back is its residual mixed in.
    for (const TCase& c : {TCase{1500, 1750, 1625, 1625}, TCase{1500, 1800, 1500, 1800},
                           TCase{1800, 1501, 1650.5f, 1650.5f}, TCase{1800, 1600, 1800, 1600, 12}}) {
        SCOPED_TRACE(c.Start);
        List.Clear();
        Add(2);
        SetCoverLine({{1400, c.Finish}, {c.Start, 1900}});
        Period(0).SetCropResidualArea(c.Returned);
        Period(0).SetCropResidualTot(c.Returned * 600);
        List.SmoothCover(false);
        EXPECT_FLOAT_EQ(FinishCover(0), c.NewFinish);
        EXPECT_FLOAT_EQ(StartCover(1), c.NewStart);
        EXPECT_FLOAT_EQ(StartCover(0), 1400);
    }
}

TEST_F(ModelPeriods, TheYearWrapsOnlyInLongTermMode)
{
    Add(3);
    SetCoverLine({{1500, 1500}, {1500, 1500}, {1500, 1700}});
    List.SmoothCover(false);
    EXPECT_FLOAT_EQ(FinishCover(2), 1700);
    EXPECT_FLOAT_EQ(StartCover(0), 1500);
    List.SmoothCover(true);
    EXPECT_FLOAT_EQ(FinishCover(2), 1600);
    EXPECT_FLOAT_EQ(StartCover(0), 1600);
}

TEST(ModelPeriodList, LongTermModeIsTheOwningFarms)
{
    TTempSettings settings;
    TFarm farm;
    TPlan* plan = farm.Plans().AddItem();
    TModelPeriodList list{plan};
    for (int start : {1, 11}) {
        TModelPeriod* period = list.Add();
        period->SetStartDate(Day(2012, 7, start));
        period->SetEndDate(Day(2012, 7, start + 9));
        period->Data().Feed().GrazeArea().SetAllTotals(10);
        period->Data().Pasture().GreenCover().Start().SetTotal(start == 1 ? 1500 : 1000);
        period->Data().Pasture().GreenCover().Finish().SetTotal(start == 1 ? 1000 : 1600);
    }
    const TPastureData& first = static_cast<TModelPeriod*>(list.FPeriods(0))->Data().Pasture();
    list.SmoothCover();
    EXPECT_FLOAT_EQ(first.StartCover(), 1500);
    farm.General().SetLongTerm(true);
    list.SmoothCover();
    EXPECT_FLOAT_EQ(first.StartCover(), 1550);
}

TEST_F(ModelPeriods, MinimumCoversMeetHalfWay)
{
    Add(2);
    Period(0).Finish().SetMinCover(800);
    Period(1).Start().SetMinCover(1000);
    Period(1).Finish().SetMinCover(1400);
    List.SmoothMinCover(false);
    EXPECT_FLOAT_EQ(Period(0).Finish().MinCover(), 900);
    EXPECT_FLOAT_EQ(Period(1).Start().MinCover(), 900);
    EXPECT_FLOAT_EQ(Period(0).Data().Pasture().MinCover().Finish().PerGrazeHa(), 900);
    EXPECT_FLOAT_EQ(Period(1).Data().Pasture().MinCover().Start().Total(), 9000);
    EXPECT_EQ(Period(1).Data().Pasture().MinCover().Finish().Total(), 0);
}

TEST_F(ModelPeriods, SupplyFromCoverChangeAndSupplement)
{
    TModelPeriod& period = Add();
    using TEnd = TSimpleField& (TCoverField::*)();
    for (const TEnd end : std::initializer_list<TEnd>{&TCoverField::Start, &TCoverField::Finish}) {
        TPastureData& pasture = period.Data().Pasture();
        (pasture.GreenQuality().*end)().SetTotal(10.8f * 10);
        (pasture.DeadQuality().*end)().SetTotal(10.8f * 10);
        (pasture.StemQuality().*end)().SetTotal(10.8f * 10);
    }
    SetCovers(period, &TCoverField::Start, 1000, 0, 0);
    SetCovers(period, &TCoverField::Finish, 1100, 0, 0);
    period.SetEatenStdDM(50);
    period.SetPctSupp(0.25f);
    period.Demand().StartDM().SetTotal(400);
    period.Demand().MeanDM().SetTotal(480);
    period.Demand().EndDM().SetTotal(560);

    List.UpdateSupply();
    // 100 kg DM/ha more cover over 10 days and 50 eaten a day: 60 a day on
    // each of 10 ha.
    EXPECT_FLOAT_EQ(period.Pasture().MeanDM().Total(), 600);
    EXPECT_FLOAT_EQ(period.Supplement().StartDM().Total(), 100);
    EXPECT_FLOAT_EQ(period.Supply().EndDM().Total(), 740);
    EXPECT_FLOAT_EQ(period.Data().Feed().SuppDM().Total(), 120);
    EXPECT_FLOAT_EQ(period.Data().Feed().SuppDM().Finish().Total(), 140);
}

TEST_F(ModelPeriods, DemandAndSupplySmoothedWithinAShareOfThePlansArea)
{
    Add(2);
    Period(0).Demand().EndDM().SetTotal(1000);
    Period(1).Demand().StartDM().SetTotal(1040);
    List.SmoothDemand(false, 8);
    EXPECT_EQ(Period(0).Demand().EndDM().Total(), 1000) << "40 is not below 5 x 8";
    List.SmoothDemand(false, 9);
    EXPECT_EQ(Period(0).Demand().EndDM().Total(), 1020);
    EXPECT_EQ(Period(1).Demand().StartDM().Total(), 1020);

    // The month's net supply is the day-weighted mean of 10 ha x 20 and
    // 10 ha x 30 (the third period has 11 days).
    TModelPeriod& third = Add();
    third.SetEndDate(Day(2012, 7, 31));
    Period(0).SetNetGrowthStdDM(20);
    Period(1).SetNetGrowthStdDM(30);
    Period(2).SetNetGrowthStdDM(0);
    List.RefreshSets();
    Period(0).Supplement().EndDM().SetTotal(40);
    Period(1).Supplement().StartDM().SetTotal(0);
    List.SmoothSupply(false, 10);
    const float net = (10 * 200.0f + 10 * 300.0f) / 31;
    EXPECT_FLOAT_EQ(Period(2).Supply().StartDM().Total(), net);
    EXPECT_FLOAT_EQ(Period(0).Supply().EndDM().Total(), net + 20) << "40 apart: both the mean";
    EXPECT_FLOAT_EQ(Period(1).Supply().StartDM().Total(), net + 20);
}

TEST_F(ModelPeriods, FeasibleOnlyWhenAllDemandIsMet)
{
    Add(2);
    for (int i = 0; i < 2; ++i)
        Period(i).Data().Feed().DMNet().SetAllTotals(100 * 10);
    Period(1).Data().Feed().Deficit().SetAllTotals(20 * 10);
    EXPECT_TRUE(Period(0).Feasible());
    EXPECT_FALSE(Period(1).Feasible());
    EXPECT_FLOAT_EQ(Period(1).Data().Feed().DemandMetMean(), 0.8f);
    EXPECT_EQ(Period(0).Color(), (TRgbColor{0, 0, 255}));
    EXPECT_EQ(Period(1).Color(), (TRgbColor{255, 0, 0}));
    List.RefreshSets();
    EXPECT_FALSE(List.All()->Feasible());
    EXPECT_TRUE(TModelPeriodSet().Feasible());
    EXPECT_TRUE(Add().Feasible()) << "no net demand";
}

TEST_F(ModelPeriods, AnEmptySetAnswersZero)
{
    const TModelPeriodSet empty;
    EXPECT_EQ(empty.NetSupplyStdDM(), 0);
    EXPECT_EQ(empty.PGR(), 0);
    EXPECT_EQ(empty.PGRWithN(), 0);
    EXPECT_EQ(empty.StartArea(), 0);
    EXPECT_EQ(empty.Start().MinCover(), 0);
    EXPECT_EQ(empty.Finish().Controlled(), 0);
    EXPECT_EQ(empty.AvgCover(), 0);
    EXPECT_EQ(empty.AvgSupply(), 0);
    EXPECT_EQ(empty.Decay(), 0);
    EXPECT_EQ(empty.MaxCover(), 0);
    EXPECT_EQ(empty.MaxSupplyDemand(), 0);
}

TEST_F(ModelPeriods, SetFigures)
{
    // 10 days on 10 ha and 21 days on 30 ha.
    Add(2);
    Period(1).SetEndDate(Day(2012, 7, 31));
    Period(1).Data().Feed().GrazeArea().SetAllTotals(30 * 21);
    Period(0).SetDecay(10);
    Period(1).SetDecay(20);
    Period(0).SetPGR(40);
    Period(1).SetPGR(50);
    Period(1).SetNGR(9);
    Period(1).SetNetGrowthStdDM(2);
    Period(0).Supply().MeanDM().SetTotal(310);
    Period(0).Start().SetControlled(0.5f);
    Period(1).Finish().SetMinCover(900);
    SetCoverLine({{1000, 1200}, {1300, 1700}});
    List.RefreshSets();
    const TModelPeriodSet& set = *List.All();
    EXPECT_FLOAT_EQ(set.Decay(), (10 * 100 + 20 * 630.0f) / 730);
    EXPECT_FLOAT_EQ(set.AvgGrazeArea(), (10 * 10 + 21 * 30.0f) / 31);
    EXPECT_FLOAT_EQ(set.AvgSupply(), 100);
    EXPECT_FLOAT_EQ(set.AvgCover(), (1100 * 100 + 1500 * 630.0f) / 730);
    EXPECT_FLOAT_EQ(set.PGR(), (400 + 50 * 21.0f) / 31);
    EXPECT_FLOAT_EQ(set.PGRWithN(), (400 + 59 * 21.0f) / 31);
    EXPECT_FLOAT_EQ(set.NetSupplyStdDM(), 30 * 2 * 21.0f / 31);
    EXPECT_FLOAT_EQ(set.MaxCover(), 1700);
    EXPECT_FLOAT_EQ(set.MaxPGR(), 59);
    EXPECT_FLOAT_EQ(set.MaxSupplyDemand(), 0) << "only the start and end points";
    EXPECT_FLOAT_EQ(set.StartArea(), 10);
    EXPECT_EQ(set.Start().Controlled(), 0.5f);
    EXPECT_EQ(set.Finish().MinCover(), 900);
    List.All()->SetPGR(45);
    EXPECT_EQ(Period(0).PGR(), 45);
    EXPECT_EQ(Period(1).PGR(), 45);
}

TEST_F(ModelPeriods, MatchingRefreshesTheSets)
{
    Add(3);
    List.RefreshSets();
    EXPECT_EQ(List.MonthsByCode(201207, 2)->Count(), 1);
    TModelPeriodSet* matched =
        List.FindOrCreateToMatch(static_cast<int>(Day(2012, 7, 5)), static_cast<int>(Day(2012, 7, 15)));
    EXPECT_EQ(matched->Count(), 2);
    EXPECT_EQ(List.ItemCount(), 5);
    EXPECT_EQ(List.MonthsByCode(201207, 2)->Count(), 2);
    EXPECT_EQ(List.All()->Count(), 5);
}

TEST_F(ModelPeriods, TargetComposition)
{
    TModelPeriod& period = Add();
    period.CtrlPct().SetPools(70, 10, 20);
    period.UnCtrlPct().SetPools(30, 40, 30);
    EXPECT_FLOAT_EQ(period.TargetGreen1(3, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(period.TargetStem1(0, 1), 0.1f);
    period.Start().Ctrl().SetGreen(0.6f);
    period.Finish().Ctrl().SetGreen(0.8f);
    period.Start().UnCtrl().SetGreen(0.2f);
    period.Finish().UnCtrl().SetGreen(0.4f);
    // Half way through day 4 of 10: 0.45 of the way from start to finish.
    EXPECT_FLOAT_EQ(period.TargetGreen2(4, 1), 0.6f + 0.45f * 0.2f);
    EXPECT_FLOAT_EQ(period.TargetGreen2(4, 0.5f), 0.4f + 0.45f * 0.2f);
    EXPECT_FLOAT_EQ(period.TargetStem2(9, 1), 0);
}

} // namespace

// Model periods of 1 to 10, 11 to 20 and 21 to 30 July, of 100 kg DM a day
// of net demand, meeting all of it, 80 % of it at the start and the end and
// over the period, and 50 %.
class UnmetDemandHanded : public ModelPeriods
{
protected:
    UnmetDemandHanded()
    {
        Add(3);
        const float unmet[] = {0, 20, 50};
        for (int i = 0; i < 3; ++i) {
            TFeedData& feed = Period(i).Data().Feed();
            feed.DMNet().SetAllTotals(100 * 10);
            feed.Deficit().SetAllTotals(unmet[i] * 10);
            feed.TotalArea().SetAllTotals(12 * 10);
        }
        List.RefreshSets();
        List.SetIntact(true);
    }
    // Periods of 1 to 10 July, 11 to 30 July (two model periods) and 31 July
    // to 9 August (none), each of 50 kg DM a day of net demand.
    template<class TList> void AddStockPeriods(TList& Stock)
    {
        for (const auto& [first, last] : {std::pair{1, 10}, std::pair{11, 30}, std::pair{31, 40}}) {
            auto& period = *Stock.Add();
            period.SetStartDate(Day(2012, 7, 1) + first - 1);
            period.SetEndDate(Day(2012, 7, 1) + last - 1);
        }
        Stock.RefreshSets();
        Stock.SetIntact(true);
    }
    static void ExpectHanded(const TStockData& Stock, float Start, float Finish, float Total)
    {
        EXPECT_FLOAT_EQ(Stock.DM().Deficit().Start().Daily(), Start);
        EXPECT_FLOAT_EQ(Stock.DM().Deficit().Finish().Daily(), Finish);
        EXPECT_FLOAT_EQ(Stock.DM().Deficit().Total(), Total);
    }
};

// A stock period takes the share its model periods left unmet of its own
// net demand: at its start the first one's, at its finish the last one's,
// over it theirs together; a period none lies within has its demand met,
// whatever it held. Its sets join it again, with the model's areas.
TEST_F(UnmetDemandHanded, AMobsPeriodsTakeTheShareTheirModelPeriodsLeftUnmet)
{
    TStockPeriodList stock(nullptr);
    AddStockPeriods(stock);
    for (int i = 0; i < 3; ++i) {
        TStockData& data = stock.Periods(i)->Data();
        data.DM().Demand().SetAllTotals(50 * static_cast<float>(stock.Periods(i)->Days()));
        data.DM().Deficit().SetAllTotals(99);
    }
    EXPECT_EQ(stock.All()->Data().DM().Deficit().Total(), 3 * 99) << "joined before";

    List.HandUnmetDemand(stock);
    ExpectHanded(stock.Periods(0)->Data(), 0, 0, 0);
    // 700 of 2,000 kg DM unmet over 11 to 30 July.
    ExpectHanded(stock.Periods(1)->Data(), 50 * 0.2f, 50 * 0.5f, 50 * 20 * 0.35f);
    ExpectHanded(stock.Periods(2)->Data(), 0, 0, 0);
    const TStockData& joined = stock.All()->Data();
    EXPECT_FLOAT_EQ(joined.DM().Deficit().Total(), 50 * 20 * 0.35f) << "joined again";
    EXPECT_TRUE(joined.Denom().Supplied());
    EXPECT_FLOAT_EQ(stock.Periods(1)->Data().DM().Demand().DailyPerGrazeHa(), 5)
        << "per hectare of the model's";
    EXPECT_FLOAT_EQ(stock.Periods(1)->Data().DM().Demand().DailyPerTotalHa(), 50.0f / 12);
    EXPECT_FALSE(stock.Periods(2)->Data().Denom().Supplied()) << "no model period: no areas";
}

// A farm period's records take it alike, those of each class and of stock
// grazed off the farm too; its areas only when they are asked for.
TEST_F(UnmetDemandHanded, AFarmPeriodsRecordsAndClassesTakeItAlike)
{
    for (const bool supplied : {false, true}) {
        SCOPED_TRACE(supplied);
        TFarmPeriodList farm(nullptr);
        AddStockPeriods(farm);
        TDemandData& data = farm.Periods(1)->Data();
        data.ForStock(true, [](TStockData& Stock) { Stock.DM().Demand().SetAllTotals(50 * 20); });
        data.ForStock(false, [](TStockData& Stock) {
            Stock.DM().Demand().SetAllTotals(Stock.DM().Demand().Total() + 30 * 20);
        });
        TStockClassData& ewes = *data.StockClasses1().FindOrCreateByName(QStringLiteral("Ewes"));
        ewes.ForStock(true, [](TStockData& Stock) { Stock.DM().Demand().SetAllTotals(10 * 20); });

        List.HandUnmetDemand(farm, supplied);
        ExpectHanded(data.StockOnFarm(), 50 * 0.2f, 50 * 0.5f, 50 * 20 * 0.35f);
        ExpectHanded(data.StockInclOffFarm(), 80 * 0.2f, 80 * 0.5f, 80 * 20 * 0.35f);
        ExpectHanded(ewes.StockOnFarm(), 10 * 0.2f, 10 * 0.5f, 10 * 20 * 0.35f);
        EXPECT_EQ(data.Denom().Supplied(), supplied);
        EXPECT_EQ(farm.All()->Data().Denom().Supplied(), supplied);
        EXPECT_FLOAT_EQ(farm.All()->Data().StockOnFarm().DM().Deficit().Total(), 50 * 20 * 0.35f);
    }
}

// A run hands a list that took the last one only what it moved: the
// periods lying over model periods whose deficit, net demand (in a month
// that fell short) or areas changed take them again, and the others keep
// what they hold; a list made again since takes everything. Each period's
// deficit is written over with 99 before a handing, to see which took.
TEST_F(UnmetDemandHanded, ARunHandsAListOnlyWhatItMoved)
{
    TStockPeriodList stock(nullptr);
    AddStockPeriods(stock);
    const auto demand = [&stock] {
        for (int i = 0; i < stock.ItemCount(); ++i)
            stock.Periods(i)->Data().DM().Demand().SetAllTotals(50 *
                                                                static_cast<float>(stock.Periods(i)->Days()));
    };
    demand();
    List.HandMovedUnmetDemand(stock);
    ExpectHanded(stock.Periods(1)->Data(), 50 * 0.2f, 50 * 0.5f, 50 * 20 * 0.35f);
    // The model runs again, then hands.
    const auto handAgain = [&] {
        for (int i = 0; i < stock.ItemCount(); ++i)
            stock.Periods(i)->Data().DM().Deficit().SetAllTotals(99);
        List.NoteRun();
        List.HandMovedUnmetDemand(stock);
    };
    const auto marked = [&stock](int Index) {
        return stock.Periods(Index)->Data().DM().Deficit().Total() == 99;
    };

    handAgain();
    EXPECT_TRUE(marked(0) && marked(1) && marked(2)) << "nothing moved";

    Period(2).Data().Feed().Deficit().SetAllTotals(40 * 10);
    handAgain();
    EXPECT_TRUE(marked(0));
    ExpectHanded(stock.Periods(1)->Data(), 50 * 0.2f, 50 * 0.4f, 50 * 20 * 0.3f);
    EXPECT_TRUE(marked(2));
    EXPECT_FLOAT_EQ(stock.All()->Data().DM().Deficit().Total(), 99 + 50 * 20 * 0.3f + 99) << "joined again";

    // July fell short: its net demand counts, in the met first ten days too.
    Period(0).Data().Feed().DMNet().SetAllTotals(200 * 10);
    handAgain();
    ExpectHanded(stock.Periods(0)->Data(), 0, 0, 0);
    EXPECT_TRUE(marked(1) && marked(2));

    Period(1).Data().Feed().GrazeArea().SetAllTotals(6 * 10);
    handAgain();
    EXPECT_TRUE(marked(0) && marked(2));
    EXPECT_FLOAT_EQ(stock.Periods(1)->Data().DM().Demand().DailyPerGrazeHa(), 50.0f / 8) << "the new area";

    // The mob's periods made again.
    stock.Clear();
    AddStockPeriods(stock);
    demand();
    handAgain();
    ExpectHanded(stock.Periods(0)->Data(), 0, 0, 0);
    ExpectHanded(stock.Periods(1)->Data(), 50 * 0.2f, 50 * 0.4f, 50 * 20 * 0.3f);
    ExpectHanded(stock.Periods(2)->Data(), 0, 0, 0);

    // So are the model periods, of other days.
    Period(2).SetEndDate(Period(2).EndDate() + 1);
    handAgain();
    EXPECT_FALSE(marked(0) || marked(1) || marked(2)) << "all taken again";
}

// Where every model period of a month met its demand, before the run and
// after it, a list's periods of that month take the same whatever its net
// demand: they keep what they hold. A farm period's list takes it alike, with
// its areas or without.
TEST_F(UnmetDemandHanded, AMonthMetThroughoutHandsNothingForItsNetDemand)
{
    for (const bool supplied : {false, true}) {
        SCOPED_TRACE(supplied);
        for (int i = 0; i < 3; ++i) {
            Period(i).Data().Feed().DMNet().SetAllTotals(100 * 10);
            Period(i).Data().Feed().Deficit().SetAllTotals(0);
        }
        List.NoteRun();
        TFarmPeriodList farm(nullptr);
        AddStockPeriods(farm);
        TDemandData& data = farm.Periods(1)->Data();
        data.ForStock(true, [](TStockData& Stock) { Stock.DM().Demand().SetAllTotals(50 * 20); });
        List.HandMovedUnmetDemand(farm, supplied);
        const auto handAgain = [&] {
            data.ForStock(true, [](TStockData& Stock) { Stock.DM().Deficit().SetAllTotals(99); });
            List.NoteRun();
            List.HandMovedUnmetDemand(farm, supplied);
            return data.StockOnFarm().DM().Deficit().Total();
        };
        Period(1).Data().Feed().DMNet().SetAllTotals(300 * 10);
        EXPECT_EQ(handAgain(), 99) << "met before and after";
        Period(1).Data().Feed().Deficit().SetAllTotals(30 * 10);
        EXPECT_FLOAT_EQ(handAgain(), 50 * 20 * (300.0f / 4000)) << "300 of 4,000 kg DM short";
        Period(2).Data().Feed().DMNet().SetAllTotals(200 * 10);
        EXPECT_FLOAT_EQ(handAgain(), 50 * 20 * (300.0f / 5000)) << "short: the net demand counts";
        Period(1).Data().Feed().Deficit().SetAllTotals(0);
        EXPECT_EQ(handAgain(), 0) << "met again";
        EXPECT_EQ(handAgain(), 99) << "nothing moved";
        EXPECT_EQ(data.Denom().Supplied(), supplied);
    }
}
