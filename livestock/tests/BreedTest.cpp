/*
 * Checks the breed catalogue and the types around it against literal expectations. The text table
 * is parsed into rows and compared with the global BreedList, and other tests cover derived
 * weights, listing and look-up by species, and out-of-range ordinals. BreedList is indexed by
 * ordinal, so the enumeration's values, the table's first column and the list's positions must
 * agree. The fixture tests work on a breed object of their own, with a counting owner and a manual
 * clock, to follow change notices, undo and streaming. The last test covers species names, their
 * file form and the set type.
 */
#include "SpeciesNames.h"
#include "TableText.h"
#include "core/stream/Errors.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "livestock/BreedList.h"

#include <gtest/gtest.h>

namespace {

// The breeds as their reference table prints them: ordinal, enumeration,
// name, short name, species, mature female weight (cattle as the figure over
// 0.7 and the value it gives), fecundity, wool growth, nutrient-budget code.
const char* const BreedTableText = R"table(
| 0 | `brRomney` | "Romney" | "Rom" | sheep | 80 | 0.92 | 1.04 | 11 |
| 1 | `brCoopworth` | "Coopworth" | "Coop" | sheep | 90 | 1 | 0.96 | 2 |
| 2 | `brPerendale` | "Perendale" | "Peren" | sheep | 70 | 0.96 | 0.85 | 9 |
| 3 | `brCorriedale` | "Corriedale" | "Corr" | sheep | 75 | 0.92 | 1.04 | 3 |
| 4 | `brMerino` | "Merino" | "Mer" | sheep | 74 | 0.88 | 1.06 | 7 |
| 5 | `brOxford` | "Oxford" | "Oxfd" | sheep | 107 | 1 | 0.75 | 8 |
| 6 | `brTexel` | "Texel" | "Texel" | sheep | 90 | 1 | 0.66 | 14 |
| 7 | `brDorsetDown` | "Dorset Down" | "Dorst" | sheep | 100 | 1 | 0.55 | 4 |
| 8 | `brSuffolk` | "Suffolk" | "Suff" | sheep | 100 | 1 | 0.6 | 13 |
| 9 | `brPollDorset` | "Poll Dorset" | "Poll" | sheep | 95 | 1 | 0.6 | 10 |
| 10 | `brSouthdown` | "South Down" | "SDown" | sheep | 75 | 1 | 0.5 | 12 |
| 11 | `brBorderL` | "Border Leicester" | "Border" | sheep | 95 | 1 | 0.88 | 0 |
| 12 | `brCheviot` | "Cheviot" | "Chev" | sheep | 55 | 1 | 0.58 | 1 |
| 13 | `brBeefType` | "Beef Type" | "Beef" | beef | 535/0.7 = 764.2857 | 1 | 1 | 1 |
| 14 | `brDairyCross` | "Dairy Cross" | "Dairy" | beef | 600/0.7 = 857.1429 | 1 | 1 | 5 |
| 15 | `brFriesian` | "Friesian" | "Fries" | beef | 650/0.7 = 928.5714 | 1 | 1 | 6 |
| 16 | `brAngus` | "Angus" | "Angus" | beef | 520/0.7 = 742.8571 | 1 | 1 | 0 |
| 17 | `brHereford` | "Hereford" | "Herfd" | beef | 550/0.7 = 785.7143 | 1 | 1 | 7 |
| 18 | `brSimmental` | "Simmental" | "Simtl" | beef | 650/0.7 = 928.5714 | 1 | 1 | 11 |
| 19 | `brCharolais` | "Charolais" | "Char" | beef | 675/0.7 = 964.2857 | 1 | 1 | 3 |
| 20 | `brSouthDevon` | "South Devon" | "SDvn" | beef | 640/0.7 = 914.2857 | 1 | 1 | 12 |
| 21 | `brLimousin` | "Limousin" | "Lim" | beef | 542.5/0.7 = 775 | 1 | 1 | 9 |
| 22 | `brBlonde` | "Blonde d'Aquitane" | "Blond" | beef | 650/0.7 = 928.5714 | 1 | 1 | 2 |
| 23 | `brMaineAnjou` | "Maine Anjou" | "Maine" | beef | 700/0.7 = 1000 | 1 | 1 | 10 |
| 24 | `brChianina` | "Chianina" | "Chia" | beef | 625/0.7 = 892.8571 | 1 | 1 | 4 |
| 25 | `brJersey` | "Jersey" | "Jersy" | beef | 485/0.7 = 692.8571 | 1 | 1 | 8 |
| 26 | `brRedDeer` | "Red Deer" | "Red" | deer | 130 | 1 | 1 | 1 |
| 27 | `brRedxWap` | "Red x Wapiti" | "RxW" | deer | 150 | 1 | 1 | 2 |
| 28 | `brWapiti` | "Wapiti" | "Wap" | deer | 170 | 1 | 1 | 3 |
| 29 | `brFriesian1` | "Friesian" | "Fries" | dairy | 650/0.7 = 928.5714 | 1 | 1 | 0 |
| 30 | `brJersey1` | "Jersey" | "Jersy" | dairy | 485/0.7 = 692.8571 | 1 | 1 | 2 |
| 31 | `brKiwiX` | "Kiwi X" | "KiwiX" | dairy | 567.5/0.7 = 810.7143 | 1 | 1 | 1 |
| 32 | `brFriesianX` | "Friesian X(F12J4)" | "F12J4" | dairy | 608.5/0.7 = 869.2857 | 1 | 1 | 1 |
| 33 | `brJerseyX` | "Jersey X (J12F4)" | "J12F4" | dairy | 526/0.7 = 751.4286 | 1 | 1 | 1 |
| 34 | `brAyrshire` | "Ayrshire" | "Ayr" | dairy | 567.5/0.7 = 810.7143 | 1 | 1 | 3 |
| 35 | `brOtherDairy` | "Other Dairy" | "Other" | dairy | 567.5/0.7 = 810.7143 | 1 | 1 | 3 |
)table";

