/*
 * Links each stock frame class to the text key under which the map of views knows it, in a single
 * function that keeps no state of its own.
 */
#include "views/stock/StockViews.h"

#include "shell/main/ViewMap.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameDressingOut.h"
#include "views/stock/FrameEnterpriseProperties.h"
#include "views/stock/FrameIntake.h"
#include "views/stock/FrameLiveWeights.h"
#include "views/stock/FrameMating.h"
#include "views/stock/FrameMatings.h"
#include "views/stock/FrameMobProfile.h"
#include "views/stock/FrameMobProperties.h"
#include "views/stock/FrameMobRec.h"
#include "views/stock/FrameNumbers.h"
#include "views/stock/FrameNumbers2.h"
#include "views/stock/FramePurchases.h"
#include "views/stock/FrameShearing.h"
#include "views/stock/FrameStockRec.h"
#include "views/stock/FrameTransactions.h"

// Each line gives the class twice, as the template argument and as the key. The compiler checks
// only the first, so a misspelt key still builds and the view is then entered under the wrong
// name. A new view needs its header included above and a line here; renaming a class means
// changing both halves of its line. TFrameNumbers and TFrameNumbers2 are separate entries, so take
// care which one an edit touches.
void RegisterStockViews(TViewMap& Map)
{
    Map.Register<TFrameAllEventsDisplay>(QStringLiteral("TFrameAllEventsDisplay"));
    Map.Register<TFrameDressingOut>(QStringLiteral("TFrameDressingOut"));
    Map.Register<TFrameEnterpriseProperties>(QStringLiteral("TFrameEnterpriseProperties"));
    Map.Register<TFrameMobProperties>(QStringLiteral("TFrameMobProperties"));
    Map.Register<TFrameMatings>(QStringLiteral("TFrameMatings"));
    Map.Register<TFrameMating>(QStringLiteral("TFrameMating"));
    Map.Register<TFrameShearing>(QStringLiteral("TFrameShearing"));
    Map.Register<TFrameStockRec>(QStringLiteral("TFrameStockRec"));
    Map.Register<TFrameIntake>(QStringLiteral("TFrameIntake"));
    Map.Register<TFrameMobRec>(QStringLiteral("TFrameMobRec"));
    Map.Register<TFramePurchases>(QStringLiteral("TFramePurchases"));
    Map.Register<TFrameTransactions>(QStringLiteral("TFrameTransactions"));
    Map.Register<TFrameNumbers>(QStringLiteral("TFrameNumbers"));
    Map.Register<TFrameLiveWeights>(QStringLiteral("TFrameLiveWeights"));
    Map.Register<TFrameNumbers2>(QStringLiteral("TFrameNumbers2"));
    Map.Register<TFrameMobProfile>(QStringLiteral("TFrameMobProfile"));
}
