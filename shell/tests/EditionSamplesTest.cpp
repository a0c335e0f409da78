#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "livestock/EnterpriseList.h"
#include "shell/frames/ViewPanels.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/ViewMap.h"
#include "shell/tests/MainWindowFixture.h"

namespace {

// samples/ keeps the standard farm as a file of each edition. An edition
// opens its own and refuses the other's with the message that names both
// and the file, whether it comes from the command line or the Open command; a
// refused file leaves the window as it was: the farm with its change, the
// undo list, the selection, the view shown and the views docked.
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
        EXPECT_EQ(
            Messages(),
            QStringList{QStringLiteral("Cannot read \"%1\": %2").arg(Sample(Edition.Other), Edition.Refusal)})
            << "started on the other edition's sample, named as File, Open names it";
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
        TPlan* plan = farm->Plans().ActualOrPlan();
        Window->SelectObject(plan);
        SettleChanges();
        // The view shown, and the same view docked beside it.
        const QString view = SelectedView();
        Window->ViewMap().Register<TTestView>(TViewMap::ClassName(ViewCaptionKey(view), QLatin1Char('P')));
        Window->SelectObject(farm);
        Window->SelectObject(plan);
        ASSERT_NE(Window->FrameDisplay(), nullptr);
        Window->FrameDisplay()->setObjectName(QStringLiteral("ShownBefore"));
        Choose(view, Qt::ControlModifier);
        ASSERT_EQ(PanelRegistry().Count(), 1);
        // An edit of the farm, which is not to be saved.
        const QString name = plan->Name();
        UndoLog.Add(QStringLiteral("Rename ") + name);
        farm->SaveSnapshot();
        plan->SetName(QStringLiteral("Renamed"));
        SettleChanges();
        // A step begun in which nothing has changed yet: Undo skips it.
        UndoLog.Add(QStringLiteral("Edit Plan"));
        const QStringList tree = TreeLines();
        const TUndoObject* selected = Window->SelObject();
        const QStringList steps = StepCaptions();
        ASSERT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Rename ") + name);

        Dialogs.Answers = {Sample(Edition.Other)};
        UI.Answers = {mbNo};
        Command("itmOpen")->trigger();
        SettleChanges();
        EXPECT_EQ(Messages(),
                  QStringList{
                      QStringLiteral("Cannot read \"%1\": %2").arg(Sample(Edition.Other), Edition.Refusal)});
        ASSERT_EQ(FarmData().Farms().Count(), 1) << "the open farm stays";
        EXPECT_EQ(FarmData().Current(), farm);
        EXPECT_FALSE(farm->Saved()) << "with its change";
        EXPECT_EQ(plan->Name(), "Renamed");
        EXPECT_EQ(StepCaptions(), steps) << "the undo list stays";
        EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Rename ") + name)
            << "the refused file's half-read farm is no edit of the step begun";
        EXPECT_EQ(Window->windowTitle(), Edition.Name + QStringLiteral(" - ") + Edition.Own);
        EXPECT_EQ(Window->SelObject(), selected);
        EXPECT_EQ(SelectedView(), view);
        ASSERT_NE(Window->FrameDisplay(), nullptr);
        EXPECT_EQ(Window->FrameDisplay()->objectName(), "ShownBefore") << "the view shown stays";
        EXPECT_EQ(PanelRegistry().Count(), 1) << "the docked view stays";
        EXPECT_EQ(TreeLines(), tree);
        Window.reset();
        FarmData().CloseAll();
    }

    static QStringList StepCaptions()
    {
        QStringList captions;
        for (int i = 0; i < UndoLog.Count(); ++i)
            captions << UndoLog.Items(i).Caption;
        return captions;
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
