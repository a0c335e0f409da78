/*
 * Checks the pasture cover report as a table, as a legend and as the series its plot draws. A test
 * opens the report on a farm, a plan or the data of all farms, reads cells and series back, and
 * compares them with a golden dump, with the model's periods or with a second report. A change to
 * the targets or to the look is followed by Refresh before the view is read. The text size and the
 * last chosen tab outlive a view, so the tests that change them set them back for those that
 * follow.
 */
#include "controls/ReportCell.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/farm/Target.h"
#include "pasture/land/Block.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/main/ViewMap.h"
#include "views/pasture/FrameCoverReport.h"
#include "views/pasture/PastureViews.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTextStream>

namespace {

// The rows of the golden data dump's cover section: month, minimum, cover.
QList<QStringList> CoverReportDumpRows()
{
    QFile file(QStringLiteral(RUVELO_GOLDEN_DUMP));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    QList<QStringList> rows;
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line == QStringLiteral("*** PASTURE COVER ***")) {
            inSection = true;
            in.readLine(); // the header
            continue;
        }
        // This test stands before the one for blank lines, so blank lines ahead of the section are
        // skipped and the first one inside it ends the reading.
        if (!inSection)
            continue;
        if (line.trimmed().isEmpty())
            break;
        QStringList fields = line.split(QLatin1Char(','));
        // The month alone is trimmed; the minimum and the cover are compared with the grid exactly
        // as the dump has them.
        fields[0] = fields[0].trimmed();
        rows << fields;
    }
    return rows;
}

class CoverReportView : public TPastureViewTest
{
protected:
    // Blank captions are kept, because the Lite look starts its legend with one and the tests
    // compare the whole list.
    static QStringList Legend(const TFrameCoverReport& View)
    {
        QStringList captions;
        for (const TCoverLegendItem& item : View.LegendItems())
            captions << item.Caption;
        return captions;
    }
    static constexpr int Table = TFrameCoverReport::TableGroup;
};

} // namespace

// The sample farm's table matches the data dump's cover section, month by
// month; the chart shows the target band and the legend all four items.
TEST_F(CoverReportView, TheSampleFarmMatchesTheDataDump)
{
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    auto view = Open<TFrameCoverReport>(sample, 1000, 700);
    TFairReport& grid = *view->FairReport();
    // Thirteen rows are the start and twelve months.
    ASSERT_EQ(grid.Groups(Table).Data().RowCount(), 13);
    EXPECT_EQ(RowOf(grid, Table, btColHeader, 0, 6),
              (QStringList{"Month", "Minimum", "Target Range", "Cover", "Avg. Cover", "Grazing Area"}));
    EXPECT_EQ(RowOf(grid, Table, btColHeader, 1, 6),
              (QStringList{"", "kgDM/ha", "kgDM/ha", "kgDM/ha", "kgDM/ha", "ha"}));
    const QList<QStringList> dump = CoverReportDumpRows();
    ASSERT_EQ(dump.size(), 13);
    const TMonthList& months = sample->Cal()->Display().Months();
    for (int r = 0; r < 13; ++r) {
        // Row 0 is the start, so row r shows month r - 1.
        EXPECT_EQ(CellOf(grid, Table, btData, r, 0).Text,
                  r == 0 ? "Start" : months.Months(r - 1)->ShortCaption());
        EXPECT_EQ(CellOf(grid, Table, btData, r, TFrameCoverReport::colMinimum).Text, dump[r][1]) << r;
        EXPECT_EQ(CellOf(grid, Table, btData, r, TFrameCoverReport::colCover).Text, dump[r][2]) << r;
        // The start is a single moment with no month behind it, so its average cover is the one
        // that stays blank.
        EXPECT_EQ(CellOf(grid, Table, btData, r, TFrameCoverReport::colAvgCover).Text.isEmpty(), r == 0) << r;
        EXPECT_FALSE(CellOf(grid, Table, btData, r, TFrameCoverReport::colGrazeArea).Text.isEmpty()) << r;
    }
    EXPECT_EQ(Legend(*view), (QStringList{"Cover", "Target", "Min.(Feasible)", "Min.(Not Feasible)"}));
    EXPECT_EQ(grid.Groups(TFrameCoverReport::PlotGroup).Total().ColCount(), 4);
    const TCoverReportSeries series = view->PlotSeries();
    ASSERT_FALSE(series.Cover.empty());
    EXPECT_FALSE(series.Target.empty());
    EXPECT_EQ(series.Minimum.size(), series.Cover.size());
    // The X values count days from the start of the displayed range, so the last segment ends on
    // its number of days.
    EXPECT_FLOAT_EQ(series.Cover.back().X1, static_cast<float>(sample->Cal()->Display().Days()));
    // The plot starts from the cover in the table's start row, once it is rounded to a whole
    // number.
    EXPECT_EQ(QString::number(series.Cover.front().Y0, 'f', 0), dump[0][2]);
}

