/*
 * Works out how many dams become pregnant. Breeding efficiency times dam weight gives the
 * pregnancy percentage, and that percentage of the dams mated gives the number. One user amount
 * with a selector serves all three quantities, so each user getter converts it to its own unit and
 * answers with a negative value when there is none. The getters in force try the recorded
 * percentage first, then the user's amount, then the model. The dam breeds are fetched again from
 * the owning mob before use and are not written to the stream, while the mating date belongs to
 * the owning mating.
 */
#include "events/mating/MateMate.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingRound.h"
#include "livestock/Mob.h"
#include "livestock/MobClass.h"

#include <algorithm>

namespace {

// The age of a mob without a single age: older than any hogget.
constexpr float MixedAgeMonths = 999;
// Pregnancies per 100 ewes per kg of a ewe mated at 12 months or younger.
constexpr float HoggetBreedEffic = 2.2f;
constexpr float BreedEfficPerFecundity = 2.8f;
// The pregnancy percentage of cattle, deer and of sheep of no weight.
constexpr float DefaultPregPct = 90;

} // namespace

TMateMate::TMateMate(TMating* AMating)
    : TMateModule(AMating), FDamBreed1(this), FDamBreed2(this), FSireBreed(this), FUserField(this),
      FUserAmount(this), FPregPctActual(this)
{
    TSuppressScope quiet(*this);
    // A negative amount means no user value, so a new stage falls through to the model.
    FUserAmount.SetValue(-1);
    FUserField.SetValue(ufBreedEffic);
    FPregPctActual.SetValue(-1);
}

bool TMateMate::IsSheep() const
{
    return Mating().Species() == spSheep;
}

void TMateMate::RefreshDamBreeds()
{
    // Without an owning mob the breeds set last stay in place.
    if (TMob* mob = Mating().Ancestor<TMob>()) {
        FDamBreed1.SetBreed(mob->MobClass().DamBreed()->Breed());
        FDamBreed2.SetBreed(mob->MobClass().SireBreed()->Breed());
    }
}

std::int32_t TMateMate::MateNum() const
{
    return Numbers().Mate().MatedCount();
}

float TMateMate::MateWt() const
{
    return Numbers().MateWt().Weight();
}

float TMateMate::Fecundity()
{
    RefreshDamBreeds();
    return 0.5f * FDamBreed1.FecundityFactor() + 0.5f * FDamBreed2.FecundityFactor();
}

float TMateMate::MatureWt()
{
    // Must come before the weights are read: PureBred also refreshes the dam breeds, and the sum
    // below would otherwise use stale ones.
    const bool pure = PureBred();
    // Lines of 60, 60 and 80 kg give 15 + 15 + 40 = 70 kg, and 73.5 kg once the 5% for crossbred
    // sheep is added.
    float weight = 0.25f * FDamBreed1.MatureWtFemale() + 0.25f * FDamBreed2.MatureWtFemale() +
                   0.5f * FSireBreed.MatureWtFemale();
    if (IsSheep() && !pure)
        weight *= 1.05f;
    return weight;
}

bool TMateMate::PureBred()
{
    RefreshDamBreeds();
    return FDamBreed1.Breed() == FDamBreed2.Breed() && FDamBreed2.Breed() == FSireBreed.Breed();
}

float TMateMate::AgeMonthsAtMating()
{
    TMob* mob = Mating().Ancestor<TMob>();
    if (!mob || mob->MixedAge())
        return MixedAgeMonths;
    const TCalendar* cal = Cal();
    if (!cal)
        return static_cast<float>(mob->StartAge());
    // The start age belongs to the run's start, so that start is moved back by the mating's
    // YearsBack before the months up to mating are added. A mob aged 7 months at a start 9 months
    // before mating is mated at about 16 months.
    const TDateTime start = IncMonth(cal->Run().StartDate(), -12 * Mating().YearsBack());
    return static_cast<float>(mob->StartAge() + (Mating().MateDate() - start) / DaysPerMonth);
}

