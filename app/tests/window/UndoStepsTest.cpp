// Each object command is one step of the user's, named after it: whatever
// the views shown after it do, the Edit menu offers to undo the command,
// and one Undo gives back the farm as it was saved.

#include "app/tests/window/SampleWindow.h"
#include "controls/fields/StringPanel.h"
#include "livestock/StockClass.h"
#include "livestock/StockClassList.h"
#include "shell/dialogs/NewScenario.h"
#include "shell/dialogs/RenameMob.h"
#include "shell/dialogs/Scale.h"
#include "shell/main/FarmTreeDelegate.h"
#include "shell/tests/DialogTesting.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

class OneUndoPerAction : public TSampleWindowTest
{
protected:
    void SetUp() override
    {
        Open(SampleFile());
        // The farm as the window holds it opened: as its next Save would
        // write it.
        Saved = Bytes();
    }

    void NewMob(const QString& Class)
    {
        QMenu* menu = Window->Menu(QStringLiteral("itmNewMob"));
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->text() == Class) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no New Mob item " << Class.toStdString();
    }
    // Every view the view list offers for the selection, one after another.
    void ShowEveryView()
    {
        QStringList captions;
        TMenuPanel* panel = Window->MenuPanel1();
        for (int i = 0; i < panel->Count(); ++i)
            if (panel->Items(i)->Style() == isNormal && panel->Items(i)->Enabled())
                captions << panel->Items(i)->Caption();
        ASSERT_FALSE(captions.isEmpty());
        for (const QString& caption : captions) {
            Choose(caption);
            SettleChanges();
            Shown << caption;
        }
    }

    QByteArray Saved;
    QStringList Shown;
};

// A command on a node: the node, what the command does, and the step it
// names.
struct TAction
{
    const char* Enterprise;
    const char* Mob;
    std::function<void()> Do;
    const char* Step;
};

} // namespace

TEST_F(OneUndoPerAction, EachCommandIsOneStepNamedForItWhateverTheViewsShownAfterIt)
{
    const TAction actions[] = {
        {"Breeding Ewes - Lambs Store", "Rams", [this] { Run("itmDelete"); }, "Delete Rams"},
        {"Breeding Ewes - Lambs Store", "", [this] { NewMob(QStringLiteral("Wethers")); }, "New Mob"},
        {"Breeding Ewes - Lambs Store", "Ewes", [this] { Run("itmDuplicate"); }, "Duplicate Ewes"},
        {"Breeding Ewes - Lambs Store", "", [this] { Run("itmDelete"); },
         "Delete Breeding Ewes - Lambs Store"},
        {"Breeding Ewes - Lambs Store", "Ewe Lambs",
         [this] {
             TWhenShown<TfrmRenameMob> user([](TfrmRenameMob& Dialog) {
                 TypeIntoCell(*Dialog.FairReport1(), 3, 2, QStringLiteral("Young Ewes"));
             });
             Run("itmRename");
             EXPECT_TRUE(user.Shown());
         },
         "Rename Ewe Lambs"},
        {"Breeding Ewes - Lambs Store", "",
         [this] {
             Run("itmRename");
             auto* editor = Window->TreeView1()->findChild<QLineEdit*>();
             ASSERT_NE(editor, nullptr) << "the node's name opens for typing";
             editor->selectAll();
             QTest::keyClicks(editor, QStringLiteral("Store Lambs"));
             QTest::keyClick(editor, Qt::Key_Return);
         },
         "Rename Breeding Ewes - Lambs Store"},
        {"Breeding Ewes - Lambs Store", "",
         [this] {
             TWhenShown<TfrmScale> user([](TfrmScale& Dialog) {
                 Dialog.edtScale()->SetFocus();
                 Dialog.edtScale()->Editor()->selectAll();
                 QTest::keyClicks(Dialog.edtScale()->Editor(), QStringLiteral("50"));
                 QTest::mouseClick(Dialog.btnOK(), Qt::LeftButton);
             });
             Run("itmScale");
             EXPECT_TRUE(user.Shown());
         },
         "Scale Breeding Ewes - Lambs Store by 50%"},
    };
    for (const TAction& action : actions) {
        SCOPED_TRACE(action.Step);
        Select(Node(QLatin1String(action.Enterprise), QLatin1String(action.Mob)));
        ASSERT_FALSE(HasFatalFailure());
        action.Do();
        SettleChanges();
        ASSERT_NE(Bytes(), Saved) << "the command changed the farm";
        Shown.clear();
        ShowEveryView();
        EXPECT_EQ(UndoItem(), QStringLiteral("&Undo ") + QLatin1String(action.Step))
            << "after showing " << Shown.join(QStringLiteral(", ")).toStdString();
        Run("itmUndo");
        SettleChanges();
        // The next command starts from the farm as it was saved.
        ASSERT_EQ(Bytes(), Saved) << "one Undo gives back the saved farm";
    }
}

// New Scenario is one step of its own, named for it, not the step of the
// view showing (the farm's Properties): one Undo takes the scenario back,
// leaving the base as it was.
TEST_F(OneUndoPerAction, NewScenarioIsTakenBackByOneUndo)
{
    TFarm* base = FarmData().Farms().Farms(0);
    Select(Window->NodeOf(base));
    ASSERT_FALSE(HasFatalFailure());
    Choose(QStringLiteral("Properties"));
    SettleChanges();
    ASSERT_NE(Window->FrameDisplay(), nullptr);
    EXPECT_TRUE(NewScenario(QStringLiteral("dry year")));
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    EXPECT_EQ(UndoItem(), QStringLiteral("&Undo New Scenario"));
    Run("itmUndo");
    SettleChanges();
    EXPECT_EQ(FarmData().Farms().Count(), 1) << "one Undo takes the scenario back";
    EXPECT_EQ(Bytes(), Saved) << "the base is as it was";
    EXPECT_EQ(UndoItem(), QStringLiteral("&Undo Last Action")) << "no step is left";

    // And on: the views of the farm left.
    Select(Window->NodeOf(FarmData().Farms().Farms(0)));
    ASSERT_FALSE(HasFatalFailure());
    ShowEveryView();
    EXPECT_EQ(Bytes(), Saved);
}
