/*
 * Draws a mob's head count over the display months and turns the dragging of a handle into edits
 * of the mob's events on one day. Refresh takes up the selected mob, and Paint sets the scale,
 * draws the bars and rebuilds the handles. A drag runs from DragStart, which notes the day and
 * suspends the farm, through DragMove, which writes the number, to DragEnd or the cancel callback,
 * which tidy the day and release the farm. FSuspendedFarm also serves as the mark that a drag is
 * under way. The day and month stay set afterwards, so that the pop-ups can write to the same day.
 */
#include "shell/numbers/FrameNumbers1.h"

#include "controls/plot/DragPanel.h"
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "pasture/BlockList.h"
#include "pasture/periods/StockPeriodList.h"
#include "shell/frames/MobPlots.h"
#include "shell/main/Guard.h"
#include "shell/numbers/FramePopups.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

constexpr TColor Background = 15263976;
constexpr TColor BarColor = 12632256;
constexpr int PopupInterval = 3000;

// The number the farm's area would carry of the species.
float StockingEstimate(TSpecies Species, float Area)
{
    // Rounded to whole hundreds, or tens for beef, to give the axis a round top: an area of 240
    // gives 1200 sheep, 120 beef or 600 deer. A very small area can round to 0, and species not
    // listed give 0; AxisTop copes with both.
    switch (Species) {
    case spSheep:
        return static_cast<float>(Nearest(Area * 5 / 100) * 100);
    case spBeef:
        return static_cast<float>(Nearest(Area * 0.5 / 10) * 10);
    case spDeer:
        return static_cast<float>(Nearest(Area * 2.5 / 100) * 100);
    default:
        return 0;
    }
}

} // namespace

// Members are initialised in the order the class declares them, and later ones take earlier ones
// as parents: FpnlRight must precede FpnlBottom and FpltNum, and FpltNum the two pop-ups.
TFrameNumbers1::TFrameNumbers1(QWidget* Parent)
    : TFrameDisplay(Parent),
      FlblHint(new QLabel(QStringLiteral("Click and drag to edit numbers. "), Toolbar())),
      FpnlRight(new QWidget(this)), FpnlBottom(new QWidget(FpnlRight)), FpltNum(new TDragPanel(FpnlRight)),
      FFrameSellFrom(new TFrameSellFrom(FpltNum)), FFramePurchaseWt(new TFramePurchaseWt(FpltNum))
{
    SetEditable(true);
    SetShowHelpLabel(true);
    SetPageName(QStringLiteral("Mob Numbers"));
    SetPageTitle(QStringLiteral("Mob Numbers"));
    SetHelpPage(QStringLiteral("plotnum"));
    SetCaption(QStringLiteral("Mob Numbers"));
    Header()->hide();

    FlblHint->setObjectName(QStringLiteral("lblHint"));
    // value(0) gives null for a toolbar without actions, and insertWidget then appends the label.
    // The second name goes to the action that insertWidget returns, not to the label.
    Toolbar()
        ->insertWidget(Toolbar()->actions().value(0), FlblHint)
        ->setObjectName(QStringLiteral("lblHint"));

    FpnlRight->setObjectName(QStringLiteral("pnlRight"));
    auto* layout = new QVBoxLayout(FpnlRight);
    // The margin of one pixel keeps the children off the border drawn by the style sheet below,
    // whose selector names the panel so that the children get no border themselves.
    layout->setContentsMargins(1, 1, 1, 1);
    FpnlRight->setStyleSheet(QStringLiteral("QWidget#pnlRight { border: 1px solid black; }"));
    layout->addWidget(FpltNum, 1);
    FpnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    FpnlBottom->setFixedHeight(24);
    auto* bottom = new QVBoxLayout(FpnlBottom);
    auto* help = new QLabel(QStringLiteral("Learn how to edit mob numbers"), FpnlBottom);
    help->setObjectName(QStringLiteral("lblHelp"));
    help->setToolTip(QStringLiteral("plotnum"));
    help->setAlignment(Qt::AlignCenter);
    bottom->addWidget(help);
    layout->addWidget(FpnlBottom);
    FpnlBottom->hide();
    FrameLayout()->addWidget(FpnlRight, 1);

    FpltNum->setObjectName(QStringLiteral("pltNum"));
    FpltNum->SetColor(Background);
    TPlotFrame& plot = FpltNum->Plot();
    for (TPlotAxis* axis : {&plot.AxisLeft(), &plot.AxisRight(), &plot.AxisTop(), &plot.AxisBottom()})
        axis->InitFonts();
    plot.AxisBottom().SetTrueMonths(true);
    plot.AxisBottom().SetShowGrid(true);
    plot.AxisLeft().SetShowGrid(true);
    plot.AxisLeft().SetRotateCaptions(true);
    plot.SetColorBackground(Background);
    plot.SetMargin(1);
    FpltNum->SetOnPaint([this](QObject*, QPainter& ACanvas, TRect) {
        if (Mob())
            Paint(ACanvas);
    });
    FpltNum->SetOnDragStart([this](QObject* Sender) {
        if (Sender == FpltNum)
            RunGuarded([this] { DragStart(); });
    });
    // Only a move reported by the panel itself edits the number; a call from any other sender just
    // draws the feedback again.
    FpltNum->SetOnDragMove([this](QObject* Sender) {
        RunGuarded([this, Sender] {
            if (Sender == FpltNum)
                DragMove();
            else
                DrawFeedback();
        });
    });
    FpltNum->SetOnDragEnd([this](QObject* Sender) {
        if (Sender == FpltNum)
            RunGuarded([this] { DragEnd(); });
    });
    FpltNum->SetOnDragClick([this](QObject* Sender) {
        if (Sender == FpltNum)
            RunGuarded([this] { DragClick(); });
    });
    // The day is tidied while the farm is still suspended, so that edit falls under the same
    // single notification. When DragStart recorded nothing, both steps find nothing to do.
    FpltNum->SetOnDragCancel([this](QObject*) {
        EndFeedback();
        RunGuarded([this] { FinishDayEdit(); });
        ResumeFarm();
    });

    FFrameSellFrom->move(10, 10);
    FFramePurchaseWt->move(10, 10);
    FFrameSellFrom->SetOnClick([this](QObject*) { SellFromClick(); });
    FFramePurchaseWt->SetOnClick([this](QObject*) { PurchaseWtClick(); });
}

