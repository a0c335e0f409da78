/*
 * Shows a plan's pasture cover over the calendar's display range as a table beside a chart, with a
 * frame of cover events below. Refresh finds the plan in the selection, runs the model once and
 * keeps the results in FPlan and FSeries; the cell callbacks and the painting read those two, so a
 * null FPlan gives an empty view. The chart on screen and the one in the report share SetAxes and
 * DrawSeries. Edits in the forecast column go to the blocks' initial cover or to the plan's cover
 * events, with RowMonth turning row numbers into months both for display and for editing.
 */
#include "views/pasture/FrameCover.h"

#include "controls/FairReport.h"
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotLegend.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/land/Paddock.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/frames/PlotReportTools.h"
#include "shell/main/Guard.h"
#include "views/pasture/FrameCoverEvents.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QPainter>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr TColor CoverColor = 12179397;
// Blue is in the high byte and red in the low one, the order in which PlotSeries packs its
// colours.
constexpr TColor CoverBlue = 0xFF0000;
constexpr TColor Grey = 8421504;
// The cover axis has this fixed top whatever the data hold, so the charts of two plans can be
// compared by eye.
constexpr float CoverAxisTop = 4200;
// Splitter1Moved saves and Refresh loads under this key; both must use the same one or a dragged
// height is lost.
const QString LayoutKey = QStringLiteral("Cover");
constexpr int DefaultEventsHeight = 170;
// The chart's least width beside a table widened to show its texts whole:
// room for the plot and its legend's three names in one line.
constexpr int CoverChartLeast = 260;

struct TLegendItem
{
    const char* Caption;
    TColor Color;
};
// The index is the legend column of the report. Both legend callbacks read this table, and
// LegendColumns in the constructor has to match its three entries.
const TLegendItem PrintLegend[] = {
    {"Cover", CoverColor}, {"Min. (feasible)", CoverBlue}, {"Min. (not feasible)", clRed}};

} // namespace