TEST_F(CoverReportView, WithoutTargetsTheRangeReadsZeroAndTheLiteLookDropsTheBand)
{
    auto view = Open<TFrameCoverReport>(Farm, 1000, 700);
    TFairReport& grid = *view->FairReport();
    ASSERT_EQ(grid.Groups(Table).Data().RowCount(), 13);
    EXPECT_EQ(CellOf(grid, Table, btData, 0, TFrameCoverReport::colTarget).Text, "0 - 0");
    EXPECT_EQ(CellOf(grid, Table, btData, 5, TFrameCoverReport::colTarget).Text, "0 - 0");

    // The month key is the year times 100 plus the month.
    Farm->Target().SetTargetCover(201410, 2000);
    Farm->Target().SetRangeAbove(201410, 300);
    Farm->Target().SetRangeBelow(201410, 200);
    view->Refresh();
    // The range runs from 2000 - 200 = 1800 to 2000 + 300 = 2300. Row 4 is October because row 1
    // is July.
    EXPECT_EQ(CellOf(grid, Table, btData, 4, TFrameCoverReport::colTarget).Text, "1800 - 2300") << "Oct 14";

    view->SetInclTarget(false);
    view->Refresh();
    // Without the target the legend still has four items, with a blank one at the front.
    EXPECT_EQ(Legend(*view), (QStringList{"", "Cover", "Min.(Feasible)", "Min.(Not Feasible)"}));
    EXPECT_TRUE(view->PlotSeries().Target.empty());
    EXPECT_FALSE(view->PlotSeries().Cover.empty());
}

// As narrow as the Lite grid's cover panel with the help pane shut, the
// legend still shows each caption whole beside its swatch in one row, in
// plain type; the blank takes no room. (Narrower, it goes on in more rows:
// EveryLegendCaptionShowsWholeInRowsAsNarrowAsNeeded.)
TEST_F(CoverReportView, TheLegendShowsEveryCaptionWholeWhereThePlotIsNarrow)
{
    auto view = Open<TFrameCoverReport>(Farm, 300, 300);
    view->SetInclTarget(false);
    view->Refresh();
    TFairReport& grid = *view->FairReport();
    // The legend belongs to the plot's group, which is selected and painted before its cells are
    // measured.
    grid.SetSelGroup(TFrameCoverReport::PlotGroup);
    view->grab();
    TFairReportBand& legend = grid.Groups(TFrameCoverReport::PlotGroup).Total();
    EXPECT_LE(grid.CellRect(legend, 0, 0, true).width(), 1) << "the blank";
    // Column 0 is the blank, so the captions begin at column 1.
    for (int col = 1; col < 4; ++col) {
        const TCellSeen cell = CellOf(grid, TFrameCoverReport::PlotGroup, btTotal, 0, col);
        SCOPED_TRACE(cell.Text.toStdString());
        EXPECT_FALSE(cell.Bold);
        const QRect rect = grid.CellRect(legend, col, 0, true);
        const QFontMetrics metrics(ReportCellFont(RuveloPersist().ScreenText()), &grid);
        // A square as wide as the row is high is set aside for the swatch, and the caption must
        // fit in what is left.
        EXPECT_GE(rect.width() - rect.height(), metrics.horizontalAdvance(cell.Text)) << rect.width();
    }
}

