/*
 * Drives a date field and its drop-down calendar as a user would, by typing, leaving, opening,
 * picking and ticking. Typed text is read when the user leaves the field: a good date reports exit
 * and then change, while a bad one brings a message, the old text back at once and the focus back
 * a little later. A choice in the calendar closes the pop-up first and sets the date only when a
 * 250 ms timer ends, which the tests bring about by calling Settle. Until then the calendar will
 * not open again, so a test that reopens it has to settle first.
 */
#include "controls/fields/TavlDateEdit.h"

#include "controls/fields/MouseCalendar.h"
#include "controls/widgets/tests/WidgetTestTools.h"
#include "core/app/ShortDate.h"
#include "core/calendar/DateText.h"
#include "core/tests/LocaleScope.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/undo/Clock.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A date field above a plain field in an active window; today is 15 March
// 2024.
class TavlDateEditTest : public ::testing::Test
{
protected:
    TManualClock Clock{EncodeDate(2024, 3, 15) + 0.5};
    QWidget Window;
    // Window owns both fields. One test deletes Edit early, which Qt allows: a deleted child takes
    // itself off its parent's list.
    TTavlDateEdit* Edit = new TTavlDateEdit(&Window);
    QLineEdit* Next = new QLineEdit(&Window);
    QStringList Events;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Edit);
        layout->addWidget(Next);
        Window.resize(180, 80);
        ASSERT_TRUE(ShowActive(Window));
        // Connected only after the window is shown, so that Events starts out empty. The date is
        // written as a plain number, and the tests build their expected strings with the same arg
        // call.
        Edit->SetOnChange([this](QObject*) { Events << QStringLiteral("change %1").arg(Edit->Date()); });
        Edit->SetOnExit([this](QObject*) { Events << "exit"; });
    }

    // Returns null when the calendar does not open, as on a read-only field or a text that is no
    // date, so callers check the result before using it.
    TTavlDateEditForm* Open()
    {
        Edit->setFocus();
        QTest::keyClick(Edit, Qt::Key_Down);
        return Edit->Popup();
    }

    // Closes the pop-up's 250 ms at once.
    void Settle() { Edit->ClosingTimeout(); }

    // Keys go to the calendar inside the pop-up, not to the form around it.
    static void Key(TTavlDateEditForm* Popup, int Key)
    {
        QTest::keyClick(Popup->PopupCalendar(), static_cast<Qt::Key>(Key));
    }

    // This is the day the calendar stands on, which the field takes over only once it is chosen.
    static QDate Shown(TTavlDateEditForm* Popup) { return DateOf(Popup->PopupCalendar()->CalendarDate()); }
};

TEST_F(TavlDateEditTest, ShowsItsDateInTheShortFormatOrNothing)
{
    EXPECT_EQ(Edit->Format(), ShortDateFormat());
    // d gives the day without a leading zero and MM the month with one, hence 5/03/2024.
    Edit->SetFormat("d/MM/yyyy");
    Edit->SetDate(EncodeDate(2024, 3, 5));
    EXPECT_EQ(Edit->text(), "5/03/2024");
    Edit->SetDate(0);
    EXPECT_EQ(Edit->text(), "") << "0 is no date";
    EXPECT_EQ(Edit->Date(), 0);

    Edit->setEnabled(false);
    // A new date is set at each step from here on, so that the text checked was made under the
    // state just set and is not left over from the step before.
    Edit->SetDate(EncodeDate(2024, 3, 5));
    EXPECT_EQ(Edit->text(), "") << "disabled";
    Edit->setEnabled(true);
    // A caption makes the date optional: although the field is enabled again, it shows nothing
    // until it is also checked.
    Edit->SetCaption("Finish");
    Edit->SetDate(EncodeDate(2024, 3, 6));
    EXPECT_EQ(Edit->text(), "") << "switched off";
    Edit->SetChecked(true);
    Edit->SetDate(EncodeDate(2024, 3, 7));
    EXPECT_EQ(Edit->text(), "7/03/2024");
    Edit->SetFormat("dd mmm yy");
    Edit->SetDate(EncodeDate(2024, 3, 8));
    EXPECT_EQ(Edit->text(), "08 Mar 24");
}

