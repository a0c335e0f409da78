/*
 * Opens the block, feed and pasture type views through the main window and checks that edits made
 * there undo as the window's own steps. SetUp builds the window, registers the views and shows the
 * sample farm, so each test starts with a filled view map, a known July growth rate and no earlier
 * undo steps. A test then chooses a caption, casts Window->FrameDisplay() to the expected class,
 * edits through its controls, and lets the window catch up before it triggers btnUndo.
 */
#include "core/undo/Clock.h"
#include "pasture/Pasture.h"
#include "pasture/land/Block.h"
#include "shell/main/ViewMap.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/pasture/FrameBlockProperties.h"
#include "views/pasture/FrameCrops.h"
#include "views/pasture/FrameFeed.h"
#include "views/pasture/FrameFeeds.h"
#include "views/pasture/FrameNitrogen.h"
#include "views/pasture/FrameNitrogenProperties.h"
#include "views/pasture/FramePastureGrowth.h"
#include "views/pasture/FramePastureType.h"
#include "views/pasture/FramePastureTypes.h"
#include "views/pasture/FrameUtilisations.h"
#include "views/pasture/PastureViews.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QAction>
#include <QToolButton>

namespace {

// Caption and kind letter together are the key: "Properties" gives a different frame for 'N', 'B',
// 'X' and 'Y'. An unregistered pair returns false before Create is called.
template<class T> bool RegistrationMakes(const TViewMap& Map, const char* Caption, char Kind)
{
    const TViewFrameClass frameClass = Map.ClassOf(QLatin1String(Caption), QLatin1Char(Kind));
    if (!frameClass)
        return false;
    std::unique_ptr<TViewFrame> frame(frameClass.Create(nullptr));
    return dynamic_cast<T*>(frame.get()) != nullptr;
}

class PastureViewsInTheWindow : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        Window->resize(1400, 800);
        RegisterPastureViews(Window->ViewMap());
        Farm = &AddSample();
        // Gives July 2014 a known rate of 20, the value the growth rate test expects back after
        // Undo. It is set before ForgetSteps, so that it belongs to the starting state and not to
        // a step.
        Farm->Plans().Plans(0)->Blocks().Blocks(0)->SetPGRBase(201407, 0, 20);
        Show(Farm);
        ForgetSteps();
        Clock.AdvanceSeconds(1);
    }
    // The window's refresh after the change has come.
    template<class F> void WaitForRefresh(F Condition)
    {
        ASSERT_TRUE(WaitFor(Condition, "the window's refresh"));
    }

    // Undo goes back by time: each step begins after what came before it.
    TManualClock Clock;
    TFarm* Farm = nullptr;
};

} // namespace

TEST_F(PastureViewsInTheWindow, EachCaptionOpensItsView)
{
    const TViewMap& map = Window->ViewMap();
    EXPECT_TRUE((RegistrationMakes<TFrameFeeds>(map, "Crops & Feeds", 'F')));
    EXPECT_TRUE((RegistrationMakes<TFrameFeeds>(map, "Report", 'F')));
    EXPECT_TRUE((RegistrationMakes<TFramePastureTypes>(map, "Pasture Types", 'F')));
    EXPECT_TRUE((RegistrationMakes<TFrameCrops>(map, "Crops", 'B')));
    EXPECT_TRUE((RegistrationMakes<TFrameNitrogenProperties>(map, "Properties", 'N')));
    EXPECT_TRUE((RegistrationMakes<TFrameNitrogen>(map, "Nitrogen", 'B')));
    EXPECT_TRUE((RegistrationMakes<TFrameUtilisations>(map, "Utilisation Patterns", 'F')));
    EXPECT_TRUE((RegistrationMakes<TFrameBlockProperties>(map, "Properties", 'B')));
    EXPECT_TRUE((RegistrationMakes<TFramePastureGrowth>(map, "Growth Rate", 'B')));
    EXPECT_TRUE((RegistrationMakes<TFramePastureGrowth>(map, "Growth Rate", 'P')));
    EXPECT_TRUE((RegistrationMakes<TFrameFeed>(map, "Properties", 'X')));
    EXPECT_TRUE((RegistrationMakes<TFramePastureType>(map, "Properties", 'Y')));
    // This lookup goes by class name, while ClassOf above goes by caption.
    EXPECT_FALSE(map.IsRegistered(QStringLiteral("TFrameUtilisation"))) << "no caption names it";

    Choose(QStringLiteral("Pasture Types"));
    auto* types = dynamic_cast<TFramePastureTypes*>(Window->FrameDisplay());
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->SelObject(), Farm);
    // With nothing picked yet the view stands on pasture type 1, counting from 0; the undo test
    // below relies on the same default.
    EXPECT_EQ(types->SubObject(), Farm->Pastures().Pasture(1));
}

