/*
 * Checks sets of 41 expense lines whose amounts are entered as a total, per hectare, per stock
 * unit, or taken from a plan's model. Amounts are worked out on request from the line's value and
 * the plan attached to the set, so the tests change TFixedPlan's area and stock units and ask
 * again. SetImage composes the stored record by hand, and the reading and writing tests compare
 * against it for several file versions. The fixture attaches the plan in SetUp, so a test that
 * needs a set without one detaches it itself.
 */
#include "finance/Expenses.h"

#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <map>

namespace {

// A plan of fixed figures: its area, stock units and model figures by kind
// and month code.
class TFixedPlan : public IExpensePlan
{
public:
    // 200 ha and 1000 stock units keep the sums easy to follow: a total of 20000 is 100 per
    // hectare and 20 per stock unit.
    float Area = 200;
    float SU = 1000;
    // Month codes are year times 100 plus month. Code 0 stands for the figure of the whole year,
    // which is what a line's Total asks for.
    std::map<std::pair<TExpModel, int>, float> Figures;

    float DenomArea() override { return Area; }
    float DenomSU() override { return SU; }
    float ModelExpense(TExpModel Model, int MonthCode) override
    {
        // Looks the figure up without adding an entry; a model and month that were not set count
        // as 0.
        const auto found = Figures.find({Model, MonthCode});
        return found == Figures.end() ? 0 : found->second;
    }
};

class Expenses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes the language of formatted texts, so that they do not depend on the machine.
        // TearDown sets the C locale for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
        Set.SetPlan(&Plan);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    TNotifyCounter Owner;
    TExpensesList List{&Owner};
    // Bound to the set that List creates, so List must be declared first.
    TExpenses& Set = *List.AddBlankExpenses();
    TFixedPlan Plan;
};

// The record of a set as a file of Version holds it: name, System and
// Lines line records of (denominator, last denominator, value).
TStream SetImage(int Version, int Lines, std::uint8_t Denom = edPerHa)
{
    TStream s;
    s.WriteString(QStringLiteral("Budget"));
    s.WriteBoolean(true);
    for (int i = 0; i < Lines; ++i) {
        s.WriteByte(Denom);
        // Files from version 6340 on also hold the denominator a line had before its present one.
        if (Version > 6339)
            s.WriteByte(edPerSU);
        s.WriteSingle(static_cast<float>(i + 1));
    }
    return s;
}

TEST_F(Expenses, LinesOfEverySet)
{
    ASSERT_EQ(Set.Count(), 41);
    EXPECT_EQ(Set.Name(), "Expenses");
    EXPECT_EQ(Set.Code(), QLatin1Char('%'));
    EXPECT_EQ(Set.Fields(0)->Caption(), "Wages");
    EXPECT_EQ(Set.Fields(2)->Caption(), "Total Wages");
    EXPECT_TRUE(Set.Fields(2)->IsTotal());
    EXPECT_EQ(Set.Fields(23)->Caption(), "R&M Plant & Equpiment");
    EXPECT_EQ(Set.Fields(40)->Caption(), "Total Expenses");
    EXPECT_EQ(Set.Fields(40)->Category(), ecAll);
    EXPECT_EQ(Set.Fields(33)->CategoryAsString(), "Working");
    EXPECT_EQ(Set.Fields(21)->CategoryAsString(), "Other Farm Working Expenses");
    EXPECT_EQ(Set.Fields(11)->ModelState(), emRegrassing);
    EXPECT_EQ(Set.Fields(4)->ModelState(), emShear);
    EXPECT_EQ(Set.Fields(0)->Denom(), edTotal);
    EXPECT_EQ(Set.Fields(0)->LastDenom(), edTotal);
    for (const int twice : {15, 28, 29, 30, 35, 36, 37, 38})
        EXPECT_EQ(Set.Fields(twice)->Timing().AsString(), "Apr, Oct") << twice;
    EXPECT_EQ(Set.Fields(34)->Timing().AsString(), "Monthly");
}