TFrameNumbers1::~TFrameNumbers1()
{
    // A drag cut off by the view's end edits nothing more.
    FDayBefore.reset();
    // The amounts are dropped before the farm is released and the handles are cleared, so a cancel
    // callback set off by either finds no day left to tidy.
    ResumeFarm();
    FpltNum->Handles().Clear();
    // The callbacks capture this view, while the panel and the pop-ups are child widgets that Qt
    // deletes only after this destructor has run. Emptying the callbacks keeps late calls from
    // reaching a half-destroyed view.
    for (auto setter : {&TDragPanel::SetOnDragStart, &TDragPanel::SetOnDragMove, &TDragPanel::SetOnDragEnd,
                        &TDragPanel::SetOnDragClick, &TDragPanel::SetOnDragCancel})
        (FpltNum->*setter)({});
    FpltNum->SetOnPaint({});
    FFrameSellFrom->SetOnClick({});
    FFramePurchaseWt->SetOnClick({});
}

TMob* TFrameNumbers1::Mob() const
{
    // The stored pointer is only compared with the selection, not followed, so between a change of
    // selection and the next Refresh the methods see no mob instead of the old one.
    return FMob && FMob == SelObject() ? FMob : nullptr;
}

TEventSet* TFrameNumbers1::MonthEvents() const
{
    // Null until a handle has been dragged or clicked for the mob shown; callers must test for it.
    TMob* mob = Mob();
    return mob && FEventMCode > 0 ? &mob->Events().MonthsByCode(FEventMCode) : nullptr;
}

