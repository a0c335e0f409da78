/*
 * Checks births, the records matched to them, older scans and shearing, both in the figures they
 * work out and in the bytes they write. Each test adds its mobs to a plan and puts events in them
 * with AddTo. Expected records are built by hand, WriteBase giving the common part and the event's
 * own fields following in order. An event compared with such an image must have the same base,
 * which is why it gets the ID 99 and the date 1 September 2012.
 */
#include "core/stream/Errors.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/mating/Birth3.h"
#include "events/mating/Birth4.h"
#include "events/mating/OldScan.h"
#include "events/tests/EventImages.h"
#include "events/tests/PlanTesting.h"

#include <cmath>

namespace {

using Births = PlanFarm;

TEST_F(Births, NumbersAndWeightsSplitBySex)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    auto* birth = AddTo<TBirth3>(*ewes, Day(2012, 9, 1));
    EXPECT_EQ(birth->Caption(), "Lambing");
    // Half of the number, cut towards zero, is male and the rest female: 7 gives 3 and 4, and -3
    // gives -1 and -2. Taking the rest and not a second half keeps the sum right for odd numbers.
    birth->SetNumBorn(7);
    EXPECT_EQ(birth->NumMale(), 3);
    EXPECT_EQ(birth->NumFemale(), 4);
    birth->SetNumBorn(-3);
    EXPECT_EQ(birth->NumMale(), -1);
    EXPECT_EQ(birth->NumFemale(), -2);
    EXPECT_FALSE(birth->Any());

    birth->SetNumMale(10);
    birth->SetNumFemale(0);
    birth->SetBirthWtMale(4);
    birth->SetBirthWtFemale(5);
    // The mean is weighted by number, (10 x 4 + 0 x 5) / 10 = 4. With no animals the weights would
    // add up to 0, so the plain mean (4 + 5) / 2 is used.
    EXPECT_FLOAT_EQ(birth->BirthWt(), 4);
    birth->SetNumMale(0);
    EXPECT_FLOAT_EQ(birth->BirthWt(), 4.5f) << "the plain mean without animals";

    TMob* cows = AddMob(spBeef, QStringLiteral("Cows"));
    EXPECT_EQ(AddTo<TBirth3>(*cows, Day(2012, 9, 1))->Description(), "Calving");
    EXPECT_EQ(AddTo<TTail3>(*cows, Day(2012, 9, 1))->Description(), "Marking");
    EXPECT_EQ(AddTo<TTail3>(*ewes, Day(2012, 9, 1))->Description(), "Tailing");
}

// A record in the lambs' mob finds its dams through the transfer that feeds that mob, and then the
// birth nearest to its own date among theirs.
TEST_F(Births, ARecordMatchesTheNearestBirthOfItsDams)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    TMob* lambs = AddMob(spSheep, QStringLiteral("Lambs"));
    auto* record = AddTo<TBirth4>(*lambs, Day(2012, 9, 20));
    record->SetNumber(12);
    EXPECT_EQ(record->Caption(), "Births Recorded 12");
    EXPECT_EQ(record->DamMob(), nullptr) << "nothing feeds the mob";
    EXPECT_EQ(record->NearestBirth3(), nullptr);

    auto* weaning = AddTo<TTransferOut>(*ewes, Day(2012, 12, 1));
    weaning->SetSource(dpsOffspringAll);
    // The transfer names its destination, and this name is what ties the ewes to the lambs' mob.
    weaning->Dest().SetName(QStringLiteral("Lambs"));
    auto* september = AddTo<TBirth3>(*ewes, Day(2012, 9, 1));
    auto* october = AddTo<TBirth3>(*ewes, Day(2012, 10, 1));
    for (TBirth3* birth : {september, october})
        birth->SetNumBorn(10);
    // Both mobs are refreshed once all events are in place, before the record is asked for its
    // dams.
    ewes->Events().RefreshSets();
    lambs->Events().RefreshSets();
    EXPECT_EQ(record->DamMob(), ewes);
    EXPECT_EQ(record->NearestBirth3(), october) << "11 days against 19";
    // The count is what the record holds, 12, and is not limited to the 10 born.
    EXPECT_EQ(october->RecordedCount(), 12);
    EXPECT_EQ(september->RecordedCount(), 0);
    // From 16 September it is 15 days to either birth. On such a tie the earlier birth keeps the
    // record, so a later one has to be strictly nearer.
    record->SetEventDate(Day(2012, 9, 16));
    EXPECT_EQ(record->NearestBirth3(), september) << "15 days either way: the first";
}

