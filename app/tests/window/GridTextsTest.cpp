// The report views read at the hardest setting a user reaches: the window
// the program opens (1000 x 800), the text made larger twice and the help
// pane open. What each grid draws is read through the grid, cell by cell.

#include "app/tests/window/SampleWindow.h"
#include "controls/FairReport.h"
#include "controls/tests/DrawnTexts.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/frames/FrameDisplay.h"

#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <set>
#include <vector>

namespace {

class GridTexts : public TSampleWindowTest
{
protected:
    void SetUp() override { OpenAtHardestSetting(SampleFile()); }

    void OpenAtHardestSetting(const QString& File)
    {
        Open(File);
        // The window the program opens on a screen of its own.
        Window->resize(1000, 800);
        ASSERT_TRUE(WaitForSteadySize(*Window));
        ClickToolButton("btnLarger");
        ClickToolButton("btnLarger");
        ASSERT_EQ(RuveloPersist().ScreenText(), 10);
        ClickToolButton("btnHelp");
        ASSERT_FALSE(Window->FrameHelp()->isHidden()) << "the help pane is open";
        SettleChanges();
    }

    // Clicks the object's node in the tree and chooses the view of the list
    // with that caption.
    TFrameDisplay* ShowView(TUndoObject* Object, const QString& Caption)
    {
        QTreeWidgetItem* node = Window->NodeOf(Object);
        EXPECT_NE(node, nullptr);
        if (!node)
            return nullptr;
        QTreeWidget& tree = *Window->TreeView1();
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree.visualItemRect(node).center());
        SettleChanges();
        Choose(Caption);
        SettleChanges();
        TFrameDisplay* view = Window->FrameDisplay();
        EXPECT_NE(view, nullptr) << Caption.toStdString();
        if (view) {
            EXPECT_TRUE(WaitForSteadySize(*view));
        }
        return view;
    }

    // The text reads whole at the size the user chose.
    static void ExpectWholeAtTextSize(const TDrawnCellText* Text, const char* What)
    {
        ASSERT_NE(Text, nullptr) << What << " is not drawn";
        EXPECT_EQ(Text->Shown, Text->Whole) << What;
        EXPECT_EQ(Text->Font.pointSize(), RuveloPersist().ScreenText()) << What;
    }

    TPlan* Plan() const { return FarmData().Farms().Farms(0)->Plans().ActualOrPlan(); }
    TMob* FirstMob() const { return Plan()->Enterprises().Enterprises(0)->Mobs().Mobs(0); }
};

// The Sales list of a scenario: each mob's name reads whole and apart from
// the others, and each date and weight whole at the text size; the table
// scrolls sideways to hold them.
TEST_F(GridTexts, SalesReadWholeInATableThatScrollsSideways)
{
    TFrameDisplay* view = ShowView(Plan(), QStringLiteral("Sales"));
    ASSERT_NE(view, nullptr);
    const std::vector<TGridTexts> read = ReadGrids(*view);
    ExpectGridTextsReadable(read);
    const std::vector<TDrawnCellText> mobs = DrawnColumn(read, btData, 1);
    ASSERT_GE(mobs.size(), 4u);
    for (const TDrawnCellText& mob : mobs)
        EXPECT_EQ(mob.Shown, mob.Whole) << "each mob reads whole, and so apart from the others";
    for (const TDrawnCellText& date : DrawnColumn(read, btData, 0))
        ExpectWholeAtTextSize(&date, "a date");
    const std::vector<TDrawnCellText> weights = DrawnColumn(read, btData, 4);
    EXPECT_GT(weights.size(), 4u);
    for (const TDrawnCellText& weight : weights)
        ExpectWholeAtTextSize(&weight, "a weight");
    TFairReport& grid = *read.front().Grid;
    EXPECT_TRUE(grid.HasSideScrollBar()) << "the list is wider than the view";
}

// A mob's Live Weights: the table beside the chart shows its dates whole at
// the text size; where the chart keeps the room it needs to be read, the
// table scrolls sideways rather than shrink them.
TEST_F(GridTexts, LiveWeightsTableShowsItsDatesWhole)
{
    TFrameDisplay* view = ShowView(FirstMob(), QStringLiteral("Live Weights"));
    ASSERT_NE(view, nullptr);
    const std::vector<TGridTexts> read = ReadGrids(*view);
    ExpectGridTextsReadable(read);
    // The table is the grid's second group, the chart printed its first.
    const std::vector<TDrawnCellText> dates = DrawnColumn(read, btData, 1, 1);
    ASSERT_GE(dates.size(), 6u);
    for (const TDrawnCellText& date : dates)
        ExpectWholeAtTextSize(&date, "a date");
}

