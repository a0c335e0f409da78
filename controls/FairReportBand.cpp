/*
 * Keeps one band's counts, column weights and spans, and draws its rows by asking the view's
 * handlers about each cell as it comes up. A group's band falls back on the grid's band of its
 * type for what it leaves unset, and its events fall back further on the report's own. Drawing
 * runs from Draw through DrawRow to DrawCell: spans and weights are collected first, the column
 * edges are computed from them, and then the cells are asked and painted. One cell object serves
 * the measuring, collecting and drawing alike, so each use must set it up afresh. Spans found
 * while drawing mark the cells beneath them, which later steps skip.
 */
#include "controls/FairReportBand.h"

#include "controls/FairReport.h"
#include "controls/FairReportGroup.h"
#include "controls/PrintInfo.h"
#include "controls/ReportLayout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The types whose row count and row height, when negative in a group's band, are read from the
// grid's band. The other types return their own value even when it is unset.
bool InheritsCounts(TBandType Type)
{
    return Type == btGroupHeader || Type == btColHeader || Type == btData || Type == btTotal ||
           Type == btFootNote;
}

// Foot notes are left out here: a foot note band without a column count of its own has one column,
// whatever the grid's band says.
bool InheritsColumns(TBandType Type)
{
    return Type == btGroupHeader || Type == btColHeader || Type == btData || Type == btTotal;
}

} // namespace

TFairReportBand::TFairReportBand(TBandType ABandType, bool AGlobal, TFairReportGroup* AGroup,
                                 TFairReport* AReport)
    : FBandType(ABandType), FCell(AReport), FGlobal(AGlobal), FGroup(AGroup), FReport(AReport)
{
    FCell.SetBandType(ABandType);
    // The band's cell only shows: a bad text reads 0 rather than stopping
    // the painting, printing or export.
    FCell.SetRaisesConvertErrors(false);
}

// Packs the column into the high 32 bits and the row into the low 32, so column 2, row 5 gives
// 8589934597. The casts through 32 unsigned bits keep a negative row from spreading its sign over
// the column's half.
std::uint64_t TFairReportBand::Key(int Col, int Row)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Col)) << 32) |
           static_cast<std::uint32_t>(Row);
}

// Gives nullptr for the grid's own band, which ends every fallback chain, and for a band without a
// report.
const TFairReportBand* TFairReportBand::GridBand() const
{
    if (FGlobal || !FReport)
        return nullptr;
    return &FReport->Band(FBandType);
}

// A negative count means unset. The result can still be negative when the grid's band is unset
// too, so callers test for it before multiplying or looping.
int TFairReportBand::RowCount() const
{
    if (FGlobal || FRowCount >= 0 || !InheritsCounts(FBandType))
        return FRowCount;
    return GridBand()->RowCount();
}

int TFairReportBand::RowHeight() const
{
    if (FGlobal || FRowHeight >= 0 || !InheritsCounts(FBandType))
        return FRowHeight;
    return GridBand()->RowHeight();
}

// Unlike RowCount this never gives less than 1, so an unset band still has one column and the edge
// and weight arrays are never empty.
int TFairReportBand::ColCount() const
{
    int count = FColCount;
    if (count < 0 && !FGlobal && InheritsColumns(FBandType))
        count = GridBand()->ColCount();
    return std::max(count, 1);
}

// Touch makes the next CollectSpans size the weights for the new count; spans already stored stay
// until ResetSpanInfo.
void TFairReportBand::SetColCount(int Value)
{
    FColCount = Value;
    Touch();
}

QString TFairReportBand::HTMLClass() const
{
    if (!FHTMLClass.isEmpty() || FGlobal)
        return FHTMLClass;
    return GridBand()->HTMLClass();
}

// A stored span below 1 counts as not given and the grid's band is asked instead. The result is
// cut at the last column: a span of 4 at column 3 of 5 gives 2.
int TFairReportBand::ColSpan(int Col, int Row) const
{
    int span = 1;
    const auto found = FStoreSpan.find(Key(Col, Row));
    if (found != FStoreSpan.end() && found->second.Cols >= 1)
        span = found->second.Cols;
    else if (const TFairReportBand* grid = GridBand())
        span = grid->ColSpan(Col, Row);
    if (span > 1)
        span = std::min(span, ColCount() - Col);
    return span;
}

