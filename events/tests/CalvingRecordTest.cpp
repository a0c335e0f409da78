/*
 * Checks how a mob's calving records are kept and how they are grouped into days, weeks, months
 * and parts of months. The tests fill the fixture's record list through a small helper, ask it for
 * its periods and compare the figures summed there. The period lists are built from the records
 * and rebuilt after a change, so a period pointer is fetched again once records have changed.
 * Entries made on a period travel the other way, into the records of the chosen sex. Later tests
 * cover lookup by date, deletion by mob, stream layouts and undo.
 */
#include "events/mating/CalvingRecord.h"

#include "core/stream/Errors.h"
#include "events/tests/MatingTesting.h"

namespace {

int DayOf(int Year, int Month, int DayOfMonth)
{
    return static_cast<int>(Day(Year, Month, DayOfMonth));
}

class CalvingRecords : public MatingFarm
{
protected:
    // The number given here is the model's; one entered through NumActual() takes its place in
    // NumBest. The record joins the list before it has its date, so the tests add records in date
    // order themselves.
    TCalvingRecord* AddRecord(int Date, std::int32_t Model, bool Female = true)
    {
        TCalvingRecord* record = Records.AddRecord();
        record->SetDateInt(Date);
        record->SetNumModel(Model);
        record->SetIsFemale(Female);
        return record;
    }
    // Start and end days of every period, and the index of the first.
    static std::vector<std::pair<int, int>> Spans(const TCalvingPeriodList& List)
    {
        std::vector<std::pair<int, int>> spans;
        for (int i = 0; i < List.Count(); ++i)
            spans.emplace_back(List.Periods(i)->StartDay(), List.Periods(i)->EndDay());
        return spans;
    }

    TCalvingRecordList Records{Mob};
};

TEST_F(CalvingRecords, WeeksRunFromThreeWeeksBeforeCalvingToThreeAfter)
{
    AddRecord(DayOf(2012, 8, 1), 10);
    AddRecord(DayOf(2012, 8, 8), 5);
    TCalvingPeriodList& weeks = Records.Weeks();
    EXPECT_EQ(Records.PSC(), DayOf(2012, 8, 1));
    EXPECT_TRUE(Records.PSCIntact());
    // Three weeks before, the two weeks with calves and three after make eight. They start 21 days
    // before 1 August, on 11 July, and cover 56 days, up to 4 September.
    ASSERT_EQ(weeks.Count(), 8);
    EXPECT_EQ(weeks.First()->StartDay(), DayOf(2012, 7, 11));
    EXPECT_EQ(weeks.First()->Index(), -3);
    EXPECT_EQ(weeks.Last()->EndDay(), DayOf(2012, 9, 4));
    EXPECT_EQ(weeks.Last()->Index(), 4);
    // Periods() takes a position from 0, while Index() counts from the week of PSC(). Position 3
    // has index 0, and its caption counts from one.
    EXPECT_EQ(weeks.Periods(3)->NumBest(sxAll), 10);
    EXPECT_EQ(weeks.Periods(4)->NumBest(sxAll), 5);
    EXPECT_EQ(weeks.Caption(), "Week");
    EXPECT_EQ(weeks.Periods(3)->Caption(), "Week 1");
    EXPECT_EQ(weeks.Periods(4)->Caption2(), "2");
    EXPECT_EQ(weeks.Periods(3)->DateCaption(), "01 Aug - 07 Aug");
    EXPECT_EQ(weeks.Periods(3)->DateCaption1(), "01 - 07 Aug");
    EXPECT_EQ(weeks.Periods(2)->DateCaption1(), "25 - 31 Jul");
    EXPECT_EQ(weeks.Periods(0)->DateCaption1(), "11 - 17 Jul");
    EXPECT_EQ(weeks.Periods(4)->DateCaption2(), "8-14");
    EXPECT_EQ(weeks.ToDate(3), 10);
    EXPECT_EQ(weeks.Periods(7)->NumToDate(sxAll), 15);

    // By sale date, four days after birth.
    TCalvingPeriodList& sales = Records.SaleDays();
    // The list of days starts on 1 July 2012, so a day's position is its distance from that date.
    EXPECT_EQ(sales.Periods(DayOf(2012, 8, 5) - DayOf(2012, 7, 1))->NumBest(sxAll), 10);
    EXPECT_EQ(sales.Periods(DayOf(2012, 8, 12) - DayOf(2012, 7, 1))->NumBest(sxAll), 5);
    TCalvingPeriodList& saleWeeks = Records.SaleWeeks();
    EXPECT_EQ(saleWeeks.Periods(3)->NumBest(sxAll), 10);
    EXPECT_EQ(saleWeeks.Periods(4)->NumBest(sxAll), 5);
}

TEST_F(CalvingRecords, ADayBeforeTheWeeksAddsWeeksBeforeThem)
{
    AddRecord(DayOf(2012, 8, 1), 10);
    TCalvingPeriodList& weeks = Records.Weeks();
    // One record gives seven weeks, indexes -3 to 3. A day 14 before the first start needs two
    // more in front, -5 and -4; the existing weeks keep their indexes, but their positions move up
    // by two.
    TCalvingPeriod* early = weeks.FindOrCreateByDay(DayOf(2012, 7, 11) - 14, 7);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->Index(), -5);
    EXPECT_EQ(weeks.Periods(1)->Index(), -4);
    EXPECT_EQ(early->StartDay(), DayOf(2012, 6, 27));
    EXPECT_EQ(weeks.Periods(1)->EndDay(), DayOf(2012, 7, 10));
    // The last week ended on 28 August, so this is 7 September. The week from 29 August is made
    // too, to leave no gap, and the one returned has index 5.
    TCalvingPeriod* late = weeks.FindOrCreateByDay(weeks.Last()->EndDay() + 10, 7);
    EXPECT_EQ(late, weeks.Last());
    EXPECT_EQ(late->Index(), 5);

