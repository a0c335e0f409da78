#include "shell/main/Startup.h"

#include "core/app/RuveloPersist.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "livestock/StockClassSchemeList.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ShellUserInterface.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <stdexcept>

namespace {

void DataDumpNotBuilt(TPlan&, const QString&)
{
    throw std::runtime_error("The data dump is not available in this version of the program.");
}

TDataDumpWriter InstalledWriter;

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
        DataDumpNotBuilt(Plan, FileName);
}

TDataDumpWriter SetDataDumpWriter(TDataDumpWriter Writer)
{
    TDataDumpWriter previous = std::move(InstalledWriter);
    InstalledWriter = std::move(Writer);
    return previous;
}

bool IsDataDumpCommandLine(const QStringList& Arguments)
{
    return Arguments.size() >= 2 && !Arguments.at(1).isEmpty() &&
           !Arguments.at(0).contains(QLatin1String(".tvk"));
}

void LoadStockClassSchemes()
{
    StockClassSchemes.LoadAll();
    StockClassSchemes.SetCurrentByName(RuveloPersist().AsString(QStringLiteral("StockClassScheme")));
}

int RunDataDump(const QString& FarmFile, const QString& OutputFile)
{
    LoadStockClassSchemes();
    TFarmData& data = FarmData();
    TFarm* farm = nullptr;
    try {
        farm = data.AddFarm();
        data.Current()->LoadFromFile(FarmFile);
    } catch (const std::exception& error) {
        if (farm)
            data.CloseCurrent();
        Report(ErrorMessage(error));
        return esFarmNotOpened;
    }
    TPlan* plan = farm->Plans().ActualOrPlan();
    if (!plan) {
        Report(QStringLiteral("The farm %1 holds no scenario: nothing was written.").arg(FarmFile));
        return esNoScenario;
    }
    try {
        WriteDataDump(*plan, OutputFile);
    } catch (const std::exception& error) {
        Report(ErrorMessage(error));
        return esDumpFailed;
    }
    return esDumpWritten;
}

int RunProgram(int argc, char** argv)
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
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Ruvelo Lite"));
    int status = 0;
    {
        TfrmRuveloMain window;
        window.SetCommandLine(arguments);
        window.show();
        status = QCoreApplication::exec();
    }
    return status;
}
