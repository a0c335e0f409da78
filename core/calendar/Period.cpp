#include "core/calendar/Period.h"

#include <QDate>

#include <cmath>

namespace {

struct TYmd
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

TYmd Decode(TDateTime Value)
{
    TYmd ymd;
    DateOf(Value).getDate(&ymd.Year, &ymd.Month, &ymd.Day);
    return ymd;
}

} // namespace

int TPeriod::Year() const
{
    return Decode(FStartDate).Year;
}

int TPeriod::Month() const
{
    return Decode(FStartDate).Month;
}

int TPeriod::SubCode() const
{
    const int day = StartDay();
    return day <= 10 ? 1 : day <= 20 ? 2 : 3;
}

int TPeriod::StartDay() const
{
    return Decode(FStartDate).Day;
}

int TPeriod::EndDay() const
{
    return Decode(FEndDate).Day;
}

int TPeriod::DayNumber() const
{
    const TDateTime newYear = DateTimeFromDate(QDate(Year(), 1, 1));
    return static_cast<int>(std::lround(FStartDate - newYear)) + 1;
}

int TPeriod::HalfMonth() const
{
    const TYmd ymd = Decode(FStartDate);
    return ymd.Day <= 15 ? ymd.Month * 2 - 1 : ymd.Month * 2;
}

int TPeriod::HalfMonthDay() const
{
    const int day = StartDay();
    return day < 16 ? day : day - 15;
}

TDateTime TPeriod::MidDate() const
{
    return std::trunc((FStartDate + FEndDate) / 2);
}
