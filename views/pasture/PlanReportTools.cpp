/*
 * Copies table text into grid cells and queues reports for printing, lending a miniature view a
 * fuller caption while it is queued.
 */
#include "views/pasture/PlanReportTools.h"

#include "controls/ReportCell.h"
#include "core/undo/StoreObject.h"
#include "finance/dump/ReportTable.h"
#include "shell/frames/FrameReport.h"

void ShowTableCell(TReportCell& ACell, const TTableCell& Source)
{
    ACell.SetText(Source.Text());
}

void QueueReportPrint(TFrameReport& View, bool ANewItem)
{
    TStoreObject* object = View.StoreObject();
    if (!View.Miniature() || !object) {
        // Naming the base class bypasses any override, so an override can call this helper without
        // recursing.
        View.TFrameReport::AddToPrintQueue(ANewItem);
        return;
    }
    const QString previous = View.Caption();
    View.SetCaption(View.PageTitle() + QStringLiteral(" for ") + object->Caption().trimmed());
    try {
        View.TFrameReport::AddToPrintQueue(ANewItem);
    } catch (...) {
        // The caption is put back on failure too.
        View.SetCaption(previous);
        throw;
    }
    View.SetCaption(previous);
}
