/*
 * Builds a farm plan in code, opens the supplement, pasture and farm summary reports on it, and
 * compares the text, spans, colours and figures of their cells with what the plan should give. A
 * test edits the shared plan first and opens the view afterwards; where the plan's months, areas
 * or growth change under an open view, Refresh comes before the next reading. Cells are addressed
 * by band, then column, then row, with an optional group last. Two tests load a sample farm from
 * disk instead. The final test prints through a recording paint device, so that font sizes on
 * paper can be checked without a printer.
 */
#include "controls/PrintDevice.h"
#include "controls/fields/NumPanel.h"
#include "controls/plot/PlotFrame.h"
#include "controls/tests/EventWaits.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Month.h"
#include "lite/FrameLiteFarmSummary.h"
#include "lite/FrameLitePasture.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/FrameSuppReport.h"
#include "lite/LiteReportTools.h"
#include "lite/tests/LiteReportTesting.h"
#include "pasture/CoverData.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Nitrogen.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/FarmPeriodSet.h"
#include "views/pasture/FrameCoverCalc.h"
#include "views/pasture/FrmCoverCalc.h"

#include <QAction>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Display months are counted from 0 for July, so Code(3) is October. A report's column for a month
// is that index plus its number of label columns: 2 in the pasture report and 3 in the farm
// summary.
class LiteFarmScreens : public TLiteReportTest
{
protected:
    // The view gets its size before its object, and it is not shown; tests that need real geometry
    // show it themselves. The caller owns the view, while Object stays with its farm.
    template<class TView> std::unique_ptr<TView> Open(TUndoObject* Object)
    {
        auto view = std::make_unique<TView>();
        view->resize(1200, 800);
        view->SetSelObject(Object);
        return view;
    }
    // Every block grows Rate a day in every display month.
    void SetGrowth(float Rate)
    {
        const TMonthList& months = Farm->Cal()->Display().Months();
        for (int b = 0; b < Plan->Blocks().Count(); ++b)
            for (int m = 0; m < months.Count(); ++m)
                Plan->Blocks().Blocks(b)->SetPGRBase(months.Months(m)->Code(), 0, Rate);
    }
    // The display month codes.
    int Code(int Month) const { return Farm->Cal()->Display().Months().Months(Month)->Code(); }
    static double Number(const QString& Text) { return Text.toDouble(); }
};

// Supplements ---------------------------------------------------------------

TEST_F(LiteFarmScreens, NoSupplementFedLeavesTheMonthsAlone)
{
    // Buying without feeding is the case that matters: the report picks its columns by what is
    // fed, so 40 bought in September must add none.
    Supp->SetBought(Code(2), 40);
    auto view = Open<TFrameSuppReport>(Farm);
    EXPECT_TRUE(view->FeedingSupps().empty()) << "bought, not fed";
    // Both groups carry their own month column, so each must still list all twelve months when
    // that is the only column left.
    for (const int group : {TFrameSuppReport::AmountsGroup, TFrameSuppReport::PercentGroup}) {
        SCOPED_TRACE(group);
        TFairReportGroup& g = view->FairReport()->Groups(group);
        EXPECT_EQ(g.ColHeader().ColCount(), 1);
        EXPECT_EQ(g.Data().RowCount(), 12);
        EXPECT_EQ(LiteReportText(*view, btColHeader, 0, 0, group), QStringLiteral("Month"));
        EXPECT_EQ(LiteReportText(*view, btData, 0, 0, group), QStringLiteral("Jul 14"));
        EXPECT_EQ(LiteReportText(*view, btData, 0, 11, group), QStringLiteral("Jun 15"));
    }
    EXPECT_EQ(LiteReportText(*view, btTotal, 0, 0), QStringLiteral("Total Fed"));
}

