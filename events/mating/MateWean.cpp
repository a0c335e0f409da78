/*
 * Works out the offspring lost from tailing to weaning, those weaned, their sexes and weights, and
 * the mobs they join. Loss, percentage and number are views of one result, tied together by the
 * birth stage's tailing percentage and the dams mated; a single user amount with a selector stands
 * for one of them. Choices run from the recorded actual to the user's figure to the model, where a
 * negative count or percentage, or a weight not above zero, means none. Only the female share is
 * stored, the males being the remainder.
 */
#include "events/mating/MateWean.h"

#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/undo/UndoList.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingRound.h"
#include "finance/DressingOut.h"
#include "livestock/Mob.h"
#include "livestock/MobClass.h"

#include <algorithm>
#include <array>

namespace {

// Also given to stages read from files too old to hold a variation.
constexpr float DefaultVariation = 0.15f;

// The sexes of the weaned offspring by species: sheep, beef, deer, dairy.
constexpr std::array<TSexType, SpeciesCount> FemaleOffspring = {sxEwe, sxHeifer, sxHind, sxDairyHeifer};
constexpr std::array<TSexType, SpeciesCount> MaleOffspring = {sxRam, sxBull, sxStag, sxDairyBull};

} // namespace

TMateWean::TMateWean(TMating* AMating)
    : TMateModule(AMating), FMobFemale(this), FMobMale(this), FPctFemale(this), FWtFemaleUser(this),
      FWtMaleUser(this), FUserField(this), FUserAmount(this), FMatedNum(this), FVariationMale(this),
      FVariationFemale(this), FWeanNumActual(this), FWtMaleActual(this), FWtFemaleActual(this),
      FHasEvents(this)
{
    TSuppressScope quiet(*this);
    // An even split with no recorded number is also what the final weaning numbers below take as
    // no split given.
    FPctFemale.SetValue(50);
    FUserField.SetValue(ufWeanLoss);
    FUserAmount.SetValue(-1);
    FVariationMale.SetValue(DefaultVariation);
    FVariationFemale.SetValue(DefaultVariation);
    FWeanNumActual.SetValue(-1);
    FWtMaleActual.SetValue(-1);
    FWtFemaleActual.SetValue(-1);
}

void TMateWean::SetPctFemale(float Value)
{
    // Setting more females than were weaned ends at 100%, so the males, being the remainder, do
    // not fall below zero.
    FPctFemale.SetValue(std::clamp(Value, 0.0f, 100.0f));
}

std::int32_t TMateWean::MatedCount() const
{
    return Numbers().Wean().MatedCount();
}

std::int32_t TMateWean::WinteredCount() const
{
    return Numbers().Wean().WinteredCount();
}

float TMateWean::TailPct()
{
    return Mating().Birth().TailPct();
}

float TMateWean::WeanLossModel()
{
    // The loss before any dam deaths are counted.
    double r = 100.0 - Mating().TailToWeanSurvivalPct();
    // Dams dying in lactation leave their offspring to die with them.
    const std::int64_t died = Numbers().Lact().Deaths().Count();
    const double t = TailPct();
    const std::int64_t tailing = Numbers().Tail().MatedCount();
    // Without deaths the plain loss stands; the other two tests keep the divisor below from being
    // zero.
    if (died > 0 && t > 0 && tailing > 0) {
        const double survivors = double(std::max<std::int64_t>(0, tailing - died));
        // With 120% tailed, a 10% loss and 10 of 200 dams dead, 120 * 0.9 * 190 / 100 = 205.2 are
        // weaned of 240 tailed, and the loss rises to 14.5%. More deaths than dams leave no
        // survivors and a loss of 100%.
        const double weaned = std::max(0.0, t * (1 - r / 100) * survivors / 100);
        r = (1 - 100 * weaned / (t * double(tailing))) * 100;
    }
    return static_cast<float>(r);
}