// Several widgets take an earlier member as their parent. C++ initialises members in the order the
// class declares them, not in the order of this list, so the splitters must be declared before the
// panels inside them, and those panels before the plot and legend.
TFrameCover::TFrameCover(QWidget* Parent)
    : TFramePlotReport(Parent), FFrame(std::make_unique<TFrameCoverEvents>()),
      FSplitter1(new QSplitter(Qt::Vertical, this)), FSplitter2(new QSplitter(Qt::Horizontal, FSplitter1)),
      FpnlTable(new QWidget(FSplitter2)), FpnlChart(new QWidget(FSplitter2)),
      FPlotPanel1(new TPlotPanel(FpnlChart)), FLegendPanel1(new TLegendPanel(FpnlChart)),
      FpnlEvents(new QWidget(FSplitter1))
{
    SetPageName(QStringLiteral("Pasture Cover"));
    SetHelpPage(QStringLiteral("cover"));
    SetEditable(true);

    PutTableBesideChart(*this, *FSplitter2, *FpnlTable, *FpnlChart, *FPlotPanel1, *FLegendPanel1);
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    // Keeps a drag from squeezing either part down to nothing, which would then be saved as the
    // panel's height.
    FSplitter1->setChildrenCollapsible(false);
    FpnlEvents->setObjectName(QStringLiteral("pnlEvents"));
    auto* eventsLayout = new QVBoxLayout(FpnlEvents);
    eventsLayout->setContentsMargins(0, 0, 0, 0);
    FSplitter1->addWidget(FSplitter2);
    FSplitter1->addWidget(FpnlEvents);
    // Only the upper part stretches, so a taller window gives its extra room to the table and
    // chart.
    FSplitter1->setStretchFactor(0, 1);
    FrameLayout()->addWidget(FSplitter1, 1);
    // Qt sends this signal when the handle is moved, not for setSizes, so the sizes set in Refresh
    // do not overwrite the saved height.
    connect(FSplitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter1Moved(); }); });

    FFrame->setParent(FpnlEvents);
    FFrame->SetMiniature(true);
    FFrame->SetShowPopout(false);
    FFrame->Dock()->setVisible(false);
    FFrame->SetShowCloseBox(true);
    // Closing only hides the panel. The next Refresh of a view that is not a miniature shows it
    // again.
    FFrame->SetOnCloseBox([this](TViewFrame*) { FpnlEvents->setVisible(false); });
    // A new or deleted measurement changes the model, whose notification
    // refreshes the views; nothing more to do here.
    FFrame->SetOnChange([](QObject*) {});
    eventsLayout->addWidget(FFrame.get());

    // There are two plots, one in the panel on screen and one for the report's chart cell; both
    // get the same set-up.
    SetUpCoverCharts(FPlotPanel1->Plot(), Plot());
    FPlotPanel1->SetOnPaint(
        [this](QObject*, QPainter& ACanvas, TRect) { DrawSeries(FPlotPanel1->Plot(), ACanvas); });
    FLegendPanel1->Legend().ColorList().Add(QStringLiteral("Cover"), CoverColor);
    FLegendPanel1->Legend().ColorList().Add(QStringLiteral("Min (feasible)"), CoverBlue);
    FLegendPanel1->Legend().ColorList().Add(QStringLiteral("Min (not feasible)"), clRed);

    TChartTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.LegendColumns = 3;
    layout.ColumnCount = ColumnCount;
    layout.Paging = rpNone;
    // Opens the report to editing as a whole. Which cells take an entry is decided one by one in
    // DataGetCell, by csEditable.
    layout.ReadOnly = false;
    layout.Plot = [this](TReportCell& ACell) { PlotGetCell(ACell); };
    layout.DrawPlot = [this](TReportCellDraw& ACell) { DrawPlot1(ACell); };
    layout.Legend = [this](TReportCell& ACell) { LegendGetCell(ACell); };
    layout.DrawLegend = [this](TReportCellDraw& ACell) { LegendDrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    SetUpChartTableReport(*this, layout);
    TFairReport* report = FairReport();
    TFairReportGroup& table = report->Groups(TableGroup);
    table.ColHeader().SetOnDrawCell(
        [this](TFairReport* Sender, TReportCellDraw& ACell) { MonthHeaderDrawCell(Sender, ACell); });
    table.ColHeader().SetOnClick(
        [this](TFairReport* Sender, TReportCellID& ACell) { MonthHeaderClick(Sender, ACell); });
    table.Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });
    report->SetSelGroup(TableGroup);
    SetMonthHeaderCol(colDate);
}

// FFrame is held by a unique_ptr and also has FpnlEvents as its Qt parent. Deleting it while the
// panel still exists takes it off the panel's list of children, so it is not deleted a second
// time.
TFrameCover::~TFrameCover()
{
    DetachControls(*this);
    FFrame.reset();
}

// The old plan and series are dropped first, then the model runs, then the series is built and the
// axes set, and only then is anything repainted. Building the series earlier would find no plan.
void TFrameCover::Refresh()
{
    TFramePlotReport::Refresh();
    setVisible(true);
    EnablePrintExport(true, true);
    const bool mini = Miniature();
    FpnlEvents->setVisible(!mini);
    if (!mini) {
        const int height = RuveloPersist().LoadPanel(LayoutKey, alBottom).value_or(DefaultEventsHeight);
        // A splitter 600 high with 170 stored is split into 430 and 170. In a low window the upper
        // part still asks for 100, and Qt shares out the height there is in proportion.
        FSplitter1->setSizes({std::max(100, FSplitter1->height() - height), height});
    }

    // Cleared before the new plan is looked up, so that a failing model or an unsuitable selection
    // leaves no pointer to the plan shown before.
    FPlan = nullptr;
    FSeries = TCoverSeries();
    TPlan* plan = nullptr;
    // A selected farm stands for the plan its list picks; otherwise the selection must itself be a
    // plan, and anything else gives null.
    if (auto* farm = dynamic_cast<TFarm*>(SelObject()))
        plan = farm->Plans().ActualOrPlan();
    else
        plan = dynamic_cast<TPlan*>(SelObject());

    TFairReport* report = FairReport();
    TFairReportGroup& table = report->Groups(TableGroup);
    const TCalendar* calendar = Cal();
    const int months = calendar ? calendar->Display().Months().Count() : 0;
    // With no rows yet, no data cell can ask for model results if the run below fails.
    table.Data().SetRowCount(0);
    // The model runs here, once: a model that cannot run leaves the view
    // empty instead of failing in every cell.
    if (plan && FModelError.Run([plan] { plan->Model().Periods().Display(); })) {
        FPlan = plan;
        // Row 0 is the start of the range, hence the extra one: twelve months take 13 rows, or 37
        // when each month is split in three.
        table.Data().SetRowCount((TenDaily() ? 3 * months : months) + 1);
    }
    // Painting draws what the model said at the refresh.
    FSeries = PlotSeries();
    SetAxes(FPlotPanel1->Plot());
    SetAxes(Plot());
    for (TFairReportBand* band : {&table.ColHeader(), &table.Data()})
        band->ResetSpanInfo();
    report->Invalidate();
    FrameResize();
    FPlotPanel1->update();
    // The events frame gets its lock and plan before its own refresh, which then works with the
    // new ones. The plan is null when the model could not run.
    FFrame->SetLocked(Locked());
    FFrame->SetSelObject(FPlan);
    FFrame->Refresh();
}

