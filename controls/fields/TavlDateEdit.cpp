#include "controls/fields/TavlDateEdit.h"

#include "controls/fields/FieldKind.h"
#include "controls/fields/ParseDateText.h"
#include "controls/fields/UnreadTyping.h"
#include "core/app/ShortDate.h"
#include "core/app/UserInterface.h"
#include "core/calendar/DateText.h"
#include "core/stream/Errors.h"
#include "core/undo/Clock.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace {

constexpr int ButtonWidth = 17;
// The calendar's date is set this long after it closed.
constexpr int ClosingMs = 250;

// The text typed, quoted, as a message about the date Read that the limits
// refuse begins; Format is the field's.
QString DateTypedOutOfRangeText(const QString& Typed, const QString& Format, TDateTime Read)
{
    // A text that does not show the day it reads as ("5" is the first of
    // May of this year) says which day was refused, with its century.
    const QString typed = Typed.simplified();
    const QString full = FormatDateTime(QStringLiteral("dd mmm yyyy"), Read);
    bool shown = typed.compare(FormatDateTime(Format, Read), Qt::CaseInsensitive) == 0;
    for (const char* picture : {"d mmm yyyy", "dd mmm yyyy", "d mmmm yyyy", "dd mmmm yyyy"})
        shown =
            shown || typed.compare(FormatDateTime(QLatin1String(picture), Read), Qt::CaseInsensitive) == 0;
    const QString quoted = QStringLiteral("'%1'").arg(Typed);
    return shown ? quoted : quoted + QStringLiteral(" reads as %1, which").arg(full);
}

} // namespace

// ---------------------------------------------------------------------------
// TDateButton

TDateButton::TDateButton(TTavlDateEdit* Parent) : QToolButton(Parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // After the button's own handling, its parent drops its calendar.
    QObject::connect(this, &QToolButton::clicked, Parent, [Parent] { Parent->DropDown(); });
}

void TDateButton::paintEvent(QPaintEvent* Event)
{
    QToolButton::paintEvent(Event);
    // A small calendar sheet: a dark top bar over a grid of days.
    QPainter canvas(this);
    const QColor ink = ColorToQColor(isEnabled() ? clBtnText : clGrayText);
    const int w = 11;
    const int h = 10;
    const int left = (width() - w) / 2 + (isDown() ? 1 : 0);
    const int top = (height() - h) / 2 + (isDown() ? 1 : 0);
    canvas.fillRect(QRect(left, top, w, h), isEnabled() ? Qt::white : ColorToQColor(clBtnFace));
    canvas.fillRect(QRect(left, top, w, 3), ink);
    canvas.setPen(ink);
    canvas.drawRect(QRect(left, top, w - 1, h - 1));
    for (int y = top + 5; y < top + h - 1; y += 2) {
        for (int x = left + 2; x < left + w - 1; x += 2)
            canvas.drawPoint(x, y);
    }
}

// ---------------------------------------------------------------------------
// TTavlDateEdit

TTavlDateEdit::TTavlDateEdit(QWidget* Parent)
    : QLineEdit(Parent), FFormat(ShortDateFormat()), FMax(EncodeDate(2049, 12, 31)),
      FMin(EncodeDate(1950, 1, 1))
{
    setReadOnly(false);
    FButton = new TDateButton(this);
    setTextMargins(0, 0, ButtonWidth, 0);
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    FTimer->setInterval(ClosingMs);
    QObject::connect(FTimer, &QTimer::timeout, this, [this] { ClosingTimeout(); });
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { RaiseChange(); });
    PlaceButton();
}

TTavlDateEdit::~TTavlDateEdit()
{
    // A calendar open now closes without telling a field that is going.
    if (FPopup) {
        FPopup->SetOnHide(nullptr);
        delete FPopup.data();
    }
}

void TTavlDateEdit::RaiseChange()
{
    if (FOnChange)
        FOnChange(this);
}

QString TTavlDateEdit::ShownText() const
{
    // The widget's own enabled flag, not its parents'.
    const bool disabled = testAttribute(Qt::WA_ForceDisabled);
    if (FDate == 0 || disabled || (!FCaption.isEmpty() && !FChecked))
        return QString();
    return FormatDateTime(FFormat, FDate);
}

void TTavlDateEdit::SetDate(TDateTime Value)
{
    // 0 is no date, which no limit replaces.
    if (Value != 0) {
        if (FMin != 0 && Value < FMin)
            Value = FMin;
        else if (FMax != 0 && Value > FMax)
            Value = FMax;
    }
    // A date shown while the user types (a refresh) would take the keys
    // typed so far and leave the rest to run into its text: the typing
    // stays, to be read against this date when the user leaves the field.
    if (HoldsUnreadTyping(*this)) {
        FDate = Value;
        return;
    }
    const bool changed = Value != FDate;
    FDate = Value;
    const QString shown = ShownText();
    if (shown != text())
        setText(shown);
    else if (changed)
        // A date typed just as it shows changes no text, but the view must
        // still hear of it.
        RaiseChange();
    setModified(false);
}

bool TTavlDateEdit::ReadOnly() const
{
    return isReadOnly() && !FSelectOnly;
}

void TTavlDateEdit::SetReadOnly(bool Value)
{
    if (Value == ReadOnly())
        return;
    if (Value)
        FSelectOnly = false;
    setReadOnly(Value);
    UpdateButton();
}

void TTavlDateEdit::SetSelectOnly(bool Value)
{
    if (Value == FSelectOnly)
        return;
    FSelectOnly = Value;
    setReadOnly(Value);
    UpdateButton();
}

