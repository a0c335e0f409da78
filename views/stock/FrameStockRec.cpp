/*
 * Shows stock reconciliation and numbers by month as two tabs over the same rows. Refresh takes
 * the period list of the selected enterprise or plan, fills one row list per species, joins them
 * in FRows and sizes the grid through LayOut. The cell callbacks then read FRows whenever the grid
 * asks for a cell, so the row count given to the grid must follow FRows. The tab and check boxes
 * pass from a destroyed view to the next one through one shared record.
 */
#include "views/stock/FrameStockRec.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "shell/main/Guard.h"

#include <QCheckBox>
#include <QToolBar>

namespace {

// What outlives one view for the rest of the run.
struct TStockRecOptions
{
    int Tab = 0;
    bool InitialAgeing = false;
    bool IncludeOffFarm = true;
};

TStockRecOptions& SavedStockRecOptions()
{
    // One record serves all views of this kind. Each writes its choices on destruction, so of two
    // open views the one destroyed last decides what the next one starts with.
    static TStockRecOptions options;
    return options;
}

constexpr int StockRecCols = 12;
// Beyond this many months a month column's head is its initial.
constexpr int StockRecDatedMonths = 14;

QCheckBox* AddCheckBox(QToolBar* Toolbar, const char* Name, const QString& Caption)
{
    auto* box = new QCheckBox(Caption, Toolbar);
    box->setObjectName(QLatin1String(Name));
    // QToolBar wraps the box in an action of its own. Both get the name, so either can be looked
    // up by it.
    Toolbar->addWidget(box)->setObjectName(QLatin1String(Name));
    return box;
}

} // namespace

TFrameStockRec::TFrameStockRec(QWidget* Parent) : TFramePlotReport(Parent)
{
    QToolBar* toolbar = Toolbar();
    toolbar->addSeparator()->setObjectName(QStringLiteral("ToolbarSep972"));
    FcbxInitialAgeing = AddCheckBox(toolbar, "cbxInitialAgeing", QStringLiteral("Include Initial Ageing"));
    toolbar->addSeparator()->setObjectName(QStringLiteral("ToolbarSep973"));
    FcbxOffFarm = AddCheckBox(toolbar, "cbxOffFarm", QStringLiteral("Include Off-Farm Mobs"));
    const TStockRecOptions& saved = SavedStockRecOptions();
    FInitialAgeing = saved.InitialAgeing;
    FIncludeOffFarm = saved.IncludeOffFarm;
    FcbxInitialAgeing->setChecked(FInitialAgeing);
    FcbxOffFarm->setChecked(FIncludeOffFarm);
    // Connected after the boxes are set, so that setting them refreshes
    // nothing.
    connect(FcbxInitialAgeing, &QCheckBox::clicked, this,
            [this] { RunGuarded([this] { cbxInitialAgeingClick(); }); });
    connect(FcbxOffFarm, &QCheckBox::clicked, this, [this] { RunGuarded([this] { cbxOffFarmClick(); }); });
    SetPageName(QStringLiteral("Stock Reconciliation"));
    SetHelpPage(QStringLiteral("stockrec"));

    TFairReport& grid = *FairReport();
    grid.SetPaging(rpTab);
    grid.SetReadOnly(true);
    grid.SetGroupCount(2);
    grid.GroupHeader().SetRowCount(0);
    grid.FootNote().SetRowCount(0);
    TFairReportGroup& rec = grid.Groups(0);
    rec.SetCaption(QStringLiteral("Reconciliation"));
    rec.SetPrintCaption(QStringLiteral("Stock Reconciliation"));
    rec.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    rec.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    TFairReportGroup& months = grid.Groups(1);
    months.SetCaption(QStringLiteral("Numbers by Month"));
    months.SetPrintCaption(QStringLiteral("Numbers by Month"));
    months.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { MonthHeaderGetCell(ACell); });
    months.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { MonthDataGetCell(ACell); });
    // There are no rows before the first Refresh, but the bands get their columns now.
    LayOut(0);
    grid.SetSelGroup(saved.Tab < grid.GroupCount() ? saved.Tab : 0);
}

TFrameStockRec::~TFrameStockRec()
{
    // Cut the clicks off first, so that none can start a Refresh on a frame that is being taken
    // down.
    FcbxInitialAgeing->disconnect(this);
    FcbxOffFarm->disconnect(this);
    TStockRecOptions& saved = SavedStockRecOptions();
    saved.Tab = FairReport()->SelGroup();
    saved.InitialAgeing = FInitialAgeing;
    saved.IncludeOffFarm = FIncludeOffFarm;
}

