/*
 * Follows entries in the cover calculator down to the farm's stored paddocks and cover events, and
 * back up to the grids, hint, chart, printed list and CSV export. A test usually fills Cover
 * first, then calls OpenCalc, which fixes the month and an optional target day, and then types
 * into a field or grid cell. Entry by paddock has to be chosen in the method field and confirmed
 * with MethodValidate before the cover grid is used. File and print questions are answered by
 * scripted dialogs that the fixture owns. The page model of the recording list is tested apart, as
 * plain functions that need no farm.
 */
#include "controls/fields/ListPanel.h"
#include "controls/fields/MouseCalendar.h"
#include "controls/plot/PlotPanel.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Plan.h"
#include "core/stream/Stream.h"
#include "pasture/CoverData.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/tests/PrintTestTools.h"
#include "views/pasture/FrameCoverCalc.h"
#include "views/pasture/FrameCoverEvent.h"
#include "views/pasture/FrmCoverCalc.h"
#include "views/pasture/RecordingList.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Turns a calendar date into the whole day number by which events are found and target days are
// given.
int CalcDay(int Year, int Month, int DayOfMonth)
{
    return DayNumber(EncodeDate(Year, Month, DayOfMonth));
}

// Print dialogs that answer as told and count what they were asked.
class TAnsweringPrintDialogs : public IPrintDialogs
{
public:
    // Gives the same answer as the printer question but is not counted: Asked goes up in
    // ChoosePrinter alone.
    bool PageSetup(IPrintDevice&, QWidget*) override { return Answer; }
    bool ChoosePrinter(IPrintDevice&, QWidget*) override
    {
        ++Asked;
        return Answer;
    }
    bool Answer = true;
    int Asked = 0;
};

// Plan and Cover point into the farm. A calculator is handed the addresses of Files and Printing,
// so it must not outlive the fixture; the tests keep theirs in local variables.
class CoverCalc : public TPastureViewTest
{
protected:
    void SetUp() override
    {
        Plan = Farm->Plans().Plans(0);
        Cover = &Plan->Cover();
        ForgetSteps();
    }

    // The calculator on October 2014 of the sample farm, as its window shows it.
    std::unique_ptr<TFrameCoverCalc> OpenCalc(int TargetDate = 0)
    {
        // The dialogs, cover, year, month and target are in place before the frame is shown,
        // because FormShow works from them when it picks the day.
        auto calc = std::make_unique<TFrameCoverCalc>();
        calc->SetFileDialogs(&Files);
        calc->SetPrintDialogs(&Printing);
        calc->SetCover(Cover);
        calc->SetYear(2014);
        calc->SetMonth(10);
        // A target of 0 stands for no target and is not passed on.
        if (TargetDate > 0)
            calc->SetTargetDate(TargetDate);
        calc->resize(600, 700);
        calc->show();
        // An ASSERT cannot be used in a function that returns a value, so a failed exposure is
        // noted and the set-up goes on.
        EXPECT_TRUE(WaitForExposed(calc.get()));
        // There is no calculator window around the frame here, so its opening step is called by
        // hand.
        calc->FormShow();
        QApplication::processEvents();
        return calc;
    }

    // Writes straight into the cover data, so the tests call it before OpenCalc. Paddocks added
    // this way take walk orders 1, 2, 3 in the order given.
    void AddPaddocks(std::initializer_list<std::pair<const char*, float>> Paddocks)
    {
        for (const auto& [name, area] : Paddocks) {
            TMasterPaddock* paddock = Cover->Paddocks().AddItem();
            paddock->SetName(QString::fromLatin1(name));
            paddock->SetArea(area);
        }
    }

    // Asks the column header band to fill in a cell, as it would for drawing, and returns the sort
    // marker it set. The band type, group, row and column have to be set before GetCell, which
    // works from them. The result is 0 for a column without a marker.
    static int MarkerOf(TFairReport& Grid, int Col)
    {
        TReportCellDraw cell(&Grid);
        cell.SetBandType(btColHeader);
        cell.SetGroup(0);
        cell.SetRow(0);
        cell.SetCol(Col);
        Grid.BandOf(0, btColHeader)->GetCell(cell);
        return cell.SortMarker();
    }

    TPlan* Plan = nullptr;
    TCoverData* Cover = nullptr;
    TScriptedFileDialogs Files;
    TAnsweringPrintDialogs Printing;
};

} // namespace

