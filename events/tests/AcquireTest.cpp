/*
 * Checks how acquired stock behaves on a test farm: weights, offspring numbers, prices, refused
 * values, undo and records of older layouts. Most tests add a TPurchase to the fixture's mob,
 * write through its parts (Adult, Offspring, Preg, Lact) and read the result back from the event
 * or from another part. The events answer from the mob they are in, so a test sets the species,
 * sex or age before it adds the event that depends on them. The last test uses a mob with a mating
 * instead, because there the date of birth decides which shares the dams can have.
 */
#include "events/acquire/Found.h"
#include "events/acquire/MonthInitial.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/tests/EventImages.h"
#include "events/tests/MatingTesting.h"
#include "finance/DressingOut.h"

#include <cmath>

namespace {

using Acquire = EventFarm;

// The live weight in force is found in three steps: an entered weight wins, then the default given
// with SetDefaultLiveWt, then the species' own weight. Each step is put over the one before, so
// the order of the calls matters here.
TEST_F(Acquire, WeightsInForceUntilTheRunSuppliesThem)
{
    struct Case
    {
        TSpecies Species;
        float Adult, Offspring;
    };
    // Dairy has no species weight, so both of its figures start at 0. Its adults get a weight from
    // the mob's class once a number is set, as ARefusedNumberChangeLeavesTheEventAlone shows.
    for (const Case& c :
         {Case{spSheep, 30, 10}, Case{spBeef, 300, 100}, Case{spDeer, 150, 50}, Case{spDairy, 0, 0}}) {
        Mob.MobSpecies = c.Species;
        TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
        EXPECT_FLOAT_EQ(purchase->Adult().LiveWt(), c.Adult) << c.Species;
        EXPECT_FLOAT_EQ(purchase->Offspring().LiveWt(), c.Offspring) << c.Species;
        purchase->Adult().SetDefaultLiveWt(42);
        EXPECT_EQ(purchase->Adult().LiveWt(), 42) << "the mob's own weight";
        purchase->Adult().SetLiveWt(45);
        EXPECT_EQ(purchase->Adult().LiveWt(), 45) << "an entered weight";
        EXPECT_EQ(purchase->Offspring().LiveWt(), c.Offspring) << "the offspring keep theirs";
    }
}

// The offspring follow the lactating percentage of the adults: 3 offspring on 10 adults become 30
// %, and Number() turns that back into 3.
TEST_F(Acquire, OffspringNumbersFollowTheLactatingShare)
{
    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
    TAcquireAge& offspring = purchase->Offspring();
    // Without adults there is no percentage that could stand for 3 offspring, so the entry is lost
    // and not kept for later.
    offspring.SetNumber(3);
    EXPECT_FALSE(purchase->Lact().Exists()) << "no adults to suckle them";
    EXPECT_EQ(offspring.Number(), 0);

    // The adults must be numbered first; the same SetNumber(3) takes effect only now.
    purchase->Adult().SetNumber(10);
    EXPECT_EQ(purchase->BaseNumber(), 10);
    offspring.SetNumber(3);
    EXPECT_FLOAT_EQ(purchase->Lact().Pct(), 30);
    EXPECT_EQ(offspring.Number(), 3);
    EXPECT_TRUE(offspring.Any());
    EXPECT_FALSE(offspring.None());

    purchase->Lact().SetPct(12.345f);
    EXPECT_EQ(purchase->Lact().PctAsString(), "12.3%");
    EXPECT_EQ(purchase->Preg().PctAsString(), "0.0%");
}

// A percentage is shown when the switch is on or when a figure above 0 is in force. Exists() tells
// something else: whether a figure was entered, which neither a default nor the switch brings
// about.
TEST_F(Acquire, APercentageIsShownWhenAskedForOrInForce)
{
    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
    TAcquireRepro& preg = purchase->Preg();
    int changes = 0;
    preg.SetOnChange([&changes](TMissingObject*) { ++changes; });
    EXPECT_FALSE(preg.ShowPct());
    preg.SetDefPct(80);
    EXPECT_TRUE(preg.ShowPct()) << "the mob's own percentage";
    // The default has to go back to 0 first, or it alone would keep ShowPct() true and the switch
    // would prove nothing.
    preg.SetDefPct(0);
    preg.SetShowPct(true);
    EXPECT_TRUE(preg.ShowPct());
    EXPECT_FALSE(preg.Exists());
    // Two changes of the default and one of the switch have given a single notification between
    // them.
    EXPECT_EQ(changes, 1);
    preg.SetShowPct(true);
    EXPECT_EQ(changes, 1) << "no change, no notification";

    preg.SetDefPct(80);
    // Switching off while a default of 80 is in force enters a 0 of its own. That entry hides the
    // default, so Pct() gives 0 and Exists() becomes true.
    preg.SetShowPct(false);
    EXPECT_TRUE(preg.Exists()) << "hidden means none carried";
    EXPECT_EQ(preg.Pct(), 0);
    EXPECT_FALSE(preg.ShowPct());

    preg.SetShowPct(true);
    // The counter is cleared after the switch, so that only a notification from Reset could raise
    // it.
    changes = 0;
    // The default of 80 would still show the percentage if it were left, so Reset drops it
    // together with the entry and the switch, and notifies nobody.
    preg.Reset();
    EXPECT_FALSE(preg.ShowPct());
    EXPECT_EQ(changes, 0);
}

// One price is entered in one of three forms, which UserField() names; the other two forms are
// worked out from the number and the live weight.
TEST_F(Acquire, PricesInTheFormEntered)
{
    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
    TAcquireAge& adult = purchase->Adult();
    // A price per head needs neither number nor weight and can be read back at once, while the
    // total is 80 x 0 animals.
    adult.SetActualPricePerHead(80);
    EXPECT_EQ(adult.ActualPricePerHead(), 80) << "no animals yet";
    EXPECT_EQ(adult.ActualPriceTotal(), 0);

    purchase->SetBaseNumber(10);
    adult.SetLiveWt(40);
    struct Case
    {
        void (TAcquireAge::*Enter)(float);
        float Entered;
        TPriceUserField Field;
    };
    // With 10 animals of 40 kg all three entries mean the same: 2 per kg x 40 = 80 per head, x 10
    // = 800 in total. Each pass enters its form over the last one without clearing, so a new entry
    // must also replace the old form.
    for (const Case& c : {Case{&TAcquireAge::SetActualPricePerKg, 2, pufPricePerKg},
                          Case{&TAcquireAge::SetActualPricePerHead, 80, pufPricePerHead},
                          Case{&TAcquireAge::SetActualPriceTotal, 800, pufPriceTotal}}) {
        (adult.*c.Enter)(c.Entered);
        EXPECT_EQ(adult.UserField(), c.Field);
        EXPECT_TRUE(adult.HasActualPrice());
        EXPECT_FLOAT_EQ(adult.ActualPricePerKg(), 2) << c.Field;
        EXPECT_FLOAT_EQ(adult.ActualPricePerHead(), 80) << c.Field;
        EXPECT_FLOAT_EQ(adult.ActualPriceTotal(), 800) << c.Field;
        EXPECT_FLOAT_EQ(adult.PricePerHead(), 80) << c.Field;
        EXPECT_FLOAT_EQ(adult.PricePerKg(), 2) << c.Field;
        EXPECT_FLOAT_EQ(purchase->PriceTotal(), 800) << "offspring at foot cost nothing";
    }
    // With the entry gone, PricePerHead() has only the model's price to fall back on.
    adult.ClearActuals();
    EXPECT_FALSE(adult.HasActualPrice());
    EXPECT_EQ(adult.PricePerHead(), 0) << "no schedule outside a plan";
    EXPECT_EQ(purchase->Offspring().ModelPricePerHead(), 0);
}

TEST_F(Acquire, CaptionsByKind)
{
    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
    // The source picks the first word of the caption, while SourceAsString() has its own wording
    // for the same value.
    purchase->SetSource1(psTransfer);
    purchase->SetBaseNumber(20);
    EXPECT_EQ(purchase->Caption(), "Transfer 20");
    EXPECT_EQ(purchase->SourceAsString(), "Store");

    TFound* found = Add<TFound>(Day(2012, 9, 2));
    found->SetBaseNumber(3);
    EXPECT_EQ(found->Caption(), "Found 3");
    EXPECT_EQ(found->Description(), "Found");
    EXPECT_EQ(found->SortOrder(), 52);
    EXPECT_EQ(found->EventType(), etFound);

    // The two edges of the month are made without a mob, which their captions, sort orders and
    // types do not need. Orders 0 and 2000 lie on either side of the 52 of a found animal, so
    // sorting by them puts the opening first and the closing last.
    TMonthInitial open;
    open.SetNumber(120);
    TMonthFinal close;
    close.SetNumber(118);
    close.SetF2(40);
    EXPECT_EQ(open.Caption(), "Open 120");
    EXPECT_EQ(close.Caption(), "Close 118");
    EXPECT_EQ(open.SortOrder(), 0);
    EXPECT_EQ(close.SortOrder(), 2000);
    EXPECT_EQ(open.EventType(), etMonthInitial);
    EXPECT_EQ(close.EventType(), etMonthFinal);
    EXPECT_EQ(close.F2(), 40);
}

// A month's edge holds what the run writes as an acquisition would hold
// it: the species' weight until one is written, a weight past the mature
// weight cut to it, a negative figure refused, and the offspring the
// lactating share of the adults.
TEST_F(Acquire, AMonthEdgeHoldsTheRunsFiguresAsAnAcquisitionWould)
{
    for (const auto& [species, adult, young] :
         {std::tuple{spSheep, 30.f, 10.f}, std::tuple{spBeef, 300.f, 100.f}}) {
        Mob.MobSpecies = species;
        TMonthFinal* close = Add<TMonthFinal>(Day(2012, 9, 30));
        // The purchase of the same day is the yardstick: each figure is written to both events and
        // must come out equal.
        TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 30));
        EXPECT_FLOAT_EQ(close->Adult().LiveWt(), adult) << species;
        EXPECT_FLOAT_EQ(close->Offspring().LiveWt(), young) << species;
        EXPECT_FLOAT_EQ(close->Offspring().LiveCV(), purchase->Offspring().LiveCV());
        EXPECT_FALSE(close->Any());

