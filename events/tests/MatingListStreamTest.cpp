/*
 * Checks how a mob's mating list is written to and read from streams, in the current layout and in
 * those of older file versions. Old files are imitated by joining record images, which the
 * fixture's Read loads into the mob's list while checking that no bytes are left over; the tests
 * then look at the dates and wean mobs that result. Expected dates rest on a run from July 2012 to
 * June 2013. After a read, ResolveWeanMobs has to run before a test asks a mating for the wean mob
 * itself.
 */
#include "core/stream/Errors.h"
#include "events/mating/DestMobList.h"
#include "events/mating/MatingList.h"
#include "events/mating/OldMating.h"
#include "events/tests/MatingImages.h"
#include "events/tests/MatingTesting.h"

namespace {

// A mating record of files before 6118, dated by half-months.
TStream OldMatingImage(std::int16_t Version, std::int32_t MateHalf, std::int32_t WeanHalf, bool Exists = true)
{
    TStream s;
    if (Version > 5564)
        s.WriteSingle(1.1f); // wean weight adjustment
    if (Version > 5566)
        s.WriteSingle(0.9f); // weaning percentage adjustment
    if (Version > 5539)
        s.WriteSingle(48); // dam weight at weaning
    if (Version < 5541)
        s.WriteBoolean(Exists);
    // From 5541 on, two flags fixed to true are written and Exists is left out, so that argument
    // matters just for older images.
    if (Version > 5540) {
        s.WriteBoolean(true);
        s.WriteBoolean(true);
    }
    s.WriteInt32(MateHalf);
    s.WriteSingle(55); // mating weight
    if (Version > 5566)
        s.WriteSingle(6); // weeks of mating
    s.WriteInt32(WeanHalf);
    if (Version < 5567)
        s.WriteInt32(0);
    return s;
}

TStream Joined(std::initializer_list<TStream> Parts)
{
    TStream s;
    for (const TStream& part : Parts)
        s.WriteBytes(part.Data());
    return s;
}

TStream Counted(std::int32_t Count, std::initializer_list<TStream> Parts)
{
    TStream s;
    s.WriteInt32(Count);
    for (const TStream& part : Parts)
        s.WriteBytes(part.Data());
    return s;
}

class MatingListStream : public MatingFarm
{
protected:
    TMatingList& List() { return Mob->Matings(); }
    // Tailed 20 days after birth.
    TMating* AddMating(TDateTime Mated)
    {
        TMating* mating = List().AddMating();
        mating->SetMateDate(Mated);
        mating->Birth().SetTailDate(mating->BirthDate() + 20);
        return mating;
    }
    // Figures of a mating record dated on the day, tailed 10 days after
    // birth.
    TFigures FiguresOn(TDateTime Mated, std::int32_t FemaleMob = -1, std::int32_t MaleMob = -1)
    {
        TFigures f;
        f.MateDate = Mated;
        f.ScanDate = Mated + 60;
        // This mating serves just to work out the birth date from the mate date, so that the tail
        // date in the figures fits the model's own length of pregnancy.
        auto m = MakeMating();
        m->SetMateDate(Mated);
        f.TailDate = m->BirthDate() + 10;
        f.FemaleMob = FemaleMob;
        f.MaleMob = MaleMob;
        return f;
    }
    std::vector<TDateTime> MateDates()
    {
        std::vector<TDateTime> dates;
        for (int i = 0; i < List().Count(); ++i)
            dates.push_back(List().Matings(i)->MateDate());
        return dates;
    }
    // Reads the image as the version into the mob's list, all of it.
    void Read(TStream Image, std::int16_t Version)
    {
        // The stream was taken by value, so a test can pass the same image again. Bytes left over
        // afterwards mean that the reader followed another layout than the one written.
        ReadAs(List(), Image, Version);
        EXPECT_TRUE(Image.AtEnd()) << Version;
    }
};

TEST_F(MatingListStream, WritesTheMatingsNotWeanedBeforeTheRunInEveryMode)
{
    TMating* first = AddMating(Day(2012, 9, 1));
    // Weaned before the run starts in July 2012, this mating must be missing from the stream,
    // which is why the expected count is 2 for a list of three.
    TMating* prior = AddMating(Day(2011, 3, 1));
    TMating* second = AddMating(Day(2013, 3, 1));
    first->Numbers().Mate().SetUserCount(100);
    second->Wean().SetMobFemale(Mob);
    ASSERT_TRUE(prior->Prior());
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        const TStream expected = Counted(2, {Written(*first, mode), Written(*second, mode)});
        EXPECT_EQ(Written(List(), mode).Data(), expected.Data()) << mode;
    }

