/*
 * Tests the supplement views without going through the main window: the account grid of one
 * supplement, and the plan view whose pages hold the inventory, the percent of demand and the
 * money. SetUp clears the crops from the first block; a test then puts supplements and amounts
 * into the plan, opens a view and reads its cells back by band, row and column. Typed cells and
 * clicked buttons write to the plan's supplements. Where edits must join the view's undo step,
 * OpenEditStep comes before them, and AfterChange or Refresh follows when other pages have to
 * catch up.
 */
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/printing/PrintQueue.h"
#include "views/pasture/FrameSupp.h"
#include "views/pasture/FrameSuppFinancial.h"
#include "views/pasture/FrameSuppInventory.h"
#include "views/pasture/FrameSuppPercent.h"
#include "views/pasture/FrameSupplements.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class SuppViews : public TPastureViewTest
{
protected:
    void SetUp() override
    {
        Plan = Farm->Plans().Plans(0);
        // No crop grows a supplement unless a test adds one.
        TBlock* block = Plan->Blocks().Blocks(0);
        // Item 0 is deleted until none is left, since the list closes up after each deletion.
        // Without this a crop's supplement would add rows the tests do not count on.
        while (block->Crops().Count() > 0)
            block->Crops().DeleteItem(0);
        ForgetSteps();
    }
    TSupplement* Supp(const char* FeedName)
    {
        TFeed* feed = Farm->Feeds().FindByName(QLatin1String(FeedName));
        EXPECT_NE(feed, nullptr) << FeedName;
        return Plan->Supps().FindOrCreateByFeed(feed);
    }
    // Turns a grid row into the month code the supplement's amounts are keyed by: row 0 is "Jul
    // 14", 201407, and row 2 is 201409.
    int Code(int Row) const { return Farm->Cal()->Display().Months().Months(Row)->Code(); }
    // Lists the top-level rows in order, with the current one in brackets, so one comparison
    // checks names, order and selection. A search for a plain name therefore misses the selected
    // row.
    static QStringList TreeRows(const TFrameSuppInventory& Page)
    {
        QStringList rows;
        for (int i = 0; i < Page.TreeView1()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = Page.TreeView1()->topLevelItem(i);
            rows << (item == Page.TreeView1()->currentItem()
                         ? QLatin1Char('[') + item->text(0) + QLatin1Char(']')
                         : item->text(0));
        }
        return rows;
    }
    // The window's step for an editable view: its edits undo together.
    static void OpenEditStep(TFrameDisplay& View)
    {
        // Both calls come before the edit: the step is opened under its name and the state to go
        // back to is saved.
        UndoLog.Add(QStringLiteral("Edit ") + View.Caption());
        FarmData().SaveSnapshot();
    }

    TPlan* Plan = nullptr;
};

using SuppCol = TFrameSupp;

} // namespace

TEST(SuppDecimals, TheDecimalsFollowTheSize)
{
    // Values around the limits: 0.5 gets three decimals, 1 and 9.99 two, 12.25 and 99.9 one, 100
    // and more none. The sign does not matter, and 0 is the exception below 1, with none.
    const std::pair<float, int> cases[] = {{0, 0},      {0.5f, 3},  {-0.5f, 3}, {1, 2},  {9.99f, 2},
                                           {12.25f, 1}, {99.9f, 1}, {100, 0},   {250, 0}};
    for (const auto& [value, decimals] : cases)
        EXPECT_EQ(SuppDecimals(value), decimals) << value;
}

