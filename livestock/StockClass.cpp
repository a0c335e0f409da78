/*
 * Answers every question about a stock class from one row of a fixed table, chosen by the index
 * that the object holds. All the getters go through ClassRowOf, which swaps an index outside the
 * table for a neutral row, so none of them checks the index itself. The names are stored in the
 * singular; the plurals are formed on request by the rule in the row.
 */
#include "livestock/StockClass.h"

#include <array>

namespace {

// How the plural is formed from the name.
enum TPluralForm
{
    pfAddS,   // "s" appended
    pfCalves, // "Calf" becomes "Calves"
    pfSame    // the mixed adult classes keep their name
};

// How the alternative plural is formed.
enum TAltPluralForm
{
    apAddS,  // "s" appended to the alternative name
    apSame,  // the alternative name itself
    apPlural // the plural of the name
};

// One class. Sex and Species are stored separately but must agree: in every row Species is what
// SexSpecies gives for Sex.
struct TStockClassRow
{
    const char* Name;
    const char* AltName;
    const char* AgeCaption;
    bool CanAge;
    bool CanWean;
    // The two ages are independent columns: a ewe hogget has 6 here and 10 in DefaultAge2, while a
    // 2-year heifer has 22 in both.
    int DefaultAge;
    // Rises by 12 from one year class to the next of the same sex: -2, 10, 22 for cattle and -6,
    // 6, 18, 30 for stags. The adult rows hold 0, which is not an age.
    int DefaultAge2;
    int DefaultAgeClass;
    float DefaultLwt;
    TSexType Sex;
    TSpecies Species;
    TPluralForm Plural;
    TAltPluralForm AltPlural;
};

// The position of a row is its class index, and ClassesBySex in StockClassList.cpp refers to the
// rows by that number. Moving or inserting a row therefore means renumbering there, and changes
// the meaning of any index kept elsewhere. Names repeat between beef and dairy, such as "Cow" at
// 12 and 40, so a name alone does not identify a row.
const std::array<TStockClassRow, StockClassCount> StockClassTable = {{
    {"Ewe Lamb", "Ewe Lamb", "Lamb", true, true, 6, -2, 1, 28, sxEwe, spSheep, pfAddS, apPlural},
    {"Ewe Hogget", "Ewe Hogget", "Hogget", true, false, 6, 10, 2, 50, sxEwe, spSheep, pfAddS, apPlural},
    {"Ewe", "Ewe", "Adult", false, false, 0, 0, 3, 62, sxEwe, spSheep, pfAddS, apPlural},
    {"Ram Lamb", "Ram Lamb", "Lamb", true, true, 6, -2, 1, 28, sxRam, spSheep, pfAddS, apPlural},
    {"Ram Hogget", "Ram Hogget", "Hogget", true, false, 6, 10, 2, 50, sxRam, spSheep, pfAddS, apPlural},
    {"Ram", "Ram", "Adult", false, false, 0, 0, 3, 72, sxRam, spSheep, pfAddS, apPlural},
    {"Wether Lamb", "Wether Lamb", "Lamb", true, true, 6, -2, 1, 28, sxWether, spSheep, pfAddS, apPlural},
    {"Wether Hogget", "Wether Hogget", "Hogget", true, false, 6, 10, 2, 50, sxWether, spSheep, pfAddS,
     apPlural},
    {"Wether", "Wether", "Adult", false, false, 0, 0, 3, 55, sxWether, spSheep, pfAddS, apPlural},
    {"Heifer Calf", "R1 Heifer", "Calf", true, true, 8, -2, 1, 180, sxHeifer, spBeef, pfCalves, apAddS},
    {"1-Year Heifer", "R2 Heifer", "1-Year", true, false, 10, 10, 2, 380, sxHeifer, spBeef, pfAddS, apAddS},
    {"2-Year Heifer", "R3 Heifer", "2-Year", true, false, 22, 22, 3, 450, sxHeifer, spBeef, pfAddS, apAddS},
    {"Cow", "Cow", "Adult", false, false, 0, 0, 3, 480, sxHeifer, spBeef, pfAddS, apAddS},
    {"Bull Calf", "R1 Bull", "Calf", true, true, 8, -2, 1, 200, sxBull, spBeef, pfCalves, apAddS},
    {"1-Year Bull", "R2 Bull", "1-Year", true, false, 10, 10, 2, 420, sxBull, spBeef, pfAddS, apAddS},
    {"2-Year Bull", "R3 Bull", "2-Year", true, false, 22, 22, 3, 550, sxBull, spBeef, pfAddS, apAddS},
    {"Bull", "Bull", "Adult", false, false, 0, 0, 3, 600, sxBull, spBeef, pfAddS, apAddS},
    {"Steer Calf", "R1 Steer", "Calf", true, true, 8, -2, 1, 190, sxSteer, spBeef, pfCalves, apAddS},
    {"1-Year Steer", "R2 Steer", "1-Year", true, false, 10, 10, 2, 400, sxSteer, spBeef, pfAddS, apAddS},
    {"2-Year Steer", "R3 Steer", "2-Year", true, false, 22, 22, 3, 500, sxSteer, spBeef, pfAddS, apAddS},
    {"Steer", "Steer", "Adult", false, false, 0, 0, 3, 500, sxSteer, spBeef, pfAddS, apAddS},
    {"Hind Fawn", "Hind Fawn", "Fawn", true, true, 6, -6, 1, 35, sxHind, spDeer, pfAddS, apPlural},
    {"1-Year Hind", "1-Year Hind", "1-Year", true, false, 6, 6, 2, 55, sxHind, spDeer, pfAddS, apPlural},
    {"2-Year Hind", "2-Year Hind", "2-Year", true, false, 18, 18, 3, 70, sxHind, spDeer, pfAddS, apPlural},
    {"Hind", "Hind", "Adult", false, false, 0, 0, 3, 100, sxHind, spDeer, pfAddS, apPlural},
    {"Stag Fawn", "Stag Fawn", "Fawn", true, true, 6, -6, 1, 40, sxStag, spDeer, pfAddS, apPlural},
    {"1-Year Stag", "1-Year Stag", "1-Year", true, false, 6, 6, 2, 55, sxStag, spDeer, pfAddS, apPlural},
    {"2-Year Stag", "2-Year Stag", "2-Year", true, false, 18, 18, 3, 70, sxStag, spDeer, pfAddS, apPlural},
    {"3-Year Stag", "3-Year Stag", "3-Year", true, false, 30, 30, 3, 120, sxStag, spDeer, pfAddS, apPlural},
    {"Stag", "Stag", "Adult", false, false, 0, 0, 3, 120, sxStag, spDeer, pfAddS, apPlural},
    {"Mixed Lamb", "Mixed Lamb", "Lamb", true, true, 6, -2, 0, 28, sxMixedSheep, spSheep, pfAddS, apAddS},
    {"Mixed Hogget", "Mixed Hogget", "Hogget", true, false, 6, 10, 0, 50, sxMixedSheep, spSheep, pfAddS,
     apAddS},
    {"Mixed Calf", "R1 Mixed", "Calf", true, true, 8, -2, 0, 190, sxMixedBeef, spBeef, pfCalves, apSame},
    {"Mixed Fawn", "Mixed Fawn", "Fawn", true, true, 6, -6, 0, 37, sxMixedDeer, spDeer, pfAddS, apAddS},
    {"Mixed Sheep", "Mixed Sheep", "Adult", false, false, 0, 0, 0, 55, sxMixedSheep, spSheep, pfSame,
     apPlural},
    {"Mixed Cattle", "R2 Mixed", "Adult", false, false, 0, 0, 0, 500, sxMixedBeef, spBeef, pfSame, apSame},
    {"Mixed Deer", "1-Year Mixed", "Adult", false, false, 0, 0, 0, 100, sxMixedDeer, spDeer, pfSame, apSame},
    {"Heifer Calf", "Heifer Calf", "Calf", true, true, 8, -2, 1, 180, sxDairyHeifer, spDairy, pfCalves,
     apPlural},
    {"1-Year Heifer", "1-Year Heifer", "1-Year", true, false, 10, 10, 2, 220, sxDairyHeifer, spDairy, pfAddS,
     apPlural},
    {"2-Year Heifer", "2-Year Heifer", "2-Year", true, false, 22, 22, 3, 350, sxDairyHeifer, spDairy, pfAddS,
     apPlural},
    {"Cow", "Cow", "Adult", false, false, 0, 0, 3, 495, sxDairyHeifer, spDairy, pfAddS, apPlural},
    {"Bull Calf", "Bull Calf", "Calf", true, true, 8, -2, 1, 200, sxDairyBull, spDairy, pfCalves, apPlural},
    {"1-Year Bull", "1-Year Bull", "1-Year", true, false, 10, 10, 2, 300, sxDairyBull, spDairy, pfAddS,
     apPlural},
    {"2-Year Bull", "2-Year Bull", "2-Year", true, false, 22, 22, 3, 490, sxDairyBull, spDairy, pfAddS,
     apPlural},
    {"Bull", "Bull", "Adult", false, false, 0, 0, 3, 600, sxDairyBull, spDairy, pfAddS, apPlural},
    {"Mixed Calf", "Mixed Calf", "Calf", true, true, 8, -2, 0, 180, sxMixedDairy, spDairy, pfCalves,
     apPlural},
    {"Mixed Cattle", "Mixed Cattle", "Adult", false, false, 0, 0, 0, 495, sxMixedDairy, spDairy, pfSame,
     apPlural},
}};

const TStockClassRow& ClassRowOf(int Index)
{
    // The neutral row must keep apPlural: that sends AltPluralName through the empty-name check of
    // PluralName, where apAddS would answer a lone "s". Its sex and species are valid values,
    // sxEwe and spSheep, so they do not reveal an unknown index.
    static const TStockClassRow unknown = {"", "", "",    false,   false,  0,       0,
                                           0,  0,  sxEwe, spSheep, pfAddS, apPlural};
    return Index >= 0 && Index < StockClassCount ? StockClassTable[static_cast<std::size_t>(Index)] : unknown;
}

} // namespace

