/*
 * Runs the stock reconciliation view in the program's main window over the sample farm, and checks
 * its two tabs: the year's movements for each stock class, and the head count by month. Most tests
 * open the plan, click the view's boxes and read the grid's cells back, so view, grid and row list
 * must agree on the order of rows. Others reopen the view, narrow it to an enterprise, export and
 * print it, or change the class scheme through its dialog. The last fixture works without the
 * window, on a view of its own, to see what happens when a head count overflows.
 */
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/undo/Clock.h"
#include "events/acquire/Purchase.h"
#include "finance/dump/DumpCommand.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "pasture/periods/FarmPeriodList.h"
#include "shell/dialogs/StockClasses.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/DialogTesting.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/stock/FrameStockRec.h"
#include "views/stock/StockViews.h"
#include "views/stock/tests/EventsTesting.h"
#include "views/stock/tests/ReportTesting.h"

#include <QCheckBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// These numbers serve both as the tab to go to and as the index of the grid's group, and SelGroup
// gives the same number back.
constexpr int StockRecTab = 0;
constexpr int StockByMonthTab = 1;

// The standard sample farm open in the program, its plan's "Stock Rec."
// shown over the sample's twelve months from July.
class StockRec : public TMainWindowTest
{
protected:
    // The view's boxes and tab outlive the view itself, so they are reset before the program
    // starts and again after each test; otherwise one test's clicks would change the next one's
    // figures. The stock views are registered before Open asks for one by name.
    void SetUp() override
    {
        TFrameStockRec::ResetSavedOptions();
        Start({QStringLiteral(RUVELO_SAMPLE_FARM)});
        RegisterStockViews(Window->ViewMap());
        ASSERT_NE(FarmData().Current(), nullptr);
        Plan = FarmData().Current()->Plans().Plans(0);
        Open(Plan);
    }
    void TearDown() override { TFrameStockRec::ResetSavedOptions(); }
    void Open(TUndoObject* Object)
    {
        Show(Object);
        Choose(QStringLiteral("Stock Rec."));
    }
    // Null when the window shows some other view, as after choosing Properties. Grid and RowOf use
    // the result unchecked, so a test asserts it first.
    TFrameStockRec* View() const { return dynamic_cast<TFrameStockRec*>(Window->FrameDisplay()); }
    TFairReport& Grid() const { return *View()->FairReport(); }
    // Gives -1 if no row has the caption. The row is looked up in the first tab, but it also holds
    // for the months tab and for the view's row list, since all three share one order.
    int RowOf(const QString& Caption) const
    {
        return static_cast<int>(Column(Grid(), StockRecTab, btData, 0).indexOf(Caption));
    }

    TPlan* Plan = nullptr;
};

