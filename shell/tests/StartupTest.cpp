#include "shell/main/Startup.h"

#include "controls/tests/EventWaits.h"
#include "core/app/ConsoleUserInterface.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserMessageList.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "finance/dump/DumpCommand.h"
#include "livestock/MateNumWarning.h"
#include "livestock/StockClassScheme.h"
#include "livestock/StockClassSchemeList.h"
#include "shell/dialogs/MateNumWarning.h"
#include "shell/files/FileDialogs.h"
#include "shell/main/Guard.h"
#include "shell/main/ShellUserInterface.h"
#include "shell/tests/ShellTestTools.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Installs a data dump writer while it lives, recording what it was asked.
class TDumpRecorder
{
public:
    explicit TDumpRecorder(bool Fail = false)
        : FPrevious(SetDataDumpWriter([this, Fail](TPlan& Plan, const QString& FileName) {
              Calls++;
              DumpedPlan = &Plan;
              Output = FileName;
              if (Fail)
                  throw EInOutError(QStringLiteral("Cannot save \"%1\": disk full").arg(FileName));
          }))
    {}
    ~TDumpRecorder() { SetDataDumpWriter(std::move(FPrevious)); }

    int Calls = 0;
    TPlan* DumpedPlan = nullptr;
    QString Output;

private:
    TDataDumpWriter FPrevious;
};

class DataDumpCommandLine : public TShellTest
{};

TEST(CommandLine, TakesTheHeadlessPathForASecondArgument)
{
    const struct
    {
        QStringList Arguments;
        bool Headless;
    } cases[] = {
        {{}, false},
        {{QStringLiteral("farm.rvl")}, false},
        {{QStringLiteral("farm.rvl"), QStringLiteral("out.csv")}, true},
        {{QStringLiteral("farm.rvl"), QString()}, false},
        {{QStringLiteral("group.tvk"), QStringLiteral("out.csv")}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDataDumpCommandLine(c.Arguments), c.Headless)
            << c.Arguments.join(QLatin1Char(' ')).toStdString();
}

TEST_F(DataDumpCommandLine, DumpsTheActualOrPlanOfTheFarm)
{
    const QString farmFile = SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl"));
    TDumpRecorder dump;
    const QString output = FarmFolder() + QStringLiteral("/hill.csv");
    EXPECT_EQ(RunDataDump(FarmData(), farmFile, output), esDumpWritten);
    EXPECT_EQ(dump.Calls, 1);
    EXPECT_EQ(dump.Output, output);
    ASSERT_NE(FarmData().Current(), nullptr);
    EXPECT_EQ(dump.DumpedPlan, FarmData().Current()->Plans().ActualOrPlan());
}

TEST_F(DataDumpCommandLine, AFarmThatDoesNotOpenEndsWithItsStatusAndLeavesNoFarm)
{
    const QString damaged = FarmFolder() + QStringLiteral("/damaged.rvl");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a farm");
    file.close();
    TDumpRecorder dump;
    EXPECT_EQ(RunDataDump(FarmData(), damaged, FarmFolder() + QStringLiteral("/out.csv")), esFarmNotOpened);
    EXPECT_EQ(
        RunDataDump(FarmData(), FarmFolder() + QStringLiteral("/missing.rvl"), QStringLiteral("out.csv")),
        esFarmNotOpened);
    EXPECT_EQ(dump.Calls, 0);
    EXPECT_TRUE(FarmData().None());
}

TEST_F(DataDumpCommandLine, ADumpThatFailsEndsWithItsStatus)
{
    const QString farmFile = SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl"));
    {
        TDumpRecorder dump(true);
        EXPECT_EQ(RunDataDump(FarmData(), farmFile, QStringLiteral("/no/such/folder/out.csv")), esDumpFailed);
    }
    EXPECT_EQ(RunDataDump(FarmData(), farmFile, FarmFolder() + QStringLiteral("/missing/out.csv")),
              esDumpFailed);
    EXPECT_FALSE(QFile::exists(FarmFolder() + QStringLiteral("/missing/out.csv")));
}

TEST_F(DataDumpCommandLine, WritesTheDumpOfTheFarm)
{
    const QString farmFile = SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl"));
    const QString output = FarmFolder() + QStringLiteral("/hill.csv");
    ASSERT_EQ(RunDataDump(FarmData(), farmFile, output), esDumpWritten);
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("Version,")) << bytes.left(40).toStdString();
    EXPECT_TRUE(bytes.contains("\r\n*** STOCK RECONCILIATION ***\r\n"));
}

