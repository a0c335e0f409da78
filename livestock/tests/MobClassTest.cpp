/*
 * Checks TMobClass, which joins a dam breed, a sire breed, a sex, a category and a breeding flag,
 * and derives weights, scalers and text from them. Several tests set the first three with Set and
 * compare the derived figures with worked values; others follow a change up to the owner, back
 * through a snapshot, or out to a byte stream and in again. Each test gets a new fixture, so the
 * owner's counters start at zero and the expected counts depend on the order of that test's own
 * changes.
 */
#include "livestock/MobClass.h"

#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Stands in for the mob: counts the notifications and the requests to forget
// its mature weights.
class TOwnerMob : public TNotifyCounter, public IMobClassOwner
{
public:
    int Touches = 0;
    void TouchMatureLwts() override { ++Touches; }
};

class MobClass : public ::testing::Test
{
protected:
    TManualClock Clock;
    // Declared before Class, which is given its address: members are destroyed in reverse order,
    // so the owner outlives the class.
    TOwnerMob Mob;
    TMobClass Class{&Mob};

    void Set(TBreedType Dam, TBreedType Sire, TSexType Sex)
    {
        Class.DamBreed()->SetBreed(Dam);
        Class.SireBreed()->SetBreed(Sire);
        Class.Sex()->SetSex(Sex);
    }
};

TEST_F(MobClass, StartsAsAPureRomneyEweFlockNotBreeding)
{
    EXPECT_EQ(Class.DamBreed()->Breed(), brRomney);
    EXPECT_EQ(Class.SireBreed()->Breed(), brRomney);
    EXPECT_EQ(Class.Sex()->Sex(), sxEwe);
    EXPECT_EQ(Class.Category(), tcFlock);
    EXPECT_FALSE(Class.IsBreeding());
    // The parent link is the way a change in a breed or the sex climbs to the class, and from
    // there to the owner.
    EXPECT_EQ(Class.DamBreed()->Parent(), &Class);
    EXPECT_EQ(Class.Sex()->Parent(), &Class);
}

TEST_F(MobClass, MatureWeightsAreSinglePrecisionWithHybridVigourForCrossbredSheep)
{
    struct TCase
    {
        TBreedType Dam;
        TBreedType Sire;
        TSexType Sex;
        // Compared exactly, so the literals hold the single-precision result. Taking the vigour
        // factor as a double 1.05 would give 94.5 for the first case and fail.
        float Expected;
        // The weight of the same cross as females, equal to Expected where the sex is female. For
        // the mixed Romney and Texel sheep it is (80 + 90) x 1.05 / 2 = 89.25, while the Texel
        // ram's own 117 is 1.3 x 90.
        float FemaleExpected;
    };
    const TCase cases[] = {
        // (80 + 100) x 1.05f / 2 in floats, just below 94.5
        {brRomney, brSuffolk, sxEwe, 94.499992370605469f, 94.499992370605469f},
        {brRomney, brRomney, sxEwe, 80, 80},
        // (742.8571 + 785.7143) / 2: no vigour for cattle
        {brHereford, brAngus, sxHeifer, 764.28570556640625f, 764.28570556640625f},
        {brTexel, brTexel, sxRam, 117, 90},
        {brRomney, brRomney, sxWether, 92, 80},
        {brHereford, brHereford, sxBull, 1100, 785.71429443359375f},
        {brHereford, brHereford, sxSteer, 880, 785.71429443359375f},
        {brRedDeer, brRedDeer, sxStag, 260, 130},
        // ((80 + 104) / 2 + (90 + 117) / 2) x 1.05f / 2
        {brRomney, brTexel, sxMixedSheep, 102.63749694824219f, 89.25f},
        // a crossbred deer has no vigour
        {brRedDeer, brWapiti, sxHind, 150, 150},
    };
    for (const TCase& c : cases) {
        Set(c.Dam, c.Sire, c.Sex);
        SCOPED_TRACE(Class.BreedAsString().toStdString() + " " + Class.Sex()->Name().toStdString());
        EXPECT_EQ(Class.MatureWtUnadjusted(), c.Expected);
        EXPECT_FLOAT_EQ(Class.MatureWtFemaleUnadjusted(), c.FemaleExpected);
    }
}

