/*
 * Plays mouse and keys on the crop map of one block and checks what becomes of the block's crops,
 * of the list beside the map and of the undo log. Tests put crops into the block directly or
 * through the map's commands, open the map, and take their drag points from CropRect. When a crop
 * is changed behind the map's back, AfterChange and a repaint must come before its rectangle is
 * read again. Undo messages and step counts are read after UndoLog.Ratify(), which closes the step
 * still open.
 */
#include "PastureViewTesting.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Paddock.h"
#include "views/pasture/FrameCropMap.h"
#include "views/pasture/MapPanel.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The sample farm's block made 40 ha, its own crop taken away; July 2014
// to June 2015 shown and run.
class CropMapTest : public TPastureViewTest
{
protected:
    CropMapTest()
    {
        // The 40 ha set here is what the tests' figures rest on: a new crop's 10 ha, the 40 / 35
        // ha shift of a duplicate and the 0.4 ha least area. The purge gets the largest TDateTime,
        // so no date lies beyond its limit. ForgetSteps comes last, after the set-up's own
        // changes, so that a test counts just its own steps.
        Plan = Farm->Plans().Plans(0);
        Block = Plan->Blocks().Blocks(0);
        Block->Paddocks().SetArea(40);
        Block->Crops().DeleteItem(0);
        Block->Crops().Purge(std::numeric_limits<TDateTime>::max());
        UndoLog.Ratify();
        ForgetSteps();
    }

    TFeed* Feed(const QString& Name) const { return Farm->Feeds().FindByName(Name); }

    // Both dates count as days of the crop: 1 to 30 November is 30 days. Pos is the upper edge in
    // hectares from the top of the map and the lower edge is Pos + Area, so 10 and 10 cover 10 to
    // 20. An Area of 0 gives a crop that is listed but cannot be hit on the map. The name comes
    // from the feed, with a number when it is taken: a second Kale is "Kale 2".
    TCrop* AddCrop(const QString& FeedName, TDateTime From, TDateTime To, float Pos, float Area)
    {
        TCrop* crop = Block->Crops().AddCrop(Feed(FeedName));
        crop->SetDate1(From);
        crop->SetDate2(To);
        crop->SetMapPos1(Pos);
        crop->SetArea(Area);
        return crop;
    }

    // repaint() draws at once instead of waiting for the event loop, so the map has been painted
    // before a test asks where a crop lies.
    std::unique_ptr<TFrameCropMap> OpenMap()
    {
        auto map = Open<TFrameCropMap>(Block);
        map->PlotPanel1()->repaint();
        return map;
    }

    static QPoint Middle(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

    // A press, moves with the left button held, and the release.
    static void Drag(TFrameCropMap& Map, QPoint From, QPoint To, int Steps = 4)
    {
        // The offset is multiplied before it is divided, and QPoint rounds the quotient: 10 pixels
        // in 4 steps go to 3, 5, 8 and 10. The last move thus falls exactly on To, where the
        // button is then released.
        QWidget* panel = Map.PlotPanel1();
        QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, From);
        for (int i = 1; i <= Steps; ++i) {
            const QPoint at = From + (To - From) * i / Steps;
            // In Qt a move names no button as its cause; the left button stands among those held,
            // which is how the panel can tell a drag from a mere hover.
            QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(panel, &move);
        }
        QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, To);
    }

    static QStringList TreeTexts(const TFrameCropMap& Map)
    {
        QStringList texts;
        for (int i = 0; i < Map.TreeView1()->topLevelItemCount(); ++i)
            texts << Map.TreeView1()->topLevelItem(i)->text(0);
        return texts;
    }

    // Both point to objects the farm holds; the fixture deletes neither.
    TPlan* Plan = nullptr;
    TBlock* Block = nullptr;
};

