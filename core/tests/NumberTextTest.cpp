/*
 * Checks how numbers become text through picture strings and how typed text becomes numbers, both
 * under the current locale. Formatting is held to a table of hard cases and then, over many random
 * values, to a slow formatter that works on the written-out digits of the double. Parsing is
 * checked for plain reading, which answers nullopt for bad text, and for typed fields, which raise
 * an error that quotes the text and names the limit it broke. Most of the tests set a locale
 * first, because separators and signs come from it on both sides of a comparison.
 */
#include "core/app/NumberText.h"

#include "core/stream/Errors.h"
#include "core/tests/LocaleScope.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <random>

namespace {

// Every digit of the exact binary value up to 60 places past the picture's
// last, rounded half away from zero on them: the formatting the fast one must
// match, digit for digit.
QString ExactFormat(double Value, int MinInteger, int MinDecimals, int MaxDecimals, bool Grouped,
                    const QString& Prefix, const QString& Suffix)
{
    // A default-constructed QLocale is the application's default one, so the expected text follows
    // the locale the calling test has set.
    const QLocale locale;
    const QString exact = QString::number(std::fabs(Value), 'f', MaxDecimals + 60);
    const qsizetype dot = exact.indexOf(QLatin1Char('.'));
    // The digits are joined without the point so that a carry can run from the fraction into the
    // integer. With 9.96 and one decimal they are "99" and the next digit is 6: both nines turn to
    // 0, a 1 goes in front, and "100" splits again into "10" and "0".
    QString digits = exact.left(dot) + exact.mid(dot + 1, MaxDecimals);
    // One digit decides: 5 or more means at least half of the last place, whatever follows it.
    // Since the sign was taken off above, rounding up here is rounding away from zero.
    if (exact.at(dot + 1 + MaxDecimals) >= QLatin1Char('5')) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits[i] == QLatin1Char('9'); --i)
            digits[i] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    QString integer = digits.left(digits.size() - MaxDecimals);
    QString fraction = digits.right(MaxDecimals);
    // Only places beyond the required ones lose their zeros: 1.999 in "0.##" rounds to "2.00" and
    // ends as "2".
    while (fraction.size() > MinDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    // A picture without a required integer digit shows none for zero, so 0.5 in "#.00" gives
    // ".50".
    if (integer == QLatin1String("0") && MinInteger == 0)
        integer.clear();
    while (integer.size() < MinInteger)
        integer.prepend(QLatin1Char('0'));
    // Grouping comes after the padding, so added zeros are grouped as well: 42 in seven digits is
    // "0,000,042". Working from the right keeps the positions still to come valid while separators
    // are inserted.
    if (Grouped)
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, locale.groupSeparator());
    QString number = integer;
    if (!fraction.isEmpty())
        number += locale.decimalPoint() + fraction;
    // The sign depends on the digits shown, not on the value: -0.04 with one decimal shows "0.0"
    // and gets no minus. Separators are skipped by the test because they are not digits.
    const bool zero = std::all_of(number.begin(), number.end(),
                                  [](QChar c) { return !c.isDigit() || c == QLatin1Char('0'); });
    return Prefix + (Value < 0 && !zero ? locale.negativeSign() : QString()) + number + Suffix;
}

