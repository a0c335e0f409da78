#pragma once

#include "core/app/QuantityKind.h"

#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLineEdit;
class QObject;
class QWidget;

// A wizard's field that only shows its value (OnFace), or takes typing
// again: shown only, it stands on the button face, its text in the grey of
// disabled text, which the face leaves readable (the style's own disabled
// grey is all but the face's colour).
void ShowOnButtonFace(QWidget& Field, bool OnFace = true);

// Shows a name in a wizard's name field, unless the field's text reads as
// the name already (`TypedName`): a wizard keeps the name it reads from the
// field without the blanks around it, and the blanks of a name still being
// typed ("Hill " on the way to "Hill Block") stay in the field.
void ShowName(QLineEdit& Edit, const QString& Name);

// Which keys reach a Lite wizard's number field as they are typed.
enum TNumberKeys
{
    nkAny,    // every key: the text is read as typed and when it is left
    nkDigits, // the digits and Backspace only
    nkDecimal // the digits, Backspace and one decimal point
};

// A number field of a Lite wizard: a line edit that holds a quantity of one
// kind, within its own rules besides (Limits, asked at each reading). The
// wizard writes what it reads through Write. Every key the field takes
// (SetKeys) stays in it: what the text reads as is written as it is typed,
// while it is a number within the limits, so that the wizard's buttons
// follow the typing; when the user leaves the field (or the wizard reads it
// before it moves on) a text that is no number, or a number beyond the
// limits, gets the message that quotes it, the field and its value go back
// to what they were before the typing, and the user is back in the field
// with its text selected, wherever the keys or the mouse were taking them.
// An empty text is 0.
class TLiteNumberField
{
public:
    TLiteNumberField(QLineEdit& Edit, TQuantityKind Kind, const QString& Picture,
                     std::function<void(double)> Write, std::function<TNumberLimits()> Limits = {});
    ~TLiteNumberField();
    TLiteNumberField(const TLiteNumberField&) = delete;
    TLiteNumberField& operator=(const TLiteNumberField&) = delete;

    QLineEdit& Edit() const { return FEdit; }
    // The kind's limits within the field's own.
    TNumberLimits Limits() const;
    // Shows Value in the picture (nothing: an empty field, which reads 0),
    // empty for 0 unless the field shows its zero; a text the user typed
    // and the field has not read yet stands.
    void Show(std::optional<double> Value);
    // The same, in the picture even where the text read as the value.
    void ShowFormatted(double Value);
    void SetShowsZero(bool Value) { FShowsZero = Value; }
    void SetPicture(const QString& Value) { FPicture = Value; }
    // Reads what was typed since the field last showed a value: false when
    // it was refused (with its message, and the user back in the field).
    bool Commit();
    // A whole-number field takes a typed fraction so.
    void SetWhole(TWholeRounding Rounding) { FWhole = Rounding; }
    // Only these keys reach the field; any other key typed is dropped, so
    // the field shows at once that it changed nothing. (Editing and
    // shortcut keys pass, and the text is read as ever.)
    void SetKeys(TNumberKeys Keys);
    // Which texts are read while they are typed (by default every number
    // within the limits); the others wait for the user to leave the field.
    void SetReadWhileTyping(std::function<bool(const QString&)> Predicate)
    {
        FReadWhileTyping = std::move(Predicate);
    }
    // Why the field's limits are what they are, said after the message of
    // a number refused for them ("a farm's run lies within ...").
    void SetLimitsReason(const QString& Value) { FLimitsReason = Value; }

private:
    // The text as the field keeps it; EConvertError when it is refused.
    double Read(const QString& Text) const;
    std::optional<double> Parse(const QString& Text) const;
    void Typed();

    QLineEdit& FEdit;
    TQuantityKind FKind;
    QString FPicture;
    std::function<void(double)> FWrite;
    std::function<TNumberLimits()> FLimits;
    std::optional<TWholeRounding> FWhole;
    bool FShowsZero = false;
    std::function<bool(const QString&)> FReadWhileTyping;
    QString FLimitsReason;
    // What the field showed before the typing, and its value.
    QString FShown;
    double FShownValue = 0;
    // A value was written as it was typed since the field last showed one.
    bool FWroteTyping = false;
    bool FCommitting = false;
    QMetaObject::Connection FChanged;
    QMetaObject::Connection FFinished;
    std::unique_ptr<QObject> FKeyFilter;
};
