/*
 * Works out what a mob weighs, needs, may eat and is worth over one period, at its start, mean or
 * finish. The setters store inputs and clear the cached results; body weight and gain then feed
 * the energy figures, which divided by StdMJPerKg give dry matter demand. Energy goes through one
 * of several models, picked by species and farm setting. ConstrainLWG runs that chain repeatedly
 * to fit the gain to the potential intake, and HoldLossToLeastWeight stops a loss at a least
 * weight. Numbers and weights moved by stock transactions are summed here too, and carcass and
 * capital values are read from the farm's tables.
 */
#include "livestock/MobPeriod.h"

#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/DressingOut.h"
#include "finance/Price.h"
#include "finance/StockPriceClass.h"
#include "finance/TaxYears.h"
#include "livestock/Mob.h"
#include "pasture/periods/Pools.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The ConstrainLWG walk stops after this many evaluations or on a step below
// the smallest.
constexpr int MaxConstrainSteps = 101;
// A first step of 0.5 falls below this after nine halvings: 0.5 / 512 is about 0.00098.
constexpr float SmallestStep = 0.001f;

// These positions also index the Pregnant and Lactating flags of a TMatingState.
constexpr std::array<TPeriodPos, 3> Positions{ppStart, ppMean, ppFinish};

// The mob's own matings, in the order they were made: those of its mating
// list and those made directly under it.
// The mob's apparent matings: in a long-term farm also those of the mobs it
// ages from, each seen at its years back.
template<class TVisit> void VisitApparentMatings(TMob& Mob, TVisit Visit)
{
    for (const auto& entry : Mob.Matings().Apparent())
        Visit(*entry->Mating(), entry->YearsBack());
}

} // namespace

float TMobPeriodAge::EndLwt() const
{
    // A group without animals weighs nothing, whatever start weight it still holds. Otherwise 30
    // days at 0.2 from 25 end at 31.
    if (FNumber <= 0)
        return 0;
    return static_cast<float>(FParent->Days()) * FLWG + FStartLwt;
}

TMobPeriod::TMobPeriod(TPeriodList* AParent)
    : TPeriod(AParent), FAusModelStart(std::make_unique<TAusModel2>()),
      FAusModelMean(std::make_unique<TAusModel2>()), FAusModelFinish(std::make_unique<TAusModel2>())
{}

// Leaves the three models null. SetAusModels has to supply them before AusModel is called, which
// dereferences them unchecked.
TMobPeriod::TMobPeriod(TPeriodList* AParent, TModelsToCome) : TPeriod(AParent) {}

TMobPeriod::~TMobPeriod() = default;

TMob* TMobPeriod::Mob() const
{
    // The flag, not the pointer, marks the search as done, so an answer of null is remembered as
    // well and the walk up the ancestors is not repeated.
    if (!FMobFound) {
        FMobFound = true;
        TPeriodList* list = Parent();
        FMob = list && list->Parent() ? list->Parent()->Ancestor<TMob>() : nullptr;
    }
    return FMob;
}

void TMobPeriod::SetAusModels(std::unique_ptr<TAusModel2> Start, std::unique_ptr<TAusModel2> Mean,
                              std::unique_ptr<TAusModel2> Finish)
{
    // The gender is set once here, as AusModel does not set it when it loads the other inputs. All
    // three pointers must be non-null, since each is dereferenced before it is moved into the
    // period.
    const TGender gender = ModelGender();
    for (TAusModel2* model : {Start.get(), Mean.get(), Finish.get()})
        model->SetGender(gender);
    FAusModelStart = std::move(Start);
    FAusModelMean = std::move(Mean);
    FAusModelFinish = std::move(Finish);
}

TGender TMobPeriod::ModelGender() const
{
    const TMob* mob = Mob();
    if (!mob)
        return gndFemale;
    const TSexType sex = mob->Sex();
    // Neuter and mixed mobs share the neuter gender. This is tested before male, and whatever is
    // left counts as female, as does a period without a mob.
    if (SexIsKind(sex, skNeuter) || SexIsKind(sex, skMixed))
        return gndNeuter;
    return SexIsKind(sex, skMale) ? gndMale : gndFemale;
}

// Inputs

template<class T> void TMobPeriod::Store(T& Field, T Value)
{
    // An unchanged value keeps the cached energy figures; a changed one drops them. Setters should
    // go through here, because a field written directly would leave GetMEMain, GetMEPreg and
    // GetMELact answering for the old input.
    if (Field == Value)
        return;
    Field = Value;
    TouchCache();
}

void TMobPeriod::SetNumber(std::int32_t Value)
{
    Store(FNumber, Value);
}

void TMobPeriod::SetNumLact(std::int32_t Value)
{
    Store(FNumLact, Value);
}

