/*
 * Tests the event list view, its New menu and the editor it hosts, against a mob whose events come
 * partly from the test and partly from the model's run. The view filters the mob's displayed
 * events into menu rows, keeps one of them selected and shows it in an editor chosen by its kind.
 * New and delete act on the mob at once and move the selection, while changes made outside the
 * view show after Refresh. A filter is set before the object, since SetSelObject fills the list.
 * The clock, the undo log and the persisted settings are shared state, so tests set what they
 * depend on.
 */
#include "controls/widgets/MenuPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/FarmData.h"
#include "core/undo/UndoLog.h"
#include "events/acquire/Found.h"
#include "events/acquire/MonthInitial.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Lost.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Adjust.h"
#include "events/husbandry/MgteEvent.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "events/husbandry/Weight.h"
#include "events/mating/Birth3.h"
#include "events/mating/Birth4.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingEvent.h"
#include "events/mating/MatingList.h"
#include "livestock/MobPeriodList.h"
#include "shell/events/EditorLook.h"
#include "shell/events/FrameSale.h"
#include "views/stock/EventImages.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameInitial.h"
#include "views/stock/FrameLiteEvents.h"
#include "views/stock/tests/EventsTesting.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// An event of the older tailing kind, which files of older programs hold.
class TOldTail : public TMobEvent
{
public:
    using TMobEvent::TMobEvent;
    bool Any() const override { return true; }
    QString Caption() override { return QStringLiteral("Tailing"); }
    QString Description() const override { return QStringLiteral("Tailing"); }
    // The view goes by this type when it decides whether the row is listed, so the class needs
    // nothing more of a real tailing.
    TMobEventType EventType() const override { return etTail; }
    int SortOrder() const override { return 20; }
};

// The ewes start unmated, so a test that needs lambing, tailing or losses in the year calls Mate
// first. The 500 of the opening comes back in the expected captions as "Open 500".
class EventList : public TEventsTest
{
protected:
    EventList()
    {
        TPurchase& opening = Ewes->Events().Initial();
        opening.SetBaseNumber(500);
        opening.Adult().SetLiveWt(60);
    }

    // A view of the mob's events, shown as the main window shows one.
    template<class T = TFrameAllEventsDisplay> std::unique_ptr<T> View(TUndoObject* Object)
    {
        // The caller owns the view, so it is destroyed at the end of the test body, while the
        // fixture's mobs are still there.
        auto view = std::make_unique<T>();
        view->resize(700, 420);
        view->show();
        view->SetSelObject(Object);
        return view;
    }
    // A mating whose lambing, tailing and losses fall in the run.
    TMating* Mate(TMob& Mob)
    {
        TMating* mating = Mob.Matings().AddMating();
        mating->SetMateDate(EncodeDate(2012, 4, 16));
        return mating;
    }
    // Lists the visible entries of the New menu in menu order and puts "-" before a disabled one:
    // "-Transfer In" is shown but cannot be chosen, while a hidden entry is missing altogether.
    static QStringList Visible(const TFrameEvents& View)
    {
        QStringList items;
        for (int i = 0; i < NewEventItemCount; ++i) {
            const QAction* item = View.NewItem(static_cast<TNewEventItem>(i));
            if (item->isVisible())
                items << (item->isEnabled() ? QString() : QStringLiteral("-")) + item->text();
        }
        return items;
    }
};

