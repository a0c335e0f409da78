/*
 * Checks the carcass-weight side of sales: charges per sale, price increments by weight band, and
 * the older price schedules with their store prices. The streaming tests build the expected bytes
 * by hand, compare them with what WriteStream produces or feed them to ReadStream, and use AtEnd
 * to prove that a read took exactly what was there. The others edit minimums, look weights up and
 * turn carcass weights into live weights through a farm's dressing-out tables. The fixture
 * supplies a clock moved by hand for undo and a fixed locale for the labels.
 */
#include "core/farm/Farm.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/tests/LocaleScope.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"
#include "finance/DressingOut.h"
#include "finance/OldSchedules.h"
#include "finance/SaleCharges.h"
#include "finance/ScheduleIncrement.h"

#include <gtest/gtest.h>

namespace {

class ChargesAndIncrements : public ::testing::Test
{
protected:
    // Undo picks its state by time, so the test moves time itself instead of depending on how fast
    // it runs.
    TManualClock Clock;
    // The expected labels are written with a decimal point, so the locale is pinned to C for the
    // whole test.
    TLocaleScope Locale{QLocale::c()};
};

TEST_F(ChargesAndIncrements, SaleChargesStreamAs40BytesAndScaleEveryCharge)
{
    TSaleCharges charges;
    TSaleChargeItem* items[] = {&charges.Commission(), &charges.Headage(), &charges.Transport()};
    float value = 1;
    // Commission gets 1, 2, 3, headage 4, 5, 6 and transport 7, 8, 9. With every value different,
    // a swapped field shows up in the bytes.
    for (TSaleChargeItem* item : items) {
        item->SetPurchase(value++);
        item->SetStore(value++);
        item->SetWorks(value++);
    }
    charges.SetKillCharge(20);
    // Ten singles of 4 bytes make the 40. The kill charge of 20 comes seventh, between headage and
    // transport, and not at the end.
    TStream expected;
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 20.0f, 7.0f, 8.0f, 9.0f})
        expected.WriteSingle(v);
    // The record has one layout, so each of these save modes must give the same bytes.
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream written;
        charges.WriteStream(written);
        EXPECT_EQ(BytesOf(written), BytesOf(expected)) << "save mode " << mode;
    }
    // Transport's works value is the last one in the record, so a 9 here together with AtEnd shows
    // that no field was skipped or read twice.
    TSaleCharges read;
    TStream stream(expected.Data());
    read.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(read.Transport().Works(), 9);
    EXPECT_EQ(read.KillCharge(), 20);

    TSaleCharges fresh;
    EXPECT_EQ(fresh.Commission().Store(), 0);
    fresh.Commission().SetStore(5.5f);
    fresh.SetKillCharge(2);
    fresh.Scale(1.1f);
    EXPECT_FLOAT_EQ(fresh.Commission().Store(), 6.05f) << "a commission percentage scales too";
    EXPECT_FLOAT_EQ(fresh.KillCharge(), 2.2f);

    // The order matters: the snapshot is taken at the start, the moment lies one second later and
    // the scaling another second after that. Undoing to the moment must therefore bring back the
    // unscaled values, compared as bytes so that all ten count.
    charges.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    Clock.AdvanceSeconds(1);
    charges.Scale(3);
    charges.Undo(moment);
    TStream after;
    charges.WriteStream(after);
    EXPECT_EQ(BytesOf(after), BytesOf(expected));
}

