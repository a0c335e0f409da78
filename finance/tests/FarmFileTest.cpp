/*
 * Checks how whole farms are saved and loaded, for the layouts of three save modes and for older
 * versions from 6300 on. Farms made by the program are written, read and written again, while
 * TFarmImage composes files of a chosen version for what the program no longer writes. Loading
 * goes through TFarm for a single farm and through TFarmData where the list of open farms matters.
 * The version being read is a global, ReadingFileVersion, so many tests check that it is back at
 * the current version after a success or a refusal. The rest covers refusals and their messages,
 * group files, failed saves and damaged bytes.
 */
#include "core/app/ProgramVersion.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/Contact.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Note.h"
#include "core/farm/Plan.h"
#include "core/farm/Target.h"
#include "core/prices/ContractLists.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/FileSizeLimit.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "core/tests/TestObjects.h"
#include "events/BirthSpread.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "finance/DairyShare.h"
#include "finance/Expenses.h"
#include "finance/MilkContracts.h"
#include "finance/Price.h"
#include "finance/TaxYears.h"
#include "finance/tests/FarmImages.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/SupplementList.h"
#include "pasture/Utilisation.h"
#include "pasture/periods/FarmPeriodList.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The first offset at which two byte images differ; -1 when they are equal.
qsizetype FirstDifference(const QByteArray& A, const QByteArray& B)
{
    for (qsizetype i = 0; i < std::min(A.size(), B.size()); ++i)
        if (A[i] != B[i])
            return i;
    // Images that agree as far as the shorter one goes differ where it ends: lengths 10 and 12
    // give 10.
    return A.size() == B.size() ? -1 : std::min(A.size(), B.size());
}

// The change timer of the data root, fired by hand.
class TManualTimer : public IChangeTimer
{
public:
    // The callback is dropped, so no timed work runs while a test looks at the root.
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

// Settings is made with its default edition, under which the program acts as the Lite edition and
// refuses Pro files. A test that needs the full edition makes a second TTempSettings with rvxPro
// for as long as it needs it.
class FarmFile : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TRecordingUserInterface Ui;

    QString Path(const QString& Name) const { return Settings.Root() + QLatin1Char('/') + Name; }

    // The ASSERT macros return from the function they stand in, so this must return void. A
    // failure here is recorded but does not stop the calling test.
    static void WriteFile(const QString& FileName, const QByteArray& Bytes)
    {
        QFile file(FileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(Bytes), Bytes.size());
    }

    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray ReadFile(const QString& FileName)
    {
        QFile file(FileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The save mode holds only while this function runs. The farm is not const because writing can
    // change it: empty supplements are purged on the way.
    static TStream Written(TFarm& Farm, TSaveMode Mode = smCurrent)
    {
        TSaveModeScope scope(Mode);
        TStream stream;
        Farm.WriteStream(stream);
        return stream;
    }

    // Reads Bytes into Farm and tells whether the whole image was read.
    static bool ReadAll(TFarm& Farm, const QByteArray& Bytes)
    {
        TStream stream(Bytes);
        Farm.ReadStream(stream);
        // Bytes left over count as a failure too: they would mean that the reader and the file
        // disagree about some row.
        return stream.AtEnd();
    }

    // The message of the file-format error that reading Bytes raises; empty
    // when none is raised.
    static QString Refusal(const QByteArray& Bytes)
    {
        TFarm farm;
        try {
            ReadAll(farm, Bytes);
        } catch (const EFileFormatError& error) {
            // A refusal in mid-file must still put the global version back and clear the farm's
            // loading state, or the next file would be read by the wrong rules.
            EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
            EXPECT_FALSE(farm.Loading());
            return error.Message();
        }
        return QString();
    }

    // Built on the idle timer, and without any farm.
    static std::unique_ptr<TFarmData> NewRoot()
    {
        return std::make_unique<TFarmData>(std::make_unique<TManualTimer>());
    }
};

TEST_F(FarmFile, NewFarmRoundTripsInEverySaveMode)
{
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        for (bool twoScenarios : {false, true}) {
            SCOPED_TRACE(testing::Message() << "save mode " << mode << ", two scenarios " << twoScenarios);
            TFarm farm;
            MakeNewFarm(farm, twoScenarios);
            // This image is not compared with the next one, because the first reading moves the
            // schedules' display months. The second image is settled, and a third must equal it.
            const TStream first = Written(farm, mode);

            TFarm read;
            ASSERT_TRUE(ReadAll(read, first.Data()));
            EXPECT_EQ(read.Plans().Count(), twoScenarios ? 2 : 1);
            const TStream second = Written(read, mode);
            // A schedule read shows the farm's months, not those it was made
            // with: its display moves once.
            ASSERT_EQ(read.Schedules().Count(), twoScenarios ? 2 : 1);
            // A farm with two scenarios has an automatic schedule in first place and one more. A
            // farm with one scenario has a single schedule that is not automatic.
            EXPECT_EQ(read.Schedules().Prices(0)->Auto(), twoScenarios);
            for (int i = 0; i < read.Schedules().Count(); ++i)
                EXPECT_EQ(read.Schedules().Prices(i)->PriceCal().Display().Start1Code(),
                          read.OwnCalendar()->Display().Start1Code());
            TFarm again;
            ASSERT_TRUE(ReadAll(again, second.Data()));
            EXPECT_EQ(FirstDifference(Written(again, mode).Data(), second.Data()), -1);
        }
    }
}

TEST_F(FarmFile, SavedFileLoadsAndSavesByteForByte)
{
    for (bool twoScenarios : {false, true}) {
        TFarm farm;
        MakeNewFarm(farm, twoScenarios);
        // The qualified name calls the SetName of the base class, whatever TFarm itself declares
        // under that name.
        farm.TFarmObject::SetName(QStringLiteral("Hill"));
        const QString file = Path(QStringLiteral("Hill.rvl"));
        farm.SaveToFile(file);
        TFarm read;
        read.LoadFromFile(file);
        // The first load and save settle the file, as the display months of the schedules may
        // move. From then on loading and saving must not alter a byte.
        read.SaveToFile(file);
        const QByteArray settled = ReadFile(file);
        TFarm again;
        again.LoadFromFile(file);
        // Loading alone does not leave the farm marked as changed.
        EXPECT_TRUE(again.Saved());
        again.SaveToFile(file);
        EXPECT_EQ(FirstDifference(ReadFile(file), settled), -1) << "two scenarios " << twoScenarios;
    }
}

// A farm with content in every row that a save mode writes or leaves out.
class FarmRows : public FarmFile
{
protected:
    // ExpectedRows repeats several of these values as literals, among them farm class 3, price
    // region 1, the dairy region and the file names. A value changed here must be changed there as
    // well.
    FarmRows()
    {
        MakeNewFarm(Farm, true);
        Farm.SetFarmClass(3);
        Farm.SetPriceRegion(1);
        Farm.SetDairyRegion(drWaikato);
        Farm.SetHideMinCover(true);
        Farm.SetTerrain(dtRolling);
        Farm.SetFileName(QStringLiteral("Hill.rvl"));
        Farm.SetFileNameWithPath(QStringLiteral("/farms/Hill.rvl"));
        Farm.SetScenarioName(QStringLiteral("Dry year"));
        Farm.SetSavedBy(QStringLiteral("6.4.6.01"));
        Farm.Corp().SetFarmID(77);
        Farm.Expenses().AddDefaultExpenses();
        Farm.DairyShares().AddDefaultScheme();
        Farm.BirthSpreads().AddDefaultSpread();
        Farm.MilkContracts1().AddDefaultContracts();
        Farm.Schedules().EnsureAutoPriceExists();
    }

