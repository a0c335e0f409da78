/*
 * Checks the fixed table of TM1 stock codes: names, species, sex, age by month, and the links to
 * the codes a year older and younger. The text table holds the first group of sheep, cattle and
 * deer codes, and CheckRow compares one row with the schema. The later groups repeat the same
 * pattern 100 or 200 higher, so the same rows are used again with an offset and whatever that
 * group changes. The last tests cover the listed codes and the answers for codes outside the
 * table.
 */
#include "livestock/TM1Schema.h"

#include "SpeciesNames.h"
#include "TableText.h"

#include <gtest/gtest.h>

namespace {

// The codes as their reference table prints them: code, name, species, sex,
// age at July, the code a year older, the code a year younger.
const char* const TM1TableText = R"table(
| 1100 | "MA Ewes" | sheep | `sxEwe` | mixed age | 1100 | 1100 |
| 1101 | "2th Ewes" | sheep | `sxEwe` | 10 | 1100 | 1102 |
| 1102 | "Ewe Lambs" | sheep | `sxEwe` | -2 | 1101 | 1102 |
| 1103 | "MA Wethers" | sheep | `sxWether` | mixed age | 1103 | 1103 |
| 1104 | "2th Wethers" | sheep | `sxWether` | 10 | 1103 | 1105 |
| 1105 | "Wether Lambs" | sheep | `sxWether` | -2 | 1104 | 1105 |
| 1106 | "MA Rams" | sheep | `sxRam` | mixed age | 1106 | 1106 |
| 1107 | "2th Rams" | sheep | `sxRam` | 10 | 1106 | 1108 |
| 1108 | "Ram Lambs" | sheep | `sxRam` | -2 | 1107 | 1108 |
| 1300 | "MA Cows" | beef | `sxHeifer` | mixed age | 1300 | 1300 |
| 1301 | "2yr Heifers" | beef | `sxHeifer` | 22 | 1300 | 1302 |
| 1302 | "Yearling Heifers" | beef | `sxHeifer` | 10 | 1301 | 1303 |
| 1303 | "Heifer Calves" | beef | `sxHeifer` | -2 | 1302 | 1303 |
| 1304 | "2yr+ Steers" | beef | `sxSteer` | mixed age | 1304 | 1304 |
| 1305 | "Yearling Steers" | beef | `sxSteer` | 10 | 1304 | 1306 |
| 1306 | "Steer Calves" | beef | `sxSteer` | -2 | 1305 | 1306 |
| 1307 | "MA Bulls" | beef | `sxBull` | mixed age | 1307 | 1307 |
| 1308 | "Yearling Bulls" | beef | `sxBull` | 10 | 1307 | 1309 |
| 1309 | "Bull Calves" | beef | `sxBull` | -2 | 1308 | 1309 |
| 1500 | "MA Hinds" | deer | `sxHind` | mixed age | 1500 | 1500 |
| 1501 | "Yearling Hinds" | deer | `sxHind` | 6 | 1500 | 1502 |
| 1502 | "Weaner Hinds" | deer | `sxHind` | -6 | 1501 | 1502 |
| 1503 | "MA Stags" | deer | `sxStag` | mixed age | 1503 | 1503 |
| 1504 | "Yearling Stags" | deer | `sxStag` | 6 | 1503 | 1505 |
| 1505 | "Weaner Stags" | deer | `sxStag` | -6 | 1504 | 1505 |
| 1506 | "Breeding Stags" | deer | `sxStag` | mixed age | 1506 | 1506 |
| 1507 | "Breeding Yearling Stags" | deer | `sxStag` | 6 | 1506 | 1508 |
| 1508 | "Breeding Weaner Stags" | deer | `sxStag` | -6 | 1507 | 1508 |
)table";

// Checks one printed row against a code of a group that repeats it: Offset
// moves the code, NameSuffix and Sex replace what the group changes.
void CheckRow(const QStringList& Row, int Offset, const QString& NameSuffix, TSpecies Species, TSexType Sex)
{
    // With an offset of 100 the row for 1101 checks code 1201. The trace shows the shifted code,
    // since the row alone would not tell which group failed.
    const int code = Row[0].toInt() + Offset;
    SCOPED_TRACE(code);
    EXPECT_EQ(TTM1Schema::Name(code), Row[1] + NameSuffix);
    EXPECT_EQ(TTM1Schema::LongName(code), QString::number(code) + QLatin1Char(' ') + Row[1] + NameSuffix);
    EXPECT_EQ(TTM1Schema::Species(code), Species);
    EXPECT_EQ(TTM1Schema::Sex(code), Sex);
    // Mixed-age codes have no age in months and answer 99 whatever the month.
    if (Row[4] == QLatin1String("mixed age")) {
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(TTM1Schema::Age(code, month), 99);
    } else {
        // Ages count on from July, so January comes after December. Code 1102 is -2 in July, 3 in
        // December, 4 in January and 9 in June, just before the next July.
        const int ageAtJuly = Row[4].toInt();
        EXPECT_EQ(TTM1Schema::Age(code, 7), ageAtJuly);
        EXPECT_EQ(TTM1Schema::Age(code, 12), ageAtJuly + 5);
        EXPECT_EQ(TTM1Schema::Age(code, 1), ageAtJuly + 6);
        EXPECT_EQ(TTM1Schema::Age(code, 6), ageAtJuly + 11);
    }
    // The links move with the group: 1201 leads to 1200 and 1202, never back to the 1100 codes. At
    // either end of a chain a code links to itself, as 1100 and 1102 do.
    EXPECT_EQ(TTM1Schema::NextCode(code), Row[5].toInt() + Offset);
    EXPECT_EQ(TTM1Schema::PrevCode(code), Row[6].toInt() + Offset);
}

