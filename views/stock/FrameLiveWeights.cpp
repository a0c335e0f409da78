/*
 * Shows and edits one mob's weights month by month through a draggable chart, a report table and a
 * panel of events. Refresh takes the mob from the frame's selected object and sets up the axes and
 * the row count; the paint and cell callbacks then read their values from the mob when asked. A
 * chart edit runs through DragStart, DragMove and DragEnd with the farm suspended throughout, and
 * ResumeFarm is where that suspension is lifted. A table edit goes through DataAfterEdit, which
 * writes to the mob at once.
 */
#include "views/stock/FrameLiveWeights.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/DragPanel.h"
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/QuantityKind.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/husbandry/Weight.h"
#include "livestock/EndWeightHeld.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "shell/frames/MobPlots.h"
#include "shell/main/Guard.h"
#include "views/stock/FrameAllEventsDisplay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QResizeEvent>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr TColor PlotBackground = 15263976;
constexpr TColor GridColor = 12632256;
// The events panel's height in Refresh when none has been stored under the key below.
constexpr int DefaultEventsHeight = 180;
const QString LiveWeightsPanelKey = QStringLiteral("LiveWeights");
// The chart's least width beside a table widened to show its texts whole.
constexpr int LiveWeightsChartLeast = 240;

} // namespace

