/*
 * Checks the feed record and the feed list through their public calls: values imposed by a class,
 * unit conversions, the built-in table, and saved bytes across file versions. TFeedImage builds
 * the bytes of a record by hand, so the loader is measured against a layout it did not write
 * itself. Tests of one record make their own TFeed, while list tests use the fixture's list with
 * its counting owner. A test of an older layout opens a TReadingVersionScope before it reads,
 * because the version decides which fields the loader expects.
 */
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"
#include "pasture/FeedList.h"

#include <gtest/gtest.h>

namespace {

// List takes the address of Owner, so Owner must be declared first. Members are built in this
// order and destroyed in reverse, which keeps the counter alive until the list is gone.
class Feed : public ::testing::Test
{
protected:
    TNotifyCounter Owner;
    TFeedList List{&Owner};
};

// The record of a feed as the table of fields gives it, field by field, for
// a file of Version; the test writes what the version holds.
struct TFeedImage
{
    // This only shapes the bytes. The loader goes by the reading version, so a test of an old file
    // has to set both to the same number, or the loader looks for fields the bytes do not have.
    int Version = CurrentFileVersion;
    std::int32_t ID = 77;
    QString Name = QStringLiteral("Oats");
    std::uint8_t Class = fcConserved;
    // Loading clears this flag. A test that compares written bytes with an image must therefore
    // set the flag on the feed again, or start from an image with false.
    bool System = true;

