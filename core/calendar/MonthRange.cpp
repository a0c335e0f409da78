/*
 * Keeps a run of months as two undoable values, the first code and the count, and derives
 * everything else from them. The two month lists are caches: Touch marks them stale, and Months
 * and SubMonths rebuild them when next asked. Whatever changes the count or the first code must
 * therefore end in Touch.
 */
#include "core/calendar/MonthRange.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// A pointer cast yields null on a wrong type, so the exception is thrown by hand; a null parent is
// allowed and means no calendar.
TCalendar* CalendarOf(TUndoObject* Parent)
{
    if (!Parent)
        return nullptr;
    auto* calendar = dynamic_cast<TCalendar*>(Parent);
    if (!calendar)
        throw std::bad_cast();
    return calendar;
}

} // namespace

// FCal is declared before the lists and so is set before they are constructed from it.
TMonthRange::TMonthRange(TUndoObject* AParent)
    : TUndoObject(AParent), FCal(CalendarOf(AParent)), FCount(this), FMonths(FCal), FSubMonths(FCal),
      FStart1Code(this)
{
    // Setting the defaults is no change of the owner's data.
    TSuppressScope quiet(*this);
    Clear();
}

void TMonthRange::Clear()
{
    SetStart1Code(DateOf(Now()).year() * 100 + 7);
    SetCount(12);
}

void TMonthRange::SetCount(int Value)
{
    if (Value == Count())
        return;
    FCount.SetValue(Value);
    Touch();
}

void TMonthRange::SetStart1Code(int Value)
{
    if (Value == Start1Code())
        return;
    FStart1Code.SetValue(Value);
    Touch();
}

int TMonthRange::Start1Month() const
{
    return MonthOfCode(Start1Code());
}

void TMonthRange::SetStart1Month(int Value)
{
    SetStart1Code(Start1Year() * 100 + Value);
}

int TMonthRange::Start1Year() const
{
    return YearOfCode(Start1Code());
}

void TMonthRange::SetStart1Year(int Value)
{
    SetStart1Code(Value * 100 + Start1Month());
}

int TMonthRange::LastCode() const
{
    // The first month counts itself: 12 months from 201207 end at 201306. A count of 0 gives the
    // month before the start.
    return AddMonthsToCode(Start1Code(), Count() - 1);
}

TMonthList& TMonthRange::Months() const
{
    if (!FMonths.Intact()) {
        FMonths.Clear();
        int code = Start1Code();
        for (int i = 0; i < Count(); ++i) {
            FMonths.Add()->SetCode(code);
            code = NextMonthCode(code);
        }
        FMonths.SetIntact(true);
        // The thirds are built from this list, so they go stale with it.
        FSubMonths.SetIntact(false);
    }
    return FMonths;
}

TMonthList& TMonthRange::SubMonths() const
{
    // Called before the flag below is tested, since a rebuild of the months clears that flag.
    const TMonthList& months = Months();
    if (!FSubMonths.Intact()) {
        FSubMonths.Clear();
        for (int i = 0; i < months.Count(); ++i) {
            const int code = months.Months(i)->Code();
            // Without a calendar no month is split.
            if (FCal && FCal->Expanded(code)) {
                for (int third = 1; third <= 3; ++third) {
                    TMonth* month = FSubMonths.Add();
                    month->SetCode(code);
                    month->SetSubCode(third);
                }
            } else {
                FSubMonths.Add()->SetCode(code);
            }
        }
        FSubMonths.SetIntact(true);
    }
    return FSubMonths;
}

TDateTime TMonthRange::StartDate() const
{
    return MonthStartDate(Start1Code());
}

TDateTime TMonthRange::EndDate() const
{
    return MonthEndDate(LastCode());
}

int TMonthRange::Days() const
{
    // Rounded before the cast, which would otherwise cut a difference just under a whole number
    // down by a day. Both ends count, and an empty range gives 0, its end being the day before its
    // start.
    return static_cast<int>(std::nearbyint(EndDate() - StartDate())) + 1;
}

