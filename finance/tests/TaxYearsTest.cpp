/*
 * Checks a list of tax years, each holding six groups of seven animal values. The tests compare
 * the built-in years with a printed table, then check which value CapitalValue picks, which year
 * counts as current, how years are found and updated, the exact bytes of the stream, and undo.
 * GoogleTest builds a fresh fixture for each test, so every test starts with its own list and
 * fills it itself.
 */
#include "finance/TaxYears.h"

#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "livestock/tests/TableText.h"

#include <gtest/gtest.h>

namespace {

// The built-in years as their reference prints them ("-" leaves a value 0).
const char* const BuiltInYearsText = R"table(
| group, index | 2006 | 2007 | 2008 | 2009 | 2010 | 2011 | 2012 |
| Sheep 0 | 58 | 54 | 52 | 94 | 88 | 120 | 119 |
| Sheep 1 | 48 | 48 | 49 | 88 | 81 | 107 | 101 |
| Sheep 2 | 87 | 75 | 60 | 116 | 122 | 160 | 191 |
| Sheep 3 | 77 | 65 | 50 | 99 | 107 | 142 | 166 |
| Sheep 4 | 57 | 48 | 41 | 81 | 88 | 124 | 138 |
| Sheep 5 | 39 | 37 | 32 | 56 | 65 | 99 | 78 |
| Sheep 6 | 172 | 215 | 190 | 218 | 237 | 353 | 305 |
| Beef 0 | 402 | 406 | 333 | 429 | 448 | 509 | 558 |
| Beef 1 | 626 | 620 | 547 | 663 | 680 | 786 | 807 |
| Beef 2 | 753 | 752 | 638 | 770 | 791 | 997 | 1025 |
| Beef 3 | 497 | 502 | 427 | 534 | 566 | 599 | 665 |
| Beef 4 | 712 | 720 | 640 | 748 | 791 | 883 | 921 |
| Beef 5 | 856 | 882 | 801 | 908 | 915 | 1049 | 1100 |
| Beef 6 | 1645 | 1546 | 1464 | 1743 | 1799 | 1931 | 1992 |
| RedDeer 0 | 78 | 152 | 152 | 272 | 201 | 253 | 243 |
| RedDeer 1 | 172 | 270 | 309 | 460 | 350 | 420 | 413 |
| RedDeer 2 | 191 | 296 | 363 | 514 | 410 | 481 | 455 |
| RedDeer 3 | 109 | 184 | 198 | 318 | 240 | 297 | 276 |
| RedDeer 4 | 197 | 301 | 421 | 530 | 385 | 469 | 497 |
| RedDeer 5 | 968 | 1226 | 1064 | 1393 | 1257 | 1218 | 1464 |
| Wapiti 0 | 99 | 172 | 186 | 318 | 254 | 305 | 286 |
| Wapiti 1 | 195 | 302 | 347 | 484 | 397 | 466 | 469 |
| Wapiti 2 | 220 | 359 | 399 | 551 | 460 | 535 | 506 |
| Wapiti 3 | 129 | 206 | 229 | 366 | 306 | 352 | 323 |
| Wapiti 4 | 229 | 338 | 415 | 574 | 456 | 537 | 540 |
| Wapiti 5 | 930 | 1240 | 1146 | 1678 | 1322 | 1409 | 1447 |
| Friesian 0 | 562 | 594 | 1037 | 511 | 691 | 1035 | - |
| Friesian 1 | 1037 | 1075 | 1856 | 1083 | 1106 | 1494 | - |
| Friesian 2 | 1187 | 1245 | 2150 | 1312 | 1378 | 1766 | - |
| Friesian 3 | 419 | 379 | 292 | 381 | 393 | 459 | - |
| Friesian 4 | 665 | 618 | 480 | 576 | 635 | 767 | - |
| Friesian 5 | 850 | 797 | 664 | 724 | 773 | 998 | - |
| Friesian 6 | 1126 | 1067 | 1062 | 1220 | 1101 | 1370 | - |
| Jersey 0 | 482 | 524 | 920 | 434 | 575 | 792 | - |
| Jersey 1 | 956 | 986 | 1702 | 953 | 1014 | 1344 | - |
| Jersey 2 | 1128 | 1176 | 2079 | 1243 | 1275 | 1631 | - |
| Jersey 3 | 292 | 271 | 225 | 322 | 335 | 363 | - |
| Jersey 4 | 529 | 461 | 478 | 577 | 557 | 616 | - |
| Jersey 5 | 867 | 785 | 884 | 998 | 984 | 1140 | - |
)table";