TEST_F(StockRec, ThePlansSpeciesInTurnWithTheirTotalsAndOneSeparator)
{
    ASSERT_NE(View(), nullptr);
    const QStringList captions = Column(Grid(), StockRecTab, btData, 0);
    // The expected order is the sheep classes, Total Sheep, one blank row, the beef classes and
    // Total Beef. The separator is therefore at sheep + 1, and a beef total beyond sheep + 2
    // proves at least one beef class between.
    const int sheep = static_cast<int>(captions.indexOf(QStringLiteral("Total Sheep")));
    const int beef = static_cast<int>(captions.indexOf(QStringLiteral("Total Beef")));
    ASSERT_GT(sheep, 0);
    EXPECT_EQ(beef, captions.size() - 1) << "the rows end with the beef total";
    EXPECT_EQ(captions.count(QString()), 1) << "one separator";
    EXPECT_TRUE(captions.at(sheep + 1).isEmpty());
    EXPECT_GT(beef, sheep + 2) << "beef classes between";
    const TStockRecRowList& rows = View()->Rows();
    EXPECT_TRUE(rows.Rows(sheep + 1)->IsBlank());
    EXPECT_TRUE(ReadCell(Grid(), StockRecTab, btData, sheep + 1, 3).Shaded);
    // Column 11 is Close, the last of the twelve.
    EXPECT_TRUE(ReadCell(Grid(), StockRecTab, btData, sheep, 11).Bold);
    EXPECT_FALSE(ReadCell(Grid(), StockRecTab, btData, 0, 11).Bold);

    EXPECT_EQ(Row(Grid(), StockRecTab, btColHeader, 0),
              (QStringList{"Stock Class", "Open", "Aged", "", "Wean", "Die", "Buy", "Sell", "Transfer", "",
                           "Adjust", "Close"}));
    // The second header line splits two headings of the first: Out and In stand in columns 2 and 3
    // under Aged, In and Out in columns 8 and 9 under Transfer.
    EXPECT_EQ(Row(Grid(), StockRecTab, btColHeader, 1).mid(2, 8),
              (QStringList{"Out", "In", "", "", "", "", "In", "Out"}));
    const QStringList heads = Row(Grid(), StockByMonthTab, btColHeader, 0);
    // The class name and twelve months.
    ASSERT_EQ(heads.size(), 13);
    EXPECT_EQ(heads.first(), QStringLiteral("Stock Class"));
    EXPECT_EQ(heads.at(1), QStringLiteral("31 Jul"));
    EXPECT_EQ(heads.last(), QStringLiteral("30 Jun"));

    // Nothing is editable, in either tab.
    EXPECT_TRUE(Grid().ReadOnly());
    for (int group : {StockRecTab, StockByMonthTab})
        for (int r = 0; r < rows.Count(); ++r)
            for (int c = 0; c < Grid().Groups(group).Data().ColCount(); ++c)
                ASSERT_FALSE(ReadCell(Grid(), group, btData, r, c).Editable) << group << " " << r << " " << c;
}

TEST_F(StockRec, WithoutOffFarmMobsTheMonthsMatchTheDataDump)
{
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(View()->cbxOffFarm()->isChecked()) << "included at the program's start";
    QTest::mouseClick(View()->cbxOffFarm(), Qt::LeftButton);
    EXPECT_FALSE(View()->cbxOffFarm()->isChecked());
    const int sheep = RowOf(QStringLiteral("Total Sheep"));
    const int beef = RowOf(QStringLiteral("Total Beef"));
    ASSERT_GE(sheep, 0);
    ASSERT_GE(beef, 0);
    // In the months tab column 1 is the end of July and column 12 the end of June.
    EXPECT_EQ(CellText(Grid(), StockByMonthTab, btData, sheep, 1), QStringLiteral("3477"));
    EXPECT_EQ(CellText(Grid(), StockByMonthTab, btData, sheep, 12), QStringLiteral("3614"));
    EXPECT_EQ(CellText(Grid(), StockByMonthTab, btData, beef, 1), QStringLiteral("1078"));
    EXPECT_EQ(CellText(Grid(), StockByMonthTab, btData, beef, 12), QStringLiteral("1176"));
    // The last month closes the range.
    EXPECT_EQ(CellText(Grid(), StockRecTab, btData, sheep, 11), QStringLiteral("3614"));
    // Every class row reconciles: what it opened with and what came and
    // went make what it closed with.
    const TStockRecRowList& rows = View()->Rows();
    // Goes through all rows, so the totals and the blank separator must balance too. The two sides
    // may differ by up to 2 head.
    for (int r = 0; r < rows.Count(); ++r) {
        const TStockRecRow& row = *rows.Rows(r);
        EXPECT_NEAR(row.Open() + row.AgeIn() - row.AgeOut() + row.Wean() - row.Die() + row.Buy() -
                        row.Sell() + row.TrIn() - row.TrOut() + row.Adjust(),
                    row.Close(), 2)
            << row.Caption().toStdString();
    }
}

