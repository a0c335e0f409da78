/*
 * Checks the contract lists from four sides: the fees they give by age and month, the text and
 * names built from them, the merged display lists, and their stream record with undo. The first
 * fixture starts each test with empty lists under the C locale; the second fills three of them to
 * match a record written by hand. Writing is checked by comparing bytes with that record, and
 * reading by writing the lists out again. The expected bytes and the filled lists must change
 * together, as neither is derived from the other.
 */
#include "LocaleScope.h"
#include "TestObjects.h"
#include "core/prices/ContractLists.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

namespace {

// Members are built in this order and destroyed in reverse, so Owner exists before Lists receives
// its address and outlives it. The C locale keeps a decimal point in the money texts, whatever the
// machine is set to.
class Contracts : public ::testing::Test
{
protected:
    TManualClock Clock;
    TNotifyCounter Owner;
    TContractLists Lists{&Owner};
    TLocaleScope Locale{QLocale::c()};

    // AddItem returns a TContract pointer, so the cast holds only because this list makes by-age
    // contracts. The list keeps the contract; callers must not delete it.
    TGrazingAgeContract* AddByAge(const QString& Name)
    {
        auto* contract = static_cast<TGrazingAgeContract*>(Lists.ByAge().AddItem());
        contract->SetName(Name);
        return contract;
    }
    TGrazingMonthContract* AddByMonth(const QString& Name)
    {
        auto* contract = static_cast<TGrazingMonthContract*>(Lists.ByMonth().AddItem());
        contract->SetName(Name);
        return contract;
    }
};

TEST_F(Contracts, EachKindHasItsCodeTypeAndGroup)
{
    // List is a reference, so the address compared below is that of the list inside Lists and not
    // of a copy.
    struct Case
    {
        TContractList& List;
        QChar Code;
        TContractType Type;
        int Group;
    };
    // The rows stand in the order of ListByIndex, because the row number is passed to it as the
    // index. Swapping two rows fails the test even if each row is right in itself.
    const Case cases[] = {
        {Lists.ByAge(), QLatin1Char('a'), ctByAge, 0},
        {Lists.ByMonth(), QLatin1Char('b'), ctByMonth, 0},
        {Lists.ByWeightGain(), QLatin1Char('c'), ctByWeightGain, 1},
        {Lists.ByDMAge(), QLatin1Char('d'), ctByDMAge, 2},
        {Lists.ByDMMonth(), QLatin1Char('e'), ctByDMMonth, 2},
    };
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        TContract* contract = c.List.AddItem();
        EXPECT_EQ(contract->Code(), c.Code);
        EXPECT_EQ(contract->ContractType(), c.Type);
        EXPECT_EQ(contract->ContractGroup(), c.Group);
        EXPECT_EQ(&Lists.ListByIndex(i), &c.List);
    }
    EXPECT_THROW(Lists.ListByIndex(5), std::out_of_range);
}

TEST_F(Contracts, FeeByAgeRoundsTheAgeToTheNearestMonthHalvesToEven)
{
    TGrazingAgeContract* contract = AddByAge(QStringLiteral("Bands"));
    // Each band gets a fee that names it, 100 for band 0 up to 120 for band 20, so a wrong band
    // shows in the fee.
    for (int band = 0; band < TAgewiseContract::BandCount; ++band)
        contract->SetGrazingFee(band, 100 + band);
    // The band is the rounded age less 4, held within 0 to 20. 5.5 rounds to 6, giving band 2 and
    // 102, while 4.5 rounds down to 4 and gives band 0. Rounded ages below 4 use the first band
    // and those from 24 to 99 the last. Outside 0 to 99 the fee is 0: 99.5 rounds to 100, and -0.6
    // to -1, but -0.5 rounds to 0 and still costs 100.
    const std::pair<float, float> cases[] = {
        {0, 100},   {4, 100},     {4.5f, 100},  {4.51f, 101}, {5, 101},  {5.5f, 102},
        {23, 119},  {23.4f, 119}, {23.5f, 120}, {24, 120},    {99, 120}, {99.4f, 120},
        {99.5f, 0}, {120, 0},     {-0.5f, 100}, {-0.6f, 0},
    };
    for (const auto& [age, fee] : cases)
        EXPECT_EQ(contract->FeeByAge(age), fee) << age << " months";
    EXPECT_THROW(contract->GrazingFee(21), std::out_of_range);
}