TEST_F(MobClass, BreedTextScalersAndDairy)
{
    Set(brRomney, brSuffolk, sxEwe);
    // The sire is named first, and both breeds are shortened; with Friesian on both sides, as
    // below, the text is the one name in full.
    EXPECT_EQ(Class.BreedAsString(), QStringLiteral("Suff x Rom"));
    EXPECT_EQ(Class.FleeceScaler(), (1.04f + 0.6f) / 2);
    EXPECT_FLOAT_EQ(Class.FleeceScaler(), 0.82f);
    EXPECT_FLOAT_EQ(Class.LambPctScaler(), 0.96f);
    EXPECT_FALSE(Class.IsDairy());

    Set(brFriesian, brFriesian, sxSteer);
    EXPECT_EQ(Class.BreedAsString(), QStringLiteral("Friesian"));
    // Only the dam changes here, so the sire is still Friesian. The last case puts the dairy cross
    // on the sire's side with an Angus dam, so one dairy parent is enough.
    Class.DamBreed()->SetBreed(brDairyCross);
    EXPECT_TRUE(Class.IsDairy());
    Set(brAngus, brDairyCross, sxSteer);
    EXPECT_TRUE(Class.IsDairy());
}

TEST_F(MobClass, IsLikeComparesTheKindsOfSex)
{
    struct TCase
    {
        TSexType This;
        TSexType Other;
        bool Like;
    };
    // Species does not matter, as the ewe and the heifer show. A mixed sex is like either side, a
    // wether goes with the rams, and a female is unlike a male.
    const TCase cases[] = {
        {sxEwe, sxMixedSheep, true}, {sxEwe, sxWether, false},     {sxWether, sxRam, true},
        {sxMixedSheep, sxEwe, true}, {sxMixedDeer, sxStag, true},  {sxRam, sxEwe, false},
        {sxEwe, sxHeifer, true},     {sxSteer, sxMixedBeef, true}, {sxHind, sxStag, false},
    };
    TOwnerMob otherMob;
    TMobClass other(&otherMob);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.This) << " like " << int(c.Other));
        Class.Sex()->SetSex(c.This);
        other.Sex()->SetSex(c.Other);
        EXPECT_EQ(Class.IsLike(other), c.Like);
    }
}

TEST_F(MobClass, DefaultCategoryFollowsTheSpeciesAndClearsBreeding)
{
    struct TCase
    {
        TBreedType Dam;
        TBreedType Sire;
        TSexType Sex;
        TTarnwickCategory Expected;
    };
    // One Wapiti parent on either side is enough for tcWapiti, while brRedxWap on both sides gives
    // tcRed.
    const TCase cases[] = {
        {brRomney, brRomney, sxWether, tcFlock},
        {brAngus, brHereford, sxSteer, tcBeef},
        {brRedDeer, brRedDeer, sxHind, tcRed},
        {brRedDeer, brWapiti, sxHind, tcWapiti},
        {brWapiti, brRedDeer, sxStag, tcWapiti},
        {brRedxWap, brRedxWap, sxStag, tcRed},
        {brFriesian1, brFriesian1, sxDairyBull, tcOther}, // dairy keeps what it had
    };
    for (const TCase& c : cases) {
        Set(c.Dam, c.Sire, c.Sex);
        // Both values are set afresh for each case because one Class serves the whole table. In
        // the dairy case tcOther comes through as it was, yet the breeding flag is still cleared.
        Class.SetCategory(tcOther);
        Class.SetIsBreeding(true);
        Class.SetDefaultCategory();
        EXPECT_EQ(Class.Category(), c.Expected);
        EXPECT_FALSE(Class.IsBreeding());
    }
}

TEST_F(MobClass, AChangeClimbsToTheMobAndMakesItForgetItsMatureWeights)
{
    Class.SireBreed()->SetBreed(brTexel);
    EXPECT_EQ(Mob.Notifications, 1);
    EXPECT_EQ(Mob.Touches, 1);
    Class.SetIsBreeding(true);
    EXPECT_EQ(Mob.Touches, 2);

    {
        // Suppression holds back the notification but not the touch: over the three changes
        // notifications go 1, 2, 2 and touches 1, 2, 3. The counts are read after the scope has
        // closed, so they also show that nothing is sent late.
        TSuppressScope suppressed(Class);
        Class.SetCategory(tcExotic);
    }
    EXPECT_EQ(Mob.Notifications, 2);
    EXPECT_EQ(Mob.Touches, 3) << "the weights depend on the class even while nothing is notified";
}