TEST_F(CoverCalc, ThePaddockTotalCountsThePaddocks)
{
    auto calc = OpenCalc();
    TFairReport& grid = *calc->PaddockGrid();
    // The count is left out while there are no paddocks, and one paddock takes the singular.
    EXPECT_EQ(CellOf(grid, 0, btTotal, 0, 0).Text, "Total");
    calc->NewPaddockClick();
    EXPECT_EQ(CellOf(grid, 0, btTotal, 0, 0).Text, "Total (1 Paddock)");
    calc->NewPaddockClick();
    calc->NewPaddockClick();
    EXPECT_EQ(CellOf(grid, 0, btTotal, 0, 0).Text, "Total (3 Paddocks)");
    // Index 2 is the third paddock: the list counts from 0, the proposed names from 1.
    EXPECT_EQ(Cover->Paddocks().Paddocks(2)->Name(), "Paddock 3");
    EXPECT_EQ(grid.Data().RowCount(), 3);
    EXPECT_EQ(RowOf(grid, 0, btColHeader, 0, 3), (QStringList{"Name", "Area", "Walk"}));
    // The second header row holds units, except under Walk, where it completes the caption "Walk
    // Order".
    EXPECT_EQ(RowOf(grid, 0, btColHeader, 1, 3), (QStringList{"", "ha", "Order"}));
}

// The cover grid repeats the paddock columns, read-only and shaded, before
// the cover typed for the day.
TEST_F(CoverCalc, TheCoverGridShowsThePaddockColumnsBeforeTheCover)
{
    AddPaddocks({{"North", 10}, {"South", 30}});
    auto calc = OpenCalc(CalcDay(2014, 10, 5));
    calc->MethodField()->SetItemIndex(TFrameCoverCalc::MethodByPaddock);
    // Setting the index from code does not stand for a user's choice, so the validation that
    // switches the method is called as well.
    calc->MethodValidate();
    TFairReport& grid = *calc->CoverGrid();
    EXPECT_EQ(RowOf(grid, 0, btColHeader, 0, 4), (QStringList{"Paddock", "Area", "Walk", "Cover"}));
    EXPECT_EQ(RowOf(grid, 0, btColHeader, 1, 4), (QStringList{"", "ha", "Order", "kgDM/ha"}));
    TypeIntoCell(grid, 0, btData, 1, 3, QStringLiteral("1800"));
    EXPECT_EQ(RowOf(grid, 0, btData, 1, 4), (QStringList{"South", "30.0", "2", "1800"}));
    // The same paddock is read from the other grid, which shows that both take their first three
    // columns from one list.
    EXPECT_EQ(RowOf(*calc->PaddockGrid(), 0, btData, 1, 3), (QStringList{"South", "30.0", "2"}));
    // Name, area and walk order can be edited in one place, the paddock grid; the cover grid opens
    // its fourth column alone.
    for (int col = 0; col < 3; ++col) {
        EXPECT_NE(CellOf(grid, 0, btData, 1, col).State, csEditable) << col;
        EXPECT_EQ(CellOf(*calc->PaddockGrid(), 0, btData, 1, col).State, csEditable) << col;
    }
    EXPECT_EQ(CellOf(grid, 0, btData, 1, 3).State, csEditable);
}

TEST_F(CoverCalc, TypedPaddockNamesAndAreasAreStoredAndBadNumbersRefused)
{
    AddPaddocks({{"Top", 10}});
    auto calc = OpenCalc();
    // Page 0 holds the paddock grid, and it is brought to the front before a cell is typed into.
    calc->PageControl()->setCurrentIndex(0);
    QApplication::processEvents();
    TFairReport& grid = *calc->PaddockGrid();
    TypeIntoCell(grid, 0, btData, 0, 0, QStringLiteral("north flat"));
    EXPECT_EQ(Cover->Paddocks().Paddocks(0)->Name(), "North flat") << "only the first letter is raised";
    TypeIntoCell(grid, 0, btData, 0, 1, QStringLiteral("12.5"));
    EXPECT_FLOAT_EQ(Cover->Paddocks().Paddocks(0)->Area(), 12.5f);
    EXPECT_EQ(CellOf(grid, 0, btTotal, 0, 1).Text, "12.5");

    // The refused text must leave the 12.5 typed before it in place, and the message quotes what
    // was typed.
    TypeIntoCell(grid, 0, btData, 0, 1, QStringLiteral("abc"));
    EXPECT_FLOAT_EQ(Cover->Paddocks().Paddocks(0)->Area(), 12.5f)
        << "a text that is no number writes nothing";
    EXPECT_TRUE(WasShown(UI, QStringLiteral("\"abc\" is not a valid number")));
}