TEST_F(LiteFarmScreens, AFedSupplementHasItsAmountsAndShareOfDemand)
{
    // The feed is asserted first because its name and unit are read through this pointer further
    // down, and a null one would crash the test instead of failing it.
    TFeed* feed = Supp->Feed();
    ASSERT_NE(feed, nullptr);
    Supp->SetOpenOnHand(1000);
    // October gets 12.3 and November 20, so the total must read 32.3, while September, in row 2,
    // must stay blank and not show a zero.
    Supp->SetFedOut(Code(3), false, 12.3f);
    Supp->SetFedOut(Code(4), false, 20);
    // The month count is changed before the view opens, so no Refresh is needed here. The
    // thirteenth month adds a row, since months run down this report.
    SetMonths(13);
    auto view = Open<TFrameSuppReport>(Farm);
    ASSERT_EQ(view->FeedingSupps().size(), 1u);
    EXPECT_EQ(view->GetColumnSupp(1), Supp);
    // Column 0 holds the month names, so it has no supplement and the first one fed sits in column
    // 1.
    EXPECT_EQ(view->GetColumnSupp(0), nullptr);
    EXPECT_EQ(view->FairReport()->Groups(0).Data().RowCount(), 13) << "the display's months";
    EXPECT_EQ(LiteReportText(*view, btColHeader, 1, 0), feed->Name());
    EXPECT_EQ(LiteReportText(*view, btColHeader, 1, 1), feed->UnitName());
    EXPECT_EQ(LiteReportText(*view, btData, 1, 3), QStringLiteral("12.3"));
    EXPECT_EQ(LiteReportText(*view, btData, 1, 2), QString()) << "nothing fed is blank";
    EXPECT_EQ(LiteReportText(*view, btTotal, 1, 0), QStringLiteral("32.3"));
    EXPECT_TRUE(LiteReportCell(*view, btTotal, 1, 0).Bold);
    EXPECT_EQ(LiteReportCell(*view, btData, 1, 3).Color, clWhite);

    const int percent = TFrameSuppReport::PercentGroup;
    // The two groups use their two heading rows differently. Amounts have the name in row 0 and
    // the unit in row 1; shares have the common heading in row 0 and the name in row 1.
    const TLiteReportCell share = LiteReportCell(*view, btColHeader, 1, 0, percent);
    EXPECT_EQ(share.Text, QStringLiteral("% of total demand in each month"));
    EXPECT_FALSE(share.Bold);
    EXPECT_EQ(LiteReportText(*view, btColHeader, 1, 1, percent), feed->Name());
    EXPECT_GT(Number(LiteReportText(*view, btData, 1, 3, percent)), 0);

    // The white checked above belongs to an unlocked plan. No Refresh follows, so SetLocked alone
    // has to change the colour that the cell reports.
    view->SetLocked(true);
    EXPECT_NE(LiteReportCell(*view, btData, 1, 3).Color, clWhite) << "a locked plan keeps the data colour";
}

// The heading over the share of demand is never shrunk: the supplement
// columns under it are together wide enough for it, with one supplement
// fed or two.
TEST_F(LiteFarmScreens, TheShareOfDemandHeadingFitsOverItsColumns)
{
    Supp->SetOpenOnHand(1000);
    Supp->SetFedOut(Code(3), false, 12.3f);
    // The passes build on each other: the second keeps the supplement already fed and adds
    // another, so the count of fed supplements equals the loop value each time.
    for (const int fed : {1, 2}) {
        SCOPED_TRACE(fed);
        if (fed == 2) {
            TSupplement* second = Plan->Supps().AddItem();
            second->SetFeed(Farm->Feeds().Feeds(0));
            second->SetOpenOnHand(500);
            second->SetFedOut(Code(4), false, 5);
        }
        // A new view is opened in each pass, so the columns are laid out afresh for the number of
        // supplements now fed.
        auto view = Open<TFrameSuppReport>(Farm);
        ASSERT_EQ(view->FeedingSupps().size(), static_cast<std::size_t>(fed));
        TFairReport& grid = *view->FairReport();
        // The group is selected and the window exposed before grab, which renders the grid; the
        // heading's rectangle is read only after that, when the columns have their drawn widths.
        grid.SetSelGroup(TFrameSuppReport::PercentGroup);
        view->show();
        ASSERT_TRUE(WaitForExposed(view.get()));
        grid.grab();
        TFairReportBand& header = grid.Groups(TFrameSuppReport::PercentGroup).ColHeader();
        const QRect span = grid.CellRect(header, 1, 0, true);
        // Measuring with the report's own cell font and with the grid as paint device puts the
        // text width in the same pixels as the rectangle. The comparison is strict, so a heading
        // that fills its span exactly still fails.
        const QFontMetrics metrics(ReportCellFont(RuveloPersist().ScreenText()), &grid);
        const int text = metrics.horizontalAdvance(TFrameSuppReport::ShareHeading);
        EXPECT_GT(span.width(), text) << "the heading is cut";
        EXPECT_EQ(LiteReportCell(*view, btColHeader, 1, 0, TFrameSuppReport::PercentGroup).Text,
                  TFrameSuppReport::ShareHeading);
    }
}