TEST_F(TavlDateEditTest, DatesOutsideTheLimitsTakeTheNearerOne)
{
    // No limits have been set yet, so these are the field's own: 1 January 1950 to 31 December
    // 2049, both included.
    Edit->SetDate(EncodeDate(1949, 6, 30));
    EXPECT_EQ(Edit->Date(), EncodeDate(1950, 1, 1));
    Edit->SetDate(EncodeDate(2050, 1, 1));
    EXPECT_EQ(Edit->Date(), EncodeDate(2049, 12, 31));
    // A limit of 0 means no limit, so 1800 now stays as it is.
    Edit->SetMin(0);
    Edit->SetMax(0);
    Edit->SetDate(EncodeDate(1800, 1, 1));
    EXPECT_EQ(Edit->Date(), EncodeDate(1800, 1, 1));
}

TEST_F(TavlDateEditTest, ATypedDateIsReadOnLeavingExitFirstThenChange)
{
    Edit->SetFormat("d/MM/yyyy");
    Edit->SetDate(EncodeDate(2024, 3, 5));
    Edit->setFocus();
    // With everything selected, the first key typed replaces the old text instead of adding to it.
    Edit->selectAll();
    QTest::keyClicks(Edit, "1st Jan 2014");
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 5)) << "typing changes the text only";
    Events.clear();
    QTest::keyClick(Edit, Qt::Key_Tab);
    EXPECT_TRUE(Next->hasFocus());
    EXPECT_EQ(Events, (QStringList{"exit", QStringLiteral("change %1").arg(EncodeDate(2014, 1, 1))}));
    // On leaving, the text is rewritten in the field's format, whatever way the date was typed.
    EXPECT_EQ(Edit->text(), "1/01/2014");

    // Typed just as it shows, the date still reaches the view.
    Edit->SetDate(EncodeDate(2024, 3, 5));
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, "6/03/2024");
    Events.clear();
    Next->setFocus();
    EXPECT_EQ(Events, (QStringList{"exit", QStringLiteral("change %1").arg(EncodeDate(2024, 3, 6))}));
}

