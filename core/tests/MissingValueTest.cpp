/*
 * Checks numbers that carry a separate flag saying whether they are present, in the float form
 * TMissingSingle and the integer form TMissingInteger. The tests follow the flag and the number
 * apart through text entry, streaming, notification and undo, because one can change without the
 * other. Text is read and shown by the default QLocale, which is shared by the whole process, so
 * the fixture sets it before each test and puts the C locale back afterwards.
 */
#include "core/undo/MissingValue.h"

#include "TestObjects.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class MissingValue : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand)); }
    // Google Test also runs this after a failed check, so the German locale that one test sets
    // does not reach later tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(MissingValue, BlankIsMissing)
{
    TMissingSingle single;
    EXPECT_FALSE(single.Exists());
    EXPECT_EQ(single.Value(), 0);
    EXPECT_EQ(single.AsString(), "");

    single.SetValue(3);
    single.SetAsString("   ");
    EXPECT_TRUE(single.Missing());
    EXPECT_EQ(single.Value(), 3) << "a blank text keeps the number";
}

TEST_F(MissingValue, TextFormsFollowTheFormat)
{
    TMissingSingle single;
    single.SetAsString("12.4");
    EXPECT_TRUE(single.Exists());
    EXPECT_FLOAT_EQ(single.Value(), 12.4f);
    // The format in force at first shows no decimals. It affects the text only: the number keeps
    // its 12.4, as the next format shows.
    EXPECT_EQ(single.AsString(), "12");
    single.SetFormat("0.0");
    EXPECT_EQ(single.AsString(), "12.4");

    TMissingInteger integer;
    integer.SetAsString(" 7 ");
    EXPECT_TRUE(integer.Exists());
    EXPECT_EQ(integer.Value(), 7);
    EXPECT_EQ(integer.AsString(), "7");
}

TEST_F(MissingValue, CommaDecimalLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TMissingSingle single;
    single.SetFormat("0.0");
    single.SetAsString("2,5");
    EXPECT_FLOAT_EQ(single.Value(), 2.5f);
    EXPECT_EQ(single.AsString(), "2,5");
}

TEST_F(MissingValue, AnnulAndMissingDiffer)
{
    TMissingInteger a;
    a.SetValue(7);
    a.SetMissing(true);
    EXPECT_EQ(a.Value(), 7);
    // Sets the value again so that Annul starts from a number that is present. SetMissing left the
    // 7 in place; Annul clears the number as well as the flag.
    a.SetValue(7);
    a.Annul();
    EXPECT_FALSE(a.Exists());
    EXPECT_EQ(a.Value(), 0);
}

TEST_F(MissingValue, TextThatIsNoNumberChangesNothingAndQuotesTheText)
{
    struct Case
    {
        QString Text;
        const char* Says;
    };
    // A whole number beyond 32 bits is a number, but out of range.
    for (const Case& c :
         {Case{"abc", "is not a valid number"}, Case{"1,5", "is not a valid number"},
          Case{"2.5", "is not a valid number"}, Case{"99999999999", "is out of range (at most 2147483647)"},
          Case{"12x", "is not a valid number"}}) {
        TMissingInteger integer;
        integer.SetValue(4);
        // A number that is flagged missing is the telling start: a setter that stored the number
        // or cleared the flag before it failed would be caught below.
        integer.SetMissing(true);
        try {
            integer.SetAsString(c.Text);
            // ADD_FAILURE records the failure and goes on, so the state is still checked.
            ADD_FAILURE() << "accepted " << c.Text.toStdString();
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("\"%1\" %2").arg(c.Text, QLatin1String(c.Says)));
        }
        EXPECT_TRUE(integer.Missing());
        EXPECT_EQ(integer.Value(), 4);
    }
    TMissingSingle single;
    EXPECT_THROW(single.SetAsString("1,5"), EConvertError) << "a group separator is not a decimal point";
    EXPECT_TRUE(single.Missing());
    try {
        // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
        single.SetAsString(QStringLiteral("1e39"));
        ADD_FAILURE() << "accepted 1e39";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("\"1e39\" is out of range")) << "beyond the float's range";
    }
    EXPECT_TRUE(single.Missing());
}

TEST_F(MissingValue, StreamKeepsFlagAndNumber)
{
    TMissingSingle single;
    single.SetValue(2.5f);
    single.SetMissing(true);
    TMissingInteger integer;
    integer.SetValue(-3);
    TStream stream;
    single.WriteStream(stream);
    integer.WriteStream(stream);
    // The flag comes first, 1 for present, then four bytes with the lowest first. 2.5 is
    // 0x40200000 and is written although it is missing; -3 is 0xFFFFFFFD.
    EXPECT_EQ(BytesOf(stream), (std::vector<int>{0, 0, 0, 0x20, 0x40, 1, 0xFD, 0xFF, 0xFF, 0xFF}));

    TMissingSingle single2;
    TMissingInteger integer2;
    single2.ReadStream(stream);
    integer2.ReadStream(stream);
    EXPECT_TRUE(single2.Missing());
    EXPECT_EQ(single2.Value(), 2.5f);
    EXPECT_TRUE(integer2.Exists());
    EXPECT_EQ(integer2.Value(), -3);
}

TEST_F(MissingValue, ReadValueOnlyOfOlderRecords)
{
    for (const float stored : {0.0f, -1.0f, 2.0f}) {
        TStream stream;
        stream.WriteSingle(stored);
        TMissingSingle single;
        single.ReadValueOnly(stream);
        // These records hold no flag, so presence is derived from the number: only a value above 0
        // counts as present, yet -1 is still kept as the number.
        EXPECT_EQ(single.Exists(), stored > 0) << stored;
        EXPECT_EQ(single.Value(), stored);
    }
}

TEST_F(MissingValue, OnChangeHearsEvenSuppressedChanges)
{
    TNotifyCounter owner;
    TMissingSingle single(&owner);
    int heard = 0;
    single.SetOnChange([&heard](TMissingObject*) { ++heard; });
    single.SetSuppressed(true);
    single.SetValue(1);
    EXPECT_EQ(heard, 2) << "the number and the flag";
    EXPECT_EQ(owner.Notifications, 0);
}

TEST_F(MissingValue, UndoRestoresFlagAndNumberApart)
{
    TManualClock clock;
    TMissingInteger integer;
    integer.SetValue(5);
    const TDateTime before = clock.Value();
    // Taken at the very time stored in before, so an undo to that time must include this snapshot.
    integer.SaveSnapshot();
    clock.AdvanceSeconds(1);
    integer.Annul();
    integer.Undo(before);
    EXPECT_TRUE(integer.Exists());
    EXPECT_EQ(integer.Value(), 5);

    TMissingInteger copy;
    // The cast passes the source as its base class, so the copy must work without knowing the
    // concrete type from the argument.
    copy.Assign(static_cast<TMissingObject&>(integer));
    EXPECT_TRUE(copy.Exists());
    EXPECT_EQ(copy.Value(), 5);
}

} // namespace
