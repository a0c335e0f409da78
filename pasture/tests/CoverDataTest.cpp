/*
 * Drives a TCoverData through its paddock list and its dated cover events, and checks that the two
 * stay in step. The tests pick a paddock by its position in the list, while a cover holds on to
 * the paddock object, so sorting, renumbering and deleting paddocks all bear on the events. Single
 * events and their averages come first, then searching by date, sorting and the walk order, and
 * last the ways data leaves and returns: streams of several versions, comma text and undo. Stream
 * tests compare whole byte sequences, so a change to the order or size of a field shows there.
 */
#include "pasture/CoverData.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/LocaleScope.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TestObjects.h"
#include "core/undo/Clock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh farm and an empty TCoverData. The members at the end are built in the
// order they are declared and destroyed in reverse, and that order matters.
class CoverData : public ::testing::Test
{
protected:
    // A day's number, as the daily series count days: a member, so that it is
    // found before the moment that core/tests/TestDates.h names Day.
    static int Day(int Year, int Month, int DayOfMonth)
    {
        // The cast drops any part of a day, so the result can be compared directly with DateInt
        // and CurrentDate.
        return static_cast<int>(EncodeDate(Year, Month, DayOfMonth));
    }

    CoverData()
    {
        // The run is July 2023 to June 2024. Tests of dates before the run count on 1 July 2023
        // being its first day.
        Farm.OwnCalendar()->Run().SetStart1Code(202307);
        Farm.OwnCalendar()->Run().SetCount(12);
        // The flag is static and so outlives a test. Without this reset, a direction left behind
        // by an earlier sort would turn round the first sort of the next test.
        TMasterPaddockList::ReverseSort = false;
    }

    // The new paddock goes to the end of the list, so the order of the calls gives the positions
    // used later by FindOrCreateByPaddock. The area may be 0, which gives a paddock that carries
    // no weight in an average.
    TMasterPaddock* AddPaddock(const QString& Name, float Area)
    {
        TMasterPaddock* paddock = Data.Paddocks().AddItem();
        paddock->SetName(Name);
        paddock->SetArea(Area);
        return paddock;
    }

    // Gives the names in list order, which sorting changes and a change of walk order does not.
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < Data.Paddocks().Count(); ++i)
            names << Data.Paddocks().Paddocks(i)->Name();
        return names;
    }

    // Gives each paddock's walk order by its place in the list, so the result need not be
    // ascending: 1, 2, 4, 5, 3 means that the fifth paddock listed is walked third.
    QList<int> WalkOrders() const
    {
        QList<int> orders;
        for (int i = 0; i < Data.Paddocks().Count(); ++i)
            orders << Data.Paddocks().Paddocks(i)->WalkOrder();
        return orders;
    }

    // Declared first so that the C locale holds while the farm and the data are built and used.
    // Captions such as "31 Aug 23" and decimal points would otherwise depend on the machine's
    // settings.
    TLocaleScope Locale{QLocale::c()};
    TFarm Farm;
    // Takes the address of Farm, so it has to be declared after it: the farm is then built earlier
    // and destroyed later than the data.
    TCoverData Data{&Farm};
};

// The parts of a month end on the 10th, the 20th and the last day. 3 March 2024 is three days
// after 29 February, so it counts to part 3 of February and not to March. 15 March lies five days
// from both the 10th and the 20th, and the tie goes to the earlier; a day later it is part 2, four
// days off.
TEST_F(CoverData, EventsBelongToTheNearestEndOfAMonthPart)
{
    const struct
    {
        int Day;
        int Code;
        int SubCode;
        int Distance;
    } cases[] = {{Day(2024, 3, 3), 202402, 3, 3},  {Day(2023, 2, 25), 202302, 2, 4},
                 {Day(2023, 2, 26), 202302, 3, 2}, {Day(2024, 3, 15), 202403, 1, 5},
                 {Day(2024, 3, 16), 202403, 2, 4}, {Day(2024, 2, 25), 202402, 2, 5},
                 {Day(2024, 1, 31), 202401, 3, 0}};
    for (const auto& c : cases) {
        TCoverEvent* event = Data.Events().FindOrCreateOn(c.Day);
        const TCoverEvent::TBoundary boundary = event->BoundaryCodes();
        EXPECT_EQ(boundary.Code, c.Code) << c.Day;
        EXPECT_EQ(boundary.SubCode, c.SubCode) << c.Day;
        EXPECT_EQ(boundary.Distance, c.Distance) << c.Day;
    }
}