    TCalvingPeriodList fresh(&Records, cgWeek, 0);
    EXPECT_EQ(fresh.First(), nullptr);
    TCalvingPeriod* only = fresh.FindOrCreateByDay(100, 7);
    EXPECT_EQ(Spans(fresh), (std::vector<std::pair<int, int>>{{100, 106}}));
    EXPECT_EQ(only->Index(), 0);
    EXPECT_EQ(fresh.IndexOf(only), 0);
    // Day 106 was the last one covered, so one-day periods are made for 107, 108, 109 and 110.
    EXPECT_EQ(fresh.FindOrCreateByDay(110, 0)->StartDay(), 110) << "a length of no days counts as one";
    EXPECT_EQ(fresh.Count(), 1 + 4);
}

TEST_F(CalvingRecords, WithoutCalvesExpectedTheWeeksFollowTheRecords)
{
    // The model expects no calves and four were entered, so PSC() has nothing to go by and is 0.
    // The weeks start on the record's own day with none before it; one week and three after make
    // four.
    AddRecord(DayOf(2012, 8, 10), 0)->NumActual().SetValue(4);
    TCalvingPeriodList& weeks = Records.Weeks();
    EXPECT_FALSE(Records.PSCIntact());
    EXPECT_EQ(Records.PSC(), 0);
    EXPECT_EQ(Spans(weeks).front(), std::make_pair(DayOf(2012, 8, 10), DayOf(2012, 8, 16)));
    EXPECT_EQ(weeks.Count(), 4);
    Records.Clear();
    EXPECT_EQ(Records.Weeks().Count(), 0) << "rebuilt after the change";
}