// Pasture -------------------------------------------------------------------

TEST_F(LiteFarmScreens, PastureReportRowsAndHeadings)
{
    auto view = Open<TFrameLitePasture>(Farm);
    TFairReport& grid = *view->FairReport();
    // The 14 columns are two label columns and twelve months, so July is column 2 and June column
    // 13.
    ASSERT_EQ(grid.Data().RowCount(), 18);
    ASSERT_EQ(grid.Data().ColCount(), 14);
    EXPECT_EQ(LiteReportText(*view, btColHeader, 2, 0), QStringLiteral("31 Jul"));
    EXPECT_EQ(LiteReportText(*view, btData, 0, 0), QStringLiteral("Area (ha)"));
    EXPECT_EQ(LiteReportCell(*view, btData, 0, 2).RowSpan, 3);
    EXPECT_EQ(LiteReportText(*view, btData, 1, 8), QStringLiteral("Losses"));
    EXPECT_EQ(LiteReportText(*view, btData, 0, 13), QStringLiteral("Annual Total (kgDM/ha)"));
    EXPECT_EQ(LiteReportText(*view, btData, 0, 17), QStringLiteral("Net Growth"));
    EXPECT_EQ(LiteReportText(*view, btData, 2, 0), QStringLiteral("400")) << "grazed hectares in July";
    // Rows 13 to 17 hold the annual heading and its four totals, with the figures in column 1. The
    // month columns have nothing to show there, so one cell spans all five rows.
    EXPECT_EQ(LiteReportCell(*view, btData, 2, 13).RowSpan, 5) << "the empty box beside the totals";
    // No growth at all: the year's rows read 0, the months stay blank.
    for (int row = 14; row <= 17; ++row)
        EXPECT_EQ(LiteReportText(*view, btData, 1, row), QStringLiteral("0")) << row;
    EXPECT_TRUE(LiteReportText(*view, btData, 2, 9).isEmpty());

    // The view is already open, so it needs Refresh to take up the new month count. With 13 months
    // the headings shrink from "31 Jul" to one letter, and the last column, 2 + 12 = 14, is July
    // again.
    SetMonths(13);
    view->Refresh();
    EXPECT_EQ(grid.Data().ColCount(), 15);
    EXPECT_EQ(LiteReportText(*view, btColHeader, 2, 0), QStringLiteral("J"));
    EXPECT_EQ(LiteReportText(*view, btColHeader, 14, 0), QStringLiteral("J"));
}

TEST_F(LiteFarmScreens, PastureReportNitrogenAndLosses)
{
    SetGrowth(40);
    // One application on 100 ha runs for 31 days from 1 October, so it fills October exactly and
    // must leave July empty.
    TNitrogen* nitrogen = Plan->Blocks().Blocks(1)->Nitrogen().AddItem();
    nitrogen->SetDate1(EncodeDate(2014, 10, 1));
    nitrogen->SetDays(31);
    nitrogen->SetArea(100);
    nitrogen->SetRate(40);
    nitrogen->SetResponse(10);
    auto view = Open<TFrameLitePasture>(Farm);
    // The loop relies on the nitrogen rows having consecutive values from rwNArea to rwNResponse.
    // Column 5 is October: two label columns plus month index 3.
    for (int row = TFrameLitePasture::rwNArea; row <= TFrameLitePasture::rwNResponse; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(LiteReportText(*view, btData, 2, row).isEmpty()) << "July has no nitrogen";
        EXPECT_FALSE(LiteReportText(*view, btData, 5, row).isEmpty()) << "October has";
    }
    EXPECT_EQ(LiteReportText(*view, btData, 5, TFrameLitePasture::rwNArea), QStringLiteral("100"));
    EXPECT_EQ(LiteReportText(*view, btData, 5, TFrameLitePasture::rwNRate), QStringLiteral("40"));
    // Losses are checked against the plan itself: growth with nitrogen, taken from the month's
    // period, less the net growth that the report shows. The values are compared as numbers, so
    // rounding in the cells plays no part.
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        const int code = Code(m);
        const float withN = Plan->Periods().MonthsByCode(code, 0)->Data().Land().PGRWithN();
        const float net = *view->MonthValue(TFrameLitePasture::rwNet, code);
        EXPECT_NEAR(*view->MonthValue(TFrameLitePasture::rwLosses, code), withN - net, 1e-3);
    }
    EXPECT_GT(Number(LiteReportText(*view, btData, 1, TFrameLitePasture::rwAnnualNBoost)), 0);

    const TFrameLitePasture::TChartSeries series = view->ChartSeries();
    ASSERT_EQ(series.Net.size(), 12u);
    // The last segment of each series must end on the last day of the display, otherwise the chart
    // would stop short of its right edge.
    EXPECT_FLOAT_EQ(series.Net.back().X2, static_cast<float>(Farm->Cal()->Display().Days()));
    ASSERT_FALSE(series.Potential.empty());
    EXPECT_FLOAT_EQ(series.Potential.back().X2, static_cast<float>(Farm->Cal()->Display().Days()));
    EXPECT_GT(series.Potential.front().Y, 0);
}

