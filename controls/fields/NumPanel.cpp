#include "controls/fields/NumPanel.h"

#include "controls/fields/FieldEdit.h"
#include "controls/fields/FieldKind.h"
#include "controls/fields/UnreadTyping.h"
#include "core/app/NumberText.h"
#include "core/app/UserInterface.h"
#include "core/stream/Errors.h"

#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Significant digits a number field shows, unless its whole part has more.
constexpr int Precision = 7;

// Keeps the first Keep digits of Digits (the digits of 0.Digits x
// 10^Exponent), rounding half away from zero; a carry out of the first digit
// raises Exponent.
QString RoundDigits(const QString& Digits, int Keep, int& Exponent)
{
    if (Keep < 0)
        return QString();
    QString kept = Digits.left(Keep);
    if (Keep >= Digits.size() || Digits.at(Keep) < QLatin1Char('5'))
        return kept;
    qsizetype i = kept.size() - 1;
    for (; i >= 0 && kept.at(i) == QLatin1Char('9'); --i)
        kept[i] = QLatin1Char('0');
    if (i >= 0) {
        kept[i] = QChar(kept.at(i).unicode() + 1);
    } else {
        kept.prepend(QLatin1Char('1'));
        ++Exponent;
    }
    return kept;
}

bool AllZero(const QString& Digits)
{
    return std::all_of(Digits.begin(), Digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

} // namespace

QString FormatNumPanelValue(double Value, int Decimals)
{
    if (!std::isfinite(Value))
        return QString::number(Value);
    const QLocale locale;
    Decimals = std::clamp(Decimals, 0, 18);
    // Eighteen significant digits, rounded once to what is shown.
    const QString exact = QString::number(std::fabs(Value), 'e', 17);
    const qsizetype e = exact.indexOf(QLatin1Char('e'));
    const QString digits = exact.left(e).remove(QLatin1Char('.'));
    int exponent = Value == 0 ? 1 : exact.mid(e + 1).toInt() + 1;
    // The whole part is shown whole, however long: a number is shown as it
    // is typed, never rounded to another.
    const QString kept =
        RoundDigits(digits, std::min(std::max(Precision, exponent), exponent + Decimals), exponent);

    const auto digitAt = [&kept](int Index) {
        return Index >= 0 && Index < kept.size() ? kept.at(Index) : QLatin1Char('0');
    };
    QString text;
    for (int i = 0; i < exponent; ++i)
        text += digitAt(i);
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (Decimals > 0) {
        text += locale.decimalPoint();
        for (int i = 0; i < Decimals; ++i)
            text += digitAt(exponent + i);
    }
    if (Value < 0 && !AllZero(kept))
        text.prepend(locale.negativeSign());
    return text;
}

TNumPanel::TNumPanel(QWidget* Parent) : TEditPanel(Parent), FEdit(new TFieldEdit(this))
{
    ConnectEdit(FEdit);
    FEdit->OnKeyPress = [this](QChar& Key, Qt::KeyboardModifiers Shift) { KeyPress(Key, Shift); };
    FEdit->OnClick = [this] { RaiseClick(); };
    PlaceEditor();
}

TNumPanel::~TNumPanel()
{
    FDestroying = true;
    delete std::exchange(FEdit, nullptr);
}

QLineEdit* TNumPanel::Editor() const
{
    return FEdit;
}

void TNumPanel::EditChange()
{
    FIsMissing = FEdit->text().trimmed().isEmpty();
    if (!FSetting)
        NotifyChange();
}

void TNumPanel::KeyPress(QChar& Key, Qt::KeyboardModifiers Shift)
{
    RaiseKeyPress(Key);
    if (Key.isNull())
        return;
    const QLocale locale;
    const QString point = locale.decimalPoint();
    // The keypad's separator key types the locale's separator.
    if (Key == QLatin1Char('.') && Shift.testFlag(Qt::KeypadModifier) && point.size() == 1)
        Key = point.at(0);
    const QString typed(Key);
    const bool allowed = Key == QLatin1Char('\b') || Key == QLatin1Char('-') || typed == point ||
                         typed == locale.negativeSign() ||
                         (Key >= QLatin1Char('0') && Key <= QLatin1Char('9'));
    // A key the field cannot take is heard refused, never dropped unheard;
    // Enter and the other keys that type nothing pass on quietly.
    if (!allowed) {
        if (Key.isPrint())
            SystemBeep();
        Key = QChar();
    }
}

std::optional<float> TNumPanel::ReadText(QString* Refusal) const
{
    const QString typed = FEdit->text();
    if (typed.trimmed().isEmpty())
        return 0.0f;
    try {
        const TNumberLimits limits =
            FRefusesBeyondRange && FKind ? FieldLimits(FRangeMin, FRangeMax) : FloatLimits();
        return static_cast<float>(ReadTypedNumber(typed, limits));
    } catch (const EConvertError& error) {
        if (Refusal)
            *Refusal = error.Message();
        return std::nullopt;
    }
}

float TNumPanel::Value()
{
    if (IsMissing())
        return 0;
    if (FEdit->text().trimmed().isEmpty()) {
        if (FDisplayZero) {
            FEdit->setModified(false);
            SetValue(0);
        }
        return 0;
    }
    return ReadText().value_or(FLastValue);
}

void TNumPanel::SetValue(float AValue)
{
    // A value shown while the user types (a refresh) would take the keys
    // typed so far: they stay, to be read when the user leaves the field,
    // and this value is the one a text refused then puts back.
    if (HoldsUnreadTyping(*FEdit)) {
        FLastValue = AValue;
        FLastMissing = false;
        return;
    }
    const bool setting = std::exchange(FSetting, true);
    FLastValue = AValue;
    FTypedValue = AValue;
    FLastMissing = false;
    FEdit->setText(AValue == 0 && !FDisplayZero ? QString() : FormatNumPanelValue(AValue, FDecimals));
    // An empty box for zero is not a missing value.
    FIsMissing = false;
    Repaint();
    FSetting = setting;
    SetChanged(false);
}

int TNumPanel::AsInteger()
{
    const float value = Value();
    if (std::fabs(value) < 2147483648.0f)
        return static_cast<int>(value);
    // A whole-number field cannot keep what was typed: the value before it
    // comes back, and the handler that asked writes nothing.
    const QString typed = FTyped.isEmpty() ? Text() : FTyped;
    if (FBeforeMissing && FAllowMissing)
        ShowMissing();
    else
        SetValue(FBefore);
    FTyped.clear();
    Refuse();
    throw EConvertError(OutOfRangeMessage(typed, value, IntegerLimits()));
}

void TNumPanel::SetAsInteger(int AValue)
{
    SetValue(static_cast<float>(AValue));
}

void TNumPanel::ShowMissing()
{
    const bool setting = std::exchange(FSetting, true);
    FEdit->clear();
    // Shown, as a value is: no longer the user's typing.
    FEdit->setModified(false);
    FSetting = setting;
    FIsMissing = true;
    FLastMissing = true;
    SetChanged(false);
    update();
}

float TNumPanel::Clamp(float AValue) const
{
    if (!FKind)
        return AValue;
    // The limit as the field shows it, which is what it is read as: a limit
    // of 99.9 shown without decimals would read 100, past it.
    const double scale = std::pow(10.0, std::clamp(FDecimals, 0, 18));
    if (AValue < FRangeMin) {
        SystemBeep();
        return static_cast<float>(std::ceil(FRangeMin * scale - 1e-6) / scale);
    }
    if (AValue > FRangeMax) {
        SystemBeep();
        return static_cast<float>(std::floor(FRangeMax * scale + 1e-6) / scale);
    }
    return AValue;
}

bool TNumPanel::Redisplay(bool Report)
{
    // A setting changed while the user types (a refresh) is applied to the
    // typing when the field reads it.
    if (!Report && HoldsUnreadTyping(*FEdit))
        return true;
    if (IsMissing()) {
        ShowMissing();
        return true;
    }
    QString refusal;
    std::optional<float> value = ReadText(&refusal);
    const bool valid = value.has_value();
    if (!valid) {
        if (Report)
            UserInterface().ShowMessage(refusal);
        if (FLastMissing && FAllowMissing) {
            ShowMissing();
            return false;
        }
        value = FLastValue;
    }
    FBefore = FLastValue;
    FBeforeMissing = FLastMissing;
    FTyped = valid ? FEdit->text() : QString();
    const float typed = *value;
    // Read: what is shown now is the field's own.
    FEdit->setModified(false);
    // A text refused puts back the value before it as it was: the field
    // shows what it showed before the typing.
    SetValue(valid ? Clamp(*value) : *value);
    FTypedValue = typed;
    return valid;
}

void TNumPanel::Validate()
{
    if (FDestroying || FValidating)
        return;
    // The message box of a refused number takes the focus, which must not
    // validate again.
    FValidating = true;
    const auto done = qScopeGuard([this] { FValidating = false; });
    FRefused = false;
    if (!FKind) {
        // A field that does not know what it holds cannot tell a count from
        // a price: what was typed goes, and the view's fault is shown.
        UserInterface().ShowMessage(
            QStringLiteral("The field \"%1\" has no limits, so it keeps nothing typed into it.")
                .arg(Caption()));
        FEdit->setModified(false);
        if (FLastMissing && FAllowMissing)
            ShowMissing();
        else
            SetValue(FLastValue);
        Refuse();
    } else if (Redisplay(true)) {
        TEditPanel::Validate();
    } else {
        Refuse();
    }
    FEdit->selectAll();
    FLastRefused = FRefused;
    if (std::exchange(FRefused, false) && Editable())
        ReturnToRefusedField(*FEdit);
}

void TNumPanel::SetAllowMissing(bool AValue)
{
    if (FAllowMissing != AValue) {
        FAllowMissing = AValue;
        if (AValue)
            FDisplayZero = true;
        Redisplay(false);
    }
}

void TNumPanel::SetDecimals(int AValue)
{
    if (FDecimals != AValue) {
        FDecimals = AValue;
        Redisplay(false);
    }
}

void TNumPanel::SetDisplayZero(bool AValue)
{
    if (FDisplayZero != AValue) {
        FDisplayZero = AValue;
        if (!AValue)
            FAllowMissing = false;
        Redisplay(false);
    }
}

void TNumPanel::SetIsMissing(bool AValue)
{
    if (FAllowMissing)
        FIsMissing = AValue;
    Redisplay(false);
}

void TNumPanel::SetKind(TQuantityKind AValue)
{
    FKind = AValue;
    const TNumberLimits limits = KindLimits(AValue);
    FRangeMin = static_cast<float>(limits.Min);
    FRangeMax = static_cast<float>(limits.Max);
}

void TNumPanel::SetRangeMin(float AValue)
{
    if (FKind)
        AValue = std::clamp(AValue, static_cast<float>(KindLimits(*FKind).Min),
                            static_cast<float>(KindLimits(*FKind).Max));
    if (FRangeMin != AValue) {
        FRangeMin = AValue;
        Redisplay(false);
    }
}

void TNumPanel::SetRangeMax(float AValue)
{
    if (FKind)
        AValue = std::clamp(AValue, static_cast<float>(KindLimits(*FKind).Min),
                            static_cast<float>(KindLimits(*FKind).Max));
    if (FRangeMax != AValue) {
        FRangeMax = AValue;
        Redisplay(false);
    }
}

Qt::Alignment TNumPanel::Alignment() const
{
    return FEdit->alignment();
}

void TNumPanel::SetAlignment(Qt::Alignment AValue)
{
    FEdit->setAlignment(AValue);
}

QString TNumPanel::Text() const
{
    return FEdit ? FEdit->text() : QString();
}

bool TNumPanel::Focused() const
{
    return FEdit->hasFocus();
}

void TNumPanel::SetFocus()
{
    if (!Editable())
        return;
    FEdit->selectAll();
    if (FEdit->isVisible() && FEdit->isEnabled())
        FEdit->setFocus(Qt::OtherFocusReason);
}

void TNumPanel::PlaceEditor()
{
    if (!FEdit)
        return;
    const bool setting = std::exchange(FSetting, true);
    FEdit->PlaceIn(*this);
    FSetting = setting;
}
