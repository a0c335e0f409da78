#include "controls/fields/FirstField.h"

#include "controls/FairReport.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

bool TakesTyping(const QWidget& Field)
{
    // A check box or a button takes a key or two, never a text.
    if (qobject_cast<const QAbstractButton*>(&Field))
        return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(&Field))
        return !edit->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&Field))
        return !spin->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&Field))
        return !memo->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(&Field))
        return !text->isReadOnly();
    if (const auto* grid = dynamic_cast<const TFairReport*>(&Field))
        return !grid->ReadOnly();
    return true;
}

} // namespace

QWidget* FirstField(QWidget& Within)
{
    // A grid is the first field only of an editor that has no other: beside
    // fields it is a table of figures, and the fields name what it holds.
    for (const bool grids : {false, true})
        for (QWidget* field = Within.nextInFocusChain(); field && field != &Within;
             field = field->nextInFocusChain())
            if (Within.isAncestorOf(field) && (field->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                !field->focusProxy() && field->isVisibleTo(&Within) && field->isEnabled() &&
                TakesTyping(*field) && grids == (dynamic_cast<TFairReport*>(field) != nullptr))
                return field;
    return nullptr;
}

bool FocusFirstField(QWidget& Within)
{
    // A field on a page or in a panel out of sight takes no keys.
    QWidget* field = Within.isVisible() ? FirstField(Within) : nullptr;
    if (!field)
        return false;
    field->setFocus(Qt::TabFocusReason);
    if (auto* grid = dynamic_cast<TFairReport*>(field))
        grid->SelectFirstCell();
    return true;
}