// Members are initialized in the order the header declares them, and that order matters here:
// FpnlTop needs FSplitter1 as its parent, and the chart panels need FpnlRight. The widgets are
// owned by their Qt parents, so nothing in this class deletes them.
TFrameLiveWeights::TFrameLiveWeights(QWidget* Parent)
    : TFramePlotReport(Parent), FSplitter1(new QSplitter(Qt::Vertical, this)),
      FpnlTop(new QWidget(FSplitter1)), FpnlRight(new QWidget(FpnlTop)),
      FLegendPanelLwt(new TLegendPanel(FpnlRight)), FpltLwt(new TDragPanel(FpnlRight)),
      FpltLwtold(new TPlotPanel(FpnlRight)), FpnlEvents(new QWidget(FSplitter1)),
      FFrame(new TFrameAllEventsDisplay(FpnlEvents))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Live Weights"));
    SetPageTitle(QStringLiteral("Live Weights"));
    SetHelpPage(QStringLiteral("livewts"));

    // The table at the left, the chart and its legend at the right, the
    // shearings and weighings below.
    FrameLayout()->removeWidget(PanelFrame());
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FSplitter1->setChildrenCollapsible(false);
    auto* topLayout = new QHBoxLayout(FpnlTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    // The panel just taken out of the frame's own layout gets its new place here. FitTable later
    // gives it a fixed width, after which the chart side takes up what is left of the row.
    topLayout->addWidget(PanelFrame(), 1);
    topLayout->addWidget(FpnlRight, 2);
    FpnlRight->setObjectName(QStringLiteral("pnlRight"));
    auto* rightLayout = new QVBoxLayout(FpnlRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(FpltLwt, 1);
    rightLayout->addWidget(FLegendPanelLwt);
    FLegendPanelLwt->setObjectName(QStringLiteral("LegendPanelLwt"));
    FLegendPanelLwt->SetRowHeight(28);
    FpltLwt->setObjectName(QStringLiteral("pltLwt"));
    // A spare plot the form keeps hidden.
    FpltLwtold->setObjectName(QStringLiteral("pltLwtold"));
    FpltLwtold->hide();
    FpnlEvents->setObjectName(QStringLiteral("pnlEvents"));
    FpnlEvents->setMinimumHeight(10);
    auto* eventsLayout = new QVBoxLayout(FpnlEvents);
    eventsLayout->setContentsMargins(0, 0, 0, 0);
    eventsLayout->addWidget(FFrame);
    FFrame->Header()->hide();
    // The view around the panel holds the commands.
    FFrame->SetShowDock(false);
    FFrame->Toolbar()->hide();
    FFrame->SetShowMiniToolBar(true);
    FSplitter1->addWidget(FpnlTop);
    FSplitter1->addWidget(FpnlEvents);
    // Extra height goes to the table and chart; the events panel keeps its height when the window
    // grows.
    FSplitter1->setStretchFactor(0, 1);
    FSplitter1->setStretchFactor(1, 0);
    FrameLayout()->addWidget(FSplitter1, 1);
    connect(FSplitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter1Moved(); }); });

    // Two plots are set up. This one is painted into a cell of the report's plot group by
    // PlotDrawCell; the one in FpltLwt below is the interactive chart with the handles.
    TPlotFrame& plot = Plot();
    plot.AxisLeft().SetShowGrid(true);
    plot.AxisBottom().SetShowGrid(true);
    plot.SetColorBackground(PlotBackground);
    plot.SetColorGrid(clBlack);
    plot.SetBoundRect(true);
    plot.AxisBottom().SetTrueMonths(true);

    TPlotFrame& side = FpltLwt->Plot();
    for (TPlotAxis* axis : {&side.AxisLeft(), &side.AxisRight(), &side.AxisTop(), &side.AxisBottom()})
        axis->InitFonts();
    side.AxisBottom().SetTrueMonths(true);
    side.AxisBottom().SetShowGrid(true);
    side.AxisLeft().SetShowGrid(true);
    side.AxisLeft().SetCaption1(QStringLiteral("kg"));
    side.AxisLeft().SetRotateCaptions(true);
    side.SetColorGrid(GridColor);
    FpltLwt->SetColor(PlotBackground);
    // Painting is also what creates the drag handles, since DrawWeights fills the handle list
    // here. Until the first paint with a mob there is nothing to drag.
    FpltLwt->SetOnPaint([this](QObject*, QPainter& ACanvas, TRect) {
        if (Mob())
            DrawWeights(FpltLwt->Plot(), ACanvas, true);
    });
    FpltLwt->SetOnDragStart([this](QObject* Sender) {
        if (Sender == FpltLwt)
            RunGuarded([this] { DragStart(); });
    });
    FpltLwt->SetOnDragMove([this](QObject* Sender) {
        if (Sender == FpltLwt)
            RunGuarded([this] { DragMove(); });
    });
    FpltLwt->SetOnDragEnd([this](QObject* Sender) {
        if (Sender == FpltLwt)
            RunGuarded([this] { DragEnd(); });
    });
    FpltLwt->SetOnDragClick([this](QObject* Sender) {
        if (Sender == FpltLwt)
            RunGuarded([this] { DragClick(); });
    });
    // A cancelled drag does not pass through DragEnd, so the feedback lines and the farm's
    // suspension have to be cleared here too. Without the last call the farm would stay suspended.
    FpltLwt->SetOnDragCancel([this](QObject*) {
        FXORLines.Clear();
        FpltLwt->HideFeedback();
        ResumeFarm();
    });

    TFairReport* report = FairReport();
    report->SetPaging(rpNone);
    report->SetGroupCount(2);
    report->GroupHeader().SetRowCount(0);
    TFairReportGroup& plotGroup = report->Groups(PlotGroup);
    plotGroup.SetCaption(QStringLiteral("Plot"));
    plotGroup.SetIsPlot(true);
    plotGroup.SetIncludeWhenExporting(false);
    plotGroup.ColHeader().SetRowCount(0);
    // The plot group is a single owner-drawn data cell, with a total row of three cells below it
    // that serves as the printed legend.
    plotGroup.Data().SetRowCount(1);
    plotGroup.Data().SetColCount(1);
    plotGroup.Total().SetRowCount(1);
    plotGroup.Total().SetColCount(3);
    plotGroup.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { PlotGetCell(ACell); });
    plotGroup.Data().SetOnDrawCell([this](TFairReport*, TReportCellDraw& ACell) { PlotDrawCell(ACell); });
    plotGroup.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { LegendGetCell(ACell); });
    plotGroup.Total().SetOnDrawCell([this](TFairReport*, TReportCellDraw& ACell) { LegendDrawCell(ACell); });

    TFairReportGroup& table = report->Groups(TableGroup);
    table.SetCaption(QStringLiteral("Table"));
    // Each header caption is split over four rows, one word to a row. ColHeaderGetCell indexes
    // arrays of four texts by row, so this count and those arrays must change together.
    table.ColHeader().SetRowCount(4);
    table.ColHeader().SetColCount(ColumnCount);
    // Only a starting value: Refresh sets the row count to the number of display months.
    table.Data().SetRowCount(12);
    table.Data().SetColCount(ColumnCount);
    table.Total().SetRowCount(0);
    table.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    table.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    table.Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });
    report->SetSelGroup(TableGroup);
}

