/*
 * Drives the main window's object commands (new, duplicate, delete, lock, copy, wrap, make active,
 * standard farms) over a sample farm and checks what they leave in the farm data, the tree, the
 * menus and the undo log. The shared fixture builds the farm quietly, shows it and clears the undo
 * steps, so a test starts with no history of its own making. A typical test selects an object,
 * triggers a menu action, settles the pending changes where the tree or views must have received
 * them, and then compares names, counts or captions. Undo is proved by comparing an object's
 * streamed bytes from before the command with those after it.
 */
#include "core/calendar/Calendar.h"
#include "core/farm/General.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/Price.h"
#include "lite/standard/FarmGenerator.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/StockClass.h"
#include "livestock/StockClassList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/land/Block.h"
#include "pasture/model/PastureModel.h"
#include "shell/frames/ViewPanels.h"
#include "shell/main/FarmTreeDelegate.h"
#include "shell/main/ObjectCommands.h"
#include "shell/tests/MainWindowFixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

#include <tuple>
#include <vector>

namespace {

// The window over the sample farm, on a clock that moves only between
// commands, so that each command's step begins after the last one's
// changes.
class MainObjects : public TMainWindowTest
{
protected:
    // The order matters: the farm exists before its plan is looked up, it is shown before the
    // steps are forgotten, and the rebuild counter is connected last, so that building and showing
    // the sample is counted neither as a step nor as a rebuild.
    void SetUp() override
    {
        Start();
        {
            // Nothing waits to reach the window before a test's commands.
            TSuppressScope quiet(FarmData());
            // The address stays in use for the whole test, while the farm itself is held by the
            // farm data.
            Farm = &AddSample();
        }
        Plan = Farm->Plans().Plans(0);
        Show(Farm);
        ForgetSteps();
        Rebuilds = 0;
        // A model reset is taken as one rebuild of the whole tree; rows inserted or removed one at
        // a time do not raise it, which lets a test tell a local repair from a rebuild.
        Counting = QObject::connect(Window->TreeView1()->model(), &QAbstractItemModel::modelReset,
                                    [this] { ++Rebuilds; });
    }
    // The handler captures the fixture, so it is disconnected before the fixture's members go.
    void TearDown() override { QObject::disconnect(Counting); }
    // Found by position on each call, not remembered. Once a test deletes enterprise 0, neither
    // this nor Beef() finds the enterprise it is named for, so a pointer needed later must be
    // taken first.
    TEnterprise* Sheep() const { return Plan->Enterprises().Enterprises(0); }
    TEnterprise* Beef() const { return Plan->Enterprises().Enterprises(1); }
    TMob* Mob(TEnterprise* Enterprise, int Index) const { return Enterprise->Mobs().Mobs(Index); }
    // Chooses a command as the user would: its item enabled, with the
    // window's state for the selection.
    void Run(const char* Name)
    {
        Clock.AdvanceSeconds(1);
        // Works out the enabled state for the present selection, so that the check below does not
        // read a state left from an earlier one.
        Window->RefreshControls();
        QAction* action = Command(Name);
        // A failed assertion returns from Run alone: the command is not triggered, but the calling
        // test goes on.
        ASSERT_TRUE(action->isEnabled()) << Name;
        action->trigger();
    }
    // The change the command raised has arrived.
    void Settle() { SettleChanges(); }
    // The items of a menu as it opens: its visible captions, a divider "-".
    static QStringList Shown(QMenu* Menu)
    {
        // Qt emits this signal when a menu is about to open. Raising it by hand lets the handlers
        // set the items' visibility without a menu on the screen, and must come before the actions
        // are read.
        emit Menu->aboutToShow();
        QStringList captions;
        for (QAction* action : Menu->actions())
            if (action->isVisible())
                captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }
    // The New Mob item of a stock class in the enterprise pop-up.
    QAction* NewMobItem(int StockClass) const
    {
        // Dividers are skipped explicitly because an action without data converts to 0, which is
        // also the number of a real class, Ewe Lambs.
        for (QAction* action : Window->Menu(QStringLiteral("itmNewMob1"))->actions())
            if (!action->isSeparator() && action->data().toInt() == StockClass)
                return action;
        ADD_FAILURE() << "no item for class " << StockClass;
        return nullptr;
    }
    // Chooses a class by the number its menu item carries, which must be one the menu has. Unlike
    // Run it does not assert that the command is enabled, so a test can also try a class for an
    // enterprise whose menu is not offered, as the dairy test does.
    void NewMob(int StockClass)
    {
        Clock.AdvanceSeconds(1);
        emit Window->Menu(QStringLiteral("itmNewMob1"))->aboutToShow();
        NewMobItem(StockClass)->trigger();
    }
    // The object's streamed form, used as an image for comparison. Equal images mean that
    // everything WriteStream writes is the same; state that is not written is not compared.
    static QByteArray Bytes(TUndoObject& Object)
    {
        TStream stream;
        Object.WriteStream(stream);
        return stream.Data();
    }

