/*
 * Checks the view that lists a farm's feeds: the grouped list with its commands, and the second
 * page with the table that prints and exports. The fixture builds a farm with six known feeds, one
 * of them grown by a crop, and opens a TFrameFeeds on it. The tests choose entries or trigger
 * commands, call AfterChange to bring the view up to date with the farm, and then compare the
 * farm, the selection and the undo log. The page last shown outlives the view, so the fixture goes
 * back to the first one when a test ends.
 */
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "shell/printing/PrintQueue.h"
#include "views/pasture/FrameFeed.h"
#include "views/pasture/FrameFeeds.h"
#include "views/pasture/PastureImages.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

using FeedsCol = TFrameFeeds;

// A farm of five classes of feed: two conserved, a cash crop, a forage crop
// that a crop grows, a bought feed and the milk of calves.
class FeedsView : public TPastureViewTest
{
protected:
    void SetUp() override
    {
        // The tests use this farm and not the base fixture's Farm, so the exact lists and row
        // counts below depend on nothing but this SetUp.
        Own = FarmData().AddFarm();
        Own->Clear();
        LoadFarmDefaults(*Own);
        TFeedList& feeds = Own->Feeds();
        // Cleared after the defaults are loaded, so that the farm holds exactly the six feeds
        // added below whatever the defaults bring.
        feeds.ClearWithoutUndo();
        // The feeds go in out of order, a bought feed first and Silage before Hay, so the order
        // the tests expect has to come from the list's own sorting.
        feeds.AddFeed(QStringLiteral("Nuts"), fcBuyOnly, QStringLiteral("tonnes"), 1000, 90, 11, 75, 0, 250,
                      0, 0, 0, 1);
        feeds.AddFeed(QStringLiteral("Silage"), fcConserved, QStringLiteral("tonnes DM"), 1000, 100, 10, 85,
                      3, 210, 0, 110, 1500, 0);
        // The table test reads this feed back. After the unit come unit size 25, dry matter 85,
        // energy 9.7, a figure the table leaves out, yield 100, cash price 8, cost per hectare 0
        // and cost per unit 3.8.
        feeds.AddFeed(QStringLiteral("Hay"), fcConserved, QStringLiteral("bales"), 25, 85, 9.7f, 100, 100, 8,
                      0, 3.8f, 1500, 1);
        feeds.AddFeed(QStringLiteral("Kale"), fcForage, QStringLiteral("tonnes DM"), 1000, 100, 11, 75, 12, 0,
                      1500, 0, 0, 0);
        feeds.AddFeed(QStringLiteral("Barley"), fcCashCrop, QStringLiteral("tonnes"), 1000, 100, 12.5f, 100,
                      5.5f, 340, 1800, 0, 0, 0);
        TFeed* milk = feeds.AddFeed(QStringLiteral("Colostrum/Milk"), fcCalfFeed, QStringLiteral("litres"), 1,
                                    12, 20, 100, 0, 0.5f, 0, 0, 0, 0);
        milk->SetIsMilk(true);
        Kale = feeds.FindByName(QStringLiteral("Kale"));
        TBlock* block = Own->Plans().Plans(0)->Blocks().AddItem();
        // The crop puts Kale in use, which is why the view opens with it selected and its Delete
        // button disabled. It has to be planted before the view opens.
        block->Crops().AddCrop(Kale);
        View = Open<TFrameFeeds>(Own);
    }
    // The page has to be changed while the view still exists, since the next view opens on the
    // page this one showed last.
    void TearDown() override
    {
        // Every test starts on the list page.
        View->PageControl1()->setCurrentIndex(0);
        View.reset();
    }
    TFeed* FeedNamed(const char* Name) const { return Own->Feeds().FindByName(QLatin1String(Name)); }
    // Selects the first entry with this caption, as a click on it would. A missing entry is a
    // non-fatal failure, so the test goes on with the old selection.
    void Choose(const char* Name)
    {
        for (int i = 0; i < View->MenuPanel1()->Count(); ++i)
            if (View->MenuPanel1()->Items(i)->Caption() == QLatin1String(Name)) {
                View->MenuPanel1()->Items(i)->SetSelected(true);
                return;
            }
        ADD_FAILURE() << "no entry " << Name;
    }
    // Gives null when no action has this text, so callers assert before they trigger it.
    QAction* NewMenuItem(const char* Caption) const
    {
        for (QAction* action : View->NewFeedMenu()->actions())
            if (action->text() == QLatin1String(Caption))
                return action;
        return nullptr;
    }

    // Own and Kale are not freed here: the farm was added to FarmData, and the feed lies in its
    // list.
    TFarm* Own = nullptr;
    TFeed* Kale = nullptr;
    std::unique_ptr<TFrameFeeds> View;
};

} // namespace