TEST_F(Expenses, AnnualPerHectareAndPerStockUnit)
{
    TExpenseField& wages = *Set.Fields(0);
    // The line keeps what was entered, 32 per stock unit, and derives the rest: 32 x 1000 = 32000
    // in total, and 32000 / 200 = 160 per hectare.
    wages.SetPerSU(32);
    EXPECT_EQ(wages.Total(), 32000);
    EXPECT_EQ(wages.PerSU(), 32);
    EXPECT_EQ(wages.PerHa(), 160);

    TExpenseField& fuel = *Set.Fields(21);
    fuel.SetPerHa(100);
    EXPECT_EQ(fuel.Total(), 20000);
    EXPECT_EQ(fuel.PerSU(), 20);
    fuel.SetDenom(edNone);
    EXPECT_EQ(fuel.Total(), 0) << "a line not counted";

    // Nothing is stored but the entered figure, so the same line gives a new total as soon as the
    // plan changes. Multiplying uses the -1 as it is, while dividing by -1 stock units, like
    // dividing by no area, gives 0.
    Plan.Area = 0;
    Plan.SU = -1;
    EXPECT_EQ(wages.Total(), -32) << "per stock unit of a plan of -1 stock units";
    Set.Fields(18)->SetTotal(500);
    EXPECT_EQ(Set.Fields(18)->PerHa(), 0) << "no area to divide by";
    EXPECT_EQ(Set.Fields(18)->PerSU(), 0);

    // Without a plan a line per stock unit has nothing to multiply by and gives 0, while an amount
    // entered as a total stands on its own.
    Set.SetPlan(nullptr);
    EXPECT_EQ(wages.Total(), 0);
    EXPECT_EQ(Set.Fields(18)->Total(), 500);
}

TEST_F(Expenses, ChangingTheDenominatorKeepsTheOldOne)
{
    TExpenseField& line = *Set.Fields(19);
    // A new line is a total, so entering a figure per hectare makes the total its last
    // denominator. Only a real change moves it: the second SetTotal leaves per hectare in place.
    line.SetPerHa(27);
    EXPECT_EQ(line.LastDenom(), edTotal);
    line.SetTotal(5400);
    EXPECT_EQ(line.Denom(), edTotal);
    EXPECT_EQ(line.LastDenom(), edPerHa);
    line.SetTotal(10);
    EXPECT_EQ(line.LastDenom(), edPerHa) << "the same denominator again";
}

TEST_F(Expenses, MonthlyAmountsFollowTheTiming)
{
    TExpenseField& insurance = *Set.Fields(28);
    insurance.SetTotal(1000);
    for (const int code : {201304, 201310, 201404, 201510})
        EXPECT_EQ(insurance.TotalByMonth(code), 500) << code;
    for (const int code : {201301, 201305, 201409, 201412})
        EXPECT_EQ(insurance.TotalByMonth(code), 0) << code;

    insurance.Timing().Clear();
    EXPECT_EQ(insurance.TotalByMonth(201304), 0) << "ticked in no month";

    TExpenseField& health = *Set.Fields(3);
    health.SetDenom(edModel);
    // A model line takes its monthly figures from the plan and ignores the ticks. Its total is the
    // plan's own yearly figure, 1500, not the sum of the months, and 1500 / 200 ha gives 7.5.
    Plan.Figures[{emHealth, 201305}] = 120;
    Plan.Figures[{emHealth, 0}] = 1500;
    EXPECT_EQ(health.TotalByMonth(201305), 120);
    EXPECT_EQ(health.Total(), 1500);
    EXPECT_EQ(health.PerHa(), 7.5f);

    TExpenseField& wages = *Set.Fields(0);
    wages.SetDenom(edModel);
    EXPECT_EQ(wages.Total(), 0) << "a line without a model figure";
}

TEST_F(Expenses, CategorySums)
{
    for (int i = 0; i < Set.Count(); ++i)
        Set.Fields(i)->SetTotal(static_cast<float>(1 << (i % 20)));
    float labour = 0;
    float working = 0;
    float all = 0;
    for (int i = 0; i < Set.Count(); ++i) {
        const TExpenseField& line = *Set.Fields(i);
        // Subtotal lines were given a value above as well. It must not count: they show the sum of
        // their category.
        if (line.IsTotal())
            continue;
        all += line.Total();
        // Working expenses are every category but ecOther, labour included.
        if (line.Category() != ecOther)
            working += line.Total();
        if (line.Category() == ecLabour)
            labour += line.Total();
    }
    EXPECT_EQ(Set.Total(ecLabour), labour);
    EXPECT_EQ(Set.Fields(2)->Total(), labour) << "the subtotal line";
    EXPECT_EQ(Set.Total(ecWorking), working);
    EXPECT_EQ(Set.Fields(33)->Total(), working);
    EXPECT_EQ(Set.Total(ecAll), all);
    EXPECT_EQ(Set.Fields(40)->Total(), all);
    EXPECT_EQ(Set.Total(ecWorking), Set.Total(ecAll) - Set.Total(ecOther));
    EXPECT_GT(Set.Fields(32)->Total(), 0);
    EXPECT_FLOAT_EQ(Set.PerHa(ecAll), all / Plan.Area);
    EXPECT_FLOAT_EQ(Set.Fields(40)->PerSU(), all / Plan.SU);
}

