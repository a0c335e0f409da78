/*
 * Formats the cells of a report table and reads the table out as text lines. Each request builds a
 * fresh cell and passes it to the derived table's GetCell, so nothing is cached between calls.
 */
#include "finance/dump/ReportTable.h"

#include "core/app/NumberText.h"
#include "finance/dump/CSVText.h"

// The text is built at once, so decimals and zero blanking must be set beforehand. Only an exact 0
// is blanked.
void TTableCell::SetAsFloat(double Value)
{
    FValue = Value;
    if (Value == 0 && FBlankZero) {
        FText.clear();
        return;
    }
    const QString format =
        FDecimals > 0 ? QStringLiteral("0.") + QString(FDecimals, QLatin1Char('0')) : QStringLiteral("0");
    FText = FormatFloat(format, Value);
}

QString TReportTable::CellText(TTableBand Band, int Col, int Row)
{
    return Cell(Band, Col, Row).Text();
}

TTableCell TReportTable::Cell(TTableBand Band, int Col, int Row)
{
    TTableCell cell;
    GetCell(Band, Col, Row, cell);
    return cell;
}

void TReportTable::GetCSV(QStringList& Lines)
{
    // Sets the row and column counts that the loops below depend on.
    Refresh();
    QStringList cells;
    for (const TTableBand band : {tbColHeader, tbData, tbTotal})
        for (int r = 0; r < RowCount(band); ++r) {
            cells.clear();
            for (int c = 0; c < FColCount; ++c)
                cells << CellText(band, c, r);
            Lines << CSVLine(cells);
        }
}
