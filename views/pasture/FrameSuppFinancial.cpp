/*
 * Lists the capital values, costs and sales income of the shown supplements in a read-only grid,
 * one row each, with a total row. Refresh reads the list again, sets the row count from it and
 * invalidates the grid. The data and total callbacks then both take their figures from Value, so a
 * total is the sum of what the rows show. FDisplaySupps holds bare pointers and is replaced on
 * each Refresh.
 */
#include "views/pasture/FrameSuppFinancial.h"

#include "controls/FairReport.h"
#include "core/app/RuveloPersist.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "views/pasture/SuppPageTools.h"
#include "views/pasture/ViewTools.h"

#include <QLabel>

TFrameSuppFinancial::TFrameSuppFinancial(QWidget* Parent) : TFrameReport(Parent)
{
    SetPageName(QStringLiteral("Supplement Financial"));
    SetPageTitle(QStringLiteral("Supplement Financial"));
    SetHelpPage(QStringLiteral("suppfin"));
    TFairReport& grid = *FairReport();
    grid.SetPaging(rpNone);
    grid.SetReadOnly(true);
    grid.SetGroupCount(1);
    grid.GroupHeader().SetRowCount(0);
    grid.FootNote().SetRowCount(0);
    grid.SetResizeColumns(false);
    TFairReportGroup& group = grid.Groups(0);
    group.ColHeader().SetRowCount(2);
    group.ColHeader().SetColCount(FinancialCols);
    // Only a starting size, until Refresh knows how many supplements are listed.
    group.Data().SetRowCount(12);
    group.Data().SetColCount(FinancialCols);
    group.Total().SetRowCount(1);
    group.Total().SetColCount(FinancialCols);
    group.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    group.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    group.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TotalGetCell(ACell); });
}

TFrameSuppFinancial::~TFrameSuppFinancial()
{
    DetachControls(*this);
}

void TFrameSuppFinancial::Refresh()
{
    TFrameReport::Refresh();
    show();
    EnablePrintExport(true, true);
    Header()->hide();
    FDisplaySupps = ReadShownSupps(SelObject()).Display;
    TFairReportGroup& group = FairReport()->Groups(0);
    // The height comes from the program's settings and is applied to all three bands, so a changed
    // setting shows at the next refresh.
    const int rowHeight = RuveloPersist().ScreenRowHeight();
    for (const TBandType type : {btColHeader, btData, btTotal})
        group.Band(type)->SetRowHeight(rowHeight);
    group.Data().SetRowCount(static_cast<int>(FDisplaySupps.size()));
    // Only header cells set spans in this grid, so the other bands have none to reset.
    group.ColHeader().ResetSpanInfo();
    FairReport()->Invalidate();
}

// Maps a column to its figure for the whole display range. The name column and any unknown number
// give 0, so a new column needs its own case here.
float TFrameSuppFinancial::Value(TSupplement& Supp, int Col)
{
    const TSuppPeriodSet& set = *Supp.Periods().Display();
    switch (Col) {
    case fcOpenValue:
        return set.OpenCapValue();
    case fcCloseValue:
        return set.CloseCapValue();
    case fcPurchase:
        return set.BuyCost();
    case fcProduction:
        return set.ProdCost();
    case fcRegrassing:
        return set.RegrassingCost();
    case fcCostTotal:
        return set.TotCost();
    case fcIncome:
        return set.SellIncome();
    default:
        return 0;
    }
}

void TFrameSuppFinancial::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int row = ACell.Row();
    const int col = ACell.Col();
    // The name column gets the same width here as in the data and total cells; the three must be
    // changed together.
    if (col == fcFeedName)
        ACell.SetColWidth(2);
    // Group headings: "Capital Value" covers open and close, "Expenses" the four columns from
    // purchase to total. The cells under a span are left without text.
    if (row == 0) {
        switch (col) {
        case fcFeedName:
            ACell.SetText(QStringLiteral("Feed"));
            ACell.SetRowSpan(2);
            break;
        case fcOpenValue:
            ACell.SetText(QStringLiteral("Capital Value"));
            ACell.SetColSpan(2);
            break;
        case fcPurchase:
            ACell.SetText(QStringLiteral("Expenses"));
            ACell.SetColSpan(4);
            break;
        // Sale and the Income below it read as one heading, so the line between them is hidden
        // from both sides: the bottom edge here, the top edge in the lower row.
        case fcIncome:
            ACell.SetText(QStringLiteral("Sale"));
            ACell.FrameBottom().SetVisible(false);
            break;
        default:
            break;
        }
        return;
    }
    // Indexed directly by column, so the captions must keep the order and number of TColumn.
    static const char* const Captions[] = {"",           "Open",       "Close", "Purchase",
                                           "Production", "Regrassing", "Total", "Income"};
    ACell.SetText(QLatin1String(Captions[col]));
    if (col == fcIncome)
        ACell.FrameTop().SetVisible(false);
}

void TFrameSuppFinancial::DataGetCell(TReportCell& ACell)
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    // Rows beyond the list have no supplement to read.
    if (row >= static_cast<int>(FDisplaySupps.size()))
        return;
    TSupplement& supp = *FDisplaySupps[static_cast<std::size_t>(row)];
    if (col == fcFeedName) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetColWidth(2);
        ACell.SetText(supp.Name());
        return;
    }
    InitDataCell(ACell, rfParchment, meNone);
    ACell.SetBlankZero(true);
    ACell.SetAsFloat(Value(supp, col));
}

void TFrameSuppFinancial::TotalGetCell(TReportCell& ACell)
{
    const int col = ACell.Col();
    if (col == fcFeedName) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetColWidth(2);
        ACell.SetText(QStringLiteral("Total"));
        return;
    }
    InitDataCell(ACell, rfParchment, meNone);
    ACell.SetBlankZero(true);
    // Two supplements with incomes of 100 and 250 give 350. An empty list leaves the total at 0,
    // which is set to show as blank.
    float total = 0;
    for (TSupplement* supp : FDisplaySupps)
        total += Value(*supp, col);
    ACell.SetAsFloat(total);
}
