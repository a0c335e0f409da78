/*
 * Exercises a whole farm as one tree of records: who owns what, what clearing and loading defaults
 * leave behind, undo, which edits put calculated results out of date, and how targets from old
 * files are converted. The fixture builds a new farm, and the tests change it through its lists
 * and plans, then compare counts, values, cache flags or the bytes the farm writes. Order matters
 * in two places: caches must be marked intact before the change under test, and the hand-wound
 * clock must move between a snapshot and the edits that undo is to take back.
 */
#include "core/farm/Contact.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Note.h"
#include "core/farm/Plan.h"
#include "core/farm/Target.h"
#include "core/prices/ContractLists.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "events/BirthSpread.h"
#include "finance/AccountList.h"
#include "finance/DairyShare.h"
#include "finance/DressingOut.h"
#include "finance/Expenses.h"
#include "finance/MilkContracts.h"
#include "finance/Price.h"
#include "finance/QAIssueList.h"
#include "finance/TaxYears.h"
#include "finance/tests/FarmImages.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Exclusions.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/FeedList.h"
#include "pasture/OverseerPlanFields.h"
#include "pasture/Pasture.h"
#include "pasture/SupplementList.h"
#include "pasture/Utilisation.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

// A fresh fixture is built for each test, so edits to one farm cannot reach the next test.
class FarmModel : public ::testing::Test
{
protected:
    // The constructor body runs once all members exist, so the farm is filled while the settings
    // and user interface objects are already in place.
    FarmModel() { MakeNewFarm(Farm, true); }

    // Turns a farm into bytes so that two states can be compared whole instead of field by field.
    // It is static and its parameter hides the fixture's member, so it writes whichever farm is
    // passed.
    static QByteArray Written(TFarm& Farm)
    {
        TStream stream;
        Farm.WriteStream(stream);
        return stream.Data();
    }

    // The caches that TouchFinancial and TouchAll clear, set intact on every
    // plan.
    void MarkResultsIntact()
    {
        // Both caches are set on each plan, because the checks below look at every plan. Without
        // this reset, a cache put out of date by an earlier change would still look touched.
        for (int i = 0; i < Farm.Plans().Count(); ++i) {
            TPlan* plan = Farm.Plans().Plans(i);
            plan->ModelCost(TPlan::mcFeed).SetIntact(true);
            plan->DenomAreaCache().SetIntact(true);
        }
    }
    // True only if no plan still has an intact feed cost, so one untouched plan is enough to give
    // false. A false result therefore means "not touched everywhere", not "touched nowhere".
    bool FinancialTouched() const
    {
        for (int i = 0; i < Farm.Plans().Count(); ++i)
            if (Farm.Plans().Plans(i)->ModelCost(TPlan::mcFeed).Intact())
                return false;
        return true;
    }
    // Works like FinancialTouched() but reads the other cache. The two are independent: a change
    // of dressing out clears this one and leaves the feed cost intact.
    bool AllTouched() const
    {
        for (int i = 0; i < Farm.Plans().Count(); ++i)
            if (Farm.Plans().Plans(i)->DenomAreaCache().Intact())
                return false;
        return true;
    }

    // Members are built in the order declared and destroyed in reverse, so the settings and the
    // user interface outlive the farm. Keep the farm last.
    TTempSettings Settings;
    TRecordingUserInterface Ui;
    TFarm Farm;
};

TEST_F(FarmModel, EachPartBelongsToItsFarmOrPlan)
{
    // These records hang directly off the farm. Pointers to the common base let one loop check
    // them all, and the type name in the message tells which record failed.
    const std::vector<TUndoObject*> farmParts{
        &Farm.Utilisations(), &Farm.Expenses(),       &Farm.DairyShares(), &Farm.Pastures(),
        &Farm.Feeds(),        &Farm.Schedules(),      &Farm.DressingOut(), &Farm.BirthSpreads(),
        &Farm.TaxYears(),     &Farm.MilkContracts1(), &Farm.Exclusions()};
    for (TUndoObject* part : farmParts)
        EXPECT_EQ(part->Parent(), &Farm) << typeid(*part).name();
    // The records below belong to one plan, so their parent must be that plan and not the farm.
    TPlan* plan = Farm.Plans().Plan();
    const std::vector<TUndoObject*> planParts{&plan->Blocks(),  &plan->Cover(), &plan->Enterprises(),
                                              &plan->Supps(),   &plan->QA(),    &plan->Accounts(),
                                              &plan->Overseer()};
    for (TUndoObject* part : planParts)
        EXPECT_EQ(part->Parent(), plan) << typeid(*part).name();
}