// A text that is no date (a day with no month, the 31st of February, the
// 29th in a common year) is refused with the message that quotes it, as a
// number is: the date stays, its text comes back, and the user is back in
// the field with that text selected, to type over it. Until then a reading
// of the field (the Next of a wizard that the same click brings) is refused
// too. Opening the calendar on such a text refuses it alike.
TEST_F(TavlDateEditTest, ATextThatIsNoDateIsRefusedWithItsMessage)
{
    TRecordingUserInterface ui;
    // Counts across all three texts, and is checked after the loop.
    TBeepCounter beeps;
    Edit->SetFormat("d/MM/yyyy");
    for (const char* typed : {"13", "31 Feb 2025", "29/02/2023"}) {
        SCOPED_TRACE(typed);
        // Cleared for each text, so that exactly one message is expected each time.
        ui.Entries.clear();
        Edit->SetDate(EncodeDate(2024, 3, 5));
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClicks(Edit, QLatin1String(typed));
        // The message, the old text and the old date are all in place when this call returns. Only
        // the focus comes back later, which is why the test waits for it further down.
        Next->setFocus();
        EXPECT_EQ(ui.Messages(),
                  std::vector<QString>{QStringLiteral("'%1' is not a valid date").arg(QLatin1String(typed))});
        EXPECT_EQ(Edit->text(), "5/03/2024");
        EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 5));
        EXPECT_FALSE(Edit->Commit()) << "refused until the user is back";
        ASSERT_TRUE(WaitFor([this] { return Edit->hasFocus(); }, "the date field to take the focus back"));
        EXPECT_EQ(Edit->selectedText(), "5/03/2024");
        // By now the field holds its own good text again, so the reading succeeds and adds no
        // second message.
        EXPECT_TRUE(Edit->Commit());
        EXPECT_EQ(ui.Messages().size(), 1u);
    }
    EXPECT_EQ(beeps.Count, 0) << "the message says it";

    ui.Entries.clear();
    Edit->selectAll();
    QTest::keyClicks(Edit, "31/02/2024");
    // Opening the calendar reads the text first, and a refusal there stops the opening.
    QTest::keyClick(Edit, Qt::Key_Down);
    EXPECT_EQ(Edit->Popup(), nullptr) << "no calendar opens on it";
    EXPECT_EQ(ui.Messages(), std::vector<QString>{QStringLiteral("'31/02/2024' is not a valid date")});
    EXPECT_EQ(Edit->text(), "5/03/2024");
    ASSERT_TRUE(WaitFor([this] { return Edit->hasFocus(); }, "the date field to keep the focus"));

    // An emptied field keeps its date.
    Edit->clear();
    Next->setFocus();
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 5));
    // This one message is still the one about 31/02/2024: emptying the field added none.
    EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(TavlDateEditTest, DownOpensTheCalendarBelowOrAboveNearTheScreensBottom)
{
    TTavlDateEditForm* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    const QPoint origin = Edit->mapToGlobal(QPoint(0, 0));
    // The pop-up hangs from the field's lower left corner.
    EXPECT_EQ(popup->pos(), QPoint(origin.x(), origin.y() + Edit->height()));
    EXPECT_EQ(popup->size(), QSize(212, 140));
    EXPECT_EQ(Shown(popup), QDate(2024, 3, 15)) << "today when the field has no date";
    QTest::keyClick(popup->PopupCalendar(), Qt::Key_Escape);
    // Without this the next Open would fall within the 250 ms and return null.
    Settle();

    const QRect screen = QGuiApplication::primaryScreen()->availableVirtualGeometry();
    // The window starts 60 pixels above the bottom of the screen and the pop-up is 140 high, so it
    // cannot fit below the field and has to open above it.
    Window.move(screen.left() + 10, screen.bottom() - 60);
    // Lets the move take effect before the field's place on the screen is worked out.
    QApplication::processEvents();
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->y(), Edit->mapToGlobal(QPoint(0, 0)).y() - popup->height());
    QTest::keyClick(popup->PopupCalendar(), Qt::Key_Escape);
    Settle();

    Edit->SetReadOnly(true);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(Edit->Button()->isEnabled());
    // Two separate flags are at work. ReadOnly() is the field's own and is cleared here, while
    // Qt's isReadOnly() still blocks typing, so a date can come only from the calendar.
    Edit->SetSelectOnly(true);
    EXPECT_FALSE(Edit->ReadOnly());
    EXPECT_TRUE(Edit->isReadOnly()) << "nothing typed";
    EXPECT_NE(Open(), nullptr) << "but the calendar opens";
}

