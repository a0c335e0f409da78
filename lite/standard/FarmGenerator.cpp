/*
 * Builds a ready-made farm and fills enterprises from the tables in StandardData. FillStandardFarm
 * empties a farm and sets up its calendar, contracts, plan and pasture block;
 * AddStandardEnterprise adds one enterprise, builds it from a table row, scales it to the wanted
 * head count and pairs its transfers. Build works in passes, mobs first, because events, matings,
 * ageing links and gains find their mobs by name. FStartCode carries the run's first month from
 * AddStandardEnterprise to those lookups, so it must be set before Build runs.
 */
#include "lite/standard/FarmGenerator.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/prices/ContractLists.h"
#include "events/EventList.h"
#include "events/acquire/Acquire.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/Price.h"
#include "lite/standard/StandardEnterpriseData.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/BlockList.h"
#include "pasture/Utilisation.h"

#include <array>
#include <cmath>

using namespace StandardData;

namespace {

// The farm year the standard data is written for.
constexpr int DataFirstCode = 201207;

// In order from July, the first month of the run that FillStandardFarm sets: 18 is July's rate and
// 26 the following June's.
const std::array<float, 12> GrowthRates = {18, 15, 30, 60, 65, 51, 53, 51, 46, 38, 31, 26};

constexpr float CalvesFee = 5;
constexpr float YearlingsFee = 8;

TDateTime DataDate(int YearMonthDay)
{
    // 20120715 splits into 2012, then 201207 % 100 = 7, then 15.
    return EncodeDate(YearMonthDay / 10000, YearMonthDay / 100 % 100, YearMonthDay % 100);
}

// Steps month by month because the codes do not run on evenly: six months after 201207 comes
// 201301, not 201213.
int MonthCodeAt(int FirstCode, int Months)
{
    int code = FirstCode;
    for (int i = 0; i < Months; ++i)
        code = NextMonthCode(code);
    return code;
}

void AddMonthlyContract(TFarm& Farm, const QString& Name, float Fee)
{
    auto* contract = static_cast<TMonthlyContract*>(Farm.Contracts().ByMonth().AddItem());
    contract->SetName(Name);
    for (int month = 1; month <= 12; ++month)
        contract->SetMonthlyFee(month, Fee);
}

// Variants holds one bit for each variant: 5 (binary 101) takes in variants 0 and 2 but not 1.
bool InVariant(std::uint8_t Variants, int Variant)
{
    return (Variants & (1 << Variant)) != 0;
}

void SetSellRule(TDisposeEvent& Event, const TEventRow& Row)
{
    TSaleRule& sell = Event.Sell();
    switch (Row.Verb) {
    // The event keeps the verb it already has; only the number is set, with any fraction of Amount
    // dropped.
    case svNone:
        sell.SetNumber(static_cast<std::int32_t>(Row.Amount));
        break;
    case svNumber:
        sell.SetVerb(svNumber);
        sell.SetNumber(static_cast<std::int32_t>(Row.Amount));
        break;
    case svPercent:
        sell.SetVerb(svPercent);
        sell.SetPercent(Row.Amount);
        break;
    case svCutOff:
        sell.SetVerb(svCutOff);
        sell.SetCutOff(Row.Amount);
        break;
    default:
        // The remaining verbs are set without an amount, so Row.Amount is ignored for them.
        sell.SetVerb(Row.Verb);
        break;
    }
    // A Keep of 0 leaves the event's own keep rule as it was.
    if (Row.Keep > 0) {
        TSaleRule& keep = Event.Keep();
        keep.SetVerb(svNumber);
        keep.SetNumber(Row.Keep);
        keep.SetActive(true);
    }
}

void SetEventRow(TMobEvent& Event, const TEventRow& Row)
{
    Event.SetEventDate(DataDate(Row.Date));
    // The event's real class decides which columns of the row are read; columns for another class
    // are ignored. NoRule, NoDest and a null DestMob leave what the event already has.
    if (auto* disposal = dynamic_cast<TDisposeEvent*>(&Event)) {
        SetSellRule(*disposal, Row);
        if (Row.Rule != NoRule)
            disposal->SetRuleType(static_cast<TSaleRuleType>(Row.Rule));
        if (auto* sale = dynamic_cast<TSale*>(disposal); sale && Row.Dest != NoDest)
            sale->SetDest(static_cast<TSaleDest>(Row.Dest));
        if (auto* transfer = dynamic_cast<TTransferOut*>(disposal); transfer && Row.DestMob)
            transfer->Dest().Mob().SetName(QString::fromLatin1(Row.DestMob));
    }
    if (auto* acquisition = dynamic_cast<TAcquire*>(&Event)) {
        TAcquireAge& adult = acquisition->Adult();
        // Set even when it is 0, unlike the weights and price below, where 0 keeps what the event
        // has.
        adult.SetNumber(Row.Number);
        if (Row.LiveWt > 0)
            adult.SetLiveWt(Row.LiveWt);
        if (Row.WoolWt > 0)
            adult.SetWoolWt(Row.WoolWt);
        if (Row.PricePerHead > 0)
            adult.SetActualPricePerHead(Row.PricePerHead);
    }
}

// Every transfer out of the enterprise's mobs finds (or makes) its arriving
// event, so that transfers between its mobs are paired before any run.
void ResolveTransfers(TEnterprise& Enterprise)
{
    TMobList& mobs = Enterprise.Mobs();
    for (int i = 0; i < mobs.Count(); ++i)
        mobs.Mobs(i)->ResolveTransfersOut();
}

} // namespace

