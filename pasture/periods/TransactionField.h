#pragma once

#include "pasture/periods/PeriodField.h"

// A movement of stock within a period: head and their total live, carcass
// and wool weights (kg). The opening transaction happens at the period's
// start and the closing one at its end, so neither is spread over days: a
// set opens with its first period's opening and closes with its last
// period's closing, and a split keeps each whole in its own part.
class TTransactionField : public TPeriodField
{
public:
    explicit TTransactionField(TPeriodData* AData, bool AIsInitial = false, bool AIsFinal = false)
        : TPeriodField(AData, fkTransaction),
          FFlags(static_cast<std::uint8_t>((AIsInitial ? InitialFlag : 0) | (AIsFinal ? FinalFlag : 0)))
    {}

    static bool IsKind(TPeriodFieldKind Kind) { return Kind == fkTransaction; }

    float Count() const { return FCount; }
    void SetCount(float Value) { FCount = Value; }
    float TotLiveWt() const { return FTotLiveWt; }
    void SetTotLiveWt(float Value) { FTotLiveWt = Value; }
    float TotCarcassWt() const { return FTotCarcassWt; }
    void SetTotCarcassWt(float Value) { FTotCarcassWt = Value; }
    float TotWoolWt() const { return FTotWoolWt; }
    void SetTotWoolWt(float Value) { FTotWoolWt = Value; }
    bool IsInitial() const { return (FFlags & InitialFlag) != 0; }
    bool IsFinal() const { return (FFlags & FinalFlag) != 0; }

    // Per head; 0 without a count above 0.
    float LiveWt() const;
    float CarcassWt() const;
    float WoolWt() const;

    // Whole when the opening (closing) of both periods falls on one day,
    // else prorated by days; a source of no days adds nothing.
    void AddOf(const TTransactionField& X, const TSpanShare& Share) { AddScaled(X, Prorate(Share)); }
    void SubtractFrom(const TTransactionField& X);
    // The opening only from a set's first period, the closing only from its
    // last.
    void AdjacentOf(const TTransactionField& X, bool IsFirst, bool IsLast)
    {
        if ((IsInitial() && !IsFirst) || (IsFinal() && !IsLast))
            return;
        AddScaled(X, 1);
    }
    bool IsZero() const { return FCount == 0 && FTotLiveWt == 0 && FTotCarcassWt == 0 && FTotWoolWt == 0; }
    bool KeepsOnAddingZero() const
    {
        return ::KeepsOnAddingZero(FCount) && ::KeepsOnAddingZero(FTotLiveWt) &&
               ::KeepsOnAddingZero(FTotCarcassWt) && ::KeepsOnAddingZero(FTotWoolWt);
    }
    // The four amounts; the flags stay.
    void CopyOf(const TTransactionField& X)
    {
        FCount = X.FCount;
        FTotLiveWt = X.FTotLiveWt;
        FTotCarcassWt = X.FTotCarcassWt;
        FTotWoolWt = X.FTotWoolWt;
    }
    void KeepFirstOf(const TKeepShare& Keep)
    {
        if (!IsInitial())
            Scale(Keep.Share);
    }
    void KeepLastOf(const TKeepShare& Keep)
    {
        if (!IsFinal())
            Scale(Keep.Share);
    }
    void ClearOf()
    {
        FCount = 0;
        FTotLiveWt = 0;
        FTotCarcassWt = 0;
        FTotWoolWt = 0;
    }

private:
    // The share of the other record's amounts that falls in this record's
    // span.
    float Prorate(const TSpanShare& Share) const
    {
        return (IsInitial() && Share.SameStart) || (IsFinal() && Share.SameEnd) ? 1 : Share.Prorate;
    }
    void AddScaled(const TTransactionField& X, float Factor)
    {
        FCount += X.FCount * Factor;
        FTotLiveWt += X.FTotLiveWt * Factor;
        FTotCarcassWt += X.FTotCarcassWt * Factor;
        FTotWoolWt += X.FTotWoolWt * Factor;
    }
    void Scale(float Factor)
    {
        FCount *= Factor;
        FTotLiveWt *= Factor;
        FTotCarcassWt *= Factor;
        FTotWoolWt *= Factor;
    }

    static constexpr std::uint8_t InitialFlag = 1;
    static constexpr std::uint8_t FinalFlag = 2;

    // IsInitial and IsFinal, in the byte after the cell's kind.
    std::uint8_t FFlags;
    float FCount = 0;
    float FTotLiveWt = 0;
    float FTotCarcassWt = 0;
    float FTotWoolWt = 0;
};

static_assert(sizeof(TTransactionField) == 20);
