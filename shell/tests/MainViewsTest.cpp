/*
 * Tests which views the window offers for a selected object, which view class a caption opens, and
 * how the selection drives the hints, the window title and the undo steps. Each test selects an
 * object of the sample farm, which rebuilds the list of captions, and may then choose a caption to
 * open the class registered for it. Classes are registered before their caption is chosen, because
 * an unregistered caption shows a label in place of a view. Captions are compared exactly,
 * trailing spaces and leading hyphens included.
 */
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/farm/General.h"
#include "livestock/Mob.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/frames/ViewPanels.h"
#include "shell/tests/MainWindowFixture.h"

#include <QLabel>
#include <QSplitter>

namespace {

class MainViews : public TMainWindowTest
{
protected:
    // The sample keeps its own calendar here. Plan is taken before Show and stays valid only as
    // long as the farm keeps that plan.
    void SetUp() override
    {
        Start();
        Farm = &AddSample();
        Plan = Farm->Plans().Plans(0);
        Show(Farm);
    }
    TBlock* Block() const { return Plan->Blocks().Blocks(0); }
    // Both indexes count from 0: the enterprise within the plan, then the mob within that
    // enterprise.
    TMob* Mob(int Enterprise, int Index) const
    {
        return Plan->Enterprises().Enterprises(Enterprise)->Mobs().Mobs(Index);
    }

