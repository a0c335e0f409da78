#pragma once

#include <functional>

class TfrmRuveloMain;

// What the program adds to its main window before showing it: the views
// libraries register their views into its map of views.
using TWindowSetUp = std::function<void(TfrmRuveloMain& Window)>;

// The window program: for a data dump command line, it runs the dump
// program (RunDumpProgram) and ends; otherwise it makes the single objects
// in their order and opens the main window (set up by SetUp), whose start-up
// timer opens the farm or group index the command line names, and runs
// until the window closes.
int RunProgram(int argc, char** argv, const TWindowSetUp& SetUp = {});
