#pragma once

// The section readers of a version-4 farm file, in the order the file holds
// them. Only the farm reader of version-4 files uses them.

#include "core/farm/v4/Version4Stream.h"
#include "livestock/BreedObject.h"
#include "livestock/Species.h"

#include <array>
#include <functional>
#include <optional>

class TFarm;
class TMob;
class TPlan;

// What one conversion shares between its sections.
struct TVersion4State
{
    TVersion4Stream& In;
    TFarm& Farm;
    TPlan& Plan;
    // A dated run (the file's flag D is not 0) rather than a repeating year.
    bool Dated = false;
    float InitialCover = 0;
    // The breeds of the enterprise being read; none for a code outside the
    // old program's table, and a mob then keeps its species' own.
    std::optional<TBreedType> SireBreed;
    std::optional<TBreedType> DamBreed;
};

// The farm feed list's index of the feed made from each of the 28 feed
// records; -1 for a record that is not used.
using TVersion4FeedTable = std::array<int, 28>;

// The calendar month of an old month 1 (July) to 12 (June).
inline int Version4CalendarMonth(int OldMonth)
{
    return OldMonth + 6 > 12 ? OldMonth - 6 : OldMonth + 6;
}

// The calendar half-month of a July-based half-month 1 (the first half of
// July) to 24.
inline int Version4CalendarHalfMonth(int OldHalfMonth)
{
    return OldHalfMonth + 12 > 24 ? OldHalfMonth - 12 : OldHalfMonth + 12;
}

// A July-based half-month the old program could hold.
inline bool IsVersion4HalfMonth(int Value)
{
    return Value >= 1 && Value <= 24;
}

// The breed of an old breed code of a species; none outside the table.
std::optional<TBreedType> MapVersion4Breed(TSpecies Species, int Code);

// One stock record: at most one enterprise with its mobs. A species byte
// other than 1, 2 or 3 leaves the rest of the file unreadable, so the file
// is refused as damaged.
void ReadVersion4Stock(TVersion4State& State);

// What a mob's whole run gives the conversion of the classes that age from
// it or open at its weights.
struct TVersion4RunFigures
{
    float EndLiveWt = 0;
    float EndFleeceWt = 0;
    float StartPregWt = 0;
};
TVersion4RunFigures RunFiguresOf(TMob& Mob);

// Runs Action, which runs Mob. Numbers each within the old records' range
// may add up past the range of a count, or weights past any histogram: such
// a file holds no farm that can be run, and is refused as damaged.
void RefusingNumbersBeyondRange(TMob& Mob, const std::function<void()>& Action);

// The beef mobs of each enterprise: cows and heifers ahead of bulls and
// steers. Then every empty mob is removed, and a young "New " mob takes the
// name of the removed mob it was made beside.
void OrderVersion4BeefMobs(TPlan& Plan);
void RemoveVersion4EmptyMobs(TPlan& Plan);

void ReadVersion4Paddock(TVersion4State& State);
void ReadVersion4Prices(TVersion4State& State);
void ReadVersion4DressingOut(TVersion4State& State);
void ReadVersion4Feeds(TVersion4State& State, TVersion4FeedTable& Table);
void ReadVersion4Supplements(TVersion4State& State, const TVersion4FeedTable& Table);
// Each crop, named by its old feed number while the paddocks were read, gets
// its feed and name; its feeding period is fed out through the plan's
// supplement of its feed. A crop whose number names no feed made is removed.
void ResolveVersion4Crops(TVersion4State& State, const TVersion4FeedTable& Table);
