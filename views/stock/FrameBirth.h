#pragma once

#include "views/stock/FrameMatingEvent.h"
#include "views/stock/JoinBar.h"

// The birth and tailing (marking) stage of a mating: the losses to tailing,
// the tailing percentage and the number tailed, each as model, override and
// actual, and the tail date. The birth date can be moved only for a mating
// before the run, and then moves the mate date.
class TFrameBirth : public TFrameMatingEvent
{
public:
    explicit TFrameBirth(QWidget* Parent = nullptr);

    void DateChange() override;
    void Refresh() override;

    void edtTailDateChange();
    void edtUserTailLossValidate();
    void edtUserTailPctValidate();
    void edtUserTailNumValidate();
    void edtActualTailNumValidate();

    TTavlDateEdit* edtTailDate() const { return FedtTailDate; }
    TNumPanel* edtTailLoss() const { return FedtTailLoss; }
    TNumPanel* edtUserTailLoss() const { return FedtUserTailLoss; }
    TNumPanel* edtActualTailLoss() const { return FedtActualTailLoss; }
    TNumPanel* edtTailPct() const { return FedtTailPct; }
    TNumPanel* edtUserTailPct() const { return FedtUserTailPct; }
    TNumPanel* edtActualTailPct() const { return FedtActualTailPct; }
    TNumPanel* edtTailNum() const { return FedtTailNum; }
    TNumPanel* edtUserTailNum() const { return FedtUserTailNum; }
    TNumPanel* edtActualTailNum() const { return FedtActualTailNum; }
    QLabel* lblTailing() const { return FlblTailing; }

private:
    TTavlDateEdit* FedtTailDate;
    TNumPanel* FedtTailLoss;
    TNumPanel* FedtUserTailLoss;
    TNumPanel* FedtActualTailLoss;
    TNumPanel* FedtTailPct;
    TNumPanel* FedtUserTailPct;
    TNumPanel* FedtActualTailPct;
    TNumPanel* FedtTailNum;
    TNumPanel* FedtUserTailNum;
    TNumPanel* FedtActualTailNum;
    QLabel* FlblMid;
    QLabel* FlblLossesTo;
    QLabel* FlblLossTailing;
    QLabel* FlblTailing;
    TJoinBar* FlblBar1;
    TJoinBar* FlblBar2;
    QWidget* FLosses;
};
