/*
 * Edits the numbers weaned of each sex and writes them to the mating's wean stage as they are
 * validated. Both fields go through SexValidate, which stores the numbers and then calls
 * ShowValues. ShowValues may first drop an actual number that adds nothing to the prediction, then
 * refills the three fields from the model. An actual of -1 means that none is recorded.
 */
#include "views/stock/FrmWeanNum.h"

#include "controls/fields/NumPanel.h"
#include "core/farm/Plan.h"
#include "events/mating/Mating.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TfrmWeanNum::TfrmWeanNum(QWidget* Owner)
    : TfrmMatingDialog(Owner),
      FedtFemale(EditorNumField(this, "edtFemale", QStringLiteral("Ewe Lambs"), qkHeadCount, 0, 170, 60)),
      FedtMale(EditorNumField(this, "edtMale", QStringLiteral("Ram Lambs"), qkHeadCount, 0, 170, 60)),
      FedtTotal(EditorNumField(this, "edtTotal", QStringLiteral("Total"), qkHeadCount, 0, 170, 60))
{
    setObjectName(QStringLiteral("frmWeanNum"));
    setWindowTitle(QStringLiteral("Weaning Numbers"));
    for (TNumPanel* field : {FedtFemale, FedtMale}) {
        // An emptied field has to be told apart from a typed 0: empty drops the actual number,
        // while 0 is stored.
        field->SetAllowMissing(true);
        field->SetRangeMin(0);
        Body()->addWidget(field);
    }
    FedtTotal->SetReadOnly(true);
    Body()->addWidget(FedtTotal);
    FedtFemale->SetOnValidate(Guarded([this] { edtFemaleValidate(); }));
    FedtMale->SetOnValidate(Guarded([this] { edtMaleValidate(); }));
    QPushButton* close = Buttons()->addButton(QDialogButtonBox::Ok);
    close->setObjectName(QStringLiteral("btnOK"));
    close->setText(QStringLiteral("Close"));
}

TUndoObject* TfrmWeanNum::Stage() const
{
    return Mating() ? &Mating()->Wean() : nullptr;
}

void TfrmWeanNum::SetMating(TMating* Value)
{
    TfrmMatingDialog::SetMating(Value);
    if (!Value)
        return;
    // Must be taken before ShowValues runs, which compares the current actual with it.
    FInitialOverride = Value->Wean().WeanNumActual();
    const QString offspring = QLatin1Char(' ') + Value->OffspringLabel();
    FedtFemale->SetCaption(Value->FemalePrefix() + offspring);
    FedtMale->SetCaption(Value->MalePrefix() + offspring);
    const TPlan* plan = GetPlanOf(Value);
    // A mating without a plan counts as unlocked and stays editable.
    const bool locked = plan && plan->Locked();
    FedtFemale->SetReadOnly(locked);
    FedtMale->SetReadOnly(locked);
    ShowValues();
}

void TfrmWeanNum::SexValidate(bool Female)
{
    TMating* mating = Mating();
    if (!mating)
        return;
    TMateWean& wean = mating->Wean();
    TNumPanel* field = Female ? FedtFemale : FedtMale;
    // The total goes in before the sex's own number, so that setter runs with the new total in
    // place. Typing 60 females beside 50 males stores 110 first, then 60 females.
    if (!FedtFemale->IsMissing() && !FedtMale->IsMissing())
        wean.SetWeanNumActual(FedtFemale->AsInteger() + FedtMale->AsInteger());
    // Emptying one field drops the actual for both sexes; ShowValues then fills the gap from the
    // model again.
    if (field->IsMissing()) {
        wean.SetWeanNumActual(-1);
        wean.SetPctFemale(50);
    } else if (Female) {
        wean.SetNumFemale(field->AsInteger());
    } else {
        wean.SetNumMale(field->AsInteger());
    }
    ShowValues();
}

void TfrmWeanNum::edtFemaleValidate()
{
    SexValidate(true);
}

void TfrmWeanNum::edtMaleValidate()
{
    SexValidate(false);
}

void TfrmWeanNum::ShowValues()
{
    TMating* mating = Mating();
    if (!mating)
        return;
    TMateWean& wean = mating->Wean();
    // Numbers that only restate the prediction, evenly split, are no
    // record of their own.
    if (wean.WeanNumActual() != FInitialOverride && wean.WeanNum() == wean.WeanNumPredicted() &&
        wean.NumFemale() == wean.WeanNum() / 2) {
        // With 100 predicted, typing 50 and 50 ends here, while 60 and 40 is kept. An actual that
        // was there when the mating was set is not dropped, even if it equals the prediction.
        wean.SetWeanNumActual(-1);
        wean.SetPctFemale(50);
    }
    FedtFemale->SetAsInteger(wean.NumFemale());
    FedtMale->SetAsInteger(wean.NumMale());
    FedtTotal->SetAsInteger(wean.WeanNum());
}
