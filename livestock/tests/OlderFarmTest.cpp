#include "core/app/UserMessageList.h"
#include "core/calendar/Month.h"
#include "core/stream/Errors.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/Sale.h"
#include "events/mating/MateWean.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/tests/LinkedFarms.h"
#include "livestock/tests/OlderFarmImages.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"

#include <QFile>

#include <cmath>
#include <limits>

namespace {

// Older files carry no file code: the edition that opens them.
class OlderFarm : public LinkedFarms
{
protected:
    OlderFarm() { UserMessages.Clear(); }
    ~OlderFarm() override { UserMessages.Clear(); }

    // Opened as the File Open command does, from a file.
    TFarm* Open(const TStream& Image)
    {
        const QString path = Pro.Root() + QStringLiteral("/old.rvx");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Image.Data());
        file.close();
        return Root.OpenFarm(path);
    }
    static QByteArray Saved(TFarm& Farm)
    {
        TStream stream;
        Farm.WriteStream(stream);
        return stream.Data();
    }
    static TMobList& MobsOf(TFarm& Farm)
    {
        return Farm.Plans().Plan()->Enterprises().FindOrCreateEnterprise(spSheep)->Mobs();
    }
    // The farm saves in the current version and reads back as it saved.
    void ExpectSavedAsRead(TFarm& Farm)
    {
        const QByteArray saved = Saved(Farm);
        TFarm* again = Open(TStream(saved));
        EXPECT_EQ(Saved(*again), saved);
    }

    TTempSettings Pro{rvxPro};
};

// 200 ewes mated in April, weaning in January, losing 3% a year, shorn in
// the middle of October and fed hay in early February.
TOldSheep Ewes()
{
    TOldSheep ewes;
    ewes.Gains.fill(0.05f);
    ewes.Gains[7] = 0.1f; // August
    ewes.MateHalf = 7;
    ewes.WeanHalf = 2;
    ewes.RationHalf = 3;
    ewes.RationAmount = 0.5f;
    ewes.DeathPct = 3;
    ewes.Opening = 200;
    ewes.OpeningLwt = 55;
    ewes.OpeningWool = 2;
    ewes.ShearHalf = 20;
    return ewes;
}