// Gives 0 for a cell lying under another's span. The band's own entry is looked up before the
// cover marks, and the marks before the grid's band, so a covered cell does not take over a span
// from the grid.
int TFairReportBand::RowSpan(int Col, int Row) const
{
    int span = 1;
    const auto found = FStoreSpan.find(Key(Col, Row));
    if (found != FStoreSpan.end())
        span = found->second.Rows;
    else if (IsCovered(Col, Row))
        return 0;
    else if (const TFairReportBand* grid = GridBand())
        span = grid->RowSpan(Col, Row);
    if (span >= 2)
        span = std::min(span, RowCount() - Row);
    return span;
}

// Changes one direction and keeps the other if the cell has an entry, so SetColSpan followed by
// SetRowSpan on a cell leaves both in force. A new entry starts as 1 by 1.
void TFairReportBand::StoreSpan(int Col, int Row, int Cols, int Rows, bool SetCols)
{
    auto [entry, added] = FStoreSpan.try_emplace(Key(Col, Row), TStoreSpan{FBandType, Col, 1, Row, 1});
    if (SetCols)
        entry->second.Cols = Cols;
    else
        entry->second.Rows = Rows;
    (void)added;
    // The per-row maxima in FRowSpans are rebuilt from the entries at the next RowSpanAt.
    FRowSpansStale = true;
}

void TFairReportBand::SetColSpan(int Col, int Row, int Span)
{
    StoreSpan(Col, Row, Span, 1, true);
}

void TFairReportBand::SetRowSpan(int Col, int Row, int Span)
{
    StoreSpan(Col, Row, 1, Span, false);
}

bool TFairReportBand::IsCovered(int Col, int Row) const
{
    return FStoreSkip.count(Key(Col, Row)) != 0;
}

// The cover marks reuse the span record: Cols and Rows hold the column and row of the covering
// cell, not sizes. The two outputs are left untouched when the cell is not covered.
bool TFairReportBand::CoveredBy(int Col, int Row, int& CoverCol, int& CoverRow) const
{
    const auto found = FStoreSkip.find(Key(Col, Row));
    if (found == FStoreSkip.end())
        return false;
    CoverCol = found->second.Cols;
    CoverRow = found->second.Rows;
    return true;
}

// Marks the block's cells except its top left one, each pointing back to it. Cover(1, 2, 2, 2)
// marks column 2 of row 2 and columns 1 and 2 of row 3. A later block overwrites the marks of an
// earlier one, and they last until ResetSpanInfo.
void TFairReportBand::Cover(int Col, int Row, int ColSpan, int RowSpan)
{
    for (int r = Row; r < Row + RowSpan; ++r) {
        for (int c = Col; c < Col + ColSpan; ++c) {
            if (r != Row || c != Col)
                FStoreSkip.insert_or_assign(Key(c, r), TStoreSpan{FBandType, c, Col, r, Row});
        }
    }
}

// Widths are relative weights, not pixels; a column without a stored one weighs 1.
double TFairReportBand::ColWidth(int Col) const
{
    if (Col < 0 || Col >= static_cast<int>(FColWidths.size()))
        return 1.0;
    return FColWidths[static_cast<std::size_t>(Col)];
}

// Columns skipped over when the list grows weigh 1. CollectSpans overwrites all weights when it
// next collects, so a weight set here lasts only until then.
void TFairReportBand::SetColWidth(int Col, double Value)
{
    if (Col < 0)
        return;
    if (static_cast<int>(FColWidths.size()) <= Col)
        FColWidths.resize(static_cast<std::size_t>(Col) + 1, 1.0);
    FColWidths[static_cast<std::size_t>(Col)] = Value;
}

double TFairReportBand::TotalColWidth() const
{
    double total = 0;
    for (int c = 0; c < ColCount(); ++c)
        total += ColWidth(c);
    return total;
}

