#pragma once

#include "core/calendar/PeriodList.h"
#include "livestock/SexObject.h"
#include "livestock/Species.h"
#include "livestock/energy/AusModel2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TMating;
class TMob;
class TMobPeriod;

// A movement of animals within a mob period; one byte.
enum TStockTransaction : std::uint8_t
{
    stInitial,
    stWeanIn,
    stWeanOut,
    stDied,
    stBought,
    stSold,
    stTrIn,
    stTrOut,
    stAdjust,
    stFinal
};

// A part of an animal's daily ME; one byte.
enum TEnergyFactor : std::uint8_t
{
    efMain,
    efGain,
    efPreg,
    efLact,
    efBaby,
    // Maintenance, with a loss of weight's (negative) gain energy.
    efDispMain,
    efBody,
    efBodyPreg,
    efBodyPregLact,
    efTotal,
    efAusMain,
    efAusGain,
    efPotential
};

// The equations of maintenance and gain; one byte.
enum TRuveloModel : std::uint8_t
{
    rmTavl,   // sheep
    rmCorvan, // growth curves of cattle and deer
    rmAussie, // the feeding standard
    rmNRC
};

// The offspring of one sex running with the dams of a period.
class TMobPeriodAge
{
public:
    explicit TMobPeriodAge(TMobPeriod* AParent) : FParent(AParent) {}

    std::int32_t Number() const { return FNumber; }
    void SetNumber(std::int32_t Value) { FNumber = Value; }
    // Mean kg at the period's start.
    float StartLwt() const { return FStartLwt; }
    void SetStartLwt(float Value) { FStartLwt = Value; }
    // Kg a day.
    float LWG() const { return FLWG; }
    void SetLWG(float Value) { FLWG = Value; }
    // 0 without offspring.
    float EndLwt() const;

private:
    TMobPeriod* FParent;
    std::int32_t FNumber = 0;
    float FStartLwt = 0;
    float FLWG = 0;
};

// One simulated period of a mob's run: at most 16 consecutive days within a
// half month over which the mob's numbers are constant and its adults gain
// at one daily rate. It works out what each adult needs (ME for maintenance,
// gain, pregnancy, lactation and the offspring, and the DM that means), what
// it can eat, and lowers the gain to what the feed allows. Per head values
// are for the adults, energy in MJ ME and DM in kg a day; positions are the
// start, the middle and the end of the period.
//
// The species periods answer the virtual operations; the mob's period list
// makes the period of the mob's species. Maintenance, pregnancy and
// lactation energy are kept per position until a writer changes an input
// (TouchCache); potential intake and metabolic age are kept for the life of
// the period; the matings pregnant or lactating at the three positions are
// found once.
class TMobPeriod : public TPeriod
{
public:
    explicit TMobPeriod(TPeriodList* AParent = nullptr);
    ~TMobPeriod() override;

    // The species of the period's mob.
    virtual TSpecies Species() const = 0;
    // The owning mob: the first mob above the period list; nullptr outside
    // one.
    TMob* Mob() const;

