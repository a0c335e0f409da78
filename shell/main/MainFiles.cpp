// The main window's file commands around the file command dispatcher:
// new, open, add and reopen, the saves and group saves, the one-scenario
// save, the conversion to two scenarios, closing, the automatic backup and
// its restoring, and mailing a farm.

#include "controls/widgets/MenuPanel.h"
#include "core/app/IniFile.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/farm/Recovery.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/FileWrite.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "finance/Price.h"
#include "pasture/CoverData.h"
#include "shell/files/FileDialogs.h"
#include "shell/files/FileNames.h"
#include "shell/files/ImportTavl.h"
#include "shell/files/TavinellFiler.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewPanels.h"
#include "shell/frames/ViewRoles.h"
#include "shell/main/Guard.h"
#include "shell/main/MessageWatch.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>

#include <vector>

namespace {

// The path with the extension of its file part replaced.
QString WithExtension(const QString& Path, const QString& Extension)
{
    const qsizetype start = Path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = Path.lastIndexOf(QLatin1Char('.'));
    return (dot >= start ? Path.left(dot) : Path) + Extension;
}

// The open farms in their order.
std::vector<const TFarm*> FarmsOpenNow()
{
    std::vector<const TFarm*> farms;
    TFarmData& data = FarmData();
    for (int i = 0; i < data.Farms().Count(); ++i)
        farms.push_back(data.Farms().Farms(i));
    return farms;
}

} // namespace

void TfrmRuveloMain::TidyUpView()
{
    if (FFrameDisplay)
        FFrameDisplay->TidyUp();
}

bool TfrmRuveloMain::StoreOpenEdit()
{
    // Every refusal of a typed text is told with a message.
    const TMessageWatch watch;
    // The field is left as Tab leaves it, which is when every kind of field
    // reads its text (a grid's cell, a number, text or date field, a Lite
    // wizard's field); then the views commit what they hold apart from the
    // focus.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    if (focus)
        focus->clearFocus();
    TidyUpView();
    FormRegistry().TidyUp();
    PanelRegistry().TidyUp();
    // The user goes on where they were: in the field, or in the grid whose
    // cell was being typed into.
    for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        if (widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    // What the field holds now was read.
    if (auto* edit = qobject_cast<QLineEdit*>(focus.data()))
        edit->setModified(false);
    if (auto* box = qobject_cast<QPlainTextEdit*>(focus.data()))
        box->document()->setModified(false);
    return !watch.Shown();
}

bool TfrmRuveloMain::TextTyped() const
{
    // A line edit keeps its mark of the user's typing until a value is
    // shown in it again, as a field does once it has read its text; a text
    // box (a comment) keeps its document's mark until its view reads the
    // text or shows one in it.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(focus))
        return edit->isModified() && !edit->isReadOnly();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(focus))
        return box->document()->isModified() && !box->isReadOnly();
    return false;
}

void TfrmRuveloMain::WatchTyping(QWidget* Focus)
{
    disconnect(FTypingConnection);
    disconnect(FTextConnection);
    if (FWatchedEdit)
        FWatchedEdit->removeEventFilter(this);
    FWatchedEdit = nullptr;
    // The field left may have read its text, or been given back its value.
    RefreshSaveCommand();
    const auto follow = [this] { RunGuarded([this] { RefreshSaveCommand(); }); };
    auto* edit = qobject_cast<QLineEdit*>(Focus);
    if (!edit || !isAncestorOf(edit)) {
        // A text box (a comment): typed into, Save is offered; read by its
        // view, or given a text to show, it takes the offer back.
        if (auto* box = qobject_cast<QPlainTextEdit*>(Focus); box && isAncestorOf(box)) {
            FWatchedEdit = box;
            box->installEventFilter(this);
            FTypingConnection = connect(box, &QPlainTextEdit::modificationChanged, this, follow);
        }
        return;
    }
    FWatchedEdit = edit;
    edit->installEventFilter(this);
    // Typed, Save is offered; a text the field refused and put back (or a
    // value shown again) takes the offer back.
    FTypingConnection = connect(edit, &QLineEdit::textEdited, this, follow);
    FTextConnection = connect(edit, &QLineEdit::textChanged, this, follow);
}

