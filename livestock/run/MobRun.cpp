/*
 * Runs a mob through the calendar, applying its events to one shared stock state and recording the
 * result as periods. Each month is run in two halves, each half in periods of limited length, and
 * an event dated after a period's start splits it. Weights pass from the state into a period when
 * it opens and back when it ends, so the next period starts where the last one stopped. The run
 * closes by storing the mob's final state and the gains it was held to, and it lowers the cluster
 * flags when a result differs from what another mob or pass relied on.
 */
#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "events/EventList.h"
#include "events/acquire/MonthInitial.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Death.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "events/husbandry/Weight.h"
#include "events/mating/Birth3.h"
#include "events/mating/MateMate.h"
#include "events/mating/MateScan.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingEvent.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingNumbers.h"
#include "livestock/ClusterStability.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "livestock/run/MobState.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A period is at most this many days.
constexpr int MaxPeriodDays = 16;

// The birth weight given to a birth that has none, by species.
float DefaultBirthWt(TSpecies Species)
{
    switch (Species) {
    case spSheep:
        return 5;
    case spBeef:
        return 25;
    case spDeer:
        return 10;
    // Dairy has no default, so a birth without a weight stays at 0.
    case spDairy:
        break;
    }
    return 0;
}

bool IsLongTerm(TMob& Mob)
{
    const TFarm* farm = Mob.Farm();
    return farm && farm->LongTerm();
}

// One run of one mob. It lives for the call: the state, the current period
// and the closing event waiting for the end of its half.
class TMobRun
{
public:
    TMobRun(TMob& Mob, bool FirstTime, bool Constrain, bool GatherNumbers)
        : FMob(Mob), FEvents(Mob.Events()), FMatings(Mob.Matings()), FPeriods(Mob.MobPeriods()),
          FSpecies(Mob.Species()), FFirstTime(FirstTime), FConstrain(Constrain), FGatherNumbers(GatherNumbers)
    {}

    void Run();

private:
    void Prepare();
    void PrepareAgedMob();
    void RunMonth(const TMonth& Month);
    void RunHalf(TEventSet& Events, int DayBefore, int LastDay, bool First);
    void Finish();
    void CleanUp(bool Failed);

    void OpenPeriod(int Start);
    void SplitPeriod(TDateTime EventDate);
    void ClosePeriod(int End);
    void TakeEnd(TMobPeriod& Period);
    void FillInitials(TMobPeriod& Period);
    void FillOffspringGains(TMobPeriod& Period, TDateTime Date);
    void FillStart(TMobPeriod& Period);
    void Constrain(TMobPeriod& Period);
    // The gain the run holds the current month to.
    float MonthBwg() const { return FGains[FMonthIndex]; }

    void Apply(TMobEvent& Event);
    void Dispose(TDisposeEvent& Event, TMobEventType Type);
    void Acquire(TAcquire& Event, TMobEventType Type);
    void Shear(TShear& Event);
    void Die(TDeath& Event);
    void Mate(TMate& Event);
    void Velvet(TVelvet& Event);
    void OpenMonth(TMonthInitial& Event);
    void CloseMonth(TMonthFinal& Event);
    void Birth(TBirth3& Event);
    void Tail(TTail3& Event);
    void AddTotals(TStockTransaction Transaction, const TDisposeAge& Group, float Sign = 1);

    TMob& FMob;
    TEventList& FEvents;
    TMatingList& FMatings;
    TMobPeriodList& FPeriods;
    const TSpecies FSpecies;
    // Lets Finish carry the fleece round to the opening.
    const bool FFirstTime;
    // When false, gains are not held to the intake or the least weight, though the monthly limits
    // still apply.
    const bool FConstrain;
    // Decides whether sales, purchases and deaths are recorded with the matings.
    const bool FGatherNumbers;
    std::unique_ptr<TMobState> FState;
    // The current period, which belongs to FPeriods. A split replaces it, so handlers read it
    // afresh instead of keeping a reference from before.
    TMobPeriod* FPeriod = nullptr;
    // The month's closing event, held back until the half's last period has ended. An event
    // applied after it clears it again.
    TMonthFinal* FClosing = nullptr;
    int FCode = 0;
    // The held gains of the run's months, from the planned ones: the run
    // never writes the user's.
    std::vector<float> FGains;
    std::size_t FMonthIndex = 0;
    // Stays 0 when no month is run, which makes ModelBwg fall back to the planned gains.
    int FFirstCode = 0;
};

