#pragma once

#include <QString>

class TFarm;

// The file commands of the main window: New, Open, Reopen, Save, Save As,
// and the database's load and save. It asks whether to save changes before
// the open farms are replaced or the program closes. Every command works on
// the farm data root.
class TTavinellFiler
{
public:
    TTavinellFiler() = default;
    TTavinellFiler(const TTavinellFiler&) = delete;
    TTavinellFiler& operator=(const TTavinellFiler&) = delete;

    // The last save command completed; false after a cancelled save dialog.
    bool SavedOK() const { return FSavedOK; }

    // Asks "Save <farm> first?" for each open farm with unsaved changes (only
    // the current farm with OnlyCurrent) and saves it on Yes. False when the
    // user cancelled or a save did not complete; true at once when no farm
    // is open or nothing is replaced.
    bool SaveChangesFirst(bool Replace, bool OnlyCurrent);
    // Loads a farm file into a farm made for it; the farm remembers the file
    // (a dairy ".rvd" as a farm ".rvx") and counts as saved.
    void OpenFileInto(const QString& AFileName, int ATag, TFarm& AFarm);
    // Saves a farm to the file it came from; a farm never saved, or read
    // from an older kind of file, goes to Save As.
    bool FileSave(TFarm& AFarm);

    // The commands built with the file menu.
    void FileNew(bool Quiet, bool Replace);
    void FileOpen(bool Replace);
    void FileReopen(int AIndex, int ATag, bool Replace);
    bool FileLoadFromDB(bool Replace);
    bool FileSaveAs(TFarm* AFarm, bool RebuildUniqueIDs);
    bool FileSaveToDBAs(TFarm& AFarm);
    bool EnsureAllFarmsHaveAFileName();

private:
    bool FSavedOK = true;
};
