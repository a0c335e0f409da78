/*
 * Checks what all disposal events share, using TLost as the plainest of them: the Sell and Keep
 * rules, the source of the animals, the adult and offspring groups, the comment and the saved
 * record. Setters keep the parts consistent, so changing the rule type or the source may change
 * the verb, and the tests set them in that order. A group prefers entered numbers and weights to
 * those of the model. The layout tests write records by hand for many file versions and check what
 * a reader makes of them, and the last tests cover damaged bytes and undo.
 */
#include "core/app/QuantityKind.h"
#include "core/farm/General.h"
#include "core/stream/Errors.h"
#include "events/dispose/Lost.h"
#include "events/tests/EventImages.h"
#include "livestock/ClusterStability.h"

#include <cmath>

namespace {

using Dispose = EventFarm;

// An owner that counts the notifications of what it holds.
class TCounter : public TUndoObject
{
public:
    // Refused values notify the owner too, so this count is how the tests see a refusal that
    // leaves the value unchanged.
    void NotifyChange() override { ++Count; }
    void ReadStream(TStream&) override {}
    void WriteStream(TStream&) override {}
    int Count = 0;
};

TEST_F(Dispose, ANewDisposalSellsANumberOfAllAnimals)
{
    TLost* lost = Add<TLost>(Day(2012, 9, 1));
    EXPECT_EQ(lost->RuleType(), rtRandom) << "a mixed-age mob";
    EXPECT_EQ(lost->Sell().Verb(), svNumber);
    EXPECT_TRUE(lost->Sell().Active());
    EXPECT_EQ(lost->Keep().Verb(), svNone);
    EXPECT_FALSE(lost->Keep().Active());
    EXPECT_EQ(lost->Source(), dpsAll);
    EXPECT_EQ(lost->Mating(), nullptr);
    EXPECT_EQ(lost->Adult().UserField(), pufPricePerHead);
    // The rule is active, but a number of 0 sells nothing, so the event counts as having no
    // animals to take.
    EXPECT_FALSE(lost->Any()) << "a number of 0";
    EXPECT_EQ(lost->RuleAsString(), "None");
    lost->Sell().SetNumber(5);
    EXPECT_TRUE(lost->Any());
    EXPECT_EQ(lost->RuleAsString(), "5");

    // The mob is changed before the second event is added, and that event starts with rtAboveWt
    // instead of rtRandom.
    Mob.IsMixedAge = false;
    TLost* young = Add<TLost>(Day(2012, 9, 1));
    EXPECT_EQ(young->RuleType(), rtAboveWt);
    young->Sell().SetNumber(5);
    EXPECT_EQ(young->RuleAsString(), "top Wt5");
    EXPECT_EQ(young->Caption(), "Lost 0");
    EXPECT_EQ(young->Description(), "Lost");
    EXPECT_EQ(young->SortOrder(), 51);
    // Switching the rule off is enough to stop the sale, although its number is still 5.
    young->Sell().SetActive(false);
    EXPECT_FALSE(young->Any());
}

TEST_F(Dispose, RulesAreWordedByTheRuleType)
{
    // A calving cut-off is a date held as a float in the same field as a weight. The text shows
    // only its day and month. The year 1900 keeps the day number small, since SetCutOff refuses
    // anything past 1000.
    const float march15 = static_cast<float>(EncodeDate(1900, 3, 15));
    const float february1 = static_cast<float>(EncodeDate(1900, 2, 1));
    struct Case
    {
        TSaleRuleType Type;
        TSaleVerb Verb;
        float Amount;
        const char* Text;
        const char* Suffix;
    };
    const Case cases[] = {
        {rtAboveWt, svNumber, 5, "top Wt5", ""},
        {rtBelowWt, svPercent, 10, "bottom Wt10%", "%"},
        {rtRandom, svNumber, 5, "5", ""},
        {rtRandom, svPercent, 20, "20%", "%"},
        {rtAboveWt, svCutOff, 300, "above 300kg", "kg"},
        {rtBelowWt, svCutOff, 250, "below 250kg", "kg"},
        {rtEarly, svCutOff, march15, "calving before 15/03", ""},
        {rtLate, svCutOff, february1, "calve after 01/02", ""},
        {rtEmpty, svCutOff, 40, "", ""},
        {rtEarly, svNumber, 5, "5 earliest calving", ""},
        {rtLate, svPercent, 10, "10% latest calving", "%"},
        {rtEmpty, svNumber, 3, "3 empty", ""},
        {rtAboveWt, svAll, 0, "all", ""},
        {rtLate, svNone, 0, "none", ""},
    };
    TLost* lost = Add<TLost>(Day(2012, 9, 1));
    for (const Case& c : cases) {
        // The order matters: a change of type can replace the verb, and the verb decides whether
        // the amount goes to the number, the percentage or the cut-off.
        lost->SetRuleType(c.Type);
        lost->Sell().SetVerb(c.Verb);
        lost->Sell().SetAmount(c.Amount);
        EXPECT_EQ(lost->Sell().AsString(), c.Text) << c.Text;
        EXPECT_EQ(lost->Sell().Suffix(), c.Suffix) << c.Text;
        // The verbs for none and all have no amount, so Amount gives 0 for them whatever the other
        // fields hold.
        EXPECT_EQ(lost->Sell().Amount(), c.Verb == svNone || c.Verb == svAll ? 0 : c.Amount) << c.Text;
    }
    lost->SetRuleType(rtRandom);
    // The verb is set after the type because a change to rtRandom would have turned a cut-off into
    // a number.
    lost->Sell().SetVerb(svCutOff);
    lost->Sell().SetCutOff(40);
    EXPECT_EQ(lost->Sell().AsString(), "") << "no weight to cut at random";
}

TEST_F(Dispose, ValuesOutOfRangeAreRefused)
{
    TCounter owner;
    TSaleRule rule(&owner);
    rule.SetVerb(svNumber);
    rule.SetNumber(4);
    rule.SetPercent(50);
    rule.SetCutOff(200);
    // The setup above notified the owner as well, so the count starts again here and holds the
    // five refusals only.
    owner.Count = 0;
    rule.SetNumber(-1);
    rule.SetPercent(-0.5f);
    rule.SetPercent(100.5f);
    rule.SetCutOff(1000.5f);
    rule.SetCutOff(-1001);
    EXPECT_EQ(rule.Number(), 4);
    EXPECT_EQ(rule.Percent(), 50);
    EXPECT_EQ(rule.CutOff(), 200);
    EXPECT_EQ(owner.Count, 5) << "each refusal shows the old value again";
    // The limits themselves are accepted: 100 percent, a cut-off of -1000 and a number of 0.
    rule.SetPercent(100);
    rule.SetCutOff(-1000);
    rule.SetNumber(0);
    EXPECT_EQ(rule.Percent(), 100);
    EXPECT_EQ(rule.CutOff(), -1000);
    EXPECT_EQ(rule.Number(), 0);
    // With the verb svNumber the amount is rounded to whole animals, and halves go to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    for (const auto& [amount, number] : {std::pair{2.5f, 2}, std::pair{3.5f, 4}, std::pair{7.4f, 7}}) {
        rule.SetAmount(amount);
        EXPECT_EQ(rule.Number(), number) << amount;
    }
    // A number typed is a head count: past its most it is refused, at its
    // most taken.
    const auto most = static_cast<float>(KindLimits(qkHeadCount).Max);
    owner.Count = 0;
    // The first value is the smallest float above the limit. 3e9 does not fit a 32-bit integer, so
    // the range has to be checked on the float, before any conversion. The number stays at 7, the
    // last one accepted.
    for (const float past : {std::nextafter(most, 2 * most), 3e9f, -1.0f}) {
        rule.SetAmount(past);
        EXPECT_EQ(rule.Number(), 7) << past;
    }
    EXPECT_EQ(owner.Count, 3) << "each refusal shows the old value again";
    rule.SetAmount(most);
    EXPECT_EQ(rule.Number(), static_cast<std::int32_t>(most));
}

