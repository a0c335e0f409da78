/*
 * Checks the stock views that list an animal group's sales or purchases, as grid cells, CSV text
 * and print items. Tests in the main fixture put events on mobs, refresh the mob's event sets,
 * open a view on a mob, enterprise or plan, and read its report by group, band, row and column. An
 * event changed after the view is open needs a Refresh of the view before the grid is read again.
 * The saved tab is shared by the views, so both fixtures reset it before and after each test. The
 * last fixture works on a copy of the sample farm instead of events on made-up mobs.
 */
#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/tests/EventWaits.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/Plan.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Sale.h"
#include "events/dispose/SaleRule.h"
#include "events/dispose/TransferOut.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/ViewMap.h"
#include "shell/printing/PrintQueue.h"
#include "views/stock/FrameIntake.h"
#include "views/stock/FrameMobRec.h"
#include "views/stock/FramePurchases.h"
#include "views/stock/FrameStockRec.h"
#include "views/stock/FrameTransactions.h"
#include "views/stock/StockViews.h"
#include "views/stock/tests/EventsTesting.h"
#include "views/stock/tests/ReportTesting.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Index of the report group that holds the single events. The tests give the later groups by
// number: 1 is By Month and 2 is To Date, which is there only in some cases.
constexpr int List = 0;

// The ewes open with 200 head of 60 kg; sales of the test's own.
class TransactionsView : public TEventsTest
{
protected:
    TransactionsView()
    {
        // The reset is a call on the class, not on a view, because the saved tab outlives the view
        // that set it. Without it a test could open on the tab an earlier one left.
        TFrameTransactions::ResetSavedTab();
        Ewes->Events().Initial().SetBaseNumber(200);
        Ewes->Events().Initial().Adult().SetLiveWt(60);
    }
    ~TransactionsView() override { TFrameTransactions::ResetSavedTab(); }
    // The stock year here runs from July 2012 to June 2013, so the month alone picks the year:
    // month 10 gives October 2012, month 4 gives April 2013. The event sets are refreshed last,
    // once date, destination and number are in place.
    TSale* AddSale(TMob& Mob, int Month, int Day, TSaleDest Dest, std::int32_t Number)
    {
        auto* sale = Add<TSale>(Mob, Month >= 7 ? 2012 : 2013, Month, Day);
        sale->SetDest(Dest);
        sale->Sell().SetVerb(svNumber);
        sale->Sell().SetNumber(Number);
        Mob.Events().RefreshSets();
        return sale;
    }
    // The size is set before the object, so the report is first filled at its final width. The
    // view is not shown; a test that needs it on screen calls show itself. The caller owns the
    // view, while the object stays with its farm.
    template<class T = TFrameTransactions> std::unique_ptr<T> Open(TUndoObject* Object)
    {
        auto view = std::make_unique<T>();
        view->resize(1200, 700);
        view->SetSelObject(Object);
        return view;
    }
    // The toolbar's warning while it shows.
    static QString Warning(TFrameDisplay& View)
    {
        // An action that is missing or hidden gives an empty string, and so does a toolbar without
        // a bulleted label. The text is recognised by its leading bullet, and mid(2) drops the
        // bullet and the character after it.
        const QAction* shown = View.Toolbar()->findChild<QAction*>(QStringLiteral("lblWarningX"));
        if (!shown || !shown->isVisible())
            return QString();
        for (QLabel* label : View.Toolbar()->findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("\u2022")))
                return label->text().mid(2);
        return QString();
    }
};

