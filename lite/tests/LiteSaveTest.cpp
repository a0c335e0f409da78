// Saving in the Lite view: what the user made is kept or, when the save
// leaves it out, the user is told first; and whatever a save frees, the
// window goes on without it.

#include "controls/FairReport.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/tests/TypeText.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Recovery.h"
#include "core/stream/Stream.h"
#include "core/tests/TempSettings.h"
#include "events/EventList.h"
#include "events/MobEvent.h"
#include "events/dispose/TransferOut.h"
#include "finance/dump/DataDump.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLiteSuppWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/FrameSupp1.h"
#include "lite/FrameSuppReport.h"
#include "lite/LiteViews.h"
#include "lite/tests/LiteTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/Supplement.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/tests/DialogTesting.h"
#include "shell/tests/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString HayBig = QStringLiteral("Hay big");

class LiteSave : public TMainWindowTest
{
protected:
    ~LiteSave() override
    {
        Window.reset();
        FarmData().CloseAll();
    }

    // The window of the Lite edition on a copy of its sample, saved by a
    // user who had put a crop of turnips on its block, as the crop wizard
    // does, which brought the supplement of its harvest, "Generic Crop".
    // Prepare changes the farm further before it is written.
    void OpenSample(const QString& Name, const std::function<void(TFarm&)>& Prepare = {})
    {
        Window.reset();
        FarmData().CloseAll();
        ForgetSteps();
        File = FarmFolder() + QLatin1Char('/') + Name + QStringLiteral(".rvl");
        {
            TFarm farm;
            farm.LoadFromFile(QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl"));
            TPlan& plan = *farm.Plans().ActualOrPlan();
            ASSERT_GT(plan.Blocks().Count(), 0);
            TCrop* crop = plan.Blocks().Blocks(0)->Crops().AddItem();
            crop->SetName(QStringLiteral("Turnips"));
            crop->SetArea(5);
            const TMonthRange& display = farm.Cal()->Display();
            crop->SetDate1(display.StartDate());
            crop->SetDate2(display.Months().Months(1)->EndDate());
            crop->SetFeed(farm.Feeds().GenericFeed());
            plan.Supps().IncludeCrops();
            if (Prepare)
                Prepare(farm);
            farm.SaveToFile(File);
        }
        OpenAgain();
    }

    // The window opened afresh on the file, as the program opens a farm at
    // its start.
    void OpenAgain()
    {
        Window.reset();
        FarmData().CloseAll();
        ForgetSteps();
        Make({File});
        RegisterLiteViews(*Window);
        // The splash, modal while it shows, is no part of what is tested:
        // the keys go to the window from the start.
        Window->Hooks().ShowSplashScreen = {};
        Window->resize(1400, 900);
        Window->show();
        ASSERT_TRUE(WaitFor([this] { return !Window->StartupTimerActive(); }, "the farm to open at start"));
        SettleChanges();
        ASSERT_NE(Lite(), nullptr);
        ASSERT_NE(Lite()->Plan(), nullptr) << Messages().join(QLatin1Char('|')).toStdString();
        UI.Entries.clear();
    }

    TFrameRuveloLite* Lite() const { return dynamic_cast<TFrameRuveloLite*>(Window->FrameDisplay()); }
    TSupplementList& Supps() const { return Lite()->Plan()->Supps(); }
    TSupplement* SuppOf(const QString& Feed) const
    {
        for (int i = 0; i < Supps().Count(); ++i)
            if (Supps().Supps(i)->Feed() && Supps().Supps(i)->Feed()->Name() == Feed)
                return Supps().Supps(i);
        return nullptr;
    }
    QStringList SuppNames() const
    {
        QStringList names;
        for (int i = 0; i < Supps().Count(); ++i)
            names << Supps().Supps(i)->Name();
        return names;
    }
    // The supplements of the farm the file holds.
    QStringList SavedSuppNames() const
    {
        TFarm farm;
        farm.LoadFromFile(File);
        TSupplementList& supps = farm.Plans().ActualOrPlan()->Supps();
        QStringList names;
        for (int i = 0; i < supps.Count(); ++i)
            names << supps.Supps(i)->Name();
        return names;
    }
    QString SuppCategory() const
    {
        return TFrameRuveloLite::NodeTexts(Lite()->TreeViewCategories()).value(lcSupps).trimmed();
    }

    static void ClickNode(QTreeWidget* Tree, const QString& Text, Qt::MouseButton Button = Qt::LeftButton)
    {
        ClickTreeNode(*Tree, Text, Button);
    }
    // Ctrl+S to the field that has the focus, or Save As from the menu.
    void Save(bool As)
    {
        if (As) {
            Dialogs.Answers.push_back(File);
            Command("itmSaveAs")->trigger();
        } else {
            // The window takes the keys when no field has the focus.
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(Command("itmSave")->isEnabled()) << "the farm has changes to save";
            QTest::keyClick(focus ? focus : Window.get(), Qt::Key_S, Qt::ControlModifier);
        }
        SettleChanges();
    }
    // Types into the third month of the object's row in the home grid.
    void TypeIntoRow(const TStoreObject* Object, const QString& Text)
    {
        EnterRow(Object);
        TFairReport& grid = *Lite()->Home()->FairReport();
        TypeIntoCell(grid, grid.SelRow(), TFrameRuveloLiteGrid::FirstMonthCol + 2, Text);
        SettleChanges();
    }
    // Clicks the third month of the object's row in the home grid, as the
    // user enters the row: its graph shows below.
    void EnterRow(const TStoreObject* Object)
    {
        TFrameRuveloLiteGrid& home = *Lite()->Home();
        TLiteData& data = home.GridData();
        int row = -1;
        for (int r = 0; r < data.RowCount() && row < 0; ++r)
            if (data.GetObject(r) == Object)
                row = r;
        ASSERT_GE(row, 0) << "no row of the object";
        // The grid may lay itself out again as the view settles: a click
        // that lands on another row is made again where the row is then.
        TFairReport& grid = *home.FairReport();
        for (int tries = 0; tries < 3; ++tries) {
            grid.grab();
            const QRect r =
                grid.CellRect(*grid.BandOf(0, btData), TFrameRuveloLiteGrid::FirstMonthCol + 2, row, true);
            QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, r.center());
            SettleChanges();
            if (grid.SelRow() == row)
                break;
        }
        ASSERT_EQ(grid.SelRow(), row) << "the row clicked";
    }
    TFrameSupp1* SuppGraph() const { return dynamic_cast<TFrameSupp1*>(Lite()->Home()->GraphFrame()); }
    // Drags the top of the graph's fourth bar up a third of the plot: one
    // step "Edit Plot for " + the supplement, and its month fed more.
    void DragGraph()
    {
        TFrameSupp1* graph = SuppGraph();
        ASSERT_NE(graph, nullptr);
        TSupplement* supp = graph->Supp();
        ASSERT_EQ(Supps().IndexOf(supp) >= 0, true) << "the graph's supplement is the plan's";
        graph->PlotPanel1()->grab();
        ASSERT_GE(graph->Bars().size(), 4u);
        const TSuppBar bar = graph->Bars()[3];
        const float before = supp->FedOut(bar.Code, false);
        const TPlotAxis& left = graph->PlotPanel1()->Plot().AxisLeft();
        const QPoint from(bar.CenterX(), bar.y);
        const QPoint to(from.x(), (left.Position(left.MaxValue()) + 2 * bar.y) / 3);
        QTest::mouseMove(graph->PlotPanel1(), from);
        QTest::mousePress(graph->PlotPanel1(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(graph->PlotPanel1(), to);
        QTest::mouseRelease(graph->PlotPanel1(), Qt::LeftButton, Qt::NoModifier, to);
        EXPECT_GT(supp->FedOut(bar.Code, false), before);
        ASSERT_GT(UndoLog.Count(), 0);
        EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption,
                  QStringLiteral("Edit Plot for ") + supp->Name());
        SettleChanges();
    }
    // The screens and back home, the view refreshed as after a change.
    void ShowScreens()
    {
        ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Farm"));
        for (const char* screen : {"Supplements", "Farm Summary", "Home"}) {
            SCOPED_TRACE(screen);
            ClickNode(Lite()->TreeViewScreens(), QLatin1String(screen));
            SettleChanges();
            Window->FarmDataChange();
        }
    }
    // The farm as it stands: written as the backup writes it, which keeps
    // the empty supplements a save would drop.
    QString FarmBytes() const
    {
        TStream stream;
        WritingBackup = true;
        Lite()->ShownFarm()->WriteStream(stream);
        WritingBackup = false;
        return QString::fromLatin1(stream.Data().toHex());
    }

    const TTempSettings Running{rvxLite};
    QString File;
};

} // namespace

