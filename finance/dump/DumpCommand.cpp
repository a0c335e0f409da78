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
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/undo/Random.h"
#include "finance/dump/DataDump.h"
#include "livestock/StockClassSchemeList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

void WriteBuiltInDump(TPlan& Plan, const QString& FileName)
{
    TDataDump dump;
    dump.FillCSV(Plan);
    dump.WriteCSVToFile(FileName);
}

TDataDumpWriter InstalledWriter;

bool IsGroupIndex(const QString& FileName)
{
    return FileName.contains(QLatin1String(".tvk"));
}

void ReportOnConsole(const QString& Text)
{
    std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
}

// Opens the farm and writes its dump; an error that ends the run is left in
// Error for the caller to report.
int OpenAndDump(TFarmData& Data, const QString& FarmFile, const QString& OutputFile, QString& Error)
{
    if (IsGroupIndex(FarmFile)) {
        Error = QStringLiteral("%1 is a group index: the data dump is written from a single farm file.")
                    .arg(FarmFile);
        return esFarmNotOpened;
    }
    LoadStockClassSchemes();
    TFarm* farm = nullptr;
    try {
        farm = Data.AddFarm();
        Data.Current()->LoadFromFile(FarmFile);
    } catch (const std::exception& error) {
        if (farm)
            Data.CloseCurrent();
        Error = ErrorMessage(error);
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
