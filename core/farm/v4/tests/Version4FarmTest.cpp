/*
 * Builds old farm files in memory, converts them by reading them into a TFarm, and checks either
 * what the farm then holds or the message that refuses the file. FullImage is the populated
 * starting point; tests change its fields before Build, or cut and overwrite the bytes afterwards.
 * ReadingFileVersion is state shared between reads, so several tests check that it is back at
 * CurrentFileVersion after a file is read or refused. Other tests save a converted farm again,
 * because a conversion has to leave a farm that the current format can hold.
 */
#include "core/farm/ChangeTimer.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/v4/tests/Version4Fixture.h"
#include "core/prices/LocalPrices.h"
#include "core/prices/PriceByAge.h"
#include "core/stream/FileVersion.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "finance/DressingOut.h"
#include "finance/OldSchedules.h"
#include "finance/Price.h"
#include "finance/StockPrices.h"
#include "livestock/MobPeriodList.h"
#include "pasture/BlockList.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "pasture/periods/FarmPeriodList.h"

#include <QFile>

#include <vector>

namespace {

// A change timer that never fires.
class TIdleTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

// A file with some of everything: stock of the three species, a paddock
// with nitrogen and crops, prices, feeds and a supplement.
TVersion4Image FullImage(int Dated)
{
    TVersion4Image image;
    image.Dated = Dated;
    image.StartMonth = 3; // September when dated
    // Classes counts from 0 while Shearing is indexed by class number from 1, so Shearing[3]
    // belongs to Classes[2], the 1000 ewes that later tests look up by name. In the deer record
    // Velvet[3] stands for class number 10, which is Classes[9].
    TVersion4StockRecord sheep = TVersion4StockRecord::Of(1);
    sheep.BirthWeights[1] = 4;
    sheep.Shearing[3] = {2, 40, 200, 0};
    sheep.Classes[0].Present = true;
    sheep.Classes[0].N[2] = 900;
    sheep.Classes[1].Present = true;
    sheep.Classes[1].N[1] = 300;
    sheep.Classes[1].X[2] = 100;
    sheep.Classes[2].Present = true;
    sheep.Classes[2].N[1] = 1000;
    sheep.Classes[2].N[4] = 4;
    sheep.Classes[2].X.fill(600);
    sheep.Classes[2].M2[5] = 100;
    // T holds small codes packed in one byte a month: here a 2 shifted by 2 goes with the M2 count
    // in slot 5, and below a 2 shifted by 4 goes with the M4 count in slot 4.
    sheep.Classes[2].T[5] = 2 << 2;
    sheep.Classes[2].M4[4] = 30;
    sheep.Classes[2].T[4] = 2 << 4;
    TVersion4StockRecord beef = TVersion4StockRecord::Of(2);
    beef.Classes[3].Present = true;
    beef.Classes[3].N[1] = 100;
    beef.Classes[3].X.fill(450);
    beef.Classes[11].Present = true;
    beef.Classes[11].N[1] = 50;
    beef.Classes[11].X.fill(500);
    TVersion4StockRecord deer = TVersion4StockRecord::Of(3);
    deer.Velvet[3] = 10;
    deer.Classes[9].Present = true;
    deer.Classes[9].N[1] = 40;
    image.Stock = {sheep, beef, deer};
    TVersion4Paddock paddock;
    paddock.Growth.fill(300);
    paddock.NArea[3] = 5;
    paddock.NRate[3] = 250;
    paddock.NResponse[3] = 100;
    // Crops within the run and, in the second paddock, two harvested after
    // it: from January to July in a long-term run, from April to March in a
    // dated one.
    paddock.Crops = {{10, 13, 20, 20, 4, 2, 0, 900}, {10, 5, 8, 0, 0, 1, 0, 100}, {25, 6, 9, 0, 0, 1, 0, 50}};
    image.Paddocks = {paddock, TVersion4Paddock{}};
    image.Paddocks[1].Name = QStringLiteral("Hill");
    // The numbers after the feed are half-months counted from early July: 13 to 2 is early January
    // to late July, and 20 to 17 is late April to early March. An end below the start therefore
    // falls in the following July-to-June year.
    image.Paddocks[1].Crops = {{15, 13, 2, 0, 0, 1, 0, 100}, {15, 20, 17, 0, 0, 1, 0, 100}};
    // These counts add 2 * 21 + 61 = 103 zero bytes ahead of the prices, so a reader that does not
    // step over them takes the prices from the wrong place.
    image.Count21 = 2;
    image.Count61 = 1;
    // Crops and supplements refer to feeds by number from 1, so Feeds[0] is feed 1, Feeds[9] is
    // feed 10, Feeds[14] is feed 15 and Feeds[24] is feed 25. The four set here are the ones
    // marked as used.
    image.Feeds[0] = {QStringLiteral("Hay"), QStringLiteral("bale"), 20, 85, 90, 0, 0, 5, 7, 0, true};
    image.Feeds[9] = {QStringLiteral("Kale"), QStringLiteral("tonne"), 1000, 15, 115, 8, 300, 0, 0, 0, true};
    image.Feeds[14] = {
        QStringLiteral("Barley"), QStringLiteral("tonne"), 1000, 85, 120, 0, 0, 300, 0, 0, true};
    image.Feeds[24] = {
        QStringLiteral("Maize"), QStringLiteral("tonne"), 1000, 30, 105, 20, 900, 0, 0, 0, true};
    image.Supplements = {{1, 5}, {15, 2}};
    image.Prices.Store[0] = {150, 120};
    image.Prices.Health = {5, 30, 20};
    return image;
}

TEST_F(Version4, TheHeaderSetsTheRunAndTheGeneralSettings)
{
    // Old month 1 is July. A dated run's calendar month is (old + 5) % 12 + 1: 7 gives 1, 1 gives
    // 7 and 12 gives 6. With Dated 0 the stored month is ignored and the run starts in July; 2
    // counts as dated just as 1 does.
    const struct
    {
        int Dated;
        int OldStartMonth;
        bool LongTerm;
        int StartMonth;
    } cases[] = {{0, 3, true, 7}, {0, 7, true, 7}, {1, 7, false, 1}, {1, 1, false, 7}, {2, 12, false, 6}};
    for (const auto& c : cases) {
        TVersion4Image image;
        image.Dated = c.Dated;
        image.StartMonth = c.OldStartMonth;
        // Fills the field's twelve characters exactly, with blanks at both ends that the farm's
        // description must not keep.
        image.Description = QStringLiteral(" Hill farm  ");
        const auto farm = Read(image);
        EXPECT_EQ(farm->General().LongTerm(), c.LongTerm) << c.Dated << " " << c.OldStartMonth;
        EXPECT_EQ(farm->OwnCalendar()->Run().Start1Month(), c.StartMonth)
            << c.Dated << " " << c.OldStartMonth;
        EXPECT_EQ(farm->General().FarmDesc(), QStringLiteral("Hill farm"));
        EXPECT_TRUE(farm->General().AutoRun());
        EXPECT_EQ(farm->General().PriceIndex(), 0);
        EXPECT_TRUE(farm->Converted());
        ASSERT_EQ(farm->Plans().Count(), 1);
        EXPECT_TRUE(PlanOf(*farm).IsPlan());
        EXPECT_EQ(PlanOf(*farm).Name(), QStringLiteral("Farm")) << "the one scenario of a farm";
        EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
    }
}

TEST_F(Version4, ADatedRunStartingInAMonthOutsideTheYearIsRefused)
{
    TVersion4Image image;
    image.Dated = 1;
    image.StartMonth = 13;
    EXPECT_EQ(Refusal(image.Build()), QStringLiteral("The file is damaged: its run starts in month 13."));
}

TEST_F(Version4, AnExtraHeaderByteFrom4010AndWiderClassRecordsFrom4080)
{
    // The values stand on both sides of each layout change: 4010 for the header byte, 4060 and
    // 4080 for the six extra bytes of a stock record, and 4080 for the wide numbers. A field read
    // at the wrong width would shift all that follows, so the counts below also show that the
    // reader stayed in step.
    for (const int version : {4000, 4005, 4010, 4059, 4060, 4079, 4080, 4999}) {
        TVersion4Image image = FullImage(1);
        image.Version = version;
        const auto farm = Read(image);
        EXPECT_EQ(PlanOf(*farm).Enterprises().Count(), 3) << version;
        EXPECT_EQ(MobNamed(*farm, "Ewes")->Events().Initial().Adult().Number(), 1000) << version;
        EXPECT_EQ(PlanOf(*farm).Blocks().Count(), 2) << version;
        EXPECT_EQ(farm->Feeds().Count(), 4) << version;
        EXPECT_EQ(PlanOf(*farm).Supps().Count(), 3) << version;
    }
}

TEST_F(Version4, AConvertedFileOpensUnsaved)
{
    const QString path = Settings.Root() + QStringLiteral("/Old.rvx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FullImage(0).Build());
    file.close();
    TFarm farm;
    farm.LoadFromFile(path);
    EXPECT_TRUE(farm.Converted());
    EXPECT_FALSE(farm.Saved());
}

TEST_F(Version4, TheLiteEditionStillRefusesTheFiles)
{
    // Takes over from the fixture's rvxPro settings until the end of the test. The image itself is
    // sound, so the edition alone causes the refusal.
    TTempSettings lite(rvxLite);
    EXPECT_EQ(Refusal(FullImage(0).Build()), QStringLiteral("Ruvelo Lite cannot open Ruvelo Pro files."));
}

TEST_F(Version4, ThePricesRecordBecomesLocalPricesAndTheFirstSchedule)
{
    TVersion4Image image;
    TVersion4Prices& prices = image.Prices;
    // Nearly every slot gets its own number, so an expected price tells which slot it came from:
    // 2.04 can only be L[4], and 1.11 is C[11].
    for (std::size_t i = 0; i < prices.L.size(); ++i)
        prices.L[i] = 200 + static_cast<int>(i);
    for (std::size_t i = 1; i < prices.C.size(); ++i)
        prices.C[i] = 100 + static_cast<int>(i);
    for (std::size_t i = 1; i < prices.D.size(); ++i)
        prices.D[i] = 300 + static_cast<int>(i);
    prices.SC[1] = 80;  // July: the factor of column 4 ...
    prices.SC[2] = 120; // ... is (80 + 120) / 200 = 1
    prices.SC[3] = 50;  // August: column 5 is (50 + 50) / 200
    prices.SC[4] = 50;
    // The expected velvet prices are 70, the mean of 50 and 30, and the mean of 20 and 10, so the
    // file's order is the reverse of the grades'.
    prices.V = {10, 20, 30, 50, 70, 0};
    for (std::size_t i = 0; i < prices.Store.size(); ++i)
        prices.Store[i] = {1000 + static_cast<int>(i), 500 + static_cast<int>(i)};
    prices.Wool = {350, 400, 450};
    // Each expected charge is the mean of an entry and the one three places on, in dollars: (100 +
    // 20) / 200 = 0.6 for lambs, then 0.8 and 1.0.
    prices.SH = {100, 120, 140, 20, 40, 60};
    prices.Velvetting = 850;
    prices.Nitrogen = 125;
    prices.Health = {5, 30, 20};
    const auto farm = Read(image);

    TLocalPrices& local = farm->Prices();
    EXPECT_FLOAT_EQ(local.AnHealth(0), 5);
    EXPECT_FLOAT_EQ(local.AnHealth(8), 5);
    EXPECT_FLOAT_EQ(local.AnHealth(9), 30);
    EXPECT_FLOAT_EQ(local.AnHealth(20), 30);
    EXPECT_FLOAT_EQ(local.AnHealth(21), 20);
    EXPECT_FLOAT_EQ(local.AnHealth(29), 20);
    EXPECT_FLOAT_EQ(local.ShearCost().Lamb(), 0.6f);
    EXPECT_FLOAT_EQ(local.ShearCost().Hogget(), 0.8f);
    EXPECT_FLOAT_EQ(local.ShearCost().Adult(), 1.0f);
    EXPECT_FLOAT_EQ(local.WoolPrice(1, 1), 3.5f);
    EXPECT_FLOAT_EQ(local.WoolPrice(1, 3), 4.5f);
    EXPECT_FLOAT_EQ(local.VelvetCost(), 8.5f);
    EXPECT_FLOAT_EQ(local.VelvetPrice(1), 70);
    EXPECT_FLOAT_EQ(local.VelvetPrice(2), 40);
    EXPECT_FLOAT_EQ(local.VelvetPrice(3), 15);
    EXPECT_FLOAT_EQ(local.NPrice(), 1.25f);

    ASSERT_EQ(farm->Schedules().Count(), 1);
    TPrice& schedule = *farm->Schedules().Prices(0);
    EXPECT_EQ(schedule.Name(), QStringLiteral("Schedule 1"));
    TOldStorePrices& store = schedule.OldStorePrices();
    // Up to class 11 the pair has the class's own number; from class 12 it is one ahead, as pair
    // 12 is passed over. A price per head becomes one per kilogram through the weight: class 2
    // gives 1002 / 40 = 25.05 in columns 4 and 6 from the pair's first number, and 502 / 40 =
    // 12.55 in column 1 from its second.
    const struct
    {
        int StoreClass;
        std::size_t Pair;
        float Weight;
    } stores[] = {{0, 0, 15},    {2, 2, 40},    {9, 9, 100},  {11, 11, 300},
                  {12, 13, 400}, {20, 21, 400}, {21, 22, 30}, {29, 30, 120}};
    for (const auto& c : stores) {
        EXPECT_FLOAT_EQ(store.Dollars(c.StoreClass, 4), (1000 + c.Pair) / c.Weight) << c.StoreClass;
        EXPECT_FLOAT_EQ(store.Dollars(c.StoreClass, 6), (1000 + c.Pair) / c.Weight) << c.StoreClass;
        EXPECT_FLOAT_EQ(store.Dollars(c.StoreClass, 1), (500 + c.Pair) / c.Weight) << c.StoreClass;
    }

    TOldSchedules& works = schedule.OldSchedules();
    EXPECT_EQ(works.Cow().Range(), 9);
    EXPECT_EQ(works.Deer().Range(), 12);
    EXPECT_EQ(works.Lamb().Range(), 10);
    // A cow price weighs two entries of C, 18 apart, as two to one and turns cents into dollars:
    // (2 * 101 + 119) / 300 = 1.07. Column 4 has the factor 1, and column 5 in the next check has
    // 0.5.
    EXPECT_FLOAT_EQ(works.Cow().Price(1, 4), (2 * 101 + 119) / 300.0f);
    EXPECT_FLOAT_EQ(works.Cow().Price(9, 5), (2 * 109 + 127) * 0.5f / 300);
    EXPECT_FLOAT_EQ(works.Bull().Price(2, 1), 111 / 100.0f);
    EXPECT_FLOAT_EQ(works.Deer().Price(3, 1), 303 / 100.0f);
    EXPECT_FLOAT_EQ(works.Deer().Price(5, 1), (305 + 317) / 200.0f);
    EXPECT_FLOAT_EQ(works.Deer().Price(12, 1), 324 / 100.0f);
    // Ten bands draw on five entries of L, so neighbours share a price: bands 6 and 7 both expect
    // 204 cents, or 2.04. Both ends of each shared group are listed.
    const struct
    {
        int Band;
        int L;
    } lambs[] = {{1, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 4}, {7, 4}, {8, 5}, {9, 5}, {10, 9}};
    for (const auto& c : lambs)
        EXPECT_FLOAT_EQ(works.Lamb().Price(c.Band, 2), (200 + c.L) / 100.0f) << c.Band;
    for (int band = 1; band <= 9; ++band)
        for (int column = 1; column <= 6; ++column) {
            EXPECT_EQ(works.Heifer().Price(band, column), works.Cow().Price(band, column));
            EXPECT_EQ(works.Steer().Price(band, column), works.Cow().Price(band, column));
        }
    EXPECT_EQ(works.Sheep().Price(10, 3), works.Lamb().Price(10, 3));

    // The stock prices are those the old prices convert into, in a farm of
    // the same months.
    TFarm other;
    // The conversion is compared between two farms, so their run and display months have to agree
    // before the default schedules are loaded.
    other.OwnCalendar()->Run().SetStart1Code(farm->OwnCalendar()->Run().Start1Code());
    other.OwnCalendar()->Display().SetStart1Code(farm->OwnCalendar()->Display().Start1Code());
    LoadDefaultSchedules(other);
    TPrice& fresh = *other.Schedules().Prices(0);
    TOldSchedules& copy = fresh.OldSchedules();
    // Each entry is a pointer to an accessor, called once on the copy and once on the original, so
    // the same part is copied to the same place.
    for (auto part : {&TOldSchedules::Bull, &TOldSchedules::Cow, &TOldSchedules::Deer, &TOldSchedules::Heifer,
                      &TOldSchedules::Lamb, &TOldSchedules::Sheep, &TOldSchedules::Steer})
        (copy.*part)().CopyFrom((works.*part)());
    for (int storeClass = 0; storeClass < TOldStorePrices::Classes; ++storeClass)
        for (int column = 1; column <= TOldStorePrices::Columns; ++column)
            fresh.OldStorePrices().SetDollars(storeClass, column, store.Dollars(storeClass, column));
    fresh.StockPrices().ConvertFromOldPrices(fresh.OldSchedules(), fresh.OldStorePrices());
    TStream converted;
    schedule.StockPrices().WriteStream(converted);
    TStream expected;
    fresh.StockPrices().WriteStream(expected);
    {
        // As a saved farm holds them.
        expected.SetPosition(0);
        TReadingVersionScope current(CurrentFileVersion);
        fresh.StockPrices().ReadStream(expected);
        // Starts again from an empty stream; writing into the old one would leave bytes of the
        // first version in the comparison.
        expected = TStream();
        fresh.StockPrices().WriteStream(expected);
    }
    EXPECT_EQ(converted.Data(), expected.Data());
    TStream untouched;
    TFarm plain;
    LoadDefaultSchedules(plain);
    plain.Schedules().Prices(0)->StockPrices().WriteStream(untouched);
    // Without this check the comparison above would also hold if both sides had kept the default
    // prices.
    EXPECT_NE(converted.Data(), untouched.Data());
}

TEST_F(Version4, TheDressingOutRecordFillsTheCattleAndDeerItems)
{
    TFarm untouched;
    const auto farm = Read(TVersion4Image{});
    TDressingOut& table = farm->DressingOut();
    for (int range = 1; range <= 6; ++range) {
        // The record holds tenths of a per cent: 500 to 550 for cattle become 50 to 55, and 560 to
        // 610 for deer become 56 to 61. Lamb and sheep have no such figures in the file and must
        // keep a new farm's values.
        EXPECT_FLOAT_EQ(table.Cow().Pct(range), 50 + range - 1) << range;
        EXPECT_FLOAT_EQ(table.Hind().Pct(range), 56 + range - 1) << range;
        for (TDressingOutItem* item : {&table.Bull(), &table.Steer(), &table.Heifer()})
            EXPECT_EQ(item->Pct(range), table.Cow().Pct(range));
        EXPECT_EQ(table.Stag().Pct(range), table.Hind().Pct(range));
        EXPECT_EQ(table.Lamb().Pct(range), untouched.DressingOut().Lamb().Pct(range));
        EXPECT_EQ(table.Sheep().Pct(range), untouched.DressingOut().Sheep().Pct(range));
    }
}

TEST_F(Version4, AConvertedFarmSavesAndReadsBackTheSame)
{
    for (const int dated : {0, 1}) {
        const auto farm = Read(FullImage(dated));
        TFeed* hay = farm->Feeds().FindByName(QStringLiteral("Hay"));
        ASSERT_NE(hay, nullptr);
        EXPECT_TRUE(hay->System());
        // No feed read from a file is the program's own: the one difference.
        hay->SetSystem(false);
        TStream first;
        farm->WriteStream(first);
        TFarm reread;
        TStream stream(first.Data());
        reread.ReadStream(stream);
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_FALSE(reread.Converted());
        EXPECT_EQ(reread.General().LongTerm(), dated == 0);
        EXPECT_EQ(MobNames(*reread.Plans().Plans(0)->Enterprises().Enterprises(0)),
                  MobNames(EnterpriseOf(*farm)));
        // The crops harvested after the run keep their harvest.
        TCropList& converted = PlanOf(*farm).Blocks().Blocks(1)->Crops();
        TCropList& read = PlanOf(reread).Blocks().Blocks(1)->Crops();
        ASSERT_EQ(read.Count(), converted.Count()) << dated;
        const TDateTime runEnd = farm->OwnCalendar()->Run().EndDate();
        // Makes sure the image really has a crop ending after the run, without which the date
        // comparison below would prove little. It is the first crop in the long-term run and the
        // second in the run from September.
        EXPECT_GT(converted.Crops(dated == 0 ? 0 : 1)->Date2(), runEnd) << dated;
        for (int i = 0; i < converted.Count(); ++i) {
            EXPECT_EQ(read.Crops(i)->Date1(), converted.Crops(i)->Date1()) << dated << " " << i;
            EXPECT_EQ(read.Crops(i)->Date2(), converted.Crops(i)->Date2()) << dated << " " << i;
        }
        TStream second;
        reread.WriteStream(second);
        EXPECT_EQ(first.Data(), second.Data()) << dated;
    }
}

TEST_F(Version4, AConvertedFarmWhoseRunCannotBeMadeStillSavesInEveryMode)
{
    // Dated ewes open at their stored weight and die of nothing: the
    // conversion never runs them, and two billion bought on top of two
    // billion is found only by a run.
    TVersion4Image image = FullImage(1);
    TVersion4Class& ewes = image.Stock[0].Classes[2];
    // Each number fits a signed 32-bit integer, whose limit is 2,147,483,647, but their sum of
    // four billion does not. The image's version 4080 is what allows counts this large in a class
    // record.
    ewes.N[1] = 2'000'000'000;
    ewes.N[4] = 0;
    ewes.W1 = 60;
    ewes.M4[4] = 2'000'000'000;
    const auto farm = Read(image);
    TPlan& plan = PlanOf(*farm);
    TMob* mob = MobNamed(*farm, QStringLiteral("Ewes"));
    ASSERT_NE(mob, nullptr);
    const int supplements = plan.Supps().Count();
    // Gives the first save an empty supplement to drop; the count taken before this line is what
    // must be left after the saves.
    plan.Supps().AddItem();
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream stream;
        EXPECT_NO_THROW(farm->WriteStream(stream)) << "save mode " << mode;
        EXPECT_FALSE(mob->MobPeriods().Intact()) << "save mode " << mode << ": nothing ran";
    }
    EXPECT_EQ(plan.Supps().Count(), supplements) << "the empty supplement is purged";
    // Comes last because asking for the periods is what calls for the run. Placed earlier, it
    // would disturb the check that saving ran nothing.
    EXPECT_THROW(plan.Periods().Count(), std::overflow_error) << "the run itself cannot be made";
}

TEST_F(Version4, AFileThatEndsEarlyIsRefusedWhereverItEnds)
{
    const QByteArray whole = FullImage(1).Build();
    // Starts at 2 so that the version word is whole and the file is recognised as an old one. The
    // step of 97 bytes lets the cuts fall in many different records and fields.
    for (qsizetype cut = 2; cut < whole.size(); cut += 97) {
        ReadingFileVersion = CurrentFileVersion;
        EXPECT_EQ(Refusal(whole.left(cut)), QStringLiteral("The file is damaged: it ends early.")) << cut;
        EXPECT_EQ(ReadingFileVersion, CurrentFileVersion) << cut;
    }
    // Missing even the last byte counts as an early end, while the whole image passes. Together
    // the two checks show that the cuts alone cause the refusals above.
    EXPECT_EQ(Refusal(whole.left(whole.size() - 1)), QStringLiteral("The file is damaged: it ends early."));
    EXPECT_EQ(Refusal(whole), QString());
}

TEST_F(Version4, ADamagedFileIsReadOrRefusedInTheFullEditionAndRefusedByLite)
{
    // The sheep alone, a conversion running each mob it makes: bytes of
    // the header and the stock record more densely than of the rest, whose
    // values go through their setters.
    TVersion4Image image = FullImage(1);
    image.Stock.resize(1);
    const QByteArray whole = image.Build();
    TVersion4Image bare = image;
    bare.Stock.clear();
    // The difference in size is the sheep record, and 43 is the header's length at version 4080: 2
    // + 13 + 13 + 3 + 2 + 6 + 4. The sum is the offset just past the stock.
    const qsizetype stockEnd = whole.size() - bare.Build().size() + 43;
    std::vector<QByteArray> damaged;
    // Each image is a fresh copy with one byte changed, to 0x7F in the first, 0xFF in the second
    // and so on in turn. Starting at 2 leaves the version word alone.
    for (qsizetype at = 2; at < whole.size(); at += at < stockEnd ? 131 : 701) {
        damaged.push_back(whole);
        damaged.back()[at] = damaged.size() % 2 == 0 ? char(0xFF) : char(0x7F);
    }
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        // Either outcome is accepted, a farm or an EFileFormatError, since many changed bytes
        // still make a legal value. Any other standard exception is a failure, reported with the
        // image's index.
        try {
            Read(damaged[i]);
        } catch (const EFileFormatError&) {
        } catch (const std::exception& error) {
            ADD_FAILURE() << "image " << i << ": " << error.what();
        }
        EXPECT_EQ(ReadingFileVersion, CurrentFileVersion) << i;
    }
    TTempSettings lite(rvxLite);
    for (const QByteArray& image : {whole, damaged.front(), damaged.back()})
        EXPECT_EQ(Refusal(image), QStringLiteral("Ruvelo Lite cannot open Ruvelo Pro files."));
}

TEST_F(Version4, AHalfReadFarmIsNotLeftOpen)
{
    const QString path = Settings.Root() + QStringLiteral("/Short.rvx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray whole = FullImage(1).Build();
    file.write(whole.left(whole.size() / 2));
    file.close();
    TFarmData root{std::make_unique<TIdleTimer>()};
    root.AddFarm();
    EXPECT_THROW(root.OpenFarm(path), EFileFormatError);
    // The farm added beforehand is the one that remains. The second count is checked as well, so
    // that a half-read farm is not kept out of sight in the list.
    EXPECT_EQ(root.Farms().Count(), 1);
    EXPECT_EQ(root.Farms().InternalCount(), 1);
    EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
}

TEST_F(Version4, ATextLongerThanItsFieldIsRefused)
{
    QByteArray bytes = TVersion4Image{}.Build();
    // The version word takes 2 bytes and the farm name 1 + 12, so the description's length byte is
    // at offset 15. Thirteen is the smallest length that must be refused.
    bytes[2 + 13] = 13; // the description's length
    EXPECT_EQ(Refusal(bytes),
              QStringLiteral("The file is damaged: a text of 13 characters stands in a field of 12."));
}

} // namespace
