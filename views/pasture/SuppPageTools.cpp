/*
 * Collects the supplements a scenario's pages list, hands a page its object, and tells whether a
 * plan held by a view still belongs to an open farm.
 */
#include "views/pasture/SuppPageTools.h"

#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "pasture/Feed.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/main/ProgramGlobals.h"
#include "views/pasture/ReportTools.h"

#include <stdexcept>

TShownSupps ReadShownSupps(TUndoObject* Object)
{
    TShownSupps shown;
    shown.Plan = ShownScenario(Object);
    if (!shown.Plan)
        return shown;
    TSupplementList& supps = shown.Plan->Supps();
    // Refreshed before the walk, so the result reflects the current list. It holds bare pointers
    // and must not outlive the supplements.
    supps.Refresh();
    for (int i = 0; i < supps.Count(); ++i) {
        TSupplement* supp = supps.Supps(i);
        // The feed is tested first: the class check below reads through it.
        if (!supp->Feed() || supp->IsDisplayEmpty())
            continue;
        shown.Display.push_back(supp);
        if (supp->Feed()->FeedClass() != fcCashCrop)
            shown.Feeding.push_back(supp);
    }
    return shown;
}

void ShowSuppPage(TFrameDisplay& Page, TUndoObject* Object)
{
    if (Page.SelObject() == Object)
        Page.Refresh();
    else
        Page.SetSelObject(Object);
}

bool PlanStillOpen(const TPlan* Plan)
{
    if (!Plan)
        return false;
    try {
        TOpenFarmList& farms = FarmData().Farms();
        for (int i = 0; i < farms.Count(); ++i)
            if (farms.Farms(i)->Plans().IndexOf(Plan) >= 0)
                return true;
    } catch (const std::logic_error&) {
        // No farms are open without the program's globals.
    }
    return false;
}