TEST_F(Contracts, CarryForwardChangesTheRunOfEqualFeesOnly)
{
    TGrazingAgeContract* byAge = AddByAge(QStringLiteral("A"));
    const float fees[] = {5, 5, 8, 5};
    for (int band = 0; band < 4; ++band)
        byAge->SetGrazingFee(band, fees[band]);
    // The old fee of band 0 is 5, so 7 is carried to band 1 and stops at the 8 of band 2. Band 3
    // also held 5 but lies beyond the break and keeps it.
    byAge->SetGrazingFeeAndCarryForward(0, 7);
    EXPECT_EQ(byAge->GrazingFee(0), 7);
    EXPECT_EQ(byAge->GrazingFee(1), 7);
    EXPECT_EQ(byAge->GrazingFee(2), 8);
    EXPECT_EQ(byAge->GrazingFee(3), 5);
    byAge->SetGrazingFeeAndCarryForward(4, 3);
    EXPECT_EQ(byAge->GrazingFee(20), 3) << "a run of zeros reaches the last band";
    EXPECT_EQ(byAge->GrazingFee(3), 5);

    TGrazingMonthContract* byMonth = AddByMonth(QStringLiteral("M"));
    byMonth->SetMonthlyFee(12, 4);
    // Months count from 1. Month 10 held 0, so the 9 runs on through month 11 and stops at the 4
    // of month 12; month 9 held 0 too, but nothing is carried backwards.
    byMonth->SetMonthlyFeeAndCarryForward(10, 9);
    EXPECT_EQ(byMonth->MonthlyFee(9), 0);
    EXPECT_EQ(byMonth->MonthlyFee(10), 9);
    EXPECT_EQ(byMonth->MonthlyFee(11), 9);
    EXPECT_EQ(byMonth->MonthlyFee(12), 4);
}

TEST_F(Contracts, QAStringListsEachChangeOfFee)
{
    TGrazingAgeContract* byAge = AddByAge(QStringLiteral("A"));
    const float fees[] = {5, 5, 8, 8, 8, 22};
    // The index stops at 5, so bands 0 and 1 cost 5, bands 2 to 4 cost 8 and all later bands 22.
    for (int band = 0; band < TAgewiseContract::BandCount; ++band)
        byAge->SetGrazingFee(band, fees[std::min(band, 5)]);
    EXPECT_EQ(byAge->QAString(), QStringLiteral("$5, $8, $22"));
    // Changing the last band alone adds a fourth entry, although 5.50 is lower than the fee before
    // it: the text follows the bands and is not sorted. Whole dollars are shown without cents,
    // others with two decimals.
    byAge->SetGrazingFee(20, 5.5f);
    EXPECT_EQ(byAge->QAString(), QStringLiteral("$5, $8, $22, $5.50"));

    TGrazingMonthContract* byMonth = AddByMonth(QStringLiteral("M"));
    EXPECT_EQ(byMonth->QAString(), QStringLiteral("$0"));

    auto* gain = static_cast<TWeightGainContract*>(Lists.ByWeightGain().AddItem());
    gain->SetValue(1.25f);
    EXPECT_EQ(gain->QAString(), QStringLiteral("$1.25"));
    // The value was set under the C locale and is not set again, so the comma shows that the text
    // is made at the call and not kept from before.
    TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(gain->QAString(), QStringLiteral("$1,25")) << "money follows the user's locale";
}

