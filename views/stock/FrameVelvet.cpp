/*
 * Lays out a table of model and actual figures for one velvet event and carries entries back to
 * that event. Refresh lets the base bring the mob up to date, then copies the figures from the
 * event into the fields and sets which can be edited. Four handlers, attached in the constructor,
 * each write one actual figure to the event. TidyUp commits a figure still being typed. The event
 * is fetched anew through Velvet() each time and is not kept.
 */
#include "views/stock/FrameVelvet.h"

#include "controls/fields/NumPanel.h"
#include "core/farm/Plan.h"
#include "events/husbandry/Velvet.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

// The fields are made as children of Panel3() here, and the body then places them in a grid of
// their own, where the layout takes over their parentage.
TFrameVelvet::TFrameVelvet(QWidget* Parent)
    : TFrameTransactionProperties(Parent),
      FLabel1(EditorLabel(Panel3(), "Label1", QStringLiteral("Velveting"))),
      FLabel2(EditorLabel(Panel3(), "Label2", QStringLiteral("Cost $/hd"))),
      FPanel2(EditorColumnHead(Panel3(), "Panel2", QStringLiteral("Model"), 60)),
      FlblOverride(EditorColumnHead(Panel3(), "lblOverride", QStringLiteral("Override"), 60)),
      FedtModelNumber(EditorNumField(Panel3(), "edtModelNumber", QStringLiteral("No. Velveted"), qkHeadCount,
                                     0, 130, 60)),
      FedtModelVelvetWt(EditorNumField(Panel3(), "edtModelVelvetWt", QStringLiteral("Velvet kg/hd"),
                                       qkProductWeight, 2, 130, 60)),
      FedtModelPrice(
          EditorNumField(Panel3(), "edtModelPrice", QStringLiteral("Velvet $/kg"), qkPrice, 2, 130, 60)),
      FedtModelCost(EditorNumField(Panel3(), "edtModelCost", QString(), qkPrice, 2, 62, 60)),
      FedtActualNumber(EditorNumField(Panel3(), "edtActualNumber", QString(), qkHeadCount, 0, 62, 60)),
      FedtActualVelvetWt(
          EditorNumField(Panel3(), "edtActualVelvetWt", QString(), qkProductWeight, 2, 62, 60)),
      FedtActualPrice(EditorNumField(Panel3(), "edtActualPrice", QString(), qkPrice, 2, 62, 60)),
      FedtActualCost(EditorNumField(Panel3(), "edtActualCost", QString(), qkPrice, 2, 62, 60)),
      FedtTotVelvet(EditorNumField(Panel3(), "edtTotVelvet", QStringLiteral("Total Velvet"), qkWeightTotal, 0,
                                   130, 60)),
      FedtTotPrice(EditorNumField(Panel3(), "edtTotPrice", QStringLiteral("Income"), qkMoney, 0, 130, 60)),
      FedtTotCost(EditorNumField(Panel3(), "edtTotCost", QStringLiteral("Total Cost"), qkMoney, 0, 130, 60))
{
    SetPageName(QStringLiteral("Velveting"));
    SetPageTitle(QStringLiteral("Velveting"));
    // The model figures and the totals are results, so they are closed to typing once and for all
    // here; Refresh later decides on the four actual fields alone. They are also set to display a
    // zero.
    for (TNumPanel* field : {FedtModelNumber, FedtModelVelvetWt, FedtModelPrice, FedtModelCost, FedtTotVelvet,
                             FedtTotPrice, FedtTotCost}) {
        field->SetReadOnly(true);
        field->SetDisplayZero(true);
    }
    FedtTotVelvet->SetSuffix(QStringLiteral("kg"));
    FedtTotPrice->SetPrefix(QStringLiteral("$"));
    FedtTotCost->SetPrefix(QStringLiteral("$"));

    auto* table = new QWidget(Panel3());
    table->setObjectName(QStringLiteral("pnlVelvet"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    // The first column shares its heading cell between the title on the left and the model heading
    // on the right. Rows 1 to 4 set each model figure beside its actual one; rows 5 to 7 hold
    // totals, which have no actual counterpart.
    grid->addWidget(FLabel1, 0, 0, Qt::AlignLeft);
    grid->addWidget(FPanel2, 0, 0, Qt::AlignRight);
    grid->addWidget(FlblOverride, 0, 1, Qt::AlignRight);
    grid->addWidget(FedtModelNumber, 1, 0, Qt::AlignRight);
    grid->addWidget(FedtActualNumber, 1, 1);
    grid->addWidget(FedtModelVelvetWt, 2, 0, Qt::AlignRight);
    grid->addWidget(FedtActualVelvetWt, 2, 1);
    grid->addWidget(FedtModelPrice, 3, 0, Qt::AlignRight);
    grid->addWidget(FedtActualPrice, 3, 1);
    // The cost field has an empty caption of its own, so it is joined in a row with the label that
    // names it.
    grid->addWidget(EditorRow(table, "rowCost", {FLabel2, FedtModelCost}), 4, 0, Qt::AlignRight);
    grid->addWidget(FedtActualCost, 4, 1);
    grid->addWidget(FedtTotVelvet, 5, 0, Qt::AlignRight);
    grid->addWidget(FedtTotPrice, 6, 0, Qt::AlignRight);
    grid->addWidget(FedtTotCost, 7, 0, Qt::AlignRight);
    // Position 0 puts the table above whatever the base has already placed in the left layout.
    LeftLayout()->insertWidget(0, table);

    FedtActualNumber->SetOnValidate(Guarded([this] { edtActualNumberValidate(); }));
    FedtActualVelvetWt->SetOnValidate(Guarded([this] { edtActualVelvetWtValidate(); }));
    FedtActualPrice->SetOnValidate(Guarded([this] { edtActualPriceValidate(); }));
    FedtActualCost->SetOnValidate(Guarded([this] { edtActualCostValidate(); }));
}

TFrameVelvet::~TFrameVelvet() = default;

// Null when there is no event or it is not a velvet event. The handlers, Refresh and TidyUp all
// test for this.
TVelvet* TFrameVelvet::Velvet() const
{
    return dynamic_cast<TVelvet*>(Event());
}

void TFrameVelvet::Refresh()
{
    // The base runs the mob first, so the model's figures are current.
    TFrameTransactionProperties::Refresh();
    // Fetched after the base refresh, so the figures read below are those left by the run.
    TVelvet* velvet = Velvet();
    const TPlan* plan = Mob() ? GetPlanOf(Mob()) : nullptr;
    // The heading of the actual column takes its wording from the plan; without a mob there is no
    // plan to ask and the fixed word is used.
    FlblOverride->setText(plan ? plan->OverrideLabel() : QStringLiteral("Override"));
    if (velvet) {
        FedtActualNumber->SetAsInteger(velvet->ActualNumberVelveted());
        FedtActualVelvetWt->SetValue(velvet->ActualVelvetWeight());
        FedtActualPrice->SetValue(velvet->ActualPricePerKg());
        FedtActualCost->SetValue(velvet->ActualCostPerHead());
        FedtModelNumber->SetAsInteger(velvet->ModelNumberVelveted());
        FedtModelVelvetWt->SetValue(velvet->ModelVelvetWeight());
        FedtModelPrice->SetValue(velvet->ModelPricePerKg());
        FedtModelCost->SetValue(velvet->ModelCostPerHead());
        FedtTotVelvet->SetValue(velvet->TotalVelvet());
        FedtTotPrice->SetValue(velvet->TotalPrice());
        FedtTotCost->SetValue(velvet->TotalCost());
    }
    const bool locked = FrameLocked();
    // The fields are closed for two reasons, told apart by colour: a locked frame gets the
    // read-only colour, while a missing event alone gives the plain button face.
    for (TNumPanel* field : {FedtActualNumber, FedtActualVelvetWt, FedtActualPrice, FedtActualCost})
        ShowReadOnly(field, locked || !velvet, locked ? clReadOnlyField : clBtnFace);
}

// As in the three handlers that follow, the field is noted as the last one used before its value
// goes to the event. Without a velvet event neither step is taken.
void TFrameVelvet::edtActualNumberValidate()
{
    if (TVelvet* velvet = Velvet()) {
        SetLastUsedControl(FedtActualNumber);
        velvet->SetActualNumberVelveted(FedtActualNumber->AsInteger());
    }
}

void TFrameVelvet::edtActualVelvetWtValidate()
{
    if (TVelvet* velvet = Velvet()) {
        SetLastUsedControl(FedtActualVelvetWt);
        velvet->SetActualVelvetWeight(FedtActualVelvetWt->Value());
    }
}

void TFrameVelvet::edtActualPriceValidate()
{
    if (TVelvet* velvet = Velvet()) {
        SetLastUsedControl(FedtActualPrice);
        velvet->SetActualPricePerKg(FedtActualPrice->Value());
    }
}

void TFrameVelvet::edtActualCostValidate()
{
    if (TVelvet* velvet = Velvet()) {
        SetLastUsedControl(FedtActualCost);
        velvet->SetActualCostPerHead(FedtActualCost->Value());
    }
}

// A field that still has the focus may hold an entry not yet written to the event. It is validated
// here if changed, after the base has tidied up; fields that are read-only are left alone.
void TFrameVelvet::TidyUp()
{
    TFrameTransactionProperties::TidyUp();
    if (!Velvet())
        return;
    for (TNumPanel* field : {FedtActualNumber, FedtActualVelvetWt, FedtActualPrice, FedtActualCost})
        if (field->Focused() && field->Editable())
            field->ValidateIfChanged();
}
