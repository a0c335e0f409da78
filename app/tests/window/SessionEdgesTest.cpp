// The edges of a session in the full edition: closing and its Cancel, the
// end of the program with a view floating, Undo after a save and in a
// field, the display range a save writes and the farms of a group file.

#include "app/tests/window/SampleCopyWindow.h"
#include "controls/fields/NumPanel.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "finance/dump/DumpCommand.h"
#include "pasture/BlockList.h"
#include "shell/frames/ViewForms.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/tests/MessageBoxUser.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

#include <functional>

namespace {

class SessionEdges : public TSampleCopyWindowTest
{
protected:
    // The view shown popped out by its header's button: its floating window.
    TViewForm* PopOut()
    {
        const int before = FormRegistry().Count();
        QTest::mouseClick(Window->FrameDisplay()->Popout(), Qt::LeftButton);
        SettleChanges();
        EXPECT_EQ(FormRegistry().Count(), before + 1);
        if (FormRegistry().Count() != before + 1)
            return nullptr;
        TViewForm* form = FormRegistry().Items(before);
        EXPECT_TRUE(WaitForExposed(form));
        return form;
    }
    // The program's windows still on the screen.
    static int WindowsShown()
    {
        int shown = 0;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                ++shown;
        return shown;
    }
};

// File, Close and Cancel leave the window as it was: the view shown stays,
// with what was typed into it, and so does a view floating (the view pane
// was blank and the floating view gone until a view was chosen again).
TEST_F(SessionEdges, CloseThenCancelLeavesTheWindowAsItWas)
{
    TNumPanel* area = ShowArea();
    ASSERT_NE(area, nullptr);
    TFrameDisplay* view = Window->FrameDisplay();
    TypeOver(*area, QStringLiteral("800"));
    ASSERT_FALSE(HasFatalFailure());

    TMessageBoxUser user(QMessageBox::Cancel);
    Press(Qt::Key_W, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(user.Questions, std::vector<QString>{QStringLiteral("Save standard-farm.rvx first?")});
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    EXPECT_EQ(Window->FrameDisplay(), view) << "the view stays";
    EXPECT_TRUE(view->isVisible());
    EXPECT_FLOAT_EQ(area->Value(), 800);
    EXPECT_FLOAT_EQ(Scenario().Blocks().TotalArea(), 800);

    // With the view floating too, Close from the toolbar and Cancel.
    TViewForm* floating = PopOut();
    ASSERT_NE(floating, nullptr);
    ClickToolButton("btnClose");
    EXPECT_EQ(user.Questions.size(), 2u);
    EXPECT_EQ(Window->FrameDisplay(), view);
    ASSERT_EQ(FormRegistry().Count(), 1) << "the floating view stays";
    EXPECT_EQ(FormRegistry().Items(0), floating);
    EXPECT_TRUE(floating->isVisible());

    // No: the farm closes, and its views with it.
    user.SetAnswer(QMessageBox::No);
    ClickToolButton("btnClose");
    EXPECT_TRUE(FarmData().None());
    EXPECT_EQ(Window->FrameDisplay(), nullptr);
    EXPECT_EQ(FormRegistry().Count(), 0);
}

// A view floats above the main window, as a window of the main window's,
// and under a dialog shown later: a window kept on top of every other hid
// the Settings dialog's OK and Cancel. The window system keeps a window
// above the one it belongs to only when it is a tool's or a dialog's (X11
// is told which window that is for no other kind): an ordinary window went
// under the main window at its first click, and out of sight once a dialog
// had closed. Exit from the File menu, or Ctrl+Q in the floating view, ends
// the program with both windows (the floating view had stayed on the
// screen, and Ctrl+Q in it did nothing).
TEST_F(SessionEdges, AFloatingViewEndsWithTheProgram)
{
    struct TCase
    {
        const char* Way;
        bool InTheFloatingView;
    };
    for (const TCase c : {TCase{"File, Exit", false}, TCase{"Ctrl+Q in the floating view", true}}) {
        SCOPED_TRACE(c.Way);
        if (!Window) {
            TearDown();
            Open(File);
        }
        TNumPanel* area = ShowArea();
        ASSERT_NE(area, nullptr);
        TViewForm* floating = PopOut();
        ASSERT_NE(floating, nullptr);
        EXPECT_FALSE(floating->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        ASSERT_NE(floating->windowHandle(), nullptr);
        EXPECT_EQ(floating->windowHandle()->transientParent(), Window->windowHandle())
            << "it stays above the main window";
        const Qt::WindowType kind = floating->windowHandle()->type();
        EXPECT_TRUE(kind == Qt::Tool || kind == Qt::Dialog)
            << "a kind of window kept above the one it belongs to";
        EXPECT_EQ(WindowsShown(), 2);

        TMessageBoxUser user;
        if (c.InTheFloatingView) {
            floating->activateWindow();
            ASSERT_TRUE(WaitForActive(floating));
            auto* field = floating->findChild<TNumPanel*>(QStringLiteral("edtArea"));
            ASSERT_NE(field, nullptr);
            QTest::mouseClick(field->Editor(), Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), field->Editor());
            Press(Qt::Key_Q, Qt::ControlModifier);
        } else {
            Run("itmExit");
        }
        SettleChanges();
        EXPECT_TRUE(user.Questions.empty()) << user.Questions.front().toStdString();
        EXPECT_FALSE(Window->isVisible());
        EXPECT_EQ(FormRegistry().Count(), 0);
        EXPECT_EQ(WindowsShown(), 0) << "nothing keeps the program running";
        Window.reset();
    }
}

// After a save, an edit is one Undo away as before it: the save cut the
// history with the view's open step, and the Edit menu had offered nothing
// to undo.
TEST_F(SessionEdges, WhatIsDoneAfterASaveCanBeUndone)
{
    TNumPanel* area = ShowArea();
    ASSERT_NE(area, nullptr);
    const float before = Scenario().Blocks().TotalArea();
    TypeOver(*area, QStringLiteral("800"));
    ASSERT_FALSE(HasFatalFailure());
    Press(Qt::Key_Tab);
    Press(Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    ASSERT_TRUE(Farm().Saved());
    ASSERT_NE(before, 800);

    TypeOver(*area, QStringLiteral("900"));
    ASSERT_FALSE(HasFatalFailure());
    Press(Qt::Key_Tab);
    SettleChanges();
    EXPECT_FLOAT_EQ(Scenario().Blocks().TotalArea(), 900);
    EXPECT_EQ(UndoItem(), QStringLiteral("&Undo Edit ") + Window->FrameDisplay()->Caption());
    ASSERT_TRUE(Command("itmUndo")->isEnabled());
    Press(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_FLOAT_EQ(Scenario().Blocks().TotalArea(), 800) << "back to what was saved";
    EXPECT_FLOAT_EQ(area->Value(), 800);
}

// An Undo that takes the farm back to what was saved leaves nothing to
// save, whatever the edit was: Save is greyed, and closing asks nothing.
// The user goes on from there: the next edit is something to save again.
TEST_F(SessionEdges, AnUndoBackToWhatWasSavedLeavesNothingToSave)
{
    TNumPanel* area = ShowArea();
    ASSERT_NE(area, nullptr);
    Press(Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    ASSERT_TRUE(Farm().Saved());
    ASSERT_FALSE(Command("btnSave")->isEnabled());
    const float before = Scenario().Blocks().TotalArea();
    ASSERT_NE(before, 800);
    const bool longTerm = Farm().General().LongTerm();
    struct TCase
    {
        const char* Edit;
        std::function<void()> Do;
    };
    const TCase cases[] = {
        {"a number typed",
         [&] {
             TypeOver(*ShowArea(), QStringLiteral("800"));
             Press(Qt::Key_Tab);
         }},
        {"the other of Short Term and Long Term",
         [&] { ClickToolButton(longTerm ? "btnShortTerm" : "btnLongTerm"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edit);
        c.Do();
        ASSERT_FALSE(HasFatalFailure());
        SettleChanges();
        ASSERT_TRUE(Command("btnSave")->isEnabled()) << "the edit is something to save";
        Press(Qt::Key_Z, Qt::ControlModifier);
        SettleChanges();
        EXPECT_FALSE(Farm().HasChangesToSave());
        EXPECT_FALSE(Command("btnSave")->isEnabled()) << "back to what was saved";
    }
    EXPECT_FLOAT_EQ(Scenario().Blocks().TotalArea(), before);
    EXPECT_EQ(Farm().General().LongTerm(), longTerm);

    TypeOver(*ShowArea(), QStringLiteral("900"));
    ASSERT_FALSE(HasFatalFailure());
    Press(Qt::Key_Tab);
    SettleChanges();
    EXPECT_TRUE(Command("btnSave")->isEnabled());
    Press(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_FALSE(Command("btnSave")->isEnabled());
    TMessageBoxUser user;
    Press(Qt::Key_W, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(user.Questions.empty()) << user.Questions.front().toStdString();
    EXPECT_TRUE(FarmData().None());
}

// Ctrl+Z with the cursor in a field that has nothing of its own to undo
// (its number was read at Enter) is the window's Undo, which takes back the
// last edit; the line edit had taken the key and done nothing. While the
// field holds typing of its own, Ctrl+Z undoes that typing.
TEST_F(SessionEdges, CtrlZInAFieldUndoesTheLastEdit)
{
    TNumPanel* area = ShowArea();
    ASSERT_NE(area, nullptr);
    const float before = Scenario().Blocks().TotalArea();
    ASSERT_NE(before, 700);
    TypeOver(*area, QStringLiteral("700"));
    ASSERT_FALSE(HasFatalFailure());
    Press(Qt::Key_Return);
    SettleChanges();
    ASSERT_FLOAT_EQ(Scenario().Blocks().TotalArea(), 700);
    ASSERT_EQ(QApplication::focusWidget(), area->Editor()) << "the cursor is still there";

    Press(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_FLOAT_EQ(Scenario().Blocks().TotalArea(), before);
    EXPECT_FLOAT_EQ(area->Value(), before);

    // Typing of the field's own is undone in the field, and nothing else.
    TypeOver(*area, QStringLiteral("650"));
    ASSERT_FALSE(HasFatalFailure());
    Press(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_NE(area->Editor()->text(), QStringLiteral("650"));
    EXPECT_FLOAT_EQ(Scenario().Blocks().TotalArea(), before);
}

// A run of two years saved showing both, then "All" turned off: the range
// shown differs from the file's, so Save is offered and Exit asks; Save
// writes it, and the data dump takes the file (it had refused it until Save
// As). Turned on and off again, the range is the file's: nothing to save.
TEST_F(SessionEdges, TheRangeShownIsSaved)
{
    // A farm of two years.
    if (Farm().Cal()->Run().Count() <= 12) {
        ASSERT_TRUE(Farm().CanExtend(12));
        Farm().SetExtensionSourcesFromSelf();
        Farm().Extend(12);
        SettleChanges();
    }
    Select(Window->NodeOf(&Farm()));
    ASSERT_GT(Farm().Cal()->Run().Count(), 12);
    if (Farm().Cal()->Display().Count() <= 12)
        ClickToolButton("btnBothYears");
    ASSERT_GT(Farm().Cal()->Display().Count(), 12);
    if (Command("btnSave")->isEnabled()) {
        Press(Qt::Key_S, Qt::ControlModifier);
        SettleChanges();
    }
    ASSERT_TRUE(Farm().Saved());
    ASSERT_FALSE(Command("btnSave")->isEnabled());

    ClickToolButton("btnBothYears");
    ASSERT_EQ(Farm().Cal()->Display().Count(), 12);
    EXPECT_TRUE(Farm().Saved()) << "moving the display is no edit";
    EXPECT_TRUE(Command("btnSave")->isEnabled()) << "the file shows another range";
    {
        TMessageBoxUser user(QMessageBox::Cancel);
        Press(Qt::Key_Q, Qt::ControlModifier);
        SettleChanges();
        EXPECT_EQ(user.Questions, std::vector<QString>{QStringLiteral("Save standard-farm.rvx first?")});
        EXPECT_TRUE(Window->isVisible());
    }
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    Press(Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    EXPECT_FALSE(Command("btnSave")->isEnabled());
    {
        TFarm saved;
        saved.LoadFromFile(File);
        EXPECT_EQ(saved.Cal()->Display().Count(), 12);
        EXPECT_TRUE(DataDumpRangeRefusal(saved).isEmpty());
    }

    ClickToolButton("btnBothYears");
    EXPECT_TRUE(Command("btnSave")->isEnabled());
    ClickToolButton("btnBothYears");
    EXPECT_FALSE(Command("btnSave")->isEnabled()) << "the range the file holds";
    TMessageBoxUser user;
    Press(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(user.Questions.empty());
    EXPECT_FALSE(Window->isVisible());
}

// The farms of a group file are read unsaved, none having a file of its
// own: Save All is offered, as Exit asks about each (Save had been grey).
// Yes proposes the file the question named (it had proposed a name made
// from the farm's, of the one-scenario kind).
TEST_F(SessionEdges, AGroupFilesFarmsAreOfferedToSave)
{
    const QString second = FarmFolder() + QStringLiteral("/second.rvx");
    ASSERT_TRUE(QFile::copy(SampleFile(), second));
    Dialogs.Answers = {second};
    Run("itmAdd");
    SettleChanges();
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    const QString group = FarmFolder() + QStringLiteral("/group.rvxg");
    Dialogs.Answers = {group};
    Run("intoasinglefilervxg1");
    SettleChanges();
    ASSERT_TRUE(QFile::exists(group));

    Dialogs.Answers = {group};
    Press(Qt::Key_O, Qt::ControlModifier);
    SettleChanges();
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    EXPECT_FALSE(FarmData().AllSaved());
    EXPECT_TRUE(Command("btnSave")->isEnabled());
    EXPECT_TRUE(Command("itmSave")->isEnabled());
    const QString named = FarmData().Farms().Farms(0)->FileName();
    ASSERT_FALSE(named.isEmpty());
    TMessageBoxUser user(QMessageBox::Cancel);
    Press(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(user.Questions,
              std::vector<QString>{QStringLiteral("Save ") + named + QStringLiteral(" first?")});
    EXPECT_TRUE(Window->isVisible());

    // Yes, and the file dialog cancelled.
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    const std::size_t asked = Dialogs.Asked.size();
    Dialogs.Answers = {QString()};
    user.SetAnswer(QMessageBox::Yes);
    Press(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    ASSERT_EQ(Dialogs.Asked.size(), asked + 1);
    EXPECT_EQ(Dialogs.Asked.back().Request.FileName, named);
    EXPECT_TRUE(Window->isVisible());
}

} // namespace