        close->SetNumber(81);
        purchase->SetBaseNumber(81);
        close->SetNumber(-5);
        EXPECT_EQ(close->Number(), 81) << "a negative number leaves it";
        // With 81 adults, 150 % gives 121.5 offspring, so the two kinds have to round a half alike
        // and not just come close.
        for (const float pct : {0.f, 12.345f, 150.f, 233.3f}) {
            close->SetLactPct(pct);
            purchase->Lact().SetPct(pct);
            EXPECT_EQ(close->LactPct(), purchase->Lact().Pct()) << pct;
            EXPECT_EQ(close->Offspring().Number(), purchase->Offspring().Number()) << pct;
            // The editors read both kinds alike.
            const TStockFigures month = close->Figures(saMinor);
            const TStockFigures bought = purchase->Figures(saMinor);
            EXPECT_EQ(month.Number, bought.Number) << pct;
            EXPECT_EQ(month.LactPct, bought.LactPct) << pct;
            EXPECT_EQ(month.ShowLact, bought.ShowLact) << pct;
            EXPECT_EQ(month.Adults, 81);
        }
        EXPECT_EQ(purchase->EditedAcquisition(), purchase);
        EXPECT_EQ(close->EditedAcquisition(), nullptr) << "the run's figures take no edit";
        close->SetPregPct(-20);
        EXPECT_EQ(close->PregPct(), 0) << "never below 0";

