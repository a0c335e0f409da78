/*
 * Drives the main window's file commands (open, add, save, group saves, close, backup) through
 * their actions or keys and checks what they leave on disk, in the model and on screen. Answers
 * are queued in Dialogs and UI before a command is triggered; a file dialog that finds no answer
 * counts as cancelled, which several tests rely on. What was asked and reported is then read from
 * Dialogs.Asked, Messages() and Questions(). The open farms are held by FarmData() rather than by
 * the window, so a test that starts the window again with command line arguments resets the window
 * and, where farms are open, closes them too.
 */
#include "controls/tests/EventWaits.h"
#include "core/app/IniFile.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/General.h"
#include "core/farm/Recovery.h"
#include "core/stream/FileVersion.h"
#include "core/stream/FileWrite.h"
#include "core/undo/Clock.h"
#include "shell/tests/MainWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>

namespace {

// Starts with a running window and no sample farm; the tests put their files into FarmFolder() and
// open them themselves, mostly through AddFile.
class MainFiles : public TMainWindowTest
{
protected:
    void SetUp() override { Start(); }

    QString Path(const QString& Name) const { return FarmFolder() + QLatin1Char('/') + Name; }
    // In the order of the farm list, so the comparisons check the order of opening as well as the
    // names.
    QStringList FarmNames() const
    {
        QStringList names;
        for (int i = 0; i < FarmData().Farms().Count(); ++i)
            names << FarmData().Farms().Farms(i)->Name();
        return names;
    }
    // Runs a command as its menu item or button would.
    void Run(const char* Name)
    {
        // The assertion ends this helper and not the calling test: a disabled command is recorded
        // as a failure, is not triggered, and the test goes on with its next line.
        QAction* action = Command(Name);
        ASSERT_TRUE(action->isEnabled()) << Name;
        action->trigger();
    }
    // Opens a sample farm's file into the window as Add would (the
    // edition hides Add's button and File item, not the Scenario item).
    TFarm* AddFile(const QString& Name)
    {
        // The file is written first and its path queued as the answer the open dialog will give.
        // The controls are refreshed next, because Run insists on an enabled action and the last
        // change may have altered that.
        Dialogs.Answers.push_back(SaveSampleFarm(Path(Name + QStringLiteral(".rvl")), Name));
        Window->RefreshControls();
        // Open replaces the farms that are open, so it serves for the first file alone; later ones
        // go through the Scenario item. Calls for Hill and then East thus leave both open.
        Run(FarmData().Any() ? "itmAddScenario" : "btnOpen");
        return FarmData().Current();
    }
    static QByteArray Contents(const QString& Path)
    {
        QFile file(Path);
        // A file that is missing or cannot be opened gives empty bytes, the same as an empty file,
        // so callers that care check existence separately.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Two added farms stay open side by side, then Open swaps both for West. The farms are unmodified
// throughout, so no answer to a save question is queued.
TEST_F(MainFiles, AddKeepsTheFarmsOpenReplacesThemAndShowingKeepsTheSavedFlag)
{
    AddFile(QStringLiteral("Hill"));
    EXPECT_EQ(Window->SelObject(), FarmData().Current()) << "one farm: the farm shows";
    AddFile(QStringLiteral("East"));
    EXPECT_EQ(FarmNames(), (QStringList{"Hill", "East"}));
    EXPECT_EQ(Window->SelObject(), &FarmData()) << "several farms: all farms show";
    // Showing a farm right after loading it must not count as a change to it.
    EXPECT_TRUE(FarmData().Farms().Farms(1)->Saved());
    EXPECT_FALSE(FarmData().Suspended());

    Dialogs.Answers.push_back(SaveSampleFarm(Path(QStringLiteral("West.rvl")), QStringLiteral("West")));
    Run("btnOpen");
    EXPECT_EQ(FarmNames(), QStringList{"West"});
    EXPECT_TRUE(FarmData().Current()->Saved());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Ruvelo Lite - West.rvl"));
}

// The file holds three bytes that are no farm. The failing add must undo what it began: no
// half-loaded farm in the list, notifications no longer suspended, the busy state back to 0, and
// the selection on the farm that was there.
TEST_F(MainFiles, AFileThatFailsToOpenIsNamedAndLeavesTheOtherFarms)
{
    AddFile(QStringLiteral("Hill"));
    const QString damaged = Path(QStringLiteral("damaged.rvl"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x01\x02\x03");
    // Closing flushes the buffered bytes, so the command reads them from the disk.
    file.close();
    Dialogs.Answers.push_back(damaged);
    Run("itmAddScenario");
    EXPECT_EQ(FarmNames(), QStringList{"Hill"});
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains(damaged)) << Messages()[0].toStdString();
    EXPECT_FALSE(FarmData().Suspended());
    EXPECT_EQ(UI.BusyDepth, 0);
    EXPECT_EQ(Window->SelObject(), FarmData().Current());
}

// A farm without a file has to be saved before an index can name it. The first run cancels at that
// point and the second, without the new farm, completes.
TEST_F(MainFiles, SaveGroupWritesTheFarmsBesideTheIndexAndStopsAtACancelledSave)
{
    AddFile(QStringLiteral("Hill"));
    AddFile(QStringLiteral("East"));
    // Made in memory and never saved, so it has no file name and Save Group must ask for one.
    TFarm* fresh = FarmData().AddFarm();
    fresh->SetName(QStringLiteral("New"));
    Window->RefreshControls();
    Run("asseparatefileswithindexrvxdi1");
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("group.rvxi"))));
    // The queue is empty by now, so this Save As is cancelled. The count of three also shows that
    // the dialog for the index itself was not reached.
    ASSERT_EQ(Dialogs.Asked.size(), 3u) << "two opens and the new farm's Save As";