TEST_F(FarmModel, ClearingLeavesOnlyWhatANewFarmHolds)
{
    // The lines up to Clear() move the farm away from its cleared state, so that the checks can
    // tell what was reset from what was kept. Codes such as 202307 are the year times 100 plus the
    // month, here July 2023.
    Farm.Exclusions().SetSupply(202307, true);
    Farm.Schedules().AddItem();
    Farm.TaxYears().Clear();
    Farm.Expenses().AddDefaultExpenses();
    Farm.DairyShares().AddDefaultScheme();
    Farm.BirthSpreads().AddDefaultSpread();
    Farm.DressingOut().Items(0).SetPct(1, 41);
    Farm.Plans().Plan()->Cover().Events().FindOrCreateOn(45000)->SetBestCover(1500);

    Farm.Clear();
    EXPECT_FALSE(Farm.Exclusions().Supply(202307));
    EXPECT_EQ(Farm.Feeds().Count(), 0);
    EXPECT_EQ(Farm.Pastures().Count(), 0);
    EXPECT_EQ(Farm.Schedules().Count(), 0);
    // Both end years are included, hence the plus one: a range from 2010 to 2014 would hold five
    // years.
    EXPECT_EQ(Farm.TaxYears().Count(), TTaxYearList::LastDefaultYear - TTaxYearList::FirstDefaultYear + 1);
    // An assertion rather than an expectation, because the next line reads through the plan.
    ASSERT_EQ(Farm.Plans().Count(), 1);
    EXPECT_EQ(Farm.Plans().Plan()->Cover().Events().Count(), 0);
    // What a new farm does not clear.
    EXPECT_EQ(Farm.Utilisations().Count(), 2);
    // The single set of expenses, like the sharing scheme and the spread below, survives from
    // before Clear().
    EXPECT_EQ(Farm.Expenses().Count(), 1);
    EXPECT_EQ(Farm.DairyShares().Count(), 1);
    EXPECT_EQ(Farm.BirthSpreads().Count(), 1);
    // The edited percentage is still there, so Clear() keeps the dressing-out values as well as
    // the list.
    EXPECT_EQ(Farm.DressingOut().Items(0).Pct(1), 41);
}

TEST_F(FarmModel, ANewFarmHasItsFeedsPasturesScheduleAndUtilisations)
{
    // A separate farm is used so that its contents come from LoadFarmDefaults() alone and not from
    // the fixture's constructor.
    TFarm farm;
    farm.Clear();
    LoadFarmDefaults(farm);
    EXPECT_EQ(farm.Feeds().Count(), 28);
    EXPECT_EQ(farm.Feeds().Feeds(0)->Name(), "Baleage");
    EXPECT_EQ(farm.Pastures().Count(), 3);
    ASSERT_EQ(farm.Schedules().Count(), 1);
    const TPrice& schedule = *farm.Schedules().Prices(0);
    EXPECT_EQ(schedule.Name(), "Schedule 1");
    EXPECT_FALSE(schedule.Auto());
    EXPECT_EQ(farm.Utilisations().Count(), 2);
    EXPECT_EQ(farm.Utilisations().Utilisation(0)->Name(), "100%");

    // Loading the defaults again starts the schedules afresh.
    farm.Schedules().AddItem();
    // The farm holds two schedules at this point. A load that merely appended would leave three,
    // so a count of one shows that the list is emptied first.
    LoadFarmDefaults(farm);
    ASSERT_EQ(farm.Schedules().Count(), 1);
    EXPECT_EQ(farm.Schedules().Prices(0)->Name(), "Schedule 1");
}

