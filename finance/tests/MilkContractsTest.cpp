/*
 * Checks milk price contracts by writing season records field by field into a stream, reading them
 * back under a chosen file version and looking at the lists that result. The helpers decide from
 * their Version argument which fields to write, while the reader learns the version from
 * TReadingVersionScope, so a test has to give both the same number. After each successful read the
 * stream must stand at its end, which shows a field read too many or too few even where the values
 * look right. The last tests compare whole written streams, before and after a read or an undo.
 */
#include "finance/MilkContracts.h"

#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/LocaleScope.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

namespace {

// A month of a full season as the version stores it.
void WriteMonth(TStream& S, std::int16_t Version, float Solids)
{
    S.WriteSingle(1); // fat
    S.WriteSingle(2); // protein
    S.WriteSingle(Solids);
    // A month holds three values before 6327, four at 6327 and five from 6328 on. The fifth, 1.5,
    // is the one the tests read back as CCR.
    if (Version >= 6327)
        S.WriteSingle(12);
    if (Version >= 6328)
        S.WriteSingle(1.5f);
}

void WriteFullSeason(TStream& S, std::int16_t Version, const QString& Name, int Year)
{
    // Before 6345 nothing in the record tells its kind, so the reader has to take the season for a
    // full one.
    if (Version >= 6345)
        S.WriteByte(mpFull);
    S.WriteString(Name);
    // The count goes before the months, so two are enough here although a default season has
    // MonthCount of them. Their solids differ, 4.5 and 4.6, to show which month was read.
    S.WriteInt32(2);
    WriteMonth(S, Version, 4.5f);
    WriteMonth(S, Version, 4.6f);
    S.WriteInt32(1);
    WriteMonth(S, Version, 0.2f);
    if (Version >= 6327)
        S.WriteSingle(0.05f); // litre charge
    // These version checks follow the order of the stream, not of the versions: the levy of 6344
    // lies between the charge of 6327 and the VCR of 6328. Sorting them by version would put
    // values into the wrong fields.
    if (Version >= 6344)
        S.WriteSingle(0.03f); // levy
    if (Version >= 6328)
        S.WriteSingle(2.1f); // VCR
    // Year is written from 6329 on only; for an older version the argument has no effect.
    if (Version >= 6329) {
        S.WriteInt32(Year);
        S.WriteBoolean(true);
    }
}

// Takes no version because it always writes the kind byte. It therefore suits only streams of
// versions that have that byte, 6345 on.
void WriteSimpleSeason(TStream& S, const QString& Name)
{
    S.WriteByte(mpSimple);
    S.WriteString(Name);
    S.WriteSingle(5);
    S.WriteSingle(0.5f);
}

TEST(MilkContracts, DefaultContractsAndSeasons)
{
    TMilkContractList list;
    list.AddDefaultContracts();
    ASSERT_EQ(list.Count(), 2);
    TMilkContract* full = list.Contracts(0);
    EXPECT_EQ(full->Name(), QStringLiteral("Fonterra"));
    EXPECT_EQ(full->Pricing(), mpFull);
    ASSERT_EQ(full->Years().Count(), 1);
    auto* fullYear = static_cast<TFullMilkPriceYear*>(full->Years().Years(0));
    EXPECT_EQ(fullYear->Name(), QStringLiteral("Fonterra 2007-08"));
    EXPECT_EQ(fullYear->Months().Count(), TFullMilkPriceYear::MonthCount);
    EXPECT_EQ(fullYear->ValueAdd().Count(), 2);

    TMilkContract* simple = list.Contracts(1);
    EXPECT_EQ(simple->Pricing(), mpSimple);
    auto* simpleYear = static_cast<TSimpleMilkPriceYear*>(simple->Years().Years(0));
    EXPECT_EQ(simpleYear->Name(), QStringLiteral("Simple Milk Prices 2008-09"));
    EXPECT_EQ(simpleYear->Standard(), 4.75f);
    EXPECT_EQ(simpleYear->ValueAdd(), 0.45f);
    // 4.75 + 0.45 is a computed sum, so it is compared with a tolerance; the two parts are
    // compared exactly.
    EXPECT_FLOAT_EQ(simpleYear->Total(), 5.2f);
    // The word "prices" follows a bare season name such as 2008-09, but not this name, which
    // already contains it.
    EXPECT_EQ(simpleYear->UsingLabel(), QStringLiteral("(using Simple Milk Prices 2008-09)"));
    simpleYear->SetName(QStringLiteral("2008-09"));
    EXPECT_EQ(simpleYear->UsingLabel(), QStringLiteral("(using 2008-09 prices)"));

    TMilkPriceYearList years;
    EXPECT_EQ(years.MostRecent1(), nullptr);
    // The years are 2010, 2012 and 2012. The second entry wins the tie, so a later one may replace
    // it only with a greater year.
    years.AddDefault(mpSimple)->SetYear(2010);
    TMilkPriceYear* latest = years.AddDefault(mpFull);
    latest->SetYear(2012);
    years.AddDefault(mpSimple)->SetYear(2012);
    EXPECT_EQ(years.MostRecent1(), latest) << "the first of the latest";
}

TEST(MilkContracts, AFullSeasonsMonthsByTheirPlace)
{
    // Captions hold month names, so the locale is fixed to keep "Jun 07" the same on every
    // machine.
    TLocaleScope locale{QLocale::c()};
    TMilkPriceYearList years;
    auto* season = static_cast<TFullMilkPriceYear*>(years.AddDefault(mpFull));
    TMilkPriceMonthList& months = season->Months();
    struct Case
    {
        int Index;
        int Month;
        int Year1;
        const char* Caption;
    };
    // Index 0 is June, so the month is (5 + index) % 12 + 1: index 6 gives 12, index 7 gives 1 and
    // index 15 gives 9. The calendar year steps up at index 7.
    for (const Case& c : {Case{0, 6, 2007, "Jun 07"}, Case{6, 12, 2007, "Dec 07"}, Case{7, 1, 2008, "Jan 08"},
                          Case{15, 9, 2008, "Sep 08"}}) {
        const TMilkPriceMonth& month = *months.Months(c.Index);
        EXPECT_EQ(month.Season(), season);
        EXPECT_EQ(month.Month(), c.Month) << c.Index;
        // Year() stays the season's starting year even for months after December; Year1() is the
        // calendar year and the one that goes into the month code.
        EXPECT_EQ(month.Year(), 2007);
        EXPECT_EQ(month.Year1(), c.Year1) << c.Index;
        EXPECT_EQ(month.MonthCode1(), c.Year1 * 100 + c.Month);
        EXPECT_EQ(months.Months(c.Index)->Caption(), QLatin1String(c.Caption));
    }
    EXPECT_EQ(months.IndexByMonth(12), 6);
    EXPECT_EQ(months.IndexByMonth(1), 7);
    EXPECT_EQ(months.IndexByMonth(9), 3) << "the first September";
    // The value-add months do not run on from June: the two entries are March and September of the
    // year after the season's start.
    EXPECT_EQ(season->ValueAdd().Months(0)->MonthCode1(), 200803);
    EXPECT_EQ(season->ValueAdd().Months(1)->MonthCode1(), 200809);
    EXPECT_EQ(months.IndexByMonth(13), -1);
    EXPECT_EQ(months.Last(), months.Months(15));
    EXPECT_EQ(TMilkPriceMonthList().Last(), nullptr);
    // A year of 0 means none is known, and the caption falls back to the month alone.
    season->SetYear(0);
    EXPECT_EQ(months.Months(0)->Caption(), QStringLiteral("Jun"));
    EXPECT_EQ(TMilkPriceMonth().Month(), 0) << "in no season";

    // Solids 4, 4, 5, 4 and 4: a change runs on over the months that held
    // the old price, up to the first that held another.
    for (int i = 0; i < months.Count(); ++i)
        months.Months(i)->SetSolids(i == 2 ? 5 : 4);
    // Each increase is against the month before: 5 - 4 = 1, then 4 - 5 = -1. Index 0 has no month
    // before it and gives 0.
    EXPECT_EQ(months.SolidsIncrease(2), 1);
    EXPECT_EQ(months.SolidsIncrease(3), -1);
    EXPECT_EQ(months.SolidsIncrease(0), 0);
    // Months 0 and 1 held 4 and become 6. Month 2 holds 5 and stops the change, so month 3 keeps
    // its 4 although it equals the old price.
    months.UpdateSolidsPrice(0, 6);
    EXPECT_EQ(months.Months(1)->Solids(), 6);
    EXPECT_EQ(months.Months(2)->Solids(), 5);
    EXPECT_EQ(months.Months(3)->Solids(), 4);
    // No percentage was set, so the change from month 3 meets no other value and reaches the last
    // month; months before the starting one are left alone.
    months.UpdateSolidsPct(3, 11);
    EXPECT_EQ(months.Months(2)->SolidsPct(), 0);
    EXPECT_EQ(months.Months(15)->SolidsPct(), 11);
    // Month 5 gets its own value first, so the change made at month 4 stops there at once.
    months.Months(5)->SetCCR(2);
    months.UpdateCCR(4, 3);
    EXPECT_EQ(months.Months(4)->CCR(), 3);
    EXPECT_EQ(months.Months(5)->CCR(), 2);
    season->SetVCR(2);
    EXPECT_FLOAT_EQ(months.FatIncrease(5), months.Months(5)->Fat() - months.Months(4)->Fat());
    EXPECT_FLOAT_EQ(months.ProteinIncrease(5), months.Months(5)->Pro() - months.Months(4)->Pro());
}

TEST(MilkContracts, ABareSeasonListOfVersion6350IsFiledIntoContracts)
{
    TStream s;
    // Three seasons without any contract around them, the kinds mixed: the two full ones must end
    // up in one contract and the simple one in another.
    s.WriteInt32(3);
    WriteFullSeason(s, 6350, QStringLiteral("2008-09"), 2008);
    WriteSimpleSeason(s, QStringLiteral("Simple"));
    WriteFullSeason(s, 6350, QStringLiteral("2009-10"), 2009);
    TMilkContractList list;
    {
        TReadingVersionScope version(6350);
        list.ReadAndOrganisePriceYears(s);
    }
    EXPECT_TRUE(s.AtEnd());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Contracts(0)->Pricing(), mpFull);
    EXPECT_EQ(list.Contracts(0)->Years().Count(), 2);
    EXPECT_EQ(list.Contracts(1)->Pricing(), mpSimple);
    // Index 1 of the full contract is the third record of the stream: within a kind the seasons
    // keep their order.
    auto* season = static_cast<TFullMilkPriceYear*>(list.Contracts(0)->Years().Years(1));
    EXPECT_EQ(season->Year(), 2009);
    EXPECT_EQ(season->VCR(), 2.1f);
    EXPECT_EQ(season->DairyNZLevy(), 0.03f);
    EXPECT_EQ(season->Months().Months(1)->Solids(), 4.6f);
    EXPECT_EQ(season->Months().Months(1)->CCR(), 1.5f);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(MilkContracts, EachVersionStoresWhatItKnew)
{
    // 6344: no kind byte; every season is full; the levy is there.
    TStream s6344;
    s6344.WriteInt32(1);
    WriteFullSeason(s6344, 6344, QStringLiteral("Old"), 2007);
    TMilkContractList old;
    {
        TReadingVersionScope version(6344);
        old.ReadAndOrganisePriceYears(s6344);
    }
    EXPECT_TRUE(s6344.AtEnd());
    EXPECT_EQ(static_cast<TFullMilkPriceYear*>(old.Contracts(0)->Years().Years(0))->DairyNZLevy(), 0.03f);

    // 6326: months of fat, protein and solids only, no charges.
    TStream s6326;
    s6326.WriteInt32(1);
    WriteFullSeason(s6326, 6326, QStringLiteral("Oldest"), 0);
    TMilkContractList oldest;
    {
        TReadingVersionScope version(6326);
        oldest.ReadAndOrganisePriceYears(s6326);
    }
    EXPECT_TRUE(s6326.AtEnd());

    // 6354: a contract list with kind bytes but no pricing byte; 6355 both.
    for (std::int16_t version : {6354, 6355}) {
        TStream s;
        s.WriteInt32(1);
        s.WriteString(QStringLiteral("Contract"));
        // The pricing byte lies between the contract's name and its count of seasons.
        if (version >= 6355)
            s.WriteByte(mpSimple);
        s.WriteInt32(2);
        WriteSimpleSeason(s, QStringLiteral("A"));
        WriteFullSeason(s, version, QStringLiteral("B"), 2010);
        TMilkContractList list;
        {
            TReadingVersionScope scope(version);
            list.ReadStream(s);
        }
        EXPECT_TRUE(s.AtEnd()) << version;
        ASSERT_EQ(list.Count(), 1);
        // Without the byte the contract counts as full, even though its first season is simple:
        // the pricing is not worked out from the seasons, and each season keeps its own kind.
        EXPECT_EQ(list.Contracts(0)->Pricing(), version >= 6355 ? mpSimple : mpFull) << version;
        EXPECT_EQ(list.Contracts(0)->Years().Years(0)->PriceType(), mpSimple);
        EXPECT_EQ(list.Contracts(0)->Years().Years(1)->PriceType(), mpFull);
    }
}

TEST(MilkContracts, AnUnknownKindOfSeasonOrPricingIsRefused)
{
    TStream season;
    season.WriteInt32(1);
    season.WriteByte(2);
    // The rest of the record is complete in the layout of a simple season, so the refusal comes
    // from the kind byte and not from a stream that ends early.
    season.WriteString(QStringLiteral("X"));
    season.WriteSingle(0);
    season.WriteSingle(0);
    TMilkContractList list;
    TReadingVersionScope version(6350);
    EXPECT_THROW(list.ReadAndOrganisePriceYears(season), EFileFormatError);

    TReadingVersionScope newer(6355);
    TStream contract;
    contract.WriteInt32(1);
    contract.WriteString(QStringLiteral("C"));
    contract.WriteByte(7);
    contract.WriteInt32(0);
    EXPECT_THROW(list.ReadStream(contract), EFileFormatError);

    TStream counted;
    // A count of 1000 with only four bytes behind it has to end in a format error too.
    counted.WriteInt32(1000);
    counted.WriteInt32(0);
    EXPECT_THROW(list.ReadStream(counted), EFileFormatError);
}

TEST(MilkContracts, AnEmptyListIsFourZeroBytesAndAFullOneReadsBack)
{
    TMilkContractList list;
    TSaveModeScope mode(sm6371);
    TStream empty;
    list.WriteStream(empty);
    EXPECT_EQ(BytesOf(empty), (std::vector<int>{0, 0, 0, 0}));

    list.AddDefaultContracts();
    TStream written;
    list.WriteStream(written);
    TMilkContractList read;
    TStream stream(written.Data());
    read.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    // Writing the list again and comparing bytes covers all that is stored, without naming the
    // fields.
    TStream again;
    read.WriteStream(again);
    EXPECT_EQ(BytesOf(again), BytesOf(written));
}

TEST(MilkContracts, UndoRestoresTheList)
{
    TManualClock clock;
    TMilkContractList list;
    list.AddDefaultContracts();
    TStream before;
    list.WriteStream(before);
    list.SaveSnapshot();
    // Undo goes by time: the snapshot has to lie before the chosen moment and the edits after it,
    // so the clock is moved on both sides.
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(1);
    static_cast<TSimpleMilkPriceYear*>(list.Contracts(1)->Years().Years(0))->SetStandard(9);
    list.Contracts(0)->SetName(QStringLiteral("Other"));
    // Clearing comes last, so the undo has to bring back whole contracts and not just the two
    // changed values.
    list.Clear();
    list.Undo(moment);
    TStream after;
    list.WriteStream(after);
    EXPECT_EQ(BytesOf(after), BytesOf(before));
}

} // namespace
