/*
 * Checks the cover view against the first plan of a sample farm: its table, chart, list of
 * measurements, editor, export and printing. The fixture gives that plan known pasture figures and
 * clears the undo steps. A test then adds its own measurements to the plan, opens the view, acts
 * on it by typing or mouse clicks, and compares what is shown with the plan's blocks, model and
 * event list. Data changed after the opening is brought into the view by a refresh before cells
 * are read again. The search for a new measurement's day is tested without a view.
 */
#include "controls/fields/TavlDateEdit.h"
#include "controls/plot/PlotPanel.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/land/Block.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/PrintTestTools.h"
#include "views/pasture/FrameCover.h"
#include "views/pasture/FrameCoverEvent.h"
#include "views/pasture/FrameCoverEvents.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QPushButton>

namespace {

using Col = TFrameCover;
constexpr int Table = TFrameCover::TableGroup;
// Equal to 0x808080. A forecast cell takes this text colour while no measurement falls on the last
// day of its period.
constexpr TColor Grey = 8421504;

// Gives the whole day number that events hold, so a date can be compared with DateInt() and two
// dates can be subtracted to count the days between them.
int Day(int Year, int Month, int DayOfMonth)
{
    return DayNumber(EncodeDate(Year, Month, DayOfMonth));
}

// The sample's block on 100 ha growing 30 kg a day from 1500 kg.
void GrowPasture(TPlan& Plan)
{
    TBlock* block = Plan.Blocks().Blocks(0);
    block->Paddocks().SetArea(100);
    const TMonthList& run = Plan.Cal()->Run().Months();
    // Growth is set month by month over the calendar's run range, not its display range, so the
    // months that the model runs through outside the table get the same 30 kg.
    for (int i = 0; i < run.Count(); ++i)
        block->SetPGRBase(run.Months(i)->Code(), 0, 30);
    block->Paddocks().SetInitialCover(1500);
}

class CoverView : public TPastureViewTest
{
protected:
    void SetUp() override
    {
        Plan = Farm->Plans().Plans(0);
        GrowPasture(*Plan);
        // Comes after the pasture is set up, so that the undo messages a test reads stem from its
        // own actions.
        ForgetSteps();
    }
    // Reads a cell of the table's body, without its header rows. Row 0 is the Start row, so in the
    // monthly table row r is the r-th month. The report is asked at each call, so a call after
    // Refresh sees the new state.
    TCellSeen Data(TFrameCover& View, int Row, int Column)
    {
        return CellOf(*View.FairReport(), Table, btData, Row, Column);
    }
    // Writes straight to the plan's event list, past the view and its editor. Call it before the
    // view opens, or refresh the view afterwards. The event is returned so that a test can change
    // it further or compare pointers.
    TCoverEvent* AddEvent(int DayNumber, float Cover)
    {
        TCoverEvent* event = Plan->Cover().Events().AddItem();
        event->SetEventDate(DayNumber);
        event->SetBestCover(Cover);
        return event;
    }
    // The texts of the view's list in display order. An entry in square brackets is one that the
    // list marks off from the others, such as a cover of 150 kg.
    QStringList Listed(TFrameCover& View) { return ListEntries(*View.Events()->List()); }
    // Ewes that the cover measured bare on 1 September leaves short.
    void LeaveTheEwesShortInSeptember()
    {
        // The larger flock is needed as well as the low cover: together they make one month
        // infeasible, which the table must then show in red.
        Plan->Enterprises().Enterprises(0)->Mobs().Mobs(0)->Events().Initial().SetBaseNumber(2000);
        AddEvent(Day(2014, 9, 1), 500);
    }

    // Borrowed from the farm's list of plans in SetUp; the fixture does not delete it.
    TPlan* Plan = nullptr;
};

} // namespace

