// The Lite view of a locked scenario changes nothing. After New Scenario the
// base farm is locked; the user selects it and switches to the Lite view,
// which shows its working scenario. There every key typed into every month
// cell of the home grid, with every group and every row shown, is refused
// with the lock's message, as Delete and Backspace are (Cut and Paste the
// Edit menu greys); so is a drag on each graph under the grid, every add,
// edit and delete task of every kind of object, Edit Farm, a drag in the
// objects tree and its menu's commands, which the menu greys; and a wizard
// taken over to the locked farm writes nothing there; the Supplements
// screen's figures read as a locked view's. After each the scenario is as
// it was and the farm has nothing to save; at the end its data dump is as
// it was.

#include "app/tests/window/SampleLiteWindow.h"
#include "app/tests/window/ScenarioStates.h"
#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/plot/DragPanel.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/ButtonBar.h"
#include "core/farm/Plan.h"
#include "finance/dump/DataDump.h"
#include "lite/FrameCrop1.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteWizard.h"
#include "lite/FrameLiveWeights1.h"
#include "lite/FramePastureGrowth1.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/FrameSupp1.h"
#include "lite/FrameSuppReport.h"
#include "lite/LiteData.h"
#include "lite/LiteGroup.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/numbers/FrameNumbers1.h"
#include "views/stock/FrameNumbers2.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <iostream>
#include <utility>
#include <vector>

namespace {

class LiteLockWalk : public TSampleLiteWindowTest
{
protected:
    void SetUp() override
    {
        TSampleLiteWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // What the walk needs and the sample lacks: a second block, two
        // crops on the first and two supplements, each list with an object
        // to drag onto another.
        TPlan& scenario = *Farm().Plans().ActualOrPlan();
        TBlock* back = scenario.Blocks().AddItem();
        back->SetName(QStringLiteral("Back Block"));
        back->Paddocks().SetArea(40);
        TBlock& block = *scenario.Blocks().Blocks(0);
        const TMonthRange& display = Farm().Cal()->Display();
        for (const int start : {120, 200}) {
            TCrop* crop = block.Crops().AddCrop(Farm().Feeds().FindByName(QStringLiteral("Kale")));
            ASSERT_NE(crop, nullptr);
            crop->SetDate1(display.StartDate() + start);
            crop->SetDate2(display.StartDate() + start + 60);
            crop->SetArea(block.Area() / 8);
        }
        for (const char* feed : {"Hay big", "Barley Grain"}) {
            TSupplement* supplement =
                scenario.Supps().FindOrCreateByFeed(Farm().Feeds().FindByName(QLatin1String(feed)));
            ASSERT_NE(supplement, nullptr) << feed;
            supplement->SetFedOut(display.Start1Code(), false, 10);
        }
        SettleChanges();
        ASSERT_TRUE(NewScenario(QStringLiteral("dry")));
        ASSERT_EQ(FarmData().Farms().Count(), 2);
        Base = FarmData().Farms().Farms(0);
        // The base as its file holds it, selected.
        Select(Window->NodeOf(Base));
        ASSERT_FALSE(HasFatalFailure());
        Run("btnSave");
        SettleChanges();
        ASSERT_FALSE(Base->HasChangesToSave());
        ForgetSteps();
        ShowLiteView();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Lite()->ShownFarm(), Base);
        ASSERT_NE(Lite()->Plan(), nullptr);
        ASSERT_TRUE(Lite()->Plan()->Locked());
        Dumps = DataDumps();
        Bytes = Scenarios();
        UI.Entries.clear();
    }

    TFrameRuveloLiteGrid& Home() const { return *Lite()->Home(); }

    std::vector<QByteArray> Scenarios() const { return ScenarioBytes(*Base); }
    std::vector<QStringList> DataDumps() const { return ScenarioDumps(*Base); }