TEST_F(CalvingRecords, DaysMonthsAndPartsOfMonthsCoverTheRun)
{
    AddRecord(DayOf(2012, 8, 27), 3);
    AddRecord(DayOf(2013, 8, 2), 2);
    TCalvingPeriodList& days = Records.Days();
    // The run is 1 July 2012 to 30 June 2013, 365 days. The later record extends the days by
    // July's 31 and two of August, while the months below stay at twelve.
    EXPECT_EQ(days.Count(), 365 + 31 + 2) << "the run's days, then up to the later record";
    EXPECT_EQ(days.Periods(DayOf(2012, 8, 27) - DayOf(2012, 7, 1))->NumBest(sxAll), 3);
    EXPECT_EQ(days.Last()->StartDay(), DayOf(2013, 8, 2));
    EXPECT_EQ(days.Last()->NumBest(sxAll), 2);

    TCalvingPeriodList& months = Records.Months();
    ASSERT_EQ(months.Count(), 12);
    EXPECT_EQ(months.Caption(), "Month");
    EXPECT_EQ(months.Periods(1)->NumBest(sxAll), 3);
    EXPECT_EQ(months.Periods(1)->MonthCode(), 201208);
    EXPECT_EQ(months.Periods(1)->EndMonthCode(), 201208);
    EXPECT_EQ(months.Periods(1)->MidDay(), DayOf(2012, 8, 16));

    TCalvingPeriodList& parts = Records.SubMonths();
    // Each month has six parts. August's fifth ends on the 25th and the sixth takes what is left,
    // six days up to the 31st. Position 6 + 5 passes July's six parts to reach it.
    ASSERT_EQ(parts.Count(), 72);
    EXPECT_EQ(parts.Caption(), "");
    const TCalvingPeriod* last = parts.Periods(6 + 5);
    EXPECT_EQ(last->Index(), 11);
    EXPECT_EQ(last->StartDay(), DayOf(2012, 8, 26));
    EXPECT_EQ(last->EndDay(), DayOf(2012, 8, 31));
    EXPECT_EQ(last->NumBest(sxAll), 3);
    EXPECT_EQ(parts.Periods(6 + 4)->EndDay(), DayOf(2012, 8, 25));
    EXPECT_EQ(Records.SaleSubMonths().Periods(6 + 5)->NumBest(sxAll), 3) << "sold on 31 August";
    EXPECT_EQ(Records.SaleMonths().Periods(1)->NumBest(sxAll), 3);
}

TEST_F(CalvingRecords, PeriodFiguresCountTheirSexAndWeighByNumbers)
{
    TCalvingRecord* heifers = AddRecord(DayOf(2012, 8, 1), 10);
    heifers->SetWtModel(30);
    heifers->SetPriceModel(100);
    TCalvingRecord* bulls = AddRecord(DayOf(2012, 8, 1), 6, false);
    bulls->SetWtModel(40);
    bulls->WtActual().SetValue(45);
    bulls->NumActual().SetValue(5);
    const TCalvingPeriod& day = *Records.Days().Periods(31);
    EXPECT_EQ(day.Count(), 2);
    EXPECT_EQ(day.NumModel(sxAll), 16);
    EXPECT_EQ(day.NumBest(sxAll), 15);
    EXPECT_EQ(day.NumBest(sxMale), 5);
    // The model's weight is averaged over the best numbers too, 10 and 5 rather than 10 and 6: 500
    // / 15 is about 33.3. With the bulls' entered weight it is 525 / 15 = 35.
    EXPECT_FLOAT_EQ(day.WtModel(sxAll), (10 * 30 + 5 * 40) / 15.0f);
    EXPECT_FLOAT_EQ(day.WtBest(sxAll), (10 * 30 + 5 * 45) / 15.0f);
    EXPECT_FLOAT_EQ(day.PriceBest(sxFemale), 100);
    EXPECT_EQ(day.PriceModel(sxMale), 0);
    EXPECT_TRUE(day.AnyActualNums(sxMale));
    EXPECT_FALSE(day.AnyActualNums(sxFemale));
    EXPECT_TRUE(day.AnyActualWts(sxAll));
    EXPECT_FALSE(day.AnyActualPrices(sxAll));
    EXPECT_EQ(Records.Days().Periods(0)->WtBest(sxAll), 0) << "no calves";
    EXPECT_EQ(bulls->Delta(), -1);
    EXPECT_TRUE(bulls->Any());
}

