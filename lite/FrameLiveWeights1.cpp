/*
 * Plots a mob's live weights over the displayed months and lets the user drag or click the weight
 * at the start of a month. Refresh takes the mob from the selected object and sets the axes; each
 * paint then draws the weights and rebuilds one handle per populated month. A drag runs from
 * DragStart through DragMove to DragEnd, writing into the mob as it goes while the farm is held
 * suspended. FDragCode names the month being dragged and FSuspendedFarm the farm held. Whatever
 * ends or interrupts a drag must go through ResumeFarm, or the farm stays suspended.
 */
#include "lite/FrameLiveWeights1.h"

#include "controls/ReportCell.h"
#include "controls/plot/DragPanel.h"
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/husbandry/Weight.h"
#include "lite/LiteReportTools.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "shell/frames/MobPlots.h"
#include "shell/main/Guard.h"

#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QToolBar>

#include <algorithm>

namespace {

// Shared by the legend, the plot and its panel, so that they read as one surface.
constexpr TColor LiteWeightsBackground = 15263976;

} // namespace

TFrameLiveWeights1::TFrameLiveWeights1(QWidget* Parent)
    : TFrameDisplay(Parent), FpnlRight(new QWidget(this)), FpltLwt(new TDragPanel(FpnlRight)),
      FLegendPanelLwt(new TLegendPanel(FpnlRight))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Live Weights"));
    SetPageTitle(QStringLiteral("Live Weights"));
    SetHelpPage(QStringLiteral("plotlwt"));
    SetCaption(QStringLiteral("Live Weights"));
    Toolbar()->addWidget(new QLabel(QStringLiteral("Click and drag to edit weights.  "), Toolbar()));

    PutInBlackFrame(*this, *FpnlRight, "pnlRight", {FpltLwt, FLegendPanelLwt});
    FpltLwt->setObjectName(QStringLiteral("pltLwt"));
    FLegendPanelLwt->setObjectName(QStringLiteral("LegendPanelLwt"));
    FLegendPanelLwt->SetRowHeight(24);
    FLegendPanelLwt->Legend().SetFontSize(8);
    FLegendPanelLwt->Legend().SetMargin(3);
    FLegendPanelLwt->SetColor(LiteWeightsBackground);

    TPlotFrame& plot = FpltLwt->Plot();
    for (TPlotAxis* axis : {&plot.AxisLeft(), &plot.AxisRight(), &plot.AxisTop(), &plot.AxisBottom()})
        axis->InitFonts();
    plot.AxisBottom().SetTrueMonths(true);
    plot.AxisBottom().SetShowGrid(true);
    plot.AxisLeft().SetShowGrid(true);
    plot.AxisLeft().SetRotateCaptions(true);
    plot.SetColorBackground(LiteWeightsBackground);
    plot.SetMargin(1);
    FpltLwt->SetColor(LiteWeightsBackground);
    // FMob is null until Refresh has found a mob, and a paint can come before that.
    FpltLwt->SetOnPaint([this](QObject*, QPainter& ACanvas, TRect) {
        if (FMob)
            DrawLiveWeights(FpltLwt->Plot(), ACanvas, true);
    });
    FpltLwt->SetOnDragStart([this](QObject* Sender) {
        if (Sender)
            RunGuarded([this] { DragStart(); });
    });
    FpltLwt->SetOnDragMove([this](QObject* Sender) {
        if (Sender)
            RunGuarded([this] { DragMove(); });
    });
    FpltLwt->SetOnDragEnd([this](QObject* Sender) {
        if (Sender)
            RunGuarded([this] { DragEnd(); });
    });
    FpltLwt->SetOnDragClick([this](QObject* Sender) {
        if (Sender)
            RunGuarded([this] { DragClick(); });
    });
    FpltLwt->SetOnDragCancel([this](QObject*) {
        FXORLines.Clear();
        ResumeFarm();
    });
}

TFrameLiveWeights1::~TFrameLiveWeights1()
{
    // The panel is a child widget, so it outlives this destructor's body and the members here. Its
    // handlers capture this frame and are emptied first, so that none runs on a half-destroyed
    // one.
    for (auto setter : {&TDragPanel::SetOnDragStart, &TDragPanel::SetOnDragMove, &TDragPanel::SetOnDragEnd,
                        &TDragPanel::SetOnDragClick, &TDragPanel::SetOnDragCancel})
        (FpltLwt->*setter)({});
    FpltLwt->SetOnPaint({});
    // A frame destroyed in mid-drag still holds the farm.
    ResumeFarm();
}

