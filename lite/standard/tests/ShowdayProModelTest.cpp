/*
 * Runs the show-day model on a farm and checks both what it returns and what it leaves behind. A
 * run takes five slots of enterprise codes with base and modified numbers, an area, a region and
 * the visitor's details. It gives back JSON text, while the farm keeps the stock, the notes and a
 * trace of the steps taken. A run replaces the stock of the one before, so a test may run the
 * model several times but must read the farm before the next run.
 */
#include "lite/standard/ShowdayProModel.h"

#include "core/calendar/MonthCode.h"
#include "core/farm/Note.h"
#include "core/farm/Plan.h"
#include "core/tests/RecordingUserInterface.h"
#include "events/EventList.h"
#include "events/acquire/Acquire.h"
#include "events/acquire/Purchase.h"
#include "events/dispose/DisposeEvent.h"
#include "lite/standard/FarmGenerator.h"
#include "lite/standard/ShowdayResults.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

using TSlots = TShowdayProModel::TSlots;

// A slot of -1 is unused. As a modified number, -1 means that the base number stands, whereas 0 is
// a real number of head.
constexpr TSlots NoSlots = {-1, -1, -1, -1, -1};
constexpr TSlots NoNumbers = {0, 0, 0, 0, 0};
// The text that stands for a detail the visitor left out; an empty text counts the same.
const QString NotGiven = QStringLiteral("-1");

class ShowdayTest : public StandardFarm
{
protected:
    QString Run(const TSlots& Ent, const TSlots& Base, const TSlots& Modified, double Area = 100,
                int Region = 3, const QString& Name = NotGiven, const QString& Email = NotGiven,
                const QString& Phone = NotGiven)
    {
        return Model.RunModel(Farm, Ent, Base, Modified, Area, Region, Name, Email, Phone);
    }
    // Carriage returns are white space in JSON, so the text parses as it comes. A text that does
    // not parse fails the test and gives an empty object, on which later lookups find nothing;
    // ASSERT cannot be used in a function that returns a value.
    static QJsonObject Parse(const QString& Result)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(Result.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return document.object();
    }
    // The margin a run's trace shows after Marker ("GM1" or "GM2").
    static QString TraceMargin(const QString& Trace, const char* Marker)
    {
        // For a trace with " GM1 -250 " in it the capture is "-250". The spaces on both sides are
        // part of the match, and without one the result is an empty string.
        const QRegularExpression margin(QStringLiteral(" %1 (-?\\d+) ").arg(QLatin1String(Marker)));
        return margin.match(Trace).captured(1);
    }
    TPlan& Plan() { return *Farm.Plans().ActualOrPlan(); }
    TEnterprise& Enterprise(int Index) { return *Plan().Enterprises().Enterprises(Index); }
    int Opening(int Enterprise, int Mob)
    {
        // The parameter hides the method of the same name, so the method is reached through this.
        return this->Enterprise(Enterprise).Mobs().Mobs(Mob)->Events().Initial().Adult().Number();
    }
    // Each mob's opening and the numbers of its stored events, in order.
    std::vector<std::vector<std::int32_t>> Numbers(int Enterprise)
    {
        // A mob that opens with 1000 and has one sale gives the opening, the event's type and the
        // number sold. Events that neither bring in nor dispose of stock leave their type alone,
        // so a missing or misplaced event shows up as well as a wrong number.
        std::vector<std::vector<std::int32_t>> numbers;
        const TMobList& mobs = this->Enterprise(Enterprise).Mobs();
        for (int m = 0; m < mobs.Count(); ++m) {
            std::vector<std::int32_t>& mob = numbers.emplace_back();
            mob.push_back(Opening(Enterprise, m));
            for (TMobEvent* event : StoredEvents(*mobs.Mobs(m))) {
                mob.push_back(event->EventType());
                if (auto* acquire = dynamic_cast<TAcquire*>(event))
                    mob.push_back(acquire->Adult().Number());
                if (auto* dispose = dynamic_cast<TDisposeEvent*>(event))
                    mob.push_back(dispose->Sell().Number());
            }
        }
        return numbers;
    }
    // A folder that does not exist gives an empty list, so tests need not make it first.
    QStringList ArchivedFiles() { return QDir(TShowdayProModel::ArchiveFolder()).entryList(QDir::Files); }

