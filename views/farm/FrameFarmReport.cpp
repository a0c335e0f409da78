/*
 * Draws the frame that the whole-farm reports have in common: two plots in a group header, their
 * legends, and the look of the table cells. RefreshFrom builds FSources, lets the view fill its
 * figures and then has ArrangeLegend settle how many entries share a legend row. The header's row
 * count, the cell spans and LegendEntryAt all follow from that choice. When a plot cell is drawn,
 * DrawPlotCell asks the view's PlotSpec for captions, axis and lines, loads them through
 * FillPlotData and paints. One chart and one set of line data serve every plot, so they hold just
 * the plot set up last.
 */
#include "views/farm/FrameFarmReport.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "shell/frames/ReportLegend.h"
#include "shell/main/Guard.h"

#include <QEvent>
#include <QPainter>

namespace {

// Row heights of the group headers, on the screen and in print.
constexpr int ScreenHeaderRow = 15;
constexpr int PrintHeaderRow = 9;

} // namespace

TFrameFarmReport::TFrameFarmReport(QWidget* Parent) : TFramePlotReport(Parent)
{
    TFairReport& grid = *FairReport();
    grid.SetReadOnly(true);
    grid.SetPreGroupGap(30);
    grid.SetBorder(false);
    // Four columns for each plot: the handlers below rely on this when they take Col / 4 as the
    // plot and Col % 4 as the place within it.
    grid.GroupHeader().SetColCount(8);
    grid.GroupHeader().SetRowHeight(ScreenHeaderRow);
    grid.ColHeader().SetRowCount(1);
    grid.FootNote().SetColCount(1);
    grid.FootNote().SetOnGetCell(
        [this](TFairReport* Sender, TReportCell& ACell) { CoverageWarningGetCell(Sender, ACell); });
    TPlotFrame& plot = Plot();
    plot.SetColorPlot(PlotArea);
    plot.SetColorBackground(clWhite);
    plot.SetColorGrid(RGBColor(128, 128, 128));
    TControlFont top = plot.AxisTop().Caption1Font();
    top.Font.setBold(true);
    plot.AxisTop().SetCaption1Font(top);
    plot.AxisTop().SetShowLabels(false);
    plot.AxisTop().SetShowTickMarks(false);
    plot.AxisRight().SetShowLabels(false);
    plot.AxisRight().SetShowTickMarks(false);
    plot.AxisBottom().SetTrueMonths(true);
    // The legend's arrangement depends on the grid's width, so resizes of the grid are watched.
    grid.installEventFilter(this);
}

TFrameFarmReport::~TFrameFarmReport()
{
    // Detached before the members that ArrangeLegend reads are destroyed.
    FairReport()->removeEventFilter(this);
}

bool TFrameFarmReport::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FairReport() && Event->type() == QEvent::Resize)
        RunGuarded([this] { ArrangeLegend(); });
    // The resize is watched, not consumed: the base class still handles it and decides the result.
    return TFramePlotReport::eventFilter(Watched, Event);
}

int TFrameFarmReport::GroupHeaderRowHeight(int, bool Printing) const
{
    return Printing ? PrintHeaderRow : ScreenHeaderRow;
}

bool TFrameFarmReport::ChooseGroupsToPrint()
{
    TFairReport& grid = *FairReport();
    // A failed refresh leaves one group with empty bands, so the group count alone would not
    // cancel the printing.
    if (FFailed || !FSources || grid.GroupCount() == 0)
        return false;
    for (int i = 0; i < grid.GroupCount(); ++i)
        grid.Groups(i).SetIncludeWhenPrinting(true);
    return true;
}

// FSources is in place before Fill runs, so Fill may use Sources() without a check. Whatever is
// thrown while the sources are built or Fill runs ends in the same empty state.
void TFrameFarmReport::RefreshFrom(const std::function<void()>& Fill)
{
    TFramePlotReport::Refresh();
    FFailed = false;
    try {
        FSources = std::make_unique<TWholeFarmSources>(SelObject());
        if (FSources->AllFarms())
            SetCaption(QStringLiteral("Combined ") + Caption());
        Fill();
    } catch (...) {
        // Nothing of a half-filled report is shown.
        FFailed = true;
        FSources.reset();
        TFairReport& grid = *FairReport();
        grid.SetGroupCount(1);
        for (const TBandType type : {btGroupHeader, btColHeader, btData, btTotal, btFootNote})
            grid.Band(type).SetRowCount(0);
        grid.Invalidate();
        // The same exception goes on to the caller, so the steps below run only for a filled
        // report.
        throw;
    }
    // Comes after Fill, since it measures the captions that PlotSpec returns for the groups now in
    // the grid.
    ArrangeLegend();
    FairReport()->Invalidate();
}