    // The rows of Part order as this program writes them in Mode, each by
    // its own writer.
    TStream ExpectedRows(TSaveMode Mode)
    {
        // The scope covers the nested writers too, since some of them, such as the expenses, also
        // write differently in each mode.
        TSaveModeScope scope(Mode);
        TStream s;
        // Each mode writes the number of its layout, not that of the program.
        s.WriteInt16(Mode == sm6371 ? 6371 : (Mode == sm645 ? 6405 : 6406));
        for (int b : {0xA9, 0, 0x52, 0, 0x55, 0, 0x56, 0, 0x45, 0, 0x4C, 0})
            s.WriteByte(static_cast<std::uint8_t>(b));
        // The file code by which the Lite edition knows its own files, followed by a reserved
        // zero.
        s.WriteInt32(42);
        s.WriteInt32(0);
        s.WriteString(Farm.SavedBy());
        s.WriteInt32(Farm.UniqueID());
        Farm.OwnCalendar()->WriteStream(s);
        // Farm class and price region, as the constructor set them.
        s.WriteInt32(3);
        s.WriteInt32(1);
        Farm.Contracts().WriteStream(s);
        Farm.Utilisations().WriteStream(s);
        // Four records belong to the farm only in the 6371 layout: expenses and dairy shares here,
        // birth spreads and milk contracts further down. Each has its fixed place between the
        // other rows, so the order of these calls is the layout itself.
        if (Mode == sm6371) {
            Farm.Expenses().WriteStream(s);
            Farm.DairyShares().WriteStream(s);
        }
        Farm.General().WriteStream(s);
        Farm.Pastures().WriteStream(s);
        Farm.Schedules().WriteStream(s);
        Farm.Feeds().WriteStream(s);
        Farm.DressingOut().WriteStream(s);
        if (Mode == sm6371)
            Farm.BirthSpreads().WriteStream(s);
        Farm.Plans().WriteStream(s);
        Farm.Target().WriteStream(s);
        Farm.Notes().WriteStream(s);
        Farm.Prices().WriteStream(s);
        Farm.TaxYears().WriteStream(s);
        if (Mode == sm6371)
            Farm.MilkContracts1().WriteStream(s);
        Farm.Exclusions().WriteStream(s);
        Farm.Contacts().WriteStream(s);
        s.WriteByte(drWaikato);
        s.WriteBoolean(true);
        s.WriteInt16(0);
        s.WriteInt32(0);
        s.WriteByte(dtRolling);
        s.WriteString(QStringLiteral("Hill.rvl"));
        s.WriteString(QStringLiteral("/farms/Hill.rvl"));
        // Rows that only the later layouts have stand at the end, so a 6371 image stops after the
        // two file names.
        if (Mode != sm6371) {
            s.WriteString(QStringLiteral("Dry year"));
            Farm.Corp().WriteStream(s);
        }
        return s;
    }

    TFarm Farm;
};

TEST_F(FarmRows, EachSaveModeWritesItsRowsInOrder)
{
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        const TStream written = Written(Farm, mode);
        EXPECT_EQ(FirstDifference(written.Data(), ExpectedRows(mode).Data()), -1) << "save mode " << mode;
    }
    // Numbers are stored low byte first: 0xE3, 0x18 is 0x18E3, which is 6371. The head takes 2
    // bytes for the version, 12 for the mark and 4 each for the file code and the reserved number,
    // 22 in all.
    const std::vector<int> head = BytesOf(Written(Farm, sm6371));
    const std::vector<int> expected{0xE3, 0x18, 0xA9, 0,  0x52, 0, 0x55, 0, 0x56, 0, 0x45,
                                    0,    0x4C, 0,    42, 0,    0, 0,    0, 0,    0, 0};
    EXPECT_EQ(std::vector<int>(head.begin(), head.begin() + 22), expected)
        << "6371, mark, file code 42, reserved 0";
    // The versions 6405 and 6406 are 0x1905 and 0x1906, so the first byte is enough to tell them
    // apart.
    EXPECT_EQ(BytesOf(Written(Farm, sm645))[0], 0x05) << "6405";
    EXPECT_EQ(BytesOf(Written(Farm))[0], 0x06) << "6406";
}

