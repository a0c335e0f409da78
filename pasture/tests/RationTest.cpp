/*
 * Checks a mob's 24 half-monthly rations: how a line's value is read and written under its rule,
 * how lines merge and scale, and how rations are stored in files of different versions. Amounts a
 * head come from the rule, the number of animals and their daily intake, so tests that depend on
 * them first call Mob->Feed for the month. The last group takes the rations of older files on into
 * supplements and looks up their feeds again once the farm's feed list has been replaced.
 */
#include "pasture/Ration.h"

#include "core/app/NumberText.h"
#include "core/stream/Errors.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Random.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "pasture/tests/FeedFarm.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace {

// The run is July 2012 to June 2013: the rations of January fall in 2013.
constexpr int Jan = 201301;
constexpr int Feb = 201302;

class Rations : public ::testing::Test
{
protected:
    Rations() : Mob(F.AddMob()) {}

    // The first half of January.
    TRation& January() { return Mob->Rations(0); }
    // Adds a line and fills it in. The feed goes in before the value because giving a line another
    // feed sets its value back to 0.
    TRationItem* Line(TRation& Ration, TFeed* Feed, TRationRule Rule, float Value)
    {
        TRationItem* item = Ration.AddItem();
        item->SetFeed(Feed);
        item->SetRule(Rule);
        item->SetValue(Value);
        return item;
    }
    std::vector<float> Values(TRation& Ration)
    {
        std::vector<float> values;
        for (int i = 0; i < Ration.Count(); ++i)
            values.push_back(Ration.RationItem(i)->Value());
        return values;
    }

    // Must stay declared before Mob, whose initialiser calls F.AddMob() and so needs a finished
    // farm.
    TFeedFarm F;
    TFedSheep* Mob;
};

TEST_F(Rations, EachHalfMonthFallsInItsRunMonth)
{
    EXPECT_EQ(Mob->Rations(0).CalHm(), 1);
    EXPECT_EQ(Mob->Rations(0).MonthCode(), Jan);
    EXPECT_EQ(Mob->Rations(1).MonthCode(), Jan);
    // Index 13 is the second half of the seventh calendar month. July to December fall in 2012,
    // the first year of the run, and January to June in 2013.
    EXPECT_EQ(Mob->Rations(13).MonthCode(), 201207) << "the 16th of July to its end";
    EXPECT_EQ(Mob->Rations(23).MonthCode(), 201212);
    EXPECT_EQ(Mob->Rations(23).Mob(), Mob);
    EXPECT_EQ(Mob->Rations(23).Count(), 0) << "a new mob's rations are empty";
}

// A mob makes its rations only when they are asked for, yet every object of
// the mob, its rations among them, holds its own one of the identifiers
// drawn while the mob was made, and making the rations later draws none.
TEST_F(Rations, AMobsRationsHoldIdentifiersDrawnWhileItWasMade)
{
    // A fixed seed lets the draws made for the mob be repeated below and compared with the
    // identifiers its objects hold.
    TRandSeedScope seed(2024);
    TMobList& mobs = F.Plan->Enterprises().FindOrCreateEnterprise(spSheep)->Mobs();
    const auto mob = std::make_unique<TFedSheep>(&mobs);
    // The generator's state after the constructor marks where the replay has to stop, and shows
    // that making the rations later does not move it.
    const std::uint32_t afterMaking = RandSeed;
    ASSERT_FALSE(mob->RationsMade());
    EXPECT_EQ(mob->Rations(5).CalHm(), 6);
    EXPECT_TRUE(mob->RationsMade());
    EXPECT_EQ(RandSeed, afterMaking) << "making the rations draws nothing";

    std::set<std::int32_t> drawn;
    {
        // Starts again from the same seed and collects identifiers until the generator reaches the
        // state it had after the mob was made. The limit of 100000 ends the loop should that state
        // not be met again.
        TRandSeedScope replay(2024);
        while (RandSeed != afterMaking && drawn.size() < 100000)
            drawn.insert(TUndoObject::DrawUniqueID());
    }
    std::set<std::int32_t> held;
    // Walks the mob's whole object tree with a list of open objects instead of recursion. Each
    // object's identifier must be among those drawn, and insert() reports one that an earlier
    // object already holds.
    std::vector<const TUndoObject*> open{mob.get()};
    while (!open.empty()) {
        const TUndoObject* object = open.back();
        open.pop_back();
        EXPECT_TRUE(drawn.contains(object->UniqueID())) << typeid(*object).name();
        EXPECT_TRUE(held.insert(object->UniqueID()).second) << "an identifier held twice";
        for (const TUndoObject* child = object->FirstChild(); child; child = child->NextSibling())
            open.push_back(child);
    }
    // Shows that the walk really reached the rations; had they not been linked into the tree, the
    // checks above would have passed them by.
    for (int i = 0; i < TMob::RationCount; ++i)
        EXPECT_TRUE(held.contains(mob->Rations(i).UniqueID()));
}

