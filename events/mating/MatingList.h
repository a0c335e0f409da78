#pragma once

#include "core/undo/FarmObject.h"
#include "events/mating/MatingYear.h"

#include <cstdint>
#include <memory>

class TMating;
class TMob;
class TOldMating;

// A mob's matings, in the order they were added.
//
// In a long-term farm the year repeats, and a mob of one age is last year's
// mob of the next younger age: its dams were mated as the mob it ages from
// (one year back) and as that mob's own predecessor (two years back). So the
// run's questions (pregnant or lactating on a date, how far into it, the
// offspring's weights) and the tallying of the dams' movements go over the
// apparent matings: the mob's own plus its predecessors', each seen through
// an entry that moves its dates back by whole years. Editing, copying,
// storing and moving dates go over the mob's own matings.
//
// Every reading of Apparent rebuilds the entries and stamps each entry's
// years back onto its mating, which may belong to another mob's list: a
// caller re-reads a mating through the list or entry it is walking.
//
// The list makes matings of the class it is given, the species' mating
// class; without one (dairy mobs, or a mob whose species has none yet) it
// makes none, and a stored list that holds matings is refused.
class TMatingList : public TFarmList
{
public:
    explicit TMatingList(TUndoObject* AParent = nullptr, TUndoClass AClass = nullptr);
    ~TMatingList() override;

    TMob* Mob() const;
    TUndoClass MatingClass() const { return FClass; }
    void SetMatingClass(TUndoClass AClass) { FClass = AClass; }

    // The own matings.
    // The mating at Index, read as its own (no years back).
    TMating* Matings(int Index) const;
    // A new mating of the list's class, appended; nullptr without a class.
    TMating* AddMating();
    // As AddMating: matings are made of the list's class only.
    TUndoObject* AddItem() override;
    TUndoObject* InsertItem(int Index) override;
    // Each undoable.
    void DeleteAll();
    // Those read as inactive from older files.
    void DeleteInactiveMatings();
    // A long-term farm's year repeats, and a mixed-age mob's one mating
    // with it: a second mating would be mated again beside it every year,
    // its pregnancy and birth counted twice over. The last mating stays, as
    // a farm read from its file keeps it; or Kept, where the list holds it.
    void KeepOneRepeatingMating(const TMating* Kept = nullptr);
    // Those mated on or after the end of the run's last month.
    void DeletePostMatings();
    // Matings keep the order they were added in.
    void SortByDate() {}
    void NormaliseOverrides();
    void ResetLWGs();
    // After the mob list has been read.
    void ResolveWeanMobs();
    void Scale(double Factor);
    // The largest of the matings' numbers Scale scales.
    double LargestCount() const;
    void MoveYear(int Years);
    void MarkThatWeanEventsHaveBeenCreated();
    // Of the owning mob.
    bool MixedAge() const;
    // The farm is not long-term (also outside a farm).
    bool IsShortTerm();

    // The apparent matings, rebuilt: in a long-term farm those of the mob's
    // second and first predecessors (two and one years back), then its own,
    // sorted by their dates as seen.
    TMatingYearList& Apparent();
    // Holds the apparent matings as they are when first asked for within
    // its scope: a mob's run asks for them in every query of every period,
    // and nothing the run does changes them.
    class TApparentHold
    {
    public:
        explicit TApparentHold(TMatingList& List);
        ~TApparentHold();
        TApparentHold(const TApparentHold&) = delete;
        TApparentHold& operator=(const TApparentHold&) = delete;

    private:
        TMatingList& FList;
    };
    // The apparent matings within the display range, in order.
    int VisibleCount();
    TMating* VisibleMatings(int Index);
    // Some apparent mating's counts are overridden.
    bool AnyOverrides();
    // Over the apparent matings.
    void ResetCounts();
    void UpdateCounts();
    void CalculateMatedCounts();
    void FillMissingWeights();
    void ResetAllNumbers();
    void ClearConvertedFlags();

