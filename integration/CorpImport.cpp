/*
 * Reads a farm's mobs and event changes from the stock recording database and readies the model
 * for them. It links database mobs to model mobs, counts the animals before and after, and
 * switches off the user's own earlier events. TCorpImport holds the farm, dates and progress,
 * which both lists reach through their reference to it. InitialiseDates must run before either
 * list loads, since it sets the period they query, and FillMobs before the counting and switching
 * off, which walk the mobs it gathered.
 */
#include "integration/CorpImport.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/undo/Clock.h"
#include "events/EventList.h"
#include "integration/CorpDatabase.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/TM1Schema.h"
#include "livestock/mob/CorpMob.h"
#include "livestock/mob/MobList.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>

TFarm* TDBMobList::Farm() const
{
    return FImport.Farm();
}

TPlan* TDBMobList::Plan() const
{
    return FImport.Plan();
}

// True for an empty list too, so an update without changed mobs goes straight on to the events.
bool TDBMobList::OK() const
{
    return std::all_of(FList.begin(), FList.end(), [](const auto& mob) { return mob->RuveloMob != nullptr; });
}

void TDBMobList::LoadFromDB()
{
    FList.clear();
    FImport.SetProgress(20);
    LoadDBCorpMobs(Farm()->Corp().FarmID(), FList, FImport.LastUpdate(), FImport.StartDate(),
                   FImport.EndDate());
    TEnterpriseList& enterprises = Plan()->Enterprises();
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        TDBCorpMob& mob = Mobs(i);
        // Dairy codes of the first group are the beef codes a hundred lower.
        if (mob.TM1Code() >= 1400 && mob.TM1Code() <= 1409)
            mob.SetTM1Code(mob.TM1Code() - 100);
        mob.RuveloMob = enterprises.FindMobByCorpCode(mob.MobCode);
        FImport.StepProgress(20, i, count);
    }
    // The set is captured by reference, so it stays shared if the algorithm copies the predicate.
    QSet<QString> seen;
    std::erase_if(FList, [&](const auto& mob) {
        if (seen.contains(mob->MobCode))
            return true;
        seen.insert(mob->MobCode);
        return false;
    });
    // Tested after the dairy codes were lowered: 1405 has become 1305 by now, and 1099 or 1800 is
    // dropped.
    std::erase_if(FList, [](const auto& mob) { return mob->TM1Code() < 1100 || mob->TM1Code() > 1799; });
    FImport.SetProgress(40);
}

void TDBMobList::AssignMobsAuto()
{
    TEnterpriseList& enterprises = Plan()->Enterprises();
    // Mobs that are neither linked nor on agistment are left alone; they keep OK false until the
    // user links them.
    for (const auto& mob : FList) {
        if (mob->RuveloMob || !mob->MobOnAgistment)
            continue;
        TEnterprise* enterprise = enterprises.FindOrCreateEnterprise(TTM1Schema::Species(mob->TM1Code()));
        TMob* grazing = enterprise->Mobs().FindOrCreateGrazingMobByFarm(mob->MobAgistedFrom, mob->MonthCode(),
                                                                        mob->TM1Code(), osGrazedOn, false);
        mob->RuveloMob = grazing;
        if (!grazing->CorpMobs().ContainsCode(mob->MobCode))
            grazing->CorpMobs().Add()->SetMob(*mob);
    }
}

TFarm* TDBEventList::Farm() const
{
    return FImport.Farm();
}

TPlan* TDBEventList::Plan() const
{
    return FImport.Plan();
}

void TDBEventList::LoadFromDB()
{
    FList.clear();
    LoadDBFarmEvents(Farm()->Corp().FarmID(), FList, FImport.LastUpdate(), FImport.StartDate(),
                     FImport.EndDate());
    // Alphabetical order of the change types gives the order within a day. The stable sort keeps
    // two changes of the same day and type in the order they were loaded.
    std::stable_sort(FList.begin(), FList.end(), [](const auto& a, const auto& b) {
        if (a->EventDate != b->EventDate)
            return a->EventDate < b->EventDate;
        return QString::compare(a->ChangeType, b->ChangeType, Qt::CaseSensitive) < 0;
    });
}

