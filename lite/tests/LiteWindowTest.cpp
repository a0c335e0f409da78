#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/plot/DragPanel.h"
#include "controls/tests/MenuChoice.h"
#include "controls/tests/UserKeys.h"
#include "controls/widgets/ButtonBar.h"
#include "controls/widgets/MenuPanel.h"
#include "core/app/NumberText.h"
#include "core/app/ProductInfo.h"
#include "core/app/ProgramVersion.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/remote/RemoteMob.h"
#include "core/stream/FileWrite.h"
#include "core/stream/Stream.h"
#include "core/tests/TempSettings.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/dump/DataDump.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteFarmSummary.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLiteWizard.h"
#include "lite/FrameLiveWeights1.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteData.h"
#include "lite/LiteGroup.h"
#include "lite/LiteItems.h"
#include "lite/LiteViews.h"
#include "lite/MobTemplate.h"
#include "lite/RuveloLiteSplash.h"
#include "lite/tests/LiteTesting.h"
#include "lite/tests/ShowLiteWindow.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "livestock/tests/FiguresOfMobs.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Crop.h"
#include "pasture/periods/StockPeriodList.h"
#include "shell/events/FrameEventProperties.h"
#include "shell/main/ShellUserInterface.h"
#include "shell/numbers/FrameNumbers1.h"
#include "shell/numbers/FramePopups.h"
#include "shell/tests/MainWindowFixture.h"
#include "shell/tests/MessageBoxUser.h"
#include "views/stock/FrameAcquire.h"
#include "views/stock/FrameLiteEvents.h"
#include "views/stock/FrameNumbers2.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace {

// File dialogs that, as the platform's do while they wait, let the window's
// events run before they answer.
class TWaitingFileDialogs : public TScriptedFileDialogs
{
public:
    QString OpenFile(const TFileDialogRequest& Request) override
    {
        SettleChanges();
        return TScriptedFileDialogs::OpenFile(Request);
    }
};

class LiteWindow : public TMainWindowTest
{
protected:
    TFrameRuveloLite* Lite() const { return dynamic_cast<TFrameRuveloLite*>(Window->FrameDisplay()); }
    TfrmRuveloLiteSplash* Splash() const
    {
        return dynamic_cast<TfrmRuveloLiteSplash*>(
            Window->findChild<QWidget*>(QStringLiteral("frmRuveloLiteSplash")));
    }

    static void ClickTask(TFrameRuveloLite& View, const QString& Text)
    {
        QTreeWidget* tree = View.TreeViewTasks();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == Text) {
                tree->setCurrentItem(tree->topLevelItem(i));
                View.TreeViewTasksClick();
                return;
            }
        FAIL() << Text.toStdString();
    }
    static void ClickScreen(TFrameRuveloLite& View, const QString& Text)
    {
        QTreeWidget* tree = View.TreeViewScreens();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == Text) {
                tree->setCurrentItem(tree->topLevelItem(i));
                View.TreeViewScreensClick();
                return;
            }
        FAIL() << Text.toStdString();
    }
    // Clicks a node of one of the view's trees as the user does.
    static void ClickNode(QTreeWidget& Tree, const QString& Text)
    {
        for (int i = 0; i < Tree.topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = Tree.topLevelItem(i);
            if (item->text(0).trimmed() != Text)
                continue;
            const QRect r = Tree.visualItemRect(item);
            ASSERT_TRUE(r.isValid()) << Text.toStdString() << " is not shown";
            QTest::mouseClick(Tree.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            return;
        }
        FAIL() << Text.toStdString() << " is not a node";
    }
    // The scenario's data dump, as the Data Dump command writes it.
    static QStringList Dump(TPlan& Plan)
    {
        TDataDump dump;
        dump.FillCSV(Plan);
        return dump.Lines();
    }
    // The captions of the home grid's groups shown.
    QStringList ShownGroups() const
    {
        QStringList captions;
        const TLiteData& data = Lite()->Home()->GridData();
        for (int i = 0; i < data.Count(); ++i)
            if (data.Groups(i)->Selected())
                captions << data.Groups(i)->Caption();
        return captions;
    }
    static QStringList StepCaptions()
    {
        QStringList captions;
        for (int i = 0; i < UndoLog.Count(); ++i)
            captions << UndoLog.Items(i).Caption;
        return captions;
    }

    // The Lite edition's window on its sample farm, as the user finds it
    // once the splash has gone: shown with its menu bar, and active.
    void StartOnSample()
    {
        Make({QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl")});
        RegisterLiteViews(*Window);
        ASSERT_TRUE(ShowLiteWindow(*Window));
        ASSERT_NE(Lite(), nullptr);
        ASSERT_NE(Lite()->ShownFarm(), nullptr) << Messages().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(Window->menuBar()->isVisible());
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
    }
    // The Lite edition's window on its sample, as the user finds it: the
    // splash gone, the window active, and the home grid showing the
    // pasture and the first enterprise's mobs.
    TFrameRuveloLiteGrid& ShowHomeGrid(const QString& File = QStringLiteral(RUVELO_SAMPLES_DIR
                                                                            "/standard-farm.rvl"))
    {
        Make({File});
        RegisterLiteViews(*Window);
        EXPECT_TRUE(ShowLiteWindow(*Window));
        EXPECT_NE(Lite()->ShownFarm(), nullptr) << Messages().join(QLatin1Char('|')).toStdString();
        // As wide and high as a desktop gives it: the group buttons in one
        // row or two, and the grid below them with room for its rows.
        Window->resize(1280, 900);
        ClickScreen(*Lite(), QStringLiteral("Home"));
        TFrameRuveloLiteGrid& home = *Lite()->Home();
        TLiteData& groups = home.GridData();
        EXPECT_GE(groups.Count(), 2);
        groups.Groups(0)->SetSelected(true);
        groups.Groups(1)->SetSelected(true);
        home.RefreshGrid();
        SettleChanges();
        Window->activateWindow();
        EXPECT_TRUE(WaitForActive(Window.get()));
        return home;
    }
    // The row of Type that shows Mob, its enterprise's group opened first as
    // the user opens it, from the button bar.
    static int ShownMobRow(TFrameRuveloLiteGrid& Home, const TMob& Mob, TLiteRowType Type)
    {
        TLiteData& data = Home.GridData();
        TButtonBar& bar = *Home.ButtonBar();
        for (int i = 0; i < bar.Count(); ++i)
            if (bar.Items(i)->Caption() == Mob.Enterprise()->Name() && !data.Groups(i)->Selected())
                QTest::mouseClick(bar.Items(i), Qt::LeftButton);
        SettleChanges();
        for (int r = 0; r < data.RowCount(); ++r)
            if (data.GetObject(r) == &Mob && data.GetRowType(r) == Type)
                return r;
        return -1;
    }
    // The details of Mob's Event under the home grid, opened as the user
    // opens them: a click on the mob's first month of numbers, then on the
    // event in the list of its events beside the numbers graph.
    QWidget* OpenEventDetails(TFrameRuveloLiteGrid& Home, const TMob& Mob, const TMobEvent* Event)
    {
        const int row = ShownMobRow(Home, Mob, lrNumber);
        if (row < 0) {
            ADD_FAILURE() << "the mob's number row is shown";
            return nullptr;
        }
        TFairReport& grid = *Home.FairReport();
        grid.grab();
        const QRect cell =
            grid.CellRect(*grid.BandOf(0, btData), TFrameRuveloLiteGrid::FirstMonthCol, row, true);
        QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, cell.center());
        SettleChanges();
        auto* numbers = dynamic_cast<TFrameNumbers2*>(Home.GraphFrame());
        if (!numbers) {
            ADD_FAILURE() << "the mob's numbers under the grid";
            return nullptr;
        }
        TFrameLiteEvents& events = *numbers->FrameEvents();
        TMenuPanelItem* item = nullptr;
        for (int i = 0; i < events.MenuPanel1()->Count(); ++i)
            if (events.MenuPanel1()->Items(i)->Data() == Event)
                item = events.MenuPanel1()->Items(i);
        if (!item) {
            ADD_FAILURE() << "the event is listed";
            return nullptr;
        }
        events.MenuPanel1()->Rebuild();
        QTest::mouseClick(events.MenuPanel1()->Surface(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(item->XMid(), item->YMid()));
        SettleChanges();
        return events.Editor();
    }
    // The first shown row of the type, and its object.
    static int RowOf(TFrameRuveloLiteGrid& Home, TLiteRowType Type)
    {
        const TLiteData& data = Home.GridData();
        for (int r = 0; r < data.RowCount(); ++r)
            if (data.GetRowType(r) == Type)
                return r;
        ADD_FAILURE() << "no row of type " << Type;
        return 0;
    }
    // A cell of the home grid as it shows now.
    static QString CellText(TFrameRuveloLiteGrid& Home, int Row, int Col)
    {
        TFairReport& grid = *Home.FairReport();
        TReportCellDraw cell(&grid);
        cell.SetBandType(btData);
        cell.SetGroup(0);
        cell.SetRow(Row);
        cell.SetCol(Col);
        cell.SetPreview(true);
        grid.BandOf(0, btData)->GetCell(cell);
        return cell.Text();
    }
    static void ClickCell(TFrameRuveloLiteGrid& Home, int Row, int Col)
    {
        TFairReport& grid = *Home.FairReport();
        grid.grab();
        const QRect r = grid.CellRect(*grid.BandOf(0, btData), Col, Row, true);
        QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, r.center());
        // A grid resized stores the edit open in it and goes back to its
        // top.
        EXPECT_TRUE(WaitForSteadySize(*grid.PaintPanel()));
    }
    // The mob's events under the home grid, opened as the user opens them:
    // a click on the mob's first month of numbers.
    static void ShowEventsOf(TFrameRuveloLiteGrid& Home, const TMob& Mob)
    {
        const int row = ShownMobRow(Home, Mob, lrNumber);
        ASSERT_GE(row, 0) << "the mob's number row is shown";
        ClickCell(Home, row, TFrameRuveloLiteGrid::FirstMonthCol);
        SettleChanges();
    }
    // The events listed under the home grid; nullptr for none.
    static TFrameLiteEvents* EventsUnder(const TFrameRuveloLiteGrid& Home)
    {
        auto* numbers = dynamic_cast<TFrameNumbers2*>(Home.GraphFrame());
        return numbers ? numbers->FrameEvents() : nullptr;
    }
    // Clicks the node of a tree whose text begins with Text.
    static void ClickNodeBeginning(QTreeWidget* Tree, const QString& Text) { ClickTreeNode(*Tree, Text); }
    // A key to the widget that has the focus, as the keyboard sends it.
    static void Key(Qt::Key Which, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, Which, Modifiers);
    }
    // Clicks a cell and types Text into it one key at a time, the cell's
    // box still shown with the focus before every key, then Enter.
    static void TypeIntoCell(TFrameRuveloLiteGrid& Home, int Row, int Col, const QString& Text)
    {
        ClickCell(Home, Row, Col);
        for (int k = 0; k < Text.size(); ++k) {
            if (k > 0) {
                QWidget* box = Home.FairReport()->Editor().EditBox();
                ASSERT_TRUE(box && box->isVisible()) << "the cell is still being typed in";
                ASSERT_EQ(QApplication::focusWidget(), box);
            }
            QTest::keyClick(QApplication::focusWidget(), Text.at(k).toLatin1());
        }
        Key(Qt::Key_Return);
        SettleChanges();
    }
    // Types Text one key at a time into the field that has the focus,
    // which must still be shown and have the focus before every key.
    static void TypeKeys(QWidget* Field, const QString& Text)
    {
        for (const QChar c : Text) {
            ASSERT_TRUE(Field->isVisible()) << "before " << c.toLatin1();
            ASSERT_EQ(QApplication::focusWidget(), Field) << "before " << c.toLatin1();
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        ASSERT_TRUE(Field->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), Field);
    }
    // Clicks into a field, selects all it holds with Ctrl+A and types Text
    // over it; Tab leaves it.
    static void TypeOver(QWidget* Field, const QString& Text)
    {
        QTest::mouseClick(Field, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), Field);
        Key(Qt::Key_A, Qt::ControlModifier);
        if (auto* edit = qobject_cast<QLineEdit*>(Field)) {
            ASSERT_EQ(edit->selectedText(), edit->text()) << "Ctrl+A selects all the field holds";
        }
        TypeKeys(Field, Text);
        Key(Qt::Key_Tab);
    }
    static void Next(TFrameLiteWizard& Wizard) { QTest::mouseClick(Wizard.btnNext1(), Qt::LeftButton); }
    // The mob wizard the Lite view shows for a task of the Mobs category,
    // on the mob chosen in the objects tree when Mob is given.
    template<class W> W* OpenMobWizard(const QString& Task, const QString& Mob = QString())
    {
        ClickNodeBeginning(Lite()->TreeViewCategories(), QStringLiteral("Mobs"));
        if (!Mob.isEmpty())
            ClickNodeBeginning(Lite()->TreeViewObjects(), Mob);
        ClickNodeBeginning(Lite()->TreeViewTasks(), Task);
        return dynamic_cast<W*>(Lite()->HostedFrame());
    }
    static TMob* MobNamed(TPlan& APlan, const QString& Name)
    {
        for (int e = 0; e < APlan.Enterprises().Count(); ++e) {
            TMobList& mobs = APlan.Enterprises().Enterprises(e)->Mobs();
            for (int m = 0; m < mobs.Count(); ++m)
                if (mobs.Mobs(m)->Name() == Name)
                    return mobs.Mobs(m);
        }
        return nullptr;
    }
    // The live weights the young arrive at in Mob, one for each weaning in.
    static std::vector<float> WeanedInWeights(TMob& Mob)
    {
        std::vector<float> weights;
        for (int i = 0; i < Mob.Events().Count(); ++i)
            if (auto* weanIn = dynamic_cast<TWeanIn*>(Mob.Events().Events(i)); weanIn && !weanIn->IsNull())
                weights.push_back(weanIn->Adult().LiveWt());
        return weights;
    }
};

} // namespace

TEST(LiteSplash, ItShowsTheVersionAndClosesAfterASecondAndAHalf)
{
    TfrmRuveloLiteSplash splash;
    splash.SetProduct(QStringLiteral("Ruvelo Lite"));
    splash.SetVersion(QStringLiteral("6.4.6.01"));
    EXPECT_EQ(splash.size(), QSize(500, 255));
    EXPECT_EQ(splash.Image1()->geometry(), QRect(1, 1, 498, 253));
    EXPECT_FALSE(splash.Timer1()->isActive());
    splash.show();
    EXPECT_EQ(splash.lblVersion()->text(), "version 6.4.6.01");
    EXPECT_EQ(splash.lblVersion()->pos(), QPoint(162, 58));
    ASSERT_TRUE(splash.Timer1()->isActive());
    EXPECT_EQ(splash.Timer1()->interval(), 1500);
    // The timer's own run, made short.
    splash.Timer1()->start(1);
    EXPECT_TRUE(WaitFor([&splash] { return !splash.isVisible(); }, "the splash to close"));
    EXPECT_FALSE(splash.Timer1()->isActive());
}

// The program's window with the Lite edition's part: it opens in the Lite
// view behind the splash, and the view's file tasks are the window's.
TEST_F(LiteWindow, TheWindowOpensInTheLiteViewBehindItsSplash)
{
    const QString hill = SaveSampleFarm(FarmFolder() + QStringLiteral("/Hill Farm.rvl"));
    Make();
    RegisterLiteViews(*Window);
    Window->show();
    ASSERT_TRUE(
        WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    ASSERT_NE(Lite(), nullptr);
    EXPECT_EQ(Lite()->pnlCategoryCaption()->text(), "Ruvelo Lite");

    TfrmRuveloLiteSplash* splash = Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->lblVersion()->text(), QStringLiteral("version ") + ProgramVersionText());
    splash->Timer1()->start(1);
    EXPECT_TRUE(WaitFor(
        [this] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return Splash() == nullptr;
        },
        "the splash to free itself"));
    EXPECT_EQ(Splash(), nullptr) << "it frees itself";

    Dialogs.Answers.push_back(hill);
    ClickTask(*Lite(), QStringLiteral("Open a Farm"));
    SettleChanges();
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    EXPECT_EQ(Lite()->ShownFarm(), FarmData().Farms().Farms(0));
    EXPECT_EQ(Lite()->pnlCategoryCaption()->text(), "Hill Farm");

    ClickTask(*Lite(), QStringLiteral("Close Farm"));
    SettleChanges();
    EXPECT_TRUE(FarmData().None());
    EXPECT_EQ(Lite()->ShownFarm(), nullptr);
    EXPECT_EQ(Lite()->pnlCategoryCaption()->text(), "Ruvelo Lite");
}