void TTavlDateEdit::UpdateButton()
{
    FButton->setEnabled(isEnabled() && !ReadOnly());
}

void TTavlDateEdit::changeEvent(QEvent* Event)
{
    QLineEdit::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        UpdateButton();
}

void TTavlDateEdit::resizeEvent(QResizeEvent* Event)
{
    QLineEdit::resizeEvent(Event);
    PlaceButton();
}

void TTavlDateEdit::PlaceButton()
{
    // Inside the field's frame, at its right end, as high as the frame
    // leaves.
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    FButton->setGeometry(width() - ButtonWidth - frame, frame, ButtonWidth,
                         std::max(height() - 2 * frame, 1));
    FButton->update();
}

void TTavlDateEdit::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Down && Event->modifiers() == Qt::NoModifier) {
        Event->accept();
        if (FButton->isEnabled())
            DropDown();
        return;
    }
    // Enter reads the date typed, as leaving the field does, so that a text
    // that is no date is refused when it is entered; a date read goes on
    // to what Enter does beyond the field (a wizard's Next).
    if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && isModified() && !Commit()) {
        Event->accept();
        return;
    }
    QLineEdit::keyPressEvent(Event);
}

void TTavlDateEdit::focusOutEvent(QFocusEvent* Event)
{
    QLineEdit::focusOutEvent(Event);
    // Opening the calendar, or another window taking the activation, is no
    // leaving.
    const Qt::FocusReason reason = Event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    if (FOnExit)
        FOnExit(this);
    Commit();
}

bool TTavlDateEdit::Commit()
{
    // Refused just now, the text put back holds the reader too.
    if (!isModified())
        return !ReturningToRefusedField(*this);
    // An emptied field keeps its date.
    if (text().isEmpty() || (!FCaption.isEmpty() && !FChecked))
        return true;
    return ReadTypedDate();
}

bool TTavlDateEdit::ReadTypedDate()
{
    try {
        const TDateTime date = ParseDateText(text());
        // A day typed outside the limits is refused, as a text that is no
        // date is: moved to the nearer limit it would be another day than
        // the one typed, taken without a word.
        const QString reason =
            FLimitsReason.isEmpty() ? QString() : QStringLiteral(": ") + FLimitsReason + QLatin1Char('.');
        if (FMin != 0 && std::floor(date) < std::floor(FMin))
            throw EConvertError(
                DateTypedOutOfRangeText(text(), FFormat, date) +
                QStringLiteral(" is out of range (at least %1)").arg(FormatDateTime(FFormat, FMin)) + reason);
        if (FMax != 0 && std::floor(date) > std::floor(FMax))
            throw EConvertError(
                DateTypedOutOfRangeText(text(), FFormat, date) +
                QStringLiteral(" is out of range (at most %1)").arg(FormatDateTime(FFormat, FMax)) + reason);
        // Read: the date shows as the field shows it.
        setModified(false);
        SetDate(date);
        return true;
    } catch (const EConvertError& error) {
        setText(ShownText());
        setModified(false);
        UserInterface().ShowMessage(error.Message());
        ReturnToRefusedField(*this);
        return false;
    }
}

void TTavlDateEdit::DropDown()
{
    if (FClosing || FPopup)
        return;
    // A text that is no date is refused as on leaving the field: the user
    // is back in it, and opens the calendar again on the date kept.
    if (isModified() && !text().isEmpty() && !ReadTypedDate())
        return;
    if (FOnDropDown)
        FOnDropDown(this);
    setFocus(Qt::OtherFocusReason);

    auto* popup = new TTavlDateEditForm(this);
    popup->SetMin(FMin);
    popup->SetMax(FMax);
    popup->SetCaption(FCaption);
    popup->SetChecked(FChecked);
    popup->SetYearPaging(FYearPaging);
    popup->SetOnGetDateFont([this](QObject*, TDateTime ADate, TControlFont& AFont) {
        if (FOnGetDateFont)
            FOnGetDateFont(this, ADate, AFont);
    });
    popup->SetDate(FDate != 0 ? FDate : Now());
    popup->SetOnHide([this](QObject*) { PopupClosed(); });
    FPopup = popup;

    // Below the field; above it where the screen ends.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const bool captioned = !FCaption.isEmpty();
    const QSize size(212, captioned ? 160 : 140);
    int left = origin.x();
    int top = origin.y() + height();
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableVirtualGeometry();
        if (left + size.width() > area.x() + area.width())
            left = area.x() + area.width() - size.width() - 1;
        if (top + size.height() > area.y() + area.height())
            top = origin.y() - size.height();
    }
    popup->SetLeft(left);
    popup->SetTop(top);
    popup->Show();
}

void TTavlDateEdit::PopupClosed()
{
    TTavlDateEditForm* popup = FPopup.data();
    if (!popup)
        return;
    // Only a day picked or Enter sets a date; an empty field stays empty
    // when the calendar is closed otherwise.
    FNewDate = popup->Chosen() ? popup->Date() : FDate;
    if (!FCaption.isEmpty())
        FChecked = popup->Checked();
    FPopup = nullptr;
    popup->SetOnHide(nullptr);
    popup->deleteLater();
    FClosing = true;
    FTimer->start();
}

void TTavlDateEdit::ClosingTimeout()
{
    FTimer->stop();
    FClosing = false;
    // The day picked takes the place of anything typed before the calendar
    // opened.
    setModified(false);
    SetDate(FNewDate);
}
