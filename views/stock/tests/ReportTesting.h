/*
 * Asks a report grid for its cells the way the grid does when painting, so that tests can compare
 * texts and styles without a screen. ReadCell addresses one cell and lets the band's handlers fill
 * it; the column and row helpers call it for one index after another and gather the texts.
 */
#pragma once

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/tests/CellExists.h"

#include <QStringList>

// A cell of a report grid as the view's handlers fill it.
struct TCellRead
{
    QString Text;
    bool Bold = false;
    bool Editable = false;
    bool Shaded = false;
    int ColSpan = 1;
    double ColWidth = 1;
    QString Suffix;
};

// Without a band for the address no handler runs, and the result holds what the new cell started
// with.
inline TCellRead ReadCell(TFairReport& Grid, int Group, TBandType Band, int Row, int Col)
{
    TReportCell cell(&Grid);
    cell.SetBandType(Band);
    cell.SetGroup(Group);
    cell.SetCol(Col);
    cell.SetRow(Row);
    if (TFairReportBand* band = BandWithCell(Grid, Group, Band, Row, Col))
        band->GetCell(cell);
    return {cell.Text(),     cell.Bold(),  cell.State() == csEditable, cell.Shaded(), cell.ColSpan(),
            cell.ColWidth(), cell.Suffix()};
}

inline QString CellText(TFairReport& Grid, int Group, TBandType Band, int Row, int Col)
{
    return ReadCell(Grid, Group, Band, Row, Col).Text;
}

// A column of a band, row by row.
inline QStringList Column(TFairReport& Grid, int Group, TBandType Band, int Col)
{
    // The band check is part of the loop condition, so a missing band gives an empty list.
    QStringList texts;
    const TFairReportBand* band = Grid.BandOf(Group, Band);
    for (int row = 0; band && row < band->RowCount(); ++row)
        texts << CellText(Grid, Group, Band, row, Col);
    return texts;
}

// A row of a band, column by column.
inline QStringList Row(TFairReport& Grid, int Group, TBandType Band, int Row)
{
    QStringList texts;
    const TFairReportBand* band = Grid.BandOf(Group, Band);
    for (int col = 0; band && col < band->ColCount(); ++col)
        texts << CellText(Grid, Group, Band, Row, col);
    return texts;
}
