/*
 * Exercises a one-line text field: capitals put in as the user types, changes reported, the text
 * validated on leaving or on Enter, and characters a farm file lacks replaced or refused.
 * AutoCapitalise is first tested alone; the fixture then places the panel above a second field,
 * and moving the focus there stands for leaving. Changes and Validations count the two callbacks,
 * while Changed() says that a text still awaits validation, which clears it. Messages go to a
 * recorder, so their exact wording can be compared.
 */
#include "controls/fields/StringPanel.h"

#include "controls/fields/CodePageGuard.h"
#include "controls/widgets/tests/TypeText.h"
#include "controls/widgets/tests/WidgetTestTools.h"
#include "core/tests/RecordingUserInterface.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(AutoCapitalise, CapitalisesLettersAfterNonAlphanumerics)
{
    // A letter is raised at the start or after anything that is neither letter nor digit. The y of
    // "2yr" follows a digit and stays small, while the r of "(r2)" follows a bracket and is
    // raised.
    const std::pair<const char*, const char*> cases[] = {
        {"o'neill block", "O'Neill Block"},
        {"2yr old", "2yr Old"},
        {"mixed age ewes", "Mixed Age Ewes"},
        {"ewes-hoggets (r2)", "Ewes-Hoggets (R2)"},
        {"  x", "  X"},
        {"p\u0101kihi road", "P\u0101kihi Road"}, // accented letters are inside words
        {"\u014dt\u0101ne block", "\u014ct\u0101ne Block"},
        {"", ""},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(AutoCapitalise(QString::fromUtf8(typed)), QString::fromUtf8(shown)) << typed;
}

class StringPanelTest : public ::testing::Test
{
protected:
    QWidget Window;
    // Window is the parent of both fields and frees them.
    TStringPanel* Panel = new TStringPanel(&Window);
    QLineEdit* Other = new QLineEdit(&Window);
    int Changes = 0;
    int Validations = 0;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Panel);
        layout->addWidget(Other);
        Panel->SetOnChange([this](QObject*) { ++Changes; });
        Panel->SetOnValidate([this](QObject*) { ++Validations; });
        ASSERT_TRUE(ShowActive(Window));
    }

    // Keys and caret checks go to the line edit inside the panel; focus and text go through the
    // panel itself.
    QLineEdit* Edit() { return Panel->Editor(); }
};

TEST_F(StringPanelTest, AutoCapitalKeepsTheCaret)
{
    Panel->SetAutoCapital(true);
    // Reset after the switch, so that only the keys typed below are counted.
    Changes = 0;
    Panel->SetFocus();
    QTest::keyClicks(Edit(), QStringLiteral("o'neill block"));
    EXPECT_EQ(Panel->Text(), "O'Neill Block");
    // Position 2 lies just after the apostrophe, so the typed x is raised as well. Rewriting the
    // text must not throw the caret to the end: it belongs at 3, after the new letter.
    Edit()->setCursorPosition(2);
    QTest::keyClicks(Edit(), QStringLiteral("x"));
    EXPECT_EQ(Panel->Text(), "O'XNeill Block");
    EXPECT_EQ(Edit()->cursorPosition(), 3);
    // Thirteen characters and then the x make 14. Putting the capital in must not report a second
    // change for the same key.
    EXPECT_EQ(Changes, 14) << "one change a key";
}

TEST_F(StringPanelTest, TextFromCodeIsAChangeThatALaterExitValidates)
{
    Panel->SetText(QStringLiteral("North paddock"));
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Panel->Changed());
    Panel->SetText(QStringLiteral("North paddock"));
    EXPECT_EQ(Changes, 1) << "the same text is no change";
    // The user types nothing here. Leaving validates because the text set by code is still marked
    // as changed.
    Panel->SetFocus();
    Other->setFocus();
    EXPECT_EQ(Validations, 1);
    EXPECT_FALSE(Panel->Changed());
}

// A text set while the user is elsewhere shows from its start, also when
// it is wider than the field; typing keeps the caret where it is.
TEST_F(StringPanelTest, ALongTextFromCodeShowsItsStart)
{
    const QString name = QStringLiteral("Breeding Ewes - Lambs Store and Replacements");
    Other->setFocus();
    Panel->SetText(name);
    // If the name fitted the field, the caret check below would prove nothing about a long text.
    ASSERT_GT(Edit()->fontMetrics().horizontalAdvance(name), Edit()->width());
    EXPECT_EQ(Edit()->cursorPosition(), 0);
    Panel->SetFocus();
    Edit()->setCursorPosition(4);
    Panel->SetText(QStringLiteral("Hill Block"));
    // With the focus in the field, a text from code leaves the caret at its end, and "Hill Block"
    // has 10 characters.
    EXPECT_EQ(Edit()->cursorPosition(), 10) << "as typed";
}

