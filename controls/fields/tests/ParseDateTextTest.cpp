/*
 * Checks how free-typed text becomes a date under a given locale, and which texts raise
 * EConvertError instead. Tables of texts and expected dates go through Read, which takes the
 * calendar day out of what ParseDateText returns, so a time of day would go unnoticed here. The
 * fixture's clock fixes today, which supplies the year where a text has none and the middle of the
 * range for two-digit years. The locale supplies the order of day, month and year. DateOrderOf and
 * DateSeparatorOf are checked on their own at the end, without the clock.
 */
#include "controls/fields/ParseDateText.h"

#include "core/stream/Errors.h"
#include "core/undo/Clock.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Today is 15 March 2024 for these tests.
class ParseDateTextTest : public ::testing::Test
{
protected:
    // A TDateTime counts days, so the added 0.5 makes it noon. Nothing hands the clock to
    // ParseDateText: it takes effect by existing, so it has to live as long as the test does.
    TManualClock Clock{EncodeDate(2024, 3, 15) + 0.5};

    static QDate Read(const QString& Text, const QLocale& Locale)
    {
        return DateOf(ParseDateText(Text, Locale));
    }
};

struct TCase
{
    const char* Text;
    QDate Expected;
};

TEST_F(ParseDateTextTest, DayFirstReadsNamesOrdinalsDigitRunsAndEitherOrder)
{
    const QLocale nz(QLocale::English, QLocale::NewZealand);
    // The locale's order is a preference, not a demand. "5/13/2013" cannot have 13 as its month,
    // so the two swap. A run of six digits splits into 01, 05 and 13, a run of eight into 01, 05
    // and 2013. A single number is a month, so "5" is the first of May, while two numbers are a
    // day and a month of this year.
    const TCase cases[] = {
        {"5 May 2013", QDate(2013, 5, 5)},
        {"1st Jan 2014", QDate(2014, 1, 1)},
        {"Jan 15 2014", QDate(2014, 1, 15)},
        {"5/13/2013", QDate(2013, 5, 13)},
        {"2013-05-01", QDate(2013, 5, 1)},
        {"010513", QDate(2013, 5, 1)},
        {"01052013", QDate(2013, 5, 1)},
        {"13 5", QDate(2024, 5, 13)},
        {"5", QDate(2024, 5, 1)},
        {"22nd of February", QDate(2024, 2, 22)},
        {"3.4.21", QDate(2021, 4, 3)},
        {"  7 august 1999 ", QDate(1999, 8, 7)},
        {"29/2/2024", QDate(2024, 2, 29)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Read(c.Text, nz), c.Expected) << c.Text;
}

TEST_F(ParseDateTextTest, TwoDigitYearsGoToTheCenturyNearestThisYear)
{
    const QLocale nz(QLocale::English, QLocale::NewZealand);
    // With today in 2024, 73 becomes 2073, which is 49 years ahead. 74 is 50 years away in either
    // century, and the tie goes to the past, 1974. A one-digit year is treated the same way, so 5
    // is 2005, but a year typed with four digits is taken as it stands.
    const TCase cases[] = {
        {"1/1/24", QDate(2024, 1, 1)}, {"1/1/73", QDate(2073, 1, 1)}, {"1/1/74", QDate(1974, 1, 1)},
        {"1/1/99", QDate(1999, 1, 1)}, {"1/1/5", QDate(2005, 1, 1)},  {"1/1/1905", QDate(1905, 1, 1)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Read(c.Text, nz), c.Expected) << c.Text;
}

TEST_F(ParseDateTextTest, MonthFirstAndYearFirstLocalesOrderThePartsTheirWay)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The same "010513" that is 1 May in New Zealand is 5 January here. "13/5/2013" swaps because
    // 13 is no month, and a month given by name settles the order whichever side the day stands
    // on.
    const TCase american[] = {
        {"5/6/2013", QDate(2013, 5, 6)},   {"13/5/2013", QDate(2013, 5, 13)}, {"May 6", QDate(2024, 5, 6)},
        {"6 May 2013", QDate(2013, 5, 6)}, {"010513", QDate(2013, 1, 5)},
    };
    for (const TCase& c : american)
        EXPECT_EQ(Read(c.Text, us), c.Expected) << c.Text;

    const QLocale sweden(QLocale::Swedish, QLocale::Sweden);
    // The table below has a point only while Qt's own locale data puts the year first for Sweden,
    // so the test stops here if that ever changes.
    ASSERT_EQ(DateOrderOf(sweden.dateFormat(QLocale::ShortFormat)), doYMD);
    // Digit runs are cut year first as well: 130501 is 13, 05, 01, and 20130501 is 2013, 05, 01.
    const TCase swedish[] = {
        {"2013-05-01", QDate(2013, 5, 1)},
        {"130501", QDate(2013, 5, 1)},
        {"20130501", QDate(2013, 5, 1)},
        {"2013/5/13", QDate(2013, 5, 13)},
    };
    for (const TCase& c : swedish)
        EXPECT_EQ(Read(c.Text, sweden), c.Expected) << c.Text;
}

TEST_F(ParseDateTextTest, TextThatMakesNoDateIsRefusedQuotingIt)
{
    const QLocale nz(QLocale::English, QLocale::NewZealand);
    // "13" fails because a single number is read as a month. "/5/2013" lacks its first part, and
    // "5/0" fails either way round, as neither a day nor a month can be 0.
    for (const char* text : {"13", "", "abc", "31/2/2013", "/5/2013", "0/5/2013", "5/0"}) {
        try {
            ParseDateText(QString::fromLatin1(text), nz);
            // This failure is not fatal, so the remaining texts are still tried after one is
            // wrongly read.
            ADD_FAILURE() << "read: " << text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("'%1' is not a valid date").arg(QLatin1String(text)));
        }
    }
    // A part past 9999 is refused, not taken modulo 65536 (70000 would be
    // 4464).
    EXPECT_THROW(ParseDateText("1/1/70000", nz), EConvertError);
    // 10000 is the first year past the limit.
    EXPECT_THROW(ParseDateText("1/1/10000", nz), EConvertError);
    // Twenty nines do not fit even a 64-bit integer, so a number that cannot be converted has to
    // end in the same error.
    EXPECT_THROW(ParseDateText("99999999999999999999", nz), EConvertError);
}