    // Inputs. Every writer touches the caches when the value changes.
    std::int32_t Number() const { return FNumber; }
    void SetNumber(std::int32_t Value);
    std::int32_t NumLact() const { return FNumLact; }
    void SetNumLact(std::int32_t Value);
    std::int32_t NumDry() const { return FNumber - FNumLact; }
    std::int32_t InitialNumber() const { return FInitialNumber; }
    void SetInitialNumber(std::int32_t Value);
    std::int32_t InitialNumLact() const { return FInitialNumLact; }
    void SetInitialNumLact(std::int32_t Value);
    std::int32_t InitialNumDry() const { return FInitialNumber - FInitialNumLact; }
    std::int32_t InitialOffspring() const { return FInitialOffspring; }
    void SetInitialOffspring(std::int32_t Value);
    float InitialLiveWt() const { return FInitialLiveWt; }
    void SetInitialLiveWt(float Value);
    float InitialFleeceWt() const { return FInitialFleeceWt; }
    void SetInitialFleeceWt(float Value);
    float InitialStDev() const { return FInitialStDev; }
    void SetInitialStDev(float Value);
    float StartLiveWt() const { return FStartLiveWt; }
    void SetStartLiveWt(float Value);
    float StartFleeceWt() const { return FStartFleeceWt; }
    void SetStartFleeceWt(float Value);
    // Conceptus kg per head.
    float StartPregWt() const { return FStartPregWt; }
    void SetStartPregWt(float Value);
    float EndPregWt() const { return FEndPregWt; }
    void SetEndPregWt(float Value);
    float BodyWtGain() const { return FBodyWtGain; }
    void SetBodyWtGain(float Value);
    // Offspring carried per 100 dams.
    float PregPct() const { return FPregPct; }
    void SetPregPct(float Value);
    // Kg harvested in the period.
    float WoolShorn() const { return FWoolShorn; }
    void SetWoolShorn(float Value);
    float Velvet() const { return FVelvet; }
    void SetVelvet(float Value);
    // The mating the run recorded for the period.
    TMating* Mating() const { return FMating; }
    void SetMating(TMating* Value);
    TMobPeriodAge& OffspringMale() { return FOffspringMale; }
    const TMobPeriodAge& OffspringMale() const { return FOffspringMale; }
    TMobPeriodAge& OffspringFemale() { return FOffspringFemale; }
    const TMobPeriodAge& OffspringFemale() const { return FOffspringFemale; }

    // Weights per head; 0 without animals where noted.
    bool Any() const { return FNumber > 0; }
    float StartBodyWt() const { return FStartLiveWt - FStartFleeceWt - FStartPregWt; }
    // 0 without animals.
    virtual float EndBodyWt() const;
    float MeanBodyWt() const { return (StartBodyWt() + EndBodyWt()) / 2; }
    // 0 here; the sheep grow fleece.
    virtual float EndFleeceWt() const { return 0; }
    float EndLiveWt() const { return EndBodyWt() + EndFleeceWt() + EndPregWt(); }
    float StartPregBodyWt() const { return StartBodyWt() + FStartPregWt; }
    float EndPregBodyWt() const { return EndBodyWt() + FEndPregWt; }
    float MeanLiveWt() const { return (FStartLiveWt + EndLiveWt()) / 2; }
    float MeanFleeceWt() const { return (FStartFleeceWt + EndFleeceWt()) / 2; }
    float MeanPregWt() const { return (FStartPregWt + FEndPregWt) / 2; }
    float BodyWtGain2() const { return (EndBodyWt() - StartBodyWt()) / static_cast<float>(Days()); }
    float LiveWtGain() const { return (EndLiveWt() - FStartLiveWt) / static_cast<float>(Days()); }
    // Offspring per 100 dams; 0 without animals.
    float LactPct() const;
    // Days since birth of the last mating lactating the day before the start.
    int LactDay() const;
    float BodyWt(TPeriodPos When) const;

    // The mob's.
    float MatureLiveWt() const;
    float MatureLiveWt027() const;
    float MatureLiveWt073() const;
    float MatureLiveWt075() const;
    // Body weight over mature weight, at most 1.
    float Maturity(TPeriodPos When) const;
    // The mob's age in months at the start, the middle or the end (the day
    // after the last).
    float AgeMonths(TPeriodPos When) const;
    TSexType Sex() const;
    // The mob's stock class on the start date.
    int StockClass() const;
    // The farm's choice of the feeding standard's equations.
    bool UseAusModel() const;
    TRuveloModel Model() const;
    // The position's feeding-standard model with this period's weight, gain,
    // mature weight and age as its inputs.
    TAusModel2& AusModel(TPeriodPos When) const;

    // Energy, MJ ME per head and day.
    float DailyMEPerHead(TEnergyFactor What, TPeriodPos When) const;
    // DM per head and day: the energy at 10.8 MJ per kg.
    float DailyDMPerHead(TEnergyFactor What, TPeriodPos When) const;
    // The mob's DM a day: the total per head times the number.
    float DailyDM(TPeriodPos When) const;
    float TotalDM() const;
    float DailyMEWastePerHead(TPeriodPos When) const { return GetDailyMEWastePerHead(When); }
    float PotDailyDMForMinCoverPerHead(TPeriodPos When) const
    {
        return GetPotDailyDMForMinCoverPerHead(When);
    }
    float PotDailyDMForMinCover(TPeriodPos When) const;
    float PotDailyDMForLWGPerHead(TPeriodPos When) const { return GetPotDailyDMForLWGPerHead(When); }
    float PotDailyDMForLWG(TPeriodPos When) const;
    // Potential intake for minimum cover times the mob's accessibility.
    float Accessibility(TPeriodPos When) const;
    float MetabolicAge(TPeriodPos When) const { return GetMetabolicAge(When); }
    // Some apparent mating is pregnant (lactating) on the middle date.
    virtual bool IsPregnant() const;
    virtual bool IsLactating() const;

