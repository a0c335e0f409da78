/*
 * Drives a mob's live weight view with simulated mouse and keyboard input, through the month
 * handles on its plot and the gain and end weight columns of its table. Each edit is followed into
 * the mob: a drag or an entry changes the gains that Bwg returns, and the resulting weights are
 * read from the month periods. While a drag lasts the farm's notification is suspended, so the
 * tests also check that it is given back. Month codes are year and month, such as 201207, and
 * table row 0 is July 2012.
 */
#include "controls/plot/DragPanel.h"
#include "controls/plot/LegendPanel.h"
#include "core/calendar/MonthCode.h"
#include "shell/printing/PrintQueue.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameLiveWeights.h"
#include "views/stock/tests/MobViewsTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Col = TFrameLiveWeights::TColumn;

// Finds handles by month code and turns weights into plot positions, so that the tests can state
// their drags in kilograms.
class LiveWeights : public TMobViewTest
{
protected:
    static TDragHandle* HandleOf(TFrameLiveWeights& View, int Code)
    {
        // Grabbing makes the plot paint before its handles are read. The handle found still
        // belongs to the plot, and a month without one gives null.
        View.pltLwt()->grab();
        TDragHandleList& handles = View.pltLwt()->Handles();
        for (int i = 0; i < handles.Count(); ++i)
            if (handles.Handles(i)->Code() == Code)
                return handles.Handles(i);
        return nullptr;
    }
    // Drags the month's handle to the weight.
    static void DragTo(TFrameLiveWeights& View, int Code, float Weight)
    {
        TDragHandle* handle = HandleOf(View, Code);
        // A failed ASSERT leaves this helper only; the calling test goes on to its own checks.
        ASSERT_NE(handle, nullptr) << Code;
        const QPoint from(handle->X(), handle->Y());
        // The drag keeps the handle's X and moves only in height. The weight passes through a
        // pixel position on the way, which is why callers compare it with a tolerance.
        const QPoint to(handle->X(), View.pltLwt()->Plot().AxisLeft().Position(Weight));
        DragOn(*View.pltLwt(), from, to);
    }
    TMobCell Cell(TFrameLiveWeights& View, int Row, int Column)
    {
        return MobCell(*View.FairReport(), TFrameLiveWeights::TableGroup, btData, Row, Column);
    }
    static QStringList Legend(TFrameLiveWeights& View)
    {
        QStringList captions;
        const TLegendColorList& list = View.LegendPanelLwt()->Legend().ColorList();
        for (int i = 0; i < list.Count(); ++i)
            captions << list.Captions(i);
        return captions;
    }
};

TEST_F(LiveWeights, AMobOpeningOnItsOwnHasAFirstHandleAnAgedOneNot)
{
    auto view = Open<TFrameLiveWeights>(Ewes);
    // The ewes set their own opening weight, so July, the first of the twelve months, has a handle
    // as well.
    EXPECT_TRUE(view->CanEditInitial());
    EXPECT_NE(HandleOf(*view, 201207), nullptr);
    EXPECT_EQ(view->pltLwt()->Handles().Count(), 12);

    Farm->General().SetLongTerm(true);
    Wethers->SetOtherMob(Ewes);
    // The wethers now open as the aged ewes, so their first weight follows from another mob. July
    // loses its handle and the editable months start with August.
    Wethers->SetOpenState(osAged);
    view->SetSelObject(Wethers);
    EXPECT_FALSE(view->CanEditInitial());
    EXPECT_EQ(HandleOf(*view, 201207), nullptr);
    EXPECT_NE(HandleOf(*view, 201208), nullptr);
}

