#pragma once

#include "core/calendar/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

class TRecovery;

// Set while a backup is being written: writers that tidy data before an
// ordinary save leave it as it is then.
extern bool WritingBackup;

// One backup file in the edition's backup folder: its rotation index 0 to
// 3, then the time of writing "ddmmyyhhnn", then ".bak".
class TRecoveryFile
{
public:
    TRecoveryFile(TRecovery* AParent, int AIndex, TDateTime ADate);

    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime Value) { FDate = Value; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    int Index() const { return FIndex; }
    void SetIndex(int Value) { FIndex = Value; }
    TRecovery* Parent() const { return FParent; }

    // The menu caption: "ddd dd mmm yy hh:nn am/pm" of the date.
    QString Caption() const;
    QString FileNameWithDir() const;
    // Deletes the file; one already gone is no error.
    void DeleteBackupFile() const;

private:
    TDateTime FDate;
    QString FFileName;
    TRecovery* FParent;
    int FIndex;
};

// The rotating backups of all open farms: at most 20 files, written by the
// main window every few minutes in the form of a farm group file.
class TRecovery
{
public:
    // Backups in Folder (the edition's backup folder when empty).
    explicit TRecovery(QString Folder = QString());
    TRecovery(const TRecovery&) = delete;
    TRecovery& operator=(const TRecovery&) = delete;

    const QString& Folder() const { return FFolder; }
    bool Any() const { return !FList.empty(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TRecoveryFile* Files(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // The newest backup, nullptr when there is none.
    TRecoveryFile* MostRecent();
    // The index after the newest backup's, cycling 0, 1, 2, 3, 0 ...
    int NextIndex();

    // Lists the ".bak" files of the folder. A file whose name does not begin
    // with a digit is none of ours and is passed over.
    void LoadFiles();
    // A new entry named from NextIndex and the time now.
    TRecoveryFile* AddFile();
    // Newest first.
    void Sort();
    void Delete(int Index);
    void Clear() { FList.clear(); }
    // Keeps at most 20 backups: beyond the five newest, the oldest of index
    // other than 3 go first, then the oldest of any index.
    void Update();

private:
    QString FFolder;
    std::vector<std::unique_ptr<TRecoveryFile>> FList;
};
