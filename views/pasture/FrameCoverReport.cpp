/*
 * Shows the modelled pasture cover of the selected object as a chart and a month table in one
 * report. Refresh runs the model and keeps its two period lists only if that succeeds; table
 * cells, chart and row count all depend on those pointers, so null lists give an empty view. The
 * chart walks the periods of the display range by days, from PlotSeries to DrawPlot, while the
 * table looks its values up by month code. The flags for target and minimum steer the chart and
 * the legend but not the table.
 */
#include "views/pasture/FrameCoverReport.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/AggregatePlan.h"
#include "core/undo/StoreObject.h"
#include "pasture/periods/FarmPeriod.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/frames/PlotReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The cover axis reaches at least this far, and on in steps of 500 to the
// highest value drawn.
constexpr float CoverReportAxisTop = 4200;
// Shared by the frames of this class: the destructor stores the report's state here and the next
// constructor restores it, so it outlives the single frame.
TRememberedGroup CoverReportGroup;

// Packs a colour with red in the lowest byte and blue in the third. Pure blue gives 0xFF0000, the
// number of FeasibleColor, and pure red gives 0x0000FF, that of InfeasibleColor. With the two
// shifts swapped, the minimum line would no longer match its legend entries.
TColor CoverReportColorOf(const TModelPeriod& Period)
{
    const TRgbColor color = Period.Color();
    return static_cast<TColor>(color.Red | (color.Green << 8) | (color.Blue << 16));
}

} // namespace

// The legend gets a callback and not a fixed list, so the items follow the flags as they change.
// FLegend is declared after both flags, which are therefore initialised even if the callback
// should run at once.
TFrameCoverReport::TFrameCoverReport(QWidget* Parent)
    : TFramePlotReport(Parent),
      FLegend(new TReportLegend(*FairReport(), {PlotGroup}, [this] { return LegendItems(); }))
{
    SetPageName(QStringLiteral("Pasture Cover"));
    SetPageTitle(QStringLiteral("Pasture Cover"));
    SetHelpPage(QStringLiteral("coverrep"));

    SetUpMonthChart(Plot(), CoverReportAxisTop, QStringLiteral("kgDM/ha"));

    TFairReport* report = FairReport();
    // The report pulls its content: each callback is handed a cell and fills or draws it from the
    // frame's present state. They all capture this, so none may be called once the frame is gone.
    TChartTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.LegendColumns = 5;
    layout.ColumnCount = ColumnCount;
    layout.FootNoteRows = 1;
    layout.Plot = [this](TReportCell& ACell) { PlotGetCell(ACell); };
    layout.DrawPlot = [this](TReportCellDraw& ACell) { DrawPlot(ACell); };
    layout.Legend = [this](TReportCell& ACell) { LegendGetCell(ACell); };
    layout.DrawLegend = [this](TReportCellDraw& ACell) { FLegend->DrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    SetUpChartTableReport(*this, layout);
    // Comes after the layout, so that the set-up cannot overwrite the restored state.
    CoverReportGroup.Restore(*report);
}

TFrameCoverReport::~TFrameCoverReport()
{
    // Read off the report before the controls are detached.
    CoverReportGroup.Store(*FairReport());
    DetachControls(*this);
}

void TFrameCoverReport::Refresh()
{
    TFramePlotReport::Refresh();
    EnablePrintExport(true, true);
    TFairReport* report = FairReport();
    report->FootNote().SetRowCount(0);
    TFairReportGroup& plotGroup = report->Groups(PlotGroup);
    if (Miniature()) {
        SetCaption(QStringLiteral("Pasture Cover"));
        plotGroup.Total().SetRowHeight(10);
    }
    // Cleared before the model runs, so that a failed run or an object without periods leaves null
    // and not the lists of the object shown before. DataGetCell and PlotSeries test for that null.
    FPeriods = nullptr;
    FModelPeriods = nullptr;
    TUndoObject* object = SelObject();
    MarkAllFarms(*this, object);
    TModelPeriodList* modelPeriods = ShownModelPeriods(object);
    TFarmPeriodList* periods = ShownFarmPeriods(object);
    // The model runs here: one that cannot leaves the view empty.
    if (modelPeriods && periods && FModelError.Run([modelPeriods, periods] {
            modelPeriods->Display();
            periods->Display();
        })) {
        // Taken over only after both Display calls went through: the two pointers are either both
        // set or both null.
        FModelPeriods = modelPeriods;
        FPeriods = periods;
    }
    // False until the first Refresh, when the legend still has blank cells for the minimum. Set
    // ahead of the legend's arrangement below, since LegendItems reads it.
    FInclMinimum = true;
    const TCalendar* calendar = Cal();
    SetDisplayAxis(Plot(), calendar);
    TFairReportGroup& table = report->Groups(TableGroup);
    // One row more than there are months, for the opening values: 12 months give 13 rows, row 0
    // being Start. Without model periods or a calendar the table has no rows.
    table.Data().SetRowCount(FModelPeriods && calendar ? calendar->Display().Months().Count() + 1 : 0);
    FLegend->Arrange();
    for (TFairReportBand* band : {&table.ColHeader(), &table.Data(), &plotGroup.Total()})
        band->ResetSpanInfo();
    report->Invalidate();
}

// Outside miniature, or with no object to name, the base class queues the report under the caption
// it has.
void TFrameCoverReport::AddToPrintQueue(bool ANewItem)
{
    TStoreObject* object = StoreObject();
    if (!Miniature() || !object) {
        TFramePlotReport::AddToPrintQueue(ANewItem);
        return;
    }
    // The frame's caption is only borrowed for the job: an object captioned "Hill" prints as
    // "Pasture Cover for Hill". Both ways out put the old caption back, and an exception still
    // reaches the caller.
    const QString old = Caption();
    SetCaption(PageTitle() + QStringLiteral(" for ") + object->Caption().trimmed());
    try {
        TFramePlotReport::AddToPrintQueue(ANewItem);
    } catch (...) {
        SetCaption(old);
        throw;
    }
    SetCaption(old);
}

// Fills a header of two rows, caption above unit. A new column needs its pair in Captions at the
// place the enum gives it, as well as a case in DataGetCell.
void TFrameCoverReport::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    static const char* const Captions[ColumnCount][2] = {
        {"Month", ""},        {"Minimum", "kgDM/ha"},    {"Target Range", "kgDM/ha"},
        {"Cover", "kgDM/ha"}, {"Avg. Cover", "kgDM/ha"}, {"Grazing Area", "ha"}};
    const int col = ACell.Col();
    const int row = ACell.Row();
    if (col < 0 || col >= ColumnCount || row < 0 || row > 1)
        return;
    if (col == colMonth) {
        // The month has no unit, so its caption takes both rows and the cell in row 1 stays
        // without text.
        if (row == 0) {
            ACell.SetText(QLatin1String(Captions[col][0]));
            ACell.SetRowSpan(2);
        }
        return;
    }
    ACell.SetText(QLatin1String(Captions[col][row]));
    // Hides the line between caption and unit from both sides, so that the two cells look like
    // one.
    if (row == 0)
        ACell.FrameBottom().SetVisible(false);
    else
        ACell.FrameTop().SetVisible(false);
}