// The callbacks set in the constructor capture this object, while the child widgets that hold them
// are deleted only later, by the base class. They are therefore emptied here, so that no late
// event calls into a half-destroyed view.
TFrameLiveWeights::~TFrameLiveWeights()
{
    // Comes first, because a view closed in the middle of a drag would otherwise leave the farm
    // suspended with nobody left to resume it.
    ResumeFarm();
    // Closing the window takes the focus from a cell being typed in, which
    // must not write through a view that is going.
    FSplitter1->disconnect(this);
    FairReport()->Groups(TableGroup).Data().SetOnAfterEdit({});
    FpltLwt->Handles().Clear();
    for (auto setter : {&TDragPanel::SetOnDragStart, &TDragPanel::SetOnDragMove, &TDragPanel::SetOnDragEnd,
                        &TDragPanel::SetOnDragClick, &TDragPanel::SetOnDragCancel})
        (FpltLwt->*setter)({});
    FpltLwt->SetOnPaint({});
}

// FMob is set only by Refresh, so between a change of selection and the next Refresh the two
// pointers differ and this gives nullptr. Only the pointers are compared, and the old mob is not
// touched. Callers have to allow for nullptr.
TMob* TFrameLiveWeights::Mob() const
{
    return FMob && FMob == SelObject() ? FMob : nullptr;
}

// Decides whether the table has a name column. The header and the data callbacks both ask here, so
// that they agree on the column's width.
bool TFrameLiveWeights::NameChanges() const
{
    const TCalendar* calendar = Cal();
    TMob* mob = Mob();
    return mob && calendar && NameChangesWithin(*mob, calendar->Display());
}

