/*
 * Builds one scenario of a farm and keeps its derived results in step with its inputs. An edit
 * reaches NotifyChange, which marks the plan's period lists and caches out of date and then passes
 * the change to the parents. A list is rebuilt by the hook the constructor gave it, from the
 * calendar's run and the plan's enterprises, mobs and blocks. The farm periods and the pasture
 * model are tied both ways, so unmet demand is handed over by whichever of the two finishes later.
 * Reading and writing follow one fixed field order with version tests, and the plan list at the
 * end gives its first two items the roles of Plan and Actual.
 */
#include "core/farm/Plan.h"

#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/AggregatePlan.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/FarmPeriodSums.h"
#include "core/farm/General.h"
#include "core/farm/RuveloHeader.h"
#include "core/farm/Target.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/mating/MatingPeriodList.h"
#include "finance/AccountList.h"
#include "finance/DairyShare.h"
#include "finance/DressingOut.h"
#include "finance/Expenses.h"
#include "finance/Price.h"
#include "finance/QAIssueList.h"
#include "finance/records/PlanFinancialData.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/FeedList.h"
#include "pasture/OverseerPlanFields.h"
#include "pasture/Pasture.h"
#include "pasture/Ration.h"
#include "pasture/SupplementList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/MonthPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// FCreating starts out true and turns false on the last line, so a change notice raised while the
// parts are being made returns early from NotifyChange and TouchResults. Without that,
// TouchResults would go through pointers such as FModel before they are set.
TPlan::TPlan(TUndoObject* AParent)
    : TFarmObject(AParent), FActualMilk(this), FActualMilkFat(this), FActualMilkProtein(this),
      FUseActualMilk(this), FUnlocked(this), FCapValMethod(this), FCapValMonthCode(this), FCurrent(this),
      FExpenses(this), FIsActual(this), FIsPlan(this), FSchedule(this), FSharing(this), FShow(this),
      FFutureExpansion1(this), FFutureExpansion2(this)
{
    for (TMonthSingleArray* milk : {&FActualMilk, &FActualMilkFat, &FActualMilkProtein})
        milk->SetDataType(dtTotal);
    FBlocks = std::make_unique<TBlockList>(this);
    FCover = std::make_unique<TCoverData>(this);
    FEnterprises = std::make_unique<TEnterpriseList>(this);
    FSupps = std::make_unique<TSupplementList>(this);
    FQA = std::make_unique<TQAIssueList>(this);
    FAccounts = std::make_unique<TAccountList>(this);
    FOverseer = std::make_unique<TOverseerPlanFields>(this);
    // The hooks capture this, which is sound because the plan owns the lists and they go when it
    // goes. One hook serves all five; RunFarmPeriods works out from the sender which list it is
    // building.
    for (std::unique_ptr<TFarmPeriodList>* list :
         {&FPeriods, &FPeriodsSheep, &FPeriodsBeef, &FPeriodsDeer, &FPeriodsDairy}) {
        *list = std::make_unique<TFarmPeriodList>(this);
        (*list)->SetOnRunModel([this](TPeriodList* Sender) { RunFarmPeriods(Sender); });
    }
    // One gatherer for each farm period list, matched by position: FPeriodSums[0] belongs to the
    // whole-farm list and the rest follow the order of FarmPeriodLists().
    for (auto& sums : FPeriodSums)
        sums = std::make_unique<TFarmPeriodSums>(this);
    for (std::unique_ptr<TMonthPeriodList>* list :
         {&FMonthPeriodsSheep, &FMonthPeriodsBeef, &FMonthPeriodsDeer, &FMonthPeriodsDairy}) {
        *list = std::make_unique<TMonthPeriodList>(this);
        (*list)->SetOnRunModel([this](TPeriodList* Sender) { RunMonthPeriods(Sender); });
    }
    for (std::unique_ptr<TMatingPeriodGroup>* group :
         {&FMatingPeriodsSheep, &FMatingPeriodsBeef, &FMatingPeriodsDeer}) {
        *group = TMatingPeriodGroup::MakeUnstored(this);
        // The three lists of a group share one hook. RunMatingPeriods learns the species from the
        // group that is the list's parent, not from the list itself.
        for (TMatingPeriodList* list : {&(*group)->All(), &(*group)->Hogget(), &(*group)->Adult()})
            list->SetOnRunModel([this](TPeriodList* Sender) { RunMatingPeriods(Sender); });
    }
    FModel = std::make_unique<TPastureModel>(this);
    FFinancialPeriods = std::make_unique<TPlanFinancialPeriodList>(this);
    FFinancialPeriods->SetOnRunModel([this](TPeriodList* Sender) { RunFinancialPeriods(Sender); });
    // The two pointers need the farm's lists to look their targets up in. A plan made outside a
    // farm gets nullptr here, and ReadStream sets both again.
    FSchedule.SetDataList(SchedulesList());
    FExpenses.SetDataList(ExpensesList());
    SetName(QStringLiteral("Plan"));
    SetShow(true);
    SetLocked(false);
    SetIsActual(false);
    SetIsPlan(false);
    FCapValMethod.SetValue(cmTax);
    // Gives 0 when the plan has no calendar, a value that ReadStream accepts as well.
    FCapValMonthCode.SetValue(LastRunMonthCode());
    FCreating = false;
}

