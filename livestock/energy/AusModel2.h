#pragma once

#include "core/calendar/RecordPool.h"
#include "core/farm/Slope.h"

#include <cstdint>

enum TGender : std::uint8_t
{
    gndFemale,
    gndMale,
    gndNeuter
};

// The daily ME one animal needs by a published ruminant feeding standard:
// basal maintenance, walking and moving while grazing, the cost of eating,
// gain and pregnancy. Its inputs are plain values; every output is computed
// when read, in MJ ME per head per day. A mob period keeps one per position
// and a mating one for its pregnancy; both set the inputs they know before
// each use and leave the others at their defaults.
class TAusModel2 : public TPooledRecord
{
public:
    TAusModel2() = default;
    virtual ~TAusModel2() = default;
    TAusModel2(const TAusModel2&) = delete;
    TAusModel2& operator=(const TAusModel2&) = delete;

    float AgeMonths() const { return FAgeMonths; }
    void SetAgeMonths(float Value) { FAgeMonths = Value; }
    // Live weight without fleece and conceptus, kg.
    float BodyWt() const { return FBodyWt; }
    void SetBodyWt(float Value) { FBodyWt = Value; }
    float BodyWtAverage() const { return FBodyWtAverage; }
    void SetBodyWtAverage(float Value) { FBodyWtAverage = Value; }
    // Kg a day.
    float BodyWtGain() const { return FBodyWtGain; }
    void SetBodyWtGain(float Value) { FBodyWtGain = Value; }
    float DaysSinceMating() const { return FDaysSinceMating; }
    void SetDaysSinceMating(float Value) { FDaysSinceMating = Value; }
    // MJ ME per kg DM.
    float DietME() const { return FDietME; }
    void SetDietME(float Value) { FDietME = Value; }
    TGender Gender() const { return FGender; }
    void SetGender(TGender Value) { FGender = Value; }
    // Kg DM per ha.
    float GreenHerbageMass() const { return FGreenHerbageMass; }
    void SetGreenHerbageMass(float Value) { FGreenHerbageMass = Value; }
    float LactDays() const { return FLactDays; }
    void SetLactDays(float Value) { FLactDays = Value; }
    // The standard reference weight, kg.
    float MatureWt() const { return FMatureWt; }
    void SetMatureWt(float Value) { FMatureWt = Value; }
    float OffspringNumber() const { return FOffspringNumber; }
    void SetOffspringNumber(float Value) { FOffspringNumber = Value; }
    TSlope Slope() const { return FSlope; }
    void SetSlope(TSlope Value) { FSlope = Value; }
    float WeaningWt() const { return FWeaningWt; }
    void SetWeaningWt(float Value) { FWeaningWt = Value; }

    // Age in days, at most 2100.
    double AgeDays() const;
    // Efficiencies of use of ME for maintenance, gain and pregnancy.
    double Km() const;
    double Kg() const;
    double Kp() const { return 0.13; }
    // Digestibility of the diet as a fraction.
    double PastureDDM() const;
    // Body weight over mature weight, not capped; 1 without a mature
    // weight.
    double Maturity() const;
    double HorizontalDistance() const;
    double VerticalDistance() const;
    double SlopeRadians() const;

    // The species' equations.
    virtual double MEBaseMaintenance() const;
    // Kg per newborn.
    virtual double BirthWt() const;
    // Kg of conceptus after DaysSinceMating.
    virtual double GetConceptusWt() const;
    // The cost of eating an ME intake.
    virtual double GetMEEating(double MEIntake) const;
    virtual double MEMove() const;
    virtual double MEPreg() const;

    double MEWalk() const;
    double MEMaintenance() const;
    double LWGAdjustment() const;
    // Negative for a loss of weight.
    double MEGain() const;
    // Kg a day from birth to weaning.
    double OffspringLWG() const;
    double OffspringAvgLWG() const { return OffspringLWG(); }

protected:
    // 1.15 for a male, else 1.
    double SexScaler() const;
    // The birth weight of a dam of BodyWt and MatureWt, Factor of its size.
    double BirthWtOfSize(double Factor) const;

private:
    float FAgeMonths = 18;
    float FBodyWt = 50;
    float FBodyWtAverage = 50;
    float FBodyWtGain = 0;
    float FDaysSinceMating = 0;
    float FDietME = 10.8f;
    TGender FGender = gndFemale;
    float FGreenHerbageMass = 1800;
    float FLactDays = 0;
    float FMatureWt = 900;
    float FOffspringNumber = 1;
    TSlope FSlope = slFlat;
    float FWeaningWt = 0;
};

// The sheep's equations of basal maintenance, birth and conceptus weight,
// eating, moving and pregnancy.
class TAusModelSheep : public TAusModel2
{
public:
    double MEBaseMaintenance() const override;
    double BirthWt() const override;
    double GetConceptusWt() const override;
    double GetMEEating(double MEIntake) const override;
    double MEMove() const override;
    double MEPreg() const override;
};

// Cattle and deer use the standard's own equations.
class TAusModelBeef : public TAusModel2
{};

class TAusModelDeer : public TAusModel2
{};
