// The main window's remaining commands: the Object, Scenario and Modify
// menus' state, the text size, the clipboard, the data dump, touching a mob
// and the update from the stock recording system.

#include "controls/FairReport.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoLog.h"
#include "finance/dump/DumpCommand.h"
#include "livestock/Mob.h"
#include "pasture/model/PastureModel.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/dialogs/Settings.h"
#include "shell/files/FileDialogs.h"
#include "shell/files/TavinellFiler.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ShellHooks.h"
#include "shell/main/ViewList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

// Works from the one-letter kind of the selected object each time the menu opens. With a farm
// selected ('F') and a farm open, New Object is enabled while New Block, New Enterprise and New
// Mob are greyed. With an enterprise ('E') all four can be on, New Mob depending also on
// NewMobOffered.
void TfrmRuveloMain::ObjectMenuPopup()
{
    const QChar kind = KindOf(FSelObject);
    SetCommandEnabled("itmNewObject", FarmData().Any() && FSelObject);
    const bool inPlan = QStringLiteral("BEKMP").contains(kind);
    SetCommandEnabled("itmNewBlock", inPlan);
    SetCommandEnabled("itmNewEnterprise", inPlan);
    // A species without stock classes would open the submenu empty.
    SetCommandEnabled("itmNewMob", QStringLiteral("EM").contains(kind) && NewMobOffered());
}

void TfrmRuveloMain::ScenariosMenuPopup()
{
    TFarmData& data = FarmData();
    SetCommandEnabled("itmNewScenario", data.Any());
    SetCommandEnabled("itmSaveGroup1", data.Farms().Count() > 1);
    // The open farms, each once however often the menu opens, after the
    // first divider.
    QMenu* menu = Menu(QStringLiteral("mnuScenarios"));
    // An empty object name is what marks an entry as one added here on an earlier opening, so
    // whatever has to survive in this menu needs an object name. actions() returns a copy of the
    // list, so deleting an action, which also takes it out of the menu, does not disturb the loop.
    for (QAction* action : menu->actions())
        if (action->objectName().isEmpty())
            delete action;
    // Each farm is inserted in front of this same command, so farms A, B and C end up in the order
    // A, B, C.
    QAction* before = Command(QStringLiteral("itmSaveGroup1"));
    for (int i = 0; i < data.Farms().Count(); ++i) {
        TFarm* farm = data.Farms().Farms(i);
        auto* action = new QAction(farm->NamePlusScenario(), menu);
        action->setCheckable(true);
        action->setChecked(farm == data.Current());
        menu->insertAction(before, action);
        // The action holds a plain farm pointer and stays in the menu until the next opening, by
        // which time the farm may be closed. ChooseScenarioFarm therefore looks the pointer up
        // before using it.
        connect(action, &QAction::triggered, this, [this, farm] {
            RunCommand(QStringLiteral("mnuScenarios"), [this, farm] { ChooseScenarioFarm(farm); });
        });
    }
}

// Makes the farm current, selects it and folds the other farms. Until IndexOf has found the
// pointer in the list it may be compared but not read.
void TfrmRuveloMain::ChooseScenarioFarm(TFarm* Farm)
{
    TFarmData& data = FarmData();
    if (data.Farms().IndexOf(Farm) < 0)
        return;
    data.SetCurrent(Farm);
    SelectObject(Farm);
    // The expanded flags live in the model and BuildTree reads them, so they have to be set before
    // RefreshTree.
    for (int i = 0; i < data.Farms().Count(); ++i)
        data.Farms().Farms(i)->SetExpanded(data.Farms().Farms(i) == FSelObject);
    RefreshTree();
    FHooks.ResolveAllTransfers(data);
}

