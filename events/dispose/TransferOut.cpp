/*
 * Moves animals from one mob to another, on the same farm or a different one, by keeping an
 * arriving event in the receiving mob in step with this disposal. The destination is resolved in
 * steps: the mob is looked for within the resolved enterprise, and the event within the resolved
 * mob. UpdateDestEvent finds or makes the arriving event and fills it from two caches, one for the
 * main group and one for the offspring; UpdateFromDestEvent copies the other way. A delivery that
 * differs from what the arriving event holds clears ClusterStableT. Reading converts older layouts
 * field by field.
 */
#include "events/dispose/TransferOut.h"

#include "core/app/RuveloPersist.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Sale.h"
#include "events/mating/MatingList.h"
#include "finance/StockPriceClass.h"
#include "livestock/ClusterStability.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

#include <cmath>

namespace {

// A stored mob name that starts with this is looked up by the names of a year earlier, in
// ResolveMarkedMob.
const QString UnresolvedMark = QStringLiteral("??");

// A delivered live weight that moves by more than this asks for another
// pass of the cluster run.
constexpr float WeightTolerance = 0.1f;

void FillPart(TAcquireAge& Part, const TTransferCache& Cache)
{
    Part.SetNumber(Cache.Number());
    Part.SetLiveWt(Cache.Weight());
    Part.SetLiveCV(Cache.WeightCV());
    Part.SetWoolWt(Cache.FleeceWt());
}

void ReadPart(TTransferCache& Cache, TAcquireAge& Part)
{
    Cache.SetNumber(Part.Number());
    Cache.SetFleeceWt(Part.WoolWt());
    Cache.SetWeight(Part.LiveWt());
    Cache.SetWeightCV(Part.LiveCV());
}

// Fills a cache from what the transfer takes out, whereas ReadPart fills it from what the arriving
// event holds.
void ReadGroup(TTransferCache& Cache, const TDisposeAge& Group)
{
    Cache.SetNumber(Group.Number());
    Cache.SetWeight(Group.Weight());
    Cache.SetWeightCV(Group.WeightCV());
    Cache.SetFleeceWt(Group.FleeceWt());
}

} // namespace

// TTransferCache

TTransferCache::TTransferCache(TUndoObject* AParent)
    : TUndoObject(AParent), FNumber(this), FWeight(this), FWeightCV(this), FFleeceWt(this), FBCS(this),
      FBCSCV(this)
{}

void TTransferCache::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    FWeight.ReadStream(Stream);
    FNumber.ReadStream(Stream);
    FFleeceWt.ReadStream(Stream);
    FWeightCV.ReadStream(Stream);
    // Just versions 6359 to 6376 hold these two fields. They must be read there even so, or
    // whatever follows the cache would start at the wrong byte.
    if (v >= 6359 && v <= 6376) {
        FBCS.ReadStream(Stream);
        FBCSCV.ReadStream(Stream);
    }
}

void TTransferCache::WriteStream(TStream& Stream)
{
    FWeight.WriteStream(Stream);
    FNumber.WriteStream(Stream);
    FFleeceWt.WriteStream(Stream);
    FWeightCV.WriteStream(Stream);
    // Version 6371 lies in the range for which ReadStream expects both fields.
    if (SaveAs6371) {
        FBCS.WriteStream(Stream);
        FBCSCV.WriteStream(Stream);
    }
}

// TTransferOut

TTransferOut::TTransferOut(TUndoObject* AParent)
    : TDisposeEvent(AParent), FTarget(this), FActualInternalPrice(this), FDestFarmUniqueIDNotUsed(this),
      FDestMobUniqueIDNotUsed(this), FDestEventUniqueIDNotUsed(this), FIgnoreReproNotUsed(this),
      FUserField(this), FDest(std::make_unique<TRemoteMob>(this)), FFutureExpansion(this), FCacheMain(this),
      FCacheOffspring(this)
{
    TSuppressScope quiet(*this);
    FUserField.SetValue(pufPricePerHead);
    FDest->SetPrefix(QStringLiteral("Target"));
    // The callbacks keep a plain this. That holds because the transfer owns FDest, and with it the
    // references they are set on.
    FDest->Farm().SetOnGetTarget([this](TResolveObject*, TUndoObject*& Target) { ResolveDestFarm(Target); });
    FDest->Enterprise().SetOnGetTarget(
        [this](TResolveObject*, TUndoObject*& Target) { Target = FDest->FindNamedEnterprise(); });
    FDest->Mob().SetOnGetTarget([this](TResolveObject*, TUndoObject*& Target) { ResolveDestMob(Target); });
    FDest->Event().SetOnGetTarget(
        [this](TResolveObject*, TUndoObject*& Target) { ResolveDestEvent(Target); });
}

