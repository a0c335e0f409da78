#pragma once

#include "finance/reports/ReportRow.h"
#include "shell/frames/FrameReport.h"

#include <functional>
#include <vector>

class TFarmData;
class TReportCell;
class TUndoObject;

// How a statement labels its rows: column 0 names each category down the
// side (turned upright, or across), or, for the closing categories, gives
// the row's first caption across two columns; column 1 shows the line's
// caption at a level.
struct TStatementLook
{
    double LabelWidth = 0.5;
    bool Rotated = true;
    int LineLevel = 2;
    // The label of a category; nullptr for a category whose row shows its
    // first caption across the two label columns.
    std::function<const char*(int Category)> Label;
};

// The base of the statements of profitability and operating expenses. A
// model error while filling leaves the view empty and passes on; painting
// reads only the statement.
class TFrameStatementBase : public TFrameReport
{
public:
    explicit TFrameStatementBase(QWidget* Parent = nullptr);
    ~TFrameStatementBase() override;

protected:
    // Runs the filling after the base refresh, shows the frame with print
    // and export, then lays the grid out.
    void RefreshFrom(const std::function<void()>& Fill);
    virtual void LayOut() = 0;
    // The label columns and looks of a data cell of row ACell.Row() by the
    // rows of First; nullptr past its rows.
    const TReportRow* RowCell(TReportCell& ACell, const TReportFarm& First, const TStatementLook& Look) const;
    void HeaderLook(TReportCell& ACell) const { InitHeader1Cell(ACell, rfParchment, meNone); }

    bool Failed() const { return FFailed; }

    // Where the figures come from, when the reader must be told: a note
    // under the table, after the range warning of all farms.
    virtual QString SourceNote() const { return {}; }
    // The foot's lines: the range warning when asked for, then the note,
    // each broken into the lines the grid's width holds.
    void SetUpFootNote(bool RangeWarning);

    // Measures the upright category labels of First once a refresh: a label
    // longer than its rows are high is written across its column instead.
    void FitLabels(const TReportFarm& First, const TStatementLook& Look);
    // The label column's weight: the look's own, or room for the labels
    // written across at the grid's width, set again at each new width.
    double LabelColWeight() const { return FLabelColWeight; }
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // A line of the foot: of the range warning, or of the note.
    struct TFootLine
    {
        bool Warning = false;
        QString Text;
        bool operator==(const TFootLine&) const = default;
    };

    bool FFailed = false;
    bool FRangeWarningShown = false;
    std::vector<TFootLine> FFootLines;
    // The categories whose labels are written across, and the pixels the
    // widest of them takes.
    std::vector<int> FAcross;
    int FAcrossPixels = 0;
    double FLabelWidth = 0.5;
    double FLabelColWeight = 0.5;

    void FitLabelColumn();
    // Breaks the foot's notes again at the grid's width and text size.
    void WrapFootLines();
    void FootNoteGetCell(TFairReport* Sender, TReportCell& ACell) const;
};

// One statement with its figures in total, per hectare and per stock unit.
class TFrameStatement : public TFrameStatementBase
{
public:
    explicit TFrameStatement(QWidget* Parent = nullptr);

    // The divisors of the per-hectare and per-stock-unit columns.
    float DenomArea() const { return FDenomArea; }
    float DenomSU() const { return FDenomSU; }

protected:
    virtual const TReportFarm& Statement() const = 0;
    virtual const TStatementLook& Look() const = 0;
    void LayOut() override;

    float FDenomArea = 0;
    float FDenomSU = 0;

private:
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
};

// Statements side by side, one column each, named in the header; the rows
// of the comparison's governing statement give the labels.
class TFrameStatementCompare : public TFrameStatementBase
{
public:
    explicit TFrameStatementCompare(QWidget* Parent = nullptr);

protected:
    virtual const TReportCompare& Data() const = 0;
    virtual const TStatementLook& Look() const = 0;
    // The statement columns that show values; the others stay blank.
    virtual int ValueColumns() const { return Data().Count(); }
    // The range warning of all farms under the table.
    virtual bool ShowsRangeWarning() const { return false; }
    void LayOut() override;

private:
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;
};

// The data root above an object, or the object itself; nullptr if none.
TFarmData* FarmDataOf(TUndoObject* Object);
