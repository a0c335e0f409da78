/*
 * Works out how many offspring are left at tailing, as a loss since pregnancy, as a percent of the
 * dams mated and as a number. Each form is chosen in the same order: the recorded count if there
 * is one, else the user's figure, else the model, with -1 standing for no figure. The user's
 * figure is a single amount plus a field telling which of the three forms it has, and the user
 * methods convert it through the pregnancy percent and the mated count. The tail date is stored
 * shifted by the mating, so other methods reach it through TailDate and SetTailDate.
 */
#include "events/mating/MateBirth.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingRound.h"

#include <algorithm>

namespace {

// The loss to tailing of ewes mated younger than 12 months.
constexpr double HoggetTailLoss = 25;

// Moves Date by Months months until Keep(Date) fails; a date the calendar
// can no longer move (at the end of the dates handled) ends the walk.
template<class TKeep> TDateTime MoveWhile(TDateTime Date, int Months, TKeep Keep)
{
    while (Keep(Date)) {
        const TDateTime moved = IncMonth(Date, Months);
        if (moved == Date)
            break;
        Date = moved;
    }
    return Date;
}

} // namespace

TMateBirth::TMateBirth(TMating* AMating)
    : TMateModule(AMating), FMatedNum(this), FUserField(this), FUserAmount(this), FTailDate(this),
      FTailNumActual(this)
{
    TSuppressScope quiet(*this);
    FUserAmount.SetValue(-1);
    FUserField.SetValue(ufTailLoss);
    FTailNumActual.SetValue(-1);
}

TDateTime TMateBirth::TailDate() const
{
    return Mating().MovedBack(FTailDate.Value());
}

void TMateBirth::SetTailDate(TDateTime Value)
{
    FTailDate.SetValue(Mating().MovedForward(Value));
}

// The first walk brings the date to the birth or before it, the second to the first yearly step on
// or after it, and the third back by months until it is at most four months later. For a birth on
// 1 September, a date of 1 March becomes 1 January.
void TMateBirth::EnsureValidTailDate()
{
    const TDateTime birth = Mating().BirthDate();
    TDateTime date = TailDate();
    date = MoveWhile(date, -12, [birth](TDateTime d) { return d > birth; });
    date = MoveWhile(date, 12, [birth](TDateTime d) { return d < birth; });
    const TDateTime latest = IncMonth(birth, 4);
    date = MoveWhile(date, -1, [latest](TDateTime d) { return d > latest; });
    SetTailDate(date);
}

int TMateBirth::TailMonthCode() const
{
    return DateToMonthCode(TailDate());
}

TEventTiming TMateBirth::TailTiming()
{
    return TimingOf(TailDate());
}

TEventTiming TMateBirth::BirthTiming()
{
    return TimingOf(Mating().BirthDate());
}

bool TMateBirth::TailedThisYear()
{
    const TCalendar* cal = Cal();
    const TDateTime date = TailDate();
    // The run's start date counts as this year, its end date does not.
    return cal && cal->Run().StartDate() <= date && date < cal->Run().EndDate();
}

bool TMateBirth::TailedThisYearOrBefore()
{
    const TCalendar* cal = Cal();
    return cal && TailDate() < cal->Run().EndDate();
}

std::int32_t TMateBirth::MatedCount() const
{
    return Numbers().Tail().MatedCount();
}

float TMateBirth::PregPct()
{
    return Mating().Mate().PregPct();
}

float TMateBirth::TailLossModel()
{
    const double p = PregPct();
    // With p at 150 the percent tailed is 0.71 * 150 + 17.2 = 123.7, a loss of about 17.5 %. Below
    // a p of about 59 the formula turns negative and the loss is held at 0.
    double r = p > 0 ? (p - (0.71 * p + 17.2)) * 100 / p : 0;
    if (r < 0)
        r = 0;
    if (Mating().Species() == spSheep && Mating().Mate().AgeMonthsAtMating() < 12)
        r = HoggetTailLoss;
    // Dams dying in pregnancy take their foetuses with them.
    const TMatingNumbers& numbers = Numbers();
    const std::int64_t died = numbers.Preg().Deaths().Count();
    const std::int64_t carrying = std::int64_t(Mating().Mate().MateNum()) +
                                  numbers.Preg().WetPurchases().Count() - numbers.Preg().WetSales().Count();
    // Adds the deaths to the loss: at 20 % with 200 carrying and 10 dead, the 190 survivors bring
    // 76 % of the foetuses to tailing, so the loss becomes 24 %. The tests keep the divisors above
    // zero.
    if (died >= 1 && p > 0 && carrying >= 1) {
        const double survivors = double(std::max<std::int64_t>(0, carrying - died));
        const double born = std::max(0.0, p * (1 - r / 100) * survivors / 100);
        r = (1 - 100 * born / (p * double(carrying))) * 100;
    }
    return static_cast<float>(r);
}

float TMateBirth::TailLossActual()
{
    const std::int32_t tailed = TailNumActual();
    const std::int32_t mated = MatedCount();
    const double p = PregPct();
    if (tailed < 0 || mated == 0 || p == 0)
        return -1;
    // Held at 0 when more were tailed than p accounts for, because TailLoss takes a negative
    // result to mean no record. 120 tailed from 100 mated at p 150 is a loss of 20.
    return static_cast<float>(std::max(0.0, (1 - tailed / double(mated) * 100 / p) * 100));
}

float TMateBirth::TailLossUser()
{
    const double amount = UserAmount();
    if (amount < 0)
        return -1;
    const double p = PregPct();
    switch (UserField()) {
    case ufTailLoss:
        return static_cast<float>(amount);
    case ufTailPct:
        return p == 0 ? -1 : static_cast<float>((1 - amount / p) * 100);
    case ufTailNum: {
        const std::int32_t mated = MatedCount();
        if (mated == 0 || p == 0)
            return -1;
        return static_cast<float>((1 - amount / mated * 100 / p) * 100);
    }
    }
    return 0;
}

