/*
 * Shows one supplement's stock account as a grid of months and takes typed figures back into it.
 * Refresh picks up the selected supplement and its feed, sets one data row per displayed month and
 * invalidates the grid, whose cell callbacks then read the figures straight from the supplement. A
 * typed amount goes through DataAfterEdit, which turns it from the shown measure into the feed's
 * units, checks it and writes it. CellEditable is the one rule for both the look of a cell and the
 * writing of an edit. The measure is shared by all instances of the frame.
 */
#include "views/pasture/FrameSupp.h"

#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/undo/UndoLog.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "shell/main/Guard.h"
#include "views/pasture/PlanReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

// Held once for the whole program, so a change made through one frame applies to the others when
// they next draw. It is back to units at each program start.
TFeedMeasure SuppGridMeasure = fmUnits;

} // namespace

// The sign plays no part: -0.25 has size 0.25 and gets three decimals, 12.5 gets one and 100 gets
// none.
int SuppDecimals(float Value)
{
    const float size = std::fabs(Value);
    // Zero is tested first, as it would otherwise count as below 1 and get three decimals.
    if (size == 0)
        return 0;
    if (size < 1)
        return 3;
    if (size < 10)
        return 2;
    if (size < 100)
        return 1;
    return 0;
}

TFrameSupp::TFrameSupp(QWidget* Parent) : TFrameReport(Parent), FbtnClear(new QToolButton(this))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Supplement"));
    SetPageTitle(QStringLiteral("Inventory"));
    QToolBar* toolbar = Toolbar();
    toolbar->addSeparator()->setObjectName(QStringLiteral("sepClear"));
    FbtnClear->setObjectName(QStringLiteral("btnClear"));
    FbtnClear->setText(QStringLiteral("Clear"));
    FbtnClear->setAutoRaise(true);
    toolbar->addWidget(FbtnClear)->setObjectName(QStringLiteral("btnClear"));
    connect(FbtnClear, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnClearClick(); }); });
    // The measures are offered on a panel that stays hidden: the grid shows
    // the feed's units.
    for (const auto& [name, caption, measure] :
         {std::tuple{"btnUnits", "Units", fmUnits}, std::tuple{"btnDM", "DM", fmTDM},
          std::tuple{"btnUtilDM", "Utilised DM", fmUtilTDM}}) {
        QAction* action = toolbar->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setVisible(false);
        // Copied to a plain local and captured by value, because the loop's own variables are gone
        // by the time the action is triggered.
        const TFeedMeasure chosen = measure;
        connect(action, &QAction::triggered, this, [this, chosen] {
            RunGuarded([this, chosen] {
                // SetMeasure only stores the value; the Refresh after it moves the check marks and
                // redraws the amounts.
                SetMeasure(chosen);
                Refresh();
            });
        });
    }

    TFairReport& grid = *FairReport();
    grid.SetGroupCount(1);
    grid.GroupHeader().SetRowCount(0);
    grid.FootNote().SetRowCount(0);
    TFairReportGroup& group = grid.Groups(0);
    group.ColHeader().SetRowCount(2);
    group.ColHeader().SetColCount(SuppCols);
    // Only a starting size: Refresh replaces it with the number of displayed months.
    group.Data().SetRowCount(12);
    group.Data().SetColCount(SuppCols);
    group.Total().SetRowCount(1);
    group.Total().SetColCount(SuppCols);
    // The callbacks read FSupp and FFeed at the moment of drawing, so the grid needs no filling.
    // Both are null until the first Refresh finds a supplement, and the callbacks allow for that.
    group.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    group.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    group.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TotalGetCell(ACell); });
    group.Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });
}

TFrameSupp::~TFrameSupp()
{
    DetachControls(*this);
}

TFeedMeasure TFrameSupp::Measure()
{
    return SuppGridMeasure;
}

void TFrameSupp::SetMeasure(TFeedMeasure Value)
{
    SuppGridMeasure = Value;
}

