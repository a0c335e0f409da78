#pragma once

#include "events/acquire/Purchase.h"
#include "events/tests/PlanTesting.h"
#include "livestock/MobPeriodList.h"

#include <tuple>
#include <vector>

// A sheep breeding mob over the twelve months from July 2012: 100 ewes of
// 60 kg with 2 kg of wool, gaining 0.05 kg a day, run as the periods' hook
// runs them when read.
class MobRunFarm : public PlanFarm
{
protected:
    MobRunFarm()
    {
        Ewes = AddMob(spSheep, QStringLiteral("Ewes"));
        Open(*Ewes, 100, 60);
        for (int code : RunCodes())
            Ewes->SetBwg(code, 0.05f);
    }

    static void Open(TMob& Mob, std::int32_t Number, float LiveWt, float WoolWt = 2)
    {
        TPurchase& opening = Mob.Events().Initial();
        opening.SetBaseNumber(Number);
        opening.Adult().SetLiveWt(LiveWt);
        opening.Adult().SetLiveCV(0.1f);
        opening.Adult().SetWoolWt(WoolWt);
    }
    static std::vector<int> RunCodes()
    {
        std::vector<int> codes;
        for (int code = 201207; code <= 201212; ++code)
            codes.push_back(code);
        for (int code = 201301; code <= 201306; ++code)
            codes.push_back(code);
        return codes;
    }
    TMobPeriodList& Periods(TMob& Mob)
    {
        Mob.MobPeriods().ForceRun(true);
        return Mob.MobPeriods();
    }
    TMobPeriodSet& Month(TMob& Mob, int Code) { return *Periods(Mob).GetMonthByCode(Code, 0); }
    // The first and last day of the month of each of the month's periods.
    std::vector<std::pair<int, int>> Days(TMob& Mob, int Code)
    {
        TMobPeriodSet& set = Month(Mob, Code);
        std::vector<std::pair<int, int>> days;
        for (int i = 0; i < set.Count(); ++i)
            days.emplace_back(set.Periods(i)->StartDay(), set.Periods(i)->EndDay());
        return days;
    }
    // What a run leaves in every period, to compare runs.
    using TPeriodRecord = std::tuple<double, double, std::int32_t, float, float, std::int32_t>;
    std::vector<TPeriodRecord> Recorded(TMob& Mob)
    {
        TMobPeriodList& list = Mob.MobPeriods();
        std::vector<TPeriodRecord> record;
        for (int i = 0; i < list.Count(); ++i) {
            const TMobPeriod& p = *list.Periods(i);
            record.emplace_back(p.StartDate(), p.EndDate(), p.Number(), p.EndLiveWt(), p.EndFleeceWt(),
                                p.OffspringMale().Number() + p.OffspringFemale().Number());
        }
        return record;
    }

    // The run alone, its gains as the user set them; the periods are intact
    // after it.
    static void RunUnconstrained(TMob& Mob)
    {
        Mob.MobPeriods().MarkAsRunning();
        Mob.RunMob(true, false, true);
        Mob.MobPeriods().MarkAsIntact();
    }

    TMob* Ewes = nullptr;
};
