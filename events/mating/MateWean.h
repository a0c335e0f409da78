#pragma once

#include "core/undo/UndoObjectPointer.h"
#include "events/mating/MateModule.h"

#include <cstdint>

class TMob;

// The weaning stage: the offspring lost from tailing to weaning, the number
// weaned and its sex split, the wean weights, and the mobs the weaned
// females and males go to.
class TMateWean : public TMateModule
{
public:
    explicit TMateWean(TMating* AMating);

    TWeanUserField UserField() const { return static_cast<TWeanUserField>(FUserField.Value()); }
    void SetUserField(TWeanUserField Value) { FUserField.SetValue(Value); }
    float UserAmount() const { return FUserAmount.Value(); }
    void SetUserAmount(float Value) { FUserAmount.SetValue(Value); }
    // Percent of the weaned that are female; held within 0 to 100.
    float PctFemale() const { return FPctFemale.Value(); }
    void SetPctFemale(float Value);
    // User wean weights, 0 for none; actual ones, 0 or less for none.
    float WtFemaleUser() const { return FWtFemaleUser.Value(); }
    void SetWtFemaleUser(float Value) { FWtFemaleUser.SetValue(Value); }
    float WtMaleUser() const { return FWtMaleUser.Value(); }
    void SetWtMaleUser(float Value) { FWtMaleUser.SetValue(Value); }
    float WtFemaleActual() const { return FWtFemaleActual.Value(); }
    void SetWtFemaleActual(float Value) { FWtFemaleActual.SetValue(Value); }
    float WtMaleActual() const { return FWtMaleActual.Value(); }
    void SetWtMaleActual(float Value) { FWtMaleActual.SetValue(Value); }
    // Coefficients of variation of the wean weights.
    float VariationMale() const { return FVariationMale.Value(); }
    void SetVariationMale(float Value) { FVariationMale.SetValue(Value); }
    float VariationFemale() const { return FVariationFemale.Value(); }
    void SetVariationFemale(float Value) { FVariationFemale.SetValue(Value); }
    std::int32_t WeanNumActual() const { return FWeanNumActual.Value(); }
    void SetWeanNumActual(std::int32_t Value) { FWeanNumActual.SetValue(Value); }
    // The mating's wean events have been made.
    bool HasEvents() const { return FHasEvents.Value(); }
    void SetHasEvents(bool Value) { FHasEvents.SetValue(Value); }

    // The wet dams carried to weaning, and those of mid-winter.
    std::int32_t MatedCount() const;
    std::int32_t WinteredCount() const;

    // Percent of the tailed offspring lost to weaning.
    float WeanLossModel();
    float WeanLossActual();
    float WeanLossUser();
    float WeanLoss();
    void SetWeanLossUser(float Value);

    // Offspring weaned per 100 dams mated.
    float WeanPctModel();
    float WeanPctActual() const;
    float WeanPctUser();
    float WeanPctPredicted();
    float WeanPctBest();
    void SetWeanPctUser(float Value);

    std::int32_t WeanNumModel();
    std::int32_t WeanNumUser();
    std::int32_t WeanNumPredicted();
    std::int32_t WeanNum();
    // Also makes the split even when the user number then reads as none.
    void SetWeanNumUser(float Value);

    std::int32_t NumFemale();
    std::int32_t NumMale();
    // Each sets the female percentage; nothing while none are weaned.
    void SetNumFemale(std::int32_t Value);
    void SetNumMale(std::int32_t Value);

    // Wean weights per offspring, kg.
    float WtMaleModel();
    float WtFemaleModel();
    float WtMalePredicted();
    float WtFemalePredicted();
    float WtMale();
    float WtFemale();
    float WtMeanModel();
    // -1 without a user weight of either sex.
    float WtMeanUser();
    // Splits the mean between the sexes as they now stand.
    void SetWtMeanUser(float Value);
    float WtMeanPredicted();
    // -1 without an actual weight of either sex.
    float WtMeanActual();
    void SetWtMeanActual(float Value);
    float WtMean();

    int MonthCode();
    TEventTiming Timing();

    // Carcass and fleece weight per offspring weaned.
    float ReportCarcassWt();
    float ReportFleeceWt();
    // The offspring of each sex weaned on the wean date; -1 for an even
    // split that nobody recorded.
    std::int32_t WeanNumFinalFemale();
    std::int32_t WeanNumFinalMale();
    // Records the offspring weaned on the day; those weaned earlier count in.
    void SetFinalWeanNums(std::int32_t Females, std::int32_t Males);
    // A user (actual) weight of one sex alone gets its partner.
    void NormaliseOverrides();

    // The mobs that receive the weaned females and males, or none.
    TMob* MobFemale() const;
    TMob* MobMale() const;
    // The mob before is touched; the mob given takes the mating's breeds.
    void SetMobFemale(TMob* Value);
    void SetMobMale(TMob* Value);
    // The stored list indices, not resolved.
    std::int32_t IndexFemale() const { return FMobFemale.PIndex(); }
    void SetIndexFemale(std::int32_t Value) { FMobFemale.SetPIndex(Value); }
    std::int32_t IndexMale() const { return FMobMale.PIndex(); }
    void SetIndexMale(std::int32_t Value) { FMobMale.SetPIndex(Value); }
    std::int32_t MobFemaleIndex() const { return IndexFemale(); }
    std::int32_t MobMaleIndex() const { return IndexMale(); }
    // Both references into the owning mob's list again, and empty.
    void ResetWeanMobs();
    void ResolveWeanMobs();
    void CopyMobsFrom(const TMateWean& Other);
    // The female, then the male mob's list index.
    void ReadWeanMobs(TStream& Stream);

    // The other stage's figures and mobs, and its mating's wean date Years
    // years earlier.
    void CopyFrom(TMateWean& Other, int Years);
    // A user number weaned grows or shrinks with the mob.
    void Scale(double Factor);
    // The user number Scale scales; 0 without one.
    double LargestCount() const;

    // See the reader for the layout and its versions. A selector out of
    // range is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // The list that holds the owning mob, where the wean mobs are.
    TUndoList* MobList() const;
    void SetWeanMob(TUndoObjectPointer& Pointer, TMob* Value);
    float TailPct();
    float CarcassWt(float LiveWt, bool Female);

    TUndoObjectPointer FMobFemale;
    TUndoObjectPointer FMobMale;
    TUndoSingle FPctFemale;
    TUndoSingle FWtFemaleUser;
    TUndoSingle FWtMaleUser;
    TUndoByte FUserField;
    TUndoSingle FUserAmount;
    TUndoInteger FMatedNum;
    TUndoSingle FVariationMale;
    TUndoSingle FVariationFemale;
    TUndoInteger FWeanNumActual;
    TUndoSingle FWtMaleActual;
    TUndoSingle FWtFemaleActual;
    TUndoBoolean FHasEvents;
};