// Asks the view for column weights and spans once, then returns at once until Touch or
// ResetSpanInfo clears the flag. Preview therefore counts only in the call that really collects.
void TFairReportBand::CollectSpans(bool Preview)
{
    if (FHasSpanInfo)
        return;
    const int cols = ColCount();
    FColWidths.assign(static_cast<std::size_t>(cols), 1.0);
    // Set before the handlers run, so that a handler leading back here does not start the
    // collecting again.
    FHasSpanInfo = true;
    if (!HasGetCell())
        return;
    TReportCellDraw& cell = FCell;
    cell.SetCanvas(nullptr);
    // A fast band is asked about its first row only, for the weights; its spans are not stored but
    // come to light as DrawCell asks each cell.
    const int rows = FFastDraw ? std::min(RowCount(), 1) : RowCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            cell.SetBandType(FBandType);
            cell.SetCol(c);
            cell.SetRow(r);
            cell.SetGroup(FGroupID);
            cell.SetColWidth(1.0);
            cell.SetPreview(Preview);
            if (!FFastDraw) {
                cell.SetColSpan(1);
                cell.SetRowSpan(1);
            }
            AskGuarded(cell);
            // The first row alone decides the column weights; widths answered for lower rows are
            // ignored.
            if (r == 0)
                FColWidths[static_cast<std::size_t>(c)] = cell.ColWidth();
            // The view's answer replaces an entry for the cell made earlier by SetColSpan or
            // SetRowSpan. An answer of 1 by 1 leaves such an entry as it is.
            if (!FFastDraw && (cell.ColSpan() > 1 || cell.RowSpan() > 1)) {
                auto& entry = FStoreSpan[Key(c, r)];
                entry = TStoreSpan{FBandType, c, cell.ColSpan(), r, cell.RowSpan()};
                FRowSpansStale = true;
            }
        }
    }
}

// Moves only the edges remembered from the last screen drawing; FX1 and FX2 are computed anew for
// each row drawn.
void TFairReportBand::ShiftColumns(int Delta)
{
    for (int& x : FColLeft)
        x += Delta;
    for (int& x : FColRight)
        x += Delta;
}

// The bands whose columns line up in one table: they can share a column map, and on the screen
// they scroll sideways together.
bool TFairReportBand::IsTableBand() const
{
    return FBandType == btColHeader || FBandType == btData || FBandType == btTotal;
}

// Sets the cell up for measuring as DrawCell does for painting, but without canvas, place or page
// numbers. The presets must come before the handler, so that the view's answers win over them. A
// failing handler is reported and the cell keeps what it had set.
void TFairReportBand::AskAsDrawn(TReportCellDraw& ACell, bool Screen, int Row, int Col)
{
    ACell.SetCanvas(nullptr);
    ACell.Reset();
    ACell.SetBandType(FBandType);
    ACell.SetGroup(FGroupID);
    ACell.SetCol(Col);
    ACell.SetRow(Row);
    ACell.SetPreview(Screen);
    ACell.SetSize(Screen ? FReport->DefaultFontSize() : FReport->DefaultPrintFontSize());
    ApplyPresets(ACell);
    AskGuarded(ACell);
}

// Gives for each column the pixels its texts need, 0 where nothing asks for room. Print is the
// canvas to measure for; nullptr measures for the screen. Columns of no weight are left out, and a
// fast band is judged by its first row.
std::vector<int> TFairReportBand::GatherNeeds(QPainter* Print)
{
    const int cols = ColCount();
    std::vector<int> needs(static_cast<std::size_t>(cols), 0);
    if (!HasGetCell() || RowHeight() == 0)
        return needs;
    // The spans as the printed or the shown table takes them.
    CollectSpans(!Print);
    const int rows = FFastDraw ? std::min(RowCount(), 1) : RowCount();
    TReportCellDraw& cell = FCell;
    // Cells under a span of this gathering are not asked, as in drawing.
    std::unordered_map<std::uint64_t, bool> covered;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (ColWidth(c) <= 0 || covered.count(Key(c, r)) > 0)
                continue;
            AskAsDrawn(cell, !Print, r, c);
            cell.SetCanvas(Print);
            // The selected cell's button takes its room from the column.
            cell.SetSelected(!Print && cell.State() != csDisplay &&
                             FReport->IsSelected(FGroupID, FBandType, r, c));
            const int colSpan = std::clamp(cell.ColSpan(), 1, cols - c);
            const int rowSpan = std::clamp(cell.RowSpan(), 1, std::max(rows - r, 1));
            if (colSpan > 1 || rowSpan > 1)
                for (int rr = r; rr < r + rowSpan; ++rr)
                    for (int cc = c; cc < c + colSpan; ++cc)
                        if (rr != r || cc != c)
                            covered[Key(cc, rr)] = true;
            const int need = cell.LeastWidth();
            if (need <= 0)
                continue;
            if (colSpan == 1) {
                int& at = needs[static_cast<std::size_t>(c)];
                at = std::max(at, need);
                continue;
            }
            // The need of a spanning cell is shared out over its columns by weight. A need of 100
            // over weights 1 and 2 asks 34 and 67: rounding up keeps the sum from falling below
            // the need. Each column keeps the largest need it has met.
            double spanned = 0;
            for (int cc = c; cc < c + colSpan; ++cc)
                spanned += std::max(ColWidth(cc), 0.0);
            for (int cc = c; cc < c + colSpan && spanned > 0; ++cc) {
                int& at = needs[static_cast<std::size_t>(cc)];
                at = std::max(at, static_cast<int>(std::ceil(need * std::max(ColWidth(cc), 0.0) / spanned)));
            }
        }
    }
    // The canvas belongs to the caller, so the band's cell must not hold on to it.
    cell.SetCanvas(nullptr);
    return needs;
}

