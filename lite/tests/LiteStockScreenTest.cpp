/*
 * Tests of the livestock screens: the month-by-month number grid, the report of one mob with its
 * chart, and the tree that switches between them. A test first shapes the farm (sales, gains,
 * names, display months), then opens a view by giving it an object, and reads the grid back as
 * text through LiteReportText and LiteReportRow, which take the column before the row and the row
 * before the columns. That order matters, as the views are filled from the farm as it stands when
 * they are opened. One fixture works on the small farm shared by the tests, the derived one on a
 * farm loaded from a file, where lines are found by object and clicked with the mouse.
 */
#include "controls/plot/PlotFrame.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "lite/FrameLiteMob.h"
#include "lite/FrameLiteStock2.h"
#include "lite/FrameNumbersByMonth.h"
#include "lite/tests/LiteReportTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "shell/main/ImageLists.h"

#include <QIcon>
#include <QTreeWidget>

#include <gtest/gtest-spi.h>

namespace {

class LiteStockScreen : public TLiteReportTest
{
protected:
    // The view gets its size before its object, so whatever it lays out on selection already has
    // 1200 by 700 to work with. It is never shown here, so checks that need a visible window must
    // show it themselves. The caller owns the view.
    template<class TView> std::unique_ptr<TView> Open(TUndoObject* Object)
    {
        auto view = std::make_unique<TView>();
        view->resize(1200, 700);
        view->SetSelObject(Object);
        return view;
    }
    // Every display month's code.
    QList<int> Codes() const
    {
        // Read from the display range at the time of the call, so a test that changes the range
        // must do so first. A code is the year times 100 plus the month: 201501 is January 2015.
        QList<int> codes;
        const TMonthList& months = Farm->Cal()->Display().Months();
        for (int i = 0; i < months.Count(); ++i)
            codes << months.Months(i)->Code();
        return codes;
    }
    // Gain is in kilograms a day for every species, whatever unit the report prints. Months not in
    // Codes keep the gain they had.
    static void SetGains(TMob& Mob, const QList<int>& Codes, float Gain)
    {
        for (const int code : Codes)
            Mob.SetBwg(code, Gain);
    }
};

TEST_F(LiteStockScreen, MonthHeadingsAreEndDatesUpToFourteenMonthsThenInitials)
{
    // The display starts in July, so 14 months end with August of the next year and 15 with
    // September, whose heading has shrunk to "S".
    const struct
    {
        int Months;
        QString First;
        QString Last;
    } cases[] = {{12, QStringLiteral("31 Jul"), QStringLiteral("30 Jun")},
                 {14, QStringLiteral("31 Jul"), QStringLiteral("31 Aug")},
                 {15, QStringLiteral("J"), QStringLiteral("S")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Months);
        SetMonths(c.Months);
        auto view = Open<TFrameNumbersByMonth>(Sheep);
        TFairReport& grid = *view->FairReport();
        // Two columns, the name and the opening number, come before the months. With 12 months
        // that makes 14 columns, and the last month sits at index 13, which is Months + 1.
        ASSERT_EQ(grid.ColHeader().ColCount(), c.Months + 2);
        EXPECT_EQ(LiteReportText(*view, btColHeader, 0, 0), QStringLiteral("Mob"));
        EXPECT_EQ(LiteReportText(*view, btColHeader, 1, 0), QStringLiteral("Open"));
        EXPECT_EQ(LiteReportText(*view, btColHeader, 2, 0), c.First);
        EXPECT_EQ(LiteReportText(*view, btColHeader, c.Months + 1, 0), c.Last);
    }
}

// Of an enterprise a row a listed mob, of a plan a row an enterprise; a
// month that ends without animals stays empty.
TEST_F(LiteStockScreen, NumbersByMonthOpenAndCloseEachMonth)
{
    SellAll(*Ewes, EncodeDate(2015, 1, 15));
    auto view = Open<TFrameNumbersByMonth>(Sheep);
    ASSERT_EQ(view->FairReport()->Data().RowCount(), 2);
    EXPECT_EQ(LiteReportText(*view, btData, 0, 0), QStringLiteral("Ewes"));
    EXPECT_EQ(LiteReportText(*view, btData, 0, 1), Lambs->Name());
    // Columns 1 to 13 of the ewes' row, so index 0 is the opening number and index m the m-th
    // month: 1 is July, 6 December, 7 January.
    const QStringList ewes = LiteReportRow(*view, 0, 1, 13);
    EXPECT_EQ(ewes[0], QStringLiteral("400")) << "opening";
    EXPECT_EQ(ewes[1], QStringLiteral("400")) << "July";
    EXPECT_EQ(ewes[6], QStringLiteral("400")) << "December";
    // A month shows its closing number, so January is already empty although the ewes were there
    // until the 15th.
    for (int m = 7; m < 13; ++m)
        EXPECT_TRUE(ewes[m].isEmpty()) << "sold in January: month " << m;
    // The lambs keep their row without having any animals; only the cells are blank.
    for (const QString& text : LiteReportRow(*view, 1, 1, 13))
        EXPECT_TRUE(text.isEmpty()) << "no lambs";

    auto plan = Open<TFrameNumbersByMonth>(Plan);
    EXPECT_EQ(LiteReportText(*plan, btColHeader, 0, 0), QStringLiteral("Enterprise"));
    ASSERT_EQ(plan->FairReport()->Data().RowCount(), 2);
    EXPECT_EQ(LiteReportText(*plan, btData, 0, 1), Plan->Enterprises().Enterprises(1)->Name());
    // Column before row: the opening number of the first enterprise, then July's close of the
    // second.
    EXPECT_EQ(LiteReportText(*plan, btData, 1, 0), QStringLiteral("400"));
    EXPECT_EQ(LiteReportText(*plan, btData, 2, 1), QStringLiteral("50"));
}

// A cell the grid does not have fails the test that reads it: an empty text
// read there must not pass for an empty cell.
TEST_F(LiteStockScreen, ReadingACellTheGridDoesNotHaveFails)
{
    auto view = Open<TFrameNumbersByMonth>(Sheep);
    TFairReport& grid = *view->FairReport();
    ASSERT_EQ(grid.GroupCount(), 1);
    ASSERT_EQ(grid.Data().RowCount(), 2);
    ASSERT_EQ(grid.Data().ColCount(), 14);
    // The last valid cell, read first to show that an empty text alone is no failure. The cases
    // below step just outside it.
    EXPECT_TRUE(LiteReportText(*view, btData, 13, 1).isEmpty()) << "the lambs' June is there, and empty";
    const struct
    {
        // Valid columns are 0 to 13, valid rows 0 and 1, and the only group is 0. Each case breaks
        // one of these limits and keeps the other two; the last is the cell read above, asked for
        // in a second group.
        int Col;
        int Row;
        int Group;
    } missing[] = {{14, 1, 0}, {13, 2, 0}, {-1, 0, 0}, {0, -1, 0}, {13, 1, 1}};
    for (const auto& m : missing) {
        SCOPED_TRACE(testing::Message() << m.Col << " " << m.Row << " " << m.Group);
        // The macro passes only if the statement raises exactly one non-fatal failure whose text
        // contains "no cell", and it keeps that failure from failing this test.
        EXPECT_NONFATAL_FAILURE(LiteReportText(*view, btData, m.Col, m.Row, m.Group), "no cell");
    }
    // Columns 1 to 14 take in just one that is missing, 14, which gives the single failure the
    // macro wants.
    EXPECT_NONFATAL_FAILURE(LiteReportRow(*view, 1, 1, 14), "no cell");
}

// A mob sold out before the display range is not listed there.
TEST_F(LiteStockScreen, NumbersByMonthLeaveHiddenMobsOut)
{
    // Sold in August 2014, while the display is moved to January to June 2015, so the ewes have no
    // animals in any month shown.
    SellAll(*Ewes, EncodeDate(2014, 8, 10));
    Farm->Cal()->Display().SetStart1Code(201501);
    Farm->Cal()->Display().SetCount(6);
    Farm->TouchAll();
    auto view = Open<TFrameNumbersByMonth>(Sheep);
    // Makes sure the mob really is hidden, so that the single row below comes from leaving it out.
    ASSERT_FALSE(Ewes->Visible());
    ASSERT_EQ(view->Mobs().size(), 1u);
    EXPECT_EQ(view->Mobs().front(), Lambs);
    EXPECT_EQ(view->FairReport()->Data().RowCount(), 1);
    // Six months plus the name and opening columns.
    EXPECT_EQ(view->FairReport()->ColHeader().ColCount(), 8);
}

TEST_F(LiteStockScreen, StockReportGainsAreKilogramsForBeefAndGramsForSheep)
{
    // Both gains are set in kilograms: 0.8 prints unchanged for the steers, while 0.05 is
    // multiplied by 1000 and prints as 50 for the ewes.
    SetGains(*Steers, Codes(), 0.8f);
    SetGains(*Ewes, Codes(), 0.05f);
    const struct
    {
        TMob* Mob;
        QString Label;
        QString Gain;
    } cases[] = {{Steers, QStringLiteral("BWG (kg/d)"), QStringLiteral("0.8")},
                 {Ewes, QStringLiteral("BWG (g/d)"), QStringLiteral("50")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label.toStdString());
        auto view = Open<TFrameLiteMob>(c.Mob);
        ASSERT_EQ(view->FairReport()->GroupCount(), 1);
        // This report has no opening column: the label is followed by 12 months, so column 1 is
        // July and column 3 September.
        ASSERT_EQ(view->FairReport()->Data().ColCount(), 13);
        EXPECT_EQ(LiteReportText(*view, btData, 0, 0), QStringLiteral("Number"));
        EXPECT_EQ(LiteReportText(*view, btData, 0, 1), QStringLiteral("Weight (kg)"));
        EXPECT_EQ(LiteReportText(*view, btData, 0, 2), c.Label);
        EXPECT_EQ(LiteReportText(*view, btData, 0, 3), QStringLiteral("Intake (kgDM/h/d)"));
        EXPECT_EQ(LiteReportText(*view, btData, 3, 2), c.Gain);
        EXPECT_EQ(LiteReportText(*view, btColHeader, 1, 0), QStringLiteral("31 Jul"));
        EXPECT_FALSE(LiteReportText(*view, btData, 1, 3).isEmpty()) << "intake";
    }
}

TEST_F(LiteStockScreen, StockReportLeavesMonthsAfterASaleEmpty)
{
    SellAll(*Ewes, EncodeDate(2015, 1, 15));
    auto view = Open<TFrameLiteMob>(Ewes);
    // Column 7 is January. Unlike the numbers grid, which shows the close of a month, this report
    // still fills the month of the sale in all four rows, and the blanks start with February in
    // column 8.
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(LiteReportText(*view, btData, 7, row).isEmpty())
            << "January holds the ewes till the 15th";
        for (int col = 8; col <= 12; ++col)
            EXPECT_TRUE(LiteReportText(*view, btData, col, row).isEmpty()) << col;
    }
}