TEST_F(StockRec, InitialAgeingMovesTheFirstMonthBetweenOpenAndAgedIn)
{
    ASSERT_NE(View(), nullptr);
    const TStockRecRowList& rows = View()->Rows();
    // A class that animals age into in the first month.
    const int first = Plan->Farm()->Cal()->Display().Start1Code();
    // Looks for the first class row with animals ageing in during the first month. The loop ends
    // as soon as a row is found, so firstAgeIn keeps that row's count and is not overwritten by
    // the next.
    int row = -1;
    int firstAgeIn = 0;
    for (int r = 0; r < rows.Count() && row < 0; ++r) {
        const TStockRecRow& line = *rows.Rows(r);
        if (line.IsBlank() || line.IsTotal())
            continue;
        TDemandData& month = Plan->Periods().MonthsByCode(first, 0)->Data();
        firstAgeIn = TStockRecRow::HeadCount(
            month.StockClasses1().FindOrCreateByName(line.Caption())->Stock(true).AgeIn().Count());
        if (firstAgeIn > 0)
            row = r;
    }
    ASSERT_GE(row, 0) << "the sample ages a class in in July";
    // Reads the row afresh at each call, once before the click and once after it.
    const auto counts = [&] { return Row(Grid(), StockRecTab, btData, row); };
    const QStringList without = counts();
    QTest::mouseClick(View()->cbxInitialAgeing(), Qt::LeftButton);
    ASSERT_TRUE(View()->cbxInitialAgeing()->isChecked());
    const QStringList with = counts();
    EXPECT_EQ(with.at(0), without.at(0));
    // The box moves the same animals from one column to the other. If 50 age in during July, an
    // Open of 200 becomes 150 and an Aged In of 0 becomes 50, so Close cannot change. Each may be
    // 1 head out. A blank cell reads as 0 here.
    EXPECT_NEAR(with.at(1).toInt() + firstAgeIn, without.at(1).toInt(), 1) << "Open without the first month";
    EXPECT_NEAR(with.at(3).toInt() - firstAgeIn, without.at(3).toInt(), 1) << "Aged In with it";
    EXPECT_EQ(with.at(11), without.at(11)) << "Close is the same either way";
}

TEST_F(StockRec, TheTabAndBothBoxesComeBackWhenReopened)
{
    ASSERT_NE(View(), nullptr);
    QTest::mouseClick(View()->cbxInitialAgeing(), Qt::LeftButton);
    QTest::mouseClick(View()->cbxOffFarm(), Qt::LeftButton);
    View()->GoToTab(StockByMonthTab);
    // Choosing another view takes this one off the window, and the next choice has to bring the
    // options back from where they were saved.
    Choose(QStringLiteral("Properties"));
    EXPECT_EQ(View(), nullptr);
    Choose(QStringLiteral("Stock Rec."));
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->cbxInitialAgeing()->isChecked());
    EXPECT_FALSE(View()->cbxOffFarm()->isChecked());
    EXPECT_EQ(Grid().SelGroup(), StockByMonthTab);
    const TStockRecRow* total = View()->Rows().Rows(RowOf(QStringLiteral("Total Sheep")));
    // The same July figure as in the months tab without off-farm mobs, so the box was restored
    // before the rows were counted and not just ticked.
    EXPECT_EQ(total->GetByMonth(Plan->Farm()->Cal()->Display().Start1Code()), 3477) << "read with the boxes";
}

TEST_F(StockRec, AnEnterpriseShowsItsOwnSpeciesOnlyAndFifteenMonthsTheirInitials)
{
    TEnterprise* beef = nullptr;
    // Takes the plan's first beef enterprise.
    for (int e = 0; e < Plan->Enterprises().Count() && !beef; ++e)
        if (Plan->Enterprises().Enterprises(e)->Species() == spBeef)
            beef = Plan->Enterprises().Enterprises(e);
    ASSERT_NE(beef, nullptr);
    Open(beef);
    ASSERT_NE(View(), nullptr);
    const QStringList captions = Column(Grid(), StockRecTab, btData, 0);
    EXPECT_EQ(captions.count(QString()), 0) << "one species, no separator";
    EXPECT_EQ(captions.last(), QStringLiteral("Total Beef"));

    TCalendar& calendar = *Plan->Farm()->Cal();
    // The calendar is changed behind the view's back, so the view is refreshed by hand. Fifteen
    // months and the class name make 16 columns, and the headings shrink from "31 Jul" to "J".
    calendar.Run().SetCount(15);
    calendar.Display().SetCount(15);
    View()->Refresh();
    const QStringList heads = Row(Grid(), StockByMonthTab, btColHeader, 0);
    ASSERT_EQ(heads.size(), 16);
    EXPECT_EQ(heads.mid(1, 4), (QStringList{"J", "A", "S", "O"}));
    EXPECT_EQ(Grid().Groups(StockByMonthTab).Data().ColCount(), 16);
}