    TRecordingUserInterface UI;
    TShowdayProModel Model;
};

} // namespace

TEST_F(ShowdayTest, TheResultIsJsonWithCarriageReturnLineEnds)
{
    const QString result = Run({0, -1, -1, -1, -1}, {1000, 0, 0, 0, 0}, {800, -1, -1, -1, -1});
    EXPECT_FALSE(result.contains(QLatin1Char('\n')));
    const QStringList lines = result.split(QLatin1Char('\r'));
    // One line each for the opening brace, pasture, cover, the single enterprise, dollars and the
    // closing brace.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "{");
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("\"pasture\": [")));
    EXPECT_TRUE(lines[2].startsWith(QLatin1String("\"cover\": [")));
    EXPECT_TRUE(lines[3].startsWith(QLatin1String(
        "\"ent0\": {\"name\": \"Ewes Lambs Store\",\"min\": 0,\"max\": 2000,\"current\": 800,")));
    EXPECT_TRUE(lines[4].startsWith(QLatin1String("\"dollars\": ")));
    EXPECT_EQ(lines[5], "}");

    const QJsonObject json = Parse(result);
    EXPECT_EQ(json.value("pasture").toArray().size(), 12);
    EXPECT_EQ(json.value("cover").toArray().size(), 13);
    const QJsonObject ent = json.value("ent0").toObject();
    EXPECT_EQ(ent.value("name").toString(), "Ewes Lambs Store");
    EXPECT_EQ(ent.value("min").toInt(), 0);
    EXPECT_EQ(ent.value("max").toInt(), 2000);
    EXPECT_EQ(ent.value("current").toInt(), 800);
    EXPECT_EQ(ent.value("demand").toArray().size(), 12);
    ASSERT_TRUE(json.contains("dollars"));
    // The text rounds the margin difference to whole dollars.
    EXPECT_NE(Farm.SHDollars(), 0);
    EXPECT_NEAR(Farm.SHDollars(), json.value("dollars").toDouble(), 0.5);
    for (const QJsonValue demand : ent.value("demand").toArray())
        EXPECT_GT(demand.toDouble(), 0);
}

TEST_F(ShowdayTest, TheRegionsGrowthAndNumbersUseAPointWhateverTheLocale)
{
    // German writes 15.0 as 15,0, which inside a JSON array would be read as two numbers.
    TLocaleScope german{QLocale(QLocale::German, QLocale::Germany)};
    const QString result = Run(NoSlots, NoNumbers, NoNumbers, 100, 3);
    EXPECT_TRUE(result.contains(QLatin1String(
        "\"pasture\": [15.0, 25.0, 48.0, 56.0, 65.0, 60.0, 48.0, 42.0, 38.0, 31.0, 22.0, 15.0],\r")))
        << result.toStdString();
    EXPECT_TRUE(Parse(result).value("pasture").isArray());
}

TEST_F(ShowdayTest, ARegionOutsideTheTableKeepsTheStandardRates)
{
    // One code below the table and one just past 26, its last.
    for (int region : {-1, 27}) {
        const QString result = Run(NoSlots, NoNumbers, NoNumbers, 100, region);
        EXPECT_TRUE(result.contains(QLatin1String(
            "\"pasture\": [18.0, 15.0, 30.0, 60.0, 65.0, 51.0, 53.0, 51.0, 46.0, 38.0, 31.0, 26.0],\r")))
            << region;
    }
}

TEST_F(ShowdayTest, UsedSlotsAreNumberedInOrder)
{
    // The second slot is unused, so the third slot's steers come out as ent1: the number in the
    // name counts used slots and is not the slot's index.
    const QJsonObject json = Parse(Run({0, -1, 9, -1, -1}, {1000, 0, 100, 0, 0}, {1000, -1, 100, -1, -1}));
    EXPECT_EQ(json.value("ent0").toObject().value("name").toString(), "Ewes Lambs Store");
    EXPECT_EQ(json.value("ent1").toObject().value("name").toString(), "Steers");
    EXPECT_FALSE(json.contains("ent2"));
}

