#pragma once

#include "core/calendar/UndoSingleArray.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoValues.h"

#include <array>

// The switches of the target cover view. No model result depends on them.
class TTargetCoverInfo : public TUndoObject
{
public:
    explicit TTargetCoverInfo(TUndoObject* AParent = nullptr);

    bool ShowTarget() const { return FShowTarget.Value(); }
    void SetShowTarget(bool Value) { FShowTarget.SetValue(Value); }
    bool ShowRange() const { return FShowRange.Value(); }
    void SetShowRange(bool Value) { FShowRange.SetValue(Value); }
    bool ShowPlan() const { return FShowPlan.Value(); }
    void SetShowPlan(bool Value) { FShowPlan.SetValue(Value); }
    bool ShowActual() const { return FShowActual.Value(); }
    void SetShowActual(bool Value) { FShowActual.SetValue(Value); }

    // ShowActual, ShowPlan, ShowRange, ShowTarget: one byte each.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoBoolean FShowTarget;
    TUndoBoolean FShowRange;
    TUndoBoolean FShowPlan;
    TUndoBoolean FShowActual;
};

// View settings kept with the farm. Only the four stored flags are kept;
// nothing in the program reads them.
class TVantoroInfo : public TUndoObject
{
public:
    explicit TVantoroInfo(TUndoObject* AParent = nullptr);

    bool ShowFeeds() const { return FShowFeeds.Value(); }
    void SetShowFeeds(bool Value) { FShowFeeds.SetValue(Value); }
    bool ShowGraphs() const { return FShowGraphs.Value(); }
    void SetShowGraphs(bool Value) { FShowGraphs.SetValue(Value); }
    bool ShowLand() const { return FShowLand.Value(); }
    void SetShowLand(bool Value) { FShowLand.SetValue(Value); }
    bool ShowSummary() const { return FShowSummary.Value(); }
    void SetShowSummary(bool Value) { FShowSummary.SetValue(Value); }

    // ShowFeeds, ShowGraphs, ShowLand, ShowSummary: one byte each.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoBoolean FShowFeeds;
    TUndoBoolean FShowGraphs;
    TUndoBoolean FShowLand;
    TUndoBoolean FShowSummary;
};

// The long-term switch was turned on since the last construction, Clear,
// Undo or read of any farm's general settings (shared by all farms).
extern bool SwitchedToLongTerm;

// A farm's general settings: the model's switches (long-term or dated run,
// automatic calculation, the price schedule in use), the farm's identifier
// and stored name, and the ranges around the target cover of older files.
class TGeneral : public TFarmObject
{
public:
    explicit TGeneral(TUndoObject* AParent = nullptr);

    void Clear();

    bool AutoRun() const { return FAutoRun.Value(); }
    void SetAutoRun(bool Value) { FAutoRun.SetValue(Value); }
    QString RuveloID() const { return FRuveloID.Value(); }
    void SetRuveloID(const QString& Value) { FRuveloID.SetValue(Value); }
    bool RememberFile() const { return FRememberFile.Value(); }
    void SetRememberFile(bool Value) { FRememberFile.SetValue(Value); }
    int PriceIndex() const { return FPriceIndex.Value(); }
    // A change touches every result of the farm.
    void SetPriceIndex(int Value);
    bool LongTerm() const { return FLongTerm.Value(); }
    // Switches between a dated run and a repeating long-term year. Leaving
    // long-term mode, every scenario's blocks start from the state its
    // long-term run reached.
    void SetLongTerm(bool Value);
    QString LastUsedFileName() const { return FLastFileName.Value(); }
    // Also moves the data root's folder for file dialogs when the farm is open.
    void SetLastUsedFileName(const QString& Value);
    QString FarmDesc() const { return FFarmDesc; }
    void SetFarmDesc(const QString& Value) { FFarmDesc = Value; }
    TVantoroInfo& Vantoro() { return FVantoro; }
    TTargetCoverInfo& Cover() { return FCover; }

    // Index 0 to 12; std::out_of_range otherwise.
    float NewRangeAbove(int Month) const;
    void SetNewRangeAbove(int Month, float Value);
    float NewRangeBelow(int Month) const;
    void SetNewRangeBelow(int Month, float Value);
    // The half-month targets of files older than 6112, for calendar month 1 to 12.
    float TargetStartCoverM(int Month) const { return FTargetStartCover.Value(2 * Month - 1); }
    float TargetEndCoverM(int Month) const { return FTargetEndCover.Value(2 * Month); }

    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void SaveSnapshot() override;
    void Purge(TDateTime Before) override;
    void Undo(TDateTime BackTo) override;

private:
    // No current month in long-term mode or without a Plan/Actual pair.
    void UpdateCurrentIsNull();
    // Each scenario's blocks take the start cover, green and dead shares of
    // its pasture model's periods and the model's final control.
    void StartFromSteadyState();
    // Every mob of every scenario turns its matings to the mode's form.
    void ConvertMatings(bool LongTerm);

    TUndoSingleArray24 FOldRangeAbove;
    TUndoSingleArray24 FOldRangeBelow;
    TUndoSingleArray24 FTargetStartCover;
    TUndoSingleArray24 FTargetEndCover;
    TUndoBoolean FAutoRun;
    TTargetCoverInfo FCover;
    bool FCreating = true;
    TUndoInteger FPriceIndex;
    QString FFarmDesc;
    TUndoString FRuveloID;
    TUndoString FFarmNameNotused;
    TVantoroInfo FVantoro;
    // This one and FRememberFile have no parent, so that they mark nothing
    // unsaved; the settings undo them themselves.
    TUndoString FLastFileName;
    TUndoBoolean FLongTerm;
    TUndoBoolean FRememberFile;
    std::array<TUndoSingle, 13> FNewRangeAbove;
    std::array<TUndoSingle, 13> FNewRangeBelow;
};
