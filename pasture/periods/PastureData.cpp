/*
 * Derives whole-pasture figures from the green, dead and stem pools at the start or finish of a
 * record: cover, total mass, quality and shares. Most public methods hand a pointer to the start
 * or finish accessor to a shared helper, so both ends follow the same arithmetic. No derived
 * figure is stored: reads sum the pools afresh, and a written cover goes back into the pool totals
 * by one common ratio, which keeps their mix.
 */
#include "pasture/periods/PastureData.h"

#include "pasture/periods/ModelData.h"

#include <array>

namespace {

// The start or the finish sub-field of a cover field.
using TEnd = TSimpleField& (TCoverField::*)();
using TConstEnd = const TSimpleField& (TCoverField::*)() const;

constexpr TConstEnd StartOf = &TCoverField::Start;
constexpr TConstEnd FinishOf = &TCoverField::Finish;

float Cover(const TPastureData& Data, TConstEnd End)
{
    return (Data.GreenCover().*End)().PerGrazeHa() + (Data.DeadCover().*End)().PerGrazeHa() +
           (Data.StemCover().*End)().PerGrazeHa();
}

float CoverTotal(const TPastureData& Data, TConstEnd End)
{
    return (Data.GreenCover().*End)().Total() + (Data.DeadCover().*End)().Total() +
           (Data.StemCover().*End)().Total();
}

// Averages the pools' quality weighted by their cover. Covers of 1000, 500 and 500 at qualities
// 11, 8 and 9 give an energy of 19500 over 2000, so 9.75.
float MD(const TPastureData& Data, TConstEnd End)
{
    const float cover = Cover(Data, End);
    if (cover <= 0)
        return 0;
    const std::array<std::pair<const TCoverField*, const TCoverField*>, 3> pools{
        {{&Data.GreenCover(), &Data.GreenQuality()},
         {&Data.DeadCover(), &Data.DeadQuality()},
         {&Data.StemCover(), &Data.StemQuality()}}};
    float energy = 0;
    for (const auto& [mass, quality] : pools)
        energy += (mass->*End)().PerGrazeHa() * (quality->*End)().PerGrazeHa();
    return energy / cover;
}

void ScaleCover(TPastureData& Data, TEnd End, float Current, float Value)
{
    // Without cover there is no mix to scale and the ratio would divide by zero. Writing 0
    // therefore loses the mix for good: later writes return here and leave the pools at 0.
    if (Value == Current || Current <= 0)
        return;
    // The ratio of two per-hectare covers also holds for the totals, which are those covers times
    // the grazed area: going from 2000 to 1500 multiplies each total by 0.75.
    const float ratio = Value / Current;
    for (TCoverField* pool : {&Data.GreenCover(), &Data.StemCover(), &Data.DeadCover()}) {
        TSimpleField& end = (pool->*End)();
        end.SetTotal(end.Total() * ratio);
    }
}

float StartPct(const TPastureData& Data, const TCoverField& Pool)
{
    const float cover = Data.StartCover();
    return cover > 0 ? Pool.Start().PerGrazeHa() * 100 / cover : 0;
}

} // namespace

TPastureData::TPastureData(TModelData* AParent)
    : FGreenCover(AParent), FDeadCover(AParent), FStemCover(AParent), FGreenQuality(AParent),
      FDeadQuality(AParent), FStemQuality(AParent), FMinCover(AParent), FAccessibility(AParent),
      FParent(AParent)
{}

float TPastureData::StartCover() const
{
    return Cover(*this, StartOf);
}

void TPastureData::SetStartCover(float Value)
{
    ScaleCover(*this, &TCoverField::Start, StartCover(), Value);
}

float TPastureData::FinishCover() const
{
    return Cover(*this, FinishOf);
}

void TPastureData::SetFinishCover(float Value)
{
    ScaleCover(*this, &TCoverField::Finish, FinishCover(), Value);
}

float TPastureData::StartCoverTotal() const
{
    return CoverTotal(*this, StartOf);
}

float TPastureData::FinishCoverTotal() const
{
    return CoverTotal(*this, FinishOf);
}

float TPastureData::StartMD() const
{
    return MD(*this, StartOf);
}

float TPastureData::FinishMD() const
{
    return MD(*this, FinishOf);
}

float TPastureData::StartNonStem() const
{
    return StartCover() - FStemCover.Start().PerGrazeHa();
}

float TPastureData::FinishNonStem() const
{
    return FinishCover() - FStemCover.Finish().PerGrazeHa();
}

float TPastureData::StartPctGreen() const
{
    return StartPct(*this, FGreenCover);
}

float TPastureData::StartPctDead() const
{
    return StartPct(*this, FDeadCover);
}

float TPastureData::StartPctStem() const
{
    return StartPct(*this, FStemCover);
}
