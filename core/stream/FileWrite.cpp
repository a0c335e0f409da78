#include "core/stream/FileWrite.h"

#include "core/stream/Errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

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
    QSaveFile file(FileName);
    // Unbuffered, so that a failed write shows at once: through a buffer it
    // shows only as the file is committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WriteFailureReason(FileName, file);
    if (WriteFault && WriteFault->Fail(FileName)) {
        // The bytes go where no room is ever left; the file begun is never
        // committed.
        QFile full(QStringLiteral("/dev/full"));
        if (full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            WriteAllOf(full, Bytes);
        return WriteFailureReason(FileName, full);
    }
    if (!WriteAllOf(file, Bytes) || !file.commit())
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
