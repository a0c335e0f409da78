/*
 * Checks the monthly intake view's table, plot setup, toolbar and remembered choices against a
 * farm opened from a private copy of the sample file. The fixture opens the farm, Open makes a
 * view with an object selected in it, and the tests read the report's cells back as shown text.
 * The view's saved options outlive a view, so they are reset before and after each test. Tests
 * that use the farm first assert that it opened, because Plan and FirstMob use the pointer
 * unchecked.
 */
#include "controls/FairReport.h"
#include "controls/plot/PlotFrame.h"
#include "controls/widgets/ButtonBar.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/ShellTestTools.h"
#include "views/stock/FrameIntake.h"
#include "views/stock/tests/ReportTesting.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Indexes of the report's groups, which are also its tabs. They must follow the order in which the
// view adds the groups.
constexpr int PlotTab = 0;
constexpr int Table = 1;

// The standard sample farm open in the program.
class Intake : public TShellTest
{
protected:
    Intake()
    {
        // Runs before any view is made, so that a denominator or tab chosen in an earlier test
        // cannot change what this one sees.
        TFrameIntake::ResetSavedOptions();
        // The copy takes its suffix from the sample, so its name fits whichever file the build
        // points at. The tests edit the farm, and working on a copy leaves the sample as it was.
        const QString path = FarmFolder() + QStringLiteral("/Sample.") +
                             QFileInfo(QStringLiteral(RUVELO_SAMPLE_FARM)).suffix();
        QFile::copy(QStringLiteral(RUVELO_SAMPLE_FARM), path);
        Farm = FarmData().OpenFarm(path);
        FarmData().UpdateRunRange();
    }
    ~Intake() override { TFrameIntake::ResetSavedOptions(); }
    TPlan& Plan() const { return *Farm->Plans().Plans(0); }
    // Needs a first enterprise that holds at least one mob; no bounds are checked here.
    TMob& FirstMob() const { return *Plan().Enterprises().Enterprises(0)->Mobs().Mobs(0); }
    std::unique_ptr<TFrameIntake> Open(TUndoObject* Object)
    {
        auto view = std::make_unique<TFrameIntake>();
        view->resize(1200, 800);
        view->SetSelObject(Object);
        return view;
    }
    static double Value(TFairReport& Grid, TBandType Band, int Row, int Col)
    {
        return CellText(Grid, Table, Band, Row, Col).remove(QLatin1Char(',')).toDouble();
    }

    TFarm* Farm = nullptr;
};

TEST_F(Intake, EachMonthsPastureSupplementAndDeficitMakeItsDemand)
{
    ASSERT_NE(Farm, nullptr);
    // A plan, an enterprise and a mob go through the same checks. The casts give the braced list
    // one element type, which the range loop needs.
    for (TUndoObject* object :
         {static_cast<TUndoObject*>(&Plan()), static_cast<TUndoObject*>(Plan().Enterprises().Enterprises(0)),
          static_cast<TUndoObject*>(&FirstMob())}) {
        auto view = Open(object);
        TFairReport& grid = *view->FairReport();
        ASSERT_EQ(view->Denom(), adGraze);
        ASSERT_EQ(grid.Groups(Table).Data().RowCount(), 12);
        ASSERT_EQ(grid.Groups(Table).Data().ColCount(), 10);
        int fed = 0;
        for (int m = 0; m < 12; ++m) {
            const double demand = Value(grid, btData, m, 8);
            // The sum is made from displayed text, so the rounding of the cells adds up. With 0.16
            // allowed, parts of 3.1, 2.0 and 0.4 pass against a demand of 5.6 but not of 5.7.
            EXPECT_NEAR(Value(grid, btData, m, 5) + Value(grid, btData, m, 6) + Value(grid, btData, m, 7),
                        demand, 0.16)
                << m;
            EXPECT_EQ(CellText(grid, Table, btData, m, 4), CellText(grid, Table, btData, m, 8));
            // Counts the months with a demand. Without the check after the loop, a table of zeros
            // would pass, since 0 + 0 + 0 equals 0.
            fed += demand > 0;
        }
        EXPECT_GT(fed, 0);
        // The average of the last column is the range's eaten per hectare
        // over the months.
        EXPECT_NEAR(Value(grid, btTotal, 0, 9), Value(grid, btTotal, 1, 9) / 12, 1);
        // The row order the average check relies on: a Total/ha of 2400 in row 1 needs about 200
        // in row 0.
        EXPECT_EQ(CellText(grid, Table, btTotal, 0, 1), QStringLiteral("Average"));
        EXPECT_EQ(CellText(grid, Table, btTotal, 1, 1), QStringLiteral("Total/ha"));
    }
}

