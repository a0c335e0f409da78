#pragma once

#include "views/stock/FrameAcquire.h"
#include "views/stock/PriceBlock.h"

class TTransferIn;

// The editor of animals transferred in. A transfer from a mob of this or
// another open farm belongs to that mob's transfer out, which refills it on
// every run: only its live weight, fleece weight, comment and prices can be
// entered here, and the live weight, prices and comment follow to the
// transfer out. A transfer from off the farm is the user's own, like a
// purchase. The internal price shows only for valued transfers.
class TFrameTransferIn : public TFrameAcquire
{
public:
    explicit TFrameTransferIn(QWidget* Parent = nullptr);
    ~TFrameTransferIn() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameTransferIn>(); }

    void Refresh() override;
    void RefreshMeans() override;
    void TidyUp() override;
    void LoadTransfer();

    void edtLiveWtValidate() override;
    void edtCommentExit() override;
    void edtActualPricePerKgValidate();
    void edtActualPricePerHeadValidate();
    void edtActualPriceTotalValidate();

    TTransferIn* TransferIn() const;
    QLabel* pnlSource() const { return FpnlSource; }
    const TPriceBlock& Prices() const { return FPrices; }
    QLabel* lblInternalPrice1() const { return FlblInternalPrice1; }

private:
    void ActualPriceValidate(int Form);

    QLabel* FlblFrom;
    QLabel* FpnlSource;
    QLabel* FlblInternalPrice1;
    QLabel* FlblInternalPrice2;
    QLabel* FLabel3;
    TPriceBlock FPrices;
};
