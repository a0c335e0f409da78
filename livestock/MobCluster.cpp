#include "livestock/MobCluster.h"

#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/DestMobList.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/ClusterStability.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/periods/StockPeriodList.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

bool LongTermRun(TMob& Mob)
{
    const TFarm* farm = Mob.Farm();
    return farm && farm->LongTerm();
}

// The transfers out of a mob that are switched on and kept in the farm. The
// system's own (a mating's weaning) are what the last run made: the links
// they stand for are the matings', which the farm keeps.
template<class Fn> void ForEachTransferOut(TMob& Mob, Fn Visit)
{
    const TEventList& events = Mob.Events();
    for (int i = 0; i < events.Count(); ++i) {
        TMobEvent* event = events.Events(i);
        if (event->EventType() == etTransferOut && !event->IsNull() && !event->Temporary())
            Visit(static_cast<TTransferOut&>(*event));
    }
}

// A mob's gains, month by month over its run.
std::vector<float> RunGains(TMob& Mob)
{
    std::vector<float> gains;
    if (const TCalendar* cal = Mob.Cal()) {
        const TMonthList& months = cal->Run().Months();
        gains.reserve(static_cast<std::size_t>(months.Count()));
        for (int i = 0; i < months.Count(); ++i)
            gains.push_back(Mob.ModelBwg(months.Months(i)->Code()));
    }
    return gains;
}

// The gains agree month by month, within what counts as settled.
bool SameGains(const std::vector<float>& A, const std::vector<float>& B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (!(std::isnan(A[i]) && std::isnan(B[i])) && !(std::fabs(A[i] - B[i]) <= SettledGainMove))
            return false;
    return true;
}

// The mob a transfer's destination names, when found.
TMob* ClusterDestMob(TTransferOut& Transfer)
{
    return dynamic_cast<TMob*>(Transfer.Dest().Mob().Target());
}

// The mob of List that a calving destination names; nullptr when none.
TMob* CalvingMob(const TMobList& List, TDestMobItem& Item)
{
    return List.FindByName(Item.Name(), Item.MonthCode());
}

// The mobs of the calving destinations of a mob, males first.
template<class Fn> void ForEachCalvingMob(TMob& Mob, const TMobList& List, Fn Visit)
{
    for (TDestMobList* destinations : {&Mob.CalvingMobMale(), &Mob.CalvingMobFemale()})
        for (int i = 0; i < destinations->Count(); ++i)
            if (TMob* found = CalvingMob(List, *destinations->Mobs(i)))
                Visit(found);
}

const std::vector<TMob*> NoMobs;

// Where a mob stands in the open farms' order: its farm among them, its plan,
// enterprise and place in its mob list; past every such place when it is in
// none of them.
using TFarmPlace = std::array<int, 4>;

TFarmPlace FarmPlaceOf(const TMob& Mob, const std::vector<TFarm*>& Farms)
{
    constexpr TFarmPlace Outside{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    const TMobList* mobs = Mob.MobList();
    const TEnterprise* enterprise = mobs ? dynamic_cast<const TEnterprise*>(mobs->Parent()) : nullptr;
    if (!enterprise || &enterprise->Mobs() != mobs)
        return Outside;
    const auto* enterprises = dynamic_cast<const TEnterpriseList*>(enterprise->Parent());
    TPlan* plan = enterprises ? dynamic_cast<TPlan*>(enterprises->Parent()) : nullptr;
    if (!plan || &plan->Enterprises() != enterprises)
        return Outside;
    TFarm* farm = plan->Farm();
    const auto found = std::find(Farms.begin(), Farms.end(), farm);
    if (found == Farms.end())
        return Outside;
    const int p = farm->Plans().IndexOf(plan);
    const int e = enterprises->IndexOf(enterprise);
    const int m = mobs->IndexOf(&Mob);
    if (p < 0 || e < 0 || m < 0)
        return Outside;
    return {static_cast<int>(found - Farms.begin()), p, e, m};
}

// The stability flags of a run that another run's mob starts are the
// outer run's again when it ends.
class TClusterFlagsScope
{
public:
    TClusterFlagsScope() : FSaved{ClusterStableA, ClusterStableT, ClusterStableS, ClusterStableK} {}
    ~TClusterFlagsScope()
    {
        ClusterStableA = FSaved[0];
        ClusterStableT = FSaved[1];
        ClusterStableS = FSaved[2];
        ClusterStableK = FSaved[3];
    }
    TClusterFlagsScope(const TClusterFlagsScope&) = delete;
    TClusterFlagsScope& operator=(const TClusterFlagsScope&) = delete;

private:
    bool FSaved[4];
};

} // namespace

