/*
 * Shows and edits a transfer in beside its sending mob, keeping the two sides of the transfer in
 * step. Refresh and RefreshMeans both end in LoadTransfer, which fills the source name and prices
 * and works out which fields may be edited. Edits run the other way: a validated price is written
 * to the part shown and to the sending side's group of the same age, and weights and comments are
 * passed on after the base class has handled them. Everything is fetched afresh from the current
 * event at each call, so each handler copes with there being no transfer or no sending event.
 */
#include "views/stock/FrameTransferIn.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/farm/Plan.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The palette is copied, changed and set back, since a change to the copy alone would not reach
// the widget. Base is the role Qt paints behind text entry.
void PaintBase(QWidget* Widget, bool ReadOnly)
{
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::Base, ColorToQColor(ReadOnly ? clReadOnlyField : clWindow));
    Widget->setPalette(palette);
}

} // namespace

TFrameTransferIn::TFrameTransferIn(QWidget* Parent)
    : TFrameAcquire(Parent), FlblFrom(EditorLabel(pnlBottomLeft(), "lblFrom", QStringLiteral("From"))),
      FpnlSource(EditorLabel(pnlBottomLeft(), "pnlSource", QString())),
      FlblInternalPrice1(EditorLabel(pnlBottomLeft(), "lblInternalPrice1", QStringLiteral("Internal"))),
      FlblInternalPrice2(EditorLabel(pnlBottomLeft(), "lblInternalPrice2", QStringLiteral("Price:"))),
      FLabel3(EditorLabel(pnlBottomLeft(), "Label3", QStringLiteral("I"))),
      FPrices(TPriceBlock::Make(pnlBottomLeft(), "edt", "edtActual"))
{
    FpnlSource->setAutoFillBackground(true);
    PaintBackground(FpnlSource, clReadOnlyField);
    FpnlSource->setFrameShape(QFrame::Panel);
    FpnlSource->setFrameShadow(QFrame::Sunken);
    FpnlSource->setFixedHeight(EditorFieldHeight);
    FpnlSource->setMinimumWidth(150);
    BottomLeftLayout()->addWidget(EditorRow(pnlBottomLeft(), "rowSource", {FlblFrom, FpnlSource}));
    auto* internal = new QWidget(pnlBottomLeft());
    auto* words = new QVBoxLayout(internal);
    words->setContentsMargins(0, 0, 0, 0);
    words->setSpacing(0);
    words->addWidget(FlblInternalPrice1);
    words->addWidget(FlblInternalPrice2);
    // Both go in grid cell 0,0, held apart only by their left and right alignment.
    FPrices.Layout->addWidget(internal, 0, 0, Qt::AlignLeft);
    FPrices.Layout->addWidget(FLabel3, 0, 0, Qt::AlignRight);
    BottomLeftLayout()->addWidget(FPrices.Panel);
    // Each callback keeps its own copy of i, which later picks both the field and its price form
    // in ActualPriceValidate.
    for (int i = 0; i < 3; ++i)
        FPrices.Actual[static_cast<std::size_t>(i)]->SetOnValidate(
            Guarded([this, i] { ActualPriceValidate(i); }));
}

TFrameTransferIn::~TFrameTransferIn() = default;

// Null when there is no acquire event or it is of another kind; callers must test it.
TTransferIn* TFrameTransferIn::TransferIn() const
{
    return dynamic_cast<TTransferIn*>(Acquire());
}

// The price is updated between the base refresh and LoadTransfer, so that the fields show the new
// figures rather than the earlier ones.
void TFrameTransferIn::Refresh()
{
    TFrameAcquire::Refresh();
    if (TTransferIn* transfer = TransferIn())
        transfer->UpdatePrice();
    LoadTransfer();
}

