/*
 * Hands the shares of demand met from the model periods to farm and stock periods, and prepares
 * supply, demand and cover for a smooth run between periods. A handing first notes the model's
 * figures, then walks the receiving list, joins the model periods inside each of its periods and
 * writes the result. Handing numbers let a later call rewrite just the stretches that moved.
 * UpdateSupply reads covers and demand, so smoothing those before it carries into its results;
 * SmoothSupply builds on the supplements it sets.
 */
#include "pasture/periods/ModelPeriodList.h"

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/Pools.h"
#include "pasture/periods/StockPeriodList.h"

#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Every handing of any model periods draws a number of its own.
std::uint64_t NextHanding()
{
    // One counter serves all lists, so a later handing has the larger number whichever list made
    // it. The first number drawn is 1.
    static std::atomic<std::uint64_t> Next{0};
    return ++Next;
}

// The order is start, finish, whole period; SetTotals writes back in the same order.
std::array<float, 3> TotalsOf(const TCompoundField& Field)
{
    return {Field.Start().Total(), Field.Finish().Total(), Field.Total()};
}

// As TCompoundField::CopyOf, from the totals.
void SetTotals(TCompoundField& Field, const std::array<float, 3>& Totals)
{
    Field.Start().SetTotal(Totals[0]);
    Field.Finish().SetTotal(Totals[1]);
    Field.SetTotal(Totals[2]);
}

// When A and B lie less than Limit apart, both become their mean.
void AveragePoints(float Limit, TEnergyPoint& A, TEnergyPoint& B)
{
    // With a limit of 500, totals of 1000 and 1400 both become 1200, while 1000 and 1500 stay. A
    // limit of 0 averages nothing.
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

// Compares the current figures with those noted last time and marks with a new handing number each
// period whose change can affect a receiving list. An unchanged stamp skips the work unless Always
// is set.
void TModelPeriodList::NoteFigures(bool Always)
{
    if (!Always && Stamp() == FNotedStamp)
        return;
    FNotedStamp = Stamp();
    FHanding = NextHanding();
    // Joined results are keyed by item positions and hold old figures, so none may outlive a new
    // noting.
    FJoined.clear();
    const int count = ItemCount();
    std::vector<TFigures> figures(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TModelPeriod& period = *Item(i);
        const TFeedData& feed = period.Data().Feed();
        TFigures& noted = figures[static_cast<std::size_t>(i)];
        noted.First = period.StartDateInt();
        noted.Last = period.EndDateInt();
        noted.Month = period.MonthCode();
        // Each field fills three places of Feed: net demand 0 to 2, deficit 3 to 5, grazed area 6
        // to 8 and total area 9 to 11. The comparison below skips the net demand by starting at 3,
        // so the order here matters.
        const std::array<const TCompoundField*, 4> fields{&feed.DMNet(), &feed.Deficit(), &feed.GrazeArea(),
                                                          &feed.TotalArea()};
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const std::array<float, 3> totals = TotalsOf(*fields[f]);
            std::copy(totals.begin(), totals.end(), noted.Feed.begin() + static_cast<std::ptrdiff_t>(3 * f));
        }
    }
    const bool sameDays = figures.size() == FNoted.size() &&
                          std::equal(figures.begin(), figures.end(), FNoted.begin(),
                                     [](const TFigures& A, const TFigures& B) { return A.SameDays(B); });
    if (!sameDays) {
        // Positions no longer match the old figures, so every period counts as moved, and FSince
        // makes HandMoved write the whole of any list handed before this.
        FSince = FHanding;
        FMovedAt.assign(figures.size(), FHanding);
    } else {
        // A month whose demand was met throughout, before and now, hands
        // every list period the same whatever its net demand.
        for (std::size_t first = 0; first < figures.size();) {
            std::size_t end = first;
            bool shortMonth = false;
            for (; end < figures.size() && figures[end].Month == figures[first].Month; ++end)
                shortMonth = shortMonth || figures[end].Short() || FNoted[end].Short();
            // In a short month the net demand does count: a deficit of 10 is a met share of 0.8
            // against 50 but 0.9 against 100.
            const std::size_t from = shortMonth ? 0 : 3;
            for (std::size_t i = first; i < end; ++i)
                if (std::memcmp(&figures[i].Feed[from], &FNoted[i].Feed[from], (12 - from) * sizeof(float)) !=
                    0)
                    FMovedAt[i] = FHanding;
            first = end;
        }
    }
    // Replaced last, since the comparison above still reads the former figures.
    FNoted = std::move(figures);
}

