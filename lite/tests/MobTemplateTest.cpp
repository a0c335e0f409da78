#include "lite/MobTemplate.h"

#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/General.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "lite/Offspring.h"
#include "lite/tests/MobWizardTesting.h"
#include "livestock/StockClass.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using MobTemplate = TMobWizardTest;

TDateTime Ymd(int Year, int Month, int Day)
{
    return EncodeDate(Year, Month, Day);
}

} // namespace

TEST(MobTemplateDefaults, ANewTemplateIsUnbornWithoutWoolOrMatingFigures)
{
    TMobTemplate t;
    EXPECT_FALSE(t.BornAtStart());
    EXPECT_EQ(t.StartAge, 0);
    EXPECT_EQ(t.StartFwt, -1);
    EXPECT_EQ(t.WeanPct1, -1);
    EXPECT_EQ(t.WeanPct2, -1);
    EXPECT_TRUE(t.WeanedAtStart);
    EXPECT_EQ(t.Species, spSheep);
    EXPECT_EQ(t.SelOffspring(), nullptr) << "no groups";

    t.SetBornAtStart(true);
    EXPECT_EQ(t.StartAge, 1);
    t.StartAge = -4;
    t.SetBornAtStart(true);
    EXPECT_EQ(t.StartAge, 1);
    t.StartAge = 9;
    t.SetBornAtStart(false);
    EXPECT_EQ(t.StartAge, 0);
}

TEST(MobTemplateDefaults, EachSpeciesIsOfferedItsOwnClassesInOrder)
{
    auto names = [](TSpecies Species) {
        QStringList plural;
        for (int index : TMobTemplate::OfferedClasses(Species)) {
            EXPECT_EQ(StockClassList.Items(index)->Species(), Species) << index;
            plural << StockClassList.Items(index)->PluralName();
        }
        return plural;
    };
    const QStringList sheep = names(spSheep);
    const QStringList beef = names(spBeef);
    const QStringList deer = names(spDeer);
    EXPECT_EQ(sheep.size(), 12);
    EXPECT_EQ(beef.size(), 14);
    EXPECT_EQ(deer.size(), 11);
    EXPECT_EQ(sheep.first(), "Ewe Lambs");
    EXPECT_EQ(sheep.last(), "Mixed Sheep");
    EXPECT_EQ(beef.first(), "Heifer Calves");
    EXPECT_EQ(beef.last(), "Mixed Cattle");
    EXPECT_EQ(deer.first(), "Hind Fawns");
    EXPECT_EQ(deer.last(), "Mixed Deer");
    EXPECT_TRUE(TMobTemplate::OfferedClasses(spDairy).empty());
}

// The class sets the ages and the category; the numbers page then proposes
// the wool on the back by the age band and the run's first month.
TEST(MobTemplateDefaults, TheClassAndTheRunsFirstMonthGiveAgesAndWool)
{
    struct TCase
    {
        int Class;
        int TypedAge; // 0: the class's own
        int RunStart;
        int StartAge;
        bool MixedAge;
        bool Finishing;
        int Wool;
    };
    const TCase cases[] = {
        {1, 0, 201207, 10, false, false, 16},  // Ewe Hoggets, band B
        {5, 0, 201207, 12, true, false, 16},   // Rams: mixed-age, band B
        {1, 20, 201207, 20, false, false, 30}, // an age typed first, band C
        {0, 0, 201207, -2, false, false, 16},  // Ewe Lambs, band A
        {0, 0, 201301, -2, false, false, 8},   // a January start
        {3, 0, 201207, -2, false, true, 16},   // Ram Lambs are finishing
        {35, 0, 201207, 10, false, true, 16},  // Mixed Cattle: young finishing stock
        {36, 0, 201207, 6, false, true, 16},   // Mixed Deer
    };
    for (const TCase& c : cases) {
        TMobTemplate t;
        t.ApplyStockClass(*StockClassList.Items(c.Class));
        if (c.TypedAge != 0)
            t.StartAge = c.TypedAge;
        t.ApplyNumbersDefaults(c.RunStart);
        const QString what = StockClassList.Items(c.Class)->PluralName();
        EXPECT_EQ(t.StockClass, what);
        EXPECT_EQ(t.StartAge, c.StartAge) << what.toStdString();
        EXPECT_EQ(t.MixedAge, c.MixedAge) << what.toStdString();
        EXPECT_EQ(t.Finishing, c.Finishing) << what.toStdString();
        EXPECT_EQ(t.StartFwt, c.Wool) << what.toStdString() << " from " << c.RunStart;
    }
    TMobTemplate cattle;
    cattle.ApplyStockClass(*StockClassList.Items(35));
    EXPECT_FLOAT_EQ(cattle.StartLwt, 400);
    EXPECT_EQ(cattle.Sex, sxMixedBeef);
    TMobTemplate lambs;
    lambs.ApplyStockClass(*StockClassList.Items(0));
    EXPECT_TRUE(lambs.IsOffspring);
    EXPECT_TRUE(lambs.CanWean());
    EXPECT_EQ(lambs.Name, "Ewe Lambs");
}

