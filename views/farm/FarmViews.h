#pragma once

class TViewMap;

// Enters the whole-farm reports, the statements and the farm's pages under
// their class names in the main window's map of views; the program calls it
// once at start.
void RegisterFarmViews(TViewMap& Map);