TEST_F(Intake, AFarmShowsItsScenarioAndAllFarmsTheirSum)
{
    ASSERT_NE(Farm, nullptr);
    auto plan = Open(&Plan());
    auto farm = Open(Farm);
    // Compares the whole demand column as text, so every data row has to agree.
    EXPECT_EQ(Column(*farm->FairReport(), Table, btData, 8), Column(*plan->FairReport(), Table, btData, 8));
    auto all = Open(&FarmData());
    EXPECT_TRUE(all->Caption().startsWith(QStringLiteral("Combined "))) << all->Caption().toStdString();
    EXPECT_EQ(Column(*all->FairReport(), Table, btData, 2), Column(*plan->FairReport(), Table, btData, 2))
        << "one farm open: its head";
}

// The grid and chart as the view sets them up, before anything is shown.
TEST_F(Intake, ItsPlotTabHasAThreeItemLegendAndItsTableThreeHeaderRows)
{
    // Made without Open, so no object is selected and the values below come from the view's own
    // setup.
    TFrameIntake view;
    TFairReport& grid = *view.FairReport();
    EXPECT_EQ(grid.Paging(), rpTab);
    EXPECT_TRUE(grid.ReadOnly());
    ASSERT_EQ(grid.GroupCount(), 2);
    TFairReportGroup& plot = grid.Groups(PlotTab);
    EXPECT_EQ(plot.Caption(), "Plot");
    EXPECT_TRUE(plot.IsPlot());
    EXPECT_TRUE(plot.IncludeWhenExporting());
    EXPECT_EQ(plot.Data().RowCount(), 1);
    EXPECT_EQ(plot.Total().RowCount(), 1);
    EXPECT_EQ(plot.Total().ColCount(), 3);
    TFairReportGroup& table = grid.Groups(Table);
    EXPECT_EQ(table.Caption(), "Table");
    EXPECT_EQ(table.ColHeader().RowCount(), 3);
    EXPECT_EQ(table.Total().RowCount(), 3);
    EXPECT_EQ(table.ColHeader().ColCount(), 10);
    EXPECT_EQ(view.Plot().AxisLeft().MaxValue(), 3000);
    EXPECT_EQ(view.Plot().AxisLeft().Caption1(), "kgDM/ha/d");
    EXPECT_TRUE(view.Plot().AxisBottom().TrueMonths());
    const QToolBar& toolbar = *view.Toolbar();
    QStringList names;
    for (QAction* action : toolbar.actions())
        names << action->objectName();
    // Takes three names from the separator on, so the order counts too. If the separator were
    // missing, indexOf would give -1, the slice would hold at most two names and the comparison
    // would fail.
    EXPECT_EQ(names.mid(names.indexOf("sepDenom"), 3),
              (QStringList{"sepDenom", "barDenom", "lblGrazingOff"}));
    EXPECT_EQ(view.barDenom()->Count(), 2);
    EXPECT_EQ(view.barDenom()->Items(1)->Caption(), "/Total ha");
}

