#include "views/stock/FrameAcquire.h"

#include "controls/fields/NumPanel.h"
#include "controls/widgets/PanelButton.h"
#include "events/EventList.h"
#include "events/acquire/Acquire.h"
#include "events/acquire/MonthInitial.h"
#include "events/acquire/Purchase.h"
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
    FedtLiveCV->hide();
    top->addWidget(FedtLiveCV);

    FedtWoolWt->SetSuffix(QStringLiteral("kg"));
    FedtWoolWt->SetOnValidate(Guarded([this] { edtWoolWtValidate(); }));
    top->addWidget(FedtWoolWt);

    const std::pair<QCheckBox*, bool> boxes[] = {{FcbxPreg, true}, {FcbxLact, false}};
    for (const auto& [box, pregnant] : boxes) {
        box->setObjectName(pregnant ? QStringLiteral("cbxPreg") : QStringLiteral("cbxLact"));
        connect(box, &QCheckBox::clicked, this,
                [this, pregnant = pregnant] { RunGuarded([this, pregnant] { ReproClick(pregnant); }); });
    }
    for (TNumPanel* field : {FedtPregPct, FedtLactPct}) {
        field->SetSuffix(QStringLiteral("%"));
        field->SetAllowMissing(true);
        field->SetDisplayZero(true);
        field->SetEllipsis(true);
        field->SetOnEllipsisClick(Guarded([this, field] { edtReproEllipsisClick(field); }));
    }
    FedtPregPct->SetOnValidate(Guarded([this] { edtPregPctValidate(); }));
    FedtLactPct->SetOnValidate(Guarded([this] { edtLactPctValidate(); }));
    for (QLabel* label : {FlblPreg, FlblLact})
        label->setFixedWidth(60);
    top->addWidget(EditorRow(FpnlTopLeft, "rowPreg", {FcbxPreg, FlblPreg, FedtPregPct}));
    top->addWidget(EditorRow(FpnlTopLeft, "rowLact", {FcbxLact, FlblLact, FedtLactPct}));

    FpnlBottomLeft->setObjectName(QStringLiteral("pnlBottomLeft"));
    FBottomLeftLayout->setContentsMargins(0, 0, 0, 0);
    FBottomLeftLayout->setSpacing(4);
    LeftLayout()->insertWidget(0, FpnlTopLeft);
    LeftLayout()->insertWidget(1, FpnlBottomLeft);
    // An acquisition removes nothing.
    edtSold()->hide();
}

TFrameAcquire::~TFrameAcquire() = default;

void TFrameAcquire::ForgetEvent()
{
    FAcquire = nullptr;
    FMonth = nullptr;
    TFrameTransactionProperties::ForgetEvent();
}

TAcquireAge* TFrameAcquire::Part() const
{
    return FAcquire ? &FAcquire->ByAge(ViewAge()) : nullptr;
}

void TFrameAcquire::Refresh()
{
    // The acquisition is known before the base fills the means, which
    // show it.
    auto* shown = dynamic_cast<TMobEvent*>(SelObject());
    FAcquire = dynamic_cast<TAcquire*>(shown);
    FMonth = nullptr;
    if (EditsOpening(shown) && shown->Mob())
        FAcquire = &shown->Mob()->Events().Initial();
    else if (!FAcquire)
        FMonth = dynamic_cast<TMonthEvent*>(shown);
    // The opening's own after-means would repeat its numbers.
    SetHideMeans(EditsOpening(shown));
    TFrameTransactionProperties::Refresh();
    TMobEvent* event = Event();
    TMob* mob = Mob();

    if (IsMonthEvent(event)) {
        if (!FCommentShrunk) {
            FCommentShrunk = true;
            SetCardSize(PanelBack()->width(), PanelBack()->height() - pnlComment()->height());
        }
        pnlComment()->hide();
    }
    if (EditsOpening(event) && mob && FAcquire)
        SetCaption(QStringLiteral("Initial State (") + FAcquire->DateYearAsString() + QLatin1Char(')'));
    LoadDetails();
}

namespace {

// What the editor shows of an acquisition or of a month's edge.
struct TShownFigures
{
    std::int32_t Adults = 0;
    std::int32_t Number = 0;
    float LiveWt = 0;
    float LiveCV = 0;
    float WoolWt = 0;
    float PregPct = 0;
    float LactPct = 0;
    bool ShowPreg = false;
    bool ShowLact = false;
    bool Any = false;
    bool CanEdit = false;
    TDateTime Date = 0;
};

TShownFigures FiguresOf(TAcquire& Event, TAcquireAge& Part)
{
    return {Event.Adult().Number(), Part.Number(),      Part.LiveWt(),      Part.LiveCV(),
            Part.WoolWt(),          Event.Preg().Pct(), Event.Lact().Pct(), Event.Preg().ShowPct(),
            Event.Lact().ShowPct(), Event.Any(),        Event.CanEdit(),    Event.EventDate()};
}

TShownFigures FiguresOf(TMonthEvent& Event, TMonthAge Part)
{
    return {Event.Number(),      Part.Number(),   Part.LiveWt(),   Part.LiveCV(),
            Part.WoolWt(),       Event.PregPct(), Event.LactPct(), Event.PregPct() > 0,
            Event.LactPct() > 0, Event.Any(),     Event.CanEdit(), Event.EventDate()};
}

} // namespace