TEST_F(Births, AnOlderScanReadsItsPregnancy)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    auto* scan = AddTo<TOldScan>(*ewes, Day(2012, 9, 1));
    EXPECT_EQ(scan->Caption(), "Scan None");
    EXPECT_EQ(scan->PregPercent(), 0);
    scan->SetNumberDry(10);
    scan->SetNumberSingle(50);
    scan->SetNumberTwin(40);
    EXPECT_EQ(scan->NumberScanned(), 100);
    // The 50 singles count once and the 40 twins twice: (50 + 80) / 100 scanned = 130 %. The dry
    // dams add only to the number scanned.
    EXPECT_FLOAT_EQ(scan->PregPercent(), 130);
    scan->SetNumberTwin(-1);
    EXPECT_EQ(scan->NumberTwin(), 40);
    EXPECT_EQ(scan->Caption(), "Scan 100");

    TStream image;
    WriteBase(image, blCurrent);
    for (const std::int32_t n : {10, 50, 40, 0})
        image.WriteInt32(n);
    // The event is made with date 0, as the base of the record brings the date.
    auto* read = AddTo<TOldScan>(*ewes, 0);
    ReadAs(*read, image, CurrentFileVersion);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_FLOAT_EQ(read->PregPercent(), 130);
}

TEST_F(Births, RecordsByteForByte)
{
    TMob* ewes = AddMob(spSheep, QStringLiteral("Ewes"));
    auto* birth = AddTo<TBirth3>(*ewes, Day(2012, 9, 1));
    birth->SetUniqueID(99);
    birth->SetNumMale(3);
    birth->SetNumFemale(4);
    birth->SetBirthWtMale(4.5f);
    birth->SetBirthWtFemale(4);
    TStream expected;
    WriteBase(expected, blCurrent);
    // Females go before males, in the numbers and again in the weights. The unequal values 4 and 3
    // would show a swap.
    expected.WriteInt32(4);
    expected.WriteInt32(3);
    expected.WriteSingle(4);
    expected.WriteSingle(4.5f);
    EXPECT_EQ(Written(*birth).Data(), expected.Data());
    auto* read = AddTo<TBirth3>(*ewes, 0);
    TStream image = Written(*birth);
    ReadAs(*read, image, CurrentFileVersion);
    EXPECT_EQ(read->NumFemale(), 4);
    EXPECT_FLOAT_EQ(read->BirthWtMale(), 4.5f);

    auto* record = AddTo<TBirth4>(*ewes, Day(2012, 9, 1));
    record->SetUniqueID(99);
    record->SetNumber(12);
    record->SetWeight(4.5f);
    TStream recordExpected;
    WriteBase(recordExpected, blCurrent);
    recordExpected.WriteInt32(12);
    recordExpected.WriteSingle(4.5f);
    EXPECT_EQ(Written(*record).Data(), recordExpected.Data());
}

// Gives each test one shearing of its own, in a new mob of sheep, on 1 October 2012.
class Shearing : public PlanFarm
{
protected:
    Shearing() { Shear = AddTo<TShear>(*AddMob(spSheep, QStringLiteral("Ewes")), Day(2012, 10, 1)); }
    TShear* Shear = nullptr;
};

TEST_F(Shearing, WhatIsLeftOnTheSheep)
{
    struct Case
    {
        TShearType Type;
        std::int32_t Count;
        std::int32_t Shorn;
        float Residual;
    };
    // The residual is an average over the whole mob from a fleece of 4. With 180 of 200 shorn, 20
    // x 4 / 200 = 0.4 is left; with 0 entered, all count as shorn. A split flock keeps half of the
    // unshorn share: 50 of 200 gives 0.75 x 4 / 2 = 1.5, and 0 entered counts as one half shorn,
    // 0.5 x 4 / 2 = 1. Crutching leaves 4 - 0.2. Shearing 300 of 200 stops at 0 and does not go
    // negative.
    const Case cases[] = {
        {stNormal, 200, 180, 0.4f},    {stNormal, 200, 0, 0},    {stSplitFlock, 201, 0, 1},
        {stSplitFlock, 200, 50, 1.5f}, {stCrutch, 200, 0, 3.8f}, {stNormal, 200, 300, 0},
    };
    // All cases run on the same event, so each one sets all five inputs and nothing carries over
    // from the case before.
    for (const Case& c : cases) {
        Shear->SetShearType(c.Type);
        Shear->SetInitialCount(c.Count);
        Shear->SetInitialFleece(4);
        Shear->SetModelFleeceWeight(c.Type == stCrutch ? 0.2f : 4);
        Shear->SetActualNumberShorn(c.Shorn);
        EXPECT_NEAR(Shear->ResidualFleece(), c.Residual, 1e-5) << c.Type << " " << c.Shorn;
        if (c.Type == stCrutch) {
            EXPECT_NEAR(Shear->TotalFleece() / (200 * 4.0f), 0.05, 1e-6) << "crutching takes a twentieth";
        }
    }
    Shear->SetShearType(stSplitFlock);
    Shear->SetInitialCount(201);
    // An entry of 0 means none, so the caption shows the model's number: half of the mob for a
    // split flock, all 201 for crutching.
    Shear->SetActualNumberShorn(0);
    EXPECT_EQ(Shear->ModelNumberShorn(), 100) << "100.5 to the even number";
    EXPECT_EQ(Shear->Caption(), "Shear 100");
    Shear->SetShearType(stCrutch);
    EXPECT_EQ(Shear->Caption(), "Crutch 201");
}