// The window's Undo frees the editor of an item that the undo takes away,
// and the view falls back to its default selection.
TEST_F(PastureViewsInTheWindow, UndoingANewPastureTypeFreesItsEditorFirst)
{
    Choose(QStringLiteral("Pasture Types"));
    auto* types = dynamic_cast<TFramePastureTypes*>(Window->FrameDisplay());
    ASSERT_NE(types, nullptr);
    QTest::mouseClick(types->NewButton(), Qt::LeftButton);
    // The new type is shown at once; Undo is offered once the window has
    // taken in the change.
    WaitForRefresh([&] {
        // ItemFrame is tested first, so a null one ends the condition before it is used.
        return types->ItemFrame() && types->ItemFrame()->SelObject() == types->SubObject() &&
               types->SubObject()->Name() == QLatin1String("Pasture Type 1") &&
               Command("btnUndo")->isEnabled();
    });
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), "New Pasture Type");
    Command("btnUndo")->trigger();
    // There is no wait after trigger: the undo must have removed the type, freed its editor and
    // selected the default by the time the call returns.
    EXPECT_EQ(Farm->Pastures().Count(), 3);
    EXPECT_EQ(types->SubObject(), Farm->Pastures().Pasture(1));
    ASSERT_NE(types->ItemFrame(), nullptr);
    EXPECT_EQ(types->ItemFrame()->SelObject(), Farm->Pastures().Pasture(1));
}

// The growth rate view opens no step of its own: its edits belong to the
// window's "Edit" step and one Undo takes them all back.
TEST_F(PastureViewsInTheWindow, GrowthRateEditsAreOneStepOfTheWindows)
{
    TBlock* block = Farm->Plans().Plans(0)->Blocks().Blocks(0);
    Show(block);
    Choose(QStringLiteral("Growth Rate"));
    auto* view = dynamic_cast<TFramePastureGrowth*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);
    // SetUp fixes only July's rate, so August's is read before the edits to compare with after
    // Undo.
    const float august = block->GetPGRBase(201408, 0);
    // Each edit is refreshed by the window before the next.
    const auto type = [&](int Row, const char* Text) {
        // The clock moves on before each edit, so the two edits have different times and still
        // must end up in one step.
        Clock.AdvanceSeconds(1);
        TypeIntoCell(*view->FairReport(), TFramePastureGrowth::TableGroup, btData, Row,
                     TFramePastureGrowth::colPlan, QLatin1String(Text));
        SettleChanges();
    };
    // Row 0 is 201407 and row 1 is 201408.
    type(0, "31");
    ASSERT_FLOAT_EQ(block->GetPGRBase(201407, 0), 31);
    type(1, "32");
    ASSERT_FLOAT_EQ(block->GetPGRBase(201408, 0), 32);
    EXPECT_EQ(UndoLog.RatifiedCount(), 1);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit ") + view->Caption());
    Command("btnUndo")->trigger();
    EXPECT_FLOAT_EQ(block->GetPGRBase(201407, 0), 20);
    EXPECT_FLOAT_EQ(block->GetPGRBase(201408, 0), august);
}
