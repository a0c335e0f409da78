/*
 * Checks the texts a report gives as a file, as comma text, on the clipboard and as HTML.
 * TableView answers the report's questions about cells from maps that a test fills beforehand; an
 * export call then asks for the cells, and its whole result is compared. Spans and weights go
 * through the same answers, so covered and hidden cells are tested without painting anything. The
 * last test exports the shared sample view instead.
 */
#include "controls/ReportExport.h"

#include "TestReports.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// A grid whose cells are given as texts by (group, band, row, col).
class TableView
{
public:
    TFairReport Report;
    // A cell without an entry is left as the report handed it over, which is not the same as an
    // entry holding an empty text.
    std::map<std::tuple<int, TBandType, int, int>, QString> Texts;
    // The pair is the column span, then the row span.
    std::map<std::tuple<int, TBandType, int, int>, std::pair<int, int>> Spans;
    std::map<std::tuple<int, TBandType, int, int>, TColor> Colors;
    // Keyed by column alone, so a weight applies to that column in each group, band and row. A
    // weight of 0 hides the column.
    std::map<int, double> Weights;

    TableView()
    {
        // The handler keeps the address of this object and looks into the maps at each question,
        // so entries made between two exports count as soon as a cell is asked again.
        Report.SetOnGetCell([this](TFairReport*, TReportCell& ACell) {
            const auto key = std::make_tuple(ACell.Group(), ACell.BandType(), ACell.Row(), ACell.Col());
            if (const auto text = Texts.find(key); text != Texts.end())
                ACell.SetText(text->second);
            if (const auto span = Spans.find(key); span != Spans.end()) {
                ACell.SetColSpan(span->second.first);
                ACell.SetRowSpan(span->second.second);
            }
            if (const auto color = Colors.find(key); color != Colors.end())
                ACell.SetColor(color->second);
            if (const auto weight = Weights.find(ACell.Col()); weight != Weights.end())
                ACell.SetColWidth(weight->second);
        });
    }

    // Fills from column 0 and replaces earlier texts there; columns past the end of Cells keep
    // what they had.
    void Row(int Group, TBandType Band, int RowIndex, const QStringList& Cells)
    {
        for (int c = 0; c < Cells.size(); ++c)
            Texts[{Group, Band, RowIndex, c}] = Cells[c];
    }

    QStringList FileLines()
    {
        QString text;
        QTextStream stream(&text);
        Report.ExportToFile(stream);
        QStringList lines = text.split('\n');
        // The file ends with a line feed, so the split leaves an empty last item: "1,2\n" gives
        // "1,2" and "". A line break inside a field would also split here, which is why the first
        // test compares the raw text.
        lines.removeLast();
        return lines;
    }
};

TEST(ReportExport, FileLinesAsTheExamplesGiveThem)
{
    TableView view;
    view.Report.Data().SetRowCount(5);
    view.Report.Data().SetColCount(4);
    view.Row(0, btData, 0, {"12", "", "a,b", "3.5"});
    view.Row(0, btData, 1, {"1", "", "", ""});
    view.Row(0, btData, 2, {"-4.25", "1,200", "Mob 1", ""});
    view.Row(0, btData, 3, {"", "", "", ""});
    view.Row(0, btData, 4, {"say \"hi\"", "two\nlines", "x", ""});
    QString text;
    QTextStream stream(&text);
    view.Report.ExportToFile(stream);
    // Numbers stand bare and other texts in quotes, with commas turned to semicolons and inner
    // quotes doubled. "1,200" thus counts as text. Empty fields at the end of a row are dropped,
    // but a wholly empty row keeps one pair of quotes.
    EXPECT_EQ(text, "12,\"\",\"a;b\",3.5\n"
                    "1\n"
                    "-4.25,\"1;200\",\"Mob 1\"\n"
                    "\"\"\n"
                    "\"say \"\"hi\"\"\",\"two\nlines\",\"x\"\n");
}

