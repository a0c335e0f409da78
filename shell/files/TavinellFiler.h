#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <utility>

class IDatabaseDialogs;
class IFileDialogs;
class TFarm;
class TPlatformFileDialogs;
struct TShellHooks;

// The file commands of the main window: New, Open, Reopen, Save, Save As,
// and the database's load and save. It asks whether to save changes before
// the open farms are replaced or the program closes. Every command works on
// the farm data root; the dialogs show the running edition's kinds of file.
//
// The undo history is cut at every command that opens, makes or saves a
// farm: undo never goes back past a file command.
class TTavinellFiler
{
public:
    // Hooks gives the linking of transfers after a farm is opened; without
    // it nothing is linked.
    explicit TTavinellFiler(const TShellHooks* Hooks = nullptr);
    ~TTavinellFiler();
    TTavinellFiler(const TTavinellFiler&) = delete;
    TTavinellFiler& operator=(const TTavinellFiler&) = delete;

    // The last save command completed; false after a cancelled save dialog
    // or a save that could not be made.
    bool SavedOK() const { return FSavedOK; }

    // The file dialogs: Qt's, unless others were installed (not owned;
    // nullptr puts Qt's back).
    IFileDialogs& Dialogs() const { return *FDialogs; }
    void SetDialogs(IFileDialogs* Dialogs);
    // The corporate database's load and save dialogs: a stand-in that says
    // the database is not available, until the integration installs its own
    // (nullptr puts the stand-in back).
    IDatabaseDialogs& DatabaseDialogs() const { return *FDatabaseDialogs; }
    void SetDatabaseDialogs(std::unique_ptr<IDatabaseDialogs> Dialogs);
    // Called by New, Open and Reopen once they have what is to replace or
    // join the open farms (the file read, the new farm about to be made),
    // just before the farms change: whatever shows the farms lets go of
    // them then. A command that is cancelled, or a file that is refused,
    // never calls it, so what showed the farms stays as it was.
    void SetOnReplacing(std::function<void()> Handler) { FOnReplacing = std::move(Handler); }
    // Called by SaveChangesFirst before it asks about any farm: whatever
    // holds a text the user typed and left stores it, so that it counts as
    // a change to save. False (a text refused, whose message the user has
    // seen) stops the command that asked, as Cancel does.
    void SetOnStoreOpenEdit(std::function<bool()> Handler) { FOnStoreOpenEdit = std::move(Handler); }
    // Called by SaveChangesFirst after that, farms open or none: whatever
    // holds what the user entered that is in no farm yet (a wizard not
    // finished) asks whether it may go, with OnlyCurrent only what the
    // current farm's closing takes with it. False stops the command that
    // asked, as Cancel does.
    void SetOnDropUnfinished(std::function<bool(bool OnlyCurrent)> Handler)
    {
        FOnDropUnfinished = std::move(Handler);
    }
    // Called after a save cut the undo history, whose open step went with
    // it: whatever the user goes on editing opens its step anew, so that
    // what is done after the save is undone as what was done before it.
    void SetOnHistoryCut(std::function<void()> Handler) { FOnHistoryCut = std::move(Handler); }

    // Asks "Save <farm> first?" for each open farm with changes to save
    // (only the current farm with OnlyCurrent), the text left typed stored
    // first and a wizard not finished asked about, and saves it on Yes.
    // False when the user cancelled, a typed text was refused or a save did
    // not complete; true at once when nothing is replaced.
    bool SaveChangesFirst(bool Replace, bool OnlyCurrent);
    // The question for one farm: "Save <farm> first?" when it has changes
    // to save, and the save on Yes. False when the user cancelled or the
    // save did not complete.
    bool SaveFarmFirst(TFarm& AFarm);
    // Tells whatever shows the farms (OnReplacing) to let go of them: they
    // are about to be replaced.
    void Replacing();
    // Loads a farm file into a farm made for it; the farm remembers the file
    // (a dairy ".rvd" as a farm ".rvx") and counts as saved.
    void OpenFileInto(const QString& AFileName, int ATag, TFarm& AFarm);
    // Saves a farm to the file it came from; a farm never saved, or read
    // from an older kind of file, goes to Save As. A farm linked to the
    // corporate database is saved there. Answers SavedOK.
    bool FileSave(TFarm& AFarm);