void TMobPeriod::SetInitialNumber(std::int32_t Value)
{
    Store(FInitialNumber, Value);
}

void TMobPeriod::SetInitialNumLact(std::int32_t Value)
{
    Store(FInitialNumLact, Value);
}

void TMobPeriod::SetInitialOffspring(std::int32_t Value)
{
    Store(FInitialOffspring, Value);
}

void TMobPeriod::SetInitialLiveWt(float Value)
{
    Store(FInitialLiveWt, Value);
}

void TMobPeriod::SetInitialFleeceWt(float Value)
{
    Store(FInitialFleeceWt, Value);
}

void TMobPeriod::SetInitialStDev(float Value)
{
    Store(FInitialStDev, Value);
}

void TMobPeriod::SetStartLiveWt(float Value)
{
    Store(FStartLiveWt, Value);
}

void TMobPeriod::SetStartFleeceWt(float Value)
{
    Store(FStartFleeceWt, Value);
}

void TMobPeriod::SetStartPregWt(float Value)
{
    Store(FStartPregWt, Value);
}

void TMobPeriod::SetEndPregWt(float Value)
{
    Store(FEndPregWt, Value);
}

void TMobPeriod::SetBodyWtGain(float Value)
{
    Store(FBodyWtGain, Value);
}

void TMobPeriod::SetPregPct(float Value)
{
    Store(FPregPct, Value);
}

void TMobPeriod::SetWoolShorn(float Value)
{
    Store(FWoolShorn, Value);
}

void TMobPeriod::SetVelvet(float Value)
{
    Store(FVelvet, Value);
}

void TMobPeriod::SetMating(TMating* Value)
{
    Store(FMating, Value);
}

void TMobPeriod::TouchCache()
{
    FMEMain.Touch();
    FMEPreg.Touch();
    FMELact.Touch();
    // A negative value marks the scale as not worked out; SC027 computes it again at its next
    // call.
    FSC027 = -1;
}

// Weights and the mob's figures

float TMobPeriod::EndBodyWt() const
{
    if (!Any())
        return 0;
    // The gain counts for every day of the period, the last included, so 30 days at 0.1 add 3 to
    // the start weight.
    return static_cast<float>(Days()) * FBodyWtGain + StartBodyWt();
}

float TMobPeriod::BodyWt(TPeriodPos When) const
{
    switch (When) {
    case ppStart:
        return StartBodyWt();
    case ppMean:
        return MeanBodyWt();
    case ppFinish:
        return EndBodyWt();
    }
    return 0;
}

float TMobPeriod::LactPct() const
{
    if (!Any())
        return 0;
    // Offspring of both sexes per 100 head of the mob: 60 males and 65 females in a mob of 100
    // give 125.
    return static_cast<float>(FOffspringMale.Number() + FOffspringFemale.Number()) * 100 /
           static_cast<float>(FNumber);
}

int TMobPeriod::LactDay() const
{
    // Counted at the day before the period begins, so a birth on the first day itself does not
    // count yet. When several matings are in milk the last in the list decides, and with none the
    // day is 0.
    const TDateTime before = StartDate() - 1;
    TMating* last = nullptr;
    for (const TMatingState& state : Matings())
        if (state.Seen()->IsLactating(before))
            last = state.Seen();
    return last ? last->DaysSinceBirth(before) : 0;
}

float TMobPeriod::MatureLiveWt() const
{
    // Without a mob the answer is 0, which Maturity and LeastBodyWt take as having no mature
    // weight.
    TMob* mob = Mob();
    return mob ? mob->MatureLwt() : 0;
}

float TMobPeriod::MatureLiveWt027() const
{
    TMob* mob = Mob();
    return mob ? mob->MatureLwt027() : 0;
}

float TMobPeriod::MatureLiveWt073() const
{
    TMob* mob = Mob();
    return mob ? mob->MatureLwt073() : 0;
}

float TMobPeriod::MatureLiveWt075() const
{
    TMob* mob = Mob();
    return mob ? mob->MatureLwt075() : 0;
}

float TMobPeriod::Maturity(TPeriodPos When) const
{
    const float mature = MatureLiveWt();
    // Written as a negated test so that NaN is refused along with 0 and negative weights, before
    // the division.
    if (!(mature > 0))
        return 0;
    // Held at 1 for animals heavier than their mature weight. TavlMEGain depends on this: its
    // divisor falls to 0.01 at 1 and would reach 0 at 1.4.
    return std::min(BodyWt(When) / mature, 1.0f);
}