// Defined here and not in the header because the header only forward-declares the types held by
// unique_ptr, and destroying them needs the complete types.
TPlan::~TPlan() = default;

TUndoList* TPlan::SchedulesList() const
{
    // The cast is there only to call Farm() from a const method; nothing in the plan is changed.
    TFarm* farm = const_cast<TPlan*>(this)->Farm();
    return farm ? &farm->Schedules() : nullptr;
}

TUndoList* TPlan::ExpensesList() const
{
    TFarm* farm = const_cast<TPlan*>(this)->Farm();
    return farm ? &farm->Expenses() : nullptr;
}

int TPlan::LastRunMonthCode()
{
    const TCalendar* calendar = Cal();
    return calendar ? calendar->Run().LastCode() : 0;
}

// The order carries meaning: position 0 is the whole farm and position n + 1 is species n.
// RunFarmPeriods relies on it to choose its enterprises and its entry in FPeriodSums, so a
// reordering here must be matched there.
std::array<TFarmPeriodList*, 5> TPlan::FarmPeriodLists() const
{
    return {FPeriods.get(), FPeriodsSheep.get(), FPeriodsBeef.get(), FPeriodsDeer.get(), FPeriodsDairy.get()};
}

// Here the position is the species number itself, with no whole-farm entry in front;
// RunMonthPeriods passes it straight to MobsOfSpecies.
std::array<TMonthPeriodList*, 4> TPlan::MonthPeriodLists() const
{
    return {FMonthPeriodsSheep.get(), FMonthPeriodsBeef.get(), FMonthPeriodsDeer.get(),
            FMonthPeriodsDairy.get()};
}

// Same numbering as the month lists, but ending at deer, as there is no mating group for dairy.
std::array<TMatingPeriodGroup*, 3> TPlan::MatingPeriodGroups() const
{
    return {FMatingPeriodsSheep.get(), FMatingPeriodsBeef.get(), FMatingPeriodsDeer.get()};
}

std::vector<TMob*> TPlan::MobsOfSpecies(int Species) const
{
    std::vector<TMob*> mobs;
    for (int i = 0; i < FEnterprises->Count(); ++i) {
        const TEnterprise* enterprise = FEnterprises->Enterprises(i);
        if (enterprise->Species() != Species)
            continue;
        for (int j = 0; j < enterprise->Mobs().Count(); ++j)
            mobs.push_back(enterprise->Mobs().Mobs(j));
    }
    return mobs;
}

void TPlan::RunMonthPeriods(TPeriodList* Sender)
{
    auto& list = static_cast<TMonthPeriodList&>(*Sender);
    const std::array<TMonthPeriodList*, 4> lists = MonthPeriodLists();
    // The list's position gives its species: the beef list stands second, so species is 1 and only
    // mobs of enterprises with Species() 1 are taken.
    const auto species = static_cast<int>(std::find(lists.begin(), lists.end(), &list) - lists.begin());
    const TCalendar* calendar = Cal();
    // Without a calendar there is no run to build over, so the list is emptied, mobs and blocks
    // included, rather than left with the periods of an earlier run.
    if (!calendar) {
        list.Clear();
        list.ClearMobsAndBlocks();
        list.RefreshSets();
        return;
    }
    list.Build(MobsOfSpecies(species), calendar->Run());
}

void TPlan::RunMatingPeriods(TPeriodList* Sender)
{
    auto& list = static_cast<TMatingPeriodList&>(*Sender);
    const std::array<TMatingPeriodGroup*, 3> groups = MatingPeriodGroups();
    // The search compares the list's parent with the three groups, so the all, hogget and adult
    // lists of one group end up with the same species. It depends on each mating list being a
    // direct child of its group.
    const auto species = static_cast<int>(
        std::find(groups.begin(), groups.end(), static_cast<TMatingPeriodGroup*>(list.Parent())) -
        groups.begin());
    const TCalendar* calendar = Cal();
    if (!calendar) {
        list.Clear();
        list.ClearMobsAndBlocks();
        list.RefreshSets();
        return;
    }
    list.Fill(MobsOfSpecies(species), calendar->Run(), true);
}

// The plan's own results are marked first, so that a parent reacting to the notice already finds
// them out of date. Any change also ends the just-optimised state, which TouchResults alone leaves
// standing.
void TPlan::NotifyChange()
{
    if (FCreating)
        return;
    FJustOptimised = false;
    TouchResults();
    TFarmObject::NotifyChange();
}

// Has its own FCreating test because it can be called without NotifyChange. It leaves the
// enterprises' and blocks' own results alone, unlike TouchAll, but does reach up to the totals
// over all farms, which TouchAll does not.
void TPlan::TouchResults()
{
    if (FCreating)
        return;
    if (FSupps)
        FSupps->TouchAll();
    for (TFarmPeriodList* list : FarmPeriodLists())
        list->Touch();
    FModel->Periods().Touch();
    FFinancialPeriods->Touch();
    for (TMonthPeriodList* list : MonthPeriodLists())
        list->Touch();
    for (TMatingPeriodGroup* group : MatingPeriodGroups())
        group->Touch();
    FDenomArea.Touch();
    FDenomSU.Touch();
    for (TCacheSingle& cost : FModelCosts)
        cost.Touch();
    // The totals of all open farms gather this plan.
    if (TFarmData* root = Ancestor<TFarmData>()) {
        root->Plan().TouchAll();
        root->Actual().TouchAll();
    }
}

