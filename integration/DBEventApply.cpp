/*
 * Turns the changes read from the stock recording system into events of the farm's mobs.
 * ApplyToFarm takes them in list order, finds the mob by its code and either switches events off
 * by key or passes the change to Apply, which picks an event class by the change's type. Target
 * finds or makes the event, Applied stamps it with date, key, comment and mark, and the branch
 * then fills in numbers and weights. The key stored on an event lets a later Update or Delete find
 * it again. Agistments go through a method of their own, which may work on another mob of the
 * enterprise.
 */
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/remote/RemoteMob.h"
#include "events/EventList.h"
#include "events/acquire/Found.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/Death.h"
#include "events/dispose/Lost.h"
#include "events/dispose/Sale.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "events/mating/Birth4.h"
#include "integration/CorpImport.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"

#include <cstdlib>
#include <stdexcept>

namespace {

// The type code of an event class, as its list makes it.
template<class T> constexpr TMobEventType TypeOf();
// The general template has no body, so a class given to Target needs a specialization here. Its
// code serves both to look up an event and to create one.
template<> constexpr TMobEventType TypeOf<TSale>()
{
    return etSale;
}
template<> constexpr TMobEventType TypeOf<TPurchase>()
{
    return etPurchase;
}
template<> constexpr TMobEventType TypeOf<TShear>()
{
    return etShear;
}
template<> constexpr TMobEventType TypeOf<TVelvet>()
{
    return etVelvet;
}
template<> constexpr TMobEventType TypeOf<TBirth4>()
{
    return etBirth4;
}
template<> constexpr TMobEventType TypeOf<TDeath>()
{
    return etDeath;
}
template<> constexpr TMobEventType TypeOf<TLost>()
{
    return etLost;
}
template<> constexpr TMobEventType TypeOf<TFound>()
{
    return etFound;
}
template<> constexpr TMobEventType TypeOf<TTransferOut>()
{
    return etTransferOut;
}
template<> constexpr TMobEventType TypeOf<TTransferIn>()
{
    return etTransferIn;
}

// The mob's name at the run's first month, which a transfer names it by.
QString FirstName(TMob& Mob)
{
    return Mob.Names().ByCode(Mob.Cal()->Run().Start1Code());
}

} // namespace

// An Update looks for the event by key, type and QORCode, and makes a new one when none is found,
// so an update of an event the farm lacks acts as an insert. An Insert skips the lookup and adds
// an event.
template<class T> T& TDBEventList::Target(TMob& Mob, const TDBFarmEvent& Change, bool Update, int QORCode)
{
    TEventList& events = Mob.Events();
    TMobEvent* event = Update ? events.FindByQORID(Change.DBKey, TypeOf<T>(), QORCode) : nullptr;
    if (!event)
        event = events.AddByType(TypeOf<T>());
    // The cast checks that TypeOf and the event list agree on the class; a mismatch throws before
    // the caller changes the event.
    auto* typed = dynamic_cast<T*>(event);
    if (!typed)
        throw std::logic_error("an event list made an event of another kind");
    return *typed;
}

// Must come before a branch's own settings, because it overwrites the comment that some branches
// then change. The count rises for updated events as well as new ones.
void TDBEventList::Applied(TMobEvent& Event, const TDBFarmEvent& Change)
{
    Event.SetEventDate(Change.EventDate);
    Event.SetQORID(Change.DBKey);
    Event.SetComment(Change.Comments);
    // Mark 2 stands for an event written by the update, mark 1 for one switched off in
    // SwitchOffByKey.
    Event.SetTempByte(2);
    ++FNumAdded;
}

// Sets a removal to a fixed number under the random rule with source dpsAll. Deaths set the same
// fields themselves because their source is dpsDry.
TDisposeEvent& TDBEventList::Removal(TDisposeEvent& Event, int Number)
{
    Event.SetRuleType(rtRandom);
    Event.SetSource(dpsAll);
    Event.Sell().SetVerb(svNumber);
    Event.Sell().SetNumber(Number);
    return Event;
}

void TDBEventList::ApplyToFarm()
{
    FNumAdded = 0;
    FNumSkipped = 0;
    FImport.SetProgress(60);
    TEnterpriseList& enterprises = Plan()->Enterprises();
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const TDBFarmEvent& change = Events(i);
        // A change whose mob code matches no model mob is passed over and does not count in
        // FNumSkipped.
        if (TMob* mob = enterprises.FindMobByCorpCode(change.CorpMobCode)) {
            if (change.ChangeType == QLatin1String("Delete"))
                SwitchOffByKey(change, *mob);
            else if (change.ChangeType == QLatin1String("Insert") ||
                     change.ChangeType == QLatin1String("Update"))
                Apply(change, *mob, change.ChangeType == QLatin1String("Update"));
        }
        // Stands outside the mob test, so changes that are passed over move the progress as well.
        FImport.StepProgress(60, i, count);
    }
    FImport.SetProgress(80);
}

