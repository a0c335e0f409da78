/*
 * Drives a shown grid with clicks, keys and the wheel, and checks the selection, the edit box, the
 * clipboard, column resizing and scrolling. TMobsView fills the cells from its Mobs, takes stored
 * edits back into them and notes the grid's events as text in Log, row before column, so a test
 * can check both the data and the order of events. An edit starts on a selected cell, by a second
 * click, Enter or typing, and ends by storing its text, unless Escape drops it or the text is
 * refused. Since a click means one thing on a selected cell and another on an unselected one, the
 * tests take care what is selected before each step.
 */
#include "EditReports.h"
#include "controls/FairListForm.h"
#include "controls/tests/EventWaits.h"
#include "core/tests/RecordingUserInterface.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Col = TMobsView;

class ReportEditTest : public ::testing::Test
{
protected:
    TMobsView View;
    TRecordingUserInterface Messages;

    // A fatal failure here keeps the test body from running against a grid that never showed.
    void SetUp() override { ASSERT_TRUE(View.Show()); }

    TFairReport& Grid() { return View.Report; }
    TFairReportEdit& Editor() { return View.Report.Editor(); }
    QLineEdit* Box() { return View.Report.Editor().EditBox(); }

    // A first click on the cell: the one before is cleared.
    void Select(int Row, int Col)
    {
        // On a cell still selected from an earlier step, the click below would open the editor
        // instead of selecting.
        View.Report.SetSelRow(-1);
        View.Click(Row, Col);
        // Drops the entries of the selection itself, so that a test's log starts with its own
        // events.
        View.Log.clear();
    }
};

TEST_F(ReportEditTest, ADisplayCellTakesNoSelection)
{
    View.Click(1, Col::colName);
    EXPECT_EQ(Grid().SelRow(), -1);
    EXPECT_TRUE(View.Log.isEmpty());

    Select(1, Col::colNumber);
    // The refused click must not leave the old cell either: an empty log means no exit was raised.
    View.Click(2, Col::colName);
    EXPECT_EQ(Grid().SelRow(), 1) << "the selection stays where it was";
    EXPECT_EQ(Grid().SelCol(), Col::colNumber);
    EXPECT_TRUE(View.Log.isEmpty());
}

TEST_F(ReportEditTest, TheFirstClickSelectsTheSecondOpensTheEditorWithTheTextSelected)
{
    View.Click(2, Col::colNumber);
    EXPECT_EQ(View.Log, QStringList{"enter 2,1"});
    EXPECT_EQ(Grid().SelRow(), 2);
    EXPECT_FALSE(Editor().Active());

    // The cell is already selected, so a left click here would open the editor; the button alone
    // makes the difference.
    View.Click(2, Col::colNumber, Qt::RightButton);
    EXPECT_FALSE(Editor().Active()) << "a right click never edits";
    EXPECT_FALSE(Box()->isVisible());

    View.Click(2, Col::colNumber);
    ASSERT_TRUE(Editor().Active());
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_TRUE(Box()->hasFocus());
    EXPECT_EQ(Box()->text(), "102");
    // With the whole text selected, the first key typed replaces it.
    EXPECT_EQ(Box()->selectedText(), "102");
    EXPECT_TRUE(View.Log.contains("edit 2,1"));
    // Over the cell, inside its edges.
    const QRect cell = Grid().CellRect(View.Data(), Col::colNumber, 2, true);
    // Moving in by 1 and shrinking by 2 leaves one pixel of the cell free on all four sides.
    EXPECT_EQ(Box()->geometry(), QRect(cell.left() + 1, cell.top() + 1, cell.width() - 2, cell.height() - 2));
}