TEST_F(FarmRows, A6371FileReadsBackItsFarmLevelRecords)
{
    // Read outside any save mode: the version number in the file alone decides which rows the
    // reader expects.
    TFarm read;
    ASSERT_TRUE(ReadAll(read, Written(Farm, sm6371).Data()));
    EXPECT_EQ(read.Expenses().Count(), 1);
    EXPECT_EQ(read.DairyShares().Count(), 1);
    EXPECT_EQ(read.DairyShares().Shares(0)->Name(), QStringLiteral("No Sharing"));
    EXPECT_EQ(read.BirthSpreads().Count(), 1);
    EXPECT_EQ(read.MilkContracts1().Count(), 0) << "read, then cleared";
    // The 6371 layout has no row for the scenario name or the corporate record, so both keep the
    // values of a new farm.
    EXPECT_EQ(read.ScenarioName(), QString());
    EXPECT_EQ(read.Corp().FarmID(), 0);
    EXPECT_EQ(read.Terrain(), dtRolling);
    EXPECT_EQ(read.FarmClass(), 3);

    // The same farm through the 6405 layout: now the farm-level records are missing and the
    // scenario name and farm number come through.
    TFarm current;
    ASSERT_TRUE(ReadAll(current, Written(Farm, sm645).Data()));
    EXPECT_EQ(current.Expenses().Count(), 0) << "not a row of 6405 files";
    EXPECT_EQ(current.DairyShares().Count(), 1) << "the default scheme";
    EXPECT_EQ(current.ScenarioName(), QStringLiteral("Dry year"));
    EXPECT_EQ(current.Corp().FarmID(), 77);
}

TEST_F(FarmRows, SavingNamesTheProgramAndMarksTheFarmSaved)
{
    const struct
    {
        TSaveMode Mode;
        QString Suffix;
    } cases[] = {
        {smCurrent, QString()}, {sm645, QStringLiteral("(6.4.5)")}, {sm6371, QStringLiteral("(71)")}};
    for (const auto& c : cases) {
        // Each round needs an unsaved farm, so that Saved() afterwards is the doing of SaveToFile.
        Farm.SetFarmClass(Farm.FarmClass() + 1);
        ASSERT_FALSE(Farm.Saved());
        const QString file = Path(QStringLiteral("Hill.rvl"));
        {
            // The mode ends with this block, so the file is loaded again without it.
            TSaveModeScope scope(c.Mode);
            Farm.SaveToFile(file);
        }
        EXPECT_TRUE(Farm.Saved());
        // Saving replaces the name of the program that saved the farm before. The suffix tells
        // which older layout was chosen.
        EXPECT_EQ(Farm.SavedBy(), ProgramVersionText() + c.Suffix);

        TFarm read;
        read.LoadFromFile(file);
        EXPECT_TRUE(read.Saved());
        EXPECT_EQ(read.SavedBy(), Farm.SavedBy());
        // Two names are kept: the bare file name and the one with its folder.
        EXPECT_EQ(read.FileName(), QStringLiteral("Hill.rvl"));
        EXPECT_EQ(read.FileNameWithPath(), file);
    }
}

TEST_F(FarmFile, RefusesVersionsItCannotRead)
{
    const QString tavinell3 = QStringLiteral(
        "This file cannot be opened as it was created by Tavinell 3 or earlier. (You can use Tavinell 4 to "
        "convert it into a useable format.)");
    // The full edition reads a version-4 file: the mark of a current file
    // then stands where its first text's length is.
    const QString tavinell4 =
        QStringLiteral("The file is damaged: a text of 169 characters stands in a field of 12.");
    const QString early5 = QStringLiteral(
        "This file cannot be opened as it was created by an early pre-release version of Tavinell 5.");
    const QString newer =
        QStringLiteral("You will need to upgrade to a newer version in order to open this file "
                       "- try \"Check for Updates\" in the Help menu.");
    // A version-4 file carries no file code: the Lite edition refuses it as
    // a file of the full edition before looking at its version.
    const QString lite = QStringLiteral("Ruvelo Lite cannot open Ruvelo Pro files.");
    // The versions stand on both sides of each limit: up to 3999, 4000 to 4999, 5000 to 5069, and
    // from 6407 on. In the Lite edition the oldest, the early and the newer versions get their own
    // message, so these are refused before the edition is looked at; only version 4 gets there.
    const struct
    {
        std::int16_t Version;
        QString Message;
        QString ProMessage;
    } cases[] = {{-1, tavinell3, tavinell3}, {0, tavinell3, tavinell3}, {3999, tavinell3, tavinell3},
                 {4000, lite, tavinell4},    {4999, lite, tavinell4},   {5000, early5, early5},
                 {5069, early5, early5},     {6407, newer, newer},      {32767, newer, newer}};
    // Replaces just the first two bytes, low byte first, so the rest of the image stays that of a
    // current file.
    const auto withVersion = [](std::int16_t Version) {
        QByteArray bytes = TFarmImage{}.Build().Data();
        bytes[0] = static_cast<char>(Version & 0xFF);
        bytes[1] = static_cast<char>((Version >> 8) & 0xFF);
        return bytes;
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(withVersion(c.Version)), c.Message) << "version " << c.Version;
    EXPECT_EQ(Refusal(TFarmImage{}.Build().Data()), QString()) << "6406 is read";

    // From here to the end of the test the program acts as the full edition.
    TTempSettings pro(rvxPro);
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(withVersion(c.Version)), c.ProMessage) << "version " << c.Version << " in Pro";
}

