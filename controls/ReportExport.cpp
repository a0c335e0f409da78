/*
 * Turns a report's groups and bands into text: the quoted comma-separated file, tab-separated
 * clipboard text, plain comma texts and HTML. The exporters walk groups, then bands, then rows,
 * and call CollectSpans on a band before asking for its cells. Ask fills the band's cell and
 * records its span, so that cells asked later find themselves covered; rows must therefore run
 * downwards and columns left to right. Ask and GridText refill a cell object on each call, so
 * whatever is needed from it must be read before the next call. Titles and footnotes lie outside
 * the groups and come through GridText.
 */
#include "controls/ReportExport.h"

#include "controls/FairReport.h"

#include <algorithm>

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QChar CR = QLatin1Char('\r');
const QChar Q = QLatin1Char('"');

// Trims characters up to the space at both ends, as the file's lines are,
// without copying the text.
void TrimControl(QString& Text)
{
    // The end is found first and bounds the second scan, so a text of nothing but blanks gives 0
    // for both positions and ends up empty. A no-break space lies above ' ' and stays.
    qsizetype to = Text.size();
    while (to > 0 && Text.at(to - 1).unicode() <= ' ')
        --to;
    qsizetype from = 0;
    while (from < to && Text.at(from).unicode() <= ' ')
        ++from;
    // Cutting the tail first leaves the start position valid for the removal that follows.
    Text.truncate(to);
    if (from > 0)
        Text.remove(0, from);
}

