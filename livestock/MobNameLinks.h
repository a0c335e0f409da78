#pragma once

#include <QStringList>

#include <vector>

class TDestMobItem;
class TMob;
class TRemoteMob;

// What names a mob from elsewhere: the far end of every transfer to or
// from it, on any open farm (a transfer out's destination, a transfer in's
// or wean in's source), and the calving destinations of its enterprise
// that name it. A transfer finds its mob by the name it holds once the farm
// is read again, so a mob's names never change without these following:
// noted before the names change, each takes afterwards the name in force
// at its month (`CarryOver`). Every rename of a mob goes through here,
// most through `TMob::SetNameFrom`.
class TMobNameLinks
{
public:
    // Notes the references that name the mob now.
    explicit TMobNameLinks(TMob& Mob);

    // The farms named by the mob's own transfers that are not open, each
    // once: their ends cannot follow. Only an active farm links to others.
    const QStringList& UnloadedFarms() const { return FUnloaded; }

    // Each reference noted takes the mob's name in force at its month and
    // points at the mob; the transfers of all open farms are linked again.
    void CarryOver();

private:
    void NoteTransferEnds();
    void NoteDestinations();
    void NoteUnloadedFarms();

    TMob& FMob;
    // The ends with the month of the event that holds each.
    struct TEnd
    {
        TRemoteMob* Remote;
        int MonthCode;
    };
    std::vector<TEnd> FEnds;
    std::vector<TDestMobItem*> FDestinations;
    QStringList FUnloaded;
};
