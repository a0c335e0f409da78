/*
 * Checks the New Scenario dialog on its own and through the main window's command: which open farm
 * it offers as the base, how it tidies the typed name, what becomes of the copy and the base, and
 * that backing out changes nothing. RunWith queues the answer on the event loop and then triggers
 * the command, whose modal dialog runs that loop and so receives the answer. The tests then
 * compare the farms, the selection and the tree, settling pending changes first where the tree has
 * to catch up.
 */
#include "shell/dialogs/NewScenario.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/StringPanel.h"
#include "core/farm/General.h"
#include "shell/main/FarmTreeDelegate.h"
#include "shell/tests/MainWindowFixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

class NewScenario : public TMainWindowTest
{
protected:
    void SetUp() override { Start(); }
    // Runs the command with the dialog answered by Answer once it shows.
    void RunWith(const std::function<void(TfrmNewScenario&)>& Answer)
    {
        bool answered = false;
        // Queued before the trigger, because the trigger does not return until the dialog is
        // closed. The zero timer fires in the dialog's own event loop, while the locals captured
        // here are still alive.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TfrmNewScenario*>(QApplication::activeModalWidget());
            // Leaves just the lambda on failure; answered then stays false and the check at the
            // end of RunWith fails too.
            ASSERT_NE(dialog, nullptr);
            answered = true;
            Answer(*dialog);
        });
        // Stands in for the user opening the menu, so that what the window does on that signal is
        // done before the item is checked.
        emit Window->Menu(QStringLiteral("mnuScenarios"))->aboutToShow();
        ASSERT_TRUE(Command("itmNewScenario")->isEnabled());
        Command("itmNewScenario")->trigger();
        EXPECT_TRUE(answered);
    }
    // Typing goes through the editor's key events. OK has to be enabled by then, since Qt ignores
    // a click on a disabled button.
    static void Accept(TfrmNewScenario& Dialog, const char* Name)
    {
        QTest::keyClicks(Dialog.edtName()->Editor(), QLatin1String(Name));
        ASSERT_TRUE(Dialog.btnOK()->isEnabled());
        QTest::mouseClick(Dialog.btnOK(), Qt::LeftButton);
    }
    void Settle() { SettleChanges(); }
};

TEST_F(NewScenario, TheDialogPreselectsTheBaseAndCapitalisesTheName)
{
    // A farm whose scenario is called Base, in capitals or not, or has no name is preselected
    // wherever it stands; with neither the first farm is. So Dry year and BASE give 1, Dry year
    // and Wet year give 0.
    const struct
    {
        std::vector<const char*> Scenarios;
        int Preselected;
    } cases[] = {
        {{"Base", "Dry year"}, 0},
        {{"Dry year", "BASE"}, 1},
        {{"Dry year", ""}, 1},
        {{"Dry year", "Wet year"}, 0},
    };
    for (const auto& c : cases) {
        // Drops the farms of the round before, which would shift the indexes the table expects.
        FarmData().CloseAll();
        for (const char* scenario : c.Scenarios)
            AddSample().SetScenarioName(QLatin1String(scenario));
        TfrmNewScenario dialog;
        EXPECT_EQ(dialog.edtBase()->ItemIndex(), c.Preselected) << c.Scenarios[c.Preselected];
        EXPECT_EQ(dialog.GetBase(), FarmData().Farms().Farms(c.Preselected));
    }
    // Works on the farms of the table's last row, still open, hence the two bases listed below.
    TfrmNewScenario dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Scenario"));
    EXPECT_EQ(dialog.edtBase()->Items(), (QStringList{"Hill Farm - Dry year", "Hill Farm - Wet year"}));
    EXPECT_EQ(dialog.edtBase()->Caption(), QStringLiteral("Base Scenario"));
    EXPECT_EQ(dialog.edtName()->Caption(), QStringLiteral("New Scenario Name"));
    EXPECT_FALSE(dialog.btnOK()->isEnabled()) << "no name yet";
    // A plain first letter is capitalised, so dry year becomes Dry year; a leading digit or a
    // lower-case accented letter stays as typed.
    const struct
    {
        const char* Typed;
        const char* Name;
    } names[] = {
        {"dry year", "Dry year"}, {"Dry", "Dry"}, {"2nd try", "2nd try"}, {"\u00e9t\u00e9", "\u00e9t\u00e9"}};
    for (const auto& n : names) {
        dialog.edtName()->SetText(QString::fromUtf8(n.Typed));
        EXPECT_TRUE(dialog.btnOK()->isEnabled());
        EXPECT_EQ(dialog.GetName(), QString::fromUtf8(n.Name));
    }
    dialog.edtName()->SetText(QString());
    EXPECT_FALSE(dialog.btnOK()->isEnabled());
    EXPECT_FALSE(dialog.OK());
}