TEST(NumberText, FormatFloatPictures)
{
    TLocaleScope locale(QLocale(QLocale::English, QLocale::NewZealand));
    struct Case
    {
        const char* Format;
        double Value;
        const char* Expected;
    };
    // Rounding goes by the value the double really holds: 2.675 is stored slightly below and gives
    // 2.67, while 12.25 is exact and goes up. The large and tiny rows catch rounding done by
    // adding a half: 0.49999999999999994 + 0.5 is 1 in double arithmetic, and 4503599627370497 +
    // 0.5 is rounded to an even 4503599627370498.
    const Case cases[] = {
        {"0", 12.4, "12"},
        {"0", 0.5, "1"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.0", 12.45f, "12.4"}, // the float lies below the half
        {"0.0", 12.45, "12.4"},  // and so does the double
        {"0.0", 12.25, "12.3"},  // an exact half goes away from zero
        {"0.00", 2.675, "2.67"},
        {"0.00", 1.005, "1.00"},
        {"0.000", 1.0005, "1.000"},
        {"0.0", 0.25, "0.3"},
        {"0.0", -0.25, "-0.3"},
        {"0.00", 1, "1.00"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 1.999, "2"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0.0", -1234567.25, "-1,234,567.3"},
        {"#,##0.0", 999.96, "1,000.0"},
        {"#,##0", 100, "100"},
        {"0000", 42, "0042"},
        {"#,0000000", 42, "0,000,042"},
        {"0", -0.2, "0"},
        {"0.0", -0.04, "0.0"},
        {"#", 0, ""},
        {"#.00", 0.5, ".50"},
        {"0", -0.0, "0"},
        {"$0.00", 3.14159, "$3.14"},
        {"0 kg", 42, "42 kg"},
        {"\"a\"0'.'0", 5, "a5.0"},
        {"0.0", 9.96, "10.0"},
        {"", 7.5, "8"},
        {"0", 4503599627370497.0, "4503599627370497"},
        {"0.0", 1e20, "100000000000000000000.0"},
        {"0.00000000000000000000", 0.1, "0.10000000000000000555"},
        {"0.000", 5e-324, "0.000"},
        {"0", 0.49999999999999994, "0"},
        {"0.0", 0.05, "0.1"}, // 0.05 lies above the half
        {"0.0", 0.15, "0.1"}, // 0.15 lies below it
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.Format, c.Value), QString::fromUtf8(c.Expected))
            << c.Format << " " << c.Value;
    EXPECT_EQ(FormatFloat("0.00", 1e300), QString::number(1e300, 'f', 0) + ".00") << "past 128 bits";
}

// The places a picture shows, read as FormatFloat reads the picture: a
// quoted point or a point after the digits is text.
TEST(NumberText, FormatDecimalsArePlacesThePictureShows)
{
    // Optional places count like required ones, so "0.##" has two although a whole number shows
    // none of them.
    const std::pair<const char*, int> cases[] = {
        {"0", 0},           {"", 0},        {"0.0", 1},   {"#,##0.00", 2}, {"0.##", 2},
        {"\"No. \"0.0", 1}, {"\"v.\"0", 0}, {"0 kg.", 0}, {"$0.000", 3},
    };
    for (const auto& [format, places] : cases)
        EXPECT_EQ(FormatDecimals(QString::fromUtf8(format)), places) << format;
}

TEST(NumberText, FormatFloatUsesTheLocaleSigns)
{
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale::c()}) {
        TLocaleScope scope(locale);
        // The signs are taken from QLocale because some are not plain ASCII characters, as the
        // group separator of French.
        const QString g = locale.groupSeparator();
        const QString d = locale.decimalPoint();
        EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), -1234567.5),
                  locale.negativeSign() + "1" + g + "234" + g + "567" + d + "50")
            << locale.name().toStdString();
        // The signs follow a change of locale at once.
        EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), 0.5), "0" + d + "5");
    }
    TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // A literal result, so that the test does not rest only on what QLocale reports.
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), "1.234,50");
}

TEST(NumberText, FormatFloatGivesTheExactExpansionsDigits)
{
    // The numbers spell out by hand what Format says, since ExactFormat does not read pictures.
    // Both must be changed together.
    struct Picture
    {
        const char* Format;
        int MinInteger;
        int MinDecimals;
        int MaxDecimals;
        bool Grouped;
    };
    const Picture pictures[] = {{"0", 1, 0, 0, false},          {"#,##0.0", 1, 1, 1, true},
                                {"0.00", 1, 2, 2, false},       {"0.##", 1, 0, 2, false},
                                {"#.000", 0, 3, 3, false},      {"0.0000", 1, 4, 4, false},
                                {"#,##0.######", 1, 0, 6, true}};
    // The fixed seed gives the same engine sequence in each run, so a failure can be repeated. The
    // engine is not reset between the locales, so the second one meets other values.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::NewZealand), QLocale(QLocale::German)}) {
        TLocaleScope scope(locale);
        for (int i = 0; i < 20000; ++i) {
            // Magnitudes from 1e-8 to 1e12, and values on the ties of one to
            // four places, just below and just above them.
            double value = std::pow(10.0, unit(random) * 20 - 8);
            // A multiple of 0.0001 plus half of it is a tie at four places, such as 12.34565. Few
            // of these are exact in binary, so the stored value falls just to one side, and the
            // digits must show which.
            if (i % 4 == 1)
                value = std::floor(unit(random) * 1e6) / 1e4 + 0.00005;
            // Ties at two places, moved to the neighbouring double: towards 0 here, and towards
            // 1e9, far above the values, in the next branch.
            if (i % 4 == 2)
                value = std::nextafter(std::floor(unit(random) * 1e5) / 1e2 + 0.005, 0.0);
            if (i % 4 == 3)
                value = std::nextafter(std::floor(unit(random) * 1e5) / 1e2 + 0.005, 1e9);
            if (i % 2 == 1)
                value = -value;
            // Seven pictures and four kinds of value share no factor, so within 28 rounds each
            // picture meets each kind.
            const Picture& p = pictures[static_cast<std::size_t>(i) % std::size(pictures)];
            const QString format = QString::fromLatin1(p.Format);
            // ASSERT stops at the first mismatch instead of reporting thousands, and 17
            // significant digits are enough to rebuild the very same double.
            ASSERT_EQ(FormatFloat(format, value),
                      ExactFormat(value, p.MinInteger, p.MinDecimals, p.MaxDecimals, p.Grouped, {}, {}))
                << p.Format << " " << std::setprecision(17) << value;
        }
    }
}

