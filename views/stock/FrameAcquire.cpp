/*
 * Shows and edits stock that come into a mob: their number, live weight and its spread, fleece
 * weight, and the pregnant and lactating shares. Refresh picks the source of the figures into
 * FShown, lets the base fill its part, then LoadDetails copies the figures to the controls and
 * settles what is visible, enabled and read-only. Edits go the other way: a control's handler
 * reaches the acquisition, or its part for the age in view, through FShown. Either may be absent,
 * so the handlers that write to the model test for it first.
 */
#include "views/stock/FrameAcquire.h"

#include "controls/fields/NumPanel.h"
#include "controls/widgets/PanelButton.h"
#include "events/EventList.h"
#include "events/acquire/Acquire.h"
#include "events/acquire/MonthEvent.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/StockFigures.h"
#include "events/mating/MatingList.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"
#include "views/stock/FrmReproNum.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Any species other than sheep and deer reads as calves.
QString OffspringWord(const TMob& Mob)
{
    switch (Mob.Species()) {
    case spSheep:
        return QStringLiteral("Lambs");
    case spDeer:
        return QStringLiteral("Fawns");
    default:
        return QStringLiteral("Calves");
    }
}

bool IsMonthEvent(const TMobEvent* Event)
{
    return Event && (Event->EventType() == etMonthInitial || Event->EventType() == etMonthFinal);
}

// A month's opening that stands for the mob's opening numbers.
bool EditsOpening(const TMobEvent* Event)
{
    return Event && Event->EventType() == etMonthInitial && Event->CanEdit();
}

} // namespace