// Amounts show in the feed's units with the decimals their size asks for,
// and typed amounts are written for the row's month.
TEST_F(SuppViews, TheGridShowsAndWritesTheAccount)
{
    TSupplement* hay = Supp("Hay small");
    hay->SetOpen(Code(0), 0.5f);
    hay->SetBought(Code(1), 12.25f);
    hay->SetBought(Code(2), 250);
    auto view = Open<TFrameSupp>(hay, 800, 500);
    TFairReport& grid = *view->FairReport();
    EXPECT_EQ(view->Caption(), "Hay small");
    EXPECT_EQ(CellOf(grid, 0, btColHeader, 0, SuppCol::scOpen).Text, "Hay small (bales)");
    EXPECT_EQ(RowOf(grid, 0, btColHeader, 1, SuppCol::SuppCols),
              (QStringList{"", "Open", "Buy", "Prod.", "Sell", "Feed", "Close"}));
    EXPECT_EQ(CellOf(grid, 0, btData, 0, SuppCol::scDate).Text, "Jul 14");
    EXPECT_EQ(CellOf(grid, 0, btData, 0, SuppCol::scOpen).Text, "0.500");
    // 12.25 lies halfway between 12.2 and 12.3 and has to come out rounded up.
    EXPECT_EQ(CellOf(grid, 0, btData, 1, SuppCol::scBuy).Text, "12.3");
    EXPECT_EQ(CellOf(grid, 0, btData, 2, SuppCol::scBuy).Text, "250");
    EXPECT_EQ(CellOf(grid, 0, btData, 3, SuppCol::scBuy).Text, "") << "0 is blank";
    EXPECT_EQ(CellOf(grid, 0, btTotal, 0, SuppCol::scDate).Text, "Total");
    // Opening and closing stock are not summed over the months: the total row repeats the opening
    // of row 0 and the closing of row 11.
    EXPECT_EQ(CellOf(grid, 0, btTotal, 0, SuppCol::scOpen).Text, "0.500");
    EXPECT_EQ(CellOf(grid, 0, btTotal, 0, SuppCol::scClose).Text,
              CellOf(grid, 0, btData, 11, SuppCol::scClose).Text);

    TypeIntoCell(grid, 0, btData, 4, SuppCol::scBuy, QStringLiteral("3"));
    EXPECT_FLOAT_EQ(hay->Bought(Code(4)), 3);
    TypeIntoCell(grid, 0, btData, 5, SuppCol::scFeed, QStringLiteral("2"));
    EXPECT_FLOAT_EQ(hay->FedOut(Code(5), false), 2);
    TypeIntoCell(grid, 0, btData, 0, SuppCol::scOpen, QStringLiteral("4"));
    EXPECT_FLOAT_EQ(hay->Open(Code(0)), 4);
    TypeIntoCell(grid, 0, btData, 6, SuppCol::scSell, QStringLiteral("abc"));
    EXPECT_TRUE(WasShown(UI, QStringLiteral("\"abc\" is not a valid number")));
    EXPECT_FLOAT_EQ(hay->Sold(Code(6)), 0);
}

// Which cells take typing: the first month's opening stock only; a forage
// trades only in months that already trade, a cash crop is never fed; a
// locked plan takes nothing and cannot be cleared.
TEST_F(SuppViews, WhichCellsAreEditable)
{
    TSupplement* kale = Supp("Kale");
    // The purchase in row 3 makes it a month that trades, so row 3 takes a typed purchase and row
    // 2 does not.
    kale->SetBought(Code(3), 1);
    kale->SetMarked(true);
    auto view = Open<TFrameSupp>(kale, 800, 500);
    TFairReport& grid = *view->FairReport();
    // Reads the grid afresh on each call, so the same lambda serves for barley once SetSelObject
    // has switched the view.
    const auto editable = [&grid](int Row, int Col) {
        return CellOf(grid, 0, btData, Row, Col).State == csEditable;
    };
    EXPECT_TRUE(editable(0, SuppCol::scOpen));
    EXPECT_FALSE(editable(1, SuppCol::scOpen));
    EXPECT_NE(CellOf(grid, 0, btData, 0, SuppCol::scOpen).Color, clWhite)
        << "a forage's opening keeps its colour";
    EXPECT_FALSE(editable(2, SuppCol::scBuy));
    EXPECT_TRUE(editable(3, SuppCol::scBuy));
    EXPECT_FALSE(editable(2, SuppCol::scSell));
    EXPECT_TRUE(editable(2, SuppCol::scFeed));
    EXPECT_FALSE(editable(2, SuppCol::scProduced));
    EXPECT_FALSE(editable(2, SuppCol::scClose));

    TSupplement* barley = Supp("Barley Grain");
    view->SetSelObject(barley);
    EXPECT_TRUE(editable(2, SuppCol::scBuy));
    EXPECT_TRUE(editable(2, SuppCol::scSell));
    EXPECT_FALSE(editable(2, SuppCol::scFeed));
    EXPECT_TRUE(view->btnClear()->isEnabled());

    view->SetLocked(true);
    // Row 0 is used because its opening stock is editable when the plan is not locked.
    for (int col = 0; col < SuppCol::SuppCols; ++col)
        EXPECT_FALSE(editable(0, col)) << col;
    EXPECT_FALSE(view->btnClear()->isEnabled());
}

