/*
 * Declares the shearing editor and hands out its widgets. No event pointer is stored: Shear()
 * looks the event up again at each use, so the handlers follow a change of selection by
 * themselves.
 */
#pragma once

#include "shell/events/FrameTransactionProperties.h"

class TListPanel;
class TShear;

// The editor of a shearing or crutching: the model's number shorn, fleece
// per head, wool price and shearing cost beside the actual figures the user
// enters, and the totals.
class TFrameShear : public TFrameTransactionProperties
{
public:
    explicit TFrameShear(QWidget* Parent = nullptr);
    ~TFrameShear() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameShear>(); }

    void Refresh() override;
    void TidyUp() override;
    // The validate handlers may be called directly as well as by the fields. Each takes its value
    // from its own field, so the field must be set first.
    void edtActualNumberShornValidate();
    void edtActualFleeceWtValidate();
    void edtActualPriceValidate();
    void edtActualCostValidate();
    void edtTypeValidate();

    // Returns nullptr when the shown event is missing or is not a shearing.
    TShear* Shear() const;
    // The accessors lend pointers to widgets that live in the frame's panels; callers must not
    // delete them or keep them longer than the frame.
    QLabel* lblOverride() const { return FlblOverride; }
    QLabel* lblShorn() const { return FlblShorn; }
    QLabel* lblShearing() const { return FlblShearing; }
    TNumPanel* edtModelNumberShorn() const { return FedtModelNumberShorn; }
    TNumPanel* edtModelFleeceWt() const { return FedtModelFleeceWt; }
    TNumPanel* edtModelPrice() const { return FedtModelPrice; }
    TNumPanel* edtModelCost() const { return FedtModelCost; }
    TNumPanel* edtActualNumberShorn() const { return FedtActualNumberShorn; }
    TNumPanel* edtActualFleeceWt() const { return FedtActualFleeceWt; }
    TNumPanel* edtActualPrice() const { return FedtActualPrice; }
    TNumPanel* edtActualCost() const { return FedtActualCost; }
    TNumPanel* edtTotFleece() const { return FedtTotFleece; }
    TNumPanel* edtTotPrice() const { return FedtTotPrice; }
    TNumPanel* edtTotCost() const { return FedtTotCost; }
    TListPanel* edtType() const { return FedtType; }

private:
    // Members are initialised in this order, whatever order the constructor's list has, so keep
    // the two alike.
    QLabel* FLabel5;
    QLabel* FlblOverride;
    QLabel* FlblNumber;
    QLabel* FlblShorn;
    QLabel* FlblShearing;
    TNumPanel* FedtModelNumberShorn;
    TNumPanel* FedtModelFleeceWt;
    TNumPanel* FedtModelPrice;
    TNumPanel* FedtModelCost;
    // These four are the figures that the user enters; Refresh locks and unlocks them together.
    TNumPanel* FedtActualNumberShorn;
    TNumPanel* FedtActualFleeceWt;
    TNumPanel* FedtActualPrice;
    TNumPanel* FedtActualCost;
    TNumPanel* FedtTotFleece;
    TNumPanel* FedtTotPrice;
    TNumPanel* FedtTotCost;
    TListPanel* FedtType;
};
