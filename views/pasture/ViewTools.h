#pragma once

#include <functional>
#include <initializer_list>

class QIcon;
class QSplitter;
class QString;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;
class TFairReport;
class TFrameReport;
class TLegendPanel;
class TPlotFrame;
class TPlotPanel;
class TReportCell;
class TReportCellDraw;

// Cuts a view's own handlers from its controls. A view calls it first in
// its destructor: closing the window takes the focus from the field being
// typed in, and that field must not write through a view that is going.
void DetachControls(QWidget& View);

// A flat button of a view's toolbar, named for the tests and the toolbar's
// own lookups.
QToolButton* ViewToolButton(QWidget* Parent, const char* Name, const QString& Hint, const QIcon& Icon);

// Puts a view's command buttons in front of the display tools of its
// toolbar, each followed by a separator.
void PutCommandsFirst(QToolBar& Toolbar, std::initializer_list<QToolButton*> Buttons);

// A block's crops and its nitrogen each show a map on their first page and
// the view's report, as a table, on the second ("Table"). MapFocus takes the
// focus whenever the map's page is chosen, so that its keys work at once.
void PutMapAndTableOnPages(TFrameReport& View, QTabWidget& Pages, QWidget& MapSheet, QWidget& TableSheet,
                           const QString& MapCaption, QWidget& Map, QWidget& MapFocus);

// The report behind such a view: not paged and read-only, a plot group that
// prints the map in its one cell and a table group of two header rows, the
// items' rows, a total row and its notes.
struct TMapTableReport
{
    int PlotGroup = 0;
    int TableGroup = 1;
    int ColumnCount = 0;
    int FootNoteRows = 1;
    std::function<void(TReportCellDraw&)> DrawMap;
    std::function<void(TReportCell&)> ColHeader;
    std::function<void(TReportCell&)> Data;
    std::function<void(TReportCell&)> Total;
    std::function<void(TReportCell&)> FootNote;
};
void SetUpMapTableReport(TFairReport& Report, const TMapTableReport& Layout);

// The least width of a table beside its chart, which keeps the chart's
// least room too: a view narrower than both scrolls.
inline constexpr int LeastChartTableWidth = 200;

// The cover views' grid beside their chart: the grid's table at the left of
// Splitter, the chart on the screen at the right over its legend; the
// chart's side takes what the splitter gains. The view puts Splitter in
// its layout.
void PutTableBesideChart(TFrameReport& View, QSplitter& Splitter, QWidget& TablePanel, QWidget& ChartPanel,
                         TPlotPanel& Chart, TLegendPanel& Legend);

// The cover views' two charts of months against kgDM/ha: the screen's on
// the window's face with black grid lines, and the printed one, white with
// solid grey grid lines under the bold title "Pasture Cover".
void SetUpCoverCharts(TPlotFrame& Screen, TPlotFrame& Printed);