// Each case sets a type and a verb, changes the type and checks the verb. A random choice cannot
// use a cut-off or none and falls back to a number, while a percentage suits either. Moving to a
// weight rule also turns none into a number, but moving to rtEarly, or setting the type it already
// has, leaves none as it was.
TEST_F(Dispose, TheRuleTypeAndSourceKeepTheRuleSensible)
{
    TLost* lost = Add<TLost>(Day(2012, 9, 1));
    struct Case
    {
        TSaleRuleType From, To;
        TSaleVerb Verb, Becomes;
    };
    const Case cases[] = {
        {rtAboveWt, rtRandom, svCutOff, svNumber},   {rtAboveWt, rtRandom, svNone, svNumber},
        {rtAboveWt, rtRandom, svPercent, svPercent}, {rtRandom, rtAboveWt, svNone, svNumber},
        {rtRandom, rtBelowWt, svCutOff, svCutOff},   {rtRandom, rtEarly, svNone, svNone},
        {rtAboveWt, rtAboveWt, svNone, svNone},
    };
    for (const Case& c : cases) {
        lost->SetRuleType(c.From);
        lost->Sell().SetVerb(c.Verb);
        lost->SetRuleType(c.To);
        EXPECT_EQ(lost->RuleType(), c.To);
        EXPECT_EQ(lost->Sell().Verb(), c.Becomes) << c.From << " to " << c.To << " with " << c.Verb;
    }

    for (const TSaleRuleType calving : {rtEarly, rtLate}) {
        // The source must be dpsPreg before a calving rule is set. Setting the same source again
        // changes nothing, but moving to dpsAll drops the rule to rtRandom, and the cut-off date
        // then becomes a number.
        lost->SetSource(dpsPreg);
        lost->SetRuleType(calving);
        lost->Sell().SetVerb(svCutOff);
        lost->SetSource(dpsPreg);
        EXPECT_EQ(lost->RuleType(), calving);
        lost->SetSource(dpsAll);
        EXPECT_EQ(lost->RuleType(), rtRandom) << "only pregnant dams calve";
        EXPECT_EQ(lost->Sell().Verb(), svNumber);
    }
}