void TFrameAcquire::LoadDetails()
{
    TMob* mob = Mob();
    TAcquireAge* part = Part();
    const bool adults = ViewAge() == saMain;
    FedtWoolWt->setVisible(mob && mob->Species() == spSheep && adults);
    FlblLambs->setVisible(!adults && mob);
    if (mob)
        FlblLambs->setText(QLatin1Char('(') + OffspringWord(*mob) + QStringLiteral(" at foot)"));
    if (!((FAcquire && part) || FMonth) || !mob) {
        for (TNumPanel* field : {FedtNumber, FedtLiveWt, FedtWoolWt, FedtLiveCV})
            field->SetValue(0);
        FpnlCV->hide();
        for (QWidget* widget : std::initializer_list<QWidget*>{FedtPregPct, FedtLactPct, FcbxPreg, FcbxLact,
                                                               FlblPreg, FlblLact})
            widget->hide();
        return;
    }
    const TShownFigures shown =
        FAcquire ? FiguresOf(*FAcquire, *part) : FiguresOf(*FMonth, FMonth->ByAge(ViewAge()));
    const bool any = shown.Any;
    FedtNumber->SetAsInteger(shown.Number);
    FedtLiveWt->SetDecimals(mob->DisplayLwtDecimals());
    FedtLiveWt->SetValue(shown.LiveWt);
    FedtLiveWt->SetEnabled(shown.Adults > 0);
    FedtLiveCV->setVisible(FShowCV);
    FedtLiveCV->SetValue(shown.LiveCV * 100);
    FedtWoolWt->SetValue(shown.WoolWt);
    FedtWoolWt->SetEnabled(any);

    const bool repro = mob->MobClass().Sex()->IsFemale() && adults;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{FedtPregPct, FedtLactPct, FcbxPreg, FcbxLact, FlblPreg, FlblLact})
        widget->setVisible(repro);
    TMatingList& matings = mob->Matings();
    const TDateTime date = shown.Date;
    const bool pregnant = matings.IsPregnant(date);
    const bool lactating = matings.IsLactating(date);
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
        share.Field->SetDecimals(share.Pct > 100 ? 0 : 1);
        share.Field->SetValue(share.Pct);
        const bool enabled = any && share.On && share.Show;
        share.Field->SetEnabled(enabled);
        if (enabled)
            share.Field->SetReadOnly(share.Retro);
        share.Box->setEnabled(any && share.On);
        const QSignalBlocker quiet(share.Box);
        share.Box->setChecked(share.Box->isEnabled() && share.Show);
    }

    // What the model cannot take is read-only: a locked view, an event that
    // cannot be edited, a month's edge the run writes.
    const bool fixed = FrameLocked() || !Editable() || !shown.CanEdit || !FAcquire;
    for (TNumPanel* field : {FedtNumber, FedtLiveWt, FedtWoolWt, FedtLiveCV})
        field->SetReadOnly(fixed);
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
    if (Event())
        LoadDetails();
}

void TFrameAcquire::edtNumberValidate()
{
    if (TAcquireAge* part = Part()) {
        SetLastUsedControl(FedtNumber);
        part->SetNumber(FedtNumber->AsInteger());
    }
}

void TFrameAcquire::edtLiveWtValidate()
{
    if (TAcquireAge* part = Part()) {
        SetLastUsedControl(FedtLiveWt);
        part->SetLiveWt(FedtLiveWt->Value());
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
        part->SetLiveCV(FedtLiveCV->Value() / 100);
    }
}

void TFrameAcquire::ReproValidate(bool Pregnant)
{
    if (!FAcquire)
        return;
    TNumPanel* field = Pregnant ? FedtPregPct : FedtLactPct;
    TAcquireRepro& repro = Pregnant ? FAcquire->Preg() : FAcquire->Lact();
    SetLastUsedControl(field);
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
    if (!FAcquire)
        return;
    QCheckBox* box = Pregnant ? FcbxPreg : FcbxLact;
    TAcquireRepro& repro = Pregnant ? FAcquire->Preg() : FAcquire->Lact();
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
    Refresh();
}

void TFrameAcquire::edtReproEllipsisClick(TNumPanel* Sender)
{
    if (!FAcquire)
        return;
    const bool pregnant = Sender == FedtPregPct;
    TfrmReproNum dialog(this);
    dialog.setWindowTitle(pregnant ? QStringLiteral("Pregnancy") : QStringLiteral("Lactation"));
    dialog.SetRepro(pregnant ? &FAcquire->Preg() : &FAcquire->Lact());
    dialog.PlaceAt(Sender->mapToGlobal(QPoint(Sender->width(), 0)));
    dialog.exec();
}

void TFrameAcquire::TidyUp()
{
    TFrameTransactionProperties::TidyUp();
    if (FAcquire) {
        FAcquire->Preg().Reset();
        FAcquire->Lact().Reset();
    }
    if (!Event())
        return;
    for (TNumPanel* field : {FedtNumber, FedtLiveWt, FedtLiveCV, FedtWoolWt})
        if (field->Focused() && field->Editable())
            field->ValidateIfChanged();
}
