/*
 * Checks the arithmetic of period records, whose cells hold totals over a span of days and give
 * daily, per head and per hectare views of them. Periods are split, added into one another, joined
 * in sets and cut to their first days, and each kind of field has its own rule for this. Plain
 * totals are shared out by days, compound cells carry a rate at each end, cover cells carry a
 * level at each end, and opening and closing counts stay whole at their own end. The later tests
 * walk whole farm records through ForEachCell and compare the bits of the floats, so that adding a
 * record whole, or keeping one stock record for two, must end exactly where the plain way does.
 */
#include "core/calendar/DateTime.h"
#include "core/tests/TestDates.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriod.h"
#include "pasture/periods/StockPeriodSet.h"

#include <QString>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

// End is the last day counted, so 1 to 10 July makes 10 days. The period lives on the heap and
// keeps its address when the pointer is moved into a vector, which the sets need since they are
// given bare pointers.
template<class TP> std::unique_ptr<TP> MakePeriod(TDateTime Start, TDateTime End)
{
    auto period = std::make_unique<TP>();
    period->SetStartDate(Start);
    period->SetEndDate(End);
    return period;
}

// Three stock periods of 10 days from 1 July 2012, and the set of them.
class Joined : public ::testing::Test
{
protected:
    // Owns the periods that Set is only pointed at, and is declared first so that it is destroyed
    // after Set.
    std::vector<std::unique_ptr<TStockPeriod>> Periods;
    TStockPeriodSet Set;

    void SetUp() override
    {
        for (int start : {1, 11, 21}) {
            Periods.push_back(MakePeriod<TStockPeriod>(Day(2012, 7, start), Day(2012, 7, start + 9)));
            Set.AddPointer(Periods.back().get());
        }
    }
    TStockData& Data(int Index) { return Periods[static_cast<std::size_t>(Index)]->Data(); }
};

TEST(SimpleField, ViewsOfAPeriodOfNoDaysAreZero)
{
    TStockData loose(nullptr);
    // A record made without a period has no days to divide by. Its views must answer 0 instead of
    // dividing, while the total itself is kept.
    loose.BodyWtGain().SetTotal(50);
    EXPECT_EQ(loose.Days(), 0);
    EXPECT_EQ(loose.BodyWtGain().Daily(), 0);
    EXPECT_EQ(loose.BodyWtGain().DailyPerHead(), 0);
    EXPECT_EQ(loose.BodyWtGain().Total(), 50);
}

TEST(SimpleField, ViewsByAreaDenominator)
{
    // 10 days on 20 ha grazed of 40 ha, 5 head.
    auto period = MakePeriod<TStockPeriod>(Day(2012, 7, 1), Day(2012, 7, 10));
    TStockData& data = period->Data();
    // Areas and head counts are held as sums over the days: 20 ha for 10 days goes in as 200 and
    // reads back as 20 a day.
    data.Denom().GrazeArea().SetAllTotals(20 * 10);
    data.Denom().TotalArea().SetAllTotals(40 * 10);
    data.Denom().SetSupplied(true);
    data.Number().SetAllTotals(5 * 10);
    TSimpleField& field = data.BodyWtGain();
    field.SetTotal(800);

    struct TCase
    {
        TAreaDenom Denom;
        float Daily;
        float Plain;
    };
    // For grazed area 800 / 20 ha = 40, and a tenth of that a day. The whole 40 ha halves both, no
    // denominator leaves 800 and 80, and a value outside the enumeration gives 0.
    for (const TCase& c : {TCase{adGraze, 4, 40}, TCase{adTotal, 2, 20}, TCase{adNone, 80, 800},
                           TCase{static_cast<TAreaDenom>(7), 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.Denom));
        EXPECT_FLOAT_EQ(field.DailyPerHa(c.Denom), c.Daily);
        EXPECT_FLOAT_EQ(field.PerHa(c.Denom), c.Plain);
    }
    // The head count is the daily one, 50 / 10 = 5, so 800 / 5 = 160 per head over the period and
    // 16 a day.
    EXPECT_FLOAT_EQ(field.DailyPerHead(), 16);
    EXPECT_FLOAT_EQ(field.PerHead(), 160);

    data.Denom().SetSupplied(false);
    EXPECT_EQ(field.PerHa(adGraze), 0) << "a mob's record has no area of its own";
}

TEST_F(Joined, CompoundSetRunsFromTheFirstStartRateToTheLastFinishRate)
{
    // An end's total is its rate times the days of its record. The periods run from 5 to 6, 6 to 7
    // and 7 to 8 a day, and each total is the mean rate times 10 days: 55, 65 and 75.
    for (int i = 0; i < 3; ++i) {
        TCompoundField& demand = Data(i).DM().Demand();
        demand.Start().SetTotal(static_cast<float>(5 + i) * 10);
        demand.Finish().SetTotal(static_cast<float>(6 + i) * 10);
        demand.SetTotal(static_cast<float>(55 + 10 * i));
    }
    const TCompoundField& joined = Set.Data().DM().Demand();
    // The ends are compared by Daily, since the same rate makes a larger total in a longer record.
    // The rates of 6 and 7 where the periods meet must not show in the joined cell.
    EXPECT_FLOAT_EQ(joined.Start().Daily(), 5);
    EXPECT_FLOAT_EQ(joined.Finish().Daily(), 8);
    EXPECT_FLOAT_EQ(joined.Total(), 55 + 65 + 75);
    EXPECT_TRUE(Set.Data().Intact());
}

