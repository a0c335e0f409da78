#pragma once

class TMob;

// The mob run as its periods' model hook needs it until mobs are run in
// clusters of the mobs they pass animals to: this mob alone, in one pass.
// The matings' counts are gathered afresh, the mob runs with its gains held
// to what it can eat, the matings' counts and weights are worked out from
// what the run gathered, and the periods end intact. A run that fails
// raises; the periods are then left out of date, so the next read tries
// again.
void RunMobAlone(TMob& Mob);