// Ending the open cell edit comes before the events frame is tidied, so an entry in the table is
// dealt with while FPlan is still the plan it was typed for.
void TFrameCover::TidyUp()
{
    TFramePlotReport::TidyUp();
    FairReport()->FinishEditing();
    FFrame->TidyUp();
}

void TFrameCover::resizeEvent(QResizeEvent* Event)
{
    TFramePlotReport::resizeEvent(Event);
    FrameResize();
}

// The table asks for a quarter of the width, at least 100: 250 of 1000, but 100 of 300, where a
// quarter would be 75. TableWidthBeside makes the final choice with the chart's least width in
// view, and the chart gets the rest, not less than 0.
void TFrameCover::FrameResize()
{
    const int share = std::max(100, width() - static_cast<int>(width() * 0.75));
    const int table = TableWidthBeside(width(), share, CoverChartLeast);
    FSplitter2->setSizes({table, std::max(width() - table, 0)});
}

void TFrameCover::Splitter1Moved()
{
    RuveloPersist().SavePanel(LayoutKey, alBottom, FpnlEvents->size());
}

// The bottom axis counts days from the start of the display range, the same unit PlotSeries uses
// for x. Without a calendar it is left as it was, while the cover axis is set either way.
void TFrameCover::SetAxes(TPlotFrame& APlot)
{
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        TPlotAxis& bottom = APlot.AxisBottom();
        bottom.SetTrueMonths(true);
        bottom.SetStartYear(display.Start1Year());
        bottom.SetStartMonth(display.StartMonth());
        bottom.SetMinValue(0);
        bottom.SetMaxValue(static_cast<float>(display.Days()));
    }
    APlot.AxisLeft().SetMinValue(0);
    APlot.AxisLeft().SetMaxValue(CoverAxisTop);
}

// False means the start row, and then the outputs are left untouched, so callers set them to 0
// beforehand. With three rows a month, row 5 gives month index 1 and part 2; with one, it gives
// index 4 and sub-code 0, the whole month.
bool TFrameCover::RowMonth(int Row, int& MonthIndex, int& SubCode) const
{
    if (Row <= 0)
        return false;
    MonthIndex = TenDaily() ? (Row - 1) / 3 : Row - 1;
    SubCode = TenDaily() ? (Row - 1) % 3 + 1 : 0;
    return true;
}

void TFrameCover::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfEdit, meNone);
    const int col = ACell.Col();
    // A width of 0 hides this column without renumbering the others. DataGetCell does the same for
    // the data rows.
    if (col == colSetForecast)
        ACell.SetColWidth(0);
    if (ACell.Row() == 0) {
        switch (col) {
        case colDate:
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(2);
            ACell.SetOwnerDraw(true);
            break;
        case colMinimum:
            ACell.SetText(QStringLiteral("Cover kgDM/ha"));
            // The span takes in the hidden forecast column, so the heading stands over the minimum
            // and the visible forecast.
            ACell.SetColSpan(3);
            break;
        case colGrowth:
            ACell.SetText(QStringLiteral("Growth"));
            // Growth has text in both header rows, so they are not merged; dropping the line
            // between them here and below makes them look like one cell.
            ACell.FrameBottom().SetVisible(false);
            break;
        default:
            break;
        }
        return;
    }
    // Indexed by column number, so the order has to follow the column constants, with an entry for
    // each column, the hidden one included.
    static const char* const Captions[] = {"", "Minimum", "Forecast", "Forecast", "kgDM/ha/d"};
    ACell.SetText(QLatin1String(Captions[col]));
    if (col == colGrowth)
        ACell.FrameTop().SetVisible(false);
}