TEST_F(FeedsView, TheListGroupsTheFeedsByClassWithADividerBetween)
{
    // Brackets mark the selected entry, a star one in use, and "-" a divider. Within a class the
    // feeds go by name, so Hay comes before Silage.
    EXPECT_EQ(ListEntries(*View->MenuPanel1()), (QStringList{"Hay", "Silage", "-", "Barley", "-", "[Kale*]",
                                                             "-", "Nuts", "-", "Colostrum/Milk"}));
    const TMenuPanel& list = *View->MenuPanel1();
    // Dividers count as items, so the first feed of each class stands at 0, 3, 5, 7 and 9.
    EXPECT_EQ(list.Items(0)->ImageIndex(), piConservation);
    EXPECT_EQ(list.Items(3)->ImageIndex(), piCashCrop);
    EXPECT_EQ(list.Items(5)->ImageIndex(), piForageCrop);
    EXPECT_EQ(list.Items(7)->ImageIndex(), piBoughtFeed);
    EXPECT_EQ(list.Items(9)->ImageIndex(), piCalfFeed);
    EXPECT_TRUE(View->PageControl1()->tabBar()->isVisible());
    EXPECT_EQ(View->PageControl1()->tabText(0), "Feeds");
    EXPECT_EQ(View->PageControl1()->tabText(1), "Table");
    EXPECT_NE(dynamic_cast<TFrameFeed*>(View->ItemFrame()), nullptr);
}

TEST_F(FeedsView, AFeedInUseCannotBeDeletedNorACalfFeedDuplicated)
{
    // Nothing has been chosen yet; this is Kale, selected on opening because it is in use.
    EXPECT_FALSE(View->DeleteButton()->isEnabled()) << "a crop grows Kale";
    EXPECT_TRUE(View->DuplicateButton()->isEnabled());
    // The two limits are separate: a calf feed cannot be duplicated but can be deleted, while Kale
    // is the other way round. Hay, under neither limit, then shows that both buttons come back.
    Choose("Colostrum/Milk");
    EXPECT_FALSE(View->DuplicateButton()->isEnabled());
    EXPECT_FALSE(View->DuplicateMenuItem()->isEnabled());
    EXPECT_TRUE(View->DeleteButton()->isEnabled());
    Choose("Hay");
    EXPECT_TRUE(View->DuplicateButton()->isEnabled());
    EXPECT_TRUE(View->DeleteButton()->isEnabled());
}

TEST_F(FeedsView, EachClassHasItsNewCommandNamingTheFeedAfterIt)
{
    // Each command runs twice. The first feed takes the plain name and the second, finding it
    // taken, gets " 2". PostHarvest is the value a new feed of the class starts with: 1 for
    // Conservation and Feed Crop, 0 for the others.
    const struct
    {
        const char* Command;
        TFeedClass Class;
        const char* First;
        const char* Second;
        int PostHarvest;
    } cases[] = {{"Conservation", fcConserved, "Conservation", "Conservation 2", 1},
                 {"Cash Crop", fcCashCrop, "Cash Crop", "Cash Crop 2", 0},
                 {"Feed Crop", fcFeed, "Feed Crop", "Feed Crop 2", 1},
                 {"Forage Crop", fcForage, "Forage Crop", "Forage Crop 2", 0},
                 {"Bought Feed", fcBuyOnly, "Bought Feed", "Bought Feed 2", 0}};
    for (const auto& c : cases) {
        QAction* command = NewMenuItem(c.Command);
        ASSERT_NE(command, nullptr) << c.Command;
        for (const char* name : {c.First, c.Second}) {
            command->trigger();
            // The newest step is the last in the log, and it is named after the command, not after
            // the feed: both cash crops give "New Cash Crop".
            EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption,
                      QStringLiteral("New ") + QLatin1String(c.Command));
            // The new feed is looked for as the view's selection only after this update.
            AfterChange(*View);
            const TFeed* feed = FeedNamed(name);
            ASSERT_NE(feed, nullptr) << name;
            EXPECT_EQ(feed->FeedClass(), c.Class) << name;
            EXPECT_EQ(feed->PostHarvest(), c.PostHarvest) << name;
            EXPECT_EQ(View->SubObject(), feed) << name;
        }
    }
    EXPECT_TRUE(FeedNamed("Cash Crop")->SellSurplus());
    // The list stays sorted by class.
    for (int i = 1; i < Own->Feeds().Count(); ++i)
        EXPECT_LE(Own->Feeds().Feeds(i - 1)->FeedClassSortInt(), Own->Feeds().Feeds(i)->FeedClassSortInt())
            << i;
}

// There are two ways to a new feed: the button offers one command per class, with none for calf
// feeds, while the pop-up's single item makes a conserved feed named "Feed 1" that is numbered
// from the start.
TEST_F(FeedsView, TheButtonOnlyOpensTheMenuAndThePopUpsNewMakesAConservedFeed)
{
    EXPECT_EQ(View->NewButton()->text(), "New Feed");
    EXPECT_EQ(View->NewButton()->menu(), View->NewFeedMenu());
    QStringList commands;
    for (QAction* action : View->NewFeedMenu()->actions())
        commands << action->text();
    EXPECT_EQ(commands,
              (QStringList{"Conservation", "Cash Crop", "Feed Crop", "Forage Crop", "Bought Feed"}));

    EXPECT_EQ(View->NewMenuItem()->text(), "New Feed");
    View->NewMenuItem()->trigger();
    EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption, "New Feed");
    AfterChange(*View);
    const TFeed* feed = FeedNamed("Feed 1");
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->FeedClass(), fcConserved);
    EXPECT_EQ(feed->DM(), 100);
    EXPECT_EQ(feed->Utilisation(), 100);
    EXPECT_EQ(feed->PostHarvest(), 1);
    EXPECT_EQ(feed->Color(), 0x80FFFF);
    EXPECT_EQ(View->SubObject(), feed);
}

