#pragma once

#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/tests/LocaleScope.h"
#include "core/tests/TempSettings.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "lite/standard/StandardSample.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The kept sample farm file that the running edition opens.
inline QString SampleFile()
{
    return QStringLiteral(RUVELO_SAMPLES_DIR "/") + StandardSampleFileName(ProductInfo().Product());
}

// The root's pause after changes never fires: nothing here waits for it.
class TIdleTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

// Do for every mob of every enterprise of Plan, in list order.
template<class F> void ForEachMob(TPlan& Plan, F&& Do)
{
    const TEnterpriseList& enterprises = Plan.Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        const TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m)
            Do(*mobs.Mobs(m));
    }
}

// The events the farm file keeps, in list order: not the system's own
// (openings, closings and mating stages) that every run of the mob remakes.
inline std::vector<TMobEvent*> StoredEvents(const TMob& Mob)
{
    std::vector<TMobEvent*> events;
    for (int i = 0; i < Mob.Events().Count(); ++i)
        if (!Mob.Events().Events(i)->Temporary())
            events.push_back(Mob.Events().Events(i));
    return events;
}

// A farm of its own settings, locale and clock.
class StandardFarm : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TLocaleScope Locale{QLocale(QLocale::English, QLocale::NewZealand)};
    TManualClock Clock;
    TFarm Farm;
};