TEST_F(Dispose, SourcesInTheViewsOrder)
{
    TLost* lost = Add<TLost>(Day(2012, 9, 1));
    // The index is a place in this array, not the value of the source, so the order must stay in
    // step with the view. The three offspring sources stand together at 3 to 5.
    const TSaleSource order[] = {dpsAll,           dpsDry,  dpsLact, dpsOffspringAll, dpsOffspringFemale,
                                 dpsOffspringMale, dpsPreg, dpsEmpty};
    for (int i = 0; i < 8; ++i) {
        lost->SetSourceIndex(i);
        EXPECT_EQ(lost->Source(), order[i]) << i;
        EXPECT_EQ(lost->SourceIndex(), i);
        EXPECT_EQ(lost->IsOffspring(), i >= 3 && i <= 5) << i;
    }
    for (const int outside : {-1, 8, 99}) {
        // Starting from place 7, which is dpsEmpty, shows that an index outside the array really
        // sets dpsAll and does not just leave the old source.
        lost->SetSourceIndex(7);
        lost->SetSourceIndex(outside);
        EXPECT_EQ(lost->Source(), dpsAll) << outside;
    }
    // This source has no place in the view, so it has no index.
    lost->SetSource(dpsAdult);
    EXPECT_EQ(lost->SourceIndex(), -1);
}

TEST_F(Dispose, AnActualNumberOfNoneOverridesTheModel)
{
    TLost* lost = Add<TLost>(Day(2012, 9, 1));
    TDisposeAge& adult = lost->Adult();
    adult.SetModelNum(5);
    EXPECT_EQ(adult.Number(), 5);
    EXPECT_EQ(adult.NumberAsString(), "5");
    // An entered 0 is a real answer, different from nothing entered. Testing the value instead of
    // HasActualNum would bring the model's 5 back.
    adult.ActualNum().SetValue(0);
    EXPECT_TRUE(adult.HasActualNum());
    EXPECT_EQ(adult.Number(), 0);
    EXPECT_TRUE(adult.None());
    EXPECT_FALSE(adult.Any());
    adult.ClearActuals();
    EXPECT_EQ(adult.Number(), 5);
}

