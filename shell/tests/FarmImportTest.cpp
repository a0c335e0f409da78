/*
 * Imports blocks, enterprises and feeds from a farm file into an open farm, first by calling
 * TFarmImport directly and then through the window of the Tools menu. A direct test saves a source
 * farm to disk, loads it into a reader, picks entries by caption or code letter, and then looks at
 * the destination farm, the messages and the undo list. Where nothing may change, or an undo must
 * restore all, the farm's stream bytes from before and after are compared. The undo log outlives a
 * single test, so the direct fixture purges it at both ends and the window fixture forgets its
 * set-up steps.
 */
#include "shell/files/FarmImport.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/General.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/husbandry/Weight.h"
#include "livestock/Mob.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/files/ImportTavl.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/tests/MainWindowFixture.h"

#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <limits>
#include <optional>

namespace {

// Equal arrays mean that nothing WriteStream writes has changed, which also covers fields that no
// test looks at by name.
QByteArray Bytes(TUndoObject& Object)
{
    TStream stream;
    Object.WriteStream(stream);
    return stream.Data();
}

// Importing into the sample farm "Hill Farm" (July 2014 to June 2015) from
// farm files made for each test.
class FarmImport : public TShellTest
{
protected:
    FarmImport()
    {
        Into = FarmData().AddFarm();
        FillSampleFarm(*Into);
        // Filling the farm must not count as a step: the tests read the log's count and last
        // message as those of their own imports.
        UndoLog.Purge(std::numeric_limits<TDateTime>::max());
    }
    ~FarmImport() override { UndoLog.Purge(std::numeric_limits<TDateTime>::max()); }

    // A farm named Source, starting at StartCode, saved as a file after
    // Change has shaped it.
    QString SaveSource(int StartCode, const std::function<void(TFarm&)>& Change = {})
    {
        // A local farm, gone on return: the reader gets its data from the file alone, never from
        // objects shared with the test.
        TFarm farm;
        FillSampleFarm(farm, QStringLiteral("Source"));
        // The code is the year times 100 plus the month, so 201307 is July 2013. Both ranges move
        // together, so the source shows the same months it runs over.
        for (TMonthRange* range : {&farm.Cal()->Run(), &farm.Cal()->Display()})
            range->SetStart1Code(StartCode);
        // Runs after the start is moved, so a change can place names and events inside the
        // source's own year.
        if (Change)
            Change(farm);
        // The counter gives each source of a test its own name, source-1, source-2 and so on, so a
        // later one does not overwrite an earlier one.
        const QString path = FarmFolder() + QStringLiteral("/source-%1.rvx").arg(++Files);
        farm.SaveToFile(path);
        return path;
    }
    // The index of the first entry of that caption.
    int Entry(const TFarmImport& Import, const QString& Caption) const
    {
        const auto& entries = Import.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Caption() == Caption)
                return static_cast<int>(i);
        // ADD_FAILURE records the failure without ending the test, so the caller carries on with
        // -1.
        ADD_FAILURE() << "no entry " << Caption.toStdString();
        return -1;
    }
    TPlan* Plan() const { return Into->Plans().Plans(0); }
    QStringList Messages() const
    {
        QStringList texts;
        for (const QString& text : UI.Messages())
            texts << text;
        return texts;
    }
    // For imports that must not ask which scenario to use. A call fails the test, and the empty
    // answer also cancels the import, so the caller's check of the result fails too.
    static TFarmImport::TAskDestination Unasked()
    {
        return []() -> std::optional<bool> {
            ADD_FAILURE() << "the destination was asked";
            return std::nullopt;
        };
    }

    // Members are built before the constructor's body runs, so the clock is in place when the
    // sample farm is filled.
    TManualClock Clock;
    TFarm* Into = nullptr;
    int Files = 0;
};

