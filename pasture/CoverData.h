#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "core/undo/UndoObjectPointer.h"
#include "core/undo/UndoValues.h"

class TCoverData;
class TCoverEvent;
class TMasterPaddockList;

// The key a list of master paddocks was last sorted by.
enum TPaddockSort
{
    psNone,
    psArea,
    psName,
    psWalk,
    psCover
};

// A paddock walked when pasture cover is assessed: its name, area and place
// in the walk order. Master paddocks are the cover calculator's own and are
// not the paddocks of the blocks.
class TMasterPaddock : public TUndoObject
{
public:
    // Walked after the paddocks already in its list, with no area or name.
    explicit TMasterPaddock(TUndoObject* AParent = nullptr);

    float Area() const { return FArea.Value(); }
    void SetArea(float Value);
    QString Name() const { return FName.Value(); }
    void SetName(const QString& Value);
    // 1 is walked first. A new place moves the paddocks in between along.
    int WalkOrder() const { return FWalkOrder.Value(); }
    void SetWalkOrder(int Value);

    // Name, area, walk order.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    friend class TMasterPaddockList;
    TMasterPaddockList* List() const;

    TUndoSingle FArea;
    TUndoString FName;
    TUndoInteger FWalkOrder;
    // The position held while the walk order is renumbered.
    int FTempOrder = 0;
    // The direction of the last change of the walk order: +1 later, -1
    // earlier; it decides between equal places.
    int FTempDelta = 0;
};

class TMasterPaddockList : public TTypedList<TMasterPaddock>
{
public:
    explicit TMasterPaddockList(TUndoObject* AParent = nullptr);

    // Shared by every list: sorting twice by one key reverses the order, and
    // the reversal stays for the next key until a key is repeated or the walk
    // order is renumbered.
    static bool ReverseSort;

    TMasterPaddock* Paddocks(int Index) const { return Items(Index); }
    TPaddockSort Sorted() const { return FSorted; }
    void SetSorted(TPaddockSort Value) { FSorted = Value; }

    // Also takes the paddock's covers out of every cover event.
    void DeleteItem(int Index) override;

    void SortByArea();
    // By the names in upper case.
    void SortByName();
    void SortByWalkOrder();
    // By each paddock's cover in the cover events' current event.
    void SortByCover();
    // Walk orders 1, 2, 3 ... in walk order, the list keeping its order.
    void RenumberWalkOrder();

    float TotalArea() const;
    // The first of the longest names; empty for an empty list.
    QString LongestName() const;

protected:
    qint64 MinItemBytes() const override { return 4 + 4 + 4; }

private:
    void SortBy(TPaddockSort Key, const std::function<int(TMasterPaddock&, TMasterPaddock&)>& Compare);
    TCoverData* Data() const;

    TPaddockSort FSorted = psNone;
};

// The cover measured on one master paddock at one cover event. A store
// object whose name is not used.
class TCoverPaddock : public TStoreObject
{
public:
    explicit TCoverPaddock(TUndoObject* AParent = nullptr);

    // kg DM per ha.
    float Cover() const { return FCover.Value(); }
    void SetCover(float Value) { FCover.SetValue(Value); }
    // The master paddock; without one, the first master paddock, which it
    // then keeps. nullptr when there are no master paddocks.
    TMasterPaddock* Master();
    void SetMaster(TMasterPaddock* Value) { FMaster.SetValue(Value); }
    // The master paddock as stored, without the default.
    TMasterPaddock* StoredMaster() const { return static_cast<TMasterPaddock*>(FMaster.Value()); }
    // The master paddock's area; 0 without one.
    float Area() const;

    // Cover, then the master paddock's index in the master list (-1 for
    // none), resolved at once. No name.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TMasterPaddockList* MasterList() const;

    TUndoSingle FCover;
    TUndoObjectPointer FMaster;
};

class TCoverPaddockList : public TTypedList<TCoverPaddock>
{
public:
    explicit TCoverPaddockList(TUndoObject* AParent = nullptr);

    TCoverPaddock* Paddocks(int Index) const { return Items(Index); }
    // The cover of the master paddock at Index in the master list; nullptr
    // when none.
    TCoverPaddock* FindByPaddock(int MasterIndex) const;
    // The same, made when missing.
    TCoverPaddock* FindOrCreateByPaddock(int MasterIndex);
    TCoverPaddock* FindByPaddockObject(const TMasterPaddock* Master) const;
    // Lowest cover first.
    void SortByCover();

protected:
    qint64 MinItemBytes() const override { return 4 + 4; }
};

// One pasture cover assessment: a date and either one average cover for the
// farm or a cover for each paddock walked.
class TCoverEvent : public TFarmObject
{
public:
    explicit TCoverEvent(TUndoObject* AParent = nullptr);

    bool AverageOnly() const { return FAverageOnly.Value(); }
    void SetAverageOnly(bool Value) { FAverageOnly.SetValue(Value); }
    // The stored average cover, kg DM per ha.
    float Cover() const { return FCover.Value(); }
    void SetCover(float Value) { FCover.SetValue(Value); }
    TDateTime EventDate() const { return FEventDate.Value(); }
    void SetEventDate(TDateTime Value) { FEventDate.SetValue(Value); }
    TCoverPaddockList& Paddocks() { return FPaddocks; }
    const TCoverPaddockList& Paddocks() const { return FPaddocks; }
    bool NewlyCreated() const { return FNewlyCreated; }
    void SetNewlyCreated(bool Value) { FNewlyCreated = Value; }