TEST(MobClassOwner, AnOwnerThatIsNotAMobIsAnError)
{
    TNotifyCounter notAMob;
    TMobClass misplaced(&notAMob);
    // The owner's type matters only when a change reaches it: building the class with this owner
    // succeeds, and the setter throws. With no owner, as below, there is nothing to convert and
    // the change goes through.
    EXPECT_THROW(misplaced.Sex()->SetSex(sxRam), std::bad_cast);

    TMobClass free;
    EXPECT_NO_THROW(free.Sex()->SetSex(sxRam));
}

TEST_F(MobClass, SnapshotAndUndoCoverAllFiveParts)
{
    Class.SaveSnapshot();
    // The time is noted after the snapshot, and the clock moves on before the changes, so
    // Undo(before) asks for the state the snapshot holds.
    const TDateTime before = Clock.Value();
    Clock.AdvanceSeconds(1);
    Set(brCheviot, brTexel, sxMixedSheep);
    Class.SetCategory(tcExotic);
    Class.SetIsBreeding(true);
    Class.Undo(before);
    EXPECT_EQ(Class.DamBreed()->Breed(), brRomney);
    EXPECT_EQ(Class.SireBreed()->Breed(), brRomney);
    EXPECT_EQ(Class.Sex()->Sex(), sxEwe);
    EXPECT_EQ(Class.Category(), tcFlock);
    EXPECT_FALSE(Class.IsBreeding());

    Class.SaveSnapshot();
    Set(brCheviot, brTexel, sxMixedSheep);
    // Purging up to a time later than the clock drops the snapshot just saved, so the same Undo
    // that worked above now leaves the Cheviot in place.
    Class.Purge(Clock.Value() + 1);
    Class.Undo(before);
    EXPECT_EQ(Class.DamBreed()->Breed(), brCheviot) << "purged history is gone";
}

TEST_F(MobClass, StreamsFiveBytesInOrder)
{
    Set(brRedDeer, brWapiti, sxStag);
    Class.SetCategory(tcWapiti);
    Class.SetIsBreeding(true);
    TStream out;
    Class.WriteStream(out);
    // Dam, sire, sex, category, then the flag as 1. The first three have to stay in front, because
    // a file read as version 6131 ends its class after them.
    EXPECT_EQ(BytesOf(out), (std::vector<int>{brRedDeer, brWapiti, sxStag, tcWapiti, 1}));

    TOwnerMob otherMob;
    TMobClass copy(&otherMob);
    copy.ReadStream(out);
    EXPECT_TRUE(out.AtEnd());
    EXPECT_EQ(copy.SireBreed()->Breed(), brWapiti);
    EXPECT_EQ(copy.Sex()->Sex(), sxStag);
    EXPECT_EQ(copy.Category(), tcWapiti);
    EXPECT_TRUE(copy.IsBreeding());
}

TEST_F(MobClass, OlderFilesEndAfterTheSexAndGetTheDefaultCategory)
{
    // Set beforehand so that the false below can only come from the reading. When the file has no
    // category or flag, ReadStream fills in the default category and clears the flag.
    Class.SetIsBreeding(true);
    TStream in = StreamOf({brRedDeer, brWapiti, sxHind, 99});
    {
        // The version holds while this object lives, so the read has to sit inside the braces.
        TReadingVersionScope version(6131);
        Class.ReadStream(in);
    }
    EXPECT_EQ(in.BytesLeft(), 1) << "nothing read past the sex";
    EXPECT_EQ(Class.Category(), tcWapiti);
    EXPECT_FALSE(Class.IsBreeding());

    // The default for Angus steers is tcBeef, so finding tcOther afterwards shows that the byte in
    // the file was used.
    TStream newer = StreamOf({brAngus, brAngus, sxSteer, tcOther, 1});
    {
        TReadingVersionScope version(6132);
        Class.ReadStream(newer);
    }
    EXPECT_EQ(Class.Category(), tcOther);
    EXPECT_TRUE(Class.IsBreeding());
}

TEST_F(MobClass, AnOrdinalOutsideItsTableIsRefusedAsADamagedFile)
{
    // Each row spoils one byte and leaves the others valid, so the error can only come from that
    // byte. A count is one past the last ordinal, the smallest value that has to be refused.
    const std::initializer_list<int> damaged[] = {
        {BreedCount, brRomney, sxEwe, tcFlock, 0},
        {brRomney, 255, sxEwe, tcFlock, 0},
        {brRomney, brRomney, SexCount, tcFlock, 0},
        {brRomney, brRomney, sxEwe, TarnwickCategoryCount, 0},
    };
    for (const auto& bytes : damaged) {
        TStream in = StreamOf(bytes);
        EXPECT_THROW(Class.ReadStream(in), EFileFormatError);
    }
}

} // namespace