// Gives the met shares and areas of the model periods from First up to, but not including, End. A
// result for a single period sits in FOne and lasts only until the next such call, so the caller
// must use it at once.
const TModelPeriodList::THanded& TModelPeriodList::Handed(int First, int End)
{
    const auto handed = [](const TFeedData& Feed) {
        return THanded{Feed.DemandMetStart(), Feed.DemandMetFinish(), Feed.DemandMetMean(),
                       TotalsOf(Feed.GrazeArea()), TotalsOf(Feed.TotalArea())};
    };
    if (End - First == 1) {
        FOne = handed(Item(First)->Data().Feed());
        return FOne;
    }
    // First fills the upper 32 bits and End the lower, so each run has a key of its own. The casts
    // to unsigned stop a sign from spreading into the upper half.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(First)) << 32) |
                              static_cast<std::uint32_t>(End);
    auto [at, made] = FJoined.try_emplace(key);
    if (made) {
        // FWithin is a scratch set: it joins the run, is read, and is emptied again so that the
        // next run starts from nothing.
        for (int j = First; j < End; ++j)
            FWithin.AddPointer(Item(j));
        at->second = handed(FWithin.Data().Feed());
        FWithin.Clear();
    }
    return at->second;
}

template<class TP, class TWrite>
bool TModelPeriodList::HandTo(TPeriodList& List, int FirstDay, int LastDay, bool& WithinMonths, TWrite Write)
{
    // Both lists lie in date order without overlaps: one walk over each,
    // from the first period of List ending on or after FirstDay.
    int low = 0;
    int high = List.ItemCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (List.FPeriods(middle)->EndDateInt() < FirstDay)
            low = middle + 1;
        else
            high = middle;
    }
    const auto count = static_cast<int>(FNoted.size());
    // Below 0 until the first period handed has placed it by binary search; after that it only
    // moves forward.
    int next = -1;
    bool written = false;
    for (int i = low; i < List.ItemCount(); ++i) {
        TP& period = *static_cast<TP*>(List.FPeriods(i));
        const int first = period.StartDateInt();
        if (first > LastDay)
            break;
        const int last = period.EndDateInt();
        if (next < 0) {
            next = static_cast<int>(
                std::partition_point(FNoted.begin(), FNoted.end(),
                                     [first](const TFigures& Model) { return Model.First < first; }) -
                FNoted.begin());
        }
        // A model period that began before this period lies partly outside it and is passed over.
        while (next < count && FNoted[static_cast<std::size_t>(next)].First < first)
            ++next;
        // Only model periods wholly inside are taken. For days 1 to 10, model periods 1 to 5 and 6
        // to 10 count, but one from 8 to 12 does not.
        int end = next;
        while (end < count && FNoted[static_cast<std::size_t>(end)].Last <= last)
            ++end;
        // NoteFigures may ignore a changed net demand in a month without a deficit. A run over two
        // months can join that month to a short one, where the change does alter the share, so
        // such a list has to be handed whole next time.
        if (end - next > 1 &&
            FNoted[static_cast<std::size_t>(next)].Month != FNoted[static_cast<std::size_t>(end - 1)].Month)
            WithinMonths = false;
        // A null tells the writer that no model period lies inside, and the demand then counts as
        // met.
        Write(period, end > next ? &Handed(next, end) : nullptr);
        written = true;
        next = end;
    }
    return written;
}

