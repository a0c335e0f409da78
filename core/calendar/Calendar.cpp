/*
 * Ties together the months the model runs, the months the views show and the current month.
 * Questions about dates are answered from the run range: RunMonthEnd turns a month index into a
 * date, and the tests for years and extensions compare with it. Changes that concern both ranges,
 * such as a new split into thirds or a load, end by touching both.
 */
#include "core/calendar/Calendar.h"

#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/stream/Stream.h"

#include <cmath>

TCalendar::TCalendar(TUndoObject* AParent)
    : TUndoObject(AParent), FDisplay(this), FRun(this), FCurrent1Code(this), FExpanded(nullptr)
{}

void TCalendar::SetExpanded(int Code, bool Value)
{
    if (Expanded(Code) == Value)
        return;
    // The flags are kept outside the ranges, so both have to be told. Setting the value a month
    // already has returns above and touches neither.
    FExpanded.SetByCode(Code, Value);
    FDisplay.TouchSubMonths();
    FRun.TouchSubMonths();
}

TMonthEra TCalendar::EraByCode(int Code) const
{
    const int current = Current1Code();
    if (Code < current)
        return mePast;
    return Code == current ? mePresent : meFuture;
}

TDateTime TCalendar::RunMonthEnd(int Index) const
{
    return MonthEndDate(AddMonthsToCode(FRun.Start1Code(), Index));
}

bool TCalendar::InFirstYear(TDateTime Date) const
{
    return FRun.StartDate() <= Date && Date <= RunMonthEnd(11);
}

bool TCalendar::InSecondYear(TDateTime Date) const
{
    return RunMonthEnd(11) < Date && Date <= FRun.EndDate();
}

bool TCalendar::InExtendedPart(int Months, TDateTime Date) const
{
    // With 24 months in the run and Months 12 the index is 11, so the part begins after the
    // twelfth month.
    return RunMonthEnd(FRun.Count() - Months - 1) < Date && Date <= FRun.EndDate();
}

int TCalendar::ExtendMonths(TDateTime Date) const
{
    const TDateTime firstYearEnd = RunMonthEnd(11);
    const TDateTime runEnd = FRun.EndDate();
    TDateTime moved = Date;
    // In a run from July 2010 to June 2012, 15 March 2011 moves to 15 March 2012. That is 366
    // days, and 366 / 30.4 = 12.04 rounds to 12. In a run of only 12 months the second loop takes
    // the date back again, which gives 0.
    while (firstYearEnd >= moved)
        moved = IncMonth(moved, 12);
    while (moved > runEnd)
        moved = IncMonth(moved, -12);
    return static_cast<int>(std::nearbyint((moved - Date) / 30.4));
}

int TCalendar::MonthsBetweenCodes(int Code1, int Code2) const
{
    return MonthCodeDiff(Code1, Code2);
}

QString TCalendar::CurrentMonthAs(const QString& Pattern) const
{
    const int code = Current1Code();
    // Without a current month the code is 0, which has no month to format.
    if (!IsValidMonthCode(code) || YearOfCode(code) == 0)
        return {};
    return FormatDateTime(Pattern, MonthStartDate(code));
}

QString TCalendar::CurrentMonthAsString0() const
{
    return CurrentMonthAs(QStringLiteral("mmmm yy"));
}

QString TCalendar::CurrentMonthAsString2() const
{
    return CurrentMonthAs(QStringLiteral("mmmm yyyy"));
}

void TCalendar::SetToDefault()
{
    FDisplay.Clear();
    FRun.Clear();
    SetCurrent1Code(0);
}

void TCalendar::Standardise()
{
    FRun.SetCount(12);
    FDisplay.SetCount(12);
    FDisplay.SetStart1Code(FRun.Start1Code());
}

void TCalendar::EnsureValidStartYear()
{
    FDisplay.EnsureValidStartYear();
    FRun.EnsureValidStartYear();
}

void TCalendar::TouchAll()
{
    FDisplay.Touch();
    FRun.Touch();
}

void TCalendar::ReadStream(TStream& Stream)
{
    const std::int32_t current = Stream.ReadInt32();
    // Checked before it is stored; 0 passes because it stands for no current month.
    if (current != 0 && !IsValidMonthCode(current))
        TStream::Damaged(QStringLiteral("the current month has the month code %1").arg(current));
    FCurrent1Code.SetValue(current);
    FDisplay.ReadStream(Stream);
    FRun.ReadStream(Stream);
    TouchAll();
}

void TCalendar::WriteStream(TStream& Stream)
{
    FCurrent1Code.WriteStream(Stream);
    FDisplay.WriteStream(Stream);
    FRun.WriteStream(Stream);
}

void TCalendar::Purge(TDateTime Before)
{
    TUndoObject::Purge(Before);
    // The expansion flags have no parent, so that they are never undone;
    // purging keeps their few creation records from piling up.
    FExpanded.Purge(Before);
}