// Row 0 holds the opening values of the first month and row n the closing values of month n - 1.
// With 12 months, rows 0 and 1 both read Months(0), once its start and once its finish, and row 12
// reads Months(11).
void TFrameCoverReport::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    if (!calendar || !FModelPeriods || !FPeriods)
        return;
    const TMonthList& months = calendar->Display().Months();
    const int row = ACell.Row();
    if (row < 0 || row > months.Count() || months.Count() == 0)
        return;
    const bool start = row == 0;
    const TMonth& month = *months.Months(start ? 0 : row - 1);
    const int col = ACell.Col();
    if (col == colMonth)
        InitHeader2Cell(ACell, rfParchment, month.Era());
    else
        InitDataCell(ACell, rfParchment, month.Era());
    ACell.SetBlankZero(true);
    ACell.SetDecimals(0);
    if (col == colMonth) {
        ACell.SetText(start ? QStringLiteral("Start") : month.ShortCaption());
        return;
    }
    ACell.SetAlignment(caCenterRight);
    // Either lookup may come back null for a month without a period. Number cells then get no
    // value, while the target cell reads "0 - 0".
    TModelPeriodSet* model = FModelPeriods->MonthsByCode(month.Code(), 0);
    TFarmPeriodSet* farm = FPeriods->MonthsByCode(month.Code(), 0);
    switch (col) {
    case colMinimum:
        ACell.SetWideStr(QStringLiteral("0000"));
        // From the record, which the sums of all farms carry too; the
        // pasture points at a period's ends are one plan's run only.
        if (model) {
            const TCoverField& minimum = model->Data().Pasture().MinCover();
            ACell.SetAsFloat(start ? minimum.Start().PerGrazeHa() : minimum.Finish().PerGrazeHa());
        }
        return;
    case colTarget: {
        ACell.SetWideStr(QStringLiteral("0000 - 0000"));
        ACell.SetAlignment(caCenter);
        // Both limits are rounded to whole numbers before they are joined as text, as SetDecimals
        // has no part in a text cell: 1499.6 and 2200.4 read "1500 - 2200".
        long low = 0;
        long high = 0;
        if (farm) {
            const TLandData& land = farm->Data().Land();
            low = std::lround(start ? land.TargetCoverMin().Start().PerGrazeHa()
                                    : land.TargetCoverMin().Finish().PerGrazeHa());
            high = std::lround(start ? land.TargetCoverMax().Start().PerGrazeHa()
                                     : land.TargetCoverMax().Finish().PerGrazeHa());
        }
        ACell.SetText(QStringLiteral("%1 - %2").arg(low).arg(high));
        return;
    }
    case colCover:
        ACell.SetWideStr(QStringLiteral("0000"));
        if (model)
            ACell.SetAsFloat(start ? model->Data().Pasture().StartCover()
                                   : model->Data().Pasture().FinishCover());
        return;
    case colAvgCover:
        ACell.SetWideStr(QStringLiteral("0000"));
        // An average belongs to a whole month, so the Start row has none.
        if (model && !start)
            ACell.SetAsFloat(model->AvgCover());
        return;
    case colGrazeArea:
        ACell.SetWideStr(QStringLiteral("000.0"));
        // Overrides the whole numbers set for the other columns above.
        ACell.SetDecimals(1);
        if (farm) {
            const TCompoundField& area = farm->Data().Land().GrazeArea();
            ACell.SetAsFloat(start ? area.Start().Daily() : area.Finish().Daily());
        }
        return;
    default:
        return;
    }
}