TTransferOut::~TTransferOut() = default;

QString TTransferOut::Caption()
{
    const QString offspring = QString::number(Offspring().Number());
    switch (Source()) {
    case dpsOffspringAll:
        return QStringLiteral("Wean ") + offspring;
    case dpsOffspringFemale:
        return QStringLiteral("Wean Female ") + offspring;
    case dpsOffspringMale:
        return QStringLiteral("Wean Male ") + offspring;
    default:
        break;
    }
    return QStringLiteral("Transfer Out ") + (Adult().Any() ? QString::number(Adult().Number()) : offspring);
}

QString TTransferOut::ShortCaption()
{
    if (IsOffspring())
        return QStringLiteral("Wean ") + QString::number(Offspring().Number());
    return QStringLiteral("Tfr Out ") + QString::number(Adult().Number());
}

int TTransferOut::SortOrder() const
{
    const bool allBut = Sell().Verb() == svAll && Keep().Any();
    if (IsOffspring()) {
        // A mating's weaning after the day's losses to weaning.
        if (Temporary())
            return 51;
        // The weanings the system keeps (the groups of young a wizard makes,
        // and the weaning of one sex off the farm that stands for a
        // mating's once its mob went) also come after the day's losses,
        // which would otherwise make up the young they took, and before the
        // mating's own weaning of the other sex, whatever their identifiers.
        if (System())
            return 46;
        return allBut ? 33 : 31;
    }
    return allBut ? 38 : 36;
}

bool TTransferOut::CanDelete()
{
    return !System() && TDisposeEvent::CanDelete();
}

TMob* TTransferOut::DestMob()
{
    // Never the transfer's own mob: its arriving event would join the very
    // events a run of the mob is walking.
    auto* mob = dynamic_cast<TMob*>(FDest->Mob().Target());
    return mob && mob != Mob() ? mob : nullptr;
}

void TTransferOut::AboutToBeDeleted()
{
    TMob* mob = DestMob();
    if (!mob)
        return;
    TEventList& events = mob->Events();
    // The deletion works on the All set, so a stale set is rebuilt first; otherwise the matching
    // event could be missed.
    if (events.SetsStale())
        events.RefreshSets();
    events.All().DeleteMatchingTransferIn(*this);
}

bool TTransferOut::DeadEvent()
{
    const TMob* mob = Mob();
    // A transfer without a mob is not dead by this test. In a normally owned mob it is dead only
    // when the OffFarmTransfers setting is off and the target lies off the farm.
    return mob && mob->Ownership() == osNormal &&
           !RuveloPersist().AsBool(QStringLiteral("OffFarmTransfers")) && FDest->OffFarm();
}

TStockPriceClass* TTransferOut::PriceClass()
{
    return FindPriceClass(false);
}

float TTransferOut::BasePricePerHead()
{
    const TDisposeAge& group = IsOffspring() ? Offspring() : Adult();
    if (group.Weight() == 0 || group.Number() == 0)
        return 0;
    const TStockPriceClass* priceClass = PriceClass();
    return priceClass ? priceClass->PricePerHead(MonthCode(), group.LiveWt(), false, true) : 0;
}

std::int32_t TTransferOut::Transferred() const
{
    return IsOffspring() ? Offspring().Number() : Adult().Number();
}

