/*
 * Checks what an event does whatever its kind: its UID, its dates against the run, its captions
 * and sort order, and its record in a stream. TWeight serves as an ordinary event, and TTestEvent
 * where a test needs to choose the type. The stream tests share one builder: THead holds the
 * values, TLayout says which fields are present, and Image turns the two into bytes. Those bytes
 * are compared with what an event writes, or read back as a given file version.
 */
#include "core/stream/Errors.h"
#include "events/husbandry/Weight.h"
#include "events/tests/EventTesting.h"

#include <limits>

namespace {

using MobEventBase = EventFarm;

TEST_F(MobEventBase, NewEventsTakeTheNextUIDAndAMoveTakesANewOne)
{
    TWeight* first = Events().AddEvent<TWeight>();
    TWeight* second = Events().AddEvent<TWeight>();
    EXPECT_EQ(second->UID(), first->UID() + 1) << "one counter, one more for each event";

    // The UID is read again before each step: giving the first date or repeating it keeps the
    // number, and a different date takes a new one.
    const std::int32_t uid = second->UID();
    second->SetEventDate(Day(2012, 9, 1));
    EXPECT_EQ(second->UID(), uid) << "dating an undated event is no move";
    second->SetEventDate(Day(2012, 9, 1));
    EXPECT_EQ(second->UID(), uid) << "the same date again is no move";
    second->SetEventDate(Day(2012, 9, 2));
    EXPECT_GT(second->UID(), uid) << "a moved event is a new one to what held its UID";
}

// A null event is switched on by a date later than its temp date. Until that is set it is zero, so
// the first real date is enough.
TEST_F(MobEventBase, RedatingANullEventAfterItsTempDateSwitchesItOn)
{
    TWeight* event = Events().AddEvent<TWeight>();
    event->SetIsNull(true);
    event->SetEventDate(Day(2012, 8, 1));
    EXPECT_FALSE(event->IsNull()) << "any date is after the zero date";

    event->SetIsNull(true);
    event->SetTempDate(Day(2012, 10, 1));
    // 1 September is before the temp date of 1 October and leaves the event null; 2 October is
    // after it.
    event->SetEventDate(Day(2012, 9, 1));
    EXPECT_TRUE(event->IsNull());
    event->SetEventDate(Day(2012, 10, 2));
    EXPECT_FALSE(event->IsNull());
}

TEST_F(MobEventBase, DateParts)
{
    TWeight* event = Add<TWeight>(Day(2013, 3, 16));
    EXPECT_EQ(event->DateInt(), static_cast<int>(Day(2013, 3, 16)));
    EXPECT_EQ(event->EventDay(), 16);
    EXPECT_EQ(event->EventMonth(), 3);
    // The month code is year times 100 plus month. Half-months are counted from January, two to a
    // month, with the 15th still in the first half: 15 March is 5 and 16 March is 6.
    EXPECT_EQ(event->MonthCode(), 201303);
    EXPECT_EQ(event->EventHalfMonth(), 6);
    event->SetEventDate(Day(2013, 3, 15));
    EXPECT_EQ(event->EventHalfMonth(), 5);
}

TEST_F(MobEventBase, NearestHalfMonthKeepsTheFarmYearsLastMonth)
{
    struct Case
    {
        int Month, Day, Expected;
    };
    // Days 1 to 7 go to the month's first half, 8 to 22 to the second, and from 23 on to the first
    // half of the next month. So 23 March gives 7, and 25 December would give 25, which becomes 1.
    const Case cases[] = {
        {3, 5, 5},   {3, 7, 5},  {3, 8, 6},  {3, 10, 6},
        {3, 22, 6},  {3, 23, 7}, {3, 25, 7}, {12, 25, 1}, // 25 wraps to the first half-month
        {6, 25, 12},                                      // June ends the year of a run from July
        {6, 5, 11},
    };
    TWeight* event = Events().AddEvent<TWeight>();
    for (const Case& c : cases) {
        event->SetEventDate(Day(2013, c.Month, c.Day));
        EXPECT_EQ(event->NearestHalfMonth(), c.Expected) << c.Day << "/" << c.Month;
    }
    // The exception follows the run and not the calendar: now 25 June moves on to 13, and 25
    // December keeps 24 where it wrapped to 1 before.
    SetRun(201201);
    event->SetEventDate(Day(2013, 6, 25));
    EXPECT_EQ(event->NearestHalfMonth(), 13) << "in a run from January, June is no year's end";
    event->SetEventDate(Day(2013, 12, 25));
    EXPECT_EQ(event->NearestHalfMonth(), 24) << "December is";
}

// The year is chosen so that the date falls in the twelve months from the run's start. In a run
// from July 2012, March belongs to 2013 and September to 2012.
TEST_F(MobEventBase, SetDayAndMonthFallsInTheRunsFirstYear)
{
    TWeight* event = Events().AddEvent<TWeight>();
    event->SetDayAndMonth(16, 3);
    EXPECT_EQ(event->EventDate(), Day(2013, 3, 16));
    event->SetDayAndMonth(16, 9);
    EXPECT_EQ(event->EventDate(), Day(2012, 9, 16));
    event->SetDayAndMonth(29, 2);
    EXPECT_EQ(event->EventDate(), Day(2013, 2, 28)) << "a day past the month's end is its last";
    SetRun(201201);
    event->SetDayAndMonth(16, 3);
    EXPECT_EQ(event->EventDate(), Day(2012, 3, 16));
}

TEST_F(MobEventBase, EnsureDateIsWithinCurrentYear)
{
    struct Case
    {
        int RunStart;
        TDateTime Date, Expected;
    };
    // A date outside the run moves by whole years and keeps its day and month where the new year
    // has them. 29 February 2008 becomes the 28th in 2013, but stays the 29th in the run from July
    // 2015, because 2016 is a leap year.
    const Case cases[] = {
        {201207, Day(2009, 3, 10), Day(2013, 3, 10)}, {201207, Day(2015, 9, 10), Day(2012, 9, 10)},
        {201207, Day(2008, 2, 29), Day(2013, 2, 28)}, {201507, Day(2008, 2, 29), Day(2016, 2, 29)},
        {201207, Day(2013, 6, 30), Day(2013, 6, 30)}, // within the run: kept
    };
    for (const Case& c : cases) {
        SetRun(c.RunStart);
        TWeight* event = Add<TWeight>(c.Date);
        event->EnsureDateIsWithinCurrentYear();
        EXPECT_EQ(event->EventDate(), c.Expected) << c.RunStart << " " << c.Date;
    }
}

TEST_F(MobEventBase, WhereTheEventLiesAgainstTheRunAndTheCurrentMonth)
{
    // The day before the run starts. Prior looks at the run alone, while past and future need a
    // current month; without one, even this date counts as future.
    TWeight* event = Add<TWeight>(Day(2012, 6, 30));
    EXPECT_TRUE(event->Prior());
    EXPECT_FALSE(event->IsPast()) << "no current month";
    EXPECT_TRUE(event->IsFuture());
    EXPECT_EQ(event->Era(), meFuture);

    Cal().SetCurrentIsNull(false);
    Cal().SetCurrent1Code(201210);
    event->SetEventDate(Day(2012, 7, 1));
    EXPECT_FALSE(event->Prior());
    EXPECT_TRUE(event->IsPast());
    EXPECT_EQ(event->Era(), mePast);
    // The last day of the current month is still present, so the comparison is by month and not by
    // a single day.
    event->SetEventDate(Day(2012, 10, 31));
    EXPECT_FALSE(event->IsPast());
    EXPECT_FALSE(event->IsFuture());
    EXPECT_EQ(event->Era(), mePresent);
}

TEST_F(MobEventBase, Captions)
{
    TWeight* event = Add<TWeight>(Day(2013, 3, 5));
    EXPECT_EQ(event->DateAsString(), "05 Mar");
    EXPECT_EQ(event->DateYearAsString(), "05 Mar 13");
    EXPECT_EQ(event->YearAsString(), "13");
    EXPECT_EQ(event->DatedCaption(), "05 Mar 13  Weigh");
    EXPECT_EQ(event->DatedShortCaption(), "05 Mar 13 Weigh");
    EXPECT_EQ(event->DatedCaptionWithMob(), "05 Mar 13 : Weigh : Stags");
    EXPECT_EQ(event->Code(), QLatin1Char('T'));

    const QString fifty(50, QLatin1Char('a'));
    // Line breaks are removed before the length is measured: these 54 characters become 52 and
    // fit. One character more, and the text is cut to the first 50 with three dots after them.
    event->SetComment(fifty + QStringLiteral("b\r\nc"));
    EXPECT_EQ(event->CommentText(), fifty + QStringLiteral("bc")) << "52 characters are shown whole";
    event->SetComment(fifty + QStringLiteral("bcd"));
    EXPECT_EQ(event->CommentText(), fifty + QStringLiteral("..."));
}

TEST_F(MobEventBase, ImportedEventsSortAmongTheKindsBeforeTheClose)
{
    TWeight* event = Add<TWeight>(Day(2013, 3, 5));
    EXPECT_EQ(event->SortOrder1(), 50);
    event->SetQORID(QStringLiteral("Q1"));
    EXPECT_EQ(event->SortOrder1(), 1000);
    // The first ID is cleared again so that the other one alone must account for the 1000.
    event->SetQORID(QString());
    event->CRS().SetID(QStringLiteral("R1"));
    EXPECT_TRUE(event->CRS().Any());
    EXPECT_EQ(event->SortOrder1(), 1000);
}

TEST_F(MobEventBase, KindsTheImportsMayUpdate)
{
    TTestEvent* event = Events().AddEvent<TTestEvent>();
    for (int type = 0; type < MobEventTypeCount; ++type) {
        // One event is given each type in turn, so the answers must come from its type at the time
        // of the call.
        event->Type = static_cast<TMobEventType>(type);
        const bool tarnwick =
            type <= 3 || type == 11 || type == 12 || type == 15 || (type >= 25 && type <= 27) || type == 29;
        EXPECT_EQ(event->TarnwickUpdateable(), tarnwick) << type;
        EXPECT_EQ(event->CRSUpdateable(), type <= 1) << type;
    }
}

TEST_F(MobEventBase, CurrentAndDeletableEvents)
{
    TWeight* event = Add<TWeight>(Day(2013, 3, 5));
    EXPECT_TRUE(event->CanDelete());
    // This flag alone is enough to block deletion of an event that could otherwise be deleted.
    event->SetCanDelete1(false);
    EXPECT_FALSE(event->CanDelete());
    EXPECT_FALSE(event->IsCurrent());
    event->SetIsCurrent(true);
    EXPECT_TRUE(event->IsCurrent());
    // The list knows the selected event too, and both must agree.
    EXPECT_EQ(Events().CurrentEvent(), event);
    event->SetIsCurrent(false);
    EXPECT_TRUE(event->IsCurrent()) << "only another event takes the selection";
}

// The base record's fields as a writer of that version lays them out.
struct THead
{
    // Four different bytes, so that a wrong byte order or a shifted field shows up in the
    // comparison.
    std::int32_t ID = 0x01020304;
    QString Name = QStringLiteral("N");
    TDateTime Date = Day(2013, 3, 10);
    bool System = true;
    QString QOR = QStringLiteral("Q");
    QString Comment = QStringLiteral("C");
    // Negative, so that a reader or writer that drops the sign is noticed.
    std::int32_t SortIndex = -2;
    bool Permanent = true;
    QString CRS = QStringLiteral("R");
};

// Flags for the fields that depend on the version, in the order they stand in the record. Name,
// date and system flag have no flag for presence; OldDate chooses between the two forms of the
// date.
struct TLayout
{
    bool ID, OldDate, QOR, Comment, SortIndex, Permanent, CRS;
};

// Builds the bytes of a record independently of the event's own writer. The order of the writes is
// the format. OldDay and OldMonth count only for the old date form, and their defaults match the
// date in THead.
TStream Image(const THead& H, const TLayout& L, int OldDay = 10, int OldMonth = 3)
{
    TStream s;
    if (L.ID)
        s.WriteInt32(H.ID);
    s.WriteString(H.Name);
    if (L.OldDate) {
        s.WriteByte(static_cast<std::uint8_t>(OldDay));
        s.WriteByte(static_cast<std::uint8_t>(OldMonth));
    } else {
        s.WriteDate(H.Date);
    }
    s.WriteBoolean(H.System);
    // Where the ID is left out, four zero bytes take its place, so the fields after it are not the
    // next thing in the stream.
    if (L.QOR)
        s.WriteString(H.QOR);
    else
        s.WriteInt32(0);
    if (L.Comment)
        s.WriteString(H.Comment);
    if (L.SortIndex)
        s.WriteInt32(H.SortIndex);
    if (L.Permanent)
        s.WriteBoolean(H.Permanent);
    if (L.CRS)
        s.WriteString(H.CRS);
    return s;
}

// Writing for an older reader leaves out the fields it does not know: sm645 drops the last string,
// while sm6371 also drops the sort index and the permanent flag.
TEST_F(MobEventBase, WritesTheBaseRecordInEachMode)
{
    const THead head;
    TTestEvent* event = AddTest(head.Date, etWeight, 50);
    event->SetUniqueID(head.ID);
    event->SetName(head.Name);
    event->SetSystem(head.System);
    event->SetQORID(head.QOR);
    event->SetComment(head.Comment);
    event->SetSortIndex(head.SortIndex);
    event->SetPermanent(head.Permanent);
    event->CRS().SetID(head.CRS);

    EXPECT_EQ(Written(*event).Data(), Image(head, {true, false, true, true, true, true, true}).Data());
    EXPECT_EQ(Written(*event, sm645).Data(),
              Image(head, {true, false, true, true, true, true, false}).Data());
    EXPECT_EQ(Written(*event, sm6371).Data(),
              Image(head, {true, false, false, true, false, false, false}).Data())
        << "ID, name, date, system flag, four zero bytes, comment";
}

// The versions are those at which a field appears or changes, plus 5602 just before the first. An
// old day and month of 10 March is read into the run from July 2012 as 10 March 2013, so one
// expected date serves both forms.
TEST_F(MobEventBase, ReadsEachLayoutOfTheBaseRecord)
{
    struct Case
    {
        std::int16_t Version;
        TLayout Layout;
    };
    // ID from 6303, the date from 6118, the QOR ID from 6381 (four bytes
    // before), the comment from 5603, the sort index from 6389, the
    // permanent flag from 6390, the imported record from 6406.
    const Case cases[] = {
        {5602, {false, true, false, false, false, false, false}},
        {5603, {false, true, false, true, false, false, false}},
        {6118, {false, false, false, true, false, false, false}},
        {6303, {true, false, false, true, false, false, false}},
        {6381, {true, false, true, true, false, false, false}},
        {6389, {true, false, true, true, true, false, false}},
        {6390, {true, false, true, true, true, true, false}},
        {6406, {true, false, true, true, true, true, true}},
    };
    const THead head;
    for (const Case& c : cases) {
        TStream image = Image(head, c.Layout);
        TTestEvent* event = Events().AddEvent<TTestEvent>();
        // A value from before the read must not survive: a layout without this ID has to leave it
        // empty.
        event->SetQORID(QStringLiteral("old"));
        const std::int32_t before = event->UniqueID();
        ReadAs(*event, image, c.Version);
        // The read must use up exactly the bytes of its version; a byte left over would shift
        // whatever follows in a file.
        EXPECT_TRUE(image.AtEnd()) << c.Version;
        // A record without an ID leaves the event the one it got when it was made.
        EXPECT_EQ(event->UniqueID(), c.Layout.ID ? head.ID : before) << c.Version;
        EXPECT_EQ(event->Name(), head.Name);
        EXPECT_EQ(event->EventDate(), head.Date) << c.Version;
        EXPECT_TRUE(event->System());
        EXPECT_EQ(event->QORID(), c.Layout.QOR ? head.QOR : QString()) << c.Version;
        EXPECT_EQ(event->Comment(), c.Layout.Comment ? head.Comment : QString()) << c.Version;
        EXPECT_EQ(event->SortIndex(), c.Layout.SortIndex ? head.SortIndex : 0) << c.Version;
        EXPECT_EQ(event->Permanent(), c.Layout.Permanent) << c.Version;
        EXPECT_EQ(event->CRS().ID(), c.Layout.CRS ? head.CRS : QString()) << c.Version;
    }
}

// A zero day or month means no date, and the event goes to the start of the run. A day that is too
// long for its month, such as 31 February, is brought back to the month's last day.
TEST_F(MobEventBase, OlderDatesAreADayAndAMonthInTheRun)
{
    struct Case
    {
        int RunStart, DayByte, MonthByte;
        TDateTime Expected;
    };
    const Case cases[] = {
        {201207, 0, 3, Day(2012, 7, 1)},  // no day: the run's start
        {201207, 16, 0, Day(2012, 7, 1)}, // no month: the same
        {201207, 16, 3, Day(2013, 3, 16)}, {201207, 16, 9, Day(2012, 9, 16)},
        {201201, 16, 3, Day(2012, 3, 16)}, {201207, 31, 2, Day(2013, 2, 28)},
    };
    const THead head;
    for (const Case& c : cases) {
        SetRun(c.RunStart);
        TStream image = Image(head, {false, true, false, true, false, false, false}, c.DayByte, c.MonthByte);
        TTestEvent* event = Events().AddEvent<TTestEvent>();
        // Version 6100 has the comment but still the two-byte date, which is what the layout above
        // describes.
        ReadAs(*event, image, 6100);
        EXPECT_EQ(event->EventDate(), c.Expected) << c.DayByte << "/" << c.MonthByte;
    }
}

TEST_F(MobEventBase, ImpossibleDatesAreRefused)
{
    const THead head;
    // Unlike 31 February, day 32 and month 13 fit no month or year at all, so they are refused and
    // not adjusted.
    for (const auto& [day, month] : {std::pair{32, 3}, std::pair{5, 13}}) {
        TStream image = Image(head, {false, true, false, true, false, false, false}, day, month);
        TTestEvent* event = Events().AddEvent<TTestEvent>();
        EXPECT_THROW(ReadAs(*event, image, 6100), EFileFormatError) << day << "/" << month;
    }
    // The newer form is a floating-point number, which can also hold values that are no date: not
    // a number, infinity, and numbers far outside the calendar in either direction.
    for (TDateTime date :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e10, -1e10}) {
        THead damaged;
        damaged.Date = date;
        TStream image = Image(damaged, {true, false, true, true, true, true, true});
        TTestEvent* event = Events().AddEvent<TTestEvent>();
        EXPECT_THROW(ReadAs(*event, image, CurrentFileVersion), EFileFormatError) << date;
    }
}

} // namespace