float TMateWean::WeanLossActual()
{
    const std::int32_t weaned = WeanNumActual();
    const std::int32_t mated = MatedCount();
    const double t = TailPct();
    if (weaned < 0 || mated == 0 || t == 0)
        return -1;
    // 90 weaned from 100 dams that tailed 120% are a loss of 25%. Weaning more than were tailed
    // reads as 0, because a negative result would be taken as not recorded.
    return static_cast<float>(std::max(0.0, (1 - weaned / double(mated) * 100 / t) * 100));
}

float TMateWean::WeanLossUser()
{
    const double amount = UserAmount();
    if (amount < 0)
        return -1;
    const double t = TailPct();
    switch (UserField()) {
    case ufWeanLoss:
        return static_cast<float>(amount);
    case ufWeanPct:
        return t > 0 ? static_cast<float>((1 - amount / t) * 100) : 0;
    case ufWeanNum: {
        const std::int32_t mated = MatedCount();
        if (mated == 0 || t == 0)
            return -1;
        // The number is first turned into a percentage of the dams, then set against the tailing
        // percentage: 180 from 200 dams is 90%, which against 120% is a loss of 25%.
        return static_cast<float>((1 - amount / mated * 100 / t) * 100);
    }
    }
    return 0;
}

float TMateWean::WeanLoss()
{
    if (const float actual = WeanLossActual(); actual >= 0)
        return actual;
    if (const float user = WeanLossUser(); user >= 0)
        return user;
    return WeanLossModel();
}

void TMateWean::SetWeanLossUser(float Value)
{
    SetUserAmount(Value);
    SetUserField(ufWeanLoss);
}

float TMateWean::WeanPctModel()
{
    const double pct = (1 - WeanLossModel() / 100.0) * TailPct();
    // Compatibility mode works in whole percentages, and WeanNumModel inherits the rounding:
    // 102.6% becomes 103%, so 200 dams wean 206 and not 205.
    return static_cast<float>(Mating().CompatibilityMode() ? std::nearbyint(pct) : pct);
}

float TMateWean::WeanPctActual() const
{
    const std::int32_t weaned = WeanNumActual();
    const std::int32_t mated = MatedCount();
    if (weaned < 0 || mated == 0)
        return -1;
    return static_cast<float>(weaned / double(mated) * 100);
}

float TMateWean::WeanPctUser()
{
    const double amount = UserAmount();
    if (amount < 0)
        return -1;
    switch (UserField()) {
    case ufWeanLoss:
        return static_cast<float>((1 - amount / 100) * TailPct());
    case ufWeanPct:
        return static_cast<float>(amount);
    case ufWeanNum: {
        const std::int32_t mated = MatedCount();
        return mated == 0 ? -1 : static_cast<float>(amount / mated * 100);
    }
    }
    return 0;
}

float TMateWean::WeanPctPredicted()
{
    const float user = WeanPctUser();
    return user >= 0 ? user : WeanPctModel();
}

float TMateWean::WeanPctBest()
{
    const float actual = WeanPctActual();
    return actual >= 0 ? actual : WeanPctPredicted();
}

void TMateWean::SetWeanPctUser(float Value)
{
    SetUserAmount(Value);
    SetUserField(ufWeanPct);
}

std::int32_t TMateWean::WeanNumModel()
{
    return RoundCount(MatedCount() * double(WeanPctModel()) / 100);
}

std::int32_t TMateWean::WeanNumUser()
{
    const double amount = UserAmount();
    if (amount < 0)
        return -1;
    switch (UserField()) {
    case ufWeanLoss:
        // A loss of 25% on 120% tailed leaves 90%, or 180 from 200 dams.
        return RoundCount((1 - amount / 100) * TailPct() * MatedCount() / 100);
    case ufWeanPct:
        return RoundCount(MatedCount() * amount / 100);
    case ufWeanNum:
        return RoundCount(amount);
    }
    return 0;
}

std::int32_t TMateWean::WeanNumPredicted()
{
    const std::int32_t user = WeanNumUser();
    return user >= 0 ? user : WeanNumModel();
}