void TFrameSupp::Refresh()
{
    TFrameReport::Refresh();
    show();
    EnablePrintExport(true, true);
    // A selection of another kind, or none, gives null for both pointers. The grid then has no
    // data rows, Clear is disabled and the total row has no figures.
    FSupp = dynamic_cast<TSupplement*>(SelObject());
    FFeed = FSupp ? FSupp->Feed() : nullptr;
    // Exactly one action matches the shared measure. It is looked up again on each refresh because
    // another frame may have changed the measure.
    for (const auto& [name, measure] :
         {std::pair{"btnUnits", fmUnits}, std::pair{"btnDM", fmTDM}, std::pair{"btnUtilDM", fmUtilTDM}})
        if (QAction* action = Toolbar()->findChild<QAction*>(QLatin1String(name)))
            action->setChecked(SuppGridMeasure == measure);
    // Clearing is an edit: a locked plan keeps its account.
    FbtnClear->setEnabled(FSupp && FFeed && !Locked());
    if (FFeed)
        SetCaption(FFeed->Name());
    TFairReportGroup& group = FairReport()->Groups(0);
    const TCalendar* calendar = Cal();
    // The row number is the month's index in the display range; CellEditable, DataGetCell and
    // DataAfterEdit all rely on this.
    group.Data().SetRowCount(FSupp && calendar ? calendar->Display().Months().Count() : 0);
    // Header cells set their spans while they are being read, and the title spans only when there
    // is a feed, so old spans are dropped before the redraw.
    for (const TBandType type : {btColHeader, btData, btTotal})
        group.Band(type)->ResetSpanInfo();
    FairReport()->Invalidate();
}

// Ends a cell edit still in progress. The inventory page calls this before it deletes the
// supplement or drops this frame for want of a selection.
void TFrameSupp::TidyUp()
{
    FairReport()->FinishEditing();
}

void TFrameSupp::AddToPrintQueue(bool ANewItem)
{
    QueueReportPrint(*this, ANewItem);
}

void TFrameSupp::btnClearClick()
{
    // Tested again although the button is disabled in these cases, because the method is public
    // and can be called without the button.
    if (!FSupp || !FFeed || Locked())
        return;
    // The undo step and the snapshot must come before Clear, so that the snapshot holds the
    // figures about to be emptied.
    UndoLog.Add(QStringLiteral("Clear ") + FFeed->Name());
    FSupp->SaveSnapshot();
    FSupp->Clear();
}

void TFrameSupp::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfEdit, meNone);
    const int row = ACell.Row();
    const int col = ACell.Col();
    // The upper row has just two captions: the date, reaching down over both rows, and the feed's
    // title over the amounts.
    if (row == 0) {
        if (col == scDate) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(2);
        } else if (col == scOpen && FFeed) {
            // The title carries the unit of the shown measure, such as "Hay (tonnes DM)" for a
            // feed named Hay; in units it is the feed's own unit name.
            const QString unit = SuppGridMeasure == fmTDM       ? QStringLiteral("tonnes DM")
                                 : SuppGridMeasure == fmUtilTDM ? QStringLiteral("tonnes DM utilised")
                                                                : FFeed->UnitName();
            ACell.SetText(FFeed->Name() + QStringLiteral(" (") + unit + QLatin1Char(')'));
            // Six columns, from scOpen to scClose. An amount column added to TColumn must be
            // counted here too.
            ACell.SetColSpan(6);
        }
        return;
    }
    // In the order of TColumn. The first is empty because the date caption above spans this row.
    static const char* const Captions[] = {"", "Open", "Buy", "Prod.", "Sell", "Feed", "Close"};
    if (col == scBuy && FFeed && FFeed->Name() == QLatin1String(ColostrumMilk))
        ACell.SetText(QStringLiteral("Vat"));
    else if (col >= 0 && col < SuppCols)
        ACell.SetText(QLatin1String(Captions[col]));
}

void TFrameSupp::AmountCell(TReportCell& ACell, float Units)
{
    // Converted before the decimals are chosen, so they suit the number on screen and not the
    // stored one. A stored amount that converts to 4.2 is shown with two decimals.
    const float shown = FFeed ? FFeed->UnitsToMeasure(SuppGridMeasure, Units) : Units;
    ACell.SetAlignment(caCenter);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetBlankZero(true);
    ACell.SetDecimals(SuppDecimals(shown));
    ACell.SetAsFloat(shown);
}

