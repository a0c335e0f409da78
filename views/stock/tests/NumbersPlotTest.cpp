/*
 * Exercises the head-count plot of a mob, and the view that holds it, with mouse events on a shown
 * window, then reads back the mob's monthly events, the popups and the undo log. A test usually
 * opens the view on one of the fixture's mobs, brings the plot's tab to the front with Plot() and
 * drags with DragTo(), which finds its handle through HandleOf(). Dragging down writes a sale and
 * dragging up a purchase, which the test reads from that month's event set. Some tests also edit
 * the mob or plan directly; they then refresh the view, or select the mob again, before reading
 * the plot.
 */
#include "controls/plot/DragPanel.h"
#include "controls/widgets/MenuPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "events/EventSet.h"
#include "events/dispose/Sale.h"
#include "livestock/MobPeriodList.h"
#include "shell/numbers/FrameNumbers1.h"
#include "shell/numbers/FramePopups.h"
#include "views/stock/FrameLiteEvents.h"
#include "views/stock/FrameNumbers2.h"
#include "views/stock/tests/MobViewsTesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The popup's question reads whole, beside its close button.
testing::AssertionResult ReadsWhole(TNumbersPopup& Popup)
{
    // A popup just shown or given a new text may still have layout events waiting, so they run
    // before the label is measured.
    QApplication::processEvents();
    const QLabel& label = *Popup.Label1();
    const int needs = label.fontMetrics().horizontalAdvance(label.text());
    // Two things must hold: the text fits the label's own width, and the label ends left of the
    // close button's picture, since a label wide enough could still run under it.
    if (needs <= label.contentsRect().width() && label.geometry().right() < Popup.Image1()->geometry().left())
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << label.text().toStdString() << " needs " << needs << " px in " << label.contentsRect().width()
           << " of a box " << Popup.width() << " wide";
}

// Finds and drags the plot's handles by month code and tag: tag 0 is the handle on the 1st, tag 1
// the one on the 16th, so 201306 with tag 1 is 16 June 2013.
class NumbersPlot : public TMobViewTest
{
protected:
    // The numbers plot of the view, on its tab.
    TFrameNumbers1& Plot(TFrameNumbers2& View)
    {
        // The view opens on tab 0, so the plot's page must be brought forward and laid out before
        // its handles have places a mouse can hit. The reference returned is into the view, which
        // must outlive it.
        View.PageControl1()->setCurrentIndex(1);
        QApplication::processEvents();
        return *View.FrameNumbers();
    }
    static TDragHandle* HandleOf(TFrameNumbers1& Plot, int Code, int Tag)
    {
        // Grabbing paints the panel, so the handles are looked up as they stand after the latest
        // change and not as an earlier paint left them.
        Plot.pltNum()->grab();
        TDragHandleList& handles = Plot.pltNum()->Handles();
        for (int i = 0; i < handles.Count(); ++i)
            if (handles.Handles(i)->Code() == Code && handles.Handles(i)->Tag0() == Tag)
                return handles.Handles(i);
        // Null when the month has no such handle; callers check before they use it.
        return nullptr;
    }
    // Drags the handle to a head count; to -1 below the axis.
    static void DragTo(TFrameNumbers1& Plot, int Code, int Tag, int Number)
    {
        TDragHandle* handle = HandleOf(Plot, Code, Tag);
        // A fatal assertion leaves just this helper, not the test that called it: the failure is
        // recorded, but the lines after DragTo() still run.
        ASSERT_NE(handle, nullptr);
        const QPoint from(handle->X(), handle->Y());
        // The bottom pixel row of the panel lies under the axis, which stands for selling the
        // whole mob; other counts go through the left axis and are rounded to a pixel.
        const int y =
            Number < 0 ? Plot.pltNum()->height() - 1 : Plot.pltNum()->Plot().AxisLeft().Position(Number);
        // The x stays that of the handle, so the drag is straight up or down and changes the
        // count, not the day.
        DragOn(*Plot.pltNum(), from, QPoint(from.x(), y));
    }
    static int NumberOn(TMob* Mob, int Code, TDateTime Date)
    {
        // Code has to be the month that Date falls in, because the number is read from that
        // month's event set.
        return Mob->Events().MonthsByCode(Code).NumberOn(Date);
    }
};

