/*
 * Stores one feed's monthly amounts and works out a running stock account from them on demand.
 * Reading the account through FPeriods calls RunSuppPeriods when it is out of date: it runs the
 * plan's periods, copies the stored months in, adds the crops, carries stock from month to month
 * and stores the sales it had to cut. The setters work on the stored months, and the totals they
 * are checked against come from the account, so a write followed by a read can mean a new run.
 * Reading a total can therefore change stored sales.
 */
#include "pasture/Supplement.h"

#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/SupplementList.h"
#include "pasture/periods/FarmPeriodList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The codes of a range's months, in order.
std::vector<int> CodesOf(const TMonthRange& Range)
{
    std::vector<int> codes;
    // A negative count is held at 0, since as an unsigned size it would ask for a huge reserve.
    codes.reserve(static_cast<std::size_t>(std::max(Range.Count(), 0)));
    for (int i = 0, code = Range.Start1Code(); i < Range.Count(); ++i, code = NextMonthCode(code))
        codes.push_back(code);
    return codes;
}

} // namespace

TSupplement::TSupplement(TUndoObject* AParent)
    : TFarmObject(AParent), FOpenOnHand(this), FFedOut(this), FBought(this), FSold(this), FCloseOnHand(this),
      FFeed(this), FPeriods(std::make_unique<TSuppPeriodList>(this))
{
    TFarm* farm = FindFarm(this);
    FFeed.SetDataList(farm ? &farm->Feeds() : nullptr);
    // The hook captures this, which is sound because the supplement owns the list and the list
    // cannot outlive it.
    FPeriods->SetOnRunModel([this](TPeriodList*) { RunSuppPeriods(); });
}

TSupplement::~TSupplement() = default;

QString TSupplement::Name() const
{
    const TFeed* feed = Feed();
    return feed ? feed->Name() : TFarmObject::Name();
}

TSupplementList* TSupplement::List() const
{
    return dynamic_cast<TSupplementList*>(Parent());
}

TPlan* TSupplement::Plan()
{
    return GetPlanOf(this);
}

void TSupplement::SetFeed(TFeed* Value)
{
    FFeed.SetValue(Value);
    const TUndoList* feeds = FFeed.DataList();
    // The index is -1 without a feed or without a list to find it in; the pointer is set either
    // way.
    FFeed.SetPIndex(feeds && Value ? feeds->IndexOf(Value) : -1);
}

void TSupplement::ResolveFeed()
{
    TFarm* farm = Farm();
    FFeed.SetDataList(farm ? &farm->Feeds() : nullptr);
    FFeed.ResolveChecked("feed");
}

void TSupplement::SetOpenOnHand(float Value)
{
    if (WithinKind(qkFeedAmount, Value) && Value != OpenOnHand())
        FOpenOnHand.SetValue(Value);
    else
        NotifyChange();
}

float TSupplement::FedOut(int Code, bool Utilised) const
{
    const float stored = FFedOut.ByCode(Code);
    const TFeed* feed = Feed();
    // Utilisation is a percentage: 50 fed out at 80 gives 40 utilised.
    return Utilised && feed ? stored * feed->Utilisation() / 100 : stored;
}

void TSupplement::SetFedOut(int Code, bool Utilised, float Value)
{
    const TFeed* feed = Feed();
    // The reverse of FedOut: 40 utilised at 80 per cent is stored as 50. At a utilisation of 0 the
    // value is stored undivided, which avoids dividing by zero.
    if (Utilised && feed && feed->Utilisation() > 0)
        Value = Value / (feed->Utilisation() / 100);
    // Below none is none; what a share of demand asks for may pass what a
    // supplement holds.
    FFedOut.SetByCode(Code, static_cast<float>(HeldToKind(qkFeedAmount, Value)));
}

float TSupplement::FedOutStdDM(int Code, bool Utilised) const
{
    const TFeed* feed = Feed();
    return feed ? feed->UnitsToDM1(true, FedOut(Code, Utilised)) : 0;
}

void TSupplement::SetFedOutStdDM(int Code, bool Utilised, float Value)
{
    // Without a feed there is no conversion, so nothing is stored and FedOutStdDM reads 0.
    if (const TFeed* feed = Feed())
        SetFedOut(Code, Utilised, feed->DMToUnits1(true, Value));
}

void TSupplement::SetBought(int Code, float Value)
{
    // Refuses a value outside the kind where SetFedOut holds it to the limits, so callers that
    // compute an amount, such as SetTotalBought, keep it from going below 0 themselves.
    if (WithinKind(qkFeedAmount, Value))
        FBought.SetByCode(Code, Value);
    else
        NotifyChange();
}

