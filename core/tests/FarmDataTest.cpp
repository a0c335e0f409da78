/*
 * Checks the root object that holds the open farms: opening and closing, delayed change notices,
 * the common date range, name lookup, species queries and files. A change to a farm starts a
 * timer, and the root's change event is raised when it runs out. The tests replace that timer with
 * one they move by hand, so the delays are exact and need no waiting. The undo log is shared
 * between tests, so the fixture purges it around each one.
 */
#include "core/farm/FarmData.h"

#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/farm/Recovery.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "core/tests/TestObjects.h"
#include "core/undo/UndoLog.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "pasture/periods/PeriodField.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A change timer driven by the test: it fires when the test moves time past
// its due moment.
class TManualChangeTimer : public IChangeTimer
{
public:
    // Starting again while running replaces the due moment, which is how a later change puts the
    // notice off. Started at 0 and again at 50 with 100 each time, it is due at 150.
    void Start(int Milliseconds, std::function<void()> Fired) override
    {
        FDue = FNow + Milliseconds;
        FFired = std::move(Fired);
        FRunning = true;
    }
    void Stop() override { FRunning = false; }

    void Advance(int Milliseconds)
    {
        FNow += Milliseconds;
        // A step past the due moment still fires, but once per start. The running flag is cleared
        // before the callback, so a callback that starts the timer again is not undone.
        if (FRunning && FNow >= FDue) {
            FRunning = false;
            FiredAt.push_back(FNow);
            FFired();
        }
    }
    bool Running() const { return FRunning; }
    std::vector<int> FiredAt;

private:
    int FNow = 0;
    int FDue = 0;
    bool FRunning = false;
    std::function<void()> FFired;
};

class FarmData : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TManualClock Clock;
    // Root owns the timer through the unique_ptr; this plain pointer is for driving it and must
    // not be deleted. It stands before Root because Root's initialiser uses it.
    TManualChangeTimer* Timer = new TManualChangeTimer;
    TFarmData Root{std::unique_ptr<IChangeTimer>(Timer)};
    int Changes = 0;

    void SetUp() override
    {
        Root.SetOnChange([this](TFarmData*) { ++Changes; });
        // Dates count in days, so this is one day past the clock, later than any entry a test has
        // logged at the current time.
        UndoLog.Purge(Clock.Value() + 1);
    }
    void TearDown() override { UndoLog.Purge(Clock.Value() + 1); }

    // Start is year times 100 plus month, as in 201207, and Count is in months.
    static void SetRun(TFarm* Farm, int Start, int Count)
    {
        Farm->Cal()->Run().SetStart1Code(Start);
        Farm->Cal()->Run().SetCount(Count);
    }
};

TEST_F(FarmData, AddedFarmsGetUniqueNamesAndBecomeCurrent)
{
    TFarm* first = Root.AddFarm();
    TFarm* second = Root.AddFarm();
    EXPECT_EQ(first->Name(), "Farm 1");
    EXPECT_EQ(second->Name(), "Farm 2");
    EXPECT_TRUE(first->Saved() && second->Saved());
    EXPECT_EQ(Root.Current(), second);
    // The second farm is the last one, so the next after it wraps round to the first.
    EXPECT_EQ(Root.NextCurrent(), first);
    EXPECT_EQ(Root.Caption(), "All Farms");
    EXPECT_EQ(Root.Code(), QLatin1Char('A'));

    Root.CloseByIndex(0);
    EXPECT_EQ(Root.Farms().Count(), 1);
    EXPECT_EQ(Root.Current(), second) << "with one farm open, it is current";
    Root.CloseCurrent();
    EXPECT_TRUE(Root.None());
    EXPECT_EQ(Root.Current(), nullptr);
}

TEST_F(FarmData, ChangesInABurstRaiseOneChangeAfterTheLastPause)
{
    TFarm* farm = Root.AddFarm();
    // Lets a notice still waiting from adding the farm go out before the counter is set to 0.
    Timer->Advance(200);
    Changes = 0;
    UndoLog.Add("Edit Farm");
    for (int i = 0; i < 3; ++i) {
        farm->SetFarmClass(i + 1);
        Timer->Advance(50);
    }
    EXPECT_EQ(Changes, 0);
    // The changes come at 0, 50 and 100, and the loop ends at 150. This step reaches 199, one
    // short of 100 ms after the last change, and the next one reaches 200.
    Timer->Advance(49);
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(Root.ChangePending());
    Timer->Advance(1);
    EXPECT_EQ(Changes, 1) << "100 ms after the third change";
    EXPECT_FALSE(Root.ChangePending()) << "what waits for the change stops waiting with it";
    EXPECT_EQ(UndoLog.RatifiedCount(), 1);
    Timer->Advance(500);
    EXPECT_EQ(Changes, 1);
}

