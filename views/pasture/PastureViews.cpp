/*
 * Fills a view map with the pasture and feed frames, and serves as the single entry point for the
 * whole group. After its own entries it hands the same map to RegisterPastureReports and
 * RegisterPlanViews, so one call covers all three sets.
 */
#include "views/pasture/PastureViews.h"

#include "shell/main/ViewMap.h"
#include "views/pasture/FrameBlockProperties.h"
#include "views/pasture/FrameCrops.h"
#include "views/pasture/FrameFeed.h"
#include "views/pasture/FrameFeeds.h"
#include "views/pasture/FrameNitrogen.h"
#include "views/pasture/FrameNitrogenProperties.h"
#include "views/pasture/FramePastureGrowth.h"
#include "views/pasture/FramePastureType.h"
#include "views/pasture/FramePastureTypes.h"
#include "views/pasture/FrameUtilisations.h"
#include "views/pasture/PastureReports.h"
#include "views/pasture/PlanViews.h"

void RegisterPastureViews(TViewMap& Map)
{
    // The template argument picks the class and the text is its key; the compiler does not compare
    // the two, so edit them together.
    Map.Register<TFrameBlockProperties>(QStringLiteral("TFrameBlockProperties"));
    Map.Register<TFrameCrops>(QStringLiteral("TFrameCrops"));
    Map.Register<TFrameFeed>(QStringLiteral("TFrameFeed"));
    Map.Register<TFrameFeeds>(QStringLiteral("TFrameFeeds"));
    Map.Register<TFrameNitrogen>(QStringLiteral("TFrameNitrogen"));
    Map.Register<TFrameNitrogenProperties>(QStringLiteral("TFrameNitrogenProperties"));
    Map.Register<TFramePastureGrowth>(QStringLiteral("TFramePastureGrowth"));
    Map.Register<TFramePastureType>(QStringLiteral("TFramePastureType"));
    Map.Register<TFramePastureTypes>(QStringLiteral("TFramePastureTypes"));
    Map.Register<TFrameUtilisations>(QStringLiteral("TFrameUtilisations"));
    // A caller that also ran either of these directly would register its classes twice.
    RegisterPastureReports(Map);
    RegisterPlanViews(Map);
}
