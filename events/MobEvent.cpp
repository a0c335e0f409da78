/*
 * Holds what all kinds of mob event share: date, run-time UID, place in the farm year and within
 * the day, list texts and the leading part of the file record. Date changes meet in SetEventDate,
 * which also settles the UID and the null flag, while ReadStream writes the date field directly.
 * Questions about the farm year go through Run and Calendar and so need an event inside a farm;
 * List and Mob may give nullptr, which their callers here test for.
 */
#include "events/MobEvent.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/EventList.h"
#include "finance/Price.h"
#include "finance/StockPrices.h"
#include "livestock/Mob.h"

#include <cmath>
#include <stdexcept>

namespace {

// The one counter of run-time identifiers, 1 for the first event made.
std::int32_t NextEventUID = 1;

std::int32_t DrawEventUID()
{
    return NextEventUID++;
}

// The dates a stored event may carry: the years 100 to 9999.
constexpr TDateTime FirstEventDate = -657434; // 1 January 100
constexpr TDateTime LastEventDate = 2958465;  // 31 December 9999

} // namespace

// TMobSubEvent

TMobSubEvent::TMobSubEvent()
{
    FHistPre.SetDiscrete(true);
    FHistPost.SetDiscrete(true);
}

// TMobEvent

TMobEvent::TMobEvent(TUndoObject* AParent)
    : TFarmObject(AParent), FComment(this), FEventDate(this), FIsNull(this), FPermanent(this), FSystem(this),
      FUID(this), FQORID(this), FCRS(this), FSortIndex(this)
{
    TSuppressScope quiet(*this);
    FUID.SetValue(DrawEventUID());
}

void TMobEvent::SetEventDate(TDateTime Value)
{
    // Compares with the old date, so it must run before the field is written. A date of 0 counts
    // as undated: the first dating keeps the UID drawn in the constructor.
    if (EventDate() != Value && EventDate() != 0)
        FUID.SetValue(DrawEventUID());
    FEventDate.SetValue(Value);
    // FTempDate starts at 0, so unless a TempDate was set, any date above 0 switches a null event
    // on. A date equal to TempDate leaves it null.
    if (IsNull() && Value > FTempDate)
        SetIsNull(false);
}

TEventList* TMobEvent::List() const
{
    return dynamic_cast<TEventList*>(Parent());
}

TMob* TMobEvent::Mob()
{
    return Ancestor<TMob>();
}

TStockPriceClass* TMobEvent::FindPriceClass(bool Works)
{
    TMob* mob = Mob();
    TPlan* plan = GetPlanOf(this);
    TPrice* schedule = plan ? plan->Schedule() : nullptr;
    if (!mob || !schedule)
        return nullptr;
    return schedule->StockPrices().FindClass(mob->Sex(), mob->AgeByDate(EventDate()),
                                             mob->GetAgeClass(MonthCode()), Works);
}

TCalendar& TMobEvent::Calendar()
{
    TCalendar* cal = Cal();
    if (!cal)
        throw std::logic_error("a mob event outside every farm has no calendar");
    return *cal;
}

const TMonthRange& TMobEvent::Run()
{
    return Calendar().Run();
}

int TMobEvent::EventDay() const
{
    return DateOf(EventDate()).day();
}

int TMobEvent::EventMonth() const
{
    return DateOf(EventDate()).month();
}

int TMobEvent::MonthCode() const
{
    return DateToMonthCode(EventDate());
}

int TMobEvent::EventHalfMonth() const
{
    return 2 * EventMonth() - (EventDay() <= 15 ? 1 : 0);
}

int TMobEvent::NearestHalfMonth()
{
    const int month = EventMonth();
    const int day = EventDay();
    // The farm year's last calendar month: the one before the run's first.
    const int lastMonth = (Run().StartMonth() + 10) % 12 + 1;
    // Starts from the month's second half and moves by one at most: 5 March gives 5, 10 March 6
    // and 25 March 7, the first half of April. In a run starting in July lastMonth is (7 + 10) %
    // 12 + 1 = 6, so 25 June stays at 12.
    int result = 2 * month;
    if (day <= 7)
        --result;
    else if (day >= 23 && month != lastMonth)
        ++result;
    // In that same run 25 December reaches 24 + 1 = 25 and wraps to 1, the first half of January.
    return result > 24 ? 1 : result;
}