// The expected tops come from two rules, the larger winning. On 1000 ha the stocking gives 5000
// for sheep and 500 for cattle, both above half again the mob: 500 ewes give 750 and 100 cows 150.
TEST_F(NumbersPlot, TheLeftAxisIsTheFarmsStockingOrHalfAgainTheLargestMob)
{
    auto view = Open<TFrameNumbers2>(Ewes);
    TFrameNumbers1& plot = Plot(*view);
    EXPECT_EQ(plot.AxisTop(), 5000);
    view->SetSelObject(Cows);
    EXPECT_EQ(plot.AxisTop(), 500);

    // Half again 4000 is 6000, which now passes the 5000 of the stocking.
    Ewes->Events().Initial().Adult().SetNumber(4000);
    view->SetSelObject(Ewes);
    EXPECT_EQ(plot.AxisTop(), 6000);

    // With no area the stocking drops out and the mob alone decides: 500 head give 750.
    Plan->Blocks().SetTotalArea(0);
    Ewes->Events().Initial().Adult().SetNumber(500);
    view->Refresh();
    EXPECT_EQ(plot.AxisTop(), 750);
    // An empty mob would give a top of 0; the axis keeps a least top of 100.
    Ewes->Events().Initial().Adult().SetNumber(0);
    view->Refresh();
    EXPECT_EQ(plot.AxisTop(), 100);
}

TEST_F(NumbersPlot, AMonthHasHandlesOnItsFirstAndSixteenth)
{
    auto view = Open<TFrameNumbers2>(Ewes);
    TFrameNumbers1& plot = Plot(*view);
    EXPECT_EQ(view->Caption(), QStringLiteral("Numbers for Ewes"));
    // Called for the paint it causes, its result unused: the handles are counted next, two for
    // each of the twelve months shown, so 24.
    HandleOf(plot, 201207, 0);
    EXPECT_EQ(plot.pltNum()->Handles().Count(), 24);
    const TPlotAxis& bottom = plot.pltNum()->Plot().AxisBottom();
    // From the 1st to the 16th is 15 days on the bottom axis, which counts in days.
    EXPECT_EQ(HandleOf(plot, 201306, 1)->X() - HandleOf(plot, 201306, 0)->X(),
              bottom.Position(15) - bottom.Position(0));

    DragTo(plot, 201306, 1, 300);
    EXPECT_EQ(plot.EventDate(), EncodeDate(2013, 6, 16));
    EXPECT_EQ(plot.EventMCode(), 201306);
    // The tolerance covers pixel rounding: an axis to 5000 in a view 700 px high has more than 7
    // head to a pixel.
    EXPECT_NEAR(NumberOn(Ewes, 201306, EncodeDate(2013, 6, 16)), 300, 10);
    // The new number holds from the handle's day onward, so the day before still has the opening
    // 500.
    EXPECT_EQ(NumberOn(Ewes, 201306, EncodeDate(2013, 6, 15)), 500);

    DragTo(plot, 201303, 0, 400);
    EXPECT_EQ(plot.EventDate(), EncodeDate(2013, 3, 1));
}

TEST_F(NumbersPlot, ADragBelowTheAxisSellsAllAsOneUndoableChange)
{
    auto view = Open<TFrameNumbers2>(Ewes);
    TFrameNumbers1& plot = Plot(*view);
    // Changes still pending from making the farm and opening the view are settled first, or the
    // counter would take them for the drag's.
    SettleChanges();
    TChangeCounter changes;
    DragTo(plot, 201210, 0, -1);
    EXPECT_EQ(LastStep(), QStringLiteral("Edit Numbers Plot for Ewes"));
    EXPECT_EQ(NumberOn(Ewes, 201210, EncodeDate(2012, 10, 1)), 0);
    // The sale takes the full 500, so the day's number is exactly 0 with no pixel rounding.
    EXPECT_EQ(Ewes->Events().MonthsByCode(201210).SalesOn(EncodeDate(2012, 10, 1)), 500);
    EXPECT_FALSE(plot.Dragging());
    // The farm must not stay suspended once the button is released, or later changes would be held
    // back.
    EXPECT_FALSE(Farm->Suspended());
    // Selling all leaves nothing to choose.
    EXPECT_FALSE(plot.FrameSellFrom()->isVisible());
    ASSERT_TRUE(DeliverChanges(FarmData()));
    // The drag moves in several steps, yet the data root notifies once.
    EXPECT_EQ(changes.Count, 1);

    UndoLast();
    EXPECT_EQ(NumberOn(Ewes, 201210, EncodeDate(2012, 10, 1)), 500);
}

