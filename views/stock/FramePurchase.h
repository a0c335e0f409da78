#pragma once

#include "views/stock/FrameAcquire.h"
#include "views/stock/PriceBlock.h"

class TPurchase;
class TTransferIn;

// The editor of animals bought. The prices are kept on the form but not
// offered: the purchase editor shows no prices.
class TFramePurchase : public TFrameAcquire
{
public:
    explicit TFramePurchase(QWidget* Parent = nullptr);
    ~TFramePurchase() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFramePurchase>(); }

    void Refresh() override;
    void TidyUp() override;
    void RefreshMeans() override;
    void LoadPrices();

    void edtActualPricePerKgValidate();
    void edtActualPricePerHeadValidate();
    void edtActualPriceTotalValidate();
    // Makes the purchase a transfer in of the same list, with its date,
    // comment, numbers, weights, prices and shares, and deletes the
    // purchase. Returns the transfer in; nullptr without a purchase.
    TTransferIn* btnConvertToTransferClick();

    TPurchase* Purchase() const;
    const TPriceBlock& Prices() const { return FPrices; }
    QLabel* lblOverride() const { return FPrices.lblOverride; }

private:
    void ActualPriceValidate(int Form);
    // Number, weights and comment read-only where the model cannot take
    // them.
    void ShowReadOnlyStates();

    TPriceBlock FPrices;
};
