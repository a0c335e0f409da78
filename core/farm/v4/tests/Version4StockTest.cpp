/*
 * Checks how the stock records of a version 4 file become enterprises, mobs and their dated
 * events. Most tests fill a stock record, put it in Image, read it and look up the mobs by name; a
 * few call the steps for removing empty mobs, ordering beef mobs and mapping breeds directly.
 * Opening weights may depend on a run of another mob or of the mob itself, so some tests repeat
 * that run and compare the figures. The refusal tests also check that ReadingFileVersion, which is
 * shared by all reads, is back at CurrentFileVersion afterwards.
 */
#include "core/app/RuveloPersist.h"
#include "core/calendar/DateTime.h"
#include "core/farm/General.h"
#include "core/farm/v4/Version4Sections.h"
#include "core/farm/v4/tests/Version4Fixture.h"
#include "core/stream/FileVersion.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/Sale.h"
#include "events/husbandry/Shear.h"
#include "events/husbandry/Velvet.h"

#include <QDate>

#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// Sheep class rows in file order.
enum
{
    // These values index Sheep.Classes, so their order must stay that of the file: lambs, hoggets
    // and adults for each sex in turn. A new name in the middle would shift all the rows after it.
    EweLambs,
    EweHgts,
    Ewes,
    RamLambs,
    RamHgts,
    Rams,
    WetherLambs,
    WetherHgts,
    Wethers
};

// The dates of the mob's events of a kind, in list order.
template<class T> std::vector<QDate> DatesOf(TMob& Mob)
{
    std::vector<QDate> dates;
    TEventList& events = Mob.Events();
    // A mob keeps events of all kinds in one list, so the cast picks out those of type T and
    // leaves their order unchanged.
    for (int i = 0; i < events.Count(); ++i)
        if (dynamic_cast<T*>(events.Events(i)))
            dates.push_back(DateOf(events.Events(i)->EventDate()));
    return dates;
}

// Finds events as DatesOf does but returns the events themselves. The pointers lead to objects
// reached through the mob's list, so the farm has to outlive them.
template<class T> std::vector<T*> EventsOf(TMob& Mob)
{
    std::vector<T*> found;
    TEventList& events = Mob.Events();
    for (int i = 0; i < events.Count(); ++i)
        if (auto* event = dynamic_cast<T*>(events.Events(i)))
            found.push_back(event);
    return found;
}

int RunYear(TFarm& Farm)
{
    return Farm.OwnCalendar()->Run().Start1Year();
}

std::int32_t Deaths(TMob& Mob)
{
    // The sets are refreshed before the death figure is read from the display, so that the figure
    // reflects the events as they are now.
    Mob.Events().RefreshSets();
    return Mob.Events().Display().DeathNumber1(saMain);
}

class Version4Stock : public Version4
{
protected:
    TVersion4Image Image;
    // Starts as a sheep record, species 1. Tests for beef and deer build their own record and
    // leave this one alone.
    TVersion4StockRecord Sheep = TVersion4StockRecord::Of(1);

    // Copies Sheep into the image at each call and replaces any earlier stock. A test can
    // therefore change Sheep between two calls and get a farm for each state.
    std::unique_ptr<TFarm> ReadSheep()
    {
        Image.Stock = {Sheep};
        return Read(Image);
    }
};

