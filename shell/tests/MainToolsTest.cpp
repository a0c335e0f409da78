/*
 * Drives the main window's tool commands as a user would: the clipboard items, the data dump,
 * mailing the farm, the stock system update, the about box and the splash. The world outside is
 * scripted on the fixture: Dialogs.Answers holds the paths that file dialogs give back, Launcher
 * records the programs started, and Messages() reads back what was shown. An answer has to be in
 * place before its command is triggered, since the dialogs run inside the trigger. Farms reach the
 * window through a file on disk and itmOpen, so the tests also have a saved file to compare with.
 */
#include "controls/FairReport.h"
#include "controls/tests/EventWaits.h"
#include "core/app/ProductInfo.h"
#include "core/app/ProgramVersion.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/General.h"
#include "finance/dump/DumpCommand.h"
#include "shell/dialogs/AboutBox.h"
#include "shell/dialogs/RuveloSplash.h"
#include "shell/tests/MainWindowFixture.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <stdexcept>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does. Comparing two
// files this way proves something only when one of them is known to have content.
QByteArray Contents(const QString& Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A grid of mobs: their names, and their numbers, which can be edited.
class TNumbersGrid : public TFairReport
{
public:
    explicit TNumbersGrid(QWidget* Parent) : TFairReport(Parent)
    {
        SetGroupCount(1);
        Data().SetRowCount(3);
        Data().SetColCount(2);
        SetOnGetCell([this](TFairReport*, TReportCell& ACell) {
            if (ACell.BandType() != btData)
                return;
            if (ACell.Col() == 0) {
                ACell.SetText(QStringLiteral("Mob %1").arg(ACell.Row() + 1));
                return;
            }
            ACell.SetAsInteger(Numbers[static_cast<std::size_t>(ACell.Row())]);
            // Only data cells outside column 0 get this far, so the names stay read-only while the
            // numbers can be edited.
            ACell.SetState(csEditable);
        });
    }
    static int Number(int Row) { return 100 + Row; }
    // The numbers shown, as the edits leave them.
    std::array<int, 3> Numbers{Number(0), Number(1), Number(2)};
};

class MainTools : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Hill = SaveSampleFarm(FarmFolder() + QStringLiteral("/Hill Farm.rvl"));
        Start();
    }
    // The sample farm as opened from its file, selected.
    TFarm& OpenHill()
    {
        Dialogs.Answers = {Hill};
        Command("itmOpen")->trigger();
        // EXPECT and not ASSERT, because a fatal gtest assertion can be used only in a function
        // that returns void.
        EXPECT_EQ(FarmData().Farms().Count(), 1);
        TFarm* farm = FarmData().Farms().Farms(0);
        Show(farm);
        return *farm;
    }

    QString Hill;
};

TEST_F(MainTools, TheClipboardCommandsActOnTheFocusedGridsEditableCell)
{
    OpenHill();
    auto* grid = new TNumbersGrid(Window->pnlPlot());
    grid->resize(400, 300);
    grid->show();
    QStringList written;
    grid->SetOnAfterEdit([&written, grid](TFairReport*, TReportCellEdit& ACell) {
        const double value = ACell.AsFloat();
        written << QString::number(value);
        // The grid asks for its text through the callback above, so an edit shows only if it is
        // stored back in Numbers.
        grid->Numbers[static_cast<std::size_t>(ACell.Row())] = static_cast<int>(value);
    });
    Window->activateWindow();
    // Qt gives a widget the keyboard focus only in an active window, so setFocus has to wait for
    // this.
    ASSERT_TRUE(WaitForActive(Window.get()));
    grid->setFocus();

    // A name cell is not edited: nothing to cut, copy or paste.
    grid->SetSelRow(2);
    grid->SetSelCol(0);
    // With text on the clipboard, a disabled Paste is put down to the read-only cell and not to an
    // empty clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    Window->EditMenuPopup();
    for (const char* name : {"itmCut", "itmCopy", "itmPaste"})
        EXPECT_FALSE(Command(name)->isEnabled()) << name;

    grid->SetSelCol(1);
    QGuiApplication::clipboard()->clear();
    // The enabled states follow the cell and the clipboard only when the menu is about to show, so
    // this is called again after each change to either.
    Window->EditMenuPopup();
    EXPECT_TRUE(Command("itmCut")->isEnabled());
    EXPECT_TRUE(Command("itmCopy")->isEnabled());
    EXPECT_FALSE(Command("itmPaste")->isEnabled()) << "nothing to paste";
    Command("itmCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::number(TNumbersGrid::Number(2)));
    QGuiApplication::clipboard()->setText(QStringLiteral("250"));
    Window->EditMenuPopup();
    ASSERT_TRUE(Command("itmPaste")->isEnabled());
    Command("itmPaste")->trigger();
    Command("itmCut")->trigger();
    // The handler runs once per edit. The paste gives 250, the cell emptied by the cut reads as 0
    // through AsFloat, and the copy before them adds nothing.
    EXPECT_EQ(written, (QStringList{"250", "0"})) << "the paste, then the cut that empties the cell";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("250"));
}