// The home grid's pasture rows and the pasture report read one plan: after
// a cover measured in the calculator from a cover cell of the grid, both
// show the same net growth and cover in every month, and the same growth
// rate in every month the measurement leaves alone. The grid's "Potential"
// is the rate the model grows with, which a measured cover bends in the
// months before it; the report's is the rate the blocks are given.
TEST_F(LiteFarmScreens, TheHomeGridAndThePastureReportShowOneFarmsFigures)
{
    // The sample is a second farm beside the one the fixture made, so this test works with its own
    // plan and months and not with Plan.
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    sample->SetSaved(true);
    ForgetSteps();
    TPlan* plan = sample->Plans().ActualOrPlan();
    const TMonthList& months = sample->Cal()->Display().Months();
    // The rest of the test depends on these two facts: index 2 must be September and index 3
    // October. Codes are year times 100 plus month, so 201209 % 100 gives 9.
    ASSERT_EQ(months.Count(), 12);
    ASSERT_EQ(months.Months(2)->Code() % 100, 9);

    auto home = std::make_unique<TFrameRuveloLiteGrid>();
    home->resize(1400, 800);
    home->show();
    ASSERT_TRUE(WaitForExposed(home.get()));
    home->SetSelObject(sample);
    home->ShowPasture();
    const TLiteData& data = home->GridData();
    // A row is matched on its plan as well as its type, because the type alone does not say whose
    // figures the row holds. A missing row gives -1, which the assertions below catch before it is
    // used as an index.
    const auto rowOf = [&data, plan](TLiteRowType Type) {
        for (int r = 0; r < data.RowCount(); ++r)
            if (data.GetObject(r) == plan && data.GetRowType(r) == Type)
                return r;
        return -1;
    };
    const int potentialRow = rowOf(lrPGR);
    const int netRow = rowOf(lrNetGrowth);
    const int coverRow = rowOf(lrCover);
    ASSERT_GE(potentialRow, 0);
    ASSERT_GE(netRow, 0);
    ASSERT_GE(coverRow, 0);
    // The cell is read again at each call, so the same helper gives the figures before and after
    // the measurement.
    const auto homeText = [&home](int Month, int Row) {
        return LiteReportText(*home, btData, TFrameRuveloLiteGrid::FirstMonthCol + Month, Row);
    };
    // September's net growth is kept from before the edit, to prove later that the grid has taken
    // up the measured cover.
    const QString septemberBefore = homeText(2, netRow);

    int opened = 0;
    // The hook gets the calculator window as it opens, but the work waits in a zero timer until an
    // event loop runs. The window is the timer's context object, so the callback is dropped if the
    // window is destroyed first.
    SetCoverCalcWindowHook([&opened](TfrmCoverCalc& Window) {
        QTimer::singleShot(0, &Window, [&opened, &Window] {
            ++opened;
            TFrameCoverCalc& calc = *Window.Calc();
            // The calculator must start in the month of the cell it was opened from, here October,
            // which makes day 1 the first of October.
            EXPECT_EQ(calc.Month(), 10);
            calc.SetDay(1);
            calc.CoverField()->SetValue(2000);
            calc.CoverValidate();
            Window.accept();
        });
    });
    Clock.AdvanceSeconds(1);
    TFairReport& grid = *home->FairReport();
    // The cell is addressed by hand and its ellipsis event raised directly, as if its button had
    // been pressed in October's cover cell.
    TReportCellID cell(&grid);
    cell.SetBandType(btData);
    cell.SetRow(coverRow);
    cell.SetCol(TFrameRuveloLiteGrid::FirstMonthCol + 3);
    ASSERT_TRUE(grid.Data().Notify(&TCellEvents::OnEllipsis, cell));
    // The hook holds a reference to the local counter, so it is cleared before the counter goes.
    // The count must already be 1 here, which shows that the calculator opened, was filled in and
    // was accepted within Notify.
    SetCoverCalcWindowHook({});
    ASSERT_EQ(opened, 1);
    ASSERT_NE(plan->Cover().Events().FindOn(DayNumber(EncodeDate(2012, 10, 1))), nullptr);
    // The measurement is dated 1 October, yet September must change, because growth in the days
    // leading up to it is bent to reach the measured cover.
    EXPECT_NE(homeText(2, netRow), septemberBefore) << "the grid shows the measured farm";

    auto report = Open<TFrameLitePasture>(sample);
    const auto reportText = [&report](int Month, int Row) {
        return LiteReportText(*report, btData, 2 + Month, Row);
    };
    // Net growth and cover are compared as displayed text, so the two screens must agree in
    // rounding and format too. The potential rate is compared only outside September and October,
    // the months next to the measurement.
    for (int m = 0; m < months.Count(); ++m) {
        SCOPED_TRACE(months.Months(m)->ShortCaption().toStdString());
        EXPECT_EQ(homeText(m, netRow), reportText(m, TFrameLitePasture::rwNet));
        EXPECT_EQ(homeText(m, coverRow), reportText(m, TFrameLitePasture::rwCover));
        const int code = months.Months(m)->Code();
        if (code != 201209 && code != 201210) {
            EXPECT_EQ(homeText(m, potentialRow), reportText(m, TFrameLitePasture::rwPotential));
        }
    }
    // 2000 on 1 October is well below the cover the sample grows to: the
    // days since 1 September are bent down to it.
    EXPECT_LT(homeText(2, potentialRow).toDouble() + 10,
              reportText(2, TFrameLitePasture::rwPotential).toDouble());
    // Each screen is tied to its own source: the grid to the modified rate and the report to the
    // base rate. The tolerance of 0.05 is the most that rounding to one decimal can move a figure.
    EXPECT_NEAR(homeText(2, potentialRow).toDouble(), plan->Blocks().PGRModified(201209, 0), 0.05);
    EXPECT_NEAR(reportText(2, TFrameLitePasture::rwPotential).toDouble(), plan->Blocks().PGRBase(201209, 0),
                0.05);
}