TEST_F(TavlDateEditTest, KeysStepThroughTheMonthsOfACommonYear)
{
    struct Case
    {
        QDate From;
        int Key;
        QDate To;
    };
    // Up and Down move seven days and carry over by the length of the month, with February counted
    // as 28 days in 2024 as in 2023: 3 + 28 - 7 is 24 in both. Going forward, 27 + 7 - 31 is 3
    // February. The page keys move a month and take its last day where the day does not exist, and
    // for them February 2024 has its 29.
    const Case cases[] = {
        {QDate(2023, 3, 3), Qt::Key_Up, QDate(2023, 2, 24)},
        {QDate(2024, 3, 3), Qt::Key_Up, QDate(2024, 2, 24)},
        {QDate(2024, 1, 27), Qt::Key_Down, QDate(2024, 2, 3)},
        {QDate(2024, 1, 5), Qt::Key_Up, QDate(2023, 12, 29)},
        {QDate(2023, 12, 30), Qt::Key_Down, QDate(2024, 1, 6)},
        {QDate(2024, 3, 13), Qt::Key_Down, QDate(2024, 3, 20)},
        {QDate(2024, 3, 13), Qt::Key_Up, QDate(2024, 3, 6)},
        {QDate(2024, 3, 31), Qt::Key_PageDown, QDate(2024, 4, 30)},
        {QDate(2024, 3, 31), Qt::Key_PageUp, QDate(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        Edit->SetDate(DateTimeFromDate(c.From));
        TTavlDateEditForm* popup = Open();
        ASSERT_NE(popup, nullptr);
        Key(popup, c.Key);
        EXPECT_EQ(Shown(popup), c.To) << c.From.toString().toStdString() << " key " << c.Key;
        // The heading has to follow the day into another month or year.
        EXPECT_EQ(popup->DateLabel()->text(), FormatDateTime("mmmm yyyy", DateTimeFromDate(c.To)));
        // Escape leaves the field's date alone, and settling allows the next case to open the
        // calendar.
        Key(popup, Qt::Key_Escape);
        Settle();
    }
}

TEST_F(TavlDateEditTest, TheScrollBarPagesAYearOrAMonth)
{
    for (const bool years : {true, false}) {
        Edit->SetYearPaging(years);
        Edit->SetDate(EncodeDate(2024, 3, 31));
        TTavlDateEditForm* popup = Open();
        ASSERT_NE(popup, nullptr);
        QScrollBar* bar = popup->DateScrollBar();
        // The bar counts months from the lower limit: 1 is January 1950 and 1200 is December 2049.
        // March 2024 is 74 full years and 3 months on, which is 891.
        EXPECT_EQ(bar->minimum(), 1) << "January 1950";
        EXPECT_EQ(bar->maximum(), 99 * 12 + 12) << "December 2049";
        EXPECT_EQ(bar->value(), 74 * 12 + 3);
        // A page is a year or a month, depending on the paging chosen; a single step, tried next,
        // is a month in both.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(Shown(popup), years ? QDate(2025, 3, 31) : QDate(2024, 4, 30));
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // Each step starts from the day now shown. 31 March 2025 goes back to 28 February, and 30
        // April 2024 goes back to 30 March, as the 31 it began with is not remembered.
        EXPECT_EQ(Shown(popup), years ? QDate(2025, 2, 28) : QDate(2024, 3, 30));
        Key(popup, Qt::Key_Escape);
        Settle();
    }
}

TEST_F(TavlDateEditTest, OnlyADayPickedOrEnterSetsADate)
{
    // The 4th of March now lies below the limit and the 12th above it, for the clicks further
    // down.
    Edit->SetMin(EncodeDate(2024, 3, 10));
    // Closing without a choice leaves an empty field empty.
    for (const int key : {int(Qt::Key_Escape), -1}) {
        TTavlDateEditForm* popup = Open();
        ASSERT_NE(popup, nullptr);
        // -1 stands for no key at all, but a click outside the pop-up.
        if (key == -1)
            QTest::mouseClick(Next, Qt::LeftButton);
        else
            Key(popup, key);
        EXPECT_EQ(Edit->Popup(), nullptr);
        Settle();
        EXPECT_EQ(Edit->Date(), 0);
        EXPECT_EQ(Edit->text(), "");
    }

    // A faint day keeps the calendar open; a day in range is taken.
    TTavlDateEditForm* popup = Open();
    ASSERT_NE(popup, nullptr);
    TMouseCalendar* calendar = popup->PopupCalendar();
    // DayRect takes the day of the month shown, which is March 2024 because the field is still
    // empty.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->DayRect(4).center());
    EXPECT_TRUE(popup->isVisible());
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->DayRect(12).center());
    EXPECT_EQ(Edit->Popup(), nullptr);
    EXPECT_EQ(Edit->Date(), 0) << "set when the 250 ms are over";
    // Emptied just before the timer is run, so that the one event counted below is the change it
    // makes.
    Events.clear();
    Settle();
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 12));
    EXPECT_EQ(Events.size(), 1);

    popup = Open();
    ASSERT_NE(popup, nullptr);
    // The calendar opens on the 12th just set, so one step right and Enter give the 13th.
    Key(popup, Qt::Key_Right);
    Key(popup, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 13));
}

TEST_F(TavlDateEditTest, TheButtonThatClosesTheCalendarDoesNotOpenItAgain)
{
    TTavlDateEditForm* popup = Open();
    ASSERT_NE(popup, nullptr);
    // This click has to do one thing only. Its press closes the pop-up as a press outside would,
    // and the rest of the click must not open it again.
    QTest::mouseClick(Edit->Button(), Qt::LeftButton);
    EXPECT_EQ(Edit->Popup(), nullptr);
    EXPECT_TRUE(Edit->Closing());
    Edit->DropDown();
    EXPECT_EQ(Edit->Popup(), nullptr) << "within the 250 ms";
    Settle();
    EXPECT_FALSE(Edit->Closing());
    // Once the wait is over, the same click opens the calendar as usual.
    QTest::mouseClick(Edit->Button(), Qt::LeftButton);
    EXPECT_NE(Edit->Popup(), nullptr);
}