std::int32_t TMateWean::WeanNum()
{
    const std::int32_t actual = WeanNumActual();
    return actual >= 0 ? actual : WeanNumPredicted();
}

void TMateWean::SetWeanNumUser(float Value)
{
    SetUserAmount(Value);
    SetUserField(ufWeanNum);
    // A negative value clears the user's number, and the sex split then goes back to even.
    if (WeanNumUser() < 0)
        SetPctFemale(50);
}

std::int32_t TMateWean::NumFemale()
{
    return RoundCount(WeanNum() * double(PctFemale()) / 100);
}

std::int32_t TMateWean::NumMale()
{
    // Taken as the remainder so that the sexes add up to the number weaned. Rounding both halves
    // of 101 separately could count one too many or too few.
    return ClampCount(std::int64_t(WeanNum()) - NumFemale());
}

void TMateWean::SetNumFemale(std::int32_t Value)
{
    const std::int32_t weaned = WeanNum();
    // With none weaned there is no share to work out, and the request is dropped. Otherwise the
    // total stays and the other sex gives way: 120 females of 200 make 60% and leave 80 males.
    if (weaned > 0)
        SetPctFemale(static_cast<float>(Value * 100.0 / weaned));
}

void TMateWean::SetNumMale(std::int32_t Value)
{
    const std::int32_t weaned = WeanNum();
    if (weaned > 0)
        SetPctFemale(static_cast<float>((double(weaned) - Value) * 100.0 / weaned));
}

float TMateWean::WtMaleModel()
{
    return Mating().WeanWtSexFactor() * Mating().WeanWtModel();
}

float TMateWean::WtFemaleModel()
{
    // The two factors add up to 2, so the mean of the sexes is the model's weight again: 25 kg
    // with a factor of 1.1 gives males of 27.5 kg and females of 22.5 kg.
    return (2 - Mating().WeanWtSexFactor()) * Mating().WeanWtModel();
}

float TMateWean::WtMalePredicted()
{
    return WtMaleUser() > 0 ? WtMaleUser() : WtMaleModel();
}

float TMateWean::WtFemalePredicted()
{
    return WtFemaleUser() > 0 ? WtFemaleUser() : WtFemaleModel();
}

float TMateWean::WtMale()
{
    return WtMaleActual() > 0 ? WtMaleActual() : WtMalePredicted();
}

float TMateWean::WtFemale()
{
    return WtFemaleActual() > 0 ? WtFemaleActual() : WtFemalePredicted();
}

float TMateWean::WtMeanModel()
{
    return (WtFemaleModel() + WtMaleModel()) / 2;
}

float TMateWean::WtMeanUser()
{
    // One sex's weight is enough; the other then comes from the model.
    if (WtFemaleUser() > 0 || WtMaleUser() > 0)
        return (WtFemalePredicted() + WtMalePredicted()) / 2;
    return -1;
}

void TMateWean::SetWtMeanUser(float Value)
{
    const float mean = WtMeanUser();
    const float factor = mean > 0 ? WtMale() / mean : Mating().WeanWtSexFactor();
    SetWtFemaleUser((2 - factor) * Value);
    SetWtMaleUser(factor * Value);
}

float TMateWean::WtMeanPredicted()
{
    const float user = WtMeanUser();
    return user > 0 ? user : WtMeanModel();
}

float TMateWean::WtMeanActual()
{
    // One recorded weight is enough; the other sex falls back to its user or model weight.
    if (WtFemaleActual() > 0 || WtMaleActual() > 0)
        return (WtFemale() + WtMale()) / 2;
    return -1;
}

void TMateWean::SetWtMeanActual(float Value)
{
    const float mean = WtMeanActual();
    // Keeps the present ratio of the sexes and must be worked out before either weight is set.
    // Females of 22 kg and males of 28 kg have a mean of 25 and a factor of 1.12, so a new mean of
    // 30 gives 26.4 and 33.6 kg.
    const float factor = mean > 0 ? WtMale() / mean : Mating().WeanWtSexFactor();
    SetWtFemaleActual((2 - factor) * Value);
    SetWtMaleActual(factor * Value);
}