TEST_F(FarmFile, RefusesTheFilesOfAnotherEdition)
{
    // The file code names the edition: 0 is a Pro file and 17 a Dairy file, while an image left as
    // it is made counts as a Lite file.
    TFarmImage pro;
    pro.FileCode = 0;
    EXPECT_EQ(Refusal(pro.Build().Data()), QStringLiteral("Ruvelo Lite cannot open Ruvelo Pro files."));
    TFarmImage old;
    old.Version = 6305;
    EXPECT_EQ(Refusal(old.Build().Data()), QStringLiteral("Ruvelo Lite cannot open Ruvelo Pro files."))
        << "files before 6306 carry no file code: they are Pro files";
    TFarmImage dairy;
    dairy.FileCode = 17;
    EXPECT_EQ(Refusal(dairy.Build().Data()), QStringLiteral("Ruvelo Lite cannot open Ruvelo Dairy files."));

    // Under the full edition the roles change: the Lite file is refused, and the 6305 file without
    // a code is read to the end.
    TTempSettings proSettings(rvxPro);
    EXPECT_EQ(Refusal(TFarmImage{}.Build().Data()),
              QStringLiteral("Ruvelo Pro cannot open Ruvelo Lite files."));
    EXPECT_EQ(Refusal(old.Build().Data()), QString());
}

TEST_F(FarmFile, HeadsOf6306To6309CarryNoMark)
{
    // Runs one version past those of the test's name, since 6310 is the first whose head carries
    // the mark.
    for (std::int16_t version = 6306; version <= 6310; ++version) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        TFarmImage image;
        image.Version = version;
        image.FarmClass = 6;
        image.PriceRegion = 1;
        image.DairyRegion = drCanterbury;
        image.HideMinCover = true;
        const TStream bytes = image.Build();
        // The byte right after the version: the file code itself up to 6309, the first byte of the
        // mark from 6310. Without the cast, 0xA9 could come out negative where char is signed.
        EXPECT_EQ(static_cast<unsigned char>(bytes.Data()[2]), version > 6309 ? 0xA9 : 42);
        TFarm farm;
        ASSERT_TRUE(ReadAll(farm, bytes.Data()));
        EXPECT_EQ(farm.FarmClass(), 6);
        EXPECT_EQ(farm.PriceRegion(), 1);
        EXPECT_EQ(farm.DairyRegion(), drCanterbury);
        EXPECT_TRUE(farm.HideMinCover());
        // These versions have no row for the terrain, so it stays at the value of a new farm.
        EXPECT_EQ(farm.Terrain(), dtFlat);
        EXPECT_EQ(farm.UniqueID(), 4321);
        EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
    }
}

TEST_F(FarmFile, ReadsTheFarmRowsOfEveryLayout)
{
    // Each version at which a row of the farm record comes or goes, and the
    // one before it.
    const std::int16_t versions[] = {6300, 6301, 6302, 6303, 6304, 6305, 6306, 6307, 6309, 6310, 6312, 6313,
                                     6320, 6321, 6324, 6325, 6335, 6336, 6337, 6338, 6343, 6344, 6349, 6350,
                                     6353, 6354, 6371, 6372, 6377, 6378, 6383, 6384, 6404, 6405, 6406};
    // The image gets the same values for each version, and the checks below tell from which
    // version on they arrive. A value that a version does not store must leave the farm with its
    // default, or with what is derived from other rows.
    for (const std::int16_t version : versions) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        // Files before 6306 carry no file code: only the full edition reads them.
        std::optional<TTempSettings> pro;
        // Filled only for the versions that need it and destroyed at the end of the round, so the
        // next version starts in the Lite edition again.
        if (version < 6306)
            pro.emplace(rvxPro);
        TFarmImage image;
        image.Version = version;
        image.FileCode = version < 6306 ? 0 : 42;
        image.FarmClass = 4;
        image.PriceRegion = 1;
        image.DairyRegion = drNorthland;
        image.HideMinCover = true;
        image.Terrain = dtSteep;
        image.NPrice = 2.75f;
        image.Plans = {TPlanImage{QStringLiteral("Plan"), false, true},
                       TPlanImage{QStringLiteral("Actual"), true, false}};
        TFarm farm;
        // A row read too early or left out would shift everything after it, so reaching the exact
        // end is the main check here.
        ASSERT_TRUE(ReadAll(farm, image.Build().Data())) << "every byte read";
        EXPECT_EQ(farm.FarmClass(), 4);
        EXPECT_EQ(farm.PriceRegion(), version >= 6305 ? 1 : 0) << "before 6305: from farm class 4";
        // Below 6302 the farm has no local prices of its own in the file, so a newly made
        // TLocalPrices gives the expected value.
        EXPECT_EQ(farm.Prices().NPrice(), version >= 6302 ? 2.75f : TLocalPrices().NPrice());
        EXPECT_EQ(farm.DairyRegion(), version >= 6306 ? drNorthland : drUnassigned);
        EXPECT_EQ(farm.HideMinCover(), version >= 6306);
        EXPECT_EQ(farm.Terrain(), version >= 6344 ? dtSteep : dtFlat);
        EXPECT_EQ(farm.FileName(), version >= 6350 ? QStringLiteral("Stored.rvl") : QString());
        // The number is stored from 6303 on. For older files the farm must have some other number,
        // so the two conditions are compared instead of the numbers.
        EXPECT_EQ(farm.UniqueID() == 4321, version > 6302);
        EXPECT_TRUE(farm.IsRuvelo());
        EXPECT_TRUE(farm.Schedules().Prices(0)->Auto());
        // Files without these rows get default records: two utilisations before 6336 and seven tax
        // years before 6309. The image writes empty lists where the rows exist, hence the zeros.
        EXPECT_EQ(farm.Utilisations().Count(), version >= 6336 ? 0 : 2);
        EXPECT_EQ(farm.TaxYears().Count(), version >= 6309 ? 0 : 7);
        EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
    }
}

