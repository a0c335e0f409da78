#pragma once

#include "shell/events/FrameDispose.h"

// The editor of animals lost: a disposal with nothing of its own.
class TFrameLost : public TFrameDispose
{
public:
    explicit TFrameLost(QWidget* Parent = nullptr);
    ~TFrameLost() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLost>(); }

    void Refresh() override;
    // A loss has no reason.
    void edtReasonValidate() {}

    TListPanel* edtReason() const { return FedtReason; }

private:
    TListPanel* FedtReason;
};