TEST_F(Contracts, DefaultContracts)
{
    Lists.AddDefaultContracts();
    ASSERT_EQ(Lists.ByAge().Count(), 1);
    ASSERT_EQ(Lists.ByMonth().Count(), 2);
    auto* byAge = static_cast<TAgewiseContract*>(Lists.ByAge().Contracts(0));
    EXPECT_EQ(byAge->Name(), QStringLiteral("Heifers/Cows by age"));
    EXPECT_EQ(byAge->QAString(), QStringLiteral("$5, $8, $22"));
    // The steps lie at bands 6 and 18, which are ages 10 and 22 months by the rule of age less 4.
    // The check on FeeByAge(10) ties the two numberings together.
    EXPECT_EQ(byAge->GrazingFee(5), 5);
    EXPECT_EQ(byAge->GrazingFee(6), 8);
    EXPECT_EQ(byAge->GrazingFee(17), 8);
    EXPECT_EQ(byAge->GrazingFee(18), 22);
    EXPECT_EQ(byAge->FeeByAge(10), 8) << "a 10-month-old animal costs 8 dollars a week";

    auto* cows = static_cast<TMonthlyContract*>(Lists.ByMonth().Contracts(0));
    auto* heifers = static_cast<TMonthlyContract*>(Lists.ByMonth().Contracts(1));
    EXPECT_EQ(cows->Name(), QStringLiteral("Cows by month"));
    EXPECT_EQ(heifers->Name(), QStringLiteral("Heifers by month"));
    // The arrays count from 0 and the months from 1, hence m - 1 below. The 22 of the cows covers
    // months 5 to 9.
    const float cowFees[] = {8, 8, 8, 8, 22, 22, 22, 22, 22, 8, 8, 8};
    const float heiferFees[] = {5, 5, 5, 5, 8, 8, 8, 8, 8, 8, 8, 8};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(cows->MonthlyFee(m), cowFees[m - 1]) << m;
        EXPECT_EQ(heifers->MonthlyFee(m), heiferFees[m - 1]) << m;
    }
}

TEST_F(Contracts, FixedPriceContractIsFoundOrMadeOnce)
{
    TGrazingAgeContract* first = Lists.FindOrCreateFixedPriceGrazingContract(5);
    EXPECT_EQ(first->Name(), QStringLiteral("Fixed $5.00 / week"));
    EXPECT_TRUE(first->IsFixedPrice(5));
    // The same pointer and an unchanged count show that the second call found the first contract
    // and added none. The name always has two decimals here, unlike the "$5" of QAString.
    EXPECT_EQ(Lists.FindOrCreateFixedPriceGrazingContract(5), first);
    EXPECT_EQ(Lists.ByAge().Count(), 1);
    TGrazingAgeContract* second = Lists.FindOrCreateFixedPriceGrazingContract(6.5f);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Name(), QStringLiteral("Fixed $6.50 / week"));
}

TEST_F(Contracts, FindByNameAndUniqueName)
{
    // The by-month contract is added first, so finding the by-age one shows that the order of the
    // lists decides, not the order of adding. The search also minds upper and lower case.
    AddByMonth(QStringLiteral("Same"));
    TGrazingAgeContract* byAge = AddByAge(QStringLiteral("Same"));
    auto* dm = static_cast<TDMMonthContract*>(Lists.ByDMMonth().AddItem());
    dm->SetName(QStringLiteral("Dry"));
    EXPECT_EQ(Lists.FindByName(QStringLiteral("Same")), byAge) << "the by-age list is searched first";
    EXPECT_EQ(Lists.FindByName(QStringLiteral("Dry")), dm);
    EXPECT_EQ(Lists.FindByName(QStringLiteral("dry")), nullptr);

    AddByAge(QStringLiteral("Grazing 1"));
    AddByMonth(QStringLiteral("Grazing 2"));
    // The trailing number and blank are dropped, leaving "Grazing", and the first number free in
    // both lists is taken. 1 is used in the by-age list and 2 in the by-month list, so the answer
    // is 3; the dry matter lists hold neither, so there it is 1.
    EXPECT_EQ(Lists.UniqueName2(QStringLiteral("Grazing 12 "), Lists.ByAge(), Lists.ByMonth()),
              QStringLiteral("Grazing 3"));
    EXPECT_EQ(Lists.UniqueName2(QStringLiteral("Grazing"), Lists.ByDMAge(), Lists.ByDMMonth()),
              QStringLiteral("Grazing 1"));
}

