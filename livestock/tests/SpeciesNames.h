/*
 * Turns table words into enum values by their position in a word list, so each list must keep the
 * order of its enum; matching is exact and an unknown word throws.
 */
#pragma once

#include "livestock/SexObject.h"
#include "livestock/Species.h"

#include <QString>

#include <stdexcept>

// The species and sex words of the reference tables.
inline TSpecies SpeciesOfWord(const QString& Word)
{
    static const char* const words[] = {"sheep", "beef", "deer", "dairy"};
    for (int i = 0; i < 4; ++i)
        if (Word == QLatin1String(words[i]))
            return static_cast<TSpecies>(i);
    throw std::invalid_argument("unknown species word");
}

inline TSexType SexOfName(const QString& Name)
{
    // The loop runs to SexCount, so a sex added to the enum needs its name here too, at the same
    // position.
    static const char* const names[] = {"sxEwe",        "sxRam",       "sxWether",    "sxHeifer",
                                        "sxBull",       "sxSteer",     "sxHind",      "sxStag",
                                        "sxMixedSheep", "sxMixedBeef", "sxMixedDeer", "sxDairyHeifer",
                                        "sxDairyBull",  "sxMixedDairy"};
    for (int i = 0; i < SexCount; ++i)
        if (Name == QLatin1String(names[i]))
            return static_cast<TSexType>(i);
    throw std::invalid_argument("unknown sex name");
}