TDateTime TMobPeriod::PositionDate(TPeriodPos When) const
{
    switch (When) {
    case ppStart:
        return StartDate();
    case ppMean:
        return MidDate();
    case ppFinish:
        // The finish is the last day of the period here, while AgeMonths takes the finish age on
        // the day after it.
        return EndDate();
    }
    return StartDate();
}

float TMobPeriod::AgeMonths(TPeriodPos When) const
{
    TMob* mob = Mob();
    if (!mob)
        return 0;
    switch (When) {
    case ppStart:
        return mob->AgeByDate(StartDate());
    case ppMean:
        // The mean age is halfway between the age on the first day and the age on the day after
        // the last, not the age at MidDate.
        return (mob->AgeByDate(StartDate()) + mob->AgeByDate(EndDate() + 1)) / 2;
    case ppFinish:
        return mob->AgeByDate(EndDate() + 1);
    }
    return 0;
}

TSexType TMobPeriod::Sex() const
{
    const TMob* mob = Mob();
    // A period without a mob counts as ewes, so lookups by sex still get a valid value.
    return mob ? mob->Sex() : sxEwe;
}

int TMobPeriod::StockClass() const
{
    TMob* mob = Mob();
    return mob ? mob->StockClassByDate(StartDate()) : -1;
}

bool TMobPeriod::UseAusModel() const
{
    TMob* mob = Mob();
    const TFarm* farm = mob ? mob->Farm() : nullptr;
    return farm && farm->UseAusModel();
}

TRuveloModel TMobPeriod::Model() const
{
    const TSpecies species = Species();
    // Dairy is left out on purpose of this test: it goes to rmCorvan even on a farm that uses the
    // Australian model. Sheep fall back to rmTavl, the others to rmCorvan, and rmNRC is not chosen
    // here.
    const bool modelled = species == spSheep || species == spBeef || species == spDeer;
    if (modelled && UseAusModel())
        return rmAussie;
    return species == spSheep ? rmTavl : rmCorvan;
}

TAusModel2& TMobPeriod::AusModel(TPeriodPos When) const
{
    // Each position has its own model object, which is reloaded from the period at every call. The
    // caller gets a reference to that shared object, not a copy, so a later call for the same
    // position overwrites its inputs.
    TAusModel2& model = When == ppStart  ? *FAusModelStart
                        : When == ppMean ? *FAusModelMean
                                         : *FAusModelFinish;
    const float weight = BodyWt(When);
    model.SetBodyWt(weight);
    model.SetBodyWtAverage(weight);
    model.SetBodyWtGain(FBodyWtGain);
    model.SetMatureWt(MatureLiveWt());
    model.SetAgeMonths(AgeMonths(When));
    return model;
}

// Matings

const std::vector<TMobPeriod::TMatingState>& TMobPeriod::Matings() const
{
    // The matings are visited once and kept, with their state at all three positions, so the
    // energy methods can test a flag instead of asking each mating for its dates again.
    if (FMatingsFound)
        return FMatings;
    FMatingsFound = true;
    FMatings.clear();
    if (TMob* mob = Mob())
        VisitApparentMatings(*mob, [this](TMating& Mating, int YearsBack) {
            TMatingState state{&Mating, YearsBack, {}, {}};
            for (const TPeriodPos position : Positions) {
                const TDateTime date = PositionDate(position);
                state.Pregnant[position] = Mating.IsPregnant(date);
                state.Lactating[position] = Mating.IsLactating(date);
            }
            FMatings.push_back(state);
        });
    return FMatings;
}

TMating* TMobPeriod::TMatingState::Seen() const
{
    // The years back is written into the mating itself, which other states may share. Use the
    // returned pointer before another state is seen, or its dates may be answered for a different
    // year.
    Mating->SetYearsBack(YearsBack);
    return Mating;
}

TMating* TMobPeriod::LastLactating(TPeriodPos When) const
{
    TMating* last = nullptr;
    for (const TMatingState& state : Matings())
        if (state.Lactating[When])
            last = state.Seen();
    // The last match is also the last one seen, so the mating returned still carries the years
    // back of its own state.
    return last;
}

bool TMobPeriod::IsPregnant() const
{
    // The mean position stands for the whole period: a pregnancy that covers only its first or
    // last days is not reported.
    return std::any_of(Matings().begin(), Matings().end(),
                       [](const TMatingState& State) { return State.Pregnant[ppMean]; });
}

bool TMobPeriod::IsLactating() const
{
    return std::any_of(Matings().begin(), Matings().end(),
                       [](const TMatingState& State) { return State.Lactating[ppMean]; });
}

// Energy

float TMobPeriod::TavlMEMain(TPeriodPos When) const
{
    const float weight = BodyWt(When);
    // Weight to the power 0.75 keeps the need from rising in step with size: 60 kg needs about
    // 11.9 and 120 kg about 19.9. The test keeps a negative weight out of std::pow, which would
    // return NaN.
    return weight > 0 ? 0.55f * std::pow(weight, 0.75f) : 0;
}

