/*
 * Draws what is fed of a supplement in each displayed month as a bar graph, and lets the user drag
 * a bar's top up or down to change the amount. Refresh takes the supplement from the selection and
 * sets the axes; painting then runs DrawBars, which also stores each bar's pixel position in
 * FBars. The mouse handlers search FBars, so a bar can be caught only once it has been painted. A
 * drag writes the new amount into the supplement and asks for a repaint, which moves the bar.
 */
#include "lite/FrameSupp1.h"

#include "controls/ReportCell.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "lite/LiteReportTools.h"
#include "lite/PlotDrag.h"
#include "pasture/Feed.h"
#include "pasture/Supplement.h"

#include <QLabel>
#include <QPainter>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr TColor SuppPlotBackground = 15263976;
constexpr TColor SuppBarColor = 0xC0DCC0;

} // namespace

// With the bar's top at y = 100, a pointer at 97 to 103 catches it and one at 104 does not.
bool TSuppBar::NearEnough(int AY) const
{
    return std::abs(AY - y) < 4;
}

float TFrameSupp1::DraggedAmount(float Value)
{
    if (Value > 0 && Value < 0.01f)
        Value = 0.01f;
    return std::min(Value, 100000.0f);
}

TFrameSupp1::TFrameSupp1(QWidget* Parent)
    : TFrameDisplay(Parent), FpnlBlack(new QWidget(this)), FPlotPanel1(new TPlotPanel(FpnlBlack))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Crops"));
    SetPageTitle(QStringLiteral("Crops"));
    SetHelpPage(QStringLiteral("plotsupp"));
    Toolbar()->addWidget(new QLabel(QStringLiteral("Click and drag to edit feeding. "), Toolbar()));
    PutInBlackFrame(*this, *FpnlBlack, "pnlBlack", {FPlotPanel1});
    FPlotPanel1->setObjectName(QStringLiteral("PlotPanel1"));
    FDrag = std::make_unique<TPlotDrag>(
        *FPlotPanel1,
        TPlotDrag::THandlers{[this](QPoint At) { MouseDown(At); },
                             [this](QPoint At, bool Down) { MouseMove(At, Down); }, [this] { MouseUp(); }});
    FPlotPanel1->SetColor(SuppPlotBackground);
    TPlotFrame& plot = FPlotPanel1->Plot();
    for (TPlotAxis* axis : {&plot.AxisLeft(), &plot.AxisRight(), &plot.AxisTop(), &plot.AxisBottom()})
        axis->InitFonts();
    plot.SetColorBackground(SuppPlotBackground);
    plot.SetColorPlot(clWhite);
    plot.SetMargin(1);
    plot.SetAspectRatio(1.618f);
    plot.AxisBottom().SetTrueMonths(true);
    plot.AxisBottom().SetShowGrid(true);
    plot.AxisLeft().SetShowGrid(true);
    plot.AxisLeft().SetRotateCaptions(true);
    FPlotPanel1->SetOnPaint([this](QObject*, QPainter& Canvas, TRect) { DrawBars(Canvas); });
}

TFrameSupp1::~TFrameSupp1()
{
    // The panel is a child widget, deleted by the base class only after this class's members are
    // gone, so the callbacks that capture this are taken away first.
    FPlotPanel1->SetOnPaint({});
    FDrag.reset();
}

void TFrameSupp1::TidyUp()
{
    TFrameDisplay::TidyUp();
    MouseUp();
}