void TMobCluster::Clear()
{
    FList.clear();
    FIn.clear();
}

void TMobCluster::AddMob(TMob* Mob)
{
    if (Mob && FIn.insert(Mob).second)
        FList.push_back(Mob);
}

void TMobCluster::AddOutOfDateMob(TMob* Mob)
{
    if (Mob && !FIn.contains(Mob) && !Mob->MobPeriods().Intact())
        AddMob(Mob);
}

void TMobCluster::AddSourceMob(TMob* Mob)
{
    if (FWholeSet)
        AddMob(Mob);
    else
        AddOutOfDateMob(Mob);
}

void TMobCluster::BuildAroundMob(TMob* AMob)
{
    Clear();
    ForgetIndexes();
    FBuilding = true;
    AddMob(AMob);
    // Entries added during the walk are visited too.
    for (std::size_t i = 0; i < FList.size(); ++i)
        AddLinkedMobs(FList[i]);
    FBuilding = false;
    ForgetIndexes();
}

void TMobCluster::BuildLinkedSet(TMob* AMob)
{
    FWholeSet = true;
    try {
        BuildAroundMob(AMob);
    } catch (...) {
        FWholeSet = false;
        throw;
    }
    FWholeSet = false;
}

void TMobCluster::AddLinkedMobs(TMob* M)
{
    // Outside a closure the links are looked up afresh.
    if (!FBuilding)
        ForgetIndexes();
    TMobList* list = M->MobList();
    const bool longTerm = LongTermRun(*M);
    const bool dairy = M->Species() == spDairy;

    // Downstream: the mobs M passes animals or figures to.
    if (longTerm && list)
        for (TMob* ageing : AgeingMobsOf(M, *list))
            AddMob(ageing);
    ForEachTransferOut(*M, [this](TTransferOut& Transfer) { AddMob(ClusterDestMob(Transfer)); });
    if (!dairy) {
        // A long-term mixed-age mob's year repeats: every mating weans
        // inside the run, its dates folded into the first year.
        const bool wrap = longTerm && M->MixedAge();
        TMatingYearList& apparent = M->Matings().Apparent();
        for (int i = 0; i < apparent.Count(); ++i) {
            TMating* mating = apparent.Items(i)->Mating();
            if (!wrap && !mating->WeanedThisYear())
                continue;
            AddMob(mating->Wean().MobMale());
            AddMob(mating->Wean().MobFemale());
        }
    } else if (list) {
        ForEachCalvingMob(*M, *list, [this](TMob* Mob) { AddMob(Mob); });
    }

    // Upstream: the mobs that pass animals or figures to M, when out of date.
    if (longTerm)
        AddSourceMob(M->Predecessor1());
    if (TFarm* farm = M->Farm()) {
        const bool actualOrPlan = GetPlanOf(M) == farm->Plans().ActualOrPlan();
        for (const TTransferIndex::TSource& from : TransferSourcesOf(M)) {
            TFarm* sourceFarm = from.Source->Farm();
            const TPlan* searched =
                actualOrPlan ? sourceFarm->Plans().ActualOrPlan() : sourceFarm->Plans().Plan();
            if (from.SourcePlan == searched)
                AddSourceMob(from.Source);
        }
    }
    if (!list)
        return;
    if (!dairy) {
        for (TMob* source : WeanSourcesOf(M, *list))
            AddSourceMob(source);
    } else {
        for (int i = 0; i < list->Count(); ++i) {
            TMob* x = list->Mobs(i);
            ForEachCalvingMob(*x, *list, [this, x, M](TMob* Mob) {
                if (Mob == M)
                    AddMob(x);
            });
        }
    }
}

// Running