void TFrameNumbers1::Refresh()
{
    // A drag under way ends, and the pop-ups forget the mob shown before.
    FpltNum->Handles().Clear();
    EndFeedback();
    // Released before the new selection is read. The farm is remembered by its own pointer, so the
    // right one resumes even if the selection now belongs to another.
    ResumeFarm();
    TFrameDisplay::Refresh();
    TMob* before = FMob;
    FMob = dynamic_cast<TMob*>(SelObject());
    // Refreshing the same mob keeps the pop-ups and their day; only another mob makes them
    // meaningless.
    if (FMob != before) {
        HidePopups();
        FEventMCode = 0;
        FEventDate = 0;
    }
    setVisible(true);
    EnablePrintExport(false, false);
    if (!FMob)
        return;
    SetCaption(QStringLiteral("Numbers for ") + FMob->Name());
    TPlotFrame& plot = FpltNum->Plot();
    plot.SetColorPlot(clWhite);
    plot.SetAspectRatio(1.618f);
    SetAxes(plot);
    FpltNum->update();
    UndoLog.Add(QStringLiteral("Edit Numbers for ") + FMob->Name());
    FMob->SaveSnapshot();
}

void TFrameNumbers1::SetAxes(TPlotFrame& Plot)
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthRange& display = calendar->Display();
    TPlotAxis& bottom = Plot.AxisBottom();
    bottom.SetStartMonth(display.StartMonth());
    bottom.SetStartYear(display.Start1Year());
    // The bottom axis counts days from the first day of the display range, so every x value in
    // this file is a date minus that start date.
    bottom.SetMinValue(0);
    bottom.SetMaxValue(static_cast<float>(display.Days()));
}

float TFrameNumbers1::AxisTop()
{
    TMob* mob = Mob();
    if (!mob)
        return 100;
    const TPlan* plan = GetPlanOf(mob);
    // GetPlanOf returns a const plan, and the cast is there to call Blocks() on it; only the area
    // is read.
    const float area = plan ? const_cast<TPlan*>(plan)->Blocks().TotalArea() : 0;
    float top = StockingEstimate(mob->Species(), area);
    // With an estimate of 1200, a mob of up to 1000 raises the top to 1500, while one of 600 asks
    // for only 900 and leaves it at 1200. The extra half leaves room to drag a handle above the
    // highest bar.
    if (TStockPeriodSet* periods = mob->Periods().Display())
        top = std::max(top, 1.5f * periods->MaxNumber());
    // The axis runs from 0, so a top of 0 would leave it no length to scale by.
    return top > 0 ? top : 100;
}

void TFrameNumbers1::Paint(QPainter& Canvas)
{
    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    if (!mob || !calendar)
        return;
    TPlotFrame& plot = FpltNum->Plot();
    TPlotAxis& left = plot.AxisLeft();
    left.SetMinValue(0);
    // The scale must be set before anything is drawn, since the bars and handles are placed by it.
    // Asking anew at each paint lets the axis follow edited numbers.
    left.SetMaxValue(AxisTop());
    left.SetAutoGrid(true);
    left.SetCaption1(QStringLiteral("Number"));
    const TMonthRange& display = calendar->Display();
    const TDateTime start = display.StartDate();
    TStockPeriodList& stock = mob->Periods();
    if (TStockPeriodSet* periods = stock.Display()) {
        int yPrev = 0;
        const int count = periods->Count();
        for (int i = 0; i < count; ++i) {
            TStockPeriod& period = *periods->Periods(i);
            // EndDate is the last day of the period, so one day is added to reach the bar's right
            // edge: a period covering the first ten days runs from 0 to 10.
            plot.DrawBar(static_cast<float>(period.StartDate() - start),
                         static_cast<float>(period.EndDate() + 1 - start), period.Data().Number().Daily(),
                         BarColor, bsClear, i == 0, i == count - 1, yPrev);
        }
    }
    // The bars cover the grid, so it is drawn again on top of them; the same happens once more
    // after the handles.
    plot.RedrawGrid();
    DrawNameChanges(plot, Canvas, *mob, display);
    plot.RedrawFrame();

    TDragHandleList& handles = FpltNum->Handles();
    // The handles are made anew at each paint, so that they follow the current counts and scale.
    handles.Clear();
    const TMonthList& months = display.Months();
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        const auto x = static_cast<float>(month.StartDate() - start);
        const TStockPeriod* first = stock.ByDate(month.StartDate());
        const TStockPeriod* middle = stock.ByDate(month.MidDate());
        for (int tag = 0; tag < 2; ++tag) {
            const TStockPeriod* period = tag == 0 ? first : middle;
            TDragHandle* handle = handles.Add();
            // Tag 0 sits on the month's first day and tag 1 fifteen days later, on the 16th: a
            // month that starts 31 days into the display gets handles at 31 and 46.
            handle->SetX(plot.AxisBottom().Position(x + 15 * tag));
            handle->SetY(left.Position(period ? period->Data().Number().Daily() : 0));
            // The month's code and the tag are all that DragStart and DragClick have to work out
            // the handle's date, so they must agree with the position above.
            handle->SetCode(month.Code());
            handle->SetTag0(tag);
            handle->Draw(Canvas);
        }
    }
    plot.RedrawGrid();
    plot.RedrawFrame();
}

