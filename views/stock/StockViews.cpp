#include "views/stock/StockViews.h"

#include "shell/main/ViewMap.h"
#include "views/stock/FrameAllEventsDisplay.h"

void RegisterStockViews(TViewMap& Map)
{
    Map.Register<TFrameAllEventsDisplay>(QStringLiteral("TFrameAllEventsDisplay"));
}