TEST(MobTemplateDefaults, WoolOnTheBackOnceSetIsKept)
{
    TMobTemplate t;
    t.StartFwt = 0;
    t.ApplyNumbersDefaults(201207);
    EXPECT_EQ(t.StartFwt, 0);
}

// Shearing dates proposed for unticked shearings fall on or after the run's
// start; a ticked shearing keeps its date.
TEST(MobTemplateDefaults, ShearingDatesFollowTheAgeBand)
{
    TMobTemplate young;
    young.StartAge = -2;
    young.ApplyNumbersDefaults(201207);
    EXPECT_EQ(young.ShearDate1, Ymd(2013, 1, 10));
    EXPECT_EQ(young.ShearDate2, Ymd(2012, 8, 20));

    TMobTemplate hoggets;
    hoggets.StartAge = 10;
    hoggets.ApplyNumbersDefaults(201207);
    EXPECT_EQ(hoggets.ShearDate1, Ymd(2012, 8, 20));
    EXPECT_EQ(hoggets.ShearDate2, Ymd(2013, 1, 10));

    TMobTemplate adults;
    adults.StartAge = 40;
    adults.Shear2 = true;
    adults.ShearDate2 = Ymd(2012, 11, 5);
    adults.ApplyNumbersDefaults(201207);
    EXPECT_EQ(adults.ShearDate1, Ymd(2012, 7, 10)) << "not before the run's first day";
    EXPECT_EQ(adults.ShearDate2, Ymd(2012, 11, 5));
}

// The dams' age may move the first mating on, past the year's start, so
// that the dams cannot have been mated before it.
TEST(MobTemplateDefaults, MatingDefaultsFollowTheDamsAge)
{
    struct TCase
    {
        int StartAge;
        TDateTime MateDate1;
        bool NoFirstMating;
    };
    const TDateTime runStart = Ymd(2012, 7, 1);
    const TCase cases[] = {
        {3, Ymd(2012, 3, 15), false}, // of age only after the run starts
        {7, Ymd(2012, 6, 1), false},  // of age on 1 June, before the start
        {6, Ymd(2013, 1, 1), true},   // of age on the start: moved on to January
        {30, Ymd(2012, 3, 15), false},
    };
    for (const TCase& c : cases) {
        TMobTemplate t;
        t.Sex = sxEwe;
        t.StartAge = c.StartAge;
        t.InitialiseMatings(runStart);
        EXPECT_EQ(t.MateDate1, c.MateDate1) << c.StartAge;
        EXPECT_EQ(t.NoFirstMating, c.NoFirstMating) << c.StartAge;
        EXPECT_EQ(t.MateDate2, Ymd(2013, 3, 15)) << "a year after the season's mating: " << c.StartAge;
        EXPECT_EQ(t.WeanDate1, IncMonth(t.MateDate1, 9)) << c.StartAge;
        EXPECT_EQ(t.WeanPct1, 125);
        EXPECT_EQ(t.WeanPct2, 125);
        EXPECT_TRUE(t.MatingInitialised);
    }

    TMobTemplate cows;
    cows.Species = spBeef;
    cows.Sex = sxHeifer;
    cows.MixedAge = true;
    cows.InitialiseMatings(runStart);
    EXPECT_EQ(cows.MateDate1, Ymd(2011, 11, 6)) << "a year back: 6 November comes after the start";
    EXPECT_EQ(cows.WeanDate1, Ymd(2013, 2, 6));
    EXPECT_EQ(cows.WeanPct1, 85);

    TMobTemplate hinds;
    hinds.Species = spDeer;
    hinds.Sex = sxHind;
    hinds.MixedAge = true;
    hinds.WeanPct1 = 90;
    hinds.InitialiseMatings(runStart);
    EXPECT_EQ(hinds.MateDate1, Ymd(2012, 4, 1));
    EXPECT_EQ(hinds.WeanDate1, Ymd(2013, 2, 1));
    EXPECT_EQ(hinds.WeanPct1, 90) << "a percentage typed stays";
    EXPECT_EQ(hinds.WeanPct2, 90) << "and the second mating takes it";
}

