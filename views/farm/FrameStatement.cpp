/*
 * Draws statements as tables, either one with total, per hectare and per stock unit columns, or
 * several side by side. A subclass calls RefreshFrom with a function that fills its data; LayOut
 * then sizes the bands, wraps the foot note and fits the label column. After that the grid asks
 * for each cell through the callbacks, and RowCell does the part common to both tables. A resize
 * of the paint panel repeats the width-dependent steps without filling again. FFailed is shared by
 * all of these and keeps them off data left by a failed fill.
 */
#include "views/farm/FrameStatement.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/ReportLayout.h"
#include "core/app/NumberText.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/FarmData.h"
#include "shell/main/Guard.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScopeGuard>

#include <algorithm>

namespace {

// "(" and the divisor to a tenth, as an area shows: a sum of areas kept in
// floats is a little off the hectares they make (3000.001 for 3000).
QString Bracketed(float Value)
{
    return QLatin1Char('(') + FormatFloat(QStringLiteral("0.#"), Value) + QLatin1Char(')');
}

} // namespace

// The search starts with the object itself and climbs its parents, so the root finds itself, and
// null gives null.
TFarmData* FarmDataOf(TUndoObject* Object)
{
    for (TUndoObject* object = Object; object; object = object->Parent())
        if (auto* root = dynamic_cast<TFarmData*>(object))
            return root;
    return nullptr;
}

TFrameStatementBase::TFrameStatementBase(QWidget* Parent) : TFrameReport(Parent)
{
    TFairReport& grid = *FairReport();
    grid.SetPaging(rpTab);
    grid.SetReadOnly(true);
    grid.SetBorder(false);
    // A starting size only; LayOut replaces it with the statement's row count.
    grid.Data().SetRowCount(20);
    grid.FootNote().SetColCount(1);
    grid.FootNote().SetOnGetCell(
        [this](TFairReport* Sender, TReportCell& ACell) { FootNoteGetCell(Sender, ACell); });
    SetHelpPage(QStringLiteral("profitability"));
    // The paint panel is watched rather than the frame, since the label width is worked out from
    // the panel's width.
    grid.PaintPanel()->installEventFilter(this);
}

TFrameStatementBase::~TFrameStatementBase()
{
    // Taken off while the grid can still be reached, so later panel events no longer come through
    // this object.
    FairReport()->PaintPanel()->removeEventFilter(this);
}

// Fill runs before LayOut because the row counts, notes and labels are all taken from the filled
// data. If either throws, the table is emptied and the exception passes on to the caller.
void TFrameStatementBase::RefreshFrom(const std::function<void()>& Fill)
{
    TFrameReport::Refresh();
    show();
    EnablePrintExport(true, true);
    // Must be cleared before LayOut, as WrapFootLines produces no lines while it is set.
    FFailed = false;
    TFairReport& grid = *FairReport();
    try {
        Fill();
        grid.SetGroupCount(1);
        LayOut();
    } catch (...) {
        FFailed = true;
        // Cleared together with the foot note's row count, so the two agree when the next refresh
        // compares its lines with these.
        FFootLines.clear();
        grid.SetGroupCount(1);
        for (const TBandType type : {btColHeader, btData, btFootNote})
            grid.Band(type).SetRowCount(0);
        grid.Invalidate();
        throw;
    }
    for (const TBandType type : {btColHeader, btData, btFootNote})
        grid.Band(type).ResetSpanInfo();
    grid.Invalidate();
}

void TFrameStatementBase::SetUpFootNote(bool RangeWarning)
{
    // Remembered because a resize wraps the lines again without going through LayOut.
    FRangeWarningShown = RangeWarning;
    WrapFootLines();
}

void TFrameStatementBase::WrapFootLines()
{
    std::vector<TFootLine> lines;
    if (!FFailed) {
        if (FRangeWarningShown)
            for (const QString& line : NoteLines(CoverageWarning(), true, false))
                lines.push_back({true, line});
        for (const QString& line : NoteLines(SourceNote(), false, true))
            lines.push_back({false, line});
    }
    // A resize often leaves the wrapping as it was; stopping here saves a needless repaint.
    if (lines == FFootLines)
        return;
    FFootLines = std::move(lines);
    FairReport()->FootNote().SetRowCount(static_cast<int>(FFootLines.size()));
    FairReport()->Invalidate();
}