// The order counts: drag state is dropped while FMob is still the old mob, then the base class
// refreshes, then the new mob is taken. The legend, axes and rows that follow are all worked out
// from that new mob through Mob().
void TFrameLiveWeights::Refresh()
{
    // A drag of another mob, or of a view refreshed under it, is over.
    FpltLwt->Handles().Clear();
    FXORLines.Clear();
    FpltLwt->HideFeedback();
    ResumeFarm();
    TFramePlotReport::Refresh();
    FMob = dynamic_cast<TMob*>(SelObject());
    // The first start weight can be edited only if the mob's open state is osNone and the display
    // begins in the same month as the run. A display that starts later has months of the run
    // before it. DrawWeights works this out again at each draw.
    if (const TCalendar* calendar = Cal(); FMob && calendar)
        FCanEditInitial =
            FMob->OpenState() == osNone && calendar->Display().Start1Code() == calendar->Run().Start1Code();
    EnablePrintExport(true, true);
    const int height = RuveloPersist().LoadPanel(LiveWeightsPanelKey, alBottom).value_or(DefaultEventsHeight);
    // The upper part is asked for at least 100 pixels. With a splitter 250 high and a stored
    // height of 180, the 70 left over is raised to 100, and Qt then scales the two sizes to fit
    // the height there is.
    FSplitter1->setSizes({std::max(FSplitter1->height() - height, 100), height});

    TPlotFrame& side = FpltLwt->Plot();
    side.SetColorPlot(clWhite);
    side.SetAspectRatio(1.618f);
    TPlotFrame& plot = Plot();
    plot.SetColorPlot(clWhite);
    plot.AxisTop().SetCaption1(QStringLiteral("Live Weight"));
    // This is a copy of the font, so the bold face takes effect only once it is set back below.
    TControlFont bold = plot.AxisTop().Caption1Font();
    bold.Font.setBold(true);
    plot.AxisTop().SetCaption1Font(bold);
    plot.AxisLeft().SetCaption1(QStringLiteral("kg"));
    plot.AxisLeft().SetRotateCaptions(true);
    // Replaces the background and grid colours the constructor gave this plot.
    plot.SetColorBackground(clWhite);
    plot.SetSolidGrids(true);
    plot.SetColorGrid(GridColor);
    plot.SetAspectRatio(1.618f);
    FillLegend();
    SetAxes(side);
    SetAxes(plot);

    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    TFairReportGroup& table = FairReport()->Groups(TableGroup);
    // With no mob or no calendar the table has no rows.
    table.Data().SetRowCount(calendar && mob ? calendar->Display().Months().Count() : 0);
    // The cell callbacks set spans that depend on the mob's name changes. Those of the previous
    // mob or display must go before the cells are asked for again.
    table.ColHeader().ResetSpanInfo();
    table.Data().ResetSpanInfo();
    FairReport()->Invalidate();
    FpltLwt->update();

    if (mob) {
        // The undo entry is named first and the snapshot taken after it; DragStart and
        // DataAfterEdit keep the same order.
        UndoLog.Add(QStringLiteral("Edit Weights for ") + mob->Name());
        mob->SaveSnapshot();
    }
    FFrame->SetFilter({etShear, etWeight});
    FFrame->SetLocked(Locked());
    // Both flags are read before either setter runs, since the setters change what they test. The
    // panel is refreshed directly only when neither setter is called, as when the same mob is
    // shown again with the month code already 0.
    const bool newObject = FFrame->SelObject() != mob;
    const bool newMonth = FFrame->MonthCode() != 0;
    if (newMonth)
        FFrame->SetMonthCode(0);
    if (newObject)
        FFrame->SetSelObject(mob);
    if (!newObject && !newMonth)
        FFrame->Refresh();
    FpnlEvents->setVisible(!Miniature() && mob);
    FitTable();
}

void TFrameLiveWeights::TidyUp()
{
    TFramePlotReport::TidyUp();
    FairReport()->FinishEditing();
    FFrame->TidyUp();
}

void TFrameLiveWeights::Splitter1Moved()
{
    // Stored under the same key and side that Refresh loads from, so the height dragged here is
    // the one the next Refresh applies.
    RuveloPersist().SavePanel(LiveWeightsPanelKey, alBottom, FpnlEvents->size());
}

void TFrameLiveWeights::resizeEvent(QResizeEvent* Event)
{
    TFramePlotReport::resizeEvent(Event);
    FitTable();
}

void TFrameLiveWeights::FitTable()
{
    // A fixed width rather than least widths on both sides, which would
    // keep the view from being made narrower.
    const int chart = width() * 2 / 3 - 10;
    // At a width of 900 the chart's share is 600 less 10, or 590, which leaves 310 as the width
    // wished for the table. TableWidthBeside gets that wish together with the least width the
    // chart must keep.
    PanelFrame()->setFixedWidth(TableWidthBeside(width(), width() - chart, LiveWeightsChartLeast));
}

// The legend list built here serves twice: on the panel under the chart and, entry by column, in
// the report's legend cells. A sheep mob with a conceptus gets two entries, a beef mob without one
// gets none and the panel is hidden.
void TFrameLiveWeights::FillLegend()
{
    TLegendColorList& legend = FLegendPanelLwt->Legend().ColorList();
    legend.Clear();
    if (TMob* mob = Mob()) {
        if (mob->Species() == spSheep)
            legend.Add(QStringLiteral("Fleece"), clWhite);
        if (mob->HasConceptus())
            legend.Add(QStringLiteral("Conceptus"), 255);
    }
    FLegendPanelLwt->setVisible(legend.Count() > 0);
}

