/*
 * Exercises a whole farm: its defaults, its file format in three save modes, the refusal of files
 * it cannot read, saving and loading on disk, undo, and its names. Most tests write Subject to a
 * stream, read the bytes into a second TFarm and compare values or bytes. Save mode, edition
 * settings, clock and the file version being read are state outside the farm, so they are set
 * through scope objects or checked after use. Damaged and old files are built by hand, where each
 * byte's place matters.
 */
#include "core/farm/Farm.h"

#include "core/app/ProgramVersion.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Note.h"
#include "core/farm/Plan.h"
#include "core/farm/RuveloHeader.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/FileWrite.h"
#include "core/stream/Stream.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "core/tests/TestObjects.h"
#include "core/undo/UndoLog.h"
#include "finance/DressingOut.h"
#include "finance/Price.h"
#include "finance/TaxYears.h"
#include "pasture/FeedList.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class Farm : public ::testing::Test
{
protected:
    // Declared before Subject, so the temporary settings and the manual clock exist before the
    // farm is made and outlast it.
    TTempSettings Settings;
    TManualClock Clock;
    TFarm Subject;

    void SetUp() override { Subject.Clear(); }

    QByteArray Saved(TSaveMode Mode = smCurrent)
    {
        // The mode applies until the function returns, so a caller's later writes are in the
        // current mode again.
        TSaveModeScope mode(Mode);
        TStream stream;
        Subject.WriteStream(stream);
        return stream.Data();
    }
    // A farm stream of Version: the head as the version writes it, then a
    // current farm's rows (enough for the refusals, which come first).
    static TStream Head(std::int16_t Version, std::int32_t FileCode)
    {
        TStream stream;
        stream.WriteInt16(Version);
        // Later versions add to the head in two steps: 6305 and before have the version alone,
        // 6306 to 6309 add the file code and a zero, and from 6310 the mark comes between. The
        // mark's length is given because it contains zero bytes, at the first of which a plain C
        // string would end.
        if (Version > 6309)
            stream.WriteBytes(QByteArray("\xA9\0R\0U\0V\0E\0L\0", 12));
        if (Version > 6305) {
            stream.WriteInt32(FileCode);
            stream.WriteInt32(0);
        }
        return stream;
    }
    // Reads into a farm of its own, so that a half-read one never touches Subject. Only
    // EFileFormatError counts as a refusal; another exception escapes and fails the test.
    std::string RefusalOf(TStream Stream)
    {
        TFarm farm;
        try {
            farm.ReadStream(Stream);
        } catch (const EFileFormatError& e) {
            // The version being read is global. If a refusal left the old file's number there,
            // whatever is read or written next would go by the wrong layout.
            EXPECT_EQ(ReadingFileVersion, CurrentFileVersion);
            return e.Message().toStdString();
        }
        return "not refused";
    }
};

TEST_F(Farm, ANewFarmHasOnePlanAndTheDefaults)
{
    ASSERT_EQ(Subject.Plans().Count(), 1);
    EXPECT_TRUE(Subject.Plans().Plans(0)->IsPlan());
    EXPECT_EQ(Subject.Plans().Plans(0)->Name(), "Farm") << "a single scenario is called Farm";
    EXPECT_EQ(Subject.Name(), "");
    EXPECT_EQ(Subject.Terrain(), dtFlat);
    EXPECT_EQ(Subject.Code(), QLatin1Char('F'));
    EXPECT_FALSE(Subject.CanDelete());
    EXPECT_TRUE(Subject.CanRename());
    EXPECT_EQ(Subject.Feeds().Count(), 0);
    EXPECT_EQ(Subject.Schedules().Count(), 0);
    EXPECT_EQ(Subject.TaxYears().Count(), 7) << "the built-in tax years";
}