float TMobPeriod::TavlMEGain(TPeriodPos When) const
{
    // The divisor shrinks from 0.035 at maturity 0 to 0.01 at maturity 1, so the same gain costs
    // more energy in a grown animal.
    const float a = 0.035f - 0.025f * Maturity(When);
    const float gain = FBodyWtGain;
    // A loss gives back nine tenths of what the same gain costs, as 0.45 / 0.5 is 0.9. At full
    // maturity a gain of 0.1 costs 10 and a loss of 0.1 returns 9, as a negative figure.
    return gain > 0 ? gain / a : (0.45f / a) * gain / 0.5f;
}

float TMobPeriod::GetMEMain(TPeriodPos When) const
{
    TCacheSingle& cache = FMEMain.Field(When);
    if (cache.Intact())
        return cache.Value();
    float value = 0;
    // Without animals or a mature weight the need is 0, and that 0 is cached like any other
    // result.
    if (Any() && HasMatureWt()) {
        switch (Model()) {
        case rmTavl:
            value = TavlMEMain(When);
            break;
        case rmCorvan:
            if (const float zero = TZero(); zero > 0)
                value = BodyWt(When) * (1 / zero);
            break;
        case rmAussie:
            value = static_cast<float>(AusModel(When).MEMaintenance());
            break;
        case rmNRC:
            break;
        }
    }
    cache.SetValue(value);
    cache.SetIntact(true);
    return value;
}

float TMobPeriod::GetMEGain(TPeriodPos When) const
{
    if (!Any() || !HasMatureWt())
        return 0;
    switch (Model()) {
    case rmTavl:
        return TavlMEGain(When);
    case rmCorvan: {
        const float zero = TZero();
        if (!(zero > 0))
            return 0;
        // This is the energy for maintenance and gain together, so maintenance is taken off again
        // below. With this class's maintenance the weight term cancels and a gain of 0 costs
        // nothing. The guard on zero above protects both divisions.
        const float e = (1 / zero) * (BodyWt(When) + FBodyWtGain / (1 - std::exp(-AB() / zero)));
        return e - DailyMEPerHead(efMain, When);
    }
    case rmAussie:
        return static_cast<float>(AusModel(When).MEGain());
    case rmNRC:
        break;
    }
    return 0;
}

float TMobPeriod::GetMEPreg(TPeriodPos When) const
{
    TCacheSingle& cache = FMEPreg.Field(When);
    if (cache.Intact())
        return cache.Value();
    float value = 0;
    if (Any()) {
        const TDateTime date = PositionDate(When);
        // Contributions are added up, as more than one mating can be pregnant at the same
        // position.
        for (const TMatingState& state : Matings())
            if (state.Pregnant[When])
                value += state.Seen()->GetMEPreg(date, FPregPct);
    }
    cache.SetValue(value);
    cache.SetIntact(true);
    return value;
}

float TMobPeriod::GetMELact(TPeriodPos When) const
{
    TCacheSingle& cache = FMELact.Field(When);
    if (cache.Intact())
        return cache.Value();
    float value = 0;
    if (Any()) {
        const TDateTime date = PositionDate(When);
        // Milk energy is worked out from the body's own need, maintenance plus gain. A change of
        // gain therefore changes this figure too, which is why the setters drop its cache. efBody
        // must stay free of lactation, or the two would call each other without end.
        for (const TMatingState& state : Matings())
            if (state.Lactating[When])
                value += state.Seen()->GetMELact(date, DailyMEPerHead(efBody, When), LactPct());
    }
    cache.SetValue(value);
    cache.SetIntact(true);
    return value;
}

float TMobPeriod::OffspringEnergy(TPeriodPos When) const
{
    // Energy the offspring take for themselves, apart from the mother's milk energy. It enters
    // efTotal but not efBodyPregLact.
    if (!Any())
        return 0;
    const TDateTime date = PositionDate(When);
    float value = 0;
    for (const TMatingState& state : Matings())
        if (state.Lactating[When])
            value += state.Seen()->GetMEBaby(date);
    return value;
}