// Farm summary --------------------------------------------------------------

TEST_F(LiteFarmScreens, FarmSummaryRowsFollowTheEnterprises)
{
    SetGrowth(40);
    auto view = Open<TFrameLiteFarmSummary>(Farm);
    TFairReport& grid = *view->FairReport();
    // With two enterprises the nine rows are four of supply (0 to 3), three of demand (4 to 6),
    // the balance in row 7 and cover in row 8. The 16 columns are three for labels, twelve months
    // and a total.
    ASSERT_EQ(grid.Data().RowCount(), 9);
    ASSERT_EQ(grid.Data().ColCount(), 16);
    EXPECT_EQ(LiteReportText(*view, btColHeader, 0, 0), QStringLiteral("Standardised kgDM/ha/d"));
    EXPECT_EQ(LiteReportText(*view, btColHeader, 3, 0), QStringLiteral("31 Jul"));
    EXPECT_EQ(LiteReportText(*view, btColHeader, 15, 0), QStringLiteral("Total"));
    const QStringList labels = {QStringLiteral("Pasture Growth (Potential)"),
                                QStringLiteral("Pasture Growth (Net)"),
                                QStringLiteral("Supplement"),
                                QStringLiteral("Total"),
                                Sheep->Name(),
                                Plan->Enterprises().Enterprises(1)->Name(),
                                QStringLiteral("Total")};
    for (int row = 0; row < labels.size(); ++row)
        EXPECT_EQ(LiteReportText(*view, btData, 1, row), labels[row]) << row;
    EXPECT_EQ(LiteReportText(*view, btData, 0, 7), QStringLiteral("Supply - Demand"));
    EXPECT_EQ(LiteReportText(*view, btData, 0, 8), QStringLiteral("Pasture Cover (kgDM/ha)"));
    EXPECT_EQ(LiteReportCell(*view, btData, 0, 4).RowSpan, 3) << "Demand over its mobs and total";
    // Cover is a level and not a flow, so a year's total has no meaning: its cell in the total
    // column is shaded and empty.
    const TLiteReportCell cover = LiteReportCell(*view, btData, 15, 8);
    EXPECT_TRUE(cover.Shaded);
    EXPECT_TRUE(cover.Text.isEmpty());
    // Columns 3, 8 and 15 are July, December and the year's total, so the sums are proved for
    // single months and for the whole year.
    for (const int col : {3, 8, 15}) {
        SCOPED_TRACE(col);
        const float supply = *view->TableValue(3, col);
        const float demand = *view->TableValue(6, col);
        EXPECT_FLOAT_EQ(*view->TableValue(7, col), supply - demand);
        EXPECT_GT(demand, 0);
        // The two enterprises must add up to total demand. The margin grows with the figure to
        // allow for float rounding: a demand of 5000 allows 0.001 + 0.5 = 0.501.
        EXPECT_NEAR(*view->TableValue(4, col) + *view->TableValue(5, col), demand, 1e-3 + demand * 1e-4);
    }
    EXPECT_TRUE(LiteReportCell(*view, btData, 15, 7).Bold);

    // The thirteenth month pushes the total from column 15 to 16.
    SetMonths(13);
    view->Refresh();
    EXPECT_EQ(LiteReportText(*view, btColHeader, 3, 0), QStringLiteral("J"));
    EXPECT_EQ(LiteReportText(*view, btColHeader, 16, 0), QStringLiteral("Total"));
}