void TModelPeriodList::Record(TUnmetHeld& Held, const void* From, std::uint64_t Handing,
                              std::uint64_t ListStamp, bool Areas, bool WithinMonths)
{
    Held.From = From;
    Held.Handing = Handing;
    Held.ListStamp = ListStamp;
    Held.Areas = Areas;
    Held.WithinMonths = WithinMonths;
}

template<class TP, class TList, class TWrite>
void TModelPeriodList::HandAll(TList& List, bool Areas, TWrite Write)
{
    NoteFigures(false);
    bool within = true;
    HandTo<TP>(List, INT_MIN, INT_MAX, within, Write);
    List.RejoinSets();
    // The stamp is read after writing and rejoining, so that changes made by the handing itself
    // are not later taken for changes from elsewhere.
    Record(List.UnmetHeld(), this, FHanding, List.Stamp(), Areas, within);
}

template<class TP, class TList, class TWrite>
void TModelPeriodList::HandMoved(TList& List, bool Areas, TWrite Write)
{
    // Must come first: it brings FSince, FMovedAt and FHanding up to date for the tests below.
    NoteFigures(false);
    TUnmetHeld& held = List.UnmetHeld();
    // A partial handing builds on what the list already holds. That needs the same source,
    // unchanged model days, an untouched list, the same choice on areas and no run across months;
    // otherwise everything is written.
    if (held.From != this || held.Handing < FSince || held.ListStamp != List.Stamp() || held.Areas != Areas ||
        !held.WithinMonths) {
        HandAll<TP>(List, Areas, Write);
        return;
    }
    // May start as true because the test above has turned away lists with a run across months.
    bool within = true;
    bool written = false;
    const std::size_t count = FMovedAt.size();
    for (std::size_t i = 0; i < count;) {
        if (FMovedAt[i] <= held.Handing) {
            ++i;
            continue;
        }
        // Neighbouring moved periods are handed as one stretch. With a last handing of 7 and marks
        // 5, 9, 9, 6, the stretch is the second and third period.
        std::size_t end = i + 1;
        while (end < count && FMovedAt[end] > held.Handing)
            ++end;
        // HandTo stands left of the || so that it still runs once an earlier stretch has been
        // written.
        written = HandTo<TP>(List, FNoted[i].First, FNoted[end - 1].Last, within, Write) || written;
        i = end;
    }
    if (written)
        List.RejoinSets();
    Record(held, this, FHanding, List.Stamp(), Areas, within);
}

namespace {

template<class TH> void SupplyAreasOf(TDenomData& Denom, const TH& Handed)
{
    SetTotals(Denom.GrazeArea(), Handed.Graze);
    SetTotals(Denom.TotalArea(), Handed.Total);
    Denom.SetSupplied(true);
}

} // namespace

void TModelPeriodList::HandUnmetDemand(TFarmPeriodList& List, bool SupplyAreas)
{
    HandAll<TFarmPeriod>(List, SupplyAreas, [SupplyAreas](TFarmPeriod& Period, const THanded* Handed) {
        WriteUnmet(Period.Data(), Handed, SupplyAreas);
    });
}

void TModelPeriodList::HandUnmetDemand(TStockPeriodList& List)
{
    // Areas is recorded as true because the stock form of WriteUnmet supplies them whenever there
    // is a result.
    HandAll<TStockPeriod>(
        List, true, [](TStockPeriod& Period, const THanded* Handed) { WriteUnmet(Period.Data(), Handed); });
}

void TModelPeriodList::HandMovedUnmetDemand(TFarmPeriodList& List, bool SupplyAreas)
{
    HandMoved<TFarmPeriod>(List, SupplyAreas, [SupplyAreas](TFarmPeriod& Period, const THanded* Handed) {
        WriteUnmet(Period.Data(), Handed, SupplyAreas);
    });
}

void TModelPeriodList::HandMovedUnmetDemand(TStockPeriodList& List)
{
    HandMoved<TStockPeriod>(
        List, true, [](TStockPeriod& Period, const THanded* Handed) { WriteUnmet(Period.Data(), Handed); });
}