// Compares the farm's bytes before a batch of edits with those after undoing it. Times are in
// days, so 1.0 / 86400 starts the clock one second ahead of the wall clock.
TEST_F(FarmModel, AnUndoStepRestoresEveryObjectOfTheFarm)
{
    // The farm was made by the wall clock: the hand-wound one starts after.
    TManualClock clock(Now() + 1.0 / 86400);
    // A new farm has no expenses or sharing scheme, and the edits below need index 0 of both, so
    // they are added before the snapshot.
    Farm.Expenses().AddDefaultExpenses();
    Farm.DairyShares().AddDefaultScheme();
    clock.AdvanceSeconds(30);
    Farm.SaveSnapshot();
    const QByteArray before = Written(Farm);
    // The clock stands still unless advanced, so this is the time of the snapshot. The edits come
    // 30 seconds later and the undo another 30 seconds after them, which leaves no doubt about
    // which side of the moment a change lies on.
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(30);

    // The edits mix plain values, added items, deleted items and references from a plan to farm
    // records, since undo has to reverse each kind.
    TPlan* plan = Farm.Plans().Plan();
    TPlan* actual = Farm.Plans().Actual();
    Farm.SetFarmClass(5);
    Farm.SetTerrain(dtSteep);
    Farm.General().SetPriceIndex(1);
    Farm.General().SetLongTerm(true);
    Farm.OwnCalendar()->Run().SetStart1Code(202401);
    Farm.Prices().SetNPrice(4.25f);
    Farm.Contracts().FindOrCreateFixedPriceGrazingContract(3);
    Farm.Notes().AddItem()->SetContent(QStringLiteral("Dry"));
    Farm.Target().SetTargetCover(202308, 1900);
    Farm.Feeds().Feeds(0)->SetDM(51);
    Farm.Feeds().Items(1)->SetName(QStringLiteral("Renamed"));
    Farm.Pastures().Pasture(0)->SetQualGreen(3, 11);
    Farm.Utilisations().Utilisation(1)->SetByMonth(5, 80);
    Farm.Schedules().Prices(1)->StockPrices().Sheep().SetBaseIndicator(9);
    // Deleted after the price at index 1 was edited, so the edited schedule moves down to index 0.
    Farm.Schedules().DeleteItem(0);
    Farm.Expenses().Expenses(0)->Fields(0)->SetTotal(1234);
    Farm.DairyShares().Shares(0)->MilkIncome().SetMilker(50);
    Farm.DressingOut().Items(2).SetPct(3, 44);
    Farm.TaxYears().Years(0)->Sheep().SetByIndex(1, 99);
    Farm.TaxYears().DeleteItem(2);
    Farm.Exclusions().SetDemand(202309, true);
    Farm.MilkContracts1().AddDefaultContracts();
    plan->SetCapValMethod(cmStore);
    // Index 0 is now the schedule edited above. The plan thus refers to a record whose position
    // undo will change again.
    plan->SetSchedule(Farm.Schedules().Prices(0));
    plan->SetExpenses(Farm.Expenses().Expenses(0));
    plan->SetSharing(Farm.DairyShares().Shares(0));
    plan->Cover().Events().FindOrCreateOn(45200)->SetBestCover(1500);
    plan->Cover().Paddocks().AddItem()->SetName(QStringLiteral("Top"));
    plan->Blocks().ActualEndCoverTmp().SetByCode(202307, 1600);
    plan->Overseer().Region().SetValue(4);
    plan->QA().Exceptions().Add(QStringLiteral("Ignored issue"));
    actual->ActualMilk().SetByCode(202310, 1000);
    actual->SetLocked(true);
    // If the edits had not altered the bytes, the equality after the undo would prove nothing.
    ASSERT_NE(Written(Farm), before);

    clock.AdvanceSeconds(30);
    Farm.Undo(moment);
    EXPECT_EQ(Written(Farm), before);
    EXPECT_EQ(Farm.FarmClass(), 0);
    // A freshly built price record supplies the expected value, so the default is not repeated
    // here.
    EXPECT_EQ(Farm.Prices().NPrice(), TLocalPrices().NPrice());
    EXPECT_EQ(Farm.Schedules().Count(), 2);
    // The plan's own choice is gone, and it prices by the first of the two restored schedules.
    EXPECT_EQ(Farm.Plans().Plan()->Schedule(), Farm.Schedules().Prices(0));
    // This pointer was taken before the undo, so the check relies on undo restoring the plan in
    // place and not replacing it.
    EXPECT_EQ(plan->Sharing(), nullptr);
    EXPECT_FALSE(plan->Overseer().Region().Exists());
    EXPECT_EQ(plan->QA().Exceptions().Count(), 0);
    EXPECT_EQ(plan->Cover().Events().Count(), 0);
}