TEST_F(ChargesAndIncrements, BandsKeepTheirMinimumsInOrder)
{
    TScheduleIncrementList list;
    ASSERT_EQ(list.Count(), 1) << "a new list has one band from 0";
    EXPECT_EQ(list.Increments(0)->MinCwt(), 0);
    list.InitialiseForHeifer();
    ASSERT_EQ(list.Count(), 5);
    // Band 1 starts at 195, so 100 is too low for band 2 and is raised to 195 + 1 = 196 instead of
    // being refused.
    list.Increments(2)->SetMinCwt(100);
    EXPECT_EQ(list.Increments(2)->MinCwt(), 196) << "at least 1 kg above the band before";
    // Raising a minimum pushes the later ones up only as far as needed: 250 forces band 2 to 251
    // and band 3 to 252, while band 4 at 270 is already high enough and stays.
    list.Increments(1)->SetMinCwt(250);
    EXPECT_EQ(list.Increments(2)->MinCwt(), 251);
    EXPECT_EQ(list.Increments(3)->MinCwt(), 252);
    EXPECT_EQ(list.Increments(4)->MinCwt(), 270);
    list.Increments(0)->SetMinCwt(30);
    EXPECT_EQ(list.Increments(0)->MinCwt(), 0) << "the first band always starts at 0";
    list.Increments(3)->SetMinCwt(-5);
    EXPECT_EQ(list.Increments(3)->MinCwt(), 252) << "a negative weight is ignored";

    // A band runs from its own minimum up to, but not including, the next one. So 250.9 is still
    // in band 1, which covers 250 to 251, and a weight below 0 has no band.
    EXPECT_EQ(list.FindByCwt(251), list.Increments(2)) << "a weight on a minimum belongs to that band";
    EXPECT_EQ(list.FindByCwt(250.9f), list.Increments(1));
    EXPECT_EQ(list.FindByCwt(1000), list.Increments(4));
    EXPECT_EQ(list.FindByCwt(-1), nullptr);
    // A band stores no maximum: it is the minimum of the next band, and the last band answers 0,
    // which here means no upper limit.
    EXPECT_EQ(list.Increments(1)->MaxCwt(), 251);
    EXPECT_EQ(list.Increments(4)->MaxCwt(), 0);
    // The range label leaves the open side blank, whereas the single-value strings mark it with <
    // or >.
    EXPECT_EQ(list.Increments(0)->RangeLabel(), QStringLiteral(" - 250"));
    EXPECT_EQ(list.Increments(4)->RangeLabel(), QStringLiteral("270 - "));
    EXPECT_EQ(list.Increments(0)->MinCwtAsString(), QStringLiteral("<"));
    EXPECT_EQ(list.Increments(4)->MaxCwtAsString(), QStringLiteral(">"));

    // Index 5 is one past the last of five bands, so this call appends a band.
    list.SetMinCwt(5, 300);
    EXPECT_EQ(list.Count(), 6);
    list.SetMinCwt(1, 0);
    EXPECT_EQ(list.Count(), 5) << "a minimum of 0 deletes the band";
    // Index 9 is past the end and the call must return without failing. Band 0 then gets 1, which
    // Scale doubles to the 2 checked below.
    list.SetIncrement(9, 1);
    list.SetIncrement(0, 1);
    list.Scale(2);
    EXPECT_EQ(list.Increments(0)->Increment(), 2);

    TScheduleIncrementList lamb;
    // The format sets the decimals in the labels: with one decimal the lamb bands show as 11.5 -
    // 13.2.
    lamb.SetLwtFormat(QStringLiteral("0.0"));
    lamb.InitialiseForLamb();
    EXPECT_EQ(lamb.Increments(1)->RangeLabel(), QStringLiteral("11.5 - 13.2"));
    EXPECT_EQ(lamb.FindByCwt(21.3f)->Increment(), -0.4f);
    EXPECT_EQ(lamb.FindByCwt(24.9f)->Increment(), -1.6f);
}

TEST_F(ChargesAndIncrements, BandsStreamAsAListOfIncrementAndMinimum)
{
    TScheduleIncrementList list;
    list.InitialiseForCow();
    TStream expected;
    // The band count comes first, then for each band its increment before its minimum: 4 + 5 * 8 =
    // 44 bytes.
    expected.WriteInt32(5);
    const std::pair<float, float> bands[] = {
        {-0.35f, 0}, {-0.2f, 145}, {-0.15f, 170}, {-0.1f, 195}, {0, 220}};
    for (const auto& [increment, minimum] : bands) {
        expected.WriteSingle(increment);
        expected.WriteSingle(minimum);
    }
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TSaveModeScope scope(mode);
        TStream written;
        list.WriteStream(written);
        EXPECT_EQ(BytesOf(written), BytesOf(expected)) << "save mode " << mode;
    }
    TScheduleIncrementList read;
    TStream stream(expected.Data());
    read.ReadStream(stream);
    EXPECT_EQ(read.Count(), 5);
    // mid(4) drops the true count of 5, so the data promise six bands but hold only the 40 bytes
    // of five. The read must throw when it runs out.
    TStream counted;
    counted.WriteInt32(6);
    counted.WriteBytes(expected.Data().mid(4));
    EXPECT_THROW(read.ReadStream(counted), EFileFormatError);
}