void TFrameFarmReport::SetUpFootNote()
{
    // Reads the sources of the running refresh, so a view calls this from within its Fill.
    FairReport()->FootNote().SetRowCount(FSources && FSources->RangeWarning() ? 1 : 0);
}

void TFrameFarmReport::HeadCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfParchment, meNone);
}

void TFrameFarmReport::MonthHeadCell(TReportCell& ACell, int Month, bool Short) const
{
    HeadCell(ACell);
    // A column outside the range keeps the look of a head but gets no text: with 12 months, Month
    // 12 stays blank.
    if (!FSources || Month < 0 || Month >= FSources->MonthCount())
        return;
    const TReportMonth& month = FSources->Months()[static_cast<std::size_t>(Month)];
    if (FSources->MonthCount() > 12)
        ACell.SetText(month.Initial);
    else
        ACell.SetText(Short ? month.ShortCaption : month.EndCaption);
}

void TFrameFarmReport::PairCell(TReportCell& ACell, bool ActualRow, int Month) const
{
    // Tested first because TotalColumn is negative too and would otherwise be taken for a label.
    if (Month == TotalColumn) {
        InitDataCell(ACell, rfParchment, meNone);
    } else if (Month < 0 || !FSources || Month >= FSources->MonthCount()) {
        // Labels land here, and so do months past the end of the range, which have no era to look
        // up.
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetBold(ActualRow);
    } else {
        InitDataCell(ACell, rfParchment, FSources->Months()[static_cast<std::size_t>(Month)].Era);
    }
    // The edge between the two rows is hidden from both sides, so that a pair reads as one block.
    ACell.SetItalic(!ActualRow);
    if (ActualRow)
        ACell.FrameBottom().SetVisible(false);
    else
        ACell.FrameTop().SetVisible(false);
}

void TFrameFarmReport::UnitCell(TReportCell& ACell) const
{
    ACell.SetBold(false);
    // A point under the text size, on the screen as the user sets it.
    ACell.SetSize(ACell.Preview() ? RuveloPersist().ScreenText() - 1 : std::max(ACell.Size() - 1, 1));
}

void TFrameFarmReport::ShowValue(TReportCell& ACell, const TReportValue& Value, int Decimals)
{
    // An empty value sets no number, and the cell keeps the text it had.
    ACell.SetDecimals(Decimals);
    if (Value)
        ACell.SetAsFloat(*Value);
}

void TFrameFarmReport::PlotCell(TReportCell& ACell)
{
    BlankCell(ACell);
    ACell.SetColSpan(4);
    // Fourteen rows from row 0 end just above the default FLegendRow; the two must change
    // together.
    ACell.SetRowSpan(14);
    ACell.SetOwnerDraw(true);
}

void TFrameFarmReport::BlankCell(TReportCell& ACell)
{
    // A group header's cell comes with the group's caption, shaded and
    // bevelled.
    ACell.SetText(QString());
    ACell.SetShaded(false);
    ACell.SetBevel(false);
    ACell.SetBold(false);
    ACell.SetColor(clWhite);
    ACell.SetFrameVisible(false);
}

namespace {

// The columns a legend entry spans for the entries in a row: a plot's four
// columns shared, but three entries take one column each beside the first.
int FarmLegendSpan(int PerRow)
{
    // Gives 1 column for three entries, 2 for two and 4 for one. PerRow must be at least 1.
    return PerRow >= 3 ? 1 : 4 / PerRow;
}

} // namespace

