#include "views/stock/StockViews.h"

#include "shell/main/ViewMap.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameLiveWeights.h"
#include "views/stock/FrameNumbers.h"

void RegisterStockViews(TViewMap& Map)
{
    Map.Register<TFrameAllEventsDisplay>(QStringLiteral("TFrameAllEventsDisplay"));
    Map.Register<TFrameNumbers>(QStringLiteral("TFrameNumbers"));
    Map.Register<TFrameLiveWeights>(QStringLiteral("TFrameLiveWeights"));
}
