/*
 * Keeps the list of backup files in one folder: reads it from disk, adds entries, and prunes old
 * ones. Each entry carries an index that cycles from 0 to 3 and is the first character of its file
 * name, which is how LoadFiles gets it back. Positions in the list are a separate matter and shift
 * whenever it is sorted.
 */
#include "core/farm/Recovery.h"

#include "core/app/ProductInfo.h"
#include "core/calendar/DateText.h"
#include "core/undo/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

bool WritingBackup = false;

namespace {

constexpr int MaxBackups = 20;
constexpr int KeptNewest = 5;

} // namespace

TRecoveryFile::TRecoveryFile(TRecovery* AParent, int AIndex, TDateTime ADate)
    : FDate(ADate), FFileName(QString::number(AIndex) + FormatDateTime(QStringLiteral("ddmmyyhhnn"), ADate) +
                              QStringLiteral(".bak")),
      FParent(AParent), FIndex(AIndex)
{}

QString TRecoveryFile::Caption() const
{
    return FormatDateTime(QStringLiteral("ddd dd mmm yy hh:nn am/pm"), FDate);
}

QString TRecoveryFile::FileNameWithDir() const
{
    return QDir(FParent->Folder()).filePath(FFileName);
}

void TRecoveryFile::DeleteBackupFile() const
{
    QFile::remove(FileNameWithDir());
}

TRecovery::TRecovery(QString Folder)
    : FFolder(Folder.isEmpty() ? ProductInfo().BackupDir() : std::move(Folder))
{}

void TRecovery::LoadFiles()
{
    FList.clear();
    const QFileInfoList found =
        QDir(FFolder).entryInfoList({QStringLiteral("*.bak")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : found) {
        const QString name = info.fileName();
        if (name.isEmpty() || name[0] < QLatin1Char('0') || name[0] > QLatin1Char('9'))
            continue;
        // AddFile fills in a fresh name, date and index meant for a new backup, so all three are
        // replaced with those of the file found.
        TRecoveryFile* file = AddFile();
        file->SetFileName(name);
        file->SetDate(DateTimeFromQt(info.lastModified()));
        file->SetIndex(name[0].unicode() - '0');
    }
}

TRecoveryFile* TRecovery::AddFile()
{
    FList.push_back(std::make_unique<TRecoveryFile>(this, NextIndex(), Now()));
    return FList.back().get();
}

void TRecovery::Sort()
{
    std::stable_sort(FList.begin(), FList.end(),
                     [](const auto& a, const auto& b) { return a->Date() > b->Date(); });
}

TRecoveryFile* TRecovery::MostRecent()
{
    Sort();
    return Any() ? FList.front().get() : nullptr;
}

int TRecovery::NextIndex()
{
    // Sorts the list as a side effect, so positions taken before this call may no longer hold.
    const TRecoveryFile* newest = MostRecent();
    if (!newest)
        return 0;
    const int next = newest->Index() + 1;
    return next > 3 ? 0 : next;
}

void TRecovery::Delete(int Index)
{
    Files(Index)->DeleteBackupFile();
    FList.erase(FList.begin() + Index);
}

void TRecovery::Update()
{
    Sort();
    // Goes from the oldest towards the newest, so a deletion does not shift the entries still to
    // be visited. Index 3, one backup in four of the cycle, is spared here and so lasts longer.
    for (int i = Count() - 1; i >= KeptNewest && Count() > MaxBackups; --i)
        if (Files(i)->Index() != 3)
            Delete(i);
    // If the spared entries alone keep the list too long, the oldest go whatever their index.
    while (Count() > MaxBackups)
        Delete(Count() - 1);
}
