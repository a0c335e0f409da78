// Walks what choosing a node and a view alone never shows: the All Farms
// node of two open farms, the tabs of a grid after its first, a crop the
// user adds to a block, and each kind of event in the events view's editor
// up to the text made larger three times; each checked as the view walks
// check.

#include "app/tests/layout/LayoutWalk.h"
#include "controls/FairReport.h"
#include "controls/widgets/MenuPanel.h"
#include "core/farm/FarmData.h"
#include "views/pasture/FrameCrops.h"
#include "views/stock/FrameEvents.h"

#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTreeWidgetItem>

#include <set>

namespace {

const QString FullSample = QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx");

// The setting of an arrangement's number: the window's size by its half,
// the help pane by its oddness.
TLayoutSetting ArrangementOf(int Arrangement, TTextStep Step)
{
    return {Arrangement / 2 == 0 ? OpenedSize : LargeSize, Arrangement % 2 == 1, Step};
}

class ReadingWalk : public TLayoutWalkTest
{
protected:
    ReadingWalk() : TLayoutWalkTest(rvxPro) {}

    // The first node of a kind, by the kind's name.
    QTreeWidgetItem* NodeOfKind(const QString& Kind) const
    {
        for (QTreeWidgetItem* node : Nodes())
            if (KindOf(*node) == Kind)
                return node;
        return nullptr;
    }

    // Clicks an item of a menu panel, scrolled into sight, as a user does.
    void ClickItem(TMenuPanel& Panel, TMenuPanelItem& Item)
    {
        auto* area = Panel.findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        const int middle = (Item.Top() + Item.Bottom()) / 2;
        area->ensureVisible(8, middle, 0, (Item.Bottom() - Item.Top()) / 2 + 1);
        QWidget* surface = area->widget();
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(std::min(20, surface->width() / 2), middle));
        Settle();
        ASSERT_TRUE(Item.Selected()) << Item.Caption().toStdString();
    }

    // Checks what shows at each text step as the buttons reach it, and
    // ends at the starting size.
    void CheckEachStep(const QString& View, const QString& Node, int Arrangement,
                       std::initializer_list<TTextStep> Steps)
    {
        TTextStep at = tsDefault;
        for (const TTextStep step : Steps) {
            ASSERT_NO_FATAL_FAILURE(PressTo(at, step));
            at = step;
            Check(View, Node, ArrangementOf(Arrangement, step));
        }
        ASSERT_NO_FATAL_FAILURE(PressTo(at, tsDefault));
    }
};

// The full edition's sample open twice, as East and West, in one of the
// window's four arrangements.
class AllFarmsWalk : public ReadingWalk, public testing::WithParamInterface<int>
{};

} // namespace

// Every view of the All Farms node, each at every text size as the
// buttons reach it with the view shown; a view named twice in the list
// (the combined and the compared profitability) is walked under each name.
TEST_P(AllFarmsWalk, EveryViewOfAllFarmsReadsAtEveryTextSize)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleTwice());
    const int arrangement = GetParam();
    const TLayoutSetting setting = ArrangementOf(arrangement, tsDefault);
    ASSERT_NO_FATAL_FAILURE(Arrange(setting.Window, setting.Help));
    QTreeWidgetItem* all = NodeOfKind(QStringLiteral("All Farms"));
    ASSERT_NE(all, nullptr);
    const QString path = PathOf(*all);
    ASSERT_NO_FATAL_FAILURE(ClickNode(*all));
    TMenuPanel& list = *Window->MenuPanel1();
    std::map<QString, int> named;
    for (int i = 0; i < list.Count(); ++i) {
        TMenuPanelItem* item = list.Items(i);
        if (item->Style() != isNormal || !item->Enabled())
            continue;
        const int times = ++named[item->Caption()];
        const QString name =
            times == 1 ? item->Caption() : QStringLiteral("%1 (%2)").arg(item->Caption()).arg(times);
        ASSERT_NO_FATAL_FAILURE(ClickItem(list, *item));
        ASSERT_NO_FATAL_FAILURE(CheckEachStep(QStringLiteral("All Farms: ") + name, path, arrangement,
                                              {tsDefault, tsLarger, tsLargest}));
    }
    Judge();
}

INSTANTIATE_TEST_SUITE_P(Arrangements, AllFarmsWalk, testing::Range(0, 4));

namespace {

class CropWalk : public ReadingWalk
{};

} // namespace

