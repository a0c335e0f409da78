#pragma once

#include "shell/frames/FrameDisplay.h"

class QFrame;
class QLabel;
class QPushButton;
class TCoverEvent;
class TNumPanel;
class TPlan;
class TTavlDateEdit;

// The editor of one cover measurement: its date and its farm average cover.
// Covers by paddock are changed in the cover calculator only, so an event
// that holds them shows its average read-only. The fields sit on a small
// bordered panel centred in the frame.
class TFrameCoverEvent : public TFrameDisplay
{
public:
    explicit TFrameCoverEvent(QWidget* Parent = nullptr);
    ~TFrameCoverEvent() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCoverEvent>(); }

    int DefaultHeight() const override;
    int DefaultWidth() const override;
    bool Sizeable() const override { return false; }

    void Refresh() override;
    void RefreshScale() override;

    // The date field changed: a different day becomes the event's date.
    virtual void edtDateChange();
    // A typed average opens the step "Edit Cover" and makes the event
    // average-only.
    void edtCoverValidate();
    // The cover calculator on the event's month and day, in a window of
    // its own, as one undo step "Calculate Cover".
    void btnCalculateClick();

    TTavlDateEdit* DateField() const { return FedtDate; }
    TNumPanel* CoverField() const { return FedtCover; }
    QPushButton* CalculateButton() const { return FbtnCalculate; }
    QWidget* LastUsedControl() const { return FLastUsedControl; }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void FrameResize();

    TCoverEvent* FEvent = nullptr;
    TPlan* FPlan = nullptr;
    QWidget* FLastUsedControl = nullptr;
    QFrame* FpnlFields;
    TTavlDateEdit* FedtDate;
    TNumPanel* FedtCover;
    QPushButton* FbtnCalculate;
};