TEST_F(Rations, ALineIsReadByItsRuleAndNeverBeyondTheIntake)
{
    // A unit of nuts is a kg of standard DM.
    const struct
    {
        const char* Name;
        TRationRule Rule;
        float Value;
        float Number, DailyDM;
        float PerHead, Total;
    } cases[] = {
        {"a daily total", rrDailyTotal, 20, 10, 3, 2, 20},
        {"a daily total beyond the intake", rrDailyTotal, 20, 10, 1.5f, 1.5f, 15},
        {"per head", rrDailyPerHead, 2, 10, 3, 2, 20},
        {"per head beyond the intake", rrDailyPerHead, 4, 10, 3, 3, 30},
        {"a share of the intake", rrPercentOfDemand, 50, 10, 3, 1.5f, 15},
        {"a month without animals", rrDailyTotal, 20, 0, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Feed sets the head and the daily intake that the rules are measured against. For
        // example, 20 kg a day for 10 head is 2 kg each, but with an intake of 1.5 kg it is cut to
        // 1.5 each and 15 in total.
        Mob->Feed(Jan, c.Number, c.DailyDM);
        // Drops the line of the previous case, so that the ration's own AmountPerHead sums only
        // the line under test.
        January().Clear();
        TRationItem* item = Line(January(), F.Nuts, c.Rule, c.Value);
        EXPECT_FLOAT_EQ(item->AmountPerHead(), c.PerHead);
        EXPECT_FLOAT_EQ(item->AmountTotal(), c.Total);
        EXPECT_FLOAT_EQ(item->AmountDMPerHead(), c.PerHead);
        EXPECT_FLOAT_EQ(item->AmountDMTotal(), c.Total);
        EXPECT_FLOAT_EQ(item->AsStdDM(), c.PerHead);
        EXPECT_FLOAT_EQ(item->Cost(), 2 * c.PerHead) << "$2 a kg";
        EXPECT_FLOAT_EQ(January().AmountPerHead(F.Nuts), c.PerHead);
        EXPECT_EQ(January().AmountPerHead(F.Silage), 0) << "no line of it";
    }
    January().Clear();
    EXPECT_EQ(Line(January(), nullptr, rrDailyPerHead, 2)->AmountPerHead(), 0) << "no feed";
}

TEST_F(Rations, WritersEndOnTheDailyTotalRule)
{
    Mob->Feed(Jan, 10, 2);
    TRationItem* item = January().FindOrCreateByFeed(F.Nuts);

    // 150 % is cut to 100 %, which is 2 kg for each of 10 head, and the result is stored as a
    // total of 20.
    item->SetAmountPercent(150);
    EXPECT_EQ(item->Rule(), rrDailyTotal);
    EXPECT_FLOAT_EQ(item->Value(), 20) << "100 % of the intake, for 10 head";
    EXPECT_FLOAT_EQ(item->AmountPercent(), 100);

    // A negative percentage is taken as 0, whereas SetValue, tested further down, ignores a
    // negative amount and keeps the old one.
    item->SetAmountPercent(-5);
    EXPECT_EQ(item->Value(), 0);
    item->SetAmountPerHead(1.5f);
    EXPECT_EQ(item->Rule(), rrDailyTotal);
    EXPECT_FLOAT_EQ(item->Value(), 15);
    EXPECT_FLOAT_EQ(item->AmountPercent(), 75);
    // A unit of nuts is a kg of standard DM, so 0.5 a head for 10 head is stored as 5, just as an
    // amount in units would be.
    item->SetAmountDMPerHead(0.5f);
    EXPECT_FLOAT_EQ(item->Value(), 5);
    item->SetAmountTotal(12);
    EXPECT_FLOAT_EQ(item->AmountPerHead(), 1.2f);
    item->SetAmountDMTotal(8);
    EXPECT_FLOAT_EQ(item->Value(), 8);
    item->SetAsStdDM(1);
    EXPECT_EQ(item->Rule(), rrDailyTotal);
    EXPECT_FLOAT_EQ(item->Value(), 10);

    item->SetValue(-1);
    EXPECT_FLOAT_EQ(item->Value(), 10) << "a negative amount is refused";
    item->SetFeed(F.Nuts);
    EXPECT_FLOAT_EQ(item->Value(), 10) << "the same feed";
    item->SetFeed(F.Silage);
    EXPECT_EQ(item->Value(), 0) << "another feed starts at 0";

    // Setting the amount of a feed that has no line adds one, giving two lines. Nuts are no longer
    // in use because their line was turned into silage above.
    January().SetAmountTotal(F.Hay, 3);
    EXPECT_EQ(January().Count(), 2);
    EXPECT_TRUE(January().FeedInUse(F.Hay));
    EXPECT_FALSE(January().FeedInUse(F.Nuts));
}

TEST_F(Rations, RepeatedFeedsMergeAndEmptyLinesGo)
{
    Line(January(), F.Nuts, rrDailyTotal, 5);
    Line(January(), F.Hay, rrDailyTotal, 0);
    Line(January(), F.Silage, rrDailyPerHead, 2);
    Line(January(), F.Nuts, rrDailyPerHead, 3);
    // The nuts lines of 5 and 3 become one line of 8 in the place of the first, the hay line at 0
    // goes, and silage moves up to second place.
    January().MergeMultipleEntries();
    ASSERT_EQ(January().Count(), 2);
    EXPECT_EQ(January().RationItem(0)->Feed(), F.Nuts);
    EXPECT_EQ(Values(January()), (std::vector<float>{8, 2}));
    EXPECT_EQ(January().RationItem(0)->Rule(), rrDailyTotal) << "the first line's rule";
}

TEST_F(Rations, ScalingKeepsTheProportionsOfTheFeeds)
{
    Mob->Feed(Jan, 10, 10);
    // 1.5 kg of nuts and half a kg of standard DM of silage a head.
    Line(January(), F.Nuts, rrDailyPerHead, 1.5f);
    // Over 10 head this is 0.0005 of a unit each. That counts as 0.5 kg of standard DM, so a unit
    // of silage holds 1000 kg of it.
    Line(January(), F.Silage, rrDailyTotal, 0.005f);
    ASSERT_FLOAT_EQ(January().AsStdDM(), 2);
    EXPECT_FLOAT_EQ(January().AsStdDMFeed(F.Farm.Feeds().IndexOf(F.Silage)), 0.5f);

    // Going from 2 to 3 kg multiplies each line by 1.5: nuts from 1.5 to 2.25 and silage from
    // 0.0005 to 0.00075 a head. The silage line changes its rule, so its stored value falls from a
    // total to an amount a head.
    January().ScaleRations(3);
    EXPECT_FLOAT_EQ(January().AsStdDM(), 3);
    EXPECT_FLOAT_EQ(January().RationItem(0)->Value(), 2.25f);
    EXPECT_FLOAT_EQ(January().RationItem(1)->Value(), 0.00075f) << "per head now";
    EXPECT_EQ(January().RationItem(1)->Rule(), rrDailyPerHead);

    // A target of 0 removes the lines rather than keeping them at 0.
    January().ScaleRations(0);
    EXPECT_EQ(January().Count(), 0);
}

TEST_F(Rations, AnEmptyRationStartsWithItsDefaultFeed)
{
    Mob->Feed(Jan, 10, 10);
    // An empty ration has no proportions to scale, so the default feed, given by its index in the
    // farm's list, supplies the line that takes the whole amount.
    January().SetDefaultFeed(F.Farm.Feeds().IndexOf(F.Nuts));
    January().SetAsStdDM(1.5f);
    ASSERT_EQ(January().Count(), 1);
    EXPECT_EQ(January().RationItem(0)->Feed(), F.Nuts);
    EXPECT_FLOAT_EQ(January().RationItem(0)->Value(), 1.5f);

    // A feed with nothing but a name cannot be turned into standard DM, so scaling with it as the
    // default adds no line and tells the user which feed to complete.
    TFeed* blank = F.Farm.Feeds().AddItem();
    blank->SetName(QStringLiteral("Blank"));
    TRation& second = Mob->Rations(1);
    second.SetDefaultFeed(F.Farm.Feeds().IndexOf(blank));
    second.ScaleRations(2);
    EXPECT_EQ(second.Count(), 0);
    EXPECT_EQ(F.Ui.Messages(), (std::vector<QString>{QStringLiteral(
                                   "Definition of Blank is incomplete. Please check the Feeds Database.")}));

    // Naming the feed bypasses the incomplete default: a line for nuts is made, and it ends on the
    // daily total rule like the other writers.
    second.SetAsStdDMFeed(F.Farm.Feeds().IndexOf(F.Nuts), 0.5f);
    EXPECT_FLOAT_EQ(second.AsStdDMFeed(F.Farm.Feeds().IndexOf(F.Nuts)), 0.5f);
    EXPECT_EQ(second.RationItem(0)->Rule(), rrDailyTotal);
}

TEST_F(Rations, TheRationAsText)
{
    Mob->Feed(Jan, 10, 10);
    EXPECT_EQ(January().AsString(), QString());
    Line(January(), F.Nuts, rrDailyPerHead, 2);
    EXPECT_EQ(January().AsString(), FormatFloat(QStringLiteral("0.0"), 2)) << "one decimal";
    // The text is an amount of standard DM a head, and blanks around the number are ignored.
    January().SetAsString(QStringLiteral(" 3 "));
    EXPECT_FLOAT_EQ(January().AsStdDM(), 3);
    // The text has to be parsed before any line is touched, so that a failure leaves the 3 kg in
    // place.
    try {
        January().SetAsString(QStringLiteral("lots"));
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), InvalidNumberMessage(QStringLiteral("lots")));
    }
    EXPECT_FLOAT_EQ(January().AsStdDM(), 3) << "unchanged";
    January().SetAsString(QString());
    EXPECT_EQ(January().Count(), 0) << "empty is 0";
}

