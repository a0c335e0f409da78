/*
 * Drives the sale editor as a shown widget and checks what it displays for a selected sale:
 * whether the rule can be edited, the withholding note, the destination with its weight, and the
 * carcass grades. The helper adds a sale to the ewes and selects it. A test that changes the sale
 * or a treatment directly calls Refresh before it reads the widgets again, while a change made in
 * the editor reaches the sale through Validate.
 */
#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/ReportCell.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/widgets/PanelButton.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Sale.h"
#include "events/dispose/SaleGrades.h"
#include "events/husbandry/MgteEvent.h"
#include "finance/ScheduleIncrement.h"
#include "finance/StockPriceClass.h"
#include "shell/events/FrameSale.h"
#include "views/stock/tests/EventsTesting.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The sale editor over the fixture's ewes: 500 at 60 kg.
class SaleEditor : public TEventsTest
{
protected:
    SaleEditor()
    {
        TPurchase& opening = Ewes->Events().Initial();
        opening.SetBaseNumber(500);
        opening.Adult().SetLiveWt(60);
        Editor.resize(460, 360);
        // Qt reports a child as visible only while its parents are shown too, so the checks on
        // isVisible need the editor on show.
        Editor.show();
    }

    TSale* Show(int Year, int Month, int Day)
    {
        // Adds a new sale at each call, so sales from earlier passes of a loop stay with the mob;
        // the editor shows the latest.
        TSale* sale = Add<TSale>(*Ewes, Year, Month, Day);
        sale->Sell().SetAmount(100);
        Editor.SetSelObject(sale);
        return sale;
    }
    // A cell's text as the grades grid answers it.
    QString Cell(TBandType Band, int Row, int Col)
    {
        // The cell starts as a bare address: band, row and column must be set before the band is
        // asked to fill it.
        TFairReport& grid = *Editor.FairReportGrades();
        TReportCell cell(&grid);
        cell.SetBandType(Band);
        cell.SetRow(Row);
        cell.SetCol(Col);
        grid.Band(Band).GetCell(cell);
        return cell.Text();
    }

    TFrameSale Editor;
};

// In a short-term farm the rule of a sale in the past or the current month
// stays as it was, and the editor says why; a long-term farm's year
// repeats, so its rules can always be edited.
TEST_F(SaleEditor, TheRuleOfAPastOrCurrentSaleIsFixedInAShortTermFarm)
{
    struct TCase
    {
        TDateTime Date;
        bool LongTerm;
        QString Note;
    };
    // The expected notes put the current month at March 2013: 10 March is in it, November 2012 is
    // past and May is still to come. The last case repeats the March date with the long-term flag
    // on, and the note goes away.
    const TCase cases[] = {
        {EncodeDate(2013, 3, 10), false,
         QStringLiteral("Rule cannot be edited because sale is in the current month.")},
        {EncodeDate(2012, 11, 10), false,
         QStringLiteral("Rule cannot be edited because sale is in the past.")},
        {EncodeDate(2013, 5, 10), false, QString()},
        {EncodeDate(2013, 3, 10), true, QString()},
    };
    for (const TCase& c : cases) {
        // The flag is set before the sale is selected, so the editor already sees the farm's kind
        // when it fills itself.
        Farm->General().SetLongTerm(c.LongTerm);
        const QDate day = DateOf(c.Date);
        Show(day.year(), day.month(), day.day());
        EXPECT_EQ(Editor.lblPast1()->isVisible(), !c.Note.isEmpty()) << day.toString().toStdString();
        if (!c.Note.isEmpty()) {
            EXPECT_EQ(Editor.lblPast1()->text(), c.Note);
        }
        // One expectation drives both checks: the rule is read-only exactly when a note is shown.
        // The destination stays editable in all four cases.
        EXPECT_EQ(Editor.edtSell()->ReadOnly(), !c.Note.isEmpty()) << day.toString().toStdString();
        EXPECT_FALSE(Editor.edtDest()->ReadOnly());
    }
}

// A sale within the withholding days after a treatment is noted.
TEST_F(SaleEditor, ASaleInAWithholdingPeriodIsNoted)
{
    TMgteEvent* drench = Add<TMgteEvent>(*Ewes, 2013, 4, 1);
    drench->SetWithholdingDays(10);
    // Ten days from 1 April reach to the 11th, which is still noted, while the 12th is free. A
    // sale on the day of the treatment itself is not noted.
    const std::pair<int, bool> days[] = {{1, false}, {4, true}, {11, true}, {12, false}};
    for (const auto& [day, noted] : days) {
        Show(2013, 4, day);
        EXPECT_EQ(Editor.lblWithholding()->isVisible(), noted) << day;
        // The text is the same on the days without a note as well; what changes is whether the
        // label is visible.
        EXPECT_EQ(Editor.lblWithholding()->text(), QStringLiteral("NB. Sale is in withholding period."));
    }
    drench->SetIsNull(true);
    Editor.Refresh();
    EXPECT_FALSE(Editor.lblWithholding()->isVisible()) << "a treatment switched off";
}