// The first matching test wins, so an exact name must stand before a prefix that covers it:
// "Transfer Out" is caught before the "Transfer" prefix, which leaves the other transfers to
// become arrivals. A type that matches no test changes nothing.
void TDBEventList::Apply(const TDBFarmEvent& Change, TMob& Mob, bool Update)
{
    const QString& type = Change.EventType;
    const int count = Change.EventAnimalCount;
    if (type == QLatin1String("Sale")) {
        TSale& sale = Target<TSale>(Mob, Change, Update);
        Applied(sale, Change);
        Removal(sale, count);
    } else if (type == QLatin1String("Purchase")) {
        TPurchase& purchase = Target<TPurchase>(Mob, Change, Update);
        Applied(purchase, Change);
        purchase.Adult().SetNumber(count);
        purchase.Adult().SetLiveWt(static_cast<float>(Change.AvgWeight));
    } else if (type == QLatin1String("Shearing")) {
        TShear& shear = Target<TShear>(Mob, Change, Update);
        Applied(shear, Change);
        shear.SetShearType(Change.ShearingCrutched ? stCrutch : stNormal);
        shear.SetActualNumberShorn(count);
    } else if (type == QLatin1String("Velvet")) {
        TVelvet& velvet = Target<TVelvet>(Mob, Change, Update);
        Applied(velvet, Change);
        velvet.SetActualNumberVelveted(count);
        // Drops the change's comment, which Applied has just set.
        velvet.SetComment(QString());
    } else if (type == QLatin1String("Births")) {
        TBirth4& birth = Target<TBirth4>(Mob, Change, Update);
        Applied(birth, Change);
        birth.SetNumber(count);
        // A weight of 0 is left out, so an updated birth keeps the weight it had; purchases and
        // transfers in take the weight as it comes.
        if (Change.AvgWeight > 0)
            birth.SetWeight(static_cast<float>(Change.AvgWeight));
    } else if (type == QLatin1String("Deaths") || type == QLatin1String("Rations")) {
        const bool killed = type == QLatin1String("Rations");
        // Deaths and rations share one event class, so the lookup code tells them apart: an update
        // of "Rations" searches for etDeath with code 1, one of "Deaths" with code 0.
        TDeath& death = Target<TDeath>(Mob, Change, Update, killed ? 1 : 0);
        Applied(death, Change);
        death.SetRuleType(rtRandom);
        death.SetSource(dpsDry);
        death.Sell().SetVerb(svNumber);
        death.Sell().SetNumber(count);
        death.SetReason(killed ? drKilledForUse : drUnspecified);
        // Tested after Applied, so a comment recorded with the change wins over the standard text.
        if (killed && death.Comment().isEmpty())
            death.SetComment(QStringLiteral("Killed for use"));
    } else if (type == QLatin1String("Losses")) {
        TLost& lost = Target<TLost>(Mob, Change, Update);
        Applied(lost, Change);
        Removal(lost, count);
    } else if (type == QLatin1String("Found") || type.startsWith(QLatin1String("Reinstated"))) {
        const bool reinstated = type != QLatin1String("Found");
        // Found and reinstated animals share TFound in the same way, with code 1 for reinstated.
        TFound& found = Target<TFound>(Mob, Change, Update, reinstated ? 1 : 0);
        Applied(found, Change);
        found.Adult().SetNumber(count);
        if (Change.AvgWeight > 0)
            found.Adult().SetLiveWt(static_cast<float>(Change.AvgWeight));
        found.SetReinstated(reinstated);
    } else if (type == QLatin1String("Splits")) {
        // A split into a mob that no model mob stands for has nowhere to
        // go: it is passed over and counted, and the update goes on.
        TMob* into = Plan()->Enterprises().FindMobByCorpCode(Change.SplitsToCorpMobCode);
        // Tested before Target is called, so a split that is passed over leaves no half-filled
        // event in the mob.
        if (!into) {
            ++FNumSkipped;
            return;
        }
        TTransferOut& split = Target<TTransferOut>(Mob, Change, Update);
        Applied(split, Change);
        // The sign of the count is dropped: a split of -12 removes 12.
        Removal(split, std::abs(count));
        // The destination is linked by name, asked for as of the event's month because a mob's
        // name can differ from month to month.
        split.Dest().Mob().SetName(into->Names().MostRecent(DateToMonthCode(Change.EventDate)));
    } else if (type == QLatin1String("Transfer Out")) {
        TTransferOut& transfer = Target<TTransferOut>(Mob, Change, Update);
        Applied(transfer, Change);
        Removal(transfer, count);
        transfer.Dest().Farm().SetName(Change.TransferParty);
    } else if (type.startsWith(QLatin1String("Transfer"))) {
        TTransferIn& transfer = Target<TTransferIn>(Mob, Change, Update);
        Applied(transfer, Change);
        transfer.Adult().SetNumber(count);
        transfer.Adult().SetLiveWt(static_cast<float>(Change.AvgWeight));
        transfer.Source().Farm().SetName(Change.TransferParty);
    } else if (type.startsWith(QLatin1String("Agistment"))) {
        ApplyAgistment(Change, Mob, Update);
    } else if (type == QLatin1String("Deleted")) {
        // An Insert or Update may itself carry the type "Deleted", which then acts like the change
        // type "Delete".
        SwitchOffByKey(Change, Mob);
    }
}