TEST_F(ReportEditTest, TypingOpensTheEditorAndTheArrowsStoreAndMoveOn)
{
    Select(0, Col::colNumber);
    View.Type("5");
    ASSERT_TRUE(Editor().Active());
    EXPECT_EQ(Box()->text(), "5") << "the first key replaces the text";
    EXPECT_EQ(View.Log, QStringList{"edit 0,1"});

    View.Key(Qt::Key_Down);
    EXPECT_EQ(View.Mobs[0].Number, 5);
    EXPECT_FALSE(Editor().Active());
    EXPECT_TRUE(Grid().hasFocus());
    EXPECT_EQ(Grid().SelRow(), 1);
    // The order matters to a view: the edit is stored while its cell is still the selected one,
    // then that cell is left, and the next one is entered last.
    EXPECT_EQ(View.Log, (QStringList{"edit 0,1", "after 0,1 5", "exit 0,1", "enter 1,1"}));

    // Right stores and lands on the list cell, whose list opens; Right
    // again closes it and moves on.
    View.Type("8");
    View.Key(Qt::Key_Right);
    EXPECT_EQ(View.Mobs[1].Number, 8);
    EXPECT_EQ(Grid().SelCol(), Col::colSex);
    EXPECT_TRUE(Grid().ListForm().isVisible());
    View.Key(Qt::Key_Right);
    EXPECT_FALSE(Grid().ListForm().isVisible());
    EXPECT_EQ(Grid().SelCol(), Col::colWeaned);

    // Backspace and Delete empty the cell's text; typing goes on from there.
    Select(3, Col::colNumber);
    // Delete opens the editor by itself, with an empty box, so the digits typed next make up the
    // whole text.
    View.Key(Qt::Key_Delete);
    EXPECT_EQ(Box()->text(), "");
    View.Type("42");
    View.Key(Qt::Key_Down);
    EXPECT_EQ(View.Mobs[3].Number, 42);
    EXPECT_EQ(Grid().SelRow(), 4);

    // On the last editable cell of the row Right stores and stays: the
    // hidden column after it is passed over.
    Grid().SetSelRow(5);
    Grid().SetSelCol(Col::colNumber);
    View.Type("7");
    // Eight presses are more than it takes to reach the last column, even with one spent on
    // closing the list, so the selection has to stop there and not run on into the next row.
    for (int i = 0; i < 8; ++i)
        View.Key(Qt::Key_Right);
    EXPECT_EQ(View.Mobs[5].Number, 7);
    EXPECT_EQ(Grid().SelCol(), Col::colShorn);
    EXPECT_FALSE(Editor().Active());

    // Left off the band past a cell shown only: typing still goes into the
    // selected cell.
    Grid().SetSelCol(Col::colNumber);
    // The name column to the left is shown only and nothing lies beyond it, so the selection has
    // nowhere to go.
    View.Key(Qt::Key_Left);
    EXPECT_EQ(Grid().SelCol(), Col::colNumber);
    View.Type("6");
    ASSERT_TRUE(Editor().Active());
    EXPECT_EQ(Box()->text(), "6");
}

// The presses a keyboard sends: a capital comes between a Shift press and
// its release, each of which reaches the grid on its own.
TEST_F(ReportEditTest, ModifierKeysAloneNeverEndTheEdit)
{
    // Names are shown only by default, and such a cell would take neither the selection nor the
    // typing.
    View.NamesEditable = true;
    Select(1, Col::colName);
    const QString typed = QStringLiteral("Young Ewes");
    for (const QChar c : typed) {
        if (c.isUpper()) {
            // The target is asked for anew at each press, since the first letter opens the editor
            // and the focus passes to its box. Here the text starts with a capital, so a Shift
            // press also comes before any editor is open.
            QTest::keyPress(View.KeyTarget(), Qt::Key_Shift, Qt::ShiftModifier);
            QTest::keyClick(View.KeyTarget(), c.toLatin1(), Qt::ShiftModifier);
            QTest::keyRelease(View.KeyTarget(), Qt::Key_Shift, Qt::NoModifier);
        } else {
            QTest::keyClick(View.KeyTarget(), c.toLatin1());
        }
    }
    // These come while the editor is open, where a grid that took any key but a letter as the end
    // of an edit would store too early.
    for (const Qt::Key key : {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_CapsLock}) {
        QTest::keyPress(View.KeyTarget(), key);
        QTest::keyRelease(View.KeyTarget(), key);
    }
    ASSERT_TRUE(Editor().Active());
    EXPECT_EQ(Box()->text(), typed);
    EXPECT_EQ(View.Mobs[1].Name, "Mob 2") << "nothing stored while typing";

    View.Key(Qt::Key_Return);
    EXPECT_EQ(View.Mobs[1].Name, typed);
    // One edit and one store for the whole text: the modifiers added no event of their own.
    EXPECT_EQ(View.Log, (QStringList{"edit 1,0", "after 1,0 Young Ewes"}));
}

