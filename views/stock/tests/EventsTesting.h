#pragma once

#include "controls/widgets/MenuPanel.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "events/MobEvent.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/Utilisation.h"
#include "shell/tests/ShellTestTools.h"

#include <QStringList>

// A farm open in the program's data root, short-term, run and shown over
// the twelve months from July 2012, the current month March 2013: a
// mixed-age ewe mob and a beef cow mob. Today is 10 March 2013.
class TEventsTest : public TShellTest
{
protected:
    TEventsTest()
    {
        Farm = FarmData().AddFarm();
        Farm->Clear();
        LoadFarmDefaults(*Farm);
        Farm->SetName(QStringLiteral("Hill Farm"));
        for (TMonthRange* range : {&Farm->Cal()->Run(), &Farm->Cal()->Display()}) {
            range->SetStart1Code(201207);
            range->SetCount(12);
        }
        Farm->Cal()->SetCurrent1Code(201303);
        Farm->Cal()->SetCurrentIsNull(false);
        Farm->General().SetLongTerm(false);
        Plan = Farm->Plans().Plans(0);
        Ewes = AddMob(spSheep, QStringLiteral("Ewes"), sxEwe);
        Cows = AddMob(spBeef, QStringLiteral("Cows"), sxHeifer);
    }

    // A mixed-age mob of the species' first enterprise, or of Enterprise.
    TMob* AddMob(TSpecies Species, const QString& Name, TSexType Sex, TEnterprise* Enterprise = nullptr)
    {
        TEnterprise* enterprise =
            Enterprise ? Enterprise : Plan->Enterprises().FindOrCreateEnterprise(Species);
        TMob* mob = enterprise->Mobs().AddSpeciesItem(Species);
        mob->Names().SetByCode(201207, Name);
        mob->MobClass().Sex()->SetSex(Sex);
        mob->SetMixedAge(true);
        return mob;
    }
    template<class T> T* Add(TMob& Mob, int Year, int Month, int Day)
    {
        T* event = Mob.Events().AddEvent<T>();
        event->SetEventDate(EncodeDate(Year, Month, Day));
        Mob.Events().RefreshSets();
        return event;
    }

    TManualClock Clock{EncodeDate(2013, 3, 10) + 0.5};
    TFarm* Farm = nullptr;
    TPlan* Plan = nullptr;
    TMob* Ewes = nullptr;
    TMob* Cows = nullptr;
};

// The captions of a menu panel's items, a struck-out one after a "-".
inline QStringList Captions(const TMenuPanel& Panel)
{
    QStringList captions;
    for (int i = 0; i < Panel.Count(); ++i) {
        const TMenuPanelItem* item = Panel.Items(i);
        captions << (item->StrikeOut() ? QStringLiteral("-") : QString()) + item->Caption();
    }
    return captions;
}

// The item of a menu panel that stands for the event; nullptr for none.
inline TMenuPanelItem* ItemOf(const TMenuPanel& Panel, const TMobEvent* Event)
{
    for (int i = 0; i < Panel.Count(); ++i)
        if (Panel.Items(i)->Data() == Event)
            return Panel.Items(i);
    return nullptr;
}

// Clicks an item with the mouse.
inline void Click(TMenuPanelItem* Item)
{
    TMenuPanel* panel = Item->Parent();
    panel->Rebuild();
    QTest::mouseClick(panel->Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(Item->XMid(), Item->YMid()));
}

// The first mob of the sample farm's breeding ewes, the mob the views'
// pictures show; null unless the sample is the one farm open.
inline TMob* SampleBreedingEwes(TFarmData& Data)
{
    if (Data.Farms().Count() != 1)
        return nullptr;
    TPlan& plan = *Data.Farms().Farms(0)->Plans().Plans(0);
    for (int e = 0; e < plan.Enterprises().Count(); ++e) {
        TEnterprise& enterprise = *plan.Enterprises().Enterprises(e);
        if (enterprise.Name().startsWith(QStringLiteral("Breeding Ewes")) && enterprise.Mobs().Count() > 0)
            return enterprise.Mobs().Mobs(0);
    }
    return nullptr;
}