TEST_F(FarmModel, ChangesOfTheRecordsPutTheResultsOutOfDate)
{
    Farm.Expenses().AddDefaultExpenses();
    // The second set matters: plans without a choice budget by the first, so index 1 is a set that
    // no plan uses.
    Farm.Expenses().AddDefaultExpenses();
    Farm.DairyShares().AddDefaultScheme();
    Farm.TaxYears().AddDefaultYears();
    Farm.MilkContracts1().AddDefaultContracts();
    // Each row pairs one change with the caches it must clear. The rows run in order on the same
    // farm, so their changes pile up.
    const struct
    {
        const char* What;
        std::function<void(TFarm&)> Change;
        bool Financial;
        bool All;
    } cases[] = {
        {"local prices", [](TFarm& f) { f.Prices().SetNPrice(3); }, true, false},
        {"schedule added", [](TFarm& f) { f.Schedules().AddItem(); }, true, false},
        {"stock price", [](TFarm& f) { f.Schedules().Prices(0)->StockPrices().Sheep().SetBaseIndicator(5); },
         true, false},
        {"contracts", [](TFarm& f) { f.Contracts().FindOrCreateFixedPriceGrazingContract(2); }, true, false},
        {"tax value", [](TFarm& f) { f.TaxYears().Years(0)->Sheep().SetByIndex(1, 42); }, true, false},
        {"milk contracts", [](TFarm& f) { f.MilkContracts1().Contracts(0)->SetName(QStringLiteral("M")); },
         true, false},
        {"sharing scheme", [](TFarm& f) { f.DairyShares().Shares(0)->MilkIncome().SetMilker(20); }, true,
         false},
        {"expenses in use", [](TFarm& f) { f.Expenses().Expenses(0)->Fields(0)->SetTotal(10); }, true, false},
        {"expenses not in use", [](TFarm& f) { f.Expenses().Expenses(1)->Fields(0)->SetTotal(10); }, false,
         false},
        {"dressing out", [](TFarm& f) { f.DressingOut().Items(1).SetPct(2, 47); }, false, true},
        {"price index", [](TFarm& f) { f.General().SetPriceIndex(2); }, false, true},
    };
    for (const auto& c : cases) {
        // Marked again for each row, because the row before may have cleared either cache.
        MarkResultsIntact();
        c.Change(Farm);
        EXPECT_EQ(FinancialTouched(), c.Financial) << c.What;
        EXPECT_EQ(AllTouched(), c.All) << c.What;
    }
}

TEST_F(FarmModel, DeletingAScheduleBeforeThePriceIndexMovesItDown)
{
    TPriceList& schedules = Farm.Schedules();
    // Fills up to five whatever number the new farm starts with, so the indexes below are known.
    while (schedules.Count() < 5)
        schedules.AddItem();
    Farm.General().SetPriceIndex(3);
    // The index pointed at 3. Removing position 2 shifts that schedule down by one, and the index
    // follows it to 2.
    schedules.DeleteItem(2);
    EXPECT_EQ(Farm.General().PriceIndex(), 2);
    // The indexed schedule now sits at 2 and is itself removed. The index stays, so it names the
    // schedule that moves into that place.
    schedules.DeleteItem(2);
    EXPECT_EQ(Farm.General().PriceIndex(), 2) << "the indexed schedule itself";
    schedules.DeleteItem(2);
    EXPECT_EQ(Farm.General().PriceIndex(), 2) << "one after it";
    EXPECT_EQ(schedules.Count(), 2);
}

