#include "core/app/ProgramVersion.h"
#include "core/farm/General.h"
#include "core/tests/TempSettings.h"
#include "finance/dump/DataDump.h"
#include "lite/FrameLiteFarmSummary.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteData.h"
#include "lite/LiteGroup.h"
#include "lite/LiteViews.h"
#include "lite/RuveloLiteSplash.h"
#include "lite/tests/LiteTesting.h"
#include "shell/tests/MainWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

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
    Window->show();
    ASSERT_TRUE(
        WaitFor([this] { return !Window->StartupTimerActive(); }, "the window's start-up timer to run"));
    SettleChanges();
    // The splash goes, as it does after its second and a half, and the
    // window is the user's.
    if (TfrmRuveloLiteSplash* splash = Splash()) {
        splash->Timer1()->start(1);
        ASSERT_TRUE(WaitFor([this] { return !Splash() || !Splash()->isVisible(); }, "the splash to close"));
    }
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
