/*
 * Keeps one mob of animals: its class, names, ages, events, matings and the period lists that hold
 * its modelled results. A change to the mob puts its own results out of date and then, through
 * NotifyChange, those of the mobs that age from it or are linked to it. Ages count in months from
 * the run's start, and the mating, weaning and stock class rules are worked out from them.
 * ReadStream takes in files of many versions; what can only be converted with a model run is noted
 * there and done later by ConvertByRun.
 */
#include "livestock/Mob.h"

#include "core/app/TextRoutines.h"
#include "core/app/UserMessageList.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/UndoSingleArray.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/prices/ContractLists.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/undo/Random.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/OldPurchase.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/OldSale.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/DestMobList.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingRound.h"
#include "finance/records/StockFinancialPeriodList.h"
#include "livestock/Enterprise.h"
#include "livestock/MobCluster.h"
#include "livestock/MobNameClash.h"
#include "livestock/MobNameLinks.h"
#include "livestock/MobPeriodList.h"
#include "livestock/StockClassList.h"
#include "livestock/StockClassSchemeList.h"
#include "livestock/TM1Schema.h"
#include "livestock/mob/CorpMob.h"
#include "livestock/mob/MobList.h"
#include "pasture/Ration.h"
#include "pasture/periods/StockPeriodList.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The default breed of each species, which a dam breed of another species
// becomes when read.
TBreedType DefaultBreed(TSpecies Species)
{
    switch (Species) {
    case spSheep:
        return brRomney;
    case spBeef:
        return brBeefType;
    case spDeer:
        return brRedDeer;
    case spDairy:
        break;
    }
    return brFriesian1;
}

// A mob without a farm counts as not long-term.
bool IsLongTerm(TFarm* Farm)
{
    return Farm && Farm->LongTerm();
}

// A byte of a file that must name one of Count values.
std::uint8_t ReadOrdinal(TStream& Stream, int Count, const char* What)
{
    // With a Count of 3 the bytes 0, 1 and 2 pass; the caller can cast what is returned to its
    // enumeration.
    const std::uint8_t value = Stream.ReadByte();
    if (value >= Count)
        TStream::Damaged(QStringLiteral("it names an unknown %1 (%2)").arg(QLatin1String(What)).arg(value));
    return value;
}

constexpr int ReservedGainsBytes = 24 * 4;

// The half-months of the fixed tables of files before 5560.
constexpr int HalfMonths = 24;

} // namespace

// Lives only while ReadStream runs. The pointers are filled by file version, Sales and Purchases
// before 5560 and Opening before 5561, and ConvertOldContent uses them under the same tests: the
// tests in both places must stay alike, or an empty pointer is followed. Half-month 1 stands at
// index 0.
struct TMob::TOldRecords
{
    std::array<std::unique_ptr<TOldSale>, HalfMonths> Sales;
    std::array<std::unique_ptr<TOldPurchase>, HalfMonths> Purchases;
    std::unique_ptr<TOldPurchase> Opening;
};

TMob::TMob(TUndoObject* AParent)
    : TFarmObject(AParent), FAdjustMatureWt(this), FBwg(this), FHasCapitalValue(this), FMixedAge(this),
      FFinishing(this), FExcludeRepro(this), FExcludeHealth(this), FFixedStartLwt1(this), FMobClass(this),
      FStartAge(this), FEvents(std::make_unique<TEventList>(this)), FWeanedThisYear(this), FWeanedWeeks(this),
      FNames(this), FOwnership(this), FContract(this), FOtherFarm(this), FOpenState(this), FOtherMob(this),
      FCalvingMobCowsNotUsed(std::make_unique<TDestMobList>(this)),
      FCalvingMobFemale(std::make_unique<TDestMobList>(this)),
      FCalvingMobMale(std::make_unique<TDestMobList>(this)), FFutureExpansion1(this), FFutureExpansion2(this),
      FCategory(this), FStartTM1Code(this), FStartTM1Month(this),
      FCorpMobs(std::make_unique<TCorpMobList>(this)), FCRSEnterprise(this), FCRSStockClass(this),
      FMatings(std::make_unique<TMatingList>(this)), FMobPeriods(std::make_unique<TMobPeriodList>(this)),
      FPeriods(std::make_unique<TStockPeriodList>(this)),
      FFinancialPeriods(std::make_unique<TStockFinancialPeriodList>(this))
{
    FPeriods->SetOnRunModel([this](TPeriodList* Sender) { RunStockPeriods(Sender); });
    FFinancialPeriods->SetOnRunModel([this](TPeriodList* Sender) { RunFinancialPeriods(Sender); });
    // The defaults below are no edits by the user, so they are set while changes are suppressed.
    TSuppressScope quiet(*this);
    FAdjustMatureWt.SetValue(1);
    FHasCapitalValue.SetValue(true);
    FMixedAge.SetValue(true);
    FOwnership.SetValue(osNormal);
    FOpenState.SetValue(osNone);
    FCategory.SetValue(mcDefault);
    // The other mob is looked up in the list that holds this one; a mob whose parent is no list
    // gets none.
    FOtherMob.SetDataList(dynamic_cast<TUndoList*>(AParent));
    FMobClass.DamBreed()->SetOnChange([this](TBreedObject*) { DamBreedChanged(); });
    if (const TDateTime start = RunStartDate(); start > 0)
        FEvents->Initial().SetEventDate(start);
    FEvents->Initial().SetOnChangeNumber(
        [this](TAcquire* Sender, bool& Continue) { InitialNumberChanging(Sender, Continue); });
    // The rations themselves are made only when Rations is first called. The identifiers they will
    // need are drawn and passed over here, and the seed before them is kept, so that objects made
    // after this mob get the same identifiers whether or not its rations are ever made.
    FRationSeed = RandSeed;
    for (int i = 0; i < RationCount; ++i)
        DrawUniqueID();
    FMobPeriods->SetOnRunModel([this](TPeriodList*) {
        if (TFarmData* root = Ancestor<TFarmData>()) {
            root->RunMobs(*this);
        } else {
            // A farm outside the open farms runs its own mobs.
            TMobCluster cluster;
            cluster.BuildLinkedSet(this);
            cluster.RunMobs();
        }
    });
}

// The handler captures this mob, so it is taken off before the members it would use are destroyed.
TMob::~TMob()
{
    FEvents->Initial().SetOnChangeNumber(nullptr);
}

// A month without periods gives empty figures rather than an average over nothing.
TMobMonthFigures TMob::MonthFigures(int Code)
{
    TMobPeriodSet* set = FMobPeriods->GetMonthByCode(Code, 0);
    if (!set || set->Count() == 0)
        return {};
    return {set->AvgNumber(), set->Any(), set->AvgDailyDMPerHead(efTotal), set->TotalDM()};
}

