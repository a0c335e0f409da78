/*
 * Checks the corporate database calls against a fake service, and below them the reader that turns
 * answers into records. The fixture tests fill the fake's data, or choose a failure for it, then
 * run a load or save and look at the records, at the requests the fake noted, or at the error
 * text. The plain tests hand answer texts straight to the reader and the conversion functions.
 * Several run under a German or Finnish locale, to show which texts follow the locale and which
 * must not.
 */
#include "integration/CorpDatabase.h"

#include "core/stream/Stream.h"
#include "core/tests/LocaleScope.h"
#include "core/tests/PrintTo.h"
#include "integration/IntegrationError.h"
#include "integration/ReplyReader.h"
#include "integration/tests/CorpTesting.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class CorpDatabaseTest : public CorpServiceFixture
{};

TEST_F(CorpDatabaseTest, FarmsAndModelsAreReadByPositionFromTheAnswers)
{
    Fake.With([](TFakeData& Data) {
        Data.AllFarms = {{12, QStringLiteral(" Hill Station ")}, {14, QStringLiteral("Flat")}};
        Data.FarmsByUser[WindowsUserName()] = {{14, QStringLiteral("Flat")}};
        // Model 58 belongs to the other farm, so asking for farm 12 must give 57 and 59 only.
        Data.Models = {
            {57, 12, QStringLiteral("Base"), QStringLiteral("2013-03-05T14:07:00"), true, {}, {}},
            {58, 14, QStringLiteral("Other"), QStringLiteral("2013-03-05T14:07:00"), false, {}, {}},
            {59, 12, QStringLiteral("Dry"), QStringLiteral("2013-04-01T09:05:00"), false, {}, {}}};
    });
    std::vector<TDBFarm> farms;
    LoadDBFarms(farms);
    ASSERT_EQ(farms.size(), 2u);
    EXPECT_EQ(farms[0].FarmId, 12);
    EXPECT_EQ(farms[0].ListBoxText(), "Hill Station") << "texts are trimmed";
    // Emptied so that the single farm counted next can only come from the user's own list.
    farms.clear();
    LoadDBFarmsForUser(farms);
    ASSERT_EQ(farms.size(), 1u);
    EXPECT_EQ(farms[0].FarmName, "Flat");

    std::vector<TDBFarmModel> models;
    LoadDBFarmModels(12, models);
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].FarmModelId, 57);
    EXPECT_EQ(models[0].FarmId, 12);
    EXPECT_TRUE(models[0].IsCanonical);
    // The star marks the canonical model; "Dry" below has none.
    EXPECT_EQ(models[0].ListBoxText(), "05/03/2013 14:07   Base *");
    EXPECT_EQ(models[1].ListBoxText(), "01/04/2013 09:05   Dry");
    {
        // Separators as the locale writes them.
        TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        // The same record gives a new text, so the text is made at each call from the locale then
        // in force. Finnish also writes the time with a dot.
        EXPECT_EQ(models[0].ListBoxText(), "05.03.2013 14:07   Base *");
        TLocaleScope finnish(QLocale(QLocale::Finnish, QLocale::Finland));
        EXPECT_EQ(models[0].ListBoxText(), "05.03.2013 14.07   Base *");
    }
    EXPECT_EQ(DBFarmOfModel(59), 12);

    const QStringList operations = Fake.Operations();
    // Four loads make four requests, in the order of the calls; making the list box texts asks the
    // service nothing.
    EXPECT_EQ(operations,
              QStringList({"GetAllFarms", "GetFarmsForUser", "GetModelsForFarm", "GetFarmFromModel"}));
    for (const TFakeRequest& request : Fake.Requests()) {
        if (request.Operation == "GetFarmsForUser") {
            EXPECT_EQ(request.Arguments.value("Username"), WindowsUserName());
        }
    }
    // Without this the comparison of user names above would also hold for two empty texts.
    EXPECT_FALSE(WindowsUserName().isEmpty());
}

