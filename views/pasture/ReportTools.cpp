/*
 * Helpers shared by the pasture report views. The lookups turn the object a view was given into a
 * scenario or period list by testing its class, with ShownScenario as the last resort and nullptr
 * when nothing fits. The cell functions give legend and plot cells a screen or a print look,
 * chosen by the cell's Preview flag, and PaintCellChart draws a chart into such a cell. Two small
 * classes carry state from one call to the next: the remembered tab and the text of the last model
 * error.
 */
#include "views/pasture/ReportTools.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/Calendar.h"
#include "core/farm/AggregatePlan.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "pasture/land/Block.h"
#include "pasture/model/PastureModel.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/FrameReport.h"

namespace {

// Used for legend cells, plot cells and the plot's own background, so that on the screen they show
// as one surface.
constexpr TColor ScreenBack = 15263976;

} // namespace

// A null Object fails both casts and so ends in nullptr, like an object of another class.
TPlan* ShownScenario(TUndoObject* Object)
{
    if (auto* plan = dynamic_cast<TPlan*>(Object))
        return plan;
    if (auto* farm = dynamic_cast<TFarm*>(Object))
        return farm->Plans().ActualOrPlan();
    return nullptr;
}

void SetDisplayAxis(TPlotFrame& Plot, const TCalendar* Calendar)
{
    TPlotAxis& bottom = Plot.AxisBottom();
    bottom.SetTrueMonths(true);
    bottom.SetMinValue(0);
    // Without a calendar the axis keeps its former start and maximum.
    if (!Calendar)
        return;
    const TMonthRange& display = Calendar->Display();
    bottom.SetStartYear(display.Start1Year());
    bottom.SetStartMonth(display.StartMonth());
    // The axis counts days from 0, so a display range of 365 days gives an axis from 0 to 365.
    bottom.SetMaxValue(static_cast<float>(display.Days()));
}

void InitLegendCell(TReportCell& ACell, int LastCol, bool LastRow)
{
    InitBasicCellStyle(ACell);
    ACell.SetShrinkText(false);
    ACell.SetAlignment(caLeft);
    ACell.SetOwnerDraw(true);
    if (ACell.Preview()) {
        ACell.SetColor(ScreenBack);
        ACell.FrameTop().SetVisible(false);
        ACell.FrameBottom().SetVisible(LastRow);
        // With LastCol 2, column 0 gets the left edge, column 2 the right and column 1 neither;
        // with LastCol 0 the single cell gets both.
        ACell.FrameLeft().SetVisible(ACell.Col() == 0);
        ACell.FrameRight().SetVisible(ACell.Col() == LastCol);
    } else {
        ACell.SetColor(clWhite);
        for (TCellFrame* edge :
             {&ACell.FrameTop(), &ACell.FrameBottom(), &ACell.FrameLeft(), &ACell.FrameRight()})
            edge->SetVisible(false);
    }
}

void InitPlotCell(TReportCell& ACell, TPlotFrame& Plot)
{
    InitBasicCellStyle(ACell);
    ACell.SetShaded(false);
    ACell.SetOwnerDraw(true);
    const bool screen = ACell.Preview();
    ACell.SetColor(screen ? ScreenBack : clWhite);
    if (!screen)
        for (TCellFrame* edge :
             {&ACell.FrameTop(), &ACell.FrameBottom(), &ACell.FrameLeft(), &ACell.FrameRight()})
            edge->SetVisible(false);
    Plot.SetColorBackground(screen ? ScreenBack : clWhite);
    Plot.SetSolidGrids(!screen);
}

void PaintCellChart(TReportCellDraw& ACell, TPlotFrame& Plot, const std::function<void(QPainter&)>& Series)
{
    QPainter* canvas = ACell.Canvas();
    // Without a canvas nothing is painted and Series is not called.
    if (!canvas)
        return;
    ACell.Draw();
    const TRect rect{ACell.Left(), ACell.Top(), ACell.Right(), ACell.Bottom()};
    // Both scopes end in reverse order of these lines, also when an exception leaves the function.
    const TPlotTargetScope target(Plot, *canvas, rect, rect);
    const TPainterStateScope state(*canvas);
    Plot.Paint();
    Plot.SetClippingRegion(*canvas);
    try {
        Series(*canvas);
    } catch (...) {
        // Series is the caller's code and may throw, so the clipping is taken off on this path as
        // well before the exception goes on.
        Plot.ClearClippingRegion(*canvas);
        throw;
    }
    Plot.ClearClippingRegion(*canvas);
    // Comes last and unclipped, so that the frame lies over what the series painted at its edge.
    Plot.RedrawFrame();
}

void TRememberedGroup::Restore(TFairReport& Report) const
{
    // The grid may have fewer groups than when the index was stored: a stored 2 with two groups
    // leaves the selection as it is.
    if (FGroup >= 0 && FGroup < Report.GroupCount())
        Report.SetSelGroup(FGroup);
}

int TRememberedGroup::ReportSelGroup(const TFairReport& Report)
{
    return Report.SelGroup();
}

bool ShowsAllFarms(TUndoObject* Object)
{
    return dynamic_cast<TFarmData*>(Object) != nullptr;
}

void MarkAllFarms(TFrameReport& View, TUndoObject* Object)
{
    if (!ShowsAllFarms(Object))
        return;
    // The prefix goes before whatever caption the view has now, so the caption has to be set
    // afresh before another call.
    View.SetCaption(QStringLiteral("Combined ") + View.Caption());
    if (static_cast<TFarmData*>(Object)->RangeWarning())
        View.FairReport()->FootNote().SetRowCount(1);
}

TModelPeriodList* ShownModelPeriods(TUndoObject* Object)
{
    // The root is tested first because ShownScenario knows plans and farms only.
    if (auto* root = dynamic_cast<TFarmData*>(Object))
        return &root->Actual().ModelPeriods();
    if (TPlan* plan = ShownScenario(Object))
        return &plan->Model().Periods();
    return nullptr;
}

TFarmPeriodList* ShownFarmPeriods(TUndoObject* Object)
{
    if (auto* root = dynamic_cast<TFarmData*>(Object))
        return &root->Actual().Periods();
    if (auto* enterprise = dynamic_cast<TEnterprise*>(Object))
        return &enterprise->Periods();
    if (auto* block = dynamic_cast<TBlock*>(Object))
        return &block->Periods();
    if (TPlan* plan = ShownScenario(Object))
        return &plan->Periods();
    return nullptr;
}

// Failing with "A" twice throws, then answers false; a following "B" throws again. After a
// successful reading even "A" is news once more.
bool TModelErrorOnce::Run(const std::function<void()>& Read)
{
    try {
        Read();
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        if (message == FLastError)
            return false;
        // Stored before the rethrow, or the next refresh would raise the same message again.
        FLastError = message;
        throw;
    }
    FLastError.clear();
    return true;
}
