/*
 * Draws one event as a bordered card and turns edits of its strip into writes on the event.
 * Refresh takes the event from SelObject, fills the strip under FShowingDate, and ends in FitCard,
 * which sizes the card and has FrameResize place it. Edits go the other way: a handler writes the
 * event first and then has its list rebuild its sets, so the list reads the new value. FEvent is
 * the state all of this shares, and it is null whenever the selected object is not a mob event.
 */
#include "shell/events/FrameEventProperties.h"

#include "controls/fields/EditPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/fields/UnreadTyping.h"
#include "controls/widgets/PanelButton.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "events/EventList.h"
#include "events/MobEvent.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int TopMarginHeight = 32;
constexpr int BaseCardWidth = 428;
// The strip and the one pixel of border above and below it: 32 + 2 = 34. An editor with fields of
// its own asks for more through SetCardSize.
constexpr int BaseCardHeight = TopMarginHeight + 2;

// The marker of an event imported from the stock recording system: an ear
// tag.
QPixmap ImportedPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(250, 210, 40));
    QPolygonF tag;
    tag << QPointF(4, 1.5) << QPointF(12, 1.5) << QPointF(14.5, 6) << QPointF(12, 14.5) << QPointF(4, 14.5)
        << QPointF(1.5, 6);
    painter.drawPolygon(tag);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(8, 5), 1.5, 1.5);
    return picture;
}

} // namespace

// The card is a child of the frame but is not put into FrameLayout(); FrameResize moves it by
// hand. Descendants find BodyLayout() ready, as it is created here before their own constructors
// run.
TFrameEventProperties::TFrameEventProperties(QWidget* Parent)
    : TFrameDisplay(Parent), FPanelBack(new QWidget(this)), FPanelFront(new QWidget(FPanelBack)),
      FpnlTopMargin(new QWidget(FPanelFront)), FlblDate(new QLabel(QStringLiteral("Date"), FpnlTopMargin)),
      FedtDate(new TTavlDateEdit(FpnlTopMargin)), FlblUID(new QLabel(FpnlTopMargin)),
      FimgQOR(new QLabel(FpnlTopMargin)), FlblPermanent(new QLabel(QStringLiteral("P"), FpnlTopMargin)),
      FbtnSortBack(new TPanelButton(FpnlTopMargin)), FbtnSortFwd(new TPanelButton(FpnlTopMargin)),
      FpnlCRS(new QWidget(FpnlTopMargin)), FimgCRS(new QLabel(FpnlCRS)), FBodyLayout(nullptr)
{
    FPanelBack->setObjectName(QStringLiteral("PanelBack"));
    FPanelFront->setObjectName(QStringLiteral("PanelFront"));
    // The one-pixel layout margins let this black panel show around the front one, which makes the
    // card's border.
    PaintBackground(FPanelBack, clBlack);
    PaintBackground(FPanelFront, clBtnFace);
    FPanelFront->setFont(FieldCaptionFont());
    // The filter lets eventFilter see the card's layout requests and refit it when a field changes
    // size.
    FPanelBack->installEventFilter(this);
    auto* back = new QVBoxLayout(FPanelBack);
    back->setContentsMargins(1, 1, 1, 1);
    back->addWidget(FPanelFront);
    FrameLayout()->addStretch(1);

    auto* front = new QVBoxLayout(FPanelFront);
    front->setContentsMargins(0, 0, 0, 0);
    front->setSpacing(0);
    front->addWidget(FpnlTopMargin);
    FBodyLayout = new QVBoxLayout;
    FBodyLayout->setContentsMargins(4, 4, 4, 4);
    FBodyLayout->setSpacing(3);
    front->addLayout(FBodyLayout, 1);

    FpnlTopMargin->setObjectName(QStringLiteral("pnlTopMargin"));
    FpnlTopMargin->setFixedHeight(TopMarginHeight);
    PaintBackground(FpnlTopMargin, clBtnFace);
    auto* top = new QHBoxLayout(FpnlTopMargin);
    top->setContentsMargins(8, 4, 6, 4);
    top->setSpacing(6);
    FlblDate->setObjectName(QStringLiteral("lblDate"));
    top->addWidget(FlblDate);
    FedtDate->setObjectName(QStringLiteral("edtDate"));
    FedtDate->SetFormat(QStringLiteral("dd mmm yy"));
    FedtDate->setFixedWidth(96);
    // ShowDate sets the field from code as well, so the handler tells the two apart by
    // FShowingDate.
    FedtDate->SetOnChange(Guarded([this] { edtDateChange(); }));
    top->addWidget(FedtDate);
    FlblUID->setObjectName(QStringLiteral("lblUID"));
    FlblUID->hide();
    top->addWidget(FlblUID);
    top->addStretch(1);
    FlblPermanent->setObjectName(QStringLiteral("lblPermanent"));
    QFont small = ArialFont(8);
    small.setPixelSize(8);
    FlblPermanent->setFont(small);
    PaintText(FlblPermanent, clGray);
    FlblPermanent->setCursor(Qt::PointingHandCursor);
    FlblPermanent->installEventFilter(this);
    FlblPermanent->hide();
    top->addWidget(FlblPermanent);
    for (TPanelButton* button : {FbtnSortBack, FbtnSortFwd}) {
        button->setFixedSize(16, 12);
        button->SetArrow(true);
        button->hide();
        top->addWidget(button);
    }
    FbtnSortBack->setObjectName(QStringLiteral("btnSortBack"));
    FbtnSortBack->SetArrowDir(adUp);
    FbtnSortBack->setToolTip(QStringLiteral("Move event back (within this day)"));
    FbtnSortBack->SetOnClick(Guarded([this] { btnSortBackClick(); }));
    FbtnSortFwd->setObjectName(QStringLiteral("btnSortFwd"));
    FbtnSortFwd->SetArrowDir(adDown);
    FbtnSortFwd->setToolTip(QStringLiteral("Move event forward (within this day)"));
    FbtnSortFwd->SetOnClick(Guarded([this] { btnSortFwdClick(); }));
    FpnlCRS->setObjectName(QStringLiteral("pnlCRS"));
    auto* crs = new QHBoxLayout(FpnlCRS);
    crs->setContentsMargins(0, 0, 0, 0);
    FimgCRS->setObjectName(QStringLiteral("imgCRS"));
    FimgCRS->setPixmap(ImportedPicture());
    crs->addWidget(FimgCRS);
    FpnlCRS->hide();
    top->addWidget(FpnlCRS);
    FimgQOR->setObjectName(QStringLiteral("imgQOR"));
    FimgQOR->hide();
    top->addWidget(FimgQOR);

    // Sizing comes after the strip and the body layout are built, because FitCard measures the
    // card's minimum size from them.
    SetCardSize(BaseCardWidth, BaseCardHeight);
    Dock()->hide();
}