// However narrow the plot, in the Lite look and with the target (a plan's
// or all farms' combined cover), at the usual text size and one step
// larger: each legend caption shows once, whole beside its swatch, the
// legend going on in more rows where one is too narrow.
TEST_F(CoverReportView, EveryLegendCaptionShowsWholeInRowsAsNarrowAsNeeded)
{
    // One plan and the data of all farms go through the same checks, since the report opens on
    // either.
    TUndoObject* const shown[] = {Farm->Plans().Plans(0), &FarmData()};
    for (const int size : {8, 9}) {
        // The size is set before the view is made, and the font used for measuring below is built
        // from the same number.
        RuveloPersist().SetScreenText(size);
        for (TUndoObject* object : shown) {
            for (const bool target : {false, true}) {
                for (const int width : {1000, 250, 180}) {
                    SCOPED_TRACE(testing::Message() << "size " << size << ", width " << width
                                                    << (target ? ", target" : ", Lite look")
                                                    << (object == &FarmData() ? ", combined" : ""));
                    auto view = Open<TFrameCoverReport>(object, width, 300);
                    view->RefreshScale();
                    view->SetInclTarget(target);
                    view->Refresh();
                    QApplication::processEvents();
                    TFairReport& grid = *view->FairReport();
                    grid.SetSelGroup(TFrameCoverReport::PlotGroup);
                    view->grab();
                    TFairReportBand& legend = grid.Groups(TFrameCoverReport::PlotGroup).Total();
                    const QFontMetrics metrics(ReportCellFont(size), &grid);
                    // The width of one digit is asked for as spare room beside the caption.
                    const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
                    QStringList captions;
                    for (int row = 0; row < legend.RowCount(); ++row)
                        for (int col = 0; col < legend.ColCount(); ++col) {
                            const TCellSeen cell =
                                CellOf(grid, TFrameCoverReport::PlotGroup, btTotal, row, col);
                            // Empty cells are the blank item or places left over in a row, and
                            // hold no caption to measure.
                            if (cell.Text.isEmpty())
                                continue;
                            captions << cell.Text;
                            SCOPED_TRACE(cell.Text.toStdString());
                            const QRect rect = grid.CellRect(legend, col, row, true);
                            // The caption starts past the swatch, as DrawLegendItem sets it.
                            const int swatch =
                                rect.height() - (rect.height() - Near(0.6 * rect.height())) / 2;
                            EXPECT_GE(rect.width() - swatch, metrics.horizontalAdvance(cell.Text) + zero);
                        }
                    QStringList items;
                    for (const TCoverLegendItem& item : view->LegendItems())
                        if (!item.Caption.isEmpty())
                            items << item.Caption;
                    // Captions are gathered row by row, so equal lists show that none is missing,
                    // repeated or out of order when the legend wraps.
                    EXPECT_EQ(captions, items);
                }
            }
        }
    }
    // The size is a shared setting, so the usual 8 is put back after the last round.
    RuveloPersist().SetScreenText(8);
}

