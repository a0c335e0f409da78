#include "views/stock/StockViews.h"

#include "shell/main/ViewMap.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameIntake.h"
#include "views/stock/FrameMobRec.h"
#include "views/stock/FramePurchases.h"
#include "views/stock/FrameStockRec.h"
#include "views/stock/FrameTransactions.h"

void RegisterStockViews(TViewMap& Map)
{
    Map.Register<TFrameAllEventsDisplay>(QStringLiteral("TFrameAllEventsDisplay"));
    Map.Register<TFrameStockRec>(QStringLiteral("TFrameStockRec"));
    Map.Register<TFrameIntake>(QStringLiteral("TFrameIntake"));
    Map.Register<TFrameMobRec>(QStringLiteral("TFrameMobRec"));
    Map.Register<TFramePurchases>(QStringLiteral("TFramePurchases"));
    Map.Register<TFrameTransactions>(QStringLiteral("TFrameTransactions"));
}
