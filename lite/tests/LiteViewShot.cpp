#include "controls/tests/EventWaits.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/tests/LiteTesting.h"

#include <QTreeWidget>

namespace {

class LiteViewShot : public TLiteFarmTest
{
protected:
    static void ChooseNode(QTreeWidget* Tree, const QString& Text)
    {
        for (int i = 0; i < Tree->topLevelItemCount(); ++i)
            if (Tree->topLevelItem(i)->text(0).startsWith(Text)) {
                Tree->setCurrentItem(Tree->topLevelItem(i));
                emit Tree->itemClicked(Tree->topLevelItem(i), 0);
                return;
            }
        FAIL() << Text.toStdString();
    }
};

} // namespace

// The picture in docs: the sample farm in the Lite view, its blocks chosen
// and the pasture shown in the home grid. The block wizard's pages are
// kept beside it for review. Made only when RUVELO_SCREENSHOT_DIR names a
// folder.
TEST_F(LiteViewShot, TheSampleFarmsBlocks)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    FarmData().SetCurrent(sample);
    TFrameRuveloLite view;
    view.resize(1400, 800);
    view.show();
    ASSERT_TRUE(WaitForExposed(&view));
    view.SetSelObject(sample);
    ChooseNode(view.TreeViewCategories(), QStringLiteral("Blocks"));
    ChooseNode(view.TreeViewObjects(), QStringLiteral("Block"));
    view.Home()->ShowPasture();
    ASSERT_EQ(view.SelCategory(), lcBlocks);
    Keep(Grab(view), QStringLiteral("lite-view"));

    ChooseNode(view.TreeViewTasks(), QStringLiteral("Edit Block"));
    auto* wizard = dynamic_cast<TFrameLiteBlockWizard*>(view.HostedFrame());
    ASSERT_NE(wizard, nullptr);
    Keep(Grab(view), QStringLiteral("lite-block-wizard-1"));
    wizard->NextPage1();
    Keep(Grab(view), QStringLiteral("lite-block-wizard-2"));
}