TEST(TransactionsViews, EachCaptionOpensItsClassByKind)
{
    TViewMap map;
    RegisterStockViews(map);
    struct TCase
    {
        const char* Caption;
        char Kind;
        TViewFrameClass Class;
    };
    // A view is looked up by caption and kind together, so one caption stands here under several
    // kinds, each pair with the class it must give.
    const TCase cases[] = {
        {"Stock Rec.", 'P', ClassOfFrame<TFrameStockRec>()},
        {"Stock Rec.", 'E', ClassOfFrame<TFrameStockRec>()},
        {"Numbers", 'E', ClassOfFrame<TFrameMobRec>()},
        {"Intake", 'M', ClassOfFrame<TFrameIntake>()},
        {"Intake", 'P', ClassOfFrame<TFrameIntake>()},
        {"Purchases", 'M', ClassOfFrame<TFramePurchases>()},
        {"Sales", 'P', ClassOfFrame<TFrameTransactions>()},
    };
    for (const TCase& c : cases) {
        // Names the pair in a failure message, for example "Intake M", since each pass of the loop
        // runs the same assertions.
        SCOPED_TRACE(std::string(c.Caption) + " " + c.Kind);
        const TViewFrameClass found = map.ClassOf(QLatin1String(c.Caption), QLatin1Char(c.Kind));
        ASSERT_TRUE(found);
        // Created without a parent, so the unique_ptr is the only owner and deletes the view at
        // the end of the pass.
        std::unique_ptr<TViewFrame> view(found.Create(nullptr));
        EXPECT_TRUE(c.Class.IsInstance(view.get()));
    }
    // The class check above does not look at the Purchases flag, so one view of each sort is made
    // again to read it. The casts rely on the class the table pairs with each caption and kind.
    std::unique_ptr<TViewFrame> sales(map.ClassOf(QStringLiteral("Sales"), QLatin1Char('P')).Create(nullptr));
    EXPECT_FALSE(static_cast<TFrameTransactions*>(sales.get())->Purchases());
    std::unique_ptr<TViewFrame> bought(
        map.ClassOf(QStringLiteral("Purchases"), QLatin1Char('M')).Create(nullptr));
    EXPECT_TRUE(static_cast<TFramePurchases*>(bought.get())->Purchases());
    EXPECT_EQ(static_cast<TFramePurchases*>(bought.get())->PageName(), QStringLiteral("Purchases"));
}

TEST_F(TransactionsView, APurchaseIsListedAndSummedByMonth)
{
    auto* bought = Add<TPurchase>(*Ewes, 2012, 9, 10);
    bought->SetBaseNumber(25);
    bought->Adult().SetLiveWt(50);
    // This event does not come through AddSale, so the refresh is done here, after the number and
    // weight are set and before the view reads them.
    Ewes->Events().RefreshSets();
    auto view = Open<TFramePurchases>(Ewes);
    TFairReport& grid = *view->FairReport();
    EXPECT_EQ(grid.Groups(List).Caption(), QStringLiteral("Purchases"));
    EXPECT_EQ(CellText(grid, List, btColHeader, 0, 2), QStringLiteral("Source"));
    EXPECT_EQ(CellText(grid, List, btData, 0, 3), QStringLiteral("25"));
    EXPECT_EQ(CellText(grid, List, btData, 0, 4), QStringLiteral("50.0"));
    // The one purchase fills row 0, so row 1 is already the summary.
    EXPECT_EQ(CellText(grid, List, btData, 1, 2), QStringLiteral("Total Store"));
    EXPECT_EQ(Row(grid, 1, btColHeader, 0),
              (QStringList{"Month", "Number", "Average Live", "Average", "Average", "$ Total"}));
    // Month rows start at July, so the September purchase falls in row 2 (July 0, August 1). The
    // expected caption comes from the farm's calendar instead of being written out.
    EXPECT_EQ(CellText(grid, 1, btData, 2, 0), Farm->Cal()->Display().Months().Months(2)->ShortCaption());
    EXPECT_EQ(CellText(grid, 1, btData, 2, 1), QStringLiteral("25"));
    EXPECT_EQ(CellText(grid, 1, btData, 2, 2), QStringLiteral("50.0"));
    EXPECT_EQ(CellText(grid, 1, btTotal, 0, 1), QStringLiteral("25"));
    // October has no purchase, and its number is blank, not "0".
    EXPECT_EQ(CellText(grid, 1, btData, 3, 1), QString());
}

