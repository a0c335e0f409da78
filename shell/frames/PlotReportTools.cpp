/*
 * Builds the common parts of the chart views: a report with a plot group and a table group, a
 * month chart's axes, and the button bar that picks the area denominator. SetUpChartTableReport
 * copies the sizes of a layout into the report's bands and adapts its one-argument handlers to the
 * report's events. AddAreaDenomBar creates the two buttons, and ShowAreaDenom later sets them by
 * index, so it must run after the buttons exist.
 */
#include "shell/frames/PlotReportTools.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/ButtonBar.h"
#include "pasture/periods/PeriodField.h"
#include "shell/frames/FrameReport.h"
#include "shell/main/Guard.h"

#include <QAction>
#include <QToolBar>

namespace {

// Drops the report argument, which the views' handlers do not take. An empty function has to give
// an empty event: wrapped in a lambda it would look set and throw std::bad_function_call when
// called.
TCellEvent ChartCellHandler(std::function<void(TReportCell&)> Get)
{
    if (!Get)
        return {};
    return [Get = std::move(Get)](TFairReport*, TReportCell& ACell) { Get(ACell); };
}

std::function<void(TFairReport*, TReportCellDraw&)>
ChartDrawHandler(std::function<void(TReportCellDraw&)> Draw)
{
    if (!Draw)
        return {};
    return [Draw = std::move(Draw)](TFairReport*, TReportCellDraw& ACell) { Draw(ACell); };
}

} // namespace

void SetUpChartTableReport(TFrameReport& View, const TChartTableReport& Layout)
{
    TFairReport& report = *View.FairReport();
    report.SetPaging(Layout.Paging);
    // With two groups, PlotGroup and TableGroup have to be 0 and 1, in either order.
    report.SetGroupCount(2);
    report.SetReadOnly(Layout.ReadOnly);
    report.GroupHeader().SetRowCount(0);
    report.FootNote().SetRowCount(Layout.FootNoteRows);
    report.FootNote().SetColCount(1);
    // The handler keeps a reference to View, so View must live as long as the report can call it.
    report.FootNote().SetOnGetCell(
        [&View](TFairReport* Sender, TReportCell& ACell) { View.CoverageWarningGetCell(Sender, ACell); });

    TFairReportGroup& plot = report.Groups(Layout.PlotGroup);
    plot.SetCaption(QStringLiteral("Plot"));
    plot.SetIsPlot(true);
    plot.SetIncludeWhenExporting(Layout.ExportPlot);
    plot.ColHeader().SetRowCount(0);
    plot.Data().SetRowCount(1);
    plot.Data().SetColCount(1);
    plot.Total().SetRowCount(1);
    plot.Total().SetColCount(Layout.LegendColumns);
    plot.Data().SetOnGetCell(ChartCellHandler(Layout.Plot));
    plot.Data().SetOnDrawCell(ChartDrawHandler(Layout.DrawPlot));
    plot.Total().SetOnGetCell(ChartCellHandler(Layout.Legend));
    plot.Total().SetOnDrawCell(ChartDrawHandler(Layout.DrawLegend));

    TFairReportGroup& table = report.Groups(Layout.TableGroup);
    table.SetCaption(QStringLiteral("Table"));
    table.ColHeader().SetRowCount(Layout.HeaderRows);
    table.ColHeader().SetColCount(Layout.ColumnCount);
    table.Data().SetRowCount(Layout.DataRows);
    table.Data().SetColCount(Layout.ColumnCount);
    table.Total().SetRowCount(Layout.TotalRows);
    if (Layout.TotalRows > 0)
        table.Total().SetColCount(Layout.ColumnCount);
    table.ColHeader().SetOnGetCell(ChartCellHandler(Layout.ColHeader));
    table.Data().SetOnGetCell(ChartCellHandler(Layout.Data));
    // An empty Total leaves the band's handler as it is, whereas the calls above pass an empty
    // handler on.
    if (Layout.Total)
        table.Total().SetOnGetCell(ChartCellHandler(Layout.Total));
}

void SetUpMonthChart(TPlotFrame& Plot, float Top, const QString& Caption)
{
    Plot.AxisLeft().SetMinValue(0);
    Plot.AxisLeft().SetMaxValue(Top);
    Plot.AxisLeft().SetCaption1(Caption);
    Plot.AxisBottom().SetTrueMonths(true);
}

void AddAreaDenomBar(QToolBar& Toolbar, TButtonBar& Bar, bool TotalHa, std::function<void()> OnClick)
{
    Toolbar.addSeparator()->setObjectName(QStringLiteral("sepDenom"));
    Bar.setObjectName(QStringLiteral("barDenom"));
    TControlFont font = Bar.Font();
    font.Color = clBlack;
    Bar.SetFont(font);
    Bar.SetColor(clBtnFace);
    Bar.SetDownColor(14737632);
    // The order fixes the indexes: 0 is grazing and 1 is total, as SetItemIndex below and
    // ShowAreaDenom use them.
    for (const char* caption : {"/Grazing ha", "/Total ha"})
        Bar.Add()->SetCaption(QLatin1String(caption));
    Bar.SetMultiSelect(false);
    Bar.SetAllowAllUp(false);
    Bar.SetItemIndex(TotalHa ? 1 : 0);
    Bar.setFixedSize(Bar.TextWidth(QStringLiteral("/Grazing ha/Total ha")) + 40, 20);
    // Set after the starting choice, so that choice cannot reach OnClick.
    Bar.SetOnClick([OnClick = std::move(OnClick)](QObject*) { RunGuarded(OnClick); });
    Toolbar.addWidget(&Bar)->setObjectName(QStringLiteral("barDenom"));
}

void ShowAreaDenom(TButtonBar& Bar, int Denom)
{
    // Values below adNone serve directly as button indexes, so they must keep the order of the
    // captions.
    const bool any = Denom < adNone;
    Bar.SetEnabled(any);
    // All buttons up is permitted before the loop below releases them, and ruled out again once a
    // denominator is in force.
    Bar.SetAllowAllUp(!any);
    if (any) {
        Bar.SetItemIndex(Denom);
        return;
    }
    for (int i = 0; i < Bar.Count(); ++i)
        Bar.Items(i)->SetDown(false);
}
