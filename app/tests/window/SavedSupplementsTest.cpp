// A save drops the supplements left empty: the full edition's supplement
// pages, whose lists and account held one, are pointed at what is left.

#include "app/tests/window/SampleWindow.h"
#include "controls/FairReport.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "shell/tests/DialogTesting.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/farm/FarmViews.h"
#include "views/pasture/FrameSupp.h"
#include "views/pasture/FrameSuppInventory.h"
#include "views/pasture/FrameSuppPercent.h"
#include "views/pasture/FrameSupplements.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/StockViews.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <vector>

namespace {

class SavedSupplements : public TSampleWindowTest
{
protected:
    void SetUp() override
    {
        File = FarmFolder() + QStringLiteral("/Standard Farm.rvx");
        ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx"), File));
        Open(File);
    }

    // Clicks the scenario's node in the tree.
    void SelectScenario(const TPlan& Plan)
    {
        QTreeWidget& tree = *Window->TreeView1();
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            if (Window->NodeObject(*it) != &Plan)
                continue;
            tree.scrollToItem(*it);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(*it).center());
            SettleChanges();
            return;
        }
        FAIL() << "no node of " << Plan.Name().toStdString();
    }
    TFrameSupplements* Supplements() const
    {
        return dynamic_cast<TFrameSupplements*>(Window->FrameDisplay());
    }

    QString File;
};

} // namespace

// A supplement made from the New menu and then given nothing (its share of
// demand typed as 0 takes its mark) is dropped by the save that follows at
// once, the user told first; the pages that listed and showed it read the
// scenario again, and the user goes on with them.
TEST_F(SavedSupplements, TheSupplementPagesLetGoOfWhatTheSaveDrops)
{
    TFarm& farm = *FarmData().Farms().Farms(0);
    TPlan* open = nullptr;
    for (int i = 0; i < farm.Plans().Count() && !open; ++i)
        if (!farm.Plans().Plans(i)->Locked())
            open = farm.Plans().Plans(i);
    ASSERT_NE(open, nullptr) << "a scenario that takes typing";
    TPlan& plan = *open;
    SelectScenario(plan);
    Choose(QStringLiteral("Supplements"));
    SettleChanges();
    TFrameSupplements* view = Supplements();
    ASSERT_NE(view, nullptr) << SelectedView().toStdString();
    view->PageControl1()->setCurrentIndex(TFrameSupplements::spInventory);
    TFrameSuppInventory& inventory = *view->FrameInventory();

    // A feed the scenario has no supplement of, from the New menu: one the
    // stock can be fed.
    QMenu* menu = inventory.btnNew()->menu();
    ASSERT_NE(menu, nullptr);
    QAction* item = nullptr;
    for (QAction* offered : menu->actions())
        if (const TFeed* fed = farm.Feeds().FindByName(offered->text());
            !item && fed && fed->FeedClass() != fcCashCrop)
            item = offered;
    ASSERT_NE(item, nullptr);
    const QString feed = item->text();
    item->trigger();
    SettleChanges();
    TSupplement* made = plan.Supps().FindByFeed(farm.Feeds().FindByName(feed));
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(inventory.SelSupp(), made);
    ASSERT_NE(inventory.FrameDisplay(), nullptr);
    ASSERT_EQ(inventory.FrameDisplay()->SelObject(), made);

    view->PageControl1()->setCurrentIndex(TFrameSupplements::spPercent);
    TFrameSuppPercent& percent = *view->FramePercent();
    const std::vector<TSupplement*>& columns = percent.FeedingSupps();
    const auto column = std::find(columns.begin(), columns.end(), made);
    ASSERT_NE(column, columns.end()) << "a new supplement is listed while empty";
    TypeIntoCell(*percent.FairReport(), 0, static_cast<int>(column - columns.begin()) + 1,
                 QStringLiteral("0"));
    ASSERT_FALSE(made->Marked()) << "its share typed";
    ASSERT_TRUE(made->IsEmpty());

    // Saved at once, before the change's refresh.
    UI.Entries.clear();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    // A farm of several scenarios names the supplement's.
    const QString named =
        farm.Plans().Count() > 1 ? feed + QStringLiteral(" (") + plan.Name() + QLatin1Char(')') : feed;
    EXPECT_EQ(Messages(),
              QStringList{named + QStringLiteral(" has nothing on hand, fed out, grown, bought or "
                                                 "sold: the supplement is not kept when the farm is "
                                                 "saved.")});
    EXPECT_EQ(plan.Supps().FindByFeed(farm.Feeds().FindByName(feed)), nullptr);
    EXPECT_TRUE(farm.Saved());
    EXPECT_EQ(std::find(columns.begin(), columns.end(), made), columns.end());
    EXPECT_NE(inventory.SelSupp(), made);
    if (inventory.FrameDisplay()) {
        EXPECT_NE(inventory.FrameDisplay()->SelObject(), made);
    }

    // The user goes on: the pages, another view and back.
    SettleChanges();
    percent.FairReport()->grab();
    view->PageControl1()->setCurrentIndex(TFrameSupplements::spInventory);
    inventory.grab();
    view->PageControl1()->setCurrentIndex(TFrameSupplements::spFinancial);
    SettleChanges();
    Choose(QStringLiteral("Supply/Demand"));
    SettleChanges();
    Choose(QStringLiteral("Supplements"));
    SettleChanges();
    ASSERT_NE(Supplements(), nullptr);
    EXPECT_EQ(Supplements()->FrameInventory()->NewItems().contains(feed), true) << "offered again";
}
