/*
 * Drives the filer through its commands (new, open, reopen, save, save as) with scripted answers
 * in place of the user, using real files in the test's farm folder. A test queues file names in
 * Dialogs.Answers and button choices in UI.Answers before the command, since both are used up in
 * order while it runs. Afterwards it reads what was asked from Dialogs.Asked and UI.Entries, and
 * the outcome from the farms, the disk and the recent list. The open farms, the settings and the
 * undo log are reached through globals, so the steps within one test build on each other.
 */
#include "core/app/IniFile.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/stream/Errors.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "finance/Price.h"
#include "pasture/FeedList.h"
#include "shell/files/FileNames.h"
#include "shell/files/TavinellFiler.h"
#include "shell/main/Guard.h"
#include "shell/tests/ShellTestTools.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class Filer : public TShellTest
{
protected:
    Filer() { Files.SetDialogs(&Dialogs); }

    // Loads a file into a fresh farm of the shared list without going through FileOpen, so no
    // dialog answer has to be queued. The farm belongs to that list: after CloseAll or a replacing
    // command, fetch it again instead of keeping the pointer.
    TFarm* Open(const QString& Path)
    {
        TFarm* farm = FarmData().AddFarm();
        Files.OpenFileInto(Path, 0, *farm);
        return farm;
    }
    QStringList FarmNames() const
    {
        QStringList names;
        for (int i = 0; i < FarmData().Farms().Count(); ++i)
            names << FarmData().Farms().Farms(i)->Name();
        return names;
    }
    // UI.Entries holds plain messages as well as questions; only the questions are picked out
    // here.
    QStringList Questions() const
    {
        QStringList texts;
        for (const auto& entry : UI.Entries)
            if (entry.Question)
                texts << entry.Text;
        return texts;
    }
    // Makes a file of three bytes that cannot be read as a farm. The QFile closes as the function
    // returns, so the bytes are on disk when the caller opens the path.
    QString Damaged(const QString& Name)
    {
        const QString path = FarmFolder() + QLatin1Char('/') + Name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x01\x02\x03");
        return path;
    }

    // Declared before Files because members are destroyed in reverse order: the filer was given
    // this object's address and must go first.
    TScriptedFileDialogs Dialogs;
    TTavinellFiler Files;
};

TEST_F(Filer, AFarmOpenedIntoRemembersItsFileAsAFarmFile)
{
    const QString dairy = SaveNewFarm(FarmFolder() + QStringLiteral("/Hill.RVD"));
    TFarm* farm = Open(dairy);
    EXPECT_EQ(farm->Name(), QStringLiteral("Hill Farm"));
    // The ".RVD" read is remembered as ".rvx", so a later save has a farm file as its target. The
    // farm still counts as saved, although no file of that name has been written.
    EXPECT_EQ(farm->General().LastUsedFileName(), FarmFolder() + QStringLiteral("/Hill.rvx"));
    EXPECT_TRUE(farm->Saved());
}

TEST_F(Filer, SavingChangesFirstAsksForEachUnsavedFarm)
{
    TFarm* north = Open(SaveNewFarm(FarmFolder() + QStringLiteral("/north.rvl"), QStringLiteral("North")));
    TFarm* south = Open(SaveNewFarm(FarmFolder() + QStringLiteral("/south.rvl"), QStringLiteral("South")));
    north->SetSaved(false);
    south->SetSaved(false);
    // No moves on to the next farm and leaves this one unsaved; Cancel ends the round and makes
    // the call return false.
    UI.Answers = {mbNo, mbCancel};
    EXPECT_FALSE(Files.SaveChangesFirst(true, false));
    ASSERT_EQ(UI.Entries.size(), 2u);
    EXPECT_EQ(UI.Entries[0].Text, QStringLiteral("Save north.rvl first?")) << "the file name names the farm";
    EXPECT_EQ(UI.Entries[1].Text, QStringLiteral("Save south.rvl first?"));
    EXPECT_FALSE(north->Saved());
    EXPECT_FALSE(south->Saved()) << "nothing is saved";

    UI.Entries.clear();
    FarmData().SetCurrent(south);
    UI.Answers = {mbYes};
    EXPECT_TRUE(Files.SaveChangesFirst(true, true)) << "only the current farm";
    ASSERT_EQ(UI.Entries.size(), 1u);
    EXPECT_TRUE(south->Saved());
    // True although north is still unsaved: it tells how the saving went, not whether all farms
    // are saved.
    EXPECT_TRUE(Files.SavedOK());

    // With the first argument false the call succeeds at once. North is still unsaved, so the
    // missing question is not due to there being nothing to save.
    EXPECT_TRUE(Files.SaveChangesFirst(false, false)) << "nothing is replaced, nothing is asked";
    EXPECT_EQ(UI.Entries.size(), 1u);
}

