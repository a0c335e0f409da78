#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TFarm;
class TFarmData;
class TPlan;

// How the program ends when it only writes a data dump.
enum TDumpExitStatus
{
    // The dump was written.
    esDumpWritten = 0,
    // The farm file could not be opened (a group index or group file is none);
    // its message went to the error output.
    esFarmNotOpened = 1,
    // The farm holds no scenario: nothing was written.
    esNoScenario = 2,
    // The dump could not be made or written, or its file is a farm, group or
    // group index file (by its name or by what it holds), or the farm file
    // itself: nothing was written over it.
    esDumpFailed = 3,
    // The farm's display range is not twelve months: nothing was written.
    esNotTwelveMonths = 4
};

// Writes the data dump of a scenario to a comma-separated file; raises an
// error when it cannot.
using TDataDumpWriter = std::function<void(TPlan& Plan, const QString& FileName)>;

// The data dump of the command line: TDataDump fills the scenario's lines
// and writes them. SetDataDumpWriter installs another (and returns the one
// it replaces; an empty one puts the built-in one back).
void WriteDataDump(TPlan& Plan, const QString& FileName);
TDataDumpWriter SetDataDumpWriter(TDataDumpWriter Writer);

// The dump is a year's, month by month: the message that refuses the dump
// of a farm whose display range is not twelve months, empty for a farm
// whose range is.
QString DataDumpRangeRefusal(TFarm& Farm);

// The command line takes the headless path: a second argument names the
// file the data dump goes to.
bool IsDataDumpCommandLine(const QStringList& Arguments);

// Loads the stock-class schemes of the user's folder and makes current the
// one the settings name, as the main window does when it is first shown;
// tells the user of the lines of that scheme the built-in scheme's stand in
// for (TStockClassSchemeList::LeftOutMessage).
void LoadStockClassSchemes();

// The headless path: opens the farm file into Data, resolves its transfers,
// writes the dump of its Actual scenario (or of its Plan when it has none)
// and answers the exit status. A dump's file that would replace a farm (the
// name of a farm, group or group index file, a file that holds one by any
// name, or the farm file itself) is refused before anything is read, as a
// dump that cannot be written. A group index or group file is refused as a
// farm that did not open, and a farm that does not open is told with its
// file's name; a farm whose display range is not twelve months is refused
// as the window's command refuses it. Messages go to the error output; nothing waits for a user.
// The edition and the settings store must be installed.
int RunDataDump(TFarmData& Data, const QString& FarmFile, const QString& OutputFile);

// The program of a data dump command line: makes the single objects the
// dump needs (the random generator seeded from the clock, the edition, the
// settings store, a farm data root and the short date format with
// four-digit years) as the window program makes them, answers the model's
// questions on the console, writes the dump and answers the exit status.
// It needs the model's libraries only, so a process that runs it loads no
// library of windows.
int RunDumpProgram(int argc, char** argv);