void TMobRun::Run()
{
    TMatingList::TApparentHold apparent(FMatings);
    try {
        Prepare();
        const TCalendar* cal = FMob.Cal();
        // Without a calendar no month runs, yet Finish still records the opening stock as the
        // final state.
        if (cal) {
            const TMonthList& months = cal->Run().Months();
            FGains.reserve(static_cast<std::size_t>(months.Count()));
            for (int i = 0; i < months.Count(); ++i)
                FGains.push_back(FMob.Bwg(months.Months(i)->Code()));
            if (months.Count() > 0)
                FFirstCode = months.Months(0)->Code();
            for (int i = 0; i < months.Count(); ++i) {
                FMonthIndex = static_cast<std::size_t>(i);
                RunMonth(*months.Months(i));
            }
        }
        Finish();
    } catch (...) {
        CleanUp(true);
        throw;
    }
    CleanUp(false);
}

// Preparation

void TMobRun::Prepare()
{
    TPurchase& opening = FEvents.Initial();
    // Editing is allowed again on each run; PrepareAgedMob takes it away if the opening still
    // comes from another mob.
    opening.SetCanEdit(true);
    FMatings.NormaliseOverrides();
    // The aged opening has to be filled in before AcquireStock below brings the opening into the
    // state.
    if (FMob.OpenState() == osAged && IsLongTerm(FMob) && FMob.OtherMob())
        PrepareAgedMob();
    const TDateTime date = opening.EventDate();
    opening.Preg().SetDefPct(FMatings.PregPctOn(date));
    opening.Lact().SetDefPct(FMatings.LactPctOn(date));
    if (opening.Lact().DefPct() > 0) {
        const float male = FMatings.LambLwtMaleOn(opening.DateInt());
        const float female = FMatings.LambLwtFemaleOn(opening.DateInt());
        // The plain mean of the sexes, whatever their numbers: 20 and 18 kg give 19.
        opening.Offspring().SetLiveWt((male + female) / 2);
        opening.Offspring().SetLiveWtM(male);
        opening.Offspring().SetLiveWtF(female);
    }
    // System events are updated first because that can leave the sets out of date, and the months
    // read their events from the sets.
    FEvents.UpdateSystemEvents();
    // Every set is sorted when built; the run only reads them.
    if (FEvents.SetsStale())
        FEvents.RefreshSets();
    FPeriods.Clear();
    FState = std::make_unique<TMobState>(FSpecies);
    FMatings.ResetLWGs();
    // The opening is saved before and after its stock comes in, as Apply does for the events.
    FState->SavePreEventData(opening);
    FState->AcquireStock(opening);
    FState->SavePostEventData(opening);
}

// Fills the opening of an aged mob with the final state of the mob it ages from. The caller has
// checked that there is such a mob.
void TMobRun::PrepareAgedMob()
{
    TMob& from = *FMob.OtherMob();
    TPurchase& opening = FEvents.Initial();
    // Before the mob it ages from has run, its final state is another
    // run's: the opening keeps what it holds.
    if (!from.FinalKnown())
        return;
    if (const TCalendar* cal = FMob.Cal())
        FMob.SetStartAge(RunCount(from.AgeByDate(cal->Run().EndDate())));
    opening.Adult().SetLiveWt(from.FinalLiveWt());
    opening.Adult().SetLiveCV(from.FinalLiveCV());
    opening.Adult().SetWoolWt(from.FinalWoolWt());
    const std::int32_t number = RunCount(from.FinalNumber());
    {
        // The warning about a changed opening number is the user's, not the
        // run's.
        const TAcquire::TChangeNumberEvent handler = opening.OnChangeNumber();
        opening.SetOnChangeNumber(nullptr);
        // The destructor puts the handler back even if setting the number throws. The handler is
        // declared earlier, so it outlives the reference held here.
        struct TRestore
        {
            TAcquire& Event;
            const TAcquire::TChangeNumberEvent& Handler;
            ~TRestore() { Event.SetOnChangeNumber(Handler); }
        } restore{opening, handler};
        // What the opening held before this cluster run is another run's.
        if (!FMob.AgedOpeningTaken() || opening.BaseNumber() != number)
            ClusterStableA = false;
        opening.SetBaseNumber(number);
        FMob.SetAgedOpeningTaken(true);
    }
    // The opening now follows the other mob, so the user may neither delete nor edit it.
    opening.SetCanDelete1(false);
    opening.SetCanEdit(false);
}

// Months, halves and periods

void TMobRun::RunMonth(const TMonth& Month)
{
    FCode = Month.Code();
    TEventSet& events = FEvents.MonthsByCode(FCode);
    // The highest and lowest daily gain a month may ask for, kg.
    const TNumberLimits gains = KindLimits(qkDailyGain);
    // A reference, so the limited gain is the one MonthBwg returns and the one handed to the mob
    // at the end. A NaN fails both comparisons and becomes the minimum.
    float& gain = FGains[FMonthIndex];
    if (gain > gains.Max)
        gain = static_cast<float>(gains.Max);
    else if (!(gain >= gains.Min))
        gain = static_cast<float>(gains.Min);
    const int mid = static_cast<int>(Month.MidDate());
    // Each half is given the day before it and its last day. For days 1 to 30 with the middle at
    // 16, the halves cover 1 to 15 and 16 to 30, with no day shared or left out.
    RunHalf(events, static_cast<int>(Month.StartDate()) - 1, mid - 1, true);
    RunHalf(events, mid - 1, static_cast<int>(Month.EndDate()), false);
}

