/*
 * Builds the parts that several pasture views have in common: toolbar buttons, a map and table on
 * two pages, a table beside its chart, the report behind a map view and the settings of the cover
 * charts. The layout functions take the report panel out of the view's frame layout and put it
 * inside a page or splitter panel. Widgets are passed in by the view, while the layouts made here
 * belong to the widgets they are made on. DetachControls is the counterpart for the end of a
 * view's life and cuts the connections and callbacks that lead back to it.
 */
#include "views/pasture/ViewTools.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "shell/frames/FrameReport.h"

#include <QAction>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Adapts a handler that needs only the cell to the report's event signature. An empty handler
// gives an empty event; wrapped in the lambda it would look set and throw when called.
TCellEvent ViewCellHandler(std::function<void(TReportCell&)> Get)
{
    if (!Get)
        return {};
    return [Get = std::move(Get)](TFairReport*, TReportCell& ACell) { Get(ACell); };
}

// The same for drawing handlers. The function is moved into the lambda, so it lives on after the
// caller's layout structure is gone.
std::function<void(TFairReport*, TReportCellDraw&)>
ViewDrawHandler(std::function<void(TReportCellDraw&)> Draw)
{
    if (!Draw)
        return {};
    return [Draw = std::move(Draw)](TFairReport*, TReportCellDraw& ACell) { Draw(ACell); };
}

} // namespace

void DetachControls(QWidget& View)
{
    // The search goes through all levels of children. Only connections with the view as receiver
    // or context are cut; those between the controls themselves stay.
    for (QObject* child : View.findChildren<QObject*>())
        QObject::disconnect(child, nullptr, &View, nullptr);
    // The fields are no Q_OBJECT classes: found by their C++ class.
    for (QWidget* child : View.findChildren<QWidget*>())
        if (auto* field = dynamic_cast<TEditPanel*>(child))
            field->SetOnValidate({});
}

QToolButton* ViewToolButton(QWidget* Parent, const char* Name, const QString& Hint, const QIcon& Icon)
{
    auto* button = new QToolButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->setToolTip(Hint);
    button->setIcon(Icon);
    button->setAutoRaise(true);
    return button;
}

void PutCommandsFirst(QToolBar& Toolbar, std::initializer_list<QToolButton*> Buttons)
{
    // Stays the anchor for every insertion, which keeps the buttons in their given order: A and B
    // before X become A, separator, B, separator, X. An empty toolbar gives nullptr, and Qt then
    // appends.
    QAction* first = Toolbar.actions().value(0);
    for (QToolButton* button : Buttons) {
        // The action that the toolbar makes for the widget gets the button's name too, so either
        // can be found by it.
        Toolbar.insertWidget(first, button)->setObjectName(button->objectName());
        Toolbar.insertSeparator(first);
    }
}

void PutMapAndTableOnPages(TFrameReport& View, QTabWidget& Pages, QWidget& MapSheet, QWidget& TableSheet,
                           const QString& MapCaption, QWidget& Map, QWidget& MapFocus)
{
    // The panel leaves the frame layout first, as the pages take its place there and the panel
    // moves onto the table sheet.
    View.FrameLayout()->removeWidget(View.PanelFrame());
    Pages.setObjectName(QStringLiteral("PageControl1"));
    Pages.setDocumentMode(true);
    MapSheet.setObjectName(QStringLiteral("TabSheetMap"));
    TableSheet.setObjectName(QStringLiteral("TabSheetTable"));
    // The map has to be added first: the focus handler below takes index 0 for the map's page.
    Pages.addTab(&MapSheet, MapCaption);
    Pages.addTab(&TableSheet, QStringLiteral("Table"));
    auto* tableLayout = new QVBoxLayout(&TableSheet);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(View.PanelFrame());
    View.FrameLayout()->addWidget(&Pages, 1);

    auto* mapLayout = new QVBoxLayout(&MapSheet);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    mapLayout->addWidget(&Map);
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged and would move the focus during set-up. The view is the context, so
    // DetachControls cuts this connection as well. MapFocus is held by reference and must live as
    // long as the connection.
    QObject::connect(&Pages, &QTabWidget::currentChanged, &View, [&MapFocus](int Index) {
        if (Index == 0)
            MapFocus.setFocus();
    });
}

