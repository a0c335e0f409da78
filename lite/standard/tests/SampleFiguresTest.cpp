// What the sample farm's figures must hold whatever the model becomes: head
// and dry matter add up, undo and saving behave as a user expects, and the
// figures of wool, velvet and weaning are there and sound.

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Found.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Lost.h"
#include "events/dispose/Sale.h"
#include "events/husbandry/Shear.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/dump/DataDump.h"
#include "finance/dump/StockRecRow.h"
#include "finance/records/PlanFinancialData.h"
#include "lite/standard/StandardSample.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/BeefMating.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/tests/CoverBalance.h"

#include <cmath>

namespace {

// The first mob of the plan named Name.
TMob* MobNamed(TPlan& Plan, const QString& Name)
{
    // The walk over the mobs cannot be stopped from inside the callback, so it runs to the end and
    // the test of found keeps a later mob of the same name from replacing the first. Null comes
    // back when no mob has the name, which callers must check.
    TMob* found = nullptr;
    ForEachMob(Plan, [&](TMob& Mob) {
        if (!found && Mob.Name() == Name)
            found = &Mob;
    });
    return found;
}

// Every figure a user sees of a plan, in one list of lines.
QStringList Figures(TPlan& Plan)
{
    // The lines carry no index, so two lists compare only between farms with the same mobs and
    // periods in the same order. Nine significant digits are enough to tell any two different
    // floats apart, so equal text means equal figures.
    QStringList lines;
    ForEachMob(Plan, [&](TMob& Mob) {
        TMobPeriodList& periods = Mob.MobPeriods();
        for (int i = 0; i < periods.Count(); ++i) {
            const TMobPeriod& p = *periods.Periods(i);
            lines.append(QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(Mob.Name())
                             .arg(p.StartDateInt())
                             .arg(p.Number())
                             .arg(p.EndLiveWt(), 0, 'g', 9)
                             .arg(p.BodyWtGain(), 0, 'g', 9));
        }
    });
    TModelPeriodList& model = Plan.Model().Periods();
    for (int i = 0; i < model.Count(); ++i)
        lines.append(QString::number(model.Periods(i)->Data().Pasture().FinishCover(), 'g', 9));
    lines.append(QString::number(Plan.FinancialPeriods().All()->Data().Margin().Dollars(), 'g', 9));
    return lines;
}

// Each test gets a fixture of its own and so a freshly opened sample farm: edits made in one test
// are not seen by the next. Sample and Plan are plain pointers into what Data opened, and the
// fixture does not delete them. They stay usable only while that farm is open in Data.
class SampleFarm : public StandardFarm
{
protected:
    SampleFarm()
    {
        Sample = Data.OpenFarm(SampleFile());
        Plan = Sample->Plans().ActualOrPlan();
    }

