#pragma once

#include "events/MobEvent.h"

#include <cstdint>

class TMating;

// The birth of a mating's offspring in the dam mob, made by the event-list
// upkeep for every mating born within the run. The mob run splits the
// offspring into the sexes by the mating's female share and adds them at
// their birth weights.
class TBirth3 : public TMobEvent
{
public:
    explicit TBirth3(TUndoObject* AParent = nullptr);

    bool Any() const override { return NumBorn() > 0; }
    // "Lambing" in a sheep mob, else "Calving".
    QString Caption() override { return Description(); }
    QString Description() const override;
    TMobEventType EventType() const override { return etBirth3; }
    int SortOrder() const override { return 9; }

    std::int32_t NumMale() const { return FNumMale.Value(); }
    void SetNumMale(std::int32_t Value) { FNumMale.SetValue(Value); }
    std::int32_t NumFemale() const { return FNumFemale.Value(); }
    void SetNumFemale(std::int32_t Value) { FNumFemale.SetValue(Value); }
    std::int32_t NumBorn() const { return NumMale() + NumFemale(); }
    // Half (cut toward zero) the males, the rest the females.
    void SetNumBorn(std::int32_t Value);
    float BirthWtMale() const { return FBirthWtMale.Value(); }
    void SetBirthWtMale(float Value) { FBirthWtMale.SetValue(Value); }
    float BirthWtFemale() const { return FBirthWtFemale.Value(); }
    void SetBirthWtFemale(float Value) { FBirthWtFemale.SetValue(Value); }
    // Weighted by the numbers of each sex; the plain mean without any.
    // Writing sets both.
    float BirthWt() const;
    void SetBirthWt(float Value);

    // Percent of the offspring that are female.
    float WeanPctFemale() const { return FWeanPctFemale; }
    void SetWeanPctFemale(float Value) { FWeanPctFemale = Value; }
    // The mating's tailing number.
    std::int32_t TargetNum() const { return FTargetNum; }
    void SetTargetNum(std::int32_t Value) { FTargetNum = Value; }
    TMating* Mating() const { return FMating; }
    void SetMating(TMating* Value) { FMating = Value; }

    // The births recorded in the mobs of this mob's list whose nearest
    // birth event is this one.
    std::int32_t RecordedCount();

    // After the base record: females, males, the female's and the male's
    // birth weight.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FNumMale;
    TUndoInteger FNumFemale;
    TUndoSingle FBirthWtMale;
    TUndoSingle FBirthWtFemale;
    float FWeanPctFemale = 50;
    std::int32_t FTargetNum = 0;
    TMating* FMating = nullptr;
};

// Tailing (marking of cattle and deer) of a mating's offspring, made by the
// event-list upkeep; the mob run counts the offspring there, or takes the
// user's actual number.
class TTail3 : public TMobEvent
{
public:
    using TMobEvent::TMobEvent;

    bool Any() const override { return TailNum() > 0; }
    // "Tailing" in a sheep mob, else "Marking".
    QString Caption() override { return Description(); }
    QString Description() const override;
    TMobEventType EventType() const override { return etTail3; }
    int SortOrder() const override { return 51; }

    // Offspring counted at tailing, set by the mob run.
    std::int32_t TailNum() const { return FTailNum; }
    void SetTailNum(std::int32_t Value) { FTailNum = Value; }
    float WeanPctFemale() const { return FWeanPctFemale; }
    void SetWeanPctFemale(float Value) { FWeanPctFemale = Value; }
    TMating* Mating() const { return FMating; }
    void SetMating(TMating* Value) { FMating = Value; }
    // The mating's actual tailed number; -1 when none is entered (or there
    // is no mating).
    std::int32_t NumActual() const;
    bool HasActual() const { return NumActual() >= 0; }

private:
    float FWeanPctFemale = 50;
    std::int32_t FTailNum = 0;
    TMating* FMating = nullptr;
};