// Derives captions and states from whether the current plan is feasible. For an unlocked,
// infeasible plan of a long-term farm that was not just optimised, the captions read Increase
// Pasture Growth and Reduce Numbers, and all the commands but Modify Sales are enabled. Once it is
// feasible the two captions swap direction and nitrogen, supplements and weights are greyed.
void TfrmRuveloMain::ModifyMenuPopup()
{
    constexpr const char* Items[] = {"itmModifyPasture", "itmModifyNitrogen", "itmModifySupps",
                                     "itmModifyWeights", "itmModifyNumbers",  "itmModifySales"};
    TFarm* farm = FarmData().Current();
    if (!farm) {
        for (const char* name : Items)
            SetCommandEnabled(name, false);
        return;
    }
    TPlan* plan = CurrentPlan();
    const bool open = plan && !plan->Locked();
    // Without a plan this is false, which alone would enable the commands for an infeasible plan;
    // the test of open in each condition below keeps them greyed.
    const bool feasible = plan && plan->Model().Periods().All()->Feasible();
    const bool longTerm = farm->LongTerm();
    const bool fresh = plan && !plan->JustOptimised();
    QString growth = QStringLiteral("Adjust");
    QString numbers = QStringLiteral("Adjust");
    if (plan) {
        growth = feasible ? QStringLiteral("Reduce") : QStringLiteral("Increase");
        numbers = feasible ? QStringLiteral("Increase") : QStringLiteral("Reduce");
    }
    SetCommandCaption("itmModifyPasture", growth + QStringLiteral(" &Pasture Growth..."));
    SetCommandCaption("itmModifyNumbers", numbers + QStringLiteral(" &Numbers..."));
    SetCommandEnabled("itmModifyPasture", open && fresh);
    SetCommandEnabled("itmModifyNitrogen", open && !feasible);
    SetCommandEnabled("itmModifySupps", open && !feasible);
    SetCommandEnabled("itmModifyWeights", open && !feasible);
    SetCommandEnabled("itmModifyNumbers", open && longTerm && fresh);
    SetCommandEnabled("itmModifySales", open && !feasible && !longTerm);
}

void TfrmRuveloMain::SmallerClick()
{
    ChangeTextSize(-1);
}

void TfrmRuveloMain::LargerClick()
{
    ChangeTextSize(1);
}

// Both limits are themselves allowed sizes. A step past either one returns before anything is
// stored or redrawn, so repeated clicks at the limit do nothing.
void TfrmRuveloMain::ChangeTextSize(int Step)
{
    TRuveloPersist& persist = RuveloPersist();
    const int size = persist.ScreenText() + Step;
    if (size < TfrmSettings::SmallestScreenText || size > TfrmSettings::LargestScreenText)
        return;
    // Stored before the refreshes below, so that whatever reads the setting while redrawing finds
    // the new size.
    persist.SetScreenText(size);
    if (FFrameDisplay) {
        FFrameDisplay->RefreshScale();
        FFrameDisplay->Refresh();
    }
    RefreshControls();
    FFrameHelp->UpdateTextSize();
}

namespace {

// The three classes named here all have cut, copy and paste slots, which the clipboard commands
// call by name. A class added here must have them too.
bool IsTextEdit(const QWidget* Widget)
{
    return qobject_cast<const QLineEdit*>(Widget) || qobject_cast<const QTextEdit*>(Widget) ||
           qobject_cast<const QPlainTextEdit*>(Widget);
}

// The report grid that holds the focused control; nullptr for none.
TFairReport* GridOf(QWidget* Widget)
{
    // The search starts at the widget itself and climbs through its parents, so a focused child
    // control inside a grid finds the grid around it.
    for (QWidget* widget = Widget; widget; widget = widget->parentWidget())
        if (auto* grid = dynamic_cast<TFairReport*>(widget))
            return grid;
    return nullptr;
}

} // namespace

// Decides what the clipboard commands act on: a text control, a grid, or nothing. Focus in another
// window, such as a dialog, gives nothing.
QWidget* TfrmRuveloMain::ClipboardTarget() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        return nullptr;
    // A text being typed, also into a grid's cell, does its own.
    if (IsTextEdit(focus))
        return focus;
    TFairReport* grid = GridOf(focus);
    return grid && grid->CanUseClipBoard() ? grid : nullptr;
}

// Cut and Copy need just a target, whereas Paste also needs text on the clipboard. An image alone
// on the clipboard leaves Paste greyed.
void TfrmRuveloMain::RefreshClipboardCommands()
{
    const QWidget* target = ClipboardTarget();
    SetCommandEnabled("itmCut", target);
    SetCommandEnabled("itmCopy", target);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    SetCommandEnabled("itmPaste", target && data && data->hasText());
}

void TfrmRuveloMain::CutClick()
{
    // The target is worked out afresh at the click, because the focus may have moved since the
    // commands were last enabled. A grid has its own methods; a text control is reached through
    // its slot's name, which works for all the classes IsTextEdit accepts.
    if (QWidget* target = ClipboardTarget()) {
        if (auto* grid = dynamic_cast<TFairReport*>(target))
            grid->CutToClipboard();
        else
            QMetaObject::invokeMethod(target, "cut");
    }
    RefreshClipboardCommands();
}