TEST_F(CorpDatabaseTest, AModelTravelsThereAndBack)
{
    const int id = NewDBModelId(12, QStringLiteral("Base"));
    ASSERT_GT(id, 0);
    TStream sent;
    // Ten letters and spaces, a zero byte and 0xFF make 12 bytes. The length is given because a
    // plain C string would end at the zero, and the two odd bytes show that the content is not
    // handled as text on its way.
    sent.WriteBytes(QByteArray("farm bytes\0\xff", 12));
    // A save that sent only from the current position would lose "farm".
    sent.SetPosition(4);
    SaveDBFarmModel(id, false, QStringLiteral("<data/>"), sent);
    TStream received;
    received.WriteBytes(QByteArray("head"));
    LoadDBModelBinary(id, received);
    // The 4 bytes already there and the 12 loaded make 16: loading writes on from the stream's
    // position and does not replace what it holds.
    EXPECT_EQ(received.Data(), QByteArray("headfarm bytes\0\xff", 16))
        << "the whole stream, written after the head";
    EXPECT_EQ(SaveDBFarmForecast(12, QStringLiteral("<data/>")), "Saved");
    Fake.With([](TFakeData& Data) { EXPECT_EQ(Data.Forecasts[12], "<data/>"); });

    // A refused model shows as the ID 0 and not as an error, so callers have to test for it.
    Fail(TFakeFailure::ZeroModelId);
    EXPECT_EQ(NewDBModelId(12, QStringLiteral("Refused")), 0);
    // An answer without bytes is an error that names the operation, and the stream must stay
    // untouched.
    Fail(TFakeFailure::NoBytes);
    TStream nothing;
    EXPECT_TRUE(ErrorOf([&] { LoadDBModelBinary(id, nothing); }).contains("GetFarmModelBinary"));
    EXPECT_EQ(nothing.Size(), 0);
}

TEST_F(CorpDatabaseTest, AFaultsTextAndAShortRecordReachTheCaller)
{
    Fake.With([](TFakeData& Data) { Data.AllFarms = {{12, QStringLiteral("Hill Station")}}; });
    Fail(TFakeFailure::Fault);
    std::vector<TDBFarm> farms;
    EXPECT_TRUE(ErrorOf([&] { LoadDBFarms(farms); }).contains("The database is closed for maintenance"));
    // A farm takes two values, its ID and its name, and this record has one. The message counts
    // records from 1, and no half-read farm may be left in the list.
    Fail(TFakeFailure::ShortRecord);
    const QString message = ErrorOf([&] { LoadDBFarms(farms); });
    EXPECT_TRUE(message.contains("GetAllFarms")) << message.toStdString();
    EXPECT_TRUE(message.contains("record 1 holds 1 values where 2 are read")) << message.toStdString();
    EXPECT_TRUE(farms.empty());
}

TEST_F(CorpDatabaseTest, TheDatesAreSentWithColonsWhateverTheLocale)
{
    // Finnish writes times with dots, so a date formatted by the locale would go out as 23.59.59.
    TLocaleScope finnish(QLocale(QLocale::Finnish, QLocale::Finland));
    const TDateTime start = EncodeDate(2012, 7, 1);
    // A day is 1 and has 86400 seconds, so 86399 of them added to the date give 23:59:59, the last
    // second of 30 June.
    const TDateTime end = EncodeDate(2013, 6, 30) + 86399.0 / 86400.0;
    std::vector<std::unique_ptr<TDBFarmEvent>> events;
    std::vector<std::unique_ptr<TDBCorpMob>> mobs;
    LoadDBFarmEvents(12, events, 0, start, end);
    LoadDBCorpMobs(12, mobs, 0, start, end);
    LoadDBFarmEvents(12, events, EncodeDate(2013, 2, 3) + 0.5, start, end);

    const std::vector<TFakeRequest> requests = Fake.Requests();
    // Three loads make six requests. The ones with the dates stand at 1, 3 and 5: events, mobs,
    // and events again.
    ASSERT_EQ(requests.size(), 6u);
    const QMap<QString, QString>& first = requests[1].Arguments;
    EXPECT_EQ(first.value("FarmId"), "12");
    EXPECT_EQ(first.value("FromChangeDateStr"), "2012-07-01 00:00:00") << "a from-change date 0 is the start";
    EXPECT_EQ(first.value("EventDateStartStr"), "2012-07-01 00:00:00");
    EXPECT_EQ(first.value("EventDateEndStr"), "2013-06-30 23:59:59");
    // Day 0 of a TDateTime is 30 December 1899. Unlike the events' load, the mobs' load does not
    // put the start date in place of 0.
    EXPECT_EQ(requests[3].Arguments.value("FromChangeDateStr"), "1899-12-30 00:00:00")
        << "mobs: sent as it is";
    // Half a day after midnight is noon.
    EXPECT_EQ(requests[5].Arguments.value("FromChangeDateStr"), "2013-02-03 12:00:00");
}

