/*
 * Drafts sales from a TMobState by calling DraftHist directly, then compares what the sale
 * recorded with what is left in the state. The fixture loads State from the opening purchase of
 * 100 adults; a test may add offspring with Lambs, then makes its sale with Sale and drafts it.
 * Drafting takes animals out of the state, so tests with a table of cases build a new one for
 * each. Other tests check the limits put on weights, percentages and counts.
 */
#include "core/farm/Farm.h"
#include "events/dispose/Sale.h"
#include "finance/DressingOut.h"
#include "livestock/run/MobState.h"
#include "livestock/tests/MobRunTesting.h"

#include <cmath>
#include <limits>

namespace {

// A sale drafted straight out of a mob's state.
class MobDraft : public MobRunFarm
{
protected:
    MobDraft() : State(spSheep)
    {
        TPurchase& opening = Ewes->Events().Initial();
        State.AcquireStock(opening);
    }
    TSale& Sale(TSaleSource Source, TSaleVerb Verb, float Amount = 0)
    {
        auto* sale = AddTo<TSale>(*Ewes, Day(2012, 9, 1));
        sale->SetSource(Source);
        // The verb goes in first because it decides what the amount means: a head count under
        // svNumber, a percentage under svPercent.
        sale->Sell().SetVerb(Verb);
        sale->Sell().SetAmount(Amount);
        return *sale;
    }
    // Lambs at foot: Number of them, Females of them female.
    void Lambs(std::int32_t Number, std::int32_t Females)
    {
        State.Offspring().AddNormal(20, 0.1, Females, true);
        State.Offspring().AddNormal(20, 0.1, Number - Females, false);
        // The herd of offspring and the tally of dams are separate, so both are given the same
        // Number to start in step.
        State.Lact().Build(State.Main().Number(), Number);
    }