// A new farm replaces the open ones under the window, which lets go of
// them as it does when it closes a farm.
TEST_F(LiteWindow, ANewFarmReplacesTheOpenFarmUnderTheWindow)
{
    const QString hill = SaveSampleFarm(FarmFolder() + QStringLiteral("/Hill Farm.rvl"));
    Make({hill});
    RegisterLiteViews(*Window);
    Window->show();
    ASSERT_TRUE(
        WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    SettleChanges();
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    ASSERT_NE(Lite(), nullptr);
    ASSERT_NE(Lite()->ShownFarm(), nullptr);

    ClickTask(*Lite(), QStringLiteral("Start a New Farm"));
    auto* wizard = dynamic_cast<TFrameNewFarm*>(Lite()->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    SettleChanges();
    wizard->edtName()->setText(QStringLiteral("new farm"));
    wizard->NextPage1();
    SettleChanges();
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    EXPECT_EQ(Lite()->ShownFarm(), FarmData().Farms().Farms(0));
    EXPECT_EQ(Lite()->pnlCategoryCaption()->text(), "New Farm");
    Command("itmUndo")->trigger();
    SettleChanges();
    EXPECT_EQ(FarmData().Farms().Count(), 1) << "nothing to undo";
}

// Save As into a file that cannot be written, on a farm just started: the
// message says why, and the farm has no file still; the title, Save, the
// Edit menu's Undo and what the view shows of the farm are as they were.
// Ctrl+S asks for a file rather than trying the one that failed, and Exit
// asks about the farm by its own name.
TEST_F(LiteWindow, ASaveAsThatFailsLeavesTheNewFarmAsItWas)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    ClickNodeBeginning(Lite()->TreeViewTasks(), QStringLiteral("Start a New Farm"));
    SettleChanges();
    auto* wizard = dynamic_cast<TFrameNewFarm*>(Lite()->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    TypeKeysInto(*wizard->edtName(), QStringLiteral("hill top"));
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    SettleChanges();
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    TFarm* farm = FarmData().Farms().Farms(0);
    ASSERT_EQ(Lite()->ShownFarm(), farm);
    const auto seen = [this, farm] {
        emit Window->Menu(QStringLiteral("mnuEdit"))->aboutToShow();
        return QStringList{Window->windowTitle(),
                           Lite()->pnlCategoryCaption()->text(),
                           Command("btnSave")->isEnabled() ? QStringLiteral("Save lit")
                                                           : QStringLiteral("Save dim"),
                           Command("itmUndo")->text(),
                           farm->Name(),
                           farm->FileName(),
                           farm->General().LastUsedFileName(),
                           farm->Saved() ? QStringLiteral("saved") : QStringLiteral("changed")};
    };
    const QStringList before = seen();
    const QString ro = FarmFolder() + QStringLiteral("/ro.rvl");
    const QString missing = FarmFolder() + QStringLiteral("/ro/ro.rvl");
    const struct
    {
        QString File;
        bool Full;
        QString Message;
    } cases[] = {
        {ro, true, QStringLiteral("Cannot save \"%1\": the disk is full").arg(ro)},
        {missing, false,
         QStringLiteral("Cannot save \"%1\": the folder \"%2\" does not exist")
             .arg(missing, QDir::toNativeSeparators(FarmFolder() + QStringLiteral("/ro")))},
    };
    for (const auto& c : cases) {
        Dialogs.Answers = {c.File};
        TMessageBoxUser user;
        {
            const TWriteFaultScope fault(c.Full ? c.File : ro);
            QMenu* file = Window->Menu(QStringLiteral("mnuFile"));
            QMenuBar* bar = Window->menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
            ASSERT_TRUE(WaitForExposed(file));
            QAction* saveAs = Command("itmSaveAs");
            ASSERT_TRUE(saveAs->isVisible() && saveAs->isEnabled());
            QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(saveAs).center());
            SettleChanges();
        }
        EXPECT_EQ(user.Messages, std::vector<QString>{c.Message});
        EXPECT_TRUE(user.Questions.empty());
        EXPECT_EQ(seen(), before) << c.File.toStdString();
        EXPECT_FALSE(QFile::exists(c.File));
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
    }

    {
        TMessageBoxUser user(QMessageBox::Cancel);
        Key(Qt::Key_Q, Qt::ControlModifier);
        SettleChanges();
        EXPECT_EQ(user.Questions, std::vector<QString>{QStringLiteral("Save Hill Top first?")});
        EXPECT_TRUE(Window->isVisible());
    }
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    const QString chosen = FarmFolder() + QStringLiteral("/Hill Top.rvl");
    Dialogs.Answers = {chosen};
    const std::size_t asked = Dialogs.Asked.size();
    TMessageBoxUser user;
    Key(Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(user.Messages.empty()) << user.Messages.front().toStdString();
    ASSERT_EQ(Dialogs.Asked.size(), asked + 1) << "Save asks for the farm's file";
    EXPECT_EQ(Dialogs.Asked.back().Request.FileName, QStringLiteral("Hill Top.rvl"));
    EXPECT_TRUE(farm->Saved());
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_FALSE(QFile::exists(ro));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Lite - Hill Top.rvl"));
}

// Opening a farm lets go of the shown one first; an open that is cancelled,
// or refused for a file that cannot be read, shows the farm again with the
// groups of its home grid as the user left them.
TEST_F(LiteWindow, AnOpenCancelledOrRefusedLeavesTheHomeGridAsItWas)
{
    const QString hill = SaveSampleFarm(FarmFolder() + QStringLiteral("/Hill Farm.rvl"));
    const QString damaged = FarmFolder() + QStringLiteral("/Damaged.rvl");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a farm");
    }
    Make({hill});
    TWaitingFileDialogs dialogs;
    Window->Filer().SetDialogs(&dialogs);
    RegisterLiteViews(*Window);
    Window->show();
    ASSERT_TRUE(
        WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    SettleChanges();
    ASSERT_NE(Lite(), nullptr);
    TFarm* farm = Lite()->ShownFarm();
    ASSERT_NE(farm, nullptr);
    TFrameRuveloLiteGrid* home = Lite()->Home();
    ASSERT_GE(home->GridData().Count(), 3);
    home->GridData().Groups(0)->SetSelected(true);
    home->GridData().Groups(2)->SetSelected(true);
    home->RefreshGrid();
    const auto shown = [home] {
        QStringList captions;
        const TLiteData& data = home->GridData();
        for (int i = 0; i < data.Count(); ++i)
            if (data.Groups(i)->Selected())
                captions << data.Groups(i)->Caption();
        return captions;
    };
    const QStringList before = shown();
    ASSERT_EQ(before.size(), 2);
    const int rows = home->GridData().RowCount();

    for (const QString& answer : {QString(), damaged}) {
        UI.Entries.clear();
        dialogs.Answers.push_back(answer);
        ClickTask(*Lite(), QStringLiteral("Open a Farm"));
        SettleChanges();
        EXPECT_EQ(Messages().size(), answer.isEmpty() ? 0 : 1) << answer.toStdString();
        ASSERT_EQ(FarmData().Farms().Count(), 1);
        EXPECT_EQ(Lite()->ShownFarm(), farm);
        EXPECT_EQ(shown(), before) << answer.toStdString();
        EXPECT_EQ(home->GridData().RowCount(), rows) << answer.toStdString();
    }
}

// The Lite edition on its sample: a file it refuses (the full edition's
// sample, a damaged file), from the File menu or the "Open a Farm" task, or
// an open cancelled, leaves the window as it was: the farm summary shown
// over the home grid, or the home grid with the mob chosen in the Mobs
// category; the home grid's groups, the farm with its change and the undo
// list.
TEST_F(LiteWindow, ARefusedOpenLeavesTheScreenTheSelectionAndTheGroupsAsTheyWere)
{
    const TTempSettings running(rvxLite);
    const QString samples = QStringLiteral(RUVELO_SAMPLES_DIR);
    const QString pro = samples + QStringLiteral("/standard-farm.rvx");
    const QString damaged = FarmFolder() + QStringLiteral("/Damaged.rvl");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a farm");
    }
    Make({samples + QStringLiteral("/standard-farm.rvl")});
    RegisterLiteViews(*Window);
    Window->show();
    ASSERT_TRUE(
        WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    SettleChanges();
    ASSERT_NE(Lite(), nullptr);
    TFarm* farm = Lite()->ShownFarm();
    ASSERT_NE(farm, nullptr) << Messages().join(QLatin1Char('|')).toStdString();
    TPlan* plan = Lite()->Plan();
    TMob* ewes = plan->Enterprises().Enterprises(0)->Mobs().Mobs(0);
    TLiteData& groups = Lite()->Home()->GridData();
    ASSERT_GE(groups.Count(), 3);
    // The user chose the pasture and the first mob's group.
    groups.Groups(0)->SetSelected(true);
    Lite()->SetSubObject(ewes);
    Lite()->Home()->RefreshGrid();
    UndoLog.Add(QStringLiteral("Rename ") + plan->Name());
    farm->SaveSnapshot();
    plan->SetName(QStringLiteral("Renamed"));
    SettleChanges();

    const QString refusal = QStringLiteral("Cannot read \"%1\": Ruvelo Lite cannot open Ruvelo Pro files.");
    const QString noFarm = QStringLiteral("Cannot read \"%1\": This file is not a farm file.");
    const auto opensNothing = [&](const char* State, bool FarmTasks) {
        const QStringList shown = ShownGroups();
        ASSERT_EQ(shown.size(), 2) << State;
        const QStringList steps = StepCaptions();
        const TUndoObject* selected = Window->SelObject();
        TFrameDisplay* view = Window->FrameDisplay();
        TFrameDisplay* screen = Lite()->HostedFrame();
        const bool screenShown = Lite()->HostedFrameVisible();
        const bool homeShown = Lite()->Home()->isVisibleTo(Lite());
        const TLiteCategory category = Lite()->SelCategory();
        TStoreObject* current = Lite()->SubObject();
        const auto highlighted = [this] {
            const QTreeWidgetItem* node = Lite()->TreeViewScreens()->currentItem();
            return node ? node->text(0) : QString();
        };
        const QString screenNode = highlighted();
        struct TCase
        {
            const char* How;
            QString File;
            QString Message;
        };
        for (const TCase& c :
             {TCase{"itmOpen", pro, refusal.arg(pro)}, TCase{"itmOpen", damaged, noFarm.arg(damaged)},
              TCase{"Open a Farm", pro, refusal.arg(pro)}, TCase{"itmOpen", QString(), QString()}}) {
            if (!FarmTasks && QLatin1String(c.How) != QLatin1String("itmOpen"))
                continue;
            SCOPED_TRACE(State + (QStringLiteral(", ") + c.How + QStringLiteral(" ") + c.File).toStdString());
            UI.Entries.clear();
            // Not saved first.
            UI.Answers = {mbNo};
            Dialogs.Answers = {c.File};
            if (QLatin1String(c.How) == QLatin1String("itmOpen"))
                Command("itmOpen")->trigger();
            else
                ClickTask(*Lite(), QLatin1String(c.How));
            SettleChanges();
            if (c.File.isEmpty())
                EXPECT_TRUE(Messages().isEmpty());
            else if (!c.Message.isEmpty())
                EXPECT_EQ(Messages(), QStringList{c.Message});
            else
                EXPECT_EQ(Messages().size(), 1);
            ASSERT_EQ(FarmData().Farms().Count(), 1);
            EXPECT_EQ(FarmData().Current(), farm);
            EXPECT_FALSE(farm->Saved());
            EXPECT_EQ(plan->Name(), "Renamed");
            // The undo list as it was: every step before the open, and none
            // of the open's own.
            EXPECT_EQ(StepCaptions(), steps);
            EXPECT_EQ(Window->SelObject(), selected);
            EXPECT_EQ(Window->FrameDisplay(), view);
            EXPECT_EQ(Lite()->ShownFarm(), farm);
            EXPECT_EQ(Lite()->HostedFrame(), screen);
            EXPECT_EQ(Lite()->HostedFrameVisible(), screenShown);
            EXPECT_EQ(Lite()->Home()->isVisibleTo(Lite()), homeShown);
            EXPECT_EQ(Lite()->SelCategory(), category);
            EXPECT_EQ(Lite()->SubObject(), current);
            EXPECT_EQ(ShownGroups(), shown);
            EXPECT_EQ(highlighted(), screenNode);
        }
    };

    ClickScreen(*Lite(), QStringLiteral("Farm Summary"));
    SettleChanges();
    ASSERT_TRUE(dynamic_cast<TFrameLiteFarmSummary*>(Lite()->HostedFrame()));
    ASSERT_TRUE(Lite()->HostedFrameVisible());
    ASSERT_EQ(Lite()->TreeViewScreens()->currentItem()->text(0), QStringLiteral("Farm Summary"));
    opensNothing("the farm summary shown", true);

    // "Open a Farm" is a task of the Farm category: the File menu's Open
    // from the Mobs category with the ewes chosen.
    ClickScreen(*Lite(), QStringLiteral("Home"));
    Lite()->TreeViewCategories()->setCurrentItem(Lite()->TreeViewCategories()->topLevelItem(lcMobs));
    Lite()->TreeViewCategoriesClick();
    Lite()->SetSubObject(ewes);
    SettleChanges();
    ASSERT_EQ(Lite()->SelCategory(), lcMobs);
    ASSERT_EQ(Lite()->SubObject(), ewes);
    ASSERT_TRUE(Lite()->Home()->isVisibleTo(Lite()));
    opensNothing("the ewes chosen", false);
}

// A wizard opens with the cursor in its first field; a key whose command
// the window hides reaches that field: Ctrl+A in a list opens no farm beside
// the one shown (nor Ctrl+N a new one in its place), and in a text field
// selects all. Every key typed into an age stays in it: the end age's first
// digit, which reads as young of the year, hides nothing.
TEST_F(LiteWindow, TheMobWizardTakesEveryKeyTypedIntoIt)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    TFarm* farm = Lite()->ShownFarm();
    auto* wizard = OpenMobWizard<TFrameNewMob>(QStringLiteral("Add another Mob"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), wizard->edtEnterprise()) << "the first field";

    // Add, hidden in the Lite edition, and New, hidden in the Lite view.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_N, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(Dialogs.Asked.empty()) << "no file is asked for";
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    EXPECT_EQ(Lite()->ShownFarm(), farm);
    ASSERT_EQ(Lite()->HostedFrame(), wizard) << "the wizard stays";
    EXPECT_EQ(QApplication::focusWidget(), wizard->edtEnterprise());

    ChooseEntry(*wizard->edtStockClass(), QStringLiteral("Ewe Hoggets"));
    ASSERT_EQ(wizard->edtAge2()->text(), "22");
    TypeOver(wizard->edtAge2(), QStringLiteral("30"));
    EXPECT_EQ(wizard->NewMob().StartAge, 18);
    EXPECT_EQ(wizard->edtAge1()->text(), "18");
    EXPECT_EQ(wizard->edtAge2()->text(), "30");
    EXPECT_FALSE(wizard->edtAge1()->isHidden());
    TypeOver(wizard->edtName(), QStringLiteral("Two Tooths"));
    EXPECT_EQ(wizard->edtName()->text(), "Two Tooths");

    Next(*wizard);
    ASSERT_EQ(wizard->PageIndex(), 1);
    TypeOver(wizard->edtStartNum(), QStringLiteral("250"));
    Next(*wizard);
    ASSERT_EQ(wizard->PageIndex(), 2);
    ASSERT_EQ(wizard->btnNext1()->text(), "Create Mob");
    Next(*wizard);
    SettleChanges();
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    TMob* made = MobNamed(*Lite()->Plan(), QStringLiteral("Two Tooths"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->StartAge(), 18);
    EXPECT_EQ(made->Events().Initial().Adult().Number(), 250);

    // On with the window after an undo.
    Key(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(MobNamed(*Lite()->Plan(), QStringLiteral("Two Tooths")), nullptr);
    wizard = OpenMobWizard<TFrameNewMob>(QStringLiteral("Add another Mob"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), wizard->edtEnterprise());
}

// Every wizard opens with the cursor in its first field, and Ctrl+A there
// (meant as select all) opens no second farm beside the one shown.
TEST_F(LiteWindow, EveryWizardOpensWithTheCursorInItsFirstField)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    TFarm* farm = Lite()->ShownFarm();
    const struct
    {
        const char* Category;
        const char* Object;
        const char* Task;
        const char* First;
    } wizards[] = {
        {"Farm", "", "Edit Farm", "edtName"},
        {"Blocks", "", "Add", "edtName"},
        {"Mobs", "", "Add", "edtEnterprise"},
        {"Mobs", "Ewes", "Edit Mob", "edtName"},
        {"Crops", "", "Add", "edtName"},
        {"Supplements", "", "Add", "edtFeed"},
        {"Farm", "", "Start a New Farm", "edtName"},
    };
    for (const auto& open : wizards) {
        SCOPED_TRACE(std::string(open.Category) + " " + open.Task);
        ClickNodeBeginning(Lite()->TreeViewCategories(), QLatin1String(open.Category));
        if (*open.Object)
            ClickNodeBeginning(Lite()->TreeViewObjects(), QLatin1String(open.Object));
        ClickNodeBeginning(Lite()->TreeViewTasks(), QLatin1String(open.Task));
        SettleChanges();
        auto* wizard = dynamic_cast<TFrameLiteWizard*>(Lite()->HostedFrame());
        ASSERT_NE(wizard, nullptr);
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), QLatin1String(open.First));
        EXPECT_TRUE(wizard->isAncestorOf(first));
        // A new farm's wizard shows none until it finishes.
        TFarm* shown = Lite()->ShownFarm();
        Key(Qt::Key_A, Qt::ControlModifier);
        SettleChanges();
        EXPECT_TRUE(Dialogs.Asked.empty()) << "no file is asked for";
        ASSERT_EQ(FarmData().Farms().Count(), 1);
        EXPECT_EQ(Lite()->ShownFarm(), shown);
        ASSERT_EQ(Lite()->HostedFrame(), wizard) << "the wizard stays";
        EXPECT_EQ(QApplication::focusWidget(), first);
        if (auto* edit = qobject_cast<QLineEdit*>(first)) {
            EXPECT_EQ(edit->selectedText(), edit->text()) << "Ctrl+A selects all";
        }
        QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
        SettleChanges();
        ASSERT_FALSE(Lite()->HostedFrameVisible()) << "Cancel closes the wizard";
        EXPECT_EQ(Lite()->ShownFarm(), farm);
    }
}

// A+ and A- pressed with a wizard open leave it on the page it showed,
// with what was typed into it: the text size refreshes the Lite view,
// which hands the wizard the farm it already has.
TEST_F(LiteWindow, TextSizeChangedWithAWizardOpenKeepsItsPageAndWhatWasTyped)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    // A supplement of the farm's first feed to edit, the sample having none.
    TFarm* farm = Lite()->ShownFarm();
    ASSERT_GT(farm->Feeds().Count(), 0);
    ASSERT_NE(Lite()->Plan()->Supps().FindOrCreateByFeed(farm->Feeds().Feeds(0)), nullptr);
    farm->SetSaved(true);
    const struct
    {
        const char* Category;
        bool OnObject;
        const char* Task;
        const char* Field;
        // Typed into a line, or none for a list's last entry.
        const char* Typed;
        // The pages gone on to after typing.
        int NextAfter;
    } wizards[] = {
        {"Farm", false, "Edit Farm", "edtName", "Hill Country", 0},
        {"Farm", false, "Start a New Farm", "edtName", "Hill Country", 0},
        {"Blocks", false, "Add", "edtArea", "25.0", 1},
        {"Blocks", true, "Edit", "edtArea", "77.0", 1},
        {"Crops", false, "Add", "edtName", "Winter Oats", 0},
        {"Supplements", false, "Add", "edtFeed", "", 0},
        {"Supplements", true, "Edit", "edtFeed", "", 0},
    };
    QAction* larger = Window->Command(QStringLiteral("btnLarger"));
    QAction* smaller = Window->Command(QStringLiteral("btnSmaller"));
    const auto press = [this](QAction* Action) {
        Window->RefreshControls();
        ASSERT_TRUE(Action->isEnabled()) << Action->objectName().toStdString();
        for (QToolButton* button : Window->findChildren<QToolButton*>())
            if (button->defaultAction() == Action && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                SettleChanges();
                return;
            }
        FAIL() << "no button shows " << Action->objectName().toStdString();
    };
    for (const auto& open : wizards) {
        SCOPED_TRACE(std::string(open.Category) + " " + open.Task);
        ClickNodeBeginning(Lite()->TreeViewCategories(), QLatin1String(open.Category));
        if (open.OnObject) {
            QTreeWidget* objects = Lite()->TreeViewObjects();
            ASSERT_GT(objects->topLevelItemCount(), 0);
            ClickNodeBeginning(objects, objects->topLevelItem(0)->text(0).trimmed());
        }
        ClickNodeBeginning(Lite()->TreeViewTasks(), QLatin1String(open.Task));
        SettleChanges();
        auto* wizard = dynamic_cast<TFrameLiteWizard*>(Lite()->HostedFrame());
        ASSERT_NE(wizard, nullptr);
        // A field typed into, or a list whose last entry is chosen.
        auto* field = wizard->findChild<QWidget*>(QLatin1String(open.Field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible());
        const auto shown = [field] {
            if (auto* list = qobject_cast<QComboBox*>(field))
                return list->currentText();
            return qobject_cast<QLineEdit*>(field)->text();
        };
        if (auto* list = qobject_cast<QComboBox*>(field)) {
            ASSERT_GT(list->count(), 1);
            ChooseEntry(*list, list->itemText(list->count() - 1));
        } else {
            TypeOver(field, QLatin1String(open.Typed));
        }
        SettleChanges();
        const QString typed = shown();
        ASSERT_FALSE(typed.isEmpty());
        for (int i = 0; i < open.NextAfter; ++i) {
            const int page = wizard->Page();
            Next(*wizard);
            SettleChanges();
            ASSERT_NE(wizard->Page(), page) << "Next goes on";
        }
        const int page = wizard->Page();
        const QString nameOfNew = wizard->findChild<QLineEdit*>(QStringLiteral("edtName"))
                                      ? wizard->findChild<QLineEdit*>(QStringLiteral("edtName"))->text()
                                      : QString();

        press(larger);
        press(larger);
        press(smaller);
        press(smaller);
        ASSERT_EQ(Lite()->HostedFrame(), wizard) << "the wizard stays";
        EXPECT_EQ(wizard->Page(), page) << "the page shown stays";
        if (auto* name = wizard->findChild<QLineEdit*>(QStringLiteral("edtName"))) {
            EXPECT_EQ(name->text(), nameOfNew) << "a name is not made afresh";
        }
        for (int i = 0; i < open.NextAfter; ++i) {
            QTest::mouseClick(wizard->btnPrev1(), Qt::LeftButton);
            SettleChanges();
        }
        EXPECT_TRUE(field->isVisible());
        EXPECT_EQ(shown(), typed) << "what was typed stays";

        QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
        SettleChanges();
        ASSERT_FALSE(Lite()->HostedFrameVisible()) << "Cancel closes the wizard";
    }
}

// The weaning weight typed for a group of young is the weight they are
// weaned at into their mob, as made and as edited.
TEST_F(LiteWindow, TheYoungAreWeanedAtTheWeightTyped)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    auto* wizard = OpenMobWizard<TFrameNewMob>(QStringLiteral("Add another Mob"));
    ASSERT_NE(wizard, nullptr);
    ChooseEntry(*wizard->edtStockClass(), QStringLiteral("Ewes"));
    TypeOver(wizard->edtName(), QStringLiteral("Flock"));
    Next(*wizard);
    TypeOver(wizard->edtStartNum(), QStringLiteral("200"));
    Next(*wizard);
    ASSERT_EQ(wizard->PageIndex(), 2);
    QTest::mouseClick(wizard->edtMated(1), Qt::LeftButton);
    Next(*wizard);
    ASSERT_EQ(wizard->PageIndex(), 3);
    ASSERT_EQ(wizard->lblOffspring()->text(), "Female Lambs");
    ChooseEntry(*wizard->edtMobs(), QStringLiteral("<New Ewe Lambs Mob>"));
    const float predicted = wizard->edtWeanWt()->Value();
    ASSERT_GT(predicted, 0);
    ASSERT_NE(predicted, 30);
    TypeOver(wizard->edtWeanWt()->Editor(), QStringLiteral("30"));
    EXPECT_FLOAT_EQ(wizard->NewMob().SelOffspring()->Weight(), 30);
    EXPECT_FLOAT_EQ(wizard->edtOffspringMobWt()->Value(), 30);
    // The sample has its ewe lambs already.
    const QString name = wizard->edtMobName()->Text();
    ASSERT_EQ(name, "Ewe Lambs 2");
    Next(*wizard);
    ASSERT_EQ(wizard->btnNext1()->text(), "Create Mobs");
    Next(*wizard);
    SettleChanges();
    TMob* lambs = MobNamed(*Lite()->Plan(), name);
    ASSERT_NE(lambs, nullptr);
    EXPECT_EQ(WeanedInWeights(*lambs), std::vector<float>{30});

    auto* edit = OpenMobWizard<TFrameEditMob>(QStringLiteral("Edit Mob"), QStringLiteral("Flock"));
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->edtName()->text(), "Flock");
    Next(*edit);
    Next(*edit);
    Next(*edit);
    ASSERT_EQ(edit->PageIndex(), 3);
    EXPECT_EQ(edit->edtMobs()->Text(), name);
    EXPECT_FLOAT_EQ(edit->edtWeanWt()->Value(), 30) << "the weight the young were weaned at";
    TypeOver(edit->edtWeanWt()->Editor(), QStringLiteral("45"));
    Next(*edit);
    ASSERT_EQ(edit->btnNext1()->text(), "Save Changes");
    Next(*edit);
    SettleChanges();
    lambs = MobNamed(*Lite()->Plan(), name);
    ASSERT_NE(lambs, nullptr);
    EXPECT_EQ(WeanedInWeights(*lambs), std::vector<float>{45});
}