TEST_F(Filer, YesSavesAFarmToTheFileItCameFrom)
{
    const QString path = SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl"));
    TFarm* farm = Open(path);
    // Changing the name is enough to mark the farm unsaved, which the question below depends on.
    farm->SetName(QStringLiteral("Hill Station"));
    ASSERT_FALSE(farm->Saved());
    UI.Answers = {mbYes};
    EXPECT_TRUE(Files.SaveChangesFirst(true, false));
    EXPECT_TRUE(farm->Saved());
    // Closing first makes the next line read the name back from disk and not from the farm in
    // memory.
    FarmData().CloseAll();
    EXPECT_EQ(Open(path)->Name(), QStringLiteral("Hill Station"));
}

TEST_F(Filer, ACancelledSaveAsStopsTheCommandThatAsked)
{
    TFarm* farm = FarmData().AddFarm();
    farm->SetName(QStringLiteral("New Farm"));
    farm->SetSaved(false);
    // Yes is queued for the question but no file name for the dialog. The farm has no file, so Yes
    // leads to Save As; the unanswered dialog counts as cancelled, and that failure is passed back
    // through SaveChangesFirst.
    UI.Answers = {mbYes};
    EXPECT_FALSE(Files.SaveChangesFirst(true, false)) << "without a file the command that asked stops";
    EXPECT_FALSE(Files.SavedOK());
    EXPECT_FALSE(farm->Saved());
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    EXPECT_TRUE(Dialogs.Asked[0].Save);
    EXPECT_EQ(Dialogs.Asked[0].Request.Title, QStringLiteral("Save As..."));
    EXPECT_EQ(Dialogs.Asked[0].Request.FileName, QStringLiteral("New Farm.rvl"));
    EXPECT_EQ(Dialogs.Asked[0].Request.Filter, QStringLiteral("Ruvelo Lite files (*.rvl)"));
    EXPECT_EQ(Dialogs.Asked[0].Request.DefaultExtension, QStringLiteral("rvl"));
}