// A supplement just made in the wizard, nothing fed from it yet, is saved
// with the farm, also after the supplements screen was shown; its graph
// under the grid is the supplement's still, and the user goes on with it:
// dragged, the screens shown and home again.
TEST_F(LiteSave, ASupplementJustMadeIsSavedAndItsGraphGoesOn)
{
    for (const bool as : {false, true}) {
        SCOPED_TRACE(as ? "Save As" : "Save");
        OpenSample(as ? QStringLiteral("Made As") : QStringLiteral("Made"));
        const int supps = Supps().Count();
        ASSERT_EQ(SuppOf(HayBig), nullptr);
        ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Supplements"));
        ClickNode(Lite()->TreeViewTasks(), QStringLiteral("Add another Supplement"));
        auto* wizard = dynamic_cast<TFrameNewSupp*>(Lite()->HostedFrame());
        ASSERT_NE(wizard, nullptr);
        const int entry = wizard->edtFeed()->findText(HayBig);
        ASSERT_GE(entry, 0);
        wizard->edtFeed()->setCurrentIndex(entry);
        emit wizard->edtFeed()->activated(entry);
        ASSERT_EQ(wizard->btnNext1()->text(), "Create Supp.");
        QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
        SettleChanges();
        TSupplement* hay = SuppOf(HayBig);
        ASSERT_NE(hay, nullptr);
        ASSERT_NE(SuppGraph(), nullptr) << "its graph shows under the grid";
        ASSERT_EQ(SuppGraph()->Supp(), hay);
        const QString category = QStringLiteral("Supplements (%1)").arg(supps + 1);
        ASSERT_EQ(SuppCategory(), category);
        // The supplements screen shown and closed before the save, and the
        // hay's row entered again from its node.
        ShowScreens();
        ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Supplements"));
        ClickNode(Lite()->TreeViewObjects(), HayBig);
        SettleChanges();
        EnterRow(hay);
        ASSERT_NE(SuppGraph(), nullptr);
        ASSERT_EQ(SuppGraph()->Supp(), hay);

        Save(as);
        EXPECT_EQ(Messages(), QStringList()) << "nothing is left out";
        EXPECT_EQ(Supps().Count(), supps + 1);
        EXPECT_EQ(SuppOf(HayBig), hay);
        EXPECT_EQ(SuppCategory(), category);
        EXPECT_TRUE(SavedSuppNames().contains(HayBig));
        EXPECT_TRUE(Lite()->ShownFarm()->Saved());

        ASSERT_NE(SuppGraph(), nullptr);
        EXPECT_EQ(SuppGraph()->Supp(), hay);
        EXPECT_EQ(SuppGraph()->Caption(), HayBig);
        DragGraph();
        ShowScreens();
        EXPECT_EQ(SuppOf(HayBig), hay);
    }
}