TEST_F(Version4Stock, ALongTermFileMakesNoNewMobsAndOpensEachClassByItsRule)
{
    Sheep.BirthWeights[1] = 4.5;
    Sheep.Classes[EweLambs] = Present();
    // The lambs have no opening number from Present, so the 600 given here is what the mob is
    // expected to open with.
    Sheep.Classes[EweLambs].N[2] = 600;
    Sheep.Classes[EweHgts] = Present(300);
    Sheep.Classes[Ewes] = Present(1000);
    const auto farm = ReadSheep();
    TEnterprise& sheep = EnterpriseOf(*farm);
    EXPECT_EQ(sheep.Name(), QStringLiteral("Sheep"));
    EXPECT_EQ(sheep.Species(), spSheep);
    EXPECT_EQ(MobNames(sheep), QStringList({"Ewe Lambs", "Ewe Hgts", "Ewes"}));
    const struct
    {
        const char* Mob;
        std::int32_t Number;
        // Only the adult class is expected to be of mixed age; lambs and hoggets are each a single
        // age group.
        bool MixedAge;
        TSexType Sex;
    } cases[] = {
        {"Ewe Lambs", 600, false, sxEwe}, {"Ewe Hgts", 300, false, sxEwe}, {"Ewes", 1000, true, sxEwe}};
    for (const auto& c : cases) {
        TMob* mob = MobNamed(*farm, QString::fromLatin1(c.Mob));
        ASSERT_NE(mob, nullptr) << c.Mob;
        EXPECT_EQ(mob->Events().Initial().Adult().Number(), c.Number) << c.Mob;
        EXPECT_EQ(mob->MixedAge(), c.MixedAge) << c.Mob;
        EXPECT_EQ(mob->Sex(), c.Sex) << c.Mob;
    }
    EXPECT_FLOAT_EQ(MobNamed(*farm, "Ewe Lambs")->Events().Initial().Adult().EnteredLiveWt(), 4.5f)
        << "a birth class opens at the birth weight";
}

// Reads the file twice. The first farm has lambs only, and running them gives the weight and
// fleece they end with; the second adds hoggets, which must open at those same figures.
TEST_F(Version4Stock, AHoggetClassOpensAtTheEndOfTheLambsRun)
{
    Sheep.BirthWeights[1] = 4.5;
    Sheep.Classes[EweLambs] = Present();
    Sheep.Classes[EweLambs].N[2] = 600;
    // For a young class this is a daily gain in grams, so 150 stands for 0.15 kg a day.
    Sheep.Classes[EweLambs].X.fill(150);
    // The lambs' first run, as the conversion makes it: converted alone,
    // the lambs have not been run.
    const TVersion4RunFigures end = RunFiguresOf(*MobNamed(*ReadSheep(), "Ewe Lambs"));
    // The bound allows for a run that holds growth below the file's gain: half of 0.15 kg over 300
    // days is 22.5 kg, which with the birth weight of 4.5 makes 27 kg.
    EXPECT_GT(end.EndLiveWt, 4.5f + 300 * 0.15f * 0.5f) << "the lambs grew through the year";
    EXPECT_GT(end.EndFleeceWt, 0);
    Sheep.Classes[EweHgts] = Present(300);
    const auto farm = ReadSheep();
    TAcquireAge& hoggets = MobNamed(*farm, "Ewe Hgts")->Events().Initial().Adult();
    EXPECT_EQ(hoggets.Number(), 300);
    EXPECT_FLOAT_EQ(hoggets.EnteredLiveWt(), end.EndLiveWt);
    EXPECT_FLOAT_EQ(hoggets.WoolWt(), end.EndFleeceWt);
}

TEST_F(Version4Stock, TheOpeningWeightsDoNotDependOnRecalculatingOnEveryChange)
{
    // The lambs' deaths run them once before the hoggets ask for their run.
    Sheep.BirthWeights[1] = 4.5;
    Sheep.Classes[EweLambs] = Present();
    Sheep.Classes[EweLambs].N[2] = 600;
    // Deaths have to be spread over a run, so these 50 make the lambs run earlier than they would
    // without them.
    Sheep.Classes[EweLambs].N[4] = 50;
    Sheep.Classes[EweLambs].X.fill(150);
    Sheep.Classes[EweHgts] = Present(300);
    // Reads the file anew at each call, so the two results differ only by the setting in force at
    // that moment.
    const auto opening = [this] {
        const auto farm = ReadSheep();
        return MobNamed(*farm, "Ewe Hgts")->Events().Initial().Adult().EnteredLiveWt();
    };
    const float everyChange = opening();
    // Must come after the first reading and before the second, as the comparison needs one result
    // under each setting.
    RuveloPersist().SetAsBool(QStringLiteral("AutoCalc"), false);
    EXPECT_FLOAT_EQ(opening(), everyChange);
    // Without this check the test would also pass if both readings left the hoggets at the lambs'
    // birth weight.
    EXPECT_GT(everyChange, 4.5f);
}