TEST_F(StringPanelTest, EnterValidatesAndIsNotTyped)
{
    Panel->SetFocus();
    QTest::keyClicks(Edit(), QStringLiteral("Hill"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(Validations, 1);
    EXPECT_EQ(Panel->Text(), "Hill");
    // The whole text is selected after Enter, so the next key would replace it.
    EXPECT_EQ(Edit()->selectedText(), "Hill");
    Other->setFocus();
    EXPECT_EQ(Validations, 1) << "nothing changed since";
}

TEST_F(StringPanelTest, SwitchingAutoCapitalRunsTheChangeOnce)
{
    Panel->SetText(QStringLiteral("east block"));
    // Clears the changed mark, so that the check at the end can only be met by the switch itself.
    Panel->Validate();
    Changes = 0;
    Panel->SetAutoCapital(true);
    EXPECT_EQ(Panel->Text(), "East Block");
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Panel->Changed());
}

} // namespace

namespace {

// A text field keeps its text to what a farm file can keep: a letter with a
// macron is kept as its plain letter when the user leaves the field, with
// one message; a character with no plain letter refuses the text, naming
// it, the field back to what it held and the user back in it. A comment box
// alike.
TEST_F(StringPanelTest, ATextIsKeptAsAFarmFileKeepsItOrRefusedNamingTheCharacter)
{
    TRecordingUserInterface ui;
    Panel->SetText(QStringLiteral("Home"));
    Panel->SetFocus();
    TypeText(Edit(), QString::fromUtf8("M\u0101hia \u014Cp\u014Dtiki"));
    // Cleared after typing, so the 1 below comes from the exit alone: replacing the letters must
    // not validate a second time.
    Validations = 0;
    QTest::keyClick(Edit(), Qt::Key_Tab);
    EXPECT_EQ(Panel->Text(), QStringLiteral("Mahia Opotiki"));
    EXPECT_EQ(Validations, 1) << "the view reads the text kept";
    // The message quotes the text before and after, then names the lost letters in the order they
    // occur, with the capital and the small o as two entries.
    EXPECT_EQ(ui.Messages(), std::vector<QString>{QString::fromUtf8(
                                 "'M\u0101hia \u014Cp\u014Dtiki' is kept as 'Mahia Opotiki': a farm file has "
                                 "no '\u0101', '\u014C' or '\u014D'.")});
    EXPECT_TRUE(Other->hasFocus());

    ui.Entries.clear();
    Panel->SetFocus();
    TypeText(Edit(), QString::fromUtf8("Snow \u2603"));
    QTest::keyClick(Edit(), Qt::Key_Tab);
    EXPECT_EQ(ui.Messages(), std::vector<QString>{QString::fromUtf8(
                                 "'Snow \u2603' cannot be kept: a farm file has no '\u2603' (U+2603).")});
    // The text that comes back is the last one kept, already in plain letters, and not the "Home"
    // the test began with.
    EXPECT_EQ(Panel->Text(), QStringLiteral("Mahia Opotiki")) << "what it held before";
    // The focus does not return within the key press itself, so the test has to wait for it before
    // typing again.
    ASSERT_TRUE(WaitFor([this] { return Edit()->hasFocus(); }, "the field to take the focus back"));

    // Enter reads it too, and the user stays in the field.
    ui.Entries.clear();
    TypeText(Edit(), QString::fromUtf8("\u0142\u00F3d\u017A"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(ui.Messages().front().startsWith(QString::fromUtf8("'\u0142\u00F3d\u017A' cannot be kept")));
    // One character without a plain letter refuses the whole text, and no part of it is kept.
    EXPECT_EQ(Panel->Text(), QStringLiteral("Mahia Opotiki"));

    QWidget window;
    auto* comment = new QPlainTextEdit(&window);
    auto* next = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(comment);
    layout->addWidget(next);
    // The box is an ordinary QPlainTextEdit with no panel around it, so this call is what gives it
    // the check on leaving.
    GuardCodePage(*comment);
    ASSERT_TRUE(ShowActive(window));
    ui.Entries.clear();
    comment->setFocus();
    ASSERT_TRUE(WaitFor([comment] { return comment->hasFocus(); }, "the comment box to take the focus"));
    TypeText(comment, QString::fromUtf8("Dry at T\u016Bp\u0101ki"));
    // The replacement and its message are expected as soon as the focus has moved, with no wait.
    next->setFocus();
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Dry at Tupaki"));
    EXPECT_EQ(ui.Messages().size(), 1u);
}

} // namespace