// A supplement saved empty before, from a farm opened again, is left out
// by the save, and the user is told first. Nothing keeps it: the graph and
// the objects tree let go of it, the supplement wizard open on it (as the
// current object, or chosen from its list) closes, and its list, left open,
// is read again. The user goes on with the window.
TEST_F(LiteSave, ASupplementTheSaveLeavesOutIsToldAndNothingKeepsIt)
{
    const QString told =
        HayBig + QStringLiteral(" has nothing on hand, fed out, grown, bought or sold: the supplement is "
                                "not kept when the farm is saved.");
    enum TWizard
    {
        wzNone,
        wzOnIt,
        wzChosenFromList,
        wzListShown
    };
    const struct
    {
        const char* Name;
        bool As;
        TWizard Wizard;
    } cases[] = {{"Saved", false, wzNone},
                 {"Saved As", true, wzNone},
                 {"Edited", false, wzOnIt},
                 {"Chosen", false, wzChosenFromList},
                 {"Listed", false, wzListShown}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenSample(QLatin1String(c.Name), [](TFarm& Farm) {
            TSupplement* hay =
                Farm.Plans().ActualOrPlan()->Supps().FindOrCreateByFeed(Farm.Feeds().FindByName(HayBig));
            // As the wizard made it, in the session before.
            hay->SetMarked(true);
        });
        TSupplement* hay = SuppOf(HayBig);
        ASSERT_NE(hay, nullptr);
        ASSERT_TRUE(hay->IsEmpty());
        const QStringList others = [&] {
            QStringList names = SuppNames();
            names.removeAll(HayBig);
            return names;
        }();
        ASSERT_FALSE(others.isEmpty());
        ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Supplements"));
        ClickNode(Lite()->TreeViewObjects(), HayBig);
        SettleChanges();
        ASSERT_EQ(Lite()->SubObject(), hay);
        // Some fed in a month, then none again: a change to save, and the
        // hay as empty as it was.
        TypeIntoRow(hay, QStringLiteral("5"));
        ASSERT_FALSE(hay->IsEmpty());
        TypeIntoRow(hay, QStringLiteral("0"));
        ASSERT_TRUE(hay->IsEmpty());
        ASSERT_FALSE(Lite()->ShownFarm()->Saved());
        ASSERT_NE(SuppGraph(), nullptr);
        ASSERT_EQ(SuppGraph()->Supp(), hay);
        TFrameEditSupp* wizard = nullptr;
        if (c.Wizard != wzNone) {
            if (c.Wizard != wzOnIt)
                ClickNode(Lite()->TreeViewObjects(), others.first());
            ClickNode(Lite()->TreeViewTasks(), QStringLiteral("Edit Supplement"));
            wizard = dynamic_cast<TFrameEditSupp*>(Lite()->HostedFrame());
            ASSERT_NE(wizard, nullptr);
            if (c.Wizard != wzOnIt) {
                QTest::mouseClick(wizard->btnPrev1(), Qt::LeftButton);
                ASSERT_EQ(wizard->Page(), 0);
            }
            if (c.Wizard == wzChosenFromList) {
                QListWidget& list = *wizard->ListView1();
                const QList<QListWidgetItem*> found = list.findItems(HayBig, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                                  list.visualItemRect(found[0]).center());
                QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
                ASSERT_EQ(wizard->Page(), 1);
            }
            if (c.Wizard != wzListShown) {
                ASSERT_EQ(wizard->SubObject(), hay);
                wizard->edtUnits()->setFocus();
            }
        }

        Save(c.As);
        EXPECT_EQ(Messages(), QStringList{told});
        EXPECT_EQ(SuppNames(), others);
        EXPECT_EQ(SavedSuppNames(), others);
        EXPECT_NE(Lite()->SubObject(), static_cast<TStoreObject*>(hay));
        EXPECT_FALSE(TFrameRuveloLite::NodeTexts(Lite()->TreeViewObjects()).contains(HayBig));
        if (TFrameSupp1* graph = SuppGraph()) {
            EXPECT_NE(graph->Supp(), hay);
        }
        if (c.Wizard == wzListShown) {
            ASSERT_TRUE(Lite()->HostedFrameVisible()) << "the wizard holds nothing that went";
            ASSERT_EQ(Lite()->HostedFrame(), wizard);
            EXPECT_TRUE(wizard->ListView1()->findItems(HayBig, Qt::MatchExactly).isEmpty());
            QListWidget& list = *wizard->ListView1();
            const QList<QListWidgetItem*> found = list.findItems(others.first(), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found[0]).center());
            QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
            EXPECT_EQ(wizard->SubObject(), SuppOf(others.first()));
        } else {
            EXPECT_FALSE(Lite()->HostedFrameVisible()) << "no wizard over what went";
        }

        // The user goes on: another supplement's row and graph, dragged;
        // the screens and home.
        ClickNode(Lite()->TreeViewObjects(), others.first());
        SettleChanges();
        EnterRow(SuppOf(others.first()));
        ASSERT_NE(SuppGraph(), nullptr);
        EXPECT_EQ(SuppGraph()->Caption(), others.first());
        DragGraph();
        ShowScreens();
    }
}