void TFarmGenerator::FillStandardFarm(TFarm& Farm)
{
    // Held to the end of the function, so the farm stays suspended while it is only partly filled.
    TSuspendScope suspend(Farm);
    Farm.Clear();
    TCalendar& cal = *Farm.OwnCalendar();
    for (TMonthRange* range : {&cal.Run(), &cal.Display()}) {
        range->SetStart1Month(7);
        range->SetStart1Year(2012);
    }
    Farm.General().SetLongTerm(true);
    Farm.SetName(QStringLiteral("Farm"));
    Farm.SetHasDefaultName(true);
    LoadFarmDefaults(Farm);
    // Comes after LoadFarmDefaults, so the name is blank whatever that call leaves there.
    Farm.General().SetLastUsedFileName(QString());
    Farm.SetSaved(false);

    AddMonthlyContract(Farm, QStringLiteral("Heifers by month (Calves)"), CalvesFee);
    AddMonthlyContract(Farm, QStringLiteral("Heifers by month (Yearlings)"), YearlingsFee);

    TPlan& plan = *Farm.Plans().Plan();
    // The plan was made on today's calendar: it values its capital at the
    // end of the run it has now, as a plan made on this farm would.
    plan.SetCapValMonthCode(cal.Run().LastCode());
    // With an empty list there is no first schedule to take, and the plan's own is left alone.
    if (Farm.Schedules().Count() > 0)
        plan.SetSchedule(Farm.Schedules().GetPrice(0));
    TBlock& block = *plan.Blocks().AddItem();
    block.SetInitialPctGreen(85);
    block.SetInitialPctDead(15);
    block.Paddocks().SetArea(100);
    // The run's first twelve months, July 2012 to June 2013.
    const int first = cal.Run().Start1Code();
    for (int i = 0; i < static_cast<int>(GrowthRates.size()); ++i)
        block.SetPGRBase(MonthCodeAt(first, i), 0, GrowthRates[static_cast<std::size_t>(i)]);
}