    TManualClock Clock;
    // Farm and Plan point into the farm data and own nothing. Tests that close all the farms do so
    // at their end, because both pointers are unusable afterwards.
    TFarm* Farm = nullptr;
    TPlan* Plan = nullptr;
    // Set back to zero just before the command being measured, after Show and Settle, whose own
    // rebuilds would otherwise be counted.
    int Rebuilds = 0;
    QMetaObject::Connection Counting;
};

TEST_F(MainObjects, TheNewMobMenusListTheClassesOfTheSelectionsSpecies)
{
    // Counts every action, hidden ones included: both menus hold all 44 entries whatever the
    // species, and the selection decides which are visible.
    for (const char* name : {"itmNewMob", "itmNewMob1"})
        EXPECT_EQ(Window->Menu(QLatin1String(name))->actions().size(), 34 + 10) << "34 classes, 10 dividers";
    Window->SelectObject(Sheep());
    // The 11 sheep classes with 3 dividers between their groups, 14 of the 44 entries. The exact
    // list also proves that no divider is left over at the start or the end.
    EXPECT_EQ(
        Shown(Window->Menu(QStringLiteral("itmNewMob1"))),
        (QStringList{"Ewe Lambs", "Ewe Hoggets", "Ewes", "-", "Ram Lambs", "Ram Hoggets", "Rams", "-",
                     "Wether Lambs", "Wether Hoggets", "Wethers", "-", "Mixed Lambs", "Mixed Hoggets"}));
    Window->SelectObject(Mob(Beef(), 0));
    const QStringList beef = Shown(Window->Menu(QStringLiteral("itmNewMob")));
    // Shown returns visible dividers as entries too, so the 17 covers classes and dividers
    // together.
    EXPECT_EQ(beef.size(), 12 + 1 + 4) << beef.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(beef.contains(QStringLiteral("Heifer Calves")));
    EXPECT_TRUE(beef.contains(QStringLiteral("Mixed Calves")));
    EXPECT_FALSE(beef.contains(QStringLiteral("Ewes")));

    // The menu is offered by the selection's kind, and not for a species
    // without classes.
    for (const auto& [selection, offered] : std::vector<std::pair<TUndoObject*, bool>>{
             {Sheep(), true}, {Mob(Sheep(), 0), true}, {Plan, false}, {Plan->Blocks().Blocks(0), false}}) {
        Window->SelectObject(selection);
        // The popup handler sets the enabled state from the selection, so it runs after
        // SelectObject and before the check.
        Window->ObjectMenuPopup();
        EXPECT_EQ(Command("itmNewMob")->isEnabled(), offered);
    }
    TEnterprise* dairy = Plan->Enterprises().AddItem();
    dairy->SetSpecies(spDairy);
    Show(dairy);
    // TreePopupMenu picks the menu for the selection and also prepares its items, so the enabled
    // state below is read after this call.
    ASSERT_EQ(Window->TreePopupMenu(), Window->Menu(QStringLiteral("mnuEnterprise")));
    EXPECT_FALSE(Command("itmNewMob1")->isEnabled());
}

// The new mob takes the class's defaults: its plural name made unique (also
// against a name another mob takes later in the run: the first new Ewe
// Hoggets are named from July, within a run from June), the class's age at
// the run's start, mixed age for an adult class (wool 1.1 for sheep, else
// 1.5), opening the run empty at the class's weight.
TEST_F(MainObjects, ANewMobHasItsClassesDefaults)
{
    // Start codes are year and month, 201407 being July 2014. Ages are in months: the same class
    // is 10 old at a July start and 9 at a June start, and -2 is a mob not yet born when the run
    // opens. The cases build on each other, since no mob is removed between them: the second is
    // named "Ewe Hoggets 2" because the first case's mob is still there, and "Ewes 2" follows from
    // the sample's own Ewes.
    const struct
    {
        int StartCode;
        int Class;
        const char* Name;
        int StartAge;
        bool MixedAge;
        float Wool;
    } cases[] = {
        {201407, 1, "Ewe Hoggets", 10, false, 1.5f},
        {201406, 1, "Ewe Hoggets 2", 9, false, 1.5f},
        {201407, 2, "Ewes 2", 0, true, 1.1f},
        {201407, 0, "Ewe Lambs", -2, false, 1.5f},
    };
    for (const auto& c : cases) {
        // The run and the displayed range are moved together, so that both open on the case's
        // month when the mob is made.
        for (TMonthRange* range : {&Farm->Cal()->Run(), &Farm->Cal()->Display()})
            range->SetStart1Code(c.StartCode);
        Window->SelectObject(Sheep());
        // The count before the command is also the index at which the new mob must appear.
        const int before = Sheep()->Mobs().Count();
        NewMob(c.Class);
        ASSERT_EQ(Sheep()->Mobs().Count(), before + 1) << c.Name;
        auto* mob = dynamic_cast<TSheep*>(Mob(Sheep(), before));
        ASSERT_NE(mob, nullptr);
        // Sex and weight are expected from the class table itself, so a change to the table's
        // values does not need one here.
        const TStockClass& stockClass = *StockClassList.Items(c.Class);
        // A mob's name is kept by month, so it is read for the month in which the run starts.
        EXPECT_EQ(mob->Names().ByCode(c.StartCode), QLatin1String(c.Name));
        EXPECT_EQ(mob->Sex(), stockClass.Sex());
        EXPECT_EQ(mob->StartAge(), c.StartAge) << c.Name << " " << c.StartCode;
        EXPECT_EQ(mob->MixedAge(), c.MixedAge) << c.Name;
        EXPECT_FLOAT_EQ(mob->AdjustWool(), c.Wool) << c.Name;
        TPurchase& initial = mob->Events().Initial();
        EXPECT_EQ(initial.EventDate(), Farm->Cal()->Run().StartDate());
        EXPECT_FLOAT_EQ(initial.Adult().EnteredLiveWt(), stockClass.DefaultLwt());
        EXPECT_EQ(initial.Adult().Number(), 0) << "gains worked out for ten head, then none";
        EXPECT_NE(mob->Bwg(c.StartCode), 0.0f) << "its gains are set";
        EXPECT_EQ(Window->SelObject(), mob);
        EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("New Mob"));
    }
}

