// "Start a New Farm" in the full edition's Lite view makes a new farm in
// place of every open farm, whatever farm the user chooses or makes while
// its wizard is open. A farm chosen from the Scenario menu meanwhile shows
// under the wizard but is not cleared to become the new one, and a farm
// with changes the user was not asked about as the task began (a scenario
// made meanwhile) is asked about before it goes.

#include "app/tests/window/SampleLiteWindow.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "lite/FrameLiteFarmWizard.h"
#include "pasture/BlockList.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

class LiteNewFarm : public TSampleLiteWindowTest
{
protected:
    static TFarm* Farms(int Index) { return FarmData().Farms().Farms(Index); }
    static QByteArray BytesOf(TFarm& Farm)
    {
        TStream stream;
        Farm.WriteStream(stream);
        return stream.Data();
    }
    // Farm, Start a New Farm, each question about a farm's changes answered
    // No, and the new farm's name typed.
    QPointer<TFrameNewFarm> StartNewFarm()
    {
        ClickNode(*Lite()->TreeViewCategories(), QStringLiteral("Farm"));
        UI.Answers.assign(FarmData().Farms().Count(), mbNo);
        ClickNode(*Lite()->TreeViewTasks(), QStringLiteral("Start a New Farm"));
        UI.Answers.clear();
        UI.Entries.clear();
        QPointer<TFrameNewFarm> wizard = dynamic_cast<TFrameNewFarm*>(Lite()->HostedFrame());
        EXPECT_TRUE(wizard && Lite()->HostedFrameVisible());
        if (!wizard)
            return wizard;
        QTest::mouseClick(wizard->edtName(), Qt::LeftButton);
        TypeInto(wizard->edtName(), QStringLiteral("green hills"));
        return wizard;
    }
    // The one farm open is the new farm, shown.
    void OnlyTheNewFarm()
    {
        ASSERT_EQ(FarmData().Farms().Count(), 1);
        TFarm* made = Farms(0);
        EXPECT_EQ(made->Name(), QStringLiteral("Green Hills"));
        EXPECT_EQ(made->Plans().ActualOrPlan()->Blocks().Count(), 0);
        EXPECT_EQ(Lite()->ShownFarm(), made);
        EXPECT_FALSE(Lite()->HostedFrameVisible());
    }
};

// The farm chosen while the wizard is open shows, as it was, when the
// wizard is cancelled; OK makes the new farm in place of both farms, and
// the one chosen is not cleared to become it.
TEST_F(LiteNewFarm, AFarmChosenWhileItsWizardIsOpenIsNotMadeIntoTheNewFarm)
{
    ASSERT_TRUE(NewScenario(QStringLiteral("dry")));
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    TFarm* base = Farms(0);
    TFarm* dry = Farms(1);
    Select(Window->NodeOf(base));
    ShowLiteView();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Lite()->ShownFarm(), base);
    const QByteArray dryBytes = BytesOf(*dry);

    QPointer<TFrameNewFarm> wizard = StartNewFarm();
    ASSERT_TRUE(wizard);
    ChooseFarm(dry);
    EXPECT_EQ(Lite()->ShownFarm(), dry);
    ASSERT_TRUE(wizard && Lite()->HostedFrameVisible() && Lite()->HostedFrame() == wizard);
    QTest::mouseClick(wizard->btnCancel1(), Qt::LeftButton);
    SettleChanges();
    EXPECT_EQ(Lite()->ShownFarm(), dry);
    EXPECT_FALSE(Lite()->HostedFrameVisible());
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    EXPECT_EQ(BytesOf(*dry), dryBytes);
    EXPECT_TRUE(UI.Entries.empty());

    ChooseFarm(base);
    ASSERT_EQ(Lite()->ShownFarm(), base);
    wizard = StartNewFarm();
    ASSERT_TRUE(wizard);
    ChooseFarm(dry);
    ASSERT_TRUE(wizard && Lite()->HostedFrameVisible());
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    SettleChanges();
    EXPECT_TRUE(UI.Entries.empty()) << UI.Entries.front().Text.toStdString();
    OnlyTheNewFarm();
}

// A scenario made while the wizard is open, and the base its making
// locked, have changes the user was not asked about: OK asks about each
// before it replaces them. Cancel leaves the wizard open and the farms as
// they were; No lets each go.
TEST_F(LiteNewFarm, AScenarioMadeWhileItsWizardIsOpenIsAskedAboutBeforeItGoes)
{
    ASSERT_FALSE(Farms(0)->HasChangesToSave()) << "the sample as its file holds it";
    ShowLiteView();
    ASSERT_FALSE(HasFatalFailure());
    QPointer<TFrameNewFarm> wizard = StartNewFarm();
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(NewScenario(QStringLiteral("wet")));
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    TFarm* base = Farms(0);
    TFarm* wet = Farms(1);
    ASSERT_TRUE(wizard && Lite()->HostedFrameVisible());
    const QByteArray baseBytes = BytesOf(*base);
    const QByteArray wetBytes = BytesOf(*wet);
    UI.Entries.clear();

    UI.Answers = {mbCancel};
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    SettleChanges();
    EXPECT_EQ(Questions(), QStringList{QStringLiteral("Save standard-farm.rvx first?")});
    ASSERT_EQ(FarmData().Farms().Count(), 2);
    EXPECT_EQ(BytesOf(*base), baseBytes);
    EXPECT_EQ(BytesOf(*wet), wetBytes);
    EXPECT_EQ(wet->Name(), QStringLiteral("Farm"));
    ASSERT_TRUE(wizard && Lite()->HostedFrameVisible()) << "Cancel leaves the wizard open";

    UI.Entries.clear();
    UI.Answers = {mbNo, mbNo};
    QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
    SettleChanges();
    EXPECT_EQ(Questions(), (QStringList{QStringLiteral("Save standard-farm.rvx first?"),
                                        QStringLiteral("Save Farm first?")}));
    OnlyTheNewFarm();
}

} // namespace