    // Index 2 is the third farm, the new one; Hill and East, which have files, remain.
    FarmData().CloseByIndex(2);
    Window->SelectObject(&FarmData());
    Dialogs.Answers.push_back(Path(QStringLiteral("group.rvxi")));
    Run("asseparatefileswithindexrvxdi1");
    const TIniFile index(Path(QStringLiteral("group.rvxi")));
    // Bare file names, without a folder, since the farms lie beside the index.
    EXPECT_EQ(index.ReadString(QStringLiteral("Farms"), QStringLiteral("Farm0"), QString()),
              QStringLiteral("Hill.rvl"));
    EXPECT_EQ(index.ReadString(QStringLiteral("Farms"), QStringLiteral("Farm1"), QString()),
              QStringLiteral("East.rvl"));
}

// An index names each farm from its own folder, however the farm was
// opened (a path on the command line is relative to the folder the program
// started in), so that it opens from anywhere; an index that names a farm
// by its whole path, as an older one may, opens too.
TEST_F(MainFiles, AnIndexNamesItsFarmsFromItsOwnFolder)
{
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("grp"))));
    const QString hill = SaveSampleFarm(Path(QStringLiteral("grp/Hill.rvl")), QStringLiteral("Hill"));
    const QString east = SaveSampleFarm(Path(QStringLiteral("grp/East.rvl")), QStringLiteral("East"));
    const QString started = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back when the test ends, also
    // when an assertion returns early. The old folder is noted before setCurrent changes it.
    struct TBack
    {
        QString Folder;
        ~TBack() { QDir::setCurrent(Folder); }
    } back{started};
    ASSERT_TRUE(QDir::setCurrent(FarmFolder()));
    Window.reset();
    // The relative path resolves against FarmFolder(), made current just above. This gives Hill a
    // relative name while East is added below by its whole path; the index must come out alike for
    // both.
    Start({QStringLiteral("grp/Hill.rvl")});
    ASSERT_EQ(FarmNames(), QStringList{"Hill"}) << Messages().join(QLatin1Char('|')).toStdString();
    Dialogs.Answers.push_back(east);
    Window->RefreshControls();
    Run("itmAddScenario");
    ASSERT_EQ(FarmNames(), (QStringList{"Hill", "East"}));
    Window->SelectObject(&FarmData());
    const QString written = Path(QStringLiteral("grp/group.rvxi"));
    Dialogs.Answers.push_back(written);
    Run("asseparatefileswithindexrvxdi1");
    {
        const TIniFile index(written);
        EXPECT_EQ(index.ReadString(QStringLiteral("Farms"), QStringLiteral("Farm0"), QString()),
                  QStringLiteral("Hill.rvl"));
        EXPECT_EQ(index.ReadString(QStringLiteral("Farms"), QStringLiteral("Farm1"), QString()),
                  QStringLiteral("East.rvl"));
    }
    const QString older = Path(QStringLiteral("grp/older.rvxi"));
    {
        // The inner scope destroys the QFile, which flushes and closes it before the window reads
        // the index.
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Mixes both forms: Farm0 gets the whole path of Hill, Farm1 a name relative to the index.
        file.write(QStringLiteral("[Farms]\nFarm0=%1\nFarm1=East.rvl\n").arg(hill).toUtf8());
    }
    // From here the indexes are given by bare name, so the index path is itself relative when its
    // farms are looked up.
    ASSERT_TRUE(QDir::setCurrent(Path(QStringLiteral("grp"))));
    for (const QString& index : {QStringLiteral("group.rvxi"), QStringLiteral("older.rvxi")}) {
        SCOPED_TRACE(index.toStdString());
        // The window goes first, then the farms it showed, so the next start finds none open. Old
        // messages are cleared so that the check below sees those of this start alone.
        Window.reset();
        FarmData().CloseAll();
        UI.Entries.clear();
        Start({index});
        EXPECT_EQ(FarmNames(), (QStringList{"Hill", "East"}));
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    }
}

