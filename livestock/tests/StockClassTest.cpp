/*
 * Checks the built-in list of stock classes against text tables held in the test itself. TableRows
 * splits a table into rows of cells, and the first cell, a class index or a sex name, selects what
 * is looked up. The remaining cells are the expected answers, turned from words into values by
 * helpers such as YesNo and SexOfName. The tests only read the shared StockClassList, so they can
 * run in any order. The last two cover searches by name and indexes that lie outside the list.
 */
#include "SpeciesNames.h"
#include "TableText.h"
#include "livestock/StockClassList.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The built-in stock classes as their reference table prints them: index,
// name, alternative name, age caption, can age, can wean, default age,
// default age at 1 July, default age class, default live weight, sex, species.
const char* const StockClassTableText = R"table(
| 0 | "Ewe Lamb" | "Ewe Lamb" | "Lamb" | yes | yes | 6 | -2 | 1 | 28 | `sxEwe` | sheep |
| 1 | "Ewe Hogget" | "Ewe Hogget" | "Hogget" | yes | no | 6 | 10 | 2 | 50 | `sxEwe` | sheep |
| 2 | "Ewe" | "Ewe" | "Adult" | no | no | 0 | 0 | 3 | 62 | `sxEwe` | sheep |
| 3 | "Ram Lamb" | "Ram Lamb" | "Lamb" | yes | yes | 6 | -2 | 1 | 28 | `sxRam` | sheep |
| 4 | "Ram Hogget" | "Ram Hogget" | "Hogget" | yes | no | 6 | 10 | 2 | 50 | `sxRam` | sheep |
| 5 | "Ram" | "Ram" | "Adult" | no | no | 0 | 0 | 3 | 72 | `sxRam` | sheep |
| 6 | "Wether Lamb" | "Wether Lamb" | "Lamb" | yes | yes | 6 | -2 | 1 | 28 | `sxWether` | sheep |
| 7 | "Wether Hogget" | "Wether Hogget" | "Hogget" | yes | no | 6 | 10 | 2 | 50 | `sxWether` | sheep |
| 8 | "Wether" | "Wether" | "Adult" | no | no | 0 | 0 | 3 | 55 | `sxWether` | sheep |
| 9 | "Heifer Calf" | "R1 Heifer" | "Calf" | yes | yes | 8 | -2 | 1 | 180 | `sxHeifer` | beef |
| 10 | "1-Year Heifer" | "R2 Heifer" | "1-Year" | yes | no | 10 | 10 | 2 | 380 | `sxHeifer` | beef |
| 11 | "2-Year Heifer" | "R3 Heifer" | "2-Year" | yes | no | 22 | 22 | 3 | 450 | `sxHeifer` | beef |
| 12 | "Cow" | "Cow" | "Adult" | no | no | 0 | 0 | 3 | 480 | `sxHeifer` | beef |
| 13 | "Bull Calf" | "R1 Bull" | "Calf" | yes | yes | 8 | -2 | 1 | 200 | `sxBull` | beef |
| 14 | "1-Year Bull" | "R2 Bull" | "1-Year" | yes | no | 10 | 10 | 2 | 420 | `sxBull` | beef |
| 15 | "2-Year Bull" | "R3 Bull" | "2-Year" | yes | no | 22 | 22 | 3 | 550 | `sxBull` | beef |
| 16 | "Bull" | "Bull" | "Adult" | no | no | 0 | 0 | 3 | 600 | `sxBull` | beef |
| 17 | "Steer Calf" | "R1 Steer" | "Calf" | yes | yes | 8 | -2 | 1 | 190 | `sxSteer` | beef |
| 18 | "1-Year Steer" | "R2 Steer" | "1-Year" | yes | no | 10 | 10 | 2 | 400 | `sxSteer` | beef |
| 19 | "2-Year Steer" | "R3 Steer" | "2-Year" | yes | no | 22 | 22 | 3 | 500 | `sxSteer` | beef |
| 20 | "Steer" | "Steer" | "Adult" | no | no | 0 | 0 | 3 | 500 | `sxSteer` | beef |
| 21 | "Hind Fawn" | "Hind Fawn" | "Fawn" | yes | yes | 6 | -6 | 1 | 35 | `sxHind` | deer |
| 22 | "1-Year Hind" | "1-Year Hind" | "1-Year" | yes | no | 6 | 6 | 2 | 55 | `sxHind` | deer |
| 23 | "2-Year Hind" | "2-Year Hind" | "2-Year" | yes | no | 18 | 18 | 3 | 70 | `sxHind` | deer |
| 24 | "Hind" | "Hind" | "Adult" | no | no | 0 | 0 | 3 | 100 | `sxHind` | deer |
| 25 | "Stag Fawn" | "Stag Fawn" | "Fawn" | yes | yes | 6 | -6 | 1 | 40 | `sxStag` | deer |
| 26 | "1-Year Stag" | "1-Year Stag" | "1-Year" | yes | no | 6 | 6 | 2 | 55 | `sxStag` | deer |
| 27 | "2-Year Stag" | "2-Year Stag" | "2-Year" | yes | no | 18 | 18 | 3 | 70 | `sxStag` | deer |
| 28 | "3-Year Stag" | "3-Year Stag" | "3-Year" | yes | no | 30 | 30 | 3 | 120 | `sxStag` | deer |
| 29 | "Stag" | "Stag" | "Adult" | no | no | 0 | 0 | 3 | 120 | `sxStag` | deer |
| 30 | "Mixed Lamb" | "Mixed Lamb" | "Lamb" | yes | yes | 6 | -2 | 0 | 28 | `sxMixedSheep` | sheep |
| 31 | "Mixed Hogget" | "Mixed Hogget" | "Hogget" | yes | no | 6 | 10 | 0 | 50 | `sxMixedSheep` | sheep |
| 32 | "Mixed Calf" | "R1 Mixed" | "Calf" | yes | yes | 8 | -2 | 0 | 190 | `sxMixedBeef` | beef |
| 33 | "Mixed Fawn" | "Mixed Fawn" | "Fawn" | yes | yes | 6 | -6 | 0 | 37 | `sxMixedDeer` | deer |
| 34 | "Mixed Sheep" | "Mixed Sheep" | "Adult" | no | no | 0 | 0 | 0 | 55 | `sxMixedSheep` | sheep |
| 35 | "Mixed Cattle" | "R2 Mixed" | "Adult" | no | no | 0 | 0 | 0 | 500 | `sxMixedBeef` | beef |
| 36 | "Mixed Deer" | "1-Year Mixed" | "Adult" | no | no | 0 | 0 | 0 | 100 | `sxMixedDeer` | deer |
| 37 | "Heifer Calf" | "Heifer Calf" | "Calf" | yes | yes | 8 | -2 | 1 | 180 | `sxDairyHeifer` | dairy |
| 38 | "1-Year Heifer" | "1-Year Heifer" | "1-Year" | yes | no | 10 | 10 | 2 | 220 | `sxDairyHeifer` | dairy |
| 39 | "2-Year Heifer" | "2-Year Heifer" | "2-Year" | yes | no | 22 | 22 | 3 | 350 | `sxDairyHeifer` | dairy |
| 40 | "Cow" | "Cow" | "Adult" | no | no | 0 | 0 | 3 | 495 | `sxDairyHeifer` | dairy |
| 41 | "Bull Calf" | "Bull Calf" | "Calf" | yes | yes | 8 | -2 | 1 | 200 | `sxDairyBull` | dairy |
| 42 | "1-Year Bull" | "1-Year Bull" | "1-Year" | yes | no | 10 | 10 | 2 | 300 | `sxDairyBull` | dairy |
| 43 | "2-Year Bull" | "2-Year Bull" | "2-Year" | yes | no | 22 | 22 | 3 | 490 | `sxDairyBull` | dairy |
| 44 | "Bull" | "Bull" | "Adult" | no | no | 0 | 0 | 3 | 600 | `sxDairyBull` | dairy |
| 45 | "Mixed Calf" | "Mixed Calf" | "Calf" | yes | yes | 8 | -2 | 0 | 180 | `sxMixedDairy` | dairy |
| 46 | "Mixed Cattle" | "Mixed Cattle" | "Adult" | no | no | 0 | 0 | 0 | 495 | `sxMixedDairy` | dairy |
)table";

