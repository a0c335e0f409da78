#pragma once

#include "controls/ReportTypes.h"
#include "controls/plot/PlotTypes.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QPainter;
class QWidget;
class TFrameDisplay;
class TMonth;
class TPlotFrame;
class TReportCell;
class TFairReport;
class TReportCellDraw;

// What the Lite screens share: their colours, their month headings and the
// way a chart is painted into a cell of their grids.

constexpr TColor LiteRGB(int Red, int Green, int Blue)
{
    return Red | (Green << 8) | (Blue << 16);
}

inline constexpr TColor LiteChartBack = LiteRGB(232, 232, 232);
inline constexpr TColor LiteChartGrid = LiteRGB(128, 128, 128);

// A month column's heading: its end ("d mmm"), or its initial when the
// display holds more than InitialsAbove months.
QString LiteMonthHeading(const TMonth& Month, int MonthCount, int InitialsAbove);

// A chart band's cell: white (or the chart grey), no text, no shading, no
// bold and no frame.
void LiteBlankChartCell(TReportCell& ACell, TColor Color);

// The chart's common look over the plot report's: a bold top caption
// without labels, the left captions turned, grid lines across from the left
// and bottom axes, and a day axis of true months along the bottom.
void LiteChartLook(TPlotFrame& Plot, TColor Background, float AspectRatio);

// Paints Plot into the cell: dotted grid lines on the screen and solid
// ones in print, then Series drawn clipped to the plot area with a pen
// half a millimetre wide, and the grid over them.
void PaintLiteChart(TPlotFrame& Plot, TReportCellDraw& ACell, const std::function<void(QPainter&)>& Series);

// Forgets the spans and covered cells every band of the grid has found, its
// groups' bands included, so that the next paint asks the cells afresh.
void ResetLiteSpans(TFairReport& Grid);

// The Lite graphs' chart area: Frame, named Name, in a one-pixel black
// border, fills the view below its toolbar and holds Widgets top to bottom,
// the first taking the room the others leave.
void PutInBlackFrame(TFrameDisplay& View, QWidget& Frame, const char* Name,
                     std::initializer_list<QWidget*> Widgets);

// The grid of a Lite report screen: read only, a band of charts (a group
// header of ChartRows rows by eight columns) 30 pixels above one row of
// column headings and the table. A row height of 0 keeps the grid's own.
struct TLiteChartReport
{
    TReportPaging Paging = rpTab;
    int ChartRows = 10;
    int ChartRowHeight = 0;
    int ColHeaderCols = 0;
    int DataRows = 0;
    int DataCols = 0;
    int TableRowHeight = 0;
    std::function<void(TReportCell&)> Chart;
    std::function<void(TReportCellDraw&)> DrawChart;
    std::function<void(TReportCell&)> ColHeader;
    std::function<void(TReportCell&)> Data;
};
void SetUpLiteChartReport(TFairReport& Grid, const TLiteChartReport& Layout);
