/*
 * Checks the text helpers behind the file dialogs and the recent-files menu: proposed save names,
 * displayed paths, recent entries and filters. Three of the tests run a table of inputs in a loop
 * and stream the input into the failure message. Only the save name needs a farm; the rest work
 * from strings or an edition.
 */
#include "shell/files/FileNames.h"

#include "core/farm/Farm.h"
#include "shell/files/FileDialogs.h"
#include "shell/tests/ShellTestTools.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNames, TheSuggestedNameOfANewFarmFollowsTheEdition)
{
    TFarm farm;
    farm.Clear();
    EXPECT_EQ(DefaultSaveName(farm, rvxLite), QString()) << "a farm without a name";
    farm.SetName(QStringLiteral("hill st. farm/north"));
    farm.SetScenarioName(QStringLiteral("dry year"));
    EXPECT_EQ(DefaultSaveName(farm, rvxLite), QStringLiteral("Hill St Farmnorth (dry year).rvl"))
        << "no dot, no slash, capitalised, the scenario in brackets";
    // The scenario name "base" adds no brackets, so the table below varies by edition alone. The
    // slash goes without leaving a space, hence "Farmnorth" with a small n.
    farm.SetScenarioName(QStringLiteral("base"));
    const struct
    {
        TRvxProduct Product;
        const char* Expected;
    } cases[] = {{rvxLite, "Hill St Farmnorth.rvl"},
                 {rvxTools, "Hill St Farmnorth.rvx"},
                 {rvxPro, "Hill St Farmnorth.tvn"},
                 {rvxScience, "Hill St Farmnorth.tvn"},
                 {rvxWedge, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DefaultSaveName(farm, c.Product), QLatin1String(c.Expected)) << c.Product;
    farm.Plans().Normalise(true);
    EXPECT_EQ(DefaultSaveName(farm, rvxPro), QStringLiteral("Hill St Farmnorth.rvx")) << "two scenarios";
}

TEST(FileNames, OnlyTheFilePartIsCapitalised)
{
    // The dot in the folder "v1.2" is not taken for an extension, and ".RVD" is recognised in
    // capitals though shown as ".rvx". In the last row "é" stays small while the word after it is
    // capitalised.
    const struct
    {
        const char* Path;
        const char* Capitalised;
        const char* Shown;
        const char* WithoutExtension;
    } cases[] = {
        {"/home/ann/my farms/hill farm.rvl", "/home/ann/my farms/Hill Farm.rvl", "hill farm.rvl",
         "/home/ann/my farms/hill farm"},
        {"/data/v1.2/Dairy.RVD", "/data/v1.2/Dairy.RVD", "Dairy.rvx", "/data/v1.2/Dairy"},
        {"north", "North", "north", "north"},
        {"/x/ é farm.rvl", "/x/ é Farm.rvl", " é farm.rvl", "/x/ é farm"},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.Path);
        EXPECT_EQ(CapitaliseFileName(path), QString::fromUtf8(c.Capitalised)) << c.Path;
        EXPECT_EQ(DisplayFileName(path), QString::fromUtf8(c.Shown)) << c.Path;
        EXPECT_EQ(WithoutFarmExtension(path), QString::fromUtf8(c.WithoutExtension)) << c.Path;
    }
}

TEST(FileNames, RecentEntriesAreReadNotTrusted)
{
    // A tag counts only if the text before "::" is a number that fits an int. For "x2" and
    // "99999999999" it falls to 0, yet the path is still what follows the "::".
    const struct
    {
        const char* Entry;
        int Tag;
        const char* Path;
    } cases[] = {{"2::/farms/hill.rvl", 2, "/farms/hill.rvl"},
                 {"/farms/hill.rvl", 0, "/farms/hill.rvl"},
                 {"x2::/farms/hill.rvl", 0, "/farms/hill.rvl"},
                 {"::model", 0, "model"},
                 {"99999999999::a", 0, "a"}};
    for (const auto& c : cases) {
        const TRecentEntry entry = ParseRecentEntry(QLatin1String(c.Entry));
        EXPECT_EQ(entry.Tag, c.Tag) << c.Entry;
        EXPECT_EQ(entry.Path, QLatin1String(c.Path)) << c.Entry;
    }
}

TEST(FileNames, LongRecentPathsAreShortenedInTheMenu)
{
    EXPECT_EQ(RecentItemCaption(1, QStringLiteral("/farms/hill.rvl")), QStringLiteral("&1 /farms/hill.rvl"));
    // At 100 characters the path is over the limit of 80: its first 3 characters, three dots and
    // its last 77 remain.
    const QString path = QStringLiteral("/") + QString(99, QLatin1Char('a'));
    ASSERT_EQ(path.size(), 100);
    EXPECT_EQ(RecentItemCaption(3, path), QStringLiteral("&3 /aa...") + QString(77, QLatin1Char('a')));
    EXPECT_EQ(RecentItemCaption(2, QString(80, QLatin1Char('b'))),
              QStringLiteral("&2 ") + QString(80, QLatin1Char('b')))
        << "80 characters are shown whole";
    // A single "&" in a menu text marks the shortcut key, so one in the path is doubled to be
    // shown.
    EXPECT_EQ(RecentItemCaption(1, QStringLiteral("/farms/R&D.rvl")), QStringLiteral("&1 /farms/R&&D.rvl"));
}

TEST(FileNames, FiltersAreGivenInQtsForm)
{
    EXPECT_EQ(QtFileFilter(QStringLiteral("Ruvelo Lite files (*.rvl) |*.rvl")),
              QStringLiteral("Ruvelo Lite files (*.rvl)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Ruvelo files (*.rvx;*.rvd)|*.rvx;*.rvd")),
              QStringLiteral("Ruvelo files (*.rvx *.rvd)"));
    // A description without brackets gets its pattern in brackets, and the pairs are joined with
    // ";;".
    EXPECT_EQ(QtFileFilter(QStringLiteral("A|*.a|B|*.b")), QStringLiteral("A (*.a);;B (*.b)"));
    const TEditionFiles lite = EditionFiles(rvxLite);
    EXPECT_EQ(lite.OpenExtension, QStringLiteral("rvl"));
    EXPECT_EQ(lite.OpenFilter, QStringLiteral("Ruvelo Lite files (*.rvl)")) << "only the files it opens";
    EXPECT_EQ(lite.SaveFilter, QStringLiteral("Ruvelo Lite files (*.rvl)"));
    EXPECT_EQ(EditionFiles(rvxPro).OpenFilter,
              QStringLiteral("Ruvelo files (*.rvx *.rvd *.tvn *.rvxi *.rvxg *.tvk)"));
    EXPECT_EQ(EditionFiles(rvxWedge).OpenFilter, QStringLiteral("Tavinell File (*.tvn)"));
}

} // namespace