TEST_F(TransactionsView, WithoutOffspringTheListHasOneHeaderRowOfEightColumns)
{
    AddSale(*Ewes, 10, 5, sdStore, 20);
    auto view = Open(Ewes);
    TFairReport& grid = *view->FairReport();
    EXPECT_EQ(grid.Groups(List).ColHeader().RowCount(), 1);
    EXPECT_EQ(grid.Groups(List).ColHeader().ColCount(), 8);
    EXPECT_EQ(Row(grid, List, btColHeader, 0), (QStringList{"", "", "Destination", "Number", "Live Wt. kg",
                                                            "$ per kg", "$ per hd", "$ Total"}));
    // The first heading covers the date column and the hidden mob column, which still counts as
    // column 1. Column numbers are therefore the same in a mob's view as in an enterprise's.
    EXPECT_EQ(ReadCell(grid, List, btColHeader, 0, 0).ColSpan, 2);
    EXPECT_EQ(ReadCell(grid, List, btData, 0, 1).ColWidth, 0) << "a mob's view hides the mob column";
    const QStringList sale = Row(grid, List, btData, 0);
    EXPECT_EQ(sale.at(0), QStringLiteral("05 Oct 12"));
    EXPECT_EQ(sale.at(2), QStringLiteral("Store"));
    EXPECT_EQ(sale.at(3), QStringLiteral("20"));
    EXPECT_FALSE(sale.at(4).isEmpty());
    EXPECT_TRUE(ReadCell(grid, List, btData, 0, 4).Suffix.isEmpty()) << "no works rows, no suffix";
    // A summary row of the one kind.
    EXPECT_EQ(grid.Groups(List).Data().RowCount(), 2);
    EXPECT_EQ(CellText(grid, List, btData, 1, 2), QStringLiteral("Total Store"))
        << "beside the hidden mob column";
    // The summary row puts the date in square brackets, which sets it apart from the event row's
    // plain date.
    EXPECT_EQ(CellText(grid, List, btData, 1, 0), QStringLiteral("[05 Oct 12]"));
    EXPECT_TRUE(ReadCell(grid, List, btData, 1, 3).Bold);
    // With a single sale, the total in dollars must equal that sale's own.
    EXPECT_EQ(CellText(grid, List, btData, 1, 7), sale.at(7));
}

// Mobs whose names differ only at their ends stay told apart: the mob
// column of an enterprise's and of a plan's list is as wide as its longest
// name, at the usual text size and one step larger, in a view as wide as
// the window leaves it with the help pane shut or open.
TEST_F(TransactionsView, TheMobColumnHoldsEachNameWhole)
{
    // The two names share their first 22 characters and differ only in the last five, so a column
    // cut short at the end would make them look alike.
    Ewes->SetName(QStringLiteral("Breeding Ewes - Lambs Store"));
    TMob* prime = AddMob(spSheep, QStringLiteral("Breeding Ewes - Lambs Prime"), sxEwe);
    prime->Events().Initial().SetBaseNumber(200);
    prime->Events().Initial().Adult().SetLiveWt(60);
    AddSale(*Ewes, 10, 5, sdStore, 20);
    AddSale(*prime, 11, 5, sdStore, 30);
    TUndoObject* const shown[] = {Ewes->Ancestor<TEnterprise>(), Plan};
    for (const int size : {8, 9}) {
        // The text size is a program-wide setting, not one of the view, so the test puts it back
        // to 8 when the loops end.
        RuveloPersist().SetScreenText(size);
        for (TUndoObject* object : shown) {
            for (const int width : {1200, 560}) {
                SCOPED_TRACE(testing::Message() << "size " << size << ", width " << width << ", "
                                                << (object == Plan ? "plan" : "enterprise"));
                auto view = std::make_unique<TFrameTransactions>();
                view->resize(width, 500);
                view->show();
                // The window must be exposed before the scale is refreshed and the object chosen.
                // The grab afterwards makes the view paint, so the cells are measured as they are
                // drawn.
                ASSERT_TRUE(WaitForExposed(view.get()));
                view->RefreshScale();
                view->SetSelObject(object);
                view->grab();
                TFairReport& grid = *view->FairReport();
                TFairReportBand& data = grid.Groups(List).Data();
                const QFontMetrics metrics(ReportCellFont(size, true), &grid);
                QStringList names;
                for (int row = 0; row < data.RowCount(); ++row) {
                    const TCellRead cell = ReadCell(grid, List, btData, row, 1);
                    // Summary rows hold no mob name, so they are left out of the measuring.
                    if (cell.Text.isEmpty() || cell.Text.startsWith(QStringLiteral("Total")))
                        continue;
                    names << cell.Text;
                    const int room = grid.CellRect(data, 1, row, true).width();
                    // The room must take the whole name and the width of one digit besides, so a
                    // name that only just fits still fails.
                    EXPECT_GE(room, metrics.horizontalAdvance(cell.Text) + metrics.horizontalAdvance('0'))
                        << cell.Text.toStdString();
                }
                // Both names must have been met. Without this, a list with no names would pass, as
                // the loop would have measured nothing.
                EXPECT_EQ(names.size(), 2);
            }
        }
    }
    RuveloPersist().SetScreenText(8);
}