float TMobPeriod::GetAusMEMain(TPeriodPos When) const
{
    if (!Any())
        return 0;
    const double weight = BodyWt(When);
    // Intake here is the whole demand in dry matter, taken from the mob's ordinary model. A model
    // whose GetMEMain called this method would therefore recurse.
    const double intake = DailyMEPerHead(efTotal, When) / StdMJPerKg;
    const double km = 0.5 + 0.02 * StdMJPerKg;
    const double digestibility = (StdMJPerKg / 0.156 + 0.535) * 0.01;
    const TSexType sex = Sex();
    // Only entire males get the 15 percent addition.
    const double scaler = sex == sxRam || sex == sxBull || sex == sxStag ? 1.15 : 1.0;
    // Months become days at 30.4 each, and the age effect stops at 1825 days, a little past 60
    // months. From there on the exponential stays at about 0.86.
    const double ageDays = std::min(AgeMonths(When) * 30.4, 1825.0);
    const double grazing = (0.0025 * weight * intake * (0.9 - digestibility) +
                            0.0026 * weight / (0.000052 * 1800 + 0.16) + 0.0039 * 0.5 * weight) /
                           km;
    const double basal =
        weight > 0 ? scaler * 0.392 * std::pow(weight, 0.75) * std::exp(-0.00008 * ageDays) / km : 0;
    return static_cast<float>(grazing + basal);
}

float TMobPeriod::DailyMEPerHead(TEnergyFactor What, TPeriodPos When) const
{
    switch (What) {
    case efMain:
        return GetMEMain(When);
    case efGain:
        return GetMEGain(When);
    case efPreg:
        return GetMEPreg(When);
    case efLact:
        return GetMELact(When);
    case efBaby:
        return OffspringEnergy(When);
    case efDispMain: {
        // A loss is set against maintenance, so maintenance of 12 with a gain of -3 shows as 9. A
        // positive gain is left out here.
        const float gain = GetMEGain(When);
        return gain > 0 ? GetMEMain(When) : GetMEMain(When) + gain;
    }
    case efBody:
        return GetMEMain(When) + GetMEGain(When);
    case efBodyPreg:
        return GetMEMain(When) + GetMEGain(When) + GetMEPreg(When);
    case efBodyPregLact:
        return GetMEMain(When) + GetMEGain(When) + GetMEPreg(When) + GetMELact(When);
    case efTotal:
        return GetMEMain(When) + GetMEGain(When) + GetMEPreg(When) + GetMELact(When) + OffspringEnergy(When);
    case efAusMain:
        return GetAusMEMain(When);
    case efAusGain:
        return GetAusMEGain(When);
    // No daily figure is worked out for the potential, so it falls through to 0.
    case efPotential:
        break;
    }
    return 0;
}

float TMobPeriod::DailyDMPerHead(TEnergyFactor What, TPeriodPos When) const
{
    return DailyMEPerHead(What, When) / StdMJPerKg;
}

float TMobPeriod::DailyDM(TPeriodPos When) const
{
    return DailyDMPerHead(efTotal, When) * static_cast<float>(FNumber);
}

float TMobPeriod::TotalDM() const
{
    // The need at the mean position stands for every day of the period; start and finish are not
    // averaged in.
    return DailyDM(ppMean) * static_cast<float>(Days());
}

// Intake

float TMobPeriod::SC027() const
{
    // Mature size relative to an animal of 1300, on the 0.27 power scale. It is kept until
    // TouchCache resets it to -1.
    if (FSC027 < 0)
        FSC027 = MatureLiveWt027() / std::pow(1300.0f, 0.27f);
    return FSC027;
}

float TMobPeriod::StandardPotIntake(TPeriodPos When, float YoungMin, float YoungMax, float YoungSlope,
                                    float LactFactor) const
{
    const float age = GetMetabolicAge(When);
    // The bracket climbs with metabolic age towards 0.089. Below an age of about 2.3 it is
    // negative, and for animals up to 12 months the young curve beneath then takes over through
    // std::max.
    float intake = (0.089f - 0.15f * std::pow(0.8f, age)) * MatureLiveWt073();
    if (AgeMonths(When) <= 12) {
        const float weight = std::clamp(BodyWt(When), YoungMin, YoungMax);
        // The weight is held within the range the curve is made for. With 120, 180 and a slope of
        // 0.00005, a calf of 120 gets 120 * 0.042 = 5.04 and one of 180 gets 180 * 0.039 = 7.02,
        // before scaling by SC027. Lighter and heavier animals get the figures of these two ends.
        const float young = SC027() * (weight * (0.042f - (weight - YoungMin) * YoungSlope));
        intake = std::max(intake, young);
    }
    if (TMating* lactating = LastLactating(When)) {
        const auto day = static_cast<float>(lactating->DaysSinceBirth(PositionDate(When)));
        // The factor is 1 at birth, peaks near day 81 (1.7 / 0.021) and then fades. With a
        // LactFactor of 0.0013 the peak is about 1.42, with 0.0019 about 1.61. The test keeps a
        // negative day out of std::pow, which would give NaN.
        if (day > 0)
            intake *= 1 + LactFactor * std::pow(day, 1.7f) * std::exp(-0.021f * day);
    }
    return intake;
}

