#pragma once

#include "events/MobEvent.h"
#include "events/StockAge.h"
#include "events/acquire/StockFigures.h"

#include <cstdint>

class TMonthEvent;

// One age part of a month's state as the acquisition editors show it: the
// adults as the run left them, or the offspring at their foot, which carry
// the figures an acquisition's offspring part has while none are entered.
class TMonthAge
{
public:
    TMonthAge(TMonthEvent& Event, bool IsAdult) : FEvent(Event), FIsAdult(IsAdult) {}

    std::int32_t Number() const;
    // The run's weight; while it left none, that of the mob's species.
    float LiveWt();
    float LiveCV() const;
    float WoolWt() const;
    float TotLiveWt() { return static_cast<float>(Number()) * LiveWt(); }

private:
    TMonthEvent& FEvent;
    bool FIsAdult;
};

// The base of the system's events at the edges of a run month: the mob's
// number, weights and shares there, which the mob run writes and the views
// show. The run writes them afresh whenever it runs, so they are plain
// figures: never stored, never undone, never notified. A list never writes
// them to a file, and they are never copied.
class TMonthEvent : public TMobEvent, public IStockFigures
{
public:
    using TMobEvent::TMobEvent;

    bool Any() const override { return FNumber > 0; }

    // The number of adults; a negative number leaves it as it was.
    std::int32_t Number() const { return FNumber; }
    void SetNumber(std::int32_t Value);
    // The adults, or the offspring: the lactating share of the adults.
    std::int32_t NumberOf(TStockAge Age) const;
    // Kg per head as the run wrote it; 0 when it wrote none.
    float EnteredLiveWt() const { return FLiveWt; }
    // A weight above the mob's mature weight is cut to it; a negative one
    // leaves the weight as it was.
    void SetLiveWt(float Value);
    float LiveCV() const { return FLiveCV; }
    void SetLiveCV(float Value);
    float WoolWt() const { return FWoolWt; }
    void SetWoolWt(float Value);
    // The pregnant and lactating offspring per 100 adults, never below 0.
    float PregPct() const;
    void SetPregPct(float Value) { FPreg = Value / 100; }
    float LactPct() const;
    void SetLactPct(float Value) { FLact = Value / 100; }

    TStockFigures Figures(TStockAge Part) override;
    // The run's figures take no edit.
    TAcquire* EditedAcquisition() override { return nullptr; }

    TMonthAge Adult() { return TMonthAge(*this, true); }
    TMonthAge Offspring() { return TMonthAge(*this, false); }
    TMonthAge ByAge(TStockAge Age) { return TMonthAge(*this, Age == saMain); }
    float TotLiveWt() { return Adult().TotLiveWt(); }

    // A move to a date on which the mob's dams are not pregnant (lactating)
    // drops that share until the run writes it again.
    void SetEventDate(TDateTime Value) override;

private:
    std::int32_t FNumber = 0;
    float FLiveWt = 0;
    float FLiveCV = 0.1f;
    float FWoolWt = 0;
    // The shares as fractions of the adults.
    float FPreg = 0;
    float FLact = 0;
};
