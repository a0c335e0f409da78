#pragma once

#include "events/mating/MateModule.h"
#include "livestock/BreedObject.h"

// The mating stage: the breeds mated, the breeding efficiency (pregnancies
// per 100 dams per kg of dam weight) and how many dams become pregnant.
class TMateMate : public TMateModule
{
public:
    explicit TMateMate(TMating* AMating);

    // The dams' dam and sire lines, taken from the owning mob's class
    // whenever a figure depends on them, and the sire used.
    TBreedObject& DamBreed1() { return FDamBreed1; }
    TBreedObject& DamBreed2() { return FDamBreed2; }
    TBreedObject& SireBreed() { return FSireBreed; }
    const TBreedObject& SireBreed() const { return FSireBreed; }
    // The dam breeds from the owning mob's class, when there is a mob.
    void RefreshDamBreeds();

    // The user's amount and what it stands for.
    TPregUserField UserField() const { return static_cast<TPregUserField>(FUserField.Value()); }
    void SetUserField(TPregUserField Value) { FUserField.SetValue(Value); }
    float UserAmount() const { return FUserAmount.Value(); }
    void SetUserAmount(float Value) { FUserAmount.SetValue(Value); }

    // The dams mated and their weight per dam at mating.
    std::int32_t MateNum() const;
    float MateWt() const;
    float Fecundity();
    // The dams' mature weight, with hybrid vigour for crossbred sheep.
    float MatureWt();
    bool PureBred();
    // 999 for a mixed-age mob (or none).
    float AgeMonthsAtMating();
    // 1 July of the season in which the offspring are born.
    TDateTime MidWinterDate();
    int MonthCode();
    TEventTiming Timing();

    float BreedEfficModel();
    float BreedEfficActual();
    float BreedEfficUser();
    float BreedEffic();
    void SetBreedEfficUser(float Value);

    // Pregnancies per 100 dams mated.
    float PregPctModel();
    float PregPctActual() const { return FPregPctActual.Value(); }
    void SetPregPctActual(float Value) { FPregPctActual.SetValue(Value); }
    float PregPctUser();
    float PregPct();
    void SetPregPctUser(float Value);

    std::int32_t PregNumActual();
    std::int32_t PregNumModel();
    std::int32_t PregNumUser();
    std::int32_t PregNum();
    void SetPregNumUser(float Value);

    // The owning mob's earliest mating date is the earliest the mating may
    // be dated.
    void EnsureValidMateDate();
    // The other stage's breeds and figures, and its mating's date Years
    // years earlier.
    void CopyFrom(TMateMate& Other, int Years);
    // A user number pregnant grows or shrinks with the mob.
    void Scale(double Factor);
    // The user number Scale scales; 0 without one.
    double LargestCount() const;

    // Sire breed, amount, selector, actual percentage; older layouts differ
    // (see the reader). A breed or selector byte out of range is refused as
    // damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    bool IsSheep() const;

    TBreedObject FDamBreed1;
    TBreedObject FDamBreed2;
    TBreedObject FSireBreed;
    TUndoByte FUserField;
    TUndoSingle FUserAmount;
    TUndoSingle FPregPctActual;
};