TEST_F(OlderFarm, AFarmOf6105GainsDeathsLessGrowthInItsGainsItsMatingsAndItsFeeding)
{
    TFarm* farm = Open(OldFarmImage(6105, false, {Ewes()}));
    ASSERT_EQ(farm->Plans().Count(), 1);
    TMobList& mobs = MobsOf(*farm);
    ASSERT_EQ(mobs.Count(), 1);
    TMob& ewes = *mobs.Mobs(0);
    EXPECT_EQ(ewes.Names().MostRecent(201207), QStringLiteral("Ewes"));
    EXPECT_EQ(ewes.Events().Initial().BaseNumber(), 200);
    // 200 opening x 3% = 6 deaths over the run.
    EXPECT_EQ(ewes.Events().All().DeathNumber1(saMain), 6);
    EXPECT_EQ(UserMessages.Count(), 0);

    // The old record made the matings of two years back to this year.
    ASSERT_EQ(ewes.Matings().Count(), 3);
    EXPECT_EQ(ewes.Matings().Matings(1)->MateDate(), Day(2012, 4, 1));
    EXPECT_EQ(ewes.Matings().Matings(1)->WeanDate(), Day(2013, 1, 16));

    // The rations fed a feed of the scenario's own list: the supplement
    // feeds the farm's.
    TSupplementList& supps = farm->Plans().Plan()->Supps();
    ASSERT_EQ(supps.Count(), 1);
    EXPECT_EQ(supps.Supps(0)->Feed(), farm->Feeds().Feeds(0));
    EXPECT_EQ(farm->Feeds().Feeds(0)->Name(), QStringLiteral("Hay"));
    EXPECT_GT(supps.Supps(0)->FedOut(201302, false), 0);
    ExpectSavedAsRead(*farm);

    // Worked by hand for July: its gain loses the fleece and conceptus that
    // a run with the file's gains grows in it, a day over 30.4 days. The
    // file's gains are put back to run the mob as the conversion did.
    const TOldSheep file = Ewes();
    const auto fileGain = [&file](int Code) {
        return file.Gains[static_cast<std::size_t>(MonthOfCode(Code) - 1)];
    };
    std::vector<float> converted;
    for (int i = 0; i < 12; ++i)
        converted.push_back(ewes.Bwg(AddMonthsToCode(201207, i)));
    for (int i = 0; i < 12; ++i)
        ewes.SetBwg(AddMonthsToCode(201207, i), fileGain(AddMonthsToCode(201207, i)));
    ewes.MobPeriods().ForceRun(true);
    const TMobPeriodSet* july = ewes.MobPeriods().MonthsByCode(201207, 0);
    ASSERT_NE(july, nullptr);
    const float fleece = july->EndFleeceWt() - july->StartFleeceWt();
    const float conceptus = july->EndPregWt() - july->StartPregWt();
    EXPECT_GT(fleece, 0.1f);
    EXPECT_GT(conceptus, 0.5f) << "the ewes carry lambs";
    EXPECT_NEAR(converted[0], 0.05f - (fleece + conceptus) / 30.4f, 1e-5);
    // Every month loses what grew in it; lambing in September and shearing
    // in October take conceptus and fleece off, which no gain held.
    for (int i = 0; i < 12; ++i) {
        const int code = AddMonthsToCode(201207, i);
        EXPECT_LT(converted[static_cast<std::size_t>(i)], fileGain(code)) << code;
    }
}

TEST_F(OlderFarm, AFarmOf5550TurnsItsFixedTablesAndItsWeaningIntoEvents)
{
    TOldSheep ewes = Ewes();
    ewes.DeathPct = 0;
    ewes.RationHalf = 0;
    ewes.ShearHalf = 0;
    ewes.Opening = 100;
    ewes.OpeningLwt = 50;
    // Twenty of the heaviest sold to the works in the second half of May; 30
    // of 45 kg bought in the second half of March.
    ewes.Sales = [](int Half, TOldSale& Sale) {
        if (Half == 10) {
            Sale.AboveRule().SetVerb(osvNumber);
            Sale.AboveRule().SetAmount(20);
            Sale.SetAboveDest(osdWorks);
        }
    };
    ewes.Purchases = [](int Half, TOldPurchase& Purchase) {
        if (Half == 6)
            Purchase.SetNormal(30, 4, 45);
    };
    TOldSheep lambs;
    lambs.Name = QStringLiteral("Lambs");
    lambs.MixedAge = false;
    lambs.StartAge = 1;
    lambs.Gains.fill(0.1f);
    lambs.Opening = 80;
    lambs.OpeningLwt = 25;
    lambs.WeanedThisYear = true;
    lambs.WeaningHalf = 8;

    TFarm* farm = Open(OldFarmImage(5550, false, {ewes, lambs}));
    TMobList& mobs = MobsOf(*farm);
    ASSERT_EQ(mobs.Count(), 2);
    const TMonthRange& run = farm->Cal()->Run();
    ASSERT_EQ(run.Start1Month(), 7);
    const int year = run.Start1Year() + 1;

    TEventList& events = mobs.Mobs(0)->Events();
    EXPECT_EQ(events.Initial().BaseNumber(), 100);
    EXPECT_NEAR(events.Initial().Adult().LiveWt(), 50, 0.5);
    ASSERT_EQ(events.All().CountByType(etSale), 1);
    auto* sale = static_cast<TSale*>(events.All().FindByType(etSale));
    EXPECT_EQ(sale->EventDate(), Day(year, 5, 16));
    EXPECT_EQ(sale->RuleType(), rtAboveWt);
    EXPECT_EQ(sale->Sell().Number(), 20);
    EXPECT_EQ(sale->Dest(), sdWorks);
    ASSERT_EQ(events.All().CountByType(etPurchase), 1);
    auto* purchase = static_cast<TPurchase*>(events.All().FindByType(etPurchase));
    EXPECT_EQ(purchase->EventDate(), Day(year, 3, 16));
    EXPECT_EQ(purchase->BaseNumber(), 30);
    EXPECT_NEAR(purchase->Adult().LiveWt(), 45, 0.5);
    EXPECT_EQ(mobs.Mobs(0)->Matings().Count(), 3);

    TEventList& weaned = mobs.Mobs(1)->Events();
    EXPECT_EQ(weaned.Initial().BaseNumber(), 0) << "the lambs are weaned into the run";
    auto* weaning = dynamic_cast<TWeanIn*>(weaned.All().FindByType(etWeanIn));
    ASSERT_NE(weaning, nullptr);
    EXPECT_EQ(weaning->EventDate(), Day(year, 4, 16));
    EXPECT_EQ(weaning->BaseNumber(), 80);

    ExpectSavedAsRead(*farm);
}