// The average weighs each cover by its paddock's area: (10 * 2000 + 30 * 1600) / 40 = 1700. The
// paddock of 0 ha adds nothing to either sum, so its cover of 3000 leaves the result alone.
TEST_F(CoverData, BestCoverIsTheAverageOrTheAreaWeightedPaddocks)
{
    TMasterPaddock* north = AddPaddock(QStringLiteral("North"), 10);
    TMasterPaddock* south = AddPaddock(QStringLiteral("South"), 30);
    AddPaddock(QStringLiteral("Bare"), 0);
    TCoverEvent* event = Data.Events().FindOrCreateOn(Day(2023, 8, 31));
    for (int i = 0; i < 3; ++i)
        event->Paddocks().FindOrCreateByPaddock(i)->SetCover(i == 0 ? 2000 : (i == 1 ? 1600 : 3000));
    EXPECT_EQ(event->AverageCover(), 1700);
    EXPECT_EQ(event->BestCover(), 1700);
    EXPECT_EQ(event->TotArea(), 40);
    EXPECT_EQ(event->MaxCover(), 2000) << "the bare paddock has no area";
    EXPECT_TRUE(event->Enough());
    EXPECT_EQ(event->Paddocks().FindByPaddockObject(south)->Area(), 30);
    EXPECT_EQ(event->Paddocks().FindByPaddock(0)->StoredMaster(), north);
    EXPECT_EQ(event->Caption(), QStringLiteral("31 Aug 23 Cover 1700"));

    // In average mode BestCover is the figure stored by hand. SetBestCover compares whole numbers
    // with the fraction cut off, so 1500.4 against 1500.9 is no change and the stored fraction
    // survives, while 1501 is written.
    event->SetAverageOnly(true);
    event->SetCover(1500.9f);
    event->SetBestCover(1500.4f);
    EXPECT_EQ(event->Cover(), 1500.9f) << "the same whole number";
    event->SetBestCover(1501);
    EXPECT_EQ(event->BestCover(), 1501);
    // Back on paddocks the best cover is 1700 again. Setting 900 differs from that, and since one
    // figure cannot be shared out over paddocks, the event switches itself to average only.
    event->SetAverageOnly(false);
    event->SetBestCover(900);
    EXPECT_TRUE(event->AverageOnly());
    EXPECT_EQ(event->BestCover(), 900);
}