// Needs no mob or farm: the picture follows from the event's own kind. A death is the exception,
// as one whose reproduction figures found animals takes the picture of a found event.
TEST(EventImages, EachKindHasItsPicture)
{
    TDeath foundDeath;
    foundDeath.SetRepro(true);
    foundDeath.SetReproTarget(10);
    // Built so that the result is a gain and not a loss. The ASSERT makes sure of it, since the
    // expected 23 in place of 4 depends on ReproFound being above zero.
    foundDeath.BuildReproDeath(4);
    ASSERT_GT(foundDeath.ReproFound(), 0);
    TDeath death;
    TSale sale;
    TPurchase purchase;
    TMonthInitial opening;
    TMonthFinal closing;
    TAdjust adjust;
    TScan scan;
    TShear shear;
    TWeanIn weanIn;
    TWeanOut weanOut;
    TMate mate;
    TBirth birth;
    TBirth3 lambing;
    TBirth4 recorded;
    TTail3 tailing;
    TTransferIn in;
    TTransferOut out;
    TWeight weighing;
    TVelvet velvet;
    TMgteEvent treatment;
    TLost lost;
    TFound found;
    const std::pair<TMobEvent*, int> cases[] = {
        {&sale, 1},        {&purchase, 2}, {&opening, 3},    {&closing, 3}, {&adjust, 3},  {&death, 4},
        {&foundDeath, 23}, {&scan, 5},     {&shear, 6},      {&weanIn, 7},  {&weanOut, 7}, {&mate, 8},
        {&birth, 9},       {&lambing, 9},  {&recorded, 9},   {&tailing, 9}, {&in, 10},     {&out, 11},
        {&weighing, 16},   {&velvet, 17},  {&treatment, 18}, {&lost, 24},   {&found, 23}};
    for (const auto& [event, image] : cases)
        EXPECT_EQ(EventImageIndex(*event), image) << event->Description().toStdString();
    const QList<QPixmap> images = EventImages();
    // The loop below indexes up to 24, so a shorter list has to stop the test here.
    ASSERT_EQ(images.size(), 25);
    // These are the picture numbers used in the table above. A pixel near the middle that is not
    // fully transparent shows that the picture was really loaded.
    for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 23, 24})
        EXPECT_FALSE(images[index].toImage().pixelColor(8, 8).alpha() == 0) << index;
}

// The list over the display: its events in date order, dated short
// captions with the pictures of their kinds, switched-off events struck out
// and imported ones on their colour; a month's opening only on the first
// day, its close only on the last, and no birth mid-points.
TEST_F(EventList, ListsTheDisplayedEventsAsTheyFallInTheYear)
{
    Mate(*Ewes);
    TSale* sale = Add<TSale>(*Ewes, 2012, 8, 10);
    TDeath* death = Add<TDeath>(*Ewes, 2012, 11, 1);
    // A switched-off event stays in the list. Its row is struck out, which the expected captions
    // mark with a leading "-".
    death->SetIsNull(true);
    TWeight* weighing = Add<TWeight>(*Ewes, 2013, 1, 15);
    weighing->CRS().SetID(QStringLiteral("R-1"));
    TLost* lost = Add<TLost>(*Ewes, 2013, 3, 5);
    auto view = View(Ewes);
    const TMenuPanel& list = *view->MenuPanel1();

    // The expected rows are worked out from the model with the rule under test: the opening of 1
    // July 2012 is kept, that of 1 August is skipped, and so on to the close of 30 June 2013.
    QStringList expected;
    const TCalendar& calendar = *Farm->Cal();
    int lambings = 0;
    for (TMobEvent* event : Ewes->Events().Display()) {
        const TMobEventType type = event->EventType();
        lambings += type == etBirth3;
        if (type == etBirth3 ||
            (type == etMonthInitial && event->DateInt() != calendar.Display().StartDateInt()) ||
            (type == etMonthFinal && event->DateInt() != calendar.Display().EndDateInt()))
            continue;
        expected << (event->IsNull() ? QStringLiteral("-") : QString()) + event->DatedShortCaption();
    }
    // Without a lambing in the display, leaving out birth mid-points would pass with nothing left
    // out.
    ASSERT_GT(lambings, 0) << "the mating's lambing falls in the year";
    EXPECT_EQ(Captions(list), expected);
    // These fixed texts do not depend on the loop above, so a mistake shared by the loop and the
    // view would still show.
    EXPECT_EQ(Captions(list).filter(QStringLiteral(" Open ")), QStringList({"01 Jul 12 Open 500"}));
    EXPECT_EQ(Captions(list).filter(QStringLiteral(" Close ")).size(), 1);
    EXPECT_TRUE(Captions(list).last().startsWith(QStringLiteral("30 Jun 13 Close")));

    const std::pair<TMobEvent*, int> pictures[] = {{sale, 1}, {death, 4}, {weighing, 16}, {lost, 24}};
    for (const auto& [event, image] : pictures) {
        const TMenuPanelItem* item = ItemOf(list, event);
        ASSERT_NE(item, nullptr) << event->DatedShortCaption().toStdString();
        EXPECT_EQ(item->ImageIndex(), image);
        EXPECT_EQ(item->Color(), event == weighing ? 9619913 : clCream);
        EXPECT_EQ(item->StrikeOut(), event == death);
    }
}