void TFrameNumbers1::DragStart()
{
    TMob* mob = Mob();
    TDragHandle* handle = FpltNum->Handles().Current();
    const TCalendar* calendar = Cal();
    // The lock is tested last, so it is asked about only when the drag could otherwise begin. A
    // refused drag must be cancelled in the handle list too, or the panel would go on dragging.
    if (!mob || !handle || !calendar || RefusedAsLocked()) {
        FpltNum->Handles().CancelDrag();
        return;
    }
    const TMonth* month = calendar->Run().MonthByCode(handle->Code());
    if (!month) {
        FpltNum->Handles().CancelDrag();
        return;
    }
    HidePopups();
    UndoLog.Add(QStringLiteral("Edit Numbers Plot for ") + mob->Name());
    // The snapshot has to come before the first DragMove, while the mob still has its old numbers.
    mob->SaveSnapshot();
    // Storing the farm is what makes Dragging() true. Without a farm it stays false, and DragMove
    // then changes nothing.
    if (TFarm* farm = Farm()) {
        farm->SetSuspended(true);
        FSuspendedFarm = farm;
    }
    FEventMCode = handle->Code();
    FEventDate = month->StartDate() + (handle->Tag0() == 1 ? 15 : 0);
    if (TEventSet* events = MonthEvents())
        FDayBefore = events->NumberAmounts();
}

void TFrameNumbers1::DragMove()
{
    TDragHandle* handle = FpltNum->Handles().Current();
    TEventSet* events = MonthEvents();
    if (!handle || !events || !Dragging())
        return;
    // The handle's height in pixels is turned back into an axis value and held to what a head
    // count allows before it is cut to a whole number.
    const auto value =
        static_cast<float>(HeldToKind(qkHeadCount, FpltNum->Plot().AxisLeft().Value(handle->NewY())));
    events->SetNumberOn(FEventDate, static_cast<std::int32_t>(value));
    DrawFeedback();
}

void TFrameNumbers1::DrawFeedback()
{
    TMob* mob = Mob();
    const TCalendar* calendar = Cal();
    if (!mob || !calendar)
        return;
    const TDateTime start = calendar->Display().StartDate();
    // Reading the periods runs the mob again when the edit put them out of
    // date: its own run only.
    TMobPeriodSet* periods = mob->MobPeriods().Display();
    // Fetched after the mob's periods, because reading those may run the mob again, and the counts
    // should be those of the new run.
    TStockPeriodSet* stock = mob->Periods().Display();
    std::vector<TFeedbackStep> steps;
    if (periods && stock)
        for (int i = 0; i < periods->Count() && i < stock->Count(); ++i) {
            // The two sets are paired by index: the dates come from the mob's period and the count
            // from the stock period at the same place. The loop stops at the shorter set.
            const TMobPeriod& period = *periods->Periods(i);
            const float number = stock->Periods(i)->Data().Number().Daily();
            // The count is given twice, for the start and the end of the step, so each step is
            // drawn flat.
            steps.push_back({static_cast<float>(period.StartDate() - start),
                             static_cast<float>(period.EndDate() + 1 - start), number, number, period.Any()});
        }
    FillFeedback(FXORLines.Current(), FpltNum->Plot(), steps);
    FXORLines.Draw(*FpltNum);
}

void TFrameNumbers1::DragEnd()
{
    EndFeedback();
    TDragHandle* handle = FpltNum->Handles().Current();
    try {
        // Tidying comes first, so that the pop-ups ask only about sales and purchases that are
        // left, and it comes before ResumeFarm so that the farm is told once of the finished day.
        FinishDayEdit();
        if (handle)
            ShowPopups(handle->NewX(), handle->NewY());
    } catch (...) {
        // The farm must resume on the failing path as well; otherwise it would stay suspended and
        // Dragging() would stay true after the drag.
        ResumeFarm();
        throw;
    }
    ResumeFarm();
}