    // Asks to save changes, cuts the undo history, closes the open farms
    // (Replace) and adds a new farm named from "New Farm" with the defaults
    // of a new farm, unsaved; false when the user cancelled and nothing was
    // made. Quiet has no effect.
    bool FileNew(bool Quiet, bool Replace);
    // Asks to save changes and for a file, then opens it: a group index
    // (".tvk", ".rvxi") or a group file (".rvxg") in place of the open
    // farms, else one farm file, added to them unless Replace. The kinds
    // are told by their lower-case extension anywhere in the file's name
    // (FarmFileKindOf). The
    // opened farm's file becomes the newest recent file. False when the
    // user cancelled and the open farms are as they were.
    bool FileOpen(bool Replace);
    // Opens the recent file at AIndex (the oldest is 0) and makes it the
    // newest; an index outside the list opens nothing. ATag has no effect.
    // False when nothing was opened and the open farms are as they were.
    bool FileReopen(int AIndex, int ATag, bool Replace);
    // Closes the open farms and opens each farm the index's section
    // "Farms" names (keys "Farm0", "Farm1" ... up to the section's count),
    // a name resolved against the index's folder. A key the index skips
    // names nothing; a file that does not exist is reported and passed
    // over; the first that fails to open stops the rest.
    void OpenGroupIndex(const QString& IndexFile);
    // Closes the open farms and opens every farm of the group file; a file
    // that fails to open is told with its name.
    void OpenGroupFile(const QString& GroupFile);
    // Lets the user choose a model of the corporate database and opens it
    // into a new farm (in place of the open farms with Replace), which
    // keeps the model's canonical mark and ID and is named by its link's
    // caption; its pseudo file name becomes the newest recent file. False
    // when cancelled and the open farms are as they were. It does not ask
    // to save changes.
    bool FileLoadFromDB(bool Replace);
    // Asks for a file (the farm's own, or a name made from the farm's) and
    // saves the farm there, named as the file is; a farm under its default
    // name takes the file's name, capitalised. False when the user
    // cancelled. RebuildUniqueIDs has no effect.
    bool FileSaveAs(TFarm* AFarm, bool RebuildUniqueIDs);
    // Saves the farm as a model of the corporate database through the save
    // dialog, cuts the undo history, and names the farm by its link's
    // caption, its last used file and newest recent file by the link's
    // pseudo file name. False, with SavedOK false, when the dialog was
    // cancelled.
    bool FileSaveToDBAs(TFarm& AFarm);
    // Saves every open farm that has never been saved; false when one of
    // them still has no file afterwards.
    bool EnsureAllFarmsHaveAFileName();

private:
    // A new current farm opened from the file; a file that fails to open
    // leaves no farm behind, and its message names the file.
    TFarm* AddAndOpen(const QString& FileName);
    // Opens the farm file as the new current farm and, when Replace is set
    // and it opened, closes the other farms; the undo history is cut once
    // the file is read.
    void OpenReplacing(const QString& FileName, bool Replace);
    void ResolveAllTransfers();
    // Cuts the undo history of the user's steps and of the farm saved.
    void CutHistory(TFarm& AFarm);

    const TShellHooks* FHooks;
    bool FSavedOK = true;
    std::unique_ptr<TPlatformFileDialogs> FPlatformDialogs;
    IFileDialogs* FDialogs;
    std::unique_ptr<IDatabaseDialogs> FDatabaseDialogs;
    std::function<void()> FOnReplacing;
    std::function<bool()> FOnStoreOpenEdit;
    std::function<void()> FOnHistoryCut;
    std::function<bool(bool)> FOnDropUnfinished;
};

// Drops the undo history of the user's steps and of every open farm up to
// now.
void PurgeUndoHistory();

// Before the farm is written: tells the user of every supplement the save
// leaves out, one with nothing on hand, fed out, grown, bought or sold that
// was not made a moment ago (a supplement list drops them as it is
// written). Nothing when there is none.
void TellWhatTheSaveLeavesOut(TFarm& AFarm);

// Raises the error being handled again, its message naming the file it came
// from (ReadErrorMessage); an error that names it already goes on as it is.
[[noreturn]] void RethrowNamingFile(const QString& FileName);
