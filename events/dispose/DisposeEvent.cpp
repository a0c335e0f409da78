/*
 * Keeps the rule of a disposal consistent while it is edited and converts it between file layouts.
 * The setters lean on one another: a new source can force a new rule type, and a new rule type can
 * reset the sell verb. Reading goes round those setters and stores the values directly, then
 * rewrites the older "down to" form once the rule type and both rules are in. Writing picks one of
 * two layouts by SaveAs6371, and the field order in each has to match what reading expects.
 */
#include "events/dispose/DisposeEvent.h"

#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "livestock/Mob.h"

#include <array>
#include <utility>

namespace {

// The sources in the order of the views' list.
constexpr std::array<TSaleSource, 8> SourceList = {
    dpsAll, dpsDry, dpsLact, dpsOffspringAll, dpsOffspringFemale, dpsOffspringMale, dpsPreg, dpsEmpty,
};

const QChar SellDryMark = QLatin1Char('~');

// Takes off the whole run of leading marks, so "~~a" gives "a" and a text of marks alone gives an
// empty one. Marks further in stay.
QString WithoutSellDryMarks(const QString& Text)
{
    qsizetype marks = 0;
    while (marks < Text.size() && Text.at(marks) == SellDryMark)
        ++marks;
    return Text.mid(marks);
}

// Above and below exchanged.
TSaleRuleType Mirrored(TSaleRuleType Type)
{
    if (Type == rtAboveWt)
        return rtBelowWt;
    if (Type == rtBelowWt)
        return rtAboveWt;
    return Type;
}

} // namespace

TDisposeEvent::TDisposeEvent(TUndoObject* AParent)
    : TMobEvent(AParent), FAdult(this, true), FOffspring(this, false), FRuleType(this), FSell(this),
      FKeep(this), FSellDry(this), FSource(this), FSoldPregPct(this), FSoldLactPct(this), FSoldFemPct(this)
{
    TSuppressScope quiet(*this);
    FSell.SetVerb(svNumber);
    FSell.SetActive(true);
    FKeep.SetVerb(svNone);
    FKeep.SetActive(false);
    FSource.SetValue(dpsAll);
    FRuleType.SetValue(DefaultRuleType(Mob()));
}

TSaleRuleType TDisposeEvent::DefaultRuleType(const TMob* Mob)
{
    // No mob counts as one that is not mixed-age and gives rtAboveWt.
    return Mob && Mob->MixedAge() ? rtRandom : rtAboveWt;
}

void TDisposeEvent::SetRuleType(TSaleRuleType Value)
{
    // Setting the type already held leaves the sell verb alone as well.
    if (Value == RuleType())
        return;
    FRuleType.SetValue(Value);
    const TSaleVerb verb = FSell.Verb();
    switch (Value) {
    case rtAboveWt:
    case rtBelowWt:
        if (verb == svNone)
            FSell.SetVerb(svNumber);
        break;
    // A switch from a weight type with svCutOff to rtRandom turns the verb into svNumber, so the
    // number already held in FSell is what then applies.
    case rtRandom:
        if (verb == svNone || verb == svCutOff)
            FSell.SetVerb(svNumber);
        break;
    default:
        break;
    }
}

void TDisposeEvent::SetSource(TSaleSource Value)
{
    FSource.SetValue(Value);
    // Goes through SetRuleType so that the verb is adjusted too: rtEarly with dpsPreg, moved to
    // dpsDry, becomes rtRandom and a cut-off becomes a number.
    if (Value != dpsPreg && (RuleType() == rtEarly || RuleType() == rtLate))
        SetRuleType(rtRandom);
}

int TDisposeEvent::SourceIndex() const
{
    for (std::size_t i = 0; i < SourceList.size(); ++i)
        if (SourceList[i] == Source())
            return static_cast<int>(i);
    return -1;
}

void TDisposeEvent::SetSourceIndex(int Value)
{
    // Index 0 needs no case of its own, since the first entry of the list is dpsAll as well. The
    // range test also keeps a negative index from being cast to a huge unsigned one.
    SetSource(Value >= 1 && Value <= 7 ? SourceList[static_cast<std::size_t>(Value)] : dpsAll);
}