    // The area-weighted mean of the paddock covers whose area and cover are
    // both above 0; 0 when there are none.
    float AverageCover() const;
    // The average cover of an average-only event, else AverageCover.
    float BestCover() const;
    // A value whose whole number differs from the present one's becomes the
    // event's average cover, the event average-only; any other changes
    // nothing.
    void SetBestCover(float Value);
    // At least 200 kg DM per ha.
    bool Enough() const { return BestCover() >= 200; }
    // Average-only without a cover above 0, or without paddock covers.
    bool Empty() const;
    // The largest cover of a paddock with an area, 0 when none.
    float MaxCover() const;
    // The area of the paddocks whose area and cover are above 0.
    float TotArea() const;
    // "dd mmm yy Cover 1500".
    QString Caption() override;
    int DateInt() const { return DayNumber(EventDate()); }
    int EventDay() const { return DateInt(); }
    int MonthCode() const;
    // 1 for days 1 to 10, 2 for 11 to 20, 3 after.
    int SubCode() const;

    // The month part whose end the event lies nearest: its month code, its
    // third and the distance in days.
    struct TBoundary
    {
        int Code;
        int SubCode;
        int Distance;
    };
    TBoundary BoundaryCodes() const;

    // Date, paddock covers, then (files of 6384 on, not when saving for
    // 6.3.71) the average-only flag and the average cover. No name.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoBoolean FAverageOnly;
    TUndoSingle FCover;
    TUndoDate FEventDate;
    TCoverPaddockList FPaddocks;
    bool FNewlyCreated = false;
};

// The cover events of a plan. Days are whole day numbers; a month part is a
// month code and a sub-code, 0 the whole month and 1 to 3 its thirds, whose
// end day is the month's last day for 0 and 3, the 10th for 1, the 20th
// for 2.
class TCoverEventList : public TTypedList<TCoverEvent, TFarmList>
{
public:
    explicit TCoverEventList(TUndoObject* AParent = nullptr);

    TCoverEvent* Events(int Index) const { return Items(Index); }
    // The event the cover calculator works on.
    TDateTime CurrentDate() const { return FCurrentDate; }
    void SetCurrentDate(TDateTime Value) { FCurrentDate = Value; }

    // A new event with no name, dated 0.
    TCoverEvent* AddItem() override;

    bool EventOn(int Day) const;
    // The first event on Day; nullptr when none.
    TCoverEvent* FindOn(int Day) const;
    // The first event on Day, else a new event dated Day.
    TCoverEvent* FindOrCreateOn(int Day);
    // Deletes the first event on Day, if any.
    void DeleteOn(int Day);
    // A non-empty event lies less than 16 days from Date.
    bool AnyNear(TDateTime Date) const;
    // The current date becomes the date of the event nearest Date among
    // those less than 16 days away (the first of equally near ones); without
    // one a new event dated Date is added and becomes current.
    void FindNearest(TDateTime Date);
    // The event dated on the current date, else a new one dated so.
    TCoverEvent* Current();
    // The event dated on the current date; nullptr when none.
    TCoverEvent* FindCurrent() const;
    // An event lies in the month part.
    bool AnyByMonth(int Code, int SubCode) const;
    // An event lies on the end day of the month part.
    bool AnyByEndMonth(int Code, int SubCode) const;
    // The best cover of the event on the end day of the month part; 0
    // without one.
    float CoverByEndMonth(int Code, int SubCode) const;
    // A value above 0 becomes the best cover of the event on that day, made
    // when missing; any other deletes the event.
    void SetCoverByEndMonth(int Code, int SubCode, float Value);
    // The latest day before Day, not before the run's first day, with an
    // event of enough cover; else the day before the run.
    int PreviousDate(int Day);
    // Takes the covers of 0 out of every event, then deletes the empty
    // events.
    void PurgeEmpties();
    // By day, earliest first.
    void SortByDate();

protected:
    qint64 MinItemBytes() const override { return 8 + 4; }

private:
    TDateTime FCurrentDate = 0;
};

// A plan's pasture cover assessments: the master paddocks walked and the
// dated cover events.
class TCoverData : public TUndoObject
{
public:
    explicit TCoverData(TUndoObject* AParent = nullptr);

    TCoverEventList& Events() { return FEvents; }
    const TCoverEventList& Events() const { return FEvents; }
    TMasterPaddockList& Paddocks() { return FPaddocks; }
    const TMasterPaddockList& Paddocks() const { return FPaddocks; }
    // Streamed on its own: the record begins with its version.
    bool StandAlone() const { return FStandAlone; }
    void SetStandAlone(bool Value) { FStandAlone = Value; }

    // No events and no master paddocks.
    void Clear();
    // Every paddock cover as a line "date,paddock,area,cover" under a header
    // line, in the ANSI code page (Windows-1252) with "?" for a character it
    // lacks; EInOutError when the file cannot be written, the old file then
    // untouched.
    void Export(const QString& FileName);

    // [Stand-alone: the version, 16-bit, refused when newer than this
    // program's.] The master paddocks, then the events, the empty ones
    // purged before writing.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TCoverEventList FEvents;
    TMasterPaddockList FPaddocks;
    bool FStandAlone = false;
};
