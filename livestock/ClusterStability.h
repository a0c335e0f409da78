#pragma once

#include <QString>

// The mob cluster's stability flags, named by the letters its diagnostic line
// prints. Each pass of a cluster run sets all four; whatever changes a figure
// that another mob's run reads clears its flag, and the run ends with a pass
// that left them all set.
//
// A: an opening number or state taken over from another mob changed.
extern bool ClusterStableA;
// T: a transfer's delivered number or live weight changed.
extern bool ClusterStableT;
// S: a disposal's modelled number changed.
extern bool ClusterStableS;
// K: the gain constraint changed a month's gain.
extern bool ClusterStableK;

// A constrained gain that moves by more than this, kg a day, tells the
// cluster that the mob has not settled.
constexpr float SettledGainMove = 0.2f;

// Sets all four at the start of a pass.
void SetClusterStable();
// All four are still set.
bool ClusterStable();
// The letters of the flags that are clear, in the order A, T, S, K.
QString ClusterUnstableFlags();
