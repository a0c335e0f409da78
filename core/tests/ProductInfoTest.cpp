/*
 * Checks what an edition of the program is called, where it keeps its files and how its version is
 * written. Most tests hand made-up system folders to an edition object and compare the paths it
 * derives, so they touch no disk; one makes real folders below a temporary one, and one asks the
 * platform for its own. The program-wide edition object is replaced in one test, which leaves the
 * built edition behind for those that follow. The version tests feed in format numbers and file
 * versions first and then read those of the running program.
 */
#include "core/app/ProductInfo.h"

#include "core/app/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// In order: application data, common data, documents, home, program and temporary folder. Each
// path is different, so a mix-up shows in the result, and only the program folder ends in a
// separator.
const TSystemFolders Folders{"/users/ann/appdata", "/common",      "/users/ann/documents",
                             "/users/ann",         "/opt/ruvelo/", "/var/tmp"};

TEST(ProductInfoTest, EditionTable)
{
    struct TRow
    {
        TRvxProduct Product;
        const char* Name;
        const char* ConciseName;
        const char* ShortName;
        const char* DataName;
        std::int32_t FileCode;
    };
    // Editions with the same data name share a file code: the three under Ruvelo have 0 and the
    // four under Ruvelo Dairy have 17. A new row should keep the two in step.
    const TRow rows[] = {
        {rvxPro, "Ruvelo Pro", "Pro", "Pro", "Ruvelo", 0},
        {rvxTools, "Vantoro", "Tools", "Tools", "Ruvelo", 0},
        {rvxDairyPro, "Ruvelo Dairy Pro", "Dairy Pro", "DairyPro", "Ruvelo Dairy", 17},
        {rvxDairyTools, "Vantoro Dairy", "Dairy Tools", "DairyTools", "Ruvelo Dairy", 17},
        {rvxWedge, "Ruvelo Feed Wedge", "Feed Wedge", "FeedWedge", "Ruvelo Dairy", 17},
        {rvxLite, "Ruvelo Lite", "Lite", "Lite", "Ruvelo Lite", 42},
        {rvxBrazil, "Ruvelo Dairy Pro (Brazil)", "Brazil", "Brazil", "Ruvelo Brazil", 18},
        {rvxScience, "Ruvelo Pro (Science)", "Pro Science", "Science", "Ruvelo", 0},
        {rvxDairyScience, "Ruvelo Dairy Pro (Science)", "Dairy Science", "DairyScience", "Ruvelo Dairy", 17},
    };
    for (const TRow& row : rows) {
        const TProductInfo info(row.Product, Folders);
        EXPECT_EQ(info.Product(), row.Product);
        EXPECT_EQ(info.Name(), row.Name);
        EXPECT_EQ(info.ConciseName(), row.ConciseName);
        EXPECT_EQ(info.ShortName(), row.ShortName);
        EXPECT_EQ(info.DataName(), row.DataName);
        EXPECT_EQ(info.FileCode(), row.FileCode) << row.Name;
        // The folder takes the short name, which has no spaces: Dairy Pro lives in
        // Ruvelo/DairyPro.
        EXPECT_EQ(info.AppDir(), QStringLiteral("/users/ann/appdata/Ruvelo/") + row.ShortName);
    }
    // Ties the tests to the edition being built; a build of another edition fails here.
    EXPECT_EQ(BuiltProduct, rvxLite);
}

TEST(ProductInfoTest, FileTypeNames)
{
    // A file knows only its code, so 0 reads as Ruvelo Pro though two other editions share it. An
    // unknown code gives an empty text and not an error.
    EXPECT_EQ(TProductInfo::FileTypeName(0), "Ruvelo Pro");
    EXPECT_EQ(TProductInfo::FileTypeName(17), "Ruvelo Dairy");
    EXPECT_EQ(TProductInfo::FileTypeName(18), "Ruvelo Dairy (Brazil)");
    EXPECT_EQ(TProductInfo::FileTypeName(42), "Ruvelo Lite");
    EXPECT_EQ(TProductInfo::FileTypeName(99), "");
    EXPECT_EQ(TProductInfo::FileTypeName(-1), "");
}

TEST(ProductInfoTest, LiteFolders)
{
    const TProductInfo lite(rvxLite, Folders);
    EXPECT_EQ(lite.AppRoot(), "/users/ann/appdata/Ruvelo");
    EXPECT_EQ(lite.AppDir(), "/users/ann/appdata/Ruvelo/Lite");
    EXPECT_EQ(lite.BackupDir(), "/users/ann/appdata/Ruvelo/Lite/Backup");
    EXPECT_EQ(lite.PrintDir(), "/users/ann/appdata/Ruvelo/Lite/Printing");
    EXPECT_EQ(lite.CommonAppDir(), "/common/Ruvelo/Lite");
    // The data folder uses the data name, with its space, and lies under the documents, unlike the
    // folders above, which end in the short name.
    EXPECT_EQ(lite.DataDir(), "/users/ann/documents/Ruvelo Lite");
    EXPECT_EQ(lite.ExeDir(), "/opt/ruvelo") << "no trailing separator";
    EXPECT_EQ(lite.IniFileName(), "/users/ann/appdata/Ruvelo/Lite/Lite.ini");
    EXPECT_TRUE(lite.UpdateWebDir().endsWith("/lite")) << lite.UpdateWebDir().toStdString();
    // The last part of the address is the short name in small letters: DairyPro becomes dairypro.
    EXPECT_EQ(TProductInfo(rvxDairyPro, Folders).UpdateWebDir().section('/', -1), "dairypro");
}

