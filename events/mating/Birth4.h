#pragma once

#include "events/MobEvent.h"

#include <cstdint>

class TBirth3;
class TMob;

// Births recorded on a date in the mob that receives the young, matched to
// the nearest birth event of the dam mob.
class TBirth4 : public TMobEvent
{
public:
    explicit TBirth4(TUndoObject* AParent = nullptr);

    bool Any() const override { return true; }
    // "Births Recorded 12".
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Birth Record"); }
    TMobEventType EventType() const override { return etBirth4; }
    int SortOrder() const override { return 9; }

    std::int32_t Number() const { return FNumber.Value(); }
    void SetNumber(std::int32_t Value) { FNumber.SetValue(Value); }
    float Weight() const { return FWeight.Value(); }
    void SetWeight(float Value) { FWeight.SetValue(Value); }
    // "Lambing" in a sheep mob, else "Calving".
    QString BirthLabel() const;

    // The mob whose young this mob receives: the first of the list that
    // weans a mating's females into it, else the first that moves
    // offspring into it; nullptr when none.
    TMob* DamMob();
    // The dam mob's birth event nearest the record's date, the earlier of
    // two equally near; nullptr without a dam mob or birth.
    TBirth3* NearestBirth3();

    // After the base record: the number and the weight.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FNumber;
    TUndoSingle FWeight;
};