TEST_F(LiteFarmScreens, FarmSummaryWithoutEnterprisesOrArea)
{
    // Item 0 is deleted until none is left, because the remaining items move down after each
    // deletion.
    while (Plan->Enterprises().Count() > 0)
        Plan->Enterprises().DeleteItem(0);
    auto view = Open<TFrameLiteFarmSummary>(Farm);
    // Two enterprise rows fewer leaves seven. Demand shrinks to its total alone in row 4, and the
    // balance and cover rows move up to 5 and 6.
    ASSERT_EQ(view->FairReport()->Data().RowCount(), 7);
    const TLiteReportCell demand = LiteReportCell(*view, btData, 0, 4);
    EXPECT_EQ(demand.Text, QStringLiteral("Demand"));
    EXPECT_EQ(demand.RowSpan, 1);
    EXPECT_EQ(LiteReportText(*view, btData, 1, 4), QStringLiteral("Total"));
    EXPECT_EQ(LiteReportText(*view, btData, 0, 5), QStringLiteral("Supply - Demand"));
    EXPECT_EQ(LiteReportText(*view, btData, 0, 6), QStringLiteral("Pasture Cover (kgDM/ha)"));

    // Figures per hectare cannot be worked out on no area. They must then have no value and a
    // blank cell, not a zero or a division by zero. Rows 0 to 5 are checked, which leaves out
    // cover in row 6.
    for (int b = 0; b < Plan->Blocks().Count(); ++b)
        Plan->Blocks().Blocks(b)->Paddocks().SetArea(0);
    view->Refresh();
    for (int row = 0; row < 6; ++row)
        for (const int col : {3, 9, 15}) {
            EXPECT_FALSE(view->TableValue(row, col).has_value()) << row << " " << col;
            EXPECT_TRUE(LiteReportText(*view, btData, col, row).isEmpty()) << row << " " << col;
        }
}

TEST_F(LiteFarmScreens, FarmSummaryChartsAndAreaChoice)
{
    auto view = Open<TFrameLiteFarmSummary>(Farm);
    // SetGrowth has not been called yet, so the stock eat without any pasture growing. That is
    // what should turn part of the minimum cover line red.
    TFrameLiteFarmSummary::TChartSeries starved = view->ChartSeries();
    ASSERT_FALSE(starved.MinCover.empty());
    const auto red = std::count_if(starved.MinCover.begin(), starved.MinCover.end(),
                                   [](const auto& Segment) { return Segment.Color == LiteRGB(255, 0, 0); });
    EXPECT_GT(red, 0) << "stock without growth go short";
    EXPECT_EQ(starved.Supply.size(), 12u);
    // The supply axis keeps a top of at least 20, so the chart still has a scale when little or
    // nothing is supplied.
    EXPECT_GE(starved.SupplyTop, 20);
    EXPECT_FLOAT_EQ(starved.Demand.back().X2, static_cast<float>(Farm->Cal()->Display().Days()));

    SetGrowth(60);
    // Giving 50 ha of the first block to a crop makes the grazed area smaller than the farm's.
    // Without this the two area choices would divide by the same hectares and the last check could
    // not tell them apart.
    Plan->Blocks().Blocks(0)->Crops().Crops(0)->SetArea(50);
    view->Refresh();
    const TFrameLiteFarmSummary::TChartSeries fed = view->ChartSeries();
    EXPECT_GT(fed.CoverTop, 0);
    const float grazed = *view->TableValue(1, 15);
    EXPECT_FALSE(view->btnTotalHa()->isVisible());
    // The action is hidden here, but triggering it from code still checks it. The same net growth
    // is then spread over more hectares: with 350 ha grazed out of 400, a figure of 80 would
    // become 70.
    view->btnTotalHa()->trigger();
    EXPECT_TRUE(view->btnTotalHa()->isChecked());
    const float perFarmHa = *view->TableValue(1, 15);
    EXPECT_LT(perFarmHa, grazed) << "the crop takes grazing area";
}

