/*
 * Binds the fields of a treatment editor to the event the base frame holds, in both directions.
 * Refresh copies the event into the fields and decides whether they may be edited; a validated
 * field runs its handler, which writes that one value back through the event's setter. The event
 * is looked up again through Mgte on each use rather than kept, so the handlers do nothing while
 * no treatment is selected. TidyUp pushes a pending entry through the same handlers.
 */
#include "views/stock/FrameMgteEvent.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "events/husbandry/MgteEvent.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QVBoxLayout>

// Only the first character is examined: "drench" becomes "Drench", while "5 in 1" and a word
// starting with an accented letter come back unchanged.
QString CapitaliseFirst(const QString& Text)
{
    // The empty test must come first, because Text[0] needs at least one character.
    if (Text.isEmpty() || Text[0] < QLatin1Char('a') || Text[0] > QLatin1Char('z'))
        return Text;
    return Text[0].toUpper() + Text.mid(1);
}

TFrameMgteEvent::TFrameMgteEvent(QWidget* Parent)
    : TFrameTransactionProperties(Parent),
      FedtNumberTreated(
          EditorNumField(Panel3(), "edtNumberTreated", QStringLiteral("Number Treated"), qkHeadCount, 0)),
      FedtTreatment(EditorStringField(Panel3(), "edtTreatment", QStringLiteral("Treatment"))),
      FedtProduct(EditorStringField(Panel3(), "edtProduct", QStringLiteral("Product"))),
      FedtRate(EditorNumField(Panel3(), "edtRate", QStringLiteral("Rate (per head)"), qkDoseRate, 1)),
      FedtWithholdingDays(
          EditorNumField(Panel3(), "edtWithholdingDays", QStringLiteral("Withholding Days"), qkDays, 0)),
      FedtBatch(EditorStringField(Panel3(), "edtBatch", QStringLiteral("Batch"))),
      FedtSafeDate(EditorStringField(Panel3(), "edtSafeDate", QStringLiteral("Safe Date")))
{
    SetPageName(QStringLiteral("Management"));
    int at = 0;
    // This list sets the order on screen, which differs from the order of the members. Inserting
    // from index 0 upwards puts the fields above whatever the layout already holds.
    for (TEditPanel* field :
         std::initializer_list<TEditPanel*>{FedtTreatment, FedtProduct, FedtBatch, FedtNumberTreated,
                                            FedtRate, FedtWithholdingDays, FedtSafeDate}) {
        field->SetReadOnlyColor(clResultField);
        LeftLayout()->insertWidget(at++, field);
    }
    // The safe date is worked out by the event, so it gets no validate handler and Refresh leaves
    // it out of the fields it unlocks.
    FedtSafeDate->SetReadOnly(true);
    FedtTreatment->SetOnValidate(Guarded([this] { edtTreatmentValidate(); }));
    FedtProduct->SetOnValidate(Guarded([this] { edtProductValidate(); }));
    FedtBatch->SetOnValidate(Guarded([this] { edtBatchValidate(); }));
    FedtNumberTreated->SetOnValidate(Guarded([this] { edtNumberTreatedValidate(); }));
    FedtRate->SetOnValidate(Guarded([this] { edtRateValidate(); }));
    FedtWithholdingDays->SetOnValidate(Guarded([this] { edtWithholdingDaysValidate(); }));
}

TFrameMgteEvent::~TFrameMgteEvent() = default;

// Gives nullptr both when there is no event and when the event is of another kind, so callers must
// test the result.
TMgteEvent* TFrameMgteEvent::Mgte() const
{
    return dynamic_cast<TMgteEvent*>(Event());
}

void TFrameMgteEvent::Refresh()
{
    TFrameTransactionProperties::Refresh();
    TMgteEvent* event = Mgte();
    FedtTreatment->SetText(event ? event->Treatment() : QString());
    FedtProduct->SetText(event ? event->Product() : QString());
    FedtBatch->SetText(event ? event->Batch() : QString());
    FedtNumberTreated->SetAsInteger(event ? event->NumberTreated() : 0);
    FedtRate->SetValue(event ? event->Rate() : 0);
    FedtWithholdingDays->SetAsInteger(event ? event->WithholdingDays() : 0);
    FedtSafeDate->SetText(event ? event->SafeDateAsString() : QString());
    // Without withholding days there is no safe date to wait for, so the field is greyed.
    FedtSafeDate->SetEnabled(event && event->WithholdingDays() > 0);
    // With no event the fields are locked as well as emptied, so nothing can be typed that would
    // have nowhere to go.
    const bool fixed = !event || FrameLocked() || !event->CanEdit();
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{
             FedtTreatment, FedtProduct, FedtBatch, FedtNumberTreated, FedtRate, FedtWithholdingDays})
        field->SetReadOnly(fixed);
}

void TFrameMgteEvent::edtTreatmentValidate()
{
    if (TMgteEvent* event = Mgte()) {
        SetLastUsedControl(FedtTreatment);
        // The capital is applied to the stored value, not to the field's text. The batch, by
        // contrast, is stored exactly as typed.
        event->SetTreatment(CapitaliseFirst(FedtTreatment->Text()));
    }
}

void TFrameMgteEvent::edtProductValidate()
{
    if (TMgteEvent* event = Mgte()) {
        SetLastUsedControl(FedtProduct);
        event->SetProduct(CapitaliseFirst(FedtProduct->Text()));
    }
}

void TFrameMgteEvent::edtBatchValidate()
{
    if (TMgteEvent* event = Mgte()) {
        SetLastUsedControl(FedtBatch);
        event->SetBatch(FedtBatch->Text());
    }
}

void TFrameMgteEvent::edtNumberTreatedValidate()
{
    if (TMgteEvent* event = Mgte()) {
        SetLastUsedControl(FedtNumberTreated);
        event->SetNumberTreated(FedtNumberTreated->AsInteger());
    }
}

void TFrameMgteEvent::edtRateValidate()
{
    if (TMgteEvent* event = Mgte()) {
        SetLastUsedControl(FedtRate);
        event->SetRate(FedtRate->Value());
    }
}

void TFrameMgteEvent::edtWithholdingDaysValidate()
{
    if (TMgteEvent* event = Mgte()) {
        SetLastUsedControl(FedtWithholdingDays);
        event->SetWithholdingDays(FedtWithholdingDays->AsInteger());
    }
}

void TFrameMgteEvent::TidyUp()
{
    TFrameTransactionProperties::TidyUp();
    // Looked up after the base class has tidied up, so the test reflects the event as it stands
    // then.
    if (!Mgte())
        return;
    // Catches an entry still being typed in the focused field, which would otherwise not have
    // reached the event. Read-only fields are passed over, so a locked event is not written to.
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{
             FedtTreatment, FedtProduct, FedtBatch, FedtNumberTreated, FedtRate, FedtWithholdingDays})
        if (field->Focused() && field->Editable())
            field->ValidateIfChanged();
}
