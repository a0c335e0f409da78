#include "core/app/NumberText.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(NumberText, FormatFloatPictures)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    struct Case
    {
        const char* Format;
        double Value;
        const char* Expected;
    };
    const Case cases[] = {
        {"0", 12.4, "12"},
        {"0", 0.5, "1"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.0", 12.45f, "12.4"}, // the float lies below the half
        {"0.0", 0.25, "0.3"},
        {"0.00", 1, "1.00"},
        {"0.##", 1.5, "1.5"},
        {"#,##0", 1234567, "1,234,567"},
        {"0", -0.2, "0"},
        {"#", 0, ""},
        {"$0.00", 3.14159, "$3.14"},
        {"0 kg", 42, "42 kg"},
        {"0.0", 9.96, "10.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.Format, c.Value), QString::fromUtf8(c.Expected))
            << c.Format << " " << c.Value;
    QLocale::setDefault(QLocale::c());
}

TEST(NumberText, ParsingFollowsTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TextToFloat("2,5"), 2.5);
    EXPECT_EQ(TextToFloat("2.5"), std::nullopt);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(TextToFloat(" 2.5 "), 2.5);
    EXPECT_EQ(TextToFloat("1,5"), std::nullopt);
    EXPECT_EQ(TextToFloat(""), std::nullopt);
    EXPECT_EQ(TextToInt("2147483647"), 2147483647);
    EXPECT_EQ(TextToInt("2147483648"), std::nullopt);
    EXPECT_EQ(TextToInt("1e12"), std::nullopt);
    QLocale::setDefault(QLocale::c());
}

} // namespace
