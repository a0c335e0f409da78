/*
 * Drives the settings dialog as a user would and checks what it leaves behind. Each test first
 * gives a TWhenShown the callback that will type into the dialog and click, then triggers
 * itmSettings, and compares results once the trigger has returned. In the callbacks Button1 is OK
 * and Button2 is Cancel. Results are read from three places: the persisted settings, the run-wide
 * pasture covers and beef choice, and the messages recorded by the user interface. The last test
 * also follows a farm's own choice through to its model and its view.
 */
#include "core/app/RuveloPersist.h"
#include "livestock/MobPeriodList.h"
#include "livestock/period/BeefMobPeriod.h"
#include "pasture/model/PastureToggle.h"
#include "shell/dialogs/Settings.h"
#include "shell/tests/DialogTesting.h"
#include "shell/tests/MainWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

class SettingsDialog : public TMainWindowTest
{
protected:
    // No farm is added here: the last test needs a window without one for its first part.
    void SetUp() override { Start(); }
    // Restoring in the destructor also covers a test that a failed ASSERT ended early.
    ~SettingsDialog() override
    {
        // The choices that last the run are the program's own.
        UseOldBeef = false;
        // The refusal test expects 2400 and 3000 in its messages, so covers left by another test
        // would change them.
        SetPToggleMin(2400);
        SetPToggleMax(3000);
    }
    // Reads the store afresh at each call, so it can be compared both while the dialog is open and
    // after it has closed.
    int Setting(const char* Key) const { return RuveloPersist().AsInt(QLatin1String(Key)); }
};

TEST_F(SettingsDialog, ATextSizeShowsItsRowHeightAndOKStoresWhatTheFieldsShow)
{
    // The starting size has to differ from the 10 typed below, or the check that nothing is stored
    // early would prove nothing.
    ASSERT_EQ(Setting("ScreenText"), 8);
    QString rowHeight;
    int storedWhileOpen = 0;
    TWhenShown<TfrmSettings> user([&](TfrmSettings& Dialog) {
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Ruvelo Pro Settings"));
        EXPECT_EQ(Dialog.edtScreenRowHeight()->AsInteger(), 14);
        Keep(Grab(Dialog), QStringLiteral("settings"));
        TypeNumber(*Dialog.edtScreenText(), QStringLiteral("10"));
        // Taken before 20 is typed over it, so this is the height the dialog worked out from the
        // size alone.
        rowHeight = Dialog.edtScreenRowHeight()->Text();
        storedWhileOpen = Setting("ScreenText");
        // Typed after the size, because a new size sets the height itself: in the other order the
        // 20 would be replaced by 17.
        TypeNumber(*Dialog.edtScreenRowHeight(), QStringLiteral("20"));
        TypeNumber(*Dialog.edtPrintText(), QStringLiteral("7"));
        // 2000 stays below the Maximum of 3000, so OK accepts the pair.
        TypeNumber(*Dialog.edtPToggleMin(), QStringLiteral("2000"));
        Dialog.edtUseOldBeef()->setChecked(true);
        Dialog.edtDefaultDir()->setText(QStringLiteral("/farms"));
        QTest::mouseClick(Dialog.Button1(), Qt::LeftButton);
    });
    Command("itmSettings")->trigger();
    ASSERT_TRUE(user.Shown());
    EXPECT_EQ(rowHeight, QStringLiteral("17")) << "10 points take 17";
    EXPECT_EQ(storedWhileOpen, 8) << "nothing is stored before OK";
    EXPECT_EQ(Setting("ScreenText"), 10);
    EXPECT_EQ(Setting("ScreenRowHeight"), 20) << "the height typed after the size";
    EXPECT_EQ(Setting("PrintText"), 7);
    // No print row height was typed: 12 follows from the 7 points, where 6 points have 10.
    EXPECT_EQ(Setting("PrintRowHeight"), 12);
    EXPECT_EQ(RuveloPersist().AsString(QStringLiteral("FileDir")), QStringLiteral("/farms"));
    EXPECT_FLOAT_EQ(PToggleMin(), 2000);
    EXPECT_TRUE(UseOldBeef);
}

// The screen text keeps to the sizes the window is laid out for, as the
// larger and smaller text buttons do: a size past them is held to them.
TEST_F(SettingsDialog, TheScreenTextKeepsToTheSizesTheWindowShows)
{
    // 100 and 13 lie far above and just above the upper limit of 12, and 2 lies below the lower
    // limit of 8. Each pass starts from the size the one before it stored. std::pair deduces const
    // char* for the texts, so strings of different lengths still share one list type.
    for (const auto& [typed, kept] : {std::pair{"100", 12}, std::pair{"13", 12}, std::pair{"2", 8}}) {
        QString shown;
        // The init capture makes an ordinary variable of the structured binding, which a lambda
        // cannot portably capture by name before C++20.
        TWhenShown<TfrmSettings> user([&, typed = typed](TfrmSettings& Dialog) {
            TypeNumber(*Dialog.edtScreenText(), QLatin1String(typed));
            // Read before OK, so the field itself must already show the held size, not just the
            // store afterwards.
            shown = Dialog.edtScreenText()->Text();
            QTest::mouseClick(Dialog.Button1(), Qt::LeftButton);
        });
        Command("itmSettings")->trigger();
        ASSERT_TRUE(user.Shown());
        EXPECT_EQ(shown, QString::number(kept)) << typed;
        EXPECT_EQ(Setting("ScreenText"), kept) << typed;
    }
}

