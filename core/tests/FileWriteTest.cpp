#include "core/stream/FileWrite.h"

#include "core/stream/Errors.h"
#include "core/tests/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FileWrite : public testing::Test
{
protected:
    enum TFault
    {
        wfNone,
        wfFullDisk,
        // Every file cut short past 32 bytes, as a disk that fills up part
        // way through a write.
        wfCutShort,
    };

    QString Path(const QString& Name) const { return Dir.filePath(Name); }
    static QByteArray Contents(const QString& File)
    {
        QFile file(File);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Put(const QString& File, const QByteArray& Bytes)
    {
        QFile file(File);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(Bytes), Bytes.size());
    }
    // What the folder holds: no half-written file stays behind.
    QStringList Files() const { return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // Runs Write with the fault in force.
    static void Under(TFault Fault, const QString& File, const std::function<void()>& Write)
    {
        switch (Fault) {
        case wfNone:
            Write();
            break;
        case wfFullDisk: {
            const TWriteFaultScope full(File);
            Write();
            EXPECT_GT(full.Failed(), 0);
            break;
        }
        case wfCutShort: {
            const TFileSizeLimit limit(32);
            Write();
            break;
        }
        }
    }

    QTemporaryDir Dir;
};

// A write that cannot be made says why in the user's words, quoting the
// path, and leaves whatever was there as it was.
TEST_F(FileWrite, AFailedWriteSaysWhyAndLeavesTheOldFile)
{
    const QByteArray bytes(300, 'n');
    const QString old = Path(QStringLiteral("old.rvl"));
    const struct
    {
        const char* Case;
        TFault Fault;
        QString File;
        QString Reason;
    } cases[] = {
        {"a folder that does not exist", wfNone, Path(QStringLiteral("missing/farm.rvl")),
         QStringLiteral("the folder \"%1\" does not exist").arg(QDir::toNativeSeparators(Path("missing")))},
        {"a file where the folder should be", wfNone, Path(QStringLiteral("old.rvl/farm.rvl")),
         QStringLiteral("the folder \"%1\" does not exist").arg(QDir::toNativeSeparators(old))},
        {"a full disk", wfFullDisk, old, QStringLiteral("the disk is full")},
        // The rest, written again, finds the system's reason: "Unknown
        // error" was all a write cut short told.
        {"a write cut short", wfCutShort, old, qt_error_string(EFBIG)},
    };
    for (const auto& c : cases) {
        Put(old, "old farm");
        QString reason;
        QString message;
        Under(c.Fault, c.File, [&] {
            reason = WriteWholeFile(c.File, bytes);
            try {
                SaveWholeFile(c.File, bytes);
            } catch (const EInOutError& error) {
                message = error.Message();
            }
        });
        EXPECT_EQ(reason, c.Reason) << c.Case;
        EXPECT_EQ(message, QStringLiteral("Cannot save \"%1\": %2").arg(c.File, c.Reason)) << c.Case;
        EXPECT_EQ(Contents(old), "old farm") << c.Case;
        EXPECT_EQ(Files(), QStringList{QStringLiteral("old.rvl")}) << c.Case;
    }
}

TEST_F(FileWrite, AWholeWriteReplacesTheOldFile)
{
    const QString file = Path(QStringLiteral("farm.rvl"));
    Put(file, "old farm");
    EXPECT_EQ(WriteWholeFile(file, "new farm"), QString());
    EXPECT_EQ(Contents(file), "new farm");
    {
        // A fault for another file leaves this one be.
        const TWriteFaultScope other(Path(QStringLiteral("other.rvl")));
        SaveWholeFile(file, "newer farm");
        EXPECT_EQ(other.Failed(), 0);
    }
    EXPECT_EQ(Contents(file), "newer farm");
    EXPECT_EQ(Files(), QStringList{QStringLiteral("farm.rvl")});
}

// The reasons the system gives, each on a real failure of its own.
TEST_F(FileWrite, TheSystemsFailuresAreToldInTheUsersWords)
{
    const QString file = Path(QStringLiteral("farm.rvl"));
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(full.write("farm"), -1);
    EXPECT_EQ(WriteFailureReason(file, full), QStringLiteral("the disk is full"));

    // Permissions do not stop the superuser.
    if (geteuid() == 0)
        return;
    Put(file, "old farm");
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    EXPECT_EQ(WriteWholeFile(file, "new farm"),
              QStringLiteral("permission denied: the file \"%1\" is read-only")
                  .arg(QDir::toNativeSeparators(file)));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString reason = WriteWholeFile(file, "new farm");
    QFile::setPermissions(Dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(reason, QStringLiteral("permission denied: nothing can be written in the folder \"%1\"")
                          .arg(QDir::toNativeSeparators(Dir.path())));
    EXPECT_EQ(Contents(file), "old farm");
}

// A file system mounted read-only refuses every write with its own error,
// whatever the folder's and the file's permissions: the user is told that,
// not that permission is denied. (A test cannot mount one: the file below
// failed as the system fails it there.)
TEST_F(FileWrite, AReadOnlyFileSystemIsSaidToBeOne)
{
    class TReadOnlyFailure : public QFile
    {
    public:
        explicit TReadOnlyFailure(const QString& Name) : QFile(Name)
        {
            setErrorString(qt_error_string(EROFS));
        }
    };
    const QString folder = QDir::toNativeSeparators(Dir.path());
    const QString said =
        QStringLiteral("the folder \"%1\" is on a read-only file system: nothing can be written in it")
            .arg(folder);
    // There an old file reads as unwritable too, as it does here to all but
    // the superuser.
    const QString old = Path(QStringLiteral("old.rvl"));
    Put(old, "old farm");
    ASSERT_TRUE(QFile::setPermissions(old, QFileDevice::ReadOwner));
    for (const QString& file : {Path(QStringLiteral("farm.rvl")), old}) {
        const TReadOnlyFailure failed(file);
        EXPECT_EQ(WriteFailureReason(file, failed), said) << file.toStdString();
    }
}

// The same on a file system truly mounted read-only, where the system
// allows the test a mount of its own: a tmpfs mounted in a child process's
// own mount namespace, holding an old file, then remounted read-only. A
// file that exists there is refused by Qt in words of its own, not the
// system's.
TEST_F(FileWrite, AFolderMountedReadOnlyIsSaidToBeOnAReadOnlyFileSystem)
{
    const QString folder = Path(QStringLiteral("mounted"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString old = folder + QStringLiteral("/old.rvl");
    const QString fresh = folder + QStringLiteral("/farm.rvl");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        const QByteArray path = QFile::encodeName(folder);
        QByteArray said = "no mount";
        if (unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") == 0) {
            QFile file(old);
            const bool put = file.open(QIODevice::WriteOnly) && file.write("old farm") == 8;
            file.close();
            if (put && mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0)
                said = WriteWholeFile(old, "new farm").toUtf8() + '\n' +
                       WriteWholeFile(fresh, "new farm").toUtf8();
        }
        const auto written = write(pipeEnds[1], said.constData(), static_cast<std::size_t>(said.size()));
        _exit(written == said.size() ? 0 : 1);
    }
    close(pipeEnds[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (said == "no mount")
        GTEST_SKIP() << "this system gives the test no mount of its own";
    const QString reason =
        QStringLiteral("the folder \"%1\" is on a read-only file system: nothing can be written in it")
            .arg(QDir::toNativeSeparators(folder));
    EXPECT_EQ(said.toStdString(), (reason + QLatin1Char('\n') + reason).toStdString());
}

} // namespace