QString TStockClass::Name() const
{
    return QString::fromLatin1(ClassRowOf(FIndex).Name);
}

QString TStockClass::AltName() const
{
    // Differs from Name in the beef classes with an "R" number and in "Mixed Deer", whose other
    // name is "1-Year Mixed"; the dairy rows repeat Name.
    return QString::fromLatin1(ClassRowOf(FIndex).AltName);
}

QString TStockClass::PluralName() const
{
    const TStockClassRow& row = ClassRowOf(FIndex);
    QString name = QString::fromLatin1(row.Name);
    // Keeps an unknown class empty instead of giving it the plural "s".
    if (name.isEmpty())
        return name;
    switch (row.Plural) {
    case pfSame:
        return name;
    case pfCalves:
        // Drops the final "f", so "Heifer Calf" becomes "Heifer Cal" and then "Heifer Calves". The
        // rule fits only names that end in "Calf".
        name.chop(1);
        return name + QStringLiteral("ves");
    case pfAddS:
        break;
    }
    return name + QLatin1Char('s');
}

QString TStockClass::AltPluralName() const
{
    const TStockClassRow& row = ClassRowOf(FIndex);
    // "R1 Heifer" becomes "R1 Heifers" by apAddS, "R1 Mixed" stays as it is by apSame, and "Ewe
    // Lamb" takes "Ewe Lambs" from PluralName by apPlural.
    switch (row.AltPlural) {
    case apAddS:
        return AltName() + QLatin1Char('s');
    case apSame:
        return AltName();
    case apPlural:
        break;
    }
    return PluralName();
}