TEST(MobTemplateDefaults, MatingDatesTypedStayAndAreCutToTheDay)
{
    TMobTemplate t;
    t.Sex = sxEwe;
    t.MixedAge = true;
    t.MateDate1 = Ymd(2012, 4, 2) + 0.75;
    t.InitialiseMatings(Ymd(2012, 7, 1));
    EXPECT_EQ(t.MateDate1, Ymd(2012, 4, 2));
    EXPECT_EQ(t.MateDate2, Ymd(2013, 4, 2));
    EXPECT_EQ(t.WeanDate2, Ymd(2014, 1, 2));
}

TEST(MobTemplateGroups, UniqueNamesNumberTheNameStraightOn)
{
    TMobTemplate t;
    t.FemaleMobs().Add(spSheep)->SetName(QStringLiteral("Ewe Lambs"));
    EXPECT_EQ(t.UniqueName(QStringLiteral("Ewe Lambs")), "Ewe Lambs");
    t.MaleMobs().Add(spSheep)->SetName(QStringLiteral("Ewe Lambs"));
    EXPECT_EQ(t.NameMatchCount(QStringLiteral("Ewe Lambs")), 2);
    EXPECT_EQ(t.UniqueName(QStringLiteral("Ewe Lambs")), "Ewe Lambs1");
    t.FemaleMobs().Add(spSheep)->SetName(QStringLiteral("Ewe Lambs1"));
    t.FemaleMobs().Add(spSheep)->SetName(QStringLiteral("Ewe Lambs1"));
    EXPECT_EQ(t.UniqueName(QStringLiteral("Ewe Lambs")), "Ewe Lambs2");
}

// The offspring page walks the female groups, then the male ones.
TEST(MobTemplateGroups, TheSelectedGroupRunsOverFemalesThenMales)
{
    TMobTemplate t;
    TOffspring* f0 = t.FemaleMobs().Add(spSheep);
    TOffspring* f1 = t.FemaleMobs().Add(spSheep);
    TOffspring* m0 = t.MaleMobs().Add(spSheep);
    EXPECT_EQ(t.MaxIndex(), 2);
    const TOffspring* expected[] = {f0, f1, m0, nullptr};
    for (int i = 0; i < 4; ++i) {
        t.SetSelIndex(i);
        EXPECT_EQ(t.SelOffspring(), expected[i]) << i;
    }
    t.SetSelIndex(-1);
    EXPECT_EQ(t.SelOffspring(), nullptr);
    EXPECT_TRUE(f0->IsFemale());
    EXPECT_FALSE(m0->IsFemale());
}

TEST(MobTemplateGroups, AGroupKeepsItsNameCapitalAndLosesItWithItsKind)
{
    TOffspringList list(true);
    TOffspring& g = *list.Add(spSheep);
    EXPECT_TRUE(g.IsNone());
    EXPECT_TRUE(g.Finishing());
    g.SetName(QStringLiteral("ewe lambs"));
    EXPECT_EQ(g.Name(), "Ewe lambs");
    g.SetName(QStringLiteral("1st cross"));
    EXPECT_EQ(g.Name(), "1st cross");
    g.SetMobType(otNone);
    EXPECT_EQ(g.Name(), "1st cross") << "no change of kind";
    g.SetMobType(otNewFemale);
    EXPECT_TRUE(g.IsNew());
    EXPECT_TRUE(g.Name().isEmpty());
    g.SetName(QStringLiteral("Ewe Lambs"));
    g.SetMobType(otExisting);
    EXPECT_TRUE(g.IsExisting());
    EXPECT_TRUE(g.Name().isEmpty());
}