// Builds the chart's data afresh from the period lists at each call, so it needs no refresh of its
// own when a flag changes. Target and model periods are walked separately, each from day 0,
// because the two lists need not be cut at the same days.
TCoverReportSeries TFrameCoverReport::PlotSeries()
{
    TCoverReportSeries series;
    if (!SelObject() || !FModelPeriods || !FPeriods)
        return series;
    if (FInclTarget)
        if (TFarmPeriodSet* display = FPeriods->Display()) {
            float x = 0;
            for (int i = 0; i < display->Count(); ++i) {
                const TFarmPeriod& period = *display->Periods(i);
                const TLandData& land = period.Data().Land();
                // Each period starts where the last one ended: periods of 30 and 31 days cover 0
                // to 30 and 30 to 61.
                const float x1 = x + static_cast<float>(period.Days());
                // The values go in by position: left edge, lower and upper limit there, then the
                // same for the right edge. Two floats exchanged here would still compile.
                series.Target.push_back({x, land.TargetCoverMin().Start().PerGrazeHa(),
                                         land.TargetCoverMax().Start().PerGrazeHa(), x1,
                                         land.TargetCoverMin().Finish().PerGrazeHa(),
                                         land.TargetCoverMax().Finish().PerGrazeHa()});
                x = x1;
            }
        }
    if (TModelPeriodSet* display = FModelPeriods->Display()) {
        float x = 0;
        for (int i = 0; i < display->Count(); ++i) {
            const TModelPeriod& period = *display->Periods(i);
            const float x1 = x + static_cast<float>(period.Days());
            if (FInclMinimum) {
                const TCoverField& minimum = period.Data().Pasture().MinCover();
                series.Minimum.push_back({x, minimum.Start().PerGrazeHa(), x1, minimum.Finish().PerGrazeHa(),
                                          CoverReportColorOf(period)});
            }
            series.Cover.push_back({x, period.Data().Pasture().StartCover(), x1,
                                    period.Data().Pasture().FinishCover(), CoverColor});
            x = x1;
        }
    }
    return series;
}

void TFrameCoverReport::PlotGetCell(TReportCell& ACell)
{
    InitPlotCell(ACell, Plot());
}

