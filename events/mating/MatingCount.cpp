/*
 * Keeps the counts and weights of a mating's dams as pairs of a run's figure and a user's figure,
 * and decides which one is read. A run pass calls Reset, adds movements into temporary counts,
 * then UpdateCounts turns these into model counts; without the Reset, a pass would add to the
 * totals of the one before. A phase passes each call on to its five counts. Only the user figures
 * go through the streams, so the rest must come from a run after reading.
 */
#include "events/mating/MatingCount.h"

#include "core/stream/Stream.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingRound.h"

#include <algorithm>
#include <array>

namespace {

// The weight per dam that a mating of the species reads when nothing gives
// one: sheep, beef, deer, dairy.
constexpr std::array<float, SpeciesCount> UsualDamWeight = {50, 500, 100, 0};

// Climbs the parent chain from the object itself, so a weight finds its mating however deeply it
// is nested; nullptr when no ancestor is one.
const TMating* OwningMating(const TUndoObject* Object)
{
    for (const TUndoObject* object = Object; object; object = object->Parent())
        if (const auto* mating = dynamic_cast<const TMating*>(object))
            return mating;
    return nullptr;
}

} // namespace

// TMatingCount

TMatingCount::TMatingCount(TUndoObject* AParent) : TUndoObject(AParent), FUserCount(this)
{
    TSuppressScope quiet(*this);
    Clear();
}

std::int32_t TMatingCount::Count() const
{
    // A user count of 0 is a real entry and wins over the model: user 0, model 40 reads 0, but 40
    // once the count is known.
    return UserCount() >= 0 && !FCountKnown ? UserCount() : FModelCount;
}

void TMatingCount::SetModelCount(std::int32_t Value)
{
    if (Value >= 0)
        FModelCount = Value;
}

void TMatingCount::AddToTempCount(std::int32_t N)
{
    // Added in 64 bits so that the sum cannot overflow before it is clamped.
    FTempCount = ClampCount(std::int64_t(FTempCount) + N);
}

void TMatingCount::Clear()
{
    FModelCount = 0;
    SetUserCount(-1);
    FCountKnown = false;
}

void TMatingCount::Reset()
{
    // The model count stays, so Count can still answer from the last pass until UpdateCount
    // replaces it.
    FTempCount = 0;
    FCountKnown = false;
}

void TMatingCount::Scale(double Factor)
{
    // The test keeps the -1 marker out of the scaling; 200 scaled by 1.5 becomes 300.
    if (UserCount() >= 0)
        SetUserCount(RoundCount(UserCount() * Factor));
}

void TMatingCount::ReadStream(TStream& Stream)
{
    FUserCount.ReadStream(Stream);
}

void TMatingCount::WriteStream(TStream& Stream)
{
    FUserCount.WriteStream(Stream);
}

// TMatingWeight

TMatingWeight::TMatingWeight(TUndoObject* AParent) : TUndoObject(AParent), FUserWeight(this)
{
    TSuppressScope quiet(*this);
    Clear();
}

float TMatingWeight::Weight() const
{
    const float weight = TallyWeight();
    // A user weight of 0 also ends up at the usual weight, unlike a user count of 0.
    if (weight != 0)
        return weight;
    const TMating* mating = OwningMating(this);
    return mating ? UsualDamWeight.at(mating->Species()) : 0;
}

void TMatingWeight::SetModelWeight(float Value)
{
    if (Value >= 0)
        FModelWeight = Value;
}

void TMatingWeight::SetUserWeight(float Value)
{
    // Negative values pass, as -1 has to get through to remove the user's weight.
    if (Value < MaxUserWeight)
        FUserWeight.SetValue(Value);
}

void TMatingWeight::Clear()
{
    FModelWeight = 0;
    SetUserWeight(-1);
    FWeightKnown = false;
}

void TMatingWeight::Reset()
{
    FModelWeight = 0;
    FWeightKnown = false;
}

void TMatingWeight::ReadStream(TStream& Stream)
{
    FUserWeight.ReadStream(Stream);
}

void TMatingWeight::WriteStream(TStream& Stream)
{
    FUserWeight.WriteStream(Stream);
}

// TMatingPhase

TMatingPhase::TMatingPhase(TUndoObject* AParent)
    : TUndoObject(AParent), FWetSales(this), FDrySales(this), FWetPurchases(this), FDryPurchases(this),
      FDeaths(this)
{}

void TMatingPhase::Clear()
{
    for (TMatingCount* count : {&FWetSales, &FDrySales, &FWetPurchases, &FDryPurchases, &FDeaths})
        count->Clear();
}

void TMatingPhase::Reset()
{
    for (TMatingCount* count : {&FWetSales, &FDrySales, &FWetPurchases, &FDryPurchases, &FDeaths})
        count->Reset();
}

void TMatingPhase::Forget()
{
    for (TMatingCount* count : {&FWetSales, &FDrySales, &FWetPurchases, &FDryPurchases, &FDeaths})
        count->Forget();
}

void TMatingPhase::SetToDefault()
{
    for (TMatingCount* count : {&FWetSales, &FDrySales, &FWetPurchases, &FDryPurchases, &FDeaths})
        count->SetToDefault();
}

void TMatingPhase::Scale(double Factor)
{
    for (TMatingCount* count : {&FWetSales, &FDrySales, &FWetPurchases, &FDryPurchases, &FDeaths})
        count->Scale(Factor);
}

std::int32_t TMatingPhase::LargestCount() const
{
    return std::max({FWetSales.LargestCount(), FDrySales.LargestCount(), FWetPurchases.LargestCount(),
                     FDryPurchases.LargestCount(), FDeaths.LargestCount()});
}

void TMatingPhase::UpdateCounts()
{
    for (TMatingCount* count : {&FWetSales, &FDrySales, &FWetPurchases, &FDryPurchases, &FDeaths})
        count->UpdateCount();
}

void TMatingPhase::CopyFrom(const TMatingPhase& Other)
{
    // Copies the count in force, so a model count of 12 without a user count arrives here as a
    // user count of 12.
    FWetSales.CopyFrom(Other.FWetSales);
    FDrySales.CopyFrom(Other.FDrySales);
    FWetPurchases.CopyFrom(Other.FWetPurchases);
    FDryPurchases.CopyFrom(Other.FDryPurchases);
    FDeaths.CopyFrom(Other.FDeaths);
}

bool TMatingPhase::IsDefault() const
{
    return FWetSales.IsDefault() && FDrySales.IsDefault() && FWetPurchases.IsDefault() &&
           FDryPurchases.IsDefault() && FDeaths.IsDefault();
}

void TMatingPhase::ReadStream(TStream& Stream)
{
    // Dry comes before wet here, unlike in the other loops; WriteStream must keep the same order
    // or stored counts would change places.
    for (TMatingCount* count : {&FDrySales, &FWetSales, &FDryPurchases, &FWetPurchases, &FDeaths})
        count->ReadStream(Stream);
}

void TMatingPhase::WriteStream(TStream& Stream)
{
    for (TMatingCount* count : {&FDrySales, &FWetSales, &FDryPurchases, &FWetPurchases, &FDeaths})
        count->WriteStream(Stream);
}
