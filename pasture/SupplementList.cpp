/*
 * Holds the supplements of one plan and adds up what they feed out, cost, earn and tie up in
 * capital, by month or over the display range. An edit reaches NotifyChange, which discards the
 * mob demand sums and touches the plan; UpdateForRun raises FRefreshing first, so the supplements
 * it adds or deletes do not touch the plan in turn. Demand questions pass through
 * CalculateMobDemands, which fills FMobDemand once and leaves it until the flag drops. Crops,
 * rations and extended months all come in through FindOrCreateByFeed, which keeps them to one
 * supplement a feed.
 */
#include "pasture/SupplementList.h"

#include "core/app/FlagScope.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/farm/Recovery.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/FileVersion.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Ration.h"

#include <algorithm>
#include <vector>

namespace {

int MonthDays(int Code)
{
    return RoundDays(MonthEndDate(Code) - MonthStartDate(Code) + 1);
}

} // namespace

TSupplementList::TSupplementList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TSupplement>()) {}

TSupplementList::~TSupplementList() = default;

TPlan* TSupplementList::Plan() const
{
    return GetPlanOf(const_cast<TSupplementList*>(this));
}

TSupplement* TSupplementList::AddItem()
{
    TSupplement* supplement = TTypedList::AddItem();
    NotifyChange();
    return supplement;
}

// Feeds are compared by address, not by name, and the first match in list order wins. A null Feed
// finds the first supplement that has no feed.
TSupplement* TSupplementList::FindByFeed(const TFeed* Feed) const
{
    for (int i = 0; i < Count(); ++i)
        if (Supps(i)->Feed() == Feed)
            return Supps(i);
    return nullptr;
}

TSupplement* TSupplementList::FindOrCreateByFeed(TFeed* Feed)
{
    if (TSupplement* found = FindByFeed(Feed))
        return found;
    TSupplement* supplement = AddItem();
    supplement->SetFeed(Feed);
    if (Feed)
        supplement->SetName(Feed->Name());
    return supplement;
}

bool TSupplementList::BeingFed(const TFeed* Feed)
{
    TSupplement* supplement = FindByFeed(Feed);
    return supplement && supplement->BeingFed();
}

bool TSupplementList::BeingProduced(const TFeed* Feed)
{
    TSupplement* supplement = FindByFeed(Feed);
    return supplement && supplement->BeingProduced();
}

bool TSupplementList::InUse(const TFeed* Feed)
{
    TSupplement* supplement = FindByFeed(Feed);
    return supplement && !supplement->IsEmpty();
}

bool TSupplementList::DisplayInUse(const TFeed* Feed)
{
    TSupplement* supplement = FindByFeed(Feed);
    return supplement && !supplement->IsDisplayEmpty();
}

void TSupplementList::CalculateMobDemands()
{
    if (FMobDemandsIntact)
        return;
    FMobDemand.clear();
    const TPlan* plan = Plan();
    const TCalendar* calendar = Cal();
    // Without a plan or a calendar the map stays empty but still counts as worked out, so
    // MobDemand gives 0 for every month until the flag is dropped again.
    if (plan && calendar) {
        const TEnterpriseList& enterprises = plan->Enterprises();
        const TMonthRange& run = calendar->Run();
        const int mobs = enterprises.MobCount();
        // Month codes are not consecutive numbers across a year end, 201212 being followed by
        // 201301, so NextMonthCode steps the code while i counts the months.
        for (int i = 0, code = run.Start1Code(); i < run.Count(); ++i, code = NextMonthCode(code)) {
            float demand = 0;
            for (int m = 0; m < mobs; ++m)
                demand += enterprises.Mob(m)->MonthFigures(code).TotalDM;
            FMobDemand[code] = demand;
        }
    }
    FMobDemandsIntact = true;
}

float TSupplementList::MobDemand(int Code)
{
    CalculateMobDemands();
    const auto found = FMobDemand.find(Code);
    return found == FMobDemand.end() ? 0 : found->second;
}

float TSupplementList::PctOfDemand(int Code)
{
    if (Count() == 0)
        return 0;
    const float demand = MobDemand(Code);
    // With 5000 kg utilised against a demand of 20000 kg the answer is 25. The test on demand also
    // keeps a month without stock from dividing by zero.
    return demand > 0 ? FedOutStdDM(Code, true) * 100 / demand : 0;
}