TEST_F(MainObjects, ANewMobTakesTheBreedsOfTheLastMobAndOneUndoTakesItBack)
{
    TMob* lambs = Mob(Sheep(), 1);
    // The two breeds are given different values, so that a copy which mixed up sire and dam would
    // fail.
    lambs->MobClass().SireBreed()->SetBreed(static_cast<TBreedType>(3));
    lambs->MobClass().DamBreed()->SetBreed(static_cast<TBreedType>(4));
    Window->SelectObject(Sheep());
    // Leaves Properties for another view, so that the later check for Properties can pass only if
    // the command switched back.
    Choose(QStringLiteral("Numbers"));
    Window->SelectObject(Sheep());
    NewMob(2);
    TMob* ewes = Mob(Sheep(), 2);
    EXPECT_EQ(ewes->MobClass().SireBreed()->Breed(), lambs->MobClass().SireBreed()->Breed());
    EXPECT_EQ(ewes->MobClass().DamBreed()->Breed(), lambs->MobClass().DamBreed()->Breed());
    EXPECT_EQ(SelectedView(), QStringLiteral("Properties")) << "a new mob shows its properties";

    // An enterprise without mobs keeps a new mob's own breeds.
    TEnterprise* deer = Plan->Enterprises().AddItem();
    deer->SetSpecies(spDeer);
    Show(deer);
    NewMob(24);
    ASSERT_EQ(deer->Mobs().Count(), 1);
    // A second deer mob made directly by the list, not by the command, supplies the breeds a mob
    // has of its own for the comparison.
    TMob* fresh = deer->Mobs().AddSpeciesItem(spDeer);
    EXPECT_EQ(deer->Mobs().Mobs(0)->MobClass().SireBreed()->Breed(), fresh->MobClass().SireBreed()->Breed());
    EXPECT_EQ(deer->Mobs().Mobs(0)->MobClass().DamBreed()->Breed(), fresh->MobClass().DamBreed()->Breed());
    // Takes the comparison mob out again, leaving the enterprise with the one mob the command
    // made.
    deer->Mobs().CloseItem(1);

    Show(Sheep());
    // Pending changes are delivered before the image is taken, so that it shows the farm at rest
    // and differs later by the command alone.
    Settle();
    const QByteArray before = Bytes(*Farm);
    NewMob(5);
    Settle();
    // Two sample mobs, the Ewes added above and the new Rams make 4. One Undo must return to 3,
    // taking back the Rams but not the Ewes.
    ASSERT_EQ(Sheep()->Mobs().Count(), 4);
    // The leading spaces are the node's depth in the tree: six for a mob, four for a block or an
    // enterprise's level.
    EXPECT_TRUE(TreeLines().contains(QStringLiteral("      Rams")));
    Run("btnUndo");
    Settle();
    EXPECT_EQ(Sheep()->Mobs().Count(), 3);
    EXPECT_EQ(Bytes(*Farm), before);
    EXPECT_FALSE(TreeLines().contains(QStringLiteral("      Rams")));
}

TEST_F(MainObjects, ADairyMobIsRefusedWithItsMessage)
{
    TEnterprise* dairy = Plan->Enterprises().AddItem();
    dairy->SetSpecies(spDairy);
    Show(dairy);
    NewMob(12);
    EXPECT_EQ(dairy->Mobs().Count(), 0);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("This Version of Ruvelo does not support Dairy mobs.")});
    // The enterprise above was added directly and not by a command, so it accounts for no step,
    // and a refused mob must not leave one either.
    EXPECT_EQ(UndoLog.RatifiedCount(), 0) << "the step holds no change";
}

TEST_F(MainObjects, NewBlocksAndEnterprisesAreNamedAndOpenedForTheirName)
{
    Window->SelectObject(Plan);
    QAction* newBlock = Command("itmNewBlock1");
    ASSERT_EQ(Window->TreePopupMenu(), Window->Menu(QStringLiteral("mnuPlan")));
    ASSERT_TRUE(newBlock->isEnabled());
    newBlock->trigger();
    ASSERT_EQ(Plan->Blocks().Count(), 2);
    TBlock* block = Plan->Blocks().Blocks(1);
    EXPECT_EQ(Window->SelObject(), block);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("New Block"));
    // Later changes (the views' refresh among them) and what the tree had
    // waiting leave it open.
    Settle();
    FireTimersOf(*Window->TreeView1());
    Settle();
    // Item views make their editors children of the viewport, so an open name editor is found
    // there as a line edit.
    auto* editor = Window->TreeView1()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the new block's name is open for typing";
    EXPECT_EQ(editor->text(), block->Name());
    // Escape closes the editor without committing its text, so the block keeps its name.
    QTest::keyClick(editor, Qt::Key_Escape);

    // With the farm selected the enterprise goes into its only scenario;
    // the species' name first bare, then numbered.
    TMob* steers = Mob(Beef(), 0);
    // Removing the sample's sheep enterprise frees the name "Sheep", so that the first new one
    // gets it bare and the second becomes "Sheep 1". The steers were looked up beforehand because
    // the positions behind Beef() change here.
    Plan->Enterprises().DeleteItem(0);
    for (const char* expected : {"Sheep", "Sheep 1"}) {
        Show(Farm);
        // The command is triggered directly and not through Run, so the clock has to be moved by
        // hand to part this step from the last.
        Clock.AdvanceSeconds(1);
        Command("itmNewSheep")->trigger();
        TEnterprise* made = Plan->Enterprises().Enterprises(Plan->Enterprises().Count() - 1);
        EXPECT_EQ(made->Name(), QLatin1String(expected));
        EXPECT_EQ(made->Species(), spSheep);
        EXPECT_EQ(Window->SelObject(), made);
        EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("New Sheep Enterprise"));
        Settle();
        // Closes the name editor if one is open, so that it does not carry over into the next
        // command.
        if (auto* typing = Window->TreeView1()->viewport()->findChild<QLineEdit*>())
            QTest::keyClick(typing, Qt::Key_Escape);
    }
    // With a mob selected, the new enterprise goes into the scenario the mob belongs to.
    Show(steers);
    Clock.AdvanceSeconds(1);
    Command("itmNewDeer1")->trigger();
    EXPECT_EQ(Plan->Enterprises().Enterprises(Plan->Enterprises().Count() - 1)->Name(),
              QStringLiteral("Deer"));
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("New Deer Enterprise"));
}

