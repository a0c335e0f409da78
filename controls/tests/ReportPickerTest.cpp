/*
 * Opens the pop-up pickers of a report grid with real mouse and key events and checks where they
 * appear, what they offer and what they write back to the rows. Three forms are exercised: an item
 * list, a month calendar and a compact calendar with a check box. A test opens one through a cell,
 * clears the view's log, makes a choice or leaves, and then compares the log and the stored row.
 * Clearing comes right before the action under test, because the log is often compared as a whole.
 */
#include "EditReports.h"
#include "controls/FairDateForm.h"
#include "controls/FairDateForm1.h"
#include "controls/FairListForm.h"

#include <QCalendarWidget>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using Col = TMobsView;

class ReportPickerTest : public ::testing::Test
{
protected:
    TMobsView View;

    // A fatal failure here makes the framework skip the test body, so no test presses on a view
    // that did not show.
    void SetUp() override { ASSERT_TRUE(View.Show()); }

    TFairReport& Grid() { return View.Report; }
    TFairListForm& List() { return View.Report.ListForm(); }
    TFairDateForm& Month() { return View.Report.DateForm(); }
    TFairDateForm1& Compact() { return View.Report.DateForm1(); }

    // A press on a point of a picker, as the mouse gives it.
    static void Press(QWidget* Widget, QPoint At)
    {
        // No release follows, so tests that use this need the picker to act as soon as the button
        // goes down.
        QTest::mousePress(Widget, Qt::LeftButton, Qt::NoModifier, At);
    }
};

TEST_F(ReportPickerTest, AListCellOpensItsListUnderItAtOnceAndAChoiceIsWritten)
{
    // The item "-" becomes the separator but still takes an index: "kg" is 0, the separator 1 and
    // "t" 2.
    View.Sexes = {"kg", "-", "t"};
    View.Click(2, Col::colSex);
    ASSERT_TRUE(List().isVisible());
    EXPECT_EQ(List().Items(), View.Sexes);
    // Two items of 16 and a separator of 3, plus 2 for the form as a whole, give 37.
    EXPECT_EQ(List().height(), 16 + 3 + 16 + 2);
    const QRect cell = Grid().CellRect(View.Data(), Col::colSex, 2, true);
    const QPoint origin = View.Panel()->mapToGlobal(QPoint(0, 0));
    // CellRect() is in the panel's coordinates and a pop-up's position is global, hence the added
    // origin. The list starts one pixel right of the cell's left edge.
    EXPECT_EQ(List().pos(), origin + QPoint(cell.left() + 1, cell.bottom()));
    EXPECT_GE(List().width(), cell.right() - cell.left()) << "at least as wide as the cell";

    // The separator cannot be chosen, by mouse or by key.
    QListWidget* box = List().ListBox();
    Press(box->viewport(), box->visualItemRect(box->item(1)).center());
    EXPECT_TRUE(List().isVisible());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(List().isVisible());
    View.Log.clear();
    Press(box->viewport(), box->visualItemRect(box->item(2)).center());
    EXPECT_FALSE(List().isVisible());
    // Entries name the row first and then the column. The full comparison also proves the order,
    // edit before after, and that nothing else was logged.
    EXPECT_EQ(View.Log, (QStringList{"edit 2,2", "after 2,2 t #2"}));
    EXPECT_EQ(View.Mobs[2].Sex, "t");

    // Space opens it from the keyboard, Escape closes it without a choice.
    View.Log.clear();
    View.Key(Qt::Key_Space);
    ASSERT_TRUE(List().isVisible());
    EXPECT_EQ(List().ItemIndex(), 2) << "on the cell's item";
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(List().isVisible());
    EXPECT_EQ(View.Mobs[2].Sex, "t");
    // A weaker check than comparing the whole log: entries made by opening the list are allowed, a
    // write of the first item is not.
    EXPECT_FALSE(View.Log.join(' ').contains("after 2,2 kg"));
}