TEST_F(ShowdayTest, AnEnterpriseWithoutBaseNumbersComesInWithTheModifiedOnes)
{
    // The pattern below is anchored at both ends, so the trace must hold this run alone.
    Farm.SetTrace(QString());
    const QJsonObject json = Parse(Run({9, -1, -1, -1, -1}, {0, 0, 0, 0, 0}, {500, -1, -1, -1, -1}));
    const QJsonObject ent = json.value("ent0").toObject();
    EXPECT_EQ(ent.value("max").toInt(), 0);
    EXPECT_EQ(ent.value("current").toInt(), 500);
    // Built after the base margin was read.
    const QRegularExpression trace(
        QStringLiteral("^SH1SH2SH2ASH2BSH3SH4 GM1 -?\\d+ SH5SE1SE1ASE2SE3SE4 GM2 -?\\d+ SH6SH7SH8SH9SH10$"));
    EXPECT_TRUE(trace.match(Farm.Trace()).hasMatch()) << Farm.Trace().toStdString();
    // The base margin is the farm's without any stock.
    const QString added = Farm.Trace();
    Farm.SetTrace(QString());
    // A run with no slots used has no stock at all, so an equal GM1 shows that the steers were not
    // yet there when the base margin was read.
    Run(NoSlots, NoNumbers, NoNumbers);
    EXPECT_EQ(TraceMargin(added, "GM1"), TraceMargin(Farm.Trace(), "GM1"));
    // The run before left the farm without enterprises, so the steers are built once more to look
    // at their events.
    Run({9, -1, -1, -1, -1}, {0, 0, 0, 0, 0}, {500, -1, -1, -1, -1});
    ASSERT_EQ(Plan().Enterprises().Count(), 1);
    // 500 steers: five times the base data.
    TMob& calves = *Enterprise(0).Mobs().Mobs(0);
    // The margin's run added the mob's own openings and closings.
    const std::vector<TMobEvent*> stored = StoredEvents(calves);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(static_cast<TAcquire*>(stored[0])->Adult().Number(), 500);
}

TEST_F(ShowdayTest, ANegativeBaseCountsAsNoneAndIsAddedWithTheModifiedNumbers)
{
    const QJsonObject json = Parse(Run({0, -1, -1, -1, -1}, {-5, 0, 0, 0, 0}, {300, -1, -1, -1, -1}));
    const QJsonObject ent = json.value("ent0").toObject();
    EXPECT_EQ(ent.value("max").toInt(), 0);
    EXPECT_EQ(ent.value("current").toInt(), 300);
    ASSERT_EQ(Plan().Enterprises().Count(), 1);
    EXPECT_EQ(Opening(0, 0), 300);

    // Negative on both sides: nothing to show and nothing made.
    const QJsonObject none = Parse(Run({0, -1, -1, -1, -1}, {-5, 0, 0, 0, 0}, {-1, -1, -1, -1, -1}));
    // The farm still held the enterprise of the run above when this one started; a count of 0
    // shows that a run clears it even when it makes nothing in its place.
    EXPECT_FALSE(none.contains("ent0"));
    EXPECT_EQ(Plan().Enterprises().Count(), 0);
}

TEST_F(ShowdayTest, TheModifiedNumberScalesTheEnterprise)
{
    struct TCase
    {
        int Modified;
        int Ewes;
    };
    // With a base of 1000, a modified number of -1 leaves the 1000 ewes as they are, 0 takes them
    // down to none and 1500 raises them by half.
    for (const TCase& c : {TCase{1000, 1000}, TCase{-1, 1000}, TCase{0, 0}, TCase{1500, 1500}}) {
        const QJsonObject json =
            Parse(Run({0, -1, -1, -1, -1}, {1000, 0, 0, 0, 0}, {c.Modified, -1, -1, -1, -1}));
        EXPECT_EQ(Opening(0, 0), c.Ewes) << c.Modified;
        EXPECT_EQ(json.value("ent0").toObject().value("current").toInt(), c.Modified < 0 ? 1000 : c.Modified);
    }
}

