/*
 * Checks how a mating's counts and weights choose between the figure a user entered and the one
 * the model run worked out, and how the counts of the stages follow from each other. A user figure
 * of -1 stands for none, and once a figure is marked known the model's figure is the one read.
 * Tests of derived counts enter figures on single stages and call CalculateMatedCounts before
 * reading, since that call refreshes them. Further tests cover the offspring split, the stored
 * record, undoing, resetting an aged mob and borrowing weights from other matings.
 */
#include "events/mating/MatingNumbers.h"

#include "events/tests/MatingTesting.h"

namespace {

using MatingNumbers = MatingFarm;

TEST_F(MatingNumbers, AUserCountGivesWayWhileTheRunObservesTheCount)
{
    // The user's 40 outranks the model's 30 until the count is marked known. IsDefault follows the
    // figure in force, so it turns true again although the 40 is still held.
    TMatingCount count;
    count.SetModelCount(30);
    EXPECT_EQ(count.Count(), 30) << "no user count";
    EXPECT_TRUE(count.IsDefault());
    count.SetUserCount(40);
    EXPECT_EQ(count.Count(), 40);
    EXPECT_FALSE(count.IsDefault());
    count.SetCountKnown(true);
    EXPECT_EQ(count.Count(), 30);
    EXPECT_TRUE(count.IsDefault());
    // Reset takes back the known mark but keeps the user's figure, whereas Clear below empties the
    // user count to -1 and the model count to 0.
    count.Reset();
    EXPECT_EQ(count.Count(), 40) << "used again once the run no longer observes it";

    count.SetModelCount(-4);
    EXPECT_EQ(count.ModelCount(), 30) << "a negative model count is ignored";
    count.Scale(1.5);
    EXPECT_EQ(count.UserCount(), 60);
    count.Clear();
    EXPECT_EQ(count.UserCount(), -1);
    EXPECT_EQ(count.ModelCount(), 0);
    // The -1 is a marker, not a quantity. Doubling it would give -2, so Scale has to pass over it.
    count.Scale(2);
    EXPECT_EQ(count.UserCount(), -1) << "no user count to scale";
}

TEST_F(MatingNumbers, MatedCountsFollowTheWetDams)
{
    TMatingNumbers numbers;
    // Mated dams at tailing are those mated, less wet sales and plus wet purchases on the way: 100
    // - 5 + 2 = 97.
    numbers.Mate().SetUserCount(100);
    numbers.Preg().WetSales().SetUserCount(5);
    numbers.Preg().WetPurchases().SetUserCount(2);
    numbers.CalculateMatedCounts();
    EXPECT_EQ(numbers.Mate().MatedCount(), 100);
    EXPECT_EQ(numbers.Tail().MatedCount(), 97);

    numbers.Preg().DrySales().SetUserCount(10);
    numbers.Preg().DryPurchases().SetUserCount(3);
    // Weaning carries on from the 97 at tailing: 97 - 7 + 1 = 91, with the 4 dry sales left out.
    numbers.Lact().WetSales().SetUserCount(7);
    numbers.Lact().DrySales().SetUserCount(4);
    numbers.Lact().WetPurchases().SetUserCount(1);
    numbers.CalculateMatedCounts();
    EXPECT_EQ(numbers.Tail().MatedCount(), 97) << "dry sales and purchases change no mated count";
    EXPECT_EQ(numbers.Wean().MatedCount(), 91);
}

TEST_F(MatingNumbers, CountsAreWorkedBackFromWeaning)
{
    TMatingNumbers numbers;
    // With just the weaning count given, earlier stages are reached by undoing the movements:
    // deaths and sales are added back, purchases taken off. Tailing is 80 + 3 + 4 + 5 - 1 - 2 =
    // 89, and mating is 89 + 6 + 1 = 96.
    numbers.Wean().SetUserCount(80);
    numbers.Lact().Deaths().SetUserCount(3);
    numbers.Lact().DrySales().SetUserCount(4);
    numbers.Lact().WetSales().SetUserCount(5);
    numbers.Lact().DryPurchases().SetUserCount(1);
    numbers.Lact().WetPurchases().SetUserCount(2);
    numbers.Preg().Deaths().SetUserCount(6);
    numbers.Preg().WetSales().SetUserCount(1);
    numbers.LatePreg().Deaths().SetUserCount(2);
    numbers.LatePreg().WetSales().SetUserCount(3);
    numbers.CalculateMatedCounts();
    EXPECT_EQ(numbers.Tail().ModelCount(), 89);
    EXPECT_EQ(numbers.Mate().ModelCount(), 96);
    EXPECT_EQ(numbers.Mate().MatedCount(), 96);
    // From the 89 at tailing, the 2 late deaths and 3 late wet sales are added back.
    EXPECT_EQ(numbers.MidWinter().ModelCount(), 94) << "dams at tailing with the late movements added back";
    // The wintered count runs forward from mid-winter through the deaths, wet sales and wet
    // purchases of lactation, giving 88. The dry movements do not enter it.
    EXPECT_EQ(numbers.Wean().WinteredCount(), 94 - 3 - 5 + 2);

    // An observed tailing count becomes the new starting point: mating is 50 + 6 + 1 = 57,
    // whatever was weaned.
    numbers.Tail().SetCountKnown(true);
    numbers.Tail().SetModelCount(50);
    numbers.CalculateMatedCounts();
    EXPECT_EQ(numbers.Tail().ModelCount(), 50) << "an observed count is not worked back";
    EXPECT_EQ(numbers.Mate().ModelCount(), 57);

    // The sum is now 50 + 6 + 1 - 200 = -143. A negative model count is ignored, so the 57 stays.
    numbers.Preg().WetPurchases().SetUserCount(200);
    numbers.CalculateMatedCounts();
    EXPECT_EQ(numbers.Mate().ModelCount(), 57) << "a negative count leaves the one before";

    numbers.Mate().SetCountKnown(true);
    numbers.Wean().SetUserCount(10);
    numbers.CalculateMatedCounts();
    EXPECT_EQ(numbers.Mate().ModelCount(), 57) << "an observed mating leaves both counts alone";
    EXPECT_EQ(numbers.Tail().ModelCount(), 50);

    // Counts no farm holds do not overflow the sums.
    numbers.Mate().SetCountKnown(false);
    // Both marks must come off first, or tailing would stay at its observed 50 and the large sum
    // would never show.
    numbers.Tail().SetCountKnown(false);
    numbers.Wean().SetUserCount(2147483647);
    numbers.Lact().Deaths().SetUserCount(2147483647);
    // The two figures add up to about twice what 32 bits hold. The result stops at the largest
    // value instead of wrapping round to a negative one, which would be ignored.
    numbers.CalculateMatedCounts();
    EXPECT_EQ(numbers.Tail().ModelCount(), 2147483647);
}

TEST_F(MatingNumbers, MovementsOfAPassBecomeModelCounts)
{
    TMatingNumbers numbers;
    // The second argument marks the animals as dry: false books them as wet, true as dry. The
    // amounts are read as model counts after UpdateCounts.
    numbers.Preg().RecordSale(4, false);
    numbers.Preg().RecordSale(3, true);
    numbers.Preg().RecordPurchase(2, false);
    numbers.Preg().RecordPurchase(1, true);
    numbers.Preg().RecordDeaths(5);
    numbers.Lact().RecordDeaths(6);
    numbers.LatePreg().RecordDeaths(7);
    numbers.UpdateCounts();
    EXPECT_EQ(numbers.Preg().WetSales().ModelCount(), 4);
    EXPECT_EQ(numbers.Preg().DrySales().ModelCount(), 3);
    EXPECT_EQ(numbers.Preg().WetPurchases().ModelCount(), 2);
    EXPECT_EQ(numbers.Preg().DryPurchases().ModelCount(), 1);
    EXPECT_EQ(numbers.Preg().Deaths().ModelCount(), 5);
    EXPECT_EQ(numbers.Lact().Deaths().ModelCount(), 6);
    EXPECT_EQ(numbers.LatePreg().Deaths().ModelCount(), 7);
    EXPECT_TRUE(numbers.IsDefault());

    numbers.Lact().Deaths().SetUserCount(2);
    EXPECT_FALSE(numbers.IsDefault());
    numbers.Mate().SetUserCount(20);
    // User counts are scaled, 20 to 30 and 2 to 3, while the model's 4 wet sales stay 4, as the
    // copy below shows.
    numbers.Scale(1.5);
    EXPECT_EQ(numbers.Mate().UserCount(), 30);
    EXPECT_EQ(numbers.Lact().Deaths().UserCount(), 3);

    TMatingNumbers copy;
    copy.CopyFrom(numbers);
    EXPECT_EQ(copy.Mate().UserCount(), 30);
    EXPECT_EQ(copy.Preg().WetSales().UserCount(), 4) << "the count in force becomes the user's";

    numbers.SetToDefault();
    EXPECT_TRUE(numbers.IsDefault());
    EXPECT_EQ(numbers.Mate().MatedCount(), numbers.Mate().Count()) << "mated counts worked out again";
}

TEST_F(MatingNumbers, TheOffspringSplitTakesTheOddOneAsMale)
{
    struct Case
    {
        int Offspring, Females, Males;
    };
    // The female half is rounded towards zero and the males take the rest, so both add up to the
    // total for negative amounts too: -3 gives -1 and -2.
    for (const Case& c : {Case{5, 2, 3}, Case{-3, -1, -2}, Case{4, 2, 2}, Case{1, 0, 1}, Case{0, 0, 0}}) {
        TMatingTally tally;
        tally.IncOffspring(c.Offspring);
        EXPECT_EQ(tally.Female(), c.Females) << c.Offspring;
        EXPECT_EQ(tally.Male(), c.Males) << c.Offspring;
        EXPECT_EQ(tally.Offspring(), c.Offspring);
    }
    TMatingTallies tallies;
    // One sex at each of two stages is filled, so a Clear that missed either stage would leave a
    // total other than 0.
    tallies.PreWean().Died().IncFemale(2);
    tallies.WeanDay().Weaned().IncMale(3);
    tallies.Clear();
    EXPECT_EQ(tallies.PreWean().Died().Offspring(), 0);
    EXPECT_EQ(tallies.WeanDay().Weaned().Offspring(), 0);
}

TEST_F(MatingNumbers, AWeightOfNothingIsTheSpeciesUsualWeight)
{
    struct Case
    {
        TSpecies Species;
        float Weight;
    };
    // Dairy has no usual weight here, so with nothing entered its weight reads 0.
    for (const Case& c : {Case{spSheep, 50}, Case{spBeef, 500}, Case{spDeer, 100}, Case{spDairy, 0}}) {
        auto mating = MakeMating(c.Species);
        EXPECT_EQ(mating->Numbers().MateWt().Weight(), c.Weight) << SpeciesAsString(c.Species).toStdString();
        EXPECT_EQ(mating->Numbers().WeanWt().Weight(), c.Weight);
    }

    auto mating = MakeMating();
    TMatingWeight& weight = mating->Numbers().MateWt();
    weight.SetUserWeight(1000);
    EXPECT_EQ(weight.UserWeight(), -1) << "1000 kg is refused";
    weight.SetUserWeight(999);
    EXPECT_EQ(weight.Weight(), 999);
    EXPECT_FALSE(weight.IsDefault());
    weight.SetModelWeight(62);
    weight.SetWeightKnown(true);
    EXPECT_EQ(weight.Weight(), 62) << "the run's weight wins once observed";
    EXPECT_TRUE(weight.IsDefault());
    weight.SetModelWeight(-3);
    EXPECT_EQ(weight.ModelWeight(), 62);
    weight.Reset();
    EXPECT_EQ(weight.Weight(), 999);
    // Unlike the refused 1000, a 0 does displace the 999 held before, and the weight falls back to
    // the usual 50.
    weight.SetUserWeight(0);
    EXPECT_EQ(weight.Weight(), 50) << "0 entered is no weight";
}

// The user figures, each its own number, in the order of the record.
void FillUserFigures(TMatingNumbers& Numbers)
{
    // Distinct numbers make two swapped fields show up in the bytes. The mid-winter count and the
    // late deaths, set last, are not part of the record.
    Numbers.Mate().SetUserCount(100);
    Numbers.MateWt().SetUserWeight(55.5f);
    Numbers.Preg().DrySales().SetUserCount(1);
    Numbers.Preg().WetSales().SetUserCount(2);
    Numbers.Preg().DryPurchases().SetUserCount(3);
    Numbers.Preg().WetPurchases().SetUserCount(4);
    Numbers.Preg().Deaths().SetUserCount(5);
    Numbers.Tail().SetUserCount(90);
    Numbers.Lact().DrySales().SetUserCount(6);
    Numbers.Lact().WetSales().SetUserCount(7);
    Numbers.Lact().DryPurchases().SetUserCount(8);
    Numbers.Lact().WetPurchases().SetUserCount(9);
    Numbers.Lact().Deaths().SetUserCount(10);
    Numbers.Wean().SetUserCount(80);
    Numbers.WeanWt().SetUserWeight(61.25f);
    Numbers.MidWinter().SetUserCount(70);
    Numbers.LatePreg().Deaths().SetUserCount(11);
}

TEST_F(MatingNumbers, TheRecordIsTheSixtyBytesOfUserFigures)
{
    auto mating = MakeMating();
    FillUserFigures(mating->Numbers());
    // The record is fifteen figures of four bytes each, 60 in all. It is spelled out by hand so
    // that a change of order or type in the writer is caught.
    TStream expected;
    expected.WriteInt32(100);
    expected.WriteSingle(55.5f);
    for (int count = 1; count <= 5; ++count)
        expected.WriteInt32(count);
    expected.WriteInt32(90);
    for (int count = 6; count <= 10; ++count)
        expected.WriteInt32(count);
    expected.WriteInt32(80);
    expected.WriteSingle(61.25f);
    TStream image = Written(mating->Numbers());
    EXPECT_EQ(image.Size(), TMatingNumbers::RecordBytes);
    EXPECT_EQ(image.Data(), expected.Data());

    auto read = MakeMating();
    read->Numbers().ReadStream(image);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_EQ(Written(read->Numbers()).Data(), expected.Data());
    EXPECT_EQ(read->Numbers().Lact().WetPurchases().UserCount(), 9);
    EXPECT_EQ(read->Numbers().MidWinter().UserCount(), -1) << "not stored";
    EXPECT_EQ(read->Numbers().LatePreg().Deaths().UserCount(), -1);
}

TEST_F(MatingNumbers, TheStoredFiguresAreUndone)
{
    auto mating = MakeMating();
    // The clock is moved on both before and after the snapshot, so that the moment undone to lies
    // clearly ahead of the figures entered next.
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    mating->SaveSnapshot();
    Clock.AdvanceSeconds(1);
    FillUserFigures(mating->Numbers());
    mating->Undo(moment);
    TMatingNumbers& numbers = mating->Numbers();
    EXPECT_EQ(numbers.Mate().UserCount(), -1);
    EXPECT_EQ(numbers.MateWt().UserWeight(), -1);
    EXPECT_EQ(numbers.Preg().Deaths().UserCount(), -1);
    EXPECT_EQ(numbers.Lact().WetSales().UserCount(), -1);
    EXPECT_EQ(numbers.Wean().UserCount(), -1);
    EXPECT_EQ(numbers.WeanWt().UserWeight(), -1);
    EXPECT_EQ(numbers.MidWinter().UserCount(), 70) << "the run's own figures are not undone";
}

TEST_F(MatingNumbers, AnAgedMobKeepsWhatItsPredecessorRecordedBeforeItsYear)
{
    // Mated in April 2012, before the run; tailed and weaned after its start.
    struct Case
    {
        bool LongTerm, MixedAge;
        TOpenState State;
        bool KeepsMating;
    };
    // The first case meets all three conditions: long-term, not mixed age and aged. Each of the
    // others breaks just one of them, and that is enough to lose the mating.
    for (const Case& c : {Case{true, false, osAged, true}, Case{false, false, osAged, false},
                          Case{true, true, osAged, false}, Case{true, false, osNone, false}}) {
        SetLongTerm(c.LongTerm);
        Mob->IsMixedAge = c.MixedAge;
        Mob->MobOpenState = c.State;
        auto mating = MakeMating();
        mating->SetMateDate(Day(2012, 5, 16));
        TMatingNumbers& numbers = mating->Numbers();
        for (TMatingCount* count : {&numbers.Mate(), &numbers.Tail(), &numbers.Wean()}) {
            count->SetCountKnown(true);
            count->SetTempCount(8);
        }
        numbers.Reset();
        EXPECT_EQ(numbers.Mate().CountKnown(), c.KeepsMating) << c.LongTerm << c.MixedAge << c.State;
        EXPECT_EQ(numbers.Mate().TempCount(), c.KeepsMating ? 8 : 0);
        EXPECT_FALSE(numbers.Tail().CountKnown()) << "tailed within the run";
        EXPECT_FALSE(numbers.Wean().CountKnown());
    }
}

TEST_F(MatingNumbers, AMixedAgeMobTakesTheFirstWeightItsMatingsKnow)
{
    SetLongTerm(true);
    auto first = MakeMating();
    auto known = MakeMating();
    auto missing = MakeMating();
    known->Numbers().MateWt().SetModelWeight(61);
    known->Numbers().MateWt().SetWeightKnown(true);
    known->Numbers().WeanWt().SetModelWeight(58);
    known->Numbers().WeanWt().SetWeightKnown(true);
    // Order counts here: the first mating has no known weight and is passed over, so the second
    // one supplies the figures.
    const std::vector<TMating*> matings{first.get(), known.get(), missing.get()};
    missing->Numbers().FillMissingWeights(matings, matings);
    EXPECT_EQ(missing->Numbers().MateWt().ModelWeight(), 61);
    EXPECT_EQ(missing->Numbers().WeanWt().ModelWeight(), 58);
    // A borrowed weight is not marked known, which keeps it apart from one observed in the run.
    EXPECT_FALSE(missing->Numbers().MateWt().WeightKnown());

    SetLongTerm(false);
    auto shortTerm = MakeMating();
    shortTerm->Numbers().FillMissingWeights(matings, matings);
    EXPECT_EQ(shortTerm->Numbers().MateWt().ModelWeight(), 0) << "the mating weight only in a long-term farm";
    EXPECT_EQ(shortTerm->Numbers().WeanWt().ModelWeight(), 58);

    // MakeYoung changes the shared Mob, so this case has to follow those that need it to be of
    // mixed age.
    MakeYoung(*Mob, 8);
    auto young = MakeMating();
    young->Numbers().FillMissingWeights(matings, matings);
    EXPECT_EQ(young->Numbers().WeanWt().ModelWeight(), 0) << "not for a mob of one age";
}

} // namespace