TEST_F(EventList, OlderTailingsAreListedOnlyInShortTermFarms)
{
    TOldTail* tail = static_cast<TOldTail*>(Ewes->Events().AddEvent(ClassOf<TOldTail>()));
    tail->SetEventDate(EncodeDate(2012, 10, 1));
    // The date was set after the event was added, so the sets have to be sorted again before a
    // view reads them.
    Ewes->Events().RefreshSets();
    auto view = View(Ewes);
    EXPECT_NE(ItemOf(*view->MenuPanel1(), tail), nullptr);
    // Nothing changes on the event itself. Refresh alone has to drop the row because the farm is
    // now a long-term one.
    Farm->General().SetLongTerm(true);
    view->Refresh();
    EXPECT_EQ(ItemOf(*view->MenuPanel1(), tail), nullptr);
}

TEST_F(EventList, BirthMidPointsAloneListNothingAndShowNoEditor)
{
    Mate(*Ewes);
    // Built by hand and not by View, because the filter has to be in place before the object is
    // set.
    auto view = std::make_unique<TFrameAllEvents>();
    view->SetFilter({etBirth3});
    view->SetSelObject(Ewes);
    // Shows that the filter does match events, so the empty list below comes from leaving the
    // mid-points out.
    ASSERT_GT(Ewes->Events().Display().CountByType(etBirth3), 0);
    EXPECT_EQ(view->MenuPanel1()->Count(), 0);
    EXPECT_EQ(view->SelEvent(), nullptr);
    EXPECT_EQ(view->Editor(), nullptr);
    EXPECT_FALSE(view->btnDelete1()->isEnabled());
}

// What is not a mob has no events to list: the mob's run is left alone.
TEST_F(EventList, AnObjectThatIsNoMobListsNothingAndRunsNothing)
{
    TSale* sale = Add<TSale>(*Ewes, 2012, 8, 10);
    for (TUndoObject* object :
         {static_cast<TUndoObject*>(sale), static_cast<TUndoObject*>(Ewes->Enterprise())}) {
        // Touch marks the mob's run as out of date. Had the view asked for the mob's events, the
        // run would be intact again by the check below.
        Ewes->Touch();
        auto view = View(object);
        EXPECT_TRUE(view->HistoryOnly());
        EXPECT_EQ(view->MenuPanel1()->Count(), 0);
        EXPECT_EQ(view->Editor(), nullptr);
        EXPECT_FALSE(Ewes->MobPeriods().Intact());
        EXPECT_FALSE(view->btnNew1()->isEnabled());
        // Calls the method directly, past the disabled button. The count stays at 1, which is the
        // sale the test added itself.
        view->NewSale();
        EXPECT_EQ(Ewes->Events().Count(), 1) << "nothing is added";
    }
}

// The selection stays with its event over a refresh; when the event is
// gone the first one listed is selected.
TEST_F(EventList, TheSelectionOutlivesARefreshWhileItsEventIsListed)
{
    TSale* sale = Add<TSale>(*Ewes, 2012, 8, 10);
    auto view = View(Ewes);
    const TMenuPanel& list = *view->MenuPanel1();
    EXPECT_EQ(view->SelEvent(), list.Items(0)->Data()) << "the first at first";
    // Moves off the first row, so that keeping the selection over the Refresh cannot be confused
    // with falling back to the first.
    Click(ItemOf(list, sale));
    EXPECT_EQ(view->SelEvent(), sale);
    ASSERT_NE(dynamic_cast<TFrameSale*>(view->Editor()), nullptr);
    EXPECT_EQ(view->Editor()->SelObject(), sale);
    view->Refresh();
    EXPECT_EQ(view->SelEvent(), sale);
    EXPECT_TRUE(ItemOf(list, sale)->Selected());

    Ewes->Events().DeleteEvent(sale);
    // The sets still have to be rebuilt after the deletion; then Refresh finds the selected event
    // gone and takes the first row, the year's opening.
    Ewes->Events().RefreshSets();
    view->Refresh();
    EXPECT_EQ(view->SelEvent(), list.Items(0)->Data());
    EXPECT_TRUE(list.Items(0)->Selected());
    ASSERT_NE(dynamic_cast<TFrameInitial*>(view->Editor()), nullptr) << "the opening's own editor";
    EXPECT_EQ(view->Editor()->SelObject(), list.Items(0)->Data());
}