TDateTime TMateMate::MidWinterDate()
{
    const QDate birth = DateOf(Mating().BirthDate());
    // A birth on 10 August 2021 belongs to 1 July 2021, one on 10 March 2021 to 1 July 2020. The
    // floor of 1 below keeps the year encodable.
    const int year = birth.month() >= 7 ? birth.year() : birth.year() - 1;
    return EncodeDate(std::max(year, 1), 7, 1);
}

int TMateMate::MonthCode()
{
    return DateToMonthCode(Mating().MateDate());
}

TEventTiming TMateMate::Timing()
{
    return TimingOf(Mating().MateDate());
}

float TMateMate::BreedEfficModel()
{
    // Exactly 12 months still counts as a hogget; a mixed-age mob reads 999 and goes on to the
    // fecundity model.
    if (IsSheep() && AgeMonthsAtMating() <= 12)
        return HoggetBreedEffic;
    return Fecundity() * BreedEfficPerFecundity;
}

float TMateMate::BreedEfficActual()
{
    const std::int32_t pregnant = PregNumActual();
    const float weight = MateWt();
    const std::int32_t mated = MateNum();
    // Either zero would be a divisor below; -1 sends BreedEffic on to the user's figure.
    if (pregnant < 0 || weight == 0 || mated == 0)
        return -1;
    // 90 pregnant of 100 dams at 60 kg give 1.5. The count is already rounded, so this can differ
    // slightly from the recorded percentage divided by the weight.
    return static_cast<float>(pregnant * 100.0 / mated / weight);
}

float TMateMate::BreedEfficUser()
{
    const float amount = UserAmount();
    switch (UserField()) {
    case ufBreedEffic:
        return amount;
    case ufPregPct: {
        const float weight = MateWt();
        return amount < 0 || weight == 0 ? -1 : amount / weight;
    }
    case ufPregNum: {
        const float weight = MateWt();
        const std::int32_t mated = MateNum();
        if (amount < 0 || weight == 0 || mated == 0)
            return -1;
        return static_cast<float>(amount * 100.0 / mated / weight);
    }
    }
    return 0;
}

float TMateMate::BreedEffic()
{
    // Zero is a real figure here; only a negative one passes the choice on.
    if (const float actual = BreedEfficActual(); actual >= 0)
        return actual;
    if (const float user = BreedEfficUser(); user >= 0)
        return user;
    return BreedEfficModel();
}

void TMateMate::SetBreedEfficUser(float Value)
{
    // A breeding efficiency means nothing to cattle and deer: reading a
    // farm drops one, so setting one keeps what a reopened farm would.
    if (!IsSheep()) {
        SetPregPctUser(-1);
        return;
    }
    SetUserAmount(Value);
    SetUserField(ufBreedEffic);
}

float TMateMate::PregPctModel()
{
    if (!IsSheep())
        return DefaultPregPct;
    const float weight = MateWt();
    return weight <= 0 ? DefaultPregPct : BreedEfficModel() * weight;
}

float TMateMate::PregPctUser()
{
    const float amount = UserAmount();
    switch (UserField()) {
    case ufBreedEffic:
        // An efficiency of 1.5 at 60 kg gives 90%.
        return amount < 0 ? -1 : MateWt() * amount;
    case ufPregPct:
        return amount;
    case ufPregNum: {
        const std::int32_t mated = MateNum();
        if (amount < 0 || mated == 0)
            return -1;
        return static_cast<float>(amount / double(mated) * 100);
    }
    }
    return 0;
}

float TMateMate::PregPct()
{
    if (const float actual = PregPctActual(); actual >= 0)
        return actual;
    if (const float user = PregPctUser(); user >= 0)
        return user;
    return PregPctModel();
}

void TMateMate::SetPregPctUser(float Value)
{
    SetUserAmount(Value);
    SetUserField(ufPregPct);
}

std::int32_t TMateMate::PregNumActual()
{
    const float actual = PregPctActual();
    return actual < 0 ? -1 : RoundCount(MateNum() * double(actual) / 100);
}

std::int32_t TMateMate::PregNumModel()
{
    return RoundCount(MateNum() * double(PregPctModel()) / 100);
}

