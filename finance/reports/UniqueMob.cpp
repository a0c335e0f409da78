/*
 * Pairs the mobs of a farm's Actual and Plan by name, for showing them side by side. Filling one
 * list from both scenarios in turn, without clearing it between, is what joins them: the second
 * pass finds the entries of the first and sets the other pointer.
 */
#include "finance/reports/UniqueMob.h"

#include "core/farm/Plan.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

TUniqueMob* TUniqueMobList::FindOrCreateByName(const QString& EntName, const QString& MobName)
{
    for (const auto& mob : FList)
        if (mob->EntName() == EntName && mob->MobName() == MobName)
            return mob.get();
    FList.push_back(std::make_unique<TUniqueMob>(EntName, MobName));
    return FList.back().get();
}

void TUniqueMobList::FillFromFarm(TPlan* AFarm)
{
    if (!AFarm)
        return;
    const TEnterpriseList& enterprises = AFarm->Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        const TEnterprise* enterprise = enterprises.Enterprises(e);
        const TMobList& mobs = enterprise->Mobs();
        for (int m = 0; m < mobs.Count(); ++m) {
            TMob* mob = mobs.Mobs(m);
            TUniqueMob* unique = FindOrCreateByName(enterprise->Name(), mob->Name());
            // The entry is made before the scenario's kind is tested, so a scenario of neither
            // kind still leaves its names.
            if (AFarm->IsActual())
                unique->SetActualMob(mob);
            if (AFarm->IsPlan())
                unique->SetTargetMob(mob);
        }
    }
}