    // The locked farm after a gesture: its scenarios as they were, nothing
    // new to save. A change is told once, by the gesture that made it.
    void Unchanged(const QString& Done)
    {
        std::vector<QByteArray> now = Scenarios();
        EXPECT_EQ(now, Bytes) << Done.toStdString() << " changed the locked scenario";
        Bytes = std::move(now);
        const bool toSave = Base->HasChangesToSave();
        EXPECT_FALSE(toSave && !LeftToSave) << Done.toStdString() << " left the locked farm to save";
        LeftToSave = toSave;
    }
    // A gesture refused: the user told, by the lock's message alone, that
    // the scenario is locked; no wizard in the home grid's place (one that
    // opened is cancelled, so that the walk goes on).
    void Refused(const QString& Done, bool CheckBytes = true)
    {
        SettleChanges();
        ++Walked;
        QStringList told;
        for (const auto& entry : UI.Entries)
            told << entry.Text;
        EXPECT_EQ(told, QStringList{ScenarioLockedMessage()}) << Done.toStdString();
        UI.Entries.clear();
        if (auto* wizard = dynamic_cast<TFrameLiteWizard*>(Lite()->HostedFrame());
            wizard && Lite()->HostedFrameVisible()) {
            ADD_FAILURE() << Done.toStdString() << " opened " << wizard->Caption().toStdString();
            QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
            SettleChanges();
            UI.Entries.clear();
        }
        if (CheckBytes)
            Unchanged(Done);
        else
            EXPECT_FALSE(Base->HasChangesToSave() && !LeftToSave) << Done.toStdString();
    }

    // Clicks a cell of the home grid as the user does, the grid scrolled to
    // its row first where it lies out of sight.
    void ClickCell(int Row, int Col)
    {
        TFairReport& grid = *Home().FairReport();
        grid.grab();
        QRect r = grid.CellRect(*grid.BandOf(0, btData), Col, Row, true);
        if (!grid.PaintPanel()->rect().contains(r)) {
            grid.SetScrollRow(Row);
            grid.grab();
            r = grid.CellRect(*grid.BandOf(0, btData), Col, Row, true);
        }
        ASSERT_TRUE(grid.PaintPanel()->rect().contains(r.center())) << "row " << Row << " is shown";
        QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, r.center());
        SettleChanges();
        ASSERT_EQ(grid.SelRow(), Row);
        ASSERT_EQ(grid.SelCol(), Col);
    }
    // Every group of the home grid and every row its options show, as the
    // user opens them: the options' panel, each box ticked, each group's
    // button down.
    void ShowEveryRow()
    {
        TFrameRuveloLiteGrid& home = Home();
        if (!home.btnShow()->isChecked())
            QTest::mouseClick(home.btnShow(), Qt::LeftButton);
        for (int i = 0; i < 8; ++i)
            if (QCheckBox* box = home.ShowBox(i); !box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton);
        TButtonBar& bar = *home.ButtonBar();
        for (int i = 0; i < bar.Count(); ++i)
            if (!home.GridData().Groups(i)->Selected())
                QTest::mouseClick(bar.Items(i), Qt::LeftButton);
        SettleChanges();
    }
    // The first shown row of an object's row of the type; -1 for none.
    int RowOf(const TUndoObject* Object, TLiteRowType Type) const
    {
        const TLiteData& data = Home().GridData();
        for (int r = 0; r < data.RowCount(); ++r)
            if (data.GetRowType(r) == Type && (!Object || data.GetObject(r) == Object))
                return r;
        return -1;
    }

    // The objects tree's nodes that show an object, not a separator.
    QStringList ObjectNodes() const
    {
        QStringList texts;
        for (const QString& text : TFrameRuveloLite::NodeTexts(Lite()->TreeViewObjects()))
            if (!text.startsWith(QLatin1Char('#')))
                texts << text.trimmed();
        return texts;
    }
    // A press on the node, a move past the drag's threshold and on to the
    // target, and the release there.
    void DragNode(const QString& Dragged, const QString& Target)
    {
        QTreeWidget& tree = *Lite()->TreeViewObjects();
        const auto row = [&tree](const QString& Text) -> QTreeWidgetItem* {
            for (int i = 0; i < tree.topLevelItemCount(); ++i)
                if (tree.topLevelItem(i)->text(0).trimmed() == Text)
                    return tree.topLevelItem(i);
            return nullptr;
        };
        QTreeWidgetItem* from = row(Dragged);
        QTreeWidgetItem* to = row(Target);
        ASSERT_TRUE(from && to);
        tree.scrollToItem(from);
        const QPoint start = tree.visualItemRect(from).center();
        const QPoint end = tree.visualItemRect(to).center();
        QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(tree.viewport(), start + QPoint(0, end.y() > start.y() ? 8 : -8));
        QTest::mouseMove(tree.viewport(), end);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, end);
    }
    // A drag on a graph's panel, from a point through four steps to another.
    static void Drag(QWidget& Panel, QPoint From, QPoint To)
    {
        QTest::mouseMove(&Panel, From);
        QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, From);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&Panel, From + (To - From) * step / 4);
        QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, To);
    }

    TFarm* Base = nullptr;
    std::vector<QByteArray> Bytes;
    std::vector<QStringList> Dumps;
    int Walked = 0;
    bool LeftToSave = false;
};

