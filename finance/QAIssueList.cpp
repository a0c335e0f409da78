/*
 * Runs quality checks over a farm plan and keeps the issues they raise, along with the list of
 * issues marked as ignored. FillIssues drives the work: it clears the old issues, sets the state
 * the checks share (the plan-versus-actual flag, the current month and the displayed month codes)
 * and then calls the checks, which add issues through Add. An issue is known by its type number
 * followed by its object's name, and the exceptions hold that same text. Only the exceptions are
 * streamed; the issues are built afresh on each run.
 */
#include "finance/QAIssueList.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/remote/RemoteMob.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Weight.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/Feed.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Crop.h"

#include <array>
#include <functional>
#include <stdexcept>

namespace {

// Indexed by the issue type's value, so the order must match the enumeration. The same number
// begins each saved exception, so moving or inserting a type would also make stored exceptions
// point to other issues.
const std::array<const char*, QAIssueTypeCount> Captions = {
    "Actual covers are missing for at least two adjacent months.",
    "At least one month has a zero pasture growth rate.",
    "July pasture growth rate is higher than August.",
    "June pasture growth rate is higher than May.",
    "Feed crop is being purchased.",
    "Supplements comprise more than 70% of total demand in some months.",
    "Mob is not shorn.",
    "Liveweight profile has a \"see-saw\" pattern in at least 3 consecutive months.",
    "Ewes are losing more than 85 g/d body weight.",
    "Ewes are gaining more than 15 g/d body weight in July or August. (Is this likely?)",
    "Cows are losing more than 1 kg/d body weight.",
    "Cows are gaining more than 100 g/d body weight in July or August.",
    "Mob is gaining more than 2 kg/d body weight.",
    "Actual weight is > 5% different from profile.",
    "One or more sales has no actual data.",
    "Actual sale weight is > 7% different from model.",
    "Actual sale price is > 3x different from default price.",
    "One or more purchases has no actual data.",
    "Actual purchase price is > 3x different from default price.",
    "Off-Farm transfers (for non-grazer sheep mobs) are not balanced by an equal number of On-Farm "
    "transfers.",
    "Off-Farm transfers (for non-grazer beef mobs) are not balanced by an equal number of On-Farm transfers.",
    "Off-Farm transfers (for non-grazer deer mobs) are not balanced by an equal number of On-Farm transfers.",
    "No grazing income/cost.",
    "Weaned offspring have no destination mob.",
    "No actual scanning data.",
    "No actual birth numbers.",
    "No actual weaning numbers.",
    "No actual scanning numbers (pregnancy calculated from model).",
    "No actual birth numbers (births calculated from losses).",
    "No actual weaning numbers (weaning calculated from losses).",
    "Enterprise income/kgDM too low.",
    "Enterprise Income/kgDM too high.",
    "Nothing eaten.",
    "Grazing mob has no contract.",
    "Total crop area exceeds block area at some point.",
    "Transfer destination farm not loaded.",
    "Transfer destination enterprise not found.",
    "Transfer destination mob not found.",
    "Transfer source farm not loaded.",
    "Transfer source enterprise not found.",
    "Transfer source mob not found.",
};

// The gap between a month's gain and its neighbours' beyond which a mob's
// profile see-saws, kg a day. None is set for dairy mobs, which are not
// checked.
constexpr float SeeSawLimit[SpeciesCount] = {0.06f, 0.5f, 0.1f, 0};

// The stock revenue per kg DM eaten, in dollars, outside which an
// enterprise's income is flagged. None is set for dairy enterprises.
struct TIncomeLimits
{
    // False makes CheckEnterprise return before it compares, so the two zero limits of that row
    // are not used.
    bool Set;
    double Low;
    double High;
};
// Indexed by species, so the rows must stay in the order of that enumeration, as must those of
// SeeSawLimit.
constexpr TIncomeLimits IncomeLimits[SpeciesCount] = {
    {true, 0.07, 0.2}, {true, 0.05, 0.18}, {true, 0.08, 0.3}, {false, 0, 0}};

// Goes enterprise by enterprise in list order, which is also the order in which a check's issues
// appear.
void ForEachMob(TPlan& Plan, const std::function<void(TMob&)>& Visit)
{
    TEnterpriseList& enterprises = Plan.Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m)
            Visit(*mobs.Mobs(m));
    }
}