void TFrameCover::DataGetCell(TReportCell& ACell)
{
    const TCalendar* calendar = Cal();
    if (!calendar || !FPlan)
        return;
    const TMonthList& months = calendar->Display().Months();
    if (months.Count() == 0)
        return;
    const int col = ACell.Col();
    const int row = ACell.Row();
    int index = 0;
    int subCode = 0;
    // For the start row index stays 0, so that row takes its era and month code from the first
    // month.
    const bool monthRow = RowMonth(row, index, subCode);
    // The row count dates from the last refresh; a calendar that has since become shorter must not
    // be read past its end.
    if (index >= months.Count())
        return;
    const TMonth* month = months.Months(index);
    const TMonthEra era = month->Era();
    if (col == colSetForecast)
        ACell.SetColWidth(0);
    TModelPeriodList& periods = FPlan->Model().Periods();
    TBlockList& blocks = FPlan->Blocks();
    if (col == colDate) {
        InitHeader2Cell(ACell, rfEdit, era);
        if (!monthRow) {
            ACell.SetText(QStringLiteral("Start"));
            return;
        }
        if (!TenDaily()) {
            ACell.SetText(month->EndCaption());
            return;
        }
        ACell.SetAlignment(caCenterRight);
        ACell.SetWideStr(QStringLiteral("Sep 00"));
        // Each of the three rows is named by its last day, with the month only on the first:
        // January reads "Jan 10", "20", "31".
        if (subCode == 1)
            ACell.SetText(FormatDateTime(QStringLiteral("mmm"), month->StartDate()) + QStringLiteral(" 10"));
        else if (subCode == 2)
            ACell.SetText(QStringLiteral("20"));
        else
            ACell.SetText(QString::number(month->Days()));
        // Lines inside a month are dropped, so its three rows read as one block.
        if (subCode != 3)
            ACell.FrameBottom().SetVisible(false);
        if (subCode != 1)
            ACell.FrameTop().SetVisible(false);
        return;
    }
    InitDataCell(ACell, rfEdit, era);
    ACell.SetAlignment(caCenterRight);
    // A cover of zero is left blank, which also covers a missing period, whereas a growth of zero
    // is shown as a figure.
    ACell.SetBlankZero(col != colGrowth);
    ACell.SetWideStr(QStringLiteral("0000"));
    if (!monthRow) {
        TModelPeriodSet* display = periods.Display();
        switch (col) {
        case colMinimum:
            // The start belongs to the first period, so that period decides whether the minimum is
            // marked as not feasible.
            if (display && display->First() && !display->First()->Feasible())
                ACell.SetTextColor(clRed);
            ACell.SetAsFloat(display ? display->Start().MinCover() : 0);
            break;
        case colSetForecast:
            ACell.SetAsFloat(display ? display->Data().Pasture().StartCover() : 0);
            break;
        case colForecast: {
            TModelPeriodSet* first = periods.MonthsByCode(month->Code(), 0);
            // The initial cover can be typed only in an unlocked short-term view. The month rows
            // below test the lock alone, and DataAfterEdit applies the same two rules.
            if (!Locked() && !LongTerm()) {
                ACell.SetColor(clWhite);
                ACell.SetState(csEditable);
                ACell.SetKind(qkCover);
            }
            ACell.SetAsFloat(first ? first->Data().Pasture().StartCover() : 0);
            break;
        }
        default:
            break;
        }
        return;
    }
    const int code = month->Code();
    // Null when the model has no period for this month and part; the cells below then use 0.
    TModelPeriodSet* set = periods.MonthsByCode(code, subCode);
    switch (col) {
    case colMinimum:
        if (set && !set->Feasible())
            ACell.SetTextColor(clRed);
        ACell.SetAsFloat(set ? set->Finish().MinCover() : 0);
        break;
    case colSetForecast:
        ACell.SetAsFloat(set ? set->Data().Pasture().FinishCover() : 0);
        break;
    case colForecast:
        if (!Locked()) {
            ACell.SetColor(clWhite);
            ACell.SetState(csEditable);
            ACell.SetKind(qkCover);
        }
        // Grey marks a cover with no event at the end of this period, which tells it apart from
        // one that an event stands behind.
        if (!FPlan->Cover().Events().AnyByEndMonth(code, subCode))
            ACell.SetTextColor(Grey);
        ACell.SetAsFloat(blocks.DisplayEndCover(code, subCode));
        break;
    case colGrowth: {
        ACell.SetDecimals(1);
        ACell.SetWideStr(QStringLiteral("00.0"));
        const float modified = blocks.PGRModified(code, subCode);
        // Compared as rounded to the one decimal shown, so blue appears only where the difference
        // could be seen: 45.04 against 45.01 is 450 on both sides, but against 45.06 it is 450 and
        // 451.
        if (Nearest(10.0 * modified) != Nearest(10.0 * blocks.PGRAdjusted(code, subCode)))
            ACell.SetTextColor(CoverBlue);
        ACell.SetAsFloat(modified);
        break;
    }
    default:
        break;
    }
}