// Ties the spelling used in the table to the compiled enumerator, so that a renumbered enumeration
// shows up as a mismatch. A breed added to the table needs an entry here too, or its row fails.
const std::pair<const char*, TBreedType> EnumerationNames[] = {
    {"brRomney", brRomney},         {"brCoopworth", brCoopworth},   {"brPerendale", brPerendale},
    {"brCorriedale", brCorriedale}, {"brMerino", brMerino},         {"brOxford", brOxford},
    {"brTexel", brTexel},           {"brDorsetDown", brDorsetDown}, {"brSuffolk", brSuffolk},
    {"brPollDorset", brPollDorset}, {"brSouthdown", brSouthdown},   {"brBorderL", brBorderL},
    {"brCheviot", brCheviot},       {"brBeefType", brBeefType},     {"brDairyCross", brDairyCross},
    {"brFriesian", brFriesian},     {"brAngus", brAngus},           {"brHereford", brHereford},
    {"brSimmental", brSimmental},   {"brCharolais", brCharolais},   {"brSouthDevon", brSouthDevon},
    {"brLimousin", brLimousin},     {"brBlonde", brBlonde},         {"brMaineAnjou", brMaineAnjou},
    {"brChianina", brChianina},     {"brJersey", brJersey},         {"brRedDeer", brRedDeer},
    {"brRedxWap", brRedxWap},       {"brWapiti", brWapiti},         {"brFriesian1", brFriesian1},
    {"brJersey1", brJersey1},       {"brKiwiX", brKiwiX},           {"brFriesianX", brFriesianX},
    {"brJerseyX", brJerseyX},       {"brAyrshire", brAyrshire},     {"brOtherDairy", brOtherDairy},
};

// Searches the pairs in turn. The fallback of -1 equals no ordinal in the table, which starts at
// 0, so a misspelt enumeration fails the row's comparison.
int OrdinalOf(const QString& Enumeration)
{
    for (const auto& [name, breed] : EnumerationNames)
        if (Enumeration == QLatin1String(name))
            return breed;
    return -1;
}