TEST_F(SuppViews, ColostrumIsBoughtIntoAVatAndClearIsOneStep)
{
    TSupplement* hay = Supp("Hay small");
    // The feed's name alone turns the "Buy" heading into "Vat", so renaming hay before the view
    // opens is enough.
    hay->Feed()->SetName(QStringLiteral("Colostrum/Milk"));
    hay->SetOpen(Code(0), 5);
    hay->SetBought(Code(2), 7);
    ForgetSteps();
    auto view = Open<TFrameSupp>(hay, 800, 500);
    EXPECT_EQ(CellOf(*view->FairReport(), 0, btColHeader, 1, SuppCol::scBuy).Text, "Vat");
    // Clear opens a step of its own, so no OpenEditStep is needed, and one undo brings back both
    // the opening 5 and the purchase of 7.
    QTest::mouseClick(view->btnClear(), Qt::LeftButton);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), "Clear Colostrum/Milk");
    EXPECT_FLOAT_EQ(hay->OpenOnHand(), 0);
    EXPECT_FLOAT_EQ(hay->Bought(Code(2)), 0);
    UndoLast();
    EXPECT_FLOAT_EQ(hay->OpenOnHand(), 5);
    EXPECT_FLOAT_EQ(hay->Bought(Code(2)), 7);
}

// Without supplements: an empty tree, no account, only "Month" on the
// percent page. New lists the feed's supplement at once, selected and
// empty; cash crops are kept off the percent page.
TEST_F(SuppViews, NewSupplementsAreListedAtOnce)
{
    // With the crops gone, Refresh leaves the plan without supplements; the assertion below guards
    // this empty start.
    Plan->Supps().Refresh();
    ASSERT_EQ(Plan->Supps().Count(), 0);
    auto view = Open<TFrameSupplements>(Plan, 1000, 600);
    TFrameSuppInventory& inventory = *view->FrameInventory();
    EXPECT_TRUE(TreeRows(inventory).isEmpty());
    EXPECT_EQ(inventory.FrameDisplay(), nullptr);
    EXPECT_FALSE(inventory.btnDelete1()->isEnabled());
    TFairReport& percent = *view->FramePercent()->FairReport();
    EXPECT_EQ(percent.Groups(0).Data().ColCount(), 1);
    EXPECT_EQ(CellOf(percent, 0, btColHeader, 0, 0).Text, "Month");
    const QStringList offered = inventory.NewItems();
    ASSERT_TRUE(offered.contains(QStringLiteral("Kale")));
    ASSERT_TRUE(offered.contains(QStringLiteral("Barley Grain")));

    OpenEditStep(*view);
    inventory.NewSupplement(static_cast<int>(offered.indexOf(QStringLiteral("Kale"))));
    // Checked without AfterChange, so the tree and the account must be up to date when
    // NewSupplement returns.
    EXPECT_EQ(TreeRows(inventory), QStringList{"[Kale]"});
    ASSERT_NE(inventory.FrameDisplay(), nullptr);
    EXPECT_EQ(inventory.FrameDisplay()->Supp()->Feed()->Name(), "Kale");
    for (int col = SuppCol::scOpen; col < SuppCol::SuppCols; ++col)
        EXPECT_EQ(CellOf(*inventory.FrameDisplay()->FairReport(), 0, btTotal, 0, col).Text, "") << col;
    EXPECT_FALSE(inventory.NewItems().contains(QStringLiteral("Kale"))) << "listed: no longer offered";

    // Kale has left the list, so positions taken from offered may be off by one; the index is
    // looked up anew.
    inventory.NewSupplement(static_cast<int>(inventory.NewItems().indexOf(QStringLiteral("Barley Grain"))));
    AfterChange(*view);
    EXPECT_EQ(TreeRows(inventory), (QStringList{"Kale", "[Barley Grain]"}));
    ASSERT_EQ(view->FramePercent()->FeedingSupps().size(), 1u);
    EXPECT_EQ(CellOf(percent, 0, btColHeader, 1, 1).Text, "Kale");
    EXPECT_EQ(view->FrameFinancial()->FairReport()->Groups(0).Data().RowCount(), 2);

    inventory.SelectRow(0);
    EXPECT_EQ(TreeRows(inventory), (QStringList{"[Kale]", "Barley Grain"}));
    EXPECT_EQ(inventory.FrameDisplay()->Caption(), "Kale");
}