TEST_F(MainTools, TheDataDumpWritesWhatTheCommandLineWrites)
{
    DiagnosticsMode = true;
    TFarm& farm = OpenHill();
    Window->SelectObject(&farm);
    const QString output = FarmFolder() + QStringLiteral("/window.csv");
    Dialogs.Answers = {output};
    Command("itmDataDump")->trigger();
    // Asked counts the open dialog of OpenHill too, so the dump's own request is at index 1.
    ASSERT_EQ(Dialogs.Asked.size(), 2u);
    EXPECT_EQ(Dialogs.Asked[1].Request.FileName, QStringLiteral("Hill Farm Export.csv"));
    EXPECT_EQ(Dialogs.Asked[1].Request.Filter, QStringLiteral("CSV file (*.csv)"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
    const QByteArray written = Contents(output);
    EXPECT_TRUE(written.contains("Farm Name,Hill Farm")) << written.left(80).toStdString();

    // A folder that is not there: the message names the file, nothing is
    // written.
    const QString missing = FarmFolder() + QStringLiteral("/missing/dump.csv");
    Dialogs.Answers = {missing};
    Command("itmDataDump")->trigger();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains(missing)) << Messages()[0].toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    // The window goes before the farms it shows are closed. RunDataDump then starts with no farm
    // open and is given the file's path, so its output owes nothing to the farm opened in the
    // window.
    Window.reset();
    FarmData().CloseAll();
    const QString command = FarmFolder() + QStringLiteral("/command.csv");
    ASSERT_EQ(RunDataDump(FarmData(), Hill, command), esDumpWritten);
    EXPECT_EQ(written, Contents(command));
}

TEST_F(MainTools, SendingHandsTheSavedFileToTheMailProgram)
{
    TFarm& farm = OpenHill();
    farm.SetName(QStringLiteral("Hill Farm"));
    // Marked as changed, so that the first send has something to save before it hands the file
    // over.
    farm.SetSaved(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // The help desk's address is the one the settings beside the program
    // give; without one the message goes out unaddressed, for the user to
    // address.
    PutCommonSettings("[GENERAL]\nHelpDeskEmail=help@hill.example\n");
    Command("itmSendToHelpdesk")->trigger();
    EXPECT_TRUE(farm.Saved()) << "saved first";
    Command("itmSendTo")->trigger();
    PutCommonSettings("");
    Command("itmSendToHelpdesk")->trigger();
    // One entry per command, in order: the help desk with an address, the plain send, and the help
    // desk once the settings no longer give an address.
    ASSERT_EQ(Launcher.Started.size(), 3u);
    const QString file = farm.General().LastUsedFileName();
    EXPECT_EQ(Launcher.Started[0], (QStringList{"xdg-email", "--attach", file, "help@hill.example"}));
    EXPECT_EQ(Launcher.Started[1], (QStringList{"xdg-email", "--attach", file}));
    EXPECT_EQ(Launcher.Started[2], (QStringList{"xdg-email", "--attach", file}));
    EXPECT_EQ(farm.General().LastUsedFileName(), Hill);

    // From here the launcher reports that the program did not start, and the user gets one error
    // naming the file.
    Launcher.Answer = false;
    Command("itmSendTo")->trigger();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages()[0],
              QStringLiteral("The mail program (xdg-email) could not be started to send \"%1\".")
                  .arg(QDir::toNativeSeparators(Hill)));
    EXPECT_EQ(UI.Entries.back().Kind, mkError);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept")) << "the clipboard is left alone";
}

// An update window that records what the main window asks of it.
class TFakeCorpImport : public ICorpImportWindow
{
public:
    // Run stands in for the time the window is open: it decides the result, and can act on the
    // main window meanwhile.
    explicit TFakeCorpImport(std::function<bool()> Run) : FRun(std::move(Run)) {}
    bool Execute() override { return FRun(); }
    void Refresh() override { ++Refreshes; }

    // Static because the command destroys the window before the test reads the count. Each case
    // has to set it back to 0.
    static inline int Refreshes = 0;

private:
    std::function<bool()> FRun;
};

TEST_F(MainTools, TheUpdateFromTheStockRecordingSystemNeedsALinkedFarm)
{
    const auto run = [this] { Command("itmUpdateFromQOR")->trigger(); };
    run();
    EXPECT_TRUE(UI.Entries.empty()) << "no farm open";

    TFarm& farm = OpenHill();
    run();
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral(
                  "First load the farm's model with \"Load from Database...\" on the Tarnwick menu: a "
                  "farm loaded from the database is linked to its Tarnwick farm.")});

    // Linking the farm gets past the first refusal. No CreateCorpImport hook is set yet, so the
    // next message is that updating is not available.
    farm.Corp().SetFarmID(12);
    UI.Entries.clear();
    run();
    EXPECT_EQ(
        Messages(),
        QStringList{QStringLiteral(
            "Updating from the stock recording system is not available in this version of the program.")});

    const QString cancelled = QStringLiteral(
        "Update cancelled - mobs and events may not be up-to-date.\n\nYou can use \"Update From QOR\" "
        "from the Tarnwick menu to update again.");
    // A completed update says nothing, a cancelled one gives the notice, and one that throws shows
    // the exception's text in place of the notice.
    const struct
    {
        bool Completed;
        bool Fails;
        QStringList Messages;
    } cases[] = {
        {true, false, {}}, {false, false, {cancelled}}, {false, true, {QStringLiteral("lost the line")}}};
    for (const auto& c : cases) {
        UI.Entries.clear();
        TFakeCorpImport::Refreshes = 0;
        TFarm* given = nullptr;
        Window->Hooks().CreateCorpImport = [&](QWidget* Owner,
                                               TFarm& AFarm) -> std::unique_ptr<ICorpImportWindow> {
            EXPECT_EQ(Owner, Window.get());
            given = &AFarm;
            return std::make_unique<TFakeCorpImport>([&] {
                // A model change while the window is open reaches it.
                Window->FarmDataChange();
                if (c.Fails)
                    throw std::runtime_error("lost the line");
                return c.Completed;
            });
        };
        run();
        EXPECT_EQ(given, &farm);
        EXPECT_EQ(TFakeCorpImport::Refreshes, 1) << c.Completed;
        EXPECT_EQ(Messages(), c.Messages) << c.Completed;
        // A change after the command has returned must not be passed on to the destroyed window,
        // so the count stays at 1.
        Window->FarmDataChange();
        EXPECT_EQ(TFakeCorpImport::Refreshes, 1) << "the window is gone";
    }
}