TEST_F(Version4Stock, ALongTermAdultClassOpensAtItsWeightsWithItsRunsPregnancyAndFleece)
{
    Sheep.Classes[Ewes] = Present(1000);
    TVersion4Class& record = Sheep.Classes[Ewes];
    // Adult weights are in tenths of a kilogram: 60 kg in the first month, 64 in the last and 62
    // in between. The uneven ends make the gains differ from month to month, so a wrong month
    // would show.
    record.X.fill(620);
    record.X[1] = 600;
    record.X[12] = 640;
    const auto farm = ReadSheep();
    TMob& ewes = *MobNamed(*farm, "Ewes");
    TAcquireAge& opening = ewes.Events().Initial().Adult();
    EXPECT_EQ(opening.Number(), 1000);
    // Both figures are copied out here because the opening is overwritten below, before they are
    // compared.
    const float wool = opening.WoolWt();
    const float liveWt = opening.EnteredLiveWt();
    EXPECT_GT(wool, 0) << "the fleece grown over the run";

    // The run the conversion read, made again: the ewes opening at 62 kg
    // with no fleece, at the gains of the file (a run holds them to what
    // the ewes can do).
    // The conversion ran the ewes before the farm became long-term, when a
    // mixed-age mob's run does not yet carry its end fleece to its opening.
    farm->General().SetLongTerm(false);
    // Takes the grown fleece off again. If it stayed, the repeated run would start with wool that
    // the conversion's run did not have, and the end fleece would not match.
    opening.SetWoolWt(0);
    opening.SetLiveWt(62);
    const TMonthRange& run = farm->OwnCalendar()->Run();
    for (int i = 1; i <= 12; ++i) {
        // The last month looks ahead to the first, so the gains close the year. For month 12 the
        // change is 600 - 640.
        const int next = i == 12 ? 1 : i + 1;
        const int code = run.CalMonths(Version4CalendarMonth(i))->Code();
        // The difference in tenths is divided by 10 for kilograms and by 30.4 for the days of an
        // average month. For the first month (620 - 600) / 304 gives about 0.066 kg a day.
        ewes.SetBwg(code, static_cast<float>((record.X[static_cast<std::size_t>(next)] -
                                              record.X[static_cast<std::size_t>(i)]) /
                                             (30.4 * 10)));
    }
    const TVersion4RunFigures own = RunFiguresOf(ewes);
    EXPECT_FLOAT_EQ(wool, own.EndFleeceWt);
    // The opening weight is the bare 62 kg plus what the ewes carry at the start: the pregnancy at
    // the start of the run and the fleece from its end.
    EXPECT_FLOAT_EQ(liveWt, 62 + own.StartPregWt + own.EndFleeceWt);
}

TEST_F(Version4Stock, ADatedFileWithYoungOfTheYearMakesANewMobOfThem)
{
    // A dated run keeps the young apart from the class's own animals, unlike the long-term file
    // above, where the 600 opened the class itself.
    Image.Dated = 1;
    Image.StartMonth = 7; // January
    Sheep.Y = 0;
    Sheep.BirthWeights[1] = 15;
    Sheep.Classes[EweLambs] = Present(200);
    Sheep.Classes[EweLambs].N[2] = 600;
    // The 35 is expected back as the live weight of the class's own mob, and the 25 below it,
    // being in tenths, as a fleece of 2.5.
    Sheep.Classes[EweLambs].W1 = 35;
    Sheep.Classes[EweLambs].W2 = 25;
    const auto farm = ReadSheep();
    // The new mob stands before the mob of the class it belongs to.
    EXPECT_EQ(MobNames(EnterpriseOf(*farm)), QStringList({"New Ewe Lambs", "Ewe Lambs"}));
    TAcquireAge& young = MobNamed(*farm, "New Ewe Lambs")->Events().Initial().Adult();
    EXPECT_EQ(young.Number(), 600);
    EXPECT_FLOAT_EQ(young.EnteredLiveWt(), 15);
    // The fleece of the young follows from their live weight: 0.106 * 15 - 1.4 is 0.19.
    EXPECT_FLOAT_EQ(young.WoolWt(), 0.106f * 15 - 1.4f);
    TAcquireAge& own = MobNamed(*farm, "Ewe Lambs")->Events().Initial().Adult();
    EXPECT_EQ(own.Number(), 200);
    EXPECT_FLOAT_EQ(own.EnteredLiveWt(), 35);
    EXPECT_FLOAT_EQ(own.WoolWt(), 2.5f);
}

