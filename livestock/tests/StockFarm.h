#pragma once

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "core/tests/TestStreams.h"
#include "core/undo/Clock.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"

#include <gtest/gtest.h>

// A farm whose run is the 24 months from July 2012 and whose display is the
// first twelve of them, with one scenario.
class StockFarm : public ::testing::Test
{
protected:
    StockFarm()
    {
        Farm.Clear();
        TCalendar& cal = *Farm.OwnCalendar();
        cal.Run().SetStart1Code(201207);
        cal.Run().SetCount(24);
        cal.Display().SetStart1Code(201207);
        cal.Display().SetCount(12);
    }

    TPlan& Plan() { return *Farm.Plans().Plan(); }
    TEnterpriseList& Enterprises() { return Plan().Enterprises(); }
    // A mob added to the plan's enterprise of its species, named from the
    // run's first month.
    TMob* AddMob(TSpecies Species, const QString& Name)
    {
        TMob* mob = Enterprises().FindOrCreateEnterprise(Species)->Mobs().AddSpeciesItem(Species);
        mob->Names().SetByCode(201207, Name);
        return mob;
    }
    void Snapshot()
    {
        Clock.AdvanceSeconds(5);
        Farm.SaveSnapshot();
        Clock.AdvanceSeconds(5);
    }

    TTempSettings Settings;
    TRecordingUserInterface Ui;
    TManualClock Clock;
    TFarm Farm;
};