// A supplement that a crop produces stays: only its crop takes it away.
// Deleting another undoes with the view's step; a locked plan neither adds
// nor deletes.
TEST_F(SuppViews, DeletingSupplements)
{
    TBlock* block = Plan->Blocks().Blocks(0);
    block->Paddocks().SetArea(40);
    TCrop* crop = block->Crops().AddItem();
    crop->SetDate1(EncodeDate(2014, 9, 1));
    crop->SetDate2(EncodeDate(2014, 12, 1));
    crop->SetArea(10);
    crop->SetFeed(Farm->Feeds().FindByName(QStringLiteral("Pasture Silage")));
    // Area 10 at a raw yield of 3 per hectare makes the silage's production greater than 0, and
    // that is what disables its delete button.
    crop->SetRawYieldPerHa(3);
    TSupplement* hay = Supp("Hay small");
    hay->SetOpen(Code(0), 20);
    ForgetSteps();
    auto view = Open<TFrameSupplements>(Plan, 1000, 600);
    TFrameSuppInventory& inventory = *view->FrameInventory();
    const QStringList rows = TreeRows(inventory);
    ASSERT_EQ(rows.size(), 2) << rows.join(QLatin1Char(',')).toStdString();
    // The tree's order is not assumed: with hay in row 0 this gives 1, else 0, and 1 - produced is
    // hay's row either way.
    const int produced = rows[0].contains(QStringLiteral("Hay small")) ? 1 : 0;
    inventory.SelectRow(produced);
    ASSERT_GT(inventory.SelSupp()->Periods().All()->Produced(), 0);
    EXPECT_FALSE(inventory.btnDelete1()->isEnabled());

    inventory.SelectRow(1 - produced);
    EXPECT_EQ(inventory.SelSupp(), hay);
    EXPECT_TRUE(inventory.btnDelete1()->isEnabled());
    OpenEditStep(*view);
    QTest::mouseClick(inventory.btnDelete1(), Qt::LeftButton);
    AfterChange(*view);
    EXPECT_EQ(Plan->Supps().FindByFeed(Farm->Feeds().FindByName(QStringLiteral("Hay small"))), nullptr);
    EXPECT_EQ(TreeRows(inventory).size(), 1);
    UndoLast();
    // The tree is refreshed by hand after the undo. The supplement is then looked up again by its
    // feed, because the object behind hay was deleted.
    view->Refresh();
    EXPECT_EQ(TreeRows(inventory).size(), 2);
    TSupplement* back = Plan->Supps().FindByFeed(Farm->Feeds().FindByName(QStringLiteral("Hay small")));
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->OpenOnHand(), 20);

    view->SetLocked(true);
    // TreeRows puts brackets round the current row, so hay is found by its plain name only while
    // it is not selected; otherwise the earlier row number is used. Hay could be deleted before,
    // so it is the lock that now disables the button.
    inventory.SelectRow(TreeRows(inventory).indexOf(QStringLiteral("Hay small")) >= 0
                            ? static_cast<int>(TreeRows(inventory).indexOf(QStringLiteral("Hay small")))
                            : 1 - produced);
    EXPECT_FALSE(inventory.btnDelete1()->isEnabled());
    EXPECT_FALSE(inventory.btnNew()->isEnabled());
    ASSERT_NE(inventory.FrameDisplay(), nullptr);
    EXPECT_FALSE(inventory.FrameDisplay()->btnClear()->isEnabled());
}