TEST(MobTemplateGroups, TextsWriteNumbersAndCategory)
{
    TOffspringList list(false);
    TOffspring& lambs = *list.Add(spSheep);
    lambs.SetWeightAsString(QStringLiteral("28.25"));
    EXPECT_EQ(lambs.WeightAsString(), "28.3");
    lambs.SetNumberAsString(QStringLiteral("120"));
    EXPECT_EQ(lambs.Number(), 120);
    lambs.SetNumberAsString(QStringLiteral("12x"));
    EXPECT_EQ(lambs.Number(), 0) << "no whole number";
    lambs.SetWeightAsString(QStringLiteral("heavy"));
    EXPECT_EQ(lambs.Weight(), 0);
    lambs.SetCategoryAsString(QStringLiteral("Replacement"));
    EXPECT_FALSE(lambs.Finishing());
    EXPECT_EQ(lambs.CategoryAsString(), "Replacement");
    lambs.SetCategoryAsString(QStringLiteral("Finishing"));
    EXPECT_TRUE(lambs.Finishing());
    TOffspring& calves = *list.Add(spBeef);
    calves.SetWeight(231.6f);
    EXPECT_EQ(calves.WeightAsString(), "232");
}

// Groups take the young left over in order, the last one may be short; the
// list's figures are over its groups.
TEST(MobTemplateGroups, AvailableNumbersAndTotalsRunOverTheGroups)
{
    TOffspringList list(true);
    list.SetTargetNum(125);
    TOffspring& a = *list.Add(spSheep);
    a.SetNumber(100);
    a.SetWeight(30);
    TOffspring& b = *list.Add(spSheep);
    b.SetNumber(50);
    b.SetWeight(24);
    EXPECT_EQ(a.AvailableNum(), 125);
    EXPECT_EQ(b.AvailableNum(), 25);
    EXPECT_EQ(list.TotNumber(), 150);
    EXPECT_EQ(list.Remainder(), -25);
    EXPECT_FLOAT_EQ(list.AvgWeight(), 28);
    EXPECT_FALSE(list.AnyToCreate());
    b.SetMobType(otNewMixed);
    EXPECT_TRUE(list.AnyToCreate());
    TOffspringList none(true);
    EXPECT_EQ(none.AvgWeight(), 0);
    EXPECT_FALSE(none.Any());
}

TEST(MobTemplateGroups, PurgeDropsEmptyGroupsAndConsolidateJoinsLikeOnes)
{
    TOffspringList list(true);
    auto add = [&](const char* Name, int Number, bool Finishing, TDateTime Wean, TOffspringType Kind) {
        TOffspring& g = *list.Add(spSheep);
        g.SetMobType(Kind);
        g.SetName(QString::fromLatin1(Name));
        g.SetNumber(Number);
        g.SetFinishing(Finishing);
        g.SetWeanDate(Wean);
        g.SetWeight(static_cast<float>(Number));
        return &g;
    };
    const TDateTime wean = Ymd(2014, 12, 15);
    TOffspring* first = add("Ewe Lambs", 100, false, wean, otNone);
    add("Ewe Lambs", 25, false, wean, otNewFemale);
    add("Ewe Lambs", 10, true, wean, otNone);     // another category
    add("Ewe Lambs", 5, false, wean + 1, otNone); // another day
    add("Hoggets", 7, false, wean, otExisting);   // another mob
    add("Ewe Lambs", 0, false, wean, otNone);     // empty: joins, adds nothing
    list.Consolidate();
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Offspring(0), first);
    EXPECT_EQ(first->Number(), 125);
    EXPECT_EQ(first->MobType(), otNone) << "the first group's kind stays";
    EXPECT_FLOAT_EQ(first->Weight(), 100) << "and its weight";
    EXPECT_EQ(list.Offspring(1)->Number(), 10);
    EXPECT_EQ(list.Offspring(3)->Name(), "Hoggets");

    list.Offspring(1)->SetNumber(0);
    list.Purge();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.TotNumber(), 137);
}

