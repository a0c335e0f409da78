/*
 * Shows a farm's target cover, its range and the Plan and Actual covers as an editable table
 * beside a chart. Refresh calls PlotSeries once and keeps the result in FSeries, from which the
 * chart, the legend and the scenario columns are drawn; the target columns are read from the
 * farm's TTarget as each cell is asked for. The four toggles are stored in the farm's cover
 * settings, and a click writes there and refreshes. Table row 0 is the start of the display range
 * and row n the end of its month n, a numbering that RowCode, the cover lists and the edits share.
 */
#include "views/pasture/FrameTargetCover.h"

#include "controls/FairReport.h"
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotLegend.h"
#include "controls/plot/PlotPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/farm/Target.h"
#include "pasture/BlockList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/frames/PlotReportTools.h"
#include "shell/main/Guard.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QPainter>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

#include <exception>

namespace {

constexpr TColor TargetColor = 5222484;
constexpr TColor RangeColor = 12179397;
constexpr TColor TargetCoverBlue = 0xFF0000;
constexpr int TargetCoverTableWidth = 330;
const QString TargetCoverLayoutKey = QStringLiteral("TARGET");

// The Plan or Actual line over a scenario's model periods, month by month;
// from the first future month on in Later.
void ScenarioLine(TPlan* Plan, const TMonthList& Months, TColor Colour, TColor Later,
                  std::vector<TTargetSeries::TSegment>& Line)
{
    // Without a scenario the line stays empty and the chart draws nothing for it.
    if (!Plan)
        return;
    TModelPeriodList& periods = Plan->Model().Periods();
    // Counts days from the start of the first display month, the same scale as the month points in
    // PlotSeries.
    float x = 0;
    bool future = false;
    for (int m = 0; m < Months.Count(); ++m) {
        const TMonth& month = *Months.Months(m);
        // Once set it stays set, so every month after the first future one takes the later colour
        // too.
        future = future || month.IsFuture();
        // A month the model does not cover may have no set, which counts as no periods.
        TModelPeriodSet* set = periods.MonthsByCode(month.Code(), 0);
        const int count = set ? set->Count() : 0;
        for (int i = 0; i < count; ++i) {
            const TModelPeriod& period = *set->Periods(i);
            const float x1 = x + static_cast<float>(period.Days());
            // One segment for each period, from its opening to its closing cover. Periods of 15
            // and 16 days at the start of the range run from 0 to 15 and from 15 to 31.
            Line.push_back({x, period.Data().Pasture().StartCover(), x1,
                            period.Data().Pasture().FinishCover(), future ? Later : Colour});
            x = x1;
        }
        // A month without periods leaves a gap in the line, but its days still count; otherwise
        // all later months would slide to the left.
        if (count == 0)
            x += static_cast<float>(month.Days());
    }
}

// The covers the table shows for a scenario: where the line starts, then
// each display month's finish.
std::vector<float> ScenarioCovers(TPlan* Plan, const TMonthList& Months, bool LongTerm)
{
    // Ends up with one entry more than there are months, so that the index equals the table row: 0
    // is the start and m + 1 the finish of month m.
    std::vector<float> covers;
    if (!Plan)
        return covers;
    // A long-term run finds its own opening cover, the blocks' being unused
    // there (often never set): the row shows where the line starts.
    TModelPeriodSet* display = LongTerm ? Plan->Model().Periods().Display() : nullptr;
    // If a long-term run has no display set, the blocks' initial cover is used after all.
    covers.push_back(display ? display->Data().Pasture().StartCover() : Plan->Blocks().InitialCover());
    for (int m = 0; m < Months.Count(); ++m) {
        TModelPeriodSet* set = Plan->Model().Periods().MonthsByCode(Months.Months(m)->Code(), 0);
        // A month without a set still adds an entry, 0, to keep the later rows in line.
        covers.push_back(set ? set->Data().Pasture().FinishCover() : 0);
    }
    return covers;
}

} // namespace

