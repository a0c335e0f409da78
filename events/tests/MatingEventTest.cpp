/*
 * Checks the events that show a mating's stages in a mob's event list. Each event points to a
 * TMating and works through it: captions depend on the mob's species, a permitted date change is
 * passed on to the stage, and a weaning takes its weight from the mating's numbers. The list
 * displays these events but leaves them out of what it writes.
 */
#include "events/mating/MatingEvent.h"

#include "events/tests/MatingTesting.h"

namespace {

class MatingEvent : public MatingFarm
{
protected:
    MatingEvent()
    {
        Mating = Mob->Matings().AddMating();
        Mating->SetMateDate(Day(2012, 9, 1));
    }
    template<class T> T* Add()
    {
        T* event = Mob->Events().AddEvent<T>();
        // The link is what lets an event reach its stage; a weaning without one weighs 0.
        event->SetMating(Mating);
        return event;
    }

    TMating* Mating = nullptr;
};

TEST_F(MatingEvent, EachKindAnswersItsTypeOrderAndCaption)
{
    struct Case
    {
        TMatingEvent* Event;
        TMobEventType Type;
        int Order;
        const char* Sheep;
        const char* Other;
    };
    const std::vector<Case> cases = {
        {Add<TMate>(), etMate, 5, "Mating", "Mating"},
        {Add<TScan>(), etScan, 75, "Scanning", "Preg. Testing"},
        {Add<TBirth>(), etBirth, 9, "Lambing", "Calving"},
        {Add<TWeanOut>(), etWeanOut, 20, "Weaning", "Weaning"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Event->EventType(), c.Type);
        EXPECT_EQ(c.Event->SortOrder(), c.Order);
        EXPECT_TRUE(c.Event->Any());
        EXPECT_FALSE(c.Event->CanEditDate());
        EXPECT_EQ(c.Event->Caption(), c.Other) << "a deer mob";
        EXPECT_EQ(c.Event->Description(), c.Other);
    }
    // The same events are asked again after the species changes, so the caption has to be worked
    // out at each call.
    Mob->MobSpecies = spSheep;
    for (const Case& c : cases)
        EXPECT_EQ(c.Event->Caption(), c.Sheep);
    Mob->MobSpecies = spBeef;
    EXPECT_EQ(cases[1].Event->Caption(), "Preg. Testing");
    EXPECT_EQ(cases[2].Event->Caption(), "Calving");
}

TEST_F(MatingEvent, MovingAnEventMovesItsStageOnlyWhenAllowed)
{
    auto* mate = Add<TMate>();
    // The event is not yet allowed to change dates, so its own date moves while the mating keeps 1
    // September.
    mate->SetEventDate(Day(2012, 9, 1));
    const TDateTime scanned = Mating->Scan().ScanDate();
    mate->SetEventDate(Day(2012, 9, 11));
    EXPECT_EQ(mate->EventDate(), Day(2012, 9, 11));
    EXPECT_EQ(Mating->MateDate(), Day(2012, 9, 1)) << "not allowed";

    mate->SetCanEditDate(true);
    const TDateTime born = Mating->BirthDate();
    const TDateTime weaned = Mating->WeanDate();
    mate->SetEventDate(Day(2012, 9, 11));
    // From 1 to 21 September is 20 days, and birth and weaning shift by the same 20.
    mate->SetEventDate(Day(2012, 9, 21));
    EXPECT_EQ(Mating->MateDate(), Day(2012, 9, 21));
    EXPECT_EQ(Mating->BirthDate(), born + 20);
    EXPECT_EQ(Mating->WeanDate(), weaned + 20);
    EXPECT_NE(Mating->Scan().ScanDate(), scanned);

    auto* scan = Add<TScan>();
    scan->SetEventDate(Day(2012, 12, 1));
    EXPECT_NE(Mating->Scan().ScanDate(), Day(2012, 12, 1));
    scan->SetCanEditDate(true);
    scan->SetEventDate(Day(2012, 12, 2));
    EXPECT_EQ(Mating->Scan().ScanDate(), Day(2012, 12, 2));

    auto* wean = Add<TWeanOut>();
    wean->SetCanEditDate(true);
    // A weaning date is kept as days of lactation counted from birth, so this move changes
    // LactDays().
    wean->SetEventDate(Mating->BirthDate() + 100);
    EXPECT_EQ(Mating->LactDays(), 100);
    EXPECT_EQ(wean->EventDate(), Mating->WeanDate());

    auto* birth = Add<TBirth>();
    birth->SetCanEditDate(true);
    birth->SetEventDate(Day(2013, 3, 3));
    EXPECT_EQ(Mating->BirthDate(), born + 20) << "births are not moved by their event";
}

TEST_F(MatingEvent, AWeaningWeighsTheOffspringOfItsMating)
{
    auto* wean = Add<TWeanOut>();
    Mating->Wean().SetWeanNumUser(100);
    Mating->Wean().SetWtFemaleUser(28);
    Mating->Wean().SetWtMaleUser(32);
    ASSERT_EQ(Mating->Wean().NumFemale() + Mating->Wean().NumMale(), 100);
    // Each sex is counted at its own weight; an even split would give 50 * 28 + 50 * 32 = 3000 kg.
    EXPECT_FLOAT_EQ(wean->TotWeight(), Mating->Wean().NumFemale() * 28.0f + Mating->Wean().NumMale() * 32.0f);
    wean->SetMating(nullptr);
    EXPECT_EQ(wean->TotWeight(), 0);
}

TEST_F(MatingEvent, MatingEventsAreShownButNeverWritten)
{
    TEventList& events = Mob->Events();
    // Taken before any event is added, as the image the list must still produce afterwards.
    const TStream none = Written(events);
    auto* mate = Add<TMate>();
    mate->SetEventDate(Day(2014, 9, 1));
    Add<TScan>()->SetEventDate(Day(2012, 11, 1));
    events.RefreshSets();
    EXPECT_EQ(events.Display().Count(), 2) << "also outside the display range";
    EXPECT_EQ(Written(events).Data(), none.Data());
}

} // namespace