// Gives the smallest of the font sizes at which the row's shrinkable, upright texts fit, or 0 for
// no limit: fitting sizes 8, 6 and 7 give 6. It reads FX1 and FX2, so DrawRow must have computed
// the edges for this row first, and Weights must hold one entry per column.
int TFairReportBand::HeaderRowSize(bool Screen, int Row, const std::vector<double>& Weights)
{
    if (!HasGetCell())
        return 0;
    const int cols = ColCount();
    const int rows = RowCount();
    TReportCellDraw& cell = FCell;
    int size = 0;
    for (int c = 0; c < cols; ++c) {
        if (Weights[static_cast<std::size_t>(c)] <= 0 || IsCovered(c, Row))
            continue;
        AskAsDrawn(cell, Screen, Row, c);
        const int colSpan = std::clamp(cell.ColSpan(), 1, cols - c);
        const int rowSpan = std::clamp(cell.RowSpan(), 1, std::max(rows - Row, 1));
        // A cell spanning rows is a header of its own, not one of the row's.
        if (rowSpan == 1 && !cell.Text().isEmpty() && cell.ShrinkText() && !cell.RotateText()) {
            const int width =
                FX2[static_cast<std::size_t>(c + colSpan - 1)] - FX1[static_cast<std::size_t>(c)];
            const int fitting = cell.FittingSize(width);
            size = size == 0 ? fitting : std::min(size, fitting);
        }
        // Together with the loop's own step this moves past the columns under the span.
        c += colSpan - 1;
    }
    return size;
}

int TFairReportBand::MaxRowSpan() const
{
    if (FFastDraw)
        return 1;
    // Called only to bring FMaxRowSpan up to date; the row asked for does not matter.
    RowSpanAt(0);
    return FMaxRowSpan;
}

// The longest row span among the band's own entries that start in this row, at least 1. Entries of
// 2 and 4 rows in row 3 give 4 there. Both this table and the band's maximum are rebuilt here when
// a span has changed.
int TFairReportBand::RowSpanAt(int Row) const
{
    if (FRowSpansStale) {
        FRowSpans.clear();
        FMaxRowSpan = 1;
        for (const auto& [key, span] : FStoreSpan) {
            int& best = FRowSpans[span.Row];
            best = std::max(best, span.Rows);
            FMaxRowSpan = std::max(FMaxRowSpan, span.Rows);
        }
        FRowSpansStale = false;
    }
    const auto found = FRowSpans.find(Row);
    return found == FRowSpans.end() ? 1 : std::max(found->second, 1);
}

bool TFairReportBand::Exists() const
{
    return RowCount() >= 1 && ColCount() >= 1 && RowHeight() >= 1;
}

// Makes the next CollectSpans ask the view again while keeping stored spans and cover marks. The
// grid's band passes it on to that type's band in each group, since those fall back on its counts.
void TFairReportBand::Touch()
{
    FHasSpanInfo = false;
    if (FGlobal && FReport) {
        for (int g = 0; g < FReport->GroupCount(); ++g) {
            if (TFairReportBand* band = FReport->Groups(g).Band(FBandType))
                band->Touch();
        }
    }
}

// Also drops spans set through SetColSpan and SetRowSpan, so those must be set again afterwards.
// The empty row table matches the empty entries, hence it is not stale.
void TFairReportBand::ResetSpanInfo()
{
    FStoreSkip.clear();
    FStoreSpan.clear();
    FRowSpans.clear();
    FMaxRowSpan = 1;
    FRowSpansStale = false;
    FHasSpanInfo = false;
    if (FGlobal && FReport) {
        for (int g = 0; g < FReport->GroupCount(); ++g) {
            if (TFairReportBand* band = FReport->Groups(g).Band(FBandType))
                band->ResetSpanInfo();
        }
    }
}

