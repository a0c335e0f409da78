#include "controls/fields/NumPanel.h"

#include "controls/widgets/tests/WidgetTestTools.h"
#include "core/stream/Errors.h"
#include "core/tests/RecordingUserInterface.h"

#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct TFormatCase
{
    double Value;
    int Decimals;
    const char* Text;
};

TEST(NumPanelFormat, FixedPointWithSevenSignificantDigitsAndTheWholePartInFull)
{
    const TFormatCase cases[] = {
        {2.26f, 1, "2.3"},
        {0, 0, "0"},
        {0, 2, "0.00"},
        {-2.5, 0, "-3"},             // halves away from zero
        {0.005, 2, "0.01"},          // a carry out of the first digit
        {-0.04, 1, "0.0"},           // no sign on a zero shown
        {1234.5678, 4, "1234.5680"}, // seven digits, then zeros
        {1234567, 2, "1234567.00"},
        {0.000123456, 2, "0.00"},
        {12345678, 0, "12345678"}, // eight integer digits, as typed
        {-12345678, 2, "-12345678.00"},
        {12345678.9, 1, "12345679.0"}, // the whole part rounded, then zeros
        {9999999.6, 0, "10000000"},    // rounds up to eight digits
        {10000003.0f, 1, "10000003.0"},
        {1e20, 0, "100000000000000000000"},
    };
    for (const TFormatCase& c : cases)
        EXPECT_EQ(FormatNumPanelValue(c.Value, c.Decimals), QString::fromLatin1(c.Text))
            << c.Value << " with " << c.Decimals << " decimals";
}

// A number field in a window beside a plain edit that takes the focus when
// the field is left.
class NumPanelTest : public ::testing::Test
{
protected:
    QWidget Window;
    TNumPanel* Panel = new TNumPanel(&Window);
    QLineEdit* Other = new QLineEdit(&Window);
    TRecordingUserInterface UI;
    TBeepCounter Beeps;
    int Changes = 0;
    int Validations = 0;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Panel);
        layout->addWidget(Other);
        Panel->SetCaption(QStringLiteral("Number"));
        // A kind that takes numbers below none too.
        Panel->SetKind(qkHeadChange);
        Panel->SetOnChange([this](QObject* Sender) {
            EXPECT_EQ(Sender, Panel);
            ++Changes;
        });
        Panel->SetOnValidate([this](QObject* Sender) {
            EXPECT_EQ(Sender, Panel);
            ++Validations;
        });
        ASSERT_TRUE(ShowActive(Window));
    }

    QLineEdit* Edit() { return Panel->Editor(); }

    // Focuses the field and types Text over what it shows.
    void Type(const QString& Text)
    {
        Panel->SetFocus();
        ASSERT_TRUE(Panel->Focused());
        Edit()->selectAll();
        QTest::keyClick(Edit(), Qt::Key_Backspace);
        QTest::keyClicks(Edit(), Text);
    }
    void Enter() { QTest::keyClick(Edit(), Qt::Key_Return); }
    void Leave()
    {
        Other->setFocus();
        ASSERT_FALSE(Panel->Focused());
    }
};

TEST_F(NumPanelTest, DecimalsRoundTheShownAndTheReadValue)
{
    Panel->SetDecimals(1);
    Panel->SetValue(2.26f);
    EXPECT_EQ(Panel->Text(), "2.3");
    Panel->Validate();
    EXPECT_EQ(Panel->Value(), 2.3f);
    EXPECT_EQ(Panel->AsInteger(), 2);
}

TEST_F(NumPanelTest, ValueFromCodeFiresNothing)
{
    Panel->SetValue(42);
    EXPECT_EQ(Panel->Text(), "42");
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Validations, 0);
    EXPECT_FALSE(Panel->Changed());
}

TEST_F(NumPanelTest, ZeroIsEmptyOnlyWithoutDisplayZero)
{
    Panel->SetDecimals(1);
    Panel->SetDisplayZero(false);
    Panel->SetValue(0);
    EXPECT_EQ(Panel->Text(), "");
    EXPECT_EQ(Panel->Value(), 0.0f);
    EXPECT_EQ(Panel->Text(), "") << "reading keeps the box empty";

    Panel->SetDisplayZero(true);
    Type(QString());
    EXPECT_EQ(Panel->Text(), "");
    EXPECT_EQ(Panel->Value(), 0.0f);
    EXPECT_EQ(Panel->Text(), "0.0") << "reading an emptied box refills it";
}