void TSupplement::SetSold(int Code, float Value)
{
    if (WithinKind(qkFeedAmount, Value))
        FSold.SetByCode(Code, Value);
    else
        NotifyChange();
}

float TSupplement::Open(int Code)
{
    // May run the account first, and so may cut stored sales.
    return FPeriods->MonthsByCode(Code, 0)->Open();
}

void TSupplement::SetOpen(int Code, float Value)
{
    const TCalendar* calendar = Cal();
    if (!WithinKind(qkFeedAmount, Value) || !calendar) {
        NotifyChange();
        return;
    }
    // The run's first month has no earlier run month whose trading could be changed, so its
    // opening stock is the stored one.
    if (Code == calendar->Run().Start1Code()) {
        SetOpenOnHand(Value);
        return;
    }
    const int before = PrevMonthCode(Code);
    float bought = Bought(before);
    float sold = Sold(before);
    // Positive when the stock must fall. From 100 to 70 with 20 bought and 5 sold, less is 30:
    // bought goes to -10, which becomes 0 with 10 more sold, 15 in all.
    const float less = Open(Code) - Value;
    if (less >= 0) {
        bought -= less;
        if (bought < 0) {
            sold -= bought;
            bought = 0;
        }
    } else {
        // Here less is negative. From 100 to 130 with 10 sold and none bought, sold goes to -20,
        // which becomes 0 with 20 bought.
        sold += less;
        if (sold < 0) {
            bought -= sold;
            sold = 0;
        }
    }
    SetSold(before, sold);
    SetBought(before, bought);
}

float TSupplement::TotalBought()
{
    return FPeriods->Display()->Bought();
}

float TSupplement::TotalSold()
{
    return FPeriods->Display()->Sold();
}

void TSupplement::SetTotalBought(float Value)
{
    const TCalendar* calendar = Cal();
    if (Value < 0 || !calendar) {
        NotifyChange();
        return;
    }
    float bought = TotalBought();
    if (Value == bought)
        return;
    const std::vector<int> codes = CodesOf(calendar->Display());
    for (int pass = 1; pass <= 2; ++pass) {
        // Purchases that cannot fall far enough give way to sales.
        if (pass == 2 && Value < bought) {
            float sold = TotalSold();
            const float target = Value - bought + sold;
            for (const int code : codes) {
                SetSold(code, std::max(Sold(code) + (target - sold), 0.0f));
                sold = TotalSold();
            }
            bought = TotalBought();
        }
        // Each month takes the whole remaining difference and stops at 0, leaving the rest to the
        // next. With 30 and 20 bought and a new total of 10, the first month goes to 0, the total
        // reads 20, and the second month goes to 10.
        for (const int code : codes) {
            SetBought(code, std::max(Bought(code) + (Value - bought), 0.0f));
            bought = TotalBought();
            if (bought == Value)
                return;
        }
    }
}

void TSupplement::SetTotalSold(float Value)
{
    const TCalendar* calendar = Cal();
    if (Value < 0 || !calendar) {
        NotifyChange();
        return;
    }
    float sold = TotalSold();
    if (Value == sold)
        return;
    const std::vector<int> codes = CodesOf(calendar->Display());
    // Works back from the last month. With 10 and 20 sold and a new total of 5, the last month
    // goes to 0 and the one before to 5, if the account cuts nothing.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        SetSold(*code, std::max(Sold(*code) + (Value - sold), 0.0f));
        // Read again after each set, because the account may cut the sale just stored when stock
        // is short; what it cut is then tried on the month before.
        sold = TotalSold();
        if (sold == Value)
            return;
    }
}

float TSupplement::TotalPctOfDemand(int Code)
{
    TSupplementList* list = List();
    if (!list)
        return 0;
    const float demand = list->MobDemand(Code);
    // 300 kg of standard DM utilised against a demand of 1200 gives 25.
    return demand > 0 ? FedOutStdDM(Code, true) * 100 / demand : 0;
}

void TSupplement::SetTotalPctOfDemand(int Code, float Value)
{
    TSupplementList* list = List();
    if (!list)
        return;
    list->TouchMobDemands();
    // The inverse of TotalPctOfDemand: 25 per cent of 1200 asks for 300 kg utilised, which is then
    // turned into units and raised for utilisation. With no demand, any share stores 0.
    SetFedOutStdDM(Code, true, list->MobDemand(Code) * Value / 100);
}

