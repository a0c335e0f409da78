#pragma once

#include <cstdint>

// The process-wide pseudo-random generator: a 32-bit linear congruential
// generator, seed := seed * 134775813 + 1 (mod 2^32). A draw below n is the
// upper 32 bits of the 64-bit product of the new seed and n. It serves unique
// identifiers; the model's random choices set a fixed seed first (with
// TRandSeedScope) so that a farm always gives the same results.
inline constexpr std::uint32_t InitialRandSeed = 0x2545F491u;

extern std::uint32_t RandSeed;

// A uniform integer from 0 to Range - 1 (0 when Range is 0).
std::uint32_t Random(std::uint32_t Range);
// A uniform real in [0, 1): the new seed / 2^32.
double RandomFloat();

// Sets a seed for a stretch of model code and restores the previous one after.
class TRandSeedScope
{
public:
    explicit TRandSeedScope(std::uint32_t Seed);
    ~TRandSeedScope();
    TRandSeedScope(const TRandSeedScope&) = delete;
    TRandSeedScope& operator=(const TRandSeedScope&) = delete;

private:
    std::uint32_t FSaved;
};
