#pragma once

#include "controls/ReportTypes.h"

#include <QString>
#include <QStringList>

class TFairReport;
class TFairReportBand;
class TFairReportGroup;
class TReportCellDraw;

// The grid's tables as text, pulled through the same cell questions as the
// painting. Columns of weight 0 or less are left out of every form; a cell
// covered by a spanning one is empty or left out.
class TReportExport
{
public:
    explicit TReportExport(TFairReport& Report) : FReport(Report) {}

    // The comma-separated file, line by line: every field quoted except
    // plain numbers, embedded quotes doubled, commas turned to ";".
    QStringList FileLines();
    // Tab-separated rows ended by carriage return and line feed.
    QString ClipboardText();
    // Rows of ", "-joined texts ended by carriage returns.
    QString CommaText();
    // One ","-joined line per row of the groups.
    void CommaLines(QStringList& Lines);
    QString GroupCommaText(TFairReportGroup& Group);
    // The first (SecondForm false) or second HTML form, as one line.
    QString HTML(bool SecondForm);

    // A field of the comma-separated file.
    static QString CsvField(const QString& Text);
    // A file line finished: trimmed, empty trailing fields dropped.
    static QString FinishCsvLine(QString Line);
    // &, <, > (and " in attributes) as character references.
    static QString HtmlEscape(const QString& Text, bool Attribute = false);

private:
    enum TAsk
    {
        akFile,
        akClipboard,
        akComma,
        akLines,
        akHTML
    };

    // Asks the band's own cell about (Col, Row); covered cells answer
    // empty and are reported through Covered.
    TReportCellDraw& Ask(TFairReportBand& Band, int Row, int Col, TAsk How, bool& Covered);
    // The grid's title, subtitle or footnote band's text, asked with the
    // shared cell.
    QString GridText(TBandType Type, int Row);
    QString BandCommaText(TFairReportBand& Band);
    QString RowText(TFairReportBand& Band, int Row, TAsk How, const QString& Separator);
    QString HtmlBand(TFairReportBand& Band, TFairReportGroup& Group, bool SecondForm);
    static bool Shows(TFairReportBand& Band, int Col);

    TFairReport& FReport;
    // The room a new row's text is given.
    qsizetype FLineRoom = 64;
};
