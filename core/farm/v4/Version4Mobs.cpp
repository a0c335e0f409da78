// The tidying of the mobs a version-4 file's stock records made: beef mobs
// put in the order the current program lists them, and the classes that
// hold no animals removed.

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/farm/v4/Version4Sections.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"

namespace {

// No animals at the opening, and none bought, transferred in or weaned in
// over the run.
bool IsEmptyMob(TMob& Mob)
{
    TEventList& events = Mob.Events();
    if (events.Initial().Adult().Number() > 0)
        return false;
    events.RefreshSets();
    const TEventSet& all = events.All();
    for (const TStockAge part : {saMain, saMinor})
        if (all.PurchaseNumber(part) > 0 || all.TransferInNumber1(part) > 0)
            return false;
    return all.WeanNumber() == 0;
}

// The name a mob bears at the run's start.
QString StartName(TMob& Mob)
{
    const TCalendar* calendar = Mob.Cal();
    return calendar ? Mob.Names().ByCode(calendar->Run().Start1Code()) : QString();
}

// One pass: every heifer mob moves one place ahead of a mob of another sex
// before it; the last one moved then also passes a mixed-age mob it reached.
void MoveHeifersForward(TMobList& Mobs)
{
    int k = 0;
    for (int i = Mobs.Count() - 1; i >= 1; --i)
        if (Mobs.Mobs(i)->Sex() == sxHeifer && Mobs.Mobs(i - 1)->Sex() != sxHeifer) {
            Mobs.SwapItems(i, i - 1);
            k = i - 1;
        }
    if (k >= 2 && Mobs.Mobs(k - 1)->MixedAge())
        Mobs.SwapItems(k, k - 1);
}

} // namespace

void OrderVersion4BeefMobs(TPlan& Plan)
{
    TEnterpriseList& enterprises = Plan.Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TEnterprise* enterprise = enterprises.Enterprises(e);
        if (enterprise->Species() != spBeef)
            continue;
        MoveHeifersForward(enterprise->Mobs());
        MoveHeifersForward(enterprise->Mobs());
    }
}

void RemoveVersion4EmptyMobs(TPlan& Plan)
{
    TEnterpriseList& enterprises = Plan.Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int i = mobs.Count() - 1; i >= 0; --i) {
            TMob* mob = mobs.Mobs(i);
            if (!IsEmptyMob(*mob))
                continue;
            const QString name = StartName(*mob);
            mobs.DeleteItem(i);
            for (int j = 0; j < mobs.Count(); ++j) {
                TMob* other = mobs.Mobs(j);
                if (StartName(*other) == QStringLiteral("New ") + name)
                    other->Names().SetByCode(other->Cal()->Run().Start1Code(), name);
            }
        }
    }
}