TEST_F(FarmFile, OlderFilesGetTheRecordsTheyLack)
{
    TFarmImage image;
    image.Version = 6306;
    TFarm farm;
    ASSERT_TRUE(ReadAll(farm, image.Build().Data()));
    ASSERT_EQ(farm.Utilisations().Count(), 2);
    EXPECT_EQ(farm.Utilisations().Utilisation(0)->Name(), QStringLiteral("100%"));
    EXPECT_EQ(farm.Utilisations().Utilisation(1)->Name(), QStringLiteral("Dairy Default"));
    ASSERT_EQ(farm.DairyShares().Count(), 1);
    EXPECT_EQ(farm.DairyShares().Shares(0)->Name(), QStringLiteral("No Sharing"));
    // One record for each default year, first and last included, which is why 1 is added.
    EXPECT_EQ(farm.TaxYears().Count(), TTaxYearList::LastDefaultYear - TTaxYearList::FirstDefaultYear + 1);
    EXPECT_EQ(farm.Prices().NPrice(), 1.5f);

    // The lists of the image are empty, so a count of 0 shows that no default years are added once
    // the file has a row for them.
    image.Version = 6309;
    TFarm later;
    ASSERT_TRUE(ReadAll(later, image.Build().Data()));
    EXPECT_EQ(later.TaxYears().Count(), 0) << "a 6309 file holds its tax years";
}

TEST_F(FarmFile, FarmIsNamedAfterItsFileWhenOlderThan6307OrUnnamed)
{
    const struct
    {
        std::int16_t Version;
        QString Stored;
        QString Expected;
    } cases[] = {{6306, QStringLiteral("Stored"), QStringLiteral("Hill Farm")},
                 {6307, QStringLiteral("Stored"), QStringLiteral("Stored")},
                 {6307, QString(), QStringLiteral("Hill Farm")},
                 {6406, QString(), QStringLiteral("Hill Farm")}};
    for (const auto& c : cases) {
        TFarmImage image;
        image.Version = c.Version;
        image.Name = c.Stored;
        // The farm takes the file's name without its extension, blanks included.
        const QString file = Path(QStringLiteral("Hill Farm.rvl"));
        WriteFile(file, image.Build().Data());
        TFarm farm;
        farm.LoadFromFile(file);
        EXPECT_EQ(farm.Name(), c.Expected) << "version " << c.Version;
        // The name of the file just loaded, extension included, takes the place of any file name
        // stored inside it.
        EXPECT_EQ(farm.FileName(), QStringLiteral("Hill Farm.rvl"));
    }
}

TEST_F(FarmFile, LocalPricesOfOlderSchedulesMoveToTheFarm)
{
    // A 6301 file has no file code, so only the full edition reads it.
    TTempSettings pro(rvxPro);
    TStream schedules;
    // The schedule list is written by hand as a count and its records, because each schedule must
    // carry its own nitrogen price. The two prices differ, so the farm's price tells which
    // schedule it came from.
    schedules.WriteInt32(2);
    for (float nitrogen : {2.5f, 3.5f}) {
        TPriceImage price{6301};
        price.NPrice = nitrogen;
        price.Name = nitrogen < 3 ? QStringLiteral("First") : QStringLiteral("Second");
        price.StockPrices = TOldImage{6301}.Build();
        schedules.WriteBytes(price.Build().Data());
    }

    TFarmImage single;
    single.Version = 6301;
    single.FarmClass = 5;
    single.Schedules = TStream(schedules.Data());
    TFarm farm;
    ASSERT_TRUE(ReadAll(farm, single.Build().Data()));
    // Without a link from an Actual, the first schedule in the list decides.
    EXPECT_EQ(farm.Prices().NPrice(), 2.5f) << "the first schedule's";
    EXPECT_EQ(farm.PriceRegion(), 1) << "from farm class 5";
    ASSERT_EQ(farm.Schedules().Count(), 2);
    // The prices are moved, not copied: no schedule keeps local prices afterwards.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(farm.Schedules().Prices(i)->LocalPrices(), nullptr);

    TFarmImage pair = single;
    pair.Schedules = TStream(schedules.Data());
    // The last number is the schedule each plan uses: the first for the Plan, the second for the
    // Actual. The farm must therefore take 3.5, even though its schedule comes second in the list.
    pair.Plans = {TPlanImage{QStringLiteral("Plan"), false, true, 0},
                  TPlanImage{QStringLiteral("Actual"), true, false, 1}};
    TFarm ruvelo;
    ASSERT_TRUE(ReadAll(ruvelo, pair.Build().Data()));
    EXPECT_EQ(ruvelo.Prices().NPrice(), 3.5f) << "the Actual's schedule's";
    // An automatic schedule is put in front of the two that were read. The plans are checked by
    // schedule name, because their positions have moved by one and the links must still lead to
    // the same schedules.
    ASSERT_EQ(ruvelo.Schedules().Count(), 3);
    EXPECT_TRUE(ruvelo.Schedules().Prices(0)->Auto());
    EXPECT_EQ(ruvelo.Plans().Actual()->Schedule()->Name(), QStringLiteral("Second"));
    EXPECT_EQ(ruvelo.Plans().Plan()->Schedule()->Name(), QStringLiteral("First"));
}

