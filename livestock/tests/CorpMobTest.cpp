/*
 * Checks how a TCorpMob derives species, sex and mixed age from the texts of a TCorpMobFields
 * record, and how the mob and its list are kept in a stream. Each test fills a record, hands it
 * over with SetMob and asks the mob or the list holding it for the answers. The last test follows
 * one record the whole way: from mob to bytes, then behind a count into a list, and back out as a
 * mob.
 */
#include "livestock/mob/CorpMob.h"

#include "core/stream/Errors.h"
#include "core/tests/TestObjects.h"

#include <gtest/gtest.h>

namespace {

TCorpMobFields Record(const char* Type, const char* Sex)
{
    TCorpMobFields fields;
    fields.MobType = QString::fromLatin1(Type);
    fields.MobSex = QString::fromLatin1(Sex);
    return fields;
}

TEST(CorpMob, SpeciesAndSexFromTheTexts)
{
    struct TCase
    {
        const char* Type;
        const char* Sex;
        TSpecies Species;
        TSexType Expected;
    };
    // A type text that matches none of the known ones gives spSheep, as "", "Goats" and the
    // lower-case "deer" do. A sex text with no meaning for the species gives sxEwe whatever the
    // species is, so "Deer" with "N" is spDeer with sxEwe.
    const TCase cases[] = {
        {"Sheep", "F", spSheep, sxEwe},
        {"Sheep", "M", spSheep, sxRam},
        {"", "N", spSheep, sxWether},
        {"Goats", "X", spSheep, sxMixedSheep},
        {"Beef Cattle", "F", spBeef, sxHeifer},
        {"Beef Cattle", "M", spBeef, sxBull},
        {"Beef Cattle", "N", spBeef, sxSteer},
        {"Beef Cattle", "X", spBeef, sxMixedBeef},
        {"Deer", "F", spDeer, sxHind},
        {"Deer", "M", spDeer, sxStag},
        {"Deer", "X", spDeer, sxMixedDeer},
        {"Deer", "N", spDeer, sxEwe},
        {"Dairy Cattle", "F", spDairy, sxDairyHeifer},
        {"Dairy Cattle", "M", spDairy, sxDairyBull},
        {"Dairy Cattle", "N", spDairy, sxSteer},
        {"Dairy Cattle", "X", spDairy, sxMixedDairy},
        {"deer", "F", spSheep, sxEwe},
        {"Deer", "f", spDeer, sxEwe},
        {"Beef Cattle", "", spBeef, sxEwe},
    };
    // One mob takes every row in turn, so SetMob must replace the species and sex left by the row
    // before.
    TCorpMob mob;
    for (const TCase& c : cases) {
        mob.SetMob(Record(c.Type, c.Sex));
        EXPECT_EQ(mob.Species(), c.Species) << c.Type << " " << c.Sex;
        EXPECT_EQ(mob.Sex(), c.Expected) << c.Type << " " << c.Sex;
    }
}

TEST(CorpMob, CompatibleWithItsSexAndItsSpeciesMixedSex)
{
    TCorpMob mob;
    mob.SetMob(Record("Beef Cattle", "M"));
    EXPECT_TRUE(mob.IsCompatibleWithSex(sxBull));
    EXPECT_TRUE(mob.IsCompatibleWithSex(sxMixedBeef));
    EXPECT_FALSE(mob.IsCompatibleWithSex(sxMixedSheep));
    EXPECT_FALSE(mob.IsCompatibleWithSex(sxSteer));

    // Only the year text is filled in: "X" makes the mob one of mixed age, and a plain year must
    // take that away again.
    TCorpMobFields fields;
    fields.MobYearBorn = QStringLiteral("X");
    mob.SetMob(fields);
    EXPECT_TRUE(mob.MixedAge());
    fields.MobYearBorn = QStringLiteral("2011");
    mob.SetMob(fields);
    EXPECT_FALSE(mob.MixedAge());
}

TEST(CorpMob, TheListFindsCodesExactly)
{
    TCorpMobList list;
    TCorpMobFields fields;
    fields.MobCode = QStringLiteral("Ab1");
    list.Add()->SetMob(fields);
    EXPECT_TRUE(list.ContainsCode(QStringLiteral("Ab1")));
    EXPECT_FALSE(list.ContainsCode(QStringLiteral("AB1")));
    EXPECT_FALSE(list.ContainsCode(QString()));
}

TEST(CorpMob, RecordByteForByteWithTheTallyAfterTheItemCode)
{
    TCorpMob mob;
    mob.SetName(QStringLiteral("N"));
    TCorpMobFields fields;
    fields.MobId = 0x0102;
    fields.MobCode = QStringLiteral("C");
    fields.MobOnAgistment = true;
    fields.MobAgistedFrom = QStringLiteral("A");
    fields.MobSex = QStringLiteral("F");
    fields.MobYearBorn = QStringLiteral("Y");
    fields.MobDescription = QStringLiteral("D");
    fields.MobType = QStringLiteral("T");
    fields.MobCategory = QStringLiteral("G");
    fields.MobSubCategory = QStringLiteral("S");
    fields.MobItemCode = QStringLiteral("I");
    fields.MobTally = 300;
    fields.MobEventDate = 2;
    mob.SetMob(fields);
    TStream stream;
    mob.WriteStream(stream);
    // Integers are four bytes, low byte first, so 0x0102 gives 2, 1, 0, 0. A text is its length
    // followed by its characters, and the agistment flag is the single byte 1 after the code.
    std::vector<int> expected{1, 0, 0, 0, 'N', 2, 1, 0, 0, 1, 0, 0, 0, 'C', 1};
    for (char text : {'A', 'F', 'Y', 'D', 'T', 'G', 'S', 'I'})
        expected.insert(expected.end(), {1, 0, 0, 0, text});
    // The tally 300 is 0x12C, hence 0x2C, 1, 0, 0. The event date follows as an eight-byte double,
    // and 2.0 has only its top byte set, 0x40.
    expected.insert(expected.end(), {0x2C, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40});
    EXPECT_EQ(BytesOf(stream), expected);

    TCorpMobList list;
    // A list is a count followed by the records, each laid out just as WriteStream of a single mob
    // leaves it.
    TStream records;
    records.WriteInt32(1);
    records.WriteBytes(stream.Data());
    list.ReadStream(records);
    EXPECT_TRUE(records.AtEnd());
    ASSERT_EQ(list.Count(), 1);
    const TCorpMob* read = list.Mobs(0);
    EXPECT_EQ(read->Name(), QStringLiteral("N"));
    EXPECT_EQ(read->MobId(), 0x0102);
    EXPECT_TRUE(read->MobOnAgistment());
    EXPECT_EQ(read->MobItemCode(), QStringLiteral("I"));
    EXPECT_EQ(read->MobTally(), 300);
    EXPECT_EQ(read->MobEventDate(), 2);

    TStream tooMany = StreamOf({2, 0, 0, 0});
    tooMany.WriteBytes(stream.Data());
    EXPECT_THROW(list.ReadStream(tooMany), EFileFormatError) << "two records counted, one held";
}

} // namespace
