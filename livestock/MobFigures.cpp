// What the views, reports and the farm's year operations ask of a mob: does
// it hold animals, may it go, is it shown, what did it earn and cost.
#include "core/app/NumberText.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/prices/LocalPrices.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/mating/MateBirth.h"
#include "events/mating/MateMate.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"

#include <cmath>

namespace {

// A period that holds animals or opens with some.
bool Stocked(const TMobPeriod& Period)
{
    return Period.Any() || Period.InitialNumber() > 0;
}

// Some period of the month holds animals.
bool AnyIn(TMobPeriodList& Periods, int Code)
{
    const TMobPeriodSet& month = *Periods.GetMonthByCode(Code, 0);
    for (int i = 0; i < month.Count(); ++i)
        if (month.Periods(i)->Any())
            return true;
    return false;
}

bool IsAcquisitionIn(const TMobEvent& Event)
{
    return !Event.IsNull() && (Event.EventType() == etWeanIn || Event.EventType() == etTransferIn);
}

} // namespace

// The run's periods are tried first. The events then count too: a mob whose periods are all bare
// still answers true if adults or young were sold or transferred out of it. CanBeDeleted relies on
// this, so a mob with such disposals stays.
bool TMob::Any()
{
    const TMobPeriodSet& all = *FMobPeriods->All();
    for (int i = 0; i < all.Count(); ++i)
        if (Stocked(*all.Periods(i)))
            return true;
    // The event sets are rebuilt on demand, so each reader must refresh stale ones before it takes
    // All() or Display(); otherwise it counts an earlier state of the list.
    if (FEvents->SetsStale())
        FEvents->RefreshSets();
    const TEventSet& events = FEvents->All();
    for (const TStockAge part : {saMain, saMinor})
        if (events.SaleNumber(part) > 0 || events.TransferOutNumber1(part) > 0)
            return true;
    return false;
}

bool TMob::AnyInFinalYear()
{
    const TCalendar* cal = Cal();
    if (!cal)
        return false;
    // Taking 100 from a month code goes back one year. With a run ending in 202506, the next code
    // is 202507 and the first month looked at is 202407, so the twelve steps end on 202506 itself.
    const int first = NextMonthCode(cal->Run().LastCode()) - 100;
    for (int i = 0, code = first; i < 12; ++i, code = NextMonthCode(code))
        if (AnyIn(*FMobPeriods, code))
            return true;
    return false;
}

bool TMob::AnyInPrevFinalYear()
{
    const TCalendar* cal = Cal();
    if (!cal)
        return false;
    // Going back 200 gives the twelve months just before those of AnyInFinalYear: for a run ending
    // in 202506 they are 202307 to 202406.
    const int first = NextMonthCode(cal->Run().LastCode()) - 200;
    for (int i = 0, code = first; i < 12; ++i, code = NextMonthCode(code))
        if (AnyIn(*FMobPeriods, code))
            return true;
    return false;
}

// Empty is judged by what was brought in and not by what the run holds: an opening, a purchase, a
// transfer in or a weaning with a number above zero each make it false. It is therefore not the
// opposite of Any(), which reads the periods and the disposals.
bool TMob::Empty()
{
    if (FEvents->Initial().Any())
        return false;
    if (FEvents->SetsStale())
        FEvents->RefreshSets();
    const TEventSet& events = FEvents->All();
    for (const TStockAge part : {saMain, saMinor})
        if (events.PurchaseNumber(part) > 0 || events.TransferInNumber1(part) > 0)
            return false;
    // An arrival always answers that it holds animals, which only a run
    // finds out: what counts is the number it brings.
    for (TMobEvent* event : events)
        if (auto* weanIn = dynamic_cast<TAcquire*>(event);
            weanIn && event->EventType() == etWeanIn && !event->IsNull() &&
            (weanIn->Adult().Number() > 0 || weanIn->Offspring().Number() > 0))
            return false;
    return true;
}

bool TMob::CanBeDeleted()
{
    // Any() can only answer false after passing its own refresh of the event sets, so the loop
    // below reads All() without another. Putting the loop first would lose that.
    if (Any())
        return false;
    // A weaning or transfer into the mob blocks deletion even when it brings no animals, as only
    // the event being non-null is tested.
    for (const TMobEvent* event : FEvents->All())
        if (IsAcquisitionIn(*event))
            return false;
    return true;
}

