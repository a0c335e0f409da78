#pragma once

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/tests/PrintTo.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "core/tests/TestDates.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "finance/Price.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"

#include <gtest/gtest.h>

// A change timer that never fires: the tests read the model directly. It
// counts its starts, each a change the root announced.
class TIdleChangeTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override { ++Starts; }
    void Stop() override {}

    int Starts = 0;
};

// Open farms under one data root, each with one scenario whose run and
// display are the twelve months from July 2012; mobs are added to the
// enterprise of their species and named from the run's first month.
class LinkedFarms : public ::testing::Test
{
protected:
    LinkedFarms() { UndoLog.Purge(Clock.Value() + 1); }
    ~LinkedFarms() override { UndoLog.Purge(Clock.Value() + 1); }

    TFarm* AddFarm(const QString& Name, int Start1Code = 201207, int Months = 12)
    {
        TFarm* farm = Root.AddFarm();
        farm->SetLoading(true);
        farm->Clear();
        farm->SetName(Name);
        farm->SetLoading(false);
        farm->Schedules().AddItem();
        TCalendar& cal = *farm->OwnCalendar();
        cal.Run().SetStart1Code(Start1Code);
        cal.Run().SetCount(Months);
        cal.Display().SetStart1Code(Start1Code);
        cal.Display().SetCount(Months);
        return farm;
    }
    static TMob* AddMob(TFarm& Farm, const QString& Name, TSpecies Species = spSheep)
    {
        TEnterprise* enterprise = Farm.Plans().Plan()->Enterprises().FindOrCreateEnterprise(Species);
        TMob* mob = enterprise->Mobs().AddSpeciesItem(Species);
        mob->Names().SetByCode(Farm.Cal()->Run().Start1Code(), Name);
        return mob;
    }
    // A transfer out of From to the mob the text names ("Hoggets",
    // "[Hill] Sheep: Hoggets"; empty for off the farm), delivering Number
    // adults of 40 kg, with its arriving event made and filled.
    static TTransferOut* AddTransfer(TMob& From, TDateTime Date, const QString& To, std::int32_t Number = 10)
    {
        auto* transfer = From.Events().AddEvent<TTransferOut>();
        transfer->SetEventDate(Date);
        transfer->Dest().SetName(To);
        transfer->Sell().SetNumber(Number);
        transfer->CacheMain().SetNumber(Number);
        transfer->CacheMain().SetWeight(40);
        transfer->SetCacheInitialised(true);
        transfer->UpdateDestEvent();
        From.Events().RefreshSets();
        return transfer;
    }
    // An arriving event that names its source as the text does.
    static TTransferIn* AddTransferIn(TMob& To, TDateTime Date, const QString& From, std::int32_t Number = 10)
    {
        auto* arriving = To.Events().AddEvent<TTransferIn>();
        arriving->SetEventDate(Date);
        arriving->Source().SetName(From);
        arriving->SetBaseNumber(Number);
        To.Events().RefreshSets();
        return arriving;
    }
    // The mob opens with Number animals of LiveWt kg and gains Bwg kg a
    // day in every month of its farm's run.
    static void Open(TMob& Mob, std::int32_t Number, float LiveWt, float Bwg = 0.05f)
    {
        TPurchase& opening = Mob.Events().Initial();
        opening.SetBaseNumber(Number);
        opening.Adult().SetLiveWt(LiveWt);
        opening.Adult().SetLiveCV(0.1f);
        opening.Adult().SetWoolWt(2);
        const TMonthRange& run = Mob.Cal()->Run();
        for (int i = 0, code = run.Start1Code(); i < run.Count(); ++i, code = NextMonthCode(code))
            Mob.SetBwg(code, Bwg);
    }
    static std::vector<TTransferIn*> ArrivingEvents(TMob& Mob)
    {
        std::vector<TTransferIn*> found;
        for (int i = 0; i < Mob.Events().Count(); ++i)
            if (auto* arriving = dynamic_cast<TTransferIn*>(Mob.Events().Events(i)))
                found.push_back(arriving);
        return found;
    }
    TDateTime Snapshot()
    {
        Clock.AdvanceSeconds(5);
        const TDateTime before = Clock.Value();
        Root.SaveSnapshot();
        Clock.AdvanceSeconds(5);
        return before;
    }

    TTempSettings Settings;
    TRecordingUserInterface Ui;
    TManualClock Clock;
    TIdleChangeTimer* Timer = new TIdleChangeTimer;
    TFarmData Root{std::unique_ptr<IChangeTimer>(Timer)};
};