    // The dams on a date, over the apparent matings in order. For a
    // mixed-age mob in a long-term farm each mating moves the date by whole
    // years into its own year.
    bool IsPregnant(TDateTime Date);
    // The compatibility mode of the first mating pregnant (lactating) on the
    // date; false when none is.
    bool IsPregnantRetro(TDateTime Date);
    bool IsLactating(TDateTime Date);
    bool IsLactating1(TDateTime Date);
    bool CouldBeLactating(TDateTime Date);
    bool IsLactatingRetro(TDateTime Date);
    // Of the matings pregnant the day before.
    float ConceptusWt(TDateTime Date);
    // Summed over the matings lactating on the date.
    float MaleLambLwg(TDateTime Date);
    float FemaleLambLwg(TDateTime Date);
    // Of the first mating lactating on the day; 0 when none is.
    float LambLwtMaleOn(int Day);
    float LambLwtFemaleOn(int Day);
    // The pregnancy percentage of the first mating pregnant on the date; 0
    // when none is.
    float PregPctOn(TDateTime Date);
    float PregPctOn1(TDateTime Date) { return PregPctOn(Date); }
    // The tailing percentage of the first mating lactating on the date; 0
    // when none is.
    float LactPctOn(TDateTime Date);
    // The lactation percentage of the first mating in compatibility mode
    // lactating on the date; -1 when none is.
    float LactPctOn1(TDateTime Date);
    // The last mating lactating the day before; nullptr when none is.
    TMating* LactatingOn(TDateTime Date);
    // The first mating born before and tailed on or after the date (tailed
    // before and weaned on or after it); nullptr when none is.
    TMating* PreTailOn(TDateTime Date);
    TMating* PreWeanOn(TDateTime Date);
    // Whole days since birth (mating) of the last mating lactating
    // (pregnant) on the date; 0 when none is.
    int LactationDay(TDateTime Date);
    int PregnancyDay(TDateTime Date);

    // The dams' movements during a run, into the pass's counts of every
    // apparent mating whose phase covers the date: pregnancy after mating up
    // to tailing (late pregnancy from mid-winter), lactation after tailing
    // up to weaning. A death on the mating date is no pregnancy's, one on the
    // tail date is pregnancy's; a sale (purchase) counts from the mating
    // date, and from the tail date in lactation.
    void RecordDeathsOn(std::int32_t Number, TDateTime Date);
    void RecordSaleOn(std::int32_t Number, bool Dry, TDateTime Date);
    void RecordPurchaseOn(std::int32_t Number, bool Dry, TDateTime Date);
    // In a long-term run, the own matings outside compatibility mode share
    // one sum of each movement.
    void CombineCounts();
    // After a cluster run, for a mixed-age mob of a long-term farm: the past
    // matings the user added take the mated count of the last mating whose
    // count the run observed.
    void UpdatePastMatings();

    // The year's upkeep of the own matings.
    // Tailing comes after mating and before weaning, within 120 days of
    // birth.
    void FixTailingDates();
    void ConvertToLongTerm();
    // One copy of the first mating a year earlier (beef two, the second two
    // years earlier).
    void ConvertToShortTerm();
    // The repeating year rolls on: every mating a year earlier, a copy of
    // the latest at its old date, and those more than two years before the
    // run dropped.
    void Wrap();
    // Counts of stages before the month are frozen as the user's.
    void DropBefore1(int Code);
    // The run gains months at its end: the template mob's matings of the
    // same calendar month are copied, dated in the new months.
    void Extend(int Months);
    // After all mobs are extended: matings weaned in the new months send
    // their offspring to the young mobs made for them.
    void ExtendWeanMobs(int Months);

    // The list record of the version read, older layouts converted. In any
    // case, also when the read fails, a long-term mixed-age mob keeps only
    // its last mating.
    void ReadStream(TStream& Stream) override;
    // The matings not weaned before the run.
    void WriteStream(TStream& Stream) override;

protected:
    qint64 MinItemBytes() const override;

private:
    // The mob's matings and the wean mobs they share are of a long-term farm
    // with a mixed-age mob.
    bool LongTermMixedAge();
    void ReadMatings(TStream& Stream);
    // A new mating read from the stream; the file is refused when the list
    // has no class to make it.
    TMating* ReadMating(TStream& Stream);
    // A new mating holding what Source holds, with its own identifier and
    // wean mobs of this mob's list.
    TMating* AddCopyOf(TMating& Source);
    void MarkMatingsOf(TMatingList* List, int YearsBack);
    void AfterReading();

    std::unique_ptr<TMating> FLongTermNotUsed;
    TMatingYearList FApparentMatings;
    int FApparentHolds = 0;
    bool FApparentHeld = false;
    TMob* tmpMaleMob = nullptr;
    TMob* tmpFemaleMob = nullptr;
};