// A long-term farm: ewes mated in September wean on 1 April; two mobs of
// their lambs are linked to them, each with the weaning the file kept.
std::vector<TOldSheep> DamsAndTheirLambs()
{
    TOldSheep ewes = Ewes();
    ewes.DeathPct = 0;
    ewes.RationHalf = 0;
    ewes.ShearHalf = 0;
    ewes.MateHalf = 17;
    ewes.WeanHalf = 7;
    ewes.Opening = 300;
    std::vector<TOldSheep> mobs = {ewes};
    for (const auto& [name, sex] : {std::pair{QStringLiteral("Ewe lambs"), sxEwe},
                                    std::pair{QStringLiteral("Wether lambs"), sxWether}}) {
        TOldSheep lambs;
        lambs.Name = name;
        lambs.Sex = sex;
        lambs.MixedAge = false;
        lambs.Gains.fill(0.1f);
        lambs.Opening = 120;
        lambs.OpeningLwt = 28;
        lambs.WeanedThisYear = true;
        lambs.WeaningHalf = 7;
        lambs.OpenState = osBorn;
        lambs.OtherMob = 0;
        mobs.push_back(lambs);
    }
    return mobs;
}

TEST_F(OlderFarm, OffspringBornToTheDamsMobAreWeanedIntoItByTheDamsMating)
{
    TFarm* farm = Open(OldFarmImage(6105, true, DamsAndTheirLambs()));
    ASSERT_TRUE(farm->LongTerm());
    TMobList& list = MobsOf(*farm);
    ASSERT_EQ(list.Count(), 3);
    TMob& dams = *list.Mobs(0);
    TMob& eweLambs = *list.Mobs(1);
    TMob& wetherLambs = *list.Mobs(2);
    for (TMob* lambs : {&eweLambs, &wetherLambs}) {
        EXPECT_EQ(lambs->OtherMob(), nullptr);
        EXPECT_EQ(lambs->OpenState(), osNone);
        // The file's own weaning, off the farm, goes; the dams' weaning
        // brings them.
        int weanings = 0;
        for (TMobEvent* event : lambs->Events().All()) {
            if (event->EventType() == etWeanIn) {
                ++weanings;
                EXPECT_EQ(static_cast<TWeanIn*>(event)->Source().Name(), QStringLiteral("Ewes"));
            }
        }
        EXPECT_EQ(weanings, 1) << lambs->Name().toStdString();
    }
    int linked = 0;
    for (const auto& entry : dams.Matings().Apparent()) {
        TMating* mating = entry->Mating();
        if (!mating->WeanedThisYear())
            continue;
        ++linked;
        EXPECT_EQ(mating->Wean().MobFemale(), &eweLambs);
        EXPECT_EQ(mating->Wean().MobMale(), &wetherLambs);
    }
    EXPECT_GT(linked, 0);

    // The dams' weaning brings each sex's offspring.
    const TDateTime weaning = Day(2013, 4, 1);
    dams.MobPeriods().ForceRun(true);
    for (const auto& [lambs, out] : {std::pair{&eweLambs, dams.Events().FindWeanFemale(weaning)},
                                     std::pair{&wetherLambs, dams.Events().FindWeanMale(weaning)}}) {
        ASSERT_NE(out, nullptr);
        const std::int32_t offspring = out->Sold(saMinor).Number();
        EXPECT_GT(offspring, 0);
        auto* arriving = dynamic_cast<TWeanIn*>(lambs->Events().All().FindByType(etWeanIn));
        ASSERT_NE(arriving, nullptr);
        EXPECT_EQ(arriving->EventDate(), weaning);
        EXPECT_EQ(lambs->MobPeriods().MonthsByCode(201305, 0)->StartNumber(), offspring)
            << lambs->Name().toStdString();
    }
    ExpectSavedAsRead(*farm);
}

