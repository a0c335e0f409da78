#include "views/stock/StockViews.h"

#include "shell/main/ViewMap.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameMating.h"
#include "views/stock/FrameMatings.h"
#include "views/stock/FrameShearing.h"

void RegisterStockViews(TViewMap& Map)
{
    Map.Register<TFrameAllEventsDisplay>(QStringLiteral("TFrameAllEventsDisplay"));
    Map.Register<TFrameMatings>(QStringLiteral("TFrameMatings"));
    Map.Register<TFrameMating>(QStringLiteral("TFrameMating"));
    Map.Register<TFrameShearing>(QStringLiteral("TFrameShearing"));
}