bool TfrmRuveloMain::SomethingToSave() const
{
    if (!UnfinishedWizard().isEmpty())
        return true;
    TFarmData& data = FarmData();
    const TFarm* current = data.Current();
    if (!current)
        return false;
    return current->HasChangesToSave() || (FSelObject == &data && !data.AllSaved()) || TextTyped();
}

void TfrmRuveloMain::RefreshSaveCommand()
{
    const bool save = SomethingToSave();
    SetCommandEnabled("btnSave", save);
    SetCommandEnabled("itmSave", save);
}

QString TfrmRuveloMain::UnfinishedWizard(const TFarm* Closing) const
{
    const auto* lite = dynamic_cast<const ILiteView*>(FFrameDisplay);
    return lite ? lite->UnfinishedWizard(Closing) : QString();
}

bool TfrmRuveloMain::NoWizardUnfinished()
{
    const QString wizard = UnfinishedWizard();
    if (wizard.isEmpty())
        return true;
    UserInterface().ShowMessage(
        QLatin1Char('"') + wizard +
        QStringLiteral("\" is not finished: what was entered in it is kept only when it "
                       "finishes. Finish it, or cancel it, and then save."));
    return false;
}

bool TfrmRuveloMain::MayDropUnfinishedWizard(bool OnlyCurrent)
{
    auto* lite = dynamic_cast<ILiteView*>(FFrameDisplay);
    return !lite || lite->MayDropUnfinishedWizard(OnlyCurrent ? FarmData().Current() : nullptr);
}

void TfrmRuveloMain::NewClick()
{
    // The views are cleared as the new farm replaces the open ones: a
    // cancelled New leaves them as they were.
    if (!FFiler->FileNew(false, true))
        return;
    if (TFarm* farm = FarmData().Current())
        farm->General().SetLongTerm(false);
    SelectObject(FarmData().Current());
    FLastFarmView.clear();
    RefreshControls();
}

void TfrmRuveloMain::OpenClick()
{
    Open(true);
}

void TfrmRuveloMain::AddClick()
{
    Open(false);
}

void TfrmRuveloMain::Open(bool Replace)
{
    OpenBy([this, Replace] { return FFiler->FileOpen(Replace); });
}

void TfrmRuveloMain::LoadFromDBClick()
{
    OpenBy([this] { return FFiler->FileLoadFromDB(true); });
}

void TfrmRuveloMain::OpenBy(const std::function<bool()>& Read)
{
    // The views are cleared only once the file is read (FFiler's
    // OnReplacing): an open cancelled or refused leaves the farms, the
    // selection, the view and the undo list as they were.
    const std::vector<const TFarm*> before = FarmsOpenNow();
    bool opened = false;
    try {
        // A refused file's farm, added, half read and closed again, is no
        // edit: its change (told as the suspension ends) ratifies no step
        // the user began. An opened file starts a new history anyway.
        const TNoRatifyScope noRatify;
        TSuspendScope suspend(FarmData());
        opened = Read();
    } catch (...) {
        // A group that failed part way replaced the farms all the same.
        if (FarmsOpenNow() != before)
            ShowOpenedFarms();
        throw;
    }
    if (opened)
        ShowOpenedFarms();
}

void TfrmRuveloMain::ShowOpenedFarms()
{
    TBusyCursorScope busy;
    TFarmData& data = FarmData();
    TFarm* farm = data.Current();
    if (farm) {
        const bool saved = farm->Saved();
        SelectObject(data.Farms().Count() < 2 ? static_cast<TUndoObject*>(farm) : &data);
        if (!LiteViewMode && FMenuPanel1->Any()) {
            FMenuPanel1->Items(0)->SetSelected(true);
            FLastFarmView.clear();
            FLastFarmsView.clear();
        }
        RefreshControls();
        farm->SetSaved(saved);
    }
    RefreshControls();
}

void TfrmRuveloMain::ReopenClick(int Item, int Tag)
{
    // As Open: a file that cannot be opened leaves the window as it was.
    TBusyCursorScope busy;
    const int count = RuveloPersist().Recent().Count();
    bool opened = false;
    {
        const TNoRatifyScope noRatify;
        TSuspendScope suspend(FarmData());
        opened = FFiler->FileReopen(count - Item - 1, Tag, true);
    }
    if (!opened)
        return;
    if (TFarm* farm = FarmData().Current()) {
        SelectObject(farm);
        FLastFarmView.clear();
        RefreshControls();
    }
}

