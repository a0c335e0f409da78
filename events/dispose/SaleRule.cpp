/*
 * Holds one rule of a disposal as undoable fields, where the verb picks which of the number,
 * percentage and cut-off counts. Each of the three keeps its own value, so a change of verb does
 * not lose the others. The setters check ranges through SetChecked, while the readers fill the
 * fields directly and check just the verb. The texts also depend on the rule type of the owning
 * disposal, found through the parent.
 */
#include "events/dispose/SaleRule.h"

#include "core/app/NumberText.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/DateTime.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/dispose/DisposeEvent.h"
#include "events/mating/MatingRound.h"

#include <cmath>

TSaleRule::TSaleRule(TUndoObject* AParent)
    : TUndoObject(AParent), FActive(this), FCutOff(this), FNumber(this), FPercent(this), FVerb(this)
{}

template<class TField, class TValue> void TSaleRule::SetChecked(TField& Field, TValue Value, bool Ok)
{
    if (Ok)
        Field.SetValue(Value);
    else
        NotifyChange();
}

void TSaleRule::SetCutOff(float Value)
{
    // Both bounds are allowed. A NaN fails the comparisons and is refused just as 1000.5 is.
    SetChecked(FCutOff, Value, Value >= -1000 && Value <= 1000);
}

void TSaleRule::SetNumber(std::int32_t Value)
{
    SetChecked(FNumber, Value, Value >= 0);
}

void TSaleRule::SetPercent(float Value)
{
    SetChecked(FPercent, Value, Value >= 0 && Value <= 100);
}

float TSaleRule::Amount() const
{
    switch (Verb()) {
    case svNumber:
    case svDownToNotUsed:
        return static_cast<float>(Number());
    case svPercent:
        return Percent();
    case svCutOff:
        return CutOff();
    case svNone:
    case svAll:
        break;
    }
    return 0;
}

void TSaleRule::SetAmount(float Value)
{
    // Set the verb before the amount: 25 goes to the percentage under svPercent and to the number
    // under svNumber, and is dropped without a notification under svNone and svAll.
    switch (Verb()) {
    case svNumber:
    case svDownToNotUsed:
        // What a user types is a head count; the scaling and the run write
        // the number itself.
        if (WithinKind(qkHeadCount, Value))
            SetNumber(RoundCount(Value));
        else
            NotifyChange();
        break;
    case svPercent:
        SetPercent(Value);
        break;
    case svCutOff:
        SetCutOff(Value);
        break;
    case svNone:
    case svAll:
        break;
    }
}

bool TSaleRule::Any() const
{
    if (!Active() || Verb() == svNone)
        return false;
    // Only a number or percentage of 0 makes an active rule idle. A cut-off of 0 still counts, as
    // it is a real limit.
    return !(Verb() == svNumber && Number() == 0) && !(Verb() == svPercent && Percent() == 0);
}

const TDisposeEvent* TSaleRule::Owner() const
{
    return dynamic_cast<const TDisposeEvent*>(Parent());
}

QString TSaleRule::Suffix() const
{
    const TDisposeEvent* owner = Owner();
    // Without an owning disposal a cut-off is taken as a weight here, while AsString falls back to
    // rtRandom and words a cut-off as empty text.
    const TSaleRuleType type = owner ? owner->RuleType() : rtAboveWt;
    if (Verb() == svPercent)
        return QStringLiteral("%");
    if (Verb() == svCutOff && (type == rtAboveWt || type == rtBelowWt))
        return QStringLiteral("kg");
    return {};
}

QString TSaleRule::AsString() const
{
    const TDisposeEvent* owner = Owner();
    const TSaleRuleType type = owner ? owner->RuleType() : rtRandom;
    switch (Verb()) {
    case svNone:
        return QStringLiteral("none");
    case svAll:
        return QStringLiteral("all");
    case svCutOff: {
        const QString weight = FormatFloat(QStringLiteral("0kg"), CutOff());
        const QString date = DateOf(CutOff()).toString(QStringLiteral("dd/MM"));
        switch (type) {
        case rtAboveWt:
            return QStringLiteral("above ") + weight;
        case rtBelowWt:
            return QStringLiteral("below ") + weight;
        case rtEarly:
            return QStringLiteral("calving before ") + date;
        case rtLate:
            return QStringLiteral("calve after ") + date;
        default:
            return {};
        }
    }
    case svNumber:
    case svPercent:
    case svDownToNotUsed:
        break;
    }
    // Number 5 under rtEarly gives "5 earliest calving"; percentage 10 under rtBelowWt gives
    // "bottom Wt10%".
    const QString n = FormatFloat(Verb() == svPercent ? QStringLiteral("0%") : QStringLiteral("0"), Amount());
    switch (type) {
    case rtAboveWt:
        return QStringLiteral("top Wt") + n;
    case rtBelowWt:
        return QStringLiteral("bottom Wt") + n;
    case rtEarly:
        return n + QStringLiteral(" earliest calving");
    case rtLate:
        return n + QStringLiteral(" latest calving");
    case rtEmpty:
        return n + QStringLiteral(" empty");
    default:
        return n;
    }
}

void TSaleRule::ReadStream(TStream& Stream)
{
    // Files up to 6384 have no such byte, so Active keeps the value it had; reading one would
    // shift every field after it.
    if (ReadingFileVersion > 6384)
        FActive.ReadStream(Stream);
    ReadWithoutActive(Stream);
}

void TSaleRule::WriteStream(TStream& Stream)
{
    FActive.WriteStream(Stream);
    WriteWithoutActive(Stream);
}

void TSaleRule::ReadWithoutActive(TStream& Stream)
{
    FCutOff.ReadStream(Stream);
    FNumber.ReadStream(Stream);
    FPercent.ReadStream(Stream);
    const std::uint8_t verb = Stream.ReadByte();
    // Checked before it is stored, because Verb casts the byte to the enum as it stands: 5 passes,
    // 6 is refused.
    if (verb >= SaleVerbCount)
        TStream::Damaged(QStringLiteral("a sale rule names an unknown verb (%1)").arg(verb));
    FVerb.SetValue(verb);
}

void TSaleRule::WriteWithoutActive(TStream& Stream)
{
    FCutOff.WriteStream(Stream);
    FNumber.WriteStream(Stream);
    FPercent.WriteStream(Stream);
    FVerb.WriteStream(Stream);
}