// A mob Edit Mob makes for the young is a whole new mob: the sample cows'
// bull calves, weaned on the last page into a mob of their own, get the
// gains Add Mob gives the bull calves of the same cows, and grow on from
// their weaning (they had no gains, and kept their weaning weight to the
// year's end); the cows keep their own gains.
TEST_F(LiteWindow, AMobEditMobMakesForTheYoungGetsTheGainsOfANewMob)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    TPlan& plan = *Lite()->Plan();
    const auto gains = [&plan](const TMob& Mob) {
        std::vector<float> byMonth;
        const TMonthList& months = plan.Cal()->Run().Months();
        for (int i = 0; i < months.Count(); ++i)
            byMonth.push_back(Mob.Bwg(months.Months(i)->Code()));
        return byMonth;
    };
    TMob* cows = MobNamed(plan, QStringLiteral("Cows"));
    ASSERT_NE(cows, nullptr);
    const std::vector<float> cowGains = gains(*cows);

    auto* edit = OpenMobWizard<TFrameEditMob>(QStringLiteral("Edit Mob"), QStringLiteral("Cows"));
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->edtName()->text(), "Cows");
    Next(*edit);
    ASSERT_EQ(edit->PageIndex(), 1);
    const QString number = edit->edtStartNum()->text();
    const QString weight = edit->edtStartWt()->text();
    Next(*edit);
    ASSERT_EQ(edit->PageIndex(), 2);
    // The cows' matings as the page shows them, to be typed into Add Mob.
    std::vector<std::pair<bool, QStringList>> matings;
    for (const int n : {1, 2})
        matings.emplace_back(edit->edtMated(n)->isChecked(),
                             QStringList{edit->edtMateDate(n)->text(), edit->edtWeanDateN(n)->text(),
                                         edit->edtWeanPct(n)->text()});
    Next(*edit);
    ASSERT_EQ(edit->lblOffspring()->text(), "Female Calves");
    Next(*edit);
    ASSERT_EQ(edit->lblOffspring()->text(), "Male Calves");
    ChooseEntry(*edit->edtMobs(), QStringLiteral("<New Bull Calves Mob>"));
    ASSERT_EQ(edit->edtMobName()->Text(), "Bull Calves");
    ASSERT_EQ(edit->btnNext1()->text(), "Create Mobs");
    Next(*edit);
    SettleChanges();
    ASSERT_FALSE(Lite()->HostedFrameVisible());
    TMob* edited = MobNamed(plan, QStringLiteral("Bull Calves"));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(gains(*cows), cowGains) << "the cows' own gains";
    // From the period after their weaning to the year's end.
    TMobPeriodList& periods = edited->MobPeriods();
    int weaned = 0;
    while (weaned < periods.Count() && periods.Periods(weaned)->Number() == 0)
        ++weaned;
    ASSERT_LT(weaned + 1, periods.Count()) << "the calves are weaned in the year";
    EXPECT_GT(periods.Periods(periods.Count() - 1)->EndLiveWt(), periods.Periods(weaned + 1)->StartLiveWt())
        << "the calves grow on after weaning";

    // The same cows, their young weaned the same way, through Add Mob.
    auto* add = OpenMobWizard<TFrameNewMob>(QStringLiteral("Add another Mob"));
    ASSERT_NE(add, nullptr);
    ChooseEntry(*add->edtEnterprise(), cows->Enterprise()->Name());
    ChooseEntry(*add->edtStockClass(), QStringLiteral("Cows"));
    TypeOver(add->edtName(), QStringLiteral("More Cows"));
    Next(*add);
    TypeOver(add->edtStartNum(), number);
    TypeOver(add->edtStartWt(), weight);
    Next(*add);
    ASSERT_EQ(add->PageIndex(), 2);
    for (const int n : {1, 2}) {
        const auto& [ticked, fields] = matings[static_cast<std::size_t>(n - 1)];
        if (add->edtMated(n)->isChecked() != ticked)
            QTest::mouseClick(add->edtMated(n), Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, add->edtMated(n)->height() / 2));
        ASSERT_EQ(add->edtMated(n)->isChecked(), ticked);
        if (!ticked)
            continue;
        const QList<QLineEdit*> typed{add->edtMateDate(n), add->edtWeanDateN(n), add->edtWeanPct(n)};
        for (qsizetype i = 0; i < typed.size(); ++i) {
            // The year's mating of a repeating one follows the first's, a year on.
            if (typed[i]->isReadOnly())
                EXPECT_EQ(typed[i]->text(), fields[i]);
            else
                TypeOver(typed[i], fields[i]);
        }
    }
    Next(*add);
    ASSERT_EQ(add->lblOffspring()->text(), "Female Calves");
    Next(*add);
    ASSERT_EQ(add->lblOffspring()->text(), "Male Calves");
    ChooseEntry(*add->edtMobs(), QStringLiteral("<New Bull Calves Mob>"));
    const QString name = add->edtMobName()->Text();
    ASSERT_NE(name, "Bull Calves");
    Next(*add);
    SettleChanges();
    ASSERT_FALSE(Lite()->HostedFrameVisible());
    TMob* added = MobNamed(plan, name);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(edited->StartAge(), added->StartAge());
    EXPECT_EQ(gains(*edited), gains(*added)) << "the gains of a new mob of the calves";
}

// A field offered is a field used. A mixed-age sheep mob of a long-term
// farm that is shorn opens with the wool its year leaves, whatever is
// typed: while a shearing is ticked, Add Mob shows the wool on the back
// greyed with the reason, as Edit Mob does, and not the figure it offered
// (it offered 1.6 kg, and the ewes opened with 4.6). Where the field is
// offered, the fleece typed is the one the mob opens with.
TEST_F(LiteWindow, TheWoolOnTheBackIsOfferedOnlyWhereTheMobOpensWithIt)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    const QString reason =
        QStringLiteral("The wool on the back at the start is what the year's growth and shearings leave.");
    struct TCase
    {
        const char* Class;
        const char* Name;
        bool ShortTerm;
        bool Shorn;
        bool Balanced;
    };
    for (const TCase& c :
         {TCase{"Ewes", "Shorn Ewes", false, true, true}, TCase{"Ewes", "Unshorn Ewes", false, false, false},
          TCase{"Ewe Hoggets", "Shorn Hoggets", false, true, false},
          TCase{"Ewes", "Short Run Ewes", true, true, false}}) {
        SCOPED_TRACE(c.Name);
        if (c.ShortTerm && Lite()->ShownFarm()->LongTerm()) {
            // A start cover typed into Edit Farm makes the run short-term.
            ClickNodeBeginning(Lite()->TreeViewCategories(), QStringLiteral("Farm"));
            ClickNodeBeginning(Lite()->TreeViewTasks(), QStringLiteral("Edit Farm"));
            auto* farm = dynamic_cast<TFrameEditFarm*>(Lite()->HostedFrame());
            ASSERT_NE(farm, nullptr);
            TypeOver(farm->edtStartCover(), QStringLiteral("2000"));
            for (int page = 0; page < 4 && Lite()->HostedFrameVisible(); ++page)
                Next(*farm);
            SettleChanges();
            ASSERT_FALSE(Lite()->HostedFrameVisible());
        }
        ASSERT_EQ(Lite()->ShownFarm()->LongTerm(), !c.ShortTerm);
        auto* add = OpenMobWizard<TFrameNewMob>(QStringLiteral("Add another Mob"));
        ASSERT_NE(add, nullptr);
        ChooseEntry(*add->edtStockClass(), QLatin1String(c.Class));
        TypeOver(add->edtName(), QLatin1String(c.Name));
        Next(*add);
        ASSERT_EQ(add->PageIndex(), 1);
        TypeOver(add->edtStartNum(), QStringLiteral("300"));
        QLineEdit& wool = *add->edtStartFwt();
        ASSERT_TRUE(wool.isEnabled()) << "offered while no shearing is ticked";
        const QString offered = wool.text();
        EXPECT_FALSE(offered.isEmpty());
        EXPECT_FALSE(add->lblStartFixed()->isVisible());
        QCheckBox& shearing = *add->edtShear(1);
        const auto tick = [&shearing] {
            QTest::mouseClick(&shearing, Qt::LeftButton, Qt::NoModifier, QPoint(6, shearing.height() / 2));
        };
        if (c.Shorn)
            tick();
        ASSERT_EQ(shearing.isChecked(), c.Shorn);
        EXPECT_EQ(wool.isEnabled(), !c.Balanced);
        EXPECT_EQ(add->lblStartFixed()->isVisible(), c.Balanced);
        if (c.Balanced) {
            EXPECT_EQ(add->lblStartFixed()->text(), reason);
            EXPECT_EQ(wool.text(), QString()) << "the year's run gives it";
            // Unticked, the field offers its figure again.
            tick();
            EXPECT_TRUE(wool.isEnabled());
            EXPECT_EQ(wool.text(), offered);
            EXPECT_FALSE(add->lblStartFixed()->isVisible());
            tick();
            EXPECT_FALSE(wool.isEnabled());
            // Ewes of no weight open with the fleece typed.
            const QString weight = add->edtStartWt()->text();
            TypeOver(add->edtStartWt(), QStringLiteral("0"));
            EXPECT_TRUE(wool.isEnabled());
            EXPECT_EQ(wool.text(), offered);
            TypeOver(add->edtStartWt(), weight);
            EXPECT_FALSE(wool.isEnabled());
            EXPECT_EQ(wool.text(), QString());
        } else {
            TypeOver(&wool, QStringLiteral("2.5"));
        }
        for (int page = 0; page < 4 && Lite()->HostedFrameVisible(); ++page)
            Next(*add);
        SettleChanges();
        ASSERT_FALSE(Lite()->HostedFrameVisible()) << "the wizard has made the mob";
        TMob* made = MobNamed(*Lite()->Plan(), QLatin1String(c.Name));
        ASSERT_NE(made, nullptr);
        made->MobPeriods().Count();
        const float opening = made->Events().Initial().Adult().WoolWt();
        if (!c.Balanced) {
            EXPECT_FLOAT_EQ(opening, 2.5f) << "the fleece typed";
        }

        // Edit Mob shows the fleece the mob opens with, greyed where its
        // year gives it.
        auto* edit = OpenMobWizard<TFrameEditMob>(QStringLiteral("Edit Mob"), QLatin1String(c.Name));
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->edtName()->text(), QLatin1String(c.Name));
        Next(*edit);
        ASSERT_EQ(edit->PageIndex(), 1);
        EXPECT_EQ(edit->edtStartFwt()->text(), FormatFloat(QStringLiteral("0.0"), opening));
        EXPECT_EQ(edit->edtStartFwt()->isEnabled(), !c.Balanced);
        EXPECT_EQ(edit->lblStartFixed()->isVisible(), c.Balanced);
        if (c.Balanced) {
            EXPECT_EQ(edit->lblStartFixed()->text(), reason);
        }
        QTest::mouseClick(edit->btnCancel1(), Qt::LeftButton);
        SettleChanges();
        ASSERT_FALSE(Lite()->HostedFrameVisible());
    }
}

// A mob that receives another mob's weaned young, deleted: the dams'
// weaning sends the young off the farm from then on, and no event of the
// farm names the mob that went. One undo names it again.
TEST_F(LiteWindow, AMobDeletedIsNamedByNoEvent)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    auto* wizard = OpenMobWizard<TFrameNewMob>(QStringLiteral("Add another Mob"));
    ASSERT_NE(wizard, nullptr);
    ChooseEntry(*wizard->edtStockClass(), QStringLiteral("Ewes"));
    TypeOver(wizard->edtName(), QStringLiteral("Flock"));
    Next(*wizard);
    TypeOver(wizard->edtStartNum(), QStringLiteral("200"));
    Next(*wizard);
    QTest::mouseClick(wizard->edtMated(1), Qt::LeftButton);
    Next(*wizard);
    ASSERT_EQ(wizard->PageIndex(), 3);
    ChooseEntry(*wizard->edtMobs(), QStringLiteral("<New Ewe Lambs Mob>"));
    const QString young = wizard->edtMobName()->Text();
    Next(*wizard);
    Next(*wizard);
    SettleChanges();
    TPlan& plan = *Lite()->Plan();
    TMob* flock = MobNamed(plan, QStringLiteral("Flock"));
    ASSERT_NE(flock, nullptr);
    ASSERT_NE(MobNamed(plan, young), nullptr);
    // The events of the farm's mobs that name the mob, at either end.
    const auto naming = [&plan](const QString& Name) {
        int count = 0;
        for (int e = 0; e < plan.Enterprises().Count(); ++e) {
            TMobList& mobs = plan.Enterprises().Enterprises(e)->Mobs();
            for (int m = 0; m < mobs.Count(); ++m)
                for (int i = 0; i < mobs.Mobs(m)->Events().Count(); ++i) {
                    TMobEvent* event = mobs.Mobs(m)->Events().Events(i);
                    if (auto* out = dynamic_cast<TTransferOut*>(event);
                        out && out->Dest().Mob().Name() == Name)
                        ++count;
                    if (auto* in = dynamic_cast<TTransferIn*>(event); in && in->Source().Mob().Name() == Name)
                        ++count;
                }
        }
        return count;
    };
    TTransferOut* weaning = nullptr;
    for (int i = 0; i < flock->Events().Count() && !weaning; ++i)
        if (auto* out = dynamic_cast<TTransferOut*>(flock->Events().Events(i));
            out && out->IsOffspring() && out->Dest().Mob().Name() == young)
            weaning = out;
    ASSERT_NE(weaning, nullptr) << "the dams' weaning";
    const int named = naming(young);
    ASSERT_GT(named, 0);

    ClickNodeBeginning(Lite()->TreeViewCategories(), QStringLiteral("Mobs"));
    ClickNodeBeginning(Lite()->TreeViewObjects(), young);
    UI.Answers.push_back(mbOK);
    ClickNodeBeginning(Lite()->TreeViewTasks(), QStringLiteral("Delete Mob"));
    SettleChanges();
    ASSERT_FALSE(Questions().isEmpty());
    EXPECT_EQ(Questions().back(), QStringLiteral("Delete Mob. Are you sure?"));
    EXPECT_EQ(MobNamed(plan, young), nullptr);
    EXPECT_EQ(naming(young), 0) << "no event names the mob that went";
    EXPECT_TRUE(weaning->Dest().OffFarm());
    EXPECT_EQ(weaning->Dest().Name(), QStringLiteral("Off-Farm"));
    EXPECT_EQ(weaning->Dest().StatusAsString(), QString());

    // On with the window after an undo.
    Key(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    ASSERT_NE(MobNamed(plan, young), nullptr);
    EXPECT_EQ(weaning->Dest().Mob().Name(), young);
    EXPECT_EQ(naming(young), named);
    ClickNodeBeginning(Lite()->TreeViewObjects(), young);
    EXPECT_EQ(Lite()->SubObject(), MobNamed(plan, young));
}

// The mob a mating weans one sex of its young into, deleted (the sample's
// Mixed Lambs, which takes the store ewes' male lambs): from then on those
// young leave the farm on the same day, and no figure of a mob that did not
// hang on the mob moves, not the ewes' nor their female lambs' weaning.
// One undo weans them into the mob again.
TEST_F(LiteWindow, AMobDeletedMovesNoFigureOfAMobThatDidNotHangOnIt)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    TPlan& plan = *Lite()->Plan();
    TEnterprise& store = *plan.Enterprises().Enterprises(0);
    ASSERT_EQ(store.Name(), "Breeding Ewes - Lambs Store");
    TMob& ewes = *store.Mobs().Mobs(0);
    const auto before = FiguresOfMobs(plan);
    ASSERT_NE(MaleWeaningOf(ewes), nullptr);
    ASSERT_EQ(MaleWeaningOf(ewes)->Dest().Mob().Name(), "Mixed Lambs");
    const std::int32_t males = MaleWeaningOf(ewes)->Offspring().Number();
    ASSERT_GT(males, 0);

    ClickNodeBeginning(Lite()->TreeViewCategories(), QStringLiteral("Mobs"));
    ClickNodeBeginning(Lite()->TreeViewObjects(), QStringLiteral("Mixed Lambs"));
    ASSERT_EQ(Lite()->SubObject(), store.Mobs().FindByName(QStringLiteral("Mixed Lambs"), 201306));
    UI.Answers.push_back(mbOK);
    ClickNodeBeginning(Lite()->TreeViewTasks(), QStringLiteral("Delete Mob"));
    SettleChanges();
    ASSERT_FALSE(Questions().isEmpty());
    EXPECT_EQ(Questions().back(), QStringLiteral("Delete Mob. Are you sure?"));
    ASSERT_EQ(store.Mobs().FindByName(QStringLiteral("Mixed Lambs"), 201306), nullptr);
    auto expected = before;
    ASSERT_EQ(expected.erase(QStringLiteral("Breeding Ewes - Lambs Store / Mixed Lambs")), 1u);
    EXPECT_TRUE(SameFiguresOfMobs(expected, FiguresOfMobs(plan)));
    ASSERT_NE(MaleWeaningOf(ewes), nullptr) << "the male lambs are still weaned";
    EXPECT_TRUE(MaleWeaningOf(ewes)->Dest().OffFarm());
    EXPECT_EQ(MaleWeaningOf(ewes)->Offspring().Number(), males);

    // On with the window after an undo.
    Key(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(SameFiguresOfMobs(before, FiguresOfMobs(plan)));
    ASSERT_NE(MaleWeaningOf(ewes), nullptr);
    EXPECT_EQ(MaleWeaningOf(ewes)->Dest().Mob().Name(), "Mixed Lambs");
    ClickNodeBeginning(Lite()->TreeViewObjects(), QStringLiteral("Mixed Lambs"));
    EXPECT_EQ(Lite()->SubObject(), store.Mobs().FindByName(QStringLiteral("Mixed Lambs"), 201306));
}

// A supplement whose feed a crop grows holds the crop's harvest, so a
// delete would not take it away: the user hears why in place of the
// question, from the task and from the object's menu alike, and nothing
// changes. The crop deleted takes the supplement with it.
TEST_F(LiteWindow, ACropsSupplementStaysAndTheUserHearsWhy)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    TFarm& farm = *Lite()->ShownFarm();
    TPlan& plan = *Lite()->Plan();
    // As the crop wizard leaves a crop of kale: its harvest in "Generic Crop".
    {
        TCrop* crop = plan.Blocks().Blocks(0)->Crops().AddItem();
        crop->SetName(QStringLiteral("Kale"));
        crop->SetArea(5);
        const TMonthRange& display = farm.Cal()->Display();
        crop->SetDate1(display.StartDate());
        crop->SetDate2(display.Months().Months(1)->EndDate());
        crop->SetFeed(farm.Feeds().GenericFeed());
        plan.Supps().IncludeCrops();
    }
    SettleChanges();
    const QString generic = farm.Feeds().GenericFeed()->Name();
    ASSERT_EQ(generic, QStringLiteral("Generic Crop"));
    ASSERT_NE(plan.Supps().FindByFeed(farm.Feeds().GenericFeed()), nullptr);
    UI.Entries.clear();
    const int steps = UndoLog.Count();
    const QString why =
        QStringLiteral("The supplement \"Generic Crop\" cannot be deleted while the crop \"Kale\" "
                       "grows its feed: it holds the crop's harvest. Delete the crop, or give "
                       "it another feed, first.");

    ClickNodeBeginning(Lite()->TreeViewCategories(), QStringLiteral("Supplements"));
    ClickNodeBeginning(Lite()->TreeViewObjects(), generic);
    ClickNodeBeginning(Lite()->TreeViewTasks(), QStringLiteral("Delete Supplement"));
    SettleChanges();
    EXPECT_TRUE(Questions().isEmpty()) << "no question";
    EXPECT_EQ(Messages(), QStringList{why});
    EXPECT_EQ(UndoLog.Count(), steps) << "no step";
    EXPECT_NE(plan.Supps().FindByFeed(farm.Feeds().GenericFeed()), nullptr);

    ClickTreeNode(*Lite()->TreeViewObjects(), generic, Qt::RightButton);
    QMenu* menu = Lite()->OpenedMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(WaitForExposed(menu));
    auto* del = menu->findChild<QAction*>(QStringLiteral("itmDelete"));
    ASSERT_NE(del, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(del).center());
    SettleChanges();
    ASSERT_FALSE(menu->isVisible());
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(Messages(), (QStringList{why, why}));
    EXPECT_EQ(UndoLog.Count(), steps);
    EXPECT_NE(plan.Supps().FindByFeed(farm.Feeds().GenericFeed()), nullptr);

    // On with the window: the crop goes, and its supplement with it.
    ClickNodeBeginning(Lite()->TreeViewCategories(), QStringLiteral("Crops"));
    ClickNodeBeginning(Lite()->TreeViewObjects(), QStringLiteral("Kale"));
    UI.Answers.push_back(mbOK);
    ClickNodeBeginning(Lite()->TreeViewTasks(), QStringLiteral("Delete Crop"));
    SettleChanges();
    EXPECT_EQ(Questions(), QStringList{QStringLiteral("Delete Crop. Are you sure?")});
    EXPECT_EQ(plan.Supps().FindByFeed(farm.Feeds().GenericFeed()), nullptr);
    Key(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    EXPECT_NE(plan.Supps().FindByFeed(farm.Feeds().GenericFeed()), nullptr);
}