    TFarmData Data{std::make_unique<TIdleTimer>()};
    TFarm* Sample = nullptr;
    TPlan* Plan = nullptr;
};

// Head

TEST_F(SampleFarm, EveryMobMonthsHeadAddUp)
{
    const TCalendar& cal = *Sample->Cal();
    ASSERT_EQ(cal.Run().Count(), 12);
    ASSERT_EQ(Plan->Enterprises().MobCount(), 42);
    ForEachMob(*Plan, [&](TMob& Mob) {
        for (int i = 0; i < cal.Run().Count(); ++i) {
            const int code = cal.Run().Months().Months(i)->Code();
            const TMobPeriodSet& month = *Mob.MobPeriods().GetMonthByCode(code, 0);
            // Head in, less head out, plus the adjustment must land on the closing: 100 at the
            // start with 20 weaned in, 15 sold and 3 dead close at 102 when nothing is adjusted.
            // The adjustment is signed, so it is added on its own and belongs to neither side.
            const std::int32_t in = month.TotalNumber(stInitial) + month.TotalNumber(stWeanIn) +
                                    month.TotalNumber(stBought) + month.TotalNumber(stTrIn);
            const std::int32_t out =
                month.TotalNumber(stSold) + month.TotalNumber(stDied) + month.TotalNumber(stTrOut);
            EXPECT_EQ(in - out + month.TotalNumber(stAdjust), month.TotalNumber(stFinal))
                << Mob.Name().toStdString() << " " << code;
        }
    });
}

// The replacements bred by the ewes kept join them in January: a closing
// number typed there that no whole sale reaches settles at the nearer of
// the closings either side of it and reports the other, which a sale of a
// head more or less gives. A number a sale reaches is held.
TEST_F(SampleFarm, AClosingNoWholeSaleReachesReportsTheClosingsEitherSide)
{
    TMob* ewes = nullptr;
    ForEachMob(*Plan, [&ewes](TMob& Mob) {
        if (!ewes && Mob.Name() == QStringLiteral("Ewes"))
            ewes = &Mob;
    });
    ASSERT_NE(ewes, nullptr);
    // Six months after the first month shown must be January, the month the replacements join in;
    // the assertion below stops the test if the display year starts elsewhere.
    const int january = AddMonthsToCode(Sample->Cal()->Display().Start1Code(), 6);
    ASSERT_EQ(MonthOfCode(january), 1);
    TEventSet& month = ewes->Events().MonthsByCode(january);

    const TEventSet::TCloseReached held = month.SetCloseNumber(saMain, 105);
    EXPECT_EQ(held.Closing, 104);
    EXPECT_EQ(ewes->MonthlyEndNumber(january), held.Closing);
    EXPECT_GT(held.OtherSide, 105) << "the other side of the number";
    // The closing asked for was 105 and the month settled at 104, so the other side is at least
    // 106. Selling one head fewer must give just that number, which means a single sale moves the
    // closing by two or more, and 105 lies in the gap between.
    const std::int32_t sold = month.SaleNumber(saMain);
    month.SetSaleNumber(saMain, sold - 1);
    EXPECT_EQ(month.CloseNumber(saMain), held.OtherSide) << "a head fewer sold";

    // Asking for a closing that a whole sale does reach reports the same number on both sides and
    // leaves the sale where the line above put it, at one head fewer than first found.
    const TEventSet::TCloseReached exact = month.SetCloseNumber(saMain, held.OtherSide);
    EXPECT_EQ(exact.Closing, held.OtherSide);
    EXPECT_EQ(exact.OtherSide, held.OtherSide);
    EXPECT_EQ(month.SaleNumber(saMain), sold - 1);
}

TEST_F(SampleFarm, TheStockReconciliationCountsLostAndFoundEwes)
{
    TMob* ewes = MobNamed(*Plan, QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    // Lost and found head are neither deaths, sales nor purchases in the reconciliation. Both go
    // to the adjustment, where 20 lost and 6 found make 6 - 20 = -14.
    auto* lost = ewes->Events().AddEvent<TLost>();
    lost->SetEventDate(EncodeDate(2012, 9, 10));
    lost->Sell().SetVerb(svNumber);
    lost->Sell().SetNumber(20);
    auto* found = ewes->Events().AddEvent<TFound>();
    found->SetEventDate(EncodeDate(2012, 10, 20));
    found->SetBaseNumber(6);
    TStockRecRowList rows;
    rows.Fill(*Sample->Cal(), Plan->Periods(), spSheep, false, true);
    ASSERT_GT(rows.Count(), 0);
    // Remembers that a row captioned Ewe was met at all. Without it the check of the adjustment
    // inside the loop could be passed over and the test would still succeed.
    bool ewe = false;
    for (int i = 0; i < rows.Count(); ++i) {
        const TStockRecRow& row = *rows.GetRow(i);
        ewe = ewe || row.Caption() == QStringLiteral("Ewe");
        EXPECT_EQ(row.Open() + row.AgeIn() - row.AgeOut() + row.Wean() - row.Die() + row.Buy() - row.Sell() +
                      row.TrIn() - row.TrOut() + row.Adjust(),
                  row.Close())
            << row.Caption().toStdString();
        if (row.Caption() == QStringLiteral("Ewe")) {
            EXPECT_EQ(row.Adjust(), 6 - 20);
        }
    }
    EXPECT_TRUE(ewe);
}

// Dry matter

TEST_F(SampleFarm, EveryPeriodsCoverAddsUp)
{
    const TModelPeriodSet& all = *Plan->Model().Periods().All();
    // The balance below proves little on a short list or on periods with nothing grazed, so the
    // number of periods and the grazed area of each are required first.
    ASSERT_GT(all.Count(), 24);
    for (int i = 0; i < all.Count(); ++i)
        ASSERT_GT(all.Periods(i)->Data().GrazeArea(ppMean), 0);
    ExpectCoversAddUp(all);
}

// Money and the mobs' figures

TEST_F(SampleFarm, ASheepMarginHoldsItsWool)
{
    // The cast gives null both when no mob has the name and when the mob is no sheep, so the one
    // assertion covers both.
    auto* ewes = dynamic_cast<TSheep*>(MobNamed(*Plan, QStringLiteral("Ewes")));
    ASSERT_NE(ewes, nullptr);
    EXPECT_GT(ewes->TotalWool(), 0);
    EXPECT_GT(ewes->WoolIncome(), 0);
    EXPECT_FLOAT_EQ(ewes->TotalWool(), ewes->FleeceTotal());
    EXPECT_EQ(ewes->TotalVelvet(), 0);
    EXPECT_GT(ewes->NumberSheepShorn(), 0);
    EXPECT_GT(ewes->FleecePerHead(), 0);
    EXPECT_LT(ewes->FleecePerHead(), ewes->FleeceTotal() / static_cast<float>(ewes->NumberSheepShorn()))
        << "the fleece of two shearings over all the sheep shorn";
    // The qualified calls reach the plain mob's income and expenses, past the sheep's own
    // versions. The sheep's figures must be those with wool income and shearing cost added once
    // each.
    EXPECT_FLOAT_EQ(ewes->Income(), ewes->TMob::Income() + ewes->WoolIncome());
    EXPECT_FLOAT_EQ(ewes->Expenses(), ewes->TMob::Expenses() + ewes->ShearCost());
    EXPECT_FLOAT_EQ(ewes->Margin(), ewes->Income() - ewes->Expenses());

    // The show-day model's margin is the plan's money, whose wool is the
    // sheep's.
    float wool = 0;
    ForEachMob(*Plan, [&](TMob& Mob) { wool += Mob.WoolIncome(); });
    EXPECT_NEAR(Plan->FinancialPeriods().All()->Data().Stock().Wool().Dollars(), wool, 1);
}

TEST_F(SampleFarm, TheWeightReconciliationAddsUp)
{
    TMob* ewes = MobNamed(*Plan, QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    // A thousand ewes at 65 kg open the reconciliation with 65,000 kg.
    EXPECT_FLOAT_EQ(ewes->WRecOpen(), 1000 * 65.0f);
    const TMobPeriodSet& shown = *ewes->MobPeriods().Display();
    EXPECT_FLOAT_EQ(ewes->WRecClose(), static_cast<float>(shown.EndNumber()) * shown.EndLiveWt());
    EXPECT_GT(ewes->WRecDie(), 40 * 50.0f) << "some fifty deaths of ewes of more than 50 kg";
    const TEventSet& events = ewes->Events().Display();
    // Weight that left by sale or death is put back and weight that came in by purchase or weaning
    // is taken off, so what remains is growth on the animals. With 100 kg at the opening, 120 at
    // the close, 30 sold, 5 dead and nothing brought in, the change is 120 + 30 + 5 - 100 = 55.
    EXPECT_FLOAT_EQ(ewes->WRecChange(), ewes->WRecClose() + events.SaleLwtTotal() + ewes->WRecDie() -
                                            ewes->WRecOpen() - events.PurchaseWtTotal() -
                                            events.WeanWtTotal());
    // The text has three parts, of which the first is the pregnancy percentage of the first
    // mating, rounded to a whole number. A mob without matings gives an empty text, as the rams
    // show below.
    const QStringList repro = ewes->ReproAsString().split(QStringLiteral(", "));
    ASSERT_EQ(repro.size(), 3);
    TMating* mating = ewes->Matings().Matings(0);
    EXPECT_EQ(repro[0], QString::number(std::lround(mating->Mate().PregPct())));
    EXPECT_EQ(MobNamed(*Plan, QStringLiteral("Rams"))->ReproAsString(), QString()) << "no matings";
}

// Weaning

TEST_F(SampleFarm, BeefCalvesWeanAtTheirDamsWeight)
{
    TMob* cows = MobNamed(*Plan, QStringLiteral("Cows"));
    ASSERT_NE(cows, nullptr);
    ASSERT_GT(cows->Matings().Count(), 0);
    auto* mating = dynamic_cast<TBeefMating*>(cows->Matings().Matings(0));
    ASSERT_NE(mating, nullptr);
    EXPECT_GT(mating->WeanDam150DayWt(), 400) << "the cows' own weight";
    // The calves must come out between 199 and 249 kg, far below the dams' 400 and more, so a
    // mix-up of calf and dam weights cannot pass.
    EXPECT_NEAR(mating->WeanWtModel(), 224, 25);
}

// A mob whose ewes all die before lambing has no lambs to tail, even when
// ewes bought later are mated for the next year: none are found to meet a
// tailing or weaning number, so no month shows lambs born or negative deaths.
TEST_F(SampleFarm, EwesThatAllDieLeaveNoLambsToFind)
{
    TMob* ewes = MobNamed(*Plan, QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    const std::int32_t opening = ewes->Events().Initial().BaseNumber();
    ASSERT_GT(opening, 0);
    // The deaths equal the whole opening number and fall in July 2012, so the mob stands empty
    // until the 300 bought in January 2013. An opening of 0 would make the test pass without
    // killing anything, hence the assertion before.
    ewes->Events().MonthsByCode(201207).SetDeathNumber1(saMain, opening);
    auto* bought = ewes->Events().AddEvent<TPurchase>();
    bought->SetEventDate(EncodeDate(2013, 1, 20));
    bought->SetBaseNumber(300);
    const TCalendar& cal = *Sample->Cal();
    ASSERT_GT(ewes->MobPeriods().Count(), 0);
    ASSERT_EQ(cal.Run().Count(), 12);
    for (int i = 0; i < cal.Run().Count(); ++i) {
        const int code = cal.Run().Months().Months(i)->Code();
        TEventSet& month = ewes->Events().MonthsByCode(code);
        // Month codes are year times 100 plus month, so they compare as dates do: 201212 is less
        // than 201301. From January on the bought ewes are there, so the closing of 0 is asked
        // only of the months before.
        if (code < 201301) {
            EXPECT_EQ(ewes->MobPeriods().GetMonthByCode(code, 0)->EndNumber(), 0) << code;
            EXPECT_EQ(month.BirthNumber(), 0) << code;
            EXPECT_EQ(month.TailNumber(), 0) << code;
        }
        // Asked of each month, the purchase's included. Equality with 0 also catches a negative
        // number of deaths, which a test for no more than 0 would let through.
        EXPECT_EQ(month.DeathNumber2(saMinor), 0) << code << ": no lambs to die";
    }
}

// Bad input

// At the greatest loss in every month the ewes' mean stops at the least an
// animal weighs, and so does the spread of their weights: no event's
// histogram holds an animal below nothing on the way, and once the loss is
// held the shearing and the lightest drafted to the works, with the carcass
// weights and grades they make, hold none below the least.
TEST_F(SampleFarm, AtTheGreatestLossNoEweWeighsLessThanTheLeast)
{
    TMob* ewes = MobNamed(*Plan, QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    const TCalendar& cal = *Sample->Cal();
    for (int i = 0; i < cal.Run().Count(); ++i)
        ewes->SetBwg(cal.Run().Months().Months(i)->Code(), -5);
    // A draft of 100 by weight from below takes the lightest of the flock, the animals most likely
    // to fall under the least weight. Late May is after ten months of loss, so the hold is already
    // at work when they are picked.
    auto* sale = ewes->Events().AddEvent<TSale>();
    sale->SetEventDate(EncodeDate(2013, 5, 20));
    sale->SetDest(sdWorks);
    sale->SetRuleType(rtBelowWt);
    sale->Sell().SetVerb(svNumber);
    sale->Sell().SetNumber(100);

    TMobPeriodList& periods = ewes->MobPeriods();
    ASSERT_GT(periods.Count(), 0);
    const float least = periods.Periods(0)->LeastBodyWt();
    ASSERT_GT(least, 1);
    // A precondition for the rest: if the mean had not come down to the least by the start of May,
    // the checks of the held spread would say nothing about the hold.
    ASSERT_LT(periods.GetMonthByCode(201305, 0)->Periods(0)->StartBodyWt(), least + 0.1f) << "held in May";
    // Sheep weigh in bins of a kilogram from 0: the lowest bin allowed holds
    // the least weight once the loss is held there.
    const auto lowest = static_cast<std::int32_t>(std::floor(least));
    TShear* held = nullptr;
    // Each shearing from 1 May on overwrites the one before, so held ends as the last of them in
    // the list. The event type is tested before the static cast, which checks nothing itself.
    for (int i = 0; i < ewes->Events().Count(); ++i) {
        TMobEvent* event = ewes->Events().Events(i);
        if (event->EventType() == etShear && event->EventDate() >= EncodeDate(2013, 5, 1))
            held = static_cast<TShear*>(event);
        // An empty histogram has no lowest animal to ask about, so it is passed over. The bound
        // here is 0 and not the least weight, because months before the hold are included.
        for (THist* hist : {&event->Main().HistPre(), &event->Main().HistPost()})
            if (hist->NotEmpty()) {
                EXPECT_GE(hist->MinBin(), 0) << event->Caption().toStdString() << " " << event->DateInt();
            }
    }
    ASSERT_NE(held, nullptr);
    // Once the loss is held the bound tightens from 0 to the bin of the least weight, and the
    // whole flock must fit in the ten bins from there. The count of more than 700 shows that these
    // histograms hold the flock and not a few animals.
    for (THist* shorn : {&held->Main().HistPre(), &held->Main().HistPost(), &sale->Main().HistPre()}) {
        EXPECT_GT(shorn->Count(), 700) << "the flock";
        EXPECT_GE(shorn->MinBin(), lowest);
        EXPECT_LT(shorn->MaxBin(), lowest + 10) << "the spread held with its lowest";
    }
    EXPECT_GE(held->Main().MeanPre(), least) << "the mean held, with its fleece";
    EXPECT_LT(held->Main().MeanPre(), least + 5);

    EXPECT_EQ(sale->Adult().ModelNum(), 100);
    EXPECT_GE(sale->Adult().ModelLiveWt(), least);
    EXPECT_GT(sale->Adult().ModelCarcWt(), 0);
    const TSaleGrades& grades = sale->Grades();
    ASSERT_GT(grades.Count(), 0);
    // The carcass weight is asked only of grades that hold animals. The grades must share out the
    // 100 drafted exactly, with none lost and none counted twice.
    std::int32_t graded = 0;
    for (int i = 0; i < grades.Count(); ++i)
        if (const TSaleGrade& grade = *grades.Grades(i); grade.Any()) {
            graded += grade.Number();
            EXPECT_GT(grade.CarcassWt(), 0) << i;
        }
    EXPECT_EQ(graded, 100);
}

TEST_F(SampleFarm, FiguresStayFiniteWhateverTheInputs)
{
    ASSERT_EQ(Plan->Enterprises().MobCount(), 42);
    for (const bool feedingStandard : {false, true}) {
        SCOPED_TRACE(feedingStandard ? "feeding standard" : "own equations");
        Sample->SetUseAusModel(feedingStandard);
        // The counter deals four extremes to the mobs in turn: no mature weight, no animals, the
        // greatest gain, the greatest loss. Of 42 mobs the first two extremes get 11 each and the
        // other two 10 each. It starts again at 0 for each set of equations, so a mob meets the
        // same extreme under both.
        int i = 0;
        ForEachMob(*Plan, [&](TMob& Mob) {
            switch (i++ % 4) {
            case 0:
                Mob.SetAdjustMatureWt(0);
                break;
            case 1:
                Mob.Events().Initial().SetBaseNumber(0);
                break;
            case 2:
                for (int m = 0; m < Sample->Cal()->Run().Count(); ++m)
                    Mob.SetBwg(Sample->Cal()->Run().Months().Months(m)->Code(), 2.5f);
                break;
            default:
                for (int m = 0; m < Sample->Cal()->Run().Count(); ++m)
                    Mob.SetBwg(Sample->Cal()->Run().Months().Months(m)->Code(), -5);
                break;
            }
        });
        Data.TouchAll();
        ForEachMob(*Plan, [&](TMob& Mob) {
            TMobPeriodList& periods = Mob.MobPeriods();
            for (int p = 0; p < periods.Count(); ++p) {
                TMobPeriod& period = *periods.Periods(p);
                // A failed ASSERT leaves only the callback, so the rest of this mob is skipped
                // while the walk goes on to the next mob.
                for (const TPeriodPos position : {ppStart, ppMean, ppFinish})
                    for (const TEnergyFactor what : {efMain, efGain, efPreg, efLact, efTotal})
                        ASSERT_TRUE(std::isfinite(period.DailyMEPerHead(what, position)))
                            << Mob.Name().toStdString() << " " << period.StartDateInt() << " " << what;
                ASSERT_TRUE(std::isfinite(period.EndLiveWt())) << Mob.Name().toStdString();
                // Neither a loss nor a mature weight of nothing runs the weight
                // of a mob with animals below 0.
                if (period.Any()) {
                    // Nor does any run its gains past what a month may hold.
                    EXPECT_GE(period.BodyWtGain(), -5)
                        << Mob.Name().toStdString() << " " << period.StartDateInt();
                    // The bounds are the same -5 and 2.5 that were set as extremes above. Mobs
                    // whose gain was not set directly must keep within them too.
                    EXPECT_LE(period.BodyWtGain(), 2.5f)
                        << Mob.Name().toStdString() << " " << period.StartDateInt();
                    EXPECT_GE(period.StartLiveWt(), 0)
                        << Mob.Name().toStdString() << " " << period.StartDateInt();
                    EXPECT_GE(period.EndLiveWt(), 0)
                        << Mob.Name().toStdString() << " " << period.StartDateInt();
                }
                ASSERT_TRUE(std::isfinite(period.PotDailyDMForLWGPerHead(ppMean)))
                    << Mob.Name().toStdString();
                ASSERT_TRUE(std::isfinite(period.EndFleeceWt())) << Mob.Name().toStdString();
            }
        });
        TDataDump dump;
        dump.FillCSV(*Plan);
        // A figure that is not finite would be written as nan or inf, so searching the text covers
        // the figures of the dump that are not asked for one by one above.
        for (const QString& line : dump.Lines())
            EXPECT_FALSE(line.contains(QLatin1String("nan"), Qt::CaseInsensitive) ||
                         line.contains(QLatin1String("inf"), Qt::CaseInsensitive))
                << line.toStdString();
        EXPECT_TRUE(std::isfinite(Plan->FinancialPeriods().All()->Data().Margin().Dollars()));
    }
}

// Undo and the saved flag

TEST_F(SampleFarm, UndoingAnEditGivesTheResultsOfAFarmNeverEdited)
{
    // A second farm from the same file, never edited, supplies the expected figures. That both
    // farms agree before the first edit has to be shown first, or a later match would prove
    // nothing about undo.
    TFarmData twinData{std::make_unique<TIdleTimer>()};
    TPlan& twin = *twinData.OpenFarm(SampleFile())->Plans().ActualOrPlan();
    const QStringList expected = Figures(twin);
    ASSERT_EQ(Figures(*Plan), expected);

    TMob* ewes = MobNamed(*Plan, QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    // The list's functions live as long as edits itself. They capture ewes by reference and run in
    // turn on the same farm, so the second edit starts from what the first undo restored.
    const auto edits = {
        std::function<void()>([&] { ewes->Events().Initial().SetBaseNumber(1200); }),
        std::function<void()>([&] { ewes->SetBwg(201210, ewes->Bwg(201210) + 0.2f); }),
    };
    for (const auto& edit : edits) {
        // The clock moves only when told to. Undo finds its place by time, so a second is put
        // between the last round, the snapshot, the edit and the undo to keep their times apart.
        Clock.AdvanceSeconds(1);
        UndoLog.Add(QStringLiteral("Edit Ewes"));
        Data.SaveSnapshot();
        Clock.AdvanceSeconds(1);
        edit();
        UndoLog.Ratify();
        // An edit that changed no figure would make the comparison after the undo pass for
        // nothing.
        EXPECT_NE(Figures(*Plan), expected);
        Clock.AdvanceSeconds(1);
        const TDateTime before = UndoLog.LastRatifiedDate();
        {
            // The braces end the suppression as soon as the data is back, before the log is undone
            // and the farm is worked out again.
            const TSuppressScope quiet(Data);
            Data.Undo(before);
        }
        UndoLog.Undo(before);
        // The restored inputs are in place, but figures worked out from the edited ones may
        // remain. Everything is put out of date and the transfers between mobs are resolved again
        // before the figures are read.
        Data.TouchAll();
        Data.ResolveAllTransfers();
        EXPECT_EQ(Figures(*Plan), expected);
    }
}

TEST_F(SampleFarm, LookingAtAFarmLeavesItSaved)
{
    EXPECT_TRUE(Sample->Saved()) << "opened with its transfers linked";
    Figures(*Plan);
    EXPECT_TRUE(Sample->Saved()) << "computed";
    TFarm* other = Data.OpenFarm(SampleFile());
    Figures(*other->Plans().ActualOrPlan());
    // The index is looked up at the moment of closing, and other is not used afterwards.
    Data.CloseByIndex(Data.Farms().IndexOf(other));
    EXPECT_TRUE(Sample->Saved()) << "transfers linked again after another farm closed";
    Data.TouchAll();
    Figures(*Plan);
    EXPECT_TRUE(Sample->Saved()) << "computed again";
    // The flag has to react to a real edit, or the checks above would pass with a flag that never
    // changes.
    MobNamed(*Plan, QStringLiteral("Ewes"))->SetBwg(201210, 0.3f);
    EXPECT_FALSE(Sample->Saved()) << "an edit";
}

} // namespace