// An editor is made for a kind, kept while the selection stays with that
// kind, and freed when it moves to a kind without one.
TEST_F(EventList, TheEditorIsKeptForEventsOfItsKind)
{
    TSale* first = Add<TSale>(*Ewes, 2012, 8, 10);
    TSale* second = Add<TSale>(*Ewes, 2012, 9, 10);
    TDeath* death = Add<TDeath>(*Ewes, 2012, 10, 10);
    auto view = View(Ewes);
    Click(ItemOf(*view->MenuPanel1(), first));
    TFrameDisplay* editor = view->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Miniature());
    EXPECT_TRUE(view->pnlPlot()->isVisible());
    Click(ItemOf(*view->MenuPanel1(), second));
    // The pointer is compared to show that the same editor was handed the second sale, and not a
    // new one made for it.
    EXPECT_EQ(view->Editor(), editor);
    EXPECT_EQ(editor->SelObject(), second);
    EXPECT_EQ(editor->Caption(), second->DatedCaption());
    // Another kind has an editor of its own.
    Click(ItemOf(*view->MenuPanel1(), death));
    EXPECT_NE(view->Editor(), nullptr);
    EXPECT_NE(view->Editor(), editor);
    EXPECT_EQ(view->Editor()->SelObject(), death);
}

// The lock has two sources. The plan's lock is picked up at Refresh, while the view's own reaches
// the editor at once and also turns off New and Delete.
TEST_F(EventList, TheEditorIsLockedWithTheViewOrItsPlan)
{
    TSale* sale = Add<TSale>(*Ewes, 2012, 8, 10);
    auto view = View(Ewes);
    Click(ItemOf(*view->MenuPanel1(), sale));
    EXPECT_FALSE(view->Editor()->Locked());
    Plan->SetLocked(true);
    view->Refresh();
    EXPECT_TRUE(view->Editor()->Locked());
    Plan->SetLocked(false);
    view->SetLocked(true);
    EXPECT_TRUE(view->Editor()->Locked());
    EXPECT_FALSE(view->btnNew1()->isEnabled());
    EXPECT_FALSE(view->btnDelete1()->isEnabled());
}

// Delete takes the selected event and selects the one listed after it;
// after the last, none until the next refresh takes the first.
TEST_F(EventList, DeleteSelectsTheEventListedAfterIt)
{
    TSale* a = Add<TSale>(*Ewes, 2012, 8, 10);
    TSale* b = Add<TSale>(*Ewes, 2012, 9, 10);
    auto view = View(Ewes);
    int changes = 0;
    view->SetOnChange([&changes](QObject*) { ++changes; });
    const TMenuPanel& list = *view->MenuPanel1();
    const int count = list.Count();
    // Looked up now, because the row after b can no longer be found through b once b is deleted.
    auto* afterB = static_cast<TMobEvent*>(list.Items(ItemOf(list, b)->Index() + 1)->Data());

    Click(ItemOf(list, a));
    view->btnDelete1()->click();
    EXPECT_EQ(Ewes->Events().IndexOf(a), -1);
    // The selection moves on within the delete itself, before the list is refreshed. That is why
    // the next event has to be known while the old row still exists.
    EXPECT_EQ(view->SelEvent(), b);
    EXPECT_EQ(changes, 1);
    view->Refresh();
    EXPECT_EQ(list.Count(), count - 1);
    EXPECT_TRUE(ItemOf(list, b)->Selected());
    view->DeleteEvent();
    EXPECT_EQ(view->SelEvent(), afterB);

    // The year's close is last, and cannot be deleted.
    Click(list.Items(list.Count() - 1));
    EXPECT_FALSE(view->btnDelete1()->isEnabled());

    // With sales alone listed, the last row is one that can be deleted, unlike the year's close in
    // the full list.
    auto sales = std::make_unique<TFrameAllEvents>();
    sales->SetFilter({etSale});
    sales->SetSelObject(Ewes);
    TSale* c = Add<TSale>(*Ewes, 2012, 10, 10);
    TSale* d = Add<TSale>(*Ewes, 2012, 11, 10);
    // The sales were added after the object was set, so the list needs a Refresh. The earlier two
    // are deleted by now, which leaves c and d.
    sales->Refresh();
    ASSERT_EQ(sales->MenuPanel1()->Count(), 2);
    Click(ItemOf(*sales->MenuPanel1(), d));
    sales->DeleteEvent();
    EXPECT_EQ(sales->SelEvent(), nullptr);
    sales->Refresh();
    EXPECT_EQ(sales->SelEvent(), c);
}

