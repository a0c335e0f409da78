// The links between mobs (ageing from last year's mob, transfers), the
// dependencies they make, and the mob's part of the farm's year operations.
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/remote/RemoteMob.h"
#include "events/EventList.h"
#include "events/acquire/Acquire.h"
#include "events/dispose/DisposeEvent.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MateNumWarning.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"

#include <cmath>
#include <set>
#include <unordered_set>
#include <utility>

namespace {

// Serves both as the menu's entry and as the value SetOpenStateAsString compares with, so the two
// must keep sharing it.
const QString NoneText = QStringLiteral("None");

bool IsLongTermFarm(TFarm* Farm)
{
    return Farm && Farm->LongTerm();
}

// The mob that a transfer out sends to; nullptr when its reference finds
// none.
TMob* DestMob(TTransferOut& Transfer)
{
    // A target that exists but is not a TMob also gives nullptr, so callers treat it like a
    // reference that finds nothing.
    return dynamic_cast<TMob*>(Transfer.Dest().Mob().Target());
}

// Puts back a period list's run hook however the operation ends.
class THookScope
{
public:
    // The hook is copied in the initialiser list, before the body clears it; clearing first would
    // save an empty hook. The list must outlive the scope, which holds only a reference to it.
    explicit THookScope(TPeriodList& List) : FList(List), FHook(List.OnRunModel())
    {
        FList.SetOnRunModel(nullptr);
    }
    ~THookScope() { FList.SetOnRunModel(std::move(FHook)); }
    // Copying is barred because each copy would put the hook back when it ends, the first of them
    // too early.
    THookScope(const THookScope&) = delete;
    THookScope& operator=(const THookScope&) = delete;

private:
    TPeriodList& FList;
    TPeriodList::TRunModelEvent FHook;
};

} // namespace

// Links

QString TMob::OpenStateAsString()
{
    switch (OpenState()) {
    case osAged:
        // This state counts on the other mob being set. SetOpenStateAsString keeps to that by
        // setting the mob before the state.
        return OtherMob()->Name();
    case osNone:
        return NoneText;
    case osBorn:
        break;
    }
    return {};
}

// Takes a text from the menu. The first other mob of that name becomes the one aged from; a name
// that matches none leaves the present link as it was.
void TMob::SetOpenStateAsString(const QString& Value)
{
    if (Value == NoneText) {
        SetOpenState(osNone);
        SetOtherMob(nullptr);
        return;
    }
    const TMobList* list = MobList();
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        TMob* mob = list->Mobs(i);
        if (mob != this && mob->Name() == Value) {
            SetOtherMob(mob);
            SetOpenState(osAged);
            return;
        }
    }
}

void TMob::FillOpenStateMenu(QStringList& Items)
{
    Items.clear();
    if (const TMobList* list = MobList()) {
        // Tells whether some mob other than this one already ages from the given mob, as last
        // year's animals can only go on into one. This mob is left out of the test so that its own
        // present choice stays in the menu.
        const auto agedFromByOther = [this, list](const TMob* From) {
            for (int i = 0; i < list->Count(); ++i) {
                TMob* mob = list->Mobs(i);
                if (mob != this && mob->OtherMob() == From && mob->OpenState() == osAged)
                    return true;
            }
            return false;
        };
        for (int i = 0; i < list->Count(); ++i) {
            TMob* mob = list->Mobs(i);
            // A mob that depends on this one is not offered, because choosing it would close a
            // circle of ageing links. Mixed-age mobs and mobs of another sex are left out as well.
            if (mob != this && !mob->DependsOn(this) && !mob->MixedAge() && mob->Sex() == Sex() &&
                !agedFromByOther(mob))
                Items.append(mob->Name());
        }
    }
    Items.append(NoneText);
}

// Follows the ageing links back from this mob. A mob counts as depending on itself, and the set of
// mobs seen ends the walk if the links form a circle.
bool TMob::DependsOn(const TMob* AMob)
{
    std::unordered_set<const TMob*> seen;
    for (TMob* mob = this; mob && seen.insert(mob).second; mob = mob->OtherMob()) {
        if (mob == AMob)
            return true;
        // The mob is compared before its state is tested, so a mob with no opening can still be
        // the one looked for; only the step beyond it is barred.
        if (mob->OpenState() == osNone)
            return false;
    }
    return false;
}