TEST_F(CropMapTest, NewCropsLieInTheMiddleQuarterAtTheirFeedsTimeOfYear)
{
    // A feed with nothing set but its name and class, beside the sample farm's own feeds.
    TFeed* turnips = Farm->Feeds().AddItem();
    turnips->SetName(QStringLiteral("Turnips"));
    turnips->SetFeedClass(fcFeed);
    auto map = OpenMap();
    struct Case
    {
        const char* Feed;
        TDateTime From;
        TDateTime To;
        bool Regrassed;
    };
    // The sums count days from sowing: 1 December + 181 is 31 May 2015, and 15 September + 61 is
    // 15 November.
    const Case cases[] = {
        {"Barley Grain", EncodeDate(2014, 11, 1), EncodeDate(2015, 2, 28), false},
        {"Kale", EncodeDate(2014, 12, 1), EncodeDate(2014, 12, 1) + 181, false},
        {"Pasture Silage", EncodeDate(2014, 9, 15), EncodeDate(2014, 9, 15) + 61, false},
        {"Turnips", EncodeDate(2014, 10, 1), EncodeDate(2014, 10, 1) + 130, true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(Feed(c.Feed), nullptr) << c.Feed;
        map->NewCrop(Feed(c.Feed));
        TCrop* crop = map->SelCrop();
        ASSERT_NE(crop, nullptr) << c.Feed;
        EXPECT_EQ(crop->Feed(), Feed(c.Feed));
        EXPECT_EQ(crop->Date1(), c.From) << c.Feed;
        EXPECT_EQ(crop->Date2(), c.To) << c.Feed;
        // A quarter of 40 ha is 10, and (40 - 10) / 2 = 15 puts it in the middle. The crops of the
        // earlier rounds are still there, some of them growing at the same time, so overlapping
        // alone does not move a new crop.
        EXPECT_FLOAT_EQ(crop->MapPos1(), 15) << c.Feed;
        EXPECT_FLOAT_EQ(crop->MapPos2(), 25) << c.Feed;
        EXPECT_EQ(crop->Regrassing(), c.Regrassed) << c.Feed;
        // Closing the step in each round keeps the four crops four steps; the single undo below
        // would otherwise take away more than the turnips.
        UndoLog.Ratify();
        EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("New ") + c.Feed + QStringLiteral(" Crop"));
    }
    // The crops are listed by sowing date; the last made is selected.
    AfterChange(*map);
    EXPECT_EQ(TreeTexts(*map), (QStringList{"Pasture Silage", "Turnips", "Barley Grain", "Kale"}));
    EXPECT_EQ(map->TreeView1()->currentItem()->text(0), QStringLiteral("Turnips"));

    // Undo takes the last crop away.
    UndoLast();
    AfterChange(*map);
    EXPECT_EQ(Block->Crops().Count(), 3);
}

TEST_F(CropMapTest, DuplicatesMoveTillClearAndTakeTheNextName)
{
    // Each try moves the copy 10 days and a 35th of the block's 40 ha, about 1.14 ha. The first
    // copy lies at 11 December and 16.14 ha. The next copy of the same crop would land exactly
    // there, so it goes one move further, to 21 December and 17.29 ha.
    TCrop* kale = AddCrop("Kale", EncodeDate(2014, 12, 1), EncodeDate(2015, 3, 31), 15, 10);
    auto map = OpenMap();
    map->SetSelCrop(kale);
    map->DuplicateCrop();
    TCrop* second = map->SelCrop();
    ASSERT_NE(second, kale);
    EXPECT_EQ(second->Name(), QStringLiteral("Kale 2"));
    EXPECT_EQ(second->Date1(), kale->Date1() + 10);
    EXPECT_EQ(second->Days(), kale->Days());
    EXPECT_NEAR(second->MapPos1(), 15 + 40.0 / 35, 1e-4);
    UndoLog.Ratify();
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Duplicate Kale"));

    // A third copy of the first is moved past both.
    map->SetSelCrop(kale);
    map->DuplicateCrop();
    TCrop* third = map->SelCrop();
    EXPECT_EQ(third->Name(), QStringLiteral("Kale 3"));
    EXPECT_EQ(third->Date1(), kale->Date1() + 20);
    EXPECT_NEAR(third->MapPos1(), 15 + 2 * 40.0 / 35, 1e-4);

    // The copy just made is the selected crop, so it is the one deleted; the selection then passes
    // to a crop that remains instead of going empty.
    map->DeleteCrop();
    UndoLog.Ratify();
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Delete Kale 3"));
    EXPECT_EQ(Block->Crops().Count(), 2);
    EXPECT_NE(map->SelCrop(), nullptr);
}

