#pragma once

#include "controls/fields/EditPanel.h"
#include "core/app/QuantityKind.h"

#include <optional>

class QLineEdit;
class TFieldEdit;

// The number as a number field shows it: its whole part in full, then
// Decimals digits after the decimal separator of the user's locale, with at
// most seven significant digits in all unless the whole part has more (the
// rest shown as zeros: "1234.5680", "12345678.00"). Halves round away from
// zero.
QString FormatNumPanelValue(double Value, int Decimals);

// A labelled number field. Only digits, the minus sign and the locale's
// decimal separator can be typed; any other key beeps. Every field holds a quantity of one kind
// (SetKind), whose limits are its range; RangeMin and RangeMax narrow it
// further where the field's own rules do. On validation the value is
// clamped to RangeMin..RangeMax with a beep; a text that is still not a
// number (a minus sign inside it, two separators, a pasted "1e39" beyond the
// float's range) gets the message of ReadTypedNumber that quotes it, the
// last valid value is put back and OnValidate does not fire. A field given
// no kind is a fault of its view: it keeps nothing typed and says so. After
// a refusal, the field's own or its view's (Refuse), the user is back in the
// field with its text selected, wherever they were leaving for.
class TNumPanel : public TEditPanel
{
public:
    explicit TNumPanel(QWidget* Parent = nullptr);
    ~TNumPanel() override;

    // 0 when missing. An emptied box shows 0 again when DisplayZero is set.
    float Value();
    // Fires nothing and clears Changed; a field being typed into keeps its typing (UnreadTyping.h).
    void SetValue(float AValue);
    // Value truncated toward zero. A value beyond 32 bits raises
    // EConvertError "\"<text>\" is out of range", quoting the text last
    // typed, and puts back the value before it: a handler that reads a
    // whole number writes nothing.
    int AsInteger();
    void SetAsInteger(int AValue);
    // The number as typed, before the last validation clamped it into the
    // range: for a handler whose own message must quote what the user
    // typed rather than the limit it was clamped to.
    double TypedValue() const { return FTypedValue; }
    // The text the last validation read, as it was typed: what a handler's
    // own message quotes.
    const QString& TypedText() const { return FTyped; }
    // An empty box stands for a missing value; also sets DisplayZero.
    bool AllowMissing() const { return FAllowMissing; }
    void SetAllowMissing(bool AValue);
    int Decimals() const { return FDecimals; }
    void SetDecimals(int AValue);
    // Off shows an empty box for 0; also clears AllowMissing.
    bool DisplayZero() const { return FDisplayZero; }
    void SetDisplayZero(bool AValue);
    bool IsMissing() const { return FAllowMissing && FIsMissing; }
    void SetIsMissing(bool AValue);
    // The kind of quantity the field holds; nothing until its view says.
    std::optional<TQuantityKind> Kind() const { return FKind; }
    // Sets the range to the kind's limits.
    void SetKind(TQuantityKind AValue);
    float RangeMin() const { return FRangeMin; }
    // Within the kind's limits: a field narrows its kind, never widens it.
    void SetRangeMin(float AValue);
    float RangeMax() const { return FRangeMax; }
    void SetRangeMax(float AValue);
    // A number typed past RangeMin..RangeMax is refused with the message
    // that quotes it, as a text that is no number is, rather than clamped:
    // for a field whose limit is no value the user could mean instead (a
    // rate of 150 is not a rate of 99, a scaling by -5 % not one by 0 %).
    bool RefusesBeyondRange() const { return FRefusesBeyondRange; }
    void SetRefusesBeyondRange(bool AValue) { FRefusesBeyondRange = AValue; }
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment AValue);

    QString Text() const override;
    bool Focused() const override;
    void SetFocus() override;
    // Clamps and re-formats, then raises OnValidate and selects the text.
    void Validate() override;
    // Said by a view's OnValidate that refuses what was typed (after its
    // message, with the field showing what the model holds): once the
    // validation ends the user is back in the field (ReturnToRefusedField).
    void Refuse() { FRefused = true; }
    // The last validation refused what was typed (the field's own refusal
    // or its view's): a dialog that validates before it acts acts on
    // nothing then.
    bool Refused() const { return FLastRefused; }

    QLineEdit* Editor() const;

protected:
    void PlaceEditor() override;

private:
    void EditChange() override;
    void KeyPress(QChar& Key, Qt::KeyboardModifiers Shift);
    // Empties the box for a missing value, else clamps and shows the value.
    // A text that is not a number puts the last valid value back; Report
    // then shows the message. False when the text was not a number.
    bool Redisplay(bool Report);
    // The box's number: an empty box is 0; nothing when not a number or
    // beyond the float's range, with the message in Refusal.
    std::optional<float> ReadText(QString* Refusal = nullptr) const;
    float Clamp(float AValue) const;
    void ShowMissing();

    bool FAllowMissing = false;
    int FDecimals = 0;
    TFieldEdit* FEdit;
    bool FIsMissing = false;
    std::optional<TQuantityKind> FKind;
    float FRangeMin = 0;
    float FRangeMax = 0;
    bool FDisplayZero = true;
    bool FSetting = false;
    // What a text that is not a number is replaced with.
    float FLastValue = 0;
    bool FLastMissing = false;
    // The value before the last validation and the text it read, for a
    // whole number that AsInteger refuses.
    float FBefore = 0;
    bool FBeforeMissing = false;
    QString FTyped;
    double FTypedValue = 0;
    bool FValidating = false;
    bool FRefused = false;
    bool FLastRefused = false;
    bool FRefusesBeyondRange = false;
};
