// The main window's commands that open the program's dialogs: the
// settings, the stock-class schemes, a mob's names and scaling.

#include "core/app/UserInterface.h"
#include "core/app/UserMessageList.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/undo/UndoLog.h"
#include "livestock/Mob.h"
#include "livestock/StockClassSchemeList.h"
#include "shell/dialogs/RenameMob.h"
#include "shell/dialogs/Scale.h"
#include "shell/dialogs/Settings.h"
#include "shell/dialogs/StockClasses.h"
#include "shell/files/TavinellFiler.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewPanels.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"

void TfrmRuveloMain::SettingsClick()
{
    TfrmSettings dialog(this);
    TFarm* farm = FarmData().Current();
    if (farm)
        dialog.SetHideMinCover(farm->HideMinCover());
    if (dialog.Execute() && farm && farm->HideMinCover() != dialog.HideMinCover()) {
        // The farm's own setting is an edit of the farm.
        UndoLog.Add(QStringLiteral("Settings"));
        farm->SaveSnapshot();
        farm->SetHideMinCover(dialog.HideMinCover());
    }
    RefreshControls();
    // The view is made again, in the text sizes and with the options now
    // set.
    if (FFrameDisplay) {
        FreeFrameDisplay();
        RefreshMenuPanel();
    }
}

void TfrmRuveloMain::StockClassesClick()
{
    TfrmStockClasses dialog(this);
    dialog.SetFileDialogs(&FFiler->Dialogs());
    dialog.SetOnHelp([this](const QString& Page, bool AlwaysShow) { ShowHelpPage(Page, AlwaysShow); });
    dialog.exec();
    if (!dialog.AnyChanges())
        return;
    // The mobs' classes follow the schemes. The user hears which lines of the
    // current scheme the built-in scheme's stand in for.
    if (const QString leftOut = StockClassSchemes.LeftOutMessage(); !leftOut.isEmpty())
        UserInterface().ShowMessage(leftOut);
    FarmData().TouchAll();
    {
        TBusyCursorScope busy;
        if (FFrameDisplay)
            RunReported([this] { FFrameDisplay->Refresh(); });
        RunReported([] { FormRegistry().Refresh(); });
        RunReported([] { PanelRegistry().Refresh(); });
    }
    UserMessages.ShowAll();
}

void TfrmRuveloMain::RenameMobClick(TMob& Mob)
{
    TfrmRenameMob dialog(this);
    dialog.SetMob(&Mob);
    dialog.Execute();
    // The view's next edits are a step of their own, not the renaming.
    StartViewStep();
}

void TfrmRuveloMain::ScaleClick()
{
    auto* object = dynamic_cast<TStoreObject*>(FSelObject);
    if (!TfrmScale::Scales(object))
        return;
    TfrmScale dialog(this);
    dialog.LoadPlacement();
    dialog.SetSelObject(object);
    dialog.exec();
    dialog.SavePlacement();
    StartViewStep();
}