// A crop added to a block from the Crops view's New Crop menu, as a user
// adds one: its rectangle on the map, the list of the block's crops and
// the crop's editor beside it, in each arrangement at each text size.
TEST_F(CropWalk, ACropAddedToABlockReadsAtEveryTextSize)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample(FullSample));
    QTreeWidgetItem* block = NodeOfKind(QStringLiteral("Block"));
    ASSERT_NE(block, nullptr);
    const QString path = PathOf(*block);
    ASSERT_NO_FATAL_FAILURE(ClickNode(*block));
    ASSERT_NO_FATAL_FAILURE(ClickView(QStringLiteral("Crops")));
    auto* crops = dynamic_cast<TFrameCrops*>(Window->FrameDisplay());
    ASSERT_NE(crops, nullptr);
    QAction* hay = nullptr;
    for (QAction* action : crops->NewCropMenu()->actions())
        if (action->text() == QLatin1String("Hay small"))
            hay = action;
    ASSERT_NE(hay, nullptr) << "no Hay small among the feeds to crop";
    hay->trigger();
    Settle();
    for (int arrangement = 0; arrangement < 4; ++arrangement) {
        const TLayoutSetting setting = ArrangementOf(arrangement, tsDefault);
        ASSERT_NO_FATAL_FAILURE(Arrange(setting.Window, setting.Help));
        ASSERT_NO_FATAL_FAILURE(CheckEachStep(QStringLiteral("Block: Crops, a crop added"), path, arrangement,
                                              {tsDefault, tsLarger, tsLargest}));
    }
    Judge();
}

namespace {

class TabWalk : public ReadingWalk
{
protected:
    // Clicks each tab of the shown grids' bars after the first, as a user
    // does, and checks what it shows.
    void CheckEveryTab(const QString& View, const QString& Node, const TLayoutSetting& Setting)
    {
        for (QTabBar* bar : Window->FrameDisplay()->findChildren<QTabBar*>()) {
            if (!bar->isVisible() || !dynamic_cast<TFairReport*>(bar->parentWidget()))
                continue;
            const int shown = bar->currentIndex();
            for (int i = 0; i < bar->count(); ++i) {
                if (i == shown)
                    continue;
                const QString caption = bar->tabText(i);
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                if (bar->currentIndex() != i) {
                    // A tab scrolled out of sight is chosen as its key would.
                    bar->setCurrentIndex(i);
                }
                Settle();
                Check(View + QStringLiteral(", tab ") + caption, Node, Setting);
            }
            bar->setCurrentIndex(shown);
            Settle();
        }
    }
};

} // namespace

// Every tab of the tabbed grids of a node of each kind's views, the sample
// open twice for the All Farms node, at the hardest setting: the window the
// program opens, the help pane open, A+ pressed twice.
TEST_F(TabWalk, EveryTabOfEveryGridReadsAtTheLargestText)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleTwice());
    ASSERT_NO_FATAL_FAILURE(Arrange(OpenedSize, true));
    ASSERT_NO_FATAL_FAILURE(PressTo(tsDefault, tsLargest));
    const TLayoutSetting hardest{OpenedSize, true, tsLargest, true};
    for (const std::size_t place : NodeOfEachKind()) {
        QTreeWidgetItem* node = Nodes().at(place);
        const QString kind = KindOf(*node);
        const QString path = PathOf(*node);
        ASSERT_NO_FATAL_FAILURE(ClickNode(*node));
        for (const QString& caption : Views()) {
            ASSERT_NO_FATAL_FAILURE(ClickView(caption));
            if (Window->FrameDisplay()) {
                ASSERT_NO_FATAL_FAILURE(CheckEveryTab(kind + QStringLiteral(": ") + caption, path, hardest));
            }
        }
    }
    Judge();
}

namespace {

class EventWalk : public ReadingWalk
{};

} // namespace

// The first event of each kind of a mob of each species, chosen in the
// Events view with the help pane open in the window the program opens,
// its editor beside the list at each text size up to A+ three times.
TEST_F(EventWalk, EveryKindOfEventsEditorReadsUpToTheLargestText)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample(FullSample));
    ASSERT_NO_FATAL_FAILURE(Arrange(OpenedSize, true));
    for (const char* kind : {"Mob (sheep, mixed-age)", "Mob (beef, mixed-age)"}) {
        QTreeWidgetItem* mob = NodeOfKind(QLatin1String(kind));
        ASSERT_NE(mob, nullptr) << kind;
        const QString path = PathOf(*mob);
        ASSERT_NO_FATAL_FAILURE(ClickNode(*mob));
        ASSERT_NO_FATAL_FAILURE(ClickView(QStringLiteral("Events")));
        auto* events = dynamic_cast<TFrameEvents*>(Window->FrameDisplay());
        ASSERT_NE(events, nullptr);
        // The panel is a widget of no meta-object of its own: a cast tells
        // it.
        TMenuPanel* list = nullptr;
        for (QWidget* widget : events->findChildren<QWidget*>())
            if (auto* panel = dynamic_cast<TMenuPanel*>(widget); panel && !list)
                list = panel;
        ASSERT_NE(list, nullptr);
        // An event's line reads its date (three words), its kind and its
        // count: "31 Dec 12 Sell 180".
        std::set<QString> seen;
        for (int i = 0; i < list->Count(); ++i) {
            const QString caption = list->Items(i)->Caption();
            const QString eventKind = caption.section(QLatin1Char(' '), 3, 3);
            if (eventKind.isEmpty() || !seen.insert(eventKind).second)
                continue;
            ASSERT_NO_FATAL_FAILURE(ClickItem(*list, *list->Items(i)));
            ASSERT_NO_FATAL_FAILURE(
                CheckEachStep(QStringLiteral("%1: Events, %2").arg(QLatin1String(kind), eventKind), path, 1,
                              {tsDefault, tsLarger, tsLargest, tsLargerStill}));
        }
    }
    Judge();
}
