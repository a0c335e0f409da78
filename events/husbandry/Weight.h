#pragma once

#include "events/MobEvent.h"

// A weighing: the mean live weight found on a date, against which the mob
// run measures its own.
class TWeight : public TMobEvent
{
public:
    explicit TWeight(TUndoObject* AParent = nullptr);

    bool Any() const override { return true; }
    QString Caption() override { return QStringLiteral("Weigh"); }
    QString Description() const override { return QStringLiteral("Weighing"); }
    TMobEventType EventType() const override { return etWeight; }
    int SortOrder() const override { return 50; }

    // Kg per head; 0 when none was entered.
    float LiveWeight() const { return FLiveWeight.Value(); }
    void SetLiveWeight(float Value) { FLiveWeight.SetValue(Value); }
    // A guess, not a scale weight.
    bool Estimate() const { return FEstimate.Value(); }
    void SetEstimate(bool Value) { FEstimate.SetValue(Value); }
    std::int32_t NumberWeighed() const { return FNumberWeighed.Value(); }
    void SetNumberWeighed(std::int32_t Value) { FNumberWeighed.SetValue(Value); }
    // The entered weight less the model's weight of the adults when the mob
    // run reached the event; set by the run.
    float Delta() const { return FDelta; }
    void SetDelta(float Value) { FDelta = Value; }
    // The model keeps within 7 % of an entered weight.
    bool WithinCooey() const;

    // After the base record: the live weight; the estimate flag and the
    // number weighed (read from 6213 on).
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    float FDelta = 0;
    TUndoBoolean FEstimate;
    TUndoSingle FLiveWeight;
    TUndoInteger FNumberWeighed;
};
