/*
 * Drives the dialog that scales a block, a price schedule or an enterprise by a percentage, and
 * the tick list that picks mobs to print. The scaling tests share a fixture that adds a sample
 * farm, triggers the main window's own command and runs a function playing the user while the
 * dialog is open. They then compare numbers, messages and the undo log with what was set up, so
 * the steps of the setup are forgotten before scaling, or they would be counted too. The select
 * tests need no farm and work the dialog or its helper directly.
 */
#include "core/app/QuantityKind.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/DateTime.h"
#include "core/farm/FarmData.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Sale.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/Price.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Paddock.h"
#include "shell/dialogs/Scale.h"
#include "shell/dialogs/Select.h"
#include "shell/tests/DialogTesting.h"
#include "shell/tests/MainWindowFixture.h"

#include <QFont>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

#include <cmath>
#include <functional>

namespace {

class ScaleDialog : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        Farm = &AddSample();
        Plan = Farm->Plans().Plans(0);
        Show(Plan->Blocks().Blocks(0));
        // Last, so that the tests count undo steps from a farm already made and shown.
        ForgetSteps();
    }
    // Runs Scale on the selection with the user's acts on its window.
    bool Scale(TUndoObject* Selection, const std::function<void(TfrmScale&)>& Act)
    {
        Show(Selection);
        EXPECT_TRUE(Command("itmScale")->isEnabled());
        // The watcher has to be in place before the command opens the dialog, because Act works on
        // the window while it is open.
        TWhenShown<TfrmScale> user(Act);
        Command("itmScale")->trigger();
        // Callers assert this answer: had the dialog not opened, the checks inside Act would never
        // have run and their absence would go unnoticed.
        return user.Shown();
    }
    // Types Text over what the field shows, without Enter.
    static void Type(TNumPanel& Field, const QString& Text)
    {
        Field.SetFocus();
        Field.Editor()->selectAll();
        QTest::keyClicks(Field.Editor(), Text);
    }
    // The object as its stream writes it. Two such snapshots that are equal show that nothing
    // stored has changed, and one taken from a farm can be read back into a new farm.
    static QByteArray Bytes(TUndoObject& Object)
    {
        TStream stream;
        Object.WriteStream(stream);
        return stream.Data();
    }
    void Undo()
    {
        // The controls are refreshed first so that the button's state reflects the step just made.
        // The assertion below leaves only this function, so the caller's own checks still run
        // after it fails.
        Window->RefreshControls();
        ASSERT_TRUE(Command("btnUndo")->isEnabled());
        Command("btnUndo")->trigger();
    }

    // Neither pointer is owned here. A test that closes the farms must point both at the new farm
    // before using them again.
    TFarm* Farm = nullptr;
    TPlan* Plan = nullptr;
};

