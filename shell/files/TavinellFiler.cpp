#include "shell/files/TavinellFiler.h"

#include "core/app/IniFile.h"
#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/FarmFileKind.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "finance/Price.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/Utilisation.h"
#include "shell/files/DatabaseDialogs.h"
#include "shell/files/FileDialogs.h"
#include "shell/files/FileNames.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/ShellHooks.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString FolderOf(const QString& Path)
{
    const qsizetype slash = Path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : Path.left(slash + 1);
}

// What Save As names on a farm before its file is written, to give back
// when the file is not written.
class TSaveAsNames
{
public:
    explicit TSaveAsNames(TFarm& Farm)
        : FFarm(Farm), FLastUsedFileName(Farm.General().LastUsedFileName()),
          FFileNameWithPath(Farm.FileNameWithPath()), FFileName(Farm.FileName()), FName(Farm.Name()),
          FHasDefaultName(Farm.HasDefaultName()), FSaved(Farm.Saved())
    {}

    void GiveBack() const
    {
        FFarm.SetName(FName);
        FFarm.SetHasDefaultName(FHasDefaultName);
        FFarm.SetFileName(FFileName);
        FFarm.SetFileNameWithPath(FFileNameWithPath);
        FFarm.General().SetLastUsedFileName(FLastUsedFileName);
        // Names given back are no change to save.
        FFarm.SetSaved(FSaved);
    }

private:
    TFarm& FFarm;
    const QString FLastUsedFileName;
    const QString FFileNameWithPath;
    const QString FFileName;
    const QString FName;
    const bool FHasDefaultName;
    const bool FSaved;
};

// The moment up to which the history goes once a farm is saved or closed:
// the clock counts whole milliseconds, and a step begun in the same one as
// the save is still before it.
TDateTime HistoryEnd()
{
    return Now() + 1 / MillisecondsPerDay;
}

} // namespace

void RethrowNamingFile(const QString& FileName)
{
    try {
        throw;
    } catch (const std::exception& error) {
        const QString named = ReadErrorMessage(FileName, error);
        if (named == ErrorMessage(error))
            throw;
        if (dynamic_cast<const EFileFormatError*>(&error))
            throw EFileFormatError(named);
        throw EInOutError(named);
    }
}

void TellWhatTheSaveLeavesOut(TFarm& AFarm)
{
    QStringList names;
    TPlanList& plans = AFarm.Plans();
    for (int i = 0; i < plans.Count(); ++i) {
        TPlan* plan = plans.Plans(i);
        for (TSupplement* supplement : plan->Supps().PurgeableSupplements()) {
            QString name = supplement->Name();
            if (plans.Count() > 1)
                name += QStringLiteral(" (") + plan->Name() + QLatin1Char(')');
            names << name;
        }
    }
    if (names.isEmpty())
        return;
    const bool one = names.size() == 1;
    const QString last = names.takeLast();
    const QString listed = one ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    UserInterface().ShowMessage(
        listed +
        (one ? QStringLiteral(" has nothing on hand, fed out, grown, bought or sold: the supplement is "
                              "not kept when the farm is saved.")
             : QStringLiteral(" have nothing on hand, fed out, grown, bought or sold: the supplements "
                              "are not kept when the farm is saved.")));
}

void PurgeUndoHistory()
{
    const TDateTime now = HistoryEnd();
    UndoLog.Purge(now);
    FarmData().Purge(now);
}

TTavinellFiler::TTavinellFiler(const TShellHooks* Hooks)
    : FHooks(Hooks), FPlatformDialogs(std::make_unique<TPlatformFileDialogs>()),
      FDialogs(FPlatformDialogs.get()), FDatabaseDialogs(std::make_unique<TDatabaseDialogsStandIn>())
{}

TTavinellFiler::~TTavinellFiler() = default;

void TTavinellFiler::SetDialogs(IFileDialogs* Dialogs)
{
    FDialogs = Dialogs ? Dialogs : FPlatformDialogs.get();
}

void TTavinellFiler::SetDatabaseDialogs(std::unique_ptr<IDatabaseDialogs> Dialogs)
{
    FDatabaseDialogs = Dialogs ? std::move(Dialogs) : std::make_unique<TDatabaseDialogsStandIn>();
}

void TTavinellFiler::ResolveAllTransfers()
{
    if (FHooks && FHooks->ResolveAllTransfers)
        FHooks->ResolveAllTransfers(FarmData());
}