    TStream image = Written(List());
    TMatingMob* other = AddMob();
    ReadAs(other->Matings(), image, CurrentFileVersion);
    EXPECT_TRUE(image.AtEnd());
    ASSERT_EQ(other->Matings().Count(), 2);
    EXPECT_EQ(other->Matings().Matings(0)->UniqueID(), first->UniqueID());
    EXPECT_EQ(other->Matings().Matings(0)->Numbers().Mate().UserCount(), 100);
    other->Matings().ResolveWeanMobs();
    EXPECT_EQ(other->Matings().Matings(1)->Wean().MobFemale(), Mob);
    EXPECT_EQ(Written(other->Matings()).Data(), Written(List()).Data());

    TStream older = Written(List(), sm6371);
    TMatingMob* third = AddMob();
    ReadAs(third->Matings(), older, 6371);
    EXPECT_TRUE(older.AtEnd());
    third->Matings().ResolveWeanMobs();
    EXPECT_EQ(Written(third->Matings(), sm6371).Data(), Written(List(), sm6371).Data());
}

TEST_F(MatingListStream, Files6136To6205KeptTheLongTermMatingAfterTheList)
{
    const TStream image = Joined(
        {Counted(2, {Image(FiguresOn(Day(2012, 9, 1)), 6200), Image(FiguresOn(Day(2013, 3, 1)), 6200)}),
         Image(FiguresOn(Day(2009, 2, 1)), 6200)});
    Read(image, 6200);
    EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2012, 9, 1), Day(2013, 3, 1)})) << "short-term";

    SetLongTerm(true);
    // A long-term mob of mixed age is cut down to its last mating. With a single age there is no
    // such cut, so the one mating found must be the record after the list and not what remains of
    // the list.
    Mob->IsMixedAge = false;
    Read(image, 6200);
    EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2013, 2, 1)})) << "brought into the run's year";
    EXPECT_EQ(List().Matings(0)->Scan().ScanDate(), Day(2013, 2, 1) + 60);

    // Inactive matings of the list go after reading.
    TFigures inactive = FiguresOn(Day(2012, 10, 1));
    // Version 6136 still stores this flag, so the reader sees the mating as inactive. The record
    // after the list is passed over in a short-term run, which leaves no mating at all.
    inactive.OldMated = false;
    SetLongTerm(false);
    Read(Joined({Counted(1, {Image(inactive, 6136)}), Image(FiguresOn(Day(2009, 2, 1)), 6136)}), 6136);
    EXPECT_EQ(List().Count(), 0);
}

TEST_F(MatingListStream, Files6118To6135HeldThreeMatings)
{
    // From 6122 all three are stored.
    Read(Joined({Image(FiguresOn(Day(2011, 3, 1), -1, 4), 6130),
                 Image(FiguresOn(Day(2012, 3, 1), 2, -1), 6130), Image(FiguresOn(Day(2013, 3, 1)), 6130)}),
         6130);
    EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2011, 3, 1), Day(2012, 3, 1), Day(2013, 3, 1)}));
    for (int i = 0; i < 3; ++i) {
        // The female index 2 comes from the second record and the male index 4 from the first: a
        // later -1 does not replace a wean mob given earlier, and the result is given back to the
        // earlier matings too.
        EXPECT_EQ(List().Matings(i)->Wean().IndexFemale(), 2) << "the last wean mobs given to all";
        EXPECT_EQ(List().Matings(i)->Wean().IndexMale(), 4);
    }
    Read(Joined({OldImage(6122, 0, Day(2011, 3, 1)), OldImage(6122, 0, Day(2012, 3, 1)),
                 OldImage(6122, 0, Day(2013, 3, 1))}),
         6122);
    EXPECT_EQ(List().Count(), 3);

    // Before 6122 the first was a copy of the second a year back, inactive.
    Read(Joined({OldImage(6121, 0, Day(2012, 3, 1), 3, -1), OldImage(6121, 0, Day(2013, 3, 1), -1, 2)}),
         6121);
    EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2012, 3, 1), Day(2013, 3, 1)}));
    EXPECT_EQ(List().Matings(1)->Wean().IndexFemale(), 3);
    EXPECT_EQ(List().Matings(1)->Wean().IndexMale(), 2);
}