void TFrameStatementBase::FootNoteGetCell(TFairReport* Sender, TReportCell& ACell) const
{
    // A negative row turns into a very large number here and is caught by the same bounds test.
    const auto row = static_cast<std::size_t>(ACell.Row());
    if (row >= FFootLines.size()) {
        InitBasicCell(ACell);
        return;
    }
    const TFootLine& line = FFootLines[row];
    if (line.Warning) {
        CoverageWarningGetCell(Sender, ACell);
    } else {
        InitBasicCell(ACell);
        ACell.SetItalic(true);
    }
    ACell.SetText(line.Text);
}

// Finds the categories whose upright label would be longer than their rows are high. They are
// listed in FAcross to be written across instead, and FAcrossPixels keeps the width that the
// longest of them needs.
void TFrameStatementBase::FitLabels(const TReportFarm& First, const TStatementLook& Look)
{
    FAcross.clear();
    FAcrossPixels = 0;
    FLabelWidth = Look.LabelWidth;
    // Runs on every way out, so the column width is also settled for looks that turn no labels.
    const auto fit = qScopeGuard([this] { FitLabelColumn(); });
    if (!Look.Label || !Look.Rotated)
        return;
    TFairReport& grid = *FairReport();
    const QFontMetrics metrics(ReportCellFont(RuveloPersist().ScreenText()), grid.PaintPanel());
    const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
    // Row heights are in points, 72 to the inch: 15 points at 96 dots per inch make 20 pixels.
    const double rowPixels = grid.Data().RowHeight() * grid.PaintPanel()->logicalDpiY() / 72.0;
    for (int row = 0; row < First.Count(); ++row) {
        const int category = First.Rows(row)->Category();
        // A category's rows must be adjacent, as just the first row of each run is measured.
        if (row > 0 && First.Rows(row - 1)->Category() == category)
            continue;
        const char* label = Look.Label(category);
        if (!label)
            continue;
        // The width of one digit serves as margin. A label of 60 pixels with a digit of 8 needs
        // 68; two rows of 20 pixels offer 40, so it goes across and asks for 68 + 8 + 2 = 78
        // pixels.
        const int along = metrics.horizontalAdvance(QLatin1String(label)) + zero;
        if (along <= static_cast<int>(First.CategoryCount(category) * rowPixels))
            continue;
        FAcross.push_back(category);
        FAcrossPixels = std::max(FAcrossPixels, along + zero + 2);
    }
}

void TFrameStatementBase::FitLabelColumn()
{
    TFairReport& grid = *FairReport();
    // The table's width: the panel's, less the scroll bar of the last layout.
    const int width = grid.PaintPanel()->width() - (grid.Layout().Width1 - grid.Layout().Width2);
    // The look's own width stands unless some label has to go across and the panel already has a
    // width.
    double weight = FLabelWidth;
    if (FAcrossPixels > 0 && width > 0) {
        // The caption column and the figures.
        const double others = 2.0 + (grid.Data().ColCount() - 2);
        weight = ColumnWeightToFit(FAcrossPixels, others, width, FLabelWidth, others / 2);
    }
    // Without this test every resize would reset the spans and repaint, even with the width
    // unchanged.
    if (weight == FLabelColWeight)
        return;
    // The bands keep their columns' widths until their cells are asked again.
    FLabelColWeight = weight;
    for (const TBandType type : {btColHeader, btData})
        grid.Band(type).ResetSpanInfo();
    grid.Invalidate();
}

bool TFrameStatementBase::eventFilter(QObject* Watched, QEvent* Event)
{
    // The labels are not measured again, since their text size does not depend on the panel; only
    // the column weight and the line breaks do. The event is passed on to the base class in either
    // case.
    if (Event->type() == QEvent::Resize && Watched == FairReport()->PaintPanel())
        RunGuarded([this] {
            FitLabelColumn();
            WrapFootLines();
        });
    return TFrameReport::eventFilter(Watched, Event);
}