// A cluster run's first pass has nothing of its own to compare with, what
// another run left stored deciding nothing; after it only a number other
// than the last pass found asks for another pass.
TEST_F(Dispose, OnlyANewModelNumberAsksForAnotherClusterPass)
{
    TLost* lost = Add<TLost>(Day(2012, 9, 1));
    lost->Adult().SetModelNum(5);
    // The flag is global. A pass sets it to true beforehand, and SetModelNum lowers it when the
    // number differs from that of the pass before.
    ClusterStableS = true;
    lost->Adult().SetModelNum(5);
    EXPECT_TRUE(ClusterStableS);
    // With the last pass forgotten, even the same 5 counts as new, so a run cannot pass as stable
    // on the result of an earlier one.
    lost->Adult().ForgetPassNum();
    lost->Adult().SetModelNum(5);
    EXPECT_FALSE(ClusterStableS) << "the same number, found by another run";
    ClusterStableS = true;
    lost->Adult().SetModelNum(5);
    EXPECT_TRUE(ClusterStableS);
    // Clearing sets the number to 0 without lowering the flag, but the 5 found afterwards does
    // lower it.
    lost->ClearSold();
    EXPECT_TRUE(ClusterStableS) << "clearing before a run is no change of the run";
    EXPECT_EQ(lost->Adult().ModelNum(), 0);
    lost->Adult().SetModelNum(5);
    EXPECT_FALSE(ClusterStableS);
    // The flag outlives this test, so it is left as true for the ones that follow.
    ClusterStableS = true;
}

TEST_F(Dispose, GroupWeightsAndPrices)
{
    TLost* lost = Add<TLost>(Day(2012, 9, 1));
    TDisposeAge& adult = lost->Adult();
    adult.SetModelNum(10);
    adult.SetModelLiveWt(38);
    adult.SetModelCarcWt(17);
    adult.SetFleeceWt(3);
    EXPECT_FALSE(adult.IsWorks());
    EXPECT_EQ(adult.Weight(), 38);
    EXPECT_EQ(adult.ModelWt(), 38);
    // The group is not sold to the works, so the entered weight goes to the live weight and the
    // carcass weight stays at the model's 17. The totals follow for 10 head: 40 x 10 = 400, 17 x
    // 10 = 170 and 3 x 10 = 30.
    adult.SetActualWt(40);
    EXPECT_EQ(adult.ActualLiveWt(), 40);
    EXPECT_EQ(adult.LiveWt(), 40);
    EXPECT_EQ(adult.CarcWt(), 17);
    EXPECT_EQ(adult.TotalWeight(), 400);
    EXPECT_EQ(adult.TotalCarcWt(), 170);
    EXPECT_EQ(adult.TotalFleeceWt(), 30);

    // One price is entered and the others follow from it: 1000 over 10 head is 100 each, and over
    // 400 kg it is 2.5 per kg. Entering 3 per kg then gives 3 x 40 = 120 per head.
    adult.SetActualPriceTotal(1000);
    EXPECT_EQ(adult.ActualPricePerHead(), 100);
    EXPECT_EQ(adult.ActualPricePerKg(), 2.5f);
    EXPECT_EQ(adult.PriceTotal(), 1000);
    adult.SetActualPricePerKg(3);
    EXPECT_EQ(adult.PricePerHead(), 120);
    adult.SetHasActualPrice(false);
    EXPECT_EQ(adult.PricePerHead(), 0) << "a loss has no price";

    TDisposeAge& offspring = lost->Offspring();
    // This group has no animals, so the price per head is given as 0 instead of dividing by zero.
    offspring.SetActualPriceTotal(50);
    EXPECT_EQ(offspring.ActualPricePerHead(), 0) << "none left";
    EXPECT_EQ(offspring.ModelWt(), 0);
}

