#include "core/app/ProgramVersion.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/tests/TempSettings.h"
#include "pasture/Utilisation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

struct TRun
{
    int ExitCode = -1;
    QByteArray Output;
    QByteArray Errors;
};

// The program run with the arguments on a machine without a display, in the
// English (New Zealand) locale; InChild runs in the program's process before
// it starts.
TRun RunProgram(const QStringList& Arguments, const QString& Program = QStringLiteral(RUVELO_PROGRAM),
                const std::function<void()>& InChild = {})
{
    QProcess process;
    if (InChild)
        process.setChildProcessModifier(InChild);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_NZ.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_NZ.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(Program, Arguments);
    // Far longer than a run takes on a busy machine: only a hang reaches it.
    constexpr int DeadlineMs = 120000;
    QByteArray said;
    if (!process.waitForFinished(DeadlineMs)) {
        process.kill();
        process.waitForFinished();
        said = "\n(waited " + QByteArray::number(DeadlineMs / 1000) +
               " s for the program to end; it was stopped)";
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError() + said};
}

// What a file is, through its links: the words a failed comparison shows.
std::string KindOf(const QString& File)
{
    std::error_code error;
    switch (std::filesystem::status(QFile::encodeName(File).toStdString(), error).type()) {
    case std::filesystem::file_type::regular:
        return "regular file";
    case std::filesystem::file_type::fifo:
        return "pipe";
    case std::filesystem::file_type::character:
        return "character device";
    case std::filesystem::file_type::not_found:
        return "nothing";
    default:
        return "another kind of file";
    }
}