TEST_F(MainObjects, DuplicatesAreMadeDistinctFromTheirOriginals)
{
    // A mob-free enterprise.
    TEnterprise* ewes = Plan->Enterprises().AddItem();
    ewes->SetSpecies(spDeer);
    ewes->SetName(QStringLiteral("Ewes"));
    Show(ewes);
    Run("itmDuplicate2");
    TEnterprise* copy = Plan->Enterprises().Enterprises(Plan->Enterprises().Count() - 1);
    // Copies of enterprises and scenarios are numbered from 1, while a mob's copy below is
    // numbered from 2: "Ewes" gives "Ewes 1", "Lambs" gives "Lambs 2".
    EXPECT_EQ(copy->Name(), QStringLiteral("Ewes 1"));
    EXPECT_EQ(copy->Species(), spDeer);
    EXPECT_EQ(Window->SelObject(), copy);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Duplicate Ewes"));

    // A mob that ages from another opens the year on its own.
    Farm->General().SetLongTerm(true);
    TMob* lambs = Mob(Sheep(), 1);
    // The link and the opening state are set together, as osAged needs another mob to age from;
    // the copy must lose both.
    lambs->SetOtherMob(Mob(Sheep(), 0));
    lambs->SetOpenState(osAged);
    Show(lambs);
    Run("itmDuplicate3");
    TMob* twin = Mob(Sheep(), 2);
    EXPECT_EQ(twin->Names().ByCode(201407), QStringLiteral("Lambs 2"));
    EXPECT_EQ(twin->OtherMob(), nullptr);
    EXPECT_EQ(twin->OpenState(), osNone);
    EXPECT_EQ(Window->SelObject(), twin);

    // A scenario's copy is a "Plan", made unique.
    Plan->SetName(QStringLiteral("Plan"));
    // DuplicateObject is called directly here, without a menu, so the clock is moved by hand. It
    // returns the copy, or null for an object that cannot be duplicated.
    Clock.AdvanceSeconds(1);
    auto* planCopy = dynamic_cast<TPlan*>(DuplicateObject(*Plan));
    ASSERT_NE(planCopy, nullptr);
    EXPECT_EQ(planCopy->Name(), QStringLiteral("Plan 1"));
    EXPECT_EQ(planCopy->Blocks().Count(), 1);

    // A schedule's copy is neither the automatic schedule nor built in.
    TPriceList& schedules = Farm->Schedules();
    schedules.EnsureAutoPriceExists();
    TPrice* automatic = schedules.AutoPrices();
    ASSERT_NE(automatic, nullptr);
    // Marks the original as built in, so that the copy's cleared flag is a result of duplicating
    // and not of the original's value.
    automatic->SetSystem(true);
    auto* priceCopy = dynamic_cast<TPrice*>(DuplicateObject(*automatic));
    ASSERT_NE(priceCopy, nullptr);
    EXPECT_FALSE(priceCopy->Auto());
    EXPECT_FALSE(priceCopy->System());
    // Counts the schedules that bear the copy's name. The copy itself is one of them, so exactly 1
    // means the name is unique.
    int named = 0;
    for (int i = 0; i < schedules.Count(); ++i)
        named += schedules.Prices(i)->Name() == priceCopy->Name() ? 1 : 0;
    EXPECT_EQ(named, 1) << priceCopy->Name().toStdString();

    // Nothing for a farm.
    EXPECT_EQ(DuplicateObject(*Farm), nullptr);
    Show(Farm);
    EXPECT_FALSE(Window->CommandShortcut(QStringLiteral("itmDuplicate"))->isEnabled());
}

