/*
 * Checks references held by name that look up their object on demand, and the remote mob built
 * from four of them: farm, enterprise, mob and event. A handler stands in for the lookup and
 * counts how often it is asked, which shows when an answer is cached and when a touch has dropped
 * it. Setting a remote mob's name splits the text among its parts, and its status then comes from
 * what their handlers answer. Because answers are cached, a test that changes an answer must touch
 * the reference before asking again.
 */
#include "core/remote/RemoteMob.h"

#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TempSettings.h"
#include "core/undo/Clock.h"
#include "livestock/mob/Sheep.h"

#include <gtest/gtest.h>

namespace {

// A handler that answers Answer and counts its calls.
struct THandler
{
    TUndoObject* Answer = nullptr;
    int Calls = 0;

    TResolveObject::TResolveEvent Make()
    {
        // The function holds the handler's address, not a copy of its answer. A later change of
        // Answer is therefore seen at the next call, and the handler must stay in place while a
        // reference can still ask it.
        return [this](TResolveObject*, TUndoObject*& Target) {
            ++Calls;
            Target = Answer;
        };
    }
};

TEST(ResolveObject, ATargetIsAskedForOnceAfterEachTouch)
{
    TResolveObject reference;
    // Asking without a handler gives null and does not count as an answer, so a handler set later
    // would still be asked.
    EXPECT_EQ(reference.Target(), nullptr);
    EXPECT_FALSE(reference.Resolved()) << "no handler, never resolved";
    TSheep mob;
    reference.SetTarget(&mob);
    EXPECT_TRUE(reference.Resolved());
    EXPECT_TRUE(reference.Found());

    THandler handler{&mob};
    reference.SetOnGetTarget(handler.Make());
    reference.SetName(QStringLiteral("Ewes"));
    EXPECT_FALSE(reference.Resolved()) << "a new name touches";
    EXPECT_EQ(reference.Target(), &mob);
    EXPECT_TRUE(reference.Found());
    EXPECT_FALSE(reference.NotFound());
    EXPECT_EQ(handler.Calls, 1) << "cached";
    reference.SetName(QStringLiteral("Ewes"));
    EXPECT_TRUE(reference.Resolved()) << "the same name touches nothing";
    reference.Touch();
    handler.Answer = nullptr;
    // NotFound does the lookup itself when the reference was touched, hence the second call. Found
    // and NotFound above used the cached answer and left the count at 1.
    EXPECT_TRUE(reference.NotFound());
    EXPECT_EQ(handler.Calls, 2);
    reference.Clear();
    EXPECT_EQ(reference.Name(), "");
    EXPECT_FALSE(reference.Resolved());
}

TEST(ResolveObject, UndoForgetsTheTarget)
{
    TManualClock clock;
    TResolveObject reference;
    TSheep mob;
    THandler handler{&mob};
    reference.SetOnGetTarget(handler.Make());
    reference.SetName(QStringLiteral("Ewes"));
    clock.AdvanceSeconds(1);
    const TDateTime before = clock.Value();
    // The snapshot is saved at the moment kept in before, and the rename comes a second later, so
    // undoing to that moment brings back the old name.
    reference.SaveSnapshot();
    clock.AdvanceSeconds(1);
    reference.SetName(QStringLiteral("Hoggets"));
    EXPECT_EQ(reference.Target(), &mob);
    reference.Undo(before);
    EXPECT_EQ(reference.Name(), "Ewes");
    EXPECT_FALSE(reference.Resolved()) << "the old name may name another mob";
}

TEST(RemoteMob, NamesAreWrittenAndReadAsOneText)
{
    TRemoteMob remote;
    EXPECT_EQ(remote.Name(), "Off-Farm");
    EXPECT_TRUE(remote.OffFarm());
    struct Case
    {
        QString Text;
        QString Farm, Enterprise, Mob;
    };
    // The form is "[Farm] Enterprise: Mob", with the first two parts optional. Only the first
    // colon divides, so "Ewes: old: ones" gives enterprise "Ewes" and mob "old: ones".
    const Case cases[] = {
        {QStringLiteral("[Hill Farm] Sheep: Ewes"), QStringLiteral("Hill Farm"), QStringLiteral("Sheep"),
         QStringLiteral("Ewes")},
        {QStringLiteral("Sheep: Ewes"), {}, QStringLiteral("Sheep"), QStringLiteral("Ewes")},
        {QStringLiteral("Ewes"), {}, {}, QStringLiteral("Ewes")},
        {QStringLiteral("Ewes: old: ones"), {}, QStringLiteral("Ewes"), QStringLiteral("old: ones")},
        {QStringLiteral("[Hill Farm] Ewes"), QStringLiteral("Hill Farm"), {}, QStringLiteral("Ewes")},
        {QStringLiteral("Off-Farm"), {}, {}, {}},
    };
    // One object takes all the texts in turn, so a part that a text leaves out must be emptied:
    // the second case fails if "Hill Farm" stays from the first.
    for (const Case& c : cases) {
        remote.SetName(c.Text);
        EXPECT_EQ(remote.Farm().Name(), c.Farm) << c.Text.toStdString();
        EXPECT_EQ(remote.Enterprise().Name(), c.Enterprise) << c.Text.toStdString();
        EXPECT_EQ(remote.Mob().Name(), c.Mob) << c.Text.toStdString();
        EXPECT_EQ(remote.Name(), c.Text) << c.Text.toStdString();
        EXPECT_EQ(remote.OffFarm(), c.Mob.isEmpty()) << c.Text.toStdString();
    }
    remote.SetName(QStringLiteral("]x"));
    EXPECT_EQ(remote.Farm().Name(), "") << "a bracket first names no farm";
}

TEST(RemoteMob, TheSameTextTouchesNothing)
{
    TRemoteMob remote;
    TSheep mob;
    remote.SetName(QStringLiteral("Ewes"));
    // These targets are set by hand and have no handler behind them. Had the repeated name touched
    // the parts, Target would give null below.
    remote.Mob().SetTarget(&mob);
    remote.Event().SetTarget(&mob);
    remote.SetName(QStringLiteral("Ewes"));
    EXPECT_EQ(remote.Mob().Target(), &mob);
    EXPECT_EQ(remote.Event().Target(), &mob);
    remote.SetName(QStringLiteral("Hoggets"));
    EXPECT_FALSE(remote.Event().Resolved()) << "another text looks for the event again";
    EXPECT_FALSE(remote.Mob().Resolved());
}

TEST(RemoteMob, StatusNamesTheFirstMissingPart)
{
    TSheep owner;
    TRemoteMob remote(&owner);
    EXPECT_EQ(remote.ParentMob(), &owner);
    remote.SetPrefix(QStringLiteral("Target"));
    std::array<THandler, 4> handlers;
    TResolveObject* parts[] = {&remote.Farm(), &remote.Enterprise(), &remote.Mob(), &remote.Event()};
    for (std::size_t i = 0; i < 4; ++i) {
        handlers[i].Answer = &owner;
        parts[i]->SetOnGetTarget(handlers[i].Make());
    }
    remote.SetName(QStringLiteral("Sheep: Ewes"));
    EXPECT_EQ(remote.Status(), rsFound);
    EXPECT_EQ(remote.StatusAsString(), "");
    EXPECT_EQ(remote.SaleStatus(), rssInternal);
    EXPECT_FALSE(remote.Orphan1());

    struct Case
    {
        std::size_t Missing;
        TResolveStatus Status;
        const char* Text;
    };
    // Answers taken away stay away, so the missing parts add up from the event outwards. In the
    // second round both event and mob are missing and the status is rsNoMob: the outermost missing
    // part is the one named.
    for (const Case& c :
         {Case{3, rsNoEvent, "Target Event not found"}, Case{2, rsNoMob, "Target Mob not found"},
          Case{1, rsNoEnterprise, "Target Enterprise not found"},
          Case{0, rsNoFarm, "Target Farm not loaded"}}) {
        handlers[c.Missing].Answer = nullptr;
        // Without the touch the parts would keep the owner found in an earlier round.
        remote.Touch();
        EXPECT_EQ(remote.Status(), c.Status) << c.Text;
        EXPECT_EQ(remote.StatusAsString(), c.Text);
    }
    remote.SetPrefix(QString());
    EXPECT_EQ(remote.StatusAsString(), "Farm not loaded");
    EXPECT_EQ(remote.SaleStatus(), rssExternal);
    remote.Resolve();
    // The event's handler answers null by now, yet the event is resolved: that means it was asked
    // for, not that it was found.
    EXPECT_TRUE(remote.Event().Resolved());

    // With no enterprise in the name, the sale status is rssNone even though every part is found;
    // "Sheep: Ewes" gave rssInternal with the same answers.
    remote.SetName(QStringLiteral("Ewes"));
    for (THandler& handler : handlers)
        handler.Answer = &owner;
    remote.Touch();
    EXPECT_EQ(remote.SaleStatus(), rssNone) << "a mob of this enterprise";
    remote.Clear();
    EXPECT_EQ(remote.Status(), rsOffFarm);
    EXPECT_FALSE(remote.Valued());
}

TEST(RemoteMob, AnInactiveCopyResolvesNothing)
{
    TTempSettings settings;
    TOpenFarmList farms(nullptr);
    TFarm* home = farms.AddItem();
    home->SetName(QStringLiteral("Home"));
    TFarm* copy = farms.AddItem();
    copy->SetName(QStringLiteral("Home"));
    TSheep owner(home);
    TRemoteMob remote(&owner);
    remote.SetPrefix(QStringLiteral("Target"));
    THandler farm{home};
    remote.Farm().SetOnGetTarget(farm.Make());
    remote.SetName(QStringLiteral("[Hill Farm] Sheep: Ewes"));
    EXPECT_EQ(remote.Status(), rsNoEnterprise);
    // Two open farms share the name "Home", and the owner belongs to the first. Activating the
    // second makes the owner's farm the inactive one, and the status shows it without a touch of
    // the remote mob here.
    copy->Activate();
    EXPECT_EQ(remote.Status(), rsInactive);
    EXPECT_EQ(remote.StatusAsString(), "Not resolved (inactive)") << "without the prefix";
    EXPECT_EQ(remote.SaleStatus(), rssExternal);
    remote.SetName(QStringLiteral("Sheep: Ewes"));
    EXPECT_EQ(remote.Status(), rsNoEnterprise) << "no other farm named";
}

TEST(RemoteMob, ARecordIsItsName)
{
    TRemoteMob remote;
    remote.SetName(QStringLiteral("[Hill Farm] Sheep: Ewes"));
    TStream stream;
    remote.WriteStream(stream);
    TStream expected;
    expected.WriteString(QStringLiteral("[Hill Farm] Sheep: Ewes"));
    EXPECT_EQ(stream.Data(), expected.Data());

    TRemoteMob read;
    TSheep mob;
    THandler handler{&mob};
    read.Mob().SetOnGetTarget(handler.Make());
    // A null target set by hand counts as an answer. Reading must drop it, or the handler would
    // not be called and Target would stay null.
    read.Mob().SetTarget(nullptr);
    read.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(read.Name(), "[Hill Farm] Sheep: Ewes");
    EXPECT_EQ(read.Mob().Target(), &mob) << "resolved again on first use";
    EXPECT_EQ(handler.Calls, 1);
}

} // namespace