int TTransferOut::SameDayIndex()
{
    TEventList* list = List();
    if (!list)
        return 0;
    // Counts the transfers ahead of this one in the month that share its date and its farm,
    // enterprise and mob names: the first gets 0, the second 1, the third 2. The names are
    // compared, not the resolved targets.
    int index = 0;
    for (TMobEvent* event : list->MonthsByCode(MonthCode())) {
        if (event == this)
            return index;
        const auto* other = dynamic_cast<TTransferOut*>(event);
        if (other && other->EventDate() == EventDate() &&
            other->FDest->Farm().Name() == FDest->Farm().Name() &&
            other->FDest->Enterprise().Name() == FDest->Enterprise().Name() &&
            other->FDest->Mob().Name() == FDest->Mob().Name())
            ++index;
    }
    // This event was not in its month's list, so the count means nothing and is dropped.
    return 0;
}

// Resolution

void TTransferOut::ResolveDestFarm(TUndoObject*& Target)
{
    TFarm* own = Farm();
    TResolveObject& farm = FDest->Farm();
    // An empty farm name stands for the transfer's own farm, so its name is cleared before the
    // search below runs.
    if (own && !farm.Name().isEmpty() && farm.Name() == own->Name())
        farm.SetName(QString());
    TFarm* found = FDest->FindNamedFarm();
    if (!found && FPre6311 && !farm.Name().isEmpty()) {
        // Older files may name the farm followed by more text.
        TPlan* plan = GetPlanOf(this);
        TOpenFarmList* farms = FDest->OpenFarms();
        found = plan && plan->Active() && farms ? farms->FindByName1(farm.Name()) : nullptr;
        if (found)
            farm.SetName(found->Name());
    }
    Target = found;
}

TMob* TTransferOut::ResolveMobByID(TMobList& Mobs)
{
    // Cleared at once, so the identifier serves a single lookup and the name set below carries the
    // reference from then on. When no mob has the identifier, the name becomes empty.
    FResolveByID = false;
    TMob* found = Mobs.FindByUniqueID(FDestMobUniqueIDNotUsed.Value());
    FDest->Mob().SetName(found ? found->Names().MostRecent(MonthCode()) : QString());
    return found;
}

TMob* TTransferOut::ResolveMarkedMob(TMobList& Mobs, const QString& Name)
{
    const int yearBefore = AddMonthsToCode(MonthCode(), -12);
    TMob* lastYear = Mobs.FindByName(Name, yearBefore);
    // A mixed-age mob that bore the name a year ago is itself the answer. For any other, the
    // answer is the mob whose ExtendTemplate bore the name then; the loop does not stop at a
    // match, so the last one in the list wins, and without a match the result is null.
    if (!lastYear || lastYear->MixedAge())
        return lastYear;
    TMob* found = nullptr;
    for (int i = 0; i < Mobs.Count(); ++i) {
        const TMob* from = Mobs.Mobs(i)->ExtendTemplate();
        if (from && from->Names().MostRecent(yearBefore) == Name)
            found = Mobs.Mobs(i);
    }
    return found;
}

void TTransferOut::ResolveDestMob(TUndoObject*& Target)
{
    Target = nullptr;
    // Mobs are searched within one enterprise, so an unresolved enterprise leaves the mob
    // unresolved too.
    auto* enterprise = dynamic_cast<TEnterprise*>(FDest->Enterprise().Target());
    if (!enterprise)
        return;
    TMobList& mobs = enterprise->Mobs();
    const int code = MonthCode();
    // A name that finds the transfer's own mob (a file of an older build
    // that let two mobs share a name, or a damaged one) leaves it without
    // a destination: animals are never moved from a mob into itself.
    TMob* const own = Mob();
    if (FResolveByID) {
        TMob* found = ResolveMobByID(mobs);
        Target = found != own ? found : nullptr;
        return;
    }
    TResolveObject& reference = FDest->Mob();
    const QString name = reference.Name();
    TMob* found = nullptr;
    if (name.startsWith(UnresolvedMark)) {
        found = ResolveMarkedMob(mobs, name.mid(UnresolvedMark.size()));
        // Replacing the marked name with the mob's name for this month sends later lookups down
        // the plain path. A match on the transfer's own mob must not rewrite the reference, as it
        // is about to be rejected.
        if (found && found != own)
            reference.SetName(found->Names().MostRecent(code));
    } else {
        found = mobs.FindByName(name, code);
    }
    if (!found) {
        // The name is tried as an extended one only after the other lookups fail. A match stores
        // the mob's ordinary name for the month in its place.
        found = mobs.FindByExtendedName(name);
        if (found && found != own)
            reference.SetName(found->Names().MostRecent(code));
    }
    Target = found != own ? found : nullptr;
}