// The steps a user takes: the ewes' July weight typed, a mob deleted.
TEST_F(LiteLockWalk, ATypedWeightAndADeletedMobAreRefused)
{
    TFrameRuveloLiteGrid& home = Home();
    TPlan& scenario = *Lite()->Plan();
    TEnterprise* ewesLambs = nullptr;
    for (int i = 0; i < scenario.Enterprises().Count(); ++i)
        if (scenario.Enterprises().Enterprises(i)->Name() == QStringLiteral("Breeding Ewes - Lambs Store"))
            ewesLambs = scenario.Enterprises().Enterprises(i);
    ASSERT_NE(ewesLambs, nullptr);
    TButtonBar& bar = *home.ButtonBar();
    for (int i = 0; i < bar.Count(); ++i)
        if (bar.Items(i)->Caption() == ewesLambs->Name() && !home.GridData().Groups(i)->Selected())
            QTest::mouseClick(bar.Items(i), Qt::LeftButton);
    SettleChanges();
    TMob* ewes = nullptr;
    for (TMob* mob : ewesLambs->Mobs().VisibleMobs())
        if (mob->Name() == QStringLiteral("Ewes"))
            ewes = mob;
    ASSERT_NE(ewes, nullptr);
    const int row = RowOf(ewes, lrWeight);
    ASSERT_GE(row, 0) << "the ewes' weights are shown";
    // July, the run's first month.
    ClickCell(row, TFrameRuveloLiteGrid::FirstMonthCol);
    for (const Qt::Key key : {Qt::Key_7, Qt::Key_0}) {
        Press(key);
        Refused(QStringLiteral("a key typed into the ewes' July weight"));
    }
    Press(Qt::Key_Return);
    SettleChanges();
    EXPECT_TRUE(UI.Entries.empty());
    Window->RefreshControls();
    EXPECT_FALSE(Command("btnSave")->isEnabled()) << "Save lights";
    EXPECT_EQ(DataDumps(), Dumps);

    // Mobs, Rams, Delete Mob, and OK were the question asked.
    const int mobs = scenario.Enterprises().MobCount();
    ClickNode(*Lite()->TreeViewCategories(), QStringLiteral("Mobs"));
    ClickNode(*Lite()->TreeViewObjects(), QStringLiteral("Rams"));
    ASSERT_TRUE(TFrameRuveloLite::NodeTexts(Lite()->TreeViewTasks()).contains(QStringLiteral("Delete Mob")));
    UI.Answers.push_back(mbOK);
    ClickNode(*Lite()->TreeViewTasks(), QStringLiteral("Delete Mob"));
    Refused(QStringLiteral("Delete Mob"));
    UI.Answers.clear();
    EXPECT_EQ(scenario.Enterprises().MobCount(), mobs);
    EXPECT_EQ(DataDumps(), Dumps);
}

