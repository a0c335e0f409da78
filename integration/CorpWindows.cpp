/*
 * Connects the main window to the database dialogs and the update window: the filer owns the
 * dialogs object, and a hook builds a new update window for each call.
 */
#include "integration/CorpWindows.h"

#include "integration/CorpImportWindow.h"
#include "integration/LoadFromDB.h"
#include "integration/SaveToDB.h"
#include "shell/files/TavinellFiler.h"
#include "shell/main/RuveloMain.h"

bool TCorpDatabaseDialogs::LoadFromDB(TStream& Stream, TDatabaseModel& Model)
{
    TfrmLoadFromDB dialog(FOwner);
    if (!dialog.Execute(Stream))
        return false;
    // When Execute returns false this is not reached, and Model stays as it was.
    Model.ModelID = dialog.ModelID();
    Model.Canonical = dialog.Canonical();
    return true;
}

bool TCorpDatabaseDialogs::SaveToDB(TFarm& Farm, QString& SavedName)
{
    TfrmSaveToDB dialog(FOwner);
    const bool saved = dialog.Execute(Farm);
    // Set even when nothing was saved, so the caller must go by the result.
    SavedName = dialog.SavedName();
    return saved;
}

void InstallCorpWindows(TfrmRuveloMain& Window)
{
    Window.Filer().SetDatabaseDialogs(std::make_unique<TCorpDatabaseDialogs>(&Window));
    Window.Hooks().CreateCorpImport = [](QWidget* Owner, TFarm& Farm) -> std::unique_ptr<ICorpImportWindow> {
        auto window = std::make_unique<TfrmCorpImport>(Owner);
        // The window keeps a bare pointer, so the farm must outlive it.
        window->SetFarm(&Farm);
        return window;
    };
}