TEST_F(FarmImport, TheListHoldsEachKindInOrderAndNoCalfFeed)
{
    TFarmImport reader(*Into);
    // Gives the source a feed of the class that must be left out, so its absence from the list is
    // a real result.
    reader.LoadSourceFarm(SaveSource(201407, [](TFarm& Farm) {
        Farm.Feeds().AddFeed(QStringLiteral("Calf Meal"), fcCalfFeed, QStringLiteral("kg"), 1, 90, 12, 100, 0,
                             1, 0, 1, 0, 0);
    }));
    EXPECT_EQ(reader.Caption(), QStringLiteral("Select Items to Import:  (Source)"));
    QString codes;
    for (const TImportEntry& entry : reader.Entries()) {
        codes += entry.Source->Code();
        if (const auto* feed = dynamic_cast<const TFeed*>(entry.Source)) {
            EXPECT_NE(feed->FeedClass(), fcCalfFeed) << feed->Name().toStdString();
        }
    }
    // Blocks, enterprises, schedules, contracts, tax years, feeds, pastures.
    const QRegularExpression order(QStringLiteral("^BEEZ+[a-e]*\\*+X+Y+$"));
    // Each entry adds one letter, so the pattern fixes both order and numbers: one block, two
    // enterprises, then at least one schedule, contracts if there are some, and at least one each
    // of the last three kinds. BEEZa*XY matches; BEEXZ does not.
    EXPECT_TRUE(order.match(codes).hasMatch()) << codes.toStdString();
    EXPECT_EQ(reader.Entries()[0].Caption(), QStringLiteral("Home Block"));
    EXPECT_EQ(reader.Entries()[0].Image, 6);
    EXPECT_EQ(reader.Entries()[1].Caption(), QStringLiteral("Sheep"));
    EXPECT_EQ(reader.Entries()[1].Image, 7);
    EXPECT_EQ(reader.Entries()[2].Image, 0) << "beef";
    // Both farms start in July.
    EXPECT_TRUE(reader.SameStartMonth());
}

TEST_F(FarmImport, TheBlocksAndEnterprisesOfTwoScenariosCarryTheScenarioName)
{
    TFarmImport reader(*Into);
    // Splits the source into the scenarios Plan and Actual, which makes captions such as "Home
    // Block" ambiguous without a prefix.
    reader.LoadSourceFarm(SaveSource(201407, [](TFarm& Farm) { Farm.Plans().Normalise(true); }));
    QStringList captions;
    // The other kinds belong to the farm as a whole, so they are left out of the comparison.
    for (const TImportEntry& entry : reader.Entries())
        if (entry.Source->Code() == QLatin1Char('B') || entry.Source->Code() == QLatin1Char('E'))
            captions << entry.Caption();
    // The scenarios come one after the other, each with its block before its enterprises.
    EXPECT_EQ(captions, (QStringList{"Plan:Home Block", "Plan:Sheep", "Plan:Beef", "Actual:Home Block",
                                     "Actual:Sheep", "Actual:Beef"}));

    // A name typed over the caption, its prefix kept or not, names the
    // source; blanks change nothing.
    const int block = Entry(reader, QStringLiteral("Actual:Home Block"));
    // Rename answers the caption as it then stands. A typed "Actual:" is not doubled, and a name
    // typed without it gets it back. The index stays valid through all three calls.
    EXPECT_EQ(reader.Rename(block, QStringLiteral("   ")), QStringLiteral("Actual:Home Block"));
    EXPECT_EQ(reader.Rename(block, QStringLiteral("Actual:Back Block")), QStringLiteral("Actual:Back Block"));
    EXPECT_EQ(reader.Rename(block, QStringLiteral("River Flat")), QStringLiteral("Actual:River Flat"));
    ASSERT_TRUE(reader.ImportSelected({block}, Unasked()));
    // The prefix belongs to the caption and is not part of the imported name. The farm's own Home
    // Block is at 0, so the copy is at 1.
    EXPECT_EQ(Plan()->Blocks().Blocks(1)->Name(), QStringLiteral("River Flat"));
}

