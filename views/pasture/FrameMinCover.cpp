/*
 * Shows minimum cover month by month, for one mob or for the stock on a farm, as a chart and a
 * table. Refresh chooses the source: a mob fills FStockPeriods, any other object FFarmPeriods, and
 * at most one of them is set. It then runs the model through Display and sizes the table to the
 * displayed months. The report's callbacks read whichever source is left: MonthData serves the
 * table a month at a time, while PlotSeries walks the display periods for DrawPlot. When the model
 * fails both pointers are null, and chart and table stay empty.
 */
#include "views/pasture/FrameMinCover.h"

#include "controls/FairReport.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "livestock/Mob.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/StockPeriodList.h"
#include "pasture/periods/StockPeriodSet.h"
#include "shell/frames/PlotReportTools.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QLabel>
#include <QPainter>
#include <QToolBar>

namespace {

// Used by both the bars and the legend, so the two cannot differ.
constexpr TColor MinCoverBarColor = 12179397;
// Outlives the single view: the destructor stores the report's group here and the next view's
// constructor restores it.
TRememberedGroup MinCoverSelectedGroup;

// Both inputs are sums, so the quotient is a cover weighted by demand: 30000 over a demand of 20
// gives 1500. Without demand the result is 0, which also avoids a division by zero.
float Ratio(float MinCov, float Demand)
{
    return Demand > 0 ? MinCov / Demand : 0;
}

} // namespace