TEST_F(CoverCalc, AnAverageCoverMarksItsDayAndZeroDeletesIt)
{
    auto calc = OpenCalc(CalcDay(2014, 10, 12));
    // With no measurement in the month up to the target, the calculator opens on the target day
    // itself.
    ASSERT_EQ(calc->Day(), 12);
    EXPECT_EQ(calc->Event(), nullptr);
    EXPECT_EQ(calc->Hint()->text(), "(no cover measurement)");
    EXPECT_EQ(calc->DayCaption()->text(), "12 Oct 14");

    TypeIntoField(calc->CoverField()->Editor(), QStringLiteral("1800"));
    // The event belongs to the cover's list, and typing 0 further down deletes it, so this pointer
    // must not be used after that.
    TCoverEvent* event = calc->Event();
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->AverageOnly());
    EXPECT_FLOAT_EQ(event->BestCover(), 1800);
    EXPECT_TRUE(calc->DayMarked(12));
    EXPECT_FALSE(calc->DayMarked(13));
    EXPECT_TRUE(calc->Hint()->text().isEmpty());
    // With an average alone the cover axis reaches 1.4 times the cover: 1800 x 1.4 = 2520.
    EXPECT_FLOAT_EQ(calc->Chart()->Plot().AxisLeft().MaxValue(), 1800 * 1.4f);

    TypeIntoField(calc->CoverField()->Editor(), QStringLiteral("0"));
    EXPECT_EQ(calc->Event(), nullptr);
    EXPECT_EQ(Cover->Events().Count(), 0);
    EXPECT_FALSE(calc->DayMarked(12));
}

// An average cover takes at most what a paddock and the pasture model
// hold: beyond it, the model could reach the cover only by growth no block
// has. Typed past it, the field holds it there, and the day keeps the
// cover the field shows.
TEST_F(CoverCalc, AnAverageCoverIsHeldToWhatAPaddockHolds)
{
    auto calc = OpenCalc(CalcDay(2014, 10, 12));
    // The first text lies far past the limit and creates the event; the second lies just past
    // 9999.9 and changes an event that is already there.
    for (const char* typed : {"100000", "10000"}) {
        TypeIntoField(calc->CoverField()->Editor(), QLatin1String(typed));
        ASSERT_NE(calc->Event(), nullptr) << typed;
        EXPECT_LE(calc->Event()->BestCover(), 9999.9f) << typed;
        EXPECT_FLOAT_EQ(calc->CoverField()->Value(), calc->Event()->BestCover())
            << typed << ": the field shows what the day keeps";
    }
}

TEST_F(CoverCalc, TheTargetDayOpensOnTheMonthsLastMeasurementBeforeIt)
{
    Cover->Events().FindOrCreateOn(CalcDay(2014, 10, 14))->SetBestCover(1500);
    Cover->Events().FindOrCreateOn(CalcDay(2014, 10, 25))->SetBestCover(1600);
    // This one lies before each target but in another month, so it must not be picked: target 13
    // stays on the 13th.
    Cover->Events().FindOrCreateOn(CalcDay(2014, 9, 30))->SetBestCover(1700);
    struct TCase
    {
        int Target;
        int Day;
    };
    // Target 20 goes back to the 14th and 31 to the 25th. Target 14 shows that a measurement on
    // the target day itself counts.
    for (const TCase c : {TCase{20, 14}, TCase{14, 14}, TCase{13, 13}, TCase{31, 25}}) {
        auto calc = OpenCalc(CalcDay(2014, 10, c.Target));
        EXPECT_EQ(calc->Day(), c.Day) << "target " << c.Target;
    }
}