    // Growth-curve rate and time constant of the cattle and deer; 0 here.
    virtual float AB() const { return 0; }
    virtual float TZero() const { return 0; }
    // (mature weight / 1300)^0.27, kept until touched.
    virtual float SC027() const;

    // Lowers or raises the gain until the period's energy fits what the
    // animals can eat (a share of it for a default gain); true when the gain
    // moved by more than 0.001 kg a day.
    bool ConstrainLWG(bool DefaultLwg);
    // Raises a loss that would take the body weight below the least an
    // animal of the mob weighs (LeastBodyShare of its mature weight); a mob
    // already below that loses nothing. True when the gain moved.
    bool HoldLossToLeastWeight();
    static constexpr float LeastBodyShare = 0.1f;
    // The least body weight of an animal of the mob, kg a head: its share of
    // the mob's mature weight, or of its class's where the mob's is nothing.
    float LeastBodyWt() const;
    // The intake evaluations of the last ConstrainLWG; 0 before one.
    int ConstrainEvaluations() const { return FConstrainEvaluations; }

    // Head and total live, carcass and wool kg by transaction: stInitial the
    // opening figures, stFinal the closing ones. The writers take stWeanIn
    // to stAdjust only; all of them touch the caches.
    std::int32_t TotalNumber(TStockTransaction Transaction) const;
    float TotalLiveWt(TStockTransaction Transaction) const;
    float TotalCarcassWt(TStockTransaction Transaction) const;
    float TotalWoolWt(TStockTransaction Transaction) const;
    void IncTotalNumber(TStockTransaction Transaction, std::int32_t Value);
    void IncTotalLiveWt(TStockTransaction Transaction, float Value);
    void IncTotalCarcassWt(TStockTransaction Transaction, float Value);
    void IncTotalWoolWt(TStockTransaction Transaction, float Value);
    void SetTotalNumber(TStockTransaction Transaction, std::int32_t Value);
    void SetTotalLiveWt(TStockTransaction Transaction, float Value);
    void SetTotalCarcassWt(TStockTransaction Transaction, float Value);
    void SetTotalWoolWt(TStockTransaction Transaction, float Value);

    // Carcass kg per head by the farm's dressing-out tables; 0 without
    // animals or outside a farm.
    float InitialCarcassWt() const;
    float EndCarcassWt() const;
    // The stock's value, dollars: the opening head at the start, the head
    // in the period otherwise; by tax values or market prices as the plan
    // chooses.
    float CapitalValue(TPeriodPos When) const;
    // Live weight on a day of the period; 0 outside it.
    float WeightOn(TDateTime Date) const;

    // Forgets maintenance, gain, pregnancy and lactation energy and the size
    // scalar.
    virtual void TouchCache();

protected:
    // A period whose three model objects the species period sets at once
    // (SetAusModels), so that none is made only to be replaced.
    struct TModelsToCome
    {};
    TMobPeriod(TPeriodList* AParent, TModelsToCome);

    // The species' equations.
    virtual float GetMEMain(TPeriodPos When) const;
    virtual float GetMEGain(TPeriodPos When) const;
    virtual float GetMEPreg(TPeriodPos When) const;
    virtual float GetMELact(TPeriodPos When) const;
    virtual float GetDailyMEWastePerHead(TPeriodPos) const { return 0; }
    virtual float GetAusMEMain(TPeriodPos When) const;
    virtual float GetAusMEGain(TPeriodPos) const { return 0; }
    virtual float GetMetabolicAge(TPeriodPos When) const = 0;
    virtual float GetPotDailyDMForMinCoverPerHead(TPeriodPos When) const;
    virtual float GetPotDailyDMForLWGPerHead(TPeriodPos When) const;