TEST_F(ScaleDialog, OKOffersItselfOnlyAwayFromAHundredPercent)
{
    TFormPlacement placed;
    placed.Left = 40;
    placed.Top = 60;
    placed.Width = 333;
    placed.Height = 147;
    // Saved under the dialog's own name before it opens, so that the position checked first can
    // only come from here. The dialog is then moved, to tell the place it was given from the place
    // it keeps.
    RuveloPersist().SaveForm(QStringLiteral("Scale"), placed);
    bool stayedOpen = false;
    ASSERT_TRUE(Scale(Plan->Blocks().Blocks(0), [&](TfrmScale& Dialog) {
        EXPECT_EQ(Dialog.pos(), QPoint(40, 60)) << "where it stood last time";
        Dialog.move(50, 70);
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Scale Home Block"));
        EXPECT_EQ(Dialog.edtScale()->Caption(), QStringLiteral("Adjust area by:"));
        EXPECT_EQ(Dialog.edtScale()->Text(), QStringLiteral("100"));
        EXPECT_EQ(Dialog.size(), QSize(333, 147));
        // The handler is called directly: OK is disabled at 100 %, so a mouse click would never
        // reach it.
        Dialog.btnOKClick();
        stayedOpen = Dialog.isVisible();
        Type(*Dialog.edtScale(), QStringLiteral("50"));
        EXPECT_TRUE(Dialog.btnOK()->isEnabled());
        Type(*Dialog.edtScale(), QStringLiteral("100"));
        EXPECT_FALSE(Dialog.btnOK()->isEnabled());
        // Enter at 100 % presses nothing.
        TypeNumber(*Dialog.edtScale(), QStringLiteral("100"));
        EXPECT_TRUE(Dialog.isVisible());
        // No share below nothing: refused with its message, the number
        // before it back.
        Type(*Dialog.edtScale(), QStringLiteral("-50"));
        EXPECT_TRUE(Dialog.btnOK()->isEnabled()) << "OK says why";
        Dialog.btnOKClick();
        EXPECT_TRUE(Dialog.isVisible());
        EXPECT_EQ(Dialog.edtScale()->Value(), 100);
        ASSERT_FALSE(Messages().isEmpty());
        EXPECT_EQ(Messages().back(), QStringLiteral("\"-50\" is out of range (at least 0)"));
        // Not a number: told, and nothing scaled.
        Type(*Dialog.edtScale(), QStringLiteral("1-2"));
        Dialog.edtScale()->Validate();
        // The run ends by Cancel, so the area of 100 and the empty undo log checked below cover
        // all the refused entries above as well.
        QTest::mouseClick(Dialog.btnCancel(), Qt::LeftButton);
    }));
    EXPECT_TRUE(stayedOpen) << "at 100 % OK does nothing";
    // Read back under the same name: closing by Cancel must also store the moved position, 50, 70
    // in place of 40, 60.
    const TFormPlacement kept =
        RuveloPersist().LoadForm(QStringLiteral("Scale"), {1600, 1000}, {0, 0, 1600, 1000});
    EXPECT_EQ(QPoint(kept.Left, kept.Top), QPoint(50, 70)) << "and where it stands now is kept";
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_TRUE(Messages().back().contains(QStringLiteral("1-2"))) << Messages().back().toStdString();
    EXPECT_FLOAT_EQ(Plan->Blocks().Blocks(0)->Paddocks().Area(), 100);
    EXPECT_EQ(UndoLog.RatifiedCount(), 0);

    // Each kind of object says what it adjusts; others are not scaled.
    TPrice* prices = Farm->Schedules().Prices(0);
    ASSERT_TRUE(TfrmScale::Scales(prices));
    // This dialog is not opened through the command, so FormShow is called by hand after each
    // change of object or name to bring what it shows up to date.
    TfrmScale dialog;
    dialog.SetSelObject(prices);
    dialog.FormShow();
    EXPECT_EQ(dialog.edtScale()->Caption(), QStringLiteral("Adjust prices by:"));
    dialog.SetSelObject(Plan->Enterprises().Enterprises(0));
    dialog.FormShow();
    EXPECT_EQ(dialog.edtScale()->Caption(), QStringLiteral("Adjust numbers by:"));
    // A long name widens the dialog to show the caption whole, its buttons
    // at the right edge; a short one leaves it at its own size.
    const auto titleFits = [&dialog] {
        // The title is measured in the dialog's font made bold, with 100 pixels to spare. At a
        // width of 333 the name and its prefix may therefore take 233 pixels at most.
        QFont title = dialog.font();
        title.setBold(true);
        return QFontMetrics(title).horizontalAdvance(dialog.windowTitle()) + 100 <= dialog.width();
    };
    EXPECT_EQ(dialog.size(), QSize(333, 147));
    EXPECT_TRUE(titleFits());
    Plan->Enterprises().Enterprises(0)->SetName(
        QStringLiteral("Breeding Cows - Breed Replacements Bought In"));
    dialog.FormShow();
    EXPECT_TRUE(titleFits()) << dialog.width();
    EXPECT_EQ(dialog.height(), 147);
    // QRect's right() is the last column inside the rectangle, left + width - 1, so a value of
    // width - 19 leaves 18 free pixels beside the button.
    EXPECT_EQ(dialog.btnCancel()->geometry().right(), dialog.width() - 19);
    // A mob is refused on its own, although scaling its enterprise changes the mob's numbers.
    EXPECT_FALSE(TfrmScale::Scales(Plan->Enterprises().Enterprises(0)->Mobs().Mobs(0)));
    EXPECT_FALSE(TfrmScale::Scales(Farm));
}

