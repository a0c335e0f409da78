/*
 * Checks how pasture types hold, derive, store and restore their monthly values. A type has two
 * sets of shares, controlled and uncontrolled, and three series of qualities; the stored record
 * carries green and dead, and stem is what they leave of 100. The list works on the fixture's
 * farm, whose calendar run tells the lookups by day how long a month is. PastureImage builds
 * records in the layout of a given version, and the reading and writing tests are measured against
 * it. The undo test compares the written bytes from before and after, so one check covers every
 * stored value.
 */
#include "pasture/Pasture.h"

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"

#include <gtest/gtest.h>

namespace {

class Pasture : public ::testing::Test
{
protected:
    // Declared before List, which is given its address: members are destroyed in reverse order, so
    // Farm outlives List.
    TFarm Farm;
    TPastureList List{&Farm};

    // A run of twelve months from the first month of Code.
    void SetRun(int Code)
    {
        // A code is the year times 100 plus the month: 201307 starts a run in July 2013 that ends
        // with June 2014.
        Farm.Cal()->Run().SetStart1Code(Code);
        Farm.Cal()->Run().SetCount(12);
    }
};

// The record of a pasture type as a file of Version holds it; every green
// share Green, every dead share Dead, qualities 10, 7 and 9.
TStream PastureImage(int Version, const QString& Name, float Green = 70, float Dead = 20)
{
    TStream s;
    // The layout turns on three versions: the id comes only after 6302, the second set of shares
    // from 5538 on, and 96 further bytes only before 5450. Stem is not written; with the default
    // arguments a reader must arrive at 100 - 70 - 20 = 10.
    if (Version > 6302)
        s.WriteInt32(99);
    s.WriteString(Name);
    for (int target = 0; target < (Version >= 5538 ? 2 : 1); ++target) {
        for (int m = 0; m < 12; ++m)
            s.WriteSingle(Green);
        for (int m = 0; m < 12; ++m)
            s.WriteSingle(Dead);
    }
    if (Version < 5450)
        for (int i = 0; i < 96; ++i)
            s.WriteByte(0xEE);
    for (const float quality : {10.0f, 7.0f, 9.0f})
        for (int m = 0; m < 12; ++m)
            s.WriteSingle(quality);
    s.WriteBoolean(true);
    return s;
}

TEST_F(Pasture, NewTypes)
{
    TPasture pasture;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(pasture.Controlled().Green(m), 65);
        EXPECT_EQ(pasture.UnControlled().Dead(m), 35);
        EXPECT_EQ(pasture.Controlled().Stem(m), 0);
        EXPECT_EQ(pasture.QualGreen(m), 0);
    }
    EXPECT_FALSE(pasture.System());
    EXPECT_EQ(pasture.Code(), QLatin1Char('Y'));
    EXPECT_EQ(List.AddItem()->Name(), "Pasture");
    EXPECT_EQ(List.AddItem()->Name(), "Pasture 2");
}

TEST_F(Pasture, WritesKeepTheSharesWhole)
{
    TPastureTarget target;
    target.SetGreen(1, 98);
    // A share stops at 95, which leaves at least 5 for dead, so the 98 is cut.
    EXPECT_EQ(target.Green(1), 95);
    EXPECT_EQ(target.Stem(1), 0);
    EXPECT_EQ(target.Dead(1), 5);

    target.SetStem(2, 100);
    // The share being written wins over the other one: stem at 95 pushes green from its initial 65
    // down to 0.
    EXPECT_EQ(target.Stem(2), 95);
    EXPECT_EQ(target.Dead(2), 5);
    EXPECT_EQ(target.Green(2), 0);

    target.SetGreen(3, 55);
    target.SetStem(3, 20);
    EXPECT_EQ(target.Green(3), 55);
    EXPECT_EQ(target.Dead(3), 25);
    // A negative stem counts as 0 and its former 20 goes back to dead, 25 + 20 = 45. A negative
    // green, tried below, is refused instead and the old value stays.
    target.SetStem(3, -3);
    EXPECT_EQ(target.Stem(3), 0);
    EXPECT_EQ(target.Dead(3), 45);

    TNotifyCounter owner;
    TPastureTarget watched(&owner);
    watched.SetGreen(4, -1);
    EXPECT_EQ(watched.Green(4), 65);
    EXPECT_EQ(owner.Notifications, 1) << "the views show the old value again";
}