TEST_F(Farm, FarmClassesAndTerrain)
{
    struct Case
    {
        int Class;
        const char* Text;
        TSlope Slope;
        // No value is not the same as region 0, which "Unassigned" and the NI classes have.
        std::optional<int> Region;
    };
    const Case cases[] = {
        {0, "Unassigned", slFlat, 0},
        {1, "SI Finishing Breeding", slFlat, 1},
        {3, "NI Hard Hill Country", slSteep, 0},
        {4, "NI Hill Country", slRolling, 0},
        {7, "SI Hill Country", slRolling, 1},
        {8, "SI Mixed Finishing", slFlat, 1},
        {9, "", slFlat, std::nullopt},
        {-1, "", slFlat, std::nullopt},
    };
    // Classes 9 and -1 have no name, yet the setter takes them: the text is then empty, the slope
    // flat and the region absent.
    for (const Case& c : cases) {
        Subject.SetFarmClass(c.Class);
        EXPECT_EQ(Subject.FarmClassAsString(), c.Text) << c.Class;
        EXPECT_EQ(Subject.Slope(), c.Slope) << c.Class;
        EXPECT_EQ(TFarm::PriceRegionOfClass(c.Class), c.Region) << c.Class;
    }
    Subject.SetTerrain(dtFlatRolling);
    EXPECT_EQ(Subject.TerrainAsString(), "Flat/Rolling");
}

TEST_F(Farm, AnyChangeMarksItUnsavedButTheSavedFlagsDoNot)
{
    Subject.SetSaved(true);
    Subject.SetSavedBy("6.4.1");
    EXPECT_TRUE(Subject.Saved());
    // The change is made in the general settings, a part of the farm, and must still reach the
    // farm's own flag.
    Subject.General().SetAutoRun(false);
    EXPECT_FALSE(Subject.Saved());
    Subject.SetSaved(true);
    Subject.General().SetLastUsedFileName("/farms/Hill.rvl");
    EXPECT_TRUE(Subject.Saved()) << "the last used file name is no change of the farm";
}

TEST_F(Farm, HeadAndSaveModes)
{
    const QByteArray current = Saved();
    // Numbers are stored low byte first, so 06 19 is 0x1906 = 6406. In the same way 05 19 is 6405
    // and e3 18 is 6371. The head is 22 bytes long: 2 of version, 12 of mark, 4 of file code and 4
    // of zero.
    EXPECT_EQ(current.left(2), QByteArray::fromHex("0619")) << "6406";
    EXPECT_EQ(current.mid(2, 12), QByteArray::fromHex("a90052005500560045004c00"));
    EXPECT_EQ(current.mid(14, 4), QByteArray::fromHex("2a000000")) << "the Lite edition's code 42";
    EXPECT_EQ(current.mid(18, 4), QByteArray(4, 0));

    const QByteArray older = Saved(sm645);
    EXPECT_EQ(older.left(2), QByteArray::fromHex("0519"));
    EXPECT_EQ(older.size(), current.size()) << "6.4.5 mode writes the same farm rows";
    const QByteArray oldest = Saved(sm6371);
    EXPECT_EQ(oldest.left(2), QByteArray::fromHex("e318"));
    // Both mode flags must be down again once the scopes have closed, or later saves would be
    // written in an old format.
    EXPECT_FALSE(SaveAs645 || SaveAs6371);
}

TEST_F(Farm, EachModeReadsBackToTheSameBytes)
{
    // Gives the farm its second plan, which the count of 2 below relies on.
    Subject.Plans().Normalise(true);
    Subject.SetName("Hillside");
    Subject.SetScenarioName("Wet year");
    Subject.SetFarmClass(4);
    Subject.SetTerrain(dtRolling);
    Subject.SetDairyRegion(drCanterbury);
    // A farm with a Plan and an Actual gains the automatic schedule when
    // read, and a schedule read shows the farm's months: two reads settle it.
    for (int i = 0; i < 2; ++i) {
        TStream settle(Saved());
        Subject.ReadStream(settle);
    }
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TStream stream(Saved(mode));
        TFarm copy;
        copy.ReadStream(stream);
        // A reader that skipped a field, or a writer that added one, would leave bytes over here.
        EXPECT_TRUE(stream.AtEnd()) << mode;
        EXPECT_EQ(copy.Name(), "Hillside");
        EXPECT_EQ(copy.Plans().Count(), 2);
        EXPECT_TRUE(copy.IsRuvelo());
        EXPECT_EQ(copy.Terrain(), dtRolling);
        EXPECT_EQ(copy.ScenarioName(), mode == sm6371 ? "" : "Wet year") << "6.3.71 files hold no scenario";
        TStream again;
        {
            // The inner block ends this mode before Saved opens a scope of its own below.
            TSaveModeScope scope(mode);
            copy.WriteStream(again);
        }
        if (mode != sm6371) {
            EXPECT_EQ(again.Data(), Saved(mode)) << mode;
        }
    }
}