TEST_F(StockRec, ExportAndPrintTakeBothTabs)
{
    ASSERT_NE(View(), nullptr);
    const QString csv = View()->CSV();
    EXPECT_TRUE(csv.contains(QStringLiteral("Total Sheep")));
    EXPECT_TRUE(csv.contains(QStringLiteral("Stock Class")));
    // The queue may already hold blocks, so the test counts what is added.
    const int before = PrintInfo().Items().Count();
    View()->AddToPrintQueue(true);
    EXPECT_EQ(PrintInfo().Items().Count() - before, 2) << "a block a tab";
}

// The picture in docs: the sample farm's plan with its stock
// reconciliation. Made only when RUVELO_SCREENSHOT_DIR names a folder.
TEST_F(StockRec, Picture)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    Window->resize(1300, 700);
    Open(Plan);
    ASSERT_NE(View(), nullptr);
    Keep(Grab(*Window), QStringLiteral("stock-rec"));
}

// A scheme the user starts in the window and makes current with only its
// ewes' line filled in: every other line has no classes. The user hears
// which lines the built-in scheme's stand in for, and the reconciliation
// still counts every animal of the farm with its species, month by month.
TEST_F(StockRec, ASchemeWithLinesLeftOutStillCountsEveryAnimal)
{
    ASSERT_NE(View(), nullptr);
    // Joins both total rows, all their months included, into two strings, so comparing them before
    // and after covers each month at once. A lambda that returns a value cannot use the fatal
    // ASSERT macros, so a missing row is reported with EXPECT and stands as an empty text.
    const auto totals = [this] {
        QStringList texts;
        for (const QString& total : {QStringLiteral("Total Sheep"), QStringLiteral("Total Beef")}) {
            const int row = RowOf(total);
            EXPECT_GE(row, 0) << total.toStdString();
            texts << (row < 0 ? QString() : Row(Grid(), StockByMonthTab, btData, row).join(QLatin1Char('|')));
        }
        return texts;
    };
    const QStringList before = totals();
    ASSERT_TRUE(before.front().startsWith(QStringLiteral("Total Sheep|3477|")))
        << before.front().toStdString();
    ASSERT_TRUE(before.back().startsWith(QStringLiteral("Total Beef|1078|"))) << before.back().toStdString();

    const auto node = [](const QTreeWidget& Tree, const QString& Caption) -> QTreeWidgetItem* {
        for (int i = 0; i < Tree.topLevelItemCount(); ++i)
            if (Tree.topLevelItem(i)->text(0) == Caption)
                return Tree.topLevelItem(i);
        ADD_FAILURE() << "no node " << Caption.toStdString();
        return nullptr;
    };
    // The handler must stand ready before the menu command opens the dialog. It starts a scheme,
    // selects it and its Ewes line, types three classes into the first rows, makes the scheme
    // current and accepts.
    TWhenShown<TfrmStockClasses> user([&node](TfrmStockClasses& Dialog) {
        Dialog.btnNew()->trigger();
        Dialog.TreeViewSchemes()->setCurrentItem(
            node(*Dialog.TreeViewSchemes(), QStringLiteral("<New Scheme>")));
        Dialog.TreeViewLines()->setCurrentItem(node(*Dialog.TreeViewLines(), QStringLiteral("Ewes")));
        TFairReport& rules = *Dialog.FairReport1();
        TypeIntoCell(rules, 0, 1, QStringLiteral("lamb"));
        TypeIntoCell(rules, 1, 1, QStringLiteral("hogget"));
        TypeIntoCell(rules, 2, 1, QStringLiteral("ewe"));
        Dialog.btnSelect()->trigger();
        Dialog.accept();
    });
    // Cleared so that the one message expected below can only come from this change of scheme.
    UI.Entries.clear();
    Command("itmStockClasses")->trigger();
    ASSERT_TRUE(user.Shown());
    // The change is allowed to settle before the messages and the view are read.
    SettleChanges();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().front().startsWith(QStringLiteral(
        "The stock class scheme \"<New Scheme>\" cannot count every animal with its species by "
        "its own lines: the lines Rams, Wethers, Mixed Sheep, Heifers/Cows,")))
        << Messages().front().toStdString();
    ASSERT_NE(View(), nullptr);
    EXPECT_GE(RowOf(QStringLiteral("Hogget")), 0) << "the scheme's own classes";
    EXPECT_EQ(RowOf(QStringLiteral("?")), -1);
    const QStringList after = totals();
    // The classes are different now, but the totals of both species must be the same in each
    // month.
    EXPECT_EQ(after, before);

    // On with the window: the built-in scheme made current again.
    TWhenShown<TfrmStockClasses> back([&node](TfrmStockClasses& Dialog) {
        Dialog.TreeViewSchemes()->setCurrentItem(
            node(*Dialog.TreeViewSchemes(), QStringLiteral("Ruvelo Default")));
        Dialog.btnSelect()->trigger();
        Dialog.accept();
    });
    UI.Entries.clear();
    Command("itmStockClasses")->trigger();
    ASSERT_TRUE(back.Shown());
    SettleChanges();
    EXPECT_TRUE(Messages().isEmpty());
    // Hogget was a class of the user's scheme, so its row goes when that scheme is no longer
    // current.
    EXPECT_EQ(RowOf(QStringLiteral("Hogget")), -1);
    EXPECT_EQ(totals(), before);
}