// Every month cell of every row: a digit and Enter, Delete and Backspace;
// in the first month of each row Cut and Paste too, whose commands the Edit
// menu greys.
TEST_F(LiteLockWalk, NoCellOfTheHomeGridTakesWhatIsTypedPastedOrCleared)
{
    ShowEveryRow();
    TFrameRuveloLiteGrid& home = Home();
    TFairReport& grid = *home.FairReport();
    const int rows = home.GridData().RowCount();
    ASSERT_GT(rows, 100);
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    constexpr int First = TFrameRuveloLiteGrid::FirstMonthCol;
    constexpr int Last = TFrameRuveloLiteGrid::ColCount - 1;
    ClickCell(0, First);
    for (int row = 0; row < rows; ++row) {
        // Along the row and back along the next, as the arrow keys go.
        const bool forth = row % 2 == 0;
        for (int step = 0; step <= Last - First; ++step) {
            const int col = forth ? First + step : Last - step;
            if (grid.SelRow() != row || grid.SelCol() != col) {
                ADD_FAILURE() << "the arrow keys reach row " << row << " column " << col << ", not row "
                              << grid.SelRow() << " column " << grid.SelCol();
                ClickCell(row, col);
            }
            const QString cell = QStringLiteral("row %1 (%2) column %3: ")
                                     .arg(row)
                                     .arg(home.GridData().GetRowType(row))
                                     .arg(col);
            // Shown as a figure that takes nothing, with no calculator.
            TReportCell shown(&grid);
            shown.SetBandType(btData);
            shown.SetRow(row);
            shown.SetCol(col);
            grid.BandOf(0, btData)->GetCell(shown);
            EXPECT_NE(shown.State(), csEditable) << cell.toStdString();
            EXPECT_FALSE(shown.Ellipsis()) << cell.toStdString();
            Press(Qt::Key_7);
            Press(Qt::Key_Return);
            Refused(cell + QStringLiteral("7 and Enter"), false);
            Press(Qt::Key_Delete);
            Refused(cell + QStringLiteral("Delete"), false);
            Press(Qt::Key_Backspace);
            Refused(cell + QStringLiteral("Backspace"), false);
            if (step == 0) {
                emit Window->Menu(QStringLiteral("mnuEdit"))->aboutToShow();
                EXPECT_FALSE(Command("itmCut")->isEnabled()) << cell.toStdString();
                EXPECT_FALSE(Command("itmPaste")->isEnabled()) << cell.toStdString();
                for (const QKeySequence::StandardKey key : {QKeySequence::Cut, QKeySequence::Paste}) {
                    QTest::keySequence(QApplication::focusWidget(), QKeySequence(key));
                    SettleChanges();
                    // Refused, or greyed and so nothing at all.
                    if (!UI.Entries.empty())
                        Refused(cell + QKeySequence(key).toString(), false);
                }
            }
            if (step < Last - First)
                Press(forth ? Qt::Key_Right : Qt::Key_Left);
        }
        Unchanged(QStringLiteral("row %1").arg(row));
        if (HasFailure())
            return;
        if (row + 1 < rows)
            Press(Qt::Key_Down);
    }
    EXPECT_EQ(DataDumps(), Dumps);
    std::cout << "[ walked   ] " << Walked << " keys\n";
}