// The copy the wizard edits is the same as the mob read until the user
// changes something of it; the mating flags and the predictions are the
// wizard's own and are not copied.
TEST(MobTemplateGroups, ACopyIsTheSameUntilAFieldOrAGroupChanges)
{
    TMobTemplate old;
    old.Name = QStringLiteral("Ewes");
    old.Sex = sxEwe;
    old.StartNum = 300;
    old.Mated1 = true;
    old.WeanPct1 = 130;
    old.TargetWeanNumber = 390;
    old.MatingInitialised = true;
    old.SetSelIndex(1);
    TOffspring& group = *old.FemaleMobs().Add(spSheep);
    group.SetName(QStringLiteral("Ewe Lambs"));
    group.SetNumber(120);

    TMobTemplate edited;
    edited.Assign(old);
    EXPECT_TRUE(edited.SameAs(old));
    EXPECT_EQ(edited.TargetWeanNumber, 0);
    EXPECT_FALSE(edited.MatingInitialised);
    EXPECT_EQ(edited.SelIndex(), 0);
    ASSERT_EQ(edited.FemaleMobs().Count(), 1);
    EXPECT_NE(edited.FemaleMobs().Offspring(0), &group) << "groups are copied";

    edited.WeanedAtStart = !old.WeanedAtStart;
    EXPECT_TRUE(edited.SameAs(old)) << "not compared";
    edited.FemaleMobs().Offspring(0)->SetNumber(119);
    EXPECT_FALSE(edited.SameAs(old));
    edited.FemaleMobs().Offspring(0)->SetNumber(120);
    edited.StartLwt = 61;
    EXPECT_FALSE(edited.SameAs(old));
    edited.StartLwt = old.StartLwt;

    // Dates and figures of what is not ticked are proposals only.
    edited.ShearDate1 = 41000;
    edited.MateDate2 = 41000;
    edited.WeanPct2 = 150;
    EXPECT_TRUE(edited.SameAs(old));
    edited.WeanPct1 = 131;
    EXPECT_FALSE(edited.SameAs(old)) << "the first mating is ticked";
}

TEST_F(MobTemplate, AClassNameIsMadeUniqueInTheEnterprise)
{
    TMobTemplate t;
    t.Enterprise = Sheep;
    Choose(t, EweClass);
    // The list's unique names go on from the bare name to " 2".
    EXPECT_EQ(t.Name, "Ewes 2") << "the sample's sheep hold Ewes";
    Choose(t, EweHoggetClass);
    EXPECT_EQ(t.Name, "Ewe Hoggets");
    TMobTemplate calves;
    calves.Enterprise = Plan->Enterprises().Enterprises(1);
    Choose(calves, 9);
    EXPECT_EQ(calves.Name, "R1 Heifers") << "cattle classes take their young-stock names";
}

