#pragma once

#include "controls/ReportCell.h"
#include "controls/ReportLayout.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class QImage;
class QPainter;
class TFairReport;
class TFairReportBand;
class TFairReportGroup;
class TPrintInfo;

// Cell events: the grid passes itself as Sender.
using TCellEvent = std::function<void(TFairReport* Sender, TReportCell& ACell)>;
using TCellDrawEvent = std::function<void(TFairReport* Sender, TReportCellDraw& ACell)>;
using TCellEditEvent = std::function<void(TFairReport* Sender, TReportCellEdit& ACell)>;
using TCellNotifyEvent = std::function<void(TFairReport* Sender, TReportCellID& ACell)>;

// The nine cell events a band, the grid's band of its type and the grid
// each may have; the first assigned one in that order handles a band's cell.
struct TCellEvents
{
    TCellEditEvent OnAfterEdit;
    TCellNotifyEvent OnClick;
    TCellNotifyEvent OnDblClick;
    TCellDrawEvent OnDrawCell;
    TCellNotifyEvent OnEditCell;
    TCellNotifyEvent OnEllipsis;
    TCellNotifyEvent OnEnterCell;
    TCellNotifyEvent OnExitCell;
    TCellEvent OnGetCell;
};

// A cell that spans (Cols and Rows its spans) or a covered cell (Cols and
// Rows the column and row of the cell covering it).
struct TStoreSpan
{
    TBandType Band = btData;
    int Col = 0;
    int Cols = 1;
    int Row = 0;
    int Rows = 1;
};

// One band: rows of cells of one kind, of the grid (standing for every
// group) or of one group. Negative counts and heights of a group band read
// the grid's band of the same type.
class TFairReportBand
{
public:
    TFairReportBand(TBandType ABandType, bool AGlobal, TFairReportGroup* AGroup, TFairReport* AReport);
    TFairReportBand(const TFairReportBand&) = delete;
    TFairReportBand& operator=(const TFairReportBand&) = delete;

    TBandType BandType() const { return FBandType; }
    TReportCellDraw& Cell() { return FCell; }
    bool Global() const { return FGlobal; }
    TFairReportGroup* Group() const { return FGroup; }
    TFairReport* Report() const { return FReport; }
    int GroupID() const { return FGroupID; }
    void SetGroupID(int Value) { FGroupID = Value; }
    bool FastDraw() const { return FFastDraw; }
    void SetFastDraw(bool Value) { FFastDraw = Value; }

    int RowCount() const;
    void SetRowCount(int Value) { FRowCount = Value; }
    // Row height in points.
    int RowHeight() const;
    void SetRowHeight(int Value) { FRowHeight = Value; }
    int ColCount() const;
    void SetColCount(int Value);
    QString HTMLClass() const;
    void SetHTMLClass(const QString& Value) { FHTMLClass = Value; }

    int ColSpan(int Col, int Row) const;
    void SetColSpan(int Col, int Row, int Span);
    int RowSpan(int Col, int Row) const;
    void SetRowSpan(int Col, int Row, int Span);
    // The cell is hidden under a spanning cell drawn or exported before.
    bool IsCovered(int Col, int Row) const;
    // The cell covering a covered cell; false for a cell not covered.
    bool CoveredBy(int Col, int Row, int& CoverCol, int& CoverRow) const;
    // Records the cells of the block of (Col, Row) other than itself as
    // covered by it.
    void Cover(int Col, int Row, int ColSpan, int RowSpan);

    // The gathered weight of a column; 1 for a column without one.
    double ColWidth(int Col) const;
    // Stores a weight until the weights are next gathered.
    void SetColWidth(int Col, double Value);
    double TotalColWidth() const;
    // Asks the view for the column weights and spans once, until Touch,
    // ResetSpanInfo or Reset.
    void CollectSpans(bool Preview);
    bool HasSpanInfo() const { return FHasSpanInfo; }
    int MaxRowSpan() const;
    // The largest row span of a cell starting in Row, at least 1.
    int RowSpanAt(int Row) const;

    bool Exists() const;
    // Touch and ResetSpanInfo of a grid's band reach the bands of every
    // group, for which it stands: the spans and covered cells a group's
    // band recorded belong to the rows it showed before.
    void Touch();
    void ResetSpanInfo();
    void Reset();

    // Heights in device pixels.
    int PixelsPerRow(TPrintInfo& Dest) const;
    // A row's height as the last screen drawing gave it: a plot's row fills
    // what its group's legend leaves of the panel, others PixelsPerRow.
    int ScreenRowPixels(TPrintInfo& Dest) const;
    int PixelsPerBand(TPrintInfo& Dest) const;
    int PixelsPerBand1(double PixelsPerPoint) const;

    // Where the band starts on the paint panel and how far it is scrolled.
    int ScreenTop() const { return FScreenTop; }
    void SetScreenTop(int Value) { FScreenTop = Value; }
    int ScrollTop() const { return FScrollTop; }
    void SetScrollTop(int Value) { FScrollTop = Value; }
    int ScreenWidth() const { return FScreenWidth; }
    int MaxRight() const { return FMaxRight; }
    // Column pixels of the last screen drawing, for hit testing.
    const std::vector<int>& ColLeft() const { return FColLeft; }
    const std::vector<int>& ColRight() const { return FColRight; }
    // Moves the kept columns, as a sideways scroll moves the table.
    void ShiftColumns(int Delta);