TFrameTargetCover::TFrameTargetCover(QWidget* Parent)
    : TFramePlotReport(Parent), FbtnShowActual(nullptr), FbtnShowPlan(nullptr), FbtnShowTarget(nullptr),
      FbtnShowRange(nullptr), FSplitter1(new QSplitter(Qt::Horizontal, this)),
      FpnlTable(new QWidget(FSplitter1)), FpnlChart(new QWidget(FSplitter1)),
      FPlotPanel(new TPlotPanel(FpnlChart)), FLegendPanel(new TLegendPanel(FpnlChart))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Target Cover"));
    SetPageTitle(QStringLiteral("Target Cover"));
    SetHelpPage(QStringLiteral("targetcover"));
    // AddToggle puts each button in front of the others, so on the toolbar they read in reverse:
    // Range, Target, Plan, Actual.
    FbtnShowActual = AddToggle("btnShowActual", QStringLiteral("Actual"), QStringLiteral("Show Actual"));
    FbtnShowPlan = AddToggle("btnShowPlan", QStringLiteral("Plan"), QStringLiteral("Show Plan"));
    FbtnShowTarget = AddToggle("btnShowTarget", QStringLiteral("Target"), QStringLiteral("Show Target Line"));
    FbtnShowRange = AddToggle("btnShowRange", QStringLiteral("Range"), QStringLiteral("Show Target Range"));

    PutTableBesideChart(*this, *FSplitter1, *FpnlTable, *FpnlChart, *FPlotPanel, *FLegendPanel);
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FrameLayout()->addWidget(FSplitter1, 1);
    connect(FSplitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter1Moved(); }); });

    // There are two charts, the panel's beside the table and the one in the report's plot group.
    // Both are set up alike and painted by DrawSeries, so they show the same lines.
    SetUpCoverCharts(FPlotPanel->Plot(), Plot());
    FPlotPanel->SetOnPaint(
        [this](QObject*, QPainter& ACanvas, TRect) { DrawSeries(FPlotPanel->Plot(), ACanvas); });

    // The legend's columns are its items, set at each refresh.
    TChartTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.LegendColumns = 0;
    layout.ColumnCount = ColumnCount;
    layout.HeaderRows = 3;
    layout.Paging = rpNone;
    // The target columns can be typed in; DataGetCell decides which cells, and DataAfterEdit
    // stores the value.
    layout.ReadOnly = false;
    layout.Plot = [this](TReportCell& ACell) { PlotGetCell(ACell); };
    layout.DrawPlot = [this](TReportCellDraw& ACell) { DrawPlot1(ACell); };
    layout.Legend = [this](TReportCell& ACell) { LegendGetCell(ACell); };
    layout.DrawLegend = [this](TReportCellDraw& ACell) { LegendDrawCell(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    SetUpChartTableReport(*this, layout);
    TFairReport* report = FairReport();
    report->Groups(TableGroup).Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) {
        DataAfterEdit(ACell);
    });
    report->SetSelGroup(TableGroup);
}

TFrameTargetCover::~TFrameTargetCover()
{
    DetachControls(*this);
}

QToolButton* TFrameTargetCover::AddToggle(const char* Name, const QString& Caption, const QString& Hint)
{
    auto* button = new QToolButton(Toolbar());
    button->setObjectName(QLatin1String(Name));
    button->setText(Caption);
    button->setToolTip(Hint);
    button->setCheckable(true);
    button->setAutoRaise(true);
    QToolBar* toolbar = Toolbar();
    // Inserts before the first action; on an empty toolbar value(0) is nullptr, and Qt then
    // appends. The action gets the button's name as well, because a widget in a QToolBar is shown
    // and hidden through its action, which Refresh looks up by name.
    toolbar->insertWidget(toolbar->actions().value(0), button)->setObjectName(QLatin1String(Name));
    connect(button, &QToolButton::clicked, this,
            [this, button] { RunGuarded([this, button] { btnShowClick(button); }); });
    return button;
}