TEST_F(CorpDatabaseTest, MobAndEventRecordsTakeEveryValueByPosition)
{
    // The code is padded with spaces and the flag written in capitals, to show that neither
    // disturbs the reading.
    QStringList mob = FakeMob(QStringLiteral("M7"), QStringLiteral(" 1402 "));
    mob[5] = QStringLiteral("TRUE");
    mob[6] = QStringLiteral("Te Awa");
    mob[9] = QStringLiteral("250");
    QStringList event = FakeEvent(QStringLiteral("K1"), QStringLiteral("Insert"), QStringLiteral("M7"),
                                  QStringLiteral("Sale"), QStringLiteral("2013-05-03T00:00:00"), 40);
    // Each of these values names its own position: 12 holds "12.5", 13 holds "13.5". A field read
    // from the wrong place then shows at once which place it was. The four positions left out keep
    // what FakeEvent put there.
    for (int i = 12; i <= 31; ++i)
        if (i != 21 && i != 22 && i != 23 && i != 30)
            event[i] = QString::number(i) + QStringLiteral(".5");
    event[feTransferParty] = QStringLiteral("Works Ltd");
    event[feSplitsTo] = QStringLiteral("M9");
    event[feComments] = QStringLiteral("  one line  ");
    event[feCrutched] = QStringLiteral("1");
    Fake.With([&](TFakeData& Data) {
        Data.MobsByFarm[12] = {mob};
        Data.EventsByFarm[12] = {event};
    });
    // Numbers come with "." whatever the locale says.
    TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    std::vector<std::unique_ptr<TDBCorpMob>> mobs;
    LoadDBCorpMobs(12, mobs, 0, 0, 0);
    ASSERT_EQ(mobs.size(), 1u);
    const TDBCorpMob& m = *mobs[0];
    EXPECT_EQ(m.MobCode, "M7");
    EXPECT_EQ(m.TM1Code(), 1402);
    EXPECT_TRUE(m.MobOnAgistment);
    EXPECT_EQ(m.MobAgistedFrom, "Te Awa");
    EXPECT_EQ(m.MobTally, 250);
    EXPECT_EQ(m.MobEventDate, EncodeDate(2012, 7, 1));
    // The month code is year * 100 + month, so July 2012 is 201207.
    EXPECT_EQ(m.MonthCode(), 201207);
    EXPECT_EQ(m.MobSubCategory, "Ewes");

    std::vector<std::unique_ptr<TDBFarmEvent>> events;
    LoadDBFarmEvents(12, events, 0, 0, 0);
    ASSERT_EQ(events.size(), 1u);
    const TDBFarmEvent& e = *events[0];
    EXPECT_EQ(e.DBKey, "K1");
    EXPECT_EQ(e.ChangeType, "Insert");
    EXPECT_EQ(e.CorpMobId, 1);
    EXPECT_EQ(e.CorpMobCode, "M7");
    EXPECT_EQ(e.EventDate, EncodeDate(2013, 5, 3));
    EXPECT_EQ(e.EventAnimalCount, 40);
    EXPECT_EQ(e.TransferParty, "Works Ltd");
    // The halves tell the position read: 12 for the cost per head, 20 for the greatest weight, 18
    // for the average.
    EXPECT_EQ(e.CostPerHead, 12.5);
    EXPECT_EQ(e.MaxWeight, 20.5);
    EXPECT_EQ(e.AvgWeight, 18.5);
    EXPECT_EQ(e.Comments, "one line");
    EXPECT_TRUE(e.ShearingCrutched);
    EXPECT_EQ(e.ShearingRatePerHead, 24.5);
    EXPECT_EQ(e.VelvetTotalCost, 29.5);
    EXPECT_EQ(e.SplitsToCorpMobCode, "M9");
    EXPECT_EQ(e.SplitsAvgWeight, 31.5);
}

