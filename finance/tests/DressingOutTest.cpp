/*
 * Checks a set of eleven items, each holding a weaning percentage and six weight ranges with a
 * percentage apiece, from its defaults through lookups, edits, streaming and undo. The expected
 * defaults stand as printed tables that are parsed at run time and compared value by value.
 * GoogleTest builds a fresh fixture for each test, so edits made to the items in one test do not
 * reach the next. The stream tests compose their records with WriteItem, which fixes field order
 * and width apart from the class's own writer. Older layouts are read inside a
 * TReadingVersionScope, since ReadStream takes no version argument.
 */
#include "finance/DressingOut.h"

#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "livestock/tests/TableText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The default tables as their reference prints them.
const char* const PercentagesText = R"table(
| code (item) | `Weaning` | `Pct`[1..6] |
| 0 (Lamb) | 46 | 42, 42, 42, 42, 42.5, 43 |
| 1 (Sheep) | 46 | 38, 38, 38, 38, 39, 40 |
| 2, 3, 4 (Bull, Steer, Heifer) | 46 | 46, 47, 49, 52, 53, 55 |
| 5 (Cow) | 46 | 44, 46, 47, 49, 50, 52 |
| 6, 7 (Hind, Stag) | 52 | 52, 54, 56, 58, 60, 62 |
| 8, 9 (Dairy Bull, Dairy Heifer) | 46 | 46, 47, 49, 52, 53, 55 |
| 10 (Dairy Cow) | 46 | 38, 40, 42, 43, 44, 45 |
)table";

// Only lower bounds are listed, because the ranges are chained: the upper bound of a range is the
// lower bound of the next. For beef, range 2 runs from 250 to 350, and range 6 starts at 650 and
// has no upper bound.
const char* const BoundsText = R"table(
| species | lower bounds of ranges 1..6 (kg) |
| sheep | 0, 25, 30, 35, 40, 45 |
| beef | 0, 250, 350, 450, 550, 650 |
| deer | 0, 75, 100, 125, 150, 175 |
| dairy | 0, 250, 350, 450, 550, 650 |
)table";

// Splits at a comma followed by a blank, so the tables must keep exactly that spacing.
// QString::toFloat gives 0 for a part that is no number, so a typing slip in a table shows up as a
// failed comparison with 0, not as a parse error.
std::vector<float> Numbers(const QString& Cell)
{
    std::vector<float> numbers;
    for (const QString& part : Cell.split(QStringLiteral(", ")))
        numbers.push_back(part.toFloat());
    return numbers;
}

// Owner is declared before Tables because Tables is given its address: members are built in this
// order and destroyed in reverse, so the owner outlives the tables.
class DressingOut : public ::testing::Test
{
protected:
    TManualClock Clock;
    TNotifyCounter Owner;
    TDressingOut Tables{&Owner};
};

TEST_F(DressingOut, NewTablesHoldTheDefaults)
{
    EXPECT_EQ(Owner.Notifications, 0) << "making the tables is no change";
    std::map<QString, std::vector<float>> bounds;
    // The heading row is not removed here. It only adds an entry under "species" that no item
    // looks up.
    for (const QStringList& row : TableRows(BoundsText))
        bounds[row[0]] = Numbers(row[1]);
    // Indexed by the value of item.Species(), so the names must stay in the order of that
    // enumeration and be spelled as in BoundsText.
    const char* const species[] = {"sheep", "beef", "deer", "dairy"};
    // Indexed by item code, 0 to 10.
    const char* const captions[] = {"Lamb", "Sheep", "Bull",       "Steer",        "Heifer",   "Cow",
                                    "Hind", "Stag",  "Dairy Bull", "Dairy Heifer", "Dairy Cow"};
    auto rows = TableRows(PercentagesText);
    // The first row is the heading, whose cells hold no item codes.
    rows.erase(rows.begin());
    int checked = 0;
    for (const QStringList& row : rows) {
        // One row may serve several items: "2, 3, 4 (Bull, Steer, Heifer)" is cut at the bracket
        // to "2, 3, 4 " and then split into the codes 2, 3 and 4.
        const QString codes = row[0].left(row[0].indexOf(QLatin1Char('(')));
        for (const QString& code : codes.split(QLatin1Char(','))) {
            const int c = code.trimmed().toInt();
            TDressingOutItem& item = Tables.Items(c);
            EXPECT_EQ(item.Caption(), QLatin1String(captions[c]));
            EXPECT_EQ(item.Weaning(), row[1].toFloat()) << c;
            const std::vector<float> pct = Numbers(row[2]);
            // The at() call throws for a species name that the table lacks, where operator[] would
            // quietly give an empty list and the indexing below would run past its end.
            const std::vector<float>& lower = bounds.at(QLatin1String(species[item.Species()]));
            // The class counts ranges from 1, the parsed lists from 0. The last range has no
            // successor to take its upper bound from and reports 0.
            for (int range = 1; range <= 6; ++range) {
                EXPECT_EQ(item.Pct(range), pct[static_cast<std::size_t>(range - 1)])
                    << c << " range " << range;
                EXPECT_EQ(item.Lwt1(range), lower[static_cast<std::size_t>(range - 1)]) << c;
                EXPECT_EQ(item.Lwt2(range), range < 6 ? lower[static_cast<std::size_t>(range)] : 0) << c;
            }
            ++checked;
        }
    }
    // Catches an item left out of the table: the rows name 1 + 1 + 3 + 1 + 2 + 2 + 1 = 11 codes.
    EXPECT_EQ(checked, TDressingOut::ItemCount);
}