TEST(Breeds, EveryBreedHasTheValuesOfTheReferenceTable)
{
    // The cells are compared as bare text below, so they have to arrive without the table's
    // backticks and quotes.
    const auto rows = TableRows(BreedTableText);
    // Both counts stop the test when they differ: the loop uses each row's ordinal as an index
    // into BreedList, and a breed without a row would otherwise go unchecked.
    ASSERT_EQ(static_cast<int>(rows.size()), BreedCount);
    ASSERT_EQ(BreedList.Count(), BreedCount);
    for (const QStringList& row : rows) {
        const int ordinal = row[0].toInt();
        SCOPED_TRACE(row[2].toStdString());
        EXPECT_EQ(OrdinalOf(row[1]), ordinal);
        const TBreedObject* breed = BreedList.Items(ordinal);
        EXPECT_EQ(breed->Breed(), ordinal);
        EXPECT_EQ(breed->Name(), row[2]);
        EXPECT_EQ(breed->ShortName(), row[3]);
        EXPECT_EQ(breed->Species(), SpeciesOfWord(row[4]));

        // A cattle cell such as "535/0.7 = 764.2857" splits into two parts at the equals sign, a
        // sheep or deer cell such as "80" into one.
        const QStringList weight = row[5].split(QLatin1Char('='));
        if (weight.size() == 2) {
            // The float nearest to the quotient, not a float division.
            const QStringList quotient = weight[0].split(QLatin1Char('/'));
            // For "535/0.7" the division is done in double and rounded to float once. Dividing two
            // floats would round 0.7 first and could end on a neighbouring float, which the exact
            // comparison below would reject.
            const double exact = quotient[0].toDouble() / quotient[1].toDouble();
            EXPECT_EQ(breed->MatureWtFemale(), static_cast<float>(exact));
            // The printed value has four decimals, so it is matched to within half a unit of the
            // last one. This guards the table's own arithmetic.
            EXPECT_NEAR(breed->MatureWtFemale(), weight[1].toDouble(), 5e-5);
        } else {
            EXPECT_EQ(breed->MatureWtFemale(), row[5].toFloat());
        }
        // Parsing the text gives the float nearest to the decimal, so these factors are compared
        // exactly, without a tolerance.
        EXPECT_EQ(breed->FecundityFactor(), row[6].toFloat());
        EXPECT_EQ(breed->WoolGrowthFactor(), row[7].toFloat());
        EXPECT_EQ(breed->OverseerBreed(), row[8].toInt());
    }
}

// The table holds female weights only; those of males and neuters come from them by a factor for
// the species. Sheep use 1.3 and 1.15, beef and dairy 1.4 and 1.4 / 1.25 = 1.12, deer 2 and 0. For
// brHereford, 785.7143 x 1.12 gives 880.
TEST(Breeds, MatureWeightsOfMalesAndNeutersFollowTheSpecies)
{
    struct TCase
    {
        TBreedType Breed;
        float Male;
        float Neuter;
    };
    const TCase cases[] = {
        {brTexel, 117, 103.5f},    // 90 x 1.3, 90 x 1.15
        {brRomney, 104, 92},       // 80 x 1.3, 80 x 1.15
        {brHereford, 1100, 880},   // 785.7143 x 1.4, x 1.4 / 1.25
        {brFriesian1, 1300, 1040}, // dairy as beef
        {brRedDeer, 260, 0},       // deer males double, no neuters
        {brWapiti, 340, 0},
    };
    for (const TCase& c : cases) {
        // The result is used without a null check, so a case may only name a breed that is in the
        // catalogue.
        const TBreedObject* breed = BreedList.FindByBreed(c.Breed);
        SCOPED_TRACE(breed->Name().toStdString());
        // The female weights of cattle are rounded floats, so the products are compared within a
        // few units in the last place and not exactly.
        EXPECT_FLOAT_EQ(breed->MatureWtMale(), c.Male);
        EXPECT_FLOAT_EQ(breed->MatureWtNeuter(), c.Neuter);
    }
}