// Cut, Copy and Paste take the selected cell as the view shows it when they
// act: after a number typed into it, after a click on a cell shown only,
// whose address the click's own event was told, and after an export, which
// asks about other cells: a pasted number keeps to the cell's kind.
TEST_F(ReportEditTest, TheClipboardTakesTheSelectedCellAsItShowsNow)
{
    // Replaces the view's own handler, so it calls that one first and then adds the kind, which
    // brings the limit of 1000000 met below.
    View.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) {
        View.GetCell(ACell);
        if (ACell.Col() == Col::colNumber)
            ACell.SetKind(qkHeadCount);
    });
    Select(2, Col::colNumber);
    View.Type("9");
    View.Key(Qt::Key_Return);
    ASSERT_EQ(View.Mobs[2].Number, 9);
    ASSERT_TRUE(Grid().CanUseClipBoard());
    // Emptied first, so that a text left from before cannot pass for the copied one.
    QGuiApplication::clipboard()->clear();
    Grid().CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "9") << "not the 102 it showed when selected";

    // The selection stays on row 2, yet the grid has just dealt with cell (4, 0). A paste that
    // used the cell last asked about would write into the name of mob 4.
    View.Click(4, Col::colName);
    ASSERT_EQ(Grid().SelRow(), 2);
    ASSERT_EQ(Grid().SelCol(), Col::colNumber);
    QGuiApplication::clipboard()->setText("12");
    View.Log.clear();
    Grid().PasteFromClipboard();
    EXPECT_EQ(View.Log, QStringList{"after 2,1 12"});
    EXPECT_EQ(View.Mobs[2].Number, 12);
    EXPECT_EQ(View.Mobs[4].Name, "Mob 5");

    // The text is not needed. The call is made because the export walks over other cells and
    // leaves the grid having last asked about one of them.
    Grid().CSV();
    // This number fits in 32 bits, so its refusal shows that the kind of the selected cell was
    // read again for the paste.
    QGuiApplication::clipboard()->setText("99999999");
    View.Log.clear();
    Grid().PasteFromClipboard();
    EXPECT_EQ(Messages.Messages(), std::vector<QString>{"\"99999999\" is out of range (at most 1000000)"});
    EXPECT_EQ(View.Mobs[2].Number, 12);
    EXPECT_TRUE(View.Log.isEmpty());

    View.Type("7");
    View.Key(Qt::Key_Return);
    ASSERT_EQ(View.Mobs[2].Number, 7);
    // The text is copied before the cell is emptied, and the empty text reads as 0.
    Grid().CutToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "7");
    EXPECT_EQ(View.Mobs[2].Number, 0) << "a cut empties the cell";
}

TEST_F(ReportEditTest, EnterAndEveryWayOutStoreOnlyEscapeDrops)
{
    struct Case
    {
        const char* Name;
        std::function<void(TMobsView&)> Leave;
        // What mob 1 holds afterwards: 9 if the edit was stored, 101 if it was dropped.
        int Expected;
    };
    QPushButton other;
    const std::vector<Case> cases{
        {"Enter in the box", [](TMobsView& V) { V.Key(Qt::Key_Return); }, 9},
        {"Escape", [](TMobsView& V) { V.Key(Qt::Key_Escape); }, 101},
        {"Tab", [](TMobsView& V) { V.Key(Qt::Key_Tab); }, 9},
        {"a click elsewhere", [](TMobsView& V) { V.Click(4, Col::colNumber); }, 9},
        {"FinishEditing", [](TMobsView& V) { V.Report.FinishEditing(); }, 9},
    };
    for (const Case& c : cases) {
        // An earlier case may have stored 9, which would hide a case that stores nothing.
        View.Mobs[1].Number = 101;
        Select(1, Col::colNumber);
        View.Type("9");
        ASSERT_TRUE(Editor().Active()) << c.Name;
        c.Leave(View);
        EXPECT_FALSE(Editor().Active()) << c.Name;
        EXPECT_FALSE(Box()->isVisible()) << c.Name;
        EXPECT_EQ(View.Mobs[1].Number, c.Expected) << c.Name;
    }

    // The grid's own Enter opens the editor, and Enter in it stores.
    Select(2, Col::colNumber);
    View.Key(Qt::Key_Return);
    ASSERT_TRUE(Editor().Active());
    EXPECT_EQ(Box()->selectedText(), "102");
    // QLineEdit's setText leaves its modified flag off, so whether the edit is stored cannot
    // depend on that flag.
    Box()->setText("88");
    // Qt tells the keypad's Enter from the main Return key, and both have to store.
    View.Key(Qt::Key_Enter);
    EXPECT_EQ(View.Mobs[2].Number, 88);
    EXPECT_TRUE(Grid().hasFocus());
}