TEST_F(DressingOut, CarcassWeightFromLiveWeight)
{
    struct Case
    {
        TDressingOutItem& Item;
        float LiveWt;
        bool Weaning;
        float Carcass;
    };
    // Each expected weight is the live weight times the percentage of the range it falls in. A cow
    // of 700 kg lies above 650, in range 6, so 52% applies. A stag of exactly 75 kg still belongs
    // to range 1, also at 52%, because an upper bound is part of its range.
    const Case cases[] = {
        {Tables.Lamb(), 20, false, 20 * 0.42f},
        {Tables.Lamb(), 40, false, 40 * 0.42f}, // on a bound: the lower range
        {Tables.Lamb(), 40.5f, false, 40.5f * 0.425f},
        {Tables.Lamb(), 46, false, 46 * 0.43f},
        {Tables.Lamb(), 30, true, 30 * 0.46f},    // weaning, sheep
        {Tables.Steer(), 300, true, 300 * 0.47f}, // weaning counts for sheep only
        {Tables.Cow(), 700, false, 700 * 0.52f},
        {Tables.Stag(), 75, false, 75 * 0.52f},
        {Tables.DairyCow(), 360, false, 360 * 0.42f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.Item.GetCarcassWt(c.LiveWt, c.Weaning), c.Carcass)
            << c.Item.Caption().toStdString();
    // The way back from carcass to live weight takes the weaning flag first. A carcass of 8.4 kg
    // at 42% gives 20 kg, and at the weaning percentage 46 kg / 0.46 gives 100 kg.
    EXPECT_FLOAT_EQ(Tables.Lamb().GetLiveWt(false, 20 * 0.42f), 20);
    EXPECT_FLOAT_EQ(Tables.Lamb().GetLiveWt(true, 46), 100);
    // Ranges run from 1 to 6, and asking for another one throws instead of being clamped.
    EXPECT_THROW(Tables.Lamb().Pct(7), std::out_of_range);
}

TEST_F(DressingOut, ItemBySexAndAge)
{
    struct Case
    {
        TSexType Sex;
        float Age;
        TDressingOutItem& Item;
    };
    // The age limit itself belongs to the younger item: a ewe of 14 is still a lamb and a heifer
    // of 24 still a heifer, while 14.5 and 25 move on to sheep and cow. Steers and bulls keep
    // their item at 30 and 40. Mixed beef, deer and dairy mobs use the bull, stag and dairy bull.
    const Case cases[] = {
        {sxEwe, 14, Tables.Lamb()},
        {sxRam, 14.5f, Tables.Sheep()},
        {sxMixedSheep, 30, Tables.Sheep()},
        {sxHeifer, 24, Tables.Heifer()},
        {sxHeifer, 25, Tables.Cow()},
        {sxBull, 40, Tables.Bull()},
        {sxMixedBeef, 10, Tables.Bull()},
        {sxSteer, 30, Tables.Steer()},
        {sxHind, 30, Tables.Hind()},
        {sxMixedDeer, 3, Tables.Stag()},
        {sxDairyHeifer, 24, Tables.DairyHeifer()},
        {sxDairyHeifer, 24.5f, Tables.DairyCow()},
        {sxMixedDairy, 50, Tables.DairyBull()},
    };
    // Addresses are compared, not values, because bull, steer and heifer start with equal figures
    // and could not be told apart by them.
    for (const Case& c : cases)
        EXPECT_EQ(&Tables.GetItem(c.Sex, c.Age), &c.Item) << c.Sex << ", " << c.Age;
}

TEST_F(DressingOut, SettersKeepTheRangesChainedAndRefuseBadPercentages)
{
    TDressingOutItem& bull = Tables.Bull();
    // Neighbouring ranges share one bound, so setting the lower bound of range 3 also moves the
    // upper bound of range 2, and setting the upper bound of range 5 moves the lower bound of
    // range 6.
    bull.SetLwt1(3, 360);
    EXPECT_EQ(bull.Lwt2(2), 360);
    bull.SetLwt2(5, 600);
    EXPECT_EQ(bull.Lwt1(6), 600);
    bull.SetPct(2, 120);
    EXPECT_EQ(bull.Pct(2), 47) << "a percentage above 100 is refused";
    bull.SetPct(2, -1);
    EXPECT_EQ(bull.Pct(2), 47);
    // The limit of 100 is itself allowed.
    bull.SetPct(2, 100);
    EXPECT_EQ(bull.Pct(2), 100);
    // A label leaves out the missing side: range 1 shows only its upper bound and range 6 only its
    // lower one. Range 3 shows the edited 360 with the untouched 450.
    EXPECT_EQ(bull.RangeLabel(1), QStringLiteral("- 250 kg"));
    EXPECT_EQ(bull.RangeLabel(3), QStringLiteral("360 - 450 kg"));
    EXPECT_EQ(bull.RangeLabel(6), QStringLiteral("600 + kg"));
    EXPECT_GT(Owner.Notifications, 0) << "an edit is a change of the farm";
}

// The record of one item: weaning, six percentages, six lower and six upper
// bounds.
void WriteItem(TStream& S, float Weaning, const float (&Pct)[6], const int (&Lower)[6], const int (&Upper)[6])
{
    // One record is 1 + 6 + 6 + 6 = 19 values of four bytes, 76 bytes in all.
    S.WriteSingle(Weaning);
    for (float p : Pct)
        S.WriteSingle(p);
    for (int b : Lower)
        S.WriteInt32(b);
    for (int b : Upper)
        S.WriteInt32(b);
}

TEST_F(DressingOut, WritesElevenItemsInEverySaveMode)
{
    TStream expected;
    for (int code = 0; code < TDressingOut::ItemCount; ++code) {
        TDressingOutItem& item = Tables.Items(code);
        float pct[6];
        int lower[6];
        int upper[6];
        for (int r = 1; r <= 6; ++r) {
            pct[r - 1] = item.Pct(r);
            lower[r - 1] = item.Lwt1(r);
            upper[r - 1] = item.Lwt2(r);
        }
        WriteItem(expected, item.Weaning(), pct, lower, upper);
    }
    // Eleven records of 76 bytes and nothing else: the set writes no count or name ahead of them.
    EXPECT_EQ(expected.Size(), 11 * 76);
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream written;
        Tables.WriteStream(written);
        EXPECT_EQ(BytesOf(written), BytesOf(expected)) << "save mode " << mode;
    }
}