TEST_F(TavlDateEditTest, TheCheckBoxSwitchesTheDateOnAndOff)
{
    Edit->SetCaption("Finish date");
    Edit->SetChecked(false);
    // The date is kept although the field is switched off and shows nothing: it is the day that
    // Enter brings back at the end.
    Edit->SetDate(EncodeDate(2024, 3, 5));
    TTavlDateEditForm* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The check box adds 20 to the 140 of a field without a caption. While it is not ticked, the
    // box shows without the calendar.
    EXPECT_EQ(popup->height(), 160);
    EXPECT_TRUE(popup->CheckBox()->isVisible());
    EXPECT_FALSE(popup->PopupCalendar()->isVisible());
    popup->CheckBox()->click();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->PopupCalendar()->isVisible());
    popup->CheckBox()->click();
    EXPECT_EQ(Edit->Popup(), nullptr) << "unticking closes";
    Settle();
    // Unticking is taken over like a picked day, so it is checked after the timer has run.
    EXPECT_FALSE(Edit->Checked());
    EXPECT_EQ(Edit->text(), "");

    popup = Open();
    popup->CheckBox()->click();
    // Ticking only shows the calendar; Enter is what accepts the day it stands on.
    Key(popup, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(Edit->Checked());
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 5));
    EXPECT_FALSE(Edit->text().isEmpty());
}

TEST_F(TavlDateEditTest, TheOwnerColoursDaysAndAFreedFieldLeavesNoTimerOrCalendar)
{
    int asked = 0;
    Edit->SetOnGetDateFont([&](QObject* Sender, TDateTime, TControlFont&) {
        EXPECT_EQ(Sender, Edit);
        ++asked;
    });
    TTavlDateEditForm* popup = Open();
    ASSERT_NE(popup, nullptr);
    // grab() paints the pop-up there and then. March 2024 has 31 days, so the owner is asked about
    // each day once.
    popup->grab();
    EXPECT_EQ(asked, 31);
    // Deleted with its calendar open, which must go too and leave no current panel behind.
    delete Edit;
    Edit = nullptr;
    EXPECT_EQ(TcePopupPanel::Current(), nullptr);

    auto edit = std::make_unique<TTavlDateEdit>(&Window);
    edit->show();
    edit->setFocus();
    QTest::keyClick(edit.get(), Qt::Key_Down);
    ASSERT_NE(edit->Popup(), nullptr);
    QTest::keyClick(edit->Popup()->PopupCalendar(), Qt::Key_Escape);
    // This second field is caught at the other awkward moment, with the calendar just closed and
    // the 250 ms still running.
    ASSERT_TRUE(edit->Closing());
    // The 250 ms timer and the calendar go with their field.
    edit.reset();
    // Gives anything still queued for the freed field a chance to run while the test is watching.
    QApplication::processEvents();
}