float TSupplement::MaxFedOut()
{
    const TCalendar* calendar = Cal();
    float largest = 0;
    // Compares stored amounts as fed out, before utilisation, so it needs no run.
    if (calendar)
        for (const int code : CodesOf(calendar->Display()))
            largest = std::max(largest, FFedOut.ByCode(code));
    return largest;
}

float TSupplement::DMSold()
{
    const TFeed* feed = Feed();
    // Plain DM, unlike the DMSold of the periods, which is standard DM; the two cannot be compared
    // directly.
    return feed ? feed->UnitsToDM1(false, FPeriods->Display()->Sold()) : 0;
}

bool TSupplement::BeingFed()
{
    return FPeriods->Display()->Consumed() > 0;
}

bool TSupplement::BeingProduced()
{
    return FPeriods->Display()->Produced() > 0;
}

bool TSupplement::IsEmpty()
{
    if (OpenOnHand() > 0)
        return false;
    // The run's months take what is stored and the crops' harvests and
    // costs, so the run's totals are known without running it: saving,
    // which purges, never depends on a run.
    const TCalendar* calendar = Cal();
    // Without a feed the account stays at 0, so stored months alone do not keep a supplement from
    // counting as empty; opening stock and the mark still do.
    if (calendar && Feed()) {
        float consumed = 0;
        float bought = 0;
        float sold = 0;
        for (const int code : CodesOf(calendar->Run())) {
            consumed += FedOut(code, false);
            bought += Bought(code);
            sold += Sold(code);
        }
        if (consumed > 0 || bought > 0 || sold > 0)
            return false;
        float produced = 0;
        float prodCost = 0;
        float regrassingCost = 0;
        if (TPlan* plan = Plan())
            ForEachCrop(*plan, calendar->Run().Months().Count(),
                        [&](TCrop& Crop, int Feeding, int Sown, int Ended) {
                            if (Feeding >= 0)
                                produced += Crop.RawYield();
                            if (Sown >= 0)
                                prodCost += Crop.ProductionCostBest();
                            if (Ended >= 0)
                                regrassingCost += Crop.RegrassingCostBest();
                        });
        if (produced > 0 || prodCost > 0 || regrassingCost > 0)
            return false;
    }
    return !Marked();
}

bool TSupplement::IsDisplayEmpty()
{
    return DisplaysNothing() && !Marked();
}

bool TSupplement::DisplaysNothing()
{
    const TSuppPeriodSet& shown = *FPeriods->Display();
    // Tests for above 0, so a carried shortfall, which makes the opening stock negative, does not
    // count as something shown.
    return !(shown.Open() > 0 || shown.Consumed() > 0 || shown.Produced() > 0 || shown.Bought() > 0 ||
             shown.Sold() > 0);
}

bool TSupplement::HasTrading()
{
    // The stored months of the whole run, whatever range is shown.
    const TCalendar* calendar = Cal();
    if (!calendar)
        return false;
    for (const int code : CodesOf(calendar->Run()))
        if (Bought(code) > 0 || Sold(code) > 0)
            return true;
    return false;
}

void TSupplement::Clear()
{
    // The feed and the stored closing stock are kept.
    FBought.Clear();
    FSold.Clear();
    FFedOut.Clear();
    FOpenOnHand.SetValue(0);
}

void TSupplement::DropAfter(int Code)
{
    FFedOut.DropAfter(Code);
    FBought.DropAfter(Code);
    FSold.DropAfter(Code);
}

void TSupplement::DropBefore(int Code)
{
    // Only the months go. The opening stock belongs to no month code and stays as it was, so the
    // caller has to set the one for the new first month.
    FFedOut.DropBefore(Code);
    FBought.DropBefore(Code);
    FSold.DropBefore(Code);
}

void TSupplement::MoveYear(int Years)
{
    FFedOut.MoveYear(Years);
    FBought.MoveYear(Years);
    FSold.MoveYear(Years);
}

void TSupplement::BuyToFillDeficit()
{
    // Taken aside first: every purchase set marks the account out of date.
    std::vector<std::pair<int, float>> deficits;
    const TSuppPeriodSet& all = *FPeriods->All();
    for (int i = 0; i < all.Count(); ++i)
        if (all.Periods(i)->Deficit() > 0)
            deficits.emplace_back(all.Periods(i)->MonthCode(), all.Periods(i)->Deficit());
    for (const auto& [code, deficit] : deficits)
        SetBought(code, deficit);
}

