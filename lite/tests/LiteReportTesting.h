#pragma once

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/tests/CellExists.h"
#include "core/calendar/Calendar.h"
#include "events/EventList.h"
#include "events/dispose/Sale.h"
#include "lite/tests/LiteTesting.h"
#include "shell/frames/FrameReport.h"
#include "shell/printing/PrintQueue.h"

#include <QStringList>

// A cell of a Lite screen's grid as its handler fills it.
struct TLiteReportCell
{
    QString Text;
    bool Bold = false;
    bool Shaded = false;
    TColor Color = clWhite;
    int ColSpan = 1;
    int RowSpan = 1;
    bool FrameTop = true;
    bool FrameBottom = true;
};

// A cell the grid does not have fails the test: a check of an empty text
// must not pass on a missing group, band, row or column.
inline TLiteReportCell LiteReportCell(TFrameReport& View, TBandType Band, int Col, int Row, int Group = 0)
{
    TFairReport& grid = *View.FairReport();
    TReportCellDraw cell(&grid);
    cell.SetBandType(Band);
    cell.SetGroup(Group);
    cell.SetCol(Col);
    cell.SetRow(Row);
    cell.SetPreview(true);
    if (TFairReportBand* band = BandWithCell(grid, Group, Band, Row, Col))
        band->GetCell(cell);
    return {cell.Text(),
            cell.Bold(),
            cell.Shaded(),
            cell.Color(),
            cell.ColSpan(),
            cell.RowSpan(),
            cell.FrameTop().Visible(),
            cell.FrameBottom().Visible()};
}

inline QString LiteReportText(TFrameReport& View, TBandType Band, int Col, int Row, int Group = 0)
{
    return LiteReportCell(View, Band, Col, Row, Group).Text;
}

// The texts of a data row from column First on.
inline QStringList LiteReportRow(TFrameReport& View, int Row, int First, int Count, int Group = 0)
{
    QStringList texts;
    for (int c = First; c < First + Count; ++c)
        texts << LiteReportText(View, btData, c, Row, Group);
    return texts;
}

// The sample farm of the Lite tests with the run and the display both
// Months long from July 2014.
class TLiteReportTest : public TLiteFarmTest
{
protected:
    void SetMonths(int Months)
    {
        for (TMonthRange* range : {&Farm->Cal()->Run(), &Farm->Cal()->Display()})
            range->SetCount(Months);
        Farm->TouchAll();
    }
    // Sells every animal of the mob on the day.
    static void SellAll(TMob& Mob, TDateTime Date)
    {
        auto* sale = Mob.Events().AddEvent<TSale>();
        sale->SetEventDate(Date);
        sale->Sell().SetVerb(svAll);
        Mob.Events().RefreshSets();
    }
    // The view queued for printing, and its export: what the toolbar's
    // Print and Export do without their dialogs.
    static int QueuedBlocks(TFrameReport& View)
    {
        const int before = PrintInfo().Items().Count();
        if (View.ChooseGroupsToPrint())
            View.AddToPrintQueue(true);
        return PrintInfo().Items().Count() - before;
    }
};