TEST_F(ReportPickerTest, ALongListShowsThirteenItemsAndItsScrollBar)
{
    View.Sexes.clear();
    for (int i = 0; i < 20; ++i)
        View.Sexes << QStringLiteral("Class %1").arg(i);
    View.Click(1, Col::colSex);
    ASSERT_TRUE(List().isVisible());
    // The height stops growing at thirteen items: 13 * 16 + 2 = 210, where all twenty would take
    // 322.
    EXPECT_EQ(List().height(), 13 * 16 + 2);
    const int text = QFontMetrics(List().ListBox()->font()).horizontalAdvance("Class 19  ");
    const int bar = List().style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The text counts for at least 100 pixels, and the scroll bar is added beside it so that it
    // covers no item. Only a lower bound is tested, since a wide cell may widen the list further.
    EXPECT_GE(List().width(), std::max(text, 100) + bar + 2);
    EXPECT_TRUE(List().ListBox()->verticalScrollBar()->isVisible());
}

TEST_F(ReportPickerTest, ACellNearTheScreensBottomOpensItsPickerAbove)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableVirtualGeometry();
    // With 120 pixels left below the report's top, a list under row 4 would run off the screen.
    View.Report.move(screen.left() + 20, screen.bottom() - 120);
    QApplication::processEvents();
    // Grabbing paints the report at once, so its layout is up to date before the click is aimed at
    // a cell.
    View.Report.grab();
    View.Click(4, Col::colSex);
    ASSERT_TRUE(List().isVisible());
    const QRect cell = Grid().CellRect(View.Data(), Col::colSex, 4, true);
    const int below = View.Panel()->mapToGlobal(QPoint(0, cell.bottom())).y();
    // Opening above means ending at the cell's bottom edge, not at its top, so the list covers the
    // cell itself.
    EXPECT_EQ(List().y(), below - List().height());
    EXPECT_LE(List().geometry().bottom(), screen.bottom());
}

TEST_F(ReportPickerTest, TheMonthCalendarWritesThePickedDayWithinTheCellsLimits)
{
    View.Click(1, Col::colDate);
    EXPECT_FALSE(Month().isVisible()) << "not from the cell's text";
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, View.CellButton(1, Col::colDate));
    ASSERT_TRUE(Month().isVisible());
    EXPECT_EQ(Month().MonthCalendar()->selectedDate(), QDate(2024, 3, 2));
    View.Log.clear();
    Month().MonthCalendar()->setSelectedDate(QDate(2024, 3, 20));
    // setSelectedDate() does not emit clicked(), so the signal a mouse click would give is sent by
    // hand. Selecting a day alone must not close the calendar.
    emit Month().MonthCalendar()->clicked(QDate(2024, 3, 20));
    EXPECT_FALSE(Month().isVisible());
    EXPECT_EQ(View.Log, (QStringList{"edit 1,4", "after 1,4 2024-03-20"}));

    // Limits come from the cell; Enter chooses.
    View.MinDate = EncodeDate(2024, 3, 10);
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, View.CellButton(1, Col::colDate));
    ASSERT_TRUE(Month().isVisible());
    EXPECT_EQ(Month().MonthCalendar()->minimumDate(), QDate(2024, 3, 10));
    Month().MonthCalendar()->setSelectedDate(QDate(2024, 3, 12));
    // QCalendarWidget handles keys in its inner table view, so Return is sent to that child and
    // not to the calendar.
    QTest::keyClick(Month().MonthCalendar()->findChild<QTableView*>(), Qt::Key_Return);
    EXPECT_FALSE(Month().isVisible());
    EXPECT_EQ(View.Mobs[1].Date, EncodeDate(2024, 3, 12));
}