// A closing number typed for the sample's ewes in January: the hoggets
// that join them at the month's end are bred by the ewes kept, so a sale of
// the ewes there were too many loses some of them. The month closes at the
// number typed, or, when each ewe kept brings back more than half a
// replacement and no whole sale reaches it, at the nearest a whole sale
// reaches, which the user is told with the reason; their lambs are weaned
// in proportion to the ewes mated.
TEST_F(LiteWindow, ATypedNumberOfEwesHoldsWhileTheirReplacementsJoinThem)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    TPlan* plan = Lite()->Plan();
    TMob* ewes = MobNamed(*plan, QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    TFrameRuveloLiteGrid* home = Lite()->Home();
    TLiteData& data = home->GridData();
    const int row = ShownMobRow(*home, *ewes, lrNumber);
    ASSERT_GE(row, 0);
    constexpr int January = TFrameRuveloLiteGrid::FirstMonthCol + 6;
    const int code = data.MonthCode(January);
    ASSERT_EQ(code % 100, 1);
    // The ewes' lambs weaned in the year, for each ewe mated.
    const auto weanedPerEweMated = [ewes] {
        for (int i = 0; i < ewes->Matings().Count(); ++i)
            if (TMating* mating = ewes->Matings().Matings(i); mating->Wean().MatedCount() > 0)
                return static_cast<double>(mating->Wean().WeanNum()) / mating->Wean().MatedCount();
        return 0.0;
    };
    const double before = weanedPerEweMated();
    ASSERT_GT(before, 1);
    const int opening = ewes->MonthlyEndNumber(code);
    const auto cellText = [&home, row] {
        TFairReport& grid = *home->FairReport();
        TReportCellDraw cell(&grid);
        cell.SetBandType(btData);
        cell.SetGroup(0);
        cell.SetRow(row);
        cell.SetCol(January);
        cell.SetPreview(true);
        grid.BandOf(0, btData)->GetCell(cell);
        return cell.Text();
    };

    const QString month = MonthCodeToStr(code);
    for (const int typed : {105, 500, 700, 1000}) {
        SCOPED_TRACE(typed);
        UI.Entries.clear();
        TypeIntoCell(*home, row, January, QString::number(typed));
        ASSERT_FALSE(HasFatalFailure());
        const int closing = ewes->MonthlyEndNumber(code);
        EXPECT_LE(std::abs(closing - typed), 1) << closing;
        EXPECT_EQ(cellText(), QString::number(closing));
        if (typed == 105 || typed == 500) {
            EXPECT_NE(closing, typed) << "no whole sale reaches it";
        }
        if (closing == typed) {
            EXPECT_TRUE(Messages().isEmpty());
        } else {
            ASSERT_EQ(Messages().size(), 1);
            const QString told = Messages().front();
            EXPECT_TRUE(
                told.startsWith(QStringLiteral("Ewes cannot end %1 at %2: what joins them later in the "
                                               "month, such as the replacements bred by those kept, "
                                               "follows the number kept")
                                    .arg(month)
                                    .arg(typed)))
                << told.toStdString();
            EXPECT_TRUE(told.endsWith(QStringLiteral(" Ewes end %1 at %2.").arg(month).arg(closing)))
                << told.toStdString();
        }
        EXPECT_NEAR(weanedPerEweMated(), before, 0.1 * before) << "lambs weaned in proportion";
        // The next number over the sample as it was.
        Key(Qt::Key_Z, Qt::ControlModifier);
        SettleChanges();
        EXPECT_EQ(ewes->MonthlyEndNumber(code), opening) << "undone";
    }
}

// A number typed back into the home grid leaves the month as it was: the
// sale that lowering the Rams' October made, and the purchase that raising
// it made, go when the old number is typed again. Each Undo brings back
// the step before.
TEST_F(LiteWindow, ANumberTypedBackLeavesNoEmptySaleOrPurchase)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TLiteData& data = home.GridData();
    TEnterprise& store = *Lite()->Plan()->Enterprises().Enterprises(0);
    TMob* rams = store.Mobs().FindByName(QStringLiteral("Rams"), 201306);
    ASSERT_NE(rams, nullptr);
    int row = -1;
    for (int r = 0; r < data.RowCount() && row < 0; ++r)
        if (data.GetObject(r) == rams && data.GetRowType(r) == lrNumber)
            row = r;
    ASSERT_GE(row, 0);
    constexpr int October = TFrameRuveloLiteGrid::FirstMonthCol + 3;
    const int code = data.MonthCode(October);
    ASSERT_EQ(code % 100, 10);
    // The month's events as the mob's events view lists them.
    const auto monthEvents = [rams, code] {
        QStringList captions;
        TEventSet& month = rams->Events().MonthsByCode(code);
        for (TMobEvent* event : month)
            if (!event->Temporary() && !event->IsNull())
                captions << event->DatedShortCaption();
        return captions;
    };
    ASSERT_EQ(CellText(home, row, October), "9");
    const QStringList before = monthEvents();

    const struct
    {
        const char* Typed;
        const char* Made;
    } steps[] = {{"8", "Sell 1"}, {"9", ""}, {"10", "Buy 1"}, {"9", ""}};
    std::vector<QStringList> after;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Typed);
        const QString typed = QLatin1String(step.Typed);
        TypeIntoCell(home, row, October, typed);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(CellText(home, row, October), typed);
        const QStringList events = monthEvents();
        if (*step.Made) {
            ASSERT_EQ(events.size(), before.size() + 1) << events.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(events.filter(QLatin1String(step.Made)).size(), 1)
                << events.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(events, before) << "no empty event is left";
        }
        after.push_back(events);
    }

    // Each Undo gives back the step before, and the user goes on.
    for (int i = static_cast<int>(after.size()) - 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        Key(Qt::Key_Z, Qt::ControlModifier);
        SettleChanges();
        EXPECT_EQ(monthEvents(), i > 0 ? after[static_cast<std::size_t>(i) - 1] : before);
        EXPECT_EQ(CellText(home, row, October), QLatin1String(i > 0 ? steps[i - 1].Typed : "9"));
    }
    ClickCell(home, row, October);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    Key(Qt::Key_Return);
    SettleChanges();
    EXPECT_EQ(CellText(home, row, October), "7");
}

// A live weight typed for the sample's ewes at the end of October is held,
// as a number is, to what the run reaches: a month's gain goes only as far
// as what they can eat takes them. A weight beyond it is said with the
// weight held and why, as often as it is typed; one they reach is taken
// without a word.
TEST_F(LiteWindow, ATypedWeightTheFeedCannotReachIsSaidWithTheWeightHeld)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TPlan* plan = Lite()->Plan();
    TMob* ewes = MobNamed(*plan, QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    TLiteData& data = home.GridData();
    const int row = ShownMobRow(home, *ewes, lrWeight);
    ASSERT_GE(row, 0);
    int col = -1;
    for (int c = TFrameRuveloLiteGrid::FirstMonthCol; c < TFrameRuveloLiteGrid::FirstMonthCol + 12; ++c)
        if (data.MonthCode(c) % 100 == 10)
            col = c;
    ASSERT_GE(col, 0);
    const int code = data.MonthCode(col);
    const QString month = MonthCodeToStr(code);
    const auto typeWeight = [&](const QString& Text) {
        UI.Entries.clear();
        TypeIntoCell(home, row, col, Text);
    };
    const float weight = ewes->MonthlyEndWeight(code);
    ASSERT_GT(weight, 0);
    const QString reachable = FormatFloat(QStringLiteral("0.0"), weight - 2);
    const QString beyond = FormatFloat(QStringLiteral("0.0"), std::ceil(weight) + 40);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        typeWeight(beyond);
        ASSERT_FALSE(HasFatalFailure());
        const QString held = CellText(home, row, col);
        EXPECT_NE(held, beyond);
        EXPECT_EQ(Messages(),
                  QStringList{QStringLiteral("Ewes cannot weigh %1 kg at the end of %2: what they "
                                             "can eat in the month takes them no heavier. Ewes end "
                                             "%2 at %3 kg.")
                                  .arg(beyond, month, held)});
    }
    typeWeight(reachable);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(CellText(home, row, col).toDouble(), reachable.toDouble(), 0.25);
}

// A date that does not exist, typed over a sale's date in the Transaction
// Details under the home grid, is refused when the user enters it, with
// Enter or with Tab, once: its message quotes it, the sale keeps its date,
// and the user is back in the field, in sight, with the date shown
// selected; leaving it again says nothing more.
TEST_F(LiteWindow, ADateRefusedInTheTransactionDetailsSaysSoWhenEntered)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TPlan* plan = Lite()->Plan();
    TMob* ewes = MobNamed(*plan, QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    TMobEvent* sale = nullptr;
    for (TMobEvent* event : ewes->Events().Display())
        if (!sale && event->EventType() == etSale)
            sale = event;
    ASSERT_NE(sale, nullptr);
    const TDateTime date = sale->EventDate();
    auto* editor = dynamic_cast<TFrameEventProperties*>(OpenEventDetails(home, *ewes, sale));
    ASSERT_NE(editor, nullptr);
    const TFrameLiteEvents& events = *dynamic_cast<TFrameNumbers2&>(*home.GraphFrame()).FrameEvents();
    TTavlDateEdit* field = editor->edtDate();
    const QString shown = field->text();
    const QString refused =
        QStringLiteral("31 Feb %1").arg(DateOf(date).year() % 100, 2, 10, QLatin1Char('0'));
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Enter");
        UI.Entries.clear();
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), field);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeKeys(field, refused);
        ASSERT_FALSE(HasFatalFailure());
        Key(leave);
        SettleChanges();
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("'%1' is not a valid date").arg(refused)});
        EXPECT_EQ(sale->EventDate(), date);
        EXPECT_EQ(field->text(), shown);
        EXPECT_EQ(QApplication::focusWidget(), field) << "back in the field";
        EXPECT_EQ(field->selectedText(), shown);
        const QRect inSight = events.sbxEditor()->viewport()->rect();
        const QRect placed(field->mapTo(events.sbxEditor()->viewport(), QPoint(0, 0)), field->size());
        EXPECT_TRUE(inSight.contains(placed)) << "the field in sight";
        Key(Qt::Key_Tab);
        SettleChanges();
        EXPECT_EQ(Messages().size(), 1) << "said once";
        EXPECT_NE(QApplication::focusWidget(), field) << "and left";
    }

    // With the messages in their boxes, answered as a user does: the window
    // the box belonged to has the keys again as it closes, so that the next
    // date refused with Tab says so then too, not at the next click.
    TShellUserInterface shell;
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab after a message" : "Enter");
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), field);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeKeys(field, refused);
        ASSERT_FALSE(HasFatalFailure());
        QString said;
        {
            TModalAnswer<QMessageBox> user("the refusal's message", [&said](QMessageBox& Box) {
                said = Box.text();
                QTest::mouseClick(Box.button(QMessageBox::Ok), Qt::LeftButton);
            });
            Key(leave);
            ASSERT_TRUE(WaitFor([&said] { return !said.isEmpty(); }, "the message"));
        }
        EXPECT_EQ(said, QStringLiteral("'%1' is not a valid date").arg(refused));
        SettleChanges();
        EXPECT_EQ(field->text(), shown);
        EXPECT_EQ(sale->EventDate(), date);
    }
}

// Tab goes through a purchase's Transaction Details under the home grid as
// they are laid out: from the date to the number below it, so that what is
// typed next is the number, and the comment below them all takes nothing.
TEST_F(LiteWindow, TabInTheTransactionDetailsGoesFromTheDateToTheNumber)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TPlan* plan = Lite()->Plan();
    TMob* mob = nullptr;
    TAcquire* purchase = nullptr;
    for (int e = 0; !purchase && e < plan->Enterprises().Count(); ++e) {
        TMobList& mobs = plan->Enterprises().Enterprises(e)->Mobs();
        for (int m = 0; !purchase && m < mobs.Count(); ++m)
            for (TMobEvent* event : mobs.Mobs(m)->Events().Display())
                if (!purchase && event->EventType() == etPurchase &&
                    event != &mobs.Mobs(m)->Events().Initial()) {
                    mob = mobs.Mobs(m);
                    purchase = dynamic_cast<TAcquire*>(event);
                }
    }
    ASSERT_NE(purchase, nullptr) << "the sample buys stock";
    auto* editor = dynamic_cast<TFrameAcquire*>(OpenEventDetails(home, *mob, purchase));
    ASSERT_NE(editor, nullptr) << "the purchase's details";
    const QString comment = editor->edtComment()->toPlainText();

    QTest::mouseClick(editor->edtDate(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), editor->edtDate());
    Key(Qt::Key_Tab);
    QWidget* number = editor->edtNumber()->Editor();
    ASSERT_EQ(QApplication::focusWidget(), number) << "Tab goes from the date to the number";
    Key(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(number, QStringLiteral("80"));
    ASSERT_FALSE(HasFatalFailure());
    Key(Qt::Key_Tab);
    SettleChanges();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(purchase->Adult().Number(), 80) << "the number typed is the purchase's";
    EXPECT_EQ(editor->edtComment()->toPlainText(), comment) << "the comment takes nothing";
    EXPECT_EQ(purchase->Comment(), comment);
}