// An event is empty when it holds no cover above zero, which is not the same as having no average.
// The first event averages 0, because its only cover lies on a paddock without area, and yet it
// must survive the purge.
TEST_F(CoverData, EmptyCoversAndEventsArePurged)
{
    AddPaddock(QStringLiteral("Flat"), 0);
    AddPaddock(QStringLiteral("Hill"), 20);
    TCoverEvent* zero = Data.Events().FindOrCreateOn(Day(2023, 9, 10));
    zero->Paddocks().FindOrCreateByPaddock(0)->SetCover(1800);
    zero->Paddocks().FindOrCreateByPaddock(1)->SetCover(0);
    EXPECT_EQ(zero->AverageCover(), 0);
    EXPECT_FALSE(zero->Enough());
    EXPECT_FALSE(zero->Empty());
    TCoverEvent* kept = Data.Events().FindOrCreateOn(Day(2023, 9, 20));
    kept->Paddocks().FindOrCreateByPaddock(1)->SetCover(2100);
    kept->Paddocks().FindOrCreateByPaddock(0)->SetCover(0);
    TCoverEvent* average = Data.Events().FindOrCreateOn(Day(2023, 9, 30));
    average->SetAverageOnly(true);

    // The purge works on two levels: zero covers are taken out of the events that stay, and events
    // left with nothing are deleted. The third event goes although it is marked average only,
    // since its average is 0.
    Data.Events().PurgeEmpties();
    ASSERT_EQ(Data.Events().Count(), 2);
    EXPECT_EQ(Data.Events().Events(0), zero) << "its cover of 1800 stays";
    EXPECT_EQ(zero->Paddocks().Count(), 1);
    EXPECT_EQ(kept->Paddocks().Count(), 1);

    // Once its last cover is zero the event has nothing left, so the same purge that spared it
    // before now removes it.
    zero->Paddocks().Paddocks(0)->SetCover(0);
    Data.Events().PurgeEmpties();
    ASSERT_EQ(Data.Events().Count(), 1);
    EXPECT_EQ(Data.Events().Events(0), kept);
}

// The second argument picks the part of the month. For writing and reading a cover, 0 means the
// end of the month and so the same day as part 3, whereas for AnyByMonth 0 asks about the whole
// month, which is why the event of 10 September answers to it.
TEST_F(CoverData, EventsByDayAndByEndOfMonth)
{
    TCoverEventList& events = Data.Events();
    events.SetCoverByEndMonth(202308, 0, 1900);
    events.SetCoverByEndMonth(202309, 1, 1700);
    EXPECT_TRUE(events.EventOn(Day(2023, 8, 31)));
    EXPECT_TRUE(events.EventOn(Day(2023, 9, 10)));
    EXPECT_TRUE(events.AnyByEndMonth(202309, 1));
    EXPECT_FALSE(events.AnyByEndMonth(202309, 2));
    EXPECT_EQ(events.CoverByEndMonth(202308, 3), 1900);
    EXPECT_EQ(events.CoverByEndMonth(202310, 0), 0);
    EXPECT_TRUE(events.AnyByMonth(202309, 0));
    EXPECT_TRUE(events.AnyByMonth(202309, 1));
    EXPECT_FALSE(events.AnyByMonth(202309, 3));
    // Writing a cover of 0 deletes the event of that day instead of storing a zero. Only the one
    // of 10 September is left, so it moves up to position 0.
    events.SetCoverByEndMonth(202308, 0, 0);
    EXPECT_FALSE(events.EventOn(Day(2023, 8, 31)));
    EXPECT_EQ(events.FindOrCreateOn(Day(2023, 9, 10)), events.Events(0));
    events.DeleteOn(Day(2023, 9, 10));
    EXPECT_EQ(events.Count(), 0);
}

// Near means within 15 days: 15 September is 15 days from both events, while 16 October is 16 days
// after the last one and finds nothing.
TEST_F(CoverData, NearestAndCurrentEvents)
{
    TCoverEventList& events = Data.Events();
    events.SetCoverByEndMonth(202308, 0, 1900);
    events.SetCoverByEndMonth(202309, 0, 2000);
    EXPECT_TRUE(events.AnyNear(Day(2023, 9, 15)));
    EXPECT_FALSE(events.AnyNear(Day(2023, 10, 16)));

    events.FindNearest(Day(2023, 9, 20));
    EXPECT_EQ(events.CurrentDate(), Day(2023, 9, 30));
    EXPECT_EQ(events.Current()->BestCover(), 2000);
    // 5 November is 36 days after the last event. FindNearest then creates one on the day asked
    // for and makes it current, so it can change the list although its name suggests a search.
    events.FindNearest(Day(2023, 11, 5));
    EXPECT_EQ(events.Count(), 3) << "none near: a new event";
    EXPECT_EQ(events.CurrentDate(), Day(2023, 11, 5));
    // Setting the current date creates nothing. FindCurrent reports the gap with null, and Current
    // fills it with a new event, so the order of these checks matters.
    events.SetCurrentDate(Day(2023, 12, 1));
    EXPECT_EQ(events.FindCurrent(), nullptr);
    EXPECT_EQ(events.Current()->DateInt(), Day(2023, 12, 1));
    EXPECT_EQ(events.Count(), 4);
}

