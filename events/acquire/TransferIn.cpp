/*
 * Brings animals into a mob from a source named by farm, enterprise, mob and sending event. Each
 * of these links finds its target through a handler: the event's handler asks the mob link for its
 * target, and the mob's asks the enterprise link, so a miss there leaves the later ones without a
 * target. An arrival from on the farm shows a price stored earlier by UpdatePrice, while one from
 * off the farm is priced on request. Reading converts older layouts into the same source record.
 */
#include "events/acquire/TransferIn.h"

#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/TransferOut.h"
#include "finance/StockPriceClass.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

TTransferIn::TTransferIn(TUndoObject* AParent)
    : TAcquire(AParent), FTargetNotUsed(this), FInternalPriceNotUsed(this), FScopeNotUsed(this),
      FSourceFarmUniqueIDNotUsed(this), FSource(std::make_unique<TRemoteMob>(this)),
      FUpdatedPricePerHead(this), FFutureExpansion(this), FSaleSource(this)
{
    FSource->SetPrefix(QStringLiteral("Source"));
    // The handlers capture this event, so they are valid only as long as it lives; the event owns
    // the source that holds them.
    FSource->Farm().SetOnGetTarget(
        [this](TResolveObject*, TUndoObject*& Target) { ResolveSourceFarm(Target); });
    FSource->Enterprise().SetOnGetTarget(
        [this](TResolveObject*, TUndoObject*& Target) { ResolveSourceEnterprise(Target); });
    FSource->Mob().SetOnGetTarget(
        [this](TResolveObject*, TUndoObject*& Target) { ResolveSourceMob(Target); });
    FSource->Event().SetOnGetTarget(
        [this](TResolveObject*, TUndoObject*& Target) { ResolveSourceEvent(Target); });
}

QString TTransferIn::Caption()
{
    return QStringLiteral("Transfer In ") + QString::number(Adult().Number());
}

QString TTransferIn::ShortCaption()
{
    return QStringLiteral("Tfr In ") + QString::number(Adult().Number());
}

bool TTransferIn::CanDelete()
{
    TRemoteMob& source = *FSource;
    // An arrival whose sender is on the farm and fully found cannot be deleted from this side; one
    // broken link is enough to free it.
    return source.OffFarm() || source.Farm().NotFound() || source.Enterprise().NotFound() ||
           source.Mob().NotFound() || source.Event().NotFound();
}

float TTransferIn::BasePricePerHead()
{
    // The stored price came from the sending event's price class, so this mob's own class is used
    // only for animals from off the farm.
    if (!FSource->OffFarm())
        return UpdatedPricePerHead();
    const TStockPriceClass* priceClass = FindPriceClass(false);
    return priceClass ? priceClass->PricePerHead(MonthCode(), Adult().LiveWt(), true, true) : 0;
}

void TTransferIn::ResolveSourceFarm(TUndoObject*& Target)
{
    Target = FSource->FindNamedFarm();
}

void TTransferIn::ResolveSourceEnterprise(TUndoObject*& Target)
{
    Target = FSource->FindNamedEnterprise();
}

void TTransferIn::ResolveSourceMob(TUndoObject*& Target)
{
    // A missing enterprise gives a null pointer here, which ends as no mob found.
    auto* enterprise = dynamic_cast<TEnterprise*>(FSource->Enterprise().Target());
    TMob* found = enterprise ? enterprise->Mobs().FindByName(FSource->Mob().Name(), MonthCode()) : nullptr;
    // No mob sends animals to itself: a source that names its own mob is
    // not found.
    Target = found != Mob() ? found : nullptr;
}

void TTransferIn::ResolveSourceEvent(TUndoObject*& Target)
{
    auto* mob = dynamic_cast<TMob*>(FSource->Mob().Target());
    if (!mob) {
        Target = nullptr;
        return;
    }
    TEventList& events = mob->Events();
    // The search below goes through the event list's sets, so stale ones are refreshed first;
    // otherwise it could match against outdated events.
    if (events.SetsStale())
        events.RefreshSets();
    Target = events.All().FindMatchingTransferOut(*this);
}

TTransferOut* TTransferIn::SourceEvent()
{
    return dynamic_cast<TTransferOut*>(FSource->Event().Target());
}