bool TMob::DependsOn1(const TMob* AMob)
{
    std::unordered_set<const TMob*> seen;
    for (TMob* mob = this; mob && seen.insert(mob).second; mob = mob->OtherMob()) {
        // Widens DependsOn by transfers sent by the mob directly to any mob on the ageing chain.
        // The senders' own sources are not followed; DependsOn2 does that.
        if (mob == AMob || mob->HasTransfersFromMob(AMob))
            return true;
        if (mob->OpenState() == osNone)
            return false;
    }
    return false;
}

// Searches back through ageing links and transfers together. Callers must clear the TempBool marks
// of the plan's mobs beforehand: a marked mob is passed over, and the marks set here are left
// standing.
bool TMob::DependsOn2(const TMob* AMob)
{
    // The ageing steps are kept for the whole search; the transfer sources
    // by their marks.
    std::unordered_set<const TMob*> aged;
    // A lambda cannot name itself, so it is handed itself as Self, and it needs the written return
    // type because it calls itself before any type could be deduced.
    const auto search = [AMob, &aged](TMob* Mob, const auto& Self) -> bool {
        if (Mob == AMob)
            return true;
        if (Mob->OpenState() == osAged) {
            TMob* other = Mob->OtherMob();
            if (other == AMob)
                return true;
            if (other && aged.insert(other).second && Self(other, Self))
                return true;
        }
        const TPlan* plan = GetPlanOf(Mob);
        if (!plan)
            return false;
        const TEnterpriseList& enterprises = plan->Enterprises();
        for (int e = 0; e < enterprises.Count(); ++e) {
            const TEnterprise* enterprise = enterprises.Enterprises(e);
            // Transfers are looked for only among enterprises of the same species as the mob being
            // examined.
            if (enterprise->Species() != Mob->Species())
                continue;
            const TMobList& mobs = enterprise->Mobs();
            for (int i = 0; i < mobs.Count(); ++i) {
                TMob* source = mobs.Mobs(i);
                if (source->TempBool())
                    continue;
                source->SetTempBool(true);
                if (Mob->HasTransfersFromMob(source) && Self(source, Self))
                    return true;
            }
        }
        return false;
    };
    // The starting mob counts as visited, so an ageing circle that leads back to it is not entered
    // again.
    aged.insert(this);
    return search(this, search);
}

bool TMob::HasTransfersFromMob(const TMob* AMob) const
{
    if (!AMob)
        return false;
    // A transfer is held by the mob that sends it, so the other mob's events are searched for one
    // that points here.
    const TEventList& events = AMob->Events();
    for (int i = 0; i < events.Count(); ++i)
        if (auto* transfer = dynamic_cast<TTransferOut*>(events.Events(i));
            transfer && DestMob(*transfer) == this)
            return true;
    return false;
}

bool TMob::HasTransfersFrom(const TEnterprise* AEnterprise) const
{
    if (!AEnterprise)
        return false;
    const TMobList& mobs = AEnterprise->Mobs();
    for (int i = 0; i < mobs.Count(); ++i)
        if (HasTransfersFromMob(mobs.Mobs(i)))
            return true;
    return false;
}

// Asks whether a change in this mob's numbers after a given day would reach the other mob. With
// AFix, transfers found to pass it on are turned into fixed numbers instead of being reported.
// Farms that are not long term answer false at once.
bool TMob::AffectsNumbersOf(TMob* AMob, int After, bool AFix)
{
    if (!IsLongTermFarm(Farm()))
        return false;
    // Each mob is examined once for each day it is reached from: a circle of
    // links then ends, and a second way in from another day still counts.
    std::set<std::pair<const TMob*, int>> examined;
    const auto affects = [AMob, AFix, &examined](TMob* Mob, int From, const auto& Self) -> bool {
        if (Mob == AMob)
            return true;
        if (!examined.insert({Mob, From}).second)
            return false;
        if (const TMobList* list = Mob->MobList()) {
            for (int i = 0; i < list->Count(); ++i) {
                TMob* next = list->Mobs(i);
                // Ageing hands the numbers on without a date of its own, so the search goes on
                // from the same day.
                if (next->OpenState() == osAged && next->OtherMob() == Mob && Self(next, From, Self))
                    return true;
            }
        }
        TEventList& events = Mob->Events();
        for (int i = 0; i < events.Count(); ++i) {
            auto* transfer = dynamic_cast<TTransferOut*>(events.Events(i));
            // Only transfers later than the day reached can carry the change, and a fixed number
            // does not vary with it. From day 100 a transfer on day 90 is ignored, while one on
            // day 120 is followed, and from its destination only transfers after day 120 count.
            if (!transfer || transfer->DateInt() <= From || transfer->Sell().Verb() == svNumber)
                continue;
            TMob* dest = DestMob(*transfer);
            if (!dest || !Self(dest, transfer->DateInt(), Self))
                continue;
            // Without AFix one link is enough for an answer. With it the loop goes on to the mob's
            // remaining transfers, and a converted one no longer makes the result true; an ageing
            // link still does.
            if (!AFix)
                return true;
            UserInterface().ShowMessageBox(QStringLiteral("The ") + transfer->DateAsString() +
                                               QStringLiteral(" transfer from ") + Mob->Name() +
                                               QStringLiteral(" has been converted from \"All\" to a fixed "
                                                              "number.  This is done to protect calf numbers "
                                                              "from a feedback loop."),
                                           mkInformation);
            // The number is read while the old verb still stands, so that the fixed number is what
            // the transfer moved until now.
            const std::int32_t moved = transfer->Sold(saMain).Number();
            transfer->Sell().SetVerb(svNumber);
            transfer->Sell().SetNumber(moved);
        }
        return false;
    };
    return affects(this, After, affects);
}

