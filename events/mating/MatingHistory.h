#pragma once

#include "core/undo/ItemlessList.h"

// The dairy matings kept with a purchase of dairy cows, for the 6.3.71
// layout. This version makes no dairy matings: the history is read and
// written empty, and a stored one that holds matings is refused.
class TMatingHistory : public TItemlessList
{
public:
    explicit TMatingHistory(TUndoObject* AParent = nullptr);

    bool OnceADay() const { return FOnceADay.Value(); }
    void SetOnceADay(bool Value) { FOnceADay.SetValue(Value); }
    // The owning acquisition's adult number, else the number written here.
    std::int32_t Number() const;
    void SetNumber(std::int32_t Value) { FNumber = Value; }
    // No matings, OnceADay false, Number 0.
    void Clear() override;

    // The list (a count of 0), OnceADay, two int32 kept for later use.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoBoolean FOnceADay;
    std::int32_t FNumber = 0;
};
