#pragma once

#include "core/calendar/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

class TCalendar;
class TMonthList;

// Where a month lies against the calendar's current month.
enum TMonthEra
{
    meNone, // the calendar has no current month
    mePast,
    mePresent,
    meFuture
};

// One month of a month list, or one third of it (sub-code 1 to 3), with its
// dates, captions and plot width. Valid until its list is next rebuilt.
class TMonth
{
public:
    TMonth(TMonthList* AParent, TCalendar* ACal) : FCal(ACal), FParent(AParent) {}

    TCalendar* Cal() const { return FCal; }
    TMonthList* Parent() const { return FParent; }

    // Code, year and month read 0 while the month is null.
    int Code() const { return FIsNull ? 0 : FCode; }
    void SetCode(int Value) { FCode = Value; }
    int SubCode() const { return FSubCode; }
    void SetSubCode(int Value) { FSubCode = Value; }
    int Year() const;
    void SetYear(int Value);
    int Month() const;
    void SetMonth(int Value);
    bool IsNull() const { return FIsNull; }
    void SetIsNull(bool Value) { FIsNull = Value; }
    // A plot position kept for the views; the model never sets it.
    float CumWidth() const { return FCumWidth; }
    void SetCumWidth(float Value) { FCumWidth = Value; }

    int NextCode() const;
    int PrevCode() const;

    // The first day: day 1, 11 or 21 for the thirds. EConvertError when the
    // code names no month.
    TDateTime StartDate() const;
    // Days in the month; 10 for the first and second thirds, the rest of the
    // month for the last.
    int Days() const;
    TDateTime EndDate() const { return StartDate() + Days() - 1; }
    int StartDateInt() const { return static_cast<int>(StartDate()); }
    int EndDateInt() const { return static_cast<int>(EndDate()); }
    // The 16th of the month, whatever the sub-code.
    TDateTime MidDate() const;
    // Days from the start of the calendar's run to StartDate.
    int DaysSinceRunStart() const;
    // Days from 1 January of the month's year to StartDate.
    int DayNumber() const;
    // The July-to-June season year, named by the year in which it ends.
    int JulJunYear() const;

    // The calendar's current month code (0 when none).
    int CurrentMonthCode() const;
    bool IsPast() const { return Code() < CurrentMonthCode(); }
    bool IsCurrent() const { return Code() == CurrentMonthCode(); }
    bool IsFuture() const { return Code() > CurrentMonthCode(); }
    TMonthEra Era() const;

    // Shown split into thirds: the calendar's flag for the code.
    bool Expanded() const;
    void SetExpanded(bool Value);
    // Plot width: 1 for a whole month, 0.7 for a third.
    double Width() const { return FSubCode == 0 ? 1.0 : 0.7; }

    bool InMonth(TDateTime Date) const { return StartDate() <= Date && Date <= EndDate(); }
    // The month and the span between the two dates overlap.
    bool FallsWithin(TDateTime Date1, TDateTime Date2) const;
    // (Date - StartDate) / (Days - 1).
    float Proportion(TDateTime Date) const;

    // Captions in the user's locale: "mmmm yy", "mmmm", "mmmm yyyy" and
    // "mmm yy" of StartDate; "d mmm" of StartDate and EndDate.
    QString AsString0() const;
    QString AsString1() const;
    QString AsString2() const;
    QString AsString3() const;
    QString LongCaption() const { return AsString0(); }
    QString ShortCaption() const { return AsString3(); }
    QString StartCaption() const;
    QString EndCaption() const;
    // The first character of ShortCaption: column heads of month grids.
    QString Initial() const { return ShortCaption().left(1); }
    // A blank before AsString3, so that spreadsheets keep it as text.
    QString AsExcelString() const { return QStringLiteral(" ") + AsString3(); }

private:
    TCalendar* FCal;
    TMonthList* FParent;
    int FCode = 0;
    int FSubCode = 0;
    float FCumWidth = 0;
    bool FIsNull = false;
};

// An ordered list of months and thirds, owning them, with the mapping between
// dates and plot positions.
class TMonthList
{
public:
    explicit TMonthList(TCalendar* ACal = nullptr) : FCal(ACal) {}
    TMonthList(const TMonthList&) = delete;
    TMonthList& operator=(const TMonthList&) = delete;

    TCalendar* Cal() const { return FCal; }
    // A new month at the end, with the list's calendar.
    TMonth* Add();
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0 to Count - 1.
    TMonth* Months(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // nullptr when the list is empty.
    TMonth* First() const { return FList.empty() ? nullptr : FList.front().get(); }
    TMonth* Last() const { return FList.empty() ? nullptr : FList.back().get(); }

    // The first month with the code, whatever its sub-code; nullptr if none.
    TMonth* MonthByCode(int Code) const;
    // The first month that holds the day of Date; nullptr outside the list.
    TMonth* MonthByDate(TDateTime Date) const;
    // MonthByDate of the first month's start + Day.
    TMonth* MonthByDay(int Day) const;

    double TotalWidth() const;
    // The plot position of a day: 0 before the first month, TotalWidth after
    // the last, else the widths of the months before it and the part of its
    // own month's width that lies before it.
    double WidthByDate(TDateTime Date) const;
    double WidthByDay(int Day) const;
    // The date (with a fraction) at a plot position; the first start below 0
    // and the last end beyond TotalWidth.
    TDateTime DateByWidth(double Width) const;

    // False when the owner must rebuild the list before use.
    bool Intact() const { return FIntact; }
    void SetIntact(bool Value) { FIntact = Value; }

private:
    std::vector<std::unique_ptr<TMonth>> FList;
    TCalendar* FCal;
    bool FIntact = false;
};