// Two ewe mobs whose head counts are each within 32 bits but together are
// not.
class StockRecCounts : public TEventsTest
{
protected:
    // No main window is started here, so the fixture loads the class schemes itself. They are
    // shared by the whole program, and the destructor empties them for the tests that follow.
    StockRecCounts() { LoadStockClassSchemes(); }
    ~StockRecCounts() override { StockClassSchemes.Clear(); }
};

TEST_F(StockRecCounts, ACountBeyondThirtyTwoBitsEmptiesTheViewAndPassesOn)
{
    TMob* more = AddMob(spSheep, QStringLiteral("More Ewes"), sxEwe);
    for (TMob* mob : {Ewes, more}) {
        // Each mob is below the 32-bit limit of 2,147,483,647, but the two together make
        // 4,000,000,000.
        mob->Events().Initial().SetBaseNumber(2000000000);
        mob->Events().Initial().Adult().SetLiveWt(60);
    }
    TFrameStockRec view;
    view.resize(900, 500);
    // The error has to reach the caller, and the view must not keep rows from the count that was
    // broken off.
    EXPECT_THROW(view.SetSelObject(Plan), std::overflow_error);
    EXPECT_EQ(view.Rows().Count(), 0);
    EXPECT_EQ(view.FairReport()->Groups(StockRecTab).Data().RowCount(), 0);
    EXPECT_FALSE(Grab(view).isNull()) << "it paints empty";
    // Usable again once the counts fit.
    more->Events().Initial().SetBaseNumber(100);
    // The plan is not selected again: the view kept it in spite of the error, so a refresh is
    // enough. The ewes now come to 2,000,000,100, which fits.
    view.Refresh();
    EXPECT_GT(view.Rows().Count(), 0);
    EXPECT_EQ(view.Rows().Rows(view.Rows().Count() - 1)->Caption(), QStringLiteral("Total Beef"));
}

} // namespace