TEST_F(Joined, OpeningCountsOnceFromTheFirstPeriodAndClosingFromTheLast)
{
    for (int i = 0; i < 3; ++i) {
        Data(i).Initial().SetCount(100);
        Data(i).Final().SetCount(static_cast<float>(90 + i));
        Data(i).Sold().SetCount(4);
        Data(i).Sold().SetTotLiveWt(160);
    }
    const TStockData& joined = Set.Data();
    // Each period opens with the same 100 head, so a sum would give 300. Sales are real movements
    // and do add up, 3 * 4 = 12.
    EXPECT_EQ(joined.Initial().Count(), 100);
    EXPECT_EQ(joined.Final().Count(), 92);
    EXPECT_EQ(joined.Sold().Count(), 12);
    // Weights and counts are summed before dividing: 480 / 12 = 40.
    EXPECT_FLOAT_EQ(joined.Sold().LiveWt(), 40);
}

TEST_F(Joined, CoverSetStartsAtTheFirstLevelAndFinishesAtTheLast)
{
    std::vector<std::unique_ptr<TFarmPeriod>> periods;
    TFarmPeriodSet set;
    for (int i = 0; i < 3; ++i) {
        periods.push_back(MakePeriod<TFarmPeriod>(Day(2012, 7, 1 + 10 * i), Day(2012, 7, 10 + 10 * i)));
        TCoverField& cover = periods.back()->Data().Land().TargetCover();
        // A cover's ends are levels on a day, not rates times days, so they are set without a
        // factor of 10 and compared below by Total.
        cover.Start().SetTotal(static_cast<float>(1000 + 100 * i));
        cover.Finish().SetTotal(static_cast<float>(1100 + 100 * i));
        set.AddPointer(periods.back().get());
    }
    const TCoverField& joined = set.Data().Land().TargetCover();
    EXPECT_EQ(joined.Start().Total(), 1000);
    EXPECT_EQ(joined.Finish().Total(), 1300);
    EXPECT_EQ(joined.Total(), 0);
}

TEST(TransactionField, SplittingKeepsOpeningAndClosingWhole)
{
    // 30 days split at day 10: the first part keeps days 1 to 10.
    auto first = MakePeriod<TStockPeriod>(Day(2012, 9, 1), Day(2012, 9, 30));
    auto second = std::make_unique<TStockPeriod>();
    TStockData& data = first->Data();
    data.Initial().SetCount(100);
    data.Final().SetCount(90);
    data.Sold().SetCount(30);
    data.Sold().SetTotCarcassWt(600);
    data.Number().SetAllTotals(95 * 30);

    // The date given is the first day of the second part. The second period is made without dates
    // and gets both from the split.
    first->Split(Day(2012, 9, 11), *second);

    EXPECT_EQ(first->EndDate(), Day(2012, 9, 10));
    EXPECT_EQ(second->StartDate(), Day(2012, 9, 11));
    EXPECT_EQ(second->EndDate(), Day(2012, 9, 30));
    EXPECT_EQ(first->Data().Initial().Count(), 100);
    EXPECT_EQ(second->Data().Final().Count(), 90);
    // Sales are shared out by days: 30 * 10 / 30 = 10 and the other 20, with 600 * 20 / 30 = 400
    // of the carcass weight. The head days of Number divide the same way, 950 and 1900, which
    // leaves 95 a day in both parts.
    EXPECT_FLOAT_EQ(first->Data().Sold().Count(), 10);
    EXPECT_FLOAT_EQ(second->Data().Sold().Count(), 20);
    EXPECT_FLOAT_EQ(second->Data().Sold().TotCarcassWt(), 400);
    EXPECT_FLOAT_EQ(first->Data().Number().Daily(), 95);
    EXPECT_FLOAT_EQ(second->Data().Number().Daily(), 95);
}

TEST(CompoundField, SplittingKeepsTheRateLine)
{
    // 30 days from a rate of 3 to a rate of 6: 4 after 10 days.
    auto first = MakePeriod<TStockPeriod>(Day(2012, 9, 1), Day(2012, 9, 30));
    auto second = std::make_unique<TStockPeriod>();
    TCompoundField& field = first->Data().DMPot();
    field.Start().SetTotal(3 * 30);
    field.Finish().SetTotal(6 * 30);
    field.SetTotal(135);

    // The rate rises by 3 over 30 days, so after 10 days it is 3 + 3 * 10 / 30 = 4. The end of one
    // day and the start of the next are the same point on the line.
    EXPECT_FLOAT_EQ(field.AtStartOf(Day(2012, 9, 11)), 4);
    EXPECT_FLOAT_EQ(field.AtEndOf(Day(2012, 9, 10)), 4);
    // The line is not drawn on beyond the period: a day before its start or after its end gives 0.
    EXPECT_EQ(field.AtStartOf(Day(2012, 8, 31)), 0);
    EXPECT_EQ(field.AtEndOf(Day(2012, 10, 1)), 0);

    first->Split(Day(2012, 9, 11), *second);
    const TCompoundField& a = first->Data().DMPot();
    const TCompoundField& b = second->Data().DMPot();
    EXPECT_FLOAT_EQ(a.Start().Daily(), 3);
    EXPECT_FLOAT_EQ(a.Finish().Daily(), 4);
    EXPECT_FLOAT_EQ(b.Start().Daily(), 4);
    EXPECT_FLOAT_EQ(b.Finish().Daily(), 6);
    // Only the sum of the two totals is held to: whatever each part gets, the split may lose or
    // add nothing.
    EXPECT_FLOAT_EQ(a.Total() + b.Total(), 135);
}