// Each move sets the day's number and redraws the feedback from the mob's
// periods: one run of the mob, across a sale and a purchase of the day.
TEST_F(NumbersPlot, EachMoveOfADragRunsTheMobOnce)
{
    auto view = Open<TFrameNumbers2>(Ewes);
    TFrameNumbers1& plot = Plot(*view);
    TDragHandle* handle = HandleOf(plot, 201210, 1);
    ASSERT_NE(handle, nullptr);
    auto runs = std::make_shared<int>(0);
    TMobPeriodList& periods = Ewes->MobPeriods();
    // The handler already set is captured before it is replaced and is called on, so the model
    // still runs while it is counted. The counter is shared because this handler stays on the
    // mob's periods after the test body has ended.
    periods.SetOnRunModel([runs, run = periods.OnRunModel()](TPeriodList* Sender) {
        ++*runs;
        run(Sender);
    });
    const TDateTime day = EncodeDate(2012, 10, 16);
    TDragPanel& panel = *plot.pltNum();
    const TPlotAxis& left = panel.Plot().AxisLeft();
    const QPoint from(handle->X(), handle->Y());
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, from);
    // The first move past the handle starts the drag.
    QTest::mouseMove(&panel, from + QPoint(0, 5));
    // The numbers alternate below and above the standing 500, so successive moves turn a sale into
    // a purchase and back, and the last returns to 500.
    for (const int number : {300, 700, 200, 800, 500}) {
        SCOPED_TRACE(number);
        const int y = left.Position(static_cast<float>(number));
        *runs = 0;
        // Moves are sent one by one here, as DragOn() would give no chance to count the runs
        // between them.
        QTest::mouseMove(&panel, QPoint(from.x(), y));
        EXPECT_EQ(*runs, 1);
        // The mouse sits on a whole pixel, so the number expected is the axis value read back at
        // that pixel, cut to a whole head, and not the round number aimed at.
        EXPECT_EQ(NumberOn(Ewes, 201210, day), static_cast<int>(left.Value(y)));
    }
    QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, from);
    // One Undo takes back the whole drag, however many moves it had, to exactly 500.
    UndoLast();
    EXPECT_EQ(NumberOn(Ewes, 201210, day), 500);
}

TEST_F(NumbersPlot, AfterASaleThatLeavesAnimalsThePopupAsksWhichAnimalsGo)
{
    auto view = Open<TFrameNumbers2>(Ewes);
    TFrameNumbers1& plot = Plot(*view);
    // Going from 500 to about 300 sells part of the mob, so there is a choice of which animals go.
    DragTo(plot, 201211, 1, 300);
    TEventSet& november = Ewes->Events().MonthsByCode(201211);
    const TDateTime day = EncodeDate(2012, 11, 16);
    ASSERT_GT(november.SalesOn(day), 0);
    TFrameSellFrom& popup = *plot.FrameSellFrom();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.Label1()->text(), QStringLiteral("16 Nov 12 Sell:"));
    EXPECT_TRUE(ReadsWhole(popup));
    EXPECT_TRUE(popup.btnRandom()->isChecked());
    EXPECT_FALSE(plot.FramePurchaseWt()->isVisible());

    QTest::mouseClick(popup.btnTop(), Qt::LeftButton);
    EXPECT_EQ(popup.RuleType(), rtAboveWt);
    // The choice is written to the day's sale at the click, without waiting for the timer that the
    // click starts.
    EXPECT_EQ(november.SaleTypeOn(day), rtAboveWt);
    EXPECT_TRUE(popup.Timer()->isActive());
    EXPECT_EQ(popup.Timer()->interval(), 500);

    // A click on the handle shows the choice made.
    popup.HideFrame();
    // The handle is looked up afresh because the drag has moved it. The popup was hidden first, so
    // its being visible after the click shows that the click opened it.
    TDragHandle* handle = HandleOf(plot, 201211, 1);
    QTest::mouseClick(plot.pltNum(), Qt::LeftButton, Qt::NoModifier, QPoint(handle->X(), handle->Y()));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(popup.btnTop()->isChecked());
}