// Reads a named pipe on a thread of its own from before the program starts
// until Finish, called once the program has ended: by then what it wrote
// is in the pipe or read. A pipe that no program opens gives nothing.
class TPipeReader
{
public:
    explicit TPipeReader(const QString& Pipe)
        : FPipe(::open(QFile::encodeName(Pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        if (FPipe >= 0 && ::pipe2(FStop.data(), O_CLOEXEC) == 0)
            FThread = std::thread([this] { Read(); });
    }
    ~TPipeReader()
    {
        Finish();
        for (const int descriptor : {FPipe, FStop[0], FStop[1]})
            if (descriptor >= 0)
                ::close(descriptor);
    }
    TPipeReader(const TPipeReader&) = delete;
    TPipeReader& operator=(const TPipeReader&) = delete;

    bool Reading() const { return FThread.joinable(); }
    QByteArray Finish()
    {
        if (FThread.joinable()) {
            // A closed end wakes the thread as a written one would.
            ::close(FStop[1]);
            FStop[1] = -1;
            FThread.join();
        }
        return FBytes;
    }

private:
    void Read()
    {
        std::array<pollfd, 2> watched{{{FPipe, POLLIN, 0}, {FStop[0], POLLIN, 0}}};
        for (;;) {
            // Until the writer writes or leaves, or the test says the
            // program has ended.
            if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
                return;
            const bool ended = watched[1].revents != 0;
            char buffer[4096];
            ssize_t count = 0;
            while ((count = ::read(FPipe, buffer, sizeof buffer)) > 0)
                FBytes.append(buffer, count);
            // 0: every writer has closed the pipe (or none ever opened it).
            if (count == 0 || ended)
                return;
        }
    }

    int FPipe;
    std::array<int, 2> FStop{-1, -1};
    std::thread FThread;
    QByteArray FBytes;
};

// The farm data root's timer, which nothing here waits for.
class TNoChangeTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

class CommandLine : public ::testing::Test
{
protected:
    QString Path(const QString& Name) const { return Folder.filePath(Name); }

    QString SaveFarm(const QString& Name)
    {
        TFarm farm;
        farm.Clear();
        LoadFarmDefaults(farm);
        farm.SetName(QStringLiteral("Hill Farm"));
        farm.SaveToFile(Path(Name));
        return Path(Name);
    }

    TTempSettings Settings;
    QTemporaryDir Folder;
};

TEST_F(CommandLine, WritesTheDumpWithoutADisplayAndEndsWith0)
{
    const QString output = Path(QStringLiteral("hill.csv"));
    const TRun run = RunProgram({SaveFarm(QStringLiteral("hill.rvx")), output});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("Version,"));
    EXPECT_TRUE(bytes.contains("\r\nFarm Name,Hill Farm\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
}

// A failure goes to the error output, and names the file it is about: a
// damaged farm file, and each kind of group the program writes, which holds
// no single farm to dump.
TEST_F(CommandLine, AFailureGoesToTheErrorOutputWithItsStatus)
{
    QFile damaged(Path(QStringLiteral("damaged.rvx")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a farm");
    damaged.close();
    const QString hill = SaveFarm(QStringLiteral("hill.rvx"));
    // A farm whose file code (after the version and the mark) no edition
    // writes.
    const QString foreign = SaveFarm(QStringLiteral("foreign.rvx"));
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        ASSERT_GT(bytes.size(), 18);
        bytes.replace(14, 4, QByteArray("\x07\0\0\0", 4));
        file.seek(0);
        file.write(bytes);
    }
    // The group index and the group file as the window's Save Group writes
    // them.
    QFile index(Path(QStringLiteral("group.rvxi")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Farms]\nFarm0=hill.rvx\n");
    index.close();
    {
        TFarmData data{std::make_unique<TNoChangeTimer>()};
        data.AddFarm()->LoadFromFile(hill);
        data.SaveGroupFile(Path(QStringLiteral("group.rvxg")));
    }
    const QString output = Path(QStringLiteral("out.csv"));
    const struct
    {
        QStringList Arguments;
        int ExitCode;
        QString Says;
    } cases[] = {
        {{Path(QStringLiteral("missing.rvx")), output}, 1, Path(QStringLiteral("missing.rvx"))},
        {{damaged.fileName(), output},
         1,
         QStringLiteral("Cannot read \"%1\": This file is not a farm file.").arg(damaged.fileName())},
        {{foreign, output},
         1,
         QStringLiteral("Cannot read \"%1\": This file is not a Ruvelo farm.").arg(foreign)},
        {{Path(QStringLiteral("farms.tvk")), output}, 1, QStringLiteral("farms.tvk is a group index")},
        {{index.fileName(), output}, 1, QStringLiteral("group.rvxi is a group index")},
        {{Path(QStringLiteral("group.rvxg")), output}, 1, QStringLiteral("group.rvxg is a group file")},
        {{hill, Path(QStringLiteral("missing/out.csv"))}, 3, Path(QStringLiteral("missing/out.csv"))},
    };
    for (const auto& c : cases) {
        const TRun run = RunProgram(c.Arguments);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(run.Errors).contains(c.Says))
            << c.Says.toStdString() << " is not in: " << run.Errors.toStdString();
        EXPECT_TRUE(run.Output.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(output));
}

// A dump that cannot be written ends with 3 and says why; the file already
// there is left as it was.
TEST_F(CommandLine, ADumpThatCannotBeWrittenSaysWhyAndLeavesTheFileThere)
{
    const QString hill = SaveFarm(QStringLiteral("hill.rvx"));
    const QString output = Path(QStringLiteral("hill.csv"));
    {
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the dump before");
    }
    // Every file the program writes cut short at a kilobyte, as on a disk
    // that fills up part way through the dump.
    const auto cutShort = [] {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
    };
    const QString underAFile = Path(QStringLiteral("hill.rvx/out.csv"));
    const struct
    {
        QString Output;
        std::function<void()> InChild;
        QString Says;
    } cases[] = {
        {output, cutShort, QStringLiteral("Cannot write \"%1\": %2").arg(output, qt_error_string(EFBIG))},
        {underAFile,
         {},
         QStringLiteral("Cannot write \"%1\": the folder \"%2\" does not exist").arg(underAFile, hill)},
    };
    for (const auto& c : cases) {
        const TRun run = RunProgram({hill, c.Output}, QStringLiteral(RUVELO_PROGRAM), c.InChild);
        EXPECT_EQ(run.ExitCode, 3) << run.Errors.toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(run.Errors).contains(c.Says))
            << c.Says.toStdString() << " is not in: " << run.Errors.toStdString();
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "the dump before");
        EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), (QStringList{"hill.csv", "hill.rvx"}));
    }
}

// A second argument that names a farm, a group or a group index (a user
// opening two farms types it so), or the farm file itself by any spelling
// of its path, is refused with 3 and a word on the error output: the file
// keeps its bytes, and no file is made. Any other name gets the dump.
TEST_F(CommandLine, TheDumpIsNeverWrittenOverAFarm)
{
    const QString hill = SaveFarm(QStringLiteral("hill.rvx"));
    const QByteArray farmBytes = [&hill] {
        QFile file(hill);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(farmBytes.isEmpty());
    const auto bytesOf = [](const QString& File) -> std::optional<QByteArray> {
        QFile file(File);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    };
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::copy(hill, Path(QStringLiteral("other.rvx"))));
    // Links to the farm and to another farm, by names of no farm.
    ASSERT_TRUE(QFile::link(hill, Path(QStringLiteral("link.csv"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("other.rvx")), Path(QStringLiteral("other.csv"))));
    ASSERT_EQ(::link(QFile::encodeName(hill).constData(),
                     QFile::encodeName(Path(QStringLiteral("hard.csv"))).constData()),
              0);
    const QString farmWord = QStringLiteral("is the name of a farm, group or group index file");
    const QString itselfWord = QStringLiteral("itself");
    const struct
    {
        QString Output;
        // What is there before: the farm's bytes, or nothing.
        bool There;
        int ExitCode;
        QString Says;
    } cases[] = {
        {Path(QStringLiteral("b.Rvl")), true, 3, farmWord},
        {Path(QStringLiteral("b.rvX")), true, 3, farmWord},
        {Path(QStringLiteral("b.RVD")), true, 3, farmWord},
        {Path(QStringLiteral("b.tVn")), true, 3, farmWord},
        {Path(QStringLiteral("b.RvXg")), true, 3, farmWord},
        {Path(QStringLiteral("b.rvxI")), true, 3, farmWord},
        {Path(QStringLiteral("b.TVK")), true, 3, farmWord},
        {Path(QStringLiteral("new.rvx")), false, 3, farmWord},
        {hill, true, 3, itselfWord},
        {Path(QStringLiteral("sub/../hill.rvx")), true, 3, itselfWord},
        {Path(QStringLiteral("./hill.rvx")), true, 3, itselfWord},
        {Path(QStringLiteral("link.csv")), true, 3, itselfWord},
        {Path(QStringLiteral("other.csv")), true, 3, farmWord},
        {Path(QStringLiteral("hard.csv")), true, 3, itselfWord},
        {Path(QStringLiteral("b.csv")), false, 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Output.toStdString());
        if (c.There && !QFileInfo::exists(c.Output)) {
            QFile file(c.Output);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(farmBytes);
        }
        const std::optional<QByteArray> before = bytesOf(c.Output);
        const TRun run = RunProgram({hill, c.Output});
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Errors.toStdString();
        const std::optional<QByteArray> after = bytesOf(c.Output);
        if (c.ExitCode == 0) {
            EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
            ASSERT_TRUE(after.has_value());
            EXPECT_TRUE(after->startsWith("Version,"));
            continue;
        }
        EXPECT_EQ(before, after) << "the file untouched";
        EXPECT_EQ(before.has_value(), c.There);
        const QString said = QString::fromLocal8Bit(run.Errors);
        EXPECT_TRUE(said.contains(c.Output) && said.contains(c.Says) &&
                    said.contains(QStringLiteral("Nothing was written")))
            << said.toStdString();
        EXPECT_TRUE(run.Output.isEmpty());
    }
    EXPECT_EQ(bytesOf(hill), farmBytes);
}

// The second argument by what it is: a pipe, a device or the program's own
// output is written into as it stands and stays what it was; a file that
// holds a farm, a group or a group index under a name of no farm file is
// refused with 3, its bytes untouched; any other file is replaced by the
// dump. Devices are made in the test's folder where the test may make them
// (as root): a program that replaced a device would then replace only
// those, never the system's own.
TEST_F(CommandLine, TheDumpGoesIntoAPipeOrADeviceAndNeverOverAFarmByAnyName)
{
    const QString hill = SaveFarm(QStringLiteral("hill.rvx"));
    const TRun first = RunProgram({hill, Path(QStringLiteral("dump.csv"))});
    ASSERT_EQ(first.ExitCode, 0) << first.Errors.toStdString();
    const auto bytesOf = [](const QString& File) {
        QFile file(File);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray dump = bytesOf(Path(QStringLiteral("dump.csv")));
    ASSERT_TRUE(dump.startsWith("Version,"));
    QByteArray groupBytes;
    {
        TFarmData data{std::make_unique<TNoChangeTimer>()};
        data.AddFarm()->LoadFromFile(hill);
        data.SaveGroupFile(Path(QStringLiteral("group.rvxg")));
        groupBytes = bytesOf(Path(QStringLiteral("group.rvxg")));
    }
    ASSERT_FALSE(groupBytes.isEmpty());

    // Each maker answers the path to give the program, empty when it cannot
    // be had here.
    using TMaker = std::function<QString(const QString& Name)>;
    const auto file = [this](const QByteArray& Bytes) -> TMaker {
        return [this, Bytes](const QString& Name) {
            QFile made(Path(Name));
            return made.open(QIODevice::WriteOnly) && made.write(Bytes) == Bytes.size() ? made.fileName()
                                                                                        : QString();
        };
    };
    const TMaker pipe = [this](const QString& Name) {
        return ::mkfifo(QFile::encodeName(Path(Name)).constData(), 0600) == 0 ? Path(Name) : QString();
    };
    // A device of the test's own, else the system's of that name.
    const auto device = [this](unsigned Minor, const QString& System) -> TMaker {
        return [this, Minor, System](const QString& Name) {
            if (::mknod(QFile::encodeName(Path(Name)).constData(), S_IFCHR | 0666, makedev(1, Minor)) == 0)
                return Path(Name);
            return KindOf(System) == "character device" ? System : QString();
        };
    };
    const TMaker standardOutput = [](const QString&) {
        return QFileInfo::exists(QStringLiteral("/dev/stdout")) ? QStringLiteral("/dev/stdout") : QString();
    };
    enum TGoes
    {
        // The dump is the file's bytes.
        dgFile,
        // The pipe's reader reads the dump.
        dgPipe,
        // The dump is the program's output.
        dgOutput,
        // The file's bytes stay as they were (a device's are not read).
        dgNowhere,
    };
    const QString farmWord = QStringLiteral("holds a farm, group or group index");
    const struct
    {
        QString Name;
        TMaker Make;
        int ExitCode;
        // Before, and after as before; empty where it is not this test's
        // to see (the program's own output).
        std::string Kind;
        TGoes Goes;
        QString Says;
    } cases[] = {
        {QStringLiteral("pipe"), pipe, 0, "pipe", dgPipe, QString()},
        {QStringLiteral("null"), device(3, QStringLiteral("/dev/null")), 0, "character device", dgNowhere,
         QString()},
        {QStringLiteral("full"), device(7, QStringLiteral("/dev/full")), 3, "character device", dgNowhere,
         QStringLiteral("\": the disk is full")},
        {QStringLiteral("stdout"), standardOutput, 0, "", dgOutput, QString()},
        {QStringLiteral("old.csv"), file("a,b\r\n"), 0, "regular file", dgFile, QString()},
        {QStringLiteral("second"), file(bytesOf(hill)), 3, "regular file", dgNowhere, farmWord},
        {QStringLiteral("second.rvl.bak"), file(bytesOf(hill)), 3, "regular file", dgNowhere, farmWord},
        {QStringLiteral("second.rvl."), file(bytesOf(hill)), 3, "regular file", dgNowhere, farmWord},
        {QStringLiteral("second.rvl "), file(bytesOf(hill)), 3, "regular file", dgNowhere, farmWord},
        {QStringLiteral("group"), file(groupBytes), 3, "regular file", dgNowhere, farmWord},
        {QStringLiteral("group.txt"), file("[Farms]\nFarm0=hill.rvx\n"), 3, "regular file", dgNowhere,
         farmWord},
    };
    QStringList absent;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        const QString output = c.Make(c.Name);
        if (output.isEmpty()) {
            absent << c.Name;
            continue;
        }
        const std::string kind = KindOf(output);
        if (!c.Kind.empty()) {
            ASSERT_EQ(kind, c.Kind);
        }
        const bool readable = kind == "regular file";
        const QByteArray before = readable ? bytesOf(output) : QByteArray();
        std::optional<TPipeReader> reader;
        if (c.Goes == dgPipe) {
            reader.emplace(output);
            ASSERT_TRUE(reader->Reading());
        }
        const TRun run = RunProgram({hill, output});
        const QByteArray piped = reader ? reader->Finish() : QByteArray();
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Errors.toStdString();
        EXPECT_EQ(KindOf(output), kind) << "what the file is";
        const QString said = QString::fromLocal8Bit(run.Errors);
        EXPECT_TRUE(c.Says.isEmpty() ? said.isEmpty() : said.contains(output) && said.contains(c.Says))
            << said.toStdString();
        switch (c.Goes) {
        case dgFile:
            EXPECT_EQ(bytesOf(output), dump);
            break;
        case dgPipe:
            EXPECT_EQ(piped, dump);
            break;
        case dgOutput:
            EXPECT_EQ(run.Output, dump);
            break;
        case dgNowhere:
            if (readable) {
                EXPECT_EQ(bytesOf(output), before) << "the file untouched";
            }
            break;
        }
        if (c.Goes != dgOutput) {
            EXPECT_TRUE(run.Output.isEmpty());
        }
    }
    // Left for last, so that what could be run has been.
    if (!absent.isEmpty())
        GTEST_SKIP() << "not to be had here: " << absent.join(QStringLiteral(", ")).toStdString();
}

// Any other command line goes to the window program beside the program,
// with its arguments as they came; without one the program says so and
// ends with 1.
TEST_F(CommandLine, HandsAnyOtherCommandLineToTheWindowProgramBesideIt)
{
    const QString program = Path(QStringLiteral("ruvelo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUVELO_PROGRAM), program));
    const QString window = Path(QStringLiteral("ruvelo-window"));
    const QStringList arguments = {QStringLiteral("hill farm.rvl"), QString()};

    const TRun alone = RunProgram(arguments, program);
    EXPECT_EQ(alone.ExitCode, 1);
    EXPECT_TRUE(alone.Errors.contains("ruvelo-window")) << alone.Errors.toStdString();

    QFile script(window);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    for (const QStringList& line : {QStringList(), arguments.mid(0, 1), arguments}) {
        const TRun run = RunProgram(line, program);
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        QByteArray expected;
        for (const QString& argument : line)
            expected += '[' + argument.toLocal8Bit() + ']';
        EXPECT_EQ(run.Output, expected);
    }
}

// The sample of the full edition is no file of this one: the dump is
// refused with the message that says so, and nothing is written.
TEST_F(CommandLine, TheFullEditionsSampleIsRefused)
{
    const QString output = Path(QStringLiteral("standard-farm.csv"));
    const TRun run = RunProgram({QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx"), output});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.contains("Ruvelo Lite cannot open Ruvelo Pro files.")) << run.Errors.toStdString();
    EXPECT_FALSE(QFile::exists(output));
}

// The dump of the sample farm against the reviewed copy kept beside this
// test; RUVELO_UPDATE_GOLDEN=1 writes the copy afresh for review. Its first
// line carries the version of the program that wrote it. Skipped until a
// reviewed copy is in the repository.
TEST_F(CommandLine, TheDumpOfTheSampleFarmIsTheReviewedOne)
{
    const QString sample = QStringLiteral(RUVELO_SAMPLE_FARM);
    ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
    const bool update = qEnvironmentVariableIsSet("RUVELO_UPDATE_GOLDEN");
    QFile golden(QStringLiteral(RUVELO_GOLDEN_DIR "/standard-farm.csv"));
    if (!update && !golden.exists())
        GTEST_SKIP() << "no reviewed dump of the sample farm yet";
    const QString output = Path(QStringLiteral("standard-farm.csv"));
    const TRun run = RunProgram({sample, output});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    const QByteArray version = "Version," + ProgramVersionText().toLatin1() + "\r\n";
    ASSERT_TRUE(bytes.startsWith(version));
    bytes.replace(0, version.size(), "Version,6.4.6.01\r\n");

    if (update) {
        QDir().mkpath(QFileInfo(golden).path());
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(bytes);
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    const QList<QByteArray> expectedLines = expected.split('\n');
    for (qsizetype i = 0; i < std::min(lines.size(), expectedLines.size()); ++i)
        ASSERT_EQ(lines[i].toStdString(), expectedLines[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(bytes, expected);
}

} // namespace
