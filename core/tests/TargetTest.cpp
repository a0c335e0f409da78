/*
 * Builds a cover target with an allowance above and below it, on a farm whose run is the twelve
 * months 201307 to 201406, and checks its month values, its records and how it follows changes of
 * the run. The fixture sets the run first because old records and extension place their values by
 * the run's months. Months are coded as year times 100 plus month, and a month without a value
 * reads as 0.
 */
#include "core/farm/Target.h"

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/TestObjects.h"

#include <gtest/gtest.h>

namespace {

class Target : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Farm.Cal()->Run().SetStart1Code(201307);
        Farm.Cal()->Run().SetCount(12);
    }

    TFarm Farm;
    TTarget Cover{&Farm};
};

TEST_F(Target, LinesAboveAndBelow)
{
    Cover.SetTargetCover(201309, 1200);
    Cover.SetRangeBelow(201309, 1500);
    Cover.SetRangeAbove(201309, 300);
    // The limits are the target less the allowance below and plus the allowance above: 1200 - 1500
    // stops at 0, 1200 + 300 gives 1500, and the later 200 below gives 1000.
    EXPECT_EQ(Cover.MinCover(201309), 0);
    EXPECT_EQ(Cover.MaxCover(201309), 1500);
    Cover.SetRangeBelow(201309, 200);
    EXPECT_EQ(Cover.MinCover(201309), 1000);
    EXPECT_EQ(Cover.TargetCover1(201309, 3), 1200) << "a month's target is its end";
    EXPECT_EQ(Cover.XmlTargetCover().DataType(), dtEndPoint);
}

TEST_F(Target, RecordOfTheCurrentLayoutInEverySaveMode)
{
    Cover.SetTargetCover(201307, 2000);
    Cover.SetRangeBelow(201307, 100);
    Cover.SetRangeAbove(201308, 50);
    TStream expected;
    // The three series follow one another without a header: target, below, above. One entry is a
    // count, a month code, a zero and the value, so a series takes 16 bytes and the record 48.
    for (const auto& [code, value] :
         std::vector<std::pair<int, float>>{{201307, 2000}, {201307, 100}, {201308, 50}}) {
        expected.WriteInt32(1);
        expected.WriteInt32(code);
        expected.WriteInt32(0);
        expected.WriteSingle(value);
    }
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        Cover.WriteStream(stream);
        EXPECT_EQ(stream.Data(), expected.Data()) << mode;
    }
    TTarget copy(&Farm);
    copy.ReadStream(expected);
    EXPECT_EQ(copy.TargetCover(201307), 2000);
    EXPECT_EQ(copy.RangeBelow(201307), 100);
    EXPECT_EQ(copy.RangeAbove(201308), 50);
}

TEST_F(Target, OlderFilesHoldThirteenPoints)
{
    TStream stream;
    // Old records interleave the three values point by point and carry no count or month codes, so
    // the reader has to take exactly 13 * 12 = 156 bytes.
    for (int point = 0; point <= 12; ++point) {
        stream.WriteSingle(static_cast<float>(point)); // above
        stream.WriteSingle(static_cast<float>(100 + point));
        stream.WriteSingle(static_cast<float>(1000 + point));
    }
    // A marker after the points: reading it back whole shows that the reader stopped on the right
    // byte.
    stream.WriteInt32(0x7E7E7E7E);
    TReadingVersionScope version(6130);
    Cover.ReadStream(stream);
    EXPECT_EQ(stream.ReadInt32(), 0x7E7E7E7E);
    EXPECT_EQ(Cover.TargetCover(201306), 1000) << "point 0 is the month before the run";
    EXPECT_EQ(Cover.RangeBelow(201306), 100);
    // Points 1 to 12 are calendar months placed within the run: point 7 is July 2013, its first
    // month, and point 6 is June 2014, its last.
    EXPECT_EQ(Cover.TargetCover(201401), 1001) << "January of the run";
    EXPECT_EQ(Cover.TargetCover(201307), 1007);
    EXPECT_EQ(Cover.RangeAbove(201406), 6);
    EXPECT_EQ(Cover.XmlTargetCover().ValidCount(), 13);

    TStream again = stream;
    again.SetPosition(0);
    TTarget alone;
    alone.ReadStream(again);
    EXPECT_EQ(again.ReadInt32(), 0x7E7E7E7E) << "outside a farm the points are read past";
}

TEST_F(Target, DropExtendAndMove)
{
    // After December the step is 89: 201312 + 89 = 201401.
    for (int code = 201306; code <= 201406; code = code % 100 == 12 ? code + 89 : code + 1)
        Cover.SetTargetCover(code, static_cast<float>(code % 100) * 100);
    Cover.DropBefore(201308);
    EXPECT_EQ(Cover.TargetCover(201306), 0);
    EXPECT_EQ(Cover.TargetCover(201307), 700) << "the starting point of a run from August stays";
    Cover.DropAfter(201405);
    EXPECT_EQ(Cover.TargetCover(201406), 0);
    EXPECT_EQ(Cover.TargetCover(201405), 500);

    Cover.SetRangeAbove(201309, 40);
    Cover.SetExtendTemplate(&Cover);
    Farm.Cal()->Run().SetCount(24);
    // The run now has 24 months, and those after the first 12 take the template's values of a year
    // before. The target is its own template here.
    Cover.Extend(12);
    EXPECT_EQ(Cover.TargetCover(201409), 900) << "September a year earlier";
    EXPECT_EQ(Cover.RangeAbove(201409), 40);
    EXPECT_EQ(Cover.TargetCover(201506), 0) << "June of 2014 was dropped";

    Cover.MoveYear(1);
    EXPECT_EQ(Cover.TargetCover(201509), 900);
    Cover.Clear();
    EXPECT_EQ(Cover.XmlTargetCover().ValidCount(), 0);

    TTarget plain(&Farm);
    plain.Extend(12);
    EXPECT_EQ(plain.XmlTargetCover().ValidCount(), 0) << "no template";
}

TEST_F(Target, UndoRestoresEveryValue)
{
    TManualClock clock;
    Cover.SetTargetCover(201307, 2000);
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    // The snapshot is taken at the moment itself and the edits come a second later, so undoing to
    // that moment drops all three.
    Cover.SaveSnapshot();
    clock.AdvanceSeconds(1);
    Cover.SetTargetCover(201307, 2500);
    Cover.SetRangeAbove(201308, 10);
    Cover.SetRangeBelow(201309, 20);
    Cover.Undo(moment);
    EXPECT_EQ(Cover.TargetCover(201307), 2000);
    EXPECT_EQ(Cover.RangeAbove(201308), 0);
    EXPECT_EQ(Cover.RangeBelow(201309), 0);
}

TEST_F(Target, DamagedMonthIsRefused)
{
    TStream stream;
    stream.WriteInt32(1);
    stream.WriteInt32(201313);
    stream.WriteInt32(0);
    stream.WriteSingle(1);
    EXPECT_THROW(Cover.ReadStream(stream), EFileFormatError);
}

} // namespace