float TMateBirth::TailLossPredicted()
{
    const float user = TailLossUser();
    return user >= 0 ? user : TailLossModel();
}

float TMateBirth::TailLoss()
{
    const float actual = TailLossActual();
    return actual >= 0 ? actual : TailLossPredicted();
}

// Amount and field change together, since the amount means nothing without its form; a negative
// amount clears the user's figure.
void TMateBirth::SetTailLossUser(float Value)
{
    SetUserAmount(Value);
    SetUserField(ufTailLoss);
}

float TMateBirth::TailPctModel()
{
    const double pct = (1 - TailLossModel() / 100.0) * PregPct();
    // In compatibility mode the percent is whole, which carries into TailNumModel: 123.7 becomes
    // 124, so 1000 mated give 1240 instead of 1237.
    return static_cast<float>(Mating().CompatibilityMode() ? std::nearbyint(pct) : pct);
}

float TMateBirth::TailPctActual() const
{
    const std::int32_t tailed = TailNumActual();
    const std::int32_t mated = MatedCount();
    if (tailed < 0 || mated == 0)
        return -1;
    return static_cast<float>(tailed / double(mated) * 100);
}

float TMateBirth::TailPctUser()
{
    const double amount = UserAmount();
    if (amount < 0)
        return -1;
    switch (UserField()) {
    case ufTailLoss:
        // A loss of 20 at p 150 leaves 120 tailed per 100 mated.
        return static_cast<float>((1 - amount / 100) * PregPct());
    case ufTailPct:
        return static_cast<float>(amount);
    case ufTailNum: {
        const std::int32_t mated = MatedCount();
        return mated == 0 ? -1 : static_cast<float>(amount / mated * 100);
    }
    }
    return 0;
}

float TMateBirth::TailPctPredicted()
{
    const float user = TailPctUser();
    return user >= 0 ? user : TailPctModel();
}

float TMateBirth::TailPct()
{
    const float actual = TailPctActual();
    return actual >= 0 ? actual : TailPctPredicted();
}

void TMateBirth::SetTailPctUser(float Value)
{
    SetUserAmount(Value);
    SetUserField(ufTailPct);
}

std::int32_t TMateBirth::TailNumModel()
{
    return RoundCount(MatedCount() * double(TailPctModel()) / 100);
}

std::int32_t TMateBirth::TailNumUser()
{
    const double amount = UserAmount();
    if (amount < 0)
        return -1;
    switch (UserField()) {
    case ufTailLoss:
        // A loss of 20 at p 150 with 200 mated gives 240.
        return RoundCount((1 - amount / 100) * PregPct() * MatedCount() / 100);
    case ufTailPct:
        return RoundCount(MatedCount() * amount / 100);
    case ufTailNum:
        return RoundCount(amount);
    }
    return 0;
}

std::int32_t TMateBirth::TailNumPredicted()
{
    const std::int32_t user = TailNumUser();
    return user >= 0 ? user : TailNumModel();
}

std::int32_t TMateBirth::TailNum()
{
    const std::int32_t actual = TailNumActual();
    return actual >= 0 ? actual : TailNumPredicted();
}

void TMateBirth::SetTailNumUser(float Value)
{
    SetUserAmount(Value);
    SetUserField(ufTailNum);
}

void TMateBirth::CopyFrom(TMateBirth& Other, int Years)
{
    // Years counts backwards: 1 puts the date a year before the other's.
    SetTailDate(IncMonth(Other.TailDate(), -12 * Years));
    SetUserField(Other.UserField());
    SetUserAmount(Other.UserAmount());
    SetTailNumActual(Other.TailNumActual());
}

// A loss or a percent is a ratio and holds for any number of dams, so only a number is scaled.
void TMateBirth::Scale(double Factor)
{
    if (UserField() == ufTailNum)
        SetUserAmount(static_cast<float>(RoundCount(UserAmount() * Factor)));
}

double TMateBirth::LargestCount() const
{
    return UserField() == ufTailNum ? std::max(0.0, static_cast<double>(UserAmount())) : 0;
}

void TMateBirth::ReadStream(TStream& Stream)
{
    const std::int16_t version = ReadingFileVersion;
    if (version > 6132) {
        FMatedNum.ReadStream(Stream);
        FTailDate.ReadStream(Stream);
    } else {
        FTailDate.SetValue(0);
    }
    FUserAmount.ReadStream(Stream);
    FUserField.SetValue(ReadUserField(Stream));
    if (version > 6307)
        FTailNumActual.ReadStream(Stream);

    // A number tailed means nothing in a repeating year.
    TFarm* farm = Farm();
    // Comes before the step for older files: it changes the field, so an old number on such a farm
    // is dropped and does not become a recorded count.
    if (farm && farm->LongTerm() && UserField() == ufTailNum)
        SetTailLossUser(-1);
    // Older programs kept a recorded number as the user's.
    if (version < 6308 && UserField() == ufTailNum) {
        // The number has to be read before the amount is cleared, as it is derived from that
        // amount.
        SetTailNumActual(TailNumUser());
        SetUserAmount(-1);
    }
}

void TMateBirth::WriteStream(TStream& Stream)
{
    // The order must stay that in which ReadStream reads the fields.
    FMatedNum.WriteStream(Stream);
    FTailDate.WriteStream(Stream);
    FUserAmount.WriteStream(Stream);
    FUserField.WriteStream(Stream);
    FTailNumActual.WriteStream(Stream);
}