void TMobRun::RunHalf(TEventSet& Events, int DayBefore, int LastDay, bool First)
{
    int periodEnd = DayBefore;
    while (periodEnd < LastDay) {
        const int start = periodEnd + 1;
        // Both ends count, hence the minus 1: a half of days 1 to 18 gives periods 1 to 16 and 17
        // to 18.
        const int end = std::min(start + MaxPeriodDays - 1, LastDay);
        OpenPeriod(start);
        // The whole set is scanned for each period and the dates pick out the events, so none is
        // applied twice. The set must be in date order: Apply splits forward only, and an earlier
        // event met later would land in a period that starts after it.
        for (TMobEvent* event : Events) {
            const int day = event->DateInt();
            if (day >= start && day <= end && !event->IsNull())
                Apply(*event);
        }
        ClosePeriod(end);
        periodEnd = end;
    }
    if (First)
        FState->Smooth(LastDay);
    // Done once the last period has closed, so that the closing figures include the gain up to the
    // half's last day.
    if (FClosing) {
        CloseMonth(*FClosing);
        FClosing = nullptr;
    }
}

// These figures stay as they were when the period began; those of FillStart are written again
// after each event.
void TMobRun::FillInitials(TMobPeriod& Period)
{
    const TMobHist& main = FState->Main();
    Period.SetInitialLiveWt(main.LiveWt());
    Period.SetInitialFleeceWt(main.WoolWt());
    Period.SetInitialStDev(main.StDev());
    Period.SetInitialNumber(main.Number());
    Period.SetInitialOffspring(FState->Offspring().GetNumber(hsAll));
}

void TMobRun::FillOffspringGains(TMobPeriod& Period, TDateTime Date)
{
    Period.OffspringMale().SetLWG(FMatings.MaleLambLwg(Date));
    Period.OffspringFemale().SetLWG(FMatings.FemaleLambLwg(Date));
}

void TMobRun::FillStart(TMobPeriod& Period)
{
    const TMobHist& main = FState->Main();
    const THerd& young = FState->Offspring();
    Period.SetStartPregWt(main.PregWt());
    Period.SetStartLiveWt(main.LiveWt());
    Period.SetNumber(main.Number());
    Period.OffspringMale().SetNumber(young.GetNumber(hsMale));
    Period.OffspringFemale().SetNumber(young.GetNumber(hsFemale));
    Period.OffspringMale().SetStartLwt(static_cast<float>(young.GetLwtMean(hsMale)));
    Period.OffspringFemale().SetStartLwt(static_cast<float>(young.GetLwtMean(hsFemale)));
    Period.SetStartFleeceWt(main.WoolWt());
}

void TMobRun::OpenPeriod(int Start)
{
    TMobPeriod& period = *FPeriods.Add();
    FPeriod = &period;
    const TDateTime date = Start;
    period.SetStartDate(date);
    FillInitials(period);
    FillStart(period);
    // The matings answer for a time they know, looking back, to be pregnant; otherwise the
    // percentage comes from the run's own table.
    period.SetPregPct(FMatings.IsPregnantRetro(date) ? FMatings.PregPctOn(date)
                                                     : static_cast<float>(FState->Preg().Percent()));
    FillOffspringGains(period, date);
    if (FSpecies != spDairy)
        period.SetStartPregWt(FMatings.ConceptusWt(date));
    // A weight of 0 is not written back, so the state keeps the pregnancy weight it had.
    if (period.StartPregWt() > 0)
        FState->Main().SetPregWt(period.StartPregWt());
}

void TMobRun::TakeEnd(TMobPeriod& Period)
{
    TMobHist& main = FState->Main();
    main.SetLiveWt(Period.EndLiveWt());
    main.SetPregWt(Period.EndPregWt());
    main.SetWoolWt(Period.EndFleeceWt());
}