TFrameEventProperties::~TFrameEventProperties() = default;

// Records the wanted size in both cases. With fitting off the card takes exactly that size;
// otherwise FitCard treats it as the least size.
void TFrameEventProperties::SetCardSize(int Width, int Height)
{
    FCardSize = QSize(Width, Height);
    if (!FFitsCard) {
        FPanelBack->setFixedSize(FCardSize);
        FrameResize();
        return;
    }
    FitCard();
}

// Takes effect at the next sizing; the card is not resized here.
void TFrameEventProperties::SetFitsCard(bool Value)
{
    FFitsCard = Value;
}

void TFrameEventProperties::FitCard()
{
    // Larger text needs more than the card's own size: the card holds its
    // fields, and the view around it scrolls where it must. A host that
    // sizes the card itself keeps it as it sets it.
    if (!FFitsCard)
        return;
    // Each dimension takes the larger value: a 428 x 34 card whose fields need 400 x 60 becomes
    // 428 x 60. Starting from FCardSize each time, and not from the present size, lets the card
    // shrink again when its fields need less.
    FPanelBack->setFixedSize(FCardSize.expandedTo(FPanelBack->minimumSizeHint()));
    FrameResize();
}

// Measures the card as it stands, so a card grown by FitCard gives a taller window.
int TFrameEventProperties::DefaultHeight() const
{
    const int captionButton = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return FPanelBack->height() + Dock()->height() + captionButton + 2;
}

int TFrameEventProperties::DefaultWidth() const
{
    return FPanelBack->width() + 2;
}

void TFrameEventProperties::ForgetEvent()
{
    // The pointers go before the selection is cleared, so anything that asks for Event() or Mob()
    // from then on gets nullptr. Nothing here may read the event itself, since it may already be
    // freed.
    FEvent = nullptr;
    FMob = nullptr;
    ClearSelObject();
    // What was typed for the event went with it.
    ForgetUnreadTyping(*this);
}

void TFrameEventProperties::TidyUp()
{
    TFrameDisplay::TidyUp();
    // A date being typed is the event's: it is read as leaving the field
    // reads it, before the editor shows another event or goes (the number
    // fields are read by each kind's own TidyUp).
    const QWidget* focus = window() ? window()->focusWidget() : nullptr;
    // The window's focus widget is asked for, not the application's, so the field is still found
    // while another window is active. Commit runs the field's own reading, and the change reaches
    // the event through edtDateChange.
    if (FEvent && focus == FedtDate && HoldsUnreadTyping(*FedtDate))
        FedtDate->Commit();
}

void TFrameEventProperties::Refresh()
{
    TFrameDisplay::Refresh();
    PaintBackground(this, clEditorBack);
    Dock()->hide();
    // An object of another kind gives nullptr, and the editor then shows itself empty and
    // read-only.
    FEvent = dynamic_cast<TMobEvent*>(SelObject());
    FMob = FEvent ? FEvent->Mob() : nullptr;
    ShowDate();

    const bool imported = FEvent && FEvent->CRS().Any();
    PaintBackground(FpnlTopMargin, imported ? clImportedEvent : clBtnFace);
    FpnlCRS->setVisible(imported);
    FbtnSortBack->SetEnabled(FEvent && FEvent->CanSortBack());
    FbtnSortFwd->SetEnabled(FEvent && FEvent->CanSortFwd());
    FbtnSortBack->hide();
    FbtnSortFwd->hide();
    if (FEvent)
        FEvent->SetIsCurrent(true);
    FlblPermanent->setVisible(FEvent && FEvent->Permanent());
    // The marks shown or hidden above change what the strip needs, so the card is fitted last.
    FitCard();
}