void TTransferOut::ResolveDestEvent(TUndoObject*& Target)
{
    TMob* mob = DestMob();
    if (!mob) {
        Target = nullptr;
        return;
    }
    // The sets may still hold an event deleted since they were built.
    TEventList& events = mob->Events();
    if (events.SetsStale())
        events.RefreshSets();
    Target = events.All().FindMatchingTransferIn(*this);
}

// The arriving event

void TTransferOut::PointSourceAt(TTransferIn& Arriving)
{
    TMob* own = Mob();
    TFarm* farm = Farm();
    TMob* receiver = Arriving.Mob();
    TEnterprise* enterprise = own ? own->Enterprise() : nullptr;
    TRemoteMob& source = Arriving.Source();
    // An empty farm or enterprise name means the receiver's own, so a name is written only where
    // the two sides differ. The targets are set either way. An arriving event without a mob counts
    // as different.
    const bool sameFarm = receiver && receiver->Farm() == farm;
    source.Farm().SetName(sameFarm || !farm ? QString() : farm->Name());
    source.Farm().SetTarget(farm);
    const bool sameEnterprise = receiver && receiver->Enterprise() == enterprise;
    source.Enterprise().SetName(sameEnterprise || !enterprise ? QString() : enterprise->Name());
    source.Enterprise().SetTarget(enterprise);
    source.Mob().SetName(own ? own->Names().MostRecent(MonthCode()) : QString());
    source.Mob().SetTarget(own);
    source.Event().SetTarget(this);
}

TTransferIn* TTransferOut::FindOrCreateDestEvent()
{
    TMob* mob = DestMob();
    if (!mob)
        return nullptr;
    TEventList& events = mob->Events();
    // An arriving event that has since left its list is looked for again.
    auto* found = dynamic_cast<TTransferIn*>(FDest->Event().Target());
    if (found && events.IndexOf(found) < 0) {
        FDest->Event().Touch();
        found = dynamic_cast<TTransferIn*>(FDest->Event().Target());
    }
    if (found)
        return found;
    TTransferIn* arriving = IsOffspring() ? events.AddEvent<TWeanIn>() : events.AddEvent<TTransferIn>();
    // Pointing the reference at the new event saves a search for it. The sets are refreshed last,
    // once the event has its date, source and sale source.
    FDest->Event().SetTarget(arriving);
    arriving->SetEventDate(EventDate());
    PointSourceAt(*arriving);
    arriving->SetSaleSource(Source());
    events.RefreshSets();
    return arriving;
}

void TTransferOut::CopyReproShares(TTransferIn& Arriving)
{
    TMob* receiver = Arriving.Mob();
    if (!receiver)
        return;
    TMatingList& matings = receiver->Matings();
    const TDateTime date = Arriving.EventDate();
    TAcquireRepro& preg = Arriving.Preg();
    TAcquireRepro& lact = Arriving.Lact();
    // These are starting values. If the receiving mob is pregnant or lactating on the date, the
    // blocks below replace them.
    preg.SetPct(SoldPregPct());
    lact.SetPct(SoldLactPct());
    const float pregOn = matings.PregPctOn(date);
    const float lactOn = matings.LactPctOn1(date);
    // Pregnant (lactating) animals arriving take the receiving mob's own
    // share.
    if (pregOn >= 0 && SoldPregPct() > 0)
        preg.SetExists(false);
    if (lactOn >= 0 && SoldLactPct() > 0)
        lact.SetExists(false);
    const TMob* own = Mob();
    // Selling the dry animals first leaves the pregnant and lactating ones behind, so the shares
    // that arrive are set to 0. For beef the flag has no such effect.
    const bool dryFirst = SellDry1() && own && own->Species() != spBeef;
    // Say the receiver is pregnant on the date with PregPctOn at 80. A transfer of dpsAll, not dry
    // first, arrives with 80 and Exists off; one of dpsEmpty arrives with 0, and Exists stays as
    // the steps above left it. Lactation follows the same pattern, with dpsDry in the place of
    // dpsEmpty.
    if (matings.IsPregnant(date)) {
        if (Source() == dpsEmpty || dryFirst) {
            preg.SetPct(0);
        } else {
            preg.SetPct(pregOn);
            preg.SetExists(false);
        }
    }
    if (matings.IsLactating1(date)) {
        if (Source() == dpsDry || dryFirst) {
            lact.SetPct(0);
        } else {
            lact.SetPct(lactOn);
            lact.SetExists(false);
        }
    }
}

