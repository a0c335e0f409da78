#include "core/app/QuantityKind.h"

#include "core/stream/Errors.h"
#include "core/tests/LocaleScope.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Every kind's limits are numbers a field can name, the least below the
// most, and a count of whole things stays far within 32 bits.
TEST(QuantityKind, EveryKindHasLimitsAFieldCanName)
{
    for (int k = 0; k < QuantityKindCount; ++k) {
        const auto kind = static_cast<TQuantityKind>(k);
        const TNumberLimits limits = KindLimits(kind);
        EXPECT_TRUE(std::isfinite(limits.Min) && std::isfinite(limits.Max)) << k;
        EXPECT_LT(limits.Min, limits.Max) << k;
        EXPECT_LE(std::fabs(limits.Max), double(std::numeric_limits<float>::max())) << k;
        EXPECT_FALSE(KindName(kind).isEmpty()) << k;
    }
    EXPECT_LE(KindLimits(qkHeadCount).Max * 100, double(std::numeric_limits<std::int32_t>::max()))
        << "a run's young and tallies of a mob at its most";
}

// A number beyond its kind is refused with the message that quotes it and
// names the limit it passed.
TEST(QuantityKind, ANumberBeyondItsKindNamesTheLimit)
{
    TLocaleScope locale(QLocale(QLocale::English, QLocale::NewZealand));
    struct TCase
    {
        const char* Text;
        TQuantityKind Kind;
        const char* Message; // nullptr when it reads
    };
    const TCase cases[] = {
        {"900000000", qkHeadCount, "\"900000000\" is out of range (at most 1000000)"},
        {"2147483647", qkHeadCount, "\"2147483647\" is out of range (at most 1000000)"},
        {"-5", qkHeadCount, "\"-5\" is out of range (at least 0)"},
        {"1000000", qkHeadCount, nullptr},
        {"3e38", qkCover, "\"3e38\" is out of range (at most 9999.9)"},
        {"10000", qkCover, "\"10000\" is out of range (at most 9999.9)"},
        {"9999.9", qkCover, nullptr},
        {"1e25", qkArea, "\"1e25\" is out of range (at most 10000000)"},
        {"-3e38", qkPrice, "\"-3e38\" is out of range (at least 0)"},
        {"1e39", qkPrice, "\"1e39\" is out of range (at most 1000000000)"},
        {"1000", qkGrowthRate, "\"1000\" is out of range (at most 999.9)"},
        {"999.9", qkGrowthRate, nullptr},
        {"-5", qkDailyGain, nullptr},
        {"-5.1", qkDailyGain, "\"-5.1\" is out of range (at least -5)"},
        {"139", qkPercent, "\"139\" is out of range (at most 100)"},
        {"10000", qkYear, "\"10000\" is out of range (at most 2100)"},
        {"2101", qkYear, "\"2101\" is out of range (at most 2100)"},
        {"1899", qkYear, "\"1899\" is out of range (at least 1900)"},
        {"1900", qkYear, nullptr},
        {"2100", qkYear, nullptr},
    };
    for (const TCase& c : cases) {
        try {
            (void)ReadTypedNumber(QString::fromLatin1(c.Text), KindLimits(c.Kind));
            EXPECT_EQ(c.Message, nullptr) << c.Text << " was read as a " << KindName(c.Kind).toStdString();
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), QLatin1String(c.Message ? c.Message : "")) << c.Text;
        }
    }
}

TEST(QuantityKind, AFieldNarrowsItsKindAndAUnitScalesIt)
{
    EXPECT_EQ(Within(KindLimits(qkLiveWeight), FieldLimits(0, 80)).Max, 80);
    EXPECT_EQ(Within(KindLimits(qkLiveWeight), FieldLimits(-10, INFINITY)).Min, 0);
    const TNumberLimits grams = KindLimits(qkDailyGain, 1000);
    EXPECT_EQ(grams.Min, -5000);
    EXPECT_EQ(grams.Max, 2500);
    EXPECT_EQ(HeldToKind(qkHeadCount, 2e9), 1e6);
    EXPECT_EQ(HeldToKind(qkHeadCount, -3), 0);
    EXPECT_EQ(HeldToKind(qkHeadCount, std::nan("")), 0);
    EXPECT_TRUE(WithinKind(qkPercent, 100));
    EXPECT_TRUE(WithinKind(qkGrowthRate, 999.9f)) << "the limit as a float keeps it";
    EXPECT_FALSE(WithinKind(qkGrowthRate, 1000));
    EXPECT_FALSE(WithinKind(qkPercent, std::nan("")));
}

// A whole scaled in proportion reaches its kind's most when its largest
// part does.
TEST(QuantityKind, AScaledWholeStopsWhereItsLargestPartReachesTheLimit)
{
    const double most = LargestScaled(qkGrowthRate, 20, 40);
    EXPECT_DOUBLE_EQ(40 * most / 20, 999.9);
    EXPECT_EQ(static_cast<float>(LargestScaled(qkGrowthRate, 17.5f, 17.5f)), 999.9f)
        << "a whole of its one part stops at the limit itself";
    EXPECT_EQ(LargestScaled(qkGrowthRate, 0, 40), 999.9) << "a mean of none sets every part to the value";
}

// A number typed in another unit than the model keeps is held to the kind
// in the model's unit, and the message names the limit as typed.
TEST(QuantityKind, ANumberTypedInAnotherUnitIsHeldInTheModelsUnit)
{
    TLocaleScope locale(QLocale(QLocale::English, QLocale::NewZealand));
    EXPECT_NO_THROW(CheckConverted(qkFeedAmount, QStringLiteral("5"), 5, 5000));
    try {
        // Typed in tonnes, kept in kilograms.
        CheckConverted(qkFeedAmount, QStringLiteral("2e6"), 2e6, 2e9);
        ADD_FAILURE() << "2e9 kg is more feed than a farm holds";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("\"2e6\" is out of range (at most 10000)"));
    }
}

} // namespace