// Makes all the rations at the first call, replaying the identifiers that the constructor set
// aside. Index counts from 0 while the rations number their half-months from 1, so index 0 holds
// half-month 1. An index outside the list raises std::out_of_range.
TRation& TMob::Rations(int Index)
{
    if (FRations.empty()) {
        // The scope gives the generator back as it found it.
        TRandSeedScope identifiers(FRationSeed);
        FRations.reserve(RationCount);
        for (int i = 0; i < RationCount; ++i) {
            FRations.push_back(std::make_unique<TRation>(this));
            FRations.back()->SetCalHm(i + 1);
        }
    }
    return *FRations.at(static_cast<std::size_t>(Index));
}

void TMob::ReadRations(TStream& Stream)
{
    for (int i = 0; i < RationCount; ++i) {
        TRation& ration = Rations(i);
        ration.ReadStream(Stream);
        ration.MergeMultipleEntries();
    }
}

// An outgoing transfer whose cache is still empty first takes its figures from the arriving event
// at the destination; only then is that event written from the transfer. The other way round, the
// empty cache would be written over the arriving event.
void TMob::ResolveTransfersOut()
{
    // By index: refilling an arriving event in this mob adds to the list.
    for (int i = 0; i < FEvents->Count(); ++i) {
        auto* transfer = dynamic_cast<TTransferOut*>(FEvents->Events(i));
        if (!transfer)
            continue;
        transfer->Dest().Touch();
        if (!transfer->CacheInitialised())
            transfer->UpdateFromDestEvent();
        transfer->UpdateDestEvent();
    }
}

// Clears the mark that ResolveTransfersIn tests. It has to run before the arriving events are
// marked afresh, since an event still unmarked at that point may be deleted.
void TMob::MarkTransfersIn()
{
    for (int i = 0; i < FEvents->Count(); ++i)
        if (auto* arriving = dynamic_cast<TTransferIn*>(FEvents->Events(i)))
            arriving->SetUpdated(false);
}

// Deletes arriving events that no transfer has claimed. That is done only where the source can be
// judged: its farm is found and has a calendar, the animals do not come from off the farm, and the
// date lies within the source's run. Every other arriving event stays, marked or not. The event
// sets are rebuilt once at the end, and only if something went.
void TMob::ResolveTransfersIn()
{
    bool deleted = false;
    int i = 0;
    while (i < FEvents->Count()) {
        auto* arriving = dynamic_cast<TTransferIn*>(FEvents->Events(i));
        if (!arriving) {
            ++i;
            continue;
        }
        TRemoteMob& source = arriving->Source();
        source.Touch();
        source.Resolve();
        auto* sourceFarm = dynamic_cast<TFarm*>(source.Farm().Target());
        const TCalendar* sourceCal = sourceFarm ? sourceFarm->Cal() : nullptr;
        if (!arriving->Updated() && sourceCal && !source.OffFarm() &&
            sourceCal->Run().DateInRange(arriving->EventDate())) {
            // The next event moves into this place.
            FEvents->DeleteItem(i);
            deleted = true;
        } else {
            ++i;
        }
    }
    if (deleted)
        FEvents->RefreshSets();
}

void TMob::TouchFinancial()
{
    FFinancialPeriods->Touch();
}

// Makes the closing state of the run the opening state of the next. The opening holds whole
// animals, so a closing number of 100.5 opens as 100 and one of 101.5 as 102.
void TMob::Wrap()
{
    TAcquireAge& adults = FEvents->Initial().Adult();
    adults.SetLiveWt(FinalLiveWt());
    adults.SetLiveCV(FinalLiveCV());
    // Halves to the even neighbour.
    adults.SetNumber(static_cast<std::int32_t>(std::nearbyint(FinalNumber())));
    FMatings->Wrap();
}

TMobList* TMob::MobList() const
{
    return dynamic_cast<TMobList*>(Parent());
}

TEnterprise* TMob::Enterprise() const
{
    TMobList* list = MobList();
    return list ? dynamic_cast<TEnterprise*>(list->Parent()) : nullptr;
}

// Returns 0 without a calendar; callers such as ReadStream and MakeNameUnique test for that 0
// before they use the code. The cast is needed because FindCalendar takes a mob that is not const.
int TMob::RunStartCode() const
{
    const TCalendar* cal = FindCalendar(const_cast<TMob*>(this));
    return cal ? cal->Run().Start1Code() : 0;
}

TDateTime TMob::RunStartDate() const
{
    const TCalendar* cal = FindCalendar(const_cast<TMob*>(this));
    return cal ? cal->Run().StartDate() : 0;
}

// Change notification

void TMob::TouchRunLists()
{
    if (FMobPeriods)
        FMobPeriods->Touch();
    if (FPeriods)
        FPeriods->Touch();
    if (FFinancialPeriods)
        FFinancialPeriods->Touch();
}

// Whether the results were intact has to be asked before AnnounceChange touches the lists, because
// afterwards they are out of date in any case. The argument is evaluated before the call, which
// keeps that order.
void TMob::NotifyChange()
{
    AnnounceChange(FMobPeriods && FMobPeriods->Intact());
}

// The mob's own results and its owners are told first. Other mobs are reached only when changes
// are neither suspended nor suppressed and do not come from a cluster run, and the linked ones
// only when this change is the one that put intact results out of date.
void TMob::AnnounceChange(bool WasIntact)
{
    TouchRunLists();
    TFarmObject::NotifyChange();
    if (!Suspended() && !Suppressed() && !WrittenByClusterRun()) {
        TouchAgeingMobs();
        // Later changes find the linked mobs out of date already.
        if (WasIntact)
            TouchLinkedMobs();
    }
}

bool TMob::WrittenByClusterRun()
{
    // A cluster run writes its findings into the mobs it runs, and the mobs
    // that age from them run in it too and are restated when it ends.
    if (!FMobPeriods || !FMobPeriods->Running())
        return false;
    // A mob outside the open farms has no such root, so its changes always count as real ones.
    const TFarmData* root = Ancestor<TFarmData>();
    return root && root->Suppressed();
}

void TMob::TouchLinkedMobs()
{
    // What a run writes into its mobs changes none of their inputs.
    if (const TFarmData* root = Ancestor<TFarmData>(); root && root->Suppressed())
        return;
    // The mobs this one passes animals or figures to read what it will
    // pass them, and a linked set runs whole: its figures depend on every
    // mob of it.
    TMobCluster linked;
    linked.BuildLinkedSet(this);
    linked.TouchResults();
}

