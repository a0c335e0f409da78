#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>

class TStream;

// The four species of the livestock model, stored as one byte.
enum TSpecies : std::uint8_t
{
    spSheep,
    spBeef,
    spDeer,
    spDairy
};

inline constexpr int SpeciesCount = 4;

// A set of species.
class TSpeciesSet
{
public:
    constexpr TSpeciesSet() = default;
    constexpr TSpeciesSet(std::initializer_list<TSpecies> Species)
    {
        for (TSpecies s : Species)
            Include(s);
    }
    constexpr bool Contains(TSpecies Species) const { return (FBits & Bit(Species)) != 0; }
    constexpr void Include(TSpecies Species) { FBits |= Bit(Species); }
    constexpr void Exclude(TSpecies Species) { FBits &= ~Bit(Species); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool operator==(const TSpeciesSet&) const = default;

private:
    static constexpr std::uint8_t Bit(TSpecies Species)
    {
        return static_cast<std::uint8_t>(1u << (static_cast<unsigned>(Species) & 7u));
    }
    std::uint8_t FBits = 0;
};

// The wool kind of a sheep mob, stored as one byte.
enum TWoolType : std::uint8_t
{
    wtCrossBred,
    wtSuperFine,
    wtUltraFine
};

// "Sheep", "Beef", "Deer" or "Dairy"; empty for an ordinal outside the four.
QString SpeciesAsString(TSpecies Species);

// A species byte of a file; an ordinal outside the four is refused as a
// damaged file, so that it never reaches a table.
TSpecies ReadSpecies(TStream& Stream);
