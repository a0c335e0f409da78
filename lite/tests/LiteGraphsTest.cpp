/*
 * Works the lite graphs with simulated mouse events and checks what is left in the farm data, the
 * undo log and the change events. A test shows a frame on an object of the fixture, grabs the
 * panel, which paints it at once, reads the positions of handles, bars or edges, and then presses,
 * moves and releases there. Positions go stale when the model changes, so they are read again
 * after each edit that matters to them. Other tests check which graph class belongs to a grid row.
 * Display months of the fixture farm count from July 2014, so index 3 is October and index 9 is
 * April 2015.
 */
#include "controls/FairReport.h"
#include "controls/fields/NumPanel.h"
#include "controls/plot/DragPanel.h"
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotPanel.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/ChangeTimer.h"
#include "lite/FrameCrop1.h"
#include "lite/FrameLiveWeights1.h"
#include "lite/FramePastureGrowth1.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/FrameSupp1.h"
#include "lite/tests/LiteTesting.h"
#include "livestock/MobPeriodList.h"
#include "pasture/CoverData.h"
#include "pasture/Feed.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "pasture/land/Crop.h"
#include "views/pasture/FrameCoverCalc.h"
#include "views/pasture/FrameDemand.h"
#include "views/pasture/FrameNetGrowth.h"
#include "views/pasture/FrmCoverCalc.h"
#include "views/stock/FrameNumbers2.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

class LiteGraphs : public TLiteFarmTest
{
protected:
    // The object is given only after the view is exposed, and pending events run before the caller
    // gets the view, so a test starts from a laid-out graph. The caller owns the view; resetting
    // the pointer closes it. The check is an EXPECT because an ASSERT can't be used in a function
    // that returns a value.
    template<class T> std::unique_ptr<T> OpenGraph(TUndoObject* Object, int Width = 800, int Height = 520)
    {
        auto view = std::make_unique<T>();
        view->resize(Width, Height);
        view->show();
        EXPECT_TRUE(WaitForExposed(view.get()));
        view->SetSelObject(Object);
        QApplication::processEvents();
        return view;
    }

    // Multiplying before dividing makes the last move land exactly on To: 40 pixels up in 4 steps
    // gives offsets of -10, -20, -30 and -40. With Steps at 0 there would be a press and a release
    // but no move.
    static void Drag(QWidget& Panel, QPoint From, QPoint To, int Steps = 4)
    {
        QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, From);
        for (int i = 1; i <= Steps; ++i)
            QTest::mouseMove(&Panel, From + (To - From) * i / Steps);
        QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, To);
    }

    // Takes the data and then the log back to one moment, so that moment is read once, before
    // either of them changes. The tests call UndoLog.Ratify() first, so that the edit just made is
    // the step undone.
    static void UndoLast()
    {
        const TDateTime before = UndoLog.LastRatifiedDate();
        {
            // The scope closes before the log is cut back and everything is touched, so TouchAll
            // runs with the suppression over.
            TSuppressScope suppress(FarmData());
            FarmData().Undo(before);
        }
        UndoLog.Undo(before);
        FarmData().TouchAll();
    }

    // An empty log gives an empty string instead of reading index -1, so a missing step shows as a
    // failed comparison.
    static QString LastStep()
    {
        return UndoLog.Count() > 0 ? UndoLog.Items(UndoLog.Count() - 1).Caption : QString();
    }

    // The data root's change events until what is pending is delivered:
    // none when nothing is pending.
    int ChangesDelivered()
    {
        int count = 0;
        // The handler holds a reference to the local count, so it has to be replaced before this
        // method returns. A failed EXPECT goes on to that line, where an early exit would skip it.
        FarmData().SetOnChange([&count](TFarmData*) { ++count; });
        EXPECT_TRUE(DeliverChanges(FarmData()));
        FarmData().SetOnChange({});
        return count;
    }
};

// Finds the handle whose code is the given month, such as 201504 for April 2015, or returns null.
// The panel is grabbed first so that the handles match the current weights. The pointer belongs to
// the panel's list; the tests look it up again after an edit instead of keeping it.
TDragHandle* LiteHandleOf(TFrameLiveWeights1& View, int Code)
{
    View.pltLwt()->grab();
    TDragHandleList& handles = View.pltLwt()->Handles();
    for (int i = 0; i < handles.Count(); ++i)
        if (handles.Handles(i)->Code() == Code)
            return handles.Handles(i);
    return nullptr;
}

} // namespace

