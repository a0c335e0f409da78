#pragma once

#include "shell/events/FrameDispose.h"
#include "views/stock/PriceBlock.h"

#include <QStringList>

class TTransferOut;

// The editor of animals moved out of a mob: the disposal's fields, where
// the animals go ("To": off the farm, or a like mob of this enterprise, of
// another enterprise of the species or of another open farm), their weight
// and, for a valued transfer, the internal price. Choosing a destination
// makes the arriving event there and removes the former one's. A
// destination named but not reached says why below the list ("Target Mob
// not found"): its animals leave the mob for no other.
//
// A weaning of offspring is shown read-only but for the actual number and
// weight of a weaning the model made, which also record the mating's final
// weaning numbers and weights; the other sex keeps its number weaned.
class TFrameTransferOut : public TFrameDispose
{
public:
    explicit TFrameTransferOut(QWidget* Parent = nullptr);
    ~TFrameTransferOut() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameTransferOut>(); }

    void Refresh() override;
    void TidyUp() override;
    void RefreshMeans() override;
    // The qualified names of the mobs that could take the animals.
    void FillDestinations();
    void LoadTransferOut();

    void edtDestValidate();
    void edtActualNumValidate();
    void edtActualWtValidate();
    void edtActualIntPricePerKgValidate();
    void edtActualIntPricePerHeadValidate();
    void edtActualIntPriceTotalValidate();

    TTransferOut* TransferOut() const;
    const QStringList& TransferMobs() const { return FTransferMobs; }
    TListPanel* edtDest() const { return FedtDest; }
    QLabel* lblDestStatus() const { return FlblDestStatus; }
    QLabel* lblCarcass() const { return FlblCarcass; }
    TNumPanel* edtTransferWt() const { return FedtTransferWt; }
    TNumPanel* edtActualWt() const { return FedtActualWt; }
    TNumPanel* edtModelNum() const { return FedtModelNum; }
    TNumPanel* edtActualNum() const { return FedtActualNum; }
    QLabel* lblOverride() const { return FPrices.lblOverride; }
    QLabel* lblInternalPrice() const { return FlblInternalPrice; }
    const TPriceBlock& Prices() const { return FPrices; }

protected:
    // An offspring transfer is shown locked.
    bool FrameLocked() const override;

private:
    void ActualPriceValidate(int Form);
    // The actual number and weight of a weaning the model made stay open.
    bool WeaningOpen() const;

    TListPanel* FedtDest;
    QLabel* FlblDestStatus;
    QWidget* FrowWeight;
    QLabel* FlblCarcass;
    TNumPanel* FedtTransferWt;
    TNumPanel* FedtActualWt;
    QWidget* FrowNumber;
    TNumPanel* FedtModelNum;
    TNumPanel* FedtActualNum;
    QLabel* FlblInternalPrice;
    QLabel* FlblBar;
    TPriceBlock FPrices;
    QStringList FTransferMobs;
    // The corporate farms a transfer could go to: none in this system.
    QStringList FCorpFarms;
};