// A mating event is derived from its mating, so the view deletes the mating and not the event. The
// next run then yields neither the event nor its lambings.
TEST_F(EventList, DeletingAMatingEventDeletesItsMating)
{
    TMating* mating = Mate(*Ewes);
    auto view = View(Ewes);
    int changes = 0;
    view->SetOnChange([&changes](QObject*) { ++changes; });
    TMobEvent* mate = Ewes->Events().Display().FindByType(etMate);
    ASSERT_NE(mate, nullptr);
    Click(ItemOf(*view->MenuPanel1(), mate));
    view->DeleteEvent();
    EXPECT_EQ(Ewes->Matings().IndexOf(mating), -1);
    // Deleting a mating does not raise OnChange, whereas deleting a plain event raises it once.
    EXPECT_EQ(changes, 0);
    view->Refresh();
    EXPECT_EQ(Ewes->Events().Display().CountByType(etMate), 0);
    EXPECT_EQ(Ewes->Events().Display().CountByType(etBirth3), 0);
}

TEST_F(EventList, NewMatingSelectsItsMatingEvent)
{
    auto view = View(Ewes);
    view->NewMating();
    // The view creates a mating, but what it can select is an event, so it has to find the one
    // that the mating gave rise to.
    ASSERT_EQ(Ewes->Matings().Count(), 1);
    auto* mate = dynamic_cast<TMate*>(view->SelEvent());
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(mate->Mating(), Ewes->Matings().Matings(0));
    // For deer the call adds nothing, even when it is made directly and not through the menu.
    auto deer = View(AddMob(spDeer, QStringLiteral("Hinds"), sxHind));
    deer->NewMating();
    EXPECT_EQ(deer->Mob()->Matings().Count(), 0);
}

// The New menu by the filter and the mob; the button drops the menu, or is
// the one item itself.
TEST_F(EventList, TheNewMenuOffersTheKindsOfTheFilterThatFitTheMob)
{
    // The setting is persisted and shared between tests, so it is set here and not taken as found.
    // With it off, transfers in and weanings in are shown but disabled.
    RuveloPersist().SetAsBool(QStringLiteral("OffFarmTransfers"), false);
    auto ewes = View(Ewes);
    EXPECT_EQ(Visible(*ewes), QStringList({"Sale", "Purchase", "Transfer Out", "-Transfer In", "-Weaning In",
                                           "Death", "Shearing", "Weighing", "Management", "Lost", "Found"}));
    EXPECT_EQ(ewes->btnNew1()->text(), QStringLiteral("New"));
    EXPECT_EQ(ewes->btnNew1()->menu(), ewes->mnuNew());
    EXPECT_TRUE(ewes->btnNew1()->isEnabled());

    // Changes the farm, the setting and the species together: both incoming entries become
    // available, velveting takes the place of shearing, and management is gone.
    Farm->General().SetLongTerm(true);
    RuveloPersist().SetAsBool(QStringLiteral("OffFarmTransfers"), true);
    auto stags = View(AddMob(spDeer, QStringLiteral("Stags"), sxStag));
    EXPECT_EQ(Visible(*stags), QStringList({"Sale", "Purchase", "Transfer Out", "Transfer In", "Weaning In",
                                            "Death", "Velveting", "Weighing", "Lost", "Found"}));

    RuveloPersist().SetAsBool(QStringLiteral("OffFarmTransfers"), false);
    // Stock grazed on can be transferred in even with the setting off, while weaning in still
    // depends on the setting.
    Cows->SetOwnership(osGrazedOn);
    auto lite = View<TFrameLiteEvents>(Cows);
    EXPECT_EQ(Visible(*lite), QStringList({"Sale", "Purchase", "Transfer Out", "Transfer In", "-Weaning In",
                                           "Death", "Weighing", "Lost", "Found"}));
    EXPECT_EQ(lite->Caption(), QStringLiteral("Events for ") + Cows->Caption());
    EXPECT_FALSE(lite->Header()->isVisible());
}