TEST_F(ChargesAndIncrements, OldSchedulesHaveTheirDefaultRanges)
{
    TOldSchedules schedules;
    // Ranges and price columns count from 1 here, unlike the bands above, which count from 0.
    EXPECT_EQ(schedules.Cow().Range(), 9);
    EXPECT_EQ(schedules.Steer().MinCwt(9), 345);
    EXPECT_EQ(schedules.Deer().Range(), 10);
    EXPECT_EQ(schedules.Deer().MinCwt(2), 40);
    EXPECT_EQ(schedules.Sheep().MinCwt(10), 19);
    EXPECT_EQ(schedules.Lamb().Price(3, 4), 0);

    TOldSchedule& lamb = schedules.Lamb();
    // A weight equal to a minimum belongs to the range it opens: 15 is in range 6 and 14.9 in
    // range 5. Anything heavier than the last minimum falls in the last range in use, here 10.
    EXPECT_EQ(lamb.IndexForCwt(15), 6);
    EXPECT_EQ(lamb.IndexForCwt(14.9f), 5);
    EXPECT_EQ(lamb.IndexForCwt(100), 10);
    lamb.SetRange(0);
    EXPECT_EQ(lamb.Range(), 10) << "a range count outside 1 to 12 is ignored";
    lamb.SetMinCwt(3, 20);
    EXPECT_EQ(lamb.MinCwt(4), 21) << "later minimums are raised in turn";
    EXPECT_EQ(lamb.MinCwt(5), 22);
    // Column n holds price n, so a looked-up price tells which column was read. The mean is 21 / 6
    // = 3.5.
    for (int column = 1; column <= 6; ++column)
        lamb.SetPrice(2, column, column);
    EXPECT_EQ(lamb.MeanPrice(2), 3.5f);
    EXPECT_EQ(lamb.PriceByHM(2, 20), 5) << "half-month 20 falls in October";
    // Range 1 has no lower limit and range 10, the last in use, no upper one; both answer 0.
    EXPECT_EQ(lamb.Cwt1(1), 0);
    EXPECT_EQ(lamb.Cwt2(10), 0);
    // Twelve ranges is the fixed limit, so 13 throws even though only 10 are in use.
    EXPECT_THROW(lamb.Price(13, 1), std::out_of_range);

    TOldStorePrices store;
    // Class 5 gets 2 dollars in column 3. Half-months 9 and 10 both read that column, and the
    // price per head is 2 * 30 = 60.
    store.SetDollars(5, 3, 2);
    EXPECT_EQ(store.DollarsByHM(34, 10), 2) << "mixed sheep read the ram class";
    EXPECT_EQ(store.DollarsPerHead(5, 9, 30), 60);
    store.Scale(2);
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(store.Variation(month), 100) << "scaling leaves the variations; month " << month;
    EXPECT_THROW(store.Variation(0), std::out_of_range);
    EXPECT_THROW(store.Variation(13), std::out_of_range);
}

// An old schedule's record: name, minimum weights (whole numbers up to 5536),
// prices and the range count.
void WriteOldSchedule(TStream& S, std::int16_t Version, const QString& Name, float First)
{
    S.WriteString(Name);
    // All twelve minimums are written whatever the range count says, so a reader must take all
    // twelve. Up to 5536 range 2 is stored as 20, later as 21.
    for (int range = 1; range <= 12; ++range) {
        if (Version <= 5536)
            S.WriteInt32(range * 10);
        else
            S.WriteSingle(range * 10.5f);
    }
    // Twelve ranges of six prices. The first is the price of range 1, column 1, and the last,
    // First + 71, that of range 12, column 6.
    for (int i = 0; i < 72; ++i)
        S.WriteSingle(First + i);
    S.WriteInt32(4);
}