TEST_F(LiveWeights, ADragPinsItsMonthSoALaterDragRetargetsOnlyTheGainsBetween)
{
    auto view = Open<TFrameLiveWeights>(Ewes);
    // Changes from the set-up are settled before the counter starts, so the single change expected
    // below is the drag's own.
    SettleChanges();
    TChangeCounter changes;
    DragTo(*view, 201303, 45);
    EXPECT_EQ(LastStep(), QStringLiteral("Edit Weight Plot for Ewes"));
    EXPECT_TRUE(Ewes->FixedStartLwt1(201303));
    EXPECT_FALSE(view->Dragging());
    EXPECT_NEAR(Ewes->MobPeriods().GetMonthByCode(201303, 0)->StartLiveWt(), 45, 1);
    // The farm hears of the drag once, at its end.
    ASSERT_TRUE(DeliverChanges(FarmData()));
    EXPECT_EQ(changes.Count, 1);

    view->Refresh();
    // A handle is shown selected when its month is pinned, and dragging March pinned it without a
    // separate click.
    EXPECT_TRUE(HandleOf(*view, 201303)->Selected());
    EXPECT_FALSE(HandleOf(*view, 201304)->Selected());
    // Gains before the second drag, in the order of the codes: before[3] is March and before[4] is
    // April, the two months between the pin and the next target.
    std::vector<float> before;
    for (int code : {201207, 201210, 201302, 201303, 201304, 201306})
        before.push_back(Ewes->Bwg(code));
    // The start of May is reached from the pinned start of March through the gains of March and
    // April, so only these two may move. February and June must stay exactly as they were.
    DragTo(*view, 201305, 55);
    EXPECT_NEAR(Ewes->MobPeriods().GetMonthByCode(201305, 0)->StartLiveWt(), 55, 1);
    EXPECT_EQ(Ewes->Bwg(201207), before[0]);
    EXPECT_EQ(Ewes->Bwg(201210), before[1]);
    EXPECT_EQ(Ewes->Bwg(201302), before[2]);
    // Either month may carry the change; how it is shared between them is left open.
    EXPECT_TRUE(Ewes->Bwg(201303) != before[3] || Ewes->Bwg(201304) != before[4]);
    EXPECT_EQ(Ewes->Bwg(201306), before[5]);
    EXPECT_NEAR(Ewes->MobPeriods().GetMonthByCode(201303, 0)->StartLiveWt(), 45, 1);

    // One Undo takes the second drag back.
    UndoLast();
    EXPECT_EQ(Ewes->Bwg(201303), before[3]);
    EXPECT_EQ(Ewes->Bwg(201304), before[4]);
}