TEST_F(CoverCalc, CoversByPaddockAverageByAreaAndDropTheSortMarker)
{
    AddPaddocks({{"North", 10}, {"South", 30}, {"East", 20}});
    auto calc = OpenCalc(CalcDay(2014, 10, 5));
    calc->MethodField()->SetItemIndex(TFrameCoverCalc::MethodByPaddock);
    calc->MethodValidate();
    ASSERT_NE(calc->Event(), nullptr);
    EXPECT_FALSE(calc->Event()->AverageOnly());
    EXPECT_TRUE(calc->CoverGrid()->isVisible());
    EXPECT_TRUE(calc->ExportButton()->isVisible());
    EXPECT_TRUE(calc->CoverField()->ReadOnly());

    TFairReport& grid = *calc->CoverGrid();
    grid.grab();
    // A click on the Name header sorts the list as a user would, which sets both the list's sorted
    // state and the header's marker.
    QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier,
                      grid.CellRect(*grid.BandOf(0, btColHeader), 0, 0, true).center());
    ASSERT_EQ(Cover->Paddocks().Sorted(), psName);
    EXPECT_EQ(MarkerOf(grid, 0), 1);
    // East comes first by name although its walk order is 3, so the row order no longer follows
    // the walk.
    EXPECT_EQ(RowOf(grid, 0, btData, 0, 3), (QStringList{"East", "20.0", "3"}));

    // Sorted by name: East, North, South.
    TypeIntoCell(grid, 0, btData, 0, 3, QStringLiteral("2000"));
    // Row 2 is South. North, in row 1, gets no cover, so that the average and the chart can be
    // seen to leave it out.
    TypeIntoCell(grid, 0, btData, 2, 3, QStringLiteral("1000"));
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(MarkerOf(grid, col), 0) << "column " << col;
    // Entering a cover ends the sorted state but does not move the rows: the 2000 typed for East
    // is still in row 0.
    EXPECT_EQ(Cover->Paddocks().Sorted(), psNone);
    EXPECT_EQ(CellOf(grid, 0, btData, 0, 3).Text, "2000");
    EXPECT_EQ(CellOf(grid, 0, btData, 1, 3).Text, "") << "no cover shows blank";
    // (20 x 2000 + 30 x 1000) / 50
    EXPECT_FLOAT_EQ(calc->Event()->BestCover(), 1400);
    // The bottom axis runs over the measured area, 20 + 30 = 50 ha; North's 10 ha are not in it.
    EXPECT_FLOAT_EQ(calc->Chart()->Plot().AxisBottom().MaxValue(), 50);
    // With covers by paddock the axis ends at 1.1 times the highest cover, 2000, and not at 1.4
    // times the average.
    EXPECT_FLOAT_EQ(calc->Chart()->Plot().AxisLeft().MaxValue(), 2200);
    // Painting the chart once runs its drawing code on a day where one paddock has no cover.
    calc->Chart()->grab();
}

TEST_F(CoverCalc, EveryShowingListsThePaddocksInWalkOrderFirstToLast)
{
    AddPaddocks({{"North", 10}, {"South", 30}, {"East", 20}});
    // East is added last and then put first in the walk, so walk order and order of adding differ.
    Cover->Paddocks().Paddocks(2)->SetWalkOrder(1);
    for (int showing = 0; showing < 2; ++showing) {
        auto calc = OpenCalc();
        EXPECT_EQ(RowOf(*calc->PaddockGrid(), 0, btData, 0, 3), (QStringList{"East", "20.0", "1"}));
        EXPECT_EQ(MarkerOf(*calc->PaddockGrid(), 2), 1);
        // Names sorted twice turn the order round ...
        Cover->Paddocks().SortByName();
        Cover->Paddocks().SortByName();
        // ReverseSort is a static member and outlives the calculator, so the second pass starts
        // with it set and must still list the walk from first to last.
        ASSERT_TRUE(TMasterPaddockList::ReverseSort);
    }
    // ... which the next showing does not keep.
}

TEST_F(CoverCalc, ADayByPaddockWithoutCoversLeavesNoEventOnClose)
{
    AddPaddocks({{"North", 10}});
    {
        // The inner block destroys the calculator, and the count after it shows what closing
        // leaves behind.
        auto calc = OpenCalc(CalcDay(2014, 10, 5));
        calc->MethodField()->SetItemIndex(TFrameCoverCalc::MethodByPaddock);
        calc->MethodValidate();
        // Choosing entry by paddock creates the day's event at once, before a cover is typed;
        // closing has to take the empty event out again.
        EXPECT_EQ(Cover->Events().Count(), 1);
        EXPECT_EQ(calc->Hint()->isVisible(), false) << "with paddocks the grid shows instead";
    }
    EXPECT_EQ(Cover->Events().Count(), 0);
}

