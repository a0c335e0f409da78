/*
 * Answers questions about stock-class codes from one constant table that holds a class's name, sex
 * and age at July in a single row. Name, Sex, Age, NextCode and PrevCode look the code up by a
 * linear search, and each has its own answer for a code without a row. Species goes by numeric
 * ranges instead, and Count and CodeByIndex by the list of offered ranges, so these do not notice
 * whether a row exists. A new group therefore needs its rows, its species range and, to be
 * offered, its listed range. No call depends on an earlier one.
 */
#include "livestock/TM1Schema.h"

#include <array>
#include <stdexcept>

namespace {

// Mixed-age codes stand first in their group and have no age.
constexpr int MixedAge = 99;

struct TTM1Row
{
    int Code;
    const char* Name;
    TSexType Sex;
    // Months of age in July, the month Age counts from. It is negative for young born later in the
    // season: -2 reaches 0 in September and -6 in January.
    int AgeAtJuly;
};

// The codes of a group must be consecutive with the mixed-age row first, because a group ends
// where the next code is mixed-age or has no row. So 1103 closes the ewes' group of 1100 to 1102.
const TTM1Row TM1Table[] = {
    {1100, "MA Ewes", sxEwe, MixedAge},
    {1101, "2th Ewes", sxEwe, 10},
    {1102, "Ewe Lambs", sxEwe, -2},
    {1103, "MA Wethers", sxWether, MixedAge},
    {1104, "2th Wethers", sxWether, 10},
    {1105, "Wether Lambs", sxWether, -2},
    {1106, "MA Rams", sxRam, MixedAge},
    {1107, "2th Rams", sxRam, 10},
    {1108, "Ram Lambs", sxRam, -2},

    {1200, "MA Ewes", sxEwe, MixedAge},
    {1201, "2th Ewes", sxEwe, 10},
    {1202, "Ewe Lambs", sxEwe, -2},
    {1203, "MA Wethers", sxWether, MixedAge},
    {1204, "2th Wethers", sxWether, 10},
    {1205, "Wether Lambs", sxWether, -2},
    {1206, "MA Rams", sxRam, MixedAge},
    {1207, "2th Rams", sxRam, 10},
    {1208, "Ram Lambs", sxRam, -2},

    {1300, "MA Cows", sxHeifer, MixedAge},
    {1301, "2yr Heifers", sxHeifer, 22},
    {1302, "Yearling Heifers", sxHeifer, 10},
    {1303, "Heifer Calves", sxHeifer, -2},
    {1304, "2yr+ Steers", sxSteer, MixedAge},
    {1305, "Yearling Steers", sxSteer, 10},
    {1306, "Steer Calves", sxSteer, -2},
    {1307, "MA Bulls", sxBull, MixedAge},
    {1308, "Yearling Bulls", sxBull, 10},
    {1309, "Bull Calves", sxBull, -2},

    {1400, "MA Cows", sxDairyHeifer, MixedAge},
    {1401, "2yr Heifers", sxDairyHeifer, 22},
    {1402, "Yearling Heifers", sxDairyHeifer, 10},
    {1403, "Heifer Calves", sxDairyHeifer, -2},
    {1404, "2yr+ Steers", sxDairyBull, MixedAge},
    {1405, "Yearling Steers", sxDairyBull, 10},
    {1406, "Steer Calves", sxDairyBull, -2},
    {1407, "MA Bulls", sxDairyBull, MixedAge},
    {1408, "Yearling Bulls", sxDairyBull, 10},
    {1409, "Bull Calves", sxDairyBull, -2},

    {1500, "MA Hinds (red)", sxHind, MixedAge},
    {1501, "Yearling Hinds (red)", sxHind, 6},
    {1502, "Weaner Hinds (red)", sxHind, -6},
    {1503, "MA Stags (red)", sxStag, MixedAge},
    {1504, "Yearling Stags (red)", sxStag, 6},
    {1505, "Weaner Stags (red)", sxStag, -6},
    {1506, "Breeding Stags (red)", sxStag, MixedAge},
    {1507, "Breeding Yearling Stags (red)", sxStag, 6},
    {1508, "Breeding Weaner Stags (red)", sxStag, -6},

    {1600, "MA Hinds (wapiti)", sxHind, MixedAge},
    {1601, "Yearling Hinds (wapiti)", sxHind, 6},
    {1602, "Weaner Hinds (wapiti)", sxHind, -6},
    {1603, "MA Stags (wapiti)", sxStag, MixedAge},
    {1604, "Yearling Stags (wapiti)", sxStag, 6},
    {1605, "Weaner Stags (wapiti)", sxStag, -6},
    {1606, "Breeding Stags (wapiti)", sxStag, MixedAge},
    {1607, "Breeding Yearling Stags (wapiti)", sxStag, 6},
    {1608, "Breeding Weaner Stags (wapiti)", sxStag, -6},

    {1700, "MA Hinds (fallow)", sxHind, MixedAge},
    {1701, "Yearling Hinds (fallow)", sxHind, 6},
    {1702, "Weaner Hinds (fallow)", sxHind, -6},
    {1703, "MA Stags (fallow)", sxStag, MixedAge},
    {1704, "Yearling Stags (fallow)", sxStag, 6},
    {1705, "Weaner Stags (fallow)", sxStag, -6},
    {1706, "Breeding Stags (fallow)", sxStag, MixedAge},
    {1707, "Breeding Yearling Stags (fallow)", sxStag, 6},
    {1708, "Breeding Weaner Stags (fallow)", sxStag, -6},
};

// The groups offered for choice, in order: first and last code.
const std::array<std::array<int, 2>, 6> ListedRanges = {{
    {1100, 1108},
    {1300, 1309},
    {1400, 1409},
    {1500, 1508},
    {1600, 1608},
    {1700, 1708},
}};

// Null for a code without a row, so callers test the result before they use it.
const TTM1Row* Find(int Code)
{
    for (const TTM1Row& row : TM1Table)
        if (row.Code == Code)
            return &row;
    return nullptr;
}

// The first code of a group is its mixed-age code; the group runs on to the
// code before the next group's first one.
bool IsFirstOfGroup(const TTM1Row& Row)
{
    return Row.AgeAtJuly == MixedAge;
}

bool IsLastOfGroup(const TTM1Row& Row)
{
    // 1102 is last because 1103 is mixed-age, and 1108 is last because 1109 has no row.
    const TTM1Row* next = Find(Row.Code + 1);
    return !next || IsFirstOfGroup(*next);
}

} // namespace