// A drag on the graph each kind of row shows under the grid: a mob's
// numbers and weights, the plan's growth, a crop, a supplement.
TEST_F(LiteLockWalk, NoGraphUnderTheHomeGridTakesADrag)
{
    ShowEveryRow();
    TPlan& scenario = *Lite()->Plan();
    TMob* ewes = scenario.Enterprises().Enterprises(0)->Mobs().VisibleMobs().front();
    TCrop* crop = scenario.Blocks().Blocks(0)->Crops().Crops(0);
    TSupplement* supplement = scenario.Supps().Supps(0);
    const auto show = [this](const TUndoObject* Object, TLiteRowType Type) {
        const int row = RowOf(Object, Type);
        EXPECT_GE(row, 0) << Type;
        if (row >= 0)
            ClickCell(row, TFrameRuveloLiteGrid::FirstMonthCol + 4);
        return Home().GraphFrame();
    };

    // The numbers on the graph's tab: a month's handle dragged down.
    auto* numbers = dynamic_cast<TFrameNumbers2*>(show(ewes, lrNumber));
    ASSERT_NE(numbers, nullptr);
    QTabBar& tabs = *numbers->PageControl1()->tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(1).center());
    SettleChanges();
    TDragPanel& numberPlot = *numbers->FrameNumbers()->pltNum();
    numberPlot.grab();
    ASSERT_GT(numberPlot.Handles().Count(), 4);
    // (A painting makes the handles afresh.)
    const QPoint number(numberPlot.Handles().Handles(4)->X(), numberPlot.Handles().Handles(4)->Y());
    Drag(numberPlot, number, number + QPoint(0, 30));
    Refused(QStringLiteral("a drag of the ewes' numbers"));

    auto* weights = dynamic_cast<TFrameLiveWeights1*>(show(ewes, lrWeight));
    ASSERT_NE(weights, nullptr);
    TDragPanel& weightPlot = *weights->pltLwt();
    weightPlot.grab();
    ASSERT_GT(weightPlot.Handles().Count(), 4);
    const QPoint weight(weightPlot.Handles().Handles(4)->X(), weightPlot.Handles().Handles(4)->Y());
    Drag(weightPlot, weight, weight - QPoint(0, 30));
    Refused(QStringLiteral("a drag of the ewes' weights"));
    QTest::mouseClick(&weightPlot, Qt::LeftButton, Qt::NoModifier, weight);
    Refused(QStringLiteral("a click that fixes a month's weight"));

    auto* growth = dynamic_cast<TFramePastureGrowth1*>(show(nullptr, lrPGR));
    ASSERT_NE(growth, nullptr);
    growth->pltPGR()->grab();
    const TPGRPoint* point = nullptr;
    for (const TPGRPoint& each : growth->Points())
        if (each.canedit && !point)
            point = &each;
    ASSERT_NE(point, nullptr);
    Drag(*growth->pltPGR(), QPoint(point->x, point->y), QPoint(point->x, point->y - 30));
    Refused(QStringLiteral("a drag of the growth"));

    auto* cropGraph = dynamic_cast<TFrameCrop1*>(show(crop, lrCrop));
    ASSERT_NE(cropGraph, nullptr);
    cropGraph->PlotPanel1()->grab();
    const QRect rect = cropGraph->CropRect();
    Drag(*cropGraph->PlotPanel1(), rect.center(), rect.center() + QPoint(40, 0));
    Refused(QStringLiteral("a drag of a crop"));

    auto* suppGraph = dynamic_cast<TFrameSupp1*>(show(supplement, lrSupp));
    ASSERT_NE(suppGraph, nullptr);
    suppGraph->PlotPanel1()->grab();
    ASSERT_FALSE(suppGraph->Bars().empty());
    const TSuppBar bar = suppGraph->Bars().front();
    Drag(*suppGraph->PlotPanel1(), QPoint(bar.CenterX(), bar.y), QPoint(bar.CenterX(), bar.y - 30));
    Refused(QStringLiteral("a drag of a supplement"));
    EXPECT_EQ(DataDumps(), Dumps);
}