TEST_F(DressingOut, ReadsTheOlderLayouts)
{
    const float pct[6] = {10, 20, 30, 40, 50, 60};
    const int lower[6] = {0, 1, 2, 3, 4, 5};
    const int upper[6] = {1, 2, 3, 4, 5, 0};
    // Version 6332: eight items, the dairy items copied and the dairy cow's
    // percentages set to 43 to 48.
    TStream s;
    // The weaning percentage is 50 plus the item code, so a copied item reveals its source: 52
    // comes from code 2, 54 from code 4 and 55 from code 5.
    for (int code = 0; code < 8; ++code)
        WriteItem(s, 50 + code, pct, lower, upper);
    TDressingOut read;
    {
        TReadingVersionScope version(6332);
        read.ReadStream(s);
    }
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(read.DairyBull().Weaning(), 52) << "a copy of the bull";
    EXPECT_EQ(read.DairyHeifer().Weaning(), 54) << "a copy of the heifer";
    EXPECT_EQ(read.DairyCow().Weaning(), 55) << "a copy of the cow";
    for (int r = 1; r <= 6; ++r) {
        // The stored percentages are 10 to 60, so 43 to 48 can only have been put in by the
        // reader.
        EXPECT_EQ(read.DairyCow().Pct(r), 42 + r);
        EXPECT_EQ(read.DairyBull().Pct(r), pct[r - 1]);
    }

    // Version 6130: a name, then lamb, bull and hind percentages, lower and
    // upper bounds; the others are copies.
    TStream old;
    old.WriteString(QStringLiteral("Dressing"));
    // Each group is shifted by its number, percentages by 1 and bounds by 100, so a value read
    // back names its group. The cow's 11 is 10 + 1 from the bull, and the stag's 62 is 60 + 2 from
    // the hind.
    for (int item = 0; item < 3; ++item)
        for (float p : pct)
            old.WriteSingle(p + item);
    for (int item = 0; item < 3; ++item)
        for (int b : lower)
            old.WriteInt32(b + 100 * item);
    for (int item = 0; item < 3; ++item)
        for (int b : upper)
            old.WriteInt32(b + 100 * item);
    TDressingOut oldest;
    {
        TReadingVersionScope version(6130);
        oldest.ReadStream(old);
    }
    EXPECT_TRUE(old.AtEnd());
    EXPECT_EQ(oldest.Name(), QStringLiteral("Dressing"));
    EXPECT_EQ(oldest.Sheep().Pct(1), 10);
    EXPECT_EQ(oldest.Cow().Pct(1), 11);
    EXPECT_EQ(oldest.Stag().Pct(6), 62);
    EXPECT_EQ(oldest.DairyCow().Lwt1(2), 101);
    EXPECT_EQ(oldest.Stag().Lwt2(1), 201);
    EXPECT_EQ(oldest.Lamb().Weaning(), 46) << "weaning percentages are not stored";

    // The 18 percentages alone take 72 bytes, so a stream of 40 bytes must end before they are
    // complete.
    TStream cut(old.Data().left(40));
    TDressingOut damaged;
    TReadingVersionScope version(6130);
    EXPECT_THROW(damaged.ReadStream(cut), EFileFormatError);
}