// The weaning destinations the old link became let go of a mob deleted:
// once the history is purged and the mob freed, the dams run with nothing
// naming it.
TEST_F(OlderFarm, ALambMobTheOldLinkWeanedIntoLeavesNoDestinationWhenDeleted)
{
    TFarm* farm = Open(OldFarmImage(6105, true, DamsAndTheirLambs()));
    TMobList& list = MobsOf(*farm);
    ASSERT_EQ(list.Count(), 3);
    TMob& dams = *list.Mobs(0);
    TMob* wetherLambs = list.Mobs(2);
    Snapshot();
    list.DeleteItem(1);
    Clock.AdvanceSeconds(5);
    UndoLog.Purge(Clock.Value());
    Root.Purge(Clock.Value());
    dams.MobPeriods().ForceRun(true);
    int linked = 0;
    for (const auto& entry : dams.Matings().Apparent()) {
        TMating* mating = entry->Mating();
        if (!mating->WeanedThisYear())
            continue;
        ++linked;
        EXPECT_EQ(mating->Wean().MobFemale(), nullptr);
        EXPECT_EQ(mating->Wean().MobMale(), wetherLambs);
    }
    EXPECT_GT(linked, 0);
}

TEST_F(OlderFarm, DeathRatesAndGainsOutOfRangeAreHeldAndNoted)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float Stored;
        std::int32_t Deaths;
        int Noted;
    } cases[] = {{150, 200, 1}, {-5, 0, 1}, {nan, 0, 1}, {100, 200, 0}};
    for (const auto& c : cases) {
        UserMessages.Clear();
        TOldSheep ewes = Ewes();
        ewes.DeathPct = c.Stored;
        ewes.Gains[7] = nan;
        ewes.Gains[8] = std::numeric_limits<float>::infinity();
        TFarm* farm = Open(OldFarmImage(6105, false, {ewes}));
        TMob& read = *MobsOf(*farm).Mobs(0);
        EXPECT_EQ(read.Events().All().DeathNumber1(saMain), c.Deaths) << c.Stored;
        EXPECT_EQ(UserMessages.Count(), c.Noted) << c.Stored;
        for (const int code : {201208, 201209}) {
            EXPECT_TRUE(std::isfinite(read.Bwg(code))) << code;
            EXPECT_LT(read.Bwg(code), 0) << "no gain, less the growth";
        }
        Root.CloseAll();
    }
}

TEST_F(OlderFarm, ADamagedMobRecordRefusesTheFileAndLeavesNothingOpen)
{
    const QByteArray whole = OldFarmImage(6105, false, {Ewes()}).Data();
    for (const qsizetype cut : {whole.size() - 5, whole.size() - 200}) {
        try {
            Open(TStream(whole.left(cut)));
            ADD_FAILURE() << "read " << cut << " bytes";
        } catch (const EFileFormatError& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("The file is damaged"))) << error.what();
        }
        EXPECT_EQ(Root.Farms().Count(), 0);
    }
}

