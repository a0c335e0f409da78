/*
 * Turns a species into its name and reads one from a stream, checking the ordinal in both.
 */
#include "livestock/Species.h"

#include "core/stream/Stream.h"

#include <array>

namespace {

// Indexed by TSpecies, so the names must keep the order of the enumerators.
const std::array<const char*, SpeciesCount> SpeciesNames = {"Sheep", "Beef", "Deer", "Dairy"};

} // namespace

QString SpeciesAsString(TSpecies Species)
{
    const auto index = static_cast<std::size_t>(Species);
    return index < SpeciesNames.size() ? QString::fromLatin1(SpeciesNames[index]) : QString();
}

TSpecies ReadSpecies(TStream& Stream)
{
    const std::uint8_t ordinal = Stream.ReadByte();
    if (ordinal >= SpeciesCount)
        TStream::Damaged(QStringLiteral("it names an unknown species (%1)").arg(ordinal));
    return static_cast<TSpecies>(ordinal);
}