void TMobCluster::RunMobs()
{
    TBusyCursorScope busy;
    TClusterFlagsScope flags;
    FRunning = true;
    FPasses = 0;
    FUnstableFlags.clear();
    OrderByFlow();
    for (TMob* mob : FList) {
        mob->MobPeriods().MarkAsRunning();
        mob->ClearRunFindings();
        mob->SetUnstable(false);
    }
    ForgetOtherRuns();
    try {
        for (int pass = 0; pass < MaxPasses; ++pass) {
            RunPass(pass == 0);
            FPasses = pass + 1;
            FUnstableFlags = ClusterUnstableFlags();
            if (pass == MaxPasses - 1) {
                // Settled or not, a cluster that needed every pass is
                // suspect.
                for (TMob* mob : FList)
                    mob->SetUnstable(true);
                const TPlan* plan = FList.empty() ? nullptr : GetPlanOf(FList.front());
                qCDebug(lcRuveloDebug).noquote() << QStringLiteral("%1 %2 %3 %4")
                                                        .arg(plan ? plan->Name() : QString())
                                                        .arg(Count())
                                                        .arg(pass)
                                                        .arg(FUnstableFlags);
            } else if (ClusterStable()) {
                break;
            }
        }
    } catch (...) {
        FinishRun(true);
        throw;
    }
    FinishRun(false);
}

void TMobCluster::RunPass(bool FirstTime)
{
    SetClusterStable();
    for (TMob* mob : FList)
        mob->Matings().ResetCounts();
    for (TMob* mob : FList) {
        const std::vector<float> constrained = FirstTime ? std::vector<float>{} : RunGains(*mob);
        const bool settled = ClusterStableK;
        // Every run starts from the gains the user set.
        mob->RunMob(FirstTime, true, true);
        // Starting again from the user's gains, the constraint moves them
        // again in every pass: after the first, only a constrained gain that
        // moved from where the last pass left it means the mob has not
        // settled.
        if (!FirstTime)
            ClusterStableK = settled && SameGains(constrained, RunGains(*mob));
        TMatingList& matings = mob->Matings();
        if (LongTermRun(*mob))
            matings.CombineCounts();
        matings.UpdateCounts();
        matings.CalculateMatedCounts();
        matings.FillMissingWeights();
        mob->MobPeriods().EstablishWeanWeights();
    }
}

void TMobCluster::FinishRun(bool Failed)
{
    FRunning = false;
    for (TMob* mob : FList) {
        const TCalendar* cal = mob->Cal();
        if (!LongTermRun(*mob) && cal && cal->Current1Code() > 0)
            mob->Events().SimplifyPastEvents();
        TMobPeriodList& periods = mob->MobPeriods();
        periods.MarkAsIntact();
        periods.RefreshSets();
        mob->Matings().UpdatePastMatings();
        // A run that failed left its figures half made: the next read runs
        // them again.
        if (Failed)
            periods.Touch();
        // Restated from the run just made.
        mob->Periods().Touch();
        mob->TouchFinancial();
    }
    TouchGatherers();
}

void TMobCluster::TouchResults()
{
    for (TMob* mob : FList) {
        mob->MobPeriods().Touch();
        mob->Periods().Touch();
        mob->TouchFinancial();
    }
    TouchGatherers();
    // What the mobs will run to is part of the demand whose share every mob
    // of their plans reads when the plan has supplements.
    std::unordered_set<const TPlan*> plans;
    for (TMob* mob : FList)
        if (TPlan* plan = GetPlanOf(mob); plan && plans.insert(plan).second)
            plan->Enterprises().TouchDemandShares();
}

void TMobCluster::TouchGatherers()
{
    // What gathers the mobs, in whichever open farm they are: each
    // enterprise and plan once.
    std::unordered_set<const TUndoObject*> touched;
    for (TMob* mob : FList) {
        if (TEnterprise* enterprise = mob->Enterprise(); enterprise && touched.insert(enterprise).second)
            enterprise->TouchResults();
        if (TPlan* plan = GetPlanOf(mob); plan && touched.insert(plan).second)
            plan->TouchResults();
    }
}