// Records

// A ration's record: its count, then each line's feed index, rule (from
// 5556 on) and amount.
TStream RationImage(int Version, const std::vector<std::tuple<std::int32_t, std::uint8_t, float>>& Lines)
{
    TStream s;
    s.WriteInt32(static_cast<std::int32_t>(Lines.size()));
    for (const auto& [feed, rule, amount] : Lines) {
        s.WriteInt32(feed);
        // Without the rule byte a line takes 8 bytes, with it 9, so an image must be read under
        // the version it was made for or the lines run out of step.
        if (Version > 5555)
            s.WriteByte(rule);
        s.WriteSingle(amount);
    }
    return s;
}

TEST_F(Rations, RecordsOfOlderFiles)
{
    const int nuts = F.Farm.Feeds().IndexOf(F.Nuts);
    const int hay = F.Farm.Feeds().IndexOf(F.Hay);
    for (const int version : {6121, 5555}) {
        SCOPED_TRACE(version);
        // The three lines cover a rule that only the newer version can carry, an ordinary line,
        // and the index -1, which is read as a line without a feed. The second pass reads into the
        // ration filled by the first and must again end with three lines, so reading replaces what
        // was there.
        TStream image =
            RationImage(version, {{nuts, rrPercentOfDemand, 40}, {hay, rrDailyTotal, 2}, {-1, 0, 1}});
        {
            // The version reaches the reader through this scope and not through the stream, so the
            // scope has to be open around ReadStream.
            TReadingVersionScope scope(static_cast<std::int16_t>(version));
            January().ReadStream(image);
        }
        EXPECT_TRUE(image.AtEnd());
        ASSERT_EQ(January().Count(), 3);
        EXPECT_EQ(January().RationItem(0)->Feed(), F.Nuts);
        // The older record has no rule, so its lines become amounts per head. The value of 40 is
        // kept as it stands and is not converted.
        EXPECT_EQ(January().RationItem(0)->Rule(), version > 5555 ? rrPercentOfDemand : rrDailyPerHead);
        EXPECT_EQ(January().RationItem(0)->Value(), 40);
        EXPECT_EQ(January().RationItem(1)->Feed(), F.Hay);
        EXPECT_EQ(January().RationItem(2)->Feed(), nullptr);
    }
    TStream written;
    // January still holds what the last pass read under 5555, which is why the hay line is written
    // with the per head rule and not with the daily total it was given.
    January().RationItem(1)->WriteStream(written);
    TStream expected;
    expected.WriteInt32(hay);
    expected.WriteByte(rrDailyPerHead);
    expected.WriteSingle(2);
    EXPECT_EQ(BytesOf(written), BytesOf(expected)) << "feed, rule and amount";
}

