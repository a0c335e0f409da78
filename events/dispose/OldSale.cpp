/*
 * Holds a fixed sale as rules with destinations and converts it to and from short texts and file
 * records. Each text piece is parsed into a verb and an amount without touching a rule, so a bad
 * number raises before anything changes. Tidying settles the rules before they are shown and after
 * they are typed, which is why making a text can alter the sale. The head counts and weights are
 * plain fields beside the rules; together with the destinations they give the works total to which
 * the carcass grades are fitted.
 */
#include "events/dispose/OldSale.h"

#include "core/app/NumberText.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/mating/MatingRound.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

// TOldSaleRule

TOldSaleRule::TOldSaleRule(TUndoObject* AParent, TOldSaleRuleType RuleType)
    : TUndoObject(AParent), FAmount(this), FRuleType(RuleType), FVerb(this)
{}

// A cut-off counts even at 0 kg and osvAll needs no amount, while a number or percentage of 0
// takes nothing.
bool TOldSaleRule::Any() const
{
    switch (Verb()) {
    case osvNone:
        return false;
    case osvNumber:
    case osvPercent:
        return Amount() != 0;
    case osvCutOff:
    case osvAll:
        break;
    }
    return true;
}

void TOldSaleRule::Clear()
{
    SetVerb(osvNone);
    SetAmount(0);
}

void TOldSaleRule::Tidy()
{
    // This test comes first, so that a verb dropped here also passes through the next one. A verb
    // of osvNone with a leftover amount of 5 ends with 0.
    if (Amount() == 0 && Verb() != osvCutOff)
        SetVerb(osvNone);
    if (Verb() == osvNone)
        SetAmount(0);
}

QString TOldSaleRule::Text(bool Display) const
{
    static const char* const Plain[] = {"", "-", "^"};
    static const char* const Shown[] = {"top ", "bottom ", "random "};
    // The rule type is the index into both tables, so their order has to follow TOldSaleRuleType.
    QString prefix = QString::fromLatin1((Display ? Shown : Plain)[FRuleType]);
    // A random rule has no weight end, so it keeps its "^" or "random " even with a cut-off.
    if (Verb() == osvCutOff && FRuleType != ortRandom) {
        const bool above = FRuleType == ortAbove;
        prefix = Display ? (above ? QStringLiteral("above ") : QStringLiteral("below "))
                         : (above ? QStringLiteral(">") : QStringLiteral("<"));
    }
    // Cut toward zero, and never "-0".
    const QString amount = QString::number(std::trunc(static_cast<double>(Amount())) + 0.0, 'f', 0);
    switch (Verb()) {
    case osvNumber:
        return prefix + amount;
    case osvPercent:
        return prefix + amount + QLatin1Char('%');
    case osvCutOff:
        return prefix + amount + QStringLiteral(" kg");
    case osvNone:
    case osvAll:
        break;
    }
    return {};
}

QString TOldSaleRule::AsString() const
{
    return Text(false);
}

QString TOldSaleRule::AsDisplayString() const
{
    return Text(true);
}

// Strips the text step by step until only the number is left: ">300 kg" loses "kg", then ">" sets
// osvCutOff, and "300" is read. The end of the weights is not returned; the caller has to know it
// from the rule or the leading mark.
std::pair<TOldSaleVerb, float> TOldSaleRule::ParseText(const QString& Text)
{
    QString text = Text.trimmed();
    TOldSaleVerb verb = osvNumber;
    if (const qsizetype kg = text.indexOf(QLatin1Char('k')); kg >= 0)
        text.truncate(kg);
    // The mark goes together with all that stands before it. A "-" means the bottom end and not a
    // minus, so "-5" gives 5.
    for (const QChar mark : {QLatin1Char('+'), QLatin1Char('-'), QLatin1Char('^')})
        if (const qsizetype at = text.indexOf(mark); at >= 0)
            text.remove(0, at + 1);
    if (const qsizetype percent = text.indexOf(QLatin1Char('%')); percent >= 0) {
        verb = osvPercent;
        text.truncate(percent);
    }
    for (const QChar mark : {QLatin1Char('<'), QLatin1Char('>')})
        if (const qsizetype at = text.indexOf(mark); at >= 0) {
            verb = osvCutOff;
            text.remove(0, at + 1);
        }
    text = text.trimmed();
    // An empty piece reads as 0 instead of raising an error.
    if (text.isEmpty())
        text = QStringLiteral("0");
    const auto amount = static_cast<float>(ReadTypedNumber(text));
    // An amount of 0 gives osvNone whatever marks were found, so an empty text means no rule.
    return {amount == 0 ? osvNone : verb, amount};
}

