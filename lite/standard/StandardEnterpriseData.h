#pragma once

#include "events/MobEventType.h"
#include "events/dispose/Sale.h"
#include "events/dispose/SaleRule.h"
#include "livestock/BreedObject.h"
#include "livestock/Mob.h"
#include "livestock/SexObject.h"
#include "livestock/Species.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>

// The built-in data of the standard livestock enterprises: one group of
// tables per builder, each row marked with the variants (the positions
// within the builder's group of enterprises) it belongs to. All dates lie in
// the farm year July 2012 to June 2013 and are written yyyymmdd.

namespace StandardData {

// Variant masks.
inline constexpr std::uint8_t V0 = 1;
inline constexpr std::uint8_t V1 = 2;
inline constexpr std::uint8_t V2 = 4;
inline constexpr std::uint8_t All = V0 | V1 | V2;

// A field the table leaves empty.
inline constexpr int NoAge = std::numeric_limits<int>::min();
inline constexpr int NoRule = -1;
inline constexpr int NoDest = -1;
inline constexpr float No = std::numeric_limits<float>::quiet_NaN();

struct TMobRow
{
    std::uint8_t Variants;
    const char* Name;
    TSexType Sex;
    bool MixedAge = false;
    int StartAge = NoAge;
    // Both breeds are set only when HasBreeds.
    bool HasBreeds = false;
    TBreedType Sire = brAngus;
    TBreedType Dam = brAngus;
    TOwnership Ownership = osNormal;
    // A by-month grazing contract found by name among the farm's; nullptr
    // for none.
    const char* Contract = nullptr;
    // The opening head and live weight (kg); 0 leaves them as a new mob has
    // them.
    int Opening = 0;
    float OpeningLiveWt = 0;
    // A sheep's wool growth adjustment; 0 leaves it.
    float AdjustWool = 0;
    // The mob of the enterprise this one ages from; nullptr for none.
    const char* AgesFrom = nullptr;
    // Left out of the reproduction and animal health figures.
    bool Exclude = false;
};

struct TEventRow
{
    std::uint8_t Variants;
    const char* Mob;
    int Date;
    TMobEventType Type;
    // A disposal's rule type (TSaleRuleType), or NoRule to keep a new
    // event's.
    int Rule = NoRule;
    // The sell rule's verb, and its number, percentage or cut-off. With
    // svNone the verb is left as a new rule has it and Amount is its number.
    TSaleVerb Verb = svNone;
    float Amount = 0;
    // Head kept (verb svNumber, marked active); 0 for no keep rule.
    int Keep = 0;
    // A sale's destination (TSaleDest), or NoDest to keep a new sale's.
    int Dest = NoDest;
    // The mob of the enterprise a transfer out goes to; nullptr for one
    // that leaves the farm.
    const char* DestMob = nullptr;
    // An acquisition's adults: head, live weight and wool weight (kg) and
    // the price actually paid a head (0 for none).
    int Number = 0;
    float LiveWt = 0;
    float WoolWt = 0;
    float PricePerHead = 0;
};

struct TMatingRow
{
    std::uint8_t Variants;
    const char* Mob;
    int MateDate;
    // 0 leaves the lactation length as a new mating has it.
    int LactDays = 0;
    bool HasSire = false;
    TBreedType Sire = brAngus;
    // The user's tail loss and pregnancy percentages; below 0 not set.
    float TailLoss = -1;
    float PregPct = -1;
    // The mobs that receive the weaned males and females; nullptr for none.
    const char* MobMale = nullptr;
    const char* MobFemale = nullptr;
};

// Gains in kg a head a day, July 2012 to June 2013; No for a month not set.
struct TGainRow
{
    std::uint8_t Variants;
    const char* Mob;
    std::array<float, 12> Gains;
};

// The tables of one builder.
struct TGroup
{
    std::span<const TMobRow> Mobs;
    std::span<const TEventRow> Events;
    std::span<const TMatingRow> Matings;
    std::span<const TGainRow> Gains;
};

// One standard enterprise: its name, species, the head its data is built
// for, and its builder's tables and variant.
struct TEnterpriseRow
{
    const char* Name;
    TSpecies Species;
    int BaseCount;
    const TGroup* Group;
    int Variant;
};

inline constexpr int EnterpriseCount = 15;

// By standard enterprise index 0 to 14.
const std::array<TEnterpriseRow, EnterpriseCount>& Enterprises();

} // namespace StandardData
