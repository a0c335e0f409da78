#pragma once

#include "events/dispose/DisposeEvent.h"

#include <cstdint>

// Why animals died.
enum TDeathReason : std::uint8_t
{
    drUnspecified,
    drKilledForUse
};

inline constexpr int DeathReasonCount = 2;

// Animals that died, taken evenly over the live-weight distribution unless
// the user says otherwise. The system adds a temporary one for every mating
// on its tailing date, carrying the offspring's losses since birth; the mob
// run turns that into a rule when it gets there (BuildReproDeath).
class TDeath : public TDisposeEvent
{
public:
    explicit TDeath(TUndoObject* AParent = nullptr);

    // "Found 5" for offspring found to meet a target, else "Died 3": the
    // adults that died when any did, else the offspring.
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Deaths"); }
    TMobEventType EventType() const override { return etDeath; }
    int QORCode() const override { return Reason() == drKilledForUse ? 1 : 0; }
    int SortOrder() const override { return Temporary() ? 45 : 10; }

    // The adults (offspring) that died.
    std::int32_t Died(TStockAge Age) const { return Sold(Age).Number(); }
    TDeathReason Reason() const { return static_cast<TDeathReason>(FReason.Value()); }
    void SetReason(TDeathReason Value) { FReason.SetValue(Value); }
    // The mob's mean live weight when the run reached the event.
    float Weight() const { return FWeight; }
    void SetWeight(float Value) { FWeight = Value; }
    // Weight as a carcass weight, by the farm's dressing-out table for the
    // mob's sex and age, at weaning for offspring or just after a weaning;
    // 0 outside a mob or farm.
    float ReportCarcassWt();

    // The losses to tailing of a mating, as the system's upkeep sets them.
    bool Repro() const { return FRepro; }
    void SetRepro(bool Value) { FRepro = Value; }
    // Percent of the offspring lost between birth and tailing.
    float ReproLoss() const { return FReproLoss; }
    void SetReproLoss(float Value) { FReproLoss = Value; }
    // Offspring that died (left) before tailing.
    std::int32_t ReproDied() const { return FReproDied; }
    void SetReproDied(std::int32_t Value) { FReproDied = Value; }
    std::int32_t ReproWeaned() const { return FReproWeaned; }
    void SetReproWeaned(std::int32_t Value) { FReproWeaned = Value; }
    // The offspring the mating should have at tailing; -1 for no target.
    std::int32_t ReproTarget() const { return FReproTarget; }
    void SetReproTarget(std::int32_t Value) { FReproTarget = Value; }
    // The target is the tailing number, else the weaning number.
    bool ReproTailing() const { return FReproTailing; }
    void SetReproTailing(bool Value) { FReproTailing = Value; }
    // Offspring found to meet the target; 0 for any other death.
    std::int32_t ReproFound() const { return FRepro ? FReproFound : 0; }
    // How the last loss was worked out, for the death view.
    const QString& Diagnostic() const { return FDiagnostic; }
    // The opening number of the run period of the death, as the setter of
    // a set's deaths puts it there.
    std::int32_t Temp() const { return FTemp; }
    void SetTemp(std::int32_t Value) { FTemp = Value; }

    // The rule of a mating's losses to tailing, with Present offspring on
    // hand: in compatibility mode every offspring beyond the target dies;
    // otherwise the loss percentage of all born dies, less those that died
    // already. Too few on hand to meet the target are counted as found,
    // but only while dams are on hand: a mob whose dams are all gone finds
    // no offspring.
    void BuildReproDeath(std::int32_t Present, bool DamsOnHand = true);

    // The disposal record and the reason (not in the 6.3.71 layout). Files
    // up to 6317 hold only a count of the dead, a random death from all
    // adults. A reason outside its table is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // Rule types of deaths saved by builds before 6.3.61.9 meant nothing.
    bool RuleTypeUnreliable();

    float FWeight = 0;
    TUndoByte FReason;
    bool FRepro = false;
    float FReproLoss = 0;
    std::int32_t FReproDied = 0;
    std::int32_t FReproWeaned = 0;
    std::int32_t FReproTarget = -1;
    bool FReproTailing = false;
    std::int32_t FReproFound = 0;
    QString FDiagnostic;
    std::int32_t FTemp = 0;
};
