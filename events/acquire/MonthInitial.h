#pragma once

#include "events/acquire/MonthEvent.h"

// The system's event that opens a run month: it adds nothing, but the mob
// run writes the mob's opening number, weights and shares into it.
class TMonthInitial : public TMonthEvent
{
public:
    using TMonthEvent::TMonthEvent;

    // "Open 120".
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Open"); }
    TMobEventType EventType() const override { return etMonthInitial; }
    int SortOrder() const override { return 0; }
};

// The system's event that closes a run month, with the closing state and
// the offspring and pregnancy counts the close view shows.
class TMonthFinal : public TMonthEvent
{
public:
    using TMonthEvent::TMonthEvent;

    // "Close 118".
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Close"); }
    TMobEventType EventType() const override { return etMonthFinal; }
    int SortOrder() const override { return 2000; }

    // Female and male offspring on hand.
    std::int32_t Female() const { return FFemale; }
    void SetFemale(std::int32_t Value) { FFemale = Value; }
    std::int32_t Male() const { return FMale; }
    void SetMale(std::int32_t Value) { FMale = Value; }
    // The dams of the pregnancy tally carrying none, one, two and three.
    std::int32_t F0() const { return FF0; }
    void SetF0(std::int32_t Value) { FF0 = Value; }
    std::int32_t F1() const { return FF1; }
    void SetF1(std::int32_t Value) { FF1 = Value; }
    std::int32_t F2() const { return FF2; }
    void SetF2(std::int32_t Value) { FF2 = Value; }
    std::int32_t F3() const { return FF3; }
    void SetF3(std::int32_t Value) { FF3 = Value; }

private:
    std::int32_t FFemale = 0;
    std::int32_t FMale = 0;
    std::int32_t FF0 = 0;
    std::int32_t FF1 = 0;
    std::int32_t FF2 = 0;
    std::int32_t FF3 = 0;
};
