/*
 * Sums up a mob's run by walking its periods in list order, and makes the periods that such a list
 * holds. Opening and closing figures come from the end periods, movements and feed are added up,
 * and averages are weighted by time. The per head averages share one helper, which itself builds
 * on the average number of head. Nothing is cached here, so each call reads the periods afresh and
 * follows any change to them.
 */
#include "livestock/MobPeriodList.h"

#include "livestock/Mob.h"
#include "livestock/period/BeefMobPeriod.h"
#include "livestock/period/DeerMobPeriod.h"
#include "livestock/period/SheepMobPeriod.h"

#include <algorithm>
#include <memory>

// TMobPeriodSet

bool TMobPeriodSet::Any() const
{
    for (int i = 0; i < Count(); ++i)
        if (Periods(i)->Any())
            return true;
    return false;
}

bool TMobPeriodSet::AnyAtClose() const
{
    // Looks at the closing period alone, so a mob that sold out midway gives false here while
    // Any() still gives true.
    return Count() > 0 && Last()->Any();
}

std::int32_t TMobPeriodSet::StartNumberOffspring() const
{
    // The set must hold at least one period; the count is not checked before the read.
    const TMobPeriod* first = First();
    return first->OffspringMale().Number() + first->OffspringFemale().Number();
}

std::int32_t TMobPeriodSet::EndNumberOffspring() const
{
    const TMobPeriod* last = Last();
    return last->OffspringMale().Number() + last->OffspringFemale().Number();
}

float TMobPeriodSet::FirstAge() const
{
    // Leading periods without animals are passed over. The age is that at the end of the period
    // found, whereas FirstLwt takes the weight at its start.
    for (int i = 0; i < Count(); ++i)
        if (Periods(i)->Any())
            return Periods(i)->AgeMonths(ppFinish);
    return 0;
}

float TMobPeriodSet::FirstLwt() const
{
    for (int i = 0; i < Count(); ++i)
        if (Periods(i)->Any())
            return Periods(i)->StartLiveWt();
    return 0;
}

float TMobPeriodSet::LastAge() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Periods(i)->Any())
            return Periods(i)->AgeMonths(ppFinish);
    return 0;
}

float TMobPeriodSet::LastLwt() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Periods(i)->Any())
            return Periods(i)->EndLiveWt();
    return 0;
}

bool TMobPeriodSet::IsPregnant() const
{
    // Only the two end periods are asked, so a pregnancy confined to the periods between them does
    // not show.
    return Count() > 0 && (First()->IsPregnant() || Last()->IsPregnant());
}

bool TMobPeriodSet::IsLactating() const
{
    return Count() > 0 && (First()->IsLactating() || Last()->IsLactating());
}

TMating* TMobPeriodSet::Mating() const
{
    // Walks backwards so that the latest recorded mating wins over earlier ones.
    for (int i = Count() - 1; i >= 0; --i)
        if (TMating* mating = Periods(i)->Mating())
            return mating;
    return nullptr;
}

float TMobPeriodSet::MaxDailyDM() const
{
    float most = 0;
    for (int i = 0; i < Count(); ++i)
        most = std::max(most, Periods(i)->DailyDM(ppMean));
    return most;
}

float TMobPeriodSet::MaxLwt() const
{
    // Starting from 0 makes an empty set answer 0.
    float most = 0;
    for (int i = 0; i < Count(); ++i)
        most = std::max(most, Periods(i)->EndLiveWt());
    return most;
}

float TMobPeriodSet::MaxNumber() const
{
    float most = 0;
    for (int i = 0; i < Count(); ++i)
        most = std::max(most, static_cast<float>(Periods(i)->Number()));
    return most;
}

float TMobPeriodSet::TotalDM() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Periods(i)->TotalDM();
    return sum;
}

float TMobPeriodSet::WoolShorn() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Periods(i)->WoolShorn();
    return sum;
}

float TMobPeriodSet::Velvet() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Periods(i)->Velvet();
    return sum;
}

// Head-days over the set's days: 100 head for 10 days and then 50 for 5 give 1250 / 15, about
// 83.3, where a plain mean of the periods would give 75.
float TMobPeriodSet::AvgNumber() const
{
    if (Count() == 0)
        return 0;
    const int days = Days();
    if (days <= 0)
        return 0;
    double sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += static_cast<double>(Periods(i)->Number()) * Periods(i)->Days();
    return static_cast<float>(sum / days);
}

// Weights a per head value by head-days, so long or well stocked periods count for more. With 100
// head at 50 kg for 10 days and 50 head at 62 kg for 5, it is 65500 / 1250 = 52.4 kg.
template<class Fn> float TMobPeriodSet::HeadWeighted(Fn Value) const
{
    const float average = AvgNumber();
    // Written as a negated test so that a NaN average gives 0 too, as does a set without animals,
    // which would otherwise divide by zero.
    if (!(average > 0))
        return 0;
    double sum = 0;
    for (int i = 0; i < Count(); ++i) {
        const TMobPeriod& period = *Periods(i);
        sum += static_cast<double>(period.Number()) * Value(period) * period.Days();
    }
    // Days times the average number gives back the total head-days.
    return static_cast<float>(sum / (static_cast<double>(Days()) * average));
}