TEST_F(MatingListStream, FilesBefore6118MakeThreeMatingsOfTheOldRecord)
{
    // A run from July: half-month 7 is 1 April of the run's second calendar
    // year, and of the two years before; weaning on 16 January, the first
    // after birth.
    for (std::int16_t version : {6117, 5567, 5565, 5541}) {
        // The versions sit at changes of layout: 6117 is the last before 6118, 5567 the first with
        // the weeks of mating, 5565 the first with the weight adjustment, and 5541 the first with
        // two flags in place of Exists.
        Read(OldMatingImage(version, 7, 2), version);
        EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2011, 4, 1), Day(2012, 4, 1), Day(2013, 4, 1)}))
            << version;
        for (int i = 0; i < 3; ++i) {
            TMating* mating = List().Matings(i);
            EXPECT_TRUE(mating->Converted());
            // Mated in April 2011 and born later that year, the first mating meets its first 16
            // January in 2012; the other two follow a year apart.
            EXPECT_EQ(mating->WeanDate(), Day(2012 + i, 1, 16)) << version;
        }
    }

    // Before 5541 a second record followed.
    Read(Joined({OldMatingImage(5540, 8, 12, false), OldMatingImage(5540, 1, 1, true)}), 5540);
    // Half-month 8 is 16 April and 12 is 16 June. The second record's 1 would mean 1 January, so
    // these dates show that it is read past without being used. Exists being false in the first
    // record does not keep the matings from being made.
    EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2011, 4, 16), Day(2012, 4, 16), Day(2013, 4, 16)}));
    EXPECT_EQ(List().Matings(0)->WeanDate(), Day(2012, 6, 16)) << "the June after birth";
    Read(Joined({OldMatingImage(5500, 8, 12), OldMatingImage(5500, 1, 1)}), 5500);
    EXPECT_EQ(List().Count(), 3);
}

TEST_F(MatingListStream, OldHalfMonthsOutsideTheYearReadAsTheFirst)
{
    for (std::int32_t half : {0, 25, -3}) {
        Read(OldMatingImage(6000, half, half), 6000);
        ASSERT_EQ(List().Count(), 3) << half;
        TMating* mating = List().Matings(2);
        EXPECT_EQ(mating->MateDate(), Day(2013, 1, 1)) << half;
        EXPECT_EQ(mating->WeanDate(), Day(2014, 1, 1)) << half << ": the first 1 January after birth";
    }
}