bool TDisposeEvent::SellDryVoid()
{
    TMob* mob = Mob();
    TFarm* farm = Farm();
    return mob && farm && mob->Species() == spBeef && mob->MixedAge() && farm->LongTerm();
}

// Not const, because asking can change the event: a flag that has become void is cleared for good,
// not just hidden. SellDryFlag reads it without that effect.
bool TDisposeEvent::SellDry1()
{
    if (FSellDry.Value() && SellDryVoid())
        FSellDry.SetValue(false);
    return FSellDry.Value();
}

bool TDisposeEvent::IsOffspring() const
{
    const TSaleSource source = Source();
    return source == dpsOffspringAll || source == dpsOffspringFemale || source == dpsOffspringMale;
}

bool TDisposeEvent::IsEmptyDry()
{
    const TSaleSource source = Source();
    // SellDry1 is reached for dpsAll only, so asking with another source never clears the flag.
    return source == dpsDry || source == dpsEmpty || (source == dpsAll && SellDry1());
}

QString TDisposeEvent::RuleAsString() const
{
    return FSell.Any() ? FSell.AsString() : QStringLiteral("None");
}

void TDisposeEvent::ClearSold()
{
    FAdult.Clear();
    FOffspring.Clear();
}

void TDisposeEvent::Simplify()
{
    if (Temporary())
        return;
    const TSaleVerb sell = FSell.Verb();
    if (sell != svNone && sell != svNumber) {
        // These are the figures of the run, so this belongs after a run and before ClearSold. A
        // rule of 10% that took 12 animals becomes the number 12.
        const std::int32_t left = IsOffspring() ? FOffspring.Number() : FAdult.Number();
        FSell.SetVerb(svNumber);
        FSell.SetNumber(left);
    }
    const TSaleVerb keep = FKeep.Verb();
    if (keep != svNone && keep != svNumber) {
        FKeep.SetVerb(svNumber);
        FKeep.SetNumber(FKept);
    }
}

void TDisposeEvent::ConvertDownTo()
{
    if (FSell.Verb() != svDownToNotUsed)
        return;
    // "Down to 50" with rtAboveWt becomes sell all, keep 50, with rtBelowWt. The number has to be
    // copied to FKeep before FSell changes its meaning to svAll; WriteStream does the reverse for
    // the 6.3.71 layout.
    FKeep.SetActive(true);
    FKeep.SetVerb(svNumber);
    FKeep.SetNumber(FSell.Number());
    FSell.SetVerb(svAll);
    FRuleType.SetValue(Mirrored(RuleType()));
}

// In the current layout a flagged "~a" is stored as "~~a" and comes back as "~a". Without the flag
// "~~a" is stored as "a".
QString TDisposeEvent::StoredComment() const
{
    const QString comment = Comment();
    if (FSellDry.Value()) {
        // Reading takes one mark off and keeps the rest, so a comment that
        // begins with a mark of the user's own keeps it. The 6.3.71 reader
        // keeps the comment whole and reads the flag from its own byte.
        if (SaveAs6371 && comment.startsWith(SellDryMark))
            return comment;
        return SellDryMark + comment;
    }
    // Reading would take a leading mark for the flag: without it, the
    // record's comment begins after the user's own marks.
    return WithoutSellDryMarks(comment);
}

QString TDisposeEvent::CommentAsKept(const QString& Text)
{
    // Makes the same cut as StoredComment, so what the user is shown is what the record will hold.
    // The flag is read directly, so this cannot clear it.
    return FSellDry.Value() ? Text : WithoutSellDryMarks(Text);
}

QString CommentNotKeptMessage(const QString& Typed, const QString& Kept)
{
    // The three texts go into one arg call, which fills all places in a single pass; a "%2" typed
    // by the user is therefore not taken for a place to fill.
    return QStringLiteral(
               "\"%1\" cannot be kept as the comment: a farm file takes a comment's leading \"%2\" "
               "as the mark of animals treated as empty/dry, which these are not. The comment is kept as "
               "\"%3\".")
        .arg(Typed, SellDryMark, Kept);
}