void TMobCluster::ForgetOtherRuns()
{
    // What a transfer between two mobs of the cluster delivered, and what a
    // disposal drafted, were another cluster run's: a mob running before
    // the mob that sends to it receives nothing yet, and only this run's
    // passes tell whether a number settled.
    for (TMob* mob : FList) {
        TEventList& events = mob->Events();
        for (int i = 0; i < events.Count(); ++i) {
            TMobEvent* event = events.Events(i);
            if (auto* disposal = dynamic_cast<TDisposeEvent*>(event)) {
                disposal->Adult().ForgetPassNum();
                disposal->Offspring().ForgetPassNum();
            } else if (auto* arriving = dynamic_cast<TTransferIn*>(event);
                       arriving && FIn.contains(dynamic_cast<TMob*>(arriving->Source().Mob().Target()))) {
                arriving->SetBaseNumber(0);
            }
        }
    }
}

void TMobCluster::OrderByFlow()
{
    // First the farms' own order of plans, enterprises and mobs, not the
    // order the links were found in: the system's own events that add links
    // come and go with the runs. Each mob finds its own place from its
    // parents, so that a cluster costs what it holds, not every mob of the
    // open farms; a mob outside them goes last.
    std::vector<TFarm*> farms;
    if (!FList.empty())
        if (TFarm* farm = FList.front()->Farm())
            farms = farm->OpenFarms();
    std::unordered_map<const TMob*, TFarmPlace> rank;
    for (const TMob* mob : FList)
        rank.emplace(mob, FarmPlaceOf(*mob, farms));
    std::stable_sort(FList.begin(), FList.end(),
                     [&rank](const TMob* A, const TMob* B) { return rank.at(A) < rank.at(B); });

    // Then every mob after the mobs that send it animals or figures, by the
    // links the farm stores, where no circle forbids it. A mob that ages
    // from another always runs after it: its opening is that mob's final
    // state, which before that mob has run in this cluster run is another
    // run's. A circle is broken at a transfer or a weaning instead, whose
    // arrivals the run forgets before its first pass.
    std::unordered_map<const TMob*, std::vector<TMob*>> senders;
    std::unordered_map<const TMob*, TMob*> agesFrom;
    const auto link = [&](TMob* From, TMob* To) {
        if (From && To && From != To && FIn.contains(From) && FIn.contains(To))
            senders[To].push_back(From);
    };
    for (TMob* mob : FList) {
        if (LongTermRun(*mob))
            if (TMob* from = mob->Predecessor1(); from && from != mob && FIn.contains(from)) {
                agesFrom.emplace(mob, from);
                link(from, mob);
            }
        const TEventList& events = mob->Events();
        for (int i = 0; i < events.Count(); ++i) {
            TMobEvent* event = events.Events(i);
            if (event->EventType() == etTransferOut && !event->IsNull() && !event->Temporary())
                link(mob, ClusterDestMob(static_cast<TTransferOut&>(*event)));
        }
        if (mob->Species() != spDairy) {
            TMatingYearList& apparent = mob->Matings().Apparent();
            for (int i = 0; i < apparent.Count(); ++i) {
                TMating* mating = apparent.Items(i)->Mating();
                link(mob, mating->Wean().MobMale());
                link(mob, mating->Wean().MobFemale());
            }
        } else if (TMobList* list = mob->MobList()) {
            ForEachCalvingMob(*mob, *list, [&](TMob* To) { link(mob, To); });
        }
    }
    std::vector<TMob*> ordered;
    ordered.reserve(FList.size());
    std::unordered_set<const TMob*> placed;
    std::unordered_set<const TMob*> visiting;
    // Whether a mob ages, through any number of years, from a mob whose
    // place waits for the mob under way: placed first, it would run after
    // what it ages from.
    const auto agesFromVisiting = [&](const TMob* Mob) {
        std::unordered_set<const TMob*> seen;
        for (auto found = agesFrom.find(Mob); found != agesFrom.end() && seen.insert(found->second).second;
             found = agesFrom.find(found->second))
            if (visiting.contains(found->second))
                return true;
        return false;
    };
    const std::function<void(TMob*)> place = [&](TMob* Mob) {
        if (placed.contains(Mob) || !visiting.insert(Mob).second)
            return;
        const auto ages = agesFrom.find(Mob);
        if (const auto found = senders.find(Mob); found != senders.end())
            for (TMob* from : found->second)
                if ((ages != agesFrom.end() && ages->second == from) || !agesFromVisiting(from))
                    place(from);
        visiting.erase(Mob);
        placed.insert(Mob);
        ordered.push_back(Mob);
    };
    for (TMob* mob : FList)
        place(mob);
    FList = std::move(ordered);
}

