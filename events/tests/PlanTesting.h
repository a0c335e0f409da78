#pragma once

#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "events/tests/EventTesting.h"
#include "finance/Price.h"
#include "finance/SaleCharges.h"
#include "finance/StockPriceClass.h"
#include "finance/StockPrices.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"

// A new farm whose run and display are the twelve months from July 2012,
// with one scenario and one price schedule of the built-in prices; mobs are
// added to the enterprise of their species.
inline void MakePlanFarm(TFarm& Farm, const QString& Name = QString())
{
    Farm.Clear();
    Farm.SetName(Name);
    TCalendar& cal = *Farm.OwnCalendar();
    cal.Run().SetStart1Code(201207);
    cal.Run().SetCount(12);
    cal.Display().SetStart1Code(201207);
    cal.Display().SetCount(12);
    Farm.Schedules().AddItem();
}

// A mob named from the run's first month in the first scenario of the farm.
inline TMob* AddPlanMob(TFarm& Farm, TSpecies Species, const QString& Name)
{
    TEnterprise* enterprise = Farm.Plans().Plan()->Enterprises().FindOrCreateEnterprise(Species);
    TMob* mob = enterprise->Mobs().AddSpeciesItem(Species);
    mob->Names().SetByCode(201207, Name);
    return mob;
}

class PlanFarm : public ::testing::Test
{
protected:
    PlanFarm() { MakePlanFarm(Farm); }

    TMob* AddMob(TSpecies Species, const QString& Name) { return AddPlanMob(Farm, Species, Name); }
    template<class T> T* AddTo(TMob& Mob, TDateTime Date)
    {
        T* event = Mob.Events().AddEvent<T>();
        event->SetEventDate(Date);
        return event;
    }
    TStockPrices& Prices() { return Farm.Schedules().Prices(0)->StockPrices(); }
    // The schedule's class for the mob on the date, as its events find it.
    TStockPriceClass& ClassOf(TMob& Mob, TDateTime Date, bool Works)
    {
        TStockPriceClass* found =
            Prices().FindClass(Mob.Sex(), Mob.AgeByDate(Date), Mob.GetAgeClass(DateToMonthCode(Date)), Works);
        if (!found)
            throw std::logic_error("no price class");
        return *found;
    }

    TTempSettings Settings;
    TLocaleScope Locale{QLocale(QLocale::English, QLocale::NewZealand)};
    TManualClock Clock;
    TFarm Farm;
};