TEST_F(Version4Stock, AnEmptyClassGivesItsNameToTheNewMobBesideIt)
{
    Image.Dated = 1;
    Image.StartMonth = 7;
    Sheep.Y = 0;
    // The class is present but has no animals, so its own mob is removed and "New Ewe Lambs" can
    // drop its prefix.
    Sheep.Classes[EweLambs] = Present(0);
    Sheep.Classes[EweLambs].N[2] = 600;
    const auto farm = ReadSheep();
    EXPECT_EQ(MobNames(EnterpriseOf(*farm)), QStringList({"Ewe Lambs"}));
    EXPECT_EQ(MobNamed(*farm, "Ewe Lambs")->Events().Initial().Adult().Number(), 600) << "the young mob";
}

// Calls the removal step on a farm built by hand, so that each case stands alone: an empty mob
// with a new one beside it, an empty new mob, and a mob that opens empty but buys later.
TEST_F(Version4Stock, EmptyMobsAreRemovedAndNewMobsTakeTheirNames)
{
    TFarm farm;
    TPlan* plan = farm.Plans().AddItem();
    TEnterprise* enterprise = plan->Enterprises().AddItem();
    const int start = farm.OwnCalendar()->Run().Start1Code();
    const auto add = [&](const char* Name, std::int32_t Number) {
        TMob* mob = enterprise->Mobs().AddSpeciesItem(spSheep);
        // The name is set at the code where the run starts, the same point for every mob built
        // here.
        mob->Names().SetByCode(start, QString::fromLatin1(Name));
        mob->Events().Initial().Adult().SetNumber(Number);
        return mob;
    };
    add("Ewes", 0);
    TMob* kept = add("New Ewes", 10);
    // This mob is empty itself, so it goes without leaving "Rams" behind.
    add("New Rams", 0);
    TMob* bought = add("Wethers", 0);
    // Opening at 0 is not enough to remove a mob: the five bought later keep Wethers in the plan.
    bought->Events().AddEvent<TPurchase>()->Adult().SetNumber(5);
    RemoveVersion4EmptyMobs(*plan);
    EXPECT_EQ(MobNames(*enterprise), QStringList({"Ewes", "Wethers"}));
    // The same object must survive under the new name; a copy with the right name would fail here.
    EXPECT_EQ(enterprise->Mobs().Mobs(0), kept);
}

TEST_F(Version4Stock, BeefMobsPutCowsAndHeifersFirst)
{
    TFarm farm;
    TPlan* plan = farm.Plans().AddItem();
    TEnterprise* enterprise = plan->Enterprises().AddItem();
    enterprise->SetSpecies(spBeef);
    const int start = farm.OwnCalendar()->Run().Start1Code();
    // Sex and mixed age are both set because cows and heifers share the sex sxHeifer and differ
    // only in the second flag.
    const auto add = [&](const char* Name, TSexType Sex, bool MixedAge) {
        TMob* mob = enterprise->Mobs().AddSpeciesItem(spBeef);
        mob->Names().SetByCode(start, QString::fromLatin1(Name));
        mob->MobClass().Sex()->SetSex(Sex);
        mob->SetMixedAge(MixedAge);
    };
    // Steers are added first so that the expected order cannot come about without any reordering.
    add("Steers", sxSteer, false);
    add("Cows", sxHeifer, true);
    add("Heifers", sxHeifer, false);
    OrderVersion4BeefMobs(*plan);
    EXPECT_EQ(MobNames(*enterprise), QStringList({"Cows", "Heifers", "Steers"}));
}

TEST_F(Version4Stock, TheInCalfHeifersEndJustBeforeTheCows)
{
    TVersion4StockRecord beef = TVersion4StockRecord::Of(2);
    // Every class gets animals, so none is dropped as empty and the full order of the thirteen
    // mobs can be compared.
    for (TVersion4Class& record : beef.Classes) {
        record = Present(10);
        record.N[2] = 10;
    }
    Image.Stock = {beef};
    const auto farm = Read(Image);
    EXPECT_EQ(MobNames(EnterpriseOf(*farm)),
              QStringList({"Heifer Calves", "1Yr Heifers", "2Yr Heifers", "IC Heifers", "Cows", "Bull Calves",
                           "1Yr Bulls", "2Yr Bulls", "Bulls", "Steer Calves", "1Yr Steers", "2Yr Steers",
                           "Steers"}));
}