// Puts the horizontal axis in days from the start of the display, from 0 to its number of days.
// DrawWeights places its handles by the same measure, so the two must stay in step.
void TFrameLiveWeights::SetAxes(TPlotFrame& Plot)
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthRange& display = calendar->Display();
    TPlotAxis& bottom = Plot.AxisBottom();
    bottom.SetTrueMonths(true);
    bottom.SetStartMonth(display.StartMonth());
    bottom.SetStartYear(display.Start1Year());
    bottom.SetMinValue(0);
    bottom.SetMaxValue(static_cast<float>(display.Days()));
}

// Layers are painted from the bottom up: weights, handles, grid, name changes, frame. Moving a
// step changes what covers what.
void TFrameLiveWeights::DrawWeights(TPlotFrame& Plot, QPainter& Canvas, bool WithHandles)
{
    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    if (!mob || !calendar)
        return;
    DrawMobWeights(Plot, Canvas, *mob, *calendar);
    const TMonthRange& display = calendar->Display();
    const TPlotAxis& bottom = Plot.AxisBottom();
    const TPlotAxis& left = Plot.AxisLeft();
    const TDateTime start = display.StartDate();
    FCanEditInitial = mob->OpenState() == osNone && display.Start1Code() == calendar->Run().Start1Code();
    if (WithHandles) {
        TDragHandleList& handles = FpltLwt->Handles();
        // The list is rebuilt at each draw with handles, so positions and pin marks follow the
        // mob's present state.
        handles.Clear();
        const TMonthList& months = display.Months();
        for (int i = 0; i < months.Count(); ++i) {
            const TMonth& month = *months.Months(i);
            // The first month's start is the mob's opening weight, so it gets a handle only when
            // that may be edited.
            if (i == 0 && !FCanEditInitial)
                continue;
            const TMobPeriodSet* set = mob->MobPeriods().GetMonthByCode(month.Code(), 0);
            // A month with no period set, an empty set or no animals at its start has no start
            // weight to drag.
            if (!set || set->Count() == 0 || set->InitialNumber() <= 0)
                continue;
            TDragHandle* handle = handles.Add();
            // Days since the display began: in a display starting on 1 July, the August handle
            // sits at 31.
            handle->SetX(bottom.Position(month.StartDate() - start));
            handle->SetY(left.Position(set->StartLiveWt()));
            handle->SetCode(month.Code());
            // A pinned month shows as a selected handle; DragEnd sets the pin and DragClick turns
            // it over.
            handle->SetSelected(mob->FixedStartLwt1(month.Code()));
            handle->Draw(Canvas);
        }
    }
    // The weights painted above cover the grid, so it is drawn again over them.
    Plot.RedrawGrid();
    DrawNameChanges(Plot, Canvas, *mob, display);
    Plot.RedrawFrame();
}

void TFrameLiveWeights::DragStart()
{
    TMob* mob = Mob();
    TDragHandle* handle = FpltLwt->Handles().Current();
    if (!mob || !handle || Locked()) {
        // The panel has already begun its drag by now, so refusing it takes an explicit cancel.
        // FDragCode is not set on this path, and DragMove ignores a drag without a code.
        FpltLwt->Handles().CancelDrag();
        return;
    }
    UndoLog.Add(QStringLiteral("Edit Weight Plot for ") + mob->Name());
    mob->SaveSnapshot();
    // The month code is copied because the handle list can be cleared and rebuilt by a repaint.
    // DragEnd works from this copy and does not need the handle.
    FDragCode = handle->Code();
    // Held before the gains are saved, so that the whole drag reaches the
    // farm as one change at its end.
    if (TFarm* farm = Farm()) {
        farm->SetSuspended(true);
        FSuspendedFarm = farm;
    }
    mob->SaveBWGs();
}