// A mob's Number row, New, Purchase, and the purchase's date and number
// typed straight away: the purchase's details are there the moment New is
// chosen, each change refreshes the window once, and the refresh that comes
// while a field is being typed into leaves it as it is, so the purchase
// holds what was typed.
TEST_F(LiteWindow, ANewPurchasesDateAndNumberTypedAtOnceAreThePurchases)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TMob* ewes = MobNamed(*Lite()->Plan(), QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    ShowEventsOf(home, *ewes);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(EventsUnder(home), nullptr) << "the mob's numbers under the grid";
    TFrameLiteEvents& events = *EventsUnder(home);
    // The window's refreshes, each of which rebuilds its tree.
    int refreshes = 0;
    const QMetaObject::Connection counting = QObject::connect(
        Window->TreeView1()->model(), &QAbstractItemModel::modelReset, [&refreshes] { ++refreshes; });
    const auto uncount = qScopeGuard([counting] { QObject::disconnect(counting); });

    const int before = ewes->Events().Count();
    ChooseFromMenuOf(*events.btnNew1(), QStringLiteral("Purchase"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ewes->Events().Count(), before + 1);
    auto* purchase = dynamic_cast<TPurchase*>(events.SelEvent());
    ASSERT_NE(purchase, nullptr);
    ASSERT_TRUE(FarmData().ChangePending()) << "New's change is still to be shown";
    auto* editor = dynamic_cast<TFrameAcquire*>(events.Editor());
    ASSERT_NE(editor, nullptr) << "the purchase's details are there at once";
    ASSERT_EQ(editor->Event(), purchase);
    ASSERT_TRUE(editor->edtDate()->isVisible());

    TTavlDateEdit* date = editor->edtDate();
    QTest::mouseClick(date, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), date);
    Key(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(date, QStringLiteral("22 Nov"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(DeliverChanges(FarmData()));
    EXPECT_EQ(refreshes, 1) << "New refreshes the window once";
    EXPECT_EQ(date->text(), QStringLiteral("22 Nov")) << "the refresh leaves the date being typed";
    TypeKeys(date, QStringLiteral(" 2012"));
    ASSERT_FALSE(HasFatalFailure());
    Key(Qt::Key_Tab);
    EXPECT_EQ(purchase->EventDate(), EncodeDate(2012, 11, 22));

    QWidget* number = editor->edtNumber()->Editor();
    ASSERT_EQ(QApplication::focusWidget(), number) << "Tab goes from the date to the number";
    Key(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(number, QStringLiteral("8"));
    ASSERT_FALSE(HasFatalFailure());
    refreshes = 0;
    ASSERT_TRUE(DeliverChanges(FarmData()));
    EXPECT_EQ(refreshes, 1) << "the date's change refreshes the window once";
    EXPECT_EQ(editor->edtNumber()->Text(), QStringLiteral("8"))
        << "the refresh leaves the number being typed";
    TypeKeys(number, QStringLiteral("0"));
    ASSERT_FALSE(HasFatalFailure());
    Key(Qt::Key_Tab);
    SettleChanges();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(purchase->EventDate(), EncodeDate(2012, 11, 22));
    EXPECT_EQ(purchase->Adult().Number(), 80);
    EXPECT_EQ(date->text(), QStringLiteral("22 Nov 12"));
    EXPECT_EQ(editor->edtNumber()->Text(), QStringLiteral("80"));
}

// A mob's events under the home grid, as the user deletes one and types on
// straight away: a death's date half typed and Delete clicked, the next
// death's details are there at once, before the change is shown, so the
// keys typed are the next death's and never the deleted one's; Ctrl+Z
// brings the deleted death back as it was. A sale whose next event is of
// another kind gives way to that event's details at once, and the focus of
// the sale's date stays in the list, where keys change nothing.
TEST_F(LiteWindow, KeysTypedStraightAfterDeletingAnEventAreTheNextEventsNeverTheDeletedOnes)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TMob* ewes = MobNamed(*Lite()->Plan(), QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    ShowEventsOf(home, *ewes);
    ASSERT_FALSE(HasFatalFailure());
    const auto listOfEvents = [&home] { return EventsUnder(home); };
    ASSERT_NE(listOfEvents(), nullptr) << "the mob's events under the grid";
    // The first event of the kind listed with one of the kind Next after it.
    const auto listedPair = [&listOfEvents](TMobEventType Kind,
                                            const std::function<bool(TMobEventType)>& Next) {
        const TMenuPanel& list = *listOfEvents()->MenuPanel1();
        for (int i = 0; i + 1 < list.Count(); ++i) {
            auto* event = static_cast<TMobEvent*>(list.Items(i)->Data());
            auto* next = static_cast<TMobEvent*>(list.Items(i + 1)->Data());
            if (event->EventType() == Kind && Next(next->EventType()))
                return std::pair{event, next};
        }
        return std::pair<TMobEvent*, TMobEvent*>{};
    };
    const auto clickListed = [&listOfEvents](const TMobEvent* Event) {
        TMenuPanel& list = *listOfEvents()->MenuPanel1();
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i)->Data() == Event) {
                list.Rebuild();
                QTest::mouseClick(list.Surface(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(list.Items(i)->XMid(), list.Items(i)->YMid()));
                SettleChanges();
                return;
            }
        ADD_FAILURE() << "the event is listed";
    };
    const auto shownDate = [](const TMobEvent* Event) {
        return FormatDateTime(QStringLiteral("dd mmm yy"), Event->EventDate());
    };

    const auto [death, nextDeath] = listedPair(etDeath, [](TMobEventType Kind) { return Kind == etDeath; });
    ASSERT_NE(death, nullptr) << "two deaths listed one after the other";
    const TDateTime deathDate = death->EventDate();
    const TDateTime typed = nextDeath->EventDate() + 4;
    clickListed(death);
    auto* editor = dynamic_cast<TFrameEventProperties*>(listOfEvents()->Editor());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Event(), death);
    TTavlDateEdit* date = editor->edtDate();
    QTest::mouseClick(date, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), date);
    Key(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(date, QStringLiteral("20 J"));
    ASSERT_FALSE(HasFatalFailure());

    QTest::mouseClick(listOfEvents()->btnDelete1(), Qt::LeftButton);
    ASSERT_TRUE(FarmData().ChangePending()) << "the deletion is still to be shown";
    ASSERT_EQ(ewes->Events().IndexOf(death), -1);
    ASSERT_EQ(listOfEvents()->SelEvent(), nextDeath);
    ASSERT_EQ(listOfEvents()->Editor(), editor) << "a death's details show the next death";
    EXPECT_EQ(editor->Event(), nextDeath) << "at once";
    EXPECT_EQ(date->text(), shownDate(nextDeath));
    Key(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(date, FormatDateTime(QStringLiteral("dd mmm yyyy"), typed));
    ASSERT_FALSE(HasFatalFailure());
    Key(Qt::Key_Tab);
    EXPECT_EQ(nextDeath->EventDate(), typed);
    EXPECT_EQ(death->EventDate(), deathDate) << "nothing typed reaches the deleted death";
    SettleChanges();
    ASSERT_EQ(listOfEvents()->Editor(), editor);
    EXPECT_EQ(editor->Event(), nextDeath);
    EXPECT_EQ(date->text(), shownDate(nextDeath));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();

    // Ctrl+Z in the field Tab went to, which holds what the farm holds.
    Key(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    ASSERT_GE(ewes->Events().IndexOf(death), 0) << "Undo brings the death back";
    EXPECT_EQ(death->EventDate(), deathDate);
    ASSERT_NE(listOfEvents(), nullptr);
    clickListed(death);
    editor = dynamic_cast<TFrameEventProperties*>(listOfEvents()->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Event(), death);
    EXPECT_EQ(editor->edtDate()->text(), shownDate(death));

    const auto [sale, following] = listedPair(etSale, [](TMobEventType Kind) { return Kind != etSale; });
    ASSERT_NE(sale, nullptr) << "a sale listed before an event of another kind";
    clickListed(sale);
    editor = dynamic_cast<TFrameEventProperties*>(listOfEvents()->Editor());
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->edtDate(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), editor->edtDate());
    QTest::mouseClick(listOfEvents()->btnDelete1(), Qt::LeftButton);
    ASSERT_TRUE(FarmData().ChangePending()) << "the deletion is still to be shown";
    ASSERT_EQ(ewes->Events().IndexOf(sale), -1);
    EXPECT_EQ(listOfEvents()->SelEvent(), following);
    ASSERT_NE(listOfEvents()->Editor(), nullptr);
    EXPECT_NE(listOfEvents()->Editor(), editor) << "the details of another kind";
    EXPECT_EQ(listOfEvents()->Editor()->SelObject(), following) << "at once";
    QWidget* list = listOfEvents()->MenuPanel1()->Surface();
    EXPECT_EQ(QApplication::focusWidget(), list) << "the list keeps the focus";
    const int events = ewes->Events().Count();
    Key(Qt::Key_2);
    Key(Qt::Key_Return);
    SettleChanges();
    EXPECT_EQ(QApplication::focusWidget(), listOfEvents()->MenuPanel1()->Surface());
    EXPECT_EQ(listOfEvents()->SelEvent(), following);
    QWidget* box = home.FairReport()->Editor().EditBox();
    EXPECT_FALSE(box && box->isVisible()) << "no cell of the grid takes the keys";
    EXPECT_EQ(ewes->Events().Count(), events) << "the keys changed nothing";
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

// A death's date typed and Ctrl+S pressed before the field is left, as a
// user saves in mid-edit: the save keeps what was typed, and the window goes
// on as it was, the death's details shown with the focus in its date, so
// the keys typed next are the death's.
TEST_F(LiteWindow, ASaveInMidEditLeavesTheEventsDetailsAndTheFocusWhereTheyWere)
{
    const TTempSettings running(rvxLite);
    const QString file = FarmFolder() + QStringLiteral("/Saved In Mid-Edit.rvl");
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl"), file));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    const auto fileBytes = [&file] {
        QFile stored(file);
        return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();
    TFrameRuveloLiteGrid& home = ShowHomeGrid(file);
    TMob* ewes = MobNamed(*Lite()->Plan(), QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    ShowEventsOf(home, *ewes);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(EventsUnder(home), nullptr) << "the mob's events under the grid";
    TMenuPanel& list = *EventsUnder(home)->MenuPanel1();
    TMobEvent* death = nullptr;
    for (int i = 0; i < list.Count() && !death; ++i) {
        auto* event = static_cast<TMobEvent*>(list.Items(i)->Data());
        if (event->EventType() == etDeath) {
            list.Rebuild();
            QTest::mouseClick(list.Surface(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(list.Items(i)->XMid(), list.Items(i)->YMid()));
            SettleChanges();
            death = event;
        }
    }
    ASSERT_NE(death, nullptr) << "a death listed";
    auto* editor = dynamic_cast<TFrameEventProperties*>(EventsUnder(home)->Editor());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Event(), death);
    const TDateTime first = death->EventDate() + 1;
    const auto typedDate = [first](int Days) {
        return FormatDateTime(QStringLiteral("dd mmm yyyy"), first + Days - 1);
    };
    TTavlDateEdit* date = editor->edtDate();
    QTest::mouseClick(date, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), date);
    Key(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(date, typedDate(1));
    ASSERT_FALSE(HasFatalFailure());

    Key(Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    ASSERT_NE(fileBytes(), before) << "the farm is saved";
    EXPECT_EQ(death->EventDate(), first) << "the save keeps what was typed";
    EXPECT_TRUE(Lite()->ShownFarm()->Saved());
    ASSERT_NE(EventsUnder(home), nullptr) << "the mob's events under the grid";
    EXPECT_EQ(EventsUnder(home)->SelEvent(), death) << "the death stays chosen";
    ASSERT_NE(EventsUnder(home)->Editor(), nullptr);
    EXPECT_EQ(EventsUnder(home)->Editor()->SelObject(), death) << "its details stay shown";
    auto* now = dynamic_cast<TFrameEventProperties*>(EventsUnder(home)->Editor());
    ASSERT_NE(now, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), now->edtDate()) << "the focus stays in the date";

    Key(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(now->edtDate(), typedDate(2));
    ASSERT_FALSE(HasFatalFailure());
    Key(Qt::Key_Tab);
    EXPECT_EQ(death->EventDate(), first + 1) << "the keys typed after the save are the death's";
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

// New, Purchase, a click in the new purchase's date and Ctrl+Z: the undo
// takes the purchase away and its details with it at once, and the keys
// typed next reach nothing of it; the window goes on, the mob's events
// listed under the grid as they were.
TEST_F(LiteWindow, AnUndoOfNewTakesTheNewEventsDetailsAwayAtOnce)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TMob* ewes = MobNamed(*Lite()->Plan(), QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    ShowEventsOf(home, *ewes);
    ASSERT_FALSE(HasFatalFailure());
    const auto listOfEvents = [&home] { return EventsUnder(home); };
    ASSERT_NE(listOfEvents(), nullptr) << "the mob's events under the grid";
    const auto captionsOf = [](const TMenuPanel& List) {
        QStringList captions;
        for (int i = 0; i < List.Count(); ++i)
            captions << List.Items(i)->Caption();
        return captions;
    };
    const QStringList listed = captionsOf(*listOfEvents()->MenuPanel1());
    const int count = ewes->Events().Count();
    ChooseFromMenuOf(*listOfEvents()->btnNew1(), QStringLiteral("Purchase"));
    ASSERT_FALSE(HasFatalFailure());
    SettleChanges();
    auto* editor = dynamic_cast<TFrameAcquire*>(listOfEvents()->Editor());
    ASSERT_NE(editor, nullptr);
    const TMobEvent* added = editor->Event();
    ASSERT_EQ(ewes->Events().Count(), count + 1);
    QTest::mouseClick(editor->edtDate(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), editor->edtDate());

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ewes->Events().Count(), count) << "the purchase is gone";
    if (TFrameLiteEvents* events = listOfEvents(); events && events->Editor()) {
        EXPECT_NE(events->Editor()->SelObject(), added) << "its details went at once";
    }
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(listOfEvents() && listOfEvents()->pnlPlot()->isAncestorOf(focus))
        << "no field of the details keeps the focus";
    Key(Qt::Key_2);
    Key(Qt::Key_Tab);
    SettleChanges();
    EXPECT_EQ(ewes->Events().Count(), count);
    ASSERT_NE(listOfEvents(), nullptr) << "the mob's events under the grid again";
    EXPECT_EQ(captionsOf(*listOfEvents()->MenuPanel1()), listed);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

// The numbers graph of a mob's number row, on its Graph tab, as the user
// opens it from the home grid: a day's handle dragged away and back to the
// day's number leaves the month's events as they were, in one drag or two,
// down first or up first; no sale or purchase of none is left. Each drag
// is undone on its own, and the user goes on dragging.
TEST_F(LiteWindow, ANumberDraggedBackOnTheGraphLeavesNoEmptySaleOrPurchase)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TLiteData& data = home.GridData();
    // The cattle's graph reads a head or two to a pixel, so a drag can
    // come back to a number.
    for (int i = 0; i < data.Count(); ++i)
        data.Groups(i)->SetSelected(data.Groups(i)->Caption() ==
                                    QStringLiteral("Breeding Cows - Breed Replacements"));
    home.RefreshGrid();
    SettleChanges();
    TEnterprise& beef = *Lite()->Plan()->Enterprises().Enterprises(2);
    TMob* cows = beef.Mobs().FindByName(QStringLiteral("Cows"), 201306);
    ASSERT_NE(cows, nullptr);
    int row = -1;
    for (int r = 0; r < data.RowCount() && row < 0; ++r)
        if (data.GetObject(r) == cows && data.GetRowType(r) == lrNumber)
            row = r;
    ASSERT_GE(row, 0);
    constexpr int October = TFrameRuveloLiteGrid::FirstMonthCol + 3;
    ClickCell(home, row, October);
    SettleChanges();
    // The graph below the grid on its Graph tab: the user clicks the tab
    // where the graph shows its transactions (as it does again after an
    // Undo).
    const auto shownGraph = [&home]() -> TFrameNumbers1* {
        auto* numbers = dynamic_cast<TFrameNumbers2*>(home.GraphFrame());
        if (!numbers)
            return nullptr;
        if (numbers->PageControl1()->currentIndex() != 1) {
            QTabBar& tabs = *numbers->PageControl1()->tabBar();
            QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(1).center());
            SettleChanges();
        }
        return numbers->PageControl1()->currentIndex() == 1 ? numbers->FrameNumbers() : nullptr;
    };
    TFrameNumbers1* graph = shownGraph();
    ASSERT_NE(graph, nullptr) << "the number row shows the numbers graph";
    ASSERT_TRUE(graph->pltNum()->isVisible());

    // The month's events as the mob's events view lists them.
    const auto monthEvents = [cows](int Code) {
        QStringList captions;
        for (TMobEvent* event : cows->Events().MonthsByCode(Code))
            if (!event->Temporary() && !event->IsNull())
                captions << event->DatedShortCaption();
        return captions;
    };
    // A day whose number a pixel of the graph reads exactly, from October
    // on, with its handle (the month's 1st or 16th).
    int code = 0;
    int tag = 0;
    TDateTime day = 0;
    int number = 0;
    int back = -1;
    const TPlotAxis& axis = graph->pltNum()->Plot().AxisLeft();
    const TMonthList& months = Lite()->ShownFarm()->Cal()->Display().Months();
    for (int i = 3; i < months.Count() && back < 0; ++i)
        for (int t = 0; t < 2 && back < 0; ++t) {
            code = months.Months(i)->Code();
            tag = t;
            day = months.Months(i)->StartDate() + 15 * t;
            number = cows->Events().MonthsByCode(code).NumberOn(day);
            for (int y = 0; y < graph->pltNum()->height() && number > 10 && back < 0; ++y)
                if (static_cast<std::int32_t>(HeldToKind(qkHeadCount, axis.Value(static_cast<float>(y)))) ==
                    number)
                    back = y;
        }
    ASSERT_GE(back, 0) << "a pixel reads a day's number";
    const int down = axis.Position(static_cast<float>(number / 2));
    const int up = axis.Position(static_cast<float>(number * 2));
    // A drag from the day's handle through the heights, released at the
    // last.
    const auto drag = [&](const std::vector<int>& Through) {
        TFrameNumbers1* shown = shownGraph();
        ASSERT_NE(shown, nullptr);
        TDragPanel& panel = *shown->pltNum();
        panel.grab();
        TDragHandle* handle = nullptr;
        for (int i = 0; i < panel.Handles().Count() && !handle; ++i)
            if (panel.Handles().Handles(i)->Code() == code && panel.Handles().Handles(i)->Tag0() == tag)
                handle = panel.Handles().Handles(i);
        ASSERT_NE(handle, nullptr);
        const QPoint from(handle->X(), handle->Y());
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, from);
        QPoint at = from;
        for (const int y : Through) {
            const QPoint to(from.x(), y);
            for (int step = 1; step <= 4; ++step)
                QTest::mouseMove(&panel, at + (to - at) * step / 4);
            at = to;
        }
        ASSERT_TRUE(shown->Dragging());
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, at);
        SettleChanges();
    };
    const QStringList before = monthEvents(code);

    const struct
    {
        const char* What;
        std::vector<std::vector<int>> Drags;
    } cases[] = {
        {"down and back in one drag", {{down, back}}},
        {"up and back in one drag", {{up, back}}},
        {"down, then back", {{down}, {back}}},
        {"up, then back", {{up}, {back}}},
        {"down, up past it, then back", {{down, up}, {back}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<QStringList> after;
        for (const std::vector<int>& through : c.Drags) {
            drag(through);
            if (HasFatalFailure())
                return;
            after.push_back(monthEvents(code));
        }
        EXPECT_EQ(cows->Events().MonthsByCode(code).NumberOn(day), number) << "the day's number is back";
        EXPECT_EQ(monthEvents(code), before)
            << "no empty event is left: " << monthEvents(code).join(QLatin1Char('|')).toStdString();
        TFrameNumbers1* shown = shownGraph();
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->FrameSellFrom()->isVisible()) << "no sale to ask about";
        EXPECT_FALSE(shown->FramePurchaseWt()->isVisible()) << "no purchase to weigh";
        // Each drag undone on its own gives back the month before it.
        for (int i = static_cast<int>(after.size()) - 1; i >= 0; --i) {
            Key(Qt::Key_Z, Qt::ControlModifier);
            SettleChanges();
            EXPECT_EQ(monthEvents(code), i > 0 ? after[static_cast<std::size_t>(i) - 1] : before);
        }
        EXPECT_EQ(cows->Events().MonthsByCode(code).NumberOn(day), number);
    }

    // The user goes on: a drag down sells.
    drag({down});
    EXPECT_LT(cows->Events().MonthsByCode(code).NumberOn(day), number);
    EXPECT_EQ(monthEvents(code).size(), before.size() + 1);
}

// The home grid in the window, with its menu bar: Alt pressed alone while a
// number is half typed leaves the text and the focus where the user left
// them, and nothing is written; the edit then ends as it always does.
TEST_F(LiteWindow, ABareAltLeavesAHalfTypedNumberOpenInTheHomeGrid)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TFairReport& grid = *home.FairReport();
    QLineEdit* box = grid.Editor().EditBox();
    const int row = RowOf(home, lrNumber);
    auto* mob = dynamic_cast<TMob*>(home.GridData().GetObject(row));
    ASSERT_NE(mob, nullptr);
    // Each in a month of its own, from August on.
    struct TCase
    {
        const char* Leave;
        std::function<void(int Col)> Do;
        bool Stored;
    };
    const TCase cases[] = {
        {"Escape", [](int) { Key(Qt::Key_Escape); }, false},
        {"Enter", [](int) { Key(Qt::Key_Return); }, true},
        {"a click on the next month", [&](int Col) { ClickCell(home, row, Col + 1); }, true},
    };
    int col = TFrameRuveloLiteGrid::FirstMonthCol;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Leave);
        ++col;
        const int code = home.GridData().MonthCode(col);
        const std::int32_t before = mob->MonthlyEndNumber(code);
        ASSERT_NE(before, 40);
        ClickCell(home, row, col - 1);
        ClickCell(home, row, col);
        // Entering the row may have shown its graph, with a step of its own.
        const QStringList steps = StepCaptions();
        ASSERT_EQ(QApplication::focusWidget(), &grid);
        Key(Qt::Key_4);
        ASSERT_EQ(QApplication::focusWidget(), box);
        ASSERT_EQ(box->text(), "4");

        PressBareAlt();
        EXPECT_EQ(QApplication::focusWidget(), box) << "the menu bar took the focus";
        EXPECT_EQ(Window->menuBar()->activeAction(), nullptr);
        ASSERT_TRUE(grid.Editor().Active());
        EXPECT_EQ(box->text(), "4");
        SettleChanges();
        EXPECT_EQ(mob->MonthlyEndNumber(code), before) << "nothing written while typing";
        EXPECT_EQ(StepCaptions(), steps);

        ASSERT_EQ(QApplication::focusWidget(), box);
        Key(Qt::Key_0);
        EXPECT_EQ(box->text(), "40");
        c.Do(col);
        SettleChanges();
        EXPECT_FALSE(grid.Editor().Active());
        EXPECT_EQ(mob->MonthlyEndNumber(code), c.Stored ? 40 : before);
        EXPECT_EQ(StepCaptions().size(), steps.size() + (c.Stored ? 1 : 0));
    }
}

// A growth rate typed into the home grid and left there, with no Enter, is
// stored before each command that ends or replaces the farm asks to save
// it: Ctrl+Q, the close box, Ctrl+O and "Start a New Farm" each ask with
// the rate already in the farm, and Cancel leaves the farm open with it; the
// user saves and goes on. Yes at Ctrl+Q writes the rate typed last.
TEST_F(LiteWindow, ARateLeftTypedInTheHomeGridIsStoredBeforeTheQuestion)
{
    const TTempSettings running(rvxLite);
    const QString file = FarmFolder() + QStringLiteral("/standard-farm.rvl");
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl"), file));
    TFrameRuveloLiteGrid& home = ShowHomeGrid(file);
    TFarm* farm = Lite()->ShownFarm();
    ASSERT_NE(farm, nullptr);
    ASSERT_TRUE(farm->Saved());
    TFairReport& grid = *home.FairReport();
    const int row = RowOf(home, lrPGR);
    const QString question = QStringLiteral("Save standard-farm.rvl first?");
    struct TCase
    {
        const char* Way;
        std::function<void()> Do;
    };
    const TCase cases[] = {
        {"Ctrl+Q", [] { Key(Qt::Key_Q, Qt::ControlModifier); }},
        {"the close box", [this] { Window->close(); }},
        {"Ctrl+O", [] { Key(Qt::Key_O, Qt::ControlModifier); }},
        {"Start a New Farm",
         [this] { ClickNodeBeginning(Lite()->TreeViewTasks(), QStringLiteral("Start a New Farm")); }},
    };
    int col = TFrameRuveloLiteGrid::FirstMonthCol;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Way);
        ++col;
        const QString before = CellText(home, row, col);
        ClickCell(home, row, col);
        ASSERT_EQ(QApplication::focusWidget(), &grid);
        Key(Qt::Key_4);
        TypeKeys(grid.Editor().EditBox(), QStringLiteral("0"));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(farm->Saved()) << "nothing is stored while it is typed";

        TMessageBoxUser user(QMessageBox::Cancel);
        QString held;
        user.SetOnShow([&](const QString&) { held = CellText(home, row, col); });
        c.Do();
        SettleChanges();
        EXPECT_EQ(user.Questions, std::vector<QString>{question});
        EXPECT_TRUE(user.Messages.empty());
        EXPECT_NE(held, before) << "stored before the question";
        EXPECT_EQ(held, CellText(home, row, col));
        EXPECT_NEAR(Lite()->Plan()->Blocks().PGRBase(home.GridData().MonthCode(col), 0), 40, 0.01);
        EXPECT_TRUE(Window->isVisible());
        EXPECT_EQ(Lite()->ShownFarm(), farm) << "Cancel keeps the farm";

        // And on: the user saves from the grid.
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        Key(Qt::Key_S, Qt::ControlModifier);
        SettleChanges();
        EXPECT_TRUE(farm->Saved());
    }

    // Yes writes the rate typed last, and the window closes.
    ++col;
    ClickCell(home, row, col);
    Key(Qt::Key_3);
    TypeKeys(grid.Editor().EditBox(), QStringLiteral("5"));
    ASSERT_FALSE(HasFatalFailure());
    const int code = home.GridData().MonthCode(col);
    TMessageBoxUser user(QMessageBox::Yes);
    Key(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(user.Questions, std::vector<QString>{question});
    EXPECT_FALSE(Window->isVisible());
    TFarm saved;
    saved.LoadFromFile(file);
    EXPECT_NEAR(saved.Plans().ActualOrPlan()->Blocks().PGRBase(code, 0), 35, 0.01);
}

// Copy and Cut after a number typed into the home grid take the number the
// cell shows, not the one it showed when it was entered; after an Undo
// they go on taking what it shows.
TEST_F(LiteWindow, CopyAndCutTakeTheNumberTheHomeGridShowsAfterAnEdit)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TFairReport& grid = *home.FairReport();
    const int row = RowOf(home, lrNumber);
    auto* mob = dynamic_cast<TMob*>(home.GridData().GetObject(row));
    ASSERT_NE(mob, nullptr);
    constexpr int August = TFrameRuveloLiteGrid::FirstMonthCol + 1;
    const int code = home.GridData().MonthCode(August);
    ASSERT_NE(CellText(home, row, August), "40");

    ClickCell(home, row, August);
    for (const Qt::Key key : {Qt::Key_4, Qt::Key_0, Qt::Key_Return})
        Key(key);
    SettleChanges();
    ASSERT_EQ(mob->MonthlyEndNumber(code), 40);
    ASSERT_EQ(CellText(home, row, August), "40");
    ASSERT_EQ(QApplication::focusWidget(), &grid);

    QGuiApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "40");
    Key(Qt::Key_X, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "40");
    EXPECT_EQ(mob->MonthlyEndNumber(code), 0);
    EXPECT_EQ(CellText(home, row, August), "");

    Key(Qt::Key_Z, Qt::ControlModifier);
    SettleChanges();
    ASSERT_EQ(CellText(home, row, August), "40");
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "40");
}