// The mob as the wizard reads it back: opening, shearings, both matings
// weaning within the year, and where its transfers wean the young, into mobs
// of the farm or off it, at the weight they leave at.
TEST_F(MobTemplate, ReadingAMobFindsItsOpeningShearingsMatingsAndYoung)
{
    TMob& ewes = *Ewes;
    ewes.Events().Initial().Adult().SetWoolWt(2.26f);
    for (TDateTime date : {Ymd(2014, 8, 20), Ymd(2015, 1, 10), Ymd(2015, 3, 1)})
        ewes.Events().AddEvent<TShear>()->SetEventDate(date);
    TMating& early = *ewes.Matings().AddMating();
    early.SetMateDate(Ymd(2014, 3, 15));
    early.SetWeanDate(Ymd(2014, 12, 1));
    early.Wean().SetWeanPctUser(118.6f);
    TMating& later = *ewes.Matings().AddMating();
    later.SetMateDate(Ymd(2014, 9, 1));
    later.SetWeanDate(Ymd(2015, 5, 1));
    later.Wean().SetWeanPctUser(90);
    for (const auto& [source, dest, number] : {std::tuple{dpsOffspringFemale, QStringLiteral("Lambs"), 140},
                                               std::tuple{dpsOffspringMale, QString(), 150},
                                               std::tuple{dpsOffspringMale, QStringLiteral("Lambs"), 60}}) {
        auto& transfer = *ewes.Events().AddEvent<TTransferOut>();
        transfer.SetEventDate(later.WeanDate());
        transfer.SetSource(source);
        transfer.Offspring().ActualNum().SetValue(number);
        transfer.Offspring().SetActualLiveWt(31);
        if (!dest.isEmpty())
            transfer.Dest().SetName(dest);
    }

    TMobTemplate t;
    TMating* first = nullptr;
    TMating* second = nullptr;
    t.ReadMob(ewes, Ymd(2014, 7, 1), first, second);
    EXPECT_EQ(t.Enterprise, Sheep);
    EXPECT_EQ(t.EntName, Sheep->Name());
    EXPECT_EQ(t.Name, "Ewes");
    EXPECT_TRUE(t.StockClass.isEmpty());
    EXPECT_TRUE(t.MixedAge);
    EXPECT_EQ(t.Sex, sxEwe);
    EXPECT_EQ(t.StartNum, 400);
    EXPECT_FLOAT_EQ(t.StartLwt, 60);
    EXPECT_EQ(t.StartFwt, 23);
    EXPECT_TRUE(t.CanMate);
    EXPECT_FALSE(t.ToBeWeaned);
    EXPECT_TRUE(t.Shear1);
    EXPECT_TRUE(t.Shear2);
    EXPECT_EQ(t.ShearDate1, Ymd(2014, 8, 20));
    EXPECT_EQ(t.ShearDate2, Ymd(2015, 1, 10));
    EXPECT_EQ(first, &early);
    EXPECT_EQ(second, &later);
    EXPECT_TRUE(t.Mated1);
    EXPECT_TRUE(t.Mated2);
    EXPECT_EQ(t.MateDate1, Ymd(2014, 3, 15));
    EXPECT_EQ(t.WeanDate1, Ymd(2014, 12, 1));
    EXPECT_EQ(t.WeanPct1, 119);
    EXPECT_EQ(t.WeanPct2, 90);
    ASSERT_EQ(t.FemaleMobs().Count(), 1);
    ASSERT_EQ(t.MaleMobs().Count(), 2);
    const TOffspring& offFarm = *t.MaleMobs().Offspring(0);
    EXPECT_EQ(offFarm.MobType(), otNone) << "weaned off the farm";
    EXPECT_EQ(offFarm.Number(), 150);
    const TOffspring& males = *t.MaleMobs().Offspring(1);
    EXPECT_EQ(males.MobType(), otExisting);
    EXPECT_EQ(males.Name(), "Lambs");
    EXPECT_EQ(males.Number(), 60);
    EXPECT_FLOAT_EQ(males.Weight(), 31);
    EXPECT_EQ(males.WeanDate(), later.WeanDate());
    EXPECT_EQ(t.FemaleMobs().Offspring(0)->Number(), 140);
}

TEST_F(MobTemplate, ReadingAWeanedMobTakesTheWeaningForTheStart)
{
    TMob& lambs = *Lambs;
    auto& weanIn = *lambs.Events().AddEvent<TWeanIn>();
    weanIn.SetEventDate(Ymd(2015, 1, 15));
    weanIn.Adult().SetNumber(300);
    weanIn.Adult().SetLiveWt(27);
    TMobTemplate t;
    TMating* first = nullptr;
    TMating* second = nullptr;
    t.ReadMob(lambs, Ymd(2014, 7, 1), first, second);
    EXPECT_TRUE(t.ToBeWeaned);
    EXPECT_EQ(t.WeanDate, Ymd(2015, 1, 15));
    EXPECT_EQ(t.StartNum, 300);
    EXPECT_FLOAT_EQ(t.StartLwt, 27);
    EXPECT_FALSE(t.WeanedAtStart);
    EXPECT_TRUE(t.CanMate) << "old enough by the year's end";
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
}