// Ends the current period on the day before the event and opens another on the event's own day.
// The new period gets its initial figures here, before the event acts; Apply adds the start
// figures afterwards.
void TMobRun::SplitPeriod(TDateTime EventDate)
{
    TMobPeriod& old = *FPeriod;
    // For a period from day 1 and an event on day 6, the old period covers days 1 to 5.
    old.SetEndDate(static_cast<int>(EventDate) - 1);
    old.SetBodyWtGain(MonthBwg());
    TMobHist& main = FState->Main();
    main.SetPregWt(FMatings.ConceptusWt(EventDate));
    old.SetEndPregWt(main.PregWt());
    // The end date, gain and pregnancy weight have to be set before this, and the end weights read
    // after it, since holding the gain changes them.
    Constrain(old);
    main.SetLiveWt(old.EndLiveWt());
    THerd& young = FState->Offspring();
    young.SetLwtMean(hsFemale, old.OffspringFemale().EndLwt());
    young.SetLwtMean(hsMale, old.OffspringMale().EndLwt());
    main.SetPregWt(old.EndPregWt());
    main.SetWoolWt(old.EndFleeceWt());

    TMobPeriod& period = *FPeriods.Add();
    FPeriod = &period;
    const TDateTime start = static_cast<int>(EventDate);
    period.SetStartDate(start);
    FillInitials(period);
    FillOffspringGains(period, start);
}

void TMobRun::ClosePeriod(int End)
{
    TMobPeriod& period = *FPeriod;
    const TDateTime end = End;
    period.SetEndDate(end);
    period.SetBodyWtGain(MonthBwg());
    TMobHist& main = FState->Main();
    // Once the mob is no longer pregnant the state's last pregnancy weight is kept, where a split
    // takes the matings' figure in any case.
    if (FMatings.IsPregnant(end))
        main.SetPregWt(FMatings.ConceptusWt(end));
    period.SetEndPregWt(main.PregWt());
    Constrain(period);
    // The state takes over the end weights, so the next period opens with them.
    TakeEnd(period);
    THerd& young = FState->Offspring();
    young.SetLwtMean(hsMale, period.OffspringMale().EndLwt());
    young.SetLwtMean(hsFemale, period.OffspringFemale().EndLwt());
}

void TMobRun::Constrain(TMobPeriod& Period)
{
    if (!FConstrain)
        return;
    // Both run: the hold has the last word where the intake would walk the
    // gain further down.
    const bool constrained = Period.ConstrainLWG(FMob.EstablishingDefaultLwg());
    const bool held = Period.HoldLossToLeastWeight();
    // A mean held at the least weight holds the lightest animals there too.
    FState->Main().SetLeastWt(held ? Period.LeastBodyWt() : 0);
    if (!held && !constrained)
        return;
    const float old = MonthBwg();
    // The held gain replaces the month's, so later periods of the same month start from it.
    FGains[FMonthIndex] = Period.BodyWtGain();
    // A move within the tolerance counts as settled. The test is negated so that a NaN difference
    // counts as a move.
    if (!(std::fabs(MonthBwg() - old) <= SettledGainMove))
        ClusterStableK = false;
}

// Events

void TMobRun::Apply(TMobEvent& Event)
{
    const TDateTime date = Event.EventDate();
    // An event on the period's first day needs no split, so several events on one day share a
    // period.
    if (Event.DateInt() > static_cast<int>(FPeriod->StartDate()))
        SplitPeriod(date);
    FState->SavePreEventData(Event);
    // A closing event stands only if no other event of the half follows it.
    FClosing = nullptr;
    // The low seven bits choose the handler; a set eighth bit is ignored, so 0x83 is handled as
    // 0x03.
    const auto type = static_cast<TMobEventType>(Event.EventType() & 0x7F);
    switch (type) {
    case etSale:
    case etTransferOut:
    case etLost:
        Dispose(static_cast<TDisposeEvent&>(Event), type);
        break;
    case etPurchase:
    case etWeanIn:
    case etTransferIn:
    case etFound:
        Acquire(static_cast<TAcquire&>(Event), type);
        break;
    case etShear:
        Shear(static_cast<TShear&>(Event));
        break;
    case etDeath:
        Die(static_cast<TDeath&>(Event));
        break;
    case etMate:
        // An event of this type that is not a TMate is passed over.
        if (auto* mate = dynamic_cast<TMate*>(&Event))
            Mate(*mate);
        break;
    case etWeight: {
        auto& weighing = static_cast<TWeight&>(Event);
        // Compares the weighing with the run and leaves the mob as it is: 52 kg weighed against 50
        // kg gives 2. Without a weight the difference is 0.
        weighing.SetDelta(weighing.LiveWeight() > 0 ? weighing.LiveWeight() - FState->Main().LiveWt() : 0);
        break;
    }
    case etVelvet:
        Velvet(static_cast<TVelvet&>(Event));
        break;
    case etMonthInitial:
        OpenMonth(static_cast<TMonthInitial&>(Event));
        break;
    case etMonthFinal:
        FClosing = static_cast<TMonthFinal*>(&Event);
        break;
    case etBirth3:
        Birth(static_cast<TBirth3&>(Event));
        break;
    case etTail3:
        Tail(static_cast<TTail3&>(Event));
        break;
    default:
        break;
    }
    FState->SavePostEventData(Event);
    TMobHist& main = FState->Main();
    // Wool is carried for sheep alone, so whatever an event brought in is cleared for the others.
    if (FSpecies != spSheep)
        main.SetWoolWt(0);
    FillStart(*FPeriod);
    const float pct = FMatings.PregPctOn(date);
    // A negative percentage means the matings have no answer, and the run's own table is used.
    FPeriod->SetPregPct(pct >= 0 ? pct : static_cast<float>(FState->Preg().Percent()));
}