// The Lite screens list neither the sales nor the deaths of offspring, and
// a month's opening and close only at the ends of the display.
TEST_F(EventList, TheLiteListLeavesOutTheOffspringsSalesAndDeaths)
{
    TSale* ewes = Add<TSale>(*Ewes, 2012, 8, 10);
    TSale* lambs = Add<TSale>(*Ewes, 2012, 11, 10);
    // The source index makes this a sale of offspring, and the one below does the same for the
    // death. The first sale keeps the default source and has to stay listed.
    lambs->SetSourceIndex(3);
    TDeath* lambDeath = Add<TDeath>(*Ewes, 2012, 11, 12);
    lambDeath->SetSourceIndex(5);
    TShear* shearing = Add<TShear>(*Ewes, 2012, 12, 1);
    auto lite = View<TFrameLiteEvents>(Ewes);
    // One view is used for both checks: November alone, and then code 0, which stands for the
    // whole display. In November the opening is left out too, though a full view of a month would
    // list it.
    lite->SetMonthCode(201211);
    const TMenuPanel& list = *lite->MenuPanel1();
    for (TMobEvent* event : std::initializer_list<TMobEvent*>{lambs, lambDeath, shearing})
        EXPECT_EQ(ItemOf(list, event), nullptr) << event->DatedShortCaption().toStdString();
    EXPECT_EQ(Captions(list).filter(QStringLiteral(" Open ")).size(), 0)
        << "November is not the display's start";
    lite->SetMonthCode(0);
    EXPECT_NE(ItemOf(list, ewes), nullptr);
    EXPECT_EQ(Captions(list).filter(QStringLiteral(" Open ")), QStringList({"01 Jul 12 Open 500"}));
    // The temporary view lives until the end of the whole expression, so the row is looked up
    // while its list still exists.
    EXPECT_NE(ItemOf(*View(Ewes)->MenuPanel1(), lambs), nullptr) << "the full list has them";
}