// Digits, points and minus signs only, after commas became ";".
bool IsPlainNumber(QStringView Text)
{
    // The empty text needs its own test, since all_of is true for an empty range; an empty field
    // is thus written as "" and FinishCsvLine can recognise it. Only the characters are checked,
    // not their order, so 2-3 also counts as plain.
    return !Text.isEmpty() && std::all_of(Text.begin(), Text.end(), [](QChar c) {
        return c == QLatin1Char('-') || c == QLatin1Char('.') ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
}

// Appends a field of the comma-separated file to Line.
void AppendCsvField(QString& Line, QStringView Text)
{
    // The test sees the text before commas are replaced, with the same outcome: 1,200 fails on its
    // comma and is written as "1;200", while -12.5 goes in bare.
    if (IsPlainNumber(Text)) {
        Line += Text;
        return;
    }
    // For example, say "a,b" becomes "say ""a;b""".
    Line += Q;
    for (const QChar c : Text) {
        if (c == QLatin1Char(','))
            Line += QLatin1Char(';');
        else if (c == Q)
            Line += QStringLiteral("\"\""); // doubled, so that the field stays one field
        else
            Line += c;
    }
    Line += Q;
}

} // namespace

QString TReportExport::CsvField(const QString& Text)
{
    QString field;
    AppendCsvField(field, Text);
    return field;
}

QString TReportExport::FinishCsvLine(QString Line)
{
    TrimControl(Line);
    const QString emptyField = QStringLiteral(",\"\"");
    // As commas inside fields have become semicolons, a comma followed by two quotes at the end
    // can only be a separator and an empty field. The line "a","","" shrinks to "a" in two rounds.
    // A row of empty fields keeps its first one, because that has no comma before it.
    while (Line.size() > 2 && Line.endsWith(emptyField)) {
        Line.chop(3);
        TrimControl(Line);
    }
    return Line;
}

QString TReportExport::HtmlEscape(const QString& Text, bool Attribute)
{
    QString result;
    result.reserve(Text.size());
    // One pass over the source characters keeps the ampersands of the inserted references from
    // being escaped again. Single quotes pass unchanged, so an attribute value must stand between
    // double quotes, as it does in HtmlBand and HTML.
    for (const QChar c : Text) {
        if (c == QLatin1Char('&'))
            result += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            result += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            result += QStringLiteral("&gt;");
        else if (Attribute && c == Q)
            result += QStringLiteral("&quot;");
        else
            result += c;
    }
    return result;
}

bool TReportExport::Shows(TFairReportBand& Band, int Col)
{
    return Band.ColWidth(Col) > 0;
}

TReportCellDraw& TReportExport::Ask(TFairReportBand& Band, int Row, int Col, TAsk How, bool& Covered)
{
    // This is a reference to the band's cell, not a copy. Reset comes before the position and band
    // are set, so nothing from the previous question reaches the next one.
    TReportCellDraw& cell = Band.Cell();
    cell.SetCanvas(nullptr);
    cell.Reset();
    cell.SetPreview(false);
    cell.SetRow(Row);
    cell.SetCol(Col);
    cell.SetGroup(Band.GroupID());
    cell.SetBandType(Band.BandType());
    Covered = Band.IsCovered(Col, Row);
    // A covered cell returns before GetCell, so the report is not asked for its content and no
    // span is recorded for it.
    if (Covered)
        return cell;
    // Set before GetCell, so the shading is already in place when the cell is filled. HtmlBand
    // reads it back to choose the background.
    if (How != akClipboard && (Band.BandType() == btGroupHeader || Band.BandType() == btColHeader))
        cell.SetShaded(true);
    Band.GetCell(cell);
    // Spans are cut at the band's edges: a span of 5 at column 3 of 6 columns counts as 3. The
    // cell itself keeps the uncut value, which is why HtmlBand limits it again.
    const int colSpan = std::min(cell.ColSpan(), Band.ColCount() - Col);
    const int rowSpan = std::min(cell.RowSpan(), Band.RowCount() - Row);
    // A span of 0 in one direction is raised to 1, so that a cell spanning only in the other
    // direction still covers its own row or column.
    if (colSpan > 1 || rowSpan > 1)
        Band.Cover(Col, Row, std::max(colSpan, 1), std::max(rowSpan, 1));
    return cell;
}

QString TReportExport::GridText(TBandType Type, int Row)
{
    TFairReportBand& band = FReport.Band(Type);
    TReportCellDraw& cell = FReport.Cell();
    cell.SetCanvas(nullptr);
    cell.Reset();
    cell.SetPreview(false);
    cell.SetBandType(Type);
    cell.SetGroup(band.GroupID());
    cell.SetRow(Row);
    cell.SetCol(0);
    band.GetCell(cell);
    // The text is returned by value, so callers can keep it while the shared cell is refilled for
    // the next title or note.
    return cell.Text();
}

QString TReportExport::RowText(TFairReportBand& Band, int Row, TAsk How, const QString& Separator)
{
    QString line;
    // Rows of a band are much alike: room for the longest so far saves
    // growing each line field by field.
    line.reserve(FLineRoom);
    // The file and the clipboard keep a place for covered cells so that later values stay in their
    // columns. The other forms drop the cell together with its separator.
    const bool keepCovered = How == akFile || How == akClipboard;
    for (int c = 0; c < Band.ColCount(); ++c) {
        if (!Shows(Band, c))
            continue;
        bool covered = false;
        const QString text = Ask(Band, Row, c, How, covered).Text();
        if (covered && !keepCovered)
            continue;
        if (c != 0)
            line += Separator;
        // The view points into the local text and is used up within this round of the loop. An
        // empty view becomes "" in the file and nothing between two tabs on the clipboard.
        const QStringView value = covered ? QStringView() : QStringView(text);
        if (How == akFile)
            AppendCsvField(line, value);
        else
            line += value;
    }
    // The room only grows: a line of 100 characters raises it to 116, and a shorter one leaves it
    // alone.
    FLineRoom = std::max(FLineRoom, line.size() + 16);
    return line;
}

QStringList TReportExport::FileLines()
{
    QStringList lines;
    const QString title = GridText(btTitle, 0);
    const QString subTitle = GridText(btSubTitle, 0);
    if (!title.isEmpty())
        lines << title;
    if (!subTitle.isEmpty())
        lines << subTitle;
    // One empty line parts the headings from the table, whether one or both are present. Headings
    // are added as they are, without the quoting of fields.
    if (!title.isEmpty() || !subTitle.isEmpty())
        lines << QString();
    bool first = true;
    for (int g = 0; g < FReport.GroupCount(); ++g) {
        TFairReportGroup& group = FReport.Groups(g);
        if (!group.IncludeWhenExporting())
            continue;
        // The flag is read from the group just before by index, whether or not that group was
        // exported itself.
        if (!first && FReport.Groups(g - 1).BlankRowAfter())
            lines << QString();
        first = false;
        for (TFairReportBand* band : group.Bands()) {
            band->CollectSpans(false);
            for (int r = 0; r < band->RowCount(); ++r)
                lines << FinishCsvLine(RowText(*band, r, akFile, QStringLiteral(",")));
        }
    }
    for (int r = 0; r < FReport.FootNote().RowCount(); ++r) {
        const QString note = GridText(btFootNote, r);
        if (!note.isEmpty())
            lines << QString() << note;
    }
    return lines;
}

QString TReportExport::ClipboardText()
{
    QStringList heads;
    for (const TBandType type : {btTitle, btSubTitle}) {
        const QString text = GridText(type, 0);
        if (!text.isEmpty())
            heads << text;
    }
    // The join puts line ends only between headings, so one more is added to close the last;
    // without headings the text starts directly with the groups.
    QString text = heads.join(CRLF);
    if (!heads.isEmpty())
        text += CRLF;
    for (int g = 0; g < FReport.GroupCount(); ++g) {
        TFairReportGroup& group = FReport.Groups(g);
        if (!group.IncludeWhenExporting())
            continue;
        if (g != 0 && FReport.Groups(g - 1).BlankRowAfter())
            text += CRLF;
        for (TFairReportBand* band : group.Bands()) {
            band->CollectSpans(false);
            for (int r = 0; r < band->RowCount(); ++r)
                text += RowText(*band, r, akClipboard, QStringLiteral("\t")) + CRLF;
        }
    }
    // Table rows already end with a line end, so the one put before the first note leaves an empty
    // line after the table. Further notes follow on the next line, and the last note is left
    // without a line end.
    for (int r = 0; r < FReport.FootNote().RowCount(); ++r) {
        const QString note = GridText(btFootNote, r);
        if (!note.isEmpty())
            text += CRLF + note;
    }
    return text;
}

QString TReportExport::BandCommaText(TFairReportBand& Band)
{
    Band.CollectSpans(false);
    QString text;
    for (int r = 0; r < Band.RowCount(); ++r)
        text += RowText(Band, r, akComma, QStringLiteral(", ")) + CR;
    return text;
}

QString TReportExport::GroupCommaText(TFairReportGroup& Group)
{
    // IncludeWhenExporting is not looked at here; CommaText checks it before calling, while a
    // direct caller gets the group's text regardless.
    QString text;
    for (TFairReportBand* band : Group.Bands())
        text += BandCommaText(*band);
    return text;
}

QString TReportExport::CommaText()
{
    QString text;
    for (int g = 0; g < FReport.GroupCount(); ++g) {
        TFairReportGroup& group = FReport.Groups(g);
        if (!group.IncludeWhenExporting())
            continue;
        text += GroupCommaText(group);
        if (g != FReport.GroupCount() - 1)
            text += CR;
    }
    for (int r = 0; r < FReport.FootNote().RowCount(); ++r) {
        const QString note = GridText(btFootNote, r);
        if (!note.isEmpty())
            text += CR + note;
    }
    return text;
}

void TReportExport::CommaLines(QStringList& Lines)
{
    // Lines are appended to what the caller's list already holds, and headings and footnotes are
    // not added.
    for (int g = 0; g < FReport.GroupCount(); ++g) {
        TFairReportGroup& group = FReport.Groups(g);
        if (!group.IncludeWhenExporting())
            continue;
        for (TFairReportBand* band : group.Bands()) {
            band->CollectSpans(false);
            for (int r = 0; r < band->RowCount(); ++r)
                Lines << RowText(*band, r, akLines, QStringLiteral(","));
        }
    }
}

QString TReportExport::HtmlBand(TFairReportBand& Band, TFairReportGroup& Group, bool SecondForm)
{
    const int rows = Band.RowCount();
    if (rows <= 0)
        return QString();
    Band.CollectSpans(false);
    const int cols = Band.ColCount();
    const int widest = Group.MaxColCount();
    const QString htmlClass = Band.HTMLClass();
    QString text;
    if (!htmlClass.isEmpty())
        text += QStringLiteral("<div class=\"%1\">").arg(HtmlEscape(htmlClass, true));
    // Every band type other than btData gets header cells.
    const QString tag = Band.BandType() == btData ? QStringLiteral("TD") : QStringLiteral("TH");
    for (int r = 0; r < rows; ++r) {
        text += SecondForm ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=\"#ffffff\" align=center>");
        for (int c = 0; c < cols; ++c) {
            if (!Shows(Band, c))
                continue;
            bool covered = false;
            TReportCellDraw& cell = Ask(Band, r, c, akHTML, covered);
            if (covered)
                continue;
            text += QLatin1Char('<') + tag;
            // Shading wins over the cell's own colour. White is not written, because the row tag
            // of the first form already sets it; the second form carries no colours.
            if (!SecondForm) {
                if (cell.Shaded())
                    text += QStringLiteral(" bgcolor=\"#c0c0c0\"");
                else if (cell.Color() != clWhite)
                    text += QStringLiteral(" bgcolor=\"%1\"").arg(cell.HTMLColor());
            }
            // For example, in a band of 4 columns whose group is 6 wide, a cell at column 2
            // spanning 2 ends at column 3, the last one, and is written with a span of 2 + 2 = 4.
            int colSpan = std::max(std::min(cell.ColSpan(), cols - c), 1);
            // The cell reaching the band's last column stretches across the
            // group's widest band.
            if (c + colSpan - 1 == cols - 1)
                colSpan += widest - cols;
            if (colSpan > 1)
                text += QStringLiteral(" colspan =%1").arg(colSpan);
            const int rowSpan = std::min(cell.RowSpan(), rows - r);
            if (rowSpan > 1)
                text += QStringLiteral(" rowspan =%1").arg(rowSpan);
            if (!cell.HTMLID().isEmpty())
                text += QStringLiteral(" id=\"%1\"").arg(HtmlEscape(cell.HTMLID(), true));
            text +=
                QLatin1Char('>') + HtmlEscape(cell.Text()) + QStringLiteral("</") + tag + QLatin1Char('>');
        }
        text += QStringLiteral("</TR>");
    }
    if (!htmlClass.isEmpty())
        text += QStringLiteral("</div>");
    return text;
}