// Each kind of group Save Group writes opens from the command line as File,
// Open opens it: the index's farms, or the group file's.
TEST_F(MainFiles, TheCommandLineOpensEveryGroupSaveGroupWrites)
{
    AddFile(QStringLiteral("Hill"));
    AddFile(QStringLiteral("East"));
    Window->SelectObject(&FarmData());
    const struct
    {
        const char* Command;
        QString File;
    } groups[] = {{"asseparatefileswithindexrvxdi1", Path(QStringLiteral("group.rvxi"))},
                  {"intoasinglefilervxg1", Path(QStringLiteral("group.rvxg"))}};
    // Both groups are written while the two farms are open; the second loop closes the farms
    // before each start, so what it finds comes from the group file.
    for (const auto& group : groups) {
        Dialogs.Answers.push_back(group.File);
        Run(group.Command);
        ASSERT_TRUE(QFile::exists(group.File)) << group.Command;
    }
    for (const auto& group : groups) {
        SCOPED_TRACE(group.File.toStdString());
        Window.reset();
        FarmData().CloseAll();
        UI.Entries.clear();
        Start({group.File});
        EXPECT_EQ(FarmNames(), (QStringList{"Hill", "East"}));
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Window->SelObject(), &FarmData()) << "several farms: all farms show";
        // And on: the window works on the farms it opened.
        Window->SelectObject(FarmData().Farms().Farms(1));
        // Delivers the pending changes first, so the checks see the window after it has reacted to
        // the new selection.
        SettleChanges();
        EXPECT_EQ(Window->SelObject(), FarmData().Farms().Farms(1));
        EXPECT_GT(Window->MenuPanel1()->Count(), 0) << "the farm's views are offered";
    }
}

