/*
 * Checks the mating of a dairy herd: the spread of cows by week, the submissions by week, the day
 * groups that FillMatingDays() makes from the two, and the history that holds several matings.
 * Helpers sum the cows of a day list and count a group's used submission slots, so the tests can
 * judge a filled list by its totals and order. The history tests work mostly on dates: copying
 * matings back by years, sorting, moving and finding them. The rest covers the stream layouts,
 * from the current one back to 6316, and undo.
 */
#include "events/mating/DairyMating.h"

#include "core/stream/Errors.h"
#include "events/acquire/Purchase.h"
#include "events/mating/MatingHistory.h"
#include "events/tests/EventTesting.h"

#include <numeric>

namespace {

// Percentages for ten weeks. They add up to 100, so a herd of 100 is placed whole, with 7 cows in
// the first week.
constexpr std::array<float, 10> DefaultSpread{7, 15, 19, 17, 12, 10, 8, 6, 4, 2};

class DairyMating : public EventFarm
{
protected:
    TPurchase* AddPurchase()
    {
        auto* purchase = Add<TPurchase>(Day(2012, 9, 1));
        purchase->SetBaseNumber(120);
        return purchase;
    }
    static void SetDefaultSpread(TDairyMating& Mating)
    {
        for (int w = 0; w < static_cast<int>(DefaultSpread.size()); ++w)
            Mating.Spread().SetPctByWeek(w, DefaultSpread.at(static_cast<std::size_t>(w)));
    }
    static std::int32_t Cows(const TMatingDayList& Days)
    {
        std::int32_t sum = 0;
        for (int i = 0; i < Days.Count(); ++i)
            sum += Days.Days(i)->Number();
        return sum;
    }
    static int Submissions(const TMatingDay& Day)
    {
        // Slots fill from the front and an unused one gives a negative day, so the first negative
        // ends the count. The limit is tested first to keep the index in range.
        int count = 0;
        while (count < TMatingDay::MaxSubmissions && Day.SubmissionDay(count) >= 0)
            ++count;
        return count;
    }
    TMatingHistory History{&Farm};
};

TEST_F(DairyMating, ANewMatingIsSubmittedInTheUsualPattern)
{
    TDairyMating mating(&Events());
    EXPECT_EQ(mating.EventType(), etMate2);
    EXPECT_EQ(mating.SortOrder(), 20);
    EXPECT_TRUE(mating.Any());
    mating.SetNumMated(120);
    EXPECT_EQ(mating.Caption(), "Mate 120");
    EXPECT_EQ(mating.Description(), "Mating");
    EXPECT_FALSE(mating.Historical());

    const TSubmission& submission = mating.Submission();
    ASSERT_EQ(submission.Count(), 8);
    const std::array<float, 8> pcts{30, 30, 30, 15, 15, 15, 5, 5};
    const std::array<bool, 8> ai{true, true, true, true, false, false, false, false};
    for (int w = 0; w < 8; ++w) {
        EXPECT_EQ(submission.Weeks(w)->Pct(), pcts.at(static_cast<std::size_t>(w))) << w;
        EXPECT_EQ(submission.Weeks(w)->AI(), ai.at(static_cast<std::size_t>(w))) << w;
    }
    // PctMated() is capped but CumPctByWeek() is not: through week 3 it is 30 + 30 + 30 + 15 =
    // 105. With the last week at -5 the others give 140, where a plain sum would be 135.
    EXPECT_EQ(submission.PctMated(), 100) << "145 in all, capped";
    EXPECT_EQ(submission.MaxPct(), 30);
    EXPECT_EQ(submission.CumPctByWeek(3), 105);
    submission.Weeks(7)->SetPct(-5);
    EXPECT_EQ(submission.CumPctByWeek(7), 140) << "only the positive weeks";
    mating.Submission().ConvertToPercentages(0);
    EXPECT_EQ(submission.Weeks(0)->Pct(), 30) << "no herd, no change";
    // The weeks are taken as numbers of cows: 30 of 60 is 50 percent.
    mating.Submission().ConvertToPercentages(60);
    EXPECT_EQ(submission.Weeks(0)->Pct(), 50);
}

TEST_F(DairyMating, TheCowsOfTheSpreadEachGetASubmissionTheLatestCalversTwo)
{
    TDairyMating mating(&Events());
    SetDefaultSpread(mating);
    TMatingDayList days;
    // There are 145 submissions for 100 cows, so each cow gets one and 45 are left for a second.
    // The first two weeks offer 60, which is why those 45 fit in days 0 to 13. The eighth week,
    // without AI, starts on day 49.
    mating.FillMatingDays(100, days);
    ASSERT_GT(days.Count(), 0);
    EXPECT_EQ(Cows(days), 100);
    int firstWithTwo = days.Count();
    std::int32_t cowsWithTwo = 0;
    for (int i = 0; i < days.Count(); ++i) {
        const TMatingDay& day = *days.Days(i);
        EXPECT_GT(day.Number(), 0);
        const int count = Submissions(day);
        ASSERT_GE(count, 1) << i;
        ASSERT_LE(count, 2) << i;
        if (i > 0) {
            EXPECT_GE(day.MatingDay(), days.Days(i - 1)->MatingDay()) << "earliest calvers first";
        }
        if (count == 2) {
            // Once a group has two, each later one must as well; a group with one after it fails
            // the check in the other branch.
            firstWithTwo = std::min(firstWithTwo, i);
            cowsWithTwo += day.Number();
            EXPECT_LT(day.SubmissionDay(1), 14) << "the second on the earliest submission days";
        } else {
            EXPECT_LT(i, firstWithTwo) << "the latest calvers have two";
        }
    }
    EXPECT_EQ(cowsWithTwo, 45);
    EXPECT_GE(days.Days(days.Count() - 1)->SubmissionDay(0), 49)
        << "the last submissions to the last calvers";
    EXPECT_FALSE(days.Days(days.Count() - 1)->SubmissionAI(0));
    EXPECT_TRUE(days.Days(0)->SubmissionAI(0));
}

TEST_F(DairyMating, ASubmissionOfPartOfAGroupSplitsIt)
{
    TDairyMating mating(&Events());
    for (int w = 0; w < mating.Submission().Count(); ++w)
        mating.Submission().Weeks(w)->SetPct(w == 0 ? 50 : 0);
    TMatingDayList days;
    mating.FillMatingDays(70, days); // ten a day over one week
    EXPECT_EQ(Cows(days), 70);
    // Half of 70 is 35 submissions, five on each of seven days. Two days use up a group of ten, so
    // the seventh takes half of the fourth group from the end. Three whole groups and eight halves
    // make eleven, and one of the halves has no submission.
    ASSERT_EQ(days.Count(), 11);
    std::vector<std::int32_t> numbers;
    std::int32_t submitted = 0;
    for (int i = 0; i < days.Count(); ++i) {
        numbers.push_back(days.Days(i)->Number());
        if (Submissions(*days.Days(i)) > 0)
            submitted += days.Days(i)->Number();
    }
    // The latest four days' groups are halved: a submission day takes five.
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{10, 10, 10, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(submitted, 35);
}

TEST_F(DairyMating, WithoutCowsCalvingNoneIsSubmitted)
{
    TDairyMating mating(&Events());
    mating.Spread().Clear();
    TMatingDayList days;
    // The leftover group shows that the fill empties the list first, even when it places no cow.
    days.AddDay();
    mating.FillMatingDays(100, days);
    EXPECT_EQ(days.Count(), 0);
    mating.FillMatingDays(0, days);
    EXPECT_EQ(days.Count(), 0);

    // A share beyond any herd, as a damaged file could hold, places none.
    mating.Spread().SetAutoValidate(false);
    mating.Spread().SetPctByWeek(0, 1e30f);
    mating.FillMatingDays(100, days);
    EXPECT_EQ(days.Count(), 0);
    mating.Spread().SetPctByWeek(0, 100);
    // Now the cows are ordinary and the submissions exceed any herd. Each group fills its slots
    // and the rest is dropped.
    mating.Submission().Weeks(0)->SetPct(1e30f);
    mating.FillMatingDays(100, days);
    EXPECT_EQ(Cows(days), 100);
    for (int i = 0; i < days.Count(); ++i)
        EXPECT_EQ(Submissions(*days.Days(i)), TMatingDay::MaxSubmissions);
}

TEST_F(DairyMating, DayGroupsTakeThreeSubmissionsAndSplit)
{
    TMatingDayList days;
    TMatingDay* day = days.AddDay();
    day->SetNumber(12);
    day->SetMatingDay(3);
    // The fourth, on day 13, finds the slots full, and the three before it stay as they were.
    for (int i = 0; i < 4; ++i)
        day->AddSubmission(10 + i, i == 0);
    EXPECT_EQ(day->SubmissionDay(2), 12);
    EXPECT_TRUE(day->SubmissionAI(0));
    // The group keeps 5 of its 12 cows; the other 7 go into a new group right behind it, with the
    // same submissions.
    days.SplitDay(day, 5);
    ASSERT_EQ(days.Count(), 2);
    EXPECT_EQ(days.Days(0)->Number(), 5);
    EXPECT_EQ(days.Days(1)->Number(), 7);
    EXPECT_EQ(days.Days(1)->SubmissionDay(1), 11);
    // Taking 9 from 7 stops at 0 and does not go negative.
    days.Days(1)->RemoveCows(9);
    EXPECT_EQ(days.Days(1)->Number(), 0);
    days.Reverse();
    EXPECT_EQ(days.Days(1), day);
    TMatingDay copy;
    copy.Assign(*day);
    EXPECT_EQ(copy.MatingDay(), 3);
}

TEST_F(DairyMating, AHistoryWrapsMovesAndFindsItsMatings)
{
    TPurchase* purchase = AddPurchase();
    TMatingHistory& source = purchase->Matings();
    source.SetOnceADay(true);
    for (TDateTime date : {Day(2011, 6, 30), Day(2011, 7, 1), Day(2012, 10, 20)})
        source.AddMating()->SetEventDate(date);
    source.Matings(1)->SetNumMated(80);

    History.AddMating()->SetEventDate(Day(2010, 1, 1));
    // The run starts on 1 July 2012, so 1 July 2011 is the first date taken and 30 June falls out.
    // The copies move back by the second argument in years and get ids of their own. With 1 the
    // history is cleared first; with 2 it is added to, so calls with 1 and then 2 build two
    // earlier years from one source.
    History.AssignWithWrap(source, 1);
    ASSERT_EQ(History.Count(), 2) << "cleared, then from a year before the run";
    EXPECT_EQ(History.Matings(0)->EventDate(), Day(2010, 7, 1));
    EXPECT_EQ(History.Matings(0)->NumMated(), 80);
    EXPECT_NE(History.Matings(0)->UniqueID(), source.Matings(1)->UniqueID());
    EXPECT_EQ(History.Matings(1)->EventDate(), Day(2011, 10, 20));
    EXPECT_TRUE(History.OnceADay());
    EXPECT_EQ(History.Number(), 120) << "the purchase's adults";
    History.AssignWithWrap(source, 2);
    EXPECT_EQ(History.Count(), 4) << "added to";
    History.AssignWithWrap(History, 2);
    EXPECT_EQ(History.Count(), 4) << "not from itself";
    EXPECT_EQ(History.Matings(3)->EventDate(), Day(2010, 10, 20));

    History.SortByDate();
    EXPECT_EQ(History.Matings(0)->EventDate(), Day(2009, 7, 1));
    // The 3 counts months: 1 July becomes 1 October.
    History.ExtendBy(3);
    EXPECT_EQ(History.Matings(0)->EventDate(), Day(2009, 10, 1));
    History.MoveYear(-1);
    EXPECT_EQ(History.Matings(0)->EventDate(), Day(2008, 10, 1));

    TMatingHistory near(&Farm);
    TDairyMating* far = near.AddMating();
    far->SetEventDate(Day(2012, 1, 1));
    TDairyMating* close = near.AddMating();
    close->SetEventDate(Day(2012, 4, 1));
    EXPECT_EQ(near.FindOrCreateByNearestDate(Day(2012, 4, 11)), close);
    EXPECT_EQ(near.FindOrCreateByNearestDate(Day(2012, 4, 1)), close);
    // The search goes backwards: 1 April is one day away, yet 1 January, 90 days before, is taken.
    EXPECT_EQ(near.FindOrCreateByNearestDate(Day(2012, 3, 31)), far);
    // This is 340 days after far and 249 after close. A mating answers for its own day and the 139
    // after it, so a new one is made here, with an empty spread. Day 140, tried below, is the
    // first outside.
    TDairyMating* made = near.FindOrCreateByNearestDate(Day(2012, 1, 1) + 140 + 200);
    EXPECT_EQ(near.Count(), 3);
    EXPECT_EQ(made->EventDate(), Day(2012, 1, 1) + 340);
    EXPECT_EQ(made->Spread().Weeks(), 0);
    EXPECT_FALSE(made->Spread().AutoValidate());
    EXPECT_NE(near.FindOrCreateByNearestDate(Day(2011, 12, 1)), far) << "before every mating";
    EXPECT_EQ(near.FindOrCreateByNearestDate(Day(2012, 4, 1) + 139), close);
    EXPECT_EQ(near.Count(), 4);
    EXPECT_NE(near.FindOrCreateByNearestDate(Day(2012, 4, 1) + 140), close);

    near.DeleteMating(made);
    EXPECT_EQ(near.IndexOf(made), -1);
    // Deleting a mating that has already left the history does nothing.
    near.DeleteMating(made);
    near.Clear();
    EXPECT_EQ(near.Count(), 0);
}

TEST_F(DairyMating, AHistoryScalesAndConvertsToPercentages)
{
    TDairyMating* mating = History.AddMating();
    mating->SetNumMated(50);
    mating->Spread().ConvertToNumbers(50);
    mating->Submission().Weeks(0)->SetPct(25);
    // 50 * 150 / 100 = 75. The submissions are not scaled, so the 25 set above still makes 50
    // percent of 50 below. A base of 0 cannot be divided by and leaves the number as it is.
    History.Scale(100, 150);
    EXPECT_EQ(mating->NumMated(), 75);
    History.Scale(0, 10);
    EXPECT_EQ(mating->NumMated(), 75);
    mating->SetNumMated(50);
    History.ConvertToPercentages();
    EXPECT_EQ(mating->Spread().PctByWeek(0), 100);
    EXPECT_TRUE(mating->Spread().AutoValidate());
    EXPECT_EQ(mating->Submission().Weeks(0)->Pct(), 50);
}

TEST_F(DairyMating, AMatingOfAPurchaseIsDatedNoLaterThanIt)
{
    TPurchase* purchase = AddPurchase();
    purchase->SetEventDate(Day(2012, 10, 5));
    TDairyMating* kept = purchase->Matings().AddMating();
    // Held by a purchase, a mating counts as historical and may lie from two years before the
    // purchase up to its date. One outside a purchase may go up to the end of the run.
    EXPECT_TRUE(kept->Historical());
    EXPECT_EQ(kept->MaxDate(), Day(2012, 10, 5));
    EXPECT_EQ(kept->MinDate(), Day(2010, 10, 5));
    EXPECT_EQ(kept->MaxDateAsString(), "05 Oct 12");
    TDairyMating loose(&Events());
    EXPECT_EQ(loose.MaxDate(), Cal().Run().EndDate());
}

// The event header of the 6.3.71 layout, for a dairy mating dated 1 May.
TStream HeaderImage(std::int16_t Version)
{
    TStream s;
    if (Version > 6302)
        s.WriteInt32(55);
    s.WriteString(QString());
    s.WriteDate(Day(2012, 5, 1));
    s.WriteBoolean(false);
    s.WriteInt32(0);
    s.WriteString(QString());
    return s;
}

TEST_F(DairyMating, RecordsOfEveryLayout)
{
    TDairyMating mating(&Events());
    mating.SetEventDate(Day(2012, 5, 1));
    mating.SetNumMated(90);
    mating.Spread().SetPctByWeek(1, 50);
    mating.Submission().Weeks(2)->SetAI(false);
    mating.Submission().Weeks(7)->SetPct(2);
    for (TSaveMode mode : {smCurrent, sm6371}) {
        // Each mode goes with the file version of its layout. Writing again what was read must
        // give the same bytes, which also shows up a field that is read and then lost.
        TStream image = Written(mating, mode);
        TDairyMating read(&Events());
        ReadAs(read, image, mode == smCurrent ? CurrentFileVersion : std::int16_t(6371));
        EXPECT_TRUE(image.AtEnd());
        EXPECT_EQ(Written(read, mode).Data(), Written(mating, mode).Data()) << mode;
        EXPECT_EQ(read.NumMated(), 90);
        EXPECT_FALSE(read.Submission().Weeks(2)->AI());
    }

    // 6316 kept 21 bytes of an older spread; 6318 no submissions.
    TStream old = HeaderImage(6316);
    // The 21 bytes are passed over whatever they hold, so the mating keeps its starting values: no
    // cows, a spread of one week and the usual submissions.
    old.WriteBytes(QByteArray(21, '\x7f'));
    TDairyMating read6316(&Events());
    ReadAs(read6316, old, 6316);
    EXPECT_TRUE(old.AtEnd());
    EXPECT_EQ(read6316.EventDate(), Day(2012, 5, 1));
    EXPECT_EQ(read6316.NumMated(), 0);
    EXPECT_EQ(read6316.Spread().Weeks(), 1);
    EXPECT_EQ(read6316.Submission().Weeks(0)->Pct(), 30);

    TStream newer = HeaderImage(6318);
    newer.WriteInt32(75);
    TBirthSpread spread;
    spread.SetPctByWeek(3, 10);
    newer.WriteBytes(Written(spread).Data());
    TDairyMating read6318(&Events());
    ReadAs(read6318, newer, 6318);
    EXPECT_TRUE(newer.AtEnd());
    EXPECT_EQ(read6318.NumMated(), 75);
    EXPECT_EQ(read6318.Spread().Weeks(), 4);
    EXPECT_EQ(read6318.Submission().Count(), 8);

    TStream submissions = HeaderImage(6319);
    submissions.WriteInt32(75);
    submissions.WriteBytes(Written(spread).Data());
    // From 6319 a count of weeks follows, then a flag and a share for each, five bytes a week. The
    // two weeks stored here replace the usual eight.
    submissions.WriteInt32(2);
    for (float pct : {60.0f, 40.0f}) {
        submissions.WriteBoolean(true);
        submissions.WriteSingle(pct);
    }
    TDairyMating read6319(&Events());
    ReadAs(read6319, submissions, 6319);
    EXPECT_TRUE(submissions.AtEnd());
    ASSERT_EQ(read6319.Submission().Count(), 2);
    EXPECT_EQ(read6319.Submission().Weeks(1)->Pct(), 40);

    TStream tooMany = HeaderImage(6319);
    tooMany.WriteInt32(75);
    tooMany.WriteBytes(Written(spread).Data());
    // Three weeks need 15 bytes and 10 follow, so the count itself is too large.
    tooMany.WriteInt32(3);
    tooMany.WriteBytes(QByteArray(10, '\0'));
    EXPECT_THROW(ReadAs(read6319, tooMany, 6319), EFileFormatError);
}

TEST_F(DairyMating, APurchaseOfThe6371LayoutKeepsItsHistory)
{
    TPurchase* purchase = AddPurchase();
    purchase->Matings().SetOnceADay(true);
    TDairyMating* mating = purchase->Matings().AddMating();
    mating->SetEventDate(Day(2011, 11, 1));
    mating->SetNumMated(110);
    // The matings travel inside the purchase's own record, so comparing whole images at the end
    // covers the history as well.
    TStream image = Written(*purchase, sm6371);
    TPurchase* read = Events().AddEvent<TPurchase>();
    ReadAs(*read, image, 6371);
    EXPECT_TRUE(image.AtEnd());
    ASSERT_EQ(read->Matings().Count(), 1);
    EXPECT_EQ(read->Matings().Matings(0)->NumMated(), 110);
    EXPECT_EQ(read->Matings().Matings(0)->EventDate(), Day(2011, 11, 1));
    EXPECT_TRUE(read->Matings().OnceADay());
    EXPECT_EQ(Written(*read, sm6371).Data(), Written(*purchase, sm6371).Data());
}

TEST_F(DairyMating, ChangesAreUndone)
{
    TDairyMating* mating = History.AddMating();
    mating->SetNumMated(10);
    Clock.AdvanceSeconds(1);
    const TDateTime moment = Clock.Value();
    History.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    mating->SetNumMated(20);
    mating->SetOnceADay1(true);
    mating->Submission().Weeks(0)->SetPct(1);
    mating->Submission().Weeks(0)->SetAI(false);
    // This lengthens the spread to three weeks; undo has to bring back its length as well as its
    // shares.
    mating->Spread().SetPctByWeek(2, 5);
    History.SetOnceADay(true);
    History.AddMating();
    // Called on the history alone, this also reaches down into the mating, its submission weeks
    // and its spread.
    History.Undo(moment);
    EXPECT_EQ(History.Count(), 1);
    EXPECT_EQ(mating->NumMated(), 10);
    EXPECT_FALSE(mating->OnceADay1());
    EXPECT_EQ(mating->Submission().Weeks(0)->Pct(), 30);
    EXPECT_TRUE(mating->Submission().Weeks(0)->AI());
    EXPECT_EQ(mating->Spread().Weeks(), 1);
    EXPECT_FALSE(History.OnceADay());
}

} // namespace