        const float mature = Mob.MatureLwt();
        // A mature weight of 0 would make the weights below 0 and 10, which say nothing about the
        // cut.
        ASSERT_GT(mature, 0);
        // The weight past the mature one comes last. It leaves the month's edge at exactly the
        // mature weight, which the checks after the loop start from.
        for (const float weight : {mature / 2, mature + 10}) {
            close->SetLiveWt(weight);
            purchase->Adult().SetLiveWt(weight);
            EXPECT_EQ(close->Adult().LiveWt(), purchase->Adult().LiveWt()) << weight;
        }
        // Neither wool nor LiveCV was written before, so refusing -1 leaves the values they start
        // with, 0 and 0.1.
        close->SetLiveWt(-1);
        close->SetWoolWt(-1);
        close->SetLiveCV(-1);
        EXPECT_EQ(close->Adult().LiveWt(), mature) << "a negative weight leaves it";
        EXPECT_EQ(close->WoolWt(), 0);
        EXPECT_FLOAT_EQ(close->LiveCV(), 0.1f);
        EXPECT_FLOAT_EQ(close->TotLiveWt(), 81 * mature);
    }
}

// SetReinstated writes its mark into the comment in front of the text already there, and QORCode()
// goes from 0 to 1 with it.
TEST_F(Acquire, ReinstatedIsMarkedInTheComment)
{
    TFound* found = Add<TFound>(Day(2012, 9, 2));
    found->SetComment(QStringLiteral("from the hill"));
    EXPECT_EQ(found->QORCode(), 0);
    found->SetReinstated(true);
    // A second call must not add the word again.
    found->SetReinstated(true);
    EXPECT_EQ(found->Comment(), "Reinstated from the hill");
    EXPECT_TRUE(found->Reinstated());
    EXPECT_EQ(found->QORCode(), 1);

    found->SetComment(QStringLiteral("Reinstated twice, Reinstated"));
    // Clearing removes the word wherever it stands, and nothing but the word: the spaces and the
    // comma around it stay.
    found->SetReinstated(false);
    EXPECT_EQ(found->Comment(), " twice, ");
    EXPECT_FALSE(found->Reinstated());
}