// Members are initialised in the order the class declares them, so FpnlTopLeft has to be declared
// before the fields that take it as parent. The same holds for FpnlBottomLeft and its layout.
TFrameAcquire::TFrameAcquire(QWidget* Parent)
    : TFrameTransactionProperties(Parent), FpnlTopLeft(new QWidget(Panel3())),
      FedtNumber(EditorNumField(FpnlTopLeft, "edtNumber", QStringLiteral("Number"), qkHeadCount, 0, 150, 70)),
      FlblLambs(EditorLabel(FpnlTopLeft, "lblLambs", QStringLiteral("(Lambs at foot)"))),
      FedtLiveWt(
          EditorNumField(FpnlTopLeft, "edtLiveWt", QStringLiteral("Live Wt."), qkLiveWeight, 0, 150, 70)),
      FpnlCV(new TPanelButton(FpnlTopLeft)),
      FedtLiveCV(EditorNumField(FpnlTopLeft, "edtLiveCV", QString(), qkPercent, 0, 150, 70)),
      FedtWoolWt(EditorNumField(FpnlTopLeft, "edtWoolWt", QStringLiteral("Fleece Wt."), qkProductWeight, 2,
                                150, 70)),
      FcbxPreg(new QCheckBox(FpnlTopLeft)),
      FlblPreg(EditorLabel(FpnlTopLeft, "lblPreg", QStringLiteral("Pregnant"))),
      FedtPregPct(EditorNumField(FpnlTopLeft, "edtPregPct", QString(), qkPercent, 1, 86, 70)),
      FcbxLact(new QCheckBox(FpnlTopLeft)),
      FlblLact(EditorLabel(FpnlTopLeft, "lblLact", QStringLiteral("Lactating"))),
      FedtLactPct(EditorNumField(FpnlTopLeft, "edtLactPct", QString(), qkPercent, 1, 86, 70)),
      FpnlBottomLeft(new QWidget(Panel3())), FBottomLeftLayout(new QVBoxLayout(FpnlBottomLeft))
{
    FpnlTopLeft->setObjectName(QStringLiteral("pnlTopLeft"));
    auto* top = new QVBoxLayout(FpnlTopLeft);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(4);

    FedtNumber->SetDisplayZero(true);
    FedtNumber->SetOnValidate(Guarded([this] { edtNumberValidate(); }));
    FlblLambs->hide();
    top->addWidget(EditorRow(FpnlTopLeft, "rowNumber", {FedtNumber, FlblLambs}));

    FedtLiveWt->SetSuffix(QStringLiteral("kg"));
    FedtLiveWt->SetOnValidate(Guarded([this] { edtLiveWtValidate(); }));
    FpnlCV->setObjectName(QStringLiteral("pnlCV"));
    FpnlCV->SetCaption(QStringLiteral("CV"));
    FpnlCV->setFixedSize(26, EditorFieldHeight);
    FpnlCV->SetOnClick(Guarded([this] { pnlCVClick(); }));
    top->addWidget(EditorRow(FpnlTopLeft, "rowLiveWt", {FedtLiveWt, FpnlCV}));

    FedtLiveCV->SetSuffix(QStringLiteral("%"));
    FedtLiveCV->SetDisplayZero(true);
    FedtLiveCV->SetOnValidate(Guarded([this] { edtLiveCVValidate(); }));
    // Starts hidden; LoadDetails shows it once the CV button has set FShowCV.
    FedtLiveCV->hide();
    top->addWidget(FedtLiveCV);

    FedtWoolWt->SetSuffix(QStringLiteral("kg"));
    FedtWoolWt->SetOnValidate(Guarded([this] { edtWoolWtValidate(); }));
    top->addWidget(FedtWoolWt);

    const std::pair<QCheckBox*, bool> boxes[] = {{FcbxPreg, true}, {FcbxLact, false}};
    for (const auto& [box, pregnant] : boxes) {
        box->setObjectName(pregnant ? QStringLiteral("cbxPreg") : QStringLiteral("cbxLact"));
        // The clicked signal comes from the user's click and not from setChecked, so filling the
        // boxes in LoadDetails does not write to the model. The binding is copied under its own
        // name because a structured binding cannot be captured directly before C++20.
        connect(box, &QCheckBox::clicked, this,
                [this, pregnant = pregnant] { RunGuarded([this, pregnant] { ReproClick(pregnant); }); });
    }
    for (TNumPanel* field : {FedtPregPct, FedtLactPct}) {
        field->SetSuffix(QStringLiteral("%"));
        // A blank share is a value of its own, apart from 0: ReproValidate passes it on as
        // missing.
        field->SetAllowMissing(true);
        field->SetDisplayZero(true);
        field->SetEllipsis(true);
        // Both fields share one handler, which tells them apart by the pointer passed.
        field->SetOnEllipsisClick(Guarded([this, field] { edtReproEllipsisClick(field); }));
    }
    FedtPregPct->SetOnValidate(Guarded([this] { edtPregPctValidate(); }));
    FedtLactPct->SetOnValidate(Guarded([this] { edtLactPctValidate(); }));
    for (QLabel* label : {FlblPreg, FlblLact})
        label->setFixedWidth(60);
    LabelFollowsBox(FlblPreg, FcbxPreg);
    LabelFollowsBox(FlblLact, FcbxLact);
    top->addWidget(EditorRow(FpnlTopLeft, "rowPreg", {FcbxPreg, FlblPreg, FedtPregPct}));
    top->addWidget(EditorRow(FpnlTopLeft, "rowLact", {FcbxLact, FlblLact, FedtLactPct}));

    FpnlBottomLeft->setObjectName(QStringLiteral("pnlBottomLeft"));
    FBottomLeftLayout->setContentsMargins(0, 0, 0, 0);
    FBottomLeftLayout->setSpacing(4);
    // Both panels go in ahead of what the base has already put in the left column.
    LeftLayout()->insertWidget(0, FpnlTopLeft);
    LeftLayout()->insertWidget(1, FpnlBottomLeft);
    // An acquisition removes nothing.
    edtSold()->hide();
}

TFrameAcquire::~TFrameAcquire() = default;

void TFrameAcquire::ForgetEvent()
{
    // FShown points at the event or at its mob's opening, which this frame does not own, so it is
    // dropped before the base does its own forgetting.
    FShown = nullptr;
    TFrameTransactionProperties::ForgetEvent();
}

TAcquire* TFrameAcquire::Acquire() const
{
    // Null when nothing is shown or the figures on show offer no acquisition to edit.
    return FShown ? FShown->EditedAcquisition() : nullptr;
}

