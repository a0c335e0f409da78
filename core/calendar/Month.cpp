/*
 * Turns a month code of the form year * 100 + month, with an optional sub-code for a third of the
 * month, into dates, lengths and captions, and maps dates to plot positions and back. Dates and
 * captions rest on StartDate, so a code that names no month makes them raise. The list owns its
 * months and its look-ups need them in date order, as they test the first start and the last end
 * before walking from the front. Without a calendar the run, era and expansion methods fall back
 * to 0, meNone or false.
 */
#include "core/calendar/Month.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"

#include <cmath>

int TMonth::Year() const
{
    return YearOfCode(Code());
}

// Works on FCode, not Code(), so the month part survives while the month is null: 202403 with year
// 2025 becomes 202503.
void TMonth::SetYear(int Value)
{
    FCode = Value * 100 + MonthOfCode(FCode);
}

int TMonth::Month() const
{
    return MonthOfCode(Code());
}

void TMonth::SetMonth(int Value)
{
    FCode = YearOfCode(FCode) * 100 + Value;
}

int TMonth::NextCode() const
{
    return NextMonthCode(Code());
}

int TMonth::PrevCode() const
{
    return PrevMonthCode(Code());
}

TDateTime TMonth::StartDate() const
{
    // Any sub-code other than 2 or 3 starts on day 1, so a whole month and its first third share a
    // start date.
    const int day = FSubCode == 2 ? 11 : FSubCode == 3 ? 21 : 1;
    return EncodeDate(Year(), Month(), day);
}

int TMonth::Days() const
{
    if (FSubCode == 1 || FSubCode == 2)
        return 10;
    const int days = DaysInMonth(Year(), Month());
    // The last third takes what the first two leave: 11 days of a 31-day month, 8 of a 28-day
    // February.
    return FSubCode == 3 ? days - 20 : days;
}

TDateTime TMonth::MidDate() const
{
    return EncodeDate(Year(), Month(), 16);
}

int TMonth::DaysSinceRunStart() const
{
    if (!FCal)
        return 0;
    return static_cast<int>(std::nearbyint(StartDate() - FCal->Run().StartDate()));
}

// Counts from 0: 1 January gives 0 and 1 February gives 31.
int TMonth::DayNumber() const
{
    return static_cast<int>(std::nearbyint(StartDate() - EncodeDate(Year(), 1, 1)));
}

int TMonth::JulJunYear() const
{
    return Month() >= 7 ? Year() + 1 : Year();
}

int TMonth::CurrentMonthCode() const
{
    return FCal ? FCal->Current1Code() : 0;
}

TMonthEra TMonth::Era() const
{
    const int current = CurrentMonthCode();
    // Tested first, as any real code is above 0 and would otherwise count as future.
    if (current == 0)
        return meNone;
    if (Code() < current)
        return mePast;
    return Code() == current ? mePresent : meFuture;
}

bool TMonth::Expanded() const
{
    return FCal && FCal->Expanded(Code());
}

void TMonth::SetExpanded(bool Value)
{
    if (FCal)
        FCal->SetExpanded(Code(), Value);
}

bool TMonth::FallsWithin(TDateTime Date1, TDateTime Date2) const
{
    const TDateTime start = StartDate();
    const TDateTime end = EndDate();
    // The two dates may come in either order: the month lies outside the span only when it starts
    // after both or ends before both.
    return !((start > Date1 && start > Date2) || (end < Date1 && end < Date2));
}

// Runs from 0 on the first day to 1 on the last, so the 16th of a 31-day month gives 15 / 30 =
// 0.5. Dates outside the month are not clamped.
float TMonth::Proportion(TDateTime Date) const
{
    return static_cast<float>((Date - StartDate()) / (Days() - 1));
}

QString TMonth::AsString0() const
{
    return FormatDateTime(QStringLiteral("mmmm yy"), StartDate());
}

QString TMonth::AsString1() const
{
    return FormatDateTime(QStringLiteral("mmmm"), StartDate());
}

QString TMonth::AsString2() const
{
    return FormatDateTime(QStringLiteral("mmmm yyyy"), StartDate());
}

QString TMonth::AsString3() const
{
    return FormatDateTime(QStringLiteral("mmm yy"), StartDate());
}

QString TMonth::StartCaption() const
{
    return FormatDateTime(QStringLiteral("d mmm"), StartDate());
}

QString TMonth::EndCaption() const
{
    return FormatDateTime(QStringLiteral("d mmm"), EndDate());
}

TMonth* TMonthList::Add()
{
    FList.push_back(std::make_unique<TMonth>(this, FCal));
    return FList.back().get();
}

TMonth* TMonthList::MonthByCode(int Code) const
{
    if (FList.empty())
        return nullptr;
    // In a list of whole months the code's place follows from the first code.
    const int guess = MonthCodeDiff(FList.front()->Code(), Code);
    // The guess is only a hint, as each month split into thirds shifts the later ones. It is taken
    // when the code matches and the entry before has another code, so that the first third is
    // returned; otherwise the scan below decides.
    if (guess >= 0 && guess < Count()) {
        TMonth* month = FList[static_cast<std::size_t>(guess)].get();
        if (month->Code() == Code &&
            (guess == 0 || FList[static_cast<std::size_t>(guess - 1)]->Code() != Code))
            return month;
    }
    for (const auto& month : FList)
        if (month->Code() == Code)
            return month.get();
    return nullptr;
}

TMonth* TMonthList::MonthByDate(TDateTime Date) const
{
    if (FList.empty())
        return nullptr;
    // EndDate is midnight of the last day, so the time of day is dropped to keep that day's
    // afternoon inside its month.
    const double day = std::trunc(Date);
    if (day < FList.front()->StartDate() || day > FList.back()->EndDate())
        return nullptr;
    for (const auto& month : FList)
        if (month->StartDate() <= day && day <= month->EndDate())
            return month.get();
    return nullptr;
}

TMonth* TMonthList::MonthByDay(int Day) const
{
    if (FList.empty())
        return nullptr;
    return MonthByDate(FList.front()->StartDate() + Day);
}

double TMonthList::TotalWidth() const
{
    double total = 0;
    for (const auto& month : FList)
        total += month->Width();
    return total;
}

double TMonthList::WidthByDate(TDateTime Date) const
{
    if (FList.empty())
        return 0;
    const double day = std::trunc(Date);
    if (day < FList.front()->StartDate())
        return 0;
    if (day > FList.back()->EndDate())
        return TotalWidth();
    double sum = 0;
    for (const auto& month : FList) {
        const TDateTime start = month->StartDate();
        // With January whole and February in thirds, 16 February lies at 1.0 + 0.7 + 5 / 10 * 0.7
        // = 2.05.
        if (start <= day && day <= month->EndDate())
            return sum + (day - start) / month->Days() * month->Width();
        sum += month->Width();
    }
    return sum;
}

double TMonthList::WidthByDay(int Day) const
{
    if (FList.empty())
        return 0;
    return WidthByDate(FList.front()->StartDate() + Day);
}

TDateTime TMonthList::DateByWidth(double Width) const
{
    if (FList.empty())
        return 0;
    if (Width < 0)
        return FList.front()->StartDate();
    if (Width > TotalWidth())
        return FList.back()->EndDate();
    double sum = 0;
    for (const auto& month : FList) {
        // A position on a boundary goes to the earlier month, whose start plus all its days is the
        // same moment as the next month's start.
        if (sum <= Width && Width <= sum + month->Width())
            return month->StartDate() + month->Days() * (Width - sum) / month->Width();
        sum += month->Width();
    }
    return FList.back()->EndDate();
}