// The clock is declared before the list, so it exists before the list is built and is destroyed
// after it.
class TaxYears : public ::testing::Test
{
protected:
    TManualClock Clock;
    TTaxYearList Years;

    // Turns the group word of a table label into the matching group of the year. The result is a
    // reference into Year, so a write through it changes that year. An unknown name records a test
    // failure but still returns the Jersey group, so the remaining cells are checked too.
    TTaxValueGroup& GroupOf(TTaxYear& Year, const QString& Name)
    {
        if (Name == QLatin1String("Sheep"))
            return Year.Sheep();
        if (Name == QLatin1String("Beef"))
            return Year.Beef();
        if (Name == QLatin1String("RedDeer"))
            return Year.RedDeer();
        if (Name == QLatin1String("Wapiti"))
            return Year.Wapiti();
        if (Name == QLatin1String("Friesian"))
            return Year.Friesian();
        EXPECT_EQ(Name, QStringLiteral("Jersey"));
        return Year.Jersey();
    }
};

TEST_F(TaxYears, BuiltInYearsHoldTheReferenceValues)
{
    Years.AddDefaultYears();
    ASSERT_EQ(Years.Count(), 7);
    auto rows = TableRows(BuiltInYearsText);
    // Copied rather than referenced, because erasing the first row would leave a reference
    // pointing at different text.
    const QStringList header = rows.front();
    rows.erase(rows.begin());
    // Column 0 holds the row label, so year y stands in column 1 + y: index 0 is 2006 and index 6
    // is 2012.
    for (int y = 0; y < 7; ++y)
        EXPECT_EQ(Years.Years(y)->Name(), header[1 + y]);
    // Seven rows each for Sheep, Beef and Friesian and six each for RedDeer, Wapiti and Jersey
    // make 39. Without this check, rows lost in parsing would go unnoticed, as the loop would just
    // compare fewer values.
    EXPECT_EQ(rows.size(), 39u);
    for (const QStringList& row : rows) {
        // A label such as "Sheep 3" splits into the group "Sheep" and the index 3.
        const QStringList key = row[0].split(QLatin1Char(' '));
        const QString& group = key[0];
        const int index = key[1].toInt();
        for (int y = 0; y < 7; ++y) {
            const QString& cell = row[1 + y];
            // The values are small whole numbers, which a float holds exactly, so comparing for
            // equality is sound here.
            const float expected = cell == QLatin1String("-") ? 0 : cell.toFloat();
            EXPECT_EQ(GroupOf(*Years.Years(y), group).ByIndex(index), expected)
                << row[0].toStdString() << " in " << header[1 + y].toStdString();
        }
    }
    // These three groups have only six rows in the table; their seventh value, index 6, has to
    // stay 0.
    for (int y = 0; y < 7; ++y) {
        EXPECT_EQ(Years.Years(y)->RedDeer().ByIndex(6), 0);
        EXPECT_EQ(Years.Years(y)->Wapiti().ByIndex(6), 0);
        EXPECT_EQ(Years.Years(y)->Jersey().ByIndex(6), 0);
    }
}