// A flat weight's span counts as 10 before its tenth widens it; intake
// runs from 0 to a tenth over its highest.
TEST_F(LiteStockScreen, StockReportAxesWidenByATenth)
{
    // With no gain the weight stays near 500, so the span is almost 0 and is taken as 10. A tenth
    // of that is 1, which puts the axis at about 499 to 501.
    Steers->Events().Initial().Adult().SetLiveWt(500);
    SetGains(*Steers, Codes(), 0);
    auto view = Open<TFrameLiteMob>(Steers);
    view->FillPlotData(TFrameLiteMob::chLiveWeight);
    const TPlotData& weights = view->PlotData();
    ASSERT_GT(weights.Count(), 11);
    EXPECT_NEAR(weights.LowestValue(true), 500, 0.5);
    EXPECT_NEAR(weights.HighestValue(), 500, 0.5);
    // Held by reference, so after the next FillPlotData the same variable gives the limits of the
    // intake axis.
    const TPlotAxis& left = view->Plot().AxisLeft();
    EXPECT_NEAR(left.MinValue(), weights.LowestValue(true) - 1, 0.01);
    EXPECT_NEAR(left.MaxValue(), weights.HighestValue() + 1, 0.01);
    // The X values are days from the start of the display: the first piece starts at 0 and the
    // last ends at the number of days displayed.
    EXPECT_FLOAT_EQ(weights.Items(0)->X1(), 0);
    EXPECT_NEAR(weights.Items(weights.Count() - 1)->X2(), Farm->Cal()->Display().Days(), 0.01);

    // Refills the same plot, so every check on the weights has to come before this call.
    view->FillPlotData(TFrameLiteMob::chIntake);
    const float highest = view->PlotData().HighestValue();
    ASSERT_GT(highest, 0);
    EXPECT_FLOAT_EQ(left.MinValue(), 0);
    EXPECT_NEAR(left.MaxValue(), 1.1 * highest, 1e-4);
    EXPECT_EQ(view->Plot().AxisTop().Caption1(), QStringLiteral("Intake"));
}