// Puts the counts back to unset, so that a group's band follows the grid's again. Of the handlers
// only OnDrawCell and OnAfterEdit are cleared; the others, OnGetCell among them, stay.
void TFairReportBand::Reset()
{
    ResetSpanInfo();
    FRowCount = -1;
    FColCount = -1;
    FRowHeight = -1;
    FEvents.OnDrawCell = nullptr;
    FEvents.OnAfterEdit = nullptr;
}

// The fraction of a pixel is dropped for each row, not for the band: 15 points at 1.5 pixels give
// 22, and ten such rows 220, not 225. The band heights below multiply this whole number, so they
// agree with the steps DrawRow takes.
int TFairReportBand::PixelsPerRow(TPrintInfo& Dest) const
{
    const int height = RowHeight();
    return height < 0 ? 0 : static_cast<int>(height * Dest.PixelsPerPoint());
}

// A plot's data row is stretched to the room it has, so its height is the one the last screen
// drawing recorded; before any drawing the plain row height stands in.
int TFairReportBand::ScreenRowPixels(TPrintInfo& Dest) const
{
    const bool plot = FBandType == btData && FGroup && FGroup->IsPlot();
    return plot && FPlotRowPixels > 0 ? FPlotRowPixels : PixelsPerRow(Dest);
}

int TFairReportBand::PixelsPerBand(TPrintInfo& Dest) const
{
    const int rows = RowCount();
    return rows < 0 ? 0 : rows * PixelsPerRow(Dest);
}

int TFairReportBand::PixelsPerBand1(double PixelsPerPoint) const
{
    const int rows = RowCount();
    const int height = RowHeight();
    if (rows < 0 || height < 0)
        return 0;
    return rows * static_cast<int>(height * PixelsPerPoint);
}

// Looks for a handler on this band, then on the grid's band of its type, then on the report; the
// first one set wins. The result is a reference and may be an empty function, so callers test it
// before calling.
template<class E> const E& TFairReportBand::Resolve(E TCellEvents::*Event) const
{
    if (FEvents.*Event)
        return FEvents.*Event;
    if (const TFairReportBand* grid = GridBand(); grid && grid->FEvents.*Event)
        return grid->FEvents.*Event;
    static const E none;
    return FReport ? FReport->Events().*Event : none;
}

bool TFairReportBand::HasGetCell() const
{
    return static_cast<bool>(Resolve(&TCellEvents::OnGetCell));
}

bool TFairReportBand::HasAfterEdit() const
{
    return static_cast<bool>(Resolve(&TCellEvents::OnAfterEdit));
}

void TFairReportBand::AskGuarded(TReportCell& ACell)
{
    try {
        GetCell(ACell);
    } catch (const std::exception& error) {
        // The cell keeps what the handler set before it failed; the rest of
        // the band is still asked.
        if (FReport)
            FReport->ShowMessageOnce(TFairReport::MessageOf(error));
    }
}

// Lets a handler's exception through to the caller, while AskGuarded turns it into a message.
// False means that no handler was found and the cell is unchanged.
bool TFairReportBand::GetCell(TReportCell& ACell)
{
    const TCellEvent& handler = Resolve(&TCellEvents::OnGetCell);
    if (!handler)
        return false;
    handler(FReport, ACell);
    return true;
}

bool TFairReportBand::DrawCellEvent(TReportCellDraw& ACell)
{
    const TCellDrawEvent& handler = Resolve(&TCellEvents::OnDrawCell);
    if (!handler)
        return false;
    handler(FReport, ACell);
    return true;
}

bool TFairReportBand::AfterEdit(TReportCellEdit& ACell)
{
    const TCellEditEvent& handler = Resolve(&TCellEvents::OnAfterEdit);
    if (!handler)
        return false;
    handler(FReport, ACell);
    return true;
}

// The pointer to member picks which of the notify events to raise, so that they share one path.
bool TFairReportBand::Notify(TCellNotifyEvent TCellEvents::*Event, TReportCellID& ACell)
{
    const TCellNotifyEvent& handler = Resolve(Event);
    if (!handler)
        return false;
    handler(FReport, ACell);
    return true;
}