float TMobPeriod::GetPotDailyDMForMinCoverPerHead(TPeriodPos When) const
{
    TCacheSingle& cache = FPotCov.Field(When);
    if (cache.Intact())
        return cache.Value();
    const TMob* mob = Mob();
    const bool dairy = mob && mob->MobClass().IsDairy();
    const float value = StandardPotIntake(When, 120, 180, 0.003f / 60, dairy ? 0.0019f : 0.0013f);
    cache.SetValue(value);
    cache.SetIntact(true);
    return value;
}

float TMobPeriod::GrowthCurveMetabolicAge(TPeriodPos When) const
{
    TCacheSingle& cache = FMetAge.Field(When);
    if (cache.Intact())
        return cache.Value();
    // 4.342857 is 30.4 / 7, weeks to a month. Ages below 8 weeks count as 8 and those above 140
    // weeks, about 32 months, as 140, so metabolic age stops rising there.
    const float weeks = std::clamp(AgeMonths(When) * 4.342857142857143f, 8.0f, 140.0f);
    const float value = weeks / MatureLiveWt027();
    cache.SetValue(value);
    cache.SetIntact(true);
    return value;
}

float TMobPeriod::GetPotDailyDMForLWGPerHead(TPeriodPos When) const
{
    // The intake that limits gain is the same as the one at minimum cover in this class.
    return GetPotDailyDMForMinCoverPerHead(When);
}

float TMobPeriod::PotDailyDMForMinCover(TPeriodPos When) const
{
    return PotDailyDMForMinCoverPerHead(When) * static_cast<float>(FNumber);
}

float TMobPeriod::PotDailyDMForLWG(TPeriodPos When) const
{
    return PotDailyDMForLWGPerHead(When) * static_cast<float>(FNumber);
}

float TMobPeriod::Accessibility(TPeriodPos When) const
{
    const TMob* mob = Mob();
    return mob ? GetPotDailyDMForMinCoverPerHead(When) * mob->IParam() : 0;
}

// The gain constraint

bool TMobPeriod::ConstrainLWG(bool DefaultLwg)
{
    // Without a mature weight the animals need and eat nothing, so there is
    // no intake to fit a gain to: a walk would run the gain out to its last
    // step, tens of kilograms a day either way.
    if (!HasMatureWt())
        return false;
    const float original = FBodyWtGain;
    float current = original;
    // The limit is per head at the mean position, like the demand it is compared with. It is read
    // once, so it does not follow the gain during the walk.
    float limit = GetPotDailyDMForLWGPerHead(ppMean);
    TMob* mob = Mob();
    if (DefaultLwg && mob) {
        const float age = mob->AgeAtYearStart();
        float factor = 0.5f;
        // Later tests override earlier ones. Sheep of mixed age get 0.7, but under 6 months at the
        // start of the year 0.4 wins. In the cattle and deer branch mixed age has the last word: a
        // finishing deer mob of mixed age gets 0.8, not 0.85. Other species keep 0.5.
        switch (mob->Species()) {
        case spSheep:
            factor = 0.6f;
            if (mob->MixedAge())
                factor = 0.7f;
            if (age < 6)
                factor = 0.4f;
            break;
        case spBeef:
        case spDairy:
        case spDeer: {
            const bool deer = mob->Species() == spDeer;
            factor = 0.7f;
            if (age < 12)
                factor = 0.6f;
            if (mob->Finishing())
                factor = deer ? 0.85f : 0.8f;
            if (mob->MixedAge())
                factor = deer ? 0.8f : 0.7f;
            break;
        }
        }
        limit *= factor;
    }
    const float halfBin = mob ? mob->UnitsPerBin() / 2 : 0.5f;
    float step = 0;
    FConstrainEvaluations = 0;
    for (int iteration = 1; iteration <= MaxConstrainSteps; ++iteration) {
        ++FConstrainEvaluations;
        // Set through the setter so that the caches are cleared; otherwise the demand below would
        // still contain milk energy for the previous gain.
        SetBodyWtGain(current);
        const float demand = DailyDMPerHead(efTotal, ppMean);
        // The direction is fixed on the first pass: down when the mob would eat more than the
        // limit, up when its demand is negative. A demand already between the two leaves the step
        // at 0, which ends the loop with the gain as it was.
        if (iteration == 1) {
            step = 0;
            if (demand > limit)
                step = -1;
            if (demand < 0)
                step = 1;
            step *= halfBin;
        }
        // Walk on while the demand is still out of range, and once it fits go back one step and
        // halve it. From a gain of 0.2 with a step of -0.5, where -0.1 just fits: -0.3 fits, so
        // back to 0.2 with -0.25; then -0.05 does not fit and -0.3 does, so back to -0.05 with
        // -0.125, and so on.
        if ((step < 0 && demand > limit) || (step > 0 && demand < 0)) {
            current += step;
        } else if ((step < 0 && demand <= limit) || (step > 0 && demand >= 0)) {
            current -= step;
            step /= 2;
        }
        if (std::fabs(step) < SmallestStep)
            break;
    }
    // After a step back, current lies on the side that does not fit, so the remaining small step
    // is added to lean towards the fitting side.
    SetBodyWtGain(current + step);
    return std::fabs(original - current) > SmallestStep;
}