TEST_F(LiteGraphs, EachRowOfAnObjectHasItsGraph)
{
    struct TCase
    {
        QChar Code;
        TLiteRowType Type;
        TViewFrameClass Class;
    };
    // One object for each code in the table below: M for a mob, P the plan, B a block, C a crop
    // and U a supplement.
    const TStoreObject* objects[] = {Ewes, Plan, Plan->Blocks().Blocks(0),
                                     Plan->Blocks().Blocks(0)->Crops().Crops(0), Supp};
    const auto of = [&objects](QChar Code) -> const TStoreObject* {
        for (const TStoreObject* object : objects)
            if (object->Code() == Code)
                return object;
        return nullptr;
    };
    // Weight and gain rows share a class, and so do the growth and cover rows of a plan; the next
    // test relies on this when it expects a graph to be kept. A mob's row without a type has no
    // graph, which the empty class stands for.
    const TCase cases[] = {
        {'M', lrNumber, ClassOfFrame<TFrameNumbers2>()},
        {'M', lrWeight, ClassOfFrame<TFrameLiveWeights1>()},
        {'M', lrGain, ClassOfFrame<TFrameLiveWeights1>()},
        {'M', lrIntake, ClassOfFrame<TFrameDemand>()},
        {'M', lrNone, {}},
        {'P', lrNetGrowth, ClassOfFrame<TFrameNetGrowth>()},
        {'P', lrPGR, ClassOfFrame<TFramePastureGrowth1>()},
        {'P', lrCover, ClassOfFrame<TFramePastureGrowth1>()},
        {'B', lrNone, ClassOfFrame<TFramePastureGrowth1>()},
        {'C', lrCrop, ClassOfFrame<TFrameCrop1>()},
        {'U', lrSupp, ClassOfFrame<TFrameSupp1>()},
    };
    for (const TCase& c : cases) {
        const TStoreObject* object = of(c.Code);
        ASSERT_NE(object, nullptr) << c.Code.toLatin1();
        const TViewFrameClass found = TFrameRuveloLiteGrid::MiniatureClass(object, c.Type);
        // Two classes count as the same when their Create members are equal; for the empty class
        // that member is expected to be empty too.
        EXPECT_EQ(found.Create, c.Class.Create) << c.Code.toLatin1() << " row " << c.Type;
    }
    EXPECT_FALSE(TFrameRuveloLiteGrid::MiniatureClass(nullptr, lrNumber));
}

// The home grid shows the graph of the row the user enters, keeping it
// while the class stays.
TEST_F(LiteGraphs, TheGridShowsTheGraphOfTheRowEntered)
{
    auto view = std::make_unique<TFrameRuveloLiteGrid>();
    view->resize(1400, 900);
    view->show();
    ASSERT_TRUE(WaitForExposed(view.get()));
    view->SetSelObject(Farm);
    TLiteData& data = view->GridData();
    // The rows entered below must exist, so their kinds are switched on and every group is
    // selected before the rebuild, and the grid is refreshed from the result.
    data.SetShowGains(true);
    data.SetShowIntake(true);
    data.SetShowWeights(true);
    data.SetShowNumbers(true);
    for (int i = 0; i < data.Count(); ++i)
        data.Groups(i)->SetSelected(true);
    data.Rebuild();
    view->RefreshGrid();
    TFairReport& grid = *view->FairReport();
    // Both the object and the type must match, since one mob has several rows. A row not found
    // gives -1, which enter reports.
    const auto rowOf = [&data](const TStoreObject* Object, TLiteRowType Type) {
        for (int r = 0; r < data.RowCount(); ++r)
            if (data.GetObject(r) == Object && data.GetRowType(r) == Type)
                return r;
        return -1;
    };
    // A failed assertion here leaves only the lambda; the test goes on and its next check looks at
    // the graph that was there before.
    const auto enter = [&grid](int Row) {
        ASSERT_GE(Row, 0);
        grid.grab();
        const QRect r =
            grid.CellRect(*grid.BandOf(0, btData), TFrameRuveloLiteGrid::FirstMonthCol + 2, Row, true);
        QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, r.center());
    };

    enter(rowOf(Plan, lrNetGrowth));
    EXPECT_NE(dynamic_cast<TFrameNetGrowth*>(view->GraphFrame()), nullptr);
    EXPECT_EQ(view->GraphFrame()->HelpPage(), "plotnetgr");
    enter(rowOf(Plan, lrPGR));
    auto* growth = dynamic_cast<TFramePastureGrowth1*>(view->GraphFrame());
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->Plan(), Plan);
    EXPECT_TRUE(growth->Miniature());
    enter(rowOf(Plan, lrCover));
    // The pointers are compared, not the classes, as a second graph of the same class would pass a
    // cast.
    EXPECT_EQ(view->GraphFrame(), growth) << "the same class keeps its graph";

    enter(rowOf(Ewes, lrWeight));
    auto* weights = dynamic_cast<TFrameLiveWeights1*>(view->GraphFrame());
    ASSERT_NE(weights, nullptr);
    EXPECT_EQ(weights->Mob(), Ewes);
    // Another mob and another row type, yet the same class: the frame stays and only its object
    // changes.
    enter(rowOf(Lambs, lrGain));
    EXPECT_EQ(view->GraphFrame(), weights);
    EXPECT_EQ(weights->Mob(), Lambs) << "the graph is given the new mob";
    enter(rowOf(Ewes, lrIntake));
    EXPECT_NE(dynamic_cast<TFrameDemand*>(view->GraphFrame()), nullptr);
    enter(rowOf(Ewes, lrNumber));
    EXPECT_NE(dynamic_cast<TFrameNumbers2*>(view->GraphFrame()), nullptr);
    enter(rowOf(Supp, lrSupp));
    EXPECT_NE(dynamic_cast<TFrameSupp1*>(view->GraphFrame()), nullptr);
    TCrop* crop = Plan->Blocks().Blocks(0)->Crops().Crops(0);
    enter(rowOf(crop, lrCrop));
    EXPECT_NE(dynamic_cast<TFrameCrop1*>(view->GraphFrame()), nullptr);
    view.reset();
}