// The modified numbers are set on mobs the base margin has run: the
// system's own events of that run (losses to tailing are deaths too) must
// not take part in the scaling.
TEST_F(ShowdayTest, ModifiedNumbersEqualTheEnterpriseBuiltAtThem)
{
    for (int index = 0; index < TFarmGenerator::StandardEnterpriseCount; ++index) {
        const int base = TFarmGenerator::StandardBaseCount(index);
        // Half and one and a half times the base, in whole numbers: a base of 1000 gives 500 and
        // 1500. Both a cut and a rise are tried, since each scales the stored events in its own
        // direction.
        for (const int modified : {base / 2, base * 3 / 2}) {
            Run({index, -1, -1, -1, -1}, {base, 0, 0, 0, 0}, {modified, -1, -1, -1, -1});
            // Numbers returns a copy, which is needed because the next run rebuilds the enterprise
            // it was read from.
            const auto scaled = Numbers(0);
            Run({index, -1, -1, -1, -1}, {modified, 0, 0, 0, 0}, {-1, -1, -1, -1, -1});
            EXPECT_EQ(scaled, Numbers(0)) << index << " at " << modified;
        }
    }
}

TEST_F(ShowdayTest, TheAreaScalesTheBlock)
{
    struct TCase
    {
        double Area;
        float Block;
    };
    // An area of 0 is taken as given and shrinks the block to nothing, while a negative one leaves
    // the standard 100 ha. The 15 paddocks share the block evenly, so 250 ha makes each about
    // 16.67 ha.
    for (const TCase& c : {TCase{250, 250}, TCase{-3, 100}, TCase{0, 0}}) {
        Run(NoSlots, NoNumbers, NoNumbers, c.Area);
        TBlock& block = *Plan().Blocks().Blocks(0);
        EXPECT_NEAR(block.Area(), c.Block, 0.01) << c.Area;
        ASSERT_EQ(block.Paddocks().Count(), 15);
        for (int i = 0; i < block.Paddocks().Count(); ++i)
            EXPECT_NEAR(block.Paddocks().Paddock(i)->Area(), c.Block / block.Paddocks().Count(), 0.01);
    }
}

TEST_F(ShowdayTest, DemandIsPerHectareOfTheAreaAndPer100HaWithoutOne)
{
    for (const double area : {250.0, 0.0}) {
        const QJsonObject json =
            Parse(Run({0, -1, -1, -1, -1}, {1000, 0, 0, 0, 0}, {-1, -1, -1, -1, -1}, area));
        const QJsonArray demand = json.value("ent0").toObject().value("demand").toArray();
        ASSERT_EQ(demand.size(), 12);
        int code = 201207;
        for (const QJsonValue value : demand) {
            // An area of 0 cannot be divided by, so the demand is then given per hectare of 100
            // ha.
            const double perHa = EnterpriseDailyDemand(Enterprise(0), code) / (area > 0 ? area : 100);
            EXPECT_GT(perHa, 0) << area << " " << code;
            // The text has one decimal, and rounding to it moves a value by at most 0.05.
            EXPECT_NEAR(value.toDouble(), perHa, 0.05) << area << " " << code;
            // Adding 1 would turn 201212 into 201213, which is no month.
            code = NextMonthCode(code);
        }
    }
}

TEST_F(ShowdayTest, ScaleBlockScalesPaddocksCropsAndNitrogen)
{
    TFarmGenerator().FillStandardFarm(Farm);
    TBlock& block = *Plan().Blocks().Blocks(0);
    TCrop& crop = *block.Crops().AddItem();
    crop.SetMapPos1(20);
    crop.SetArea(30);
    TNitrogen& nitrogen = *block.Nitrogen().AddItem();
    nitrogen.SetArea(40);
    // The factor of 2.5 takes the block from 100 to 250 ha. The crop's map position is scaled
    // along with its area, from 20 to 50, so that the crop keeps its place in the larger block.
    TShowdayProModel::ScaleBlock(block, 2.5f);
    EXPECT_FLOAT_EQ(block.Area(), 250);
    EXPECT_FLOAT_EQ(crop.MapPos1(), 50);
    EXPECT_FLOAT_EQ(crop.Area(), 75);
    EXPECT_FLOAT_EQ(nitrogen.Area(), 100);
}

