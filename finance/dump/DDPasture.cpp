/*
 * Fills two sections of the dump from the plan's pasture figures, cover at month ends and growth
 * by block. Refresh sizes the bands, and the cell handlers then read the plan directly, since the
 * reports keep no figures of their own. A plan must be set first, and its blocks and displayed
 * months must still match the sizes when cells are read.
 */
#include "finance/dump/DDPasture.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"

// TDDPastureCover

void TDDPastureCover::Refresh()
{
    SetColCount(3);
    // The extra row is the opening position, so twelve displayed months give 13 data rows.
    SetRowCount(tbData, DisplayMonthCount() + 1);
}

void TDDPastureCover::ColHeaderGetCell(TTableCell& Cell, int Col, int)
{
    static const char* const Captions[] = {"Month (end)", "Minimum", "Model"};
    Cell.SetText(QString::fromLatin1(Captions[Col]));
}

void TDDPastureCover::DataGetCell(TTableCell& Cell, int Col, int Row)
{
    TModelPeriodList& periods = Plan()->Model().Periods();
    if (Row == 0) {
        TModelPeriodSet& display = *periods.Display();
        switch (Col) {
        case 0:
            Cell.SetText(QStringLiteral("Start"));
            break;
        case 1:
            Cell.SetAsFloat(display.Start().MinCover());
            break;
        default:
            Cell.SetAsFloat(display.Data().Pasture().StartCover());
            break;
        }
        return;
    }
    // Row 0 was answered above, so row 1 is month 0 and row 12 is month 11.
    const TMonth& month = DisplayMonth(Row - 1);
    if (Col == 0) {
        Cell.SetText(month.AsExcelString());
        return;
    }
    TModelPeriodSet& set = *periods.MonthsByCode(month.Code(), 0);
    if (Col == 1)
        Cell.SetAsFloat(set.Finish().MinCover());
    else
        Cell.SetAsFloat(set.Data().Pasture().FinishCover());
}

// TDDPastureGrowth

void TDDPastureGrowth::Refresh()
{
    // Column 0 holds the month, so block 0 sits in column 1; the handlers take the 1 off again.
    SetColCount(Plan()->Blocks().Count() + 1);
    SetRowCount(tbData, DisplayMonthCount());
    SetRowCount(tbTotal, 1);
}

void TDDPastureGrowth::ColHeaderGetCell(TTableCell& Cell, int Col, int)
{
    Cell.SetText(Col == 0 ? QStringLiteral("Month") : Plan()->Blocks().Blocks(Col - 1)->Name());
}

void TDDPastureGrowth::DataGetCell(TTableCell& Cell, int Col, int Row)
{
    const TMonth& month = DisplayMonth(Row);
    if (Col == 0) {
        Cell.SetText(month.AsExcelString());
        return;
    }
    Cell.SetDecimals(1);
    Cell.SetAsFloat(Plan()->Blocks().Blocks(Col - 1)->GetPGRModified(month.Code(), 0));
}

void TDDPastureGrowth::TotalGetCell(TTableCell& Cell, int Col, int)
{
    // The block's own annual figure is shown, not a sum of the monthly rates above it.
    if (Col == 0)
        Cell.SetText(QStringLiteral("Total"));
    else
        Cell.SetAsFloat(Plan()->Blocks().Blocks(Col - 1)->AnnualPastureModified());
}