// The number a user typed into a supplement's month, 99999999 bales, is
// past what a supplement keeps, as it is past every other number cell's
// kind: in each number row of the home grid it gets the message that
// quotes it and names the row's limit, and the farm stays as it was to the
// byte, with no step.
TEST_F(LiteWindow, ANumberPastItsKindIsRefusedInEveryNumberRowOfTheHomeGrid)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TFarm* farm = Lite()->ShownFarm();
    ASSERT_NE(farm, nullptr);
    // A supplement of the farm's first feed fed out in July, as the
    // supplement wizard makes one.
    ASSERT_GT(farm->Feeds().Count(), 0);
    TSupplement* supp = farm->Plans().ActualOrPlan()->Supps().FindOrCreateByFeed(farm->Feeds().Feeds(0));
    ASSERT_NE(supp, nullptr);
    home.Refresh();
    supp->SetFedOut(home.GridData().MonthCode(TFrameRuveloLiteGrid::FirstMonthCol), false, 5);
    home.Refresh();
    TLiteData& data = home.GridData();
    data.SetShowGains(true);
    // The one group that holds a row of the type, shown alone, so that the
    // row is in sight; its first such row.
    const auto showRowOf = [&](TLiteRowType Type) {
        for (int g = 0; g < data.Count(); ++g) {
            for (int i = 0; i < data.Count(); ++i)
                data.Groups(i)->SetSelected(i == g);
            home.RefreshGrid();
            for (int r = 0; r < data.RowCount(); ++r)
                if (data.GetRowType(r) == Type) {
                    SettleChanges();
                    return r;
                }
        }
        ADD_FAILURE() << "no group shows a row of type " << Type;
        return 0;
    };
    TFairReport& grid = *home.FairReport();
    const auto bytes = [farm] {
        TStream stream;
        farm->WriteStream(stream);
        return stream.Data();
    };
    struct TCase
    {
        TLiteRowType Type;
        // The limit the message names, as the row shows its numbers (the
        // nitrogen and the covers whole); none where the plan's blocks set
        // it.
        const char* Most;
    };
    const TCase cases[] = {
        {lrSupp, "10000000"},  {lrNumber, "1000000"}, {lrWeight, "2000"}, {lrGain, nullptr}, {lrPGR, nullptr},
        {lrNArea, "10000000"}, {lrNRate, "99"},       {lrNResp, "99"},    {lrCover, "9999"},
    };
    const QString typed = QStringLiteral("99999999");
    constexpr int August = TFrameRuveloLiteGrid::FirstMonthCol + 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        const int row = showRowOf(c.Type);
        ClickCell(home, row, August);
        ASSERT_EQ(QApplication::focusWidget(), &grid);
        // Entering the row may have shown its graph, with a step of its own.
        const QStringList steps = StepCaptions();
        const QByteArray before = bytes();
        UI.Entries.clear();
        for (const QChar digit : typed) {
            Key(static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()));
            ASSERT_EQ(QApplication::focusWidget(), grid.Editor().EditBox());
        }
        Key(Qt::Key_Return);
        SettleChanges();
        const QString quoted = QStringLiteral("\"%1\" is out of range (at most ").arg(typed);
        ASSERT_EQ(Messages().size(), 1) << Messages().join(QLatin1Char('|')).toStdString();
        if (c.Most)
            EXPECT_EQ(Messages().front(), quoted + QLatin1String(c.Most) + QLatin1Char(')'));
        else
            EXPECT_TRUE(Messages().front().startsWith(quoted)) << Messages().front().toStdString();
        if (grid.Editor().Active())
            Key(Qt::Key_Escape);
        SettleChanges();
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(StepCaptions(), steps);
        EXPECT_NE(CellText(home, row, August), typed);
    }
}

// Edit Farm on the Lite sample, a long-term farm, with nothing changed:
// the wizard shows the cover the farm's run starts from, and OK leaves
// every figure of the farm as it was (it had switched the farm to a
// short-term run from the empty start cover, and the winter covers fell
// from 2638 to 226). OK forgets the farm's file, so Save asks for one, in
// the folder the farm came from, and Open starts there too.
TEST_F(LiteWindow, EditFarmWithNothingChangedChangesNothingAndSavesBesideTheFarm)
{
    const TTempSettings running(rvxLite);
    const QString folder = FarmFolder() + QStringLiteral("/Hill Country");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sample = folder + QStringLiteral("/standard-farm.rvl");
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLE_FARM), sample));
    Make({sample});
    RegisterLiteViews(*Window);
    // The splash goes, as it does after its second and a half, and the
    // window is the user's.
    ASSERT_TRUE(ShowLiteWindow(*Window));
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    ASSERT_NE(Lite(), nullptr);
    TFarm* farm = Lite()->ShownFarm();
    ASSERT_NE(farm, nullptr) << Messages().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(farm->General().LongTerm()) << "the sample is a long-term farm";
    TPlan& plan = *Lite()->Plan();
    const QStringList before = Dump(plan);
    // The run's start cover, as the dump's cover section shows it.
    QString startCover;
    for (const QString& line : before)
        if (line.startsWith(QLatin1String("Start,")))
            startCover = line.section(QLatin1Char(','), 2, 2);
    ASSERT_FALSE(startCover.isEmpty());

    ClickNode(*Lite()->TreeViewTasks(), QStringLiteral("Edit Farm"));
    auto* wizard = dynamic_cast<TFrameEditFarm*>(Lite()->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    SettleChanges();
    EXPECT_EQ(wizard->edtStartCover()->text(), startCover);
    EXPECT_EQ(wizard->edtName()->text(), farm->Name());
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    SettleChanges();
    EXPECT_TRUE(farm->General().LongTerm());
    EXPECT_EQ(Dump(plan), before);
    EXPECT_TRUE(farm->General().LastUsedFileName().isEmpty()) << "Save asks for a file";

    // Save, as the user does, from the key.
    const QString saved = folder + QStringLiteral("/Edited.rvl");
    Dialogs.Answers = {saved};
    Dialogs.Asked.clear();
    ASSERT_EQ(QApplication::activeWindow(), Window.get());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    EXPECT_TRUE(Dialogs.Asked.back().Save);
    EXPECT_EQ(Dialogs.Asked.back().Request.Folder, folder + QLatin1Char('/'));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(farm->Saved());

    // The window goes on: the wizard again, cancelled, and Open, cancelled,
    // in the folder the user works in.
    ClickNode(*Lite()->TreeViewTasks(), QStringLiteral("Edit Farm"));
    wizard = dynamic_cast<TFrameEditFarm*>(Lite()->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    SettleChanges();
    EXPECT_EQ(wizard->edtStartCover()->text(), startCover);
    QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
    SettleChanges();
    ClickNode(*Lite()->TreeViewTasks(), QStringLiteral("Edit Farm"));
    wizard = dynamic_cast<TFrameEditFarm*>(Lite()->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    SettleChanges();
    Dialogs.Answers.clear();
    // Not saved first.
    UI.Answers = {mbNo};
    ClickNode(*Lite()->TreeViewTasks(), QStringLiteral("Open a Farm"));
    SettleChanges();
    ASSERT_EQ(Dialogs.Asked.size(), 2u);
    EXPECT_FALSE(Dialogs.Asked.back().Save);
    EXPECT_EQ(Dialogs.Asked.back().Request.Folder, folder + QLatin1Char('/'));
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    EXPECT_EQ(Lite()->ShownFarm(), farm);
    EXPECT_EQ(Dump(plan), before);
}

// Dragging a mob in the objects tree, as the user does on the sample: it
// goes where it is dropped, down as well as up and to the last place, in
// one undo step a drag; the row highlighted is the mob dragged, whose tasks
// are open, and stays so after the window's refresh and an Undo.
TEST_F(LiteWindow, ADraggedMobGoesWhereItIsDroppedDownAsWellAsUp)
{
    const TTempSettings running(rvxLite);
    const QString sample = FarmFolder() + QStringLiteral("/standard-farm.rvl");
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLE_FARM), sample));
    Make({sample});
    RegisterLiteViews(*Window);
    ASSERT_TRUE(ShowLiteWindow(*Window));
    ASSERT_NE(Lite(), nullptr);
    ASSERT_NE(Lite()->ShownFarm(), nullptr) << Messages().join(QLatin1Char('|')).toStdString();
    TMobList& mobs = Lite()->Plan()->Enterprises().Enterprises(0)->Mobs();
    ASSERT_GE(mobs.Count(), 3);
    const auto names = [&mobs] {
        QStringList list;
        for (int i = 0; i < mobs.Count(); ++i)
            list << mobs.Mobs(i)->Name();
        return list;
    };
    QTreeWidget* categories = Lite()->TreeViewCategories();
    QTreeWidgetItem* mobsNode = nullptr;
    for (int i = 0; i < categories->topLevelItemCount(); ++i)
        if (categories->topLevelItem(i)->text(0).startsWith(QStringLiteral("Mobs (")))
            mobsNode = categories->topLevelItem(i);
    ASSERT_NE(mobsNode, nullptr);
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, Qt::NoModifier,
                      categories->visualItemRect(mobsNode).center());
    SettleChanges();
    QTreeWidget* tree = Lite()->TreeViewObjects();
    const auto row = [tree](const QString& Text) -> QTreeWidgetItem* {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0).trimmed() == Text)
                return tree->topLevelItem(i);
        return nullptr;
    };
    const auto tasks = [this] { return TFrameRuveloLite::NodeTexts(Lite()->TreeViewTasks()); };
    // Presses on the mob, moves past the drag's threshold and on to the
    // target, and lets go there.
    const auto drag = [&](const QString& Dragged, const QString& Target) {
        QTreeWidgetItem* from = row(Dragged);
        QTreeWidgetItem* to = row(Target);
        ASSERT_NE(from, nullptr) << Dragged.toStdString();
        ASSERT_NE(to, nullptr) << Target.toStdString();
        tree->scrollToItem(from);
        const QPoint start = tree->visualItemRect(from).center();
        QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, start);
        const QPoint end = tree->visualItemRect(to).center();
        QTest::mouseMove(tree->viewport(), start + QPoint(0, end.y() > start.y() ? 8 : -8));
        QTest::mouseMove(tree->viewport(), end);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, end);
    };
    const auto chosen = [&](TMob* Mob, const char* When) {
        ASSERT_NE(tree->currentItem(), nullptr) << When;
        EXPECT_EQ(tree->currentItem()->text(0).trimmed(), Mob->Name()) << When;
        EXPECT_EQ(Lite()->SubObject(), Mob) << When;
        EXPECT_TRUE(tasks().contains(QStringLiteral("Edit Mob"))) << When;
        EXPECT_TRUE(tasks().contains(QStringLiteral("Delete Mob"))) << When;
        EXPECT_FALSE(tasks().contains(QStringLiteral("$Edit"))) << When;
    };

    const QStringList before = names();
    const int last = static_cast<int>(before.size()) - 1;
    struct TDrag
    {
        int Dragged;
        int Target;
    };
    // Down onto the next, down to the last place, then up to the first.
    for (const TDrag& move : {TDrag{0, 1}, TDrag{0, last}, TDrag{last, 0}, TDrag{1, 0}}) {
        const QStringList order = names();
        TMob* dragged = mobs.Mobs(move.Dragged);
        SCOPED_TRACE(dragged->Name().toStdString() + " onto " + order[move.Target].toStdString());
        const QStringList steps = StepCaptions();
        drag(order[move.Dragged], order[move.Target]);
        QStringList expected = order;
        expected.move(move.Dragged, move.Target);
        EXPECT_EQ(names(), expected);
        // One undo step for the drag (a grid's step left empty is dropped).
        const auto moves = [](const QStringList& Captions) {
            return Captions.filter(QRegularExpression(QStringLiteral("^Move "))).size();
        };
        EXPECT_EQ(moves(StepCaptions()), moves(steps) + 1);
        ASSERT_FALSE(StepCaptions().isEmpty());
        EXPECT_EQ(StepCaptions().last(), QStringLiteral("Move ") + dragged->Name());
        chosen(dragged, "after the drop");
        SettleChanges();
        chosen(dragged, "after the refresh");
        QStringList shown;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (const QString text = tree->topLevelItem(i)->text(0).trimmed(); before.contains(text))
                shown << text;
        // The first enterprise's mobs lead the list.
        EXPECT_EQ(shown.mid(0, before.size()), expected) << "the tree shows the order";
    }

    // One Undo takes back the last drag alone, and the tree goes on.
    const QStringList moved = names();
    ASSERT_TRUE(Command("itmUndo")->isEnabled());
    Command("itmUndo")->trigger();
    SettleChanges();
    QStringList undone = moved;
    undone.move(0, 1);
    EXPECT_EQ(names(), undone);
    drag(undone[0], undone[1]);
    undone.move(0, 1);
    EXPECT_EQ(names(), undone);
    chosen(mobs.Mobs(1), "a drag after the Undo");
    SettleChanges();
}

// A text a wizard's field refuses gets its message, answered as the user
// does, and the user is back in that field with what it held before
// selected, however they left it: Tab, Enter (the wizard's default button)
// or a click on the wizard's next button, which stays on the page. The next
// keys type over the old text there (the keys of a start number refused had
// gone into the start weight after it, the farm wizard's into nothing), and
// the wizard goes on from there. A date that does not exist is refused so
// too, quoted, and the date is kept.
TEST_F(LiteWindow, AfterARefusalTheNextKeysGoIntoTheFieldThatRefused)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    TShellUserInterface shell;
    const TDateTime start = Lite()->ShownFarm()->Cal()->Run().StartDate();
    const int year = DateOf(start).year() + 1;
    const QString noDate = QStringLiteral("31 Feb %1").arg(year);
    const QString noDateMessage = QStringLiteral("'%1' is not a valid date").arg(noDate);
    const QString march = QStringLiteral("15 Mar %1").arg(year);

    const auto mobWizard = [](TFrameLiteWizard& Wizard) {
        return dynamic_cast<TFrameLiteMobWizard*>(&Wizard);
    };
    // The numbers page of new ewes, with their first shearing ticked.
    const auto numbersPage = [mobWizard](TFrameLiteWizard& Wizard) {
        TFrameLiteMobWizard* mob = mobWizard(Wizard);
        ASSERT_NE(mob, nullptr);
        ChooseEntry(*mob->edtStockClass(), QStringLiteral("Ewes"));
        Next(*mob);
        ASSERT_EQ(mob->PageIndex(), 1);
        if (!mob->edtShear(1)->isChecked())
            QTest::mouseClick(mob->edtShear(1), Qt::LeftButton);
        ASSERT_TRUE(mob->edtShearDate(1)->isVisible());
    };
    // The page of their ewe lambs weaned.
    const auto offspringPage = [mobWizard, numbersPage](TFrameLiteWizard& Wizard) {
        numbersPage(Wizard);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        TFrameLiteMobWizard* mob = mobWizard(Wizard);
        TypeOver(mob->edtStartNum(), QStringLiteral("200"));
        Next(*mob);
        ASSERT_EQ(mob->PageIndex(), 2);
        QTest::mouseClick(mob->edtMated(1), Qt::LeftButton);
        Next(*mob);
        ASSERT_EQ(mob->PageIndex(), 3);
    };
    const auto startNum = [mobWizard](TFrameLiteWizard& Wizard) {
        return mobWizard(Wizard)->NewMob().StartNum;
    };
    enum TLeave
    {
        lvTab,
        lvEnter,
        lvNext
    };
    struct TCase
    {
        const char* Category;
        const char* Task;
        std::function<void(TFrameLiteWizard&)> Reach;
        // The field's name on its page; a number panel's editor is in it.
        const char* Field;
        QString Refused;
        // What the message begins with.
        QString Message;
        TLeave Leave;
        QString Typed;
        // What the wizard holds once the typed text is read, as text.
        std::function<QString(TFrameLiteWizard&)> Holds;
    };
    // (The number panels and the date fields are widgets of no meta-object
    // of their own, so a cast tells them.)
    const auto field = [](TFrameLiteWizard& Wizard, const char* Name) -> QLineEdit* {
        for (QWidget* widget : Wizard.findChildren<QWidget*>(QLatin1String(Name))) {
            if (auto* panel = dynamic_cast<TNumPanel*>(widget))
                return panel->Editor();
            if (auto* edit = dynamic_cast<QLineEdit*>(widget))
                return edit;
        }
        return nullptr;
    };
    const TCase cases[] = {
        {"Farm",
         "Edit Farm",
         {},
         "edtStartCover",
         QStringLiteral("99999999"),
         QStringLiteral("\"99999999\" is out of range (at most "),
         lvEnter,
         QStringLiteral("1500"),
         [](TFrameLiteWizard& W) {
             return QString::number(dynamic_cast<TFrameLiteFarmWizard&>(W).StartCover());
         }},
        {"Farm", "Start a New Farm",
         // OK waits for a name.
         [](TFrameLiteWizard& W) {
             TypeOver(dynamic_cast<TFrameLiteFarmWizard&>(W).edtName(), QStringLiteral("Hill Farm"));
         },
         "edtStartYear", QStringLiteral("99999999"), QStringLiteral("\"99999999\" is out of range (at most "),
         lvNext, QStringLiteral("2016"),
         [](TFrameLiteWizard& W) {
             return QString::number(dynamic_cast<TFrameLiteFarmWizard&>(W).StartYear());
         }},
        {"Mobs", "Add", numbersPage, "edtStartNum", QStringLiteral("99999999"),
         QStringLiteral("\"99999999\" is out of range (at most 1000000)"), lvTab, QStringLiteral("77"),
         [startNum](TFrameLiteWizard& W) { return QString::number(startNum(W)); }},
        {"Mobs", "Add", numbersPage, "edtShearDate1", noDate, noDateMessage, lvTab, march,
         [mobWizard](TFrameLiteWizard& W) {
             return FormatDateTime(QStringLiteral("dd mmm yyyy"), mobWizard(W)->NewMob().ShearDate1);
         }},
        {"Mobs", "Add", numbersPage, "edtShearDate1", noDate, noDateMessage, lvNext, march,
         [mobWizard](TFrameLiteWizard& W) {
             return FormatDateTime(QStringLiteral("dd mmm yyyy"), mobWizard(W)->NewMob().ShearDate1);
         }},
        {"Mobs", "Add", offspringPage, "edtNumWeaned", QStringLiteral("1-2"),
         QStringLiteral("\"1-2\" is not a valid number"), lvNext, QStringLiteral("100"),
         [mobWizard](TFrameLiteWizard& W) {
             return QString::number(mobWizard(W)->NewMob().SelOffspring()->Number());
         }},
        {"Blocks",
         "Add",
         {},
         "edtArea",
         QStringLiteral("99999999"),
         QStringLiteral("\"99999999\" is out of range (at most "),
         lvEnter,
         QStringLiteral("120"),
         [field](TFrameLiteWizard& W) { return field(W, "edtArea")->text(); }},
        {"Crops", "Add",
         // The crop's button waits for a name and an area.
         [](TFrameLiteWizard& W) {
             auto& crop = dynamic_cast<TFrameLiteCropWizard&>(W);
             TypeOver(crop.edtName(), QStringLiteral("Turnips"));
             TypeOver(crop.edtArea(), QStringLiteral("10"));
             ASSERT_TRUE(crop.btnNext1()->isEnabled());
         },
         "edtDate1", noDate, noDateMessage, lvEnter, march,
         [](TFrameLiteWizard& W) {
             return FormatDateTime(QStringLiteral("dd mmm yyyy"),
                                   dynamic_cast<TFrameLiteCropWizard&>(W).edtDate1()->Date());
         }},
        {"Supplements",
         "Add",
         {},
         "edtDM",
         QStringLiteral("99999999"),
         QStringLiteral("\"99999999\" is out of range (at most 100)"),
         lvTab,
         QStringLiteral("85"),
         [field](TFrameLiteWizard& W) { return field(W, "edtDM")->text(); }},
    };
    TFarm* farm = Lite()->ShownFarm();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Task) + " " + c.Field + " " + c.Refused.toStdString());
        ClickNodeBeginning(Lite()->TreeViewCategories(), QLatin1String(c.Category));
        ClickNodeBeginning(Lite()->TreeViewTasks(), QLatin1String(c.Task));
        SettleChanges();
        auto* wizard = dynamic_cast<TFrameLiteWizard*>(Lite()->HostedFrame());
        ASSERT_NE(wizard, nullptr);
        if (c.Reach)
            c.Reach(*wizard);
        ASSERT_FALSE(HasFatalFailure());
        QLineEdit* edit = field(*wizard, c.Field);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        const QString before = edit->text();
        // The other fields' texts, which the keys meant for this one must
        // leave alone.
        const auto others = [wizard, edit] {
            QStringList texts;
            for (QLineEdit* other : wizard->findChildren<QLineEdit*>())
                if (other != edit && other->isVisible() && other->isEnabled())
                    texts << other->objectName() + QLatin1Char('=') + other->text();
            return texts;
        };
        const QStringList othersBefore = others();

        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeKeys(edit, c.Refused);
        ASSERT_FALSE(HasFatalFailure());
        QString shown;
        {
            TModalAnswer<QMessageBox> user("the refusal's message", [&](QMessageBox& Box) {
                shown = Box.text();
                QTest::mouseClick(Box.button(QMessageBox::Ok), Qt::LeftButton);
            });
            switch (c.Leave) {
            case lvTab:
                Key(Qt::Key_Tab);
                break;
            case lvEnter:
                Key(Qt::Key_Return);
                break;
            case lvNext:
                Next(*wizard);
                break;
            }
        }
        ASSERT_TRUE(shown.startsWith(c.Message)) << shown.toStdString();
        ASSERT_EQ(Lite()->HostedFrame(), wizard) << "the wizard stays";
        ASSERT_TRUE(Lite()->HostedFrameVisible());
        ASSERT_TRUE(edit->isVisible()) << "on the field's page";
        // The user comes back to the window, as the desktop brings them
        // once the message has gone.
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        ASSERT_TRUE(WaitFor([edit] { return QApplication::focusWidget() == edit; },
                            "the field that refused to have the focus"));
        ASSERT_EQ(edit->text(), before) << "what it held before";
        ASSERT_EQ(edit->selectedText(), before) << "selected, to be typed over";

        TypeKeys(edit, c.Typed);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(others(), othersBefore);
        Key(Qt::Key_Tab);
        SettleChanges();
        EXPECT_EQ(edit->text(), c.Typed);
        EXPECT_EQ(c.Holds(*wizard), c.Typed);

        QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
        SettleChanges();
        ASSERT_FALSE(Lite()->HostedFrameVisible()) << "Cancel closes the wizard";
        EXPECT_EQ(Lite()->ShownFarm(), farm);
    }
}

