/*
 * Drives the main window's itmRename command on a sample farm and checks what the month grid
 * shows, what a typed name does to the mob's dated names, and how far the change reaches into the
 * transfers and destinations that refer to the mob by name. SetUp fills the plain pointers to the
 * farm and two of its mobs, so a test builds its transfers on the same objects the window shows.
 * Rename runs a callback on the shown dialog; afterwards the test reads the mobs and the undo log.
 * Counts of undo steps mean something only because pending changes are settled and earlier steps
 * forgotten before the act under test.
 */
#include "core/calendar/DateTime.h"
#include "events/EventList.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/DestMobList.h"
#include "livestock/Mob.h"
#include "shell/dialogs/RenameMob.h"
#include "shell/tests/DialogTesting.h"
#include "shell/tests/MainWindowFixture.h"

#include <functional>

namespace {

// The sample farm's Lambs (Hoggets from April) send animals to its Ewes.
class MobNamesDialog : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        Farm = &AddSample();
        // A mixed-age mob shows MA in place of an age, so this has to be off for the first test to
        // read 1, 2, 3 in the age column of Lambs.
        Farm->Plans().Plans(0)->Enterprises().Enterprises(0)->Mobs().Mobs(1)->SetMixedAge(false);
        TMobList& mobs = Farm->Plans().Plans(0)->Enterprises().Enterprises(0)->Mobs();
        Ewes = mobs.Mobs(0);
        Lambs = mobs.Mobs(1);
        // A code is the year times 100 plus the month: 201407 is July 2014, the first row of the
        // grid.
        ASSERT_EQ(Lambs->Names().ByCode(201407), QStringLiteral("Lambs"));
        Show(Lambs);
        // The mixed-age change's refresh must fall due before its steps are
        // forgotten, not during a dialog under test.
        SettleChanges();
        ForgetSteps();
    }

    // A transfer of Lambs to Ewes on the day, with the transfer in it made
    // in Ewes.
    TTransferIn* SendToEwes(int Year, int Month)
    {
        auto* transfer = Lambs->Events().AddEvent<TTransferOut>();
        transfer->SetEventDate(EncodeDate(Year, Month, 1));
        transfer->Dest().SetName(QStringLiteral("Ewes"));
        transfer->Sell().SetNumber(10);
        transfer->CacheMain().SetNumber(10);
        transfer->CacheMain().SetWeight(30);
        transfer->SetCacheInitialised(true);
        // Called once the date, the destination's name and the cached figures are set. After it
        // Dest().Event() targets the arriving event, which is how it is found on the next line.
        transfer->UpdateDestEvent();
        auto* arriving = dynamic_cast<TTransferIn*>(transfer->Dest().Event().Target());
        // An EXPECT, since GoogleTest's ASSERT macros need a function that returns void. The
        // caller therefore checks the result with ASSERT_NE before using it.
        EXPECT_NE(arriving, nullptr);
        return arriving;
    }
    // A transfer of Lambs to a mob of a farm that is not open.
    void SendAway(const QString& FarmName)
    {
        auto* transfer = Lambs->Events().AddEvent<TTransferOut>();
        transfer->SetEventDate(EncodeDate(2014, 10, 1));
        // Farm and mob are given by name alone and no arriving event is made, so the farm's name
        // is what the warning can show.
        transfer->Dest().Farm().SetName(FarmName);
        transfer->Dest().Mob().SetName(QStringLiteral("Ewes"));
    }
    // Runs Rename on the selected mob with the user's acts on its window.
    bool Rename(const std::function<void(TfrmRenameMob&)>& Act)
    {
        // Brings the commands up to date with the selection before the check; a disabled QAction
        // emits nothing when it is triggered.
        Window->RefreshControls();
        EXPECT_TRUE(Command("itmRename")->isEnabled());
        // Set up before the trigger, as Act has to run while the dialog is up, and the callers
        // read what Act captured as soon as Rename returns.
        TWhenShown<TfrmRenameMob> user(Act);
        Command("itmRename")->trigger();
        return user.Shown();
    }
    void Undo()
    {
        Window->RefreshControls();
        ASSERT_TRUE(Command("btnUndo")->isEnabled());
        Command("btnUndo")->trigger();
    }
    // Reads the texts as the grid shows them, so a month without a name of its own comes back as a
    // ditto mark and not as the name in force.
    QStringList Column(TFairReport& Grid, int Col) const
    {
        QStringList texts;
        for (int row = 0; row < Grid.Data().RowCount(); ++row)
            texts << AskCell(Grid, btData, row, Col).Text;
        return texts;
    }

    // Plain pointers into the sample farm added in SetUp; the fixture does not delete them.
    TFarm* Farm = nullptr;
    TMob* Ewes = nullptr;
    TMob* Lambs = nullptr;
};

