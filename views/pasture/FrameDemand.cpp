/*
 * Shows what a mob needs to eat per head per day: a chart of coloured layers over the display
 * range, and a table of monthly means with a total per head. Refresh takes the mob from the
 * selection, sets the flags that decide which columns and legend entries appear, and has
 * ReadSeries copy the chart's figures into FSeries. The constructor hands the report a set of cell
 * callbacks, which read those flags each time a cell is wanted. The chart draws its layers from
 * FSeries alone, while the table goes back to the mob's period sets. A change of mob or range
 * therefore needs a Refresh before either is drawn.
 */
#include "views/pasture/FrameDemand.h"

#include "controls/FairReport.h"
#include "controls/plot/PlotFrame.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "shell/frames/PlotReportTools.h"
#include "views/pasture/PlanReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QToolBar>

namespace {

constexpr TColor DemandBack = 15263976;
constexpr TColor DemandCream = 15793151;
// One object shared by the frames of this class: the destructor stores the report's state in it
// and the next constructor restores from it.
TRememberedGroup DemandGroup;

// One place in the legend; the array below is in column order, and the constructor's legend
// callback picks its captions and colours by that index.
struct TDemandLegend
{
    const char* Caption;
    TColor Color;
};
// Column 4's caption is the species' young.
const TDemandLegend DemandLegend[] = {
    {"Maintenance", 10009848}, {"Growth", 15780518}, {"Pregnancy", 255},
    {"Lactation", clWhite},    {"", 5222484},        {"Potential", 12632256}};
// The layers in drawing order, each over the one before from zero.
const TColor DemandLayerColors[TDemandSeries::DemandLayers] = {12632256, 5222484,  clWhite,
                                                               255,      15780518, 10009848};
// The energy part read for each layer, indexed by TDemandSeries::TLayer. The parts are running
// sums, so painting from largest to smallest leaves only the difference showing: with 9 for
// efBodyPregLact and 6 for efBodyPreg, the lactation colour is seen from 6 to 9. ReadSeries does
// not use the first entry, because the potential has a call of its own. Keep this array,
// DemandLayerColors and the enum in the same order.
const TEnergyFactor DemandLayerParts[TDemandSeries::DemandLayers] = {efTotal,    efTotal, efBodyPregLact,
                                                                     efBodyPreg, efBody,  efDispMain};

} // namespace

