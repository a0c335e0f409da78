/*
 * Narrows the general event view to shearings, both in the list, through AcceptEvent, and in the
 * New menu.
 */
#include "views/stock/FrameShearing.h"

#include "events/husbandry/Shear.h"

#include <QAction>

TFrameShearing::TFrameShearing(QWidget* Parent) : TFrameEvents(Parent)
{
    SetShowMiniToolBar(true);
    SetPageName(QStringLiteral("Shearing"));
    SetHelpPage(QStringLiteral("shearing"));
}

void TFrameShearing::mnuNewPopup()
{
    // The base decides whether a shearing fits the mob; everything else goes.
    TFrameEvents::mnuNewPopup();
    // Hidden after the base call, so that nothing the base has just shown stays in the menu.
    for (const TNewEventItem item : {niSale, niPurchase, niWeaning, niDeath, niTransferIn, niTransferOut,
                                     niWeighing, niVelveting, niMgte, niAdjust, niLost, niFound, niBirth})
        NewItem(item)->setVisible(false);
}

bool TFrameShearing::AcceptEvent(TMobEvent* Event)
{
    return dynamic_cast<TShear*>(Event) != nullptr;
}