// Walks outward from this mob through all that age from it, directly or through others. If B ages
// from A and C from B, a change of A touches B and then C; if A in turn ages from C, the walk
// stops there, because A is in the set from the start.
void TMob::TouchAgeingMobs()
{
    TMobList* list = MobList();
    if (!list || !IsLongTerm(Farm()))
        return;
    // Most mobs have none ageing from them (a farm being read asks for
    // every mob): that is found without the bookkeeping below.
    const auto agesFrom = [](TMob& Mob, const TMob* From) {
        return Mob.OtherMob() == From && Mob.OpenState() == osAged;
    };
    bool any = false;
    for (int i = 0; i < list->Count() && !any; ++i)
        any = agesFrom(*list->Mobs(i), this);
    if (!any)
        return;
    // Mobs may age from one another in a circle; each is touched once.
    std::unordered_set<const TMob*> touched{this};
    std::vector<TMob*> pending{this};
    while (!pending.empty()) {
        const TMob* from = pending.back();
        pending.pop_back();
        for (int i = 0; i < list->Count(); ++i) {
            TMob* mob = list->Mobs(i);
            if (agesFrom(*mob, from) && touched.insert(mob).second) {
                // Its opening is this mob's final state: its results are
                // out of date with this mob's.
                mob->TouchRunLists();
                // Calls the base version on purpose: the mob's own NotifyChange would start a walk
                // of its own from each mob reached.
                mob->TFarmObject::NotifyChange();
                pending.push_back(mob);
            }
        }
    }
}

// Properties

void TMob::SetAdjustMatureWt(float Value)
{
    // The negated test also refuses a value that is not a number. A refused value leaves the
    // factor as it was but still notifies. An accepted one clears the cached mature weights, which
    // are all derived from it.
    if (!(Value >= 0 && Value <= 2)) {
        NotifyChange();
        return;
    }
    FAdjustMatureWt.SetValue(Value);
    TouchMatureLwts();
}

// Animals grazed for others never have a capital value here; the stored flag is left alone and
// counts again when the ownership changes back.
bool TMob::HasCapitalValue() const
{
    return Ownership() != osGrazedOn && FHasCapitalValue.Value();
}

// The flag counts only for a mob that can be mated by the end of the run.
bool TMob::ExcludeRepro()
{
    const TCalendar* cal = Cal();
    return FExcludeRepro.Value() && CanBeMated(cal ? cal->Run().EndDate() : 0);
}

// A change of ownership drops the contract, so a caller that sets both must set the ownership
// first, as ReadStream does.
void TMob::SetOwnership(TOwnership Value)
{
    if (Value == Ownership())
        return;
    FOwnership.SetValue(Value);
    SetContract(nullptr);
}

// The stored state holds only while there is another mob and the farm is long-term. A stored
// osAged on any other farm reads as osNone, which also leaves Predecessor1 empty.
TOpenState TMob::OpenState()
{
    if (OtherMob() && IsLongTerm(Farm()))
        return static_cast<TOpenState>(FOpenState.Value());
    return osNone;
}

TMob* TMob::Predecessor1()
{
    return OpenState() == osAged ? OtherMob() : nullptr;
}

// Goes two steps back along the ageing chain. Where two mobs age from each other, this is the mob
// itself, so a caller that follows predecessors must not expect the chain to end.
TMob* TMob::Predecessor2()
{
    TMob* first = Predecessor1();
    return first ? first->Predecessor1() : nullptr;
}

bool TMob::BalancesOpeningFleece()
{
    if (Species() != spSheep || !MixedAge() || !IsLongTerm(Farm()) || OpenState() != osNone)
        return false;
    TEventSet& all = FEvents->All();
    return all.CountByType(etShear) > 0 && all.HasAnyCompleteShearings() &&
           FEvents->Initial().Adult().LiveWt() > 0;
}

// The test asks OpenState rather than Value, so the mob gives up its mixed age only where the
// ageing takes effect. A mob that follows another one year on needs an age of its own.
void TMob::SetOpenState(TOpenState Value)
{
    FOpenState.SetValue(Value);
    if (OpenState() == osAged)
        SetMixedAge(false);
}

void TMob::SetCategory(TMobCategory Value)
{
    if (Value == Category())
        return;
    if (TPlan* plan = GetPlanOf(this))
        plan->TouchFinancial();
    FCategory.SetValue(Value);
}

// Mature weight

float TMob::MatureLwt()
{
    // A value below 0 means not yet worked out. With an unadjusted weight of 60 and a factor of
    // 1.1 the result is 66, kept until TouchMatureLwts is called. The three powers below are kept
    // in the same way and start from this weight.
    if (FMatureLwt < 0)
        FMatureLwt = AdjustMatureWt() * FMobClass.MatureWtUnadjusted();
    return FMatureLwt;
}

float TMob::MatureLwt027()
{
    if (FMatureLwt027 < 0)
        FMatureLwt027 = std::pow(MatureLwt(), 0.27f);
    return FMatureLwt027;
}

float TMob::MatureLwt073()
{
    if (FMatureLwt073 < 0)
        FMatureLwt073 = std::pow(MatureLwt(), 0.73f);
    return FMatureLwt073;
}

float TMob::MatureLwt075()
{
    if (FMatureLwt075 < 0)
        FMatureLwt075 = std::pow(MatureLwt(), 0.75f);
    return FMatureLwt075;
}

// All four go together: a power left standing would belong to the old weight.
void TMob::TouchMatureLwts()
{
    FMatureLwt = FMatureLwt027 = FMatureLwt073 = FMatureLwt075 = -1;
}

// Ages

float TMob::AgeAtYearStart() const
{
    // Ages are in months. The 99 of a mixed-age mob lies above every age limit used in this class,
    // so that such a mob counts as adult wherever its age is compared.
    return MixedAge() ? 99.0f : static_cast<float>(StartAge());
}

// Adds the whole months from the run's start to the start age, held within the run. A start age of
// 10 gives 13 three months into the run, and stays 10 for a code before the start. Without a
// calendar the start age itself is returned.
float TMob::Age1(int Code)
{
    if (MixedAge())
        return 99;
    const TCalendar* cal = Cal();
    if (!cal)
        return AgeAtYearStart();
    const TMonthRange& run = cal->Run();
    const int before = std::clamp(MonthCodeDiff(run.Start1Code(), Code), 0, run.Count());
    return AgeAtYearStart() + static_cast<float>(before);
}

// Unlike Age1, this counts part months and is not held within the run. The date arithmetic is kept
// for a few dates, each new one taking the place of the slot filled longest ago. The run's start
// is part of the key because the months depend on it; the start age is not stored but added on
// return, so a change of it needs no clearing.
float TMob::AgeByDate(TDateTime Date)
{
    if (MixedAge())
        return 99;
    const TDateTime runStart = RunStartDate();
    const auto known = std::find_if(FAgeSteps.begin(), FAgeSteps.end(), [&](const TAgeStep& Step) {
        return Step.Date == Date && Step.RunStart == runStart;
    });
    TAgeStep* step = known != FAgeSteps.end() ? &*known : nullptr;
    if (!step) {
        step = &FAgeSteps[FNextAgeStep];
        FNextAgeStep = (FNextAgeStep + 1) % FAgeSteps.size();
        const TDateParts day = DecodeDateParts(Date);
        const TDateTime monthStart = EncodeDate(day.Year, day.Month, 1);
        step->Date = Date;
        step->RunStart = runStart;
        // With a run from 1 July, 16 October has its month start 92 days on: 92 / 30.4 is 3.03 and
        // rounds to 3 months. The 15 days gone of 31 add 0.48, so a start age of 10 gives about
        // 13.48.
        step->Months = static_cast<float>(std::nearbyint((monthStart - runStart) / 30.4));
        step->MonthShare =
            static_cast<float>(day.Day - 1) / static_cast<float>(DaysInMonth(day.Year, day.Month));
    }
    return AgeAtYearStart() + step->Months + step->MonthShare;
}