TMonthEvent* TFrameAcquire::MonthEvent() const
{
    // Null when the figures shown are not a month event, or when there are none.
    return dynamic_cast<TMonthEvent*>(FShown);
}

TAcquireAge* TFrameAcquire::Part() const
{
    TAcquire* edited = Acquire();
    // Picks the part for the age in view, so one set of fields serves both the adults and the
    // young at foot.
    return edited ? &edited->ByAge(ViewAge()) : nullptr;
}

void TFrameAcquire::Refresh()
{
    // The acquisition is known before the base fills the means, which
    // show it.
    auto* shown = dynamic_cast<TMobEvent*>(SelObject());
    // An editable month opening is replaced by the mob's Initial, so edits reach the opening
    // numbers themselves. Any other event is asked for its figures by a cross-cast, which gives
    // null if it has none.
    FShown = EditsOpening(shown) && shown->Mob() ? &shown->Mob()->Events().Initial()
                                                 : dynamic_cast<IStockFigures*>(shown);
    // The opening's own after-means would repeat its numbers.
    SetHideMeans(EditsOpening(shown));
    TFrameTransactionProperties::Refresh();
    TMobEvent* event = Event();
    TMob* mob = Mob();

    if (IsMonthEvent(event)) {
        // Refresh runs many times over a frame's life. Without the flag each run would take
        // CommentHeight off the card again.
        if (!FCommentShrunk) {
            FCommentShrunk = true;
            // The card is sized at the starting text size: the comment's
            // height now, grown with the text, would shrink it the more.
            SetCardSize(CardSize().width(), CardSize().height() - CommentHeight);
        }
        pnlComment()->hide();
    }
    // A month opening that cannot be edited fails this test and keeps the caption the base gave
    // it.
    if (TAcquire* opening = Acquire(); EditsOpening(event) && mob && opening)
        SetCaption(QStringLiteral("Initial State (") + opening->DateYearAsString() + QLatin1Char(')'));
    LoadDetails();
}