// The scenario's reconciliations and the Pasture Cover table.
TEST_F(GridTexts, ReconciliationsAndTheCoverTableRead)
{
    const struct
    {
        const char* View;
        std::vector<const char*> Whole;
    } cases[] = {
        {"Stock Rec.", {"Stock Class", "Total Sheep", "Total Beef"}},
        {"Pasture Rec.", {"Actual", "Quality", "kg/ha", "M/D"}},
        {"Cover", {"Date", "kgDM/ha/d", "Minimum"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.View);
        TFrameDisplay* view = ShowView(Plan(), QLatin1String(c.View));
        ASSERT_NE(view, nullptr);
        const std::vector<TGridTexts> read = ReadGrids(*view);
        ExpectGridTextsReadable(read);
        for (const char* whole : c.Whole) {
            const TDrawnCellText* text = FindDrawn(read, QLatin1String(whole));
            ASSERT_NE(text, nullptr) << whole;
            EXPECT_EQ(text->Shown, text->Whole) << whole;
        }
        // A note under the table goes on in as many rows as it needs.
        std::map<int, QString> notes;
        for (const TGridTexts& grid : read)
            for (const TDrawnCellText& text : grid.Texts)
                if (text.BandType == btFootNote) {
                    EXPECT_EQ(text.Shown, text.Whole) << "a note is cut";
                    notes[text.Row] = text.Whole;
                }
        if (QLatin1String(c.View) == QLatin1String("Pasture Rec.")) {
            EXPECT_GT(notes.size(), 2u) << "the note on quality takes more than one row";
            QStringList rows;
            for (const auto& [row, note] : notes)
                rows << note;
            const QString joined = rows.join(QLatin1Char(' '));
            EXPECT_TRUE(joined.contains(QLatin1String("nearly matches growth;"))) << joined.toStdString();
            EXPECT_TRUE(joined.endsWith(QLatin1String("need not balance with them.")))
                << joined.toStdString();
        }
    }
}

// The same sample open twice, as East and West, for the reports of all
// farms.
class AllFarmsGridTexts : public GridTexts
{
protected:
    void SetUp() override
    {
        const QString east = Copy(QStringLiteral("East"));
        const QString west = Copy(QStringLiteral("West"));
        OpenAtHardestSetting(east);
        Dialogs.Answers = {west};
        Command("btnAdd")->trigger();
        SettleChanges();
        ASSERT_EQ(FarmData().Farms().Count(), 2) << Messages().join(QLatin1Char('|')).toStdString();
    }
    QString Copy(const QString& Name) const
    {
        const QString path = FarmFolder() + QLatin1Char('/') + Name + QStringLiteral(".rvx");
        EXPECT_TRUE(QFile::copy(SampleFile(), path));
        return path;
    }
};

// The reports of all farms: every month header of a row in one size, the
// key figures' captions whole, and the headers over the columns they name.
TEST_F(AllFarmsGridTexts, CombinedReportsRead)
{
    // The list's captions, the farm's supply and demand with its blank.
    for (const char* caption : {"Farm", "Stock", "Pasture", "Supply/Demand "}) {
        SCOPED_TRACE(caption);
        TFrameDisplay* view = ShowView(&FarmData(), QLatin1String(caption));
        ASSERT_NE(view, nullptr);
        const std::vector<TGridTexts> read = ReadGrids(*view);
        ASSERT_FALSE(read.empty());
        ExpectGridTextsReadable(read);
        for (const TGridTexts& grid : read) {
            // Each header column's edges are edges of the data's columns.
            TFairReportGroup& group = grid.Grid->Groups(grid.Grid->SelGroup());
            const std::vector<int>& header = group.ColHeader().ColRight();
            const std::vector<int>& data = group.Data().ColRight();
            const std::set<int> edges(data.begin(), data.end());
            for (const int right : header)
                EXPECT_EQ(edges.count(right), 1u) << "a header's edge at " << right << " meets no column";
        }
        if (QLatin1String(caption) == QLatin1String("Farm"))
            for (const char* whole : {"Conversion Efficiency", "Potential Pasture Growth", "Gross Income"}) {
                const TDrawnCellText* text = FindDrawn(read, QLatin1String(whole));
                ASSERT_NE(text, nullptr) << whole;
                EXPECT_EQ(text->Shown, text->Whole) << whole;
            }
    }
}

} // namespace
