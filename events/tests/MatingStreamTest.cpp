/*
 * Checks the stored form of a mating, both as bytes written now and as files of older versions
 * read back. Expected images are built from a set of figures apart from the writer, then compared
 * with what is written or read into a new mating. The version passed to the reader decides which
 * fields it looks for, and what a version did not store takes a default or a value from the mob.
 * The last tests cover a mob whose age could shift the mating date, and damaged records.
 */
#include "core/stream/Errors.h"
#include "events/mating/Mating.h"
#include "events/tests/MatingImages.h"
#include "events/tests/MatingTesting.h"

namespace {

class MatingStream : public MatingFarm
{
protected:
    // The mating of the default figures, its tail date ten days after birth.
    std::unique_ptr<TTestMating> MakeFigures(TFigures& F)
    {
        // The mating date goes in before the tail date is worked out, because the birth date
        // follows from it. F is changed as well: it receives that tail date, so an image built
        // from it afterwards matches the mating.
        auto m = MakeMating();
        m->SetUniqueID(F.ID);
        m->SetMateDate(F.MateDate);
        m->Numbers().Mate().SetUserCount(F.MateCount);
        m->Numbers().MateWt().SetUserWeight(F.MateWeight);
        m->Mate().SireBreed().SetBreed(static_cast<TBreedType>(F.Sire));
        m->Mate().SetBreedEfficUser(F.MateAmount);
        m->Scan().SetScanned(F.Scanned);
        m->Scan().SetNumber0(F.Number0);
        m->Scan().SetNumber1(F.Number1);
        m->Scan().SetNumber2(F.Number2);
        m->Scan().SetNumber3(F.Number3);
        m->Scan().SetScanDate(F.ScanDate);
        F.TailDate = m->BirthDate() + 10;
        m->Birth().SetTailDate(F.TailDate);
        m->Birth().SetTailLossUser(F.BirthAmount);
        m->Wean().SetWeanNumActual(F.WeanActual);
        m->Wean().SetPctFemale(F.PctFemale);
        m->Wean().SetVariationFemale(F.VariationFemale);
        m->Wean().SetHasEvents(F.HasEvents);
        m->SetCompatibilityMode(F.Compat);
        return m;
    }
    // A new mating read from the image as the version.
    std::unique_ptr<TTestMating> Read(TStream Image, std::int16_t Version, TSpecies Species = spSheep)
    {
        // The image comes in by value, so a caller can read the same one again as another version.
        // Ending exactly at its end shows that the reader took neither too few nor too many bytes
        // for that version.
        auto m = MakeMating(Species);
        ReadAs(*m, Image, Version);
        EXPECT_TRUE(Image.AtEnd()) << Version;
        return m;
    }
    // Figures whose tail date is that of a mating of the default dates.
    TFigures Defaults()
    {
        TFigures f;
        // This mating is made just to learn the birth date that belongs to the default mating
        // date.
        auto m = MakeMating();
        m->SetMateDate(f.MateDate);
        f.TailDate = m->BirthDate() + 10;
        return f;
    }
};

TEST_F(MatingStream, WritesTheCurrentLayoutInItsOwnAndThe645Mode)
{
    TFigures f;
    auto mating = MakeFigures(f);
    const TStream expected = Image(f, CurrentFileVersion);
    EXPECT_EQ(Written(*mating).Data(), expected.Data());
    EXPECT_EQ(Written(*mating, sm645).Data(), expected.Data());

    // The same bytes are read under both version numbers, so the layout has to be the same for the
    // two.
    for (std::int16_t version : {CurrentFileVersion, std::int16_t(6405)}) {
        auto read = Read(expected, version);
        EXPECT_EQ(Written(*read).Data(), expected.Data()) << version;
        // Both stage dates were read before the mating date; a mating dated
        // away from its species' default day keeps them.
        EXPECT_EQ(read->Birth().TailDate(), f.TailDate);
        EXPECT_EQ(read->Scan().ScanDate(), f.ScanDate);
        EXPECT_EQ(read->UniqueID(), 77);
    }
}

TEST_F(MatingStream, Writes6371LayoutWithoutTheWeanEventsAndTheModeFlags)
{
    TFigures f;
    auto mating = MakeFigures(f);
    const TStream expected = Image(f, 6371);
    EXPECT_EQ(Written(*mating, sm6371).Data(), expected.Data());
    // What the older layout leaves out falls back on reading: no wean events, and compatibility
    // mode on. Writing it once more in that layout gives the same bytes, so nothing the layout
    // does hold is lost.
    auto read = Read(expected, 6371);
    EXPECT_TRUE(read->CompatibilityMode()) << "a file of 6402 or older";
    EXPECT_FALSE(read->Wean().HasEvents());
    EXPECT_EQ(read->Wean().WeanNumActual(), 80);
    EXPECT_EQ(read->Wean().VariationFemale(), 0.2f);
    EXPECT_EQ(Written(*read, sm6371).Data(), expected.Data());
}

TEST_F(MatingStream, TheCompatibilityFlagIsStoredFrom6403)
{
    struct Case
    {
        std::int16_t Version;
        bool Stored, Read;
    };
    // Before 6403 there is no flag to read and the mode is on, whatever the figures say. From 6403
    // the stored value counts, including false.
    for (const Case& c : {Case{6402, false, true}, Case{6403, false, false}, Case{6403, true, true},
                          Case{6380, false, true}}) {
        TFigures f = Defaults();
        f.Compat = c.Stored;
        EXPECT_EQ(Read(Image(f, c.Version), c.Version)->CompatibilityMode(), c.Read) << c.Version;
    }
}

TEST_F(MatingStream, FilesBefore6308HeldRecordedFiguresAsTheUsers)
{
    TFigures f = Defaults();
    f.MateField = ufPregPct;
    f.MateAmount = 130;
    f.BirthField = ufTailNum;
    f.BirthAmount = 95;
    f.WeanField = ufWeanNum;
    f.WeanAmount = 80;
    f.WtFemaleUser = 28;
    f.WtMaleUser = 31;
    // A user's percentage, number or weight in these files is moved to the actual figure, and the
    // user's place is emptied: -1 for amounts and 0 for weights.
    auto read = Read(Image(f, 6307), 6307);
    EXPECT_EQ(read->Mate().PregPctActual(), 130);
    EXPECT_EQ(read->Mate().UserAmount(), -1);
    EXPECT_EQ(read->Birth().TailNumActual(), 95);
    EXPECT_EQ(read->Birth().UserAmount(), -1);
    EXPECT_EQ(read->Wean().WeanNumActual(), 80);
    EXPECT_EQ(read->Wean().WtFemaleActual(), 28);
    EXPECT_EQ(read->Wean().WtMaleActual(), 31);
    EXPECT_EQ(read->Wean().UserAmount(), -1);
    EXPECT_EQ(read->Wean().WtFemaleUser(), 0);
    EXPECT_EQ(read->Wean().WtMaleUser(), 0);

    // The same figures read as 6308 stay with the user. The pregnancy and weaning actuals are set
    // to -1 so that they cannot be mistaken for the user's amounts.
    f.WeanActual = -1;
    f.PregActual = -1;
    auto kept = Read(Image(f, 6308), 6308);
    EXPECT_EQ(kept->Mate().PregPctUser(), 130) << "from 6308 the user's figures are the user's";
    EXPECT_EQ(kept->Birth().TailNumUser(), 95);
    EXPECT_EQ(kept->Wean().WeanNumUser(), 80);
    EXPECT_EQ(kept->Wean().WtFemaleUser(), 28);
}

TEST_F(MatingStream, ALongTermFarmDropsUserNumbers)
{
    struct Case
    {
        TSpecies Species;
        bool LongTerm;
        std::uint8_t Field;
        float Amount;
        std::uint8_t ReadField;
        float ReadAmount;
    };
    // A number is dropped in a long-term farm, and the field returns to breeding efficiency for
    // sheep but to pregnancy percentage for beef and deer. Those two do not keep a breeding
    // efficiency in a short-term farm either. Percentages survive throughout.
    for (const Case& c : {Case{spSheep, true, ufPregNum, 120, ufBreedEffic, -1},
                          Case{spSheep, false, ufPregNum, 120, ufPregNum, 120},
                          Case{spSheep, true, ufPregPct, 130, ufPregPct, 130},
                          Case{spBeef, true, ufPregNum, 120, ufPregPct, -1},
                          Case{spDeer, true, ufPregNum, 120, ufPregPct, -1},
                          Case{spBeef, false, ufBreedEffic, 2.5f, ufPregPct, -1},
                          Case{spDeer, false, ufBreedEffic, 2.5f, ufPregPct, -1},
                          Case{spBeef, false, ufPregPct, 85, ufPregPct, 85}}) {
        // The kind of farm has to be set before reading, since that is when the user's fields are
        // dropped.
        SetLongTerm(c.LongTerm);
        TFigures f = Defaults();
        f.MateField = c.Field;
        f.MateAmount = c.Amount;
        TStream image = Image(f, CurrentFileVersion);
        auto m = MakeMating(c.Species);
        ReadAs(*m, image, CurrentFileVersion);
        EXPECT_EQ(m->Mate().UserField(), c.ReadField) << c.Species << c.LongTerm << int(c.Field);
        EXPECT_EQ(m->Mate().UserAmount(), c.ReadAmount) << c.Species << c.LongTerm << int(c.Field);
    }

    for (bool longTerm : {true, false}) {
        SetLongTerm(longTerm);
        TFigures f = Defaults();
        f.BirthField = ufTailNum;
        f.BirthAmount = 95;
        f.WeanField = ufWeanNum;
        f.WeanAmount = 80;
        auto m = Read(Image(f, CurrentFileVersion), CurrentFileVersion);
        // Tailing and weaning follow the same rule: the number gives way to the loss field with
        // -1, so the 95 and 80 are not taken for losses.
        EXPECT_EQ(m->Birth().UserField(), longTerm ? ufTailLoss : ufTailNum);
        EXPECT_EQ(m->Birth().UserAmount(), longTerm ? -1 : 95);
        EXPECT_EQ(m->Wean().UserField(), longTerm ? ufWeanLoss : ufWeanNum);
        EXPECT_EQ(m->Wean().UserAmount(), longTerm ? -1 : 80);
    }
}

TEST_F(MatingStream, FilesBefore6207KeptOnlyTheMatingsCountAndWeight)
{
    TFigures f = Defaults();
    f.OldMated = false;
    auto m = MakeMating();
    // A figure is put in beforehand to show that reading clears the numbers and does not merely
    // fill in the two it finds.
    m->Numbers().Tail().SetUserCount(9);
    TStream image = Image(f, 6200);
    ReadAs(*m, image, 6200);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_EQ(m->Numbers().Mate().UserCount(), 100) << "from the mate stage";
    EXPECT_EQ(m->Numbers().MateWt().UserWeight(), 55.5f);
    EXPECT_EQ(m->Numbers().Tail().UserCount(), -1) << "the numbers start cleared";
    EXPECT_FALSE(m->OldMated());
    // With one variation stored for both sexes, the female figure takes the male's 0.15.
    EXPECT_EQ(m->Wean().VariationMale(), 0.15f);
    EXPECT_EQ(m->Wean().VariationFemale(), 0.15f) << "not stored before 6305";
    EXPECT_EQ(m->Wean().WeanNumActual(), -1);
    EXPECT_EQ(m->Birth().TailDate(), f.TailDate);

    // A stored weight of 0 becomes the -1 that stands for no user weight.
    f.MateWeight = 0;
    EXPECT_EQ(Read(Image(f, 6133), 6133)->Numbers().MateWt().UserWeight(), -1) << "no weight stored";
    EXPECT_TRUE(Read(Image(f, 6206), 6206)->OldMated()) << "active from 6206";
}

TEST_F(MatingStream, Files6129To6132HeldNoTailDate)
{
    // The mob's sire differs from the one in the figures, so the breed read shows whether it came
    // from the file or from the mob.
    Mob->MobClass().SireBreed()->SetBreed(brSuffolk);
    TFigures f = Defaults();
    f.Scanned = false;
    f.Sire = brTexel;
    for (std::int16_t version : {6129, 6130, 6132}) {
        auto m = Read(Image(f, version), version);
        // With no tail date in the file, it is set one month after birth instead of the ten days
        // used in the figures.
        EXPECT_EQ(m->Birth().TailDate(), IncMonth(m->BirthDate(), 1)) << version;
        EXPECT_EQ(m->Scan().Scanned(), version < 6132) << "scanned unless the flag is stored";
        EXPECT_EQ(m->Mate().SireBreed().Breed(), version > 6129 ? brTexel : brSuffolk) << version;
        // The female share is read from 6130 on. The 6129 file gets the default of 50.
        EXPECT_EQ(m->Wean().PctFemale(), version >= 6130 ? 48 : 50) << version;
        EXPECT_EQ(m->Numbers().Mate().UserCount(), 100) << "after the mating date";
        EXPECT_EQ(m->Scan().ScanDate(), f.ScanDate);
    }
}

TEST_F(MatingStream, FilesBefore6129HeldTheUsersFiguresAfterTheMatingDate)
{
    Mob->MobClass().SireBreed()->SetBreed(brSuffolk);
    // The scan date of 0 means none was entered, and the reader puts it 42 days after mating.
    auto m = Read(OldImage(6125, 0), 6125);
    EXPECT_EQ(m->MateDate(), Day(2013, 3, 1));
    EXPECT_EQ(m->Scan().ScanDate(), Day(2013, 3, 1) + 42) << "an empty scan date";
    EXPECT_EQ(m->Scan().NumberOffspring(), 40 + 60 + 3);
    EXPECT_EQ(m->Mate().SireBreed().Breed(), brSuffolk) << "the mob's sire";
    EXPECT_EQ(m->Numbers().Mate().UserCount(), 100);
    EXPECT_EQ(m->Numbers().MateWt().UserWeight(), 55.5f);
    EXPECT_EQ(m->Mate().UserField(), ufBreedEffic);
    EXPECT_FLOAT_EQ(m->Mate().UserAmount(), 2.4f);
    EXPECT_EQ(m->Birth().UserField(), ufTailNum) << "the number tailed comes after the loss";
    EXPECT_EQ(m->Birth().UserAmount(), 95);
    EXPECT_EQ(m->Wean().UserField(), ufWeanLoss);
    EXPECT_EQ(m->Wean().UserAmount(), 12);
    // This version holds one mean weight of 30, divided by the factor 1.068: about 27.96 for
    // females and 32.04 for males, which still average 30.
    EXPECT_FLOAT_EQ(m->Wean().WtFemaleUser(), (2 - 1.068f) * 30) << "the mean split by sex";
    EXPECT_FLOAT_EQ(m->Wean().WtMaleUser(), 1.068f * 30);
    EXPECT_EQ(m->Wean().IndexFemale(), 1);
    EXPECT_EQ(m->Wean().IndexMale(), 2);
    EXPECT_EQ(m->Birth().TailDate(), IncMonth(m->BirthDate(), 1));
    EXPECT_TRUE(m->CompatibilityMode());

    // These versions give the loss of 15 where 6125 gives the number tailed. A scan date that is
    // present is kept as it stands.
    for (std::int16_t version : {6118, 6120}) {
        auto older = Read(OldImage(version, Day(2013, 4, 1)), version);
        EXPECT_EQ(older->Scan().ScanDate(), Day(2013, 4, 1)) << version;
        EXPECT_EQ(older->Birth().UserField(), ufTailLoss) << version;
        EXPECT_EQ(older->Birth().UserAmount(), 15) << version;
        EXPECT_EQ(older->Wean().IndexMale(), 2) << version;
    }
    EXPECT_EQ(Read(OldImage(6118, 0), 6118)->Wean().WtMaleUser(), 31) << "the weights by sex";
}

TEST_F(MatingStream, AStoredMatingDateIsNotMovedByTheMobsAgeWhileReading)
{
    // The mob's ages follow its matings in its record.
    MakeYoung(*Mob, 0, Day(2013, 6, 1));
    TFigures f = Defaults();
    // Ages that are not yet final must not shift a date taken from the file. The scan date is
    // checked too, as it would be out of step with a moved mating date.
    auto m = Read(Image(f, CurrentFileVersion), CurrentFileVersion);
    EXPECT_EQ(m->MateDate(), f.MateDate);
    EXPECT_EQ(m->Scan().ScanDate(), f.ScanDate);
}

TEST_F(MatingStream, DamagedRecordsAreRefused)
{
    const TFigures f = Defaults();
    const TStream good = Image(f, CurrentFileVersion);
    // Sire breed, the mate, birth and wean selectors.
    struct Case
    {
        int At;
        char Byte;
    };
    // Each case changes one byte of a good record, so the refusal can be put down to that field
    // alone. The 255 is tried as well because read as a signed byte it is -1, which a check of the
    // upper limit alone would let through.
    for (const Case& c : {Case{64, 36}, Case{69, 3}, Case{115, 3}, Case{136, 3}, Case{136, char(255)}}) {
        QByteArray bytes = good.Data();
        bytes[c.At] = c.Byte;
        TStream image(bytes);
        auto m = MakeMating();
        EXPECT_THROW(ReadAs(*m, image, CurrentFileVersion), EFileFormatError) << c.At;
    }
    QByteArray nan = good.Data();
    // The eight bytes are a double that is not a number. The length is given explicitly because
    // the text starts with zero bytes and would otherwise end at the first one.
    nan.replace(91, 8, QByteArray("\x00\x00\x00\x00\x00\x00\xf8\x7f", 8));
    TStream badDate(nan);
    EXPECT_THROW(ReadAs(*MakeMating(), badDate, CurrentFileVersion), EFileFormatError) << "a scan date";
    // A record short by a single byte has to fail as a whole and not be accepted with its last
    // field incomplete.
    TStream cut(good.Data().left(good.Size() - 1));
    EXPECT_THROW(ReadAs(*MakeMating(), cut, CurrentFileVersion), EFileFormatError);
}

} // namespace