    TFarm* Farm = nullptr;
    TPlan* Plan = nullptr;
};

TEST_F(MainViews, EachKindListsItsViews)
{
    // The whole list is compared in order, so a caption added, dropped or moved fails the test.
    EXPECT_EQ(ViewList(), (QStringList{"Properties", "Target Cover", "[Databases]", "Crops & Feeds",
                                       "Pasture Types", "Dressing Out"}));
    Window->SelectObject(Plan->Enterprises().Enterprises(0));
    EXPECT_EQ(ViewList(), (QStringList{"Properties", "Numbers", "[Intake]", "Allocation", "Intake",
                                       "Min. Cover", "[Transactions]", "Stock Rec."}));
    Window->SelectObject(&FarmData());
    // "Profitability" and "Profitability " are two entries that differ only in the trailing space,
    // so captions must not be trimmed.
    EXPECT_EQ(ViewList(), (QStringList{"Farm", "Stock", "Pasture", "Supply/Demand ", "Profitability",
                                       "Profitability ", "Operating Expenses"}))
        << "the whole-farm reports of all farms";
}

TEST_F(MainViews, ABlockCountsItsCropsInTheDisplayRange)
{
    // October and November 2015 fall after the display ends in June, so these two crops must not
    // raise the count.
    for (int month : {10, 11})
        Block()->Crops().AddItem()->SetDate1(EncodeDate(2015, month, 1));
    // March to April 2015 lies inside the display. Together with the crop the sample block already
    // has, it makes the 2 in the caption.
    TLandEvent* late = Block()->Crops().AddItem();
    late->SetDate1(EncodeDate(2015, 3, 1));
    late->SetDate2(EncodeDate(2015, 4, 1));
    Window->SelectObject(Block());
    EXPECT_EQ(ViewList(),
              (QStringList{"Properties", "Growth Rate", "Crops (2)", "Nitrogen", "[]", "Land Use"}))
        << "crops after June 2015 lie outside the display";
}

TEST_F(MainViews, AMobsViewsFollowItsSpeciesSexAndMating)
{
    Window->SelectObject(Mob(0, 0));
    EXPECT_EQ(ViewList(), (QStringList{"Properties", "Numbers", "Mating", "Shearing", "Live Weights",
                                       "Events", "[Intake]", "Demand", "Intake", "Min. Cover"}));
    Window->SelectObject(Mob(1, 0));
    // The hyphen is part of the entry, and contains matches whole strings: "-Mating" is not found
    // by asking for "Mating".
    EXPECT_TRUE(ViewList().contains(QStringLiteral("-Mating"))) << "steers are not mated";
    EXPECT_FALSE(ViewList().contains(QStringLiteral("Shearing")));

    // The deer mobs are added here so that both sexes of one species can be compared: hinds get
    // "-Velvet" and stags "Velvet".
    TEnterprise* deer = Plan->Enterprises().FindOrCreateEnterprise(spDeer);
    TMob* hinds = deer->Mobs().AddSpeciesItem(spDeer);
    hinds->Names().SetByCode(201407, QStringLiteral("Hinds"));
    hinds->MobClass().Sex()->SetSex(sxHind);
    TMob* stags = deer->Mobs().AddSpeciesItem(spDeer);
    stags->Names().SetByCode(201407, QStringLiteral("Stags"));
    stags->MobClass().Sex()->SetSex(sxStag);
    stags->SetStartAge(24);
    Window->SelectObject(hinds);
    EXPECT_TRUE(ViewList().contains(QStringLiteral("-Velvet")));
    EXPECT_FALSE(ViewList().contains(QStringLiteral("Shearing")));
    Window->SelectObject(stags);
    EXPECT_TRUE(ViewList().contains(QStringLiteral("Velvet")));
}

TEST_F(MainViews, TheLastViewOfAKindIsChosenAgainWithoutItsCount)
{
    // Two crops on top of the sample's one give the "Crops (3)" chosen below.
    for (int day : {2, 3})
        Block()->Crops().AddItem()->SetDate1(EncodeDate(2014, 9, day));
    // The new block has no crops, so its caption carries no count. "Crops (3)" must still be
    // recognised as the same view.
    TBlock* other = Plan->Blocks().AddItem();
    other->SetName(QStringLiteral("Back Block"));
    Window->SelectObject(Block());
    Choose(QStringLiteral("Crops (3)"));
    Window->SelectObject(other);
    EXPECT_EQ(SelectedView(), QStringLiteral("Crops"));
    Window->SelectObject(Mob(0, 0));
    EXPECT_EQ(SelectedView(), QStringLiteral("Properties")) << "a kind never chosen shows its first view";
}

TEST_F(MainViews, CaptionsChooseTheirRegisteredClassExactly)
{
    // The two class names share a beginning and the two captions differ by one space, so a match
    // on a prefix or on trimmed text would open the wrong view.
    Window->ViewMap().Register<TTestView>(QStringLiteral("TFrameCover"));
    Window->ViewMap().Register<TOtherTestView>(QStringLiteral("TFrameCoverReport"));
    Window->SelectObject(Plan);
    Choose(QStringLiteral("Cover"));
    ASSERT_NE(Window->FrameDisplay(), nullptr);
    // A dynamic_cast also accepts derived classes, so the second cast is needed to rule out the
    // other view class.
    EXPECT_TRUE(dynamic_cast<TTestView*>(Window->FrameDisplay()) &&
                !dynamic_cast<TOtherTestView*>(Window->FrameDisplay()));
    EXPECT_EQ(Window->FrameDisplay()->SelObject(), Plan);
    Choose(QStringLiteral("Cover "));
    EXPECT_NE(dynamic_cast<TOtherTestView*>(Window->FrameDisplay()), nullptr);
    Choose(QStringLiteral("Weight Rec."));
    EXPECT_EQ(Window->FrameDisplay(), nullptr) << "a caption without a class makes no view";
    ASSERT_NE(Window->lblViewNotBuilt(), nullptr);
    EXPECT_TRUE(Window->lblViewNotBuilt()->isVisibleTo(Window.get()));
    EXPECT_EQ(Window->lblViewNotBuilt()->text(),
              QStringLiteral("The \"Weight Rec.\" view is not available in this version of the program."));
    Choose(QStringLiteral("Cover"));
    EXPECT_FALSE(Window->lblViewNotBuilt()->isVisibleTo(Window.get())) << "a built view takes the area back";
    // Brings the label back first, so that selecting nothing has a label to hide.
    Choose(QStringLiteral("Weight Rec."));
    Window->SelectObject(nullptr);
    EXPECT_FALSE(Window->lblViewNotBuilt()->isVisibleTo(Window.get()));
}

TEST_F(MainViews, CtrlDocksASideViewAndKeepsTheMainOne)
{
    Window->ViewMap().Register<TTestView>(QStringLiteral("TFrameCover"));
    Window->ViewMap().Register<TOtherTestView>(QStringLiteral("TFrameCoverReport"));
    Window->SelectObject(Plan);
    Choose(QStringLiteral("Cover"));
    // The pointer is kept to show that the main view is the same object afterwards, not a new one
    // of the same class.
    TFrameDisplay* main = Window->FrameDisplay();
    Choose(QStringLiteral("Cover "), Qt::ControlModifier);
    EXPECT_EQ(Window->FrameDisplay(), main);
    ASSERT_EQ(PanelRegistry().Count(), 1);
    EXPECT_NE(dynamic_cast<TOtherTestView*>(PanelRegistry().Items(0)->Frame()), nullptr);
    // The docked view gets the same selected object as the main view.
    EXPECT_EQ(PanelRegistry().Items(0)->Frame()->SelObject(), Plan);
    EXPECT_TRUE(Window->pnlRight1()->isVisible());
}

TEST_F(MainViews, OnlyAnEditableViewOpensItsStepAndNeverForTheSameObject)
{
    Window->ViewMap().Register<TTestView>(QStringLiteral("TFramePlanProperties"));
    Window->SelectObject(Plan);
    Choose(QStringLiteral("Properties"));
    // Taken after the first view is open, so only steps caused by the later selections are
    // counted.
    const int steps = UndoLog.Count();
    Window->SelectObject(Block());
    EXPECT_EQ(UndoLog.Count(), steps) << "a view that does not edit opens no step";
    Window->SelectObject(Plan);
    // The view is fetched again because the block was selected in between. The cast holds because
    // the plan's last chosen view, "Properties", is registered as TTestView.
    static_cast<TTestView*>(Window->FrameDisplay())->MakeEditable(true);
    Window->SelectObject(Plan);
    EXPECT_EQ(UndoLog.Count(), steps) << "the same object again";
    // Read before the selection changes, as the step is named after the view being left and that
    // view is then no longer the displayed one.
    const QString caption = Window->FrameDisplay()->Caption();
    Window->SelectObject(Block());
    ASSERT_EQ(UndoLog.Count(), steps + 1);
    // Items counts from 0, so the old count is the index of the step just added.
    EXPECT_EQ(UndoLog.Items(steps).Caption, QStringLiteral("Edit ") + caption) << "the view that is left";
}

TEST_F(MainViews, TwoFarmsTheSelectionsFarmIsCurrentAndNamedInTheHints)
{
    TFarm& east = AddSample(QStringLiteral("East"));
    // Puts the first farm back as current, so that only the selection in the next line can make
    // East current.
    FarmData().SetCurrent(Farm);
    Show(east.Plans().Plans(0)->Blocks().Blocks(0));
    EXPECT_EQ(FarmData().Current(), &east);
    EXPECT_EQ(Command("btnClose")->toolTip(), QStringLiteral("Close East"));
    EXPECT_EQ(Command("btnSave")->toolTip(), QStringLiteral("Save East"));
    // The menu text may carry its shortcut after a tab; only the part before it is compared.
    EXPECT_EQ(Command("itmSaveAs")->text().section(QLatin1Char('\t'), 0, 0),
              QStringLiteral("Save East As..."));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Lite")) << "two farms: no file in the caption";
    // With all farms selected the hints speak of all, and Save As is off because no single farm is
    // selected.
    Window->SelectObject(&FarmData());
    EXPECT_EQ(Command("btnSave")->toolTip(), QStringLiteral("Save All"));
    EXPECT_EQ(Command("btnClose")->toolTip(), QStringLiteral("Close All"));
    EXPECT_FALSE(Command("itmSaveAs")->isEnabled());
}

TEST_F(MainViews, OneFarmsFileCaptionsTheWindow)
{
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Lite - Hill Farm.rvl"));
    EXPECT_EQ(Command("btnSave")->toolTip(), QStringLiteral("Save")) << "one farm: no name in the hints";
}

TEST_F(MainViews, ExtendOneYearNamesTheYearsOfAShortTermFarm)
{
    // Runs of two years and more are extended in diagnostics mode only.
    DiagnosticsMode = true;
    Farm->General().SetLongTerm(false);
    // 24 months plus the 12 to be added make the "3 years" in the caption.
    Farm->Cal()->Run().SetCount(24);
    Window->RefreshControls();
    EXPECT_TRUE(Command("itmExtend")->isEnabled());
    EXPECT_TRUE(Command("itmExtend")->text().startsWith(QStringLiteral("Extend One Year (to 3 years)")));
    EXPECT_TRUE(Command("itmDropFirstYear")->isEnabled());
    // Only the long-term flag changes; the 24 months stay, so the flag alone must switch both
    // commands off.
    Farm->General().SetLongTerm(true);
    Window->RefreshControls();
    EXPECT_FALSE(Command("itmExtend")->isEnabled());
    EXPECT_FALSE(Command("itmDropFirstYear")->isEnabled());
}

TEST_F(MainViews, UndoIsHintedWithTheLastStep)
{
    EXPECT_EQ(Command("btnUndo")->toolTip(), QStringLiteral("Undo"));
    EXPECT_FALSE(Command("btnUndo")->isEnabled());
    // The step is added and its snapshot saved before the rename. The refresh afterwards is what
    // brings the step's name into the hint.
    UndoLog.Add(QStringLiteral("Rename Home Block"));
    FarmData().SaveSnapshot();
    Block()->SetName(QStringLiteral("Front"));
    Window->RefreshControls();
    EXPECT_EQ(Command("btnUndo")->toolTip(), QStringLiteral("Undo Rename Home Block"));
    EXPECT_TRUE(Command("btnUndo")->isEnabled());
}

} // namespace
