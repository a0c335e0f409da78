/*
 * Draws monthly potential and net pasture growth as a chart and fills the table that goes with it.
 * Refresh runs the model once through a TNetGrowthTable and keeps two results, the table and the
 * plot series; the cell and draw callbacks only read these. Both are emptied before the model
 * runs, so a selection without periods or a failed run leaves an empty view instead of the last
 * one's figures. The constructor wires the callbacks to the report's bands.
 */
#include "views/pasture/FrameNetGrowth.h"

#include "controls/FairReport.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"
#include "shell/frames/PlotReportTools.h"
#include "views/pasture/PlanReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QToolBar>

namespace {

constexpr TColor PotentialColor = 5222484;
constexpr TColor NetGrowthColor = 9498256;
// Lives as long as the program, not the view: the destructor stores the grid's group here and the
// next view's constructor restores it.
TRememberedGroup NetGrowthGroup;

// The columns whose words read in italics: the sums and what is taken off.
bool ItalicGrowthColumn(int Col)
{
    return Col == 3 || Col == 5 || Col == 7;
}

} // namespace

TFrameNetGrowth::TFrameNetGrowth(QWidget* Parent)
    : TFramePlotReport(Parent), FLegend(new TReportLegend(*FairReport(), {PlotGroup}, [] {
          // The blank first and last entries bring the list to the four legend columns set in the
          // layout, with the two captions in the middle.
          return std::vector<TLegendEntry>{{},
                                           {QStringLiteral("Potential (incl N)"), PotentialColor},
                                           {QStringLiteral("Net Growth"), NetGrowthColor},
                                           {}};
      }))
{
    SetPageName(QStringLiteral("Net Growth"));
    SetHelpPage(QStringLiteral("netgrowth"));
    QToolBar* toolbar = Toolbar();
    toolbar->addSeparator()->setObjectName(QStringLiteral("sepLabel1"));
    auto* label = new QLabel(QStringLiteral("(per Grazing ha) "), toolbar);
    label->setObjectName(QStringLiteral("Label1"));
    toolbar->addWidget(label)->setObjectName(QStringLiteral("Label1"));

    SetUpMonthChart(Plot(), 80, QStringLiteral("kgDM/ha/d"));
    TChartTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.LegendColumns = 4;
    // The header spans in TableGetCell rely on this count: 1 month column, 8 under the first
    // heading and 2 under the second make 11. Change them together.
    layout.ColumnCount = 11;
    layout.HeaderRows = 3;
    // Only a starting value, as Refresh sets the data rows from the table it has built.
    layout.DataRows = 12;
    layout.TotalRows = 1;
    layout.ExportPlot = true;
    layout.Plot = [this](TReportCell& ACell) { PlotGetCell(ACell); };
    layout.DrawPlot = [this](TReportCellDraw& ACell) { DrawPlot(ACell); };
    layout.Legend = [this](TReportCell& ACell) { LegendGetCell(ACell); };
    layout.DrawLegend = [this](TReportCellDraw& ACell) { FLegend->DrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { TableGetCell(tbColHeader, ACell); };
    layout.Data = [this](TReportCell& ACell) { TableGetCell(tbData, ACell); };
    layout.Total = [this](TReportCell& ACell) { TableGetCell(tbTotal, ACell); };
    SetUpChartTableReport(*this, layout);
    TFairReport& grid = *FairReport();
    // Comes after the layout is set up, so that the chart and table groups are there to be chosen.
    NetGrowthGroup.Restore(grid);
}

TFrameNetGrowth::~TFrameNetGrowth()
{
    NetGrowthGroup.Store(*FairReport());
    DetachControls(*this);
}

void TFrameNetGrowth::Refresh()
{
    TFramePlotReport::Refresh();
    // The text size may have changed the captions' widths.
    FLegend->Arrange();
    EnablePrintExport(true, true);
    TFairReport& grid = *FairReport();
    grid.FootNote().SetRowCount(0);
    if (Miniature()) {
        SetCaption(QStringLiteral("Net Pasture Growth"));
        grid.SetSelGroup(PlotGroup);
    }
    // Hiding a widget that was added to a toolbar is done through its action. The label and its
    // action share an object name, and the QAction type in the search picks the action.
    for (const char* name : {"Label1", "sepLabel1"})
        if (QAction* action = Toolbar()->findChild<QAction*>(QLatin1String(name)))
            action->setVisible(!Miniature());
    TUndoObject* object = SelObject();
    MarkAllFarms(*this, object);
    FTable.reset();
    FSeries = TNetGrowthSeries{};
    TModelPeriodList* model = ShownModelPeriods(object);
    TFarmPeriodList* farm = ShownFarmPeriods(object);
    TFairReportGroup& table = grid.Groups(TableGroup);
    // Stays at zero rows unless the model run below succeeds, which covers a missing period list
    // as well as a failure.
    table.Data().SetRowCount(0);
    if (model && farm) {
        // Built in a local pointer and moved into FTable only after a successful run, so the cell
        // callbacks never see a half-filled table.
        auto made = std::make_unique<TNetGrowthTable>(*model, *farm, Cal());
        // The model runs here: one that cannot leaves the view empty.
        if (FModelError.Run([&made, this] {
                made->Refresh();
                FSeries = made->PlotSeries();
            })) {
            FTable = std::move(made);
            table.Data().SetRowCount(FTable->RowCount(tbData));
        } else {
            // The run may have stopped at any point, so the series is cleared again to keep the
            // chart as empty as the table.
            FSeries = TNetGrowthSeries{};
        }
    }
    SetDisplayAxis(Plot(), Cal());
    for (const TBandType type : {btColHeader, btData, btTotal})
        table.Band(type)->ResetSpanInfo();
    grid.Invalidate();
}

void TFrameNetGrowth::AddToPrintQueue(bool ANewItem)
{
    QueueReportPrint(*this, ANewItem);
}

void TFrameNetGrowth::TableGetCell(TTableBand Band, TReportCell& ACell)
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (Band == tbColHeader) {
        InitHeader1Cell(ACell, rfParchment, meNone);
        // In the top row column 0 takes all three header rows, column 1 covers columns 1 to 8 and
        // column 9 covers 9 and 10. Below that, columns 3 and 6 join rows 1 and 2 into one cell.
        if (row == 0 && col == 0)
            ACell.SetRowSpan(3);
        else if (row == 0 && col == 1)
            ACell.SetColSpan(8);
        else if (row == 0 && col == 9)
            ACell.SetColSpan(2);
        else if (row == 1 && (col == 3 || col == 6))
            ACell.SetRowSpan(2);
        // The words of a column read as one caption down its rows.
        if (row == 1 && col > 0)
            ACell.FrameBottom().SetVisible(false);
        if (row == 2 && col > 0)
            ACell.FrameTop().SetVisible(false);
    } else {
        TMonthEra era = meNone;
        const TCalendar* calendar = Cal();
        // A data row's index is also its month's index in the display range. The total row, and a
        // row past the last month, keep the neutral era.
        if (Band == tbData && calendar && row < calendar->Display().Months().Count())
            era = calendar->Display().Months().Months(row)->Era();
        if (col == 0) {
            InitHeader2Cell(ACell, rfParchment, era);
            ACell.SetAlignment(caCenter);
        } else {
            InitDataCell(ACell, rfParchment, era);
            ACell.SetAlignment(caCenterRight);
            ACell.SetWideStr(QStringLiteral("0000"));
        }
    }
    ACell.SetItalic(ItalicGrowthColumn(col));
    // The test comes after the formatting, so without a table the headers and cells keep their
    // frames and colours and merely lack text.
    if (!FTable || row >= FTable->RowCount(Band))
        return;
    ShowTableCell(ACell, FTable->Cell(Band, col, row));
}