TEST_F(NumbersPlot, TheWeightOfTheDaysPurchasesIsReadWhenTheTimerFires)
{
    auto view = Open<TFrameNumbers2>(Cows);
    TFrameNumbers1& plot = Plot(*view);
    // Raising 100 cows to about 200 makes a purchase, which brings up the weight popup instead of
    // the sale one.
    DragTo(plot, 201209, 0, 200);
    TEventSet& september = Cows->Events().MonthsByCode(201209);
    const TDateTime day = EncodeDate(2012, 9, 1);
    ASSERT_GT(september.PurchasesOn(day), 0);
    TFramePurchaseWt& popup = *plot.FramePurchaseWt();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.Label1()->text(), QStringLiteral("01 Sep 12 Purchase Wt:"));
    EXPECT_TRUE(ReadsWhole(popup));
    // The weight the purchase was given is kept as the value that refused entries must leave in
    // place.
    const float weight = september.PurchaseWtOn(day);

    struct TCase
    {
        const char* Typed;
        float Written;
        bool Message;
    };
    // The order matters: "5" is passed over silently and "abc" with a message, both leaving the
    // first weight, and "250" comes last because it is written.
    const TCase cases[] = {{"5", weight, false}, {"abc", weight, true}, {"250", 250, false}};
    for (const TCase& c : cases) {
        popup.edtWt()->setText(QLatin1String(c.Typed));
        EXPECT_TRUE(popup.ReadTimer()->isActive()) << c.Typed;
        // Messages of the case before are cleared, so each case is checked against its own.
        UI.Entries.clear();
        // Called directly in place of waiting for the timer that the typed text started; reading
        // also stops that timer.
        popup.ReadWeight();
        EXPECT_FALSE(popup.ReadTimer()->isActive());
        EXPECT_FLOAT_EQ(september.PurchaseWtOn(day), c.Written) << c.Typed;
        EXPECT_EQ(UI.Messages(), c.Message
                                     ? std::vector<QString>{QStringLiteral("\"abc\" is not a valid number")}
                                     : std::vector<QString>{})
            << c.Typed;
    }
}

// In a plot too narrow for the popup on either side of the handle, the
// popup keeps within the plot, its day and question in sight.
TEST_F(NumbersPlot, APopupKeepsWithinANarrowPlot)
{
    auto view = Open<TFrameNumbers2>(Cows, 230, 480);
    TFrameNumbers1& plot = Plot(*view);
    DragTo(plot, 201209, 0, 200);
    TFramePurchaseWt& popup = *plot.FramePurchaseWt();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_TRUE(ReadsWhole(popup));
    const QRect within = plot.pltNum()->rect();
    EXPECT_GE(popup.geometry().left(), within.left());
    // A popup wider than the plot cannot keep both edges inside, so then the left edge alone is
    // held, where its text begins.
    if (popup.width() <= within.width()) {
        EXPECT_LE(popup.geometry().right(), within.right());
    }
}