    // Builds a new stream on each call, so one image can serve as the source of a read and as the
    // expected bytes. Each gate names the last version without the field: 6302 has no ID, 6303 has
    // one. The order of the writes is the file layout, so a new field needs its own gate at the
    // place where the loader reads it.
    TStream Bytes() const
    {
        TStream s;
        if (Version > 6302)
            s.WriteInt32(ID);
        s.WriteString(Name);
        s.WriteString(QStringLiteral("bales"));
        // The seven values all differ, so two fields read in the wrong order show up in the
        // getters: 3 must come back as CostUnit, 400 as CostHa, 12 as DefYield and 8 as CashPrice.
        for (float v : {25.0f, 80.0f, 9.5f, 3.0f, 400.0f, 12.0f, 8.0f}) // size, DM, MD, costs, yield, price
            s.WriteSingle(v);
        s.WriteByte(Class);
        s.WriteBoolean(System);
        if (Version > 5577) {
            s.WriteSingle(5); // on hand
            s.WriteBoolean(false);
        }
        if (Version > 6314) {
            s.WriteSingle(70);
            s.WriteSingle(45);
        }
        if (Version > 6324)
            s.WriteSingle(90);
        if (Version > 6333) {
            s.WriteBoolean(true);
            s.WriteSingle(1200);
        }
        if (Version > 6338) {
            s.WriteBoolean(false);
            s.WriteBoolean(false);
            s.WriteInt32(14);
        }
        if (Version > 6341)
            s.WriteByte(0);
        if (Version > 6362)
            s.WriteInt32(FeedColor(1, 2, 3));
        return s;
    }
};

// These are the values of a feed made in memory. They are not the same as the fallbacks for an old
// record: CanBuy is false here, but a record of version 6300 loads with it true, as OlderLayouts
// expects.
TEST_F(Feed, NewFeedDefaults)
{
    TFeed feed;
    EXPECT_EQ(feed.Code(), QLatin1Char('X'));
    EXPECT_EQ(feed.DM(), 100);
    EXPECT_EQ(feed.Utilisation(), 100);
    EXPECT_EQ(feed.FeedClass(), fcConserved);
    EXPECT_TRUE(feed.SellSurplus());
    EXPECT_EQ(feed.PostHarvest(), 1);
    // Blue 128 is 0x80 in the third byte, above the two FF bytes of green and red, and the top
    // byte stays 0.
    EXPECT_EQ(feed.Color(), 0x0080FFFF) << "red 255, green 255, blue 128";
    EXPECT_EQ(feed.TmpIndex(), -1);
    EXPECT_FALSE(feed.CanBuy());
    EXPECT_TRUE(feed.CanDelete());
    feed.SetSystem(true);
    EXPECT_FALSE(feed.CanDelete());
}

// The getters answer by class while the stored values stay untouched underneath. The test stores
// five values first, then walks through the classes to see which ones are hidden and which come
// back.
TEST_F(Feed, ClassRulesOverrideWhatIsStored)
{
    TFeed feed;
    feed.SetDM(40);
    feed.SetUtilisation(70);
    feed.SetAutoBuy(true);
    feed.SetFeedDelay(10);
    feed.SetSellSurplus(false);

    feed.SetFeedClass(fcCashCrop);
    EXPECT_EQ(feed.DM(), 100);
    EXPECT_EQ(feed.Utilisation(), 100);
    EXPECT_EQ(feed.FeedDelay(), 0);
    EXPECT_TRUE(feed.SellSurplus()) << "a cash crop sells its surplus";
    EXPECT_EQ(feed.PostHarvest(), 0);
    // Written while the class reports 100. The 40 expected after the change to forage shows that
    // this call leaves the stored figure alone, so writing back a reported value loses nothing.
    feed.SetDM(100);

    feed.SetFeedClass(fcForage);
    EXPECT_EQ(feed.DM(), 40) << "the stored value is back";
    EXPECT_EQ(feed.Utilisation(), 70);
    EXPECT_FALSE(feed.AutoBuy()) << "forage is never bought automatically";
    EXPECT_EQ(feed.FeedDelay(), 10);
    EXPECT_EQ(feed.PostHarvest(), 0);

    feed.SetFeedClass(fcFeed);
    // The flag stored at the start was only hidden by forage, not cleared.
    EXPECT_TRUE(feed.AutoBuy());
    EXPECT_EQ(feed.PostHarvest(), 1);
    feed.SetFeedClass(fcBuyOnly);
    EXPECT_EQ(feed.FeedDelay(), 0);
    EXPECT_EQ(feed.FeedClassAsString(), "Buy-only Feed");
    // Buy-only is the fifth class group in the sorted lists further down, which makes 4 when
    // counted from 0.
    EXPECT_EQ(feed.FeedClassSortInt(), 4);
}

// A value out of bounds is dropped, not clamped: SetDM(-1) leaves the 100 of a new feed, where
// clamping would give 0. Dry matter and utilisation also have an upper bound of 100.
TEST_F(Feed, SettersIgnoreValuesOutsideTheirBounds)
{
    TFeed feed;
    feed.SetDM(101);
    feed.SetDM(-1);
    feed.SetUtilisation(100.5f);
    feed.SetUnitSize(-2);
    feed.SetMD(-0.1f);
    feed.SetCashPrice(-5);
    feed.SetCostHa(-5);
    feed.SetCostUnit(-5);
    feed.SetDefYield(-1);
    feed.SetDigestibility(-1);
    feed.SetNDF(-1);
    EXPECT_EQ(feed.DM(), 100);
    EXPECT_EQ(feed.Utilisation(), 100);
    EXPECT_EQ(feed.UnitSize(), 0);
    EXPECT_EQ(feed.MD(), 0);
    EXPECT_EQ(feed.CashPrice(), 0);
    EXPECT_EQ(feed.CostHa(), 0);
    EXPECT_EQ(feed.CostUnit(), 0);
    EXPECT_EQ(feed.DefYield(), 0);
    EXPECT_EQ(feed.Digestibility(), 0);
    EXPECT_EQ(feed.NDF(), 0);

    feed.Set1("Hay", fcFeed, "bales", 25);
    // The arguments are dry matter, MD, digestibility, NDF and utilisation, in that order. The
    // last one shows that a utilisation of 0 is accepted, so the lower bound belongs to the range.
    feed.Set2(85, 9.7f, 60, 50, 0);
    EXPECT_EQ(feed.Name(), "Hay");
    EXPECT_EQ(feed.FeedClass(), fcFeed);
    EXPECT_EQ(feed.UnitSize(), 25);
    EXPECT_EQ(feed.DM(), 85);
    EXPECT_FLOAT_EQ(feed.MD(), 9.7f);
    EXPECT_EQ(feed.Digestibility(), 60);
    EXPECT_EQ(feed.NDF(), 50);
    EXPECT_EQ(feed.Utilisation(), 0);
}

// A unit of 500 at 40 percent dry matter holds 200, so 3 units give 600. At 80 percent utilisation
// 480 of that is used, and the tonne measures divide by 1000 to give 0.6 and 0.48.
TEST_F(Feed, Conversions)
{
    TFeed feed;
    feed.SetUnitSize(500);
    feed.SetDM(40);
    feed.SetMD(13.5f);
    feed.SetUtilisation(80);

    EXPECT_FLOAT_EQ(feed.UnitsToMeasure(fmUnits, 3), 3);
    EXPECT_FLOAT_EQ(feed.UnitsToMeasure(fmDM, 3), 600);
    EXPECT_FLOAT_EQ(feed.UnitsToMeasure(fmUtilDM, 3), 480);
    EXPECT_FLOAT_EQ(feed.UnitsToMeasure(fmTDM, 3), 0.6f);
    EXPECT_FLOAT_EQ(feed.UnitsToMeasure(fmUtilTDM, 3), 0.48f);
    // Converting there and back must return the 3 units for each measure, which catches a factor
    // changed in one direction only.
    for (const TFeedMeasure measure : {fmUnits, fmDM, fmUtilDM, fmTDM, fmUtilTDM})
        EXPECT_FLOAT_EQ(feed.MeasureToUnits(measure, feed.UnitsToMeasure(measure, 3)), 3) << measure;

    EXPECT_FLOAT_EQ(feed.UnitsToDM1(false, 3), 600);
    // Passing true scales by energy: 600 * 13.5 / 10.8 = 750. The next call runs the same sum
    // backwards to reach 3 units.
    EXPECT_FLOAT_EQ(feed.UnitsToDM1(true, 3), 750) << "standard DM holds 10.8 MJ";
    EXPECT_FLOAT_EQ(feed.DMToUnits1(true, 750), 3);

    // A new feed has a unit size of 0, so with utilisation 0 as well both divisors are zero.
    // DMToUnits1 then answers 0, whereas MeasureToUnits still turns 2 tonnes into 2000 and leaves
    // out the remaining steps.
    TFeed empty;
    empty.SetUtilisation(0);
    EXPECT_EQ(empty.DMToUnits1(false, 100), 0) << "a unit without dry matter";
    EXPECT_EQ(empty.MeasureToUnits(fmUtilTDM, 2), 2000) << "the divisions by nothing are skipped";
}

// The singular drops a final s, so "tonnes DM", which ends in another letter, stays whole. The
// short name replaces the word tonnes wherever it stands and ignores case, as the text with two of
// them shows.
TEST_F(Feed, UnitNames)
{
    TFeed feed;
    feed.SetUnitName("bales");
    EXPECT_EQ(feed.UnitNameSingular(), "bale");
    feed.SetUnitName("tonnes DM");
    EXPECT_EQ(feed.UnitNameSingular(), "tonnes DM");
    EXPECT_EQ(feed.ShortUnitName(), "t DM");
    feed.SetUnitName("Tonnes or TONNES");
    EXPECT_EQ(feed.ShortUnitName(), "t or t");
}

// A difference in case alone makes two names different, and a different MD is enough to fail the
// match. The unit name may differ freely.
TEST_F(Feed, NearEnoughComparesNamesExactly)
{
    TFeed a;
    TFeed b;
    for (TFeed* feed : {&a, &b})
        feed->Set1("Hay big", fcConserved, "big bales", 270);
    EXPECT_TRUE(a.NearEnough(b));
    b.SetName("hay big");
    EXPECT_FALSE(a.NearEnough(b));
    b.SetName("Hay big");
    b.SetMD(9);
    EXPECT_FALSE(a.NearEnough(b));
    b.SetMD(0);
    b.SetUnitName("other"); // not compared
    EXPECT_TRUE(a.NearEnough(b));
}

// The codes come from words in the name together with the class. Straw gives category 3 for a
// buy-only feed and for a conserved one, in either case of its first letter, while Maize gives 2
// as silage and 5 as whole crop.
TEST_F(Feed, OverseerCodesFromClassAndName)
{
    struct Case
    {
        const char* Name;
        TFeedClass Class;
        int Category;
        int Type;
    };
    for (const Case& c : {
             Case{"Lucerne Hay", fcConserved, 1, 5},
             Case{"Hay big", fcConserved, 1, 2},
             Case{"Maize silage", fcConserved, 2, 5},
             Case{"Wheat Straw", fcBuyOnly, 3, 2},
             Case{"Barley straw", fcConserved, 3, 1},
             Case{"Oats Grain", fcCashCrop, 4, 3},
             Case{"Kale", fcForage, 5, 3},
             Case{"Whole Crop Maize", fcFeed, 5, 9},
             Case{"Palm Kernel", fcCalfFeed, 7, 7},
             Case{"Milk powder", fcCalfFeed, 7, 1},
         }) {
        TFeed feed;
        feed.SetName(c.Name);
        feed.SetFeedClass(c.Class);
        EXPECT_EQ(feed.OverseerCategory(), c.Category) << c.Name;
        EXPECT_EQ(feed.OverseerType(), c.Type) << c.Name;
    }
}

TEST_F(Feed, DefaultTableSortedByClassThenName)
{
    List.LoadDefaults();
    QStringList names;
    for (int i = 0; i < List.Count(); ++i)
        names << List.Feeds(i)->Name();
    // The alphabet starts again at Barley Grain, Annual Ryegrass and Palm Kernel, because names
    // are sorted only within their class.
    EXPECT_EQ(names, (QStringList{"Baleage",
                                  "Hay big",
                                  "Hay small",
                                  "Lucerne Hay big",
                                  "Lucerne Hay small",
                                  "Pasture Silage",
                                  "Barley Grain",
                                  "Maize Grain",
                                  "Oats Grain",
                                  "Wheat Grain",
                                  "Whole Crop Cereal",
                                  "Whole Crop Maize",
                                  "Annual Ryegrass",
                                  "Barley Green Feed",
                                  "Bulb turnip",
                                  "Chicory",
                                  "Fodder beet",
                                  "Greenfeed Oats",
                                  "Kale",
                                  "Leafy turnip",
                                  "Plantain",
                                  "Rape",
                                  "Ryecorn Green Feed",
                                  "Swedes",
                                  "Triticale Green Feed",
                                  "Palm Kernel",
                                  "Sheep Nuts",
                                  "Straw"}));

    // This is an ASSERT because the lines below dereference the pointer; an EXPECT would carry on
    // with a null one.
    const TFeed* straw = List.FindByName("Straw");
    ASSERT_NE(straw, nullptr);
    EXPECT_EQ(straw->UnitName(), "big bales");
    EXPECT_EQ(straw->UnitSize(), 215);
    EXPECT_EQ(straw->DM(), 85);
    EXPECT_FLOAT_EQ(straw->MD(), 7.5f);
    EXPECT_EQ(straw->Utilisation(), 65);
    EXPECT_EQ(straw->CashPrice(), 60);
    EXPECT_TRUE(straw->AutoBuy());
    EXPECT_FALSE(straw->HasResidual());
    EXPECT_EQ(straw->PostHarvest(), 0);

    const TFeed* hay = List.FindByName("Hay small");
    EXPECT_FLOAT_EQ(hay->CostUnit(), 3.8f);
    EXPECT_EQ(hay->DefYield(), 100);
    EXPECT_TRUE(hay->HasResidual());
    EXPECT_EQ(hay->Residual(), 1500);
    EXPECT_EQ(hay->PostHarvest(), 1);
    EXPECT_TRUE(hay->SellSurplus());
    EXPECT_FALSE(hay->CanBuy());
    EXPECT_EQ(hay->Digestibility(), 0);

    const TFeed* maize = List.FindByName("Whole Crop Maize");
    EXPECT_EQ(maize->CostHa(), 2400);
    EXPECT_EQ(maize->PostHarvest(), 1);
    EXPECT_FALSE(List.FindByName("Lucerne Hay big")->HasResidual());
}

TEST_F(Feed, DefaultColoursByClassThenByName)
{
    List.LoadDefaults();
    struct Case
    {
        const char* Name;
        std::int32_t Color;
    };
    for (const Case& c :
         {Case{"Baleage", FeedColor(189, 182, 132)}, Case{"Lucerne Hay big", FeedColor(255, 255, 187)},
          Case{"Pasture Silage", FeedColor(189, 182, 132)}, Case{"Barley Grain", FeedColor(255, 223, 125)},
          Case{"Whole Crop Cereal", FeedColor(197, 255, 145)}, Case{"Kale", FeedColor(138, 193, 198)},
          Case{"Barley Green Feed", FeedColor(194, 241, 7)}, Case{"Greenfeed Oats", FeedColor(194, 241, 7)},
          Case{"Rape", FeedColor(255, 255, 0)}, Case{"Swedes", FeedColor(201, 129, 196)},
          Case{"Leafy turnip", FeedColor(201, 129, 196)}, Case{"Sheep Nuts", FeedColor(200, 145, 145)}})
        EXPECT_EQ(List.FindByName(c.Name)->Color(), c.Color) << c.Name;

    // The name and class must be set before LoadDefaultColors runs, since it chooses the colour
    // from them.
    TFeed* calf = List.AddItem();
    calf->SetName("Sweet Pea Calf Meal");
    calf->SetFeedClass(fcCalfFeed);
    List.LoadDefaultColors();
    EXPECT_EQ(calf->Color(), FeedColor(32, 187, 4)) << "the name's word wins over the class";
}

// Seven feeds go in and six come out: "Meal", the calf feed, is left out although it was added
// first. The groups follow the same class order as the sorted default table.
TEST_F(Feed, DisplayOrderGroupsByClassWithoutCalfFeed)
{
    const std::vector<std::pair<const char*, TFeedClass>> feeds{
        {"Meal", fcCalfFeed},   {"Nuts", fcBuyOnly},  {"Kale", fcForage}, {"Maize", fcFeed},
        {"Barley", fcCashCrop}, {"Hay", fcConserved}, {"Rape", fcForage}};
    for (const auto& [name, feedClass] : feeds) {
        TFeed* feed = List.AddItem();
        feed->SetName(name);
        feed->SetFeedClass(feedClass);
    }
    QStringList shown;
    for (const TFeed* feed : List.DisplayOrder())
        shown << feed->Name();
    EXPECT_EQ(shown, (QStringList{"Hay", "Barley", "Maize", "Kale", "Rape", "Nuts"}));
}

TEST_F(Feed, ListNamingLookUpsAndMatches)
{
    EXPECT_EQ(List.AddItem()->Name(), "Feed");
    // The plain name is taken by now, so the next new feed gets a number, starting at 2.
    EXPECT_EQ(List.AddItem()->Name(), "Feed 2");
    EXPECT_GT(Owner.Notifications, 0);

    List.Feeds(1)->SetTmpIndex(5);
    EXPECT_EQ(List.FindByTmpIndex(5), List.Feeds(1));
    EXPECT_EQ(List.FindByTmpIndex(6), nullptr);
    // The list holds "Feed", so this look-up fails on case alone.
    EXPECT_EQ(List.FindByName("feed"), nullptr);

    // The first call adds the generic feed to the list. A later call finds it again, which is why
    // the same pointer comes back and the count is 3: two added feeds and this one.
    TFeed* generic = List.GenericFeed();
    EXPECT_EQ(generic->Name(), "Generic Crop");
    EXPECT_EQ(generic->FeedClass(), fcCashCrop);
    EXPECT_EQ(generic->UnitName(), "tonnes");
    EXPECT_EQ(generic->UnitSize(), 1000);
    EXPECT_EQ(generic->MD(), 10);
    EXPECT_EQ(generic->CostUnit(), 10);
    EXPECT_EQ(generic->CashPrice(), 10);
    EXPECT_EQ(generic->DefYield(), 10);
    EXPECT_EQ(generic->Digestibility(), 85);
    EXPECT_EQ(generic->NDF(), 40);
    EXPECT_EQ(generic->Residual(), 500);
    EXPECT_FALSE(generic->HasResidual());
    EXPECT_EQ(generic->CostHa(), 0);
    EXPECT_EQ(List.GenericFeed(), generic);
    EXPECT_EQ(List.Count(), 3);

    TFeedList other;
    TFeed* foreign = other.AddItem();
    // This matches the generic feed although the unit is called "t" instead of "tonnes", and
    // although costs, price and yield are still 0 against 10.
    foreign->Set1("Generic Crop", fcCashCrop, "t", 1000);
    foreign->SetMD(10);
    EXPECT_EQ(List.FindOrCreateMatch(*foreign), generic);
    foreign->SetName("Silage");
    foreign->SetSystem(true);
    foreign->SetColor(42);
    // With a new name nothing matches, so a copy joins the list and the foreign feed stays with
    // its own. The colour is carried over, the built-in flag is not.
    TFeed* copy = List.FindOrCreateMatch(*foreign);
    EXPECT_EQ(List.Count(), 4);
    EXPECT_EQ(copy->Name(), "Silage");
    EXPECT_EQ(copy->Color(), 42);
    EXPECT_FALSE(copy->System()) << "a copied feed is never built in";
}

// Reads a hand-made record of the current version and expects the same bytes back in three save
// modes, so the layout of a feed must not depend on the mode.
TEST_F(Feed, RecordOfTheCurrentLayoutInEverySaveMode)
{
    TFeedImage image;
    TStream source = image.Bytes();
    TFeed feed;
    feed.ReadStream(source);
    EXPECT_TRUE(source.AtEnd());
    // Loading has just cleared the flag, while the image holds true; without this line the written
    // bytes would differ in that one place.
    feed.SetSystem(true);
    // Written as read, but the built-in flag as it stands now.
    std::vector<int> expected = BytesOf(image.Bytes());
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        feed.WriteStream(stream);
        EXPECT_EQ(BytesOf(stream), expected) << mode;
    }

