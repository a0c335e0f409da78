/*
 * Checks sale rules, whole sales and purchases that can be typed as short text, printed back and
 * stored in records of two layouts. A rule holds a verb and an amount, a sale joins three rules
 * and two exceptions with a destination for each rule, and a purchase turns typed text into a herd
 * histogram. The text tests set or parse values and then print them. The record tests compare the
 * written bytes with a stream built by hand, read them back, and then read an older, shorter
 * image.
 */
#include "events/dispose/OldSale.h"

#include "core/stream/Errors.h"
#include "events/acquire/OldPurchase.h"
#include "events/tests/EventTesting.h"
#include "livestock/mob/Sheep.h"

#include <array>
#include <utility>

namespace {

using OldSale = EventFarm;

TEST_F(OldSale, ARuleIsReadFromItsShortText)
{
    struct Case
    {
        const char* Text;
        TOldSaleVerb Verb;
        float Amount;
    };
    // A leading sign is not part of the amount: "-5" is read as 5 with osvNumber, even by a rule
    // built as ortAbove. A "%" gives osvPercent and "<" or ">" gives osvCutOff, with or without
    // the kg. Both "0" and an empty text give osvNone.
    const Case cases[] = {
        {"12%", osvPercent, 12},     {">300kg", osvCutOff, 300},
        {"0", osvNone, 0},           {"", osvNone, 0},
        {"-5", osvNumber, 5},        {"^10%", osvPercent, 10},
        {"<250 kg", osvCutOff, 250}, {"+7", osvNumber, 7},
        {" 20 ", osvNumber, 20},     {"2.5", osvNumber, 2.5f},
    };
    TOldSaleRule rule(nullptr, ortAbove);
    for (const Case& c : cases) {
        rule.Parse(QString::fromLatin1(c.Text));
        EXPECT_EQ(rule.Verb(), c.Verb) << c.Text;
        EXPECT_EQ(rule.Amount(), c.Amount) << c.Text;
    }
    // A known 12% is set first so that the failed parses below can be seen to leave it alone.
    // Parse must therefore finish checking the text before it stores a verb or an amount.
    rule.Parse(QStringLiteral("12%"));
    // An amount beyond the float's range is a number, but out of range.
    for (const auto& [bad, says] :
         {std::pair{"abc", "\" is not a valid number"}, std::pair{"1e40%", "\" is out of range"},
          std::pair{"5,5", "\" is not a valid number"}}) {
        try {
            rule.Parse(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().endsWith(QLatin1String(says))) << bad;
        }
        EXPECT_EQ(rule.Verb(), osvPercent) << "nothing changed by " << bad;
        EXPECT_EQ(rule.Amount(), 12);
    }
    try {
        rule.Parse(QStringLiteral("abc"));
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "\"abc\" is not a valid number");
    }
}

TEST_F(OldSale, RuleTexts)
{
    struct Case
    {
        TOldSaleRuleType Type;
        TOldSaleVerb Verb;
        float Amount;
        const char* Short;
        const char* Shown;
        bool Any;
    };
    // A cut-off of 250.7 prints as 250, so it is cut to whole kilograms and not rounded to 251. An
    // amount of 0 still counts for a cut-off, while a number of 0 prints "-0" with Any false.
    // osvAll prints as empty text although Any is true, so the text alone cannot tell it from
    // osvNone.
    const Case cases[] = {
        {ortAbove, osvNumber, 20, "20", "top 20", true},
        {ortBelow, osvPercent, 5, "-5%", "bottom 5%", true},
        {ortRandom, osvPercent, 10, "^10%", "random 10%", true},
        {ortAbove, osvCutOff, 300, ">300 kg", "above 300 kg", true},
        {ortBelow, osvCutOff, 250.7f, "<250 kg", "below 250 kg", true},
        {ortRandom, osvCutOff, 40, "^40 kg", "random 40 kg", true},
        {ortAbove, osvCutOff, 0, ">0 kg", "above 0 kg", true},
        {ortBelow, osvNumber, 0, "-0", "bottom 0", false},
        {ortAbove, osvAll, 0, "", "", true},
        {ortAbove, osvNone, 5, "", "", false},
    };
    for (const Case& c : cases) {
        TOldSaleRule rule(nullptr, c.Type);
        rule.SetVerb(c.Verb);
        rule.SetAmount(c.Amount);
        EXPECT_EQ(rule.AsString(), c.Short) << c.Short;
        EXPECT_EQ(rule.AsDisplayString(), c.Shown) << c.Shown;
        EXPECT_EQ(rule.Any(), c.Any) << c.Short;
        // Tidy changes the rule, so the texts and Any are read before it. An amount of 0 becomes
        // osvNone except for a cut-off, which means the osvAll row ends as none too. The osvNone
        // row loses its leftover 5.
        rule.Tidy();
        const bool none = c.Verb == osvNone || (c.Amount == 0 && c.Verb != osvCutOff);
        EXPECT_EQ(rule.Verb() == osvNone, none) << "tidied: " << c.Short;
        EXPECT_EQ(rule.Amount() == 0, c.Amount == 0 || c.Verb == osvNone) << "tidied: " << c.Short;
    }
}