TEST_F(Shearing, TheEnteredFiguresTakeTheModelsPlace)
{
    Shear->SetInitialCount(100);
    Shear->SetModelFleeceWeight(4);
    EXPECT_FLOAT_EQ(Shear->BestFleeceWeight(), 4);
    EXPECT_FLOAT_EQ(Shear->TotalFleece(), 400);
    Shear->SetActualFleeceWeight(5);
    Shear->SetActualNumberShorn(90);
    Shear->SetActualPricePerKg(6);
    Shear->SetActualShearCostPerHead(3);
    // The entered figures replace the model's throughout: 90 x 5 = 450 of wool, x 6 = 2700, and 90
    // x 3 = 270 for the shearing. The price per head divides by the 90 shorn, giving 30, and not
    // by the 100 in the mob.
    EXPECT_FLOAT_EQ(Shear->TotalFleece(), 450);
    EXPECT_FLOAT_EQ(Shear->TotalPrice(), 2700);
    EXPECT_FLOAT_EQ(Shear->PricePerHead(), 30);
    EXPECT_FLOAT_EQ(Shear->TotalShearCost(), 270);
    Shear->SetActualPricePerKg(0);
    EXPECT_FLOAT_EQ(Shear->BestPricePerKg(), Shear->ModelPricePerKg()) << "0 is not entered";
}

TEST_F(Shearing, RecordsOfEachVersion)
{
    Shear->SetUniqueID(99);
    Shear->SetEventDate(Day(2012, 9, 1));
    Shear->SetActualFleeceWeight(4.5f);
    Shear->SetActualNumberShorn(180);
    Shear->SetActualPricePerKg(6);
    Shear->SetActualShearCostPerHead(3);
    Shear->SetShearType(stCrutch);
    TStream expected;
    WriteBase(expected, blCurrent);
    expected.WriteSingle(4.5f);
    expected.WriteInt32(180);
    expected.WriteSingle(6);
    expected.WriteSingle(3);
    expected.WriteByte(stCrutch);
    EXPECT_EQ(Written(*Shear).Data(), expected.Data());

    // These versions lie on both sides of two gates: the number shorn is stored after 6134 and the
    // shearing cost after 6201. A field that a version lacks reads as 0.
    for (const int v : {6120, 6135, 6202, int{CurrentFileVersion}}) {
        TStream image;
        WriteBaseOf(image, v);
        image.WriteSingle(4.5f);
        if (v > 6134)
            image.WriteInt32(180);
        image.WriteSingle(6);
        if (v > 6201)
            image.WriteSingle(3);
        image.WriteByte(stSplitFlock);
        auto* read = AddTo<TShear>(*Shear->Mob(), 0);
        ReadAs(*read, image, static_cast<std::int16_t>(v));
        EXPECT_TRUE(image.AtEnd()) << v;
        EXPECT_EQ(read->ActualNumberShorn(), v > 6134 ? 180 : 0) << v;
        EXPECT_EQ(read->ActualShearCostPerHead(), v > 6201 ? 3 : 0) << v;
        EXPECT_EQ(read->ShearType(), stSplitFlock) << v;
    }
    QByteArray bytes = Written(*Shear).Data();
    // The shear type is the last byte, and ShearTypeCount is the first value past the valid ones.
    // The reader must throw here and not keep a type that does not exist.
    bytes[bytes.size() - 1] = static_cast<char>(ShearTypeCount);
    TStream damaged(bytes);
    EXPECT_THROW(ReadAs(*AddTo<TShear>(*Shear->Mob(), 0), damaged, CurrentFileVersion), EFileFormatError);
}

} // namespace