    EXPECT_EQ(feed.UniqueID(), 77);
    EXPECT_EQ(feed.Name(), "Oats");
    EXPECT_EQ(feed.UnitName(), "bales");
    EXPECT_EQ(feed.DM(), 80);
    EXPECT_EQ(feed.CostUnit(), 3);
    EXPECT_EQ(feed.CostHa(), 400);
    EXPECT_EQ(feed.DefYield(), 12);
    EXPECT_EQ(feed.CashPrice(), 8);
    EXPECT_EQ(feed.OnHandAtStart(), 5);
    EXPECT_FALSE(feed.SellSurplus());
    EXPECT_EQ(feed.Digestibility(), 70);
    EXPECT_EQ(feed.NDF(), 45);
    EXPECT_EQ(feed.Utilisation(), 90);
    EXPECT_TRUE(feed.HasResidual());
    EXPECT_EQ(feed.Residual(), 1200);
    EXPECT_FALSE(feed.CanBuy());
    EXPECT_EQ(feed.FeedDelay(), 14);
    EXPECT_EQ(feed.PostHarvest(), 0);
    EXPECT_EQ(feed.Color(), FeedColor(1, 2, 3));
}

TEST_F(Feed, BuiltInFlagNeverSurvivesLoading)
{
    TStream stream = TFeedImage().Bytes();
    TFeed feed;
    feed.ReadStream(stream);
    EXPECT_FALSE(feed.System());
}

