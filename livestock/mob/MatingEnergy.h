#pragma once

class TMating;

// The feeding standard's energy of pregnancy, MJ ME a day for each dam of
// the mating, DaysSinceMating into it. The mating's model takes the dams'
// body weight at mating, their mature weight and the litter a pregnant dam
// carries (the offspring per dam mated, at least one); what a pregnant dam
// needs is then shared over all the dams, pregnant or not. 0 without a
// model, without offspring or without a mature weight.
float AusPregnancyEnergy(TMating& Mating, int DaysSinceMating);