// Frees the anchored months of a newly shown mob. Only the last mob is remembered: going from mob
// A to B and back to A frees A's months again, while a selection that is no mob leaves the memory
// as it was.
void TFrameLiveWeights1::SetSelObject(TUndoObject* Value)
{
    TFrameDisplay::SetSelObject(Value);
    auto* mob = dynamic_cast<TMob*>(Value);
    if (!mob)
        return;
    // Only a mob newly shown: the same mob shown again (another cell of it,
    // a refresh, the graph made anew after an undo or a save) keeps the
    // months the user anchored.
    const bool shownBefore = mob == FAnchorsOf;
    FAnchorsOf = mob;
    if (shownBefore || !mob->Cal())
        return;
    // No month starts out anchored. A month already free is left alone:
    // writing its flag again would still be a change of the farm where an
    // undo has just taken the anchor back, and the farm shown again after
    // that undo would have something to save.
    const TMonthList& run = mob->Cal()->Run().Months();
    for (int i = 0; i < run.Count(); ++i)
        if (const int code = run.Months(i)->Code(); mob->FixedStartLwt1(code))
            mob->SetFixedStartLwt1(code, false);
}

// A drag cut off here anchors no month, since ResumeFarm also forgets the month being dragged.
void TFrameLiveWeights1::TidyUp()
{
    TFrameDisplay::TidyUp();
    FpltLwt->Handles().Clear();
    ResumeFarm();
}

void TFrameLiveWeights1::Refresh()
{
    // A drag of a view refreshed under it is over.
    FpltLwt->Handles().Clear();
    FXORLines.Clear();
    FpltLwt->HideFeedback();
    ResumeFarm();
    TFrameDisplay::Refresh();
    // Null when something other than a mob is selected; painting and the drag methods then do
    // nothing.
    FMob = dynamic_cast<TMob*>(SelObject());
    setVisible(true);
    EnablePrintExport(false, false);
    if (!FMob)
        return;
    SetCaption(QStringLiteral("Live Weights for ") + FMob->Name());
    SetupPlot();
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        TPlotAxis& bottom = FpltLwt->Plot().AxisBottom();
        bottom.SetTrueMonths(true);
        bottom.SetStartMonth(display.StartMonth());
        bottom.SetStartYear(display.Start1Year());
        // The bottom axis counts days from the start of the display, so twelve months of a common
        // year run from 0 to 365. DrawLiveWeights places its handles in the same measure.
        bottom.SetMinValue(0);
        bottom.SetMaxValue(static_cast<float>(display.Days()));
    }
    FpltLwt->update();
    FMob->SaveSnapshot();
}

void TFrameLiveWeights1::SetupPlot()
{
    TPlotFrame& plot = FpltLwt->Plot();
    plot.SetColorPlot(clWhite);
    plot.SetAspectRatio(1.618f);
    TLegendColorList& legend = FLegendPanelLwt->Legend().ColorList();
    // Built anew each time, or repeated refreshes would add the same entries again.
    legend.Clear();
    if (FMob->Species() == spSheep)
        legend.Add(QStringLiteral("Fleece"), clWhite);
    if (FMob->HasConceptus())
        legend.Add(QStringLiteral("Conceptus"), clRed);
    // A mob that is neither sheep nor has a conceptus leaves the legend empty, and the panel is
    // hidden.
    FLegendPanelLwt->setVisible(legend.Count() > 0);
    FLegendPanelLwt->update();
}

