/*
 * Drives the update window as a user would: start it, assign the recorded mobs if asked, press the
 * buttons, look through the review. Each test fills the fake service, runs the window and checks
 * the stage it stops at, its texts and the state of the farm. What matters most is which ways of
 * closing keep the update: after a finished run, or one without events, it stays, while cancelling
 * the assignment or closing after an error takes the farm back to where it was. The manual clock
 * stands still unless moved, so a test can tell the time of the update from that of its
 * preparation.
 */
#include "integration/CorpImportWindow.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/widgets/MenuPanel.h"
#include "core/calendar/Calendar.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/FarmData.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Death.h"
#include "integration/FrameCorpImportEvents.h"
#include "integration/FrameCorpImportMobs.h"
#include "integration/FrameReviewEvents.h"
#include "integration/tests/CorpWindowsTesting.h"
#include "livestock/mob/CorpMob.h"
#include "views/stock/tests/ReportTesting.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The shell's sample farm linked to corporate farm 12: its ewes stand for
// the recorded mob "E1" and its steers for "S1". The update runs on
// 15 December 2014 at 10:00.
class CorpImportWindow : public CorpWindowsTest
{
protected:
    // The mobs are taken by position from the first plan, so these lines depend on the order in
    // which FillSampleFarm makes them. The lambs are left without a link, for the tests that
    // assign a mob.
    CorpImportWindow()
    {
        Clock.Set(EncodeDate(2014, 12, 15) + 10.0 / 24);
        Farm = FarmData().AddFarm();
        FillSampleFarm(*Farm);
        Farm->Corp().SetFarmID(12);
        TPlan* plan = Farm->Plans().Plans(0);
        Ewes = plan->Enterprises().Enterprises(0)->Mobs().Mobs(0);
        Lambs = plan->Enterprises().Enterprises(0)->Mobs().Mobs(1);
        Steers = plan->Enterprises().Enterprises(1)->Mobs().Mobs(0);
        Open(*Ewes, 200);
        Open(*Lambs, 150);
        Open(*Steers, 40);
        Link(*Ewes, QStringLiteral("E1"));
        Link(*Steers, QStringLiteral("S1"));
        Window.SetFarm(Farm);
    }

    static void Open(TMob& Mob, int Number)
    {
        TPurchase& opening = Mob.Events().Initial();
        opening.SetBaseNumber(Number);
        opening.Adult().SetLiveWt(50);
    }
    static void Link(TMob& Mob, const QString& Code)
    {
        TCorpMobFields fields;
        fields.MobCode = Code;
        Mob.CorpMobs().Add()->SetMob(fields);
    }
    static QStringList Mob(const QString& Code, const QString& ItemCode)
    {
        QStringList mob = FakeMob(Code, ItemCode);
        // Puts the date in field 2 near this fixture's clock, which stands at 15 December 2014.
        mob[2] = QStringLiteral("2014-12-01T00:00:00");
        return mob;
    }
    static QStringList Change(const QString& Key, const QString& EventType, int Day, int Count,
                              const QString& MobCode = QStringLiteral("E1"))
    {
        return FakeEvent(Key, QStringLiteral("Insert"), MobCode, EventType,
                         QStringLiteral("2014-12-%1T00:00:00").arg(Day, 2, 10, QLatin1Char('0')), Count);
    }
    void Serve(std::vector<QStringList> Mobs, std::vector<QStringList> Events)
    {
        Fake.With([&](TFakeData& Data) {
            Data.MobsByFarm[12] = std::move(Mobs);
            Data.EventsByFarm[12] = std::move(Events);
        });
    }
    // A death as a user enters it, with no recorded key and not permanent. Dated before 15
    // December, it is what an update switches off, so its state shows whether an update is in
    // force or undone.
    TDeath* UsersDeath(TMob& Mob, int Day)
    {
        auto* death = Mob.Events().AddEvent<TDeath>();
        death->SetEventDate(EncodeDate(2014, 12, Day));
        death->Sell().SetVerb(svNumber);
        death->Sell().SetNumber(3);
        return death;
    }
    // The window shown and its update started, as the user opens it.
    void Run()
    {
        // The update begins after everything the test set up.
        Clock.AdvanceSeconds(1);
        Window.show();
        Window.Start();
    }
    // Chooses an entry of a QOR mob's drop-down, as the grid's editor does.
    void Choose(int Row, const QString& Caption)
    {
        // Builds the cell the editor would report, a data cell of column 6 with the new caption,
        // and raises the event for it. The frame reacts as after real input without an editor
        // being opened.
        TFairReport& grid = *Window.MobsFrame()->FairReport1();
        TReportCellDraw edit(&grid);
        edit.SetBandType(btData);
        edit.SetRow(Row);
        edit.SetCol(6);
        edit.SetText(Caption);
        grid.RaiseAfterEdit(grid.Data(), edit);
    }
    QStringList Choices(int Row) const
    {
        QStringList captions;
        for (const TRuveloMobChoice& choice :
             Window.MobsFrame()->Shown().at(static_cast<std::size_t>(Row))->RuveloMobs)
            captions << choice.Caption;
        return captions;
    }
    QString Chosen(int Row) const
    {
        // Reads the index kept with the mob, not the text of the grid, so it checks the choice the
        // update will use.
        const TDBCorpMob& mob = *Window.MobsFrame()->Shown().at(static_cast<std::size_t>(Row));
        return mob.RuveloMobs.at(static_cast<std::size_t>(mob.RuveloMobIndex)).Caption;
    }
    int MobCount(int Enterprise) const
    {
        return Farm->Plans().Plans(0)->Enterprises().Enterprises(Enterprise)->Mobs().Count();
    }