float TMateWean::WtMean()
{
    return (WtFemale() + WtMale()) / 2;
}

int TMateWean::MonthCode()
{
    return DateToMonthCode(Mating().WeanDate());
}

TEventTiming TMateWean::Timing()
{
    return TimingOf(Mating().WeanDate());
}

float TMateWean::CarcassWt(float LiveWt, bool Female)
{
    TFarm* farm = Farm();
    if (!farm)
        return 0;
    const TSpecies species = Mating().Species();
    const TSexType sex = (Female ? FemaleOffspring : MaleOffspring).at(species);
    // The offspring are as old at weaning as the lactation is long.
    const float age = static_cast<float>(Mating().LactDays() / DaysPerMonth);
    return farm->DressingOut().GetItem(sex, age).GetCarcassWt(LiveWt, true);
}

float TMateWean::ReportCarcassWt()
{
    const std::int32_t weaned = WeanNum();
    if (weaned == 0)
        return 0;
    // Each sex counts by its head: 60 females at 10 kg and 40 males at 12 kg give a mean of 10.8
    // kg.
    const double females = NumFemale() * double(CarcassWt(WtFemale(), true));
    const double males = NumMale() * double(CarcassWt(WtMale(), false));
    return static_cast<float>((females + males) / weaned);
}

float TMateWean::ReportFleeceWt()
{
    const std::int32_t weaned = WeanNum();
    if (weaned == 0)
        return 0;
    const double females = NumFemale() * double(Mating().WeanFleeceFemale());
    const double males = NumMale() * double(Mating().WeanFleeceMale());
    return static_cast<float>((females + males) / weaned);
}

std::int32_t TMateWean::WeanNumFinalFemale()
{
    // This is the state a new stage starts in, so it is answered with -1, no figure. A 50% chosen
    // on purpose cannot be told apart from it.
    if (PctFemale() == 50 && WeanNumActual() < 0)
        return -1;
    const TMatingTallies& tallies = Mating().Tallies();
    // Offspring weaned before tailing or before the main weaning are already in the total, so they
    // are taken off: 100 females with 15 and 5 weaned earlier leave 80. The sum is made in 64 bits
    // so that it cannot overflow.
    const std::int64_t earlier =
        std::int64_t(tallies.PreTail().Weaned().Female()) + tallies.PreWean().Weaned().Female();
    return ClampCount(std::max<std::int64_t>(0, NumFemale() - earlier));
}

std::int32_t TMateWean::WeanNumFinalMale()
{
    if (PctFemale() == 50 && WeanNumActual() < 0)
        return -1;
    const TMatingTallies& tallies = Mating().Tallies();
    const std::int64_t earlier =
        std::int64_t(tallies.PreTail().Weaned().Male()) + tallies.PreWean().Weaned().Male();
    // The males are again the remainder, so both final numbers rest on the same rounding as
    // NumFemale.
    return ClampCount(std::max<std::int64_t>(0, std::int64_t(WeanNum()) - NumFemale() - earlier));
}

void TMateWean::SetFinalWeanNums(std::int32_t Females, std::int32_t Males)
{
    const TMatingTallies& tallies = Mating().Tallies();
    const std::int64_t femalesEarlier =
        std::int64_t(tallies.PreTail().Weaned().Female()) + tallies.PreWean().Weaned().Female();
    const std::int64_t malesEarlier =
        std::int64_t(tallies.PreTail().Weaned().Male()) + tallies.PreWean().Weaned().Male();
    // Negative numbers count as none.
    const std::int64_t females = std::max(Females, 0);
    const std::int64_t males = std::max(Males, 0);
    // The reverse of the two methods above: the earlier weanings go back into the total. With 80
    // females and 70 males now and 20 and 10 earlier, 180 are recorded, of which 55.6% are female.
    SetWeanNumActual(ClampCount(females + males + femalesEarlier + malesEarlier));
    // A total of zero has no share, so the old percentage stays.
    if (WeanNumActual() > 0)
        SetPctFemale(static_cast<float>(double(females + femalesEarlier) * 100 / WeanNumActual()));
}