// The export is a copy: the farm keeps both its scenarios and its own .rvl as its last used file,
// so a later Save does not go to the .tvn.
TEST_F(MainFiles, SaveAsTvnWritesOneScenarioAndLeavesTheFarmAsItWas)
{
    TFarm* farm = AddFile(QStringLiteral("Hill"));
    farm->Plans().Normalise(true);
    farm->Plans().UpdateNames();
    Show(farm->Plans().Actual());
    // No answer is queued, so this run is cancelled; it serves to read the suggested name, made of
    // the farm's and the scenario's names.
    Run("itmSaveTVN");
    ASSERT_FALSE(Dialogs.Asked.empty());
    EXPECT_EQ(Dialogs.Asked.back().Request.FileName, Path(QStringLiteral("Hill Actual.tvn")));
    EXPECT_EQ(Dialogs.Asked.back().Request.DefaultExtension, QStringLiteral("tvn"));

    // Differs from the suggestion in case alone, so a name rebuilt from the farm and scenario
    // instead of taken from the dialog would show.
    Dialogs.Answers.push_back(Path(QStringLiteral("hill actual.tvn")));
    Run("itmSaveTVN");
    const QString written = Path(QStringLiteral("hill actual.tvn"));
    ASSERT_TRUE(QFile::exists(written)) << "the file the user named";
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Hill Actual.tvn"))));
    // Read into a farm of its own, outside FarmData(), so the open farm is not touched by the
    // check.
    TFarm copy;
    copy.LoadFromFile(written);
    EXPECT_EQ(copy.Plans().Count(), 1);
    EXPECT_EQ(farm->Plans().Count(), 2);
    EXPECT_EQ(farm->General().LastUsedFileName(), Path(QStringLiteral("Hill.rvl")));
}

// Farms are asked about and closed one at a time, so a Cancel keeps the farm it was asked about
// and those after it, but does not bring back those already closed.
TEST_F(MainFiles, CloseAsksForEachFarmAndCancelStops)
{
    AddFile(QStringLiteral("Hill"));
    AddFile(QStringLiteral("East"));
    AddFile(QStringLiteral("West"));
    for (int i = 0; i < 3; ++i)
        FarmData().Farms().Farms(i)->SetSaved(false);
    Window->SelectObject(&FarmData());
    // No closes Hill unsaved, Cancel stops at East; West is never asked about, hence two questions
    // for three farms.
    UI.Answers = {mbNo, mbCancel};
    Run("btnClose");
    EXPECT_EQ(FarmNames(), (QStringList{"East", "West"}));
    EXPECT_EQ(Questions(), (QStringList{"Save Hill.rvl first?", "Save East.rvl first?"}));

    // The step is opened before the rename, which then ratifies it. Without a ratified step the
    // check that closing empties the undo log would prove little.
    UndoLog.Add(QStringLiteral("Rename East"));
    FarmData().Farms().Farms(0)->SetName(QStringLiteral("Eastern"));
    ASSERT_GT(UndoLog.RatifiedCount(), 0);
    Window->SelectObject(&FarmData());
    UI.Answers = {mbNo, mbNo};
    Run("btnClose");
    EXPECT_TRUE(FarmData().None());
    EXPECT_EQ(UndoLog.Count(), 0) << "closing drops the undo history";
    EXPECT_FALSE(Command("btnUndo")->isEnabled());
}

// The timer's handler is called directly instead of waiting for its interval. Counts are compared
// with the number at the start: one more after opening, the same when nothing changed, two more
// after the rename.
TEST_F(MainFiles, ABackupIsWrittenOnlyAfterAChangeAndRestoredOnlyWithNoFarmOpen)
{
    RuveloPersist().SetAsBool(QStringLiteral("AutoBackup"), true);
    AddFile(QStringLiteral("Hill"));
    // Makes the application active, which the next line confirms before the backup handler is run.
    QApplication::setActiveWindow(Window.get());
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    const int before = Window->Recovery().Count();
    Window->tmrBackupTimer();
    EXPECT_EQ(Window->Recovery().Count(), before + 1);
    Window->tmrBackupTimer();
    EXPECT_EQ(Window->Recovery().Count(), before + 1) << "nothing changed since";
    FarmData().Current()->SetName(QStringLiteral("Hillside"));
    // The change reaches the window some time after SetName returns. Calling the handler before
    // BackedUp() turns false would find nothing to write.
    ASSERT_TRUE(WaitFor([this] { return !Window->BackedUp(); }, "the backup to be written"));
    Window->tmrBackupTimer();
    EXPECT_EQ(Window->Recovery().Count(), before + 2);

    // Brings the File menu up to date, so that the restore submenu lists the backups just written.
    Window->FileMenuPopup();
    QMenu* restore = Window->Menu(QStringLiteral("itmRecover"));
    ASSERT_FALSE(restore->actions().isEmpty());
    restore->actions().constFirst()->trigger();
    EXPECT_EQ(Messages(), QStringList{"Close the current farm before restoring a backup."});
    EXPECT_EQ(FarmNames(), QStringList{"Hillside"});
}