bool TTavinellFiler::SaveChangesFirst(bool Replace, bool OnlyCurrent)
{
    if (!Replace)
        return true;
    TFarmData& data = FarmData();
    if (data.Any() && FOnStoreOpenEdit && !FOnStoreOpenEdit())
        return false;
    if (FOnDropUnfinished && !FOnDropUnfinished(OnlyCurrent))
        return false;
    if (!data.Any())
        return true;
    for (int i = 0; i < data.Farms().Count(); ++i) {
        TFarm* farm = data.Farms().Farms(i);
        if (OnlyCurrent && farm != data.Current())
            continue;
        if (!SaveFarmFirst(*farm))
            return false;
    }
    return true;
}

bool TTavinellFiler::SaveFarmFirst(TFarm& AFarm)
{
    if (!AFarm.HasChangesToSave())
        return true;
    QString label = QStringLiteral("changes");
    if (!AFarm.Name().isEmpty())
        label = AFarm.Name();
    if (!AFarm.FileName().isEmpty())
        label = AFarm.FileName();
    switch (UserInterface().AskYesNoCancel(QStringLiteral("Save ") + label + QStringLiteral(" first?"),
                                           mkConfirmation)) {
    case mbYes:
        return AFarm.Corp().FarmID() <= 0 ? FileSave(AFarm) : FileSaveToDBAs(AFarm);
    case mbNo:
        return true;
    case mbCancel:
    case mbOK:
        break;
    }
    return false;
}

void TTavinellFiler::OpenFileInto(const QString& AFileName, int, TFarm& AFarm)
{
    AFarm.LoadFromFile(AFileName);
    AFarm.General().SetLastUsedFileName(FolderOf(AFileName) + DisplayFileName(AFileName));
    AFarm.SetSaved(true);
}

TFarm* TTavinellFiler::AddAndOpen(const QString& FileName)
{
    TFarmData& data = FarmData();
    TFarm* const current = data.Current();
    TFarm* farm = data.AddFarm();
    try {
        OpenFileInto(FileName, 0, *farm);
    } catch (...) {
        // Half a farm is no use to anyone: it goes, and the others stay,
        // the current one still current.
        data.CloseByIndex(data.Farms().IndexOf(farm));
        data.SetCurrent(current);
        RethrowNamingFile(FileName);
    }
    return farm;
}

void TTavinellFiler::OpenReplacing(const QString& FileName, bool Replace)
{
    // Read first: a file that is refused (damaged, or another edition's)
    // leaves the farms it was to replace open, with their changes and their
    // history.
    TFarm* farm = AddAndOpen(FileName);
    Replacing();
    PurgeUndoHistory();
    if (Replace)
        FarmData().CloseAllBut(*farm);
    ResolveAllTransfers();
}

void TTavinellFiler::Replacing()
{
    if (FOnReplacing)
        FOnReplacing();
}

void TTavinellFiler::CutHistory(TFarm& AFarm)
{
    const TDateTime now = HistoryEnd();
    UndoLog.Purge(now);
    AFarm.Purge(now);
    if (FOnHistoryCut)
        FOnHistoryCut();
}

bool TTavinellFiler::FileSave(TFarm& AFarm)
{
    FSavedOK = true;
    if (AFarm.Corp().FarmID() > 0) {
        FileSaveToDBAs(AFarm);
        return FSavedOK;
    }
    if (AFarm.General().LastUsedFileName().isEmpty() || AFarm.Converted())
        return FileSaveAs(&AFarm, false);
    TellWhatTheSaveLeavesOut(AFarm);
    try {
        AFarm.SaveToFile(AFarm.General().LastUsedFileName());
    } catch (...) {
        FSavedOK = false;
        throw;
    }
    CutHistory(AFarm);
    return true;
}

bool TTavinellFiler::FileNew(bool, bool Replace)
{
    if (!SaveChangesFirst(Replace, false))
        return false;
    Replacing();
    PurgeUndoHistory();
    TFarmData& data = FarmData();
    if (Replace)
        data.CloseAll();
    TFarm* farm = data.AddFarm();
    farm->Clear();
    farm->General().SetLongTerm(true);
    SwitchedToLongTerm = false;
    farm->SetName(data.Farms().UniqueName(QStringLiteral("New Farm")));
    farm->SetHasDefaultName(true);
    LoadFarmDefaults(*farm);
    if (farm->Schedules().Count() > 0)
        for (int i = 0; i < farm->Plans().Count(); ++i)
            farm->Plans().Plans(i)->SetSchedule(farm->Schedules().Prices(0));
    farm->General().SetLastUsedFileName(QString());
    farm->SetConverted(false);
    farm->SetSaved(false);
    return true;
}