void TMobRun::AddTotals(TStockTransaction Transaction, const TDisposeAge& Group, float Sign)
{
    // The head count is negated as a whole number rather than multiplied by the float sign. Three
    // animals lost are added as -3.
    FPeriod->IncTotalNumber(Transaction, Sign < 0 ? -Group.Number() : Group.Number());
    FPeriod->IncTotalLiveWt(Transaction, Sign * Group.TotalLiveWt());
    FPeriod->IncTotalCarcassWt(Transaction, Sign * Group.TotalCarcWt());
    FPeriod->IncTotalWoolWt(Transaction, Sign * Group.TotalFleeceWt());
}

void TMobRun::Dispose(TDisposeEvent& Event, TMobEventType Type)
{
    TMobHist& main = FState->Main();
    // Has to be read before the draft, which changes the mob's mean weight. With 3 kg of wool on
    // 60 kg the ratio is 0.05, and a mob left averaging 56 kg is given 2.8 kg.
    const float ratio = main.LiveWt() > 0 ? main.WoolWt() / main.LiveWt() : 0;
    Event.SetIsLactating(FState->Lactating());
    FMob.DraftHist(Event, *FState);
    Event.Adult().SetFleeceWt(0);
    if (FSpecies == spSheep) {
        if (Event.IsOffspring()) {
            // The period's own lactation day would fix its matings before
            // its end is known; the list answers the same from the start.
            const int lactDay = FMatings.LactationDay(FPeriod->StartDate() - 1);
            // At 30 kg and lactation day 152 this is 1.23 - 0.125 = 1.105 kg. A light, young
            // animal comes out below 0 and is held at 0.
            const float fleece =
                Event.Offspring().LiveWt() * 0.041f + (static_cast<float>(lactDay) / 30.4f * 0.125f - 0.75f);
            Event.Offspring().SetFleeceWt(std::max(fleece, 0.0f));
        } else {
            main.SetWoolWt(main.LiveWt() * ratio);
            Event.Adult().SetFleeceWt(Event.Adult().ModelLiveWt() * ratio);
        }
    }
    if (FGatherNumbers)
        FMatings.RecordSaleOn(Event.Adult().Number(), Event.IsEmptyDry(), Event.EventDate());
    if (Event.IsOffspring())
        AddTotals(stWeanOut, Event.Offspring());
    if (Type == etSale)
        AddTotals(stSold, Event.Adult());
    // Adults lost leave the mob's stock records as an adjustment, so that
    // its head still add up.
    if (Type == etLost)
        AddTotals(stAdjust, Event.Adult(), -1);
    if (Type != etTransferOut)
        return;
    auto& transfer = static_cast<TTransferOut&>(Event);
    if (!transfer.DeadEvent())
        AddTotals(stTrOut, Event.Adult());
    // The destination takes its animals from these copies, so they are filled and marked as
    // initialised before it is updated.
    for (auto [cache, group] : {std::pair{&transfer.CacheMain(), &Event.Adult()},
                                std::pair{&transfer.CacheOffspring(), &Event.Offspring()}}) {
        cache->SetNumber(group->Number());
        cache->SetFleeceWt(group->FleeceWt());
        cache->SetWeight(group->LiveWt());
        cache->SetWeightCV(group->WeightCV());
    }
    transfer.SetCacheInitialised(true);
    transfer.UpdateDestEvent();
    // Offspring transferred out count as the weaning of the mating then lactating, whose dam count
    // and body weight are noted. With no dams left the weight stays unknown.
    if (Event.IsOffspring())
        if (TMating* mating = FMatings.LactatingOn(Event.EventDate())) {
            TMatingNumbers& numbers = mating->Numbers();
            numbers.Wean().SetModelCount(main.Number());
            numbers.Wean().SetCountKnown(true);
            if (main.Number() > 0) {
                numbers.WeanWt().SetModelWeight(main.BodyWt());
                numbers.WeanWt().SetWeightKnown(true);
            }
            FPeriod->SetMating(mating);
        }
}