// The search looks strictly before the day given. From 1 October it passes over the 150 of 1
// September as too thin and stops at 1 August. From 1 August only the event of 20 June is left,
// which lies before the run and does not count.
TEST_F(CoverData, PreviousDateSkipsThinCoversAndDaysBeforeTheRun)
{
    TCoverEventList& events = Data.Events();
    events.FindOrCreateOn(Day(2023, 6, 20))->SetBestCover(2000);
    events.FindOrCreateOn(Day(2023, 8, 1))->SetBestCover(2000);
    events.FindOrCreateOn(Day(2023, 9, 1))->SetBestCover(150);
    EXPECT_EQ(events.PreviousDate(Day(2023, 10, 1)), Day(2023, 8, 1));
    EXPECT_EQ(events.PreviousDate(Day(2023, 8, 1)), Day(2023, 6, 30)) << "the day before the run";
}

// Asking for the same key again flips the direction, and a different key keeps the direction in
// force. The first sort by area is therefore descending, 30, 20, 10, and the second one ascending.
TEST_F(CoverData, SortingByOneKeyTwiceReverses)
{
    AddPaddock(QStringLiteral("beta"), 30);
    AddPaddock(QStringLiteral("Alpha"), 10);
    AddPaddock(QStringLiteral("gamma"), 20);
    TMasterPaddockList& paddocks = Data.Paddocks();
    paddocks.SortByName();
    EXPECT_EQ(Names(), (QStringList{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(paddocks.Sorted(), psName);
    paddocks.SortByName();
    EXPECT_EQ(Names(), (QStringList{"gamma", "beta", "Alpha"}));
    paddocks.SortByArea();
    EXPECT_EQ(Names(), (QStringList{"beta", "gamma", "Alpha"})) << "still reversed";
    paddocks.SortByArea();
    EXPECT_EQ(Names(), (QStringList{"Alpha", "gamma", "beta"}));

    TCoverEvent* event = Data.Events().FindOrCreateOn(Day(2023, 8, 31));
    Data.Events().SetCurrentDate(Day(2023, 8, 31));
    // Positions follow the last sort, Alpha, gamma, beta. Gamma gets no cover and so sorts as the
    // lowest when the covers are put in ascending order.
    event->Paddocks().FindOrCreateByPaddock(0)->SetCover(2500); // Alpha
    event->Paddocks().FindOrCreateByPaddock(2)->SetCover(1500); // beta
    paddocks.SortByCover();
    EXPECT_EQ(Names(), (QStringList{"gamma", "beta", "Alpha"}));
    EXPECT_EQ(paddocks.TotalArea(), 60);
    EXPECT_EQ(paddocks.LongestName(), QStringLiteral("gamma")) << "the first of the longest";
}

// A move shifts only the paddocks between the old and the new place. Taking E from 5 to 3 pushes C
// to 4 and D to 5; taking B from 2 to 4 then pulls E to 2 and C to 3. The numbers stay 1 to 5
// without gaps or duplicates.
TEST_F(CoverData, TheWalkOrderIsRenumberedAroundAMove)
{
    for (const char* name : {"A", "B", "C", "D", "E"})
        AddPaddock(QString::fromLatin1(name), 1);
    EXPECT_EQ(WalkOrders(), (QList<int>{1, 2, 3, 4, 5}));
    TMasterPaddockList& paddocks = Data.Paddocks();
    paddocks.Paddocks(4)->SetWalkOrder(3); // E moves to third
    EXPECT_EQ(WalkOrders(), (QList<int>{1, 2, 4, 5, 3}));
    EXPECT_EQ(Names(), (QStringList{"A", "B", "C", "D", "E"})) << "the list keeps its order";
    paddocks.Paddocks(1)->SetWalkOrder(4); // B from 2 to 4
    EXPECT_EQ(WalkOrders(), (QList<int>{1, 4, 3, 5, 2}));

    TCoverEvent* first = Data.Events().FindOrCreateOn(Day(2023, 8, 31));
    TCoverEvent* second = Data.Events().FindOrCreateOn(Day(2023, 9, 30));
    for (TCoverEvent* event : {first, second})
        for (int i = 0; i < 5; ++i)
            event->Paddocks().FindOrCreateByPaddock(i)->SetCover(1000 + i);
    const TMasterPaddock* gone = paddocks.Paddocks(4); // E, walked second
    // Deleting closes the gap at 2, so that C, B and D, walked after it, each drop by one. It also
    // takes the paddock's cover out of every event, which would otherwise refer to a paddock no
    // longer listed.
    paddocks.DeleteItem(4);
    EXPECT_EQ(WalkOrders(), (QList<int>{1, 3, 2, 4}));
    for (TCoverEvent* event : {first, second}) {
        EXPECT_EQ(event->Paddocks().Count(), 4);
        EXPECT_EQ(event->Paddocks().FindByPaddockObject(gone), nullptr);
    }
}

TEST_F(CoverData, StreamsInEveryLayout)
{
    AddPaddock(QStringLiteral("North"), 12.5f);
    TCoverEvent* measured = Data.Events().FindOrCreateOn(Day(2023, 8, 31));
    measured->Paddocks().FindOrCreateByPaddock(0)->SetCover(2200);
    TCoverEvent* average = Data.Events().FindOrCreateOn(Day(2023, 9, 30));
    average->SetBestCover(1800);
    Data.Events().FindOrCreateOn(Day(2023, 10, 31)); // empty: not written

    // The expected bytes are written field by field: the paddocks with name, area and walk order,
    // then the events, each with its date, its covers as value and paddock position, the average
    // flag and the average itself.
    TStream expected;
    expected.WriteInt32(1);
    expected.WriteString(QStringLiteral("North"));
    expected.WriteSingle(12.5f);
    expected.WriteInt32(1);
    expected.WriteInt32(2);
    expected.WriteDate(Day(2023, 8, 31));
    expected.WriteInt32(1);
    expected.WriteSingle(2200);
    expected.WriteInt32(0);
    expected.WriteBoolean(false);
    expected.WriteSingle(0);
    expected.WriteDate(Day(2023, 9, 30));
    expected.WriteInt32(0);
    expected.WriteBoolean(true);
    expected.WriteSingle(1800);
    TStream written;
    Data.WriteStream(written);
    EXPECT_EQ(BytesOf(written), BytesOf(expected));
    EXPECT_EQ(Data.Events().Count(), 2) << "the empty event is purged";

    TStream older;
    {
        TSaveModeScope scope(sm6371);
        Data.WriteStream(older);
    }
    // The older layout leaves out the flag and the average of each event, one byte and four, for
    // two events.
    EXPECT_EQ(older.Size(), expected.Size() - 2 * 5);
    TCoverData read(&Farm);
    {
        // The record does not say which layout it has, so the reader goes by the version in force.
        // It has to be set before ReadStream, and the block ends the scope before the current
        // layout is read below.
        TReadingVersionScope version(6383);
        read.ReadStream(older);
    }
    ASSERT_EQ(read.Events().Count(), 2);
    EXPECT_EQ(read.Events().Events(0)->BestCover(), 2200);
    EXPECT_EQ(read.Events().Events(0)->Paddocks().Paddocks(0)->Master(), read.Paddocks().Paddocks(0));
    EXPECT_FALSE(read.Events().Events(1)->AverageOnly()) << "6383 files hold no average covers";

    TCoverData again(&Farm);
    TStream current(written.Data());
    again.ReadStream(current);
    TStream rewritten;
    again.WriteStream(rewritten);
    EXPECT_EQ(BytesOf(rewritten), BytesOf(expected));
}

TEST_F(CoverData, AnEventDateOutsideTheDatesHandledIsRefusedAndNeverOverflows)
{
    Data.Events().FindOrCreateOn(Day(2023, 9, 30))->SetBestCover(1800);
    TStream written;
    Data.WriteStream(written);
    // The top byte of the date's double: 0x40 becomes 0x6E, a date of
    // 1.6e226 days.
    QByteArray damaged = written.Data();
    // Finds the date by its bytes rather than by a counted offset, so a new field ahead of it does
    // not break the test. Doubles are stored low byte first, which puts the top byte at offset 7.
    const double date = Day(2023, 9, 30);
    const qsizetype at = damaged.indexOf(QByteArray(reinterpret_cast<const char*>(&date), sizeof date));
    ASSERT_GE(at, 0);
    damaged[at + 7] = char(0x6E);
    TCoverData read(&Farm);
    TStream stream(damaged);
    EXPECT_THROW(read.ReadStream(stream), EFileFormatError);

    // Only a fault could set such a date; the day number stays in range.
    TCoverEvent* event = Data.Events().Events(0);
    event->SetEventDate(1.6e226);
    // Converting a double beyond the range of int is undefined in C++, so the day number stops at
    // the last day of the year 9999 and the month code follows from that day.
    EXPECT_EQ(event->DateInt(), Day(9999, 12, 31));
    EXPECT_EQ(event->MonthCode(), 999912);
}

// Standing alone, the data puts a 16-bit version ahead of everything else. Both the writer and the
// reader need the flag, or the reader would take the version for part of the paddock count.
TEST_F(CoverData, AStandAloneStreamCarriesItsVersion)
{
    Data.SetStandAlone(true);
    Data.Events().FindOrCreateOn(Day(2023, 9, 30))->SetBestCover(1800);
    TStream written;
    Data.WriteStream(written);
    EXPECT_EQ(written.ReadInt16(), CurrentFileVersion);

    TCoverData read(&Farm);
    read.SetStandAlone(true);
    TStream stream(written.Data());
    read.ReadStream(stream);
    EXPECT_EQ(read.Events().Events(0)->BestCover(), 1800);
    EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);

    QByteArray newer = written.Data();
    // The low byte comes first, so only it is replaced and the high byte of the current version is
    // kept. The result is 6407 as long as that high byte is 0x19; the test needs a new number once
    // the current version reaches 6407.
    newer[0] = static_cast<char>(0x07); // 6407
    TStream refused(newer);
    try {
        read.ReadStream(refused);
        ADD_FAILURE() << "read";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("You will need to upgrade to a newer version in order to open this file."));
    }
}

// A position outside the list is accepted on reading and leaves the cover without a paddock, with
// an area of 0. Master then picks the first paddock and stores it, so the checks of the unresolved
// state have to come before that call.
TEST_F(CoverData, APaddockCoverWithoutItsMasterTakesTheFirst)
{
    AddPaddock(QStringLiteral("North"), 5);
    AddPaddock(QStringLiteral("South"), 5);
    TCoverEvent* event = Data.Events().FindOrCreateOn(Day(2023, 8, 31));
    TStream cover;
    cover.WriteSingle(1500);
    cover.WriteInt32(7); // out of range
    event->Paddocks().AddItem()->ReadStream(cover);
    TCoverPaddock* paddock = event->Paddocks().Paddocks(0);
    EXPECT_EQ(paddock->StoredMaster(), nullptr);
    EXPECT_EQ(paddock->Area(), 0);
    EXPECT_EQ(paddock->Master(), Data.Paddocks().Paddocks(0));
    EXPECT_EQ(paddock->StoredMaster(), Data.Paddocks().Paddocks(0));
}

// Text holding a comma or a space is quoted, hence the date and the first name but not Flat. Areas
// and covers get one decimal with halves rounded up, so 2150.25 becomes 2150.3.
TEST_F(CoverData, ExportsEveryPaddockCoverAsCommaText)
{
    AddPaddock(QStringLiteral("North, Hill"), 12.34f);
    AddPaddock(QStringLiteral("Flat"), 8);
    TCoverEvent* event = Data.Events().FindOrCreateOn(Day(2013, 1, 5));
    event->Paddocks().FindOrCreateByPaddock(0)->SetCover(2150.25f);
    event->Paddocks().FindOrCreateByPaddock(1)->SetCover(1800);
    Data.Events().FindOrCreateOn(Day(2013, 2, 5))->SetBestCover(1900); // average only: no lines

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Hill Farm Covers.csv"));
    Data.Export(file);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), QByteArray("Date,Paddock,Area,Cover\r\n"
                                             "\"05 Jan 13\",\"North, Hill\",12.3,2150.3\r\n"
                                             "\"05 Jan 13\",Flat,8.0,1800.0\r\n"));
    // The folder does not exist, so the file cannot be created, and the failure has to reach the
    // caller as an exception.
    EXPECT_THROW(Data.Export(dir.filePath(QStringLiteral("missing/covers.csv"))), EInOutError);
}