void TFrameSupp1::Refresh()
{
    // A drag still under way belongs to the supplement shown until now, so it ends before FSupp
    // changes.
    FDragging = false;
    FDrag->End();
    TFrameDisplay::Refresh();
    setVisible(true);
    EnablePrintExport(false, false);
    FSupp = dynamic_cast<TSupplement*>(SelObject());
    if (!FSupp)
        return;
    SetCaption(FSupp->Feed() ? FSupp->Feed()->Name() : FSupp->Name());
    TPlotFrame& plot = FPlotPanel1->Plot();
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        TPlotAxis& bottom = plot.AxisBottom();
        bottom.SetStartMonth(display.StartMonth());
        bottom.SetStartYear(display.Start1Year());
        bottom.SetMinValue(0);
        bottom.SetMaxValue(static_cast<float>(display.Days()));
    }
    plot.AxisLeft().SetCaption1(FSupp->Feed() ? FSupp->Feed()->UnitName() : QString());
    plot.AxisTop().SetCaption1(QString());
    const float most = FSupp->MaxFedOut();
    plot.AxisLeft().SetMinValue(0);
    // The headroom leaves space to drag the tallest bar upwards: a highest amount of 20 gives an
    // axis to 30, and nothing fed gives one to 10. Dragging leaves this scale alone.
    plot.AxisLeft().SetMaxValue(most > 0 ? 1.5f * most : 10.0f);
    FPlotPanel1->update();
}

void TFrameSupp1::DrawBars(QPainter& Canvas)
{
    const TCalendar* calendar = Cal();
    if (!FSupp || !calendar)
        return;
    TPlotFrame& plot = FPlotPanel1->Plot();
    const TMonthList& months = calendar->Display().Months();
    const double start = calendar->Display().StartDate();
    FBars.resize(static_cast<std::size_t>(months.Count()));
    int previous = 0;
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        // The bottom axis counts days from the start of the display: a 28-day month starting 31
        // days in runs from 31 to 59.
        const float x1 = static_cast<float>(month.StartDate() - start);
        const float x2 = x1 + month.Days();
        const float amount = FSupp->FedOut(month.Code(), false);
        plot.DrawBar(x1, x2, amount, SuppBarColor, bsClear, i == 0, i == months.Count() - 1, previous);
        TSuppBar& bar = FBars[static_cast<std::size_t>(i)];
        bar.x1 = plot.AxisBottom().Position(x1);
        bar.x2 = plot.AxisBottom().Position(x2);
        bar.y = plot.AxisLeft().Position(amount);
        bar.Code = month.Code();
    }
    {
        const TPainterStateScope state(Canvas);
        Canvas.setPen(QPen(Qt::gray, 8, Qt::SolidLine, Qt::RoundCap));
        for (const TSuppBar& bar : FBars)
            Canvas.drawPoint(bar.CenterX(), bar.y);
    }
    plot.RedrawGrid();
}

void TFrameSupp1::MouseDown(QPoint At)
{
    // What lies under the press decides, whatever the last hover found.
    MouseMove(At, false);
    // The lock is asked last, so a press that misses the bars never gets that far.
    if (FDragBar < 0 || !FSupp || RefusedAsLocked())
        return;
    FDrag->Begin(*FSupp, FSupp->Name());
    FDragging = true;
}

void TFrameSupp1::MouseMove(QPoint At, bool Down)
{
    if (!FDragging) {
        // A press that caught no bar must not pick one up by sweeping over it with the button
        // held.
        if (Down)
            return;
        FDragBar = -1;
        for (int i = 0; i < static_cast<int>(FBars.size()); ++i) {
            const TSuppBar& bar = FBars[static_cast<std::size_t>(i)];
            // Neighbouring months can share an edge; there the earlier one is taken, as the search
            // stops at its first hit.
            if (bar.x1 <= At.x() && At.x() <= bar.x2 && bar.NearEnough(At.y())) {
                FDragBar = i;
                break;
            }
        }
        FPlotPanel1->setCursor(FDragBar >= 0 ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    // A move with the button up means the release never arrived here, so the drag ends without
    // changing the amount.
    if (!Down || FDragBar < 0 || FDragBar >= static_cast<int>(FBars.size()) || !FSupp) {
        MouseUp();
        return;
    }
    const float value = DraggedAmount(FPlotPanel1->Plot().AxisLeft().Value(At.y()));
    FSupp->SetFedOut(FBars[static_cast<std::size_t>(FDragBar)].Code, false, value);
    FPlotPanel1->update();
}

// Also reached with no drag under way, from TidyUp or a plain click.
void TFrameSupp1::MouseUp()
{
    FDragging = false;
    FDrag->End();
    FPlotPanel1->update();
}