// The mob's switched-on events of the displayed months.
void ForEachEvent(TMob& Mob, const std::function<void(TMobEvent&)>& Visit)
{
    // The displayed set is built from the event list, so a stale one is rebuilt before it is
    // walked; otherwise the checks would judge old events.
    TEventList& list = Mob.Events();
    if (list.SetsStale())
        list.RefreshSets();
    const TEventSet& events = list.Display();
    for (int i = 0; i < events.Count(); ++i)
        if (!events.Events(i)->IsNull())
            Visit(*events.Events(i));
}

// The limits themselves count as inside: with 0.3 and 3, a ratio of 3 passes and 3.1 does not.
bool OutsideRatio(double Ratio, double Low, double High)
{
    return Ratio < Low || Ratio > High;
}

} // namespace

// TQAIssue

QString TQAIssue::CaptionOf(int IssueType)
{
    // A number outside the table gives "?" instead of reading past its end.
    if (IssueType < 0 || IssueType >= QAIssueTypeCount)
        return QStringLiteral("?");
    return QString::fromLatin1(Captions[static_cast<std::size_t>(IssueType)]);
}

// Type 6 on a mob named "Ewes" gives "6Ewes". This text is the key into the exceptions, so once an
// object is renamed its old exceptions no longer match.
QString TQAIssue::AsString() const
{
    return QString::number(static_cast<int>(FIssueType)) + FObjectName;
}

QString TQAIssue::Caption() const
{
    return CaptionOf(FIssueType);
}

// Looked up by text at each call, not stored in the issue. Two issues of the same type and name
// are therefore ignored together, and an issue without a parent list is not ignored.
bool TQAIssue::Ignore() const
{
    return FParent && FParent->Exceptions().IndexOfString(AsString()) >= 0;
}

void TQAIssue::SetIgnore(bool Value)
{
    if (!FParent)
        return;
    TUndoStringList& exceptions = FParent->Exceptions();
    const QString text = AsString();
    if (Value) {
        // Keeps a single copy of the text, however often the issue is marked.
        if (exceptions.IndexOfString(text) < 0)
            exceptions.Add(text);
        return;
    }
    // Removes each copy of the text, searching again after every deletion because the indexes have
    // shifted.
    for (int i = exceptions.IndexOfString(text); i >= 0; i = exceptions.IndexOfString(text))
        exceptions.DeleteItem(i);
}

// TQAIssueList

TQAIssueList::TQAIssueList(TUndoObject* AParent) : TUndoObject(AParent), FExceptions(this) {}

TQAIssueList::~TQAIssueList() = default;

void TQAIssueList::ReadStream(TStream& Stream)
{
    FExceptions.ReadStream(Stream);
}

void TQAIssueList::WriteStream(TStream& Stream)
{
    FExceptions.WriteStream(Stream);
}

int TQAIssueList::ValidCount() const
{
    int count = 0;
    for (const auto& issue : FList)
        if (!issue->Ignore())
            ++count;
    return count;
}

// The index counts only issues that are not ignored. With A ignored, then B and C, index 1 passes
// over A, drops to 0 at B and returns C. The order of the two tests matters: an ignored issue must
// not use up a count. An index past the end, or a negative one, gives nullptr.
TQAIssue* TQAIssueList::ValidItems(int Index) const
{
    for (const auto& issue : FList)
        if (!issue->Ignore() && Index-- == 0)
            return issue.get();
    return nullptr;
}

// The list owns the issue. The returned pointer survives later additions, since the vector moves
// only the owning pointers, but not a clearing of the list.
TQAIssue* TQAIssueList::Add()
{
    FList.push_back(std::make_unique<TQAIssue>(this));
    return FList.back().get();
}

TQAIssue* TQAIssueList::Add(TQAIssueType IssueType, const QString& ObjectName)
{
    TQAIssue* issue = Add();
    issue->SetIssueType(IssueType);
    issue->SetObjectName(ObjectName);
    return issue;
}

// Throws unless the parent is a plan that has both a farm and a calendar. FillIssues dereferences
// both without a test of its own and relies on this.
TPlan& TQAIssueList::Plan() const
{
    auto* plan = dynamic_cast<TPlan*>(Parent());
    if (!plan || !plan->Farm() || !plan->Cal())
        throw std::logic_error("The quality checks need the plan of a farm");
    return *plan;
}

