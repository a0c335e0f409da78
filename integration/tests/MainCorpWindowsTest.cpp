#include "controls/widgets/MenuPanel.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/FarmData.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "events/dispose/Death.h"
#include "integration/CorpImportWindow.h"
#include "integration/CorpServiceClient.h"
#include "integration/CorpWindows.h"
#include "integration/FrameCorpImportEvents.h"
#include "integration/FrameReviewEvents.h"
#include "integration/LoadFromDB.h"
#include "integration/tests/CorpWindowsTesting.h"
#include "livestock/mob/CorpMob.h"
#include "shell/main/RuveloMain.h"
#include "shell/tests/MainWindowFixture.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace {

// The program's main window with the corporate windows installed, over a
// fake corporate service.
class MainCorpWindows : public TMainWindowTest
{
protected:
    MainCorpWindows()
    {
        QFile common(Folders().ExeDir + QStringLiteral("/settings.ini"));
        if (common.open(QIODevice::WriteOnly))
            common.write("[GENERAL]\nWebServiceURL=" + Fake.DescriptionAddress().toUtf8() + "\n");
        common.close();
        MakeGlobals();
    }

    TFakeRuveloService Fake;
    TCorpServiceClient Client;
    TCorpServiceScope ClientInstalled{Client};

    // Links the farm's first mob (the ewes) to the service's mob "E1" of
    // farm 12 and gives them a death of the user's in August 2014.
    static TDeath* LinkEwesWithADeath(TFarm& Farm)
    {
        Farm.Corp().SetFarmID(12);
        TMob* ewes = Farm.Plans().Plans(0)->Enterprises().Enterprises(0)->Mobs().Mobs(0);
        TCorpMobFields fields;
        fields.MobCode = QStringLiteral("E1");
        ewes->CorpMobs().Add()->SetMob(fields);
        auto* death = ewes->Events().AddEvent<TDeath>();
        death->SetEventDate(EncodeDate(2014, 8, 10));
        return death;
    }

    // The service's mob "E1", the ewes.
    static QStringList EwesOnService()
    {
        QStringList mob = FakeMob(QStringLiteral("E1"), QStringLiteral("1100"));
        mob[2] = QStringLiteral("2014-12-01T00:00:00");
        return mob;
    }

    // The service's side: the ewes with one sale in September 2014.
    void ServeOneSaleOfTheEwes()
    {
        const QStringList mob = EwesOnService();
        Fake.With([&](TFakeData& Data) {
            Data.MobsByFarm[12] = {mob};
            Data.EventsByFarm[12] = {FakeEvent("K1", "Insert", "E1", "Sale", "2014-09-01T00:00:00", 5)};
        });
    }
};

} // namespace

TEST_F(MainCorpWindows, TheUpdateRunsInItsWindowWhichTheWindowsChangesRefresh)
{
    Start();
    InstallCorpWindows(*Window);
    TFarm& farm = AddSample();
    TDeath* death = LinkEwesWithADeath(farm);
    Show(&farm);
    ServeOneSaleOfTheEwes();

    bool struckOut = false;
    bool refreshed = false;
    const TModalAnswer<TfrmCorpImport> answer(
        "the update's window to be done",
        [&](TfrmCorpImport& Import) {
            TFrameReviewEvents& events = *Import.EventsFrame()->Review();
            TMenuPanel& list = *events.MenuPanel1();
            struckOut = list.Count() > 1 && list.Items(1)->Data() == death && list.Items(1)->StrikeOut();
            events.itmReactivatetmp()->trigger();
            // The change reaches the window through the main window's refresh.
            refreshed = WaitFor(
                [&list, death] {
                    return list.Count() > 1 && list.Items(1)->Data() == death && !list.Items(1)->StrikeOut();
                },
                "the reactivated death to show in the list");
            Import.btnOK()->click();
        },
        [](TfrmCorpImport& Window) { return Window.Stage() == isDone; });
    Command("itmUpdateFromQOR")->trigger();
    EXPECT_TRUE(struckOut) << "the user's death, switched off";
    EXPECT_TRUE(refreshed);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(farm.Corp().LastUpdated(), 0.0);
    EXPECT_FALSE(death->IsNull());
}

