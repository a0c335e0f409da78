#include "views/stock/StockViews.h"

#include "shell/main/ViewMap.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameLiveWeights.h"
#include "views/stock/FrameMobProfile.h"
#include "views/stock/FrameNumbers.h"
#include "views/stock/FrameNumbers2.h"

void RegisterStockViews(TViewMap& Map)
{
    Map.Register<TFrameAllEventsDisplay>(QStringLiteral("TFrameAllEventsDisplay"));
    Map.Register<TFrameNumbers>(QStringLiteral("TFrameNumbers"));
    Map.Register<TFrameLiveWeights>(QStringLiteral("TFrameLiveWeights"));
    Map.Register<TFrameNumbers2>(QStringLiteral("TFrameNumbers2"));
    Map.Register<TFrameMobProfile>(QStringLiteral("TFrameMobProfile"));
}
