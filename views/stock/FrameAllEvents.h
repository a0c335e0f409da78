#pragma once

#include "views/stock/FrameEvents.h"
#include "views/stock/MobEventTypeSet.h"

// The event list with a filter: a set of type codes that narrows both the
// events listed and the New menu. The empty filter lists and offers every
// kind.
class TFrameAllEvents : public TFrameEvents
{
public:
    explicit TFrameAllEvents(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameAllEvents>(); }

    void Refresh() override;
    void mnuNewPopup() override;
    bool AcceptEvent(TMobEvent* Event) override;

    const TMobEventTypeSet& Filter() const { return FFilter; }
    void SetFilter(const TMobEventTypeSet& Value) { FFilter = Value; }
    // An event is selected that can be deleted, and the view is not
    // locked.
    bool CanDelete() const;

protected:
    // The filter offers the kind of a New item: its code is in the filter,
    // or the filter is empty. Adjustments and births are never offered.
    bool Offered(TNewEventItem Item) const;

private:
    TMobEventTypeSet FFilter;
};
