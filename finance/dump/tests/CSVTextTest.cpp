/*
 * Checks how text and numbers become CSV: quoting of a field, joining into a line, telling a blank
 * line, encoding to bytes, formatting by a table cell, and the lines a report table makes of its
 * bands. The cases compare exact strings, so a change to quoting, rounding or line ends shows
 * here. Number cases set their own locale, since the decimal sign depends on it.
 */
#include "finance/dump/CSVText.h"

#include "core/tests/LocaleScope.h"
#include "finance/dump/ReportTable.h"

#include <gtest/gtest.h>

namespace {

TEST(CSVText, QuotesOnlyWhatWouldSplitACellOrALine)
{
    const struct
    {
        const char* Text;
        const char* Field;
    } cases[] = {
        {"", ""},
        {"Ewes", "Ewes"},
        {" Jul 12", " Jul 12"},
        {" + Nitrogen", " + Nitrogen"},
        {"North, Hill", "\"North, Hill\""},
        {"12,5", "\"12,5\""},
        {"6\" pipe", "\"6\"\" pipe\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\n", "\"line\n\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSVField(QString::fromLatin1(c.Text)), QString::fromLatin1(c.Field)) << c.Text;
    // An empty last field keeps its comma, so the line still has three columns.
    EXPECT_EQ(CSVLine({QStringLiteral("Block Areas"), QStringLiteral("North, Hill"), QString()}),
              QStringLiteral("Block Areas,\"North, Hill\","));
    EXPECT_EQ(CSVLine({}), QString());
}

TEST(CSVText, ABlankLineHoldsOnlyCommasAndBlanks)
{
    EXPECT_TRUE(IsBlankCSVLine(QString()));
    EXPECT_TRUE(IsBlankCSVLine(QStringLiteral(",,,")));
    EXPECT_TRUE(IsBlankCSVLine(QStringLiteral(" , ,")));
    EXPECT_FALSE(IsBlankCSVLine(QStringLiteral(",,0")));
    EXPECT_FALSE(IsBlankCSVLine(QStringLiteral(",\"\",")));
    EXPECT_FALSE(IsBlankCSVLine(QStringLiteral("\t")));
}

TEST(CSVText, EndsEveryLineWithCrLfInTheSingleByteCodePage)
{
    // The accented e and the euro sign have one byte each, 0xE9 and 0x80; the Japanese character
    // has none and becomes a question mark. The empty middle string still gives a CR LF.
    const QByteArray bytes =
        CSVFileBytes({QStringLiteral("Farm Name,Caf\u00e9 \u20ac"), QString(), QStringLiteral("\u65e5,1")});
    EXPECT_EQ(bytes, QByteArray("Farm Name,Caf\xe9 \x80\r\n\r\n?,1\r\n"));
    EXPECT_EQ(CSVFileBytes({}), QByteArray());
}

TEST(TableCell, WritesNumbersWithItsDecimalsInTheLocale)
{
    TLocaleScope english(QLocale(QLocale::English, QLocale::NewZealand));
    TTableCell cell;
    cell.SetAsFloat(1234.5);
    EXPECT_EQ(cell.Text(), QStringLiteral("1235")) << "halves away from zero, no thousands separator";
    cell.SetDecimals(1);
    // 12.25 is exact in binary, so this is a true half: rounding half to even would give 12.2.
    cell.SetAsFloat(12.25f);
    EXPECT_EQ(cell.Text(), QStringLiteral("12.3"));
    cell.SetAsFloat(0);
    EXPECT_EQ(cell.Text(), QStringLiteral("0.0")) << "a zero is written out";
    cell.SetBlankZero(true);
    cell.SetAsFloat(0);
    EXPECT_EQ(cell.Text(), QString());
    cell.SetAsFloat(-3);
    EXPECT_EQ(cell.Text(), QStringLiteral("-3.0"));

    // Takes over while the English scope still lives. Locals go in reverse order, so this one ends
    // first.
    TLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    TTableCell comma;
    comma.SetDecimals(2);
    comma.SetAsFloat(1234.5);
    EXPECT_EQ(comma.Text(), QStringLiteral("1234,50"));
    EXPECT_EQ(CSVLine({QStringLiteral("Area"), comma.Text()}), QStringLiteral("Area,\"1234,50\""));
}

// A table whose cells name their place.
class TPlacesTable : public TReportTable
{
public:
    void Refresh() override
    {
        SetColCount(3);
        SetRowCount(tbColHeader, 1);
        SetRowCount(tbData, 2);
        SetRowCount(tbTotal, 1);
    }

protected:
    void GetCell(TTableBand Band, int Col, int Row, TTableCell& Cell) override
    {
        // Indexed by the band's value, so the letters rely on header, data and total being 0, 1
        // and 2.
        static const char* const bands[] = {"h", "d", "t"};
        if (Col == 2 && Band == tbData)
            Cell.SetText(QStringLiteral("x, y"));
        else
            Cell.SetText(QStringLiteral("%1%2%3").arg(QLatin1String(bands[Band])).arg(Row).arg(Col));
    }
};

TEST(ReportTable, GivesALinePerRowOfItsBandsInOrder)
{
    TPlacesTable table;
    // The line already in the list must survive, as GetCSV appends.
    QStringList lines{QStringLiteral("before")};
    table.GetCSV(lines);
    EXPECT_EQ(lines, QStringList({QStringLiteral("before"), QStringLiteral("h00,h01,h02"),
                                  QStringLiteral("d00,d01,\"x, y\""), QStringLiteral("d10,d11,\"x, y\""),
                                  QStringLiteral("t00,t01,t02")}));
}

} // namespace