void TFrameStockRec::ResetSavedOptions()
{
    // Only views built later see this. An open view keeps its own choices and writes them back
    // when it is destroyed.
    SavedStockRecOptions() = TStockRecOptions{};
}

void TFrameStockRec::cbxInitialAgeingClick()
{
    FInitialAgeing = FcbxInitialAgeing->isChecked();
    Refresh();
}

void TFrameStockRec::cbxOffFarmClick()
{
    FIncludeOffFarm = FcbxOffFarm->isChecked();
    Refresh();
}

// Gives both tabs the same number of rows, since a row index means the same line of FRows in
// either.
void TFrameStockRec::LayOut(int Rows)
{
    TFairReport& grid = *FairReport();
    const TCalendar* calendar = Cal();
    const int months = calendar ? calendar->Display().Months().Count() : 0;
    TFairReportGroup& rec = grid.Groups(0);
    rec.ColHeader().SetRowCount(2);
    rec.ColHeader().SetColCount(StockRecCols);
    rec.Data().SetRowCount(Rows);
    rec.Data().SetColCount(StockRecCols);
    rec.Total().SetRowCount(0);
    TFairReportGroup& byMonth = grid.Groups(1);
    byMonth.ColHeader().SetRowCount(1);
    // One column for the stock class and one per month: 12 displayed months give 13 columns.
    // Without a calendar only the class column is left.
    byMonth.ColHeader().SetColCount(months + 1);
    byMonth.Data().SetRowCount(Rows);
    byMonth.Data().SetColCount(months + 1);
    byMonth.Total().SetRowCount(0);
    // The bands remember spans and widths from earlier cells; those of the old shape must not be
    // applied to the new one.
    for (int g = 0; g < grid.GroupCount(); ++g)
        for (const TBandType type : {btColHeader, btData, btTotal})
            grid.Groups(g).Band(type)->ResetSpanInfo();
}

// Builds the rows afresh. An object that is neither an enterprise nor a plan, or a missing
// calendar, gives an empty grid.
void TFrameStockRec::Refresh()
{
    TFramePlotReport::Refresh();
    show();
    EnablePrintExport(true, true);
    FRows.Clear();
    // Dropped before the new object is looked at, so that it cannot go on pointing into the one
    // shown before.
    FPeriods = nullptr;
    TFairReport& grid = *FairReport();
    try {
        if (auto* enterprise = dynamic_cast<TEnterprise*>(SelObject()))
            FPeriods = &enterprise->Periods();
        else if (auto* plan = dynamic_cast<TPlan*>(SelObject()))
            FPeriods = &plan->Periods();
        const TCalendar* calendar = Cal();
        if (FPeriods && calendar) {
            TStockRecRowList* lists[] = {&FRowsSheep, &FRowsBeef, &FRowsDeer, &FRowsDairy};
            // Runs parallel to the lists above: the same index must mean the same species in both.
            // The order is also the order of the blocks on the screen.
            const TSpecies species[] = {spSheep, spBeef, spDeer, spDairy};
            for (int i = 0; i < 4; ++i)
                lists[i]->Fill(*calendar, *FPeriods, species[i], FIncludeOffFarm, FInitialAgeing);
            // Joined in a second pass, once all four lists have been filled without an error.
            for (const TStockRecRowList* list : lists)
                FRows.AddFrom(*calendar, *list);
        }
    } catch (...) {
        // Nothing of half-built rows is shown; the window reports the error.
        for (TStockRecRowList* list : {&FRows, &FRowsSheep, &FRowsBeef, &FRowsDeer, &FRowsDairy})
            list->Clear();
        // The grid is brought down to no rows before the error goes on, so that it does not keep
        // asking for rows that were just cleared.
        LayOut(0);
        grid.Invalidate();
        throw;
    }
    LayOut(FRows.Count());
    grid.Invalidate();
}