TEST_F(Farm, TextsKeepEveryCharacterOfTheCodePage)
{
    // A euro sign, a typographic apostrophe, an en dash and an accented
    // letter, as pasted into a note; a letter with a macron the code page
    // lacks keeps its plain letter.
    const QString kept = QString::fromUtf8("\u20AC \u2019 \u2013 \u00E9");
    Subject.SetName(kept);
    // The letter with the macron goes into the note alone, so the name can be compared unchanged
    // while the note shows the plain "a" in its place.
    Subject.Notes().AddItem()->SetContent(kept + QString::fromUtf8(" \u0101"));
    for (const TSaveMode mode : {smCurrent, sm645, sm6371}) {
        TStream stream(Saved(mode));
        TFarm copy;
        copy.ReadStream(stream);
        EXPECT_EQ(copy.Name(), kept) << mode;
        ASSERT_EQ(copy.Notes().Count(), 1);
        EXPECT_EQ(copy.Notes().Notes(0)->Content(), kept + QStringLiteral(" a")) << mode;
    }
}

TEST_F(Farm, RefusalsWithTheirMessages)
{
    // The fixture's settings are the Lite edition's, so in this first part files count as Pro when
    // their code is 0 or their version has none.
    EXPECT_EQ(
        RefusalOf(Head(3999, 0)),
        "This file cannot be opened as it was created by Tavinell 3 or earlier. (You can use Tavinell 4 to "
        "convert it into a useable format.)");
    EXPECT_EQ(RefusalOf(Head(4500, 0)), "Ruvelo Lite cannot open Ruvelo Pro files.")
        << "a version-4 file has no file code";
    EXPECT_EQ(RefusalOf(Head(5069, 0)),
              "This file cannot be opened as it was created by an early pre-release version of Tavinell 5.");
    // 6407 is one above the current version. The code 42 is the right one for Lite, so nothing but
    // the version can be the reason.
    EXPECT_EQ(RefusalOf(Head(6407, 42)), "You will need to upgrade to a newer version in order to open this "
                                         "file - try \"Check for Updates\" in the Help menu.");
    EXPECT_EQ(RefusalOf(Head(6305, 0)), "Ruvelo Lite cannot open Ruvelo Pro files.");
    EXPECT_EQ(RefusalOf(Head(6406, 0)), "Ruvelo Lite cannot open Ruvelo Pro files.");
    // No farm at all: a text, a later version's number without the mark,
    // a file that ends after its first two bytes.
    const auto bytes = [](const QByteArray& Bytes) {
        TStream stream;
        stream.WriteBytes(Bytes);
        stream.SetPosition(0);
        return stream;
    };
    // The mark is tested before the version is believed. "no" read as a number is 0x6F6E = 28526,
    // which would otherwise ask for an upgrade. The second sample is version 6407 with code 42 in
    // its proper place, and lacks only the mark.
    for (const QByteArray& noFarm :
         {QByteArray("not a farm"), QByteArray("\x07\x19\0\0\0\0\0\0\0\0\0\0\0\0\x2A\0\0\0", 18),
          QByteArray("\x07\x19", 2)})
        EXPECT_EQ(RefusalOf(bytes(noFarm)), "This file is not a farm file.") << noFarm.toHex().toStdString();
    // Version, mark and code all pass, and the stream ends right after the head.
    EXPECT_EQ(RefusalOf(Head(6406, 42)), "The file is damaged: it ends early.");
    // A file code that no edition writes names no kind of file.
    for (const std::int32_t unknown : {7, -1, 43})
        EXPECT_EQ(RefusalOf(Head(6406, unknown)), "This file is not a Ruvelo farm.") << unknown;

    // From here to the end of the test the program is the Pro edition, so the answers for codes 0
    // and 42 turn round.
    TTempSettings pro(rvxPro);
    EXPECT_EQ(RefusalOf(Head(6406, 7)), "This file is not a Ruvelo farm.");
    EXPECT_EQ(RefusalOf(Head(6406, 42)), "Ruvelo Pro cannot open Ruvelo Lite files.");
    EXPECT_EQ(RefusalOf(Head(4500, 0)), "The file is damaged: it ends early.")
        << "a version-4 file is read, and this one holds nothing after its version";
    // The first 70 characters are exactly the first sentence; the advice in brackets after it is
    // not compared.
    EXPECT_EQ(RefusalOf(Head(3999, 0)).substr(0, 70),
              "This file cannot be opened as it was created by Tavinell 3 or earlier.");
}