// Covers two things that change with age: what a stored class number means, and which value a
// field takes when the record does not hold it.
TEST_F(Feed, OlderLayouts)
{
    struct Case
    {
        int Version;
        std::uint8_t StoredClass;
        TFeedClass Class;
    };
    // A stored 2 means forage up to version 6350 and feed from 6351. A stored 1 is forage at
    // version 5500 but a cash crop at 6000.
    for (const Case& c : {Case{5500, 1, fcForage}, Case{5500, 2, fcForage}, Case{6000, 2, fcForage},
                          Case{6000, 1, fcCashCrop}, Case{6350, 2, fcForage}, Case{6351, 2, fcFeed},
                          Case{6351, 1, fcCashCrop}, Case{6300, 0, fcConserved}}) {
        TFeedImage image;
        image.Version = c.Version;
        image.Class = c.StoredClass;
        TStream stream = image.Bytes();
        TReadingVersionScope version(static_cast<std::int16_t>(c.Version));
        TFeed feed;
        // Taken before the read, because a record without an ID must leave the feed with the
        // number it drew when it was made.
        const std::int32_t drawn = feed.UniqueID();
        feed.ReadStream(stream);
        EXPECT_TRUE(stream.AtEnd()) << c.Version;
        EXPECT_EQ(feed.FeedClass(), c.Class) << c.Version << " class " << int(c.StoredClass);
        EXPECT_EQ(feed.UniqueID(), c.Version > 6302 ? 77 : drawn);
    }

    TFeedImage image;
    // Version 6300 lies above the 5577 gate but below the others, so only the stock on hand and
    // the surplus flag are read. The remaining expectations are the fallbacks for missing fields.
    image.Version = 6300;
    TStream stream = image.Bytes();
    TReadingVersionScope version(6300);
    TFeed feed;
    feed.ReadStream(stream);
    EXPECT_EQ(feed.OnHandAtStart(), 5);
    EXPECT_EQ(feed.Digestibility(), 85);
    EXPECT_EQ(feed.NDF(), 40);
    EXPECT_EQ(feed.Utilisation(), 100);
    EXPECT_FALSE(feed.HasResidual());
    EXPECT_EQ(feed.Residual(), 500);
    EXPECT_TRUE(feed.CanBuy());
    EXPECT_TRUE(feed.AutoBuy());
    EXPECT_EQ(feed.PostHarvest(), 1) << "conserved";
    EXPECT_EQ(feed.Color(), 0x0080FFFF);

    // Version 6341 is the last one without a stored post-harvest value, so the loader derives it
    // from the class: stored classes 0 and 1 give 1, and 2, 3 and 4 give 0. The inner version
    // scope takes over from the 6300 scope, which is still open.
    for (const auto& [stored, postHarvest] :
         std::vector<std::pair<std::uint8_t, int>>{{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 0}}) {
        TFeedImage older;
        older.Version = 6341;
        older.Class = stored;
        TStream bytes = older.Bytes();
        TReadingVersionScope v(6341);
        TFeed f;
        f.ReadStream(bytes);
        EXPECT_EQ(f.PostHarvest(), postHarvest) << int(stored);
    }

    TFeedImage oldest;
    // The last version without stock on hand and the surplus flag, so both fall back to the values
    // 0 and true.
    oldest.Version = 5577;
    TStream bytes = oldest.Bytes();
    TReadingVersionScope v(5577);
    TFeed f;
    f.ReadStream(bytes);
    EXPECT_TRUE(bytes.AtEnd());
    EXPECT_EQ(f.OnHandAtStart(), 0);
    EXPECT_TRUE(f.SellSurplus());
}