TEST_F(DataDumpCommandLine, ShowsWhatTheRunQueuedForTheUserWhateverTheOutcome)
{
    const QString farmFile = SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl"));
    const QString damaged = FarmFolder() + QStringLiteral("/damaged.rvl");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a farm");
    file.close();
    const struct
    {
        QString Farm;
        bool DumpFails;
        int Status;
    } cases[] = {
        {farmFile, false, esDumpWritten},
        {farmFile, true, esDumpFailed},
        {damaged, false, esFarmNotOpened},
    };
    for (const auto& c : cases) {
        TDumpRecorder dump(c.DumpFails);
        UI.Entries.clear();
        UserMessages.Add(QStringLiteral("Mob Ewes could not be fed."));
        EXPECT_EQ(RunDataDump(FarmData(), c.Farm, FarmFolder() + QStringLiteral("/hill.csv")), c.Status);
        EXPECT_EQ(UserMessages.Count(), 0) << c.Status;
        ASSERT_EQ(UI.Entries.size(), 1u) << c.Status;
        EXPECT_EQ(UI.Entries[0].Text, QStringLiteral("Mob Ewes could not be fed."));
        FarmData().CloseAll();
    }
}

// The dump is a year's, month by month: as the window's command, the
// command line writes none for a farm whose display range is not twelve
// months, such as an extended farm shown whole, and one for a year of it.
TEST_F(DataDumpCommandLine, DumpsOnlyATwelveMonthDisplayRange)
{
    const struct
    {
        int Extended;
        int Shown;
        int Status;
    } cases[] = {
        {0, 12, esDumpWritten},
        {12, 24, esNotTwelveMonths},
        {12, 12, esDumpWritten},
        {0, 6, esNotTwelveMonths},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        const QString farmFile = FarmFolder() + QStringLiteral("/hill.rvl");
        {
            TFarm farm;
            FillSampleFarm(farm);
            farm.Extend(c.Extended);
            farm.Cal()->Display().SetCount(c.Shown);
            farm.SaveToFile(farmFile);
        }
        const QString output = FarmFolder() + QStringLiteral("/hill.csv");
        QFile::remove(output);
        EXPECT_EQ(RunDataDump(FarmData(), farmFile, output), c.Status);
        EXPECT_EQ(QFile::exists(output), c.Status == esDumpWritten);
        ASSERT_NE(FarmData().Current(), nullptr);
        EXPECT_EQ(FarmData().Current()->Cal()->Run().Count(), 12 + c.Extended);
        FarmData().CloseAll();
    }
}

TEST_F(DataDumpCommandLine, RefusesAGroupIndex)
{
    TDumpRecorder dump;
    const QString output = FarmFolder() + QStringLiteral("/out.csv");
    EXPECT_EQ(RunDataDump(FarmData(), FarmFolder() + QStringLiteral("/farms.tvk"), output), esFarmNotOpened);
    EXPECT_EQ(dump.Calls, 0);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_TRUE(FarmData().None());
}

TEST_F(DataDumpCommandLine, LoadsTheStockClassSchemesAsTheWindowDoes)
{
    StockClassSchemes.Rename(StockClassSchemes.Duplicate(*StockClassSchemes.Classic()),
                             QStringLiteral("Hill Classes"));
    ASSERT_TRUE(StockClassSchemes.SaveAll());
    StockClassSchemes.Clear();
    ASSERT_EQ(StockClassSchemes.Count(), 1);
    RuveloPersist().SetAsString(QStringLiteral("StockClassScheme"), QStringLiteral("Hill Classes"));

    TDumpRecorder dump;
    RunDataDump(FarmData(), SaveNewFarm(FarmFolder() + QStringLiteral("/hill.rvl")),
                FarmFolder() + QStringLiteral("/o.csv"));
    ASSERT_NE(StockClassSchemes.Current(), nullptr);
    EXPECT_EQ(StockClassSchemes.Current()->Name(), QStringLiteral("Hill Classes"));
    StockClassSchemes.Clear();
}

TEST(Guard, ShowsAnEscapingErrorAndGoesOn)
{
    TRecordingUserInterface ui;
    EXPECT_FALSE(RunGuarded([] { throw EInOutError(QStringLiteral("Cannot open \"a.rvl\"")); }));
    EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("out of range"); }));
    EXPECT_TRUE(RunGuarded([] {}));
    ASSERT_EQ(ui.Entries.size(), 2u);
    EXPECT_EQ(ui.Entries[0].Text, QStringLiteral("Cannot open \"a.rvl\""));
    EXPECT_EQ(ui.Entries[0].Kind, mkError);
    EXPECT_EQ(ui.Entries[1].Text, QStringLiteral("out of range"));
}