QString TMonthRange::Caption() const
{
    const QString pattern = QStringLiteral("mmm yy");
    return FormatDateTime(pattern, StartDate()) + QStringLiteral(" - ") + FormatDateTime(pattern, EndDate());
}

TMonth* TMonthRange::CalMonths(int Month) const
{
    // With a first month of 7, month 9 is at index 2, and month 3 at -4 + 12 = 8.
    int index = Month - Start1Month();
    if (Month < Start1Month())
        index += 12;
    return Months().Months(index);
}

TDateTime TMonthRange::FirstByCalMonth(int Month) const
{
    const TMonthList& months = Months();
    for (int i = 0; i < months.Count(); ++i)
        if (months.Months(i)->Month() == Month)
            return months.Months(i)->StartDate();
    return StartDate();
}

TMonth* TMonthRange::SecondLastByCalMonth(int Month) const
{
    const TMonthList& months = Months();
    TMonth* found = nullptr;
    // Searches from the end, remembering the last match until an earlier one turns up. In 24
    // months from 201207, month 7 is found at 201307 and then returned as 201207.
    for (int i = months.Count() - 1; i >= 0; --i) {
        if (months.Months(i)->Month() != Month)
            continue;
        if (found)
            return months.Months(i);
        found = months.Months(i);
    }
    return found;
}

TDateTime TMonthRange::MakeInRange(TDateTime Date) const
{
    const QDate date = DateOf(Date);
    // With a start of 201207, a September date lands in 2012 and a March date in 2013. The count
    // plays no part, so a range shorter than twelve months may not hold the result.
    const int year = date.month() < Start1Month() ? Start1Year() + 1 : Start1Year();
    return EncodeDate(year, date.month(), std::min(date.day(), DaysInMonth(year, date.month())));
}

void TMonthRange::Move(int Months)
{
    int month = Start1Month() + Months;
    int year = Start1Year();
    // Carries whole years until the month is 1 to 12 again: 201207 moved by -8 has month -1, which
    // becomes 11 of 2011.
    while (month > 12) {
        month -= 12;
        ++year;
    }
    while (month <= 0) {
        month += 12;
        --year;
    }
    SetStart1Code(year * 100 + month);
}

void TMonthRange::EnsureValidStartYear()
{
    if (Start1Year() > 0)
        return;
    const QDate today = DateOf(Now());
    // A first month equal to today's month also goes to next year.
    SetStart1Year(Start1Month() < today.month() ? today.year() : today.year() + 1);
}

void TMonthRange::FillYears(std::vector<int>& List) const
{
    List.clear();
    const TMonthList& months = Months();
    for (int i = 0; i < months.Count(); ++i) {
        const int year = months.Months(i)->JulJunYear();
        // The search keeps the years in the order they first appear.
        if (std::find(List.begin(), List.end(), year) == List.end())
            List.push_back(year);
    }
}

void TMonthRange::Touch()
{
    FMonths.SetIntact(false);
    FSubMonths.SetIntact(false);
}

void TMonthRange::ReadStream(TStream& Stream)
{
    const std::int32_t count = Stream.ReadInt32();
    const std::int32_t start = Stream.ReadInt32();
    // Both numbers are checked before either is set, so a refused stream leaves the range as it
    // was. The start needs a real month because NextMonthCode wraps only at 12.
    if (count < 0 || count > MaxCount)
        TStream::Damaged(QStringLiteral("a range of months holds %1 months").arg(count));
    if (!IsValidMonthCode(start))
        TStream::Damaged(QStringLiteral("a range of months starts at month code %1").arg(start));
    SetCount(count);
    SetStart1Code(start);
    // The setters skip Touch when the value read equals the present one.
    Touch();
}

void TMonthRange::WriteStream(TStream& Stream)
{
    FCount.WriteStream(Stream);
    FStart1Code.WriteStream(Stream);
}

void TMonthRange::Undo(TDateTime BackTo)
{
    // The base class rolls the values back without going through the setters here, so the lists
    // have to be marked stale afterwards.
    TUndoObject::Undo(BackTo);
    Touch();
}