TEST_F(SettingsDialog, CancelLeavesEverySettingAsItWas)
{
    TWhenShown<TfrmSettings> user([&](TfrmSettings& Dialog) {
        TypeNumber(*Dialog.edtScreenText(), QStringLiteral("12"));
        TypeNumber(*Dialog.edtPrintText(), QStringLiteral("9"));
        TypeNumber(*Dialog.edtGraphRows(), QStringLiteral("30"));
        Dialog.edtAutoCalc()->setChecked(false);
        Dialog.edtUseOldBeef()->setChecked(true);
        QTest::mouseClick(Dialog.Button2(), Qt::LeftButton);
    });
    Command("itmSettings")->trigger();
    ASSERT_TRUE(user.Shown());
    EXPECT_EQ(Setting("ScreenText"), 8);
    // The row heights were not typed, but they follow the text sizes in the open dialog, so Cancel
    // has to drop them too.
    EXPECT_EQ(Setting("ScreenRowHeight"), 14);
    EXPECT_EQ(Setting("PrintText"), 6);
    EXPECT_EQ(Setting("PrintRowHeight"), 10);
    EXPECT_EQ(Setting("PrintGraphRows"), 15);
    EXPECT_TRUE(RuveloPersist().AsBool(QStringLiteral("AutoCalc")));
    EXPECT_FALSE(UseOldBeef);
}

TEST_F(SettingsDialog, AMalformedNumberIsToldAndStoresNothing)
{
    TWhenShown<TfrmSettings> user([&](TfrmSettings& Dialog) {
        TypeNumber(*Dialog.edtScreenText(), QStringLiteral("1-2"));
        QTest::mouseClick(Dialog.Button1(), Qt::LeftButton);
    });
    Command("itmSettings")->trigger();
    ASSERT_TRUE(user.Shown());
    // Stops the test here when no message came, since front() on an empty list is undefined.
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_TRUE(Messages().front().contains(QStringLiteral("1-2"))) << Messages().front().toStdString();
    EXPECT_EQ(Setting("ScreenText"), 8);
    EXPECT_EQ(Setting("ScreenRowHeight"), 14);
}

// The covers at which pasture goes out of control are covers: a number past
// what a pasture holds is held to it with a beep, never to a count past 32
// bits.
TEST_F(SettingsDialog, ACoverBeyondWhatAPastureHoldsIsHeldToIt)
{
    TWhenShown<TfrmSettings> user([&](TfrmSettings& Dialog) {
        // A second, valid change shows that holding the cover does not stop OK from storing the
        // rest.
        TypeNumber(*Dialog.edtScreenText(), QStringLiteral("10"));
        // 99999999999 is more than 4294967295, the largest unsigned 32-bit number.
        TypeNumber(*Dialog.edtPToggleMax(), QStringLiteral("99999999999"));
        EXPECT_EQ(Dialog.edtPToggleMax()->Text(), "9999");
        QTest::mouseClick(Dialog.Button1(), Qt::LeftButton);
    });
    Command("itmSettings")->trigger();
    ASSERT_TRUE(user.Shown());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Setting("ScreenText"), 10);
    EXPECT_FLOAT_EQ(PToggleMax(), 9999);
}

