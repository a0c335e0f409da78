#pragma once

#include "shell/events/FrameDispose.h"

class TDeath;

// The editor of animals that died. In diagnostics mode a mating's losses
// to tailing show how the model worked them out in place of the comment,
// and the memo then writes nothing back; the next death shown has its own
// comment again.
class TFrameDeath : public TFrameDispose
{
public:
    explicit TFrameDeath(QWidget* Parent = nullptr);
    ~TFrameDeath() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameDeath>(); }

    void Refresh() override;
    void edtCommentExit() override;
    void edtReasonValidate();

    TDeath* Death() const;
    TListPanel* edtReason() const { return FedtReason; }
    // The memo shows the diagnostic text.
    bool ShowsDiagnostic() const { return FShowsDiagnostic; }

private:
    TListPanel* FedtReason;
    bool FShowsDiagnostic = false;
};