TEST_F(LiteGraphs, ABlocksGrowthGraphShowsItsPlan)
{
    // The graph is given a block, but it works on the plan that the block belongs to, with one
    // point for each of the twelve months.
    auto graph = OpenGraph<TFramePastureGrowth1>(Plan->Blocks().Blocks(1));
    EXPECT_EQ(graph->Plan(), Plan);
    EXPECT_EQ(graph->Points().size(), 12u);
}

TEST_F(LiteGraphs, ACoverEllipsisOpensTheCalculatorOnItsMonthAsOneStep)
{
    auto view = std::make_unique<TFrameRuveloLiteGrid>();
    view->resize(1400, 800);
    view->show();
    ASSERT_TRUE(WaitForExposed(view.get()));
    view->SetSelObject(Farm);
    view->GridData().Groups(0)->SetSelected(true);
    view->GridData().Rebuild();
    view->RefreshGrid();
    TFairReport& grid = *view->FairReport();
    int opened = 0;
    // The checks wait in a zero timer, so they run when events are next processed, with the window
    // already up. That has to happen inside Notify, because opened is checked below before the
    // test handles any events itself. Naming Window as the timer's context drops the call if the
    // window is gone first.
    SetCoverCalcWindowHook([&opened](TfrmCoverCalc& Window) {
        QTimer::singleShot(0, &Window, [&opened, &Window] {
            ++opened;
            EXPECT_EQ(Window.windowTitle(), "Cover Calculator");
            EXPECT_EQ(Window.size(), QSize(380, 600));
            EXPECT_NE(Window.StatusBar(), nullptr);
            TFrameCoverCalc& calc = *Window.Calc();
            EXPECT_EQ(calc.Year(), 2014);
            EXPECT_EQ(calc.Month(), 10);
            calc.SetDay(31);
            calc.CoverField()->SetValue(1900);
            calc.CoverValidate();
            // Closes the window as accepted, which lets Notify return to the loop below.
            Window.accept();
        });
    });
    // Undo goes by date, so the clock moves on to set the coming edit apart from the setup.
    Clock.AdvanceSeconds(1);
    // Column 2 lies outside the months. The other is the fourth month, July plus three, which is
    // the October 2014 the calculator is expected to open on.
    for (const int col : {2, TFrameRuveloLiteGrid::FirstMonthCol + 3}) {
        TReportCellID cell(&grid);
        cell.SetBandType(btData);
        // A fixed position: it holds only for the groups selected and the row kinds switched on
        // above.
        cell.SetRow(6);
        cell.SetCol(col);
        ASSERT_TRUE(grid.Data().Notify(&TCellEvents::OnEllipsis, cell));
    }
    // The hook refers to a local variable, so it is taken out before the test ends and another
    // test can open the window.
    SetCoverCalcWindowHook({});
    EXPECT_EQ(opened, 1) << "a column that is no month opens nothing";
    EXPECT_TRUE(Plan->Cover().Events().AnyByEndMonth(201410, 0));
    EXPECT_EQ(LastStep(), "Calculate Cover");
    EXPECT_FALSE(Farm->Saved()) << "the farm heard of the calculator";
    // The new cover and whatever follows from it reach the listener as a single change.
    EXPECT_EQ(ChangesDelivered(), 1);
    UndoLog.Ratify();
    UndoLast();
    EXPECT_FALSE(Plan->Cover().Events().AnyByEndMonth(201410, 0));
}