TEST_F(CropMapTest, StretchesStopAtTheirLimits)
{
    const TCalendar* calendar = Farm->Cal();
    TCrop* crop = AddCrop("Kale", EncodeDate(2014, 10, 1), EncodeDate(2014, 12, 31), 10, 10);
    auto map = OpenMap();
    QWidget* panel = map->PlotPanel1();
    // Two pixels inside the panel, so that the drags end on the map and not beyond its edge.
    const int right = panel->width() - 2;
    const int bottom = panel->height() - 2;

    // The left edge is pulled 80 pixels past the right one, yet sowing stops a day before the end,
    // at 30 December. The rectangle is read anew before each drag, since the drag before it has
    // moved an edge.
    TRect r = map->CropRect(*crop);
    Drag(*map, {r.Left, Middle(r).y()}, {r.Right + 80, Middle(r).y()});
    EXPECT_EQ(crop->Date1(), EncodeDate(2014, 12, 30));
    EXPECT_EQ(crop->Date2(), EncodeDate(2014, 12, 31));

    r = map->CropRect(*crop);
    // Right and Bottom lie one past the crop's last pixel, so the grip is taken at Right - 1 and,
    // further down, at Bottom - 1.
    Drag(*map, {r.Right - 1, Middle(r).y()}, {right, Middle(r).y()});
    EXPECT_EQ(crop->Date2(), calendar->Display().EndDate());

    // The upper edge stops 0.4 ha above the lower one, a hundredth of the block. The last drag
    // then pulls the lower edge up on a crop already that thin, and nothing changes.
    r = map->CropRect(*crop);
    Drag(*map, {Middle(r).x(), r.Top}, {Middle(r).x(), bottom});
    EXPECT_NEAR(crop->MapPos1(), 20 - 0.4, 1e-4);
    EXPECT_NEAR(crop->MapPos2(), 20, 1e-4);

    r = map->CropRect(*crop);
    Drag(*map, {Middle(r).x(), r.Bottom - 1}, {Middle(r).x(), 1});
    EXPECT_NEAR(crop->MapPos1(), 19.6, 1e-4);
    EXPECT_NEAR(crop->Area(), 0.4, 1e-4);
}

TEST_F(CropMapTest, MovesKeepTheirLengthInsideTheRunAndNeverSnapToThemselves)
{
    const TCalendar* calendar = Farm->Cal();
    TCrop* crop = AddCrop("Kale", EncodeDate(2014, 11, 1), EncodeDate(2014, 11, 30), 10, 10);
    auto map = OpenMap();
    QWidget* panel = map->PlotPanel1();

    // Taken by its middle, the crop moves whole. Checking the 30 days along with the date tells a
    // move that stops at the run's edge from one that cuts the crop there.
    TRect r = map->CropRect(*crop);
    Drag(*map, Middle(r), {1, Middle(r).y()});
    EXPECT_EQ(crop->Date1(), calendar->Run().StartDate());
    EXPECT_EQ(crop->Days(), 30);

    r = map->CropRect(*crop);
    Drag(*map, Middle(r), {panel->width() - 1, Middle(r).y()});
    EXPECT_EQ(crop->Date2(), calendar->Run().EndDate());
    EXPECT_EQ(crop->Days(), 30);

    // Back to November, then a nudge of 5 pixels (under the 10 of a snap)
    // moves it: its own old start does not pull it back.
    crop->SetDate1(EncodeDate(2014, 11, 1));
    crop->SetDate2(EncodeDate(2014, 11, 30));
    AfterChange(*map);
    map->PlotPanel1()->repaint();
    r = map->CropRect(*crop);
    // One step, so the map sees the 5 pixels as a single move. How many days they make depends on
    // the panel's width, hence a later date is asked for and no exact one.
    Drag(*map, Middle(r), Middle(r) + QPoint(5, 0), 1);
    EXPECT_GT(crop->Date1(), EncodeDate(2014, 11, 1));
    EXPECT_EQ(crop->Days(), 30);
}