TEST_F(Feed, EveryGateReadsItsOwnFieldsOnly)
{
    // Most of these come in pairs, the last version before a change and the first one after it.
    // 6350 and 6351 surround a change in the meaning of the class byte, not a new field. A new
    // gate needs its own pair here.
    for (const int version : {5569, 5570, 5577, 5578, 6302, 6303, 6314, 6315, 6324, 6325, 6333,
                              6334, 6338, 6339, 6341, 6342, 6350, 6351, 6362, 6363, 6371, 6405}) {
        TFeedImage image;
        image.Version = version;
        TStream stream = image.Bytes();
        // A marker directly behind the record. If the loader takes a byte too few or too many, the
        // marker no longer reads back whole, even where the feed's own values look right.
        stream.WriteInt32(0x7E7E7E7E);
        TReadingVersionScope scope(static_cast<std::int16_t>(version));
        TFeed feed;
        feed.ReadStream(stream);
        EXPECT_EQ(stream.ReadInt32(), 0x7E7E7E7E) << version;
        EXPECT_EQ(feed.Name(), "Oats") << version;
        EXPECT_EQ(feed.CashPrice(), 8) << version;
    }
}

// A class number outside the known ones must stop the load with a format error, not end up in the
// feed as a class.
TEST_F(Feed, UnknownClassIsRefused)
{
    TFeedImage image;
    image.Class = 6;
    TStream stream = image.Bytes();
    TFeed feed;
    EXPECT_THROW(feed.ReadStream(stream), EFileFormatError);
}