    TMobState State;
};

TEST_F(MobDraft, KeepingTheHeaviestSellsTheRest)
{
    TSale& sale = Sale(dpsAll, svAll);
    sale.SetRuleType(rtAboveWt);
    // Everything is for sale except the ten held back: 100 - 10 = 90 sold. As the ten are the
    // heaviest, the average left rises and the average sold falls below the old one.
    sale.Keep().SetActive(true);
    sale.Keep().SetVerb(svNumber);
    sale.Keep().SetNumber(10);
    const float before = State.Main().LiveWt();
    Ewes->DraftHist(sale, State);
    EXPECT_EQ(sale.Adult().ModelNum(), 90);
    EXPECT_EQ(sale.Kept(), 10);
    EXPECT_EQ(State.Main().Number(), 10);
    EXPECT_GT(State.Main().LiveWt(), before) << "the heaviest stay";
    EXPECT_LT(sale.Adult().ModelLiveWt(), before);
}

TEST_F(MobDraft, ARuleNeverDraftsMoreThanThereAreNorFewerThanNone)
{
    const struct
    {
        TSaleVerb Verb;
        float Amount;
        std::int32_t Sold;
    } cases[] = {{svNumber, 150, 100}, {svPercent, 100, 100}, {svPercent, 25, 25}, {svNumber, 0, 0}};
    for (const auto& c : cases) {
        // Each case starts again from 100 animals: a number of 150 is cut to 100, and 25 per cent
        // takes 25 and leaves 75.
        TMobState state(spSheep);
        state.AcquireStock(Ewes->Events().Initial());
        TSale& sale = Sale(dpsAll, c.Verb, c.Amount);
        sale.SetRuleType(rtRandom);
        Ewes->DraftHist(sale, state);
        EXPECT_EQ(sale.Adult().ModelNum(), c.Sold) << c.Verb << " " << c.Amount;
        EXPECT_EQ(state.Main().Number(), 100 - c.Sold);
    }
    TSale& sale = Sale(dpsAll, svPercent, 25);
    // The refused percentage leaves the 25 set before; it is not cut to 100.
    sale.Sell().SetPercent(150);
    EXPECT_FLOAT_EQ(sale.Sell().Percent(), 25) << "the rule refuses more than all";
    sale.Sell().SetVerb(svNumber);
    sale.Sell().SetNumber(-5);
    EXPECT_EQ(sale.Sell().Number(), 0) << "and fewer than none";
}

TEST_F(MobDraft, AdultsOnlyDraftsNothing)
{
    Lambs(100, 50);
    TSale& sale = Sale(dpsAdult, svAll);
    Ewes->DraftHist(sale, State);
    EXPECT_EQ(sale.Adult().ModelNum(), 0);
    EXPECT_EQ(sale.Offspring().ModelNum(), 0);
    EXPECT_EQ(State.Main().Number(), 100);
    EXPECT_EQ(State.Offspring().GetNumber(hsAll), 100);
}

TEST_F(MobDraft, ARandomNumberOfOffspringGoesBySex)
{
    Lambs(100, 40);
    TSale& sale = Sale(dpsOffspringAll, svNumber, 7);
    sale.SetRuleType(rtRandom);
    Ewes->DraftHist(sale, State);
    EXPECT_EQ(sale.Offspring().ModelNum(), 7);
    // The seven are shared by sex: 7 x 40 / 100 = 2.8, rounded to 3 females, and the other 4 are
    // males. That leaves 40 - 3 = 37 and 60 - 4 = 56.
    EXPECT_EQ(State.Offspring().GetNumber(hsFemale), 37) << "3 females";
    EXPECT_EQ(State.Offspring().GetNumber(hsMale), 56) << "4 males";
    EXPECT_NEAR(sale.SoldFemPct(), 300.0 / 7, 1e-4);
    EXPECT_EQ(sale.Source(), dpsOffspringAll) << "the sale itself is untouched";
    EXPECT_EQ(sale.Sell().Number(), 7);
}

TEST_F(MobDraft, SellingLactatingDamsTakesTheirOffspring)
{
    Lambs(150, 75);
    TSale& sale = Sale(dpsLact, svNumber, 20);
    sale.SetRuleType(rtRandom);
    Ewes->DraftHist(sale, State);
    EXPECT_EQ(sale.Adult().ModelNum(), 20);
    // The number of lambs leaving depends on how many the drafted dams have, so none is fixed
    // here; an even share would be 20 x 150 / 100 = 30. The test asks instead that herd, tally and
    // sale agree.
    const std::int32_t left = State.Offspring().GetNumber(hsAll);
    EXPECT_LT(left, 150);
    EXPECT_EQ(left, State.Lact().Offspring()) << "the herd follows the tally";
    EXPECT_EQ(sale.Offspring().ModelNum(), 150 - left);
    EXPECT_NEAR(sale.Offspring().ModelLiveWt(), 20, 1.5);
    EXPECT_GT(sale.SoldLactPct(), 100);
}

TEST_F(MobDraft, AnAcquisitionWithoutAnimalsChangesNothing)
{
    auto* empty = AddTo<TPurchase>(*Ewes, Day(2012, 9, 1));
    const float liveWt = State.Main().LiveWt();
    State.AcquireStock(*empty);
    EXPECT_EQ(State.Main().Number(), 100);
    EXPECT_FLOAT_EQ(State.Main().LiveWt(), liveWt);
    EXPECT_EQ(empty->Adult().DefaultLiveWt(), 0) << "no default learnt";
}

TEST_F(MobDraft, ImpossibleWeightsAreIgnored)
{
    TMobHist& main = State.Main();
    const float liveWt = main.LiveWt();
    // 2000 is already refused, while 1999 below is accepted. NaN needs its own case because both
    // less-than and greater-than are false for it, so a plain upper limit would let it through.
    for (float weight : {2000.0f, 5000.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()}) {
        main.SetLiveWt(weight);
        EXPECT_FLOAT_EQ(main.LiveWt(), liveWt) << weight;
    }
    main.SetLiveWt(1999);
    EXPECT_NEAR(main.LiveWt(), 1999, 0.01);
}

TEST_F(MobDraft, ACarcassWeighsBetweenNothingAndTheWholeAnimal)
{
    TDressingOut& tables = Ewes->Farm()->DressingOut();
    const struct
    {
        float Weaning;
        bool Whole;
    } cases[] = {{1e12f, true}, {250, true}, {-50, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : cases) {
        // Both tables get the same figure, so the result does not depend on which one the
        // offspring use. They belong to the farm and outlast the case, so each case overwrites
        // both.
        tables.Lamb().SetWeaning(c.Weaning);
        tables.Sheep().SetWeaning(c.Weaning);
        TMobState state(spSheep);
        state.AcquireStock(Ewes->Events().Initial());
        state.Offspring().AddNormal(30, 0.1, 40, true);
        state.Lact().Build(state.Main().Number(), 40);
        TSale& sale = Sale(dpsOffspringAll, svNumber, 10);
        sale.SetRuleType(rtBelowWt);
        sale.SetDest(sdWorks);
        Ewes->DraftHist(sale, state);
        // Stops here unless ten were sold, since a carcass weight of 0 would prove nothing about a
        // sale of nobody.
        ASSERT_EQ(sale.Offspring().ModelNum(), 10) << c.Weaning;
        EXPECT_NEAR(sale.Offspring().ModelCarcWt(), c.Whole ? sale.Offspring().ModelLiveWt() : 0, 0.6)
            << c.Weaning;
    }
}

TEST_F(MobDraft, CountsBeyond32BitsEndTheRun)
{
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. 3e9 is above 2,147,483,647,
    // the largest signed 32-bit count.
    EXPECT_EQ(RunCount(2.5), 2);
    EXPECT_EQ(RunCount(3.5), 4);
    EXPECT_THROW(RunCount(3e9), std::overflow_error);
    EXPECT_THROW(RunCount(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
}

} // namespace