void TFrameTransferIn::LoadTransfer()
{
    TTransferIn* transfer = TransferIn();
    TAcquireAge* part = Part();
    const bool locked = FrameLocked();
    // Only the name and prices are emptied here; visibility and read-only states stay as last set.
    if (!transfer || !part) {
        FpnlSource->clear();
        FPrices.ShowNone();
        return;
    }
    TRemoteMob& source = transfer->Source();
    FpnlSource->setText(source.Name());
    const bool valued = source.Valued();
    const bool sourceFound = transfer->SourceEvent() != nullptr;
    if (valued) {
        FPrices.ShowForm(part->HasActualPrice(), part->UserField());
        FPrices.Show(part->ModelPricePerKg(), part->ModelPricePerHead(), part->ModelPriceTotal(),
                     part->HasActualPrice(), part->ActualPricePerKg(), part->ActualPricePerHead(),
                     part->ActualPriceTotal());
        // Typing a price needs a sending event as well, because ActualPriceValidate writes to both
        // sides. The check on shared at the end can still lock these fields, but never opens them.
        FPrices.SetActualReadOnly(locked || !transfer->CanEdit() || !sourceFound);
    }
    const TPlan* plan = Mob() ? GetPlanOf(Mob()) : nullptr;
    FPrices.lblOverride->setText(plan ? plan->OverrideLabel() : QStringLiteral("Actual"));
    FPrices.Panel->setVisible(valued);
    for (QLabel* label : {FlblInternalPrice1, FlblInternalPrice2, FLabel3})
        label->setVisible(valued);

    // The sending mob's transfer out decides the date and the numbers.
    const bool offFarm = source.OffFarm();
    const bool own = !locked && offFarm;
    edtDate()->SetReadOnly(!own);
    PaintBase(edtDate(), !own);
    edtNumber()->SetReadOnly(!own);
    // This only locks: when own is true, these fields keep the state they already had.
    if (!own) {
        for (TNumPanel* field : {edtPregPct(), edtLactPct()})
            field->SetReadOnly(true);
        for (QCheckBox* box : {cbxPreg(), cbxLact()})
            box->setEnabled(false);
    }
    // Wider than own: unlocked, with a source on the farm whose event is found, own is false but
    // shared is true, so date and number are locked while the weights stay open.
    const bool shared = !locked && (offFarm || source.Event().Found());
    for (TNumPanel* field : {edtLiveWt(), edtWoolWt()}) {
        field->SetReadOnly(!shared);
        field->SetReadOnlyColor(locked ? clReadOnlyField : clBtnFace);
    }
    edtComment()->setReadOnly(!shared || !Editable());
    PaintBase(edtComment(), edtComment()->isReadOnly());
    if (!shared)
        FPrices.SetActualReadOnly(true);
}

// The base class goes first, so that the locks LoadTransfer sets are the ones that stand.
void TFrameTransferIn::RefreshMeans()
{
    TFrameAcquire::RefreshMeans();
    LoadTransfer();
}

void TFrameTransferIn::edtLiveWtValidate()
{
    TFrameAcquire::edtLiveWtValidate();
    TTransferIn* transfer = TransferIn();
    // The sending side's group of the part shown: a weight typed with the
    // offspring shown is theirs, not their dams'.
    if (TTransferOut* out = transfer ? transfer->SourceEvent() : nullptr)
        out->Sold(ViewAge()).SetActualLiveWt(edtLiveWt()->Value());
}

// Form indexes both FPrices.Actual and TPriceBlock::Forms, so it must be 0 to 2 and the two must
// keep the same order. Without a sending event only the part shown is written.
void TFrameTransferIn::ActualPriceValidate(int Form)
{
    TTransferIn* transfer = TransferIn();
    TAcquireAge* part = Part();
    if (!transfer || !part)
        return;
    TNumPanel* field = FPrices.Actual[static_cast<std::size_t>(Form)];
    SetLastUsedControl(field);
    const bool blank = field->IsMissing();
    const float value = field->Value();
    TTransferOut* out = transfer->SourceEvent();
    TDisposeAge* sold = out ? &out->Sold(ViewAge()) : nullptr;
    switch (TPriceBlock::Forms[static_cast<std::size_t>(Form)]) {
    case pufPricePerKg:
        part->SetActualPricePerKg(value);
        if (sold)
            sold->SetActualPricePerKg(value);
        break;
    case pufPricePerHead:
        part->SetActualPricePerHead(value);
        if (sold)
            sold->SetActualPricePerHead(value);
        break;
    default:
        part->SetActualPriceTotal(value);
        if (sold)
            sold->SetActualPriceTotal(value);
        break;
    }
    // A blank field clears the flag on both sides, so the price passed on above does not count as
    // an actual one.
    part->SetHasActualPrice(!blank);
    if (sold)
        sold->SetHasActualPrice(!blank);
}

void TFrameTransferIn::edtActualPricePerKgValidate()
{
    ActualPriceValidate(0);
}

void TFrameTransferIn::edtActualPricePerHeadValidate()
{
    ActualPriceValidate(1);
}

void TFrameTransferIn::edtActualPriceTotalValidate()
{
    ActualPriceValidate(2);
}

// Whether the comment changed is asked before the base handler runs, but the text is read from the
// transfer afterwards, so the sending event gets what the base class stored.
void TFrameTransferIn::edtCommentExit()
{
    const bool changed = CommentChanged();
    TFrameAcquire::edtCommentExit();
    TTransferIn* transfer = TransferIn();
    if (!changed || !transfer)
        return;
    if (TTransferOut* out = transfer->SourceEvent())
        out->SetComment(transfer->Comment());
}

// Commits a price still being typed, whose field has not yet lost the focus. Read-only fields are
// passed over.
void TFrameTransferIn::TidyUp()
{
    TFrameAcquire::TidyUp();
    if (!Event())
        return;
    for (TNumPanel* field : FPrices.Actual)
        if (field->Focused() && field->Editable())
            field->ValidateIfChanged();
}