// The matings a mob's list holds with the next year's first, as the sample's
// ewes do: the wizard shows the dams pregnant or lactating at the start by
// the mating that weans within the year, the mating during the year by the
// next (or, with none mated during the year, the next to wean, mated
// before the run too), and the young that year's weaning takes. A
// long-term mixed-age mob's one mating is both: the year repeats, so the
// mob sees it a year back as well, weaned on the same day of the year;
// given a mating of each (as the wizard makes them), it shows each as it
// holds it.
TEST_F(MobTemplate, TheMatingsAreReadAsTheMobHoldsThemWhateverTheirOrder)
{
    using TDates = std::pair<TDateTime, TDateTime>;
    struct TCase
    {
        const char* What;
        bool LongTerm;
        // The stored matings, in list order: mate and wean dates.
        std::vector<TDates> Matings;
        // Pregnant or lactating at the start, mated in the year, and which
        // stored mating each is.
        TDates First;
        TDates Second;
        std::size_t FirstStored;
        std::size_t SecondStored;
    };
    const TDates before{Ymd(2014, 3, 16), Ymd(2014, 12, 8)};
    const TDates during{Ymd(2015, 3, 16), Ymd(2015, 12, 8)};
    const TDates ewesBefore{Ymd(2014, 4, 1), Ymd(2015, 3, 1)};
    const TDates ewesDuring{Ymd(2015, 4, 1), Ymd(2016, 2, 1)};
    const TDates longBefore{Ymd(2013, 5, 1), Ymd(2014, 8, 1)};
    const TDates yearOn{Ymd(2014, 5, 1), Ymd(2015, 8, 1)};
    for (const TCase& c :
         {TCase{"short-term, next year's mating first", false, {during, before}, before, during, 1, 0},
          TCase{"short-term, a year on from a mating long before the run, also before it",
                false,
                {longBefore, yearOn},
                longBefore,
                yearOn,
                0,
                1},
          TCase{"long-term, the year's one mating", true, {during}, before, during, 0, 0},
          TCase{"long-term, a mating before the year and one in it",
                true,
                {ewesBefore, ewesDuring},
                ewesBefore,
                ewesDuring,
                0,
                1}}) {
        SCOPED_TRACE(c.What);
        Farm->General().SetLongTerm(c.LongTerm);
        TMob& ewes = *Ewes;
        ewes.Matings().DeleteAll();
        std::vector<TMating*> stored;
        for (const auto& [mate, wean] : c.Matings) {
            TMating& mating = *ewes.Matings().AddMating();
            mating.SetMateDate(mate);
            mating.SetWeanDate(wean);
            mating.Wean().SetWeanPctUser(120);
            // The young of the mating the dams are in at the start go to the
            // lambs' mob.
            if (stored.size() == c.FirstStored)
                mating.Wean().SetMobFemale(Lambs);
            stored.push_back(&mating);
        }
        TMobTemplate t;
        TMating* first = nullptr;
        TMating* second = nullptr;
        t.ReadMob(ewes, Ymd(2014, 7, 1), first, second);
        EXPECT_TRUE(t.Mated1) << "pregnant or lactating at the start";
        EXPECT_EQ(t.MateDate1, c.First.first);
        EXPECT_EQ(t.WeanDate1, c.First.second);
        EXPECT_EQ(t.WeanPct1, 120);
        EXPECT_TRUE(t.Mated2) << "mated during the year";
        EXPECT_EQ(t.MateDate2, c.Second.first);
        EXPECT_EQ(t.WeanDate2, c.Second.second);
        EXPECT_EQ(first, stored.at(c.FirstStored));
        EXPECT_EQ(second, stored.at(c.SecondStored));
        EXPECT_EQ(t.ReadWeaning, c.First.second);
        ASSERT_EQ(t.FemaleMobs().Count(), 1) << "the ewe lambs the year's weaning takes";
        const TOffspring& lambs = *t.FemaleMobs().Offspring(0);
        EXPECT_EQ(lambs.MobType(), otExisting);
        EXPECT_EQ(lambs.Name(), "Lambs");
        EXPECT_GT(lambs.Number(), 0);
        EXPECT_FALSE(lambs.KeptTransfer()) << "the mating's own weaning";
    }
}