TEST_F(CropMapTest, ADragIsOneUndoStepHeldUntilTheReleaseAndPaintsNoCrops)
{
    TCrop* crop = AddCrop("Kale", EncodeDate(2014, 11, 1), EncodeDate(2014, 11, 30), 10, 10);
    auto map = OpenMap();
    QWidget* panel = map->PlotPanel1();
    TRect r = map->CropRect(*crop);

    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, Middle(r));
    EXPECT_TRUE(crop->Suspended());
    // The repaint after each move forces a paint; without it an unchanged count could just mean
    // that nothing had been painted yet. The crop's dates follow the mouse during the drag all the
    // same, as the check before the release shows.
    const int paints = map->PlotPanel1()->ChartPaints();
    for (int i = 1; i <= 10; ++i) {
        const QPoint at = Middle(r) + QPoint(3 * i, 0);
        QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        panel->repaint();
    }
    EXPECT_EQ(map->PlotPanel1()->ChartPaints(), paints);
    EXPECT_GT(crop->Date1(), EncodeDate(2014, 11, 1));
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, Middle(r) + QPoint(30, 0));
    EXPECT_FALSE(crop->Suspended());
    UndoLog.Ratify();
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit Kale"));
    const int steps = UndoLog.Count();

    // The same crop again joins the step.
    AfterChange(*map);
    map->PlotPanel1()->repaint();
    r = map->CropRect(*crop);
    Drag(*map, Middle(r), Middle(r) + QPoint(0, 20));
    UndoLog.Ratify();
    EXPECT_EQ(UndoLog.Count(), steps);

    // A refresh in the middle of a drag ends the hold once.
    r = map->CropRect(*crop);
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, Middle(r));
    EXPECT_TRUE(crop->Suspended());
    map->Refresh();
    EXPECT_FALSE(crop->Suspended());
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, Middle(r));
    EXPECT_FALSE(crop->Suspended());
    // The crop belongs to the block and outlives the map, so it can still be asked whether closing
    // the map touched the hold again.
    map.reset();
    EXPECT_FALSE(crop->Suspended());
}

TEST_F(CropMapTest, RightClicksSelectOrDeselectAndEmptyCropsAreListedGrey)
{
    TCrop* kale = AddCrop("Kale", EncodeDate(2014, 11, 1), EncodeDate(2014, 12, 31), 10, 10);
    // Sown in August, the empty crop comes first in the list and is therefore the one selected
    // when the map opens.
    TCrop* empty = AddCrop("Barley Grain", EncodeDate(2014, 8, 1), EncodeDate(2014, 9, 30), 20, 0);
    auto map = OpenMap();
    EXPECT_EQ(TreeTexts(*map), (QStringList{"Barley Grain", "Kale"}));
    EXPECT_EQ(map->TreeView1()->topLevelItem(0)->foreground(0).color(), ColorToQColor(clGrayText));
    EXPECT_EQ(map->SelCrop(), empty);

    QWidget* panel = map->PlotPanel1();
    const TRect r = map->CropRect(*kale);
    QTest::mousePress(panel, Qt::RightButton, Qt::NoModifier, Middle(r));
    EXPECT_EQ(map->SelCrop(), kale);
    EXPECT_TRUE(map->CropMenu()->isVisible());
    // Hidden again, so that the later check for no menu speaks of the second press alone.
    map->CropMenu()->hide();
    QTest::mouseRelease(panel, Qt::RightButton, Qt::NoModifier, Middle(r));

    // The empty crop's place on the map is empty map.
    const TRect e = map->CropRect(*empty);
    // With no area the rectangle has no height, so the press goes to its top line, a few pixels in
    // from the left.
    QTest::mousePress(panel, Qt::RightButton, Qt::NoModifier, {e.Left + 3, e.Top});
    EXPECT_EQ(map->SelCrop(), nullptr);
    EXPECT_FALSE(map->CropMenu()->isVisible());
    QTest::mouseRelease(panel, Qt::RightButton, Qt::NoModifier, {e.Left + 3, e.Top});
}