float TMobPeriodSet::AvgLiveWt() const
{
    return HeadWeighted([](const TMobPeriod& P) { return P.MeanLiveWt(); });
}

float TMobPeriodSet::AvgLiveWtGain() const
{
    return HeadWeighted([](const TMobPeriod& P) { return P.LiveWtGain(); });
}

float TMobPeriodSet::AvgBodyWtGain2() const
{
    return HeadWeighted([](const TMobPeriod& P) { return P.BodyWtGain2(); });
}

float TMobPeriodSet::AvgPotDailyDMForLWGPerHead() const
{
    return HeadWeighted([](const TMobPeriod& P) { return P.PotDailyDMForLWGPerHead(ppMean); });
}

float TMobPeriodSet::AvgDailyDMPerHead(TEnergyFactor What) const
{
    return HeadWeighted([What](const TMobPeriod& P) { return P.DailyDMPerHead(What, ppMean); });
}

std::int32_t TMobPeriodSet::TotalNumber(TStockTransaction Transaction) const
{
    if (Count() == 0)
        return 0;
    // Opening and closing head are levels, not flows: adding them over the periods would count the
    // same animals again. Two periods opening with 100 and 80 and selling 20 each give 100 for
    // stInitial but 40 for stSold.
    if (Transaction == stInitial)
        return First()->TotalNumber(stInitial);
    if (Transaction == stFinal)
        return Last()->TotalNumber(stFinal);
    std::int32_t sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Periods(i)->TotalNumber(Transaction);
    return sum;
}

float TMobPeriodSet::TotalLiveWt(TStockTransaction Transaction) const
{
    if (Count() == 0)
        return 0;
    if (Transaction == stInitial)
        return First()->TotalLiveWt(stInitial);
    if (Transaction == stFinal)
        return Last()->TotalLiveWt(stFinal);
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Periods(i)->TotalLiveWt(Transaction);
    return sum;
}

float TMobPeriodSet::TotalCarcassWt(TStockTransaction Transaction) const
{
    if (Count() == 0)
        return 0;
    if (Transaction == stInitial)
        return First()->TotalCarcassWt(stInitial);
    if (Transaction == stFinal)
        return Last()->TotalCarcassWt(stFinal);
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Periods(i)->TotalCarcassWt(Transaction);
    return sum;
}

// Weight produced by the mob: what is left or went out, less what was there or came in. Opening at
// 5000 kg, buying 1000, selling 2000 and closing at 4600 gives 600. Deaths and adjustments have no
// term of their own, so their weight stays in the result as a loss or gain.
float TMobPeriodSet::WeightChange() const
{
    return TotalLiveWt(stFinal) + TotalLiveWt(stSold) + TotalLiveWt(stTrOut) + TotalLiveWt(stWeanOut) -
           TotalLiveWt(stInitial) - TotalLiveWt(stBought) - TotalLiveWt(stTrIn) - TotalLiveWt(stWeanIn);
}

float TMobPeriodSet::CapitalValue(TPeriodPos When) const
{
    if (Count() == 0)
        return 0;
    switch (When) {
    case ppStart:
        return First()->CapitalValue(ppStart);
    case ppFinish:
        return Last()->CapitalValue(ppFinish);
    case ppMean:
        break;
    }
    const int days = Days();
    if (days <= 0)
        return 0;
    // Weighted by days only, since a period's capital value already covers its whole stock.
    double sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += static_cast<double>(Periods(i)->Days()) * Periods(i)->CapitalValue(ppMean);
    return static_cast<float>(sum / days);
}

// TMobPeriodList

TMobPeriodList::TMobPeriodList(TMob* AMob) : TTypedPeriodList(AMob), FMob(AMob) {}

TMobPeriod* TMobPeriodList::Add()
{
    std::unique_ptr<TMobPeriod> period;
    // A list without a mob makes sheep periods.
    switch (FMob ? FMob->Species() : spSheep) {
    case spSheep:
        period = std::make_unique<TSheepMobPeriod>(this);
        break;
    case spBeef:
        period = std::make_unique<TBeefMobPeriod>(this);
        break;
    case spDeer:
    case spDairy:
        period = std::make_unique<TDeerMobPeriod>(this);
        break;
    }
    // Ownership passes to the list; the returned pointer is only for the caller to fill in. The
    // cast holds because the object was made just above.
    return static_cast<TMobPeriod*>(AddPeriod(std::move(period)));
}

void TMobPeriodList::MarkAsRunning()
{
    // The two flags are set as opposites here and in MarkAsIntact, so a list under way does not
    // count as intact until the run is marked as done.
    SetRunning(true);
    SetIntact(false);
}

void TMobPeriodList::MarkAsIntact()
{
    SetRunning(false);
    SetIntact(true);
}