TEST_F(Dispose, APastEventKeepsWhatItDid)
{
    TLost* lost = Add<TLost>(Day(2012, 9, 1));
    lost->Sell().SetVerb(svPercent);
    lost->Sell().SetPercent(30);
    lost->Keep().SetVerb(svCutOff);
    lost->Adult().SetModelNum(7);
    lost->Offspring().SetModelNum(9);
    lost->SetKept(4);
    // Simplify replaces a percentage or a cut-off with the number it led to, 7 sold and 4 kept.
    // Later changes to the mob then cannot alter what a past event did.
    lost->Simplify();
    EXPECT_EQ(lost->Sell().Verb(), svNumber);
    EXPECT_EQ(lost->Sell().Number(), 7);
    EXPECT_EQ(lost->Keep().Verb(), svNumber);
    EXPECT_EQ(lost->Keep().Number(), 4);

    // The number sold is taken from the group that the source names, so it is now the 9 offspring
    // and not the 7 adults.
    lost->SetSource(dpsOffspringAll);
    lost->Sell().SetVerb(svAll);
    lost->Simplify();
    EXPECT_EQ(lost->Sell().Number(), 9) << "the offspring left";

    lost->Sell().SetVerb(svAll);
    lost->SetTemporary(true);
    lost->Simplify();
    EXPECT_EQ(lost->Sell().Verb(), svAll) << "the system's own events are made again";
}

TEST_F(Dispose, SellingDryFirstIsVoidForMixedAgeBeefInALongTermRun)
{
    TLost* lost = Add<TLost>(Day(2012, 9, 1));
    lost->SetSellDry1(true);
    EXPECT_TRUE(lost->IsEmptyDry());
    Mob.MobSpecies = spBeef;
    EXPECT_TRUE(lost->SellDry1()) << "not long-term";
    Farm.General().SetLongTerm(true);
    EXPECT_FALSE(lost->SellDry1());
    EXPECT_FALSE(lost->IsEmptyDry());
    // The flag itself was dropped, not just hidden: with sheep again, the condition that made it
    // void is gone and it still reads false.
    Mob.MobSpecies = spSheep;
    EXPECT_FALSE(lost->SellDry1()) << "cleared for good";
    // These two sources mean empty or dry animals by themselves, without the flag.
    for (const TSaleSource source : {dpsDry, dpsEmpty}) {
        lost->SetSource(source);
        EXPECT_TRUE(lost->IsEmptyDry());
    }
}

// The record of MakeDisposal's loss as the writer of Version laid it out,
// with a comment marked sell-dry.
TStream OldLostImage(int Version, const QString& Comment = QStringLiteral("~Note"))
{
    TStream S;
    // The version decides both the base layout and which disposal fields follow, so the two calls
    // must be given the same one.
    WriteBaseOf(S, Version, Comment);
    WriteDisposalFields(S, Version);
    return S;
}

TLost* MakeLost(TEventList& Events)
{
    return MakeDisposal<TLost>(Events);
}

TEST_F(Dispose, WritesTheCurrentLayouts)
{
    TLost* lost = MakeLost(Events());
    for (const auto& [mode, version] :
         {std::pair{smCurrent, CurrentFileVersion}, std::pair{sm645, std::int16_t(6405)}}) {
        TStream image = Written(*lost, mode);
        // The expected record has an empty comment, as no sell-dry mark is added while the flag is
        // off.
        EXPECT_EQ(image.Data(), OldLostImage(version, QString()).Data()) << version;

        auto* read = Events().AddEvent<TLost>();
        ReadAs(*read, image, version);
        EXPECT_TRUE(image.AtEnd());
        EXPECT_EQ(Written(*read, mode).Data(), image.Data()) << version;
    }
}

