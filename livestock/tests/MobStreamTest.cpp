/*
 * Reads mob records of many file versions and checks the mobs, contracts and events that come out,
 * and the refusal of damaged records. Old layouts are written by hand: a factory fills a TOldMob,
 * ListOf puts the count in front, and ReadAs or Refusal runs the reader under a given version.
 * MobRecord and FullMobs instead build mobs through setters, write them and compare bytes. Records
 * of 6300 on hold a contract as an index, so a contract must be in its Farm list before the read
 * that looks it up.
 */
#include "core/prices/ContractLists.h"
#include "core/stream/Errors.h"
#include "core/tests/TestObjects.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"
#include "events/mating/DestMobList.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Mob.h"
#include "livestock/mob/CorpMob.h"
#include "livestock/mob/Deer.h"
#include "livestock/mob/Sheep.h"
#include "livestock/tests/StockFarm.h"

#include <functional>

namespace {

class MobStream : public StockFarm
{
protected:
    // Finds the enterprise before creating one, so repeated calls for one species return the same
    // list; FullMobs::List relies on this.
    TMobList& Mobs(TSpecies Species) { return Enterprises().FindOrCreateEnterprise(Species)->Mobs(); }
    // A list to read into, of an enterprise of its own.
    TMobList& Fresh() { return Enterprises().AddItem()->Mobs(); }

    // The refusal that reading Image as Version gives, empty when none.
    static QString Refusal(TUndoObject& Object, TStream Image, std::int16_t Version)
    {
        // Only EFileFormatError is turned into text. Another exception passes through and fails
        // the test, so it can't be mistaken for a refusal.
        try {
            ReadAs(Object, Image, Version);
        } catch (const EFileFormatError& error) {
            return error.Message();
        }
        // A null QString compares equal to an empty one, so callers test for success against
        // QString().
        return {};
    }
};

// Compares the start only, so the detail after it may vary. An empty refusal gives false, which
// means a read that succeeds also fails the expectation.
bool IsDamaged(const QString& Refusal)
{
    return Refusal.startsWith(QStringLiteral("The file is damaged"));
}

// A mob as the writers of versions 6208 to 6302 laid it out, after its
// species byte: Grazing writes the grazed byte and price of 6213 to 6299,
// Ownership the ownership record of later files.
struct TOldMob
{
    // Not written to the stream: it only picks the branches in Write, so the same number must be
    // handed to ReadAs. The default 6250 lies within 6213 to 6299, so a mob left at it needs
    // Grazing set; calling an empty std::function throws.
    std::int16_t Version = 6250;
    TSpecies Species = spSheep;
    TBreedType Dam = brRomney;
    TBreedType Sire = brRomney;
    // Write calls at most one of the two: Grazing for 6213 to 6299, Ownership from 6300, neither
    // up to 6212. The other may stay empty.
    std::function<void(TStream&)> Grazing;
    std::function<void(TStream&)> Ownership;

