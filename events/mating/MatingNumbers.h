#pragma once

#include "core/undo/FarmObject.h"
#include "events/mating/MatingCount.h"

#include <span>

class TMating;

// The dams of a mating at its stages: how many were mated and at what
// weight, their movements up to tailing and up to weaning, how many were
// present at tailing, at mid-winter and at weaning, and their weight at
// weaning. The mob run fills the model side; the user may override any
// count and both weights. The stages divide by the mated counts worked back
// from these (CalculateMatedCounts).
class TMatingNumbers : public TFarmObject
{
public:
    // The record's size in the farm file.
    static constexpr qint64 RecordBytes = 60;

    explicit TMatingNumbers(TUndoObject* AParent = nullptr);

    TMatingCount& Mate() { return FMate; }
    const TMatingCount& Mate() const { return FMate; }
    TMatingWeight& MateWt() { return FMateWt; }
    const TMatingWeight& MateWt() const { return FMateWt; }
    // Mating to tailing.
    TMatingPhase& Preg() { return FPreg; }
    const TMatingPhase& Preg() const { return FPreg; }
    TMatingCount& Tail() { return FTail; }
    const TMatingCount& Tail() const { return FTail; }
    // Tailing to weaning.
    TMatingPhase& Lact() { return FLact; }
    const TMatingPhase& Lact() const { return FLact; }
    TMatingCount& Wean() { return FWean; }
    const TMatingCount& Wean() const { return FWean; }
    TMatingWeight& WeanWt() { return FWeanWt; }
    const TMatingWeight& WeanWt() const { return FWeanWt; }
    // The run's own figures, neither stored nor undone.
    TMatingCount& MidWinter() { return FMidWinter; }
    const TMatingCount& MidWinter() const { return FMidWinter; }
    // Mid-winter to tailing.
    TMatingPhase& LatePreg() { return FLatePreg; }
    const TMatingPhase& LatePreg() const { return FLatePreg; }

    // The owning mating; nullptr for numbers kept elsewhere.
    TMating* Mating() const;

    // Every count and weight.
    void Clear();
    // Before each pass of the run: every count's pass figures go, except that
    // in a long-term farm a mob that ages from another keeps what that mob's
    // run recorded for stages dated before its own year.
    void Reset();
    // Before a cluster run: every count and weight a run found goes, the
    // user's stay, so that the run starts from the farm alone.
    void Forget();
    // The pass's movements become the model counts.
    void UpdateCounts();
    // Works back the dams present and the wet dams carried to each stage.
    void CalculateMatedCounts();
    // Weights the run did not observe. A mixed-age mob's from the first
    // weight known among the given matings: the mating weight, in a
    // long-term farm, from ListMatings (the mob's own matings in list
    // order), the wean weight from Apparent (the matings as they apply to
    // the run). Else, for a day before the run, the body weight at the start
    // of its first month; after it, at the end of its last month.
    void FillMissingWeights(std::span<TMating* const> ListMatings, std::span<TMating* const> Apparent);

    // The counts of mating, tailing and weaning and the two phases hold no
    // user figures.
    bool IsDefault() const;
    void SetToDefault();
    void Scale(double Factor);
    // The largest of the user counts Scale scales.
    std::int32_t LargestCount() const;
    // The other's figures in force become the user figures here.
    void CopyFrom(const TMatingNumbers& Other);

    // The user figures: mated count, mating weight, the pregnancy phase,
    // tailed count, the lactation phase, weaned count, weaning weight.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TMatingCount FMate;
    TMatingWeight FMateWt;
    TMatingPhase FPreg;
    TMatingCount FTail;
    TMatingPhase FLact;
    TMatingCount FWean;
    TMatingWeight FWeanWt;
    // Without a parent: not undone.
    TMatingCount FMidWinter;
    TMatingPhase FLatePreg;
};