// A click edits nothing: it picks the handle's day and brings up the pop-ups for what that day
// already holds. If the month isn't found, the day chosen before is kept.
void TFrameNumbers1::DragClick()
{
    TDragHandle* handle = FpltNum->Handles().Current();
    const TCalendar* calendar = Cal();
    if (!handle || !calendar || Locked())
        return;
    if (const TMonth* month = calendar->Run().MonthByCode(handle->Code())) {
        FEventMCode = handle->Code();
        FEventDate = month->StartDate() + (handle->Tag0() == 1 ? 15 : 0);
    }
    ShowPopups(handle->X(), handle->Y());
    FpltNum->update();
}

void TFrameNumbers1::ShowPopups(int X, int Y)
{
    // A date of 0 means no day is chosen; events is then null and both pop-ups are hidden.
    TEventSet* events = FEventDate > 0 ? MonthEvents() : nullptr;
    const QString day = DateOf(FEventDate).toString(QStringLiteral("dd MMM yy"));
    // When the day sells the whole mob there is no choice of animals to make, so the question is
    // left out.
    if (events && events->SalesOn(FEventDate) > 0 && !events->SoldAllOn(FEventDate)) {
        FFrameSellFrom->Label1()->setText(day + QStringLiteral(" Sell:"));
        FFrameSellFrom->SetRuleType(events->SaleTypeOn(FEventDate));
        FFrameSellFrom->SetPosition(X, Y);
        FFrameSellFrom->ShowFrame(PopupInterval);
    } else {
        FFrameSellFrom->HideFrame();
    }
    if (events && events->PurchasesOn(FEventDate) > 0) {
        FFramePurchaseWt->Label1()->setText(day + QStringLiteral(" Purchase Wt:"));
        // The panel is filled from the day's events before it is shown, so it opens with the
        // weight in force and not with that of an earlier day.
        FFramePurchaseWt->SetWeight(events->PurchaseWtOn(FEventDate));
        FFramePurchaseWt->SetPosition(X, Y);
        FFramePurchaseWt->ShowFrame(PopupInterval);
    } else {
        FFramePurchaseWt->HideFrame();
    }
}

void TFrameNumbers1::HidePopups()
{
    FFrameSellFrom->HideFrame();
    FFramePurchaseWt->HideFrame();
    // Hiding the panel isn't enough: a timer still running could fire after the view has moved on
    // to another mob.
    FFramePurchaseWt->ReadTimer()->stop();
}

void TFrameNumbers1::SellFromClick()
{
    // The conditions are tested again at the click, because the selection or the lock may have
    // changed while the pop-up was open.
    if (TEventSet* events = MonthEvents(); events && FEventDate > 0 && !Locked())
        events->SetSaleTypeOn(FEventDate, FFrameSellFrom->RuleType());
}

void TFrameNumbers1::PurchaseWtClick()
{
    if (TEventSet* events = MonthEvents(); events && FEventDate > 0 && !Locked())
        events->SetPurchaseWtOn(FEventDate, FFramePurchaseWt->Weight());
}

void TFrameNumbers1::EndFeedback()
{
    FXORLines.Clear();
    FpltNum->HideFeedback();
}

void TFrameNumbers1::FinishDayEdit()
{
    std::optional<TEventSet::TNumberAmounts> before;
    // Swapping empties the member before any event is touched, so the tidying happens at most once
    // a drag, even if deleting fails or leads back here.
    before.swap(FDayBefore);
    if (TEventSet* events = before ? MonthEvents() : nullptr)
        events->DeleteEmptiedOn(FEventDate, *before);
}

void TFrameNumbers1::ResumeFarm()
{
    TFarm* farm = FSuspendedFarm;
    // Cleared before the farm is released, because the release may bring a notification that calls
    // Refresh and so this method again. The inner call then finds null, and Dragging() already
    // answers false.
    FSuspendedFarm = nullptr;
    if (farm)
        farm->SetSuspended(false);
}
