#pragma once

#include <QString>
#include <QStringList>

class TDDReport;
class TPlan;

// The main results of one scenario as one comma-separated file for a
// spreadsheet: the model summary without a heading, then the pasture cover,
// the growth rates by block, net growth, nitrogen, supplements, supply and
// demand and the stock reconciliation, month by month over the displayed
// months, each headed "*** " + its caption in capitals + " ***" and followed
// by an empty line. Lines of nothing but commas and blanks are left out.
class TDataDump
{
public:
    // Builds the lines for a plan of a farm, running its results first when
    // they are out of date.
    void FillCSV(TPlan& APlan);
    // Writes the lines, each ended by CR LF, in the farm file's single-byte
    // code page; EInOutError when the file cannot be written, the old file
    // then untouched.
    void WriteCSVToFile(const QString& AFileName) const;

    const QStringList& Lines() const { return FCSV; }

private:
    // Adds the section lines FCSVTmp holds: its blank lines dropped, under
    // the heading of a caption (none for an empty caption), then an empty
    // line.
    void AddSection(const QString& ACaption);
    void FillFromDDReport(TDDReport& AReport, TPlan& APlan, const QString& ACaption);

    QStringList FCSV;
    QStringList FCSVTmp;
};