TMobEvent::TSubEvents& TMobEvent::SubEvents()
{
    if (!FSubEvents)
        FSubEvents = std::make_unique<TSubEvents>();
    return *FSubEvents;
}

TDateTime TMobEvent::DayAndMonthDate(int Day, int Month)
{
    const TMonthRange& run = Run();
    const int year = Month < run.StartMonth() ? run.Start1Year() + 1 : run.Start1Year();
    // The year must be settled first, since it decides the length of February: day 29 becomes 28
    // in 2014 but stays in 2016.
    const int last = DaysInMonth(year, Month);
    return EncodeDate(year, Month, last > 0 && Day > last ? last : Day);
}

void TMobEvent::SetDayAndMonth(int Day, int Month)
{
    SetEventDate(DayAndMonthDate(Day, Month));
}

void TMobEvent::EnsureDateIsWithinCurrentYear()
{
    const TMonthRange& run = Run();
    if (run.DateInRange(EventDate()))
        return;
    const QDate date = DateOf(EventDate());
    // 29 February travels as the 28th, because the run's first year may lack that day; it is put
    // back once the final year is known.
    const bool leapDay = date.month() == 2 && date.day() == 29;
    TDateTime moved = EncodeDate(run.Start1Year(), date.month(), leapDay ? 28 : date.day());
    // With a run starting in July 2015, 29 February 2020 is tried as 28 February 2015, which is
    // too early, moves on to 28 February 2016 and ends as the 29th, 2016 being a leap year.
    if (moved < run.StartDate())
        moved = IncMonth(moved, 12);
    if (leapDay && QDate::isLeapYear(DateOf(moved).year()))
        moved += 1;
    // Through the virtual setter, so that the event takes a new UID and a kind's own answer to a
    // new date runs, as in TAcquire.
    SetEventDate(moved);
}

bool TMobEvent::Prior()
{
    return EventDate() < Run().StartDate();
}

bool TMobEvent::IsPast()
{
    const int current = Calendar().Current1Code();
    return current >= 1 && MonthCode() < current;
}

bool TMobEvent::IsFuture()
{
    return MonthCode() > Calendar().Current1Code();
}

TMonthEra TMobEvent::Era()
{
    return Calendar().EraByCode(MonthCode());
}

QString TMobEvent::DateAsString() const
{
    return FormatDateTime(QStringLiteral("dd mmm"), EventDate());
}

QString TMobEvent::DateYearAsString() const
{
    return FormatDateTime(QStringLiteral("dd mmm yy"), EventDate());
}

QString TMobEvent::YearAsString() const
{
    return FormatDateTime(QStringLiteral("yy"), EventDate());
}

QString TMobEvent::DatedCaption()
{
    return DateYearAsString() + QStringLiteral("  ") + Caption();
}

QString TMobEvent::DatedShortCaption()
{
    return DateYearAsString() + QLatin1Char(' ') + ShortCaption();
}

QString TMobEvent::DatedCaptionWithMob()
{
    TMob* mob = Mob();
    return DateYearAsString() + QStringLiteral(" : ") + Caption() + QStringLiteral(" : ") +
           (mob ? mob->Name() : QString());
}

QString TMobEvent::CommentText() const
{
    QString text = Comment();
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    // Measured after the line breaks are gone. Texts of 51 or 52 characters stay whole, as the cut
    // form is itself 50 + 3 = 53 long.
    if (text.size() > 52)
        text = text.left(50) + QStringLiteral("...");
    return text;
}

int TMobEvent::SortOrder1() const
{
    return !QORID().isEmpty() || FCRS.Any() ? 1000 : SortOrder();
}