// Counts back whole months from the run's start. For a mixed-age mob that would be 99 months and
// mean nothing, so the callers below deal with mixed age first.
TDateTime TMob::BirthDate()
{
    return IncMonth(RunStartDate(), -static_cast<int>(std::nearbyint(AgeAtYearStart())));
}

// Sheep can be mated from 6 months, the other species from 12. A sheep mob of start age 3 in a run
// from 1 July was born on 1 April and can be mated from 1 October. The 0 of a mixed-age mob lies
// before any date of a run.
TDateTime TMob::EarliestMateDate()
{
    if (MixedAge())
        return 0;
    return IncMonth(BirthDate(), Species() == spSheep ? 6 : 12);
}

bool TMob::CanBeMated(TDateTime Date)
{
    return SexIsKind(Sex(), skFemale) && (MixedAge() || EarliestMateDate() <= Date);
}

// The earliest birth is the earliest mating plus a gestation in days: for a sheep mob first mated
// on 1 October, 147 days later is 25 February. Dairy mobs are refused whatever their sex or age,
// even when of mixed age.
bool TMob::CanGiveBirth(TDateTime Date)
{
    if (!SexIsKind(Sex(), skFemale))
        return false;
    int gestation = 0;
    switch (Species()) {
    case spSheep:
        gestation = 147;
        break;
    case spBeef:
        gestation = 282;
        break;
    case spDeer:
        gestation = 233;
        break;
    case spDairy:
        return false;
    }
    return MixedAge() || Date >= EarliestMateDate() + gestation;
}

// On the mating screen of a long-term farm only mixed age rules a mob out, and the date is not
// looked at. Otherwise the rounded age must be 0 to 12 months: 12.4 still passes and 12.6 does
// not. The 99 of a mixed-age mob fails.
bool TMob::CanBeWeaned(TDateTime Date, bool MatingScreen)
{
    if (MatingScreen && IsLongTerm(Farm()))
        return !MixedAge();
    const double age = std::nearbyint(AgeByDate(Date));
    return age >= 0 && age <= 12;
}

// Looks back over the months of the mob's life, the month of Code included, for a July. An age of
// 3 in October reaches July and gives true; an age of 2 stops at August. Above 12 months a July
// must have passed, which also covers mixed age. An age below 0 looks at the month of Code alone.
bool TMob::GetLivedThroughJuly(int Code)
{
    const float age = Age1(Code);
    if (age > 12)
        return true;
    const int months = static_cast<int>(std::nearbyint(age));
    for (int back = 0; back <= std::max(months, 0); ++back)
        if (MonthOfCode(AddMonthsToCode(Code, -back)) == 7)
            return true;
    return false;
}

float TMob::GetFirstAge()
{
    // A purchase's live weight falls back on its species' default, so every
    // purchase that holds animals has one above 0.
    const TPurchase& initial = FEvents->Initial();
    // The opening animals come first. Failing them, the first purchase in the order of the event
    // list that holds animals decides, and a mob with neither has a first age of 0.
    if (initial.Any())
        return AgeByDate(initial.EventDate());
    for (int i = 0; i < FEvents->Count(); ++i) {
        const TMobEvent* event = FEvents->Events(i);
        if (event->EventType() == etPurchase && !event->IsNull() && event->Any())
            return AgeByDate(event->EventDate());
    }
    return 0;
}

QString TMob::AgeClassLabel(int Code)
{
    switch (GetAgeClass(Code)) {
    case 1:
        return QStringLiteral("R1");
    case 2:
        return QStringLiteral("R2");
    case 3:
        return QStringLiteral("MA");
    default:
        return {};
    }
}

// October counts as 1, December as 3, January as 4 and September as 12, so the result is never 0.
int TMob::MonthsFromOctober(int Code)
{
    const int m = MonthOfCode(Code) - 9;
    return m < 1 ? m + 12 : m;
}

// Takes the months since October off the age. An age of 14 in January gives 14 - 4 = 10; an age of
// 2 would give -2 and is held to 0. The 99 of a mixed-age mob is held to 30.
int TMob::AgeSinceOctober(int Code)
{
    const int a = static_cast<int>(std::trunc(Age1(Code))) - MonthsFromOctober(Code);
    return std::clamp(a, 0, 30);
}

// Uses the age at the start of the display period, not of the run. Rounded ages of 1 to 5 give
// band 1, 6 to 17 band 2 and 18 to 50 band 3. A mixed-age mob, at 99, falls into band 4, and one
// not yet a month old into band 0.
int TMob::OverseerAgeBand()
{
    const TCalendar* cal = Cal();
    const int code = cal ? cal->Display().Start1Code() : RunStartCode();
    const double age = std::nearbyint(Age1(code));
    if (age <= 0)
        return 0;
    if (age <= 5)
        return 1;
    if (age <= 17)
        return 2;
    return age <= 50 ? 3 : 4;
}

// The class rests on the age since October and so changes with that month, not with the mob's
// birthday. An age of 14 in January counts as 10 and gives class 2.
int TMob::StandardAgeClass(int Code)
{
    if (MixedAge())
        return 3;
    const int a = AgeSinceOctober(Code);
    if (a < 6)
        return 1;
    return a <= 17 ? 2 : 3;
}

// Names

QString TMob::Name() const
{
    const TCalendar* cal = FindCalendar(const_cast<TMob*>(this));
    if (!cal)
        return {};
    return FNames.ComboString(cal->Display().Start1Code(), cal->Display().LastCode());
}

QString TMob::Caption()
{
    TEnterprise* enterprise = Enterprise();
    return enterprise ? enterprise->Caption() + QStringLiteral(": ") + Name() : Name();
}

QString TMob::LongName() const
{
    const TEnterprise* enterprise = Enterprise();
    return (enterprise ? enterprise->Name() : QString()) + QStringLiteral(": ") + Name();
}

QString TMob::ReallyLongName()
{
    TFarm* farm = Farm();
    return QStringLiteral("[") + (farm ? farm->Name() : QString()) + QStringLiteral("] ") + LongName();
}

QString TMob::QualifiedName(bool InclFarm, bool InclEnt, int MonthCode)
{
    QString result;
    if (InclFarm) {
        TFarm* farm = Farm();
        result += QStringLiteral("[") + (farm ? farm->Name() : QString()) + QStringLiteral("] ");
    }
    if (InclEnt) {
        const TEnterprise* enterprise = Enterprise();
        result += (enterprise ? enterprise->Name() : QString()) + QStringLiteral(": ");
    }
    return result + FNames.MostRecent(MonthCode);
}