// Row 0 is July 2014, so row 9 is April 2015, where Hoggets takes over from Lambs.
TEST_F(MobNamesDialog, TheGridHasARowPerMonthWithTheAgeAndTheNameInForce)
{
    QStringList months, ages, names, header;
    ASSERT_TRUE(Rename([&](TfrmRenameMob& Dialog) {
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Mob Name(s)"));
        TFairReport& grid = *Dialog.FairReport1();
        months = Column(grid, 0);
        ages = Column(grid, 1);
        names = Column(grid, 2);
        header << AskCell(grid, btColHeader, 0, 0).Text << AskCell(grid, btColHeader, 0, 1).Text
               << AskCell(grid, btColHeader, 1, 1).Text << AskCell(grid, btColHeader, 0, 2).Text;
        // Same row, two columns: the name can be typed over, the age cannot.
        EXPECT_EQ(AskCell(grid, btData, 3, 2).State, csEditable);
        EXPECT_EQ(AskCell(grid, btData, 3, 1).State, csDisplay);
    }));
    EXPECT_EQ(header, (QStringList{"Month", "Age", "(months)", "Name"}));
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.front(), QStringLiteral("Jul 14"));
    EXPECT_EQ(months.back(), QStringLiteral("Jun 15"));
    EXPECT_EQ(ages.mid(0, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(names,
              (QStringList{"Lambs", "\"", "\"", "\"", "\"", "\"", "\"", "\"", "\"", "Hoggets", "\"", "\""}));
    EXPECT_EQ(UndoLog.RatifiedCount(), 0) << "a window that changed nothing leaves no step";

    // A mixed-age mob has no age.
    Show(Ewes);
    ASSERT_TRUE(Rename([&](TfrmRenameMob& Dialog) { ages = Column(*Dialog.FairReport1(), 1); }));
    EXPECT_EQ(ages, QStringList(12, QStringLiteral("MA")));
}

// The new name starts in row 4, November 2014. The transfer of September 2014 and the destination
// until 15 August 2014 lie before it and keep Lambs; the transfer of February 2015 and the
// destination until 15 January 2015 lie after it and become Weaners.
TEST_F(MobNamesDialog, ANameFromAMonthOnReachesTheTransfersAndDestinationsOfLaterMonths)
{
    TTransferIn* early = SendToEwes(2014, 9);
    TTransferIn* late = SendToEwes(2015, 2);
    ASSERT_NE(early, nullptr);
    ASSERT_NE(late, nullptr);
    ASSERT_EQ(late->Source().Mob().Name(), QStringLiteral("Lambs"));
    TDestMobItem* before = Ewes->CalvingMobFemale().AddMob();
    before->SetName(QStringLiteral("Lambs"));
    before->SetUntilDate(EncodeDate(2014, 8, 15));
    TDestMobItem* after = Ewes->CalvingMobMale().AddMob();
    after->SetName(QStringLiteral("Lambs"));
    after->SetUntilDate(EncodeDate(2015, 1, 15));
    ForgetSteps();

    // Shown and closed without a change: the references are left alone.
    ASSERT_TRUE(Rename([](TfrmRenameMob&) {}));
    EXPECT_EQ(UndoLog.RatifiedCount(), 0);

    QStringList names;
    ASSERT_TRUE(Rename([&](TfrmRenameMob& Dialog) {
        TFairReport& grid = *Dialog.FairReport1();
        TypeIntoCell(grid, 4, 2, QStringLiteral("weaners"));
        names = Column(grid, 2);
    }));
    EXPECT_EQ(names.mid(0, 6), (QStringList{"Lambs", "\"", "\"", "\"", "Weaners", "\""}));
    EXPECT_EQ(Lambs->Names().ByCode(201411), QStringLiteral("Weaners")) << "the first letter capitalised";
    EXPECT_EQ(early->Source().Mob().Name(), QStringLiteral("Lambs"));
    EXPECT_EQ(late->Source().Mob().Name(), QStringLiteral("Weaners"));
    // The reference still leads to the same mob: its stored name changed, the link did not break.
    EXPECT_EQ(late->Source().Mob().Target(), Lambs);
    EXPECT_EQ(before->Name(), QStringLiteral("Lambs"));
    EXPECT_EQ(after->Name(), QStringLiteral("Weaners"));

    // One step, named after the mob, takes it all back.
    ASSERT_EQ(UndoLog.RatifiedCount(), 1);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Rename Lambs -> Hoggets")) << "the mob's name";
    Undo();
    // Empty means that November has no name of its own, as before the rename; the name from July
    // is in force again.
    EXPECT_EQ(Lambs->Names().ByCode(201411), QString());
    EXPECT_EQ(late->Source().Mob().Name(), QStringLiteral("Lambs"));
    EXPECT_EQ(after->Name(), QStringLiteral("Lambs"));
}

// Row 9 is April 2015, where Hoggets begins. Both entries remove that month's own name, so
// ByCode(201504) is empty and MostRecent(201505) falls back to the Lambs of July 2014.
TEST_F(MobNamesDialog, ClearingOrDittoingAMonthBringsTheEarlierNameBack)
{
    for (const QString& typed : {QString(), QStringLiteral("\"")}) {
        QString shown;
        ASSERT_TRUE(Rename([&](TfrmRenameMob& Dialog) {
            TypeIntoCell(*Dialog.FairReport1(), 9, 2, typed);
            shown = AskCell(*Dialog.FairReport1(), btData, 9, 2).Text;
        }));
        EXPECT_EQ(shown, QStringLiteral("\"")) << typed.toStdString();
        EXPECT_EQ(Lambs->Names().ByCode(201504), QString());
        EXPECT_EQ(Lambs->Names().MostRecent(201505), QStringLiteral("Lambs"));
        // Puts Hoggets back for the next round, which would otherwise type into a month already
        // cleared.
        Undo();
        ASSERT_EQ(Lambs->Names().ByCode(201504), QStringLiteral("Hoggets"));
    }
    // The first month always names the mob.
    ASSERT_TRUE(Rename([&](TfrmRenameMob& Dialog) { TypeIntoCell(*Dialog.FairReport1(), 0, 2, QString()); }));
    EXPECT_EQ(Lambs->Names().ByCode(201407), QStringLiteral("Lambs"));
}

TEST_F(MobNamesDialog, ATransferToAFarmNotOpenIsWarnedOfAndCancelChangesNothing)
{
    SendAway(QStringLiteral("Farm B"));
    ForgetSteps();
    UI.Answers = {mbCancel};
    // Triggered directly and not through Rename, which waits for the names dialog: Cancel ends the
    // command before that dialog opens.
    Command("itmRename")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Questions(), QStringList{QStringLiteral(
                               "Renaming this mob may break existing transfers between it and Farm B. "
                               "To avoid this, click Cancel and load Farm B before renaming this mob.")});
    EXPECT_EQ(Lambs->Names().ByCode(201407), QStringLiteral("Lambs"));
    EXPECT_EQ(UndoLog.RatifiedCount(), 0);

    // With two such farms they are listed; OK goes on to the names.
    SendAway(QStringLiteral("Farm C"));
    // Forgets the first warning, so that the comparison below sees just the second.
    UI.Entries.clear();
    UI.Answers = {mbOK};
    ASSERT_TRUE(Rename([](TfrmRenameMob&) {}));
    EXPECT_EQ(Questions(),
              QStringList{QStringLiteral(
                  "Renaming this mob may break existing transfers between it and the following "
                  "unloaded farms: \"Farm B\",\"Farm C\". To avoid this, click Cancel and load the "
                  "other farms before renaming this mob.")});
}

} // namespace
