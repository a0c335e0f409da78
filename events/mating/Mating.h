#pragma once

#include "core/calendar/PeriodList.h"
#include "core/undo/FarmObject.h"
#include "events/mating/MateBirth.h"
#include "events/mating/MateMate.h"
#include "events/mating/MateScan.h"
#include "events/mating/MateWean.h"
#include "events/mating/MatingNumbers.h"
#include "events/mating/MatingTallies.h"
#include "livestock/Species.h"

#include <cstdint>
#include <memory>
#include <vector>

class TAusModel2;
class TMob;

class TOldMating;

// The most a mating's figures typed by the user may be: past them no farm
// breeds, and the run's tallies and weights would leave what it can hold
// (young per 100 dams mated, which also bounds a count of young by the dams
// mated; young per 100 dams per kg of a dam's weight; a young animal's
// weight in kg). Losses are percentages, at most 100.
inline constexpr float MaxYoungPct = 1000;
inline constexpr float MaxScanIndex = 20;
inline constexpr float MaxYoungWeight = 1000;

// One mating of a breeding mob: its dams are mated on a date and followed
// through four stages (mating, scanning, birth and tailing, weaning) whose
// dates follow from the mating date and the species' gestation, with the
// counts of dams at each stage. It answers whether its dams are pregnant or
// lactating on a date and the offspring's weights for the animal model.
//
// The mating is abstract: each species answers the hooks (gestation, birth
// spread, birth and wean weights, survival, energy). In a long-term farm one
// mating is also seen whole years back by the mob that ages from its own:
// YearsBack makes every date of the mating and its stages read that many
// years earlier, and writes dates that many years later.
class TMating : public TFarmObject
{
public:
    explicit TMating(TUndoObject* AParent = nullptr);
    ~TMating() override;

    QChar Code() const override { return QLatin1Char('R'); }

    // The species' answers.
    // Days from the start of mating to the mean conception.
    virtual int BirthSpreadDays() = 0;
    // Kg per newborn.
    virtual float BirthWt() = 0;
    // Kg of conceptus per dam on the date.
    virtual float GetConceptusWt(TDateTime Date) = 0;
    virtual int GestationDays() const = 0;
    virtual float GetMEPreg(TDateTime Date, float PregPct) = 0;
    virtual float GetMELact(TDateTime Date, float MEBody, float LactPct) = 0;
    virtual float GetMEBaby(TDateTime Date) = 0;
    virtual TSpecies Species() const = 0;
    // Percent of the tailed offspring that live to weaning.
    virtual float TailToWeanSurvivalPct() const = 0;
    // The males' wean weight over the mean wean weight.
    virtual float WeanWtSexFactor() const = 0;
    virtual float WeanFleeceFemale() { return 0; }
    virtual float WeanFleeceMale() { return 0; }
    // The model's mean wean weight per offspring.
    virtual float WeanWtModel() = 0;

    TMateMate& Mate() { return FMate; }
    TMateScan& Scan() { return FScan; }
    TMateBirth& Birth() { return FBirth; }
    TMateWean& Wean() { return FWean; }
    TMatingNumbers& Numbers() { return FNumbers; }
    const TMatingNumbers& Numbers() const { return FNumbers; }
    TMatingTallies& Tallies() { return FTallies; }
    const TMatingTallies& Tallies() const { return FTallies; }

    // Model tailing and weaning percentages in whole percents, and no part
    // in the pooled counts of long-term runs.
    bool CompatibilityMode() const { return FCompatibilityMode.Value(); }
    void SetCompatibilityMode(bool Value) { FCompatibilityMode.SetValue(Value); }
    bool Converted() const { return FConverted; }
    void SetConverted(bool Value) { FConverted = Value; }
    // Inactive matings are deleted after reading.
    bool OldMated() const { return FOldMated; }
    void SetOldMated(bool Value) { FOldMated = Value; }
    int YearsBack() const { return FYearsBack; }
    void SetYearsBack(int Value) { FYearsBack = Value; }
    bool NewPastMating() const { return FNewPastMating; }
    void SetNewPastMating(bool Value) { FNewPastMating = Value; }
    std::int32_t LactDays() const { return FLactDays.Value(); }
    void SetLactDays(std::int32_t Value) { FLactDays.SetValue(Value); }

