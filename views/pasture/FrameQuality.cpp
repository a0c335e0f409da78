/*
 * Shows pasture cover over time as a chart of overlaid areas and as a table of monthly figures,
 * both read from one list of model periods. Refresh runs the model and keeps the list only when
 * that succeeds; the table and the chart take a null list as nothing to show. The chart follows
 * the single display periods through PlotSeries, while the table looks up a set for each calendar
 * month. The selected report group is held outside the frame, so it carries over from one frame to
 * the next.
 */
#include "views/pasture/FrameQuality.h"

#include "controls/FairReport.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/frames/PlotReportTools.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QPainter>

namespace {

constexpr TColor TotalColor = 0x00FFFF;
constexpr TColor NonStemColor = 8894686;
constexpr TColor GreenColor = 9498256;
// Lives at file level and so outlasts the frame: the destructor stores the selected group here,
// and the next constructor restores it.
TRememberedGroup QualitySelectedGroup;

struct TQualityLegendItem
{
    const char* Caption;
    TColor Color;
};
// The captions name what stays visible of each area, not what is plotted. The total is drawn first
// and only its stem part remains uncovered, so its color stands for stem; in the same way the
// non-stem color stands for dead.
const TQualityLegendItem QualityLegend[] = {
    {"Green Leaf", GreenColor}, {"Dead", NonStemColor}, {"Stem", TotalColor}};

} // namespace

TFrameQuality::TFrameQuality(QWidget* Parent)
    : TFramePlotReport(Parent), FLegend(new TReportLegend(*FairReport(), {PlotGroup}, [] {
          std::vector<TLegendEntry> entries;
          for (const TQualityLegendItem& item : QualityLegend)
              entries.push_back({QLatin1String(item.Caption), item.Color});
          return entries;
      }))
{
    SetPageName(QStringLiteral("Pasture Quality"));
    SetHelpPage(QStringLiteral("quality"));
    SetUpMonthChart(Plot(), 4200, QStringLiteral("kgDM/ha"));

    TFairReport* report = FairReport();
    TChartTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.LegendColumns = 3;
    layout.ColumnCount = ColumnCount;
    layout.Plot = [this](TReportCell& ACell) { PlotGetCell(ACell); };
    layout.DrawPlot = [this](TReportCellDraw& ACell) { DrawPlot(ACell); };
    layout.Legend = [this](TReportCell& ACell) { LegendGetCell(ACell); };
    layout.DrawLegend = [this](TReportCellDraw& ACell) { FLegend->DrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    SetUpChartTableReport(*this, layout);
    // Comes after the layout is set up, because the groups must exist before one of them can be
    // selected.
    QualitySelectedGroup.Restore(*report);
}

TFrameQuality::~TFrameQuality()
{
    QualitySelectedGroup.Store(*FairReport());
    DetachControls(*this);
}

void TFrameQuality::Refresh()
{
    TFramePlotReport::Refresh();
    // The text size may have changed the captions' widths.
    FLegend->Arrange();
    EnablePrintExport(true, true);
    TFairReport* report = FairReport();
    report->FootNote().SetRowCount(0);
    report->Groups(PlotGroup).Total().SetRowCount(1);
    TFairReportGroup& table = report->Groups(TableGroup);
    table.Data().SetRowCount(0);
    // Cleared together with the table's rows before the model runs, so a failed run cannot leave
    // the figures of the previous selection on view.
    FModelPeriods = nullptr;
    TUndoObject* object = SelObject();
    MarkAllFarms(*this, object);
    // The model runs here: one that cannot leaves the view empty.
    TModelPeriodList* periods = ShownModelPeriods(object);
    if (periods && FModelError.Run([periods] { periods->Display(); })) {
        FModelPeriods = periods;
        const TCalendar* calendar = Cal();
        // One row more than there are months, for the position at the start: 12 months give 13
        // rows. Without a calendar one row remains, which DataGetCell leaves unfilled.
        table.Data().SetRowCount((calendar ? calendar->Display().Months().Count() : 0) + 1);
    }
    SetDisplayAxis(Plot(), Cal());
    for (TFairReportBand* band : {&table.ColHeader(), &table.Data()})
        band->ResetSpanInfo();
    report->Invalidate();
}

void TFrameQuality::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    if (ACell.Row() == 0) {
        if (col == colDate) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(2);
        } else if (col == colGreen) {
            ACell.SetText(QStringLiteral("kgDM/ha (End of Month)"));
            // Spans green, dead, stem and total, which share this unit; M/D has its own.
            ACell.SetColSpan(4);
        } else if (col == colMD) {
            ACell.SetText(QStringLiteral("M/D"));
        }
        return;
    }
    // Indexed by column. The date's caption is empty because its title in the row above spans both
    // rows.
    static const char* const Captions[] = {"", "Green", "Dead", "Stem", "Total", "MJME/kgDM"};
    ACell.SetText(QLatin1String(Captions[col]));
}

