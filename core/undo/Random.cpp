/*
 * Both draws step the one global seed before using it, so every draw shifts the results of later
 * ones.
 */
#include "core/undo/Random.h"

std::uint32_t RandSeed = InitialRandSeed;

std::uint32_t Random(std::uint32_t Range)
{
    RandSeed = RandSeed * 134775813u + 1u;
    // A new seed of 0x80000000 and Range 10 give 5.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(RandSeed) * Range) >> 32);
}

double RandomFloat()
{
    RandSeed = RandSeed * 134775813u + 1u;
    return static_cast<double>(RandSeed) / 4294967296.0;
}

TRandSeedScope::TRandSeedScope(std::uint32_t Seed) : FSaved(RandSeed)
{
    RandSeed = Seed;
}

TRandSeedScope::~TRandSeedScope()
{
    RandSeed = FSaved;
}