// Decides whether a month's cell can be typed into. DataGetCell uses it to mark cells and
// DataAfterEdit to accept an edit, so the two can't disagree.
bool TFrameSupp::CellEditable(int Row, int Col)
{
    if (!FSupp || !FFeed || Locked())
        return false;
    const TCalendar* calendar = Cal();
    if (!calendar || Row >= calendar->Display().Months().Count())
        return false;
    const int code = calendar->Display().Months().Months(Row)->Code();
    const TFeedClass feedClass = FFeed->FeedClass();
    switch (Col) {
    case scOpen:
        // Only the first displayed month takes an opening stock.
        return Row == 0;
    case scBuy:
        // A forage's purchase can be changed only in a month that already has one: with 5 bought
        // the cell is open, with 0 it is closed. Sales follow the same rule.
        return feedClass != fcForage || FSupp->Bought(code) > 0;
    case scSell:
        return feedClass != fcForage || FSupp->Sold(code) > 0;
    case scFeed:
        return feedClass != fcCashCrop;
    default:
        return false;
    }
}

void TFrameSupp::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (!FSupp || !calendar || row >= calendar->Display().Months().Count())
        return;
    const TMonth& month = *calendar->Display().Months().Months(row);
    if (col == scDate) {
        InitHeader2Cell(ACell, rfEdit, month.Era());
        ACell.SetAlignment(caCenter);
        ACell.SetText(month.ShortCaption());
        return;
    }
    // The general look comes first, then the editable state and colour over it.
    InitDataCell(ACell, rfEdit, month.Era());
    if (CellEditable(row, col)) {
        ACell.SetState(csEditable);
        ACell.SetKind(qkFeedAmount);
        // A forage's opening stock is typed on its data colour.
        if (!(col == scOpen && FFeed->FeedClass() == fcForage))
            ACell.SetColor(clWhite);
    }
    // Relies on the supplement's periods having a set for each displayed month.
    const TSuppPeriodSet& set = *FSupp->Periods().MonthsByCode(month.Code(), 0);
    switch (col) {
    case scOpen:
        AmountCell(ACell, set.Open());
        break;
    case scBuy:
        AmountCell(ACell, set.BoughtInclAuto());
        break;
    case scProduced:
        AmountCell(ACell, set.Produced());
        break;
    case scSell:
        AmountCell(ACell, set.Sold());
        break;
    case scFeed:
        AmountCell(ACell, set.Consumed());
        break;
    case scClose:
        AmountCell(ACell, set.Close());
        break;
    default:
        break;
    }
}

void TFrameSupp::TotalGetCell(TReportCell& ACell)
{
    const int col = ACell.Col();
    if (col == scDate) {
        InitHeader2Cell(ACell, rfEdit, meNone);
        ACell.SetAlignment(caCenter);
        ACell.SetText(QStringLiteral("Total"));
        return;
    }
    InitDataCell(ACell, rfEdit, meNone);
    if (!FSupp)
        return;
    // Read from the set for the whole display range instead of being added up from the rows: a sum
    // of monthly opening or closing stocks would count the same stock repeatedly.
    const TSuppPeriodSet& set = *FSupp->Periods().Display();
    switch (col) {
    case scOpen:
        AmountCell(ACell, set.Open());
        break;
    case scBuy:
        AmountCell(ACell, set.BoughtInclAuto());
        break;
    case scProduced:
        AmountCell(ACell, set.Produced());
        break;
    case scSell:
        AmountCell(ACell, set.Sold());
        break;
    case scFeed:
        AmountCell(ACell, set.Consumed());
        break;
    case scClose:
        AmountCell(ACell, set.Close());
        break;
    default:
        break;
    }
}

void TFrameSupp::DataAfterEdit(TReportCellEdit& ACell)
{
    FairReport()->SetFocus();
    // Beyond refusing the edit, this ensures that the supplement, feed, calendar and month used
    // below all exist.
    if (!CellEditable(ACell.Row(), ACell.Col()))
        return;
    // Converted before anything is written: a text that is no number, or an
    // amount beyond what a supplement holds in its units, stops here.
    const auto typed = static_cast<float>(ACell.AsFloat());
    // The reverse of the conversion in AmountCell, using the same shared measure.
    const float units = FFeed->MeasureToUnits(SuppGridMeasure, typed);
    CheckConverted(qkFeedAmount, ACell.Text(), typed, units);
    const int code = Cal()->Display().Months().Months(ACell.Row())->Code();
    switch (ACell.Col()) {
    case scOpen:
        FSupp->SetOpen(code, units);
        break;
    case scBuy:
        FSupp->SetBought(code, units);
        break;
    case scSell:
        FSupp->SetSold(code, units);
        break;
    case scFeed:
        FSupp->SetFedOut(code, false, units);
        break;
    default:
        break;
    }
}