float TSupplementList::FedOutStdDM(int Code, bool Utilised) const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (Supps(i)->Feed())
            sum += Supps(i)->FedOutStdDM(Code, Utilised);
    return sum;
}

float TSupplementList::DailyDMPerHa(int Code)
{
    const TPlan* plan = Plan();
    const float area = plan ? plan->TotalArea() : 0;
    if (area <= 0 || !IsValidMonthCode(Code) || YearOfCode(Code) == 0)
        return 0;
    // 6000 kg fed out on 100 ha in a 30-day month gives 2 kg per ha and day.
    return FedOutStdDM(Code, false) / (area * static_cast<float>(MonthDays(Code)));
}

float TSupplementList::MaxDemand()
{
    CalculateMobDemands();
    float largest = 0;
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        for (int i = 0, code = display.Start1Code(); i < display.Count(); ++i, code = NextMonthCode(code))
            largest = std::max(largest, MobDemand(code));
    }
    return largest;
}

// A supplement without a feed counts here but in no class of CostByClass, so the classes can add
// up to less than this total.
float TSupplementList::Cost()
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Supps(i)->Periods().Display()->Cost();
    return sum;
}

float TSupplementList::CostByClass(TFeedClass FeedClass)
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TFeed* feed = Supps(i)->Feed(); feed && feed->FeedClass() == FeedClass)
            sum += Supps(i)->Periods().Display()->Cost();
    return sum;
}

float TSupplementList::Income()
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Supps(i)->Periods().Display()->SellIncome();
    return sum;
}

float TSupplementList::IncomeByClass(TFeedClass FeedClass)
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TFeed* feed = Supps(i)->Feed(); feed && feed->FeedClass() == FeedClass)
            sum += Supps(i)->Periods().Display()->SellIncome();
    return sum;
}

float TSupplementList::DMSold()
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Supps(i)->DMSold();
    return sum;
}

// Each supplement's month is added to the record of its feed class. NonCashCrop is filled in two
// parts: capital, income and DM sold inside the loop, the four cost fields after it. A field must
// be added in one place only, or it counts double.
TFeedMoney TSupplementList::MonthMoney(int Code)
{
    TFeedMoney money;
    TFarm* farm = Farm();
    const float rate = farm ? farm->Prices().InterestRate() : 0;
    const int days = IsValidMonthCode(Code) && YearOfCode(Code) > 0 ? MonthDays(Code) : 0;
    for (int i = 0; i < Count(); ++i) {
        TSupplement& supplement = *Supps(i);
        const TFeed* feed = supplement.Feed();
        const TFeedRecord which = feed ? FeedRecordOf(feed->FeedClass()) : frNone;
        if (which == frNone)
            continue;
        const TSuppPeriodSet& month = *supplement.Periods().MonthsByCode(Code, 0);
        TFeedClassMoney& record = money.Record(which);
        record.CapValStart += month.OpenCapValue();
        record.CapValEnd += month.CloseCapValue();
        record.Income += month.SellIncome();
        record.Cost += month.TotCost();
        record.DMSold += month.DMSold();
        record.ProdCost1 += month.ProdCost();
        record.RegrassingCost += month.RegrassingCost();
        record.BuyCost += month.BuyCost();
        if (which != frCashCrop) {
            money.NonCashCrop.CapValStart += month.OpenCapValue();
            money.NonCashCrop.CapValEnd += month.CloseCapValue();
            money.NonCashCrop.Income += month.SellIncome();
            money.NonCashCrop.DMSold += month.DMSold();
        }
        // Interest is assigned, not added to, because the capital it is worked out from keeps
        // growing from one supplement to the next; the pass of the last counted supplement leaves
        // the figure for the full totals.
        for (TFeedClassMoney& each : money.Records)
            each.Interest = FeedInterest(each.CapValStart, each.CapValEnd, rate, days);
    }
    // The costs of every feed but cash crops.
    for (const TFeedRecord which : {frConservation, frFeedCrop, frBoughtFeed}) {
        const TFeedClassMoney& record = money.Record(which);
        money.NonCashCrop.BuyCost += record.BuyCost;
        money.NonCashCrop.ProdCost1 += record.ProdCost1;
        money.NonCashCrop.RegrassingCost += record.RegrassingCost;
        money.NonCashCrop.Cost += record.Cost;
    }
    return money;
}

