#pragma once

#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/ReportCell.h"

#include <QString>

#include <gtest/gtest.h>

// The band that holds a cell of the grid, or nothing; a cell the grid does
// not have fails the test, so that a check of an empty text cannot pass on a
// missing band, row or column.
inline TFairReportBand* BandWithCell(TFairReport& Grid, int Group, TBandType Band, int Row, int Col)
{
    TFairReportBand* band = Grid.BandOf(Group, Band);
    if (!band || Row < 0 || Row >= band->RowCount() || Col < 0 || Col >= band->ColCount()) {
        ADD_FAILURE() << "no cell at group " << Group << ", band " << int(Band) << ", row " << Row
                      << ", column " << Col;
        return nullptr;
    }
    return band;
}

// A data cell's text as the grid shows it.
inline QString ShownCellText(TFairReport& Grid, int Group, int Row, int Col)
{
    TReportCellDraw cell(&Grid);
    cell.SetBandType(btData);
    cell.SetGroup(Group);
    cell.SetRow(Row);
    cell.SetCol(Col);
    cell.SetPreview(true);
    Grid.BandOf(Group, btData)->GetCell(cell);
    return cell.Text();
}