// An undo while a wizard is open may take away what its working copy
// names (the block of a crop, the enterprise of a mob, the feed of a
// supplement): the wizard closes, writing nothing, and the user goes on.
TEST_F(LiteSave, AnUndoThatTakesWhatAWizardHoldsClosesIt)
{
    struct TCase
    {
        const char* Name;
        const char* Category;
        const char* Task;
        // Made in a step of its own; its name, as the wizard lists it.
        std::function<QString(TPlan&)> Make;
        // The wizard's list to choose it from.
        std::function<QComboBox*(TFrameDisplay&)> List;
    };
    const TCase cases[] = {
        {"A crop's block", "Crops", "Add another Crop",
         [](TPlan& Plan) {
             TBlock* block = Plan.Blocks().AddItem();
             block->SetName(QStringLiteral("River Flat"));
             block->Paddocks().SetArea(40);
             return block->Name();
         },
         [](TFrameDisplay& Wizard) { return dynamic_cast<TFrameNewCrop&>(Wizard).edtBlock(); }},
        {"A mob's enterprise", "Mobs", "Add another Mob",
         [](TPlan& Plan) {
             TEnterprise* deer = Plan.Enterprises().FindOrCreateEnterprise(spDeer);
             deer->SetName(QStringLiteral("Deer"));
             return deer->Name();
         },
         [](TFrameDisplay& Wizard) { return dynamic_cast<TFrameNewMob&>(Wizard).edtEnterprise(); }},
        {"A supplement's feed", "Supplements", "Add another Supplement",
         [](TPlan& Plan) {
             TFeed* feed = Plan.Ancestor<TFarm>()->Feeds().AddItem();
             feed->SetName(QStringLiteral("Oat Hay"));
             return feed->Name();
         },
         [](TFrameDisplay& Wizard) { return dynamic_cast<TFrameNewSupp&>(Wizard).edtFeed(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenSample(QLatin1String(c.Name));
        TPlan& plan = *Lite()->Plan();
        UndoLog.Add(QStringLiteral("Add"));
        FarmData().SaveSnapshot();
        const QString made = c.Make(plan);
        SettleChanges();
        ClickNode(Lite()->TreeViewCategories(), QLatin1String(c.Category));
        ClickNode(Lite()->TreeViewTasks(), QLatin1String(c.Task));
        TFrameDisplay* wizard = Lite()->HostedFrame();
        ASSERT_NE(wizard, nullptr);
        QComboBox& list = *c.List(*wizard);
        const int entry = list.findText(made);
        ASSERT_GE(entry, 0) << made.toStdString();
        list.setCurrentIndex(entry);
        emit list.activated(entry);

        Command("itmUndo")->trigger();
        SettleChanges();
        EXPECT_FALSE(Lite()->HostedFrameVisible()) << "the wizard closed";

        // The user goes on: the same wizard again, without what went.
        ClickNode(Lite()->TreeViewTasks(), QLatin1String(c.Task));
        ASSERT_NE(Lite()->HostedFrame(), nullptr);
        ASSERT_TRUE(Lite()->HostedFrameVisible());
        EXPECT_LT(c.List(*Lite()->HostedFrame())->findText(made), 0);
        ShowScreens();
    }
}

// Showing a screen writes nothing: the farm's bytes, its supplements and
// its undo steps stay. The crop's supplement, which a delete leaves for the
// crop's harvest (the user told why, and asked nothing), stays at the
// screens too; a supplement saved empty before stays for the save to leave
// out, told.
TEST_F(LiteSave, ShowingTheScreensWritesNothing)
{
    const auto saveEmptyHay = [](TFarm& Farm) {
        TSupplement* hay =
            Farm.Plans().ActualOrPlan()->Supps().FindOrCreateByFeed(Farm.Feeds().FindByName(HayBig));
        hay->SetMarked(true);
    };
    const struct
    {
        const char* Name;
        bool DeleteCropsSupp;
        std::function<void(TFarm&)> Prepare;
    } cases[] = {{"A crop's supplement the user tried to delete", true, {}},
                 {"A supplement saved empty", false, saveEmptyHay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenSample(QLatin1String(c.Name), c.Prepare);
        const QStringList supps = SuppNames();
        const QString generic = QStringLiteral("Generic Crop");
        ASSERT_TRUE(supps.contains(generic)) << "the crop's harvest";
        if (c.DeleteCropsSupp) {
            ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Supplements"));
            ClickNode(Lite()->TreeViewObjects(), generic, Qt::RightButton);
            ASSERT_NE(Lite()->OpenedMenu(), nullptr);
            auto* del = Lite()->OpenedMenu()->findChild<QAction*>(QStringLiteral("itmDelete"));
            ASSERT_NE(del, nullptr);
            Lite()->OpenedMenu()->hide();
            const int steps = UndoLog.Count();
            del->trigger();
            SettleChanges();
            EXPECT_TRUE(Questions().isEmpty());
            ASSERT_EQ(Messages().size(), 1);
            EXPECT_TRUE(Messages().front().contains(QStringLiteral("\"Turnips\" grows its feed")));
            EXPECT_EQ(UndoLog.Count(), steps);
            EXPECT_EQ(SuppNames(), supps) << "the harvest's supplement stays";
        }

        const QString bytes = FarmBytes();
        const QStringList before = SuppNames();
        const int steps = UndoLog.Count();
        ShowScreens();
        EXPECT_EQ(UndoLog.Count(), steps) << "no step";
        EXPECT_TRUE(FarmBytes() == bytes) << "the screens changed the farm";
        EXPECT_EQ(SuppNames(), before);
    }
}

// Without automatic calculation an undo still takes what it freed from
// every view: the supplement a wizard made, undone while the user is on
// another row, leaves no row in the home grid, which is painted again, and
// Calculate is offered.
TEST_F(LiteSave, WithoutAutomaticCalculationAnUndoLeavesNoRowOfWhatWent)
{
    OpenSample(QStringLiteral("Manual"));
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Supplements"));
    ClickNode(Lite()->TreeViewTasks(), QStringLiteral("Add another Supplement"));
    auto* wizard = dynamic_cast<TFrameNewSupp*>(Lite()->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    const int entry = wizard->edtFeed()->findText(HayBig);
    ASSERT_GE(entry, 0);
    wizard->edtFeed()->setCurrentIndex(entry);
    emit wizard->edtFeed()->activated(entry);
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    SettleChanges();
    TSupplement* hay = SuppOf(HayBig);
    ASSERT_NE(hay, nullptr);
    const TLiteData& data = Lite()->Home()->GridData();
    const auto rowsOf = [&data](const TStoreObject* Object) {
        int rows = 0;
        for (int r = 0; r < data.RowCount(); ++r)
            rows += data.GetObject(r) == Object ? 1 : 0;
        return rows;
    };
    ASSERT_EQ(rowsOf(hay), 1);
    // The user is on another supplement's row when the undo comes.
    ClickNode(Lite()->TreeViewObjects(), QStringLiteral("Generic Crop"));
    SettleChanges();
    ASSERT_NE(Lite()->SubObject(), static_cast<TStoreObject*>(hay));

    Command("itmUndo")->trigger();
    SettleChanges();
    EXPECT_EQ(SuppOf(HayBig), nullptr);
    EXPECT_EQ(rowsOf(hay), 0) << "compared only: the row's object is gone";
    Lite()->Home()->FairReport()->grab();
    EXPECT_TRUE(Command("btnCalc")->isEnabled());
    ShowScreens();
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), true);
}

// The sample's first Ewes, to which the ewe hoggets send 260 on 31 January,
// renamed in Edit Mob: the hoggets' transfer names the new name, one undo
// names the old one again, and the farm saved and opened again holds every
// animal the window showed. Named back in the objects tree, saved and
// opened again, the farm is the one the user began with.
TEST_F(LiteSave, AMobRenamedKeepsEveryAnimalSentToItThroughASaveAndAReopen)
{
    OpenSample(QStringLiteral("Renamed"));
    const auto ewes = [this] { return Lite()->Plan()->Enterprises().Enterprises(0)->Mobs().Mobs(0); };
    const auto january = [&] { return ewes()->MobPeriods().MonthsByCode(201301, 0)->EndNumber(); };
    const auto figures = [this] {
        TDataDump dump;
        dump.FillCSV(*Lite()->Plan());
        return dump.Lines();
    };
    // The ewe hoggets' transfer into the ewes.
    const auto fromHoggets = [&]() -> TTransferOut* {
        TMobList& mobs = Lite()->Plan()->Enterprises().Enterprises(0)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m)
            for (int i = 0; i < mobs.Mobs(m)->Events().Count(); ++i)
                if (auto* transfer = dynamic_cast<TTransferOut*>(mobs.Mobs(m)->Events().Events(i));
                    transfer && transfer->Dest().Mob().Target() == static_cast<TUndoObject*>(ewes()) &&
                    transfer->Adult().Number() == 260)
                    return transfer;
        return nullptr;
    };
    ASSERT_EQ(ewes()->Name(), QStringLiteral("Ewes"));
    ASSERT_NE(fromHoggets(), nullptr);
    const int number = january();
    ASSERT_EQ(number, 1054);
    const QStringList original = figures();

    // The window the user works in has the keys.
    const auto activate = [this] {
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
    };
    const auto editMob = [&](const QString& Name) {
        activate();
        if (HasFatalFailure())
            return;
        ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Mobs"));
        ClickNode(Lite()->TreeViewObjects(), QStringLiteral("Ewes"), Qt::RightButton);
        ASSERT_EQ(Lite()->SubObject(), static_cast<TStoreObject*>(ewes()));
        QMenu* menu = Lite()->OpenedMenu();
        ASSERT_NE(menu, nullptr);
        menu->hide();
        menu->findChild<QAction*>(QStringLiteral("itmEdit"))->trigger();
        QPointer<TFrameEditMob> wizard = dynamic_cast<TFrameEditMob*>(Lite()->HostedFrame());
        ASSERT_NE(wizard, nullptr);
        // The menu, gone, leaves the window to take the keys again.
        activate();
        ASSERT_TRUE(WaitFor([&] { return wizard->edtName()->isVisible(); }, "the wizard's first page"));
        TypeKeysInto(*wizard->edtName(), Name);
        for (int page = 0; page < 16 && wizard && wizard->isVisible(); ++page)
            QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
        ASSERT_TRUE(!wizard || !wizard->isVisible()) << "the wizard closes";
        SettleChanges();
    };
    editMob(QStringLiteral("Ewes 27"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ewes()->Name(), QStringLiteral("Ewes 27"));
    ASSERT_NE(fromHoggets(), nullptr);
    EXPECT_EQ(fromHoggets()->Dest().Mob().Name(), QStringLiteral("Ewes 27"));
    EXPECT_EQ(january(), number);
    Command("itmUndo")->trigger();
    SettleChanges();
    EXPECT_EQ(ewes()->Name(), QStringLiteral("Ewes"));
    ASSERT_NE(fromHoggets(), nullptr);
    EXPECT_EQ(fromHoggets()->Dest().Mob().Name(), QStringLiteral("Ewes")) << "undone with the name";
    EXPECT_EQ(january(), number);

    editMob(QStringLiteral("Ewes 27"));
    if (HasFatalFailure())
        return;
    const QStringList shown = figures();
    EXPECT_EQ(shown, original) << "a name moves no figure";
    Save(true);
    OpenAgain();
    EXPECT_EQ(ewes()->Name(), QStringLiteral("Ewes 27"));
    EXPECT_EQ(january(), number) << "the hoggets' 260 arrive in the farm opened again";
    EXPECT_EQ(figures(), shown);
    ASSERT_NE(fromHoggets(), nullptr) << "the hoggets' transfer finds the ewes by their name";

    // Named back in place in the objects tree.
    activate();
    ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Mobs"));
    ClickNode(Lite()->TreeViewObjects(), QStringLiteral("Ewes 27"), Qt::RightButton);
    ASSERT_EQ(Lite()->SubObject(), static_cast<TStoreObject*>(ewes()));
    QMenu* menu = Lite()->OpenedMenu();
    ASSERT_NE(menu, nullptr);
    menu->hide();
    menu->findChild<QAction*>(QStringLiteral("itmRename"))->trigger();
    activate();
    auto* editor = Lite()->TreeViewObjects()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(
        WaitFor([&] { return QApplication::focusWidget() == editor; }, "the name's editor has the focus"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Ewes"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return ewes()->Name() == QStringLiteral("Ewes"); }, "the name given"));
    SettleChanges();
    EXPECT_EQ(fromHoggets()->Dest().Mob().Name(), QStringLiteral("Ewes"));
    Save(false);
    OpenAgain();
    EXPECT_EQ(ewes()->Name(), QStringLiteral("Ewes"));
    EXPECT_EQ(january(), number);
    EXPECT_EQ(figures(), original);
}

// A farm file and the dump write one byte a character: a letter the code
// page lacks but whose plain letter it holds, as the macrons of Maori place
// names, is kept as that letter, and the field that takes it says so, once;
// no '?' takes its place in the file, the farm opened again or the dump.
// The block is named in Edit Block with keys, saved with Ctrl+S; the
// comment holding macrons was typed in the full edition before.
TEST_F(LiteSave, LettersWithMacronsKeepTheirPlainLettersThroughASaveAReopenAndTheDump)
{
    const QString mahia = QString::fromUtf8("M\u0101hia");
    const QString opotiki = QString::fromUtf8("\u014Cp\u014Dtiki \u016B");
    OpenSample(QStringLiteral("Macrons"), [&](TFarm& Farm) {
        TMob* ewes = Farm.Plans().ActualOrPlan()->Enterprises().Enterprises(0)->Mobs().Mobs(0);
        ASSERT_GT(ewes->Events().Count(), 0);
        ewes->Events().Events(0)->SetComment(opotiki);
    });
    const auto comment = [this] {
        return Lite()->Plan()->Enterprises().Enterprises(0)->Mobs().Mobs(0)->Events().Events(0)->Comment();
    };
    EXPECT_EQ(comment(), QStringLiteral("Opotiki u")) << "the comment as the file kept it";

    TBlock* block = Lite()->Plan()->Blocks().Blocks(0);
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    ClickNode(Lite()->TreeViewCategories(), QStringLiteral("Blocks"));
    ClickNode(Lite()->TreeViewObjects(), block->Name(), Qt::RightButton);
    ASSERT_EQ(Lite()->SubObject(), static_cast<TStoreObject*>(block));
    QMenu* menu = Lite()->OpenedMenu();
    ASSERT_NE(menu, nullptr);
    menu->hide();
    menu->findChild<QAction*>(QStringLiteral("itmEdit"))->trigger();
    QPointer<TFrameEditBlock> wizard = dynamic_cast<TFrameEditBlock*>(Lite()->HostedFrame());
    ASSERT_NE(wizard, nullptr);
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    ASSERT_TRUE(WaitFor([&] { return wizard->edtName()->isVisible(); }, "the wizard's first page"));
    TypeKeysInto(*wizard->edtName(), QStringLiteral("M"));
    TypeText(QApplication::focusWidget(), mahia.mid(1));
    ASSERT_EQ(wizard->edtName()->text(), mahia);
    for (int page = 0; page < 4 && wizard && wizard->isVisible(); ++page)
        QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    ASSERT_TRUE(!wizard || !wizard->isVisible()) << "the wizard closes";
    SettleChanges();
    EXPECT_EQ(Messages(), QStringList{QString::fromUtf8("'M\u0101hia' is kept as 'Mahia': a farm file has no "
                                                        "'\u0101'.")});
    EXPECT_EQ(block->Name(), QStringLiteral("Mahia"));

    Save(false);
    QFile file(File);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("Mahia"));
    EXPECT_TRUE(bytes.contains("Opotiki u"));
    EXPECT_FALSE(bytes.contains("M?hia"));
    EXPECT_FALSE(bytes.contains("?p?tiki"));
    OpenAgain();
    EXPECT_EQ(Lite()->Plan()->Blocks().Blocks(0)->Name(), QStringLiteral("Mahia"));
    EXPECT_EQ(comment(), QStringLiteral("Opotiki u"));
    TDataDump dump;
    dump.FillCSV(*Lite()->Plan());
    const QString lines = dump.Lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Mahia")));
    EXPECT_FALSE(lines.contains(QLatin1Char('?'))) << "no letter became '?'";
}