TEST_F(CoverCalc, TheArrowsStayInsideTheRunRange)
{
    auto calc = OpenCalc();
    // The month is set directly and not through the arrows, so Refresh is needed before the
    // buttons show the new limits.
    calc->SetMonth(7);
    calc->Refresh();
    EXPECT_FALSE(calc->PreviousButton()->isEnabled()) << "July 2014 opens the run";
    EXPECT_TRUE(calc->NextButton()->isEnabled());
    // The measurement is added while July is shown, so the step into August has to look it up
    // afresh.
    Cover->Events().FindOrCreateOn(CalcDay(2014, 8, 9))->SetBestCover(1500);
    calc->NextMonthClick();
    EXPECT_EQ(calc->Month(), 8);
    EXPECT_EQ(calc->Day(), 9) << "the month's last measurement";
    calc->NextMonthClick();
    EXPECT_EQ(calc->Day(), 30) << "without one, the month's last day";
    EXPECT_EQ(calc->MonthCaption()->text(), "September 14");
    calc->SetYear(2015);
    calc->SetMonth(6);
    calc->Refresh();
    EXPECT_TRUE(calc->PreviousButton()->isEnabled());
    EXPECT_FALSE(calc->NextButton()->isEnabled()) << "June 2015 ends the run";
    calc->SetMonth(1);
    // Stepping back from January has to change the year too: January 2015 goes to December 2014.
    calc->PreviousMonthClick();
    EXPECT_EQ(calc->Year(), 2014);
    EXPECT_EQ(calc->Month(), 12);
}

TEST_F(CoverCalc, ExportProposesTheFarmsNameAndWritesTheMeasurements)
{
    EXPECT_EQ(TFrameCoverCalc::ExportFileName(QStringLiteral("Home.rvl")), "Home Covers.csv");
    // " Covers" goes in before the first dot, and what follows the last dot gives way to csv, so a
    // middle part such as ".farm" is kept.
    EXPECT_EQ(TFrameCoverCalc::ExportFileName(QStringLiteral("Home.farm.rvx")), "Home Covers.farm.csv");
    EXPECT_EQ(TFrameCoverCalc::ExportFileName(QStringLiteral("Home")), "Home Covers.csv");

    AddPaddocks({{"North", 10}});
    Farm->SetFileName(QStringLiteral("Home.rvx"));
    auto calc = OpenCalc(CalcDay(2014, 10, 5));
    calc->MethodField()->SetItemIndex(TFrameCoverCalc::MethodByPaddock);
    calc->MethodValidate();
    TypeIntoCell(*calc->CoverGrid(), 0, btData, 0, 3, QStringLiteral("1234"));
    // No answer is queued yet, so this first export serves to record the file name the dialog was
    // offered.
    calc->ExportClick();
    ASSERT_EQ(Files.Asked.size(), 1u);
    EXPECT_EQ(Files.Asked[0].Request.FileName, "Home Covers.csv");

    const QString path = Root.filePath(QStringLiteral("covers.csv"));
    // The queued path answers the second export, which then writes the file that is read back
    // below.
    Files.Answers.push_back(path);
    calc->ExportClick();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting on either kind of line ending keeps the comparison free of the platform. The date
    // is quoted, and area and cover carry one decimal.
    EXPECT_EQ(QString::fromLatin1(file.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts),
              (QStringList{"Date,Paddock,Area,Cover", "\"05 Oct 14\",North,10.0,1234.0"}));
}

TEST_F(CoverCalc, TheRecordingListPrintsOnlyWhenThePrinterIsChosen)
{
    AddPaddocks({{"North", 10}, {"South", 30}});
    auto calc = OpenCalc();
    auto device = std::make_unique<TPageDevice>();
    // The calculator takes ownership of the device, so a plain pointer is kept to read the printed
    // pages; it is good for as long as the calculator holds that device.
    TPageDevice* pages = device.get();
    calc->SetPrintDevice(std::move(device));
    Printing.Answer = false;
    calc->PrintListClick();
    // The refusal is counted as one question, and no title may reach the device.
    EXPECT_EQ(Printing.Asked, 1);
    EXPECT_TRUE(pages->Titles.isEmpty());

    Printing.Answer = true;
    calc->PrintListClick();
    EXPECT_EQ(pages->Titles, QStringList{"Paddock List"});
    EXPECT_EQ(pages->Pages.size(), 1u);
    ASSERT_NE(calc->RecordingList(), nullptr);
    ASSERT_EQ(calc->RecordingList()->Count(), 1);
    // Both paddocks fit on the one page, so its count is 2.
    EXPECT_EQ(calc->RecordingList()->Pages(0).Count, 2);
}