// No animal lives on to weigh nothing, whatever gain it is given or its
// intake allows: without this hold a long loss runs a mob's weight through 0
// into figures no farm has. A mob whose own mature weight is set to nothing
// is held by its class's.
float TMobPeriod::LeastBodyWt() const
{
    float mature = MatureLiveWt();
    // The class's weight is the fallback only for a mob; without one, mature stays 0 and so does
    // the least weight.
    if (const TMob* mob = Mob(); mob && !(mature > 0))
        mature = mob->MobClass().MatureWtUnadjusted();
    return std::max(0.0f, LeastBodyShare * mature);
}

bool TMobPeriod::HoldLossToLeastWeight()
{
    if (!Any() || FBodyWtGain >= 0)
        return false;
    const float least = LeastBodyWt();
    const float start = StartBodyWt();
    // The steepest loss that still ends on the least weight. From 40 with a least of 25 over 30
    // days it is -0.5, so a gain of -0.7 becomes -0.5. A mob that starts at or below the least
    // weight may not lose at all.
    const float held = start > least ? (least - start) / static_cast<float>(Days()) : 0.0f;
    if (!(FBodyWtGain < held))
        return false;
    SetBodyWtGain(held);
    return true;
}

// Transactions

std::int32_t TMobPeriod::TotalNumber(TStockTransaction Transaction) const
{
    // Opening and closing stock are not stored with the transactions but read from the period's
    // own numbers. The other totals come from arrays, and Moves guards the index, giving 0 for a
    // transaction that has no entry. The weight totals below follow the same pattern.
    switch (Transaction) {
    case stInitial:
        return FInitialNumber;
    case stFinal:
        return FNumber;
    default:
        return Moves(Transaction) ? FNumberMoved[Transaction] : 0;
    }
}

float TMobPeriod::TotalLiveWt(TStockTransaction Transaction) const
{
    switch (Transaction) {
    case stInitial:
        return static_cast<float>(FInitialNumber) * FInitialLiveWt;
    case stFinal:
        // Worked out at each call from the end weight, so it follows later changes to the gain or
        // the number.
        return EndLiveWt() * static_cast<float>(FNumber);
    default:
        return Moves(Transaction) ? FWeight[Transaction] : 0;
    }
}

float TMobPeriod::TotalCarcassWt(TStockTransaction Transaction) const
{
    switch (Transaction) {
    case stInitial:
        return InitialCarcassWt() * static_cast<float>(FInitialNumber);
    case stFinal:
        return EndCarcassWt() * static_cast<float>(FNumber);
    default:
        return Moves(Transaction) ? FCarcassWt[Transaction] : 0;
    }
}

float TMobPeriod::TotalWoolWt(TStockTransaction Transaction) const
{
    switch (Transaction) {
    case stInitial:
        return static_cast<float>(FInitialNumber) * FInitialFleeceWt;
    case stFinal:
        return EndFleeceWt() * static_cast<float>(FNumber);
    default:
        return Moves(Transaction) ? FWoolWt[Transaction] : 0;
    }
}

void TMobPeriod::IncTotalNumber(TStockTransaction Transaction, std::int32_t Value)
{
    // A transaction without an entry is ignored silently, though the caches are still cleared.
    // This holds for all the Inc and SetTotal methods here.
    if (Moves(Transaction))
        FNumberMoved[Transaction] += Value;
    TouchCache();
}

void TMobPeriod::IncTotalLiveWt(TStockTransaction Transaction, float Value)
{
    if (Moves(Transaction))
        FWeight[Transaction] += Value;
    TouchCache();
}

void TMobPeriod::IncTotalCarcassWt(TStockTransaction Transaction, float Value)
{
    if (Moves(Transaction))
        FCarcassWt[Transaction] += Value;
    TouchCache();
}

void TMobPeriod::IncTotalWoolWt(TStockTransaction Transaction, float Value)
{
    if (Moves(Transaction))
        FWoolWt[Transaction] += Value;
    TouchCache();
}