TEST_F(LiteStockScreen, TheStockReportAndNumbersPrintAndExport)
{
    auto mob = Open<TFrameLiteMob>(Ewes);
    QStringList lines;
    mob->GetCSV1(lines);
    EXPECT_FALSE(lines.filter(QStringLiteral("Number")).isEmpty()) << lines.join('\n').toStdString();
    EXPECT_EQ(QueuedBlocks(*mob), 1);
    // Read after the print blocks have been queued, since the point is that the height is back at
    // its screen value by then.
    EXPECT_EQ(mob->FairReport()->GroupHeader().RowHeight(), 20) << "the screen's chart rows come back";

    auto numbers = Open<TFrameNumbersByMonth>(Sheep);
    // Emptied so that a line left from the mob's export cannot satisfy the search for "Ewes".
    lines.clear();
    numbers->GetCSV1(lines);
    EXPECT_FALSE(lines.filter(QStringLiteral("Ewes")).isEmpty());
    EXPECT_EQ(QueuedBlocks(*numbers), 1);
}

// Adds a farm loaded from a file and the means to find and click its lines in the stock tree.
class LiteStockScreenSample : public LiteStockScreen
{
protected:
    // Marks the loaded farm as saved and drops the recorded steps, so that a test starts from a
    // farm without pending changes. The tests use the returned pointer but do not delete it.
    TFarm* OpenSample()
    {
        TFarm* sample = FarmData().AddFarm();
        sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
        sample->SetSaved(true);
        ForgetSteps();
        return sample;
    }
    // Compares object pointers, not texts, so equal names cannot mislead it. Searching the top
    // level is enough because enterprises and mobs both stand there, not nested. Gives nullptr
    // when no line carries the object.
    static QTreeWidgetItem* LineOf(TFrameLiteStock2& View, const TStoreObject* Object)
    {
        QTreeWidget& tree = *View.TreeView1();
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            if (TFrameLiteStock2::LineObject(tree.topLevelItem(i)) == Object)
                return tree.topLevelItem(i);
        return nullptr;
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on. Scrolling comes first
    // because visualItemRect is in viewport coordinates: the centre of a line out of sight would
    // lie outside the area that gets the click.
    static void Click(TFrameLiteStock2& View, QTreeWidgetItem* Item)
    {
        ASSERT_NE(Item, nullptr);
        QTreeWidget& tree = *View.TreeView1();
        tree.scrollToItem(Item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree.visualItemRect(Item).center());
    }
};

TEST_F(LiteStockScreenSample, OpensOnTheFirstMobAndShowsEnterprisesInOneView)
{
    TFarm* sample = OpenSample();
    TPlan* plan = sample->Plans().ActualOrPlan();
    ASSERT_GE(plan->Enterprises().Count(), 2);
    TEnterprise* first = plan->Enterprises().Enterprises(0);
    EXPECT_EQ(first->Name(), QStringLiteral("Breeding Ewes - Lambs Store"));
    TFrameLiteStock2 view;
    view.resize(1200, 700);
    // Shown and exposed before anything is selected, as isVisible and the mouse clicks below need
    // a window on screen.
    view.show();
    ASSERT_TRUE(WaitForExposed(&view));
    view.SetSelObject(sample);
    EXPECT_EQ(view.Selection(), first->Mobs().Mobs(0));
    auto* report = dynamic_cast<TFrameLiteMob*>(view.SubView());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Mob(), first->Mobs().Mobs(0));
    EXPECT_TRUE(view.PanelPlot()->isVisible());

