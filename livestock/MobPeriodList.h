#pragma once

#include "core/calendar/PeriodList.h"
#include "livestock/MobPeriod.h"

class TMob;

// The periods of a mob's run over some span: a month, the run or the
// displayed months.
class TMobPeriodSet : public TPeriodSet
{
public:
    TMobPeriod* Periods(int Index) const { return static_cast<TMobPeriod*>(FPeriods(Index)); }
};

// A mob's run periods. The mob run fills them through the list's model
// hook, and every reader runs the mob first when it is out of date; a change
// of the mob marks the list out of date. The mob run makes the periods of its
// species and adds them with AddPeriod.
class TMobPeriodList : public TTypedPeriodList<TMobPeriod, TMobPeriodSet>
{
public:
    explicit TMobPeriodList(TMob* AMob);

    // The period holding the date; nullptr when none.
    TMobPeriod* GetByDate(TDateTime Date) { return ByDate(Date); }
    // The set of a month (SubCode 0) or of a third of it.
    TMobPeriodSet* GetMonthByCode(int Code, int SubCode) { return MonthsByCode(Code, SubCode); }
};