TEST_F(Contracts, DisplayListsAreSortedAndRebuiltAfterAnyChange)
{
    AddByAge(QStringLiteral("beta"));
    TGrazingMonthContract* alpha = AddByMonth(QStringLiteral("Alpha"));
    AddByAge(QStringLiteral("Gamma"));
    auto names = [](TContractDisplayList& list) {
        QStringList result;
        for (int i = 0; i < list.Count(); ++i)
            result << list.Contracts(i)->Name();
        return result;
    };
    // Names from two lists are merged in one order that ignores case; by character codes "beta"
    // would come after "Gamma".
    EXPECT_EQ(names(Lists.Grazing()), (QStringList{"Alpha", "beta", "Gamma"}));
    EXPECT_FALSE(Lists.DryMatter().Any());

    // No refresh is called after the rename, so the next use of the display list has to notice it.
    alpha->SetName(QStringLiteral("Zeta"));
    EXPECT_EQ(names(Lists.Grazing()), (QStringList{"beta", "Gamma", "Zeta"}));
    Lists.ByDMAge().AddItem()->SetName(QStringLiteral("Dry"));
    EXPECT_EQ(names(Lists.DryMatter()), (QStringList{"Dry"}));
    EXPECT_EQ(Lists.Grazing().IndexOf(alpha), 2);

    std::vector<TContractChoice> choices;
    Lists.Grazing().FillItemList(choices);
    // "None" comes first with a null contract, so each contract stands one place later than in the
    // display list: alpha has index 2 there and 3 here.
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0].Name, QStringLiteral("None"));
    EXPECT_EQ(choices[0].Contract, nullptr);
    EXPECT_EQ(choices[3].Contract, alpha);
}

// The lists as their record holds them, built by hand.
class ContractStreams : public Contracts
{
protected:
    // Names, identifiers and fees must equal those written by Image, or the byte comparisons fail.
    void SetUp() override
    {
        TGrazingAgeContract* byAge = AddByAge(QStringLiteral("Age"));
        byAge->SetUniqueID(11);
        for (int band = 0; band < TAgewiseContract::BandCount; ++band)
            byAge->SetGrazingFee(band, band);
        auto* gain = static_cast<TWeightGainContract*>(Lists.ByWeightGain().AddItem());
        gain->SetUniqueID(12);
        gain->SetName(QStringLiteral("Gain"));
        gain->SetValue(2.5f);
        auto* dmMonth = static_cast<TDMMonthContract*>(Lists.ByDMMonth().AddItem());
        dmMonth->SetUniqueID(13);
        dmMonth->SetName(QStringLiteral("DM"));
        for (int m = 1; m <= 12; ++m)
            dmMonth->SetMonthlyFee(m, 10 + m);
    }

    // WithID selects the layout: the older one starts directly with the name. One single for each
    // band follows, with no count before them, so BandCount is part of the format.
    static void WriteAgeContract(TStream& S, bool WithID)
    {
        if (WithID)
            S.WriteInt32(11);
        S.WriteString(QStringLiteral("Age"));
        for (int band = 0; band < TAgewiseContract::BandCount; ++band)
            S.WriteSingle(band);
    }
    static void WriteGainContract(TStream& S, bool WithID)
    {
        if (WithID)
            S.WriteInt32(12);
        S.WriteString(QStringLiteral("Gain"));
        S.WriteSingle(2.5f);
    }

    // Each list is a count followed by its contracts. The order differs from that of ListByIndex:
    // the by-month list has index 1 there but comes last here, after DM by month.
    static TStream Image()
    {
        TStream s;
        s.WriteInt32(1); // by age
        WriteAgeContract(s, true);
        s.WriteInt32(0); // unused
        s.WriteInt32(0); // DM by age
        s.WriteInt32(1); // by weight gain
        WriteGainContract(s, true);
        s.WriteInt32(1); // DM by month
        s.WriteInt32(13);
        s.WriteString(QStringLiteral("DM"));
        for (int m = 1; m <= 12; ++m)
            s.WriteSingle(10 + m);
        s.WriteInt32(0); // by month
        return s;
    }
};