// Replaces the total, where IncTotalNumber adds to it.
void TMobPeriod::SetTotalNumber(TStockTransaction Transaction, std::int32_t Value)
{
    if (Moves(Transaction))
        FNumberMoved[Transaction] = Value;
    TouchCache();
}

void TMobPeriod::SetTotalLiveWt(TStockTransaction Transaction, float Value)
{
    if (Moves(Transaction))
        FWeight[Transaction] = Value;
    TouchCache();
}

void TMobPeriod::SetTotalCarcassWt(TStockTransaction Transaction, float Value)
{
    if (Moves(Transaction))
        FCarcassWt[Transaction] = Value;
    TouchCache();
}

void TMobPeriod::SetTotalWoolWt(TStockTransaction Transaction, float Value)
{
    if (Moves(Transaction))
        FWoolWt[Transaction] = Value;
    TouchCache();
}

// Money and carcass

float TMobPeriod::InitialCarcassWt() const
{
    if (FInitialNumber < 1)
        return 0;
    TMob* mob = Mob();
    TFarm* farm = mob ? mob->Farm() : nullptr;
    if (!farm)
        return 0;
    // The dressing-out entry is chosen by sex and by the age at the start, then applied to the
    // weight per head. TotalCarcassWt multiplies by the number.
    return farm->DressingOut().GetItem(Sex(), AgeMonths(ppStart)).GetCarcassWt(FInitialLiveWt, false);
}

float TMobPeriod::EndCarcassWt() const
{
    if (!Any())
        return 0;
    TMob* mob = Mob();
    TFarm* farm = mob ? mob->Farm() : nullptr;
    if (!farm)
        return 0;
    // Uses the age on the day after the period, so an animal that passes an age limit at its close
    // is dressed out by the older entry.
    return farm->DressingOut().GetItem(Sex(), AgeMonths(ppFinish)).GetCarcassWt(EndLiveWt(), false);
}

float TMobPeriod::CapitalValue(TPeriodPos When) const
{
    TMob* mob = Mob();
    if (!mob || !mob->HasCapitalValue())
        return 0;
    // The finish is valued as the opening of what follows: for a period ending on 31 March the
    // price month is April and the age that of 1 April. Start and mean keep the period's own
    // month.
    const int code = When == ppFinish ? DateToMonthCode(EndDate() + 1) : MonthCode();
    const TDateTime date = When == ppStart ? StartDate() : When == ppMean ? MidDate() : EndDate() + 1;
    TPlan* plan = GetPlanOf(mob);
    TFarm* farm = mob->Farm();
    if (!plan || !farm)
        return 0;
    float perHead = 0;
    switch (plan->CapValMethod()) {
    case cmTax: {
        TTaxYear* year = farm->TaxYears().CurrentYear();
        if (!year)
            return 0;
        perHead = year->CapitalValue(Sex(), mob->Category() == mcBreeding,
                                     std::as_const(*mob).MobClass().DamBreed().Breed(), mob->AgeByDate(date));
        break;
    }
    case cmStoreFixed:
    case cmStore: {
        TPrice* schedule = plan->Schedule();
        if (!schedule)
            return 0;
        // The fixed method takes its price month from the plan whatever the period, while the age
        // class and the age still follow the period.
        const int priceCode = plan->CapValMethod() == cmStoreFixed ? plan->CapValMonthCode() : code;
        const TStockPriceClass* priceClass =
            schedule->StockPrices().FindClass(Sex(), mob->AgeByDate(date), mob->GetAgeClass(code), false);
        if (!priceClass)
            return 0;
        const float weight = When == ppStart ? FInitialLiveWt : When == ppMean ? MeanLiveWt() : EndLiveWt();
        perHead = priceClass->CapitalValuePerHead(priceCode, weight);
        break;
    }
    default:
        return 0;
    }
    // The value per head is multiplied by the opening number at the start, and by the closing
    // number at the mean and the finish.
    return perHead * static_cast<float>(When == ppStart ? FInitialNumber : FNumber);
}

float TMobPeriod::WeightOn(TDateTime Date) const
{
    // Outside the period there is no weight to give, so 0 is returned rather than an extrapolated
    // figure.
    if (Date < StartDate() || Date > EndDate())
        return 0;
    if (Date == StartDate())
        return FStartLiveWt;
    if (Date == EndDate())
        return EndLiveWt();
    // A straight line between the two ends, each weighted by the distance to the other. With 30
    // days from 40 to 43, ten days in gives (43 * 10 + 19 * 40) / 29, about 41.03. A period of one
    // day would divide by 0 here, but its only date is the start date and has returned above.
    return static_cast<float>((EndLiveWt() * (Date - StartDate()) + (EndDate() - Date) * FStartLiveWt) /
                              (Days() - 1));
}
