#pragma once

class TFrameReport;
class TReportCell;
class TTableCell;

// Shows a cell of a model's report table in a grid cell: its text as the
// table wrote it, so that the grid exports the table's own lines.
void ShowTableCell(TReportCell& ACell, const TTableCell& Source);

// Queues a view's printable groups; in miniature the printed caption is
// the page title + " for " + the shown object's trimmed caption for the
// duration of the call.
void QueueReportPrint(TFrameReport& View, bool ANewItem);