TEST_F(Dispose, ReadsEveryOlderLayout)
{
    // The versions lie on both sides of the points where the layout changes. Fields that a version
    // lacks must read as their defaults.
    for (const int v : {6200, 6360, 6380, 6383, 6385, 6386, 6387, 6392, 6393, 6406}) {
        TStream image = OldLostImage(v);
        auto* read = Events().AddEvent<TLost>();
        ReadAs(*read, image, static_cast<std::int16_t>(v));
        EXPECT_TRUE(image.AtEnd()) << v;
        EXPECT_EQ(read->RuleType(), rtBelowWt) << v;
        EXPECT_EQ(read->Sell().Verb(), svNumber) << v;
        EXPECT_EQ(read->Sell().Number(), 12) << v;
        EXPECT_TRUE(read->Sell().Active()) << v;
        // The Keep rule is stored from 6383 on, but its active flag only from 6385. At 6383 it
        // therefore reads as a number of 3 that is not in force.
        EXPECT_EQ(read->Keep().Verb(), v > 6382 ? svNumber : svNone) << v;
        EXPECT_EQ(read->Keep().Number(), v > 6382 ? 3 : 0) << v;
        EXPECT_EQ(read->Keep().Active(), v > 6384) << v;
        EXPECT_TRUE(read->SellDry1()) << v;
        // Up to 6386 the mark is read as part of the text. From 6387 on it is taken off, and the
        // flag is true either way.
        EXPECT_EQ(read->Comment(), v > 6386 ? "Note" : "~Note") << v;
        EXPECT_EQ(read->Source(), v > 6374 ? dpsLact : dpsAdult) << v;
        EXPECT_EQ(read->Adult().ModelNum(), v > 6352 ? 9 : 0) << v;
        EXPECT_EQ(read->Offspring().ModelNum(), v > 6385 ? 4 : 0) << v;
        EXPECT_EQ(read->SoldPregPct(), v > 6385 ? 150 : 0) << v;
        EXPECT_EQ(read->SoldLactPct(), v > 6385 ? 120 : 0) << v;
        EXPECT_EQ(read->Adult().ActualLiveWt(), 41) << v;
        EXPECT_EQ(read->Adult().ActualCarcWt(), 0) << v;
        // Entered values arrived in steps: the entered number is found after 6393, the entered
        // price and its form after 6391. Older records give none, and the price per head as the
        // form.
        EXPECT_EQ(read->Adult().HasActualNum(), v > 6393) << v;
        EXPECT_EQ(read->Adult().HasActualPrice(), v > 6391) << v;
        EXPECT_EQ(read->Adult().UserField(), v > 6391 ? pufPricePerKg : pufPricePerHead) << v;
    }
}

// Saving leaves the user's comment as it is: the mark goes into the record
// only, and reading gives back the comment and the flag. A comment of its
// own that begins with the mark comes back whole with the flag; without
// the flag the record cannot hold a leading mark, which reading would take
// for the flag, and the flag wins. The 6.3.71 layout keeps the flag in a
// byte and its reader the comment as written.
TEST_F(Dispose, SellDryTravelsInTheRecordsCommentOnly)
{
    const struct
    {
        TSaveMode Mode;
        bool SellDry;
        const char* Comment;
        const char* Read;
    } cases[] = {
        {smCurrent, true, "Note", "Note"},  {smCurrent, true, "~Note", "~Note"},
        {smCurrent, true, "~", "~"},        {smCurrent, true, "", ""},
        {smCurrent, false, "Note", "Note"}, {smCurrent, false, "~~Note", "Note"},
        {sm6371, true, "Note", "~Note"},    {sm6371, true, "~Note", "~Note"},
        {sm6371, false, "~Note", "Note"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mode << " " << c.SellDry << " \"" << c.Comment << "\"");
        TLost* lost = MakeLost(Events());
        lost->SetComment(QLatin1String(c.Comment));
        lost->SetSellDry1(c.SellDry);
        // In the current layout a set flag puts one mark in front of the text, so "~Note" is
        // stored with two and loses one on reading. With the flag off, all leading marks are
        // dropped, so "~~Note" comes back as "Note".
        TStream image = Written(*lost, c.Mode);
        EXPECT_EQ(lost->Comment(), QLatin1String(c.Comment)) << "the event's own comment";
        EXPECT_EQ(Written(*lost, c.Mode).Data(), image.Data()) << "the same again";

        auto* read = Events().AddEvent<TLost>();
        ReadAs(*read, image, c.Mode == sm6371 ? std::int16_t(6371) : CurrentFileVersion);
        EXPECT_EQ(read->SellDry1(), c.SellDry);
        EXPECT_EQ(read->Comment(), QLatin1String(c.Read));
        // In the 6371 layout "Note" comes back as "~Note". Saving that again must not add a second
        // mark, or the comment would grow with each save.
        EXPECT_EQ(Written(*read, c.Mode).Data(), image.Data()) << "read and saved again";
    }
}

