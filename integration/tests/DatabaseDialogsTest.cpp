/*
 * Drives the dialogs that save a farm to the corporate database and load one from it against a
 * fake service, first directly and then through the file commands. DatabaseDialogs and LoadDialog
 * hand a farm or a stream to FormShow, work the lists and buttons as a user would, then check the
 * dialog's result, the farm's link and what the fake received. DatabaseFiler goes through
 * TTavinellFiler, whose dialogs are modal, so its tests set up a TModalAnswer before the command
 * it answers. Failures are switched on for one service operation, or for the whole service, to see
 * what state is left behind.
 */
#include "core/app/RuveloPersist.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/stream/Stream.h"
#include "core/undo/UndoLog.h"
#include "integration/CorpForecast.h"
#include "integration/CorpWindows.h"
#include "integration/FarmModelXml.h"
#include "integration/LoadFromDB.h"
#include "integration/SaveToDB.h"
#include "integration/tests/CorpWindowsTesting.h"
#include "shell/files/TavinellFiler.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The sample farm of the shell's tests, not yet saved anywhere.
class DatabaseDialogs : public CorpWindowsTest
{
protected:
    // The farm's name matters: the save dialog offers it as the model name while the farm has no
    // link.
    DatabaseDialogs() { FillSampleFarm(Farm, QStringLiteral("Hill Farm")); }