TEST_F(Expenses, TimingFrequencyAndText)
{
    struct Case
    {
        std::vector<int> Months;
        TExpFreq Frequency;
        const char* Text;
    };
    // The frequency depends on even spacing round the year, not on the number of months: Jan and
    // Jul are six months apart, Jan and Jun are not. The text names four months at most and then
    // ends in dots.
    for (const Case& c :
         {Case{{1, 7}, efSixMonth, "Jan, Jul"}, Case{{1, 6}, efCustom, "Jan, Jun"},
          Case{{2, 5, 8, 11}, efQuarter, "Feb, May, Aug, Nov"},
          Case{{2, 5, 8, 12}, efCustom, "Feb, May, Aug, Dec"}, Case{{3}, efYear, "Mar"},
          Case{{}, efCustom, ""}, Case{{1, 2, 3, 4, 5, 6}, efCustom, "Jan, Feb, Mar, Apr, ..."}}) {
        TExpenseTiming timing;
        // A new timing has all twelve months ticked, so the case has to start by clearing them.
        timing.Clear();
        for (const int m : c.Months)
            timing.SetByMonth(m, true);
        EXPECT_EQ(timing.Frequency(), c.Frequency) << c.Text;
        EXPECT_EQ(timing.AsString(), c.Text);
        EXPECT_EQ(timing.Count(), static_cast<int>(c.Months.size()));
        EXPECT_EQ(timing.First(), c.Months.empty() ? 0 : c.Months.front());
    }
    TExpenseTiming timing;
    EXPECT_EQ(timing.Frequency(), efMonth);
    // Month numbers beyond 12 wrap round, 14 - 12 = 2, but 0 is no month: it reads as not ticked
    // and setting it changes nothing. Only February is therefore gone from the twelve.
    timing.SetByMonth(14, false);
    EXPECT_FALSE(timing.ByMonth(2)) << "month 14 is February";
    EXPECT_FALSE(timing.ByMonth(0));
    timing.SetByMonth(0, false);
    EXPECT_EQ(timing.Count(), 11);
}

TEST_F(Expenses, DefaultBudget)
{
    TExpenses& budget = *List.AddDefaultExpenses();
    EXPECT_EQ(budget.Name(), "Expenses");
    struct Case
    {
        int Line;
        TExpDenom Denom;
        float Value;
    };
    for (const Case& c :
         {Case{0, edPerSU, 32}, Case{1, edPerSU, 50}, Case{3, edModel, 0}, Case{16, edModel, 0},
          Case{13, edModel, 0}, Case{15, edPerHa, 540}, Case{18, edTotal, 0}, Case{23, edPerHa, 50},
          Case{24, edPerSU, 10}, Case{29, edPerSU, 1}, Case{32, edPerHa, 350}, Case{34, edTotal, 0}}) {
        EXPECT_EQ(budget.Fields(c.Line)->Denom(), c.Denom) << c.Line;
        EXPECT_EQ(budget.Fields(c.Line)->Value(), c.Value) << c.Line;
    }
    int model = 0;
    // Counts the model lines over the whole set, as the samples above name only three of them.
    for (int i = 0; i < budget.Count(); ++i)
        model += budget.Fields(i)->Denom() == edModel ? 1 : 0;
    EXPECT_EQ(model, 10);
}