// The display runs from July 2014 to June 2015, so row r shows display month r - 1 and row 0 holds
// the opening cover. Expected texts are computed from the plan at run time, so the test follows
// the model's figures instead of fixing them.
TEST_F(CoverView, AMonthlyTableHasAStartRowAndOneRowAMonth)
{
    LeaveTheEwesShortInSeptember();
    auto view = Open<TFrameCover>(Farm, 1200, 800);
    EXPECT_EQ(view->Plan(), Plan) << "a farm without Actual shows its Plan";
    TFairReport& grid = *view->FairReport();
    EXPECT_EQ(grid.SelGroup(), Table);
    EXPECT_EQ(RowOf(grid, Table, btColHeader, 0, Col::ColumnCount),
              (QStringList{"Date", "Cover kgDM/ha", "", "", "Growth"}));
    EXPECT_EQ(RowOf(grid, Table, btColHeader, 1, Col::ColumnCount),
              (QStringList{"", "Minimum", "Forecast", "Forecast", "kgDM/ha/d"}));
    // One Start row and twelve months. An assertion, because the rows below are read by index.
    ASSERT_EQ(grid.Groups(Table).Data().RowCount(), 13);
    EXPECT_EQ(Data(*view, 0, Col::colDate).Text, "Start");
    EXPECT_EQ(Data(*view, 1, Col::colDate).Text, "31 Jul");
    EXPECT_EQ(Data(*view, 12, Col::colDate).Text, "30 Jun");
    TModelPeriodList& periods = Plan->Model().Periods();
    // Month codes are the year times 100 plus the month, so 201407 is July 2014, the first month
    // shown. The opening cover is the start cover of that month's model period, rounded to whole
    // kilograms.
    EXPECT_EQ(Data(*view, 0, Col::colForecast).Text,
              QString::number(periods.MonthsByCode(201407, 0)->Data().Pasture().StartCover(), 'f', 0));
    EXPECT_EQ(Data(*view, 0, Col::colForecast).State, csEditable);
    EXPECT_EQ(Data(*view, 0, Col::colGrowth).Text, "") << "no growth at the start";
    for (int r = 1; r <= 12; ++r) {
        const int code = Farm->Cal()->Display().Months().Months(r - 1)->Code();
        const TCellSeen forecast = Data(*view, r, Col::colForecast);
        EXPECT_EQ(forecast.Text, QString::number(Plan->Blocks().DisplayEndCover(code, 0), 'f', 0)) << r;
        EXPECT_EQ(forecast.State, csEditable);
        EXPECT_EQ(forecast.Color, clWhite) << "editable cells are white";
        EXPECT_EQ(forecast.TextColor, Grey) << "no measurement at a month's end";
        // Only in September, from its bare cover on, do the ewes go short:
        // its minimum alone is red.
        ASSERT_EQ(periods.MonthsByCode(code, 0)->Feasible(), code != 201409) << r;
        // Comparing two truth values checks both directions: September's minimum must be red, and
        // the minimum of the other eleven months must not be.
        EXPECT_EQ(Data(*view, r, Col::colMinimum).TextColor == clRed, code == 201409) << r;
        const float modified = Plan->Blocks().PGRModified(code, 0);
        // The two growth rates count as different when they differ at the one decimal shown. 29.96
        // and 30.04 both become 300 and count as equal, while 30.04 and 30.06 become 300 and 301
        // and colour the cell.
        const bool differs =
            std::lround(10 * modified) != std::lround(10 * Plan->Blocks().PGRAdjusted(code, 0));
        EXPECT_EQ(Data(*view, r, Col::colGrowth).TextColor == 0xFF0000, differs) << r;
        EXPECT_EQ(Data(*view, r, Col::colGrowth).Text, QString::number(modified, 'f', 1)) << r;
    }
}

