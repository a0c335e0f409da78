/*
 * Edits the weight of a weighing event and shows its distance from the model. Refresh copies the
 * event's figures into the fields, edtLiveWtValidate writes a typed weight back, and TidyUp
 * commits one still being typed. All of them go through Weight(), which is null when the event is
 * not a weighing; the fields then show 0 and nothing is written.
 */
#include "views/stock/FrameWeight.h"

#include "controls/fields/NumPanel.h"
#include "events/husbandry/Weight.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

TFrameWeight::TFrameWeight(QWidget* Parent)
    : TFrameTransactionProperties(Parent),
      FedtLiveWt(
          EditorNumField(Panel3(), "edtLiveWt", QStringLiteral("Live Weight"), qkLiveWeight, 1, 200, 70)),
      FedtDelta(EditorNumField(Panel3(), "edtDelta", QStringLiteral("Difference from model"), qkWeightChange,
                               1, 200, 70)),
      FLabel2(EditorLabel(Panel3(), "Label2",
                          QStringLiteral("NB. Weighing events do not change the live weight profile.")))
{
    SetPageName(QStringLiteral("Weighing"));
    for (TNumPanel* field : {FedtLiveWt, FedtDelta}) {
        field->SetSuffix(QStringLiteral("kg"));
        field->SetReadOnlyColor(clResultField);
    }
    FedtLiveWt->SetOnValidate(Guarded([this] { edtLiveWtValidate(); }));
    FedtDelta->SetReadOnly(true);
    FLabel2->setWordWrap(true);
    LeftLayout()->insertWidget(0, FedtLiveWt);
    LeftLayout()->insertWidget(1, FedtDelta);
    LeftLayout()->insertWidget(2, FLabel2);
}

TFrameWeight::~TFrameWeight() = default;

TWeight* TFrameWeight::Weight() const
{
    return dynamic_cast<TWeight*>(Event());
}

void TFrameWeight::Refresh()
{
    TFrameTransactionProperties::Refresh();
    TWeight* weight = Weight();
    TMob* mob = Mob();
    const int decimals = mob ? mob->DisplayLwtDecimals() : 1;
    for (TNumPanel* field : {FedtLiveWt, FedtDelta})
        field->SetDecimals(decimals);
    FedtLiveWt->SetValue(weight ? weight->LiveWeight() : 0);
    // The sign is dropped, so 2.5 kg above the model and 2.5 kg below it both show as 2.5.
    FedtDelta->SetValue(weight ? std::fabs(weight->Delta()) : 0);
    FedtLiveWt->SetReadOnly(!weight || FrameLocked() || !weight->CanEdit());
}

void TFrameWeight::edtLiveWtValidate()
{
    if (TWeight* weight = Weight()) {
        SetLastUsedControl(FedtLiveWt);
        weight->SetLiveWeight(FedtLiveWt->Value());
    }
}

// A weight typed while the field still has the focus may not have been validated yet, so it is
// committed here. A field that cannot be edited is left alone.
void TFrameWeight::TidyUp()
{
    TFrameTransactionProperties::TidyUp();
    if (Weight() && FedtLiveWt->Focused() && FedtLiveWt->Editable())
        FedtLiveWt->ValidateIfChanged();
}