// Sets the look common to both tables and fills the two label columns. It returns the row for the
// caller to take a value from, or null after a failure or outside the statement, where only width
// and basic look are set.
const TReportRow* TFrameStatementBase::RowCell(TReportCell& ACell, const TReportFarm& First,
                                               const TStatementLook& Look) const
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    ACell.SetColWidth(col == 0 ? LabelColWeight() : col == 1 ? 2.0 : 1.0);
    if (col <= 1)
        InitHeader2Cell(ACell, rfParchment, meNone);
    else
        InitDataCell(ACell, rfParchment, meNone);
    ACell.SetState(csSelectable);
    if (FFailed || row < 0 || row >= First.Count())
        return nullptr;
    const TReportRow& line = *First.Rows(row);
    const int category = line.Category();
    // A row opens or closes its category when the neighbour above or below has another one. Frames
    // are drawn only there, so a category reads as one block.
    const bool first = row == 0 || First.Rows(row - 1)->Category() != category;
    const bool last = row == First.Count() - 1 || First.Rows(row + 1)->Category() != category;
    ACell.FrameTop().SetVisible(first);
    ACell.FrameBottom().SetVisible(last);
    ACell.SetBold(line.IsTotal());
    if (col == 0) {
        // The later rows of a labelled category lie under the first row's span and need no text.
        if (!first)
            return &line;
        const char* label = Look.Label ? Look.Label(category) : nullptr;
        if (label) {
            ACell.SetText(QLatin1String(label));
            // Upwards only where its rows are long enough for it: shrunk
            // to fit them, it would be no word at all.
            ACell.SetRotateText(Look.Rotated &&
                                std::find(FAcross.begin(), FAcross.end(), category) == FAcross.end());
            ACell.SetRowSpan(First.CategoryCount(category));
            // The spanned cell ends at the category's last row, so it needs the bottom line that
            // the first row alone would not have.
            ACell.FrameBottom().SetVisible(true);
        } else {
            ACell.SetText(line.Caption(1));
            ACell.SetAlignment(caLeft);
            ACell.SetBold(true);
            ACell.SetColSpan(2);
        }
    } else if (col == 1) {
        ACell.SetText(line.Caption(Look.LineLevel));
        ACell.SetAlignment(caLeft);
    }
    return &line;
}

TFrameStatement::TFrameStatement(QWidget* Parent) : TFrameStatementBase(Parent)
{
    TFairReport& grid = *FairReport();
    grid.ColHeader().SetRowCount(2);
    grid.ColHeader().SetColCount(5);
    grid.Data().SetColCount(5);
    grid.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    grid.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
}

void TFrameStatement::LayOut()
{
    TFairReport& grid = *FairReport();
    // Set again on each layout, because a failed refresh leaves the header with no rows.
    grid.ColHeader().SetRowCount(2);
    grid.Data().SetRowCount(Statement().Count());
    SetUpFootNote(false);
    FitLabels(Statement(), Look());
}

// The first header row names the columns; the second shows, in brackets, the area and stock units
// that the figures are divided by.
void TFrameStatement::ColHeaderGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    HeaderLook(ACell);
    ACell.SetColWidth(col == 0 ? LabelColWeight() : col == 1 ? 2.0 : 1.0);
    if (ACell.Row() == 0) {
        switch (col) {
        case 0:
            ACell.SetColSpan(2);
            ACell.SetRowSpan(2);
            break;
        case 2:
            ACell.SetText(QStringLiteral("$ Total"));
            ACell.SetRowSpan(2);
            break;
        case 3:
            ACell.SetText(QStringLiteral("$ / ha"));
            // With no line between them, the unit and the divisor below it read as one heading.
            ACell.FrameBottom().SetVisible(false);
            break;
        case 4:
            ACell.SetText(QStringLiteral("$ / SU"));
            ACell.FrameBottom().SetVisible(false);
            break;
        default:
            break;
        }
        return;
    }
    // At the table's size, on the screen and on paper.
    ACell.SetItalic(true);
    ACell.SetBold(false);
    ACell.FrameTop().SetVisible(false);
    if (col == 3)
        ACell.SetText(Bracketed(FDenomArea));
    else if (col == 4)
        ACell.SetText(Bracketed(FDenomSU));
}

