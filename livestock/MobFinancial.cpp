/*
 * Turns the mob's run and events into two lists that other calculations read: stock periods with
 * head and weights, and one money record for each month of the run. RunStockPeriods copies the
 * run's periods, adds the arrivals by transfer and passes the result to the plan.
 * RunFinancialPeriods first works out what follows from holding animals (grazing, capital value,
 * health, interest) and then books the events by their dates. It reads the stock periods for
 * contracts on weight gain, so those must be filled before it. Both methods empty their list,
 * rebuild it whole and refresh its sets at the end.
 */
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/prices/Contract.h"
#include "core/prices/LocalPrices.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "pasture/SupplementList.h"
#include "pasture/periods/StockPeriodList.h"

// The mob's run restated for the rest of the farm model: its stock periods
// and its money by month.

namespace {

// Adds an event's amount, head and kilograms to a money member.
void Book(TStockFinancialParameter& Member, float Dollars, float Number, float Kg)
{
    // Amounts are added and not set, because several events can fall in one month: 20 head for
    // 1000 and then 10 head for 600 leave 1600 and 30 head. The caller decides what the kilograms
    // are: carcass, live weight, fleece or velvet.
    Member.AddValue(Dollars);
    Member.SetTotNumber(Member.TotNumber() + Number);
    Member.SetTotKg(Member.TotKg() + Kg);
}

// The live weight a weight-gain contract charges for: what left or stayed
// less what was there or came, over the month's stock periods.
float LiveWtGained(const TStockData& S)
{
    // Counting both ends keeps trading out of the gain. Opening at 10000, buying 2000, selling
    // 3000 and closing at 10500 gives 13500 - 12000 = 1500. Transfers in count only because
    // RunStockPeriods adds them from the events; without that, arriving weight would be charged as
    // gain.
    const float out = S.Final().TotLiveWt() + S.Sold().TotLiveWt() + S.TransferOut().TotLiveWt();
    const float in = S.Initial().TotLiveWt() + S.Bought().TotLiveWt() + S.TransferIn().TotLiveWt();
    return out - in;
}

// The month's amount of a grazing contract, by the contract's own kind.
float GrazingAmount(TMob& Mob, TContract& Contract, int Code, const TMobPeriodSet& R, TStockPeriodSet& S)
{
    // The fees by age and by month are per head and week. A 28-day month with 100 head on average
    // at a fee of 5 comes to 4 * 100 * 5 = 2000.
    const double weeks = R.Days() / 7.0;
    // The contract type also decides the class cast to in each case, so a new type needs a case
    // whose cast matches the object behind it.
    switch (Contract.ContractType()) {
    case ctByAge: {
        const float fee = static_cast<TAgewiseContract&>(Contract).FeeByAge(Mob.Age1(Code));
        return static_cast<float>(weeks * R.AvgNumber() * fee);
    }
    case ctByMonth: {
        const float fee = static_cast<TMonthlyContract&>(Contract).MonthlyFee(MonthOfCode(Code));
        return static_cast<float>(weeks * R.AvgNumber() * fee);
    }
    case ctByDMAge: {
        const float fee = static_cast<TAgewiseContract&>(Contract).FeeByAge(Mob.Age1(Code));
        // The fee is divided by 100 here: a total of 1000 at a fee of 20 costs 200. Neither weeks
        // nor head enter, since the total already covers the month.
        return R.TotalDM() * fee / 100;
    }
    case ctByDMMonth: {
        const float fee = static_cast<TMonthlyContract&>(Contract).MonthlyFee(MonthOfCode(Code));
        return R.TotalDM() * fee / 100;
    }
    case ctByWeightGain:
        // The value is charged per kilogram gained and is not divided by 100. A month in which the
        // mob loses weight gives a negative amount.
        return static_cast<TSimpleContract&>(Contract).Value() * LiveWtGained(S.Data());
    case ctNotUsed:
        break;
    }
    return 0;
}

} // namespace