TEST_F(ChargesAndIncrements, ReadsTheOlderScheduleRecords)
{
    struct Case
    {
        std::int16_t Version;
        // The names in the order their records stand in the file; the reader depends on this
        // order.
        std::vector<const char*> Stored;
    };
    const Case cases[] = {
        {5536, {"Cow", "Deer", "Lamb"}},
        {5552, {"Cow", "Bull", "Deer", "Lamb"}},
        {6131, {"Cow", "Bull", "Deer", "Lamb", "Heifer", "Sheep", "Steer"}},
    };
    for (const Case& c : cases) {
        TStream s;
        // Each record starts its prices 100 higher than the one before, so Price(1, 1) reveals
        // which record a schedule was read from.
        float first = 100;
        for (const char* name : c.Stored) {
            WriteOldSchedule(s, c.Version, QLatin1String(name), first);
            first += 100;
        }
        TOldSchedules read;
        {
            // The records themselves carry no version, so it is set around the read only, and the
            // scope ends before the checks.
            TReadingVersionScope version(c.Version);
            read.ReadStream(s);
        }
        EXPECT_TRUE(s.AtEnd()) << c.Version;
        EXPECT_EQ(read.Cow().Price(1, 1), 100) << c.Version;
        EXPECT_EQ(read.Cow().Range(), 4);
        EXPECT_EQ(read.Cow().MinCwt(2), c.Version <= 5536 ? 20 : 21) << c.Version;
        // Before 5552 there is no bull record, and the bull schedule takes the cow's values.
        EXPECT_EQ(read.Bull().Price(1, 1), c.Version >= 5552 ? 200 : 100) << c.Version;
        // Schedules without a record of their own are filled from a relative: sheep from lamb,
        // heifer and steer from cow.
        if (c.Version < 6131) {
            EXPECT_EQ(read.Sheep().Price(1, 1), read.Lamb().Price(1, 1)) << c.Version;
            EXPECT_EQ(read.Heifer().Price(1, 1), 100);
            EXPECT_EQ(read.Steer().Price(12, 6), read.Cow().Price(12, 6));
        } else {
            // From 6131 each has its own record, sheep the sixth and steer the seventh, hence 600
            // and 700.
            EXPECT_EQ(read.Sheep().Price(1, 1), 600);
            EXPECT_EQ(read.Steer().Price(1, 1), 700);
        }
    }

    for (std::int16_t version : {5546, 5547}) {
        TStream s;
        s.WriteString(QStringLiteral("Store"));
        // Classes count from 0 and have six prices each; class 29 exists only from 5547 on.
        const int classes = version >= 5547 ? 30 : 29;
        for (int i = 0; i < classes * 6; ++i)
            s.WriteSingle(1 + i);
        TOldStorePrices store;
        // A stale value is planted in class 29. A file with 29 classes has nothing to overwrite it
        // with, so the read must reset it to 0.
        store.SetDollars(29, 1, 99);
        {
            TReadingVersionScope scope(version);
            store.ReadStream(s);
        }
        EXPECT_TRUE(s.AtEnd()) << version;
        EXPECT_EQ(store.Name(), QStringLiteral("Store"));
        // The prices run on by class: 1 + 28 * 6 + 5 = 174 for class 28, column 6, and 1 + 29 * 6
        // = 175 for class 29, column 1.
        EXPECT_EQ(store.Dollars(28, 6), 174);
        EXPECT_EQ(store.Dollars(29, 1), version >= 5547 ? 175 : 0) << version;
        EXPECT_EQ(store.Variation(12), 100) << "no file stores the variations";
    }
}

