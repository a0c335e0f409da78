#pragma once

#include "pasture/periods/CompoundField.h"

// The dry matter demand of a period: the demand, the part met by
// supplements, the net demand on pasture (demand less supplement, never
// below 0, worked out on every read) and the part of the net demand not met.
class TDMField : public TPeriodField
{
public:
    explicit TDMField(TPeriodData* AData)
        : TPeriodField(AData, fkDM), FDemand(AData), FSupp(AData), FNet(AData), FDeficit(AData)
    {}

    static bool IsKind(TPeriodFieldKind Kind) { return Kind == fkDM; }

    TCompoundField& Demand() { return FDemand; }
    const TCompoundField& Demand() const { return FDemand; }
    TCompoundField& Supp() { return FSupp; }
    const TCompoundField& Supp() const { return FSupp; }
    const TCompoundField& Net() const;
    TCompoundField& Deficit() { return FDeficit; }
    const TCompoundField& Deficit() const { return FDeficit; }

    // The deficit is the net demand times the share not met at the start,
    // the finish and over the period.
    void CalculateDeficits(float StartMet, float FinishMet, float MeanMet);

    // Demand, supplement and deficit; the net demand follows them. The parts
    // live in the same records as the field.
    void AddOf(const TDMField& X, const TSpanShare& Share)
    {
        FDemand.AddOf(X.FDemand, Share);
        FSupp.AddOf(X.FSupp, Share);
        FDeficit.AddOf(X.FDeficit, Share);
    }
    void AdjacentOf(const TDMField& X, bool IsFirst, bool IsLast)
    {
        FDemand.AdjacentOf(X.FDemand, IsFirst, IsLast);
        FSupp.AdjacentOf(X.FSupp, IsFirst, IsLast);
        FDeficit.AdjacentOf(X.FDeficit, IsFirst, IsLast);
    }
    // The net demand is worked out on reading: not a cell of its own.
    bool IsZero() const { return FDemand.IsZero() && FSupp.IsZero() && FDeficit.IsZero(); }
    bool KeepsOnAddingZero() const
    {
        return FDemand.KeepsOnAddingZero() && FSupp.KeepsOnAddingZero() && FDeficit.KeepsOnAddingZero();
    }
    void CopyOf(const TDMField& X)
    {
        FDemand.CopyOf(X.FDemand);
        FSupp.CopyOf(X.FSupp);
        FDeficit.CopyOf(X.FDeficit);
    }
    void KeepFirstOf(const TKeepShare& Keep)
    {
        FDemand.KeepFirstOf(Keep);
        FSupp.KeepFirstOf(Keep);
        FDeficit.KeepFirstOf(Keep);
    }
    void KeepLastOf(const TKeepShare& Keep)
    {
        FDemand.KeepLastOf(Keep);
        FSupp.KeepLastOf(Keep);
        FDeficit.KeepLastOf(Keep);
    }
    void ClearOf()
    {
        FDemand.ClearOf();
        FSupp.ClearOf();
        FDeficit.ClearOf();
    }

private:
    TCompoundField FDemand;
    TCompoundField FSupp;
    mutable TCompoundField FNet;
    TCompoundField FDeficit;
};
