#pragma once

#include "views/stock/FrameAllEvents.h"

// The event list of the Lite screens and the mob numbers view: the kinds
// the Lite edition deals in, without the sales and deaths of offspring, and
// a month's opening and close only at the ends of the display.
class TFrameLiteEvents : public TFrameAllEvents
{
public:
    // The kinds listed and offered.
    static constexpr TMobEventTypeSet LiteFilter{etSale,        etPurchase,   etDeath,  etWeanIn,
                                                 etTransferOut, etTransferIn, etWeight, etMonthInitial,
                                                 etMonthFinal,  etLost,       etFound,  etBirth3};

    explicit TFrameLiteEvents(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiteEvents>(); }

    void Refresh() override;
    bool AcceptEvent(TMobEvent* Event) override;
};