// What a farm file gives back of a comment typed: the comment as kept reads
// back the same after a save and an open, so a view that keeps it shows
// what a reopen shows. Without the sell-dry flag a leading "~" cannot be
// held.
TEST_F(Dispose, ACommentAsKeptReadsBackTheSame)
{
    const struct
    {
        bool SellDry;
        const char* Typed;
        const char* Kept;
    } cases[] = {
        {false, "Note", "Note"},  {false, "~Note", "Note"}, {false, "~~", ""}, {false, "a~b", "a~b"},
        {true, "~Note", "~Note"}, {true, "~~", "~~"},       {true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.SellDry << " \"" << c.Typed << "\"");
        TLost* lost = MakeLost(Events());
        lost->SetSellDry1(c.SellDry);
        // With the flag off, leading marks are removed until none is left, so "~~" becomes empty,
        // but the one inside "a~b" stays. With the flag on, the text is kept whole.
        const QString kept = lost->CommentAsKept(QLatin1String(c.Typed));
        EXPECT_EQ(kept, QLatin1String(c.Kept));
        lost->SetComment(kept);
        TStream image = Written(*lost, smCurrent);
        auto* read = Events().AddEvent<TLost>();
        ReadAs(*read, image, CurrentFileVersion);
        EXPECT_EQ(read->Comment(), kept);
        EXPECT_EQ(read->SellDry1(), c.SellDry);
    }
    EXPECT_EQ(
        CommentNotKeptMessage(QStringLiteral("~x"), QStringLiteral("x")),
        QStringLiteral("\"~x\" cannot be kept as the comment: a farm file takes a comment's leading \"~\" "
                       "as the mark of animals treated as empty/dry, which these are not. The comment is "
                       "kept as \"x\"."));
}

TEST_F(Dispose, SellingAllButSomeIsTheOlderDownToRule)
{
    // 30 to keep, from the top weights, as 6.3.71 wrote it.
    TStream image;
    WriteBase(image, bl6305);
    image.WriteSingle(41);
    image.WriteByte(rtAboveWt);
    // The old verb held the number to keep in the rule that sells. Reading divides it into selling
    // all and keeping 30.
    WriteRule(image, true, 0, 30, 0, svDownToNotUsed, false);
    image.WriteBoolean(false);
    image.WriteInt32(9);
    auto* read = Events().AddEvent<TLost>();
    ReadAs(*read, image, 6371);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_EQ(read->Sell().Verb(), svAll);
    EXPECT_TRUE(read->Keep().Active());
    EXPECT_EQ(read->Keep().Verb(), svNumber);
    EXPECT_EQ(read->Keep().Number(), 30);
    // The stored type said which animals to keep, and the event's type says which to sell, so
    // rtAboveWt turns into rtBelowWt.
    EXPECT_EQ(read->RuleType(), rtBelowWt) << "keeping the top is selling the bottom";
    EXPECT_EQ(read->Adult().ModelNum(), 9);

    read->SetUniqueID(99);
    // Writing turns both changes round again for the record. The checks below make sure that this
    // is done without altering the event.
    EXPECT_EQ(Written(*read, sm6371).Data(), image.Data()) << "written back the older way";
    EXPECT_EQ(read->Sell().Verb(), svAll) << "the event itself is unchanged";
    EXPECT_EQ(read->RuleType(), rtBelowWt);
    EXPECT_EQ(read->Keep().Number(), 30);

    // The older verb can also stand in a record of the current layout, and there it is translated
    // in the same way.
    TStream current;
    WriteBase(current, blCurrent);
    current.WriteByte(rtAboveWt);
    WriteRule(current, true, 0, 30, 0, svDownToNotUsed);
    WriteRule(current, false, 0, 0, 0, svNone);
    current.WriteByte(dpsAll);
    current.WriteSingle(0);
    current.WriteSingle(0);
    WriteGroup(current, 0, false, 0, false, 0, 0, pufPricePerHead);
    WriteGroup(current, 0, false, 0, false, 0, 0, pufPricePerHead);
    auto* again = Events().AddEvent<TLost>();
    ReadAs(*again, current, CurrentFileVersion);
    EXPECT_TRUE(current.AtEnd());
    EXPECT_EQ(again->Sell().Verb(), svAll);
    EXPECT_EQ(again->Keep().Number(), 30);
    EXPECT_EQ(again->RuleType(), rtBelowWt);
}

