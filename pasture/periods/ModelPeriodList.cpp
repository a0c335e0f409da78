#include "pasture/periods/ModelPeriodList.h"

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/Pools.h"
#include "pasture/periods/StockPeriodList.h"

#include <array>
#include <cmath>

namespace {

// When A and B lie less than Limit apart, both become their mean.
void AveragePoints(float Limit, TEnergyPoint& A, TEnergyPoint& B)
{
    if (std::fabs(A.Total() - B.Total()) < Limit) {
        const float mean = (A.Total() + B.Total()) / 2;
        A.SetTotal(mean);
        B.SetTotal(mean);
    }
}

} // namespace

TModelPeriodSet* TModelPeriodList::FindOrCreateToMatch(int AStartDate, int AEndDate)
{
    TModelPeriodSet* set = TDataPeriodList::FindOrCreateToMatch(AStartDate, AEndDate);
    RefreshSets();
    return set;
}

template<class TP, class TWrite> void TModelPeriodList::HandTo(TPeriodList& List, TWrite Write)
{
    // Both lists lie in date order without overlaps: one walk over each.
    const int count = ItemCount();
    int next = 0;
    for (int i = 0; i < List.ItemCount(); ++i) {
        TP& period = *static_cast<TP*>(List.FPeriods(i));
        const int first = period.StartDateInt();
        const int last = period.EndDateInt();
        while (next < count && Item(next)->StartDateInt() < first)
            ++next;
        int end = next;
        while (end < count && Item(end)->EndDateInt() <= last)
            ++end;
        const TFeedData* feed = nullptr;
        if (end - next == 1) {
            feed = &Item(next)->Data().Feed();
        } else if (end > next) {
            FWithin.Clear();
            for (int j = next; j < end; ++j)
                FWithin.AddPointer(Item(j));
            feed = &FWithin.Data().Feed();
        }
        Write(period, feed);
        next = end;
    }
    FWithin.Clear();
    List.RejoinSets();
}

void TModelPeriodList::HandUnmetDemand(TFarmPeriodList& List, bool SupplyAreas)
{
    HandTo<TFarmPeriod>(List, [SupplyAreas](TFarmPeriod& Period, const TFeedData* Feed) {
        TDemandData& data = Period.Data();
        if (!Feed) {
            data.CalculateDeficits(1, 1, 1);
            return;
        }
        data.CalculateDeficits(Feed->DemandMetStart(), Feed->DemandMetFinish(), Feed->DemandMetMean());
        if (SupplyAreas)
            data.Denom().Supply(Feed->GrazeArea(), Feed->TotalArea());
    });
}

void TModelPeriodList::HandUnmetDemand(TStockPeriodList& List)
{
    HandTo<TStockPeriod>(List, [](TStockPeriod& Period, const TFeedData* Feed) {
        TStockData& data = Period.Data();
        if (!Feed) {
            data.DM().CalculateDeficits(1, 1, 1);
            return;
        }
        data.DM().CalculateDeficits(Feed->DemandMetStart(), Feed->DemandMetFinish(), Feed->DemandMetMean());
        data.Denom().Supply(Feed->GrazeArea(), Feed->TotalArea());
    });
}

bool TModelPeriodList::LongTerm() const
{
    const TFarm* farm = FindFarm(Parent());
    return farm && farm->LongTerm();
}

float TModelPeriodList::PlanArea() const
{
    const TPlan* plan = GetPlanOf(Parent());
    return plan ? plan->TotalArea() : 0;
}

void TModelPeriodList::ForEachPair(bool ALongTerm,
                                   const std::function<void(TModelPeriod&, TModelPeriod&)>& Pair) const
{
    const int count = ItemCount();
    for (int i = 0; i + 1 < count; ++i)
        Pair(*Item(i), *Item(i + 1));
    if (ALongTerm && count > 0)
        Pair(*Item(count - 1), *Item(0));
}