// Fills the controls in a fixed order: visibility by age and species, then values, then what may
// be edited. The read-only pass comes last because the steps before it can open fields and boxes.
void TFrameAcquire::LoadDetails()
{
    TMob* mob = Mob();
    const bool adults = ViewAge() == saMain;
    FedtWoolWt->setVisible(mob && mob->Species() == spSheep && adults);
    FlblLambs->setVisible(!adults && mob);
    if (mob)
        FlblLambs->setText(QLatin1Char('(') + OffspringWord(*mob) + QStringLiteral(" at foot)"));
    // With no figures or no mob, the values are cleared so that those of the last event do not
    // linger, and the reproduction controls are hidden.
    if (!FShown || !mob) {
        for (TNumPanel* field : {FedtNumber, FedtLiveWt, FedtWoolWt, FedtLiveCV})
            field->SetValue(0);
        FpnlCV->hide();
        for (QWidget* widget : std::initializer_list<QWidget*>{FedtPregPct, FedtLactPct, FcbxPreg, FcbxLact,
                                                               FlblPreg, FlblLact})
            widget->hide();
        return;
    }
    const TStockFigures shown = FShown->Figures(ViewAge());
    const bool any = shown.Any;
    FedtNumber->SetAsInteger(shown.Number);
    FedtLiveWt->SetDecimals(mob->DisplayLwtDecimals());
    FedtLiveWt->SetValue(shown.LiveWt);
    FedtLiveWt->SetEnabled(shown.Adults > 0);
    FedtLiveCV->setVisible(FShowCV);
    // The model keeps the spread as a fraction and the field shows a percentage: 0.12 appears as
    // 12. edtLiveCVValidate divides by 100 on the way back.
    FedtLiveCV->SetValue(shown.LiveCV * 100);
    FedtWoolWt->SetValue(shown.WoolWt);
    FedtWoolWt->SetEnabled(any);

    // Shares belong to adult females, so the whole group is hidden for males and for the young.
    const bool repro = mob->MobClass().Sex()->IsFemale() && adults;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{FedtPregPct, FedtLactPct, FcbxPreg, FcbxLact, FlblPreg, FlblLact})
        widget->setVisible(repro);
    TMatingList& matings = mob->Matings();
    const TDateTime date = shown.Date;
    const bool pregnant = matings.IsPregnant(date);
    const bool lactating = matings.IsLactating(date);
    // One entry for each share, so that pregnancy and lactation go through the same steps. Retro
    // is asked for only when the mob is in that state on the date.
    const struct
    {
        TNumPanel* Field;
        QCheckBox* Box;
        float Pct;
        bool Show;
        bool On;
        bool Retro;
    } shares[] = {{FedtPregPct, FcbxPreg, shown.PregPct, shown.ShowPreg, pregnant,
                   pregnant && matings.IsPregnantRetro(date)},
                  {FedtLactPct, FcbxLact, shown.LactPct, shown.ShowLact, lactating,
                   lactating && matings.IsLactatingRetro(date)}};
    for (const auto& share : shares) {
        // Above 100 the decimal is dropped: 85.5 keeps it, 120 does not, and exactly 100 still has
        // one.
        share.Field->SetDecimals(share.Pct > 100 ? 0 : 1);
        share.Field->SetValue(share.Pct);
        // A share can be typed when there are figures, the mob is in that state on the date, and
        // the share is asked for. The box below needs just the first two, or a cleared box could
        // not be checked again.
        const bool enabled = any && share.On && share.Show;
        share.Field->SetEnabled(enabled);
        if (enabled)
            share.Field->SetReadOnly(share.Retro);
        share.Box->setEnabled(any && share.On);
        // Lasts to the end of this pass and keeps setChecked from sending the box's signals.
        const QSignalBlocker quiet(share.Box);
        // The enabled state has to be set before this line, which reads it: a disabled box shows
        // unchecked even if the share is asked for.
        share.Box->setChecked(share.Box->isEnabled() && share.Show);
    }

    // What the model cannot take is read-only: a locked view, an event that
    // cannot be edited, a month's edge the run writes.
    const bool fixed = FrameLocked() || !Editable() || !shown.CanEdit || !Acquire();
    for (TNumPanel* field : {FedtNumber, FedtLiveWt, FedtWoolWt, FedtLiveCV})
        field->SetReadOnly(fixed);
    // Overrides the loop above, which may have made a share field writable and enabled its box.
    if (fixed) {
        for (const auto& share : shares) {
            share.Field->SetReadOnly(true);
            share.Box->setEnabled(false);
        }
    }

    FpnlCV->setVisible(any);
    FpnlCV->SetBevelled(true);
    FpnlCV->SetDown(FShowCV);
    FpnlCV->setToolTip(FShowCV ? QStringLiteral("Hide Spread") : QStringLiteral("Show Spread"));
    FpnlCV->SetColor(clBtnFace);
}

void TFrameAcquire::RefreshMeans()
{
    TFrameTransactionProperties::RefreshMeans();
    // New means can alter the figures, so the fields are filled again; with no event there is
    // nothing to reload.
    if (Event())
        LoadDetails();
}

void TFrameAcquire::edtNumberValidate()
{
    TAcquireAge* part = Part();
    if (!part)
        return;
    SetLastUsedControl(FedtNumber);
    // Read before the model is written, since a refresh set off by the change may refill the
    // field.
    const std::int32_t typed = FedtNumber->AsInteger();
    part->SetNumber(typed);
    // A change held back (the question about fixed numbers mated, cancelled)
    // wrote nothing, and no refresh follows: the field shows the number
    // kept, and the user is back in it.
    if (const std::int32_t kept = FShown ? FShown->Figures(ViewAge()).Number : typed; kept != typed) {
        // If 50 is typed and the model still holds 40, the field goes back to 40 and refuses the
        // entry. With FShown null, kept equals typed and this is passed over.
        FedtNumber->SetAsInteger(kept);
        FedtNumber->Refuse();
    }
}