// Gives a cell of either tab its common look. It also returns nullptr for a blank spacer row, so
// the callers write no figure there.
const TStockRecRow* TFrameStockRec::RowCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const int row = ACell.Row();
    const TStockRecRow* line = row >= 0 && row < FRows.Count() ? FRows.Rows(row) : nullptr;
    const TCalendar* calendar = Cal();
    TMonthEra era = meNone;
    // Month columns start at 1, so column 1 takes the era of month 0. The reconciliation tab has
    // no month columns and keeps meNone.
    if (ACell.Group() == 1 && col > 0 && calendar && col <= calendar->Display().Months().Count())
        era = calendar->EraByCode(calendar->Display().Months().Months(col - 1)->Code());
    if (col == 0)
        InitHeader2Cell(ACell, rfParchment, meNone);
    else
        InitDataCell(ACell, rfParchment, era);
    ACell.SetBlankZero(true);
    ACell.SetAlignment(col == 0 || ACell.Group() == 1 ? caCenter : caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetDecimals(0);
    if (col == 0)
        ACell.SetColWidth(3);
    if (!line)
        return nullptr;
    ACell.SetBold(line->IsTotal());
    // A blank row parts two blocks: shaded, without side lines, and with a black line on top that
    // closes the block above.
    if (line->IsBlank()) {
        ACell.FrameLeft().SetVisible(false);
        ACell.FrameRight().SetVisible(false);
        ACell.SetShaded(true);
        ACell.FrameTop().SetColor(clBlack);
        return nullptr;
    }
    // The first row after a spacer draws the spacer's lower black line as its own top.
    if (row > 0 && FRows.Rows(row - 1)->IsBlank())
        ACell.FrameTop().SetColor(clBlack);
    if (col == 0)
        ACell.SetText(line->Caption());
    return line;
}

void TFrameStockRec::ColHeaderGetCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    if (col == 0)
        ACell.SetColWidth(3);
    // A nullptr marks a column of a paired head, whose words are set below: "Aged" stands over
    // columns 2 and 3, "Transfer" over 8 and 9.
    static const char* const twoRows[StockRecCols] = {"Stock Class", "Open",  nullptr,  nullptr,
                                                      "Wean",        "Die",   "Buy",    "Sell",
                                                      nullptr,       nullptr, "Adjust", "Close"};
    if (col < 0 || col >= StockRecCols)
        return;
    if (ACell.Row() == 0) {
        if (twoRows[col]) {
            ACell.SetText(QLatin1String(twoRows[col]));
            ACell.SetRowSpan(2);
        } else if (col == 2 || col == 8) {
            ACell.SetText(col == 2 ? QStringLiteral("Aged") : QStringLiteral("Transfer"));
            ACell.SetColSpan(2);
        }
        return;
    }
    // The two pairs run in opposite order: Aged is Out then In, Transfer is In then Out.
    // DataGetCell's table must keep to the same order.
    if (col == 2 || col == 9)
        ACell.SetText(QStringLiteral("Out"));
    else if (col == 3 || col == 8)
        ACell.SetText(QStringLiteral("In"));
}

void TFrameStockRec::DataGetCell(TReportCell& ACell) const
{
    const TStockRecRow* line = RowCell(ACell);
    const int col = ACell.Col();
    if (!line || col < 1 || col >= StockRecCols)
        return;
    // Aged Out comes before Aged In on the screen; the row stores In first.
    static const TStockRecRow::TCount counts[StockRecCols - 1] = {
        TStockRecRow::rcOpen,  TStockRecRow::rcAgeOut, TStockRecRow::rcAgeIn, TStockRecRow::rcWean,
        TStockRecRow::rcDie,   TStockRecRow::rcBuy,    TStockRecRow::rcSell,  TStockRecRow::rcTrIn,
        TStockRecRow::rcTrOut, TStockRecRow::rcAdjust, TStockRecRow::rcClose};
    // Column 0 holds the caption, so the table is one behind the columns: column 5, "Die", reads
    // counts[4], which is rcDie.
    ACell.SetAsInteger(line->Count(counts[col - 1]));
}

void TFrameStockRec::MonthHeaderGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const TCalendar* calendar = Cal();
    const TMonthList* months = calendar ? &calendar->Display().Months() : nullptr;
    const TMonth* month = months && col > 0 && col <= months->Count() ? months->Months(col - 1) : nullptr;
    // A month is found only through a calendar, so the calendar can be used here whenever month is
    // set.
    InitHeader1Cell(ACell, rfParchment, month ? calendar->EraByCode(month->Code()) : meNone);
    if (col == 0) {
        ACell.SetColWidth(3);
        ACell.SetText(QStringLiteral("Stock Class"));
    } else if (month) {
        // With 14 months the heads are still dated; with 15 they shrink to initials.
        ACell.SetText(months->Count() <= StockRecDatedMonths ? month->EndCaption() : month->Initial());
    }
}

void TFrameStockRec::MonthDataGetCell(TReportCell& ACell) const
{
    const TStockRecRow* line = RowCell(ACell);
    const int col = ACell.Col();
    const TCalendar* calendar = Cal();
    if (!line || col < 1 || !calendar || col > calendar->Display().Months().Count())
        return;
    // The count is looked up by the month's code, not by the column, so it does not depend on
    // where the display starts.
    ACell.SetAsInteger(line->GetByMonth(calendar->Display().Months().Months(col - 1)->Code()));
}
