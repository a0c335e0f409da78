#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TPlan;
class TfrmRuveloMain;

// How the program ends when it only writes a data dump.
enum TDumpExitStatus
{
    // The dump was written.
    esDumpWritten = 0,
    // The farm file could not be opened; its message went to the error output.
    esFarmNotOpened = 1,
    // The farm holds no scenario: nothing was written.
    esNoScenario = 2,
    // The dump could not be made or written.
    esDumpFailed = 3
};

// Writes the data dump of a scenario to a comma-separated file; raises an
// error when it cannot.
using TDataDumpWriter = std::function<void(TPlan& Plan, const QString& FileName)>;

// The data dump of the command line: TDataDump fills the scenario's lines
// and writes them. SetDataDumpWriter installs another (and returns the one
// it replaces; an empty one puts the built-in one back).
void WriteDataDump(TPlan& Plan, const QString& FileName);
TDataDumpWriter SetDataDumpWriter(TDataDumpWriter Writer);

// The command line takes the headless path: a second argument names the
// file the data dump goes to.
bool IsDataDumpCommandLine(const QStringList& Arguments);

// Loads the stock-class schemes of the user's folder and makes current the
// one the settings name, as the main window does when it is first shown.
void LoadStockClassSchemes();

// The headless path: opens the farm file, resolves its transfers, writes the
// dump of its Actual scenario (or of its Plan when it has none) and answers
// the exit status. A group index is refused as a farm that did not open.
// Messages go to the error output; nothing waits for a user. The program's
// single objects must exist.
int RunDataDump(const QString& FarmFile, const QString& OutputFile);

// What the program adds to its main window before showing it: the views
// libraries register their views into its map of views.
using TWindowSetUp = std::function<void(TfrmRuveloMain& Window)>;

// The program: makes the single objects in their order and, for a data dump
// command line, writes the dump and ends; otherwise it opens the main window
// (set up by SetUp), whose start-up timer opens the farm or group index the
// command line names, and runs until the window closes.
int RunProgram(int argc, char** argv, const TWindowSetUp& SetUp = {});