void TMobRun::Acquire(TAcquire& Event, TMobEventType Type)
{
    const TDateTime date = Event.EventDate();
    // The default percentages have to be in place before AcquireStock, which takes the event into
    // the state.
    Event.Preg().SetDefPct(FMatings.PregPctOn(date));
    Event.Lact().SetDefPct(FMatings.LactPctOn(date));
    FState->AcquireStock(Event);
    if (Event.Any() && FGatherNumbers)
        FMatings.RecordPurchaseOn(Event.Adult().Number(), Event.Dry(), date);
    TStockTransaction transaction = stBought;
    switch (Type) {
    case etPurchase:
        break;
    case etWeanIn:
        transaction = stWeanIn;
        break;
    case etTransferIn:
        transaction = stTrIn;
        break;
    case etFound:
        // Adults found come into the mob's stock records as an adjustment.
        transaction = stAdjust;
        break;
    default:
        return;
    }
    FPeriod->IncTotalNumber(transaction, Event.Adult().Number());
    FPeriod->IncTotalLiveWt(transaction, Event.Adult().TotLiveWt());
    FPeriod->IncTotalCarcassWt(transaction, Event.TotCarcWt());
    FPeriod->IncTotalWoolWt(transaction, Event.Adult().TotWoolWt());
}

// Records the mob as it stood before shearing, works out the fleece by shear type, and then takes
// the fleece off the mob.
void TMobRun::Shear(TShear& Event)
{
    TMobHist& main = FState->Main();
    Event.SetInitialCount(main.Number());
    Event.SetInitialFleece(main.WoolWt());
    switch (Event.ShearType()) {
    case stNormal:
        Event.SetModelFleeceWeight(main.WoolWt());
        break;
    case stSplitFlock:
        // A third more than the mean: 3 kg carried gives 4 kg.
        Event.SetModelFleeceWeight(main.WoolWt() * 4 / 3);
        break;
    case stCrutch:
        Event.SetModelFleeceWeight(main.WoolWt() * 0.05f);
        break;
    }
    const float residual = Event.ResidualFleece();
    // Fleece is part of the live weight, so both fall together: 60 kg with 4 kg of wool and 0.5 kg
    // left on becomes 56.5 kg. The live weight is set first, as it still needs the old wool
    // weight.
    main.SetLiveWt(main.LiveWt() - main.WoolWt() + residual);
    main.SetWoolWt(residual);
    FPeriod->SetWoolShorn(FPeriod->WoolShorn() + Event.TotalFleece());
}

void TMobRun::Die(TDeath& Event)
{
    TMobHist& main = FState->Main();
    Event.SetWeight(main.LiveWt());
    Event.SetIsLactating(FState->Lactating());
    if (Event.Repro()) {
        // The target counts offspring of the dams mated; when none of the
        // dams are left (all died or left since), there is nobody to have
        // borne the offspring the target asks for.
        const bool dams = main.Any();
        // Built before the draft, because it needs the offspring as they stand before anyone dies.
        Event.BuildReproDeath(FState->Offspring().GetNumber(hsAll), dams);
        FMob.DraftHist(Event, *FState);
        // A negative target means there is none. Otherwise the lactation table and the herd are
        // both set to it, so that they keep agreeing on the offspring.
        if (const std::int32_t target = Event.ReproTarget(); target >= 0 && dams) {
            FState->Lact().SetOffspring(target);
            FState->Offspring().ScaleTo(target, 10);
        }
    } else {
        FMob.DraftHist(Event, *FState);
    }
    // Read after the draft, which settles how many animals died.
    const std::int32_t died = Event.Died(saMain);
    if (FGatherNumbers)
        FMatings.RecordDeathsOn(died, Event.EventDate());
    const auto count = static_cast<float>(died);
    FPeriod->IncTotalNumber(stDied, died);
    FPeriod->IncTotalLiveWt(stDied, count * main.LiveWt());
    FPeriod->IncTotalCarcassWt(stDied, count * Event.ReportCarcassWt());
    FPeriod->IncTotalWoolWt(stDied, count * main.WoolWt());
}

void TMobRun::Mate(TMate& Event)
{
    TMating* mating = Event.Mating();
    if (!mating)
        return;
    TMobHist& main = FState->Main();
    TMatingNumbers& numbers = mating->Numbers();
    // Count and body weight at mating are noted for the matings' later calculations; with no
    // animals the weight stays unknown.
    numbers.Mate().SetModelCount(main.Number());
    numbers.Mate().SetCountKnown(true);
    if (main.Any()) {
        numbers.MateWt().SetModelWeight(main.BodyWt());
        numbers.MateWt().SetWeightKnown(true);
    }
    TMateScan& scan = mating->Scan();
    // A scan with results gives the numbers by litter size. Without one, the expected percentage
    // sets the number pregnant: 200 animals at 90% give 180.
    if (scan.Scanned() && scan.Any())
        FState->Preg().BuildFromScan(main.Number(), scan.Number0(), scan.Number1(), scan.Number2(),
                                     scan.Number3());
    else
        FState->Preg().Build(main.Number(),
                             RunCount(static_cast<double>(main.Number()) * mating->Mate().PregPct() / 100));
}

