/*
 * Builds the editor of one shearing event and moves figures between its fields and the event.
 * Refresh copies the event into the fields, and the validate handlers go the other way, one field
 * at a time. Both find the event through Shear(), so without a shearing the handlers write
 * nothing. The totals and model figures come ready from the event; no sums are done here. TidyUp
 * validates an edit still pending in a focused figure field.
 */
#include "views/stock/FrameShear.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "core/farm/Plan.h"
#include "events/husbandry/Shear.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFrameShear::TFrameShear(QWidget* Parent)
    : TFrameTransactionProperties(Parent),
      FLabel5(EditorColumnHead(Panel3(), "Label5", QStringLiteral("Model"), 60)),
      FlblOverride(EditorColumnHead(Panel3(), "lblOverride", QStringLiteral("Actual"), 60)),
      FlblNumber(EditorLabel(Panel3(), "lblNumber", QStringLiteral("Number"))),
      FlblShorn(EditorLabel(Panel3(), "lblShorn", QStringLiteral("Shorn"))),
      FlblShearing(EditorLabel(Panel3(), "lblShearing", QStringLiteral("Shearing $/hd"))),
      FedtModelNumberShorn(
          EditorNumField(Panel3(), "edtModelNumberShorn", QString(), qkHeadCount, 0, 62, 60)),
      FedtModelFleeceWt(EditorNumField(Panel3(), "edtModelFleeceWt", QStringLiteral("kg/head"),
                                       qkProductWeight, 2, 120, 60)),
      FedtModelPrice(
          EditorNumField(Panel3(), "edtModelPrice", QStringLiteral("Wool $/kg"), qkPrice, 2, 120, 60)),
      FedtModelCost(EditorNumField(Panel3(), "edtModelCost", QString(), qkPrice, 2, 62, 60)),
      FedtActualNumberShorn(
          EditorNumField(Panel3(), "edtActualNumberShorn", QString(), qkHeadCount, 0, 62, 60)),
      FedtActualFleeceWt(
          EditorNumField(Panel3(), "edtActualFleeceWt", QString(), qkProductWeight, 2, 62, 60)),
      FedtActualPrice(EditorNumField(Panel3(), "edtActualPrice", QString(), qkPrice, 2, 62, 60)),
      FedtActualCost(EditorNumField(Panel3(), "edtActualCost", QString(), qkPrice, 2, 62, 60)),
      FedtTotFleece(
          EditorNumField(Panel3(), "edtTotFleece", QStringLiteral("kg Total"), qkWeightTotal, 0, 120, 60)),
      FedtTotPrice(EditorNumField(Panel3(), "edtTotPrice", QStringLiteral("$ Total"), qkMoney, 0, 120, 60)),
      FedtTotCost(EditorNumField(Panel3(), "edtTotCost", QStringLiteral("$ Total"), qkMoney, 0, 120, 60)),
      FedtType(EditorListField(Panel3(), "edtType", QStringLiteral("Type"), 200, 120))
{
    SetPageName(QStringLiteral("Shearing"));
    SetPageTitle(QStringLiteral("Shearing"));
    SetIncoming(false);
    // The order of these items must follow TShearType. Refresh and edtTypeValidate cast between
    // item index and enum value, so choosing the third item stores static_cast<TShearType>(2).
    FedtType->SetItems(
        {QStringLiteral("Normal"), QStringLiteral("Split Flock"), QStringLiteral("Crutching")});
    FedtType->SetOnValidate(Guarded([this] { edtTypeValidate(); }));
    // Set once here, because Refresh changes the read-only state of the four actual fields alone.
    // A new model or total field belongs in this list too.
    for (TNumPanel* field : {FedtModelNumberShorn, FedtModelFleeceWt, FedtModelPrice, FedtModelCost,
                             FedtTotFleece, FedtTotPrice, FedtTotCost})
        field->SetReadOnly(true);

    // The widgets were created on Panel3; adding them to this grid makes them children of the
    // table, which then moves and hides as one.
    auto* table = new QWidget(Panel3());
    table->setObjectName(QStringLiteral("pnlShear"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->addWidget(FLabel5, 0, 0, Qt::AlignRight);
    grid->addWidget(FlblOverride, 0, 1, Qt::AlignRight);
    // Number shorn: its words stand left of the model's field.
    auto* number = EditorRow(table, "rowNumberShorn", {FlblNumber, FlblShorn, FedtModelNumberShorn});
    grid->addWidget(number, 1, 0, Qt::AlignRight);
    grid->addWidget(FedtActualNumberShorn, 1, 1);
    grid->addWidget(FedtModelFleeceWt, 2, 0, Qt::AlignRight);
    grid->addWidget(FedtActualFleeceWt, 2, 1);
    grid->addWidget(FedtModelPrice, 3, 0, Qt::AlignRight);
    grid->addWidget(FedtActualPrice, 3, 1);
    auto* cost = EditorRow(table, "rowCost", {FlblShearing, FedtModelCost});
    grid->addWidget(cost, 4, 0, Qt::AlignRight);
    grid->addWidget(FedtActualCost, 4, 1);
    grid->addWidget(FedtTotFleece, 5, 0, Qt::AlignRight);
    grid->addWidget(FedtTotPrice, 6, 0, Qt::AlignRight);
    grid->addWidget(FedtTotCost, 7, 0, Qt::AlignRight);
    // Inserted at positions 0 and 1, so the table and the type list stand above whatever the base
    // has put in this layout.
    LeftLayout()->insertWidget(0, table);
    LeftLayout()->insertWidget(1, FedtType);

    FedtActualNumberShorn->SetOnValidate(Guarded([this] { edtActualNumberShornValidate(); }));
    FedtActualFleeceWt->SetOnValidate(Guarded([this] { edtActualFleeceWtValidate(); }));
    FedtActualPrice->SetOnValidate(Guarded([this] { edtActualPriceValidate(); }));
    FedtActualCost->SetOnValidate(Guarded([this] { edtActualCostValidate(); }));
}

TFrameShear::~TFrameShear() = default;

TShear* TFrameShear::Shear() const
{
    // The cast gives nullptr both for no event and for an event of another kind, so callers must
    // test the result.
    return dynamic_cast<TShear*>(Event());
}

// Fills the fields from the event, then sets what can be edited. Without a shearing the fields
// keep their last figures but are locked.
void TFrameShear::Refresh()
{
    TFrameTransactionProperties::Refresh();
    TShear* shear = Shear();
    const TPlan* plan = Mob() ? GetPlanOf(Mob()) : nullptr;
    // The plan names the column of entered figures; a mob without a plan, or no mob at all, falls
    // back to "Actual".
    FlblOverride->setText(plan ? plan->OverrideLabel() : QStringLiteral("Actual"));
    if (shear) {
        FedtActualNumberShorn->SetAsInteger(shear->ActualNumberShorn());
        FedtActualFleeceWt->SetValue(shear->ActualFleeceWeight());
        FedtActualPrice->SetValue(shear->ActualPricePerKg());
        FedtActualCost->SetValue(shear->ActualShearCostPerHead());
        FedtModelNumberShorn->SetAsInteger(shear->ModelNumberShorn());
        FedtModelFleeceWt->SetValue(shear->ModelFleeceWeight());
        FedtModelPrice->SetValue(shear->ModelPricePerKg());
        FedtModelCost->SetValue(shear->ModelShearCostPerHead());
        FedtTotFleece->SetValue(shear->TotalFleece());
        FedtTotPrice->SetValue(shear->TotalPrice());
        FedtTotCost->SetValue(shear->TotalShearCost());
        // The reverse of the cast in edtTypeValidate; it relies on the item order set in the
        // constructor.
        FedtType->SetItemIndex(static_cast<int>(shear->ShearType()));
    }
    const bool locked = FrameLocked() || !shear;
    for (TNumPanel* field : {FedtActualNumberShorn, FedtActualFleeceWt, FedtActualPrice, FedtActualCost})
        field->SetReadOnly(locked);
    FedtType->SetEnabled(!locked);
    // Crutching shares this editor and its fields, so the two labels are reworded on each refresh.
    // Both wordings are set, which puts "Shorn" back after a crutching was shown.
    const bool crutching = shear && shear->Crutching();
    FlblShorn->setText(crutching ? QStringLiteral("Crutched") : QStringLiteral("Shorn"));
    FlblShearing->setText(crutching ? QStringLiteral("Crutching $/hd") : QStringLiteral("Shearing $/hd"));
}

// Stores the typed count in the event. The totals are not redrawn here; their fields change at the
// next Refresh.
void TFrameShear::edtActualNumberShornValidate()
{
    if (TShear* shear = Shear()) {
        SetLastUsedControl(FedtActualNumberShorn);
        shear->SetActualNumberShorn(FedtActualNumberShorn->AsInteger());
    }
}

void TFrameShear::edtActualFleeceWtValidate()
{
    if (TShear* shear = Shear()) {
        SetLastUsedControl(FedtActualFleeceWt);
        shear->SetActualFleeceWeight(FedtActualFleeceWt->Value());
    }
}

void TFrameShear::edtActualPriceValidate()
{
    if (TShear* shear = Shear()) {
        SetLastUsedControl(FedtActualPrice);
        shear->SetActualPricePerKg(FedtActualPrice->Value());
    }
}

void TFrameShear::edtActualCostValidate()
{
    if (TShear* shear = Shear()) {
        SetLastUsedControl(FedtActualCost);
        shear->SetActualShearCostPerHead(FedtActualCost->Value());
    }
}

void TFrameShear::edtTypeValidate()
{
    TShear* shear = Shear();
    const int index = FedtType->ItemIndex();
    // An index below 0 means that no item is chosen. The upper bound keeps the cast below within
    // the enum's values when items and enum differ in number.
    if (!shear || index < 0 || index >= ShearTypeCount)
        return;
    SetLastUsedControl(FedtType);
    shear->SetShearType(static_cast<TShearType>(index));
}

// Validates a figure that was typed but not yet left. The base runs first, and without a shearing
// there is nothing to write to.
void TFrameShear::TidyUp()
{
    TFrameTransactionProperties::TidyUp();
    if (!Shear())
        return;
    for (TNumPanel* field : {FedtActualNumberShorn, FedtActualFleeceWt, FedtActualPrice, FedtActualCost})
        if (field->Focused() && field->Editable())
            field->ValidateIfChanged();
}