// An editor opened and left without a change stores nothing: the view
// would otherwise record an edit (an undo step, a changed farm) that the
// user never made.
TEST_F(ReportEditTest, AnEditorLeftUntouchedStoresNothing)
{
    struct Case
    {
        const char* Name;
        std::function<void(TMobsView&)> Leave;
    };
    const std::vector<Case> cases{
        {"Enter in the box", [](TMobsView& V) { V.Key(Qt::Key_Return); }},
        {"Tab", [](TMobsView& V) { V.Key(Qt::Key_Tab); }},
        {"a click elsewhere", [](TMobsView& V) { V.Click(4, Col::colNumber); }},
        {"FinishEditing", [](TMobsView& V) { V.Report.FinishEditing(); }},
    };
    for (const Case& c : cases) {
        Select(2, Col::colNumber);
        // Opened with Enter because typing would replace the text, and the point is to leave it as
        // it was.
        View.Key(Qt::Key_Return);
        ASSERT_TRUE(Editor().Active()) << c.Name;
        View.Log.clear();
        c.Leave(View);
        EXPECT_FALSE(Editor().Active()) << c.Name;
        // A click elsewhere still raises exit and enter events, so the log is searched for a store
        // and not expected to be empty.
        EXPECT_FALSE(View.Log.join(' ').contains("after"))
            << c.Name << ": " << View.Log.join(' ').toStdString();
    }

    // A text typed back to what the cell held is no change either; any
    // other text is stored.
    Select(2, Col::colNumber);
    // Row 2 holds 102, so keys were pressed but the text ends as it began. What counts is the
    // text, not the typing.
    View.Type("102");
    View.Log.clear();
    View.Report.FinishEditing();
    EXPECT_FALSE(View.Log.join(' ').contains("after"));
    Select(2, Col::colNumber);
    View.Type("103");
    View.Report.FinishEditing();
    EXPECT_EQ(View.Mobs[2].Number, 103);
}

TEST(ReportEditFocus, FocusLeavingTheGridStoresTheEdit)
{
    // A field beside the grid in its window; the view goes before it.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit;
    TMobsView view;
    // The layout makes the window the parent of a grid that is a member of the view. The view is
    // declared later and so destroyed first, which takes the grid out of the window before the
    // window deletes its children.
    layout->addWidget(&view.Report);
    layout->addWidget(field);
    window.resize(640, 360);
    window.show();
    window.activateWindow();
    // Focus is given to widgets of the active window, so the checks below mean nothing before
    // this.
    ASSERT_TRUE(WaitForActive(&window));
    // Paints the grid at once, so that the click is aimed at cells laid out for the window's size.
    view.Report.grab();
    view.Click(3, TMobsView::colNumber);
    view.Type("61");
    ASSERT_TRUE(view.Report.Editor().Active());
    // No events are processed between this and the checks, so the edit has to be stored during the
    // focus change itself.
    field->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(view.Report.Editor().Active());
    EXPECT_EQ(view.Mobs[3].Number, 61);

    // Another window taking the activation is no leaving: the edit waits.
    view.Click(2, TMobsView::colNumber);
    view.Type("5");
    QLineEdit other;
    other.show();
    // The box loses the focus here too, but Qt gives the change of active window as the reason,
    // which sets it apart from a move to another field.
    other.activateWindow();
    ASSERT_TRUE(WaitForActive(&other));
    EXPECT_TRUE(view.Report.Editor().Active());
    // Still the old number: the typed 5 waits in the box until FinishEditing stores it.
    EXPECT_EQ(view.Mobs[2].Number, 102);
    view.Report.FinishEditing();
    EXPECT_EQ(view.Mobs[2].Number, 5);
}

TEST_F(ReportEditTest, TabMovesAsTabActionSays)
{
    struct Case
    {
        TTabAction Action;
        Qt::KeyboardModifiers Shift;
        int FromCol;
        int Row;
        int Col;
    };
    // Each case starts in row 2. Down goes to row 3 and with Shift to row 1; right goes one column
    // on and with Shift one back; taNone stays put.
    const Case cases[] = {
        {taDown, Qt::NoModifier, Col::colNumber, 3, Col::colNumber},
        {taDown, Qt::ShiftModifier, Col::colNumber, 1, Col::colNumber},
        {taRight, Qt::NoModifier, Col::colWeaned, 2, Col::colDate},
        {taRight, Qt::ShiftModifier, Col::colDate, 2, Col::colWeaned},
        {taNone, Qt::NoModifier, Col::colNumber, 2, Col::colNumber},
    };
    for (const Case& c : cases) {
        Grid().SetTabAction(c.Action);
        Grid().SetSelRow(2);
        Grid().SetSelCol(c.FromCol);
        View.Key(Qt::Key_Tab, c.Shift);
        EXPECT_EQ(Grid().SelRow(), c.Row) << c.Action << " " << int(c.Shift);
        EXPECT_EQ(Grid().SelCol(), c.Col) << c.Action << " " << int(c.Shift);
        // Qt would otherwise pass the focus to another widget on Tab, so the grid has to take the
        // key even when the action is taNone.
        EXPECT_TRUE(Grid().hasFocus()) << "the grid keeps the Tab key";
    }
    // Tab from the edit box stores and moves.
    Grid().SetTabAction(taDown);
    Select(2, Col::colNumber);
    View.Type("12");
    View.Key(Qt::Key_Tab);
    EXPECT_EQ(View.Mobs[2].Number, 12);
    EXPECT_EQ(Grid().SelRow(), 3);
}