TEST_F(EventList, AOneKindFilterMakesNewAPlainButton)
{
    RuveloPersist().SetAsBool(QStringLiteral("OffFarmTransfers"), false);
    auto view = std::make_unique<TFrameAllEventsDisplay>();
    view->SetFilter({etSale});
    view->SetSelObject(Ewes);
    QToolButton* button = view->btnNew1();
    EXPECT_EQ(button->text(), QStringLiteral("New Sale"));
    EXPECT_EQ(button->menu(), nullptr);
    // At least the toolbar's 80, and wide enough for its name.
    EXPECT_GE(button->width(), RuveloPersist().ButtonWidth(80));
    // A caption longer than the toolbar's width must not be cut off, so the button has to grow to
    // its size hint.
    EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_FALSE(button->icon().isNull());
    const int before = Ewes->Events().Count();
    button->click();
    ASSERT_EQ(Ewes->Events().Count(), before + 1);
    EXPECT_NE(dynamic_cast<TSale*>(view->SelEvent()), nullptr);

    struct TCase
    {
        TMobEventTypeSet Filter;
        TMob* Mob;
        bool Enabled;
    };
    // New is off where the kind does not fit the mob, as shearing for cows or velvet for ewes,
    // where the kind is made by the model, as a month's opening and close, and where the setting
    // above has turned incoming stock off.
    const TCase cases[] = {{{etShear}, Cows, false},        {{etShear}, Ewes, true},
                           {{etMonthInitial}, Ewes, false}, {{etMonthFinal}, Ewes, false},
                           {{etTransferIn}, Ewes, false},   {{etVelvet}, Ewes, false},
                           {{etWeanIn}, Ewes, false}};
    for (const TCase& c : cases) {
        view->SetFilter(c.Filter);
        // Several cases in a row use the same mob. Going through null makes the next call a real
        // change of object, so the button is worked out for the new filter.
        view->SetSelObject(nullptr);
        view->SetSelObject(c.Mob);
        EXPECT_EQ(button->isEnabled(), c.Enabled) << c.Filter.Mask() << " " << c.Mob->Name().toStdString();
    }

    // The plain button is its one item, enabled as the item is.
    EXPECT_EQ(button->text(), QStringLiteral("New Wean"));
    EXPECT_FALSE(view->NewItem(niWeaning)->isEnabled());
    RuveloPersist().SetAsBool(QStringLiteral("OffFarmTransfers"), true);
    view->Refresh();
    EXPECT_TRUE(view->NewItem(niWeaning)->isEnabled());
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(EventList, NewIsOffOnlyInAMonthBeforeTheMobExists)
{
    TMob* lambs = AddMob(spSheep, QStringLiteral("Lambs"), sxEwe);
    lambs->SetMixedAge(false);
    // An age of -3 months at the start of the run means birth three months into it: 1 July plus 3
    // is October. August and September are therefore off and 201210 is on. Code 0 shows the whole
    // display, in which the mob does exist.
    lambs->SetStartAge(-3);
    auto view = View(lambs);
    const std::pair<int, bool> months[] = {{0, true}, {201208, false}, {201209, false}, {201210, true}};
    for (const auto& [code, enabled] : months) {
        view->SetMonthCode(code);
        EXPECT_EQ(view->btnNew1()->isEnabled(), enabled) << code;
    }
    view->SetMonthCode(201208);
    EXPECT_TRUE(View(Ewes)->btnNew1()->isEnabled()) << "a mixed-age mob always exists";
}

// A month view lists that month's events, its opening and close too; the
// previous and next month move it and say so.
TEST_F(EventList, AMonthViewListsThatMonth)
{
    // The sale falls after the month's opening, so September still opens with 500, and the sale
    // stands between the opening and the close.
    TSale* sale = Add<TSale>(*Ewes, 2012, 9, 10);
    auto view = View(Ewes);
    int changes = 0;
    view->SetOnChange([&changes](QObject*) { ++changes; });
    view->SetMonthCode(201209);
    EXPECT_EQ(
        Captions(*view->MenuPanel1()),
        QStringList({"01 Sept 12 Open 500", sale->DatedShortCaption(),
                     ItemOf(*view->MenuPanel1(), Ewes->Events().MonthsByCode(201209).FindByType(etMonthFinal))
                         ->Caption()}));
    view->btnNextClick();
    EXPECT_EQ(view->MonthCode(), 201210);
    view->btnPrevClick();
    view->btnPrevClick();
    EXPECT_EQ(view->MonthCode(), 201208);
    // One change for each of the three steps, 201209 to 201210 and back twice to 201208. Setting
    // the month by code is not counted.
    EXPECT_EQ(changes, 3);
}

// New events are dated on the 16th of the month shown, else on today's day
// in the displayed month of today's calendar month, its last day when the
// month is shorter.
TEST_F(EventList, NewEventsTakeTheDefaultDate)
{
    auto view = View(Ewes);
    struct TCase
    {
        TDateTime Today;
        int MonthCode;
        TDateTime Expected;
    };
    // The displayed year runs from July 2012 to June 2013, so August 2025 maps to August 2012 and
    // February 2016 to February 2013. The 29th does not exist there and becomes the 28th. In the
    // last case the month shown wins over the clock and gives the 16th.
    const TCase cases[] = {{EncodeDate(2013, 3, 10), 0, EncodeDate(2013, 3, 10)},
                           {EncodeDate(2025, 8, 31), 0, EncodeDate(2012, 8, 31)},
                           {EncodeDate(2016, 2, 29), 0, EncodeDate(2013, 2, 28)},
                           {EncodeDate(2013, 3, 10), 201211, EncodeDate(2012, 11, 16)}};
    for (const TCase& c : cases) {
        // The quarter of a day sets the clock to six in the morning, so the comparison with a
        // whole date shows that the time is dropped.
        Clock.Set(c.Today + 0.25);
        view->SetMonthCode(c.MonthCode);
        EXPECT_EQ(view->GetDefaultEventDate(), c.Expected) << DateOf(c.Today).toString().toStdString();
    }
    // The view still shows November 2012 from the last case, so the new death takes the 16th of
    // that month.
    view->NewDeath();
    EXPECT_EQ(view->SelEvent()->EventDate(), EncodeDate(2012, 11, 16));
    EXPECT_NE(dynamic_cast<TDeath*>(view->SelEvent()), nullptr);
}

// Bought animals start as the mob is then, their spread by their age; a
// weaning always at 0.15.
TEST_F(EventList, NewPurchasesTakeTheMobsWeightsAndASpreadByAge)
{
    TMob* young = AddMob(spSheep, QStringLiteral("Hoggets"), sxEwe);
    young->SetMixedAge(false);
    young->SetStartAge(9);
    young->Events().Initial().SetBaseNumber(100);
    young->Events().Initial().Adult().SetLiveWt(35);
    auto view = View(young);
    view->SetMonthCode(201207);

    // With the whole display shown, 19 July 2013 becomes 19 July 2012. The mob was 9 months old on
    // the 1st, and 18 days add about 0.6, which gives the 9.6 checked below.
    Clock.Set(EncodeDate(2013, 7, 19) + 0.5);
    view->SetMonthCode(0);
    view->NewPurchase();
    auto* purchase = dynamic_cast<TPurchase*>(view->SelEvent());
    ASSERT_NE(purchase, nullptr);
    const TMobPeriod* period = young->MobPeriods().ByDate(purchase->EventDate());
    ASSERT_NE(period, nullptr);
    EXPECT_NEAR(period->AgeMonths(ppStart), 9.6, 0.05);
    EXPECT_FLOAT_EQ(purchase->Adult().LiveCV(), 0.12f);
    // The bought animals take the mob's weight at that time, capped at the mature weight, so that
    // a heavy mob does not give purchases above it.
    EXPECT_FLOAT_EQ(purchase->Adult().LiveWt(), std::min(period->StartLiveWt(), young->MatureLwt()));

    view->NewWeaning();
    auto* weaning = dynamic_cast<TWeanIn*>(view->SelEvent());
    ASSERT_NE(weaning, nullptr);
    EXPECT_FLOAT_EQ(weaning->Adult().LiveCV(), 0.15f);

    // Stock grazed off the farm moves as a whole, so a new transfer out starts with the verb for
    // all of them.
    Ewes->SetOwnership(osGrazedOff);
    auto grazed = View(Ewes);
    grazed->NewTransferOut();
    auto* transfer = dynamic_cast<TTransferOut*>(grazed->SelEvent());
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->Sell().Verb(), svAll);
}