TEST(CoverField, SplittingKeepsTheLevelLine)
{
    auto first = MakePeriod<TFarmPeriod>(Day(2012, 9, 1), Day(2012, 9, 30));
    auto second = std::make_unique<TFarmPeriod>();
    TCoverField& cover = first->Data().Land().TargetCover();
    cover.Start().SetTotal(1500);
    cover.Finish().SetTotal(1800);

    first->Split(Day(2012, 9, 11), *second);
    EXPECT_FLOAT_EQ(first->Data().Land().TargetCover().Start().Total(), 1500);
    // The level after 10 of 30 days is 1500 + 300 * 10 / 30 = 1600. It closes the first part and
    // opens the second, so no step appears where they meet.
    EXPECT_FLOAT_EQ(first->Data().Land().TargetCover().Finish().Total(), 1600);
    EXPECT_FLOAT_EQ(second->Data().Land().TargetCover().Start().Total(), 1600);
    EXPECT_FLOAT_EQ(second->Data().Land().TargetCover().Finish().Total(), 1800);
}

TEST(CompoundField, AddedFromALongerPeriodTakesItsRatesAtItsOwnEnds)
{
    // A stock period of 30 days from rate 3 to 6 into a farm period of its
    // days 11 to 20.
    auto stock = MakePeriod<TStockPeriod>(Day(2012, 9, 1), Day(2012, 9, 30));
    auto inside = MakePeriod<TStockPeriod>(Day(2012, 9, 11), Day(2012, 9, 20));
    auto across = MakePeriod<TStockPeriod>(Day(2012, 9, 25), Day(2012, 10, 4));
    TCompoundField& source = stock->Data().DMPot();
    source.Start().SetTotal(3 * 30);
    source.Finish().SetTotal(6 * 30);
    source.SetTotal(135);

    inside->Data().DMPot().AddFrom(source);
    // The target begins after 10 days of the source and ends after 20, so it takes the rates 4 and
    // 5. Its total is 135 * 10 / 30 = 45, which is 4.5 a day.
    EXPECT_FLOAT_EQ(inside->Data().DMPot().Start().Daily(), 4);
    EXPECT_FLOAT_EQ(inside->Data().DMPot().Finish().Daily(), 5);
    EXPECT_FLOAT_EQ(inside->Data().DMPot().Daily(), 4.5f);

    across->Data().DMPot().AddFrom(source);
    EXPECT_EQ(across->Data().DMPot().Start().Total(), 0) << "not inside: the ends are left alone";
    // The total is taken by the target's length and not by the overlap: 45 for its ten days,
    // though four of them lie in October.
    EXPECT_FLOAT_EQ(across->Data().DMPot().Daily(), 4.5f);
}

TEST(TransactionField, AddedFromAnotherPeriod)
{
    auto source = MakePeriod<TStockPeriod>(Day(2012, 9, 1), Day(2012, 9, 30));
    source->Data().Initial().SetCount(100);
    source->Data().Final().SetCount(90);
    source->Data().Died().SetCount(30);

    struct TCase
    {
        int FirstDay;
        int LastDay;
        float Initial;
        float Final;
        float Died;
    };
    // An opening count is taken whole only by a target that starts on the source's first day, and
    // a closing count only by one that ends on its last day. Otherwise both are shared out by
    // days: days 11 to 15 are 5 of 30, giving 100 / 6 and 90 / 6 = 15.
    for (const TCase& c :
         {TCase{1, 10, 100, 30, 10}, TCase{21, 30, 100.0f / 3, 90, 10}, TCase{11, 15, 100.0f / 6, 15, 5}}) {
        SCOPED_TRACE(c.FirstDay);
        auto target = MakePeriod<TStockPeriod>(Day(2012, 9, c.FirstDay), Day(2012, 9, c.LastDay));
        target->Data().AddFrom(source->Data());
        EXPECT_FLOAT_EQ(target->Data().Initial().Count(), c.Initial);
        EXPECT_FLOAT_EQ(target->Data().Final().Count(), c.Final);
        EXPECT_FLOAT_EQ(target->Data().Died().Count(), c.Died);
        // Subtracting the same source takes off the share that adding put on, so the cell returns
        // to 0 but for rounding.
        target->Data().Died().SubtractFrom(source->Data().Died());
        EXPECT_NEAR(target->Data().Died().Count(), 0, 1e-5);
    }

    TStockData loose(nullptr);
    loose.Died().SetCount(7);
    source->Data().Died().AddFrom(loose.Died());
    EXPECT_EQ(source->Data().Died().Count(), 30) << "a source of no days adds nothing";
}

