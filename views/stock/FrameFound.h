#pragma once

#include "views/stock/FrameAcquire.h"

class TFound;

// The editor of animals found or reinstated: an acquisition at no cost.
// Its numbers are read-only where the event cannot be edited.
class TFrameFound : public TFrameAcquire
{
public:
    explicit TFrameFound(QWidget* Parent = nullptr);
    ~TFrameFound() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFound>(); }

    TFound* Found() const;
};