TEST_F(Expenses, RecordOfTheCurrentLayoutAndTheSaveModes)
{
    TStream source = SetImage(CurrentFileVersion, 41);
    Set.ReadStream(source);
    EXPECT_TRUE(source.AtEnd());
    EXPECT_EQ(Set.Name(), "Budget");
    EXPECT_TRUE(Set.System());
    EXPECT_EQ(Set.Fields(40)->Value(), 41);
    EXPECT_EQ(Set.Fields(40)->LastDenom(), edPerSU);

    for (const TSaveMode mode : {smCurrent, sm645}) {
        TSaveModeScope scope(mode);
        TStream stream;
        Set.WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), BytesOf(SetImage(CurrentFileVersion, 41))) << mode;
    }
    // The 6371 layout holds only the first 36 of the 41 lines. Each line keeps its last
    // denominator, since 6371 is later than 6339.
    TSaveModeScope scope(sm6371);
    TStream stream;
    Set.WriteStream(stream);
    EXPECT_EQ(BytesOf(stream), BytesOf(SetImage(6371, 36)));
}

TEST_F(Expenses, CopyKeepsEveryLine)
{
    ASSERT_EQ(Set.Count(), 41);
    for (int i = 0; i < Set.Count(); ++i)
        Set.Fields(i)->SetPerHa(static_cast<float>(i + 1));
    // The copy is made without an owner, and its entered values are compared, because those need
    // no plan to work out.
    TExpenses copy;
    copy.Assign(Set);
    for (int i = 0; i < Set.Count(); ++i) {
        EXPECT_EQ(copy.Fields(i)->Value(), i + 1) << i;
        EXPECT_EQ(copy.Fields(i)->Denom(), edPerHa) << i;
    }
}

TEST_F(Expenses, OlderFilesHoldThirtySixLines)
{
    // The versions on both sides of 6340, where the last denominator joins the line, with an older
    // one and 6404, which still holds 36 lines.
    for (const int version : {6337, 6339, 6340, 6404}) {
        TStream stream = SetImage(version, 36);
        stream.WriteInt32(12345); // what follows the set in the file
        TReadingVersionScope scope(static_cast<std::int16_t>(version));
        TExpenses set;
        set.Fields(36)->SetTotal(9);
        set.ReadStream(stream);
        // The four bytes of the extra number must be all that is left: fewer would mean the set
        // read too far, more that it stopped early.
        EXPECT_EQ(stream.BytesLeft(), 4) << version;
        EXPECT_EQ(set.Fields(35)->Value(), 36);
        EXPECT_EQ(set.Fields(35)->Denom(), edPerHa);
        EXPECT_EQ(set.Fields(35)->LastDenom(), version > 6339 ? edPerSU : edTotal) << version;
        EXPECT_EQ(set.Fields(36)->Value(), 9) << "lines the file does not hold keep their values";
    }
}

TEST_F(Expenses, UnknownDenominatorIsRefused)
{
    // 5 is no denominator the reader knows. Every line carries it, so the first one is refused.
    TStream stream = SetImage(CurrentFileVersion, 41, 5);
    EXPECT_THROW(Set.ReadStream(stream), EFileFormatError);
    // A count of three sets, low byte first, followed by only five bytes.
    TStream tooMany = StreamOf({3, 0, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_THROW(List.ReadStream(tooMany), EFileFormatError);
}

TEST_F(Expenses, DeletingABuiltInSet)
{
    EXPECT_TRUE(Set.CanDelete());
    Set.SetSystem(true);
    EXPECT_FALSE(Set.CanDelete());
}

TEST_F(Expenses, UndoRestoresEveryValue)
{
    TManualClock clock;
    Set.Fields(5)->SetPerHa(4);
    TStream before;
    Set.WriteStream(before);
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    // The snapshot is taken at the very moment that is undone to, and the edits come a second
    // later, so a snapshot at exactly that time has to count.
    Set.SaveSnapshot();
    clock.AdvanceSeconds(1);

    Set.SetName("Changed");
    Set.SetSystem(true);
    Set.Fields(5)->SetTotal(10);
    Set.Fields(40)->SetPerSU(3);
    Set.Fields(7)->Timing().SetTwiceYearly();
    Set.Undo(moment);

    TStream after;
    Set.WriteStream(after);
    EXPECT_EQ(after.Data(), before.Data());
    EXPECT_EQ(Set.Fields(5)->LastDenom(), edTotal);
    // The record does not hold the ticked months, so comparing bytes cannot show whether they came
    // back.
    EXPECT_EQ(Set.Fields(7)->Timing().Count(), 12);
}

} // namespace