TEST_F(ShowdayTest, DetailsNotGivenAddNoNotesAndSaveNothing)
{
    // Three ways of leaving a detail out: -1 with spaces around it, an empty text and the plain
    // -1.
    Run({0, -1, -1, -1, -1}, {1000, 0, 0, 0, 0}, {1000, -1, -1, -1, -1}, 100, 3, QStringLiteral(" -1 "),
        QString(), NotGiven);
    EXPECT_EQ(Farm.Notes().Count(), 0);
    EXPECT_TRUE(ArchivedFiles().isEmpty());
    EXPECT_TRUE(UI.Messages().empty());
}

TEST_F(ShowdayTest, ALocalTestKeepsItsDetailsInNotesWithoutAnArchive)
{
    const QString result = Run({0, -1, -1, -1, -1}, {1000, 0, 0, 0, 0}, {800, -1, -1, -1, -1}, 100, 3,
                               QStringLiteral("LOCAL_TEST"), QString(), QString());
    // The first note holds the result just as returned, the second the inputs of the run. This
    // name keeps the notes but writes no file.
    ASSERT_EQ(Farm.Notes().Count(), 2);
    EXPECT_EQ(Farm.Notes().Notes(0)->Content(), result);
    EXPECT_EQ(Farm.Notes().Notes(1)->Content(), "0 Breeding Ewes - Lambs Store\rBase: 1000Modified: 800\r"
                                                "Area: 100.0\rRegion: 3 Waikato (dairy)\rName: LOCAL_TEST\r"
                                                "Email: \rPhone: \r");
    EXPECT_TRUE(ArchivedFiles().isEmpty());
}

TEST_F(ShowdayTest, AVisitorsFarmIsArchivedInTheArchiveFolder)
{
    // The default folder has to be checked before the setting below replaces it.
    EXPECT_EQ(TShowdayProModel::ArchiveFolder(), QDir(RuveloPersist().AsString(QStringLiteral("DataDir")))
                                                     .filePath(QStringLiteral("Showday Archive")));
    const QString folder = Settings.Root() + QStringLiteral("/archive");
    RuveloPersist().SetAsString(QStringLiteral("ShowdayArchiveDir"), folder);
    // A date counts days, so the time is added as a fraction of 86,400 seconds. 13:04:05.25
    // becomes 130405250 in the file's name, the last three digits being milliseconds.
    Clock.Set(EncodeDate(2012, 10, 3) + (13 * 3600 + 4 * 60 + 5.25) / 86400.0);
    Run(NoSlots, NoNumbers, NoNumbers, 100, 3, QStringLiteral("Ann"), QStringLiteral("ann@example.com"));
    EXPECT_EQ(ArchivedFiles(), QStringList{"20121003130405250.tvn"});
    EXPECT_EQ(Farm.Notes().Count(), 2);
    EXPECT_TRUE(UI.Messages().empty());
}