TEST_F(NewScenario, TheCopyIsAnUnlockedFarmWithoutAFileAndTheBaseIsLocked)
{
    // Nothing waits to reach the window before the command.
    TFarm* added = nullptr;
    {
        TSuppressScope quiet(FarmData());
        added = &AddSample();
    }
    TFarm& base = *added;
    Show(&base);
    Settle();
    // Counts the resets of the tree's model. Counting starts after Settle, so the one rebuild
    // expected below belongs to the command.
    int rebuilds = 0;
    const QMetaObject::Connection counting = QObject::connect(
        Window->TreeView1()->model(), &QAbstractItemModel::modelReset, [&rebuilds] { ++rebuilds; });
    // Enter in the name answers OK.
    RunWith([](TfrmNewScenario& Dialog) {
        QTest::keyClicks(Dialog.edtName()->Editor(), QStringLiteral("dry year"));
        QTest::keyClick(Dialog.edtName()->Editor(), Qt::Key_Return);
    });
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    TFarm* copy = FarmData().Farms().Farms(1);
    EXPECT_EQ(copy->Name(), base.Name());
    EXPECT_EQ(copy->ScenarioName(), QStringLiteral("Dry year"));
    EXPECT_EQ(base.ScenarioName(), QStringLiteral("Base")) << "an unnamed base is named";
    EXPECT_TRUE(copy->FileName().isEmpty());
    EXPECT_TRUE(copy->General().LastUsedFileName().isEmpty());
    EXPECT_FALSE(copy->Saved()) << "closing it asks to save it";
    EXPECT_TRUE(base.Plans().Plans(0)->Locked());
    EXPECT_FALSE(copy->Plans().Plans(0)->Locked());
    EXPECT_EQ(copy->Plans().Plans(0)->Enterprises().Count(), 2) << "every value of the base";
    EXPECT_EQ(FarmData().Current(), copy);
    EXPECT_EQ(Window->SelObject(), copy);
    EXPECT_TRUE(copy->Expanded());
    EXPECT_FALSE(base.Expanded());
    // The farms and the selection are right straight after the command; the tree's nodes are read
    // only once the pending changes have been worked off.
    Settle();
    // The connected lambda refers to a local of this test, and the window lives longer than that
    // local.
    QObject::disconnect(counting);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(Window->NodeOf(&base)->text(0), QStringLiteral("Hill Farm - Base"));
    EXPECT_EQ(Window->NodeOf(copy)->text(0), QStringLiteral("Hill Farm - Dry year"));
    EXPECT_FALSE(Window->NodeOf(&base)->isExpanded());
    EXPECT_TRUE(Window->NodeOf(copy)->isExpanded());
    EXPECT_EQ(Window->NodeObject(Window->TreeView1()->currentItem()), copy);
    // The plan that was locked is drawn in the tree's grey, the copy's unlocked plan is not.
    EXPECT_EQ(Window->NodeOf(base.Plans().Plans(0))->foreground(0).color(), QColor::fromRgb(TreeGreyColor));
    EXPECT_NE(Window->NodeOf(copy->Plans().Plans(0))->foreground(0).color(), QColor::fromRgb(TreeGreyColor));

    // Its first Save asks for a file.
    Window->Filer().FileSave(*copy);
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    EXPECT_TRUE(Dialogs.Asked[0].Save);
}

TEST_F(NewScenario, CancelOrTheCloseBoxAddsNothing)
{
    TFarm& base = AddSample();
    Show(&base);
    // Four ways out: Cancel and the close box with a name typed, Escape with none, and Enter
    // without a name followed by Escape. The rounds share one base, so a change left by one would
    // show in its checks.
    for (const auto& answer : std::vector<std::function<void(TfrmNewScenario&)>>{
             [](TfrmNewScenario& Dialog) {
                 QTest::keyClicks(Dialog.edtName()->Editor(), QStringLiteral("Dry"));
                 QTest::mouseClick(Dialog.btnCancel(), Qt::LeftButton);
             },
             [](TfrmNewScenario& Dialog) {
                 QTest::keyClicks(Dialog.edtName()->Editor(), QStringLiteral("Dry"));
                 Dialog.close();
             },
             [](TfrmNewScenario& Dialog) { QTest::keyClick(&Dialog, Qt::Key_Escape); },
             [](TfrmNewScenario& Dialog) {
                 // Enter without a name answers nothing.
                 QTest::keyClick(Dialog.edtName()->Editor(), Qt::Key_Return);
                 // An empty name keeps the dialog open, so Escape has to close it, or the trigger
                 // in RunWith would not return.
                 EXPECT_TRUE(Dialog.isVisible());
                 QTest::keyClick(&Dialog, Qt::Key_Escape);
             }}) {
        RunWith(answer);
        EXPECT_EQ(FarmData().Farms().Count(), 1);
        // A command carried through names an unnamed base Base, so an empty name here shows that
        // this step was not reached.
        EXPECT_TRUE(base.ScenarioName().isEmpty());
        EXPECT_FALSE(base.Plans().Plans(0)->Locked());
    }
}

// The picture of the docs: the sample farm's tree after a new scenario.
TEST_F(NewScenario, PaintsTheSampleFarmsTreeAfterANewScenario)
{
    // SetUp has already started a window; it is dropped so that Start can make one that opens the
    // sample file.
    Window.reset();
    Start({QStringLiteral(RUVELO_SAMPLE_FARM)});
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    Window->resize(983, 622);
    RunWith([](TfrmNewScenario& Dialog) { Accept(Dialog, "dry year"); });
    Settle();
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    TFarm* copy = FarmData().Farms().Farms(1);
    EXPECT_EQ(Window->NodeOf(copy)->text(0), copy->Name() + QStringLiteral(" - Dry year"));
    EXPECT_TRUE(Window->NodeOf(copy)->isExpanded());
    // The base opened too, as the user opens it: its scenario is locked.
    Window->NodeOf(FarmData().Farms().Farms(0))->setExpanded(true);
    Keep(Grab(*Window), QStringLiteral("new-scenario"));
}

} // namespace