TEST_F(MainTools, TheAboutBoxNamesTheEditionAndShowsTheFoldersOnADoubleClick)
{
    QString title;
    QStringList lines;
    QStringList folders;
    // The box is modal and the trigger below returns only once it closes. The checks are therefore
    // queued first and run inside the box's own event loop, copying the texts out while the box
    // exists.
    QTimer::singleShot(0, [&] {
        auto* about = dynamic_cast<TfrmAboutBox*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        title = about->windowTitle();
        lines << about->lblProductName()->text() << about->lblVersion()->text();
        EXPECT_FALSE(about->lblScience()->isVisible());
        EXPECT_FALSE(about->lblComments()->text().isEmpty());
        // The double click puts the two folders in the model labels and blanks the application and
        // comments labels.
        QTest::mouseDClick(about->Image1(), Qt::LeftButton);
        folders << about->lblPastureModel()->text() << about->lblDairyModel()->text()
                << about->lblApplication()->text() << about->lblComments()->text();
        QTest::mouseClick(about->OKButton(), Qt::LeftButton);
    });
    Command("itmAbout")->trigger();
    EXPECT_EQ(title, QStringLiteral("About Ruvelo Lite"));
    EXPECT_EQ(Command("itmAbout")->text(), title);
    EXPECT_EQ(lines, (QStringList{ProductInfo().Name(), ProgramVersionText()}));
    EXPECT_EQ(folders, (QStringList{ProductInfo().AppDir(), ProductInfo().ExeDir(), QString(), QString()}));
}

TEST_F(MainTools, TheSplashShowsTheVersionAndClosesItselfAfterASecondAndAHalf)
{
    TfrmRuveloSplash splash;
    splash.SetProduct(ProductInfo().Name());
    splash.SetVersion(QStringLiteral("v6.4.6.01"));
    EXPECT_FALSE(splash.Timer1()->isActive());
    splash.show();
    EXPECT_EQ(splash.lblProduct()->text(), QStringLiteral("Ruvelo Lite"));
    EXPECT_EQ(splash.lblVersion()->text(), QStringLiteral("6.4.6.01"));
    ASSERT_TRUE(splash.Timer1()->isActive());
    EXPECT_EQ(splash.Timer1()->interval(), 1500);
    EXPECT_TRUE(splash.Timer1()->isSingleShot());
    // The handler is called directly, so the test need not wait out the 1500 ms. It has to stop
    // the timer as well as close the splash.
    splash.Timer1Timer();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1()->isActive());
}

} // namespace