// Each period's minimum is drawn in its colour; the joint into a period
// that is not feasible is half the previous colour, half red.
TEST_F(CoverReportView, TheMinimumLineTakesEachPeriodsColour)
{
    const TColor blue = TFrameCoverReport::FeasibleColor;
    const TColor red = TFrameCoverReport::InfeasibleColor;
    // A segment is given as X0, Y0, X1, Y1 and colour. The two meet on day 31 but at different
    // heights, 1200 and 1400, which leaves an upright gap to join.
    const std::vector<TCoverReportSeries::TSegment> minimum = {{0, 1000, 31, 1200, blue},
                                                               {31, 1400, 62, 1500, red}};
    const std::vector<TCoverReportSeries::TSegment> strokes = TFrameCoverReport::MinimumStrokes(minimum);
    // Two periods and two halves of the joint make four strokes. The joint is split at the middle,
    // (1200 + 1400) / 2 = 1300, with blue up to it and red from there.
    ASSERT_EQ(strokes.size(), 4u);
    const auto same = [](const TCoverReportSeries::TSegment& A, const TCoverReportSeries::TSegment& B) {
        return A.X0 == B.X0 && A.Y0 == B.Y0 && A.X1 == B.X1 && A.Y1 == B.Y1 && A.Color == B.Color;
    };
    EXPECT_TRUE(same(strokes[0], minimum[0]));
    EXPECT_TRUE(same(strokes[1], {31, 1200, 31, 1300, blue}));
    EXPECT_TRUE(same(strokes[2], {31, 1300, 31, 1400, red}));
    EXPECT_TRUE(same(strokes[3], minimum[1]));

    // The model's own periods: a colour for each by its feasibility.
    auto view = Open<TFrameCoverReport>(Farm, 1000, 700);
    const TCoverReportSeries series = view->PlotSeries();
    TModelPeriodSet* display = Farm->Plans().Plans(0)->Model().Periods().Display();
    ASSERT_GE(display->Count(), 12) << "a period or more in each month";
    // One segment for each period is what lets the loop use the same index for both, so the sizes
    // are checked first.
    ASSERT_EQ(static_cast<int>(series.Minimum.size()), display->Count());
    for (int i = 0; i < display->Count(); ++i)
        EXPECT_EQ(series.Minimum[static_cast<std::size_t>(i)].Color,
                  display->Periods(i)->Feasible() ? blue : red)
            << i;
}

TEST_F(CoverReportView, AllFarmsAreCombinedWithTheRangeWarning)
{
    TFarm* other = FarmData().AddFarm();
    FillSampleFarm(*other, QStringLiteral("Short Farm"));
    // The second farm is cut to six months in both its run and its display, which leaves part of
    // the reporting period uncovered and raises the warning.
    other->Cal()->Run().SetCount(6);
    other->Cal()->Display().SetCount(6);
    ASSERT_TRUE(FarmData().RangeWarning());
    auto view = Open<TFrameCoverReport>(&FarmData(), 1000, 700);
    EXPECT_TRUE(view->Caption().startsWith(QStringLiteral("Combined "))) << view->Caption().toStdString();
    EXPECT_EQ(view->FairReport()->FootNote().RowCount(), 1);
    EXPECT_EQ(CellOf(*view->FairReport(), 0, btFootNote, 0, 0).Text,
              "NB: One or more farms do not cover the whole reporting period.");

    // The short farm is still open here, but the report on a single plan neither combines farms
    // nor carries the note.
    auto plan = Open<TFrameCoverReport>(Farm->Plans().Plans(0), 1000, 700);
    EXPECT_EQ(plan->FairReport()->FootNote().RowCount(), 0);
    EXPECT_FALSE(plan->Caption().startsWith(QStringLiteral("Combined ")));
}