TEST_F(FarmImport, ATakenNameIsNumberedAndCropsTakeTheFarmsFeeds)
{
    const QByteArray before = Bytes(*Into);
    TFarmImport reader(*Into);
    reader.LoadSourceFarm(SaveSource(201407, [](TFarm& Farm) {
        // A feed the destination lacks, used by the block's crop: importing the block must
        // therefore bring a feed along that was not picked.
        TFeed* feed = Farm.Feeds().AddFeed(QStringLiteral("Swedes"), fcFeed, QStringLiteral("tonnes"), 1000,
                                           12, 12.5f, 80, 14, 0, 900, 0, 0, 0);
        TCrop* crop = Farm.Plans().Plans(0)->Blocks().Blocks(0)->Crops().Crops(0);
        crop->SetFeed(feed);
        crop->SetRawYieldPerHa(1234);
    }));
    const int feeds = Into->Feeds().Count();
    // Undo goes by date, so the import is given a time one second after the set-up.
    Clock.AdvanceSeconds(1);
    ASSERT_TRUE(reader.ImportSelected({Entry(reader, QStringLiteral("Home Block"))}, Unasked()));
    ASSERT_EQ(Plan()->Blocks().Count(), 2);
    TBlock* copy = Plan()->Blocks().Blocks(1);
    EXPECT_EQ(copy->Name(), QStringLiteral("Home Block 1"));
    TCrop* crop = copy->Crops().Crops(0);
    ASSERT_NE(crop->Feed(), nullptr);
    // The name alone would prove little, as the source's feed has the same one. The parent list
    // shows that the crop now refers to a feed of the destination.
    EXPECT_EQ(crop->Feed()->Parent(), &Into->Feeds()) << "a feed of this farm";
    EXPECT_EQ(crop->Feed()->Name(), QStringLiteral("Swedes"));
    EXPECT_EQ(Into->Feeds().Count(), feeds + 1) << "added, as the farm had none like it";
    EXPECT_FLOAT_EQ(crop->RawYieldPerHa(), 1234);

    // One undo step, named by the window's caption, takes it all back.
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Select Items to Import:  (Source)"));
    {
        TSuppressScope quiet(FarmData());
        FarmData().Undo(UndoLog.LastRatifiedDate());
    }
    // Covers the block and the feed that came with it: a feed left behind by the undo would show
    // up here.
    EXPECT_EQ(Bytes(*Into), before);
}

TEST_F(FarmImport, ASourceOfAnotherYearIsMovedIntoTheRun)
{
    TFarmImport reader(*Into);
    // The source runs from July 2013 and the destination from July 2014, so all dates have to move
    // on by one year.
    reader.LoadSourceFarm(SaveSource(201307, [](TFarm& Farm) {
        TMob* ewes = Farm.Plans().Plans(0)->Enterprises().Enterprises(0)->Mobs().Mobs(0);
        ewes->Names().SetByCode(201307, QStringLiteral("Ewes"));
        ewes->Events().Initial().Adult().SetNumber(200);
        auto* weighing = ewes->Events().AddEvent<TWeight>();
        weighing->SetEventDate(EncodeDate(2013, 10, 1));
        weighing->SetLiveWeight(61);
    }));
    // The month alone counts, not the year: 201307 and 201407 both start in July, which is why no
    // warning is expected at the end.
    EXPECT_TRUE(reader.SameStartMonth());
    ASSERT_TRUE(reader.ImportSelected({Entry(reader, QStringLiteral("Sheep"))}, Unasked()));
    // The farm's own Sheep and Beef take 0 and 1, so the import is at 2 and its taken name gets a
    // number.
    TEnterprise* sheep = Plan()->Enterprises().Enterprises(2);
    EXPECT_EQ(sheep->Name(), QStringLiteral("Sheep 1"));
    TMob* ewes = sheep->Mobs().Mobs(0);
    // Names are kept by month code, so the entry for 201307 has to move to 201407 along with the
    // events.
    EXPECT_EQ(ewes->Names().ByCode(201407), QStringLiteral("Ewes"));
    EXPECT_EQ(ewes->Events().Initial().EventDate(), EncodeDate(2014, 7, 1));
    EXPECT_EQ(ewes->Events().Initial().Adult().Number(), 200);
    const TMobEvent* weighing = nullptr;
    // Looks for the weighing by type, so the test does not depend on where the event stands in the
    // mob's list.
    for (int i = 0; i < ewes->Events().Count(); ++i)
        if (ewes->Events().Events(i)->EventType() == etWeight)
            weighing = ewes->Events().Events(i);
    ASSERT_NE(weighing, nullptr);
    EXPECT_EQ(weighing->EventDate(), EncodeDate(2014, 10, 1));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(FarmImport, AnEnterpriseOfAnotherStartMonthWarnsOfTheReconciliations)
{
    TFarmImport reader(*Into);
    reader.LoadSourceFarm(SaveSource(201401));
    EXPECT_FALSE(reader.SameStartMonth());
    EXPECT_EQ(reader.ImportStartMonthName(), QStringLiteral("January"));
    // A block carries no stock, so the January start is accepted without a word.
    ASSERT_TRUE(reader.ImportSelected({Entry(reader, QStringLiteral("Home Block"))}, Unasked()));
    EXPECT_TRUE(Messages().isEmpty()) << "a block alone";
    ASSERT_TRUE(reader.ImportSelected({Entry(reader, QStringLiteral("Beef"))}, Unasked()));
    // The block's import left no message, so this single entry comes from the enterprise.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("The import source file has a different Start Month "
                                                     "(January). You will need to check the stock "
                                                     "reconciliations.")});
}