TEST_F(Rations, DamagedRecordsAreRefused)
{
    TReadingVersionScope scope(6121);
    // Each case steps just over one limit: the rule and the feed index are one past the last valid
    // one, and -2 is one below the -1 that means no feed. The last image announces 3 lines but has
    // only 9 bytes after its count, enough for one.
    const struct
    {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"an unknown rule", RationImage(6121, {{0, RationRuleCount, 1}}).Data()},
        {"an unknown feed", RationImage(6121, {{F.Farm.Feeds().Count(), rrDailyTotal, 1}}).Data()},
        {"a feed below none", RationImage(6121, {{-2, rrDailyTotal, 1}}).Data()},
        {"more lines than bytes", StreamOf({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).Data()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TStream image(c.Bytes);
        try {
            January().ReadStream(image);
            ADD_FAILURE() << "read";
        } catch (const EFileFormatError& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("The file is damaged")))
                << error.Message().toStdString();
        }
    }
}

TEST_F(Rations, AMobReadsItsTwentyFourRationsMerged)
{
    const int nuts = F.Farm.Feeds().IndexOf(F.Nuts);
    TStream image;
    // The 24 rations follow each other without a separator, so an empty one still needs its count
    // of 0. Only the third has lines, two of the same feed, which must come out as one line of 8.
    for (int i = 0; i < TMob::RationCount; ++i) {
        const auto lines =
            i == 2 ? std::vector<std::tuple<std::int32_t, std::uint8_t, float>>{{nuts, 0, 5}, {nuts, 0, 3}}
                   : std::vector<std::tuple<std::int32_t, std::uint8_t, float>>{};
        image.WriteBytes(RationImage(6121, lines).Data());
    }
    {
        TReadingVersionScope scope(6121);
        Mob->ReadRations(image);
    }
    EXPECT_TRUE(image.AtEnd());
    EXPECT_EQ(Values(Mob->Rations(2)), (std::vector<float>{8}));
    EXPECT_EQ(Mob->Rations(3).Count(), 0);
}