TEST_F(FarmModel, APlanPricesByItsChoiceElseTheFirstSchedule)
{
    TPlan* plan = Farm.Plans().Plan();
    TPriceList& schedules = Farm.Schedules();
    TPrice* second = schedules.AddItem();
    EXPECT_EQ(plan->Schedule(), schedules.Prices(0));
    EXPECT_TRUE(schedules.Prices(0)->IsInUse());
    EXPECT_FALSE(second->IsInUse());
    // The double negative requires CanDelete() to be true.
    EXPECT_FALSE(second->CanDelete() == false) << "a schedule no plan uses can go";

    MarkResultsIntact();
    plan->SetSchedule(second);
    EXPECT_EQ(plan->Schedule(), second);
    EXPECT_TRUE(second->IsInUse());
    EXPECT_TRUE(plan->ModelCost(TPlan::mcFeed).Intact() == false);
    // The mark is set again to show that choosing the schedule already chosen leaves the results
    // intact.
    MarkResultsIntact();
    plan->SetSchedule(second);
    EXPECT_TRUE(plan->ModelCost(TPlan::mcFeed).Intact()) << "the same choice changes nothing";

    // The position is looked up, as the added schedule need not be at index 1. The pointer is not
    // used after this line.
    schedules.DeleteItem(schedules.IndexOf(second));
    EXPECT_EQ(plan->Schedule(), schedules.Prices(0)) << "a deleted schedule is chosen no more";
    // With no schedules left there is nothing to fall back on, so a caller of Schedule() must be
    // ready for null.
    schedules.Clear();
    EXPECT_EQ(plan->Schedule(), nullptr);
}

TEST_F(FarmModel, APlanBudgetsByItsChoiceElseTheFirstSetAndSharesByItsOwn)
{
    TPlan* plan = Farm.Plans().Plan();
    // Null while the farm has no expenses. Once the first set is added, the plan uses it without
    // being told to.
    EXPECT_EQ(plan->Expenses(), nullptr);
    TExpenses* first = Farm.Expenses().AddDefaultExpenses();
    TExpenses* second = Farm.Expenses().AddBlankExpenses();
    EXPECT_EQ(plan->Expenses(), first);
    EXPECT_TRUE(first->IsInUse());
    EXPECT_FALSE(second->IsInUse());
    plan->SetExpenses(second);
    EXPECT_EQ(plan->Expenses(), second);
    EXPECT_TRUE(first->IsInUse()) << "the Actual still budgets by the first";

    // Sharing differs from schedules and expenses: there is no fallback to the first scheme, so
    // adding one changes nothing until a plan chooses it.
    TDairyShare* scheme = Farm.DairyShares().AddDefaultScheme();
    EXPECT_EQ(plan->Sharing(), nullptr) << "no scheme unless chosen";
    EXPECT_FALSE(scheme->IsInUse());
    MarkResultsIntact();
    plan->SetSharing(scheme);
    EXPECT_EQ(plan->Sharing(), scheme);
    EXPECT_TRUE(scheme->IsInUse());
    EXPECT_FALSE(plan->ModelCost(TPlan::mcFeed).Intact());
}

// A general settings record as files of version 6100 hold it, with the
// targets of the older files: start covers and end covers by half-month.
TStream OldGeneral(float StartCover, const std::vector<std::pair<int, float>>& EndCovers)
{
    // The order of these writes is the record's layout. Fields go in bare, one after another, so a
    // line moved or left out would shift whatever is read after it.
    TStream s;
    s.WriteString(QString()); // the record's name
    s.WriteInt32(7);          // run from July
    s.WriteInt32(2023);
    s.WriteString(QString()); // identifier
    s.WriteString(QStringLiteral("Old"));
    s.WriteInt32(0);          // price index
    s.WriteBoolean(false);    // long-term
    s.WriteBoolean(true);     // automatic run
    s.WriteByte(0);           // dropped
    WriteSingles(s, 24, 300); // range above
    WriteSingles(s, 24, 250); // range below
    for (int half = 1; half <= 24; ++half)
        s.WriteSingle(half == 13 ? StartCover : 0); // July's first half
    // Month m covers halves 2m - 1 and 2m, and an end cover belongs in the second. August goes to
    // half 16, December to 24 and March to 6; the other halves hold 0.
    for (int half = 1; half <= 24; ++half) {
        float cover = 0;
        for (const auto& [month, value] : EndCovers)
            if (half == 2 * month)
                cover = value;
        s.WriteSingle(cover);
    }
    s.WriteInt32(0); // current month
    return s;
}