// Typed and left with Tab in each English locale, a month named as farmers
// write it is that month ("Sep" where the locale's own is "Sept"), and a
// word that names no month refuses the text with its message.
TEST_F(TavlDateEditTest, AMonthNamedAsFarmersWriteItIsThatMonthInEveryEnglishLocale)
{
    TRecordingUserInterface ui;
    struct TTyped
    {
        const char* Text;
        QDate Date; // null: refused
    };
    const TTyped typed[] = {
        {"5 Sep 2012", QDate(2012, 9, 5)},  {"12 Sep 2012", QDate(2012, 9, 12)},
        {"5 Sept 2012", QDate(2012, 9, 5)}, {"5 SEPTEMBER 2012", QDate(2012, 9, 5)},
        {"10 sep 26", QDate(2026, 9, 10)},  {"1st of June 2013", QDate(2013, 6, 1)},
        {"Jul 4 2013", QDate(2013, 7, 4)},  {"5 Spet 2012", QDate()},
        {"5 Septmber 2012", QDate()},       {"5 Jnue 2012", QDate()},
    };
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::NewZealand), QLocale(QLocale::English, QLocale::Australia),
          QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale::c()}) {
        // The field is given no locale directly, so this scope is what makes it read and show
        // dates under the one being tried.
        const TLocaleScope scope(locale);
        for (const TTyped& t : typed) {
            SCOPED_TRACE(locale.name().toStdString() + " " + t.Text);
            ui.Entries.clear();
            Edit->SetFormat("dd mmm yyyy");
            Edit->SetDate(EncodeDate(2024, 3, 5));
            // Taken from the field and not written out, because the short month name in it depends
            // on the locale.
            const QString before = Edit->text();
            Edit->setFocus();
            // The turn before may have ended with the focus in the other field, and the keys below
            // need it here.
            ASSERT_TRUE(WaitFor([this] { return Edit->hasFocus(); }, "the date field to take the focus"));
            Edit->selectAll();
            QTest::keyClicks(Edit, QLatin1String(t.Text));
            QTest::keyClick(Edit, Qt::Key_Tab);
            // The null date marks a text to be refused; any other is expected without a message
            // and with the focus moved on.
            if (t.Date.isValid()) {
                EXPECT_EQ(DateOf(Edit->Date()), t.Date);
                EXPECT_TRUE(ui.Messages().empty());
                EXPECT_TRUE(Next->hasFocus());
            } else {
                EXPECT_EQ(ui.Messages(),
                          std::vector<QString>{
                              QStringLiteral("'%1' is not a valid date").arg(QLatin1String(t.Text))});
                EXPECT_EQ(DateOf(Edit->Date()), QDate(2024, 3, 5));
                EXPECT_EQ(Edit->text(), before);
                ASSERT_TRUE(
                    WaitFor([this] { return Edit->hasFocus(); }, "the date field to take the focus back"));
            }
        }
    }
}

// A date read and then refused for the limits says what it was read as
// where the text does not show it: "5" is the first of May of this year.
TEST_F(TavlDateEditTest, ADayRefusedForTheLimitsSaysWhatTheTextReadAs)
{
    TRecordingUserInterface ui;
    const TLocaleScope scope(QLocale(QLocale::English, QLocale::NewZealand));
    Edit->SetFormat("dd mmm yy");
    // These limits lie well before the clock's 2024, so "5", which takes this year, falls past the
    // upper one.
    Edit->SetMin(EncodeDate(2012, 7, 1));
    Edit->SetMax(EncodeDate(2013, 6, 30));
    Edit->SetDate(EncodeDate(2012, 9, 1));
    struct TRefused
    {
        const char* Text;
        const char* Message;
    };
    // A message names just the limit that was passed, in the field's own format, and gives the
    // reading with a four-digit year. "01 Jul 13" is already how the field would write that date,
    // and "30 jun 2012" differs from the full reading only in a capital, so neither is told how it
    // was read. "5 Feb 10" lacks the leading zero, so it is.
    const TRefused refused[] = {
        {"5", "'5' reads as 01 May 2024, which is out of range (at most 30 Jun 13)"},
        {"5 Feb 10", "'5 Feb 10' reads as 05 Feb 2010, which is out of range (at least 01 Jul 12)"},
        {"01 Jul 13", "'01 Jul 13' is out of range (at most 30 Jun 13)"},
        {"30 jun 2012", "'30 jun 2012' is out of range (at least 01 Jul 12)"},
    };
    for (const TRefused& r : refused) {
        SCOPED_TRACE(r.Text);
        ui.Entries.clear();
        Edit->setFocus();
        ASSERT_TRUE(WaitFor([this] { return Edit->hasFocus(); }, "the date field to take the focus"));
        Edit->selectAll();
        QTest::keyClicks(Edit, QLatin1String(r.Text));
        QTest::keyClick(Edit, Qt::Key_Tab);
        EXPECT_EQ(ui.Messages(), std::vector<QString>{QString::fromLatin1(r.Message)});
        // Unlike a date set by code, a typed one is not moved to the nearer limit: the old date
        // stays.
        EXPECT_EQ(DateOf(Edit->Date()), QDate(2012, 9, 1));
        ASSERT_TRUE(WaitFor([this] { return Edit->hasFocus(); }, "the date field to take the focus back"));
    }
}

} // namespace