void TfrmRuveloMain::SaveClick()
{
    TFarmData& data = FarmData();
    if (!NoWizardUnfinished() || data.None() || !StoreOpenEdit())
        return;
    RunFreeing([this, &data] {
        if (FSelObject == &data) {
            for (int i = 0; i < data.Farms().Count(); ++i)
                FFiler->FileSave(*data.Farms().Farms(i));
        } else if (FSelObject) {
            if (TFarm* farm = data.Current())
                FFiler->FileSave(*farm);
        }
    });
    RefreshControls();
}

void TfrmRuveloMain::SaveAllClick()
{
    TFarmData& data = FarmData();
    if (!NoWizardUnfinished() || !StoreOpenEdit())
        return;
    RunFreeing([this, &data] {
        for (int i = 0; i < data.Farms().Count(); ++i)
            FFiler->FileSave(*data.Farms().Farms(i));
    });
    RefreshControls();
}

void TfrmRuveloMain::SaveAsClick()
{
    TFarmData& data = FarmData();
    if (data.None() || !NoWizardUnfinished() || !StoreOpenEdit())
        return;
    RunFreeing([this, &data] { FFiler->FileSaveAs(data.Current(), false); });
    RefreshControls();
}

void TfrmRuveloMain::SaveAs6371Click()
{
    TSaveModeScope mode(sm6371);
    SaveAsClick();
}

void TfrmRuveloMain::SaveAs645Click()
{
    TSaveModeScope mode(sm645);
    SaveAsClick();
}

void TfrmRuveloMain::SaveGroupIndexClick()
{
    TFarmData& data = FarmData();
    if (data.Farms().Count() < 2 || !NoWizardUnfinished() || !StoreOpenEdit())
        return;
    bool saved = true;
    RunFreeing([this, &data, &saved] {
        for (int i = 0; i < data.Farms().Count() && saved; ++i)
            saved = FFiler->FileSave(*data.Farms().Farms(i));
    });
    if (!saved)
        return;
    TFileDialogRequest request;
    request.Title = QStringLiteral("Save As...");
    request.Folder = data.LastUsedDir();
    request.Filter = QtFileFilter(QStringLiteral("Ruvelo Index Files (*.rvxi)|*.rvxi"));
    request.DefaultExtension = QStringLiteral("rvxi");
    const QString chosen = FFiler->Dialogs().SaveFile(request);
    if (chosen.isEmpty())
        return;
    TIniFile index(chosen);
    const QDir folder = QFileInfo(chosen).absoluteDir();
    const QString section = QStringLiteral("Farms");
    index.EraseSection(section);
    for (int i = 0; i < data.Farms().Count(); ++i) {
        // A farm opened by a path relative to the working folder (from the
        // command line) is found from there, wherever the index lies.
        const QString file =
            QFileInfo(data.Farms().Farms(i)->General().LastUsedFileName()).absoluteFilePath();
        index.WriteString(section, QStringLiteral("Farm%1").arg(i), folder.relativeFilePath(file));
    }
    if (!index.Save())
        throw EInOutError(SaveErrorMessage(chosen, index.ErrorString()));
    RefreshControls();
}

void TfrmRuveloMain::SaveGroupFileClick()
{
    TFarmData& data = FarmData();
    if (data.Farms().Count() < 2 || !NoWizardUnfinished() || !StoreOpenEdit())
        return;
    TFileDialogRequest request;
    request.Title = QStringLiteral("Save As...");
    request.Folder = data.LastUsedDir();
    request.Filter = QtFileFilter(QStringLiteral("Ruvelo Group Files (*.rvxg)|*.rvxg"));
    request.DefaultExtension = QStringLiteral("rvxg");
    const QString chosen = FFiler->Dialogs().SaveFile(request);
    if (chosen.isEmpty())
        return;
    RunFreeing([&data, &chosen] {
        for (int i = 0; i < data.Farms().Count(); ++i)
            TellWhatTheSaveLeavesOut(*data.Farms().Farms(i));
        data.SaveGroupFile(chosen);
    });
    RefreshControls();
}