TEST_F(CalvingRecords, EnteredFiguresChangeOnceAndRunTheDamsMobsAgain)
{
    TMatingMob* other = AddMob();
    TCalvingRecord* a = AddRecord(DayOf(2012, 8, 1), 4);
    a->SetFromMob(Mob);
    TCalvingRecord* b = AddRecord(DayOf(2012, 8, 1), 3);
    b->SetFromMob(other);
    TCalvingRecord* male = AddRecord(DayOf(2012, 8, 1), 2, false);
    male->SetFromMob(Mob);
    TCalvingPeriod* day = Records.Days().Periods(31);
    const int touches = Mob->Touches;
    day->SetWtActual(sxFemale, 28);
    EXPECT_EQ(a->WtActual().Value(), 28);
    EXPECT_EQ(b->WtBest(), 28);
    EXPECT_FALSE(male->WtActual().Exists());
    EXPECT_EQ(Mob->Touches, touches + 2) << "one change of the list, one new run";
    EXPECT_EQ(Records.Days().Periods(31)->WtBest(sxFemale), 28);

    // The Days() call above may have built new periods since the entry, so the old pointer is not
    // used any further.
    day = Records.Days().Periods(31);
    day->SetPriceActual(sxAll, 50);
    EXPECT_EQ(male->PriceBest(), 50);
    day->ClearActualPrices(sxMale);
    EXPECT_FALSE(male->PriceActual().Exists());
    EXPECT_TRUE(a->PriceActual().Exists());
    day->ClearActualWts(sxAll);
    EXPECT_FALSE(a->WtActual().Exists());
    a->NumActual().SetValue(9);
    day = Records.Days().Periods(31);
    day->ClearActualNums(sxFemale);
    EXPECT_FALSE(a->NumActual().Exists());
}

TEST_F(CalvingRecords, TheMobsOfThePeriodAreNamedOrCounted)
{
    TMatingMob* other = AddMob();
    other->MobName = QStringLiteral("Heifers");
    for (TMob* from : {static_cast<TMob*>(Mob), static_cast<TMob*>(other), static_cast<TMob*>(Mob)})
        AddRecord(DayOf(2012, 8, 1), 1)->SetFromMob(from);
    Records.Records(0)->SetToMob(other);
    const TCalvingPeriod& day = *Records.Days().Periods(31);
    // The flag picks the side: true looks at the mobs the calves come from, false at those they go
    // to. Three records from two distinct mobs give a count of two; a single mob is named.
    EXPECT_EQ(day.OtherMobNames(sxAll, true), "[2 mobs]");
    EXPECT_EQ(day.OtherMobNames(sxAll, false), "Heifers");
    EXPECT_EQ(day.OtherMobNames(sxMale, true), "");
    EXPECT_EQ(Records.Records(0)->FromMobName(), "Ewes");
    EXPECT_EQ(Records.Records(1)->ToMobName(), "");
    EXPECT_EQ(Records.Records(0)->ParentMob(), Mob);
}