// Leaves out months after the current one, and only in plan-versus-actual mode; the current month
// itself still counts.
bool TQAIssueList::Skipped(int Code) const
{
    return FIsRVX && Code > FCurrentCode;
}

void TQAIssueList::FillIssues()
{
    // Fetched before the list is cleared, so a throw from Plan leaves the earlier issues in place.
    TPlan& plan = Plan();
    TFarm& farm = *plan.Farm();
    const TCalendar& calendar = *plan.Cal();
    Clear();
    // Plan-versus-actual mode needs both conditions: the farm's own setting, and this plan being
    // the one the farm holds as its actual. The checks on sales, purchases and weighings depend on
    // it.
    FIsRVX = farm.IsRuvelo() && farm.Plans().Actual() == &plan;
    FCurrentCode = calendar.Current1Code();
    // The checks read these codes and not the calendar, so this must be filled before the first of
    // them runs.
    FMonths.clear();
    const TMonthList& months = calendar.Display().Months();
    for (int i = 0; i < months.Count(); ++i)
        FMonths.push_back(months.Months(i)->Code());

    CheckPasture();
    CheckCrops();
    CheckFeeds();
    CheckShearing();
    ForEachMob(plan, [this](TMob& Mob) { CheckGains(Mob); });
    if (FIsRVX) {
        ForEachMob(plan, [this](TMob& Mob) { CheckSales(Mob); });
        ForEachMob(plan, [this](TMob& Mob) { CheckPurchases(Mob); });
    }
    CheckTransfers();
    ForEachMob(plan, [this](TMob& Mob) { CheckGrazing(Mob); });
    ForEachMob(plan, [this](TMob& Mob) { CheckMatings(Mob); });
    for (int e = 0; e < plan.Enterprises().Count(); ++e)
        CheckEnterprise(*plan.Enterprises().Enterprises(e));
    // With a longer run, an exception can lack its issue merely because other months are on
    // display, so the exceptions are then kept.
    if (calendar.Run().Count() <= 12)
        PruneExceptions();
}

void TQAIssueList::CheckPasture()
{
    TPlan& plan = Plan();
    TBlockList& blocks = plan.Blocks();
    const QString name = plan.Name();
    if (FIsRVX) {
        // Carries the previous month's result, so a single gap between two covered months raises
        // nothing and two gaps in a row raise one issue. Skipped months leave it untouched.
        bool lastMissing = false;
        for (const int code : FMonths) {
            if (Skipped(code))
                continue;
            const bool missing = !plan.Cover().Events().AnyByMonth(code, 0);
            if (missing && lastMissing) {
                Add(qaNoCover, name);
                break;
            }
            lastMissing = missing;
        }
    }
    // Written as "not above zero" so that a negative rate, or one that is not a number, is caught
    // as well. Future months are tested too, since Skipped is not asked here.
    for (const int code : FMonths)
        if (!(blocks.PGRModified(code, 0) > 0)) {
            Add(qaNoPGR, name);
            break;
        }
    const std::size_t count = FMonths.size();
    // Adding to i, rather than subtracting from the unsigned count, keeps the loop from running
    // when no month is displayed. A July that is the last month shown has no August to compare
    // with and is passed over.
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (MonthOfCode(FMonths[i]) == 7 &&
            blocks.PGRBase(FMonths[i + 1], 0) < blocks.PGRBase(FMonths[i], 0)) {
            Add(qaJulyPGR, name);
            break;
        }
    // Finds May and looks at the month after it, so June must be displayed as well. Equal rates
    // pass.
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (MonthOfCode(FMonths[i]) == 5 &&
            blocks.PGRBase(FMonths[i + 1], 0) > blocks.PGRBase(FMonths[i], 0)) {
            Add(qaJunePGR, name);
            break;
        }
}

void TQAIssueList::CheckCrops()
{
    TBlockList& blocks = Plan().Blocks();
    // Each block over its area gets its own issue, so one plan can raise several.
    for (int b = 0; b < blocks.Count(); ++b)
        if (blocks.Blocks(b)->Crops().BlockAreaExceeded())
            Add(qaCropArea, blocks.Blocks(b)->Name());
}

