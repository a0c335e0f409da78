#pragma once

#include "views/stock/FrmMatingDialog.h"

class TNumPanel;

// The wean weights of a mating's offspring by sex, the override's or the
// actual's, and their mean. A weight typed as it is shown writes nothing;
// Cancel puts the weaning stage back as it was.
class TfrmWeanWt : public TfrmMatingDialog
{
public:
    explicit TfrmWeanWt(QWidget* Owner = nullptr);

    void SetMating(TMating* Value) override;
    // Edit the actual weights rather than the override's.
    bool Actual() const { return FActual; }
    void SetActual(bool Value);

    void edtFemaleValidate();
    void edtMaleValidate();
    void ShowValues();

    TNumPanel* edtFemale() const { return FedtFemale; }
    TNumPanel* edtMale() const { return FedtMale; }
    TNumPanel* edtMean() const { return FedtMean; }
    float InitialOverride() const { return FInitialOverride; }

protected:
    TUndoObject* Stage() const override;

private:
    void SexValidate(bool Female);

    TNumPanel* FedtFemale;
    TNumPanel* FedtMale;
    TNumPanel* FedtMean;
    bool FActual = false;
    float FInitialOverride = 0;
    // The weights as the fields show them, rounded to their decimals.
    float FShownFemale = 0;
    float FShownMale = 0;
};
