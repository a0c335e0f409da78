// Keys typed straight after New in the full edition's lists are the new
// item's: each list that makes an item puts the cursor in the new item's
// first field.

#include "app/tests/window/SampleWindow.h"
#include "controls/tests/MenuChoice.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "events/acquire/Acquire.h"
#include "events/dispose/DisposeEvent.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Weight.h"
#include "events/mating/MatingYear.h"
#include "pasture/CoverData.h"
#include "pasture/Supplement.h"
#include "pasture/land/Block.h"
#include "pasture/land/LandEvent.h"
#include "views/pasture/FrameBlockMap.h"
#include "views/pasture/FrameCropMap.h"
#include "views/pasture/FrameCrops.h"
#include "views/pasture/FrameFeeds.h"
#include "views/pasture/FrameList.h"
#include "views/pasture/FrameNitrogen.h"
#include "views/pasture/FrameNitrogenMap.h"
#include "views/pasture/FrameSuppInventory.h"
#include "views/pasture/FrameSupplements.h"
#include "views/stock/FrameEvents.h"
#include "views/stock/FrameMating.h"
#include "views/stock/FrameMatings.h"

#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString LambsStoreEnterprise = QStringLiteral("Breeding Ewes - Lambs Store");

QString DayText(TDateTime Date)
{
    return DateOf(Date).toString(QStringLiteral("d MMM yy"));
}

// A list that makes an item: where it is, its New button (and the item of
// its menu), the keys typed straight after New (each text followed by
// Tab; an empty text is Tab alone, past a list), and what the new item
// holds of them.
struct TNewItemList
{
    QString Name;
    std::function<const TUndoObject*()> Node;
    QString View;
    std::function<QToolButton*(QWidget& View)> Button;
    QString Item;
    QStringList Typed;
    std::function<QStringList(QWidget& View)> Held;
    QStringList Expected;
};

class NewItemFocus : public TSampleWindowTest
{
protected:
    void SetUp() override { Open(SampleFile()); }

    static TPlan& Plan() { return *FarmData().Farms().Farms(0)->Plans().ActualOrPlan(); }
    static TMob* SheepMob(const QString& Name)
    {
        TEnterpriseList& enterprises = Plan().Enterprises();
        for (int e = 0; e < enterprises.Count(); ++e)
            if (enterprises.Enterprises(e)->Name() == LambsStoreEnterprise)
                for (int m = 0; m < enterprises.Enterprises(e)->Mobs().Count(); ++m)
                    if (TMob* mob = enterprises.Enterprises(e)->Mobs().Mobs(m); mob->Name() == Name)
                        return mob;
        return nullptr;
    }
    static TMob* Ewes() { return SheepMob(QStringLiteral("Ewes")); }
    QTreeWidgetItem* NodeOf(const TUndoObject* Object) const
    {
        for (QTreeWidgetItemIterator it(Window->TreeView1()); *it; ++it)
            if (TfrmRuveloMain::NodeObject(*it) == Object)
                return *it;
        ADD_FAILURE() << "no node of the object";
        return nullptr;
    }
    // The view of the caption, a count in brackets after it or not.
    QWidget* Show(const TUndoObject* Object, const QString& Caption)
    {
        Select(NodeOf(Object));
        for (const QString& line : ViewList())
            if (line == Caption || line.startsWith(Caption + QStringLiteral(" (")))
                Choose(line);
        SettleChanges();
        return Window->FrameDisplay();
    }