// Gives nullptr when the selected object is not a farm. The toggles then count as off and the
// table stays empty.
TFarm* TFrameTargetCover::ShownFarm() const
{
    return dynamic_cast<TFarm*>(SelObject());
}

bool TFrameTargetCover::ActualButtonShown() const
{
    return ToolbarAction("btnShowActual")->isVisible();
}

// Also asks for an Actual scenario, as the stored flag may be on for a farm that has none.
bool TFrameTargetCover::ShowActual() const
{
    const TFarm* farm = ShownFarm();
    return farm && farm->Plans().HasActual() && farm->General().Cover().ShowActual();
}

bool TFrameTargetCover::ShowPlan() const
{
    const TFarm* farm = ShownFarm();
    return farm && farm->General().Cover().ShowPlan();
}

bool TFrameTargetCover::ShowTarget() const
{
    const TFarm* farm = ShownFarm();
    return farm && farm->General().Cover().ShowTarget();
}

bool TFrameTargetCover::ShowRange() const
{
    const TFarm* farm = ShownFarm();
    return farm && farm->General().Cover().ShowRange();
}

// Only the clicked toggle is written, to the farm itself, so the choice belongs to the farm and
// not to this view. The refresh then reads the series again, because PlotSeries leaves out what is
// switched off.
void TFrameTargetCover::btnShowClick(QToolButton* Sender)
{
    TFarm* farm = ShownFarm();
    if (!farm)
        return;
    TTargetCoverInfo& info = farm->General().Cover();
    const bool down = Sender->isChecked();
    if (Sender == FbtnShowActual)
        info.SetShowActual(down);
    else if (Sender == FbtnShowPlan)
        info.SetShowPlan(down);
    else if (Sender == FbtnShowTarget)
        info.SetShowTarget(down);
    else if (Sender == FbtnShowRange)
        info.SetShowRange(down);
    Refresh();
}

void TFrameTargetCover::Splitter1Moved()
{
    // Refresh loads this size under the same key and side, so both calls have to agree.
    RuveloPersist().SavePanel(TargetCoverLayoutKey, alLeft, FpnlTable->size());
}

void TFrameTargetCover::TidyUp()
{
    TFramePlotReport::TidyUp();
    // Closes an open cell editor, so that a value being typed is not left behind.
    FairReport()->FinishEditing();
}

