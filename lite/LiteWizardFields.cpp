#include "lite/LiteWizardFields.h"

#include "controls/ReportTypes.h"
#include "controls/fields/FieldKind.h"
#include "controls/widgets/Faces.h"
#include "core/app/NumberText.h"
#include "core/app/TextRoutines.h"
#include "core/app/UserInterface.h"
#include "core/stream/Errors.h"
#include "shell/main/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>

#include <utility>

namespace {

// Drops the printable keys a number field does not take.
class TLiteKeyFilter : public QObject
{
public:
    TLiteKeyFilter(QLineEdit& Edit, TNumberKeys Keys) : FEdit(Edit), FKeys(Keys) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched != &FEdit || Event->type() != QEvent::KeyPress)
            return false;
        return !Takes(*static_cast<QKeyEvent*>(Event));
    }

private:
    bool Takes(const QKeyEvent& Key) const
    {
        const QString text = Key.text();
        // Backspace, the arrows, Tab, Enter and the shortcuts are no
        // characters of the number.
        if (text.isEmpty() || !text.at(0).isPrint() ||
            (Key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)))
            return true;
        for (const QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return FKeys == nkDecimal && text == QLocale().decimalPoint() && !HasDecimalPoint();
        return true;
    }
    // The point the text keeps once the key replaces its selection.
    bool HasDecimalPoint() const
    {
        QString kept = FEdit.text();
        if (FEdit.hasSelectedText())
            kept.remove(FEdit.selectionStart(), FEdit.selectedText().size());
        return kept.contains(QLocale().decimalPoint());
    }

    QLineEdit& FEdit;
    TNumberKeys FKeys;
};

} // namespace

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

void TLiteNumberField::SetKeys(TNumberKeys Keys)
{
    FKeyFilter.reset();
    if (Keys == nkAny)
        return;
    FKeyFilter = std::make_unique<TLiteKeyFilter>(FEdit, Keys);
    FEdit.installEventFilter(FKeyFilter.get());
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
    FWroteTyping = false;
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
    FWroteTyping = false;
    FShown = Value == 0 && !FShowsZero ? QString() : FormatFloat(FPicture, Value);
    FEdit.setText(FShown);
    FShownValue = Value;
}

void TLiteNumberField::Typed()
{
    if (FCommitting)
        return;
    // Typed back to what the field showed, the value is the shown one again,
    // not the figure of the key before the last.
    if (FEdit.text() == FShown) {
        if (std::exchange(FWroteTyping, false))
            RunGuarded([&] { FWrite(FShownValue); });
        return;
    }
    if (FReadWhileTyping && !FReadWhileTyping(FEdit.text()))
        return;
    if (const std::optional<double> value = Parse(FEdit.text())) {
        FWroteTyping = true;
        RunGuarded([&] { FWrite(*value); });
    }
}

bool TLiteNumberField::Commit()
{
    const QString text = FEdit.text();
    // Refused just now, the text put back holds the Next that the same key
    // or click brings: it must not move on with it.
    if (text == FShown)
        return !ReturningToRefusedField(FEdit);
    FWroteTyping = false;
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
        QString message = error.Message();
        // A number refused for the limits, not a text that is no number.
        if (!FLimitsReason.isEmpty() && message.startsWith(OutOfRangeMessage(text)))
            message += QStringLiteral(": ") + FLimitsReason + QLatin1Char('.');
        UserInterface().ShowMessage(message);
        FWrite(FShownValue);
        ReturnToRefusedField(FEdit);
        return false;
    }
}

void ShowName(QLineEdit& Edit, const QString& Name)
{
    if (TypedName(Edit.text()) != Name)
        Edit.setText(Name);
}

void ShowOnButtonFace(QWidget& Field, bool OnFace)
{
    const QPalette style = QApplication::palette(&Field);
    QPalette palette = Field.palette();
    palette.setColor(QPalette::Base, OnFace ? ColorToQColor(clBtnFace) : style.color(QPalette::Base));
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     OnFace ? GreyedTextOn(ColorToQColor(clBtnFace))
                            : style.color(QPalette::Disabled, QPalette::Text));
    Field.setPalette(palette);
}