TEST_F(Intake, APlanWithoutBlocksHasNoDenominator)
{
    ASSERT_NE(Farm, nullptr);
    // Deleting item 0 until the list is empty avoids stepping over items as the rest move down.
    while (Plan().Blocks().Count() > 0)
        Plan().Blocks().DeleteItem(0);
    auto view = Open(&Plan());
    TFairReport& grid = *view->FairReport();
    // Without blocks there is no area to divide by, so the choice is disabled and neither button
    // stays down.
    EXPECT_EQ(view->Denom(), adNone);
    EXPECT_FALSE(view->barDenom()->Enabled());
    EXPECT_TRUE(view->barDenom()->AllUp());
    EXPECT_EQ(CellText(grid, Table, btColHeader, 1, 5), QStringLiteral("Daily kgDM"));
    EXPECT_EQ(CellText(grid, Table, btColHeader, 2, 4), QStringLiteral("Total"));
    // One column and one total row fewer than with an area: the per-hectare ones go, and row 1
    // becomes the plain total.
    EXPECT_EQ(grid.Groups(Table).Data().ColCount(), 9);
    EXPECT_EQ(grid.Groups(Table).Total().RowCount(), 2);
    EXPECT_EQ(CellText(grid, Table, btTotal, 1, 1), QStringLiteral("Total"));
}

TEST_F(Intake, TheDenominatorAndTheTabComeBack)
{
    ASSERT_NE(Farm, nullptr);
    {
        // This view ends with the inner scope, before the next is opened, so what comes back can
        // only have come through the saved options.
        auto view = Open(&Plan());
        EXPECT_EQ(CellText(*view->FairReport(), Table, btColHeader, 1, 5),
                  QStringLiteral("Daily kgDM/ha (grazing area)"));
        view->barDenom()->Items(1)->Click();
        EXPECT_EQ(view->Denom(), adTotal);
        EXPECT_EQ(CellText(*view->FairReport(), Table, btColHeader, 1, 5),
                  QStringLiteral("Daily kgDM/ha (total area)"));
        view->GoToTab(Table);
    }
    auto again = Open(&Plan());
    EXPECT_EQ(again->Denom(), adTotal);
    EXPECT_EQ(again->barDenom()->ItemIndex(), 1);
    EXPECT_EQ(again->FairReport()->SelGroup(), Table);
}

TEST_F(Intake, AGrazedOffMobSaysItDoesNotCount)
{
    ASSERT_NE(Farm, nullptr);
    TMob& mob = FirstMob();
    auto view = Open(&mob);
    QAction* label = view->Toolbar()->findChild<QAction*>(QStringLiteral("lblGrazingOff"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    mob.SetOwnership(osGrazedOff);
    // Refreshed by hand, so the test need not wait for the farm's change notice to reach the view.
    view->Refresh();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(view->lblGrazingOff()->text(),
              QStringLiteral("*** This off-farm mob does not contribute to farm intake or cover. ***"));
}

TEST_F(Intake, ARenamedMobGetsARotatedNameColumnAndDashedLines)
{
    ASSERT_NE(Farm, nullptr);
    TMob& mob = FirstMob();
    const int start = Farm->Cal()->Display().Start1Code();
    const QString first = mob.Names().MostRecent(start);
    // Month index 9 is the tenth month shown, so the new name starts in table row 9 and rows 0 to
    // 8 keep the first one.
    mob.Names().SetByCode(Farm->Cal()->Display().Months().Months(9)->Code(), QStringLiteral("Renamed"));
    auto view = Open(&mob);
    TFairReport& grid = *view->FairReport();
    ASSERT_TRUE(view->DynamicMobName());
    // The name the mob starts with is no change; only the later renaming counts.
    EXPECT_EQ(view->NameChangeDays().size(), 1u);
    const TCellRead name = ReadCell(grid, Table, btData, 0, 0);
    EXPECT_EQ(name.Text, first);
    EXPECT_EQ(name.ColWidth, 0.5);
    EXPECT_EQ(CellText(grid, Table, btData, 9, 0), QStringLiteral("Renamed"));
    EXPECT_TRUE(CellText(grid, Table, btData, 10, 0).isEmpty()) << "spanned by the new name";
    EXPECT_EQ(CellText(grid, Table, btColHeader, 0, 0), QStringLiteral("Month"));

    // The plot and the print of both tabs paint.
    view->show();
    view->GoToTab(PlotTab);
    const QImage shot = Grab(*view);
    EXPECT_FALSE(shot.isNull());
    // The queue belongs to the whole program and may already hold items, so the test compares
    // counts before and after.
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    EXPECT_EQ(PrintInfo().Items().Count() - before, 2);
    EXPECT_TRUE(view->CSV().contains(QStringLiteral("Renamed")));
}

} // namespace
