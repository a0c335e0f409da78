/*
 * Lets the user change one cover measurement: its date, its farm average or, through the
 * calculator, its covers by paddock. Refresh takes the selected object as the event, looks up its
 * plan and loads the fields; the fields' handlers then write back to that same event. FEvent and
 * FPlan are borrowed pointers set by Refresh, and the handlers do nothing while FEvent is null or
 * the frame is locked. Refresh therefore has to run after another object is selected, before the
 * handlers can act on it.
 */
#include "views/pasture/FrameCoverEvent.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/widgets/Faces.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "pasture/CoverData.h"
#include "shell/main/Guard.h"
#include "views/pasture/FrmCoverCalc.h"
#include "views/pasture/ViewTools.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {

constexpr TColor FrameColor = 11638147;
constexpr TColor CoverEventReadOnlyDateColor = 14745599;
constexpr int PanelWidth = 270;
constexpr int PanelHeight = 92;

} // namespace

TFrameCoverEvent::TFrameCoverEvent(QWidget* Parent)
    : TFrameDisplay(Parent), FpnlFields(new QFrame(this)), FedtDate(new TTavlDateEdit(FpnlFields)),
      FedtCover(new TNumPanel(FpnlFields)),
      FbtnCalculate(new QPushButton(QStringLiteral("Calculate..."), FpnlFields))
{
    Header()->setVisible(false);
    // Nothing of an editor this small prints or exports.
    SetShowDock(false);
    FpnlFields->setObjectName(QStringLiteral("pnlFields"));
    FpnlFields->setAutoFillBackground(true);
    // The black outline is the frame's own: a style sheet would take over the
    // panel's colour and its fields' fonts.
    FpnlFields->setFrameStyle(QFrame::Box | QFrame::Plain);
    FpnlFields->resize(PanelWidth, PanelHeight);

    auto* label = new QLabel(QStringLiteral("&Date"), FpnlFields);
    label->setGeometry(8, 8, 100, 21);
    label->setBuddy(FedtDate);
    FedtDate->setObjectName(QStringLiteral("edtDate"));
    FedtDate->setGeometry(150, 8, 110, 21);
    FedtDate->SetFormat(QStringLiteral("dd mmm yy"));
    FedtDate->SetSelectOnly(true);

    FedtCover->setObjectName(QStringLiteral("edtCover"));
    FedtCover->SetCaption(QStringLiteral("Farm Average Cover"));
    FedtCover->SetKind(qkCover);
    FedtCover->SetSuffix(QStringLiteral("kgDM/ha"));
    FedtCover->SetDecimals(0);
    FedtCover->SetDisplayZero(true);
    FedtCover->SetAllowMissing(true);
    FedtCover->setGeometry(8, 34, 252, 21);
    FedtCover->SetFieldWidth(110);
    FedtCover->SetOnValidate([this](QObject*) { RunGuarded([this] { edtCoverValidate(); }); });

    FbtnCalculate->setObjectName(QStringLiteral("btnCalculate"));
    FbtnCalculate->setGeometry(150, 60, 110, 25);
    // Stays off until Refresh has found an unlocked event with a plan.
    FbtnCalculate->setEnabled(false);
    QObject::connect(FbtnCalculate, &QPushButton::clicked, this,
                     [this] { RunGuarded([this] { btnCalculateClick(); }); });
}

TFrameCoverEvent::~TFrameCoverEvent()
{
    DetachControls(*this);
    // The date field is a child widget, destroyed only after this body has run; without its
    // handler it can't call back into a frame that is already partly gone.
    FedtDate->SetOnChange(nullptr);
}

int TFrameCoverEvent::DefaultHeight() const
{
    return 20 + PanelHeight + Dock()->height() + 2;
}

int TFrameCoverEvent::DefaultWidth() const
{
    return PanelWidth + 2;
}

void TFrameCoverEvent::resizeEvent(QResizeEvent* Event)
{
    TFrameDisplay::resizeEvent(Event);
    FrameResize();
}

void TFrameCoverEvent::FrameResize()
{
    // Hidden bars take no room, so each counts as 0 here.
    const int dock = Dock()->isVisible() ? Dock()->height() : 0;
    const int header = Header()->isVisible() ? Header()->height() : 0;
    const int top = IsFloating() ? dock - 2 : header + dock + 5;
    // Centred, but never at a negative position: a frame 300 wide puts the panel at (300 - 270) /
    // 2 = 15, one 200 wide at 0 rather than -35. Likewise a floating frame without its dock gives
    // a top of -2, which becomes 0.
    FpnlFields->move(std::max(0, (width() - FpnlFields->width()) / 2), std::max(0, top));
}