TEST_F(FarmImport, OnlyBlocksAndEnterprisesAskForTheScenario)
{
    // Two scenarios in the destination are what make the question of where to import arise.
    Into->Plans().Normalise(true);
    TFarmImport reader(*Into);
    reader.LoadSourceFarm(SaveSource(201407));
    std::vector<int> feeds;
    for (std::size_t i = 0; i < reader.Entries().size(); ++i)
        if (reader.Entries()[i].Source->Code() == QLatin1Char('X'))
            feeds.push_back(static_cast<int>(i));
    ASSERT_FALSE(feeds.empty());
    const int before = Into->Feeds().Count();
    ASSERT_TRUE(reader.ImportSelected(feeds, Unasked()));
    // Both farms were filled from the same sample, yet each picked feed is added as a new one
    // instead of being matched to a feed already there.
    EXPECT_EQ(Into->Feeds().Count(), before + static_cast<int>(feeds.size()));

    const int block = Entry(reader, QStringLiteral("Home Block"));
    int asked = 0;
    const QString last = UndoLog.LastRatifiedMessage();
    const int steps = UndoLog.Count();
    // A feed is picked along with the block to show that cancelling drops the whole pick, even the
    // part that needs no scenario.
    EXPECT_FALSE(reader.ImportSelected({block, feeds[0]}, [&asked]() -> std::optional<bool> {
        ++asked;
        return std::nullopt;
    })) << "a question closed unanswered imports nothing";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(UndoLog.Count(), steps) << "and opens no step";
    EXPECT_EQ(Into->Feeds().Count(), before + static_cast<int>(feeds.size()));
    TPlanList& plans = Into->Plans();
    // The answer true stands for the Plan and false for the Actual; the count is taken anew for
    // each destination.
    for (const bool isPlan : {true, false}) {
        TPlan* destination = isPlan ? plans.Plan() : plans.Actual();
        const int blocks = destination->Blocks().Count();
        ASSERT_TRUE(reader.ImportSelected({block}, [isPlan]() -> std::optional<bool> { return isPlan; }));
        EXPECT_EQ(destination->Blocks().Count(), blocks + 1) << isPlan;
    }
}