// Indexes

void TMobCluster::ForgetIndexes()
{
    FOwnTransfers.Forget();
    FWeanSources.clear();
    FAgeingMobs.clear();
}

void TTransferIndex::Forget()
{
    FBuilt = false;
    FSources.clear();
}

void TTransferIndex::Build(const TMob* M)
{
    FBuilt = true;
    ++FScans;
    TFarm* farm = const_cast<TMob*>(M)->Farm();
    if (!farm)
        return;
    // Each open farm's scenarios that any mob may search: its Actual-or-Plan
    // and its Plan.
    for (TFarm* open : farm->OpenFarms()) {
        const TPlanList& plans = open->Plans();
        TPlan* first = plans.ActualOrPlan();
        TPlan* second = plans.Plan();
        for (TPlan* plan : {first, second == first ? nullptr : second}) {
            if (!plan)
                continue;
            const TEnterpriseList& enterprises = plan->Enterprises();
            for (int e = 0; e < enterprises.Count(); ++e) {
                const TMobList& mobs = enterprises.Enterprises(e)->Mobs();
                for (int m = 0; m < mobs.Count(); ++m) {
                    TMob* x = mobs.Mobs(m);
                    ForEachTransferOut(*x, [this, x, plan](TTransferOut& Transfer) {
                        if (const TMob* dest = ClusterDestMob(Transfer))
                            FSources[dest].push_back({x, plan});
                    });
                }
            }
        }
    }
}

const std::vector<TTransferIndex::TSource>& TTransferIndex::SourcesOf(const TMob* M)
{
    static const std::vector<TSource> none;
    if (!FBuilt)
        Build(M);
    const auto found = FSources.find(M);
    return found == FSources.end() ? none : found->second;
}

const std::vector<TTransferIndex::TSource>& TMobCluster::TransferSourcesOf(const TMob* M)
{
    // The open farms of a root share the root's index; a farm of its own
    // has this cluster's.
    if (TFarm* farm = const_cast<TMob*>(M)->Farm())
        if (const auto* list = dynamic_cast<const TOpenFarmList*>(farm->Parent()))
            if (auto* root = dynamic_cast<TFarmData*>(list->Parent()))
                return root->Transfers().SourcesOf(M);
    return FOwnTransfers.SourcesOf(M);
}

const std::vector<TMob*>& TMobCluster::WeanSourcesOf(const TMob* M, const TMobList& List)
{
    auto [index, made] = FWeanSources.try_emplace(&List);
    if (made) {
        for (int i = 0; i < List.Count(); ++i) {
            TMob* x = List.Mobs(i);
            TMatingYearList& apparent = x->Matings().Apparent();
            for (int j = 0; j < apparent.Count(); ++j) {
                TMating* mating = apparent.Items(j)->Mating();
                for (const TMob* dest : {mating->Wean().MobMale(), mating->Wean().MobFemale()}) {
                    if (!dest)
                        continue;
                    std::vector<TMob*>& sources = index->second[dest];
                    if (sources.empty() || sources.back() != x)
                        sources.push_back(x);
                }
            }
        }
    }
    const auto found = index->second.find(M);
    return found == index->second.end() ? NoMobs : found->second;
}

const std::vector<TMob*>& TMobCluster::AgeingMobsOf(const TMob* M, const TMobList& List)
{
    auto [index, made] = FAgeingMobs.try_emplace(&List);
    if (made)
        for (int i = 0; i < List.Count(); ++i) {
            TMob* x = List.Mobs(i);
            if (TMob* from = x->Predecessor1())
                index->second[from].push_back(x);
        }
    const auto found = index->second.find(M);
    return found == index->second.end() ? NoMobs : found->second;
}