TFrameDemand::TFrameDemand(QWidget* Parent)
    : TFramePlotReport(Parent), FlblGrazingOff(new QLabel(this)),
      FLegend(new TReportLegend(*FairReport(), {PlotGroup}, [this] {
          // Runs whenever the legend wants its entries, so it follows the flags of the latest
          // Refresh. It returns six entries in every case, to match LegendColumns; a part that is
          // absent becomes an empty entry.
          std::vector<TLegendEntry> entries;
          for (int col = 0; col < 6; ++col) {
              // A part the mob has none of leaves its place out.
              const bool shown =
                  !((col == 2 && !FConceptus) || (col == 3 && !FLactation) || (col == 4 && !FOffspring));
              entries.push_back(shown ? TLegendEntry{col == 4 ? OffspringCaption()
                                                              : QLatin1String(DemandLegend[col].Caption),
                                                     DemandLegend[col].Color}
                                      : TLegendEntry{});
          }
          return entries;
      }))
{
    SetPageName(QStringLiteral("Demand Per Head"));
    SetHelpPage(QStringLiteral("demand"));
    QToolBar* toolbar = Toolbar();
    FlblGrazingOff->setObjectName(QStringLiteral("lblGrazingOff"));
    FlblGrazingOff->setText(
        QStringLiteral("*** This off-farm mob does not contribute to farm intake or cover. ***"));
    FlblGrazingOff->setStyleSheet(QStringLiteral("color: red; font-family: Arial;"));
    // A widget in a QToolBar is shown and hidden through the action that addWidget returns. The
    // action takes the label's object name so that Refresh can find it again.
    toolbar->addWidget(FlblGrazingOff)->setObjectName(QStringLiteral("lblGrazingOff"));
    toolbar->findChild<QAction*>(QStringLiteral("lblGrazingOff"))->setVisible(false);

    Plot().SetMargin(2);
    Plot().SetColorBackground(DemandBack);
    SetUpMonthChart(Plot(), 4200, QStringLiteral("kgDM/hd/d"));
    TChartTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.LegendColumns = 6;
    layout.ColumnCount = DemandCols;
    // A starting size only: Refresh sets the row count to the number of months in the display
    // range.
    layout.DataRows = 12;
    layout.TotalRows = 1;
    layout.ExportPlot = true;
    layout.Plot = [this](TReportCell& ACell) { PlotGetCell(ACell); };
    layout.DrawPlot = [this](TReportCellDraw& ACell) { DrawPlot(ACell); };
    layout.Legend = [this](TReportCell& ACell) { LegendGetCell(ACell); };
    layout.DrawLegend = [this](TReportCellDraw& ACell) { FLegend->DrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    layout.Total = [this](TReportCell& ACell) { TotalGetCell(ACell); };
    SetUpChartTableReport(*this, layout);
    TFairReport& grid = *FairReport();
    DemandGroup.Restore(grid);
}

TFrameDemand::~TFrameDemand()
{
    // Stored in the destructor's body, while the base class and its report still exist.
    DemandGroup.Store(*FairReport());
    DetachControls(*this);
}

void TFrameDemand::Refresh()
{
    TFramePlotReport::Refresh();
    EnablePrintExport(true, true);
    // Null when nothing is selected or the selection is not a mob, so the code below and the cell
    // callbacks test FMob before using it.
    FMob = dynamic_cast<TMob*>(SelObject());
    FNameColumn = false;
    FFemale = FConceptus = FLactation = FOffspring = false;
    FSeries = TDemandSeries{};
    TFairReport& grid = *FairReport();
    TFairReportGroup& table = grid.Groups(TableGroup);
    // Emptied first, so that no rows of the previous mob remain if this one cannot be shown.
    table.Data().SetRowCount(0);
    const TCalendar* calendar = Cal();
    if (FMob && Miniature())
        SetCaption(QStringLiteral("Intake for ") + FMob->Name());
    Toolbar()
        ->findChild<QAction*>(QStringLiteral("lblGrazingOff"))
        ->setVisible(FMob && FMob->Ownership() == osGrazedOff);
    // The mob runs here: one that cannot leaves the view empty.
    if (FMob && calendar && FModelError.Run([this] {
            FConceptus = FMob->HasConceptus();
            FLactation = FMob->HasLactation();
            ReadSeries();
        })) {
        // Reached only when the model run succeeded; the name and sex flags keep their cleared
        // values otherwise.
        const TMonthRange& range = calendar->Display();
        FNameColumn = FMob->Names().HasMultipleValues(range.Start1Code(), range.LastCode());
        FFemale = FMob->MobClass().Sex()->IsFemale();
        // Needs FLactation from the guarded call above. Only sheep can set this flag, so the young
        // take a legend place for no other species.
        FOffspring =
            FLactation && FMob->Species() == spSheep && RuveloPersist().AsBool(QStringLiteral("AusModel"));
        table.Data().SetRowCount(range.Months().Count());
        if (FNameColumn)
            for (int m = 1; m < range.Months().Count(); ++m)
                if (NameAt(m) != NameAt(m - 1))
                    FSeries.NameChanges.push_back(
                        static_cast<float>(range.Months().Months(m)->StartDate() - range.StartDate()));
    } else {
        // A run that fails part way through ReadSeries may have added some bands already; they are
        // dropped so that the chart does not show half a mob.
        FSeries = TDemandSeries{};
    }
    // The cells set their spans again as they are asked for. Spans of the last mob, such as a name
    // running down several months, would otherwise stay on rows they no longer fit.
    for (const TBandType type : {btColHeader, btData, btTotal})
        table.Band(type)->ResetSpanInfo();
    // What the mob has, and the text size, set the captions.
    FLegend->Arrange();
    grid.Groups(PlotGroup).Total().ResetSpanInfo();
    SetDisplayAxis(Plot(), calendar);
    grid.Invalidate();
}

void TFrameDemand::ReadSeries()
{
    // Each band starts where the one before ended, counted in days from zero: periods of 31 and 28
    // days give 0 to 31 and 31 to 59. This lines up with the axis only if the display set runs on
    // from the start of the range without gaps.
    TMobPeriodSet& display = *FMob->MobPeriods().Display();
    float x = 0;
    for (int i = 0; i < display.Count(); ++i) {
        const TMobPeriod& period = *display.Periods(i);
        TDemandSeries::TBand band;
        band.X0 = x;
        band.X1 = x + static_cast<float>(period.Days());
        // An empty period keeps the zeros that TBand starts with, and so draws no potential.
        if (period.Any()) {
            band.Y0[TDemandSeries::dlPotential] = period.PotDailyDMForLWGPerHead(ppStart);
            band.Y1[TDemandSeries::dlPotential] = period.PotDailyDMForLWGPerHead(ppFinish);
        }
        for (int layer = TDemandSeries::dlTotal; layer < TDemandSeries::DemandLayers; ++layer) {
            band.Y0[layer] = period.DailyDMPerHead(DemandLayerParts[layer], ppStart);
            band.Y1[layer] = period.DailyDMPerHead(DemandLayerParts[layer], ppFinish);
        }
        FSeries.Bands.push_back(band);
        x = band.X1;
    }
}

void TFrameDemand::AddToPrintQueue(bool ANewItem)
{
    QueueReportPrint(*this, ANewItem);
}

// The top depends on the species and not on the figures, so two beef mobs are drawn to the same
// scale of 20 whatever their peaks.
float TFrameDemand::YMax() const
{
    if (!FMob)
        return 4;
    switch (FMob->Species()) {
    case spBeef:
        return 20;
    case spDeer:
        return 7;
    case spDairy:
        return 30;
    default:
        return 4;
    }
}

// A row outside the range gives an empty string. Refresh and DataGetCell both compare neighbouring
// rows with it to find where a name changes.
QString TFrameDemand::NameAt(int Row) const
{
    const TCalendar* calendar = Cal();
    if (!FMob || !calendar || Row < 0 || Row >= calendar->Display().Months().Count())
        return {};
    return FMob->Names().MostRecent(calendar->Display().Months().Months(Row)->Code());
}

QString TFrameDemand::OffspringCaption() const
{
    if (!FMob)
        return {};
    switch (FMob->Species()) {
    case spSheep:
        return QStringLiteral("Lambs");
    case spDeer:
        return QStringLiteral("Fawns");
    default:
        return QStringLiteral("Calves");
    }
}

void TFrameDemand::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int row = ACell.Row();
    const int col = ACell.Col();
    // A width of zero hides a column. The header, data and total callbacks each set it by the same
    // test, so a change to one must be made in all three.
    if ((col == dcPregnancy || col == dcLactation) && !FFemale)
        ACell.SetColWidth(0);
    if (col == dcOffspring)
        ACell.SetColWidth(0);
    if (col == dcName) {
        ACell.SetColWidth(FNameColumn ? 0.5 : 0);
        // With names shown, this one cell is the heading for both the name and the date columns,
        // over both header rows.
        if (FNameColumn && row == 0) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetColSpan(2);
            ACell.SetRowSpan(2);
        }
        return;
    }
    if (row == 0) {
        if (col == dcDate) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(2);
        } else if (col == dcPotential) {
            ACell.SetText(QStringLiteral("Feed Demand kgDM/hd/d"));
            // Seven columns, from dcPotential (2) to dcTotal (8), with the hidden ones counted.
            ACell.SetColSpan(7);
        }
        return;
    }
    static const char* const Captions[] = {"",          "",          "Potential", "Maintenance", "Growth",
                                           "Pregnancy", "Lactation", "",          "Total"};
    ACell.SetText(col == dcOffspring ? OffspringCaption() : QLatin1String(Captions[col]));
}