bool TTavinellFiler::FileOpen(bool Replace)
{
    if (!SaveChangesFirst(Replace, false))
        return false;
    const TEditionFiles files = EditionFiles(ProductInfo().Product());
    TFileDialogRequest request;
    request.Title = QStringLiteral("Open a Farm");
    request.Folder = FarmData().LastUsedDir();
    request.Filter = files.OpenFilter;
    request.DefaultExtension = files.OpenExtension;
    const QString file = Dialogs().OpenFile(request);
    if (file.isEmpty())
        return false;
    RuveloPersist().SetAsString(QStringLiteral("DataDir"), QFileInfo(file).absolutePath());

    TFarmData& data = FarmData();
    switch (FarmFileKindOf(file)) {
    case fkGroupIndex:
        // A group replaces the open farms before it reads its own.
        Replacing();
        PurgeUndoHistory();
        OpenGroupIndex(file);
        break;
    case fkGroupFile:
        Replacing();
        PurgeUndoHistory();
        OpenGroupFile(file);
        break;
    case fkFarm:
        OpenReplacing(file, Replace);
        break;
    }
    if (TFarm* current = data.Current())
        RuveloPersist().Recent().UpdateWith(current->General().LastUsedFileName());
    return true;
}

bool TTavinellFiler::FileReopen(int AIndex, int, bool Replace)
{
    if (!SaveChangesFirst(Replace, false))
        return false;
    TPersistList& recent = RuveloPersist().Recent();
    if (AIndex < 0 || AIndex >= recent.Count())
        return false;
    const QString entry = recent.Items(AIndex);
    // Like every open, a reopen starts a new history once the file is read:
    // an undo must not bring back the farms it replaced.
    OpenReplacing(ParseRecentEntry(entry).Path, Replace);
    recent.UpdateWith(entry);
    return true;
}

void TTavinellFiler::OpenGroupIndex(const QString& IndexFile)
{
    TFarmData& data = FarmData();
    data.CloseAll();
    TBusyCursorScope busy;
    const TIniFile index(IndexFile);
    const QDir folder = QFileInfo(IndexFile).absoluteDir();
    const QString section = QStringLiteral("Farms");
    const int count = static_cast<int>(index.ReadSection(section).size());
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("Farm%1").arg(i);
        // A number the index skips names no file.
        if (!index.ValueExists(section, key))
            continue;
        const QString value = index.ReadString(section, key, QString());
        if (value.isEmpty())
            continue;
        // The writer stores each farm relative to the index's folder.
        const QString path = folder.absoluteFilePath(value);
        if (QFileInfo(path).isFile())
            AddAndOpen(path);
        else
            UserInterface().ShowMessage(QStringLiteral("File ") + path + QStringLiteral(" not found."));
    }
    ResolveAllTransfers();
}

void TTavinellFiler::OpenGroupFile(const QString& GroupFile)
{
    try {
        FarmData().OpenGroupFile(GroupFile);
    } catch (...) {
        RethrowNamingFile(GroupFile);
    }
    // Reading a group leaves its farms unsaved: none of them has been saved
    // to a farm file of its own.
}

bool TTavinellFiler::FileLoadFromDB(bool Replace)
{
    if (!SaveChangesFirst(Replace, false))
        return false;
    TStream stream;
    TDatabaseModel model;
    if (!DatabaseDialogs().LoadFromDB(stream, model))
        return false;
    // Read first, as an open does: a model that is refused leaves the farms
    // it was to replace open, with their changes and their history.
    TFarmData& data = FarmData();
    TFarm* const current = data.Current();
    TFarm* farm = data.AddFarm();
    try {
        stream.SetPosition(0);
        farm->ReadStream(stream);
    } catch (...) {
        data.CloseByIndex(data.Farms().IndexOf(farm));
        data.SetCurrent(current);
        throw;
    }
    // The views let go of the farms before they close; like every open, a
    // load starts a new history.
    Replacing();
    PurgeUndoHistory();
    if (Replace)
        data.CloseAllBut(*farm);
    TCorpFarm& corp = farm->Corp();
    corp.SetCanonical(model.Canonical);
    corp.SetModelID(model.ModelID);
    farm->SetFileName(corp.Caption());
    RuveloPersist().Recent().UpdateWith(corp.PseudoFileName());
    ResolveAllTransfers();
    // What was just read holds no changes to save.
    farm->MarkSaved();
    return true;
}