class ShellUserInterface : public TShellTest
{
protected:
    // Presses a button of the message box that opens next.
    static void Answer(QMessageBox::StandardButton Button, QString* Title = nullptr, QString* Text = nullptr)
    {
        QTimer::singleShot(0, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (Title)
                *Title = box->windowTitle();
            if (Text)
                *Text = box->text();
            box->button(Button)->click();
        });
    }

    // Shows Window active, to be freed once the dialog opened next waits,
    // as a splash screen frees itself on its timer; false when it never
    // became active.
    [[nodiscard]] static bool ActiveUntilADialogWaits(QWidget* Window)
    {
        Window->show();
        Window->activateWindow();
        if (!WaitForActive(Window)) {
            delete Window;
            return false;
        }
        QTimer::singleShot(0, [Window] { delete Window; });
        return true;
    }
};

TEST_F(ShellUserInterface, AsksWithMessageBoxesCaptionedByTheEdition)
{
    TShellUserInterface shell;
    QString title;
    QString text;
    Answer(QMessageBox::No, &title, &text);
    EXPECT_EQ(UserInterface().AskYesNoCancel(QStringLiteral("Save Hill first?"), mkConfirmation), mbNo);
    EXPECT_EQ(title, QStringLiteral("Ruvelo Lite"));
    EXPECT_EQ(text, QStringLiteral("Save Hill first?"));
    Answer(QMessageBox::Yes);
    EXPECT_EQ(UserInterface().AskYesNoCancel(QStringLiteral("?"), mkConfirmation), mbYes);
    Answer(QMessageBox::Cancel);
    EXPECT_EQ(UserInterface().AskYesNoCancel(QStringLiteral("?"), mkConfirmation), mbCancel);
    Answer(QMessageBox::Ok);
    EXPECT_EQ(UserInterface().AskOkCancel(QStringLiteral("?"), mkWarning), mbOK);
    Answer(QMessageBox::Ok, nullptr, &text);
    UserInterface().ShowMessage(QStringLiteral("File x not found."));
    EXPECT_EQ(text, QStringLiteral("File x not found."));
}

// A file refused at start-up is reported while the splash screen is the
// active window, and the splash frees itself on its timer while the message
// waits.
TEST_F(ShellUserInterface, AMessageOutlivesTheWindowThatWasActiveWhenItOpened)
{
    TShellUserInterface shell;
    QWidget window;
    window.show();
    ASSERT_TRUE(ActiveUntilADialogWaits(new QWidget(&window, Qt::SplashScreen)));
    QString text;
    Answer(QMessageBox::Ok, nullptr, &text);
    UserInterface().ShowMessage(QStringLiteral("Ruvelo Pro cannot open Ruvelo Lite files."));
    EXPECT_EQ(text, QStringLiteral("Ruvelo Pro cannot open Ruvelo Lite files.")) << "still there to be read";

    // A box whose owner is freed goes with it, answered as by its escape.
    ASSERT_TRUE(ActiveUntilADialogWaits(new QWidget));
    EXPECT_EQ(UserInterface().AskYesNoCancel(QStringLiteral("Save Hill first?"), mkConfirmation), mbCancel);
}

TEST_F(ShellUserInterface, AFileDialogOutlivesASplashAndGoesWithAFreedOwner)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(ActiveUntilADialogWaits(new QWidget(&window, Qt::SplashScreen)));
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&owner] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        owner = dialog->parentWidget();
        dialog->reject();
    });
    TPlatformFileDialogs dialogs;
    TFileDialogRequest request;
    request.Title = QStringLiteral("Open");
    request.Folder = Root.path();
    EXPECT_EQ(dialogs.OpenFile(request), QString());
    EXPECT_EQ(owner, &window);

    ASSERT_TRUE(ActiveUntilADialogWaits(new QWidget));
    EXPECT_EQ(dialogs.SaveFile(request), QString());
}

TEST_F(ShellUserInterface, ShowsTheBusyCursorOnceForNestedScopes)
{
    TShellUserInterface shell;
    {
        TBusyCursorScope outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            TBusyCursorScope inner;
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr)
            << "the inner scope keeps the outer one's cursor";
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ShellUserInterface, MeasuresTextOnTheScreen)
{
    TShellUserInterface shell;
    TTextFont font;
    font.PointSize = 12;
    font.Bold = true;
    QFont arial(QStringLiteral("Arial"), 12);
    arial.setBold(true);
    EXPECT_EQ(UserInterface().TextWidth(QStringLiteral("Stock Rec."), font),
              QFontMetrics(arial).horizontalAdvance(QStringLiteral("Stock Rec.")));
}