TEST(DMField, NetDemandIsNeverNegative)
{
    auto period = MakePeriod<TStockPeriod>(Day(2012, 9, 1), Day(2012, 9, 10));
    TDMField& dm = period->Data().DM();
    dm.Demand().SetAllTotals(5);
    dm.Supp().SetAllTotals(8);
    // Net is demand less supplement, worked out apart for the total and each end: 5 - 8 is held at
    // 0, and once the supplement's finish is 2 that end alone gives 3.
    EXPECT_EQ(dm.Net().Total(), 0);
    EXPECT_EQ(dm.Net().Start().Total(), 0);
    dm.Supp().Finish().SetTotal(2);
    EXPECT_EQ(dm.Net().Finish().Total(), 3);

    dm.Demand().SetAllTotals(100);
    dm.Supp().SetAllTotals(20);
    // The arguments are the parts of the net demand that are met at the start, at the finish and
    // over the whole. With a net of 80 the deficits are 80 * 0 = 0, 80 * 0.5 = 40 and 80 * 0.25 =
    // 20.
    dm.CalculateDeficits(1, 0.5f, 0.75f);
    EXPECT_FLOAT_EQ(dm.Deficit().Start().Total(), 0);
    EXPECT_FLOAT_EQ(dm.Deficit().Finish().Total(), 40);
    EXPECT_FLOAT_EQ(dm.Deficit().Total(), 20);
}

// A cell reached through another kind's type (a compound or a cover cell as
// a simple one, any cell as a period field) still works, and answers, as
// its own kind: a record's generic operations and a caller holding the
// base both count on it.
TEST(PeriodField, ACellWorksAsItsOwnKindThroughAnyType)
{
    auto period = MakePeriod<TStockPeriod>(Day(2012, 7, 1), Day(2012, 7, 10));
    TStockData& data = period->Data();

    data.Number().SetAllTotals(100);
    TSimpleField& numberAsSimple = data.Number();
    // Clearing through the simple type must not stop at the one value that type knows. Ends left
    // at 100 would go on giving rates for an emptied cell.
    numberAsSimple.Clear();
    EXPECT_EQ(data.Number().Start().Total(), 0) << "a compound cell clears its ends";
    EXPECT_EQ(data.Number().Finish().Total(), 0);

    data.Initial().SetCount(10);
    data.Sold().SetCount(10);
    // Both cells have the same type and differ only in their role in the record. Keeping 5 of 10
    // days halves the sales but not the opening count.
    for (TPeriodField* move :
         {static_cast<TPeriodField*>(&data.Initial()), static_cast<TPeriodField*>(&data.Sold())})
        move->KeepFirst(5);
    EXPECT_EQ(data.Initial().Count(), 10) << "the opening stays whole in the first part";
    EXPECT_EQ(data.Sold().Count(), 5);

    auto other = MakePeriod<TStockPeriod>(Day(2012, 7, 1), Day(2012, 7, 10));
    other->Data().DM().Deficit().Finish().SetTotal(7);
    static_cast<TPeriodField&>(data.DM()).CopyFrom(other->Data().DM());
    EXPECT_EQ(data.DM().Deficit().Finish().Total(), 7) << "a demand cell copies its parts";

    TModelPeriod first;
    first.SetStartDate(Day(2012, 8, 1));
    first.SetEndDate(Day(2012, 8, 10));
    first.Data().Pasture().GreenCover().Start().SetTotal(1500);
    TModelPeriod joined;
    joined.SetStartDate(Day(2012, 8, 1));
    joined.SetEndDate(Day(2012, 8, 20));
    TSimpleField& coverAsSimple = joined.Data().Pasture().GreenCover();
    // The call goes through the simple type, which has no ends, yet the start level of 1500 must
    // arrive in the cover's own start.
    coverAsSimple.AddAdjacent(first.Data().Pasture().GreenCover(), true, false);
    EXPECT_EQ(joined.Data().Pasture().GreenCover().Start().Total(), 1500)
        << "a cover starts at the first level";

    const TPeriodField& compound = data.Number();
    const TPeriodField& cover = joined.Data().Pasture().GreenCover();
    const TPeriodField& demand = data.DM();
    const TPeriodField& move = data.Sold();
    // As gives a null pointer for a kind the cell is not. Compound and cover cells both count as
    // simple ones but not as each other, and a demand cell, being made of compounds, is not a
    // simple one. Code that picks a branch by kind therefore has to ask for the compound or cover
    // kind before the simple one.
    EXPECT_NE(compound.As<TSimpleField>(), nullptr);
    EXPECT_NE(cover.As<TSimpleField>(), nullptr);
    EXPECT_EQ(cover.As<TCompoundField>(), nullptr);
    EXPECT_EQ(compound.As<TCoverField>(), nullptr);
    EXPECT_EQ(demand.As<TSimpleField>(), nullptr);
    EXPECT_EQ(move.As<TDMField>(), nullptr);
    EXPECT_EQ(move.As<TTransactionField>(), &data.Sold());
}

TEST(PeriodData, FieldsByPositionAndClear)
{
    TStockData data(nullptr);
    // Positions run from 0 to 26, and cells nested in a part of the record, such as the grazed
    // area under Denom, have a place in the same row. Both neighbours of the range must throw.
    EXPECT_EQ(data.FieldCount(), 27);
    EXPECT_EQ(&data.Fields(0), &data.Initial());
    EXPECT_EQ(&data.Fields(20), &data.TransferIn());
    EXPECT_EQ(&data.Fields(24), &data.Denom().GrazeArea());
    EXPECT_EQ(&data.Fields(26), &data.Adjust());
    EXPECT_THROW(data.Fields(27), std::out_of_range);
    EXPECT_THROW(data.Fields(-1), std::out_of_range);

    data.Initial().SetCount(5);
    data.DM().Demand().SetAllTotals(5);
    data.SetIntact(true);
    // Clear sets the figures to zero, the ends of compound cells included, and takes back Intact.
    // What a cell is, such as an opening count, belongs to the record's make-up and must survive.
    data.Clear();
    EXPECT_EQ(data.Initial().Count(), 0);
    EXPECT_EQ(data.DM().Demand().Start().Total(), 0);
    EXPECT_FALSE(data.Intact());
    EXPECT_TRUE(data.Initial().IsInitial()) << "the flags stay";
}

