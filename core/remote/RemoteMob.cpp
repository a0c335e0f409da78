/*
 * Turns the far end of a transfer into text and back, and reports how far its names lead to real
 * objects. The text is split over the farm, enterprise and mob references, while the event
 * reference carries no name. Lookups run from the outside in: the enterprise search first asks the
 * farm reference for its target, and the status tests follow the same order. Sale status, status
 * text and the orphan test build on those cached targets, which hold until a reference is touched.
 */
#include "core/remote/RemoteMob.h"

#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/stream/Stream.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"

namespace {

// Name() shows this text, WriteStream stores it and SetName() matches it exactly; a stored text
// that no longer matched would be read as the name of a mob.
const QString OffFarmName = QStringLiteral("Off-Farm");

} // namespace

TRemoteMob::TRemoteMob(TUndoObject* AParent)
    : TUndoObject(AParent), FFarm(this), FEnterprise(this), FMob(this), FEvent(this)
{}

TMob* TRemoteMob::ParentMob()
{
    return Ancestor<TMob>();
}

QString TRemoteMob::Name() const
{
    QString name;
    if (!FFarm.Name().isEmpty())
        name = QLatin1Char('[') + FFarm.Name() + QStringLiteral("] ");
    if (!FEnterprise.Name().isEmpty())
        name += FEnterprise.Name() + QStringLiteral(": ");
    name += FMob.Name();
    return name.isEmpty() ? OffFarmName : name;
}

void TRemoteMob::SetName(const QString& Value)
{
    if (Value == Name())
        return;
    FFarm.Clear();
    FEnterprise.Clear();
    FMob.Clear();
    // The event has no name whose change would touch it, so its cached target must be dropped
    // here.
    FEvent.Touch();
    if (Value == OffFarmName)
        return;
    QString rest = Value;
    // For "[Hill Farm] Sheep: Ewes" the bracket is at 10: nine characters from 1 give "Hill Farm",
    // and removing 12 also takes the space. The colon is then at 5, leaving "Sheep" and, after 7
    // more, "Ewes".
    if (const qsizetype close = rest.indexOf(QLatin1Char(']')); close >= 0) {
        FFarm.SetName(close > 1 ? rest.mid(1, close - 1) : QString());
        rest.remove(0, close + 2);
    }
    if (const qsizetype colon = rest.indexOf(QLatin1Char(':')); colon >= 0) {
        FEnterprise.SetName(rest.left(colon));
        rest.remove(0, colon + 2);
    }
    FMob.SetName(rest);
}

bool TRemoteMob::OffFarm() const
{
    return FFarm.Name().isEmpty() && FEnterprise.Name().isEmpty() && FMob.Name().isEmpty();
}

TResolveStatus TRemoteMob::Status()
{
    if (!FFarm.Name().isEmpty()) {
        TMob* mob = ParentMob();
        TFarm* farm = mob ? mob->Farm() : nullptr;
        if (farm && !farm->Active())
            return rsInactive;
    }
    if (OffFarm())
        return rsOffFarm;
    // Outermost first, so the status names the first link that fails rather than a later one that
    // fails because of it.
    if (FFarm.NotFound())
        return rsNoFarm;
    if (FEnterprise.NotFound())
        return rsNoEnterprise;
    if (FMob.NotFound())
        return rsNoMob;
    if (FEvent.NotFound())
        return rsNoEvent;
    return rsFound;
}

QString TRemoteMob::StatusAsString()
{
    const TResolveStatus status = Status();
    QString text;
    switch (status) {
    case rsOffFarm:
    case rsFound:
        break;
    case rsNoFarm:
        text = QStringLiteral("Farm not loaded");
        break;
    case rsNoEnterprise:
        text = QStringLiteral("Enterprise not found");
        break;
    case rsNoMob:
        text = QStringLiteral("Mob not found");
        break;
    case rsNoEvent:
        text = QStringLiteral("Event not found");
        break;
    case rsInactive:
        // Returns at once, so this text never gets the prefix.
        return QStringLiteral("Not resolved (inactive)");
    }
    if (!text.isEmpty() && !FPrefix.isEmpty())
        text = FPrefix + QLatin1Char(' ') + text;
    return text;
}

TResolveSaleStatus TRemoteMob::SaleStatus()
{
    switch (Status()) {
    case rsFound:
    case rsInactive:
        if (!FFarm.Name().isEmpty())
            return rssExternal;
        return FEnterprise.Name().isEmpty() ? rssNone : rssInternal;
    // A farm that is not loaded still counts as another farm, so the transfer stays valued.
    case rsNoFarm:
        return rssExternal;
    case rsOffFarm:
    case rsNoEnterprise:
    case rsNoMob:
    case rsNoEvent:
        break;
    }
    return rssNone;
}

bool TRemoteMob::Orphan1()
{
    // A reference that names nothing may still find this event's own farm, hence the last test.
    return FFarm.Found() && FEvent.NotFound() && !OffFarm();
}

TOpenFarmList* TRemoteMob::OpenFarms()
{
    TMob* mob = ParentMob();
    TFarm* own = mob ? mob->Farm() : nullptr;
    return own ? dynamic_cast<TOpenFarmList*>(own->Parent()) : nullptr;
}

TFarm* TRemoteMob::FindNamedFarm()
{
    TMob* mob = ParentMob();
    TFarm* own = mob ? mob->Farm() : nullptr;
    const QString name = FFarm.Name();
    if (name.isEmpty())
        return own;
    // Another farm is linked only from the active copy of this one.
    TPlan* plan = GetPlanOf(this);
    TOpenFarmList* farms = OpenFarms();
    if (!plan || !plan->Active() || !farms)
        return nullptr;
    return farms->FindByName(name);
}

TEnterprise* TRemoteMob::FindNamedEnterprise()
{
    const QString name = FEnterprise.Name();
    TMob* mob = ParentMob();
    if (name.isEmpty())
        return mob ? mob->Enterprise() : nullptr;
    auto* farm = dynamic_cast<TFarm*>(FFarm.Target());
    if (!farm)
        return nullptr;
    TPlan* own = GetPlanOf(this);
    TPlan* searched = own;
    // With no farm named, the search stays in the event's own plan. Otherwise the other farm's
    // scenario is chosen by whether that plan is this farm's Actual-or-Plan.
    if (!FFarm.Name().isEmpty()) {
        TFarm* ownFarm = mob ? mob->Farm() : nullptr;
        const bool actualOrPlan = ownFarm && own && own == ownFarm->Plans().ActualOrPlan();
        searched = actualOrPlan ? farm->Plans().ActualOrPlan() : farm->Plans().Plan();
    }
    return searched ? searched->Enterprises().FindByName(name) : nullptr;
}

void TRemoteMob::Touch()
{
    FFarm.Touch();
    FEnterprise.Touch();
    FMob.Touch();
    FEvent.Touch();
}

void TRemoteMob::Clear()
{
    FFarm.Clear();
    FEnterprise.Clear();
    FMob.Clear();
    FEvent.Clear();
}

void TRemoteMob::ReadStream(TStream& Stream)
{
    SetName(Stream.ReadString());
}

void TRemoteMob::WriteStream(TStream& Stream)
{
    Stream.WriteString(Name());
}

TRemoteMob* OtherEndOf(TMobEvent& Event)
{
    if (auto* leaving = dynamic_cast<TTransferOut*>(&Event))
        return &leaving->Dest();
    if (auto* arriving = dynamic_cast<TTransferIn*>(&Event))
        return &arriving->Source();
    return nullptr;
}
