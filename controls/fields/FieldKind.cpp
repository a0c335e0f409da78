/*
 * Keeps what a line edit holds as dynamic properties on the widget, and reads and refuses typed
 * numbers by them. ReadFieldNumber takes its limits from the stored kind; on a refusal it restores
 * the old text, shows the message and calls ReturnToRefusedField. That marks the edit and queues
 * the return of the focus, and ReturningToRefusedField answers from the mark until the queued step
 * clears it.
 */
#include "controls/fields/FieldKind.h"

#include "core/app/UserInterface.h"
#include "core/stream/Errors.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVariant>

#include <stdexcept>

namespace {

constexpr const char* KindProperty = "quantityKind";
constexpr const char* TextProperty = "textField";
constexpr const char* ReturningProperty = "returningToRefusedField";

} // namespace

void SetFieldKind(QWidget& Field, TQuantityKind Kind)
{
    Field.setProperty(KindProperty, static_cast<int>(Kind));
}

std::optional<TQuantityKind> FieldKind(const QWidget& Field)
{
    const QVariant kind = Field.property(KindProperty);
    // A property never set reads as an invalid variant, which keeps "no kind" apart from a kind
    // whose value is 0.
    if (!kind.isValid())
        return std::nullopt;
    return static_cast<TQuantityKind>(kind.toInt());
}

void SetTextField(QWidget& Field)
{
    Field.setProperty(TextProperty, true);
}

bool IsTextField(const QWidget& Field)
{
    return Field.property(TextProperty).toBool();
}

std::optional<double> ReadFieldNumber(QLineEdit& Edit, const QString& Before, const TNumberLimits& Limits)
{
    const std::optional<TQuantityKind> kind = FieldKind(Edit);
    if (!kind)
        throw std::logic_error("A number field was made without its kind of quantity");
    const QString text = Edit.text();
    if (text.trimmed().isEmpty() && WithinKind(*kind, 0) && Limits.Min <= 0 && Limits.Max >= 0)
        return 0.0;
    try {
        // An empty edit gets here when 0 is out of range, say with limits 1 to 10: "0" is read in
        // its place, with the text as typed passed alongside.
        return ReadTypedNumber(text.trimmed().isEmpty() ? QStringLiteral("0") : text,
                               Within(KindLimits(*kind), Limits), &text);
    } catch (const EConvertError& error) {
        // This comes before ReturnToRefusedField, which selects and records whatever text the edit
        // shows by then.
        Edit.setText(Before);
        UserInterface().ShowMessage(error.Message());
        ReturnToRefusedField(Edit);
        return std::nullopt;
    }
}

void ReturnToRefusedField(QLineEdit& Edit)
{
    Edit.selectAll();
    Edit.setProperty(ReturningProperty, Edit.text());
    const QPointer<QLineEdit> edit(&Edit);
    QTimer::singleShot(0, &Edit, [edit] {
        if (!edit)
            return;
        // Cleared before the checks below, so that a hidden or disabled field does not stay marked
        // as refused.
        edit->setProperty(ReturningProperty, QVariant());
        if (!edit->isVisible() || !edit->isEnabled())
            return;
        // In a window that is not active yet, the field is the one the
        // window gives the focus to as it becomes active.
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        // Where the way out scrolled its view (Tab to a field further
        // down an editor), the field comes back into sight with the keys.
        for (QWidget* parent = edit->parentWidget(); parent; parent = parent->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(parent))
                area->ensureWidgetVisible(edit, 0, 0);
    });
}

bool ReturningToRefusedField(const QLineEdit& Edit)
{
    const QVariant putBack = Edit.property(ReturningProperty);
    return putBack.isValid() && putBack.toString() == Edit.text();
}