void TFrameQuality::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    if (!calendar || !FModelPeriods)
        return;
    const TMonthList& months = calendar->Display().Months();
    const int row = ACell.Row();
    // The last valid row equals the number of months, since row 0 is the start row; hence the test
    // is for greater, not for greater or equal.
    if (months.Count() == 0 || row > months.Count())
        return;
    const bool start = row == 0;
    // Rows 0 and 1 both read the first month, row 0 its start values and row 1 its finish. From
    // there on row n reads month n - 1, so row 3 shows the end of the third month.
    const TMonth* month = months.Months(start ? 0 : row - 1);
    const int col = ACell.Col();
    if (col == colDate) {
        InitHeader2Cell(ACell, rfParchment, month->Era());
        ACell.SetAlignment(caCenter);
        ACell.SetText(start ? QStringLiteral("Start") : month->ShortCaption());
        return;
    }
    InitDataCell(ACell, rfParchment, month->Era());
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetBlankZero(true);
    TModelPeriodSet* set = FModelPeriods->MonthsByCode(month->Code(), 0);
    // The cell is already styled, so a month without model periods shows as a blank in the right
    // format.
    if (!set)
        return;
    const TPastureData& pasture = set->Data().Pasture();
    switch (col) {
    case colGreen:
        ACell.SetAsFloat(start ? pasture.GreenCover().Start().PerGrazeHa()
                               : pasture.GreenCover().Finish().PerGrazeHa());
        break;
    case colDead:
        ACell.SetAsFloat(start ? pasture.DeadCover().Start().PerGrazeHa()
                               : pasture.DeadCover().Finish().PerGrazeHa());
        break;
    case colStem:
        ACell.SetAsFloat(start ? pasture.StemCover().Start().PerGrazeHa()
                               : pasture.StemCover().Finish().PerGrazeHa());
        break;
    case colTotal:
        ACell.SetAsFloat(start ? pasture.StartCover() : pasture.FinishCover());
        break;
    case colMD:
        ACell.SetDecimals(1);
        ACell.SetAsFloat(start ? pasture.StartMD() : pasture.FinishMD());
        break;
    default:
        break;
    }
}

// Turns the display periods into bars laid end to end on an axis of days that starts at 0: periods
// of 10 and 7 days become 0 to 10 and 10 to 17. Each bar holds the values at both its ends, so its
// top can slope. Without a list of periods the series is empty.
TQualitySeries TFrameQuality::PlotSeries()
{
    TQualitySeries series;
    TModelPeriodSet* display = FModelPeriods ? FModelPeriods->Display() : nullptr;
    if (!display)
        return series;
    float x = 0;
    for (int i = 0; i < display->Count(); ++i) {
        const TModelPeriod& period = *display->Periods(i);
        const TPastureData& pasture = period.Data().Pasture();
        const float x1 = x + static_cast<float>(period.Days());
        series.Bars.push_back({x, x1, pasture.StartCover(), pasture.FinishCover(), pasture.StartNonStem(),
                               pasture.FinishNonStem(), pasture.GreenCover().Start().PerGrazeHa(),
                               pasture.GreenCover().Finish().PerGrazeHa()});
        x = x1;
    }
    return series;
}

void TFrameQuality::PlotGetCell(TReportCell& ACell)
{
    InitPlotCell(ACell, Plot());
}

void TFrameQuality::DrawPlot(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    ACell.Draw();
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    TPlotFrame& plot = Plot();
    SetDisplayAxis(plot, Cal());
    const TQualitySeries series = PlotSeries();
    // The two scopes end in reverse order when the method returns, so the painter's state is
    // restored before the plot gives up this canvas as its target.
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    plot.SetClippingRegion(*canvas);
    const auto count = static_cast<int>(series.Bars.size());
    int yPrev = 0;
    // The areas are painted from the largest to the smallest, each over the one before. With a
    // total of 2500, non-stem of 2200 and green of 1800, what stays visible is 300 of stem, 400 of
    // dead and 1800 of green. In another order the larger areas would hide the smaller ones.
    for (int i = 0; i < count; ++i) {
        const TQualitySeries::TBar& bar = series.Bars[static_cast<std::size_t>(i)];
        plot.DrawPolyBar(bar.X0, bar.Total0, bar.X1, bar.Total1, TotalColor, bsClear, i == 0, i == count - 1,
                         yPrev);
    }
    for (int i = 0; i < count; ++i) {
        const TQualitySeries::TBar& bar = series.Bars[static_cast<std::size_t>(i)];
        plot.DrawPolyBar(bar.X0, bar.NonStem0, bar.X1, bar.NonStem1, NonStemColor, bsClear, i == 0,
                         i == count - 1, yPrev);
    }
    for (int i = 0; i < count; ++i) {
        const TQualitySeries::TBar& bar = series.Bars[static_cast<std::size_t>(i)];
        plot.DrawPolyBar(bar.X0, bar.Green0, bar.X1, bar.Green1, GreenColor, bsClear, i == 0, i == count - 1,
                         yPrev);
    }
    // Clipping is for the areas alone. The grid and the frame are drawn again afterwards because
    // the areas have been painted over them.
    plot.ClearClippingRegion(*canvas);
    plot.RedrawGrid();
    plot.RedrawFrame();
}

void TFrameQuality::LegendGetCell(TReportCell& ACell)
{
    // The band's present size is read for each cell, so its last column and last row are found
    // even if the legend has been arranged anew since the constructor.
    const TFairReportBand& legend = FairReport()->Groups(PlotGroup).Total();
    InitLegendCell(ACell, legend.ColCount() - 1, ACell.Row() == legend.RowCount() - 1);
    FLegend->FillCell(ACell);
}