TEST_F(LiteFarmScreens, EveryFarmScreenPrintsAndExports)
{
    Supp->SetOpenOnHand(1000);
    Supp->SetFedOut(Code(3), false, 10);
    auto summary = Open<TFrameLiteFarmSummary>(Farm);
    auto pasture = Open<TFrameLitePasture>(Farm);
    auto supps = Open<TFrameSuppReport>(Farm);
    // The table borrows the views, which the pointers above keep alive through the loop. Each line
    // is a label from that report, used to find its row in the exported text.
    const struct
    {
        TFrameReport* View;
        QString Line;
    } cases[] = {{summary.get(), QStringLiteral("Supply - Demand")},
                 {pasture.get(), QStringLiteral("Nitrogen Boost")},
                 {supps.get(), QStringLiteral("Total Fed")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        QStringList lines;
        c.View->GetCSV1(lines);
        EXPECT_FALSE(lines.filter(c.Line).isEmpty()) << lines.join('\n').toStdString();
        // At least one block queued shows that the view has something to print, in addition to its
        // exported text.
        EXPECT_GE(QueuedBlocks(*c.View), 1);
    }
    EXPECT_EQ(summary->FairReport()->GroupHeader().RowHeight(), 20);
}

// The picture in docs: the sample farm's summary. Made only when
// RUVELO_SCREENSHOT_DIR names a folder.
TEST_F(LiteFarmScreens, TheSampleFarmSummaryPicture)
{
    // An unset variable and an empty one both read as empty, so either skips the test before the
    // sample farm is loaded.
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    TFrameLiteFarmSummary view;
    view.resize(1300, 640);
    view.show();
    ASSERT_TRUE(WaitForExposed(&view));
    view.SetSelObject(sample);
    Keep(Grab(view), QStringLiteral("lite-farm-summary"));
}

} // namespace

namespace {

// A page of paper at 600 dots per inch that keeps each text drawn on it
// with the size of its font.
class TPaperRecorder : public QPaintDevice, public QPaintEngine
{
public:
    // The resolution feeds both the sheet's metrics and the device's points to pixels factor, so
    // the two cannot disagree.
    static constexpr int Dpi = 600;
    std::vector<std::pair<QString, double>> Texts;