    // A column header, data or total band: on screen its columns take the
    // room their texts need and scroll sideways with the table.
    bool IsTableBand() const;
    // The least pixels each column needs on screen for its cells' texts to
    // read whole at their size (LeastWidth), asked of
    // every cell (of the first row in a fast band); a spanning cell's need
    // is shared by its columns by their weights. Given a print canvas, the
    // cells are asked as printed and measured on it.
    std::vector<int> GatherNeeds(QPainter* Print = nullptr);
    // Where the table's edges lie on screen, which the grid works out for
    // the table bands of a group together; empty: by the band's weights.
    const TTableMap& TableMap() const { return FTableMap; }
    void SetTableMap(TTableMap Value) { FTableMap = std::move(Value); }

    // Draws the rows from the destination's position; on screen only the
    // data rows that can be seen.
    void Draw(TPrintInfo& Dest, int AvailableHeight);
    void DrawRow(TPrintInfo& Dest, int Row, bool IsLast, bool IsFirst);

    // Raise a cell event through the fallback chain; false when no handler.
    bool GetCell(TReportCell& ACell);
    // GetCell for painting: a handler's failure shows its message once and
    // leaves the cell as the handler left it.
    void AskGuarded(TReportCell& ACell);
    bool DrawCellEvent(TReportCellDraw& ACell);
    bool AfterEdit(TReportCellEdit& ACell);
    bool Notify(TCellNotifyEvent TCellEvents::*Event, TReportCellID& ACell);
    bool HasGetCell() const;
    bool HasAfterEdit() const;

    // The band's own handlers.
    TCellEvents& Events() { return FEvents; }
    void SetOnAfterEdit(TCellEditEvent Handler) { FEvents.OnAfterEdit = std::move(Handler); }
    void SetOnClick(TCellNotifyEvent Handler) { FEvents.OnClick = std::move(Handler); }
    void SetOnDblClick(TCellNotifyEvent Handler) { FEvents.OnDblClick = std::move(Handler); }
    void SetOnDrawCell(TCellDrawEvent Handler) { FEvents.OnDrawCell = std::move(Handler); }
    void SetOnEditCell(TCellNotifyEvent Handler) { FEvents.OnEditCell = std::move(Handler); }
    void SetOnEllipsis(TCellNotifyEvent Handler) { FEvents.OnEllipsis = std::move(Handler); }
    void SetOnEnterCell(TCellNotifyEvent Handler) { FEvents.OnEnterCell = std::move(Handler); }
    void SetOnExitCell(TCellNotifyEvent Handler) { FEvents.OnExitCell = std::move(Handler); }
    void SetOnGetCell(TCellEvent Handler) { FEvents.OnGetCell = std::move(Handler); }

    // Draws the band into a white bitmap of that size.
    void FillBitmap(QImage& Bitmap, int Width, int Height);
    void CopyToClipboard(int Width, int Height);

private:
    static std::uint64_t Key(int Col, int Row);
    // The grid's band of this type, for a group band.
    const TFairReportBand* GridBand() const;
    template<class E> const E& Resolve(E TCellEvents::*Event) const;
    void StoreSpan(int Col, int Row, int Cols, int Rows, bool SetCols);
    void DrawCell(TPrintInfo& Dest, int Row, bool IsLast, bool IsFirst, int Height, int Col);
    // The pixels a cell and its stored spans cover on the destination,
    // edges included.
    QRect CellBlock(int Col, int Row, int Top, int RowPixels) const;
    void ApplyPresets(TReportCellDraw& ACell) const;
    // Asks a cell as DrawCell does, without a place or a canvas.
    void AskAsDrawn(TReportCellDraw& ACell, bool Screen, int Row, int Col);
    // The largest size at which every text of a header row reads whole in
    // its cell, for the row to read in one size; 0 without such a text.
    int HeaderRowSize(bool Screen, int Row, const std::vector<double>& Weights);

    TBandType FBandType;
    TReportCellDraw FCell;
    int FColCount = -1;
    std::vector<int> FColLeft;
    std::vector<int> FColRight;
    std::vector<double> FColWidths;
    TTableMap FTableMap;
    bool FFastDraw = false;
    bool FGlobal;
    TFairReportGroup* FGroup;
    int FGroupID = 0;
    bool FHasSpanInfo = false;
    QString FHTMLClass;
    int FMaxRight = 0;
    TCellEvents FEvents;
    TFairReport* FReport;
    int FRowCount = -1;
    int FRowHeight = -1;
    int FScreenTop = 0;
    int FScrollTop = 0;
    int FScreenWidth = 0;
    // The height of the plot row drawn last on the screen; 0 for none.
    int FPlotRowPixels = 0;
    std::unordered_map<std::uint64_t, TStoreSpan> FStoreSkip;
    std::unordered_map<std::uint64_t, TStoreSpan> FStoreSpan;
    // Largest row span by starting row, rebuilt after the spans change.
    mutable std::unordered_map<int, int> FRowSpans;
    mutable int FMaxRowSpan = 1;
    mutable bool FRowSpansStale = false;
    std::vector<int> FX1;
    std::vector<int> FX2;
};
