/*
 * Plots one growth rate for each display month and lets a month's point be dragged up or down to
 * set a new rate. Refresh reads the rates into the points, DrawPlot adds their pixel positions,
 * and MouseMove tests the mouse against those positions, so a point can be hit only where the last
 * paint put it. MouseDown finds the point and takes the undo snapshot, MouseMove shifts only what
 * is drawn, and MouseUp writes the rate to the plan's blocks. The three drag fields carry the
 * month's code and index between these steps.
 */
#include "lite/FramePastureGrowth1.h"

#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "lite/LiteReportTools.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "shell/main/Guard.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

#include <cmath>
#include <cstdlib>

namespace {

constexpr TColor GrowthPlotBackground = 15263976;
constexpr TColor GrowthPlotGrid = 8421504;
constexpr TColor GrowthPlotLine = 5222484;

} // namespace

// The test is a square and not a circle: an offset of 5 and 5 is near enough, one of 6 and 0 is
// not.
bool TPGRPoint::NearEnough(int AX, int AY) const
{
    return std::abs(AY - y) <= 5 && std::abs(AX - x) <= 5;
}

TFramePastureGrowth1::TFramePastureGrowth1(QWidget* Parent)
    : TFrameDisplay(Parent), FpnlBlack(new QWidget(this)), FpltPGR(new TPlotPanel(FpnlBlack))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Pasture Growth Rate"));
    SetHelpPage(QStringLiteral("plotpgr"));
    SetCaption(QStringLiteral("Potential Pasture Growth"));
    Toolbar()->addWidget(new QLabel(QStringLiteral("Click and drag to edit growth rates.  "), Toolbar()));
    PutInBlackFrame(*this, *FpnlBlack, "pnlBlack", {FpltPGR});
    FpltPGR->setObjectName(QStringLiteral("pltPGR"));
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not
    // change as the mouse passes over a point.
    FpltPGR->setMouseTracking(true);
    // The panel's mouse events come to this frame's eventFilter, which turns them into the drag.
    FpltPGR->installEventFilter(this);
    FpltPGR->SetColor(GrowthPlotBackground);
    TPlotFrame& plot = FpltPGR->Plot();
    for (TPlotAxis* axis : {&plot.AxisLeft(), &plot.AxisRight(), &plot.AxisTop(), &plot.AxisBottom()})
        axis->InitFonts();
    plot.SetColorBackground(GrowthPlotBackground);
    plot.SetColorPlot(clWhite);
    plot.SetColorGrid(GrowthPlotGrid);
    plot.SetMargin(1);
    plot.SetAspectRatio(1.618f);
    plot.AxisBottom().SetTrueMonths(true);
    plot.AxisBottom().SetShowGrid(true);
    plot.AxisLeft().SetShowGrid(true);
    plot.AxisLeft().SetMinValue(0);
    plot.AxisLeft().SetMaxValue(80);
    plot.AxisLeft().SetCaption1(QStringLiteral("kgDM/ha/d"));
    plot.AxisLeft().SetRotateCaptions(true);
    FpltPGR->SetOnPaint([this](QObject*, QPainter& Canvas, TRect) { DrawPlot(Canvas); });
}

// The panel is a child widget and is deleted by the base class, after this class's part has gone.
// Its filter and its paint callback, which holds this frame's pointer, are therefore taken off
// first.
TFramePastureGrowth1::~TFramePastureGrowth1()
{
    FpltPGR->removeEventFilter(this);
    FpltPGR->SetOnPaint({});
}

void TFramePastureGrowth1::Refresh()
{
    // A refresh in the middle of a drag drops it: the release that follows finds FDragging false
    // and writes nothing.
    FDragging = false;
    FDragCode = 0;
    FDragIndex = -1;
    TFrameDisplay::Refresh();
    // A block's rows show the growth of its plan.
    auto* object = dynamic_cast<TUndoObject*>(SelObject());
    FPlan = object ? object->Ancestor<TPlan>() : nullptr;
    SetCaption(QStringLiteral("Potential Pasture Growth"));
    setVisible(true);
    EnablePrintExport(false, false);
    // Emptied before the early return, so that without a plan or a calendar no old point is left
    // to hit.
    FPoints.clear();
    const TCalendar* calendar = Cal();
    if (!FPlan || !calendar) {
        FpltPGR->update();
        return;
    }
    const TMonthRange& display = calendar->Display();
    TPlotAxis& bottom = FpltPGR->Plot().AxisBottom();
    bottom.SetStartMonth(display.StartMonth());
    bottom.SetStartYear(display.Start1Year());
    // The axis counts days from the start of the display range, the same count DrawPlot uses to
    // place each month.
    bottom.SetMinValue(0);
    bottom.SetMaxValue(static_cast<float>(display.Days()));
    // The rates are read here, once: painting never runs the model.
    const TMonthList& months = display.Months();
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        TPGRPoint point;
        point.Code = month.Code();
        point.Value = FPlan->Blocks().PGRModified(month.Code(), 0);
        // A month with a cover event at its end gets no handle in DrawPlot and is passed over by
        // the hit test in MouseMove.
        point.canedit = !FPlan->Cover().Events().AnyByEndMonth(month.Code(), 0);
        FPoints.push_back(point);
    }
    FpltPGR->update();
}