TEST_F(FarmModel, TargetsOfTheOldestFilesBecomeCoversThenTheTarget)
{
    TFarm farm;
    farm.Clear();
    {
        // The inner braces limit the old version to this one read, so the conversions below run
        // outside it.
        TReadingVersionScope version(6100);
        TStream general = OldGeneral(1650, {{8, 1900}, {12, 2300}, {3, 1500}});
        farm.General().ReadStream(general);
        // Bytes left over would mean that the reader and the layout above disagree.
        ASSERT_TRUE(general.AtEnd());
    }
    ASSERT_EQ(farm.OwnCalendar()->Run().Start1Code(), 202307);
    // This must run before ConvertTarget(), which works from the covers made here. Only the three
    // halves that are not zero become events.
    farm.ConvertOldPlans();
    TPlan* plan = farm.Plans().Plan();
    TCoverEventList& events = plan->Cover().Events();
    ASSERT_EQ(events.Count(), 3);
    // The run starts in July 2023, so August falls in 2023 while March falls in 2024.
    EXPECT_EQ(events.CoverByEndMonth(202308, 0), 1900);
    EXPECT_EQ(events.CoverByEndMonth(202312, 0), 2300);
    EXPECT_EQ(events.CoverByEndMonth(202403, 0), 1500) << "March of the run's first year";
    EXPECT_EQ(plan->Blocks().InitialCover(), 1650);

    farm.ConvertTarget();
    TTarget& target = farm.Target();
    EXPECT_EQ(target.TargetCover(202306), 1650) << "the month before the run: the initial cover";
    // This month has a range of 200 and not the 300 written in the settings, which is found on the
    // months that had end covers.
    EXPECT_EQ(target.RangeAbove(202306), 200);
    EXPECT_EQ(target.TargetCover(202308), 1900);
    EXPECT_EQ(target.TargetCover(202312), 2300);
    EXPECT_EQ(target.TargetCover(202403), 1500);
    EXPECT_EQ(target.RangeAbove(202308), 300) << "the settings' range of the second month";
    EXPECT_EQ(target.RangeBelow(202403), 250);
    EXPECT_EQ(events.Count(), 0) << "the covers were targets, not measurements";
}

TEST_F(FarmModel, FeedsAreSortedByClassAfterReading)
{
    TFeedList& feeds = Farm.Feeds();
    feeds.Clear();
    // Added in exactly the reverse of the expected order, so the test fails if reading keeps the
    // order of the list.
    feeds.AddItem()->SetFeedClass(fcBuyOnly);
    feeds.AddItem()->SetFeedClass(fcCashCrop);
    feeds.AddItem()->SetFeedClass(fcConserved);
    TStream stream(Written(Farm));
    TFarm read;
    read.ReadStream(stream);
    ASSERT_EQ(read.Feeds().Count(), 3);
    EXPECT_EQ(read.Feeds().Feeds(0)->FeedClass(), fcConserved);
    EXPECT_EQ(read.Feeds().Feeds(1)->FeedClass(), fcCashCrop);
    EXPECT_EQ(read.Feeds().Feeds(2)->FeedClass(), fcBuyOnly);
}

TEST_F(FarmModel, WhatNeedsThePastureModelSaysSo)
{
    TPlan* plan = Farm.Plans().Plan();
    EXPECT_TRUE(plan->Sustainable()) << "outside long-term mode";
    EXPECT_EQ(plan->PGRAxisRange(), 80) << "no block grows pasture";
    // Long-term mode brings the covers at the start and finish into the question. With no pasture
    // both are 0, which still counts as sustainable.
    Farm.General().SetLongTerm(true);
    EXPECT_TRUE(plan->Sustainable()) << "no pasture at either end of the year";
    EXPECT_EQ(plan->ModelStartFinishCover(), (std::pair<float, float>{0, 0}));
    EXPECT_FALSE(plan->HasContent());
}

} // namespace