    // The one object is both the device and its engine. Qt declares this method const but wants an
    // engine it can change, hence the cast.
    QPaintEngine* paintEngine() const override { return const_cast<TPaperRecorder*>(this); }
    // QPainter::begin fails if the engine returns false here, and then nothing would be recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Pens, brushes and transforms are ignored, and so are pixmaps and shapes below, since only
    // text is of interest.
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    using QPaintEngine::drawPolygon;
    // This override would hide QPaintEngine's overload for integer points, which the using
    // declaration keeps visible.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    // The size is the font's own, in points. Qt gives -1 for a font sized in pixels, which would
    // fail the size checks.
    void drawTextItem(const QPointF&, const QTextItem& Item) override
    {
        Texts.emplace_back(Item.text(), Item.font().pointSizeF());
    }
    Type type() const override { return QPaintEngine::User; }

protected:
    int metric(PaintDeviceMetric Metric) const override
    {
        switch (Metric) {
        case PdmWidth:
            // A4 on its side is 297 by 210 mm, and 254 is an inch in tenths of a millimetre.
            // Multiplying first keeps the integer division accurate: 297 * 600 * 10 / 254 gives
            // 7015 dots across, and the height comes to 4960.
            return 297 * Dpi * 10 / 254;
        case PdmHeight:
            return 210 * Dpi * 10 / 254;
        case PdmWidthMM:
            return 297;
        case PdmHeightMM:
            return 210;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return Dpi;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt reads this metric as the ratio times a fixed scale, so returning the scale itself
            // means a ratio of 1. The default of 0 would mean a ratio of 0.
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

// The report printed on one A4 landscape sheet with 15 mm margins.
class TPaperDevice : public IPrintDevice
{
public:
    // The recorder is borrowed, not owned, so it must exist for as long as the device prints.
    explicit TPaperDevice(TPaperRecorder& Paper) : FPaper(Paper) {}
    QRect PageRect() override
    {
        // The margin is 15 * 600 * 10 / 254 = 354 dots on each side, which leaves 6307 by 4252 of
        // the 7015 by 4960 sheet.
        const int margin = 15 * TPaperRecorder::Dpi * 10 / 254;
        return QRect(0, 0, FPaper.width(), FPaper.height()).adjusted(margin, margin, -margin, -margin);
    }
    // At 600 dots per inch a point is 600 / 72, about 8.33 pixels.
    double PixelsPerPoint() override { return TPaperRecorder::Dpi / 72.0; }
    // The returned painter stays a member of the device, so the caller must not delete it.
    QPainter* BeginDocument(const QString&) override
    {
        FPainter.begin(&FPaper);
        return &FPainter;
    }
    // Further pages would be drawn on the same sheet, so their texts join the one list.
    void NewPage() override {}
    void EndDocument() override
    {
        // A painter has to be ended while its device still exists. The check lets this be called
        // when no document was begun, or called twice.
        if (FPainter.isActive())
            FPainter.end();
    }

private:
    TPaperRecorder& FPaper;
    QPainter FPainter;
};

} // namespace

// On paper the name column takes what its names need where the sheet has
// room: a long enterprise name prints whole. One longer than the sheet has
// room for keeps a size that reads, cut short rather than shrunk to specks.
TEST_F(LiteFarmScreens, FarmSummaryPrintsLongEnterpriseNamesReadably)
{
    SetGrowth(40);
    const QString longName = QStringLiteral("Bulls - 100 kg Calves to 18 mths (Hill Country Block)");
    // The first name has 53 characters and must print whole; six copies make 318, too many for the
    // sheet, and must be cut. Each pass uses a new view and recorder, so texts from the first
    // cannot satisfy the second.
    for (const QString& name : {longName, longName.repeated(6)}) {
        const bool whole = name == longName;
        SCOPED_TRACE(whole ? "a long name" : "a name longer than the sheet");
        Sheep->SetName(name);
        auto view = Open<TFrameLiteFarmSummary>(Farm);
        TPaperRecorder paper;
        TFairReport& grid = *view->FairReport();
        // The grid takes ownership of the device, while the recorder stays here to be read after
        // printing.
        grid.SetPrintDevice(std::make_unique<TPaperDevice>(paper));
        grid.Print();
        // The rows' own print size, which the names keep down to 7 pt.
        double labelSize = 0;
        for (const auto& [text, size] : paper.Texts)
            if (text == QStringLiteral("Supplement"))
                labelSize = size;
        ASSERT_GT(labelSize, 0);
        // A name may be as small as the other rows but need not exceed 7 pt: labels at 9 pt set
        // the limit at 7, labels at 6 pt set it at 6.
        const double readable = std::min(7.0, labelSize);
        const QString shortName = Plan->Enterprises().Enterprises(1)->Name();
        bool nameShown = false;
        bool shortShown = false;
        // A cut name is recognised by its ending of three dots, with the rest being the start of
        // the full name. More than 8 characters means at least 6 from the name, which rules out
        // bare dots: they leave an empty string, and every name starts with that.
        for (const auto& [text, size] : paper.Texts) {
            if (text == shortName) {
                shortShown = true;
                EXPECT_GE(size, readable);
            } else if (whole ? text == name
                             : text.size() > 8 && name.startsWith(text.chopped(3)) &&
                                   text.endsWith(QStringLiteral("..."))) {
                nameShown = true;
                EXPECT_GE(size, readable) << text.toStdString();
            }
        }
        // The size checks run only on texts that match, so without these flags a name that was
        // never printed would pass unnoticed.
        EXPECT_TRUE(nameShown);
        EXPECT_TRUE(shortShown);
    }
}