// Handles the forecast column only. The start row sets the blocks' initial cover; a month row sets
// a cover event at the end of its period. The lock and plan are tested again here, not left to the
// cell's state.
void TFrameCover::DataAfterEdit(TReportCellEdit& ACell)
{
    FairReport()->SetFocus();
    const TCalendar* calendar = Cal();
    if (ACell.Col() != colForecast || !calendar || !FPlan || Locked())
        return;
    int index = 0;
    int subCode = 0;
    const bool initial = !RowMonth(ACell.Row(), index, subCode);
    // Converted before anything is written: a text that is no number, or no
    // cover the row keeps (a paddock's initial cover stays below 10000),
    // stops here.
    const auto value = static_cast<float>(
        ACell.AsFloat(initial ? FieldLimits(0, TPaddock::LargestInitialCover) : FloatLimits()));
    if (initial) {
        if (!LongTerm())
            FPlan->Blocks().SetInitialCover(value);
        return;
    }
    const TMonthList& months = calendar->Display().Months();
    if (index >= months.Count())
        return;
    const int code = months.Months(index)->Code();
    // Confirming a cell unchanged must not create an event. A cover of 2500.4 left as 2500 rounds
    // to the same number and is dropped; 2510 is written.
    if (Nearest(value) != Nearest(FPlan->Blocks().DisplayEndCover(code, subCode)))
        FPlan->Cover().Events().SetCoverByEndMonth(code, subCode, value);
}

// Copies out what the chart needs, so that painting does not go back to the model. Without a plan,
// calendar or display set the series is empty and DrawSeries has only the grid to draw.
TCoverSeries TFrameCover::PlotSeries()
{
    TCoverSeries series;
    const TCalendar* calendar = Cal();
    if (!FPlan || !calendar)
        return series;
    TModelPeriodSet* display = FPlan->Model().Periods().Display();
    if (!display)
        return series;
    float x = 0;
    for (int i = 0; i < display->Count(); ++i) {
        const TModelPeriod& period = *display->Periods(i);
        // Each period starts where the last one ended: periods of 10, 10 and 11 days run 0 to 10,
        // 10 to 20 and 20 to 31.
        const float x1 = x + static_cast<float>(period.Days());
        series.Cover.push_back(
            {x, period.Data().Pasture().StartCover(), x1, period.Data().Pasture().FinishCover()});
        const TRgbColor color = period.Color();
        // Packs red into the low byte, then green, then blue, as TColor expects; pure red gives
        // 255.
        series.Minimum.push_back({x, period.Start().MinCover(), x1, period.Finish().MinCover(),
                                  static_cast<TColor>(color.Red | (color.Green << 8) | (color.Blue << 16))});
        x = x1;
    }
    const double first = calendar->Display().StartDate();
    const TCoverEventList& events = FPlan->Cover().Events();
    for (int i = 0; i < events.Count(); ++i) {
        const TCoverEvent& event = *events.Events(i);
        // Events without enough to go on get no marker. The added 1 puts a marker at the end of
        // its day: one on the first day of the range lies at 1, one nine days later at 10.
        if (event.Enough())
            series.Measured.push_back({static_cast<float>(event.EventDay() - first + 1), event.BestCover()});
    }
    return series;
}