int TTM1Schema::Count()
{
    int count = 0;
    // Both ends of a range count: 9 + 10 + 10 + 9 + 9 + 9 = 56 codes.
    for (const auto& range : ListedRanges)
        count += range[1] - range[0] + 1;
    return count;
}

int TTM1Schema::CodeByIndex(int Index)
{
    // A negative index would pass the size test of the first range and give a code below 1100, so
    // it goes straight to the throw.
    if (Index >= 0)
        for (const auto& range : ListedRanges) {
            const int size = range[1] - range[0] + 1;
            if (Index < size)
                return range[0] + Index;
            // The index becomes a position in the ranges still to come: 12 - 9 = 3, which gives
            // 1303.
            Index -= size;
        }
    throw std::out_of_range("TTM1Schema::CodeByIndex");
}

QString TTM1Schema::Name(int Code)
{
    const TTM1Row* row = Find(Code);
    return row ? QString::fromLatin1(row->Name) : QString();
}

QString TTM1Schema::LongName(int Code)
{
    return QString::number(Code) + QLatin1Char(' ') + Name(Code);
}

TSpecies TTM1Schema::Species(int Code)
{
    if (Code >= 1100 && Code <= 1299)
        return spSheep;
    if (Code >= 1400 && Code <= 1499)
        return spDairy;
    if (Code >= 1500 && Code <= 1799)
        return spDeer;
    // Takes 1300 to 1399 and also whatever falls outside the ranges above, such as 1800.
    return spBeef;
}

TSexType TTM1Schema::Sex(int Code)
{
    const TTM1Row* row = Find(Code);
    return row ? row->Sex : sxHeifer;
}

int TTM1Schema::Age(int Code, int AMonth)
{
    const TTM1Row* row = Find(Code);
    // 99 is a marker and not an age, so no months may be added to it.
    if (!row || row->AgeAtJuly == MixedAge)
        return MixedAge;
    // Months since July: 0 in July, 5 in December, 6 in January, 11 in June. Code 1102 is thus -2
    // + 11 = 9 months old in June, and 1101, its NextCode, goes on with 10 in July.
    return row->AgeAtJuly + (AMonth >= 7 ? AMonth - 7 : AMonth + 5);
}

int TTM1Schema::NextCode(int Code)
{
    const TTM1Row* row = Find(Code);
    if (row && IsFirstOfGroup(*row))
        return Code;
    return Code - 1;
}

int TTM1Schema::PrevCode(int Code)
{
    const TTM1Row* row = Find(Code);
    // The code after the last of a group belongs to other animals: 1102 + 1 would turn ewe lambs
    // into wethers. PrevCode does not undo a NextCode that reached the mixed-age code: 1101
    // becomes 1100, and 1100 stays.
    if (row && (IsFirstOfGroup(*row) || IsLastOfGroup(*row)))
        return Code;
    return Code + 1;
}