// Rebuilds the account from nothing, which matters because AddCropsTo adds to what a period
// already holds and would count crops twice on a used one. Crops have to be in before the account
// runs, as their yield is part of the month's supply, and the write-back comes last because it
// stores the sales the account has cut.
void TSupplement::RunSuppPeriods()
{
    TPlan* plan = Plan();
    if (plan)
        plan->Periods().RunIfNeeded();
    TSuppPeriodList& list = *FPeriods;
    list.Clear();
    if (const TCalendar* calendar = Cal()) {
        const TMonthList& months = calendar->Run().Months();
        for (int i = 0; i < months.Count(); ++i)
            list.Add()->SetStartDate(months.Months(i)->StartDate());
    }
    // Date order is needed twice: AddCropsTo finds a month by its place, and RunStockAccount
    // carries stock from one item to the next.
    list.SortByDate();
    list.UpdatePeriodLengths();
    // Refreshed here as well as after the account, because without a feed the run ends below with
    // a period for each month and all amounts 0.
    list.RefreshSets();
    if (!Feed())
        return;
    for (int i = 0; i < list.ItemCount(); ++i) {
        auto& period = static_cast<TSuppPeriod&>(*list.FPeriods(i));
        const int code = period.MonthCode();
        // Taken before utilisation, since stock falls by all that is fed out, including what is
        // wasted.
        period.SetConsumed(FedOut(code, false));
        period.SetBought(Bought(code));
        period.SetSold(Sold(code));
        period.SetProduced(0);
    }
    if (plan)
        AddCropsTo(*plan);
    RunStockAccount();
    list.RefreshSets();
    WriteBackTrading();
}

void TSupplement::ForEachCrop(TPlan& APlan, int Months, const TCropVisit& Visit)
{
    const TCalendar* calendar = Cal();
    if (!calendar || Months == 0)
        return;
    const TMonthRange& run = calendar->Run();
    const int firstCode = run.Start1Code();
    const auto monthOf = [&](TDateTime Date) {
        // The time of day is dropped for the range test, so a time on the run's last day does not
        // put the date outside.
        if (!run.DateInRange(std::floor(Date)))
            return -1;
        const int index = MonthCodeDiff(firstCode, DateToMonthCode(Date));
        return index >= 0 && index < Months ? index : -1;
    };
    const TFeed* feed = Feed();
    TBlockList& blocks = APlan.Blocks();
    for (int b = 0; b < blocks.Count(); ++b) {
        TCropList& crops = blocks.Blocks(b)->Crops();
        for (int c = 0; c < crops.Count(); ++c) {
            TCrop& crop = *crops.Crops(c);
            // Without a feed this would match crops that have none, so callers check Feed() first.
            if (crop.Feed() != feed)
                continue;
            // Only the two cost dates are pulled into the run: in a 12-month run, a crop with
            // Date1 before it and Date2 after it gets months 0 and 11. A feeding date outside the
            // run gives -1, so that harvest is not counted.
            Visit(crop, monthOf(crop.FeedingDate()),
                  crop.Date1() < run.StartDate() ? 0 : monthOf(crop.Date1()),
                  crop.Date2() > run.EndDate() ? Months - 1 : monthOf(crop.Date2()));
        }
    }
}

void TSupplement::AddCropsTo(TPlan& APlan)
{
    // One period a run month, in order: a month's period is found by its
    // place.
    TSuppPeriodList& list = *FPeriods;
    const auto period = [&list](int Month) { return static_cast<TSuppPeriod*>(list.FPeriods(Month)); };
    ForEachCrop(APlan, list.ItemCount(), [&](TCrop& Crop, int Feeding, int Sown, int Ended) {
        // Added rather than set, as several crops can fall in the same month.
        if (Feeding >= 0)
            period(Feeding)->SetProduced(period(Feeding)->Produced() + Crop.RawYield());
        if (Sown >= 0)
            period(Sown)->SetProdCost(period(Sown)->ProdCost() + Crop.ProductionCostBest());
        if (Ended >= 0)
            period(Ended)->SetRegrassingCost(period(Ended)->RegrassingCost() + Crop.RegrassingCostBest());
    });
}

