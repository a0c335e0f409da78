#include "lite/LiteWizardFields.h"

#include "controls/fields/FieldKind.h"
#include "core/app/NumberText.h"
#include "core/app/UserInterface.h"
#include "core/stream/Errors.h"
#include "shell/main/Guard.h"

#include <QLineEdit>

#include <utility>

TLiteNumberField::TLiteNumberField(QLineEdit& Edit, TQuantityKind Kind, const QString& Picture,
                                   std::function<void(double)> Write, std::function<TNumberLimits()> Limits)
    : FEdit(Edit), FKind(Kind), FPicture(Picture), FWrite(std::move(Write)), FLimits(std::move(Limits)),
      FShown(Edit.text())
{
    SetFieldKind(FEdit, Kind);
    FShownValue = Parse(FShown).value_or(0);
    FChanged = QObject::connect(&FEdit, &QLineEdit::textChanged, &FEdit, [this] { Typed(); });
    FFinished = QObject::connect(&FEdit, &QLineEdit::editingFinished, &FEdit,
                                 [this] { RunGuarded([this] { Commit(); }); });
}

TLiteNumberField::~TLiteNumberField()
{
    QObject::disconnect(FChanged);
    QObject::disconnect(FFinished);
}

TNumberLimits TLiteNumberField::Limits() const
{
    const TNumberLimits kind = KindLimits(FKind);
    return FLimits ? Within(kind, FLimits()) : kind;
}

std::optional<double> TLiteNumberField::Parse(const QString& Text) const
{
    try {
        return Read(Text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

double TLiteNumberField::Read(const QString& Text) const
{
    // An empty text is 0, which the limits may refuse.
    const QString typed = Text.trimmed().isEmpty() ? QStringLiteral("0") : Text;
    if (FWhole)
        return ReadTypedInteger(typed, *FWhole, Limits(), &Text);
    return ReadTypedNumber(typed, Limits(), &Text);
}

void TLiteNumberField::Show(std::optional<double> Value)
{
    // The user's typing waits for its reading; it is not the value's text.
    if (FEdit.text() != FShown)
        return;
    const bool blank = !Value || (*Value == 0 && !FShowsZero);
    const QString text = blank ? QString() : FormatFloat(FPicture, *Value);
    // A shown text that already reads as the value ("12.50") stands.
    if (blank != FShown.trimmed().isEmpty() || (!blank && Parse(FShown) != Value)) {
        FShown = text;
        FEdit.setText(text);
    }
    FShownValue = Value.value_or(0);
}

void TLiteNumberField::ShowFormatted(double Value)
{
    if (FEdit.text() != FShown)
        return;
    FShown = Value == 0 && !FShowsZero ? QString() : FormatFloat(FPicture, Value);
    FEdit.setText(FShown);
    FShownValue = Value;
}

void TLiteNumberField::Typed()
{
    if (FCommitting || FEdit.text() == FShown || (FReadWhileTyping && !FReadWhileTyping(FEdit.text())))
        return;
    if (const std::optional<double> value = Parse(FEdit.text()))
        RunGuarded([&] { FWrite(*value); });
}

bool TLiteNumberField::Commit()
{
    const QString text = FEdit.text();
    if (text == FShown)
        return true;
    try {
        const double value = Read(text);
        FShown = text;
        FShownValue = value;
        FWrite(value);
        return true;
    } catch (const EConvertError& error) {
        {
            FCommitting = true;
            FEdit.setText(FShown);
            FCommitting = false;
        }
        UserInterface().ShowMessage(error.Message());
        FWrite(FShownValue);
        return false;
    }
}