// Finds the widest caption over both plots of every group, then lowers the entries per row from
// three until it fits. All groups share the result, because the header has one row count for all
// of them.
void TFrameFarmReport::ArrangeLegend()
{
    TFairReport& grid = *FairReport();
    // At a width of 800, three entries to a row have 800 * 1 / 8 - 1 = 99 each, two have 199 and
    // one has 399, so a caption needing 150 gives two to a row. A grid without a width yet keeps
    // three.
    const int width = grid.width() - 2;
    int perRow = PlotLineCount;
    int entries = PlotLineCount;
    if (!FFailed && FSources) {
        int need = 0;
        entries = 0;
        const int size = RuveloPersist().ScreenText();
        const int rowPoints = GroupHeaderRowHeight(0, false);
        for (int group = 0; group < grid.GroupCount(); ++group)
            for (int index = 0; index < 2; ++index) {
                const TPlotSpec spec = PlotSpec(group, index);
                for (int entry = 0; entry < PlotLineCount; ++entry) {
                    const QString& caption = spec.Legend[static_cast<std::size_t>(entry)];
                    if (caption.isEmpty())
                        continue;
                    // Counts up to the last caption, gaps included: captions at 0 and 2 give 3, so
                    // each entry keeps the index of its line.
                    entries = std::max(entries, entry + 1);
                    need = std::max(need, LegendEntryNeed(grid.PaintPanel(), size, rowPoints, caption));
                }
            }
        // The header's eight columns share the grid's width alike.
        while (width > 0 && perRow > 1 && need > width * FarmLegendSpan(perRow) / 8 - 1)
            --perRow;
    }
    if (perRow == FLegendPerRow && entries == FLegendEntries)
        return;
    FLegendPerRow = perRow;
    // At least one entry, so that LegendRows never falls to zero.
    FLegendEntries = std::max(entries, 1);
    // After a failed refresh the header has no rows, and a resize must not bring them back.
    // HeaderRows reads the two fields just stored.
    if (grid.GroupHeader().RowCount() > 0)
        grid.GroupHeader().SetRowCount(HeaderRows());
    // The legend cells' spans follow FLegendPerRow, so spans worked out for the old arrangement no
    // longer hold.
    grid.GroupHeader().ResetSpanInfo();
    grid.Invalidate();
}

// With three to a row, columns 1 to 3 of a plot hold entries 0 to 2. With two, columns 0 and 2
// hold entries 0 and 1, and column 0 of the next row holds entry 2; columns 1 and 3 lie under a
// span and give -1.
int TFrameFarmReport::LegendEntryAt(int Row, int Col) const
{
    const int row = Row - FLegendRow;
    const int col = Col % 4;
    if (row < 0 || row >= LegendRows() || Col < 0)
        return -1;
    int entry = -1;
    if (FLegendPerRow >= 3)
        entry = row == 0 && col > 0 ? col - 1 : -1;
    else if (col % FarmLegendSpan(FLegendPerRow) == 0)
        entry = row * FLegendPerRow + col / FarmLegendSpan(FLegendPerRow);
    // The last row may have room to spare: with two to a row, its second place would be entry 3,
    // which does not exist.
    return entry < FLegendEntries ? entry : -1;
}

QString TFrameFarmReport::LegendCaptionAt(int Group, int Row, int Col) const
{
    const int entry = LegendEntryAt(Row, Col);
    return entry < 0 ? QString() : PlotSpec(Group, Col / 4).Legend[static_cast<std::size_t>(entry)];
}

void TFrameFarmReport::LegendGetCell(TReportCell& ACell) const
{
    // Cells without an entry stay as the caller prepared them.
    if (LegendEntryAt(ACell.Row(), ACell.Col()) < 0)
        return;
    ACell.SetOwnerDraw(true);
    ACell.SetColSpan(FarmLegendSpan(FLegendPerRow));
    // The legend reads at the text size, cut rather than shrunk where a
    // caption is longer than even a plot's width.
    ACell.SetShrinkText(false);
    if (ACell.Preview())
        ACell.SetSize(RuveloPersist().ScreenText());
}

void TFrameFarmReport::LegendDrawCell(TReportCellDraw& ACell) const
{
    const int entry = LegendEntryAt(ACell.Row(), ACell.Col());
    if (entry < 0)
        return;
    // Held in a local, because caption below refers into it.
    const TPlotSpec spec = PlotSpec(ACell.Group(), ACell.Col() / 4);
    const QString& caption = spec.Legend[static_cast<std::size_t>(entry)];
    // A line without a caption leaves its place blank, as white as the
    // rest of the header; undrawn it would show the grid's grey.
    if (caption.isEmpty()) {
        ACell.Draw();
        return;
    }
    ACell.SetText(caption);
    ACell.SetAlignment(caLeft);
    ACell.DrawLegendItem(spec.Colors[static_cast<std::size_t>(entry)]);
}

void TFrameFarmReport::OnePageHeaderGetCell(TReportCell& ACell) const
{
    BlankCell(ACell);
    // With three entries to a row the legend is row 14 and the closing edge row 15; with one to a
    // row they are rows 14 to 16 and row 17.
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (row == 0 && col % 4 == 0)
        PlotCell(ACell);
    else if (row >= FLegendRow && row < FLegendRow + LegendRows())
        LegendGetCell(ACell);
    else if (row == FLegendRow + LegendRows())
        ACell.FrameBottom().SetVisible(true);
}

void TFrameFarmReport::OnePageHeaderDrawCell(TReportCellDraw& ACell)
{
    // PlotCell is set on columns 0 and 4 only, for which Col / 4 gives plot 0 or 1.
    if (ACell.Row() == 0)
        DrawPlotCell(ACell, ACell.Col() / 4);
    else
        LegendDrawCell(ACell);
}