TEnterprise* TFarmGenerator::AddStandardEnterprise(TFarm& Farm, int Index, int Count)
{
    Farm.AppendTrace(QStringLiteral("SE1"));
    FStartCode = Farm.OwnCalendar()->Run().Start1Code();
    Farm.AppendTrace(QStringLiteral("SE1A"));
    TEnterprise* enterprise = Farm.Plans().ActualOrPlan()->Enterprises().AddItem();
    Farm.AppendTrace(QStringLiteral("SE2"));
    // Held until return, so the building, scaling and pairing below all happen while the
    // enterprise is suspended.
    TSuspendScope suspend(*enterprise);
    // An index outside the tables still gives the caller a new enterprise, only without anything
    // from a row.
    if (Index >= 0 && Index < StandardEnterpriseCount)
        Build(*enterprise, Index);
    Farm.AppendTrace(QStringLiteral("SE3"));
    const bool sheep = Index == 0 || Index == 1 || Index == 10 || Index == 11;
    // The divisor is the head count that leaves the table's numbers unscaled: a Count of 500
    // scales a sheep enterprise by 0.5 and another by 5.
    ScaleEnterprise(*enterprise, static_cast<float>(Count) / (sheep ? 1000.0f : 100.0f));
    Farm.AppendTrace(QStringLiteral("SE4"));
    ResolveTransfers(*enterprise);
    return enterprise;
}

void TFarmGenerator::Build(TEnterprise& Enterprise, int Index)
{
    const TEnterpriseRow& row = Enterprises()[static_cast<std::size_t>(Index)];
    // The group's rows are shared between variants; row.Variant picks the mobs, events, matings
    // and gains that belong to this enterprise.
    const TGroup& group = *row.Group;
    TFarm* farm = Enterprise.Farm();
    Enterprise.SetSpecies(row.Species);
    Enterprise.SetName(QString::fromLatin1(row.Name));
    TMobList& mobs = Enterprise.Mobs();
    // Looks names up under the same FStartCode that the mob loop sets them by; another month could
    // miss them. The result may be null, so the passes below test it before using the mob.
    auto find = [&](const char* Name) { return mobs.FindByName(QString::fromLatin1(Name), FStartCode); };

    for (const TMobRow& m : group.Mobs) {
        if (!InVariant(m.Variants, row.Variant))
            continue;
        TMob& mob = *mobs.AddSpeciesItem(row.Species);
        mob.Names().SetByCode(FStartCode, QString::fromLatin1(m.Name));
        mob.SetMixedAge(m.MixedAge);
        if (m.StartAge != NoAge)
            mob.SetStartAge(m.StartAge);
        mob.MobClass().Sex()->SetSex(m.Sex);
        if (m.HasBreeds) {
            mob.MobClass().SireBreed()->SetBreed(m.Sire);
            mob.MobClass().DamBreed()->SetBreed(m.Dam);
        }
        mob.SetOwnership(m.Ownership);
        if (m.Contract && farm)
            mob.SetContract(farm->Contracts().FindByName(QString::fromLatin1(m.Contract)));
        if (m.Opening > 0) {
            TAcquireAge& opening = mob.Events().Initial().Adult();
            opening.SetNumber(m.Opening);
            if (m.OpeningLiveWt > 0)
                opening.SetLiveWt(m.OpeningLiveWt);
        }
        if (m.AdjustWool > 0)
            if (auto* sheep = dynamic_cast<TSheep*>(&mob))
                sheep->SetAdjustWool(m.AdjustWool);
        if (m.Exclude) {
            mob.SetExcludeRepro(true);
            mob.SetExcludeHealth(true);
        }
    }

    for (const TEventRow& e : group.Events) {
        if (!InVariant(e.Variants, row.Variant))
            continue;
        if (TMob* mob = find(e.Mob))
            if (TMobEvent* event = mob->Events().AddByType(e.Type))
                SetEventRow(*event, e);
    }

    for (const TMatingRow& m : group.Matings) {
        if (!InVariant(m.Variants, row.Variant))
            continue;
        TMob* mob = find(m.Mob);
        TMating* mating = mob ? mob->Matings().AddMating() : nullptr;
        if (!mating)
            continue;
        mating->SetMateDate(DataDate(m.MateDate));
        // Here 0 keeps the default, while the tail loss and pregnancy percentages below use a
        // negative value for that, because 0 is a real percentage.
        if (m.LactDays > 0)
            mating->SetLactDays(m.LactDays);
        if (m.HasSire)
            mating->Mate().SireBreed().SetBreed(m.Sire);
        if (m.TailLoss >= 0)
            mating->Birth().SetTailLossUser(m.TailLoss);
        if (m.PregPct >= 0)
            mating->Mate().SetPregPctUser(m.PregPct);
        // Looked up after the mob loop is done, so the young may go to a mob listed later in the
        // table than their dams.
        if (m.MobMale)
            mating->Wean().SetMobMale(find(m.MobMale));
        if (m.MobFemale)
            mating->Wean().SetMobFemale(find(m.MobFemale));
    }

    // A pass of its own, because AgesFrom may name a mob further down the table.
    for (const TMobRow& m : group.Mobs) {
        if (!InVariant(m.Variants, row.Variant) || !m.AgesFrom)
            continue;
        TMob* mob = find(m.Name);
        if (!mob)
            continue;
        // The other mob first: the open state reads as aged only with one.
        mob->SetOtherMob(find(m.AgesFrom));
        mob->SetOpenState(osAged);
    }
    // An aged mob is its other mob's animals a year on: it has their sex,
    // breeds and wool from the start, as the mob's properties would give it
    // when first shown, so that showing them changes nothing.
    for (const TMobRow& m : group.Mobs)
        if (InVariant(m.Variants, row.Variant) && m.AgesFrom)
            if (TMob* mob = find(m.Name))
                TakeOtherMobsKind(*mob);

    for (const TGainRow& g : group.Gains) {
        if (!InVariant(g.Variants, row.Variant))
            continue;
        TMob* mob = find(g.Mob);
        if (!mob)
            continue;
        // NaN marks a month without a gain in the table, which keeps the mob's present one; 0 and
        // negative gains are written. Months count from DataFirstCode and not FStartCode, so index
        // 6 is January 2013.
        for (int i = 0; i < static_cast<int>(g.Gains.size()); ++i)
            if (const float gain = g.Gains[static_cast<std::size_t>(i)]; !std::isnan(gain))
                mob->SetBwg(MonthCodeAt(DataFirstCode, i), gain);
    }
}

