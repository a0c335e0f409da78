#include "livestock/mob/MobList.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/DestMobList.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/TM1Schema.h"
#include "livestock/mob/Beef.h"
#include "livestock/mob/CorpMob.h"
#include "livestock/mob/Deer.h"
#include "livestock/mob/Sheep.h"
#include "pasture/BlockList.h"
#include "pasture/Ration.h"
#include "pasture/land/Block.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace {

// The fewest bytes of a mob after its species byte in any layout read: the
// names' count, the breeds and the sex, the mixed-age flag, the start age,
// the weaned flag and weeks.
constexpr qint64 MinMobBytes = 1 + 4 + 3 + 1 + 4 + 1 + 4;

// The mob's events of the display range, with the weights and prices of
// its run.
const TEventSet& ShownEventsOf(TMob& Mob)
{
    Mob.MobPeriods().RunIfNeeded();
    TEventList& events = Mob.Events();
    if (events.SetsStale())
        events.RefreshSets();
    return events.Display();
}

// The transfers out of the other mobs of the open farms (of the mob's farm
// outside a farm data root) whose destination is Mob.
std::vector<TTransferOut*> TransfersInto(TMob& Mob)
{
    std::vector<TMob*> mobs;
    if (TFarmData* root = Mob.Ancestor<TFarmData>()) {
        for (int i = 0; i < root->Farms().Count(); ++i) {
            const std::vector<TMob*> ofFarm = MobsOfFarm(root->Farms().Farms(i));
            mobs.insert(mobs.end(), ofFarm.begin(), ofFarm.end());
        }
    } else {
        mobs = MobsOfFarm(Mob.Farm());
    }
    std::vector<TTransferOut*> found;
    for (TMob* mob : mobs) {
        if (mob == &Mob)
            continue;
        TEventList& events = mob->Events();
        for (int i = 0; i < events.Count(); ++i)
            if (auto* transfer = dynamic_cast<TTransferOut*>(events.Events(i));
                transfer && transfer->Dest().Mob().Target() == &Mob)
                found.push_back(transfer);
    }
    return found;
}

} // namespace

QString DairyMobsMessage()
{
    return QStringLiteral("This Version of Ruvelo does not support Dairy mobs.");
}

TMobList::TMobList(TUndoObject* AParent) : TFarmList(AParent, nullptr) {}

TMob* TMobList::AddSpeciesItem(TSpecies ASpecies)
{
    std::unique_ptr<TMob> mob;
    switch (ASpecies) {
    case spSheep:
        mob = std::make_unique<TSheep>(this);
        break;
    case spBeef:
        mob = std::make_unique<TBeef>(this);
        break;
    case spDeer:
        mob = std::make_unique<TDeer>(this);
        break;
    case spDairy:
        throw std::invalid_argument(DairyMobsMessage().toStdString());
    }
    if (!mob)
        throw std::invalid_argument("no species of that ordinal");
    auto* added = static_cast<TMob*>(Add(std::move(mob)));
    NotifyChange();
    return added;
}

TUndoObject* TMobList::AddItem()
{
    throw std::logic_error("a mob list makes its mobs by species");
}

TUndoObject* TMobList::InsertItem(int)
{
    return AddItem();
}