TEST(ReportExport, FieldsAndLineEnds)
{
    EXPECT_EQ(TReportExport::CsvField("12"), "12");
    // A lone minus passes as a number, while the exponent form below does not.
    EXPECT_EQ(TReportExport::CsvField("-"), "-");
    EXPECT_EQ(TReportExport::CsvField(""), "\"\"");
    EXPECT_EQ(TReportExport::CsvField("1e5"), "\"1e5\"");
    EXPECT_EQ(TReportExport::CsvField("\""), "\"\"\"\"");
    // Blanks around the line go first, then the empty fields at its end; a line of nothing but
    // empty fields keeps one.
    EXPECT_EQ(TReportExport::FinishCsvLine(" 1,\"\",\"\" \t"), "1");
    EXPECT_EQ(TReportExport::FinishCsvLine("\"\""), "\"\"");
    EXPECT_EQ(TReportExport::FinishCsvLine("\"\",\"\""), "\"\"");
    EXPECT_EQ(TReportExport::HtmlEscape("a<b & c>d \"q\""), "a&lt;b &amp; c&gt;d \"q\"");
    EXPECT_EQ(TReportExport::HtmlEscape("\"", true), "&quot;");
}

TEST(ReportExport, TitleSubtitleAndGroupsInTheFile)
{
    TableView view;
    view.Report.SetGroupCount(2);
    view.Report.Data().SetRowCount(1);
    view.Report.Data().SetColCount(2);
    view.Row(0, btData, 0, {"1", "2"});
    view.Row(1, btData, 0, {"3", "4"});
    EXPECT_EQ(view.FileLines(), QStringList({"1,2", "", "3,4"})) << "no titles: the groups start the file";

    view.Row(0, btSubTitle, 0, {"Plan"});
    // Takes away the empty line between the groups; the one after the subtitle stays.
    view.Report.Groups(0).SetBlankRowAfter(false);
    EXPECT_EQ(view.FileLines(), QStringList({"Plan", "", "1,2", "3,4"}));

    view.Row(0, btTitle, 0, {"Stock"});
    view.Report.FootNote().SetRowCount(2);
    view.Row(0, btFootNote, 1, {"Note"});
    view.Report.Groups(0).FootNote().SetRowCount(0); // the group's own footnote would take the grid's rows
    // Group 1 drops out with its row 3,4, so the footnote follows group 0.
    view.Report.Groups(1).SetIncludeWhenExporting(false);
    EXPECT_EQ(view.FileLines(), QStringList({"Stock", "Plan", "", "1,2", "", "Note"}));
}

TEST(ReportExport, CoveredAndHiddenColumns)
{
    TableView view;
    view.Report.Data().SetRowCount(2);
    view.Report.Data().SetColCount(4);
    view.Row(0, btData, 0, {"a", "b", "c", "d"});
    view.Row(0, btData, 1, {"e", "f", "g", "h"});
    // Two columns by two rows from b: c, f and g are covered. With column 3 hidden, row 0 ends in
    // one empty field and row 1 in two, and these are dropped as trailing ones.
    view.Spans[{0, btData, 0, 1}] = {2, 2};
    view.Weights[3] = 0;
    EXPECT_EQ(view.FileLines(), QStringList({"\"a\",\"b\"", "\"e\""})) << "covered cells empty, hidden gone";
    // The span info is reset before each further export, so that the spans are worked out afresh.
    view.Report.Data().ResetSpanInfo();
    view.Report.Groups(0).Data().ResetSpanInfo();
    EXPECT_EQ(view.Report.CSV(), "a, b\re\r") << "the comma text leaves covered cells out";
    view.Report.Groups(0).Data().ResetSpanInfo();
    QStringList lines;
    view.Report.GetCSV1(lines);
    EXPECT_EQ(lines, QStringList({"a,b", "e"}));
}