    // The system events made for the mating, by run-time UID (never stored).
    std::int32_t BirthEventUID() const { return FBirthEventUID; }
    void SetBirthEventUID(std::int32_t Value) { FBirthEventUID = Value; }
    std::int32_t MateEventUID() const { return FMateEventUID; }
    void SetMateEventUID(std::int32_t Value) { FMateEventUID = Value; }
    std::int32_t ScanEventUID() const { return FScanEventUID; }
    void SetScanEventUID(std::int32_t Value) { FScanEventUID = Value; }
    std::int32_t TailEventUID() const { return FTailEventUID; }
    void SetTailEventUID(std::int32_t Value) { FTailEventUID = Value; }
    std::int32_t Birth3EventUID() const { return FBirth3EventUID; }
    void SetBirth3EventUID(std::int32_t Value) { FBirth3EventUID = Value; }
    std::int32_t Tail3EventUID() const { return FTail3EventUID; }
    void SetTail3EventUID(std::int32_t Value) { FTail3EventUID = Value; }
    std::int32_t TailDeathUID() const { return FTailDeathUID; }
    void SetTailDeathUID(std::int32_t Value) { FTailDeathUID = Value; }
    std::int32_t WeanEventMaleUID() const { return FWeanEventMaleUID; }
    void SetWeanEventMaleUID(std::int32_t Value) { FWeanEventMaleUID = Value; }
    std::int32_t WeanEventFemaleUID() const { return FWeanEventFemaleUID; }
    void SetWeanEventFemaleUID(std::int32_t Value) { FWeanEventFemaleUID = Value; }
    std::int32_t WeanOutEventMaleUID() const { return FWeanOutEventMaleUID; }
    void SetWeanOutEventMaleUID(std::int32_t Value) { FWeanOutEventMaleUID = Value; }
    std::int32_t WeanOutEventFemaleUID() const { return FWeanOutEventFemaleUID; }
    void SetWeanOutEventFemaleUID(std::int32_t Value) { FWeanOutEventFemaleUID = Value; }
    std::int32_t WeanDeathFemaleUID() const { return FWeanDeathFemaleUID; }
    void SetWeanDeathFemaleUID(std::int32_t Value) { FWeanDeathFemaleUID = Value; }
    std::int32_t WeanDeathMaleUID() const { return FWeanDeathMaleUID; }
    void SetWeanDeathMaleUID(std::int32_t Value) { FWeanDeathMaleUID = Value; }

    // The offspring's daily gain before and from day 14 of lactation, as
    // the sheep's lactation model keeps them.
    float LWG1() const { return FLWG1; }
    void SetLWG1(float Value) { FLWG1 = Value; }
    float LWG2() const { return FLWG2; }
    void SetLWG2(float Value) { FLWG2 = Value; }
    // Where the species keep their birth weight and model wean weight; every
    // change of the mating empties both.
    TCacheSingle& BirthWtCache() { return FBirthWt; }
    TCacheSingle& WeanWtCache() { return FWeanWt; }
    // The feeding standard's model of the dams' pregnancy, made by the
    // species' mating; nullptr for none.
    TAusModel2* AusModel() const { return FAusModel.get(); }

    // A stored date as YearsBack makes it read, and a read date as stored.
    TDateTime MovedBack(TDateTime Stored) const;
    TDateTime MovedForward(TDateTime Date) const;