void TPlan::TouchPastureModel()
{
    // The farm periods stay valid: when the model runs again, HandUnmetDemand gives them the part
    // of the unmet demand that has moved.
    FModel->Periods().Touch();
    if (TFarmData* root = Ancestor<TFarmData>()) {
        root->Plan().TouchAll();
        root->Actual().TouchAll();
    }
}

// Goes down into the enterprises and blocks as well as the plan's own lists, and does not tell the
// parents or the totals above.
void TPlan::TouchAll()
{
    FSupps->TouchAll();
    for (TFarmPeriodList* list : FarmPeriodLists())
        list->Touch();
    for (TMonthPeriodList* list : MonthPeriodLists())
        list->Touch();
    for (TMatingPeriodGroup* group : MatingPeriodGroups())
        group->Touch();
    FEnterprises->TouchAll();
    FBlocks->TouchAll();
    FModel->Periods().Touch();
    FFinancialPeriods->Touch();
    FDenomArea.Touch();
    FDenomSU.Touch();
}

// For changes that alter money but neither stock nor pasture: the farm periods and the pasture
// model keep their results and need not run again.
void TPlan::TouchFinancial()
{
    FEnterprises->TouchAllFinancial();
    FFinancialPeriods->Touch();
    FSupps->TouchAll();
    for (TCacheSingle& cost : FModelCosts)
        cost.Touch();
}

void TPlan::RefreshSets()
{
    // The supplements' months follow the display range anew.
    FSupps->TouchAll();
    FModel->Periods().RefreshSets();
    for (TFarmPeriodList* list : FarmPeriodLists())
        list->RefreshSets();
    FEnterprises->RefreshSets();
    FBlocks->RefreshSets();
    for (TMonthPeriodList* list : MonthPeriodLists())
        list->RefreshSets();
    for (TMatingPeriodGroup* group : MatingPeriodGroups())
        group->RefreshSets();
    FFinancialPeriods->RefreshSets();
}

float TPlan::TotalArea() const
{
    return FBlocks->TotalArea();
}

// Works in two steps: one factor from the totals of the whole model run, then the same factor on
// each block's rate in each run month, so the shape of growth over the year is kept.
void TPlan::MatchGrowthToDemand()
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    // Read both totals before any rate changes: a change makes the model's
    // periods out of date.
    const TFeedData& feed = FModel->Periods().All()->Data().Feed();
    const float demand = feed.DMNet().Total();
    const float growth = feed.NetGrowth().Total();
    // Besides avoiding a division by zero, this keeps a zero or negative total from wiping out or
    // reversing the growth rates.
    if (demand <= 0 || growth <= 0)
        return;
    // With a demand of 9000 and a growth of 7500 the factor is 1.2, and a base rate of 50 becomes
    // 60.
    const float factor = demand / growth;
    const TMonthList& months = calendar->Run().Months();
    for (int i = 0; i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        for (int b = 0; b < FBlocks->Count(); ++b) {
            TBlock* block = FBlocks->Blocks(b);
            block->SetPGRBase(code, 0, block->GetPGRBase(code, 0) * factor);
        }
    }
}

// Stops at the first mob month with animals. A plan without mobs or without a calendar has no
// stock.
bool TPlan::AnyStock()
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return false;
    const TMonthList& months = calendar->Run().Months();
    for (int i = 0; i < FEnterprises->MobCount(); ++i)
        for (int j = 0; j < months.Count(); ++j)
            if (FEnterprises->Mob(i)->MonthFigures(months.Months(j)->Code()).Any)
                return true;
    return false;
}

void TPlan::ResolveFeedsEtc()
{
    // RationsMade is asked before Rations(j) is touched, so mobs without rations are passed over.
    for (int i = 0; i < FEnterprises->MobCount(); ++i)
        if (TMob* mob = FEnterprises->Mob(i); mob->RationsMade())
            for (int j = 0; j < TMob::RationCount; ++j)
                mob->Rations(j).ResolveFeeds();
    for (int i = 0; i < FBlocks->Count(); ++i) {
        TBlock* block = FBlocks->Blocks(i);
        block->ResolvePasture();
        for (int j = 0; j < block->Crops().Count(); ++j)
            block->Crops().Crops(j)->ResolveFeed();
    }
    for (int i = 0; i < FSupps->Count(); ++i)
        FSupps->Supps(i)->ResolveFeed();
    // The data list has to be set before Resolve, which finds the schedule in it by the stored
    // index.
    FSchedule.SetDataList(SchedulesList());
    FSchedule.Resolve();
}