void TMobList::DeleteItem(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    TMob* deleted = Mobs(Index);
    // The blocks name their mobs by position in the list.
    if (TPlan* plan = GetPlanOf(this)) {
        TBlockList& blocks = plan->Blocks();
        for (int i = 0; i < blocks.Count(); ++i)
            blocks.Blocks(i)->Constraints().DeleteMob(Index);
    }
    // Each transfer's other end follows: an arriving event in another mob
    // goes, a transfer out into this mob looks for its mob again.
    // (A transfer to the mob itself changes this list as it lets go.)
    TEventList& events = deleted->Events();
    std::vector<TMobEvent*> transfers;
    for (int i = 0; i < events.Count(); ++i) {
        TMobEvent* event = events.Events(i);
        if (event->EventType() == etTransferOut || dynamic_cast<TTransferIn*>(event))
            transfers.push_back(event);
    }
    for (TMobEvent* event : transfers)
        if (events.IndexOf(event) >= 0)
            event->AboutToBeDeleted();
    // A transfer out of another mob into this one, made by the user or by a
    // weaning, sends its animals off the farm from now on, as it did in
    // effect: no event names a mob that is not there.
    for (TTransferOut* into : TransfersInto(*deleted))
        into->Dest().Clear();
    // Dams of any enterprise of the farm may wean their young into the mob.
    std::vector<TMob*> linking = MobsOfFarm(deleted->Farm());
    if (linking.empty())
        for (int i = 0; i < Count(); ++i)
            linking.push_back(Mobs(i));
    // A mating that weaned offspring into the mob weans them off the farm
    // instead, where and when it weaned them: its dams and their other
    // young go on as they were.
    for (TMob* mob : linking)
        mob->Events().WeanOffFarmFor(*deleted);
    // Every link that names the mob lets go of it, undoably: once the
    // history is purged the mob is freed, and a link kept to it would read
    // freed memory on the next run.
    for (TMob* mob : linking) {
        if (mob->OtherMob() == deleted)
            mob->SetOtherMob(nullptr);
        if (mob->ExtendTemplate() == deleted)
            mob->SetExtendTemplate(nullptr);
        TMatingList& matings = mob->Matings();
        for (int k = 0; k < matings.Count(); ++k) {
            TMateWean& wean = matings.Matings(k)->Wean();
            if (wean.MobFemale() == deleted)
                wean.SetMobFemale(nullptr);
            if (wean.MobMale() == deleted)
                wean.SetMobMale(nullptr);
        }
    }
    for (int i = 0; i < Count(); ++i) {
        TMob* mob = Mobs(i);
        // Calving destinations name the mob as it was named in their month,
        // within its enterprise.
        for (TDestMobList* destinations : {&mob->CalvingMobFemale(), &mob->CalvingMobMale()})
            for (int k = 0; k < destinations->Count(); ++k) {
                TDestMobItem* item = destinations->Mobs(k);
                if (item->Name() == deleted->Names().MostRecent(item->MonthCode()))
                    item->SetName(QString());
            }
    }
    TFarmList::DeleteItem(Index);
}

void TMobList::DeleteEmptyMobs()
{
    for (int i = 0; i < Count();) {
        if (Mobs(i)->CanBeDeleted())
            DeleteItem(i);
        else
            ++i;
    }
}

void TMobList::MoveYear(int Years)
{
    for (int i = 0; i < Count(); ++i)
        Mobs(i)->MoveYear(Years);
}

void TMobList::UpdateTransferPrices()
{
    for (int i = 0; i < Count(); ++i) {
        TMob& mob = *Mobs(i);
        TEventList& events = mob.Events();
        bool changed = false;
        for (int j = 0; j < events.Count(); ++j) {
            auto* arriving = dynamic_cast<TTransferIn*>(events.Events(j));
            if (!arriving)
                continue;
            // The price is money alone: the mob's run never reads it, so a
            // new price leaves the run (and the cluster around the mob)
            // intact and restates only the mob's money, which the
            // enterprise reads next. Nor is a price found while results are
            // read an edit of the user's.
            const float before = arriving->UpdatedPricePerHead();
            {
                const TSuppressScope quiet(*arriving);
                arriving->UpdatePrice();
            }
            changed = changed || std::bit_cast<std::uint32_t>(before) !=
                                     std::bit_cast<std::uint32_t>(arriving->UpdatedPricePerHead());
        }
        if (changed)
            mob.TouchFinancial();
    }
}

void TMobList::TouchAllFinancial()
{
    for (int i = 0; i < Count(); ++i)
        Mobs(i)->TouchFinancial();
}

TMob* TMobList::FindByName(const QString& AName, int ACode) const
{
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->Names().MostRecent(ACode) == AName)
            return Mobs(i);
    return nullptr;
}

TMob* TMobList::FindByExtendedName(const QString& AName) const
{
    const TCalendar* cal = const_cast<TMobList*>(this)->Cal();
    if (!cal)
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->Names().ComboString(cal->Run().Start1Code(), cal->Run().LastCode()) == AName)
            return Mobs(i);
    return nullptr;
}

int TMobList::VisibleCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->Visible())
            ++count;
    return count;
}

TMob* TMobList::GetVisibleMob(int Index) const
{
    for (int i = 0; i < Count() && Index >= 0; ++i)
        if (Mobs(i)->Visible() && Index-- == 0)
            return Mobs(i);
    return nullptr;
}