// Into supplements

TEST_F(Rations, TheRationsOfOlderFilesBecomeSupplements)
{
    // January has 10 head and February 4, so a supplement computed with the wrong month's head
    // shows up in the totals below.
    Mob->Feed(Jan, 10, 5);
    Mob->Feed(Feb, 4, 5);
    // 2 a head from the 1st to the 15th, 1 a head to the 31st.
    Line(Mob->Rations(0), F.Nuts, rrDailyTotal, 20);
    Line(Mob->Rations(1), F.Nuts, rrDailyPerHead, 1);
    // Half a kg of standard DM a head from the 16th of February.
    Line(Mob->Rations(3), F.Silage, rrDailyPerHead, 0.0005f);
    Line(Mob->Rations(4), nullptr, rrDailyTotal, 9);
    // Changes the values to totals for the mob using the head of each ration's month: 1 a head in
    // the second half of January becomes 10.
    for (int i = 0; i < TMob::RationCount; ++i)
        Mob->Rations(i).ConvertToAmountRule();
    EXPECT_EQ(Mob->Rations(1).RationItem(0)->Rule(), rrDailyTotal);
    EXPECT_FLOAT_EQ(Mob->Rations(1).RationItem(0)->Value(), 10);

    F.Supps().ConvertFromRations();
    ASSERT_EQ(F.Supps().Count(), 2) << "a line without a feed makes none";
    const TSupplement* nuts = F.Supps().FindByFeed(F.Nuts);
    ASSERT_NE(nuts, nullptr);
    EXPECT_EQ(nuts->Name(), "Nuts");
    // 20 a day for 15 days and 10 a day for 16 days make 460.
    EXPECT_FLOAT_EQ(nuts->FedOut(Jan, false), 2 * 10 * 15 + 1 * 10 * 16);
    const TSupplement* silage = F.Supps().FindByFeed(F.Silage);
    ASSERT_NE(silage, nullptr);
    // The index 3 is the second half of February, which has 13 days in 2013: 0.0005 for 4 head
    // over 13 days makes 0.026.
    EXPECT_FLOAT_EQ(silage->FedOut(Feb, false), 0.0005f * 4 * 13) << "the 16th to the 28th";
}