TEST(TM1Schema, EveryCodeOfTheReferenceTable)
{
    const auto rows = TableRows(TM1TableText);
    // 9 sheep, 10 beef and 9 deer codes.
    ASSERT_EQ(rows.size(), 28u);
    for (const QStringList& row : rows) {
        const int code = row[0].toInt();
        // The deer names are printed without their breed, so the suffix is added here for the
        // first deer group.
        const QString suffix = code >= 1500 ? QStringLiteral(" (red)") : QString();
        CheckRow(row, 0, suffix, SpeciesOfWord(row[2]), SexOfName(row[3]));
    }
}

// Runs the same rows against the repeated groups: sheep again at 1200, dairy at 1400, and deer at
// 1600 and 1700.
TEST(TM1Schema, RepeatedGroupsFollowThePatternOfTheFirst)
{
    for (const QStringList& row : TableRows(TM1TableText)) {
        const int code = row[0].toInt();
        const TSexType sex = SexOfName(row[3]);
        if (code < 1300) {
            CheckRow(row, 100, QString(), spSheep, sex);
        } else if (code < 1500) {
            // Dairy has no steer sex in this group, so both the steer and the bull rows expect
            // sxDairyBull: 1304 and 1307 become 1404 and 1407.
            CheckRow(row, 100, QString(), spDairy, sex == sxHeifer ? sxDairyHeifer : sxDairyBull);
        } else {
            CheckRow(row, 100, QStringLiteral(" (wapiti)"), spDeer, sex);
            CheckRow(row, 200, QStringLiteral(" (fallow)"), spDeer, sex);
        }
    }
}

// Codes 1200 to 1208 still answer when asked for directly, but enumeration by index skips them.
// That leaves 9 + 10 + 10 + 9 + 9 + 9 = 56.
TEST(TM1Schema, TheListedCodesLeaveOutTheSecondSheepGroup)
{
    ASSERT_EQ(TTM1Schema::Count(), 56);
    std::vector<int> codes;
    for (int i = 0; i < TTM1Schema::Count(); ++i)
        codes.push_back(TTM1Schema::CodeByIndex(i));
    std::vector<int> expected;
    // Both ends of each range are included. Only the first pair names its type, which the bare
    // braces after it need.
    for (const auto& [first, last] :
         {std::pair{1100, 1108}, {1300, 1309}, {1400, 1409}, {1500, 1508}, {1600, 1608}, {1700, 1708}})
        for (int code = first; code <= last; ++code)
            expected.push_back(code);
    EXPECT_EQ(codes, expected);
    EXPECT_THROW(TTM1Schema::CodeByIndex(56), std::out_of_range);
    EXPECT_THROW(TTM1Schema::CodeByIndex(-1), std::out_of_range);
}

// The ages follow from the July figure: 1301 in January is 22 + 6 = 28. An unknown code such as
// 2000 still gets answers: its neighbours are 1999 and 2001, its age is 99 and its sex is
// sxHeifer. Species 1299 is sheep although no such code exists, while 1000 and 1800 give beef.
TEST(TM1Schema, WorkedExamplesAndCodesOutsideTheTable)
{
    struct TCase
    {
        const char* What;
        int Actual;
        int Expected;
    };
    // The calls run while this array is built, and the sex and species values convert to int so
    // that one struct fits every case.
    const TCase cases[] = {
        {"NextCode(1506)", TTM1Schema::NextCode(1506), 1506},
        {"PrevCode(1506)", TTM1Schema::PrevCode(1506), 1506},
        {"NextCode(1508)", TTM1Schema::NextCode(1508), 1507},
        {"NextCode(1507)", TTM1Schema::NextCode(1507), 1506},
        {"PrevCode(1301)", TTM1Schema::PrevCode(1301), 1302},
        {"PrevCode(1303)", TTM1Schema::PrevCode(1303), 1303},
        {"Age(1102, 7)", TTM1Schema::Age(1102, 7), -2},
        {"Age(1102, 6)", TTM1Schema::Age(1102, 6), 9},
        {"Age(1301, 1)", TTM1Schema::Age(1301, 1), 28},
        {"Age(1100, 3)", TTM1Schema::Age(1100, 3), 99},
        {"Age(1101, 6)", TTM1Schema::Age(1101, 6), 21},
        {"Age(1502, 1)", TTM1Schema::Age(1502, 1), 0},
        {"NextCode(2000)", TTM1Schema::NextCode(2000), 1999},
        {"PrevCode(2000)", TTM1Schema::PrevCode(2000), 2001},
        {"Age(2000, 7)", TTM1Schema::Age(2000, 7), 99},
        {"Sex(2000)", TTM1Schema::Sex(2000), sxHeifer},
        {"Species(1299)", TTM1Schema::Species(1299), spSheep},
        {"Species(1800)", TTM1Schema::Species(1800), spBeef},
        {"Species(1000)", TTM1Schema::Species(1000), spBeef},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Actual, c.Expected) << c.What;
    // 1209 is one past the second sheep group and has no name.
    EXPECT_EQ(TTM1Schema::Name(1209), QString());
    EXPECT_EQ(TTM1Schema::LongName(1100), QStringLiteral("1100 MA Ewes"));
}

} // namespace