// The steps build on each other: the thirds of months are filled with the sums of the sources,
// then split at the cover assessments, then the sets are refreshed, and only then are target lines
// and unmet demand written into the finished periods. Without a calendar the list stays empty.
void TPlan::RunFarmPeriods(TPeriodList* Sender)
{
    TBusyCursorScope busy;
    auto& list = static_cast<TFarmPeriodList&>(*Sender);
    list.Clear();
    if (const TCalendar* calendar = Cal()) {
        const TMonthList& months = calendar->Run().Months();
        // Three periods a month: days 1 to 10, 11 to 20 and the rest.
        const auto makeBase = [&months](TFarmPeriodList& Base) {
            for (int i = 0; i < months.Count(); ++i) {
                const TMonth& month = *months.Months(i);
                const TDateTime start = month.StartDate();
                // Both ends of a period are inclusive, so start + 9 is day 10. The last period
                // takes what is left: days 21 to 31 in a 31-day month, 21 to 28 in a 28-day one.
                for (const auto& [first, last] :
                     {std::pair{start, start + 9}, std::pair{start + 10, start + 19},
                      std::pair{start + 20, month.EndDate()}}) {
                    TFarmPeriod* period = Base.Add();
                    period->SetStartDate(first);
                    period->SetEndDate(last);
                }
            }
        };
        // Identifies the base periods by the run's first day in the upper 32 bits and its number
        // of months in the lower 32. Moving or lengthening the run therefore gives another key.
        // Going through uint32 keeps the sign bits of a negative count out of the upper half.
        const std::uint64_t baseKey =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(calendar->Run().StartDateInt())) << 32) |
            static_cast<std::uint32_t>(months.Count());
        // The whole-farm list takes every enterprise, a species list those
        // of its species; both take every block.
        const std::array<TFarmPeriodList*, 5> lists = FarmPeriodLists();
        // For the deer list this is 3, and the test below then takes enterprises of species 3 - 1
        // = 2. For the whole-farm list it is 0 and the species is not looked at.
        const auto at = std::find(lists.begin(), lists.end(), &list) - lists.begin();
        std::vector<TFarmPeriodList*> sources;
        for (int i = 0; i < FEnterprises->Count(); ++i) {
            TEnterprise* enterprise = FEnterprises->Enterprises(i);
            if (at == 0 || enterprise->Species() == at - 1)
                sources.push_back(&enterprise->Periods());
        }
        for (int i = 0; i < FBlocks->Count(); ++i)
            sources.push_back(&FBlocks->Blocks(i)->Periods());
        // at() throws if the sender is not one of the five lists, since the search then ends at 5.
        // The split comes after the gathering because it works on the periods made there, and it
        // stays inside this block because it needs the calendar.
        FPeriodSums.at(static_cast<std::size_t>(at))->Gather(list, sources, baseKey, makeBase);
        SplitAtCoverAssessments(list);
    }
    // Must follow the split, so that the sets take in the periods it made; AddTargetLines reads
    // the whole-farm list through such a set.
    list.RefreshSets();
    // Writes to the whole-farm periods whichever of the five lists is running.
    AddTargetLines();
    // The false leaves out the grazed and total areas, which only the enterprises' lists are given
    // here.
    TakeUnmetDemand(list, false);
}

void TPlan::HandUnmetDemand()
{
    // A list being made takes it at the end of its own run; the others
    // take what this run moved.
    TModelPeriodList& model = FModel->Periods();
    model.NoteRun();
    for (TFarmPeriodList* list : FarmPeriodLists())
        if (!list->Running())
            model.HandMovedUnmetDemand(*list, false);
    // Each list is tested for itself: an enterprise whose own list is running is skipped, yet its
    // mobs still get their share unless their lists are running too.
    for (int e = 0; e < FEnterprises->Count(); ++e) {
        TEnterprise& enterprise = *FEnterprises->Enterprises(e);
        if (!enterprise.Periods().Running())
            model.HandMovedUnmetDemand(enterprise.Periods(), true);
        const TMobList& mobs = enterprise.Mobs();
        for (int m = 0; m < mobs.Count(); ++m)
            if (TStockPeriodList& periods = mobs.Mobs(m)->Periods(); !periods.Running())
                model.HandMovedUnmetDemand(periods);
    }
}

// A freshly built list holds no unmet demand yet, so it takes the full amount and not just the
// moved part that HandUnmetDemand passes on. Testing UpToDate first means that the figures of an
// outdated model are not used.
void TPlan::TakeUnmetDemand(TFarmPeriodList& List, bool SupplyAreas)
{
    if (TModelPeriodList& model = FModel->Periods(); model.UpToDate())
        model.HandUnmetDemand(List, SupplyAreas);
}

void TPlan::TakeUnmetDemand(TStockPeriodList& List)
{
    if (TModelPeriodList& model = FModel->Periods(); model.UpToDate())
        model.HandUnmetDemand(List);
}

void TPlan::SplitAtCoverAssessments(TFarmPeriodList& List)
{
    // The events' days in order, taken aside: sorting the events themselves
    // would change the document while its results are read.
    const TCoverEventList& events = FCover->Events();
    std::vector<int> days;
    days.reserve(static_cast<std::size_t>(events.Count()));
    for (int i = 0; i < events.Count(); ++i)
        days.push_back(events.Events(i)->DateInt());
    std::sort(days.begin(), days.end());
    // Cal() is used untested because RunFarmPeriods calls this only inside its own calendar check;
    // another caller would have to check first.
    const TMonthRange& run = Cal()->Run();
    const int runStart = run.StartDateInt();
    const int runEnd = run.EndDateInt();
    // Each assessment in the run closes the stretch since the one before;
    // one before the run leaves the stretch starting with the run.
    int from = runStart;
    // With a run from day 100 and assessments on days 90, 110 and 130, day 90 makes no period but
    // sets from to 91. Day 110 then asks for 100 to 110, as 91 is raised to the run's start, and
    // day 130 for 111 to 130. The days after the last assessment need no call.
    for (const int day : days) {
        if (runStart <= day && day <= runEnd)
            List.FindOrCreateToMatch(std::max(from, runStart), day);
        from = day + 1;
    }
}