void TFarmGenerator::TakeOtherMobsKind(TMob& Mob)
{
    // Only an aged mob with another mob has a kind to take, which also ends the recursion at the
    // first mob of a chain. The links must not form a ring.
    TMob* other = Mob.OpenState() == osAged ? Mob.OtherMob() : nullptr;
    if (!other)
        return;
    // A chain of aged mobs takes its kind from its first mob.
    TakeOtherMobsKind(*other);
    Mob.MobClass().Sex()->SetSex(other->MobClass().Sex()->Sex());
    Mob.MobClass().SireBreed()->SetBreed(other->MobClass().SireBreed()->Breed());
    Mob.MobClass().DamBreed()->SetBreed(other->MobClass().DamBreed()->Breed());
    auto* sheep = dynamic_cast<TSheep*>(&Mob);
    // The wool type is copied only where both mobs are sheep.
    if (auto* otherSheep = dynamic_cast<TSheep*>(other); sheep && otherSheep)
        sheep->SetWoolType(otherSheep->WoolType());
}

void TFarmGenerator::ScaleEnterprise(TEnterprise& Enterprise, float Factor)
{
    Enterprise.Scale(Factor);
}

QString TFarmGenerator::StandardEnterpriseName(int Index)
{
    // Checked before the cast, since a negative index would turn into a huge std::size_t.
    if (Index < 0 || Index >= StandardEnterpriseCount)
        return QString();
    return QString::fromLatin1(Enterprises()[static_cast<std::size_t>(Index)].Name);
}

int TFarmGenerator::StandardBaseCount(int Index)
{
    if (Index < 0 || Index >= StandardEnterpriseCount)
        return 0;
    return Enterprises()[static_cast<std::size_t>(Index)].BaseCount;
}

const std::array<float, 12>& TFarmGenerator::StandardGrowthRates()
{
    return GrowthRates;
}
