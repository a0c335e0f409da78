/*
 * Lays out a chart's legend in the total bands of the plot groups and supplies the text, width and
 * drawing of its cells. Arrange measures the captions, chooses between one row and several, and
 * keeps the choice in FPerRow; EntryAt reads it to map a cell to an entry for both FillCell and
 * DrawCell. The entries are fetched anew at each call, so Arrange has to run again when they
 * change, or the bands keep the old shape.
 */
#include "shell/frames/ReportLegend.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/LegendRows.h"
#include "core/app/RuveloPersist.h"
#include "shell/main/Guard.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

// The report is the QObject parent and deletes the legend with itself. Entries is kept and called
// later, so whatever it refers to must last as long.
TReportLegend::TReportLegend(TFairReport& Report, std::vector<int> PlotGroups, TEntries Entries)
    : QObject(&Report), FReport(Report), FPlotGroups(std::move(PlotGroups)), FEntries(std::move(Entries))
{
    Report.installEventFilter(this);
}

bool TReportLegend::eventFilter(QObject* Watched, QEvent* Event)
{
    // The event is passed on afterwards, so the report still handles its own resize.
    if (Watched == &FReport && Event->type() == QEvent::Resize)
        RunGuarded([this] { Arrange(); });
    return QObject::eventFilter(Watched, Event);
}

int LegendEntryNeed(const QWidget* Device, int PointSize, int RowPoints, const QString& Caption)
{
    if (Caption.isEmpty())
        return 0;
    const QFontMetrics metrics(ReportCellFont(PointSize), Device);
    const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
    // Points become pixels at the device's resolution, or at 96 dpi without a device: 12 points at
    // 96 dpi are 16 pixels.
    const int height = static_cast<int>(RowPoints * (Device ? Device->logicalDpiY() : 96) / 72.0);
    // The swatch as DrawLegendItem sets it, the caption's margin of a "0"
    // and a pixel for the cell's edge.
    const int swatch = height - (height - Near(0.6 * height)) / 2;
    return metrics.horizontalAdvance(Caption) + swatch + zero + 1;
}

int TReportLegend::Need(const QString& Caption) const
{
    // The row height comes from the first plot group, so without one there is nothing to measure.
    if (FPlotGroups.empty())
        return 0;
    return LegendEntryNeed(FReport.PaintPanel(), RuveloPersist().ScreenText(),
                           FReport.Groups(FPlotGroups.front()).Total().RowHeight(), Caption);
}

void TReportLegend::Arrange()
{
    std::vector<int> needs;
    const std::vector<TLegendEntry> entries = FEntries();
    for (const TLegendEntry& entry : entries)
        if (!entry.Caption.isEmpty())
            needs.push_back(Need(entry.Caption));
    const int width = FReport.width() - 2;
    int perRow = 0;
    const int count = static_cast<int>(needs.size());
    if (width > 0 && count > 0) {
        const TLegendRows rows = ArrangeLegendRows(needs, width);
        // Zero stays for a single row; only a legend that does not fit is wrapped.
        if (rows.PerRow < count)
            perRow = rows.PerRow;
    }
    const int columns = perRow > 0 ? perRow : std::max(1, static_cast<int>(entries.size()));
    // Rounds up: 5 captions at 3 a row make (5 + 2) / 3 = 2 rows. Unwrapped, blank entries keep
    // their columns, and an empty legend has one column and no rows.
    const int rows = perRow > 0 ? (count + perRow - 1) / perRow : (entries.empty() ? 0 : 1);
    FPerRow = perRow;
    for (const int group : FPlotGroups) {
        TFairReportBand& band = FReport.Groups(group).Total();
        band.SetColCount(columns);
        band.SetRowCount(rows);
        // The columns' weights follow the captions and the text size.
        band.ResetSpanInfo();
    }
    FReport.Invalidate();
}

TLegendEntry TReportLegend::EntryAt(int Row, int Col, double& Weight) const
{
    const std::vector<TLegendEntry> entries = FEntries();
    if (FPerRow == 0) {
        const TLegendEntry entry = Row == 0 && Col >= 0 && Col < static_cast<int>(entries.size())
                                       ? entries[static_cast<std::size_t>(Col)]
                                       : TLegendEntry{};
        // Each entry takes the room its swatch and caption need, a blank none.
        Weight = Need(entry.Caption) / 100.0;
        return entry;
    }
    std::vector<TLegendEntry> named;
    for (const TLegendEntry& entry : entries)
        if (!entry.Caption.isEmpty())
            named.push_back(entry);
    // A column is as wide as its widest entry.
    int widest = 0;
    // Visits the entries of one column: with 5 named at 3 a row, column 1 takes indexes 1 and 4.
    for (auto i = static_cast<std::size_t>(std::max(Col, 0)); i < named.size();
         i += static_cast<std::size_t>(FPerRow))
        widest = std::max(widest, Need(named[i].Caption));
    Weight = widest / 100.0;
    // Cells fill row by row: at 3 a row, row 1 and column 1 give index 4. Column 2 gives 5, which
    // is past 5 entries and yields a blank.
    const int index = Row * FPerRow + Col;
    return Col >= 0 && index >= 0 && index < static_cast<int>(named.size())
               ? named[static_cast<std::size_t>(index)]
               : TLegendEntry{};
}

void TReportLegend::FillCell(TReportCell& ACell) const
{
    double weight = 0;
    // Plain, as measured, and cut rather than shrunk should a caption be
    // wider than the whole grid.
    ACell.SetBold(false);
    ACell.SetShrinkText(false);
    ACell.SetText(EntryAt(ACell.Row(), ACell.Col(), weight).Caption);
    ACell.SetColWidth(weight);
}

void TReportLegend::DrawCell(TReportCellDraw& ACell) const
{
    // EntryAt requires it, but drawing has no use for the weight.
    double weight = 0;
    const TLegendEntry entry = EntryAt(ACell.Row(), ACell.Col(), weight);
    if (entry.Caption.isEmpty()) {
        ACell.Draw();
        return;
    }
    ACell.SetText(entry.Caption);
    ACell.DrawLegendItem(entry.Color);
}