TEST_F(OldSale, ASaleIsWrittenAndReadAsText)
{
    TOldSale sale;
    sale.AboveRule().SetVerb(osvNumber);
    sale.AboveRule().SetAmount(20);
    sale.AboveXcpt().SetVerb(osvNumber);
    sale.AboveXcpt().SetAmount(5);
    sale.RandomRule().SetVerb(osvPercent);
    sale.RandomRule().SetAmount(10);
    EXPECT_EQ(sale.AsString(), "20 x 5 & ^10%");
    EXPECT_EQ(sale.AsDisplayString(), "top 20 (except top 5) + random 10%");
    // The below rule is set last but prints between the above and random rules, so the order of
    // the parts is fixed and does not follow the calls.
    sale.BelowRule().SetVerb(osvCutOff);
    sale.BelowRule().SetAmount(25);
    EXPECT_EQ(sale.AsString(), "20 x 5 & <25 kg & ^10%");
    EXPECT_EQ(sale.AsDisplayString(), "top 20 (except top 5) + below 25 kg + random 10%");
    sale.AboveRule().SetAmount(0);
    EXPECT_EQ(sale.AsString(), "<25 kg & ^10%") << "a rule of none has no exception";
    EXPECT_EQ(sale.AboveXcpt().Verb(), osvNone);

    // The destination is moved off its default so that its return to osdWorks shows that
    // SetAsString resets more than the rules. The "x 2" is typed without a sign but prints as -2,
    // as an exception takes the sign of its own rule.
    sale.SetAboveDest(osdStore);
    sale.SetAsString(QStringLiteral("20 x 5 & -10 x 2 & ^10%"));
    EXPECT_EQ(sale.AsString(), "20 x 5 & -10 x -2 & ^10%");
    EXPECT_EQ(sale.AboveDest(), osdWorks) << "cleared first";
    EXPECT_EQ(sale.BelowRule().Verb(), osvNumber);
    EXPECT_EQ(sale.BelowRule().Amount(), 10);
    EXPECT_EQ(sale.BelowXcpt().Amount(), 2);
    EXPECT_TRUE(sale.Any());

    // The first part, 30, is valid by itself, so the old text surviving shows that nothing is
    // stored until the whole text has been read.
    EXPECT_THROW(sale.SetAsString(QStringLiteral("30 & abc")), EConvertError);
    EXPECT_EQ(sale.AsString(), "20 x 5 & -10 x -2 & ^10%") << "nothing changed";
    sale.SetAsString(QStringLiteral("^5 x 3"));
    EXPECT_EQ(sale.AsString(), "^5") << "the random rule has no exception";
    sale.SetAsString(QString());
    EXPECT_FALSE(sale.Any());
    EXPECT_EQ(sale.AsString(), "");
}