// The plural and alternative plural of each class, as the naming rules give them.
const char* const PluralTableText = R"table(
| 0 | "Ewe Lambs" | "Ewe Lambs" |
| 1 | "Ewe Hoggets" | "Ewe Hoggets" |
| 2 | "Ewes" | "Ewes" |
| 3 | "Ram Lambs" | "Ram Lambs" |
| 4 | "Ram Hoggets" | "Ram Hoggets" |
| 5 | "Rams" | "Rams" |
| 6 | "Wether Lambs" | "Wether Lambs" |
| 7 | "Wether Hoggets" | "Wether Hoggets" |
| 8 | "Wethers" | "Wethers" |
| 9 | "Heifer Calves" | "R1 Heifers" |
| 10 | "1-Year Heifers" | "R2 Heifers" |
| 11 | "2-Year Heifers" | "R3 Heifers" |
| 12 | "Cows" | "Cows" |
| 13 | "Bull Calves" | "R1 Bulls" |
| 14 | "1-Year Bulls" | "R2 Bulls" |
| 15 | "2-Year Bulls" | "R3 Bulls" |
| 16 | "Bulls" | "Bulls" |
| 17 | "Steer Calves" | "R1 Steers" |
| 18 | "1-Year Steers" | "R2 Steers" |
| 19 | "2-Year Steers" | "R3 Steers" |
| 20 | "Steers" | "Steers" |
| 21 | "Hind Fawns" | "Hind Fawns" |
| 22 | "1-Year Hinds" | "1-Year Hinds" |
| 23 | "2-Year Hinds" | "2-Year Hinds" |
| 24 | "Hinds" | "Hinds" |
| 25 | "Stag Fawns" | "Stag Fawns" |
| 26 | "1-Year Stags" | "1-Year Stags" |
| 27 | "2-Year Stags" | "2-Year Stags" |
| 28 | "3-Year Stags" | "3-Year Stags" |
| 29 | "Stags" | "Stags" |
| 30 | "Mixed Lambs" | "Mixed Lambs" |
| 31 | "Mixed Hoggets" | "Mixed Hoggets" |
| 32 | "Mixed Calves" | "R1 Mixed" |
| 33 | "Mixed Fawns" | "Mixed Fawns" |
| 34 | "Mixed Sheep" | "Mixed Sheep" |
| 35 | "Mixed Cattle" | "R2 Mixed" |
| 36 | "Mixed Deer" | "1-Year Mixed" |
| 37 | "Heifer Calves" | "Heifer Calves" |
| 38 | "1-Year Heifers" | "1-Year Heifers" |
| 39 | "2-Year Heifers" | "2-Year Heifers" |
| 40 | "Cows" | "Cows" |
| 41 | "Bull Calves" | "Bull Calves" |
| 42 | "1-Year Bulls" | "1-Year Bulls" |
| 43 | "2-Year Bulls" | "2-Year Bulls" |
| 44 | "Bulls" | "Bulls" |
| 45 | "Mixed Calves" | "Mixed Calves" |
| 46 | "Mixed Cattle" | "Mixed Cattle" |
)table";

