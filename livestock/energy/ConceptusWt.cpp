/*
 * Fills a table of growth by day for each species once, then answers by lookup scaled with the
 * birth weight. Cattle and deer have the 0.06 offset subtracted before storing; for sheep it comes
 * off at lookup, after scaling.
 */
#include "livestock/energy/ConceptusWt.h"

#include <cmath>

namespace {

std::uint8_t Hundredths(double Value)
{
    // The value must stay below 2.56 to fit the byte; the largest entry is the deer's last, 1.98,
    // kept as 198.
    return static_cast<std::uint8_t>(std::trunc(Value * 100));
}

} // namespace

TConceptusWt::TConceptusWt()
{
    for (int i = 0; i < SheepDays; ++i)
        FCacheSheep[static_cast<std::size_t>(i)] = Hundredths(0.06 * std::exp(0.0216 * i));
    for (int i = 0; i < BeefDays; ++i)
        FCacheBeef[static_cast<std::size_t>(i)] = Hundredths(0.06 * std::exp(0.0124 * i) - 0.06);
    for (int i = 0; i < DeerDays; ++i)
        FCacheDeer[static_cast<std::size_t>(i)] = Hundredths(0.06 * std::exp(0.0154 * i) - 0.06);
}

float TConceptusWt::ConceptusWt(int Day, TSpecies ASpecies, float ABirthWt, float APregPct) const
{
    if (Day < 0)
        return 0;
    const auto day = static_cast<std::size_t>(Day);
    switch (ASpecies) {
    case spSheep:
        if (Day < SheepDays - 1)
            return (ABirthWt * FCacheSheep[day] / 100 - 0.06f) * APregPct / 100;
        break;
    case spBeef:
        if (Day < BeefDays - 1)
            return ABirthWt * FCacheBeef[day] / 100;
        break;
    case spDeer:
        if (Day < DeerDays - 1)
            return ABirthWt * FCacheDeer[day] / 100;
        break;
    case spDairy:
        break;
    }
    return 0;
}

const TConceptusWt& ConceptusWtTable()
{
    static const TConceptusWt table;
    return table;
}
