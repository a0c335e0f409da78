#include "core/calendar/DateTime.h"

#include "core/stream/Errors.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QDate DateEpoch(1899, 12, 30);

TDateTime FromQDate(const QDate& Date)
{
    return static_cast<double>(DateEpoch.daysTo(Date));
}

void ExpectPartsOf(TDateTime Value)
{
    const QDate date = DateOf(Value);
    const TDateParts parts = DecodeDateParts(Value);
    ASSERT_EQ(parts.Year, date.year()) << Value;
    ASSERT_EQ(parts.Month, date.month()) << Value;
    ASSERT_EQ(parts.Day, date.day()) << Value;
}

// The arithmetic stands for the calendar: every day of five centuries around
// the farms' dates, and the first and last day of every month the program
// handles.
TEST(DateArithmetic, PartsOfADayAreTheCalendarsOwn)
{
    for (int day = static_cast<int>(FromQDate(QDate(1700, 1, 1))); day < FromQDate(QDate(2200, 1, 1)); ++day)
        ExpectPartsOf(day);
    for (int year = 1; year <= 9999; year += year < 30 || year > 9970 ? 1 : 7) {
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            ExpectPartsOf(FromQDate(first));
            ExpectPartsOf(FromQDate(first.addDays(first.daysInMonth() - 1)) + 0.75);
        }
    }
    // The time of day is dropped, also before the epoch, and the days beyond
    // the handled ones count as its ends.
    ExpectPartsOf(-1.5);
    ExpectPartsOf(0.999);
    ExpectPartsOf(MinDateTime);
    ExpectPartsOf(MinDateTime - 400);
    ExpectPartsOf(MaxDateTime - 0.5);
    ExpectPartsOf(MaxDateTime + 400);
}

TEST(DateArithmetic, EncodingADayAndCountingItsMonthAgreeWithTheCalendar)
{
    for (int year : {1, 2, 4, 100, 1600, 1899, 1900, 2000, 2012, 2013, 2100, 2400, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            EXPECT_EQ(DaysInMonth(year, month), first.daysInMonth()) << year << "-" << month;
            for (int day : {1, 15, first.daysInMonth()})
                EXPECT_EQ(EncodeDate(year, month, day), FromQDate(QDate(year, month, day)));
            EXPECT_THROW(EncodeDate(year, month, first.daysInMonth() + 1), EConvertError);
        }
    }
    struct TBadDay
    {
        int Year;
        int Month;
        int Day;
    };
    for (const TBadDay& bad : {TBadDay{0, 1, 1}, TBadDay{10000, 1, 1}, TBadDay{-5, 3, 1}, TBadDay{2012, 0, 1},
                               TBadDay{2012, 13, 1}, TBadDay{2012, 5, 0}, TBadDay{2013, 2, 29}})
        EXPECT_THROW(EncodeDate(bad.Year, bad.Month, bad.Day), EConvertError) << bad.Year << "-" << bad.Month;
    EXPECT_EQ(DaysInMonth(2012, 13), 0);
    EXPECT_EQ(DaysInMonth(2012, 0), 0);
    EXPECT_EQ(DaysInMonth(0, 1), 0);
}

// Month steps keep the time of day and take the target month's last day
// where the day is missing there, as QDate's own step does, also at the ends
// of the years handled.
TEST(DateArithmetic, MonthStepsAgreeWithTheCalendar)
{
    const QDate days[] = {QDate(2012, 1, 31), QDate(2012, 2, 29), QDate(2013, 3, 31), QDate(1900, 2, 28),
                          QDate(2000, 2, 29), QDate(1, 1, 1),     QDate(1, 12, 31),   QDate(9999, 12, 31),
                          QDate(9999, 1, 15), QDate(1899, 12, 30)};
    for (const QDate& day : days) {
        for (int months : {-120001, -13, -12, -1, 0, 1, 11, 12, 13, 48, 1199, 120001}) {
            for (double time : {0.0, 0.25}) {
                const TDateTime value = FromQDate(day) + time;
                // A moment before the epoch counts its day towards it, and
                // QDate leaves the years 1 to 9999 through a year 0 it does
                // not have.
                const TDateTime want =
                    FromQDate(DateOf(value).addMonths(months)) + (value - std::trunc(value));
                EXPECT_EQ(IncMonth(value, months), want)
                    << day.toString(Qt::ISODate).toStdString() << " " << months;
            }
        }
    }
    EXPECT_EQ(IncMonth(-1.5, 1), FromQDate(QDate(1899, 12, 29).addMonths(1)) - 0.5);
}

// The clock's reading in milliseconds is the moment Qt would give, to the
// last bit: midnights, the last millisecond of a day, before 1970 and before
// the epoch, and the farms' years.
TEST(DateArithmetic, MillisecondsSince1970AreTheMomentQtGives)
{
    constexpr qint64 day = 86400000;
    const qint64 noonIn2026 = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
    const qint64 before1899 = QDateTime(QDate(1850, 3, 1), QTime(6, 30), Qt::UTC).toMSecsSinceEpoch();
    for (const qint64 msecs :
         {qint64{0}, qint64{1}, qint64{-1}, day - 1, day, -day, -day - 1, -day + 1, noonIn2026,
          noonIn2026 + 123, noonIn2026 - 43200001, before1899, before1899 - 7}) {
        EXPECT_EQ(DateTimeFromMSecs(msecs), DateTimeFromQt(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC)))
            << msecs;
    }
}

} // namespace