    // The date of a position for energy and intake.
    TDateTime PositionDate(TPeriodPos When) const;
    // The equations shared by the base and the sheep.
    float TavlMEMain(TPeriodPos When) const;
    float TavlMEGain(TPeriodPos When) const;
    // 0 when the mature weight is not positive: equations that divide by it
    // would spread infinities through the farm's totals.
    bool HasMatureWt() const { return MatureLiveWt() > 0; }
    // The three model objects, made by the species period.
    void SetAusModels(std::unique_ptr<TAusModel2> Start, std::unique_ptr<TAusModel2> Mean,
                      std::unique_ptr<TAusModel2> Finish);
    // The gender of the mob's sex for the model objects.
    TGender ModelGender() const;
    // The base equation of potential intake, kg DM a day: the species give
    // the weights between which young animals' floor is read, its fall per
    // kg, and the rise of intake per day of lactation.
    float StandardPotIntake(TPeriodPos When, float YoungMin, float YoungMax, float YoungSlope,
                            float LactFactor) const;
    TCachePeriodSingle& PotCovCache() const { return FPotCov; }
    // The metabolic age of the cattle's and deer's growth curves: the age in
    // weeks, held between 8 and 140, over the mature weight's 0.27th power;
    // kept for the life of the period.
    float GrowthCurveMetabolicAge(TPeriodPos When) const;

    // The mob's apparent matings with what they are at the three positions'
    // dates, found on first use.
    struct TMatingState
    {
        // The mating as this mob sees it. A mating of a mob this one ages
        // from is seen by every mob after it, each at its own years back,
        // and whichever read it last left its stamp on it: a period read
        // long after its run (another mob's run in between) stamps its own
        // again before any date of the mating is read.
        TMating* Seen() const;

        TMating* Mating;
        int YearsBack;
        std::array<bool, 3> Pregnant;
        std::array<bool, 3> Lactating;
    };
    const std::vector<TMatingState>& Matings() const;
    // The last mating lactating on a position's date, or nullptr.
    TMating* LastLactating(TPeriodPos When) const;

private:
    float OffspringEnergy(TPeriodPos When) const;
    template<class T> void Store(T& Field, T Value);
    // The totals of a transaction that the writers take.
    static bool Moves(TStockTransaction Transaction)
    {
        return Transaction >= stWeanIn && Transaction <= stAdjust;
    }

    TMobPeriodAge FOffspringMale{this};
    TMobPeriodAge FOffspringFemale{this};
    mutable float FSC027 = -1;
    float FBodyWtGain = 0;
    int FConstrainEvaluations = 0;
    // By transaction, stWeanIn to stAdjust.
    std::array<float, stAdjust + 1> FCarcassWt{};
    float FInitialLiveWt = 0;
    float FInitialFleeceWt = 0;
    std::int32_t FInitialNumber = 0;
    std::int32_t FInitialNumLact = 0;
    float FInitialStDev = 0;
    std::int32_t FInitialOffspring = 0;
    TMating* FMating = nullptr;
    std::int32_t FNumber = 0;
    std::int32_t FNumLact = 0;
    std::array<std::int32_t, stAdjust + 1> FNumberMoved{};
    float FStartFleeceWt = 0;
    float FStartLiveWt = 0;
    float FStartPregWt = 0;
    float FEndPregWt = 0;
    std::array<float, stAdjust + 1> FWeight{};
    std::array<float, stAdjust + 1> FWoolWt{};
    float FWoolShorn = 0;
    float FVelvet = 0;
    float FPregPct = 0;
    std::unique_ptr<TAusModel2> FAusModelStart;
    std::unique_ptr<TAusModel2> FAusModelMean;
    std::unique_ptr<TAusModel2> FAusModelFinish;
    mutable TCachePeriodSingle FMEMain;
    mutable TCachePeriodSingle FMEPreg;
    mutable TCachePeriodSingle FMELact;
    mutable TCachePeriodSingle FPotCov;
    mutable TCachePeriodSingle FMetAge;
    mutable std::vector<TMatingState> FMatings;
    mutable bool FMatingsFound = false;
    mutable TMob* FMob = nullptr;
    mutable bool FMobFound = false;
};