// Every cell of a field, the field itself first and then the cells it is
// made of.
void ForEachPart(const TPeriodField& Field, const std::function<void(const TPeriodField&)>& Do)
{
    Do(Field);
    const auto ends = [&Do](const TSimpleField& Start, const TSimpleField& Finish) {
        Do(Start);
        Do(Finish);
    };
    // A demand cell gives 13 calls, itself and four compounds of three cells each, and a compound
    // or cover cell gives 3. Transaction and simple cells have no parts and end with the first
    // call.
    if (const auto* dm = Field.As<TDMField>()) {
        for (const TCompoundField* part : {&dm->Demand(), &dm->Supp(), &dm->Net(), &dm->Deficit()})
            ForEachPart(*part, Do);
    } else if (const auto* compound = Field.As<TCompoundField>()) {
        ends(compound->Start(), compound->Finish());
    } else if (const auto* cover = Field.As<TCoverField>()) {
        ends(cover->Start(), cover->Finish());
    }
}

// Each cell reaches the record it lies in, and through it the record's
// days, in every kind of record, however far into it the cell lies: a farm
// record's own fields lie after its two stock records, and a class's stock
// record is a record of its own.
TEST(PeriodField, EveryCellReachesItsOwnRecord)
{
    auto farm = MakePeriod<TFarmPeriod>(Day(2012, 7, 11), Day(2012, 7, 20));
    TDemandData& farmData = farm->Data();
    TStockClassData& ewes = *farmData.StockClasses1().FindOrCreateByName(QStringLiteral("Ewes"));
    auto stock = MakePeriod<TStockPeriod>(Day(2012, 7, 1), Day(2012, 7, 31));
    TModelPeriod model;
    model.SetStartDate(Day(2012, 8, 1));
    model.SetEndDate(Day(2012, 8, 3));
    TStockData loose(nullptr);

    struct TCase
    {
        const char* Name;
        const TPeriodData* Record;
        float Days;
        int Fields;
    };
    // The lengths of 10, 31, 3 and 0 days differ between kinds of record, so a cell that found its
    // way to the wrong one would mostly show by its days as well as by its address.
    for (const TCase& c :
         {TCase{"a farm record", &farmData, 10, TDemandData::FieldTotal},
          TCase{"its stock on the farm", &farmData.StockOnFarm(), 10, TStockData::FieldTotal},
          TCase{"its stock off it too", &farmData.StockInclOffFarm(), 10, TStockData::FieldTotal},
          TCase{"a class's stock", &ewes.StockInclOffFarm(), 10, TStockData::FieldTotal},
          TCase{"a stock period", &stock->Data(), 31, TStockData::FieldTotal},
          TCase{"a model period", &model.Data(), 3, TModelData::FieldTotal},
          TCase{"a record of no period", &loose, 0, TStockData::FieldTotal}}) {
        ASSERT_EQ(c.Record->FieldCount(), c.Fields) << c.Name;
        int cells = 0;
        for (int f = 0; f < c.Record->FieldCount(); ++f)
            ForEachPart(c.Record->Fields(f), [&](const TPeriodField& Cell) {
                ++cells;
                EXPECT_EQ(Cell.Data(), c.Record) << c.Name << ", field " << f;
                EXPECT_EQ(Cell.Days(), c.Days) << c.Name << ", field " << f;
            });
        // There must be more cells than fields; equal counts would mean that the ends inside
        // compound cells were never visited.
        EXPECT_GT(cells, c.Fields) << c.Name;
    }
    TSimpleField alone(nullptr);
    EXPECT_EQ(alone.Data(), nullptr);
}

// Every float cell of a field, in a fixed order.
void ForEachCell(TPeriodField& Field, const std::function<void(float&)>& Do)
{
    // The value is handed out as a copy and then written back, so one walk serves for both reading
    // and filling. A caller that only reads puts the same value back.
    const auto simple = [&Do](TSimpleField& Cell) {
        float value = Cell.Total();
        Do(value);
        Cell.SetTotal(value);
    };
    const auto compound = [&](TCompoundField& Cell) {
        simple(Cell);
        simple(Cell.Start());
        simple(Cell.Finish());
    };
    // Net is left out because it follows from demand and supplement and is not a figure of its
    // own. The order within each kind must stay fixed, since results are later compared by
    // position.
    if (auto* dm = Field.As<TDMField>()) {
        compound(dm->Demand());
        compound(dm->Supp());
        compound(dm->Deficit());
    } else if (auto* field = Field.As<TCompoundField>()) {
        compound(*field);
    } else if (auto* cover = Field.As<TCoverField>()) {
        simple(*cover);
        simple(cover->Start());
        simple(cover->Finish());
    } else if (auto* move = Field.As<TTransactionField>()) {
        float values[4] = {move->Count(), move->TotLiveWt(), move->TotCarcassWt(), move->TotWoolWt()};
        for (float& value : values)
            Do(value);
        move->SetCount(values[0]);
        move->SetTotLiveWt(values[1]);
        move->SetTotCarcassWt(values[2]);
        move->SetTotWoolWt(values[3]);
    } else {
        // This is reached only by cells of none of the kinds above. The pointer is used unchecked,
        // so a new kind of field that is not a simple one needs a branch of its own before this.
        simple(*Field.As<TSimpleField>());
    }
}