    // The save dialog shown for the farm, as the user sees it.
    void ShowSave()
    {
        Save.FormShow(Farm);
        // Needed as well as FormShow: Qt reports a child widget as visible only once its window is
        // shown, and the tests check isVisible.
        Save.show();
    }
    QStringList Items(QListWidget& List)
    {
        QStringList texts;
        for (int i = 0; i < List.count(); ++i)
            texts << List.item(i)->text();
        return texts;
    }
    // The bytes of the farm file the farm is now.
    QByteArray FileBytes()
    {
        // Writes the live Farm itself, not a copy, so a test checks the name and saved mark left
        // by the dialog before it calls this.
        const QString path = FarmFolder() + QStringLiteral("/check.rvl");
        Farm.SaveToFile(path);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    TFarm Farm;
    // Declared after Farm, so the dialog is destroyed before the farm that FormShow was given.
    TfrmSaveToDB Save;
};

// A link to farm 12 fixes the choice of farm: its row is selected, the list is disabled, and its
// models are listed at once. No model is selected, so Save can be pressed straight away and makes
// a new one.
TEST_F(DatabaseDialogs, ALinkedFarmKeepsItsFarmAndStartsANewModel)
{
    Farm.Corp().SetFarmID(12);
    ShowSave();
    EXPECT_EQ(Items(*Save.lstAvailableFarms()), (QStringList{"Hill Station", "Dry Creek"}));
    EXPECT_EQ(Save.lstAvailableFarms()->currentRow(), 0);
    EXPECT_FALSE(Save.lstAvailableFarms()->isEnabled()) << "the model stays with its farm";
    // The service's 2013-03-05T14:07:00 is shown day first and without seconds, followed by the
    // model's name.
    EXPECT_EQ(Items(*Save.lstSavedModels()), (QStringList{"05/03/2013 14:07   Base"}));
    EXPECT_EQ(Save.lstSavedModels()->currentRow(), -1);
    EXPECT_EQ(Save.EditModelName()->text(), QStringLiteral("New model"));
    EXPECT_TRUE(Save.btnSaveModel()->isEnabled());
}

// Without a link there is no farm to save under, so Save stays disabled and no models are listed
// until a farm row is clicked.
TEST_F(DatabaseDialogs, AnUnlinkedFarmWaitsForAFarmToBeClicked)
{
    ShowSave();
    EXPECT_EQ(Save.lstAvailableFarms()->currentRow(), -1);
    EXPECT_TRUE(Save.lstAvailableFarms()->isEnabled());
    EXPECT_TRUE(Save.lblStatus()->isVisible());
    EXPECT_EQ(Save.lblStatus()->text(), QStringLiteral("Please select the farm that this model represents"));
    EXPECT_EQ(Save.EditModelName()->text(), QStringLiteral("Hill Farm"));
    EXPECT_FALSE(Save.btnSaveModel()->isEnabled());
    EXPECT_TRUE(Save.lstSavedModels()->count() == 0);

    ClickRow(*Save.lstAvailableFarms(), 0);
    EXPECT_TRUE(Save.btnSaveModel()->isEnabled());
    EXPECT_EQ(Items(*Save.lstSavedModels()), (QStringList{"05/03/2013 14:07   Base"}));
}

TEST_F(DatabaseDialogs, ANewModelSendsTheFarmsXmlAndItsFileBytes)
{
    Farm.Corp().SetFarmID(12);
    // Cleared first, so that the saved mark found after the click can only come from the save.
    Farm.SetSaved(false);
    ShowSave();
    Save.EditModelName()->setText(QStringLiteral("Spring"));
    Save.btnSaveModel()->click();
    EXPECT_EQ(Save.result(), QDialog::Accepted);
    EXPECT_EQ(Save.SavedName(), QStringLiteral("Spring"));
    const int id = Farm.Corp().ModelID();
    // The fixture's own model is 57, so an ID from 100 up cannot be that one reused.
    EXPECT_GE(id, 100) << "a new ID from the service";
    const TFakeModel sent = Model(id);
    EXPECT_EQ(sent.Name, QStringLiteral("Spring"));
    EXPECT_EQ(sent.Xml, FarmModelXML(Farm));
    EXPECT_TRUE(Farm.Saved());
    // The dialog gives the farm the typed name alone. The caption with the station in front, "Hill
    // Station | Spring", is seen only when the save goes through the file command.
    EXPECT_EQ(Farm.FileName(), QStringLiteral("Spring"));
    EXPECT_EQ(sent.Bytes, FileBytes());
    EXPECT_EQ(Farm.Corp().FarmID(), 12) << "the model's farm, looked up again";
    EXPECT_TRUE(UI.Messages().empty());
}

// Clicking a saved model turns the save into a replacement, which is confirmed first. The same
// dialog is used for both answers, so No must leave it able to save again.
TEST_F(DatabaseDialogs, ReplacingAModelAsksFirstAndKeepsItsID)
{
    Farm.Corp().SetFarmID(12);
    ShowSave();
    ClickRow(*Save.lstSavedModels(), 0);
    EXPECT_EQ(Save.EditModelName()->text(), QStringLiteral("Base"));
    // Showing the dialog and clicking have already made requests, so the count is taken here and
    // compared after the No.
    const qsizetype asked = Fake.Requests().size();

    UI.Answers = {mbNo};
    Save.btnSaveModel()->click();
    ASSERT_EQ(UI.Entries.size(), 1u);
    EXPECT_EQ(UI.Entries[0].Text, QStringLiteral("Replace existing \"Base\" model?"));
    EXPECT_EQ(UI.Entries[0].Buttons, QStringLiteral("Yes/No"));
    EXPECT_EQ(UI.Entries[0].Default, mbNo) << "Enter replaces nothing";
    EXPECT_EQ(static_cast<qsizetype>(Fake.Requests().size()), asked) << "No asks the service nothing";
    EXPECT_NE(Save.result(), QDialog::Accepted);
    // focusWidget names the child that would have the focus even when the window is not active, so
    // the check does not depend on the desktop.
    EXPECT_EQ(Save.focusWidget(), Save.EditModelName());

    UI.Answers = {mbYes};
    Save.btnSaveModel()->click();
    EXPECT_EQ(Save.result(), QDialog::Accepted);
    // A replacement goes under the model's own ID, 57, so no new one may be asked for at any point
    // in the test.
    EXPECT_FALSE(Fake.Operations().contains(QStringLiteral("GetNewModelId")));
    EXPECT_EQ(Farm.Corp().ModelID(), 0) << "the link's model is kept";
    EXPECT_EQ(Model(57).Bytes, FileBytes());
}

// Three conditions are tried, and a forecast goes out only for a box both shown and ticked. The
// third case ticks a hidden box, which must count as unticked.
TEST_F(DatabaseDialogs, OnlyAShownAndTickedCanonicalBoxSendsTheForecast)
{
    struct TCase
    {
        bool Shown;
        bool Ticked;
        bool Forecast;
    };
    for (const TCase c : {TCase{true, true, true}, TCase{true, false, false}, TCase{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "shown " << c.Shown << ", ticked " << c.Ticked);
        // The first case leaves a forecast file and a forecast in the fake. Both are removed
        // before each pass, or the later cases would find them and fail.
        QFile::remove(TCorpForecast::ForecastFileName());
        Fake.With([](TFakeData& Data) { Data.Forecasts.clear(); });
        // Set before the dialog is made and shown, since the setting decides whether the box is
        // visible.
        RuveloPersist().SetAsBool(QStringLiteral("ShowCanonical"), c.Shown);
        // A new dialog for each pass, so an Accepted result cannot be left over from the pass
        // before.
        TfrmSaveToDB dialog;
        Farm.Corp().SetFarmID(12);
        dialog.FormShow(Farm);
        dialog.show();
        EXPECT_EQ(dialog.CheckBoxCanonical()->isVisible(), c.Shown);
        EXPECT_EQ(dialog.CheckBoxCanonical()->text(),
                  QStringLiteral("This is the model used for TM1 forecasting"));
        dialog.CheckBoxCanonical()->setChecked(c.Ticked);
        // Gives "Model 11", "Model 10" and "Model 01", so no pass reuses a name.
        dialog.EditModelName()->setText(QStringLiteral("Model %1%2").arg(c.Shown).arg(c.Ticked));
        dialog.btnSaveModel()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // The model's flag, the forecast held by the service and the local forecast file must
        // agree.
        EXPECT_EQ(Model(Farm.Corp().ModelID()).Canonical, c.Forecast);
        const bool sent = Fake.With([](TFakeData& Data) { return Data.Forecasts.count(12) > 0; });
        EXPECT_EQ(sent, c.Forecast);
        EXPECT_EQ(QFile::exists(TCorpForecast::ForecastFileName()), c.Forecast);
    }
}

// The box is ticked when either the clicked model or the farm's link is canonical. Base, in row 0,
// is not canonical and Budget, added after it, is in row 1.
TEST_F(DatabaseDialogs, ClickingAModelTicksTheBoxForACanonicalModelOrLink)
{
    Fake.With([](TFakeData& Data) {
        TFakeModel canonical;
        canonical.Id = 58;
        canonical.FarmId = 12;
        canonical.Name = QStringLiteral("Budget");
        canonical.Date = QStringLiteral("2013-04-01T09:05:00");
        canonical.Canonical = true;
        Data.Models.push_back(canonical);
    });
    for (const bool linkCanonical : {false, true}) {
        TfrmSaveToDB dialog;
        Farm.Corp().SetFarmID(12);
        Farm.Corp().SetCanonical(linkCanonical);
        dialog.FormShow(Farm);
        dialog.show();
        // The canonical model is clicked first, so that with a plain link the click on Base has to
        // take the tick away again, not just leave an empty box empty.
        ClickRow(*dialog.lstSavedModels(), 1);
        EXPECT_TRUE(dialog.CheckBoxCanonical()->isChecked());
        ClickRow(*dialog.lstSavedModels(), 0);
        EXPECT_EQ(dialog.CheckBoxCanonical()->isChecked(), linkCanonical);
    }
}

// The ID is asked for before the model is sent. When none is given the save stops there:
// SaveFarmModel is not called, the farm stays unsaved and the dialog stays open.
TEST_F(DatabaseDialogs, ARefusedModelIDLeavesTheDialogOpen)
{
    Farm.Corp().SetFarmID(12);
    Farm.SetSaved(false);
    ShowSave();
    Fail(TFakeFailure::ZeroModelId, QStringLiteral("GetNewModelId"));
    Save.btnSaveModel()->click();
    EXPECT_EQ(UI.Messages(),
              std::vector<QString>{QStringLiteral("Unable to save the model to the database at this time")});
    EXPECT_NE(Save.result(), QDialog::Accepted);
    EXPECT_TRUE(Save.isVisible());
    EXPECT_TRUE(Save.SavedName().isEmpty());
    EXPECT_FALSE(Fake.Operations().contains(QStringLiteral("SaveFarmModel")));
    EXPECT_FALSE(Farm.Saved());
}

// The farm's link, file name and saved mark may change only after SaveFarmModel has succeeded.
// Both a fault reply and a dropped call must leave all of them alone.
TEST_F(DatabaseDialogs, AFailedSaveLeavesTheFarmAsItWas)
{
    for (const TFakeFailure failure : {TFakeFailure::Fault, TFakeFailure::Drop}) {
        // Each pass expects exactly one message, so those of the pass before are removed.
        UI.Entries.clear();
        Farm.Corp().SetFarmID(12);
        Farm.Corp().SetModelID(57);
        // The farm is set again after the model, so the link starts with both 57 and 12, the
        // values expected after the failure.
        Farm.Corp().SetFarmID(12);
        Farm.SetFileName(QStringLiteral("Hill Station | Base"));
        Farm.SetSaved(false);
        TfrmSaveToDB dialog;
        dialog.FormShow(Farm);
        dialog.show();
        dialog.EditModelName()->setText(QStringLiteral("Spring %1").arg(static_cast<int>(failure)));
        Fail(failure, QStringLiteral("SaveFarmModel"));
        dialog.btnSaveModel()->click();
        Fail(TFakeFailure::None, QString());
        ASSERT_EQ(UI.Messages().size(), 1u);
        EXPECT_TRUE(UI.Messages()[0].contains(QStringLiteral("SaveFarmModel")));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Farm.Corp().ModelID(), 57);
        EXPECT_EQ(Farm.Corp().FarmID(), 12);
        EXPECT_EQ(Farm.FileName(), QStringLiteral("Hill Station | Base"));
        EXPECT_FALSE(Farm.Saved());
    }
}

// The model is sent before its forecast, so a failed forecast cannot undo the save: the dialog is
// accepted and the farm marked saved, with one message telling what was not sent.
TEST_F(DatabaseDialogs, AForecastThatFailsLeavesTheModelSaved)
{
    Farm.Corp().SetFarmID(12);
    ShowSave();
    // ShowCanonical is not set here. The test relies on the box being shown without it, as a
    // hidden one would send no forecast.
    Save.CheckBoxCanonical()->setChecked(true);
    Fail(TFakeFailure::Fault, QStringLiteral("SaveFarmForecast"));
    Save.btnSaveModel()->click();
    EXPECT_EQ(Save.result(), QDialog::Accepted);
    EXPECT_TRUE(Farm.Saved());
    EXPECT_TRUE(Model(Farm.Corp().ModelID()).Canonical);
    ASSERT_EQ(UI.Messages().size(), 1u);
    EXPECT_TRUE(
        UI.Messages()[0].startsWith(QStringLiteral("The model was saved, but its forecast was not sent")));
}

// The load dialog on its own: FormShow takes the stream that is to receive the model's bytes.
// Stream is declared first, so it outlives the dialog.
class LoadDialog : public CorpWindowsTest
{
protected:
    TStream Stream;
    TfrmLoadFromDB Load;
};

// Choosing a farm only lists its models. Load is enabled by the click on a model, which also sets
// the name the dialog reports.
TEST_F(LoadDialog, LoadModelWaitsForAModelToBeClicked)
{
    Load.FormShow(Stream);
    Load.show();
    EXPECT_FALSE(Load.btnLoadModel()->isEnabled());
    ClickRow(*Load.lstAvailableFarms(), 0);
    EXPECT_FALSE(Load.btnLoadModel()->isEnabled());
    ASSERT_EQ(Load.lstSavedModels()->count(), 1);
    ClickRow(*Load.lstSavedModels(), 0);
    EXPECT_TRUE(Load.btnLoadModel()->isEnabled());
    EXPECT_EQ(Load.SavedName(), QStringLiteral("Base"));
}

// The farms are asked for inside FormShow, so the message is there before the dialog is ever
// shown, and the list stays empty.
TEST_F(LoadDialog, FarmsThatCannotBeFetchedCannotBeConnectedTo)
{
    Fail(TFakeFailure::HttpError, QStringLiteral("GetFarmsForUser"));
    Load.FormShow(Stream);
    EXPECT_EQ(UI.Messages(),
              std::vector<QString>{QStringLiteral("Unable to connect to corporate database.")});
    EXPECT_EQ(Load.lstAvailableFarms()->count(), 0);
}

TEST_F(LoadDialog, BytesThatCannotBeFetchedKeepTheDialogOpen)
{
    // Only the fetch of the bytes fails, so the farm and model lists still fill and the failure
    // comes at the click on Load.
    Fail(TFakeFailure::NoBytes, QStringLiteral("GetFarmModelBinary"));
    Load.FormShow(Stream);
    Load.show();
    ClickRow(*Load.lstAvailableFarms(), 0);
    ClickRow(*Load.lstSavedModels(), 0);
    Load.btnLoadModel()->click();
    EXPECT_EQ(UI.Messages().size(), 1u);
    EXPECT_NE(Load.result(), QDialog::Accepted);
    EXPECT_TRUE(Load.isVisible());
    // Nothing may be written to the caller's stream by a load that failed.
    EXPECT_EQ(Stream.Size(), 0);
}

// The file commands through the dialogs, shown modally.
class DatabaseFiler : public CorpWindowsTest
{
protected:
    // The filer takes ownership of the dialogs, and its database commands run through them.
    DatabaseFiler() { Files.SetDatabaseDialogs(std::make_unique<TCorpDatabaseDialogs>(nullptr)); }