bool TMobEvent::CanSortBack() const
{
    const TEventList* list = List();
    if (!list)
        return false;
    const TEventSet& all = list->All();
    const int index = all.IndexOf(this);
    return index > 0 && all.Events(index - 1)->DateInt() == DateInt();
}

bool TMobEvent::CanSortFwd() const
{
    const TEventList* list = List();
    if (!list)
        return false;
    const TEventSet& all = list->All();
    const int index = all.IndexOf(this);
    // The test for 0 or more matters: an index of -1 would pass the upper bound and compare the
    // event with the first one of the set.
    return index >= 0 && index + 1 < all.Count() && all.Events(index + 1)->DateInt() == DateInt();
}

bool TMobEvent::IsCurrent() const
{
    const TEventList* list = List();
    return list && list->CurrentEvent() == this;
}

void TMobEvent::SetIsCurrent(bool Value)
{
    if (TEventList* list = List(); list && Value)
        list->SetCurrentEvent(this);
}

bool TMobEvent::CRSUpdateable() const
{
    return EventType() == etSale || EventType() == etPurchase;
}

bool TMobEvent::TarnwickUpdateable() const
{
    switch (EventType()) {
    case etSale:
    case etPurchase:
    case etShear:
    case etDeath:
    case etTransferOut:
    case etTransferIn:
    case etVelvet:
    case etAdjust:
    case etLost:
    case etFound:
    case etBirth4:
        return true;
    default:
        return false;
    }
}

void TMobEvent::ReadStream(TStream& Stream)
{
    const int version = ReadingFileVersion;
    if (version > 6302)
        ReadUniqueID(Stream);
    TFarmObject::ReadStream(Stream);
    // The date is taken as stored: reading is no move of the event.
    if (version >= 6118) {
        const TDateTime date = Stream.ReadDate();
        // NaN compares false with both limits and would pass the range tests alone, hence
        // isfinite.
        if (!std::isfinite(date) || date < FirstEventDate || date > LastEventDate)
            TStream::Damaged(QStringLiteral("an event's date lies outside the years 100 to 9999"));
        FEventDate.SetValue(date);
    } else {
        const int day = Stream.ReadByte();
        const int month = Stream.ReadByte();
        if (day > 31 || month > 12)
            TStream::Damaged(QStringLiteral("an event is dated on day %1 of month %2").arg(day).arg(month));
        // A 0 for day or month puts the event on the run's start. Both branches ask for Run, so an
        // event from such a file must already stand in its farm when it is read.
        FEventDate.SetValue(day == 0 || month == 0 ? Run().StartDate() : DayAndMonthDate(day, month));
    }
    FSystem.ReadStream(Stream);
    // Emptied first because files below 6381 bring no QORID, just four bytes to step over;
    // WriteStream fills that place with a 32-bit 0 in the 6371 form.
    FQORID.SetValue(QString());
    if (version >= 6381)
        FQORID.ReadStream(Stream);
    else
        Stream.Skip(4);
    if (version > 5602)
        FComment.ReadStream(Stream);
    if (version > 6388)
        FSortIndex.ReadStream(Stream);
    if (version > 6389)
        FPermanent.ReadStream(Stream);
    if (version > 6405)
        FCRS.ReadStream(Stream);
}

void TMobEvent::WriteStream(TStream& Stream)
{
    WriteUniqueID(Stream);
    TFarmObject::WriteStream(Stream);
    FEventDate.WriteStream(Stream);
    FSystem.WriteStream(Stream);
    if (SaveAs6371)
        Stream.WriteInt32(0);
    else
        FQORID.WriteStream(Stream);
    Stream.WriteString(StoredComment());
    // ReadStream expects these two only above 6388 and 6389, so in the 6371 form they would shift
    // everything after them.
    if (!SaveAs6371) {
        FSortIndex.WriteStream(Stream);
        FPermanent.WriteStream(Stream);
    }
    if (!SaveAs645)
        FCRS.WriteStream(Stream);
}
