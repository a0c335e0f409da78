#pragma once

#include "pasture/periods/PastureGSD.h"

class TModelPeriod;

// The pasture state at one point of a model period: its start, its end or
// over it.
class TPasturePoint
{
public:
    explicit TPasturePoint(TModelPeriod* AParent = nullptr)
        : FParent(AParent), FCtrl(this), FDemand(this), FQuality(this), FUnCtrl(this)
    {}
    TPasturePoint(const TPasturePoint&) = delete;
    TPasturePoint& operator=(const TPasturePoint&) = delete;

    TModelPeriod* Parent() const { return FParent; }
    // The composition (fractions of the total) that controlled pasture
    // tends to.
    TPastureGSD& Ctrl() { return FCtrl; }
    const TPastureGSD& Ctrl() const { return FCtrl; }
    // ME demand by pool: per head and day over the period; per head over
    // the period at its start and end.
    TPastureGSD1& Demand() { return FDemand; }
    const TPastureGSD1& Demand() const { return FDemand; }
    // kg DM per ha.
    float MinCover() const { return FMinCover; }
    void SetMinCover(float Value) { FMinCover = Value; }
    // MJ ME per kg DM by pool.
    TPastureGSD& Quality() { return FQuality; }
    const TPastureGSD& Quality() const { return FQuality; }
    // The composition (fractions) that pasture out of control tends to.
    TPastureGSD& UnCtrl() { return FUnCtrl; }
    const TPastureGSD& UnCtrl() const { return FUnCtrl; }
    // 0 out of control to 1 controlled.
    float Controlled() const { return FControlled; }
    void SetControlled(float Value) { FControlled = Value; }

private:
    TModelPeriod* FParent;
    TPastureGSD FCtrl;
    TPastureGSD1 FDemand;
    float FMinCover = 0;
    TPastureGSD FQuality;
    TPastureGSD FUnCtrl;
    float FControlled = 0;
};
