#pragma once

// The main window's modes, read by the views.

// The Lite view is shown instead of the tree, the view list and the views.
extern bool LiteViewMode;
// Test and older-version commands are shown; the views' Export button drops
// its menu down.
extern bool DiagnosticsMode;
// The status toolbar shows the plan's status.
extern bool ShowPlanStatus;
