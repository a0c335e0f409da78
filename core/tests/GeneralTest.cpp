/*
 * Checks the general settings of a farm: their defaults, their stream record in the current and
 * older layouts, and the effects that setting them has on the rest of the farm. Old records are
 * built by hand, one field at a time, and read under a version scope, after which the stream must
 * be used up. Much of what a record holds lands outside the settings object, in the farm's name
 * and its calendar, so the tests look there too.
 */
#include "core/farm/General.h"

#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "core/tests/TestObjects.h"

#include <gtest/gtest.h>

namespace {

class General : public ::testing::Test
{
protected:
    // Declared before the farm so that it is constructed first and destroyed last, and covers the
    // farm's whole life.
    TTempSettings Settings;
    TFarm Farm;
    // Refers to the farm's own settings, so Farm must stay declared above it.
    TGeneral& Subject = Farm.General();

    // A general settings record of an older version, field by field.
    struct TOldRecord
    {
        int Version;
        TStream Stream;
        explicit TOldRecord(int AVersion) : Version(AVersion)
        {
            Stream.WriteString("General"); // the store object's name
        }
    };
    // Reads the record as a file of its version would be read. The check for the end of the stream
    // catches a field skipped or read at the wrong width, even where the values looked at happen
    // to be right.
    void Read(TOldRecord& Record)
    {
        TReadingVersionScope version(static_cast<std::int16_t>(Record.Version));
        Subject.ReadStream(Record.Stream);
        EXPECT_TRUE(Record.Stream.AtEnd()) << Record.Version;
    }
};

TEST_F(General, DefaultsAndTheCurrentLayout)
{
    EXPECT_TRUE(Subject.AutoRun());
    EXPECT_FALSE(Subject.LongTerm());
    EXPECT_EQ(Subject.PriceIndex(), 0);
    // Thirteen entries, 0 to 12, for each of the two ranges; they make up the 26 ranges in the
    // size below.
    for (int m = 0; m <= 12; ++m)
        EXPECT_EQ(Subject.NewRangeAbove(m) + Subject.NewRangeBelow(m), 400);
    EXPECT_THROW(Subject.NewRangeAbove(13), std::out_of_range);
    EXPECT_TRUE(Subject.Cover().ShowTarget() && Subject.Cover().ShowActual());
    EXPECT_TRUE(Subject.Vantoro().ShowLand());
    EXPECT_FALSE(Subject.Vantoro().ShowFeeds());

    Farm.SetName("Hill");
    Subject.SetRuveloID("R-1");
    Subject.SetPriceIndex(2);
    Subject.SetNewRangeAbove(3, 150);
    Subject.Cover().SetShowRange(false);
    TStream stream;
    Subject.WriteStream(stream);
    // name, id, farm name, index, long-term, auto-run, 26 ranges, 4 + 4 flags
    EXPECT_EQ(stream.Size(), 4 + 4 + 3 + 4 + 4 + 4 + 1 + 1 + 26 * 4 + 4 + 4);

    TFarm other;
    // No version scope is in force here, so the record is read in the current layout.
    other.General().ReadStream(stream);
    EXPECT_EQ(other.Name(), "Hill") << "the record carries the farm's name";
    EXPECT_EQ(other.General().RuveloID(), "R-1");
    EXPECT_EQ(other.General().PriceIndex(), 2);
    EXPECT_EQ(other.General().NewRangeAbove(3), 150);
    EXPECT_FALSE(other.General().Cover().ShowRange());
}

TEST_F(General, Version5500ReadsAutoRunTrueAndDefaultRanges)
{
    // This layout has no year, id, auto-run flag or ranges. What the record lacks has to come out
    // as a fixed value: auto-run true, target covers 0 and no current month.
    TOldRecord record(5500);
    record.Stream.WriteInt32(7); // run start month
    record.Stream.WriteString("Old farm");
    record.Stream.WriteInt32(1);      // price index
    record.Stream.WriteBoolean(true); // long term
    Read(record);
    EXPECT_TRUE(Subject.AutoRun()) << "older files read false, then every file reads true";
    EXPECT_TRUE(Subject.LongTerm());
    EXPECT_EQ(Farm.Name(), "Old farm");
    EXPECT_EQ(Farm.Cal()->Run().Start1Month(), 7);
    EXPECT_EQ(Farm.Cal()->Current1Code(), 0);
    EXPECT_EQ(Subject.TargetEndCoverM(6), 0);
}

TEST_F(General, Version6000TakesEveryOtherHalfMonthOfTheOldRanges)
{
    TOldRecord record(6000);
    record.Stream.WriteInt32(7);
    record.Stream.WriteInt32(2011);
    record.Stream.WriteString("R-9");
    record.Stream.WriteString("Hill");
    record.Stream.WriteInt32(0);
    record.Stream.WriteBoolean(false);
    record.Stream.WriteBoolean(false); // auto-run, overridden
    record.Stream.WriteByte(0);        // the skipped byte
    // Each array holds 24 half-months, and the value written is its own position, so a result
    // shows which half it came from. Month 3 takes its ranges from half 6, giving 6 and 106. Its
    // start cover comes from half 5 (1005) and its end cover from half 6 (2006).
    for (int half = 1; half <= 24; ++half)
        record.Stream.WriteSingle(static_cast<float>(half)); // range above
    for (int half = 1; half <= 24; ++half)
        record.Stream.WriteSingle(static_cast<float>(100 + half)); // range below
    for (int half = 1; half <= 24; ++half)
        record.Stream.WriteSingle(1000.0f + half); // target start cover
    for (int half = 1; half <= 24; ++half)
        record.Stream.WriteSingle(2000.0f + half); // target end cover
    record.Stream.WriteInt32(9);                   // current month: September
    // Set before the read, because the old arrays have nothing for index 0 and a changed value
    // shows whether the read touches it.
    Subject.SetNewRangeAbove(0, 77);
    Read(record);
    EXPECT_EQ(Subject.RuveloID(), "R-9");
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(Subject.NewRangeAbove(i), 2 * i);
        EXPECT_EQ(Subject.NewRangeBelow(i), 100 + 2 * i);
    }
    EXPECT_EQ(Subject.NewRangeAbove(0), 77) << "index 0 keeps its value";
    EXPECT_EQ(Subject.TargetStartCoverM(3), 1005);
    EXPECT_EQ(Subject.TargetEndCoverM(3), 2006);
    // Codes are year * 100 + month, so July 2011 is 201107.
    EXPECT_EQ(Farm.Cal()->Run().Start1Code(), 201107);
    EXPECT_EQ(Farm.Cal()->Run().Count(), 12);
    // September of the run, then a month back for files before 6109;
    // without a Plan/Actual pair there is no current month at all.
    Farm.Cal()->SetCurrentIsNull(false);
    EXPECT_EQ(Farm.Cal()->Current1Code(), 201108);
}