void TfrmRuveloMain::CopyClick()
{
    if (QWidget* target = ClipboardTarget()) {
        if (auto* grid = dynamic_cast<TFairReport*>(target))
            grid->CopyToClipboard();
        else
            QMetaObject::invokeMethod(target, "copy");
    }
    // The copy may have put the first text on the clipboard, which makes Paste available.
    RefreshClipboardCommands();
}

void TfrmRuveloMain::PasteClick()
{
    if (QWidget* target = ClipboardTarget()) {
        if (auto* grid = dynamic_cast<TFairReport*>(target))
            grid->PasteFromClipboard();
        else
            QMetaObject::invokeMethod(target, "paste");
    }
}

// Runs the import as one undoable step: close the user's step, open a new one, take the snapshot,
// import, and undo if the import did not complete.
void TfrmRuveloMain::UpdateFromQORClick()
{
    TFarm* farm = FarmData().Current();
    if (!farm)
        return;
    if (farm->Corp().FarmID() <= 0) {
        // A farm is linked by loading its model from the database.
        UserInterface().ShowMessage(QStringLiteral(
            "First load the farm's model with \"Load from Database...\" on the Tarnwick menu: a "
            "farm loaded from the database is linked to its Tarnwick farm."));
        return;
    }
    // What the user typed before belongs to the step before: the update is
    // one step of its own, which the window takes back itself when it does
    // not complete.
    TidyUpView();
    UndoLog.Add(QStringLiteral("Update from QOR"));
    // Read from the step just added, which is the last in the log, and kept so that the cancel
    // path can tell Undo which step to go back to.
    const TDateTime began = UndoLog.Items(UndoLog.Count() - 1).Began;
    // The snapshot has to come before the import changes the farm, as it holds the state that an
    // undo returns to.
    farm->SaveSnapshot();
    FCorpImport = FHooks.CreateCorpImport(this, *farm);
    bool completed = false;
    try {
        // A hook that returns no import counts as not completed and ends in the same undo and
        // message as a cancelled one.
        completed = FCorpImport && FCorpImport->Execute();
    } catch (...) {
        FCorpImport.reset();
        throw;
    }
    FCorpImport.reset();
    // Undone before the message is shown, so the farm is already back to its earlier state while
    // the user reads it.
    if (!completed)
        UndoLog.Undo(began);
    // Edits after the update are a step of their own again.
    StartViewStep();
    if (!completed)
        UserInterface().ShowMessage(
            QStringLiteral("Update cancelled - mobs and events may not be up-to-date.") +
            QStringLiteral("\n\n") + QStringLiteral("You can use ") + QLatin1Char('"') +
            QStringLiteral("Update From QOR") + QLatin1Char('"') +
            QStringLiteral(" from the Tarnwick menu to update again."));
}

void TfrmRuveloMain::TouchClick()
{
    if (auto* mob = dynamic_cast<TMob*>(FSelObject))
        mob->Touch();
}

// Checks the date range before asking for a file name, so a refusal does not cost the user a trip
// through the dialog.
void TfrmRuveloMain::DataDumpClick()
{
    TFarm* farm = FarmData().Current();
    if (!farm || !FSelObject)
        return;
    if (const QString refusal = DataDumpRangeRefusal(*farm); !refusal.isEmpty()) {
        UserInterface().ShowMessage(refusal);
        return;
    }
    // A selected farm exports the plan ActualOrPlan picks; any other selection exports the plan it
    // belongs to. With no plan found the command ends quietly.
    TPlan* plan = FSelObject == farm ? farm->Plans().ActualOrPlan() : GetPlanOf(FSelObject);
    if (!plan)
        return;
    TFileDialogRequest request;
    request.Title = QStringLiteral("Export to File");
    const QString last = farm->General().LastUsedFileName();
    // With a last used file of C:/Work/Hill.csv the dialog opens in C:/Work; with none it opens in
    // the program's last used folder.
    request.Folder = last.isEmpty() ? FarmData().LastUsedDir() : QFileInfo(last).path();
    request.FileName = plan->Farm()->Name() + QStringLiteral(" Export.csv");
    request.Filter = QtFileFilter(QStringLiteral("CSV file|*.csv"));
    request.DefaultExtension = QStringLiteral("csv");
    const QString chosen = FFiler->Dialogs().SaveFile(request);
    if (chosen.isEmpty())
        return;
    // Created after the dialog has closed, so the busy cursor covers the writing and not the
    // choosing.
    TBusyCursorScope busy;
    WriteDataDump(*plan, chosen);
}