// Every task of every kind of object, with an object chosen; the objects
// tree's menu, greyed, and its commands reached all the same; a drag in
// the tree; Edit Farm.
TEST_F(LiteLockWalk, NoTaskMenuOrDragOfTheObjectsChangesTheScenario)
{
    QTreeWidget& categories = *Lite()->TreeViewCategories();
    QTreeWidget& objects = *Lite()->TreeViewObjects();
    QTreeWidget& tasks = *Lite()->TreeViewTasks();
    for (const QString& category : {QStringLiteral("Blocks"), QStringLiteral("Mobs"), QStringLiteral("Crops"),
                                    QStringLiteral("Supplements")}) {
        SCOPED_TRACE(category.toStdString());
        ClickNode(categories, category);
        const QStringList nodes = ObjectNodes();
        ASSERT_GE(nodes.size(), 2);
        const QString chosen = nodes.front();
        // Each task with the first object chosen, again before each.
        for (int index = 0;; ++index) {
            ClickNode(objects, chosen);
            const QStringList shown = TFrameRuveloLite::NodeTexts(&tasks);
            if (index >= shown.size())
                break;
            const QString task = shown.at(index);
            if (!task.startsWith(QLatin1String("Add")) && !task.startsWith(QLatin1String("Edit")) &&
                !task.startsWith(QLatin1String("Delete")))
                continue;
            ClickNode(tasks, task);
            Refused(category + QStringLiteral(": ") + task);
        }

        // The menu of the object, its commands greyed; reached all the same
        // (a menu opened before the lock), each is refused.
        ClickNode(objects, chosen, Qt::RightButton);
        QMenu* menu = Lite()->OpenedMenu();
        ASSERT_NE(menu, nullptr);
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator() && item->isVisible()) {
                EXPECT_FALSE(item->isEnabled()) << item->text().toStdString() << " is not greyed";
            }
        }
        const bool rename = menu->findChild<QAction*>(QStringLiteral("itmRename"))->isVisible();
        menu->close();
        SettleChanges();
        UI.Entries.clear();
        const std::vector<std::pair<QString, std::function<void()>>> commands{
            {QStringLiteral("Edit"), [this] { Lite()->EditObject(); }},
            {QStringLiteral("Delete"), [this] { Lite()->DeleteObject(); }},
            {QStringLiteral("Rename"), [this] { Lite()->RenameObject(); }},
        };
        for (const auto& [caption, command] : commands) {
            if (caption == QLatin1String("Rename") && !rename)
                continue;
            ClickNode(objects, chosen);
            command();
            Refused(category + QStringLiteral(": the menu's ") + caption);
        }

        DragNode(nodes.at(1), nodes.at(0));
        Refused(category + QStringLiteral(": a drag in the tree"));
        EXPECT_EQ(ObjectNodes(), nodes) << "the order";
    }

    ClickNode(categories, QStringLiteral("Farm"));
    ClickNode(tasks, QStringLiteral("Edit Farm"));
    Refused(QStringLiteral("Edit Farm"));
    EXPECT_EQ(DataDumps(), Dumps);
    std::cout << "[ walked   ] " << Walked << " tasks, commands and drags\n";
}