void TMateWean::NormaliseOverrides()
{
    // Afterwards the user's weights are given for both sexes or for neither, and likewise the
    // recorded ones below; the missing sex takes the weight already in force for it.
    if (WtFemaleUser() > 0 && !(WtMaleUser() > 0))
        SetWtMaleUser(WtMalePredicted());
    else if (WtMaleUser() > 0 && !(WtFemaleUser() > 0))
        SetWtFemaleUser(WtFemalePredicted());
    if (WtFemaleActual() > 0 && !(WtMaleActual() > 0))
        SetWtMaleActual(WtMale());
    else if (WtMaleActual() > 0 && !(WtFemaleActual() > 0))
        SetWtFemaleActual(WtFemale());
}

TUndoList* TMateWean::MobList() const
{
    TMob* mob = Mating().Ancestor<TMob>();
    // Null when there is no owning mob or when its parent is not such a list.
    return mob ? dynamic_cast<TUndoList*>(mob->Parent()) : nullptr;
}

TMob* TMateWean::MobFemale() const
{
    return dynamic_cast<TMob*>(FMobFemale.Value());
}

TMob* TMateWean::MobMale() const
{
    return dynamic_cast<TMob*>(FMobMale.Value());
}

void TMateWean::SetWeanMob(TUndoObjectPointer& Pointer, TMob* Value)
{
    // Has to happen while the pointer still holds the old mob.
    if (auto* previous = dynamic_cast<TMob*>(Pointer.Value()))
        previous->NotifyChange();
    // The list goes in before the value; the other methods here that set or resolve a mob pointer
    // keep the same order.
    Pointer.SetDataList(MobList());
    Pointer.SetValue(Value);
    if (Value) {
        TMateMate& mate = Mating().Mate();
        // Without this the dam line copied below could be out of date. The weaned mob's class
        // takes the dams' own dam line and the sire used at this mating.
        mate.RefreshDamBreeds();
        Value->MobClass().DamBreed()->SetBreed(mate.DamBreed1().Breed());
        Value->MobClass().SireBreed()->SetBreed(mate.SireBreed().Breed());
    }
}

void TMateWean::SetMobFemale(TMob* Value)
{
    SetWeanMob(FMobFemale, Value);
}

void TMateWean::SetMobMale(TMob* Value)
{
    SetWeanMob(FMobMale, Value);
}

void TMateWean::ResetWeanMobs()
{
    for (TUndoObjectPointer* pointer : {&FMobFemale, &FMobMale}) {
        pointer->SetDataList(MobList());
        // Cleared directly and not through SetWeanMob, so the mobs let go are not notified from
        // here.
        pointer->SetValue(nullptr);
    }
}

void TMateWean::ResolveWeanMobs()
{
    for (TUndoObjectPointer* pointer : {&FMobFemale, &FMobMale}) {
        pointer->SetDataList(MobList());
        pointer->Resolve();
    }
}

void TMateWean::CopyMobsFrom(const TMateWean& Other)
{
    SetIndexFemale(Other.IndexFemale());
    SetIndexMale(Other.IndexMale());
}

void TMateWean::ReadWeanMobs(TStream& Stream)
{
    FMobFemale.ReadStream(Stream);
    FMobMale.ReadStream(Stream);
}

void TMateWean::CopyFrom(TMateWean& Other, int Years)
{
    // The pointers are set directly, so the breeds of the weaned mobs are not touched as they
    // would be by SetWeanMob.
    for (TUndoObjectPointer* pointer : {&FMobMale, &FMobFemale})
        pointer->SetDataList(MobList());
    FMobMale.SetValue(Other.FMobMale.Value());
    FMobFemale.SetValue(Other.FMobFemale.Value());
    Mating().SetWeanDate(IncMonth(Other.Mating().WeanDate(), -12 * Years));
    SetUserField(Other.UserField());
    SetUserAmount(Other.UserAmount());
    SetWtMaleUser(Other.WtMaleUser());
    SetWtFemaleUser(Other.WtFemaleUser());
    SetPctFemale(Other.PctFemale());
    SetWeanNumActual(Other.WeanNumActual());
    SetWtFemaleActual(Other.WtFemaleActual());
    SetWtMaleActual(Other.WtMaleActual());
}