// The printed sheet lists the names down the left of their column, a long
// one and a short one starting alike, as the calculator's grid sets them.
TEST_F(CoverCalc, TheRecordingListSetsEachPaddockNameAgainstTheLeftOfItsColumn)
{
    AddPaddocks({{"North", 10}, {"The Long Paddock by the Creek", 30}});
    auto calc = OpenCalc();
    calc->SetPrintDevice(std::make_unique<TPageDevice>());
    Printing.Answer = true;
    calc->PrintListClick();
    ASSERT_NE(calc->RecordingList(), nullptr);
    TFairReport& sheet = calc->RecordingList()->Report();
    for (const int row : {0, 1}) {
        // On the printed sheet the name is in column 1, whereas the calculator's paddock grid has
        // it in column 0.
        const TCellSeen name = CellOf(sheet, 0, btData, row, 1);
        SCOPED_TRACE(name.Text.toStdString());
        EXPECT_EQ(name.Text, row == 0 ? "North" : "The Long Paddock by the Creek");
        EXPECT_EQ(name.Alignment, caLeft);
    }
}

// The fields sit on a grey panel inside a black outline: the outline takes
// nothing else of the panel over.
TEST_F(CoverCalc, TheMeasurementsFieldsSitOnAGreyOutlinedPanel)
{
    TCoverEvent* event = Cover->Events().FindOrCreateOn(CalcDay(2014, 10, 14));
    ForgetSteps();
    auto editor = Open<TFrameCoverEvent>(event, 400, 200);
    const auto* panel = editor->findChild<QWidget*>(QStringLiteral("pnlFields"));
    ASSERT_NE(panel, nullptr);
    // Seen as the editor shows it, not as the panel alone would paint.
    const QImage shot = editor->grab().toImage();
    // The picture is of the whole editor, so the panel's corner is mapped into the editor's
    // coordinates before pixels are read.
    const QRect box(panel->mapTo(editor.get(), QPoint(0, 0)), panel->size());
    // Below the date's caption, left of the button: nothing but the panel.
    EXPECT_EQ(QColor(shot.pixel(box.left() + 6, box.bottom() - 6)), ColorToQColor(clBtnFace));
    // The leftmost column of the panel's box is the outline itself, while the point tested before
    // lies six pixels inside it.
    EXPECT_EQ(QColor(shot.pixel(box.left(), box.center().y())), QColor(Qt::black));
}

TEST_F(CoverCalc, CalculateIsOneStepThatTellsTheFarmOnceAndOnlyOfAChange)
{
    TCoverEvent* event = Cover->Events().FindOrCreateOn(CalcDay(2014, 10, 14));
    event->SetBestCover(1500);
    // The farm is marked as saved after the event is set up, so a later unsaved state can come
    // only from the calculator.
    Farm->SetSaved(true);
    // Steps recorded by the set-up are dropped, so the single step counted after the click is the
    // click's own.
    ForgetSteps();
    auto editor = Open<TFrameCoverEvent>(event, 300, 200);
    ASSERT_TRUE(editor->CalculateButton()->isEnabled());

    int shown = 0;
    std::function<void(TFrameCoverCalc&)> action;
    // The hook is set before the click because the window takes over the event loop. The zero
    // timer fires once that loop runs, looks at the window, carries out the action if there is
    // one, and closes it with reject, after which the click returns.
    SetCoverCalcWindowHook([&](TfrmCoverCalc& Window) {
        QTimer::singleShot(0, &Window, [&] {
            ++shown;
            EXPECT_EQ(Window.windowTitle(), "Cover Measurements");
            EXPECT_EQ(Window.Calc()->Day(), 14);
            EXPECT_EQ(Window.Calc()->PageControl()->currentIndex(), 1);
            // The action is empty on the first click, so that the window opens and closes without
            // a change.
            if (action)
                action(*Window.Calc());
            Window.reject();
        });
    });
    QTest::mouseClick(editor->CalculateButton(), Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    // The step is recorded even though nothing was changed in the window.
    EXPECT_EQ(UndoLog.Count(), 1);
    EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption, "Calculate Cover");
    EXPECT_TRUE(Farm->Saved()) << "nothing changed: no notification";

    action = [](TFrameCoverCalc& Calc) {
        Calc.SetDay(20);
        // SetValue puts the number in the field; CoverValidate then stores it, and on day 20 that
        // makes a second event.
        Calc.CoverField()->SetValue(2100);
        Calc.CoverValidate();
    };
    QTest::mouseClick(editor->CalculateButton(), Qt::LeftButton);
    // The hook captures local variables of this test by reference, so it must be removed before
    // they go.
    SetCoverCalcWindowHook({});
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(Farm->Saved());
    EXPECT_EQ(Cover->Events().Count(), 2);

    UndoLog.Ratify();
    UndoLast();
    EXPECT_EQ(Cover->Events().Count(), 1) << "one undo takes the calculator's edits back";
}