QString TStockClass::AgeCaption() const
{
    return QString::fromLatin1(ClassRowOf(FIndex).AgeCaption);
}

bool TStockClass::CanAge() const
{
    return ClassRowOf(FIndex).CanAge;
}

bool TStockClass::CanWean() const
{
    // True in just the rows whose age caption is "Lamb", "Calf" or "Fawn"; each of these can age
    // as well.
    return ClassRowOf(FIndex).CanWean;
}

int TStockClass::DefaultAge() const
{
    return ClassRowOf(FIndex).DefaultAge;
}

int TStockClass::DefaultAge2() const
{
    return ClassRowOf(FIndex).DefaultAge2;
}

int TStockClass::DefaultAgeClass() const
{
    // Not a count of years: a 2-year stag, a 3-year stag and an adult stag all have 3.
    return ClassRowOf(FIndex).DefaultAgeClass;
}

float TStockClass::DefaultLwt() const
{
    // Depends on the species as well as the age: a 1-year heifer has 380 in beef and 220 in dairy.
    return ClassRowOf(FIndex).DefaultLwt;
}

TSexType TStockClass::Sex() const
{
    return ClassRowOf(FIndex).Sex;
}

TSpecies TStockClass::Species() const
{
    return ClassRowOf(FIndex).Species;
}