    TManualClock Clock;
    TFarm* Farm = nullptr;
    TMob* Ewes = nullptr;
    TMob* Lambs = nullptr;
    TMob* Steers = nullptr;
    // Declared last and so destroyed first, while the clock is still there.
    TfrmCorpImport Window;
};

// Runs once with one event and once with twelve, to check the singular and the plural text. Each
// round has a window of its own, because the one of the fixture can go through its stages only
// from the start.
TEST_F(CorpImportWindow, LinkedMobsGoStraightToTheEventsAndTheirCount)
{
    for (const int count : {1, 12}) {
        SCOPED_TRACE(count);
        std::vector<QStringList> events;
        // Twelve events fall on 1 to 12 December, all before the day of the update.
        for (int i = 0; i < count; ++i)
            events.push_back(Change(QStringLiteral("K%1").arg(i), QStringLiteral("Sale"), 1 + i, 1));
        Serve({Mob("E1", "1100"), Mob("S1", "1304")}, events);
        TfrmCorpImport window;
        window.SetFarm(Farm);
        window.show();
        Clock.AdvanceSeconds(1);
        window.Start();
        EXPECT_EQ(window.MobsFrame(), nullptr) << "never opened for assignment";
        ASSERT_EQ(window.Stage(), isDone);
        EXPECT_TRUE(window.Expanded());
        const QString processed =
            count == 1 ? QStringLiteral("1 event processed.") : QStringLiteral("12 events processed.");
        // Only the beginning is compared, as the hint may go on after the count.
        EXPECT_TRUE(window.lblHint()->text().startsWith(processed)) << window.lblHint()->text().toStdString();
        EXPECT_EQ(window.btnOK()->text(), QStringLiteral("Close"));
        EXPECT_FALSE(window.btnCancel()->isVisible());
        window.btnOK()->click();
        EXPECT_TRUE(window.OK());
    }
}