TEST_F(ReportEditTest, ATextThatIsNoNumberIsRefusedOnceAndWritesNothing)
{
    QLineEdit elsewhere;
    elsewhere.show();
    // The message box takes the focus, as a real one does.
    Messages.OnMessage = [&](const QString&) {
        elsewhere.activateWindow();
        elsewhere.setFocus(Qt::OtherFocusReason);
        // This runs while the first refusal is still being reported. The lost focus and this call
        // are both ways to store, and neither may try the same text again, or the message would
        // come twice.
        Grid().FinishEditing();
    };
    Select(1, Col::colNumber);
    View.Type("12 kg");
    EXPECT_EQ(Box()->text(), "12 kg");
    // Down is a way out that stores, so it is what brings the refusal.
    View.Key(Qt::Key_Down);
    EXPECT_EQ(Messages.Messages(), std::vector<QString>{"\"12 kg\" is not a valid number"});
    EXPECT_EQ(View.Mobs[1].Number, 101);
    EXPECT_FALSE(View.Log.join(' ').contains("after"));
}

TEST_F(ReportEditTest, CheckBoxesToggleByEnterSpaceAndAClickNearTheCentre)
{
    // Selected by writing, since a click on the cell near its centre would already toggle the box.
    Grid().SetSelRow(1);
    Grid().SetSelCol(Col::colWeaned);
    View.Log.clear();
    View.Key(Qt::Key_Space);
    EXPECT_TRUE(View.Mobs[1].Weaned);
    View.Key(Qt::Key_Return);
    EXPECT_FALSE(View.Mobs[1].Weaned);
    // Each toggle is a complete edit, raised and stored at once, with no exit because the
    // selection stays.
    EXPECT_EQ(View.Log, (QStringList{"edit 1,3", "after 1,3 on", "edit 1,3", "after 1,3 off"}));

    View.Log.clear();
    View.Click(1, Col::colWeaned);
    EXPECT_TRUE(View.Mobs[1].Weaned) << "a click near the centre toggles";
    const QRect cell = Grid().CellRect(View.Data(), Col::colWeaned, 1, true);
    // Three pixels from the left edge is still inside the cell but away from the check box in its
    // middle. The value stays on, where a second toggle would turn it off.
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.left() + 3, cell.center().y()));
    EXPECT_TRUE(View.Mobs[1].Weaned) << "a click at its edge does not";
    // The editor may count as active on a check box cell, as long as no text box shows over it.
    EXPECT_FALSE(Editor().Active() && Box()->isVisible());
}

TEST_F(ReportEditTest, TheArrowsPassOverCellsShownOnlyHiddenOrCovered)
{
    // Cell (2, 2) covers (2, 3) and (2, 4); (1, 1) is shown only.
    TMobsView view;
    // Takes the place of the view's handler before the grid is first shown, and calls it first so
    // that the span and the state set here are not overwritten.
    view.Report.SetOnGetCell([&view](TFairReport*, TReportCell& ACell) {
        view.GetCell(ACell);
        if (ACell.BandType() != btData)
            return;
        // A span of 3 from column 2 takes in columns 3 and 4, so the next stop to the right is
        // column 5.
        if (ACell.Row() == 2 && ACell.Col() == TMobsView::colSex)
            ACell.SetColSpan(3);
        if (ACell.Row() == 1 && ACell.Col() == TMobsView::colNumber)
            ACell.SetState(csDisplay);
    });
    ASSERT_TRUE(view.Show());
    view.Report.SetSelRow(2);
    view.Report.SetSelCol(TMobsView::colNumber);
    view.Key(Qt::Key_Right);
    EXPECT_EQ(view.Report.SelCol(), TMobsView::colSex);
    view.Key(Qt::Key_Right);
    EXPECT_EQ(view.Report.SelCol(), TMobsView::colShorn) << "over the two covered cells";
    view.Key(Qt::Key_Right);
    EXPECT_EQ(view.Report.SelCol(), TMobsView::colShorn) << "the hidden column is no stop";

    view.Report.SetSelRow(3);
    view.Report.SetSelCol(TMobsView::colNumber);
    view.Key(Qt::Key_Up);
    EXPECT_EQ(view.Report.SelRow(), 2);
    // From row 2 the arrow finds row 1 shown only in this column and goes on to row 0.
    view.Key(Qt::Key_Up);
    EXPECT_EQ(view.Report.SelRow(), 0) << "over the cell shown only";
}