std::vector<TMob*> TMobList::VisibleMobs() const
{
    std::vector<TMob*> shown;
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->Visible())
            shown.push_back(Mobs(i));
    return shown;
}

float TMobList::ShearCost() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (auto* sheep = dynamic_cast<TSheep*>(Mobs(i)))
            sum += sheep->ShearCost();
    return sum;
}

float TMobList::WoolIncome() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (auto* sheep = dynamic_cast<TSheep*>(Mobs(i)))
            sum += sheep->WoolIncome();
    return sum;
}

float TMobList::VelvetIncome() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (auto* deer = dynamic_cast<TDeer*>(Mobs(i)))
            sum += deer->VelvetIncome();
    return sum;
}

float TMobList::VelvetingCost() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (auto* deer = dynamic_cast<TDeer*>(Mobs(i)))
            sum += deer->VelvetingCost();
    return sum;
}

float TMobList::StoreIncome() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += ShownEventsOf(*Mobs(i)).StoreSaleIncome();
    return sum;
}

float TMobList::PurchaseCost() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += ShownEventsOf(*Mobs(i)).PurchaseCost();
    return sum;
}

float TMobList::WorksIncome() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += ShownEventsOf(*Mobs(i)).WorksSaleIncome();
    return sum;
}

std::int32_t TMobList::WorksNumber() const
{
    std::int64_t sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += ShownEventsOf(*Mobs(i)).SaleNumber1(sdWorks, 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, TEnterprise::MaxCount));
}

float TMobList::WorksMeanCwt() const
{
    float weight = 0;
    for (int i = 0; i < Count(); ++i)
        weight += ShownEventsOf(*Mobs(i)).WorksCarcassWtTotal();
    const std::int32_t number = WorksNumber();
    return number > 0 ? weight / static_cast<float>(number) : 0;
}

float TMobList::TotalWool() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Mobs(i)->TotalWool();
    return sum;
}

float TMobList::TotalVelvet() const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Mobs(i)->TotalVelvet();
    return sum;
}

float TMobList::CapitalValue(TPeriodPos When) const
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Mobs(i)->MobPeriods().Display()->CapitalValue(When);
    return sum;
}

TMob* TMobList::MobByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->Name() == AName)
            return Mobs(i);
    return nullptr;
}

TMob* TMobList::FindByCorpCode(const QString& AMobCode) const
{
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->CorpMobs().ContainsCode(AMobCode))
            return Mobs(i);
    return nullptr;
}

TMob* TMobList::FindByUniqueID(std::int32_t AID) const
{
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->UniqueID() == AID)
            return Mobs(i);
    return nullptr;
}

TMob* TMobList::FindOrCreateGrazingMobByFarm(const QString& AFarmName, int AMonthCode, int ATM1Code,
                                             TOwnership AOwnership, bool AExternal)
{
    for (int i = 0; i < Count(); ++i) {
        TMob* mob = Mobs(i);
        if (mob->Ownership() == AOwnership && mob->OtherFarm() == AFarmName &&
            mob->TM1Code(AMonthCode) == ATM1Code)
            return mob;
    }
    const TCalendar* cal = Cal();
    const int start = cal ? cal->Run().Start1Code() : AMonthCode;
    const auto* enterprise = dynamic_cast<const TEnterprise*>(Parent());
    TMob* mob = AddSpeciesItem(enterprise ? enterprise->Species() : spSheep);
    mob->SetOwnership(AOwnership);
    mob->SetOtherFarm(AFarmName);
    mob->SetStartTM1Code(ATM1Code);
    mob->SetStartTM1Month(AMonthCode);
    mob->MobClass().Sex()->SetSex(TTM1Schema::Sex(ATM1Code));
    const int age = TTM1Schema::Age(ATM1Code, MonthOfCode(AMonthCode));
    if (age == 99) {
        mob->SetMixedAge(true);
    } else {
        mob->SetMixedAge(false);
        mob->SetStartAge(age - MonthCodeDiff(start, AMonthCode));
    }
    QString name = TTM1Schema::Name(ATM1Code);
    if (AOwnership == osGrazedOn)
        name += QStringLiteral(" from ") + AFarmName;
    else if (AOwnership == osGrazedOff)
        name += QStringLiteral(" at ") + AFarmName;
    if (AExternal)
        name += QStringLiteral("(ext.)");
    mob->Names().SetByCode(start, name);
    return mob;
}

