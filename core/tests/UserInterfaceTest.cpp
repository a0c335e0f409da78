/*
 * These tests cover the process-wide user interface that core code reaches through
 * UserInterface(): what it answers with nothing installed, with a minimal shell and with the
 * scripted fake. They also check that busy cursor scopes unwind and that debug lines appear only
 * while switched on. The installed interface and the debug switch are global state, so each test
 * must leave them as it found them.
 */
#include "core/app/UserInterface.h"

#include "RecordingUserInterface.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// A user interface that offers only plain messages, as the smallest shell does.
class TPlainMessages : public IUserInterface
{
public:
    std::vector<QString> Shown;
    void ShowMessage(const QString& Text) override { Shown.push_back(Text); }
};

TEST(UserInterfaceTest, WithoutAUserNothingIsShownAndQuestionsAnswerCancel)
{
    IUserInterface& none = UserInterface();
    none.ShowMessage("lost");
    none.ShowMessageBox("lost", mkError);
    EXPECT_EQ(none.AskOkCancel("Rename?", mkWarning), mbCancel);
    EXPECT_EQ(none.AskYesNoCancel("Save first?", mkConfirmation), mbCancel);
    // Without a real font measure the width must still grow with the text length and the font
    // size.
    EXPECT_GT(none.TextWidth("Wide text", {"Arial", 10, false}),
              none.TextWidth("Wide", {"Arial", 10, false}));
    EXPECT_GT(none.TextWidth("Wide", {"Arial", 12, false}), none.TextWidth("Wide", {"Arial", 8, false}));
    EXPECT_EQ(none.TextWidth("", {}), 0);
}

TEST(UserInterfaceTest, InstallingAndRemovingAnInterface)
{
    TPlainMessages plain;
    SetUserInterface(&plain);
    UserInterface().ShowMessageBox("boxed", mkWarning); // falls back to the plain message
    EXPECT_EQ(UserInterface().AskOkCancel("?", mkWarning), mbCancel);
    // The interface is held by pointer to a local object, so it must be removed before that object
    // goes out of scope.
    SetUserInterface(nullptr);
    UserInterface().ShowMessage("after");
    EXPECT_EQ(plain.Shown, std::vector<QString>{"boxed"});
}

TEST(UserInterfaceTest, TheRecordingFakeAnswersFromItsScript)
{
    // Constructing the fake is enough to install it; no SetUserInterface call is needed.
    TRecordingUserInterface ui;
    ui.Answers = {mbOK, mbNo};
    EXPECT_EQ(UserInterface().AskOkCancel("Rename?", mkWarning), mbOK);
    EXPECT_EQ(UserInterface().AskYesNoCancel("Save first?", mkConfirmation), mbNo);
    // The two scripted answers are used up, so the question falls back to cancel.
    EXPECT_EQ(UserInterface().AskYesNoCancel("Again?", mkConfirmation), mbCancel);
    ASSERT_EQ(ui.Entries.size(), 3u);
    EXPECT_TRUE(ui.Entries[0].Question);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(UserInterfaceTest, TheBusyCursorIsRestoredWhenAnExceptionPasses)
{
    TRecordingUserInterface ui;
    try {
        TBusyCursorScope outer;
        TBusyCursorScope inner;
        EXPECT_EQ(ui.BusyDepth, 2);
        throw std::runtime_error("run failed");
    } catch (const std::runtime_error&) {
    }
    // Unwinding ends both scopes before the handler runs, so the depth is back at 0, while the
    // count of scopes begun stays at 2.
    EXPECT_EQ(ui.BusyDepth, 0);
    EXPECT_EQ(ui.BusyCount, 2);
}

// Each line written, after its category.
QStringList Captured;

// Qt takes a plain function as its message handler, so the lines are collected in a global rather
// than in a capturing lambda.
void Capture(QtMsgType, const QMessageLogContext& Context, const QString& Message)
{
    Captured << QString::fromLatin1(Context.category) + QStringLiteral(": ") + Message;
}

// A normal run writes no diagnostic line; once they are turned on (the
// window's diagnostics mode) they go to their logging category, until they
// are turned off again.
TEST(UserInterfaceTest, DebugOutputGoesToItsLoggingCategoryOnlyWhileTurnedOn)
{
    // The cases share the global switch and depend on their order; the last one leaves it off for
    // later tests.
    const struct
    {
        const char* When;
        std::function<void()> Turn;
        bool Written;
    } cases[] = {
        {"in a normal run", [] {}, false},
        {"turned on", [] { SetDebugOutputOn(true); }, true},
        {"turned off again", [] { SetDebugOutputOn(false); }, false},
    };
    for (const auto& c : cases) {
        c.Turn();
        Captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(Capture);
        DebugOutput("Plan 6 13 AK");
        qCDebug(lcRuveloDebug).noquote() << "Farm 1 13 S";
        // The previous handler goes back before the check, so it is in place again whatever the
        // outcome.
        qInstallMessageHandler(previous);
        EXPECT_EQ(Captured, c.Written
                                ? QStringList({"ruvelo.debug: Plan 6 13 AK", "ruvelo.debug: Farm 1 13 S"})
                                : QStringList())
            << c.When;
    }
}

} // namespace