// Finding nothing new is a success: the time of the update is stored and the user's events stay
// off, even though the window is closed without its button.
TEST_F(CorpImportWindow, NoEventsKeepTheWindowSmallAndTheUpdate)
{
    TDeath* death = UsersDeath(*Ewes, 10);
    Serve({Mob("E1", "1100")}, {});
    Run();
    EXPECT_EQ(Window.Stage(), isNoEvents);
    EXPECT_FALSE(Window.Expanded());
    EXPECT_EQ(Window.lblProgress()->text(), QStringLiteral("No new QOR events were found."));
    EXPECT_FALSE(Window.btnCancel()->isVisible());
    EXPECT_TRUE(Window.btnOK()->isVisible());
    EXPECT_EQ(Window.btnOK()->text(), QStringLiteral("Close"));
    Window.close();
    EXPECT_TRUE(Window.OK());
    // Equal because the clock has not moved since Run advanced it.
    EXPECT_EQ(Farm->Corp().LastUpdated(), Clock.Value());
    EXPECT_FALSE(Farm->Cal()->CurrentIsNull());
    EXPECT_EQ(Farm->Cal()->Current1Code(), 201412);
    EXPECT_TRUE(death->IsNull()) << "the user's past death stays switched off";
}

// Two mobs of the same name, sex and age fit the code 1102 equally well. Each is renamed later in
// the year, in May and in March 2015, so the drop-down can tell them apart by showing both names.
// Being preset is enough for Continue to be enabled at once.
TEST_F(CorpImportWindow, TheMobsToAssignArePresetToTheirBestFit)
{
    TMob* first = Farm->Plans().Plans(0)->Enterprises().Enterprises(0)->Mobs().AddSpeciesItem(spSheep);
    TMob* second = Farm->Plans().Plans(0)->Enterprises().Enterprises(0)->Mobs().AddSpeciesItem(spSheep);
    for (TMob* hoggets : {first, second}) {
        hoggets->Names().SetByCode(201407, QStringLiteral("Ewe Hoggets"));
        hoggets->MobClass().Sex()->SetSex(sxEwe);
        hoggets->SetStartAge(1);
    }
    first->Names().SetByCode(201505, QStringLiteral("Two-tooths"));
    second->Names().SetByCode(201503, QStringLiteral("Spare Hoggets"));
    Serve({Mob("E1", "1100"), Mob("N1", "1102"), Mob("B1", "1304")}, {});
    Run();
    ASSERT_EQ(Window.Stage(), isShowMobs);
    EXPECT_TRUE(Window.Expanded());
    // Three mobs are served, but E1 is already linked and needs no choice.
    ASSERT_EQ(Window.MobsFrame()->Shown().size(), 2u);
    EXPECT_EQ(Choices(0), (QStringList{"Select Mob...", "Ewes", "Lambs", "Ewe Hoggets -> Two-tooths",
                                       "Ewe Hoggets -> Spare Hoggets", "<Create New Mob>"}));
    EXPECT_EQ(Chosen(0), QStringLiteral("Ewe Hoggets -> Spare Hoggets")) << "of equal fits the later";
    EXPECT_EQ(Choices(1), (QStringList{"Select Mob...", "Steers", "<Create New Mob>"}));
    EXPECT_EQ(Chosen(1), QStringLiteral("Steers")) << "the only candidate";
    const TFairReport& grid = *Window.MobsFrame()->FairReport1();
    EXPECT_EQ(const_cast<TFairReport&>(grid).Data().RowCount(), 2);
    EXPECT_TRUE(Window.btnOK()->isEnabled());
    EXPECT_EQ(Window.btnOK()->text(), QStringLiteral("Continue"));
}

// N1 starts with a preset mob, so the test first sets it back to the prompt, which counts as no
// choice and blocks Continue. B1 keeps its preset, the steers, which already stand for S1: a mob
// can hold several recorded ones.
TEST_F(CorpImportWindow, ContinueWaitsForEveryChoiceAndLinksTheMobsChosen)
{
    Serve({Mob("E1", "1100"), Mob("N1", "1102"), Mob("B1", "1304")},
          {Change("K1", "Deaths", 5, 2, QStringLiteral("N1"))});
    Run();
    ASSERT_EQ(Window.Stage(), isShowMobs);
    Choose(0, QStringLiteral("Select Mob..."));
    EXPECT_FALSE(Window.btnOK()->isEnabled());
    Choose(0, QStringLiteral("Lambs"));
    EXPECT_TRUE(Window.btnOK()->isEnabled());
    Window.btnOK()->click();
    // The click runs the rest of the update before it returns, so the last stage can be checked
    // straight away.
    EXPECT_EQ(Window.Stage(), isDone);
    EXPECT_TRUE(Lambs->CorpMobs().ContainsCode(QStringLiteral("N1")));
    EXPECT_TRUE(Steers->CorpMobs().ContainsCode(QStringLiteral("B1")));
    EXPECT_EQ(Lambs->StartTM1Code(), 1102) << "a mob without a class takes the recorded one";
}