TFrameMinCover::TFrameMinCover(QWidget* Parent)
    : TFramePlotReport(Parent),
      FlblGrazingOff(
          new QLabel(QStringLiteral("*** This off-farm mob does not contribute to farm intake or cover. ***"),
                     Toolbar()))
{
    SetPageName(QStringLiteral("Minimum Cover"));
    SetHelpPage(QStringLiteral("mincover"));
    FlblGrazingOff->setObjectName(QStringLiteral("lblGrazingOff"));
    // The label goes in front of the first tool; on an empty toolbar value(0) is null and it is
    // appended. The action gets the name as well, because a widget in a toolbar is shown and
    // hidden through its action.
    Toolbar()
        ->insertWidget(Toolbar()->actions().value(0), FlblGrazingOff)
        ->setObjectName(QStringLiteral("lblGrazingOff"));
    ToolbarAction("lblGrazingOff")->setVisible(false);

    SetUpMonthChart(Plot(), 3000, QStringLiteral("kgDM/ha"));

    TFairReport* report = FairReport();
    TChartTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.LegendColumns = 1;
    layout.ColumnCount = ColumnCount;
    layout.Plot = [this](TReportCell& ACell) { PlotGetCell(ACell); };
    layout.DrawPlot = [this](TReportCellDraw& ACell) { DrawPlot(ACell); };
    layout.Legend = [this](TReportCell& ACell) { LegendGetCell(ACell); };
    layout.DrawLegend = [this](TReportCellDraw& ACell) { LegendDrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    SetUpChartTableReport(*this, layout);
    // Comes last, once the report's groups have been set up.
    MinCoverSelectedGroup.Restore(*report);
}

TFrameMinCover::~TFrameMinCover()
{
    // The group is read while the report is still whole, before the controls are detached.
    MinCoverSelectedGroup.Store(*FairReport());
    DetachControls(*this);
}

TMob* TFrameMinCover::Mob() const
{
    // Null for any other object and for no selection. Refresh takes the farm branch then.
    return dynamic_cast<TMob*>(SelObject());
}

bool TFrameMinCover::GrazingOffShown() const
{
    // The toolbar action's own flag is the only record of this state; it does not depend on
    // whether the toolbar is on screen.
    return ToolbarAction("lblGrazingOff")->isVisible();
}

float TFrameMinCover::MinCover(const TStockData& Data)
{
    // Divides the totals and does not average daily ratios, so days with more demand count for
    // more.
    return Ratio(Data.MinCov().Total(), Data.DM().Demand().Total());
}

void TFrameMinCover::Refresh()
{
    TFramePlotReport::Refresh();
    EnablePrintExport(true, true);
    TFairReport* report = FairReport();
    report->FootNote().SetRowCount(0);
    FDynamicMobName = false;
    ToolbarAction("lblGrazingOff")->setVisible(false);
    // Both sources and the row count are cleared before anything is looked up, so nothing of the
    // previous object remains if a later step throws.
    FFarmPeriods = nullptr;
    FStockPeriods = nullptr;
    TUndoObject* object = SelObject();
    const TCalendar* calendar = Cal();
    TFairReportGroup& table = report->Groups(TableGroup);
    table.Data().SetRowCount(0);
    if (TMob* mob = Mob()) {
        FStockPeriods = &mob->Periods();
        if (calendar && calendar->Display().Months().Count() > 0) {
            const TMonthList& months = calendar->Display().Months();
            // Only a mob whose name changes between the first and last displayed month gets the
            // name column and the chart's change lines.
            FDynamicMobName = mob->Names().HasMultipleValues(months.Months(0)->Code(),
                                                             months.Months(months.Count() - 1)->Code());
        }
        ToolbarAction("lblGrazingOff")->setVisible(mob->Ownership() == osGrazedOff);
    } else {
        MarkAllFarms(*this, object);
        FFarmPeriods = ShownFarmPeriods(object);
    }
    // The model runs here: one that cannot leaves the view empty.
    bool ran = false;
    try {
        // Display is called for its effect here, so that a model error appears at this point and
        // not while a cell is being drawn.
        ran = FModelError.Run([this] {
            if (FStockPeriods)
                FStockPeriods->Display();
            if (FFarmPeriods)
                FFarmPeriods->Display();
        });
    } catch (...) {
        // Cleared before the exception goes on, so that later drawing finds no source and does not
        // ask the failed model again.
        FStockPeriods = nullptr;
        FFarmPeriods = nullptr;
        throw;
    }
    if (!ran) {
        FStockPeriods = nullptr;
        FFarmPeriods = nullptr;
    }
    SetDisplayAxis(Plot(), calendar);
    // One row per displayed month. Without a source or a calendar the count stays at the 0 set
    // above.
    if ((FStockPeriods || FFarmPeriods) && calendar)
        table.Data().SetRowCount(calendar->Display().Months().Count());
    // The spans of the header and the name cells depend on the mob and on FDynamicMobName, so
    // those of the previous object must not survive.
    for (TFairReportBand* band : {&table.ColHeader(), &table.Data()})
        band->ResetSpanInfo();
    report->Invalidate();
}

// Null when there is no source or it has no set for the month; the callers then leave the cell
// without a value. For a farm only the stock on the farm is taken.
const TStockData* TFrameMinCover::MonthData(int Code)
{
    if (FStockPeriods) {
        TStockPeriodSet* set = FStockPeriods->MonthsByCode(Code);
        return set ? &set->Data() : nullptr;
    }
    if (FFarmPeriods) {
        TFarmPeriodSet* set = FFarmPeriods->MonthsByCode(Code, 0);
        return set ? &set->Data().StockOnFarm() : nullptr;
    }
    return nullptr;
}

void TFrameMinCover::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    const int row = ACell.Row();
    // The name column is always present and is closed by a width of 0 when the name does not
    // change.
    if (col == colName)
        ACell.SetColWidth(FDynamicMobName ? 0.5 : 0);
    if (row == 0) {
        // The border between the two header rows is hidden from both sides, here and below, so
        // that caption and unit read as one heading.
        ACell.FrameBottom().SetVisible(false);
        // The Date heading starts in the name column and spans two columns when names are shown;
        // otherwise it starts in the date column and spans one. It covers both header rows.
        if ((col == colName && FDynamicMobName) || (col == colDate && !FDynamicMobName)) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(2);
            ACell.SetColSpan(FDynamicMobName ? 2 : 1);
        } else if (col == colMinCover) {
            ACell.SetText(QStringLiteral("Minimum Cover"));
        } else if (col == colAccessibility) {
            ACell.SetText(QStringLiteral("Accessibility"));
        }
        return;
    }
    ACell.FrameTop().SetVisible(false);
    if (col == colMinCover)
        ACell.SetText(QStringLiteral("kgDM/ha"));
    else if (col == colAccessibility)
        ACell.SetText(QStringLiteral("(K)"));
}

void TFrameMinCover::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    const int row = ACell.Row();
    // A row beyond the calendar's months is left alone, as the lookup below needs a valid index.
    if (row >= months.Count())
        return;
    const TMonth* month = months.Months(row);
    const int col = ACell.Col();
    if (col == colName || col == colDate) {
        InitHeader2Cell(ACell, rfParchment, month->Era());
        ACell.SetAlignment(caCenterRight);
    } else {
        InitDataCell(ACell, rfParchment, month->Era());
        ACell.SetAlignment(caCenterRight);
        ACell.SetBlankZero(true);
    }
    switch (col) {
    case colName: {
        ACell.SetColWidth(FDynamicMobName ? 0.5 : 0);
        TMob* mob = Mob();
        if (!FDynamicMobName || !mob)
            return;
        const int code = month->Code();
        const QString name = mob->Names().MostRecent(code);
        // A name is written only where it starts and spans the rows after it. For months named A,
        // A, B, rows 0 and 2 get text and row 1 is left empty.
        if (row > 0 && mob->Names().MostRecent(months.Months(row - 1)->Code()) == name) {
            return;
        }
        ACell.SetText(name);
        ACell.SetRotateText(true);
        ACell.SetShrinkText(false);
        ACell.SetRowSpan(mob->Names().Duration(code, months.Months(months.Count() - 1)->Code()));
        return;
    }
    case colDate:
        ACell.SetAlignment(caCenter);
        ACell.SetText(month->ShortCaption());
        return;
    case colMinCover:
        ACell.SetWideStr(QStringLiteral("0000"));
        if (const TStockData* data = MonthData(month->Code()))
            ACell.SetAsFloat(MinCover(*data));
        return;
    case colAccessibility:
        ACell.SetWideStr(QStringLiteral("0.00000"));
        // Matches the five decimals of the sample text that sets the width.
        ACell.SetDecimals(5);
        if (const TStockData* data = MonthData(month->Code()))
            ACell.SetAsFloat(data->DMK().DailyPerHead());
        return;
    default:
        return;
    }
}