    Click(view, LineOf(view, first));
    auto* numbers = dynamic_cast<TFrameNumbersByMonth*>(view.SubView());
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->SelObject(), first);
    TEnterprise* second = plan->Enterprises().Enterprises(1);
    Click(view, LineOf(view, second));
    // Going from one enterprise to another keeps the sub view and only changes its object, so the
    // pointer from the first click still serves below.
    EXPECT_EQ(view.SubView(), numbers) << "the same view object";
    EXPECT_EQ(numbers->SelObject(), second);
    EXPECT_FALSE(numbers->Locked());

    plan->SetLocked(true);
    // The lock is set on the plan behind the view's back, and Refresh brings it in. The sub view
    // is then asked for again, so the check does not depend on the old one surviving.
    view.Refresh();
    ASSERT_NE(view.SubView(), nullptr);
    EXPECT_TRUE(view.SubView()->Locked());
    EXPECT_EQ(view.Selection(), second) << "the choice outlives a refresh";
}

// Each line carries the picture of its kind and species, as the main
// window's tree draws them.
TEST_F(LiteStockScreenSample, EachLineShowsThePictureOfItsEnterpriseOrMob)
{
    TFarm* sample = OpenSample();
    TPlan* plan = sample->Plans().ActualOrPlan();
    TFrameLiteStock2 view;
    view.SetSelObject(sample);
    const QList<QPixmap> tree = TreeImages();
    // Icons cannot be compared directly, but QImage compares pixel by pixel, so both sides are
    // turned into images.
    const auto imageOf = [](const QIcon& Icon) { return Icon.pixmap(16, 16).toImage(); };
    int lines = 0;
    for (int e = 0; e < plan->Enterprises().Count(); ++e) {
        TEnterprise* enterprise = plan->Enterprises().Enterprises(e);
        // Offset within a run of three pictures: sheep 0, deer 2, any other species 1. Enterprise
        // pictures start at 2 and mob pictures at 5, so a deer enterprise has picture 4 and a deer
        // mob 7.
        const int species = enterprise->Species() == spDeer ? 2 : enterprise->Species() == spSheep ? 0 : 1;
        QTreeWidgetItem* line = LineOf(view, enterprise);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(imageOf(line->icon(0)), tree.value(2 + species).toImage())
            << enterprise->Name().toStdString();
        for (int m = 0; m < enterprise->Mobs().Count(); ++m, ++lines) {
            QTreeWidgetItem* mob = LineOf(view, enterprise->Mobs().Mobs(m));
            ASSERT_NE(mob, nullptr);
            EXPECT_EQ(imageOf(mob->icon(0)), tree.value(5 + species).toImage());
        }
    }
    // Without this the test would also pass on a plan with no mobs, where the inner loop checks
    // nothing.
    EXPECT_GT(lines, 0);
    view.resize(900, 500);
    view.show();
    ASSERT_TRUE(WaitForExposed(&view));
    Keep(Grab(view), QStringLiteral("lite-stock-lines"));
}