// Every cell of a farm record: its fields, its two stock records and those
// of each class.
void ForEachCell(TDemandData& Data, const std::function<void(float&)>& Do)
{
    // Asking for the stock records to write makes the farm record keep two of them from then on,
    // even if the caller only reads. BitsAsRead is there for when that must not happen.
    std::vector<TPeriodData*> records{&Data, &Data.StockToWrite(false), &Data.StockToWrite(true)};
    for (int c = 0; c < Data.StockClasses1().Count(); ++c) {
        records.push_back(&Data.StockClasses1().Items(c)->StockOnFarm());
        records.push_back(&Data.StockClasses1().Items(c)->StockInclOffFarm());
    }
    for (TPeriodData* record : records)
        for (int f = 0; f < record->FieldCount(); ++f)
            ForEachCell(record->Fields(f), Do);
}

std::vector<std::uint32_t> Bits(TDemandData& Data)
{
    // Bit patterns tell +0 from -0, which compare equal as floats, and leave no room for a
    // difference in rounding.
    std::vector<std::uint32_t> bits;
    ForEachCell(Data, [&bits](float& Value) { bits.push_back(std::bit_cast<std::uint32_t>(Value)); });
    return bits;
}

// How the days of a record added to (mine) and of the one added (theirs)
// lie in July.
struct TDayCase
{
    const char* Name;
    int MineFirst, MineLast, TheirFirst, TheirLast;
};

// A farm record of July's days First to Last holding two stock classes.
std::unique_ptr<TFarmPeriod> WithEwesAndHoggets(int First, int Last)
{
    auto period = MakePeriod<TFarmPeriod>(Day(2012, 7, First), Day(2012, 7, Last));
    period->Data().StockClasses1().FindOrCreateByName(QStringLiteral("Ewes"));
    period->Data().StockClasses1().FindOrCreateByName(QStringLiteral("Hoggets"));
    return period;
}

// Adds From into Into one field at a time, through each part's own add:
// what adding the record whole must match bit for bit.
void AddFieldByField(TDemandData& Into, const TDemandData& From)
{
    // Naming the base class calls its own add, which goes field by field, and passes by the farm
    // record's AddFrom, the one under test. The stock records are not among these fields and are
    // added below.
    Into.TPeriodData::AddFrom(From);
    for (const bool incl : {false, true})
        Into.StockToWrite(incl).TPeriodData::AddFrom(From.Stock(incl));
    for (int k = 0; k < From.StockClasses1().Count(); ++k) {
        const TStockClassData& theirs = *From.StockClasses1().Items(k);
        // Classes are matched by name and not by place: the targets hold only Hoggets, while the
        // source has Ewes in front of them. A class the target lacks is created empty and then
        // added to.
        TStockClassData& mine = *Into.StockClasses1().FindOrCreateByName(theirs.Name());
        for (const bool incl : {false, true})
            mine.Stock(incl).TPeriodData::AddFrom(theirs.Stock(incl));
    }
}

// A farm record adds another as each of its fields would add the other's
// field on its own, to the bit, whatever the two periods' days: every
// cell of the source differs, and the target already holds figures.
TEST(DemandData, AddedWholeAsEachFieldWouldAddItself)
{
    for (const TDayCase& c :
         {TDayCase{"within, same start", 1, 10, 1, 31}, TDayCase{"within, same end", 21, 31, 1, 31},
          TDayCase{"within, inside", 11, 20, 1, 31}, TDayCase{"the same days", 1, 31, 1, 31},
          TDayCase{"longer than the other", 1, 31, 11, 20}}) {
        auto source = WithEwesAndHoggets(c.TheirFirst, c.TheirLast);
        TDemandData& from = source->Data();
        float next = 1.3f;
        // The factor is applied first and its result stored, so every cell gets a figure of its
        // own. A cell added to the wrong neighbour, or scaled in another order, then shows in the
        // bits.
        ForEachCell(from, [&next](float& Value) { Value = next *= 1.07f; });

        std::vector<std::unique_ptr<TFarmPeriod>> targets;
        for (int i = 0; i < 2; ++i) {
            targets.push_back(MakePeriod<TFarmPeriod>(Day(2012, 7, c.MineFirst), Day(2012, 7, c.MineLast)));
            TDemandData& into = targets.back()->Data();
            into.StockClasses1().FindOrCreateByName(QStringLiteral("Hoggets"));
            // Started afresh for each target, so that both hold the same figures before the two
            // ways of adding part.
            float held = 0.7f;
            ForEachCell(into, [&held](float& Value) { Value = held *= 1.11f; });
        }
        TDemandData& whole = targets[0]->Data();
        whole.AddFrom(from);

        TDemandData& byField = targets[1]->Data();
        AddFieldByField(byField, from);
        // The target began with Hoggets alone, so the second class must have come from the source.
        // Unequal class lists would make the comparison by position meaningless.
        ASSERT_EQ(whole.StockClasses1().Count(), 2) << c.Name;
        EXPECT_EQ(Bits(whole), Bits(byField)) << c.Name;
    }
}