// The update has begun to change the farm before the user is asked anything, since the new time is
// already stored at the assignment step. Cancelling must therefore undo both that and the mob made
// five seconds later.
TEST_F(CorpImportWindow, CancellingTheAssignmentUndoesTheUpdateAndTheMobsMade)
{
    Serve({Mob("N1", "1102")}, {});
    const int sheepMobs = MobCount(0);
    Run();
    ASSERT_EQ(Window.Stage(), isShowMobs);
    EXPECT_EQ(Farm->Corp().LastUpdated(), Clock.Value());
    Clock.AdvanceSeconds(5);
    Choose(0, QStringLiteral("<Create New Mob>"));
    ASSERT_EQ(MobCount(0), sheepMobs + 1);
    // The new mob is added at the end, so the old count is its index.
    TMob* made = Farm->Plans().Plans(0)->Enterprises().Enterprises(0)->Mobs().Mobs(sheepMobs);
    EXPECT_EQ(made->Name(), QStringLiteral("Ewe Lambs")) << "named by its stock class";
    EXPECT_EQ(made->TM1Code(201412), 1102);
    EXPECT_EQ(Chosen(0), QStringLiteral("Ewe Lambs")) << "the choice names the mob made";
    EXPECT_TRUE(Window.btnCancel()->isEnabled());
    Window.btnCancel()->click();
    EXPECT_FALSE(Window.OK());
    EXPECT_EQ(Farm->Corp().LastUpdated(), 0.0);
    EXPECT_EQ(MobCount(0), sheepMobs);
}

// The same ending is reached from two places. In the first case the service fails when asked for
// the events, which is reported with the step F; in the second an exception is thrown while they
// are applied, reported with G. Either way the window must show one message and undo the update,
// even when left by its own button.
TEST_F(CorpImportWindow, AFailureIsShownWithItsStepAndClosingUndoes)
{
    struct TCase
    {
        bool ServiceFails;
        const char* Text;
        const char* Step;
    };
    for (const TCase c : {TCase{true, "The database is closed for maintenance", " *F*"},
                          TCase{false, "The disk is full", " *G*"}}) {
        SCOPED_TRACE(c.Step);
        // Drops the message of the round before, as exactly one is expected below.
        UI.Entries.clear();
        TDeath* death = UsersDeath(*Ewes, 10);
        Serve({Mob("E1", "1100")}, {Change("K1", "Sale", 3, 1)});
        // In the second round None takes back the failure set in the first; otherwise the service
        // would fail again before the events are applied.
        Fail(c.ServiceFails ? TFakeFailure::Fault : TFakeFailure::None, QStringLiteral("GetCorpEvents"));
        TfrmCorpImport window;
        window.SetFarm(Farm);
        if (!c.ServiceFails)
            // A failure while the events are applied.
            window.Data().SetOnProgress([](TCorpImport& Import) {
                // Progress 80 is reached after the events are loaded, which puts the exception in
                // the step that applies them.
                if (Import.Progress() == 80)
                    throw std::runtime_error("The disk is full");
            });
        window.show();
        Clock.AdvanceSeconds(1);
        window.Start();
        EXPECT_EQ(window.Stage(), isError);
        EXPECT_EQ(window.lblProgress()->text(), QStringLiteral("Error Loading Events"));
        ASSERT_EQ(UI.Messages().size(), 1u);
        EXPECT_TRUE(UI.Messages()[0].endsWith(QLatin1String(c.Text) + QLatin1String(c.Step)))
            << UI.Messages()[0].toStdString();
        EXPECT_EQ(window.btnOK()->text(), QStringLiteral("Close"));
        EXPECT_FALSE(window.btnCancel()->isVisible());
        EXPECT_TRUE(death->IsNull()) << "switched off before the events were asked for";
        window.btnOK()->click();
        EXPECT_FALSE(window.OK());
        // The undo switches the death on again, although nothing in the test touches it.
        EXPECT_FALSE(death->IsNull());
        EXPECT_EQ(Farm->Corp().LastUpdated(), 0.0);
    }
}