void TTransferOut::UpdateDestEvent()
{
    TTransferIn* arriving = FindOrCreateDestEvent();
    if (!arriving)
        return;
    arriving->SetUpdated(true);
    arriving->SetTempByte(TempByte());
    // Dated before the null flag is copied: re-dating switches a null event
    // on.
    arriving->SetEventDate(EventDate());
    arriving->SetIsNull(IsNull());
    PointSourceAt(*arriving);
    arriving->SetTemporary(false);

    CopyReproShares(*arriving);
    arriving->SetSaleSource(Source());
    if (!QORID().isEmpty())
        arriving->SetQORID(QStringLiteral("*") + QORID());

    // Until a file or UpdateFromDestEvent has filled a cache, both are taken afresh from the
    // transfer's own groups on each call. Afterwards the cached figures are delivered as they are,
    // and a change to the groups does not reach them here.
    if (!FCacheInitialised) {
        ReadGroup(FCacheMain, Adult());
        ReadGroup(FCacheOffspring, Offspring());
    }
    const TTransferCache& delivered = IsOffspring() ? FCacheOffspring : FCacheMain;
    TAcquireAge& adults = arriving->Adult();
    // Compared before FillPart overwrites the old figures. If the event holds 50 head at 30.0, a
    // delivery of 50 at 30.05 changes nothing, while 50 at 30.2 or 49 at any weight clears the
    // flag. An event without adults has no weight worth comparing.
    if (adults.Number() != delivered.Number() ||
        (adults.Any() && std::fabs(adults.LiveWt() - delivered.Weight()) > WeightTolerance))
        ClusterStableT = false;
    // Weaned young become the main group of the arriving event, so the offspring cache fills its
    // adult part. In other transfers the young arrive as offspring beside the adults.
    if (IsOffspring()) {
        FillPart(adults, FCacheOffspring);
    } else {
        FillPart(adults, FCacheMain);
        FillPart(arriving->Offspring(), FCacheOffspring);
    }

    arriving->SetComment(Comment());
    for (const TStockAge age : {saMain, saMinor}) {
        TAcquireAge& to = arriving->ByAge(age);
        TDisposeAge& from = Sold(age);
        to.SetUserField(from.UserField());
        to.ActualPrice().Assign(from.ActualPrice());
    }
    // Runs after the numbers, weights, price forms and actual prices are in place on the arriving
    // event.
    arriving->UpdatePriceBy(PriceClass());

    // An enterprise named by its own name within one farm is no other.
    const TMob* receiver = arriving->Mob();
    TRemoteMob& source = arriving->Source();
    if (receiver && receiver->Enterprise() && source.Farm().Name().isEmpty() &&
        source.Enterprise().Name() == receiver->Enterprise()->Name())
        source.Enterprise().SetName(QString());
    const TMob* own = Mob();
    if (own && own->Enterprise() && FDest->Farm().Name().isEmpty() &&
        FDest->Enterprise().Name() == own->Enterprise()->Name())
        FDest->Enterprise().SetName(QString());
}

