#pragma once

#include "livestock/Species.h"

#include <array>
#include <cstdint>

// The conceptus growth curves of sheep, cattle and deer, by day of
// pregnancy, as whole hundredths; built once and never changed.
class TConceptusWt
{
public:
    static constexpr int SheepDays = 148;
    static constexpr int BeefDays = 280;
    static constexpr int DeerDays = 230;

    TConceptusWt();

    // Kg of conceptus per dam on day Day of pregnancy; 0 before the first
    // day, from the species' last day (sheep 147, cattle 279, deer 229) and
    // for any other species. Only the sheep's weight scales with PregPct.
    float ConceptusWt(int Day, TSpecies ASpecies, float ABirthWt, float APregPct) const;

private:
    std::array<std::uint8_t, SheepDays> FCacheSheep{};
    std::array<std::uint8_t, BeefDays> FCacheBeef{};
    std::array<std::uint8_t, DeerDays> FCacheDeer{};
};

// The one table.
const TConceptusWt& ConceptusWtTable();