// Carries stock in two layers, old from earlier months and fresh from this one. With 50 on hand,
// 20 bought, 40 sold and 45 fed, old falls to -35 and fresh to -15, so sales are cut to 25 and the
// month closes at 0. With 10 sold and 75 fed, fresh is again -15, sales drop to 0 and the deficit
// is 5. The feed is used unchecked, so the caller must have made sure there is one.
void TSupplement::RunStockAccount()
{
    // Recognised by name, so renaming the feed changes how its stock is kept.
    const bool milk = Name() == QLatin1String(ColostrumMilk);
    // A shortfall bought automatically leaves no stock to repay.
    const bool carryShortfall = !Feed()->AutoBuy() && !milk;
    float old = 0;
    float fresh = OpenOnHand();
    TSuppPeriodList& list = *FPeriods;
    for (int i = 0; i < list.ItemCount(); ++i) {
        auto& period = static_cast<TSuppPeriod&>(*list.FPeriods(i));
        // Clears what was already old before last month's fresh stock joins it, so a surplus can
        // be used in the month after it came in and is gone the month after that.
        if (milk)
            old = 0;
        old += fresh;
        fresh = 0;
        period.SetOpen(old);
        fresh = period.Bought() + period.Produced();
        // Sales and feeding draw on the older stock first.
        old = old - period.Sold() - period.Consumed();
        if (old < 0) {
            fresh += old;
            old = 0;
        }
        float deficit = 0;
        if (fresh < 0) {
            // The sales are cut first.
            float sold = period.Sold() + fresh;
            fresh = 0;
            if (sold < 0) {
                deficit = -sold;
                sold = 0;
            }
            period.SetSold(sold);
        }
        period.SetDeficit(deficit);
        // The shortfall makes the closing stock negative and is repaid from later supply: after a
        // deficit of 5, a month with 12 bought and nothing used opens at -5 and closes at 7. If
        // nothing comes in, the same 5 shows again as that month's deficit.
        if (carryShortfall)
            fresh -= deficit;
        period.SetClose(old + fresh);
    }
}

// Makes a cut lasting: planned sales of 40 cut to 25 are stored as 25 and do not return to 40 when
// more stock comes in later.
void TSupplement::WriteBackTrading()
{
    // The sales cut by the account are stored. The plan is not told: the
    // stored values now agree with the account it would recompute.
    TSuppressScope quiet(*this);
    TSuppPeriodList& list = *FPeriods;
    for (int i = 0; i < list.ItemCount(); ++i) {
        const auto& period = static_cast<const TSuppPeriod&>(*list.FPeriods(i));
        const int code = period.MonthCode();
        // Only what differs: writing a month's same value would file an
        // item for a month that has none.
        if (period.Bought() != Bought(code))
            FBought.SetByCode(code, period.Bought());
        if (period.Sold() != Sold(code))
            FSold.SetByCode(code, period.Sold());
    }
}

void TSupplement::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    if (v >= 6136) {
        FFedOut.ReadStream(Stream);
    } else {
        // Twelve amounts by calendar month, each at the run month of its
        // calendar month.
        std::array<float, 12> amounts{};
        // All twelve are read before the calendar is looked for, so the stream stays in step even
        // without one.
        for (float& amount : amounts)
            amount = Stream.ReadSingle();
        FFedOut.Clear();
        if (const TCalendar* calendar = Cal()) {
            const int start = calendar->Run().Start1Code();
            // Zero amounts are passed over, so they file no item. For a run starting in June,
            // June's amount goes to the first month and May's to the twelfth.
            for (int month = 1; month <= 12; ++month)
                if (const float amount = amounts.at(static_cast<std::size_t>(month - 1)); amount != 0)
                    FFedOut.SetByCode(NextCodeOfMonth(start, month), amount);
        }
    }
    // Older files hold no trading, and the two arrays are left as they are.
    if (v > 6202) {
        FBought.ReadStream(Stream);
        FSold.ReadStream(Stream);
    }
    FFeed.ReadStream(Stream);
    ResolveFeed();
    FOpenOnHand.ReadStream(Stream);
    FCloseOnHand.ReadStream(Stream);
    // The two tests add up: files before 6124 carry 4 spare bytes here, and those from 6124 to
    // 6207 carry 8.
    if (v < 6208)
        Stream.Skip(4);
    if (v > 6123 && v < 6208)
        Stream.Skip(4);
}

// Writes the newest layout only. The order must match ReadStream, and a change to it needs a new
// version test there so that existing files still read.
void TSupplement::WriteStream(TStream& Stream)
{
    FFedOut.WriteStream(Stream);
    FBought.WriteStream(Stream);
    FSold.WriteStream(Stream);
    FFeed.WriteStream(Stream);
    FOpenOnHand.WriteStream(Stream);
    FCloseOnHand.WriteStream(Stream);
}