// Serves both the screen and the report, with sizes taken from the plot it is given. The order
// counts: cover bars first, the minimum line over them, then the markers, and the grid last
// because the drawing before it may have covered its lines.
void TFrameCover::DrawSeries(TPlotFrame& APlot, QPainter& Canvas)
{
    const TCoverSeries& series = FSeries;
    // Half a millimetre at the plot's own resolution, but at least one pixel: 4 pixels per mm give
    // a pen of 2.
    const int penWidth = std::max(1, Nearest(APlot.PixelsPerMm() * 0.5));
    int yPrev = 0;
    const auto bars = static_cast<int>(series.Cover.size());
    for (int i = 0; i < bars; ++i) {
        const TCoverSeries::TBar& bar = series.Cover[static_cast<std::size_t>(i)];
        APlot.DrawPolyBar(bar.X0, bar.Y0, bar.X1, bar.Y1, CoverColor, bsClear, i == 0, i == bars - 1, yPrev);
    }
    const TPlotAxis& xAxis = APlot.AxisBottom();
    const TPlotAxis& yAxis = APlot.AxisLeft();
    QPointF pen;
    TColor previous = 0;
    for (std::size_t i = 0; i < series.Minimum.size(); ++i) {
        const TCoverSeries::TSegment& segment = series.Minimum[i];
        const QPointF start(xAxis.Position(segment.X0), yAxis.Position(segment.Y0));
        // Two neighbouring periods meet at the same x but may differ in height. The step between
        // them is split halfway, the first half in the old colour and the second in the new: from
        // 100 to 140 the colour changes at 120. The first segment has nothing to join to.
        if (i > 0) {
            const QPointF half(start.x(), std::floor((pen.y() + start.y()) / 2));
            Canvas.setPen(QPen(ColorToQColor(previous), penWidth));
            Canvas.drawLine(pen, half);
            Canvas.setPen(QPen(ColorToQColor(segment.Color), penWidth));
            Canvas.drawLine(half, start);
        }
        const QPointF end(xAxis.Position(segment.X1), yAxis.Position(segment.Y1));
        Canvas.setPen(QPen(ColorToQColor(segment.Color), penWidth));
        Canvas.drawLine(start, end);
        pen = end;
        previous = segment.Color;
    }
    for (const TCoverSeries::TMarker& marker : series.Measured)
        APlot.DrawMarker(marker.X, marker.Y, msGreenDot);
    APlot.RedrawGrid();
}

void TFrameCover::PlotGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetOwnerDraw(true);
    ACell.SetColor(clWhite);
}

void TFrameCover::DrawPlot1(TReportCellDraw& ACell)
{
    // The report's plot gets its axes again just before it is drawn, so they follow the calendar
    // as it is at that moment.
    SetAxes(Plot());
    PaintCellChart(ACell, Plot(), [this](QPainter& Canvas) { DrawSeries(Plot(), Canvas); });
}

void TFrameCover::LegendGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetColor(clWhite);
    ACell.SetAlignment(caLeft);
    ACell.SetShrinkText(false);
    ACell.SetOwnerDraw(true);
    const int col = ACell.Col();
    // PrintLegend has three entries; a column outside them keeps an empty cell instead of reading
    // past the table.
    if (col >= 0 && col < 3)
        ACell.SetText(QLatin1String(PrintLegend[col].Caption));
}

void TFrameCover::LegendDrawCell(TReportCellDraw& ACell)
{
    const int col = ACell.Col();
    // Takes the colour from the entry whose caption LegendGetCell gave this column, so the two
    // cannot drift apart.
    if (col >= 0 && col < 3)
        ACell.DrawLegendItem(PrintLegend[col].Color);
}
