#pragma once

#include "pasture/Feed.h"
#include "shell/frames/FrameReport.h"

class QToolButton;
class TReportCell;
class TReportCellEdit;
class TSupplement;

// The decimals of a supplement amount by its size: 3 below 1, 2 below 10,
// 1 below 100, else none; none for 0.
int SuppDecimals(float Value);

// The month-by-month stock account of one supplement over the display
// range, in the feed's units: on hand at the start, bought, produced, sold,
// fed and on hand at the end, with a total row. The opening stock of the
// first month, purchases, sales and feeding are typed into the grid and
// written at once, in the window's step; "Clear" empties the account in
// a step of its own.
class TFrameSupp : public TFrameReport
{
public:
    enum TColumn
    {
        scDate,
        scOpen,
        scBuy,
        scProduced,
        scSell,
        scFeed,
        scClose,
        SuppCols
    };

    explicit TFrameSupp(QWidget* Parent = nullptr);
    ~TFrameSupp() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameSupp>(); }

    void Refresh() override;
    void TidyUp() override;
    void AddToPrintQueue(bool ANewItem) override;

    TSupplement* Supp() const { return FSupp; }
    QToolButton* btnClear() const { return FbtnClear; }
    // The measure every supplement grid shows amounts in.
    static TFeedMeasure Measure();
    static void SetMeasure(TFeedMeasure Value);
    // Empties the account, undoably in one step.
    void btnClearClick();

private:
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void TotalGetCell(TReportCell& ACell);
    void DataAfterEdit(TReportCellEdit& ACell);
    void AmountCell(TReportCell& ACell, float Units);
    bool CellEditable(int Row, int Col);

    TSupplement* FSupp = nullptr;
    TFeed* FFeed = nullptr;
    QToolButton* FbtnClear;
};