// Needs the whole-farm periods with their sets and grazed areas in place. Outside a farm there is
// no target and the lines are left as they are.
void TPlan::AddTargetLines()
{
    TFarm* farm = Farm();
    if (!farm)
        return;
    const TTarget& target = farm->Target();
    TFarmPeriodSet& all = *FPeriods->All();
    for (int i = 0; i < all.Count(); ++i) {
        TFarmPeriod& period = *all.Periods(i);
        const int code = period.MonthCode();
        const int before = PrevMonthCode(code);
        const auto monthDays = static_cast<float>(MonthEndDate(code) - MonthStartDate(code) + 1);
        // Taking 1 off the start day makes neighbouring periods meet: in a 30-day month the first
        // ends at 10/30 and the second starts at 10/30. Without it the line would jump between
        // them.
        const float s = static_cast<float>(period.StartDay() - 1) / monthDays;
        const float f = static_cast<float>(period.EndDay()) / monthDays;
        TLandData& land = period.Data().Land();
        const float area = land.GrazeArea().Daily();
        // Interpolates at both ends of the period and turns cover per hectare into a total. With
        // 1500 before, 1800 now, days 11 to 20 of 30 and 50 ha, the start is 1600 * 50 = 80000 and
        // the finish 1700 * 50 = 85000.
        const auto line = [&](TCoverField& Line, float Before, float Now) {
            Line.Start().SetTotal((Before * (1 - s) + Now * s) * area);
            Line.Finish().SetTotal((Before * (1 - f) + Now * f) * area);
        };
        line(land.TargetCover(), target.TargetCover(before), target.TargetCover(code));
        line(land.TargetCoverMin(), target.MinCover(before), target.MinCover(code));
        line(land.TargetCoverMax(), target.MaxCover(before), target.MaxCover(code));
    }
}

// Supplements, accounts, quality issues and the plan's choices of schedule and budget are kept.
void TPlan::Clear()
{
    FBlocks->Clear();
    FCover->Clear();
    FEnterprises->Clear();
}

void TPlan::MoveYear(int Years)
{
    FBlocks->MoveYear(Years);
    FEnterprises->MoveYear(Years);
    FSupps->MoveYear(Years);
}

void TPlan::ClearTempFlags()
{
    for (int i = 0; i < FEnterprises->MobCount(); ++i)
        FEnterprises->Mob(i)->SetTempBool(false);
}

bool TPlan::HasContent() const
{
    return FBlocks->Any() || FEnterprises->Any();
}

// The plan's own name is used only outside a farm. In a farm called Hill with two scenarios, the
// Actual is "Hill" and the other "Hill-Plan"; with one scenario it is just "Hill".
QString TPlan::Caption()
{
    TFarm* farm = Farm();
    const QString name = farm ? farm->Name() : Name();
    if (!farm || farm->Plans().Count() == 1 || IsActual())
        return name;
    return name + QStringLiteral("-Plan");
}

QString TPlan::OverrideLabel() const
{
    return IsActual() ? QStringLiteral("Actual") : QStringLiteral("Override");
}

// There is no test for an unchanged value, so setting the same method again also marks the money
// out of date.
void TPlan::SetCapValMethod(TCapValMethod Value)
{
    TouchFinancial();
    FCapValMethod.SetValue(Value);
}

void TPlan::SetCapValMonthCode(int Value)
{
    TouchFinancial();
    FCapValMonthCode.SetValue(Value);
}

bool TPlan::Active()
{
    TFarm* farm = Farm();
    return farm && farm->Active();
}

// A model without a display set counts as feasible.
QString TPlan::Status()
{
    const TModelPeriodSet* display = Model().Periods().Display();
    return !display || display->Feasible() ? QStringLiteral("Feasible") : QStringLiteral("Not Feasible");
}

bool TPlan::Sustainable()
{
    TFarm* farm = Farm();
    if (!farm || !farm->LongTerm())
        return true;
    const auto [start, finish] = ModelStartFinishCover();
    return CoversInBalance(start, finish);
}

bool TPlan::AnyBySpecies(TSpeciesSet Species) const
{
    for (int i = 0; i < FEnterprises->Count(); ++i)
        if (Species.Contains(FEnterprises->Enterprises(i)->Species()))
            return true;
    return false;
}

// Species come in the order in which they first appear among the enterprises, not in the order of
// their numbers.
QString TPlan::SpeciesList() const
{
    QStringList names;
    for (int i = 0; i < FEnterprises->Count(); ++i) {
        const QString name = SpeciesAsString(FEnterprises->Enterprises(i)->Species());
        if (!names.contains(name))
            names << name;
    }
    return names.join(QLatin1Char('/'));
}

float TPlan::GetMaxSupplyDemand(TAreaDenom ADenom)
{
    // The model periods are copies of the whole-farm farm periods: the
    // same index is the same days.
    return SupplyDemandPeak(*FModel->Periods().All(), *FPeriods->All(), ADenom);
}