// The page model of the recording list.
TEST(RecordingListPages, AHundredRowsSetTwoHundredFiftyPaddocksInThreeColumnsWithTheTotalAfter)
{
    // The arguments are the number of paddocks, the rows on the first page and the rows on later
    // pages.
    const std::vector<TRecordingListPage> pages = RecordingPages(250, 100, 100);
    ASSERT_EQ(pages.size(), 1u);
    const TRecordingListPage& page = pages[0];
    EXPECT_EQ(page.Count, 250);
    EXPECT_EQ(page.PaddockID(0, 0), 0);
    EXPECT_EQ(page.PaddockID(3, 99), 99) << "every column of a group";
    EXPECT_EQ(page.PaddockID(4, 0), 100);
    // A group is four columns wide, so column 8 starts the third: 2 x 100 + 49 = 249, the last of
    // 250. The next row has no paddock, gives -1 and carries the total.
    EXPECT_EQ(page.PaddockID(8, 49), 249);
    EXPECT_EQ(page.PaddockID(8, 50), -1);
    EXPECT_TRUE(page.IsTotalRow(8, 50));
    EXPECT_TRUE(page.IsTotalRow(11, 50));
    EXPECT_FALSE(page.IsTotalRow(8, 49));
    for (int col : {0, 4, 8})
        EXPECT_TRUE(page.NeedsColHeader(col));
}

TEST(RecordingListPages, ATotalAfterAGroupsBottomRowOpensTheNextGroupAndAFullPageHasNone)
{
    // Two groups filled exactly: the total opens the third, with a header.
    const TRecordingListPage page = RecordingPages(20, 10, 10)[0];
    EXPECT_TRUE(page.IsTotalRow(8, 0));
    EXPECT_TRUE(page.NeedsColHeader(8));
    // Fifteen paddocks end in row 4 of the second group and the total takes row 5, so the third
    // group stays empty and needs no header.
    EXPECT_FALSE(RecordingPages(15, 10, 10)[0].NeedsColHeader(8));

    // 30 paddocks fill a page of 10 rows exactly: no total row anywhere.
    const std::vector<TRecordingListPage> full = RecordingPages(30, 10, 10);
    ASSERT_EQ(full.size(), 1u);
    for (int col = 0; col < 12; ++col)
        for (int row = 0; row < 10; ++row)
            EXPECT_FALSE(full[0].IsTotalRow(col, row));

    // Later pages take their own rows and go on from the first.
    const std::vector<TRecordingListPage> two = RecordingPages(40, 10, 12);
    ASSERT_EQ(two.size(), 2u);
    // The first page takes 3 x 10 = 30 paddocks, so the second starts at 30 and holds the
    // remaining 10 in its first group, with the total in row 10.
    EXPECT_EQ(two[1].First, 30);
    EXPECT_EQ(two[1].Rows, 12);
    EXPECT_EQ(two[1].Count, 10);
    EXPECT_TRUE(two[1].IsTotalRow(0, 10));
    // No paddocks give no pages at all, not a page with a total alone.
    EXPECT_TRUE(RecordingPages(0, 10, 10).empty());
}