// Draws on the plot and canvas given, but the handles always belong to the panel on screen;
// without WithHandles they are left untouched. The grid and frame are drawn again last, over the
// weights.
void TFrameLiveWeights1::DrawLiveWeights(TPlotFrame& Plot, QPainter& Canvas, bool WithHandles)
{
    TMob* mob = FMob;
    const TCalendar* calendar = Cal();
    if (!mob || !calendar)
        return;
    DrawMobWeights(Plot, Canvas, *mob, *calendar);
    const TMonthRange& display = calendar->Display();
    const TPlotAxis& bottom = Plot.AxisBottom();
    const TPlotAxis& left = Plot.AxisLeft();
    const TDateTime start = display.StartDate();
    if (WithHandles) {
        TDragHandleList& handles = FpltLwt->Handles();
        handles.Clear();
        const TMonthList& months = display.Months();
        for (int i = 0; i < months.Count(); ++i) {
            const TMonth& month = *months.Months(i);
            const TMobPeriodSet* set = mob->MobPeriods().GetMonthByCode(month.Code(), 0);
            // A month without periods, or with no animals at its start, gets no handle and so
            // cannot be dragged or clicked.
            if (!set || set->Count() == 0 || set->InitialNumber() <= 0)
                continue;
            TDragHandle* handle = handles.Add();
            // Days since the display's start: with a display from 1 January, 1 March of a common
            // year lies at 59.
            handle->SetX(bottom.Position(month.StartDate() - start));
            handle->SetY(left.Position(set->StartLiveWt()));
            // The code ties the handle to its month; DragStart and DragClick read it back.
            handle->SetCode(month.Code());
            // A selected handle marks an anchored month.
            handle->SetSelected(mob->FixedStartLwt1(month.Code()));
            handle->Draw(Canvas);
        }
    }
    Plot.RedrawGrid();
    DrawNameChanges(Plot, Canvas, *mob, display);
    Plot.RedrawFrame();
}

void TFrameLiveWeights1::DragStart()
{
    TMob* mob = FMob;
    TDragHandle* handle = FpltLwt->Handles().Current();
    if (!mob || !handle || RefusedAsLocked()) {
        FpltLwt->Handles().CancelDrag();
        return;
    }
    // The undo step and the snapshot come before the first change to the mob, so that they hold
    // the weights as they were before the drag.
    UndoLog.Add(QStringLiteral("Edit Weight Plot for ") + mob->Name());
    mob->SaveSnapshot();
    FDragCode = handle->Code();
    // Held before the gains are saved, so that the whole drag reaches the
    // farm as one change at its end.
    if (TFarm* farm = Farm()) {
        farm->SetSuspended(true);
        // Remembered so that ResumeFarm releases this very farm, whatever Farm() answers by then.
        FSuspendedFarm = farm;
    }
    mob->SaveBWGs();
}

void TFrameLiveWeights1::DragMove()
{
    TMob* mob = FMob;
    TDragHandle* handle = FpltLwt->Handles().Current();
    const TCalendar* calendar = Cal();
    // A code of 0 means no drag is under way: a move that arrives after a refresh has ended the
    // drag changes nothing.
    if (!mob || !handle || FDragCode == 0 || !calendar)
        return;
    // The axis is fixed by the mature weight; below it the weight is 0.
    const auto weight =
        static_cast<float>(HeldToKind(qkLiveWeight, FpltLwt->Plot().AxisLeft().Value(handle->NewY())));
    // The weight goes into the mob at once, so the feedback lines computed next already show its
    // effect on the other months.
    mob->SetTargetLwt(FDragCode, weight);
    FillFeedback(FXORLines.Current(), FpltLwt->Plot(), MobWeightSteps(*mob, *calendar));
    FXORLines.Draw(*FpltLwt);
}

void TFrameLiveWeights1::DragEnd()
{
    FXORLines.Erase(*FpltLwt);
    FXORLines.Clear();
    const int code = FDragCode;
    FDragCode = 0;
    try {
        // Anchored while the farm is still suspended, so that the anchor and the new weights reach
        // it as one change.
        if (FMob && code != 0)
            FMob->SetFixedStartLwt1(code, true);
    } catch (...) {
        // Without this a failure would leave the farm suspended after the drag.
        ResumeFarm();
        throw;
    }
    ResumeFarm();
    FpltLwt->update();
}

void TFrameLiveWeights1::DragClick()
{
    TDragHandle* handle = FpltLwt->Handles().Current();
    // The click fixes the month's weight, or frees it.
    if (!FMob || !handle || RefusedAsLocked())
        return;
    FMob->SetFixedStartLwt1(handle->Code(), !FMob->FixedStartLwt1(handle->Code()));
    FpltLwt->update();
}

// Harmless to call when nothing is held. The fields are cleared before the farm is released, so a
// refresh set off by the release finds no farm to resume and no drag to continue.
void TFrameLiveWeights1::ResumeFarm()
{
    TFarm* farm = FSuspendedFarm;
    FSuspendedFarm = nullptr;
    FDragCode = 0;
    if (farm)
        farm->SetSuspended(false);
}