// Nothing links a farm made here: loading its model from the database from
// the Tarnwick menu does, and the update then finds its Tarnwick farm.
TEST_F(MainCorpWindows, AFarmIsLinkedByLoadingItsModelFromTheTarnwickMenu)
{
    Start();
    InstallCorpWindows(*Window);
    TFarm source;
    FillSampleFarm(source, QStringLiteral("Station"));
    TStream bytes;
    source.WriteStream(bytes);
    Fake.With([&bytes](TFakeData& Data) {
        const std::vector<std::pair<int, QString>> farms = {{12, QStringLiteral("Hill Station")}};
        Data.AllFarms = farms;
        Data.FarmsByUser[WindowsUserName()] = farms;
        TFakeModel base;
        base.Id = 57;
        base.FarmId = 12;
        base.Name = QStringLiteral("Base");
        base.Date = QStringLiteral("2013-03-05T14:07:00");
        base.Bytes = bytes.Data();
        Data.Models.push_back(base);
    });
    TFarm& local = AddSample();
    local.SetSaved(true);
    Show(&local);
    Command("itmUpdateFromQOR")->trigger();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains(QStringLiteral("\"Load from Database...\" on the Tarnwick menu")));

    const TModalAnswer<TfrmLoadFromDB> loading("the Load from Database dialog", [](TfrmLoadFromDB& Dialog) {
        ClickRow(*Dialog.lstAvailableFarms(), 0);
        ClickRow(*Dialog.lstSavedModels(), 0);
        Dialog.btnLoadModel()->click();
    });
    Command("itmLoadFromDB")->trigger();
    ASSERT_EQ(FarmData().Farms().Count(), 1) << "the model replaced the farm";
    TFarm* loaded = FarmData().Current();
    EXPECT_EQ(loaded->Name(), QStringLiteral("Station"));
    EXPECT_EQ(loaded->Corp().FarmID(), 12) << "the farm of the model";
    EXPECT_EQ(Window->SelObject(), loaded);
    EXPECT_TRUE(loaded->Saved());
}

// The update is one undo step of its own: one Undo takes it back and leaves
// the user's edit before it; an update that did not complete leaves no step.
TEST_F(MainCorpWindows, OneUndoTakesBackTheUpdateAlone)
{
    TManualClock clock;
    Start();
    InstallCorpWindows(*Window);
    TFarm& farm = AddSample();
    // The update switches off the user's own events of the months it brings.
    TDeath* death = LinkEwesWithADeath(farm);
    Show(&farm);
    ForgetSteps();

    clock.AdvanceSeconds(1);
    UndoLog.Add(QStringLiteral("Edit Properties"));
    farm.SaveSnapshot();
    farm.SetName(QStringLiteral("Hill Farm 2"));
    ASSERT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit Properties"));

    clock.AdvanceSeconds(1);
    ServeOneSaleOfTheEwes();
    const auto atStage = [](TImportStage Stage) {
        return [Stage](TfrmCorpImport& Window) { return Window.Stage() == Stage; };
    };
    {
        const TModalAnswer<TfrmCorpImport> answer(
            "the update's window to be done", [](TfrmCorpImport& Window) { Window.btnOK()->click(); },
            atStage(isDone));
        Command("itmUpdateFromQOR")->trigger();
    }
    ASSERT_GT(farm.Corp().LastUpdated(), 0.0);
    ASSERT_TRUE(death->IsNull());
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Update from QOR"));

    clock.AdvanceSeconds(1);
    SettleChanges();
    Command("itmUndo")->trigger();
    EXPECT_EQ(farm.Corp().LastUpdated(), 0.0);
    EXPECT_FALSE(death->IsNull());
    EXPECT_EQ(farm.Name(), QStringLiteral("Hill Farm 2")) << "the edit before the update stays";
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit Properties"));

    // A mob to assign, and Cancel: the farm as it was, and no step.
    clock.AdvanceSeconds(1);
    Fake.With([&](TFakeData& Data) { Data.MobsByFarm[12] = {EwesOnService(), FakeMob("N1", "1102")}; });
    {
        const TModalAnswer<TfrmCorpImport> answer(
            "the update's window to show the mobs",
            [](TfrmCorpImport& Window) { Window.btnCancel()->click(); }, atStage(isShowMobs));
        Command("itmUpdateFromQOR")->trigger();
    }
    EXPECT_EQ(farm.Corp().LastUpdated(), 0.0);
    EXPECT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit Properties"));
    clock.AdvanceSeconds(1);
    SettleChanges();
    Command("itmUndo")->trigger();
    EXPECT_EQ(farm.Name(), QStringLiteral("Hill Farm"));
}