TEST_F(NumbersPlot, ANameChangeDrawsOneDashedLine)
{
    // The mob has its first name from July 2012, so a second one from September makes a single
    // change within the months shown.
    Ewes->Names().SetByCode(201209, QStringLiteral("Old Ewes"));
    auto view = Open<TFrameNumbers2>(Ewes);
    TFrameNumbers1& plot = Plot(*view);
    TColorTextRecorder recorder;
    {
        QPainter painter(&recorder);
        plot.pltNum()->DrawToExternalCanvas(painter, TRect{0, 0, 600, 400});
    }
    ASSERT_EQ(recorder.DashedLines.size(), 1u);
    const TPlotAxis& bottom = plot.pltNum()->Plot().AxisBottom();
    // The change falls on 1 September, 62 days after 1 July: 31 of July and 31 of August.
    EXPECT_NEAR(recorder.DashedLines[0].x1(), bottom.Position(62), 1);
}

TEST_F(NumbersPlot, OnALockedPlanTheHandlesIgnoreDragsAndClicks)
{
    auto view = Open<TFrameNumbers2>(Ewes);
    view->SetLocked(true);
    view->Refresh();
    TFrameNumbers1& plot = Plot(*view);
    // DragTo() fails if it finds no handle, so this also shows that a locked plot still has its
    // handles and merely ignores the mouse.
    DragTo(plot, 201210, 0, 100);
    EXPECT_EQ(NumberOn(Ewes, 201210, EncodeDate(2012, 10, 1)), 500);
    EXPECT_FALSE(Farm->Suspended());
    // A month code of 0 means that no handle has been taken.
    EXPECT_EQ(plot.EventMCode(), 0);
}

TEST_F(NumbersPlot, ChangingTheMobHidesThePopupsAndForgetsTheHandle)
{
    auto view = Open<TFrameNumbers2>(Ewes);
    TFrameNumbers1& plot = Plot(*view);
    DragTo(plot, 201211, 1, 300);
    ASSERT_TRUE(plot.FrameSellFrom()->isVisible());
    view->SetSelObject(Wethers);
    EXPECT_FALSE(plot.FrameSellFrom()->isVisible());
    EXPECT_EQ(plot.EventMCode(), 0);
    // A choice left over writes nothing into the new mob.
    plot.FrameSellFrom()->ButtonClick(rtBelowWt);
    // Adding 89 steps from December to January: 201212 becomes 201301. The sale's day is looked
    // for in each of the twelve sets, so one filed under a wrong month would show too.
    for (int code = 201207; code <= 201306; code = code % 100 == 12 ? code + 89 : code + 1)
        EXPECT_EQ(Wethers->Events().MonthsByCode(code).SalesOn(EncodeDate(2012, 11, 16)), 0);
}

TEST_F(NumbersPlot, TheViewOpensOnItsTransactionsAndPassesHelpOn)
{
    auto view = Open<TFrameNumbers2>(Ewes);
    EXPECT_EQ(view->PageControl1()->currentIndex(), 0);
    EXPECT_EQ(view->PageControl1()->tabText(0), QStringLiteral("Transaction Details"));
    EXPECT_EQ(view->PageControl1()->tabText(1), QStringLiteral("Graph"));
    EXPECT_EQ(view->FrameEvents()->SelObject(), Ewes);
    EXPECT_EQ(view->FrameNumbers()->SelObject(), Ewes);
    EXPECT_TRUE(view->FrameNumbers()->Miniature());

    QStringList pages;
    view->SetOnHelp([&pages](QObject*, const QString& Page) { pages << Page; });
    view->FrameNumbers()->btnHelpClick();
    view->FrameEvents()->btnHelpClick();
    // Both parts' help buttons must reach the view's one handler; the page name is checked for the
    // plot's alone.
    EXPECT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.value(0), QStringLiteral("plotnum"));
}

