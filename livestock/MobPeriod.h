#pragma once

#include "core/calendar/PeriodList.h"
#include "livestock/Species.h"

#include <cstdint>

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

// One simulated period of a mob's run: consecutive days over which the
// mob's numbers are constant and its animals gain at one daily rate. Per
// head values are for the adults; positions are the start, the middle and
// the end of the period.
//
// Only what the stock periods read of a mob period is declared so far; the
// mob run defines it.
class TMobPeriod : public TPeriod
{
public:
    using TPeriod::TPeriod;

    // The species of the period's mob.
    virtual TSpecies Species() const = 0;
    // Head count after the first day's events.
    virtual int Number() const = 0;
    // Live weight per head at the start, at the end (0 without animals) and
    // the mean of the two.
    virtual float StartLiveWt() const = 0;
    virtual float EndLiveWt() const = 0;
    virtual float MeanLiveWt() const = 0;
    // Body-weight gain per head and day.
    virtual float BodyWtGain() const = 0;
    // The mob's daily DM demand: daily DM per head times the number.
    virtual float DailyDM(TPeriodPos Position) const = 0;
    // ME wasted per head and day.
    virtual float DailyMEWastePerHead(TPeriodPos Position) const = 0;
    // Potential DM intake per head and day for live-weight gain.
    virtual float PotDailyDMForLWGPerHead(TPeriodPos Position) const = 0;
    // Potential daily DM per head for minimum cover times the mob's
    // accessibility.
    virtual float Accessibility(TPeriodPos Position) const = 0;
    // The head and their total live, carcass and wool weights moved by a
    // transaction; stInitial and stFinal the opening and closing numbers and
    // weights.
    virtual float TotalNumber(TStockTransaction Transaction) const = 0;
    virtual float TotalLiveWt(TStockTransaction Transaction) const = 0;
    virtual float TotalCarcassWt(TStockTransaction Transaction) const = 0;
    virtual float TotalWoolWt(TStockTransaction Transaction) const = 0;
    // kg harvested in the period.
    virtual float WoolShorn() const = 0;
    virtual float Velvet() const = 0;
};