// Fails one request earlier than the test above, so the label names the mobs. Here the window is
// closed instead of its button being pressed, and the stored time is undone all the same.
TEST_F(CorpImportWindow, AMobsListFailureEndsInError)
{
    Fail(TFakeFailure::HttpError, QStringLiteral("GetCorpEventsMobs"));
    Run();
    EXPECT_EQ(Window.Stage(), isError);
    EXPECT_EQ(Window.lblProgress()->text(), QStringLiteral("Error Loading Mobs"));
    Window.close();
    EXPECT_FALSE(Window.OK());
    EXPECT_EQ(Farm->Corp().LastUpdated(), 0.0);
}

// The split names Q7, a code no mob has, so three records give two processed and one skipped. For
// the ewes the list holds a heading, the death switched off, a second heading and the sale added;
// the skipped split leaves no trace there.
TEST_F(CorpImportWindow, TheReviewShowsCountsAndTheEventsSwitchedOffAndAdded)
{
    TDeath* death = UsersDeath(*Ewes, 10);
    QStringList split = Change("K2", "Splits", 12, 5);
    split[feSplitsTo] = QStringLiteral("Q7");
    Serve({Mob("E1", "1100"), Mob("S1", "1304")},
          {Change("K1", "Sale", 12, 20), split, Change("K3", "Sale", 13, 2, QStringLiteral("S1"))});
    Run();
    ASSERT_EQ(Window.Stage(), isDone);
    EXPECT_TRUE(Window.lblHint()->text().startsWith(QStringLiteral("2 events processed. 1 record skipped.")))
        << Window.lblHint()->text().toStdString();
    TFrameCorpImportEvents& review = *Window.EventsFrame();
    EXPECT_EQ(review.Captions(), (QStringList{"Ewes", "Steers"}));
    TFairReport& grid = *review.FairReport1();
    EXPECT_EQ(CellText(grid, 0, btColHeader, 0, 1), QStringLiteral("15 Dec 14 Count"));
    EXPECT_EQ(CellText(grid, 0, btColHeader, 1, 1), QStringLiteral("Before"));
    EXPECT_EQ(CellText(grid, 0, btColHeader, 1, 2), QStringLiteral("After"));
    EXPECT_EQ(CellText(grid, 0, btData, 0, 1), QString::number(Ewes->TempCount1()));
    EXPECT_EQ(CellText(grid, 0, btData, 0, 2), QString::number(Ewes->TempCount2()));
    // The death of 3 no longer counts and the sale of 20 does, so the count falls by 17.
    EXPECT_EQ(Ewes->TempCount2(), Ewes->TempCount1() + 3 - 20) << "the death off, the sale on";
    EXPECT_EQ(review.SelMob(), Ewes);

    TMenuPanel& list = *review.Review()->MenuPanel1();
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Items(0)->Caption(), QStringLiteral("Deleted Events"));
    EXPECT_EQ(list.Items(1)->Data(), death);
    EXPECT_TRUE(list.Items(1)->StrikeOut());
    EXPECT_EQ(list.Items(2)->Caption(), QStringLiteral("Added Events"));
    EXPECT_EQ(review.Review()->itmReactivatetmp()->text(), QStringLiteral("Reactivate - for now"));
    EXPECT_EQ(review.Review()->itmReactivate()->text(), QStringLiteral("Reactivate - make permanent"));
    EXPECT_EQ(static_cast<TMobEvent*>(list.Items(3)->Data())->QORID(), QStringLiteral("K1"));
    EXPECT_EQ(review.Review()->SelEvent(), death) << "the first event listed";

    // Entering the steers' row shows theirs: nothing changed.
    grid.SetSelGroup(0);
    grid.SetSelBandType(btData);
    // The row comes last, when group and band already point at the data rows; the review then
    // follows to the steers.
    grid.SetSelRow(1);
    EXPECT_EQ(review.SelMob(), Steers);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(static_cast<TMobEvent*>(list.Items(2)->Data())->QORID(), QStringLiteral("K3"));
}