TEST_F(CalvingRecords, RecordsAreFoundAndMadeInDateOrder)
{
    AddRecord(DayOf(2012, 8, 5), 2);
    AddRecord(DayOf(2012, 8, 9), 3);
    TCalvingRecord* first = Records.FindOrCreateByDaySex(DayOf(2012, 8, 1), true);
    EXPECT_EQ(Records.IndexOf(first), 0);
    TCalvingRecord* between = Records.FindOrCreateByDaySex(DayOf(2012, 8, 7), false);
    EXPECT_EQ(Records.IndexOf(between), 2);
    EXPECT_FALSE(between->IsFemale());
    TCalvingRecord* last = Records.FindOrCreateByDaySex(DayOf(2012, 8, 20), true);
    EXPECT_EQ(Records.IndexOf(last), 4);
    EXPECT_EQ(Records.FindOrCreateByDaySex(DayOf(2012, 8, 7), false), between);
    // The same day with the other sex is a record of its own. It goes in behind the male, so
    // FindFirstByDay() still gives the male.
    TCalvingRecord* female = Records.FindOrCreateByDaySex(DayOf(2012, 8, 7), true);
    EXPECT_EQ(Records.IndexOf(female), 3);
    EXPECT_EQ(Records.FindFirstByDay(DayOf(2012, 8, 7)), between);
    EXPECT_EQ(Records.FindByDaySex(DayOf(2012, 8, 7), true), female);
    EXPECT_EQ(Records.FindByDaySex(DayOf(2012, 8, 8), true), nullptr);

    EXPECT_EQ(Records.ToDate(DayOf(2012, 8, 5)), 2);
    EXPECT_EQ(Records.ToDate(DayOf(2012, 8, 31)), 5);
    // The end day is not counted: the 2 of 5 August are in, the 3 of 9 August are not.
    EXPECT_EQ(Records.NumberBetween(DayOf(2012, 8, 5), DayOf(2012, 8, 9)), 2);
    between->SetNumModel(4);
    // True asks for males here, the opposite sense of the flag in FindByDaySex(). The males are
    // the 4 just set on 7 August, the females 2 + 3.
    EXPECT_EQ(Records.NumberBetween1(DayOf(2012, 8, 1), DayOf(2012, 9, 1), true), 4);
    EXPECT_EQ(Records.NumberBetween1(DayOf(2012, 8, 1), DayOf(2012, 9, 1), false), 5);
    EXPECT_EQ(Records.NumBestByMonth(201208), 9);
    EXPECT_EQ(Records.NumBestByMonth(201209), 0);
}

TEST_F(CalvingRecords, RecordsAreMatchedClearedAndDeletedByMob)
{
    TMatingMob* calves = AddMob();
    TCalvingRecordList received(calves);
    for (int i = 0; i < 3; ++i) {
        TCalvingRecord* record = received.AddRecord();
        record->SetDateInt(DayOf(2012, 8, 1));
        record->SetIsFemale(true);
        record->SetToMob(i == 1 ? nullptr : Mob);
        record->SetNumModel(i + 1);
    }
    TCalvingRecord* mine = AddRecord(DayOf(2012, 8, 1), 5);
    // Records 0 and 2 both go to the asking record's own mob. The first is returned and the other
    // removed, so this lookup changes the list. The sex has to agree too, as the next lookup
    // shows.
    EXPECT_EQ(received.FindMatch(*mine), received.Records(0));
    EXPECT_EQ(received.Count(), 2) << "the further match is deleted";
    mine->SetIsFemale(false);
    EXPECT_EQ(received.FindMatch(*mine), nullptr);

    received.Records(0)->SetFromMob(Mob);
    received.DeleteAnonRecordsOn(DayOf(2012, 8, 1));
    EXPECT_EQ(received.Count(), 2) << "only a calf mob's";
    received.SetIsCalfMob(true);
    received.DeleteAnonRecordsOn(DayOf(2012, 8, 1));
    EXPECT_EQ(received.Count(), 1);
    received.DeleteAllFromMob(Mob);
    EXPECT_EQ(received.Count(), 0);

    TCalvingRecord* modelOnly = AddRecord(DayOf(2012, 8, 2), 4);
    TCalvingRecord* weighed = AddRecord(DayOf(2012, 8, 3), 4);
    weighed->WtActual().SetValue(30);
    // Model numbers go to 0, and a record left without an entered figure is removed. The entered
    // weight alone is enough to keep the one of 3 August.
    Records.ClearModelNumbers();
    EXPECT_EQ(Records.IndexOf(modelOnly), -1);
    EXPECT_NE(Records.IndexOf(weighed), -1);
    EXPECT_EQ(weighed->NumModel(), 0);
    EXPECT_EQ(Records.IndexOf(mine), -1);
}

