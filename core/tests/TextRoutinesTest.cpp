/*
 * Checks how typed text becomes numbers, names and farm-file text, and which message the user gets
 * when it cannot. Most number tests run under a fixed locale and a user interface that records
 * messages, since the accepted decimal sign depends on the one and the refusals show in the other.
 * The last test pins a few default colours.
 */
#include "core/app/TextRoutines.h"

#include "LocaleScope.h"
#include "RecordingUserInterface.h"
#include "core/app/CodePageText.h"
#include "core/app/DefaultColors.h"

#include <gtest/gtest.h>

namespace {

enum TParseResult
{
    prValid,
    prNotANumber,
    prOutOfRange,       // past the float's range
    prOutOfIntegerRange // past 32 bits, which the message names
};

struct TParseCase
{
    const char* Text;
    // A double, because a float cannot hold 2147483647 exactly and would round it to 2147483648.
    double Value; // what the text reads; 0 when it is refused
    TParseResult Result;
};

void ExpectParses(const std::vector<TParseCase>& Cases, bool AsInteger)
{
    for (const TParseCase& c : Cases) {
        // A new recorder for each case keeps one case's message out of the next.
        TRecordingUserInterface ui;
        const QString text = QString::fromUtf8(c.Text);
        if (AsInteger)
            EXPECT_EQ(StrToIntOrZero(text), static_cast<std::int32_t>(c.Value)) << c.Text;
        else
            EXPECT_FLOAT_EQ(StrToFloatOrZero(text), static_cast<float>(c.Value)) << c.Text;
        // A valid text leaves no message. A refused one reads as 0 and leaves exactly one message,
        // which quotes the text as typed, blanks included.
        if (c.Result == prValid)
            EXPECT_TRUE(ui.Messages().empty()) << c.Text;
        else
            EXPECT_EQ(
                ui.Messages(),
                std::vector<QString>{QLatin1Char('"') + text + QLatin1Char('"') +
                                     (c.Result == prNotANumber ? QStringLiteral(" is not a valid number")
                                      : c.Result == prOutOfRange
                                          ? QStringLiteral(" is out of range")
                                          : QStringLiteral(" is out of range (at most 2147483647)"))})
                << c.Text;
    }
}

TEST(TextRoutines, NumbersInAPointLocale)
{
    TLocaleScope locale(QLocale(QLocale::English, QLocale::NewZealand));
    // Whole numbers drop the fraction towards zero: -3.9 gives -3, and -2147483648.5 still fits
    // because -2147483648 is what remains. The comma is no decimal sign here, so 1,5 is refused
    // instead of becoming 1 or 15.
    ExpectParses(
        {
            {"12", 12, prValid},
            {"-3.9", -3, prValid},
            {"2.7", 2, prValid},
            {" 40 ", 40, prValid},
            {"", 0, prNotANumber},
            {"abc", 0, prNotANumber},
            {"1,5", 0, prNotANumber},
            {"2147483647", 2147483647, prValid},
            {"99999999999", 0, prOutOfIntegerRange}, // beyond 32 bits: refused, not wrapped
            {"1e12", 0, prOutOfIntegerRange},
            {"-2147483648.5", -2147483648.0, prValid},
            {"nan", 0, prNotANumber},
            {"inf", 0, prNotANumber},
        },
        true);
    // As a float 1e12 is accepted, while 1e39 is past the largest float of about 3.4e38. 1e999
    // does not even fit a double, but it has to count as out of range and not as unreadable.
    ExpectParses(
        {
            {"1.5", 1.5, prValid},
            {"1,5", 0, prNotANumber},
            {"-0.25", -0.25, prValid},
            {"", 0, prNotANumber},
            {"1e39", 0, prOutOfRange}, // beyond the float's range
            {"-1e39", 0, prOutOfRange},
            {"1e999", 0, prOutOfRange}, // beyond any double
            {"1e12", 1e12, prValid},
            {"nan", 0, prNotANumber},
            {"-inf", 0, prNotANumber},
        },
        false);
}

TEST(TextRoutines, NumbersInACommaLocale)
{
    TLocaleScope locale(QLocale(QLocale::German, QLocale::Germany));
    // The roles swap: the comma is the decimal sign and a point is refused, for whole numbers too.
    ExpectParses({{"1,5", 1.5, prValid}, {"1.5", 0, prNotANumber}, {"-2,75", -2.75, prValid}}, false);
    ExpectParses({{"2,7", 2, prValid}, {"2.7", 0, prNotANumber}}, true);
}

TEST(TextRoutines, WithoutAUserInterfaceTheMessageGoesNowhere)
{
    // No recorder is made here, so the refusal has to cope with having nowhere to report and still
    // return 0.
    EXPECT_EQ(StrToIntOrZero(QStringLiteral("x")), 0);
}

TEST(TextRoutines, FileNames)
{
    // Both slash and backslash end a folder, on whatever system the test runs; a bare name comes
    // back unchanged.
    EXPECT_EQ(StripPath(QStringLiteral("C:\\Farms\\Hill Farm.rvx")), QStringLiteral("Hill Farm.rvx"));
    EXPECT_EQ(StripPath(QStringLiteral("/home/farmer/Hill Farm.rvx")), QStringLiteral("Hill Farm.rvx"));
    EXPECT_EQ(StripPath(QStringLiteral("Hill Farm.rvx")), QStringLiteral("Hill Farm.rvx"));

    TLocaleScope locale(QLocale(QLocale::English, QLocale::NewZealand));
    // The name is cut where a month name followed by 0 begins, so the blank before Jul09 stays at
    // the end of the result.
    EXPECT_EQ(FarmNameFromFileName(QStringLiteral("Hill Farm Jul09.rvx")), QStringLiteral("Hill Farm "));
    EXPECT_EQ(FarmNameFromFileName(QStringLiteral("Hill Farm.rvx")), QStringLiteral("Hill Farm"));
    EXPECT_EQ(FarmNameFromFileName(QStringLiteral("Mt.Jul Station")), QStringLiteral("Mt"))
        << "the part after the dot is the extension";
    EXPECT_EQ(FarmNameFromFileName(QStringLiteral("Jul Station.rvx")), QStringLiteral("Jul Station"))
        << "a month name without 0 after it stays";
    EXPECT_EQ(FarmNameFromFileName(QStringLiteral("Downs jul09.rvx")), QStringLiteral("Downs jul09"))
        << "case-sensitive";
}

TEST(TextRoutines, ATypedNameIsWhatItReads)
{
    // Blanks and tabs go from both ends but not from the middle; a name of blanks alone becomes
    // empty.
    const struct
    {
        const char* Typed;
        const char* Name;
    } cases[] = {{"Ewe Lambs ", "Ewe Lambs"},
                 {" Rams", "Rams"},
                 {"\tHill Block\t", "Hill Block"},
                 {"   ", ""},
                 {"", ""},
                 {"Two  Tooths", "Two  Tooths"}};
    for (const auto& c : cases)
        EXPECT_EQ(TypedName(QLatin1String(c.Typed)), QLatin1String(c.Name)) << '"' << c.Typed << '"';
    EXPECT_TRUE(NamesReadAlike(QStringLiteral("Ewe Lambs "), QStringLiteral(" Ewe Lambs")));
    EXPECT_FALSE(NamesReadAlike(QStringLiteral("Ewe Lambs"), QStringLiteral("Ewe  Lambs")))
        << "blanks inside a name are read";
    EXPECT_FALSE(NamesReadAlike(QStringLiteral("Ewes"), QStringLiteral("ewes")));
}

// A farm file keeps a text one byte a character: a letter it lacks whose
// plain letter it holds is that letter, with a message that names it; a
// character with none is named by the message that refuses it.
TEST(TextRoutines, TextAsAFarmFileKeepsIt)
{
    const QString mahia = QString::fromUtf8("M\u0101hia");
    EXPECT_EQ(CodePageText(mahia), QStringLiteral("Mahia"));
    EXPECT_EQ(CodePageText(QString::fromUtf8("\u014Cp\u014Dtiki R\u016Bnanga")),
              QStringLiteral("Opotiki Runanga"));
    EXPECT_EQ(CodePageText(QString::fromUtf8("Caf\u00E9 \u20AC5")), QString::fromUtf8("Caf\u00E9 \u20AC5"))
        << "the code page's own letters stay";
    EXPECT_TRUE(UnkeptCharacter(mahia).isEmpty());
    EXPECT_EQ(UnkeptCharacter(QString::fromUtf8("Snow \u2603 Hill \u0142")), QString::fromUtf8("\u2603"));
    // This character lies beyond U+FFFF and takes two UTF-16 units, so both have to come back
    // together; half of the pair would be no character.
    EXPECT_EQ(UnkeptCharacter(QString::fromUcs4(U"Cow \U0001F404")), QString::fromUcs4(U"\U0001F404"));
    EXPECT_EQ(PlainLettersMessage(mahia, QStringLiteral("Mahia")),
              QString::fromUtf8("'M\u0101hia' is kept as 'Mahia': a farm file has no '\u0101'."));
    // The replaced letters are listed in the order they occur, capital and small apart, with
    // commas and a final 'or'.
    EXPECT_EQ(PlainLettersMessage(QString::fromUtf8("\u014Cp\u014Dtiki \u0101"), QStringLiteral("Opotiki a")),
              QString::fromUtf8("'\u014Cp\u014Dtiki \u0101' is kept as 'Opotiki a': a farm file has no "
                                "'\u014C', '\u014D' or '\u0101'."));
    EXPECT_EQ(UnkeptCharacterMessage(QString::fromUtf8("Snow \u2603"), QString::fromUtf8("\u2603")),
              QString::fromUtf8("'Snow \u2603' cannot be kept: a farm file has no '\u2603' (U+2603)."));
    // TypedName changes letters as well as trimming, so a typed name already reads as the file
    // will hold it.
    EXPECT_EQ(TypedName(QString::fromUtf8(" M\u0101hia ")), QStringLiteral("Mahia"));
}

TEST(TextRoutines, DefaultColourTables)
{
    EXPECT_EQ(AllocationColor(0), (TRgbColor{240, 128, 128}));
    EXPECT_EQ(AllocationColor(3), (TRgbColor{255, 248, 220}));
    EXPECT_EQ(AllocationColor(17), (TRgbColor{0, 255, 255}));
    // An index just past either end of 0 to 17 gives grey instead of reading outside the table.
    EXPECT_EQ(AllocationColor(18), (TRgbColor{192, 192, 192}));
    EXPECT_EQ(AllocationColor(-1), (TRgbColor{192, 192, 192}));
    EXPECT_EQ(CoverReportColor(3), (TRgbColor{238, 130, 238}));
    EXPECT_EQ(CoverReportColor(13), (TRgbColor{0, 255, 255}));
    EXPECT_EQ(CoverReportColor(14), (TRgbColor{0, 0, 0}));
}

} // namespace
