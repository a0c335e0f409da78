/*
 * Ties each farm view's class name, as text, to the type that is created for it. The view map
 * first turns a caption and kind into such a name, then looks for a class registered under it.
 * "Operating Expenses" with 'A', for example, gives "TFrameCompareOpex", which the first
 * registration below resolves.
 */
#include "views/farm/FarmViews.h"

#include "shell/main/ViewMap.h"
#include "views/farm/FrameCompareOpex.h"
#include "views/farm/FrameCompareProfitability.h"
#include "views/farm/FrameFarmExclusions.h"
#include "views/farm/FrameFarmOpex.h"
#include "views/farm/FrameFarmPasture.h"
#include "views/farm/FrameFarmProfitability.h"
#include "views/farm/FrameFarmProperties.h"
#include "views/farm/FrameFarmStock.h"
#include "views/farm/FrameFarmStockByMob.h"
#include "views/farm/FrameFarmSummary.h"
#include "views/farm/FrameFarmSupplyDemand.h"
#include "views/farm/FrameOpex.h"
#include "views/farm/FramePrices.h"
#include "views/farm/FrameProfitability.h"

// Call this before views are looked up in the map. Until then ClassOf finds nothing for these
// names.
void RegisterFarmViews(TViewMap& Map)
{
    // The compiler checks the type but not the text: a name that differs by one letter still
    // builds, yet the view is never found.
    Map.Register<TFrameCompareOpex>(QStringLiteral("TFrameCompareOpex"));
    Map.Register<TFrameCompareProfitability>(QStringLiteral("TFrameCompareProfitability"));
    Map.Register<TFrameFarmExclusions>(QStringLiteral("TFrameFarmExclusions"));
    Map.Register<TFrameFarmOpex>(QStringLiteral("TFrameFarmOpex"));
    Map.Register<TFrameFarmPasture>(QStringLiteral("TFrameFarmPasture"));
    Map.Register<TFrameFarmProfitability>(QStringLiteral("TFrameFarmProfitability"));
    Map.Register<TFrameFarmProperties>(QStringLiteral("TFrameFarmProperties"));
    Map.Register<TFrameFarmStock>(QStringLiteral("TFrameFarmStock"));
    Map.Register<TFrameFarmStockByMob>(QStringLiteral("TFrameFarmStockByMob"));
    Map.Register<TFrameFarmSummary>(QStringLiteral("TFrameFarmSummary"));
    Map.Register<TFrameFarmSupplyDemand>(QStringLiteral("TFrameFarmSupplyDemand"));
    Map.Register<TFrameOpex>(QStringLiteral("TFrameOpex"));
    Map.Register<TFramePrices>(QStringLiteral("TFramePrices"));
    Map.Register<TFrameProfitability>(QStringLiteral("TFrameProfitability"));
}