// The limit itself is outside: 1500 and 1519 are in balance, 1500 and 1520 are not.
bool TPlan::CoversInBalance(float Start, float Finish)
{
    return std::fabs(Start - Finish) < 20;
}

std::pair<float, float> TPlan::ModelStartFinishCover()
{
    // The periods themselves, not the set's record: the long-term run reads
    // this between its cycles, while the periods change.
    const TModelPeriodSet& all = *FModel->Periods().All();
    // The 0 and 0 returned without periods count as in balance in CoversInBalance, so Sustainable
    // is true for such a plan.
    if (!all.Any())
        return {0, 0};
    return {all.First()->Data().Pasture().StartCover(), all.Last()->Data().Pasture().FinishCover()};
}

float TPlan::MaxAdjustedGrowthRate(int MonthCode)
{
    const TCompoundField& growth = FPeriods->MonthsByCode(MonthCode, 0)->Data().Land().PGRAdjusted();
    return std::max(growth.Start().DailyPerGrazeHa(), growth.Finish().DailyPerGrazeHa());
}

// A value exactly on a ten still moves up a step: 87 gives 90, but 90 gives 100. Anything below 80
// gives 80.
int TPlan::GrowthAxisTop(float Largest)
{
    return std::max(80, 10 * static_cast<int>(std::trunc(Largest / 10)) + 10);
}

int TPlan::PGRAxisRange()
{
    float largest = 0;
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        // Month codes are stepped with NextMonthCode rather than by adding 1, so the walk does not
        // depend on codes being consecutive numbers. Without a calendar the largest rate stays 0
        // and the axis ends at 80.
        for (int i = 0, code = display.Start1Code(); i < display.Count(); ++i, code = NextMonthCode(code))
            largest = std::max(largest, MaxAdjustedGrowthRate(code));
    }
    return GrowthAxisTop(largest);
}

// The order of these calls is the file format and ReadStream has to follow it step by step. A new
// field needs a place in both methods and a version test in the reader. FShow is not stored.
void TPlan::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    FUnlocked.WriteStream(Stream);
    FIsActual.WriteStream(Stream);
    FIsPlan.WriteStream(Stream);
    FCurrent.WriteStream(Stream);
    FSchedule.WriteStream(Stream);
    FBlocks->WriteStream(Stream);
    FCover->WriteStream(Stream);
    FEnterprises->WriteStream(Stream);
    FSupps->WriteStream(Stream);
    FQA->WriteStream(Stream);
    // The 6.3.71 program knows no store valuation: the plan itself changes,
    // undoably, so that what is saved is what the document holds.
    if (SaveAs6371 && CapValMethod() == cmStore)
        FCapValMethod.SetValue(cmStoreFixed);
    FCapValMethod.WriteStream(Stream);
    // ReadStream looks for the month code only above version 6385, so writing it for the older
    // format would shift everything that follows.
    if (!SaveAs6371)
        FCapValMonthCode.WriteStream(Stream);
    FExpenses.WriteStream(Stream);
    FSharing.WriteStream(Stream);
    FAccounts->WriteStream(Stream);
    FFutureExpansion1.WriteStream(Stream);
    FFutureExpansion2.WriteStream(Stream);
    for (TUndoObject* milk : std::initializer_list<TUndoObject*>{&FActualMilk, &FActualMilkFat,
                                                                 &FActualMilkProtein, &FUseActualMilk})
        milk->WriteStream(Stream);
    FOverseer->WriteStream(Stream);
}

