#include "finance/dump/DumpCommand.h"

#include "core/app/ConsoleUserInterface.h"
#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"
#include "core/app/ShortDate.h"
#include "core/app/UserInterface.h"
#include "core/app/UserMessageList.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/FarmFileKind.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/undo/Random.h"
#include "finance/dump/DataDump.h"
#include "livestock/StockClassSchemeList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

void WriteBuiltInDump(TPlan& Plan, const QString& FileName)
{
    TDataDump dump;
    dump.FillCSV(Plan);
    dump.WriteCSVToFile(FileName);
}

TDataDumpWriter InstalledWriter;

void ReportOnConsole(const QString& Text)
{
    std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
}

// The message that refuses a dump's file that would replace a farm: a name
// with the extension of a farm, group or group index file (in any letter
// case, or of the file a link leads to), a file that holds one under any
// name (a copy kept as "farm.rvl.bak"), or the farm file itself by another
// spelling of its path or a link; empty for any other file. A user opening
// two farms types the first form, and either loses a farm to the dump.
QString DumpFileRefusal(const QString& FarmFile, const QString& OutputFile)
{
    std::error_code error;
    if (std::filesystem::equivalent(QFile::encodeName(FarmFile).toStdString(),
                                    QFile::encodeName(OutputFile).toStdString(), error))
        return QStringLiteral("%1 is the farm file %2 itself: the data dump is never written over it. "
                              "Nothing was written; name another file, such as a .csv file, for the dump.")
            .arg(OutputFile, FarmFile);
    const QString target = QFileInfo(OutputFile).canonicalFilePath();
    if (HasFarmFileExtension(OutputFile) || (!target.isEmpty() && HasFarmFileExtension(target)))
        return QStringLiteral("%1 is the name of a farm, group or group index file: the data dump is "
                              "never written over one. Nothing was written; name another file, such as a "
                              ".csv file, for the dump.")
            .arg(OutputFile);
    if (FarmFileKindByContent(OutputFile))
        return QStringLiteral(
                   "%1 holds a farm, group or group index: the data dump is never written over "
                   "one. Nothing was written; name another file, such as a .csv file, for the dump.")
            .arg(OutputFile);
    return {};
}

// Opens the farm and writes its dump; an error that ends the run is left in
// Error for the caller to report.
int OpenAndDump(TFarmData& Data, const QString& FarmFile, const QString& OutputFile, QString& Error)
{
    if (QString refusal = DumpFileRefusal(FarmFile, OutputFile); !refusal.isEmpty()) {
        Error = std::move(refusal);
        return esDumpFailed;
    }
    switch (FarmFileKindOf(FarmFile)) {
    case fkGroupIndex:
        Error = QStringLiteral("%1 is a group index: the data dump is written from a single farm file.")
                    .arg(FarmFile);
        return esFarmNotOpened;
    case fkGroupFile:
        Error = QStringLiteral("%1 is a group file: the data dump is written from a single farm file.")
                    .arg(FarmFile);
        return esFarmNotOpened;
    case fkFarm:
        break;
    }
    LoadStockClassSchemes();
    TFarm* farm = nullptr;
    try {
        farm = Data.AddFarm();
        Data.Current()->LoadFromFile(FarmFile);
    } catch (const std::exception& error) {
        if (farm)
            Data.CloseCurrent();
        Error = ReadErrorMessage(FarmFile, error);
        return esFarmNotOpened;
    }
    // As after opening a farm in the window.
    Data.ResolveAllTransfers();
    TPlan* plan = farm->Plans().ActualOrPlan();
    if (!plan) {
        Error = QStringLiteral("The farm %1 holds no scenario: nothing was written.").arg(FarmFile);
        return esNoScenario;
    }
    if (const QString refusal = DataDumpRangeRefusal(*farm); !refusal.isEmpty()) {
        Error = refusal;
        return esNotTwelveMonths;
    }
    try {
        WriteDataDump(*plan, OutputFile);
    } catch (const std::exception& error) {
        Error = ErrorMessage(error);
        return esDumpFailed;
    }
    return esDumpWritten;
}

// The single objects of the dump program, made in the window program's
// order and freed in the reverse, putting back what was installed before.
class THeadlessGlobals
{
public:
    THeadlessGlobals() : FSeed(RandSeed)
    {
        RandSeed = static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
        auto info = std::make_unique<TProductInfo>(BuiltProduct, PlatformFolders());
        info->CreateFolders();
        FInfo = SetProductInfo(std::move(info));
        FPersist = SetRuveloPersist(std::make_unique<TRuveloPersist>(ProductInfo()));
        FData = std::make_unique<TFarmData>();
        FFormat = SetShortDateFormat(WidenShortDateYear(QLocale().dateFormat(QLocale::ShortFormat)));
    }
    ~THeadlessGlobals()
    {
        SetShortDateFormat(FFormat);
        FData.reset();
        SetRuveloPersist(std::move(FPersist));
        SetProductInfo(std::move(FInfo));
        RandSeed = FSeed;
    }
    THeadlessGlobals(const THeadlessGlobals&) = delete;
    THeadlessGlobals& operator=(const THeadlessGlobals&) = delete;

    TFarmData& Data() { return *FData; }

private:
    std::uint32_t FSeed;
    std::unique_ptr<TProductInfo> FInfo;
    std::unique_ptr<TRuveloPersist> FPersist;
    std::unique_ptr<TFarmData> FData;
    QString FFormat;
};

} // namespace

void WriteDataDump(TPlan& Plan, const QString& FileName)
{
    if (InstalledWriter)
        InstalledWriter(Plan, FileName);
    else
        WriteBuiltInDump(Plan, FileName);
}

TDataDumpWriter SetDataDumpWriter(TDataDumpWriter Writer)
{
    TDataDumpWriter previous = std::move(InstalledWriter);
    InstalledWriter = std::move(Writer);
    return previous;
}

QString DataDumpRangeRefusal(TFarm& Farm)
{
    // A longer range would add up two years in the summary and the
    // reconciliation; a shorter one would leave months out.
    const TCalendar* calendar = Farm.Cal();
    if (calendar && calendar->Display().Count() == 12)
        return {};
    return QStringLiteral("Select a 12-month view before running the Data Dump.");
}

bool IsDataDumpCommandLine(const QStringList& Arguments)
{
    return Arguments.size() >= 2 && !Arguments.at(1).isEmpty();
}

void LoadStockClassSchemes()
{
    StockClassSchemes.LoadAll();
    StockClassSchemes.SetCurrentByName(RuveloPersist().AsString(QStringLiteral("StockClassScheme")));
    if (const QString leftOut = StockClassSchemes.LeftOutMessage(); !leftOut.isEmpty())
        UserInterface().ShowMessage(leftOut);
}

int RunDataDump(TFarmData& Data, const QString& FarmFile, const QString& OutputFile)
{
    QString error;
    const int status = OpenAndDump(Data, FarmFile, OutputFile, error);
    // Whatever the outcome, what the load and the runs queued for the user
    // goes out before the program ends, and the error that ended the run
    // comes last, where it is read first.
    UserMessages.ShowAll();
    if (status != esDumpWritten)
        ReportOnConsole(error);
    return status;
}

int RunDumpProgram(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!IsDataDumpCommandLine(arguments))
        throw std::logic_error("The data dump program runs with a farm file and an output file.");
    QCoreApplication application(argc, argv);
    THeadlessGlobals globals;
    TConsoleUserInterface console;
    return RunDataDump(globals.Data(), arguments.at(0), arguments.at(1));
}
