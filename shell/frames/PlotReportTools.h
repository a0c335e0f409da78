#pragma once

#include "controls/ReportTypes.h"

#include <functional>

class QString;
class QToolBar;
class TButtonBar;
class TFrameReport;
class TPlotFrame;
class TReportCell;
class TReportCellDraw;

// The report behind a chart view: paged by tabs and read-only unless told
// otherwise, a foot note for farms that do not cover its range, a plot
// group of the chart's one cell over a legend row, and a table group of its
// header rows, data rows and total rows. Handlers left empty are not set.
struct TChartTableReport
{
    int PlotGroup = 0;
    int TableGroup = 1;
    int LegendColumns = 1;
    int ColumnCount = 0;
    int HeaderRows = 2;
    int DataRows = 0;
    int TotalRows = 0;
    int FootNoteRows = 0;
    TReportPaging Paging = rpTab;
    bool ReadOnly = true;
    // Whether the export writes the legend's row besides the table.
    bool ExportPlot = false;
    std::function<void(TReportCell&)> Plot;
    std::function<void(TReportCellDraw&)> DrawPlot;
    std::function<void(TReportCell&)> Legend;
    std::function<void(TReportCellDraw&)> DrawLegend;
    std::function<void(TReportCell&)> ColHeader;
    std::function<void(TReportCell&)> Data;
    std::function<void(TReportCell&)> Total;
};
void SetUpChartTableReport(TFrameReport& View, const TChartTableReport& Layout);

// A chart across the display months whose left axis runs from 0 to Top
// under Caption; the rest of its look is the plot report's.
void SetUpMonthChart(TPlotFrame& Plot, float Top, const QString& Caption);

// The "/Grazing ha" and "/Total ha" choice of a farm-wide view, after a
// separator at the end of its toolbar ("sepDenom", "barDenom"), starting
// at TotalHa. OnClick runs guarded.
void AddAreaDenomBar(QToolBar& Toolbar, TButtonBar& Bar, bool TotalHa, std::function<void()> OnClick);
// The choice as the view's figures stand: the denominator in force pressed,
// or, for figures without an area (adNone), every button up and the bar
// disabled.
void ShowAreaDenom(TButtonBar& Bar, int Denom);
