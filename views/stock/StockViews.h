#pragma once

class TViewMap;

// Enters the stock views under their class names in the main window's map
// of views; the program calls it once at start.
void RegisterStockViews(TViewMap& Map);