void TfrmRuveloMain::SaveTVNClick()
{
    TFarmData& data = FarmData();
    auto* plan = dynamic_cast<TPlan*>(FSelObject);
    TFarm* farm = data.Current();
    if (data.None() || !plan || !farm || plan->Farm() != farm || !StoreOpenEdit())
        return;
    TPlan* actual = farm->Plans().Actual();
    if (!plan->IsActual() && actual)
        plan->Cover().Paddocks().Assign(actual->Cover().Paddocks());

    TFileDialogRequest request;
    request.Title = QStringLiteral("Save As...");
    const QString last = farm->General().LastUsedFileName();
    request.FileName = WithoutFarmExtension(last) + QLatin1Char(' ') + plan->Name() + QStringLiteral(".tvn");
    request.Folder = QFileInfo(last).path();
    request.Filter = QtFileFilter(QStringLiteral("Ruvelo Pro File (*.tvn)|*.tvn"));
    request.DefaultExtension = QStringLiteral("tvn");
    const QString chosen = FFiler->Dialogs().SaveFile(request);
    if (chosen.isEmpty())
        return;

    // The farm is cut down to the one scenario for the file and then put
    // back as it was.
    const TDateTime before = Now();
    farm->SaveSnapshot();
    try {
        for (int i = farm->Plans().Count() - 1; i >= 0 && farm->Plans().Count() > 1; --i) {
            if (farm->Plans().Plans(i) != plan)
                farm->Plans().DeleteItem(i);
        }
        farm->General().SetLastUsedFileName(chosen);
        farm->Schedules().RemoveAutoPrices();
        farm->SaveToFile(chosen);
        farm->General().SetFarmDesc(QString());
        farm->SetConverted(false);
    } catch (...) {
        farm->Undo(before);
        throw;
    }
    farm->Undo(before);
}

void TfrmRuveloMain::ConvertToRVXClick()
{
    TFarmData& data = FarmData();
    TFarm* farm = data.Current();
    if (!farm)
        return;
    UndoLog.Add(QStringLiteral("Convert to RVX"));
    farm->SaveSnapshot();
    const QString last = farm->General().LastUsedFileName();
    if (!QFileInfo(last).fileName().isEmpty())
        farm->General().SetLastUsedFileName(WithExtension(last, QStringLiteral(".rvx")));
    if (!farm->FileName().isEmpty())
        farm->SetFileName(WithExtension(farm->FileName(), QStringLiteral(".rvx")));
    farm->General().SetLongTerm(false);
    farm->Plans().Normalise(true);
    farm->Cal()->SetCurrentIsNull(false);
    farm->Plans().Plan()->SetLocked(true);
    farm->Schedules().EnsureAutoPriceExists();
    FHooks.ResolveAllTransfers(data);
    farm->TouchAll();
    farm->Plans().Plan()->SetExpanded(false);
    if (TPlan* actual = farm->Plans().Actual())
        actual->SetExpanded(true);
    RefreshMenuPanel();
    RefreshControls();
}

void TfrmRuveloMain::CloseClick()
{
    TFarmData& data = FarmData();
    DiscardTreeEditor();
    // Stored while the view that holds it is there, before the question.
    if (data.Any() && !StoreOpenEdit())
        return;
    TUndoObject* selection = FSelObject;
    if (selection && selection != &data)
        selection = FindFarm(selection);
    int i = 0;
    while (i < data.Farms().Count()) {
        TFarm* farm = data.Farms().Farms(i);
        if (selection != &data && selection != farm) {
            ++i;
            continue;
        }
        data.SetCurrent(farm);
        if (!FFiler->SaveChangesFirst(true, true)) {
            RefreshControls();
            return;
        }
        // The views go only once the farm closes: Cancel leaves the window
        // as it was.
        if (!LiteViewMode)
            FreeFrameDisplay();
        FormRegistry().CloseFormsFor(farm);
        PanelRegistry().ClosePanelsFor(farm);
        // The farm is freed: nothing may point into it any more, and the
        // view list lets go of its views.
        if (FSelObject && FSelObject->IsDescendantOf(farm))
            SelectObject(nullptr);
        if (FCtrlObject && FCtrlObject->IsDescendantOf(farm))
            FCtrlObject = nullptr;
        data.CloseCurrent();
    }
    RefreshTree();
    PurgeUndoHistory();
    RefreshControls();
    if (LiteViewMode && FFrameDisplay && data.None())
        FFrameDisplay->SetSelObject(nullptr);
}

