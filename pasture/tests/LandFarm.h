#pragma once

#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "core/undo/Clock.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"

// A farm run from July 2012 for a year (shown the same), with the default
// pasture types and utilisation schedules, a few feeds of each kind and one
// plan without blocks. Its clock is wound by hand from before the farm is
// made, so that an undo finds the farm's whole history.
class TLandFarm
{
public:
    explicit TLandFarm(int StartCode = 201207, int Months = 12)
    {
        Farm.Cal()->Run().SetStart1Code(StartCode);
        Farm.Cal()->Run().SetCount(Months);
        Farm.Cal()->Display().SetStart1Code(StartCode);
        Farm.Cal()->Display().SetCount(12);
        Farm.Pastures().LoadDefaults();
        LoadDefaultUtilisations(Farm.Utilisations());
        TFeedList& feeds = Farm.Feeds();
        Hay = feeds.AddFeed(QStringLiteral("Hay"), fcConserved, QStringLiteral("bales"), 20, 85, 9, 80, 100,
                            8, 300, 2, 0, 0);
        Kale = feeds.AddFeed(QStringLiteral("Kale"), fcForage, QStringLiteral("tonnes"), 1000, 15, 11, 70, 10,
                             0, 900, 0, 0, 0);
        Kale->SetFeedDelay(20);
        Wheat = feeds.AddFeed(QStringLiteral("Wheat"), fcCashCrop, QStringLiteral("tonnes"), 1000, 100, 12,
                              100, 8, 300, 1200, 10, 0, 0);
        Plan = Farm.Plans().AddItem();
    }

    static TDateTime Day(int Year, int Month, int DayOfMonth) { return EncodeDate(Year, Month, DayOfMonth); }

    TBlock* AddBlock(float Area, float Rate = 0)
    {
        TBlock* block = Plan->Blocks().AddItem();
        block->Paddocks().SetArea(Area);
        if (Rate != 0)
            for (int i = 0; i < Farm.Cal()->Run().Count(); ++i)
                block->SetPGRBase(Farm.Cal()->Run().Months().Months(i)->Code(), 0, Rate);
        return block;
    }

    TCrop* AddCrop(TBlock& Block, TFeed* Feed, float Area, TDateTime Sown, TDateTime Harvested)
    {
        TCrop* crop = Block.Crops().AddCrop(Feed);
        crop->SetArea(Area);
        crop->SetDate1(Sown);
        crop->SetDate2(Harvested);
        return crop;
    }

    TNitrogen* AddNitrogen(TBlock& Block, float Area, TDateTime Date)
    {
        TNitrogen* nitrogen = Block.Nitrogen().AddItem();
        nitrogen->SetArea(Area);
        nitrogen->SetDate1(Date);
        return nitrogen;
    }

    TManualClock Clock;
    TTempSettings Settings;
    TFarm Farm;
    TPlan* Plan = nullptr;
    TFeed* Hay = nullptr;
    TFeed* Kale = nullptr;
    TFeed* Wheat = nullptr;
};