TEST_F(ReportPickerTest, TheCompactCalendarGreysDaysBeforeItsMinimumAndItsArrowBack)
{
    View.MinDate = EncodeDate(2024, 1, 10);
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, View.CellButton(1, Col::colShorn));
    ASSERT_TRUE(Compact().isVisible()) << "mob 2 is not shorn, but the box shows";
    // Mob 2 is not shorn: only the check box shows.
    EXPECT_FALSE(Compact().Checked());
    EXPECT_FALSE(Compact().CheckRect().isEmpty());
    // An empty rectangle means that a day or an arrow is not on offer. This lets the test ask what
    // can be pressed without looking at painted pixels.
    for (int day = 1; day <= 31; ++day)
        EXPECT_TRUE(Compact().DayRect(day).isEmpty()) << day;
    EXPECT_TRUE(Compact().LeftRect().isEmpty());

    // Ticking shows the month and stays open.
    Press(&Compact(), Compact().CheckRect().center());
    EXPECT_TRUE(Compact().isVisible());
    EXPECT_TRUE(Compact().Checked());
    for (int day = 1; day <= 9; ++day)
        EXPECT_TRUE(Compact().DayRect(day).isEmpty()) << day;
    EXPECT_FALSE(Compact().DayRect(10).isEmpty());
    // December 2023 lies wholly before 10 January 2024, so the left arrow goes. No upper limit is
    // set here, and the right one stays.
    EXPECT_TRUE(Compact().LeftRect().isEmpty()) << "no way back before the minimum";
    EXPECT_FALSE(Compact().RightRect().isEmpty());

    // A grey day cannot be picked; an arrow moves the month.
    Press(&Compact(), QPoint(Compact().DayRect(10).left() - 40, Compact().DayRect(10).center().y()));
    // Day 9 has no rectangle to aim at, so the press was placed from day 10's: same row, 40 pixels
    // to the left, among the grey days.
    EXPECT_TRUE(Compact().isVisible());
    Press(&Compact(), Compact().RightRect().center());
    EXPECT_EQ(Compact().Month(), 2);
    // From February the way back is open again, because January still has days from the 10th on.
    EXPECT_FALSE(Compact().LeftRect().isEmpty());
    View.Log.clear();
    Press(&Compact(), Compact().DayRect(14).center());
    EXPECT_FALSE(Compact().isVisible());
    EXPECT_EQ(View.Log, (QStringList{"edit 1,5", "after 1,5 2024-02-14 on"}));

    // Unticking chooses "no date".
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, View.CellButton(1, Col::colShorn));
    ASSERT_TRUE(Compact().isVisible());
    View.Log.clear();
    Press(&Compact(), Compact().CheckRect().center());
    EXPECT_FALSE(Compact().isVisible());
    // Unlike ticking, unticking closes the picker at once. The day stays in the entry, and only
    // "off" tells that there is no date.
    EXPECT_EQ(View.Log, (QStringList{"edit 1,5", "after 1,5 2024-02-14 off"}));
}

TEST_F(ReportPickerTest, ALongMonthStartingOnSaturdaySharesItsFirstRow)
{
    // March 2025 starts on a Saturday and has 31 days.
    TFairDateForm1 picker;
    // The form works without a report. Weeks start on Sunday, so day 1 takes the seventh column,
    // and 6 + 31 = 37 cells are needed where five rows hold 35. Days 30 and 31 wrap to the first
    // two cells of the first row.
    picker.SetDate(EncodeDate(2025, 3, 15));
    const QRect first = picker.DayRect(1);
    EXPECT_EQ(picker.DayRect(30).top(), first.top());
    EXPECT_EQ(picker.DayRect(31).top(), first.top());
    EXPECT_EQ(picker.DayRect(30).left(), picker.DayRect(2).left()) << "Sunday's column";
    EXPECT_EQ(picker.DayRect(31).left(), picker.DayRect(3).left()) << "Monday's column";
    // Day 29 takes the 35th cell, the last of the fifth row, which must still lie inside the form.
    EXPECT_LT(picker.DayRect(29).top(), picker.height());
    EXPECT_GT(picker.DayRect(29).top(), first.top());
}

TEST_F(ReportPickerTest, OnlyOnePickerShowsAndAMoveOfTheSelectionClosesItWithoutAChoice)
{
    View.Click(1, Col::colSex);
    ASSERT_TRUE(List().isVisible());
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, View.CellButton(3, Col::colDate));
    EXPECT_FALSE(List().isVisible());
    EXPECT_EQ(Grid().SelRow(), 1) << "the press that closes the list reaches nothing";
    EXPECT_EQ(View.Mobs[1].Sex, "Ewe");

    // The same click is repeated because the first one was used up in closing the list; only now
    // does it reach the cell's button.
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, View.CellButton(3, Col::colDate));
    ASSERT_TRUE(Month().isVisible());
    View.Log.clear();
    Grid().SetSelCol(Col::colSex);
    EXPECT_FALSE(Month().isVisible()) << "moving the selection closes the picker";
    EXPECT_FALSE(View.Log.join(' ').contains("after")) << "and chooses nothing";
    EXPECT_FALSE(List().isVisible()) << "a selection written by the view drops no list";
    // The selection has to leave the list column and come back, since only arriving there by key
    // opens the list.
    View.Key(Qt::Key_Left);
    View.Key(Qt::Key_Right);
    EXPECT_TRUE(List().isVisible()) << "arriving by key, the list cell opens its own";
    EXPECT_FALSE(Month().isVisible());
}