// A locked scenario takes no block nor enterprise: the import says so and
// imports nothing of what was picked; the farm's own lists (feeds) still
// take what is imported into them alone.
TEST_F(FarmImport, ALockedScenarioTakesNothing)
{
    Into->Plans().Normalise(true);
    Into->Plans().Plan()->SetLocked(true);
    TFarmImport reader(*Into);
    reader.LoadSourceFarm(SaveSource(201407));
    const int block = Entry(reader, QStringLiteral("Home Block"));
    int feed = -1;
    for (std::size_t i = 0; i < reader.Entries().size() && feed < 0; ++i)
        if (reader.Entries()[i].Source->Code() == QLatin1Char('X'))
            feed = static_cast<int>(i);
    ASSERT_GE(feed, 0);
    // Taken after the lock is set, so the lock is part of the state that must stay unchanged.
    const QByteArray before = Bytes(*Into);
    const int steps = UndoLog.Count();
    // The answer true picks the locked Plan. The feed alone would be accepted, but it falls with
    // the block it was picked with.
    EXPECT_FALSE(reader.ImportSelected({block, feed}, []() -> std::optional<bool> { return true; }));
    EXPECT_EQ(Messages(), QStringList{ScenarioLockedMessage()});
    EXPECT_EQ(Bytes(*Into), before);
    EXPECT_EQ(UndoLog.Count(), steps);

    const int blocks = Into->Plans().Actual()->Blocks().Count();
    EXPECT_TRUE(reader.ImportSelected({block}, []() -> std::optional<bool> { return false; }))
        << "the Actual is open";
    EXPECT_EQ(Into->Plans().Actual()->Blocks().Count(), blocks + 1);

    // The Actual locked in its turn.
    Into->Plans().Actual()->SetLocked(true);
    Into->Plans().Plan()->SetLocked(false);
    // Messages pile up during a test: without this the list would hold the first refusal as well
    // as the second.
    UI.Entries.clear();
    EXPECT_FALSE(reader.ImportSelected({block}, []() -> std::optional<bool> { return false; }));
    EXPECT_EQ(Messages(), QStringList{ScenarioLockedMessage()});
    const int feeds = Into->Feeds().Count();
    // Succeeds although the Actual is still locked, and without a question, because a feed goes
    // into the farm's own list.
    EXPECT_TRUE(reader.ImportSelected({feed}, Unasked()));
    EXPECT_EQ(Into->Feeds().Count(), feeds + 1);
}

TEST_F(FarmImport, AFileThatCannotBeReadListsNothing)
{
    const QString path = FarmFolder() + QStringLiteral("/damaged.rvx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a farm");
    // Closing writes the text out before the reader opens the same path.
    file.close();
    TFarmImport reader(*Into);
    EXPECT_THROW(reader.LoadSourceFarm(path), EInOutError);
    // After the exception the reader holds neither entries nor a half-read source farm.
    EXPECT_TRUE(reader.Entries().empty());
    EXPECT_EQ(reader.Source(), nullptr);
}

// The Tools menu's Import through its window, as the user meets it.
class ImportWindow : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        {
            TSuppressScope quiet(FarmData());
            Farm = &AddSample();
        }
        Show(Farm);
        // Leaves the undo log empty, so a test can expect a count of 0 when nothing was imported.
        ForgetSteps();
    }
    // Chooses "Import..." with the window answered by Answer once it shows;
    // false when no window showed.
    bool RunWith(const std::function<void(TfrmImportTavl&)>& Answer)
    {
        bool shown = false;
        // Has to be queued before the command is triggered: the modal window runs its own event
        // loop inside trigger(), which returns once the window has closed.
        QTimer::singleShot(0, [&] {
            if (auto* window = dynamic_cast<TfrmImportTavl*>(QApplication::activeModalWidget())) {
                shown = true;
                Answer(*window);
            }
        });
        // Goes through the menu's opening first, as a user would, before the command's enabled
        // state is read.
        Window->ToolsMenuPopup();
        EXPECT_TRUE(Command("itmImport")->isEnabled());
        Command("itmImport")->trigger();
        return shown;
    }
    static void Select(TfrmImportTavl& Import, const QString& Caption)
    {
        const QList<QListWidgetItem*> items = Import.ListView1()->findItems(Caption, Qt::MatchExactly);
        // A failed ASSERT here leaves this function but not the test that called it; it also
        // guards first() against an empty list.
        ASSERT_EQ(items.size(), 1) << Caption.toStdString();
        items.first()->setSelected(true);
    }

    TFarm* Farm = nullptr;
};