TEST_F(Farm, ADamagedEnumerationIsRefused)
{
    // In 6.3.71 mode, with empty file names, the farm ends: dairy region,
    // hide-min-cover, two reserved bytes, the reserved integer, terrain and
    // the two names.
    const QByteArray bytes = Saved(sm6371);
    // Counted from the end: two empty names of 4 bytes each make 8, the terrain byte is the 9th
    // from the end, and the integer (4), the two reserved bytes, hide-min-cover and the region
    // bring it to 17. A field added at the end of this layout moves both places.
    const qsizetype region = bytes.size() - 17;
    const qsizetype terrain = bytes.size() - 9;
    for (const qsizetype at : {region, terrain}) {
        QByteArray damaged = bytes;
        damaged[at] = char(9);
        EXPECT_EQ(RefusalOf(TStream(damaged)), at == region ? "The file is damaged: a dairy region is none."
                                                            : "The file is damaged: a terrain is none.");
    }
    // A valid region in the same byte is read without complaint, so it was the value 9 that was
    // refused and not the changed file as such.
    QByteArray fine = bytes;
    fine[region] = char(drSouthland);
    EXPECT_EQ(RefusalOf(TStream(fine)), "not refused");
}

// A whole farm file of version 5790, field by field: the version-5 header,
// the general settings with the run's start month and year, and the two
// scenario records of the older layout, every list in them empty.
QByteArray Image5790(std::int32_t StartYear)
{
    // The format has no field names or lengths to find the way by, so each write must keep its
    // order and width. An empty list is just its count of 0.
    TStream s;
    s.WriteInt16(5790);
    TRuveloHeader().WriteStream(s);
    s.WriteString(QString()); // the general settings' name
    s.WriteInt32(7);          // run from July
    s.WriteInt32(StartYear);
    s.WriteString(QString()); // identifier
    s.WriteString(QStringLiteral("Old hill"));
    s.WriteInt32(0);       // price index
    s.WriteBoolean(false); // long-term
    s.WriteBoolean(true);  // automatic run
    s.WriteByte(0);        // dropped
    // Four series of 24 values, 96 singles in all.
    for (int half = 0; half < 4 * 24; ++half)
        s.WriteSingle(0); // ranges above and below, target start and end covers
    s.WriteInt32(0);      // current month
    for (int plan = 0; plan < 2; ++plan) {
        // The dressing out of the oldest layout: a name, then the lamb, bull
        // and hind percentages, lower and upper weights of each range.
        s.WriteString(QString());
        // Three animals times three figures (percentage, lower and upper weight) for each range.
        for (int value = 0; value < 3 * 3 * TDressingOutItem::RangeCount; ++value)
            s.WriteSingle(0);
        for (int list = 0; list < 3; ++list)
            s.WriteInt32(0); // pastures, schedules, feeds
        s.WriteInt32(0);     // the default feed
        for (int list = 0; list < 2; ++list)
            s.WriteInt32(0); // blocks, enterprises
    }
    return s.Data();
}

TEST_F(Farm, AFileOf5790WithAStartYearNoMonthCodeHoldsIsRefused)
{
    // A file this old has no file code, and the Lite edition takes such files for Pro ones.
    TTempSettings pro(rvxPro);
    {
        TStream stream(Image5790(2011));
        TFarm farm;
        farm.ReadStream(stream);
        EXPECT_TRUE(stream.AtEnd());
        // The month code is year times 100 plus month: 2011 * 100 + 7. Reaching the end of the
        // stream first shows that the image has every field the reader wants, so the refusals
        // below come from the year alone.
        EXPECT_EQ(farm.OwnCalendar()->Run().Start1Code(), 201107);
    }
    // A year times 100 beyond the integers overflowed in the month code.
    for (const std::int32_t year : {30000000, 10000, -1, 2147483647, -2147483647 - 1})
        EXPECT_EQ(RefusalOf(TStream(Image5790(year))),
                  "The file is damaged: the run starts in the year " + std::to_string(year) + ".");
}

