/*
 * Derives the net demand and the deficit from the stored demand and supplement; the deficit works
 * out the net afresh first.
 */
#include "pasture/periods/DMField.h"

#include <algorithm>

namespace {

float NetOf(const TSimpleField& Demand, const TSimpleField& Supp)
{
    // Demand 100 with supplement 130 gives 0, not -30.
    return std::max(Demand.Total() - Supp.Total(), 0.0f);
}

} // namespace

const TCompoundField& TDMField::Net() const
{
    FNet.Start().SetTotal(NetOf(FDemand.Start(), FSupp.Start()));
    FNet.Finish().SetTotal(NetOf(FDemand.Finish(), FSupp.Finish()));
    FNet.SetTotal(NetOf(FDemand, FSupp));
    // The caller gets a reference to one shared record, which the next call rewrites.
    return FNet;
}

void TDMField::CalculateDeficits(float StartMet, float FinishMet, float MeanMet)
{
    const TCompoundField& net = Net();
    FDeficit.Start().SetTotal(net.Start().Total() * (1 - StartMet));
    FDeficit.Finish().SetTotal(net.Finish().Total() * (1 - FinishMet));
    FDeficit.SetTotal(net.Total() * (1 - MeanMet));
}