TEST_F(NumPanelTest, AllowMissingKeepsAnEmptyBox)
{
    Panel->SetDisplayZero(false);
    Panel->SetAllowMissing(true);
    EXPECT_TRUE(Panel->DisplayZero()) << "a missing value is told from zero";
    Panel->SetValue(7);
    Type(QString());
    EXPECT_TRUE(Panel->IsMissing());
    EXPECT_EQ(Panel->Value(), 0.0f);
    Enter();
    EXPECT_EQ(Panel->Text(), "");
    EXPECT_TRUE(Panel->IsMissing());
    EXPECT_EQ(Validations, 1);
    Panel->SetValue(0);
    EXPECT_EQ(Panel->Text(), "0");
    EXPECT_FALSE(Panel->IsMissing());
}

TEST_F(NumPanelTest, EnterClampsToTheRangeOnceAndLeavingAddsNothing)
{
    Panel->SetRangeMax(100);
    Type(QStringLiteral("150"));
    EXPECT_TRUE(Panel->Changed());
    Enter();
    EXPECT_EQ(Beeps.Count, 1);
    EXPECT_EQ(Panel->Text(), "100");
    EXPECT_EQ(Validations, 1);
    EXPECT_FALSE(Panel->Changed());
    Leave();
    EXPECT_EQ(Validations, 1);
    EXPECT_EQ(Beeps.Count, 1);
    EXPECT_TRUE(UI.Messages().empty()) << "clamping is not an error";
}

TEST_F(NumPanelTest, LeavingAfterTypingValidates)
{
    Type(QStringLiteral("-12"));
    Leave();
    EXPECT_EQ(Validations, 1);
    EXPECT_EQ(Panel->Value(), -12.0f);
}

TEST_F(NumPanelTest, ATypedValueIsCommittedWhenTheFieldTurnsReadOnly)
{
    Type(QStringLiteral("8"));
    Panel->SetReadOnly(true);
    EXPECT_EQ(Validations, 1);
    EXPECT_FALSE(Panel->Editor()->isVisible());
    EXPECT_EQ(Panel->Value(), 8.0f);
}

TEST_F(NumPanelTest, ChangingTheRangeClampsAtOnceWithoutValidating)
{
    Panel->SetValue(50);
    Panel->SetRangeMax(40);
    EXPECT_EQ(Beeps.Count, 1);
    EXPECT_EQ(Panel->Text(), "40");
    Panel->SetRangeMin(45);
    EXPECT_EQ(Beeps.Count, 2);
    EXPECT_EQ(Panel->Text(), "45");
    EXPECT_EQ(Validations, 0);
}

// A number past seven digits is shown whole, and reads back as the number
// held, not one rounded to seven digits.
TEST_F(NumPanelTest, ANumberPastSevenDigitsIsShownWholeAndReadsBackAsHeld)
{
    Panel->SetValue(12345678);
    EXPECT_EQ(Panel->Text(), "12345678");
    EXPECT_EQ(Panel->Value(), 12345678.0f);
}

TEST_F(NumPanelTest, OnlyDigitsMinusAndTheSeparatorCanBeTyped)
{
    Type(QStringLiteral("a1b,2.5-x"));
    EXPECT_EQ(Panel->Text(), "12.5-");
    EXPECT_EQ(Beeps.Count, 4) << "each key refused is heard";
}