// Only one final s is cut, so Heifers becomes Heifer, and a name that is just that letter is kept.
QString TMob::SingleName() const
{
    QString name = Name();
    if (name.size() >= 2 && name.back() == QLatin1Char('s'))
        name.chop(1);
    return name;
}

// Strips every number at the end with the spaces around it: both Ewes 2 and Ewes 2 10 become Ewes.
// A name made only of digits comes out empty.
QString TMob::EssentialName(int Code) const
{
    QString name = FNames.MostRecent(Code).trimmed();
    while (!name.isEmpty() && name.back() >= QLatin1Char('0') && name.back() <= QLatin1Char('9'))
        name = name.chopped(1).trimmed();
    return name;
}

QString TMob::NameWithPlan()
{
    const TPlan* plan = GetPlanOf(this);
    return (plan ? plan->Name() : QString()) + QLatin1Char(' ') + Name();
}

// Names are compared without regard to case. A clashing name loses its number and then tries 2, 3
// and so on: if Ewes and Ewes 2 are taken, a mob called Ewes 2 becomes Ewes 3. The search ends
// because the set of taken names is finite. Without a list or a run start nothing is changed.
void TMob::MakeNameUnique()
{
    const TMobList* list = MobList();
    const int start = RunStartCode();
    if (!list || start == 0)
        return;
    // Every name another mob bears from the run's start on: one it takes
    // later in the run is as much its name to a transfer of that month.
    QSet<QString> taken;
    for (int i = 0; i < list->Count(); ++i) {
        const TMonthStringArray& names = list->Mobs(i)->Names();
        if (list->Mobs(i) == this)
            continue;
        taken.insert(names.MostRecent(start).toLower());
        for (int j = 0; j < names.Count(); ++j)
            if (const TMonthString* item = names.Items(j); item->Valid() && item->MonthCode() > start)
                taken.insert(item->Value().toLower());
    }
    QString name = FNames.ByCode(start);
    if (!taken.contains(name.toLower()))
        return;
    while (!name.isEmpty() && (name.back() == QLatin1Char(' ') ||
                               (name.back() >= QLatin1Char('0') && name.back() <= QLatin1Char('9'))))
        name.chop(1);
    for (int number = 2;; ++number) {
        const QString candidate = name + QLatin1Char(' ') + QString::number(number);
        if (!taken.contains(candidate.toLower())) {
            FNames.SetByCode(start, candidate);
            return;
        }
    }
}

// Returns false only when the new name clashes with another, and then nothing has changed. Setting
// the name the mob already has succeeds without any further work.
bool TMob::SetNameFrom(int Code, const QString& Value)
{
    const QString name = TypedName(Value);
    if (FNames.ByCode(Code) == name)
        return true;
    if (TMobNameClash::OfRename(*this, Code, name))
        return false;
    // The links have to be gathered while the old name still stands, and are carried over once the
    // new one is set; this order must stay.
    TMobNameLinks links(*this);
    FNames.SetByCode(Code, name);
    links.CarryOver();
    return true;
}

// Stock classes

int TMob::StockClass1(int Code)
{
    const TSexType sex = Sex();
    const TStockClass* found = nullptr;
    if (MixedAge()) {
        found = StockClassList.FindAdultClass(sex);
    } else {
        // Puts July at 1 and June at 12, so that x is the age the mob had at the last July. In
        // October s is 4: an age of 14 gives 11 and the one-year class, 15 gives 12 and the
        // two-year class, and 2 gives -1, born since July, and the birth class.
        int s = MonthOfCode(Code) + 6;
        if (s > 12)
            s -= 12;
        const float x = Age1(Code) - static_cast<float>(s - 1);
        found = x > 23   ? StockClassList.Find3YrClass(sex)
                : x > 11 ? StockClassList.Find2YrClass(sex)
                : x >= 0 ? StockClassList.Find1YrClass(sex)
                         : StockClassList.FindBirthClass(sex);
    }
    return found ? found->Index() : -1;
}

int TMob::StockClassByDate(TDateTime Date)
{
    const TSexType sex = Sex();
    const TStockClass* found = nullptr;
    if (MixedAge()) {
        found = StockClassList.FindAdultClass(sex);
    } else {
        // Moving the date on by 6 months gives the same July-based month number as in StockClass1:
        // October becomes April, 4.
        const int s = DateOf(IncMonth(Date, 6)).month();
        const float x = AgeByDate(Date) - static_cast<float>(s - 1);
        found = x > 23   ? StockClassList.Find3YrClass(sex)
                : x > 11 ? StockClassList.Find2YrClass(sex)
                : x >= 0 ? StockClassList.Find1YrClass(sex)
                         : StockClassList.FindBirthClass(sex);
    }
    return found ? found->Index() : -1;
}

// The age is cut to whole months. Without a scheme the class is empty.
QString TMob::SchemeClass(bool Current, int Code)
{
    const TStockClassScheme* scheme = Current ? StockClassSchemes.InUse() : StockClassSchemes.Classic();
    if (!scheme)
        return {};
    return scheme->ClassBySexAgeMonth(Sex(), static_cast<int>(std::trunc(Age1(Code))), MonthOfCode(Code));
}

QString TMob::NewStockClass(int Code)
{
    return SchemeClass(true, Code);
}

QString TMob::ClassicStockClass(int Code)
{
    return SchemeClass(false, Code);
}

// Asks for the month after the last one displayed, which is the class the animals enter when the
// displayed period is over.
QString TMob::FinalNewStockClass()
{
    const TCalendar* cal = Cal();
    return cal ? NewStockClass(NextMonthCode(cal->Display().LastCode())) : QString();
}

QString TMob::FinalClassicStockClass()
{
    const TCalendar* cal = Cal();
    return cal ? ClassicStockClass(NextMonthCode(cal->Display().LastCode())) : QString();
}

// Scales the class's default weight by the mob's mature weight against a fixed figure for the
// species; 1300 stands for dairy. A sheep class with a default of 60 gives 60 at a mature weight
// of 80, and 45 at one of 60. A mob that fits no stock class gets 0.
float TMob::DefaultLwt1(int Code)
{
    const int index = StockClass1(Code);
    if (index < 0)
        return 0;
    float divisor = 1300;
    switch (Species()) {
    case spSheep:
        divisor = 80;
        break;
    case spBeef:
        divisor = 1070;
        break;
    case spDeer:
        divisor = 260;
        break;
    case spDairy:
        break;
    }
    return StockClassList.Items(index)->DefaultLwt() * MatureLwt() / divisor;
}