void TModelPeriodList::WriteUnmet(TDemandData& Data, const THanded* Handed, bool SupplyAreas)
{
    if (!Handed) {
        // Shares of 1 stand for demand fully met; the areas are left as they are.
        Data.CalculateDeficits(1, 1, 1);
        return;
    }
    Data.CalculateDeficits(Handed->MetStart, Handed->MetFinish, Handed->MetMean);
    if (SupplyAreas)
        SupplyAreasOf(Data.Denom(), *Handed);
}

void TModelPeriodList::WriteUnmet(TStockData& Data, const THanded* Handed)
{
    if (!Handed) {
        Data.DM().CalculateDeficits(1, 1, 1);
        return;
    }
    Data.DM().CalculateDeficits(Handed->MetStart, Handed->MetFinish, Handed->MetMean);
    SupplyAreasOf(Data.Denom(), *Handed);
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

// Calls Pair on neighbours in order and, for the long term, on the last with the first: three
// periods give 0-1, 1-2 and 2-0. A single long-term period is paired with itself, so callers read
// both sides before writing either.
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
        // A rise of 200 over 10 days with 30 eaten a day gives 50 per ha. Without days only the
        // eaten part counts.
        const float rate = (days > 0 ? change / days : 0) + period.EatenStdDM();
        const float share = period.PctSupp();
        using TPoint = TEnergyPoint& (TEnergyPool::*)();
        const std::array<TPoint, 3> points{&TEnergyPool::StartDM, &TEnergyPool::MeanDM, &TEnergyPool::EndDM};
        // Pasture gets the same rate at all three points, while supplement follows the demand of
        // each point; supply is their sum.
        for (const TPoint point : points) {
            (period.Pasture().*point)().SetTotal(rate * area);
            (period.Supplement().*point)().SetTotal((period.Demand().*point)().Total() * share);
            (period.Supply().*point)().SetTotal((period.Pasture().*point)().Total() +
                                                (period.Supplement().*point)().Total());
        }
        // The record takes the same supplement figures, with the mean standing for the whole
        // period.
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
        // Covers of 2000 and 2200 meet at 2100; a step of 300 or more is kept.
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
            // The record holds cover times area, so each side uses its own: a mean of 1500 on 40
            // and 50 ha gives 60000 and 75000.
            A.Data().Pasture().MinCover().Finish().SetTotal(A.Data().GrazeArea(ppFinish) * mean);
            B.Data().Pasture().MinCover().Start().SetTotal(mean * B.Data().GrazeArea(ppStart));
        }
    });
}

void TModelPeriodList::SmoothDemand(bool ALongTerm, float ATotalArea)
{
    ForEachPair(ALongTerm, [ATotalArea](TModelPeriod& A, TModelPeriod& B) {
        // The limit grows with the land: 100 ha average steps of less than 500.
        AveragePoints(5 * ATotalArea, A.Demand().EndDM(), B.Demand().StartDM());
    });
}

void TModelPeriodList::SmoothSupply(bool ALongTerm, float ATotalArea)
{
    for (int i = 0; i < ItemCount(); ++i) {
        TModelPeriod& period = *Item(i);
        // The net supply comes from the month's set, so periods of one month share it and differ
        // only by their supplements. The mean point of supply is not changed here.
        const float net =
            static_cast<TModelPeriodSet*>(FMonthsByCode(period.MonthCode(), 0))->NetSupplyStdDM();
        period.Supply().StartDM().SetTotal(period.Supplement().StartDM().Total() + net);
        period.Supply().EndDM().SetTotal(period.Supplement().EndDM().Total() + net);
    }
    // Runs after the loop above has set every start and end, which would otherwise overwrite the
    // averages. The limit per hectare is twice that of demand.
    ForEachPair(ALongTerm, [ATotalArea](TModelPeriod& A, TModelPeriod& B) {
        AveragePoints(10 * ATotalArea, A.Supply().EndDM(), B.Supply().StartDM());
    });
}