void TOldSaleRule::Parse(const QString& Text)
{
    // May raise, so it comes before both setters and a bad text leaves the rule as it was.
    const auto [verb, amount] = ParseText(Text);
    SetVerb(verb);
    SetAmount(amount);
}

void TOldSaleRule::ReadStream(TStream& Stream)
{
    // The byte is tested before it is stored, as Verb() casts it unchecked.
    const std::uint8_t verb = Stream.ReadByte();
    if (verb >= OldSaleVerbCount)
        TStream::Damaged(QStringLiteral("a fixed sale names an unknown verb (%1)").arg(verb));
    FVerb.SetValue(verb);
    FAmount.ReadStream(Stream);
}

void TOldSaleRule::WriteStream(TStream& Stream)
{
    FVerb.WriteStream(Stream);
    FAmount.WriteStream(Stream);
}

// TOldSale

TOldSale::TOldSale(TUndoObject* AParent)
    : TUndoObject(AParent), FAboveDest(this), FAboveRule(this, ortAbove), FAboveXcpt(this, ortAbove),
      FBelowDest(this), FBelowRule(this, ortBelow), FBelowXcpt(this, ortBelow), FRandomDest(this),
      FRandomRule(this, ortRandom)
{
    TSuppressScope quiet(*this);
    FAboveDest.SetValue(osdWorks);
    FBelowDest.SetValue(osdStore);
    FRandomDest.SetValue(osdStore);
}

std::size_t TOldSale::GradeIndex(int Grade)
{
    // Tested before the cast, which would turn grade 0 into a huge index. Grades 1 to 10 give 0 to
    // 9.
    if (Grade < 1 || Grade > GradeCount)
        throw std::out_of_range("a fixed sale has carcass grades 1 to 10");
    return static_cast<std::size_t>(Grade - 1);
}

std::int32_t TOldSale::GradeNum(int Grade) const
{
    return FGradeNum[GradeIndex(Grade)];
}

void TOldSale::SetGradeNum(int Grade, std::int32_t Value)
{
    FGradeNum[GradeIndex(Grade)] = Value;
}

float TOldSale::GradeCwt(int Grade) const
{
    return FGradeCwt[GradeIndex(Grade)];
}

void TOldSale::SetGradeCwt(int Grade, float Value)
{
    FGradeCwt[GradeIndex(Grade)] = Value;
}

bool TOldSale::Any() const
{
    return FAboveRule.Any() || FBelowRule.Any() || FRandomRule.Any();
}

// A rule sent to osdTransfer counts neither here nor in AnyWorks, so both can be false while Any
// is true.
bool TOldSale::AnyStore() const
{
    return (FAboveRule.Any() && AboveDest() == osdStore) || (FBelowRule.Any() && BelowDest() == osdStore) ||
           (FRandomRule.Any() && RandomDest() == osdStore);
}

bool TOldSale::AnyWorks() const
{
    return (FAboveRule.Any() && AboveDest() == osdWorks) || (FBelowRule.Any() && BelowDest() == osdWorks) ||
           (FRandomRule.Any() && RandomDest() == osdWorks);
}

void TOldSale::Clear()
{
    for (TOldSaleRule* rule : {&FAboveRule, &FAboveXcpt, &FBelowRule, &FBelowXcpt, &FRandomRule})
        rule->Clear();
    // SetAsString clears too, so typing a text also resets these two destinations. The random one
    // keeps its value.
    SetAboveDest(osdWorks);
    SetBelowDest(osdStore);
}

void TOldSale::Tidy()
{
    // The rule is tidied before its exception is looked at, since only then does an amount of 0
    // show as osvNone. The exception loses just its verb here, and its own Tidy below then clears
    // the amount: 0 x 5 ends with nothing in either.
    FAboveRule.Tidy();
    if (FAboveRule.Verb() == osvNone)
        FAboveXcpt.SetVerb(osvNone);
    FBelowRule.Tidy();
    if (FBelowRule.Verb() == osvNone)
        FBelowXcpt.SetVerb(osvNone);
    FAboveXcpt.Tidy();
    FBelowXcpt.Tidy();
    FRandomRule.Tidy();
}

