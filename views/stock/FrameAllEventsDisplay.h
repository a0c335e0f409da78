#pragma once

#include "views/stock/FrameAllEvents.h"

// The "Events" view of a mob, also the events panel of the mob numbers,
// live-weight and numbers reconciliation views. Over the whole display it
// lists a month's opening only on the display's first day and a month's
// close only on its last.
class TFrameAllEventsDisplay : public TFrameAllEvents
{
public:
    explicit TFrameAllEventsDisplay(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameAllEventsDisplay>(); }

    void Refresh() override;
    bool AcceptEvent(TMobEvent* Event) override;

    // Shown for the corporate stock records: captioned by its object, and
    // the birth mid-points never listed.
    bool Vantoro() const { return FVantoro; }
    void SetVantoro(bool Value) { FVantoro = Value; }

private:
    bool FVantoro = false;
};