// Each field of a farm record in a fixed order (its fields, its two stock
// records and those of each class), with its place in that order.
void ForEachField(TDemandData& Data, const std::function<void(TPeriodField&, int)>& Do)
{
    std::vector<TPeriodData*> records{&Data, &Data.StockToWrite(false), &Data.StockToWrite(true)};
    for (int c = 0; c < Data.StockClasses1().Count(); ++c) {
        records.push_back(&Data.StockClasses1().Items(c)->StockOnFarm());
        records.push_back(&Data.StockClasses1().Items(c)->StockInclOffFarm());
    }
    // The place runs on across the records and does not start again in each, so the patterns built
    // on it shift from one record to the next.
    int place = 0;
    for (TPeriodData* record : records)
        for (int f = 0; f < record->FieldCount(); ++f)
            Do(record->Fields(f), place++);
}

// A farm record leaves out the fields of the other that are all zeros, and
// still ends, to the bit, where adding each field would: a zero added to -0
// gives +0, and a -0 added to anything leaves it. The source's fields are by
// turns all +0, all -0, zeros of both signs and figures; the target's -0,
// figures and +0, so that every pair meets.
TEST(DemandData, FieldsOfZerosAddAsEachFieldWouldAddThem)
{
    for (const TDayCase& c :
         {TDayCase{"the same days", 1, 31, 1, 31}, TDayCase{"within, inside", 11, 20, 1, 31},
          TDayCase{"longer than the other", 1, 31, 11, 20}}) {
        auto source = WithEwesAndHoggets(c.TheirFirst, c.TheirLast);
        TDemandData& from = source->Data();
        float next = 1.3f;
        ForEachField(from, [&next](TPeriodField& Field, int Place) {
            bool negative = false;
            ForEachCell(Field, [&](float& Value) {
                // Turned before each use and started anew for each field, so a field of mixed
                // zeros reads -0, +0, -0 and so on.
                negative = !negative;
                switch (Place % 4) {
                case 0:
                    Value = 0.0f;
                    break;
                case 1:
                    Value = -0.0f;
                    break;
                case 2:
                    Value = negative ? -0.0f : 0.0f;
                    break;
                default:
                    Value = next *= 1.07f;
                }
            });
        });

        std::vector<std::unique_ptr<TFarmPeriod>> targets;
        for (int i = 0; i < 2; ++i) {
            targets.push_back(MakePeriod<TFarmPeriod>(Day(2012, 7, c.MineFirst), Day(2012, 7, c.MineLast)));
            TDemandData& into = targets.back()->Data();
            into.StockClasses1().FindOrCreateByName(QStringLiteral("Hoggets"));
            float held = 0.7f;
            ForEachField(into, [&held](TPeriodField& Field, int Place) {
                ForEachCell(Field, [&](float& Value) {
                    // The source's pattern repeats every 4 places and the target's changes every 4
                    // and repeats after 12, so 12 places running give all 4 * 3 pairs. At place 5
                    // the source is all -0 and the target holds figures. The two line up in the
                    // farm's own fields and its two stock records; the class lists differ.
                    const int mode = (Place / 4) % 3;
                    Value = mode == 0 ? -0.0f : mode == 1 ? held *= 1.11f : 0.0f;
                });
            });
        }
        TDemandData& whole = targets[0]->Data();
        whole.AddFrom(from);

        TDemandData& byField = targets[1]->Data();
        AddFieldByField(byField, from);
        // A target of -0 is the telling case: passing over a source field of +0 would leave -0
        // where the addition gives +0. The two are equal as floats, so only the bits show it.
        EXPECT_EQ(Bits(whole), Bits(byField)) << c.Name;
    }
}

// Every cell of a farm record as it reads, without asking for any record to
// be written: a class keeping one record for stock on and off the farm
// reads it twice.
std::vector<std::uint32_t> BitsAsRead(const TDemandData& Data)
{
    std::vector<const TPeriodData*> records{&Data, &Data.StockOnFarm(), &Data.StockInclOffFarm()};
    for (int c = 0; c < Data.StockClasses1().Count(); ++c) {
        // The const reference matters: through a plain one, asking for the stock including that
        // off the farm makes the class keep a second record, and the reading would change what is
        // being tested.
        const TStockClassData& stockClass = *Data.StockClasses1().Items(c);
        records.push_back(&stockClass.StockOnFarm());
        records.push_back(&stockClass.StockInclOffFarm());
    }
    std::vector<std::uint32_t> bits;
    for (const TPeriodData* record : records)
        for (int f = 0; f < record->FieldCount(); ++f)
            ForEachCell(record->Fields(f),
                        [&bits](float& Value) { bits.push_back(std::bit_cast<std::uint32_t>(Value)); });
    return bits;
}