TEST_F(FeedsView, TheTableListsEveryFeedInClassBlocks)
{
    TFairReport& grid = *View->FairReport();
    EXPECT_EQ(RowOf(grid, 0, btColHeader, 0, FeedsCol::ColumnCount),
              (QStringList{"Name", "Class", "Units", "Unit Size", "Dry Matter", "Energy", "Default Yield",
                           "Cash Price", "Production Cost", ""}));
    EXPECT_EQ(RowOf(grid, 0, btColHeader, 1, FeedsCol::ColumnCount),
              (QStringList{"", "", "", "kg/unit", "%", "MJME/kgDM", "units/ha", "$", "$/ha", "$/unit"}));
    // The heading takes two rows, the name above and its unit below. No line is drawn between
    // them, so that they read as one cell.
    EXPECT_FALSE(CellOf(grid, 0, btColHeader, 0, FeedsCol::colDryMatter).FrameBottom);
    EXPECT_FALSE(CellOf(grid, 0, btColHeader, 1, FeedsCol::colDryMatter).FrameTop);
    EXPECT_EQ(grid.Data().RowCount(), 6);
    // A zero is shown as an empty cell: Hay was added with a cost per hectare of 0, and the column
    // before "3.80" is blank.
    EXPECT_EQ(RowOf(grid, 0, btData, 0, FeedsCol::ColumnCount),
              (QStringList{"Hay", "Conserved", "bales", "25", "85", "9.7", "100.0", "8.00", "", "3.80"}));
    QStringList classes;
    for (int r = 0; r < 6; ++r)
        classes << CellOf(grid, 0, btData, r, FeedsCol::colClass).Text;
    EXPECT_EQ(classes,
              (QStringList{"Conserved", "Conserved", "Cash Crop", "Forage Crop", "Bought", "Calf Feed"}));
    // Lines only where the class changes.
    const struct
    {
        // Rows 0 and 1 are the two conserved feeds, so the first has only the top line and the
        // second only the bottom one. Rows 2 and 5 are alone in their class and have both.
        int Row;
        bool Top;
        bool Bottom;
    } edges[] = {{0, true, false}, {1, false, true}, {2, true, true}, {5, true, true}};
    for (const auto& e : edges) {
        const TCellSeen cell = CellOf(grid, 0, btData, e.Row, FeedsCol::colUnits);
        EXPECT_EQ(cell.FrameTop, e.Top) << e.Row;
        EXPECT_EQ(cell.FrameBottom, e.Bottom) << e.Row;
        EXPECT_EQ(cell.State, csDisplay) << e.Row;
    }
}

TEST_F(FeedsView, TheTablePrintsAndExports)
{
    // The buttons are checked with the table page in front and the view refreshed.
    View->PageControl1()->setCurrentIndex(1);
    View->Refresh();
    for (const char* name : {"btnPrint", "btnExport"}) {
        QWidget* button = View->Toolbar()->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << name;
    }
    QStringList lines;
    View->GetCSV1(lines);
    // Two heading lines and six feeds, so the feed in table row r is line r + 2: Hay at 2 and the
    // milk at 7. Empty cells keep their commas, which is why the milk's line ends in two.
    ASSERT_EQ(lines.size(), 2 + 6);
    EXPECT_EQ(lines.at(2), "Hay,Conserved,bales,25,85,9.7,100.0,8.00,,3.80");
    EXPECT_EQ(lines.at(7), "Colostrum/Milk,Calf Feed,litres,1,12,20.0,,0.50,,");

    // The print queue is not the view's own and may already hold items, so the test looks for one
    // more than before and not for a fixed count.
    const int before = PrintInfo().Items().Count();
    View->AddToPrintQueue(true);
    ASSERT_EQ(PrintInfo().Items().Count(), before + 1);
    EXPECT_EQ(PrintInfo().Items().Last()->Heading(), View->Caption());
}

TEST_F(FeedsView, TheNextFeedsViewOpensOnThePageTheLastOneShowed)
{
    View->PageControl1()->setCurrentIndex(1);
    // The old view is destroyed before the next one opens, so the page number has to be kept
    // outside the view. Going back to page 0 afterwards shows that the first page is remembered
    // too and is not just the default.
    View.reset();
    View = Open<TFrameFeeds>(Own);
    EXPECT_EQ(View->PageControl1()->currentIndex(), 1);
    View->PageControl1()->setCurrentIndex(0);
    View.reset();
    View = Open<TFrameFeeds>(Own);
    EXPECT_EQ(View->PageControl1()->currentIndex(), 0);
}