TEST_F(ShowdayTest, AFailedArchiveIsReportedAndTheResultKept)
{
    // A file where the folder should be.
    const QString blocker = Settings.Root() + QStringLiteral("/blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    RuveloPersist().SetAsString(QStringLiteral("ShowdayArchiveDir"), blocker + QStringLiteral("/archive"));
    const QString result =
        Run({0, -1, -1, -1, -1}, {1000, 0, 0, 0, 0}, {800, -1, -1, -1, -1}, 100, 3, QStringLiteral("Ann"));
    // One error and no more, naming the path that failed. The checks after it show that the run
    // still went on to its last step and kept its result and notes.
    ASSERT_EQ(UI.Entries.size(), 1u);
    EXPECT_EQ(UI.Entries[0].Kind, mkError);
    EXPECT_TRUE(UI.Entries[0].Text.contains(blocker));
    EXPECT_TRUE(Parse(result).contains("ent0"));
    EXPECT_EQ(Farm.Notes().Count(), 2);
    EXPECT_TRUE(Farm.Trace().endsWith(QLatin1String("SH10")));
}

TEST_F(ShowdayTest, TheBuildCannotBeUndone)
{
    Farm.SetName(QStringLiteral("Before"));
    Farm.SaveSnapshot();
    const TDateTime before = Clock.Value();
    // The snapshot and the run need different times, or going back to before would not separate
    // them.
    Clock.AdvanceSeconds(1);
    Run({0, -1, -1, -1, -1}, {1000, 0, 0, 0, 0}, {800, -1, -1, -1, -1});
    Farm.Undo(before);
    // The snapshot was taken under the name Before. That the name and the 800 ewes of the run stay
    // shows that undo cannot reach behind a run.
    EXPECT_EQ(Farm.Name(), "Farm");
    EXPECT_EQ(Plan().Enterprises().Count(), 1);
    EXPECT_EQ(Opening(0, 0), 800);
}

TEST_F(ShowdayTest, TwoRunsGiveTheSameText)
{
    // The fourth slot has no base, so its enterprise is added with the modified numbers while the
    // first two are scaled. Both ways of building are thus repeated in the second run.
    const TSlots ent = {0, 2, -1, 12, -1};
    const TSlots base = {1000, 100, 0, 0, 0};
    const TSlots modified = {600, 150, -1, 80, -1};
    const QString first = Run(ent, base, modified, 420, 12);
    const QString second = Run(ent, base, modified, 420, 12);
    EXPECT_EQ(first, second);
    // Three and not six: the second run started from the farm the first had filled, and nothing
    // was carried over.
    EXPECT_EQ(Plan().Enterprises().Count(), 3);
}

TEST(ShowdayNames, RegionsAndEnterprisesAreNamedByCode)
{
    EXPECT_EQ(TShowdayProModel::GetRegionName(3), "3 Waikato (dairy)");
    EXPECT_EQ(TShowdayProModel::GetRegionName(26), "26 Southland (northern)");
    EXPECT_EQ(TShowdayProModel::GetRegionName(27), "27 ?");
    EXPECT_EQ(TShowdayProModel::GetRegionName(-1), "-1 ?");
    // Twelve fields of three digits, one for each month. A code outside the table gives an empty
    // text here, but a question mark as a region's name.
    EXPECT_EQ(TShowdayProModel::GetRegionPGR(24), "000,000,012,020,018,014,012,007,006,004,001,000");
    EXPECT_TRUE(TShowdayProModel::GetRegionPGR(27).isEmpty());
    EXPECT_EQ(TShowdayProModel::GetEnterpriseName(0), "0 Breeding Ewes - Lambs Store");
    EXPECT_EQ(TShowdayProModel::GetEnterpriseName(9), "9 Steers - Weaners to 2 year old");
    EXPECT_EQ(TShowdayProModel::GetEnterpriseName(15), "15 ");
    EXPECT_EQ(TShowdayProModel::GetEnterpriseShortName(13), "Dairy Yearlings");
    EXPECT_TRUE(TShowdayProModel::GetEnterpriseShortName(-1).isEmpty());
}

TEST(ShowdayInput, TypedTextThatIsNoNumberIsQuotedAndReadsZero)
{
    // The functions below are not handed this object; it catches their messages by existing, so it
    // must be made before them.
    TRecordingUserInterface ui;
    TLocaleScope locale{QLocale(QLocale::English, QLocale::NewZealand)};
    EXPECT_EQ(TShowdayProModel::TypedNumber(QStringLiteral("250")), 250);
    EXPECT_DOUBLE_EQ(TShowdayProModel::TypedArea(QStringLiteral("12.5")), 12.5);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(TShowdayProModel::TypedNumber(QStringLiteral("lots")), 0);
    // The whole text has to be a number: 12 ha is refused and reads 0, not 12.
    EXPECT_EQ(TShowdayProModel::TypedArea(QStringLiteral("12 ha")), 0);
    EXPECT_EQ(ui.Messages(),
              (std::vector<QString>{"\"lots\" is not a valid number", "\"12 ha\" is not a valid number"}));
}
