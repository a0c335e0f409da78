#pragma once

#include <algorithm>

class TEnergyPool;
class TModelPeriod;

// One value of an energy pool, kg DM a day.
class TEnergyPoint
{
public:
    explicit TEnergyPoint(TEnergyPool* AParent = nullptr) : FParent(AParent) {}
    TEnergyPoint(const TEnergyPoint&) = delete;
    TEnergyPoint& operator=(const TEnergyPoint&) = delete;

    TEnergyPool* Parent() const { return FParent; }
    float Total() const { return FTotal; }
    void SetTotal(float Value) { FTotal = Value; }

private:
    TEnergyPool* FParent;
    float FTotal = 0;
};

// A daily energy flow of a model period (supply, pasture, supplement or
// demand, kg DM a day) at its start, over it and at its end.
class TEnergyPool
{
public:
    explicit TEnergyPool(TModelPeriod* AParent = nullptr)
        : FEndDM(this), FMeanDM(this), FParent(AParent), FStartDM(this)
    {}
    TEnergyPool(const TEnergyPool&) = delete;
    TEnergyPool& operator=(const TEnergyPool&) = delete;

    TModelPeriod* Parent() const { return FParent; }
    TEnergyPoint& EndDM() { return FEndDM; }
    const TEnergyPoint& EndDM() const { return FEndDM; }
    TEnergyPoint& MeanDM() { return FMeanDM; }
    const TEnergyPoint& MeanDM() const { return FMeanDM; }
    TEnergyPoint& StartDM() { return FStartDM; }
    const TEnergyPoint& StartDM() const { return FStartDM; }
    // The larger of the start and end values.
    float Maximum() const { return std::max(FStartDM.Total(), FEndDM.Total()); }

private:
    TEnergyPoint FEndDM;
    TEnergyPoint FMeanDM;
    TModelPeriod* FParent;
    TEnergyPoint FStartDM;
};