TEST(NumberText, ParsingFollowsTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The comma is the German decimal sign; the same text is refused once the locale is English.
    // Text that is no number, empty text included, gives nullopt and not 0.
    EXPECT_EQ(TextToFloat("2,5"), 2.5);
    EXPECT_EQ(TextToFloat("2.5"), std::nullopt);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(TextToFloat(" 2.5 "), 2.5);
    EXPECT_EQ(TextToFloat("1,5"), std::nullopt);
    EXPECT_EQ(TextToFloat(""), std::nullopt);
    // The largest 32-bit int still reads, and one more is refused rather than wrapped round.
    EXPECT_EQ(TextToInt("2147483647"), 2147483647);
    EXPECT_EQ(TextToInt("2147483648"), std::nullopt);
    EXPECT_EQ(TextToInt("1e12"), std::nullopt);
    // The default was set directly, without a scope, so it has to be put back by hand for the
    // tests that follow.
    QLocale::setDefault(QLocale::c());
}

// The one reading of a typed number: what is no number, and what is beyond
// the field, is refused with the message that quotes the text.
TEST(NumberText, TypedNumbersAreHeldToTheirField)
{
    TLocaleScope locale(QLocale(QLocale::English, QLocale::NewZealand));
    struct TCase
    {
        const char* Text;
        TNumberLimits Limits;
        // Chooses ReadTypedInteger with rounding to the nearest, so "2.5" reads as 3.
        bool Whole;
        const char* Message; // nullptr when it reads
        double Value;
    };
    const TNumberLimits area = FieldLimits(0, INFINITY);
    const TNumberLimits weight = FieldLimits(0, 80);
    const TNumberLimits heads = FieldLimits(0, 1e6);
    // A limit kept in a float is named as it was written.
    const TNumberLimits paddock = FieldLimits(0, 9999.9f);
    // Only the bound that was broken is named, and none when the field has no limit of its own.
    // For whole numbers the upper bound is the smaller of the field's and 2147483647, so
    // "99999999999" is answered with 2147483647 for area and with 1000000 for heads. Values such
    // as 3e38, far beyond an int, must still end in that message.
    const TCase cases[] = {
        {"12.5", FloatLimits(), false, nullptr, 12.5},
        {"-0", FloatLimits(), false, nullptr, 0},
        {"1e38", FloatLimits(), false, nullptr, 1e38},
        {"1e39", FloatLimits(), false, "\"1e39\" is out of range", 0},
        {"-1e39", area, false, "\"-1e39\" is out of range (at least 0)", 0},
        {"1e999", FloatLimits(), false, "\"1e999\" is out of range", 0},
        {"nan", FloatLimits(), false, "\"nan\" is not a valid number", 0},
        {"inf", FloatLimits(), false, "\"inf\" is not a valid number", 0},
        {"", FloatLimits(), false, "\"\" is not a valid number", 0},
        {"-20", area, false, "\"-20\" is out of range (at least 0)", 0},
        {"139", weight, false, "\"139\" is out of range (at most 80)", 0},
        {"80", weight, false, nullptr, 80},
        {"2.5", IntegerLimits(), true, nullptr, 3},
        // Grouped by threes as a grid shows it, a number reads; any other
        // group separator is no number.
        {"1,000", FloatLimits(), false, nullptr, 1000},
        {" 12,345.5 ", FloatLimits(), false, nullptr, 12345.5},
        {"-12,345", area, false, "\"-12,345\" is out of range (at least 0)", 0},
        {"1,000", IntegerLimits(), true, nullptr, 1000},
        {"1,5", FloatLimits(), false, "\"1,5\" is not a valid number", 0},
        {"1,0000", FloatLimits(), false, "\"1,0000\" is not a valid number", 0},
        {",100", FloatLimits(), false, "\",100\" is not a valid number", 0},
        {"1,000.000,5", FloatLimits(), false, "\"1,000.000,5\" is not a valid number", 0},
        {"99999999999", IntegerLimits(), true, "\"99999999999\" is out of range (at most 2147483647)", 0},
        {"-99999999999", area, true, "\"-99999999999\" is out of range (at least 0)", 0},
        {"99999999999", area, true, "\"99999999999\" is out of range (at most 2147483647)", 0},
        {"99999999999", heads, true, "\"99999999999\" is out of range (at most 1000000)", 0},
        {"3e38", heads, true, "\"3e38\" is out of range (at most 1000000)", 0},
        {"1e25", heads, true, "\"1e25\" is out of range (at most 1000000)", 0},
        {"1e999", heads, true, "\"1e999\" is out of range (at most 1000000)", 0},
        {"1e999", heads, false, "\"1e999\" is out of range (at most 1000000)", 0},
        {"10000", paddock, false, "\"10000\" is out of range (at most 9999.9)", 0},
        {"9999.9", paddock, false, nullptr, 9999.9},
        {"-0.5", FieldLimits(0.5f, 99.9f), false, "\"-0.5\" is out of range (at least 0.5)", 0},
        {"-1", area, true, "\"-1\" is out of range (at least 0)", 0},
    };
    for (const TCase& c : cases) {
        const QString text = QString::fromLatin1(c.Text);
        try {
            const double value =
                c.Whole ? ReadTypedInteger(text, wrNearest, c.Limits) : ReadTypedNumber(text, c.Limits);
            // Reached only when nothing was raised, so a row that expects a message fails here and
            // shows what was read.
            EXPECT_EQ(c.Message, nullptr) << c.Text << " reads " << value;
            EXPECT_EQ(value, c.Value) << c.Text;
            // 0 and -0 compare equal, so only the sign bit shows that "-0" was read as plain zero.
            // This also means a row that reads a negative value cannot be added without changing
            // this check.
            EXPECT_FALSE(std::signbit(value)) << c.Text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), QLatin1String(c.Message ? c.Message : "")) << c.Text;
        }
    }
    // Truncation goes towards zero; the nearest whole number would be -3.
    EXPECT_EQ(ReadTypedInteger(QStringLiteral("-2.7"), wrTruncate), -2);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("0,5"), weight), 0.5);
}