void TQAIssueList::CheckFeeds()
{
    TPlan& plan = Plan();
    TSupplementList& supps = plan.Supps();
    for (int s = 0; s < supps.Count(); ++s) {
        TSupplement& supp = *supps.Supps(s);
        const TFeed* feed = supp.Feed();
        // A supplement without a feed is passed over. The issue bears the feed's name, not the
        // supplement's.
        if (feed && (feed->FeedClass() == fcFeed || feed->FeedClass() == fcForage) && supp.TotalBought() > 0)
            Add(qaBuyFeed, feed->Name());
    }
    for (const int code : FMonths) {
        if (Skipped(code))
            continue;
        // The limit applies to the supplements together: 40% and 35% give 75 and are flagged,
        // though neither is by itself. Exactly 70 passes, and the first month above it ends the
        // search.
        float share = 0;
        for (int s = 0; s < supps.Count(); ++s)
            share += supps.Supps(s)->TotalPctOfDemand(code);
        if (share > 70) {
            Add(qaHiSupp, plan.Name());
            break;
        }
    }
}

void TQAIssueList::CheckShearing()
{
    TEnterpriseList& enterprises = Plan().Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TEnterprise& enterprise = *enterprises.Enterprises(e);
        if (enterprise.Species() != spSheep)
            continue;
        for (int m = 0; m < enterprise.Mobs().Count(); ++m) {
            TMob& mob = *enterprise.Mobs().Mobs(m);
            int monthsWithAnimals = 0;
            for (const int code : FMonths)
                if (mob.MonthFigures(code).Any)
                    ++monthsWithAnimals;
            // Only a mob with animals in at least seven displayed months is expected to be shorn,
            // so a display of six months or fewer raises nothing.
            if (monthsWithAnimals <= 6)
                continue;
            bool shorn = false;
            // One shearing among the displayed events is enough, and one that still lies in the
            // future counts too.
            ForEachEvent(mob, [&shorn](TMobEvent& Event) { shorn = shorn || Event.EventType() == etShear; });
            if (!shorn)
                Add(qaNoShear, mob.Name());
        }
    }
}

void TQAIssueList::CheckGains(TMob& Mob)
{
    const std::size_t count = FMonths.size();
    std::vector<bool> any(count);
    // Worked out once, because both loops below ask for the same months again.
    for (std::size_t i = 0; i < count; ++i)
        any[i] = Mob.MonthFigures(FMonths[i]).Any;
    const QString name = Mob.Name();
    const float limit = SeeSawLimit[Mob.Species()];
    // A limit of 0 turns the check off for that species.
    if (limit > 0)
        for (std::size_t i = 0; i + 2 < count; ++i) {
            // A month without animals breaks the sequence, so gains on either side of it are not
            // compared.
            if (!any[i] || !any[i + 1] || !any[i + 2])
                continue;
            const float g0 = Mob.Bwg(FMonths[i]);
            const float g1 = Mob.Bwg(FMonths[i + 1]);
            const float g2 = Mob.Bwg(FMonths[i + 2]);
            // The signs must alternate and both steps must exceed the limit. With a limit of 0.06,
            // gains of 0.05, -0.03 and 0.04 give steps of 0.08 and 0.07 and are flagged; a last
            // gain of 0.02 gives a step of 0.05 and is not.
            if ((g0 > 0 && g1 < 0 && g2 > 0 && g0 - g1 > limit && g2 - g1 > limit) ||
                (g0 < 0 && g1 > 0 && g2 < 0 && g1 - g0 > limit && g1 - g2 > limit)) {
                Add(qaSeeSaw, name);
                break;
            }
        }

    const bool ewes = Mob.MixedAge() && Mob.Sex() == sxEwe;
    // Cows are recognised as a mixed-age mob of the heifer sex, so a mob of heifers that is not
    // mixed-age is left out.
    const bool cows = Mob.MixedAge() && Mob.Sex() == sxHeifer;
    std::array<bool, QAIssueTypeCount> raised{};
    // Limits each type to one issue per mob, however many months break the rule.
    const auto raise = [&](TQAIssueType Type) {
        if (!raised[Type]) {
            raised[Type] = true;
            Add(Type, name);
        }
    };
    // Starts at the second month because each pass also reads the one before it, which must have
    // had animals.
    for (std::size_t i = 1; i < count; ++i) {
        if (Skipped(FMonths[i]) || !any[i - 1])
            continue;
        const float g = Mob.Bwg(FMonths[i - 1]);
        const int month = MonthOfCode(FMonths[i]);
        const bool winter = month == 7 || month == 8;
        // Gains are in kg a day while the captions speak of grams: 0.085 is 85 g and 0.015 is 15
        // g.
        if (ewes && g < -0.085f)
            raise(qaEweLoss);
        if (ewes && winter && g > 0.015f)
            raise(qaEweGain);
        if (cows && g < -1)
            raise(qaCowLoss);
        if (cows && winter && g > 0.1f)
            raise(qaCowGain);
        if (g > 2)
            raise(qaHiGain);
    }
    if (FIsRVX)
        CheckWeighings(Mob);
}

