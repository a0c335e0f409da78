/*
 * Condenses a run of model periods into single figures, each worked out from the periods when
 * asked for and none of them stored. Private templates do the averaging: AreaDayMean weighs by
 * grazed hectares times days, DayMean by days, and OverSetDays divides by the set's own day count.
 * The readers pass them a small function that picks one figure from a period. SetPGR is the one
 * method that writes, and it writes into the periods themselves, so other readers of those periods
 * see the new rate.
 */
#include "pasture/periods/ModelPeriodSet.h"

namespace {

float Area(const TModelPeriod& Period)
{
    return Period.Data().GrazeArea(ppMean);
}

float PeriodDays(const TModelPeriod& Period)
{
    return static_cast<float>(Period.Days());
}

} // namespace

// Area belongs in the weight because the figures averaged here are per hectare. With 10 ha for 10
// days at 2000 and 30 ha for 10 days at 2400 the weights are 100 and 300, giving 2300, where a
// plain day mean would give 2200. A period without grazed area adds nothing, and a set with no
// weight at all answers 0.
template<class TValue> float TModelPeriodSet::AreaDayMean(TValue Value) const
{
    float sum = 0;
    float weight = 0;
    for (int i = 0; i < Count(); ++i) {
        const TModelPeriod& period = *Periods(i);
        const float w = Area(period) * PeriodDays(period);
        sum += Value(period) * w;
        weight += w;
    }
    return weight > 0 ? sum / weight : 0;
}

template<class TValue> float TModelPeriodSet::DayMean(TValue Value) const
{
    float sum = 0;
    float days = 0;
    for (int i = 0; i < Count(); ++i) {
        sum += PeriodDays(*Periods(i)) * Value(*Periods(i));
        days += PeriodDays(*Periods(i));
    }
    return days > 0 ? sum / days : 0;
}

// The sum is the same as in DayMean, but the divisor is Days() of the set, so the two agree only
// when the periods' days add up to it. In a set of 30 days, 10 days at 40 and 20 days at 10 give
// 600 / 30 = 20.
template<class TValue> float TModelPeriodSet::OverSetDays(TValue Value) const
{
    if (!Any())
        return 0;
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += PeriodDays(*Periods(i)) * Value(*Periods(i));
    const auto days = static_cast<float>(Days());
    return days > 0 ? sum / days : 0;
}

// The empty case returns a member because the result is a reference and needs an object that
// outlives the call.
const TPasturePoint& TModelPeriodSet::Start() const
{
    return Any() ? First()->Start() : FBlank;
}

const TPasturePoint& TModelPeriodSet::Finish() const
{
    return Any() ? Last()->Finish() : FBlank;
}

float TModelPeriodSet::StartArea() const
{
    return Any() ? Area(*First()) : 0;
}

float TModelPeriodSet::Decay() const
{
    return AreaDayMean([](const TModelPeriod& p) { return p.Decay(); });
}

float TModelPeriodSet::Eaten() const
{
    return AreaDayMean([](const TModelPeriod& p) { return p.Eaten(); });
}

float TModelPeriodSet::EatenStdDM() const
{
    return AreaDayMean([](const TModelPeriod& p) { return p.EatenStdDM(); });
}

float TModelPeriodSet::AvgCover() const
{
    return AreaDayMean([](const TModelPeriod& p) {
        return (p.Data().Pasture().StartCover() + p.Data().Pasture().FinishCover()) / 2;
    });
}

float TModelPeriodSet::AvgGrazeArea() const
{
    return DayMean(Area);
}

float TModelPeriodSet::AvgSupply() const
{
    return DayMean([](const TModelPeriod& p) { return p.Supply().MeanDM().Total(); });
}

float TModelPeriodSet::AvgDemand() const
{
    return DayMean([](const TModelPeriod& p) { return p.Demand().MeanDM().Total(); });
}

float TModelPeriodSet::AvgSupplement() const
{
    return DayMean([](const TModelPeriod& p) { return p.Supplement().MeanDM().Total(); });
}

float TModelPeriodSet::AvgPasture() const
{
    return DayMean([](const TModelPeriod& p) { return p.Pasture().MeanDM().Total(); });
}

bool TModelPeriodSet::Feasible() const
{
    for (int i = 0; i < Count(); ++i)
        if (!Periods(i)->Feasible())
            return false;
    return true;
}

float TModelPeriodSet::MaxCover() const
{
    return Peak([](const TModelPeriod& p) {
        return std::max(p.Data().Pasture().StartCover(), p.Data().Pasture().FinishCover());
    });
}

float TModelPeriodSet::MaxPGR() const
{
    return Peak([](const TModelPeriod& p) { return p.PGRWithN(); });
}

float TModelPeriodSet::MaxSupplyDemand() const
{
    return Peak([](const TModelPeriod& p) { return std::max(p.Supply().Maximum(), p.Demand().Maximum()); });
}

float TModelPeriodSet::NetSupplyStdDM() const
{
    return OverSetDays([](const TModelPeriod& p) { return p.NetSupplyStdDM(); });
}

float TModelPeriodSet::PGR() const
{
    return OverSetDays([](const TModelPeriod& p) { return p.PGR(); });
}

void TModelPeriodSet::SetPGR(float Value)
{
    for (int i = 0; i < Count(); ++i)
        Periods(i)->SetPGR(Value);
}

float TModelPeriodSet::PGRWithN() const
{
    return OverSetDays([](const TModelPeriod& p) { return p.PGRWithN(); });
}