    // The day of mating. Setting it moves the stages' dates with it: the
    // scan date to the species' interval after mating, the tail date into
    // the four months after birth; the run's mating weight is forgotten.
    TDateTime MateDate() const;
    void SetMateDate(TDateTime Value);
    TDateTime StoredMateDate() const { return FMateDate.Value(); }
    TDateTime MeanMateDate();
    // Reading it while the tail date is 0 dates tailing a month after birth.
    TDateTime BirthDate();
    TDateTime WeanDate();
    // Sets the lactation length; a date before birth or a year or more after
    // it is ignored.
    void SetWeanDate(TDateTime Value);
    int WeanDateInt() { return DayNumber(WeanDate()); }
    int LactDays1();

    // The other mating dated a year earlier with this one's user figures.
    void CopyOneYearBackTo(TMating& Other);
    // Mate, scan and tail dates Years years later (earlier when negative).
    void MoveYear(int Years);
    // Moved by whole years until mated within the run (or on the year
    // before its end for a run shorter than a year).
    void EnsureMatedInCurrentYear();
    // Dated from a mating record of files before 6118: Index 2 in the run's
    // year (the year of the old mating month at or after the run's first
    // month), 1 a year and 0 two years before; weaned on the old wean
    // half-month's first day after birth. The old record's weights, weeks
    // and flags are not carried over.
    void ConvertFromOldMating(const TOldMating& Old, int Index);
    // The user numbers grow or shrink with the mob.
    void Scale(double Factor);
    // The largest of the user numbers Scale scales.
    double LargestCount() const;
    // After the mob list has been read.
    void ResolveWeanMobs();
    void ResetLWGs();
    void Touch() { NotifyChange(); }
    // Also empties the cached weights and touches the wean mobs.
    void NotifyChange() override;

    // Position against the farm's run.
    // Weaned before the run's first day.
    bool Prior();
    // Mated on or after the run's last day.
    bool Post();
    bool InRunRange();
    bool InDisplayRange();
    bool MatedThisYear();
    bool MatedThisYearOrBefore() const { return true; }
    bool BornThisYear();
    bool BornThisYearOrBefore();
    bool WeanedThisYear();
    bool WeanedThisYearOrBefore();
    // The day the run weans the mating's young, as the event-list upkeep
    // dates its weaning: the wean date within the run, or, where the mob's
    // year repeats (a long-term mixed-age mob), that day of the run's year;
    // 0 when the run holds no weaning of it.
    TDateTime RunWeanDate();
    // The mobs that hold the dams on the wean date: those whose event lists
    // carry the mating's weaning, each seeing the mating as its apparent
    // matings do (the mob it is recorded under; in a long-term farm a mob
    // that ages from that mob, a year or two on), where the run holds the
    // wean date or the mob's year repeats. The mob it is recorded under is
    // always among them. Young weaned into any of them would reach no mob:
    // no list offers them as a destination of the young, and the upkeep
    // weans young named into one off the farm.
    std::vector<TMob*> DamsMobsAtWeaning();
    bool HoldsDamsAtWeaning(const TMob* Mob);
    // The mob that the young of one sex are named into when it holds their
    // dams at weaning, so that they reach no mob; else nullptr.
    TMob* YoungToNoMob(bool Female);
    // What the page and the weaning's editor say of such young: "Heifer
    // Calves named into 2-Year Heifers, which holds their dams at weaning,
    // go to no mob."; empty when both sexes reach the mob they are named
    // into or none.
    QString YoungToNoMobNote();
    QString YoungToNoMobNote(bool Female);
    bool IsHoggetMating();
    // The owning mob has no single age.
    bool MixedAge();
    bool UseAusModel();

    // The dams' state on a date. For a mixed-age mob in a long-term farm the
    // date is first moved by whole years to the mating's own year.
    bool IsPregnant(TDateTime Date);
    bool IsPregnantB(TDateTime Date) { return IsPregnant(Date); }
    // Birth up to, not including, weaning.
    bool IsLactating(TDateTime Date);
    // Birth up to weaning, the wean date included.
    bool IsLactating1(TDateTime Date);
    // Birth up to tailing.
    bool IsLactating1B(TDateTime Date);
    // Tailing up to weaning.
    bool IsLactating2B(TDateTime Date);
    bool CouldBeLactating(TDateTime Date);
    bool CouldBeLactating2(TDateTime Date);
    int DaysSinceMating(TDateTime Date);
    int DaysSinceBirth(TDateTime Date);
    // Kg per offspring while lactating, else 0.
    float OffspringWt(TDateTime Date);
    float LambLwtMaleOn(int Day);
    float LambLwtFemaleOn(int Day);