// A setter given a value out of range returns without writing, so the earlier entry stands. The
// exception is a weight above the mature weight, which is cut to it.
TEST_F(Acquire, RefusedValuesChangeNothing)
{
    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
    TAcquireAge& adult = purchase->Adult();
    adult.SetLiveWt(40);
    adult.SetLiveCV(0.2f);
    adult.SetWoolWt(3);
    adult.SetLiveWt(-1);
    adult.SetLiveCV(-0.1f);
    adult.SetWoolWt(-2);
    EXPECT_EQ(adult.EnteredLiveWt(), 40);
    EXPECT_EQ(adult.LiveCV(), 0.2f);
    EXPECT_EQ(adult.WoolWt(), 3);

    const float mature = Mob.MatureLwt();
    ASSERT_GT(mature, 0);
    adult.SetLiveWt(mature + 50);
    EXPECT_EQ(adult.EnteredLiveWt(), mature) << "cut to the mature weight";

    purchase->SetBaseNumber(20);
    purchase->SetBaseNumber(-5);
    EXPECT_EQ(purchase->BaseNumber(), 20);

    // The parts keep to a head count and a live weight, as the mob does.
    adult.SetNumber(1000001);
    EXPECT_EQ(purchase->BaseNumber(), 20);
    // NaN is neither below 0 nor above the mature weight, so those two comparisons alone would let
    // it through.
    adult.SetLiveWt(std::nanf(""));
    EXPECT_EQ(adult.EnteredLiveWt(), mature) << "no number is no weight";
}