void TMobRun::Velvet(TVelvet& Event)
{
    TMobHist& main = FState->Main();
    Event.SetLiveWt(main.LiveWt());
    Event.SetModelNumberVelveted(main.Number());
    // The yield is adjusted before the average and total removed are read. The live weight was
    // noted above, before the velvet comes off it.
    Event.AdjustYield();
    main.SetLiveWt(main.LiveWt() - Event.AvgVelvetRemoved());
    FPeriod->SetVelvet(FPeriod->Velvet() + Event.TotalVelvet());
}

void TMobRun::OpenMonth(TMonthInitial& Event)
{
    const TMobHist& main = FState->Main();
    Event.SetNumber(main.Number());
    // This is the weight at the start of the period, while the other figures are those at the
    // moment the event is applied.
    Event.SetLiveWt(FPeriod->InitialLiveWt());
    Event.SetWoolWt(main.WoolWt());
    Event.SetLiveCV(main.CV());
    Event.SetPregPct(static_cast<float>(FState->Preg().Percent()));
    Event.SetLactPct(static_cast<float>(FState->Lact().Percent()));
}

// RunHalf calls this after the last period has closed, so the weights are those of the half's last
// day.
void TMobRun::CloseMonth(TMonthFinal& Event)
{
    const TMobHist& main = FState->Main();
    Event.SetNumber(main.Number());
    Event.SetLiveWt(main.LiveWt());
    Event.SetWoolWt(main.WoolWt());
    Event.SetLiveCV(main.CV());
    const TLactation& preg = FState->Preg();
    Event.SetPregPct(static_cast<float>(preg.Percent()));
    Event.SetLactPct(static_cast<float>(FState->Lact().Percent()));
    Event.SetFemale(FState->Offspring().GetNumber(hsFemale));
    Event.SetMale(FState->Offspring().GetNumber(hsMale));
    Event.SetF0(preg.Dries());
    Event.SetF1(preg.Singles());
    Event.SetF2(preg.Twins());
    Event.SetF3(preg.Triplets());
}

void TMobRun::Birth(TBirth3& Event)
{
    TMobHist& main = FState->Main();
    TMating* mating = Event.Mating();
    // The dam loses the weight of the pregnancy: 65 kg with 8 kg carried becomes 57. In
    // compatibility mode the matings' figure for the date is used instead of the state's.
    if (mating && mating->CompatibilityMode())
        main.SetLiveWt(main.LiveWt() - FMatings.ConceptusWt(Event.EventDate()));
    else
        main.SetLiveWt(main.LiveWt() - main.PregWt());
    main.SetPregWt(0);
    const float fallback = DefaultBirthWt(FSpecies);
    const float female = Event.BirthWtFemale() == 0 ? fallback : Event.BirthWtFemale();
    const float male = Event.BirthWtMale() == 0 ? fallback : Event.BirthWtMale();
    TLactation& preg = FState->Preg();
    TLactation& lact = FState->Lact();
    if (Event.Temporary()) {
        // The system's birth holds what this run's pregnancies bear: with
        // none, no offspring, not those an earlier run wrote into it.
        std::int32_t born = 0;
        std::int32_t females = 0;
        if (preg.Offspring() > 0) {
            // The pregnancies become the lactations. The table is cleared only after it has been
            // copied and the births counted from the copy.
            lact.Assign(preg);
            born = lact.Offspring();
            // Males are the remainder, so the sexes always add up to the births: 121 born with 60
            // females leaves 61 males.
            females = RunCount(static_cast<double>(born) * Event.WeanPctFemale() / 100);
            preg.Clear();
        }
        Event.SetNumFemale(females);
        Event.SetNumMale(born - females);
    } else if (const std::int32_t adults = main.Number(); adults > 0) {
        // The births are passed as a percentage of the adults: 130 born to 100 adults is 130. With
        // no adults this is skipped, which avoids dividing by zero.
        lact.Add(adults, static_cast<double>(Event.NumBorn()) * 100 / adults);
    }
    // Reads the numbers from the event, so a temporary birth must have had them written above.
    FState->Offspring().AddNormal(female, 0.15, Event.NumFemale(), true);
    FState->Offspring().AddNormal(male, 0.15, Event.NumMale(), false);
}

void TMobRun::Tail(TTail3& Event)
{
    // An actual count overrides the model in the lactation table and the herd together, so that
    // the two stay equal. The tail number is then read back from the table in either case.
    if (Event.HasActual()) {
        FState->Lact().SetOffspring(Event.NumActual());
        FState->Offspring().ScaleTo(Event.NumActual(), 10);
    }
    Event.SetTailNum(FState->Lact().Offspring());
    if (TMating* mating = Event.Mating()) {
        mating->Numbers().Tail().SetModelCount(FState->Main().Number());
        mating->Numbers().Tail().SetCountKnown(true);
    }
}

// The end