TEST_F(ScaleDialog, AnEnterpriseByHalfHalvesItsNumbersInOneStep)
{
    TEnterprise* sheep = Plan->Enterprises().Enterprises(0);
    TMob* ewes = sheep->Mobs().Mobs(0);
    TEventList& events = ewes->Events();
    events.Initial().SetBaseNumber(500);
    auto* purchase = events.AddEvent<TPurchase>();
    purchase->SetEventDate(EncodeDate(2014, 9, 1));
    purchase->SetBaseNumber(40);
    auto* arriving = events.AddEvent<TTransferIn>();
    arriving->SetEventDate(EncodeDate(2014, 10, 1));
    arriving->SetBaseNumber(30);
    auto* sale = events.AddEvent<TSale>();
    sale->SetEventDate(EncodeDate(2015, 2, 1));
    sale->Sell().SetNumber(15);
    // The three deaths get no number of their own here; they are given one total through the set
    // below, once it has been refreshed to take them in.
    for (const int month : {8, 9, 10})
        events.AddEvent<TDeath>()->SetEventDate(EncodeDate(2014, month, 1));
    events.RefreshSets();
    events.All().SetDeathsBySource(dpsAll, 3);
    ASSERT_EQ(events.All().DeathsBySource(dpsAll), 3);
    // The events added above must not count as steps, since exactly one is expected after scaling.
    ForgetSteps();

    ASSERT_TRUE(Scale(sheep, [](TfrmScale& Dialog) {
        Type(*Dialog.edtScale(), QStringLiteral("50"));
        QTest::mouseClick(Dialog.btnOK(), Qt::LeftButton);
        EXPECT_FALSE(Dialog.isVisible());
    }));
    EXPECT_EQ(events.Initial().BaseNumber(), 250);
    EXPECT_EQ(purchase->BaseNumber(), 20);
    EXPECT_EQ(arriving->BaseNumber(), 15);
    // 15 halves to 7.5 and is stored as 8, while the even numbers 500, 40 and 30 halve exactly.
    EXPECT_EQ(sale->Sell().Number(), 8) << "7.5 rounded";
    events.RefreshSets();
    // The total of 3 becomes 1.5 and then 2. Were the deaths one to each event and rounded apart,
    // the three halves would all go the same way and give 0 or 3.
    EXPECT_EQ(events.All().DeathsBySource(dpsAll), 2) << "1.5 deaths rounded to the even number";

    ASSERT_EQ(UndoLog.RatifiedCount(), 1);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Scale Sheep by 50%"));
    // One undo must bring back every number as it was stored. Scaling back by 200 % would not do,
    // as it would make 16 sold and 4 deaths out of 15 and 3.
    Undo();
    EXPECT_EQ(events.Initial().BaseNumber(), 500);
    EXPECT_EQ(purchase->BaseNumber(), 40);
    EXPECT_EQ(arriving->BaseNumber(), 30);
    EXPECT_EQ(sale->Sell().Number(), 15);
    events.RefreshSets();
    EXPECT_EQ(events.All().DeathsBySource(dpsAll), 3);
}

// A percentage past the most the field takes is refused before anything
// changes; Enter presses OK.
TEST_F(ScaleDialog, ACountPastTheMostOneHoldsIsRefusedAndEnterPressesOK)
{
    TEnterprise* sheep = Plan->Enterprises().Enterprises(0);
    TEventList& events = sheep->Mobs().Mobs(0)->Events();
    events.Initial().SetBaseNumber(400);
    for (const int month : {8, 9, 10}) {
        auto* death = events.AddEvent<TDeath>();
        death->SetEventDate(EncodeDate(2014, month, 1));
        death->Sell().SetNumber(10);
    }
    events.RefreshSets();
    const std::int32_t deaths = events.All().DeathsBySource(dpsAll);
    // At least 30, from three deaths of 10 each; any the sample mob already had are allowed for,
    // because the check after scaling compares with the total read here.
    ASSERT_GE(deaths, 30);
    ForgetSteps();
    // Taken after the setup, so that a difference later can only come from the refused scaling.
    const QByteArray before = Bytes(*Farm);

    bool stayedOpen = false;
    ASSERT_TRUE(Scale(sheep, [&](TfrmScale& Dialog) {
        TypeNumber(*Dialog.edtScale(), QStringLiteral("100000000000"));
        stayedOpen = Dialog.isVisible();
    }));
    EXPECT_TRUE(stayedOpen) << "refused, the dialog waits for another percentage";
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages().front(), QStringLiteral("\"100000000000\" is out of range (at most 1000000)"))
        << "the field refuses a percentage past its kind's most, quoted as typed";
    EXPECT_EQ(Bytes(*Farm), before);
    EXPECT_EQ(UndoLog.RatifiedCount(), 0);

    // The same farm is scaled again after the refusal, this time within the limit.
    ASSERT_TRUE(Scale(sheep, [](TfrmScale& Dialog) {
        TypeNumber(*Dialog.edtScale(), QStringLiteral("200"));
        EXPECT_FALSE(Dialog.isVisible()) << "Enter pressed OK";
    }));
    events.RefreshSets();
    // Doubling whole numbers needs no rounding, so the total is exactly twice the old one.
    EXPECT_EQ(events.All().DeathsBySource(dpsAll), 2 * deaths);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Scale Sheep by 200%"));
}