// Where the sale goes, and what its weight is: carcass for the works,
// live for store sales; a transfer names neither.
TEST_F(SaleEditor, TheDestinationAndItsWeight)
{
    TSale* sale = Show(2013, 5, 10);
    sale->SetDest(sdWorks);
    Editor.Refresh();
    EXPECT_EQ(Editor.edtDest()->Items(), QStringList({"Store", "Works"}));
    EXPECT_EQ(Editor.edtDest()->Text(), QStringLiteral("Works"));
    EXPECT_EQ(Editor.lblCarcass()->text(), QStringLiteral("Carcass"));
    EXPECT_GT(Editor.edtSellWt()->Value(), 0.0f);
    // The box shows one decimal, so rounding can move its value by up to 0.05 from the model's.
    EXPECT_NEAR(Editor.edtSellWt()->Value(), sale->Adult().ModelWt(), 0.05);
    EXPECT_EQ(Editor.edtSellWt()->Decimals(), 1);

    // Index 0 is Store in the list checked above. Validate passes the choice on to the sale, as
    // the next check shows.
    Editor.edtDest()->SetItemIndex(0);
    Editor.edtDest()->Validate();
    EXPECT_EQ(sale->Dest(), sdStore);
    Editor.Refresh();
    EXPECT_EQ(Editor.lblCarcass()->text(), QStringLiteral("Live"));
    EXPECT_NEAR(Editor.edtSellWt()->Value(), sale->Adult().ModelLiveWt(), 0.05);

    sale->SetDest(sdTransfer);
    Editor.Refresh();
    // The list offers Store and Works only, so a transfer leaves nothing selected.
    EXPECT_EQ(Editor.edtDest()->ItemIndex(), -1);
    EXPECT_TRUE(Editor.edtActualPricePerHead()->ReadOnly());
}

// The carcass grades of a works sale, through the grid's own cells; the
// button that would show them stays hidden, as do the prices.
TEST_F(SaleEditor, TheGradesGridListsTheCarcassGrades)
{
    TSale* sale = Show(2013, 5, 10);
    sale->SetDest(sdWorks);
    Editor.Refresh();
    const TSaleGrades& grades = sale->Grades();
    ASSERT_GT(grades.Count(), 0);
    EXPECT_FALSE(Editor.btnGrades()->isVisible());
    EXPECT_FALSE(Editor.FairReportGrades()->isVisible());
    EXPECT_FALSE(Editor.edtSellPricePerHead()->isVisible());
    EXPECT_EQ(Editor.FairReportGrades()->Data().RowCount(), grades.Count());

    const QStringList header = {"Cwt Range", "Count", "Av.Cwt kg", "$/kg Cwt", "$/Hd", "$ Total"};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(Cell(btColHeader, 0, col), header[col]);
    const TScheduleIncrementList* increments = sale->PriceClass()->Increments();
    // Will hold the first grade that has animals. The sale may leave some grades empty, and weight
    // and price can be compared only on a filled one.
    int full = -1;
    for (int row = 0; row < grades.Count(); ++row) {
        const TSaleGrade& grade = *grades.Grades(row);
        // Grid rows, grades and the price class's increments run in step: row n of the grid is
        // grade n and takes its label from increment n.
        EXPECT_EQ(Cell(btData, row, 0), increments->Increments(row)->RangeLabel());
        // An empty grade shows a blank count, not a 0.
        EXPECT_EQ(Cell(btData, row, 1), grade.Any() ? QString::number(grade.Number()) : QString()) << row;
        if (!grade.Any())
            EXPECT_EQ(Cell(btData, row, 2), QString()) << "no weight without animals";
        else if (full < 0)
            full = row;
    }
    // Stops here if all grades were empty, since -1 is no valid index for the grade read next.
    ASSERT_GE(full, 0);
    const TSaleGrade& grade = *grades.Grades(full);
    EXPECT_EQ(Cell(btData, full, 2), QString::number(grade.CarcassWt(), 'f', 1));
    EXPECT_EQ(Cell(btData, full, 4), QString::number(grade.PricePerHead(), 'f', 2));
    EXPECT_EQ(Cell(btTotal, 0, 0), QStringLiteral("Total"));
    EXPECT_EQ(Cell(btTotal, 0, 1), QString::number(grades.TotNumber()));
    // The helper sold 100 head, so the grades have to share out the whole sale with no animal lost
    // or counted twice.
    EXPECT_EQ(grades.TotNumber(), 100);
    EXPECT_EQ(Cell(btTotal, 0, 2), QString::number(grades.CarcassWt(), 'f', 1));
    EXPECT_EQ(Cell(btTotal, 0, 3), QString::number(grades.PricePerKg(), 'f', 2));
}

} // namespace