TEST_F(Dispose, BytesOutsideTheirTablesAreDamage)
{
    TLost* lost = MakeLost(Events());
    const QByteArray good = Written(*lost).Data();
    // Offsets from the end: the offspring's and adults' price forms, the
    // source, the sell verb, the rule type.
    const qsizetype group = 4 + 4 + 5 + 5 + 4 + 1;
    // Behind the source come two 4-byte percentages and the two groups, so it lies 55 bytes before
    // the end. In front of it are the two rules of 14 bytes each, with the verb as the last byte,
    // and before those the rule type. A change to the layout means working these offsets out
    // again.
    const qsizetype source = good.size() - 2 * group - 8 - 1;
    const qsizetype keep = source - 14;
    const qsizetype sellVerb = keep - 1;
    const qsizetype ruleType = sellVerb - 14;
    struct Case
    {
        qsizetype At;
        int Value;
    };
    for (const Case& c :
         {Case{good.size() - 1, PriceUserFieldCount}, Case{good.size() - 1 - group, PriceUserFieldCount},
          Case{source, SaleSourceCount}, Case{sellVerb, SaleVerbCount}, Case{ruleType, SaleRuleTypeCount}}) {
        // Each case starts from a good record, so the error can only come from the one byte
        // changed. The values are the sizes of the tables, the first that no longer fit.
        QByteArray bytes = good;
        bytes[c.At] = static_cast<char>(c.Value);
        TStream image(bytes);
        EXPECT_THROW(ReadAs(*Events().AddEvent<TLost>(), image, CurrentFileVersion), EFileFormatError)
            << c.At;
    }
}

TEST_F(Dispose, EverythingIsUndone)
{
    TLost* lost = Add<TLost>(Day(2012, 9, 1));
    // The snapshot gets a moment of its own, apart from adding the event and from the changes
    // below.
    Clock.AdvanceSeconds(1);
    const TDateTime before = Clock.Value();
    Farm.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    lost->SetRuleType(rtBelowWt);
    lost->Sell().SetNumber(12);
    lost->Keep().SetActive(true);
    lost->SetSource(dpsLact);
    lost->SetSellDry1(true);
    // The groups and rules are objects inside the event, and a snapshot of the farm has to reach
    // down to them as well.
    lost->Adult().SetModelNum(9);
    lost->Adult().ActualNum().SetValue(3);
    lost->Offspring().SetActualPricePerKg(4);
    Farm.Undo(before);
    EXPECT_EQ(lost->RuleType(), rtRandom);
    EXPECT_EQ(lost->Sell().Number(), 0);
    EXPECT_FALSE(lost->Keep().Active());
    EXPECT_EQ(lost->Source(), dpsAll);
    EXPECT_FALSE(lost->SellDry1());
    EXPECT_EQ(lost->Adult().ModelNum(), 0);
    EXPECT_FALSE(lost->Adult().HasActualNum());
    EXPECT_FALSE(lost->Offspring().HasActualPrice());
    // Entering a price per kg also changed the form of the price, so undo must restore both the
    // value and the form.
    EXPECT_EQ(lost->Offspring().UserField(), pufPricePerHead);
}

} // namespace