void TSupplementList::IncludeCrops()
{
    TPlan* plan = Plan();
    if (!plan)
        return;
    TBlockList& blocks = plan->Blocks();
    for (int b = 0; b < blocks.Count(); ++b) {
        const TCropList& crops = blocks.Blocks(b)->Crops();
        for (int c = 0; c < crops.Count(); ++c)
            if (TFeed* feed = crops.Crops(c)->Feed())
                FindOrCreateByFeed(feed);
    }
}

// Works from the end because a deletion shifts the items after it, which have been checked by
// then. FNoPurge is not consulted here, unlike in PurgeEmptySupplements.
void TSupplementList::PurgeEmptySupplementOf(const TFeed* Feed)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Supps(i)->Feed() == Feed && Supps(i)->IsEmpty() && !Supps(i)->Marked())
            DeleteItem(i);
}

void TSupplementList::Refresh()
{
    UpdateForRun(true);
}

void TSupplementList::UpdateForRun()
{
    UpdateForRun(false);
}

// Adds the crops' feeds, deletes supplements without a feed, then purges if asked. The inner block
// ends the refreshing state before FIntact is set; TouchAll is what clears FIntact again.
void TSupplementList::UpdateForRun(bool Purge)
{
    {
        TFlagScope refreshing(FRefreshing);
        IncludeCrops();
        for (int i = Count() - 1; i >= 0; --i)
            if (!Supps(i)->Feed())
                DeleteItem(i);
        if (Purge)
            PurgeEmptySupplements();
        FMobDemandsIntact = false;
    }
    FIntact = true;
}

std::vector<TSupplement*> TSupplementList::PurgeableSupplements()
{
    std::vector<TSupplement*> purgeable;
    if (FNoPurge)
        return purgeable;
    for (int i = 0; i < Count(); ++i)
        if (Supps(i)->IsEmpty() && !Supps(i)->Marked())
            purgeable.push_back(Supps(i));
    return purgeable;
}

void TSupplementList::PurgeEmptySupplements()
{
    // The pointers are gathered before the first deletion and each index is looked up afresh,
    // because deleting one supplement moves those behind it.
    for (TSupplement* supplement : PurgeableSupplements())
        DeleteItem(IndexOf(supplement));
}

// Deletes the feed's supplements whether or not they are empty or marked, and regardless of
// FNoPurge.
void TSupplementList::PurgeSupplementForFeed(const TFeed* Feed)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Supps(i)->Feed() == Feed)
            DeleteItem(i);
}

void TSupplementList::TouchAll()
{
    FIntact = false;
    FMobDemandsIntact = false;
    for (int i = 0; i < Count(); ++i)
        Supps(i)->Periods().Touch();
}

void TSupplementList::UnmarkAll()
{
    for (int i = 0; i < Count(); ++i)
        Supps(i)->SetMarked(false);
}

// Codes order by date as plain integers, year before month, so DropAfter(201306) keeps June 2013
// and drops from July on. The sums that stay are unaffected, so the intact flag is left alone.
void TSupplementList::DropAfter(int Code)
{
    std::erase_if(FMobDemand, [Code](const auto& Item) { return Item.first > Code; });
    for (int i = 0; i < Count(); ++i)
        Supps(i)->DropAfter(Code);
}

void TSupplementList::DropBefore(int Code)
{
    std::erase_if(FMobDemand, [Code](const auto& Item) { return Item.first < Code; });
    for (int i = 0; i < Count(); ++i)
        Supps(i)->DropBefore(Code);
}

void TSupplementList::MoveYear(int Years)
{
    for (int i = 0; i < Count(); ++i)
        Supps(i)->MoveYear(Years);
}

