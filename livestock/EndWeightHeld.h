#pragma once

#include <QString>

class TMob;

// The run holds each month's gain to what the mob can eat in it, so a weight
// asked for the end of a month (the Lite home grid's weight row, the live
// weights table's end weight) may be one the mob cannot reach. What the
// mob then ends the month at is said, not taken silently.
//
// After the mob was asked to end the month Code at Asked kg and has run:
// empty when the run took it there, or did not hold its gain (the weights
// follow a gain taken as asked only nearly in step), or has not run yet
// (automatic calculation off); else the message that names the weight the
// mob ends the month at and why. Weights are compared as Picture shows
// them ("0.0").
QString EndWeightNotHeldMessage(TMob& Mob, int Code, double Asked, const QString& Picture);