// Only one code and the month it holds for are stored; the code for another month is found by
// stepping from there. A stored month of 0 means the run's start.
int TMob::TM1Code(int Code)
{
    int a = StartTM1Code();
    int b = StartTM1Month() != 0 ? StartTM1Month() : RunStartCode();
    // A code that names no month would step through years without end.
    if (b == Code || !IsValidMonthCode(b) || !IsValidMonthCode(Code))
        return a;
    if (b < Code) {
        // A difference of 100 between month codes is a year, and a year is one step of the code.
        // The remaining months add a step when June is passed. From 202305, the code for June is
        // still the stored one; for 202307 the loop enters June and takes the next code.
        while (b + 100 < Code) {
            b += 100;
            a = TTM1Schema::NextCode(a);
        }
        while (NextMonthCode(b) < Code) {
            b = NextMonthCode(b);
            if (MonthOfCode(b) == 6)
                a = TTM1Schema::NextCode(a);
        }
    } else {
        while (b - 100 > Code) {
            b -= 100;
            a = TTM1Schema::PrevCode(a);
        }
        while (PrevMonthCode(b) > Code) {
            b = PrevMonthCode(b);
            if (MonthOfCode(b) == 6)
                a = TTM1Schema::PrevCode(a);
        }
    }
    return a;
}

// Fixes a new starting point for TM1Code, so the codes of all other months move with it.
void TMob::SetTM1Code(int Code, int Value)
{
    SetStartTM1Code(Value);
    SetStartTM1Month(Code);
}

// Scores how well a code suits the mob; 0 rules it out. Once the mob has a starting code, only its
// own code for the month scores at all. Beef and dairy mobs accept each other's codes. A code that
// is not the mob's own but matches the name, both tests of sex and the age to within 3 months
// scores 60 + 12 - 3 = 69.
int TMob::TM1Compatibility(int AMonthCode, int ATM1Code)
{
    const int own = TM1Code(AMonthCode);
    if (ATM1Code != own && StartTM1Code() > 0)
        return 0;
    const TSpecies species = Species();
    switch (TTM1Schema::Species(ATM1Code)) {
    case spSheep:
        if (species != spSheep)
            return 0;
        break;
    case spDeer:
        if (species != spDeer)
            return 0;
        break;
    case spBeef:
    case spDairy:
        if (species != spBeef && species != spDairy)
            return 0;
        break;
    }
    int score = 0;
    if (ATM1Code == own)
        score += 100;
    if (FNames.MostRecent(AMonthCode) == TTM1Schema::Name(ATM1Code))
        score += 20;
    const TSexType codeSex = TTM1Schema::Sex(ATM1Code);
    if (std::as_const(FMobClass).Sex().IsLike(codeSex))
        score += 20;
    if (Sex() == codeSex)
        score += 20;
    // The gap in months is held to 12 before it is taken off, so that a distant age, such as the
    // 99 of a mixed-age mob, adds nothing instead of lowering the score.
    const double gap =
        std::fabs(Age1(AMonthCode) - static_cast<float>(TTM1Schema::Age(ATM1Code, MonthOfCode(AMonthCode))));
    return score + 12 - static_cast<int>(std::min(12.0, std::nearbyint(gap)));
}

// Stream

TUndoList* TMob::ContractList(TContractType Type)
{
    // Each contract kind has a list of its own on the farm. For ctNotUsed the reference keeps the
    // list it has, and without a farm there is none.
    TFarm* farm = Farm();
    if (!farm)
        return nullptr;
    TContractLists& contracts = farm->Contracts();
    switch (Type) {
    case ctByAge:
        return &contracts.ByAge();
    case ctByDMAge:
        return &contracts.ByDMAge();
    case ctByWeightGain:
        return &contracts.ByWeightGain();
    case ctByDMMonth:
        return &contracts.ByDMMonth();
    case ctByMonth:
        return &contracts.ByMonth();
    case ctNotUsed:
        break;
    }
    return FContract.DataList();
}

// The order of the fields is the file format, and ReadStream must take them in the same order. The
// SaveAs flags leave out fields that ReadStream expects only from later versions, so a new field
// needs a version test there and, where older formats are still written, a flag test here.
void TMob::WriteStream(TStream& Stream)
{
    WriteUniqueID(Stream);
    FNames.WriteStream(Stream);
    FMobClass.WriteStream(Stream);
    FBwg.WriteStream(Stream);
    FHasCapitalValue.WriteStream(Stream);
    if (!SaveAs6371) {
        FExcludeRepro.WriteStream(Stream);
        FExcludeHealth.WriteStream(Stream);
    }
    FMixedAge.WriteStream(Stream);
    FCategory.WriteStream(Stream);
    FStartTM1Code.WriteStream(Stream);
    if (!SaveAs6371) {
        FStartTM1Month.WriteStream(Stream);
        FCorpMobs->WriteStream(Stream);
    }
    FMatings->WriteStream(Stream);
    FStartAge.WriteStream(Stream);
    FWeanedThisYear.WriteStream(Stream);
    FWeanedWeeks.WriteStream(Stream);
    FAdjustMatureWt.WriteStream(Stream);
    FOpenState.WriteStream(Stream);
    FOtherMob.WriteStream(Stream);
    FEvents->WriteStream(Stream);
    // 255 marks the explicit form of ownership and contract kind.
    Stream.WriteByte(255);
    FOwnership.WriteStream(Stream);
    // A mob without a contract writes ctByAge, so that the reader still finds a kind with a list.
    // The list is chosen from the kind just written, as ReadStream does before it reads the
    // contract.
    const TContractType type = Contract() ? Contract()->ContractType() : ctByAge;
    Stream.WriteByte(type);
    FContract.SetDataList(ContractList(type));
    FContract.WriteStream(Stream);
    FFinishing.WriteStream(Stream);
    FFutureExpansion1.WriteStream(Stream);
    FFutureExpansion2.WriteStream(Stream);
    FCalvingMobCowsNotUsed->WriteStream(Stream);
    FCalvingMobFemale->WriteStream(Stream);
    FCalvingMobMale->WriteStream(Stream);
    if (SaveAs6371)
        return;
    FOtherFarm.WriteStream(Stream);
    if (!SaveAs645) {
        FCRSEnterprise.WriteStream(Stream);
        FCRSStockClass.WriteStream(Stream);
    }
}

void TMob::ConvertOldContent(TOldRecords& Old, int InitialWeaningHm)
{
    const int v = ReadingFileVersion;
    // Each half-month's sale is converted before its purchase, and half-months without animals
    // make no event.
    if (v < 5560) {
        for (int hm = 1; hm <= HalfMonths; ++hm) {
            const auto index = static_cast<std::size_t>(hm - 1);
            if (Old.Sales.at(index)->Any())
                FEvents->ConvertFixedSale(hm, *Old.Sales.at(index));
            if (Old.Purchases.at(index)->Any())
                FEvents->ConvertFixedPurchase(hm, *Old.Purchases.at(index));
        }
    }
    // Files before 5561 keep the opening numbers in a record of their own:
    // they are in place before a mob weaned this year has them weaned in.
    if (v < 5561) {
        TPurchase& initial = FEvents->Initial();
        initial.SetBaseNumber(Old.Opening->Number());
        initial.Adult().SetLiveWt(Old.Opening->MeanLwt());
        initial.SetEventDate(RunStartDate());
    }
    if (v < 6118 && WeanedThisYear()) {
        // The half-month comes straight from the file and is checked here; 0 is let through as
        // well as 1 to 24.
        if (InitialWeaningHm < 0 || InitialWeaningHm > HalfMonths)
            TStream::Damaged(
                QStringLiteral("the opening numbers are weaned on half-month %1").arg(InitialWeaningHm));
        FEvents->ConvertInitialWeaning(InitialWeaningHm);
    }
}