// An undo frees the event an editor shows while another event of its kind
// is listed first: the editor is kept for that one, and what was typed for
// the freed event reaches no event.
TEST_F(EventList, AnEditorOutlivesTheEventAnUndoFrees)
{
    TSale* kept = Add<TSale>(*Ewes, 2012, 8, 10);
    auto view = std::make_unique<TFrameAllEvents>();
    view->SetFilter({etSale});
    view->show();
    view->SetSelObject(Ewes);
    // Empties the shared undo log, so that the entry added below is the one the undo goes back to.
    UndoLog.Purge(std::numeric_limits<TDateTime>::max());
    // Undo works by time, so the clock is moved on before and after the snapshot. Otherwise the
    // snapshot and the new sale would carry the same time.
    Clock.AdvanceSeconds(1);
    UndoLog.Add(QStringLiteral("Edit Events"));
    // The snapshot holds the farm with just the one sale, so anything added after it is lost in
    // the undo.
    FarmData().SaveSnapshot();
    Clock.AdvanceSeconds(1);
    view->NewSale();
    view->Refresh();
    auto* editor = dynamic_cast<TFrameSale*>(view->Editor());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->Event(), kept);
    editor->edtComment()->setPlainText(QStringLiteral("typed for the new sale"));
    // Text set by code is reported as a change by hand, which leaves the editor with a pending
    // comment for the sale that is about to go.
    editor->edtCommentChange();

    // Read once before either undo, so that the farm and the log go back to the same moment.
    const TDateTime before = UndoLog.LastRatifiedDate();
    FarmData().Undo(before);
    UndoLog.Undo(before);
    ASSERT_EQ(Ewes->Events().All().CountByType(etSale), 1) << "the new sale is gone";
    // Refresh has to move the view and its editor from the freed sale to the one that is left,
    // without committing the pending text on the way.
    view->Refresh();
    EXPECT_EQ(view->SelEvent(), kept);
    EXPECT_EQ(view->Editor(), editor);
    EXPECT_EQ(editor->Event(), kept);
    EXPECT_EQ(kept->Comment(), QString());
    // TidyUp would write a pending comment to the event now shown, so the check is repeated after
    // it.
    view->TidyUp();
    EXPECT_EQ(kept->Comment(), QString());
    // Leaves the shared log empty for the tests that follow.
    UndoLog.Purge(std::numeric_limits<TDateTime>::max());
}

TEST_F(EventList, PrintAndExportStayOff)
{
    auto view = View(Ewes);
    // The buttons are found by object name, so renaming one in the view fails the ASSERT and not
    // the check of its state.
    for (const char* name : {"btnPrint", "btnExport"}) {
        auto* button = view->findChild<QToolButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
    }
}

} // namespace
