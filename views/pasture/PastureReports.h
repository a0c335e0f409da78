#pragma once

class TViewMap;

// Registers the views of pasture cover, its measurements and the pasture
// and land reports of plans, farms, enterprises and mobs.
void RegisterPastureReports(TViewMap& Map);
