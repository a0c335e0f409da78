#include "events/EventSet.h"

#include "core/calendar/MonthCode.h"
#include "events/EventList.h"
#include "events/MobEvent.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

// TEventSet

TEventSet::TEventSet(TEventList* AParent, int Code) : FCal(Code), FParent(AParent) {}

int TEventSet::Days() const
{
    return static_cast<int>(std::lround(FEndDate - FStartDate + 1));
}

TDateTime TEventSet::MidDate() const
{
    return std::trunc((FStartDate + FEndDate) / 2);
}

int TEventSet::IndexOf(const TMobEvent* Event) const
{
    const auto found = std::find(FList.begin(), FList.end(), Event);
    return found == FList.end() ? -1 : static_cast<int>(found - FList.begin());
}

TMobEvent* TEventSet::AddEvent(TUndoClass AClass)
{
    TMobEvent* event = FParent->AddEvent(AClass);
    event->SetEventDate(MidDate());
    FParent->RefreshSets();
    return event;
}

void TEventSet::Delete(const std::vector<TMobEvent*>& Events)
{
    for (TMobEvent* event : Events)
        FParent->DeleteEvent(event);
    FParent->RefreshSets();
}

void TEventSet::DeleteAll()
{
    Delete(std::vector<TMobEvent*>(FList));
}

void TEventSet::DeleteAllByType(TMobEventType Type)
{
    std::vector<TMobEvent*> events;
    for (TMobEvent* event : FList)
        if (event->EventType() == Type)
            events.push_back(event);
    Delete(events);
}

void TEventSet::DropAfter(int Code)
{
    std::vector<TMobEvent*> events;
    for (TMobEvent* event : FList)
        if (event->MonthCode() > Code)
            events.push_back(event);
    Delete(events);
}

TMobEvent* TEventSet::FindByType(TMobEventType Type) const
{
    for (TMobEvent* event : FList)
        if (event->EventType() == Type)
            return event;
    return nullptr;
}

TMobEvent* TEventSet::FindByDateAndType(TMobEventType Type, TDateTime Date) const
{
    for (TMobEvent* event : FList)
        if (event->EventType() == Type && event->EventDate() == Date)
            return event;
    return nullptr;
}

void TEventSet::SortByDate()
{
    // Each event's keys are taken once: a kind's sort order may be worked
    // out from its fields.
    struct TKey
    {
        TDateTime Date;
        int Order;
        std::int32_t UID;
        TMobEvent* Event;
    };
    std::vector<TKey> keys;
    keys.reserve(FList.size());
    for (TMobEvent* event : FList)
        keys.push_back(TKey{event->EventDate(), event->SortOrder1(), event->UID(), event});
    std::sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
        return std::tie(a.Date, a.Order, a.UID) < std::tie(b.Date, b.Order, b.UID);
    });
    for (std::size_t i = 0; i < keys.size(); ++i)
        FList[i] = keys[i].Event;
    if (FList.size() == 1)
        return;

    // The user's shifts within a day. An event moving later never takes the
    // set's last place, where a month's close stands.
    for (TMobEvent* event : FList)
        event->SetSortTemp(event->SortIndex());
    const int count = Count();
    for (int p = 0; p < count; ++p) {
        TMobEvent* moving = FList[static_cast<std::size_t>(p)];
        for (int q = p; moving->SortTemp() > 0 && q < count - 2; ++q) {
            if (FList[static_cast<std::size_t>(q + 1)]->DateInt() == moving->DateInt())
                std::swap(FList[static_cast<std::size_t>(q)], FList[static_cast<std::size_t>(q + 1)]);
            moving->SetSortTemp(moving->SortTemp() - 1);
        }
        moving = FList[static_cast<std::size_t>(p)];
        for (int q = p; moving->SortTemp() < 0 && q > 0; --q) {
            if (FList[static_cast<std::size_t>(q - 1)]->DateInt() == moving->DateInt())
                std::swap(FList[static_cast<std::size_t>(q)], FList[static_cast<std::size_t>(q - 1)]);
            moving->SetSortTemp(moving->SortTemp() + 1);
        }
    }
}

// TEventSets

TEventSet& TEventSets::Items(int Code)
{
    auto found = FList.find(Code);
    if (found == FList.end()) {
        auto set = std::make_unique<TEventSet>(FParent, Code);
        set->SetStartDate(MonthStartDate(Code));
        set->SetEndDate(MonthEndDate(Code));
        found = FList.emplace(Code, std::move(set)).first;
    }
    found->second->SetParent(FParent);
    return *found->second;
}

TEventSet* TEventSets::Find(int Code) const
{
    const auto found = FList.find(Code);
    return found == FList.end() ? nullptr : found->second.get();
}

void TEventSets::ClearContents()
{
    for (auto& [code, set] : FList)
        set->Clear();
}

void TEventSets::SortByDate()
{
    for (auto& [code, set] : FList)
        set->SortByDate();
}