void TFrameFarmReport::FillPlotData(int Group, int Index)
{
    // Cleared before any return, so that a plot without data does not show the lines of the one
    // before.
    for (TPlotData& line : FPlotData)
        line.Clear();
    FShadeEnd = 0;
    if (!FSources)
        return;
    const TPlotSpec spec = PlotSpec(Group, Index);
    TPlotFrame& plot = Plot();
    plot.AxisTop().SetCaption1(spec.TopCaption);
    plot.AxisLeft().SetCaption1(spec.LeftCaption);
    plot.AxisLeft().SetMinValue(spec.Axis.Min);
    // An axis needs a length: a range of 0 to 0 becomes 0 to 1.
    plot.AxisLeft().SetMaxValue(spec.Axis.Max > spec.Axis.Min ? spec.Axis.Max : spec.Axis.Min + 1);
    TPlotAxis& bottom = plot.AxisBottom();
    bottom.SetMinValue(0);
    bottom.SetMaxValue(static_cast<float>(std::max(FSources->Days(), 1)));
    if (FSources->MonthCount() > 0) {
        // The code holds year and month as one number: 202407 gives year 2024 and month 7.
        const int first = FSources->Months().front().Code;
        bottom.SetStartYear(first / 100);
        bottom.SetStartMonth(first % 100);
    }
    // Set before the test for lines, so a plot without lines is still shaded.
    FShadeEnd = FSources->PastEnd(spec.ShadeAllForAllFarms);
    if (!spec.Lines)
        return;
    // In the order of plPlan, plActual and plForecast, which also index the colours and the
    // legend.
    const TReportLine* lines[PlotLineCount] = {&spec.Lines->Plan, &spec.Lines->Actual, &spec.Lines->Forecast};
    for (int i = 0; i < PlotLineCount; ++i)
        for (const TReportSegment& segment : *lines[i]) {
            TPlotDataItem* item = FPlotData[static_cast<std::size_t>(i)].Add();
            item->SetX1(segment.X1);
            item->SetY1(segment.Y1);
            item->SetX2(segment.X2);
            item->SetY2(segment.Y2);
        }
}

void TFrameFarmReport::DrawPlotCell(TReportCellDraw& ACell, int Index)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas || FFailed)
        return;
    // Must come before Paint: PaintPlot draws from FPlotData and FShadeEnd.
    FillPlotData(ACell.Group(), Index);
    const std::array<TColor, PlotLineCount> colors = PlotSpec(ACell.Group(), Index).Colors;
    {
        TPainterStateScope state(*canvas);
        canvas->fillRect(QRect(ACell.Left(), ACell.Top(), ACell.Width(), ACell.Height()), Qt::white);
    }
    const TRect paint{ACell.Left() + 2, ACell.Top() + 2, ACell.Right() - 2, ACell.Bottom() - 2};
    TPlotFrame& plot = Plot();
    plot.SetOnPaint([this, colors](TPlotFrame*, QPainter& Canvas, TRect) { PaintPlot(Canvas, colors); });
    {
        // Laid out for the cell on its device, a printer's included.
        TPlotTargetScope target(plot, *canvas, paint, paint);
        plot.Paint();
    }
    // The handler carries this cell's colours, so it is taken off again once the cell is painted.
    plot.SetOnPaint({});
}

void TFrameFarmReport::PaintPlot(QPainter& Canvas, const std::array<TColor, PlotLineCount>& Colors)
{
    TPlotFrame& plot = Plot();
    const TRect& area = plot.PlotRect();
    if (FShadeEnd > 0) {
        // The clipping region is not set yet, so the shade is held to the plot's right edge here.
        const int right = std::min(plot.AxisBottom().Position(FShadeEnd), area.Right);
        FillArea(Canvas, area.Left, area.Top, right, area.Bottom, PastShade);
        // The shade has covered the grid and the frame, so both are drawn again over it.
        plot.RedrawGrid();
        plot.RedrawFrame();
    }
    // Lines are half a millimetre wide on any device, but at least one pixel: 12 pixels per
    // millimetre give a pen of 6.
    const double width = plot.PixelsPerMm() / 2;
    plot.SetClippingRegion(Canvas);
    QPen pen = Canvas.pen();
    pen.setWidth(std::max(1, Nearest(width)));
    Canvas.setPen(pen);
    // Later lines lie on top, so the forecast covers the actual and the actual covers the plan.
    for (int i = 0; i < PlotLineCount; ++i)
        FPlotData[static_cast<std::size_t>(i)].DrawLine(plot, Colors[static_cast<std::size_t>(i)]);
    plot.ClearClippingRegion(Canvas);
}
