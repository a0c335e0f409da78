/*
 * Checks the husbandry events, which are weighings, adjustments, velvetings and treatments, for
 * their arithmetic, captions and stored records. The record tests build the expected bytes by
 * hand, starting with WriteBase, and compare them with what the event writes. They also feed
 * records of earlier file versions to a fresh event, then check that the stream is used up and
 * that fields the version lacks keep their defaults. The figures depend on the shared mob's age,
 * so tests set Age and clear IsMixedAge first.
 */
#include "core/prices/LocalPrices.h"
#include "core/stream/Errors.h"
#include "events/husbandry/Adjust.h"
#include "events/husbandry/MgteEvent.h"
#include "events/husbandry/Velvet.h"
#include "events/husbandry/Weight.h"
#include "events/tests/EventTesting.h"
#include "finance/DressingOut.h"

namespace {

using Husbandry = EventFarm;

// The layouts of the base record used here: the current one, that of files
// 6118 to 6302 (no ID, four reserved bytes, comment) and that of files 6303
// to 6380 (the same after the ID).
enum THusbandryLayout
{
    hlCurrent,
    hl6300,
    hl6311
};

// The base record of an event with nothing but its ID and date set.
void WriteBase(TStream& S, TMobEvent& Event, THusbandryLayout Layout = hlCurrent)
{
    // Writes the fields in stored order, with empty texts and zeros for everything but ID and
    // date. An event under test must therefore leave its other base fields at their defaults, or
    // the comparison fails.
    if (Layout != hl6300)
        S.WriteInt32(Event.UniqueID());
    S.WriteString(QString());
    S.WriteDate(Event.EventDate());
    S.WriteBoolean(false);
    if (Layout == hlCurrent) {
        S.WriteString(QString());
        S.WriteString(QString());
        S.WriteInt32(0);
        S.WriteBoolean(false);
        S.WriteString(QString());
    } else {
        // The four reserved bytes, then the comment.
        S.WriteInt32(0);
        S.WriteString(QString());
    }
}

TEST_F(Husbandry, AWeighingIsWithinSevenPercentOfTheModel)
{
    struct Case
    {
        float LiveWeight, Model;
        bool Within;
    };
    // A gap of 3 on 50 is about 6 percent and passes; a gap of 4 is about 8 percent and fails, on
    // either side of the model. A weighing of 0 is never within, even against a model of 0.
    const Case cases[] = {{50, 47, true},  {50, 53, true}, {50, 46, false},
                          {50, 54, false}, {0, 0, false},  {0, 5, false}};
    TWeight* weighing = Add<TWeight>(Day(2012, 9, 1));
    for (const Case& c : cases) {
        weighing->SetLiveWeight(c.LiveWeight);
        // The event holds the difference and not the model's weight: 50 weighed against 47 is a
        // delta of 3.
        weighing->SetDelta(c.LiveWeight - c.Model);
        EXPECT_EQ(weighing->WithinCooey(), c.Within) << c.LiveWeight << " against " << c.Model;
    }
    EXPECT_EQ(weighing->Caption(), "Weigh");
    EXPECT_EQ(weighing->Description(), "Weighing");
    EXPECT_EQ(weighing->SortOrder(), 50);
    EXPECT_TRUE(weighing->Any());
}

TEST_F(Husbandry, AWeighingsRecord)
{
    TWeight* weighing = Add<TWeight>(Day(2012, 9, 1));
    weighing->SetLiveWeight(48.5f);
    weighing->SetEstimate(true);
    weighing->SetNumberWeighed(30);
    TStream expected;
    WriteBase(expected, *weighing);
    expected.WriteSingle(48.5f);
    expected.WriteBoolean(true);
    expected.WriteInt32(30);
    EXPECT_EQ(Written(*weighing).Data(), expected.Data());

    // At version 6200 the weight was the last field. The fresh event must stop there and keep its
    // defaults for the estimate and the number weighed.
    TStream older;
    WriteBase(older, *weighing, hl6300);
    older.WriteSingle(51);
    TWeight* read = Events().AddEvent<TWeight>();
    ReadAs(*read, older, 6200);
    EXPECT_TRUE(older.AtEnd());
    EXPECT_EQ(read->LiveWeight(), 51);
    EXPECT_FALSE(read->Estimate());
    EXPECT_EQ(read->NumberWeighed(), 0);
}

TEST_F(Husbandry, AnAdjustedQuantityKeepsItsValueAfterTheEvent)
{
    TAdjust* adjustment = Add<TAdjust>(Day(2012, 9, 1));
    TAdjustField& field = adjustment->Number();
    EXPECT_FALSE(field.Any());
    // Changing the action recalculates the amount so that the value after the event stays the same
    // where the new action can reach it. Here 100 less 30 gives 70, and a reset to 70 says the
    // same.
    field.SetPre(100);
    field.SetAction(aaRemove);
    field.SetAmount(30);
    EXPECT_EQ(field.Post(), 70);
    EXPECT_EQ(field.Delta(), -30);
    field.SetAction(aaReset);
    EXPECT_EQ(field.Amount(), 70);
    EXPECT_EQ(field.Post(), 70);
    // Adding would need -30 to stay at 70, which an amount cannot hold, so it falls to 0 and the
    // value goes back to 100.
    field.SetAction(aaAdd);
    EXPECT_EQ(field.Amount(), 0) << "an addition cannot bring 100 down to 70";
    EXPECT_EQ(field.Post(), 100);
    field.SetAmount(20);
    // The reverse case: the value was 100 + 20 = 120, which a removal cannot reach.
    field.SetAction(aaRemove);
    EXPECT_EQ(field.Amount(), 0);
    // The reset takes the present value, 100, as its amount. Switching to no action leaves that
    // amount stored but without effect.
    field.SetAction(aaReset);
    field.SetAction(aaNone);
    EXPECT_EQ(field.Amount(), 100) << "no action keeps the amount";
    EXPECT_EQ(field.Post(), 100);

    // Setting a delta picks the action by its sign and stores the size as a positive amount: -5 is
    // a removal of 5, and 0 is no action.
    field.SetDelta(-5);
    EXPECT_EQ(field.Action(), aaRemove);
    EXPECT_EQ(field.Amount(), 5);
    field.SetDelta(7);
    EXPECT_EQ(field.Action(), aaAdd);
    EXPECT_EQ(field.Amount(), 7);
    field.SetDelta(0);
    EXPECT_EQ(field.Action(), aaNone);

    field.SetAction(aaRemove);
    // 100 - 150 stops at 0.
    field.SetAmount(150);
    EXPECT_EQ(field.Post(), 0) << "never below 0";
}

TEST_F(Husbandry, AnAdjustmentsCaptionAndTotals)
{
    TAdjust* adjustment = Add<TAdjust>(Day(2012, 9, 1));
    adjustment->Number().SetPre(10);
    adjustment->Number().SetDelta(-4);
    struct Case
    {
        TAdjustReason Reason;
        const char* Caption;
    };
    // With a delta of -4, a loss is shown as the positive 4 and the other reasons show the signed
    // change.
    for (const Case& c : {Case{arLost, "Lost 4"}, Case{arFound, "Found -4"},
                          Case{arReinstated, "Reinstated -4"}, Case{arNone, "Adjust -4"}}) {
        adjustment->SetReason(c.Reason);
        EXPECT_EQ(adjustment->Caption(), c.Caption);
    }
    EXPECT_EQ(adjustment->Description(), "Adjustment");
    EXPECT_EQ(adjustment->SortOrder(), 20);

    // Ten animals become 12. The weight has no action, so its total rises by 2 x 100 = 200. The
    // fleece weight is reset from 3 to 1, so its total goes from 10 x 3 = 30 to 12 x 1 = 12.
    adjustment->Number().SetDelta(2);
    adjustment->Weight().SetPre(100);
    adjustment->FleeceWt().SetPre(3);
    adjustment->FleeceWt().SetAction(aaReset);
    adjustment->FleeceWt().SetAmount(1);
    EXPECT_EQ(adjustment->DeltaTotNum(), 2);
    EXPECT_EQ(adjustment->DeltaTotLwt(), 200);
    EXPECT_EQ(adjustment->DeltaTotFwt(), 12 - 30);

    // Carcass weight depends on the mob's sex and age, so both are fixed before the farm's stag
    // figures are asked for the same animal.
    Mob.MobSex = sxStag;
    Mob.IsMixedAge = false;
    Mob.Age = 30;
    const float carcass = Farm.DressingOut().Stag().GetCarcassWt(100, false);
    EXPECT_GT(carcass, 0);
    EXPECT_FLOAT_EQ(adjustment->DeltaTotCwt(), 2 * carcass);
    // Built without a list, so there is no mob to take sex and age from, and the total must be 0.
    TAdjust loose;
    EXPECT_EQ(loose.DeltaTotCwt(), 0) << "outside a mob";
}

TEST_F(Husbandry, AnAdjustmentsRecord)
{
    TAdjust* adjustment = Add<TAdjust>(Day(2012, 9, 1));
    adjustment->Number().SetDelta(-4);
    adjustment->BCS().SetAction(aaReset);
    adjustment->BCS().SetAmount(3.5f);
    adjustment->SetReason(arLost);
    adjustment->SetApplyTo(saMinor);
    // The part shared by both layouts: six quantities of an action byte and a four-byte amount,
    // then the reason. The number comes first and the BCS fourth; the untouched ones are stored as
    // no action with 0.
    const auto fields = [](TStream& S) {
        const std::pair<int, float> stored[] = {{aaRemove, 4},   {aaNone, 0}, {aaNone, 0},
                                                {aaReset, 3.5f}, {aaNone, 0}, {aaNone, 0}};
        for (const auto& [action, amount] : stored) {
            S.WriteByte(static_cast<std::uint8_t>(action));
            S.WriteSingle(amount);
        }
        S.WriteByte(arLost);
    };
    TStream expected;
    WriteBase(expected, *adjustment);
    fields(expected);
    expected.WriteByte(saMinor);
    EXPECT_EQ(Written(*adjustment).Data(), expected.Data());

    TStream older;
    WriteBase(older, *adjustment, hl6300);
    fields(older);
    TAdjust* read = Events().AddEvent<TAdjust>();
    // The written adjustment was for saMinor, but this record ends before the part, so the fresh
    // event must keep its default, saMain.
    ReadAs(*read, older, 6300);
    EXPECT_TRUE(older.AtEnd()) << "no part before 6376";
    EXPECT_EQ(read->Reason(), arLost);
    EXPECT_EQ(read->Number().Action(), aaRemove);
    EXPECT_EQ(read->BCS().Amount(), 3.5f);
    EXPECT_EQ(read->ApplyTo(), saMain);

    // Each byte of a table: the first action, the reason, the part.
    const int damaged[] = {0, 30, 31};
    for (int at : damaged) {
        QByteArray bytes = expected.Data();
        // The adjustment's own fields are the last 32 bytes: 6 x 5 for the quantities, 1 for the
        // reason and 1 for the part. Counting back from the end avoids depending on the length of
        // the base record.
        const int offset = static_cast<int>(expected.Size()) - 32 + at;
        // A value none of the three fields accepts; reading must throw instead of keeping it.
        bytes[offset] = 9;
        TStream image(bytes);
        TAdjust* bad = Events().AddEvent<TAdjust>();
        EXPECT_THROW(ReadAs(*bad, image, CurrentFileVersion), EFileFormatError) << at;
    }
}

TEST_F(Husbandry, TheModelsVelvetWeight)
{
    struct Case
    {
        bool MixedAge;
        float Age, LiveWt, Weight;
    };
    // The age part of these figures is 0.048 a month: 15 months give 0.72 and 36 give 1.728. The
    // mixed-age mob counts as 48 months, 2.304, less (190 - 170) x 0.005 = 0.1. At 20 months the
    // live weight of 0 takes nothing off, so 0.96 is again the age alone.
    const Case cases[] = {
        {false, 15, 300, 0.72f},   // young stags: by age alone
        {false, 36, 200, 1.9198f}, // 1.728 + (200 - 161.64) x 0.005
        {true, 0, 170, 2.204f},    // 48 months, reference 190
        {false, 20, 0, 0.96f},
    };
    TVelvet* velvet = Add<TVelvet>(Day(2012, 11, 1));
    for (const Case& c : cases) {
        Mob.IsMixedAge = c.MixedAge;
        Mob.Age = c.Age;
        velvet->SetLiveWt(c.LiveWt);
        // The event, which reads age and mixed age from its mob, must agree with the free function
        // given the same values.
        EXPECT_NEAR(velvet->ModelVelvetWeight(), c.Weight, 1e-5) << c.Age << " " << c.LiveWt;
        EXPECT_NEAR(VelvetModelWeight(c.MixedAge, c.Age, c.LiveWt), c.Weight, 1e-5);
    }
    EXPECT_EQ(VelvetModelWeight(false, 30, -1000), 0) << "never below 0";
}

TEST_F(Husbandry, AYieldFactorOfAnOlderFileAppliesOnce)
{
    Mob.IsMixedAge = false;
    Mob.Age = 15;
    TVelvet* velvet = Add<TVelvet>(Day(2012, 11, 1));
    // Factors of 0 and 1 mean no adjustment, so no actual weight may be made from the model.
    for (float factor : {0.0f, 1.0f}) {
        velvet->SetAdjust(factor);
        velvet->AdjustYield();
        EXPECT_EQ(velvet->ActualVelvetWeight(), 0) << factor;
    }
    // At 15 months the model gives 0.72, and 0.72 x 1.2 = 0.864 becomes the actual weight. The
    // factor is then cleared to 0, which is what makes the second call below do nothing.
    velvet->SetAdjust(1.2f);
    velvet->AdjustYield();
    EXPECT_FLOAT_EQ(velvet->ActualVelvetWeight(), 0.864f);
    EXPECT_EQ(velvet->Adjust(), 0);
    velvet->SetLiveWt(500);
    velvet->AdjustYield();
    EXPECT_FLOAT_EQ(velvet->ActualVelvetWeight(), 0.864f);

    TVelvet* entered = Add<TVelvet>(Day(2012, 11, 2));
    entered->SetActualVelvetWeight(2);
    entered->SetAdjust(1.2f);
    entered->AdjustYield();
    EXPECT_EQ(entered->ActualVelvetWeight(), 2) << "an entered weight stays";
}

TEST_F(Husbandry, VelvetHarvestedAndItsMoney)
{
    Farm.Prices().SetVelvetPrice(1, 100);
    Farm.Prices().SetVelvetPrice(2, 200);
    Farm.Prices().SetVelvetPrice(3, 300);
    Farm.Prices().SetVelvetCost(4);
    Mob.IsMixedAge = false;
    TVelvet* velvet = Add<TVelvet>(Day(2012, 11, 1));
    struct Case
    {
        bool MixedAge;
        float Age, Price;
    };
    // The price follows the age: 15 months gets the first, 36 the third, and 23.6 already the
    // second. A mixed-age mob gets the third, whatever its age says.
    for (const Case& c :
         {Case{false, 15, 100}, Case{false, 23.6f, 200}, Case{false, 36, 300}, Case{true, 0, 300}}) {
        Mob.IsMixedAge = c.MixedAge;
        Mob.Age = c.Age;
        EXPECT_EQ(velvet->ModelPricePerKg(), c.Price) << c.Age;
    }
    EXPECT_EQ(velvet->ModelCostPerHead(), 4);

    // The weight of 2 is per animal velveted, and the average is spread over the model's 10. With
    // 12 entered, 2 x 12 / 10 would be 2.4 and is held at 2; with 5 it is 2 x 5 / 10 = 1.
    velvet->SetModelNumberVelveted(10);
    velvet->SetActualVelvetWeight(2);
    EXPECT_EQ(velvet->Caption(), "Velvet 10");
    EXPECT_EQ(velvet->AvgVelvetRemoved(), 2);
    velvet->SetActualNumberVelveted(12);
    EXPECT_EQ(velvet->Caption(), "Velvet 12");
    EXPECT_EQ(velvet->AvgVelvetRemoved(), 2) << "no more than each animal's velvet";
    velvet->SetActualNumberVelveted(5);
    EXPECT_EQ(velvet->AvgVelvetRemoved(), 1);
    // Five animals at 2 each make 10, and at the model's cost of 4 a head they cost 20.
    EXPECT_EQ(velvet->TotalVelvet(), 10);
    EXPECT_EQ(velvet->TotalCost(), 20);
    // Entered prices and costs replace the model's: 2 x 150 = 300 a head, 10 x 150 = 1500 in all,
    // and 5 x 5 = 25 to pay.
    velvet->SetActualPricePerKg(150);
    velvet->SetActualCostPerHead(5);
    EXPECT_EQ(velvet->BestPricePerKg(), 150);
    EXPECT_EQ(velvet->PricePerHead(), 300);
    EXPECT_EQ(velvet->TotalPrice(), 1500);
    EXPECT_EQ(velvet->TotalCost(), 25);
    // With no animals in the model the average must be 0, not a division by 0.
    velvet->SetModelNumberVelveted(0);
    EXPECT_EQ(velvet->AvgVelvetRemoved(), 0);

    // Only the four entered figures follow the base record; the model's number is not stored.
    TStream expected;
    WriteBase(expected, *velvet);
    expected.WriteSingle(2);
    expected.WriteInt32(5);
    expected.WriteSingle(150);
    expected.WriteSingle(5);
    EXPECT_EQ(Written(*velvet).Data(), expected.Data());
}

TEST_F(Husbandry, OlderVelvetRecordsBecomeDatedVelvetings)
{
    struct Case
    {
        std::int16_t Version;
        std::int32_t HalfMonth;
        bool Exists;
        TDateTime Date;
    };
    // Half-months count from 1 for 1 January: odd ones start on the 1st and even ones on the 16th,
    // so 5 is 1 March and 15 is 1 August. The year is the one that puts the month inside the run
    // from July 2012, hence 2013 for March and 2012 for August.
    const Case cases[] = {
        {5547, 5, true, Day(2013, 3, 1)},
        {6201, 6, true, Day(2013, 3, 16)},
        {6201, 15, true, Day(2012, 8, 1)},
        {6201, 0, false, 0}, // no harvest: any half-month
    };
    for (const Case& c : cases) {
        TStream image;
        image.WriteSingle(1.2f);
        image.WriteInt32(c.HalfMonth);
        image.WriteBoolean(c.Exists);
        // Version 5547 has twenty more bytes after the flag. The reader must skip them, which
        // AtEnd below confirms.
        if (c.Version == 5547)
            image.WriteBytes(QByteArray(20, '\1'));
        TOldVelvet old;
        ReadAs(old, image, c.Version);
        EXPECT_TRUE(image.AtEnd()) << c.Version;
        EXPECT_EQ(old.AdjustVelvet(), 1.2f);
        const int before = Events().Count();
        TVelvet* velvet = old.AddVelvetTo(Events());
        // A record without a harvest adds no event, and its half-month of 0 is accepted and comes
        // out as 1.
        if (!c.Exists) {
            EXPECT_EQ(velvet, nullptr);
            EXPECT_EQ(Events().Count(), before);
            EXPECT_EQ(old.VelvetDate(), 1);
            continue;
        }
        ASSERT_NE(velvet, nullptr);
        EXPECT_EQ(velvet->EventDate(), c.Date) << c.HalfMonth;
        EXPECT_EQ(velvet->Adjust(), 1.2f);
        // The test does not refresh the sets itself, so finding the event here shows that
        // AddVelvetTo did.
        EXPECT_EQ(Events().All().IndexOf(velvet) >= 0, true) << "the sets are refreshed";
    }

    TStream damaged;
    damaged.WriteSingle(1);
    // A year has 24 half-months, so 25 is out of range, and for a harvest that exists the reader
    // must throw.
    damaged.WriteInt32(25);
    damaged.WriteBoolean(true);
    TOldVelvet bad;
    EXPECT_THROW(ReadAs(bad, damaged, 6201), EFileFormatError);
}

TEST_F(Husbandry, AnOldVelvetRecordsFigures)
{
    TOldVelvet old;
    EXPECT_EQ(old.VelvetDate(), 1);
    // The half-month before the first wraps round to 24.
    EXPECT_EQ(old.PreVelvetHm(), 24);
    old.SetVelvetDate(7);
    old.SetNumberVelveted(10);
    old.SetAdjustVelvet(2);
    // Calculated while the record does not exist yet, so the total reads as 0. Once it exists the
    // same figures show without a new calculation: 0.72 x 2 = 1.44 a head, and 14.4 for 10
    // animals.
    old.CalculateYield(false, 15, 100);
    EXPECT_EQ(old.YieldTotal(), 0) << "a record that does not exist holds nothing";
    old.SetExists(true);
    EXPECT_EQ(old.PreVelvetHm(), 6);
    EXPECT_FLOAT_EQ(old.YieldPerHead(), 1.44f);
    EXPECT_FLOAT_EQ(old.YieldTotal(), 14.4f);

    // The factor, the half-month and the flag are all that is written; the number velveted and the
    // yields are not part of the record.
    TStream written = Written(old);
    TStream expected;
    expected.WriteSingle(2);
    expected.WriteInt32(7);
    expected.WriteBoolean(true);
    EXPECT_EQ(written.Data(), expected.Data());
}

TEST_F(Husbandry, ATreatmentsWithholdingPeriod)
{
    TMgteEvent* treatment = Add<TMgteEvent>(Day(2013, 3, 1));
    EXPECT_EQ(treatment->Caption(), "Management");
    treatment->SetTreatment(QStringLiteral("Drench"));
    treatment->SetNumberTreated(40);
    EXPECT_EQ(treatment->Caption(), "Drench 40");
    // With no withholding days there is no date to show, so the text is empty.
    EXPECT_EQ(treatment->SafeDateAsString(), QString());
    // The safe date is the day after the withholding ends: 1 March plus 28 days is 29 March, so 30
    // March. The text relies on the fixture's locale.
    treatment->SetWithholdingDays(28);
    EXPECT_EQ(treatment->SafeDate(), Day(2013, 3, 30));
    EXPECT_EQ(treatment->SafeDateAsString(), "30 Mar 13");
    EXPECT_EQ(treatment->SortOrder(), 51);

    treatment->SetProduct(QStringLiteral("P"));
    treatment->SetRate(2.5f);
    treatment->SetCost(10);
    treatment->SetIncome(1);
    treatment->SetBatch(QStringLiteral("B"));
    // The fields common to both versions. The batch is left out because it comes last and is
    // written just for the current layout.
    const auto fields = [](TStream& S) {
        S.WriteInt32(40);
        S.WriteString(QStringLiteral("Drench"));
        S.WriteString(QStringLiteral("P"));
        S.WriteSingle(2.5f);
        S.WriteSingle(10);
        S.WriteSingle(1);
        S.WriteInt32(28);
    };
    TStream expected;
    WriteBase(expected, *treatment);
    fields(expected);
    expected.WriteString(QStringLiteral("B"));
    EXPECT_EQ(Written(*treatment).Data(), expected.Data());

    // The event written had batch B, while the fresh one must end with an empty batch, as the
    // older record stops after the withholding days.
    TStream older;
    WriteBase(older, *treatment, hl6311);
    fields(older);
    TMgteEvent* read = Events().AddEvent<TMgteEvent>();
    ReadAs(*read, older, 6311);
    EXPECT_TRUE(older.AtEnd()) << "no batch up to 6311";
    EXPECT_EQ(read->Treatment(), "Drench");
    EXPECT_EQ(read->WithholdingDays(), 28);
    EXPECT_EQ(read->Cost(), 10);
    EXPECT_EQ(read->Batch(), QString());
}

} // namespace