    // The fields carry no tags, so order and width are all that tells them apart. One field too
    // many or too few shifts the rest, which the tests notice through AtEnd and through values
    // near the end of the record.
    void Write(TStream& S) const
    {
        S.WriteByte(Species);
        S.WriteInt32(1); // one name, before month parts were stored
        // Year times 100 plus month, here July 2012; the tests look the name up under the same
        // code.
        S.WriteInt32(201207);
        S.WriteString(QStringLiteral("Ewes"));
        S.WriteByte(Dam);
        S.WriteByte(Sire);
        // Sex and category follow the species, while the breeds are free to disagree with it.
        // Anything but sheep gets the beef values, so a deer mob would need its own here.
        S.WriteByte(Species == spSheep ? sxEwe : sxHeifer);
        S.WriteByte(Species == spSheep ? tcFlock : tcBeef);
        S.WriteBoolean(false); // breeding
        S.WriteInt32(0);       // gains
        if (Version > 6212 && Version < 6300)
            Grazing(S);
        S.WriteBoolean(true); // capital value
        S.WriteBoolean(true); // mixed age
        S.WriteInt32(0);      // matings
        S.WriteInt32(0);      // start age
        S.WriteBoolean(false);
        S.WriteInt32(0);
        S.WriteSingle(1); // mature weight factor
        S.WriteByte(osNone);
        S.WriteInt32(-1);
        // No events, then the opening purchase of that layout.
        S.WriteInt32(0);
        S.WriteString(QString());
        // Comes back as the date of the mob's initial event, which shows that the bytes before it
        // were consumed in step.
        S.WriteDate(EncodeDate(2012, 7, 1));
        S.WriteBoolean(false);
        S.WriteInt32(0);
        S.WriteString(QString());
        S.WriteSingle(0); // price
        S.WriteBoolean(false);
        S.WriteSingle(0); // wool
        S.WriteInt32(0);  // number
        S.WriteByte(0);   // source
        S.WriteByte(0);   // price form
        S.WriteSingle(0.1f);
        S.WriteSingle(0);
        if (Version > 6299)
            Ownership(S);
        // Only sheep end with wool fields; a beef record stops before them. Super fine and 1.2
        // differ from a new sheep's cross bred and 1.5, so finding them after a read proves they
        // came from the stream.
        if (Species == spSheep) {
            S.WriteSingle(0); // opening fleece weight
            S.WriteByte(wtSuperFine);
            S.WriteSingle(1.2f);
        }
    }
};

TStream ListOf(std::initializer_list<TOldMob> Mobs)
{
    TStream image;
    // The count is a 32-bit number in front of the records, each of which starts with its species
    // byte.
    image.WriteInt32(static_cast<std::int32_t>(Mobs.size()));
    for (const TOldMob& mob : Mobs)
        mob.Write(image);
    return image;
}

// A mob of 6250 with its grazed byte and price.
TOldMob Grazed(bool Grazed, float Price, TSpecies Species = spSheep)
{
    TOldMob mob;
    mob.Species = Species;
    // Captures by copy, because the function runs in Write, long after the parameters are gone.
    // Inside the body Grazed means the parameter, which hides the function of the same name.
    mob.Grazing = [=](TStream& S) {
        S.WriteByte(Grazed ? 1 : 0);
        S.WriteSingle(Price);
    };
    return mob;
}

// A mob of 6300 with its ownership bytes and contract index.
TOldMob OwnedBy(std::vector<int> Bytes, std::int32_t Contract)
{
    TOldMob mob;
    mob.Version = 6300;
    // Bytes is copied into the function for the same reason as in Grazed. It holds either one
    // combined byte or 255 followed by an ownership and a contract type.
    mob.Ownership = [=](TStream& S) {
        for (int b : Bytes)
            S.WriteByte(static_cast<std::uint8_t>(b));
        S.WriteInt32(Contract);
    };
    return mob;
}

TOldMob Bred(TBreedType Dam, TBreedType Sire, TSpecies Species = spSheep)
{
    // Not grazed and without a price, so the mob gets no contract and only the breeds vary between
    // cases.
    TOldMob mob = Grazed(false, 0, Species);
    mob.Dam = Dam;
    mob.Sire = Sire;
    return mob;
}

TEST_F(MobStream, GrazedMobsOf6213To6299GetTheFarmsFixedPriceContract)
{
    // Counted before the read, since the list need not start empty; the later check wants exactly
    // one more.
    const int contracts = Farm.Contracts().ByAge().Count();
    TMobList& read = Fresh();
    // Four combinations of flag and price: on without price, on with price, off with price,
    // neither. The two mobs at 12.50 differ in species and flag, yet must share a contract, so the
    // lookup goes by price alone.
    TStream image =
        ListOf({Grazed(true, 0), Grazed(true, 12.5f), Grazed(false, 12.5f, spBeef), Grazed(false, 0)});
    ReadAs(read, image, 6250);
    ASSERT_TRUE(image.AtEnd());
    ASSERT_EQ(read.Count(), 4);
    EXPECT_EQ(read.Mobs(0)->Ownership(), osGrazedOn);
    EXPECT_EQ(read.Mobs(0)->Contract(), nullptr) << "no price, no contract";
    EXPECT_EQ(read.Mobs(1)->Ownership(), osGrazedOn);
    // The cast gives null for a missing contract and for one of another type, so the assertion
    // below covers both.
    auto* fixed = dynamic_cast<TGrazingAgeContract*>(read.Mobs(1)->Contract());
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(fixed->IsFixedPrice(12.5f));
    EXPECT_EQ(fixed->Name(), QStringLiteral("Fixed $12.50 / week"));
    EXPECT_EQ(read.Mobs(2)->Contract(), fixed) << "one contract for each price";
    EXPECT_EQ(Farm.Contracts().ByAge().Count(), contracts + 1);
    EXPECT_EQ(read.Mobs(3)->Ownership(), osNormal);
    EXPECT_EQ(read.Mobs(3)->Contract(), nullptr);

    EXPECT_EQ(read.Mobs(0)->Names().ByCode(201207), QStringLiteral("Ewes"));
    EXPECT_EQ(read.Mobs(0)->Events().Initial().EventDate(), EncodeDate(2012, 7, 1));
    // The downcast is valid because the first record was written with the sheep species byte.
    auto* sheep = static_cast<TSheep*>(read.Mobs(0));
    EXPECT_EQ(sheep->WoolType(), wtSuperFine);
    EXPECT_EQ(sheep->AdjustWool(), 1.2f);
}

TEST_F(MobStream, OwnershipBytesOf6300OnAndTheExplicitForm)
{
    // Index 0 has to exist in both lists before the read; otherwise the contract would come back
    // null, like index 7 further down.
    TContract* byDM = Farm.Contracts().ByDMMonth().AddItem();
    TContract* byGain = Farm.Contracts().ByWeightGain().AddItem();
    TMobList& read = Fresh();
    // A single byte holds ownership and contract type together: 6 is grazed on by DM month, 2 is
    // grazed off by age. The byte 255 announces that the two follow separately. The last number of
    // each record is the index into the list of that type, with -1 for none.
    TStream image = ListOf({OwnedBy({6}, 0), OwnedBy({3}, -1), OwnedBy({255, osGrazedOff, ctByWeightGain}, 0),
                            OwnedBy({2}, 0), OwnedBy({5}, 7)});
    ReadAs(read, image, 6300);
    ASSERT_TRUE(image.AtEnd());
    ASSERT_EQ(read.Count(), 5);
    EXPECT_EQ(read.Mobs(0)->Ownership(), osGrazedOn);
    EXPECT_EQ(read.Mobs(0)->ContractType(), ctByDMMonth);
    EXPECT_EQ(read.Mobs(0)->Contract(), byDM);
    EXPECT_EQ(read.Mobs(1)->Ownership(), osNormal);
    EXPECT_EQ(read.Mobs(1)->ContractType(), ctByAge);
    EXPECT_EQ(read.Mobs(1)->Contract(), nullptr);
    EXPECT_EQ(read.Mobs(2)->Ownership(), osGrazedOff);
    EXPECT_EQ(read.Mobs(2)->ContractType(), ctByWeightGain);
    EXPECT_EQ(read.Mobs(2)->Contract(), byGain);
    EXPECT_EQ(read.Mobs(3)->Ownership(), osGrazedOff);
    EXPECT_EQ(read.Mobs(3)->Contract(), Farm.Contracts().ByAge().Items(0)) << "by age";
    EXPECT_EQ(read.Mobs(4)->ContractType(), ctByWeightGain);
    EXPECT_EQ(read.Mobs(4)->Contract(), nullptr) << "an index past the list names none";

    // Each pair has one bad byte, so the two range checks are tried apart: ownership 3 with a
    // valid type, then type 6 with a valid ownership. As a combined byte 6 is fine, as an explicit
    // type it is past the end.
    for (const auto& bad : {std::vector<int>{255, 3, 0}, std::vector<int>{255, 0, 6}}) {
        TStream damaged = ListOf({OwnedBy(bad, 0)});
        EXPECT_TRUE(IsDamaged(Refusal(Fresh(), damaged, 6300)));
    }
}

TEST_F(MobStream, BreedsOfAnotherSpeciesBecomeTheSpeciesOwn)
{
    TMobList& read = Fresh();
    // A foreign dam becomes the species' default, and a foreign sire takes the dam's breed once
    // that is settled. Texel with red deer therefore gives Texel twice, not Romney as sire, while
    // Angus with Suffolk corrects the dam and keeps the sire.
    TStream image = ListOf({Bred(brAngus, brHereford), Bred(brTexel, brRedDeer), Bred(brAngus, brSuffolk),
                            Bred(brRomney, brWapiti, spBeef)});
    ReadAs(read, image, 6250);
    ASSERT_EQ(read.Count(), 4);
    // Returns the breeds by value, so each comparison shows dam and sire together when it fails.
    const auto breeds = [&read](int Index) {
        const TMobClass& mobClass = read.Mobs(Index)->MobClass();
        return std::pair{mobClass.DamBreed().Breed(), mobClass.SireBreed().Breed()};
    };
    EXPECT_EQ(breeds(0), std::pair(brRomney, brRomney));
    EXPECT_EQ(breeds(1), std::pair(brTexel, brTexel));
    EXPECT_EQ(breeds(2), std::pair(brRomney, brSuffolk));
    EXPECT_EQ(breeds(3), std::pair(brBeefType, brBeefType));
}

TEST_F(MobStream, SheepBefore6131GetTheirWoolAdjustmentByAge)
{
    for (bool mixedAge : {true, false}) {
        auto* sheep = static_cast<TSheep*>(Mobs(spSheep).AddSpeciesItem(spSheep));
        // Has to come before the read, because ReadSheepFields looks at the mob's mixed age flag
        // to choose the adjustment.
        sheep->SetMixedAge(mixedAge);
        TStream fields;
        fields.WriteSingle(0.5f); // opening fleece weight
        fields.WriteByte(wtUltraFine);
        // Consumed but not kept: below 6131 the adjustment ends as 1.1 for mixed age and 1.5 for a
        // single age, never as this 2.
        fields.WriteSingle(2);
        // ReadSheepFields is called directly, without ReadAs, so the test sets the version itself.
        // It holds until the scope object dies at the end of the pass.
        TReadingVersionScope version(6130);
        sheep->ReadSheepFields(fields);
        EXPECT_TRUE(fields.AtEnd());
        EXPECT_EQ(sheep->StartFwt(), 0.5f);
        EXPECT_EQ(sheep->WoolType(), wtUltraFine);
        EXPECT_EQ(sheep->AdjustWool(), mixedAge ? 1.1f : 1.5f);
    }
    auto* sheep = static_cast<TSheep*>(Mobs(spSheep).AddSpeciesItem(spSheep));
    TStream badWool = StreamOf({0, 0, 0, 0, 3, 0, 0, 0, 0});
    EXPECT_TRUE(IsDamaged(Refusal(*sheep, badWool, 6131)));
    // The opening fleece weight goes only into files for 6.3.71.
    const auto fields = [sheep](TSaveMode Mode) {
        // The mode holds while the scope object lives, so it must be created before the write and
        // outlast it.
        TSaveModeScope mode(Mode);
        TStream stream;
        sheep->WriteSheepFields(stream);
        return BytesOf(stream);
    };
    // A byte for the wool type, then 1.5 as a little-endian single: 0x3FC00000 is stored as 0, 0,
    // 0xC0, 0x3F. The 6.3.71 form puts four more bytes, a zero weight, in front.
    EXPECT_EQ(fields(smCurrent), (std::vector<int>{wtCrossBred, 0, 0, 0xC0, 0x3F}));
    EXPECT_EQ(fields(sm645), fields(smCurrent));
    EXPECT_EQ(fields(sm6371), (std::vector<int>{0, 0, 0, 0, wtCrossBred, 0, 0, 0xC0, 0x3F}));
}

// The old layout kept velveting as fields of the deer; the reader turns them into an event in the
// mob's event list.
TEST_F(MobStream, DeerOf5547To6201BringTheirVelveting)
{
    auto* deer = static_cast<TDeer*>(Mobs(spDeer).AddSpeciesItem(spDeer));
    TStream record;
    record.WriteSingle(1.2f);
    // A half-month counted from January: (6 - 1) / 2 = 2 full months have passed, so it is March,
    // and an even number means the half that starts on the 16th. The run starts in July 2012, so
    // this March is in 2013.
    record.WriteInt32(6);
    record.WriteBoolean(true);
    {
        // The inner block ends this version before the test sets 6202 further down.
        TReadingVersionScope version(6150);
        deer->ReadDeerFields(record);
    }
    EXPECT_TRUE(record.AtEnd());
    ASSERT_EQ(deer->Events().Count(), 1);
    auto* velvet = dynamic_cast<TVelvet*>(deer->Events().Events(0));
    ASSERT_NE(velvet, nullptr);
    EXPECT_EQ(velvet->EventDate(), EncodeDate(2013, 3, 16)) << "the second half of March";
    EXPECT_FLOAT_EQ(velvet->Adjust(), 1.2f);

    // From 6202 these fields are absent, so an empty stream must be enough and the event count has
    // to stay at one.
    TStream nothing;
    TReadingVersionScope version(6202);
    deer->ReadDeerFields(nothing);
    EXPECT_EQ(deer->Events().Count(), 1);
}

TEST_F(MobStream, ContentOfLaterClassesIsRefusedByName)
{
    // Rebuilds the whole text, so the test pins the wording as well as the name filled in for %1.
    const auto message = [](const char* What) {
        return QStringLiteral("This file holds %1, which this version of Ruvelo cannot read yet.")
            .arg(QLatin1String(What));
    };
    // A list without the species' mating class reads none: the layouts
    // before 6206 always hold a mating.
    TMatingList matings;
    // The same four zero bytes are refused here and accepted as an empty list under 6206 below, so
    // the version alone decides.
    EXPECT_EQ(Refusal(matings, StreamOf({0, 0, 0, 0}), 6205), message("matings"));
    // Four bytes of count and 64 zero bytes as content. Setting the first byte makes the
    // little-endian count 1, and the list must refuse by name rather than report damage.
    QByteArray oneMating(4 + 64, '\0');
    oneMating[0] = 1;
    EXPECT_EQ(Refusal(matings, TStream(oneMating), 6206), message("matings"));
    EXPECT_EQ(Refusal(matings, StreamOf({0, 0, 0, 0}), 6206), QString());

    TDestMobList destinations;
    // A zero count and one flag byte, which comes back as Initialised and is written out again
    // unchanged.
    EXPECT_EQ(Refusal(destinations, StreamOf({0, 0, 0, 0, 1}), 6341), QString());
    EXPECT_TRUE(destinations.Initialised());
    EXPECT_EQ(BytesOf(Written(destinations)), (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST_F(MobStream, ShearingRecordsOfFilesBefore6114BecomeShearings)
{
    auto* sheep = static_cast<TSheep*>(Mobs(spSheep).AddSpeciesItem(spSheep));
    TStream fields;
    // Two slots of half-month and in-use flag, present even when unused. The second holds 0, which
    // names no half-month but is accepted because its flag is off.
    for (const auto& [halfMonth, exists] : {std::pair{19, true}, std::pair{0, false}}) {
        fields.WriteInt32(halfMonth);
        fields.WriteBoolean(exists);
    }
    // The ordinary sheep fields follow the slots: fleece weight, wool type, adjustment. AtEnd then
    // shows that both slots were consumed, including the unused one.
    fields.WriteSingle(2.5f);
    fields.WriteByte(0);
    fields.WriteSingle(1.2f);
    {
        TReadingVersionScope version(6113);
        sheep->ReadSheepFields(fields);
    }
    EXPECT_TRUE(fields.AtEnd());
    ASSERT_EQ(sheep->Events().Count(), 1) << "only the record in use";
    auto* shear = dynamic_cast<TShear*>(sheep->Events().Events(0));
    ASSERT_NE(shear, nullptr);
    // (19 - 1) / 2 = 9 full months have passed, which gives the tenth, and an odd number means the
    // half that starts on the 1st.
    EXPECT_EQ(DateOf(shear->EventDate()).month(), 10);
    EXPECT_EQ(DateOf(shear->EventDate()).day(), 1) << "half-month 19 is the first half of October";

    TStream damaged;
    // A year has 24 half-months, so 25 names none.
    damaged.WriteInt32(25);
    damaged.WriteBoolean(true);
    TReadingVersionScope version(6113);
    EXPECT_THROW(sheep->ReadSheepFields(damaged), EFileFormatError);
}

// A beef mob of known values: its record head and tail byte for byte, and
// each enumeration byte of it refused when out of range.
class MobRecord : public MobStream
{
protected:
    MobRecord()
    {
        Mob = Mobs(spBeef).AddSpeciesItem(spBeef);
        // Four different bytes, so the expected 4, 3, 2, 1 also pins the byte order.
        Mob->SetUniqueID(0x01020304);
        Mob->SetExcludeRepro(true);
        Mob->SetMixedAge(false);
        Mob->SetCategory(mcFinishing);
        Mob->SetTM1Code(201208, 1302);
        Mob->SetStartAge(10);
        Mob->SetWeanedThisYear(true);
        Mob->SetWeanedWeeks(3);
        Mob->SetAdjustMatureWt(1.5f);
        // Goes before SetContract, because a change of ownership drops the contract.
        Mob->SetOwnership(osGrazedOff);
        // Only takes up index 0, so the mob's own contract gets index 1 and can't be confused with
        // a zero written for want of one.
        Farm.Contracts().ByWeightGain().AddItem();
        Mob->SetContract(Farm.Contracts().ByWeightGain().AddItem());
        Mob->SetFinishing(true);
    }
    // Points into the beef enterprise's list; the fixture doesn't delete it.
    TMob* Mob;
};

TEST_F(MobRecord, HeadAndTailByteForByte)
{
    // Numbers are little-endian. The TM1 code 1302 is 0x0516, stored as 0x16, 0x05, 0, 0, and the
    // month 201208 is 0x0311F8, stored as 0xF8, 0x11, 3, 0.
    const std::vector<int> bytes = BytesOf(Written(*Mob));
    const std::vector<int> head{
        4,          3,           2,        1,            // unique ID
        0,          0,           0,        0,            // no names
        brBeefType, brBeefType,  sxHeifer, tcBeef, 0,    // the class
        0,          0,           0,        0,            // no gains
        1,          1,           0,                      // capital value, exclusions
        0,          mcFinishing,                         // not mixed age, category
        0x16,       0x05,        0,        0,            // TM1 code
        0xF8,       0x11,        3,        0,            // its month
        0,          0,           0,        0,            // corporate records
        0,          0,           0,        0,            // matings
        10,         0,           0,        0,            // start age
        1,          3,           0,        0,      0,    // weaned this year, weeks
        0,          0,           0xC0,     0x3F,         // mature weight factor
        osNone,     0xFF,        0xFF,     0xFF,   0xFF, // open state, no other mob
    };
    // 43 is the length of the tail below. The events in between are not compared, and this check
    // keeps the two ranges from overlapping or running outside the record when the iterators are
    // built.
    ASSERT_GT(bytes.size(), head.size() + 43);
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())),
              head);
    const std::vector<int> tail{
        255, osGrazedOff, ctByWeightGain,
        1,   0,           0,
        0, // the explicit form, the second contract
        1,   0,           0,
        0,   0,           0,
        0,   0,           0, // finishing, reserved
        0,   0,           0,
        0,   0, // calving destinations
        0,   0,           0,
        0,   0,           0,
        0,   0,           0,
        0,   0,           0,
        0,   0, // other farm
        0,   0,           0,
        0,   0,           0,
        0,   0, // imported codes
    };
    // Measured from the end, so the tail is found whatever the length of the events before it.
    EXPECT_EQ(std::vector<int>(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end()), tail);
}

TEST_F(MobRecord, EnumerationBytesOutOfRangeAreRefused)
{
    // The written record serves as the template; each case changes one byte in a copy, so a
    // refusal can only come from that byte.
    const QByteArray good = Written(*Mob).Data();
    const qsizetype size = good.size();
    struct TCase
    {
        // Offset into the record without its species byte, since a single mob is read here and not
        // a list.
        qsizetype At;
        int Value;
        const char* What;
    };
    // The offsets follow the layout in HeadAndTailByteForByte: 8 to 11 are the class bytes after
    // the ID and the name count, 21 the category, 51 the open state. The tail is 43 bytes, so size
    // - 43 is the marker 255, size - 42 the ownership and size - 41 the contract type. A field
    // added to the record moves them.
    const TCase cases[] = {
        {8, BreedCount, "dam breed"}, {9, 200, "sire breed"},          {10, SexCount, "sex"},
        {11, 7, "stock category"},    {21, 3, "mob category"},         {51, 3, "open state"},
        {size - 42, 3, "ownership"},  {size - 41, 6, "contract kind"},
    };
    for (const TCase& c : cases) {
        QByteArray damaged = good;
        damaged[c.At] = static_cast<char>(c.Value);
        // A new mob for each case, so nothing left by a refused read reaches the next one.
        TMob* read = Mobs(spBeef).AddSpeciesItem(spBeef);
        EXPECT_TRUE(IsDamaged(Refusal(*read, TStream(damaged), CurrentFileVersion))) << c.What;
    }
    // The counter-check: without a changed byte the same record reads, so the refusals above
    // aren't due to the template.
    TMob* read = Mobs(spBeef).AddSpeciesItem(spBeef);
    EXPECT_EQ(Refusal(*read, TStream(good), CurrentFileVersion), QString()) << "the undamaged record";

    // A list of one mob with species byte 4, followed by an intact record, so only the species can
    // be at fault.
    TStream species = StreamOf({1, 0, 0, 0, 4});
    species.WriteBytes(good);
    EXPECT_TRUE(IsDamaged(Refusal(Fresh(), species, CurrentFileVersion)));
}

// A mob of each species with every stored field set, in one list.
class FullMobs : public MobStream
{
protected:
    FullMobs()
    {
        // The three species share the sheep enterprise's list, so one read has to switch record
        // type from mob to mob.
        TMobList& list = Mobs(spSheep);
        for (TSpecies species : {spSheep, spBeef, spDeer}) {
            TMob* mob = list.AddSpeciesItem(species);
            mob->Names().SetByCode(201207, SpeciesAsString(species) + QStringLiteral(" young"));
            mob->Names().SetByCode(201301, SpeciesAsString(species) + QStringLiteral(" older"));
            mob->SetBwg(201209, 0.15f);
            mob->SetBwg1(201210, 2, 0.2f);
            mob->SetExcludeRepro(true);
            mob->SetExcludeHealth(true);
            mob->SetMixedAge(false);
            mob->SetStartAge(4);
            mob->SetCategory(mcBreeding);
            mob->SetTM1Code(201209, 1302);
            TCorpMob* corp = mob->CorpMobs().Add();
            corp->SetName(QStringLiteral("QOR"));
            TCorpMobFields fields;
            fields.MobId = 5;
            fields.MobCode = QStringLiteral("M5");
            corp->SetMob(fields);
            // Set before the contract, which a change of ownership would clear. Index 1 needs at
            // least two contracts in the ByMonth list.
            mob->SetOwnership(osGrazedOn);
            mob->SetContract(Farm.Contracts().ByMonth().Contracts(1));
            mob->SetOtherFarm(QStringLiteral("Downs"));
            mob->SetCRSEnterprise(QStringLiteral("E1"));
            mob->SetCRSStockClass(QStringLiteral("S1"));
            mob->SetFinishing(true);
            mob->MobClass().SetIsBreeding(true);
            mob->Matings().AddMating();
        }
        // Linked after the loop, when both mobs exist. The link also goes before the open state,
        // which counts only when there is another mob.
        list.Mobs(1)->SetOtherMob(list.Mobs(0));
        list.Mobs(1)->SetOpenState(osAged);
        static_cast<TSheep*>(list.Mobs(0))->SetAdjustWool(0.8f);
    }
    TMobList& List() { return Mobs(spSheep); }
};

TEST_F(FullMobs, ReadBackByteForByte)
{
    // Kept untouched for the comparison; the read consumes the copy made below.
    const TStream written = Written(List());
    TMobList& read = Fresh();
    TStream stream = written;
    ReadAs(read, stream, CurrentFileVersion);
    EXPECT_TRUE(stream.AtEnd());
    // Compares whole records, so a field lost or altered on reading shows up even if it has no
    // check of its own below.
    EXPECT_EQ(BytesOf(Written(read)), BytesOf(written));
    ASSERT_EQ(read.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TMob* mob = read.Mobs(i);
        EXPECT_EQ(mob->UniqueID(), List().Mobs(i)->UniqueID());
        EXPECT_EQ(mob->Species(), List().Mobs(i)->Species());
        // February 2013 lies after both names, so this finds the later one, given in 201301.
        EXPECT_EQ(mob->Names().MostRecent(201302), List().Mobs(i)->Names().MostRecent(201302));
        EXPECT_FLOAT_EQ(mob->Bwg1(201210, 2), 0.2f);
        EXPECT_EQ(mob->Contract(), Farm.Contracts().ByMonth().Contracts(1));
        EXPECT_EQ(mob->ContractType(), ctByMonth);
        EXPECT_EQ(mob->OtherFarm(), QStringLiteral("Downs"));
        EXPECT_EQ(mob->CorpMobs().Count(), 1);
        EXPECT_EQ(mob->CRSStockClass(), QStringLiteral("S1"));
        EXPECT_EQ(mob->StartTM1Month(), 201209);
        ASSERT_EQ(mob->Matings().Count(), 1) << "each species reads its own matings";
        EXPECT_EQ(mob->Matings().Matings(0)->Species(), mob->Species());
    }
    // The original and the read list hold mobs with equal unique IDs in the same farm. The link
    // must lead to the new mob, not to its original.
    EXPECT_EQ(read.Mobs(1)->OtherMob(), read.Mobs(0)) << "within the list read";
    EXPECT_EQ(static_cast<TSheep*>(read.Mobs(0))->AdjustWool(), 0.8f);
}

TEST_F(FullMobs, OlderProgramsFindTheFieldsTheyKnow)
{
    struct TCase
    {
        TSaveMode Mode;
        std::int16_t Version;
    };
    // Each save mode is paired with the file version its layout is read as; the wrong pair would
    // put the fields out of step.
    for (const TCase& c : {TCase{sm645, 6405}, TCase{sm6371, 6371}}) {
        SCOPED_TRACE(c.Version);
        const TStream written = Written(List(), c.Mode);
        TMobList& read = Fresh();
        TStream stream = written;
        ReadAs(read, stream, c.Version);
        EXPECT_TRUE(stream.AtEnd()) << "no field more or less";
        // The fields an older layout leaves out are back at their defaults after the read, so only
        // a second save in the same mode can match.
        EXPECT_EQ(BytesOf(Written(read, c.Mode)), BytesOf(written)) << "and saved again alike";
        // 6371 also lacks the other farm, the exclusions, the TM1 month and the corporate records.
        // The two codes checked just above are missing from both layouts.
        const bool older = c.Mode == sm6371;
        for (int i = 0; i < read.Count(); ++i) {
            TMob* mob = read.Mobs(i);
            EXPECT_TRUE(mob->CRSEnterprise().isEmpty());
            EXPECT_TRUE(mob->CRSStockClass().isEmpty());
            EXPECT_EQ(mob->OtherFarm().isEmpty(), older);
            EXPECT_EQ(mob->ExcludeHealth(), !older);
            EXPECT_EQ(mob->ExcludeRepro(), !older);
            EXPECT_EQ(mob->StartTM1Month(), older ? 0 : 201209);
            EXPECT_EQ(mob->StartTM1Code(), 1302);
            EXPECT_EQ(mob->CorpMobs().Count(), older ? 0 : 1);
            EXPECT_EQ(mob->Category(), mcBreeding);
            EXPECT_TRUE(mob->Finishing());
            EXPECT_EQ(mob->Contract(), Farm.Contracts().ByMonth().Contracts(1));
        }
    }
}

TEST_F(FullMobs, CirclesOfMobsAgeingFromEachOtherAreBrokenOnReading)
{
    TMobList& list = List();
    TMob* sheep = list.Mobs(0);
    TMob* beef = list.Mobs(1);
    TMob* deer = list.Mobs(2);
    // Two circles: the sheep mob points at itself, and beef and deer point at each other.
    sheep->SetOtherMob(sheep);
    beef->SetOtherMob(deer);
    deer->SetOtherMob(beef);
    // Without the long-term setting OpenState would report osNone whatever was stored, and the
    // checks at the end would prove nothing.
    Farm.General().SetLongTerm(true);
    deer->SetOpenState(osAged);
    beef->SetOpenState(osAged);
    sheep->SetOpenState(osAged);
    // A change walks the circle once round and stops.
    beef->SetStartAge(5);
    sheep->SetStartAge(5);

    TStream stream = Written(list);
    TMobList& read = Fresh();
    ReadAs(read, stream, CurrentFileVersion);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Mobs(0)->OtherMob(), nullptr) << "from itself";
    // Only one link of the circle has to go. The beef mob comes first in the list and keeps its
    // link; the deer mob's would lead back to it, so it is cleared and its open state falls to
    // osNone.
    EXPECT_EQ(read.Mobs(1)->OtherMob(), read.Mobs(2));
    EXPECT_EQ(read.Mobs(2)->OtherMob(), nullptr) << "the link that closed the circle";
    EXPECT_EQ(read.Mobs(1)->OpenState(), osAged);
    EXPECT_EQ(read.Mobs(2)->OpenState(), osNone);
}

TEST_F(FullMobs, TheOldLinkToTheDamsMobIsDropped)
{
    // The setting and the other mob both come before osBorn, and the assertion confirms that the
    // state counts. Otherwise osNone after the read could simply mean that it never did.
    Farm.General().SetLongTerm(true);
    List().Mobs(2)->SetOtherMob(List().Mobs(0));
    List().Mobs(2)->SetOpenState(osBorn);
    ASSERT_EQ(List().Mobs(2)->OpenState(), osBorn);
    TStream stream = Written(List());
    TMobList& read = Fresh();
    ReadAs(read, stream, CurrentFileVersion);
    EXPECT_EQ(read.Mobs(2)->OpenState(), osNone);
    EXPECT_EQ(read.Mobs(2)->OtherMob(), nullptr);
    // The fixture linked this mob with osAged, so the reader tells the two kinds of link apart by
    // the open state.
    EXPECT_EQ(read.Mobs(1)->OtherMob(), read.Mobs(0)) << "ageing links stay";
}

} // namespace