// Leaving the list, by a press outside it or by the focus moving away,
// chooses nothing, whatever item the mouse passed over last; leaving a
// calendar chooses the date it shows. The press reaches nothing else.
TEST_F(ReportPickerTest, APressOutsideAPickerClosesTheListAndChoosesACalendarsDate)
{
    const QPoint elsewhere = View.CellCentre(4, Col::colName);
    View.Click(1, Col::colSex);
    ASSERT_TRUE(List().isVisible());
    QListWidget* box = List().ListBox();
    // Moving the mouse makes item 3 the current one while the cell still holds "Ewe". Without this
    // difference a wrongly written choice would go unnoticed.
    QTest::mouseMove(box->viewport(), box->visualItemRect(box->item(3)).center());
    ASSERT_EQ(List().ItemIndex(), 3) << "the item under the mouse";
    View.Log.clear();
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, elsewhere);
    EXPECT_FALSE(List().isVisible());
    EXPECT_TRUE(View.Log.filter("after").isEmpty());
    EXPECT_EQ(View.Mobs[1].Sex, "Ewe") << "the cell keeps its item";
    EXPECT_EQ(Grid().SelRow(), 1) << "the press moves no selection";

    View.Click(2, Col::colSex);
    ASSERT_TRUE(List().isVisible());
    QTest::mouseMove(box->viewport(), box->visualItemRect(box->item(3)).center());
    View.Log.clear();
    View.Panel()->setFocus();
    // Focus changes may be handled after setFocus() returns, so the closing is waited for instead
    // of checked at once.
    ASSERT_TRUE(WaitFor([&] { return !List().isVisible(); }, "the list to close as the focus leaves it"));
    EXPECT_TRUE(View.Log.filter("after").isEmpty());
    EXPECT_EQ(View.Mobs[2].Sex, "Ewe");

    // The month calendar: the day it shows.
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, View.CellButton(1, Col::colDate));
    ASSERT_TRUE(Month().isVisible());
    // The day is only shown, neither clicked nor entered, so the write below can come from nothing
    // but leaving the calendar.
    Month().MonthCalendar()->setSelectedDate(QDate(2024, 3, 25));
    View.Log.clear();
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, elsewhere);
    EXPECT_FALSE(Month().isVisible());
    EXPECT_EQ(View.Log, (QStringList{"edit 1,4", "after 1,4 2024-03-25"}));

    // The compact calendar: its date and its tick, also when the press
    // comes to the pop-up itself, as the platform gives it.
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, View.CellButton(2, Col::colShorn));
    ASSERT_TRUE(Compact().isVisible());
    ASSERT_TRUE(Compact().Checked());
    Press(&Compact(), Compact().RightRect().center());
    View.Log.clear();
    // Negative coordinates lie left of and above the form, which is how a pop-up that receives all
    // presses sees one outside itself.
    Press(&Compact(), QPoint(-20, -20));
    EXPECT_FALSE(Compact().isVisible());
    EXPECT_EQ(View.Log, (QStringList{"edit 2,5", "after 2,5 2024-02-10 on"}));

    // Escape still closes without a choice.
    QTest::mouseClick(View.Panel(), Qt::LeftButton, Qt::NoModifier, View.CellButton(2, Col::colShorn));
    ASSERT_TRUE(Compact().isVisible());
    // Another month is shown first so that Escape has a changed date to drop; the row must keep
    // the 10 February written just before.
    Press(&Compact(), Compact().RightRect().center());
    View.Log.clear();
    QTest::keyClick(&Compact(), Qt::Key_Escape);
    EXPECT_FALSE(Compact().isVisible());
    EXPECT_TRUE(View.Log.filter("after").isEmpty());
    EXPECT_EQ(View.Mobs[2].Shorn, EncodeDate(2024, 2, 10));
}

} // namespace