// Runs the mob at once through the handler of its own period list and returns the periods of the
// whole run, or null when the run made none. Numbers that overflow are reported as a damaged file,
// since they come from one.
TMobPeriodSet* TMob::RunAsRead()
{
    TMobPeriodList& periods = *FMobPeriods;
    periods.Touch();
    try {
        if (const TPeriodList::TRunModelEvent& run = periods.OnRunModel())
            run(&periods);
    } catch (const std::overflow_error&) {
        TStream::Damaged(
            QStringLiteral("the mob \"%1\" counts more animals than a number can hold").arg(Name()));
    }
    // The run keeps the gains it held to what the mob can eat apart
    // (ModelBwg): the file's own gains are the ones converted and kept.
    TMobPeriodSet* all = periods.All();
    return all && all->Count() > 0 ? all : nullptr;
}

// Does the conversions that ReadStream could only note down. The note is taken and cleared in one
// step, so a second call does nothing. Deaths come before gains because the run that converts the
// gains must already count them.
void TMob::ConvertByRun()
{
    const TRunConversion conversion = std::exchange(FRunConversion, TRunConversion{});
    if ((!conversion.Deaths && !conversion.Gains) || !Cal())
        return;
    FEvents->RefreshSets();
    if (conversion.Deaths) {
        const TMobPeriodSet* all = RunAsRead();
        const std::int32_t start = all ? all->StartNumber() : 0;
        FEvents->RefreshSets();
        // The yearly percentage becomes a number of animals: 200 at the start and 3 per cent give
        // 6 deaths.
        FEvents->All().SetDeathNumber1(saMain, RoundCount(start * (conversion.DeathPct / 100.0)));
    }
    if (conversion.Gains)
        ConvertOldGains();
    // The rest of the farm is still to be read: the first read of the
    // periods runs the mob again, whatever the user's setting.
    FMobPeriods->Clear();
    FMobPeriods->RefreshSets();
    FMobPeriods->Touch();
}

namespace {

// The fleece and conceptus a head grows over a month: the month's end less
// its start, but for what a shearing or a birth between two of its periods
// takes off, which is no growth.
double MonthGrowth(const TMobPeriodSet& Month)
{
    double growth = 0;
    for (int p = 0; p < Month.Count(); ++p) {
        const TMobPeriod& period = *Month.Periods(p);
        growth +=
            (period.EndFleeceWt() - period.StartFleeceWt()) + (period.EndPregWt() - period.StartPregWt());
        if (p + 1 < Month.Count()) {
            // A rise from one period's end to the next one's start is growth, a fall is not. If
            // the fleece goes from 2.0 to 2.5, is shorn, and then goes from 0.5 to 0.8, the growth
            // is 0.5 + 0.3 = 0.8; the fall of 2.0 between the periods counts as 0.
            const TMobPeriod& next = *Month.Periods(p + 1);
            growth += std::max(0.0f, next.StartFleeceWt() - period.EndFleeceWt()) +
                      std::max(0.0f, next.StartPregWt() - period.EndPregWt());
        }
    }
    return growth;
}

} // namespace

void TMob::ConvertOldGains()
{
    // The gains of old files include the growth of fleece and conceptus, which is taken out here
    // as a daily share of each month's growth. At most the first 12 months of the run are
    // converted, and a month without periods keeps its gain.
    if (!RunAsRead())
        return;
    // All months from the one run: a gain lowered must not run the mob
    // again for the next month.
    const TMonthList& months = Cal()->Run().Months();
    std::vector<std::pair<int, double>> growths;
    for (int i = 0; i < std::min(12, months.Count()); ++i) {
        const int code = months.Months(i)->Code();
        const TMobPeriodSet* month = FMobPeriods->GetMonthByCode(code, 0);
        if (!month)
            continue;
        growths.emplace_back(code, MonthGrowth(*month));
    }
    for (const auto& [code, growth] : growths) {
        // A growth of 3.04 over the month is 0.1 a day, so a gain of 0.5 becomes 0.4. A result
        // that is not finite leaves the old gain in place.
        const double gain = Bwg(code) - growth / 30.4;
        if (std::isfinite(gain))
            FBwg.SetByCode(code, static_cast<float>(gain));
    }
}

