/*
 * Checks the shared list of sexes against a printed table, then its lookups by name and by sex,
 * its pairing rule and a sex object standing alone. The table's first column is the ordinal that
 * picks an item from SexList, so the rows, the enum values and the list order must stay in step.
 * The first three tests only read the shared list. The last changes an object of its own under a
 * counting owner, which leaves the shared list as the others expect it.
 */
#include "SpeciesNames.h"
#include "TableText.h"
#include "core/stream/Errors.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "livestock/SexList.h"

#include <gtest/gtest.h>

namespace {

// The sexes as their reference table prints them.
const char* const SexTableText = R"table(
| 0 | `sxEwe` | "Ewe" | sheep | female |
| 1 | `sxRam` | "Ram" | sheep | male |
| 2 | `sxWether` | "Wether" | sheep | neuter |
| 3 | `sxHeifer` | "Cow/Heifer" | beef | female |
| 4 | `sxBull` | "Bull" | beef | male |
| 5 | `sxSteer` | "Steer" | beef | neuter |
| 6 | `sxHind` | "Hind" | deer | female |
| 7 | `sxStag` | "Stag" | deer | male |
| 8 | `sxMixedSheep` | "Mixed" | sheep | mixed |
| 9 | `sxMixedBeef` | "Mixed" | beef | mixed |
| 10 | `sxMixedDeer` | "Mixed" | deer | mixed |
| 11 | `sxDairyHeifer` | "Cow/Heifer" | dairy | female |
| 12 | `sxDairyBull` | "Bull" | dairy | male |
| 13 | `sxMixedDairy` | "Mixed" | dairy | mixed |
)table";

TEST(Sexes, EverySexHasTheNameSpeciesAndKindOfTheReferenceTable)
{
    const auto rows = TableRows(SexTableText);
    // Both counts are asserted before the loop because each row's ordinal is used as an index: 14
    // rows mean ordinals 0 to 13.
    ASSERT_EQ(static_cast<int>(rows.size()), SexCount);
    ASSERT_EQ(SexList.Count(), SexCount);
    for (const QStringList& row : rows) {
        const int ordinal = row[0].toInt();
        SCOPED_TRACE(row[1].toStdString());
        EXPECT_EQ(SexOfName(row[1]), ordinal);
        const TSexObject* sex = SexList.Items(ordinal);
        EXPECT_EQ(sex->Sex(), ordinal);
        EXPECT_EQ(sex->Parent(), nullptr);
        EXPECT_EQ(sex->Name(), row[2]);
        EXPECT_EQ(sex->Species(), SpeciesOfWord(row[3]));
        // The four flags are compared on every row, so a sex that claimed two kinds at once, such
        // as male and neuter, would fail.
        EXPECT_EQ(sex->IsFemale(), row[4] == QLatin1String("female"));
        EXPECT_EQ(sex->IsMale(), row[4] == QLatin1String("male"));
        EXPECT_EQ(sex->IsNeuter(), row[4] == QLatin1String("neuter"));
        EXPECT_EQ(sex->IsMixed(), row[4] == QLatin1String("mixed"));
    }
}

TEST(Sexes, FillListAndLookUpsByName)
{
    // The entry put in beforehand must be gone after the first fill, as FillList replaces the
    // contents instead of adding to them.
    QStringList names{QStringLiteral("left over")};
    SexList.FillList(spSheep, names);
    EXPECT_EQ(names, QStringList({"Ewe", "Ram", "Wether", "Mixed"}));
    SexList.FillList(spBeef, names);
    EXPECT_EQ(names, QStringList({"Cow/Heifer", "Bull", "Steer", "Mixed"}));
    SexList.FillList(spDeer, names);
    EXPECT_EQ(names, QStringList({"Hind", "Stag", "Mixed"}));
    SexList.FillList(spDairy, names);
    EXPECT_EQ(names, QStringList({"Cow/Heifer", "Bull", "Mixed"}));

    struct TCase
    {
        TSpecies Species;
        const char* Name;
        int Expected; // -1: none
    };
    // Names repeat between species, so the species decides: "Mixed" is sxMixedBeef for beef but
    // sxMixedDairy for dairy. "ewe" finds nothing because case counts.
    const TCase cases[] = {
        {spBeef, "Mixed", sxMixedBeef},         {spDairy, "Mixed", sxMixedDairy}, {spDeer, "Wether", -1},
        {spDairy, "Cow/Heifer", sxDairyHeifer}, {spBeef, "Bull", sxBull},         {spSheep, "ewe", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSexObject* found = SexList.FindByName(c.Species, QString::fromLatin1(c.Name));
        EXPECT_EQ(found ? found->Sex() : -1, c.Expected);
    }
    EXPECT_EQ(SexList.FindBySex(sxStag), SexList.Items(sxStag));
    // The count is one past the last ordinal, and the answer is null.
    EXPECT_EQ(SexList.FindBySex(static_cast<TSexType>(SexCount)), nullptr);
}

TEST(Sexes, IsLikePairsSexesRegardlessOfSpecies)
{
    struct TCase
    {
        TSexType This;
        TSexType Other;
        bool Like;
    };
    // Males pair with neuters of any species, and a mixed sex pairs with the females tried. Two
    // females or two neuters of different species do not pair, so sxWether and sxSteer are unlike
    // although sxRam and sxSteer are alike.
    const TCase cases[] = {
        {sxEwe, sxRam, false},        {sxRam, sxWether, true},
        {sxWether, sxRam, true},      {sxRam, sxSteer, true},
        {sxHind, sxMixedDeer, true},  {sxEwe, sxEwe, true},
        {sxEwe, sxWether, false},     {sxEwe, sxHeifer, false},
        {sxMixedSheep, sxHind, true}, {sxWether, sxSteer, false},
        {sxStag, sxSteer, true},      {sxHind, sxStag, false},
        {sxSteer, sxDairyBull, true}, {sxDairyBull, sxWether, true},
        {sxWether, sxEwe, false},     {sxDairyHeifer, sxMixedBeef, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.This) << " like " << int(c.Other));
        EXPECT_EQ(SexList.Items(c.This)->IsLike(c.Other), c.Like);
    }
}

TEST(Sexes, SexObjectIsAnUndoableByteThatRefusesAnOrdinalOutsideTheTable)
{
    TManualClock clock;
    TNotifyCounter owner;
    TSexObject sex(&owner);
    EXPECT_EQ(sex.Sex(), sxEwe);
    sex.SaveSnapshot();
    // The time is taken before the clock moves on, so the change to sxHind falls a second later
    // and undoing to this time takes it back.
    const TDateTime before = clock.Value();
    clock.AdvanceSeconds(1);
    sex.SetSex(sxHind);
    EXPECT_EQ(owner.Notifications, 1);
    sex.Undo(before);
    EXPECT_EQ(sex.Sex(), sxEwe);

    sex.SetSex(sxMixedDairy);
    TStream out;
    sex.WriteStream(out);
    EXPECT_EQ(BytesOf(out), std::vector<int>{sxMixedDairy});
    TStream in = StreamOf({sxStag});
    sex.ReadStream(in);
    EXPECT_EQ(sex.Sex(), sxStag);
    // A byte of 14 is the first value outside the table. The read throws and leaves the earlier
    // sxStag in place.
    TStream damaged = StreamOf({SexCount});
    EXPECT_THROW(sex.ReadStream(damaged), EFileFormatError);
    EXPECT_EQ(sex.Sex(), sxStag);
}

} // namespace
