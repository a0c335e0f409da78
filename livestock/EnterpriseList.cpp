/*
 * Holds a plan's enterprises and lets callers treat the mobs beneath them as one flat sequence,
 * numbered enterprise by enterprise in list order. The searches for a mob by identifier, name or
 * code walk that sequence and return the first match, or null. The find-or-create methods reuse an
 * enterprise where they can and otherwise add one through AddItem, then set its species and name.
 * Reading a file fills the list either through the base class or, for old layouts, mob by mob.
 * Changes to shared inputs are passed down by marking the results of enterprises and mobs out of
 * date.
 */
#include "livestock/EnterpriseList.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/Enterprise.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/CorpMob.h"
#include "livestock/mob/MobList.h"
#include "pasture/SupplementList.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/StockPeriodList.h"

namespace {

// An enterprise's name count and its mob count.
constexpr qint64 MinEnterpriseBytes = 4 + 4;

// Null when no mob matches. Where several do, the mob of the earliest enterprise wins, then the
// earliest within it, so callers searching by a value that may repeat get a stable answer.
template<class Test> TMob* FirstMob(const TEnterpriseList& List, Test Matches)
{
    for (int i = 0; i < List.MobCount(); ++i)
        if (TMob* mob = List.Mob(i); Matches(*mob))
            return mob;
    return nullptr;
}

} // namespace

TEnterpriseList::TEnterpriseList(TUndoObject* AParent) : TFarmList(AParent, ClassOf<TEnterprise>()) {}

TEnterprise* TEnterpriseList::Enterprises(int Index) const
{
    return static_cast<TEnterprise*>(Items(Index));
}

TEnterprise* TEnterpriseList::AddItem()
{
    auto* enterprise = static_cast<TEnterprise*>(TFarmList::AddItem());
    // A new enterprise has no transfers for its naming to check.
    enterprise->SetLoading(true);
    // The loading flag has to be cleared on both ways out: left set after an exception, it would
    // make later renames of this enterprise skip their check of transfers.
    try {
        enterprise->SetName(UniqueName(QStringLiteral("Enterprise "), true));
        NotifyChange();
    } catch (...) {
        enterprise->SetLoading(false);
        throw;
    }
    enterprise->SetLoading(false);
    return enterprise;
}

// An index outside the list is ignored. The mobs are deleted one by one through their own list
// while the enterprise is still in place, and only then is the enterprise itself removed.
void TEnterpriseList::DeleteItem(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    TMobList& mobs = Enterprises(Index)->Mobs();
    // Deletes from the front until the list is empty, so each DeleteItem(0) must shorten the list
    // for the loop to end.
    while (mobs.Count() > 0)
        mobs.DeleteItem(0);
    TFarmList::DeleteItem(Index);
}

// Takes the first enterprise of the species, whatever its name. A new one first gets AddItem's
// generated name and is then renamed after the species; the loading flag is already off by then,
// so this is an ordinary rename.
TEnterprise* TEnterpriseList::FindOrCreateEnterprise(TSpecies ASpecies)
{
    if (TEnterprise* found = EnterpriseBySpecies(ASpecies, 0))
        return found;
    TEnterprise* enterprise = AddItem();
    enterprise->SetSpecies(ASpecies);
    enterprise->SetName(SpeciesAsString(ASpecies));
    return enterprise;
}

// Name and species must both match: an enterprise of the same name but another species is passed
// over, and a new one is added with AName as given, without making it unique.
TEnterprise* TEnterpriseList::FindOrCreateEnterprise1(const QString& AName, TSpecies ASpecies)
{
    for (int i = 0; i < Count(); ++i)
        if (Enterprises(i)->Species() == ASpecies && Enterprises(i)->Name() == AName)
            return Enterprises(i);
    TEnterprise* enterprise = AddItem();
    enterprise->SetSpecies(ASpecies);
    enterprise->SetName(AName);
    return enterprise;
}

TEnterprise* TEnterpriseList::FindByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Enterprises(i)->Name() == AName)
            return Enterprises(i);
    return nullptr;
}

int TEnterpriseList::CountBySpecies(TSpecies ASpecies) const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (Enterprises(i)->Species() == ASpecies)
            ++count;
    return count;
}