// The class of each age for each sex.
const char* const ClassByAgeText = R"table(
| `sxEwe` | 0 | 1 | 2 | 2 | 2 |
| `sxRam` | 3 | 4 | 5 | 5 | 5 |
| `sxWether` | 6 | 7 | 8 | 8 | 8 |
| `sxHeifer` | 9 | 10 | 11 | 12 | 12 |
| `sxBull` | 13 | 14 | 15 | 16 | 16 |
| `sxSteer` | 17 | 18 | 19 | 20 | 20 |
| `sxHind` | 21 | 22 | 23 | 24 | 24 |
| `sxStag` | 25 | 26 | 27 | 28 | 29 |
| `sxMixedSheep` | 30 | 31 | 34 | 34 | 34 |
| `sxMixedBeef` | 32 | 35 | 35 | 35 | 35 |
| `sxMixedDeer` | 33 | 36 | 36 | 36 | 36 |
| `sxDairyHeifer` | 37 | 38 | 39 | 40 | 40 |
| `sxDairyBull` | 41 | 42 | 43 | 44 | 44 |
| `sxMixedDairy` | 45 | 46 | 46 | 46 | 46 |
)table";

// Walks the reference table row by row and compares every column with the class at that index. A
// mismatch is reported without stopping the test, so one run shows all the differing cells. A
// change to a built-in class has to be made in the table as well.
TEST(StockClasses, EveryClassHasTheValuesOfTheReferenceTable)
{
    const auto rows = TableRows(StockClassTableText);
    // Both counts must agree before the loop starts. A missing row would otherwise leave a class
    // unchecked without any failure, and a surplus row would ask the list for an index it does not
    // have. ASSERT ends the test here, where EXPECT would carry on.
    ASSERT_EQ(static_cast<int>(rows.size()), StockClassCount);
    ASSERT_EQ(StockClassList.Count(), StockClassCount);
    for (const QStringList& row : rows) {
        const int index = row[0].toInt();
        // Adds the class name to each failure inside the loop. Names repeat across species, for
        // example "Cow" at 12 and 40, so the name alone does not always identify the row.
        SCOPED_TRACE(row[1].toStdString());
        const TStockClass* stockClass = StockClassList.Items(index);
        EXPECT_EQ(stockClass->Index(), index);
        // AsInteger must give the same number as Index, which is also the position in the list.
        EXPECT_EQ(stockClass->AsInteger(), index);
        EXPECT_EQ(stockClass->Name(), row[1]);
        EXPECT_EQ(stockClass->AltName(), row[2]);
        EXPECT_EQ(stockClass->AgeCaption(), row[3]);
        EXPECT_EQ(stockClass->CanAge(), YesNo(row[4]));
        EXPECT_EQ(stockClass->CanWean(), YesNo(row[5]));
        // The two default ages are separate values and may differ for one class. Ewe Lamb has 6
        // here and -2 at 1 July, the negative figure meaning a birth after that date, while 1-Year
        // Heifer has 10 for both.
        EXPECT_EQ(stockClass->DefaultAge(), row[6].toInt());
        EXPECT_EQ(stockClass->DefaultAge2(), row[7].toInt());
        EXPECT_EQ(stockClass->DefaultAgeClass(), row[8].toInt());
        // Exact comparison of floats works because the weights in the table are whole numbers
        // small enough for a float to hold without rounding.
        EXPECT_EQ(stockClass->DefaultLwt(), row[9].toFloat());
        EXPECT_EQ(stockClass->Sex(), SexOfName(row[10]));
        EXPECT_EQ(stockClass->Species(), SpeciesOfWord(row[11]));
    }
}