// What the user typed into a wizard and has not finished is in no farm yet,
// and counts as something to save: Save is offered, and each way of ending
// the session or replacing the farm (Ctrl+Q, the close box, Ctrl+W, Ctrl+O,
// "Close Farm", "Start a New Farm") asks before it drops the wizard; Cancel
// keeps it with what was typed (the program had ended at once, or dropped
// the wizard silently). Save says that it keeps nothing of what a wizard
// holds and writes nothing; once the wizard has finished, Save writes it.
// OK to the question lets the wizard go, and the program ends.
TEST_F(LiteWindow, AWizardNotFinishedIsAskedAboutBeforeItGoes)
{
    const TTempSettings running(rvxLite);
    const QString file = FarmFolder() + QStringLiteral("/standard-farm.rvl");
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl"), file));
    ShowHomeGrid(file);
    TFarm* farm = Lite()->ShownFarm();
    ASSERT_NE(farm, nullptr);
    ASSERT_TRUE(farm->Saved());
    TMob* mob = Lite()->Plan()->Enterprises().Enterprises(0)->Mobs().Mobs(0);
    const QString mobName = mob->Name();
    const std::int32_t number = mob->Events().Initial().Adult().Number();
    ASSERT_NE(number, 77);
    const auto fileBytes = [&file] {
        QFile saved(file);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    };
    const QByteArray written = fileBytes();
    const auto question = [](const char* Task) {
        return QLatin1Char('"') + QLatin1String(Task) +
               QStringLiteral("\" is not finished: what was entered in it is kept only when it finishes. "
                              "Close it and lose what was entered?");
    };

    // Edit Mob with 77 and 70 typed on its numbers page.
    const auto editMob = [&]() -> TFrameEditMob* {
        auto* wizard = OpenMobWizard<TFrameEditMob>(QStringLiteral("Edit Mob"), mobName);
        if (!wizard)
            return nullptr;
        Next(*wizard);
        EXPECT_EQ(wizard->PageIndex(), 1);
        TypeOver(wizard->edtStartNum(), QStringLiteral("77"));
        TypeOver(wizard->edtStartWt(), QStringLiteral("70"));
        return wizard;
    };
    // Edit Farm with a start cover typed.
    const auto editFarm = [&]() -> TFrameEditFarm* {
        ClickNodeBeginning(Lite()->TreeViewCategories(), QStringLiteral("Farm"));
        ClickNode(*Lite()->TreeViewTasks(), QStringLiteral("Edit Farm"));
        auto* wizard = dynamic_cast<TFrameEditFarm*>(Lite()->HostedFrame());
        if (wizard)
            TypeOver(wizard->edtStartCover(), QStringLiteral("1234"));
        return wizard;
    };
    struct TCase
    {
        const char* Way;
        bool Mob;
        std::function<void()> Do;
    };
    const TCase cases[] = {
        {"Ctrl+Q", true, [] { Key(Qt::Key_Q, Qt::ControlModifier); }},
        {"the close box", false, [this] { Window->close(); }},
        {"Ctrl+W", true, [] { Key(Qt::Key_W, Qt::ControlModifier); }},
        {"Ctrl+O", true, [] { Key(Qt::Key_O, Qt::ControlModifier); }},
        {"Close Farm", false, [this] { ClickNode(*Lite()->TreeViewTasks(), QStringLiteral("Close Farm")); }},
        {"Start a New Farm", false,
         [this] { ClickNode(*Lite()->TreeViewTasks(), QStringLiteral("Start a New Farm")); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Way);
        TFrameLiteWizard* wizard = c.Mob ? static_cast<TFrameLiteWizard*>(editMob()) : editFarm();
        ASSERT_NE(wizard, nullptr);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(farm->Saved()) << "nothing is in the farm yet";
        EXPECT_TRUE(Command("btnSave")->isEnabled()) << "what the wizard holds is something to save";

        TMessageBoxUser user(QMessageBox::Cancel);
        c.Do();
        SettleChanges();
        EXPECT_EQ(user.Questions, std::vector<QString>{question(c.Mob ? "Edit Mob" : "Edit Farm")});
        EXPECT_TRUE(Dialogs.Asked.empty()) << "no file is asked for";
        EXPECT_TRUE(Window->isVisible());
        ASSERT_EQ(FarmData().Farms().Count(), 1);
        EXPECT_EQ(Lite()->ShownFarm(), farm);
        ASSERT_EQ(Lite()->HostedFrame(), wizard) << "Cancel keeps the wizard";
        EXPECT_TRUE(Lite()->HostedFrameVisible());
        if (c.Mob) {
            EXPECT_EQ(static_cast<TFrameEditMob*>(wizard)->NewMob().StartNum, 77);
            EXPECT_FLOAT_EQ(static_cast<TFrameEditMob*>(wizard)->NewMob().StartLwt, 70);
        } else {
            EXPECT_EQ(static_cast<TFrameEditFarm*>(wizard)->edtStartCover()->text(), "1234");
        }
        EXPECT_TRUE(Command("btnSave")->isEnabled());

        // The user comes back to the window and cancels the wizard: nothing
        // is left to save.
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
        SettleChanges();
        EXPECT_FALSE(Lite()->HostedFrameVisible());
        EXPECT_FALSE(Command("btnSave")->isEnabled());
    }

    // Ctrl+S with the wizard open keeps nothing of what it holds: it says
    // so and writes nothing, and Save stays offered.
    TFrameEditMob* wizard = editMob();
    ASSERT_NE(wizard, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    {
        TMessageBoxUser user;
        Key(Qt::Key_S, Qt::ControlModifier);
        SettleChanges();
        EXPECT_EQ(user.Messages,
                  std::vector<QString>{QStringLiteral(
                      "\"Edit Mob\" is not finished: what was entered in it is kept only when it "
                      "finishes. Finish it, or cancel it, and then save.")});
        EXPECT_TRUE(user.Questions.empty());
    }
    EXPECT_EQ(fileBytes(), written) << "nothing written";
    ASSERT_EQ(Lite()->HostedFrame(), wizard);
    EXPECT_TRUE(Lite()->HostedFrameVisible());
    EXPECT_TRUE(Command("btnSave")->isEnabled());
    // Finished, the wizard's numbers are the farm's, and Save writes them.
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    for (int page = 0; page < 8 && Lite()->HostedFrameVisible(); ++page) {
        Next(*wizard);
        SettleChanges();
    }
    ASSERT_FALSE(Lite()->HostedFrameVisible());
    EXPECT_EQ(mob->Events().Initial().Adult().Number(), 77);
    EXPECT_FALSE(farm->Saved());
    {
        TMessageBoxUser user;
        Key(Qt::Key_S, Qt::ControlModifier);
        SettleChanges();
        EXPECT_TRUE(user.Messages.empty());
    }
    EXPECT_TRUE(farm->Saved());
    EXPECT_FALSE(Command("btnSave")->isEnabled());
    {
        TFarm saved;
        saved.LoadFromFile(file);
        EXPECT_EQ(saved.Plans()
                      .ActualOrPlan()
                      ->Enterprises()
                      .Enterprises(0)
                      ->Mobs()
                      .Mobs(0)
                      ->Events()
                      .Initial()
                      .Adult()
                      .Number(),
                  77);
    }

    // OK lets the wizard go, and with nothing else to save the program
    // ends.
    ASSERT_NE(editFarm(), nullptr);
    ASSERT_FALSE(HasFatalFailure());
    TMessageBoxUser user(QMessageBox::Ok);
    Key(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(user.Questions, std::vector<QString>{question("Edit Farm")});
    EXPECT_FALSE(Window->isVisible());
}

// A click in the view's trees that would drop a wizard holding what the
// user typed (another category, another add task, another object, a
// screen) asks first, as the file commands do (the wizard had gone at once,
// and what was typed with it). Cancel keeps the wizard with what was typed
// and the trees on its category; OK lets it go, and the click goes on.
TEST_F(LiteWindow, AClickThatWouldDropAWizardAsksFirst)
{
    StartOnSample();
    ASSERT_FALSE(HasFatalFailure());
    TFrameRuveloLite& view = *Lite();
    TPlan& plan = *view.Plan();
    const QString mobName = plan.Enterprises().Enterprises(0)->Mobs().Mobs(0)->Name();
    const auto nodeBeginning = [](const QTreeWidget& Tree, const QString& Text) {
        for (const QString& node : TFrameRuveloLite::NodeTexts(&Tree))
            if (node.trimmed().startsWith(Text))
                return node.trimmed();
        return QString();
    };
    const auto categoryShown = [&view] {
        const QTreeWidgetItem* item = view.TreeViewCategories()->currentItem();
        return item ? item->text(0).trimmed() : QString();
    };
    // Opens the wizard of the category's task and types into its first
    // field; gives the field.
    const auto open = [&](const char* Category, const char* Task, const QString& Typed) -> QLineEdit* {
        ClickNodeBeginning(view.TreeViewCategories(), QLatin1String(Category));
        ClickNodeBeginning(view.TreeViewTasks(), QLatin1String(Task));
        SettleChanges();
        QLineEdit* field = nullptr;
        if (auto* crop = dynamic_cast<TFrameNewCrop*>(view.HostedFrame()))
            field = crop->edtName();
        else if (auto* mob = dynamic_cast<TFrameNewMob*>(view.HostedFrame()))
            field = mob->edtName();
        else if (auto* farm = dynamic_cast<TFrameEditFarm*>(view.HostedFrame()))
            field = farm->edtStartCover();
        if (field)
            TypeOver(field, Typed);
        return field;
    };
    struct TCase
    {
        const char* Click;
        const char* Category;
        const char* Task;
        QString Typed;
        std::function<void()> Do;
        // The click went on.
        std::function<bool()> Done;
    };
    const TCase cases[] = {
        {"the Farm category", "Crops", "Add", QStringLiteral("Turnip"),
         [&] { ClickNodeBeginning(view.TreeViewCategories(), QStringLiteral("Farm")); },
         [&] { return view.SelCategory() == lcFarms && !view.HostedFrameVisible(); }},
        {"the add task again", "Crops", "Add", QStringLiteral("Turnip"),
         [&] { ClickNodeBeginning(view.TreeViewTasks(), QStringLiteral("Add")); },
         [&] {
             auto* crop = dynamic_cast<TFrameNewCrop*>(view.HostedFrame());
             return crop && view.HostedFrameVisible() && crop->edtName()->text().isEmpty();
         }},
        {"a mob in the objects tree", "Mobs", "Add", QStringLiteral("Hoggets"),
         [&] { ClickNodeBeginning(view.TreeViewObjects(), mobName); },
         [&] {
             return view.SubObject() && view.SubObject()->Name() == mobName && !view.HostedFrameVisible();
         }},
        {"a screen", "Farm", "Edit Farm", QStringLiteral("1234"),
         [&] { ClickNodeBeginning(view.TreeViewScreens(), QStringLiteral("Pasture")); },
         [&] { return view.HostedFrameVisible() && !dynamic_cast<TFrameLiteWizard*>(view.HostedFrame()); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Click);
        ClickNodeBeginning(view.TreeViewCategories(), QLatin1String(c.Category));
        const QString task = nodeBeginning(*view.TreeViewTasks(), QLatin1String(c.Task));
        ASSERT_FALSE(task.isEmpty());
        QLineEdit* field = open(c.Category, c.Task, c.Typed);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(field, nullptr);
        TFrameDisplay* wizard = view.HostedFrame();
        const TLiteCategory category = view.SelCategory();
        const QString categoryNode = categoryShown();
        const QString question = QLatin1Char('"') + task +
                                 QStringLiteral("\" is not finished: what was entered in it is kept only "
                                                "when it finishes. Close it and lose what was entered?");
        {
            TMessageBoxUser user(QMessageBox::Cancel);
            c.Do();
            SettleChanges();
            EXPECT_EQ(user.Questions, std::vector<QString>{question});
        }
        ASSERT_EQ(view.HostedFrame(), wizard) << "Cancel keeps the wizard";
        EXPECT_TRUE(view.HostedFrameVisible());
        EXPECT_EQ(field->text(), c.Typed) << "with what was typed";
        EXPECT_EQ(view.SelCategory(), category);
        EXPECT_EQ(categoryShown(), categoryNode) << "the tree shows the wizard's category";
        EXPECT_FALSE(c.Done());

        // The user goes on in the wizard, and then clicks again.
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        TypeOver(field, c.Typed + QLatin1Char('s'));
        ASSERT_FALSE(HasFatalFailure());
        {
            TMessageBoxUser user(QMessageBox::Ok);
            c.Do();
            SettleChanges();
            EXPECT_EQ(user.Questions, std::vector<QString>{question});
        }
        EXPECT_TRUE(c.Done()) << "OK lets the wizard go, and the click goes on";
        EXPECT_TRUE(FarmData().Farms().Farms(0)->Saved()) << "nothing of the wizard is in the farm";
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        ClickNodeBeginning(view.TreeViewCategories(), QStringLiteral("Farm"));
        SettleChanges();
        ClickScreen(view, QStringLiteral("Home"));
        SettleChanges();
    }
}

// An Undo that takes the farm back to what was saved leaves nothing to
// save, whatever the edit: a drag on a mob's Live Weights graph (its step
// holds the mob alone, and Save had stayed lit and Exit asked) or a weight
// typed into the home grid. The user goes on: the next edit is something
// to save again, and its Undo greys Save too; Exit then asks nothing.
TEST_F(LiteWindow, AnUndoBackToWhatWasSavedLeavesNothingToSave)
{
    const TTempSettings running(rvxLite);
    const QString file = FarmFolder() + QStringLiteral("/standard-farm.rvl");
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl"), file));
    TFrameRuveloLiteGrid& home = ShowHomeGrid(file);
    TFarm* farm = Lite()->ShownFarm();
    ASSERT_NE(farm, nullptr);
    ASSERT_FALSE(Command("btnSave")->isEnabled()) << "the farm is as its file holds it";
    const int row = RowOf(home, lrWeight);
    auto* mob = dynamic_cast<TMob*>(home.GridData().GetObject(row));
    ASSERT_NE(mob, nullptr);
    const TMonthList& months = farm->Cal()->Display().Months();
    ASSERT_GE(months.Count(), 12);
    const int code = months.Months(6)->Code();
    // The mob's weight at the start of each month shown.
    const auto weights = [mob, &months] {
        std::vector<float> starts;
        for (int i = 0; i < months.Count(); ++i)
            starts.push_back(mob->MobPeriods().GetMonthByCode(months.Months(i)->Code(), 0)->StartLiveWt());
        return starts;
    };
    const std::vector<float> before = weights();

    const auto dragWeight = [&] {
        ClickCell(home, row, TFrameRuveloLiteGrid::FirstMonthCol + 6);
        SettleChanges();
        auto* graph = dynamic_cast<TFrameLiveWeights1*>(home.GraphFrame());
        ASSERT_NE(graph, nullptr) << "the weight row shows the Live Weights graph";
        EXPECT_FALSE(farm->HasChangesToSave()) << "showing the graph is no edit";
        TDragPanel& panel = *graph->pltLwt();
        panel.grab();
        TDragHandle* handle = nullptr;
        for (int i = 0; i < panel.Handles().Count() && !handle; ++i)
            if (panel.Handles().Handles(i)->Code() == code)
                handle = panel.Handles().Handles(i);
        ASSERT_NE(handle, nullptr);
        const QPoint from(handle->X(), handle->Y());
        const QPoint to(from.x(), from.y() - 30);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&panel, from + (to - from) * step / 4);
        ASSERT_TRUE(graph->Dragging());
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, to);
        SettleChanges();
    };
    const auto typeWeight = [&] {
        TypeIntoCell(home, row, TFrameRuveloLiteGrid::FirstMonthCol + 6,
                     QString::number(std::lround(before[6]) + 20));
    };
    const struct
    {
        const char* Edit;
        std::function<void()> Do;
    } cases[] = {
        {"a drag on the Live Weights graph", dragWeight},
        {"a weight typed into the home grid", typeWeight},
        {"a drag again", dragWeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edit);
        c.Do();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(weights(), before);
        ASSERT_TRUE(Command("btnSave")->isEnabled()) << "the edit is something to save";
        Key(Qt::Key_Z, Qt::ControlModifier);
        SettleChanges();
        EXPECT_EQ(weights(), before) << "the figures return";
        EXPECT_FALSE(farm->HasChangesToSave());
        EXPECT_FALSE(Command("btnSave")->isEnabled()) << "back to what was saved";
    }
    TMessageBoxUser user;
    Key(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(user.Questions.empty()) << user.Questions.front().toStdString();
    EXPECT_FALSE(Window->isVisible());
}

// A month dragged on a mob's live-weight graph under the home grid is
// anchored while the graph shows that mob: a later drag of a later month
// changes no gain up to it, also after a refresh that shows the mob again
// in a graph made anew (an undo, a save, another row of the mob and back).
// The graph given another mob frees them.
TEST_F(LiteWindow, AMonthDraggedOnTheLiveWeightGraphStaysAnchoredWhileItsMobIsShown)
{
    const TTempSettings running(rvxLite);
    const QString file = FarmFolder() + QStringLiteral("/standard-farm.rvl");
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl"), file));
    TFrameRuveloLiteGrid& home = ShowHomeGrid(file);
    TFarm* farm = Lite()->ShownFarm();
    ASSERT_NE(farm, nullptr);
    // The gains shown beside the weights, as Show ticks them.
    QTest::mouseClick(home.btnShow(), Qt::LeftButton);
    auto* gains = home.findChild<QCheckBox*>(QStringLiteral("cbxGain"));
    ASSERT_NE(gains, nullptr);
    QTest::mouseClick(gains, Qt::LeftButton);
    QTest::mouseClick(home.btnShow(), Qt::LeftButton);
    SettleChanges();
    const int weightRow = RowOf(home, lrWeight);
    auto* mob = dynamic_cast<TMob*>(home.GridData().GetObject(weightRow));
    ASSERT_NE(mob, nullptr);
    const int gainRow = ShownMobRow(home, *mob, lrGain);
    const int numberRow = ShownMobRow(home, *mob, lrNumber);
    ASSERT_GE(gainRow, 0);
    ASSERT_GE(numberRow, 0);
    TMob* other = nullptr;
    int otherRow = -1;
    for (int r = 0; r < home.GridData().RowCount() && !other; ++r)
        if (home.GridData().GetRowType(r) == lrWeight && home.GridData().GetObject(r) != mob) {
            other = dynamic_cast<TMob*>(home.GridData().GetObject(r));
            otherRow = r;
        }
    ASSERT_NE(other, nullptr);
    const TMonthList& months = farm->Cal()->Display().Months();
    ASSERT_EQ(months.Count(), 12);
    int november = -1;
    int february = -1;
    for (int i = 0; i < months.Count(); ++i) {
        const int month = MonthOfCode(months.Months(i)->Code());
        if (month == 11)
            november = i;
        else if (month == 2)
            february = i;
    }
    ASSERT_GE(november, 1);
    ASSERT_GT(february, november);
    const auto codeOf = [&months](int Month) { return months.Months(Month)->Code(); };

    // The live-weight graph of the row clicked, and its handle of a month.
    const auto graphOf = [&](int Row) -> TFrameLiveWeights1* {
        ClickCell(home, Row, TFrameRuveloLiteGrid::FirstMonthCol);
        SettleChanges();
        return dynamic_cast<TFrameLiveWeights1*>(home.GraphFrame());
    };
    const auto handleOf = [](TFrameLiveWeights1& Graph, int Code) -> TDragHandle* {
        TDragPanel& panel = *Graph.pltLwt();
        panel.grab();
        for (int i = 0; i < panel.Handles().Count(); ++i)
            if (panel.Handles().Handles(i)->Code() == Code)
                return panel.Handles().Handles(i);
        return nullptr;
    };
    // A month's handle dragged up or down by Pixels, as the mouse drags it.
    const auto drag = [&](int Month, int Pixels) {
        TFrameLiveWeights1* graph = graphOf(weightRow);
        ASSERT_NE(graph, nullptr) << "the weight row shows the Live Weights graph";
        TDragHandle* handle = handleOf(*graph, codeOf(Month));
        ASSERT_NE(handle, nullptr);
        TDragPanel& panel = *graph->pltLwt();
        const QPoint from(handle->X(), handle->Y());
        const QPoint to(from.x(), from.y() + Pixels);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&panel, from + (to - from) * step / 4);
        ASSERT_TRUE(graph->Dragging());
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, to);
        SettleChanges();
    };
    // The mob's gains of the months before November, as the home grid
    // shows them: what a drag of November set, and a drag of a later month
    // leaves alone while November is anchored. (The weights follow them;
    // on this long-term farm the year's end, the ewes' pregnancy carried
    // round to the start, moves them all a little too.)
    const auto upToNovember = [&] {
        QStringList cells;
        for (int i = 0; i < november; ++i)
            cells << CellText(home, gainRow, TFrameRuveloLiteGrid::FirstMonthCol + i);
        return cells;
    };
    const auto februaryWeight = [&] {
        return CellText(home, weightRow, TFrameRuveloLiteGrid::FirstMonthCol + february);
    };
    const auto novemberAnchored = [&] {
        TFrameLiveWeights1* graph = graphOf(weightRow);
        TDragHandle* handle = graph ? handleOf(*graph, codeOf(november)) : nullptr;
        return handle && handle->Selected();
    };

    const QStringList before = upToNovember();
    drag(november, 12);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList dragged = upToNovember();
    ASSERT_NE(dragged, before) << "the drag moved November";
    ASSERT_TRUE(novemberAnchored());
    const struct
    {
        const char* Between;
        std::function<void()> Do;
    } cases[] = {
        {"nothing", [] {}},
        {"an undo of the last drag",
         [&] {
             Key(Qt::Key_Z, Qt::ControlModifier);
             SettleChanges();
         }},
        {"the mob's number row and back",
         [&] {
             ClickCell(home, numberRow, TFrameRuveloLiteGrid::FirstMonthCol);
             SettleChanges();
             ASSERT_EQ(dynamic_cast<TFrameLiveWeights1*>(home.GraphFrame()), nullptr);
         }},
        {"a save",
         [&] {
             Key(Qt::Key_S, Qt::ControlModifier);
             SettleChanges();
             EXPECT_FALSE(farm->HasChangesToSave());
         }},
    };
    // February goes up and down in turns, within what the feed allows.
    int up = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Between);
        c.Do();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(upToNovember(), dragged);
        EXPECT_TRUE(novemberAnchored()) << "November is anchored";
        const QString feb = februaryWeight();
        drag(february, ++up % 2 == 1 ? -20 : 20);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(februaryWeight(), feb) << "the drag moved February";
        EXPECT_EQ(upToNovember(), dragged) << "the gains up to November stay";
    }

    // Given another mob, the graph frees the first mob's months when it
    // shows it again.
    ASSERT_NE(graphOf(otherRow), nullptr);
    ASSERT_EQ(dynamic_cast<TFrameLiveWeights1*>(home.GraphFrame())->Mob(), other);
    EXPECT_FALSE(novemberAnchored());
}

