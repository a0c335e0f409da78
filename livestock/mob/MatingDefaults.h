#pragma once

#include "livestock/BreedObject.h"

class TMating;

// The defaults a species gives a new mating: the sire breed, the length of
// lactation, and the mating date on the day and month in the year of the
// run's first month, or the next year when the run starts after that month
// (no date outside a farm).
void SetMatingDefaults(TMating& Mating, TBreedType Sire, int LactDays, int Month, int Day);