// These two keep their data in a Ruvelo folder straight under the home folder. The science edition
// has the same data name, yet its folder lies under the documents, so the edition decides and not
// the name.
TEST(ProductInfoTest, TheOlderEditionsKeepTheFixedDataFolder)
{
    for (const TRvxProduct product : {rvxPro, rvxTools}) {
        const TProductInfo info(product, Folders);
        EXPECT_EQ(info.DataDir(), "/users/ann/Ruvelo");
        EXPECT_EQ(info.DataDir(), info.FixedDataDir());
    }
    EXPECT_EQ(TProductInfo(rvxScience, Folders).DataDir(), "/users/ann/documents/Ruvelo");
}

TEST(ProductInfoTest, AFolderThePlatformDoesNotKnowGivesAnEmptyPrefix)
{
    // All folders are empty texts. The paths then begin at the separator, and taking the trailing
    // separator off the program folder has to cope with there being none.
    const TProductInfo info(rvxLite, TSystemFolders{});
    EXPECT_EQ(info.AppDir(), "/Ruvelo/Lite");
    EXPECT_EQ(info.DataDir(), "/Ruvelo Lite");
    EXPECT_EQ(info.ExeDir(), "");
}

TEST(ProductInfoTest, CreateFoldersMakesMissingParents)
{
    QTemporaryDir dir;
    TSystemFolders folders;
    // Neither a/b nor c exists yet, so making only the last folder of a path would fail.
    folders.AppData = dir.filePath("a/b/appdata");
    folders.Documents = dir.filePath("c/documents");
    const TProductInfo info(rvxLite, folders);
    ASSERT_TRUE(info.CreateFolders());
    for (const QString& folder : {info.AppDir(), info.BackupDir(), info.PrintDir(), info.DataDir()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(info.CreateFolders()) << "folders that exist are fine";

    // Opening for writing creates a plain file. With that file standing where the application data
    // folder should be, nothing can be made below it, and the call must report this.
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    folders.AppData = blocker.fileName();
    EXPECT_FALSE(TProductInfo(rvxLite, folders).CreateFolders());
}

TEST(ProductInfoTest, PlatformFoldersOfThisProgram)
{
    const TSystemFolders folders = PlatformFolders();
    // Holds only while the test program is called core_tests and is looked for in its own folder.
    EXPECT_TRUE(QFileInfo::exists(folders.ExeDir + "/core_tests"));
    EXPECT_FALSE(folders.AppData.isEmpty());
    EXPECT_EQ(folders.Home, QDir::homePath());
    EXPECT_EQ(folders.Temp, QDir::tempPath());
    EXPECT_EQ(TProductInfo(rvxLite, folders).TempDir(), QDir::tempPath());
}

TEST(ProductInfoTest, InstallingAnEditionObject)
{
    // Installing an edition hands back the one before it, and the caller then owns that. It is put
    // back below, which returns the Brazilian one in turn.
    auto previous = SetProductInfo(std::make_unique<TProductInfo>(rvxBrazil, Folders));
    EXPECT_EQ(ProductInfo().Product(), rvxBrazil);
    auto mine = SetProductInfo(std::move(previous));
    EXPECT_EQ(mine->Product(), rvxBrazil);
    // Drops the installed object, so the next request makes one for the built edition and later
    // tests do not see this one's changes.
    SetProductInfo(nullptr);
    EXPECT_EQ(ProductInfo().Product(), BuiltProduct) << "made afresh on first use";
}

TEST(ProgramVersionTest, VersionTexts)
{
    struct TCase
    {
        int Format;
        const char* FileVersion;
        const char* Text;
        const char* Update;
    };
    // The format gives the first three numbers, 6371 becoming 6.3.71, and the file version gives
    // the last, filled up to two digits: 5 becomes 05 and 123 stays whole. The update code is the
    // format followed by that number, so 6371 and 05 make 637105.
    const TCase cases[] = {
        {6406, "6.4.6.22", "6.4.6.22", "640622"},    {6406, "6.4.6.7", "6.4.6.07", "640607"},
        {6406, "6.4.6.123", "6.4.6.123", "6406123"}, {6371, "6.3.71.5", "6.3.71.05", "637105"},
        {6406, "0.0.0.0", "6.4.6.00", "640600"}, // an unreadable version resource
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ProgramVersionText(c.Format, c.FileVersion), c.Text) << c.FileVersion;
        EXPECT_EQ(UpdateVersionCode(c.Format, c.FileVersion), c.Update) << c.FileVersion;
    }
}

TEST(ProgramVersionTest, TheRunningProgramsVersion)
{
    // The first three numbers are fixed here and have to move with the program's version; only the
    // build number may vary.
    const QRegularExpression fourNumbers(QStringLiteral("^6\\.4\\.6\\.(\\d+)$"));
    const QRegularExpressionMatch match = fourNumbers.match(FileVersionText());
    ASSERT_TRUE(match.hasMatch()) << FileVersionText().toStdString();
    // Padded the same way as the program does it, so the test holds for builds below 10 as well as
    // above.
    const QString build = match.captured(1).rightJustified(2, '0');
    EXPECT_EQ(ProgramVersionText(), "6.4.6." + build);
    EXPECT_EQ(UpdateVersionCode(), "6406" + build);
    EXPECT_EQ(ProductNameAndVersion(), ProductInfo().Name() + " " + ProgramVersionText());
}

} // namespace
