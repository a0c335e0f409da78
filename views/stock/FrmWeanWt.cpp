/*
 * Edits the weaning weights of each sex, either the actual ones or the user's override of the
 * prediction, as FActual selects. ShowValues rounds the model's weights for display and remembers
 * the rounded figures. SexValidate compares what was typed with those figures, writes a real
 * change to the matching setter and shows the result again. SetActual and SetMating may come in
 * either order, since each ends by refreshing the fields.
 */
#include "views/stock/FrmWeanWt.h"

#include "controls/fields/NumPanel.h"
#include "core/farm/Plan.h"
#include "events/mating/Mating.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Scales up, rounds to a whole number and scales back: 32.46 at one decimal becomes 324.6, then
// 325, then 32.5. Halves round away from zero.
float Rounded(float Value, int Decimals)
{
    const float scale = std::pow(10.0f, static_cast<float>(Decimals));
    return std::round(Value * scale) / scale;
}

} // namespace

TfrmWeanWt::TfrmWeanWt(QWidget* Owner)
    : TfrmMatingDialog(Owner),
      FedtFemale(EditorNumField(this, "edtFemale", QStringLiteral("Ewe Lambs"), qkLiveWeight, 1, 170, 60)),
      FedtMale(EditorNumField(this, "edtMale", QStringLiteral("Ram Lambs"), qkLiveWeight, 1, 170, 60)),
      FedtMean(EditorNumField(this, "edtMean", QStringLiteral("Mean"), qkLiveWeight, 1, 170, 60))
{
    setObjectName(QStringLiteral("frmWeanWt"));
    setWindowTitle(QStringLiteral("Weaning Weights"));
    for (TNumPanel* field : {FedtFemale, FedtMale, FedtMean}) {
        field->SetSuffix(QStringLiteral("kg"));
        Body()->addWidget(field);
    }
    FedtFemale->SetRangeMin(0);
    FedtMale->SetRangeMin(0);
    FedtMean->SetReadOnly(true);
    FedtFemale->SetOnValidate(Guarded([this] { edtFemaleValidate(); }));
    FedtMale->SetOnValidate(Guarded([this] { edtMaleValidate(); }));
    Buttons()->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// The wean stage takes both the actual and the override writes, so Cancel covers either mode.
TUndoObject* TfrmWeanWt::Stage() const
{
    return Mating() ? &Mating()->Wean() : nullptr;
}

void TfrmWeanWt::SetActual(bool Value)
{
    FActual = Value;
    ShowValues();
}

void TfrmWeanWt::SetMating(TMating* Value)
{
    TfrmMatingDialog::SetMating(Value);
    if (!Value)
        return;
    // Keeps the mean override as it was before any edit here, for the caller to compare with.
    FInitialOverride = Value->Wean().WtMeanUser();
    const QString offspring = QLatin1Char(' ') + Value->OffspringLabel();
    FedtFemale->SetCaption(Value->FemalePrefix() + offspring);
    FedtMale->SetCaption(Value->MalePrefix() + offspring);
    const TMob* mob = Value->Ancestor<TMob>();
    // Sheep weights, and those of a mating with no mob, show one decimal; other species show whole
    // kilograms. This has to be set before ShowValues, which rounds to the field's decimals.
    const int decimals = !mob || mob->Species() == spSheep ? 1 : 0;
    for (TNumPanel* field : {FedtFemale, FedtMale, FedtMean})
        field->SetDecimals(decimals);
    const TPlan* plan = GetPlanOf(Value);
    const bool locked = plan && plan->Locked();
    FedtFemale->SetReadOnly(locked);
    FedtMale->SetReadOnly(locked);
    ShowValues();
}

void TfrmWeanWt::ShowValues()
{
    TMating* mating = Mating();
    if (!mating)
        return;
    TMateWean& wean = mating->Wean();
    const int decimals = FedtFemale->Decimals();
    // In override mode the fields show the predicted weights, although typed ones are written
    // through the User setters.
    FShownFemale = Rounded(FActual ? wean.WtFemale() : wean.WtFemalePredicted(), decimals);
    FShownMale = Rounded(FActual ? wean.WtMale() : wean.WtMalePredicted(), decimals);
    FedtFemale->SetValue(FShownFemale);
    FedtMale->SetValue(FShownMale);
    FedtMean->SetValue(FActual ? wean.WtMean() : wean.WtMeanPredicted());
}

void TfrmWeanWt::SexValidate(bool Female)
{
    TMating* mating = Mating();
    if (!mating)
        return;
    TMateWean& wean = mating->Wean();
    // The comparison is with the rounded weight on show. If the model holds 32.46 and the field
    // shows 32.5, validating 32.5 writes nothing, so the finer 32.46 is not replaced by its
    // rounded form.
    const float typed = (Female ? FedtFemale : FedtMale)->Value();
    // Retyping what is shown is no entry of the user's.
    if (typed == (Female ? FShownFemale : FShownMale))
        return;
    if (FActual) {
        if (Female)
            wean.SetWtFemaleActual(typed);
        else
            wean.SetWtMaleActual(typed);
    } else {
        if (Female)
            wean.SetWtFemaleUser(typed);
        else
            wean.SetWtMaleUser(typed);
    }
    // Setting one weight can alter the mean, so the three fields are read again and the remembered
    // figures renewed.
    ShowValues();
}

void TfrmWeanWt::edtFemaleValidate()
{
    SexValidate(true);
}

void TfrmWeanWt::edtMaleValidate()
{
    SexValidate(false);
}