TEST_F(General, Version5560GetsRangesOf200)
{
    TOldRecord record(5560);
    record.Stream.WriteInt32(7);
    record.Stream.WriteString("Hill");
    record.Stream.WriteInt32(0);
    record.Stream.WriteBoolean(false);
    record.Stream.WriteBoolean(true);
    record.Stream.WriteByte(0);
    // These values must be consumed to reach the end of the record, but none of them appears in
    // the ranges, which are 200 at every index.
    for (int half = 1; half <= 24; ++half)
        record.Stream.WriteSingle(50);
    record.Stream.WriteInt32(0); // no current month
    Read(record);
    for (int m = 0; m <= 12; ++m)
        EXPECT_EQ(Subject.NewRangeAbove(m), 200);
}

TEST_F(General, ADamagedStartMonthIsRefused)
{
    TOldRecord record(6000);
    record.Stream.WriteInt32(13);
    // The exception leaves Read before its check for the end of the stream, so the record can stop
    // after the bad month.
    EXPECT_THROW(Read(record), EFileFormatError);
}

TEST_F(General, SwitchingToLongTermAndBackWarnsOnce)
{
    TRecordingUserInterface ui;
    // Gives the farm its Plan/Actual pair, without which there would be no current month to lose
    // and regain.
    Farm.Plans().Normalise(true);
    Subject.SetLongTerm(true);
    EXPECT_TRUE(Farm.Cal()->CurrentIsNull());
    Subject.SetLongTerm(false);
    ASSERT_EQ(ui.Entries.size(), 1u);
    EXPECT_EQ(ui.Entries[0].Text,
              "Switching from Short-Term to Long-Term and back may have caused changes\rto "
              "the initial cover, and to mating numbers.\r\r(You can use Undo to revert any "
              "such changes.)");
    EXPECT_EQ(ui.Entries[0].Kind, mkWarning);
    EXPECT_FALSE(Farm.Cal()->CurrentIsNull()) << "a Plan/Actual pair has a current month";

    Subject.SetLongTerm(true);
    TStream stream;
    Subject.WriteStream(stream);
    Subject.ReadStream(stream); // a read forgets the switch
    // The record was written while long-term, so the farm is still long-term here and this is a
    // real switch back. The count staying at 1 also shows that going to long-term does not warn.
    Subject.SetLongTerm(false);
    EXPECT_EQ(ui.Entries.size(), 1u);
}

TEST_F(General, PriceIndexTouchesOnlyWhenItChanges)
{
    TPlan* plan = Farm.Plans().AddItem();
    // Marked intact by hand so that a later false can only come from the price index. Setting 0
    // repeats the default and must leave the cache alone; 1 is a change and must invalidate it.
    plan->DenomAreaCache().SetIntact(true);
    Subject.SetPriceIndex(0);
    EXPECT_TRUE(plan->DenomAreaCache().Intact());
    Subject.SetPriceIndex(1);
    EXPECT_FALSE(plan->DenomAreaCache().Intact());
}

TEST_F(General, LastUsedFileNameMovesTheRootsFolder)
{
    // Uses a root of its own, since the folder is kept there and not in the farm. The folder keeps
    // its trailing slash, and remembering a file name does not count as an unsaved change.
    TFarmData root;
    TFarm* farm = root.AddFarm();
    farm->SetSaved(true);
    farm->General().SetLastUsedFileName("/data/farms/Hill.rvl");
    EXPECT_EQ(root.LastUsedDir(), "/data/farms/");
    EXPECT_TRUE(farm->Saved());
    EXPECT_EQ(farm->General().LastUsedFileName(), "/data/farms/Hill.rvl");
}

} // namespace
