#pragma once

#include "core/calendar/DateTime.h"
#include "core/undo/UndoList.h"
#include "events/MobEventType.h"

#include <map>
#include <memory>
#include <vector>

class TEventList;
class TMobEvent;

// A view on some events of one list (a month, the run, the displayed
// months), in the order in which the mob run takes them and the views list
// them. It refers to the events; the list owns them.
class TEventSet
{
public:
    // Code: the month code of a month's set, 0 for the others.
    explicit TEventSet(TEventList* AParent, int Code = 0);
    TEventSet(const TEventSet&) = delete;
    TEventSet& operator=(const TEventSet&) = delete;

    int Cal() const { return FCal; }
    TEventList* Parent() const { return FParent; }
    void SetParent(TEventList* Value) { FParent = Value; }
    // The span of the set, both days included.
    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime Value) { FStartDate = Value; }
    TDateTime EndDate() const { return FEndDate; }
    void SetEndDate(TDateTime Value) { FEndDate = Value; }
    int Days() const;
    TDateTime MidDate() const;

    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0 to Count - 1.
    TMobEvent* Events(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    int IndexOf(const TMobEvent* Event) const;
    std::vector<TMobEvent*>::const_iterator begin() const { return FList.begin(); }
    std::vector<TMobEvent*>::const_iterator end() const { return FList.end(); }

    // Adds an event of the class to the list, dated in the middle of the
    // set, and refreshes the sets.
    TMobEvent* AddEvent(TUndoClass AClass);
    template<class T> T* AddEvent() { return static_cast<T*>(AddEvent(ClassOf<T>())); }
    // Change the set only.
    void AddPointer(TMobEvent* Event) { FList.push_back(Event); }
    void Clear() { FList.clear(); }

    // Delete events of the set from the list (undoably), then refresh the
    // sets.
    void DeleteAll();
    void DeleteAllByType(TMobEventType Type);
    // The events after the month of Code.
    void DropAfter(int Code);

    // The first event of the type, null or not; the first also dated exactly
    // on Date.
    TMobEvent* FindByType(TMobEventType Type) const;
    TMobEvent* FindByDateAndType(TMobEventType Type, TDateTime Date) const;

    // Date, then the kind's place in the day, then UID; then each event
    // with a sort index is moved that many places within its day, never
    // into the set's last place.
    void SortByDate();

private:
    // Deletes the events from the list, then refreshes the sets.
    void Delete(const std::vector<TMobEvent*>& Events);

    int FCal;
    std::vector<TMobEvent*> FList;
    TEventList* FParent;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
};

// The month sets of a list by month code, each made when first asked for and
// kept for the list's life.
class TEventSets
{
public:
    explicit TEventSets(TEventList* AParent) : FParent(AParent) {}

    // The set of the month, made empty, spanning the month, when missing.
    // EConvertError for a code that names no month.
    TEventSet& Items(int Code);
    // nullptr when the month has no set.
    TEventSet* Find(int Code) const;
    int Count() const { return static_cast<int>(FList.size()); }

    void Clear() { FList.clear(); }
    void ClearContents();
    void SortByDate();

private:
    std::map<int, std::unique_ptr<TEventSet>> FList;
    TEventList* FParent;
};