TEST_F(CropMapTest, KeysWalkTheListAndDeleteTheSelectedCrop)
{
    // Up on the first crop and Down on the last leave the selection where it is: the walk does not
    // wrap round.
    TCrop* first = AddCrop("Kale", EncodeDate(2014, 8, 1), EncodeDate(2014, 9, 30), 0, 10);
    TCrop* second = AddCrop("Kale", EncodeDate(2014, 10, 1), EncodeDate(2014, 11, 30), 0, 10);
    auto map = OpenMap();
    QWidget* panel = map->PlotPanel1();
    panel->setFocus();
    EXPECT_EQ(map->SelCrop(), first);
    QTest::keyClick(panel, Qt::Key_Up);
    EXPECT_EQ(map->SelCrop(), first);
    QTest::keyClick(panel, Qt::Key_Down);
    EXPECT_EQ(map->SelCrop(), second);
    EXPECT_EQ(map->TreeView1()->currentItem()->text(0), QStringLiteral("Kale 2"));
    QTest::keyClick(panel, Qt::Key_Down);
    EXPECT_EQ(map->SelCrop(), second);
    QTest::keyClick(panel, Qt::Key_Delete);
    EXPECT_EQ(Block->Crops().Count(), 1);
    EXPECT_EQ(map->SelCrop(), first);

    // In the list, releasing Delete deletes the crop selected there.
    AddCrop("Kale", EncodeDate(2014, 12, 1), EncodeDate(2015, 1, 31), 0, 10);
    AfterChange(*map);
    QTreeWidget* list = map->TreeView1();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_NE(map->SelCrop(), first);
    QTest::keyPress(list, Qt::Key_Delete);
    EXPECT_EQ(Block->Crops().Count(), 2) << "not before the key is released";
    QTest::keyRelease(list, Qt::Key_Delete);
    ASSERT_EQ(Block->Crops().Count(), 1);
    EXPECT_EQ(Block->Crops().Crops(0), first);
    UndoLog.Ratify();
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Delete Kale 2"));
}

TEST_F(CropMapTest, ALockedPlansMapTakesNoDragsNorCommands)
{
    // The crop is added while the plan is still open. It is selected before Duplicate and Delete,
    // so that the lock and not a missing selection is what stops them.
    TCrop* kale = AddCrop("Kale", EncodeDate(2014, 11, 1), EncodeDate(2014, 12, 31), 10, 10);
    Plan->SetLocked(true);
    auto map = OpenMap();
    map->SetLocked(true);
    const TRect r = map->CropRect(*kale);
    Drag(*map, Middle(r), Middle(r) + QPoint(60, 40));
    EXPECT_EQ(kale->Date1(), EncodeDate(2014, 11, 1));
    EXPECT_EQ(kale->MapPos1(), 10);
    map->NewCrop(Feed("Kale"));
    map->SetSelCrop(kale);
    map->DuplicateCrop();
    map->DeleteCrop();
    EXPECT_EQ(Block->Crops().Count(), 1);
    UndoLog.Ratify();
    EXPECT_EQ(UndoLog.Count(), 0);
}

} // namespace