TEST_F(FarmData, SuppressedChangesNeitherRatifyNorStartTheTimer)
{
    TFarm* farm = Root.AddFarm();
    Timer->Advance(200);
    // An entry that waits to be ratified, so the count shows which of the changes below reach the
    // log.
    UndoLog.Add("Undo");
    {
        TSuppressScope suppress(Root);
        farm->SetFarmClass(3);
    }
    EXPECT_FALSE(Timer->Running());
    EXPECT_FALSE(Root.ChangePending());
    EXPECT_EQ(UndoLog.RatifiedCount(), 0);

    {
        // Unlike suppressed changes, suspended ones are not lost: both are held back until the
        // scope closes, and then one notice starts the timer and ratifies the entry.
        TSuspendScope suspend(Root);
        farm->SetFarmClass(4);
        farm->SetPriceRegion(1);
        EXPECT_FALSE(Timer->Running());
        EXPECT_FALSE(Root.ChangePending());
    }
    EXPECT_TRUE(Timer->Running()) << "the end of a suspension notifies once";
    EXPECT_TRUE(Root.ChangePending());
    EXPECT_EQ(UndoLog.RatifiedCount(), 1);
}

TEST_F(FarmData, RunRangeIsTheUnionOfTheOpenFarms)
{
    TFarm* a = Root.AddFarm();
    TFarm* b = Root.AddFarm();
    // Farm a runs from July 2012 to June 2013 and farm b from July 2013 to June 2014, together 24
    // months. The display of calendar 2013 lies inside that union but in neither farm alone.
    SetRun(a, 201207, 12);
    SetRun(b, 201307, 12);
    Root.Cal().Display().SetStart1Code(201301);
    Root.Cal().Display().SetCount(12);
    Root.UpdateRunRange();
    EXPECT_EQ(Root.Cal().Run().Start1Code(), 201207);
    EXPECT_EQ(Root.Cal().Run().Count(), 24);
    EXPECT_EQ(Root.Cal().Display().Start1Code(), 201301) << "a display inside the run stays";
    EXPECT_TRUE(Root.RangeWarning()) << "farm a does not cover 2013";

    // Twelve months from January 2014 run past the end in June 2014, so the display is set to the
    // whole run.
    Root.Cal().Display().SetStart1Code(201401);
    Root.UpdateRunRange();
    EXPECT_EQ(Root.Cal().Display().Start1Code(), 201207);
    EXPECT_EQ(Root.Cal().Display().Count(), 24);
}

TEST_F(FarmData, SavedFlagsAndNames)
{
    EXPECT_TRUE(Root.AllSaved()) << "no farm open";
    TFarm* a = Root.AddFarm();
    TFarm* b = Root.AddFarm();
    a->SetHideMinCover(true);
    EXPECT_FALSE(Root.AllSaved());
    // One farm with the flag is enough for the root to report it.
    EXPECT_TRUE(Root.HideMinCover());
    Root.MarkAllAsSaved();
    EXPECT_TRUE(Root.AllSaved());

    EXPECT_FALSE(Root.AllSameFarm());
    b->SetName("Farm 1");
    EXPECT_TRUE(Root.AllSameFarm());
    EXPECT_TRUE(a->Active());
    EXPECT_FALSE(b->Active()) << "of two farms named alike, the first is active";
    EXPECT_EQ(Root.Farms().FindByName("FARM 1"), a);
    // Moves the lookup to b, as FindByName ignores case and returns the active one of farms named
    // alike. FindByName1 also accepts the name with the plan after it, while a mere beginning such
    // as "Farm" finds nothing.
    b->Activate();
    EXPECT_FALSE(a->Active());
    EXPECT_EQ(Root.Farms().FindByName("farm 1"), b);
    EXPECT_EQ(Root.Farms().FindByName1("Farm 1 - Plan"), b);
    EXPECT_EQ(Root.Farms().FindByName("Farm"), nullptr);
}

TEST_F(FarmData, IncludedFarms)
{
    TFarm* a = Root.AddFarm();
    TFarm* b = Root.AddFarm();
    a->SetIncludeInReports(false);
    EXPECT_EQ(Root.Farms().IncludedCount(), 1);
    // The index counts included farms only, so b is at 0 here though it is the second farm open.
    // An index past the end gives null.
    EXPECT_EQ(Root.Farms().Included(0), b);
    EXPECT_EQ(Root.Farms().Included(1), nullptr);
}