// The same view is moved from mob to mob, and the grid reference taken at the start is read after
// each move. To Date has to appear for the Actual's mob and go again for the Plan's.
TEST_F(TransactionsView, ToDateOnlyForAMobOfTheActualBesideAPlan)
{
    AddSale(*Ewes, 10, 5, sdStore, 20);
    auto view = Open(Ewes);
    TFairReport& grid = *view->FairReport();
    ASSERT_EQ(grid.GroupCount(), 2) << "one scenario";
    EXPECT_EQ(grid.Groups(0).Caption(), QStringLiteral("Sales"));
    EXPECT_EQ(grid.Groups(1).Caption(), QStringLiteral("By Month"));
    EXPECT_EQ(grid.Groups(1).Data().RowCount(), 12);
    EXPECT_EQ(grid.Groups(1).ColHeader().RowCount(), 3);
    EXPECT_EQ(grid.Groups(1).Data().ColCount(), 11);
    // Row 3 is October, counted from July as row 0. Column 6 is the number sold as store, so the
    // sale of 20 shows there and in the total.
    EXPECT_EQ(CellText(grid, 1, btData, 3, 0), QStringLiteral("Oct 12"));
    EXPECT_EQ(CellText(grid, 1, btData, 3, 6), QStringLiteral("20")) << "store number in October";
    EXPECT_EQ(CellText(grid, 1, btTotal, 0, 6), QStringLiteral("20"));
    EXPECT_EQ(CellText(grid, 1, btData, 4, 6), QString()) << "zero blank";
    EXPECT_EQ(grid.FootNote().RowCount(), 3);

    // Until this call the farm has one scenario. The copy gives the Actual its own enterprises and
    // mobs, so its ewes are looked up afresh below; Ewes still means the Plan's mob.
    Farm->Plans().CopyPlanToActual();
    TPlan* actual = Farm->Plans().Actual();
    ASSERT_NE(actual, nullptr);
    ASSERT_TRUE(Farm->IsRuvelo());
    TMob* actualEwes = actual->Enterprises().FindOrCreateEnterprise(spSheep)->Mobs().Mobs(0);
    view->SetSelObject(actualEwes);
    ASSERT_EQ(grid.GroupCount(), 3);
    EXPECT_EQ(grid.Groups(2).Caption(), QStringLiteral("To Date"));
    EXPECT_EQ(CellText(grid, 2, btColHeader, 2, 3), actual->OverrideLabel());
    view->SetSelObject(Ewes);
    EXPECT_EQ(grid.GroupCount(), 2) << "the Plan's mob has no To Date";

    auto purchases = Open<TFramePurchases>(Ewes);
    // A purchases view has two groups as well, but its By Month has 6 columns against 11 for
    // sales, and no footnotes against three.
    EXPECT_EQ(purchases->FairReport()->GroupCount(), 2);
    EXPECT_EQ(purchases->FairReport()->Groups(1).Data().ColCount(), 6);
    EXPECT_EQ(purchases->FairReport()->FootNote().RowCount(), 0);
}