// Each part refreshes itself into sight: the tab chosen shows its own part
// alone, within the page, whatever refreshes or mobs come after.
TEST_F(NumbersPlot, EachTabShowsItsOwnPartAloneThroughRefreshes)
{
    auto view = Open<TFrameNumbers2>(Ewes, 500, 360);
    QTabWidget& tabs = *view->PageControl1();
    // The view opens on the transactions, so starting with the graph makes each case a real change
    // of tab, and the graph is also reached a second time.
    const std::pair<int, const char*> cases[] = {
        {1, "Graph"}, {0, "Transaction Details"}, {1, "Graph again"}};
    for (const auto& [tab, name] : cases) {
        SCOPED_TRACE(name);
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(tab).center());
        ASSERT_EQ(tabs.currentIndex(), tab);
        for (TMob* mob : {Ewes, Wethers}) {
            view->SetSelObject(mob);
            view->Refresh();
            QApplication::processEvents();
            QWidget* shown = tab == 0 ? static_cast<QWidget*>(view->FrameEvents()) : view->FrameNumbers();
            QWidget* other = tab == 0 ? static_cast<QWidget*>(view->FrameNumbers()) : view->FrameEvents();
            EXPECT_TRUE(shown->isVisible());
            EXPECT_FALSE(other->isVisible()) << "the other tab's part shows under this one";
            // The part's rectangle is mapped into the coordinates of the tab's page, so that it
            // can be compared with the page's own rectangle.
            const QRect page(shown->mapTo(tabs.currentWidget(), QPoint(0, 0)), shown->size());
            EXPECT_TRUE(tabs.currentWidget()->rect().contains(page))
                << page.width() << " x " << page.height() << " in a page of " << tabs.currentWidget()->width()
                << " x " << tabs.currentWidget()->height();
        }
    }
}

// In the narrow room the Lite home grid leaves it, the events' list keeps
// each line whole at every text size, however it reached it, and beside
// the scroll bar a shorter list needs; the editor beside it scrolls
// instead.
TEST_F(NumbersPlot, TheEventsListKeepsItsLinesWholeAtEveryTextSizeInANarrowView)
{
    // Long lines: an opening and a close of six figures; a sale a month
    // between them.
    Ewes->Events().Initial().Adult().SetNumber(200000);
    // Month 0 gives July 2012, month 6 January 2013 and month 11 June 2013, each sale on the 10th.
    for (int month = 0; month < 12; ++month) {
        TMobEvent* sale = Ewes->Events().AddEvent<TSale>();
        sale->SetEventDate(EncodeDate(2012 + (month + 6) / 12, (month + 6) % 12 + 1, 10));
    }
    Ewes->Events().RefreshSets();
    auto view = Open<TFrameNumbers2>(Ewes, 210, 480);
    // The text size is a setting of the program and outlives the view, so it is put back to 8 even
    // when a fatal assertion leaves the test early.
    const auto restore = qScopeGuard([] { RuveloPersist().SetScreenText(8); });
    TFrameLiteEvents& events = *view->FrameEvents();
    TMenuPanel& list = *events.MenuPanel1();
    struct TCase
    {
        int TextSize;
        int Height;
        bool Scrolls;
    };
    // The order is part of the test: 8 points at 220 px is reached once from a taller list of the
    // same size and once from a taller one at 9 points, and must come out whole both times.
    const TCase cases[] = {{8, 480, false}, {8, 220, true},  {9, 220, true},
                           {10, 220, true}, {9, 480, false}, {8, 220, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.TextSize << " points, " << c.Height << " px high");
        RuveloPersist().SetScreenText(c.TextSize);
        view->RefreshScale();
        view->Refresh();
        // A height the user drags to brings no refresh.
        view->resize(view->width(), c.Height);
        // Resizing can set off further layout and scroll bar changes, so events are run several
        // times before anything is measured.
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
        ASSERT_GE(list.Count(), 2);
        // Makes sure the case has the scroll bar state it is meant to have; otherwise the widths
        // below would be checked in the wrong layout.
        ASSERT_EQ(list.RequiredHeight() > list.height(), c.Scrolls);
        const int points = list.Font().Font.pointSize();
        ASSERT_GT(points, 0);
        for (int i = 0; i < list.Count(); ++i) {
            const TMenuPanelItem& item = *list.Items(i);
            // The caption starts after the picture's column.
            const int right =
                20 + QFontMetrics(ArialFont(points, item.Bold()), &list).horizontalAdvance(item.Caption());
            EXPECT_LE(right, item.Right()) << item.Caption().toStdString();
        }
        EXPECT_TRUE(events.sbxEditor()->isVisible());
    }
}

} // namespace