// On the screen the band starts at its own laid out top less the scrolling; elsewhere it goes on
// from the destination's YPos. AvailableHeight matters only for a data band on the screen that is
// taller than it, where just the rows in view are drawn.
void TFairReportBand::Draw(TPrintInfo& Dest, int AvailableHeight)
{
    FCell.ForgetFonts();
    const bool screen = Dest.DestType() == dtScreen;
    if (screen)
        Dest.SetYPos(FScreenTop - FScrollTop);
    const int rows = RowCount();
    if (rows <= 0)
        return;
    int first = 0;
    int last = rows - 1;
    int skippedAfter = 0;
    const int height = PixelsPerRow(Dest);
    if (screen && FBandType == btData && height > 0 && PixelsPerBand(Dest) > AvailableHeight) {
        const bool plot = FGroup && FGroup->IsPlot() && FReport->Paging() != rpScroll;
        if (!plot) {
            // The spans must be known before the window is chosen, because the longest one is
            // passed to VisibleRows.
            CollectSpans(true);
            const TRowWindow window = VisibleRows(rows, height, FScrollTop, AvailableHeight, MaxRowSpan());
            first = window.First;
            last = window.Last;
            // Rows above the window are not drawn but still take their height.
            Dest.SetYPos(Dest.YPos() + height * first);
            // One long scroll draws the next groups below this band, so
            // the rows below the view still take their place.
            if (FReport->Paging() == rpScroll)
                skippedAfter = rows - 1 - std::max(last, first - 1);
        }
    }
    // First and last mean the rows drawn here, not the band's: in a scrolled band the first row in
    // view is told that it is first.
    for (int r = first; r <= last; ++r)
        DrawRow(Dest, r, r == last, r == first);
    // With 100 rows and rows 20 to 39 drawn in one long scroll, 60 rows are skipped, so YPos ends
    // 100 row heights below the band's start.
    Dest.SetYPos(Dest.YPos() + height * skippedAfter);
}

// Draws one row and moves YPos down by its height. A dry run does the same placing without asking
// for the row's cells to be painted. A row of height 0, or whose columns get no edges, returns
// early and leaves YPos where it was.
void TFairReportBand::DrawRow(TPrintInfo& Dest, int Row, bool IsLast, bool IsFirst)
{
    if (IsFirst)
        FCell.ForgetFonts();
    const bool screen = Dest.DestType() == dtScreen;
    const bool plotRow = screen && FBandType == btData && FGroup && FGroup->IsPlot();
    CollectSpans(screen);
    FScreenWidth = Dest.Width() - 1;
    if (RowHeight() == 0)
        return;
    int height = PixelsPerRow(Dest);
    if (plotRow) {
        // A plot takes the whole height less the total band's, limited by its least width to
        // height ratio: at a width of 800 and a ratio of 2, a height of 500 becomes 400.
        height = Dest.Height() - FGroup->Total().PixelsPerBand(Dest);
        const double ratio = FGroup->MinPlotAspectRatio();
        if (ratio > 0 && height > FScreenWidth / ratio)
            height = Near(FScreenWidth / ratio);
    }
    const int cols = ColCount();
    std::vector<double> weights(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c)
        weights[static_cast<std::size_t>(c)] = ColWidth(c);
    // A table's map is the screen's, or while it prints the printed one's.
    const bool table = !plotRow && IsTableBand();
    double maxScale = 0;
    if (screen && table && FReport->MaxColWidth() > 0)
        maxScale = FReport->MaxColWidth();
    // A row whose weights sum to nothing takes no room, in a dry run too, so
    // that the count of pages matches the printing.
    const int left = screen && table ? Dest.Left() - FReport->SideScrollPos() : Dest.Left();
    // A table with a map uses it, so that its bands line up; other rows divide the width by their
    // own weights. Either way FX1 and FX2 are filled for the cells below.
    const bool laid = table && !FTableMap.Fractions.empty()
                          ? MappedEdges(FTableMap, weights, left, FX1, FX2)
                          : ColumnEdges(weights, left, Dest.Width(), maxScale, FX1, FX2);
    if (!laid)
        return;
    // The texts of a header row read in one size: none larger than the
    // tightest can be.
    const int rowSize = FBandType == btColHeader && !Dest.DryRun() ? HeaderRowSize(screen, Row, weights) : 0;
    // The cell outlives this row, so the limit is lifted on every way out, an exception included.
    struct TLimitScope
    {
        TReportCellDraw& Cell;
        ~TLimitScope() { Cell.SetSizeLimit(0); }
    } limit{FCell};
    FCell.SetSizeLimit(rowSize);
    if (!Dest.DryRun()) {
        if (screen) {
            // The screen's edges are kept apart because printing writes over FX1 and FX2.
            FColLeft = FX1;
            FColRight = FX2;
            FPlotRowPixels = plotRow ? height : 0;
        }
        const int y = Dest.YPos();
        // The block reaches down as far as the row's longest span. With rows of 20 pixels and a
        // span of 3 it is 60 high, so a row is still drawn when only the lower part of its
        // spanning cell needs repainting.
        const QRect rowBlock(QPoint(FX1.front(), y), QPoint(FX2.back(), y + height * RowSpanAt(Row)));
        if (Dest.Exposes(rowBlock)) {
            for (int c = 0; c < cols; ++c) {
                if (weights[static_cast<std::size_t>(c)] <= 0 || IsCovered(c, Row))
                    continue;
                // A fast band's column spans are known only once its cells
                // are asked, so its rows are painted whole.
                if (!FFastDraw && !Dest.Exposes(CellBlock(c, Row, y, height)))
                    continue;
                DrawCell(Dest, Row, IsLast, IsFirst, height, c);
            }
        }
        FMaxRight = FX2.empty() ? 0 : FX2.back();
        if (screen && FMaxRight < Dest.Right() && Dest.Canvas()) {
            // Fills what lies right of the last column: with that column ending at 599 and the
            // page at 799, the 200 pixels from 600 on.
            const int y = Dest.YPos();
            Dest.Canvas()->fillRect(QRect(FMaxRight + 1, y, Dest.Right() - FMaxRight, height + 1),
                                    ColorToQColor(clBtnFace));
        }
    }
    // A page footer is placed at the bottom of the page whatever YPos says, as DrawCell also does.
    Dest.Placed(*this, Row, FBandType == btPageFooter ? Dest.Bottom() - height : Dest.YPos(), height);
    Dest.SetYPos(Dest.YPos() + height);
}

