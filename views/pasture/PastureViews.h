#pragma once

class TViewMap;

// Registers the pasture, feed and land views in the main window's view
// map under their class names. The program calls it once at start.
void RegisterPastureViews(TViewMap& Map);
