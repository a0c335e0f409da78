#pragma once

#include "controls/plot/XORLines.h"
#include "core/calendar/DateTime.h"
#include "events/EventSet.h"
#include "shell/frames/FrameDisplay.h"

#include <optional>

class QLabel;
class TDragPanel;
class TFarm;
class TFramePurchaseWt;
class TFrameSellFrom;
class TMob;
class TPlotFrame;

// A mob's head count as grey stepped bars over the display months, with two
// handles a month (its 1st and its 16th). Dragging a handle sets the mob's
// number on that day, which the model reaches through that day's purchases
// or sales; afterwards two small panels ask which animals the sales take
// and what the purchases weigh.
//
// During a drag only the mob runs again, for the feedback line: the farm's
// notification is held from the drag's start to its end, so the farm is
// recalculated once. A drag that brings the day back to its number leaves
// no sale or purchase of none behind.
class TFrameNumbers1 : public TFrameDisplay
{
public:
    explicit TFrameNumbers1(QWidget* Parent = nullptr);
    ~TFrameNumbers1() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNumbers1>(); }

    void Refresh() override;

    TDragPanel* pltNum() const { return FpltNum; }
    TFrameSellFrom* FrameSellFrom() const { return FFrameSellFrom; }
    TFramePurchaseWt* FramePurchaseWt() const { return FFramePurchaseWt; }
    QLabel* lblHint() const { return FlblHint; }
    // The date and month of the handle last dragged or clicked; 0 when
    // none.
    TDateTime EventDate() const { return FEventDate; }
    int EventMCode() const { return FEventMCode; }
    bool Dragging() const { return FSuspendedFarm != nullptr; }

    // The left axis' top: the farm's stocking estimate for the species, or
    // 1.5 times the mob's largest head count when more; 100 when that is 0.
    float AxisTop();

    // The pop-ups' choices, written into the day of the last handle.
    void SellFromClick();
    void PurchaseWtClick();

private:
    TMob* Mob() const;
    TEventSet* MonthEvents() const;
    void Paint(QPainter& Canvas);
    void SetAxes(TPlotFrame& Plot);
    void DragStart();
    void DragMove();
    void DragEnd();
    void DragClick();
    void DrawFeedback();
    // Shows or hides both pop-ups for the last handle, placed at the point.
    void ShowPopups(int X, int Y);
    void HidePopups();
    void ResumeFarm();
    void EndFeedback();
    // The drag's edit of the day over: what it left selling or buying none
    // goes.
    void FinishDayEdit();

    TMob* FMob = nullptr;
    TDateTime FEventDate = 0;
    int FEventMCode = 0;
    TXORLines FXORLines;
    TFarm* FSuspendedFarm = nullptr;
    // The day's sales and purchases as the drag under way found them.
    std::optional<TEventSet::TNumberAmounts> FDayBefore;
    QLabel* FlblHint;
    QWidget* FpnlRight;
    QWidget* FpnlBottom;
    TDragPanel* FpltNum;
    TFrameSellFrom* FFrameSellFrom;
    TFramePurchaseWt* FFramePurchaseWt;
};