TEST_F(Rations, APlanOfAnOlderFileHoldsNoSupplementRecord)
{
    TPlan* plan = F.Farm.Plans().AddItem();
    // The values are written in the order in which the plan reads them. Nothing follows the count
    // of enterprises, so AtEnd() below shows that the reader did not look for supplements under
    // this version.
    TStream image;
    image.WriteString(QStringLiteral("Plan"));
    for (int flag = 0; flag < 4; ++flag)
        image.WriteBoolean(flag == 0);
    image.WriteInt32(-1); // schedule
    image.WriteInt32(0);  // blocks, then their end covers
    for (int month = 0; month < 12; ++month)
        image.WriteSingle(0);
    image.WriteInt32(0); // enterprises
    {
        TReadingVersionScope scope(6121);
        plan->ReadStream(image);
    }
    EXPECT_TRUE(image.AtEnd());
    EXPECT_EQ(plan->Supps().Count(), 0);
}

TEST_F(Rations, FeedsAreFoundAgainInTheFarmsLastFeedList)
{
    Line(January(), F.Silage, rrDailyTotal, 1);
    F.Supp(F.Silage)->SetFedOut(Jan, false, 1);
    const int silage = F.Farm.Feeds().IndexOf(F.Silage);
    // The supplement is made while the plan is read, from the rations, and
    // holds no record: it keeps the index of its feed.
    // Each plan of such a file brought its own copy of the farm's feeds,
    // and the last one read is the farm's.
    TStream feeds;
    F.Farm.Feeds().WriteStream(feeds);
    // Reading its own bytes back gives the list new feed objects at the same indexes, so silage is
    // found again at its old place but at another address.
    F.Farm.Feeds().ReadStream(feeds);
    TFeed* copy = F.Farm.Feeds().Feeds(silage);
    ASSERT_NE(copy, F.Silage);

    // Has to run after the feed list is read: it points the ration's line and the supplement at
    // the feed now standing at their index.
    F.Plan->ResolveFeedsEtc();
    EXPECT_EQ(January().RationItem(0)->Feed(), copy);
    EXPECT_EQ(F.Supps().Supps(0)->Feed(), copy);
}

} // namespace
