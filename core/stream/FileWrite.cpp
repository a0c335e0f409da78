#include "core/stream/FileWrite.h"

#include "core/stream/Errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The innermost fault a test set up; none in the program.
TWriteFaultScope* WriteFault = nullptr;

// Writes the whole of Bytes. A write cut short (a disk that filled up part
// way) reports no error of its own, so the rest is written again: that
// write finds no room at all and gives the system's reason.
bool WriteAllOf(QIODevice& Device, const QByteArray& Bytes)
{
    qint64 done = 0;
    while (done < Bytes.size()) {
        const qint64 written = Device.write(Bytes.constData() + done, Bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Writes Bytes into File, open to be written; the fault a test set up for
// FileName stands in for the write. Answers why it failed, empty when not.
QString WriteInto(const QString& FileName, QFileDevice& File, const QByteArray& Bytes)
{
    if (WriteFault && WriteFault->Fail(FileName)) {
        // The bytes go where no room is ever left; File gets none of them.
        QFile full(QStringLiteral("/dev/full"));
        if (full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            WriteAllOf(full, Bytes);
        return WriteFailureReason(FileName, full);
    }
    if (!WriteAllOf(File, Bytes))
        return WriteFailureReason(FileName, File);
    return {};
}

// Whether Name leads, through its links, to a descriptor this process was
// started with (/dev/stdout, /dev/fd/1, /proc/self/fd/1): the user has
// opened that file for the program, as the shell's "> file" or ">> file".
bool NamesAnOpenDescriptor(const QString& Name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::absolute(QFile::encodeName(Name).toStdString(), error);
    // As many links as the system follows in one path.
    for (int hop = 0; !error && hop < 40; ++hop) {
        const fs::path folder = fs::canonical(path.parent_path(), error);
        if (error)
            return false;
        if (folder.filename() == "fd" && folder.string().starts_with("/proc/"))
            return true;
        if (!fs::is_symlink(path, error))
            return false;
        const fs::path target = fs::read_symlink(path, error);
        path = target.is_absolute() ? target : folder / target;
    }
    return false;
}

// Whether FileName is written into as it stands rather than replaced: a
// pipe, a device or a socket (through any links) is no file to put another
// in its place, and neither is a descriptor the program was handed.
bool WrittenInPlace(const QString& FileName)
{
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(QFile::encodeName(FileName).toStdString(), error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        return true;
    return NamesAnOpenDescriptor(FileName);
}

QString NativePath(const QString& Path)
{
    return QDir::toNativeSeparators(Path);
}

bool SystemSays(const QString& Text, int Error)
{
    return Text == qt_error_string(Error);
}

} // namespace

QString WriteWholeFile(const QString& FileName, const QByteArray& Bytes)
{
    // Unbuffered, so that a failed write shows at once: through a buffer it
    // shows only as the file is closed or committed.
    if (WrittenInPlace(FileName)) {
        QFile file(FileName);
        // A regular file reached through a descriptor is added to, as the
        // user opened it; a pipe or a device cannot be moved in, and Qt
        // warns when asked to.
        const QIODevice::OpenMode appending =
            QFileInfo(FileName).isFile() ? QIODevice::Append : QIODevice::NotOpen;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered | appending))
            return WriteFailureReason(FileName, file);
        return WriteInto(FileName, file, Bytes);
    }
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WriteFailureReason(FileName, file);
    // A file begun and not committed is dropped, and the old file stays.
    if (QString reason = WriteInto(FileName, file, Bytes); !reason.isEmpty())
        return reason;
    if (!file.commit())
        return WriteFailureReason(FileName, file);
    return {};
}

void SaveWholeFile(const QString& FileName, const QByteArray& Bytes)
{
    if (const QString reason = WriteWholeFile(FileName, Bytes); !reason.isEmpty())
        throw EInOutError(SaveErrorMessage(FileName, reason));
}

QString SaveErrorMessage(const QString& FileName, const QString& Reason)
{
    return QStringLiteral("Cannot save \"%1\": %2").arg(FileName, Reason);
}

QString WriteFailureReason(const QString& FileName, const QFileDevice& File)
{
    const QFileInfo target(FileName);
    const QString folder = target.absolutePath();
    // Asked of the file system rather than read from the error: a folder
    // that is missing, or a file where the folder should be, says the same
    // thing.
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("the folder \"%1\" does not exist").arg(NativePath(folder));
    const QString system = File.errorString();
    // A write that finds no room is a resource error; so is a process out
    // of open files, which the system's words tell apart.
    if ((File.error() == QFileDevice::ResourceError && !SystemSays(system, EMFILE)) ||
        SystemSays(system, ENOSPC))
        return QStringLiteral("the disk is full");
    // Before the file's own permission: on a file system mounted read-only
    // every file reads as unwritable, whatever its permissions say, and a
    // file that exists there is refused in Qt's words rather than the
    // system's, so the file system itself is asked too.
    if (SystemSays(system, EROFS) || QStorageInfo(folder).isReadOnly())
        return QStringLiteral("the folder \"%1\" is on a read-only file system: nothing can be written in it")
            .arg(NativePath(folder));
    if (target.exists() && !target.isWritable())
        return QStringLiteral("permission denied: the file \"%1\" is read-only").arg(NativePath(FileName));
    if (SystemSays(system, EACCES) || SystemSays(system, EPERM))
        return QStringLiteral("permission denied: nothing can be written in the folder \"%1\"")
            .arg(NativePath(folder));
    if (File.error() == QFileDevice::NoError || system.isEmpty())
        return QStringLiteral("the file could not be written");
    return system;
}

TWriteFaultScope::TWriteFaultScope(const QString& FileName) : FFileName(FileName), FPrevious(WriteFault)
{
    WriteFault = this;
}

TWriteFaultScope::~TWriteFaultScope()
{
    WriteFault = FPrevious;
}

bool TWriteFaultScope::Fail(const QString& FileName)
{
    if (!FFileName.isEmpty() &&
        QFileInfo(FileName).absoluteFilePath() != QFileInfo(FFileName).absoluteFilePath())
        return false;
    ++FFailed;
    return true;
}
