#pragma once

#include "core/calendar/Month.h"
#include "core/undo/FarmObject.h"
#include "events/CRSEvent.h"
#include "events/MobEventType.h"
#include "livestock/Hist.h"

#include <cstdint>
#include <memory>

class TCalendar;
class TEventList;
class TMob;
class TMonthRange;
class TStockPriceClass;

// The live-weight distributions of one age part of a mob just before and
// just after an event, as the mob run leaves them.
class TMobSubEvent
{
public:
    TMobSubEvent();

    THist& HistPre() { return FHistPre; }
    THist& HistPost() { return FHistPost; }
    float MeanPre() const { return FMeanPre; }
    void SetMeanPre(float Value) { FMeanPre = Value; }
    float MeanPost() const { return FMeanPost; }
    void SetMeanPost(float Value) { FMeanPost = Value; }

private:
    THist FHistPre;
    THist FHistPost;
    float FMeanPre = 0;
    float FMeanPost = 0;
};

// Something dated that happens to a mob: the base of every event kind. An
// event lives in its mob's event list, which owns it.
//
// An event has two identifiers: the stored unique ID, by which the file
// refers to it, and the run-time UID, which orders events of one day and kind
// and links the system's own events to their months and matings. UIDs come
// from one counter for the whole program; an event takes a new one when it
// is made and whenever a dated event moves to another date, so that a moved
// event is a new one to whatever held its old UID.
class TMobEvent : public TFarmObject
{
public:
    explicit TMobEvent(TUndoObject* AParent = nullptr);

    // The event does something; one that does not is dropped after a read.
    virtual bool Any() const = 0;
    // The short text of event lists: "Sell 20".
    QString Caption() override = 0;
    // The kind of event: "Sale".
    virtual QString Description() const = 0;
    virtual TMobEventType EventType() const = 0;
    // The event's code in the client's stock recording system.
    virtual int QORCode() const { return 0; }
    virtual QString ShortCaption() { return Caption(); }
    // The place of this kind of event among the events of one day.
    virtual int SortOrder() const = 0;
    // A dated event moved to another date takes a new UID; a null event
    // dated after TempDate is switched on.
    virtual void SetEventDate(TDateTime Value);

    bool CanDelete() override { return FCanDelete1; }
    // The list calls it just before it deletes the event; events linked to
    // events of other mobs let go of them here.
    virtual void AboutToBeDeleted() {}
    QChar Code() const override { return QLatin1Char('T'); }

    // The list that holds the event and the mob that holds the list; nullptr
    // for an event outside them.
    TEventList* List() const;
    TMob* Mob();
    // The class of the plan's price schedule for the mob's sex, its age class
    // in the event's month and its age on the event's date, sold to the
    // works or as store stock; nullptr outside a plan or mob, without a
    // schedule, or when no class fits.
    TStockPriceClass* FindPriceClass(bool Works);

    TDateTime EventDate() const { return FEventDate.Value(); }
    int DateInt() const { return static_cast<int>(EventDate()); }
    int EventDay() const;
    int EventMonth() const;
    int MonthCode() const;
    // 2 x month - 1 for days 1 to 15, 2 x month for the rest.
    int EventHalfMonth() const;
    // The half-month whose first day lies nearest the date; the end of the
    // farm year's last month stays in that month's second half.
    int NearestHalfMonth();
    // The day and month in the run's first year, or in the next year for a
    // month before the run's first month. A day past the month's end is its
    // last day.
    void SetDayAndMonth(int Day, int Month);
    // Brings a date outside the run into the run's first twelve months, on
    // the same day and month (29 February only in a leap year).
    void EnsureDateIsWithinCurrentYear();

    // Before the run's first month.
    bool Prior();
    // Before the calendar's current month, when there is one.
    bool IsPast();
    bool IsFuture();
    TMonthEra Era();

    // "dd mmm", "dd mmm yy", "yy".
    QString DateAsString() const;
    QString DateYearAsString() const;
    QString YearAsString() const;
    // "10 Mar 13  Sell 20", "10 Mar 13 Sell 20", "10 Mar 13 : Sell 20 : Ewes".
    QString DatedCaption();
    QString DatedShortCaption();
    QString DatedCaptionWithMob();
    // The comment on one line, cut to 50 characters and "..." when longer
    // than 52.
    QString CommentText() const;

