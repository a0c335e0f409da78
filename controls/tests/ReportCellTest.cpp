/*
 * Checks how a single report cell turns text into numbers, dates and booleans and back, with no
 * report behind it. The setters write a text from the format, the decimals and the default locale,
 * and the readers parse the cell again or throw an EConvertError that quotes the text. Each test
 * starts with a fresh cell, but within a test the settings build up from step to step. The default
 * locale is shared by the whole process, so a test that changes it must put it back for the ones
 * that expect English separators.
 */
#include "controls/FairReport.h"
#include "core/calendar/DateTime.h"
#include "core/stream/Errors.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets the default locale for the length of a block. The destructor sets English for New Zealand,
// not the locale it found, so an inner scope would not bring back an outer one.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale& Locale) { QLocale::setDefault(Locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand)); }
};

class ReportCellTest : public ::testing::Test
{
protected:
    TReportCellDraw Cell{nullptr};

    double Read(const QString& Text)
    {
        Cell.SetText(Text);
        return Cell.AsFloat();
    }
};

TEST_F(ReportCellTest, NumbersReadWithTheLocalesSeparators)
{
    struct Case
    {
        const char* Text;
        double Expected;
    };
    // Blank text reads 0 instead of throwing, and spaces around a number are ignored.
    const Case cases[] = {
        {"1,234.5", 1234.5}, {" 12 ", 12}, {"", 0}, {"   ", 0}, {"-4.25", -4.25}, {"1,000,000", 1e6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.Text), c.Expected) << c.Text;

    // From here the comma and the point change roles until the test ends.
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Read("1,5"), 1.5) << "a comma-decimal locale keeps its decimal comma";
    EXPECT_EQ(Read("1.234,5"), 1234.5);
}

TEST_F(ReportCellTest, TextThatIsNoNumberRaisesTheMessageThatQuotesIt)
{
    Cell.SetText("12 kg");
    try {
        (void)Cell.AsFloat();
        // FAIL returns from the test and throws no EConvertError, so a missing error cannot pass
        // for the expected one.
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "\"12 kg\" is not a valid number");
    }
    Cell.SetText("1.2.3");
    EXPECT_THROW((void)Cell.AsInteger(), EConvertError);
    Cell.SetText("abc");
    // The flag has to follow the text, because writing a text turns the cell back into a text
    // cell.
    Cell.SetIsDate(true);
    try {
        (void)Cell.AsDate();
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "\"abc\" is not a valid date");
    }
    EXPECT_EQ(Cell.Text(), "abc") << "showing a bad date does not fail";
}

TEST_F(ReportCellTest, NumbersWrittenWithFormatDecimalsAndBlankZero)
{
    Cell.SetFormat("#,##0");
    Cell.SetAsFloat(1234567.4);
    EXPECT_EQ(Cell.Text(), "1,234,567");
    // The text is what the number is read from, so the .4 that the format rounded away is gone.
    EXPECT_EQ(Cell.AsFloat(), 1234567) << "the text reads back";
    Cell.SetFormat("");
    Cell.SetDecimals(2);
    Cell.SetAsFloat(2.5);
    EXPECT_EQ(Cell.Text(), "2.50");
    // Without decimals 2.5 becomes 3: halves go away from zero, where rounding to even would give
    // 2.
    Cell.SetDecimals(0);
    Cell.SetAsFloat(2.5);
    EXPECT_EQ(Cell.Text(), "3");
    Cell.SetAsInteger(-42);
    EXPECT_EQ(Cell.Text(), "-42");
    Cell.SetBlankZero(true);
    Cell.SetAsFloat(0);
    EXPECT_EQ(Cell.Text(), "");
    EXPECT_EQ(Cell.AsFloat(), 0);
    Cell.SetAsInteger(0);
    EXPECT_EQ(Cell.Text(), "");

    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // The pattern is written with a comma and a point whatever the locale; the result carries the
    // locale's own signs.
    Cell.SetFormat("#,##0.0");
    Cell.SetAsFloat(1234.5);
    EXPECT_EQ(Cell.Text(), "1.234,5");
    EXPECT_EQ(Cell.AsFloat(), 1234.5);
}

TEST_F(ReportCellTest, RangeErrorAndIntegerLimits)
{
    // Writing a number outside the limits raises a flag and throws nothing. Each write judges
    // anew: 101 sets the flag, 50 clears it, -1 sets it again.
    Cell.SetRangeMin(0);
    Cell.SetRangeMax(100);
    Cell.SetAsFloat(101);
    EXPECT_TRUE(Cell.RangeErr());
    Cell.SetAsInteger(50);
    EXPECT_FALSE(Cell.RangeErr());
    Cell.SetAsFloat(-1);
    EXPECT_TRUE(Cell.RangeErr());
    Cell.Reset();
    EXPECT_FALSE(Cell.RangeErr());

    Cell.SetText("2.5");
    EXPECT_EQ(Cell.AsInteger(), 3);
    Cell.SetText("-2.5");
    EXPECT_EQ(Cell.AsInteger(), -3) << "halves away from zero";
}