TEST_F(DressingOut, APercentageNoEditCouldStoreIsRefusedAsDamage)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const int lower[6] = {0, 250, 350, 450, 550, 650};
    const int upper[6] = {250, 350, 450, 550, 650, 0};
    const struct
    {
        float Weaning;
        float Heaviest;
        const char* Refusal;
    } cases[] = {
        {46, 6e13f, "The file is damaged: a dressing-out percentage is 6e+13."},
        {46, -1, "The file is damaged: a dressing-out percentage is -1."},
        {46, 100.5f, "The file is damaged: a dressing-out percentage is 100.5."},
        // A value that is no number is not read: the default stays.
        {46, nan, ""},
        {inf, 55, "The file is damaged: a weaning dressing-out percentage is inf."},
        {250, 100, ""},
        {0, 0, ""},
    };
    for (const auto& c : cases) {
        TStream s;
        // Only the cow, code 5, carries the figures of the case, so a refusal can be traced to it.
        for (int code = 0; code < TDressingOut::ItemCount; ++code)
            WriteItem(s, code == 5 ? c.Weaning : 46, {44, 46, 47, 49, 50, code == 5 ? c.Heaviest : 52}, lower,
                      upper);
        TDressingOut read;
        QString refusal;
        try {
            read.ReadStream(s);
        } catch (const EFileFormatError& error) {
            refusal = error.Message();
        }
        // An empty text stands for a record that was read without an error.
        EXPECT_EQ(refusal, QString::fromLatin1(c.Refusal));
        if (refusal.isEmpty()) {
            EXPECT_EQ(read.Cow().Weaning(), c.Weaning) << "any weaning percentage a user typed";
        }
    }

    // The oldest layout, whose percentages are lamb's, bull's and hind's.
    TStream old;
    old.WriteString(QStringLiteral("Dressing"));
    // Percentages come in sixes for lamb, bull and hind, so index 10 is the bull's fifth. The 36
    // zeros after them are the lower and upper bounds of the three items.
    for (int i = 0; i < 18; ++i)
        old.WriteSingle(i == 10 ? 250.0f : 40.0f);
    for (int i = 0; i < 36; ++i)
        old.WriteInt32(0);
    TDressingOut oldest;
    {
        TReadingVersionScope version(6130);
        EXPECT_THROW(oldest.ReadStream(old), EFileFormatError);
    }

    // Cut anywhere or one byte changed anywhere: read or refused.
    TStream whole;
    Tables.WriteStream(whole);
    // The record has a fixed length, so a shorter image can never be complete and must be refused
    // at each length.
    for (qsizetype at = 0; at < whole.Size(); ++at) {
        TStream cut(whole.Data().left(at));
        TDressingOut read;
        EXPECT_THROW(read.ReadStream(cut), EFileFormatError) << at;
        // In the top byte of a four-byte float these patterns give huge numbers or no number at
        // all, and in other bytes small changes, so both outcomes are allowed. An exception of
        // another type is not caught and fails the test.
        for (const char value : {char(0xFF), char(0x7F), char(0x4F)}) {
            QByteArray bytes = whole.Data();
            bytes[at] = value;
            TStream changed(bytes);
            try {
                read.ReadStream(changed);
            } catch (const EFileFormatError&) {
            }
        }
    }
}

TEST_F(DressingOut, UndoRestoresEveryValue)
{
    TStream before;
    Tables.WriteStream(before);
    Tables.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    // The moment lies a second after the snapshot and a second before the edits, so undoing to it
    // must bring back the snapshot.
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(1);
    Tables.Lamb().SetWeaning(50);
    Tables.Bull().SetLwt1(2, 260);
    Tables.DairyCow().SetPct(6, 70);
    // Replaces a whole item at once, so undo is tried on a copy as well as on single setters.
    Tables.Hind().CopyFrom(Tables.Stag());
    Tables.Undo(moment);
    TStream after;
    Tables.WriteStream(after);
    EXPECT_EQ(BytesOf(after), BytesOf(before));
}

} // namespace