TEST(RecordingListPages, ShadingStartsShadedInEveryGroupAndStopsAfterTheLastPaddock)
{
    // With ten rows, 25 paddocks fill two groups and rows 0 to 4 of the third.
    const TRecordingListPage page = RecordingPages(25, 10, 10)[0];
    constexpr TColor Shade = 16119285;
    for (int group = 0; group < 2; ++group) {
        EXPECT_EQ(page.CellColor(group * 4, 0), Shade);
        EXPECT_EQ(page.CellColor(group * 4 + 3, 1), clWhite);
        EXPECT_EQ(page.CellColor(group * 4 + 1, 2), Shade);
    }
    EXPECT_EQ(page.CellColor(8, 4), Shade) << "paddock 25";
    // Row 6 is even and would be shaded inside the list, but the last paddock stands in row 4.
    EXPECT_EQ(page.CellColor(8, 6), clWhite) << "after the last paddock";
}

TEST(RecordingListPages, APageWithoutRoomStillTakesOneRow)
{
    // The flag costs three rows at this height, 100 against 103.
    EXPECT_EQ(RecordingRowsOnPage(1700, 16, true), 100);
    EXPECT_EQ(RecordingRowsOnPage(1700, 16, false), 103);
    EXPECT_EQ(RecordingRowsOnPage(40, 16, true), 1);
    // A row height of 0 must not be divided by; it too gives the one row.
    EXPECT_EQ(RecordingRowsOnPage(1000, 0, false), 1);
    // Row counts of 0 and -3 are both taken as 1, so a page holds one row in each of three groups
    // and 7 paddocks split 3 + 3 + 1. Without that floor a page would take no paddock and the
    // paging could not reach the end.
    const std::vector<TRecordingListPage> pages = RecordingPages(7, 0, -3);
    EXPECT_EQ(pages.size(), 3u) << "three a page, and the sheet ends";
}

// What no paddock can have is refused with the message that quotes it: a
// negative area would take from the total, a cover below none is no cover,
// and a walk order beyond 32 bits no place in the walk. The farm stays as it
// was to the byte.
TEST_F(CoverCalc, AnAreaCoverOrWalkOrderNoPaddockCanHaveIsRefused)
{
    AddPaddocks({{"North", 10}, {"South", 30}});
    auto calc = OpenCalc(CalcDay(2014, 10, 5));
    calc->MethodField()->SetItemIndex(TFrameCoverCalc::MethodByPaddock);
    calc->MethodValidate();
    // Covers chooses between the cover grid and the paddock grid; Col is the column in that grid.
    struct TCase
    {
        bool Covers;
        int Col;
        const char* Typed;
        const char* Message;
    };
    // 1e39 is more than a float can hold, about 3.4e38, yet it must be refused by range and quoted
    // as typed. 10000 tries the edge just above 9999.9.
    const TCase cases[] = {
        {true, 3, "-5", "\"-5\" is out of range (at least 0)"},
        {true, 3, "1e39", "\"1e39\" is out of range (at most 9999.9)"},
        {true, 3, "10000", "\"10000\" is out of range (at most 9999.9)"},
        {false, 1, "-20", "\"-20\" is out of range (at least 0)"},
        {false, 1, "1e39", "\"1e39\" is out of range (at most 10000000)"},
        {false, 1, "abc", "\"abc\" is not a valid number"},
        {false, 2, "99999999999", "\"99999999999\" is out of range (at most 1000000)"},
    };
    // Writes the whole farm to a stream, so a change in a part that no other check looks at would
    // show too.
    const auto bytes = [this] {
        TStream stream;
        Farm->WriteStream(stream);
        return stream.Data();
    };
    for (const TCase& c : cases) {
        // The grid typed into is on its tab.
        QTabWidget& tabs = *calc->PageControl();
        TFairReport& grid = c.Covers ? *calc->CoverGrid() : *calc->PaddockGrid();
        // The tab is found through the grid's direct parent, which has to be the tab page itself
        // for indexOf to find it.
        tabs.setCurrentIndex(tabs.indexOf(grid.parentWidget()));
        const QByteArray before = bytes();
        // Earlier messages are cleared so that the comparison sees those of this case alone.
        UI.Entries.clear();
        TypeIntoCell(grid, 0, btData, 1, c.Col, QLatin1String(c.Typed));
        EXPECT_EQ(UI.Messages(), std::vector<QString>{QLatin1String(c.Message)}) << c.Typed;
        EXPECT_EQ(bytes(), before) << c.Typed;
    }
    EXPECT_EQ(Cover->Paddocks().TotalArea(), 40);
    EXPECT_EQ(CellOf(*calc->PaddockGrid(), 0, btTotal, 0, 1).Text, "40.0");
}