TEST_F(OldSale, HalfMonthsAndTotals)
{
    TOldSale sale;
    struct Case
    {
        int Day, Half, Nearest;
    };
    // March covers half-months 5 and 6, from (3 - 1) * 2 + 1, with day 16 starting the second. The
    // nearest one goes by the closest start: days up to 7 give 5, days 8 to 22 give 6, and from
    // day 23 it is 7, the first half of April.
    for (const Case& c : {Case{1, 5, 5}, Case{7, 5, 5}, Case{8, 5, 6}, Case{15, 5, 6}, Case{16, 6, 6},
                          Case{22, 6, 6}, Case{23, 6, 7}, Case{25, 6, 7}, Case{31, 6, 7}}) {
        sale.SetEventDay(c.Day);
        sale.SetEventMonth(3);
        EXPECT_EQ(sale.EventHalfMonth(), c.Half) << c.Day << " March";
        EXPECT_EQ(sale.NearestHalfMonth(), c.Nearest) << c.Day << " March";
    }

    EXPECT_EQ(sale.TotalLwt(), 0);
    sale.SetAboveNum(10);
    sale.SetAboveLwt(40);
    sale.SetBelowNum(5);
    sale.SetBelowLwt(30);
    sale.SetRandomNum(5);
    sale.SetRandomLwt(35);
    EXPECT_EQ(sale.TotalNum(), 20);
    // The mean is weighted by number: (10 * 40 + 5 * 30 + 5 * 35) / 20 = 725 / 20 = 36.25.
    EXPECT_FLOAT_EQ(sale.TotalLwt(), 36.25f);
    EXPECT_EQ(sale.TotalWorks(), 10) << "the top weights go to the works";
    // AnyWorks and AnyStore go by the rules and not by the numbers: 10 animals are counted for the
    // works, but no rule has a verb yet.
    EXPECT_FALSE(sale.AnyWorks());
    sale.AboveRule().SetVerb(osvAll);
    sale.RandomRule().SetVerb(osvPercent);
    sale.RandomRule().SetAmount(10);
    EXPECT_TRUE(sale.AnyWorks());
    EXPECT_TRUE(sale.AnyStore());
    // Sending the random rule to the works adds its 5 to the 10 from above. Nothing is left for
    // the store because the below rule has no verb, even though its number is 5.
    sale.SetRandomDest(osdWorks);
    EXPECT_EQ(sale.TotalWorks(), 15);
    EXPECT_FALSE(sale.AnyStore());
    // Grades run from 1 to 10, so 0 and 11 are the nearest values outside.
    EXPECT_THROW(sale.GradeNum(0), std::out_of_range);
    EXPECT_THROW(sale.SetGradeCwt(11, 1), std::out_of_range);
}