// The corners are inclusive, so neighbouring blocks share their edge line. It relies on the edges
// DrawRow computed for this row.
QRect TFairReportBand::CellBlock(int Col, int Row, int Top, int RowPixels) const
{
    const int cols = ColCount();
    const int lastCol = std::min(Col + std::max(ColSpan(Col, Row), 1) - 1, cols - 1);
    const int rows = std::max(RowSpan(Col, Row), 1);
    return QRect(QPoint(FX1[static_cast<std::size_t>(Col)], Top),
                 QPoint(FX2[static_cast<std::size_t>(lastCol)], Top + rows * RowPixels));
}

// Gives the cell its band type's look before the view is asked. A group header's text is the
// group's caption, found through FGroupID when the band has no group of its own.
void TFairReportBand::ApplyPresets(TReportCellDraw& ACell) const
{
    switch (FBandType) {
    case btPageHeader:
    case btPageFooter:
        ACell.SetFrameVisible(false);
        ACell.SetOpaque(false);
        break;
    case btGroupHeader:
        ACell.SetShaded(true);
        ACell.SetBevel(true);
        ACell.SetBold(true);
        if (FGroup)
            ACell.SetText(FGroup->Caption());
        else if (FGroupID >= 0 && FGroupID < FReport->GroupCount())
            ACell.SetText(FReport->Groups(FGroupID).Caption());
        break;
    case btColHeader:
        ACell.SetShaded(true);
        ACell.SetBevel(true);
        ACell.SetBold(true);
        break;
    case btTitle:
    case btTotal:
        ACell.SetBold(true);
        break;
    case btContinued:
        ACell.SetShaded(true);
        ACell.SetBevel(true);
        break;
    case btFootNote:
        ACell.SetAlignment(caLeft);
        ACell.SetOpaque(true);
        ACell.SetFrameVisible(false);
        break;
    default:
        break;
    }
}