void TFramePastureGrowth1::DrawPlot(QPainter& Canvas)
{
    const TCalendar* calendar = Cal();
    if (!FPlan || !calendar)
        return;
    TPlotFrame& plot = FpltPGR->Plot();
    const TMonthList& months = calendar->Display().Months();
    const TDateTime start = calendar->Display().StartDate();
    QPolygon line;
    for (int i = 0; i < static_cast<int>(FPoints.size()) && i < months.Count(); ++i) {
        TPGRPoint& point = FPoints[static_cast<std::size_t>(i)];
        const TMonth& month = *months.Months(i);
        // The point stands 15 days into its month: a month that starts 31 days after the display
        // range does is drawn at day 46.
        point.x = plot.AxisBottom().Position(month.StartDate() + 15 - start);
        // The point being dragged follows the mouse.
        if (!(FDragging && i == FDragIndex))
            point.y = plot.AxisLeft().Position(point.Value);
        line << QPoint(point.x, point.y);
    }
    const TPainterStateScope state(Canvas);
    Canvas.setPen(QPen(ColorToQColor(GrowthPlotLine),
                       std::max(1, static_cast<int>(std::lround(plot.PixelsPerMm() * 0.5)))));
    Canvas.drawPolyline(line);
    Canvas.setPen(QPen(Qt::gray, 8, Qt::SolidLine, Qt::RoundCap));
    for (const TPGRPoint& point : FPoints)
        if (point.canedit)
            Canvas.drawPoint(point.x, point.y);
    plot.RedrawGrid();
}

// The three mouse events are handled here and go no further, so the panel does not see them. Other
// events take the base class's way.
bool TFramePastureGrowth1::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FpltPGR) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            const QPoint at = static_cast<QMouseEvent*>(Event)->position().toPoint();
            RunGuarded([this, at] { MouseDown(at); });
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(Event);
            const QPoint at = mouse->position().toPoint();
            const bool down = mouse->buttons() != Qt::NoButton;
            RunGuarded([this, at, down] { MouseMove(at, down); });
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const QPoint at = static_cast<QMouseEvent*>(Event)->position().toPoint();
            RunGuarded([this, at] { MouseUp(at); });
            return true;
        }
        default:
            break;
        }
    }
    return TFrameDisplay::eventFilter(Watched, Event);
}

void TFramePastureGrowth1::MouseDown(QPoint At)
{
    // What lies under the press decides, whatever the last hover found.
    MouseMove(At, false);
    // The lock is asked about last, so a press that misses the points raises no refusal.
    if (FDragCode <= 0 || !FPlan || RefusedAsLocked())
        return;
    FDragging = true;
    // The undo step is opened and the blocks are saved at the press, before MouseUp changes a
    // rate, so undo has the old rates to return to.
    UndoLog.Add(QStringLiteral("Edit Pasture Growth Plot"));
    FPlan->Blocks().SaveSnapshot();
}

// During a drag it moves the held point's y alone, so sideways movement has no effect and the
// stored Value stays as read. Otherwise it looks for the first editable point under the mouse and
// records its code and index, or 0 and -1 when there is none.
void TFramePastureGrowth1::MouseMove(QPoint At, bool Down)
{
    if (FDragging) {
        if (FDragIndex >= 0 && FDragIndex < static_cast<int>(FPoints.size()))
            FPoints[static_cast<std::size_t>(FDragIndex)].y = At.y();
        FpltPGR->update();
        return;
    }
    // A button held down without a drag, as after a press beside the points, picks up no point on
    // its way.
    if (Down)
        return;
    FDragCode = 0;
    FDragIndex = -1;
    for (int i = 0; i < static_cast<int>(FPoints.size()); ++i) {
        const TPGRPoint& point = FPoints[static_cast<std::size_t>(i)];
        if (point.canedit && point.NearEnough(At.x(), At.y())) {
            FDragCode = point.Code;
            FDragIndex = i;
            break;
        }
    }
    FpltPGR->setCursor(FDragCode > 0 ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void TFramePastureGrowth1::MouseUp(QPoint At)
{
    if (!FDragging)
        return;
    // The drag is closed before the rate is written, with the month's code copied out first, so
    // that the early return below leaves no drag open either.
    FDragging = false;
    const int code = FDragCode;
    FDragCode = 0;
    FDragIndex = -1;
    if (!FPlan || code <= 0)
        return;
    // The rate is read from the height of the release itself and held to what a growth rate may
    // be.
    const auto value = static_cast<float>(HeldToKind(qkGrowthRate, FpltPGR->Plot().AxisLeft().Value(At.y())));
    // Every block takes its rate: the farm hears of it once.
    const TSuspendScope suspend(FPlan->Blocks());
    FPlan->Blocks().SetPGRBase(code, 0, value);
}