void TModelPeriodList::UpdateSupply()
{
    for (int i = 0; i < ItemCount(); ++i) {
        TModelPeriod& period = *Item(i);
        const TPastureData& pasture = period.Data().Pasture();
        const float days = static_cast<float>(period.Days());
        const float area = period.Data().GrazeArea(ppMean);
        // The day's change of cover in standard DM, plus what was eaten.
        const float change =
            (pasture.FinishMD() * pasture.FinishCover() - pasture.StartMD() * pasture.StartCover()) /
            StdMJPerKg;
        const float rate = (days > 0 ? change / days : 0) + period.EatenStdDM();
        const float share = period.PctSupp();
        using TPoint = TEnergyPoint& (TEnergyPool::*)();
        const std::array<TPoint, 3> points{&TEnergyPool::StartDM, &TEnergyPool::MeanDM, &TEnergyPool::EndDM};
        for (const TPoint point : points) {
            (period.Pasture().*point)().SetTotal(rate * area);
            (period.Supplement().*point)().SetTotal((period.Demand().*point)().Total() * share);
            (period.Supply().*point)().SetTotal((period.Pasture().*point)().Total() +
                                                (period.Supplement().*point)().Total());
        }
        TCompoundField& supp = period.Data().Feed().SuppDM();
        supp.Start().SetTotal(period.Demand().StartDM().Total() * share);
        supp.Finish().SetTotal(period.Demand().EndDM().Total() * share);
        supp.SetTotal(period.Demand().MeanDM().Total() * share);
    }
}

void TModelPeriodList::SmoothCover(bool ALongTerm)
{
    ForEachPair(ALongTerm, [](TModelPeriod& A, TModelPeriod& B) {
        // Where a crop hands its area back, the covers are of two areas
        // and the step between them is the crop's residual mixed in.
        if (A.CropResidualArea() > 0)
            return;
        TPastureData& a = A.Data().Pasture();
        TPastureData& b = B.Data().Pasture();
        const float finish = a.FinishCover();
        const float start = b.StartCover();
        if (std::fabs(finish - start) < 300) {
            a.SetFinishCover((finish + start) / 2);
            b.SetStartCover((finish + start) / 2);
        }
    });
}

void TModelPeriodList::SmoothMinCover(bool ALongTerm)
{
    ForEachPair(ALongTerm, [](TModelPeriod& A, TModelPeriod& B) {
        const float a = A.Finish().MinCover();
        const float b = B.Start().MinCover();
        if (std::fabs(a - b) < 300) {
            const float mean = (a + b) / 2;
            A.Finish().SetMinCover(mean);
            B.Start().SetMinCover(mean);
            A.Data().Pasture().MinCover().Finish().SetTotal(A.Data().GrazeArea(ppFinish) * mean);
            B.Data().Pasture().MinCover().Start().SetTotal(mean * B.Data().GrazeArea(ppStart));
        }
    });
}

void TModelPeriodList::SmoothDemand(bool ALongTerm, float ATotalArea)
{
    ForEachPair(ALongTerm, [ATotalArea](TModelPeriod& A, TModelPeriod& B) {
        AveragePoints(5 * ATotalArea, A.Demand().EndDM(), B.Demand().StartDM());
    });
}

void TModelPeriodList::SmoothSupply(bool ALongTerm, float ATotalArea)
{
    for (int i = 0; i < ItemCount(); ++i) {
        TModelPeriod& period = *Item(i);
        const float net =
            static_cast<TModelPeriodSet*>(FMonthsByCode(period.MonthCode(), 0))->NetSupplyStdDM();
        period.Supply().StartDM().SetTotal(period.Supplement().StartDM().Total() + net);
        period.Supply().EndDM().SetTotal(period.Supplement().EndDM().Total() + net);
    }
    ForEachPair(ALongTerm, [ATotalArea](TModelPeriod& A, TModelPeriod& B) {
        AveragePoints(10 * ATotalArea, A.Supply().EndDM(), B.Supply().StartDM());
    });
}