// Own animals sent away go to a grazed-off mob, found or created, and a transfer out links the two
// mobs. Animals received from another farm need a grazed-on mob that already exists; without one
// the change does nothing.
void TDBEventList::ApplyAgistment(const TDBFarmEvent& Change, TMob& Mob, bool Update)
{
    const QString& type = Change.EventType;
    const int code = DateToMonthCode(Change.EventDate);
    TMobList& mobs = Mob.Enterprise()->Mobs();
    const int number = std::abs(Change.EventAnimalCount);
    // The mob grazing at the other farm, with M's class from the start.
    auto grazingOff = [&](bool External) {
        TMob* grazing = mobs.FindOrCreateGrazingMobByFarm(Change.AgistmentParty, code, Mob.TM1Code(code),
                                                          osGrazedOff, External);
        return grazing;
    };
    auto sendTo = [&](TMob& From, TMob& To) {
        // The event belongs to the mob the animals leave, so an update searches Mob when sending
        // and the grazing mob when returning.
        TTransferOut& transfer = Target<TTransferOut>(From, Change, Update);
        Applied(transfer, Change);
        Removal(transfer, number);
        transfer.Dest().Mob().SetName(FirstName(To));
    };
    // Used on sending only; a return leaves the grazing mob's start values alone.
    auto copyStart = [&](TMob& Grazing) {
        Grazing.SetStartTM1Code(Mob.StartTM1Code());
        Grazing.SetStartTM1Month(Mob.StartTM1Month());
        Grazing.SetStartAge(Mob.StartAge());
    };
    // The mob grazed here for the other farm: the first of the enterprise
    // with the change's mob code, when it is grazed on.
    TMob* grazedOn = mobs.FindByCorpCode(Change.CorpMobCode);
    if (grazedOn && grazedOn->Ownership() != osGrazedOn)
        grazedOn = nullptr;
    // Uses grazedOn without a test, so the caller must have checked it for null; the same holds
    // for leave.
    auto arrive = [&](bool Internal) {
        TTransferIn& transfer = Target<TTransferIn>(*grazedOn, Change, Update);
        Applied(transfer, Change);
        transfer.Adult().SetNumber(Change.EventAnimalCount);
        transfer.Adult().SetLiveWt(static_cast<float>(Change.AvgWeight));
        if (Internal)
            transfer.Source().Farm().SetName(Change.AgistmentParty);
        else
            transfer.Source().Farm().Clear();
    };
    // An internal departure names the other farm; an external one clears the destination, so an
    // updated event keeps no earlier one.
    auto leave = [&](bool Internal) {
        TTransferOut& transfer = Target<TTransferOut>(*grazedOn, Change, Update);
        Applied(transfer, Change);
        Removal(transfer, number);
        if (Internal)
            transfer.Dest().Farm().SetName(Change.AgistmentParty);
        else
            transfer.Dest().Clear();
    };

    const bool internal = type.startsWith(QLatin1String("Agistment Internal"));
    if (type == QLatin1String("Agistment Internal Own Sending") ||
        type == QLatin1String("Agistment External Away")) {
        // "Agistment External Away" makes internal false, so the grazing mob is asked for as
        // external.
        TMob& grazing = *grazingOff(!internal);
        copyStart(grazing);
        sendTo(Mob, grazing);
    } else if (type == QLatin1String("Agistment Internal Own Returning") ||
               type == QLatin1String("Agistment External Return")) {
        TMob& grazing = *grazingOff(!internal);
        // Animals come back only from a mob that is grazed off; with another ownership the change
        // writes no event.
        if (grazing.Ownership() == osGrazedOff)
            sendTo(grazing, Mob);
    } else if (type == QLatin1String("Agistment Internal Received") ||
               type == QLatin1String("Agistment External In")) {
        if (grazedOn)
            arrive(internal);
    } else if (type == QLatin1String("Agistment Internal Returned") ||
               type == QLatin1String("Agistment External Out")) {
        if (grazedOn)
            leave(internal);
    }
}

// Goes by the key alone, not by type or code, and does not stop at the first match, so every event
// of the mob with that key is switched off. The events are marked null rather than removed here.
void TDBEventList::SwitchOffByKey(const TDBFarmEvent& Change, TMob& Mob)
{
    TEventList& events = Mob.Events();
    events.RefreshSets();
    // The loop runs over a copy, so it stays valid should UpdateDestEvent alter the list.
    const std::vector<TMobEvent*> all(events.All().begin(), events.All().end());
    for (TMobEvent* event : all) {
        if (event->QORID() != Change.DBKey)
            continue;
        event->SetIsNull(true);
        event->SetTempByte(1);
        // Comes after SetIsNull, so the destination's event is updated from a transfer that is
        // already switched off.
        if (auto* transfer = dynamic_cast<TTransferOut*>(event))
            transfer->UpdateDestEvent();
    }
}
