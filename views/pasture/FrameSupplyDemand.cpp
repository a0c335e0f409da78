/*
 * Shows supply against demand as a chart and a table, both drawn from one model run. Refresh
 * builds a TSupplyDemandTable for the shown periods and the chosen denominator, and keeps it
 * together with the series for the chart; the cell and draw callbacks then only read these two.
 * The button bar's choice travels through Tag1 to Refresh, which shows the denominator the table
 * really used. The tab and the choice of total hectares outlive the view in one static memory,
 * written by the destructor and read by the constructor.
 */
#include "views/pasture/FrameSupplyDemand.h"

#include "controls/FairReport.h"
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/ButtonBar.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/ModelPeriodList.h"
#include "shell/frames/PlotReportTools.h"
#include "views/pasture/PlanReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor SupplyLineColor = 5737262;
constexpr TColor DemandLineColor = 8421616;
constexpr TColor SupplyRed = 255;

// What outlives the views: the tab and the "/Total ha" button of the last
// one closed.
struct TSupplyDemandMemory
{
    TRememberedGroup Group;
    bool TotalHa = false;
};
// Made at the first call, so it does not depend on the order in which other statics are set up.
TSupplyDemandMemory& SupplyDemandMemory()
{
    static TSupplyDemandMemory memory;
    return memory;
}

} // namespace

TFrameSupplyDemand::TFrameSupplyDemand(QWidget* Parent)
    : TFramePlotReport(Parent), FbarDenom(new TButtonBar(this)),
      FLegend(new TReportLegend(*FairReport(), {PlotGroup}, [] {
          // Three entries, the first one empty, to go with the three legend columns of the layout
          // below.
          return std::vector<TLegendEntry>{
              {}, {QStringLiteral("Supply"), SupplyLineColor}, {QStringLiteral("Demand"), DemandLineColor}};
      }))
{
    SetPageName(QStringLiteral("Supply/Demand"));
    SetPageTitle(QStringLiteral("Supply/Demand"));
    SetHelpPage(QStringLiteral("supplydemand"));
    AddAreaDenomBar(*Toolbar(), *FbarDenom, SupplyDemandMemory().TotalHa, [this] { DenomClick(); });
    // The bar's item index is used as the denominator's number, so item 1 has to stay the total
    // area.
    SetTag1(FbarDenom->ItemIndex());

    Plot().SetMargin(2);
    SetUpMonthChart(Plot(), 11, QStringLiteral("kgDM/ha/d"));
    TChartTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.LegendColumns = 3;
    layout.ColumnCount = TSupplyDemandTable::SupplyDemandCols;
    layout.HeaderRows = 3;
    layout.DataRows = 12;
    layout.TotalRows = 2;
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
    SupplyDemandMemory().Group.Restore(grid);
}

TFrameSupplyDemand::~TFrameSupplyDemand()
{
    TSupplyDemandMemory& memory = SupplyDemandMemory();
    memory.Group.Store(*FairReport());
    // A miniature never offers the choice, so it must not overwrite it. A disabled bar does not
    // count as a choice either, and the earlier one is kept.
    if (!Miniature())
        memory.TotalHa = FbarDenom->Enabled() ? FbarDenom->ItemIndex() == 1 : memory.TotalHa;
    DetachControls(*this);
}

void TFrameSupplyDemand::ResetRemembered()
{
    SupplyDemandMemory() = TSupplyDemandMemory{};
}

void TFrameSupplyDemand::DenomClick()
{
    // A negative index means that no button is down; the tag then keeps its last value.
    if (FbarDenom->ItemIndex() >= 0)
        SetTag1(FbarDenom->ItemIndex());
    Refresh();
}

// Drops the old results, runs the model for the shown periods and resizes the data band to the new
// table. Without periods, or when the run fails, the table has no data rows and the chart no
// lines.
void TFrameSupplyDemand::Refresh()
{
    TFramePlotReport::Refresh();
    // The text size may have changed the captions' widths.
    FLegend->Arrange();
    EnablePrintExport(true, true);
    TFairReport& grid = *FairReport();
    grid.FootNote().SetRowCount(0);
    if (Miniature()) {
        grid.Groups(PlotGroup).Total().SetRowHeight(10);
        SetCaption(QStringLiteral("Supply/Demand"));
        // A miniature shows values per grazing hectare, whatever was remembered.
        SetTag1(adGraze);
    }
    for (const char* name : {"barDenom", "sepDenom"})
        if (QAction* action = Toolbar()->findChild<QAction*>(QLatin1String(name)))
            action->setVisible(!Miniature());
    TUndoObject* object = SelObject();
    MarkAllFarms(*this, object);
    // Cleared before the periods are looked up, so nothing from an earlier scenario can stay on
    // show.
    FTable.reset();
    FSeries = TSupplyDemandSeries{};
    // Any tag but adTotal counts as grazing area. This is only the request: after a successful run
    // DenomInForce replaces it, which may be adNone.
    FDenom = Tag1() == adTotal ? adTotal : adGraze;
    TModelPeriodList* model = ShownModelPeriods(object);
    TFarmPeriodList* farm = ShownFarmPeriods(object);
    TFairReportGroup& table = grid.Groups(TableGroup);
    table.Data().SetRowCount(0);
    if (model && farm) {
        // Built in a local and moved to FTable only after a successful run, so the callbacks never
        // meet a half-filled table.
        auto made = std::make_unique<TSupplyDemandTable>(*model, *farm, Cal(), FDenom);
        // The model runs here: one that cannot leaves the view empty.
        if (FModelError.Run([&made, this] {
                made->Refresh();
                FSeries = made->PlotSeries();
            })) {
            FTable = std::move(made);
            FDenom = FTable->DenomInForce();
            table.Data().SetRowCount(FTable->RowCount(tbData));
        } else {
            FSeries = TSupplyDemandSeries{};
        }
    }
    // Comes after the run, so the bar shows the denominator in force and not the one asked for.
    ShowAreaDenom(*FbarDenom, FDenom);
    SetDisplayAxis(Plot(), Cal());
    for (const TBandType type : {btColHeader, btData, btTotal})
        table.Band(type)->ResetSpanInfo();
    grid.Invalidate();
}