TEST_F(CoverView, TheDateHeaderSwitchesToThirdsOfMonths)
{
    auto view = Open<TFrameCover>(Plan, 1200, 800);
    TFairReport& grid = *view->FairReport();
    // Painted once first, so that the cell's rectangle is asked of a grid that has been laid out.
    grid.grab();
    const QRect header = grid.CellRect(grid.Groups(Table).ColHeader(), Col::colDate, 0, true);
    // The click goes to the panel that paints the cells, as the rectangle is in that panel's
    // coordinates. The middle of the header is enough; the toggle itself need not be hit.
    QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, header.center());
    ASSERT_TRUE(view->TenDaily());
    // One Start row and three rows for each of twelve months: 1 + 12 * 3 = 37.
    ASSERT_EQ(grid.Groups(Table).Data().RowCount(), 37);
    // September is the third month: rows 7 to 9.
    EXPECT_EQ(Data(*view, 7, Col::colDate).Text,
              FormatDateTime(QStringLiteral("mmm"), EncodeDate(2014, 9, 1)) + " 10");
    EXPECT_EQ(Data(*view, 8, Col::colDate).Text, "20");
    EXPECT_EQ(Data(*view, 9, Col::colDate).Text, "30");
    // The middle row of a month has no line above or below it; the line that closes the month
    // belongs to its third row.
    EXPECT_FALSE(Data(*view, 8, Col::colDate).FrameTop) << "a month's thirds read as one block";
    EXPECT_FALSE(Data(*view, 8, Col::colDate).FrameBottom);
    EXPECT_TRUE(Data(*view, 9, Col::colDate).FrameBottom);
    // The second argument picks the third of the month, here the second one, which ends on the
    // 20th. The monthly table passes 0 for the whole month.
    EXPECT_EQ(Data(*view, 8, Col::colForecast).Text,
              QString::number(Plan->Blocks().DisplayEndCover(201409, 2), 'f', 0));

    TypeIntoCell(grid, Table, btData, 8, Col::colForecast, QStringLiteral("2300"));
    EXPECT_TRUE(Plan->Cover().Events().EventOn(Day(2014, 9, 20))) << "the third's last day";
}

// In a narrow view the "Date" header keeps its whole word clear of the
// month toggle drawn at the cell's right.
TEST_F(CoverView, TheDateHeaderTextStaysClearOfItsToggle)
{
    // 760 wide instead of the 1200 of the other tests, to leave the date column little room.
    auto view = Open<TFrameCover>(Plan, 760, 600);
    TFairReport& grid = *view->FairReport();
    grid.grab();
    const QRect header = grid.CellRect(grid.Groups(Table).ColHeader(), Col::colDate, 0, true);
    QPicture picture;
    // Rendering into a QPicture records the drawing commands, so the text's position and font can
    // be read back exactly instead of being guessed from pixels.
    grid.PaintPanel()->render(&picture);
    const std::vector<TDrawnText> texts = TextsOf(picture);
    const auto date =
        std::find_if(texts.begin(), texts.end(), [](const TDrawnText& T) { return T.Text == "Date"; });
    ASSERT_NE(date, texts.end());
    // The right edge is the drawing position plus the text's advance, measured in the font it was
    // drawn with.
    const double right = date->Point.x() + QFontMetricsF(date->Font).horizontalAdvance(date->Text);
    EXPECT_GE(date->Point.x(), header.left());
    // Sixteen pixels at the right are kept for the toggle. QRect::right() is left + width - 1, so
    // a header 60 wide starting at 0 has its right at 59 and the word must end by 43.
    EXPECT_LE(right, header.right() - 16) << header.width();
}

// A typed forecast is a measurement on the month's last day: a new value
// adds it, the value shown changes nothing, 0 deletes it; a text that is
// no number is refused with a message and writes nothing.
TEST_F(CoverView, ATypedForecastBecomesTheMonthEndMeasurement)
{
    auto view = Open<TFrameCover>(Plan, 1200, 800);
    TFairReport& grid = *view->FairReport();
    TCoverEventList& events = Plan->Cover().Events();
    const int augustEnd = Day(2014, 8, 31);

    // The cell shows a rounded figure. If the forecast is 1512.4, the cell reads 1512, and typing
    // 1512 back must not turn the rounding into a measurement.
    TypeIntoCell(grid, Table, btData, 2, Col::colForecast, Data(*view, 2, Col::colForecast).Text);
    EXPECT_EQ(events.Count(), 0) << "the cover shown, to the kg, changes nothing";

    TypeIntoCell(grid, Table, btData, 2, Col::colForecast, QStringLiteral("2500"));
    // Stops the test here if nothing was added, since the first event is read next.
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events.Events(0)->DateInt(), augustEnd);
    EXPECT_FLOAT_EQ(events.Events(0)->BestCover(), 2500);
    // The typed value is in the plan by now; the refresh makes the cell's text and colour follow
    // it.
    view->Refresh();
    EXPECT_EQ(Data(*view, 2, Col::colForecast).Text, "2500");
    EXPECT_NE(Data(*view, 2, Col::colForecast).TextColor, Grey);

    TypeIntoCell(grid, Table, btData, 2, Col::colForecast, QStringLiteral("12 kg"));
    // Lets pending events run, so that a message posted for later has been shown before it is
    // looked for.
    QApplication::processEvents();
    EXPECT_TRUE(WasShown(UI, QStringLiteral("\"12 kg\" is not a valid number")));
    EXPECT_FLOAT_EQ(events.Events(0)->BestCover(), 2500);

    TypeIntoCell(grid, Table, btData, 2, Col::colForecast, QStringLiteral("0"));
    EXPECT_FALSE(events.EventOn(augustEnd));
    view->Refresh();
    EXPECT_EQ(Data(*view, 2, Col::colForecast).TextColor, Grey);
}