// Sales of files before 6387 that took empty or dry dams first read as
// taking the empty dams while the ewes are pregnant, the dry ones while they
// are lactating, else all; a share of the mob is taken from all. Each drafts
// its adults. A file of the current layout keeps the source it names.
TEST_F(OlderFarm, SalesThatTookEmptyOrDryDamsFirstDraftTheirAdults)
{
    TFarm* home = AddFarm(QStringLiteral("Home"));
    TMob* ewes = AddMob(*home, QStringLiteral("Ewes"));
    LinkedFarms::Open(*ewes, 200, 60);
    TMating* mating = ewes->Matings().AddMating();
    mating->SetMateDate(Day(2012, 7, 20));
    const struct
    {
        TDateTime Date;
        TSaleVerb Verb;
        float Amount;
        TSaleSource Read;
    } cases[] = {
        {Day(2012, 7, 5), svNumber, 10, dpsAll},   // before the mating
        {Day(2012, 9, 1), svNumber, 10, dpsEmpty}, // pregnant
        {Day(2012, 10, 1), svPercent, 5, dpsAll},  // pregnant, a share
        {Day(2013, 1, 15), svNumber, 10, dpsDry},  // lactating
    };
    for (const auto& c : cases) {
        auto* sale = ewes->Events().AddEvent<TSale>();
        sale->SetEventDate(c.Date);
        sale->Sell().SetVerb(c.Verb);
        sale->Sell().SetAmount(c.Amount);
        sale->SetSellDry1(true);
    }
    ewes->Events().RefreshSets();
    ASSERT_TRUE(mating->IsPregnant(Day(2012, 10, 1)));
    ASSERT_TRUE(mating->IsLactating(Day(2013, 1, 15)));
    TStream image;
    {
        TSaveModeScope older(sm6371);
        home->WriteStream(image);
    }

    TFarm* read = Open(image);
    TMob& readEwes = *MobsOf(*read).Mobs(0);
    readEwes.MobPeriods().ForceRun(true);
    auto saleOn = [&](TDateTime Date) -> TSale* {
        for (int i = 0; i < readEwes.Events().Count(); ++i)
            if (auto* sale = dynamic_cast<TSale*>(readEwes.Events().Events(i));
                sale && sale->EventDate() == Date)
                return sale;
        return nullptr;
    };
    for (const auto& c : cases) {
        TSale* sale = saleOn(c.Date);
        ASSERT_NE(sale, nullptr) << c.Date;
        EXPECT_EQ(sale->Source(), c.Read) << c.Date;
        EXPECT_TRUE(sale->SellDry1()) << c.Date;
        EXPECT_GT(sale->Adult().ModelNum(), 0) << c.Date << ": the adults are drafted";
    }

    saleOn(cases[1].Date)->StoreSource(dpsAdult);
    TFarm* current = Open(TStream(Saved(*read)));
    bool kept = false;
    TMob& currentEwes = *MobsOf(*current).Mobs(0);
    for (int i = 0; i < currentEwes.Events().Count(); ++i)
        if (auto* sale = dynamic_cast<TSale*>(currentEwes.Events().Events(i));
            sale && sale->EventDate() == cases[1].Date)
            kept = sale->Source() == dpsAdult;
    EXPECT_TRUE(kept) << "a file of the current layout is not converted";

    const qsizetype farms = Root.Farms().Count();
    try {
        Open(TStream(image.Data().left(image.Data().size() - 40)));
        ADD_FAILURE() << "a damaged older file is read";
    } catch (const EFileFormatError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("The file is damaged"))) << error.what();
    }
    EXPECT_EQ(Root.Farms().Count(), farms);
}

} // namespace
