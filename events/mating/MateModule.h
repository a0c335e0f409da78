#pragma once

#include "core/undo/FarmObject.h"

#include <cstdint>

class TMating;
class TMatingNumbers;

// What the user's amount of a stage stands for, stored as one byte.
enum TPregUserField : std::uint8_t
{
    ufBreedEffic,
    ufPregPct,
    ufPregNum
};

enum TBirthUserField : std::uint8_t
{
    ufTailLoss,
    ufTailPct,
    ufTailNum
};

enum TWeanUserField : std::uint8_t
{
    ufWeanLoss,
    ufWeanPct,
    ufWeanNum
};

// The values each of the three selectors can take.
inline constexpr int UserFieldCount = 3;

// Where a stage's date lies against the run.
enum TEventTiming : std::uint8_t
{
    etNever,
    etPast,
    etPresent,
    etFuture
};

// One stage of a mating (mating, scanning, birth and tailing, weaning),
// owned by the mating. A stage figure comes in up to four forms: the model's,
// the user's planning value (one amount and a selector saying which quantity
// it is), the recorded actual, and the predicted (the user's, else the
// model's); the one in force is the actual, else the user's, else the model's.
class TMateModule : public TFarmObject
{
public:
    explicit TMateModule(TMating* AMating);

    TMating& Mating() const { return *FMating; }

protected:
    TMatingNumbers& Numbers() const;
    // etPast before the run's first day, etPresent before its last, else
    // etFuture.
    TEventTiming TimingOf(TDateTime Date);
    // Reads a selector byte; one that names no form is refused as damaged.
    static std::uint8_t ReadUserField(TStream& Stream);

private:
    TMating* FMating;
};