void TFrameStatement::DataGetCell(TReportCell& ACell) const
{
    const TReportRow* row = RowCell(ACell, Statement(), Look());
    const int col = ACell.Col();
    if (!row || col < 2)
        return;
    // Both arrays are indexed by col - 2. A value of 12000 on 150 ha and 2000 SU shows as 12000,
    // 80 and 6.0.
    const float divisors[] = {1, FDenomArea, FDenomSU};
    const char* const templates[] = {"0000000", "0000", "00.0"};
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QLatin1String(templates[col - 2]));
    const float divisor = divisors[col - 2];
    // With no area or no stock units the cell stays blank, which also avoids a division by zero.
    if (divisor > 0) {
        ACell.SetDecimals(col == 4 ? 1 : 0);
        ACell.SetAsFloat(row->Value() / divisor);
    }
}

TFrameStatementCompare::TFrameStatementCompare(QWidget* Parent) : TFrameStatementBase(Parent)
{
    TFairReport& grid = *FairReport();
    grid.ColHeader().SetRowCount(1);
    grid.ColHeader().SetFastDraw(true);
    grid.Data().SetFastDraw(true);
    grid.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    grid.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
}

void TFrameStatementCompare::LayOut()
{
    TFairReport& grid = *FairReport();
    // Two label columns and one for each statement, so three statements make five columns. The
    // count must be set before FitLabels, which works out the label width from it.
    const int cols = Data().Count() + 2;
    grid.ColHeader().SetRowCount(1);
    grid.ColHeader().SetColCount(cols);
    grid.Data().SetColCount(cols);
    grid.Data().SetRowCount(Data().RowCount());
    SetUpFootNote(ShowsRangeWarning());
    // The governing statement supplies the labels for the whole table; without one there is
    // nothing to fit.
    if (const TReportFarm* governing = Data().Governing())
        FitLabels(*governing, Look());
}

void TFrameStatementCompare::ColHeaderGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    HeaderLook(ACell);
    ACell.SetColWidth(col == 0 ? LabelColWeight() : col == 1 ? 2.0 : 1.0);
    if (col == 0)
        ACell.SetColSpan(2);
    else if (col >= 2 && !Failed() && col - 2 < Data().Count())
        ACell.SetText(Data().ReportFarms(col - 2)->Name());
    // Column Count() + 1 is the last one; its right edge is drawn black on the screen but not in a
    // preview.
    if (!ACell.Preview() && col == Data().Count() + 1)
        ACell.FrameRight().SetColor(clBlack);
}

void TFrameStatementCompare::DataGetCell(TReportCell& ACell) const
{
    const TReportFarm* governing = Data().Governing();
    if (Failed() || !governing)
        return;
    // Labels, frames and bold type come from the governing statement, and the figures below from
    // the statement of the column.
    const TReportRow* row = RowCell(ACell, *governing, Look());
    const int col = ACell.Col();
    if (!ACell.Preview() && col == Data().Count() + 1)
        ACell.FrameRight().SetColor(clBlack);
    if (!row || col < 2)
        return;
    const int statement = col - 2;
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000000"));
    // Columns from ValueColumns() on keep their heading and look but show no figures.
    if (statement >= ValueColumns() || statement >= Data().Count())
        return;
    const TReportFarm& farm = *Data().ReportFarms(statement);
    // Rows are matched by position, so the statements must share the governing one's row order. A
    // shorter statement leaves its remaining cells blank.
    if (ACell.Row() < farm.Count())
        ACell.SetAsFloat(farm.Rows(ACell.Row())->Value());
}
