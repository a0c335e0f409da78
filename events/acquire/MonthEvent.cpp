/*
 * Holds a mob's figures at the edge of a run month and serves them to the editors in the shape an
 * acquisition has. The number and weight setters ignore negative input. Offspring numbers are not
 * stored but worked out on each request from the adults and the lactating share. TMonthAge is a
 * view that refers to the event, so it shows later changes too and must not outlive it.
 */
#include "events/acquire/MonthEvent.h"

#include "events/acquire/Acquire.h"
#include "events/mating/MatingRound.h"
#include "livestock/Mob.h"

// TMonthAge

std::int32_t TMonthAge::Number() const
{
    return FEvent.NumberOf(FIsAdult ? saMain : saMinor);
}

float TMonthAge::LiveWt()
{
    // Zero stands for no weight written, so the adults then fall back on the species weight; the
    // offspring take that weight in every case.
    if (FIsAdult && FEvent.EnteredLiveWt() != 0)
        return FEvent.EnteredLiveWt();
    return PlaceholderLiveWt(FEvent.Mob(), FIsAdult);
}

float TMonthAge::LiveCV() const
{
    // An acquisition's offspring part keeps the spread it is cleared to.
    return FIsAdult ? FEvent.LiveCV() : 0.1f;
}

float TMonthAge::WoolWt() const
{
    return FIsAdult ? FEvent.WoolWt() : 0;
}

// TMonthEvent

void TMonthEvent::SetNumber(std::int32_t Value)
{
    if (Value >= 0)
        FNumber = Value;
}

std::int32_t TMonthEvent::NumberOf(TStockAge Age) const
{
    std::int32_t number = FNumber;
    // 200 adults with a lactating share of 0.85 give 200 * 85 / 100 = 170 offspring.
    if (Age == saMinor)
        number = RoundCount(number * static_cast<double>(LactPct()) / 100);
    return number < 0 ? 0 : number;
}

void TMonthEvent::SetLiveWt(float Value)
{
    if (Value < 0)
        return;
    // A mob without a mature weight (no class yet) cuts nothing.
    if (TMob* mob = Mob(); mob && mob->MatureLwt() > 0 && Value > mob->MatureLwt())
        Value = mob->MatureLwt();
    FLiveWt = Value;
}

void TMonthEvent::SetLiveCV(float Value)
{
    if (Value >= 0)
        FLiveCV = Value;
}

void TMonthEvent::SetWoolWt(float Value)
{
    if (Value >= 0)
        FWoolWt = Value;
}

float TMonthEvent::PregPct() const
{
    const float pct = FPreg * 100;
    return pct < 0 ? 0 : pct;
}

float TMonthEvent::LactPct() const
{
    const float pct = FLact * 100;
    return pct < 0 ? 0 : pct;
}

TStockFigures TMonthEvent::Figures(TStockAge Part)
{
    TMonthAge part = ByAge(Part);
    return {Number(),  part.Number(), part.LiveWt(), part.LiveCV(), part.WoolWt(), PregPct(),
            LactPct(), PregPct() > 0, LactPct() > 0, Any(),         CanEdit(),     EventDate()};
}

void TMonthEvent::SetEventDate(TDateTime Value)
{
    // Without a result both shares stay as the run wrote them.
    if (const std::optional<TDamsOnDate> dams = MoveEventDate(*this, Value)) {
        if (!dams->Pregnant)
            FPreg = 0;
        if (!dams->Lactating)
            FLact = 0;
    }
}
