#pragma once

#include "views/stock/FrameTransactions.h"

// The purchases (purchases and transfers in) of a mob, an enterprise or a
// plan, laid out as the sales are, with one month tab for a mob.
class TFramePurchases : public TFrameTransactions
{
public:
    explicit TFramePurchases(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFramePurchases>(); }
};