void TMob::RunStockPeriods(TPeriodList* /*Sender*/)
{
    // The supplements' share of the demand, which every mob's demand makes,
    // is read from every mob's run; without supplements there is none, and
    // no mob need be read for it.
    if (TPlan* plan = GetPlanOf(this); plan && plan->Supps().Count() > 0)
        plan->Supps().CalculateMobDemands();
    TStockPeriodList& list = *FPeriods;
    // The list is rebuilt from nothing on each run, so transfers added by an earlier run are not
    // counted twice.
    list.Clear();
    const TMobPeriodSet& run = *FMobPeriods->All();
    for (int i = 0; i < run.Count(); ++i) {
        const TMobPeriod& from = *run.Periods(i);
        TStockPeriod* period = list.Add();
        period->SetStartDate(from.StartDate());
        period->SetEndDate(from.EndDate());
        period->Data().FillFromMobPeriod(from);
    }
    // A run period leaves the arrivals by transfer out of its record: they
    // come from the events.
    for (int i = 0; i < FEvents->Count(); ++i) {
        TMobEvent* event = FEvents->Events(i);
        if (event->EventType() != etTransferIn || event->IsNull())
            continue;
        auto& arriving = static_cast<TTransferIn&>(*event);
        auto* period = static_cast<TStockPeriod*>(list.FByDate(arriving.EventDate()));
        // A transfer dated outside the run's periods has no record to go to and is left out.
        if (!period)
            continue;
        TTransactionField& in = period->Data().TransferIn();
        TAcquireAge& adults = arriving.Adult();
        // Added to what is there, since more than one transfer can arrive within the same period.
        in.SetCount(in.Count() + static_cast<float>(adults.Number()));
        in.SetTotLiveWt(in.TotLiveWt() + adults.TotLiveWt());
        in.SetTotCarcassWt(in.TotCarcassWt() + arriving.TotCarcWt());
        in.SetTotWoolWt(in.TotWoolWt() + adults.TotWoolWt());
    }
    // The month sets must reflect the filled list before the plan reads it, and before
    // RunFinancialPeriods asks for MonthsByCode.
    list.RefreshSets();
    if (TPlan* plan = GetPlanOf(this))
        plan->TakeUnmetDemand(list);
}