TEST_F(Pasture, SharesByDayAcrossTheMonths)
{
    SetRun(201307);
    TPastureTarget& target = List.AddItem()->Controlled();
    target.SetGreen(8, 60);
    target.SetGreen(9, 80);
    target.SetGreen(10, 40);

    // A month's value holds at its middle, with straight lines between the middles. The last
    // argument takes the start of the day when true and its end when false.
    EXPECT_FLOAT_EQ(target.GreenByDay(9, 1, true), 70) << "halfway from August";
    EXPECT_FLOAT_EQ(target.GreenByDay(9, 15, false), 80) << "the middle of September's 30 days";
    EXPECT_FLOAT_EQ(target.GreenByDay(9, 30, false), 60) << "halfway to October";
    // Day 8 ends 8/30 into the month, before the middle, so September weighs 0.767 and August
    // 0.233: 61.33 + 14 = 75.33.
    EXPECT_FLOAT_EQ(target.GreenByDay(9, 8, false), 80 * (8.0f / 30 + 0.5f) + 60 * (0.5f - 8.0f / 30));

    target.SetStem(12, 30);
    EXPECT_FLOAT_EQ(target.StemByDay(1, 1, true), 15) << "December is before January";
    EXPECT_FLOAT_EQ(target.StemByDay(12, 31, false), 15) << "January is after December";

    // This run takes in February 2016, so the end of day 29 is the end of the month, halfway
    // between 80 and 40.
    SetRun(201507);
    target.SetGreen(2, 80);
    target.SetGreen(3, 40);
    EXPECT_FLOAT_EQ(target.GreenByDay(2, 29, false), 60) << "February of 2016 has 29 days";

    TPastureTarget alone;
    alone.SetGreen(2, 80);
    alone.SetGreen(3, 40);
    EXPECT_FLOAT_EQ(alone.GreenByDay(2, 28, false), 60) << "without a run, a common year";
}

TEST_F(Pasture, QualitiesAndTheControlledEnergy)
{
    TPasture pasture;
    pasture.Controlled().SetGreen(5, 60);
    pasture.Controlled().SetStem(5, 15);
    pasture.SetQualGreen(5, 11);
    pasture.SetQualDead(5, 7);
    pasture.SetQualStem(5, 9);
    EXPECT_EQ(pasture.Controlled().Dead(5), 25);
    // The qualities are weighted by the shares: (60 * 11 + 25 * 7 + 15 * 9) / 100 = 9.7.
    EXPECT_FLOAT_EQ(pasture.ControlledQualM(5), 9.7f);

    TNotifyCounter owner;
    TPasture watched(&owner);
    watched.SetQualGreen(1, 3);
    const int before = owner.Notifications;
    watched.SetQualGreen(1, -2);
    EXPECT_EQ(watched.QualGreen(1), 3);
    EXPECT_EQ(owner.Notifications, before + 1);
}

TEST_F(Pasture, DefaultTypes)
{
    // Loading replaces what the list holds: with this item kept there would be four types, not
    // three.
    List.AddItem();
    List.LoadDefaults();
    ASSERT_EQ(List.Count(), 3);
    EXPECT_EQ(List.Pasture(0)->Name(), "Low Quality");
    EXPECT_EQ(List.Pasture(1)->Name(), "Medium Quality");
    const TPasture& high = *List.Pasture(2);
    EXPECT_EQ(high.Name(), "High Quality");
    EXPECT_TRUE(high.System());
    EXPECT_TRUE(List.Pasture(2)->CanDelete()) << "a built-in type no block uses";

    const TPasture& low = *List.Pasture(0);
    EXPECT_EQ(low.Controlled().Green(1), 55);
    EXPECT_EQ(low.Controlled().Stem(1), 20);
    EXPECT_EQ(low.Controlled().Dead(1), 25);
    EXPECT_EQ(low.UnControlled().Green(12), 50);
    EXPECT_EQ(low.UnControlled().Stem(12), 25);
    EXPECT_EQ(high.Controlled().Green(7), 95);
    EXPECT_EQ(high.Controlled().Dead(7), 5);
    EXPECT_EQ(high.UnControlled().Stem(11), 15);
    for (int m = 1; m <= 12; ++m)
        for (const TPasture* type : {List.Pasture(0), List.Pasture(1), List.Pasture(2)}) {
            EXPECT_EQ(type->QualGreen(m), low.QualGreen(m)) << "one set of qualities";
            EXPECT_GE(type->Controlled().Dead(m), 5);
        }
    EXPECT_FLOAT_EQ(low.QualGreen(9), 11.3f);
    EXPECT_FLOAT_EQ(low.QualDead(6), 5.4f);
    EXPECT_FLOAT_EQ(low.QualStem(12), 9.4f);
}