// Live weights: opening frees the anchors; a drag of April's handle spreads
// one daily amount over the gains before it; a click anchors.
TEST_F(LiteGraphs, DraggingAMonthsWeightSpreadsOneDailyAmountOverTheMonthsBefore)
{
    // Gives the opening an anchor to clear; without it the check below would pass on a graph that
    // clears nothing.
    Ewes->SetFixedStartLwt1(201411, true);
    auto view = OpenGraph<TFrameLiveWeights1>(Ewes);
    EXPECT_FALSE(Ewes->FixedStartLwt1(201411)) << "opening clears the anchors";
    EXPECT_EQ(view->Caption(), "Live Weights for Ewes");
    TLegendColorList& legend = view->LegendPanelLwt()->Legend().ColorList();
    ASSERT_GE(legend.Count(), 1);
    EXPECT_EQ(legend.Captions(0), "Fleece");
    // From here on, steps, saved state and pending changes start clean, so that what is found
    // later comes from the drag.
    UndoLog.Ratify();
    Farm->SetSaved(true);
    ForgetSteps();
    ASSERT_TRUE(DeliverChanges(FarmData()));

    // Gains by display month: before[0] is July and before[9] is April.
    std::vector<float> before;
    const TMonthList& months = Farm->Cal()->Display().Months();
    for (int i = 0; i < months.Count(); ++i)
        before.push_back(Ewes->Bwg(months.Months(i)->Code()));
    const float aprilStart = Ewes->MobPeriods().GetMonthByCode(201504, 0)->StartLiveWt();
    TDragHandle* handle = LiteHandleOf(*view, 201504);
    ASSERT_NE(handle, nullptr);
    const QPoint from(handle->X(), handle->Y());
    const QPoint to(from.x(), from.y() - 40);
    // Read before the press, while the axis still has the scale that the pixels were measured on.
    // Y grows downwards, so 40 pixels less is a heavier weight.
    const float target = view->pltLwt()->Plot().AxisLeft().Value(to.y());
    ASSERT_TRUE(DeliverChanges(FarmData()));
    Clock.AdvanceSeconds(1);
    // The drag is spelled out instead of calling Drag, because the state between the last move and
    // the release is checked.
    QTest::mousePress(view->pltLwt(), Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(view->pltLwt(), from + (to - from) * i / 4);
    EXPECT_TRUE(view->Dragging());
    EXPECT_TRUE(Farm->Suspended());
    EXPECT_FALSE(FarmData().ChangePending()) << "the farm hears nothing during the drag";
    EXPECT_EQ(ChangesDelivered(), 0);
    QTest::mouseRelease(view->pltLwt(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_FALSE(Farm->Suspended());
    EXPECT_EQ(ChangesDelivered(), 1);
    EXPECT_EQ(LastStep(), "Edit Weight Plot for Ewes");
    EXPECT_TRUE(Ewes->FixedStartLwt1(201504)) << "the dragged month is anchored";
    view->SetSelObject(Ewes);
    EXPECT_TRUE(Ewes->FixedStartLwt1(201504)) << "showing the same mob again keeps it";

    // July's change serves as the measure; the other months must have moved by the same amount.
    const float daily = Ewes->Bwg(201407) - before[0];
    EXPECT_GT(daily, 0);
    // April's starting weight is the sum of the gains before it, so indexes 0 to 8, July to March,
    // change. April itself, index 9, and the months after it keep their gains.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(Ewes->Bwg(months.Months(i)->Code()) - before[static_cast<std::size_t>(i)], daily, 1e-4)
            << months.Months(i)->Code();
    for (int i = 9; i < 12; ++i)
        EXPECT_FLOAT_EQ(Ewes->Bwg(months.Months(i)->Code()), before[static_cast<std::size_t>(i)]);
    const float aprilNow = Ewes->MobPeriods().GetMonthByCode(201504, 0)->StartLiveWt();
    EXPECT_NEAR(aprilNow, target, 0.5f);
    EXPECT_GT(aprilNow, aprilStart);

    UndoLog.Ratify();
    UndoLast();
    EXPECT_FLOAT_EQ(Ewes->Bwg(201407), before[0]) << "one undo restores";

    // The undo changed the model behind the graph, so the graph is refreshed before its handles
    // are read again.
    view->Refresh();
    handle = LiteHandleOf(*view, 201502);
    ASSERT_NE(handle, nullptr);
    QTest::mouseClick(view->pltLwt(), Qt::LeftButton, Qt::NoModifier, QPoint(handle->X(), handle->Y()));
    EXPECT_TRUE(Ewes->FixedStartLwt1(201502)) << "a click anchors";
    EXPECT_FLOAT_EQ(Ewes->Bwg(201407), before[0]) << "and changes no weight";
    // A second click on the same handle takes the anchor away again.
    handle = LiteHandleOf(*view, 201502);
    QTest::mouseClick(view->pltLwt(), Qt::LeftButton, Qt::NoModifier, QPoint(handle->X(), handle->Y()));
    EXPECT_FALSE(Ewes->FixedStartLwt1(201502));
}

TEST_F(LiteGraphs, ACropFitsItsChartAndItsEdgesStopAtTheirLimits)
{
    TCrop* crop = Plan->Blocks().Blocks(0)->Crops().Crops(0);
    crop->SetArea(5);
    auto view = OpenGraph<TFrameCrop1>(crop);
    EXPECT_NEAR(crop->MaxArea(), 33.33f, 0.01f);
    EXPECT_NEAR(crop->MapPosTemp(), 14.17f, 0.01f);
    EXPECT_EQ(view->Caption(), crop->Name());

    view->PlotPanel1()->grab();
    QRect rect = view->CropRect();
    const double date2 = crop->Date2();
    EXPECT_EQ(CropDragAt(rect, QPoint(rect.left(), rect.center().y())), cdStretchLeft);
    EXPECT_EQ(CropDragAt(rect, rect.center()), cdTranslate);
    // QRect::right() is the last pixel inside the rectangle, so right() + 1 is the edge itself.
    // Two pixels further on nothing is grabbed.
    EXPECT_EQ(CropDragAt(rect, QPoint(rect.right() + 1, rect.center().y())), cdStretchRight);
    EXPECT_EQ(CropDragAt(rect, QPoint(rect.right() + 3, rect.center().y())), cdNone);
    QTest::mouseMove(view->PlotPanel1(), QPoint(rect.left(), rect.center().y()));
    Clock.AdvanceSeconds(1);
    // The pointer goes 60 pixels past the right edge, far enough to turn the crop inside out if
    // the left date were not held back.
    Drag(*view->PlotPanel1(), QPoint(rect.left(), rect.center().y()),
         QPoint(rect.right() + 60, rect.center().y()));
    EXPECT_DOUBLE_EQ(crop->Date1(), date2 - 1) << "the left edge stops a day before the right";
    EXPECT_DOUBLE_EQ(crop->Date2(), date2);
    EXPECT_EQ(LastStep(), "Edit Plot for " + crop->Name());
    EXPECT_FALSE(crop->Suspended());
    UndoLog.Ratify();
    UndoLast();
    EXPECT_DOUBLE_EQ(crop->Date1(), EncodeDate(2014, 9, 1)) << "one undo restores";

    // A crop at the run's end keeps its length and stays pinned there.
    const TMonthRange& run = Farm->Cal()->Run();
    // Both end days count: from EndDate - 29 to EndDate is 30 days, the length checked after the
    // drag.
    crop->SetDate1(run.EndDate() - 29);
    crop->SetDate2(run.EndDate());
    view->Refresh();
    // The dates were set directly on the crop, so the chart has to be painted anew before CropRect
    // gives the new place.
    view->PlotPanel1()->grab();
    rect = view->CropRect();
    QTest::mouseMove(view->PlotPanel1(), rect.center());
    Drag(*view->PlotPanel1(), rect.center(), rect.center() + QPoint(80, 0));
    EXPECT_DOUBLE_EQ(crop->Date2(), run.EndDate());
    EXPECT_EQ(crop->Days(), 30);
}

// A crop that yields less makes the supplement of its feed buy more: the
// warning shows after the release and hides at the next press.
TEST_F(LiteGraphs, ACropThatMakesExtraFeedBoughtWarnsAfterTheRelease)
{
    TCrop* crop = Plan->Blocks().Blocks(0)->Crops().Crops(0);
    TFeed* feed = Supp->Feed();
    ASSERT_NE(feed, nullptr);
    // Ties the harvest to the supplement: the crop yields this feed, and with automatic buying on,
    // what the harvest doesn't cover is bought.
    crop->SetFeed(feed);
    crop->SetArea(20);
    crop->SetRawYieldPerHa(100);
    feed->SetAutoBuy(true);
    const TMonthList& months = Farm->Cal()->Display().Months();
    // Index 6 is January, so 500 is fed out in each month from January to the end of the display
    // year.
    for (int i = 6; i < months.Count(); ++i)
        Supp->SetFedOut(months.Months(i)->Code(), false, 500);
    ForgetSteps();
    auto view = OpenGraph<TFrameCrop1>(crop);
    EXPECT_FALSE(view->WarningShown());
    // The amount bought already before the drag; the warning is about an increase over it, not
    // about buying as such.
    const float bought = Supp->Periods().Display()->BoughtInclAuto();
    view->PlotPanel1()->grab();
    const QRect rect = view->CropRect();
    const QPoint bottom(rect.center().x(), rect.bottom());
    QTest::mouseMove(view->PlotPanel1(), bottom);
    Clock.AdvanceSeconds(1);
    // Pulling the bottom edge up to 4 pixels below the top leaves only a thin strip, and so a
    // small area.
    Drag(*view->PlotPanel1(), bottom, QPoint(bottom.x(), rect.top() + 4));
    // Both conditions for the warning are asserted first, so that a missing warning can't be
    // blamed on a drag that changed too little.
    ASSERT_LT(crop->Area(), 20);
    ASSERT_GT(Supp->Periods().Display()->BoughtInclAuto(), bought) << "less harvest, more bought";
    EXPECT_TRUE(view->WarningShown());

    view->PlotPanel1()->grab();
    // The crop has shrunk, so its old centre may now lie outside it; the press needs the new
    // rectangle.
    const QRect now = view->CropRect();
    QTest::mouseMove(view->PlotPanel1(), now.center());
    QTest::mousePress(view->PlotPanel1(), Qt::LeftButton, Qt::NoModifier, now.center());
    EXPECT_FALSE(view->WarningShown()) << "a new press hides it";
    QTest::mouseRelease(view->PlotPanel1(), Qt::LeftButton, Qt::NoModifier, now.center());
}

TEST_F(LiteGraphs, ASupplementsBarIsDraggedToItsAmount)
{
    // 200 puts the top of the bar inside an axis that ends at 300, leaving room to drag it to 150.
    Supp->SetFedOut(201410, false, 200);
    auto view = OpenGraph<TFrameSupp1>(Supp);
    EXPECT_FLOAT_EQ(view->PlotPanel1()->Plot().AxisLeft().MaxValue(), 300);
    view->PlotPanel1()->grab();
    ASSERT_EQ(view->Bars().size(), 12u);
    // A copy, so the numbers stay as they were when the graph rebuilds its bars.
    const TSuppBar bar = view->Bars()[3];
    EXPECT_EQ(bar.Code, 201410);
    const TPlotAxis& left = view->PlotPanel1()->Plot().AxisLeft();
    const int middle = left.Position(150);
    const QPoint from(bar.CenterX(), bar.y);
    QTest::mouseMove(view->PlotPanel1(), from);
    Clock.AdvanceSeconds(1);
    QTest::mousePress(view->PlotPanel1(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view->PlotPanel1(), QPoint(from.x(), middle));
    EXPECT_TRUE(Supp->Suspended()) << "the model waits for the release";
    QTest::mouseRelease(view->PlotPanel1(), Qt::LeftButton, Qt::NoModifier, QPoint(from.x(), middle));
    EXPECT_FALSE(Supp->Suspended());
    // The pointer moves in whole pixels, so the result may be off by one pixel's worth, plus 0.01
    // for rounding. On an axis 400 pixels long that is 300 / 400 + 0.01 = 0.76.
    EXPECT_NEAR(Supp->FedOut(201410, false), 150, 300.0 / std::abs(left.MaxPos() - left.MinPos()) + 0.01);
    EXPECT_EQ(LastStep(), "Edit Plot for " + Supp->Name());
    UndoLog.Ratify();
    UndoLast();
    EXPECT_FLOAT_EQ(Supp->FedOut(201410, false), 200);

    // The handle is found only within 3 pixels of a bar's top.
    view->Refresh();
    view->PlotPanel1()->grab();
    const TSuppBar again = view->Bars()[3];
    // Six pixels below the top is still on the bar but out of the handle's reach, so the drag must
    // change nothing.
    Drag(*view->PlotPanel1(), QPoint(again.CenterX(), again.y + 6), QPoint(again.CenterX(), middle));
    EXPECT_FLOAT_EQ(Supp->FedOut(201410, false), 200);

    struct TCase
    {
        float Dragged;
        float Stored;
    };
    // An amount above zero but under 0.01 is raised to 0.01, while zero stays zero. In between,
    // the amount is kept, and 200000 is cut to 100000.
    for (const TCase c : {TCase{0.004f, 0.01f}, TCase{0, 0}, TCase{150, 150}, TCase{2e5f, 1e5f}})
        EXPECT_FLOAT_EQ(TFrameSupp1::DraggedAmount(c.Dragged), c.Stored) << c.Dragged;
}

// A drag that never sees its release still lets its object's changes out:
// at a refresh, or when the graph closes under it.
TEST_F(LiteGraphs, AGraphRefreshedOrClosedUnderADragLetsItsObjectGo)
{
    Supp->SetFedOut(201410, false, 200);
    auto supp = OpenGraph<TFrameSupp1>(Supp);
    supp->PlotPanel1()->grab();
    const TSuppBar bar = supp->Bars()[3];
    const QPoint top(bar.CenterX(), bar.y);
    const auto press = [](QWidget& Panel, QPoint At) {
        QTest::mouseMove(&Panel, At);
        QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, At);
    };
    press(*supp->PlotPanel1(), top);
    // The press alone suspends the object, before any move, so a drag cut short at once must also
    // be undone.
    ASSERT_TRUE(Supp->Suspended());
    EXPECT_TRUE(supp->Dragging());
    supp->Refresh();
    EXPECT_FALSE(Supp->Suspended());
    EXPECT_FALSE(supp->Dragging());
    // The release comes after the refresh has ended the drag. It also frees the simulated button
    // for the next press.
    QTest::mouseRelease(supp->PlotPanel1(), Qt::LeftButton, Qt::NoModifier, top);
    supp->PlotPanel1()->grab();
    press(*supp->PlotPanel1(), top);
    ASSERT_TRUE(Supp->Suspended());
    // Closed with the button still down: the object outlives the graph, so the suspension has to
    // end with the graph.
    supp.reset();
    EXPECT_FALSE(Supp->Suspended());

    TCrop* crop = Plan->Blocks().Blocks(0)->Crops().Crops(0);
    crop->SetArea(5);
    auto graph = OpenGraph<TFrameCrop1>(crop);
    graph->PlotPanel1()->grab();
    press(*graph->PlotPanel1(), graph->CropRect().center());
    ASSERT_TRUE(crop->Suspended());
    // The undo step is already in the log at the press, though the crop hasn't moved.
    EXPECT_EQ(LastStep(), "Edit Plot for " + crop->Name());
    graph.reset();
    EXPECT_FALSE(crop->Suspended());
}

TEST_F(LiteGraphs, AGrowthPointIsWrittenAtTheReleaseAndAMeasuredMonthHasNone)
{
    TBlockList& blocks = Plan->Blocks();
    const TMonthList& run = Farm->Cal()->Run().Months();
    // The same base growth of 30 in every month of the run, so any change made by a drag stands
    // out.
    for (int i = 0; i < run.Count(); ++i)
        blocks.SetPGRBase(run.Months(i)->Code(), 0, 30);
    // A cover measured at the end of October settles that month's growth, so its point can't be
    // edited while November's can.
    Plan->Cover().Events().SetCoverByEndMonth(201410, 0, 1500);
    ForgetSteps();
    auto view = OpenGraph<TFramePastureGrowth1>(Plan, 1000, 300);
    EXPECT_EQ(view->Caption(), "Potential Pasture Growth");
    view->pltPGR()->grab();
    ASSERT_EQ(view->Points().size(), 12u);
    EXPECT_FALSE(view->Points()[3].canedit) << "October ends on a measured cover";
    EXPECT_TRUE(view->Points()[4].canedit);

    // October cannot be dragged.
    const TPGRPoint october = view->Points()[3];
    Drag(*view->pltPGR(), QPoint(october.x, october.y), QPoint(october.x, october.y - 30));
    EXPECT_NEAR(blocks.PGRBase(201410, 0), 30, 1e-4);

    const TPGRPoint november = view->Points()[4];
    const TPlotAxis& left = view->pltPGR()->Plot().AxisLeft();
    // If 85 lies above the panel its position is negative; the pointer is then held at pixel 1,
    // inside the panel. The assertion below makes sure that this still means more than 80.
    const QPoint to(november.x, std::max(1, left.Position(85)));
    ASSERT_GT(left.Value(to.y()), 80);
    QTest::mouseMove(view->pltPGR(), QPoint(november.x, november.y));
    Clock.AdvanceSeconds(1);
    QTest::mousePress(view->pltPGR(), Qt::LeftButton, Qt::NoModifier, QPoint(november.x, november.y));
    QTest::mouseMove(view->pltPGR(), to);
    EXPECT_TRUE(view->Dragging());
    // Unlike the crop and supplement graphs, nothing is suspended or written here while the point
    // moves; the blocks get the value at the release.
    EXPECT_NEAR(blocks.PGRBase(201411, 0), 30, 1e-4) << "nothing is written before the release";
    QTest::mouseRelease(view->pltPGR(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_GT(blocks.PGRBase(201411, 0), 80) << "above the axis is accepted";
    EXPECT_EQ(LastStep(), "Edit Pasture Growth Plot");
    EXPECT_EQ(ChangesDelivered(), 1) << "one change for all the blocks";
    UndoLog.Ratify();
    UndoLast();
    EXPECT_NEAR(blocks.PGRBase(201411, 0), 30, 1e-4);
}

// The gain row shows the gain the weights come from. The ewes of the sample,
// anchored at the start of September and dragged 4 kg heavier at the end of
// November, ask more of those three months than they can eat: the run holds
// the gains back, and the row shows the held ones, so that each month's
// body weight moves by its gain a day.
TEST_F(LiteGraphs, AfterADragTheGainRowShowsTheGainTheWeightsComeFrom)
{
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    TPlan* plan = sample->Plans().ActualOrPlan();
    ASSERT_NE(plan, nullptr);
    TMob* ewes = nullptr;
    for (int i = 0; i < plan->Enterprises().MobCount(); ++i)
        if (plan->Enterprises().Mob(i)->Name() == QStringLiteral("Ewes"))
            ewes = plan->Enterprises().Mob(i);
    ASSERT_NE(ewes, nullptr);
    const TMonthList& months = sample->Cal()->Display().Months();
    int december = -1;
    for (int i = 0; i < months.Count(); ++i)
        if (months.Months(i)->Month() == 12)
            december = i;
    // The anchor goes three months before December, so there must be three months shown ahead of
    // it.
    ASSERT_GE(december, 3);

    auto view = OpenGraph<TFrameLiveWeights1>(ewes);
    // Set after the graph is open, because opening clears a mob's anchors. With it in place the
    // drag spreads over September to November only.
    ewes->SetFixedStartLwt1(months.Months(december - 3)->Code(), true);
    TDragHandle* handle = LiteHandleOf(*view, months.Months(december)->Code());
    ASSERT_NE(handle, nullptr);
    const QPoint from(handle->X(), handle->Y());
    const TPlotAxis& axis = view->pltLwt()->Plot().AxisLeft();
    // Counts the pixels that make at least 4 kg on this axis: at 0.25 kg a pixel the loop ends at
    // 16.
    int up = 1;
    while (axis.Value(from.y() - up) - axis.Value(from.y()) < 4)
        ++up;
    Clock.AdvanceSeconds(1);
    Drag(*view->pltLwt(), from, QPoint(from.x(), from.y() - up));
    ASSERT_EQ(LastStep(), "Edit Weight Plot for Ewes");

    // Built apart from any grid, so the text checked comes straight from the row data.
    TLiteData data;
    data.SetPlan(plan);
    data.SetShowGains(true);
    data.Rebuild();
    for (int i = 0; i < data.Count(); ++i)
        data.Groups(i)->SetSelected(true);
    int gainRow = -1;
    for (int r = 0; r < data.RowCount(); ++r)
        if (data.GetObject(r) == ewes && data.GetRowType(r) == lrGain)
            gainRow = r;
    ASSERT_GE(gainRow, 0);
    int held = 0;
    for (int i = december - 3; i < december; ++i) {
        const int code = months.Months(i)->Code();
        SCOPED_TRACE(code);
        TMobPeriodSet* set = ewes->MobPeriods().GetMonthByCode(code, 0);
        ASSERT_TRUE(set && set->Any());
        // Month i of the display list sits in column FirstMonthCol + i. The result goes into the
        // data's own cell, so it is read before the next call overwrites it.
        data.GetCell(TFrameRuveloLiteGrid::FirstMonthCol + i, gainRow, data.Cell());
        const double shown = data.Cell().Text().toDouble();
        const double days = months.Months(i)->Days();
        // Kilograms over the month become grams a day: 3 kg in 30 days is 3 * 1000 / 30 = 100.
        EXPECT_NEAR(shown, (set->EndBodyWt() - set->StartBodyWt()) * 1000 / days, 1.5) << "g/d";
        // Bwg is the gain asked for, in kg a day. A month counts as held back when it asks over 5
        // g more than the row shows, such as 250 against 240.
        if (ewes->Bwg(code) * 1000 - shown > 5)
            ++held;
    }
    // With no month held back, the asked and the held gains would be the same, and the loop above
    // couldn't tell which of them the row shows.
    EXPECT_GT(held, 0) << "the run held some month back";
}