// Paints from back to front: the plot, the target band, the minimum line, the cover line, then
// grid and frame once more, which the filled band would otherwise hide.
void TFrameCoverReport::DrawPlot(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas || !SelObject())
        return;
    ACell.Draw();
    const TCoverReportSeries series = PlotSeries();
    float top = CoverReportAxisTop;
    for (const auto& band : series.Target)
        top = std::max({top, band.Max0, band.Max1});
    for (const auto* segments : {&series.Minimum, &series.Cover})
        for (const auto& segment : *segments)
            top = std::max({top, segment.Y0, segment.Y1});
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    TPlotFrame& plot = Plot();
    SetDisplayAxis(plot, Cal());
    // Rounds up to the next 500: the least top of 4200 becomes 4500, and a highest value of 4600
    // gives 5000. Must be set before Paint and before any Position call, or the curves and the
    // painted axis would use different scales.
    plot.AxisLeft().SetMaxValue(std::ceil(top / 500) * 500);
    // Both scopes last to the end of the method and end in reverse order, so the painter's state
    // is restored before the plot lets go of this canvas.
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    plot.SetClippingRegion(*canvas);
    const TPlotAxis& xAxis = plot.AxisBottom();
    const TPlotAxis& yAxis = plot.AxisLeft();
    // Half a millimetre on screen and paper alike, but at least one pixel: 12 pixels per mm give
    // 6, while 0.8 would round to 0 and is raised to 1.
    const int penWidth = std::max(1, static_cast<int>(std::lround(plot.PixelsPerMm() * 0.5)));
    canvas->setPen(Qt::NoPen);
    canvas->setBrush(ColorToQColor(TargetColor));
    for (const auto& band : series.Target) {
        // The corners run round the band, out along the lower limit and back along the upper; in
        // another order the polygon would cross itself.
        const QPoint corners[] = {{xAxis.Position(band.X0), yAxis.Position(band.Min0)},
                                  {xAxis.Position(band.X1), yAxis.Position(band.Min1)},
                                  {xAxis.Position(band.X1), yAxis.Position(band.Max1)},
                                  {xAxis.Position(band.X0), yAxis.Position(band.Max0)}};
        canvas->drawPolygon(corners, 4);
    }
    canvas->setBrush(Qt::NoBrush);
    for (const auto& stroke : MinimumStrokes(series.Minimum)) {
        canvas->setPen(QPen(ColorToQColor(stroke.Color), penWidth));
        canvas->drawLine(xAxis.Position(stroke.X0), yAxis.Position(stroke.Y0), xAxis.Position(stroke.X1),
                         yAxis.Position(stroke.Y1));
    }
    // Holds the end of the last segment. Where the next period opens at another cover, the line
    // from pen to start closes the gap; the first period has nothing to join.
    QPointF pen;
    canvas->setPen(QPen(ColorToQColor(CoverColor), penWidth));
    for (std::size_t i = 0; i < series.Cover.size(); ++i) {
        const auto& segment = series.Cover[i];
        const QPointF start(xAxis.Position(segment.X0), yAxis.Position(segment.Y0));
        if (i > 0)
            canvas->drawLine(pen, start);
        pen = QPointF(xAxis.Position(segment.X1), yAxis.Position(segment.Y1));
        canvas->drawLine(start, pen);
    }
    // The clipping is lifted first, so that the grid and the frame are not cut at its edge.
    plot.ClearClippingRegion(*canvas);
    plot.RedrawGrid();
    plot.RedrawFrame();
}

// Gives 3n - 2 strokes for n periods, so three periods make seven; no periods give none.
std::vector<TCoverReportSeries::TSegment>
TFrameCoverReport::MinimumStrokes(const std::vector<TCoverReportSeries::TSegment>& Minimum)
{
    std::vector<TCoverReportSeries::TSegment> strokes;
    for (std::size_t i = 0; i < Minimum.size(); ++i) {
        const auto& segment = Minimum[i];
        if (i > 0) {
            const auto& previous = Minimum[i - 1];
            // If one period ends at 1500 and the next opens at 1700, half is 1600: the joint runs
            // from 1500 to 1600 in the old colour and on to 1700 in the new. Equal values leave
            // two strokes of no length.
            const float half = (previous.Y1 + segment.Y0) / 2;
            strokes.push_back({segment.X0, previous.Y1, segment.X0, half, previous.Color});
            strokes.push_back({segment.X0, half, segment.X0, segment.Y0, segment.Color});
        }
        strokes.push_back(segment);
    }
    return strokes;
}

// Returns four items whatever the flags say. Blank ones hold the places of what is not drawn, so
// the minimum's captions keep their columns; without the target, Cover moves to the second place.
std::vector<TCoverLegendItem> TFrameCoverReport::LegendItems() const
{
    std::vector<TCoverLegendItem> items;
    if (FInclTarget) {
        items.push_back({QStringLiteral("Cover"), CoverColor});
        items.push_back({QStringLiteral("Target"), TargetColor});
    } else {
        items.push_back({});
        items.push_back({QStringLiteral("Cover"), CoverColor});
    }
    if (FInclMinimum) {
        items.push_back({QStringLiteral("Min.(Feasible)"), FeasibleColor});
        items.push_back({QStringLiteral("Min.(Not Feasible)"), InfeasibleColor});
    } else {
        items.push_back({});
        items.push_back({});
    }
    return items;
}

void TFrameCoverReport::LegendGetCell(TReportCell& ACell)
{
    const TFairReportBand& legend = FairReport()->Groups(PlotGroup).Total();
    InitLegendCell(ACell, legend.ColCount() - 1, ACell.Row() == legend.RowCount() - 1);
    // Set before the legend fills the cell, so FillCell has the last word on its look.
    ACell.SetBold(false);
    // A plot as narrow as the Lite grid's still shows every caption whole.
    FLegend->FillCell(ACell);
}