std::int32_t TMateMate::PregNumUser()
{
    const float amount = UserAmount();
    switch (UserField()) {
    case ufBreedEffic:
        // 60 kg at 1.5 is 90%, so 200 dams give 180 pregnant.
        return amount < 0 ? -1 : RoundCount(double(MateWt()) * amount / 100 * MateNum());
    case ufPregPct:
        return amount < 0 ? -1 : RoundCount(double(amount) / 100 * MateNum());
    case ufPregNum:
        return RoundCount(amount);
    }
    return 0;
}

std::int32_t TMateMate::PregNum()
{
    if (const std::int32_t actual = PregNumActual(); actual >= 0)
        return actual;
    if (const std::int32_t user = PregNumUser(); user >= 0)
        return user;
    return PregNumModel();
}

void TMateMate::SetPregNumUser(float Value)
{
    SetUserAmount(Value);
    SetUserField(ufPregNum);
}

void TMateMate::EnsureValidMateDate()
{
    TMob* mob = Mating().Ancestor<TMob>();
    if (!mob)
        return;
    // The mob's earliest date is moved back through the mating before it is compared with the
    // mating date. Only an earlier date is changed; a later one stands.
    const TDateTime earliest = Mating().MovedBack(mob->EarliestMateDate());
    if (Mating().MateDate() < earliest)
        Mating().SetMateDate(earliest);
}

void TMateMate::CopyFrom(TMateMate& Other, int Years)
{
    FDamBreed1.SetBreed(Other.FDamBreed1.Breed());
    FDamBreed2.SetBreed(Other.FDamBreed2.Breed());
    FSireBreed.SetBreed(Other.FSireBreed.Breed());
    SetUserField(Other.UserField());
    SetUserAmount(Other.UserAmount());
    SetPregPctActual(Other.PregPctActual());
    Mating().SetMateDate(IncMonth(Other.Mating().MateDate(), -12 * Years));
}

void TMateMate::Scale(double Factor)
{
    // An efficiency or a percentage holds for a mob of any size, so only a number is scaled: 90 at
    // a factor of 0.5 becomes 45.
    if (UserField() == ufPregNum)
        SetUserAmount(static_cast<float>(RoundCount(UserAmount() * Factor)));
}

double TMateMate::LargestCount() const
{
    return UserField() == ufPregNum ? std::max(0.0, static_cast<double>(UserAmount())) : 0;
}

void TMateMate::ReadStream(TStream& Stream)
{
    const std::int16_t version = ReadingFileVersion;
    if (version > 6129)
        FSireBreed.ReadStream(Stream);
    // These files hold the dams mated and their weight at this point, which now belong to the
    // mating's numbers. The weight is read even when it is then dropped, to keep the stream in
    // step.
    if (version > 6132 && version < 6207) {
        Numbers().Mate().SetUserCount(Stream.ReadInt32());
        if (const float weight = Stream.ReadSingle(); weight > 0)
            Numbers().MateWt().SetUserWeight(weight);
    }
    FUserAmount.ReadStream(Stream);
    FUserField.SetValue(ReadUserField(Stream));
    if (version > 6307)
        FPregPctActual.ReadStream(Stream);

    // A number pregnant means nothing in a repeating year, nor a breeding
    // efficiency to cattle and deer.
    TFarm* farm = Farm();
    if (farm && farm->LongTerm() && UserField() == ufPregNum) {
        if (IsSheep())
            SetBreedEfficUser(-1);
        else
            SetPregPctUser(-1);
    }
    if (!IsSheep() && UserField() == ufBreedEffic)
        SetPregPctUser(-1);
    // Older programs kept a recorded percentage as the user's.
    if (version < 6308 && UserField() == ufPregPct) {
        // Files this old carry no actual percentage, so nothing read is overwritten. If the step
        // above has just cleared the amount, -1 is copied and the actual stays unrecorded.
        SetPregPctActual(PregPctUser());
        SetUserAmount(-1);
    }
}

void TMateMate::WriteStream(TStream& Stream)
{
    // The order must stay the one ReadStream follows for files after 6307.
    FSireBreed.WriteStream(Stream);
    FUserAmount.WriteStream(Stream);
    FUserField.WriteStream(Stream);
    FPregPctActual.WriteStream(Stream);
}