void TQAIssueList::CheckWeighings(TMob& Mob)
{
    bool off = false;
    ForEachEvent(Mob, [&off](TMobEvent& Event) {
        // The type is tested first, since the cast holds only for a weight event. One weighing out
        // of line is enough, and the mob gets a single issue.
        if (Event.EventType() == etWeight && !Event.IsFuture() && !static_cast<TWeight&>(Event).WithinCooey())
            off = true;
    });
    if (off)
        Add(qaLwtDiff, Mob.Name());
}

void TQAIssueList::CheckSales(TMob& Mob)
{
    // The flags gather over the mob's sales and are turned into issues at the end, so a mob gets
    // at most one of each kind. A single sale can set more than one.
    bool noActual = false;
    bool weight = false;
    bool price = false;
    ForEachEvent(Mob, [&](TMobEvent& Event) {
        if (Event.EventType() != etSale || Event.IsFuture())
            return;
        TDisposeAge& adults = static_cast<TSale&>(Event).Sold(saMain);
        const float actualWt = adults.ActualWt();
        const float actualPrice = adults.ActualPriceTotal();
        // One missing part is enough: no weight, no price, or a price that is not marked as
        // actual.
        if (actualWt == 0 || actualPrice == 0 || !adults.HasActualPrice())
            noActual = true;
        // The guard keeps a zero weight, already counted as missing, out of the division.
        if (actualWt > 0 && OutsideRatio(adults.ModelWt() / actualWt, 0.9, 1.1))
            weight = true;
        // The ratio is model over actual: a model total of 400 against an actual 100 gives 4 and
        // is flagged, and so is 250 against 1000, at 0.25.
        if (actualPrice > 0 && OutsideRatio(adults.ModelPriceTotal() / actualPrice, 0.3, 3))
            price = true;
    });
    const QString name = Mob.Name();
    if (noActual)
        Add(qaSaleAct, name);
    if (weight)
        Add(qaSaleWt, name);
    if (price)
        Add(qaSalePrice, name);
}

void TQAIssueList::CheckPurchases(TMob& Mob)
{
    bool noActual = false;
    bool price = false;
    ForEachEvent(Mob, [&](TMobEvent& Event) {
        if (Event.EventType() != etPurchase || Event.IsFuture())
            return;
        TAcquireAge& adults = static_cast<TPurchase&>(Event).Adult();
        const float actualPrice = adults.ActualPriceTotal();
        // A missing price and an unlikely one exclude each other for one purchase, but two
        // purchases of a mob can raise both. A negative price raises neither.
        if (actualPrice == 0)
            noActual = true;
        else if (actualPrice > 0 && OutsideRatio(adults.ModelPriceTotal() / actualPrice, 0.3, 3))
            price = true;
    });
    const QString name = Mob.Name();
    if (noActual)
        Add(qaBuyAct, name);
    if (price)
        Add(qaBuyPrice, name);
}