// Year operations

void TMob::Extend(int AMonths)
{
    // The template chosen by SetDefaultExtendMob supplies gains and names for the added months;
    // without one, or without either calendar, nothing is extended.
    TMob* model = FExtendTemplate;
    const TCalendar* cal = Cal();
    const TCalendar* modelCal = model ? model->Cal() : nullptr;
    if (!model || !cal || !modelCal)
        return;
    FMobPeriods->ForceRun(false);
    // The hook is off from here to the end of the method, after the forced run, so the changes
    // below do not call it.
    THookScope quiet(*FMobPeriods);
    const TMonthList& months = cal->Run().Months();
    bool first = true;
    bool sameName = false;
    // Covers the last AMonths months of the run: with 36 months and 12 added, indexes 24 to 35.
    // The lower bound of 0 guards against asking for more months than there are.
    for (int i = std::max(0, months.Count() - AMonths); i < months.Count(); ++i) {
        const TMonth& month = *months.Months(i);
        const int code = month.Code();
        const TMonth* source = modelCal->Run().SecondLastByCalMonth(month.Month());
        if (!source)
            continue;
        const int sourceCode = source->Code();
        SetBwg(code, model->Bwg(sourceCode));
        if (first) {
            // Names are copied only if both mobs bear the same name at the first month that has a
            // source; otherwise this mob keeps its own.
            sameName = FNames.MostRecent(code) == model->Names().MostRecent(sourceCode);
            first = false;
        } else if (sameName) {
            FNames.SetByCode(code, model->Names().ByCode(sourceCode));
        }
    }
    FEvents->Extend(AMonths);
    FMatings->Extend(AMonths);
    // Copying month by month can repeat a name already in force, so repeats are removed once all
    // months are done.
    FNames.RemoveDuplicates(cal->Run().Start1Code(), cal->Run().LastCode());
}

// Chooses the mob that Extend copies from. An enterprise of the same name and species is tried
// first, and the search goes wider only if it yields nothing. The old choice is cleared at the
// start, so a failed search leaves none.
void TMob::SetDefaultExtendMob(TPlan* SrcPlan)
{
    FExtendTemplate = nullptr;
    if (!SrcPlan)
        return;
    const TEnterpriseList& enterprises = SrcPlan->Enterprises();
    const TEnterprise* own = Enterprise();
    const QString ownName = own ? own->Name() : QString();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TEnterprise* enterprise = enterprises.Enterprises(e);
        if (enterprise->Name() != ownName || enterprise->Species() != Species())
            continue;
        SetDefaultExtendMobFromEnterprise(enterprise);
        if (FExtendTemplate)
            return;
    }
    // Then any enterprise of the species: the mixed-age mob of the same
    // name, else the mob a year older (not 10 or 14 months, which a mob of
    // the same enterprise name may be).
    const auto firstOf = [&](const auto& Fits) -> TMob* {
        for (int e = 0; e < enterprises.Count(); ++e) {
            const TEnterprise* enterprise = enterprises.Enterprises(e);
            if (enterprise->Species() != Species())
                continue;
            const TMobList& mobs = enterprise->Mobs();
            for (int i = 0; i < mobs.Count(); ++i)
                if (TMob* mob = mobs.Mobs(i); SexName(mob->Sex()) == SexName(Sex()) && Fits(*mob))
                    return mob;
        }
        return nullptr;
    };
    FExtendTemplate =
        firstOf([this](TMob& Mob) { return Mob.MixedAge() && MixedAge() && Mob.Name() == Name(); });
    if (!FExtendTemplate)
        FExtendTemplate = firstOf([this](const TMob& Mob) {
            // Start ages are in months, and the bounds are exclusive: for a mob starting at 12
            // months, one starting at 23, 24 or 25 fits.
            const int gap = Mob.StartAge() - StartAge();
            return gap > 10 && gap < 14;
        });
}