void TMob::RunFinancialPeriods(TPeriodList* /*Sender*/)
{
    TStockFinancialPeriodList& list = *FFinancialPeriods;
    list.Clear();
    const TCalendar* cal = Cal();
    TFarm* farm = Farm();
    // Without a calendar or farm the list is left empty, and its sets are still refreshed so that
    // they do not keep the cleared periods.
    if (!cal || !farm) {
        list.RefreshSets();
        return;
    }
    const TLocalPrices& prices = farm->Prices();
    const TMonthList& months = cal->Run().Months();
    for (int i = 0; i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        const int code = month.Code();
        // The record is added before the month is tested for animals. A bare month thus keeps a
        // place in the list, and an event dated in it can still be booked below.
        TStockFinancialPeriod* period = list.Add();
        period->SetStartDate(month.StartDate());
        period->SetEndDate(month.EndDate());
        TStockFinancialData& d = period->Data();
        TMobPeriodSet& r = *FMobPeriods->GetMonthByCode(code, 0);
        TStockPeriodSet& s = *FPeriods->MonthsByCode(code);
        // A month the run left without periods has no money.
        if (r.Count() == 0)
            continue;

        // Only stock grazed on or off has a grazing amount; with any other ownership the pointer
        // is null and both members are left alone.
        TStockFinancialParameter* grazing = Ownership() == osGrazedOn    ? &d.GrazingOn()
                                            : Ownership() == osGrazedOff ? &d.GrazingOff()
                                                                         : nullptr;
        if (grazing) {
            if (TContract* contract = Contract())
                grazing->SetValue(GrazingAmount(*this, *contract, code, r, s));
            // The largest number is kept even when the mob has no contract to price it.
            grazing->SetMaxNumber(r.MaxNumber());
        }
        d.CapValStart().SetValue(r.CapitalValue(ppStart));
        d.CapValEnd().SetValue(r.CapitalValue(ppFinish));
        d.SetDMEaten(r.TotalDM());
        // A leap February costs what any February does.
        const int days = period->Days() == 29 ? 28 : period->Days();
        // With February held at 28 days, the twelve months' shares add up to exactly 1. A 31-day
        // month takes 31 / 365, about 0.085 of the year.
        const double share = days / 365.0;
        if (!ExcludeHealth()) {
            // The stock class of the month's first period prices the whole month, even if the
            // class changes within it.
            const float perHead = prices.AnHealth(r.Periods(0)->StockClass());
            d.Health().SetValue(static_cast<float>(perHead * r.AvgNumber() * share));
        }
        // The rate is a percentage of the month's mean capital value: 8 percent on 50000 is 4000 a
        // year, of which a 30-day month takes about 329.
        const float yearly = prices.InterestRate() / 100 * r.CapitalValue(ppMean);
        d.Interest().SetValue(static_cast<float>(yearly * share));
    }

    TEventSet& all = FEvents->All();
    for (int i = 0; i < all.Count(); ++i) {
        TMobEvent* event = all.Events(i);
        if (event->IsNull())
            continue;
        auto* period = static_cast<TStockFinancialPeriod*>(list.FByDate(event->EventDate()));
        if (!period)
            continue;
        TStockFinancialData& d = period->Data();
        switch (event->EventType()) {
        case etSale: {
            auto& sale = static_cast<TSale&>(*event);
            const TDisposeAge& adults = sale.Adult();
            const auto head = static_cast<float>(adults.Number());
            // Sales to the works are recorded by carcass weight, all others as store sales by live
            // weight, so the kilograms of the two members cannot be added together.
            if (sale.Dest() == sdWorks)
                Book(d.Works(), sale.PriceTotal(), head, adults.TotalCarcWt());
            else
                Book(d.Store(), sale.PriceTotal(), head, adults.TotalLiveWt());
            break;
        }
        case etPurchase: {
            auto& purchase = static_cast<TPurchase&>(*event);
            Book(d.Purchases(), purchase.PriceTotal(), static_cast<float>(purchase.Adult().Number()),
                 purchase.Adult().TotLiveWt());
            break;
        }
        case etShear: {
            auto& shear = static_cast<TShear&>(*event);
            const auto shorn = static_cast<float>(shear.BestNumberShorn());
            // One shearing makes two entries, the wool's price and the cost of shearing, with the
            // same head and fleece in both. Velvet is booked the same way below.
            Book(d.Wool(), shear.TotalPrice(), shorn, shear.TotalFleece());
            Book(d.Shearing(), shear.TotalShearCost(), shorn, shear.TotalFleece());
            break;
        }
        case etTransferOut: {
            auto& transfer = static_cast<TTransferOut&>(*event);
            const TDisposeAge& adults = transfer.Adult();
            const auto head = static_cast<float>(adults.Number());
            // The destination decides where the money goes: internal transfers are kept apart from
            // real sales, external ones count as store sales, and those without a sale status move
            // animals but no money.
            switch (transfer.Dest().SaleStatus()) {
            case rssInternal:
                Book(d.InternalSales(), transfer.PriceTotal(), head, adults.TotalLiveWt());
                break;
            case rssExternal:
                Book(d.Store(), transfer.PriceTotal(), head, adults.TotalLiveWt());
                break;
            case rssNone:
                break;
            }
            break;
        }
        case etTransferIn: {
            auto& arriving = static_cast<TTransferIn&>(*event);
            const auto head = static_cast<float>(arriving.Adult().Number());
            // The mirror of the transfers out: internal arrivals have their own member, external
            // ones join the purchases.
            switch (arriving.Source().SaleStatus()) {
            case rssInternal:
                Book(d.InternalPurchases(), arriving.PriceTotal(), head, arriving.Adult().TotLiveWt());
                break;
            case rssExternal:
                Book(d.Purchases(), arriving.PriceTotal(), head, arriving.Adult().TotLiveWt());
                break;
            case rssNone:
                break;
            }
            break;
        }
        case etVelvet: {
            auto& velvet = static_cast<TVelvet&>(*event);
            const auto velveted = static_cast<float>(velvet.BestNumberVelveted());
            Book(d.Velvet(), velvet.TotalPrice(), velveted, velvet.TotalVelvet());
            Book(d.Velveting(), velvet.TotalCost(), velveted, velvet.TotalVelvet());
            break;
        }
        default:
            break;
        }
    }
    list.RefreshSets();
}