// Compares both plurals of each class with the table. The irregular forms are the ones to watch
// when the naming rules change: "Heifer Calf" becomes "Heifer Calves" while its alternative "R1
// Heifer" becomes "R1 Heifers", and "Mixed Sheep", "Mixed Deer" and "R1 Mixed" stay as they are.
TEST(StockClasses, PluralNames)
{
    const auto rows = TableRows(PluralTableText);
    ASSERT_EQ(static_cast<int>(rows.size()), StockClassCount);
    for (const QStringList& row : rows) {
        const TStockClass* stockClass = StockClassList.Items(row[0].toInt());
        SCOPED_TRACE(stockClass->Name().toStdString());
        EXPECT_EQ(stockClass->PluralName(), row[1]);
        EXPECT_EQ(stockClass->AltPluralName(), row[2]);
    }
}

// Collects the indexes whose class can wean and compares the whole set, so both a missing and an
// extra class fail.
TEST(StockClasses, ExactlyTheFourteenClassesOfYoungCanWean)
{
    std::set<int> weaning;
    for (int i = 0; i < StockClassList.Count(); ++i)
        if (StockClassList.Items(i)->CanWean())
            weaning.insert(i);
    // These are the classes captioned Lamb, Calf or Fawn, one for each sex. They are the same
    // indexes as the birth classes in ClassByAgeText, so a new sex with young of its own would
    // extend both.
    EXPECT_EQ(weaning, (std::set<int>{0, 3, 6, 9, 13, 17, 21, 25, 30, 32, 33, 37, 41, 45}));
}