void TMob::SetDefaultExtendMobFromEnterprise(TEnterprise* SrcEnt)
{
    FExtendTemplate = nullptr;
    if (!SrcEnt)
        return;
    const TMobList& mobs = SrcEnt->Mobs();
    for (int i = 0; i < mobs.Count(); ++i) {
        TMob* mob = mobs.Mobs(i);
        // The sexes are compared by name and not by value, so values that share a name match. A
        // mixed-age mob is only ever matched with another mixed-age one.
        if (SexName(mob->Sex()) != SexName(Sex()) || mob->MixedAge() != MixedAge())
            continue;
        const int gap = mob->StartAge() - StartAge();
        // A mixed-age mob has no age step to go by and is matched by name. The others need a mob
        // 10 to 14 months older, bounds included, which is wider than the search across other
        // enterprises allows.
        if (MixedAge() ? mob->Name() == Name() : gap >= 10 && gap <= 14) {
            FExtendTemplate = mob;
            return;
        }
    }
}

void TMob::DropAfter2(int ACode)
{
    FBwg.DropAfter(ACode);
    FFixedStartLwt1.DropAfter(ACode);
    // The events are dropped through the All set, which must first reflect the list or events
    // added since would be missed.
    if (FEvents->SetsStale())
        FEvents->RefreshSets();
    FEvents->All().DropAfter(ACode);
}

void TMob::DropBefore1(int ACode)
{
    // Raised before the matings are cut and kept up until DropBefore3. While it stands,
    // InitialNumberChanging lets changes of the opening number pass without a warning, so the
    // three steps must run in order and the last must not be left out.
    FDroppingFirstYear = true;
    FMatings->DropBefore1(ACode);
}

void TMob::DropBefore2(int ACode)
{
    FBwg.DropBefore(ACode);
    FFixedStartLwt1.DropBefore(ACode);
}

void TMob::DropBefore3()
{
    FDroppingFirstYear = false;
}

void TMob::MoveYear(int Years)
{
    // Everything here that is kept by month or date has to move by the same number of years; a
    // part left behind would no longer line up with the rest.
    FBwg.MoveYear(Years);
    FNames.MoveYear(Years);
    FMatings->MoveYear(Years);
    FEvents->MoveYear(Years);
    FFixedStartLwt1.MoveYear(Years);
}

void TMob::CopyArraysByMonth(const TMob& Source)
{
    const TCalendar* cal = Cal();
    if (!cal)
        return;
    const int start = cal->Run().Start1Code();
    const int last = cal->Run().LastCode();
    // A source without a run start, shown by 0, is read from this mob's own start. The two starts
    // are passed separately because the runs may begin in different months.
    const int sourceStart = Source.RunStartCode() != 0 ? Source.RunStartCode() : start;
    FBwg.UpdateFrom(Source.FBwg, sourceStart, last, start);
    FFixedStartLwt1.UpdateFrom(Source.FFixedStartLwt1, sourceStart, last, start);
    FNames.UpdateFrom(Source.FNames, sourceStart, last, start);
}