void TFrameLiveWeights::DragMove()
{
    TMob* mob = Mob();
    TDragHandle* handle = FpltLwt->Handles().Current();
    if (!mob || !handle || FDragCode == 0)
        return;
    // A weight dragged below the axis is held at 0.
    const auto weight =
        static_cast<float>(HeldToKind(qkLiveWeight, FpltLwt->Plot().AxisLeft().Value(handle->NewY())));
    // The target is set at each move and not just at the drop, so the feedback drawn next shows
    // the weights the mob really has with the handle there.
    mob->SetTargetLwt(FDragCode, weight);
    DrawFeedback();
}

void TFrameLiveWeights::DrawFeedback()
{
    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    if (!mob || !calendar)
        return;
    // The steps are read from the mob after SetTargetLwt, and scaled by the interactive chart's
    // own axes so that the line lies over the painted weights.
    FillFeedback(FXORLines.Current(), FpltLwt->Plot(), MobWeightSteps(*mob, *calendar));
    FXORLines.Draw(*FpltLwt);
}

void TFrameLiveWeights::DragEnd()
{
    FXORLines.Erase(*FpltLwt);
    FXORLines.Clear();
    // The code is taken and zeroed before the pin is written, so the drag counts as over whatever
    // happens below.
    const int code = FDragCode;
    FDragCode = 0;
    try {
        // The weight itself was set by the last DragMove; only the pin is added here. The farm is
        // still suspended, so the pin belongs to the same single change.
        if (TMob* mob = Mob(); mob && code != 0)
            mob->SetFixedStartLwt1(code, true);
    } catch (...) {
        // An exception must not leave the farm suspended. It is resumed first, then the error goes
        // on to the caller.
        ResumeFarm();
        throw;
    }
    ResumeFarm();
    FpltLwt->update();
}

void TFrameLiveWeights::DragClick()
{
    TMob* mob = Mob();
    TDragHandle* handle = FpltLwt->Handles().Current();
    if (!mob || !handle || Locked())
        return;
    // Only the pin is turned over; no target weight is set.
    mob->SetFixedStartLwt1(handle->Code(), !mob->FixedStartLwt1(handle->Code()));
    FpltLwt->update();
}

// Does no harm when no drag is under way, and Refresh, the destructor and the cancel callback call
// it without checking.
void TFrameLiveWeights::ResumeFarm()
{
    TFarm* farm = FSuspendedFarm;
    // Cleared before the farm is resumed, because resuming can set off a refresh of this view, and
    // Refresh calls back into here. That second call then finds nothing to resume.
    FSuspendedFarm = nullptr;
    FDragCode = 0;
    if (farm)
        farm->SetSuspended(false);
}

void TFrameLiveWeights::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfClassic, meNone);
    const int col = ACell.Col();
    const int row = ACell.Row();
    TMob* mob = Mob();
    switch (col) {
    case colName:
        // When the name changes within the display, one "Date" cell covers the name and date
        // columns over all four header rows. Otherwise the name column is given no width and the
        // date column carries its own caption.
        if (NameChanges()) {
            ACell.SetColWidth(0.5);
            if (row == 0) {
                ACell.SetText(QStringLiteral("Date"));
                ACell.SetColSpan(2);
                ACell.SetRowSpan(4);
            }
        } else {
            ACell.SetColWidth(0);
        }
        return;
    case colDate:
        if (row == 0) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(4);
        }
        return;
    default:
        break;
    }
    const bool beef = mob && mob->Species() == spBeef;
    static const char* const Start[] = {"Start", "Live", "Wt.", "kg"};
    static const char* const End[] = {"End", "Live", "Wt.", "kg"};
    // Not static like the other two, because the unit in its last row depends on the species of
    // the mob shown.
    const char* const Gain[] = {"Body", "Wt.", "Gain", beef ? "kg/d" : "g/d"};
    const char* const* captions = col == colStart ? Start : col == colGain ? Gain : End;
    ACell.SetText(QLatin1String(captions[row]));
    // The frames between the four rows are hidden, so that the words read as one caption.
    if (row > 0)
        ACell.FrameTop().SetVisible(false);
    if (row < 3)
        ACell.FrameBottom().SetVisible(false);
}