TMinCoverSeries TFrameMinCover::PlotSeries()
{
    TMinCoverSeries series;
    // Takes x by reference and moves it on by the period's days, so each bar starts where the last
    // one ended: periods of 31 and 28 days give 0 to 31 and 31 to 59.
    const auto add = [&series](float& x, int Days, const TStockData& Data) {
        const float x1 = x + static_cast<float>(Days);
        // The ratio is taken at the period's start and again at its finish, so a bar's top may
        // slope.
        series.Bars.push_back({x, Ratio(Data.MinCov().Start().Total(), Data.DM().Demand().Start().Total()),
                               x1,
                               Ratio(Data.MinCov().Finish().Total(), Data.DM().Demand().Finish().Total())});
        x = x1;
    };
    float x = 0;
    if (FStockPeriods) {
        if (TStockPeriodSet* display = FStockPeriods->Display())
            for (int i = 0; i < display->Count(); ++i)
                add(x, display->Periods(i)->Days(), display->Periods(i)->Data());
    } else if (FFarmPeriods) {
        if (TFarmPeriodSet* display = FFarmPeriods->Display())
            for (int i = 0; i < display->Count(); ++i)
                add(x, display->Periods(i)->Days(), display->Periods(i)->Data().StockOnFarm());
    }
    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    if (FDynamicMobName && mob && calendar) {
        const TMonthList& months = calendar->Display().Months();
        const double first = calendar->Display().StartDate();
        // Starts at the second month, since a change at the first would fall on the chart's left
        // edge. With a first month of 31 days, a change in the second is marked at day 31.
        for (int m = 1; m < months.Count(); ++m) {
            const TMonth& month = *months.Months(m);
            if (mob->Names().MostRecent(month.Code()) != mob->Names().MostRecent(month.PrevCode()))
                series.NameChanges.push_back(static_cast<float>(month.StartDate() - first));
        }
    }
    return series;
}

void TFrameMinCover::PlotGetCell(TReportCell& ACell)
{
    InitPlotCell(ACell, Plot());
}

void TFrameMinCover::DrawPlot(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    // The cell draws itself first and the chart goes on top.
    ACell.Draw();
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    TPlotFrame& plot = Plot();
    SetDisplayAxis(plot, Cal());
    const TMinCoverSeries series = PlotSeries();
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    plot.SetClippingRegion(*canvas);
    const auto count = static_cast<int>(series.Bars.size());
    int yPrev = 0;
    for (int i = 0; i < count; ++i) {
        const TMinCoverSeries::TBar& bar = series.Bars[static_cast<std::size_t>(i)];
        // The last flags mark the first and the last bar; a single bar is both.
        plot.DrawPolyBar(bar.X0, bar.Y0, bar.X1, bar.Y1, MinCoverBarColor, bsClear, i == 0, i == count - 1,
                         yPrev);
    }
    plot.ClearClippingRegion(*canvas);
    // The bars have covered the grid painted earlier, so it is drawn again over them, once
    // clipping is off.
    plot.RedrawGrid();
    if (!series.NameChanges.empty()) {
        canvas->setPen(QPen(Qt::black, 1, Qt::DashLine));
        canvas->setBrush(Qt::white);
        const TPlotAxis& left = plot.AxisLeft();
        for (const float day : series.NameChanges) {
            // The days count from the display's start, the same origin as the bars' x, so the
            // bottom axis places both.
            const double x = plot.AxisBottom().Position(day);
            canvas->drawLine(QPointF(x, left.MaxPosition()), QPointF(x, left.MinPosition()));
        }
        canvas->setPen(QPen(Qt::black, 1, Qt::SolidLine));
    }
    plot.RedrawFrame();
}

void TFrameMinCover::LegendGetCell(TReportCell& ACell)
{
    InitLegendCell(ACell, 0, true);
    ACell.SetText(QStringLiteral("Minimum Cover (at standard quality)"));
}

void TFrameMinCover::LegendDrawCell(TReportCellDraw& ACell)
{
    ACell.DrawLegendItem(MinCoverBarColor);
}