TEST_F(FarmData, WhichSpeciesTheOpenFarmsKeep)
{
    EXPECT_FALSE(Root.AnyBySpecies({spSheep, spBeef, spDeer, spDairy}));
    EXPECT_FALSE(Root.AnyNonDairy());
    EXPECT_EQ(Root.MaxSupplyDemand(adTotal), 0) << "no farm open";
    TFarm* a = Root.AddFarm();
    // Both farms are cleared, so the species found later are just those the test adds.
    a->Clear();
    TFarm* b = Root.AddFarm();
    b->Clear();
    EXPECT_FALSE(a->AnyEnterprises());
    EXPECT_FALSE(Root.AnyBySpecies({spSheep, spBeef, spDeer, spDairy}));

    TPlan* plan = b->Plans().Plan();
    plan->Enterprises().FindOrCreateEnterprise(spDairy);
    EXPECT_TRUE(b->AnyEnterprises());
    EXPECT_FALSE(a->AnyEnterprises());
    EXPECT_TRUE(Root.AnyBySpecies({spDairy}));
    EXPECT_FALSE(Root.AnyBySpecies({spSheep, spDeer}));
    EXPECT_FALSE(Root.AnyNonDairy()) << "dairy alone";
    plan->Enterprises().FindOrCreateEnterprise(spSheep);
    // A second dairy enterprise under another name; the species list still names dairy once.
    plan->Enterprises().FindOrCreateEnterprise1(QStringLiteral("Dairy 2"), spDairy);
    EXPECT_EQ(plan->SpeciesList(), QStringLiteral("Dairy/Sheep"));
    EXPECT_TRUE(plan->AnyBySpecies({spSheep, spBeef}));
    EXPECT_FALSE(plan->AnyBySpecies({spBeef, spDeer}));

    a->Plans().Normalise(true);
    // The deer go into the Actual only. The plan's own list stays empty, yet the farm and the root
    // must find them.
    a->Plans().Actual()->Enterprises().FindOrCreateEnterprise(spDeer);
    EXPECT_EQ(a->Plans().Plan()->SpeciesList(), QString());
    EXPECT_EQ(a->Plans().Actual()->SpeciesList(), QStringLiteral("Deer"));
    EXPECT_TRUE(a->AnyBySpecies({spDeer})) << "its Actual's";
    EXPECT_FALSE(a->AnyBySpecies({spDairy, spSheep}));
    EXPECT_TRUE(Root.AnyBySpecies({spDeer}));
    EXPECT_EQ(Root.MaxSupplyDemand(adTotal), 0) << "nothing grows or eats";
}

TEST_F(FarmData, AFarmThatCannotBeReadIsNotLeftOpen)
{
    const QString path = Settings.Root() + "/bad.rvl";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("d2170000")); // version 6098, then nothing
    file.close();
    // A good farm is open beforehand, so a count of 1 shows that the failed one went and the good
    // one stayed.
    Root.AddFarm();
    EXPECT_THROW(Root.OpenFarm(path), EFileFormatError);
    EXPECT_EQ(Root.Farms().Count(), 1);
    EXPECT_EQ(Root.Farms().InternalCount(), 1) << "freed, not hidden";
    // The version being read is global and must be put back even when reading throws, or later
    // reads would take their data for version 6098.
    EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
}

TEST_F(FarmData, GroupFileHoldsEveryOpenFarm)
{
    TFarm* a = Root.AddFarm();
    a->SetFarmClass(2);
    Root.AddFarm()->SetFarmClass(7);
    const QString path = Settings.Root() + "/group.rvxg";
    Root.SaveGroupFile(path);
    EXPECT_TRUE(Root.AllSaved());

    // A second root with its own timer, so the farms found in it can only come from the file.
    TFarmData other{std::make_unique<TManualChangeTimer>()};
    other.OpenGroupFile(path);
    ASSERT_EQ(other.Farms().Count(), 2);
    EXPECT_EQ(other.Farms().Farms(0)->Name(), "Farm 1");
    EXPECT_EQ(other.Farms().Farms(1)->FarmClass(), 7);
}

TEST_F(FarmData, BackupsAreWrittenAndRestoredOnlyWithNoFarmOpen)
{
    TRecordingUserInterface ui;
    Root.AddFarm()->SetFarmClass(5);
    TRecovery recovery(Settings.Root() + "/backup");
    // The folder is made before the backup is written into it.
    QDir().mkpath(recovery.Folder());
    TRecoveryFile* backup = Root.WriteBackup(recovery);
    EXPECT_EQ(backup->Index(), 0);
    EXPECT_TRUE(QFile::exists(backup->FileNameWithDir()));

    // A refusal returns false and leaves a message, worded differently for one open farm and for
    // several.
    EXPECT_FALSE(Root.RestoreBackup(*backup));
    EXPECT_EQ(ui.Messages(), std::vector<QString>{"Close the current farm before restoring a backup."});
    Root.AddFarm();
    EXPECT_FALSE(Root.RestoreBackup(*backup));
    EXPECT_EQ(ui.Messages().back(), "Close all farms before restoring a backup.");

    Root.CloseAll();
    // An ASSERT, because the lines after it use the farm that the restore should have opened.
    ASSERT_TRUE(Root.RestoreBackup(*backup));
    ASSERT_EQ(Root.Farms().Count(), 1);
    EXPECT_EQ(Root.Farms().Farms(0)->FarmClass(), 5);
}

} // namespace