void TfrmRuveloMain::RestoreBackupClick(const QString& FileName)
{
    TFarmData& data = FarmData();
    TRecoveryFile* backup = nullptr;
    for (int i = 0; i < FRecovery->Count(); ++i) {
        if (FRecovery->Files(i)->FileNameWithDir() == FileName)
            backup = FRecovery->Files(i);
    }
    if (!backup)
        return;
    if (!data.RestoreBackup(*backup))
        return;
    FarmDataChange();
}

void TfrmRuveloMain::SendToClick()
{
    SendTo(QString());
}

void TfrmRuveloMain::SendToHelpdeskClick()
{
    // The help desk's address is the one the settings file beside the
    // program gives; without it the message is left for the user to
    // address, as no address of our own would be sure to reach anyone.
    SendTo(RuveloPersist().AsCommonString(QStringLiteral("HelpDeskEmail")).trimmed());
}

void TfrmRuveloMain::SendTo(const QString& Recipient)
{
    TFarm* farm = FarmData().Current();
    if (!farm || !NoWizardUnfinished() || !StoreOpenEdit())
        return;
    RunFreeing([this, farm] { FFiler->FileSave(*farm); });
    if (FFiler->SavedOK())
        FHooks.MailFile(farm->General().LastUsedFileName(), Recipient);
    RefreshControls();
}

void TfrmRuveloMain::ImportClick()
{
    TFarm* farm = FarmData().Current();
    if (!farm)
        return;
    TidyUpView();
    TfrmImportTavl dialog(*farm, FFiler->Dialogs(), this);
    dialog.Execute();
}

void TfrmRuveloMain::tmrBackupTimer()
{
    TFarmData& data = FarmData();
    if (QGuiApplication::applicationState() != Qt::ApplicationActive ||
        !RuveloPersist().AsBool(QStringLiteral("AutoBackup")) || FBackedUp || data.None())
        return;
    FtmrBackup->stop();
    const auto restart = [this] {
        if (!FClosing)
            FtmrBackup->start();
    };
    try {
        data.WriteBackup(*FRecovery);
    } catch (...) {
        restart();
        throw;
    }
    restart();
    FBackedUp = true;
}

void TfrmRuveloMain::FileMenuPopup()
{
    const bool anyFarm = FarmData().Any();
    SetCommandVisible("itmShowPrintPreview", true);
    for (const char* name : {"itmSaveAs", "itmSaveAs6371", "itmSaveAs645", "itmSendTo", "itmSendToHelpdesk"})
        SetCommandEnabled(name, anyFarm);
    SetCommandVisible("sepClose", false);
    SetCommandVisible("sepDiagnostics", false);

    // The recent files, newest first.
    QMenu* reopen = Menu(QStringLiteral("itmFileReopen"));
    reopen->clear();
    const TPersistList& recent = RuveloPersist().Recent();
    const int count = recent.Count();
    for (int item = 0; item < count; ++item) {
        const TRecentEntry entry = ParseRecentEntry(recent.Items(count - item - 1));
        QAction* action = reopen->addAction(RecentItemCaption(item + 1, entry.Path));
        action->setData(entry.Tag);
        connect(action, &QAction::triggered, this, [this, item, tag = entry.Tag] {
            RunCommand(QStringLiteral("itmFileReopen"), [this, item, tag] { ReopenClick(item, tag); });
        });
    }
    SetCommandEnabled("itmFileReopen", count > 0);

    // The backups, newest first; with none the submenu would open empty.
    QMenu* recover = Menu(QStringLiteral("itmRecover"));
    recover->clear();
    SetCommandEnabled("itmRecover", FRecovery->Count() > 0);
    FRecovery->Sort();
    for (int i = 0; i < FRecovery->Count(); ++i) {
        const TRecoveryFile* backup = FRecovery->Files(i);
        QAction* action = recover->addAction(backup->Caption());
        const QString file = backup->FileNameWithDir();
        connect(action, &QAction::triggered, this, [this, file] {
            RunCommand(QStringLiteral("itmRecover"), [this, file] { RestoreBackupClick(file); });
        });
    }
}