// Reads the model once, then brings the toggles, row counts, legend, axes and both charts into
// line with what was read. If the read fails, all of them are set to empty before the error goes
// on.
void TFrameTargetCover::Refresh()
{
    TFramePlotReport::Refresh();
    const int width = RuveloPersist().LoadPanel(TargetCoverLayoutKey, alLeft).value_or(TargetCoverTableWidth);
    // Keeps at least 100 for the chart. A width of 330 in a splitter of 800 leaves 470; in one of
    // 400 it leaves 70, which is raised to 100, and QSplitter then scales the pair to fit.
    FSplitter1->setSizes({width, std::max(100, FSplitter1->width() - width)});
    EnablePrintExport(true, true);
    TFarm* farm = ShownFarm();
    ToolbarAction("btnShowActual")->setVisible(farm && farm->Plans().HasActual());
    // Shows the stored flag alone; without an Actual scenario the button is hidden anyway.
    FbtnShowActual->setChecked(farm && farm->General().Cover().ShowActual());
    FbtnShowPlan->setChecked(ShowPlan());
    FbtnShowTarget->setChecked(ShowTarget());
    FbtnShowRange->setChecked(ShowRange());

    TFairReport* report = FairReport();
    TFairReportGroup& table = report->Groups(TableGroup);
    const TCalendar* calendar = Cal();
    // Everything the table and the chart show is read here, once: a model
    // that cannot run leaves the view empty, told once, and no paint asks
    // the model again.
    FSeries = TTargetSeries();
    // An exception is held here and thrown again at the end. Leaving at once would keep the old
    // row count and legend on show beside a cleared series.
    std::exception_ptr failure;
    bool read = false;
    try {
        read = farm && FModelError.Run([this] { FSeries = PlotSeries(); });
    } catch (...) {
        failure = std::current_exception();
    }
    if (!read)
        FSeries = TTargetSeries();
    // One row more than the months, for the start of the range: twelve months make 13 rows.
    table.Data().SetRowCount(read && calendar ? calendar->Display().Months().Count() + 1 : 0);
    FLegendPanel->Legend().ColorList().Clear();
    for (const auto& [caption, colour] : FSeries.Legend)
        FLegendPanel->Legend().ColorList().Add(caption, colour);
    // A grid band has at least one column: without items the legend has no row.
    report->Groups(PlotGroup).Total().SetColCount(static_cast<int>(FSeries.Legend.size()));
    report->Groups(PlotGroup).Total().SetRowCount(FSeries.Legend.empty() ? 0 : 1);
    SetAxes(FPlotPanel->Plot());
    SetAxes(Plot());
    // The header's spans depend on which columns are shown, so those of the last state are dropped
    // before the cells set new ones.
    for (TFairReportBand* band : {&table.ColHeader(), &table.Data(), &report->Groups(PlotGroup).Total()})
        band->ResetSpanInfo();
    report->Invalidate();
    FPlotPanel->update();
    if (failure)
        std::rethrow_exception(failure);
}

// The cover scale is fixed, so it does not jump when a toggle or a target changes; covers above
// the maximum lie outside it.
void TFrameTargetCover::SetAxes(TPlotFrame& APlot)
{
    SetDisplayAxis(APlot, Cal());
    APlot.AxisBottom().SetShowGrid(true);
    APlot.AxisLeft().SetShowGrid(true);
    APlot.AxisLeft().SetMinValue(0);
    APlot.AxisLeft().SetMaxValue(4200);
}

// Turns a table row into the code of the month whose end it shows. With January to December on
// display, row 0 gives the December before, row 1 January and row 12 December. A result of 0 means
// there is no such month.
int TFrameTargetCover::RowCode(int Row) const
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return 0;
    const TMonthList& months = calendar->Display().Months();
    if (months.Count() == 0 || Row > months.Count())
        return 0;
    return Row == 0 ? months.Months(0)->PrevCode() : months.Months(Row - 1)->Code();
}

void TFrameTargetCover::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfEdit, meNone);
    const bool target = ShowTarget();
    const bool range = ShowRange();
    const bool plan = ShowPlan();
    const bool actual = ShowActual();
    const int row = ACell.Row();
    const int col = ACell.Col();
    // A width of 0 hides a column. The target column stays while only the range is on, since the
    // room above and below is measured from it.
    switch (col) {
    case colTarget:
        ACell.SetColWidth(target || range ? 1 : 0);
        break;
    case colAbove:
    case colBelow:
        ACell.SetColWidth(range ? 0.7 : 0);
        break;
    case colPlan:
        ACell.SetColWidth(plan ? 1 : 0);
        break;
    case colActual:
        ACell.SetColWidth(actual ? 1 : 0);
        break;
    default:
        break;
    }
    const QString caption = QStringLiteral("Pasture Cover kgDM/ha");
    if (row == 0) {
        if (col == colDate) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(3);
        } else if (col == colTarget && (target || range)) {
            // The common caption sits on the first value column that is shown. From the target it
            // spans all five, hidden ones included; with only scenarios on show it starts at Plan
            // and spans two, or stands on Actual alone.
            ACell.SetText(caption);
            ACell.SetColSpan(5);
        } else if (col == colPlan && plan && !target && !range) {
            ACell.SetText(caption);
            ACell.SetColSpan(2);
        } else if (col == colActual && actual && !plan && !target && !range) {
            ACell.SetText(caption);
        }
        return;
    }
    if (row == 1) {
        switch (col) {
        case colTarget:
            ACell.SetText(QStringLiteral("Target"));
            ACell.SetRowSpan(2);
            break;
        case colAbove:
            ACell.SetText(QStringLiteral("Target Range"));
            ACell.SetColSpan(2);
            break;
        case colBelow:
            ACell.SetText(QStringLiteral("Range"));
            break;
        case colPlan:
            ACell.SetText(QStringLiteral("Plan"));
            ACell.SetRowSpan(2);
            break;
        case colActual:
            ACell.SetText(QStringLiteral("Actual"));
            ACell.SetRowSpan(2);
            break;
        default:
            break;
        }
        return;
    }
    if (col == colAbove)
        ACell.SetText(QStringLiteral("Above"));
    else if (col == colBelow)
        ACell.SetText(QStringLiteral("Below"));
}