void TFrameLiveWeights::DataGetCell(TReportCell& ACell)
{
    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    if (!mob || !calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    const int row = ACell.Row();
    // The report may still ask for a row that the present display no longer has.
    if (row >= months.Count())
        return;
    const TMonth& month = *months.Months(row);
    const int col = ACell.Col();
    if (col <= colDate)
        InitHeader2Cell(ACell, rfClassic, month.Era());
    else
        InitDataCell(ACell, rfClassic, month.Era());
    ACell.SetWideStr(QStringLiteral("0000"));
    const TMobPeriodSet* set = mob->MobPeriods().GetMonthByCode(month.Code(), 0);
    const bool any = set && set->Count() > 0 && set->Any();
    switch (col) {
    case colName:
        if (NameChanges()) {
            ACell.SetColWidth(0.5);
            ACell.SetRotateText(true);
            ACell.SetShrinkText(false);
            const QString name = mob->Names().MostRecent(month.Code());
            // A name is written only in the first row and where it differs from the row above, and
            // spans the months it lasts. With one rename in the fourth month, rows 0 and 3 carry a
            // text. Testing for row 0 first keeps the lookup from reaching row -1.
            if (row == 0 || name != mob->Names().MostRecent(months.Months(row - 1)->Code())) {
                ACell.SetText(name);
                ACell.SetRowSpan(mob->Names().Duration(month.Code(), calendar->Display().LastCode()));
            }
        } else {
            ACell.SetColWidth(0);
        }
        return;
    case colDate:
        ACell.SetText(month.ShortCaption());
        return;
    case colStart: {
        ACell.SetAlignment(caCenterRight);
        ACell.SetDecimals(mob->DisplayLwtDecimals());
        // A month without period data reads as 0 and is shaded, as is a start weight of 0.
        const float weight = set && set->Count() > 0 ? set->StartLiveWt() : 0;
        ACell.SetShaded(!any || weight <= 0);
        ACell.SetAsFloat(weight);
        // Returns where the gain and end columns break, so a start weight is not made editable in
        // the table. It is changed by dragging its handle on the chart.
        return;
    }
    case colGain:
        ACell.SetAlignment(caCenterRight);
        ACell.SetShaded(!any);
        if (mob->Species() == spBeef) {
            ACell.SetDecimals(1);
            ACell.SetAsFloat(mob->ModelBwg(month.Code()));
            ACell.SetKind(qkDailyGain);
        } else {
            ACell.SetDecimals(0);
            // The model keeps gains in kilograms a day. For stock other than beef they are shown
            // in grams, so 0.15 reads as 150, and the kind is given the same factor of 1000.
            // DataAfterEdit has to undo it.
            ACell.SetAsFloat(mob->ModelBwg(month.Code()) * 1000.0);
            ACell.SetKind(qkDailyGain, 1000);
        }
        break;
    case colEnd:
        ACell.SetAlignment(caCenterRight);
        ACell.SetShaded(!any);
        ACell.SetKind(qkLiveWeight);
        ACell.SetDecimals(mob->DisplayLwtDecimals());
        ACell.SetAsFloat(set && set->Count() > 0 ? set->EndLiveWt() : 0);
        break;
    default:
        return;
    }
    // Only the gain and end columns get this far. A month without animals keeps the plain state
    // and cannot be edited.
    if (any && !Locked()) {
        ACell.SetColor(clWhite);
        ACell.SetState(csEditable);
    } else if (any) {
        // Selected by a click as a locked scenario's other cells are, so
        // that a key typed into it says why it changes nothing.
        ACell.SetState(csSelectable);
    }
}

void TFrameLiveWeights::DataAfterEdit(TReportCellEdit& ACell)
{
    FairReport()->SetFocus();
    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    if (!mob || !calendar || Locked())
        return;
    const TMonthList& months = calendar->Display().Months();
    // The display may have changed while the cell was being typed in, so the row is checked
    // against the months there are now.
    if (ACell.Row() < 0 || ACell.Row() >= months.Count())
        return;
    const int code = months.Months(ACell.Row())->Code();
    // Converted before anything is written: a text that is no number stops here.
    const auto value = static_cast<float>(ACell.AsFloat());
    if (ACell.Col() == colGain) {
        UndoLog.Add(QStringLiteral("Edit Weight Gain"));
        mob->SaveSnapshot();
        // Turns the shown unit back into the model's: 180 typed for a sheep mob is stored as 0.18,
        // while a beef gain is already in kilograms.
        mob->SetBwg(code, mob->Species() == spBeef ? value : value / 1000.0f);
    } else if (ACell.Col() == colEnd) {
        UndoLog.Add(QStringLiteral("Edit Live Weight"));
        mob->SaveSnapshot();
        mob->SetTargetLwt2(code, value);
        // A weight the mob cannot reach is not kept silently: the message
        // names the weight the month ends at, as the column shows it.
        const int decimals = mob->DisplayLwtDecimals();
        // Builds the number format from the mob's own decimals: 2 gives "0.00", 1 gives "0.0" and
        // 0 gives "0".
        const QString picture =
            decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
        if (const QString message = EndWeightNotHeldMessage(*mob, code, value, picture); !message.isEmpty()) {
            // Marked for redrawing before the message opens, so the table need not go on showing
            // the typed weight while the message waits.
            FairReport()->Invalidate();
            UserInterface().ShowMessage(message);
        }
    }
    // Asked for after any accepted edit, since a changed gain or end weight can alter other cells
    // than the one typed in.
    FairReport()->Invalidate();
}

void TFrameLiveWeights::PlotGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetOwnerDraw(true);
    ACell.SetShaded(ACell.Preview());
}

