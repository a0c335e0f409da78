#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "livestock/EnterpriseList.h"
#include "shell/tests/MainWindowFixture.h"

namespace {

// samples/ keeps the standard farm as a file of each edition. An edition
// opens its own and refuses the other's with the message that names both,
// whether the file comes from the command line or the Open command; a
// refused file leaves the window as it was.
class EditionSamples : public TMainWindowTest
{
protected:
    struct TEdition
    {
        TRvxProduct Product;
        QString Own;
        QString Other;
        QString Name;
        QString Refusal;
    };

    static QString Sample(const QString& Name) { return QStringLiteral(RUVELO_SAMPLES_DIR "/") + Name; }

    void OpensItsOwnAndRefusesTheOther(const TEdition& Edition)
    {
        const TTempSettings running(Edition.Product);
        Start({Sample(Edition.Other)});
        EXPECT_EQ(Messages(), QStringList{Edition.Refusal}) << "started on the other edition's sample";
        EXPECT_TRUE(FarmData().None());
        EXPECT_EQ(Window->windowTitle(), Edition.Name);
        Window.reset();
        UI.Entries.clear();

        Start({Sample(Edition.Own)});
        ASSERT_EQ(FarmData().Farms().Count(), 1) << Messages().join(QLatin1Char('|')).toStdString();
        TFarm* farm = FarmData().Current();
        EXPECT_EQ(farm->Plans().ActualOrPlan()->Enterprises().MobCount(), 42);
        EXPECT_EQ(Window->windowTitle(), Edition.Name + QStringLiteral(" - ") + Edition.Own);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
        Window->SelectObject(farm->Plans().ActualOrPlan());
        SettleChanges();
        const QStringList tree = TreeLines();
        const TUndoObject* selected = Window->SelObject();
        const QString view = SelectedView();

        Dialogs.Answers = {Sample(Edition.Other)};
        Command("itmOpen")->trigger();
        SettleChanges();
        EXPECT_EQ(Messages(),
                  QStringList{
                      QStringLiteral("Cannot read \"%1\": %2").arg(Sample(Edition.Other), Edition.Refusal)});
        ASSERT_EQ(FarmData().Farms().Count(), 1) << "the open farm stays";
        EXPECT_EQ(FarmData().Current(), farm);
        EXPECT_TRUE(farm->Saved());
        EXPECT_EQ(Window->windowTitle(), Edition.Name + QStringLiteral(" - ") + Edition.Own);
        EXPECT_EQ(Window->SelObject(), selected);
        EXPECT_EQ(SelectedView(), view);
        EXPECT_EQ(TreeLines(), tree);
        Window.reset();
        FarmData().CloseAll();
    }
};

TEST_F(EditionSamples, TheLiteEditionOpensTheLiteSample)
{
    OpensItsOwnAndRefusesTheOther({rvxLite, QStringLiteral("standard-farm.rvl"),
                                   QStringLiteral("standard-farm.rvx"), QStringLiteral("Ruvelo Lite"),
                                   QStringLiteral("Ruvelo Lite cannot open Ruvelo Pro files.")});
}

TEST_F(EditionSamples, TheFullEditionOpensTheFullEditionsSample)
{
    OpensItsOwnAndRefusesTheOther({rvxPro, QStringLiteral("standard-farm.rvx"),
                                   QStringLiteral("standard-farm.rvl"), QStringLiteral("Ruvelo Pro"),
                                   QStringLiteral("Ruvelo Pro cannot open Ruvelo Lite files.")});
}

} // namespace