TEST_F(Pasture, DairyTypes)
{
    List.LoadDairyDefaults();
    ASSERT_EQ(List.Count(), 4);
    QStringList names;
    for (int i = 0; i < List.Count(); ++i)
        names << List.Pasture(i)->Name();
    EXPECT_EQ(names, (QStringList{"Irrigated", "North Island", "South Island", "Kikuyu"}));
    const TPasture& irrigated = *List.Pasture(0);
    EXPECT_EQ(irrigated.Controlled().Green(1), 70) << "the make-up of High Quality";
    EXPECT_FLOAT_EQ(irrigated.QualGreen(7), 13);
    const TPasture& kikuyu = *List.Pasture(3);
    EXPECT_EQ(kikuyu.Controlled().Green(3), 70);
    EXPECT_EQ(kikuyu.Controlled().Stem(12), 25);
    EXPECT_FLOAT_EQ(kikuyu.QualStem(9), 1.3f);
    EXPECT_FLOAT_EQ(kikuyu.QualGreen(9), 12.01f);
    EXPECT_FLOAT_EQ(List.Pasture(2)->QualDead(9), 8.7f);
}

TEST_F(Pasture, RecordOfTheCurrentLayoutInEverySaveMode)
{
    TStream source = PastureImage(CurrentFileVersion, "Mine");
    TPasture* pasture = List.AddItem();
    pasture->ReadStream(source);
    EXPECT_TRUE(source.AtEnd());
    EXPECT_EQ(pasture->UniqueID(), 99);
    EXPECT_EQ(pasture->Name(), "Mine");
    EXPECT_EQ(pasture->UnControlled().Stem(4), 10);
    EXPECT_EQ(pasture->QualDead(12), 7);
    EXPECT_TRUE(pasture->System());
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        pasture->WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), BytesOf(PastureImage(CurrentFileVersion, "Mine"))) << mode;
    }
}

TEST_F(Pasture, OlderLayouts)
{
    struct Case
    {
        int Version;
        const char* Name;
        float UncontrolledGreenInJanuary;
        float UncontrolledStemInJanuary;
    };
    // Before 5538 a file holds one set of shares, and the uncontrolled ones are chosen by the
    // name. "High" wins over "Low" when both occur, and case counts: "high country" is left with a
    // new type's 65 and 0.
    for (const Case& c :
         {Case{6302, "Mine", 70, 10}, Case{5538, "High country", 70, 10}, Case{5537, "High country", 55, 20},
          Case{5537, "Low to High", 55, 20}, Case{5537, "Medium", 40, 35}, Case{5537, "high country", 65, 0},
          Case{5449, "Low flats", 40, 30}}) {
        TStream stream = PastureImage(c.Version, c.Name);
        TReadingVersionScope version(static_cast<std::int16_t>(c.Version));
        TPasture pasture;
        // These versions store no id, so reading must leave the one drawn at construction.
        const std::int32_t drawn = pasture.UniqueID();
        pasture.ReadStream(stream);
        EXPECT_TRUE(stream.AtEnd()) << c.Version;
        EXPECT_EQ(pasture.UniqueID(), drawn);
        EXPECT_EQ(pasture.Controlled().Green(6), 70);
        EXPECT_EQ(pasture.UnControlled().Green(1), c.UncontrolledGreenInJanuary) << c.Version << c.Name;
        EXPECT_EQ(pasture.UnControlled().Stem(1), c.UncontrolledStemInJanuary) << c.Version << c.Name;
        EXPECT_EQ(pasture.QualStem(3), 9);
        EXPECT_TRUE(pasture.System());
    }
}

TEST_F(Pasture, ShortRecordsAreRefused)
{
    TStream cut = PastureImage(CurrentFileVersion, "Mine");
    // The 84 singles of a current record alone take 336 bytes, so 200 bytes end before the
    // qualities do.
    cut = TStream(cut.Data().left(200));
    TPasture pasture;
    EXPECT_THROW(pasture.ReadStream(cut), EFileFormatError);
    TStream list = StreamOf({2, 0, 0, 0, 1, 2, 3, 4, 5, 6});
    EXPECT_THROW(List.ReadStream(list), EFileFormatError);
}

TEST_F(Pasture, UndoRestoresEveryValue)
{
    TManualClock clock;
    List.LoadDefaults();
    // This reference is used again after Undo, so undoing has to restore the same object and not
    // put a new one in its place.
    TPasture& pasture = *List.Pasture(1);
    TStream before;
    pasture.WriteStream(before);
    clock.AdvanceSeconds(1);
    // The snapshot is taken at this moment and the edits come a second later, so going back to it
    // must drop them all.
    const TDateTime moment = clock.Value();
    List.SaveSnapshot();
    clock.AdvanceSeconds(1);

    pasture.SetName("Changed");
    pasture.SetSystem(false);
    pasture.Controlled().SetGreen(2, 10);
    pasture.UnControlled().SetStem(7, 50);
    pasture.SetQualGreen(3, 1);
    pasture.SetQualDead(4, 2);
    pasture.SetQualStem(5, 3);
    List.Undo(moment);

    TStream after;
    pasture.WriteStream(after);
    EXPECT_EQ(after.Data(), before.Data());
}

} // namespace
