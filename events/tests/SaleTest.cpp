/*
 * Checks a sale event from the choice of its destination to its stored bytes. The first tests
 * drive a sale directly through its adult, offspring, sell and keep parts, then read back its
 * caption, order, weight and grades. Grade fixing is also compared with a slow model that moves
 * one head at a time. The pricing tests run on a farm with price classes and take the expected
 * price from the class itself. The record tests build images by hand for several file versions,
 * since the fields, and what the one stored weight means, change between them.
 */
#include "events/dispose/Sale.h"

#include "core/calendar/MonthCode.h"
#include "core/stream/Errors.h"
#include "events/tests/EventImages.h"
#include "events/tests/PlanTesting.h"

#include <limits>
#include <vector>

namespace {

using Sale = EventFarm;

TEST_F(Sale, TheDestinationFollowsSpeciesAndAgeOnTheFirstDate)
{
    struct Case
    {
        TSpecies Species;
        float Age;
        TSaleDest Dest;
    };
    // The beef and deer pairs sit either side of the age where the destination changes: 17.9 gives
    // store and 18 works for beef, 9.9 and 10 for deer. The limit itself therefore belongs to
    // works. Sheep and dairy go to works at 3, an age that leaves beef and deer at store.
    const Case cases[] = {
        {spSheep, 3, sdWorks},   {spDairy, 3, sdWorks}, {spBeef, 17.9f, sdStore}, {spBeef, 18, sdWorks},
        {spDeer, 9.9f, sdStore}, {spDeer, 10, sdWorks}, {spBeef, 99, sdWorks},
    };
    Mob.IsMixedAge = false;
    for (const Case& c : cases) {
        Mob.MobSpecies = c.Species;
        Mob.Age = c.Age;
        TSale* sale = Add<TSale>(Day(2012, 9, 1));
        EXPECT_EQ(sale->Dest(), c.Dest) << c.Species << " at " << c.Age;
        // The age now jumps to the other side of the limits, 1 after a works case and 30 after a
        // store case. For beef and deer, choosing again on the second date would change the
        // answer, so an unchanged destination shows that the later date did not choose again.
        Mob.Age = c.Dest == sdWorks ? 1 : 30;
        sale->SetEventDate(Day(2013, 3, 1));
        EXPECT_EQ(sale->Dest(), c.Dest) << "a later move keeps it";
    }
    // The mob is still beef at age 1 from the last case, yet an explicit destination replaces the
    // one chosen by the date, in either direction.
    TSale* chosen = Add<TSale>(Day(2012, 9, 1));
    chosen->SetDest(sdStore);
    EXPECT_EQ(chosen->DestAsString(), "Store");
    EXPECT_EQ(chosen->DestAsShortString(), "str");
    chosen->SetDest(sdWorks);
    EXPECT_EQ(chosen->DestAsString(), "Works");
    EXPECT_EQ(chosen->DestAsShortString(), "wks");
}

TEST_F(Sale, CaptionsAndPlacesInTheDay)
{
    TSale* sale = Add<TSale>(Day(2012, 9, 1));
    EXPECT_EQ(sale->Description(), "Sale");
    EXPECT_EQ(sale->EventType(), etSale);
    // With no adults the caption falls back to the offspring's number. Once adults are set to 20
    // below, theirs is shown and the 6 is left out.
    sale->Offspring().SetModelNum(6);
    EXPECT_EQ(sale->Caption(), "Sell 6") << "no adults left";
    sale->Adult().SetModelNum(20);
    EXPECT_EQ(sale->Caption(), "Sell 20");
    EXPECT_EQ(sale->SortOrder(), 35);
    sale->Sell().SetVerb(svAll);
    EXPECT_EQ(sale->SortOrder(), 35) << "no keep rule";
    // The order moves from 35 to 37 once a keep rule is active with a number above zero. Selling
    // all was not enough by itself.
    sale->Keep().SetActive(true);
    sale->Keep().SetVerb(svNumber);
    sale->Keep().SetNumber(5);
    EXPECT_EQ(sale->SortOrder(), 37);

    struct Case
    {
        TSaleSource Source;
        const char* Caption;
    };
    // With an offspring source the caption counts the 6 offspring although 20 adults are still
    // set. The keep rule of 5 stays active through the loop, which gives 32 for each of the three
    // sources.
    for (const Case& c : {Case{dpsOffspringAll, "Wean 6"}, Case{dpsOffspringFemale, "Wean Female 6"},
                          Case{dpsOffspringMale, "Wean Male 6"}}) {
        sale->SetSource(c.Source);
        EXPECT_EQ(sale->Caption(), c.Caption);
        EXPECT_EQ(sale->SortOrder(), 32);
    }
    // A keep number of 0 counts as keeping nothing, even with the rule still active, so the
    // weaning drops from 32 to 30.
    sale->Keep().SetNumber(0);
    EXPECT_EQ(sale->SortOrder(), 30);
}

TEST_F(Sale, TheWeightSoldAsEntered)
{
    TSale* sale = Add<TSale>(Day(2012, 9, 1));
    sale->Adult().SetActualLiveWt(40);
    sale->Adult().SetActualCarcWt(18);
    // Both weights are entered but no animal is sold yet, so the weight is 0 until the model
    // number is set.
    EXPECT_EQ(sale->ActualSoldWt(), 0) << "none left";
    sale->Adult().SetModelNum(10);
    sale->SetDest(sdStore);
    EXPECT_EQ(sale->ActualSoldWt(), 40);
    // The destination picks which entered weight counts: live weight 40 for store, carcass weight
    // 18 for works. Neither is lost on a change of destination, as 18 was entered before the
    // switch to store and back.
    sale->SetDest(sdWorks);
    EXPECT_EQ(sale->ActualSoldWt(), 18);
    EXPECT_TRUE(sale->Adult().IsWorks());
    EXPECT_FALSE(sale->Offspring().IsWorks()) << "offspring at foot";
    EXPECT_EQ(sale->Adult().Weight(), 18);
}

TEST_F(Sale, GradesAddUpToTheNumberSold)
{
    struct Case
    {
        std::vector<std::int32_t> Grades;
        std::int32_t Total;
        std::vector<std::int32_t> Fixed;
    };
    // Heads are moved from the middle grade outwards, and a grade at zero or below is passed over.
    // {3, 4, 4} to 10 loses one from the middle. {3, 0, 4} to 9 needs two more, and as the empty
    // middle gets none they go to the first and last. {1, 1} to 5 needs three: index 1, index 0,
    // then index 1 again, giving {2, 3}.
    const Case cases[] = {
        {{3, 4, 4}, 10, {3, 3, 4}},
        {{3, 0, 4}, 9, {4, 0, 5}},
        {{1, 1}, 5, {2, 3}},
        {{2, 5, 1, 1}, 5, {1, 4, 0, 0}},
        {{3, 4}, 7, {3, 4}},
        {{0, 0}, 4, {0, 0}},
        // Nothing left to take from: stopped rather than going on for ever.
        {{2}, -1, {0}},
        {{-2, 0}, 3, {-2, 0}},
    };
    TSale* sale = Add<TSale>(Day(2012, 9, 1));
    TSaleGrades& grades = sale->Grades();
    // The reference is kept for the whole test, so it must go on naming the sale's own grades on
    // later calls.
    EXPECT_EQ(&sale->Grades(), &grades) << "made once";
    // With no grades there is nowhere to put the 3 head, and fixing must not add a grade to hold
    // them.
    grades.FixNumbers(3);
    EXPECT_EQ(grades.Count(), 0);
    for (const Case& c : cases) {
        // The same grades object serves all cases, so it is emptied first or the heads of the
        // previous case would count in the sum.
        grades.Clear();
        for (const std::int32_t number : c.Grades)
            grades.Add()->SetNumber(number);
        grades.FixNumbers(c.Total);
        std::vector<std::int32_t> fixed;
        for (int i = 0; i < grades.Count(); ++i)
            fixed.push_back(grades.Grades(i)->Number());
        EXPECT_EQ(fixed, c.Fixed) << c.Total;
    }
}

// The grades as fixed head by head, one grade a pass from the middle grade
// outwards: what the one-step fix must agree with.
std::vector<std::int32_t> FixedHeadByHead(std::vector<std::int32_t> Grades, std::int32_t Total)
{
    // Positive means too many head in the grades, negative too few. It needs 64 bits: for {-100,
    // 2147483640} to 2147483647 the running value passes -2147483747, below the 32-bit range.
    std::int64_t difference = -std::int64_t{Total};
    for (const std::int32_t number : Grades)
        difference += number;
    // Two cases return untouched: the grades already match, or they sum to zero, which leaves the
    // difference at minus the total.
    if (difference == 0 || difference == -std::int64_t{Total})
        return Grades;
    const int count = static_cast<int>(Grades.size());
    // A full pass that moves no head ends the loop, as when {2} is to reach -1: the grade runs
    // empty and the rest of the difference stays.
    for (bool moved = true; difference != 0 && moved;) {
        moved = false;
        for (int visit = 0; visit < count && difference != 0; ++visit) {
            // The visits run middle, one below, one above, two below and so on. Three grades are
            // visited as 1, 0, 2 and four as 2, 1, 3, 0, so an even count ends at index 0 and the
            // index stays in range.
            const int step = (visit + 1) / 2;
            std::int32_t& number =
                Grades[static_cast<std::size_t>(visit % 2 == 1 ? count / 2 - step : count / 2 + step)];
            // A grade at zero or below neither loses nor gains, and one at the largest 32-bit
            // value cannot take another head without overflowing.
            if (number <= 0 || (difference < 0 && number == std::numeric_limits<std::int32_t>::max()))
                continue;
            // Both lines step towards agreement: a surplus takes a head off and lowers the
            // difference, a shortage adds one and raises it.
            number += difference > 0 ? -1 : 1;
            difference += difference > 0 ? -1 : 1;
            moved = true;
        }
    }
    return Grades;
}

TEST_F(Sale, GradesAreFixedInOneStepAsHeadByHead)
{
    TSale* sale = Add<TSale>(Day(2012, 9, 1));
    TSaleGrades& grades = sale->Grades();
    const auto fixed = [&grades](const std::vector<std::int32_t>& Numbers, std::int32_t Total) {
        grades.Clear();
        for (const std::int32_t number : Numbers)
            grades.Add()->SetNumber(number);
        grades.FixNumbers(Total);
        std::vector<std::int32_t> result;
        for (int i = 0; i < grades.Count(); ++i)
            result.push_back(grades.Grades(i)->Number());
        return result;
    };
    // Every set of up to five grades of -1 to 2 head, to every total from
    // -2 to 12: empty grades, grades that run empty, several passes.
    for (int count = 0; count <= 5; ++count) {
        // Each grade has four possible values, so there are 4 to the power of count sets, from 1
        // for no grades to 1024 for five.
        int sets = 1;
        for (int i = 0; i < count; ++i)
            sets *= 4;
        for (int set = 0; set < sets; ++set) {
            std::vector<std::int32_t> numbers;
            // The set number is read as base-4 digits, lowest first, each less 1. For two grades,
            // set 6 has digits 2 and 1 and becomes {1, 0}.
            for (int i = 0, rest = set; i < count; ++i, rest /= 4)
                numbers.push_back(rest % 4 - 1);
            for (std::int32_t total = -2; total <= 12; ++total)
                ASSERT_EQ(fixed(numbers, total), FixedHeadByHead(numbers, total))
                    << ::testing::PrintToString(numbers) << " to " << total;
        }
    }
    // A sale far from its grades' sum: head by head this took seconds.
    EXPECT_EQ(fixed({1, 1, 1}, 2'000'000'000),
              (std::vector<std::int32_t>{666'666'667, 666'666'667, 666'666'666}));
    // The small grades run empty after 5 and 7 passes, and the two large ones share the rest.
    // Taking from index 2 before index 0 leaves them at 1 and 2.
    EXPECT_EQ(fixed({1'000'000'000, 5, 1'000'000'000, 7}, 3), (std::vector<std::int32_t>{2, 0, 1, 0}));
    // The grades are 107 short of the total, but the second has room for 7 and the negative one
    // takes none, so 100 head stay unplaced.
    EXPECT_EQ(fixed({-100, 2'147'483'640}, 2'147'483'647), (std::vector<std::int32_t>{-100, 2'147'483'647}))
        << "a grade stops at the largest number";
}

using SalePrices = PlanFarm;

TEST_F(SalePrices, AStoreSaleIsPricedByItsWeightLessCharges)
{
    TMob* lambs = AddMob(spSheep, QStringLiteral("Lambs"));
    auto* sale = AddTo<TSale>(*lambs, Day(2012, 12, 1));
    sale->SetDest(sdStore);
    TStockPriceClass& store = ClassOf(*lambs, Day(2012, 12, 1), false);
    EXPECT_EQ(sale->PriceClass(), &store);
    // The charge is set before any price is read, so the class's price and the sale's are both
    // taken with it in force.
    store.Charges().Transport().SetStore(2);
    EXPECT_EQ(sale->BasePricePerHead(), 0) << "no animals";
    sale->Adult().SetModelNum(10);
    EXPECT_EQ(sale->BasePricePerHead(), 0) << "no weight";
    sale->Adult().SetModelLiveWt(35);
    const float price = store.PricePerHead(201212, 35, false, false);
    // Without this, the comparisons below could pass with zero on both sides.
    ASSERT_GT(price, 0);
    EXPECT_FLOAT_EQ(sale->BasePricePerHead(), price);
    EXPECT_FLOAT_EQ(sale->Adult().ModelPricePerHead(), price);
    EXPECT_FLOAT_EQ(sale->Adult().ModelPricePerKg(), price / 35);
    EXPECT_FLOAT_EQ(sale->PriceTotal(), 10 * price) << "the offspring at foot at no price";
    // The entered weight of 40 now replaces the model's 35 in the base price. In the same way the
    // entered price of 90 below replaces the calculated one.
    sale->Adult().SetActualLiveWt(40);
    EXPECT_FLOAT_EQ(sale->BasePricePerHead(), store.PricePerHead(201212, 40, false, false));
    sale->Adult().SetActualPricePerHead(90);
    EXPECT_EQ(sale->Adult().PricePerHead(), 90);
}

TEST_F(SalePrices, AWorksSaleIsPricedByItsGrades)
{
    TMob* lambs = AddMob(spSheep, QStringLiteral("Lambs"));
    auto* sale = AddTo<TSale>(*lambs, Day(2012, 12, 1));
    sale->SetDest(sdWorks);
    TStockPriceClass& works = ClassOf(*lambs, Day(2012, 12, 1), true);
    EXPECT_EQ(sale->PriceClass(), &works);
    sale->Adult().SetModelNum(10);
    sale->Adult().SetModelCarcWt(16.8f);
    sale->Offspring().SetModelNum(4);
    sale->Offspring().SetModelLiveWt(20);
    TSaleGrades& grades = sale->Grades();
    TSaleGrade* light = grades.Add();
    light->SetNumber(4);
    light->SetCarcassWt(15);
    TSaleGrade* heavy = grades.Add();
    heavy->SetNumber(6);
    heavy->SetCarcassWt(18);
    // An empty third grade must not disturb the averages, which weigh each grade by its number: (4
    // x 15 + 6 x 18) / 10 = 16.8 kg.
    grades.Add();
    const float lightPrice = works.PricePerHead(201212, 15, false, false);
    const float heavyPrice = works.PricePerHead(201212, 18, false, false);
    ASSERT_GT(lightPrice, 0);
    EXPECT_FLOAT_EQ(light->PricePerHead(), lightPrice);
    EXPECT_FLOAT_EQ(light->PriceTotal(), 4 * lightPrice);
    EXPECT_FLOAT_EQ(light->PricePerKg(), lightPrice / 15);
    EXPECT_EQ(grades.TotNumber(), 10);
    EXPECT_FLOAT_EQ(grades.CarcassWt(), (4 * 15 + 6 * 18) / 10.0f);
    EXPECT_FLOAT_EQ(grades.PricePerHead(), (4 * lightPrice + 6 * heavyPrice) / 10);
    EXPECT_FLOAT_EQ(grades.PricePerKg(), grades.PricePerHead() / grades.CarcassWt());
    EXPECT_FLOAT_EQ(sale->BasePricePerHead(), grades.PricePerHead());
    // The grades' price is divided by the adults' own model carcass weight, set to the same 16.8
    // above.
    EXPECT_FLOAT_EQ(sale->Adult().ModelPricePerKg(), grades.PricePerHead() / 16.8f) << "by carcass weight";
    EXPECT_EQ(sale->Offspring().ModelPricePerHead(), 0) << "offspring at foot";

    // Once the offspring are what is sold, they count as a works sale and take the grades' price,
    // where at foot they had none.
    sale->SetSource(dpsOffspringAll);
    sale->Offspring().SetModelCarcWt(9);
    EXPECT_TRUE(sale->Offspring().IsWorks());
    EXPECT_EQ(sale->Offspring().Weight(), 9);
    EXPECT_FLOAT_EQ(sale->Offspring().ModelPricePerHead(), grades.PricePerHead());
    EXPECT_EQ(sale->Adult().ModelPricePerHead(), sale->BasePricePerHead()) << "the adults' group too";
}

using SaleRecord = EventFarm;

TSale* MakeSale(TEventList& Events)
{
    // The destination is set outright, so the byte expected in the images does not depend on the
    // mob's species and age.
    auto* sale = MakeDisposal<TSale>(Events);
    sale->SetDest(sdStore);
    return sale;
}

TEST_F(SaleRecord, WritesEachLayout)
{
    TSale* sale = MakeSale(Events());
    for (const auto& [mode, version] :
         {std::pair{smCurrent, CurrentFileVersion}, std::pair{sm645, std::int16_t(6405)}}) {
        TStream expected;
        WriteBaseOf(expected, version);
        WriteDisposalFields(expected, version);
        // In both layouts the destination follows the shared disposal fields as the last byte.
        expected.WriteByte(sdStore);
        TStream image = Written(*sale, mode);
        EXPECT_EQ(image.Data(), expected.Data()) << version;
        auto* read = Events().AddEvent<TSale>();
        ReadAs(*read, image, version);
        EXPECT_TRUE(image.AtEnd());
        // Writing the event again after reading must give the same bytes, which catches a field
        // that was read into the wrong place.
        EXPECT_EQ(Written(*read, mode).Data(), expected.Data()) << version;
    }

    sale->SetDest(sdWorks);
    sale->Adult().SetActualCarcWt(19);
    TStream expected;
    WriteBase(expected, bl6371);
    // This layout has room for one weight, and the destination that tells which weight it is comes
    // last. The reader can settle it as carcass weight only after reaching that final byte.
    expected.WriteSingle(19); // the works weight
    expected.WriteByte(rtBelowWt);
    WriteRule(expected, true, 0, 12, 0, svNumber, false);
    expected.WriteBoolean(false);
    expected.WriteInt32(9);
    expected.WriteBoolean(true);
    expected.WriteSingle(2.5f);
    expected.WriteByte(pufPricePerKg);
    expected.WriteByte(sdWorks);
    TStream image = Written(*sale, sm6371);
    EXPECT_EQ(image.Data(), expected.Data());

    auto* read = Events().AddEvent<TSale>();
    ReadAs(*read, image, 6371);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_EQ(read->Dest(), sdWorks);
    EXPECT_EQ(read->Adult().ActualCarcWt(), 19) << "the one weight of a works sale";
    EXPECT_EQ(read->Adult().ActualLiveWt(), 0);
    EXPECT_EQ(read->Adult().ActualPrice().Value(), 2.5f);
    EXPECT_EQ(read->Adult().UserField(), pufPricePerKg);
    EXPECT_EQ(read->Adult().ModelNum(), 9);
    EXPECT_EQ(read->Sell().Number(), 12);
}

TEST_F(SaleRecord, ReadsTheLayoutsOfFilesAfter6127)
{
    for (const int v : {6200, 6300, 6360, 6391, 6392}) {
        for (const TSaleDest dest : {sdStore, sdWorks}) {
            TStream image;
            WriteBaseOf(image, v);
            WriteDisposalFields(image, v);
            // Files before 6392 hold the price in the sale's own part, and that part grew: 6200
            // has the price alone, 6300 adds the unit byte, and 6360 and 6391 also put a flag in
            // front.
            if (v < 6392) {
                if (v >= 6356)
                    image.WriteBoolean(true);
                image.WriteSingle(2.5f);
                if (v > 6207)
                    image.WriteByte(pufPricePerKg);
            }
            image.WriteByte(dest);
            auto* read = Events().AddEvent<TSale>();
            ReadAs(*read, image, static_cast<std::int16_t>(v));
            EXPECT_TRUE(image.AtEnd()) << v;
            EXPECT_EQ(read->Dest(), dest) << v;
            EXPECT_EQ(read->Adult().ActualPrice().Value(), 2.5f) << v;
            EXPECT_TRUE(read->Adult().HasActualPrice()) << v;
            // With no unit byte in the file, the price is taken as per head.
            EXPECT_EQ(read->Adult().UserField(), v > 6207 ? pufPricePerKg : pufPricePerHead) << v;
            // Before 6392 the 41 is a works sale's carcass weight and moves there. From 6392 on it
            // stays the live weight whatever the destination.
            const bool moved = v < 6392 && dest == sdWorks;
            EXPECT_EQ(read->Adult().ActualCarcWt(), moved ? 41 : 0) << v << " " << dest;
            EXPECT_EQ(read->Adult().ActualLiveWt(), moved ? 0 : 41) << v << " " << dest;
            EXPECT_EQ(read->Sell().Number(), 12) << v;
        }
    }
}

TEST_F(SaleRecord, ReadsTheLayoutsOfFilesUpTo6127)
{
    for (const int v : {6100, 6115, 6120, 6127}) {
        for (const TSaleDest dest : {sdStore, sdWorks}) {
            TStream image;
            WriteBaseOf(image, v);
            image.WriteSingle(2.5f);
            image.WriteSingle(41);
            image.WriteByte(dest);
            // Of the four versions, 6127 alone has this number. No field is compared with the 77,
            // but it must be read past or the fields after it would shift.
            if (v > 6126)
                image.WriteInt32(77);
            image.WriteByte(rtBelowWt);
            WriteRule(image, true, 0, 12, 0, svNumber, false);
            if (v > 6108)
                image.WriteBoolean(true);
            // The keep rule is written with no verb, yet reads back with the sell rule's verb.
            // From 6121 on no keep rule is stored, and its number and verb are then 0 and none.
            if (v < 6121)
                WriteRule(image, true, 0, 3, 0, svNone, false);
            auto* read = Events().AddEvent<TSale>();
            ReadAs(*read, image, static_cast<std::int16_t>(v));
            EXPECT_TRUE(image.AtEnd()) << v;
            EXPECT_EQ(read->EventDate(), Day(2012, 9, 1)) << v;
            EXPECT_EQ(read->Dest(), dest) << v;
            EXPECT_TRUE(read->Adult().HasActualPrice()) << v;
            EXPECT_EQ(read->Adult().ActualCarcWt(), dest == sdWorks ? 41 : 0) << v;
            EXPECT_EQ(read->Adult().ActualLiveWt(), dest == sdWorks ? 0 : 41) << v;
            EXPECT_EQ(read->RuleType(), rtBelowWt) << v;
            EXPECT_EQ(read->Sell().Number(), 12) << v;
            EXPECT_EQ(read->SellDry1(), v > 6108) << v;
            EXPECT_EQ(read->Keep().Number(), v < 6121 ? 3 : 0) << v;
            EXPECT_EQ(read->Keep().Verb(), v < 6121 ? svNumber : svNone) << v << ": the sell verb";
        }
    }
}

TEST_F(SaleRecord, AnUnknownDestinationIsDamage)
{
    TSale* sale = MakeSale(Events());
    QByteArray bytes = Written(*sale).Data();
    // The destination is the last byte of the image, so this puts in the count of destinations, a
    // value the reader has to refuse.
    bytes[bytes.size() - 1] = static_cast<char>(SaleDestCount);
    TStream image(bytes);
    EXPECT_THROW(ReadAs(*Events().AddEvent<TSale>(), image, CurrentFileVersion), EFileFormatError);
}

TEST_F(SaleRecord, TheDestinationIsUndone)
{
    TSale* sale = MakeSale(Events());
    Clock.AdvanceSeconds(1);
    const TDateTime before = Clock.Value();
    Farm.SaveSnapshot();
    // The clock moves on so that the change bears a later time than the moment undone to. Without
    // the step both would fall on the same second.
    Clock.AdvanceSeconds(1);
    sale->SetDest(sdWorks);
    Farm.Undo(before);
    EXPECT_EQ(sale->Dest(), sdStore);
}

} // namespace