TEST_F(ReportEditTest, WritingTheSelectionRaisesTheExitAndEnterEvents)
{
    Grid().SetSelRow(2);
    Grid().SetSelCol(Col::colNumber);
    // Writing the row alone in the lines above raised nothing while no column was selected; the
    // first enter came once both were set. From then on each write leaves the old cell before it
    // enters the new one.
    Grid().SetSelRow(4);
    EXPECT_EQ(View.Log, (QStringList{"enter 2,1", "exit 2,1", "enter 4,1"}));
    // Unlike a click, a written selection does move onto a cell that is shown only.
    Grid().SetSelCol(Col::colName);
    EXPECT_EQ(Grid().SelCol(), Col::colName);
    EXPECT_EQ(View.Log.last(), "exit 4,1") << "a cell shown only raises no enter";
}

TEST(ReportEditFocus, ASelectionTheViewWritesLeavesTheFocusAndDropsNoList)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit;
    TMobsView view;
    layout->addWidget(field);
    layout->addWidget(&view.Report);
    window.resize(640, 360);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(WaitForActive(&window));
    field->setFocus();
    view.Report.SetSelRow(1);
    // Reaching this list cell with the arrow key opens its list. Written by the view, the same
    // selection must open nothing and leave the focus with the field.
    view.Report.SetSelCol(TMobsView::colSex);
    EXPECT_EQ(view.Log, QStringList{"enter 1,2"});
    EXPECT_TRUE(field->hasFocus());
    EXPECT_FALSE(view.Report.PickerShowing());
}

TEST_F(ReportEditTest, APressNearAHeaderEdgeResizesTheColumnToItsLeft)
{
    TFairReportBand& header = View.Header();
    const double total = header.TotalColWidth();
    ASSERT_EQ(total, Col::ColCount - 1) << "six columns of 1 and one hidden";
    double asked = -1;
    // The handler gets the new width by reference, and leaving it unchanged accepts it.
    Grid().SetOnColumnResize([&](TFairReport*, TFairReportBand&, int Column, double Current, double& New) {
        EXPECT_EQ(Column, Col::colNumber);
        EXPECT_EQ(Current, 1.0);
        asked = New;
    });
    const QRect sex = Grid().CellRect(header, Col::colSex, 0, true);
    const int y = sex.center().y();
    // The new width is measured from the left edge of the column being resized, not from where the
    // press began.
    const int minimum = header.ColLeft()[Col::colNumber];
    // Three pixels inside the sex column still counts as its left edge, and that edge belongs to
    // the number column.
    QTest::mousePress(View.Panel(), Qt::LeftButton, Qt::NoModifier, QPoint(sex.left() + 3, y));
    EXPECT_EQ(Grid().ResizeColumn(), Col::colNumber);
    QTest::mouseMove(View.Panel(), QPoint(sex.left() + 40, y));
    QTest::mouseRelease(View.Panel(), Qt::LeftButton, Qt::NoModifier, QPoint(sex.left() + 40, y));
    EXPECT_EQ(Grid().ResizeColumn(), -1);

    // Pixels for one unit of column width.
    double scale = Grid().Layout().Width2 / total;
    const double current = 1.0;
    double expected = (sex.left() + 40 - minimum) / scale;
    // The first line gives the width at the old scale, and this adds a share for the change in the
    // total. With six shown columns of 1, a drag to 1.5 gives 1.5 + 6 * 0.5 / 6 = 2.0.
    expected += (Col::ColCount - 1) * (expected - current) / total;
    EXPECT_NEAR(asked, expected, 1e-9);
    EXPECT_NEAR(header.ColWidth(Col::colNumber), expected, 1e-9);
    EXPECT_NEAR(View.Data().ColWidth(Col::colNumber), expected, 1e-9) << "the data band follows";

    // The handler's answer is the one kept.
    Grid().SetOnColumnResize([](TFairReport*, TFairReportBand&, int, double, double& New) { New = 0.5; });
    // The widths have changed, so the grid is painted again before its cells are measured for the
    // next press.
    Grid().grab();
    const QRect number = Grid().CellRect(header, Col::colNumber, 0, true);
    // The edge can be caught from inside the column as well, here one pixel before its right side.
    // The drag of some 30 pixels asks for a wider column, but the handler's 0.5 is what stays.
    QTest::mousePress(View.Panel(), Qt::LeftButton, Qt::NoModifier, QPoint(number.right() - 1, y));
    QTest::mouseRelease(View.Panel(), Qt::LeftButton, Qt::NoModifier, QPoint(number.right() + 30, y));
    EXPECT_EQ(header.ColWidth(Col::colNumber), 0.5);

    // Column 0 has no column to its left.
    Grid().grab();
    const QRect first = Grid().CellRect(header, Col::colName, 0, true);
    QTest::mousePress(View.Panel(), Qt::LeftButton, Qt::NoModifier, QPoint(first.left() + 2, y));
    EXPECT_EQ(Grid().ResizeColumn(), -1);
    QTest::mouseRelease(View.Panel(), Qt::LeftButton, Qt::NoModifier, QPoint(first.left() + 2, y));
}