// Each test on the version tells whether a part is in the stream at all. Reading a part that an
// old file lacks, or passing over one it has, would put all later reads at the wrong place. Parts
// missing from old files are given a default or converted from other data.
void TPlan::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    TFarm* farm = Farm();
    if (v > 6111) {
        TFarmObject::ReadStream(Stream);
        FUnlocked.ReadStream(Stream);
    }
    // Such old files carry data of the farm inside the plan, so it is read here into the farm's
    // own objects.
    if (v < 5600 && farm) {
        farm->RuveloNotUsed().ReadStream(Stream);
        farm->General().ReadStream(Stream);
    }
    if (v < 6112 && farm) {
        farm->DressingOut().ReadStream(Stream);
        farm->Pastures().ReadStream(Stream);
        farm->Schedules().ReadStream(Stream);
        farm->Feeds().ReadStream(Stream);
    }
    // Comes after the old files' schedules have been read into the farm and before either pointer
    // is read or resolved against these lists.
    FSchedule.SetDataList(SchedulesList());
    FExpenses.SetDataList(ExpensesList());
    if (v > 6111) {
        FIsActual.ReadStream(Stream);
        FIsPlan.ReadStream(Stream);
        FCurrent.ReadStream(Stream);
        FSchedule.ReadStream(Stream);
        FSchedule.Resolve();
    } else {
        TUndoList* schedules = SchedulesList();
        // Files this old name no schedule, so the farm's first one is chosen, or none if the list
        // is empty.
        FSchedule.SetValue(schedules && schedules->Any() ? schedules->Items(0) : nullptr);
    }
    FBlocks->ReadStream(Stream);
    if (v > 6133)
        FCover->ReadStream(Stream);
    FEnterprises->ReadStream(Stream);
    // Files up to 6121 have no supplement list and it is made from the rations instead. Those
    // belong to the mobs, so the enterprises must have been read by now.
    if (v > 6121)
        FSupps->ReadStream(Stream);
    else
        FSupps->ConvertFromRations();
    if (v > 6212)
        FQA->ReadStream(Stream);
    if (v > 6308) {
        FCapValMethod.ReadStream(Stream);
        // CapValMethod() casts the stored byte to the enum unchecked, so a value beyond the last
        // method is caught here.
        if (FCapValMethod.Value() > cmStore)
            TStream::Damaged(QStringLiteral("a capital valuation method is none"));
    } else {
        FCapValMethod.SetValue(cmTax);
    }
    if (v > 6385) {
        FCapValMonthCode.ReadStream(Stream);
        // 0 is what a plan outside a farm holds.
        if (FCapValMonthCode.Value() != 0 && !IsValidMonthCode(FCapValMonthCode.Value()))
            TStream::Damaged(
                QStringLiteral("capital is valued in the month code %1").arg(FCapValMonthCode.Value()));
    } else
        FCapValMonthCode.SetValue(LastRunMonthCode());
    if (v > 6336) {
        FExpenses.ReadStream(Stream);
        FExpenses.Resolve();
        FSharing.ReadStream(Stream);
        // No list holds sharing arrangements: a stored index names none.
        FSharing.SetValue(nullptr);
    }
    // The version limits do not rise steadily from here on: the expenses and sharing came in at a
    // later version than the accounts but stand before them in the stream. Keep the stream's
    // order, not that of the versions.
    if (v > 6305) {
        FAccounts->ReadStream(Stream);
        FFutureExpansion1.ReadStream(Stream);
        FFutureExpansion2.ReadStream(Stream);
    }
    if (v > 6345) {
        for (TUndoObject* milk : std::initializer_list<TUndoObject*>{&FActualMilk, &FActualMilkFat,
                                                                     &FActualMilkProtein, &FUseActualMilk})
            milk->ReadStream(Stream);
    }
    if (v > 6361)
        FOverseer->ReadStream(Stream);
    // The blocks' end covers of files before 6384 become cover events.
    if (ReadingFileVersion < 6384)
        FBlocks->ConvertCovers();
    // Done last, when the mobs of all enterprises have been read.
    if (v < 6387)
        for (int i = 0; i < FEnterprises->MobCount(); ++i)
            FEnterprises->Mob(i)->ConvertDisposeEvents();
}

// The fallback is only returned, not stored. If a deleted schedule comes back into the farm's
// list, it is the chosen one again. Outside a farm the stored choice is returned without a check.
TPrice* TPlan::Schedule()
{
    auto* chosen = static_cast<TPrice*>(FSchedule.Value());
    TFarm* farm = Farm();
    if (!farm)
        return chosen;
    const TPriceList& schedules = farm->Schedules();
    // A schedule deleted since it was chosen is chosen no more.
    if (chosen && schedules.IndexOf(chosen) >= 0)
        return chosen;
    return schedules.Any() ? schedules.Prices(0) : nullptr;
}

void TPlan::SetSchedule(TPrice* Value)
{
    // Compares with the stored choice, not with what Schedule() falls back to, so picking the
    // farm's first schedule explicitly still stores it.
    if (Value == FSchedule.Value())
        return;
    FSchedule.SetValue(Value);
    TouchFinancial();
}

TDairyShare* TPlan::Sharing() const
{
    return static_cast<TDairyShare*>(FSharing.Value());
}

void TPlan::SetSharing(TDairyShare* Value)
{
    if (Value == FSharing.Value())
        return;
    FSharing.SetValue(Value);
    TouchFinancial();
}

// Follows the same rule as Schedule(): a stored set counts only while it is in the farm's list,
// and falling back to the first does not alter the choice.
TExpenses* TPlan::Expenses()
{
    auto* chosen = static_cast<TExpenses*>(FExpenses.Value());
    TFarm* farm = Farm();
    if (!farm)
        return chosen;
    const TExpensesList& sets = farm->Expenses();
    // A set deleted since it was chosen is chosen no more.
    if (chosen && sets.IndexOf(chosen) >= 0)
        return chosen;
    return sets.Any() ? sets.Expenses(0) : nullptr;
}

void TPlan::SetExpenses(TExpenses* Value)
{
    if (Value == FExpenses.Value())
        return;
    FExpenses.SetValue(Value);
    TouchFinancial();
}

TPlan* GetPlanOf(TUndoObject* Object)
{
    return Object ? Object->Ancestor<TPlan>() : nullptr;
}

float SupplyDemandPeak(const TModelPeriodSet& Model, const TFarmPeriodSet& Farm, TAreaDenom ADenom)
{
    // Starting at 0 keeps the result from going negative when net growth is below zero in every
    // period.
    float largest = 0;
    // Periods are paired by index, so both sets must be cut at the same days. Should one be
    // longer, its surplus is left out.
    for (int i = 0; i < std::min(Model.Count(), Farm.Count()); ++i) {
        const TCompoundField& growth = Model.Periods(i)->Data().Feed().NetGrowthStdDM();
        const TDMField& dm = Farm.Periods(i)->Data().StockOnFarm().DM();
        // The pasture model writes net growth as the period's total only,
        // and the plots draw a month's total supply: the period's own
        // figures count beside those at its ends.
        largest = std::max({largest, growth.Start().DailyPerHa(ADenom) + dm.Supp().Start().DailyPerHa(ADenom),
                            growth.Finish().DailyPerHa(ADenom) + dm.Supp().Finish().DailyPerHa(ADenom),
                            growth.DailyPerHa(ADenom) + dm.Supp().DailyPerHa(ADenom),
                            dm.Demand().Start().DailyPerHa(ADenom), dm.Demand().Finish().DailyPerHa(ADenom)});
    }
    return largest;
}