TEST_F(NumPanelTest, MalformedNumberIsRefusedWithItsMessage)
{
    // The last is beyond what the field holds.
    const std::pair<QString, const char*> refused[] = {
        {QStringLiteral("1-2"), " is not a valid number"},
        {QStringLiteral("1.2.3"), " is not a valid number"},
        {QStringLiteral("-"), " is not a valid number"},
        {QStringLiteral("1") + QString(40, QLatin1Char('0')), " is out of range"}};
    for (const auto& [typed, message] : refused) {
        UI.Entries.clear();
        Validations = 0;
        Panel->SetValue(5);
        Type(typed);
        EXPECT_EQ(Panel->Value(), 5.0f) << "the last valid value, not 0";
        Enter();
        ASSERT_EQ(UI.Messages().size(), 1u) << typed.toStdString();
        EXPECT_EQ(UI.Messages().front(),
                  QLatin1Char('"') + typed + QLatin1Char('"') + QLatin1String(message));
        EXPECT_EQ(Panel->Text(), "5");
        EXPECT_EQ(Validations, 0);
        EXPECT_FALSE(Panel->Changed());
        Leave();
        EXPECT_EQ(Validations, 0);
        EXPECT_EQ(UI.Messages().size(), 1u);
    }
    EXPECT_EQ(Beeps.Count, 0);
}

// Pasted, what the keys would not let in: a number beyond the float's range
// is refused as such, and what is no number at all as before.
TEST_F(NumPanelTest, PastedTextsBeyondTheFieldAreRefusedWithTheirMessage)
{
    const std::pair<const char*, const char*> pasted[] = {{"1e39", "\"1e39\" is out of range"},
                                                          {"-1e39", "\"-1e39\" is out of range"},
                                                          {"nan", "\"nan\" is not a valid number"},
                                                          {"inf", "\"inf\" is not a valid number"}};
    for (const auto& [text, message] : pasted) {
        UI.Entries.clear();
        Validations = 0;
        Panel->SetValue(5);
        Edit()->setText(QLatin1String(text));
        Enter();
        EXPECT_EQ(UI.Messages(), std::vector<QString>{QLatin1String(message)});
        EXPECT_EQ(Panel->Value(), 5.0f);
        EXPECT_EQ(Validations, 0);
    }
}

// A whole number beyond 32 bits is no count the field's handler can write:
// reading it refuses it with the text typed, and puts back the value before.
TEST_F(NumPanelTest, AWholeNumberBeyond32BitsIsRefusedWhenRead)
{
    int written = -1;
    // As a view's guarded handler: the error becomes its message.
    Panel->SetOnValidate([&](QObject*) {
        try {
            written = Panel->AsInteger();
        } catch (const EConvertError& error) {
            UI.ShowMessage(error.Message());
        }
    });
    // A sum of money may pass 32 bits.
    Panel->SetKind(qkMoney);
    Panel->SetAsInteger(12);
    Type(QStringLiteral("99999999999"));
    Enter();
    EXPECT_EQ(UI.Messages(),
              std::vector<QString>{QStringLiteral("\"99999999999\" is out of range (at most 2147483647)")});
    EXPECT_EQ(written, -1);
    EXPECT_EQ(Panel->AsInteger(), 12);
    EXPECT_EQ(Panel->Text(), "12");
    Type(QStringLiteral("2000000000"));
    Enter();
    EXPECT_EQ(written, 2000000000) << "within 32 bits";
}

