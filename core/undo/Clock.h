#pragma once

#include "core/calendar/DateTime.h"

#include <functional>

// The wall clock that stamps undo history. Undo works by time: every value
// records the moment it was replaced, and undo restores what was in force at a
// moment. Tests replace the source with TClockOverride to control time.
using TClockSource = std::function<TDateTime()>;

// The current local date and time as a TDateTime.
TDateTime Now();

// Replaces the clock for the lifetime of the object, restoring the previous
// source afterwards. Not for production code.
class TClockOverride
{
public:
    explicit TClockOverride(TClockSource Source);
    ~TClockOverride();
    TClockOverride(const TClockOverride&) = delete;
    TClockOverride& operator=(const TClockOverride&) = delete;

private:
    TClockSource FPrevious;
};

// A hand-wound clock for tests: starts at a fixed moment and moves only when told.
class TManualClock
{
public:
    explicit TManualClock(TDateTime Start = 45000.5) : FNow(Start), FOverride([this] { return FNow; }) {}
    TDateTime Value() const { return FNow; }
    void Set(TDateTime Value) { FNow = Value; }
    void AdvanceSeconds(double Seconds) { FNow += Seconds / 86400.0; }

private:
    TDateTime FNow;
    TClockOverride FOverride;
};