// J counts from 0 among the enterprises of the species alone, as it is decremented only when the
// species matches. With sheep, deer, sheep and J = 1, the first sheep lowers J to 0, deer leaves
// it, and the third entry is returned. Null when there are too few.
TEnterprise* TEnterpriseList::EnterpriseBySpecies(TSpecies ASpecies, int J) const
{
    for (int i = 0; i < Count(); ++i)
        if (Enterprises(i)->Species() == ASpecies && J-- == 0)
            return Enterprises(i);
    return nullptr;
}

// Tries the closest relation first: an enterprise already holding a mob extended from AMob's own
// list, then one with the same name and species, then the first of the species. Only when all
// three fail is one added, so mobs that came from one list stay together even if the enterprise
// here was renamed.
TEnterprise* TEnterpriseList::FindEnterpriseFor(TMob* AMob)
{
    const TMobList* list = AMob->MobList();
    for (int i = 0; i < Count(); ++i) {
        const TMobList& mobs = Enterprises(i)->Mobs();
        for (int j = 0; j < mobs.Count(); ++j) {
            const TMob* from = mobs.Mobs(j)->ExtendTemplate();
            if (from && list && from->MobList() == list)
                return Enterprises(i);
        }
    }
    const TEnterprise* own = AMob->Enterprise();
    // A mob without an enterprise is looked up under an empty name.
    const QString name = own ? own->Name() : QString();
    const TSpecies species = AMob->Species();
    for (int i = 0; i < Count(); ++i)
        if (Enterprises(i)->Name() == name && Enterprises(i)->Species() == species)
            return Enterprises(i);
    if (TEnterprise* found = EnterpriseBySpecies(species, 0))
        return found;
    TEnterprise* enterprise = AddItem();
    enterprise->SetSpecies(species);
    enterprise->SetName(name);
    return enterprise;
}

int TEnterpriseList::MobCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += Enterprises(i)->Mobs().Count();
    return count;
}

// Index is reduced by each enterprise's mob count until it falls inside one. With counts 3, 0 and
// 2, index 4 becomes 1 after the first, stays 1 past the empty one and gives the second mob of the
// third. Null when negative or past the end.
TMob* TEnterpriseList::Mob(int Index) const
{
    if (Index < 0)
        return nullptr;
    for (int i = 0; i < Count(); ++i) {
        const TMobList& mobs = Enterprises(i)->Mobs();
        if (Index < mobs.Count())
            return mobs.Mobs(Index);
        Index -= mobs.Count();
    }
    return nullptr;
}

// The inverse of Mob: the mobs of earlier enterprises are added to the index within its own list.
// Gives -1 for a mob that is not here.
int TEnterpriseList::MobIndexOf(const TMob* AMob) const
{
    int before = 0;
    for (int i = 0; i < Count(); ++i) {
        const TMobList& mobs = Enterprises(i)->Mobs();
        if (const int index = mobs.IndexOf(AMob); index >= 0)
            return before + index;
        before += mobs.Count();
    }
    return -1;
}

TMob* TEnterpriseList::FindMobByUniqueID(std::int32_t AID) const
{
    return FirstMob(*this, [AID](const TMob& Mob) { return Mob.UniqueID() == AID; });
}

TMob* TEnterpriseList::FindMobByLongName(const QString& AName) const
{
    return FirstMob(*this, [&AName](const TMob& Mob) { return Mob.LongName() == AName; });
}

TMob* TEnterpriseList::FindMobByCorpCode(const QString& ACode) const
{
    return FirstMob(*this, [&ACode](const TMob& Mob) { return Mob.CorpMobs().ContainsCode(ACode); });
}

TMob* TEnterpriseList::FindMobByCRSCodes(const QString& AEnterprise, const QString& AStockClass) const
{
    return FirstMob(*this, [&](const TMob& Mob) {
        return Mob.CRSEnterprise() == AEnterprise && Mob.CRSStockClass() == AStockClass;
    });
}

TMobEvent* TEnterpriseList::FindEventByCRSID(const QString& AID) const
{
    for (int i = 0; i < MobCount(); ++i) {
        const TEventList& events = Mob(i)->Events();
        for (int j = 0; j < events.Count(); ++j)
            if (events.Events(j)->CRS().ID() == AID)
                return events.Events(j);
    }
    return nullptr;
}

