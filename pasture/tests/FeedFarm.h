#pragma once

#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/RecordingUserInterface.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/SupplementList.h"
#include "pasture/tests/LandFarm.h"

#include <map>
#include <memory>

// A sheep mob whose run figures are given by the test, month by month, and
// which counts how often they are asked for. Its run makes no periods, so
// that it brings no stock into the farm periods.
class TFedSheep : public TSheep
{
public:
    explicit TFedSheep(TUndoObject* AParent) : TSheep(AParent)
    {
        MobPeriods().SetOnRunModel([](TPeriodList* Sender) {
            Sender->Clear();
            Sender->RefreshSets();
        });
    }

    TMobMonthFigures MonthFigures(int Code) override
    {
        ++Calls;
        const auto found = Figures.find(Code);
        return found == Figures.end() ? TMobMonthFigures{} : found->second;
    }
    // A month of Number head eating DailyDM kg a head a day.
    void Feed(int Code, float Number, float DailyDM, float TotalDM = 0)
    {
        Figures[Code] = TMobMonthFigures{Number, Number > 0, DailyDM, TotalDM};
    }

    std::map<int, TMobMonthFigures> Figures;
    int Calls = 0;
};

// The land farm (July 2012 for a year) with feeds whose units are easy to
// count in and a sheep enterprise for fed mobs.
class TFeedFarm : public TLandFarm
{
public:
    explicit TFeedFarm(int StartCode = 201207, int Months = 12) : TLandFarm(StartCode, Months)
    {
        TFeedList& feeds = Farm.Feeds();
        // One unit is one kg of standard DM.
        Nuts = feeds.AddFeed(QStringLiteral("Nuts"), fcBuyOnly, QStringLiteral("kg"), 1, 100, 10.8f, 100, 0,
                             2, 0, 0, 0, 0);
        Silage = feeds.AddFeed(QStringLiteral("Silage"), fcConserved, QStringLiteral("tonnes"), 1000, 90, 12,
                               100, 0, 50, 0, 0, 0, 0);
    }

    TSupplementList& Supps() { return Plan->Supps(); }
    TSupplement* Supp(TFeed* Feed) { return Supps().FindOrCreateByFeed(Feed); }

    TFedSheep* AddMob()
    {
        TMobList& mobs = Plan->Enterprises().FindOrCreateEnterprise(spSheep)->Mobs();
        return static_cast<TFedSheep*>(mobs.Add(std::make_unique<TFedSheep>(&mobs)));
    }

    void Snapshot()
    {
        Clock.AdvanceSeconds(5);
        Farm.SaveSnapshot();
        Clock.AdvanceSeconds(5);
    }

    TRecordingUserInterface Ui;
    TFeed* Nuts = nullptr;
    TFeed* Silage = nullptr;
};