TEST_F(ShellUserInterface, AYesOrNoQuestionOffersTwoButtonsAndEnterPressesItsDefault)
{
    TShellUserInterface shell;
    struct TCase
    {
        TMessageButton Default;
        Qt::Key Key;
        TMessageButton Answer;
    };
    for (const TCase c : {TCase{mbNo, Qt::Key_Return, mbNo}, TCase{mbYes, Qt::Key_Return, mbYes},
                          TCase{mbYes, Qt::Key_Escape, mbNo}}) {
        SCOPED_TRACE(testing::Message() << "default " << c.Default << ", key " << c.Key);
        QMessageBox::StandardButtons buttons;
        QString text;
        TModalAnswer<QMessageBox> user("the question", [&](QMessageBox& Box) {
            buttons = Box.standardButtons();
            text = Box.text();
            QTest::keyClick(&Box, c.Key);
        });
        EXPECT_EQ(UserInterface().AskYesNo(QStringLiteral("Replace existing \"Base\" model?"), mkConfirmation,
                                           c.Default),
                  c.Answer);
        EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(text, QStringLiteral("Replace existing \"Base\" model?"));
    }
}

// The question about fixed numbers mated is a window of its own, in the
// dams' word; each of its buttons is one answer and any other way out is
// Cancel.
TEST_F(ShellUserInterface, TheMatingNumberWarningIsAWindowWithThreeAnswers)
{
    TShellUserInterface shell;
    struct TCase
    {
        const char* Button;
        bool Reset;
        bool Cancel;
    };
    for (const TCase c : {TCase{"btnKeep", false, false}, TCase{"btnReset", true, false},
                          TCase{"btnCancel", false, true}, TCase{"", false, true}}) {
        SCOPED_TRACE(c.Button);
        TMateNumWarning warning;
        warning.SetDamLabel(QStringLiteral("cow"));
        TModalAnswer<TfrmMateNumWarning> user("the mating number warning", [&](TfrmMateNumWarning& Window) {
            EXPECT_EQ(Window.windowTitle(), QStringLiteral("Edit Initial Number"));
            EXPECT_EQ(Window.Label1()->text(),
                      QStringLiteral("Do you want the number of cows mated to reflect this change in initial "
                                     "number? "));
            EXPECT_EQ(Window.btnKeep()->text(), QStringLiteral("No, keep mating numbers fixed"));
            EXPECT_EQ(Window.btnReset()->text(), QStringLiteral("Yes, allow mating numbers to change"));
            EXPECT_EQ(Window.btnCancel()->text(), QStringLiteral("Cancel"));
            EXPECT_EQ(Window.lblLearnMore()->text(), QStringLiteral("Learn more"));
            EXPECT_FALSE(Window.memoHelp()->isVisible());
            EXPECT_EQ(Window.height(), TfrmMateNumWarning::ShortHeight);

            QTest::mouseClick(Window.lblLearnMore(), Qt::LeftButton);
            EXPECT_TRUE(Window.memoHelp()->isVisible());
            EXPECT_EQ(Window.height(), TfrmMateNumWarning::TallHeight);
            const QStringList help = Window.memoHelp()->toPlainText().split(QLatin1Char('\n'));
            ASSERT_EQ(help.size(), 11);
            EXPECT_EQ(help[1], QStringLiteral(
                                   "This means that the number of cows mated will not change, even if you"));
            EXPECT_EQ(help[10],
                      QStringLiteral("If you want allow mating numbers to change, select \"Yes\"."));
            Keep(Grab(Window), QStringLiteral("mating-number-warning"));
            QTest::mouseClick(Window.lblLearnMore(), Qt::LeftButton);
            EXPECT_FALSE(Window.memoHelp()->isVisible());

            if (*c.Button)
                Window.findChild<QPushButton*>(QLatin1String(c.Button))->click();
            else
                Window.close();
        });
        warning.ShowModal();
        EXPECT_EQ(warning.Reset(), c.Reset);
        EXPECT_EQ(warning.Cancel(), c.Cancel);
    }
}

TEST_F(ShellUserInterface, TheConsoleAnswersCancel)
{
    TConsoleUserInterface console;
    EXPECT_EQ(UserInterface().AskYesNoCancel(QStringLiteral("Save first?"), mkConfirmation), mbCancel);
    EXPECT_EQ(UserInterface().AskOkCancel(QStringLiteral("Go on?"), mkConfirmation), mbCancel);
    EXPECT_EQ(UserInterface().AskYesNo(QStringLiteral("Replace?"), mkConfirmation, mbYes), mbNo);
}

} // namespace