void TQAIssueList::CheckTransfers()
{
    TPlan& plan = Plan();
    TEnterpriseList& enterprises = plan.Enterprises();
    // Dairy is not in the list, so its transfers are not balanced.
    for (const TSpecies species : {spSheep, spBeef, spDeer}) {
        qint64 out = 0;
        qint64 in = 0;
        for (int e = 0; e < enterprises.Count(); ++e) {
            TEnterprise& enterprise = *enterprises.Enterprises(e);
            if (enterprise.Species() != species)
                continue;
            for (int m = 0; m < enterprise.Mobs().Count(); ++m)
                ForEachEvent(*enterprise.Mobs().Mobs(m), [&](TMobEvent& Event) {
                    // Only transfers that leave the farm enter the sum, and likewise below for
                    // arrivals. The balance is struck across the plan's mobs of a species, not mob
                    // by mob: 100 out of one mob match 60 and 40 into two others.
                    if (Event.EventType() == etTransferOut) {
                        auto& transfer = static_cast<TTransferOut&>(Event);
                        if (transfer.Dest().OffFarm())
                            out += transfer.Sold(saMain).Number();
                    } else if (Event.EventType() == etTransferIn) {
                        auto& transfer = static_cast<TTransferIn&>(Event);
                        if (transfer.Source().OffFarm())
                            in += transfer.Adult().Number();
                    }
                });
        }
        if (out != in)
            Add(species == spSheep ? qaSheepTr : species == spBeef ? qaBeefTr : qaDeerTr, plan.Name());
    }
    // Unlike the balance above, this takes in mobs of any species and raises an issue for each
    // transfer, so a mob with two unresolved transfers appears twice.
    ForEachMob(plan, [this](TMob& Mob) {
        const QString name = Mob.Name();
        ForEachEvent(Mob, [&](TMobEvent& Event) {
            if (Event.EventType() == etTransferOut) {
                switch (static_cast<TTransferOut&>(Event).Dest().Status()) {
                case rsNoFarm:
                    Add(qaNoTransferDestFarm, name);
                    break;
                case rsNoEnterprise:
                    Add(qaNoTransferDestEnt, name);
                    break;
                case rsNoMob:
                    Add(qaNoTransferDestMob, name);
                    break;
                // Any other status raises nothing.
                default:
                    break;
                }
            } else if (Event.EventType() == etTransferIn) {
                switch (static_cast<TTransferIn&>(Event).Source().Status()) {
                case rsNoFarm:
                    Add(qaNoTransferSrcFarm, name);
                    break;
                case rsNoEnterprise:
                    Add(qaNoTransferSrcEnt, name);
                    break;
                case rsNoMob:
                    Add(qaNoTransferSrcMob, name);
                    break;
                default:
                    break;
                }
            }
        });
    });
}

void TQAIssueList::CheckGrazing(TMob& Mob)
{
    const TOwnership ownership = Mob.Ownership();
    if (ownership != osGrazedOn && ownership != osGrazedOff)
        return;
    // Without a contract there is no income or cost to judge, so the mob gets this issue alone.
    if (!Mob.Contract()) {
        Add(qaNoContract, Mob.Name());
        return;
    }
    // A mob grazed here earns its grazing and a mob grazed away pays for
    // it: each is judged by its own side of the contract, so that every mob
    // grazed away is not flagged for earning nothing.
    const TStockFinancialPeriodSet* money = Mob.FinancialPeriods().Display();
    // A mob with no financial figures for the displayed period counts as 0 dollars and is flagged
    // like one whose contract brought nothing.
    const float dollars = !money                    ? 0
                          : ownership == osGrazedOn ? money->Data().GrazingOn().Dollars()
                                                    : money->Data().GrazingOff().Dollars();
    if (dollars == 0)
        Add(qaGrazeInc, Mob.Name());
}

