/*
 * Enters the plan frames into a view map, each under its class name as text. RegisterPastureViews
 * calls this last, on the map it has been filling itself.
 */
#include "views/pasture/PlanViews.h"

#include "shell/main/ViewMap.h"
#include "views/pasture/FrameDemand.h"
#include "views/pasture/FrameNetGrowth.h"
#include "views/pasture/FramePlanProperties.h"
#include "views/pasture/FrameSupplements.h"
#include "views/pasture/FrameSupplyDemand.h"

void RegisterPlanViews(TViewMap& Map)
{
    Map.Register<TFrameDemand>(QStringLiteral("TFrameDemand"));
    Map.Register<TFrameNetGrowth>(QStringLiteral("TFrameNetGrowth"));
    Map.Register<TFramePlanProperties>(QStringLiteral("TFramePlanProperties"));
    Map.Register<TFrameSupplements>(QStringLiteral("TFrameSupplements"));
    Map.Register<TFrameSupplyDemand>(QStringLiteral("TFrameSupplyDemand"));
}