void TFrameAcquire::edtLiveWtValidate()
{
    if (TAcquireAge* part = Part()) {
        SetLastUsedControl(FedtLiveWt);
        part->SetLiveWt(FedtLiveWt->Value());
        // The model cuts a weight to the mob's mature weight: the field
        // shows the weight kept.
        if (FShown)
            FedtLiveWt->SetValue(FShown->Figures(ViewAge()).LiveWt);
    }
}

void TFrameAcquire::edtWoolWtValidate()
{
    if (TAcquireAge* part = Part()) {
        SetLastUsedControl(FedtWoolWt);
        part->SetWoolWt(FedtWoolWt->Value());
    }
}

void TFrameAcquire::edtLiveCVValidate()
{
    if (TAcquireAge* part = Part()) {
        SetLastUsedControl(FedtLiveCV);
        // 15 in the field is stored as 0.15.
        part->SetLiveCV(FedtLiveCV->Value() / 100);
    }
}

void TFrameAcquire::ReproValidate(bool Pregnant)
{
    // The run's figures of a month take no share.
    TAcquire* edited = Acquire();
    if (!edited)
        return;
    TNumPanel* field = Pregnant ? FedtPregPct : FedtLactPct;
    TAcquireRepro& repro = Pregnant ? edited->Preg() : edited->Lact();
    SetLastUsedControl(field);
    // Taken before SetPct, which may lead to the field being refilled. SetMissing follows SetPct
    // so that a blank entry ends as missing, whatever number the empty field gave.
    const bool blank = field->IsMissing();
    repro.SetPct(field->Value());
    repro.SetMissing(blank);
}

void TFrameAcquire::edtPregPctValidate()
{
    ReproValidate(true);
}

void TFrameAcquire::edtLactPctValidate()
{
    ReproValidate(false);
}

void TFrameAcquire::ReproClick(bool Pregnant)
{
    // The run's figures of a month take no share.
    TAcquire* edited = Acquire();
    if (!edited)
        return;
    QCheckBox* box = Pregnant ? FcbxPreg : FcbxLact;
    TAcquireRepro& repro = Pregnant ? edited->Preg() : edited->Lact();
    SetLastUsedControl(box);
    // Checked, the share falls back to the model's; cleared, it is none.
    repro.SetShowPct(box->isChecked());
    repro.SetMissing(box->isChecked());
}

void TFrameAcquire::cbxPregClick()
{
    ReproClick(true);
}

void TFrameAcquire::cbxLactClick()
{
    ReproClick(false);
}

void TFrameAcquire::pnlCVClick()
{
    FShowCV = !FShowCV;
    // The whole frame is refreshed, and LoadDetails then shows or hides the spread field and sets
    // the button's look and tip from FShowCV.
    Refresh();
}

void TFrameAcquire::edtReproEllipsisClick(TNumPanel* Sender)
{
    if (!FShown)
        return;
    const bool pregnant = Sender == FedtPregPct;
    // Asks for the adults whatever age is in view, as the shares are theirs.
    const TStockFigures adults = FShown->Figures(saMain);
    TfrmReproNum dialog(this);
    dialog.setWindowTitle(pregnant ? QStringLiteral("Pregnancy") : QStringLiteral("Lactation"));
    dialog.SetPct(pregnant ? adults.PregPct : adults.LactPct);
    // The dialog opens at the top right corner of the field whose button was clicked.
    dialog.PlaceAt(Sender->mapToGlobal(QPoint(Sender->width(), 0)));
    dialog.exec();
}

void TFrameAcquire::TidyUp()
{
    TFrameTransactionProperties::TidyUp();
    // Only an acquisition holds the views' requests to show its shares.
    if (TAcquire* edited = Acquire()) {
        edited->Preg().Reset();
        edited->Lact().Reset();
    }
    if (!Event())
        return;
    // A number still being typed has not been validated while its field keeps the focus, so it is
    // written here before the frame is left. Read-only fields are passed over.
    for (TNumPanel* field : {FedtNumber, FedtLiveWt, FedtLiveCV, FedtWoolWt})
        if (field->Focused() && field->Editable())
            field->ValidateIfChanged();
}