// A wizard opened on the new scenario, whose farm the user then swaps for
// the locked base from the Scenario menu, writes nothing to the base.
TEST_F(LiteLockWalk, AWizardTakenOverToTheLockedFarmWritesNothing)
{
    TFarm* dry = FarmData().Farms().Farms(1);
    ChooseFarm(dry);
    ASSERT_EQ(Lite()->ShownFarm(), dry);
    ClickNode(*Lite()->TreeViewCategories(), QStringLiteral("Blocks"));
    ClickNode(*Lite()->TreeViewTasks(), QStringLiteral("Add another Block"));
    QPointer<TFrameLiteBlockWizard> wizard = dynamic_cast<TFrameLiteBlockWizard*>(Lite()->HostedFrame());
    ASSERT_TRUE(wizard);
    QTest::mouseClick(wizard->edtArea(), Qt::LeftButton);
    TypeInto(wizard->edtArea(), QStringLiteral("12"));
    ChooseFarm(Base);
    ASSERT_EQ(Lite()->ShownFarm(), Base);
    ASSERT_TRUE(wizard && Lite()->HostedFrameVisible() && Lite()->HostedFrame() == wizard)
        << "the wizard is still open";
    UI.Entries.clear();
    const int blocks = Lite()->Plan()->Blocks().Count();
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    SettleChanges();
    ASSERT_TRUE(wizard && wizard->btnNext1()->text() == QStringLiteral("Create Block"));
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    SettleChanges();
    QStringList told;
    for (const auto& entry : UI.Entries)
        told << entry.Text;
    EXPECT_EQ(told, QStringList{ScenarioLockedMessage()});
    EXPECT_EQ(Lite()->Plan()->Blocks().Count(), blocks);
    Unchanged(QStringLiteral("Create Block"));
    // The wizard stays, and Cancel closes it.
    ASSERT_TRUE(wizard && Lite()->HostedFrameVisible());
    QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
    SettleChanges();
    EXPECT_FALSE(Lite()->HostedFrameVisible());
    EXPECT_EQ(DataDumps(), Dumps);
}

// The Supplements screen of the locked base reads as a locked view does:
// its figures lie on the colour of those the user cannot change, where the
// open scenario's lie on white.
TEST_F(LiteLockWalk, TheSupplementsScreenReadsAsLocked)
{
    // The colours of the cells that show the figures of a supplement that
    // can be fed (a cash crop's read on the data colour whatever the
    // lock), read through the screen's grid.
    const auto colours = [this] {
        std::vector<TColor> read;
        ClickNode(*Lite()->TreeViewCategories(), QStringLiteral("Farm"));
        ClickNode(*Lite()->TreeViewScreens(), QStringLiteral("Supplements"));
        auto* screen = dynamic_cast<TFrameSuppReport*>(Lite()->HostedFrame());
        EXPECT_TRUE(screen && Lite()->HostedFrameVisible());
        if (!screen)
            return read;
        EXPECT_EQ(screen->FeedingSupps().size(), 2u);
        TFairReport& grid = *screen->FairReport();
        for (const int group : {TFrameSuppReport::AmountsGroup, TFrameSuppReport::PercentGroup})
            for (const TBandType type : {btData, btTotal}) {
                TFairReportBand& band = *grid.BandOf(group, type);
                for (int row = 0; row < band.RowCount(); ++row)
                    for (int col = 1; col < band.ColCount(); ++col) {
                        const TSupplement* supplement = screen->GetColumnSupp(col);
                        if (supplement && supplement->Feed()->FeedClass() == fcCashCrop)
                            continue;
                        TReportCell cell(&grid);
                        cell.SetBandType(type);
                        cell.SetGroup(group);
                        cell.SetRow(row);
                        cell.SetCol(col);
                        band.GetCell(cell);
                        read.push_back(cell.Color());
                    }
            }
        return read;
    };
    const auto white = [](TColor Color) { return Color == clWhite; };
    const std::vector<TColor> locked = colours();
    ASSERT_GE(locked.size(), 12u * 2);
    EXPECT_TRUE(std::none_of(locked.begin(), locked.end(), white)) << "a cell of the locked base reads white";

    ChooseFarm(FarmData().Farms().Farms(1));
    ASSERT_FALSE(Lite()->Plan()->Locked());
    const std::vector<TColor> open = colours();
    ASSERT_EQ(open.size(), locked.size());
    EXPECT_TRUE(std::all_of(open.begin(), open.end(), white)) << "the open scenario's cells read white";
    EXPECT_TRUE(UI.Entries.empty());
    EXPECT_EQ(DataDumps(), Dumps);
}

} // namespace
