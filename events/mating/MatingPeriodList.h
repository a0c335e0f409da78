#pragma once

#include "core/calendar/PeriodList.h"
#include "core/undo/UndoObject.h"

#include <memory>
#include <vector>

class TMating;
class TMob;
class TMobList;
class TMonthRange;

// The matings weaned in one run month, for the month-by-month reproduction
// results of an enterprise.
class TMatingPeriod : public TPeriod
{
public:
    using TPeriod::TPeriod;

    int MatingCount() const { return static_cast<int>(FMatings.size()); }
    TMating* Matings(int Index) const { return FMatings.at(static_cast<std::size_t>(Index)); }
    void AddMating(TMating* Mating) { FMatings.push_back(Mating); }

    // Sums over the matings.
    std::int32_t MateNum() const;
    std::int32_t PregNum() const;
    std::int32_t TailMatedNum() const;
    std::int32_t TailNum() const;
    std::int32_t WeanMatedNum() const;
    std::int32_t WeanWinteredNum() const;
    std::int32_t WeanNum() const;
    std::int32_t WinterNum() const;
    // Means weighted by the dams mated, the offspring tailed, the offspring
    // weaned and the dams weaned; 0 without any.
    float MateWt() const;
    TDateTime BirthDate() const;
    float WeanStdWt() const;
    float WeanGrowth() const;
    float WeanDamWt() const;
    // Every mating is scanned (tailed, weaned) with recorded figures; true
    // for a month without matings.
    bool HasActualScan() const;
    bool HasActualTail() const;
    bool HasActualWean() const;

private:
    std::vector<TMating*> FMatings;
};

// The mating periods of a month, or of the run or the display range.
class TMatingPeriodSet : public TPeriodSet
{
public:
    TMatingPeriod* Periods(int Index) const { return static_cast<TMatingPeriod*>(FPeriods(Index)); }

    std::int32_t MateNum() const;
    std::int32_t PregNum() const;
    std::int32_t TailNum() const;
    std::int32_t TailMatedNum() const;
    std::int32_t WeanNum() const;
    std::int32_t WeanMatedNum() const;
    std::int32_t WeanWinteredNum() const;
    std::int32_t WinterNum() const;
    // The periods' means weighted as theirs are; 0 without weight.
    float MateWt() const;
    float WeanDamWt() const;
    float WeanGrowth() const;
    float WeanStdWt() const;
    // Per 100 dams; 0 without dams.
    float PregPct() const;
    float TailPct() const;
    float WeanPct() const;
    // Each 0 when its divisor is not above 0.
    float ScanningIndex() const;
    float Survival() const;
    float LossesPregToTail() const;
    float LossesPregToWean() const;
    float LossesTailToWean() const;
    float EweEfficiency() const;
    float DamEfficiency() const;
    bool Any() const;
    // Every period has it; true for an empty set.
    bool HasActualScan() const;
    bool HasActualTail() const;
    bool HasActualWean() const;
    // The mean birth date over the year's end: months of births in December
    // and January average near the new year. 0 without offspring.
    TDateTime BirthDate() const;
    // "dd mmm" and "dd mmm yy"; empty without a date.
    QString BirthDateAsString() const;
    QString BirthDateYearAsString() const;
};

// Which matings a mating period list holds.
enum TMatingPeriodKind : std::uint8_t
{
    mpAll,
    mpHogget, // the dams' first matings
    mpAdult
};

// One period per run month, each holding the matings weaned in it.
class TMatingPeriodList : public TTypedPeriodList<TMatingPeriod, TMatingPeriodSet>
{
public:
    TMatingPeriodList(TUndoObject* AParent, TMatingPeriodKind AKind);

    TMatingPeriodKind Kind() const { return FKind; }

    int MobCount() const { return static_cast<int>(FMobs.size()); }
    TMob* Mobs(int Index) const { return FMobs.at(static_cast<std::size_t>(Index)); }
    void AddMob(TMob* Mob) { FMobs.push_back(Mob); }
    void ClearMobsAndBlocks() { FMobs.clear(); }
    // The first period of the month; nullptr when none.
    TMatingPeriod* ByCode(int Code);

    // The model hook's work: a period per run month of the mobs' calendar,
    // and each own mating of the mobs of the list's kind in the period of
    // its wean month (none when weaned outside the run).
    void Fill(TMobList& AMobs);
    // The same over mobs of several lists; with SkipExcluded the mobs left
    // out of reproduction figures place no matings.
    void Fill(const std::vector<TMob*>& AMobs, const TMonthRange& Run, bool SkipExcluded);

private:
    TMatingPeriodKind FKind;
    std::vector<TMob*> FMobs;
};

// An enterprise's mating period lists: all matings, hogget matings and adult
// matings. Nothing of it is stored.
class TMatingPeriodGroup : public TUndoObject
{
public:
    explicit TMatingPeriodGroup(TUndoObject* AParent = nullptr);
    ~TMatingPeriodGroup() override;
    // A group whose identifier is drawn aside: nothing of it is stored, so
    // the identifiers the farm's stored objects draw do not depend on it.
    static std::unique_ptr<TMatingPeriodGroup> MakeUnstored(TUndoObject* AParent);

    TMatingPeriodList& All() { return *FAll; }
    TMatingPeriodList& Hogget() { return *FHogget; }
    TMatingPeriodList& Adult() { return *FAdult; }
    void RefreshSets();
    void Touch();

    void ReadStream(TStream&) override {}
    void WriteStream(TStream&) override {}

private:
    std::unique_ptr<TMatingPeriodList> FAll;
    std::unique_ptr<TMatingPeriodList> FHogget;
    std::unique_ptr<TMatingPeriodList> FAdult;
};
