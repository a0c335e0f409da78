#include "lite/LiteObjectEdits.h"

#include "core/app/TextRoutines.h"
#include "core/farm/Plan.h"
#include "core/undo/StoreObject.h"
#include "core/undo/UndoList.h"
#include "livestock/Mob.h"
#include "livestock/MobNameClash.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// The list that owns the object; nullptr for none.
TUndoList* OwningList(TStoreObject* Object)
{
    return Object ? dynamic_cast<TUndoList*>(Object->Parent()) : nullptr;
}

bool IsLiteObjectKind(const TStoreObject* Object)
{
    const QChar code = Object->Code();
    return code == QLatin1Char('B') || code == QLatin1Char('C') || code == QLatin1Char('M') ||
           code == QLatin1Char('U');
}

// The feeds the crop, or the block's crops, grow.
std::vector<const TFeed*> FeedsGrownBy(TStoreObject* Object)
{
    std::vector<const TFeed*> feeds;
    const auto add = [&feeds](const TCrop& Crop) {
        if (const TFeed* feed = Crop.Feed();
            feed && std::find(feeds.begin(), feeds.end(), feed) == feeds.end())
            feeds.push_back(feed);
    };
    if (const auto* crop = dynamic_cast<TCrop*>(Object))
        add(*crop);
    else if (const auto* block = dynamic_cast<TBlock*>(Object))
        for (int i = 0; i < block->Crops().Count(); ++i)
            add(*block->Crops().Crops(i));
    return feeds;
}

// The crops of the plan that grow the feed, blocks in order.
std::vector<const TCrop*> CropsGrowing(TPlan& Plan, const TFeed* Feed)
{
    std::vector<const TCrop*> growing;
    TBlockList& blocks = Plan.Blocks();
    for (int b = 0; b < blocks.Count(); ++b) {
        const TCropList& crops = blocks.Blocks(b)->Crops();
        for (int c = 0; c < crops.Count(); ++c)
            if (crops.Crops(c)->Feed() == Feed)
                growing.push_back(crops.Crops(c));
    }
    return growing;
}

// Some crop of the plan grows the feed.
bool PlanGrows(TPlan& Plan, const TFeed* Feed)
{
    return !CropsGrowing(Plan, Feed).empty();
}

} // namespace

QString LiteObjectName(TStoreObject* Object)
{
    if (!Object)
        return QString();
    if (auto* supp = dynamic_cast<TSupplement*>(Object); supp && supp->Feed())
        return supp->Feed()->Name();
    return Object->Name();
}

bool DeleteLiteObject(TStoreObject* Object)
{
    TUndoList* list = OwningList(Object);
    if (!list || !IsLiteObjectKind(Object))
        return false;
    const int index = list->IndexOf(Object);
    if (index < 0)
        return false;
    TPlan* plan = GetPlanOf(Object);
    const std::vector<const TFeed*> grown = FeedsGrownBy(Object);
    auto* supp = dynamic_cast<TSupplement*>(Object);
    TFeed* suppFeed = supp ? supp->Feed() : nullptr;
    list->DeleteItem(index);
    if (!plan)
        return true;
    // The supplement a deleted crop (or a deleted block's crop) filled goes
    // with it when nothing else is in it.
    for (const TFeed* feed : grown)
        plan->Supps().PurgeEmptySupplementOf(feed);
    // A supplement is where the harvest of the crops that grow its feed
    // goes: while such a crop yields, the supplement comes back, in this
    // step and without what was fed, bought or sold from the one deleted,
    // as the next view that brings the list up to date would make it.
    if (suppFeed && PlanGrows(*plan, suppFeed)) {
        plan->Supps().FindOrCreateByFeed(suppFeed);
        plan->Supps().PurgeEmptySupplementOf(suppFeed);
    }
    return true;
}

QString WhyLiteObjectStays(TStoreObject* Object)
{
    auto* supp = dynamic_cast<TSupplement*>(Object);
    TPlan* plan = supp ? GetPlanOf(supp) : nullptr;
    if (!plan || !supp->Feed())
        return QString();
    const std::vector<const TCrop*> growing = CropsGrowing(*plan, supp->Feed());
    if (growing.empty())
        return QString();
    QStringList names;
    for (const TCrop* crop : growing)
        names << QStringLiteral("\"%1\"").arg(crop->Name());
    const QString supplement = LiteObjectName(supp);
    if (names.size() == 1)
        return QStringLiteral("The supplement \"%1\" cannot be deleted while the crop %2 grows its feed: it "
                              "holds the crop's harvest. Delete the crop, or give it another feed, first.")
            .arg(supplement, names.front());
    const QString last = names.takeLast();
    return QStringLiteral("The supplement \"%1\" cannot be deleted while the crops %2 and %3 grow its feed: "
                          "it holds their harvest. Delete the crops, or give them another feed, first.")
        .arg(supplement, names.join(QStringLiteral(", ")), last);
}

bool CanMoveLiteObject(TStoreObject* Dragged, TStoreObject* Target)
{
    TUndoList* list = OwningList(Dragged);
    return list && Target && Dragged != Target && OwningList(Target) == list && list->IndexOf(Dragged) >= 0 &&
           list->IndexOf(Target) >= 0;
}

bool MoveLiteObject(TStoreObject* Dragged, TStoreObject* Target)
{
    if (!CanMoveLiteObject(Dragged, Target))
        return false;
    TUndoList& list = *OwningList(Dragged);
    const int from = list.IndexOf(Dragged);
    const int to = list.IndexOf(Target);
    // The dragged object takes the target's place: moving down, it goes in
    // after the target, as in the main tree, so that every place is reached.
    list.Reposition(from, from < to ? to + 1 : to);
    return true;
}

bool CanRenameLiteObject(TStoreObject* Object)
{
    return Object && Object->CanRename() && !dynamic_cast<TSupplement*>(Object);
}

QString WhyLiteRenameRefused(TStoreObject* Object, const QString& Name, int RunFirstCode)
{
    const QString name = TypedName(Name);
    if (auto* mob = dynamic_cast<TMob*>(Object);
        mob && !name.isEmpty() && mob->Names().ByCode(RunFirstCode) != name)
        return TMobNameClash::OfRename(*mob, RunFirstCode, name).Message();
    return {};
}

QString RenameLiteObject(TStoreObject* Object, const QString& Name, int RunFirstCode)
{
    if (!Object)
        return QString();
    const QString name = TypedName(Name);
    // A blank name is no name: the object keeps the one it has.
    if (dynamic_cast<TSupplement*>(Object) || name.isEmpty())
        return LiteObjectName(Object);
    if (auto* mob = dynamic_cast<TMob*>(Object)) {
        // A name refused leaves the node as it was.
        if (!mob->SetNameFrom(RunFirstCode, name))
            return LiteObjectName(Object);
        return mob->Names().ByCode(RunFirstCode);
    }
    Object->SetName(name);
    return Object->Name();
}