// A number the home grid refuses stores nothing: Save is not offered for
// it, and Exit has nothing to ask (Save had stayed offered while Exit asked
// nothing).
TEST_F(LiteWindow, ANumberRefusedLeavesNothingToSave)
{
    const TTempSettings running(rvxLite);
    const QString file = FarmFolder() + QStringLiteral("/standard-farm.rvl");
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl"), file));
    TFrameRuveloLiteGrid& home = ShowHomeGrid(file);
    TFarm* farm = Lite()->ShownFarm();
    ASSERT_NE(farm, nullptr);
    TFairReport& grid = *home.FairReport();
    const int row = RowOf(home, lrNumber);
    ClickCell(home, row, TFrameRuveloLiteGrid::FirstMonthCol + 1);
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    EXPECT_FALSE(Command("btnSave")->isEnabled());
    for (const char digit : {'9', '9', '9', '9', '9', '9', '9', '9'})
        Key(static_cast<Qt::Key>(digit));
    EXPECT_TRUE(Command("btnSave")->isEnabled()) << "offered while it is typed";
    {
        TMessageBoxUser user;
        Key(Qt::Key_Return);
        SettleChanges();
        ASSERT_EQ(user.Messages.size(), 1u);
        EXPECT_TRUE(user.Messages.front().startsWith(QStringLiteral("\"99999999\" is out of range")));
    }
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    SettleChanges();
    EXPECT_TRUE(farm->Saved()) << "nothing stored";
    EXPECT_FALSE(Command("btnSave")->isEnabled()) << "nothing to save";
    EXPECT_FALSE(Command("itmSave")->isEnabled());

    TMessageBoxUser user;
    Key(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    EXPECT_TRUE(user.Questions.empty());
    EXPECT_TRUE(user.Messages.empty());
    EXPECT_FALSE(Window->isVisible());
}

// A farm saved as "farm.rvl" is named so in the window's title and in the
// question at exit: on this system "Farm.rvl", which they showed, is
// another file.
TEST_F(LiteWindow, TheWindowNamesTheFileAsItIsOnDisk)
{
    const TTempSettings running(rvxLite);
    const QString file = FarmFolder() + QStringLiteral("/standard-farm.rvl");
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl"), file));
    TFrameRuveloLiteGrid& home = ShowHomeGrid(file);
    const QString saveAs = FarmFolder() + QStringLiteral("/farm.rvl");
    Dialogs.Answers = {saveAs};
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    SettleChanges();
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    EXPECT_TRUE(QFile::exists(saveAs));
    EXPECT_FALSE(QFile::exists(FarmFolder() + QStringLiteral("/Farm.rvl")));
    EXPECT_EQ(Window->windowTitle(), ProductInfo().Name() + QStringLiteral(" - farm.rvl"));

    // A rate typed, and the question names the file.
    const int row = RowOf(home, lrPGR);
    ClickCell(home, row, TFrameRuveloLiteGrid::FirstMonthCol);
    Key(Qt::Key_4);
    Key(Qt::Key_Return);
    SettleChanges();
    ASSERT_FALSE(Lite()->ShownFarm()->Saved());
    TMessageBoxUser user(QMessageBox::Cancel);
    Key(Qt::Key_Q, Qt::ControlModifier);
    SettleChanges();
    EXPECT_EQ(user.Questions, std::vector<QString>{QStringLiteral("Save farm.rvl first?")});
    EXPECT_TRUE(Window->isVisible());
}

// The home grid's selected cell stays with its row: a group shown or
// hidden above it moves the row, and the cell moves with it, the row shown
// current and graphed, and a number typed goes into it; its own group
// hidden takes the selection away with the row.
TEST_F(LiteWindow, TheHomeGridsSelectedCellStaysWithItsRow)
{
    const TTempSettings running(rvxLite);
    TFrameRuveloLiteGrid& home = ShowHomeGrid();
    TFairReport& grid = *home.FairReport();
    TLiteData& data = home.GridData();
    // The group buttons down for the groups shown, as a refresh sets them.
    home.Refresh();
    SettleChanges();
    for (int i = 0; i < home.ButtonBar()->Count(); ++i)
        ASSERT_EQ(home.ButtonBar()->Items(i)->Down(), data.Groups(i)->Selected()) << i;
    TPlan& plan = *Lite()->Plan();
    TEnterprise& store = *plan.Enterprises().Enterprises(0);
    ASSERT_GE(store.Mobs().Count(), 3);
    TMob* const kept = store.Mobs().Mobs(store.Mobs().Count() - 1);
    constexpr int August = TFrameRuveloLiteGrid::FirstMonthCol + 1;
    const auto pressGroup = [&home](const QString& Caption) {
        TButtonBar& bar = *home.ButtonBar();
        for (int i = 0; i < bar.Count(); ++i)
            if (bar.Items(i)->Caption() == Caption) {
                QTest::mouseClick(bar.Items(i), Qt::LeftButton);
                SettleChanges();
                return;
            }
        ADD_FAILURE() << "no group button " << Caption.toStdString();
    };
    struct TCase
    {
        const char* What;
        std::function<void()> Do;
        // The row stays shown, and the cell with it.
        bool Stays;
    };
    const TCase cases[] = {
        {"the pasture hidden above it", [&] { pressGroup(QStringLiteral("Pasture")); }, true},
        {"the pasture shown again above it", [&] { pressGroup(QStringLiteral("Pasture")); }, true},
        {"its own group hidden", [&] { pressGroup(store.Name()); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const int before = ShownMobRow(home, *kept, lrWeight);
        ASSERT_GE(before, 0);
        ClickCell(home, before, August);
        ASSERT_EQ(grid.SelRow(), before);
        ASSERT_EQ(home.SubObject(), kept);
        c.Do();
        ASSERT_FALSE(HasFatalFailure());
        if (!c.Stays) {
            EXPECT_EQ(grid.SelRow(), -1) << "the selection went with its row";
            EXPECT_NE(home.SubObject(), kept);
            if (home.GraphFrame()) {
                EXPECT_NE(home.GraphFrame()->SelObject(), kept);
            }
            continue;
        }
        const int row = grid.SelRow();
        ASSERT_GE(row, 0) << "the cell is still selected";
        EXPECT_EQ(data.GetObject(row), kept) << "on its own row";
        EXPECT_EQ(data.GetRowType(row), lrWeight);
        EXPECT_EQ(grid.SelCol(), August);
        EXPECT_EQ(home.SubObject(), kept) << "which is the row shown current";
        ASSERT_NE(home.GraphFrame(), nullptr);
        EXPECT_EQ(home.GraphFrame()->SelObject(), kept) << "and graphed";
        // A number typed goes into that cell, which is still being typed in
        // between the keys: the group buttons leave the keys to the grid.
        ASSERT_EQ(QApplication::focusWidget(), &grid);
        // A weight near the one it has, which the mob keeps as typed.
        const double typed = std::round(kept->MonthlyEndWeight(data.MonthCode(August))) + 1;
        const QString text = QString::number(typed, 'f', 0);
        Key(Qt::Key(text.at(0).toLatin1()));
        TypeKeys(grid.Editor().EditBox(), text.mid(1));
        ASSERT_FALSE(HasFatalFailure());
        Key(Qt::Key_Return);
        SettleChanges();
        EXPECT_NEAR(kept->MonthlyEndWeight(data.MonthCode(August)), typed, 0.05);
    }
}

// The sample's store ewes given the name of their enterprise's ewe lambs,
// which would have the ewes wean their own lambs into themselves, in each
// way the Lite view names a mob: renamed in place in the objects tree, in
// Edit Mob's first page, and a mob added under the name. Each is refused
// with a message naming the mob that has the name, and the farm is as it
// was.
TEST_F(LiteWindow, ANameAnotherMobOfTheEnterpriseHasIsRefusedInEveryWayOfNamingAMob)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    TPlan& plan = *Lite()->Plan();
    const QStringList dump = Dump(plan);
    TMob* ewes = MobNamed(plan, QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    const QString taken = QStringLiteral("Another mob of ") + ewes->Enterprise()->Name();
    const auto refused = [&](const char* How) {
        SCOPED_TRACE(How);
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages().front().startsWith(taken)) << Messages().front().toStdString();
        EXPECT_TRUE(Messages().front().contains(QStringLiteral("\"Ewe Lambs\"")));
        UI.Entries.clear();
        EXPECT_EQ(ewes->Name(), QStringLiteral("Ewes"));
    };

    ClickNodeBeginning(Lite()->TreeViewCategories(), QStringLiteral("Mobs"));
    QTreeWidget* tree = Lite()->TreeViewObjects();
    ClickTreeNode(*tree, QStringLiteral("Ewes"), Qt::RightButton);
    ASSERT_EQ(Lite()->SubObject(), static_cast<TStoreObject*>(ewes));
    QMenu* menu = Lite()->OpenedMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(WaitForExposed(menu));
    QAction* rename = menu->findChild<QAction*>(QStringLiteral("itmRename"));
    ASSERT_NE(rename, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(rename).center());
    auto* editor = tree->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the node is edited in place";
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == editor; }, "the editor has the focus"));
    Key(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(editor, QStringLiteral("Ewe Lambs"));
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !Messages().isEmpty(); }, "the message"));
    refused("renamed in the tree");
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Ewes")) << "the node shows the name kept";

    auto* edit = OpenMobWizard<TFrameEditMob>(QStringLiteral("Edit Mob"), QStringLiteral("Ewes"));
    ASSERT_NE(edit, nullptr);
    TypeOver(edit->edtName(), QStringLiteral("Ewe Lambs"));
    Next(*edit);
    refused("Edit Mob");
    EXPECT_EQ(edit->PageIndex(), 0) << "the page stays for another name";
    EXPECT_EQ(QApplication::focusWidget(), edit->edtName());
    // Another name goes on, and the wizard closes without a change.
    TypeKeys(edit->edtName(), QStringLiteral("Ewes"));
    Next(*edit);
    EXPECT_EQ(edit->PageIndex(), 1);
    edit->btnCancel1()->click();
    SettleChanges();

    auto* add = OpenMobWizard<TFrameNewMob>(QStringLiteral("Add another Mob"));
    ASSERT_NE(add, nullptr);
    ChooseEntry(*add->edtEnterprise(), ewes->Enterprise()->Name());
    ChooseEntry(*add->edtStockClass(), QStringLiteral("Ewes"));
    TypeOver(add->edtName(), QStringLiteral("Ewe Lambs"));
    Next(*add);
    refused("a mob added");
    EXPECT_EQ(add->PageIndex(), 0);
    add->btnCancel1()->click();
    SettleChanges();

    EXPECT_TRUE(Dump(plan) == dump) << "no figure moves";
}

// Every mob of the sample in Edit Mob: no page of young offers a mob whose
// events carry the weaning of the mob's matings (the mob that holds the
// dams at weaning, through any ageing), nor the edited mob; the wizard is
// cancelled each time and the farm is as it was.
TEST_F(LiteWindow, NoPageOfYoungOffersAMobThatHoldsTheirDams)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    TPlan& plan = *Lite()->Plan();
    const QStringList dump = Dump(plan);
    std::vector<TMob*> all;
    for (int e = 0; e < plan.Enterprises().Count(); ++e)
        for (int m = 0; m < plan.Enterprises().Enterprises(e)->Mobs().Count(); ++m)
            all.push_back(plan.Enterprises().Enterprises(e)->Mobs().Mobs(m));
    // The mobs whose events carry a weaning of the mating.
    const auto carriers = [&all](const TMating* Mating) {
        std::set<TMob*> mobs;
        for (TMob* mob : all)
            for (int i = 0; i < mob->Events().Count(); ++i)
                if (auto* out = dynamic_cast<TTransferOut*>(mob->Events().Events(i));
                    out && !out->IsNull() && out->Mating() == Mating)
                    mobs.insert(mob);
        return mobs;
    };
    int pages = 0;
    ClickNodeBeginning(Lite()->TreeViewCategories(), QStringLiteral("Mobs"));
    const int nodes = Lite()->TreeViewObjects()->topLevelItemCount();
    for (int n = 0; n < nodes; ++n) {
        ClickNodeBeginning(Lite()->TreeViewCategories(), QStringLiteral("Mobs"));
        QTreeWidget& tree = *Lite()->TreeViewObjects();
        QTreeWidgetItem* node = tree.topLevelItem(n);
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree.visualItemRect(node).center());
        SettleChanges();
        auto* mob = dynamic_cast<TMob*>(Lite()->SubObject());
        if (!mob)
            continue;
        SCOPED_TRACE(mob->Name().toStdString());
        for (TMob* other : all)
            other->Periods().ForceRun(false);
        ClickNodeBeginning(Lite()->TreeViewTasks(), QStringLiteral("Edit Mob"));
        QPointer<TFrameEditMob> edit = dynamic_cast<TFrameEditMob*>(Lite()->HostedFrame());
        ASSERT_TRUE(edit);
        for (int page = 0; page < 3 && edit->PageIndex() < 3; ++page) {
            if (edit->btnNext1()->text() != QStringLiteral("Next >>"))
                break;
            Next(*edit);
            ASSERT_TRUE(edit);
        }
        std::set<TMob*> dams{mob};
        for (const TShownMating* shown : {&edit->NewMob().Shown1, &edit->NewMob().Shown2})
            if (shown->Mating)
                dams.merge(carriers(shown->Mating));
        for (int group = 0; edit->PageIndex() == 3 && group < 8; ++group) {
            ++pages;
            for (TMob* holder : dams)
                EXPECT_FALSE(edit->edtMobs()->Items().contains(holder->Name()))
                    << holder->Name().toStdString() << " offered in "
                    << edit->edtMobs()->Items().join(QLatin1Char('|')).toStdString();
            if (edit->btnNext1()->text() != QStringLiteral("Next >>"))
                break;
            Next(*edit);
            ASSERT_TRUE(edit);
        }
        edit->btnCancel1()->click();
        SettleChanges();
    }
    EXPECT_GE(pages, 3);
    EXPECT_TRUE(Dump(plan) == dump) << "nothing was saved";
}

// The young are never weaned into their dams' own mob. The sample's ewe
// lambs, mated during the year, are not offered as the mob their lambs are
// weaned into; and the store ewes' ewe lambs weaned into a new mob cannot
// take the ewes' name, nor the name of another mob of the enterprise: each
// refused with a message, the name proposed is kept, and the mob made
// under it holds the lambs while the ewes hold none of them.
TEST_F(LiteWindow, TheYoungAreNeverWeanedIntoTheirDamsOwnMob)
{
    const TTempSettings running(rvxLite);
    StartOnSample();
    TPlan& plan = *Lite()->Plan();

    auto* lambs = OpenMobWizard<TFrameEditMob>(QStringLiteral("Edit Mob"), QStringLiteral("Ewe Lambs"));
    ASSERT_NE(lambs, nullptr);
    Next(*lambs);
    Next(*lambs);
    ASSERT_EQ(lambs->PageIndex(), 2);
    if (!lambs->edtMated(2)->isChecked())
        QTest::mouseClick(lambs->edtMated(2), Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, lambs->edtMated(2)->height() / 2));
    ASSERT_TRUE(lambs->edtMated(2)->isChecked());
    // Mated early, to wean within the year.
    TypeKeysInto(*lambs->edtMateDate(2), QStringLiteral("01 Aug 2012"));
    Key(Qt::Key_Tab);
    ASSERT_EQ(lambs->edtWeanDateN(2)->text(), QStringLiteral("01 May 2013"));
    Next(*lambs);
    ASSERT_EQ(lambs->PageIndex(), 3) << "the lambs' young are weaned within the year";
    EXPECT_FALSE(lambs->edtMobs()->Items().contains(QStringLiteral("Ewe Lambs")))
        << lambs->edtMobs()->Items().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lambs->edtMobs()->Items().contains(QStringLiteral("Ewe Hoggets")))
        << "another mob of the enterprise is";
    lambs->btnCancel1()->click();
    SettleChanges();

    TMob* ewes = MobNamed(plan, QStringLiteral("Ewes"));
    ASSERT_NE(ewes, nullptr);
    auto* edit = OpenMobWizard<TFrameEditMob>(QStringLiteral("Edit Mob"), QStringLiteral("Ewes"));
    ASSERT_NE(edit, nullptr);
    for (int page = 0; page < 3; ++page)
        Next(*edit);
    ASSERT_EQ(edit->PageIndex(), 3);
    ASSERT_EQ(edit->lblOffspring()->text(), "Female Lambs");
    EXPECT_FALSE(edit->edtMobs()->Items().contains(QStringLiteral("Ewes")));
    ChooseEntry(*edit->edtMobs(), QStringLiteral("<New Ewe Lambs Mob>"));
    const QString proposed = edit->edtMobName()->Text();
    ASSERT_EQ(proposed, QStringLiteral("Ewe Lambs 2"));
    for (const char* name : {"Ewes", "Ewe Hoggets"}) {
        SCOPED_TRACE(name);
        UI.Entries.clear();
        TypeOver(edit->edtMobName()->Editor(), QLatin1String(name));
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(
            Messages().front().contains(QStringLiteral("\"") + QLatin1String(name) + QStringLiteral("\"")))
            << Messages().front().toStdString();
        EXPECT_EQ(edit->edtMobName()->Text(), proposed);
        EXPECT_EQ(edit->NewMob().SelOffspring()->Name(), proposed);
    }
    UI.Entries.clear();
    Next(*edit);
    while (edit->PageIndex() == 3 && edit->btnNext1()->text() == QStringLiteral("Next >>"))
        Next(*edit);
    ASSERT_EQ(edit->btnNext1()->text(), QStringLiteral("Create Mobs"));
    Next(*edit);
    SettleChanges();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    TMob* young = MobNamed(plan, proposed);
    ASSERT_NE(young, nullptr);
    EXPECT_GT(young->MobPeriods().Periods(young->MobPeriods().Count() - 1)->Number(), 0);
    // The ewe lambs go to their mob, none into the ewes.
    bool weaned = false;
    for (int i = 0; i < ewes->Events().Count(); ++i) {
        TMobEvent* event = ewes->Events().Events(i);
        if (auto* out = dynamic_cast<TTransferOut*>(event); out && !out->IsNull() &&
                                                            out->Source() == dpsOffspringFemale &&
                                                            out->Dest().Mob().Target() == young)
            weaned = true;
        if (auto* in = dynamic_cast<TTransferIn*>(event)) {
            EXPECT_NE(in->Source().Mob().Target(), ewes) << "nothing arrives in the ewes from themselves";
        }
    }
    EXPECT_TRUE(weaned);
}