// Multiplies the set's daily means by Days: 1 leaves a mean for a month's row, while the number of
// days displayed makes a total, so a mean of 2.5 over 365 days gives 912.5. The name, date and
// young columns are left untouched.
void TFrameDemand::ValueCell(TReportCell& ACell, TMobPeriodSet& Set, float Days)
{
    switch (ACell.Col()) {
    case dcPotential:
        ACell.SetAsFloat(Days * Set.AvgPotDailyDMForLWGPerHead());
        break;
    case dcMaintenance:
        ACell.SetAsFloat(Days * Set.AvgDailyDMPerHead(efMain));
        break;
    case dcGrowth:
        ACell.SetAsFloat(Days * Set.AvgDailyDMPerHead(efGain));
        break;
    case dcPregnancy:
        ACell.SetAsFloat(Days * Set.AvgDailyDMPerHead(efPreg));
        break;
    case dcLactation:
        ACell.SetAsFloat(Days * Set.AvgDailyDMPerHead(efLact));
        break;
    case dcTotal:
        ACell.SetAsFloat(Days * Set.AvgDailyDMPerHead(efTotal));
        break;
    default:
        break;
    }
}

void TFrameDemand::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (!FMob || !calendar || row >= calendar->Display().Months().Count())
        return;
    const TMonth& month = *calendar->Display().Months().Months(row);
    ACell.SetColor(DemandCream);
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetBlankZero(true);
    ACell.SetDecimals(2);
    InitHeader2Cell(ACell, rfParchment, month.Era());
    if ((col == dcPregnancy || col == dcLactation) && !FFemale)
        ACell.SetColWidth(0);
    if (col == dcOffspring) {
        ACell.SetColWidth(0);
        return;
    }
    if (col == dcName) {
        ACell.SetColWidth(FNameColumn ? 0.5 : 0);
        // A name is written only in the first month of its run and spans the rows below; the later
        // months of the run return without text.
        if (!FNameColumn || (row > 0 && NameAt(row) == NameAt(row - 1)))
            return;
        ACell.SetText(NameAt(row));
        ACell.SetRotateText(true);
        ACell.SetShrinkText(false);
        ACell.SetRowSpan(FMob->Names().Duration(month.Code(), calendar->Display().LastCode()));
        return;
    }
    if (col == dcDate) {
        ACell.SetAlignment(caCenter);
        ACell.SetText(month.ShortCaption());
        return;
    }
    InitDataCell(ACell, rfParchment, month.Era());
    // A month without a set, or with an empty one, leaves its cell without a value.
    TMobPeriodSet* set = FMob->MobPeriods().GetMonthByCode(month.Code(), 0);
    if (set && set->Any())
        ValueCell(ACell, *set, 1);
}