// The handler is asked before anything is written. A refusal therefore stops the number and also
// the default weight that would have come with it.
TEST_F(Acquire, ARefusedNumberChangeLeavesTheEventAlone)
{
    Mob.MobSpecies = spDairy;
    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
    int asked = 0;
    purchase->SetOnChangeNumber([&asked](TAcquire*, bool& Continue) {
        ++asked;
        Continue = false;
    });
    purchase->SetBaseNumber(0);
    EXPECT_EQ(asked, 0) << "no change, no question";
    purchase->SetBaseNumber(20);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(purchase->BaseNumber(), 0);
    EXPECT_EQ(purchase->Adult().EnteredLiveWt(), 0) << "no default weight either";

    purchase->SetOnChangeNumber(nullptr);
    const float classWeight = Mob.DefaultLwt1(201207);
    // A class weight of 0 could not be told from a weight that was never filled in.
    ASSERT_GT(classWeight, 0);
    purchase->SetBaseNumber(20);
    EXPECT_EQ(purchase->Adult().EnteredLiveWt(), classWeight) << "no weight of its own: the class's";
    EXPECT_EQ(purchase->Adult().WoolWt(), 0) << "no sheep";

    Mob.MobSpecies = spSheep;
    // Sheep have a species weight to fall back on, so setting the number enters none for them.
    TPurchase* sheep = Add<TPurchase>(Day(2012, 9, 1));
    sheep->SetBaseNumber(20);
    EXPECT_EQ(sheep->Adult().EnteredLiveWt(), 0) << "sheep weigh 30 kg by default";
}

// Halves go to the even neighbour: 25 x 0.5 = 12.5 becomes 12 and 27 x 0.5 = 13.5 becomes 14.
// Rounding halves up would give 13 for the first.
TEST_F(Acquire, ScaleRoundsToTheEvenNeighbour)
{
    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
    for (const auto& [number, scaled] : {std::pair{25, 12}, std::pair{27, 14}, std::pair{20, 10}}) {
        purchase->SetBaseNumber(number);
        purchase->Scale(0.5);
        EXPECT_EQ(purchase->BaseNumber(), scaled) << number;
    }
    // The number is 10 after the last pass, and 10 x 1e12 does not fit in 32 bits, so the result
    // is limited before it is converted.
    purchase->Scale(1e12);
    EXPECT_EQ(purchase->BaseNumber(), INT32_MAX) << "held at the largest count";
}

// The carcass weight comes from the farm's lamb item, whose second argument tells whether the
// animals are at weaning.
TEST_F(Acquire, CarcassWeightsAtWeaning)
{
    Mob.MobSex = sxEwe;
    Mob.IsMixedAge = false;
    Mob.Age = 5;
    TDressingOutItem& lambs = Farm.DressingOut().Lamb();
    // If both answers were equal, the checks below could not show which of them was used.
    ASSERT_NE(lambs.GetCarcassWt(30, true), lambs.GetCarcassWt(30, false));

    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 10));
    purchase->SetBaseNumber(10);
    purchase->Adult().SetLiveWt(30);
    EXPECT_FLOAT_EQ(purchase->CarcWt(), lambs.GetCarcassWt(30, false));
    EXPECT_FLOAT_EQ(purchase->TotCarcWt(), 10 * lambs.GetCarcassWt(30, false));

    TWeanIn* weaned = Add<TWeanIn>(Day(2012, 9, 8));
    weaned->Adult().SetLiveWt(30);
    EXPECT_FLOAT_EQ(weaned->CarcWt(), lambs.GetCarcassWt(30, true));
    // The purchase itself was not touched. Its carcass weight is worked out anew from the mob's
    // events, so a weaning added later changes it.
    EXPECT_FLOAT_EQ(purchase->CarcWt(), lambs.GetCarcassWt(30, true)) << "two days after a weaning";
    // This purchase has no mob, and so no dressing-out figures to ask for.
    TPurchase outside;
    EXPECT_EQ(outside.CarcWt(), 0);
}