TEST_F(LiveWeights, ClickingAHandlePinsOrUnpinsItsMonthButNotWhenLocked)
{
    auto view = Open<TFrameLiveWeights>(Ewes);
    TDragHandle* handle = HandleOf(*view, 201301);
    ASSERT_NE(handle, nullptr);
    // The same point serves all the clicks below, since pinning leaves the handle where it is.
    const QPoint at(handle->X(), handle->Y());
    QTest::mouseClick(view->pltLwt(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(Ewes->FixedStartLwt1(201301));
    QTest::mouseClick(view->pltLwt(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(Ewes->FixedStartLwt1(201301));

    view->SetLocked(true);
    view->Refresh();
    // Taken after locking and compared exactly at the end, because a locked view must write
    // nothing, not even a rounded copy of the same weight.
    const float start = Ewes->MobPeriods().GetMonthByCode(201301, 0)->StartLiveWt();
    QTest::mouseClick(view->pltLwt(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(Ewes->FixedStartLwt1(201301));
    // On a locked view the drag must not begin at all, so neither Dragging nor the farm's
    // suspension may be left on.
    DragTo(*view, 201301, 40);
    EXPECT_FALSE(view->Dragging());
    EXPECT_FALSE(Farm->Suspended());
    EXPECT_EQ(Ewes->MobPeriods().GetMonthByCode(201301, 0)->StartLiveWt(), start);
}

TEST_F(LiveWeights, AWeightDraggedBelowTheAxisIsHeldAtNothing)
{
    auto view = Open<TFrameLiveWeights>(Cows);
    TDragHandle* handle = HandleOf(*view, 201210);
    ASSERT_NE(handle, nullptr);
    const QPoint from(handle->X(), handle->Y());
    // Looks the month up afresh on each call, because both the drag and SetTargetLwt change the
    // weight it holds.
    const auto startWeight = [this] { return Cows->MobPeriods().GetMonthByCode(201210, 0)->StartLiveWt(); };
    const float before = startWeight();
    // Two pixels above the plot's lower edge. The ASSERT makes sure that this point really reads
    // below 0, as otherwise the case would prove nothing.
    const QPoint below(from.x(), view->pltLwt()->height() - 2);
    const float belowAxis = view->pltLwt()->Plot().AxisLeft().Value(below.y());
    ASSERT_LT(belowAxis, 0) << "the drop lies below the axis";
    DragOn(*view->pltLwt(), from, below);
    // Read before SetTargetLwt is called, since that replaces what the drag left behind.
    const float dragged = startWeight();
    EXPECT_LT(dragged, before);
    // The weight a target of nothing gives the gains the drag began with;
    // the axis's own value there (below 0) would give another.
    Cows->SetTargetLwt(201210, 0);
    EXPECT_FLOAT_EQ(dragged, startWeight());
    Cows->SetTargetLwt(201210, belowAxis);
    EXPECT_NE(dragged, startWeight()) << "the case tells a weight held at 0 from one that is not";
    EXPECT_FALSE(Farm->Suspended());
}

TEST_F(LiveWeights, ClosingOrChangingTheMobDuringADragGivesTheFarmBackItsNotification)
{
    auto view = Open<TFrameLiveWeights>(Ewes);
    TDragHandle* handle = HandleOf(*view, 201211);
    ASSERT_NE(handle, nullptr);
    const QPoint from(handle->X(), handle->Y());
    // Press and moves are sent one by one, because DragOn would also release the button and here
    // the drag has to be still open.
    QTest::mousePress(view->pltLwt(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view->pltLwt(), from + QPoint(0, 10));
    QTest::mouseMove(view->pltLwt(), from + QPoint(0, 20));
    ASSERT_TRUE(view->Dragging());
    EXPECT_TRUE(Farm->Suspended());
    // Selecting another mob has to end the drag and its suspension, or the farm would stay silent
    // after the view had moved on.
    view->SetSelObject(Cows);
    EXPECT_FALSE(view->Dragging());
    EXPECT_FALSE(Farm->Suspended());
    // The button comes up after the drag has already ended; this late release must not upset the
    // farm's notification.
    QTest::mouseRelease(view->pltLwt(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 20));
    EXPECT_FALSE(Farm->Suspended());

    view->SetSelObject(Ewes);
    // Fetched again, as the pointer from before belongs to handles made for an earlier selection.
    handle = HandleOf(*view, 201211);
    QTest::mousePress(view->pltLwt(), Qt::LeftButton, Qt::NoModifier, QPoint(handle->X(), handle->Y()));
    QTest::mouseMove(view->pltLwt(), QPoint(handle->X(), handle->Y() + 10));
    QTest::mouseMove(view->pltLwt(), QPoint(handle->X(), handle->Y() + 20));
    ASSERT_TRUE(Farm->Suspended());
    // Destroying the view in the middle of a drag must lift the suspension too, since no release
    // can reach it any more.
    view.reset();
    EXPECT_FALSE(Farm->Suspended());
}

TEST_F(LiveWeights, TypedGainsAndEndWeights)
{
    auto view = Open<TFrameLiveWeights>(Cows);
    // Cattle gains are shown and typed in kg/d but sheep gains in g/d, while Bwg is in kg for
    // both.
    EXPECT_EQ(MobCell(*view->FairReport(), TFrameLiveWeights::TableGroup, btColHeader, 3, Col::colGain).Text,
              QStringLiteral("kg/d"));
    // Row 2 is September, counting from July, so the entry lands in 201209.
    TypeIntoMobCell(*view->FairReport(), TFrameLiveWeights::TableGroup, 2, Col::colGain,
                    QStringLiteral("0.8"));
    EXPECT_EQ(LastStep(), QStringLiteral("Edit Weight Gain"));
    EXPECT_FLOAT_EQ(Cows->Bwg(201209), 0.8f);

    view->SetSelObject(Ewes);
    EXPECT_EQ(MobCell(*view->FairReport(), TFrameLiveWeights::TableGroup, btColHeader, 3, Col::colGain).Text,
              QStringLiteral("g/d"));
    TypeIntoMobCell(*view->FairReport(), TFrameLiveWeights::TableGroup, 2, Col::colGain,
                    QStringLiteral("50"));
    // 50 g/d is stored as 0.05 kg and, after the refresh, multiplied by 1000 again for display.
    EXPECT_FLOAT_EQ(Ewes->Bwg(201209), 0.05f);
    view->Refresh();
    EXPECT_EQ(Cell(*view, 2, Col::colGain).Text, QStringLiteral("50"));

    TypeIntoMobCell(*view->FairReport(), TFrameLiveWeights::TableGroup, 4, Col::colEnd, QStringLiteral("64"));
    EXPECT_EQ(LastStep(), QStringLiteral("Edit Live Weight"));
    // The entry is reached through a gain, so the month's end weight is compared within half a
    // kilogram.
    EXPECT_NEAR(Ewes->MobPeriods().GetMonthByCode(201211, 0)->EndLiveWt(), 64, 0.5);

    // Text that is no number writes nothing.
    const float gain = Ewes->Bwg(201212);
    TypeIntoMobCell(*view->FairReport(), TFrameLiveWeights::TableGroup, 5, Col::colGain, QStringLiteral("x"));
    EXPECT_EQ(Ewes->Bwg(201212), gain);

    // More than the ewes can eat for: kept as typed, shown as the gain the
    // run held them to, which the weights beside it come from.
    TypeIntoMobCell(*view->FairReport(), TFrameLiveWeights::TableGroup, 3, Col::colGain,
                    QStringLiteral("900"));
    EXPECT_FLOAT_EQ(Ewes->Bwg(201210), 0.9f);
    view->Refresh();
    const QString held = Cell(*view, 3, Col::colGain).Text;
    // Bwg keeps the typed 0.9 while ModelBwg gives the gain the run allowed; the cell shows the
    // second in whole grams.
    EXPECT_EQ(held, QString::number(std::lround(Ewes->ModelBwg(201210) * 1000)));
    // Well under the typed 900, so the check cannot pass on an entry that was merely echoed.
    EXPECT_LT(held.toInt(), 800);
}

// An end weight the ewes cannot reach is not kept silently: the message,
// as the Lite home grid's, names the weight the month ends at, which the
// column shows. A weight they reach says nothing.
TEST_F(LiveWeights, AnEndWeightTheMobCannotReachSaysTheWeightItEndsAt)
{
    auto view = Open<TFrameLiveWeights>(Ewes);
    // Clears what opening the view may have recorded, so the comparison sees this entry's message
    // alone.
    UI.Entries.clear();
    TypeIntoMobCell(*view->FairReport(), TFrameLiveWeights::TableGroup, 2, Col::colEnd, QStringLiteral("0"));
    EXPECT_EQ(LastStep(), QStringLiteral("Edit Live Weight"));
    view->Refresh();
    // Read after the refresh, because the message must name the same weight as the column, to the
    // same decimals.
    const QString kept = Cell(*view, 2, Col::colEnd).Text;
    EXPECT_GT(kept.toDouble(), 0);
    EXPECT_EQ(
        UI.Messages(),
        std::vector<QString>{QStringLiteral("%1 cannot weigh 0.0 kg at the end of %2: what they eat in the "
                                            "month keeps them heavier. %1 end %2 at %3 kg.")
                                 .arg(Ewes->Name(), MonthCodeToStr(201209), kept)});

    UI.Entries.clear();
    // Typing back the weight the month already ends at is within reach, so it must raise no
    // message.
    TypeIntoMobCell(*view->FairReport(), TFrameLiveWeights::TableGroup, 2, Col::colEnd, kept);
    // The streamed text is evaluated only if the check fails, and then there is a first message to
    // show.
    EXPECT_TRUE(UI.Messages().empty()) << UI.Messages().front().toStdString();
}

TEST_F(LiveWeights, TheLegendAndTheEventsPanelFollowTheMob)
{
    auto view = Open<TFrameLiveWeights>(Ewes);
    EXPECT_EQ(Legend(*view), QStringList{QStringLiteral("Fleece")});
    EXPECT_TRUE(view->LegendPanelLwt()->isVisible());
    EXPECT_EQ(view->EventsPanel()->Filter(), (TMobEventTypeSet{etShear, etWeight}));
    EXPECT_EQ(view->EventsPanel()->SelObject(), Ewes);
    EXPECT_EQ(view->EventsPanel()->MonthCode(), 0);
    // Opening the view is enough to give this step its name; no edit has been made yet.
    EXPECT_EQ(LastStep(), QStringLiteral("Edit Weights for Ewes"));

    view->SetSelObject(Cows);
    // Cattle bring no legend entry, and an empty legend hides its panel.
    EXPECT_TRUE(Legend(*view).isEmpty());
    EXPECT_FALSE(view->LegendPanelLwt()->isVisible());
    EXPECT_EQ(view->EventsPanel()->SelObject(), Cows);
}

TEST_F(LiveWeights, ExportsTheTableAndQueuesPlotAndTable)
{
    auto view = Open<TFrameLiveWeights>(Ewes);
    const QString csv = view->CSV();
    EXPECT_TRUE(csv.contains(QStringLiteral("Jul 12"))) << csv.toStdString();
    EXPECT_EQ(view->GroupCount(), 2);
    EXPECT_EQ(view->GroupCaption(0), QStringLiteral("Plot"));
    EXPECT_EQ(view->GroupCaption(1), QStringLiteral("Table"));
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    // Two more items, one each for the plot and the table.
    EXPECT_EQ(PrintInfo().Items().Count(), before + 2);
    EXPECT_TRUE(UI.Messages().empty());
}

} // namespace