TEST_F(MatingListStream, TheOldRecordReadsItsFieldsAndWritesThemAll)
{
    TOldMating old;
    TStream image = OldMatingImage(6000, 9, 40);
    ReadAs(old, image, 6000);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_FLOAT_EQ(old.AdjustWeanWt(), 1.1f);
    EXPECT_FLOAT_EQ(old.AdjustWeanPct(), 0.9f);
    EXPECT_EQ(old.DamWeanWt(), 48);
    EXPECT_TRUE(old.MatedLastYear());
    EXPECT_EQ(old.MateDate(), 9);
    EXPECT_EQ(old.WeanDate(), 1);
    EXPECT_EQ(old.MateWt(), 55);
    EXPECT_EQ(old.MateWeeks(), 6);
    // Seven four-byte numbers and two one-byte flags make 30 bytes, the same fields that
    // OldMatingImage writes for version 6000.
    EXPECT_EQ(Written(old).Size(), 4 * 7 + 2);

    // Implausible values are kept out.
    old.SetAdjustWeanWt(2.5f);
    old.SetDamWeanWt(1000);
    old.SetMateWt(0);
    old.SetMateWeeks(20);
    // A refused value leaves the one read from the image standing; it is not cut to the nearest
    // limit.
    EXPECT_FLOAT_EQ(old.AdjustWeanWt(), 1.1f);
    EXPECT_EQ(old.DamWeanWt(), 48);
    EXPECT_EQ(old.MateWt(), 55);
    EXPECT_EQ(old.MateWeeks(), 6);
}

TEST_F(MatingListStream, ALongTermMixedAgeMobKeepsOnlyItsLastMating)
{
    for (TDateTime date : {Day(2012, 9, 1), Day(2012, 10, 1), Day(2013, 3, 1)})
        AddMating(date);
    const TStream image = Written(List());
    SetLongTerm(true);
    Read(image, CurrentFileVersion);
    EXPECT_EQ(MateDates(), (std::vector<TDateTime>{Day(2013, 3, 1)}));

    // Also when the read fails part way.
    QByteArray cut = image.Data();
    // Ten bytes short, the last of the three records cannot be completed and the read throws. The
    // cut to one mating has to happen even so, or the mob would be left with more matings than its
    // kind keeps.
    cut.chop(10);
    TStream damaged(cut);
    EXPECT_THROW(ReadAs(List(), damaged, CurrentFileVersion), EFileFormatError);
    EXPECT_EQ(List().Count(), 1);

    Mob->IsMixedAge = false;
    Read(image, CurrentFileVersion);
    EXPECT_EQ(List().Count(), 3) << "a mob of one age keeps them";
}

TEST_F(MatingListStream, CountsTheBytesCannotHoldAreRefused)
{
    for (std::int32_t count : {-1, 2}) {
        TStream image;
        image.WriteInt32(count);
        // As Image lays it out for versions above 6402, a single record takes more than 100 bytes,
        // so two cannot fit here; -1 is refused as a count in itself.
        image.WriteBytes(QByteArray(100, '\0'));
        EXPECT_THROW(ReadAs(List(), image, CurrentFileVersion), EFileFormatError) << count;
    }
}

TEST_F(MatingListStream, AMobRecordHoldsItsMatingsAndDestinations)
{
    Mob->MobSpecies = spSheep;
    TMatingMob* heifers = AddMob();
    heifers->Names().SetByCode(201207, QStringLiteral("Heifers"));
    AddMating(Day(2012, 9, 1))->Wean().SetMobFemale(heifers);
    Mob->CalvingMobFemale().Initialise(true, 50, QStringLiteral("Heifers"), QStringLiteral("Bobbies"));
    Mob->CalvingMobMale().AddMob()->SetName(QStringLiteral("Bulls"));
    const TStream image = Written(*Mob);
    auto* read = static_cast<TMatingMob*>(Mobs->Add(std::make_unique<TMatingMob>(Mobs.get())));
    read->MobSpecies = spSheep;
    // Reading moves through the stream, so a copy is read and image is kept for the comparison at
    // the end.
    TStream stream = image;
    ReadAs(*read, stream, CurrentFileVersion);
    EXPECT_TRUE(stream.AtEnd());
    ASSERT_EQ(read->Matings().Count(), 1);
    read->Matings().ResolveWeanMobs();
    EXPECT_EQ(read->Matings().Matings(0)->Wean().MobFemale(), heifers);
    ASSERT_EQ(read->CalvingMobFemale().Count(), 2);
    EXPECT_EQ(read->CalvingMobFemale().Mobs(0)->Number(), 14);
    EXPECT_EQ(read->CalvingMobMale().Mobs(0)->Name(), "Bulls");
    EXPECT_EQ(Written(*read).Data(), image.Data());
}

} // namespace
