#pragma once

#include "core/calendar/PeriodSet.h"
#include "livestock/period/BeefMobPeriod.h"
#include "livestock/period/DeerMobPeriod.h"
#include "livestock/period/SheepMobPeriod.h"
#include "livestock/tests/StockFarm.h"

#include <memory>
#include <vector>

// A mob period of one of the species.
inline std::unique_ptr<TMobPeriod> MakeSpeciesPeriod(TPeriodList* List, TSpecies Species)
{
    switch (Species) {
    case spSheep:
        return std::make_unique<TSheepMobPeriod>(List);
    case spBeef:
        return std::make_unique<TBeefMobPeriod>(List);
    case spDeer:
    case spDairy:
        break;
    }
    return std::make_unique<TDeerMobPeriod>(List);
}

// The stock farm, with mob periods made directly in period lists of their
// mobs.
class PeriodFarm : public StockFarm
{
protected:
    // A period of the mob's species over the days, in a list of its own under
    // the mob, with a number of adults of a start live weight and a gain.
    template<class TP = TMobPeriod>
    TP& AddPeriod(TMob* Mob, TDateTime Start, TDateTime End, int Number = 100, float StartLiveWt = 40,
                  float Gain = 0)
    {
        TPeriodList& list =
            *Lists.emplace_back(std::make_unique<TPeriodList>(Mob, PeriodSetClassOf<TPeriodSet>()));
        auto& period = static_cast<TP&>(*list.AddPeriod(MakeSpeciesPeriod(&list, Mob->Species())));
        Fill(period, Start, End, Number, StartLiveWt, Gain);
        return period;
    }
    // A period of a class of the test's own in a list under the mob.
    template<class TP>
    TP& AddPeriodOf(TMob* Mob, TDateTime Start, TDateTime End, int Number = 100, float StartLiveWt = 40,
                    float Gain = 0)
    {
        TPeriodList& list =
            *Lists.emplace_back(std::make_unique<TPeriodList>(Mob, PeriodSetClassOf<TPeriodSet>()));
        auto& period = static_cast<TP&>(*list.AddPeriod(std::make_unique<TP>(&list)));
        Fill(period, Start, End, Number, StartLiveWt, Gain);
        return period;
    }
    static void Fill(TMobPeriod& Period, TDateTime Start, TDateTime End, int Number, float StartLiveWt,
                     float Gain)
    {
        Period.SetStartDate(Start);
        Period.SetEndDate(End);
        Period.SetNumber(Number);
        Period.SetInitialNumber(Number);
        Period.SetStartLiveWt(StartLiveWt);
        Period.SetInitialLiveWt(StartLiveWt);
        Period.SetBodyWtGain(Gain);
    }
    // A young mob of an age in months at the run's start.
    static void MakeYoung(TMob* Mob, int StartAge)
    {
        Mob->SetMixedAge(false);
        Mob->SetStartAge(StartAge);
    }

    std::vector<std::unique_ptr<TPeriodList>> Lists;
};
