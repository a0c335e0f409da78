#pragma once

#include "views/stock/FrameEvents.h"

// The "Shearing" view of a mob: its event list narrowed to shearings, with
// the shearing editor of the selected one and a New menu that offers only
// a shearing (and that only for a sheep mob).
class TFrameShearing : public TFrameEvents
{
public:
    explicit TFrameShearing(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameShearing>(); }

    void mnuNewPopup() override;
    bool AcceptEvent(TMobEvent* Event) override;
};