TEST_F(Version4Stock, ShearingsFallOnTheHalfMonthOfTheirDay)
{
    // Days 40 and 50 of the year lie in the third and fourth half-months.
    Sheep.Shearing[3] = {2, 40, 50, 0};
    Sheep.Classes[Ewes] = Present(100);
    const auto farm = ReadSheep();
    // The run starts in July, so February belongs to the following calendar year.
    const int next = RunYear(*farm) + 1;
    EXPECT_EQ(DatesOf<TShear>(*MobNamed(*farm, "Ewes")),
              std::vector<QDate>({QDate(next, 2, 1), QDate(next, 2, 16)}));
}

TEST_F(Version4Stock, ShearingsOfAYoungClassNeedTheirCount)
{
    // One shearing needs a count above 1, a second above 2.
    const struct
    {
        int Count;
        std::size_t Shearings;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}};
    for (const auto& c : cases) {
        // The two days stay the same and only the count changes. For hoggets a count of 2 gives
        // one shearing, while the adults in the test above get two from the same count.
        Sheep.Shearing[2] = {c.Count, 40, 50, 0};
        Sheep.Classes[EweHgts] = Present(100);
        const auto farm = ReadSheep();
        EXPECT_EQ(DatesOf<TShear>(*MobNamed(*farm, "Ewe Hgts")).size(), c.Shearings) << c.Count;
    }
}

TEST_F(Version4Stock, AVelvettingFallsOnTheFirstOfItsMonthInTheRunsYear)
{
    const struct
    {
        int Dated;
        int OldStartMonth;
        // November comes after July within the same year, but a run that starts in December does
        // not reach it until the next year.
        int YearsOn;
    } cases[] = {{0, 1, 0}, {1, 6, 1}}; // a run from July; one from December
    for (const auto& c : cases) {
        TVersion4StockRecord deer = TVersion4StockRecord::Of(3);
        deer.Velvet[3] = 10;
        deer.Classes[9] = Present(40);
        Image.Stock = {deer};
        Image.Dated = c.Dated;
        Image.StartMonth = c.OldStartMonth;
        const auto farm = Read(Image);
        EXPECT_EQ(DatesOf<TVelvet>(*MobNamed(*farm, "Stags")),
                  std::vector<QDate>({QDate(RunYear(*farm) + c.YearsOn, 11, 1)}))
            << c.OldStartMonth;
    }
}