void TFrameNetGrowth::PlotGetCell(TReportCell& ACell)
{
    InitPlotCell(ACell, Plot());
}

void TFrameNetGrowth::DrawPlot(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    ACell.Draw();
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    TPlotFrame& plot = Plot();
    SetDisplayAxis(plot, Cal());
    // The top of the scale comes from the same series as the bars, so it has to be set before the
    // plot is painted.
    plot.AxisLeft().SetMaxValue(FSeries.YMax);
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    // Both scopes end with the method, in reverse order: the painter's state is restored first,
    // then the plot's target is released.
    const TPainterStateScope state(*canvas);
    plot.Paint();
    plot.SetClippingRegion(*canvas);
    const auto count = static_cast<int>(FSeries.Bars.size());
    int yPrev = 0;
    for (int i = 0; i < count; ++i) {
        const TNetGrowthSeries::TBar& bar = FSeries.Bars[static_cast<std::size_t>(i)];
        // The two flags mark the first and last bar of the run; with a single bar both are true,
        // and with no bars neither loop does anything.
        plot.DrawBar(bar.X0, bar.X1, bar.Potential, PotentialColor, bsClear, i == 0, i == count - 1, yPrev);
    }
    // Net growth is painted second and so lies over the potential bars where the two overlap.
    for (int i = 0; i < count; ++i) {
        const TNetGrowthSeries::TBar& bar = FSeries.Bars[static_cast<std::size_t>(i)];
        plot.DrawBar(bar.X0, bar.X1, bar.Net, NetGrowthColor, bsClear, i == 0, i == count - 1, yPrev);
    }
    plot.ClearClippingRegion(*canvas);
    // The bars have been painted over the grid and frame, so these are drawn again on top, after
    // the clipping is lifted.
    plot.RedrawGrid();
    plot.RedrawFrame();
}

void TFrameNetGrowth::LegendGetCell(TReportCell& ACell)
{
    const TFairReportBand& legend = FairReport()->Groups(PlotGroup).Total();
    // Passes the index of the last column and whether this is the last row, so the cell can be set
    // up by its place in the legend.
    InitLegendCell(ACell, legend.ColCount() - 1, ACell.Row() == legend.RowCount() - 1);
    FLegend->FillCell(ACell);
}
