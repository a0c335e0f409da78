#include "shell/main/ObjectCommands.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/Price.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/StockClass.h"
#include "livestock/StockClassList.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "pasture/Feed.h"
#include "pasture/Pasture.h"

#include <optional>
#include <stdexcept>

namespace {

// Holds an enterprise's loading flag while it is named: a new or copied
// enterprise has no transfers of its own yet, and a rename must not take
// along those that name the enterprise it was copied from.
class TLoadingScope
{
public:
    explicit TLoadingScope(TEnterprise& Enterprise) : FEnterprise(Enterprise), FWas(Enterprise.Loading())
    {
        FEnterprise.SetLoading(true);
    }
    ~TLoadingScope() { FEnterprise.SetLoading(FWas); }
    TLoadingScope(const TLoadingScope&) = delete;
    TLoadingScope& operator=(const TLoadingScope&) = delete;

private:
    TEnterprise& FEnterprise;
    bool FWas;
};

// The list's unique form of a name with the bare name tried first: the
// name without its trailing number when no item bears it, else numbered
// " 1", " 2" ... as the list numbers names.
QString UniqueNameBareFirst(const TStoreList& List, const QString& Proposed)
{
    QString stem = Proposed;
    while (!stem.isEmpty() && (stem.back() == QLatin1Char(' ') ||
                               (stem.back() >= QLatin1Char('0') && stem.back() <= QLatin1Char('9'))))
        stem.chop(1);
    return List.ContainsThisName(stem) ? List.UniqueName(stem) : stem;
}

} // namespace

TMob* AddNewMob(TEnterprise& Enterprise, const TMob* Template, int StockClass)
{
    const TStockClass& stockClass = *StockClassList.Items(StockClass);
    TMob* mob = Enterprise.Mobs().AddSpeciesItem(Enterprise.Species());
    if (Template) {
        mob->MobClass().SireBreed()->SetBreed(Template->MobClass().SireBreed().Breed());
        mob->MobClass().DamBreed()->SetBreed(Template->MobClass().DamBreed().Breed());
        const TBreedType sire = mob->MobClass().SireBreed()->Breed();
        for (int i = 0; i < mob->Matings().Count(); ++i)
            mob->Matings().Matings(i)->Mate().SireBreed().SetBreed(sire);
    }
    mob->MobClass().Sex()->SetSex(stockClass.Sex());
    const TMonthRange& run = mob->Cal()->Run();
    mob->Names().SetByCode(run.Start1Code(), stockClass.PluralName());
    mob->MakeNameUnique();
    mob->SetMixedAge(!stockClass.CanAge());
    // The class's age is its age in July: a run that starts later in the
    // year finds the mob that much older.
    mob->SetStartAge(stockClass.DefaultAge2() + run.StartMonth() - 7);
    TPurchase& initial = mob->Events().Initial();
    initial.SetEventDate(run.StartDate());
    initial.Adult().SetLiveWt(stockClass.DefaultLwt());
    if (auto* sheep = dynamic_cast<TSheep*>(mob))
        sheep->SetAdjustWool(mob->MixedAge() ? 1.1f : 1.5f);
    // The gains are worked out for some animals; the mob then opens empty.
    initial.Adult().SetNumber(10);
    try {
        mob->InitialiseLwgs();
    } catch (...) {
        initial.Adult().SetNumber(0);
        throw;
    }
    initial.Adult().SetNumber(0);
    return mob;
}

QString SpeciesCaption(TSpecies Species)
{
    switch (Species) {
    case spSheep:
        return QStringLiteral("Sheep");
    case spBeef:
        return QStringLiteral("Beef");
    case spDeer:
        return QStringLiteral("Deer");
    case spDairy:
        return QStringLiteral("Dairy");
    }
    return {};
}

TEnterprise* AddNewEnterprise(TPlan& Plan, TSpecies Species)
{
    TEnterpriseList& list = Plan.Enterprises();
    TEnterprise* enterprise = list.AddItem();
    enterprise->SetSpecies(Species);
    enterprise->SetName(UniqueNameBareFirst(list, SpeciesCaption(Species)));
    return enterprise;
}

TStoreObject* DuplicateObject(TStoreObject& Object)
{
    const QChar code = Object.Code();
    if (code == QLatin1Char('F') || code == QLatin1Char('A'))
        return nullptr;
    auto* list = dynamic_cast<TStoreList*>(Object.Parent());
    if (!list || list->IndexOf(&Object) < 0)
        return nullptr;

    auto* mob = dynamic_cast<TMob*>(&Object);
    TUndoObject* made = nullptr;
    if (mob) {
        auto* mobs = dynamic_cast<TMobList*>(list);
        if (!mobs)
            return nullptr;
        made = mobs->AddSpeciesItem(mob->Species());
    } else {
        made = list->AddItem();
    }
    auto* copy = dynamic_cast<TStoreObject*>(made);
    if (!copy)
        throw std::logic_error("a list made an item that is not a store object");
    auto* enterprise = dynamic_cast<TEnterprise*>(copy);
    {
        // Read in as a copy: no transfer follows the copy's name.
        std::optional<TLoadingScope> loading;
        if (enterprise)
            loading.emplace(*enterprise);
        copy->Assign(Object);
    }

    if (enterprise) {
        // The species lies in the mobs: a copy without any takes it here.
        enterprise->SetSpecies(static_cast<TEnterprise&>(Object).Species());
        enterprise->TouchAll();
    }
    if (auto* mobCopy = dynamic_cast<TMob*>(copy)) {
        mobCopy->Touch();
        mobCopy->SetOpenState(osNone);
        mobCopy->SetOtherMob(nullptr);
        mobCopy->MakeNameUnique();
    }
    if (auto* price = dynamic_cast<TPrice*>(copy))
        price->SetAuto(false);
    if (dynamic_cast<TPlan*>(copy))
        copy->SetName(QStringLiteral("Plan"));

    // A mob's name is its names by month, made unique above; every other
    // copy takes its list's unique form of its name, and its own name back
    // when that left no item bearing it.
    if (!mob) {
        std::optional<TLoadingScope> loading;
        if (enterprise)
            loading.emplace(*enterprise);
        const QString before = copy->Name();
        copy->SetName(UniqueNameBareFirst(*list, before));
        if (!list->ContainsThisName(before))
            copy->SetName(before);
    }

    if (auto* feed = dynamic_cast<TFeed*>(copy))
        feed->SetSystem(false);
    else if (auto* pasture = dynamic_cast<TPasture*>(copy))
        pasture->SetSystem(false);
    else if (auto* price = dynamic_cast<TPrice*>(copy))
        price->SetSystem(false);
    return copy;
}