// A list is stored as a count, the feed records and the index of the default feed. The index 3 is
// kept as read, although the list has one feed.
TEST_F(Feed, ListRecordAndColoursOfOlderFiles)
{
    TFeedImage image;
    // Loading clears the flag anyway, so only an image with false can be written back byte for
    // byte.
    image.System = false;
    TStream stream;
    stream.WriteInt32(1);
    stream.WriteBytes(image.Bytes().Data());
    stream.WriteInt32(3);
    const QByteArray current = stream.Data();

    List.ReadStream(stream);
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List.DefaultFeedIndex(), 3);
    EXPECT_EQ(List.Feeds(0)->Color(), FeedColor(1, 2, 3));
    TStream written;
    List.WriteStream(written);
    EXPECT_EQ(written.Data(), current);

    TStream older(current);
    // Version 6393 is above the last gate of the record, so the same bytes still parse and only
    // the treatment of colours differs.
    TReadingVersionScope version(6393);
    List.ReadStream(older);
    EXPECT_EQ(List.Feeds(0)->Color(), FeedColor(255, 255, 187))
        << "the stored colour gives way to the defaults";

    // The first four bytes are the count 2, lowest byte first, and 39 bytes follow. The count has
    // to be checked against what is left in the stream before it is trusted.
    TStream tooMany =
        StreamOf({2,  0,  0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                  19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
    EXPECT_THROW(List.ReadStream(tooMany), EFileFormatError) << "two feeds cannot fit in 39 bytes";
}

// Compares the whole saved list before and after, so the order of the feeds, the default index and
// the added feed are covered along with the values. A new field of a feed should get a changed
// value here too.
TEST_F(Feed, UndoRestoresEveryValue)
{
    TManualClock clock;
    List.LoadDefaults();
    List.SetDefaultFeedIndex(2);
    TFeed* feed = List.FindByName("Kale");
    TStream before;
    List.WriteStream(before);
    // The clock stands still unless it is moved. Stepping it on both sides of the snapshot gives
    // the changes a later time than the moment to which Undo goes back.
    clock.AdvanceSeconds(1);
    const TDateTime moment = clock.Value();
    List.SaveSnapshot();
    clock.AdvanceSeconds(1);

    feed->Set1("Turnips", fcCashCrop, "t", 3);
    feed->Set2(50, 11, 60, 30, 80);
    feed->SetCostUnit(4);
    feed->SetCostHa(5);
    feed->SetDefYield(6);
    feed->SetCashPrice(7);
    feed->SetOnHandAtStart(8);
    feed->SetSellSurplus(false);
    feed->SetSystem(true);
    feed->SetHasResidual(true);
    feed->SetResidual(9);
    feed->SetCanBuy(true);
    feed->SetAutoBuy(true);
    feed->SetFeedDelay(3);
    feed->SetPostHarvest(1);
    feed->SetColor(1);
    List.SetDefaultFeedIndex(0);
    List.SortByFeedClass();
    List.AddItem();
    List.Undo(moment);

    TStream after;
    List.WriteStream(after);
    EXPECT_EQ(after.Data(), before.Data());
}

} // namespace
