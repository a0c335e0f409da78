/*
 * Shows how the farm's land is divided among pasture and crops, as a chart of stacked bars over
 * the display periods and a table by month with an average row. Refresh runs the model and keeps
 * the resulting period list in FPeriods, which stays null if the model fails; the table and chart
 * callbacks check it before reading. The chart is stacked by overpainting: PlotSeries works out
 * cumulative heights and DrawPlot paints the tallest first, so each shorter bar leaves a band of
 * the one behind it visible. The table takes its single areas from Area instead.
 */
#include "views/pasture/FrameLandUse.h"

#include "controls/FairReport.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/LandData.h"
#include "shell/frames/PlotReportTools.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QPainter>

namespace {

constexpr TColor LandUseGridColor = 8421504;
TRememberedGroup LandUseSelectedGroup;

struct TLandUseLegendItem
{
    const char* Caption;
    TColor Color;
};
// These colours appear again in BarColors in another order, so a change to one must be made in
// both or the legend no longer matches the chart.
const TLandUseLegendItem LandUseLegend[] = {{"Pasture - N", 12179397},
                                            {"Pasture + N", 5222484},
                                            {"Feed Crop", 15780518},
                                            {"Cash Crop", 8093422},
                                            {"Conservation", 8454143}};
// The bars in drawing order: total, crops + pasture + N, crops, crops -
// conservation, feed crop.
const TColor BarColors[] = {12179397, 5222484, 8454143, 8093422, 15780518};

} // namespace

TFrameLandUse::TFrameLandUse(QWidget* Parent)
    : TFramePlotReport(Parent), FLegend(new TReportLegend(*FairReport(), {PlotGroup}, [] {
          std::vector<TLegendEntry> entries;
          for (const TLandUseLegendItem& item : LandUseLegend)
              entries.push_back({QLatin1String(item.Caption), item.Color});
          return entries;
      }))
{
    SetPageName(QStringLiteral("Land Use"));
    SetHelpPage(QStringLiteral("landuse"));
    TPlotFrame& plot = Plot();
    plot.SetColorBackground(15263976);
    plot.SetColorPlot(clWhite);
    plot.SetColorGrid(LandUseGridColor);
    plot.AxisLeft().SetCaption1(QStringLiteral("Area (ha)"));
    plot.AxisBottom().SetTrueMonths(true);
    plot.SetAspectRatio(1.618f);

    TFairReport* report = FairReport();
    TChartTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.LegendColumns = 5;
    layout.ColumnCount = ColumnCount;
    // A starting value; Refresh replaces it with the number of months in the calendar's display.
    layout.DataRows = 12;
    layout.TotalRows = 1;
    layout.Plot = [this](TReportCell& ACell) { PlotGetCell(ACell); };
    layout.DrawPlot = [this](TReportCellDraw& ACell) { DrawPlot(ACell); };
    layout.Legend = [this](TReportCell& ACell) { LegendGetCell(ACell); };
    layout.DrawLegend = [this](TReportCellDraw& ACell) { FLegend->DrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    layout.Total = [this](TReportCell& ACell) { TotalGetCell(ACell); };
    SetUpChartTableReport(*this, layout);
    // Restored after the layout is set up, since the groups to choose from are defined there. The
    // remembered group is shared by all views of this type and stored again when one closes.
    LandUseSelectedGroup.Restore(*report);
}

TFrameLandUse::~TFrameLandUse()
{
    LandUseSelectedGroup.Store(*FairReport());
    DetachControls(*this);
}

void TFrameLandUse::Refresh()
{
    TFramePlotReport::Refresh();
    EnablePrintExport(true, true);
    TFairReport* report = FairReport();
    report->FootNote().SetRowCount(0);
    TUndoObject* object = SelObject();
    MarkAllFarms(*this, object);
    // Cleared before the model is tried, so that a missing list or a failed run cannot leave the
    // periods of an earlier selection in use.
    FPeriods = nullptr;
    TFarmPeriodList* periods = ShownFarmPeriods(object);
    // The model runs here: one that cannot leaves the view empty.
    if (periods && FModelError.Run([periods] { periods->Display(); }))
        FPeriods = periods;
    const TCalendar* calendar = Cal();
    SetDisplayAxis(Plot(), calendar);
    TFairReportGroup& table = report->Groups(TableGroup);
    // The rows depend on the calendar, not on the model: after a failed run the months are still
    // listed, with their area cells left without values.
    table.Data().SetRowCount(calendar ? calendar->Display().Months().Count() : 0);
    // The text size may have changed the captions' widths.
    FLegend->Arrange();
    report->Invalidate();
}

// Pasture without nitrogen is not read directly but is the grazed area less the part with N
// growth: 80 ha grazed with 30 ha of that gives 50. Columns that hold no area, such as the date,
// give 0.
float TFrameLandUse::Area(const TLandData& Land, int Column)
{
    switch (Column) {
    case colPastureNoN:
        return Land.GrazeArea().Daily() - Land.NGrowthArea().Daily();
    case colPastureN:
        return Land.NGrowthArea().Daily();
    case colFeedCrop:
        return Land.FeedCropArea().Daily();
    case colCashCrop:
        return Land.CashCropArea().Daily();
    case colConservation:
        return Land.ConsCropArea().Daily();
    case colTotal:
        return Land.TotalArea().Daily();
    default:
        return 0;
    }
}

void TFrameLandUse::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    if (ACell.Row() == 0) {
        if (col == colDate) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(2);
        } else if (col == colPastureNoN) {
            ACell.SetText(QStringLiteral("Area (ha)"));
            // Covers the five land uses from colPastureNoN on; the total stands outside the shared
            // heading.
            ACell.SetColSpan(5);
        }
        return;
    }
    static const char* const Captions[] = {"",          "Pasture - N",  "Pasture + N", "Feed Crop",
                                           "Cash Crop", "Conservation", "Total"};
    // Indexed by column, so the order must follow the column constants. The empty first entry
    // stands under the Date heading, which spans both rows.
    ACell.SetText(QLatin1String(Captions[col]));
}

