/*
 * Declares a frame that puts a velvet event on screen through Refresh and takes changes back
 * through four validate methods, one for each actual figure. It adds its own table to the page
 * inherited from the transaction frame. The accessors hand out the widgets themselves, not copies
 * of their values.
 */
#pragma once

#include "shell/events/FrameTransactionProperties.h"

class TVelvet;

// The editor of a velvet harvest: the model's number, velvet per head,
// price and cost beside the actual figures the user enters, and the totals.
class TFrameVelvet : public TFrameTransactionProperties
{
public:
    explicit TFrameVelvet(QWidget* Parent = nullptr);
    ~TFrameVelvet() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameVelvet>(); }

    void Refresh() override;
    void TidyUp() override;
    void edtActualNumberValidate();
    void edtActualVelvetWtValidate();
    void edtActualPriceValidate();
    void edtActualCostValidate();

    // The current event as a velvet event, or null; it is looked up at each call, so callers need
    // not store it.
    TVelvet* Velvet() const;
    QLabel* lblOverride() const { return FlblOverride; }
    TNumPanel* edtModelNumber() const { return FedtModelNumber; }
    TNumPanel* edtActualNumber() const { return FedtActualNumber; }
    TNumPanel* edtActualVelvetWt() const { return FedtActualVelvetWt; }
    TNumPanel* edtActualPrice() const { return FedtActualPrice; }
    TNumPanel* edtActualCost() const { return FedtActualCost; }
    TNumPanel* edtTotVelvet() const { return FedtTotVelvet; }
    TNumPanel* edtTotPrice() const { return FedtTotPrice; }
    TNumPanel* edtTotCost() const { return FedtTotCost; }

private:
    QLabel* FLabel1;
    // Names the cost row, as FedtModelCost is created without a caption.
    QLabel* FLabel2;
    QLabel* FPanel2;
    QLabel* FlblOverride;
    TNumPanel* FedtModelNumber;
    TNumPanel* FedtModelVelvetWt;
    TNumPanel* FedtModelPrice;
    TNumPanel* FedtModelCost;
    TNumPanel* FedtActualNumber;
    TNumPanel* FedtActualVelvetWt;
    TNumPanel* FedtActualPrice;
    TNumPanel* FedtActualCost;
    TNumPanel* FedtTotVelvet;
    TNumPanel* FedtTotPrice;
    TNumPanel* FedtTotCost;
};