// The backup on exit does not depend on the user's answer: saving is declined with No, and the
// count still rises by one.
TEST_F(MainFiles, ExitingAfterAChangeWritesOneMoreBackup)
{
    RuveloPersist().SetAsBool(QStringLiteral("AutoBackup"), true);
    AddFile(QStringLiteral("Hill"));
    QApplication::setActiveWindow(Window.get());
    FarmData().Current()->SetName(QStringLiteral("Hillside"));
    ASSERT_TRUE(WaitFor([this] { return !Window->BackedUp(); }, "the backup to be written"));
    // Counted after the change has arrived and just before closing, so the difference is what
    // closing itself writes.
    const int before = Window->Recovery().Count();
    UI.Answers = {mbNo};
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(Window->Recovery().Count(), before + 1);
}

// File dialogs that note the save-as flags while they are asked.
class TFlagDialogs : public TScriptedFileDialogs
{
public:
    QString SaveFile(const TFileDialogRequest& Request) override
    {
        // Noted before the base class answers, so the flags are those in force while the dialog is
        // open, not after the command has cleared them.
        Flags.push_back({SaveAs645, SaveAs6371});
        return TScriptedFileDialogs::SaveFile(Request);
    }
    // One pair for each save dialog, SaveAs645 first and SaveAs6371 second.
    std::vector<std::pair<bool, bool>> Flags;
};

// The save-as flags are global, so one left set would alter later saves. They are checked during
// the dialog, after a good save and after a failed one.
TEST_F(MainFiles, OlderVersionSavesWriteTheirModesBytesAndClearTheFlagsAlsoOnError)
{
    DiagnosticsMode = true;
    TFarm* farm = AddFile(QStringLiteral("Hill"));
    TFlagDialogs flags;
    // The filer is given the address of a local object; the fixture's dialogs are put back at the
    // end of the test.
    Window->Filer().SetDialogs(&flags);
    const struct
    {
        const char* Command;
        TSaveMode Mode;
        // The 6371 save sets both flags, not just its own.
        std::pair<bool, bool> Flags;
    } cases[] = {{"itmSaveAs645", sm645, {true, false}}, {"itmSaveAs6371", sm6371, {true, true}}};
    for (const auto& c : cases) {
        // Written as named, not capitalised.
        const QString path = Path(QStringLiteral("hill ") + QString::number(c.Mode) + QStringLiteral(".rvl"));
        flags.Answers = {path};
        Window->RefreshControls();
        Run(c.Command);
        ASSERT_FALSE(flags.Flags.empty());
        EXPECT_EQ(flags.Flags.back(), c.Flags) << c.Command;
        EXPECT_FALSE(SaveAs645 || SaveAs6371);
        const QString expected = Path(QStringLiteral("expected.rvl"));
        {
            // Writes the reference bytes with the mode set directly, bypassing the command. The
            // scope ends before the next command runs, so that command has to set its mode itself.
            TSaveModeScope mode(c.Mode);
            farm->SaveToFile(expected);
        }
        EXPECT_EQ(Contents(path), Contents(expected)) << c.Command;

        // The folder does not exist, so the file cannot be created and the save fails after the
        // dialog has been answered.
        flags.Answers = {FarmFolder() + QStringLiteral("/missing/folder.rvl")};
        Run(c.Command);
        // c refers to the array element itself, so the subtraction gives its index. Messages are
        // not cleared between rounds: one is expected after the first case (0 + 1), two after the
        // second (1 + 1).
        EXPECT_EQ(Messages().size(), &c - cases + 1) << "the failed save is reported";
        EXPECT_FALSE(SaveAs645 || SaveAs6371) << c.Command;
    }
    Window->Filer().SetDialogs(&Dialogs);
}

