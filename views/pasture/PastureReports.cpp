/*
 * Enters the cover, land use and pasture record frames into a view map, each class under a string
 * that repeats its name. RegisterPastureViews calls this with its own map, so a caller of that
 * function gets these entries too.
 */
#include "views/pasture/PastureReports.h"

#include "shell/main/ViewMap.h"
#include "views/pasture/FrameAllocation.h"
#include "views/pasture/FrameCover.h"
#include "views/pasture/FrameCoverReport.h"
#include "views/pasture/FrameLandUse.h"
#include "views/pasture/FrameMinCover.h"
#include "views/pasture/FramePastureRec.h"
#include "views/pasture/FrameQuality.h"
#include "views/pasture/FrameTargetCover.h"

void RegisterPastureReports(TViewMap& Map)
{
    // The string is not derived from the class, so renaming a class leaves its key unchanged.
    Map.Register<TFrameAllocation>(QStringLiteral("TFrameAllocation"));
    Map.Register<TFrameCover>(QStringLiteral("TFrameCover"));
    Map.Register<TFrameCoverReport>(QStringLiteral("TFrameCoverReport"));
    Map.Register<TFrameLandUse>(QStringLiteral("TFrameLandUse"));
    Map.Register<TFrameMinCover>(QStringLiteral("TFrameMinCover"));
    Map.Register<TFramePastureRec>(QStringLiteral("TFramePastureRec"));
    Map.Register<TFrameQuality>(QStringLiteral("TFrameQuality"));
    Map.Register<TFrameTargetCover>(QStringLiteral("TFrameTargetCover"));
}