// Fills a cell from two sources: the targets come straight from the farm, so an edit shows at the
// next paint, while the covers come from FSeries and change only with a refresh.
void TFrameTargetCover::DataGetCell(TReportCell& ACell)
{
    TFarm* farm = ShownFarm();
    const TCalendar* calendar = Cal();
    if (!farm || !calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    const int row = ACell.Row();
    // The calendar may have changed since the last refresh set the row count. Row months.Count()
    // is still valid because of the start row.
    if (months.Count() == 0 || row > months.Count())
        return;
    const bool start = row == 0;
    // The start row has no display month of its own and borrows the first one, for its era colour
    // only; its values use the code from RowCode.
    const TMonth* month = months.Months(start ? 0 : row - 1);
    const int code = RowCode(row);
    const int col = ACell.Col();
    const bool target = ShowTarget();
    const bool range = ShowRange();
    const bool plan = ShowPlan();
    const bool actual = ShowActual();
    // Gives the same widths as ColHeaderGetCell, so a change there has to be made here too.
    if (start) {
        if (col == colTarget)
            ACell.SetColWidth(target || range ? 1 : 0);
        else if (col == colAbove || col == colBelow)
            ACell.SetColWidth(range ? 0.7 : 0);
        else if (col == colPlan)
            ACell.SetColWidth(plan ? 1 : 0);
        else if (col == colActual)
            ACell.SetColWidth(actual ? 1 : 0);
    }
    if (col == colDate) {
        InitHeader2Cell(ACell, rfEdit, month->Era());
        ACell.SetText(start ? QStringLiteral("Start") : month->EndCaption());
        return;
    }
    InitDataCell(ACell, rfEdit, month->Era());
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    const TTarget& targets = farm->Target();
    // The date column has already returned, so this means target, above and below. It relies on
    // these three coming before the scenario columns in the column order.
    if (col <= colBelow && !Locked()) {
        ACell.SetColor(clWhite);
        ACell.SetState(csEditable);
        // The target and the room above and below it, all kg DM/ha.
        ACell.SetKind(qkCover);
    }
    switch (col) {
    case colTarget:
        // In the start row a hidden column gets no value; in the other rows its zero width is
        // enough to hide it.
        if (!start || target || range)
            ACell.SetAsFloat(targets.TargetCover(code));
        break;
    case colAbove:
        if (!start || range)
            ACell.SetAsFloat(targets.RangeAbove(code));
        break;
    case colBelow:
        if (!start || range)
            ACell.SetAsFloat(targets.RangeBelow(code));
        break;
    case colPlan:
    case colActual: {
        // What the refresh read; nothing while the column is not shown.
        const std::vector<float>& covers = col == colPlan ? FSeries.PlanCover : FSeries.ActualCover;
        // The list is empty while the scenario is switched off, so the cell stays blank without a
        // test of the toggle.
        if (static_cast<std::size_t>(row) < covers.size())
            ACell.SetAsFloat(covers[static_cast<std::size_t>(row)]);
        break;
    }
    default:
        break;
    }
}

// Stores a typed target, or the room above or below it, for the month of the row. The column and
// the lock are tested again here, and the farm is written only once the number is converted and
// the change is accepted.
void TFrameTargetCover::DataAfterEdit(TReportCellEdit& ACell)
{
    FairReport()->SetFocus();
    TFarm* farm = ShownFarm();
    if (!farm || Locked() || ACell.Col() < colTarget || ACell.Col() > colBelow)
        return;
    // The start row writes to the month before the display range, the same record the first
    // month's line starts from.
    const int code = RowCode(ACell.Row());
    if (code == 0)
        return;
    // Converted before anything is written: a text that is no number stops here.
    const auto value = static_cast<float>(ACell.AsFloat());
    if (FarmChangeRefused()) {
        // Paints the stored value again in place of the refused one.
        FairReport()->Invalidate();
        return;
    }
    TTarget& target = farm->Target();
    if (ACell.Col() == colTarget)
        target.SetTargetCover(code, value);
    else if (ACell.Col() == colAbove)
        target.SetRangeAbove(code, value);
    else
        target.SetRangeBelow(code, value);
}

// Collects everything the chart and the scenario columns need. A scenario's model is asked only
// while its toggle is on, so one that cannot run does no harm while it is hidden.
TTargetSeries TFrameTargetCover::PlotSeries()
{
    TTargetSeries series;
    TFarm* farm = ShownFarm();
    const TCalendar* calendar = Cal();
    if (!farm || !calendar)
        return series;
    const TMonthList& months = calendar->Display().Months();
    const TTarget& target = farm->Target();
    float x = 0;
    for (int m = 0; m < months.Count(); ++m) {
        const TMonth& month = *months.Months(m);
        // Targets hold for the end of a month, so each month starts from the value of the one
        // before. With 2000 for December and 2200 for January, the January line climbs from 2000
        // to 2200 over days 0 to 31.
        const int previous = month.PrevCode();
        const float x1 = x + static_cast<float>(month.Days());
        series.Months.push_back({x, x1, target.MaxCover(previous), target.MinCover(previous),
                                 target.MaxCover(month.Code()), target.MinCover(month.Code()),
                                 target.TargetCover(previous), target.TargetCover(month.Code())});
        x = x1;
    }
    if (ShowPlan()) {
        // The plan keeps one colour throughout, so the legend needs a single entry for it.
        ScenarioLine(farm->Plans().Plan(), months, clBlack, clBlack, series.Plan);
        series.PlanCover = ScenarioCovers(farm->Plans().Plan(), months, LongTerm());
    }
    if (ShowActual()) {
        // Changes to red at the first future month, which the legend lists as Forecast.
        ScenarioLine(farm->Plans().Actual(), months, TargetCoverBlue, clRed, series.Actual);
        series.ActualCover = ScenarioCovers(farm->Plans().Actual(), months, LongTerm());
    }
    // The order here is the order of the legend's columns, both in the panel and in the report.
    if (ShowTarget())
        series.Legend.emplace_back(QStringLiteral("Target"), TargetColor);
    if (ShowRange())
        series.Legend.emplace_back(QStringLiteral("Target Range"), RangeColor);
    if (ShowPlan())
        series.Legend.emplace_back(QStringLiteral("Plan"), clBlack);
    if (ShowActual()) {
        series.Legend.emplace_back(QStringLiteral("Actual"), TargetCoverBlue);
        series.Legend.emplace_back(QStringLiteral("Forecast"), clRed);
    }
    return series;
}

// Paints from back to front: the range, its edges, the target, the plan, the actual and then the
// grid. It uses the axes of the plot passed in, so they must be set before it runs.
void TFrameTargetCover::DrawSeries(TPlotFrame& APlot, QPainter& Canvas)
{
    const TTargetSeries& series = FSeries;
    const TPlotAxis& xAxis = APlot.AxisBottom();
    const TPlotAxis& yAxis = APlot.AxisLeft();
    const auto at = [&](float X, float Y) { return QPointF(xAxis.Position(X), yAxis.Position(Y)); };
    if (ShowRange() && !series.Months.empty()) {
        Canvas.setPen(Qt::NoPen);
        Canvas.setBrush(ColorToQColor(RangeColor));
        for (const TTargetSeries::TMonthPoint& m : series.Months) {
            // The corners go round the band, down at the month's start and up at its end; in any
            // crossing order the shape would fold over itself.
            const QPointF band[] = {at(m.X0, m.Max0), at(m.X0, m.Min0), at(m.X1, m.Min1), at(m.X1, m.Max1)};
            Canvas.drawPolygon(band, 4);
        }
        Canvas.setPen(QPen(Qt::gray, 1));
        Canvas.setBrush(Qt::NoBrush);
        // A second pass, so that the fill of the next month cannot cover an edge already drawn.
        for (const TTargetSeries::TMonthPoint& m : series.Months) {
            Canvas.drawLine(at(m.X0, m.Max0), at(m.X1, m.Max1));
            Canvas.drawLine(at(m.X0, m.Min0), at(m.X1, m.Min1));
        }
    }
    // Half a millimetre on the target device, and never less than one pixel.
    const int penWidth = std::max(1, Nearest(APlot.PixelsPerMm() * 0.5));
    if (ShowTarget()) {
        Canvas.setPen(QPen(ColorToQColor(TargetColor), penWidth));
        for (const TTargetSeries::TMonthPoint& m : series.Months)
            Canvas.drawLine(at(m.X0, m.Target0), at(m.X1, m.Target1));
    }
    // The actual comes second and lies on top where both lines meet. The pen is set for each
    // segment because the colour changes within the actual line.
    for (const auto* line : {&series.Plan, &series.Actual})
        for (const TTargetSeries::TSegment& s : *line) {
            Canvas.setPen(QPen(ColorToQColor(s.Color), penWidth));
            Canvas.drawLine(at(s.X0, s.Y0), at(s.X1, s.Y1));
        }
    // The filled range has covered the grid lines, so they are drawn once more.
    APlot.RedrawGrid();
}

void TFrameTargetCover::PlotGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetOwnerDraw(true);
    ACell.SetShaded(ACell.Preview());
    ACell.SetColor(clWhite);
}