void TQAIssueList::CheckMatings(TMob& Mob)
{
    // Shared by the mob's matings, so several matings with the same gap give one issue.
    std::array<bool, QAIssueTypeCount> raised{};
    const QString name = Mob.Name();
    const auto raise = [&](TQAIssueType Type) {
        if (!raised[Type]) {
            raised[Type] = true;
            Add(Type, name);
        }
    };
    // A stage counts when it lies inside the run, and in plan-versus-actual
    // mode not after the current month.
    const auto counted = [this](TEventTiming Timing, int Code) {
        return Timing == etPresent && !Skipped(Code);
    };
    TMatingList& matings = Mob.Matings();
    for (int i = 0; i < matings.Count(); ++i) {
        TMating& mating = *matings.Matings(i);
        TMateWean& wean = mating.Wean();
        const bool weaning = counted(wean.Timing(), wean.MonthCode());
        // Young named into a mob that holds their dams reach no mob either.
        const auto placed = [&mating](TMob* Mob, bool Female) { return Mob && !mating.YoungToNoMob(Female); };
        // The sexes are judged apart, and one with no young weaned needs no destination. Ten
        // females with a mob and no males pass; ten females with a mob and five males without one
        // do not.
        if (weaning && ((wean.NumFemale() > 0 && !placed(wean.MobFemale(), true)) ||
                        (wean.NumMale() > 0 && !placed(wean.MobMale(), false))))
            raise(qaWeanMob);
        // The destination check above applies to any plan; the checks on recorded figures below
        // run only in plan-versus-actual mode.
        if (!FIsRVX)
            continue;
        TMateMate& mate = mating.Mate();
        TMateBirth& birth = mating.Birth();
        const bool scanned = mating.Scan().Scanned();
        // Combines the timing of the mating with the month of the scan, so scanning figures are
        // not asked for until the month of the scan has come.
        const bool mated = counted(mate.Timing(), mating.Scan().MonthCode());
        const bool tailing = counted(birth.BirthTiming(), birth.TailMonthCode());
        // A negative figure stands for none entered, so a recorded 0 counts as actual. The tailing
        // and weaning tests below work the same way.
        if (mated && scanned && mate.PregPctActual() < 0)
            raise(qaNoScan);
        if (tailing && birth.TailNumActual() < 0)
            raise(qaNoTail);
        if (weaning && wean.WeanNumActual() < 0)
            raise(qaNoWean);
        // A user amount of 0 or more means something was entered, and the field tells which figure
        // it was. Here it was the breeding efficiency, so the pregnancy result follows from it and
        // was not counted. The next two tests do the same for losses entered at tailing and
        // weaning.
        if (mated && scanned && mate.UserAmount() >= 0 && mate.UserField() == ufBreedEffic)
            raise(qaModelScan);
        if (tailing && birth.UserAmount() >= 0 && birth.UserField() == ufTailLoss)
            raise(qaModelTail);
        if (weaning && wean.UserAmount() >= 0 && wean.UserField() == ufWeanLoss)
            raise(qaModelWean);
    }
}

void TQAIssueList::CheckEnterprise(TEnterprise& Enterprise)
{
    // The feed eaten on the farm and the stock revenue of all the
    // enterprise's mobs over the displayed months.
    double eaten = 0;
    double revenue = 0;
    TMobList& mobs = Enterprise.Mobs();
    for (int m = 0; m < mobs.Count(); ++m) {
        TMob& mob = *mobs.Mobs(m);
        // Added before the ownership test, so a mob grazed away still brings in its revenue
        // although its feed is left out below.
        if (const TStockFinancialPeriodSet* money = mob.FinancialPeriods().Display())
            revenue += money->Data().Revenue().Dollars();
        if (mob.Ownership() == osGrazedOff)
            continue;
        for (const int code : FMonths)
            eaten += mob.MonthFigures(code).TotalDM;
    }
    // Also guards the division below. It comes before the limits are looked up, so a dairy
    // enterprise that ate nothing is reported too.
    if (eaten == 0) {
        Add(qaNoEnt, Enterprise.Name());
        return;
    }
    const TIncomeLimits& limits = IncomeLimits[Enterprise.Species()];
    if (!limits.Set)
        return;
    // Revenue of 12,000 dollars on 100,000 kg eaten gives 0.12 dollars per kg, which lies inside
    // limits of 0.07 and 0.2.
    const double perKg = revenue / eaten;
    if (perKg < limits.Low)
        Add(qaHiEnt, Enterprise.Name());
    else if (perKg > limits.High)
        Add(qaLoEnt, Enterprise.Name());
}

// Must run after the last check: an exception whose issue had not been raised yet would be
// dropped, and the issue would show again.
void TQAIssueList::PruneExceptions()
{
    QStringList current;
    // Takes ignored issues as well, since their texts are the very ones to keep.
    for (const auto& issue : FList)
        current << issue->AsString();
    // Goes backwards so that a deletion does not shift the entries still to be looked at.
    for (int i = FExceptions.Count() - 1; i >= 0; --i)
        if (!current.contains(FExceptions.Items(i)))
            FExceptions.DeleteItem(i);
}
