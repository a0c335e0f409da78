#pragma once

#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "lite/standard/StandardSample.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"

#include <memory>

// The sample farm with a supplement fed, a crop and an application of
// nitrogen besides, so that every kind of field has a place to be set and
// every view of them something to show.
inline std::unique_ptr<TFarm> MakeSampleWithEverything()
{
    std::unique_ptr<TFarm> farm = MakeStandardSampleFarm();
    TPlan& plan = *farm->Plans().ActualOrPlan();
    // Fed out in the third month: an empty supplement is not saved.
    TSupplement* supp = plan.Supps().FindOrCreateByFeed(farm->Feeds().Feeds(0));
    supp->SetFedOut(AddMonthsToCode(farm->Cal()->Run().Start1Code(), 2), false, 1000);
    TBlock& block = *plan.Blocks().Blocks(0);
    TCrop* crop = block.Crops().AddItem();
    const TDateTime start = farm->Cal()->Run().StartDate();
    crop->SetDate1(IncMonth(start, 2));
    crop->SetDate2(IncMonth(start, 5));
    TNitrogen* nitrogen = block.Nitrogen().AddItem();
    nitrogen->SetArea(50);
    nitrogen->SetRate(30);
    return farm;
}