TEST_F(CoverView, TheStartRowWritesTheBlocksOpeningCover)
{
    auto view = Open<TFrameCover>(Plan, 1200, 800);
    TypeIntoCell(*view->FairReport(), Table, btData, 0, Col::colForecast, QStringLiteral("1850"));
    EXPECT_FLOAT_EQ(Plan->Blocks().InitialCover(), 1850);
    // The opening cover belongs to the blocks. Unlike a month row, the Start row must not create a
    // measurement.
    EXPECT_EQ(Plan->Cover().Events().Count(), 0);

    // Plan and view each have a lock of their own, and both are set before the refresh. Start row
    // and month rows then change from editable to display cells.
    Plan->SetLocked(true);
    view->SetLocked(true);
    view->Refresh();
    EXPECT_EQ(Data(*view, 0, Col::colForecast).State, csDisplay);
    EXPECT_EQ(Data(*view, 3, Col::colForecast).State, csDisplay);
}

// The chart draws a bar and a minimum segment per model period, and a dot
// only for measurements of at least 200 kg.
TEST_F(CoverView, TheChartDrawsPeriodsAndMeasurementsOfEnoughCover)
{
    // Below the limit of 200 kg, so it gets no dot in the chart, but it still appears in the list,
    // greyed and in brackets.
    AddEvent(Day(2014, 10, 15), 150);
    AddEvent(Day(2014, 11, 30), 1900);
    auto view = Open<TFrameCover>(Plan, 1200, 800);
    const TCoverSeries series = view->PlotSeries();
    const int periods = Plan->Model().Periods().Display()->Count();
    ASSERT_EQ(static_cast<int>(series.Cover.size()), periods);
    ASSERT_EQ(static_cast<int>(series.Minimum.size()), periods);
    // The horizontal axis counts days from the start of the display, so the first bar begins at 0
    // and the last ends at 365, after 30 June 2015.
    EXPECT_FLOAT_EQ(series.Cover.front().X0, 0);
    EXPECT_FLOAT_EQ(series.Cover.back().X1, 365);
    ASSERT_EQ(series.Measured.size(), 1u);
    // A measurement stands at the end of its day, hence the added 1. From 1 July to 30 November is
    // 152 days, so the dot is at 153, which is 31 + 31 + 30 + 31 + 30.
    EXPECT_FLOAT_EQ(series.Measured[0].X, static_cast<float>(Day(2014, 11, 30) - Day(2014, 7, 1) + 1));
    EXPECT_FLOAT_EQ(series.Measured[0].Y, 1900);
    for (const TCoverSeries::TSegment& segment : series.Minimum)
        EXPECT_TRUE(segment.Color == 0xFF0000 || segment.Color == clRed);
    EXPECT_EQ(Listed(*view), (QStringList{"[15 Oct 14 Cover 150]", "30 Nov 14 Cover 1900"}));
    EXPECT_TRUE(view->Events()->List()->Items(0)->Grayed());
    EXPECT_FALSE(view->Events()->List()->Items(1)->Grayed());
}

