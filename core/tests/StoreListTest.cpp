/*
 * Checks how named objects in a parent and child tree are numbered, looked up and described, and
 * how an object finds the farm it belongs to. The tests build small trees from test items: a list
 * is made under a parent, and an item added to the list can itself be the parent of a further
 * list. Names are then searched downwards through a list, while captions, ancestry and the farm
 * are worked out upwards through the parents.
 */
#include "TestObjects.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Stream.h"
#include "core/tests/TestObjects.h"
#include "core/undo/FarmObject.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreList, UniqueName)
{
    struct Case
    {
        QStringList Existing;
        QString Proposed;
        // When set, a name that is still free is used without a number.
        bool NoFirstNumber;
        QString Expected;
    };
    // Trailing digits and spaces are cut first, then the lowest free number is added: "Mob 12"
    // becomes "Mob", and as "Mob 1" is taken the result is "Mob 2". An unnumbered "Plan" counts as
    // the first, so the next is 2. A proposal of digits alone leaves an empty base, hence " 1" or
    // "". Case matters, so "mob" does not clash with "Mob 1".
    const Case cases[] = {
        {{"Mob 1"}, "Mob 12", false, "Mob 2"},
        {{}, "Mob", false, "Mob 1"},
        {{}, "Plan", true, "Plan"},
        {{"Plan"}, "Plan", true, "Plan 2"},
        {{"Ewes 1", "Ewes 2"}, "Ewes  7 ", false, "Ewes 3"},
        {{}, " 12 ", false, " 1"},
        {{}, "42", true, ""},
        {{"Mob 1"}, "mob", false, "mob 1"},
        {{"R2D2 1"}, "R2D2", false, "R2D 1"}, // every trailing digit goes
    };
    for (const Case& c : cases) {
        auto list = MakeItemList();
        for (const QString& name : c.Existing)
            list->AddItem()->SetName(name);
        EXPECT_EQ(list->UniqueName(c.Proposed, c.NoFirstNumber), c.Expected) << c.Proposed.toStdString();
    }
}

TEST(StoreList, UniqueNameIgnoresHiddenItems)
{
    auto list = MakeItemList();
    list->AddItem()->SetName("Block 1");
    // A deleted item no longer holds its name, so number 1 is free again.
    list->DeleteItem(0);
    EXPECT_EQ(list->UniqueName("Block"), "Block 1");
}

TEST(StoreList, LookupByExactName)
{
    auto list = MakeItemList();
    for (const char* name : {"Farm", "Home block", "Farm"})
        list->AddItem()->SetName(name);
    EXPECT_EQ(list->FindByName("Farm"), list->Items(0)) << "the first match";
    EXPECT_EQ(list->FindByName("farm"), nullptr);
    EXPECT_TRUE(list->ContainsThisName("Home block"));
    EXPECT_FALSE(list->ContainsThisName("Home"));
    // Longest by length, not by alphabet; an empty list gives an empty text.
    EXPECT_EQ(list->LongestName(), "Home block");
    EXPECT_EQ(MakeItemList()->LongestName(), "");
    EXPECT_EQ(list->StoreItems(1)->Name(), "Home block");
}

TEST(StoreObject, CaptionAncestryAndQuestions)
{
    TTestItem farm;
    farm.SetName("Hillside");
    auto plans = MakeItemList(&farm);
    TTestItem* plan = plans->AddItem();
    plan->SetName("Plan");
    auto mobs = MakeItemList(plan);
    TTestItem* mob = mobs->AddItem();
    mob->SetName("Ewes");

    // The caption joins the names from the top down with spaces and ends with the object's own.
    // Ancestry uses colons and leaves the own name out. The lists in between add nothing to
    // either.
    EXPECT_EQ(mob->Caption(), "Hillside Plan Ewes");
    EXPECT_EQ(farm.Caption(), "Hillside") << "no store object above: its own name";
    EXPECT_EQ(mob->Ancestry(), "Hillside:Plan");
    plan->SetName("  ");
    EXPECT_EQ(mob->Ancestry(), "Hillside") << "blank names are left out";
    EXPECT_EQ(farm.Ancestry(), "");

    EXPECT_TRUE(mob->CanDelete());
    EXPECT_TRUE(mob->CanRename());
    EXPECT_FALSE(mob->CanScale());
    EXPECT_FALSE(mob->IsInUse());
    EXPECT_EQ(mob->Code(), QLatin1Char('t'));
}

TEST(StoreObject, StripExtension)
{
    // The cut is at the first dot, not the last, so a name with dots in it loses more than its
    // extension.
    EXPECT_EQ(StripExtension("a.b.c"), "a");
    EXPECT_EQ(StripExtension("Scheme"), "Scheme");
    EXPECT_EQ(StripExtension(".scl"), "");
}

TEST(FarmObject, FindsItsFarmThroughTheParentChainAndCachesIt)
{
    TTestItem outside;
    EXPECT_EQ(outside.Farm(), nullptr);

    TFarm farm;
    EXPECT_EQ(farm.Farm(), &farm) << "a farm is its own farm";
    auto list = MakeItemList(&farm);
    TTestItem* item = list->AddItem();
    EXPECT_EQ(list->Farm(), &farm);
    EXPECT_EQ(item->Farm(), &farm);
    // The same calendar object, compared by pointer, not an equal copy.
    EXPECT_EQ(item->Cal(), farm.Cal()) << "the farm's calendar";
    EXPECT_EQ(outside.Cal(), nullptr);

    // Not found is not cached: an object placed later under a farm finds it.
    TTestItem orphan;
    // Asking before there is a parent is the point: remembering this null would make the next
    // lookup fail.
    EXPECT_EQ(orphan.Farm(), nullptr);
    orphan.SetParent(list.get());
    EXPECT_EQ(orphan.Farm(), &farm);
    orphan.SetParent(nullptr);
}

} // namespace