TEST_F(FarmFile, EndCoversOfOlderBlockListsBecomeCoverEvents)
{
    TFarmImage image;
    image.Version = 6383;
    // Pairs of month code and cover at the end of that month. August has a cover of 0, which gives
    // no event, so three entries become two events.
    image.Plans[0].EndCovers = {{202307, 1800}, {202308, 0}, {202309, 2100}};
    TFarm farm;
    ASSERT_TRUE(ReadAll(farm, image.Build().Data()));
    TCoverEventList& events = farm.Plans().Plans(0)->Cover().Events();
    ASSERT_EQ(events.Count(), 2);
    // The event falls on the last day of its month: 31 July here and 30 September for the second.
    EXPECT_EQ(events.Events(0)->DateInt(), static_cast<int>(EncodeDate(2023, 7, 31)));
    EXPECT_TRUE(events.Events(0)->AverageOnly());
    EXPECT_EQ(events.Events(0)->BestCover(), 1800);
    EXPECT_EQ(events.Events(1)->DateInt(), static_cast<int>(EncodeDate(2023, 9, 30)));

    // From 6384 on the image writes no end covers, although they are still set in it.
    image.Version = 6384;
    TFarm newer;
    ASSERT_TRUE(ReadAll(newer, image.Build().Data()));
    EXPECT_EQ(newer.Plans().Plans(0)->Cover().Events().Count(), 0) << "6384 files hold no end covers";
}

TEST_F(FarmFile, ACountOfAccountsTheFileCannotHoldIsRefused)
{
    TFarmImage image;
    // Changes only the count and adds no accounts, so the number must be checked against the bytes
    // that remain.
    image.Plans[0].Accounts = 1000;
    EXPECT_EQ(Refusal(image.Build().Data()),
              QStringLiteral("The file is damaged: a count is larger than the data left can hold."));

    const QString file = Path(QStringLiteral("Accounts.rvl"));
    WriteFile(file, image.Build().Data());
    auto root = NewRoot();
    // A farm that is already open, to show that a failed opening takes away only the farm it was
    // adding.
    root->AddFarm();
    EXPECT_THROW(root->OpenFarm(file), EFileFormatError);
    EXPECT_EQ(root->Farms().Count(), 1) << "the half-read farm is closed, the open one stays";
    EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
}

TEST_F(FarmFile, AFailedOpenLeavesNoFarmAndTheVersionRestored)
{
    TFarm good;
    MakeNewFarm(good, false);
    const QByteArray whole = Written(good).Data();
    // The message depends on how far the file can be understood. Half a file breaks off where a
    // count no longer fits, and 40 bytes end inside an early row. The bytes 0x07, 0x19 are version
    // 6407: with the mark behind them the user is told to upgrade, but alone they are not taken
    // for a farm file.
    const struct
    {
        QByteArray Bytes;
        QString Message;
    } cases[] = {{whole.left(whole.size() / 2),
                  QStringLiteral("The file is damaged: a count is larger than the data left can hold.")},
                 {whole.left(40), QStringLiteral("The file is damaged: it ends early.")},
                 {QByteArray("\x07\x19\xA9\0R\0U\0V\0E\0L\0", 14),
                  QStringLiteral("You will need to upgrade to a newer version in order "
                                 "to open this file - try \"Check for Updates\" in the "
                                 "Help menu.")},
                 {QByteArray("\x07\x19", 2), QStringLiteral("This file is not a farm file.")},
                 {QByteArray("PK\x03\x04 not a farm"), QStringLiteral("This file is not a farm file.")}};
    for (const auto& c : cases) {
        const QString file = Path(QStringLiteral("Bad.rvl"));
        WriteFile(file, c.Bytes);
        auto root = NewRoot();
        try {
            root->OpenFarm(file);
            // Reached only if the opening raised nothing.
            ADD_FAILURE() << "read";
        } catch (const EFileFormatError& error) {
            EXPECT_EQ(error.Message(), c.Message) << error.Message().toStdString();
        }
        EXPECT_EQ(root->Farms().Count(), 0);
        EXPECT_EQ(root->Farms().InternalCount(), 0) << "closed for good";
        // No farm may stay selected either, as the only one was closed again.
        EXPECT_EQ(root->Current(), nullptr);
        EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
    }
}

TEST_F(FarmFile, AGroupFileHoldsFarmsOfDifferentVersions)
{
    TFarm north;
    MakeNewFarm(north, false);
    north.TFarmObject::SetName(QStringLiteral("North"));
    north.SetFarmClass(2);
    TFarmImage south;
    // A version that a current file no longer has, placed behind a current one, so the reader has
    // to change its rules between the two farms.
    south.Version = 6308;
    south.Name = QStringLiteral("South");
    south.FarmClass = 7;
    TStream group;
    // A group file is a count followed by whole farm records, each beginning with its own version.
    group.WriteInt32(2);
    group.WriteBytes(Written(north).Data());
    group.WriteBytes(south.Build().Data());
    const QString file = Path(QStringLiteral("Farms.rvxg"));
    WriteFile(file, group.Data());

    auto root = NewRoot();
    // This farm must be gone after the group is opened: unlike OpenFarm, opening a group replaces
    // the open farms.
    root->AddFarm();
    root->OpenGroupFile(file);
    ASSERT_EQ(root->Farms().Count(), 2) << "the farm open before is closed";
    EXPECT_EQ(root->Farms().Farms(0)->Name(), QStringLiteral("North"));
    EXPECT_EQ(root->Farms().Farms(0)->FarmClass(), 2);
    EXPECT_EQ(root->Farms().Farms(1)->Name(), QStringLiteral("South"));
    EXPECT_EQ(root->Farms().Farms(1)->FarmClass(), 7);
    // Seven default tax years are added only for files before 6309, so they show that the second
    // farm was not read by the version of the first.
    EXPECT_EQ(root->Farms().Farms(1)->TaxYears().Count(), 7) << "read by the rules of 6308";
    EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);

    const QString saved = Path(QStringLiteral("Saved.rvxg"));
    // One changed farm is enough to make the whole group unsaved, and saving the group marks them
    // all as saved.
    root->Farms().Farms(1)->SetHideMinCover(true);
    EXPECT_FALSE(root->AllSaved());
    root->SaveGroupFile(saved);
    EXPECT_TRUE(root->AllSaved());
    TStream written(ReadFile(saved));
    EXPECT_EQ(written.ReadInt32(), 2);
    EXPECT_EQ(written.ReadInt16(), CurrentFileVersion) << "each farm in this program's layout";

    // A new root, so that nothing can come from the farms still open in the first one.
    auto again = NewRoot();
    again->OpenGroupFile(saved);
    ASSERT_EQ(again->Farms().Count(), 2);
    EXPECT_EQ(again->Farms().Farms(1)->Name(), QStringLiteral("South"));
    EXPECT_TRUE(again->Farms().Farms(1)->HideMinCover());
}