TEST_F(CoverData, TheExportIsWrittenInTheAnsiCodePage)
{
    // A curly apostrophe and the euro sign are in Windows-1252 (0x92, 0x80)
    // though not in Latin-1; an e acute is in both; a Greek letter in neither.
    AddPaddock(QString::fromUtf8("Jim\u2019s \u20ac Caf\u00e9 \u03a9"), 4);
    Data.Events().FindOrCreateOn(Day(2013, 1, 5))->Paddocks().FindOrCreateByPaddock(0)->SetCover(1500);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("covers.csv"));
    Data.Export(file);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // A hex escape in C++ swallows every hex digit after it. The letter s and the spaces end the
    // escapes here; a name with a letter from a to f in that place would need the literal split.
    EXPECT_EQ(exported.readAll(), QByteArray("Date,Paddock,Area,Cover\r\n"
                                             "\"05 Jan 13\",\"Jim\x92s \x80 Caf\xe9 ?\",4.0,1500.0\r\n"));
}

// The clock moves only when told to, so the snapshot and the later changes get distinct times and
// moment falls on the snapshot. The edits touch areas, walk order, events and finally everything
// through Clear, and one Undo has to bring back the same bytes.
TEST_F(CoverData, AnUndoRestoresPaddocksAndEvents)
{
    TManualClock clock;
    AddPaddock(QStringLiteral("North"), 10);
    Data.Events().FindOrCreateOn(Day(2023, 8, 31))->SetBestCover(1500);
    clock.AdvanceSeconds(10);
    Data.SaveSnapshot();
    TStream before;
    Data.WriteStream(before);
    const TDateTime moment = clock.Value();
    clock.AdvanceSeconds(10);

    Data.Paddocks().Paddocks(0)->SetArea(20);
    AddPaddock(QStringLiteral("South"), 5)->SetWalkOrder(1);
    Data.Events().Events(0)->SetBestCover(2500);
    Data.Events().FindOrCreateOn(Day(2023, 9, 30))->SetBestCover(1700);
    Data.Clear();
    clock.AdvanceSeconds(10);
    Data.Undo(moment);
    TStream after;
    Data.WriteStream(after);
    EXPECT_EQ(BytesOf(after), BytesOf(before));
}

} // namespace
