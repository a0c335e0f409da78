#pragma once

#include "views/stock/FrmMatingDialog.h"

class QGroupBox;
class TNumPanel;

// The scanning (pregnancy testing) counts of a mating: the dams found
// carrying no, one, two or three offspring, their total and the pregnancy
// percentage they make. OK makes that percentage the actual one when any
// dams were counted; Cancel puts the four counts back.
class TfrmScan : public TfrmMatingDialog
{
public:
    explicit TfrmScan(QWidget* Owner = nullptr);

    void SetMating(TMating* Value) override;
    void accept() override;

    // Each count field writes its count and renews the two results.
    void edtNumberValidate(int Foetuses);
    void ShowResults();

    QGroupBox* GroupBox1() const { return FGroupBox1; }
    TNumPanel* edtNumber(int Foetuses) const { return FedtNumber[Foetuses]; }
    TNumPanel* edtTotal() const { return FedtTotal; }
    TNumPanel* edtPct() const { return FedtPct; }

protected:
    TUndoObject* Stage() const override;

private:
    QGroupBox* FGroupBox1;
    TNumPanel* FedtNumber[4];
    TNumPanel* FedtTotal;
    TNumPanel* FedtPct;
};