TEST_F(TaxYears, CapitalValueBySexBreedingBreedAndAge)
{
    TTaxYear& year = *static_cast<TTaxYear*>(Years.AddItem());
    // Each value starts as its own index, so all of them lie below 7 and none can be mistaken for
    // the 1000 and more used as a mark below.
    for (TTaxValueGroup* group :
         {&year.Sheep(), &year.Beef(), &year.Friesian(), &year.Jersey(), &year.RedDeer(), &year.Wapiti()})
        for (int i = 0; i < 7; ++i)
            group->SetByIndex(i, i);
    // One call of CapitalValue and the place its answer must come from. Group is a reference into
    // the year above, which lets the loop write to it although the cases are const.
    struct Case
    {
        TSexType Sex;
        bool Breeding;
        TBreedType Breed;
        float Age;
        TTaxValueGroup& Group;
        int Index;
    };
    // The ages sit at and around the limits: a heifer of 23.9 reads index 1 and one of 24 reads
    // index 2, while a steer reads index 4 at both 24 and 24.9. The breed picks between groups for
    // the same sex: brRedxWap reads Wapiti, and brFriesianX and brKiwiX read Jersey.
    const Case cases[] = {
        {sxEwe, false, brRomney, 11.9f, year.Sheep(), 0},
        {sxEwe, true, brRomney, 12, year.Sheep(), 2},
        {sxEwe, false, brRomney, 24, year.Sheep(), 3},
        {sxRam, false, brRomney, 11, year.Sheep(), 1},
        {sxWether, false, brRomney, 30, year.Sheep(), 5},
        {sxMixedSheep, true, brRomney, 3, year.Sheep(), 6},
        {sxHeifer, false, brAngus, 24, year.Beef(), 2},
        {sxHeifer, false, brAngus, 23.9f, year.Beef(), 1},
        {sxSteer, false, brAngus, 24, year.Beef(), 4},
        {sxSteer, false, brAngus, 24.9f, year.Beef(), 4},
        {sxBull, false, brAngus, 25, year.Beef(), 5},
        {sxBull, false, brAngus, 5, year.Beef(), 3},
        {sxMixedBeef, true, brAngus, 5, year.Beef(), 6},
        {sxHind, false, brRedDeer, 13, year.RedDeer(), 1},
        {sxHind, false, brRedxWap, 13, year.Wapiti(), 1},
        {sxStag, true, brRedDeer, 5, year.RedDeer(), 5},
        {sxMixedDeer, false, brWapiti, 30, year.Wapiti(), 4},
        {sxStag, false, brRedDeer, 6, year.RedDeer(), 3},
        {sxDairyHeifer, false, brFriesian1, 30, year.Friesian(), 2},
        {sxDairyHeifer, false, brFriesianX, 30, year.Jersey(), 2},
        {sxDairyBull, false, brFriesian1, 20, year.Friesian(), 4},
        {sxDairyBull, true, brFriesian1, 20, year.Friesian(), 6},
        {sxMixedDairy, false, brJersey1, 20, year.Jersey(), 4},
        {sxDairyBull, true, brKiwiX, 2, year.Jersey(), 5},
    };
    for (const Case& c : cases) {
        // Only the expected value is marked, so the answer proves both group and index. For the
        // bull aged 25, Beef 5 becomes 1005, and any other place would give at most 6.
        c.Group.SetByIndex(c.Index, 1000 + c.Index);
        EXPECT_EQ(year.CapitalValue(c.Sex, c.Breeding, c.Breed, c.Age), 1000 + c.Index)
            << c.Sex << ", " << c.Breeding << ", " << c.Breed << ", " << c.Age;
        // Takes the mark away again, so that a later case cannot meet it.
        c.Group.SetByIndex(c.Index, c.Index);
    }
    // The valid indexes are 0 to 6, so 7 is the first one that must raise.
    EXPECT_THROW(year.Sheep().ByIndex(7), std::out_of_range);
}

TEST_F(TaxYears, CurrentYearIsTheNearestToTheRunsEndAndIsCached)
{
    Years.AddDefaultYears();
    EXPECT_EQ(Years.CurrentYear(2016)->Year(), 2012);
    // The answer for 2016 is kept, so without this call the next line would still get 2012.
    Years.TouchCurrentYear();
    EXPECT_EQ(Years.CurrentYear(2005)->Year(), 2006);
    EXPECT_EQ(Years.CurrentYear(2009)->Year(), 2006) << "cached until touched";
    // The year last chosen, 2006 at index 0, is the one reported as in use.
    EXPECT_TRUE(Years.Years(0)->IsInUse());
    EXPECT_FALSE(Years.Years(1)->IsInUse());
    // The changed year is 2009, not the cached 2006: a new value in another year of the list is
    // enough to have the choice made again.
    Years.Years(3)->Beef().SetByIndex(0, 1);
    EXPECT_EQ(Years.CurrentYear(2009)->Year(), 2009) << "a change drops the cache";

    TTaxYear* season = static_cast<TTaxYear*>(Years.AddItem());
    season->SetName(QStringLiteral("2013/14"));
    EXPECT_EQ(season->Year(), 201314) << "the digits of the name, whatever else it holds";
    // 2012 is 1 away from 2013, but 201314 is 199301 away, so the new year is not chosen.
    EXPECT_EQ(Years.CurrentYear(2013)->Year(), 2012);

    TTaxYearList empty;
    // With no years to choose from the answer is null, which callers have to expect.
    EXPECT_EQ(empty.CurrentYear(2010), nullptr);
    season->SetName(QStringLiteral("none"));
    // A name without digits gives the year 0.
    EXPECT_EQ(season->Year(), 0);
    EXPECT_EQ(season->Code(), QLatin1Char('*'));
}