// The counts a run makes of the scaled animals count too: the ewes with
// their lambs at foot pass the head count's limit at a percentage that
// every stored count keeps within it. Refused on the farm as it was made,
// before any run, and after its run alike, with the farm left as it was.
TEST_F(ScaleDialog, APercentageWhoseRunWouldPassTheHeadCountIsRefused)
{
    TEnterprise* sheep = Plan->Enterprises().Enterprises(0);
    // Ewes mated in the autumn before the run: their lambs are born in it.
    TMob* ewes = sheep->Mobs().Mobs(0);
    ewes->Events().Initial().SetBaseNumber(400);
    ewes->Matings().AddMating()->SetMateDate(EncodeDate(2014, 4, 1));
    const double stored = sheep->LargestStoredCount();
    // Counting runs the mobs: what the farm had before any run is read from
    // a copy.
    const QByteArray fresh = Bytes(*Farm);
    const double run = sheep->LargestRunCount();
    ASSERT_GT(run, 1.2 * stored) << "the ewes' lambs are at foot";
    // Chosen so that only the run's count breaks the limit: it comes to 1.1 times the limit, while
    // the stored count, less than run / 1.2, stays under about 0.92 of it. With a made-up limit of
    // 100000, 400 stored and 800 in the run, the percentage is 13750, which gives 110000 in the
    // run but 55000 stored. Rounding up keeps the percentage whole and the run's count past the
    // limit.
    const double percent = std::ceil(KindLimits(qkHeadCount).Max / run * 1.1 * 100);
    ASSERT_LE(stored * percent / 100, KindLimits(qkHeadCount).Max);
    // The unrun farm has to come first, as counting a run changes the state the first pass is
    // about. The second pass goes on with the farm the first one loaded.
    for (const bool ran : {false, true}) {
        if (!ran) {
            // Closing the farms ends the use of the old pointers, so the farm, plan and enterprise
            // are all fetched again below. The mob pointer from above must not be used from here
            // on.
            FarmData().CloseAll();
            Farm = FarmData().AddFarm();
            TStream stream(fresh);
            Farm->ReadStream(stream);
            FarmData().ResolveAllTransfers();
            Plan = Farm->Plans().Plans(0);
            sheep = Plan->Enterprises().Enterprises(0);
            // The window's tree has to show the new farm before Scale selects the enterprise in
            // it.
            Window->RefreshTree();
        } else {
            (void)sheep->LargestRunCount();
        }
        ForgetSteps();
        // Each pass expects exactly one message, so the first pass's message is dropped before the
        // second.
        UI.Entries.clear();
        // Taken anew in each pass, after the reload or the run, so that only a change made by
        // scaling can show.
        const QByteArray before = Bytes(*Farm);
        ASSERT_TRUE(Scale(sheep, [&](TfrmScale& Dialog) {
            TypeNumber(*Dialog.edtScale(), QString::number(percent));
            EXPECT_TRUE(Dialog.isVisible()) << "refused";
        }));
        ASSERT_EQ(Messages().size(), 1) << ran;
        // This is the enterprise's refusal and not the field's range message, so the percentage
        // itself was accepted and the limit was met on the animals.
        EXPECT_TRUE(
            Messages().front().startsWith(QStringLiteral("Sheep cannot be scaled by %1%").arg(percent)))
            << Messages().front().toStdString();
        EXPECT_EQ(Bytes(*Farm), before) << ran;
        EXPECT_EQ(UndoLog.RatifiedCount(), 0) << ran;
    }
}

TEST_F(ScaleDialog, ABlockByTwiceDoublesItsPaddocksAndCropsInOneStep)
{
    TBlock* block = Plan->Blocks().Blocks(0);
    TCrop* crop = block->Crops().Crops(0);
    // Known values for the crop, so that its area and its map position can both be checked to
    // follow the same factor: 5 to 10 and 3 to 6.
    crop->SetArea(5);
    crop->SetMapPos1(3);
    const float paddock = block->Paddocks().Paddock(0)->Area();
    ForgetSteps();

    ASSERT_TRUE(Scale(block, [](TfrmScale& Dialog) {
        Type(*Dialog.edtScale(), QStringLiteral("200"));
        QTest::mouseClick(Dialog.btnOK(), Qt::LeftButton);
    }));
    EXPECT_FLOAT_EQ(block->Paddocks().Paddock(0)->Area(), 2 * paddock);
    // The block's area is the sample's 100 doubled, read through the paddocks as a whole, beside
    // the single paddock checked above.
    EXPECT_FLOAT_EQ(block->Paddocks().Area(), 200);
    EXPECT_FLOAT_EQ(crop->Area(), 10);
    EXPECT_FLOAT_EQ(crop->MapPos1(), 6);
    ASSERT_EQ(UndoLog.RatifiedCount(), 1);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Scale Home Block by 200%"));
    Undo();
    EXPECT_FLOAT_EQ(block->Paddocks().Area(), 100);
    EXPECT_FLOAT_EQ(crop->Area(), 5);
    EXPECT_FLOAT_EQ(crop->MapPos1(), 3);
}

