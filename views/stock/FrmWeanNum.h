#pragma once

#include "views/stock/FrmMatingDialog.h"

class TNumPanel;

// The offspring of a mating weaned by sex. Two numbers typed make the
// actual number weaned and its split; an emptied one drops the actual
// number and evens the split. Numbers that only restate the prediction
// with an even split leave no actual. Every way out keeps the edits.
class TfrmWeanNum : public TfrmMatingDialog
{
public:
    explicit TfrmWeanNum(QWidget* Owner = nullptr);

    void SetMating(TMating* Value) override;
    // Escape and the close box close as Close does.
    void reject() override { accept(); }

    void edtFemaleValidate();
    void edtMaleValidate();
    void ShowValues();

    TNumPanel* edtFemale() const { return FedtFemale; }
    TNumPanel* edtMale() const { return FedtMale; }
    TNumPanel* edtTotal() const { return FedtTotal; }

protected:
    TUndoObject* Stage() const override;

private:
    void SexValidate(bool Female);

    TNumPanel* FedtFemale;
    TNumPanel* FedtMale;
    TNumPanel* FedtTotal;
    int FInitialOverride = -1;
};
