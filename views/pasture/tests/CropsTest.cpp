/*
 * Checks the Crops view as a whole: its commands, the table with notes and total, the area
 * warning, export, printing and the page it opens on. Tests fill the block directly or through the
 * view's NewCrop, then read the buttons, the report's cells or the crop that the map inside the
 * view has selected. A change made to the block after the view was opened is followed by
 * AfterChange, or by Refresh, before the view is read.
 */
#include "PastureViewTesting.h"
#include "controls/plot/PlotFrame.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/land/Paddock.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/printing/PrintQueue.h"
#include "views/pasture/FrameCropMap.h"
#include "views/pasture/FrameCrops.h"

#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The sample farm's block without its crop, July 2014 to June 2015.
class CropsTest : public TPastureViewTest
{
protected:
    CropsTest()
    {
        // The block is emptied so that row counts, totals and area sums come from the test's own
        // crops. WarnsWhenCropsTakeMoreThanTheBlock replaces the 40 ha with its own figure before
        // it opens a view.
        Block = Farm->Plans().Plans(0)->Blocks().Blocks(0);
        Block->Paddocks().SetArea(40);
        Block->Crops().DeleteItem(0);
        Block->Crops().Purge(std::numeric_limits<TDateTime>::max());
        ForgetSteps();
    }

    TFeed* Feed(const QString& Name) const { return Farm->Feeds().FindByName(Name); }

    // Pos and Area are hectares: the crop covers the map from Pos to Pos + Area. Regrassing is not
    // set here; a test that needs it sets it on the crop returned.
    TCrop* AddCrop(const QString& FeedName, TDateTime From, TDateTime To, float Pos, float Area)
    {
        TCrop* crop = Block->Crops().AddCrop(Feed(FeedName));
        crop->SetDate1(From);
        crop->SetDate2(To);
        crop->SetMapPos1(Pos);
        crop->SetArea(Area);
        return crop;
    }

    // An empty result stands for no label as well as for a hidden one. isVisibleTo asks whether
    // the label would show if the view did, so the view itself need not be on the screen. The two
    // characters cut off are the bullet and the space after it.
    static QString Warning(const TFrameCrops& View)
    {
        const auto* label = View.findChild<QLabel*>(QStringLiteral("lblWarningX"));
        // The toolbar puts a bullet before the text.
        return label && label->isVisibleTo(&View) ? label->text().mid(2) : QString();
    }

    TBlock* Block = nullptr;
};