// Two sales of different kinds give five rows: the store sale, the works sale, a total for each
// kind, and one for all sales. With a single kind the all-sales row is absent.
TEST_F(TransactionsView, WorksAndStoreWeightsAreMarkedAndTheAllKindsRowBlanksThem)
{
    AddSale(*Ewes, 10, 5, sdStore, 20);
    AddSale(*Ewes, 11, 5, sdWorks, 10);
    auto view = Open(Ewes);
    TFairReport& grid = *view->FairReport();
    // Store, then works; then the summary: store, works, all.
    ASSERT_EQ(grid.Groups(List).Data().RowCount(), 5);
    EXPECT_EQ(CellText(grid, List, btColHeader, 0, 4), QStringLiteral("Weight kg"));
    EXPECT_EQ(CellText(grid, List, btData, 1, 2), QStringLiteral("Works"));
    EXPECT_EQ(ReadCell(grid, List, btData, 0, 4).Suffix, QStringLiteral(" lw"));
    EXPECT_EQ(ReadCell(grid, List, btData, 1, 4).Suffix, QStringLiteral(" cw"));
    EXPECT_FALSE(CellText(grid, List, btData, 1, 4).isEmpty());
    // The first two rows are the sales themselves, so mid(2) leaves the three summary captions.
    EXPECT_EQ(Column(grid, List, btData, 2).mid(2),
              (QStringList{"Total Store", "Total Works", "Total All Sales"}));
    EXPECT_EQ(ReadCell(grid, List, btData, 2, 4).Suffix, QStringLiteral(" lw"));
    EXPECT_EQ(ReadCell(grid, List, btData, 3, 4).Suffix, QStringLiteral(" cw"));
    EXPECT_TRUE(CellText(grid, List, btData, 4, 4).isEmpty()) << "carcass and live weights do not mix";
    EXPECT_TRUE(CellText(grid, List, btData, 4, 5).isEmpty());
    // Numbers still add up across the kinds, 20 + 10 = 30, and the price per head stays. The price
    // per kg is blank like the weight it would be divided by.
    EXPECT_EQ(CellText(grid, List, btData, 4, 3), QStringLiteral("30"));
    EXPECT_FALSE(CellText(grid, List, btData, 4, 6).isEmpty());
    EXPECT_EQ(CellText(grid, 0, btFootNote, 0, 0),
              QStringLiteral("SALES: Lists individual sale events. (lw = Live Weight; cw = Carcass Weight)"));
}

TEST_F(TransactionsView, AnEnterpriseHasTheListAndItsLegendOnlyWithBothWeights)
{
    TEnterprise* sheep = Ewes->Enterprise();
    AddSale(*Ewes, 10, 5, sdStore, 20);
    auto view = Open(sheep);
    TFairReport& grid = *view->FairReport();
    // Above the level of a mob the report is the list alone, without By Month.
    EXPECT_EQ(grid.GroupCount(), 1);
    EXPECT_EQ(grid.FootNote().RowCount(), 0);
    EXPECT_EQ(CellText(grid, List, btData, 0, 1), QStringLiteral("Ewes"));
    EXPECT_EQ(ReadCell(grid, List, btData, 0, 1).ColWidth, 2);
    AddSale(*Ewes, 11, 5, sdWorks, 10);
    // The works sale was added while the view was open, and the footnote is read only after this
    // refresh. It is the legend alone, without the sentence that opens a mob's footnote.
    view->Refresh();
    ASSERT_EQ(grid.FootNote().RowCount(), 1);
    EXPECT_EQ(CellText(grid, 0, btFootNote, 0, 0), QStringLiteral("(lw = Live Weight; cw = Carcass Weight)"));

    auto plan = Open(Plan);
    EXPECT_EQ(plan->FairReport()->GroupCount(), 1);
    EXPECT_EQ(CellText(*plan->FairReport(), List, btData, 0, 1), QStringLiteral("Sheep: Ewes"));
    EXPECT_EQ(plan->FairReport()->Groups(List).Data().RowCount(), 5);
}