bool TTavinellFiler::FileSaveAs(TFarm* AFarm, bool)
{
    if (!AFarm)
        return false;
    FSavedOK = true;
    TFarm& farm = *AFarm;
    const TRvxProduct product = ProductInfo().Product();
    const TEditionFiles files = EditionFiles(product);
    const QString last = farm.General().LastUsedFileName();
    TFileDialogRequest request;
    request.Title = QStringLiteral("Save As...");
    // A farm that names a file (one read from a group file, which keeps no
    // path) is proposed under that name, as the question before named it.
    request.FileName = !last.isEmpty()              ? last
                       : !farm.FileName().isEmpty() ? farm.FileName()
                                                    : DefaultSaveName(farm, product);
    // A farm whose name was cleared (Edit Farm clears it) is saved, as a
    // rule, beside the file it came from.
    request.Folder = FolderOf(last.isEmpty() ? farm.FileNameWithPath() : last);
    if (request.Folder.isEmpty())
        request.Folder = FarmData().LastUsedDir();
    request.Filter = files.SaveFilter;
    request.DefaultExtension = files.SaveExtension;
    if (!farm.General().FarmDesc().isEmpty())
        request.FileName = WithoutFarmExtension(last) + QLatin1Char(' ') + farm.General().FarmDesc() +
                           files.SuggestedExtension;
    const QString chosen = Dialogs().SaveFile(request);
    if (chosen.isEmpty()) {
        FSavedOK = false;
        return false;
    }
    TellWhatTheSaveLeavesOut(farm);
    // The file is the one the user named, and the window and the questions
    // name it as it is: on a file system that tells letter cases apart, the
    // capitalised name would be another file. Only a farm still under its
    // default name takes the file's name capitalised.
    const QString path = chosen;
    {
        // The file holds the names it gives the farm, so the farm takes them
        // for the write. A file not written gives them back: the farm keeps
        // its name, file, folder and saved state, and no step of the user's
        // counts the names as an edit.
        const TNoRatifyScope noRatify;
        const TSaveAsNames before(farm);
        farm.General().SetLastUsedFileName(path);
        farm.SetFileNameWithPath(path);
        farm.SetFileName(DisplayFileName(path));
        if (farm.HasDefaultName()) {
            farm.SetName(StripExtension(DisplayFileName(CapitaliseFileName(path))));
            farm.SetHasDefaultName(false);
        }
        try {
            farm.SaveToFile(path);
        } catch (...) {
            before.GiveBack();
            FSavedOK = false;
            throw;
        }
    }
    RuveloPersist().SetAsString(QStringLiteral("DataDir"), QFileInfo(chosen).absolutePath());
    farm.General().SetFarmDesc(QString());
    farm.SetConverted(false);
    RuveloPersist().Recent().UpdateWith(path);
    CutHistory(farm);
    return true;
}

bool TTavinellFiler::FileSaveToDBAs(TFarm& AFarm)
{
    FSavedOK = true;
    QString savedName;
    TellWhatTheSaveLeavesOut(AFarm);
    if (!DatabaseDialogs().SaveToDB(AFarm, savedName)) {
        FSavedOK = false;
        return false;
    }
    CutHistory(AFarm);
    // The model is saved whatever follows: its caption is asked of the
    // database again, and a farm whose caption cannot be read keeps the
    // name it was saved under.
    TCorpFarm& corp = AFarm.Corp();
    QString caption;
    QString pseudo;
    try {
        caption = corp.Caption();
        pseudo = corp.PseudoFileName();
    } catch (const std::exception& error) {
        AFarm.MarkSaved();
        UserInterface().ShowMessageBox(
            QStringLiteral("The model was saved to the database, but its name could not be read: ") +
                ErrorMessage(error),
            mkWarning);
        return true;
    }
    AFarm.SetFileName(caption);
    AFarm.General().SetLastUsedFileName(pseudo);
    RuveloPersist().Recent().UpdateWith(pseudo);
    // Naming the farm after the model is no change to save.
    AFarm.MarkSaved();
    return true;
}

bool TTavinellFiler::EnsureAllFarmsHaveAFileName()
{
    TFarmData& data = FarmData();
    for (int i = 0; i < data.Farms().Count(); ++i) {
        TFarm* farm = data.Farms().Farms(i);
        if (!farm->General().LastUsedFileName().isEmpty())
            continue;
        FileSave(*farm);
        if (farm->General().LastUsedFileName().isEmpty())
            return false;
    }
    return true;
}