TEST_F(Farm, FilesKeepTheirNamesAndDairyFilesBecomeFarmFiles)
{
    TRecordingUserInterface ui;
    const QString dir = Settings.Root();
    Subject.SetName("Hill");
    Subject.SetSavedBy("stale");
    {
        TSaveModeScope mode(sm645);
        Subject.SaveToFile(dir + "/Hill.rvd");
    }
    // Saving replaces "stale" with the running version and the mode's suffix, and marks the farm
    // saved.
    EXPECT_EQ(Subject.SavedBy(), ProgramVersionText() + "(6.4.5)");
    EXPECT_TRUE(Subject.Saved());

    TFarm loaded;
    loaded.LoadFromFile(dir + "/Hill.rvd");
    // The new ending is given on loading, in the name and in the full path alike, and does not
    // count as a change: the farm is still saved and no message appears.
    EXPECT_EQ(loaded.FileName(), "Hill.rvx");
    EXPECT_EQ(loaded.FileNameWithPath(), dir + "/Hill.rvx");
    EXPECT_EQ(loaded.Name(), "Hill");
    EXPECT_TRUE(loaded.Saved());
    EXPECT_TRUE(ui.Messages().empty());

    {
        TSaveModeScope mode(sm6371);
        Subject.SaveToFile(dir + "/Old.rvl");
    }
    EXPECT_EQ(Subject.SavedBy(), ProgramVersionText() + "(71)");
}