TEST_F(ImportWindow, OkImportsTheEntriesPickedAsOneStep)
{
    const QString source = SaveSampleFarm(FarmFolder() + QStringLiteral("/East.rvx"), QStringLiteral("East"));
    const QByteArray before = Bytes(*Farm);
    // The file dialog takes its answer from this list instead of showing.
    Dialogs.Answers = {source};
    EXPECT_TRUE(RunWith([](TfrmImportTavl& Import) {
        EXPECT_EQ(Import.windowTitle(), QStringLiteral("Select Items to Import:  (East)"));
        EXPECT_FALSE(Import.btnOK()->isEnabled()) << "nothing picked";
        // A caption edited in place names what is imported.
        QListWidgetItem* beef =
            Import.ListView1()->findItems(QStringLiteral("Beef"), Qt::MatchExactly).first();
        // The changed text is also the caption to pick by from here on, so the selection below
        // asks for "Store Cattle".
        beef->setText(QStringLiteral("Store Cattle"));
        Select(Import, QStringLiteral("Home Block"));
        Select(Import, QStringLiteral("Store Cattle"));
        EXPECT_TRUE(Import.btnOK()->isEnabled());
        // The click closes the window, which lets the waiting trigger() return.
        QTest::mouseClick(Import.btnOK(), Qt::LeftButton);
    }));
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    EXPECT_EQ(Dialogs.Asked[0].Request.Title, QStringLiteral("Import From:"));
    // The folder of the chosen file is remembered.
    EXPECT_EQ(TfrmImportTavl::LastImportDir(), FarmFolder());
    TPlan* plan = Farm->Plans().Plans(0);
    ASSERT_EQ(plan->Blocks().Count(), 2);
    EXPECT_EQ(plan->Blocks().Blocks(1)->Name(), QStringLiteral("Home Block 1"));
    ASSERT_EQ(plan->Enterprises().Count(), 3);
    EXPECT_EQ(plan->Enterprises().Enterprises(2)->Name(), QStringLiteral("Store Cattle"));
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Select Items to Import:  (East)"));
    // Brings the Undo command up to date with the import's step, as a disabled command ignores a
    // trigger.
    Window->RefreshControls();
    Command("btnUndo")->trigger();
    // One undo takes back both the block and the enterprise, so they were imported as a single
    // step.
    EXPECT_EQ(Bytes(*Farm), before);

    // Cancel, or closing the window, imports nothing.
    for (const auto& close : std::vector<std::function<void(TfrmImportTavl&)>>{
             [](TfrmImportTavl& Import) {
                 // Something is picked before the window is dismissed, so there would be an import
                 // to see if the pick were acted on.
                 Select(Import, QStringLiteral("Home Block"));
                 QTest::mouseClick(Import.btnCancel(), Qt::LeftButton);
             },
             [](TfrmImportTavl& Import) {
                 Select(Import, QStringLiteral("Home Block"));
                 Import.close();
             }}) {
        // An answer is used up by the dialog it serves, so each pass supplies its own.
        Dialogs.Answers = {source};
        EXPECT_TRUE(RunWith(close));
        EXPECT_EQ(Bytes(*Farm), before);
    }
}

TEST_F(ImportWindow, AFileThatCannotBeReadIsToldBeforeTheWindowShows)
{
    const QString path = FarmFolder() + QStringLiteral("/damaged.rvx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a farm at all");
    file.close();
    const QByteArray before = Bytes(*Farm);
    Dialogs.Answers = {path};
    // The handler is there just to fail: the file is read before the window is made visible, so an
    // unreadable one ends the command with a message.
    EXPECT_FALSE(RunWith([](TfrmImportTavl&) { ADD_FAILURE() << "the window showed"; }));
    ASSERT_EQ(UI.Entries.size(), 1u);
    EXPECT_EQ(UI.Entries[0].Kind, mkError);
    EXPECT_FALSE(UI.Entries[0].Text.isEmpty());
    EXPECT_EQ(Bytes(*Farm), before);
    EXPECT_EQ(UndoLog.Count(), 0);

    // Cancelling the file dialog shows nothing at all.
    UI.Entries.clear();
    // The one answer was used up above, and a file dialog without an answer counts as cancelled.
    EXPECT_FALSE(RunWith([](TfrmImportTavl&) { ADD_FAILURE() << "the window showed"; }));
    EXPECT_TRUE(UI.Entries.empty());
}

} // namespace