// A farm record and each of its classes whose stock is all on the farm keep
// one record for their figures on the farm and including stock off it,
// until a figure of stock off the farm comes. Whatever a farm record does
// (adds another record that keeps one record or two, keeps a part of its
// days, is copied, joins a set), it reads, to the bit, as it would if it
// and every class had kept two records from the start.
TEST(DemandData, OneRecordServesOnAndOffTheFarmUntilStockOffTheFarmComes)
{
    for (const TDayCase& c :
         {TDayCase{"the same days", 1, 31, 1, 31}, TDayCase{"within, inside", 11, 20, 1, 31},
          TDayCase{"longer than the other", 1, 31, 11, 20}}) {
        // Figures on the farm only, then figures off it too.
        auto onFarm = WithEwesAndHoggets(c.TheirFirst, c.TheirLast);
        float next = 1.3f;
        TDemandData& onFarmData = onFarm->Data();
        const auto fill = [&next](TStockData& Stock) {
            for (int f = 0; f < Stock.FieldCount(); ++f)
                ForEachCell(Stock.Fields(f), [&next](float& Value) { Value = next *= 1.07f; });
        };
        // ForEachRecord visits the records that are kept, here one each for the farm and its
        // classes, and so fills them without splitting them. The farm's own fields are not visited
        // and stay zero.
        onFarmData.ForEachRecord(fill);
        for (int k = 0; k < onFarmData.StockClasses1().Count(); ++k)
            onFarmData.StockClasses1().Items(k)->ForEachRecord(fill);
        ASSERT_FALSE(onFarmData.KeepsOffFarmApart());
        ASSERT_FALSE(onFarmData.StockClasses1().Items(0)->KeepsOffFarmApart());
        auto offFarm = WithEwesAndHoggets(c.TheirFirst, c.TheirLast);
        // This walk asks for every record to write, so the farm and its classes now keep two each,
        // with different figures in them. The assertions make sure that the two sources really are
        // of the two kinds.
        ForEachCell(offFarm->Data(), [&next](float& Value) { Value = next *= 0.97f; });
        ASSERT_TRUE(offFarm->Data().KeepsOffFarmApart());
        ASSERT_TRUE(offFarm->Data().StockClasses1().Items(0)->KeepsOffFarmApart());

        // Two targets alike but for the classes of one keeping two records.
        std::vector<std::unique_ptr<TFarmPeriod>> targets;
        for (int i = 0; i < 2; ++i) {
            targets.push_back(MakePeriod<TFarmPeriod>(Day(2012, 7, c.MineFirst), Day(2012, 7, c.MineLast)));
            TStockClassData& hoggets =
                *targets.back()->Data().StockClasses1().FindOrCreateByName(QStringLiteral("Hoggets"));
            if (i == 1) {
                // The result is dropped on purpose: the call itself makes the class keep a second
                // record, as StockToWrite(true) does for the farm.
                hoggets.StockInclOffFarm();
                targets.back()->Data().StockToWrite(true);
            }
        }
        TDemandData& shared = targets[0]->Data();
        TDemandData& apart = targets[1]->Data();
        // Run again after steps that can bring in classes with a single record, such as the Ewes
        // that adding creates, so that the comparison side keeps two throughout.
        const auto keepApart = [](TDemandData& Data) {
            Data.StockToWrite(true);
            for (int k = 0; k < Data.StockClasses1().Count(); ++k)
                Data.StockClasses1().Items(k)->StockInclOffFarm();
        };

        shared.AddFrom(onFarmData);
        apart.AddFrom(onFarmData);
        keepApart(apart);
        EXPECT_EQ(BitsAsRead(shared), BitsAsRead(apart)) << c.Name << ", on the farm";
        // Equal figures are not enough here: adding a source with one record must not make the
        // target split, or the saving would be lost at the first sum.
        EXPECT_FALSE(shared.KeepsOffFarmApart()) << c.Name;
        EXPECT_FALSE(shared.StockClasses1().Items(0)->KeepsOffFarmApart()) << c.Name;

        shared.KeepFirst(5);
        apart.KeepFirst(5);
        EXPECT_EQ(BitsAsRead(shared), BitsAsRead(apart)) << c.Name << ", a part kept";

        auto sharedCopy = MakePeriod<TFarmPeriod>(Day(2012, 7, c.MineFirst), Day(2012, 7, c.MineLast));
        auto apartCopy = MakePeriod<TFarmPeriod>(Day(2012, 7, c.MineFirst), Day(2012, 7, c.MineLast));
        // A copy takes over the arrangement as well as the figures: one record stays one, and two
        // stay two even though their figures are the same.
        sharedCopy->Data().CopyFrom(shared);
        apartCopy->Data().CopyFrom(apart);
        EXPECT_EQ(BitsAsRead(sharedCopy->Data()), BitsAsRead(apartCopy->Data())) << c.Name << ", copied";
        EXPECT_FALSE(sharedCopy->Data().KeepsOffFarmApart()) << c.Name;
        EXPECT_TRUE(apartCopy->Data().KeepsOffFarmApart()) << c.Name;
        EXPECT_FALSE(sharedCopy->Data().StockClasses1().Items(0)->KeepsOffFarmApart()) << c.Name;

        TFarmPeriodSet sharedSet;
        TFarmPeriodSet apartSet;
        sharedSet.AddPointer(targets[0].get());
        // The second member keeps one record in both sets, so the apart set joins a period with
        // two records to one with a single record.
        sharedSet.AddPointer(onFarm.get());
        apartSet.AddPointer(targets[1].get());
        apartSet.AddPointer(onFarm.get());
        keepApart(apartSet.Data());
        EXPECT_EQ(BitsAsRead(sharedSet.Data()), BitsAsRead(apartSet.Data())) << c.Name << ", joined";

        // The shared record has to split now. Its new second record must begin with the figures
        // held so far for both, because starting it from zero would lose everything added earlier
        // from the stock including that off the farm, and the bits would no longer agree with the
        // target that kept two.
        shared.AddFrom(offFarm->Data());
        apart.AddFrom(offFarm->Data());
        EXPECT_EQ(BitsAsRead(shared), BitsAsRead(apart)) << c.Name << ", off the farm too";
        EXPECT_TRUE(shared.KeepsOffFarmApart()) << c.Name;
        EXPECT_TRUE(shared.StockClasses1().Items(0)->KeepsOffFarmApart()) << c.Name;
    }
}

} // namespace