// Every typed number is held to what its field keeps before a view writes
// it: beyond the float's range, beyond 32 bits or beyond the limits a view
// gives, the message quotes the text and says so.
TEST_F(ReportCellTest, NumbersBeyondTheirFieldAreRefusedWithTheQuotingMessage)
{
    struct TCase
    {
        const char* Text;
        bool Integer;
        TNumberLimits Limits;
        const char* Message; // nullptr when the text converts
        double Value;
    };
    const TNumberLimits anyFloat = FloatLimits();
    const TNumberLimits anyInteger = IntegerLimits();
    const TNumberLimits area = FieldLimits(0, INFINITY);
    const TNumberLimits weight = FieldLimits(0, 80);
    // The message names the limit that was broken. 99999999999 read as an integer lies within the
    // area limits but beyond 32 bits, so it names 2147483647, while 1e39 held to the weight limits
    // names 80. Beyond the float's own range no limit is named.
    const TCase cases[] = {
        {"1e39", false, anyFloat, "\"1e39\" is out of range", 0},
        {"-1e39", false, anyFloat, "\"-1e39\" is out of range", 0},
        {"1e999", false, anyFloat, "\"1e999\" is out of range", 0},
        {"99999999999", false, anyFloat, nullptr, 99999999999.0},
        {"99999999999", true, anyInteger, "\"99999999999\" is out of range (at most 2147483647)", 0},
        {"3000000000", true, anyInteger, "\"3000000000\" is out of range (at most 2147483647)", 0},
        {"2147483647", true, anyInteger, nullptr, 2147483647},
        {"nan", false, anyFloat, "\"nan\" is not a valid number", 0},
        {"inf", false, anyFloat, "\"inf\" is not a valid number", 0},
        {"-inf", true, anyInteger, "\"-inf\" is not a valid number", 0},
        {"abc", true, anyInteger, "\"abc\" is not a valid number", 0},
        {"-0", false, anyFloat, nullptr, 0},
        {"", false, anyFloat, nullptr, 0},
        {"-20", false, area, "\"-20\" is out of range (at least 0)", 0},
        {"139", false, weight, "\"139\" is out of range (at most 80)", 0},
        {"1e39", false, weight, "\"1e39\" is out of range (at most 80)", 0},
        {"79.5", false, weight, nullptr, 79.5},
        {"-1", true, area, "\"-1\" is out of range (at least 0)", 0},
        {"99999999999", true, area, "\"99999999999\" is out of range (at most 2147483647)", 0},
    };
    for (const TCase& c : cases) {
        Cell.SetText(c.Text);
        // A double holds every 32-bit integer exactly, so one comparison serves both kinds.
        const auto read = [&] {
            return c.Integer ? static_cast<double>(Cell.AsInteger(c.Limits)) : Cell.AsFloat(c.Limits);
        };
        if (!c.Message) {
            const double value = read();
            EXPECT_EQ(value, c.Value) << c.Text;
            // -0 equals 0 in the comparison above, so the sign has to be tested by itself.
            EXPECT_FALSE(std::signbit(value)) << c.Text << ": no -0 reaches a field";
            continue;
        }
        try {
            (void)read();
            // Unlike FAIL, this records the failure and goes on with the rest of the table.
            ADD_FAILURE() << c.Text << " converts";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

TEST_F(ReportCellTest, Booleans)
{
    // Blank text and these spellings read false; other text, even "no", reads true.
    for (const char* text : {"f", "F", "false", "FALSE", "False", "0", "", "  "}) {
        Cell.SetText(text);
        EXPECT_FALSE(Cell.AsBoolean()) << text;
    }
    for (const char* text : {"no", "TRUE", "1", "x"}) {
        Cell.SetText(text);
        EXPECT_TRUE(Cell.AsBoolean()) << text;
    }
    Cell.SetAsBoolean(true);
    EXPECT_EQ(Cell.Text(), "TRUE");
    // False is written as an empty text, which reads back as false.
    Cell.SetAsBoolean(false);
    EXPECT_EQ(Cell.Text(), "");
}

TEST_F(ReportCellTest, DatesWithCaptionsAndLimits)
{
    const TDateTime day = EncodeDate(2023, 3, 15);
    Cell.SetAsDate(day);
    EXPECT_TRUE(Cell.IsDate());
    EXPECT_EQ(Cell.Text(), "15 Mar 2023");
    EXPECT_EQ(Cell.AsDate(), day);
    // A date cell shows its date by the format in force now, even one set after the date was
    // written.
    Cell.SetFormat("d mmmm yy");
    EXPECT_EQ(Cell.Text(), "15 March 23");
    Cell.SetFormat("");

    Cell.SetDateCaption("Weaned");
    Cell.SetDateChecked(false);
    EXPECT_EQ(Cell.Text(), "") << "an optional date that is off shows nothing";
    // The date comes back without being written again, so switching it off hides it and does not
    // clear it.
    Cell.SetDateChecked(true);
    EXPECT_EQ(Cell.Text(), "15 Mar 2023");

    Cell.SetMinDate(EncodeDate(2023, 4, 1));
    Cell.SetMaxDate(EncodeDate(2023, 6, 30));
    // A date outside the limits is moved to the nearer one, where a number outside its range is
    // just flagged: 15 March becomes 1 April.
    Cell.SetAsDate(day);
    EXPECT_EQ(Cell.AsDate(), EncodeDate(2023, 4, 1));
    Cell.SetAsDate(EncodeDate(2024, 1, 1));
    EXPECT_EQ(Cell.AsDate(), EncodeDate(2023, 6, 30));
    // A limit of 0 means none; taken as a day, a maximum of 0 would pull the 1990 date down.
    Cell.SetMinDate(0);
    Cell.SetMaxDate(0);
    Cell.SetAsDate(EncodeDate(1990, 1, 2));
    EXPECT_EQ(Cell.AsDate(), EncodeDate(1990, 1, 2));

    Cell.SetText("x");
    EXPECT_FALSE(Cell.IsDate()) << "writing a text makes a text cell";
}

TEST_F(ReportCellTest, ResetKeepsWhatTheGridOwns)
{
    Cell.Items() << "a"
                 << "b";
    Cell.SetItemIndex(1);
    Cell.SetTag(7);
    Cell.SetMinDate(5);
    Cell.SetPageNum(2);
    Cell.SetBold(true);
    Cell.SetColor(14745599);
    Cell.FrameLeft().SetVisible(false);
    Cell.SetState(csEditable);
    EXPECT_TRUE(Cell.ButtonEnabled());
    Cell.SetState(csSelectable);
    EXPECT_FALSE(Cell.ButtonEnabled());
    Cell.SetText("x");
    // Reset clears the text, looks and state, and keeps the items, index, tag, lowest date and
    // page number.
    Cell.Reset();
    EXPECT_EQ(Cell.Items().size(), 2);
    EXPECT_EQ(Cell.ItemIndex(), 1);
    EXPECT_EQ(Cell.Tag(), 7);
    EXPECT_EQ(Cell.MinDate(), 5);
    EXPECT_EQ(Cell.PageNum(), 2);
    EXPECT_FALSE(Cell.Bold());
    EXPECT_EQ(Cell.Color(), clWhite);
    EXPECT_TRUE(Cell.FrameLeft().Visible());
    EXPECT_EQ(Cell.Text(), "");
    EXPECT_EQ(Cell.State(), csDisplay);
    EXPECT_EQ(Cell.Alignment(), caCenter);
    EXPECT_EQ(Cell.Size(), 8);
    EXPECT_EQ(Cell.WideStr(), "123456");
}

TEST_F(ReportCellTest, ButtonsAndHtmlColour)
{
    EXPECT_FALSE(Cell.HasButton());
    Cell.SetStyle(csList);
    EXPECT_TRUE(Cell.HasButton());
    Cell.SetHideControl(true);
    EXPECT_FALSE(Cell.HasButton()) << "a hidden control shows only on the selected cell";
    Cell.SetSelected(true);
    EXPECT_TRUE(Cell.HasButton());
    // This outranks the selection, which would otherwise still show the button.
    Cell.SetPreview(false);
    EXPECT_FALSE(Cell.HasButton()) << "no buttons in print";

    // 14745599 is E0FFFF in hex, with blue in the high byte and red in the low one. HTML wants red
    // first, so the bytes come out the other way round.
    Cell.SetColor(14745599);
    EXPECT_EQ(Cell.HTMLColor(), "#FFFFE0");
    Cell.SetColor(clRed);
    EXPECT_EQ(Cell.HTMLColor(), "#FF0000");
    Cell.SetColor(clBtnFace);
    EXPECT_EQ(Cell.HTMLColor(), "#C0C0C0");
}

} // namespace