// Expects the run to have grown already: its last Months months are taken to be the new ones. Does
// nothing without a template, a farm or either calendar.
void TSupplementList::Extend(int Months)
{
    TSupplementList* source = FExtendTemplate;
    TFarm* farm = Farm();
    const TCalendar* calendar = Cal();
    const TCalendar* sourceCalendar = source ? source->Cal() : nullptr;
    if (!source || !farm || !calendar || !sourceCalendar)
        return;
    const TMonthRange& run = calendar->Run();
    // The template may be this list: its supplements are taken aside, as
    // the copies may add to the list.
    std::vector<TSupplement*> sources;
    for (int i = 0; i < source->Count(); ++i)
        if (source->Supps(i)->Feed())
            sources.push_back(source->Supps(i));
    // A run extended by 12 to 60 months takes k from 48 to 59. When Months exceeds the run, k
    // starts at 0 instead of a negative offset.
    for (int k = std::max(run.Count() - Months, 0); k < run.Count(); ++k) {
        const int code = AddMonthsToCode(run.Start1Code(), k);
        // When the template is this list and the run grew by a year, the last such month is the
        // new one itself, so the second-last is the month to copy.
        const TMonth* like = sourceCalendar->Run().SecondLastByCalMonth(MonthOfCode(code));
        if (!like)
            continue;
        const int likeCode = like->Code();
        for (TSupplement* from : sources) {
            TSupplement* to = FindOrCreateByFeed(farm->Feeds().FindOrCreateMatch(*from->Feed()));
            if (const float fed = from->FedOut(likeCode, false); fed > 0)
                to->SetFedOut(code, false, fed);
            to->SetBought(code, from->Bought(likeCode));
            to->SetSold(code, from->Sold(likeCode));
        }
    }
    Refresh();
}

// Adds to the amounts already fed out, so mobs and half months that share a feed and month sum up,
// and a second call would count the rations twice.
void TSupplementList::ConvertFromRations()
{
    TPlan* plan = Plan();
    if (!plan || !Cal())
        return;
    const TEnterpriseList& enterprises = plan->Enterprises();
    for (int i = 0; i < enterprises.MobCount(); ++i) {
        TMob* mob = enterprises.Mob(i);
        for (int j = 0; j < TMob::RationCount; ++j) {
            TRation& ration = mob->Rations(j);
            const int code = ration.MonthCode();
            const int halfMonth = ration.CalHm();
            // An odd half month is the first 15 days and an even one the rest: 16 days in a 31-day
            // month, 13 in a February of 28.
            const int days = halfMonth % 2 == 1 ? 15 : MonthDays(code) - 15;
            const float number = ration.Figures().AvgNumber;
            for (int k = 0; k < ration.Count(); ++k) {
                TRationItem& item = *ration.RationItem(k);
                // A line without a feed would make a supplement that the
                // next refresh deletes.
                TFeed* feed = item.Feed();
                if (!feed)
                    continue;
                TSupplement* supplement = FindOrCreateByFeed(feed);
                // An amount of 2 per head for 300 head over 15 days adds 9000 to the month.
                supplement->SetFedOut(code, false,
                                      supplement->FedOut(code, false) +
                                          item.AmountPerHead() * number * static_cast<float>(days));
            }
        }
    }
}

void TSupplementList::NotifyChange()
{
    FMobDemandsIntact = false;
    if (FRefreshing)
        return;
    if (TPlan* plan = Plan())
        plan->TouchAll();
    TTypedList::NotifyChange();
}

void TSupplementList::Undo(TDateTime BackTo)
{
    TTypedList::Undo(BackTo);
    // What the undone values gave is computed again.
    TouchAll();
}

void TSupplementList::WriteStream(TStream& Stream)
{
    // The automatic backup writes the farm as it stands: a supplement made a
    // moment ago and not filled in yet stays.
    if (!WritingBackup)
        PurgeEmptySupplements();
    TTypedList::WriteStream(Stream);
}

qint64 TSupplementList::MinItemBytes() const
{
    // A field counts only where the file version being read stores it. From 6208 on an item takes
    // at least 4 + 8 + 12 = 24 bytes; before 6124, with twelve amounts and one extra field, 48 +
    // 12 + 4 = 64.
    const int v = ReadingFileVersion;
    // Fed out: a month array's count, or twelve amounts.
    qint64 bytes = v >= 6136 ? 4 : 12 * 4;
    if (v > 6202)
        bytes += 2 * 4; // bought and sold
    bytes += 4 + 2 * 4; // feed, opening and closing stock
    if (v < 6208)
        bytes += 4;
    if (v > 6123 && v < 6208)
        bytes += 4;
    return bytes;
}