TEST_F(ReportEditTest, TheWheelScrollsTwentyPixelsANotchAndNeverBelowNought)
{
    // Enough rows to overflow the window, as without a scroll bar there would be nothing to
    // scroll.
    TMobsView view(60);
    ASSERT_TRUE(view.Show());
    ASSERT_TRUE(view.Report.HasScrollBar());
    const auto wheel = [&](int Delta) {
        const QPoint at = view.CellCentre(1, 1);
        // Qt counts 120 for one notch of a common wheel, negative when turned towards the user.
        // The pixel delta is left empty, so the notches alone decide.
        QWheelEvent event(at, view.Panel()->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.Panel(), &event);
        return event.isAccepted();
    };
    // At the top there is nowhere to go, but the grid still accepts the event, so Qt does not pass
    // it to the parent.
    EXPECT_TRUE(wheel(120));
    EXPECT_EQ(view.Report.ScrollPos(), 0);
    wheel(-120);
    EXPECT_EQ(view.Report.ScrollPos(), 20);
    // Two notches in one event: 20 + 2 * 20 = 60.
    wheel(-240);
    EXPECT_EQ(view.Report.ScrollPos(), 60);
    wheel(120);
    EXPECT_EQ(view.Report.ScrollPos(), 40);
    // Ten notches up ask for 200 pixels from position 40, and the position stops at 0.
    wheel(1200);
    EXPECT_EQ(view.Report.ScrollPos(), 0);
}

TEST_F(ReportEditTest, ArrowsScrollTheSelectionIntoViewAndTheEditorLiesOverIt)
{
    TMobsView view(60);
    // A low window, so that row 20 lies below the rows first shown and the arrows must scroll.
    ASSERT_TRUE(view.Show(640, 200));
    view.Click(0, TMobsView::colNumber);
    for (int i = 0; i < 20; ++i)
        view.Key(Qt::Key_Down);
    EXPECT_GT(view.Report.ScrollPos(), 0);
    // Typed before the grid paints again: the box lies where the cell will
    // show.
    view.Type("4");
    const QRect before = view.Report.CellRect(view.Data(), TMobsView::colNumber, 20, true);
    EXPECT_EQ(view.Report.Editor().EditBox()->geometry().topLeft(), before.topLeft() + QPoint(1, 1));
    view.Report.grab();
    // The place worked out before the paint has to equal the painted one, or the box opened above
    // would lie beside its cell.
    EXPECT_EQ(view.Report.CellRect(view.Data(), TMobsView::colNumber, 20, true), before);
    const TLayout& layout = view.Report.Layout();
    // The three heights are stacked from the top, so the last visible pixel is their sum less 1.
    EXPECT_LE(before.bottom(), layout.Height1 + layout.Height2 + layout.Height3 - 1) << "in view";
    view.Key(Qt::Key_Return);
    EXPECT_EQ(view.Mobs[20].Number, 4);

    // Scrolling stores an edit.
    view.Type("9");
    // The box lies over a cell that is about to move, so the edit is stored and closed before it
    // could end up over another row.
    view.Report.SetScrollPos(0);
    EXPECT_FALSE(view.Report.Editor().Active());
    EXPECT_EQ(view.Mobs[20].Number, 9);
}