// Puts a hogget class and an adult class side by side, since the same fields are read differently:
// the hoggets take a daily gain, a purchase weight of their own and sales by weight; the adults
// take monthly weights and random sales.
TEST_F(Version4Stock, MonthsBecomeGainsPurchasesAndSales)
{
    // Old month 3 is September.
    Sheep.Classes[WetherHgts] = Present(100);
    TVersion4Class& hoggets = Sheep.Classes[WetherHgts];
    hoggets.X[3] = 120;
    hoggets.M4[3] = 20;
    // The bit worth 1024 is masked off, which leaves 300, or 30 kg in tenths, as the weight of the
    // bought hoggets.
    hoggets.Z[3] = 1024 + 300; // only the low ten bits count
    hoggets.M2[3] = 5;
    hoggets.M1[3] = 3;
    // Three choices are packed into one number, 32 + 8 + 1 = 41. In the lowest pair of bits 1
    // means the store, in the next pair 2 means the works, and the 2 above them means a transfer.
    hoggets.T[3] = (2 << 4) | (2 << 2) | 1; // by transfer; M2 to the works, M1 to the store
    Sheep.Classes[Wethers] = Present(400);
    TVersion4Class& wethers = Sheep.Classes[Wethers];
    wethers.X.fill(640);
    wethers.X[1] = 600;
    wethers.X[2] = 630;
    wethers.X[3] = 650;
    wethers.M4[3] = 10;
    wethers.M1[3] = 4;
    // The low pair of bits now sends the sale to the works. The bits above are clear, and the
    // purchase is then expected to come from the store.
    wethers.T[3] = 2;
    const auto farm = ReadSheep();
    const TMonthRange& run = farm->OwnCalendar()->Run();
    const int september = run.CalMonths(9)->Code();
    // Purchases and sales carry only a month, and the tests look for them on its 16th day.
    const QDate sixteenth(RunYear(*farm), 9, 16);

    TMob& young = *MobNamed(*farm, "Wether Hgts");
    EXPECT_FLOAT_EQ(young.Bwg(september), 0.12f);
    const auto purchases = EventsOf<TPurchase>(young);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(DateOf(purchases[0]->EventDate()), sixteenth);
    EXPECT_EQ(purchases[0]->Adult().Number(), 20);
    EXPECT_FLOAT_EQ(purchases[0]->Adult().EnteredLiveWt(), 30);
    EXPECT_FLOAT_EQ(purchases[0]->Adult().LiveCV(), 0.1f);
    EXPECT_EQ(purchases[0]->Source1(), psTransfer);
    const auto sales = EventsOf<TSale>(young);
    ASSERT_EQ(sales.size(), 2u);
    // The sale above a weight is expected before the one below a weight, and the two numbers
    // differ (5 and 3) so that a swap would be noticed.
    EXPECT_EQ(sales[0]->RuleType(), rtAboveWt);
    EXPECT_EQ(sales[0]->Sell().Verb(), svNumber);
    EXPECT_EQ(sales[0]->Sell().Number(), 5);
    EXPECT_EQ(sales[0]->Dest(), sdWorks);
    EXPECT_EQ(sales[1]->RuleType(), rtBelowWt);
    EXPECT_EQ(sales[1]->Sell().Number(), 3);
    EXPECT_EQ(sales[1]->Dest(), sdStore);
    EXPECT_EQ(DateOf(sales[1]->EventDate()), sixteenth);

    TMob& adults = *MobNamed(*farm, "Wethers");
    EXPECT_FLOAT_EQ(adults.Bwg(run.CalMonths(7)->Code()), 30 / (30.4f * 10));
    // October still has the filled-in 640, so September's gain is negative: -10 / 304, about
    // -0.033 kg a day.
    EXPECT_FLOAT_EQ(adults.Bwg(september), (640 - 650) / (30.4f * 10)) << "to the next month's weight";
    const auto bought = EventsOf<TPurchase>(adults);
    ASSERT_EQ(bought.size(), 1u);
    // The adults have no purchase weight set, so September's 650 is used and gives 65 kg.
    EXPECT_FLOAT_EQ(bought[0]->Adult().EnteredLiveWt(), 65) << "an adult class buys at its month's weight";
    EXPECT_EQ(bought[0]->Source1(), psStore);
    const auto sold = EventsOf<TSale>(adults);
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0]->RuleType(), rtRandom);
    EXPECT_EQ(sold[0]->Dest(), sdWorks);
}

// Lambs are the cross of both breeds of the enterprise. The ewes that bear them are pure of the
// dam breed, and the rams pure of the sire breed.
TEST_F(Version4Stock, BreedsOfTheEnterpriseGoToItsMobs)
{
    Sheep.Dam = 6;  // Texel
    Sheep.Sire = 9; // Suffolk
    Sheep.Classes[EweLambs] = Present();
    Sheep.Classes[EweLambs].N[2] = 100;
    Sheep.Classes[Ewes] = Present(100);
    Sheep.Classes[Rams] = Present(3);
    const auto farm = ReadSheep();
    const struct
    {
        const char* Mob;
        TBreedType Sire;
        TBreedType Dam;
    } cases[] = {
        {"Ewe Lambs", brSuffolk, brTexel}, {"Ewes", brTexel, brTexel}, {"Rams", brSuffolk, brSuffolk}};
    for (const auto& c : cases) {
        TMob* mob = MobNamed(*farm, QString::fromLatin1(c.Mob));
        ASSERT_NE(mob, nullptr);
        EXPECT_EQ(mob->MobClass().SireBreed()->Breed(), c.Sire) << c.Mob;
        EXPECT_EQ(mob->MobClass().DamBreed()->Breed(), c.Dam) << c.Mob;
    }
}