void TFrameCoverEvent::RefreshScale()
{
    TFrameDisplay::RefreshScale();
    FrameResize();
}

void TFrameCoverEvent::Refresh()
{
    TFrameDisplay::Refresh();
    Header()->setVisible(false);
    SetFace(*this, ColorToQColor(FrameColor));
    setAutoFillBackground(true);
    SetFace(*FpnlFields, ColorToQColor(clBtnFace));
    // Null both when nothing is selected and when the object is of another type; either way the
    // editor goes idle.
    FEvent = dynamic_cast<TCoverEvent*>(SelObject());
    if (!FEvent) {
        FPlan = nullptr;
        FbtnCalculate->setEnabled(false);
        return;
    }
    FPlan = FEvent->Ancestor<TPlan>();
    SetCaption(FEvent->Caption());

    // Setting the range and the date below would otherwise count as a change by the user and run
    // edtDateChange in the middle of loading.
    FedtDate->SetOnChange(nullptr);
    try {
        if (const TCalendar* calendar = Cal()) {
            FedtDate->SetMin(calendar->Run().StartDate());
            FedtDate->SetMax(calendar->Run().EndDate());
        }
        FedtDate->SetDate(FEvent->EventDate());
    } catch (...) {
        // The handler is put back before the error goes on, or the date field would stay dead
        // after a failed load.
        FedtDate->SetOnChange([this](QObject*) { RunGuarded([this] { edtDateChange(); }); });
        throw;
    }
    FedtDate->SetOnChange([this](QObject*) { RunGuarded([this] { edtDateChange(); }); });
    const bool locked = Locked();
    FedtDate->SetReadOnly(locked);
    QPalette palette = FedtDate->palette();
    palette.setColor(QPalette::Base, locked ? ColorToQColor(CoverEventReadOnlyDateColor) : QColor(Qt::white));
    FedtDate->setPalette(palette);

    FedtCover->SetValue(FEvent->BestCover());
    // The same condition guards edtCoverValidate, so the field and its handler agree on when the
    // average may be typed.
    FedtCover->SetReadOnly(locked || !FEvent->AverageOnly());
    // The calculator works on the plan's cover data, so an event with no plan above it can't open
    // it.
    FbtnCalculate->setEnabled(!locked && FPlan);
    FrameResize();
}

void TFrameCoverEvent::edtDateChange()
{
    if (!FEvent || Locked() || FedtDate->Date() == 0)
        return;
    // Compared as whole days: choosing the day the event already has writes nothing and leaves
    // FLastUsedControl as it was.
    if (DayNumber(FedtDate->Date()) != FEvent->DateInt()) {
        FEvent->SetEventDate(DayNumber(FedtDate->Date()));
        FLastUsedControl = FedtDate;
    }
}

void TFrameCoverEvent::edtCoverValidate()
{
    if (!FEvent || Locked() || !FEvent->AverageOnly())
        return;
    // An emptied field is stored as a cover of 0.
    const float value = FedtCover->IsMissing() ? 0.0f : FedtCover->Value();
    // The undo step is opened and the event's state saved before the new value is written, so that
    // the step holds the old cover.
    UndoLog.Add(QStringLiteral("Edit Cover"));
    FEvent->SaveSnapshot();
    FEvent->SetBestCover(value);
}

void TFrameCoverEvent::btnCalculateClick()
{
    if (!FEvent || !FPlan || Locked())
        return;
    const QDate date = DateOf(FEvent->EventDate());
    TCoverCalcRequest request;
    request.Caption = QStringLiteral("Cover Measurements");
    request.PlacementKey = QStringLiteral("CoverCalc");
    request.Size = QSize(560, 600);
    request.Year = date.year();
    request.Month = date.month();
    request.TargetDate = FEvent->DateInt();
    // The calculator may delete the event shown: it is found again in its
    // list before it is read, and the list lets go of it at the refresh
    // that follows the change.
    TPlan* plan = FPlan;
    TCoverEvent* event = FEvent;
    // While this is null the handlers return early, so nothing here touches the event while the
    // calculator may be deleting it.
    FEvent = nullptr;
    ShowCoverCalculator(plan->Cover(), request, this);
    // Only the address is looked up, the event itself is not read. If it is gone, FEvent stays
    // null and the editor is inert until the next Refresh.
    if (plan->Cover().Events().IndexOf(event) >= 0)
        Refresh();
}
