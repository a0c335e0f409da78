/*
 * Keeps one action and one value field for each of the three quantities, with the event itself as
 * the only store of what they show. Refresh copies from the event to the fields and the validate
 * handlers copy the other way, one field at a time.
 */
#pragma once

#include "shell/events/FrameTransactionProperties.h"

class TAdjust;
class TListPanel;

// The editor of an adjustment found on the farm: the number added, removed
// or reset, and the live and fleece weights reset.
class TFrameAdjust : public TFrameTransactionProperties
{
public:
    explicit TFrameAdjust(QWidget* Parent = nullptr);
    ~TFrameAdjust() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameAdjust>(); }

    void Refresh() override;
    void TidyUp() override;
    void edtApplyToValidate();
    void edtNumActionValidate();
    void edtNumValueValidate();
    void edtLwtActionValidate();
    void edtLwtValueValidate();
    void edtFwtActionValidate();
    void edtFwtValueValidate();

    // Looked up from the current event on each call, never kept, so it cannot outlast a change of
    // event.
    TAdjust* Adjust() const;
    TListPanel* edtApplyTo() const { return FedtApplyTo; }
    TListPanel* edtNumAction() const { return FedtNumAction; }
    TNumPanel* edtNumValue() const { return FedtNumValue; }
    TListPanel* edtLwtAction() const { return FedtLwtAction; }
    TNumPanel* edtLwtValue() const { return FedtLwtValue; }
    TListPanel* edtFwtAction() const { return FedtFwtAction; }
    TNumPanel* edtFwtValue() const { return FedtFwtValue; }

private:
    // The constructor's initialiser list follows this order; keep the two in step when adding a
    // field.
    TListPanel* FedtApplyTo;
    TListPanel* FedtNumAction;
    TNumPanel* FedtNumValue;
    TListPanel* FedtLwtAction;
    TNumPanel* FedtLwtValue;
    TListPanel* FedtFwtAction;
    TNumPanel* FedtFwtValue;
};