// Two farms alike combine to the same minimum cover as each one's, month by
// month and along the plot, in each period's colour.
TEST_F(CoverReportView, TheCombinedMinimumOfTwoFarmsAlikeIsEachFarms)
{
    // The fixture's farm is closed as well, so from here the test goes through FarmData and does
    // not touch Farm.
    FarmData().CloseAll();
    for (const QString& name : {QStringLiteral("First"), QStringLiteral("Second")}) {
        // The two farms need a file each, so the sample is copied under two names that keep its
        // own suffix.
        const QString path = FarmFolder() + QLatin1Char('/') + name + QLatin1Char('.') +
                             QFileInfo(QStringLiteral(RUVELO_SAMPLE_FARM)).suffix();
        ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLE_FARM), path));
        ASSERT_NE(FarmData().OpenFarm(path), nullptr) << name.toStdString();
    }
    // The common range is worked out again once both farms are open, and before the warning is
    // asked for.
    FarmData().UpdateRunRange();
    ASSERT_FALSE(FarmData().RangeWarning());
    auto combined = Open<TFrameCoverReport>(&FarmData(), 1000, 700);
    auto each = Open<TFrameCoverReport>(FarmData().Farms().Farms(0), 1000, 700);
    TFairReport& combinedGrid = *combined->FairReport();
    TFairReport& eachGrid = *each->FairReport();
    ASSERT_EQ(combinedGrid.Groups(Table).Data().RowCount(), 13);
    ASSERT_EQ(eachGrid.Groups(Table).Data().RowCount(), 13);
    for (int r = 0; r < 13; ++r) {
        const QString minimum = CellOf(eachGrid, Table, btData, r, TFrameCoverReport::colMinimum).Text;
        // Two blank cells would also be equal, so the single farm's minimum must have a text.
        EXPECT_FALSE(minimum.isEmpty()) << r;
        EXPECT_EQ(CellOf(combinedGrid, Table, btData, r, TFrameCoverReport::colMinimum).Text, minimum) << r;
        EXPECT_EQ(CellOf(combinedGrid, Table, btData, r, TFrameCoverReport::colCover).Text,
                  CellOf(eachGrid, Table, btData, r, TFrameCoverReport::colCover).Text)
            << r;
    }

    const TCoverReportSeries combinedSeries = combined->PlotSeries();
    const TCoverReportSeries eachSeries = each->PlotSeries();
    ASSERT_FALSE(eachSeries.Minimum.empty());
    // The sizes must agree before one index is used for both lists.
    ASSERT_EQ(combinedSeries.Minimum.size(), eachSeries.Minimum.size());
    for (std::size_t i = 0; i < eachSeries.Minimum.size(); ++i) {
        const auto& mine = eachSeries.Minimum[i];
        const auto& sum = combinedSeries.Minimum[i];
        // A minimum of zero would match whatever the way of combining, so the period must have
        // some cover.
        EXPECT_GT(mine.Y0 + mine.Y1, 0) << i;
        // Cover is per hectare, so two like farms give the same figure and not twice it. Half a
        // unit is allowed for rounding when the farms are combined.
        EXPECT_NEAR(sum.Y0, mine.Y0, 0.5f) << i;
        EXPECT_NEAR(sum.Y1, mine.Y1, 0.5f) << i;
        EXPECT_EQ(sum.Color, mine.Color) << i;
    }
}

TEST_F(CoverReportView, ASecondReportOpensOnTheTabTheFirstClosedOn)
{
    {
        // The first report is destroyed at the end of this block, so the tab it was left on has to
        // be remembered outside the view.
        auto first = Open<TFrameCoverReport>(Farm, 1000, 700);
        EXPECT_EQ(first->FairReport()->SelGroup(), TFrameCoverReport::PlotGroup);
        first->FairReport()->SetSelGroup(Table);
    }
    auto second = Open<TFrameCoverReport>(Farm, 1000, 700);
    EXPECT_EQ(second->FairReport()->SelGroup(), Table);
    // The choice carries over to reports opened later, so the plot is selected again before this
    // one closes.
    second->FairReport()->SetSelGroup(TFrameCoverReport::PlotGroup);
}

TEST_F(CoverReportView, TheCaptionWithATrailingBlankOpensItForAllFarmsFarmsAndPlans)
{
    TViewMap map;
    RegisterPastureViews(map);
    for (const char kind : {'A', 'F', 'P'}) {
        // The blank is part of the name looked up, and the letter tells the kind of object the
        // view is opened for.
        const TViewFrameClass frameClass = map.ClassOf(QStringLiteral("Cover "), QLatin1Char(kind));
        ASSERT_TRUE(frameClass) << kind;
        // Create is given no parent and hands back a plain pointer, so the unique_ptr takes
        // ownership of the frame.
        std::unique_ptr<TViewFrame> frame(frameClass.Create(nullptr));
        EXPECT_NE(dynamic_cast<TFrameCoverReport*>(frame.get()), nullptr) << kind;
    }
}