// Searches only the visible mobs, by the name each bears at the start of the display period, and
// finds nothing without a calendar.
TMob* TEnterpriseList::FindMobByName(const QString& AName)
{
    const TCalendar* cal = Cal();
    if (!cal)
        return nullptr;
    const int code = cal->Display().Start1Code();
    std::vector<TMob*> shown;
    for (int i = 0; i < Count(); ++i) {
        const std::vector<TMob*> mobs = Enterprises(i)->Mobs().VisibleMobs();
        shown.insert(shown.end(), mobs.begin(), mobs.end());
    }
    for (TMob* mob : shown)
        if (mob->Names().MostRecent(code) == AName)
            return mob;
    // The form "enterprise: mob" is tried only after every plain name has failed, so a mob whose
    // own name is the whole text takes precedence.
    for (TMob* mob : shown)
        if (mob->Enterprise()->Name() + QStringLiteral(": ") + mob->Names().MostRecent(code) == AName)
            return mob;
    return nullptr;
}

float TEnterpriseList::TotalWool() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Enterprises(i)->Mobs().TotalWool();
    return sum;
}

float TEnterpriseList::TotalVelvet() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Enterprises(i)->Mobs().TotalVelvet();
    return sum;
}

void TEnterpriseList::RefreshSets()
{
    for (int i = 0; i < Count(); ++i)
        Enterprises(i)->RefreshSets();
    for (int i = 0; i < MobCount(); ++i) {
        Mob(i)->Events().RefreshSets();
        Mob(i)->MobPeriods().RefreshSets();
        Mob(i)->FinancialPeriods().RefreshSets();
        Mob(i)->Periods().RefreshSets();
    }
}

void TEnterpriseList::TouchAll()
{
    for (int i = 0; i < Count(); ++i)
        Enterprises(i)->TouchAll();
}

void TEnterpriseList::TouchAllFinancial()
{
    for (int i = 0; i < Count(); ++i)
        Enterprises(i)->TouchFinancial();
}

// Without supplements in the plan there is nothing to mark. Otherwise each mob's periods and money
// are marked, then the enterprise's own results, which TouchResults does without notifying the
// parents.
void TEnterpriseList::TouchDemandShares()
{
    const TPlan* plan = GetPlanOf(this);
    if (!plan || plan->Supps().Count() == 0)
        return;
    for (int e = 0; e < Count(); ++e) {
        TEnterprise& enterprise = *Enterprises(e);
        for (int m = 0; m < enterprise.Mobs().Count(); ++m) {
            TMob& mob = *enterprise.Mobs().Mobs(m);
            mob.Periods().Touch();
            mob.TouchFinancial();
        }
        enterprise.TouchResults();
    }
}

void TEnterpriseList::NotifyChange()
{
    // A mob's change has marked its own enterprise (through the parent
    // chain), its ageing successors (TMob::TouchAgeingMobs) and every mob a
    // cluster run restates with that mob's enterprise and plan
    // (TMobCluster::FinishRun): the other enterprises' results still hold,
    // and a change costs the same on a farm of any size.
    TFarmList::NotifyChange();
}

void TEnterpriseList::MoveYear(int Years)
{
    for (int i = 0; i < Count(); ++i)
        Enterprises(i)->Mobs().MoveYear(Years);
}

qint64 TEnterpriseList::MinItemBytes() const
{
    return MinEnterpriseBytes;
}

// Files up to version 5530 have no enterprise records, so enterprises are created as the first mob
// of each species turns up, in that order.
void TEnterpriseList::ReadStream(TStream& Stream)
{
    if (ReadingFileVersion > 5530) {
        TFarmList::ReadStream(Stream);
        return;
    }
    // The mobs directly, each put into the enterprise of its species.
    Clear();
    const std::int32_t count = Stream.ReadCount(MinEnterpriseBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        // The species precedes the mob's own data and must be read first, since it decides both
        // the enterprise and the kind of mob that reads the rest.
        const TSpecies species = ReadSpecies(Stream);
        if (species == spDairy)
            throw EFileFormatError(DairyMobsMessage());
        FindOrCreateEnterprise(species)->Mobs().AddSpeciesItem(species)->ReadStream(Stream);
    }
}

// Gathers the mobs of all the farm's plans, plan by plan, as plain pointers that the plans' lists
// still own; deleting a mob leaves its entry dangling. A null farm gives an empty result.
std::vector<TMob*> MobsOfFarm(TFarm* Farm)
{
    std::vector<TMob*> mobs;
    if (!Farm)
        return mobs;
    const TPlanList& plans = Farm->Plans();
    for (int p = 0; p < plans.Count(); ++p) {
        const TEnterpriseList& enterprises = plans.Plans(p)->Enterprises();
        for (int i = 0; i < enterprises.MobCount(); ++i)
            mobs.push_back(enterprises.Mob(i));
    }
    return mobs;
}