// A refusal leaves the user in the field that refused, whoever refused
// (the field a text that is no number, its reading a whole number past 32
// bits, the view's handler a number of its own rules): left for the next
// field, it takes the focus back once the message has closed, with the text
// it shows again selected. A number taken lets the user go on.
TEST_F(NumPanelTest, AfterARefusalTheUserIsBackInTheFieldWithItsTextSelected)
{
    Panel->SetKind(qkMoney);
    Panel->SetOnValidate([this](QObject*) {
        try {
            // A view that keeps no more than 1000.
            if (Panel->AsInteger() > 1000) {
                UI.ShowMessage(QStringLiteral("too many"));
                Panel->SetAsInteger(12);
                Panel->Refuse();
            }
        } catch (const EConvertError& error) {
            UI.ShowMessage(error.Message());
        }
    });
    const struct
    {
        const char* Typed;
        bool Refused;
    } cases[] = {{"1-2", true}, {"99999999999", true}, {"5000", true}, {"500", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        Panel->SetAsInteger(12);
        UI.Entries.clear();
        Type(QLatin1String(c.Typed));
        Leave();
        EXPECT_EQ(UI.Messages().size(), c.Refused ? 1u : 0u);
        if (!c.Refused) {
            // Nothing to come back for: the focus stays where the user went.
            QApplication::processEvents();
            EXPECT_TRUE(Other->hasFocus());
            continue;
        }
        EXPECT_TRUE(WaitFor([this] { return Panel->Focused(); }, "the field to take the focus back"));
        EXPECT_EQ(Panel->Text(), "12");
        EXPECT_EQ(Edit()->selectedText(), "12");
        // The next keys type over it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("34"));
        EXPECT_EQ(Panel->Text(), "34");
    }
}

// A number beyond its kind's limits is held to them with a beep, as the
// field's own range holds it; the field's own range narrows the kind and
// never widens it.
TEST_F(NumPanelTest, ANumberBeyondItsKindIsHeldToItWithABeep)
{
    Panel->SetKind(qkHeadCount);
    EXPECT_EQ(Panel->RangeMin(), 0);
    EXPECT_EQ(Panel->RangeMax(), 1e6f);
    for (const auto& [typed, held] : {std::pair{"900000000", "1000000"}, std::pair{"-5", "0"}}) {
        const int beeps = Beeps.Count;
        Type(QLatin1String(typed));
        Enter();
        EXPECT_EQ(Panel->Text(), QLatin1String(held)) << typed;
        EXPECT_EQ(Beeps.Count, beeps + 1) << typed;
    }
    Panel->SetRangeMax(1e9f);
    EXPECT_EQ(Panel->RangeMax(), 1e6f) << "a field narrows its kind only";
    Panel->SetRangeMax(500);
    EXPECT_EQ(Panel->RangeMax(), 500);
    EXPECT_TRUE(UI.Messages().empty()) << "holding is not an error";
}

// A field made without a kind of quantity is a fault of its view: it keeps
// nothing typed into it, says so, and tells its handler nothing.
TEST_F(NumPanelTest, AFieldWithoutAKindKeepsNothing)
{
    TNumPanel bare(&Window);
    bare.SetCaption(QStringLiteral("Bare"));
    int validations = 0;
    bare.SetOnValidate([&validations](QObject*) { ++validations; });
    bare.SetValue(5);
    EXPECT_FALSE(bare.Kind().has_value());
    bare.Editor()->setText(QStringLiteral("7"));
    bare.Validate();
    EXPECT_EQ(bare.Text(), "5");
    EXPECT_EQ(validations, 0);
    ASSERT_EQ(UI.Messages().size(), 1u);
    EXPECT_TRUE(UI.Messages().front().contains(QLatin1String("\"Bare\" has no limits")));
}

TEST_F(NumPanelTest, MalformedNumberRestoresAMissingValue)
{
    Panel->SetAllowMissing(true);
    Panel->SetIsMissing(true);
    Type(QStringLiteral("1..2"));
    Leave();
    EXPECT_EQ(UI.Messages().size(), 1u);
    EXPECT_TRUE(Panel->IsMissing());
    EXPECT_EQ(Panel->Text(), "");
    EXPECT_EQ(Validations, 0);
}

// Pins a locale for the test's lifetime.
class TLocaleScope
{
public:
    explicit TLocaleScope(const QLocale& Locale) { QLocale::setDefault(Locale); }
    ~TLocaleScope() { QLocale::setDefault(FPrevious); }

private:
    QLocale FPrevious;
};

TEST_F(NumPanelTest, CommaLocaleTypesShowsAndReadsItsSeparator)
{
    const TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    Panel->SetDecimals(1);
    Panel->SetValue(2.26f);
    EXPECT_EQ(Panel->Text(), "2,3");
    Type(QStringLiteral("7.2,5"));
    EXPECT_EQ(Panel->Text(), "72,5") << "the point is not this locale's separator";
    Enter();
    EXPECT_EQ(Panel->Value(), 72.5f);
    EXPECT_EQ(Panel->Text(), "72,5");
    EXPECT_EQ(Validations, 1);
    EXPECT_TRUE(UI.Messages().empty());
    Panel->SetValue(12345678);
    EXPECT_EQ(Panel->Text(), "12345678,0");
    EXPECT_EQ(Panel->Value(), 12345678.0f);
}

} // namespace