void TFrameEventProperties::ShowDate()
{
    FShowingDate = true;
    // The scope guard drops the flag on every way out, an exception included; left set, it would
    // make edtDateChange ignore the user's edits.
    const auto attach = qScopeGuard([this] { FShowingDate = false; });
    if (!FEvent) {
        FedtDate->SetMin(0);
        FedtDate->SetMax(0);
        FedtDate->SetDate(0);
        FedtDate->SetReadOnly(true);
    } else {
        TCalendar* calendar = FEvent->Cal();
        if (calendar) {
            // The limits are set before the date, so that the date meets this event's run and not
            // the range of the event shown before. A mating event in a run starting 1 July 2020
            // can go back to 1 July 2017.
            const TDateTime start = calendar->Run().StartDate();
            FedtDate->SetMin(FMatingEvent ? IncMonth(start, -36) : start);
            FedtDate->SetMax(calendar->Run().EndDate());
        }
        FedtDate->SetDate(FEvent->EventDate());
        // An imported event keeps its recorded date even where the event could otherwise be
        // edited.
        FedtDate->SetReadOnly(FrameLocked() || !FEvent->CanEdit() || FEvent->CRS().Any());
    }
    QPalette palette = FedtDate->palette();
    palette.setColor(QPalette::Base, ColorToQColor(FedtDate->ReadOnly() ? clReadOnlyField : clWindow));
    FedtDate->setPalette(palette);
}

void TFrameEventProperties::edtDateChange()
{
    // Filling the field from the event must not count as an edit, or showing an event would write
    // to it.
    if (FShowingDate || !FEvent)
        return;
    const TDateTime date = FedtDate->Date();
    // An emptied field names no day: the event keeps its own.
    if (date > 0 && DayNumber(date) != FEvent->DateInt()) {
        SetLastUsedControl(FedtDate);
        // Only the whole day number is stored, so a time of day in the field never reaches the
        // event. The list's sets are rebuilt after this write because they are to be read with the
        // new date.
        FEvent->SetEventDate(static_cast<double>(DayNumber(date)));
        if (TEventList* list = FEvent->List())
            list->RefreshSets();
    }
    // Raised also when the field was emptied or the day is the same, but not while ShowDate fills
    // the field.
    if (FOnEditDate)
        FOnEditDate(this);
}

// Works one way only: a click takes the mark off, and nothing in this editor puts it back.
void TFrameEventProperties::lblPermanentClick()
{
    if (FEvent && FEvent->Permanent()) {
        FEvent->SetPermanent(false);
        FlblPermanent->hide();
    }
}

void TFrameEventProperties::btnSortBackClick()
{
    if (!FEvent)
        return;
    // Asks for the place one lower, from 3 to 2 for example; the list is rebuilt afterwards to
    // show the new order.
    FEvent->SetSortIndex(FEvent->SortIndex() - 1);
    if (TEventList* list = FEvent->List())
        list->RefreshSets();
}

void TFrameEventProperties::btnSortFwdClick()
{
    if (!FEvent)
        return;
    FEvent->SetSortIndex(FEvent->SortIndex() + 1);
    if (TEventList* list = FEvent->List())
        list->RefreshSets();
}

// A layout request is acted on and still passed to the base, while a click on the mark is used up
// here. Refitting cannot loop, since setting a fixed size the card already has changes nothing.
bool TFrameEventProperties::eventFilter(QObject* Watched, QEvent* Event)
{
    // The fields' sizes settle as they are shown and filled.
    if (Watched == FPanelBack && Event->type() == QEvent::LayoutRequest)
        FitCard();
    if (Watched == FlblPermanent && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        RunGuarded([this] { lblPermanentClick(); });
        return true;
    }
    return TFrameDisplay::eventFilter(Watched, Event);
}

void TFrameEventProperties::RefreshScale()
{
    TFrameDisplay::RefreshScale();
    FitCard();
}

void TFrameEventProperties::resizeEvent(QResizeEvent* Event)
{
    TFrameDisplay::resizeEvent(Event);
    FrameResize();
}

void TFrameEventProperties::FrameResize()
{
    // The header is placed first. The card is then centred: a frame 628 wide and a card 428 wide
    // give a left edge of 100, and a frame narrower than the card gives 0, so the card's left side
    // stays in reach.
    PlaceHeaderControls();
    const int left = std::max(0, (width() - FPanelBack->width()) / 2);
    // isVisibleTo also answers correctly while the editor itself is not yet on screen, where
    // isVisible would say false and the dock's height would be lost.
    const int dock = Dock()->isVisibleTo(this) ? Dock()->height() : 0;
    const int top = IsFloating() ? Dock()->height() - 2 : Header()->height() + dock + 2;
    FPanelBack->move(left, top);
}