TEST_F(CropsTest, NewCropsFromTheViewTakeTheirFeedsSeason)
{
    // Oaten hay and turnips are set up alike except for their names, yet get different seasons:
    // the name decides. Oaten hay is given the same months as the farm's own "Hay big".
    TFeed* oatenHay = Farm->Feeds().AddItem();
    oatenHay->SetName(QStringLiteral("Oaten hay"));
    oatenHay->SetFeedClass(fcFeed);
    TFeed* turnips = Farm->Feeds().AddItem();
    turnips->SetName(QStringLiteral("Turnips"));
    turnips->SetFeedClass(fcFeed);
    auto view = Open<TFrameCrops>(Block);
    struct Case
    {
        const char* Feed;
        TDateTime From;
        TDateTime To;
    };
    const Case cases[] = {
        {"Whole Crop Cereal", EncodeDate(2014, 11, 1), EncodeDate(2015, 2, 28)},
        {"Pasture Silage", EncodeDate(2014, 9, 15), EncodeDate(2014, 11, 15)},
        {"Hay big", EncodeDate(2014, 12, 1), EncodeDate(2015, 1, 31)},
        {"Oaten hay", EncodeDate(2014, 12, 1), EncodeDate(2015, 1, 31)},
        {"Kale", EncodeDate(2014, 12, 1), EncodeDate(2014, 12, 1) + 181},
        {"Turnips", EncodeDate(2014, 10, 1), EncodeDate(2014, 10, 1) + 160},
    };
    // "Hay big" and "Oaten hay" get the same dates and place, so a crop left from an earlier round
    // could push the next one off the 15 ha and the dates expected here.
    for (const Case& c : cases) {
        view->NewCrop(Feed(c.Feed));
        const TCrop* crop = view->FrameCropMap()->SelCrop();
        ASSERT_NE(crop, nullptr) << c.Feed;
        EXPECT_EQ(crop->Date1(), c.From) << c.Feed;
        EXPECT_EQ(crop->Date2(), c.To) << c.Feed;
        EXPECT_FLOAT_EQ(crop->MapPos1(), 15) << c.Feed;
        EXPECT_FLOAT_EQ(crop->Area(), 10) << c.Feed;
        // Only turnips are followed by new pasture.
        EXPECT_EQ(crop->Regrassing(), QLatin1String(c.Feed) == QLatin1String("Turnips")) << c.Feed;
        EXPECT_TRUE(view->DeleteButton()->isEnabled());
        UndoLog.Ratify();
        EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("New ") + c.Feed + QStringLiteral(" Crop"));
        // Undone, so that the next lies on an empty block.
        UndoLast();
        // The crop undone is the one the map had selected; the view has to catch up before the
        // next round asks for its selection.
        AfterChange(*view);
        EXPECT_EQ(Block->Crops().Count(), 0) << c.Feed;
    }
    // Every feed a crop can grow is offered; neither a bought nor a calf
    // feed is.
    TFeed* bought = Farm->Feeds().AddItem();
    bought->SetName(QStringLiteral("Bought pellets"));
    bought->SetFeedClass(fcBuyOnly);
    TFeed* calf = Farm->Feeds().AddItem();
    calf->SetName(QStringLiteral("Calf meal"));
    calf->SetFeedClass(fcCalfFeed);
    // The list is asked for after both feeds were added, so that their absence from it is due to
    // their class.
    QStringList offered;
    for (const TFeed* feed : view->NewCropFeeds())
        offered << feed->Name();
    for (const Case& c : cases)
        EXPECT_TRUE(offered.contains(QLatin1String(c.Feed))) << c.Feed;
    EXPECT_FALSE(offered.contains(QStringLiteral("Bought pellets")));
    EXPECT_FALSE(offered.contains(QStringLiteral("Calf meal")));
}

TEST_F(CropsTest, EqualNewCropsMoveOffEachOther)
{
    // The second Kale is moved once, by 10 days and 40 / 35 ha. The third would then lie exactly
    // on the second and is moved twice: from 1 December to the 21st, and from 15 to about 17.29
    // ha. The first stays put and keeps the plain name.
    auto view = Open<TFrameCrops>(Block);
    view->NewCrop(Feed("Kale"));
    const TCrop* first = view->FrameCropMap()->SelCrop();
    view->NewCrop(Feed("Kale"));
    const TCrop* second = view->FrameCropMap()->SelCrop();
    view->NewCrop(Feed("Kale"));
    const TCrop* third = view->FrameCropMap()->SelCrop();
    EXPECT_EQ(second->Date1(), first->Date1() + 10);
    EXPECT_NEAR(second->MapPos1(), first->MapPos1() + 40.0 / 35, 1e-4);
    EXPECT_EQ(third->Date1(), first->Date1() + 20);
    EXPECT_NEAR(third->MapPos1(), first->MapPos1() + 2 * 40.0 / 35, 1e-4);
    EXPECT_EQ(first->Name(), QStringLiteral("Kale"));
}

