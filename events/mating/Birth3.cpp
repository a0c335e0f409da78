/*
 * Keeps the numbers and weights of a birth event, split by sex, and compares them with the births
 * recorded in other mobs. The count runs through the whole mob list and lets each birth record
 * pick its own nearest birth event, so the matching rule lives with the record. Birth and tailing
 * events share one species test for their wording.
 */
#include "events/mating/Birth3.h"

#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "events/mating/Birth4.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingRound.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

namespace {

// An event without a list, or whose list has no mob, counts as not being in a sheep mob and so
// gets the cattle wording.
bool InSheepMob(const TMobEvent& Event)
{
    const TEventList* list = Event.List();
    const TMob* mob = list ? list->Mob() : nullptr;
    return mob && mob->Species() == spSheep;
}

} // namespace

// TBirth3

TBirth3::TBirth3(TUndoObject* AParent)
    : TMobEvent(AParent), FNumMale(this), FNumFemale(this), FBirthWtMale(this), FBirthWtFemale(this)
{}

QString TBirth3::Description() const
{
    return InSheepMob(*this) ? QStringLiteral("Lambing") : QStringLiteral("Calving");
}

void TBirth3::SetNumBorn(std::int32_t Value)
{
    const std::int32_t males = Value / 2;
    SetNumMale(males);
    // Taking the remainder keeps the total exact for odd numbers: 7 gives 3 males and 4 females.
    SetNumFemale(Value - males);
}

// Three males at 40 kg and one female at 36 kg give (120 + 36) / 4 = 39 kg, where the plain mean
// would be 38.
float TBirth3::BirthWt() const
{
    const std::int32_t born = NumBorn();
    if (born > 0)
        return (static_cast<float>(NumMale()) * BirthWtMale() +
                static_cast<float>(NumFemale()) * BirthWtFemale()) /
               static_cast<float>(born);
    return (BirthWtMale() + BirthWtFemale()) / 2;
}

void TBirth3::SetBirthWt(float Value)
{
    SetBirthWtMale(Value);
    SetBirthWtFemale(Value);
}

// A record names one nearest birth event, so it cannot be counted for two births. Each record
// searches the mob list again for its dam mob, which makes this costly on large farms.
std::int32_t TBirth3::RecordedCount()
{
    const TMob* own = Mob();
    const TMobList* mobs = own ? own->MobList() : nullptr;
    if (!mobs)
        return 0;
    // Summed in 64 bits so that the total cannot overflow before ClampCount brings it back to 32.
    std::int64_t count = 0;
    for (int i = 0; i < mobs->Count(); ++i)
        for (TMobEvent* event : mobs->Mobs(i)->Events().All())
            if (event->EventType() == etBirth4 && !event->IsNull()) {
                // The event type tested above is what justifies the unchecked cast.
                auto* record = static_cast<TBirth4*>(event);
                if (record->NearestBirth3() == this)
                    count += record->Number();
            }
    return ClampCount(count);
}

void TBirth3::ReadStream(TStream& Stream)
{
    TMobEvent::ReadStream(Stream);
    // Females come before males in the stream, unlike the order of the fields; WriteStream must
    // keep the same order.
    FNumFemale.ReadStream(Stream);
    FNumMale.ReadStream(Stream);
    FBirthWtFemale.ReadStream(Stream);
    FBirthWtMale.ReadStream(Stream);
}

void TBirth3::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    FNumFemale.WriteStream(Stream);
    FNumMale.WriteStream(Stream);
    FBirthWtFemale.WriteStream(Stream);
    FBirthWtMale.WriteStream(Stream);
}

// TTail3

QString TTail3::Description() const
{
    return InSheepMob(*this) ? QStringLiteral("Tailing") : QStringLiteral("Marking");
}

std::int32_t TTail3::NumActual() const
{
    // Without a mating, -1 makes HasActual false; a 0 would count as an entered number.
    return FMating ? FMating->Birth().TailNumActual() : -1;
}
