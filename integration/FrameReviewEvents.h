#pragma once

#include "views/stock/FrameEvents.h"

class QAction;
class QMenu;

// A mob's events as an update from the stock recording system left them:
// under "Deleted Events" those it switched off, under "Added Events" those
// it added or changed (one switched off since counts as deleted). A
// switched-off event can be switched on again, for now (the next update
// switches it off again) or for good (marked permanent).
class TFrameReviewEvents : public TFrameEvents
{
public:
    explicit TFrameReviewEvents(QWidget* Parent = nullptr);
    ~TFrameReviewEvents() override;

    void FillEventList() override;
    bool AcceptEvent(TMobEvent*) override { return true; }
    void ClearSelEvent() { ClearSelection(); }

    // The pop-up menu's commands, on the selected event.
    void ReactivateForNow();
    void ReactivatePermanently();

    QMenu* mnuEvent() const { return FmnuEvent; }
    QAction* itmReactivatetmp() const { return FitmReactivatetmp; }
    QAction* itmReactivate() const { return FitmReactivate; }

private:
    void mnuEventPopup();

    QMenu* FmnuEvent;
    QAction* FitmReactivatetmp;
    QAction* FitmReactivate;
};