void TTransferIn::UpdatePrice()
{
    // With no sending event found, the stored price stays as it was; it is not reset to 0.
    if (TTransferOut* sending = SourceEvent())
        UpdatePriceBy(sending->PriceClass());
}

void TTransferIn::UpdatePriceBy(const TStockPriceClass* PriceClass)
{
    // An arrival of no animals has no price: the weight it shows is what an
    // earlier run left (or none before the first), so a price of it would
    // follow the farm's history, not the farm.
    SetUpdatedPricePerHead(PriceClass && Adult().Any()
                               ? PriceClass->PricePerHead(MonthCode(), Adult().LiveWt(), false, true)
                               : 0);
}

QString TTransferIn::CommentAsKept(const QString& Text)
{
    TTransferOut* sending = SourceEvent();
    return sending ? sending->CommentAsKept(Text) : Text;
}

void TTransferIn::AboutToBeDeleted()
{
    // The sender is looked up through this event's own source link, so this has to run while the
    // event still exists.
    if (TTransferOut* sending = SourceEvent())
        sending->Dest().Touch();
}

void TTransferIn::CopyFromPurchase(TPurchase& Purchase)
{
    // The order matters. Moving the date can drop the pregnant and lactating percentages, so it
    // comes first and they are assigned last. Setting the number can fill in default weights for
    // adults that weigh nothing, so the purchase's own weights are assigned after it.
    SetEventDate(Purchase.EventDate());
    SetComment(Purchase.Comment());
    SetBaseNumber(Purchase.BaseNumber());
    Adult().Assign(Purchase.Adult());
    Offspring().Assign(Purchase.Offspring());
    Preg().Assign(Purchase.Preg());
    Lact().Assign(Purchase.Lact());
}

void TTransferIn::ReadStream(TStream& Stream)
{
    // The base record comes first in the stream, and it also supplies the old source mob name that
    // the conversion below relies on.
    TAcquire::ReadStream(Stream);
    ReadTransferFields(Stream);
}

void TTransferIn::ReadTransferFields(TStream& Stream)
{
    const int v = ReadingFileVersion;
    // Fields no longer used are still read for the versions that wrote them, so that the stream
    // stands at the right place for what follows. A file of version 6307, for example, holds all
    // four of them, while one of version 6200 holds only the first.
    if (v > 6127 && v < 6309)
        FTargetNotUsed.ReadStream(Stream);
    if (v > 6302 && v < 6309)
        FSourceFarmUniqueIDNotUsed.ReadStream(Stream);
    if (v > 6305 && v < 6309) {
        FInternalPriceNotUsed.ReadStream(Stream);
        FScopeNotUsed.ReadStream(Stream);
    }
    if (v < 6309) {
        // Files before 6309 name the source by its mob alone, so the other parts are cleared and
        // just that name is carried over.
        FSource->Clear();
        FSource->Mob().SetName(SourceMobNameNotUsed());
    } else {
        FSource->ReadStream(Stream);
    }
    if (v > 6310) {
        FUpdatedPricePerHead.ReadStream(Stream);
        FFutureExpansion.ReadStream(Stream);
    }
    // This depends on the source, so it must follow the reading or conversion above.
    FCouldBeDodgy = v <= 6311 && FSource->OffFarm();
    if (v > 6385) {
        const std::uint8_t source = Stream.ReadByte();
        // The byte is checked before it is stored, so a damaged file cannot leave a kind outside
        // the table in the field.
        if (source >= SaleSourceCount)
            TStream::Damaged(QStringLiteral("a transfer in names an unknown source kind (%1)").arg(source));
        FSaleSource.SetValue(source);
    }
}

void TTransferIn::WriteStream(TStream& Stream)
{
    TAcquire::WriteStream(Stream);
    WriteTransferFields(Stream);
}

void TTransferIn::WriteTransferFields(TStream& Stream)
{
    // The order must match what ReadTransferFields expects of a current file; the fields no longer
    // used are left out because it skips them from version 6309 on.
    FSource->WriteStream(Stream);
    FUpdatedPricePerHead.WriteStream(Stream);
    FFutureExpansion.WriteStream(Stream);
    // The reader looks for this field only above version 6385, so writing it into the 6.3.71
    // layout would shift everything after it.
    if (!SaveAs6371)
        FSaleSource.WriteStream(Stream);
}