TEST_F(CalvingRecords, RecordsOfEveryLayout)
{
    TCalvingRecord* record = AddRecord(DayOf(2012, 8, 1), 7);
    record->NumActual().SetValue(6);
    record->WtActual().SetValue(32.5f);
    // The count comes first, then day, number, weight, price and sex. Each of the three figures
    // has a flag ahead of its value, and the value is written even when the flag is false. The
    // model's 7 is not stored. A record takes 4 + 5 + 5 + 5 + 1 = 20 bytes.
    TStream expected;
    expected.WriteInt32(1);
    expected.WriteInt32(DayOf(2012, 8, 1));
    expected.WriteBoolean(true);
    expected.WriteInt32(6);
    expected.WriteBoolean(true);
    expected.WriteSingle(32.5f);
    expected.WriteBoolean(false);
    expected.WriteSingle(0);
    expected.WriteBoolean(true);
    EXPECT_EQ(Written(Records).Data(), expected.Data());
    TCalvingRecordList read(Mob);
    TStream image = expected;
    ReadAs(read, image, CurrentFileVersion);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_EQ(Written(read).Data(), expected.Data());

    struct Case
    {
        std::int16_t Version;
        float Weight;
        bool WeightExists;
    };
    // Up to 6346 a record ends with the number. 6347 adds weight and price, but the weight has no
    // flag and 0 stands for none; 6348 gives it one. The same list is read into each time, so the
    // count of 1 also shows that reading replaces the old records.
    for (const Case& c :
         {Case{6346, 0, false}, Case{6347, 32.5f, true}, Case{6347, 0, false}, Case{6348, 32.5f, true}}) {
        TStream old;
        old.WriteInt32(1);
        old.WriteInt32(DayOf(2012, 8, 1));
        old.WriteBoolean(true);
        old.WriteInt32(6);
        if (c.Version > 6346) {
            if (c.Version == 6347) {
                old.WriteSingle(c.Weight);
            } else {
                old.WriteBoolean(true);
                old.WriteSingle(c.Weight);
            }
            old.WriteBoolean(true);
            old.WriteSingle(80);
        }
        ReadAs(read, old, c.Version);
        EXPECT_TRUE(old.AtEnd()) << c.Version;
        ASSERT_EQ(read.Count(), 1);
        const TCalvingRecord& r = *read.Records(0);
        EXPECT_EQ(r.NumActual().Value(), 6);
        EXPECT_EQ(r.WtActual().Exists(), c.WeightExists) << c.Version;
        EXPECT_EQ(r.PriceActual().Exists(), c.Version > 6346) << c.Version;
        EXPECT_FALSE(r.IsFemale()) << "the sex is stored from 6349";
    }

    TStream damaged;
    damaged.WriteInt32(1);
    // The 20 bytes that follow more than cover the 16 the record still needs, so the error comes
    // from the day number and not from a short stream.
    damaged.WriteInt32(std::numeric_limits<std::int32_t>::max());
    damaged.WriteBytes(QByteArray(20, '\0'));
    EXPECT_THROW(ReadAs(read, damaged, CurrentFileVersion), EFileFormatError);
    TStream tooMany;
    // Three records would need 60 bytes, and 20 hold one.
    tooMany.WriteInt32(3);
    tooMany.WriteBytes(QByteArray(20, '\0'));
    EXPECT_THROW(ReadAs(read, tooMany, CurrentFileVersion), EFileFormatError);
}

TEST_F(CalvingRecords, ChangesAreUndone)
{
    TCalvingRecord* record = AddRecord(DayOf(2012, 8, 1), 7);
    // The clock moves before and after the snapshot, so that the moment lies strictly between the
    // setup and the changes.
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    Records.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    record->SetDateInt(DayOf(2012, 8, 2));
    record->SetIsFemale(false);
    record->NumActual().SetValue(3);
    record->PriceActual().SetValue(20);
    AddRecord(DayOf(2012, 9, 1), 1);
    Records.Undo(moment);
    ASSERT_EQ(Records.Count(), 1);
    EXPECT_EQ(record->DateInt(), DayOf(2012, 8, 1));
    EXPECT_TRUE(record->IsFemale());
    EXPECT_FALSE(record->NumActual().Exists());
    EXPECT_FALSE(record->PriceActual().Exists());
}

} // namespace