TEST_F(CropsTest, TableListsCropsWithNotesTotalAndFootnotes)
{
    auto view = Open<TFrameCrops>(Block);
    TFairReport& report = *view->FairReport();
    // The table is one group of the report; its rows, total and footnotes are separate bands of
    // that group, each with rows counted from 0.
    const int table = TFrameCrops::TableGroup;
    // No crops: no rows, a total of 0, both footnotes, no commands.
    EXPECT_EQ(report.Groups(table).Data().RowCount(), 0);
    EXPECT_EQ(CellOf(report, table, btTotal, 0, 0).Text, QStringLiteral("Total"));
    EXPECT_EQ(CellOf(report, table, btTotal, 0, TFrameCrops::colCost).Text, QStringLiteral("0"));
    EXPECT_EQ(
        CellOf(report, table, btFootNote, 0, 0).Text,
        QStringLiteral("[a] No production cost for crops which begin on start date (01 Jul 14), or which "
                       "follow an exactly similar crop."));
    EXPECT_EQ(CellOf(report, table, btFootNote, 1, 0).Text,
              QStringLiteral("[b] Crop is followed by new pasture - regrassing cost applies."));
    // The two notes start together, their block centred by the longer one.
    for (const int row : {0, 1}) {
        EXPECT_EQ(CellOf(report, table, btFootNote, row, 0).Alignment, caCenterLeft) << row;
        EXPECT_EQ(CellOf(report, table, btFootNote, row, 0).WideStr,
                  CellOf(report, table, btFootNote, 0, 0).Text)
            << row;
    }
    EXPECT_FALSE(view->DeleteButton()->isEnabled());
    EXPECT_FALSE(view->DuplicateButton()->isEnabled());

    // Sown on the very start date, the kale gets note [a] and costs nothing. Its days count both
    // ends: 31 + 31 + 30 + 31 = 123.
    AddCrop("Kale", EncodeDate(2014, 7, 1), EncodeDate(2014, 10, 31), 0, 10);
    TCrop* regrassed = AddCrop("Whole Crop Cereal", EncodeDate(2014, 11, 1), EncodeDate(2015, 2, 28), 10, 5);
    regrassed->SetRegrassing(true);
    AfterChange(*view);
    ASSERT_EQ(report.Groups(table).Data().RowCount(), 2);
    // Just the first six columns are compared as text; notes and cost have checks of their own
    // below.
    EXPECT_EQ(RowOf(report, table, btData, 0, TFrameCrops::ColumnCount).mid(0, 6),
              (QStringList{"Kale", "10.0", "01 Jul 14", "31 Oct 14", "123", "Kale"}));
    EXPECT_EQ(CellOf(report, table, btData, 0, TFrameCrops::colNotes).Text, QStringLiteral("[a]"));
    EXPECT_EQ(CellOf(report, table, btData, 1, TFrameCrops::colNotes).Text, QStringLiteral("[b]"));
    EXPECT_EQ(CellOf(report, table, btData, 1, TFrameCrops::colArea).Text, QStringLiteral("5.0"));
    // The total is the cereal's production and regrassing cost alone, since the kale adds nothing.
    // The sum is rounded once, not each part, and the check that it is above 0 keeps the
    // comparison from passing as 0 against 0.
    const float cost = regrassed->ProductionCostBest() + regrassed->RegrassingCostBest();
    EXPECT_GT(cost, 0);
    EXPECT_EQ(CellOf(report, table, btTotal, 0, TFrameCrops::colCost).Text, QString::number(qRound(cost)));
}

TEST_F(CropsTest, WarnsWhenCropsTakeMoreThanTheBlock)
{
    // In October 15 of the 25 ha are taken. From November both crops grow, 15 + 15 = 30 ha, and
    // the warning names that first month. Neither crop reaches past the block's edge on the map (0
    // to 15 and 10 to 25), so it is the sum of the areas that counts.
    Block->Paddocks().SetArea(25);
    AddCrop("Kale", EncodeDate(2014, 10, 1), EncodeDate(2014, 12, 31), 0, 15);
    auto view = Open<TFrameCrops>(Block);
    EXPECT_EQ(Warning(*view), QString());
    AddCrop("Whole Crop Cereal", EncodeDate(2014, 11, 1), EncodeDate(2015, 2, 28), 10, 15);
    AfterChange(*view);
    EXPECT_EQ(Warning(*view), QStringLiteral("Total crop area exceeds block area (Nov 14)"));
}

