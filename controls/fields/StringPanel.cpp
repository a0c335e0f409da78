#include "controls/fields/StringPanel.h"

#include "controls/fields/CodePageGuard.h"
#include "controls/fields/FieldEdit.h"
#include "controls/fields/UnreadTyping.h"

#include <QSignalBlocker>

#include <utility>

QString AutoCapitalise(const QString& Text)
{
    QString result = Text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c.isLower() && (i == 0 || !result.at(i - 1).isLetterOrNumber()))
            result[i] = c.toUpper();
    }
    return result;
}

TStringPanel::TStringPanel(QWidget* Parent) : TEditPanel(Parent), FEdit(new TFieldEdit(this))
{
    ConnectEdit(FEdit);
    GuardCodePage(*FEdit);
    FEdit->OnKeyPress = [this](QChar& Key, Qt::KeyboardModifiers) {
        RaiseKeyPress(Key);
        if (Key == QLatin1Char('\r'))
            Key = QChar();
    };
    PlaceEditor();
}

TStringPanel::~TStringPanel()
{
    FDestroying = true;
    delete std::exchange(FEdit, nullptr);
}

QLineEdit* TStringPanel::Editor() const
{
    return FEdit;
}

void TStringPanel::EditChange()
{
    QString text = FEdit->text();
    if (FAutoCapital)
        text = AutoCapitalise(text);
    if (FCharCase == ecUpperCase)
        text = text.toUpper();
    else if (FCharCase == ecLowerCase)
        text = text.toLower();
    if (text != FEdit->text()) {
        const int caret = FEdit->cursorPosition();
        // The letters put right are still the user's typing.
        const bool typed = FEdit->isModified();
        const QSignalBlocker blocker(FEdit);
        FEdit->setText(text);
        FEdit->setCursorPosition(caret);
        FEdit->setModified(typed);
    }
    NotifyChange();
}

void TStringPanel::SetAutoCapital(bool Value)
{
    if (FAutoCapital != Value) {
        FAutoCapital = Value;
        EditChange();
    }
}

void TStringPanel::SetCharCase(TEditCharCase Value)
{
    if (FCharCase != Value) {
        FCharCase = Value;
        EditChange();
    }
}

int TStringPanel::MaxLength() const
{
    return FEdit->maxLength() == 32767 ? 0 : FEdit->maxLength();
}

void TStringPanel::SetMaxLength(int Value)
{
    FEdit->setMaxLength(Value <= 0 ? 32767 : Value);
}

QString TStringPanel::Text() const
{
    return FEdit ? FEdit->text() : QString();
}

void TStringPanel::SetText(const QString& Value)
{
    // A text shown while the user types (a refresh) would take what they
    // typed so far: it stays, to be read when they leave the field.
    if (HoldsUnreadTyping(*FEdit))
        return;
    if (Value != FEdit->text()) {
        FEdit->setText(Value);
        // Text shown from code starts at its beginning: a caret at its end
        // would scroll a text wider than the field to its end.
        if (!FEdit->hasFocus())
            FEdit->setCursorPosition(0);
        Repaint();
    }
}

bool TStringPanel::Focused() const
{
    return FEdit->hasFocus();
}

void TStringPanel::SetFocus()
{
    if (!Editable())
        return;
    FEdit->show();
    FEdit->selectAll();
    if (FEdit->isEnabled())
        FEdit->setFocus(Qt::OtherFocusReason);
}

void TStringPanel::Validate()
{
    // Read now: what the view shows in the field from here on is its own.
    FEdit->setModified(false);
    TEditPanel::Validate();
    FEdit->selectAll();
}

void TStringPanel::PlaceEditor()
{
    if (!FEdit)
        return;
    FEdit->PlaceIn(*this);
}