TEST_F(MainObjects, DeletingTheOnlyBlockSelectsTheNextNodeWithoutARebuild)
{
    // Registers the test view under the Properties name, so that a panel can be opened on it
    // below.
    Window->ViewMap().Register<TTestView>(QStringLiteral("Properties"));
    TBlock* block = Plan->Blocks().Blocks(0);
    Show(block);
    Settle();
    Window->pnlRight1()->show();
    TViewPanel* panel = PanelRegistry().AddPanel(ClassOfFrame<TTestView>());
    ASSERT_NE(panel, nullptr);
    // Ties the panel to the block, which gives the deletion a view it has to close.
    panel->Frame()->SetSelObject(block);
    const QByteArray before = Bytes(*Farm);
    Rebuilds = 0;

    Run("itmDelete3");
    // The checks down to the undo message run before Settle: the command itself moves the
    // selection, drops the node and closes the panel, without waiting for the change to be
    // delivered.
    EXPECT_EQ(Plan->Blocks().Count(), 0);
    EXPECT_EQ(Window->SelObject(), Sheep()) << "the node after the block's";
    EXPECT_EQ(Window->NodeObject(Window->TreeView1()->currentItem()), Sheep());
    EXPECT_EQ(Window->NodeOf(block), nullptr);
    EXPECT_EQ(PanelRegistry().Count(), 0) << "the block's views close";
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Delete Home Block"));
    Settle();
    // A change made while the deletion's was delivered would arrive after
    // one more pause: none may come.
    Settle();
    EXPECT_EQ(Rebuilds, 0) << "the tree was put right without a rebuild";
    EXPECT_FALSE(TreeLines().contains(QStringLiteral("    Home Block")));

    Run("btnUndo");
    Settle();
    EXPECT_EQ(Plan->Blocks().Count(), 1);
    // The image covers the whole farm, so Undo must restore the block's contents and not just a
    // block of the same name.
    EXPECT_EQ(Bytes(*Farm), before);
    EXPECT_TRUE(TreeLines().contains(QStringLiteral("    Home Block")));
}

// The ewes wean into Ewe Lambs. The tree's Delete lets go of the link with
// the mob and Undo brings both back; deleted again and saved, which purges
// the history and frees the mob, the ewes' mating moves and the farm runs
// with nothing left naming it.
TEST_F(MainObjects, DeletingAMobTheEwesWeanIntoLeavesNoLinkToIt)
{
    TEnterprise* breeding = nullptr;
    {
        // The generator's many changes are kept from the window; the tree is then brought up to
        // date by Show and Settle.
        TSuppressScope quiet(FarmData());
        breeding = TFarmGenerator().AddStandardEnterprise(*Farm, 0, 1000);
    }
    ASSERT_NE(breeding, nullptr);
    Show(Farm);
    Settle();
    // Forgets whatever steps adding the enterprise left, so that the first Undo below meets the
    // deletion.
    ForgetSteps();
    TMob* ewes = nullptr;
    TMating* mating = nullptr;
    // Finds the mating whose weaned females go into "Ewe Lambs". The break leaves the inner loop,
    // and the test on mating in the outer condition ends the search.
    for (int i = 0; i < breeding->Mobs().Count() && !mating; ++i)
        for (int k = 0; k < Mob(breeding, i)->Matings().Count(); ++k)
            if (TMob* weaned = Mob(breeding, i)->Matings().Matings(k)->Wean().MobFemale();
                weaned && weaned->Name() == QStringLiteral("Ewe Lambs")) {
                ewes = Mob(breeding, i);
                mating = ewes->Matings().Matings(k);
                break;
            }
    ASSERT_NE(mating, nullptr);
    TMob* eweLambs = mating->Wean().MobFemale();
    const QByteArray before = Bytes(*Farm);

    Show(eweLambs);
    Settle();
    Run("itmDelete3");
    EXPECT_EQ(mating->Wean().MobFemale(), nullptr);
    Run("btnUndo");
    Settle();
    // Undo brings back the very same mob object, not an equal one, which is why eweLambs can be
    // shown and deleted a second time.
    EXPECT_EQ(mating->Wean().MobFemale(), eweLambs);
    EXPECT_EQ(Bytes(*Farm), before);

    Show(eweLambs);
    Settle();
    Run("itmDelete3");
    Settle();
    // Gives the farm a file name, so that Save has somewhere to write without asking.
    Farm->General().SetLastUsedFileName(FarmFolder() + QStringLiteral("/Hill Farm.rvl"));
    // Saving ends the mob's life along with the undo history, so eweLambs must not be used from
    // here on. The ewes and their mating remain.
    Run("btnSave");
    ASSERT_TRUE(Farm->Saved());
    Clock.AdvanceSeconds(1);
    // A step made by hand as a command would: first its name, then the snapshot of the state to
    // return to, and then the change.
    UndoLog.Add(QStringLiteral("Edit Mating"));
    FarmData().SaveSnapshot();
    mating->SetMateDate(mating->MateDate() + 3);
    Settle();
    // Forces a run over the moved mating. A positive final number with no message shown means the
    // run got through without the deleted mob.
    ewes->MobPeriods().ForceRun(true);
    EXPECT_GT(ewes->FinalNumber(), 0);
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(mating->Wean().MobFemale(), nullptr);
}

// Each command's changes arrive as one burst: the tree is built once after
// it (and not at all after Delete, which puts the tree right itself).
TEST_F(MainObjects, EachCommandRebuildsTheTreeOnce)
{
    // The selection is a function, so that each object is looked up when its case runs and not
    // when the table is built. The cases share one farm, and those that delete come last.
    const struct
    {
        const char* Command;
        std::function<TUndoObject*()> Selection;
        int Rebuilds;
    } cases[] = {
        {"itmNewBlock1", [this] { return Plan; }, 1},
        {"itmNewBeef1", [this] { return Plan; }, 1},
        {"itmDuplicate2", [this] { return Beef(); }, 1},
        {"itmDuplicate3", [this] { return Mob(Sheep(), 0); }, 1},
        {"itmDelete3", [this] { return Mob(Sheep(), 0); }, 0},
        {"itmDelete2", [this] { return Beef(); }, 0},
    };
    for (const auto& c : cases) {
        Show(c.Selection());
        Settle();
        Rebuilds = 0;
        Run(c.Command);
        Settle();
        // New objects and copies may leave their name open for typing; the editor is closed before
        // the next case selects something else.
        if (auto* typing = Window->TreeView1()->viewport()->findChild<QLineEdit*>())
            QTest::keyClick(typing, Qt::Key_Escape);
        EXPECT_EQ(Rebuilds, c.Rebuilds) << c.Command;
    }
    Show(Sheep());
    Settle();
    Rebuilds = 0;
    // New Mob is tested apart from the table because its items are found by stock class and not by
    // a command name.
    NewMob(3);
    Settle();
    EXPECT_EQ(Rebuilds, 1) << "New Mob";
}

