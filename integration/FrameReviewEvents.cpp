/*
 * Lists the events of one mob that carry an update mark in TempByte, 1 under the deleted heading
 * and 2 under the added one, and lets the user switch a deleted event on again. FillEventList
 * builds the menu panel and settles the selected event; the pop-up menu and both commands then act
 * on that event. The commands check the event again by themselves, so they do not depend on the
 * menu having disabled its entries.
 */
#include "integration/FrameReviewEvents.h"

#include "controls/widgets/MenuPanel.h"
#include "events/EventList.h"
#include "events/MobEvent.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "shell/main/Guard.h"
#include "views/stock/EventImages.h"

#include <QMenu>
#include <QScopeGuard>

namespace {

// The stock recording system's own events, and those it carried in.
constexpr TColor ReviewKeyedColor = 0x84D8F5;
constexpr TColor ReviewHeaderText = clBlack;

} // namespace

TFrameReviewEvents::TFrameReviewEvents(QWidget* Parent)
    : TFrameEvents(Parent), FmnuEvent(new QMenu(this)),
      FitmReactivatetmp(FmnuEvent->addAction(QStringLiteral("Reactivate - for now"))),
      FitmReactivate(FmnuEvent->addAction(QStringLiteral("Reactivate - make permanent")))
{
    SetPageName(QStringLiteral("Review Events"));
    SetHelpPage(QStringLiteral("reviewevents"));
    SetShowMiniToolBar(false);
    FmnuEvent->setObjectName(QStringLiteral("mnuEvent"));
    FitmReactivatetmp->setObjectName(QStringLiteral("itmReactivatetmp"));
    FitmReactivate->setObjectName(QStringLiteral("itmReactivate"));
    connect(FitmReactivatetmp, &QAction::triggered, this,
            [this] { RunGuarded([this] { ReactivateForNow(); }); });
    connect(FitmReactivate, &QAction::triggered, this,
            [this] { RunGuarded([this] { ReactivatePermanently(); }); });
    connect(FmnuEvent, &QMenu::aboutToShow, this, [this] { RunGuarded([this] { mnuEventPopup(); }); });
    MenuPanel1()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MenuPanel1(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { FmnuEvent->popup(MenuPanel1()->mapToGlobal(At)); });
}

TFrameReviewEvents::~TFrameReviewEvents() = default;

void TFrameReviewEvents::FillEventList()
{
    // The guard clears the flag on every way out, including the early return without a mob.
    SetFilling(true);
    const auto filled = qScopeGuard([this] { SetFilling(false); });
    TMenuPanel& list = *MenuPanel1();
    list.Clear();
    list.SetOnSelect([this](TMenuPanelItem* Item) { RunGuarded([this, Item] { MenuPanel1Select(Item); }); });
    TMob* mob = Mob();
    if (!mob) {
        SetSelEvent(nullptr);
        return;
    }
    TEventList& events = mob->Events();
    if (events.SetsStale())
        events.RefreshSets();
    // An added event switched off since is one the user sees as deleted.
    for (TMobEvent* event : events.All())
        if (event->TempByte() == 2 && event->IsNull())
            event->SetTempByte(1);
    TMenuPanelItem* selected = nullptr;
    TMenuPanelItem* firstEvent = nullptr;
    const auto addMarked = [&](const QString& Caption, std::uint8_t Mark) {
        list.AddHeader(Caption, clCream, ReviewHeaderText);
        for (TMobEvent* event : events.All()) {
            if (event->TempByte() != Mark)
                continue;
            TColor color = clCream;
            if (!event->QORID().isEmpty())
                color = ReviewKeyedColor;
            // Checked last, so this colour wins over the one for an event with a QORID.
            if (event->CRS().Any())
                color = clImportedEvent;
            TMenuPanelItem* item = list.AddNormal(event->DatedShortCaption(), color, EventImageIndex(*event));
            item->SetData(event);
            item->SetStrikeOut(event->IsNull());
            // The first event across both sections: a deleted one where there is any, since that
            // section is filled first.
            if (!firstEvent)
                firstEvent = item;
            if (event == SelEvent())
                selected = item;
        }
    };
    addMarked(QStringLiteral("Deleted Events"), 1);
    addMarked(QStringLiteral("Added Events"), 2);
    // The first event is taken only when none was selected. If an event was selected but is no
    // longer listed, the selection is dropped and the top heading is highlighted instead.
    if (!selected && !SelEvent())
        selected = firstEvent;
    if (selected) {
        selected->SetSelected(true);
        SetSelEvent(static_cast<TMobEvent*>(selected->Data()));
    } else {
        if (list.Any())
            list.Items(0)->SetSelected(true);
        SetSelEvent(nullptr);
    }
}

void TFrameReviewEvents::mnuEventPopup()
{
    TMobEvent* event = SelEvent();
    const bool live = event && IsLive(event);
    // Reactivating for now is offered for a live event even when it is switched on, since the
    // command also takes away the permanent mark.
    FitmReactivatetmp->setEnabled(live);
    FitmReactivate->setEnabled(live && event->IsNull());
}

void TFrameReviewEvents::ReactivateForNow()
{
    TMobEvent* event = SelEvent();
    if (!event || !IsLive(event))
        return;
    event->SetIsNull(false);
    event->SetPermanent(false);
}

// Unlike the temporary command, this one leaves an event that is already switched on untouched,
// its permanent mark included.
void TFrameReviewEvents::ReactivatePermanently()
{
    TMobEvent* event = SelEvent();
    if (!event || !IsLive(event) || !event->IsNull())
        return;
    event->SetIsNull(false);
    event->SetPermanent(true);
}
