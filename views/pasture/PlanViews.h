#pragma once

class TViewMap;

// Enters the views of a scenario's properties, feed demand, supply and
// demand, net growth and supplements into the window's map.
void RegisterPlanViews(TViewMap& Map);