    // The events of the ewes, one row a kind the New menu offers.
    std::vector<TNewItemList> EventLists()
    {
        const auto events = [](QWidget& View) -> TFrameEvents& { return dynamic_cast<TFrameEvents&>(View); };
        const auto button = [events](QWidget& View) { return events(View).btnNew1(); };
        const auto selected = [events](QWidget& View) { return events(View).SelEvent(); };
        const auto row = [&](const QString& Kind, const QString& View, QStringList Typed,
                             std::function<QString(TMobEvent&)> Number) {
            return TNewItemList{
                Kind,
                [] { return Ewes(); },
                View,
                button,
                View == QLatin1String("Events") ? Kind : QString(),
                Typed,
                [selected, Number](QWidget& AView) {
                    TMobEvent* event = selected(AView);
                    return event ? QStringList{DayText(event->EventDate()), Number(*event)} : QStringList{};
                },
                {QStringLiteral("22 Nov 12"), Typed.last()}};
        };
        const auto acquired = [](TMobEvent& Event) {
            return QString::number(dynamic_cast<TAcquire&>(Event).Adult().Number());
        };
        const auto disposed = [](TMobEvent& Event) {
            return QString::number(dynamic_cast<TDisposeEvent&>(Event).Sell().Amount());
        };
        const QStringList dated{QStringLiteral("22 Nov 12"), QStringLiteral("25")};
        // The number of a disposal comes after its rule's list.
        const QStringList rule{QStringLiteral("22 Nov 12"), QString(), QStringLiteral("25")};
        return {
            row(QStringLiteral("Sale"), QStringLiteral("Events"), rule, disposed),
            row(QStringLiteral("Purchase"), QStringLiteral("Events"), dated, acquired),
            row(QStringLiteral("Transfer Out"), QStringLiteral("Events"), rule, disposed),
            row(QStringLiteral("Transfer In"), QStringLiteral("Events"), dated, acquired),
            row(QStringLiteral("Death"), QStringLiteral("Events"), rule, disposed),
            row(QStringLiteral("Shearing"), QStringLiteral("Events"), dated,
                [](TMobEvent& Event) {
                    return QString::number(dynamic_cast<TShear&>(Event).ActualNumberShorn());
                }),
            row(QStringLiteral("Weighing"), QStringLiteral("Events"), dated,
                [](TMobEvent& Event) { return QString::number(dynamic_cast<TWeight&>(Event).LiveWeight()); }),
            row(QStringLiteral("Lost"), QStringLiteral("Events"), rule, disposed),
            row(QStringLiteral("Found"), QStringLiteral("Events"), dated, acquired),
            row(QStringLiteral("Shearing view"), QStringLiteral("Shearing"), dated,
                [](TMobEvent& Event) {
                    return QString::number(dynamic_cast<TShear&>(Event).ActualNumberShorn());
                }),
        };
    }
    // The lists of a mob's matings, a block, a scenario and the farm.
    static std::vector<TNewItemList> OtherLists()
    {
        const auto block = [] { return Plan().Blocks().Blocks(0); };
        const auto farm = [] { return Plan().Ancestor<TFarm>(); };
        // The measurements before New: the one New makes is not among them.
        const auto measured = std::make_shared<std::vector<const TCoverEvent*>>();
        // The name of the item a farm's list shows.
        const auto named = [](QWidget& View) {
            const TStoreObject* item = dynamic_cast<TFrameList&>(View).SubObject();
            return item ? QStringList{item->Name()} : QStringList{};
        };
        const auto newButton = [](QWidget& View) { return dynamic_cast<TFrameList&>(View).NewButton(); };
        const auto landEvent = [](TLandEvent* Event) {
            return Event ? QStringList{Event->Name(), DayText(Event->Date1())} : QStringList{};
        };
        return {
            {QStringLiteral("Crops"),
             block,
             QStringLiteral("Crops"),
             [](QWidget& View) { return dynamic_cast<TFrameCrops&>(View).NewButton(); },
             QStringLiteral("Kale"),
             {QStringLiteral("Winter kale"), QString(), QStringLiteral("22 Nov 12")},
             [landEvent](QWidget& View) {
                 return landEvent(dynamic_cast<TFrameCrops&>(View).FrameCropMap()->SelEvent());
             },
             {QStringLiteral("Winter kale"), QStringLiteral("22 Nov 12")}},
            {QStringLiteral("Nitrogen"),
             block,
             QStringLiteral("Nitrogen"),
             [](QWidget& View) { return dynamic_cast<TFrameNitrogen&>(View).NewButton(); },
             QString(),
             // Its date is picked from the calendar, not typed.
             {QStringLiteral("Spring urea")},
             [](QWidget& View) {
                 TLandEvent* nitrogen = dynamic_cast<TFrameNitrogen&>(View).FrameNitrogenMap()->SelEvent();
                 return nitrogen ? QStringList{nitrogen->Name()} : QStringList{};
             },
             {QStringLiteral("Spring urea")}},
            {QStringLiteral("Matings"),
             [] { return SheepMob(QStringLiteral("Ewe Hoggets")); },
             QStringLiteral("Mating"),
             [](QWidget& View) { return dynamic_cast<TFrameMatings&>(View).btnNew(); },
             QString(),
             // Its first field is the list of sires' breeds, where typing
             // picks a breed: the cursor is in it, in the new mating's page.
             {},
             [](QWidget& View) {
                 auto& matings = dynamic_cast<TFrameMatings&>(View);
                 const TFrameMating* page = matings.Page();
                 const bool shown = page && matings.SelMating() &&
                                    page->SelObject() == static_cast<TUndoObject*>(matings.SelMating());
                 return QStringList{shown && page->isAncestorOf(QApplication::focusWidget())
                                        ? QStringLiteral("the new mating's page")
                                        : QStringLiteral("elsewhere")};
             },
             {QStringLiteral("the new mating's page")}},
            {QStringLiteral("Cover measurements"),
             [measured] {
                 measured->clear();
                 TCoverEventList& events = Plan().Cover().Events();
                 for (int i = 0; i < events.Count(); ++i)
                     measured->push_back(events.Events(i));
                 return &Plan();
             },
             QStringLiteral("Cover"),
             [](QWidget& View) { return View.findChild<QToolButton*>(QStringLiteral("btnNew")); },
             QString(),
             // Its date is picked from the calendar, not typed.
             {QStringLiteral("2100")},
             [measured](QWidget&) {
                 TCoverEventList& events = Plan().Cover().Events();
                 QStringList made;
                 for (int i = 0; i < events.Count(); ++i)
                     if (const TCoverEvent* cover = events.Events(i);
                         std::find(measured->begin(), measured->end(), cover) == measured->end())
                         made << QString::number(cover->Cover());
                 return made;
             },
             {QStringLiteral("2100")}},
            {QStringLiteral("Supplements"),
             [] { return &Plan(); },
             QStringLiteral("Supplements"),
             [](QWidget& View) { return dynamic_cast<TFrameSupplements&>(View).FrameInventory()->btnNew(); },
             QStringLiteral("Straw"),
             {QStringLiteral("12")},
             [](QWidget& View) {
                 TSupplement* supp = dynamic_cast<TFrameSupplements&>(View).FrameInventory()->SelSupp();
                 const int first = Plan().Ancestor<TFarm>()->Cal()->Display().Months().Months(0)->Code();
                 return supp ? QStringList{supp->Feed()->Name(), supp->Open(first) > 0 ? "stocked" : "empty"}
                             : QStringList{};
             },
             {QStringLiteral("Straw"), QStringLiteral("stocked")}},
            {QStringLiteral("Feeds"),
             farm,
             QStringLiteral("Crops & Feeds"),
             newButton,
             QStringLiteral("Bought Feed"),
             {QStringLiteral("Molasses")},
             named,
             {QStringLiteral("Molasses")}},
            // The name comes before the table of the type's months.
            {QStringLiteral("Pasture Types"),
             farm,
             QStringLiteral("Pasture Types"),
             newButton,
             QString(),
             {QStringLiteral("Ryegrass")},
             named,
             {QStringLiteral("Ryegrass")}},
            {QStringLiteral("Utilisation Patterns"),
             farm,
             QStringLiteral("Utilisation Patterns"),
             newButton,
             QString(),
             {QStringLiteral("Rotational")},
             named,
             {QStringLiteral("Rotational")}},
        };
    }