// A code means something only together with its species: 1 is Romney for sheep but a beef type for
// cattle. For sheep the table covers both ends, with 0 and 14 just outside giving no breed, and so
// does 4 for deer.
TEST(Version4Breeds, CodesFollowTheOldTables)
{
    const struct
    {
        TSpecies Species;
        int Code;
        std::optional<TBreedType> Breed;
    } cases[] = {{spSheep, 1, brRomney},   {spSheep, 6, brTexel},      {spSheep, 7, brOxford},
                 {spSheep, 13, brCheviot}, {spSheep, 0, std::nullopt}, {spSheep, 14, std::nullopt},
                 {spBeef, 1, brBeefType},  {spBeef, 13, brJersey},     {spDeer, 3, brWapiti},
                 {spDeer, 4, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(MapVersion4Breed(c.Species, c.Code), c.Breed) << c.Species << " " << c.Code;
}

TEST_F(Version4Stock, DeathsGoToTheClassAndThoseChargedToItsPreviousMob)
{
    // A run from January: the deaths charged to the previous mob count.
    Image.Dated = 1;
    Image.StartMonth = 7;
    Sheep.Classes[EweLambs] = Present();
    Sheep.Classes[EweLambs].N[2] = 100;
    Sheep.Classes[EweLambs].N[4] = 5;
    Sheep.Classes[Ewes] = Present(500);
    Sheep.Classes[Ewes].N[4] = 7;
    Sheep.Classes[Ewes].N[8] = 3;
    {
        const auto farm = ReadSheep();
        // With no hoggets in the file the 3 deaths the ewes charge to a previous mob have nowhere
        // else to go. The ewes keep them, 7 + 3 = 10, and the lambs stay at their own 5.
        EXPECT_EQ(Deaths(*MobNamed(*farm, "Ewe Lambs")), 5)
            << "no \"Ewe Hgts\": the lambs are not the ewes' previous mob";
        EXPECT_EQ(Deaths(*MobNamed(*farm, "Ewes")), 10) << "a mixed-age class takes both figures";
    }
    Sheep.Classes[EweHgts] = Present(50);
    // Now the hoggets stand between lambs and ewes and take over the charge, so their 2 deaths
    // become 5.
    Sheep.Classes[EweHgts].N[4] = 2;
    const auto farm = ReadSheep();
    EXPECT_EQ(Deaths(*MobNamed(*farm, "Ewe Lambs")), 5) << "the figure carried from the lambs' own record";
    EXPECT_EQ(Deaths(*MobNamed(*farm, "Ewe Hgts")), 2 + 3) << "the hoggets carry theirs and the ewes' charge";
}

// Each number fits by itself, but the opening and the purchase together make 4,000,000,000, above
// the limit of 2,147,483,647 for a signed 32-bit number.
TEST_F(Version4Stock, NumbersThatAddUpPastTheRangeOfANumberRefuseTheFile)
{
    Sheep.Classes[Ewes] = Present(2'000'000'000);
    Sheep.Classes[Ewes].X.fill(600);
    Sheep.Classes[Ewes].M4[3] = 2'000'000'000;
    Image.Stock = {Sheep};
    EXPECT_EQ(
        Refusal(Image.Build()),
        QStringLiteral("The file is damaged: the mob \"Ewes\" counts more animals than a number can hold."));
    // The version is shared by all reads and must also be put back when a read is refused;
    // otherwise a later read in the same program would begin with the old file's version.
    EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
}

TEST_F(Version4Stock, NumbersAtTheEdgeOfTheirRangeAreReadOrRefusedNeverAnythingElse)
{
    // Being constexpr, the limit can be used in the lambdas below although they capture nothing.
    constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
    const struct
    {
        const char* Field;
        // Receives the ewe and lamb records after the usual numbers are filled in, so a case
        // states only what it changes.
        std::function<void(TVersion4Class& Ewes, TVersion4Class& Lambs)> Set;
        // A mob of that many animals cannot be run: the file is refused.
        bool Refused;
    } cases[] = {
        {"opening number", [](TVersion4Class& E, TVersion4Class&) { E.N[1] = Most; }, true},
        {"young", [](TVersion4Class& E, TVersion4Class&) { E.N[2] = Most; }, false},
        {"young of the year", [](TVersion4Class&, TVersion4Class& L) { L.N[2] = Most; }, true},
        // No death to spread: nothing runs the mob while the file is read,
        // and the count alone is past what a run holds.
        {"young of the year, none dying",
         [](TVersion4Class&, TVersion4Class& L) {
             L.N[2] = Most;
             // Clears the 5 deaths that every case starts with; otherwise the deaths would run the
             // mob during the reading, and the check of the count alone would not be tried.
             L.N[4] = 0;
         },
         true},
        {"opening number, none dying",
         [](TVersion4Class& E, TVersion4Class&) {
             E.N[1] = Most;
             E.N[4] = 0;
         },
         true},
        {"bought, none dying",
         [](TVersion4Class& E, TVersion4Class&) {
             E.M4[3] = Most;
             E.N[4] = 0;
         },
         true},
        {"deaths", [](TVersion4Class& E, TVersion4Class&) { E.N[4] = Most; }, false},
        {"deaths charged before", [](TVersion4Class& E, TVersion4Class&) { E.N[8] = Most; }, false},
        {"bought", [](TVersion4Class& E, TVersion4Class&) { E.M4[3] = Most; }, true},
        {"sold by the second rule", [](TVersion4Class& E, TVersion4Class&) { E.M1[3] = Most; }, false},
        {"sold above a weight", [](TVersion4Class& E, TVersion4Class&) { E.M2[3] = Most; }, false},
        // Each within range, together not: a billion bought three times.
        {"bought month by month",
         [](TVersion4Class& E, TVersion4Class&) { E.M4[2] = E.M4[3] = E.M4[4] = 1'000'000'000; }, true},
    };
    for (const int dated : {0, 1}) {
        for (const auto& c : cases) {
            // Starts from a fresh record for every case, so an extreme value set by one case
            // cannot stay for the next.
            Sheep = TVersion4StockRecord::Of(1);
            Sheep.Classes[EweLambs] = Present();
            Sheep.Classes[EweLambs].N[2] = 300;
            Sheep.Classes[EweLambs].N[4] = 5;
            Sheep.Classes[EweHgts] = Present(200);
            Sheep.Classes[Ewes] = Present(1000);
            Sheep.Classes[Ewes].X.fill(600);
            Sheep.Classes[Ewes].N[4] = 5;
            // Has to come after the ordinary numbers, which would otherwise overwrite the extreme
            // value.
            c.Set(Sheep.Classes[Ewes], Sheep.Classes[EweLambs]);
            Image.Dated = dated;
            Image.StartMonth = 3;
            Image.Stock = {Sheep};
            QString refusal;
            // A refusal with a message is the only exception allowed. Any other one is reported
            // with the name of its case, and the loop goes on to the next.
            try {
                Read(Image);
            } catch (const EFileFormatError& error) {
                refusal = error.Message();
            } catch (const std::exception& error) {
                ADD_FAILURE() << c.Field << " (dated " << dated << "): " << error.what();
            }
            if (c.Refused) {
                // Only the start of the message is compared, because the mob it names depends on
                // the case.
                EXPECT_TRUE(refusal.startsWith(QStringLiteral("The file is damaged: the mob \"")))
                    << c.Field << " (dated " << dated << "): " << refusal.toStdString();
            } else {
                EXPECT_EQ(refusal, QString()) << c.Field << " (dated " << dated << ")";
            }
            // Checked after every read, whether refused or not, so a version left behind is
            // noticed at the case that caused it.
            EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
        }
    }
}

TEST_F(Version4Stock, AStockRecordOfNoSpeciesRefusesTheFile)
{
    // Species 1 to 3 are sheep, beef and deer. The values tried are the neighbours on both sides
    // and the largest that one byte can hold.
    for (const int species : {0, 4, 255}) {
        TVersion4StockRecord record = TVersion4StockRecord::Of(1);
        record.Species = species;
        // Built as sheep, the record would still hold sheep classes under a species that has none,
        // so they are cleared and the species is left as the thing to refuse.
        record.Classes.clear();
        Image.Stock = {record};
        EXPECT_EQ(
            Refusal(Image.Build()),
            QStringLiteral("The file is damaged: a stock record is of the unknown species %1.").arg(species));
    }
}

} // namespace
