#pragma once

#include "core/remote/ResolveObject.h"

#include <cstdint>

class TEnterprise;
class TFarm;
class TMob;
class TMobEvent;
class TOpenFarmList;

// How far a remote mob's reference resolves.
enum TResolveStatus : std::uint8_t
{
    rsOffFarm,
    rsFound,
    rsNoFarm,
    rsNoEnterprise,
    rsNoMob,
    rsNoEvent,
    rsInactive // this farm is not the active copy of its name
};

// Whether a transfer is valued as a sale and a purchase.
enum TResolveSaleStatus : std::uint8_t
{
    rssNone,
    rssInternal, // to another enterprise of this farm
    rssExternal  // to another farm
};

// The far end of a transfer: the farm, enterprise and mob it names and the
// matching event there. A farm or enterprise named by no name is this one;
// naming nothing at all is "Off-Farm". The owning event supplies the four
// handlers that resolve the names.
class TRemoteMob : public TUndoObject
{
public:
    explicit TRemoteMob(TUndoObject* AParent = nullptr);

    TResolveObject& Farm() { return FFarm; }
    TResolveObject& Enterprise() { return FEnterprise; }
    TResolveObject& Mob() { return FMob; }
    // Only its target is used: the matching event is never named.
    TResolveObject& Event() { return FEvent; }
    // The mob whose event holds this end: the nearest mob up the parent
    // chain; nullptr outside one.
    TMob* ParentMob();

    // The word before the status texts: "Source", "Target".
    const QString& Prefix() const { return FPrefix; }
    void SetPrefix(const QString& Value) { FPrefix = Value; }

    // "[Hill Farm] Sheep: Ewes", "Sheep: Ewes", "Ewes" or "Off-Farm".
    QString Name() const;
    // A different text replaces the farm, enterprise and mob names, split
    // after "]" and at the first ":", and touches the event; "Off-Farm"
    // names nothing.
    void SetName(const QString& Value);
    bool OffFarm() const;

    TResolveStatus Status();
    // "Mob not found" and the like, after the prefix; empty when found or
    // off the farm.
    QString StatusAsString();
    TResolveSaleStatus SaleStatus();
    bool Valued() { return SaleStatus() != rssNone; }
    // The farm is there but the matching event is not.
    bool Orphan1();

    // What the owning event's farm and enterprise handlers find. The farm:
    // this event's own for no name; else, while the event's plan is active,
    // the open farm of the name. The enterprise: the event's own for no
    // name; else the one of that name in the scenario of the farm found
    // that answers the event's own (its Actual-or-Plan from this farm's,
    // else its Plan).
    TFarm* FindNamedFarm();
    TEnterprise* FindNamedEnterprise();
    // The open farms beside this event's farm; nullptr outside them.
    TOpenFarmList* OpenFarms();

    void Touch();
    // Resolves the event, and with it the farm, enterprise and mob.
    void Resolve() { FEvent.Target(); }
    void Clear();

    // Scratch texts of the owning events.
    const QString& TmpFarm() const { return FTmpFarm; }
    void SetTmpFarm(const QString& Value) { FTmpFarm = Value; }
    const QString& TmpEnt() const { return FTmpEnt; }
    void SetTmpEnt(const QString& Value) { FTmpEnt = Value; }
    const QString& TmpMob() const { return FTmpMob; }
    void SetTmpMob(const QString& Value) { FTmpMob = Value; }

    // The name as one string; reading parses it back.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TResolveObject FFarm;
    TResolveObject FEnterprise;
    TResolveObject FMob;
    TResolveObject FEvent;
    QString FPrefix;
    QString FTmpFarm;
    QString FTmpEnt;
    QString FTmpMob;
};

// The reference of a transfer to the mob at its other end: a transfer
// out's destination, a transfer in's (or wean in's) source; nullptr for
// other events.
TRemoteMob* OtherEndOf(TMobEvent& Event);