// Both deaths are switched off by the first update and switched on again by hand, one with each
// menu item. Only the permanent flag tells them apart, and the second update respects that flag
// alone.
TEST_F(CorpImportWindow, OnlyAPermanentReactivationOutlivesTheNextUpdate)
{
    TDeath* forNow = UsersDeath(*Ewes, 9);
    TDeath* forGood = UsersDeath(*Ewes, 10);
    Serve({Mob("E1", "1100")}, {Change("K1", "Sale", 12, 1)});
    Run();
    ASSERT_EQ(Window.Stage(), isDone);
    TFrameReviewEvents& events = *Window.EventsFrame()->Review();
    TMenuPanel& list = *events.MenuPanel1();
    const auto reactivate = [&](TDeath* Death, QAction* Item) {
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i)->Data() == Death)
                events.MenuPanel1Select(list.Items(i));
        ASSERT_EQ(events.SelEvent(), Death);
        // Stands for opening the menu, the moment at which its items are enabled or disabled for
        // the selected event.
        events.mnuEvent()->aboutToShow();
        EXPECT_TRUE(Item->isEnabled());
        Item->trigger();
        EXPECT_FALSE(Death->IsNull());
    };
    reactivate(forNow, events.itmReactivatetmp());
    reactivate(forGood, events.itmReactivate());
    EXPECT_FALSE(forNow->Permanent());
    EXPECT_TRUE(forGood->Permanent());
    events.mnuEvent()->aboutToShow();
    EXPECT_FALSE(events.itmReactivate()->isEnabled()) << "for an event switched on";
    Window.btnOK()->click();
    ASSERT_TRUE(Window.OK());

    // Gives the second update a later time than the first and the changes made in the review.
    Clock.AdvanceSeconds(60);
    TfrmCorpImport next;
    next.SetFarm(Farm);
    next.show();
    next.Start();
    EXPECT_TRUE(forNow->IsNull()) << "switched off again";
    EXPECT_FALSE(forGood->IsNull());
    next.close();
}

// Checks that input arriving during a step is held back until the step is over. The Escape is
// queued from within the progress callback, where handling it would close the window in the middle
// of the update.
TEST_F(CorpImportWindow, InputWaitsForTheStepToEnd)
{
    TDeath* death = UsersDeath(*Ewes, 10);
    Serve({Mob("E1", "1100")}, {Change("K1", "Sale", 12, 1)});
    bool posted = false;
    // An Escape pressed while the update runs, which would close the
    // window and undo the update half-way if it were handled then.
    Window.Data().SetOnProgress([&](TCorpImport& Import) {
        Window.ProgressBar1()->setValue(Import.Progress());
        if (!posted)
            QCoreApplication::postEvent(&Window,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        posted = true;
    });
    Run();
    ASSERT_TRUE(posted);
    EXPECT_EQ(Window.Stage(), isDone);
    // A window that let queued input through during the update would be closed by now.
    EXPECT_TRUE(Window.isVisible());
    EXPECT_TRUE(death->IsNull());
    // Delivers the Escape. It comes after the last stage, so it closes the window as a finished
    // one and the update is kept.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Window.isVisible()) << "the Escape, once the update is done";
    EXPECT_TRUE(Window.OK());
    EXPECT_TRUE(death->IsNull()) << "a completed update stays";
}

} // namespace