void TFrameLiveWeights::PlotDrawCell(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas || !Mob())
        return;
    ACell.SetFrameVisible(false);
    ACell.Draw();
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    TPlotFrame& plot = Plot();
    SetAxes(plot);
    // Leaves a tenth of headroom above the mature weight: 60 kg gives an axis that ends at 66.
    plot.AxisLeft().SetMaxValue(Mob()->MatureLwt() * 1.1f);
    // Both scopes are named objects so that they last until the function returns; the painting and
    // DrawWeights below rely on them.
    const TPlotTargetScope target(plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    plot.Paint();
    // No handles here: they belong to the interactive chart, and filling them from this plot would
    // give them the wrong positions.
    DrawWeights(plot, *canvas, false);
}

void TFrameLiveWeights::LegendGetCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetShrinkText(false);
    ACell.SetAlignment(caLeft);
    ACell.SetColor(clWhite);
    ACell.SetFrameVisible(false);
    ACell.SetOwnerDraw(true);
    const TLegendColorList& legend = FLegendPanelLwt->Legend().ColorList();
    // The row has three cells and FillLegend adds at most two entries, so a cell past the last
    // entry stays blank.
    if (ACell.Col() < legend.Count())
        ACell.SetText(legend.Captions(ACell.Col()));
}

void TFrameLiveWeights::LegendDrawCell(TReportCellDraw& ACell)
{
    // Reads the same list by the same column as LegendGetCell, which keeps each colour beside its
    // caption.
    const TLegendColorList& legend = FLegendPanelLwt->Legend().ColorList();
    if (ACell.Col() < legend.Count())
        ACell.DrawLegendItem(legend.Colors(ACell.Col()));
    else
        ACell.Draw();
}