// The English locales farmers use, the C locale among them.
std::vector<QLocale> EnglishLocales()
{
    return {QLocale(QLocale::English, QLocale::NewZealand), QLocale(QLocale::English, QLocale::Australia),
            QLocale(QLocale::English, QLocale::UnitedKingdom),
            QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()};
}

// Every month's usual English short and long name, "Sept" too, in any case,
// is its month in every English locale, whatever short name the locale has
// itself ("Sept" in New Zealand, Australia and Britain): "5 Sep 2012" was
// 1 May 2012 there, the letters dropped and the digits left read again.
TEST_F(ParseDateTextTest, TheUsualEnglishMonthNamesAreTheirMonthsInEveryEnglishLocale)
{
    static const std::array<const char*, 12> shortNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const std::array<const char*, 12> longNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
    for (const QLocale& locale : EnglishLocales()) {
        SCOPED_TRACE(locale.name().toStdString());
        for (int month = 1; month <= 12; ++month) {
            // The day is 5 because 5 is also a month. If the name were dropped, the digits left
            // would give 1 May, which matches none of the expected dates, not even the one for
            // May.
            const QDate expected(2012, month, 5);
            for (const char* name : {shortNames[static_cast<std::size_t>(month - 1)],
                                     longNames[static_cast<std::size_t>(month - 1)]}) {
                const QString n = QString::fromLatin1(name);
                // Both orders, both cases, dashes, an ordinal with "of" and an ordinal with a
                // comma are tried for each name, whatever order the locale itself prefers.
                for (const QString& text :
                     {QStringLiteral("5 %1 2012").arg(n), QStringLiteral("%1 5 2012").arg(n),
                      QStringLiteral("5 %1 2012").arg(n.toUpper()),
                      QStringLiteral("5-%1-2012").arg(n.toLower()), QStringLiteral("5th of %1 2012").arg(n),
                      QStringLiteral("%1 5th, 2012").arg(n)})
                    EXPECT_EQ(Read(text, locale), expected) << text.toStdString();
            }
            // The locale's own names read as ever.
            EXPECT_EQ(
                Read(QStringLiteral("5 %1 2012").arg(locale.monthName(month, QLocale::ShortFormat)), locale),
                expected);
        }
        // "5Sep2012" shows that a change from digit to letter parts the text as a space does. In
        // "Sept 12" the number is a day, not the year 2012, whereas the 26 in "10 Sep 26" follows
        // a day and so is a year.
        const TCase cases[] = {
            {"5 Sept 2012", QDate(2012, 9, 5)},   {"12 Sep 2012", QDate(2012, 9, 12)},
            {"12 sept 2012", QDate(2012, 9, 12)}, {"1st Sep", QDate(2024, 9, 1)},
            {"Sep 1", QDate(2024, 9, 1)},         {"Sept 12", QDate(2024, 9, 12)},
            {"10 Sep 26", QDate(2026, 9, 10)},    {"22nd of SEPT", QDate(2024, 9, 22)},
            {"3rd May 2013", QDate(2013, 5, 3)},  {"5Sep2012", QDate(2012, 9, 5)},
        };
        for (const TCase& c : cases)
            EXPECT_EQ(Read(c.Text, locale), c.Expected) << c.Text;
    }
}

// A word that names no month (other than an ordinal or "of") makes the text
// no date: left out, its digits would read as another date.
TEST_F(ParseDateTextTest, AWordThatNamesNoMonthIsRefused)
{
    for (const QLocale& locale : EnglishLocales()) {
        SCOPED_TRACE(locale.name().toStdString());
        // Being harmless does not excuse a word: a weekday, a stray "x" and "the" are refused just
        // like a misspelt month.
        for (const char* text : {"5 Spet 2012", "5 Septmber 2012", "5 Sepp 2012", "5 Jnauary 2012", "Mya 5",
                                 "5 Sep 2012 x", "Monday 5 Sep 2012", "5 Juen", "5 the Sep"}) {
            try {
                ParseDateText(QString::fromLatin1(text), locale);
                ADD_FAILURE() << "read: " << text;
            } catch (const EConvertError& error) {
                EXPECT_EQ(error.Message(),
                          QStringLiteral("'%1' is not a valid date").arg(QLatin1String(text)));
            }
        }
    }
}

// The format is searched for its first d, e, y or M, and what follows does not matter. An e counts
// as a year, so "ee.MM" is year first, and a format with none of these letters falls back to month
// first.
TEST(DateOrder, TheFirstOfDEYMDecides)
{
    EXPECT_EQ(DateOrderOf("d/MM/yy"), doDMY);
    EXPECT_EQ(DateOrderOf("M/d/yy"), doMDY);
    EXPECT_EQ(DateOrderOf("yyyy-MM-dd"), doYMD);
    EXPECT_EQ(DateOrderOf("ee.MM"), doYMD);
    EXPECT_EQ(DateOrderOf("--"), doMDY);
    EXPECT_EQ(DateSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), QLatin1Char('.'));
    EXPECT_EQ(DateSeparatorOf(QLocale(QLocale::English, QLocale::NewZealand)), QLatin1Char('/'));
}

} // namespace
