/*
 * Builds report grids that carry a chart in the group header with a table of column headers and
 * data rows below it. SetUpLiteChartReport shapes the bands and routes their cell events to the
 * caller's callbacks; the other functions style a plot, blank the cell behind it, paint it into
 * that cell, clear the bands' spans and frame widgets in a view. Nothing is kept here between
 * calls: all state lives in the grid, plot and widgets passed in.
 */
#include "lite/LiteReportTools.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/calendar/Month.h"
#include "shell/frames/FrameDisplay.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

// The limit itself still gets the longer caption: with InitialsAbove 12, twelve months show
// EndCaption and thirteen show initials.
QString LiteMonthHeading(const TMonth& Month, int MonthCount, int InitialsAbove)
{
    return MonthCount > InitialsAbove ? Month.Initial() : Month.EndCaption();
}

void LiteBlankChartCell(TReportCell& ACell, TColor Color)
{
    // A group header's cell comes with the group's caption, shaded and
    // bevelled.
    ACell.SetText(QString());
    ACell.SetShaded(false);
    ACell.SetBevel(false);
    ACell.SetBold(false);
    ACell.SetColor(Color);
    ACell.SetFrameVisible(false);
}

void LiteChartLook(TPlotFrame& Plot, TColor Background, float AspectRatio)
{
    Plot.SetColorBackground(Background);
    Plot.SetColorPlot(clWhite);
    Plot.SetColorGrid(LiteChartGrid);
    Plot.SetAspectRatio(AspectRatio);
    // This is a copy of the axis's font, so the bold takes effect only once it is set back.
    TControlFont top = Plot.AxisTop().Caption1Font();
    top.Font.setBold(true);
    Plot.AxisTop().SetCaption1Font(top);
    Plot.AxisTop().SetShowLabels(false);
    Plot.AxisTop().SetShowTickMarks(false);
    Plot.AxisRight().SetShowLabels(false);
    Plot.AxisRight().SetShowTickMarks(false);
    Plot.AxisLeft().SetRotateCaptions(true);
    Plot.AxisLeft().SetShowGrid(true);
    Plot.AxisBottom().SetShowGrid(true);
    Plot.AxisBottom().SetTrueMonths(true);
}

void PaintLiteChart(TPlotFrame& Plot, TReportCellDraw& ACell, const std::function<void(QPainter&)>& Series)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    Plot.SetSolidGrids(!ACell.Preview());
    // One unit is left free on each side, so a cell spanning 10 to 110 is painted from 11 to 109.
    const TRect paint{ACell.Left() + 1, ACell.Top() + 1, ACell.Right() - 1, ACell.Bottom() - 1};
    // Laid out for the cell on its device: a printer's finer dots grow the
    // margins, ticks and gaps as they do the texts.
    const TPlotTargetScope target(Plot, *canvas, paint, paint);
    const TPainterStateScope state(*canvas);
    Plot.Paint();
    Plot.SetClippingRegion(*canvas);
    QPen pen = canvas->pen();
    // Half a millimetre on the device, but at least 1: at 8 pixels per mm the pen is 4 wide.
    pen.setWidth(std::max(1, Nearest(Plot.PixelsPerMm() / 2)));
    pen.setStyle(Qt::SolidLine);
    canvas->setPen(pen);
    Series(*canvas);
    Plot.ClearClippingRegion(*canvas);
    // Grid and frame are drawn again after the series, which would otherwise cover them, and only
    // once the clipping is off.
    Plot.RedrawGrid();
    Plot.RedrawFrame();
}

void ResetLiteSpans(TFairReport& Grid)
{
    // A group may lack a band of a type, so those are tested for null.
    for (const TBandType type : {btGroupHeader, btColHeader, btData, btTotal}) {
        Grid.Band(type).ResetSpanInfo();
        for (int g = 0; g < Grid.GroupCount(); ++g)
            if (TFairReportBand* band = Grid.Groups(g).Band(type))
                band->ResetSpanInfo();
    }
}

void PutInBlackFrame(TFrameDisplay& View, QWidget& Frame, const char* Name,
                     std::initializer_list<QWidget*> Widgets)
{
    Frame.setObjectName(QLatin1String(Name));
    // The selector names the frame, so the widgets inside do not inherit the border; the 1-pixel
    // margins below keep them from covering it.
    Frame.setStyleSheet(QLatin1Char('#') + QLatin1String(Name) +
                        QStringLiteral(" { border: 1px solid black; }"));
    auto* layout = new QVBoxLayout(&Frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // Only the first widget stretches: three widgets get 1, 0 and 0.
    int stretch = 1;
    for (QWidget* widget : Widgets) {
        layout->addWidget(widget, stretch);
        stretch = 0;
    }
    View.FrameLayout()->addWidget(&Frame, 1);
}

void SetUpLiteChartReport(TFairReport& Grid, const TLiteChartReport& Layout)
{
    Grid.SetReadOnly(true);
    Grid.SetPaging(Layout.Paging);
    Grid.SetPreGroupGap(30);
    Grid.SetSelGroup(0);
    Grid.GroupHeader().SetRowCount(Layout.ChartRows);
    Grid.GroupHeader().SetRowHeight(Layout.ChartRowHeight);
    Grid.GroupHeader().SetColCount(8);
    Grid.ColHeader().SetRowCount(1);
    Grid.ColHeader().SetColCount(Layout.ColHeaderCols);
    Grid.Data().SetRowCount(Layout.DataRows);
    Grid.Data().SetColCount(Layout.DataCols);
    // A height of zero or less leaves the table's row heights as they are.
    if (Layout.TableRowHeight > 0) {
        Grid.ColHeader().SetRowHeight(Layout.TableRowHeight);
        Grid.Data().SetRowHeight(Layout.TableRowHeight);
    }
    Grid.Total().SetRowCount(0);
    // Each handler holds its own copy of the callback, so Layout may go after this call, but what
    // the callbacks refer to must last as long as the grid can call them.
    Grid.GroupHeader().SetOnGetCell(
        [Chart = Layout.Chart](TFairReport*, TReportCell& ACell) { Chart(ACell); });
    Grid.GroupHeader().SetOnDrawCell(
        [Draw = Layout.DrawChart](TFairReport*, TReportCellDraw& ACell) { Draw(ACell); });
    Grid.ColHeader().SetOnGetCell(
        [Heading = Layout.ColHeader](TFairReport*, TReportCell& ACell) { Heading(ACell); });
    Grid.Data().SetOnGetCell([Data = Layout.Data](TFairReport*, TReportCell& ACell) { Data(ACell); });
}