// The clock moves only by hand. The snapshot is taken at the moment kept in before, and the second
// step of the clock gives the changes a later time, so that Undo can tell them from the saved
// state.
TEST_F(Acquire, EverythingIsUndone)
{
    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
    Clock.AdvanceSeconds(1);
    const TDateTime before = Clock.Value();
    Farm.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    purchase->SetBaseNumber(30);
    purchase->Adult().SetLiveWt(44);
    purchase->Adult().SetActualPriceTotal(900);
    purchase->Preg().SetPct(120);
    purchase->Lact().SetShowPct(false);
    Farm.Undo(before);
    EXPECT_EQ(purchase->BaseNumber(), 0);
    EXPECT_EQ(purchase->Adult().EnteredLiveWt(), 0);
    EXPECT_FALSE(purchase->Adult().HasActualPrice());
    // The form of the price goes back as well, from the total entered above to per head.
    EXPECT_EQ(purchase->Adult().UserField(), pufPricePerHead);
    EXPECT_FALSE(purchase->Preg().Exists());
    EXPECT_FALSE(purchase->Lact().Exists());
}

TEST_F(Acquire, ReadsTheGatesOfOlderLayouts)
{
    // Before 5571 no wool; up to 6132 no dry flag; up to 6207 no price form;
    // from 6375 the number first; from 6393 both parts whole.
    for (const int v : {5565, 5571, 6132, 6208, 6374, 6375, 6385, 6386, 6392, 6393}) {
        TStream image;
        WriteBaseOf(image, v);
        // The fields are laid out as version v had them. AtEnd() then proves that the reader took
        // exactly those bytes; a gate placed one version off would leave some over or run past the
        // end.
        WriteAcquireFields(image, v, 25, 33, psStore);
        TPurchase* read = Events().AddEvent<TPurchase>();
        ReadAs(*read, image, static_cast<std::int16_t>(v));
        EXPECT_TRUE(image.AtEnd()) << v;
        EXPECT_EQ(read->EventDate(), Day(2012, 9, 1)) << v;
        EXPECT_EQ(read->BaseNumber(), 25) << v;
        EXPECT_EQ(read->Adult().EnteredLiveWt(), 33) << v;
        EXPECT_EQ(read->Adult().LiveCV(), 0.1f) << v;
        EXPECT_EQ(read->Source1(), psStore) << v;
        EXPECT_FALSE(read->Adult().HasActualPrice()) << v;
    }
}

using AcquireMatings = MatingFarm;

// Moving an event to another date checks its shares against the mating: a pregnant share needs a
// date before the birth, a lactating one a date after it.
TEST_F(AcquireMatings, AMoveDropsTheSharesTheDamsCannotHave)
{
    TMating* mating = Mob->Matings().AddMating();
    mating->SetMateDate(Day(2012, 7, 1));
    // Tailing is put 20 days after the birth so that born + 5, used below, falls between the two.
    mating->Birth().SetTailDate(mating->BirthDate() + 20);
    const TDateTime born = mating->BirthDate();

    TPurchase* purchase = Mob->Events().AddEvent<TPurchase>();
    purchase->SetEventDate(Day(2012, 8, 1));
    purchase->Preg().SetPct(150);
    purchase->Lact().SetPct(100);
    // Setting the date it already has is no move and checks nothing, so even a lactating share
    // before the birth stays.
    purchase->SetEventDate(Day(2012, 8, 1));
    EXPECT_TRUE(purchase->Preg().Exists()) << "no move";
    EXPECT_TRUE(purchase->Lact().Exists()) << "no move";

    purchase->SetEventDate(Day(2012, 8, 2));
    EXPECT_TRUE(purchase->Preg().Exists()) << "still pregnant";
    EXPECT_FALSE(purchase->Lact().Exists()) << "not yet lactating";

    // The move above dropped this share, so it is entered again before the move past the birth.
    purchase->Lact().SetPct(100);
    purchase->SetEventDate(born + 5);
    EXPECT_FALSE(purchase->Preg().Exists());
    EXPECT_TRUE(purchase->Lact().Exists());
    EXPECT_FLOAT_EQ(purchase->Lact().Pct(), 100);
}

} // namespace