// Pasture is wholly out of control at the Maximum cover, having started to
// go at the Minimum: a Maximum below the Minimum is refused at OK, naming
// both, and the dialog stays with nothing stored; a Maximum at the Minimum
// is taken.
TEST_F(SettingsDialog, APastureControlMaximumBelowItsMinimumIsRefusedNamingBoth)
{
    // A case without text for a field leaves that field as the dialog opened it, so the refusal
    // names the cover already in force.
    const struct
    {
        const char* Minimum;
        const char* Maximum;
        QString Refusal;
    } cases[] = {
        {"", "0", QStringLiteral("The pasture control Maximum, 0, is below its Minimum, 2400")},
        {"3500", "", QStringLiteral("The pasture control Maximum, 3000, is below its Minimum, 3500")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Refusal.toStdString());
        UI.Entries.clear();
        bool stayed = false;
        TWhenShown<TfrmSettings> user([&](TfrmSettings& Dialog) {
            TypeNumber(*Dialog.edtScreenText(), QStringLiteral("10"));
            if (*c.Minimum)
                TypeNumber(*Dialog.edtPToggleMin(), QLatin1String(c.Minimum));
            if (*c.Maximum)
                TypeNumber(*Dialog.edtPToggleMax(), QLatin1String(c.Maximum));
            QTest::mouseClick(Dialog.Button1(), Qt::LeftButton);
            // A refused OK leaves the dialog open, so the callback can go on using it.
            stayed = Dialog.isVisible();
            // The user mends the Maximum and presses OK again.
            TypeNumber(*Dialog.edtPToggleMax(), QStringLiteral("4000"));
            // 4000 is above both 2400 and 3500, so this OK is accepted in either case.
            QTest::mouseClick(Dialog.Button1(), Qt::LeftButton);
        });
        // Read before the dialog runs, as the expected Minimum for a case that types none.
        const float minimum = PToggleMin();
        Command("itmSettings")->trigger();
        ASSERT_TRUE(user.Shown());
        EXPECT_TRUE(stayed) << "OK refused";
        // One message for two clicks: the first OK is refused, the second says nothing.
        ASSERT_EQ(Messages().size(), 1) << Messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Messages().front().startsWith(c.Refusal)) << Messages().front().toStdString();
        EXPECT_FLOAT_EQ(PToggleMin(), *c.Minimum ? QString::fromLatin1(c.Minimum).toFloat() : minimum);
        EXPECT_FLOAT_EQ(PToggleMax(), 4000) << "stored at the second OK";
        EXPECT_EQ(Setting("ScreenText"), 10);
        // The first case leaves a Maximum of 4000, against which the second case's Minimum of 3500
        // would be accepted.
        SetPToggleMin(2400);
        SetPToggleMax(3000);
    }

    // A Maximum at the Minimum is taken: pasture goes wholly out of control
    // there.
    TWhenShown<TfrmSettings> same([&](TfrmSettings& Dialog) {
        TypeNumber(*Dialog.edtPToggleMax(), QStringLiteral("2400"));
        QTest::mouseClick(Dialog.Button1(), Qt::LeftButton);
    });
    // The last refusal is still recorded and would fail the check for no messages.
    UI.Entries.clear();
    Command("itmSettings")->trigger();
    ASSERT_TRUE(same.Shown());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FLOAT_EQ(PToggleMax(), 2400);
}

TEST_F(SettingsDialog, TheFarmsOwnChoiceNeedsAFarmAndOKTouchesTheFarmsAndMakesTheViewAgain)
{
    // Without a farm: the box and its note take no input.
    TWhenShown<TfrmSettings> first([&](TfrmSettings& Dialog) {
        EXPECT_FALSE(Dialog.edtHideMinCover()->isEnabled());
        EXPECT_FALSE(Dialog.lblHideMinCover()->isEnabled());
        QTest::mouseClick(Dialog.Button1(), Qt::LeftButton);
    });
    Command("itmSettings")->trigger();
    ASSERT_TRUE(first.Shown());

    TFarm& farm = AddSample();
    Show(&farm);
    TMob* ewes = farm.Plans().Plans(0)->Enterprises().Enterprises(0)->Mobs().Mobs(0);
    int runs = 0;
    // Counts model runs: the first Count() below works the periods out and the second reuses them,
    // hence one run.
    ewes->MobPeriods().SetOnRunModel([&runs](TPeriodList*) { ++runs; });
    ewes->MobPeriods().Count();
    ewes->MobPeriods().Count();
    ASSERT_EQ(runs, 1);
    Window->ViewMap().Register<TTestView>(QStringLiteral("TFrameFarmProperties"));
    Window->RefreshMenuPanel();
    // A QPointer turns null when its object is destroyed, which is how the test sees the old view
    // go.
    QPointer<TFrameDisplay> view = Window->FrameDisplay();
    ASSERT_FALSE(view.isNull());

    // The farm starts with the choice off, so each pass finds the opposite of what it sets, and
    // the loop ends with it off again.
    for (const bool hide : {true, false}) {
        bool shownChecked = !hide;
        TWhenShown<TfrmSettings> user([&](TfrmSettings& Dialog) {
            EXPECT_TRUE(Dialog.edtHideMinCover()->isEnabled());
            shownChecked = Dialog.HideMinCover();
            Dialog.edtHideMinCover()->setChecked(hide);
            QTest::mouseClick(Dialog.Button1(), Qt::LeftButton);
        });
        Command("itmSettings")->trigger();
        ASSERT_TRUE(user.Shown());
        EXPECT_EQ(shownChecked, !hide) << "the box shows the farm's choice";
        EXPECT_EQ(farm.HideMinCover(), hide);
    }
    ewes->MobPeriods().Count();
    EXPECT_EQ(runs, 2) << "the farms are worked out again";
    // The old view may outlive the dialog for a while, so the test waits for it to be freed.
    EXPECT_TRUE(WaitFor([&view] { return view.isNull(); }, "the view to be freed"))
        << "the view is made again";
    EXPECT_NE(dynamic_cast<TTestView*>(Window->FrameDisplay()), nullptr);

    // Cancel leaves the farm's choice.
    TWhenShown<TfrmSettings> cancel([&](TfrmSettings& Dialog) {
        // The loop left the choice off, so a tick that got past Cancel would show.
        Dialog.edtHideMinCover()->setChecked(true);
        QTest::mouseClick(Dialog.Button2(), Qt::LeftButton);
    });
    Command("itmSettings")->trigger();
    EXPECT_FALSE(farm.HideMinCover());
}

} // namespace
