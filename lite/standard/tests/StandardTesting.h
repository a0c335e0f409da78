#pragma once

#include "core/farm/Farm.h"
#include "core/tests/LocaleScope.h"
#include "core/tests/TempSettings.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "livestock/Mob.h"

#include <gtest/gtest.h>

#include <vector>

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