TEST(SelectDialog, OKWaitsForATickAndCancelAnswersFalse)
{
    TfrmSelect dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Mobs to Print"));
    for (const char* caption : {"Ewes", "Hoggets", "Steers"})
        dialog.AddItem(QLatin1String(caption));
    // Queued before Execute, which does not return until the dialog is closed; the function runs
    // once Execute's event loop is going, and its click on Cancel ends the loop.
    QTimer::singleShot(0, [&dialog] {
        EXPECT_FALSE(dialog.btnOK()->isEnabled()) << "items start unticked";
        dialog.CheckListBox1()->item(1)->setCheckState(Qt::Checked);
        EXPECT_TRUE(dialog.btnOK()->isEnabled());
        // Taking away the last tick must disable OK again, so its state has to be worked out at
        // each change and not just at the first tick.
        dialog.CheckListBox1()->item(1)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(dialog.btnOK()->isEnabled());
        QTest::mouseClick(dialog.btnSelectAll(), Qt::LeftButton);
        EXPECT_TRUE(dialog.btnOK()->isEnabled());
        QTest::mouseClick(dialog.btnCancel(), Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.Execute());
    // Cancel leaves the three ticks of Select All standing. A caller must therefore go by
    // Execute's answer, not by the count.
    EXPECT_EQ(dialog.SelCount(), 3);
}

TEST(SelectDialog, ViewsAskOnlyWhenThereIsAChoice)
{
    // One call of the helper: the captions offered, what the user does, and the expected answer,
    // flags and whether the dialog came up at all.
    struct TCase
    {
        QStringList Captions;
        // Ticks the items given and presses OK; empty: Cancel.
        std::vector<int> Ticks;
        bool Print;
        std::vector<bool> Include;
        bool Asked;
    };
    // Nothing to choose from answers false and a single group answers true, both without asking.
    // Cancel still fills the flags, one false for each caption, so they match the captions in
    // number even then.
    const TCase cases[] = {
        {{}, {}, false, {}, false},
        {{"Ewes"}, {}, true, {true}, false},
        {{"Ewes", "Hoggets", "Steers"}, {0, 2}, true, {true, false, true}, true},
        {{"Ewes", "Hoggets"}, {}, false, {false, false}, true},
    };
    for (const TCase& c : cases) {
        QStringList shown;
        std::vector<bool> include;
        // The function plays the user in place of an open dialog, and its result stands for the
        // button: true for OK, false for Cancel.
        const bool print = SelectGroupsToPrint(c.Captions, include, nullptr, [&](TfrmSelect& Dialog) {
            for (int i = 0; i < Dialog.Count(); ++i)
                shown << Dialog.CheckListBox1()->item(i)->text();
            for (const int tick : c.Ticks)
                Dialog.CheckListBox1()->item(tick)->setCheckState(Qt::Checked);
            return !c.Ticks.empty();
        });
        EXPECT_EQ(print, c.Print) << c.Captions.join(',').toStdString();
        EXPECT_EQ(include, c.Include) << c.Captions.join(',').toStdString();
        // The captions are gathered inside the function, so an empty list for a row with captions
        // shows that the user was not asked.
        EXPECT_EQ(shown, c.Asked ? c.Captions : QStringList()) << c.Captions.join(',').toStdString();
    }

    // A grid's groups take their flags.
    TFairReport grid;
    grid.SetGroupCount(2);
    grid.Groups(0).SetCaption(QStringLiteral("Ewes"));
    grid.Groups(1).SetCaption(QStringLiteral("Hoggets"));
    // The overload for a grid takes the captions from its groups and writes the answer back to
    // them. Just the second is ticked, so the checks below tell a flag set from a flag cleared.
    EXPECT_TRUE(SelectGroupsToPrint(grid, nullptr, [](TfrmSelect& Dialog) {
        Dialog.CheckListBox1()->item(1)->setCheckState(Qt::Checked);
        return true;
    }));
    EXPECT_FALSE(grid.Groups(0).IncludeWhenPrinting());
    EXPECT_TRUE(grid.Groups(1).IncludeWhenPrinting());
}

} // namespace