void TFrameLandUse::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    // The row count was set at the last Refresh, so a calendar that now has fewer months must not
    // be read past its end.
    if (ACell.Row() >= months.Count())
        return;
    const TMonth* month = months.Months(ACell.Row());
    if (ACell.Col() == colDate) {
        InitHeader2Cell(ACell, rfParchment, month->Era());
        ACell.SetAlignment(caCenter);
        ACell.SetText(month->ShortCaption());
        return;
    }
    InitDataCell(ACell, rfParchment, month->Era());
    ACell.SetDecimals(1);
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetBlankZero(true);
    if (!FPeriods)
        return;
    // The set is looked up by the month's code instead of the row number, so a month without
    // results stays blank and does not shift the others.
    if (TFarmPeriodSet* set = FPeriods->MonthsByCode(month->Code(), 0))
        ACell.SetAsFloat(Area(set->Data().Land(), ACell.Col()));
}

// The average is read from the set for the whole display, not worked out from the month rows above
// it.
void TFrameLandUse::TotalGetCell(TReportCell& ACell)
{
    if (ACell.Col() == colDate) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetAlignment(caCenter);
        ACell.SetText(QStringLiteral("Average"));
        return;
    }
    InitDataCell(ACell, rfParchment, meNone);
    ACell.SetDecimals(1);
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    if (!FPeriods)
        return;
    if (TFarmPeriodSet* set = FPeriods->Display())
        ACell.SetAsFloat(Area(set->Data().Land(), ACell.Col()));
}

// Lays the periods end to end in days from 0, so lengths of 31 and 28 days give bars from 0 to 31
// and 31 to 59. Without results the series has no bars.
TLandUseSeries TFrameLandUse::PlotSeries()
{
    TLandUseSeries series;
    TFarmPeriodSet* display = FPeriods ? FPeriods->Display() : nullptr;
    if (!display)
        return series;
    float x = 0;
    for (int i = 0; i < display->Count(); ++i) {
        const TFarmPeriod& period = *display->Periods(i);
        const TLandData& land = period.Data().Land();
        const float crops =
            land.FeedCropArea().Daily() + land.CashCropArea().Daily() + land.ConsCropArea().Daily();
        const float total = land.TotalArea().Daily();
        const float x1 = x + static_cast<float>(period.Days());
        // The order must match BarColors. With feed crop 10, cash crop 5, conservation 15, pasture
        // with N 20 and a total of 100, the heights are 100, 50, 30, 15 and 10. The bands left
        // showing are 50, 20, 15, 5 and 10, the first being whatever the other uses leave of the
        // total.
        series.Bars.push_back({x,
                               x1,
                               {total, crops + land.NGrowthArea().Daily(), crops,
                                crops - land.ConsCropArea().Daily(), land.FeedCropArea().Daily()}});
        // The first period sets the top outright, and later ones can just raise it.
        series.AxisTop = i == 0 ? total : std::max(series.AxisTop, total);
        x = x1;
    }
    return series;
}

void TFrameLandUse::PlotGetCell(TReportCell& ACell)
{
    InitPlotCell(ACell, Plot());
}

void TFrameLandUse::DrawPlot(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    ACell.Draw();
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    TPlotFrame& plot = Plot();
    const TLandUseSeries series = PlotSeries();
    // The scale is set at every draw from the series just computed, and before Paint, which draws
    // the axes the bars are measured against.
    plot.AxisLeft().SetMinValue(0);
    plot.AxisLeft().SetMaxValue(series.AxisTop);
    SetDisplayAxis(plot, Cal());
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    plot.SetClippingRegion(*canvas);
    // One colour is finished across all periods before the next begins. A reversed order would let
    // the total cover every other bar. The first-bar flag and yPrev start afresh for each colour.
    for (std::size_t s = 0; s < std::size(BarColors); ++s) {
        int yPrev = 0;
        for (std::size_t i = 0; i < series.Bars.size(); ++i) {
            const TLandUseSeries::TBar& bar = series.Bars[i];
            plot.DrawBar(bar.X0, bar.X1, bar.Tops[s], BarColors[s], bsClear, i == 0, false, yPrev);
        }
    }
    plot.ClearClippingRegion(*canvas);
    // The bars have covered the grid painted earlier, so grid and frame are drawn again on top,
    // once clipping is off.
    plot.RedrawGrid();
    plot.RedrawFrame();
}

void TFrameLandUse::LegendGetCell(TReportCell& ACell)
{
    const TFairReportBand& legend = FairReport()->Groups(PlotGroup).Total();
    // The last column and row are taken from the band at each call, so they follow its current
    // size.
    InitLegendCell(ACell, legend.ColCount() - 1, ACell.Row() == legend.RowCount() - 1);
    FLegend->FillCell(ACell);
}