// A field that shows its numbers with a few places names its limit with
// them: the nearest such number inside the limit, which it takes.
TEST(NumberText, ALimitIsNamedAsTheFieldShowsItsNumbers)
{
    TLocaleScope locale(QLocale(QLocale::English, QLocale::NewZealand));
    const struct
    {
        TNumberLimits Limits;
        // Places the field shows; -1 names the limit in full.
        int Decimals;
        const char* Text;
        const char* Message;
    } cases[] = {
        {FieldLimits(0, 853.1755f), 1, "1e5", "\"1e5\" is out of range (at most 853.1)"},
        {FieldLimits(0, 853.1755f), 0, "1e5", "\"1e5\" is out of range (at most 853)"},
        {FieldLimits(0, 853.1755f), -1, "1e5", "\"1e5\" is out of range (at most 853.1755)"},
        {FieldLimits(0, 9999.9f), 1, "10000", "\"10000\" is out of range (at most 9999.9)"},
        {FieldLimits(0, 9999.9f), 0, "10000", "\"10000\" is out of range (at most 9999)"},
        {FieldLimits(0, 0.29), 2, "1", "\"1\" is out of range (at most 0.29)"},
        {FieldLimits(0, 1e7), 1, "2147483647", "\"2147483647\" is out of range (at most 10000000)"},
        {FieldLimits(0.25, 80), 1, "0", "\"0\" is out of range (at least 0.3)"},
        {FieldLimits(-12.34, 80), 1, "-20", "\"-20\" is out of range (at least -12.3)"},
        // No number of those places lies inside: the limit as it is.
        {FieldLimits(0.21, 0.24), 1, "1", "\"1\" is out of range (at most 0.24)"},
    };
    for (const auto& c : cases) {
        try {
            ReadTypedNumber(QLatin1String(c.Text), c.Limits, nullptr, c.Decimals);
            // Without this a call that raised nothing would pass unnoticed.
            ADD_FAILURE() << c.Text << " read";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), QLatin1String(c.Message)) << c.Decimals;
        }
    }
}

} // namespace