TEST_F(ReportEditTest, EllipsisAndDoubleClicksReachTheView)
{
    TMobsView view;
    view.Report.SetOnGetCell([&view](TFairReport*, TReportCell& ACell) {
        view.GetCell(ACell);
        if (ACell.BandType() == btData && ACell.Col() == TMobsView::colNumber)
            ACell.SetEllipsis(true);
    });
    ASSERT_TRUE(view.Show());
    // A single click on the button both selects the cell and raises the event; no second click is
    // needed as it is for the editor.
    QTest::mouseClick(view.Panel(), Qt::LeftButton, Qt::NoModifier, view.CellButton(1, TMobsView::colNumber));
    EXPECT_EQ(view.Log, (QStringList{"enter 1,1", "ellipsis 1,1"}));

    view.Log.clear();
    const QPoint at = view.CellCentre(2, TMobsView::colNumber);
    QTest::mouseClick(view.Panel(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view.Panel(), Qt::LeftButton, Qt::NoModifier, at);
    // The clicks around the double click bring entries of their own, so the log is searched and
    // not compared as a whole.
    EXPECT_TRUE(view.Log.contains("dblclick 2,1")) << view.Log.join(", ").toStdString();
    EXPECT_TRUE(view.Report.Editor().Active()) << "a double click opens the editor";
}

// Moving the selection repaints two cells: the view is asked about the cell
// the arrow passes to, once more as the selection lands there, and about
// the old and the new cell as they are painted, not about the whole body.
TEST(ReportEditSpeed, AnArrowKeyAsksAboutTheCellsItPassesAndTheTwoItRepaints)
{
    // With this many rows, a repaint of all the visible cells would stand out from the few
    // questions expected.
    TMobsView view(2000);
    ASSERT_TRUE(view.Show(640, 400));
    view.Report.SetSelRow(10);
    view.Report.SetSelCol(TMobsView::colWeaned);
    // Lets the repaints still due from the lines above finish before the count starts.
    QApplication::processEvents();
    view.Questions = 0;
    view.Key(Qt::Key_Right);
    // Updates are painted from the event loop, so the two repainted cells are counted only after
    // this.
    QApplication::processEvents();
    EXPECT_EQ(view.Report.SelCol(), TMobsView::colDate);
    EXPECT_EQ(view.Questions, 1 + 1 + 2);

    view.Report.SetSelCol(TMobsView::colNumber);
    QApplication::processEvents();
    view.Questions = 0;
    view.Key(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(view.Report.SelRow(), 11);
    EXPECT_EQ(view.Questions, 1 + 1 + 2);
}

TEST(ReportEditLife, FewerGroupsStoreTheEditFirstAndForgetTheirBands)
{
    TMobsView view;
    view.Report.SetGroupCount(2);
    ASSERT_TRUE(view.Show());
    view.Report.SetSelGroup(1);
    view.Report.SetSelRow(1);
    view.Report.SetSelCol(TMobsView::colNumber);
    view.Type("77");
    ASSERT_TRUE(view.Report.Editor().Active());
    // The edit is in group 1, which this call removes, so it has to be stored while the group's
    // band still exists.
    view.Report.SetGroupCount(1);
    EXPECT_EQ(view.Mobs[1].Number, 77);
    EXPECT_FALSE(view.Report.Editor().Active());
    // Both calls come after the band is gone: the editor must have let go of it and find nothing
    // left to do.
    view.Report.FinishEditing();
    view.Report.Editor().DeActivate(true, true);
}

TEST(ReportEditLife, AGridFreedWhileEditingOrPickingStoresNothingAndLeavesNoHook)
{
    // One round frees the grid with the edit box open, the other with the list showing.
    for (const bool picker : {false, true}) {
        auto view = std::make_unique<TMobsView>();
        ASSERT_TRUE(view->Show());
        view->Click(1, TMobsView::colNumber);
        if (picker) {
            view->Click(1, TMobsView::colSex);
            ASSERT_TRUE(view->Report.ListForm().isVisible());
        } else {
            view->Type("3");
            ASSERT_TRUE(view->Report.Editor().Active());
        }
        view.reset();
        // The list counted as the current popup, and it must not stay registered once it is freed
        // with its grid.
        EXPECT_EQ(TcePopupPanel::Current(), nullptr);
        // Presses reach widgets again.
        QPushButton button;
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
        button.show();
        // A hook left behind by the list could swallow this press, and the count would stay 0.
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(clicks, 1);
    }
}

} // namespace