QString TOldSale::AsString()
{
    Tidy();
    QString text = FAboveRule.AsString();
    // The exception is written with the prefix of its own end, as in "-10 x -2".
    if (FAboveXcpt.Any())
        text += QStringLiteral(" x ") + FAboveXcpt.AsString();
    if (FAboveRule.Any() && FBelowRule.Any())
        text += QStringLiteral(" & ");
    // Added without a test, because a rule with osvNone gives an empty text.
    text += FBelowRule.AsString();
    if (FBelowXcpt.Any())
        text += QStringLiteral(" x ") + FBelowXcpt.AsString();
    if (FRandomRule.Any()) {
        if (FAboveRule.Any() || FBelowRule.Any())
            text += QStringLiteral(" & ");
        text += FRandomRule.AsString();
    }
    return text;
}

QString TOldSale::AsDisplayString()
{
    Tidy();
    const auto except = [](const TOldSaleRule& Rule) {
        return QStringLiteral(" (except ") + Rule.AsDisplayString() + QLatin1Char(')');
    };
    QString text = FAboveRule.AsDisplayString();
    if (FAboveXcpt.Any())
        text += except(FAboveXcpt);
    if (FAboveRule.Any() && FBelowRule.Any())
        text += QStringLiteral(" + ");
    text += FBelowRule.AsDisplayString();
    if (FBelowXcpt.Any())
        text += except(FBelowXcpt);
    if (FRandomRule.Any()) {
        if (FAboveRule.Any() || FBelowRule.Any())
            text += QStringLiteral(" + ");
        text += FRandomRule.AsDisplayString();
    }
    return text;
}

// The text "20 x 5 & ^10%" gives two pieces: 20 from the top with an exception of 5, and 10% at
// random.
void TOldSale::SetAsString(const QString& Text)
{
    // Every piece is read before anything changes.
    struct TPiece
    {
        TOldSaleRule* Rule;
        TOldSaleRule* Xcpt;
        std::pair<TOldSaleVerb, float> RuleValue;
        std::optional<std::pair<TOldSaleVerb, float>> XcptValue;
    };
    std::vector<TPiece> pieces;
    for (const QString& part : Text.split(QLatin1Char('&'))) {
        const QString piece = part.trimmed();
        // A piece without a leading mark, or with ">", belongs to the top weights.
        TPiece read{&FAboveRule, &FAboveXcpt, {}, {}};
        if (piece.startsWith(QLatin1Char('<')) || piece.startsWith(QLatin1Char('-')))
            read = {&FBelowRule, &FBelowXcpt, {}, {}};
        else if (piece.startsWith(QLatin1Char('^')))
            read = {&FRandomRule, nullptr, {}, {}};
        const qsizetype x = piece.indexOf(QLatin1Char('x'));
        // The exception has to be split off first: ParseText drops everything before a "-", so "10
        // x -2" read whole would give 2.
        read.RuleValue = TOldSaleRule::ParseText(x >= 0 ? piece.left(x) : piece);
        // The random rule has no exception, so an "x" part after it is ignored and not even read.
        if (x >= 0 && read.Xcpt)
            read.XcptValue = TOldSaleRule::ParseText(piece.mid(x + 1));
        pieces.push_back(read);
    }
    Clear();
    for (const TPiece& piece : pieces) {
        piece.Rule->SetVerb(piece.RuleValue.first);
        piece.Rule->SetAmount(piece.RuleValue.second);
        if (!piece.Xcpt)
            continue;
        if (piece.XcptValue) {
            piece.Xcpt->SetVerb(piece.XcptValue->first);
            piece.Xcpt->SetAmount(piece.XcptValue->second);
        } else {
            // When two pieces name the same rule the later one wins entirely: "20 x 5 & 10" ends
            // as 10 without an exception.
            piece.Xcpt->Clear();
        }
    }
    Tidy();
}

std::int32_t TOldSale::TotalNum() const
{
    // Added in 64 bits, since three 32-bit counts can overflow their own type.
    return ClampCount(std::int64_t{FAboveNum} + FBelowNum + FRandomNum);
}