void SetUpMapTableReport(TFairReport& Report, const TMapTableReport& Layout)
{
    Report.SetPaging(rpNone);
    // The groups have to exist before they are fetched below. PlotGroup and TableGroup must be 0
    // and 1, in either order.
    Report.SetGroupCount(2);
    Report.GroupHeader().SetRowCount(0);
    Report.SetReadOnly(true);

    TFairReportGroup& plot = Report.Groups(Layout.PlotGroup);
    plot.SetCaption(QStringLiteral("Plot"));
    plot.SetIsPlot(true);
    plot.SetIncludeWhenExporting(false);
    plot.ColHeader().SetRowCount(0);
    plot.Data().SetRowCount(1);
    plot.Data().SetColCount(1);
    plot.Total().SetRowCount(0);
    plot.FootNote().SetRowCount(0);
    plot.Data().SetOnGetCell([](TFairReport*, TReportCell& ACell) {
        ACell.SetOwnerDraw(true);
        ACell.SetColor(clWhite);
    });
    plot.Data().SetOnDrawCell(ViewDrawHandler(Layout.DrawMap));

    TFairReportGroup& table = Report.Groups(Layout.TableGroup);
    table.SetCaption(QStringLiteral("Table"));
    table.ColHeader().SetRowCount(2);
    table.ColHeader().SetColCount(Layout.ColumnCount);
    // The layout carries no number of items, so the table starts without rows; the column count is
    // the same for header, data and total.
    table.Data().SetRowCount(0);
    table.Data().SetColCount(Layout.ColumnCount);
    table.Total().SetRowCount(1);
    table.Total().SetColCount(Layout.ColumnCount);
    table.FootNote().SetRowCount(Layout.FootNoteRows);
    table.FootNote().SetColCount(1);
    table.ColHeader().SetOnGetCell(ViewCellHandler(Layout.ColHeader));
    table.Data().SetOnGetCell(ViewCellHandler(Layout.Data));
    table.Total().SetOnGetCell(ViewCellHandler(Layout.Total));
    table.FootNote().SetOnGetCell(ViewCellHandler(Layout.FootNote));
    Report.SetSelGroup(Layout.TableGroup);
}

void PutTableBesideChart(TFrameReport& View, QSplitter& Splitter, QWidget& TablePanel, QWidget& ChartPanel,
                         TPlotPanel& Chart, TLegendPanel& Legend)
{
    View.FrameLayout()->removeWidget(View.PanelFrame());
    // Without this a drag of the handle could shrink a side to nothing in spite of the minimum
    // sizes set below.
    Splitter.setChildrenCollapsible(false);
    TablePanel.setObjectName(QStringLiteral("pnlTable"));
    auto* tableLayout = new QVBoxLayout(&TablePanel);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(View.PanelFrame());
    ChartPanel.setObjectName(QStringLiteral("pnlChart"));
    auto* chartLayout = new QVBoxLayout(&ChartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->setSpacing(0);
    // The chart takes the spare height and the legend under it gets no stretch.
    chartLayout->addWidget(&Chart, 1);
    chartLayout->addWidget(&Legend);
    Chart.setMinimumSize(LeastChartWidth, LeastChartHeight);
    TablePanel.setMinimumWidth(LeastChartTableWidth);
    Legend.SetRowHeight(24);
    // The order matters: the table becomes index 0 and the chart index 1, the one given the
    // stretch factor below.
    Splitter.addWidget(&TablePanel);
    Splitter.addWidget(&ChartPanel);
    Splitter.setStretchFactor(1, 1);
    Chart.setObjectName(QStringLiteral("PlotPanel1"));
    Chart.SetColor(clBtnFace);
    Legend.setObjectName(QStringLiteral("LegendPanel1"));
    Legend.SetColor(clBtnFace);
}

void SetUpCoverCharts(TPlotFrame& Screen, TPlotFrame& Printed)
{
    Screen.SetColorBackground(clBtnFace);
    Screen.SetColorPlot(clWhite);
    Screen.SetColorGrid(clBlack);
    Screen.SetAspectRatio(1.618f);
    for (TPlotAxis* axis : {&Screen.AxisLeft(), &Screen.AxisRight(), &Screen.AxisTop(), &Screen.AxisBottom()})
        axis->InitFonts();
    Screen.AxisLeft().SetShowGrid(true);
    Screen.AxisBottom().SetShowGrid(true);
    Screen.AxisBottom().SetTrueMonths(true);

    Printed.SetColorBackground(clWhite);
    Printed.SetColorPlot(clWhite);
    Printed.SetColorGrid(12632256);
    Printed.SetSolidGrids(true);
    Printed.AxisTop().SetCaption1(QStringLiteral("Pasture Cover"));
    // Changed in a local copy and handed back through the setter, which is what puts the bold
    // title on the axis.
    TControlFont title = Printed.AxisTop().Caption1Font();
    title.Font.setBold(true);
    Printed.AxisTop().SetCaption1Font(title);
    Printed.AxisLeft().SetCaption1(QStringLiteral("kgDM/ha"));
    Printed.AxisLeft().SetRotateCaptions(true);
    Printed.AxisBottom().SetTrueMonths(true);
}