void TMobRun::Finish()
{
    const TMobHist& main = FState->Main();
    TMob& mob = FMob;
    const float number = static_cast<float>(main.Number());
    const float liveWt = main.LiveWt();
    const float woolWt = main.WoolWt();
    const auto pregPct = static_cast<float>(FState->Preg().Percent());
    const auto lactPct = static_cast<float>(FState->Lact().Percent());
    mob.SetFinalState(number, liveWt, main.CV(), pregPct, lactPct, woolWt);
    // The next mob must have opened with exactly this number; if it has not opened yet or differs,
    // another pass is needed.
    if (TMob* next = mob.AgesInto();
        next &&
        (!next->AgedOpeningTaken() || static_cast<float>(next->Events().Initial().BaseNumber()) != number))
        ClusterStableA = false;
    // What the year carries round to the opening is the run's finding, kept
    // beside what the user entered: the next cluster run starts from the
    // entered opening again.
    TAcquireAge& opening = FEvents.Initial().Adult();
    // The flag is lowered without comparing, so this is kept to the first pass; otherwise the
    // cluster would never settle. A 50 kg opening with a final 3 kg of wool on 60 kg carries 2.5
    // kg.
    if (FFirstTime && mob.BalancesOpeningFleece() && liveWt > 0) {
        opening.SetCarriedWoolWt(opening.LiveWt() * woolWt / liveWt);
        ClusterStableA = false;
    }
    if (IsLongTerm(mob) && mob.MixedAge()) {
        const auto carry = [](TAcquireRepro& Repro, float Pct) {
            // An unchanged percentage leaves the flag alone, which lets repeated passes come to
            // rest.
            if (Repro.HasCarriedPct() && Repro.Pct() == Pct)
                return;
            Repro.SetCarriedPct(Pct);
            ClusterStableA = false;
        };
        TPurchase& initial = FEvents.Initial();
        carry(initial.Preg(), pregPct);
        carry(initial.Lact(), lactPct);
    }
}

void TMobRun::CleanUp(bool Failed)
{
    FState.reset();
    // The gains are handed over after a failure too, and FGains must not be used after the move.
    // If preparation failed it is empty, and the planned gains answer instead.
    FMob.SetModelBwgs(FFirstCode, std::move(FGains));
    FMatings.ClearConvertedFlags();
    // A run that failed leaves no periods rather than half of them.
    if (Failed)
        FPeriods.Clear();
    FPeriods.UpdatePeriodLengths();
    FPeriods.RefreshSets();
    FMatings.ResetLWGs();
}

} // namespace

void TMob::RunMob(bool FirstTime, bool Constrain, bool GatherNumbers)
{
    TMobRun(*this, FirstTime, Constrain, GatherNumbers).Run();
}

// The gain the last run held a month to. A month outside that run, or a mob without one, gets the
// planned gain.
float TMob::ModelBwg(int Code) const
{
    const int index = MonthCodeDiff(FModelBwgStart, Code);
    if (FModelBwgStart > 0 && index >= 0 && index < static_cast<int>(FModelBwg.size()))
        return FModelBwg[static_cast<std::size_t>(index)];
    return Bwg(Code);
}

void TMob::SetModelBwgs(int FirstCode, std::vector<float> Gains)
{
    FModelBwgStart = FirstCode;
    FModelBwg = std::move(Gains);
}

void TMob::SetFinalState(float Number, float LiveWt, float LiveCV, float PregPct, float LactPct, float WoolWt)
{
    // PrepareAgedMob looks at this before it takes any of the figures below.
    FFinalKnown = true;
    FFinalNumber = Number;
    FFinalLiveWt = LiveWt;
    FFinalLiveCV = LiveCV;
    FFinalPregPct = PregPct;
    FFinalLactPct = LactPct;
    FFinalWoolWt = WoolWt;
}

// Forgets what earlier runs found, so that the next one starts from the entered opening. An aged
// mob then counts as not yet opened, which lowers the cluster flag when it next takes its number.
void TMob::ClearRunFindings()
{
    FFinalKnown = false;
    FAgedOpeningTaken = false;
    TPurchase& opening = FEvents->Initial();
    opening.Preg().ClearCarriedPct();
    opening.Lact().ClearCarriedPct();
    opening.Adult().ClearCarriedWoolWt();
    // The counts and weights of the matings.
    for (int i = 0; i < FMatings->Count(); ++i) {
        TMating& mating = *FMatings->Matings(i);
        mating.Numbers().Forget();
        mating.ForgetWeanDam150DayWt();
    }
}

// Finds the first mob in the list whose opening is aged from this one, or null if there is no list
// or no such mob.
TMob* TMob::AgesInto()
{
    TMobList* list = MobList();
    if (!list)
        return nullptr;
    for (int i = 0; i < list->Count(); ++i) {
        TMob* mob = list->Mobs(i);
        if (mob->OtherMob() == this && mob->OpenState() == osAged)
            return mob;
    }
    return nullptr;
}