TEST_F(ContractStreams, WritesTheSameRecordInEverySaveMode)
{
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        Lists.WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), BytesOf(Image())) << "save mode " << mode;
    }
}

TEST_F(ContractStreams, ReadsTheCurrentRecordBack)
{
    TContractLists read;
    TStream stream = Image();
    read.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    // Writing the lists out again compares all fields in one step, including identifiers that are
    // not checked one by one.
    TStream written;
    read.WriteStream(written);
    EXPECT_EQ(BytesOf(written), BytesOf(Image()));
    EXPECT_EQ(read.Grazing().Count(), 1);
    EXPECT_EQ(read.DryMatter().Contracts(0)->Name(), QStringLiteral("DM"));
}

TEST_F(ContractStreams, OlderFilesLackIdentifiersAndTheMonthlyLists)
{
    struct Case
    {
        std::int16_t Version;
        bool WithIDs;
    };
    // Both versions end after the fourth count and its contracts, leaving out DM by month and by
    // month. They differ only in the identifiers, absent in 6302 and present in 6305.
    for (const Case c : {Case{6302, false}, Case{6305, true}}) {
        TStream s;
        s.WriteInt32(1);
        WriteAgeContract(s, c.WithIDs);
        s.WriteInt32(0);
        s.WriteInt32(0);
        s.WriteInt32(1);
        WriteGainContract(s, c.WithIDs);
        TContractLists read;
        // The defaults are there to be replaced or kept: the by-age one must give way to "Age",
        // while the two by-month ones must survive.
        read.AddDefaultContracts();
        {
            TReadingVersionScope version(c.Version);
            read.ReadStream(s);
        }
        EXPECT_TRUE(s.AtEnd()) << c.Version;
        ASSERT_EQ(read.ByAge().Count(), 1) << c.Version;
        EXPECT_EQ(read.ByAge().Contracts(0)->Name(), QStringLiteral("Age"));
        // Without identifiers in the file the contract must not end up with 11, so the comparison
        // has to equal WithIDs both ways.
        EXPECT_EQ(read.ByAge().Contracts(0)->UniqueID() == 11, c.WithIDs) << c.Version;
        EXPECT_EQ(static_cast<TSimpleContract*>(read.ByWeightGain().Contracts(0))->Value(), 2.5f);
        EXPECT_EQ(read.ByMonth().Count(), 2) << "a file without the monthly lists leaves them as they were";
    }
}

TEST_F(ContractStreams, ACountTheBytesLeftCannotHoldIsRefused)
{
    TStream s;
    s.WriteInt32(2); // two by-age contracts, but only one follows
    WriteAgeContract(s, true);
    TContractLists read;
    EXPECT_THROW(read.ReadStream(s), EFileFormatError);
}

TEST_F(ContractStreams, UndoRestoresFeesNamesAndTheLists)
{
    TStream before;
    Lists.WriteStream(before);
    Lists.SaveSnapshot();
    // The clock moves before and after the moment is taken, so it lies strictly between the
    // snapshot and the edits.
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(1);
    static_cast<TAgewiseContract*>(Lists.ByAge().Contracts(0))->SetGrazingFeeAndCarryForward(3, 40);
    Lists.ByWeightGain().Contracts(0)->SetName(QStringLiteral("Renamed"));
    static_cast<TMonthlyContract*>(Lists.ByDMMonth().Contracts(0))->SetMonthlyFee(6, 1);
    Lists.AddDefaultContracts();
    // The deleted contract was changed just before, so undo must bring back both the contract and
    // its old fee for month 6, which was 16.
    Lists.ByDMMonth().DeleteItem(0);
    // One contract from SetUp plus one by-age and two by-month defaults.
    EXPECT_EQ(Lists.Grazing().Count(), 4);

    Lists.Undo(moment);
    TStream after;
    Lists.WriteStream(after);
    EXPECT_EQ(BytesOf(after), BytesOf(before));
    EXPECT_EQ(Lists.Grazing().Count(), 1) << "the display lists follow the undo";
}

} // namespace