// Clicks where a view's caption stood before the farm was closed, to show that no entry of the
// closed farm still answers there.
TEST_F(MainFiles, ClosingTheLastFarmEmptiesTheViewListAndTheViewArea)
{
    // Gives the Target Cover entry a view that could be built, so the missing view at the end is
    // due to the closing.
    Window->ViewMap().Register<TTestView>(QStringLiteral("TFrameTargetCover"));
    AddFile(QStringLiteral("Hill"));
    ASSERT_EQ(Window->SelObject(), FarmData().Current());
    TMenuPanel* list = Window->MenuPanel1();
    const TMenuPanelItem* target = nullptr;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Items(i)->Caption() == QLatin1String("Target Cover"))
            target = list->Items(i);
    ASSERT_NE(target, nullptr);
    ASSERT_FALSE(target->Selected());
    // The point is copied while the item exists; closing empties the list, so target is not used
    // after the key press.
    const QPoint caption(target->XMid(), target->YMid());

    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    QTest::keyClick(Window.get(), Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(FarmData().None());
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(Window->FrameDisplay(), nullptr);
    EXPECT_EQ(Window->SelObject(), nullptr);
    QTest::mouseClick(list->Surface(), Qt::LeftButton, Qt::NoModifier, caption);
    EXPECT_EQ(Window->FrameDisplay(), nullptr) << "no view of the closed farm answers";
    EXPECT_TRUE(Messages().isEmpty());
}

// A command given up halfway must not have closed, reselected or rebuilt anything yet: the same
// enterprise object stays selected in the window and current in the tree, and the view list is
// unchanged.
TEST_F(MainFiles, ACancelledOpenOrAddKeepsTheSelectionInTreeAndViewList)
{
    AddFile(QStringLiteral("Hill"));
    TEnterprise* sheep = FarmData().Current()->Plans().Plans(0)->Enterprises().Enterprises(0);
    Window->RefreshTree();
    Window->SelectObject(sheep);
    const QStringList views = ViewList();
    for (const char* command : {"btnOpen", "itmAddScenario", "btnNew"}) {
        SCOPED_TRACE(command);
        // Set again in each round, so that every command starts from an unsaved farm.
        FarmData().Current()->SetSaved(false);
        // Open asks for a file, which is cancelled; New stops at its
        // question about the unsaved farm.
        UI.Answers = {mbNo};
        if (QLatin1String(command) == QLatin1String("btnNew"))
            UI.Answers = {mbCancel};
        Window->RefreshControls();
        Run(command);
        EXPECT_EQ(FarmNames(), QStringList{"Hill"});
        EXPECT_EQ(Window->SelObject(), sheep);
        EXPECT_EQ(TfrmRuveloMain::NodeObject(Window->TreeView1()->currentItem()), sheep);
        EXPECT_EQ(ViewList(), views);
    }
}

} // namespace

