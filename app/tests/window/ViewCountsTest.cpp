// The view list counts what the user adds under the chosen object, and what
// the user deletes, as soon as it is there.

#include "app/tests/window/SampleWindow.h"
#include "controls/tests/EventWaits.h"
#include "controls/tests/MenuChoice.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "pasture/land/Block.h"
#include "views/pasture/FrameCrops.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

class ViewCounts : public TSampleWindowTest
{
protected:
    // The caption of the Crops line of the view list.
    QString CropsLine() const
    {
        for (const QString& line : ViewList())
            if (line.startsWith(QLatin1String("Crops")))
                return line;
        ADD_FAILURE() << "no Crops line in " << ViewList().join(QLatin1Char('|')).toStdString();
        return {};
    }
    static QString CropsCaption(int Count)
    {
        return Count > 0 ? QStringLiteral("Crops (%1)").arg(Count) : QStringLiteral("Crops");
    }
};

} // namespace

// A crop added in the block's Crops view counts in the block's view list at
// once, the Crops view staying chosen; deleted, it counts no more.
TEST_F(ViewCounts, ACropAddedOrDeletedCountsInTheChosenBlocksViewListAtOnce)
{
    Open(SampleFile());
    TPlan& plan = *FarmData().Farms().Farms(0)->Plans().ActualOrPlan();
    TBlock* block = plan.Blocks().Blocks(0);
    Select(Node(block->Name()));
    const QString shown = CropsLine();
    const int before =
        shown == QLatin1String("Crops") ? 0 : shown.section(QLatin1Char('('), 1).chopped(1).toInt();
    ASSERT_EQ(shown, CropsCaption(before));
    Choose(shown);
    SettleChanges();
    auto* view = dynamic_cast<TFrameCrops*>(Window->FrameDisplay());
    ASSERT_NE(view, nullptr);

    auto* add = view->findChild<QToolButton*>(QStringLiteral("btnNew"));
    ASSERT_NE(add, nullptr);
    ChooseFromMenuOf(*add, QStringLiteral("Kale"));
    ASSERT_FALSE(HasFatalFailure());
    SettleChanges();
    EXPECT_EQ(block->Crops().Count(), before + 1) << "the crop is added";
    EXPECT_EQ(CropsLine(), CropsCaption(before + 1));
    EXPECT_EQ(SelectedView(), CropsCaption(before + 1)) << "the view stays chosen";
    EXPECT_EQ(Window->FrameDisplay(), view);

    auto* remove = view->findChild<QToolButton*>(QStringLiteral("btnDelete"));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    SettleChanges();
    EXPECT_EQ(block->Crops().Count(), before);
    EXPECT_EQ(CropsLine(), CropsCaption(before));
    EXPECT_EQ(SelectedView(), CropsCaption(before));
}
