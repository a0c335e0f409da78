/*
 * Edits a purchase on top of the general acquisition editor, adding a price block and a conversion
 * to a transfer in. Refresh and RefreshMeans both go through LoadPrices, which ends in
 * ShowReadOnlyStates, so the field locks are renewed whenever the prices are. A price typed by the
 * user takes the opposite path, through ActualPriceValidate into the current age part.
 */
#include "views/stock/FramePurchase.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFramePurchase::TFramePurchase(QWidget* Parent)
    : TFrameAcquire(Parent), FPrices(TPriceBlock::Make(pnlBottomLeft(), "edt", "edtActual"))
{
    BottomLeftLayout()->addWidget(FPrices.Panel);
    for (int i = 0; i < 3; ++i)
        FPrices.Actual[static_cast<std::size_t>(i)]->SetOnValidate(
            Guarded([this, i] { ActualPriceValidate(i); }));
    FPrices.Panel->hide();
}

TFramePurchase::~TFramePurchase() = default;

// Gives nullptr when there is no event or it is not a purchase, so callers test the result before
// using it.
TPurchase* TFramePurchase::Purchase() const
{
    return dynamic_cast<TPurchase*>(Acquire());
}

void TFramePurchase::Refresh()
{
    TFrameAcquire::Refresh();
    LoadPrices();
    const TPlan* plan = Mob() ? GetPlanOf(Mob()) : nullptr;
    FPrices.lblOverride->setText(plan ? plan->OverrideLabel() : QStringLiteral("Actual"));
    const TPurchase* purchase = Purchase();
    const bool imported = purchase && purchase->CRS().Any();
    edtDate()->SetReadOnly(FrameLocked() || imported || !purchase);
    QPalette palette = edtDate()->palette();
    palette.setColor(QPalette::Base, ColorToQColor(edtDate()->ReadOnly() ? clReadOnlyField : clWindow));
    edtDate()->setPalette(palette);
}

// Works out which fields are locked and in which colour. CRS data locks the number but not the
// weights, which follow the frame lock and CanEdit. The colour tells the cases apart: a purchase
// without CRS data that fails CanEdit in an unlocked frame gets clBtnFace, while a locked frame or
// CRS data gives clReadOnlyField.
void TFramePurchase::ShowReadOnlyStates()
{
    TPurchase* purchase = Purchase();
    const bool locked = FrameLocked();
    const bool fixed = locked || !purchase || !purchase->CanEdit();
    const bool imported = purchase && purchase->CRS().Any();
    edtNumber()->SetReadOnly(fixed || imported);
    for (TNumPanel* field : {edtLiveWt(), edtWoolWt()}) {
        field->SetReadOnly(fixed);
        field->SetReadOnlyColor(locked || imported ? clReadOnlyField : clBtnFace);
    }
    for (TNumPanel* field : FPrices.Actual)
        field->SetReadOnlyColor(locked || imported ? clReadOnlyField : clBtnFace);
    edtComment()->setReadOnly(fixed || !Editable());
}

void TFramePurchase::LoadPrices()
{
    TPurchase* purchase = Purchase();
    TAcquireAge* part = Part();
    if (purchase && part) {
        FPrices.ShowForm(part->HasActualPrice(), part->UserField());
        // Price figures are loaded for a store purchase alone; another source blanks the block, as
        // does a missing purchase or part.
        if (purchase->Source1() != psStore) {
            FPrices.ShowNone();
        } else {
            FPrices.Show(part->ModelPricePerKg(), part->ModelPricePerHead(), part->ModelPriceTotal(),
                         part->HasActualPrice(), part->ActualPricePerKg(), part->ActualPricePerHead(),
                         part->ActualPriceTotal());
            FPrices.SetActualReadOnly(FrameLocked() || !purchase->CanEdit() || purchase->CRS().Any());
        }
    } else {
        FPrices.ShowNone();
    }
    ShowReadOnlyStates();
    // The purchase editor shows no prices.
    FPrices.Panel->hide();
}

void TFramePurchase::RefreshMeans()
{
    TFrameAcquire::RefreshMeans();
    LoadPrices();
}

// Form is an index shared by the Actual fields and TPriceBlock::Forms. The three wrappers below
// pass 0 for per kg, 1 for per head and 2 for the total, so Forms has to keep that order.
void TFramePurchase::ActualPriceValidate(int Form)
{
    TAcquireAge* part = Part();
    if (!part)
        return;
    TNumPanel* field = FPrices.Actual[static_cast<std::size_t>(Form)];
    SetLastUsedControl(field);
    const bool blank = field->IsMissing();
    switch (TPriceBlock::Forms[static_cast<std::size_t>(Form)]) {
    case pufPricePerKg:
        part->SetActualPricePerKg(field->Value());
        break;
    case pufPricePerHead:
        part->SetActualPricePerHead(field->Value());
        break;
    default:
        part->SetActualPriceTotal(field->Value());
        break;
    }
    // Written last so that the field's blank state decides, whatever the setter did. Clearing the
    // per-head field still sends its Value() to the part, but the part ends with no actual price.
    part->SetHasActualPrice(!blank);
}

void TFramePurchase::edtActualPricePerKgValidate()
{
    ActualPriceValidate(0);
}

void TFramePurchase::edtActualPricePerHeadValidate()
{
    ActualPriceValidate(1);
}

void TFramePurchase::edtActualPriceTotalValidate()
{
    ActualPriceValidate(2);
}

// Replaces the purchase with a transfer in on the same list and returns it, or returns nullptr and
// changes nothing when there is no purchase, no list, or the purchase is the list's initial event.
TTransferIn* TFramePurchase::btnConvertToTransferClick()
{
    TPurchase* purchase = Purchase();
    TEventList* list = purchase ? purchase->List() : nullptr;
    if (!list || purchase == &list->Initial())
        return nullptr;
    auto* transfer = list->AddEvent<TTransferIn>();
    transfer->SetEventDate(purchase->EventDate());
    transfer->SetComment(purchase->Comment());
    transfer->CopyFromPurchase(*purchase);
    transfer->Preg().Assign(purchase->Preg());
    transfer->Lact().Assign(purchase->Lact());
    // The purchase goes: nothing here touches it again.
    ForgetEvent();
    // Deleted only after the transfer has copied everything from it and the frame has let go of
    // it. The sets are refreshed last, when the list no longer holds both events.
    list->DeleteEvent(purchase);
    list->RefreshSets();
    return transfer;
}

void TFramePurchase::TidyUp()
{
    TFrameAcquire::TidyUp();
    if (!Event())
        return;
    // A price still being typed has not been validated by leaving its field, so the focused field
    // is validated here, before the edit is lost.
    for (TNumPanel* field : FPrices.Actual)
        if (field->Focused() && field->Editable())
            field->ValidateIfChanged();
}