TEST_F(CoverView, TheListHoldsMeasurementsFromTheDayBeforeTheRange)
{
    // The display begins on 1 July 2014 and ends on 30 June 2015. The first event is two days
    // before it and the third one day after it, so both are left out; the one on the eve stays.
    AddEvent(Day(2014, 6, 29), 1500);
    AddEvent(Day(2014, 6, 30), 1600);
    AddEvent(Day(2015, 7, 1), 1700);
    auto view = Open<TFrameCover>(Plan, 1200, 800);
    EXPECT_EQ(Listed(*view), QStringList{"[30 Jun 14 Cover 1600]"});
    // The list's first row is the plan's second event, so a row number is not an index into the
    // plan's events. The entry is selected on opening, without a click.
    EXPECT_EQ(view->Events()->SelEvent(), Plan->Cover().Events().Events(1));
}

// A day of the month that the display's month lacks (29 February) takes
// the month's last day.
TEST_F(CoverView, NewMeasurementsTakeTheFirstFreeDay)
{
    TCalendar& calendar = *Farm->Cal();
    TCoverEventList& events = Plan->Cover().Events();
    const TMonthRange& display = calendar.Display();
    struct TCase
    {
        // A month code to place the measurement in, or 0 to take month and day from Today.
        int MonthCode;
        // The year is not used: 12 October 2020 gives 12 October 2014, the October inside the
        // display.
        QDate Today;
        // A day that already has a measurement, or 0 for none.
        int Taken;
        int Expected;
    };
    const TCase cases[] = {
        {201409, QDate(2020, 1, 5), 0, Day(2014, 9, 30)},
        {201409, QDate(2020, 1, 5), Day(2014, 9, 30), Day(2014, 9, 1)},
        {0, QDate(2020, 10, 12), 0, Day(2014, 10, 12)},
        {0, QDate(2020, 10, 12), Day(2014, 10, 12), Day(2014, 10, 13)},
        {0, QDate(2016, 2, 29), 0, Day(2015, 2, 28)},
    };
    for (const TCase& c : cases) {
        // The cases share the plan's event list, so each one starts by emptying it.
        events.ClearWithoutUndo();
        if (c.Taken != 0) {
            events.AddItem()->SetEventDate(c.Taken);
            if (c.MonthCode > 0)
                events.AddItem()->SetEventDate(Day(2014, 9, 1));
        }
        const int day = TFrameCoverEvents::NewEventDay(events, display, c.MonthCode, c.Today);
        // With a month given, its last day is tried first and then the days from the 1st on. Here
        // both 30 and 1 September are taken, so the 2nd is expected. The cases without a month
        // code move on to the next day instead, from 12 to 13 October.
        const int expected = c.Taken != 0 && c.MonthCode > 0 ? Day(2014, 9, 2) : c.Expected;
        EXPECT_EQ(day, expected) << c.MonthCode << " " << c.Today.toString().toStdString();
    }
}

// New adds its own undo step; Delete selects the measurement now at the
// deleted one's place, else the last.
TEST_F(CoverView, NewAndDeleteMeasurements)
{
    AddEvent(Day(2014, 8, 10), 1500);
    AddEvent(Day(2014, 9, 10), 1600);
    AddEvent(Day(2014, 10, 10), 1700);
    // Fixes today at a 10 August, a day that already has a measurement, so New has to move on to
    // the 11th.
    TFrameCoverEvents::SetToday([] { return QDate(2021, 8, 10); });
    auto view = Open<TFrameCover>(Plan, 1200, 800);
    TFrameCoverEvents& list = *view->Events();
    QTest::mouseClick(list.NewButton(), Qt::LeftButton);
    // The replaced date is static and would outlast this test, so it is put back as soon as the
    // click has used it.
    TFrameCoverEvents::SetToday(nullptr);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), "Add Cover Event");
    TCoverEventList& events = Plan->Cover().Events();
    ASSERT_EQ(events.Count(), 4);
    EXPECT_EQ(list.SelEvent()->DateInt(), Day(2014, 8, 11)) << "the 10th is taken";
    EXPECT_TRUE(list.SelEvent()->AverageOnly());
    AfterChange(*view);
    // The new measurement sits between 10 August and 10 September, at index 1, because the list is
    // in date order. Its cover is still 0, so it is shown in brackets.
    EXPECT_EQ(Listed(*view).at(1), "[11 Aug 14 Cover 0]");

    // Deleting the second leaves the third at its place.
    QTest::mouseClick(list.DeleteButton(), Qt::LeftButton);
    AfterChange(*view);
    ASSERT_EQ(events.Count(), 3);
    EXPECT_EQ(list.SelEvent()->DateInt(), Day(2014, 9, 10));
    // Index 2 is 10 October, the last of three. After its deletion nothing stands at that place,
    // so the selection falls back to index 1, 10 September.
    list.List()->Items(2)->SetSelected(true);
    QTest::mouseClick(list.DeleteButton(), Qt::LeftButton);
    AfterChange(*view);
    EXPECT_EQ(list.SelEvent()->DateInt(), Day(2014, 9, 10)) << "after the last, the new last";
    UndoLast();
    view->Refresh();
    // Two were left after the second deletion; undoing that one step brings back one.
    EXPECT_EQ(events.Count(), 3);
}

