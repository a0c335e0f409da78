#include "shell/main/Startup.h"

#include "finance/dump/DumpCommand.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ShellUserInterface.h"
#include "shell/printing/PrintPreview.h"

#include <QCoreApplication>
#include <QStringList>

int RunProgram(int argc, char** argv, const TWindowSetUp& SetUp)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // No window, so no display is needed.
    if (IsDataDumpCommandLine(arguments))
        return RunDumpProgram(argc, argv);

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