namespace {

// Every command that writes a file, the file failing as on a full disk:
// the message says why and names the file, which stays as it was, and the
// farms are as they were (names, files, saved state), and so are the
// window's title, its Save and the undo list.
TEST_F(MainFiles, AWriteThatFailsSaysWhyAndLeavesTheFarmsAndTheFileAsTheyWere)
{
    DiagnosticsMode = true;
    TFarm* hill = AddFile(QStringLiteral("Hill"));
    AddFile(QStringLiteral("East"));
    const auto state = [this] {
        // Title, Save button and undo count follow the model with a delay; without settling, two
        // equal states could read differently.
        SettleChanges();
        QStringList lines;
        for (int i = 0; i < FarmData().Farms().Count(); ++i) {
            const TFarm* farm = FarmData().Farms().Farms(i);
            lines << QStringList{farm->Name(),
                                 farm->FileName(),
                                 farm->FileNameWithPath(),
                                 farm->General().LastUsedFileName(),
                                 farm->SavedBy(),
                                 farm->Saved() ? QStringLiteral("saved") : QStringLiteral("changed")}
                         .join(QLatin1Char('|'));
        }
        lines << Window->windowTitle();
        lines << (Command("itmSave")->isEnabled() ? QStringLiteral("Save lit") : QStringLiteral("Save dim"));
        lines << QStringLiteral("%1 steps, the last %2")
                     .arg(UndoLog.RatifiedCount())
                     .arg(UndoLog.LastRatifiedMessage());
        lines << RuveloPersist().AsString(QStringLiteral("DataDir"));
        // Hidden files are listed too, so a temporary file left behind by a failed write would
        // show. Names alone are compared here; the target's bytes are checked separately.
        lines << QDir(FarmFolder()).entryList(QDir::Files | QDir::Hidden);
        return lines;
    };
    const struct
    {
        const char* Command;
        QString File;
        // A step of the user's not saved yet, which a save does not keep
        // when it fails.
        bool Edited;
        const char* Verb;
    } cases[] = {
        // First, while the farms are as opened: the index is written after
        // the farms are saved, and they are saved.
        {"asseparatefileswithindexrvxdi1", Path(QStringLiteral("group.rvxi")), false, "save"},
        {"itmSave", Path(QStringLiteral("Hill.rvl")), true, "save"},
        {"itmSaveAs", Path(QStringLiteral("other/Other.rvl")), true, "save"},
        {"intoasinglefilervxg1", Path(QStringLiteral("group.rvxg")), true, "save"},
        {"itmDataDump", Path(QStringLiteral("dump.csv")), true, "write"},
    };
    for (const auto& c : cases) {
        if (c.Edited) {
            UndoLog.Add(QStringLiteral("Edit Farm"));
            // The step is opened and then the long term flag flipped, so the farm is unsaved and
            // the undo list has a ratified step that the failed command must leave alone.
            FarmData().SaveSnapshot();
            hill->General().SetLongTerm(!hill->General().LongTerm());
        }
        FarmData().SetCurrent(hill);
        Window->SelectObject(hill);
        // The step a view opens as it shows, which no change has made one
        // of the user's yet.
        UndoLog.Add(QStringLiteral("Edit View"));
        FarmData().SaveSnapshot();
        QDir().mkpath(QFileInfo(c.File).path());
        // Makes sure there is an earlier file to lose. Hill.rvl exists already and keeps its real
        // contents.
        if (!QFile::exists(c.File)) {
            QFile file(c.File);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the file that was there");
        }
        const QByteArray old = Contents(c.File);
        // Assigned rather than appended, so an answer that a command did not take is not left for
        // the next case.
        Dialogs.Answers = {c.File};
        // Taken after the target and its folder are made, so neither counts as a difference.
        const QStringList before = state();
        UI.Entries.clear();
        {
            // The fault lasts for this block alone. A count of 1 shows that the command did try
            // this file, and tried it once.
            const TWriteFaultScope full(c.File);
            Window->RefreshControls();
            Run(c.Command);
            EXPECT_EQ(full.Failed(), 1) << c.Command;
        }
        EXPECT_EQ(
            Messages(),
            QStringList{
                QStringLiteral("Cannot %1 \"%2\": the disk is full").arg(QLatin1String(c.Verb), c.File)})
            << c.Command;
        EXPECT_EQ(Contents(c.File), old) << c.Command;
        EXPECT_EQ(state(), before) << c.Command;
    }

    // The window goes on: Save writes the farm to its own file.
    UI.Entries.clear();
    ASSERT_TRUE(Command("itmSave")->isEnabled());
    Window->activateWindow();
    ASSERT_TRUE(WaitForActive(Window.get()));
    // Keys go to the widget with the focus, as they do for the user, so the window must be active
    // first.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    SettleChanges();
    // What the runs of the dump found the save leaves out is told, and no
    // failure.
    EXPECT_FALSE(Messages().join(QLatin1Char('\n')).contains(QLatin1String("Cannot")))
        << Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(hill->Saved());
    EXPECT_FALSE(Command("itmSave")->isEnabled());
    EXPECT_EQ(hill->General().LastUsedFileName(), Path(QStringLiteral("Hill.rvl")));
    // A separate farm reads the file back, which shows that the save after all those failures left
    // a complete, loadable file.
    TFarm reread;
    reread.LoadFromFile(Path(QStringLiteral("Hill.rvl")));
    EXPECT_EQ(reread.General().LongTerm(), hill->General().LongTerm());
}

} // namespace