// Lines are told apart by their kind, never by their text.
TEST_F(LiteStockScreen, MobsNamedLikeMarksAreMobs)
{
    Ewes->Names().SetByCode(201407, QStringLiteral("#1"));
    Lambs->Names().SetByCode(201407, QStringLiteral("Separator"));
    Lambs->Names().SetByCode(201504, QString());
    TFrameLiteStock2 view;
    view.SetSelObject(Farm);
    QTreeWidget& tree = *view.TreeView1();
    ASSERT_EQ(tree.topLevelItemCount(), 5);
    // The ewes follow their enterprise's line at index 0 and the lambs come next at 2. A name that
    // looks like a mark must still give a line that can be chosen and opens a mob report.
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("#1"));
    EXPECT_EQ(view.Selection(), Ewes);
    ASSERT_NE(dynamic_cast<TFrameLiteMob*>(view.SubView()), nullptr);
    // Changing the current item is enough to switch the sub view, so this test needs neither a
    // shown window nor a click.
    tree.setCurrentItem(tree.topLevelItem(2));
    EXPECT_EQ(view.Selection(), Lambs);
    auto* report = dynamic_cast<TFrameLiteMob*>(view.SubView());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Mob(), Lambs);
}

TEST_F(LiteStockScreen, AnEnterpriseWithoutMobsLeavesTheScreenUnchosen)
{
    TFarm* farm = FarmData().AddFarm();
    FillSampleFarm(*farm, QStringLiteral("Bare"));
    TPlan* plan = farm->Plans().Plans(0);
    // Deleting index 1 moves the later ones down, so the loop ends with just the first enterprise.
    // The mobs below are removed the same way from index 0, until none is left.
    while (plan->Enterprises().Count() > 1)
        plan->Enterprises().DeleteItem(1);
    TMobList& mobs = plan->Enterprises().Enterprises(0)->Mobs();
    while (mobs.Count() > 0)
        mobs.DeleteItem(0);
    TFrameLiteStock2 view;
    view.SetSelObject(farm);
    // The enterprise still has its line, but the opening choice looks for a mob and does not fall
    // back on the enterprise, so there is neither a selection nor a sub view.
    EXPECT_EQ(view.TreeView1()->topLevelItemCount(), 1);
    EXPECT_EQ(view.Selection(), nullptr);
    EXPECT_EQ(view.SubView(), nullptr);
}

} // namespace
