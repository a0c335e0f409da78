/*
 * Checks the settings store through the ini files it keeps, in folders set up for the test. The
 * fixture pins the locale and holds a message recorder and the temporary settings. A test either
 * sets values through the store or puts raw bytes in a file, then compares what the getters return
 * or what is on disk. Restarting between a write and a read matters, because a value still held in
 * memory would otherwise pass for one that was saved. After a restart the tests ask
 * RuveloPersist() for the store again instead of using an earlier reference.
 */
#include "core/app/RuveloPersist.h"

#include "PrintTo.h"
#include "RecordingUserInterface.h"
#include "TempSettings.h"
#include "core/app/IniFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

class RuveloPersistTest : public ::testing::Test
{
protected:
    // Floats are written and read in the default locale, so the exact text the tests expect, such
    // as "km=0.8", needs a locale with a decimal point, whatever the machine uses.
    RuveloPersistTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand)); }
    // Runs after a failed test too, so a test that changes the default locale need not put it
    // back.
    ~RuveloPersistTest() override { QLocale::setDefault(QLocale::system()); }

    // Declared before Temp, so it is constructed first and destroyed last, and is there for as
    // long as the temporary settings are.
    TRecordingUserInterface UI;
    TTempSettings Temp;

    QString SettingsFile() const { return ProductInfo().AppDir() + "/settings.ini"; }
    QString FormsFile() const { return ProductInfo().AppDir() + "/forms.ini"; }
    // The same file name as the user's settings but in the program's folder: the two are told
    // apart by folder alone.
    QString CommonFile() const { return ProductInfo().ExeDir() + "/settings.ini"; }

    // Puts a file as the user or an older program left it, then starts again.
    void Put(const QString& Path, const QByteArray& Bytes)
    {
        QFile file(Path);
        // A failed ASSERT leaves this helper, not the test that called it, so the test runs on
        // without the restart.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        // The bytes must be on disk before the restart, or the new store could read an empty file.
        file.close();
        Temp.Restart();
    }
    static QByteArray Text(const QString& Path)
    {
        QFile file(Path);
        // The marker keeps a file that is absent distinct from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(RuveloPersistTest, WithoutAnyFileEverySettingHasItsDefault)
{
    TRuveloPersist& p = RuveloPersist();
    // ShowCanonical is asked for as a Boolean here and as text further down, and gives true and
    // "Server": without a stored value, the default depends on the getter as well as the key.
    const std::pair<const char*, bool> bools[] = {
        {"AutoCalc", true},      {"AutoBackup", true},       {"OffFarmTransfers", true},
        {"ShowCanonical", true}, {"ShowMatingModes", false}, {"BovRelCache", true},
        {"ShortCircuit", true},  {"HidePlan", false},        {"ShowExclusions", false},
        {"EditHelp", false},     {"AusModel", false},
    };
    for (const auto& [key, expected] : bools)
        EXPECT_EQ(p.AsBool(key), expected) << key;

    const std::pair<const char*, float> floats[] = {
        {"Kg", 0.49f}, {"KgLact", 0.6f}, {"KgMilk", 0.7f}, {"Kl", 0.63f},
        {"Km", 0.73f}, {"MatWt", 70.0f}, {"Other", 0.0f},
    };
    // The comparison is exact, so the defaults must be these very floats, not doubles rounded
    // later.
    for (const auto& [key, expected] : floats)
        EXPECT_EQ(p.AsFloat(key), expected) << key;

    const std::pair<const char*, int> ints[] = {
        {"ScreenText", 8},      {"PrintText", 6}, {"ScreenRowHeight", 14}, {"PrintRowHeight", 10},
        {"PrintGraphRows", 15}, {"CDAxPort", 4},  {"MilkProd", 0},         {"Steepness", 0},
    };
    for (const auto& [key, expected] : ints)
        EXPECT_EQ(p.AsInt(key), expected) << key;
    EXPECT_EQ(p.ScreenText(), 8);
    EXPECT_EQ(p.PrintText(), 6);
    EXPECT_EQ(p.ScreenRowHeight(), 14);
    EXPECT_EQ(p.PrintRowHeight(), 10);
    EXPECT_EQ(p.PrintGraphRows(), 15);

    const QString fixed = ProductInfo().FixedDataDir();
    const std::pair<const char*, QString> strings[] = {
        {"CanonicalPrompt", "This is the model used for TM1 forecasting"},
        {"ShowCanonical", "Server"},
        {"HelpDir", ProductInfo().ExeDir() + "/Help"},
        {"DataDir", fixed},
        {"FileDir", fixed},
        {"DisplayCurrency", "NZD"},
        {"StockClassScheme", ""},
        {"LastPGRImport", ""},
    };
    for (const auto& [key, expected] : strings)
        EXPECT_EQ(p.AsString(key), expected) << key;
    // Just the scheme and the path are checked, so the host can change without breaking the test.
    EXPECT_TRUE(p.AsString("WebServiceURL").startsWith("http://"));
    EXPECT_TRUE(p.AsString("WebServiceURL").endsWith("/RuveloIntegrationWS/RuveloService.svc?wsdl"));
    EXPECT_TRUE(p.AsString("BureauEmail").contains('@'));
    EXPECT_FALSE(p.Recent().Any());

    EXPECT_FALSE(QFile::exists(SettingsFile())) << "reading writes nothing";
    EXPECT_TRUE(UI.Entries.empty());
}

TEST_F(RuveloPersistTest, TheBrazilianEditionShowsReais)
{
    // Made after the fixture's own temporary settings, so for the rest of this test the shared
    // store is the one for this edition.
    TTempSettings brazil(rvxBrazil);
    EXPECT_EQ(RuveloPersist().AsString("DisplayCurrency"), "BRL");
}

TEST_F(RuveloPersistTest, KeysAreOneWhateverTheirCaseAndWrittenInLowerCase)
{
    TRuveloPersist& p = RuveloPersist();
    p.SetAsBool("AutoCalc", false);
    for (const char* key : {"AUTOCALC", "AutoCalc", "autocalc", "aUtOcAlC"})
        EXPECT_FALSE(p.AsBool(key)) << key;
    p.SetAsString("StockClassScheme", "Mine");
    p.SetAsFloat("Km", 0.8f);
    p.SetAsInt("MilkProd", 12);
    // The whole file is compared, which also fixes the order (keys stand as they were first
    // written, not sorted), Booleans as 0 or 1, and a float in its short form, 0.8 and not
    // 0.800000012.
    EXPECT_EQ(Text(SettingsFile()), "[GENERAL]\nautocalc=0\nstockclassscheme=Mine\nkm=0.8\nmilkprod=12\n");
    EXPECT_EQ(p.AsFloat("KM"), 0.8f);
}

TEST_F(RuveloPersistTest, EveryWriteReachesTheDiskAndEveryReadSeesTheLast)
{
    TRuveloPersist& p = RuveloPersist();
    p.SetAsString("DataDir", "/farms");
    // A separate reader opens the file while the store is still alive, so the value cannot come
    // from the store's memory.
    EXPECT_EQ(TIniFile(SettingsFile()).ReadString("GENERAL", "datadir", ""), "/farms");
    EXPECT_EQ(p.AsString("datadir"), "/farms");

    // Toggling starts from the default, true, as nothing is stored yet: true to false, then back
    // to true.
    p.Toggle("AutoCalc");
    EXPECT_FALSE(p.AsBool("AutoCalc"));
    p.Toggle("AutoCalc");
    EXPECT_TRUE(p.AsBool("AutoCalc"));
    // From the default 0: two steps up and one down give 1.
    p.Inc("Steepness");
    p.Inc("Steepness");
    p.Dec("Steepness");
    EXPECT_EQ(p.AsInt("Steepness"), 1);
    p.SetAsInt("Steepness", INT32_MAX);
    // At the top of the range Inc stays put; wrapping round would give a large negative number.
    p.Inc("Steepness");
    EXPECT_EQ(p.AsInt("Steepness"), INT32_MAX);

    Temp.Restart();
    EXPECT_EQ(RuveloPersist().AsString("DataDir"), "/farms");
    EXPECT_TRUE(RuveloPersist().AsBool("AutoCalc"));
    EXPECT_EQ(RuveloPersist().AsInt("Steepness"), INT32_MAX);
}

// Two copies of the program open at once, each with its own store on the
// same files: each reads what the other wrote, and a write keeps what the
// other wrote, in every file and in the recent files.
TEST_F(RuveloPersistTest, TwoCopiesOfTheProgramKeepEachOthersSettings)
{
    TRuveloPersist& first = RuveloPersist();
    EXPECT_TRUE(first.AsBool("AutoCalc"));
    // Constructed directly, beside the shared store that RuveloPersist() returns, to stand for the
    // other process.
    TRuveloPersist second(ProductInfo());
    // Both stores have read their settings before either writes, so a store that kept its first
    // reading would fail the checks that follow.
    EXPECT_EQ(second.ScreenText(), 8);

    first.SetScreenText(10);
    EXPECT_EQ(second.ScreenText(), 10) << "a read goes to the file";
    second.SetAsBool("AutoCalc", false);
    EXPECT_FALSE(first.AsBool("AutoCalc"));
    EXPECT_EQ(first.ScreenText(), 10);
    // The same length of text, written at once: still another file.
    second.SetAsBool("AutoCalc", true);
    EXPECT_TRUE(first.AsBool("AutoCalc"));
    first.SetAsString("DataDir", "/farms");
    second.SetAsFloat("Km", 0.8f);
    // The three keys came from both stores in turn. A store that wrote back its own older picture
    // of the file would have lost one of them.
    const TIniFile settings(SettingsFile());
    EXPECT_EQ(settings.ReadInteger("GENERAL", "screentext", 0), 10);
    EXPECT_EQ(settings.ReadString("GENERAL", "datadir", ""), "/farms");
    EXPECT_EQ(settings.ReadString("GENERAL", "km", ""), "0.8");

    first.SaveForm("Main", {10, 20, 900, 700, false});
    second.SavePanel("Lite", alLeft, {333, 100});
    // For a panel on the left the first number of the size is kept, so {333, 100} gives 333.
    EXPECT_EQ(first.LoadPanel("Lite", alLeft), 333);
    EXPECT_EQ(second.LoadForm("Main", {1600, 1200}, {0, 0, 1600, 1200}).Width, 900);
    const TIniFile forms(FormsFile());
    EXPECT_EQ(forms.ReadInteger("MAIN", "width", 0), 900);
    EXPECT_EQ(forms.ReadInteger("LITE", "margin", 0), 333);

    EXPECT_EQ(second.Recent().Count(), 0);
    first.Recent().UpdateWith("/farms/a.rvl");
    // The second store saw an empty list a moment ago. It has to take in a.rvl from the file
    // before adding b.rvl, or the first name would be lost.
    second.Recent().UpdateWith("/farms/b.rvl");
    for (const TRuveloPersist* store : std::initializer_list<const TRuveloPersist*>{&first, &second}) {
        QStringList names;
        for (int i = 0; i < store->Recent().Count(); ++i)
            names << store->Recent().Items(i);
        EXPECT_EQ(names, (QStringList{"/farms/a.rvl", "/farms/b.rvl"}));
    }
    EXPECT_EQ(first.AsString("DataDir"), "/farms") << "the settings beside the list stay";

    // What another program writes reaches the copies the model keeps of
    // its settings at the next read.
    const std::uint64_t generation = RuveloPersistGeneration();
    Put(SettingsFile(), "[GENERAL]\nkm=0.5\n");
    EXPECT_EQ(RuveloPersistGeneration(), generation + 1) << "the restart, nothing else";
    TRuveloPersist& third = RuveloPersist();
    // Taken once the store exists, so that whatever creating it does to the counter is not put
    // down to the read below.
    const std::uint64_t before = RuveloPersistGeneration();
    EXPECT_EQ(third.AsFloat("Km"), 0.5f);
    EXPECT_EQ(RuveloPersistGeneration(), before) << "a read of the file unchanged moves nothing";
    // Removing the file counts as a change: the next read drops 0.5, returns the default and moves
    // the counter on.
    QFile::remove(SettingsFile());
    EXPECT_EQ(third.AsFloat("Km"), 0.73f);
    EXPECT_GT(RuveloPersistGeneration(), before);
}

TEST_F(RuveloPersistTest, TextSizesSetTheirRowHeights)
{
    TRuveloPersist& p = RuveloPersist();
    // At the default text size, 8, a width is returned as it is; other sizes scale it by size / 8,
    // so 10 gives 75 * 10 / 8.
    EXPECT_EQ(p.ButtonWidth(75), 75);
    p.SetScreenText(10);
    EXPECT_EQ(p.ScreenText(), 10);
    // A row is 1.7 times the text size: 10 gives 17, and the default 8 gives 13.6, which is the
    // default height 14.
    EXPECT_EQ(p.ScreenRowHeight(), 17);
    EXPECT_EQ(p.ButtonWidth(75), 94); // 93.75
    p.SetPrintText(6);
    EXPECT_EQ(p.PrintRowHeight(), 10); // 10.2
    p.SetPrintText(5);
    EXPECT_EQ(p.PrintRowHeight(), 8); // 8.5, halves to even
}

TEST_F(RuveloPersistTest, ANumberThatIsNotOneOrOutOfRangeGivesTheDefault)
{
    // One bad value of each kind: not a number, negative, zero, beyond 32 bits, beyond the key's
    // range, and a fraction where a whole number is wanted. The section and keys are in other
    // cases than the store writes, and must still be found.
    Put(SettingsFile(), "[general]\n"
                        "ScreenText=abc\nPrintText=-3\nScreenRowHeight=99999999999\nPrintRowHeight=0\n"
                        "PrintGraphRows=1000000\nMilkProd=-5\nSteepness=1.5\n"
                        "Km=abc\nKl=1e300\nMatWt=-1e300\nKg=0.5\n"
                        "AutoCalc=yes\nShowMatingModes=2\n");
    const TRuveloPersist& p = RuveloPersist();
    EXPECT_EQ(p.ScreenText(), 8);
    EXPECT_EQ(p.PrintText(), 6);
    EXPECT_EQ(p.ScreenRowHeight(), 14);
    EXPECT_EQ(p.PrintRowHeight(), 10);
    EXPECT_EQ(p.PrintGraphRows(), 15);
    EXPECT_EQ(p.AsInt("MilkProd"), -5) << "a key without a range takes any whole number";
    EXPECT_EQ(p.AsInt("Steepness"), 0);
    EXPECT_EQ(p.AsFloat("Km"), 0.73f);
    EXPECT_EQ(p.AsFloat("Kl"), 0.63f) << "beyond a float";
    EXPECT_EQ(p.AsFloat("MatWt"), 70.0f);
    EXPECT_EQ(p.AsFloat("Kg"), 0.5f);
    EXPECT_TRUE(p.AsBool("AutoCalc")) << "a Boolean is a number";
    // The default is false, so true can come only from the stored 2: a number other than 0 counts
    // as true.
    EXPECT_TRUE(p.AsBool("ShowMatingModes"));
    // The refused text size must not reach the scaling either; it uses 8, as if nothing were
    // stored.
    EXPECT_EQ(p.ButtonWidth(75), 75);
}

TEST_F(RuveloPersistTest, FloatsFollowTheUsersLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RuveloPersist().SetAsFloat("Km", 0.75f);
    // The decimal comma shows that the file itself follows the locale. A file written under one
    // locale may therefore not be readable as numbers under another.
    EXPECT_TRUE(Text(SettingsFile()).contains("km=0,75\n"));
    Temp.Restart();
    EXPECT_EQ(RuveloPersist().AsFloat("Km"), 0.75f);
}

TEST_F(RuveloPersistTest, TheWebServiceAddressComesFromTheCommonFile)
{
    Put(SettingsFile(), "[GENERAL]\nwebserviceurl=http://users.example/ws\n");
    // A second store on the same folders, asked while just the user's file exists: the common
    // getter must pass over the address found there.
    const QString builtIn =
        TRuveloPersist(TProductInfo(rvxLite, Temp.Folders)).AsCommonString("WebServiceURL");
    EXPECT_NE(builtIn, "http://users.example/ws") << "without a common file, the built-in address";
    EXPECT_TRUE(builtIn.endsWith("?wsdl"));

    Put(CommonFile(), "[General]\nWebServiceURL=http://common.example/ws\n");
    EXPECT_EQ(RuveloPersist().AsCommonString("webserviceurl"), "http://common.example/ws");
    // With both files present each getter keeps to its own, so the common address does not replace
    // the user's.
    EXPECT_EQ(RuveloPersist().AsString("WebServiceURL"), "http://users.example/ws");
}

TEST_F(RuveloPersistTest, WindowsWithoutASectionTakeTheirBuiltInPlace)
{
    const TFormPlacement main = RuveloPersist().LoadForm("Main", {1024, 768}, {0, 0, 1024, 768});
    // The place is centred on the work area: (1024 - 1000) / 2 = 12 from the left and (768 - 614)
    // / 2 = 77 from the top.
    EXPECT_EQ(main, (TFormPlacement{12, 77, 1000, 614, false}));
}

TEST_F(RuveloPersistTest, StoredWindowsAreFittedToTheScreen)
{
    Put(FormsFile(), "[MAIN]\nleft=3000\ntop=50\nwidth=800\nheight=600\n"
                     "[PREVIEW]\nmaximised=1\n"
                     "[SCALE]\nwidth=0\nheight=-40\nleft=abc\n");
    const QRect screen(0, 0, 1024, 768);
    // A left edge of 3000 lies off the screen, so the window is moved in until it ends at 219 +
    // 800 = 1019, just inside the 1024. The top and the size fit and stay.
    EXPECT_EQ(RuveloPersist().LoadForm("Main", {1024, 768}, screen),
              (TFormPlacement{219, 50, 800, 600, false}));
    // A section holding nothing but the flag takes its place and size from the built-in values,
    // yet stays maximised.
    EXPECT_EQ(RuveloPersist().LoadForm("Preview", {1024, 768}, screen),
              (TFormPlacement{100, 100, 750, 550, true}));
    // Zero, negative and unreadable numbers count as not stored, so the built-in value stands in
    // for each.
    EXPECT_EQ(RuveloPersist().LoadForm("Scale", {1024, 768}, screen),
              (TFormPlacement{100, 100, 750, 550, false}));
}

TEST_F(RuveloPersistTest, AMaximisedWindowKeepsItsNormalPlacement)
{
    const QRect screen(0, 0, 1920, 1080);
    RuveloPersist().SaveForm("CoverCalc", {40, 30, 500, 400, false});
    // Saving a maximised window changes the flag alone. Storing 1920 by 1080 as well would leave
    // nothing smaller to go back to when the user restores the window.
    RuveloPersist().SaveForm("CoverCalc", {0, 0, 1920, 1080, true});
    Temp.Restart();
    EXPECT_EQ(RuveloPersist().LoadForm("COVERCALC", {1920, 1080}, screen),
              (TFormPlacement{40, 30, 500, 400, true}));
    EXPECT_EQ(Text(FormsFile()), "[COVERCALC]\nmaximised=1\nleft=40\ntop=30\nwidth=500\nheight=400\n");
}

TEST_F(RuveloPersistTest, PanelSizes)
{
    Put(FormsFile(), "[EVENTS]\nmargin=5\n[MAIN]\nmaximised=0\n");
    TRuveloPersist& p = RuveloPersist();
    // The stored 5 is raised to the minimum, so a panel cannot come back too thin to take hold of.
    EXPECT_EQ(p.LoadPanel("Events", alBottom), 20) << "at least 20";
    EXPECT_EQ(p.LoadPanel("Main", alLeft), 240) << "a window's section without a margin";
    EXPECT_EQ(p.LoadPanel("Numbers", alTop), 320);
    EXPECT_EQ(p.LoadPanel("Numbers", alRight), 150);
    // A panel that fills the rest of its window has no size of its own, so there is no value to
    // give, not even a default.
    EXPECT_EQ(p.LoadPanel("Numbers", alClient), std::nullopt);

    // The side decides which number is kept: the height, 333, for a panel at the bottom, and the
    // width, 280, for the one on the left below.
    p.SavePanel("Lite", alBottom, {900, 333});
    p.SavePanel("LiteCover", alLeft, {280, 700});
    // Must leave no trace, not even an empty section, as checked at the end.
    p.SavePanel("Crops", alClient, {1, 2});
    EXPECT_EQ(p.LoadPanel("Lite", alBottom), 333);
    EXPECT_EQ(p.LoadPanel("LiteCover", alLeft), 280);
    const TIniFile forms(FormsFile());
    EXPECT_EQ(forms.ReadInteger("MAIN", "maximised", -1), 0) << "a window and a panel share the section";
    EXPECT_FALSE(forms.SectionExists("CROPS"));
}

TEST_F(RuveloPersistTest, RecentFilesKeepTheNewestEightEachOnce)
{
    TPersistList& recent = RuveloPersist().Recent();
    // Nine names for eight places: the first, f1, drops out and f2 to f9 remain, newest last.
    for (int i = 1; i <= 9; ++i)
        recent.UpdateWith(QStringLiteral("/farms/f%1.rvl").arg(i));
    // A name already listed moves to the end and takes no second place. The empty name after it is
    // ignored, and the upper-case one is new, so it pushes out f2.
    recent.UpdateWith("/farms/f5.rvl");
    recent.UpdateWith("");
    recent.UpdateWith("/FARMS/F5.RVL"); // a different name on this platform

    const QStringList expected = {"/farms/f3.rvl", "/farms/f4.rvl", "/farms/f6.rvl", "/farms/f7.rvl",
                                  "/farms/f8.rvl", "/farms/f9.rvl", "/farms/f5.rvl", "/FARMS/F5.RVL"};
    auto items = [](const TPersistList& list) {
        QStringList names;
        for (int i = 0; i < list.Count(); ++i)
            names.append(list.Items(i));
        return names;
    };
    EXPECT_EQ(items(recent), expected);

    Temp.Restart();
    EXPECT_EQ(items(RuveloPersist().Recent()), expected);
    const TIniFile settings(SettingsFile());
    // Nine keys exactly: the count and eight entries numbered from 0, oldest first, with none left
    // over from names that dropped out.
    EXPECT_EQ(settings.ReadSection("RECENT"),
              QStringList({"count", "file0", "file1", "file2", "file3", "file4", "file5", "file6", "file7"}));
    EXPECT_EQ(settings.ReadString("RECENT", "file0", ""), "/farms/f3.rvl");
}

TEST_F(RuveloPersistTest, ADamagedRecentSectionNeverGivesMoreThanEight)
{
    struct TCase
    {
        const char* What;
        QByteArray Section;
        QStringList Expected;
    };
    // An unreadable, negative or overflowing count gives an empty list, even where entries follow.
    // A huge but valid count must end with the entries present. Gaps are skipped, a repeated name
    // keeps its last position, and of ten entries the last eight stay.
    const TCase cases[] = {
        {"count not a number", "count=abc\nfile0=a\n", {}},
        {"count negative", "count=-4\nfile0=a\n", {}},
        {"count huge", "count=2147483647\nfile0=a\nfile1=b\n", {"a", "b"}},
        {"count beyond 32 bits", "count=99999999999\nfile0=a\n", {}},
        {"entries missing or empty", "count=4\nfile0=a\nfile1=\nfile3=d\n", {"a", "d"}},
        {"duplicates", "count=3\nfile0=a\nfile1=b\nfile2=a\n", {"b", "a"}},
        {"more than eight",
         "count=10\nfile0=0\nfile1=1\nfile2=2\nfile3=3\nfile4=4\nfile5=5\nfile6=6\nfile7=7\n"
         "file8=8\nfile9=9\n",
         {"2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const TCase& c : cases) {
        Put(SettingsFile(), "[RECENT]\n" + c.Section);
        // Fetched inside the loop because Put restarts the settings for each case.
        const TPersistList& recent = RuveloPersist().Recent();
        QStringList names;
        for (int i = 0; i < recent.Count(); ++i)
            names.append(recent.Items(i));
        EXPECT_EQ(names, c.Expected) << c.What;
    }
    // Relies on the last case leaving a full list, 2 to 9: adding one drops "2" and puts the new
    // name at index 7.
    RuveloPersist().Recent().UpdateWith("new");
    EXPECT_EQ(RuveloPersist().Recent().Count(), 8);
    EXPECT_EQ(RuveloPersist().Recent().Items(7), "new");
}

TEST_F(RuveloPersistTest, AFolderThatCannotBeWrittenIsReportedOnce)
{
    // The application-data folder is gone and a file stands in its way, as on
    // a read-only or unplugged drive.
    ASSERT_TRUE(QDir(ProductInfo().AppDir()).removeRecursively());
    // Opening for writing creates an empty file under the folder's name, so nothing can be created
    // beneath that path.
    QFile blocker(ProductInfo().AppDir());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Temp.Restart();

    TRuveloPersist& p = RuveloPersist();
    p.SetAsBool("AutoCalc", false);
    p.SetAsString("DataDir", "/farms");
    p.SaveForm("Main", {1, 2, 300, 400, false});
    p.Recent().UpdateWith("/farms/a.rvl");

    // Four writes to two files fail, but the user is told once, about the first. It is an ASSERT
    // because the next lines index the entry.
    ASSERT_EQ(UI.Entries.size(), 1u);
    EXPECT_EQ(UI.Entries[0].Kind, mkWarning);
    EXPECT_TRUE(UI.Entries[0].Text.contains("settings.ini")) << UI.Entries[0].Text.toStdString();
    EXPECT_FALSE(p.AsBool("AutoCalc")) << "the values live on in memory";
    EXPECT_EQ(p.AsString("DataDir"), "/farms");
    EXPECT_EQ(p.LoadForm("Main", {1024, 768}, {0, 0, 1024, 768}).Width, 300);
    // The recent list too must survive in memory, though its section could not be stored.
    EXPECT_EQ(p.Recent().Count(), 1);
}

} // namespace