// Looks up the class for five stages of age, from birth to adult, for every sex in the table. The
// row count must equal SexCount, so adding a sex without a row here fails at once.
TEST(StockClasses, ClassOfEachAgeForEachSex)
{
    const auto rows = TableRows(ClassByAgeText);
    ASSERT_EQ(static_cast<int>(rows.size()), SexCount);
    for (const QStringList& row : rows) {
        const TSexType sex = SexOfName(row[0]);
        SCOPED_TRACE(row[0].toStdString());
        // A sex with no class of its own for an age gets its adult class. An ewe goes 0, 1 and
        // then 2 for every later stage, while a stag has a separate class at each stage, 25 to 29.
        // The results are dereferenced directly, so each sex in the table must have a class for
        // all five lookups.
        EXPECT_EQ(StockClassList.FindBirthClass(sex)->Index(), row[1].toInt());
        EXPECT_EQ(StockClassList.Find1YrClass(sex)->Index(), row[2].toInt());
        EXPECT_EQ(StockClassList.Find2YrClass(sex)->Index(), row[3].toInt());
        EXPECT_EQ(StockClassList.Find3YrClass(sex)->Index(), row[4].toInt());
        EXPECT_EQ(StockClassList.FindAdultClass(sex)->Index(), row[5].toInt());
        // The class found must also carry the sex that was asked for, which matching the index
        // alone does not show.
        EXPECT_EQ(StockClassList.FindBirthClass(sex)->Sex(), sex);
    }
    // SexCount is one past the last sex, so no class matches and the lookup answers null instead
    // of throwing as Items does.
    EXPECT_EQ(StockClassList.FindAdultClass(static_cast<TSexType>(SexCount)), nullptr);
}

// Searches by name or plural, where several species share a text. The later class wins: "Cow" is
// both 12 (beef) and 40 (dairy), and the answer is 40. Reordering the classes would therefore
// change what a shared name finds.
TEST(StockClasses, LookUpByNameOrPluralTakesTheLastMatch)
{
    struct TCase
    {
        const char* Name;
        int Expected; // -1: none
    };
    // "Heifer Calves" is the plural of 9 and 37 and gives 37, and "Mixed Sheep" is its own plural
    // and gives 34. "R1 Heifer" finds nothing because it is only an alternative name. The match is
    // exact, so a lower-case "cow" or a trailing space also finds nothing.
    const TCase cases[] = {
        {"Cow", 40},          {"Ewe Lambs", 0},   {"Mixed Sheep", 34}, {"Heifer Calves", 37},
        {"Mixed Cattle", 46}, {"Mixed Calf", 45}, {"Stags", 29},       {"R1 Heifer", -1},
        {"cow", -1},          {"", -1},           {"Ewe Lamb ", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TStockClass* found = StockClassList.FindByName(QString::fromLatin1(c.Name));
        // A null result is turned into -1, which no class uses as its index, so hits and misses
        // share one comparison.
        EXPECT_EQ(found ? found->Index() : -1, c.Expected);
    }
}

// Separates two behaviours for an index just past the end. A class object built directly with it
// can still be queried and gives empty or zero answers, while the list refuses the index with an
// exception.
TEST(StockClasses, AnIndexOutsideTheTableAnswersNothing)
{
    const TStockClass outside(StockClassCount);
    // Qt treats a null and an empty QString as equal, so this accepts either.
    EXPECT_EQ(outside.Name(), QString());
    EXPECT_EQ(outside.PluralName(), QString());
    EXPECT_EQ(outside.AltPluralName(), QString());
    EXPECT_FALSE(outside.CanAge());
    EXPECT_FALSE(outside.CanWean());
    EXPECT_EQ(outside.DefaultLwt(), 0);
    EXPECT_THROW(StockClassList.Items(StockClassCount), std::out_of_range);
}

} // namespace