TEST(ReportExport, ClipboardTextIsTabSeparatedWithCrLf)
{
    TableView view;
    view.Report.SetGroupCount(2);
    view.Report.ColHeader().SetRowCount(1);
    view.Report.ColHeader().SetColCount(2);
    view.Report.Data().SetRowCount(2);
    view.Report.Data().SetColCount(2);
    view.Row(0, btTitle, 0, {"Stock"});
    view.Row(0, btColHeader, 0, {"Mob", "Head"});
    view.Row(0, btData, 0, {"Ewes", "1,200"});
    view.Row(0, btData, 1, {"Rams", "30"});
    view.Row(1, btColHeader, 0, {"Mob", "Head"});
    view.Row(1, btData, 0, {"Hoggets", "5"});
    view.Report.FootNote().SetRowCount(1);
    view.Row(0, btFootNote, 0, {"Note"});
    view.Report.Groups(0).FootNote().SetRowCount(0);
    view.Report.Groups(1).FootNote().SetRowCount(0);
    view.Report.CopyTextToClipboard();
    // Unlike the file, this text keeps commas and trailing empty cells: group 1 has no texts for
    // its second data row, which leaves a lone tab. The last line has no line end.
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        "Stock\r\nMob\tHead\r\nEwes\t1,200\r\nRams\t30\r\n\r\nMob\tHead\r\nHoggets\t5\r\n\t\r\n\r\nNote");
}

TEST(ReportExport, HtmlSpansTheWidestBandAndEscapesText)
{
    TableView view;
    view.Report.ColHeader().SetRowCount(1);
    view.Report.ColHeader().SetColCount(3);
    view.Report.Data().SetRowCount(1);
    view.Report.Data().SetColCount(5);
    view.Report.Data().SetHTMLClass("rows");
    view.Row(0, btColHeader, 0, {"A", "B", "C"});
    view.Row(0, btData, 0, {"1", "<2>", "R&D", "4", "5"});
    view.Colors[{0, btData, 0, 3}] = PaleYellow;
    // The header has 3 columns against 5 in the data, so its last cell spans 5 - 3 + 1 = 3.
    EXPECT_EQ(
        view.Report.HTML(),
        "<table border=0 cellpadding=0 cellspacing=0><tr><td bgcolor=\"#444444\" id=\"bgreporttable\">"
        "<table border=0 cellpadding=4 cellspacing=1 width=100% id=\"reporttable\">"
        "<tr bgcolor=\"#ffffff\" align=center><TH bgcolor=\"#c0c0c0\">A</TH><TH bgcolor=\"#c0c0c0\">B</TH>"
        "<TH bgcolor=\"#c0c0c0\" colspan =3>C</TH></TR>"
        "<div class=\"rows\"><tr bgcolor=\"#ffffff\" align=center><TD>1</TD><TD>&lt;2&gt;</TD>"
        "<TD>R&amp;D</TD><TD bgcolor=\"#FFFFE0\">4</TD><TD>5</TD></TR></div>"
        "</table></td></tr></table>");

    view.Report.Groups(0).SetHTMLClass("report");
    // The second cell now covers R&D, which disappears from the row. The span comes after HTML()
    // has run, hence the reset before HTML1().
    view.Spans[{0, btData, 0, 1}] = {2, 1};
    view.Report.Groups(0).Data().ResetSpanInfo();
    EXPECT_EQ(view.Report.HTML1(),
              "<table class=\"report\"><tr><TH>A</TH><TH>B</TH><TH colspan =3>C</TH></TR>"
              "<div class=\"rows\"><tr><TD>1</TD><TD colspan =2>&lt;2&gt;</TD><TD>4</TD>"
              "<TD>5</TD></TR></div></table>");
}

TEST(ReportExport, TheSampleViewExportsItsTwoGroups)
{
    TSampleView view;
    QString text;
    QTextStream stream(&text);
    view.Report.ExportToFile(stream);
    const QStringList lines = text.split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "Stock numbers");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "\"\"") << "the group header's caption is painted, not asked";
    // The empty caption still makes a line, by the rule for wholly empty rows.
    EXPECT_EQ(lines[3], "\"Mob\",\"Numbers\"");
    // The first field is empty because "Mob" spans both header rows; "Numbers" spans three
    // columns, whose covered fields were trailing ones in the line before.
    EXPECT_EQ(lines[4], "\"\",\"Open\",\"Sold\",\"Close\"");
    EXPECT_EQ(lines[5], "\"Mob 1\",101,102,103");
    EXPECT_EQ(lines.count("\"Total\",1000,2000,3000"), 2);
}

} // namespace