TEST_F(TaxYears, FindAndUpdateYears)
{
    Years.AddDefaultYear(2008);
    EXPECT_EQ(Years.FindByYear(2008), Years.Years(0));
    EXPECT_EQ(Years.FindByYear(2009), nullptr);
    // 2008 is already there and gets no second entry, 2011 is added with its built-in values, and
    // 2020 has none and adds nothing, which leaves two years.
    Years.UpdateYear(2008);
    Years.UpdateYear(2011);
    Years.UpdateYear(2020);
    ASSERT_EQ(Years.Count(), 2);
    EXPECT_EQ(Years.Years(1)->Sheep().ByIndex(6), 353);
    // Clearing sets the values to 0; 353 was the built-in one for 2011.
    Years.Years(1)->Clear();
    EXPECT_EQ(Years.Years(1)->Sheep().ByIndex(6), 0);
}

TEST_F(TaxYears, StreamsTheListInEverySaveModeAndRefusesAShortOne)
{
    Years.AddDefaultYear(2012);
    // The expected bytes are put together by hand: the number of years, then for each year its
    // name and its groups in the order Sheep, Beef, Friesian, Jersey, RedDeer, Wapiti. Changing
    // that order would break the reading of saved lists.
    TStream expected;
    expected.WriteInt32(1);
    expected.WriteString(QStringLiteral("2012"));
    TTaxYear& year = *Years.Years(0);
    for (TTaxValueGroup* group :
         {&year.Sheep(), &year.Beef(), &year.Friesian(), &year.Jersey(), &year.RedDeer(), &year.Wapiti()})
        for (int i = 0; i < 7; ++i)
            expected.WriteSingle(group->ByIndex(i));
    // 4 bytes for the count, 8 for the name, and 6 groups of 7 values of 4 bytes, which is 168.
    EXPECT_EQ(expected.Size(), 4 + 8 + 168);
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream written;
        Years.WriteStream(written);
        EXPECT_EQ(BytesOf(written), BytesOf(expected)) << "save mode " << mode;
    }
    TTaxYearList read;
    TStream stream(expected.Data());
    read.ReadStream(stream);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Years(0)->Beef().ByIndex(6), 1992);

    // The count says 2, but mid(4) drops the old count and leaves only the 176 bytes of a single
    // year.
    TStream counted;
    counted.WriteInt32(2);
    counted.WriteBytes(expected.Data().mid(4));
    EXPECT_THROW(read.ReadStream(counted), EFileFormatError) << "two years cannot fit in the bytes of one";
}

TEST_F(TaxYears, UndoRestoresEveryValue)
{
    Years.AddDefaultYears();
    TStream before;
    Years.WriteStream(before);
    Years.SaveSnapshot();
    // The moment lies one second after the snapshot and one second before the edits, so undoing to
    // it must keep the first and drop the others.
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(1);
    // Four kinds of change are undone together: a value, a name, a deletion and an addition.
    Years.Years(2)->Wapiti().SetByIndex(5, 1);
    Years.Years(4)->SetName(QStringLiteral("2020"));
    Years.DeleteItem(0);
    Years.AddDefaultYear(2007);
    Years.Undo(moment);
    TStream after;
    Years.WriteStream(after);
    // Comparing the streams covers the number of years, their order, their names and every value
    // at once.
    EXPECT_EQ(BytesOf(after), BytesOf(before));
}

} // namespace
