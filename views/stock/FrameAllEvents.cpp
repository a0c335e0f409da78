/*
 * Applies a set of event type codes to the event list, to the New menu and to the New button.
 * AcceptEvent tests each event against the set, mnuNewPopup decides item by item when the menu
 * opens, and Refresh turns the button off where the single kind filtered for could not be added to
 * this mob. The rules for shearing, velveting and transfers in stand in both mnuNewPopup and
 * Refresh, so a change to one needs the same change in the other.
 */
#include "views/stock/FrameAllEvents.h"

#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "events/MobEvent.h"
#include "livestock/Mob.h"
#include "views/stock/EventEditors.h"

#include <QAction>
#include <QToolButton>

namespace {

// The type code whose presence in the filter offers each New item; -1 for
// the items never offered.
constexpr int FilterCodes[NewEventItemCount] = {
    etSale,   etPurchase, etTransferOut, etTransferIn, etWeanIn, etDeath, etShear,
    etVelvet, etWeight,   etMgte,        -1,           etLost,   etFound, -1};

bool OffFarmTransfers()
{
    return RuveloPersist().AsBool(QStringLiteral("OffFarmTransfers"));
}

} // namespace

TFrameAllEvents::TFrameAllEvents(QWidget* Parent) : TFrameEvents(Parent)
{
    SetShowMiniToolBar(true);
    SetPageName(QStringLiteral("Events"));
    SetHelpPage(QStringLiteral("events"));
}

bool TFrameAllEvents::Offered(TNewEventItem Item) const
{
    // The table is indexed by the item itself, so its entries must stay in the order of
    // TNewEventItem.
    const int code = FilterCodes[Item];
    return code >= 0 && (FFilter.Empty() || FFilter.Contains(code));
}

void TFrameAllEvents::mnuNewPopup()
{
    auto* mob = dynamic_cast<TMob*>(SelObject());
    if (!mob)
        return;
    for (TNewEventItem item :
         {niSale, niPurchase, niTransferOut, niTransferIn, niWeaning, niDeath, niWeighing, niLost, niFound})
        NewItem(item)->setVisible(Offered(item));
    // Kinds that the filter or the mob rules out are hidden, while those waiting on the off-farm
    // setting stay visible but disabled.
    NewItem(niTransferIn)->setEnabled(mob->Ownership() != osNormal || OffFarmTransfers());
    NewItem(niWeaning)->setEnabled(OffFarmTransfers());
    NewItem(niShearing)->setVisible(Offered(niShearing) && mob->Species() == spSheep);
    NewItem(niVelveting)->setVisible(Offered(niVelveting) && mob->Sex() == sxStag);
    NewItem(niMgte)->setVisible(Offered(niMgte) && !LongTerm());
    NewItem(niAdjust)->setVisible(false);
    NewItem(niBirth)->setVisible(false);
}

bool TFrameAllEvents::AcceptEvent(TMobEvent* Event)
{
    return FFilter.Empty() || FFilter.Contains(EventTypeCode(Event->EventType()));
}

bool TFrameAllEvents::CanDelete() const
{
    // IsLive comes before the event's own CanDelete(), so a selected event that is no longer live
    // is not asked.
    return SelEvent() && IsLive(SelEvent()) && SelEvent()->CanDelete() && !Locked();
}

void TFrameAllEvents::Refresh()
{
    // The steps below only ever switch New off, so whatever switches it on has to run before them.
    TFrameEvents::Refresh();
    QToolButton* newButton = btnNew1();
    // No New item carries these three codes, so the menu would open with nothing to offer.
    if (FFilter.IsOnly(etMonthInitial) || FFilter.IsOnly(etMonthFinal) || FFilter.IsOnly(etBirth))
        newButton->setEnabled(false);
    TMob* mob = Mob();
    // What is not a mob has no events to add to.
    if (!SelObject() || !mob || HistoryOnly()) {
        newButton->setEnabled(false);
        btnDelete1()->setEnabled(false);
        return;
    }
    if (FFilter.IsOnly(etShear) && mob->Species() != spSheep)
        newButton->setEnabled(false);
    if (FFilter.IsOnly(etVelvet) && mob->Sex() != sxStag)
        newButton->setEnabled(false);
    if (FFilter.IsOnly(etTransferIn) && mob->Ownership() == osNormal && !OffFarmTransfers())
        newButton->setEnabled(false);
    // The mob does not exist yet in the month shown.
    if (!mob->MixedAge() && MonthCode() != 0 && Nearest(mob->Age1(MonthCode())) < 0)
        newButton->setEnabled(false);
    btnDelete1()->setEnabled(CanDelete());
}
