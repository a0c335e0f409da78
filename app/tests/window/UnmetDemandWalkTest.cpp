// What the pasture leaves unmet of the stock's demand is the stock's figure
// from the pasture model's run on, not a view's: on a farm whose stock the
// pasture cannot all feed, every view of every node of the tree, shown in
// turn, leaves the data dump as it was before any view was shown, and the
// Intake view shows the deficit of the short months wherever it is shown.

#include "app/tests/window/SampleCopyWindow.h"
#include "app/tests/window/ScenarioStates.h"
#include "controls/FairReport.h"
#include "controls/tests/CellExists.h"
#include "controls/widgets/MenuPanel.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "views/stock/FrameIntake.h"

#include <QTreeWidgetItemIterator>

#include <iostream>

namespace {

constexpr int IntakeTable = 1;
constexpr int DeficitColumn = 7;

// The full edition's sample with its first ewes ten times as many: the
// pasture feeds them short in September and October.
class UnmetDemandWalk : public TSampleCopyWindowTest
{
protected:
    void SetUp() override
    {
        TSampleCopyWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (int i = 0; i < Farm().Plans().Count(); ++i) {
            TMob& ewes = FirstEwes(*Farm().Plans().Plans(i));
            ASSERT_EQ(ewes.Name(), QStringLiteral("Ewes"));
            ewes.Events().Initial().Adult().SetNumber(10000);
        }
        SettleChanges();
    }

    static TEnterprise& FirstEnterprise(TPlan& Plan) { return *Plan.Enterprises().Enterprises(0); }
    static TMob& FirstEwes(TPlan& Plan) { return *FirstEnterprise(Plan).Mobs().Mobs(0); }
    // The farm, a scenario, its first enterprise or their ewes.
    static bool HoldsTheEwes(const TUndoObject* Object)
    {
        if (Object == &Farm())
            return true;
        for (int i = 0; i < Farm().Plans().Count(); ++i) {
            TPlan& plan = *Farm().Plans().Plans(i);
            if (Object == &plan || Object == &FirstEnterprise(plan) || Object == &FirstEwes(plan))
                return true;
        }
        return false;
    }

    // The deficit the Intake view shown reads in the table's month Row.
    double IntakeDeficit(int Row) const
    {
        auto* view = dynamic_cast<TFrameIntake*>(Window->FrameDisplay());
        if (!view) {
            ADD_FAILURE() << "the Intake view is not shown: "
                          << (Window->FrameDisplay() ? Window->FrameDisplay()->metaObject()->className()
                                                     : "none");
            return 0;
        }
        return ShownCellText(*view->FairReport(), IntakeTable, Row, DeficitColumn)
            .remove(QLatin1Char(','))
            .toDouble();
    }
};

TEST_F(UnmetDemandWalk, EveryViewOfEveryNodeLeavesTheDumpAsBeforeAnyView)
{
    // Nothing shown yet but the view the window opened with.
    const std::vector<QStringList> before = ScenarioDumps(Farm());
    TModelPeriodSet& model = *Scenario().Model().Periods().Display();
    ASSERT_LT(model.Data().Feed().DemandMetMean(), 1) << "some demand goes unmet";

    // The tree's objects, read once: a node may be made again as the walk
    // goes.
    std::vector<TUndoObject*> objects;
    for (QTreeWidgetItemIterator it(Window->TreeView1()); *it; ++it)
        if (TUndoObject* object = TfrmRuveloMain::NodeObject(*it))
            objects.push_back(object);
    ASSERT_GT(objects.size(), 40u);
    int intakes = 0;
    int shown = 0;
    for (TUndoObject* object : objects) {
        Select(Window->NodeOf(object));
        ASSERT_FALSE(HasFatalFailure());
        const QString node = Window->NodeOf(object)->text(0);
        TMenuPanel& list = *Window->MenuPanel1();
        for (int i = 0; i < list.Count(); ++i) {
            if (!list.Items(i)->CanSelect())
                continue;
            // A divider may bear the caption of a view under it: the item
            // itself is chosen, as the user clicks it.
            const QString caption = list.Items(i)->Caption();
            SCOPED_TRACE((node + QStringLiteral(": ") + caption).toStdString());
            list.SetShiftState({Qt::NoModifier, Qt::LeftButton});
            list.Items(i)->SetSelected(true);
            SettleChanges();
            ASSERT_EQ(SelectedView(), caption);
            ++shown;
            if (caption == QStringLiteral("Intake")) {
                ++intakes;
                // September and October, the third and fourth months shown.
                if (HoldsTheEwes(object)) {
                    EXPECT_GT(IntakeDeficit(2), 0);
                    EXPECT_GT(IntakeDeficit(3), 0);
                }
                EXPECT_EQ(IntakeDeficit(0), 0) << "July fed";
            }
            EXPECT_TRUE(ScenarioDumps(Farm()) == before);
        }
    }
    EXPECT_GT(intakes, 40) << "the farm's, each scenario's, enterprise's and mob's";
    std::cout << "[ walked   ] " << shown << " views of " << objects.size() << " nodes\n";
}

} // namespace