TEST_F(CoverView, TheEditorEditsAnAverageAndRespectsLocksAndPaddocks)
{
    TCoverEvent* average = AddEvent(Day(2014, 8, 10), 1500);
    TCoverEvent* byPaddock = AddEvent(Day(2014, 9, 10), 0);
    // Marks the second event as measured paddock by paddock, which makes its average read-only in
    // the editor.
    byPaddock->SetAverageOnly(false);
    auto view = Open<TFrameCover>(Plan, 1200, 800);
    TFrameCoverEvents& list = *view->Events();
    auto* editor = dynamic_cast<TFrameCoverEvent*>(list.Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->SelObject(), average);
    EXPECT_TRUE(editor->CalculateButton()->isEnabled());
    EXPECT_FALSE(editor->CoverField()->ReadOnly());
    TypeIntoField(editor->CoverField()->Editor(), QStringLiteral("1750"));
    EXPECT_FLOAT_EQ(average->BestCover(), 1750);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), "Edit Cover");
    // The date can be moved within the calendar's run range; the limits are compared as doubles
    // because dates are held as such.
    EXPECT_DOUBLE_EQ(editor->DateField()->Min(), Farm->Cal()->Run().StartDate());
    EXPECT_DOUBLE_EQ(editor->DateField()->Max(), Farm->Cal()->Run().EndDate());
    // The 12th is still before 10 September, so the order of the list holds and its second entry
    // below remains the event by paddock.
    editor->DateField()->SetDate(Day(2014, 8, 12));
    EXPECT_EQ(average->DateInt(), Day(2014, 8, 12)) << "a picked day becomes the event's date";
    EXPECT_EQ(editor->LastUsedControl(), editor->DateField());

    list.List()->Items(1)->SetSelected(true);
    ASSERT_EQ(list.SelEvent(), byPaddock);
    // Asked for again after the selection changes, and once more after the refresh, because the
    // list may have put another editor in place of the one held.
    editor = dynamic_cast<TFrameCoverEvent*>(list.Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->CoverField()->ReadOnly()) << "covers by paddock change in the calculator only";

    Plan->SetLocked(true);
    view->SetLocked(true);
    view->Refresh();
    editor = dynamic_cast<TFrameCoverEvent*>(list.Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->DateField()->ReadOnly());
    EXPECT_TRUE(editor->CoverField()->ReadOnly());
    EXPECT_EQ(editor->DateField()->palette().color(QPalette::Base), ColorToQColor(14745599));
    EXPECT_FALSE(editor->CalculateButton()->isEnabled()) << "a locked plan opens no calculator";
    EXPECT_FALSE(list.NewButton()->isEnabled());
    EXPECT_FALSE(list.DeleteButton()->isEnabled());
}

TEST_F(CoverView, TheTableExportsAndBothGroupsPrint)
{
    auto view = Open<TFrameCover>(Plan, 1200, 800);
    QStringList lines;
    view->GetCSV1(lines);
    // Two header rows, the Start row and twelve months.
    EXPECT_EQ(lines.size(), 2 + 13) << "the chart is not exported";
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    // The table and the chart are queued as an item each. The queue is shared, so the count is
    // compared with the one taken before and not with 2.
    EXPECT_EQ(PrintInfo().Items().Count(), before + 2);
    EXPECT_TRUE(UI.Messages().empty());
}