namespace {

// The default daily gain of a dairy animal by its age in whole months.
float DairyGain(int Age)
{
    struct TBand
    {
        int UpTo;
        float Gain;
    };
    // The bands must stay in rising order, as the first whose limit is not below the age wins: 6
    // months falls in the band up to 7 and gives 0.9, 11 months gives 0.4. Ages past 20 fall
    // through to 0.4.
    static constexpr TBand Bands[] = {{3, 0.6f},  {5, 0.8f},  {7, 0.9f},  {8, 0.8f}, {9, 0.6f},
                                      {10, 0.5f}, {12, 0.4f}, {18, 0.6f}, {20, 0.5f}};
    // Without this test a negative age would match the first band and get 0.6.
    if (Age < 0)
        return 0.4f;
    for (const TBand& band : Bands)
        if (Age <= band.UpTo)
            return band.Gain;
    return 0.4f;
}

// Clears a flag however the run ends.
class TDefaultLwgScope
{
public:
    // The flag is up only while this object lives, which in InitialiseLwgs is exactly the forced
    // run.
    explicit TDefaultLwgScope(TMob& Mob) : FMob(Mob) { FMob.SetEstablishingDefaultLwg(true); }
    ~TDefaultLwgScope() { FMob.SetEstablishingDefaultLwg(false); }
    TDefaultLwgScope(const TDefaultLwgScope&) = delete;
    TDefaultLwgScope& operator=(const TDefaultLwgScope&) = delete;

private:
    TMob& FMob;
};

} // namespace

// Sets starting gains for the whole run. Dairy animals get theirs from the age table. Other
// species get the same high figure in every month, let a run cut it down, and keep what the run
// arrived at.
void TMob::InitialiseLwgs()
{
    const TCalendar* cal = Cal();
    if (!cal)
        return;
    const TMonthList& months = cal->Run().Months();
    if (Species() == spDairy) {
        for (int i = 0; i < months.Count(); ++i) {
            const int code = months.Months(i)->Code();
            // The age is rounded to whole months first, so 3.4 counts as 3 and gives 0.6, while
            // 3.6 counts as 4 and gives 0.8.
            SetBwg(code, DairyGain(static_cast<int>(std::nearbyint(Age1(code)))));
        }
        return;
    }
    for (int i = 0; i < months.Count(); ++i)
        SetBwg(months.Months(i)->Code(), UnitsPerBin());
    {
        // The run lowers each month's gain to what the mob can eat.
        TDefaultLwgScope establishing(*this);
        // The run is forced because it has to work on the gains just set. The block around it ends
        // the flag before the results are copied back.
        FMobPeriods->ForceRun(true);
    }
    // The mob's planned gains become those the run held it to.
    for (int i = 0; i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        SetBwg(code, ModelBwg(code));
    }
}

void TMob::ConvertMatings(bool LongTerm)
{
    if (LongTerm)
        FMatings->ConvertToLongTerm();
    else
        FMatings->ConvertToShortTerm();
}

// Gives each disposal of adults a source that suits the mob's state on its date. Disposals that
// are null or have another source are left alone.
void TMob::ConvertDisposeEvents()
{
    for (int i = 0; i < FEvents->Count(); ++i) {
        auto* disposal = dynamic_cast<TDisposeEvent*>(FEvents->Events(i));
        if (!disposal || disposal->IsNull() || disposal->Source() != dpsAdult)
            continue;
        const TDateTime date = disposal->EventDate();
        TSaleSource source = dpsAll;
        // Pregnancy is tested first, so on a date when the mob is both pregnant and lactating the
        // empty ones are taken, not the dry.
        if (FMatings->IsPregnant(date))
            source = dpsEmpty;
        else if (FMatings->IsLactating(date))
            source = dpsDry;
        const TSaleVerb verb = disposal->Sell().Verb();
        // These verbs take their share from the whole mob, so they override what the mating state
        // suggested. A sale of a fixed number on a lactating date keeps dpsDry, while a sale of a
        // percentage on the same date gets dpsAll.
        if (verb == svPercent || verb == svCutOff || verb == svAll)
            source = dpsAll;
        disposal->StoreSource(source);
    }
}

void TMob::InitialNumberChanging(TAcquire* /*Sender*/, bool& Continue)
{
    // The user is asked only if there are mating numbers entered by hand to lose, and not on a
    // long-term farm or while the first year is being dropped. Returning here leaves Continue as
    // the caller set it.
    if (IsLongTermFarm(Farm()) || FDroppingFirstYear || !FMatings->AnyOverrides())
        return;
    TMateNumWarning warning;
    // The label comes from the first mating, so the warning uses its default when there is none.
    if (FMatings->Count() > 0)
        warning.SetDamLabel(FMatings->Matings(0)->DamLabel().toLower());
    warning.ShowModal();
    // Cancelling tells the caller to give up the change to the opening number.
    Continue = !warning.Cancel();
    if (warning.Reset())
        FMatings->ResetAllNumbers();
}