void TTransferOut::UpdateFromDestEvent()
{
    auto* arriving = dynamic_cast<TTransferIn*>(FDest->Event().Target());
    if (!arriving)
        return;
    // Mirrors the filling in UpdateDestEvent: for weaned young the arriving adults go back to the
    // offspring cache, and the main cache is left alone. Setting the flag makes the next
    // UpdateDestEvent deliver these figures instead of reading the groups again.
    if (!IsOffspring())
        ReadPart(FCacheMain, arriving->Adult());
    ReadPart(FCacheOffspring, IsOffspring() ? arriving->Adult() : arriving->Offspring());
    FCacheInitialised = true;
}

void TTransferOut::CopyFromSale(TSale& Sale)
{
    Adult().SetActualLiveWt(Sale.Adult().ActualLiveWt());
    Adult().SetActualCarcWt(Sale.Adult().ActualCarcWt());
    Adult().SetFleeceWt(Sale.Adult().FleeceWt());
    SetEventDate(Sale.EventDate());
    SetComment(Sale.Comment());
    StoreRuleType(Sale.RuleType());
    Sell().Assign(Sale.Sell());
    // Taking the dry dams first is part of the rule the file held.
    SetSellDry1(Sale.SellDry1());
}

// Streams

void TTransferOut::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    // Identifiers are in files 6303 to 6308, but only up to 6306 do they find the mob. In 6307 and
    // 6308 they are read to keep the place in the stream, and the name decides.
    FResolveByID = v >= 6303 && v <= 6306;
    TDisposeEvent::ReadStream(Stream);
    if (v > 6387 && v < 6394)
        Offspring().ActualNum().ReadStream(Stream);
    if (v > 6302 && v < 6309) {
        FDestFarmUniqueIDNotUsed.ReadStream(Stream);
        FDestMobUniqueIDNotUsed.ReadStream(Stream);
        FDestEventUniqueIDNotUsed.ReadStream(Stream);
    }
    if (v > 6302)
        FDest->ReadStream(Stream);
    if (v > 6300) {
        if (v < 6356)
            FActualInternalPrice.ReadValueOnly(Stream);
        else
            FActualInternalPrice.ReadStream(Stream);
    }
    // The indices of the enterprise and mob of older layouts.
    if (v > 6299 && v < 6303)
        Stream.Skip(4);
    // Versions 6300 to 6302 meet this test and the one above, so eight bytes are skipped for them;
    // earlier versions skip four.
    if (v < 6303)
        Stream.Skip(4);
    if (v > 6127)
        FTarget.ReadStream(Stream);
    if (v < 6309) {
        FUserField.SetValue(pufPricePerHead);
    } else {
        const std::uint8_t field = Stream.ReadByte();
        if (field >= PriceUserFieldCount)
            TStream::Damaged(QStringLiteral("a transfer's price names an unknown form (%1)").arg(field));
        FUserField.SetValue(field);
    }
    // Before 6394 the price and its form are taken from the transfer itself and copied to the
    // adults. This has to come after both have been read.
    if (v < 6394) {
        Adult().SetUserField(UserField());
        Adult().ActualPrice().Assign(FActualInternalPrice);
    }
    if (v > 6309) {
        FCacheMain.ReadStream(Stream);
        // Keeps UpdateDestEvent from replacing the figures just read with those of the groups.
        FCacheInitialised = true;
    }
    if (v > 6310)
        FFutureExpansion.ReadStream(Stream);
    if (v > 6401)
        FIgnoreReproNotUsed.ReadStream(Stream);
    // Kept in the object because ResolveDestFarm needs it whenever the farm is resolved, not just
    // during the read.
    FPre6311 = v < 6311;
}

void TTransferOut::WriteStream(TStream& Stream)
{
    TDisposeEvent::WriteStream(Stream);
    FDest->WriteStream(Stream);
    FActualInternalPrice.WriteStream(Stream);
    FTarget.WriteStream(Stream);
    FUserField.WriteStream(Stream);
    FCacheMain.WriteStream(Stream);
    FFutureExpansion.WriteStream(Stream);
    // ReadStream expects this field only after version 6401, so the 6371 layout has to end without
    // it.
    if (!SaveAs6371)
        FIgnoreReproNotUsed.WriteStream(Stream);
}