QString TReportExport::HTML(bool SecondForm)
{
    QString text;
    // Groups are written here without asking IncludeWhenExporting, unlike in the text forms, and
    // the title and subtitle are not part of the result.
    for (int g = 0; g < FReport.GroupCount(); ++g) {
        TFairReportGroup& group = FReport.Groups(g);
        if (g > 0)
            text += QStringLiteral("<BR>");
        if (SecondForm) {
            text += QStringLiteral("<table");
            if (!group.HTMLClass().isEmpty())
                text += QStringLiteral(" class=\"%1\"").arg(HtmlEscape(group.HTMLClass(), true));
            text += QLatin1Char('>');
        } else {
            // The outer table's dark cell shows through the 1-pixel spacing of the inner table and
            // so draws the grid lines. Both tables are closed after the group's bands.
            text +=
                QStringLiteral("<table border=0 cellpadding=0 cellspacing=0><tr><td bgcolor=\"#444444\" "
                               "id=\"bgreporttable\"><table border=0 cellpadding=4 cellspacing=1 width=100% "
                               "id=\"reporttable\">");
        }
        for (TFairReportBand* band : group.Bands())
            text += HtmlBand(*band, group, SecondForm);
        text += SecondForm ? QStringLiteral("</table>") : QStringLiteral("</table></td></tr></table>");
    }
    const QString note = GridText(btFootNote, 0);
    if (!note.isEmpty())
        text += QStringLiteral("<BR>") + HtmlEscape(note);
    return text;
}