// A share typed on the percent page is the supplement's share of demand
// and ends its mark; the financial total adds the listed supplements.
TEST_F(SuppViews, PercentAndFinancialPages)
{
    TMob* ewes = Plan->Enterprises().Enterprises(0)->Mobs().Mobs(0);
    ewes->Events().Initial().SetBaseNumber(400);
    ewes->Events().Initial().Adult().SetLiveWt(60);
    TSupplement* hay = Supp("Hay small");
    hay->SetOpen(Code(0), 200);
    hay->SetBought(Code(2), 50);
    TSupplement* kale = Supp("Kale");
    kale->SetMarked(true);
    TSupplement* barley = Supp("Barley Grain");
    barley->SetBought(Code(1), 3);
    barley->SetSold(Code(4), 2);
    auto view = Open<TFrameSupplements>(Plan, 1000, 600);
    view->PageControl1()->setCurrentIndex(TFrameSupplements::spPercent);
    TFrameSuppPercent& percentPage = *view->FramePercent();
    TFairReport& percent = *percentPage.FairReport();
    ASSERT_EQ(percentPage.FeedingSupps().size(), 2u) << "no cash crop";
    // Supplement i stands in column i + 1, after the months: kale first means column 1, else
    // column 2.
    const int kaleCol = percentPage.FeedingSupps()[0] == kale ? 1 : 2;
    TypeIntoCell(percent, 0, btData, 3, kaleCol, QStringLiteral("10"));
    EXPECT_NEAR(kale->TotalPctOfDemand(Code(3)), 10, 0.05);
    EXPECT_FALSE(kale->Marked());
    AfterChange(*view);
    EXPECT_EQ(CellOf(percent, 0, btData, 3, kaleCol).Text, "10.0");

    view->PageControl1()->setCurrentIndex(TFrameSupplements::spFinancial);
    TFairReport& money = *view->FrameFinancial()->FairReport();
    const int rows = money.Groups(0).Data().RowCount();
    ASSERT_EQ(rows, 3);
    // Recomputes each total from the unrounded values, finding the supplement by the feed name in
    // column 0. Only the sum is rounded: 0.4 + 0.4 = 0.8 shows as 1, where rounding first would
    // give 0. A sum of exactly 0 is blank.
    for (int col = TFrameSuppFinancial::fcOpenValue; col <= TFrameSuppFinancial::fcIncome; ++col) {
        double sum = 0;
        for (int r = 0; r < rows; ++r)
            sum += TFrameSuppFinancial::Value(
                *Plan->Supps().FindByFeed(Farm->Feeds().FindByName(CellOf(money, 0, btData, r, 0).Text)),
                col);
        EXPECT_EQ(CellOf(money, 0, btTotal, 0, col).Text, sum == 0 ? QString() : QString::number(sum, 'f', 0))
            << col;
    }
    // Keeps the loop from passing on blanks alone: barley's sale of 2 must give an income.
    EXPECT_NE(CellOf(money, 0, btTotal, 0, TFrameSuppFinancial::fcIncome).Text, "") << "barley is sold";
    QStringList lines;
    view->GetCSV1(lines);
    // 2 + 3 + 1 = 6 lines: the page on top is now the financial one, with its three supplements.
    EXPECT_EQ(lines.size(), 2 + rows + 1) << "the page shown exports";
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    EXPECT_GT(PrintInfo().Items().Count(), before);
}

// The caption over the supplements is never shrunk: over a single one its
// column widens until the caption is whole.
TEST_F(SuppViews, ThePercentCaptionIsWholeOverASingleSupplement)
{
    Supp("Hay small")->SetOpen(Code(0), 200);
    auto view = Open<TFrameSupplements>(Plan, 1000, 600);
    view->PageControl1()->setCurrentIndex(TFrameSupplements::spPercent);
    TFrameSuppPercent& page = *view->FramePercent();
    ASSERT_EQ(page.FeedingSupps().size(), 1u);
    TFairReport& grid = *page.FairReport();
    // Paints the grid first, so the rectangles measured below belong to a grid that has been
    // drawn.
    grid.grab();
    TFairReportBand& header = *grid.BandOf(0, btColHeader);
    const TCellSeen caption = CellOf(grid, 0, btColHeader, 0, 1);
    ASSERT_EQ(caption.Text, QStringLiteral("Percent of total demand in each month"));
    // Has to match the header's own font, or the caption's width would be measured for other text.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(RuveloPersist().ScreenText());
    font.setBold(true);
    // CellRect takes column before row, the reverse of CellOf: column 1, row 0 is the caption.
    EXPECT_GE(grid.CellRect(header, 1, 0, true).width(), QFontMetrics(font).horizontalAdvance(caption.Text));
    // The data column lines up under it.
    TFairReportBand& data = *grid.BandOf(0, btData);
    EXPECT_EQ(grid.CellRect(data, 1, 0, true).right(), grid.CellRect(header, 1, 1, true).right());
    EXPECT_EQ(grid.CellRect(header, 1, 0, true).right(), grid.CellRect(header, 1, 1, true).right());
}

TEST_F(SuppViews, TheLastPageReopensAndClosingUnmarks)
{
    TSupplement* kale = Supp("Kale");
    kale->SetMarked(true);
    {
        // The inner scope ends the view's life, which is the closing that removes the mark.
        auto view = Open<TFrameSupplements>(Plan, 1000, 600);
        view->PageControl1()->setCurrentIndex(TFrameSupplements::spFinancial);
    }
    EXPECT_FALSE(kale->Marked());
    auto view = Open<TFrameSupplements>(Plan, 1000, 600);
    EXPECT_EQ(view->PageControl1()->currentIndex(), TFrameSupplements::spFinancial);
    // The last page outlives the view, so it is set back to the inventory page for views opened
    // later.
    view->PageControl1()->setCurrentIndex(TFrameSupplements::spInventory);
}