bool TMob::Visible()
{
    const TCalendar* cal = Cal();
    // Hiding only makes sense when the display is a part of the run and the periods can be relied
    // on; in the other cases the mob is shown without looking further.
    if (!cal || cal->Display().Count() == cal->Run().Count() || !FMobPeriods->Intact())
        return true;
    const TMonthRange& display = cal->Display();
    bool stocked = false;
    const TMobPeriodSet& all = *FMobPeriods->All();
    for (int i = 0; i < all.Count(); ++i) {
        const TMobPeriod& period = *all.Periods(i);
        if (!Stocked(period))
            continue;
        if (display.MonthCodeInRange(period.MonthCode()))
            return true;
        // Reached only for a stocked period outside the display. It separates a mob whose animals
        // are at another time, which may be hidden, from one that never had animals.
        stocked = true;
    }
    if (FEvents->SetsStale())
        FEvents->RefreshSets();
    // A mob that was never stocked stays visible. One stocked only outside the display needs at
    // least one transaction within it.
    return !stocked || FEvents->Display().TransactionCount() >= 1;
}

bool TMob::HasConceptus()
{
    if (!SexIsKind(Sex(), skFemale))
        return false;
    const TMobPeriodSet& shown = *FMobPeriods->Display();
    for (int i = 0; i < shown.Count(); ++i)
        if (shown.Periods(i)->IsPregnant())
            return true;
    return false;
}

bool TMob::HasLactation()
{
    if (!SexIsKind(Sex(), skFemale))
        return false;
    const TMobPeriodSet& shown = *FMobPeriods->Display();
    for (int i = 1; i < shown.Count(); ++i)
        if (shown.Periods(i)->IsLactating())
            return true;
    return false;
}

float TMob::StartLwt1(int Code)
{
    // The first month of the run has no month before it to read an ending weight from, so it
    // answers 0, as does a month whose predecessor has no periods.
    if (Code <= RunStartCode())
        return 0;
    const TMobPeriodSet& before = *FMobPeriods->GetMonthByCode(PrevMonthCode(Code), 0);
    return before.Any() ? before.Periods(before.Count() - 1)->EndLiveWt() : 0;
}

float TMob::GetFirstBodyWt()
{
    TPurchase& initial = FEvents->Initial();
    if (initial.Any())
        return initial.Adult().BodyWt();
    // The opening is no event of the list: every event is searched.
    if (FEvents->SetsStale())
        FEvents->RefreshSets();
    for (TMobEvent* event : FEvents->All()) {
        // Only purchases and weanings in can give the first weight, and they must bring animals.
        // The first that fits in the set's order decides, and a mob with none answers 0.
        if (event->IsNull() || !event->Any() ||
            (event->EventType() != etPurchase && event->EventType() != etWeanIn))
            continue;
        if (auto* acquired = dynamic_cast<TAcquire*>(event))
            return acquired->Adult().BodyWt();
    }
    return 0;
}

float TMob::Income()
{
    // The sales' weights and prices are the run's.
    FMobPeriods->RunIfNeeded();
    if (FEvents->SetsStale())
        FEvents->RefreshSets();
    return FEvents->Display().SaleIncome();
}

float TMob::Expenses()
{
    // The run comes before the refresh so that the sets are read in the state it leaves. It also
    // serves AnimalHealthCost, which reads the displayed periods without asking for a run itself.
    FMobPeriods->RunIfNeeded();
    if (FEvents->SetsStale())
        FEvents->RefreshSets();
    return FEvents->Display().PurchaseCost() + AnimalHealthCost();
}

float TMob::AnimalHealthCost()
{
    const TCalendar* cal = Cal();
    TFarm* farm = Farm();
    if (ExcludeHealth() || !cal || !farm)
        return 0;
    const TMonthRange& display = cal->Display();
    if (display.Count() <= 0)
        return 0;
    // The average length of a displayed year: 24 months of 731 days make 731 / 2 = 365.5 days.
    // Dividing by it charges a full display year one whole yearly rate, leap year or not.
    const double yearDays = display.Days() / (display.Count() / 12.0);
    if (!(yearDays > 0))
        return 0;
    const TLocalPrices& prices = farm->Prices();
    double cost = 0;
    const TMobPeriodSet& shown = *FMobPeriods->Display();
    for (int i = 0; i < shown.Count(); ++i) {
        const TMobPeriod& period = *shown.Periods(i);
        const int stockClass = period.StockClass();
        if (stockClass < 0)
            continue;
        // The price is per head and year, scaled by the period's days. For 100 head at 6.00 over
        // 73 days of a 365-day year that is 100 * 6 * 73 / 365 = 120.
        cost += static_cast<double>(period.Number()) * prices.AnHealth(stockClass) * period.Days() / yearDays;
    }
    return static_cast<float>(cost);
}