TEST_F(Farm, AFailedSaveLeavesTheOldFile)
{
    const QString path = Settings.Root() + "/Keep.rvl";
    Subject.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // It is the folder that is made read-only, not the file. Writing over the file in place would
    // still work, so a save that throws here must need to make a new file in the folder.
    ASSERT_TRUE(QFile::setPermissions(Settings.Root(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    Subject.SetFarmClass(6);
    Subject.SetSaved(false);
    // Permission bits do not hold back the superuser, so the failing save is tried only by other
    // users.
    const bool root = geteuid() == 0;
    if (!root) {
        EXPECT_THROW(Subject.SaveToFile(path), EInOutError);
    }
    // Given back before the checks, so that the temporary folder can be cleared even if one of
    // them ends the test.
    QFile::setPermissions(Settings.Root(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!root) {
        EXPECT_FALSE(Subject.Saved());
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_THROW(Subject.SaveToFile(Settings.Root() + "/missing/folder/Keep.rvl"), EInOutError);
    EXPECT_FALSE(Subject.Saved());
}

// A file not written leaves the farm as the last file it was written to
// says: the program that wrote it, and its changes still to save.
TEST_F(Farm, AFailedSaveLeavesTheFarmAsItWas)
{
    const QString path = Settings.Root() + "/Keep.rvl";
    {
        TSaveModeScope mode(sm6371);
        Subject.SaveToFile(path);
    }
    Subject.SetFarmClass(6);
    ASSERT_FALSE(Subject.Saved());
    {
        // This save runs in the current mode, the one before in 6.3.71 mode. "(71)" in the
        // saved-by text afterwards therefore comes from the save that succeeded; a text stamped
        // before the failed write and left there would have no such suffix.
        const TWriteFaultScope full(path);
        try {
            Subject.SaveToFile(path);
            ADD_FAILURE() << "saved";
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Cannot save \"%1\": the disk is full").arg(path));
        }
    }
    EXPECT_EQ(Subject.SavedBy(), ProgramVersionText() + "(71)");
    EXPECT_FALSE(Subject.Saved());
}

TEST_F(Farm, UnnamedOrOldFarmsAreNamedAfterTheirFile)
{
    TStream stream(Saved());
    TFarm copy;
    // The file name must be set before reading, since the naming happens during the read. The
    // saved farm has an empty name, so the file's is used without its ending and its "Jul04"; the
    // space before that stays.
    copy.SetFileName("Hilltop Jul04.rvl");
    copy.ReadStream(stream);
    EXPECT_EQ(copy.Name(), "Hilltop ");
}

TEST_F(Farm, UndoAcrossTheFarmRestoresEveryValue)
{
    Subject.SetName("Before");
    Subject.SetFarmClass(2);
    Subject.General().SetPriceIndex(1);
    Clock.AdvanceSeconds(60);
    const TDateTime moment = Clock.Value();
    UndoLog.Add("Edit Farm");
    Subject.SaveSnapshot();
    // Puts the edits one second after the snapshot, so that undoing to the moment takes back all
    // of them.
    Clock.AdvanceSeconds(1);
    Subject.SetName("After");
    Subject.SetFarmClass(5);
    Subject.General().SetPriceIndex(3);
    Subject.General().SetLongTerm(true);
    Subject.Plans().AddItem();
    Subject.Cal()->Run().SetCount(24);
    {
        TSuppressScope suppress(Subject);
        Subject.Undo(moment);
    }
    EXPECT_EQ(Subject.Name(), "Before");
    EXPECT_EQ(Subject.FarmClass(), 2);
    EXPECT_EQ(Subject.General().PriceIndex(), 1);
    EXPECT_FALSE(Subject.General().LongTerm());
    EXPECT_EQ(Subject.Plans().Count(), 1);
    // The run went from its default of 12 to 24, so the calendar is restored along with the farm's
    // own values.
    EXPECT_EQ(Subject.Cal()->Run().Count(), 12);
    // The undo log is global, and entries left in it would reach the tests that follow.
    UndoLog.Purge(Clock.Value() + 1);
}

TEST_F(Farm, SnapshotsForgetHistoryOlderThanFiveMinutes)
{
    Subject.SaveSnapshot();
    Clock.AdvanceSeconds(1);
    Subject.SetFarmClass(3);
    Clock.AdvanceSeconds(6 * 60);
    Subject.SaveSnapshot();
    // When the second snapshot is taken the first is 361 seconds old, past the limit of 300.
    // Undo(0) goes back as far as it can and still finds class 3; had the first been kept, the
    // class from before the change would return.
    Subject.Undo(0);
    EXPECT_EQ(Subject.FarmClass(), 3);
}

TEST_F(Farm, CropWarningForFilesOfTheFaultyVersion)
{
    EXPECT_TRUE(TFarm::CropFaultWarning("6.3.60.12")
                    .startsWith("Warning - this farm was last saved by Ruvelo version 6.3.60.12. This "
                                "version contained a problem which may have affected your crop "
                                "properties. \r\rPlease check each crop"));
    EXPECT_EQ(TFarm::CropFaultWarning("6.3.61.1"), "");

    // A farm of that version without crops opens without the warning.
    TRecordingUserInterface ui;
    // Saving through TFarm would put the running version in place of this text, and the load would
    // then have no reason to warn, crops or not.
    Subject.SetSavedBy("6.3.60.12");
    const QString path = Settings.Root() + "/Crops.rvl";
    Subject.TFarmObject::SaveToFile(path); // keeps the saved-by text
    TFarm loaded;
    loaded.LoadFromFile(path);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(FarmNames, CompareNameTellsNamesakesApart)
{
    // Not part of the fixture, because the names depend on which farms are open together under one
    // root.
    TTempSettings settings;
    TFarmData root;
    TFarm* a = root.AddFarm();
    TFarm* b = root.AddFarm();
    a->SetName("Hill");
    EXPECT_EQ(a->CompareName(), "Hill");
    EXPECT_TRUE(a->IsUnique());
    b->SetName("Hill");
    EXPECT_FALSE(a->IsUnique());
    a->SetFileName("hill-2012.rvl");
    // With two farms called "Hill", the one with a file is told apart by the file's name without
    // its ending. The other has no file and keeps its plain name.
    EXPECT_EQ(a->CompareName(), "hill-2012");
    EXPECT_EQ(b->CompareName(), "Hill");
    a->SetScenarioName("Dry");
    // The scenario alone is enough while all open farms share a name. Once "Other" is open the
    // farm's name is needed too, giving "Hill - Dry".
    EXPECT_EQ(a->CompareName(), "Dry") << "all open farms are one farm";
    root.AddFarm()->SetName("Other");
    EXPECT_EQ(a->CompareName(), "Hill - Dry");
    EXPECT_EQ(a->NamePlusScenario(), "Hill - Dry");
}

} // namespace