TEST_F(ChargesAndIncrements, BandsAsLiveWeightsThroughTheFarmsDressingOut)
{
    TFarm farm;
    TDressingOut& tables = farm.DressingOut();
    TScheduleIncrementList bull(&farm);
    bull.InitialiseForBull();
    TScheduleIncrement& band = *bull.Increments(1);
    // 195 and 220 kg carcass lie in the bull's third range, dressing out at 49 %.
    EXPECT_NEAR(band.GetMinLwt(sxBull, false, 30), 195 / 0.49, 1e-3);
    EXPECT_NEAR(band.GetMaxLwt(sxBull, false, 30), 220 / 0.49, 1e-3);
    EXPECT_EQ(bull.Increments(9)->GetMaxLwt(sxBull, false, 30), 0) << "the last band is open upwards";
    // The sex and age passed in choose the table, not the kind of list: a band from the bull list
    // asked for a heifer uses the cow table at 30 months and the heifer table at 20.
    EXPECT_EQ(band.GetMinLwt(sxHeifer, false, 30), tables.Cow().GetLiveWt(false, 195))
        << "heifers past 24 months";
    EXPECT_EQ(band.GetMinLwt(sxHeifer, false, 20), tables.Heifer().GetLiveWt(false, 195));

    TScheduleIncrementList lamb(&farm);
    lamb.InitialiseForLamb();
    EXPECT_NEAR(lamb.Increments(1)->GetMinLwt(sxEwe, true, 5), 11.5 * 100 / 46, 1e-4) << "lambs at weaning";
    // Without a farm there are no dressing-out tables to convert with, so the answer is 0 and not
    // an error.
    TScheduleIncrementList loose;
    loose.InitialiseForLamb();
    EXPECT_EQ(loose.Increments(1)->GetMinLwt(sxEwe, false, 5), 0) << "outside a farm";

    TOldSchedules schedules(&farm);
    TOldSchedule& cow = schedules.Cow();
    // Range 2 of the cow schedule runs from 160 to 195 kg; GetLwt1 converts the lower end and
    // GetLwt2 the upper. The open ends of ranges 1 and 9 stay 0.
    EXPECT_EQ(cow.GetLwt1(2, sxHeifer, false, 30), tables.Cow().GetLiveWt(false, 160));
    EXPECT_EQ(cow.GetLwt2(2, sxHeifer, false, 30), tables.Cow().GetLiveWt(false, 195));
    EXPECT_EQ(cow.GetLwt1(1, sxHeifer, false, 30), 0);
    EXPECT_EQ(cow.GetLwt2(9, sxHeifer, false, 30), 0);
    EXPECT_NEAR(schedules.Lamb().GetLwt2(1, sxRam, true, 4), 9 * 100 / 46.0, 1e-4);
}

TEST_F(ChargesAndIncrements, OlderSchedulesByLabelAndByAnimal)
{
    TOldSchedules schedules;
    struct Label
    {
        TOldSchedule* Schedule;
        int Range;
        const char* Text;
    };
    // Lamb and sheep schedules show one decimal, the cattle and deer ones whole numbers. The first
    // and last ranges leave their open side blank.
    const Label labels[] = {
        {&schedules.Lamb(), 1, " - 9.0"},    {&schedules.Lamb(), 3, "11.0 - 13.0"},
        {&schedules.Sheep(), 10, "19.0 - "}, {&schedules.Cow(), 2, "160 - 195"},
        {&schedules.Steer(), 9, "345 - "},   {&schedules.Deer(), 2, "40 - 45"},
    };
    for (const Label& l : labels)
        EXPECT_EQ(l.Schedule->RangeLabel(l.Range), QLatin1String(l.Text)) << l.Text;
    EXPECT_THROW(schedules.Cow().RangeLabel(13), std::out_of_range);
    TOldSchedule copy;
    copy.CopyFrom(schedules.Lamb());
    EXPECT_EQ(copy.RangeLabel(3), QStringLiteral("11 - 13")) << "a copy takes the weights, not the format";

    struct Pick
    {
        TSexType Sex;
        float Age;
        TOldSchedule* Schedule;
    };
    // Age matters for sheep and heifers: 14 months still picks lamb and 15 picks sheep, 24 picks
    // heifer and 25 picks cow. Mixed beef shares the bull schedule, deer share one at these ages,
    // and dairy animals have none, so callers must expect null.
    const Pick picks[] = {
        {sxEwe, 14, &schedules.Lamb()},
        {sxWether, 15, &schedules.Sheep()},
        {sxMixedSheep, 30, &schedules.Sheep()},
        {sxHeifer, 24, &schedules.Heifer()},
        {sxHeifer, 25, &schedules.Cow()},
        {sxBull, 10, &schedules.Bull()},
        {sxMixedBeef, 10, &schedules.Bull()},
        {sxSteer, 30, &schedules.Steer()},
        {sxHind, 30, &schedules.Deer()},
        {sxStag, 10, &schedules.Deer()},
        {sxMixedDeer, 99, &schedules.Deer()},
        {sxDairyHeifer, 30, nullptr},
        {sxDairyBull, 30, nullptr},
        {sxMixedDairy, 30, nullptr},
    };
    for (const Pick& p : picks)
        EXPECT_EQ(schedules.GetSchedule(p.Sex, p.Age), p.Schedule) << int(p.Sex) << " " << p.Age;
}

} // namespace