float TMob::LwtTolerance() const
{
    // One unit of the last decimal shown: 1 decimal gives 0.1, and 0 decimals give 1.
    return static_cast<float>(std::pow(10.0, -DisplayLwtDecimals()));
}

QString TMob::ShearingAsString()
{
    if (FEvents->SetsStale())
        FEvents->RefreshSets();
    QStringList dates;
    for (const TMobEvent* event : FEvents->Display())
        if (event->EventType() == etShear && !event->IsNull())
            dates.append(FormatDateTime(QStringLiteral("dd mmm"), event->EventDate()));
    return dates.join(QStringLiteral(", "));
}

QString TMob::BirthDateAsString()
{
    TMating* first = nullptr;
    TDateTime firstBirth = 0;
    for (int i = 0; i < FMatings->Count(); ++i) {
        TMating* mating = FMatings->Matings(i);
        const TDateTime birth = mating->BirthDate();
        // A birth date of 0 or less counts as no date and is passed over. The weaning date shown
        // comes from the same mating as the earliest birth, even if another mating weans sooner.
        if (birth > 0 && (!first || birth < firstBirth)) {
            first = mating;
            firstBirth = birth;
        }
    }
    if (!first)
        return {};
    return FormatDateTime(QStringLiteral("dd mmm"), firstBirth) + QStringLiteral(", ") +
           FormatDateTime(QStringLiteral("dd mmm"), first->WeanDate());
}

float TMob::WRecOpen()
{
    return FEvents->Initial().Adult().TotLiveWt();
}

float TMob::WRecClose()
{
    const TMobPeriodSet& shown = *FMobPeriods->Display();
    if (shown.Count() == 0)
        return 0;
    return static_cast<float>(shown.EndNumber()) * shown.EndLiveWt();
}

float TMob::WRecDie()
{
    const TCalendar* cal = Cal();
    if (!cal)
        return 0;
    if (FEvents->SetsStale())
        FEvents->RefreshSets();
    const TMonthList& months = cal->Display().Months();
    double sum = 0;
    for (int i = 0; i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        const TMobPeriodSet* month = FMobPeriods->GetMonthByCode(code, 0);
        if (!month || month->Count() == 0)
            continue;
        // The dead are valued at the live weight the month opened with, so 2 deaths in a month
        // starting at 450 add 900. Months without periods add nothing.
        sum += static_cast<double>(month->StartLiveWt()) * FEvents->MonthsByCode(code).DeathNumber1(saMain);
    }
    return static_cast<float>(sum);
}

float TMob::WRecChange()
{
    if (FEvents->SetsStale())
        FEvents->RefreshSets();
    const TEventSet& shown = FEvents->Display();
    // The weight the mob itself put on: what it closed with, sold and lost by death, less what it
    // opened with, bought and weaned in. Closing at 30000 with 5000 sold and 200 dead, from 28000
    // opened and 3000 bought, gives 4200.
    return WRecClose() + shown.SaleLwtTotal() + WRecDie() - WRecOpen() - shown.PurchaseWtTotal() -
           shown.WeanWtTotal();
}

QString TMob::ReproAsString()
{
    TMating* first = nullptr;
    TDateTime firstBirth = 0;
    for (int i = 0; i < FMatings->Count(); ++i) {
        TMating* mating = FMatings->Matings(i);
        const TDateTime birth = mating->BirthDate();
        if (!first || birth < firstBirth) {
            first = mating;
            firstBirth = birth;
        }
    }
    if (!first)
        return {};
    const auto whole = [](float Value) { return FormatFloat(QStringLiteral("0"), Value); };
    // All three percentages come from one mating and are rounded to whole numbers, in the order
    // pregnancy, tailing, weaning.
    return whole(first->Mate().PregPct()) + QStringLiteral(", ") + whole(first->Birth().TailPct()) +
           QStringLiteral(", ") + whole(first->Wean().WeanPctBest());
}
