/*
 * Passes the keys, focus changes and clicks of a borderless line edit to callbacks, and lays the
 * edit over a panel's text rectangle. A key press goes to OnKeyDown, then its character to
 * OnKeyPress, and QLineEdit gets what neither swallowed. The other events run QLineEdit's own
 * handling first, so their callbacks see the edit as it is afterwards. A callback left unset is
 * skipped.
 */
#include "controls/fields/FieldEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

bool IsOffered(QChar Key)
{
    return Key.unicode() >= 0x20 || Key == QLatin1Char('\b') || Key == QLatin1Char('\r');
}

} // namespace

TFieldEdit::TFieldEdit(QWidget* Parent) : QLineEdit(Parent)
{
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
}

void TFieldEdit::PlaceIn(const TEditPanel& Panel)
{
    const TFieldBox text = Panel.FieldTextRect();
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ColorToQColor(Panel.FieldColor()));
    // Hidden text is painted in the field's own colour: it is still there, but cannot be told from
    // the background.
    colours.setColor(QPalette::Text,
                     ColorToQColor(Panel.HideText() ? Panel.FieldColor() : Panel.FieldFont().Color));
    setPalette(colours);
    setFont(Panel.FieldFont().Font);
    const int left = text.Left + 4;
    const int top = text.Top + 4;
    // With Left 10 and Right 110 the edit starts at 14 and is 95 wide; a rectangle too narrow
    // gives 0, not a negative width.
    setGeometry(left, top, Panel.Editable() ? std::max(0, text.Right - 1 - left) : 0,
                std::max(0, text.Bottom - 1 - top));
    setVisible(Panel.Editable());
}

void TFieldEdit::keyPressEvent(QKeyEvent* Event)
{
    int key = Event->key();
    if (OnKeyDown) {
        OnKeyDown(key, Event->modifiers());
        if (key == 0)
            return;
    }
    const QString text = Event->text();
    // A key held with Ctrl, Alt or Meta is a command (Ctrl+A selects all),
    // whatever text the platform gives it.
    const bool command = Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A text of two or more UTF-16 units, such as a character outside the basic plane, goes to the
    // edit unoffered.
    if (OnKeyPress && !command && text.size() == 1 && IsOffered(text.at(0))) {
        QChar typed = text.at(0);
        OnKeyPress(typed, Event->modifiers());
        if (typed.isNull())
            return;
        if (typed != text.at(0)) {
            // QKeyEvent has no way to change its text, so a new event carries the replacement
            // under the same key.
            QKeyEvent replaced(Event->type(), Event->key(), Event->modifiers(), QString(typed),
                               Event->isAutoRepeat(), static_cast<ushort>(Event->count()));
            QLineEdit::keyPressEvent(&replaced);
            return;
        }
    }
    QLineEdit::keyPressEvent(Event);
}

void TFieldEdit::keyReleaseEvent(QKeyEvent* Event)
{
    QLineEdit::keyReleaseEvent(Event);
    if (Event->isAutoRepeat() || !OnKeyUp)
        return;
    int key = Event->key();
    OnKeyUp(key, Event->modifiers());
}

void TFieldEdit::focusInEvent(QFocusEvent* Event)
{
    QLineEdit::focusInEvent(Event);
    if (OnEnter && Event->reason() != Qt::ActiveWindowFocusReason && Event->reason() != Qt::PopupFocusReason)
        OnEnter();
}

void TFieldEdit::focusOutEvent(QFocusEvent* Event)
{
    QLineEdit::focusOutEvent(Event);
    if (OnExit && Event->reason() != Qt::ActiveWindowFocusReason && Event->reason() != Qt::PopupFocusReason)
        OnExit();
}

void TFieldEdit::mouseReleaseEvent(QMouseEvent* Event)
{
    QLineEdit::mouseReleaseEvent(Event);
    // A double click sends press, release, double click, release, so OnClick runs both before and
    // after OnDblClick.
    if (OnClick && Event->button() == Qt::LeftButton)
        OnClick();
}

void TFieldEdit::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QLineEdit::mouseDoubleClickEvent(Event);
    if (OnDblClick && Event->button() == Qt::LeftButton)
        OnDblClick();
}