void TMobList::FindAgeingMobs(QStringList& Names) const
{
    Names.clear();
    for (int i = 0; i < Count(); ++i)
        if (!Mobs(i)->MixedAge())
            Names.append(Mobs(i)->Name());
}

void TMobList::FindLikeMobs(TMob* AMob, QStringList& Names, bool InclFarm, bool InclEnt, int MCode,
                            bool Offspring) const
{
    for (int i = 0; i < Count(); ++i) {
        TMob* mob = Mobs(i);
        // Only a mob its name finds: one whose name another mob bears
        // before it in the list (AMob itself among them) cannot be reached.
        const QString name = mob->Names().MostRecent(MCode);
        if (mob == AMob || name.isEmpty() || FindByName(name, MCode) != mob)
            continue;
        const bool fits = Offspring ? mob->CanBeWeaned(MonthEndDate(MCode), false)
                                    : mob->MobClass().IsLike(AMob->MobClass());
        if (fits)
            Names.append(mob->QualifiedName(InclFarm, InclEnt, MCode));
    }
}

qint64 TMobList::MinItemBytes() const
{
    return MinMobBytes;
}

void TMobList::ReadStream(TStream& Stream)
{
    Clear();
    const std::int32_t count = Stream.ReadCount(MinMobBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        const TSpecies species = ReadSpecies(Stream);
        if (species == spDairy)
            throw EFileFormatError(DairyMobsMessage());
        TMob* mob = AddSpeciesItem(species);
        // A mob being read announces itself once, whole: each value read
        // would otherwise mark its lists out of date and look through the
        // list for the mobs that age from it.
        TSuspendScope reading(*mob);
        mob->ReadStream(Stream);
    }
    // The matings name their weaning destinations by index into this list.
    if (ReadingFileVersion > 6117)
        for (int i = 0; i < Count(); ++i)
            Mobs(i)->Matings().ResolveWeanMobs();
    for (int i = 0; i < Count(); ++i) {
        TMob* mob = Mobs(i);
        mob->ResolveOtherMob();
        if (mob->OpenState() == osBorn) {
            ConvertBornLink(*mob);
            mob->SetOpenState(osNone);
            mob->SetOtherMob(nullptr);
        }
    }
    BreakAgeingCircles();
    // The rations of older files hold lines of three rules; the plan turns
    // them into supplements as daily totals.
    if (ReadingFileVersion < 6122)
        for (int i = 0; i < Count(); ++i)
            for (int j = 0; j < TMob::RationCount; ++j)
                Mobs(i)->Rations(j).ConvertToAmountRule();
}

void TMobList::ConvertBornLink(TMob& Mob)
{
    // The offspring the dams' matings wean this year come into the mob as
    // the matings' weaning, in place of the weaning the file kept in the
    // mob itself.
    TMob* dams = Mob.OtherMob();
    if (!dams)
        return;
    const bool female = Mob.MobClass().Sex()->IsFemale();
    for (const auto& entry : dams->Matings().Apparent()) {
        TMating* mating = entry->Mating();
        if (!mating->WeanedThisYear())
            continue;
        if (female) {
            mating->Wean().SetMobFemale(&Mob);
            mating->SetWeanEventFemaleUID(-1);
        } else {
            mating->Wean().SetMobMale(&Mob);
            mating->SetWeanEventMaleUID(-1);
        }
    }
    Mob.Events().RemoveStaticWeaning();
    Mob.Events().RefreshSets();
}

void TMobList::BreakAgeingCircles()
{
    // A mob that ages from itself, or from a mob that leads back to it,
    // would send every walk along the links round for ever: the link that
    // closes the circle goes.
    for (int i = 0; i < Count(); ++i) {
        if (!Mobs(i)->OtherMob())
            continue;
        std::unordered_set<const TMob*> walked{Mobs(i)};
        TMob* mob = Mobs(i);
        while (TMob* next = mob->OtherMob()) {
            if (!walked.insert(next).second) {
                mob->SetOtherMob(nullptr);
                break;
            }
            mob = next;
        }
    }
}

void TMobList::WriteStream(TStream& Stream)
{
    Stream.WriteInt32(Count());
    for (int i = 0; i < Count(); ++i) {
        Stream.WriteByte(Mobs(i)->Species());
        Mobs(i)->WriteStream(Stream);
    }
}