// Sets the cell up, asks the view, widens the cell over its span and paints it. The place, page
// numbers and selection are set before asking, so the handler can go by them.
void TFairReportBand::DrawCell(TPrintInfo& Dest, int Row, bool IsLast, bool IsFirst, int Height, int Col)
{
    const bool screen = Dest.DestType() == dtScreen;
    TReportCellDraw& cell = FCell;
    cell.SetCanvas(Dest.Canvas());
    cell.Reset();
    const int x1 = FX1[static_cast<std::size_t>(Col)];
    const int x2 = FX2[static_cast<std::size_t>(Col)];
    int top = Dest.YPos();
    if (FBandType == btPageFooter)
        top = Dest.Bottom() - Height;
    cell.SetRect(x1, top, x2, top + Height);
    cell.SetBandType(FBandType);
    cell.SetGroup(FGroupID);
    cell.SetCol(Col);
    cell.SetRow(Row);
    cell.SetPreview(screen);
    cell.SetSize(screen ? FReport->DefaultFontSize() : FReport->DefaultPrintFontSize());
    cell.SetPageNum(Dest.PageNum());
    cell.SetPageTot(Dest.PageCount());
    cell.SetFirstRow(IsFirst);
    cell.SetLastRow(IsLast);
    cell.SetFocused(screen && FReport->hasFocus());
    cell.SetSelected(screen && FReport->IsSelected(FGroupID, FBandType, Row, Col));
    ApplyPresets(cell);
    AskGuarded(cell);
    // Whether a cell only displays is known once the handler has answered, so the selection is
    // withdrawn here.
    if (cell.State() == csDisplay)
        cell.SetSelected(false);
    const int cols = ColCount();
    const int rows = RowCount();
    // Spans are cut at the band's edges: with 5 rows, a span of 4 at row 3 becomes 2, and the
    // bottom moves down by one row height.
    const int colSpan = std::min(cell.ColSpan(), cols - Col);
    const int rowSpan = std::min(cell.RowSpan(), rows - Row);
    if (colSpan > 1 || rowSpan > 1) {
        const int lastCol = std::min(Col + std::max(colSpan, 1) - 1, cols - 1);
        cell.SetRight(FX2[static_cast<std::size_t>(lastCol)]);
        const int lastRow = std::min(Row + std::max(rowSpan, 1) - 1, rows - 1);
        cell.SetBottom(cell.Bottom() + (lastRow - Row) * Height);
        // A printed block that would pass the page's bottom is cut there, without its bottom line,
        // since the block does not end at that point.
        if (!screen && cell.Bottom() > Dest.Bottom()) {
            cell.SetBottom(Dest.Bottom());
            cell.FrameBottom().SetVisible(false);
        }
        // Done before painting, so the cells beneath are skipped by DrawRow even if the painting
        // fails. For a fast band this is where spans take effect.
        Cover(Col, Row, std::max(colSpan, 1), std::max(rowSpan, 1));
    }
    // A failure costs this cell alone; the message goes out once and the row carries on.
    try {
        if (cell.OwnerDraw())
            DrawCellEvent(cell);
        else
            cell.Draw();
    } catch (const std::exception& error) {
        FReport->ShowMessageOnce(TFairReport::MessageOf(error));
    }
    // The painter lives only while this painting lasts.
    cell.SetCanvas(nullptr);
}

// Draws the band as in print, since the destination is not the screen: no scrolling, no selection,
// the print font size. A bitmap of the right size is reused in its own format; otherwise a new one
// replaces it.
void TFairReportBand::FillBitmap(QImage& Bitmap, int Width, int Height)
{
    if (Bitmap.size() != QSize(Width, Height) || Bitmap.isNull())
        Bitmap = QImage(Width, Height, QImage::Format_RGB32);
    Bitmap.fill(Qt::white);
    QPainter painter(&Bitmap);
    TPrintInfo dest(dtExternal);
    dest.SetCanvas(&painter);
    // The rectangle is given by its last pixels, hence the 1 taken off each side.
    dest.SetPageRect(QRect(0, 0, Width - 1, Height - 1));
    dest.SetPageNum(1);
    dest.SetPageCount(1);
    dest.SetYPos(0);
    Draw(dest, Height);
}

// FillBitmap keeps this bitmap because its size already matches, so the clipboard gets a 16-bit
// image.
void TFairReportBand::CopyToClipboard(int Width, int Height)
{
    QImage bitmap(Width, Height, QImage::Format_RGB16);
    FillBitmap(bitmap, Width, Height);
    QGuiApplication::clipboard()->setImage(bitmap);
}
