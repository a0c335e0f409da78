#pragma once

#include "pasture/periods/CompoundField.h"

// Area denominators written into a record from outside: a mob's or an
// enterprise's figures per hectare divide by the plan's areas, copied in.
// The fields live in the record they serve.
class TDenomData
{
public:
    explicit TDenomData(TPeriodData* AParent) : FParent(AParent), FTotalArea(AParent), FGrazeArea(AParent) {}
    TDenomData(const TDenomData&) = delete;
    TDenomData& operator=(const TDenomData&) = delete;

    TPeriodData* Parent() const { return FParent; }
    // Hectares times days.
    TCompoundField& TotalArea() { return FTotalArea; }
    const TCompoundField& TotalArea() const { return FTotalArea; }
    TCompoundField& GrazeArea() { return FGrazeArea; }
    const TCompoundField& GrazeArea() const { return FGrazeArea; }
    // The record's per-hectare views use these areas.
    bool Supplied() const { return FSupplied; }
    void SetSupplied(bool Value) { FSupplied = Value; }
    // The areas copied in, and used from now on.
    void Supply(const TCompoundField& AGrazeArea, const TCompoundField& ATotalArea)
    {
        FGrazeArea.CopyOf(AGrazeArea);
        FTotalArea.CopyOf(ATotalArea);
        FSupplied = true;
    }

private:
    TPeriodData* FParent;
    TCompoundField FTotalArea;
    TCompoundField FGrazeArea;
    bool FSupplied = false;
};