    // A fatal failure since the row began: an earlier row's stops no other.
    static bool RowFailed(int Parts)
    {
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = Parts; i < result.total_part_count(); ++i)
            if (result.GetTestPartResult(i).fatally_failed())
                return true;
        return false;
    }

    // New, the menu's item chosen where the button has one, and the keys
    // typed at once, each to the widget with the focus.
    void MakeAndType(const TNewItemList& List)
    {
        SCOPED_TRACE(List.Name.toStdString());
        const int parts = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        QWidget* view = Show(List.Node(), List.View);
        ASSERT_NE(view, nullptr);
        QToolButton* button = List.Button(*view);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        if (List.Item.isEmpty())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            ChooseFromMenuOf(*button, List.Item);
        ASSERT_FALSE(RowFailed(parts));
        // The menu gone, the window is the user's again.
        Window->activateWindow();
        ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == Window.get(); }, "the window"));
        // A grid's cell opens its edit box at the first key: each key goes
        // where the focus is then, within the view.
        const auto key = [view](Qt::Key Key, char Char) {
            QWidget* field = QApplication::focusWidget();
            ASSERT_NE(field, nullptr) << "no field has the focus";
            ASSERT_TRUE(view->isAncestorOf(field))
                << "the focus is outside the view, in " << field->metaObject()->className();
            if (Char)
                QTest::keyClick(field, Char);
            else
                QTest::keyClick(field, Key);
        };
        for (const QString& text : List.Typed) {
            for (const QChar c : text) {
                key(Qt::Key_unknown, c.toLatin1());
                ASSERT_FALSE(RowFailed(parts));
            }
            key(Qt::Key_Tab, 0);
            ASSERT_FALSE(RowFailed(parts));
        }
        SettleChanges();
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
        view = Window->FrameDisplay();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(List.Held(*view), List.Expected);
    }
};

} // namespace

// Full edition, the ewes' Events and Shearing: New, a kind of event, then
// at once its date, Tab, and its number: the new event holds them, the
// focus never left on the New button.
TEST_F(NewItemFocus, KeysTypedStraightAfterNewAreTheNewEventsOfEveryKind)
{
    for (const TNewItemList& list : EventLists())
        MakeAndType(list);
}

// The matings of a mob, the crops and nitrogen of a block, the cover
// measurements and supplements of a scenario, and the farm's feeds,
// pasture types and utilisation patterns: what is typed straight after New
// is the new item's.
TEST_F(NewItemFocus, KeysTypedStraightAfterNewAreTheNewItemsInEveryOtherList)
{
    for (const TNewItemList& list : OtherLists())
        MakeAndType(list);
}