    // Offspring growth and weights, kg and kg per day.
    float LactLWG();
    float LactLWGMale();
    float LactLWGFemale();
    float NinetyDayWt();
    float OneOneFiveDayWt();
    float TwoHundredDayWt();
    float WeanStdWt();
    // Offspring per 100 dams during lactation.
    float LactPct();
    float OverallLoss();
    float SurvivalScanToWean();
    float TailLoss1();
    float WeanLoss1();
    // The dams' weight at weaning: the tallies' when they hold one, else
    // the body weight of the owning mob's run period at the wean date
    // brought into the run, else the species' usual weight.
    float WeanDamWt();
    // The dams' body weight 150 days after birth (brought into the run), of
    // the first period from that day on that holds animals. The last weight
    // found is remembered and answers while the run has not reached the
    // day; 0 before any is found.
    float WeanDam150DayWt();
    // A cluster run starts from nothing remembered.
    void ForgetWeanDam150DayWt() { FWeanDam150DayWt = 0; }

    // "Lambing", "Ewe", "Lambs" and the other words of the species.
    QString BirthLabel() const;
    QString DamLabel() const;
    QString FemalePrefix() const;
    QString MalePrefix() const;
    QString NeuterPrefix() const;
    QString OffspringLabel() const;
    QString OffspringLabel1() const;
    QString ScannedLabel() const;
    QString ScanningLabel() const;
    QString ScanLabel() const;
    QString TailedLabel() const;
    QString TailingLabel() const;
    // "16 Apr 13 Mated".
    QString DatedCaption() const;

    // Unique ID, the numbers, the four stages, lactation days, the stored
    // mating date and the compatibility flag (not in the 6.3.71 layout);
    // older layouts are converted as they are read.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    void SetAusModel(std::unique_ptr<TAusModel2> Value);

private:
    // The date moved into the mating's year after Reference, for a mixed-age
    // mob in a long-term farm; else the date itself.
    TDateTime InMatingYear(TDateTime Date, TDateTime Reference);
    bool LongTermMixedAge();
    // What older layouts keep after the mating date; then an empty scan
    // date becomes a date after mating.
    void ReadOlderFigures(TStream& Stream);

    TMateMate FMate;
    TMateScan FScan;
    TMateBirth FBirth;
    TMateWean FWean;
    TUndoBoolean FCompatibilityMode;
    bool FConverted = false;
    std::int32_t FBirthEventUID = 0;
    std::int32_t FMateEventUID = 0;
    std::int32_t FScanEventUID = 0;
    std::int32_t FTailEventUID = 0;
    std::int32_t FBirth3EventUID = 0;
    std::int32_t FTail3EventUID = 0;
    std::int32_t FTailDeathUID = 0;
    std::int32_t FWeanEventMaleUID = -1;
    std::int32_t FWeanEventFemaleUID = -1;
    std::int32_t FWeanOutEventMaleUID = 0;
    std::int32_t FWeanOutEventFemaleUID = 0;
    std::int32_t FWeanDeathFemaleUID = 0;
    std::int32_t FWeanDeathMaleUID = 0;
    TUndoInteger FLactDays;
    bool FOldMated = true;
    TUndoDate FMateDate;
    int FYearsBack = 0;
    TMatingNumbers FNumbers;
    bool FNewPastMating = false;
    TMatingTallies FTallies;
    float FLWG1 = 0;
    float FLWG2 = 0;
    float FWeanDam150DayWt = 0;
    TCacheSingle FBirthWt;
    TCacheSingle FWeanWt;
    std::unique_ptr<TAusModel2> FAusModel;
};