    TTavinellFiler Files;
};

// Takes a farm round the whole way: saved through the modal dialog, loaded back from the service's
// bytes, then compared byte for byte apart from what the load renews.
TEST_F(DatabaseFiler, ASavedModelLoadsBackAsTheFarmItWas)
{
    TFarm* farm = FarmData().AddFarm();
    FillSampleFarm(*farm);
    farm->Corp().SetFarmID(12);
    UndoLog.Add(QStringLiteral("Edit Properties"));
    farm->SetName(QStringLiteral("Hill Farm 2"));
    // FileSave does not return until its modal dialog closes, so the clicks are set up beforehand
    // and run while it is open.
    const TModalAnswer<TfrmSaveToDB> saving("the Save to Database dialog", [](TfrmSaveToDB& Dialog) {
        Dialog.EditModelName()->setText(QStringLiteral("Spring"));
        Dialog.btnSaveModel()->click();
    });
    ASSERT_TRUE(Files.FileSave(*farm));
    EXPECT_TRUE(Files.SavedOK());
    EXPECT_TRUE(farm->Saved());
    const int id = farm->Corp().ModelID();
    // For ID 100 this is "100::Hill Station | Spring". The recent list and the last used name
    // carry the ID in front, while the farm's file name is the caption alone.
    const QString pseudo = QString::number(id) + QStringLiteral("::Hill Station | Spring");
    EXPECT_EQ(farm->FileName(), QStringLiteral("Hill Station | Spring"));
    EXPECT_EQ(farm->General().LastUsedFileName(), pseudo);
    // The newest entry is the last one in the recent list.
    EXPECT_EQ(RuveloPersist().Recent().Items(RuveloPersist().Recent().Count() - 1), pseudo);
    EXPECT_EQ(UndoLog.RatifiedCount(), 0) << "undo stops at the save";

    const TModalAnswer<TfrmLoadFromDB> loading("the Load from Database dialog", [](TfrmLoadFromDB& Dialog) {
        ClickRow(*Dialog.lstAvailableFarms(), 0);
        // Row 0 is the fixture's Base, and the model just saved comes after it.
        ClickRow(*Dialog.lstSavedModels(), 1);
        Dialog.btnLoadModel()->click();
    });
    ASSERT_TRUE(Files.FileLoadFromDB(true));
    // Still one farm, so the loaded one took the place of the one saved. From here on the test
    // reaches it through Current and leaves the old pointer alone.
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    TFarm* loaded = FarmData().Current();
    EXPECT_EQ(loaded->Name(), QStringLiteral("Hill Farm 2"));
    EXPECT_EQ(loaded->Corp().ModelID(), id);
    EXPECT_FALSE(loaded->Corp().Canonical());
    EXPECT_EQ(loaded->FileName(), QStringLiteral("Hill Station | Spring"));
    EXPECT_TRUE(loaded->Saved());
    TStream again;
    loaded->WriteStream(again);
    // All but the corporate link, written last, which the load renews.
    constexpr qsizetype linkBytes = 4 + 4 + 8;
    // The bytes the service holds are read into a second farm and written out again, so both sides
    // come from WriteStream and the same last 16 bytes can be cut from each.
    TFarm saved;
    TStream sent(Model(id).Bytes);
    saved.ReadStream(sent);
    // The file name, which the load renews too.
    saved.SetFileName(loaded->FileName());
    TStream expected;
    saved.WriteStream(expected);
    EXPECT_EQ(again.Data().chopped(linkBytes), expected.Data().chopped(linkBytes))
        << "the farm read is the farm saved";
}

// A model placed in the service without the save dialog must load as well, and take its ID,
// caption and canonical mark from the service.
TEST_F(DatabaseFiler, TheBaseModelLoadsUnderItsCaption)
{
    TFarm source;
    FillSampleFarm(source, QStringLiteral("Station"));
    TStream bytes;
    source.WriteStream(bytes);
    Fake.With([&bytes](TFakeData& Data) {
        Data.Models[0].Bytes = bytes.Data();
        // Only the service's record is marked, not the source farm, so the loaded link's mark
        // comes from the record.
        Data.Models[0].Canonical = true;
    });
    const TModalAnswer<TfrmLoadFromDB> loading("the Load from Database dialog", [](TfrmLoadFromDB& Dialog) {
        ClickRow(*Dialog.lstAvailableFarms(), 0);
        ClickRow(*Dialog.lstSavedModels(), 0);
        Dialog.btnLoadModel()->click();
    });
    ASSERT_TRUE(Files.FileLoadFromDB(false));
    TFarm* loaded = FarmData().Current();
    EXPECT_TRUE(loaded->Corp().Canonical());
    EXPECT_EQ(loaded->Corp().ModelID(), 57);
    EXPECT_EQ(loaded->FileName(), QStringLiteral("Hill Station | Base"));
    EXPECT_EQ(RuveloPersist().Recent().Items(RuveloPersist().Recent().Count() - 1),
              QStringLiteral("57::Hill Station | Base"));

    const TModalAnswer<TfrmLoadFromDB> cancelling(
        "the Load from Database dialog", [](TfrmLoadFromDB& Dialog) { Dialog.btnCancel()->click(); });
    EXPECT_FALSE(Files.FileLoadFromDB(true));
    EXPECT_EQ(FarmData().Farms().Count(), 1) << "a cancelled load leaves the farms";
}

// A model that cannot be read leaves the farms it was to replace open,
// current, and with their undo history.
TEST_F(DatabaseFiler, AModelRefusedLeavesTheOpenFarmsAsTheyWere)
{
    TFarm* farm = FarmData().AddFarm();
    FillSampleFarm(*farm);
    UndoLog.Add(QStringLiteral("Edit Properties"));
    farm->SetName(QStringLiteral("Kept"));
    farm->SetSaved(true);
    const int steps = UndoLog.Count();
    // Without a step in the log, the equal counts at the end would prove nothing.
    ASSERT_GT(steps, 0);
    // The service hands these bytes over without error, so the dialog succeeds and it is reading
    // the farm that fails.
    Fake.With([](TFakeData& Data) { Data.Models[0].Bytes = QByteArrayLiteral("not a farm at all"); });
    const TModalAnswer<TfrmLoadFromDB> loading("the Load from Database dialog", [](TfrmLoadFromDB& Dialog) {
        ClickRow(*Dialog.lstAvailableFarms(), 0);
        ClickRow(*Dialog.lstSavedModels(), 0);
        Dialog.btnLoadModel()->click();
    });
    // Unlike a failed fetch, which the dialog reports itself, unreadable bytes reach the caller as
    // an exception.
    EXPECT_ANY_THROW(Files.FileLoadFromDB(true));
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    // Compares the pointers: the same farm object must still be open, not one like it.
    EXPECT_EQ(FarmData().Current(), farm);
    EXPECT_EQ(farm->Name(), QStringLiteral("Kept"));
    EXPECT_EQ(UndoLog.Count(), steps) << "the history stays";
}

// The model is saved before its caption is asked of the database: when
// that fails, the save is still reported as done and the farm keeps the
// name it was saved under and its saved mark.
TEST_F(DatabaseFiler, ASaveWhoseCaptionCannotBeReadIsStillASave)
{
    TFarm* farm = FarmData().AddFarm();
    FillSampleFarm(*farm);
    farm->Corp().SetFarmID(12);
    farm->SetSaved(false);
    UndoLog.Add(QStringLiteral("Edit Properties"));
    farm->SetName(QStringLiteral("Hill Farm 2"));
    const TModalAnswer<TfrmSaveToDB> saving("the Save to Database dialog", [this](TfrmSaveToDB& Dialog) {
        Dialog.EditModelName()->setText(QStringLiteral("Spring"));
        // The click runs the whole save before it returns, so the failure set next can only meet
        // the request for the caption.
        Dialog.btnSaveModel()->click();
        // The database goes down once the model is in.
        Fail(TFakeFailure::Fault, QString());
    });
    // Starts false and is assigned inside the macro, so an exception would leave it false and fail
    // the next check too.
    bool saved = false;
    EXPECT_NO_THROW(saved = Files.FileSave(*farm));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(Files.SavedOK());
    EXPECT_TRUE(farm->Saved());
    // With no caption to be had, the name typed in the dialog stays, without the station in front.
    EXPECT_EQ(farm->FileName(), QStringLiteral("Spring"));
    EXPECT_GT(farm->Corp().ModelID(), 0);
    EXPECT_EQ(UndoLog.RatifiedCount(), 0) << "undo stops at the save";
    ASSERT_EQ(UI.Messages().size(), 1u);
    EXPECT_TRUE(UI.Messages()[0].startsWith(
        QStringLiteral("The model was saved to the database, but its name could not be read: ")))
        << UI.Messages()[0].toStdString();
    EXPECT_TRUE(UI.Messages()[0].contains(QStringLiteral("closed for maintenance")));
    Fail(TFakeFailure::None, QString());
    EXPECT_FALSE(Model(farm->Corp().ModelID()).Bytes.isEmpty()) << "the model is in the database";
}

// Cancelling must look like no save from every side: the command's return value, SavedOK, the
// farm's saved mark and the last used name, which stays empty.
TEST_F(DatabaseFiler, ACancelledSaveIsNoSave)
{
    TFarm* farm = FarmData().AddFarm();
    FillSampleFarm(*farm);
    farm->Corp().SetFarmID(12);
    farm->SetSaved(false);
    const TModalAnswer<TfrmSaveToDB> saving("the Save to Database dialog",
                                            [](TfrmSaveToDB& Dialog) { Dialog.btnCancel()->click(); });
    EXPECT_FALSE(Files.FileSave(*farm));
    EXPECT_FALSE(Files.SavedOK());
    EXPECT_FALSE(farm->Saved());
    EXPECT_TRUE(farm->General().LastUsedFileName().isEmpty());
}

} // namespace