void TDisposeEvent::ReadRuleType(TStream& Stream)
{
    // Checked before it is stored, because RuleType() casts the byte to the enum without a test of
    // its own.
    const std::uint8_t type = Stream.ReadByte();
    if (type >= SaleRuleTypeCount)
        TStream::Damaged(QStringLiteral("a disposal names an unknown rule type (%1)").arg(type));
    FRuleType.SetValue(type);
}

void TDisposeEvent::ReadSource(TStream& Stream)
{
    const std::uint8_t source = Stream.ReadByte();
    if (source >= SaleSourceCount)
        TStream::Damaged(QStringLiteral("a disposal names an unknown source (%1)").arg(source));
    FSource.SetValue(source);
}

void TDisposeEvent::ReadStream(TStream& Stream)
{
    // The base record comes first, since ReadDisposal looks for the sell-dry mark in the comment.
    TMobEvent::ReadStream(Stream);
    if (ReadingFileVersion > 6127)
        ReadDisposal(Stream);
}

void TDisposeEvent::ReadDisposal(TStream& Stream)
{
    const int v = ReadingFileVersion;
    if (v < 6392) {
        FAdult.FActualLiveWt.ReadStream(Stream);
        FAdult.FActualCarcWt.SetValue(0);
    }
    ReadRuleType(Stream);
    FSell.ReadStream(Stream);
    if (v > 6382)
        FKeep.ReadStream(Stream);
    // Files 6109 to 6386 give the flag its own byte. Where a source byte follows as well, from
    // 6375 on, it replaces the dpsAdult set here.
    if (v > 6108 && v < 6387) {
        FSellDry.ReadStream(Stream);
        if (FSellDry.Value())
            FSource.SetValue(dpsAdult);
    }
    // From 6387 on the flag is the first "~" of the comment. Only that one comes off, which leaves
    // the user's own marks in place.
    if (v > 6386 && Comment().startsWith(SellDryMark)) {
        FSellDry.SetValue(true);
        SetComment(Comment().mid(1));
    }
    if (v > 6352 && v < 6392)
        FAdult.FModelNum.ReadStream(Stream);
    if (v > 6385 && v < 6392)
        FOffspring.FModelNum.ReadStream(Stream);
    if (v > 6374)
        ReadSource(Stream);
    if (v > 6385) {
        FSoldPregPct.ReadStream(Stream);
        FSoldLactPct.ReadStream(Stream);
    }
    // Has to follow the reading of FKeep, which would otherwise overwrite the number kept, and of
    // the rule type, which is exchanged here.
    ConvertDownTo();
    if (v > 6391) {
        FAdult.ReadStream(Stream);
        FOffspring.ReadStream(Stream);
    }
}

void TDisposeEvent::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    if (SaveAs6371) {
        Stream.WriteSingle(FAdult.ActualWt());
        // Selling all but a kept number was "down to" that number, the
        // weight ends the other way round.
        const bool downTo = FSell.Verb() == svAll && FKeep.Active();
        Stream.WriteByte(downTo ? Mirrored(RuleType()) : RuleType());
        if (downTo) {
            // Written field by field in place of WriteWithoutActive, so that the number kept
            // stands where the rule's own number would. Sell all, keep 50 with rtBelowWt goes out
            // as down to 50 with rtAboveWt.
            Stream.WriteSingle(FSell.CutOff());
            Stream.WriteInt32(FKeep.Number());
            Stream.WriteSingle(FSell.Percent());
            Stream.WriteByte(svDownToNotUsed);
        } else {
            FSell.WriteWithoutActive(Stream);
        }
        FSellDry.WriteStream(Stream);
        FAdult.FModelNum.WriteStream(Stream);
        // This layout has no place for the source, the sold percentages or the offspring, so they
        // do not survive a save in it.
        return;
    }
    // The order ReadDisposal takes for versions after 6391. The sell-dry flag has no field here
    // because the comment carries it.
    FRuleType.WriteStream(Stream);
    FSell.WriteStream(Stream);
    FKeep.WriteStream(Stream);
    FSource.WriteStream(Stream);
    FSoldPregPct.WriteStream(Stream);
    FSoldLactPct.WriteStream(Stream);
    FAdult.WriteStream(Stream);
    FOffspring.WriteStream(Stream);
}