TEST_F(CropsTest, ExportCarriesTheTableAndPrintingTheMapAndTable)
{
    AddCrop("Kale", EncodeDate(2014, 11, 1), EncodeDate(2015, 2, 28), 10, 10);
    auto view = Open<TFrameCrops>(Block);
    QStringList lines;
    view->GetCSV1(lines);
    // The table's headers, the crop and the total; no map.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\"?Kale"))).size(), 1)
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\"?Total"))).size(), 1);

    // The queue may hold items already, so the new ones are counted from its present length: first
    // the map as a plot, then the table.
    const int before = PrintInfo().Items().Count();
    view->AddToPrintQueue(true);
    ASSERT_EQ(PrintInfo().Items().Count(), before + 2);
    EXPECT_TRUE(PrintInfo().Items().Items(before)->IsPlot());
    EXPECT_FALSE(PrintInfo().Items().Items(before + 1)->IsPlot());
    // The printed map was drawn on the block's hectares and the display's days.
    EXPECT_EQ(view->FrameCropMap()->Plot().AxisLeft().MaxValue(), 40);
    // July 2014 to June 2015 is 365 days.
    EXPECT_EQ(view->FrameCropMap()->Plot().AxisBottom().MaxValue(), 365);
    EXPECT_TRUE(UI.Messages().empty());
}

// A locked block's view, however it was opened (a floating or docked view
// is told nothing), greys its commands with a crop selected; reached all
// the same (the map's Delete key, its menu opened before) they say that
// the scenario is locked.
TEST_F(CropsTest, ALockedBlocksCommandsAreGreyedAndSayWhy)
{
    // The plan is locked before the view opens and the view is not told, so Locked() shows that it
    // found out by itself. The crop is selected so that the grey buttons are not just those of an
    // empty selection.
    TCrop* kale = AddCrop("Kale", EncodeDate(2014, 11, 1), EncodeDate(2015, 2, 28), 10, 10);
    Farm->Plans().Plans(0)->SetLocked(true);
    auto view = Open<TFrameCrops>(Block);
    EXPECT_TRUE(view->Locked());
    view->FrameCropMap()->SetSelCrop(kale);
    EXPECT_FALSE(view->NewButton()->isEnabled());
    EXPECT_FALSE(view->DeleteButton()->isEnabled());
    EXPECT_FALSE(view->DuplicateButton()->isEnabled());
    view->FrameCropMap()->DeleteCrop();
    view->FrameCropMap()->DuplicateCrop();
    view->NewCrop(Feed(QStringLiteral("Kale")));
    // Exactly three messages, one for each command refused; the block still holds its one crop,
    // the same object as before.
    EXPECT_EQ(UI.Messages(), std::vector<QString>(3, ScenarioLockedMessage()));
    ASSERT_EQ(Block->Crops().Count(), 1);
    EXPECT_EQ(Block->Crops().Crops(0), kale);

    Farm->Plans().Plans(0)->SetLocked(false);
    // Unlocking the plan does not by itself reach the open view; the refresh has it read the lock
    // again, and the crop is selected anew before the buttons are checked.
    view->Refresh();
    view->FrameCropMap()->SetSelCrop(kale);
    EXPECT_TRUE(view->DeleteButton()->isEnabled());
    EXPECT_TRUE(view->DuplicateButton()->isEnabled());
}

TEST_F(CropsTest, TheNextViewOpensOnTheLastPage)
{
    {
        // The inner scope closes the first view before the second opens, so the page has to be
        // remembered outside the view.
        auto view = Open<TFrameCrops>(Block);
        EXPECT_EQ(view->PageControl1()->tabText(0), QStringLiteral("Crops"));
        view->PageControl1()->setCurrentIndex(1);
    }
    auto view = Open<TFrameCrops>(Block);
    EXPECT_EQ(view->PageControl1()->currentIndex(), 1);
    // Put back to the first page, since what is remembered outlasts this view and would decide
    // where the next one opens.
    view->PageControl1()->setCurrentIndex(0);
}

} // namespace