void TMob::ReadStream(TStream& Stream)
{
    // The file has no field names: every version test below decides which bytes are taken, and one
    // wrong test shifts all that follows. What an old file lacks is given a default or keeps its
    // value, and what is no longer used is still skipped byte for byte.
    const int v = ReadingFileVersion;
    const int start = RunStartCode();
    if (v > 6302)
        ReadUniqueID(Stream);
    if (v >= 6203) {
        FNames.ReadStream(Stream);
    } else {
        // Older files hold a single name, which counts from the run's start. Without a calendar it
        // is read to keep the place in the stream, but not used.
        FNames.Clear();
        const QString name = Stream.ReadString();
        if (start != 0)
            FNames.SetByCode(start, name);
    }
    if (start != 0)
        FNames.MakeStartMonth(start);
    // Files before 5561 keep the opening numbers, and those before 5560 the
    // half-monthly sales and purchases, in records of their own that become
    // events once the mob is read.
    TOldRecords old;
    if (v < 5561)
        old.Opening = std::make_unique<TOldPurchase>(this);
    if (v < 5560)
        for (int i = 0; i < HalfMonths; ++i) {
            old.Sales.at(static_cast<std::size_t>(i)) = std::make_unique<TOldSale>(this);
            old.Purchases.at(static_cast<std::size_t>(i)) = std::make_unique<TOldPurchase>(this);
        }

    FMobClass.DamBreed()->ReadStream(Stream);
    FMobClass.SireBreed()->ReadStream(Stream);
    // Both breeds must belong to the mob's species. The dam breed is put right first, because a
    // wrong sire breed takes over the dam's.
    if (FMobClass.DamBreed()->Species() != Species())
        FMobClass.DamBreed()->SetBreed(DefaultBreed(Species()));
    if (FMobClass.SireBreed()->Species() != Species())
        FMobClass.SireBreed()->SetBreed(FMobClass.DamBreed()->Breed());
    if (v < 5560)
        Stream.Skip(4 + 1 + 4);
    FMobClass.Sex()->ReadStream(Stream);
    FMobClass.ReadCategory(Stream);
    if (v < 5560)
        for (const std::unique_ptr<TOldSale>& sale : old.Sales)
            sale->ReadStream(Stream);

    if (v < 6136) {
        // Old gains by calendar month: twelve values, or the second halves
        // of twenty-four half-months.
        std::array<float, 12> gains{};
        if (v >= 6120) {
            TUndoSingleArray12 old;
            old.ReadStream(Stream);
            for (int month = 1; month <= 12; ++month)
                gains[static_cast<std::size_t>(month - 1)] = old.Value(month);
        } else {
            TUndoSingleArray24 old;
            old.ReadStream(Stream);
            // The second half of month 3 is half-month 6.
            for (int month = 1; month <= 12; ++month)
                gains[static_cast<std::size_t>(month - 1)] = old.Value(2 * month);
        }
        // A gain that is no number would make every weight of the run none.
        for (float& gain : gains)
            if (!std::isfinite(gain))
                gain = 0;
        FBwg.Clear();
        if (start != 0)
            for (int month = 1; month <= 12; ++month)
                FBwg.SetByCode(NextCodeOfMonth(start, month), gains[static_cast<std::size_t>(month - 1)]);
    } else {
        FBwg.ReadStream(Stream);
    }

    if (v > 6212 && v < 6300) {
        // One fixed weekly price of a grazed mob.
        const bool grazed = Stream.ReadByte() != 0;
        // Both values are read before either is tested, so that the stream stays in step. The
        // ownership is set first because setting it drops the contract.
        const float price = Stream.ReadSingle();
        if (grazed)
            SetOwnership(osGrazedOn);
        if (price > 0 && std::isfinite(price))
            if (TFarm* farm = Farm())
                SetContract(farm->Contracts().FindOrCreateFixedPriceGrazingContract(price));
    }
    if (v > 6127)
        FHasCapitalValue.ReadStream(Stream);
    else
        FHasCapitalValue.SetValue(true);
    if (v > 6381)
        FExcludeRepro.ReadStream(Stream);
    else
        FExcludeRepro.SetValue(false);
    if (v > 6403)
        FExcludeHealth.ReadStream(Stream);
    else
        FExcludeHealth.SetValue(false);
    FMixedAge.ReadStream(Stream);
    if (v > 6308)
        FCategory.SetValue(ReadOrdinal(Stream, MobCategoryCount, "mob category"));
    if (v > 6309)
        FStartTM1Code.ReadStream(Stream);
    if (v > 6379)
        FStartTM1Month.ReadStream(Stream);
    if (v > 6372)
        FCorpMobs->ReadStream(Stream);
    // The half-month of the weaning of the opening numbers, converted below.
    std::int32_t weaningHm = 0;
    if (v < 6120)
        weaningHm = Stream.ReadInt32();
    FMatings->ReadStream(Stream);
    if (v < 5561)
        old.Opening->ReadStream(Stream);
    if (v < 6122)
        ReadRations(Stream);
    FStartAge.ReadStream(Stream);
    if (v < 5560)
        for (const std::unique_ptr<TOldPurchase>& purchase : old.Purchases)
            purchase->ReadStream(Stream);
    FWeanedThisYear.ReadStream(Stream);
    FWeanedWeeks.ReadStream(Stream);
    // Files before 6109 keep a yearly death percentage; one outside 0 to
    // 100 is held to it, and the user told.
    float deathPct = 0;
    if (v < 6109) {
        const float stored = Stream.ReadSingle();
        // A stored 130 is taken as 100, and a value that is not a number as 0. Either differs from
        // what was stored, so the user is told in both cases.
        deathPct = std::isnan(stored) ? 0 : std::clamp(stored, 0.0f, 100.0f);
        if (deathPct != stored)
            UserMessages.Add(QStringLiteral("The mob \"%1\" of this older file loses %2% a year to deaths; "
                                            "%3% is taken.")
                                 .arg(Name(), QString::number(stored), QString::number(deathPct)));
    }
    if (v < 6120)
        Stream.Skip(ReservedGainsBytes);
    if (v > 5120 && v < 6112)
        Stream.Skip(4);
    if (v > 5170)
        FAdjustMatureWt.ReadStream(Stream);
    if (v == 5540)
        Stream.Skip(4);
    if (v > 5540 && v < 5567)
        Stream.Skip(8);
    // The breeds and the factor were read without passing through SetAdjustMatureWt, so mature
    // weights worked out earlier are cleared here.
    TouchMatureLwts();
    if (v > 5547) {
        FOpenState.SetValue(ReadOrdinal(Stream, OpenStateCount, "open state"));
        FOtherMob.ReadStream(Stream);
    }
    if (v > 5556)
        FEvents->ReadStream(Stream);
    if (v < 6120) {
        ConvertOldContent(old, weaningHm);
        // Yearly deaths and old gains need a run of the model, which cannot be made while the farm
        // is only partly read. They are noted here for ConvertByRun.
        FRunConversion = {v < 6109, deathPct, true};
    }

    if (v > 6299) {
        // Older files pack ownership and contract kind into one byte from 0 to 7. Any other value,
        // such as the 255 that WriteStream puts there, means that the two follow in bytes of their
        // own, each checked against its range.
        const std::uint8_t form = Stream.ReadByte();
        TOwnership ownership = osNormal;
        TContractType type = ctByAge;
        switch (form) {
        case 0:
        case 3:
        case 4:
            break;
        case 1:
            ownership = osGrazedOn;
            break;
        case 2:
            ownership = osGrazedOff;
            break;
        case 5:
            ownership = osGrazedOn;
            type = ctByWeightGain;
            break;
        case 6:
            ownership = osGrazedOn;
            type = ctByDMMonth;
            break;
        case 7:
            ownership = osGrazedOn;
            type = ctByMonth;
            break;
        default:
            ownership = static_cast<TOwnership>(ReadOrdinal(Stream, OwnershipCount, "ownership"));
            type = static_cast<TContractType>(ReadOrdinal(Stream, ctByMonth + 1, "grazing contract kind"));
            break;
        }
        FOwnership.SetValue(ownership);
        FContractType = type;
        // The list must be known before the contract is read and resolved, because the contract is
        // looked up in the list of its kind.
        FContract.SetDataList(ContractList(type));
        FContract.ReadStream(Stream);
        FContract.Resolve();
    }
    // The fields from here on were added to the end of the format in the order of their versions,
    // so an older file simply stops sooner.
    if (v > 6305) {
        FFinishing.ReadStream(Stream);
        FFutureExpansion1.ReadStream(Stream);
        FFutureExpansion2.ReadStream(Stream);
    }
    if (v > 6322) {
        FCalvingMobCowsNotUsed->ReadStream(Stream);
        FCalvingMobFemale->ReadStream(Stream);
        FCalvingMobMale->ReadStream(Stream);
    }
    if (v > 6378)
        FOtherFarm.ReadStream(Stream);
    if (v > 6405) {
        FCRSEnterprise.ReadStream(Stream);
        FCRSStockClass.ReadStream(Stream);
    }
}