TEST(Breeds, FillListGivesTheNamesOfOneSpeciesInOrdinalOrder)
{
    // Starts with an entry of its own to show that FillList replaces what the list holds. The same
    // list then serves every call, so leftovers from one species would spoil the next comparison.
    QStringList names{QStringLiteral("left over")};
    BreedList.FillList(spDeer, names);
    EXPECT_EQ(names, QStringList({"Red Deer", "Red x Wapiti", "Wapiti"}));
    BreedList.FillList(spDairy, names);
    EXPECT_EQ(names, QStringList({"Friesian", "Jersey", "Kiwi X", "Friesian X(F12J4)", "Jersey X (J12F4)",
                                  "Ayrshire", "Other Dairy"}));
    BreedList.FillList(spSheep, names);
    // Ordinals 0 to 12 are sheep and 13 to 25 beef, 13 of each, so the ends of the list are
    // checked as well as its size.
    EXPECT_EQ(names.size(), 13);
    EXPECT_EQ(names.front(), QStringLiteral("Romney"));
    BreedList.FillList(spBeef, names);
    EXPECT_EQ(names.size(), 13);
    EXPECT_EQ(names.back(), QStringLiteral("Jersey"));
}

// Friesian and Jersey each exist as beef and as dairy, so a name identifies a breed only together
// with its species. A difference in case, a trailing space, the wrong species or an empty name
// finds nothing.
TEST(Breeds, LookUpsByNameCompareExactlyWithinTheSpecies)
{
    struct TCase
    {
        const char* Name;
        TSpecies Species;
        int Expected; // -1: none
    };
    const TCase cases[] = {
        {"Friesian", spDairy, brFriesian1},
        {"Friesian", spBeef, brFriesian},
        {"Jersey", spDairy, brJersey1},
        {"Jersey", spBeef, brJersey},
        {"friesian", spBeef, -1},
        {"Romney", spBeef, -1},
        {"Romney ", spSheep, -1},
        {"Red x Wapiti", spDeer, brRedxWap},
        {"", spSheep, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBreedObject* found = BreedList.FindByName(QString::fromLatin1(c.Name), c.Species);
        // A null result is turned into -1, which lets hits and misses share one table of cases.
        EXPECT_EQ(found ? found->Breed() : -1, c.Expected);
    }
    EXPECT_EQ(BreedList.FindByBreed(brWapiti), BreedList.Items(brWapiti));
    // BreedCount is the first value past the last breed, so it is the nearest ordinal that must
    // give null.
    EXPECT_EQ(BreedList.FindByBreed(static_cast<TBreedType>(BreedCount)), nullptr);
}

TEST(Breeds, CatalogueHoldersHaveNoParent)
{
    // Without this an empty list would pass, as the loop would compare nothing.
    ASSERT_EQ(BreedList.Count(), BreedCount);
    for (int i = 0; i < BreedList.Count(); ++i)
        EXPECT_EQ(BreedList.Items(i)->Parent(), nullptr);
}

// SetBreed accepts an ordinal outside the table, unlike ReadStream, and the getters fall back to
// fixed values. The weights become 0 and the factors 1, which leaves a product unchanged.
TEST(Breeds, AnOrdinalBeyondTheTableReadsAsAnUnknownDairyBreed)
{
    TBreedObject breed;
    breed.SetBreed(static_cast<TBreedType>(40));
    EXPECT_EQ(breed.Name(), QString());
    EXPECT_EQ(breed.ShortName(), QString());
    EXPECT_EQ(breed.Species(), spDairy);
    EXPECT_EQ(breed.MatureWtFemale(), 0);
    EXPECT_EQ(breed.MatureWtMale(), 0);
    EXPECT_EQ(breed.FecundityFactor(), 1);
    EXPECT_EQ(breed.WoolGrowthFactor(), 1);
    EXPECT_EQ(breed.OverseerBreed(), 0);
}

// Gives each test a fresh breed with an owner that counts notifications and a handler that records
// changes. Members are built in the order declared, so Owner exists before Breed is given its
// address.
class BreedObject : public ::testing::Test
{
protected:
    TManualClock Clock;
    TNotifyCounter Owner;
    TBreedObject Breed{&Owner};
    std::vector<TBreedType> Changes;

    void SetUp() override
    {
        // Records the breed as read during the call, so a handler called before the new value was
        // stored would leave the old one in Changes.
        Breed.SetOnChange([this](TBreedObject* Sender) {
            EXPECT_EQ(Sender, &Breed);
            Changes.push_back(Sender->Breed());
        });
    }
};

TEST_F(BreedObject, ChangeIsNotifiedThenReportedAndAnEqualValueDoesNothing)
{
    // A new object starts as brRomney, ordinal 0, so setting that breed first is the case of an
    // equal value.
    EXPECT_EQ(Breed.Breed(), brRomney);
    Breed.SetBreed(brRomney);
    EXPECT_EQ(Owner.Notifications, 0);
    EXPECT_TRUE(Changes.empty());

    Breed.SetBreed(brTexel);
    EXPECT_EQ(Owner.Notifications, 1);
    EXPECT_EQ(Changes, std::vector<TBreedType>{brTexel}) << "called after the value changed";
}

TEST_F(BreedObject, UndoRestoresTheBreedInForceAtTheMoment)
{
    Breed.SetBreed(brSuffolk);
    Breed.SaveSnapshot();
    Clock.AdvanceSeconds(5);
    // The moment lies five seconds after the snapshot. Undo goes back to what the snapshot held,
    // brSuffolk, although brMerino is set at this same clock reading without being saved.
    const TDateTime before = Clock.Value();
    Breed.SetBreed(brMerino);
    Breed.Undo(before);
    EXPECT_EQ(Breed.Breed(), brSuffolk);
    Breed.SaveSnapshot();
    Breed.SetBreed(brMerino);
    // The limit is later than both snapshots, so both are dropped. The Undo that follows finds
    // nothing to restore and leaves brMerino in place.
    Breed.Purge(Clock.Value() + 1);
    Breed.Undo(before);
    EXPECT_EQ(Breed.Breed(), brMerino) << "purged history is gone";
}

TEST_F(BreedObject, StreamsAsOneByteAndRefusesAnOrdinalOutsideTheTable)
{
    Breed.SetBreed(brWapiti);
    TStream out;
    Breed.WriteStream(out);
    EXPECT_EQ(BytesOf(out), std::vector<int>{brWapiti});

    TStream in = StreamOf({brOtherDairy});
    Breed.ReadStream(in);
    EXPECT_EQ(Breed.Breed(), brOtherDairy);
    // Drops the entry left by SetBreed above, so that the last check sees only what the failed
    // read adds.
    Changes.clear();

    // BreedCount, here 36, is the lowest ordinal that must be refused; brOtherDairy, 35, was read
    // just before as the highest valid one. A refused read leaves the breed as it was.
    TStream damaged = StreamOf({BreedCount});
    EXPECT_THROW(Breed.ReadStream(damaged), EFileFormatError);
    EXPECT_EQ(Breed.Breed(), brOtherDairy);
    EXPECT_TRUE(Changes.empty()) << "reading goes to the byte, not through the change event";
}

TEST(Species, NamesAndFileOrdinals)
{
    EXPECT_EQ(SpeciesAsString(spSheep), QStringLiteral("Sheep"));
    EXPECT_EQ(SpeciesAsString(spBeef), QStringLiteral("Beef"));
    EXPECT_EQ(SpeciesAsString(spDeer), QStringLiteral("Deer"));
    EXPECT_EQ(SpeciesAsString(spDairy), QStringLiteral("Dairy"));
    // The value 4 is the first past the four species. As a name it gives an empty string, but read
    // from a stream it throws.
    EXPECT_EQ(SpeciesAsString(static_cast<TSpecies>(4)), QString());

    TStream good = StreamOf({spDeer});
    EXPECT_EQ(ReadSpecies(good), spDeer);
    TStream damaged = StreamOf({4});
    EXPECT_THROW(ReadSpecies(damaged), EFileFormatError);

    TSpeciesSet set{spSheep, spDairy};
    EXPECT_TRUE(set.Contains(spSheep));
    EXPECT_FALSE(set.Contains(spBeef));
    set.Exclude(spSheep);
    set.Include(spDeer);
    // Taking out spSheep and adding spDeer leaves spDairy and spDeer. The expected set names them
    // in the other order, so equality depends on the members alone.
    EXPECT_EQ(set, (TSpeciesSet{spDeer, spDairy}));
}

} // namespace