TPlanList::TPlanList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TPlan>()) {}

// The new plan is marked neither Plan nor Actual, as its constructor clears both flags. Plan() and
// Actual() do not find it until Normalise or a caller sets one.
TPlan* TPlanList::AddItem()
{
    TPlan* plan = TTypedList::AddItem();
    plan->SetName(QStringLiteral("Plan"));
    UpdateCurrentIsNull();
    return plan;
}

void TPlanList::UpdateCurrentIsNull()
{
    TFarm* farm = Farm();
    if (!farm)
        return;
    if (TCalendar* calendar = Cal())
        calendar->SetCurrentIsNull(farm->LongTerm() || !farm->IsRuvelo());
}

// Goes by the flag, not the position, and returns the first match. Code that needs a result calls
// Normalise first.
TPlan* TPlanList::Plan() const
{
    for (int i = 0; i < Count(); ++i)
        if (Plans(i)->IsPlan())
            return Plans(i);
    return nullptr;
}

TPlan* TPlanList::Actual() const
{
    for (int i = 0; i < Count(); ++i)
        if (Plans(i)->IsActual())
            return Plans(i);
    return nullptr;
}

TPlan* TPlanList::ActualOrPlan() const
{
    TPlan* actual = Actual();
    return actual ? actual : Plan();
}

void TPlanList::LockAll(bool Value)
{
    for (int i = 0; i < Count(); ++i)
        Plans(i)->SetLocked(Value);
}

// Gives the roles by position, whatever flags the items had before. An empty list gets its first
// plan here, so Plan() is never nullptr afterwards; Actual() is certain only when both scenarios
// are asked for.
void TPlanList::Normalise(bool EnsureBothExist)
{
    if (!Any())
        AddItem();
    TPlan* plan = Plans(0);
    plan->SetName(QStringLiteral("Plan"));
    plan->SetIsPlan(true);
    plan->SetIsActual(false);
    if (Count() == 1 && EnsureBothExist) {
        // ReadStream picks its fields by ReadingFileVersion, so the copy is made under the current
        // version even if a file of an older one is being read.
        TReadingVersionScope version(CurrentFileVersion);
        AddItem()->Assign(*plan);
    }
    // Also needed right after the copy above, which has taken over the Plan's flags and name.
    if (Count() > 1) {
        TPlan* actual = Plans(1);
        actual->SetName(QStringLiteral("Actual"));
        actual->SetIsPlan(false);
        actual->SetIsActual(true);
    }
    // Comes last because it overrides the names set above: a single scenario ends up as "Farm",
    // not "Plan".
    UpdateNames();
}

void TPlanList::UpdateNames()
{
    if (Count() == 1) {
        Plans(0)->SetName(QStringLiteral("Farm"));
    } else if (Count() == 2) {
        Plans(0)->SetName(QStringLiteral("Plan"));
        Plans(1)->SetName(QStringLiteral("Actual"));
    }
}

void TPlanList::CopyActualToPlan()
{
    TBusyCursorScope busy;
    // Makes sure that both scenarios exist, which is why Plan() and Actual() are used untested
    // below. If there was no Actual, it is made from the Plan first.
    Normalise(true);
    TReadingVersionScope version(CurrentFileVersion);
    TPlan* plan = Plan();
    plan->Assign(*Actual());
    // Assign has copied the Actual's flags and name too. Until they are set back, both scenarios
    // count as the Actual and Plan() would find none, so the pointer is fetched before the copy.
    plan->SetIsPlan(true);
    plan->SetIsActual(false);
    plan->SetName(QStringLiteral("Plan"));
    // The copied transfers name their ends; linking finds them in the Plan.
    if (TFarmData* root = Ancestor<TFarmData>())
        root->ResolveAllTransfers();
}

// Scenarios without a set are passed over, and the result is 0 if none has one.
float TPlanList::MaxCover() const
{
    float largest = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TModelPeriodSet* all = Plans(i)->Model().Periods().All())
            largest = std::max(largest, all->MaxCover());
    return largest;
}

float TPlanList::MaxPGR() const
{
    float largest = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TFarmPeriodSet* shown = Plans(i)->Periods().Display())
            largest = std::max(largest, shown->MaxDailyPGR());
    return largest;
}

void TPlanList::CopyPlanToActual()
{
    TBusyCursorScope busy;
    Normalise(true);
    TReadingVersionScope version(CurrentFileVersion);
    // Fetched before the copy, as the copied flags make this scenario a second Plan until the
    // lines below set them back.
    TPlan* actual = Actual();
    actual->Assign(*Plan());
    actual->SetIsPlan(false);
    actual->SetIsActual(true);
    actual->SetName(QStringLiteral("Actual"));
}