TCorpImport::TCorpImport() = default;
TCorpImport::~TCorpImport() = default;

TPlan* TCorpImport::Plan() const
{
    TPlan* plan = FFarm ? FFarm->Plans().ActualOrPlan() : nullptr;
    if (!plan)
        throw std::logic_error("an update from the stock recording system needs a farm with a scenario");
    return plan;
}

int TCorpImport::ToCode() const
{
    return DateToMonthCode(FThisUpdate);
}

void TCorpImport::SetProgress(int Value)
{
    if (Value == FProgress)
        return;
    FProgress = Value;
    if (FOnProgress)
        FOnProgress(*this);
}

// With First 20, Index 4 and Count 10 the progress is 20 + 20 * 5 / 10 = 30. A Count of 0 sets
// nothing, so the callers set the end value of their step themselves.
void TCorpImport::StepProgress(int First, int Index, int Count)
{
    if (Count > 0)
        SetProgress(First + static_cast<int>(std::lround(20.0 * (Index + 1) / Count)));
}

void TCorpImport::InitialiseDates()
{
    const TMonthRange& run = FFarm->Cal()->Run();
    FStartDate = run.StartDate();
    // Dates count in days, so the fraction is 23:59:59.
    FEndDate = run.EndDate() + 86399.0 / 86400.0;
    // Read before SetLastUpdated overwrites it; otherwise the period of changes would start now
    // and be empty.
    FLastUpdate = FFarm->Corp().LastUpdated();
    FThisUpdate = Now();
    FFarm->Corp().SetLastUpdated(FThisUpdate);
}

// The pointers are borrowed from the plan, so the list must be filled again once mobs may have
// been added or removed.
void TCorpImport::FillMobs()
{
    FAllMobs.clear();
    TEnterpriseList& enterprises = Plan()->Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m)
            FAllMobs.push_back(mobs.Mobs(m));
    }
}

void TCorpImport::RecordMobCounts(int K)
{
    // The whole list is run before the first number is read.
    for (TMob* mob : FAllMobs)
        mob->MobPeriods().ForceRun(false);
    const TDateTime day = DayNumber(FThisUpdate);
    const int first = K == 1 ? 40 : 80;
    const int count = static_cast<int>(FAllMobs.size());
    for (int i = 0; i < count; ++i) {
        TMob& mob = *FAllMobs[static_cast<std::size_t>(i)];
        const TMobPeriod* period = mob.MobPeriods().GetByDate(day);
        TEventList& events = mob.Events();
        if (events.SetsStale())
            events.RefreshSets();
        // A mob without a period on the day counts from 0; a period of 120 with 15 recorded births
        // gives 135.
        const std::int32_t number = (period ? period->Number() : 0) + events.All().RecordedBirthsTo(day);
        if (K == 1)
            mob.SetTempCount1(number);
        else
            mob.SetTempCount2(number);
        StepProgress(first, i, count);
    }
    SetProgress(first + 20);
}

void TCorpImport::NullifyExistingEvents()
{
    const int today = DayNumber(FThisUpdate);
    for (TMob* mob : FAllMobs) {
        TEventList& events = mob->Events();
        events.RefreshSets();
        // Switching off notifies the list, which may rebuild its sets.
        const std::vector<TMobEvent*> all(events.All().begin(), events.All().end());
        for (TMobEvent* event : all) {
            // Cleared before the test, so a mark from an earlier update does not survive.
            event->SetTempByte(0);
            if (event->TarnwickUpdateable() && !event->Temporary() && !event->Permanent() &&
                event->QORID().isEmpty() && event->DateInt() <= today) {
                event->SetIsNull(true);
                event->SetTempByte(1);
            }
        }
    }
}
