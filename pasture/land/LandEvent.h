#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"

class TBlock;
class TCalendar;

// The code of the run's month of calendar month Month among its first
// twelve; 0 when the run is shorter or there is no calendar.
int FirstYearCode(const TCalendar* Calendar, int Month);
// A span of days as a whole number, halves to the even neighbour; kept
// within a billion days either way.
int RoundToDays(double Days);

// Something dated that occupies a strip of a block for a span of days: a crop
// or a nitrogen application. On the block's map (hectares across, days
// along) it is the rectangle from MapPos1 to MapPos2 and from Date1 to
// Date2. Each kind decides how its dates and days relate and which it
// stores; the list's geometry goes through these accessors only.
class TLandEvent : public TFarmObject
{
public:
    using TFarmObject::TFarmObject;

    // Hectares occupied.
    virtual float Area() const = 0;
    // The first day and the last day.
    virtual TDateTime Date1() const = 0;
    virtual TDateTime Date2() const = 0;
    virtual std::int32_t Days() const = 0;
    // Hectares from the map's 0 edge where the strip starts; where it ends,
    // MapPos1 + Area.
    virtual float MapPos1() const = 0;
    virtual float MapPos2() const = 0;
    virtual void SetArea(float Value) = 0;
    virtual void SetDate1(TDateTime Value) = 0;
    virtual void SetDate2(TDateTime Value) = 0;
    virtual void SetDays(std::int32_t Value) = 0;
    virtual void SetMapPos1(float Value) = 0;
    virtual void SetMapPos2(float Value) = 0;

    // The block the event lies on; nullptr outside one.
    TBlock* Block();

    int MonthCode1() const;
    int MonthCode2() const;
    // Some day of the event lies in the calendar's display range; false
    // outside a farm.
    bool Visible();

    // Asked of the event being placed. Events of the same dates overlap where
    // their strips do; events of the same strip where their days do (ends
    // that only touch do not). Events that differ in both never overlap,
    // however their rectangles lie.
    bool Overlays(const TLandEvent& Other) const;
};

// A block's list of one kind of land event.
class TLandEventList : public TTypedList<TLandEvent, TFarmList>
{
public:
    TLandEventList(TUndoObject* AParent, TUndoClass AClass);

    TLandEvent* Events(int Index) const { return Items(Index); }
    // The block the list belongs to; nullptr outside one.
    TBlock* Block();

    // Moves Event 10 days later and a thirty-fifth of the block's area across
    // the map for every event it overlaps, pass after pass, until it
    // overlaps none, keeping its days and area. A pass that cannot move it
    // (its kind refuses the new place) ends the search.
    void OffsetIfNecessary(TLandEvent* Event);
    // The run now ends with month Code: events starting after it are deleted,
    // those ending after the run's last day are cut to end on it.
    void DropAfter(int Code);
    // The run now starts with month Code: each kind keeps what it can.
    virtual void DropBefore(int Code) = 0;
    // Deletes every event wholly outside the run.
    void PurgeOutOfRange();
};
