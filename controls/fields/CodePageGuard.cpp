/*
 * An event filter that checks a field's text when the user leaves it or presses Enter in a
 * one-line box. It remembers the text from focus-in and compares it on the way out. A changed text
 * then passes, has letters replaced by plain ones, or is refused: the remembered text comes back
 * and so does the focus.
 */
#include "controls/fields/CodePageGuard.h"

#include "controls/fields/FieldKind.h"
#include "core/app/CodePageText.h"
#include "core/app/UserInterface.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

class TCodePageGuard : public QObject
{
public:
    // The field is the parent, so Qt deletes the guard with it. The text is read at once, as the
    // field may already have the focus and send no FocusIn.
    explicit TCodePageGuard(QWidget& Field) : QObject(&Field), FField(Field) { FBefore = Text(); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched != &FField)
            return false;
        switch (Event->type()) {
        case QEvent::FocusIn:
            FBefore = Text();
            break;
        case QEvent::FocusOut: {
            // Opening a pop-up, or another window taking the activation, is
            // no leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                Check();
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(Event)->key();
            // Returning true swallows the key, so a refused text's Enter goes no further. A
            // converted text counts as accepted and its Enter passes on.
            if (qobject_cast<QLineEdit*>(&FField) && (key == Qt::Key_Return || key == Qt::Key_Enter))
                return !Check();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QString Text() const
    {
        if (auto* line = qobject_cast<QLineEdit*>(&FField))
            return line->text();
        if (auto* box = qobject_cast<QPlainTextEdit*>(&FField))
            return box->toPlainText();
        return QString();
    }

    // Shows Value as the user's own typing, to be read as typing is.
    void Show(const QString& Value)
    {
        if (auto* line = qobject_cast<QLineEdit*>(&FField)) {
            const int caret = line->cursorPosition();
            line->setText(Value);
            // A shorter text pulls the caret back: caret 7 in a text of 5 characters becomes 5.
            line->setCursorPosition(std::min(caret, static_cast<int>(Value.size())));
            // setText clears the modified flag, so it is set again afterwards.
            line->setModified(true);
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(&FField)) {
            box->setPlainText(Value);
            box->document()->setModified(true);
        }
    }

    // False when the text is refused.
    bool Check()
    {
        // Only what the user typed: a text shown as it was is the view's.
        const QString typed = Text();
        if (typed == FBefore)
            return true;
        if (const QString unkept = UnkeptCharacter(typed); !unkept.isEmpty()) {
            // Restored before the message: a focus change during it then finds the text equal to
            // FBefore and passes.
            Show(FBefore);
            UserInterface().ShowMessage(UnkeptCharacterMessage(typed, unkept));
            if (auto* line = qobject_cast<QLineEdit*>(&FField)) {
                ReturnToRefusedField(*line);
            } else {
                const QPointer<QWidget> field(&FField);
                // Waits for the event loop, because the focus is still moving while FocusOut is
                // handled.
                QTimer::singleShot(0, &FField, [field] {
                    if (field && field->isVisible() && field->isEnabled())
                        field->setFocus(Qt::OtherFocusReason);
                });
            }
            return false;
        }
        if (const QString kept = CodePageText(typed); kept != typed) {
            Show(kept);
            // The converted text is the new baseline, so the next check does not repeat the
            // message.
            FBefore = kept;
            UserInterface().ShowMessage(PlainLettersMessage(typed, kept));
        }
        return true;
    }

    QWidget& FField;
    QString FBefore;
};

} // namespace

void GuardCodePage(QWidget& Field)
{
    Field.installEventFilter(new TCodePageGuard(Field));
}
