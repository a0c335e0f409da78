#pragma once

#include "core/calendar/PeriodList.h"
#include "livestock/MobPeriod.h"

#include <cstdint>

class TMob;

// The periods of a mob's run over some span: a month, a third of one, the
// run or the displayed months. The averages weigh each period by its head
// and days; the start values are the first period's, the end values the
// last one's (a set the run made always has a period).
class TMobPeriodSet : public TPeriodSet
{
public:
    TMobPeriod* Periods(int Index) const { return static_cast<TMobPeriod*>(FPeriods(Index)); }
    TMobPeriod* First() const { return Periods(0); }
    TMobPeriod* Last() const { return Periods(Count() - 1); }

    // Some period holds animals (a set without periods holds none); the
    // last one does.
    bool Any() const;
    bool AnyAtClose() const;

    std::int32_t StartNumber() const { return First()->Number(); }
    std::int32_t StartNumberOffspring() const;
    float StartLiveWt() const { return First()->StartLiveWt(); }
    float StartFleeceWt() const { return First()->StartFleeceWt(); }
    float StartPregWt() const { return First()->StartPregWt(); }
    float StartBodyWt() const { return First()->StartBodyWt(); }
    float StartPregBodyWt() const { return First()->StartPregBodyWt(); }
    std::int32_t InitialNumber() const { return First()->InitialNumber(); }
    float InitialLiveWt() const { return First()->InitialLiveWt(); }
    float InitialFleeceWt() const { return First()->InitialFleeceWt(); }
    float InitialStDev() const { return First()->InitialStDev(); }
    std::int32_t InitialOffspring() const { return First()->InitialOffspring(); }

    std::int32_t EndNumber() const { return Last()->Number(); }
    std::int32_t EndNumberOffspring() const;
    float EndLiveWt() const { return Last()->EndLiveWt(); }
    float EndFleeceWt() const { return Last()->EndFleeceWt(); }
    float EndPregWt() const { return Last()->EndPregWt(); }
    float EndBodyWt() const { return Last()->EndBodyWt(); }
    float EndPregBodyWt() const { return Last()->EndPregBodyWt(); }

    // Of the first (last) period with animals; 0 when none has.
    float FirstAge() const;
    float FirstLwt() const;
    float LastAge() const;
    float LastLwt() const;

    // The first or the last period says so.
    bool IsPregnant() const;
    bool IsLactating() const;
    // The mating of the last period that has one; nullptr when none has.
    TMating* Mating() const;

    // The largest of the periods, never below 0.
    float MaxDailyDM() const;
    float MaxLwt() const;
    float MaxNumber() const;
    float TotalDM() const;
    float WoolShorn() const;
    float Velvet() const;

    // Head a day over the set's days.
    float AvgNumber() const;
    // Weighted by head and days; 0 without animals.
    float AvgLiveWt() const;
    float AvgLiveWtGain() const;
    float AvgBodyWtGain2() const;
    float AvgPotDailyDMForLWGPerHead() const;
    float AvgDailyDMPerHead(TEnergyFactor What) const;

    // stInitial the first period's, stFinal the last one's, the movements
    // summed; 0 for a set without periods.
    std::int32_t TotalNumber(TStockTransaction Transaction) const;
    float TotalLiveWt(TStockTransaction Transaction) const;
    float TotalCarcassWt(TStockTransaction Transaction) const;
    // The live weight the set's animals put on: what left and what is left,
    // less what there was and what came; the dead are not counted.
    float WeightChange() const;
    // Dollars: the first period's at the start, the last one's at the
    // finish, day-weighted in the middle.
    float CapitalValue(TPeriodPos When) const;

private:
    // Sum of Number x Value(period) x Days over the set's days and its
    // average number.
    template<class Fn> float HeadWeighted(Fn Value) const;
};

// A mob's run periods. The mob run fills them; every reader first runs the
// list's hook when the list is out of date, and a change of the mob marks
// it out of date.
class TMobPeriodList : public TTypedPeriodList<TMobPeriod, TMobPeriodSet>
{
public:
    explicit TMobPeriodList(TMob* AMob);

    TMob* Mob() const { return FMob; }
    // A new period of the mob's species, appended; only the mob run adds.
    TMobPeriod* Add();

    // The period holding the date; nullptr when none.
    TMobPeriod* GetByDate(TDateTime Date) { return ByDate(Date); }
    // The set of a month (SubCode 0) or of a third of it.
    TMobPeriodSet* GetMonthByCode(int Code, int SubCode) { return MonthsByCode(Code, SubCode); }

    // Brackets a run from outside the lazy read: reads inside it never
    // start another run, and the list is intact after it.
    void MarkAsRunning();
    void MarkAsIntact();
    // Nothing to do for the mobs of this edition.
    void EstablishWeanWeights() {}

private:
    TMob* FMob;
};
