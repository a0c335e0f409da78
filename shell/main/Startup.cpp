#include "shell/main/Startup.h"

#include "core/app/RuveloPersist.h"
#include "core/app/UserMessageList.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "finance/dump/DataDump.h"
#include "livestock/StockClassSchemeList.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ShellUserInterface.h"
#include "shell/printing/PrintPreview.h"

#include <QCoreApplication>

#include <cstdio>
#include <stdexcept>

namespace {

void WriteDump(TPlan& Plan, const QString& FileName)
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

void Report(const QString& Text)
{
    std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
}

} // namespace

void WriteDataDump(TPlan& Plan, const QString& FileName)
{
    if (InstalledWriter)
        InstalledWriter(Plan, FileName);
    else
        WriteDump(Plan, FileName);
}

TDataDumpWriter SetDataDumpWriter(TDataDumpWriter Writer)
{
    TDataDumpWriter previous = std::move(InstalledWriter);
    InstalledWriter = std::move(Writer);
    return previous;
}

bool IsDataDumpCommandLine(const QStringList& Arguments)
{
    return Arguments.size() >= 2 && !Arguments.at(1).isEmpty();
}

void LoadStockClassSchemes()
{
    StockClassSchemes.LoadAll();
    StockClassSchemes.SetCurrentByName(RuveloPersist().AsString(QStringLiteral("StockClassScheme")));
}

namespace {

// Opens the farm and writes its dump; an error that ends the run is left in
// Error for the caller to report.
int OpenAndDump(const QString& FarmFile, const QString& OutputFile, QString& Error)
{
    if (IsGroupIndex(FarmFile)) {
        Error = QStringLiteral("%1 is a group index: the data dump is written from a single farm file.")
                    .arg(FarmFile);
        return esFarmNotOpened;
    }
    LoadStockClassSchemes();
    TFarmData& data = FarmData();
    TFarm* farm = nullptr;
    try {
        farm = data.AddFarm();
        data.Current()->LoadFromFile(FarmFile);
    } catch (const std::exception& error) {
        if (farm)
            data.CloseCurrent();
        Error = ErrorMessage(error);
        return esFarmNotOpened;
    }
    // As after opening a farm in the window.
    data.ResolveAllTransfers();
    TPlan* plan = farm->Plans().ActualOrPlan();
    if (!plan) {
        Error = QStringLiteral("The farm %1 holds no scenario: nothing was written.").arg(FarmFile);
        return esNoScenario;
    }
    try {
        WriteDataDump(*plan, OutputFile);
    } catch (const std::exception& error) {
        Error = ErrorMessage(error);
        return esDumpFailed;
    }
    return esDumpWritten;
}

} // namespace

int RunDataDump(const QString& FarmFile, const QString& OutputFile)
{
    QString error;
    const int status = OpenAndDump(FarmFile, OutputFile, error);
    // Whatever the outcome, what the load and the runs queued for the user
    // goes out before the program ends, and the error that ended the run
    // comes last, where it is read first.
    UserMessages.ShowAll();
    if (status != esDumpWritten)
        Report(error);
    return status;
}

int RunProgram(int argc, char** argv, const TWindowSetUp& SetUp)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    if (IsDataDumpCommandLine(arguments)) {
        // No window, so no display is needed.
        QCoreApplication application(argc, argv);
        TProgramGlobals globals(PlatformFolders());
        TConsoleUserInterface console;
        return RunDataDump(arguments.at(0), arguments.at(1));
    }

    TRuveloApplication application(argc, argv);
    TProgramGlobals globals(PlatformFolders());
    TShellUserInterface userInterface;
    int status = 0;
    {
        TfrmRuveloMain window;
        // Hidden until a view's Print shows it; made now, so that the views
        // and the main window offer printing from the start.
        TfrmPrintPreview preview(PrintInfo());
        if (SetUp)
            SetUp(window);
        window.SetCommandLine(arguments);
        window.RefreshControls();
        window.show();
        status = QCoreApplication::exec();
    }
    return status;
}