void TFrameSupplyDemand::AddToPrintQueue(bool ANewItem)
{
    QueueReportPrint(*this, ANewItem);
}

// Sets spans, colours and alignment first and the text last, so the headings keep their shape even
// when there is no table to read from.
void TFrameSupplyDemand::TableGetCell(TTableBand Band, TReportCell& ACell)
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (Band == tbColHeader) {
        InitHeader1Cell(ACell, rfParchment, meNone);
        // The first column runs down all three rows. Beside it one heading covers columns 1 to 7,
        // and below that come two groups of three, 1 to 3 and 4 to 6, while column 7 takes the two
        // lower rows.
        if (row == 0 && col == 0)
            ACell.SetRowSpan(3);
        else if (row == 0 && col == 1)
            ACell.SetColSpan(7);
        else if (row == 1 && (col == 1 || col == 4))
            ACell.SetColSpan(3);
        else if (row == 1 && col == 7)
            ACell.SetRowSpan(2);
    } else {
        TMonthEra era = meNone;
        const TCalendar* calendar = Cal();
        // Only data rows stand for months; totals, and rows past the display months, keep the
        // neutral era.
        if (Band == tbData && calendar && row < calendar->Display().Months().Count())
            era = calendar->Display().Months().Months(row)->Era();
        if (col == 0) {
            InitHeader2Cell(ACell, rfParchment, era);
            ACell.SetAlignment(caCenter);
        } else {
            InitDataCell(ACell, rfParchment, era);
            ACell.SetAlignment(Band == tbTotal && row == 1 ? caCenter : caCenterRight);
        }
        ACell.SetWideStr(Band == tbData ? QStringLiteral("0000") : QStringLiteral("00.0"));
    }
    if (!FTable || row >= FTable->RowCount(Band))
        return;
    const TTableCell cell = FTable->Cell(Band, col, row);
    ShowTableCell(ACell, cell);
    // The header band is left out because its cells share the column number but hold captions.
    if (Band != tbColHeader && col == TSupplyDemandTable::sdDifference && cell.Value() < 0)
        ACell.SetTextColor(SupplyRed);
}

void TFrameSupplyDemand::PlotGetCell(TReportCell& ACell)
{
    InitPlotCell(ACell, Plot());
}

// Paints from the series kept by Refresh, so a repaint or a print does not run the model again.
void TFrameSupplyDemand::DrawPlot(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    ACell.Draw();
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    TPlotFrame& plot = Plot();
    SetDisplayAxis(plot, Cal());
    TPlotAxis& left = plot.AxisLeft();
    left.SetMaxValue(FSeries.YMax);
    // Indexed by FDenom, so the order has to follow TAreaDenom: grazing, total, none.
    static const char* const Seconds[] = {"(grazing area)", "(total area)", ""};
    left.SetCaption1(FDenom == adNone ? QStringLiteral("kgDM/ha") : QStringLiteral("kgDM/ha/d"));
    left.SetCaption2(QLatin1String(Seconds[FDenom]));
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    plot.SetClippingRegion(*canvas);
    // Half a millimetre, but at least one pixel: 4 pixels per mm give 2, and 0.5 pixels per mm
    // would round to 0 and is raised to 1.
    const int penWidth = std::max(1, static_cast<int>(std::lround(plot.PixelsPerMm() * 0.5)));
    const TPlotAxis& bottom = plot.AxisBottom();
    const auto at = [&](float X, float Y) { return QPointF(bottom.Position(X), left.Position(Y)); };
    canvas->setBrush(Qt::NoBrush);
    canvas->setPen(QPen(ColorToQColor(SupplyLineColor), penWidth));
    QPolygonF supply;
    // Both ends of each step go into one polyline, so a change of level between steps shows as a
    // riser. Steps from (0, 20) to (31, 20) and from (31, 35) to (59, 35) are joined by a vertical
    // line at 31.
    for (const TSupplyDemandSeries::TStep& step : FSeries.Supply) {
        supply << at(step.X0, step.Y0) << at(step.X1, step.Y1);
    }
    canvas->drawPolyline(supply);
    canvas->setPen(QPen(ColorToQColor(DemandLineColor), penWidth));
    QPolygonF demand;
    for (const TSupplyDemandSeries::TStep& step : FSeries.Demand)
        demand << at(step.X0, step.Y0) << at(step.X1, step.Y1);
    canvas->drawPolyline(demand);
    plot.ClearClippingRegion(*canvas);
    // Drawn again last, since the thick lines may have covered parts of the grid and frame.
    plot.RedrawGrid();
    plot.RedrawFrame();
}

void TFrameSupplyDemand::LegendGetCell(TReportCell& ACell)
{
    const TFairReportBand& legend = FairReport()->Groups(PlotGroup).Total();
    InitLegendCell(ACell, legend.ColCount() - 1, ACell.Row() == legend.RowCount() - 1);
    FLegend->FillCell(ACell);
}