TEST_F(FarmFile, AGroupFileStopsAtTheFirstFarmItRefuses)
{
    TFarm north;
    MakeNewFarm(north, false);
    north.TFarmObject::SetName(QStringLiteral("North"));
    TFarmImage pro;
    pro.FileCode = 0;
    TStream group;
    // A good farm, a refused one and another good one. The first stays open after the refusal and
    // the third is not read, which leaves a count of 1.
    group.WriteInt32(3);
    group.WriteBytes(Written(north).Data());
    group.WriteBytes(pro.Build().Data());
    group.WriteBytes(Written(north).Data());
    const QString file = Path(QStringLiteral("Farms.rvxg"));
    WriteFile(file, group.Data());

    auto root = NewRoot();
    try {
        root->OpenGroupFile(file);
        ADD_FAILURE() << "read";
    } catch (const EFileFormatError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Ruvelo Lite cannot open Ruvelo Pro files."));
    }
    ASSERT_EQ(root->Farms().Count(), 1);
    EXPECT_EQ(root->Farms().Farms(0)->Name(), QStringLiteral("North"));
    EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
}

TEST_F(FarmFile, AFailedSaveLeavesTheOldFileAndTellsWhy)
{
    TFarm farm;
    MakeNewFarm(farm, false);
    const QString file = Path(QStringLiteral("Hill.rvl"));
    farm.SaveToFile(file);
    const QByteArray old = ReadFile(file);
    ASSERT_FALSE(old.isEmpty());

    // Makes the farm differ from the saved file, so a save that got through, even in part, would
    // show in the bytes.
    farm.SetFarmClass(4);
    ASSERT_FALSE(farm.Saved());
    {
        // The disk takes no more than a few bytes of any file.
        TFileSizeLimit limit(64);
        try {
            farm.SaveToFile(file);
            ADD_FAILURE() << "saved";
        } catch (const EInOutError& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Cannot save \"")))
                << error.Message().toStdString();
        }
    }
    // Compared after the limit has ended. The old file must be whole, and the farm must still
    // count as unsaved, so that the change is not taken for stored.
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_FALSE(farm.Saved());
}

} // namespace

namespace {

// A farm file cut short anywhere, or with any byte damaged, is either read or
// refused with the file-format error: never a crash, a hang or another error.
TEST_F(FarmFile, OneChangedByteGivingACoverEventAHugeDateIsRefused)
{
    TFarm farm;
    MakeNewFarm(farm, true);
    // The event's date is stored as an eight-byte floating-point number, so its bytes can be
    // searched for in the file.
    const double date = EncodeDate(2023, 9, 30);
    farm.Plans().Plan()->Cover().Events().FindOrCreateOn(static_cast<int>(date))->SetBestCover(1500);
    const QString file = Path(QStringLiteral("Hill.rvl"));
    farm.SaveToFile(file);
    QByteArray bytes = ReadFile(file);
    const qsizetype at = bytes.indexOf(QByteArray(reinterpret_cast<const char*>(&date), sizeof date));
    // The bytes must be found exactly once. Otherwise the change below might hit some other date,
    // and the test would say nothing about the cover event.
    ASSERT_GE(at, 0);
    ASSERT_EQ(bytes.indexOf(QByteArray(reinterpret_cast<const char*>(&date), sizeof date), at + 1), -1);
    // The file must be readable before the change, so that the refusal can only come from that one
    // byte.
    ASSERT_EQ(Refusal(bytes), QString());
    bytes[at + 7] = char(0x6E); // the exponent's top byte
    WriteFile(file, bytes);
    TFarm read;
    try {
        read.LoadFromFile(file);
        ADD_FAILURE() << "read";
    } catch (const EFileFormatError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("The file is damaged: a date is 1.63383e+226."));
    }
    EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
}