void TMateWean::Scale(double Factor)
{
    // A loss or a percentage holds for a mob of any size; only a number has to follow it, 150 at a
    // factor of 0.5 becoming 75.
    if (UserField() == ufWeanNum)
        SetUserAmount(static_cast<float>(RoundCount(UserAmount() * Factor)));
}

double TMateWean::LargestCount() const
{
    return UserField() == ufWeanNum ? std::max(0.0, static_cast<double>(UserAmount())) : 0;
}

void TMateWean::ReadStream(TStream& Stream)
{
    const std::int16_t version = ReadingFileVersion;
    if (version > 6132)
        FMatedNum.ReadStream(Stream);
    ReadWeanMobs(Stream);
    FUserAmount.ReadStream(Stream);
    FUserField.SetValue(ReadUserField(Stream));
    if (version > 6307) {
        FWeanNumActual.ReadStream(Stream);
        FWtFemaleActual.ReadStream(Stream);
        FWtMaleActual.ReadStream(Stream);
    }
    // The four bytes are passed over to keep the stream in step, and the female share keeps its
    // value, 50 in a new stage.
    if (version < 6130)
        Stream.Skip(4);
    else
        FPctFemale.ReadStream(Stream);
    FWtFemaleUser.ReadStream(Stream);
    FWtMaleUser.ReadStream(Stream);
    if (version > 6304) {
        FVariationMale.ReadStream(Stream);
        FVariationFemale.ReadStream(Stream);
    } else {
        SetVariationMale(DefaultVariation);
        SetVariationFemale(DefaultVariation);
    }
    if (version > 6376)
        FHasEvents.ReadStream(Stream);

    // A number weaned means nothing in a repeating year.
    TFarm* farm = Farm();
    // Runs before the step for older files: the selector is then no longer ufWeanNum, so a number
    // dropped here is not turned into a recorded one.
    if (farm && farm->LongTerm() && UserField() == ufWeanNum)
        SetWeanLossUser(-1);
    // Older programs kept the recorded weaning as the user's.
    if (version < 6308 && UserField() == ufWeanNum) {
        // The user's number and weights must be copied before they are cleared below. Zero clears
        // a weight, since only one above zero counts.
        SetWeanNumActual(WeanNumUser());
        SetWtFemaleActual(WtFemaleUser());
        SetWtMaleActual(WtMaleUser());
        SetUserAmount(-1);
        SetWtFemaleUser(0);
        SetWtMaleUser(0);
    }
}

void TMateWean::WriteStream(TStream& Stream)
{
    // The order must match the one ReadStream follows for the newest files.
    FMatedNum.WriteStream(Stream);
    for (TUndoObjectPointer* pointer : {&FMobFemale, &FMobMale}) {
        // A pointer that has not been given a list yet gets the owning mob's before it is written.
        if (!pointer->DataList())
            pointer->SetDataList(MobList());
        pointer->WriteStream(Stream);
    }
    FUserAmount.WriteStream(Stream);
    FUserField.WriteStream(Stream);
    FWeanNumActual.WriteStream(Stream);
    FWtFemaleActual.WriteStream(Stream);
    FWtMaleActual.WriteStream(Stream);
    FPctFemale.WriteStream(Stream);
    FWtFemaleUser.WriteStream(Stream);
    FWtMaleUser.WriteStream(Stream);
    FVariationMale.WriteStream(Stream);
    FVariationFemale.WriteStream(Stream);
    // ReadStream expects this flag only in files after 6376, so a file saved in the 6371 layout
    // must leave it out.
    if (!SaveAs6371)
        FHasEvents.WriteStream(Stream);
}