float TOldSale::TotalLwt() const
{
    const std::int32_t total = TotalNum();
    if (total <= 0)
        return 0;
    // The mean per head: 10 animals at 300 and 30 at 200 give 9000 / 40 = 225.
    return (static_cast<float>(FAboveNum) * FAboveLwt + static_cast<float>(FBelowNum) * FBelowLwt +
            static_cast<float>(FRandomNum) * FRandomLwt) /
           static_cast<float>(total);
}

std::int32_t TOldSale::TotalWorks() const
{
    std::int64_t total = 0;
    if (AboveDest() == osdWorks)
        total += FAboveNum;
    if (BelowDest() == osdWorks)
        total += FBelowNum;
    if (RandomDest() == osdWorks)
        total += FRandomNum;
    return ClampCount(total);
}

int TOldSale::EventHalfMonth() const
{
    // 15 March gives 2 x 3 - 1 = 5 and 16 March gives 6.
    return 2 * FEventMonth - (FEventDay <= 15 ? 1 : 0);
}

int TOldSale::NearestHalfMonth() const
{
    if (FEventDay <= 7)
        return 2 * FEventMonth - 1;
    // 25 December gives 25, the start of the next year; it is not wrapped to 1.
    return FEventDay <= 22 ? 2 * FEventMonth : 2 * FEventMonth + 1;
}

// With 3 in grade 7, 2 in grade 4 and 4 animals to the works, the sum of 5 is one too many: grade
// 7 drops to 2 and the loop ends. With 7 to the works, grades 7 and 4 gain one each.
void TOldSale::FixGradeNumbers()
{
    std::int64_t sum = 0;
    for (const std::int32_t number : FGradeNum)
        sum += number;
    const std::int64_t total = TotalWorks();
    // Without any graded animals there is no spread to scale, so the grades stay at 0.
    if ((sum == 0 && total > 0) || sum == total)
        return;
    // Ten visits in a row to grades without animals would go round for ever.
    int grade = 7;
    for (int idle = 0; sum != total && idle < GradeCount;) {
        std::int32_t& number = FGradeNum[GradeIndex(grade)];
        // A grade brought down to 0 is passed over from then on, and one at the largest count
        // cannot take another head.
        if (number > 0 && !(sum < total && number == std::numeric_limits<std::int32_t>::max())) {
            const int step = sum > total ? -1 : 1;
            number += step;
            sum += step;
            idle = 0;
        } else {
            ++idle;
        }
        // Seven on, or three back, which is the same round of ten. As 7 and 10 share no factor,
        // ten steps visit every grade once, and so ten idle visits prove that none can change.
        grade = grade + 7 <= GradeCount ? grade + 7 : grade - 3;
    }
}

void TOldSale::ReadDest(TStream& Stream, TUndoByte& Dest)
{
    const std::uint8_t dest = Stream.ReadByte();
    if (dest >= OldSaleDestCount)
        TStream::Damaged(QStringLiteral("a fixed sale names an unknown destination (%1)").arg(dest));
    Dest.SetValue(dest);
}

void TOldSale::ReadStream(TStream& Stream)
{
    const bool random = ReadingFileVersion > 5170;
    // Both rules come before both exceptions, unlike the order of the members; WriteStream has to
    // keep the same sequence.
    for (TOldSaleRule* rule : {&FAboveRule, &FBelowRule, &FAboveXcpt, &FBelowXcpt})
        rule->ReadStream(Stream);
    if (random)
        FRandomRule.ReadStream(Stream);
    ReadDest(Stream, FAboveDest);
    ReadDest(Stream, FBelowDest);
    // Files up to 5170 hold no random rule, and its destination then stays as it was.
    if (random)
        ReadDest(Stream, FRandomDest);
}

void TOldSale::WriteStream(TStream& Stream)
{
    // The random rule is always written, so the record has the layout of files after 5170.
    for (TOldSaleRule* rule : {&FAboveRule, &FBelowRule, &FAboveXcpt, &FBelowXcpt, &FRandomRule})
        rule->WriteStream(Stream);
    FAboveDest.WriteStream(Stream);
    FBelowDest.WriteStream(Stream);
    FRandomDest.WriteStream(Stream);
}