// A farm keeps its monthly values for the years 1900 to 2100 only: a file
// whose run passes them is refused with those years before any monthly
// value is read, and a run at either end reads back as it was saved.
TEST_F(FarmFile, ARunOutsideTheYearsMonthlyValuesAreKeptForIsRefused)
{
    struct TCase
    {
        int Start;
        int Count;
        // Null where the run is allowed.
        const char* Refusal;
    };
    // The last month decides as much as the first. A run from 209901 over 36 months ends in 210112
    // and is refused, while 24 months end in 210012, the last month allowed. A run from 189912 is
    // refused for its first month alone.
    for (const TCase& c : {TCase{189912, 12, "its run lies in the years 1899 to 1900"},
                           TCase{210007, 12, "its run lies in the years 2100 to 2101"},
                           TCase{210101, 12, "its run lies in the years 2101 to 2101"},
                           TCase{209901, 36, "its run lies in the years 2099 to 2101"},
                           TCase{190001, 12, nullptr}, TCase{209901, 24, nullptr}}) {
        SCOPED_TRACE(c.Start);
        TFarm farm;
        MakeNewFarm(farm, true);
        for (TMonthRange* range : {&farm.OwnCalendar()->Run(), &farm.OwnCalendar()->Display()})
            range->SetStart1Code(c.Start);
        farm.OwnCalendar()->Run().SetCount(c.Count);
        // The target is set in the last month of the run, so for an accepted run a value at the
        // very end of the kept years must come back.
        const int last = farm.OwnCalendar()->Run().LastCode();
        farm.Target().SetTargetCover(last, 1800);
        const TStream written = Written(farm);
        if (!c.Refusal) {
            EXPECT_EQ(Refusal(written.Data()), QString());
            TFarm read;
            ASSERT_TRUE(ReadAll(read, written.Data()));
            EXPECT_EQ(read.Target().TargetCover(last), 1800);
            EXPECT_EQ(read.OwnCalendar()->Run().Start1Code(), c.Start);
            // Read again, it saves the same.
            const TStream second = Written(read);
            // The first image may still change on reading, so the comparison starts with the
            // second, as in the round-trip tests.
            TFarm again;
            ASSERT_TRUE(ReadAll(again, second.Data()));
            EXPECT_EQ(FirstDifference(Written(again).Data(), second.Data()), -1);
            continue;
        }
        // The years come from the case, and the text before and after them is the same for each
        // refusal.
        EXPECT_EQ(Refusal(written.Data()), QStringLiteral("This file cannot be opened: ") +
                                               QLatin1String(c.Refusal) +
                                               QStringLiteral(", and a farm's run lies within the years "
                                                              "1900 to 2100."));
    }
}

TEST_F(FarmFile, AFarmSavesInEverySaveModeWithoutARunEvenOneThatFails)
{
    TFarm farm;
    MakeNewFarm(farm, false);
    TPlan& plan = *farm.Plans().Plans(0);
    // A mob no run can count: two billion ewes and two billion more.
    TMob* ewes = plan.Enterprises().FindOrCreateEnterprise(spSheep)->Mobs().AddSpeciesItem(spSheep);
    // Each number fits a 32-bit integer, whose largest value is 2,147,483,647, but their sum of
    // 4,000,000,000 does not. Making the periods of this mob must therefore fail once the purchase
    // is added.
    ewes->Events().Initial().SetBaseNumber(2'000'000'000);
    ewes->Events().Initial().Adult().SetLiveWt(60);
    auto* bought = ewes->Events().AddEvent<TPurchase>();
    bought->SetEventDate(farm.Cal()->Run().StartDate() + 40);
    bought->SetBaseNumber(2'000'000'000);
    // Two feeds are needed: one that is fed out and must stay, and one whose supplement stays
    // empty.
    ASSERT_GE(farm.Feeds().Count(), 2);
    TFeed* fed = farm.Feeds().Feeds(0);
    TFeed* unused = farm.Feeds().Feeds(1);
    plan.Supps().FindOrCreateByFeed(fed)->SetFedOut(farm.Cal()->Run().Start1Code(), false, 3);
    for (TSaveMode mode : {smCurrent, sm645, sm6371}) {
        // Added anew in each round, because the save before it has purged it.
        plan.Supps().FindOrCreateByFeed(unused);
        EXPECT_NO_THROW(Written(farm, mode)) << "save mode " << mode;
        EXPECT_EQ(plan.Supps().FindByFeed(unused), nullptr) << "the empty supplement is purged";
        EXPECT_NE(plan.Supps().FindByFeed(fed), nullptr);
        // The periods still count as not worked out after the save. Had writing asked for them, it
        // would have thrown the overflow checked below.
        EXPECT_FALSE(ewes->MobPeriods().Intact()) << "nothing ran";
        EXPECT_FALSE(plan.Periods().Intact());
    }
    // Asking for the count makes the periods, and only then does the sum overflow.
    EXPECT_THROW(plan.Periods().Count(), std::overflow_error) << "the run itself cannot be made";
}

TEST_F(FarmFile, DamagedFilesAreReadOrRefusedNeverAnythingElse)
{
    TFarm farm;
    MakeNewFarm(farm, true);
    farm.SetName("Hill");
    // Gives the image a note with a text of its own, so that record is damaged too.
    farm.Notes().AddItem()->SetContent("A note");
    const QByteArray bytes = Written(farm).Data();
    // Reading may succeed or end in the file-format error. Another standard exception is reported
    // with the offset, so the damaged byte can be found again. A new farm is used for each image,
    // and the global version must be restored in either case.
    const auto check = [](const QByteArray& Image, const char* What, qsizetype At) {
        TFarm reader;
        try {
            TStream stream(Image);
            reader.ReadStream(stream);
        } catch (const EFileFormatError&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << What << " at " << At << ": " << e.what();
        }
        EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
    };
    // Steps of 7 bytes here and 11 below take samples, as a whole farm is far longer than the
    // record of one table. An offset between them is not tried.
    for (qsizetype at = 0; at < bytes.size(); at += 7)
        check(bytes.left(at), "cut", at);
    for (qsizetype at = 0; at < bytes.size(); at += 11) {
        // In the top byte of a 32-bit number, 0xFF makes it negative and 0x7F very large, while
        // 0x00 can shorten a count or a text so that the rows after it are read from the wrong
        // place.
        for (const char value : {char(0xFF), char(0x7F), char(0x00)}) {
            // Starts from the whole image each time, so at most one byte differs from a good file.
            QByteArray damaged = bytes;
            damaged[at] = value;
            check(damaged, "damaged", at);
        }
    }
}

} // namespace