void TFrameDemand::TotalGetCell(TReportCell& ACell)
{
    const int col = ACell.Col();
    InitBasicCell(ACell);
    ACell.SetColor(DemandCream);
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetBlankZero(true);
    InitHeader2Cell(ACell, rfParchment, meNone);
    if ((col == dcPregnancy || col == dcLactation) && !FFemale)
        ACell.SetColWidth(0);
    if (col == dcOffspring) {
        ACell.SetColWidth(0);
        return;
    }
    if (col == dcName) {
        ACell.SetColWidth(FNameColumn ? 0.5 : 0);
        if (FNameColumn) {
            ACell.SetColSpan(2);
            ACell.SetAlignment(caCenter);
            ACell.SetText(QStringLiteral("Total /hd"));
        }
        return;
    }
    if (col == dcDate) {
        ACell.SetAlignment(caCenter);
        ACell.SetText(QStringLiteral("Total /hd"));
        return;
    }
    InitDataCell(ACell, rfParchment, meNone);
    if (!FMob)
        return;
    // The total comes from the mean of the whole display set times its days, not from adding up
    // the monthly rows.
    TMobPeriodSet& display = *FMob->MobPeriods().Display();
    if (display.Any())
        ValueCell(ACell, display, static_cast<float>(display.Days()));
}

void TFrameDemand::PlotGetCell(TReportCell& ACell)
{
    InitPlotCell(ACell, Plot());
}

void TFrameDemand::DrawPlot(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    ACell.Draw();
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    TPlotFrame& plot = Plot();
    // The axes are set again at each draw, ahead of Paint, so that the bars are placed on the
    // current range and species scale.
    SetDisplayAxis(plot, Cal());
    TPlotAxis& left = plot.AxisLeft();
    left.SetMaxValue(YMax());
    // Both scopes last to the end of the method, so everything drawn below, the grid and frame
    // included, goes to this cell's canvas.
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    plot.SetClippingRegion(*canvas);
    const auto count = static_cast<int>(FSeries.Bands.size());
    // Layers are painted whole, one after another, each covering part of the last; swapping the
    // two loops would let a later period's potential be painted after an earlier period's parts.
    // yPrev starts afresh for each layer, and a single band counts as both first and last.
    for (int layer = 0; layer < TDemandSeries::DemandLayers; ++layer) {
        int yPrev = 0;
        for (int i = 0; i < count; ++i) {
            const TDemandSeries::TBand& band = FSeries.Bands[static_cast<std::size_t>(i)];
            plot.DrawPolyBar(band.X0, band.Y0[layer], band.X1, band.Y1[layer], DemandLayerColors[layer],
                             bsClear, i == 0, i == count - 1, yPrev);
        }
    }
    plot.ClearClippingRegion(*canvas);
    // The filled layers cover the grid lines, so these are drawn again on top.
    plot.RedrawGrid();
    if (!FSeries.NameChanges.empty()) {
        canvas->setPen(QPen(Qt::black, 1, Qt::DashLine));
        // Each change is a day offset from the start of the range, the same scale as the bands,
        // and becomes a dashed line over the full height of the left axis.
        for (const float day : FSeries.NameChanges) {
            const int x = plot.AxisBottom().Position(day);
            canvas->drawLine(QPointF(x, left.MaxPosition()), QPointF(x, left.MinPosition()));
        }
        canvas->setPen(QPen(Qt::black, 1, Qt::SolidLine));
    }
    plot.RedrawFrame();
}

void TFrameDemand::LegendGetCell(TReportCell& ACell)
{
    const TFairReportBand& legend = FairReport()->Groups(PlotGroup).Total();
    // The legend occupies the plot group's total band; the last column and last row are taken from
    // the band's present size because the legend can be rearranged.
    InitLegendCell(ACell, legend.ColCount() - 1, ACell.Row() == legend.RowCount() - 1);
    FLegend->FillCell(ACell);
}