TEST_F(OldSale, GradesAddUpToTheWorksNumber)
{
    struct Case
    {
        std::array<std::int32_t, 10> Grades;
        std::int32_t Works;
        std::array<std::int32_t, 10> Fixed;
    };
    // The sum is moved to the works number in steps of one, over grades that already hold animals.
    // In the first row 3 + 4 + 5 = 12 must lose 2, taken from grades 4 and 7; in the second 2 + 1
    // = 3 gains 2, one in each filled grade. Empty grades stay empty, so the row of zeros does not
    // reach 5.
    const Case cases[] = {
        {{3, 0, 0, 4, 0, 0, 5, 0, 0, 0}, 10, {3, 0, 0, 3, 0, 0, 4, 0, 0, 0}},
        {{0, 2, 0, 0, 0, 0, 0, 0, 1, 0}, 5, {0, 3, 0, 0, 0, 0, 0, 0, 2, 0}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // More to take than there is: stopped once every grade is empty.
        {{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TOldSale sale;
        // The above rule goes to the works by default, so this is also the works total that the
        // grades must match.
        sale.SetAboveNum(c.Works);
        for (int grade = 1; grade <= 10; ++grade)
            sale.SetGradeNum(grade, c.Grades[static_cast<std::size_t>(grade - 1)]);
        sale.FixGradeNumbers();
        std::array<std::int32_t, 10> fixed{};
        for (int grade = 1; grade <= 10; ++grade)
            fixed[static_cast<std::size_t>(grade - 1)] = sale.GradeNum(grade);
        EXPECT_EQ(fixed, c.Fixed) << c.Works;
    }
}

TEST_F(OldSale, RecordsBeforeAndAfter5170)
{
    TOldSale sale;
    sale.SetAsString(QStringLiteral("20 x 5 & -10% & ^>40"));
    sale.SetRandomDest(osdWorks);
    // The record holds five rules, each a verb byte and a single: above, below, above exception,
    // below exception, random. One destination byte for each of above, below and random follows.
    // The rule type is not stored but comes from the position.
    TStream expected;
    for (const auto& [verb, amount] :
         {std::pair{osvNumber, 20.0f}, std::pair{osvPercent, 10.0f}, std::pair{osvNumber, 5.0f},
          std::pair{osvNone, 0.0f}, std::pair{osvCutOff, 40.0f}}) {
        expected.WriteByte(verb);
        expected.WriteSingle(amount);
    }
    expected.WriteByte(osdWorks);
    expected.WriteByte(osdStore);
    expected.WriteByte(osdWorks);
    TStream image = Written(sale);
    EXPECT_EQ(image.Data(), expected.Data());
    TOldSale read;
    ReadAs(read, image, 5550);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_EQ(read.AsString(), "20 x 5 & -10% & ^40 kg");
    EXPECT_EQ(read.RandomDest(), osdWorks);

    // The older record has four rules and two destinations. The amounts 1 to 4 tell the positions
    // apart: the third is the above exception and the fourth the below one.
    TStream older;
    for (int i = 0; i < 4; ++i) {
        older.WriteByte(osvNumber);
        older.WriteSingle(static_cast<float>(i + 1));
    }
    older.WriteByte(osdStore);
    older.WriteByte(osdWorks);
    TOldSale old;
    ReadAs(old, older, 5170);
    EXPECT_TRUE(older.AtEnd());
    EXPECT_EQ(old.AsString(), "1 x 3 & -2 x -4") << "no random rule yet";
    EXPECT_EQ(old.AboveDest(), osdStore);
    EXPECT_EQ(old.BelowDest(), osdWorks);

    // Byte 0 is the verb of the first rule and the last byte is the random destination. The enum
    // counts stand just past the valid values, so both upper limits are tested.
    for (const qsizetype at : {qsizetype(0), image.Size() - 1}) {
        QByteArray bytes = Written(sale).Data();
        bytes[at] = static_cast<char>(at == 0 ? OldSaleVerbCount : OldSaleDestCount);
        TStream damaged(bytes);
        TOldSale refused;
        EXPECT_THROW(ReadAs(refused, damaged, 5550), EFileFormatError) << at;
    }
}

// A mob whose mature weight is 40 kg.
class OldPurchase : public EventFarm
{
protected:
    // The adjustment works as a factor, so dividing 40 by the unadjusted weight gives 40 kg
    // whatever that weight is. Sheep is a member and is therefore built before this body runs.
    OldPurchase() { Sheep.SetAdjustMatureWt(40 / Sheep.MobClass().MatureWtUnadjusted()); }

    TSheep Sheep{&Farm};
};

TEST_F(OldPurchase, ATypedPurchaseIsANormalHerdUpToTheMatureWeight)
{
    ASSERT_NEAR(Sheep.MatureLwt(), 40, 1e-4);
    TOldPurchase purchase(&Sheep);
    // The typed 45 is above the mature weight, so the herd is made at 40, and the text then shows
    // the herd's weight instead of the typed one. The spread is 0.15 * 40 = 6 kg.
    purchase.SetAsString(QStringLiteral("100 @ 45"));
    EXPECT_EQ(purchase.Number(), 100);
    EXPECT_TRUE(purchase.Any());
    EXPECT_NEAR(purchase.MeanLwt(), 40, 1e-3);
    THist herd;
    purchase.Hist().CopyIntoHist(herd);
    EXPECT_NEAR(herd.StDev(), 6, 0.1) << "15% of the mean";
    EXPECT_EQ(purchase.AsString(), "100 @ 40 kg");
    purchase.SetLwtDecimals(1);
    EXPECT_EQ(purchase.AsString(), "100 @ 40.0 kg");

    purchase.SetDefaultLwt(30);
    // Without an "@" the leading number is the count, even with kg after it, and the weight comes
    // from the default.
    purchase.SetAsString(QStringLiteral("50 kg"));
    EXPECT_EQ(purchase.Number(), 50);
    EXPECT_NEAR(purchase.MeanLwt(), 30, 1e-3) << "no weight typed";
    purchase.SetAsString(QStringLiteral("20 @ 35kg each"));
    EXPECT_NEAR(purchase.MeanLwt(), 35, 1e-3);

    EXPECT_THROW(purchase.SetAsString(QStringLiteral("many @ 35")), EConvertError);
    EXPECT_THROW(purchase.SetAsString(QStringLiteral("20 @ heavy")), EConvertError);
    EXPECT_EQ(purchase.Number(), 20) << "nothing changed";
    purchase.SetAsString(QStringLiteral("0"));
    EXPECT_FALSE(purchase.Any());
    EXPECT_EQ(purchase.AsString(), "");
}

TEST_F(OldPurchase, RecordsBeforeAndAfter5170)
{
    TOldPurchase purchase(&Sheep);
    purchase.SetAsString(QStringLiteral("10 @ 30"));
    purchase.SetTransfer(true);
    // The current record is the histogram followed by the transfer flag. The older image ends
    // after the histogram, so its reader must leave the flag false.
    TStream expected = Written(purchase.Hist());
    expected.WriteBoolean(true);
    TStream image = Written(purchase);
    EXPECT_EQ(image.Data(), expected.Data());
    TOldPurchase read(&Sheep);
    ReadAs(read, image, 5550);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_TRUE(read.Transfer());
    EXPECT_EQ(read.Number(), 10);

    TStream older = Written(purchase.Hist());
    TOldPurchase old(&Sheep);
    ReadAs(old, older, 5170);
    EXPECT_TRUE(older.AtEnd()) << "no transfer flag yet";
    EXPECT_FALSE(old.Transfer());
    EXPECT_NEAR(old.MeanLwt(), 30, 1e-3);
}

} // namespace