TEST_F(CorpDatabaseTest, ControlCharacterReferencesAreTakenOutOfTheEventsAnswer)
{
    QStringList event = FakeEvent(QStringLiteral("K1"), QStringLiteral("Insert"), QStringLiteral("M7"),
                                  QStringLiteral("Sale"), QStringLiteral("2013-05-03T00:00:00"), 40);
    // The fake adds its control references to this comment. XML 1.0 allows the characters 31 and 7
    // not even as references, while it allows the tab.
    event[feComments] = QStringLiteral("a");
    Fake.With([&](TFakeData& Data) { Data.EventsByFarm[12] = {event}; });
    Fail(TFakeFailure::ControlReferences);
    std::vector<std::unique_ptr<TDBFarmEvent>> events;
    LoadDBFarmEvents(12, events, 0, 0, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Comments, "a\ta") << "31 and 7 gone, the tab kept";
}

TEST(RemoveControlReferences, TakesOutExactlyTheUnreadableCodesAsTheServiceWritesThem)
{
    // Only the exact spelling counts: capital hex digits without leading zeros. So "&#x1F;" goes,
    // while "&#x1f;", "&#x01F;" and "&#31;" stay although they mean the same character. Tab, line
    // feed, carriage return and 0x85 are kept, and so is "&#x0;".
    const std::pair<const char*, const char*> cases[] = {
        {"a&#x1F;b&#x7;c", "abc"},
        {"&#x1;&#x8;&#xB;&#xC;&#xE;&#x7F;&#x84;&#x86;&#x9F;", ""},
        {"&#x9;&#xA;&#xD;&#x85;", "&#x9;&#xA;&#xD;&#x85;"},
        {"&#x1f;", "&#x1f;"},
        {"&#x01F;", "&#x01F;"},
        {"&#x20;&#xA0;&#x0;", "&#x20;&#xA0;&#x0;"},
        {"&#x1F;&#x1F;", ""},
        {"&#31;", "&#31;"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(RemoveControlReferences(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
}

TEST(ReplyReader, AnEmptyDocumentElementGivesNoRecords)
{
    std::vector<TDBFarm> farms;
    ReadFarms(QStringLiteral("GetAllFarms"), QStringLiteral("<Farms/>"), farms);
    // The line break and spaces between the tags must not count as a record.
    ReadFarms(QStringLiteral("GetAllFarms"), QStringLiteral("<Farms>\n  </Farms>"), farms);
    EXPECT_TRUE(farms.empty());
}

TEST(ReplyReader, AnUnreadableAnswerIsOneErrorNamingTheOperationAndKeepsWhatCameBefore)
{
    // In each answer the first record is sound and something after it is not: a date "x", a flag
    // "yes", three values instead of four, and at last a document that breaks off.
    const std::pair<const char*, const char*> cases[] = {
        {"<Models><M><a>1</a><b>2013-03-05T14:07:00</b><c>Base</c><d>true</d></M><M><a>2</a><b>x</b><c>C</"
         "c><d>0</d></M></Models>",
         "is no date"},
        {"<Models><M><a>1</a><b>2013-03-05T14:07:00</b><c>Base</c><d>true</d></M><M><a>2</a><b>2013-03-05</"
         "b><c>C</c><d>yes</d></M></Models>",
         "neither true nor false"},
        {"<Models><M><a>1</a><b>2013-03-05T14:07:00</b><c>Base</c><d>1</d></M><M><a>2</a><b>2013-03-05</"
         "b><c>C</c></M></Models>",
         "3 values where 4"},
        {"<Models><M><a>1</a><b>2013-03-05T14:07:00</b><c>Base</c><d>-1</d></M><M>", "not XML"},
    };
    for (const auto& [answer, why] : cases) {
        std::vector<TDBFarmModel> models;
        QString message;
        // Only this error type is caught. Any other would fail the test, and with no error at all
        // the message stays empty and fails the checks below.
        try {
            ReadFarmModels(QStringLiteral("GetModelsForFarm"), QString::fromLatin1(answer), 12, models);
        } catch (const ECorpServiceError& e) {
            message = e.Message();
        }
        EXPECT_TRUE(message.contains("GetModelsForFarm")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(why))) << message.toStdString();
        // The document is parsed as a whole before records are read, so for the one that breaks
        // off nothing is asked about the list. In the others the first record must have been kept,
        // with "true" and "1" both read as canonical.
        if (!message.contains("not XML")) {
            ASSERT_EQ(models.size(), 1u) << why;
            EXPECT_TRUE(models[0].IsCanonical);
        }
    }
}

TEST(ReplyReader, DatesWithoutAZoneAreTakenAsWrittenAndZonedOnesInLocalTime)
{
    const QString unzoned =
        QStringLiteral("<L><M><a>1</a><b>2013-05-03T23:30:00</b><c>A</c><d>false</d></M>"
                       "<M><a>2</a><b>2013-05-03T00:00:00.000</b><c>B</c><d>false</d></M>"
                       "<M><a>3</a><b>2013-05-03T10:00:00Z</b><c>C</c><d>false</d></M></L>");
    std::vector<TDBFarmModel> models;
    ReadFarmModels(QStringLiteral("GetModelsForFarm"), unzoned, 1, models);
    ASSERT_EQ(models.size(), 3u);
    // Half past eleven at night is 23.5 of 24 hours, added to the day as a fraction.
    EXPECT_EQ(models[0].ModelDate, EncodeDate(2013, 5, 3) + 23.5 / 24);
    EXPECT_EQ(models[1].ModelDate, EncodeDate(2013, 5, 3));
    // The expected time is worked out through the machine's own zone, so the test holds wherever
    // it runs.
    const QDateTime zoned(QDate(2013, 5, 3), QTime(10, 0), Qt::UTC);
    EXPECT_EQ(DateTimeToQt(models[2].ModelDate), zoned.toLocalTime());
}

TEST(SafeConversions, TextsThatAreNoNumbersGiveZero)
{
    // The whole text has to be a decimal integer, with spaces around it allowed: "1.5" is not cut
    // to 1, and "0x1F" is not read as 31.
    const std::pair<const char*, int> integers[] = {{"1402", 1402}, {" 7 ", 7}, {"-3", -3}, {"abc", 0},
                                                    {"", 0},        {"1.5", 0}, {"0x1F", 0}};
    for (const auto& [text, expected] : integers)
        EXPECT_EQ(SafeStrToInt(QString::fromLatin1(text)), expected) << text;
    // German would read "18,5" as a number and give "18.5" another meaning; the conversion must
    // take the dot only.
    TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    const std::pair<const char*, double> floats[] = {
        {"18.5", 18.5}, {"18,5", 0}, {"abc", 0}, {"", 0}, {"-2", -2}};
    for (const auto& [text, expected] : floats)
        EXPECT_EQ(SafeStrToFloat(QString::fromLatin1(text)), expected) << text;

    TDBCorpMob mob;
    // The code has no store of its own: it is read out of the item code text, and setting it
    // writes that text.
    mob.MobItemCode = QStringLiteral("abc");
    EXPECT_EQ(mob.TM1Code(), 0);
    mob.SetTM1Code(1302);
    EXPECT_EQ(mob.MobItemCode, "1302");
}

TEST(ReplyReader, OnlyOneIsACrutching)
{
    // Stricter than the flags of models and mobs, for which "true" counts as well.
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"true", false}, {"2", false}, {"0", false}, {"", false}};
    for (const auto& [text, expected] : cases) {
        // The date is passed empty on purpose: here that gives 0, where a model's date "x" is an
        // error.
        QStringList values = FakeEvent(QStringLiteral("K"), QStringLiteral("Insert"), QStringLiteral("M"),
                                       QStringLiteral("Shearing"), QString(), 1);
        values[feCrutched] = QString::fromLatin1(text);
        QString answer = QStringLiteral("<L><E>");
        // Every element has the same name, so only the order can tell the values apart.
        for (const QString& value : values)
            answer += QStringLiteral("<v>%1</v>").arg(value);
        answer += QStringLiteral("</E></L>");
        std::vector<std::unique_ptr<TDBFarmEvent>> events;
        ReadFarmEvents(QStringLiteral("GetCorpEvents"), answer, events);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]->ShearingCrutched, expected) << text;
        EXPECT_EQ(events[0]->EventDate, 0) << "an empty event date is none";
    }
}

} // namespace