TEST_F(MainObjects, LockTakesNoStepAndCopyToIsAStepOfItsOwn)
{
    // The sample farm has a single scenario, so Normalise is called to provide the Actual that the
    // copies below need beside the Plan.
    Farm->Plans().Normalise(true);
    TPlan* actual = Farm->Plans().Actual();
    ASSERT_NE(actual, nullptr);
    Show(Plan);
    const int steps = UndoLog.Count();
    // Called for its effect: it prepares the menu's captions for the selection, and without it the
    // text read below could be from an earlier state.
    Window->TreePopupMenu();
    EXPECT_EQ(Command("itmLock")->text(), QStringLiteral("Lock"));
    Run("itmLock");
    EXPECT_TRUE(Plan->Locked());
    EXPECT_EQ(UndoLog.Count(), steps) << "no step of its own";
    Settle();
    // The node's colour is checked after Settle, because the tree learns of the lock when the
    // change is delivered.
    EXPECT_EQ(Window->NodeOf(Plan)->foreground(0).color(), QColor::fromRgb(TreeGreyColor));
    Window->TreePopupMenu();
    EXPECT_EQ(Command("itmLock")->text(), QStringLiteral("Unlock"));
    Run("itmLock");
    EXPECT_FALSE(Plan->Locked());

    // An earlier step stays as it was: Undo after the copy takes back only
    // the copy.
    Clock.AdvanceSeconds(1);
    // Puts a step before the copy, so that one Undo afterwards can be seen to stop at it: the
    // block in Actual must keep its new name.
    UndoLog.Add(QStringLiteral("Rename Home Block"));
    FarmData().SaveSnapshot();
    actual->Blocks().Blocks(0)->SetName(QStringLiteral("Back Block"));
    Settle();
    const QByteArray planBefore = Bytes(*Plan);
    Show(actual);
    Window->TreePopupMenu();
    EXPECT_EQ(Command("itmCopyTo")->text(), QStringLiteral("Copy to Plan..."));
    // Sets the reply the next question gets. Cancel comes first, to prove that the copy waits for
    // the confirmation.
    UI.Answers = {mbCancel};
    Run("itmCopyTo");
    EXPECT_EQ(Questions(), QStringList{QStringLiteral("Replace Plan with a copy of Actual?")});
    EXPECT_EQ(Bytes(*Plan), planBefore) << "Cancel changes nothing";

    // A view of the Plan's block closes: the block is replaced.
    Window->pnlRight1()->show();
    TViewPanel* panel = PanelRegistry().AddPanel(ClassOfFrame<TTestView>());
    ASSERT_NE(panel, nullptr);
    panel->Frame()->SetSelObject(Plan->Blocks().Blocks(0));
    UI.Answers = {mbOK};
    Run("itmCopyTo");
    EXPECT_EQ(PanelRegistry().Count(), 0);
    EXPECT_EQ(Plan->Blocks().Blocks(0)->Name(), QStringLiteral("Back Block"));
    // The copy takes over the other scenario's contents but not its role: the target is still the
    // Plan.
    EXPECT_TRUE(Plan->IsPlan());
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Copy to Plan"));
    Settle();
    Run("btnUndo");
    EXPECT_EQ(Bytes(*Plan), planBefore);
    EXPECT_EQ(actual->Blocks().Blocks(0)->Name(), QStringLiteral("Back Block")) << "the rename stays";
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Rename Home Block"));

    Show(Plan);
    Window->TreePopupMenu();
    EXPECT_EQ(Command("itmCopyTo")->text(), QStringLiteral("Copy to Actual..."));
    // Drops the questions recorded so far, so that the exact comparison below sees just the one
    // from this copy.
    UI.Entries.clear();
    UI.Answers = {mbOK};
    Run("itmCopyTo");
    EXPECT_EQ(Questions(), QStringList{QStringLiteral("Replace Actual with a copy of Plan?")});
    // The Undo above gave the Plan its own "Home Block" back, so copying it to Actual replaces the
    // renamed "Back Block".
    EXPECT_EQ(actual->Blocks().Blocks(0)->Name(), QStringLiteral("Home Block"));
    EXPECT_TRUE(actual->IsActual());
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Copy to Actual"));
}