TEST_F(Filer, ANewFarmIsNamedFromNewFarmWithTheDefaults)
{
    TManualClock clock;
    Open(SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl")));
    // Puts an entry in the history, so that the count of 0 further down shows it was emptied.
    UndoLog.Add(QStringLiteral("Edit Properties"));
    clock.AdvanceSeconds(1);
    // The second argument chooses between replacing the open farms (true) and adding to them
    // (false). The farm just opened is saved, so replacing it needs no answer.
    ASSERT_TRUE(Files.FileNew(false, true));
    ASSERT_EQ(FarmData().Farms().Count(), 1) << "the open farm is replaced";
    TFarm* farm = FarmData().Current();
    EXPECT_EQ(farm->Name(), QStringLiteral("New Farm 1"));
    EXPECT_TRUE(farm->HasDefaultName());
    EXPECT_FALSE(farm->Saved());
    EXPECT_TRUE(farm->LongTerm());
    EXPECT_TRUE(farm->General().LastUsedFileName().isEmpty());
    EXPECT_GT(farm->Feeds().Count(), 0) << "the defaults are loaded";
    ASSERT_GT(farm->Schedules().Count(), 0);
    EXPECT_EQ(farm->Plans().Plans(0)->Schedule(), farm->Schedules().Prices(0));
    EXPECT_EQ(UndoLog.Count(), 0) << "a new farm starts a new history";

    // New Farm 1 is unsaved, but adding gives up nothing and so asks nothing. The replacing call
    // after it does ask, and one Cancel keeps both farms.
    ASSERT_TRUE(Files.FileNew(false, false));
    EXPECT_EQ(FarmNames(), (QStringList{QStringLiteral("New Farm 1"), QStringLiteral("New Farm 2")}));
    UI.Answers = {mbCancel};
    EXPECT_FALSE(Files.FileNew(false, true)) << "the unsaved farms are not given up";
    EXPECT_EQ(FarmData().Farms().Count(), 2);
}

TEST_F(Filer, OpenReplacesTheFarmsAndAddKeepsThem)
{
    const QString north = SaveNewFarm(FarmFolder() + QStringLiteral("/north.rvl"), QStringLiteral("North"));
    const QString south = SaveNewFarm(FarmFolder() + QStringLiteral("/south.rvl"), QStringLiteral("South"));
    // One answer for each of the four FileOpen calls; the empty string stands for a cancelled
    // dialog.
    Dialogs.Answers = {north, south, south, QString()};
    Files.FileOpen(true);
    EXPECT_EQ(FarmNames(), QStringList{QStringLiteral("North")});
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    const TFileDialogRequest& asked = Dialogs.Asked[0].Request;
    EXPECT_FALSE(Dialogs.Asked[0].Save);
    EXPECT_EQ(asked.Title, QStringLiteral("Open a Farm"));
    EXPECT_EQ(asked.Filter, EditionFiles(rvxLite).OpenFilter);
    EXPECT_EQ(asked.DefaultExtension, QStringLiteral("rvl"));
    EXPECT_EQ(RuveloPersist().AsString(QStringLiteral("DataDir")), FarmFolder());
    // The recent list runs from oldest to newest, so the newest entry is at Count() - 1.
    EXPECT_EQ(RuveloPersist().Recent().Items(RuveloPersist().Recent().Count() - 1), north);

    Files.FileOpen(false);
    EXPECT_EQ(FarmNames(), (QStringList{QStringLiteral("North"), QStringLiteral("South")}));
    EXPECT_EQ(Dialogs.Asked[1].Request.Folder, FarmFolder() + QLatin1Char('/'))
        << "the dialog starts where the last farm came from";
    Files.FileOpen(true);
    EXPECT_EQ(FarmNames(), QStringList{QStringLiteral("South")});
    // This call would replace the open farms, yet South stays: the farms are given up only once a
    // file has been chosen.
    Files.FileOpen(true);
    EXPECT_EQ(FarmNames(), QStringList{QStringLiteral("South")}) << "a cancelled dialog opens nothing";
}

TEST_F(Filer, AnIndexNamesItsFarmsBesideIt)
{
    const QString folder = FarmFolder();
    QDir().mkpath(folder + QStringLiteral("/group"));
    SaveNewFarm(folder + QStringLiteral("/group/north.rvl"), QStringLiteral("North"));
    SaveNewFarm(folder + QStringLiteral("/south.rvl"), QStringLiteral("South"));
    const QString index = folder + QStringLiteral("/group/both.rvxi");
    // An index is an ini file whose Farms section holds the keys Farm0, Farm1 and so on. The paths
    // are relative to the index's own folder, so "../south.rvl" leads out of "group". A missing
    // file gives a message and the farms that exist still open.
    TIniFile ini(index);
    ini.WriteString(QStringLiteral("Farms"), QStringLiteral("Farm0"), QStringLiteral("north.rvl"));
    ini.WriteString(QStringLiteral("Farms"), QStringLiteral("Farm1"), QStringLiteral("../south.rvl"));
    ini.WriteString(QStringLiteral("Farms"), QStringLiteral("Farm2"), QStringLiteral("gone.rvl"));
    ASSERT_TRUE(ini.Save());
    // East is open and saved beforehand, so its absence from the names below shows that it was
    // replaced, and no question gets in the way.
    Open(SaveNewFarm(folder + QStringLiteral("/east.rvl"), QStringLiteral("East")));

    Dialogs.Answers = {index};
    Files.FileOpen(false);
    EXPECT_EQ(FarmNames(), (QStringList{QStringLiteral("North"), QStringLiteral("South")}))
        << "an index replaces the open farms even for Add";
    EXPECT_EQ(UI.Messages(), std::vector<QString>{QStringLiteral("File ") + folder +
                                                  QStringLiteral("/group/gone.rvl not found.")});
}

TEST_F(Filer, OnlyALowerCaseGroupKindOpensAGroupFile)
{
    const QString folder = FarmFolder();
    Open(SaveNewFarm(folder + QStringLiteral("/north.rvl"), QStringLiteral("North")));
    Open(SaveNewFarm(folder + QStringLiteral("/south.rvl"), QStringLiteral("South")));
    // The group file takes in both open farms. They are closed afterwards so that the names
    // checked below can come only from that file.
    FarmData().SaveGroupFile(folder + QStringLiteral("/both.rvxg"));
    FarmData().CloseAll();

    Dialogs.Answers = {folder + QStringLiteral("/both.rvxg")};
    Files.FileOpen(true);
    EXPECT_EQ(FarmNames(), (QStringList{QStringLiteral("North"), QStringLiteral("South")}));
    for (int i = 0; i < FarmData().Farms().Count(); ++i)
        EXPECT_FALSE(FarmData().Farms().Farms(i)->Saved()) << "a group's farm is saved on its own";
    // The farms of a group come in unsaved. Without this call the next replacing open would first
    // ask about them, and no answer is queued.
    FarmData().MarkAllAsSaved();

    // The extension is compared with its case: ".RVXG" is not taken for a group, and the single
    // farm inside is read as an ordinary farm file.
    const QString single = SaveNewFarm(folder + QStringLiteral("/Upper.RVXG"), QStringLiteral("Upper"));
    Dialogs.Answers = {single};
    Files.FileOpen(true);
    EXPECT_EQ(FarmNames(), QStringList{QStringLiteral("Upper")}) << "opened as one farm file";
}

TEST_F(Filer, AFarmThatFailsToOpenGoesAndNamesItsFile)
{
    Open(SaveNewFarm(FarmFolder() + QStringLiteral("/north.rvl"), QStringLiteral("North")));
    const QString damaged = Damaged(QStringLiteral("damaged.rvl"));
    Dialogs.Answers = {damaged};
    // The error must reach the caller, but only after the half-opened farm has been taken out of
    // the list. North is then current again and still saved.
    try {
        Files.FileOpen(false);
        FAIL() << "a damaged file is refused";
    } catch (const EInOutError& error) {
        EXPECT_TRUE(error.Message().contains(damaged)) << error.Message().toStdString();
    }
    EXPECT_EQ(FarmNames(), QStringList{QStringLiteral("North")})
        << "the other farms stay, the damaged one goes";
    EXPECT_TRUE(FarmData().Current()->Saved());
}

TEST_F(Filer, ReopenMovesItsEntryToTheNewest)
{
    const QString north = SaveNewFarm(FarmFolder() + QStringLiteral("/north.rvl"), QStringLiteral("North"));
    const QString south = SaveNewFarm(FarmFolder() + QStringLiteral("/south.rvl"), QStringLiteral("South"));
    // The list starts as "2::" plus north at 0 and south at 1. Reopening index 0 moves that entry
    // to the end, so the two change places and the count stays 2; adding the bare path instead
    // would leave a second entry for the same file.
    TPersistList& recent = RuveloPersist().Recent();
    recent.UpdateWith(QStringLiteral("2::") + north);
    recent.UpdateWith(south);
    Files.FileReopen(0, 2, true);
    EXPECT_EQ(FarmNames(), QStringList{QStringLiteral("North")}) << "the path after the number is opened";
    ASSERT_EQ(recent.Count(), 2);
    EXPECT_EQ(recent.Items(1), QStringLiteral("2::") + north) << "the entry, with its number, is the newest";
    EXPECT_EQ(recent.Items(0), south);

    Files.FileReopen(5, 0, true);
    Files.FileReopen(-1, 0, true);
    EXPECT_EQ(FarmNames(), QStringList{QStringLiteral("North")}) << "an index outside the list opens nothing";
}

TEST_F(Filer, SaveAsWritesTheFileNamedAndShowsItsName)
{
    ASSERT_TRUE(Files.FileNew(false, true));
    TFarm* farm = FarmData().Current();
    Dialogs.Answers = {FarmFolder() + QStringLiteral("/hill top.rvl")};
    ASSERT_TRUE(Files.FileSaveAs(farm, false));
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    EXPECT_EQ(Dialogs.Asked[0].Request.FileName, QStringLiteral("New Farm 1.rvl"));
    // The file keeps the spelling chosen in the dialog, while the farm, which still has its
    // default name, takes the capitalised "Hill Top" from it. The check for "Hill Top.rvl" needs a
    // file system that tells upper and lower case apart.
    const QString stored = FarmFolder() + QStringLiteral("/hill top.rvl");
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_FALSE(QFile::exists(FarmFolder() + QStringLiteral("/Hill Top.rvl"))) << "no other file";
    EXPECT_EQ(farm->General().LastUsedFileName(), stored);
    EXPECT_EQ(farm->FileNameWithPath(), stored);
    EXPECT_EQ(farm->FileName(), QStringLiteral("hill top.rvl")) << "the file's name as it is on disk";
    EXPECT_EQ(farm->Name(), QStringLiteral("Hill Top"));
    EXPECT_FALSE(farm->HasDefaultName());
    EXPECT_TRUE(farm->Saved());
    EXPECT_EQ(RuveloPersist().Recent().Items(RuveloPersist().Recent().Count() - 1), stored);

    farm->SetName(QStringLiteral("Hill"));
    // The description is added to the current file's name, so "hill top.rvl" and "Dry Year" give
    // "hill top Dry Year.rvl". A successful save clears it, so it does not turn up in the next
    // proposal.
    farm->General().SetFarmDesc(QStringLiteral("Dry Year"));
    Dialogs.Answers = {FarmFolder() + QStringLiteral("/second.rvl")};
    ASSERT_TRUE(Files.FileSaveAs(farm, false));
    EXPECT_EQ(Dialogs.Asked[1].Request.FileName, FarmFolder() + QStringLiteral("/hill top Dry Year.rvl"))
        << "the description left by a conversion names the file";
    EXPECT_TRUE(QFile::exists(FarmFolder() + QStringLiteral("/second.rvl")));
    EXPECT_EQ(farm->Name(), QStringLiteral("Hill")) << "a farm named by the user keeps its name";
    EXPECT_TRUE(farm->General().FarmDesc().isEmpty());
    EXPECT_FALSE(Files.FileSaveAs(nullptr, false));

    // The first save of a farm (the Lite edition's Save) asks the same way.
    ASSERT_TRUE(Files.FileNew(false, true));
    Dialogs.Answers = {FarmFolder() + QStringLiteral("/reopen-test.rvl")};
    // FileNew has replaced the earlier farm, so the farm pointer is not used from here on and the
    // new one is fetched through Current().
    ASSERT_TRUE(Files.FileSave(*FarmData().Current()));
    EXPECT_TRUE(QFile::exists(FarmFolder() + QStringLiteral("/reopen-test.rvl")));
    EXPECT_FALSE(QFile::exists(FarmFolder() + QStringLiteral("/Reopen-test.rvl")));
    // Only the start of a word is capitalised, and a hyphen does not start one: the t of "test"
    // stays small.
    EXPECT_EQ(FarmData().Current()->Name(), QStringLiteral("Reopen-test"));
}

// A farm whose file name was cleared (Edit Farm clears it) is saved beside
// the file it came from, though the user opened another farm elsewhere
// since; a farm that never had a file, in the folder the user last used,
// which clearing a name leaves as it was (it had become the program's
// working folder).
TEST_F(Filer, AFarmWithoutItsFileNameIsSavedBesideTheFileItCameFrom)
{
    const QString north = FarmFolder() + QStringLiteral("/north");
    const QString south = FarmFolder() + QStringLiteral("/south");
    for (const QString& folder : {north, south})
        ASSERT_TRUE(QDir().mkpath(folder));
    TFarm* hill = Open(SaveNewFarm(north + QStringLiteral("/hill.rvl")));
    // Opened last, so the last used folder is south. A dialog for hill that starts in north can
    // then only come from hill's own origin.
    Open(SaveNewFarm(south + QStringLiteral("/flat.rvl"), QStringLiteral("Flat Farm")));
    ASSERT_EQ(FarmData().LastUsedDir(), south + QLatin1Char('/'));
    // The name is held in two places, the general data and the farm itself; both are cleared.
    hill->General().SetLastUsedFileName(QString());
    hill->SetFileName(QString());
    EXPECT_EQ(FarmData().LastUsedDir(), south + QLatin1Char('/')) << "a cleared name is no folder";
    TFarm* made = FarmData().AddFarm();
    made->SetName(QStringLiteral("New Farm"));
    struct TCase
    {
        TFarm* Farm;
        QString Folder;
    };
    // No dialog answers are queued, so both saves are cancelled; the starting folder is taken from
    // the recorded request. Asked is emptied on each pass so that index 0 is that farm's dialog.
    for (const TCase& c : {TCase{hill, north + QLatin1Char('/')}, TCase{made, south + QLatin1Char('/')}}) {
        SCOPED_TRACE(c.Farm->Name().toStdString());
        Dialogs.Asked.clear();
        EXPECT_FALSE(Files.FileSave(*c.Farm)) << "cancelled";
        ASSERT_EQ(Dialogs.Asked.size(), 1u);
        EXPECT_EQ(Dialogs.Asked[0].Request.Folder, c.Folder);
    }
}

TEST_F(Filer, SaveAsLeavesAFileOfTheCapitalisedNameAlone)
{
    const QString other = FarmFolder() + QStringLiteral("/Victim.rvl");
    SaveNewFarm(other, QStringLiteral("Other Farm"));
    // Keeps the bytes of the other farm's file for a comparison after the save. If the file could
    // not be opened this would be an empty array.
    const QByteArray before = [&] {
        QFile file(other);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_TRUE(Files.FileNew(false, true));
    TFarm* farm = FarmData().Current();
    // Differs from the existing file only in the case of the first letter. Saving under the
    // capitalised form of the name would overwrite "Victim.rvl".
    const QString chosen = FarmFolder() + QStringLiteral("/victim.rvl");

    Dialogs.Answers = {chosen};
    EXPECT_TRUE(Files.FileSaveAs(farm, false));
    EXPECT_TRUE(Questions().isEmpty()) << "the dialog asked about the file named";
    EXPECT_TRUE(Files.SavedOK());
    EXPECT_EQ(farm->General().LastUsedFileName(), chosen);
    // A farm outside the shared list reads the new file back, which shows that the name taken from
    // the file name was also written into it.
    TFarm copy;
    copy.LoadFromFile(chosen);
    EXPECT_EQ(copy.Name(), farm->Name());
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the other file is another farm's";
}

// The Open dialog lists this edition's own farm files and nothing it
// would refuse: a ".rvx" is the full edition's.
TEST_F(Filer, TheOpenDialogListsTheEditionsOwnFarmFiles)
{
    Dialogs.Answers = {QString()};
    Files.FileOpen(true);
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    const TFileDialogRequest& request = Dialogs.Asked[0].Request;
    const QStringList filters = request.Filter.split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 1) << request.Filter.toStdString();
    const QString first = filters[0];
    // Takes the patterns out of the brackets: "Ruvelo Lite files (*.rvl)" is cut after the opening
    // bracket to "*.rvl)", loses its last character and is split at spaces, leaving "*.rvl".
    const QStringList patterns =
        first.mid(first.indexOf(QLatin1Char('(')) + 1).chopped(1).split(QLatin1Char(' '));
    const struct
    {
        const char* Name;
        bool Listed;
    } cases[] = {{"standard-farm.rvl", true}, {"Hill.rvx", false}, {"notes.txt", false}};
    for (const auto& c : cases)
        EXPECT_EQ(QDir::match(patterns, QLatin1String(c.Name)), c.Listed)
            << c.Name << " in " << first.toStdString();

    // The sample farm opens through the dialog.
    Dialogs.Answers = {QStringLiteral(RUVELO_SAMPLE_FARM)};
    EXPECT_TRUE(Files.FileOpen(true));
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    EXPECT_GT(FarmData().Current()->Plans().Count(), 0);
}

TEST_F(Filer, AFarmOfTheCorporateDatabaseIsNotSavedThere)
{
    TFarm* farm = Open(SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl")));
    // The farm has a file of its own, yet with a corporate farm number set FileSave refuses and
    // gives the message instead of writing to that file.
    farm->Corp().SetFarmID(7);
    farm->SetSaved(false);
    EXPECT_FALSE(Files.FileSave(*farm));
    EXPECT_FALSE(Files.SavedOK());
    EXPECT_EQ(UI.Messages(), std::vector<QString>{QStringLiteral(
                                 "The corporate database is not available in this version of the program.")});
    // Yes runs into the same refusal, and the failed save makes SaveChangesFirst return false, so
    // the farm's changes are not lost by closing it.
    UI.Answers = {mbYes};
    EXPECT_FALSE(Files.SaveChangesFirst(true, false)) << "so closing stops";
    EXPECT_FALSE(farm->Saved());
}

TEST_F(Filer, EveryFarmWithoutAFileIsSaved)
{
    ASSERT_TRUE(Files.FileNew(false, true));
    Dialogs.Answers = {FarmFolder() + QStringLiteral("/new.rvl")};
    EXPECT_TRUE(Files.EnsureAllFarmsHaveAFileName());
    ASSERT_TRUE(Files.FileNew(false, false));
    // The first farm got its file from the call above and is not asked about again. The added farm
    // has none, and with no answer left its dialog counts as cancelled.
    EXPECT_FALSE(Files.EnsureAllFarmsHaveAFileName()) << "the second dialog was cancelled";
}

} // namespace
