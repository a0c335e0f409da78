#pragma once

#include "controls/widgets/WidgetTypes.h"

#include <memory>
#include <vector>

class TCoverData;
class TFairReport;
class TReportCell;
class TReportCellDraw;

// One printed page of the recording sheet: Count paddocks from First, set
// in Cols column groups of Rows rows, each group Fields grid columns wide.
// The cell after the last paddock holds the total.
class TRecordingListPage
{
public:
    int First = 0;
    int Count = 0;
    int Rows = 1;
    int Cols = 3;
    int Fields = 4;

    int MaxCount() const { return Rows * Cols; }
    // The index in the master list of the paddock in grid column Col and
    // data row Row; -1 for a cell without one.
    int PaddockID(int Col, int Row) const;
    bool IsTotalRow(int Col, int Row) const;
    // The column group holds a paddock or the total.
    bool NeedsColHeader(int Col) const;
    // The paddock rows of every column group shaded alternately from its
    // first; white elsewhere.
    TColor CellColor(int Col, int Row) const;

private:
    int Position(int Col, int Row) const { return (Col / Fields) * Rows + Row; }
};

// Paddock rows per column group on a page PageHeight pixels high, lines
// being Unit pixels: the first page also holds the title's three lines.
// At least one row, so that a sheet always ends.
int RecordingRowsOnPage(int PageHeight, int Unit, bool FirstPage);

// The pages of Paddocks paddocks, the first taking FirstRows rows per
// column group and the rest LaterRows; none without paddocks.
std::vector<TRecordingListPage> RecordingPages(int Paddocks, int FirstRows, int LaterRows);

// The paddock cover recording sheet for farm walks: every master paddock in
// its current order with walk order, name and area, and an empty column to
// write its cover in, three columns of paddocks to a page under a title
// with the program's logo. It prints through a grid of its own that is
// never shown.
class TRecordingList
{
public:
    TRecordingList();
    ~TRecordingList();
    TRecordingList(const TRecordingList&) = delete;
    TRecordingList& operator=(const TRecordingList&) = delete;

    TCoverData* Cover() const { return FCover; }
    void SetCover(TCoverData* Value) { FCover = Value; }
    // The grid that prints, and its printer (replaced by tests).
    TFairReport& Report() const { return *FReport; }

    int Count() const { return static_cast<int>(FPages.size()); }
    const TRecordingListPage& Pages(int Index) const { return FPages.at(static_cast<std::size_t>(Index)); }

    // Pages made afresh from the master paddocks for the printer's page,
    // then printed.
    void Print();
    // The pages for a page of PageHeight pixels at PixelsPerPoint.
    void Paginate(int PageHeight, double PixelsPerPoint);

private:
    void TitleGetCell(TReportCell& ACell);
    void DrawLogo(TReportCellDraw& ACell);
    void HeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);

    TCoverData* FCover = nullptr;
    std::vector<TRecordingListPage> FPages;
    std::unique_ptr<TFairReport> FReport;
};