TEST_F(MainObjects, WrapIsOfferedForAMixedAgeMobOfALongTermFarm)
{
    Farm->General().SetLongTerm(true);
    TMob* ewes = Mob(Sheep(), 0);
    ewes->Events().Initial().Adult().SetNumber(100);
    Mob(Sheep(), 1)->SetMixedAge(false);
    // Wrap needs both a mixed-age mob and a long-term farm. The second case takes away the first
    // condition and the third case the second.
    const struct
    {
        TMob* Mob;
        bool LongTerm;
        bool Offered;
    } cases[] = {{ewes, true, true}, {Mob(Sheep(), 1), true, false}, {ewes, false, false}};
    for (const auto& c : cases) {
        Farm->General().SetLongTerm(c.LongTerm);
        Show(c.Mob);
        // Sets the item's visibility and its caption, which carries the mob's name, so it follows
        // the change of selection.
        Window->ToolsMenuPopup();
        EXPECT_EQ(Command("itmWrap")->isVisible(), c.Offered);
        if (c.Offered) {
            EXPECT_EQ(Command("itmWrap")->text(), QStringLiteral("Wrap (copy end to start) Ewes"));
        }
    }
    // Gaining weight all year, never run yet: the mob opens as its run
    // ends, its number kept.
    Farm->General().SetLongTerm(true);
    // Steps through twelve year-and-month codes. December needs a jump of 89 to reach the next
    // January: 201412 + 89 = 201501.
    for (int code = 201407; code <= 201506; code = code % 100 == 12 ? code + 89 : code + 1)
        ewes->SetBwg(code, 0.05f);
    Show(ewes);
    Window->ToolsMenuPopup();
    Settle();
    const float weight = ewes->Events().Initial().Adult().LiveWt();
    const QByteArray before = Bytes(*ewes);
    Run("itmWrap");
    EXPECT_EQ(ewes->Events().Initial().Adult().Number(), 100);
    // Taken as a daily gain, 0.05 over 365 days comes to 18.25, which clears the margin of 10
    // without fixing the exact weight.
    EXPECT_GT(ewes->Events().Initial().Adult().LiveWt(), weight + 10) << "a year's gain";
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Wrap"));
    Run("btnUndo");
    EXPECT_EQ(Bytes(*ewes), before);
}

TEST_F(MainObjects, MakeActiveActivatesTheCurrentFarmOfItsName)
{
    // A second sample farm has the same name as the first, which is what makes the choice of the
    // active one matter.
    TFarm& second = AddSample();
    Show(&second);
    EXPECT_FALSE(second.Active()) << "the first of a name is the active one";
    ASSERT_EQ(Window->TreePopupMenu(), Window->Menu(QStringLiteral("mnuFarm")));
    EXPECT_TRUE(Command("itmMakeActive")->isVisible());
    Run("itmMakeActive");
    EXPECT_TRUE(second.Active());
    EXPECT_FALSE(Farm->Active());
    // Prepares the menu again, since the farm has become active and the item should now be hidden.
    Window->TreePopupMenu();
    EXPECT_FALSE(Command("itmMakeActive")->isVisible());
}

TEST_F(MainObjects, TheObjectMenuOffersWhatTheSelectionTakes)
{
    // The Block column also serves for New Enterprise, as the two commands are offered for the
    // same selections.
    const struct
    {
        std::function<TUndoObject*()> Selection;
        bool New;
        bool Block;
        bool Mob;
    } cases[] = {
        {[] { return &FarmData(); }, true, false, false},
        {[this] { return Farm; }, true, false, false},
        {[this] { return Plan; }, true, true, false},
        {[this] { return Plan->Blocks().Blocks(0); }, true, true, false},
        {[this] { return Sheep(); }, true, true, true},
        {[this] { return Mob(Beef(), 0); }, true, true, true},
    };
    for (const auto& c : cases) {
        Window->SelectObject(c.Selection());
        Window->ObjectMenuPopup();
        EXPECT_EQ(Command("itmNewObject")->isEnabled(), c.New);
        EXPECT_EQ(Command("itmNewBlock")->isEnabled(), c.Block);
        EXPECT_EQ(Command("itmNewEnterprise")->isEnabled(), c.Block);
        EXPECT_EQ(Command("itmNewMob")->isEnabled(), c.Mob);
    }
    // Rename goes to the tree, or for a mob to its names month by month;
    // a farm is named in its properties. Blocks and enterprises scale.
    for (const auto& [selection, rename, scale] :
         std::vector<std::tuple<TUndoObject*, bool, bool>>{{Farm, false, false},
                                                           {Plan->Blocks().Blocks(0), true, true},
                                                           {Sheep(), true, true},
                                                           {Mob(Sheep(), 0), true, false}}) {
        Show(selection);
        EXPECT_EQ(Command("itmRename")->isEnabled(), rename);
        EXPECT_EQ(Command("itmScale")->isEnabled(), scale);
    }
    // Comes last, because the objects used above belong to the farms closed here. With no farm
    // left there is nothing to add an object to.
    FarmData().CloseAll();
    Show(nullptr);
    Window->ObjectMenuPopup();
    EXPECT_FALSE(Command("itmNewObject")->isEnabled());
}