TEST_F(TransactionsView, APlanListsSameNamedMobsOfTwoEnterprisesEachUnderItsOwn)
{
    TEnterprise* hill = Plan->Enterprises().FindOrCreateEnterprise1(QStringLiteral("Hill Sheep"), spSheep);
    TMob* hillEwes = AddMob(spSheep, QStringLiteral("Ewes"), sxEwe, hill);
    hillEwes->Events().Initial().SetBaseNumber(100);
    hillEwes->Events().Initial().Adult().SetLiveWt(55);
    AddSale(*Ewes, 10, 5, sdStore, 20);
    AddSale(*hillEwes, 11, 5, sdStore, 30);
    auto view = Open(Plan);
    TFairReport& grid = *view->FairReport();
    ASSERT_EQ(grid.Groups(List).Data().RowCount(), 3) << "two sales and the store total";
    // The enterprise's name goes before the mob's in a plan's list; without it these two rows
    // would both read "Ewes".
    EXPECT_EQ(Column(grid, List, btData, 1).mid(0, 2), (QStringList{"Sheep: Ewes", "Hill Sheep: Ewes"}));
    EXPECT_EQ(CellText(grid, List, btData, 0, 3), QStringLiteral("20"));
    EXPECT_EQ(CellText(grid, List, btData, 1, 3), QStringLiteral("30"));
    // The store total runs across both enterprises: 20 + 30 = 50.
    EXPECT_EQ(CellText(grid, List, btData, 2, 3), QStringLiteral("50"));

    auto enterprise = Open(hill);
    EXPECT_EQ(CellText(*enterprise->FairReport(), List, btData, 0, 1), QStringLiteral("Ewes"))
        << "an enterprise's view keeps the bare name";
}

// Ewes' weights show tenths and cows' whole kilograms. The cows' sale is the last event row, so
// the total must show whole kilograms too.
TEST_F(TransactionsView, SummaryWeightsTakeTheLastEventRowsDecimalsWhateverIsPaintedFirst)
{
    Cows->Events().Initial().SetBaseNumber(50);
    Cows->Events().Initial().Adult().SetLiveWt(400);
    AddSale(*Ewes, 10, 5, sdStore, 20);
    AddSale(*Cows, 11, 5, sdStore, 10);
    auto view = Open(Plan);
    TFairReport& grid = *view->FairReport();
    ASSERT_EQ(grid.Groups(List).Data().RowCount(), 3) << "two sales and the store total";
    // The total is read before any event row, then again after the ewes' row. Equal texts show
    // that its decimals do not hang on which cell was read last.
    const QString before = CellText(grid, List, btData, 2, 4);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(before.contains(QLatin1Char('.'))) << "the cows' whole kilograms";
    EXPECT_TRUE(CellText(grid, List, btData, 0, 4).contains(QLatin1Char('.'))) << "a sheep row's tenths";
    EXPECT_EQ(CellText(grid, List, btData, 2, 4), before) << "painting the ewes' row changes nothing";
}

TEST_F(TransactionsView, APastSaleWithoutActualsWarnsInBothViews)
{
    TSale* sale = AddSale(*Ewes, 10, 5, sdStore, 20);
    auto view = Open(Ewes);
    view->show();
    EXPECT_EQ(Warning(*view),
              QStringLiteral("Some past or present sales have no \"Actual\" weight or price."));
    auto purchases = Open<TFramePurchases>(Ewes);
    purchases->show();
    // The ewes have no purchase at all; the warning about sales shows in the purchases view too.
    EXPECT_FALSE(Warning(*purchases).isEmpty());
    // An actual price alone is enough to end the warning; no actual weight is entered.
    sale->Adult().SetActualPricePerHead(80);
    view->Refresh();
    EXPECT_TRUE(Warning(*view).isEmpty());
}