void TFrameTargetCover::DrawPlot1(TReportCellDraw& ACell)
{
    for (TCellFrame* edge :
         {&ACell.FrameTop(), &ACell.FrameBottom(), &ACell.FrameLeft(), &ACell.FrameRight()})
        edge->SetVisible(false);
    // Plot() is a separate chart from the panel's and needs its own axes before DrawSeries asks it
    // for positions.
    SetAxes(Plot());
    PaintCellChart(ACell, Plot(), [this](QPainter& Canvas) { DrawSeries(Plot(), Canvas); });
}

void TFrameTargetCover::LegendGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetColor(clWhite);
    ACell.SetAlignment(caLeft);
    ACell.SetOwnerDraw(true);
    for (TCellFrame* edge :
         {&ACell.FrameTop(), &ACell.FrameBottom(), &ACell.FrameLeft(), &ACell.FrameRight()})
        edge->SetVisible(false);
    const auto col = static_cast<std::size_t>(ACell.Col());
    // Without items the band still has one column, so a cell may be asked for that has no entry.
    if (col < FSeries.Legend.size())
        ACell.SetText(FSeries.Legend[col].first);
}

// Draws the colour of the entry whose caption LegendGetCell set; both index the same list by
// column, so the two cannot drift apart.
void TFrameTargetCover::LegendDrawCell(TReportCellDraw& ACell)
{
    const auto col = static_cast<std::size_t>(ACell.Col());
    if (col < FSeries.Legend.size())
        ACell.DrawLegendItem(FSeries.Legend[col].second);
}