    // The place among the events of one day: imported events after every
    // ordinary kind, before the month's close.
    int SortOrder1() const;
    int SortIndex() const { return FSortIndex.Value(); }
    void SetSortIndex(int Value) { FSortIndex.SetValue(Value); }
    int SortTemp() const { return FSortTemp; }
    void SetSortTemp(int Value) { FSortTemp = Value; }
    // Another event of the same day stands before (after) this one in the
    // list's whole-run set.
    bool CanSortBack() const;
    bool CanSortFwd() const;

    // The event selected in its list; setting false does nothing.
    bool IsCurrent() const;
    void SetIsCurrent(bool Value);

    bool CRSUpdateable() const;
    bool TarnwickUpdateable() const;

    bool CanDelete1() const { return FCanDelete1; }
    void SetCanDelete1(bool Value) { FCanDelete1 = Value; }
    bool CanEdit() const { return FCanEdit; }
    void SetCanEdit(bool Value) { FCanEdit = Value; }
    QString Comment() const { return FComment.Value(); }
    void SetComment(const QString& Value) { FComment.SetValue(Value); }
    // The comment a farm file gives back for Text as this event's comment:
    // Text, unless the record keeps a mark of its own at the comment's head
    // (TDisposeEvent).
    virtual QString CommentAsKept(const QString& Text) { return Text; }
    bool IsNull() const { return FIsNull.Value(); }
    void SetIsNull(bool Value) { FIsNull.SetValue(Value); }
    bool Permanent() const { return FPermanent.Value(); }
    void SetPermanent(bool Value) { FPermanent.SetValue(Value); }
    bool System() const { return FSystem.Value(); }
    void SetSystem(bool Value) { FSystem.SetValue(Value); }
    QString QORID() const { return FQORID.Value(); }
    void SetQORID(const QString& Value) { FQORID.SetValue(Value); }
    TCRSEvent& CRS() { return FCRS; }
    const TCRSEvent& CRS() const { return FCRS; }
    std::int32_t UID() const { return FUID.Value(); }

    bool Marked() const { return FMarked; }
    void SetMarked(bool Value) { FMarked = Value; }
    bool Processed() const { return FProcessed; }
    void SetProcessed(bool Value) { FProcessed = Value; }
    bool Temporary() const { return FTemporary; }
    void SetTemporary(bool Value) { FTemporary = Value; }
    std::uint8_t TempByte() const { return FTempByte; }
    void SetTempByte(std::uint8_t Value) { FTempByte = Value; }
    TDateTime TempDate() const { return FTempDate; }
    void SetTempDate(TDateTime Value) { FTempDate = Value; }

    // Made on the first call: most events of a farm just read are never
    // reached by a run, and the four histograms are a third of an event.
    TMobSubEvent& Main() { return SubEvents().Main; }
    TMobSubEvent& Lamb() { return SubEvents().Lamb; }

    // The record every event begins with; the kinds add their fields after
    // it. An impossible date or a day or month byte out of range is refused
    // as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    // The comment as the record holds it; a kind that carries a mark in it
    // adds the mark here, leaving the event's own comment as the user wrote
    // it.
    virtual QString StoredComment() const { return Comment(); }
    // The farm's calendar; std::logic_error for an event outside every farm.
    TCalendar& Calendar();
    const TMonthRange& Run();

private:
    struct TSubEvents : TPooledRecord
    {
        TMobSubEvent Main;
        TMobSubEvent Lamb;
    };

    // The day and month in the run's first year, or in the next.
    TDateTime DayAndMonthDate(int Day, int Month);
    TSubEvents& SubEvents();

    bool FCanDelete1 = true;
    bool FCanEdit = true;
    TUndoString FComment;
    TUndoDate FEventDate;
    TUndoBoolean FIsNull;
    TUndoBoolean FPermanent;
    TUndoBoolean FSystem;
    bool FMarked = false;
    bool FProcessed = false;
    bool FTemporary = false;
    TUndoInteger FUID;
    TUndoString FQORID;
    TCRSEvent FCRS;
    TUndoInteger FSortIndex;
    int FSortTemp = 0;
    std::uint8_t FTempByte = 0;
    TDateTime FTempDate = 0;
    std::unique_ptr<TSubEvents> FSubEvents;
};