TEST_F(TransactionsView, ExportAndPrintTakeEveryTab)
{
    AddSale(*Ewes, 10, 5, sdStore, 20);
    auto view = Open(Ewes);
    const QString csv = view->CSV();
    EXPECT_TRUE(csv.contains(QStringLiteral("05 Oct 12")));
    EXPECT_TRUE(csv.contains(QStringLiteral("Total Store")));
    EXPECT_TRUE(csv.contains(QStringLiteral("Oct 12")));
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    // The print queue belongs to the program and may hold items already, so only the growth is
    // compared. The two new items match the two groups of a mob's view.
    EXPECT_EQ(PrintInfo().Items().Count() - before, 2);
}

// The sample farm's store-lamb ewes, whose lambs are at foot in spring.
class SampleSales : public TShellTest
{
protected:
    // The farm is opened from a copy in the test's own folder, so nothing a test does reaches the
    // sample file. The copy keeps the sample's file suffix.
    SampleSales()
    {
        TFrameTransactions::ResetSavedTab();
        const QString path = FarmFolder() + QStringLiteral("/Sample.") +
                             QFileInfo(QStringLiteral(RUVELO_SAMPLE_FARM)).suffix();
        QFile::copy(QStringLiteral(RUVELO_SAMPLE_FARM), path);
        Farm = FarmData().OpenFarm(path);
    }
    ~SampleSales() override { TFrameTransactions::ResetSavedTab(); }

    TFarm* Farm = nullptr;
};

TEST_F(SampleSales, SoldOffspringWidenTheListToTwoHeaderRowsOfFourteenColumns)
{
    ASSERT_NE(Farm, nullptr);
    TEnterprise* enterprise = Farm->Plans().Plans(0)->Enterprises().Enterprises(0);
    TMob* ewes = enterprise->Mobs().Mobs(0);
    // Start1Code is the year times 100 plus the month, so whole-number division leaves the year:
    // 201207 / 100 = 2012. The sale is then set on 15 November of the display's first year.
    const int year = Farm->Cal()->Display().Start1Code() / 100;
    auto* sale = ewes->Events().AddEvent<TSale>();
    sale->SetEventDate(EncodeDate(year, 11, 15));
    sale->SetDest(sdStore);
    // Makes this a sale of the offspring and not of the ewes, which is what brings the lamb
    // columns into the list.
    sale->SetSource(dpsOffspringAll);
    sale->Sell().SetVerb(svNumber);
    sale->Sell().SetNumber(50);
    ewes->Events().RefreshSets();
    auto view = std::make_unique<TFrameTransactions>();
    view->resize(1200, 700);
    view->SetSelObject(enterprise);
    TFairReport& grid = *view->FairReport();
    ASSERT_TRUE(view->Data().AnyLambs());
    EXPECT_EQ(grid.Groups(List).ColHeader().RowCount(), 2);
    EXPECT_EQ(grid.Groups(List).ColHeader().ColCount(), 14);
    const QStringList top = Row(grid, List, btColHeader, 0);
    EXPECT_EQ(top.at(0), QStringLiteral("Date"));
    EXPECT_EQ(top.at(1), QStringLiteral("Mob"));
    // The upper header names blocks by their first column: Ewes takes columns 3 to 7, Lambs 8 to
    // 12, and the dollar total stands in 13.
    EXPECT_EQ(top.at(3), QStringLiteral("Ewes"));
    EXPECT_EQ(top.at(8), QStringLiteral("Lambs"));
    EXPECT_EQ(top.at(13), QStringLiteral("$ Total"));
    EXPECT_EQ(Row(grid, List, btColHeader, 1).mid(8, 5).first(), QStringLiteral("Number"));
    // The sample farm may hold sales of its own, so the row is found by its event instead of a
    // fixed index. The view's data rows and the list's rows are numbered alike; -1 means the sale
    // was not listed.
    int row = -1;
    for (int r = 0; r < view->Data().RowCount(); ++r)
        if (view->Data().Rows(r)->Event() == sale)
            row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(CellText(grid, List, btData, row, 8), QStringLiteral("50"));
    EXPECT_TRUE(CellText(grid, List, btData, row, 3).isEmpty()) << "no adults";
}

} // namespace