TEST_F(MainObjects, TheModifyMenuFollowsTheScenarioAndTheRun)
{
    Show(Plan);
    // Read once, before the scenario's settings are changed. The expectations are written in terms
    // of it, so the test holds whether the sample farm is feasible or not.
    const bool feasible = Plan->Model().Periods().All()->Feasible();
    const struct
    {
        bool Locked;
        bool LongTerm;
        bool JustOptimised;
    } cases[] = {{false, false, false}, {false, true, false}, {false, false, true}, {true, false, false}};
    for (const auto& c : cases) {
        Plan->SetLocked(c.Locked);
        Farm->General().SetLongTerm(c.LongTerm);
        Plan->SetJustOptimised(c.JustOptimised);
        Window->ModifyMenuPopup();
        // Being open is a condition of all six commands. For an unlocked long-term scenario that
        // is not feasible and not just optimised, every one is enabled except Sales; were it
        // feasible, just Pasture and Numbers would be.
        const bool open = !c.Locked;
        EXPECT_EQ(Command("itmModifyPasture")->isEnabled(), open && !c.JustOptimised);
        EXPECT_EQ(Command("itmModifyNitrogen")->isEnabled(), open && !feasible);
        EXPECT_EQ(Command("itmModifySupps")->isEnabled(), open && !feasible);
        EXPECT_EQ(Command("itmModifyWeights")->isEnabled(), open && !feasible);
        EXPECT_EQ(Command("itmModifyNumbers")->isEnabled(), open && c.LongTerm && !c.JustOptimised);
        EXPECT_EQ(Command("itmModifySales")->isEnabled(), open && !feasible && !c.LongTerm);
        // The captions run opposite ways: a feasible scenario offers less pasture growth or more
        // numbers, one that is not feasible more growth or fewer numbers.
        EXPECT_EQ(Command("itmModifyPasture")->text(),
                  (feasible ? QStringLiteral("Reduce") : QStringLiteral("Increase")) +
                      QStringLiteral(" &Pasture Growth..."));
        EXPECT_EQ(Command("itmModifyNumbers")->text(),
                  (feasible ? QStringLiteral("Increase") : QStringLiteral("Reduce")) +
                      QStringLiteral(" &Numbers..."));
    }
    // The last case left the plan locked. It is unlocked so that the disabled commands below are
    // due to there being no scenario.
    Plan->SetLocked(false);
    FarmData().CloseAll();
    Show(nullptr);
    Window->ModifyMenuPopup();
    for (const char* name : {"itmModifyPasture", "itmModifyNitrogen", "itmModifySupps", "itmModifyWeights",
                             "itmModifyNumbers", "itmModifySales"})
        EXPECT_FALSE(Command(name)->isEnabled()) << name;
}

TEST_F(MainObjects, TheStandardFarmAndEnterprisesComeFromTheGenerator)
{
    // Set before the controls are refreshed, so that the refresh and the menu preparation work
    // with diagnostics on.
    DiagnosticsMode = true;
    Window->RefreshControls();
    Window->ToolsMenuPopup();
    QMenu* standard = Window->Menu(QStringLiteral("itmAddStandardEnterprise"));
    ASSERT_EQ(standard->actions().size(), 15);
    EXPECT_EQ(standard->actions().first()->text(), QStringLiteral("Breeding Ewes - Lambs Store"));
    EXPECT_EQ(standard->actions().last()->text(), QStringLiteral("Dairy Grazers - Winter Cows"));
    EXPECT_TRUE(Command("itmAddStandardEnterprise")->isEnabled());

    const QByteArray before = Bytes(*Farm);
    const int enterprises = Plan->Enterprises().Count();
    Run("itmEwes1");
    ASSERT_EQ(Plan->Enterprises().Count(), enterprises + 1);
    // The count before the command is the index of the enterprise it added.
    TEnterprise* added = Plan->Enterprises().Enterprises(enterprises);
    // The same enterprise as the generator makes at 1000 head.
    TFarm expected;
    // A farm of the test's own, filled like the sample, so that the generator starts from the same
    // state as the command did.
    FillSampleFarm(expected);
    TEnterprise* generated = TFarmGenerator().AddStandardEnterprise(expected, 0, 1000);
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(added->Name(), generated->Name());
    ASSERT_EQ(generated->Mobs().Count(), 5) << "ewes, hoggets, two mobs of lambs and rams";
    ASSERT_EQ(added->Mobs().Count(), generated->Mobs().Count());
    // Mobs are compared by position, so their order must agree as well as their opening numbers.
    for (int i = 0; i < added->Mobs().Count(); ++i)
        EXPECT_EQ(added->Mobs().Mobs(i)->Events().Initial().Adult().Number(),
                  generated->Mobs().Mobs(i)->Events().Initial().Adult().Number());
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Add Breeding Ewes - Lambs Store"));
    Run("btnUndo");
    EXPECT_EQ(Bytes(*Farm), before);

    const int farms = FarmData().Farms().Count();
    Run("itmAddStandardFarm");
    ASSERT_EQ(FarmData().Farms().Count(), farms + 1);
    TFarm* standardFarm = FarmData().Farms().Farms(farms);
    EXPECT_TRUE(standardFarm->LongTerm());
    EXPECT_EQ(standardFarm->Plans().Plans(0)->Blocks().Count(), 1);
    // The mode is a global that outlasts the test, so it is turned off again for the tests that
    // follow.
    DiagnosticsMode = false;
}

TEST_F(MainObjects, ShowdayClosesTheFarmsOnlyForAWindowThatShows)
{
    DiagnosticsMode = true;
    // With no show-day window set in the hooks, the command gives its message and must leave the
    // farm open.
    Run("itmShowday");
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral(
                  "The show-day demonstration is not available in this version of the program.")});
    EXPECT_EQ(FarmData().Farms().Count(), 1);

    int shown = 0;
    // Stands in for the show-day window: it counts its calls and checks that the farms are already
    // closed when it is called. It holds a reference to a local of this test.
    Window->Hooks().Showday = [&shown](QWidget*) {
        ++shown;
        EXPECT_TRUE(FarmData().None());
    };
    // Unsaved changes make the command ask first. Cancel must stop it before the farms are closed
    // and before the hook is called.
    Farm->SetSaved(false);
    UI.Answers = {mbCancel};
    Run("itmShowday");
    EXPECT_EQ(shown, 0) << "the farm's changes kept";
    EXPECT_EQ(FarmData().Farms().Count(), 1);
    // With nothing to save the command goes straight through; Farm and Plan are not used after it.
    Farm->SetSaved(true);
    Run("itmShowday");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(FarmData().None());
    DiagnosticsMode = false;
}

} // namespace
