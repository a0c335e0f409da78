#pragma once

#include "pasture/periods/ModelPeriod.h"

// Model periods of one month or third, the display or the whole run, with
// their joined record and their means and peaks. An empty set answers 0 for
// its sums, means and peaks, a blank point for Start and Finish, and is
// feasible.
class TModelPeriodSet : public TDataPeriodSet<TModelPeriod, TModelData>
{
public:
    // The first period's start point; the last period's finish point.
    const TPasturePoint& Start() const;
    const TPasturePoint& Finish() const;
    // The first period's grazed area.
    float StartArea() const;

    // Weighted by grazed area and days.
    float Decay() const;
    float Eaten() const;
    float EatenStdDM() const;
    float AvgCover() const;
    // Weighted by days.
    float AvgGrazeArea() const;
    float AvgSupply() const;
    float AvgDemand() const;
    float AvgSupplement() const;
    float AvgPasture() const;

    // Every period is feasible.
    bool Feasible() const;
    // The largest start or finish cover.
    float MaxCover() const;
    float MaxPGR() const;
    // The largest supply or demand at a period's start or end.
    float MaxSupplyDemand() const;

    // Day-weighted over the set's days.
    float NetSupplyStdDM() const;
    float PGR() const;
    // Every period's growth rate.
    void SetPGR(float Value);
    float PGRWithN() const;

private:
    template<class TValue> float AreaDayMean(TValue Value) const;
    template<class TValue> float DayMean(TValue Value) const;
    template<class TValue> float OverSetDays(TValue Value) const;

    TPasturePoint FBlank;
};
